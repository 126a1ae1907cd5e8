// What the import reads from a workbook and how it stores it.
#include "data/importacion.h"

#include "base/recursos.h"
#include "data/oocurso.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The columns of the sheet in order, from 0. COLUMNAS must stay last, since it serves as their
// count.
enum TColumna { colPaterno, colMaterno, colNombres, colId, colGenero, colCurso, COLUMNAS };

// How many rows of each list a message shows; the rest are counted.
constexpr qsizetype MAX_LISTADAS = 15;

// A student is already stored when surnames, names and course match.
QString Clave(const QString &paterno, const QString &materno, const QString &nombres,
              qint32 codCurso) {
  // The separator keeps the parts apart: without it the surnames "A" and "B" would give the same
  // key as "AB" and an empty one. The comparison is exact, capitals and accents included.
  const QChar sep(0x1F);
  return paterno + sep + materno + sep + nombres + sep + QString::number(codCurso);
}

// Read once for the whole plan, so that each row of the sheet costs a lookup and not a query. A
// NULL name counts as an empty one, as an empty cell does.
QSet<QString> Registrados() {
  QSet<QString> claves;
  QSqlQuery q = DM->Consulta(
      QStringLiteral("SELECT ifnull(Paterno,''), ifnull(Materno,''), ifnull(Nombres,''), CodCurso\n"
                     "FROM estudiante"));
  while (q.next())
    claves.insert(Clave(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toInt()));
  return claves;
}

// A number as a Spanish teacher writes it: 3,9.
QString Numero(double valor) {
  QLocale local;
  // Without this, a wrong code such as 1234,5 could appear in the message with a thousands
  // separator that the teacher did not type.
  local.setNumberOptions(QLocale::OmitGroupSeparator);
  return local.toString(valor, 'f', QLocale::FloatingPointShortest);
}

// "F" or "M" from the gender cell: the letter itself, or the start of the
// word it stands for ("m", "Masculino", "Fem."); an empty cell is "F".
// Any other word (even one that begins with F or M) is refused: a null
// string.
QString Genero(const QString &celda) {
  QString texto = celda.toUpper();
  if (texto.endsWith(QLatin1Char('.')))
    texto.chop(1);
  // Tested after the full stop is removed, so a lone "." counts as empty too. It must come before
  // the loop, because both words begin with an empty text.
  if (texto.isEmpty())
    return QStringLiteral("F");
  // The word must begin with the cell's text, not the reverse: "MASC" gives "M", while "MUJER"
  // matches neither word.
  for (const QString &palabra : {QStringLiteral("FEMENINO"), QStringLiteral("MASCULINO")})
    if (palabra.startsWith(texto))
      return palabra.left(1);
  return QString();
}

// The course code of the cell, or the reason it is not one.
qint32 CodigoCurso(const TCelda &celda, const QHash<qint32, QString> &cursos, QString &motivo) {
  // The reason is what tells a failure, not the 0 returned: the caller looks at whether `motivo`
  // is still empty.
  double valor = 0;
  if (celda.ComoTexto().isEmpty()) {
    motivo = stMotivoSinCurso;
    return 0;
  }
  // 3,0 is accepted and 3,9 is not. The range is checked before the conversion below, which is
  // undefined for a double that does not fit in a qint32.
  if (!celda.ComoNumero(valor) || valor != std::trunc(valor) ||
      std::abs(valor) > std::numeric_limits<qint32>::max()) {
    motivo = stMotivoCursoNoEntero.arg(celda.Tipo == TCelda::Numero ? Numero(celda.Valor)
                                                                    : celda.ComoTexto());
    return 0;
  }
  const auto codigo = qint32(valor);
  if (!cursos.contains(codigo)) {
    motivo = stMotivoCursoInexistente.arg(codigo);
    return 0;
  }
  return codigo;
}

// Only the columns of the import count; a note written further to the right does not make a row
// one with data.
bool FilaConDatos(const TLibro &libro, qint32 fila) {
  for (int c = 0; c < COLUMNAS; ++c)
    if (!libro.Celda(fila, c).ComoTexto().isEmpty())
      return true;
  return false;
}

