/*
 * Creates, edits and deletes a task, with its kind, its weight within the kind and what it
 * recovers. Every showing reads the scale, the periods and whether kinds exist, then fills the
 * subjects of the course, and only then clears the form or loads the task, because both steps rely
 * on those values. The lists of kinds and of recoveries depend on the subject and are rebuilt each
 * time it changes; loading blocks the subject's signal and rebuilds them itself with the stored
 * choices. Saving writes everything in one transaction, then leaves a cleared form for the next
 * new task or closes after an edit.
 */
#include "grading/tarea.h"

#include "base/recursos.h"
#include "data/ooasignatura.h"
#include "data/oorecuperacion.h"
#include "data/ootarea.h"
#include "data/ootipo.h"
#include "data/oovalores.h"
#include "widgets/combos.h"
#include "widgets/cuadrodlg.h"
#include "widgets/edicionfecha.h"
#include "widgets/edicionnota.h"
#include "widgets/errores.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The weight of a task inside its kind, as typed with a point or a comma:
// above 0 and up to 100. Empty text is the weight 1.
bool LeePeso(const QString &texto, std::optional<double> &peso) {
  // Emptied first, so that a blank text cannot leave the caller with an earlier weight.
  peso.reset();
  if (texto.trimmed().isEmpty())
    return true;
  // "0" and "101" give false and "100" gives true. The number read stays in `peso` even when it is
  // out of range, so the result is what tells whether it may be used.
  peso = LeeNotaGuardada(texto);
  return peso && *peso > 0 && *peso <= 100;
}

// What an item of "Recuperación de" recovers: the period (-1: nothing, 0:
// the year) and the kind (0: the whole period).
constexpr int ROL_PERIODO = Qt::UserRole;
constexpr int ROL_TIPO = Qt::UserRole + 1;

} // namespace

