#include "data/copiaseguridad.h"

#include "base/limites.h"
#include "base/recursos.h"
#include "base/utiles.h"
#include "data/datamodule.h"
#include "data/destino.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

// The first of "NAME.bak", "NAME.bak.1", "NAME.bak.2"... that is free.
QString NombreLibre(const QString &base) {
  QString nombre = base;
  for (int n = 1; QFileInfo::exists(nombre) || QFileInfo(nombre).isSymLink(); ++n)
    nombre = base + QLatin1Char('.') + QString::number(n);
  return nombre;
}

// Opens the original again after a failure; the teacher is told where it
// is when even that fails.
[[noreturn]] void Reabre(const QString &nombre, const QString &mensaje, const QString &detalle) {
  try {
    DM->AbreBD(nombre);
  } catch (const ErrorBD &e) {
    throw ErrorBD(stRestauraSinOriginal.arg(nombre),
                  detalle + QStringLiteral("\n\n") + QString::fromUtf8(e.what()));
  }
  throw ErrorBD(mensaje, detalle);
}

// The one file an extraction left in `carpeta`.
QString UnicoArchivo(const QString &carpeta) {
  QDirIterator i(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  return i.hasNext() ? i.next() : QString();
}

} // namespace

QString RestauraBackup(const QString &archivoZip, TSeguimiento *progreso,
                       const TConfirmaOtraBD &confirma) {
  const QString nombre = QFileInfo(DM->RutaBD()).absoluteFilePath();
  const QString carpeta = QFileInfo(nombre).absolutePath();

  // The archive: one database in it, checked whole before anything is
  // written.
  QStringList entradas;
  try {
    entradas = EntradasZip(archivoZip);
  } catch (const ErrorArchivo &e) {
    throw ErrorBD(QString::fromUtf8(e.what()) + QStringLiteral("\n\n") + stRestauraFallo);
  }
  entradas.erase(std::remove_if(entradas.begin(), entradas.end(),
                                [](const QString &e) {
                                  return e.endsWith(QLatin1Char('/')) ||
                                         e.endsWith(QLatin1Char('\\'));
                                }),
                 entradas.end());
  if (entradas.isEmpty())
    throw ErrorBD(stCopiaNoEsDeTizaro.arg(archivoZip, stCopiaSinBD));
  if (entradas.size() > 1)
    throw ErrorBD(stCopiaNoEsDeTizaro.arg(archivoZip, stCopiaVariasEntradas.arg(entradas.size())));

  // Unpacked under a name of its own beside the database, so that no file
  // of the folder is written over and moving it into place is a rename.
  std::unique_ptr<TCarpetaProvisional> temporal;
  try {
    temporal = std::make_unique<TCarpetaProvisional>(carpeta, QStringLiteral("restaura"));
  } catch (const ErrorEscritura &e) {
    throw ErrorBD(MensajeEscritura(stRestauraFallo, e), e.Detalle());
  }
  if (progreso)
    progreso->Fase(stProgresoExtrayendo);
  try {
    Descomprimir(archivoZip, temporal->Ruta(), progreso ? progreso->Avance() : TAvance());
  } catch (const ErrorEscritura &e) {
    throw ErrorBD(MensajeEscritura(stRestauraFallo, e), e.Detalle());
  } catch (const ErrorArchivo &e) {
    throw ErrorBD(QString::fromUtf8(e.what()) + QStringLiteral("\n\n") + stRestauraFallo);
  }
  const QString restaurada = UnicoArchivo(temporal->Ruta());
  if (progreso)
    progreso->Fase(stProgresoComprobando);
  if (restaurada.isEmpty())
    throw ErrorBD(stCopiaDanada.arg(archivoZip));
  // What its schema holds that the program never makes does not stop the
  // restore: it is the teacher's own backup. Opened below, it is read-only
  // and the teacher is told why (TDM::Avisos).
  try {
    DM->RevisaBD(restaurada, progreso ? progreso->Pulso() : TPulso());
  } catch (const ErrorBD &e) {
    throw ErrorBD(stCopiaDanada.arg(archivoZip), QString::fromUtf8(e.what()));
  }
  // Another file's data would take this one's place: only if the teacher
  // says so, and until then nothing has changed.
  if (confirma && QFileInfo(entradas.first()).fileName() != QFileInfo(nombre).fileName() &&
      !confirma(entradas.first()))
    return QString();

  // A log or journal left beside the file would be read into the restored
  // one: nothing but the file may stay once it is closed.
  const QStringList quedan = DM->CierraParaReemplazar();
  if (!quedan.isEmpty()) {
    QStringList nombres;
    for (const QString &q : quedan)
      nombres << QFileInfo(q).fileName();
    Reabre(nombre, stBDEnUso.arg(nombres.join(QStringLiteral(", "))), QString());
  }

  const QString guardada = NombreLibre(nombre + QStringLiteral(".bak"));
  const QByteArray rutaNombre = QFile::encodeName(nombre);
  if (::link(rutaNombre.constData(), QFile::encodeName(guardada).constData()) == 0) {
    // The original keeps both names for a moment, and one rename puts the
    // restored file in its place: whenever the program stops, a file
    // answers to the database's name.
    if (std::rename(QFile::encodeName(restaurada).constData(), rutaNombre.constData()) != 0) {
      const QString causa = qt_error_string(errno);
      QFile::remove(guardada);
      Reabre(nombre, stRestauraFallo, causa);
    }
  } else {
    // Where files cannot be linked (a FAT memory stick), two renames.
    QFile original(nombre);
    if (!original.rename(guardada))
      Reabre(nombre, stRestauraFallo, original.errorString());
    QFile nueva(restaurada);
    if (!nueva.rename(nombre)) {
      const QString causa = nueva.errorString();
      if (!QFile::rename(guardada, nombre))
        throw ErrorBD(stRestauraSinOriginal.arg(guardada), causa);
      Reabre(nombre, stRestauraFallo, causa);
    }
  }
  try {
    DM->AbreBD(nombre);
  } catch (const ErrorBD &e) {
    const QString error = QString::fromUtf8(e.what());
    QFile::remove(nombre);
    if (!QFile::rename(guardada, nombre))
      throw ErrorBD(stRestauraSinOriginal.arg(guardada), error);
    Reabre(nombre, stRestauraFallo, error);
  }
  return guardada;
}