// An empty list adds nothing, not even its title. Of 20 rows it shows 15 and then says that 5 more
// remain.
void ListaFilas(QStringList &lineas, const QString &titulo, const QVector<TFilaOmitida> &filas) {
  if (filas.isEmpty())
    return;
  lineas << QString() << titulo;
  for (qsizetype i = 0; i < std::min(filas.size(), MAX_LISTADAS); ++i)
    lineas << stImportarFila.arg(QString::number(filas.at(i).Fila), filas.at(i).Motivo);
  if (filas.size() > MAX_LISTADAS)
    lineas << stImportarMas.arg(filas.size() - MAX_LISTADAS);
}

void ListaTrasFin(QStringList &lineas, const TPlanImportacion &plan) {
  if (plan.FilasTrasFin.isEmpty())
    return;
  QStringList numeros;
  for (qsizetype i = 0; i < std::min(plan.FilasTrasFin.size(), MAX_LISTADAS); ++i)
    numeros << QString::number(plan.FilasTrasFin.at(i));
  if (plan.FilasTrasFin.size() > MAX_LISTADAS)
    numeros << stImportarYMas.arg(plan.FilasTrasFin.size() - MAX_LISTADAS);
  lineas << QString()
         << stImportarTrasFin.arg(plan.FilaFin).arg(numeros.join(QStringLiteral(", ")));
}

} // namespace

// Sorts the rows into new, rejected and repeated without storing anything; Importa stores the new
// ones later. Rows are counted from 0 here and kept as f + 1, the number the spreadsheet shows.
TPlanImportacion PlanificaImportacion(const TLibro &libro) {
  TPlanImportacion plan;
  for (const TItemLista &curso : DMCurso->GetTabla())
    plan.Cursos.insert(curso.Codigo, curso.Nombre);
  const QSet<QString> registrados = Registrados();
  QHash<QString, qint32> enLibro; // the row of each new student, by key

  // The first row holds the headings.
  qint32 f = 1;
  // `f` is declared outside the loop because its value afterwards tells where the list ended.
  for (; f < libro.Filas(); ++f) {
    const auto texto = [&](int columna) { return libro.Celda(f, columna).ComoTexto(); };
    TEstudiante e;
    e.Nombres = texto(colNombres);
    // The first row without names ends the list, even if other rows follow; those are gathered
    // after the loop.
    if (e.Nombres.isEmpty())
      break;
    e.Paterno = texto(colPaterno);
    e.Materno = texto(colMaterno);
    e.Identificacion = texto(colId);
    e.Genero = Genero(texto(colGenero));

    // Every reason is collected before rejecting, so that one message tells all there is to
    // correct in the row. One surname of the two is enough.
    QStringList motivos;
    if (e.Paterno.isEmpty() && e.Materno.isEmpty())
      motivos << stMotivoSinApellido;
    if (e.Genero.isNull())
      motivos << stMotivoGenero.arg(texto(colGenero));
    QString motivoCurso;
    e.CodCurso = CodigoCurso(libro.Celda(f, colCurso), plan.Cursos, motivoCurso);
    if (!motivoCurso.isEmpty())
      motivos << motivoCurso;

    // A rejected row is not noted in enLibro, so a correct row for the same student further down
    // still counts as new.
    if (!motivos.isEmpty()) {
      plan.Rechazadas.append({f + 1, motivos.join(u' ')});
      continue;
    }
    // The same student twice in the sheet is stored once, as one already
    // stored is not stored again.
    const QString clave = Clave(e.Paterno, e.Materno, e.Nombres, e.CodCurso);
    const QString quien = QStringList({e.Paterno, e.Materno, e.Nombres}).join(u' ').simplified();
    const auto anterior = enLibro.constFind(clave);
    // Tested first, so a student already stored never enters enLibro and each of their rows gets
    // this reason.
    if (registrados.contains(clave)) {
      plan.Repetidos.append({f + 1, stMotivoRepetido.arg(quien, plan.Cursos.value(e.CodCurso))});
    } else if (anterior != enLibro.cend()) {
      // The row noted is that of the first appearance, also for a third or fourth one. Keeping it
      // in the entry lets InformeImportacion tell this case from a student already stored.
      plan.Repetidos.append(
          {f + 1, stMotivoRepetidoEnLibro.arg(quien, plan.Cursos.value(e.CodCurso)).arg(*anterior),
           *anterior});
    } else {
      enLibro.insert(clave, f + 1);
      plan.Nuevos.append({f + 1, e});
    }
  }
  // True only when the loop stopped at a row without names; if it reached the end of the sheet,
  // there is no end row to report.
  if (f < libro.Filas()) {
    plan.FilaFin = f + 1;
    for (qint32 g = f + 1; g < libro.Filas(); ++g)
      if (FilaConDatos(libro, g))
        plan.FilasTrasFin << g + 1;
  }
  return plan;
}