TfrmTarea::TfrmTarea(QWidget *padre) : TDialogo(padre) {
  cmbAsignatura = new QComboBox(this);
  cmbAsignatura->setObjectName(QStringLiteral("cmbAsignatura"));
  cmbAsignatura->setMinimumWidth(260);
  cmbTipo = new QComboBox(this);
  cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
  ediPeso = new QLineEdit(this);
  ediPeso->setObjectName(QStringLiteral("ediPeso"));
  // The pattern limits only the shape: up to three digits, then a point or comma and up to two
  // decimals. "999" can still be typed, and so can a lone comma; the range is checked by LeePeso
  // when the teacher accepts.
  ediPeso->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("\\d{0,3}([.,]\\d{0,2})?")), ediPeso));
  ediPeso->setMaximumWidth(80);
  ediPeso->setAlignment(Qt::AlignRight);
  ediPeso->setPlaceholderText(QStringLiteral("1"));
  ediPeso->setToolTip(QStringLiteral("Cuánto pesa frente a las otras actividades de su tipo; "
                                     "vacío: 1"));
  memDescripcion = new QPlainTextEdit(this);
  memDescripcion->setObjectName(QStringLiteral("memDescripcion"));
  memDescripcion->setTabChangesFocus(true);
  memDescripcion->setFixedHeight(90);
  ediFechaAsignacion = new TEdicionFecha(this);
  ediFechaAsignacion->setObjectName(QStringLiteral("ediFechaAsignacion"));
  ediNota = new TEdicionNota(this);
  ediNota->setObjectName(QStringLiteral("ediNota"));
  ediFechaEntrega = new TEdicionFecha(this);
  ediFechaEntrega->setObjectName(QStringLiteral("ediFechaEntrega"));
  ediPeriodo = new QSpinBox(this);
  ediPeriodo->setObjectName(QStringLiteral("ediPeriodo"));
  ediPeriodo->setAlignment(Qt::AlignRight);
  cmbRecuperacion = new QComboBox(this);
  cmbRecuperacion->setObjectName(QStringLiteral("cmbRecuperacion"));
  cmbRecuperacion->setToolTip(
      QStringLiteral("Su nota reemplaza a la del periodo (o a la de un tipo de actividad en él, "
                     "si la nota se pondera por tipos), según las reglas de Calificación anual; "
                     "no cuenta en la nota de ningún periodo"));

  auto *estado = new QGroupBox(QStringLiteral("Estado"), this);
  radPendiente = new QRadioButton(QStringLiteral("Pendiente"), estado);
  radPendiente->setObjectName(QStringLiteral("radPendiente"));
  radAsignada = new QRadioButton(QStringLiteral("Asignada"), estado);
  radAsignada->setObjectName(QStringLiteral("radAsignada"));
  radEvaluada = new QRadioButton(QStringLiteral("Evaluada"), estado);
  radEvaluada->setObjectName(QStringLiteral("radEvaluada"));
  radPendiente->setChecked(true);
  auto *capaEstado = new QHBoxLayout(estado);
  for (QRadioButton *r : {radPendiente, radAsignada, radEvaluada})
    capaEstado->addWidget(r);

  auto *campos = new QFormLayout;
  // Kept so that IniciaControles can show or hide whole rows, label and field together.
  FCampos = campos;
  campos->addRow(QStringLiteral("Asignatura"), cmbAsignatura);
  campos->addRow(QStringLiteral("Tipo de actividad"), cmbTipo);
  campos->addRow(QStringLiteral("Peso en su tipo"), ediPeso);
  campos->addRow(QStringLiteral("Descripción"), memDescripcion);
  campos->addRow(QStringLiteral("Fecha de asignación"), ediFechaAsignacion);
  campos->addRow(QStringLiteral("Nota asignada"), ediNota);
  campos->addRow(QStringLiteral("Fecha de entrega"), ediFechaEntrega);
  campos->addRow(stEtiquetaPeriodo, ediPeriodo);
  campos->addRow(QStringLiteral("Recuperación de"), cmbRecuperacion);

  const TPanelBotones panel = CreaPanelBotones();
  btnEliminar = CreaBoton("btnEliminar", QStringLiteral("&Eliminar"));
  panel.capa->insertWidget(0, btnEliminar);
  // Made after the panel's buttons but shown at their left: Tab reaches it first.
  setTabOrder(radEvaluada, btnEliminar);
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(campos);
  capa->addWidget(estado);
  capa->addLayout(panel.capa);
  TamanoFijo();

  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmTarea::btnAceptarClick);
  Conecta(btnEliminar, &QPushButton::clicked, this, &TfrmTarea::btnEliminarClick);
  // This signal also fires when code changes the index, not only when the teacher does. That is
  // why the methods that load or clear the form block it while they set the combo.
  Conecta(cmbAsignatura, &QComboBox::currentIndexChanged, this, &TfrmTarea::cmbAsignaturaChange);
  Conecta(cmbTipo, &QComboBox::currentIndexChanged, this, &TfrmTarea::cmbTipoChange);
}

void TfrmTarea::IniciaControles() {
  Escala = TEscala::Lee();
  Periodo = DMValores->PeriodoActual();
  ediNota->FijaEscala(Escala);
  // The range must be set before any period is put in the box, because a spin box moves a value
  // outside its range to the nearest bound. With 4 periods, a stored 6 shows as 4, and 4 is what a
  // save would write.
  ediPeriodo->setRange(1, DMValores->Periodos());
  // A file without kinds (and every file made elsewhere) shows the form as
  // it always was.
  FHayTipos = DMTipo->HayTipos();
  FCampos->setRowVisible(cmbTipo, FHayTipos);
  FCampos->setRowVisible(ediPeso, FHayTipos);
}

