/*
 * Lets the teacher choose a course, a period and a format, proposes a file name from them, and
 * writes the grades there. Each change of a choice passes through ActualizaArchivo or
 * CambiaFormato, which compare the file box with FPropuesta to tell a proposed name from a typed
 * one. Accepting validates the path, reads the data, stops if there is nothing to export, and only
 * then writes. FElegida carries the save chooser's answer to DatosValidos, so the same file is not
 * asked about twice. FormShow resets all this state and has to run before the dialog is used.
 */
#include "files/exportar.h"

#include "base/recursos.h"
#include "base/utiles.h"
#include "data/destino.h"
#include "data/exportacion.h"
#include "data/oocurso.h"
#include "data/oovalores.h"
#include "files/filaruta.h"
#include "widgets/combos.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmExportar::TfrmExportar(QWidget *padre) : TDialogo(padre) {
  setObjectName(QStringLiteral("frmExportar"));
  setWindowTitle(QStringLiteral("Exportar calificaciones"));

  auto *datos = new QFormLayout;
  cboCurso = new QComboBox(this);
  cboCurso->setObjectName(QStringLiteral("cboCurso"));
  cboCurso->setMinimumWidth(260);
  auto *rotuloCurso = new QLabel(QStringLiteral("&Curso"), this);
  rotuloCurso->setBuddy(cboCurso);
  datos->addRow(rotuloCurso, cboCurso);
  ediPeriodo = new QSpinBox(this);
  ediPeriodo->setObjectName(QStringLiteral("ediPeriodo"));
  ediPeriodo->setAlignment(Qt::AlignRight);
  ediPeriodo->setMinimum(1);
  auto *rotuloPeriodo = new QLabel(QStringLiteral("&Periodo"), this);
  rotuloPeriodo->setBuddy(ediPeriodo);
  datos->addRow(rotuloPeriodo, ediPeriodo);

  // Both radio buttons have this box as parent, which makes them exclusive: checking one unchecks
  // the other.
  auto *formato = new QGroupBox(QStringLiteral("Formato"), this);
  rbtXlsx = new QRadioButton(QStringLiteral("Libro de &Excel (.xlsx): cada asignatura"), formato);
  rbtXlsx->setObjectName(QStringLiteral("rbtXlsx"));
  rbtCsv = new QRadioButton(QStringLiteral("&Texto .csv: el resumen del curso"), formato);
  rbtCsv->setObjectName(QStringLiteral("rbtCsv"));
  rbtXlsx->setChecked(true);
  auto *capaFormato = new QVBoxLayout(formato);
  capaFormato->addWidget(rbtXlsx);
  capaFormato->addWidget(rbtCsv);

  auto *campos = new QGridLayout;
  const TFilaRuta fila =
      CreaFilaRuta(this, campos, 0, "ediArchivo", QStringLiteral("&Guardar en el archivo"));
  ediArchivo = fila.Edicion;

  const TPanelBotones panel = CreaPanelBotones(QStringLiteral("E&xportar"));
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(datos);
  capa->addWidget(formato);
  capa->addLayout(campos);
  capa->addLayout(panel.capa);
  TamanoFijo();

  // The signals are connected once every widget exists, because the slots read the course, period,
  // format and file boxes together. Connected earlier, setting the initial format would already
  // run them.
  Conecta(cboCurso, &QComboBox::currentIndexChanged, this, &TfrmExportar::ActualizaArchivo);
  Conecta(ediPeriodo, &QSpinBox::valueChanged, this, &TfrmExportar::ActualizaArchivo);
  // One connection covers both formats, since checking the .csv button unchecks this one and that
  // also emits toggled.
  Conecta(rbtXlsx, &QRadioButton::toggled, this, &TfrmExportar::CambiaFormato);
  Conecta(fila.Examinar, &QPushButton::clicked, this, &TfrmExportar::btnExaminarClick);
  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmExportar::btnAceptarClick);
}

void TfrmExportar::FormShow() {
  Archivo.clear();
  FElegida.clear();
  FPropuesta.clear();
  // The box must be empty before the lists are filled; a path left from an earlier showing would
  // no longer match the cleared FPropuesta and would be kept as the teacher's own.
  ediArchivo->clear();
  LlenaCombo(cboCurso, DMCurso->ListaCombo());
  if (cboCurso->count() > 0)
    cboCurso->setCurrentIndex(0);
  // The maximum goes before the value because a spin box clamps: with an old maximum of 2, setting
  // period 3 first would leave 2.
  ediPeriodo->setMaximum(DMValores->Periodos());
  ediPeriodo->setValue(DMValores->PeriodoActual());
  rbtXlsx->setChecked(true);
  // The setters above emit only when something changes, so this call makes sure a name is proposed
  // even when none of them did.
  ActualizaArchivo();
  cboCurso->setFocus();
}

QString TfrmExportar::Extension() const {
  return rbtCsv->isChecked() ? QStringLiteral("csv") : QStringLiteral("xlsx");
}

QString TfrmExportar::Propuesta() const {
  const QString nombre =
      NombreArchivoSeguro(stExportarNombre.arg(cboCurso->currentText()).arg(ediPeriodo->value()));
  return QDir(UltimaCarpeta(TRolCarpeta::Exportacion)).filePath(nombre + u'.' + Extension());
}

