#include "grading/revisiontarea.h"

#include "base/recursos.h"
#include "data/oocurso.h"
#include "data/ooestudiante.h"
#include "data/ootarea.h"
#include "grading/gridnotas.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

TfrmRevisionTarea::TfrmRevisionTarea(QWidget *padre) : TDialogo(padre) {
  setWindowTitle(QStringLiteral("Revisión y evaluación de tareas"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  lblTarea = new QLabel(this);
  lblTarea->setObjectName(QStringLiteral("lblTarea"));
  lblTarea->setTextFormat(Qt::PlainText);
  lblTarea->setWordWrap(true);
  grdNotas = new TGridNotas(this);
  grdNotas->setObjectName(QStringLiteral("grdNotas"));
  grdNotas->setAccessibleName(QStringLiteral("Notas del curso"));
  const TPanelBotones panel = CreaPanelBotones();
  auto *capa = new QVBoxLayout(this);
  capa->addWidget(lblTarea);
  capa->addWidget(grdNotas, 1);
  capa->addLayout(panel.capa);
  resize(460, 480);

  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmRevisionTarea::btnAceptarClick);
  Conecta(grdNotas, &TGridNotas::NotaEditada, this, &TfrmRevisionTarea::grdNotasValidateEntry);
  Conecta(grdNotas, &TGridNotas::PegadoPedido, this, &TfrmRevisionTarea::PegaNotas);
}

void TfrmRevisionTarea::FormShow() {
  Escala = TEscala::Lee();
  grdNotas->FijaFormato(Escala.Maxima >= 100 ? 3 : 2);
  const qint32 codCurso = DMTarea->GetCodCurso(CodTarea);
  lblTarea->setText(stTareaDelCurso.arg(DMTarea->GetDatos(CodTarea).Descripcion.simplified(),
                                        DMCurso->GetNombre(codCurso)));
  BDaControles(codCurso);
  grdNotas->setFocus();
}

void TfrmRevisionTarea::BDaControles(qint32 CodCurso) {
  const TLista estudiantes = DMEstudiante->GetTabla(CodCurso);
  const QHash<qint32, TCalificacion> celdas =
      DMTarea->CalificacionesTarea(CodTarea, CodCurso, Escala);
  grdNotas->FijaFilas(int(estudiantes.size()));
  for (int fila = 0; fila < estudiantes.size(); ++fila) {
    const TItemLista &estudiante = estudiantes[fila];
    // The grade, or "NP" / "EX"; no row, a NULL grade, or a 0 under a
    // minimum above 0, without either: not graded, an empty cell.
    grdNotas->LlenaFila(fila, estudiante.Nombre, Escala.Muestra(celdas.value(estudiante.Codigo)),
                        estudiante.Codigo);
  }
  if (grdNotas->rowCount() > 0)
    grdNotas->setCurrentCell(0, TGridNotas::colNota);
}

void TfrmRevisionTarea::grdNotasValidateEntry(int fila) {
  TCalificacion celda;
  if (Escala.Acepta(grdNotas->Nota(fila), celda)) {
    grdNotas->MuestraNota(fila, Escala.Muestra(celda));
    return;
  }
  // A press on "&Aceptar" that took the focus from the cell ends here: in
  // front of the message the click never completes.
  FRechazoReciente = true;
  QTimer::singleShot(0, this, [this] { FRechazoReciente = false; });
  // A one-word answer, as the program has always given; the cell gets its
  // grade back.
  CuadroDlg(stErrorNota, mtError, mbOK, 0);
  grdNotas->Rechaza(fila);
}

void TfrmRevisionTarea::PegaNotas() {
  const int inicio = grdNotas->currentRow();
  if (inicio < 0)
    return;
  QStringList lineas = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
  if (!lineas.isEmpty() && lineas.last().trimmed().isEmpty())
    lineas.removeLast();
  const int caben = grdNotas->rowCount() - inicio;
  if (lineas.size() > caben) {
    // A column pasted one row too low would land shifted: the teacher says.
    if (CuadroDlg(stPegadoSobrante.arg(lineas.size()).arg(caben).arg(lineas.size() - caben),
                  mtConfirmation, mbYes | mbNo, 0) != mrYes)
      return;
    lineas = lineas.mid(0, caben);
  }
  QStringList rechazadas;
  for (int i = 0; i < lineas.size(); ++i) {
    const int fila = inicio + i;
    // A spreadsheet's row: the first cell, without the line end.
    const QString valor = lineas[i].section(QLatin1Char('\t'), 0, 0).trimmed();
    // A blank cell of the column keeps the row's place and touches nothing.
    if (valor.isEmpty())
      continue;
    TCalificacion celda;
    if (Escala.Acepta(valor, celda))
      grdNotas->FijaNota(fila, Escala.Muestra(celda));
    else
      rechazadas << grdNotas->Nombre(fila) + QStringLiteral(": ") + valor;
  }
  if (!rechazadas.isEmpty())
    CuadroDlg(stPegadoRechazado + rechazadas.join(QLatin1Char('\n')), mtError, mbOK, 0);
}

QString TfrmRevisionTarea::ErrorFila(int fila) const {
  const QString nombre = grdNotas->Nombre(fila);
  TCalificacion celda;
  if (!Escala.Acepta(grdNotas->Nota(fila), celda))
    return stNotaFilaFueraEscala.arg(nombre, grdNotas->Nota(fila), Escala.Muestra(Escala.Minima),
                                     Escala.Muestra(Escala.Maxima));
  if (grdNotas->Codigo(fila) <= 0)
    return stNotaFilaSinCodigo.arg(nombre);
  return QString();
}

void TfrmRevisionTarea::btnAceptarClick() {
  // A grade being typed is checked as leaving its cell would; a refused one
  // has had its message and keeps the dialog open.
  grdNotas->TerminaEdicion();
  if (FRechazoReciente)
    return;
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
  // grade shown rounded keeps its decimals. An emptied cell makes the
  // student not graded, without a mark.
  std::vector<std::pair<qint32, TCalificacion>> cambios;
  for (int fila = 0; fila < grdNotas->rowCount(); ++fila) {
    if (!grdNotas->Modificada(fila))
      continue;
    TCalificacion celda;
    Escala.Acepta(grdNotas->Nota(fila), celda);
    cambios.emplace_back(grdNotas->Codigo(fila), celda);
  }
  // A file without the program's tables gets them before the save, on
  // their own: a save refused half-way must not take them with it.
  if (std::any_of(cambios.cbegin(), cambios.cend(),
                  [](const auto &c) { return c.second.Marca != TMarca::Ninguna; }))
    DM->CreaTablasPropias();
  TTransaccion transaccion(*DM);
  for (const auto &[codEstudiante, celda] : cambios)
    DMTarea->GuardaCalificacion(CodTarea, codEstudiante, celda);
  transaccion.Confirma();
  grdNotas->LimpiaMarcas();
  accept();
}

void TfrmRevisionTarea::reject() {
  if ((grdNotas->HayModificadas() || grdNotas->EdicionModificada()) &&
      CuadroDlg(stDescartarNotas, mtConfirmation, mbYes | mbNo, 0) != mrYes)
    return;
  // Nothing typed here may reach the next task's showing.
  grdNotas->FijaFilas(0);
  TDialogo::reject();
}
