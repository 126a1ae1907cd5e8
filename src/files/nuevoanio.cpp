/*
 * Gathers a file path, a tick and a map from old to new courses, has CreaNuevoAnio make the file
 * from them and opens it through DM. FormShow sets FGestion and refills the grid that
 * btnAceptarClick reads, so it has to run before OK. In each row, column 0 holds the present
 * course's code under Qt::UserRole and the combo in column 1 holds the code it goes on to, or 0
 * for not passing. On OK the path is checked and inactive courses are asked about before any file
 * is made.
 */
#include "files/nuevoanio.h"

#include "base/recursos.h"
#include "data/anioescolar.h"
#include "data/datamodule.h"
#include "data/oocurso.h"
#include "data/oovalores.h"
#include "files/filaruta.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The row of the grid a course's combo sits in.
const char *const FILA = "fila";
} // namespace

TfrmNuevoAnio::TfrmNuevoAnio(QWidget *padre) : TDialogo(padre) {
  setObjectName(QStringLiteral("frmNuevoAnio"));
  setWindowTitle(QStringLiteral("Nuevo año escolar"));
  auto *lleva = new QLabel(stNuevoAnioLleva, this);
  lleva->setWordWrap(true);
  auto *campos = new QGridLayout;
  const TFilaRuta fila =
      CreaFilaRuta(this, campos, 0, "ediArchivo",
                   QStringLiteral("Nombre y ubicación de la base de datos del nuevo año"));
  ediArchivo = fila.Edicion;
  btnExaminar = fila.Examinar;

  chkEstudiantes = new QCheckBox(QStringLiteral("&Pasar a los estudiantes"), this);
  chkEstudiantes->setObjectName(QStringLiteral("chkEstudiantes"));
  auto *nota = new QLabel(stNuevoAnioEstudiantes, this);
  nota->setWordWrap(true);

  grdCursos = new QTableWidget(0, 2, this);
  grdCursos->setObjectName(QStringLiteral("grdCursos"));
  grdCursos->setHorizontalHeaderLabels(
      {QStringLiteral("Curso de este año"), QStringLiteral("Curso del nuevo año")});
  grdCursos->verticalHeader()->hide();
  grdCursos->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grdCursos->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdCursos->setSelectionMode(QAbstractItemView::NoSelection);
  // The keyboard works the combos, one per row, in the order of the rows.
  grdCursos->setFocusPolicy(Qt::NoFocus);
  grdCursos->setTabKeyNavigation(false);
  grdCursos->setMinimumHeight(180);

  const TPanelBotones panel = CreaPanelBotones();
  btnAceptar = panel.btnAceptar;
  auto *capa = new QVBoxLayout(this);
  capa->addWidget(lleva);
  capa->addLayout(campos);
  capa->addWidget(chkEstudiantes);
  capa->addWidget(nota);
  capa->addWidget(grdCursos);
  capa->addLayout(panel.capa);
  TamanoFijo();

  Conecta(fila.Examinar, &QPushButton::clicked, this, &TfrmNuevoAnio::btnExaminarClick);
  Conecta(chkEstudiantes, &QCheckBox::toggled, this, &TfrmNuevoAnio::chkEstudiantesClick);
  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmNuevoAnio::btnAceptarClick);
}

void TfrmNuevoAnio::FormShow() {
  // One past the year stored in the open database: 2024 there gives 2025 here, while
  // NombreNuevoAnio receives the open year, 2024.
  FGestion = DMValores->GetNumero(TClave::Gestion) + 1;
  ediArchivo->setText(NombreNuevoAnio(DM->RutaBD(), FGestion - 1));
  chkEstudiantes->setChecked(false);

  // The new file holds the same courses: each goes on to itself unless the
  // teacher picks another.
  const TLista cursos = DMCurso->ListaCombo();
  grdCursos->setRowCount(0); // the last showing's rows and combos go
  grdCursos->setRowCount(int(cursos.size()));
  // Tab goes from the check box down the combos to OK; anterior is the last link made. With no
  // courses the check box leads straight to OK.
  QWidget *anterior = chkEstudiantes;
  for (int r = 0; r < cursos.size(); ++r) {
    auto *item = new QTableWidgetItem(cursos.at(r).Nombre);
    item->setData(Qt::UserRole, cursos.at(r).Codigo);
    grdCursos->setItem(r, 0, item);
    auto *combo = new QComboBox;
    combo->setObjectName(QStringLiteral("cboCursoNuevo"));
    combo->addItem(stNoPasar, 0);
    for (const TItemLista &curso : cursos)
      combo->addItem(curso.Nombre, curso.Codigo);
    // Item 0 is stNoPasar, so the course at r is item r + 1: row 2 starts on item 3, its own
    // course.
    combo->setCurrentIndex(r + 1);
    combo->setProperty(FILA, r);
    combo->installEventFilter(this);
    // The combo has no parent until this call, which also makes the grid its owner; setTabOrder
    // needs both widgets in one window, so it comes after.
    grdCursos->setCellWidget(r, 1, combo);
    setTabOrder(anterior, combo);
    anterior = combo;
  }
  setTabOrder(anterior, btnAceptar);
  // Called by hand because toggled is emitted only on a change: with the box already clear,
  // setChecked(false) emits nothing and the grid would stay enabled.
  chkEstudiantesClick();
  ediArchivo->setFocus();
}