QStringList CopiasDeCarpeta(const QString &carpeta) {
  if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
    return {};
  static const QRegularExpression NOMBRE(QStringLiteral("^tizaro(\\d{2})(\\d{2})(\\d{2})\\.bak$"),
                                         QRegularExpression::CaseInsensitiveOption);
  struct TCopia {
    QString Ruta;
    QDate Dia;
    QDateTime Escrita;
  };
  QVector<TCopia> copias;
  const QFileInfoList archivos = QDir(carpeta).entryInfoList(
      {QStringLiteral("tizaro*.bak")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo &info : archivos) {
    TCopia c{info.absoluteFilePath(), QDate(), info.lastModified()};
    if (const auto m = NOMBRE.match(info.fileName()); m.hasMatch())
      c.Dia = QDate(2000 + m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!c.Dia.isValid())
      c.Dia = c.Escrita.date();
    copias << c;
  }
  std::stable_sort(copias.begin(), copias.end(), [](const TCopia &a, const TCopia &b) {
    return a.Dia != b.Dia ? a.Dia > b.Dia : a.Escrita > b.Escrita;
  });
  QStringList rutas;
  for (const TCopia &c : copias)
    rutas << c.Ruta;
  return rutas;
}

void EscribeBackup(const QString &destino, const QString &nombreEntrada, TSeguimiento *progreso) {
  const QString fallo = stBackupFallo.arg(destino);
  const QString carpeta = QFileInfo(destino).absolutePath();
  if (!QFileInfo(carpeta).isDir())
    throw ErrorBD(stCarpetaNoExiste.arg(carpeta));
  CompruebaDestino(destino);

  try {
    // The archive's place first: a folder that takes no file is said
    // before the database is copied.
    TProvisional parcial(destino, QStringLiteral("copia"), QStringLiteral("tmp"));
    // The copy goes where the system keeps temporary files, as scratch of
    // its own, so that a killed backup leaves no copy of the grades behind
    // for long.
    const TCarpetaProvisional temporal(QDir::tempPath(), QStringLiteral("instantanea"));
    const QString copia = temporal.Archivo(nombreEntrada);
    if (progreso)
      progreso->Fase(stProgresoCopiando);
    try {
      DM->CopiaInstantanea(copia, progreso ? progreso->Pulso() : TPulso());
    } catch (const ErrorBD &e) {
      throw ErrorBD(fallo + QStringLiteral("\n\n") + QString::fromUtf8(e.what()), e.Detalle());
    }
    // The restore refuses what would expand beyond this: such a copy is not
    // written at all.
    if (quint64(QFileInfo(copia).size()) > Limites().BytesExtraidos)
      throw ErrorBD(stBackupGrande.arg(Limites().BytesExtraidos >> 30));

    if (progreso)
      progreso->Fase(stProgresoComprimiendo);
    Comprimir(parcial.Ruta(), {copia}, progreso ? progreso->Avance() : TAvance());
    // Read back as the restore reads it.
    const QStringList entradas = EntradasZip(parcial.Ruta());
    if (entradas != QStringList{nombreEntrada})
      throw ErrorArchivo(QStringLiteral("El archivo escrito no contiene la base de datos."));
    // The day's archive is the old one or the new one, never a part.
    parcial.Termina();
  } catch (const ErrorEscritura &e) {
    // Told while what failed is still there: the cause, in the message.
    throw ErrorBD(MensajeEscritura(fallo, e), e.Detalle());
  } catch (const ErrorArchivo &e) {
    throw ErrorBD(fallo, QString::fromUtf8(e.what()));
  }
}
