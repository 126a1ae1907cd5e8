#pragma once

#include <QDateEdit>

// A date edit with a calendar pop-up that may be empty, in day-month-year
// order. Empty, it shows nothing and reads as an invalid date (the date 0
// of the program's forms). Delete or Backspace with the whole text
// selected empties it; picking a day in the calendar or typing fills it.
class TEdicionFecha : public QDateEdit {
  Q_OBJECT

public:
  explicit TEdicionFecha(QWidget *padre = nullptr);

  QDate Fecha() const;
  // An invalid date empties the edit.
  void FijaFecha(const QDate &fecha);
  bool Vacia() const { return !Fecha().isValid(); }

protected:
  void keyPressEvent(QKeyEvent *evento) override;
  void mousePressEvent(QMouseEvent *evento) override;
};
