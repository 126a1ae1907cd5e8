/*
 * Builds and runs the dialog where a school sets its rules for the year's grade, and shows what
 * those rules make of a few sample periods. RecuperaDatos fills the controls from the database at
 * each showing and keeps what it read in FReglas and FLeidas. Change signals lead to
 * MuestraEjemplo, which takes the rules on screen from ReglasElegidas and runs CalculaAnual on the
 * sample. Accepting goes through DatosValidos and then GuardaEnBD, which stores the rules in one
 * transaction. ReglasElegidas needs a finished load, since it starts from FLeidas.
 */
#include "config/reglasanio.h"

#include "base/recursos.h"
#include "data/datamodule.h"
#include "data/oovalores.h"
#include "widgets/edicionnota.h"
#include "widgets/errores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The periods' figures of the example on the 1-10 scale, and the grade of
// a recuperación of the failed one; other scales take them in proportion.
constexpr double EJEMPLO[] = {6.5, 4.0, 9.0, 7.5, 5.5, 8.0};
// Like the figures above, it is written against a top of 10 and EnEscala converts it: on a scale
// that ends at 20 it becomes 15.
constexpr double EJEMPLO_RECUPERACION = 7.5;
// Counted from 1, as the recuperación's Periodo is, so it names the second entry of EJEMPLO, not
// index 2.
constexpr int PERIODO_REPROBADO = 2; // the 4.0

QLocale Espanol() { return QLocale(QLocale::Spanish, QLocale::Spain); }

QRadioButton *CreaOpcion(QWidget *padre, const char *nombre, const QString &caption) {
  auto *opcion = new QRadioButton(caption, padre);
  opcion->setObjectName(QString::fromLatin1(nombre));
  return opcion;
}

QCheckBox *CreaCasilla(QWidget *padre, const char *nombre, const QString &caption) {
  auto *casilla = new QCheckBox(caption, padre);
  casilla->setObjectName(QString::fromLatin1(nombre));
  return casilla;
}

QGroupBox *CreaGrupo(QWidget *padre, const char *nombre, const QString &caption) {
  auto *grupo = new QGroupBox(caption, padre);
  grupo->setObjectName(QString::fromLatin1(nombre));
  return grupo;
}