void TfrmTarea::FormShow() {
  IniciaControles();
  // A stored task determines its own course, which is looked up before the subjects are listed; a
  // new task uses the CodCurso already set.
  if (Opcion == TModo::Edicion)
    CodCurso = DMTarea->GetCursoCorrespondiente(CodTarea);
  LlenaCombo(cmbAsignatura, DMAsignatura->ListaCombo(CodCurso));
  if (Opcion == TModo::Nuevo) {
    setWindowTitle(QStringLiteral("Registro de nueva tarea"));
    btnEliminar->setText(QStringLiteral("&Limpiar"));
    LimpiarControles();
  } else {
    setWindowTitle(QStringLiteral("Consulta/modificación de tarea"));
    btnEliminar->setText(QStringLiteral("&Borrar"));
    BDaControles();
    cmbAsignatura->setFocus();
  }
}

// Used when a new task is shown, by the "&Limpiar" button and after each new task is saved. The
// state options are not touched, so the next task starts with the state last chosen.
void TfrmTarea::LimpiarControles() {
  {
    // Blocked only inside these braces. Otherwise the change would run cmbAsignaturaChange, which
    // rebuilds both lists trying to keep the old choices, just before they are rebuilt empty
    // below.
    const QSignalBlocker bloqueo(cmbAsignatura);
    cmbAsignatura->setCurrentIndex(-1);
  }
  // With no subject chosen the list holds only stSinTipo, so this call also clears the weight and
  // disables both fields, through cmbTipoChange.
  LlenaTipos(0);
  LlenaRecuperaciones(std::nullopt);
  memDescripcion->clear();
  ediFechaAsignacion->FijaFecha(QDate());
  ediFechaEntrega->FijaFecha(QDate());
  ediNota->FijaNota(Escala.Maxima);
  ediPeriodo->setValue(Periodo);
  cmbAsignatura->setFocus();
}

void TfrmTarea::BDaControles() {
  const TTarea t = DMTarea->GetDatos(CodTarea);
  {
    // The stored kind and recovery are passed to the lists below, so the signal must not rebuild
    // them from what the form showed before. A subject missing from the combo gives index -1,
    // which DatosValidos reports as no subject.
    const QSignalBlocker bloqueo(cmbAsignatura);
    cmbAsignatura->setCurrentIndex(cmbAsignatura->findData(t.CodAsignatura));
  }
  const TTipoTarea tipo = FHayTipos ? DMTipo->GetTipoTarea(CodTarea) : TTipoTarea{};
  // LlenaTipos falls back to the first kind when the code is not in the list, and also for code 0,
  // so the choice is compared with the stored code next. If the subject has kinds 3 and 5 and the
  // task has 9, it picks 3, and the test then moves to the last item, stSinTipo. A task stored
  // without a kind ends there too.
  LlenaTipos(tipo.CodTipo);
  // A kind not among the subject's (one of another list) does not count in
  // its figure: the form says so by showing none.
  if (cmbTipo->currentData().toInt() != tipo.CodTipo)
    cmbTipo->setCurrentIndex(cmbTipo->count() - 1);
  // Set after the kind, because choosing stSinTipo clears this field. The Spanish locale writes
  // 2.5 as "2,5", a form that both the validator and LeePeso take.
  ediPeso->setText(tipo.Peso && cmbTipo->currentData().toInt() != 0
                       ? QLocale(QLocale::Spanish, QLocale::Spain).toString(*tipo.Peso)
                       : QString());
  LlenaRecuperaciones(DMRecuperacion->GetRecuperacion(CodTarea));
  memDescripcion->setPlainText(t.Descripcion);
  ediFechaAsignacion->FijaFecha(t.FechaAsignacion);
  ediFechaEntrega->FijaFecha(t.FechaEntrega);
  ediNota->FijaNota(t.Nota);
  // A period outside the year's (a file made elsewhere) shows at the
  // nearest bound: the teacher sees where the task will be filed.
  ediPeriodo->setValue(t.Periodo);
  // A state the form does not know leaves every option unchecked.
  QRadioButton *marcada = t.Estado == QLatin1String("P")   ? radPendiente
                          : t.Estado == QLatin1String("A") ? radAsignada
                          : t.Estado == QLatin1String("E") ? radEvaluada
                                                           : nullptr;
  if (marcada) {
    marcada->setChecked(true);
  } else {
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted for all three, they are cleared, and it is put back. Clearing them without this would
    // leave the previous task's state checked.
    for (QRadioButton *r : {radPendiente, radAsignada, radEvaluada})
      r->setAutoExclusive(false);
    for (QRadioButton *r : {radPendiente, radAsignada, radEvaluada})
      r->setChecked(false);
    for (QRadioButton *r : {radPendiente, radAsignada, radEvaluada})
      r->setAutoExclusive(true);
  }
  // Tab stops at the checked option (the first when none is), as in any
  // group of options; the arrows move within the group.
  for (QRadioButton *r : {radPendiente, radAsignada, radEvaluada})
    r->setFocusPolicy(r == (marcada ? marcada : radPendiente) ? Qt::StrongFocus : Qt::ClickFocus);
  // EstadoElegido gives this back while no option is checked, so saving a task with an unknown
  // state does not change it.
  FEstadoGuardado = t.Estado;
}

