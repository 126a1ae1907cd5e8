#include "files/restaura.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "base/utilesex.h"
#include "data/datamodule.h"
#include "files/filaruta.h"
#include "files/progreso.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QVector>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <unistd.h>

TfrmRestaura *frmRestaura = nullptr;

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
  QString error;
  if (!DM->AbreBD(nombre, error))
    throw ErrorBD(stRestauraSinOriginal.arg(nombre), detalle + QStringLiteral("\n\n") + error);
  throw ErrorBD(mensaje, detalle);
}

// The one file an extraction left in `carpeta`.
QString UnicoArchivo(const QString &carpeta) {
  QDirIterator i(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  return i.hasNext() ? i.next() : QString();
}

} // namespace

QString RestauraBackup(const QString &archivoZip, TProgreso *progreso) {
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
  QTemporaryDir temporal(carpeta + QStringLiteral("/.tizaro-restaura-XXXXXX"));
  if (!temporal.isValid())
    throw ErrorBD(stCarpetaNoEscribible.arg(carpeta), temporal.errorString());
  if (progreso)
    progreso->Fase(stProgresoExtrayendo);
  try {
    Descomprimir(archivoZip, temporal.path(), progreso ? progreso->Avance() : TAvance());
  } catch (const ErrorArchivo &e) {
    throw ErrorBD(QString::fromUtf8(e.what()) + QStringLiteral("\n\n") + stRestauraFallo);
  }
  const QString restaurada = UnicoArchivo(temporal.path());
  if (progreso)
    progreso->Fase(stProgresoComprobando);
  QString error;
  if (restaurada.isEmpty() ||
      !DM->RevisaBD(restaurada, error, progreso ? progreso->Pulso() : TDM::TPulso()))
    throw ErrorBD(stCopiaDanada.arg(archivoZip), error);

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
  if (!DM->AbreBD(nombre, error)) {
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

TfrmRestaura::TfrmRestaura(QWidget *padre) : TDialogo(padre) {
  setObjectName(QStringLiteral("frmRestaura"));
  setWindowTitle(QStringLiteral("Restaura copia de seguridad"));
  auto *campos = new QGridLayout;
  const TFilaRuta fila =
      CreaFilaRuta(this, campos, 0, "ediArchivo", QStringLiteral("Archivo de copia de seguridad"));
  ediArchivo = fila.Edicion;
  lstCopias = new QListWidget(this);
  lstCopias->setObjectName(QStringLiteral("lstCopias"));
  auto *rotulo = new QLabel(QStringLiteral("Copias de la carpeta de copias de seguridad, de la "
                                           "más reciente a la más antigua"),
                            this);
  rotulo->setBuddy(lstCopias);
  campos->addWidget(rotulo, 2, 0, 1, 2);
  campos->addWidget(lstCopias, 3, 0, 1, 2);
  const TPanelBotones panel = CreaPanelBotones();
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(campos);
  capa->addLayout(panel.capa);

  Conecta(fila.Examinar, &QPushButton::clicked, this, &TfrmRestaura::btnExaminarClick);
  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmRestaura::btnAceptarClick);
  Conecta(lstCopias, &QListWidget::currentRowChanged, this, &TfrmRestaura::lstCopiasChange);
}

void TfrmRestaura::FormShow() {
  ediArchivo->clear();
  ListaCopias();
  ediArchivo->setFocus();
}

void TfrmRestaura::ListaCopias() {
  const QSignalBlocker bloqueo(lstCopias);
  lstCopias->clear();
  for (const QString &ruta : CopiasDeCarpeta(Config ? Config->CarpetaBackup() : QString())) {
    auto *item = new QListWidgetItem(QFileInfo(ruta).fileName(), lstCopias);
    item->setData(Qt::UserRole, ruta);
    // A folder's name is never markup: a path Qt would take for markup is
    // written out (a rich tip may wrap); any other stays plain, on one line.
    item->setToolTip(Qt::mightBeRichText(ruta) ? Qt::convertFromPlainText(ruta) : ruta);
  }
}

void TfrmRestaura::lstCopiasChange() {
  if (const QListWidgetItem *item = lstCopias->currentItem())
    ediArchivo->setText(item->data(Qt::UserRole).toString());
}

bool TfrmRestaura::DatosValidos() {
  ediArchivo->setText(ediArchivo->text().trimmed());
  const QString ruta = ediArchivo->text();
  return Comprueba({{ruta.isEmpty(), stSinArchivoBackup, ediArchivo},
                    {!QFileInfo(ruta).isFile(), stArchivoNoEncontrado, ediArchivo}});
}

void TfrmRestaura::btnExaminarClick() {
  TPideArchivo pedido;
  pedido.Tipo = TTipoArchivo::Abrir;
  pedido.Titulo = windowTitle();
  pedido.Ruta =
      ediArchivo->text().isEmpty() && Config ? Config->CarpetaBackup() : ediArchivo->text();
  pedido.Filtro = stFiltroCopia;
  const QString ruta = PideArchivo(this, pedido);
  if (!ruta.isEmpty())
    ediArchivo->setText(ruta);
}

void TfrmRestaura::btnAceptarClick() {
  if (!DatosValidos())
    return;
  // A failure puts the original back and reaches the error report; the
  // dialog stays open.
  QString guardada;
  {
    TProgreso progreso(this, windowTitle());
    guardada = RestauraBackup(QFileInfo(ediArchivo->text()).absoluteFilePath(), &progreso);
  }
  CuadroDlg(QString(stRenombrado).replace(QStringLiteral("%s"), guardada), mtInformation, mbOK, 0);
  accept();
}