// Tab stops at the checked option of a group, as it does once the focus
// has been in the group; the arrows move within it.
void ParadaEnLaMarcada(std::initializer_list<QRadioButton *> opciones) {
  // StrongFocus accepts Tab and clicks, ClickFocus only clicks, so Tab reaches one button of the
  // group. It reads isChecked(), so it has to run after the options are loaded.
  for (QRadioButton *r : opciones)
    r->setFocusPolicy(r->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// The modes in the order of TModoRedondeo.
const QStringList &Modos() {
  // The position in this list is the stored value: Regla casts the combo index to TModoRedondeo
  // and GuardaRedondeo writes it as a number. A mode moved or inserted in the middle would give
  // another meaning to databases already saved.
  static const QStringList modos{
      QStringLiteral("Al entero, desde la mitad"), QStringLiteral("Al entero inferior"),
      QStringLiteral("Al entero, desde la fracción"), QStringLiteral("A medios puntos"),
      QStringLiteral("Como la escala")};
  return modos;
}

// A value of the example on the scale: in proportion to its top, to a tenth.
double EnEscala(double valor, const TEscala &escala) {
  // Multiplying by the top, rounding and dividing by 10 does both jobs at once, as the samples are
  // out of 10. With a top of 7, 6.5 gives 45.5, rounds to 46 and ends as 4.6. The clamp lifts a
  // small sample to the scale's minimum; it needs Minima not above Maxima.
  return std::clamp(std::round(valor * escala.Maxima) / 10.0, escala.Minima, escala.Maxima);
}

} // namespace

// Turns the three controls into the rule the calculation takes. An index of -1, a combo with
// nothing chosen, falls back to the first mode, and a 7 in the spin box becomes 0.7.
TReglaRedondeo TfrmReglasAnio::TRedondeo::Regla() const {
  TReglaRedondeo r;
  r.Modo = TModoRedondeo(std::max(Modo->currentIndex(), 0));
  r.Fraccion = Fraccion->value() / 10.0;
  r.SoloAprobados = SoloAprobados->isChecked();
  return r;
}

// Makes only the controls, with the dialog as parent for the moment; GrupoRedondeo lays them out,
// and they pass to its group box then. The object names come from the caller because the set is
// made twice, for the period and for the year.
TfrmReglasAnio::TRedondeo TfrmReglasAnio::CreaRedondeo(const char *modo, const char *fraccion,
                                                       const char *soloAprobados) {
  TRedondeo r;
  r.Modo = new QComboBox(this);
  r.Modo->setObjectName(QString::fromLatin1(modo));
  r.Modo->addItems(Modos());
  r.Fraccion = new QSpinBox(this);
  r.Fraccion->setObjectName(QString::fromLatin1(fraccion));
  // Tenths, shown as the fraction they are: "0,7".
  r.Fraccion->setRange(1, 9);
  r.Fraccion->setPrefix(QStringLiteral("0,"));
  r.Fraccion->setAlignment(Qt::AlignRight);
  r.Fraccion->setToolTip(QStringLiteral("Con 0,7, un 6,7 sube a 7 y un 6,6 queda en 6"));
  r.SoloAprobados =
      CreaCasilla(this, soloAprobados, QStringLiteral("Solo por encima de la nota de aprobación"));
  r.SoloAprobados->setToolTip(
      QStringLiteral("Por debajo de la aprobación, la nota se corta en lugar de redondearse: "
                     "un 4,6 queda en 4 y no llega a 5"));
  return r;
}

QWidget *TfrmReglasAnio::GrupoRedondeo(const char *nombre, const QString &caption,
                                       const TRedondeo &r) {
  auto *grupo = CreaGrupo(this, nombre, caption);
  auto *campos = new QFormLayout;
  campos->addRow(Rotulo(QStringLiteral("Modo"), r.Modo), r.Modo);
  campos->addRow(Rotulo(QStringLiteral("Sube desde la fracción"), r.Fraccion), r.Fraccion);
  auto *capa = new QVBoxLayout(grupo);
  capa->addLayout(campos);
  capa->addWidget(r.SoloAprobados);
  return grupo;
}

TfrmReglasAnio::TfrmReglasAnio(QWidget *padre) : TDialogo(padre) {
  setWindowTitle(stReglasAnioTitulo);

  // Made in reading order, which is the order of Tab.
  auto *combinacion =
      CreaGrupo(this, "GroupBox1", QStringLiteral("Cómo se calcula la nota del año"));
  radMedia = CreaOpcion(combinacion, "radMedia", QStringLiteral("Media de los periodos"));
  radPonderada =
      CreaOpcion(combinacion, "radPonderada", QStringLiteral("Media de los periodos, con pesos"));
  pnlPesos = new QWidget(combinacion);
  pnlPesos->setObjectName(QStringLiteral("pnlPesos"));
  auto *pesos = new QGridLayout(pnlPesos);
  pesos->setContentsMargins(24, 0, 0, 0);
  // Up to three digits, then a comma or point and up to two decimals. It also lets through an
  // empty box, a lone comma and 999, so Peso still has to check the text.
  static const QRegularExpression peso(QStringLiteral("\\d{0,3}([.,]\\d{0,2})?"));
  // Boxes are made for the largest number of periods the setting admits; RecuperaDatos then shows
  // as many as the year has.
  const int maximo = DefClave(TClave::Periodos).Maximo;
  for (int p = 1; p <= maximo; ++p) {
    auto *edicion = new QLineEdit(pnlPesos);
    edicion->setObjectName(QStringLiteral("ediPeso%1").arg(p));
    edicion->setValidator(new QRegularExpressionValidator(peso, edicion));
    edicion->setAlignment(Qt::AlignRight);
    edicion->setPlaceholderText(QStringLiteral("1"));
    edicion->setMaximumWidth(60);
    edicion->setAccessibleName(QStringLiteral("Peso del periodo %1").arg(p));
    auto *rotulo = Rotulo(QStringLiteral("Periodo &%1").arg(p), edicion);
    pesos->addWidget(rotulo, 0, (p - 1) * 2);
    pesos->addWidget(edicion, 0, (p - 1) * 2 + 1);
    ediPesos << edicion;
    lblPesos << rotulo;
  }
  // Hidden, the weights keep their place: the dialog does not jump.
  QSizePolicy politica = pnlPesos->sizePolicy();
  politica.setRetainSizeWhenHidden(true);
  pnlPesos->setSizePolicy(politica);
  radContinua = CreaOpcion(combinacion, "radContinua",
                           QStringLiteral("Evaluación continua: todas las actividades del año"));
  radContinua->setToolTip(QStringLiteral("La nota del año se calcula con todas las actividades "
                                         "del año, con los mismos tipos y pesos que un periodo"));
  radUltimo = CreaOpcion(combinacion, "radUltimo", QStringLiteral("La nota del último periodo"));
  // Across the dialog, the weights under the options: each period's weight
  // read after the choice that asks for them.
  auto *capaCombinacion = new QGridLayout(combinacion);
  capaCombinacion->addWidget(radMedia, 0, 0);
  capaCombinacion->addWidget(radPonderada, 0, 1);
  capaCombinacion->addWidget(radContinua, 1, 0);
  capaCombinacion->addWidget(radUltimo, 1, 1);
  capaCombinacion->addWidget(pnlPesos, 2, 0, 1, 2, Qt::AlignLeft);

  auto *recuperacion = CreaGrupo(this, "GroupBox2", QStringLiteral("Recuperación"));
  radRecuperacionMayor = CreaOpcion(recuperacion, "radRecuperacionMayor",
                                    QStringLiteral("Queda la mayor de las dos notas"));
  radRecuperacionReemplaza = CreaOpcion(recuperacion, "radRecuperacionReemplaza",
                                        QStringLiteral("Reemplaza siempre a la nota"));
  radRecuperacionSiReprobo = CreaOpcion(recuperacion, "radRecuperacionSiReprobo",
                                        QStringLiteral("Queda la mayor, solo para quien reprobó"));
  chkRecuperacionTope = CreaCasilla(recuperacion, "chkRecuperacionTope",
                                    QStringLiteral("A lo sumo la nota de aprobación"));
  chkRecuperacionTope->setToolTip(
      QStringLiteral("Una recuperación de 9 cuenta como la nota de aprobación"));
  auto *capaRecuperacion = new QVBoxLayout(recuperacion);
  capaRecuperacion->addWidget(radRecuperacionMayor);
  capaRecuperacion->addWidget(radRecuperacionReemplaza);
  capaRecuperacion->addWidget(radRecuperacionSiReprobo);
  capaRecuperacion->addWidget(chkRecuperacionTope);

  auto *umbrales = CreaGrupo(this, "GroupBox3", QStringLiteral("Umbrales"));
  ediMinimoPeriodo = new TEdicionNota(umbrales);
  ediMinimoPeriodo->setObjectName(QStringLiteral("ediMinimoPeriodo"));
  ediMinimoPeriodo->setToolTip(QStringLiteral("Un periodo por debajo deja el año reprobado; "
                                              "vacía: no se exige ninguna"));
  ediReprobados = new QSpinBox(umbrales);
  ediReprobados->setObjectName(QStringLiteral("ediReprobados"));
  ediReprobados->setAlignment(Qt::AlignRight);
  // The value below 0 is "no limit".
  ediReprobados->setSpecialValueText(stSinLimite);
  ediReprobados->setToolTip(QStringLiteral("Con más periodos reprobados, el año queda reprobado"));
  lblSuma = new QLabel(stReglasAnioSuma, umbrales);
  lblSuma->setObjectName(QStringLiteral("lblSuma"));
  lblSuma->setWordWrap(true);
  auto *camposUmbrales = new QFormLayout;
  camposUmbrales->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  camposUmbrales->addRow(Rotulo(QStringLiteral("&Nota mínima en cada periodo"), ediMinimoPeriodo),
                         ediMinimoPeriodo);
  camposUmbrales->addRow(Rotulo(QStringLiteral("Periodos &reprobados permitidos"), ediReprobados),
                         ediReprobados);
  auto *capaUmbrales = new QVBoxLayout(umbrales);
  capaUmbrales->addLayout(camposUmbrales);
  capaUmbrales->addWidget(lblSuma);

  FRedondeoPeriodo =
      CreaRedondeo("cmbRedondeoPeriodo", "ediFraccionPeriodo", "chkSoloAprobadosPeriodo");
  QWidget *redondeoPeriodo = GrupoRedondeo(
      "GroupBox4", QStringLiteral("Redondeo de la nota de cada periodo"), FRedondeoPeriodo);
  FRedondeoAnio = CreaRedondeo("cmbRedondeoAnio", "ediFraccionAnio", "chkSoloAprobadosAnio");
  QWidget *redondeoAnio =
      GrupoRedondeo("GroupBox5", QStringLiteral("Redondeo de la nota del año"), FRedondeoAnio);

  chkCualitativa =
      CreaCasilla(this, "chkCualitativa",
                  QStringLiteral("Imprimir la calificación cualitativa: «Notable (7)»"));
  chkCualitativa->setToolTip(
      QStringLiteral("Los niveles se editan en Archivo, Escala cualitativa"));
  lblEjemplo = new QLabel(this);
  lblEjemplo->setObjectName(QStringLiteral("lblEjemplo"));
  lblEjemplo->setWordWrap(true);
  lblEjemplo->setTextFormat(Qt::PlainText);
  lblEjemplo->setFrameShape(QFrame::StyledPanel);
  lblEjemplo->setMargin(6);

  const TPanelBotones panel = CreaPanelBotones();

  auto *izquierda = new QVBoxLayout;
  izquierda->addWidget(recuperacion);
  izquierda->addWidget(umbrales);
  izquierda->addStretch();
  auto *derecha = new QVBoxLayout;
  derecha->addWidget(redondeoPeriodo);
  derecha->addWidget(redondeoAnio);
  derecha->addStretch();
  auto *columnas = new QHBoxLayout;
  columnas->addLayout(izquierda);
  columnas->addLayout(derecha);
  auto *capa = new QVBoxLayout(this);
  capa->addWidget(combinacion);
  capa->addLayout(columnas);
  capa->addWidget(chkCualitativa);
  capa->addWidget(lblEjemplo);
  capa->addLayout(panel.capa);
  // Wide enough for the example line on two lines, not a column of words.
  lblEjemplo->setMinimumWidth(520);
  TamanoFijo();

  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmReglasAnio::btnAceptarClick);
  // Choosing another option toggles two buttons, the old one off and the new one on, so the slot
  // runs twice; it only reads the present state, which makes the repeat harmless.
  for (QRadioButton *r : {radMedia, radPonderada, radContinua, radUltimo})
    Conecta(r, &QRadioButton::toggled, this, &TfrmReglasAnio::radCombinacionChange);
  for (const TRedondeo *r : {&FRedondeoPeriodo, &FRedondeoAnio}) {
    Conecta(r->Modo, &QComboBox::currentIndexChanged, this, &TfrmReglasAnio::cmbRedondeoChange);
    Conecta(r->Fraccion, &QSpinBox::valueChanged, this, &TfrmReglasAnio::MuestraEjemplo);
    Conecta(r->SoloAprobados, &QCheckBox::toggled, this, &TfrmReglasAnio::MuestraEjemplo);
  }
  for (QLineEdit *e : std::as_const(ediPesos))
    Conecta(e, &QLineEdit::textChanged, this, &TfrmReglasAnio::MuestraEjemplo);
  for (QAbstractButton *b : {static_cast<QAbstractButton *>(radRecuperacionMayor),
                             static_cast<QAbstractButton *>(radRecuperacionReemplaza),
                             static_cast<QAbstractButton *>(radRecuperacionSiReprobo),
                             static_cast<QAbstractButton *>(chkRecuperacionTope),
                             static_cast<QAbstractButton *>(chkCualitativa)})
    Conecta(b, &QAbstractButton::toggled, this, &TfrmReglasAnio::MuestraEjemplo);
  Conecta(ediMinimoPeriodo, &TEdicionNota::NotaEditada, this, &TfrmReglasAnio::MuestraEjemplo);
  Conecta(ediReprobados, &QSpinBox::valueChanged, this, &TfrmReglasAnio::MuestraEjemplo);
}

