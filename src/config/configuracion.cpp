#include "config/configuracion.h"

#include "base/recursos.h"
#include "data/datamodule.h"
#include "data/escala.h"
#include "data/ootarea.h"
#include "data/ootipo.h"
#include "data/oovalores.h"
#include "widgets/cuadrodlg.h"
#include "widgets/edicionnota.h"
#include "widgets/errores.h"
#include "widgets/limitetexto.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Sized in pixels rather than points, so the screen's DPI setting does not change it.
QFont Arial(int pixeles) {
  QFont fuente(QStringLiteral("Arial"));
  fuente.setPixelSize(pixeles);
  return fuente;
}

// The range also limits values set by code: a stored number outside it shows as the nearest bound.
QSpinBox *CreaEdicionEntera(QWidget *padre, const char *nombre, int minimo, int maximo) {
  auto *edicion = new QSpinBox(padre);
  edicion->setObjectName(QString::fromLatin1(nombre));
  edicion->setRange(minimo, maximo);
  return edicion;
}

QLineEdit *CreaLinea(QWidget *padre, const char *nombre) {
  auto *linea = new QLineEdit(padre);
  linea->setObjectName(QString::fromLatin1(nombre));
  linea->setAlignment(Qt::AlignCenter);
  linea->setFont(Arial(12));
  LimitaTexto(linea, 50);
  return linea;
}

QRadioButton *CreaOpcion(QWidget *padre, const char *nombre, const QString &caption) {
  auto *opcion = new QRadioButton(caption, padre);
  opcion->setObjectName(QString::fromLatin1(nombre));
  return opcion;
}

// How many grades and tasks' assigned grades, as the questions name them.
QString Cuantas(qint32 notas, qint32 tareas) {
  QStringList partes;
  if (notas > 0)
    partes << (notas == 1 ? stUnaNotaFuera : stNotasFuera.arg(notas));
  if (tareas > 0)
    partes << (tareas == 1 ? stUnaTareaFuera : stTareasFuera.arg(tareas));
  return partes.join(QStringLiteral(" y "));
}

QGroupBox *CreaGrupo(QWidget *padre, const char *nombre, const QString &caption) {
  auto *grupo = new QGroupBox(caption, padre);
  grupo->setObjectName(QString::fromLatin1(nombre));
  return grupo;
}

} // namespace

// The grade in the stored unit: 7.5 gives 75. Rounding absorbs the small error a double may carry
// after the product, and an empty box counts as 0.
qint32 TfrmConfiguracion::TLimite::Decimas() const {
  return qRound(Edicion->Nota().value_or(0) * 10);
}

// Takes stored tenths: 75 shows as 7.5, 1200 is cut to 1000 and shows as 100, and -5 shows as 0.
// Dividing by 10.0 and not 10 keeps the fraction.
void TfrmConfiguracion::TLimite::Carga(qint32 decimas) {
  // Out of the box's range: the nearest bound, and that is what is saved.
  Edicion->FijaNota(qBound(0, decimas, 1000) / 10.0);
}

// The box starts as a child of the dialog; the layout later moves it into its group.
TEdicionNota *TfrmConfiguracion::CreaEdicionNota(const char *nombre) {
  auto *edicion = new TEdicionNota(this);
  edicion->setObjectName(QString::fromLatin1(nombre));
  return edicion;
}

