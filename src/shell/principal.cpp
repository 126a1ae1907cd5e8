/*
 * Builds the main window from two tables, one of menu entries and one of tool bar buttons, whose
 * clicks reach short handlers that pass the work to the commands of the other folders. The
 * constructor makes only the widgets; the first showEvent runs Inicia, which sets the global
 * paths, creates the configuration, opens the database and fills the lines on screen. That order
 * matters: the configuration needs the paths, and the opening needs the configuration. Afterwards
 * the window reads its texts and its read-only state from the shared modules DM and DMValores. A
 * start-up that fails ends the program with exit code 1.
 */
#include "shell/principal.h"

#include "base/appsettings.h"
#include "base/provisional.h"
#include "base/recursos.h"
#include "base/utilesex.h"
#include "catalogs/comandos.h"
#include "config/comandos.h"
#include "cuaderno/comandos.h"
#include "data/datamodule.h"
#include "data/modulos.h"
#include "data/oovalores.h"
#include "files/comandos.h"
#include "files/importarexcel.h"
#include "grading/comandos.h"
#include "history/comandos.h"
#include "reports/comandos.h"
#include "shell/acercade.h"
#include "students/comandos.h"
#include "widgets/ayuda.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Starts null, and the callback that EnsamblaPrograma installs tests it, since a database can
// change where no main window exists.
TfrmPrincipal *frmPrincipal = nullptr;

