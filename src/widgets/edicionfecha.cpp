#include "widgets/edicionfecha.h"

#include "base/reloj.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// The date that stands for "empty": the edit's minimum, shown as nothing.
const QDate VACIA(1900, 1, 1);
} // namespace

TEdicionFecha::TEdicionFecha(QWidget *padre) : QDateEdit(padre) {
  // Spanish month and day names whatever the system's language.
  setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
  setCalendarPopup(true);
  setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  setMinimumDate(VACIA);
  setSpecialValueText(QStringLiteral(" "));
  calendarWidget()->setLocale(locale());
  calendarWidget()->setGridVisible(true);
  setDate(VACIA);
}

QDate TEdicionFecha::Fecha() const { return date() == VACIA ? QDate() : date(); }

void TEdicionFecha::FijaFecha(const QDate &fecha) {
  setDate(fecha.isValid() && fecha > VACIA ? fecha : VACIA);
}

void TEdicionFecha::keyPressEvent(QKeyEvent *evento) {
  const bool borra = evento->key() == Qt::Key_Delete || evento->key() == Qt::Key_Backspace;
  if (borra && lineEdit()->selectedText() == lineEdit()->text()) {
    FijaFecha(QDate());
    return;
  }
  // Typing into an empty edit starts from today rather than from 1900.
  if (Vacia() && !evento->text().isEmpty() && evento->text().at(0).isDigit())
    setDate(Hoy());
  QDateEdit::keyPressEvent(evento);
}

void TEdicionFecha::mousePressEvent(QMouseEvent *evento) {
  const bool vacia = Vacia();
  QDateEdit::mousePressEvent(evento);
  // The calendar of an empty edit shows today's month, with no day chosen
  // yet (choosing one would fill the edit).
  if (vacia)
    calendarWidget()->setCurrentPage(Hoy().year(), Hoy().month());
}
