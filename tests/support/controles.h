#pragma once

#include "support/grabadora.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

// Working a dialog's controls by their names, as a user would.

inline void Escribe(QWidget &ventana, const char *edicion, const QString &texto) {
  auto *e = ventana.findChild<QLineEdit *>(QString::fromLatin1(edicion));
  if (!e)
    qFatal("No edit %s in %s", edicion, ventana.metaObject()->className());
  e->setText(texto);
}

// A control of the window by its name; the test stops when there is none.
template <class T> T *Control(QWidget &ventana, const char *nombre) {
  auto *control = ventana.findChild<T *>(QString::fromLatin1(nombre));
  if (!control)
    qFatal("No control %s in %s", nombre, ventana.metaObject()->className());
  return control;
}

inline QString Texto(QWidget &ventana, const char *edicion) {
  return ventana.findChild<QLineEdit *>(QString::fromLatin1(edicion))->text();
}

inline void Pulsa(QWidget &ventana, const char *boton) {
  auto *b = ventana.findChild<QAbstractButton *>(QString::fromLatin1(boton));
  if (!b)
    qFatal("No button %s in %s", boton, ventana.metaObject()->className());
  QTest::mouseClick(b, Qt::LeftButton);
}

// Types `texto` into the widget one character at a time, any letter (the
// test library's own key clicks know only some accented letters).
inline void Teclea(QWidget *control, const QString &texto) {
  for (const QChar c : texto) {
    QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(control, &pulsada);
    QKeyEvent soltada(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(control, &soltada);
  }
}

// Minimises the window and restores it as a desktop does: meanwhile the
// window manager hands the activation to another window (which ends an
// open editor's edit), and gives it back with the restore.
inline void MinimizaYRestauraVentana(QWidget &ventana) {
  ventana.showMinimized();
  {
    QWidget otra;
    otra.show();
    otra.activateWindow();
    if (!QTest::qWaitForWindowActive(&otra))
      qFatal("Another window did not take the activation");
    ventana.showNormal();
    ventana.activateWindow();
  }
  if (!QTest::qWaitForWindowActive(&ventana))
    qFatal("The restored window did not become active");
}

// Keys pressed one by one, each on the widget with the focus, as the
// teacher presses them: '\n' is Enter, '\x1b' Escape. After Enter the
// grids commit on the next turn of the event loop, which runs.
inline void Pulsaciones(const QString &teclas) {
  for (const QChar c : teclas) {
    QWidget *foco = QApplication::focusWidget();
    if (!foco)
      qFatal("No widget has the focus");
    if (c == QLatin1Char('\n')) {
      QTest::keyClick(foco, Qt::Key_Return);
      QCoreApplication::processEvents();
    } else if (c == QChar(0x1b)) {
      QTest::keyClick(foco, Qt::Key_Escape);
    } else {
      QTest::keyClicks(foco, QString(c));
    }
  }
}

// The names of the controls that Tab (Shift+Tab when `atras`) visits from
// `desde` until the focus comes back to it; a control without a name is
// named by its nearest named parent. The window must be active.
inline QStringList RecorridoTab(QWidget *desde, bool atras = false) {
  desde->setFocus(Qt::TabFocusReason);
  QStringList nombres;
  // Bounded, so that a control that keeps the focus shows up as repeats.
  for (int i = 0; i < 30; ++i) {
    QTest::keyClick(QApplication::focusWidget(), atras ? Qt::Key_Backtab : Qt::Key_Tab,
                    atras ? Qt::ShiftModifier : Qt::NoModifier);
    QWidget *w = QApplication::focusWidget();
    if (!w || w == desde)
      break;
    while (w->objectName().isEmpty() && w->parentWidget())
      w = w->parentWidget();
    nombres << w->objectName();
  }
  return nombres;
}

// Picks the row whose column `campo` holds `valor` in the chooser's list,
// then presses Aceptar (or cancels, with no value); notes the codes listed.
inline TGuionModal::Paso Elige(const char *lista, const char *campo, const QVariant &valor,
                               QStringList *listados = nullptr) {
  return [=](QDialog *d) {
    auto *vista = d->findChild<QTableView *>(QString::fromLatin1(lista));
    const auto *modelo = qobject_cast<QSqlQueryModel *>(vista->model());
    const int columna = modelo->record().indexOf(QString::fromLatin1(campo));
    QStringList vistos;
    for (int r = 0; r < modelo->rowCount(); ++r) {
      vistos << modelo->index(r, columna).data().toString();
      if (modelo->index(r, columna).data() == valor)
        vista->setCurrentIndex(modelo->index(r, columna));
    }
    if (listados)
      *listados << vistos.join(QLatin1Char(','));
    if (valor.isValid())
      Pulsa(*d, "btnAceptar");
    else
      d->reject();
    return d->result();
  };
}