// Lists the kinds of the current subject and chooses `CodTipo`, or the first item when that code
// is 0 or not listed.
void TfrmTarea::LlenaTipos(qint32 CodTipo) {
  // The blocker lasts until the method returns, so clearing and filling do not run cmbTipoChange
  // with half a list. For the same reason the method calls it directly at the end.
  const QSignalBlocker bloqueo(cmbTipo);
  cmbTipo->clear();
  const qint32 asignatura = cmbAsignatura->currentData().toInt();
  if (FHayTipos && asignatura != 0)
    for (const TTipoActividad &t : DMTipo->TiposAsignatura(asignatura))
      cmbTipo->addItem(t.Nombre, t.CodTipo);
  // Must stay last: the fallback to index 0 then lands on a real kind whenever the subject has
  // one, and BDaControles finds this item at count() - 1.
  cmbTipo->addItem(stSinTipo, 0);
  // Code 0 is not searched for, since it would find stSinTipo. Moving from a subject without kinds
  // to one that has them therefore proposes the first kind.
  const int elegido = CodTipo != 0 ? cmbTipo->findData(CodTipo) : -1;
  cmbTipo->setCurrentIndex(elegido >= 0 ? elegido : 0);
  cmbTipo->setEnabled(cmbTipo->count() > 1);
  cmbTipoChange();
}

void TfrmTarea::cmbAsignaturaChange() {
  // A kind both subjects use stays; otherwise the new subject's first.
  LlenaTipos(cmbTipo->currentData().toInt());
  // The argument is a value read before the call, so it outlives the clearing of the combo it came
  // from. If period 2 with kind 5 was chosen and the new subject lacks kind 5, the choice becomes
  // the whole of period 2.
  LlenaRecuperaciones(RecuperacionElegida());
}