namespace {

// Rows are filled by position, so the order of the fields must match the rows in Menus(). The
// shortcut flag comes last so that a row can leave it out.
struct ItemMenu {
  const char *nombre; // objectName; a caption "-" makes a separator
  const char *caption;
  void (TfrmPrincipal::*manejador)(); // nullptr: command not available yet
  QStyle::StandardPixmap imagen;      // SP_CustomBase: no picture
  bool atajo = false;                 // Ctrl+S
};

struct Menu {
  const char *nombre;
  const char *caption;
  std::vector<ItemMenu> items;
};

constexpr QStyle::StandardPixmap SIN_IMAGEN = QStyle::SP_CustomBase;

// A new command needs a row here and a handler in the window; CreaMenu does the rest. Rows appear
// in this order, and the "&" in a caption marks its keyboard letter. Handlers are member pointers,
// bound to the window only when CreaMenu connects them.
std::vector<Menu> Menus() {
  using P = TfrmPrincipal;
  return {
      {"MenuItem1",
       "&Archivo",
       {{"Abrir", "&Abrir", &P::AbrirClick, QStyle::SP_DialogOpenButton},
        {"Nuevo", "&Nuevo", &P::NuevoClick, SIN_IMAGEN},
        {"NuevoAnioEscolar1", "Nuevo año escolar", &P::NuevoAnioEscolar1Click, SIN_IMAGEN},
        {"MenuItem7", "-", nullptr, SIN_IMAGEN},
        {"Importacion1", "Importar de MS Excel", &P::Importacion1Click, SIN_IMAGEN},
        {"ExportarCalificaciones1", "Exportar calificaciones", &P::ExportarCalificaciones1Click,
         SIN_IMAGEN},
        {"MenuItem11", "-", nullptr, SIN_IMAGEN},
        {"Backup", "&Copia de seguridad", &P::BackupClick, QStyle::SP_DriveFDIcon},
        {"Restaura", "&Restaura de copia", &P::RestauraClick, SIN_IMAGEN},
        {"MenuItem10", "-", nullptr, SIN_IMAGEN},
        {"Configuracion", "C&onfiguracion", &P::ConfiguracionClick, QStyle::SP_ComputerIcon},
        {"ReglasAnio1", "Ca&lificación anual...", &P::ReglasAnio1Click, SIN_IMAGEN},
        {"NivelesCualitativos1", "&Escala cualitativa...", &P::NivelesCualitativos1Click,
         SIN_IMAGEN},
        {"MenuItem12", "-", nullptr, SIN_IMAGEN},
        {"Salir", "&Salir", &P::SalirClick, SIN_IMAGEN, true}}},
      {"MenuItem2",
       "&Registros",
       {{"ModificacionConsultaDatosAlumno", "Modificacion/consulta datos de alumno",
         &P::ModificacionConsultaDatosAlumnoClick, SIN_IMAGEN},
        {"NuevoAlumno", "Nuevo alumno", &P::NuevoAlumnoClick, SIN_IMAGEN},
        {"MenuItem8", "-", nullptr, SIN_IMAGEN},
        {"NuevaActividad", "Nueva actividad evaluativa", &P::NuevaActividadClick, SIN_IMAGEN},
        {"ModificacionConsultaActividad", "Modificacion/consulta actividad",
         &P::ModificacionConsultaActividadClick, SIN_IMAGEN},
        {"MenuItem13", "-", nullptr, SIN_IMAGEN},
        {"AnotacionEnHistorial1", "Anotación en historial", &P::AnotacionEnHistorial1Click,
         QStyle::SP_FileDialogInfoView},
        {"ModificacionAnotacion1", "Modificacion de anotacion", &P::ModificacionAnotacion1Click,
         SIN_IMAGEN},
        {"MenuItem6", "-", nullptr, SIN_IMAGEN},
        {"RevisionTareas1", "Evaluación de actividades", &P::RevisionTareas1Click,
         QStyle::SP_FileDialogDetailedView},
        {"CuadernoNotas1", "Cuaderno de notas", &P::CuadernoNotas1Click, QStyle::SP_DirIcon},
        {"CuadernoAnual1", "Año escolar de una asignatura", &P::CuadernoAnual1Click, SIN_IMAGEN}}},
      {"MenuItem3",
       "Reportes",
       {{"BoletinCalificaciones1", "Boletín de calificaciones", &P::BoletinCalificaciones1Click,
         SIN_IMAGEN},
        {"ReporteHistorial1", "&Historial de alumno", &P::ReporteHistorial1Click, SIN_IMAGEN},
        {"DetalleEvaluaciones1", "Detalle de evaluaciones", &P::DetalleEvaluaciones1Click,
         SIN_IMAGEN},
        {"BoletinAnual1", "Boletín anual", &P::BoletinAnual1Click, SIN_IMAGEN},
        {"ActaEvaluacion1", "Acta de evaluación", &P::ActaEvaluacion1Click, SIN_IMAGEN}}},
      {"Utilidades",
       "&Utilidades",
       {{"Cursos1", "&Cursos", &P::Cursos1Click, SIN_IMAGEN},
        {"Asignaturas1", "&Asignaturas", &P::Asignaturas1Click, SIN_IMAGEN},
        {"MenuItem5", "Categorías para historial", &P::MenuItem5Click, SIN_IMAGEN},
        {"TiposActividad1", "Tipos de actividad...", &P::TiposActividad1Click, SIN_IMAGEN}}},
      {"MenuItem4",
       "Ay&uda",
       {{"Contenido1", "&Contenido", &P::Contenido1Click, SIN_IMAGEN},
        {"MenuItem9", "-", nullptr, SIN_IMAGEN},
        {"AcercaDe", "Acerca de...", &P::AcercaDeClick, SIN_IMAGEN}}},
  };
}

// Unlike a menu entry, a button must have a real picture: CreaBarra calls Icono without testing
// for SIN_IMAGEN.
struct BotonBarra {
  const char *nombre;
  const char *caption;
  void (TfrmPrincipal::*manejador)();
  QStyle::StandardPixmap imagen;
};

// Each button shares its handler with a menu entry, so both ways run the same command. The two
// "Historial" captions differ in what they do: btnHistorial writes an annotation,
// btnImprimeHistorial prints the report.
std::vector<BotonBarra> Botones() {
  using P = TfrmPrincipal;
  return {
      {"btnAbrir", "Abrir", &P::AbrirClick, QStyle::SP_DialogOpenButton},
      {"btnBackup", "Backup", &P::BackupClick, QStyle::SP_DriveFDIcon},
      {"btnNotas", "Eval.", &P::RevisionTareas1Click, QStyle::SP_FileDialogDetailedView},
      {"btnCuaderno", "Cuaderno", &P::CuadernoNotas1Click, QStyle::SP_DirIcon},
      {"btnTarea", "Tarea", &P::NuevaActividadClick, QStyle::SP_FileIcon},
      {"btnHistorial", "Historial", &P::AnotacionEnHistorial1Click, QStyle::SP_FileDialogInfoView},
      {"btnBoletin", "Boletín", &P::BoletinCalificaciones1Click, QStyle::SP_FileDialogContentsView},
      {"btnImprimeHistorial", "Historial", &P::ReporteHistorial1Click,
       QStyle::SP_FileDialogListView},
      {"btnConfiguracion", "Config.", &P::ConfiguracionClick, QStyle::SP_ComputerIcon},
      {"btnSalir", "Salir", &P::SalirClick, QStyle::SP_DialogCloseButton},
  };
}

QLabel *LineaId(const char *nombre, QWidget *padre) {
  auto *etiqueta = new QLabel(padre);
  etiqueta->setObjectName(QString::fromLatin1(nombre));
  etiqueta->setTextFormat(Qt::PlainText); // the school's own words, never markup
  etiqueta->setAlignment(Qt::AlignCenter);
  // The width the text would like is ignored, so a long line cannot ask for more room than the
  // fixed window has.
  etiqueta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QFont fuente(QStringLiteral("Arial"));
  fuente.setPixelSize(19);
  etiqueta->setFont(fuente);
  return etiqueta;
}

} // namespace

