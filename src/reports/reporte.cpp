/*
 * Carries a print from the click to the preview for the windows derived from it. A click checks
 * the input, loads the template and empties the document; then AgregaEstudiante finds the
 * student's course, has the derived class fill qryReporte and frDBDataSet1, and adds the result to
 * the document. CodEstudiante and CodCurso are the shared state: statements and template variables
 * read them, so both must be set before PreparaDatos runs. The preview opens only after every
 * student asked for has been added.
 */
#include "reports/reporte.h"

#include "base/recursos.h"
#include "base/reloj.h"
#include "base/utiles.h"
#include "data/claves.h"
#include "data/oocurso.h"
#include "data/ooestudiante.h"
#include "data/oovalores.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

TfrmReporte::TfrmReporte(const QString &plantilla, QWidget *padre)
    : TDialogo(padre), FPlantilla(plantilla) {}

// The layout is returned without a parent; the caller has to add it to its own layout, which then
// owns it.
QHBoxLayout *TfrmReporte::CreaBotones(bool todoElCurso) {
  auto *capa = new QHBoxLayout;
  btnImprimir = CreaBoton("btnImprimir", QStringLiteral("&Imprimir"));
  btnImprimir->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  capa->addWidget(btnImprimir);
  if (todoElCurso) {
    btnTodoCurso = CreaBoton("btnTodoCurso", QStringLiteral("&Todo el curso"),
                             QStringLiteral("Imprimir el reporte de cada estudiante del curso"));
    capa->addWidget(btnTodoCurso);
    Conecta(btnTodoCurso, &QPushButton::clicked, this, &TfrmReporte::btnTodoCursoClick);
  }
  capa->addStretch();
  btnSalir =
      CreaBoton("btnSalir", QStringLiteral("Cancelar"), QStringLiteral("Cancelar la operación"));
  capa->addWidget(btnSalir);
  Conecta(btnImprimir, &QPushButton::clicked, this, &TfrmReporte::btnImprimirClick);
  connect(btnSalir, &QPushButton::clicked, this, &QDialog::reject);
  return capa;
}

void TfrmReporte::MontaPeriodo(int minimo) {
  auto *Label1 = new QLabel(QStringLiteral("Periodo"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  ediPeriodo = new QSpinBox(this);
  ediPeriodo->setObjectName(QStringLiteral("ediPeriodo"));
  ediPeriodo->setAlignment(Qt::AlignRight);
  ediPeriodo->setMinimumWidth(120);
  ediPeriodo->setMinimum(minimo);
  Label1->setBuddy(ediPeriodo);
  auto *campos = new QFormLayout;
  campos->addRow(Label1, ediPeriodo);
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(campos);
  capa->addLayout(CreaBotones(true));
  TamanoFijo();
  SoloCierre();
}

void TfrmReporte::IniciaPeriodo() {
  ediPeriodo->setValue(DMValores->PeriodoActual());
  ediPeriodo->setMaximum(DMValores->Periodos());
  ediPeriodo->setFocus();
}

void TfrmReporte::frReport1GetValue(const QString &ParName, QVariant &ParValue) {
  if (ParName == QLatin1String("NombreEstudiante"))
    ParValue = DMEstudiante->GetNombre(CodEstudiante);
  else if (ParName == QLatin1String("NombreCurso"))
    ParValue = DMCurso->GetCursoEstudiante(CodEstudiante);
  else if (ParName == QLatin1String("Linea1"))
    ParValue = DMValores->GetTexto(TClave::Linea1);
  else if (ParName == QLatin1String("Linea2"))
    ParValue = DMValores->GetTexto(TClave::Linea2);
  else if (ParName == QLatin1String("Linea3"))
    ParValue = DMValores->GetTexto(TClave::Linea3);
}

bool TfrmReporte::AgregaEstudiante() {
  // Another window may have deleted the student since it was chosen.
  CodCurso = DMEstudiante->GetCodCurso(CodEstudiante);
  // Course 0 stands for a student who is not there. Leaving here keeps PreparaDatos from running
  // with a course that does not exist.
  if (CodCurso == 0) {
    CuadroDlg(stEstudianteInexistente, mtError, mbOK, 0);
    return false;
  }
  PreparaDatos();
  // Names are tried in order: the common variables, the report's own, and last "FechaEmision" with
  // today's date. A report that answers "FechaEmision" itself therefore overrides today.
  frReport1.AgregaPagina(frDBDataSet1, [this](const QString &nombre) {
    QVariant valor;
    frReport1GetValue(nombre, valor);
    if (valor.isValid())
      return valor;
    valor = Variable(nombre);
    if (valor.isValid() || nombre != QLatin1String("FechaEmision"))
      return valor;
    return QVariant(FechaLiteral(Hoy(), 4));
  });
  return true;
}

void TfrmReporte::btnImprimirClick() {
  if (!DatosValidos())
    return;
  frReport1.LoadFromFile(FPlantilla);
  // The window stays open between prints, so without this the new pages would follow those of the
  // last print.
  frReport1.Limpia();
  if (!AgregaEstudiante())
    return;
  frReport1.ShowReport(this, NombrePdf(DMEstudiante->GetNombreLista(CodEstudiante)));
}

void TfrmReporte::btnTodoCursoClick() {
  if (!DatosValidos())
    return;
  frReport1.LoadFromFile(FPlantilla);
  frReport1.Limpia();
  // Kept apart because the loop below overwrites CodEstudiante with each student in turn.
  const qint32 elegido = CodEstudiante;
  const qint32 curso = DMEstudiante->GetCodCurso(elegido);
  if (curso == 0) {
    CuadroDlg(stEstudianteInexistente, mtError, mbOK, 0);
    return;
  }
  // The chosen student is the dialog's again afterwards, whatever happens.
  struct TRestaura {
    qint32 &cod;
    qint32 valor;
    ~TRestaura() { cod = valor; }
  } restaura{CodEstudiante, elegido};
  // One student who has gone stops the whole print: AgregaEstudiante has already told the user,
  // and no partial document is shown.
  for (const TItemLista &e : DMEstudiante->GetActivos(curso)) {
    CodEstudiante = e.Codigo;
    if (!AgregaEstudiante())
      return;
  }
  // CodEstudiante is restored only when this function ends, so NombrePdf still sees the last
  // student printed. That serves to look up the course, which is the same for all of them.
  frReport1.ShowReport(this, NombrePdf(QString()));
}