// Rebuilds the choices in a fixed order: nothing, each period followed by its kinds, then the
// year. Two periods and one kind make six items. It then selects `elegida`, or the first item when
// there is none.
void TfrmTarea::LlenaRecuperaciones(const std::optional<TRecuperacion> &elegida) {
  const QSignalBlocker bloqueo(cmbRecuperacion);
  cmbRecuperacion->clear();
  const auto agrega = [this](const QString &texto, int periodo, qint32 tipo) {
    cmbRecuperacion->addItem(texto);
    cmbRecuperacion->setItemData(cmbRecuperacion->count() - 1, periodo, ROL_PERIODO);
    cmbRecuperacion->setItemData(cmbRecuperacion->count() - 1, tipo, ROL_TIPO);
  };
  // Compares both values, since several items share a period and several share a kind; -1 means
  // there is no such item.
  const auto busca = [this](int periodo, qint32 tipo) {
    for (int i = 0; i < cmbRecuperacion->count(); ++i)
      if (cmbRecuperacion->itemData(i, ROL_PERIODO).toInt() == periodo &&
          cmbRecuperacion->itemData(i, ROL_TIPO).toInt() == tipo)
        return i;
    return -1;
  };
  agrega(stNoEsRecuperacion, -1, 0);
  const qint32 asignatura = cmbAsignatura->currentData().toInt();
  const std::vector<TTipoActividad> tipos = FHayTipos && asignatura != 0
                                                ? DMTipo->TiposAsignatura(asignatura)
                                                : std::vector<TTipoActividad>{};
  for (int p = 1; p <= DMValores->Periodos(); ++p) {
    agrega(stOpcionRecuperacionPeriodo.arg(p), p, 0);
    for (const TTipoActividad &t : tipos)
      agrega(stOpcionRecuperacionTipo.arg(p).arg(t.Nombre), p, t.CodTipo);
  }
  agrega(stOpcionRecuperacionAnio, 0, 0);
  int indice = 0;
  if (elegida) {
    // Tries the exact period and kind, then the whole period. If the year has 4 periods and the
    // stored one is 5, both searches fail and an item for period 5 is added after the year's,
    // where count() - 1 finds it.
    indice = busca(elegida->Periodo, elegida->CodTipo);
    if (indice < 0)
      indice = busca(elegida->Periodo, 0);
    // A period the year no longer has (a file made elsewhere): kept as it is.
    if (indice < 0) {
      agrega(stOpcionRecuperacionPeriodo.arg(elegida->Periodo), elegida->Periodo, 0);
      indice = cmbRecuperacion->count() - 1;
    }
  }
  cmbRecuperacion->setCurrentIndex(indice);
}

std::optional<TRecuperacion> TfrmTarea::RecuperacionElegida() const {
  const int periodo = cmbRecuperacion->currentData(ROL_PERIODO).toInt();
  // The index is tested because a combo without a selection gives 0 as its data, which here means
  // the year. A period of 0 from a selected item is a real choice; only -1 stands for no recovery.
  if (cmbRecuperacion->currentIndex() < 0 || periodo < 0)
    return std::nullopt;
  return TRecuperacion{periodo, cmbRecuperacion->currentData(ROL_TIPO).toInt()};
}

// A weight counts only inside a kind, so without one the text is erased as well as disabled; a
// weight left there would still be read by DatosValidos.
void TfrmTarea::cmbTipoChange() {
  const bool conTipo = cmbTipo->currentData().toInt() != 0;
  if (!conTipo)
    ediPeso->clear();
  ediPeso->setEnabled(conTipo);
}

TTipoTarea TfrmTarea::TipoElegido() const {
  TTipoTarea tipo;
  tipo.CodTipo = cmbTipo->currentData().toInt();
  // The result of LeePeso is ignored here: btnAceptarClick calls this only after DatosValidos has
  // accepted the same text.
  if (tipo.CodTipo != 0)
    LeePeso(ediPeso->text(), tipo.Peso);
  return tipo;
}

// The letters must match the ones BDaControles compares when it checks an option.
QString TfrmTarea::EstadoElegido() const {
  if (radPendiente->isChecked())
    return QStringLiteral("P");
  if (radAsignada->isChecked())
    return QStringLiteral("A");
  // None checked: the state stored, which the form does not know, stays.
  return radEvaluada->isChecked() ? QStringLiteral("E") : FEstadoGuardado;
}

