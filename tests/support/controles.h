#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

// Working a dialog's controls by their names, as a user would.

inline void Escribe(QWidget &ventana, const char *edicion, const QString &texto) {
  auto *e = ventana.findChild<QLineEdit *>(QString::fromLatin1(edicion));
  if (!e)
    qFatal("No edit %s in %s", edicion, ventana.metaObject()->className());
  e->setText(texto);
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
