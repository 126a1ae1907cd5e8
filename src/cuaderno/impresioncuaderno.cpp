/*
 * Builds a grade book's printed report as one HTML string, from top to bottom, and hands it to a
 * report document together with the histogram images it refers to. The table comes first, one row
 * per student and then one per statistic, followed by the list of activities and their pictures.
 * An activity's place in the grade book, counted from 1, ties its column, its list entry and its
 * histogram together. The sheet's orientation is worked out apart, from the number of columns
 * alone.
 */
#include "cuaderno/impresioncuaderno.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "cuaderno/graficonotas.h"
#include "data/cuaderno.h"
#include "reports/motorreporte.h"

#include <QUrl>

namespace {

// Activities a standing sheet holds beside the names.
constexpr int TAREAS_VERTICAL = 10;

QString Escapa(const QString &texto) { return texto.toHtmlEscaped(); }

// Takes plain text and escapes it here; a caller that escaped it first would print the entities
// themselves.
QString Celda(const QString &texto, bool reprobado = false) {
  return reprobado ? QStringLiteral("<td align=\"right\" bgcolor=\"#ffd6d0\">%1&nbsp;%2</td>")
                         .arg(stSignoReprobado, Escapa(texto))
                   : QStringLiteral("<td align=\"right\">%1</td>").arg(Escapa(texto));
}

} // namespace

QPageLayout::Orientation OrientacionCuaderno(const TCuaderno &cuaderno) {
  // The kinds' columns, when weighted, take room as activities do.
  const std::size_t columnas =
      cuaderno.Tareas.size() + (cuaderno.Ponderada() ? cuaderno.Tipos.size() : 0);
  // The names' and the figure's columns are not counted: 10 activities still stand, 11 lie across,
  // and so do 8 activities with 3 weighted kinds.
  return columnas > TAREAS_VERTICAL ? QPageLayout::Landscape : QPageLayout::Portrait;
}

