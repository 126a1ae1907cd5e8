#include "grading/revisiontarea.h"

#include "data/ooestudiante.h"
#include "data/ootarea.h"
#include "data/oovalores.h"
#include "grading/gridnotas.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

TfrmRevisionTarea::TfrmRevisionTarea(QWidget *padre) : TDialogo(padre) {
  setWindowTitle(QStringLiteral("Revisión y evaluación de tareas"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  grdNotas = new TGridNotas(this);
  grdNotas->setObjectName(QStringLiteral("grdNotas"));
  const TPanelBotones panel = CreaPanelBotones();
  auto *capa = new QVBoxLayout(this);
  capa->addWidget(grdNotas, 1);
  capa->addLayout(panel.capa);
  resize(460, 480);

  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmRevisionTarea::btnAceptarClick);
  Conecta(grdNotas, &TGridNotas::NotaEditada, this, &TfrmRevisionTarea::grdNotasValidateEntry);
  Conecta(grdNotas, &TGridNotas::PegadoPedido, this, &TfrmRevisionTarea::PegaNotas);
}

void TfrmRevisionTarea::FormShow() {
  Decimales = DMValores->GetNumero(QStringLiteral("DECIMALES")) == 1;
  // The settings hold tenths.
  MaxNota = DMValores->GetNumero(QStringLiteral("NOTAMAXIMA")) / 10.0;
  MinNota = DMValores->GetNumero(QStringLiteral("NOTAMINIMA")) / 10.0;
  grdNotas->FijaFormato(MaxNota >= 100 ? 3 : 2, Decimales);
  BDaControles(DMTarea->GetCodCurso(CodTarea));
  grdNotas->setFocus();
}

void TfrmRevisionTarea::BDaControles(qint32 CodCurso) {
  const TLista estudiantes = DMEstudiante->GetTabla(CodCurso);
  grdNotas->FijaFilas(int(estudiantes.size()));
  for (int fila = 0; fila < estudiantes.size(); ++fila) {
    const TItemLista &estudiante = estudiantes[fila];
    // A student without a grade row has not been graded: not a 0.
    const std::optional<double> nota = DMTarea->NotaGuardada(CodTarea, estudiante.Codigo);
    grdNotas->LlenaFila(fila, estudiante.Nombre, nota ? TextoNota(*nota) : QString(),
                        estudiante.Codigo);
  }
  if (grdNotas->rowCount() > 0)
    grdNotas->setCurrentCell(0, TGridNotas::colNota);
}

QString TfrmRevisionTarea::TextoNota(double nota) const {
  // Never the locale's decimal comma.
  if (Decimales)
    return QString::number(nota, 'f', 1);
  return QString::number(qint64(std::trunc(nota)));
}

bool TfrmRevisionTarea::NotaAdmitida(double nota) const {
  return nota == 0 || (nota >= MinNota && nota <= MaxNota);
}

void TfrmRevisionTarea::grdNotasValidateEntry(int fila) {
  if (NotaAdmitida(LeeNota(grdNotas->Nota(fila)).value_or(0)))
    return;
  CuadroDlg(QStringLiteral("Error"), mtError, mbOK, 0);
  grdNotas->FijaNota(fila, QString());
}

void TfrmRevisionTarea::PegaNotas() {
  const int inicio = grdNotas->currentRow();
  if (inicio < 0)
    return;
  QStringList lineas = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
  if (!lineas.isEmpty() && lineas.last().trimmed().isEmpty())
    lineas.removeLast();
  QStringList rechazadas;
  for (int i = 0; i < lineas.size() && inicio + i < grdNotas->rowCount(); ++i) {
    const int fila = inicio + i;
    // A spreadsheet's row: the first cell, without the line end.
    const QString valor = lineas[i].section(QLatin1Char('\t'), 0, 0).trimmed();
    // A blank cell of the column keeps the row's place and touches nothing.
    if (valor.isEmpty())
      continue;
    const std::optional<double> nota = LeeNota(valor);
    if (nota && NotaAdmitida(*nota)) {
      grdNotas->FijaNota(fila, NotaNormalizada(valor));
    } else {
      grdNotas->FijaNota(fila, QString());
      rechazadas << grdNotas->Nombre(fila) + QStringLiteral(": ") + valor;
    }
  }
  if (!rechazadas.isEmpty())
    CuadroDlg(QStringLiteral("Estas notas no se pegaron por estar fuera de rango o no ser "
                             "números:\n") +
                  rechazadas.join(QLatin1Char('\n')),
              mtError, mbOK, 0);
}

QString TfrmRevisionTarea::ErrorFila(int fila) const {
  const QString nombre = grdNotas->Nombre(fila);
  const QString texto = grdNotas->Nota(fila);
  if (texto.trimmed().isEmpty())
    return QStringLiteral("La nota de %1 está vacía.").arg(nombre);
  const std::optional<double> nota = LeeNota(texto);
  if (!nota)
    return QStringLiteral("La nota de %1 no es un número.").arg(nombre);
  if (!NotaAdmitida(*nota))
    return QStringLiteral("La nota de %1 (%2) está fuera del rango de %3 a %4.")
        .arg(nombre, texto, QString::number(MinNota), QString::number(MaxNota));
  if (grdNotas->Codigo(fila) <= 0)
    return QStringLiteral("La nota de %1 no se puede guardar: el estudiante no tiene código.")
        .arg(nombre);
  return QString();
}

void TfrmRevisionTarea::btnAceptarClick() {
  grdNotas->TerminaEdicion();
  // Every changed row is checked before anything is written.
  for (int fila = 0; fila < grdNotas->rowCount(); ++fila) {
    if (!grdNotas->Modificada(fila))
      continue;
    const QString error = ErrorFila(fila);
    if (!error.isEmpty()) {
      CuadroDlg(error, mtError, mbOK, 0);
      grdNotas->setCurrentCell(fila, TGridNotas::colNota);
      grdNotas->setFocus();
      return;
    }
  }
  // Untouched rows are not written: an ungraded student stays so, and a
  // grade shown cut to its whole part keeps its decimals.
  TTransaccion transaccion(*DM);
  for (int fila = 0; fila < grdNotas->rowCount(); ++fila) {
    if (grdNotas->Modificada(fila))
      DMTarea->GuardaNota(CodTarea, grdNotas->Codigo(fila), *LeeNota(grdNotas->Nota(fila)));
  }
  transaccion.Confirma();
  grdNotas->LimpiaMarcas();
  accept();
}

void TfrmRevisionTarea::reject() {
  if ((grdNotas->HayModificadas() || grdNotas->EdicionModificada()) &&
      CuadroDlg(QStringLiteral("Hay notas modificadas que no se han guardado. ¿Desea "
                               "descartarlas?"),
                mtConfirmation, mbYes | mbNo, 0) != mrYes)
    return;
  TDialogo::reject();
}