TfrmPrincipal::TfrmPrincipal() {
  setObjectName(QStringLiteral("frmPrincipal"));
  setWindowIcon(QIcon(QStringLiteral(":/resources/tizaro.png")));
  CreaMenu();
  CreaBarra();
  CreaPanel();
  setFixedSize(780, 400);
  // The data modules are made after the window when the program starts.
  if (DM)
    EscuchaBD();
}

// Runs from the constructor when DM already exists, and again from Inicia. Dropping the former
// connection first keeps one notice from being shown twice; on the first call there is none, and
// the disconnect does nothing.
void TfrmPrincipal::EscuchaBD() {
  QObject::disconnect(FEscuchaBD);
  FEscuchaBD = Conecta(DM->AvisosRevision(), &TAvisosBD::Danada, this, &TfrmPrincipal::BDDanada);
}

// The status line is brought up to date before the message, so its read-only mark already agrees
// with the notice.
void TfrmPrincipal::BDDanada(const QString &aviso) {
  MuestraEstado();
  CuadroDlg(aviso, mtWarning, mbOK, 0);
}

QIcon TfrmPrincipal::Icono(QStyle::StandardPixmap imagen) const {
  // Every picture at the tool bar's size, with a greyed form for a disabled
  // command drawn from it (some of the style's own pictures have none).
  constexpr int LADO = 32;
  QPixmap normal = style()->standardIcon(imagen).pixmap(LADO, LADO);
  // An icon may give a smaller picture than asked for, as it does not enlarge what it holds: one
  // of 16 by 16 is brought up to 32 by 32 here.
  if (normal.width() < LADO)
    normal = normal.scaled(LADO, LADO, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QStyleOption opcion;
  opcion.initFrom(this);
  // The format with an alpha channel is needed for the fading below, which works on transparency
  // alone.
  QImage gris = style()
                    ->generatedIconPixmap(QIcon::Disabled, normal, &opcion)
                    .toImage()
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  {
    // The style's grey keeps dark line drawings dark: fade them all alike.
    QPainter pintor(&gris);
    // This mode keeps the picture's colours and multiplies its opacity by that of the fill, 110 of
    // 255. A solid pixel goes from 255 to 110, a half transparent one from 128 to about 55, and an
    // empty one stays empty.
    pintor.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    pintor.fillRect(gris.rect(), QColor(0, 0, 0, 110));
  }
  QIcon icono(normal);
  // The inner block has already ended the painter, so the image is complete when it is copied
  // here.
  icono.addPixmap(QPixmap::fromImage(gris), QIcon::Disabled);
  return icono;
}

void TfrmPrincipal::CreaMenu() {
  QMenuBar *barra = menuBar();
  barra->setObjectName(QStringLiteral("MainMenu1"));
  for (const Menu &m : Menus()) {
    QMenu *menu = barra->addMenu(QString::fromUtf8(m.caption));
    menu->setObjectName(QString::fromLatin1(m.nombre));
    for (const ItemMenu &item : m.items) {
      const QString caption = QString::fromUtf8(item.caption);
      // Separators get an object name like any other entry, which is why their rows carry one.
      QAction *accion =
          caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
      accion->setObjectName(QString::fromLatin1(item.nombre));
      if (item.imagen != SIN_IMAGEN)
        accion->setIcon(Icono(item.imagen));
      if (item.atajo)
        accion->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
      // A row without a handler stays visible but disabled. Separators pass through here as well,
      // and the test below keeps them from being connected.
      accion->setEnabled(item.manejador != nullptr);
      if (item.manejador)
        Conecta(accion, &QAction::triggered, this, item.manejador);
    }
  }
}

void TfrmPrincipal::CreaBarra() {
  auto *barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("Panel1"));
  barra->setMovable(false);
  barra->setFloatable(false);
  // Otherwise a right click would reach the main window's own menu, from which the user could hide
  // the bar.
  barra->setContextMenuPolicy(Qt::PreventContextMenu);
  barra->setIconSize(QSize(32, 32));
  for (const BotonBarra &b : Botones()) {
    auto *boton = new QToolButton(barra);
    boton->setObjectName(QString::fromLatin1(b.nombre));
    boton->setText(QString::fromUtf8(b.caption));
    boton->setIcon(Icono(b.imagen));
    boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Gives short captions such as "Eval." the same least width as the others, so the row looks
    // even.
    boton->setMinimumWidth(64);
    boton->setEnabled(b.manejador != nullptr);
    if (b.manejador)
      Conecta(boton, &QToolButton::clicked, this, b.manejador);
    barra->addWidget(boton);
  }
  addToolBar(Qt::TopToolBarArea, barra);
}