TfrmConfiguracion::TfrmConfiguracion(QWidget *padre) : TDialogo(padre) {
  setWindowTitle(QStringLiteral("Configuración"));
  setFont(Arial(13));

  auto *grupo1 = CreaGrupo(this, "GroupBox1", QStringLiteral("Calificaciones"));
  chkDecimales = new QCheckBox(QStringLiteral("Usar decimales"), grupo1);
  chkDecimales->setObjectName(QStringLiteral("chkDecimales"));
  ediNotaMaxima = CreaEdicionNota("ediNotaMaxima");
  ediNotaMinima = CreaEdicionNota("ediNotaMinima");
  ediNotaAprobacion = CreaEdicionNota("ediNotaAprobacion");
  FMaxima.Edicion = ediNotaMaxima;
  FMinima.Edicion = ediNotaMinima;
  FAprobacion.Edicion = ediNotaAprobacion;
  radPromediar = CreaOpcion(grupo1, "radPromediar", QStringLiteral("Promediar notas"));
  radSumar = CreaOpcion(grupo1, "radSumar", QStringLiteral("Sumar notas"));
  radPonderar =
      CreaOpcion(grupo1, "radPonderar", QStringLiteral("Ponderar por tipos de actividad"));
  radPonderar->setToolTip(QStringLiteral("Cada tipo de actividad pesa según su porcentaje "
                                         "(Utilidades, Tipos de actividad)"));
  radPromediar->setChecked(true);
  chkNPMinima =
      new QCheckBox(QStringLiteral("Contar «NP» (no presentado) como la nota mínima"), grupo1);
  chkNPMinima->setObjectName(QStringLiteral("chkNPMinima"));
  chkNPMinima->setToolTip(
      QStringLiteral("Sin marcar, un «NP» no cuenta en la nota, como un exento («EX»)"));
  auto *notas = new QFormLayout;
  notas->addRow(QStringLiteral("Nota máxima"), ediNotaMaxima);
  notas->addRow(QStringLiteral("Nota mínima"), ediNotaMinima);
  notas->addRow(QStringLiteral("Nota aprobación"), ediNotaAprobacion);
  auto *capa1 = new QVBoxLayout(grupo1);
  capa1->addWidget(chkDecimales);
  capa1->addLayout(notas);
  capa1->addWidget(radPromediar);
  capa1->addWidget(radSumar);
  capa1->addWidget(radPonderar);
  capa1->addWidget(chkNPMinima);

  auto *grupo2 = CreaGrupo(this, "GroupBox2", QStringLiteral("Identificación"));
  ediLinea1 = CreaLinea(grupo2, "ediLinea1");
  ediLinea2 = CreaLinea(grupo2, "ediLinea2");
  ediLinea3 = CreaLinea(grupo2, "ediLinea3");
  auto *capa2 = new QVBoxLayout(grupo2);
  int numero = 0;
  for (QLineEdit *linea : {ediLinea1, ediLinea2, ediLinea3}) {
    linea->setAccessibleName(QStringLiteral("Identificación, línea %1").arg(++numero));
    linea->setMinimumWidth(320);
    capa2->addWidget(linea);
  }

  auto *grupo3 = CreaGrupo(this, "GroupBox3", QStringLiteral("Registro de evaluaciones"));
  radSoloNota = CreaOpcion(grupo3, "radSoloNota", QStringLiteral("Sólo nota"));
  radNotaObs = CreaOpcion(grupo3, "radNotaObs", QStringLiteral("Nota y comentario"));
  radSoloNota->setChecked(true);
  auto *capa3 = new QVBoxLayout(grupo3);
  capa3->addWidget(radSoloNota);
  capa3->addWidget(radNotaObs);

  auto *grupo4 = CreaGrupo(this, "GroupBox4", QStringLiteral("Datos del periodo"));
  ediCantPeriodos = CreaEdicionEntera(grupo4, "ediCantPeriodos", 1, 6);
  ediGestion = CreaEdicionEntera(grupo4, "ediGestion", 2000, 2100);
  ediPeriodo = CreaEdicionEntera(grupo4, "ediPeriodo", 1, 6);
  auto *capa4 = new QFormLayout(grupo4);
  capa4->addRow(QStringLiteral("Cant. de periodos"), ediCantPeriodos);
  capa4->addRow(QStringLiteral("Gestión actual"), ediGestion);
  capa4->addRow(QStringLiteral("Periodo actual"), ediPeriodo);

  auto *grupo5 = CreaGrupo(this, "GroupBox5", QStringLiteral("Ordenamiento"));
  chkUnirApellidos = new QCheckBox(QStringLiteral("Unir apellidos "), grupo5);
  chkUnirApellidos->setObjectName(QStringLiteral("chkUnirApellidos"));
  auto *capa5 = new QVBoxLayout(grupo5);
  capa5->addWidget(chkUnirApellidos);

  const TPanelBotones panel = CreaPanelBotones();
  auto *grupos = new QGridLayout;
  grupos->addWidget(grupo1, 0, 0, 2, 1);
  grupos->addWidget(grupo2, 0, 1);
  grupos->addWidget(grupo4, 1, 1);
  grupos->addWidget(grupo3, 2, 0);
  grupos->addWidget(grupo5, 2, 1);
  auto *capa = new QVBoxLayout(this);
  capa->addLayout(grupos);
  capa->addLayout(panel.capa);
  TamanoFijo();

  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmConfiguracion::btnAceptarClick);
  Conecta(chkDecimales, &QCheckBox::toggled, this, &TfrmConfiguracion::chkDecimalesChange);
  Conecta(ediCantPeriodos, &QSpinBox::valueChanged, this,
          &TfrmConfiguracion::ediCantPeriodosChange);
}

