#include "cuaderno/impresioncuaderno.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "cuaderno/graficonotas.h"
#include "data/cuaderno.h"
#include "reports/motorreporte.h"

#include <QLocale>
#include <QUrl>

namespace {

// Activities a standing sheet holds beside the names.
constexpr int TAREAS_VERTICAL = 10;

QString Escapa(const QString &texto) { return texto.toHtmlEscaped(); }

QString Celda(const QString &texto, bool reprobado = false) {
  return reprobado ? QStringLiteral("<td align=\"right\" bgcolor=\"#ffd6d0\">%1&nbsp;%2</td>")
                         .arg(stSignoReprobado, Escapa(texto))
                   : QStringLiteral("<td align=\"right\">%1</td>").arg(Escapa(texto));
}

QString Estadistico(std::optional<double> valor) {
  return valor ? QLocale(QLocale::Spanish).toString(*valor, 'f', 1) : QString();
}

} // namespace

QPageLayout::Orientation OrientacionCuaderno(const TCuaderno &cuaderno) {
  return cuaderno.Tareas.size() > TAREAS_VERTICAL ? QPageLayout::Landscape : QPageLayout::Portrait;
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

  html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
                         "<thead><tr bgcolor=\"#e8e8e8\"><th align=\"left\">%1</th>")
              .arg(stColumnaEstudiante);
  for (int j = 0; j < tareas; ++j)
    html += QStringLiteral("<th>%1</th>").arg(j + 1);
  html += QStringLiteral("<th>%1</th></tr></thead>")
              .arg(cuaderno.EsSuma() ? stColumnaSuma : stColumnaPromedio);
  for (int i = 0; i < int(cuaderno.Estudiantes.size()); ++i) {
    const TEstudianteCuaderno &e = cuaderno.Estudiantes[i];
    html += QStringLiteral("<tr><td>%1</td>").arg(Escapa(e.Nombre));
    for (const TCalificacion &nota : e.Notas)
      html += Celda(escala.Muestra(nota), nota.Nota && !escala.Aprueba(*nota.Nota));
    const std::optional<double> cifra = cuaderno.Cifra(i).Valor;
    html += QStringLiteral("<td align=\"right\"><b>%1</b></td></tr>")
                .arg(Escapa((!cuaderno.EsSuma() && cifra && !escala.Aprueba(*cifra)
                                 ? stSignoReprobado + QStringLiteral(" ")
                                 : QString()) +
                            cuaderno.MuestraCifra(cifra)));
  }
  const QStringList pie{stFilaMedia,  stFilaMediana,   stFilaMinima,
                        stFilaMaxima, stFilaAprobados, stFilaSinCalificar};
  std::vector<TEstadistica> estadisticas;
  for (int j = 0; j < tareas; ++j)
    estadisticas.push_back(cuaderno.Estadistica(j));
  for (int k = 0; k < pie.size(); ++k) {
    html += QStringLiteral("<tr bgcolor=\"#e8e8e8\"><td><b>%1</b></td>").arg(pie[k]);
    for (const TEstadistica &e : estadisticas) {
      const QString textos[] = {Estadistico(e.Media),         Estadistico(e.Mediana),
                                escala.Muestra(e.Minima),     escala.Muestra(e.Maxima),
                                QString::number(e.Aprobados), QString::number(e.SinCalificar)};
      html += Celda(textos[k]);
    }
    html += QStringLiteral("<td></td></tr>");
  }
  html += QStringLiteral("</table><p>%1</p>")
              .arg(Escapa(stLeyendaReprobado.arg(escala.Muestra(escala.Aprobacion))));

  // The activities by their number, then their histograms, two abreast,
  // each number in its picture's title.
  html += QStringLiteral("<ol>");
  for (const TTareaCuaderno &t : cuaderno.Tareas)
    html +=
        QStringLiteral("<li>%1</li>")
            .arg(Escapa(stTareaFechas
                            .arg(t.Descripcion.simplified(),
                                 t.FechaAsignacion.isValid() ? FechaLiteral(t.FechaAsignacion, 2)
                                                             : stFechaNinguna,
                                 t.FechaEntrega.isValid() ? FechaLiteral(t.FechaEntrega, 2)
                                                          : stFechaNinguna)
                            .replace(QLatin1Char('\n'), QStringLiteral(" — "))));
  html += QStringLiteral("</ol><table cellpadding=\"6\">");
  for (int j = 0; j < tareas; ++j) {
    const QUrl nombre(QStringLiteral("grafico:%1").arg(j + 1));
    documento->AgregaImagen(nombre, HistogramaNotas(cuaderno, j, QSize(900, 560), j + 1));
    html += (j % 2 == 0 ? QStringLiteral("<tr>") : QString()) +
            QStringLiteral("<td><img src=\"%1\" width=\"300\" height=\"187\"></td>")
                .arg(nombre.toString()) +
            (j % 2 == 1 || j + 1 == tareas ? QStringLiteral("</tr>") : QString());
  }
  html += QStringLiteral("</table></body></html>");
  documento->FijaHtml(html);
  return documento;
}