void TfrmPrincipal::CreaPanel() {
  auto *panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel2"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto *capa = new QVBoxLayout(panel);
  // This stretch and the one after the labels share the spare height, which centres the three
  // lines vertically.
  capa->addStretch();
  lblId1 = LineaId("lblId1", panel);
  lblId2 = LineaId("lblId2", panel);
  lblId3 = LineaId("lblId3", panel);
  for (QLabel *l : {lblId1, lblId2, lblId3})
    capa->addWidget(l);
  capa->addStretch();
  setCentralWidget(panel);

  auto *estado = new QStatusBar(this);
  estado->setObjectName(QStringLiteral("StatusBar1"));
  // The window has a fixed size, so a grip would have nothing to do.
  estado->setSizeGripEnabled(false);
  lblEstado = new QLabel(estado);
  lblEstado->setObjectName(QStringLiteral("lblEstado"));
  // A path may hold characters that look like markup; they must show as they are.
  lblEstado->setTextFormat(Qt::PlainText);
  estado->addWidget(lblEstado, 1);
  setStatusBar(estado);
}

// Show events can come more than once, but centring and start-up belong to the first alone. The
// flag is set before Inicia runs because the message boxes there can let further events in.
void TfrmPrincipal::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (FMostrada)
    return;
  FMostrada = true;
  // Subtracting the window's own centre turns the screen's centre into a top left corner. On a
  // free area of 1920 by 1080 the centres are (959, 539) and (389, 199), so the window goes to
  // (570, 340).
  if (const QScreen *pantalla = screen())
    move(pantalla->availableGeometry().center() - rect().center());
  // An error that escapes start-up (a file that cannot be read) is shown
  // like a failure to open, and ends the program the same way.
  bool iniciado = false;
  // An exception leaves the assignment undone, so iniciado stays false and counts as a failed
  // start.
  Protegido([&] { iniciado = Inicia(); });
  // The exit is queued because this event can arrive before the event loop runs, when a direct
  // call to exit would have no effect.
  if (!iniciado)
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