void TfrmExportar::ActualizaArchivo() {
  // An empty box or one still holding the last proposal may be overwritten. Once the teacher edits
  // the proposal into a name such as "mis notas.xlsx", changing the course or period leaves it
  // alone. Clearing the box lets proposals resume.
  if (!ediArchivo->text().isEmpty() && ediArchivo->text() != FPropuesta)
    return;
  // Without a course there is nothing to name the file after, so the proposal is empty.
  FPropuesta = cboCurso->currentIndex() < 0 ? QString() : QDir::toNativeSeparators(Propuesta());
  ediArchivo->setText(FPropuesta);
}

void TfrmExportar::CambiaFormato() {
  // A name of the teacher's own keeps its name and takes the format's
  // extension.
  const QString ruta = ediArchivo->text();
  const QString sufijo = QFileInfo(ruta).suffix().toLower();
  // For example, "notas.XLSX" switched to .csv loses its last four characters and becomes
  // "notas.csv". A typed name with another extension, such as "notas.txt", goes to
  // ActualizaArchivo, which keeps it untouched.
  if (ruta != FPropuesta && (sufijo == QStringLiteral("xlsx") || sufijo == QStringLiteral("csv")))
    ediArchivo->setText(ruta.chopped(sufijo.size()) + Extension());
  else
    ActualizaArchivo();
}

bool TfrmExportar::DatosValidos() {
  // The trimmed text is put back in the box because btnAceptarClick reads the path from there
  // again.
  ediArchivo->setText(ediArchivo->text().trimmed());
  const QString ruta = ediArchivo->text();
  const QFileInfo info(ruta);
  const QString carpeta = info.absolutePath();
  if (!Comprueba({{cboCurso->currentIndex() < 0, stExportarSinCurso, cboCurso},
                  {ruta.isEmpty(), stExportarSinArchivo, ediArchivo},
                  {info.isDir(), stRutaEsCarpeta, ediArchivo},
                  {!QFileInfo(carpeta).isDir(), stCarpetaNoExiste.arg(carpeta), ediArchivo}}))
    return false;
  // Never the open database or a file the program needs, whatever is
  // answered below.
  const QString vedado = DestinoVedado(ruta);
  if (!Comprueba({{!vedado.isEmpty(), vedado, ediArchivo}}))
    return false;
  // A file picked in the save chooser was asked about there.
  if (!info.exists() || ruta == FElegida)
    return true;
  if (CuadroDlg(stExportarReemplazar.arg(QDir::toNativeSeparators(info.absoluteFilePath())),
                mtConfirmation, mbYes | mbNo, 0) == mrYes)
    return true;
  ediArchivo->setFocus();
  return false;
}

void TfrmExportar::btnExaminarClick() {
  TPideArchivo pedido;
  pedido.Tipo = TTipoArchivo::Guardar;
  pedido.Titulo = windowTitle();
  pedido.Ruta = ediArchivo->text().isEmpty() ? Propuesta() : ediArchivo->text();
  pedido.Filtro = rbtCsv->isChecked() ? stFiltroCsv : stFiltroXlsx;
  QString ruta = PideDestino(this, pedido, Extension());
  if (ruta.isEmpty())
    return;
  ruta = QDir::toNativeSeparators(ruta);
  ediArchivo->setText(ruta);
  // Stored in the same native form as the box, so the comparison in DatosValidos matches. Editing
  // the path afterwards breaks the match, and the question about replacing an existing file comes
  // back.
  FElegida = ruta;
}

void TfrmExportar::btnAceptarClick() {
  if (!DatosValidos())
    return;
  const qint32 CodCurso = cboCurso->currentData().toInt();
  const QString destino = QFileInfo(ediArchivo->text()).absoluteFilePath();
  // Shows the wait cursor and returns a guard that restores it at the end of the caller's scope,
  // also when an exception passes through. The result must be kept in a named variable, or the
  // cursor would be restored at once. Each use sits in its own block so that no message box opens
  // under the wait cursor.
  const auto espera = [] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  };
  TExportacion datos;
  {
    const auto cursor = espera();
    datos = TExportacion::Lee(CodCurso, ediPeriodo->value());
  }
  // Missing subjects take precedence over missing students: Estudiantes is asked only when there
  // is at least one entry in Cuadernos.
  const QString sinDatos = datos.Cuadernos.empty()       ? stExportarSinAsignaturas
                           : datos.Estudiantes().empty() ? stExportarSinEstudiantes
                                                         : QString();
  if (!sinDatos.isEmpty()) {
    CuadroDlg(sinDatos.arg(datos.Curso), mtWarning, mbOK, 0);
    cboCurso->setFocus();
    return;
  }
  {
    // A failure reaches the error report and the dialog stays open, so the
    // teacher can pick another file or format.
    const auto cursor = espera();
    Exporta(datos, rbtCsv->isChecked() ? TFormatoExportacion::Csv : TFormatoExportacion::Xlsx,
            destino);
  }
  // Reached only when Exporta did not throw, so Archivo keeps the empty value from FormShow after
  // a failure.
  Archivo = destino;
  RecuerdaCarpeta(TRolCarpeta::Exportacion, QFileInfo(destino).absolutePath());
  CuadroDlg(stExportarHecho.arg(QDir::toNativeSeparators(destino)), mtInformation, mbOK, 0);
  accept();
}