QString ResumenImportacion(const TPlanImportacion &plan) {
  QStringList lineas;
  if (plan.Nuevos.isEmpty()) {
    lineas << stImportarNadaNuevo;
  } else {
    lineas << stImportarNuevos.arg(plan.Nuevos.size());
    // A course enters `orden` the first time it is counted. New students in courses 5, 3 and 5
    // give the order 5, 3, sorted to 3, 5, with counts of 1 and 2.
    QHash<qint32, qsizetype> porCurso;
    QVector<qint32> orden;
    for (const TFilaNueva &n : plan.Nuevos)
      if (porCurso[n.Estudiante.CodCurso]++ == 0)
        orden << n.Estudiante.CodCurso;
    std::sort(orden.begin(), orden.end());
    for (const qint32 codigo : std::as_const(orden))
      lineas << stImportarEnCurso.arg(plan.Cursos.value(codigo), QString::number(codigo),
                                      QString::number(porCurso.value(codigo)));
  }
  ListaFilas(lineas, stImportarRechazadas, plan.Rechazadas);
  ListaFilas(lineas, stImportarRepetidos, plan.Repetidos);
  ListaTrasFin(lineas, plan);
  return lineas.join(u'\n');
}

// Tells the outcome from the same plan, so it is true only once Importa has finished without an
// error.
QString InformeImportacion(const TPlanImportacion &plan) {
  QStringList lineas;
  lineas << (plan.Nuevos.isEmpty() ? stImportadosNinguno : stImportados.arg(plan.Nuevos.size()));
  QVector<TFilaOmitida> omitidas = plan.Rechazadas;
  // Repite is 0 when the student was already in the database; a repeat within the sheet carries
  // its full reason already.
  for (const TFilaOmitida &r : plan.Repetidos)
    omitidas.append({r.Fila, r.Repite == 0 ? stMotivoYaRegistrado.arg(r.Motivo) : r.Motivo});
  // Rejected and repeated rows come from two lists, each in its own order; sorting them lets the
  // teacher follow the sheet from top to bottom.
  std::sort(omitidas.begin(), omitidas.end(),
            [](const TFilaOmitida &a, const TFilaOmitida &b) { return a.Fila < b.Fila; });
  ListaFilas(lineas, stImportarOmitidas, omitidas);
  ListaTrasFin(lineas, plan);
  return lineas.join(u'\n');
}

// All the students go in under one transaction, and Confirma is reached only after the last
// insert. A failure leaves by exception before it.
void Importa(const TPlanImportacion &plan, const std::function<void(qint32)> &avance) {
  TTransaccion transaccion(*DM);
  for (qsizetype i = 0; i < plan.Nuevos.size(); ++i) {
    try {
      DMEstudiante->Insert(plan.Nuevos.at(i).Estudiante);
    } catch (const ErrorBD &e) {
      // The database's error knows nothing of the sheet, so the row number is added here and the
      // details are passed on.
      throw ErrorBD(stImportarFalloFila.arg(QString::number(plan.Nuevos.at(i).Fila),
                                            QString::fromUtf8(e.what())),
                    e.Detalle());
    }
    // Progress is optional, and is reported after the rows with index 0, 100, 200 and so on, not
    // after each one.
    if (avance && i % 100 == 0)
      avance(qint32(i));
  }
  transaccion.Confirma();
}