void TfrmConfiguracion::FormShow() {
  FRedondeaNotas = false;
  RecuperaDatos();
  ediNotaMaxima->setFocus();
}

void TfrmConfiguracion::RecuperaDatos() {
  {
    const QSignalBlocker bloqueo(chkDecimales);
    chkDecimales->setChecked(DMValores->GetNumero(TClave::Decimales) == 1);
  }
  FMaxima.Carga(DMValores->GetNumero(TClave::NotaMaxima));
  FMinima.Carga(DMValores->GetNumero(TClave::NotaMinima));
  FAprobacion.Carga(DMValores->GetNumero(TClave::NotaAprobacion));
  // A whole-number scale holding a fraction (a file made elsewhere) shows,
  // and saves, its bounds rounded.
  AjustaDecimales(false);
  // Weighting is a key of the program's own: where it is on, "SUMARNOTAS"
  // keeps what other programs read (0 when saved here).
  const bool ponderar = DMValores->GetNumero(TClave::Ponderar) == 1;
  const bool sumar = !ponderar && DMValores->GetNumero(TClave::SumarNotas) == 1;
  radPonderar->setChecked(ponderar);
  radSumar->setChecked(sumar);
  radPromediar->setChecked(!ponderar && !sumar);
  chkNPMinima->setChecked(DMValores->GetNumero(TClave::NoPresentado) == 1);

  ediLinea1->setText(DMValores->GetTexto(TClave::Linea1));
  ediLinea2->setText(DMValores->GetTexto(TClave::Linea2));
  ediLinea3->setText(DMValores->GetTexto(TClave::Linea3));

  const bool soloNota = DMValores->GetNumero(TClave::SoloNota) == 1;
  radSoloNota->setChecked(soloNota);
  radNotaObs->setChecked(!soloNota);

  {
    const QSignalBlocker bloqueo(ediCantPeriodos);
    ediCantPeriodos->setValue(DMValores->GetNumero(TClave::Periodos));
  }
  ediGestion->setValue(DMValores->GetNumero(TClave::Gestion));
  ediPeriodo->setMaximum(6); // a showing before may have lowered it
  ediPeriodo->setValue(DMValores->GetNumero(TClave::Periodo));
  // Whatever was stored: the change signal does not fire for a value the
  // box already had.
  ediCantPeriodosChange();

  chkUnirApellidos->setChecked(DMValores->GetNumero(TClave::UnirApellidos) == 1);
}

// The user made this change, so any bound it rounds is reported.
void TfrmConfiguracion::chkDecimalesChange() { AjustaDecimales(true); }