void TfrmReglasAnio::FormShow() {
  RecuperaDatos();
  // In a field, so that what is typed first is not lost on an option: the
  // weights where they are shown, else the first threshold.
  if (radPonderada->isChecked())
    ediPesos[0]->setFocus();
  else
    ediMinimoPeriodo->setFocus();
}

// The reverse of Regla: 0.7 goes back to 7 in the spin box. The product is rounded because one
// that lands just under 7 would otherwise be cut to 6.
void TfrmReglasAnio::CargaRedondeo(const TRedondeo &r, const TReglaRedondeo &regla) {
  r.Modo->setCurrentIndex(int(regla.Modo));
  // As the calculation reads it: a half where none is stored.
  r.Fraccion->setValue(qRound(regla.Fraccion * 10));
  r.SoloAprobados->setChecked(regla.SoloAprobados);
}

void TfrmReglasAnio::RecuperaDatos() {
  FReglas = TReglasCifra::Lee();
  // The year's rules are read against the scale, so FReglas has to be loaded first.
  FLeidas = TReglasAnio::Lee(FReglas.Escala);
  FCargando = true;
  // Clears the flag even when something below throws; left set, MuestraEjemplo would go on
  // returning at once.
  const auto cargado = qScopeGuard([this] { FCargando = false; });
  QRadioButton *combinacion[] = {radMedia, radPonderada, radContinua, radUltimo};
  // The buttons stand in the order of TCombinacionAnual, whose number is the index here and in
  // ReglasElegidas. A new way of combining needs its place in both arrays.
  combinacion[int(FLeidas.Combinacion)]->setChecked(true);
  const int periodos = FLeidas.Periodos;
  for (int p = 0; p < ediPesos.size(); ++p) {
    // A stored list shorter than the year is filled up with 1: with weights 2 and 3 and three
    // periods, the boxes show 2, 3 and 1. Boxes past the last period are filled too, but they are
    // hidden and not read back.
    const double peso = p < int(FLeidas.PesosPeriodos.size()) ? FLeidas.PesosPeriodos[p] : 1;
    ediPesos[p]->setText(Espanol().toString(peso));
    ediPesos[p]->setVisible(p < periodos);
    lblPesos[p]->setVisible(p < periodos);
  }

  QRadioButton *recuperacion[] = {radRecuperacionMayor, radRecuperacionReemplaza,
                                  radRecuperacionSiReprobo};
  recuperacion[int(FLeidas.Recuperacion)]->setChecked(true);
  chkRecuperacionTope->setChecked(FLeidas.RecuperacionTope);

  ediMinimoPeriodo->FijaEscala(FReglas.Escala);
  ediMinimoPeriodo->FijaNota(FLeidas.MinimoPeriodo);
  // The range goes before the value, which the box would otherwise clamp to its old limits. At -1,
  // the minimum, it shows the special text for no limit; a stored limit of 5 in a year of 3
  // periods is shown as 3.
  ediReprobados->setRange(-1, periodos);
  ediReprobados->setValue(FLeidas.MaxReprobados ? std::min(*FLeidas.MaxReprobados, periodos) : -1);
  lblSuma->setVisible(FReglas.Sumar);

  CargaRedondeo(FRedondeoPeriodo, FLeidas.RedondeoPeriodo);
  CargaRedondeo(FRedondeoAnio, FLeidas.RedondeoAnio);
  chkCualitativa->setChecked(FLeidas.ConCualitativa);

  // Cleared by hand before the guard does it, because the two calls at the end draw the example
  // and would find the flag still set.
  FCargando = false;
  ParadaEnLaMarcada({radMedia, radPonderada, radContinua, radUltimo});
  ParadaEnLaMarcada({radRecuperacionMayor, radRecuperacionReemplaza, radRecuperacionSiReprobo});
  // Whatever was stored: a change signal does not fire for a value a
  // control already had.
  radCombinacionChange();
  cmbRedondeoChange();
}