bool TfrmTarea::DatosValidos() {
  const std::optional<double> nota = ediNota->Nota();
  // A grade loaded from the file and left untouched that a later change of
  // scale left out: say what it is and how to mend it.
  const bool guardadaFuera = !ediNota->Modificada() && nota && !Escala.Admitida(*nota);
  // Needed only to call LeePeso; the weight that is saved is read again by TipoElegido.
  std::optional<double> peso;
  const QString fuera = stNotaGuardadaFueraEscala.arg(
      Escala.Muestra(nota), Escala.Muestra(Escala.Minima), Escala.Muestra(Escala.Maxima));
  // Unlike a student's grade, the task's own grade is required, so an empty one fails together
  // with one below the minimum. The weight is checked only when there are kinds, because otherwise
  // its row is hidden and the teacher could not correct it.
  return Comprueba({
      {cmbAsignatura->currentIndex() < 0, stSinAsignatura, cmbAsignatura},
      {memDescripcion->toPlainText().isEmpty(), stSinDescripcion, memDescripcion},
      {ediFechaAsignacion->Invalida(), stFechaInvalida, ediFechaAsignacion},
      {ediFechaEntrega->Invalida(), stFechaInvalida, ediFechaEntrega},
      {ediFechaAsignacion->Vacia(), stSinFecha, ediFechaAsignacion},
      {ediFechaEntrega->Vacia(), stSinFecha, ediFechaEntrega},
      {!ediNota->Legible(), stNotaIlegible, ediNota},
      {guardadaFuera, fuera, ediNota},
      {!nota || *nota < Escala.Minima, stSinNota, ediNota},
      {nota && *nota > Escala.Maxima, stNotaFueraRango, ediNota},
      {FHayTipos && !LeePeso(ediPeso->text(), peso), stPesoTareaInvalido, ediPeso},
  });
}

void TfrmTarea::btnAceptarClick() {
  if (!DatosValidos())
    return;
  TTarea t;
  t.CodAsignatura = cmbAsignatura->currentData().toInt();
  t.Descripcion = memDescripcion->toPlainText();
  t.FechaAsignacion = ediFechaAsignacion->Fecha();
  t.FechaEntrega = ediFechaEntrega->Fecha();
  t.Nota = ediNota->Nota();
  t.Estado = EstadoElegido();
  t.Periodo = ediPeriodo->value();
  // What it recovers marks a file made elsewhere only when it is a
  // recuperación: the program's tables are made then, before the task's
  // transaction, so that a failure undoes the task only.
  const std::optional<TRecuperacion> recuperacion = RecuperacionElegida();
  if (recuperacion)
    DM->CreaTablasPropias();
  // The task, its kind and what it recovers together, or none of them.
  TTransaccion transaccion(*DM);
  // A new task has no code until it is inserted, and its kind and recovery are stored under that
  // code, so the task has to be written first.
  const qint32 codigo = Opcion == TModo::Nuevo ? DMTarea->Insert(t) : CodTarea;
  if (Opcion != TModo::Nuevo)
    DMTarea->Update(CodTarea, t);
  if (FHayTipos)
    DMTipo->SetTipoTarea(codigo, TipoElegido());
  // Called also when nothing is recovered, so that going back to "nothing" in an edit is passed on
  // too.
  DMRecuperacion->SetRecuperacion(codigo, recuperacion);
  transaccion.Confirma();
  // After a new task the dialog stays open with a cleared form, ready for another; after an edit
  // it closes.
  if (Opcion == TModo::Nuevo)
    LimpiarControles();
  else
    accept();
}

// One button with two uses, set by the mode: for a new task it only clears the form, without
// asking; for a stored one it deletes after a confirmation.
void TfrmTarea::btnEliminarClick() {
  if (Opcion != TModo::Edicion) {
    LimpiarControles();
    return;
  }
  // The question differs when the task already has grades, so the teacher knows it before
  // answering.
  const QString pregunta = DMTarea->TieneNotas(CodTarea) ? stBorrarConNotas : stBorrarP;
  if (CuadroDlg(pregunta, mtConfirmation, mbYes | mbNo, 0) != mrYes)
    return;
  DMTarea->Delete(CodTarea);
  // Deleting ends the dialog with the same result as saving an edit, so that result alone does not
  // tell the caller which of the two happened.
  accept();
}