// Gives the three boxes the scale that matches the check box and rounds their grades to it. With
// avisar the grades that changed are listed in one message; loading passes false and stays silent.
void TfrmConfiguracion::AjustaDecimales(bool avisar) {
  // The boxes are a scale of their own, from 0 to 100.
  TEscala escala;
  escala.Maxima = 100;
  escala.Decimales = chkDecimales->isChecked();
  QStringList redondeados;
  // The names are plain char literals with accents, which is why they are read as UTF-8 further
  // down.
  const struct {
    TLimite *limite;
    const char *nombre;
  } limites[] = {
      {&FMaxima, "Nota máxima"}, {&FMinima, "Nota mínima"}, {&FAprobacion, "Nota aprobación"}};
  for (const auto &l : limites) {
    TEdicionNota *edicion = l.limite->Edicion;
    // Read as typed under the old scale: the new one would already round it.
    const std::optional<double> nota = edicion->Nota();
    edicion->FijaEscala(escala);
    // The 0 for an empty box only gives the call a number; the result is not used, and the box is
    // left empty below.
    const double redondeada = escala.Redondea(nota.value_or(0));
    // Whole grades leave no fraction in the scale: a 7.5 maximum becomes
    // the 8 the box shows, and the grading windows all read that.
    if (nota && redondeada != *nota)
      redondeados << QStringLiteral("%1: %2 → %3")
                         .arg(QString::fromUtf8(l.nombre), TEscala{0, 100, 0, true}.Muestra(*nota),
                              escala.Muestra(redondeada));
    edicion->FijaNota(nota ? std::optional<double>(redondeada) : std::nullopt);
  }
  if (avisar && !redondeados.isEmpty())
    CuadroDlg(stEscalaRedondeada + redondeados.join(QLatin1Char('\n')), mtInformation, mbOK, 0);
}

// With period 5 chosen, lowering the count to 3 makes the spin box cut the period to 3. Raising
// the count again does not bring the 5 back.
void TfrmConfiguracion::ediCantPeriodosChange() {
  // Lowers the current period too when it is above the new maximum.
  ediPeriodo->setMaximum(ediCantPeriodos->value());
}

// Each entry joins a failing condition, its message and the box to focus. Equal bounds fail, but a
// pass mark equal to either bound is accepted: with 0 to 100, both 0 and 100 pass.
bool TfrmConfiguracion::DatosValidos() {
  // The values that would be saved, not the rounded ones a box may show.
  const double maxima = FMaxima.Valor();
  const double minima = FMinima.Valor();
  const double aprobacion = FAprobacion.Valor();
  // A wrong pass mark puts the focus on the minimum, as the program always
  // has: the bounds are read together there.
  return Comprueba({
      {maxima <= minima, stMinimaMayor, ediNotaMinima},
      {aprobacion > maxima, stAprobacionMayor, ediNotaMinima},
      {aprobacion < minima, stAprobacionMenor, ediNotaMinima},
      {ediPeriodo->value() > ediCantPeriodos->value(), stPeriodoMayor, ediPeriodo},
  });
}

void TfrmConfiguracion::btnAceptarClick() {
  if (!DatosValidos() || !ConfirmaFueraDeEscala() || !ConfirmaSinDecimales() ||
      !ConfirmaPonderacion())
    return;
  GuardaEnBD();
  accept();
}