void TfrmReglasAnio::radCombinacionChange() {
  pnlPesos->setVisible(radPonderada->isChecked());
  MuestraEjemplo();
}

void TfrmReglasAnio::cmbRedondeoChange() {
  // A disabled fraction keeps its value and is still saved with the rest, so it is there when the
  // mode asks for it again.
  for (const TRedondeo *r : {&FRedondeoPeriodo, &FRedondeoAnio})
    r->Fraccion->setEnabled(r->Modo->currentIndex() == int(TModoRedondeo::DesdeFraccion));
  MuestraEjemplo();
}

// Takes the period counted from 1. The two callers read an empty result differently: DatosValidos
// refuses the weight, while ReglasElegidas goes on, so that the example can follow the typing.
std::optional<double> TfrmReglasAnio::Peso(int periodo) const {
  const QString texto = ediPesos[periodo - 1]->text();
  if (texto.trimmed().isEmpty())
    return 1.0;
  const std::optional<double> peso = LeeNotaGuardada(texto);
  // Both ends are valid, so a period may weigh 0. The box lets 250 be typed; it is turned away
  // here.
  if (!peso || *peso < 0 || *peso > 100)
    return std::nullopt;
  return peso;
}

// Serves the example and the save alike, so both work from the same reading of the controls.
// Copying FLeidas first keeps what no control edits, such as the number of periods.
TReglasAnio TfrmReglasAnio::ReglasElegidas() const {
  // What TReglasAnio::Lee would read once these controls are stored.
  TReglasAnio r = FLeidas;
  const QRadioButton *combinacion[] = {radMedia, radPonderada, radContinua, radUltimo};
  for (int i = 0; i < 4; ++i)
    if (combinacion[i]->isChecked())
      r.Combinacion = TCombinacionAnual(i);
  r.PesosPeriodos.clear();
  for (int p = 1; p <= r.Periodos; ++p)
    r.PesosPeriodos.push_back(Peso(p).value_or(1));
  r.Recuperacion = radRecuperacionReemplaza->isChecked()   ? TReglaRecuperacion::Reemplaza
                   : radRecuperacionSiReprobo->isChecked() ? TReglaRecuperacion::MayorSiReprobo
                                                           : TReglaRecuperacion::Mayor;
  r.RecuperacionTope = chkRecuperacionTope->isChecked();
  // Empty and 0 both mean no minimum, as the stored number has 0 for none. The grade is taken to a
  // tenth first: 4.96 becomes 5.0, while 0.04 rounds to 0 and leaves the minimum unset.
  r.MinimoPeriodo.reset();
  if (const std::optional<double> minimo = ediMinimoPeriodo->Nota();
      minimo && qRound(*minimo * 10) > 0)
    r.MinimoPeriodo = qRound(*minimo * 10) / 10.0;
  // A box at -1 leaves the limit unset; 0 is a real limit, with no failed period allowed.
  r.MaxReprobados.reset();
  if (ediReprobados->value() >= 0)
    r.MaxReprobados = ediReprobados->value();
  r.RedondeoPeriodo = FRedondeoPeriodo.Regla();
  r.RedondeoAnio = FRedondeoAnio.Regla();
  r.ConCualitativa = chkCualitativa->isChecked();
  return r;
}