void TfrmNuevoAnio::chkEstudiantesClick() {
  // Without students the courses have nothing to map: Tab skips them.
  grdCursos->setEnabled(chkEstudiantes->isChecked());
}

bool TfrmNuevoAnio::eventFilter(QObject *objeto, QEvent *evento) {
  // A combo reached with Tab is brought into view.
  if (evento->type() == QEvent::FocusIn) {
    const QVariant fila = objeto->property(FILA);
    if (fila.isValid())
      grdCursos->scrollTo(grdCursos->model()->index(fila.toInt(), 1));
  }
  return TDialogo::eventFilter(objeto, evento);
}

bool TfrmNuevoAnio::DatosValidos() {
  const QString fallo = FalloBDNueva(ediArchivo->text());
  return Comprueba({{!fallo.isEmpty(), fallo, ediArchivo}});
}

void TfrmNuevoAnio::btnExaminarClick() { EligeBDNueva(this, ediArchivo, windowTitle()); }

bool TfrmNuevoAnio::ConfirmaCursosInactivos(const TNuevoAnio &datos) {
  const QVector<TCursoInactivo> inactivos = CursosInactivosConEstudiantes(datos);
  if (inactivos.isEmpty())
    return true;
  int estudiantes = 0;
  QStringList nombres;
  for (const TCursoInactivo &curso : inactivos) {
    estudiantes += curso.Estudiantes;
    nombres << curso.Nombre;
  }
  const QString cursos = nombres.join(QStringLiteral(", "));
  // One student in all has its own wording, with the names alone. Otherwise 2 and 3 students in
  // two courses give 5 and both names; the names go in last, so a % in one is not taken for a
  // place marker.
  const QString pregunta = estudiantes == 1 ? stNuevoAnioUnoEnInactivo.arg(cursos)
                                            : stNuevoAnioEnInactivos.arg(estudiantes).arg(cursos);
  if (CuadroDlg(pregunta, mtConfirmation, mbYes | mbNo, 0) == mrYes)
    return true;
  // To the first course whose students would go out of sight.
  for (int r = 0; r < grdCursos->rowCount(); ++r) {
    auto *combo = qobject_cast<QComboBox *>(grdCursos->cellWidget(r, 1));
    // Compares the course picked for the new year, not the row's own; several rows may share it,
    // and the topmost gets the focus.
    if (combo && combo->currentData().toInt() == inactivos.first().CodCurso) {
      combo->setFocus();
      break;
    }
  }
  return false;
}

void TfrmNuevoAnio::btnAceptarClick() {
  if (!DatosValidos())
    return;
  TNuevoAnio datos;
  // Made absolute once, so that creating, opening and removing all name the same file.
  datos.Ruta = QFileInfo(ediArchivo->text()).absoluteFilePath();
  datos.Gestion = FGestion;
  datos.PasarEstudiantes = chkEstudiantes->isChecked();
  // Filled whether or not the box is ticked; PasarEstudiantes carries that choice apart. Course 3
  // left as it was and course 5 set to stNoPasar give 3 to 3 and 5 to 0.
  for (int r = 0; r < grdCursos->rowCount(); ++r) {
    const auto *combo = qobject_cast<QComboBox *>(grdCursos->cellWidget(r, 1));
    datos.Cursos.insert(grdCursos->item(r, 0)->data(Qt::UserRole).toInt(),
                        combo->currentData().toInt());
  }
  if (!ConfirmaCursosInactivos(datos))
    return;
  // What cannot be made (a folder that cannot be written, a disk full)
  // reaches the error report, with nothing left behind; the dialog stays
  // open.
  CreaNuevoAnio(datos);
  try {
    DM->AbreBD(datos.Ruta);
  } catch (const ErrorBD &e) {
    // The file just made is the program's, not the teacher's: it goes.
    QFile::remove(datos.Ruta);
    CuadroDlg(stErrorAlAbrir + QStringLiteral("\n\n") + QString::fromUtf8(e.what()), mtError, mbOK,
              0);
    ediArchivo->setFocus();
    return;
  }
  // Warnings do not undo the switch: they are shown and the dialog closes as accepted.
  if (!DM->Avisos().isEmpty())
    CuadroDlg(DM->Avisos(), mtWarning, mbOK, 0);
  accept();
}