bool TfrmConfiguracion::ConfirmaFueraDeEscala() {
  const double minima = FMinima.Valor();
  const double maxima = FMaxima.Valor();
  // Only a new scale can leave grades outside it; counting them reads every
  // grade of the file, so an unchanged scale is not checked again.
  const bool escalaNueva = FMinima.Decimas() != DMValores->GetNumero(TClave::NotaMinima) ||
                           FMaxima.Decimas() != DMValores->GetNumero(TClave::NotaMaxima);
  const TFueraDeEscala fuera =
      escalaNueva ? DMTarea->NotasFueraDeEscala(minima, maxima) : TFueraDeEscala{};
  if (fuera.Notas == 0 && fuera.Tareas == 0)
    return true;
  const QLocale espanol(QLocale::Spanish, QLocale::Spain);
  const QString pregunta = stPreguntaFueraEscala.arg(
      Cuantas(fuera.Notas, fuera.Tareas), espanol.toString(minima), espanol.toString(maxima));
  return CuadroDlg(pregunta, mtConfirmation, mbYes | mbNo, 0) == mrYes;
}

bool TfrmConfiguracion::ConfirmaSinDecimales() {
  // Without decimals every output shows a grade rounded; a stored fraction
  // is rounded once, here, so that what the teacher sees is what is stored.
  // Asked when decimals go off, as the scale is when it changes.
  FRedondeaNotas = false;
  if (chkDecimales->isChecked() || DMValores->GetNumero(TClave::Decimales) != 1)
    return true;
  const TNotasConDecimales conDecimales = DMTarea->NotasConDecimales();
  if (conDecimales.Notas == 0 && conDecimales.Tareas == 0)
    return true;
  if (CuadroDlg(stPreguntaSinDecimales.arg(Cuantas(conDecimales.Notas, conDecimales.Tareas)),
                mtConfirmation, mbYes | mbNo, 0) != mrYes)
    return false;
  FRedondeaNotas = true;
  return true;
}

bool TfrmConfiguracion::ConfirmaPonderacion() {
  // Said once, when weighting goes on; the teacher may go on all the same.
  if (!radPonderar->isChecked() || DMValores->GetNumero(TClave::Ponderar) == 1)
    return true;
  QString aviso;
  if (!DMTipo->HayTipos()) {
    aviso = stPonderarSinTipos;
  } else {
    const qint32 sinTipo = DMTipo->TareasSinTipo();
    if (sinTipo > 0)
      aviso = sinTipo == 1 ? stPonderarUnaSinTipo : stPonderarSinTipo.arg(sinTipo);
  }
  return aviso.isEmpty() || CuadroDlg(aviso, mtConfirmation, mbYes | mbNo, 0) == mrYes;
}

void TfrmConfiguracion::GuardaEnBD() {
  // All or nothing: a file that fails half-way keeps its old settings.
  TTransaccion t(*DM);
  if (FRedondeaNotas)
    DMTarea->RedondeaNotas();
  DMValores->SetNumero(TClave::NotaMaxima, FMaxima.Decimas());
  DMValores->SetNumero(TClave::NotaMinima, FMinima.Decimas());
  DMValores->SetNumero(TClave::NotaAprobacion, FAprobacion.Decimas());
  DMValores->SetNumero(TClave::Decimales, chkDecimales->isChecked() ? 1 : 0);
  DMValores->SetNumero(TClave::SumarNotas, radSumar->isChecked() ? 1 : 0);
  DMValores->SetNumero(TClave::Ponderar, radPonderar->isChecked() ? 1 : 0);
  DMValores->SetNumero(TClave::NoPresentado, chkNPMinima->isChecked() ? 1 : 0);
  DMValores->SetTexto(TClave::Linea1, ediLinea1->text());
  DMValores->SetTexto(TClave::Linea2, ediLinea2->text());
  DMValores->SetTexto(TClave::Linea3, ediLinea3->text());
  DMValores->SetNumero(TClave::Periodos, ediCantPeriodos->value());
  DMValores->SetNumero(TClave::Gestion, ediGestion->value());
  DMValores->SetNumero(TClave::Periodo, ediPeriodo->value());
  DMValores->SetNumero(TClave::SoloNota, radSoloNota->isChecked() ? 1 : 0);
  DMValores->SetNumero(TClave::UnirApellidos, chkUnirApellidos->isChecked() ? 1 : 0);
  t.Confirma();
}