// Gives false only for a database error, which it has already shown; other exceptions go up to
// Protegido in showEvent.
bool TfrmPrincipal::Inicia() {
  // Must come first: CreaConfig takes the path set here, and the title below uses the program's
  // name.
  SetVarsGlobales();
  SetConfiguraciones();
  setWindowTitle(G_NOMBRE_PROG + QStringLiteral(" - v") + QString::number(G_VERSION_MAYOR) +
                 QLatin1Char('.') + G_VERSION_MENOR);
  // What killed runs left in the folders the program works in, and no
  // running copy holds.
  for (const QString &carpeta :
       {QFileInfo(Config->BD()).absolutePath(), Config->CarpetaBackup(), QDir::tempPath()})
    LimpiaProvisionales(carpeta);
  // Connected before the opening, so that a notice of damage sent as soon as the file is open is
  // not lost.
  EscuchaBD();
  try {
    DM->AbreBD(Config->BD());
  } catch (const ErrorBD &e) {
    CuadroDlg(QString::fromUtf8(e.what()), mtError, mbOK, 0);
    return false;
  }
  // From here on the database is open, which the lines and the defaults both need.
  SetLineasIdentificacion();
  ConfigPorDefecto();
  if (!DM->Avisos().isEmpty())
    CuadroDlg(DM->Avisos(), mtWarning, mbOK, 0);
  return true;
}

// The file name is joined to the folder with no separator added, so ResourcesPath has to end in a
// slash.
void TfrmPrincipal::SetVarsGlobales() {
  G_NOMBRE_PROG = QStringLiteral("Tizaro");
  G_CARPETA_BD = vConfigurations->ResourcesPath;
  G_CONFIG_GRAL = G_CARPETA_BD + QStringLiteral("tizaro.cdr");
}

void TfrmPrincipal::SetConfiguraciones() { CreaConfig(G_CONFIG_GRAL); }

// Reads the three lines from the open database. Besides start-up, it runs after the configuration
// changes and after another database is opened.
void TfrmPrincipal::SetLineasIdentificacion() {
  lblId1->setText(DMValores->GetTexto(TClave::Linea1));
  lblId2->setText(DMValores->GetTexto(TClave::Linea2));
  lblId3->setText(DMValores->GetTexto(TClave::Linea3));
  MuestraEstado();
}

// Kept apart from the identification lines so that BDDanada can refresh the path and the read-only
// mark without reading the stored texts.
void TfrmPrincipal::MuestraEstado() {
  lblEstado->setText(QStringLiteral("Base de datos: ") + DM->RutaBD() +
                     (DM->SoloLectura() ? stSoloLectura : QString()));
}

// Works in two passes: it first gathers what is missing, only reading, and then waits for the
// check and writes. When nothing is missing it returns without waiting or writing.
void TfrmPrincipal::ConfigPorDefecto() {
  // A file that cannot be written keeps what it has; a missing key reads
  // its default all the same.
  if (DM->SoloLectura())
    return;
  QVector<TClave> faltan;
  for (const TDefClave &d : DefinicionesClaves()) {
    // Only the keys marked for start-up are filled in; the others are left alone even when they
    // have no row.
    if (d.Origen != TOrigenClave::Arranque)
      continue;
    // A default is written only where it changes what is stored, so that
    // starting never waits for a file another program is writing, nor for
    // the check of its pages. A stored 0 inside the key's range is a value
    // (TClave::SoloNota 0 is grade and comment): only a missing row gets the
    // default then.
    const bool falta = !DMValores->Existe(d.Clave) ||
                       (!DentroDelRango(d.Clave, 0) && DMValores->GetNumero(d.Clave) == 0);
    // For example, a stored 0 counts as missing for a key that runs from 1 to 4, but is kept for
    // one that runs from 0 to 1.
    if (falta)
      faltan << d.Clave;
  }
  // A file made elsewhere gets the program's own tables (marks, kinds of
  // activity) the first time the program may write it.
  const bool sinPropias = !DM->TablasPropias();
  if (faltan.isEmpty() && !sinPropias)
    return;
  // Written only into a file whose pages were found sound.
  DM->EsperaRevision();
  // Asked again because the answer at the top was given before the check had ended, and its result
  // can leave the file read-only.
  if (DM->SoloLectura())
    return;
  for (const TClave clave : faltan)
    DMValores->SetNumero(clave, ValorInicial(clave));
  // Also reached when only some defaults were missing, so the call is made even with the tables
  // already there.
  DM->CreaTablasPropias();
}

