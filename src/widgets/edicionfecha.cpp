#include "widgets/edicionfecha.h"

#include "base/recursos.h"
#include "base/reloj.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>

namespace {

const QString FORMATO = QStringLiteral("dd/MM/yyyy");

// Earlier dates are typing slips (a year written 0026), never a date of a
// grade book.
const QDate PRIMERA(1900, 1, 1);

QDate Compone(int anio, int mes, int dia) {
  const QDate fecha(anio, mes, dia);
  return fecha.isValid() && fecha >= PRIMERA ? fecha : QDate();
}

// A year of two digits is one of this century.
int Anio(const QString &digitos) {
  return digitos.size() == 2 ? 2000 + digitos.toInt() : digitos.toInt();
}

} // namespace

TEdicionFecha::TEdicionFecha(QWidget *padre)
    : QLineEdit(padre), FCalendario(new QCalendarWidget(this)) {
  setMaxLength(10);
  setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/.-]*")), this));
  setPlaceholderText(stFormatoFecha);

  // The calendar is a window of its own, owned by the edit; Spanish month
  // and day names whatever the system's language.
  FCalendario->setWindowFlags(Qt::Popup);
  FCalendario->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
  FCalendario->setGridVisible(true);
  // The line edit's own button for an action never takes the focus, so Tab
  // goes from the text straight to the next control.
  QAction *abrir = addAction(QIcon::fromTheme(QStringLiteral("x-office-calendar"),
                                              style()->standardIcon(QStyle::SP_ArrowDown)),
                             QLineEdit::TrailingPosition);
  abrir->setObjectName(QStringLiteral("actCalendario"));
  connect(abrir, &QAction::triggered, this, &TEdicionFecha::AbreCalendario);
  connect(FCalendario, &QCalendarWidget::clicked, this, &TEdicionFecha::DiaElegido);
  connect(FCalendario, &QCalendarWidget::activated, this, &TEdicionFecha::DiaElegido);
}

QDate TEdicionFecha::Interpreta(const QString &texto) {
  static const QRegularExpression separada(
      QStringLiteral("^([0-9]{1,4})[/.-]([0-9]{1,2})[/.-]([0-9]{1,4})$"));
  static const QRegularExpression seguida(QStringLiteral("^([0-9]{2})([0-9]{2})([0-9]{2,4})$"));
  const QString t = texto.trimmed();
  QRegularExpressionMatch m = separada.match(t);
  if (m.hasMatch()) {
    const QString primero = m.captured(1);
    const QString ultimo = m.captured(3);
    // Year first only as a whole year, the way files and spreadsheets
    // write dates (2026-10-12); otherwise day first.
    if (primero.size() == 4 && ultimo.size() <= 2)
      return Compone(primero.toInt(), m.captured(2).toInt(), ultimo.toInt());
    if (primero.size() <= 2 && (ultimo.size() == 2 || ultimo.size() == 4))
      return Compone(Anio(ultimo), m.captured(2).toInt(), primero.toInt());
    return QDate();
  }
  m = seguida.match(t);
  if (m.hasMatch() && m.captured(3).size() != 3)
    return Compone(Anio(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
  return QDate();
}

QDate TEdicionFecha::Fecha() const { return Interpreta(text()); }

bool TEdicionFecha::Vacia() const { return text().trimmed().isEmpty(); }

void TEdicionFecha::FijaFecha(const QDate &fecha) {
  setText(fecha.isValid() && fecha >= PRIMERA ? fecha.toString(FORMATO) : QString());
}

void TEdicionFecha::AbreCalendario() {
  // An empty edit opens on today's month; nothing is written until a day is
  // picked.
  const QDate fecha = Fecha();
  const QDate inicial = fecha.isValid() ? fecha : Hoy();
  FCalendario->setSelectedDate(inicial);
  FCalendario->setCurrentPage(inicial.year(), inicial.month());
  const QSize tamano = FCalendario->sizeHint();
  QPoint posicion = mapToGlobal(QPoint(0, height()));
  if (const QScreen *pantalla = screen()) {
    // Above the edit when there is no room below it, and never off the side.
    const QRect area = pantalla->availableGeometry();
    if (posicion.y() + tamano.height() > area.bottom())
      posicion.setY(mapToGlobal(QPoint(0, 0)).y() - tamano.height());
    posicion.setX(qMax(area.left(), qMin(posicion.x(), area.right() - tamano.width())));
  }
  FCalendario->setGeometry(QRect(posicion, tamano));
  FCalendario->show();
  FCalendario->setFocus(Qt::PopupFocusReason);
}

void TEdicionFecha::DiaElegido(QDate dia) {
  FCalendario->hide();
  FijaFecha(dia);
  setFocus(Qt::PopupFocusReason);
}

void TEdicionFecha::keyPressEvent(QKeyEvent *evento) {
  const Qt::KeyboardModifiers teclas = evento->modifiers() & ~Qt::KeypadModifier;
  if ((evento->key() == Qt::Key_Down && teclas == Qt::AltModifier) ||
      (evento->key() == Qt::Key_F4 && teclas == Qt::NoModifier)) {
    AbreCalendario();
    return;
  }
  QLineEdit::keyPressEvent(evento);
}

void TEdicionFecha::focusInEvent(QFocusEvent *evento) {
  QLineEdit::focusInEvent(evento);
  // Whatever brings the focus here but a click or the calendar closing
  // selects the date, so that typing replaces it: the edit is full at ten
  // characters and would take nothing more.
  if (evento->reason() != Qt::MouseFocusReason && evento->reason() != Qt::PopupFocusReason)
    selectAll();
}

void TEdicionFecha::focusOutEvent(QFocusEvent *evento) {
  QLineEdit::focusOutEvent(evento);
  // A real date is shown the one way; anything else stays as typed, for the
  // form to refuse with its message.
  const QDate fecha = Fecha();
  if (fecha.isValid() && text() != fecha.toString(FORMATO))
    setText(fecha.toString(FORMATO));
}