// Builds a sample year from EJEMPLO and writes how the chosen rules treat it: the raw figures, the
// same figures as printed and the year's grade, then a second line with the grade after a
// recuperación.
void TfrmReglasAnio::MuestraEjemplo() {
  if (FCargando)
    return;
  const TReglasAnio anio = ReglasElegidas();
  const TEscala &escala = FReglas.Escala;
  // One activity per period, graded the period's figure.
  TEntradasAnio entradas;
  std::vector<double> figuras;
  // Stops at the shorter of the year and the sample, so a year of more than six periods is shown
  // with six.
  for (int p = 0; p < anio.Periodos && p < int(std::size(EJEMPLO)); ++p) {
    figuras.push_back(EnEscala(EJEMPLO[p], escala));
    TEntradaCifra entrada;
    entrada.Calificacion.Nota = figuras.back();
    entradas.PorPeriodo.push_back({entrada});
  }
  // A tenth shown on every figure as soon as one has it: "6,5 · 4,0 · 9,0".
  const bool fraccion = std::any_of(figuras.begin(), figuras.end(),
                                    [](double v) { return std::abs(v - std::round(v)) > 1e-9; });
  QStringList vistas, impresas;
  for (const double v : figuras) {
    // On a scale up to 20 the first samples are 13, 8 and 18, the rest are whole too, and no
    // decimals are written; up to 10, the 6.5 gives all the figures one.
    vistas << Espanol().toString(v, 'f', fraccion ? 1 : 0);
    impresas << MuestraPeriodo(v, FReglas, anio);
  }
  // Used for both lines of the example, without and with the recuperación. A grade that comes out
  // as empty text is replaced by a message, so the line does not end in a blank.
  const auto anual = [&](const TEntradasAnio &e) {
    const TFinalAnual final = CalculaAnual(e, FReglas, anio);
    const QString nota = MuestraAnual(final.Calculada, FReglas, anio);
    if (nota.isEmpty())
      return stEjemploSinNota;
    return final.Limitada ? stEjemploLimitada.arg(nota) : nota;
  };
  const QString separador = QStringLiteral(" · ");
  QString texto =
      stEjemploAnual.arg(vistas.join(separador), impresas.join(separador), anual(entradas));
  // The second period is the one recovered; a year of a single period falls back to period 1, and
  // with none the second line is left out.
  const int periodo = std::min(PERIODO_REPROBADO, int(figuras.size()));
  if (periodo > 0) {
    const double nota = escala.Redondea(EnEscala(EJEMPLO_RECUPERACION, escala));
    TEntradasAnio conRecuperacion = entradas;
    TRecuperacionAnual r;
    r.Periodo = periodo;
    r.Calificacion.Nota = nota;
    conRecuperacion.Recuperaciones.push_back(r);
    texto +=
        QLatin1Char('\n') +
        stEjemploRecuperacion.arg(escala.Muestra(nota)).arg(periodo).arg(anual(conRecuperacion));
  }
  lblEjemplo->setText(texto);
}

