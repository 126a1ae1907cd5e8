#include "grading/selecciontarea.h"

#include "widgets/errores.h"

#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmSeleccionTarea *frmSeleccionTarea = nullptr;

TfrmSeleccionTarea::TfrmSeleccionTarea(QWidget *padre)
    : TfrmSeleccion("grdTareas", QStringLiteral("Selección de tarea"), padre) {
  Columnas = {{QStringLiteral("NombreCurso"), QStringLiteral("Curso"), 130},
              {QStringLiteral("NombreAsignatura"), QStringLiteral("Asignatura"), 150},
              {QStringLiteral("Descripcion"), QStringLiteral("Descripción"), 200}};
  CampoCodigo = QStringLiteral("CodTarea");
  SinFila = TSinFila::SigueAbierta;

  radTodas = new QRadioButton(QStringLiteral("Todas"), this);
  radTodas->setObjectName(QStringLiteral("radTodas"));
  radAsignadas = new QRadioButton(QStringLiteral("Asignadas"), this);
  radAsignadas->setObjectName(QStringLiteral("radAsignadas"));
  radEvaluadas = new QRadioButton(QStringLiteral("Evaluadas"), this);
  radEvaluadas->setObjectName(QStringLiteral("radEvaluadas"));
  radTodas->setChecked(true);
  auto *tira = new QHBoxLayout;
  for (QRadioButton *r : {radTodas, radAsignadas, radEvaluadas}) {
    tira->addWidget(r);
    Conecta(r, &QRadioButton::toggled, this, &TfrmSeleccionTarea::radTodasChange);
  }
  tira->addStretch();
  Capa()->insertLayout(0, tira);
  resize(540, 420);
}

TSentencia TfrmSeleccionTarea::CompletaSQL(const TSentencia &Cadena, const QString &Condicion,
                                           const QVariant &Valor) {
  TSentencia resultado = Cadena;
  // Spliced in before the ordering clause, as the statements the searches
  // build are written; it is found in any letter case, so that a statement
  // written in capitals is not cut after its ORDER BY.
  const qsizetype orden = Cadena.Sql.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
  const QString insercion = QLatin1Char(' ') + Condicion + QLatin1Char(' ');
  if (orden >= 0)
    resultado.Sql.insert(orden, insercion);
  else
    resultado.Sql += insercion;
  // The condition goes after every placeholder of the WHERE clause; the
  // ordering clause holds none.
  resultado.Valores << Valor;
  return resultado;
}

TSentencia TfrmSeleccionTarea::Sentencia() {
  // The list always follows the state filter that is checked, also when
  // the chooser is shown again in a command's loop.
  if (radAsignadas->isChecked())
    return CompletaSQL(CadenaSQL, QStringLiteral("and Estado=?"), QStringLiteral("A"));
  if (radEvaluadas->isChecked())
    return CompletaSQL(CadenaSQL, QStringLiteral("and Estado=?"), QStringLiteral("E"));
  return CadenaSQL;
}

void TfrmSeleccionTarea::radTodasChange(bool Marcado) {
  // A change unchecks one button and checks another: read the list once.
  if (Marcado && isVisible())
    Recarga();
}
