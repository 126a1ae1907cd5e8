#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

// A date edit that may be empty, in day-month-year order, with a calendar
// pop-up. It is a plain line edit: the teacher types the date as it is
// written ("12/10/2026", "12-10-2026", "12.10.2026", "12102026", a year of
// two digits meaning 20yy), the text stays exactly as typed, and Tab always
// leaves it. The date is read from the text at every read; leaving the edit
// rewrites a real date as dd/mm/yyyy. The calendar opens with its button
// (which takes no focus), Alt+Down or F4; Escape closes it, picking a day
// fills the edit.
class TEdicionFecha : public QLineEdit {
  Q_OBJECT

public:
  explicit TEdicionFecha(QWidget *padre = nullptr);

  // The date written; invalid when the edit is empty or its text is not a
  // real date.
  QDate Fecha() const;
  // An invalid date empties the edit.
  void FijaFecha(const QDate &fecha);
  // Nothing written.
  bool Vacia() const;
  // Something written that is not a real date (31/02/2026, 12/10).
  bool Invalida() const { return !Vacia() && !Fecha().isValid(); }

  QCalendarWidget *calendarWidget() const { return FCalendario; }
  void AbreCalendario();

  // The date a typed text stands for, or an invalid date.
  static QDate Interpreta(const QString &texto);

protected:
  void keyPressEvent(QKeyEvent *evento) override;
  void focusInEvent(QFocusEvent *evento) override;
  void focusOutEvent(QFocusEvent *evento) override;

private:
  void DiaElegido(QDate dia);

  QCalendarWidget *FCalendario;
};