// Closes the window as its close box does, through the same close event.
void TfrmPrincipal::SalirClick() { close(); }

void TfrmPrincipal::Cursos1Click() { EditaCursos(this); }

void TfrmPrincipal::Asignaturas1Click() { EditaAsignaturas(this); }

void TfrmPrincipal::TiposActividad1Click() { EditaTiposActividad(this); }

// Serves "Categorías para historial" in the "Utilidades" menu; the name follows the entry's object
// name.
void TfrmPrincipal::MenuItem5Click() { EditaCategorias(this); }

void TfrmPrincipal::NuevoAlumnoClick() { NuevoAlumno(this); }

void TfrmPrincipal::ModificacionConsultaDatosAlumnoClick() {
  ModificacionConsultaDatosAlumno(this);
}

void TfrmPrincipal::NuevaActividadClick() { NuevaActividad(this); }

void TfrmPrincipal::ModificacionConsultaActividadClick() { ModificacionConsultaActividad(this); }

void TfrmPrincipal::RevisionTareas1Click() { RevisionTareas(this); }

void TfrmPrincipal::CuadernoNotas1Click() { CuadernoNotas(this); }

void TfrmPrincipal::CuadernoAnual1Click() { CuadernoAnual(this); }

void TfrmPrincipal::ExportarCalificaciones1Click() { ExportarCalificaciones(this); }

void TfrmPrincipal::NuevoAnioEscolar1Click() { NuevoAnioEscolar(this); }

void TfrmPrincipal::AnotacionEnHistorial1Click() { AnotacionEnHistorial(this); }

void TfrmPrincipal::BoletinCalificaciones1Click() { BoletinCalificaciones(this); }

void TfrmPrincipal::DetalleEvaluaciones1Click() { DetalleEvaluaciones(this); }

void TfrmPrincipal::ReporteHistorial1Click() { ReporteHistorial(this); }

void TfrmPrincipal::BoletinAnual1Click() { BoletinAnual(this); }

void TfrmPrincipal::ActaEvaluacion1Click() { ActaEvaluacion(this); }

void TfrmPrincipal::Importacion1Click() { ImportarDeExcel(this); }

// Nothing is refreshed here: the callback set in EnsamblaPrograma updates the lines and writes the
// defaults once another database is open.
void TfrmPrincipal::AbrirClick() { AbrirBD(this); }

void TfrmPrincipal::NuevoClick() { NuevaBD(this); }

void TfrmPrincipal::BackupClick() { CopiaSeguridad(this); }

void TfrmPrincipal::RestauraClick() { RestauraCopia(this); }

void TfrmPrincipal::Contenido1Click() { MuestraAyuda(this, QStringLiteral("index.html")); }

void TfrmPrincipal::AcercaDeClick() {
  // The dialog lives on the stack and is gone when the handler returns, so the window does not
  // gather a hidden copy at each use.
  TfrmAcercaDe acerca(this);
  EjecutaModal(&acerca);
}

void TfrmPrincipal::ModificacionAnotacion1Click() { ModificacionAnotacion(this); }

void TfrmPrincipal::ReglasAnio1Click() { ReglasAnio(this); }

void TfrmPrincipal::NivelesCualitativos1Click() { EditaNivelesCualitativos(this); }

// The identification lines are among the stored values, so they are read again, but only when the
// command answers true.
void TfrmPrincipal::ConfiguracionClick() {
  if (Configuracion(this))
    SetLineasIdentificacion();
}