std::unique_ptr<TDocumentoReporte>
DocumentoCuaderno(const TCuaderno &cuaderno, const QString &curso, const QString &asignatura) {
  auto documento = std::make_unique<TDocumentoReporte>();
  const TEscala &escala = cuaderno.Escala();
  const int tareas = int(cuaderno.Tareas.size());
  QString html =
      QStringLiteral("<html><body style=\"font-size: 9pt\"><h2 align=\"center\">%1</h2>"
                     "<p align=\"center\">%2</p>")
          .arg(stCuadernoTitulo,
               Escapa(stCuadernoEncabezado.arg(curso, asignatura).arg(cuaderno.Periodo)));

  // Zero when the subject is not weighted, which drops the kinds' headings, their cells and the
  // kind in the activities' list.
  const int tipos = cuaderno.Ponderada() ? int(cuaderno.Tipos.size()) : 0;
  html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                         "<thead><tr bgcolor=\"#e8e8e8\"><th align=\"left\">%1</th>")
              .arg(stColumnaEstudiante);
  // Only the number heads the column; the ordered list below counts from 1 in the same order, so
  // it serves as the key.
  for (int j = 0; j < tareas; ++j)
    html += QStringLiteral("<th>%1</th>").arg(j + 1);
  html += QStringLiteral("<th>%1</th>").arg(cuaderno.EsSuma() ? stColumnaSuma : stColumnaPromedio);
  for (int k = 0; k < tipos; ++k) {
    const TTipoActividad &tipo = cuaderno.Tipos[std::size_t(k)];
    // Escaped first, broken into lines after: the other way round, the <br> would be printed as
    // text.
    html += QStringLiteral("<th>%1</th>")
                .arg(Escapa(stColumnaTipo.arg(tipo.Nombre.simplified(), MuestraPeso(tipo.Peso)))
                         .replace(QLatin1Char('\n'), QStringLiteral("<br>")));
  }
  html += QStringLiteral("</tr></thead>");
  for (int i = 0; i < int(cuaderno.Estudiantes.size()); ++i) {
    const TEstudianteCuaderno &e = cuaderno.Estudiantes[i];
    html += QStringLiteral("<tr><td>%1</td>").arg(Escapa(e.Nombre));
    // A mark ("NP", "EX") is no grade: never marked as failing.
    for (const TCalificacion &nota : e.Notas)
      html += Celda(escala.Muestra(nota), nota.Nota && !escala.Aprueba(*nota.Nota));
    const TCifra cifra = cuaderno.Cifra(i);
    // The sign is joined with a plain space because the whole text is escaped afterwards, and an
    // &nbsp; would show as typed.
    html += QStringLiteral("<td align=\"right\"><b>%1</b></td>")
                .arg(Escapa((cuaderno.EstadoCifra(cifra) == TEstadoCifra::Reprobado
                                 ? stSignoReprobado + QStringLiteral(" ")
                                 : QString()) +
                            cuaderno.MuestraCifra(cifra.Valor)));
    for (int k = 0; k < tipos && k < int(cifra.Tipos.size()); ++k)
      html += Celda(cuaderno.MuestraCifra(cifra.Tipos[k].Media));
    html += QStringLiteral("</tr>");
  }
  const QStringList pie{stFilaMedia,     stFilaMediana,      stFilaMinima,        stFilaMaxima,
                        stFilaAprobados, stFilaSinCalificar, stFilaNoPresentadas, stFilaExentas};
  // Worked out once per activity, since the rows below go by statistic and each needs one value
  // from every activity.
  std::vector<TEstadistica> estadisticas;
  for (int j = 0; j < tareas; ++j)
    estadisticas.push_back(cuaderno.Estadistica(j));
  for (int k = 0; k < pie.size(); ++k) {
    html += QStringLiteral("<tr bgcolor=\"#e8e8e8\"><td><b>%1</b></td>").arg(pie[k]);
    for (const TEstadistica &e : estadisticas) {
      // In the same order as the labels in pie, because k picks from both; a label added there
      // without its text here would read past the array.
      const QString textos[] = {cuaderno.MuestraEstadistico(e.Media),
                                cuaderno.MuestraEstadistico(e.Mediana),
                                escala.Muestra(e.Minima),
                                escala.Muestra(e.Maxima),
                                QString::number(e.Aprobados),
                                QString::number(e.SinCalificar),
                                QString::number(e.NoPresentadas),
                                QString::number(e.Exentas)};
      html += Celda(textos[k]);
    }
    // Blank cells under the figure and the kinds keep the row as long as the students': with 3
    // kinds, 4 cells.
    html += QStringLiteral("<td></td>").repeated(1 + tipos) + QStringLiteral("</tr>");
  }
  html += QStringLiteral("</table><p>%1</p>")
              .arg(Escapa(stLeyendaReprobado.arg(escala.Muestra(escala.Aprobacion))));

  // The activities by their number, then their histograms, two abreast,
  // each number in its picture's title.
  html += QStringLiteral("<ol>");
  for (int j = 0; j < tareas; ++j) {
    const TTareaCuaderno &t = cuaderno.Tareas[j];
    QString linea = stTareaFechas.arg(
        t.Descripcion.simplified(),
        t.FechaAsignacion.isValid() ? FechaLiteral(t.FechaAsignacion, 2) : stFechaNinguna,
        t.FechaEntrega.isValid() ? FechaLiteral(t.FechaEntrega, 2) : stFechaNinguna);
    // When weighted, the kind it counts in, or that it does not count.
    if (tipos > 0) {
      const TTipoActividad *tipo = cuaderno.TipoDe(j);
      linea +=
          QLatin1Char('\n') + (tipo ? stTareaTipo.arg(tipo->Nombre.simplified()) : stTareaSinTipo);
    }
    html += QStringLiteral("<li>%1</li>")
                .arg(Escapa(linea.replace(QLatin1Char('\n'), QStringLiteral(" — "))));
  }
  html += QStringLiteral("</ol><table cellpadding=\"6\">");
  for (int j = 0; j < tareas; ++j) {
    const QUrl nombre(QStringLiteral("grafico:%1").arg(j + 1));
    // Drawn at three times the size shown (900 by 560 for 300 by 187), so that print has finer
    // detail. The name must match the src below for the picture to be found.
    documento->AgregaImagen(nombre, HistogramaNotas(cuaderno, j, QSize(900, 560), j + 1));
    // An even j opens a row; an odd one, or the last, closes it. With 3 activities, the third
    // opens and closes a row of its own.
    html += (j % 2 == 0 ? QStringLiteral("<tr>") : QString()) +
            QStringLiteral("<td><img src=\"%1\" width=\"300\" height=\"187\"></td>")
                .arg(nombre.toString()) +
            (j % 2 == 1 || j + 1 == tareas ? QStringLiteral("</tr>") : QString());
  }
  html += QStringLiteral("</table></body></html>");
  documento->FijaHtml(html);
  return documento;
}