// Weights are checked only while the weighted mean is chosen, so an unreadable one under another
// option does not stop the save; ReglasElegidas then stores it as 1.
bool TfrmReglasAnio::DatosValidos() {
  QLineEdit *pesoIlegible = nullptr;
  bool algunPeso = false;
  if (radPonderada->isChecked())
    for (int p = 1; p <= FLeidas.Periodos; ++p) {
      const std::optional<double> peso = Peso(p);
      if (!peso && !pesoIlegible)
        pesoIlegible = ediPesos[p - 1];
      // One weight above 0 is enough; with all of them at 0 a weighted mean would divide by zero.
      algunPeso = algunPeso || (peso && *peso > 0);
    }
  const TEscala &escala = FReglas.Escala;
  const std::optional<double> minimo = ediMinimoPeriodo->Nota();
  const QString fuera = stMinimoFueraEscala.arg(
      escala.Muestra(minimo), escala.Muestra(escala.Minima), escala.Muestra(escala.Maxima));
  // The rows are all evaluated before Comprueba runs, so each must stand on its own: *minimo is
  // read only after testing that there is one.
  return Comprueba({
      {pesoIlegible != nullptr, stPesoPeriodoInvalido, pesoIlegible},
      {radPonderada->isChecked() && !algunPeso, stPesosPeriodosCero, ediPesos[0]},
      {!ediMinimoPeriodo->Legible(), stNotaIlegible, ediMinimoPeriodo},
      {minimo && !escala.Admitida(*minimo), fuera, ediMinimoPeriodo},
  });
}

void TfrmReglasAnio::btnAceptarClick() {
  if (!DatosValidos())
    return;
  GuardaEnBD();
  accept();
}

void TfrmReglasAnio::GuardaRedondeo(const TRedondeo &r, TClave modo, TClave fraccion,
                                    TClave soloAprobados) {
  DMValores->SetNumero(modo, r.Modo->currentIndex());
  DMValores->SetNumero(fraccion, r.Fraccion->value());
  DMValores->SetNumero(soloAprobados, r.SoloAprobados->isChecked() ? 1 : 0);
}

// Call it after DatosValidos: an unreadable weight would be written as 1 without a word.
void TfrmReglasAnio::GuardaEnBD() {
  const TReglasAnio r = ReglasElegidas();
  QStringList pesos;
  // QString::number writes a decimal point, not the comma of the boxes, and a semicolon separates
  // the weights: 1,5, 2 and 1 are stored as "1.5;2;1".
  for (const double peso : r.PesosPeriodos)
    pesos << QString::number(peso);
  // All or nothing: a file that fails half-way keeps its old rules.
  TTransaccion t(*DM);
  DMValores->SetNumero(TClave::AnualCalculo, int(r.Combinacion));
  DMValores->SetTexto(TClave::AnualPesos, pesos.join(QLatin1Char(';')));
  DMValores->SetNumero(TClave::Recuperacion, int(r.Recuperacion));
  DMValores->SetNumero(TClave::RecuperacionTope, r.RecuperacionTope ? 1 : 0);
  // In tenths, with 0 for none: a minimum of 5.5 is stored as 55.
  DMValores->SetNumero(TClave::MinimoPeriodo, r.MinimoPeriodo ? qRound(*r.MinimoPeriodo * 10) : 0);
  // Shifted by one so that 0 can stand for no limit: a limit of 0 is stored as 1, and a limit of 2
  // as 3.
  DMValores->SetNumero(TClave::LimiteReprobados, r.MaxReprobados ? *r.MaxReprobados + 1 : 0);
  GuardaRedondeo(FRedondeoPeriodo, TClave::RedondeoPeriodo, TClave::FraccionPeriodo,
                 TClave::SoloAprobadosPeriodo);
  GuardaRedondeo(FRedondeoAnio, TClave::RedondeoAnio, TClave::FraccionAnio,
                 TClave::SoloAprobadosAnio);
  DMValores->SetNumero(TClave::Cualitativa, r.ConCualitativa ? 1 : 0);
  t.Confirma();
}
