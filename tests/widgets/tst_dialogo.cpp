// The dialog base, the error wrapper and the drop-down lists.
#include "support/grabadora.h"
#include "support/principal_prueba.h"
#include "widgets/combos.h"
#include "widgets/dialogo.h"
#include "widgets/edicionfecha.h"
#include "widgets/errores.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

class TDialogoPrueba : public TDialogo {
public:
  int Cargas = 0;
  bool Falla = false;
  QLineEdit *ediNombre = new QLineEdit(this);

  void FormShow() override {
    ++Cargas;
    ediNombre->setText(QStringLiteral("desde la base"));
    if (Falla)
      throw std::runtime_error("disco lleno");
  }
  void Guarda() { throw std::runtime_error("no se pudo guardar"); }
  void Nombre(const QString &texto) { ediNombre->setText(texto + texto); }
  static inline int Avisos = 0;
  void Aviso() { ++Avisos; }
};

} // namespace

class TstDialogo : public QObject {
  Q_OBJECT

private slots:
  // Restoring a minimised dialog does not load it again, so what the user
  // typed stays; showing it again for the next record does.
  void CargaUnaVezPorMuestra() {
    TDialogoPrueba dlg;
    dlg.show();
    QCOMPARE(dlg.Cargas, 1);
    dlg.ediNombre->setText(QStringLiteral("tecleado"));
    dlg.showMinimized();
    dlg.showNormal();
    QCOMPARE(dlg.Cargas, 1);
    QCOMPARE(dlg.ediNombre->text(), QStringLiteral("tecleado"));
    dlg.hide();
    dlg.show();
    QCOMPARE(dlg.Cargas, 2);
    QCOMPARE(dlg.ediNombre->text(), QStringLiteral("desde la base"));
  }

  // A showing whose loading fails is reported and never appears: the
  // dialog closes as cancelled, and what an earlier showing left in it is
  // never on screen to be saved. The next showing loads afresh.
  void CargaFallidaNoSeMuestra() {
    TGrabadora grabadora;
    TDialogoPrueba dlg;
    dlg.show();
    dlg.ediNombre->setText(QStringLiteral("de la muestra anterior"));
    dlg.hide();

    dlg.Falla = true;
    QSignalSpy cancelado(&dlg, &QDialog::rejected);
    dlg.show();
    QCOMPARE(grabadora.Textos(), QStringList{"disco lleno"});
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(cancelado.count(), 1);
    QCOMPARE(dlg.exec(), int(QDialog::Rejected)); // modal: the same, no event loop left waiting
    QCOMPARE(grabadora.Textos().size(), 2);

    dlg.Falla = false;
    dlg.show();
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.Cargas, 4);
  }

  // An error in a handler is reported in an error box and the dialog stays
  // open as it was.
  void ErroresAlInforme() {
    TGrabadora grabadora;
    TDialogoPrueba dlg;
    dlg.show();
    QPushButton boton;
    Conecta(&boton, &QPushButton::clicked, &dlg, &TDialogoPrueba::Guarda);
    boton.click();
    QCOMPARE(grabadora.Textos().last(), QStringLiteral("no se pudo guardar"));
    QCOMPARE(grabadora.Mensajes.last().Tipo, mtError);
    QVERIFY(dlg.isVisible());

    // A handler takes the first arguments of the signal.
    QLineEdit edicion;
    Conecta(&edicion, &QLineEdit::textEdited, &dlg, &TDialogoPrueba::Nombre);
    QTest::keyClicks(&edicion, QStringLiteral("ab"));
    QCOMPARE(dlg.ediNombre->text(), QStringLiteral("abab"));
  }

  // A date edit that may be empty: it reads as no date, shows nothing, and
  // Delete over its whole text empties it again.
  void EdicionFechaVacia() {
    TEdicionFecha fecha;
    fecha.show();
    QVERIFY(fecha.Vacia());
    QVERIFY(!fecha.Fecha().isValid());
    QCOMPARE(fecha.text().trimmed(), QString());
    fecha.FijaFecha(QDate(2026, 3, 2));
    QCOMPARE(fecha.Fecha(), QDate(2026, 3, 2));
    QCOMPARE(fecha.text(), QStringLiteral("02/03/2026"));
    fecha.selectAll();
    QTest::keyClick(&fecha, Qt::Key_Delete);
    QVERIFY(fecha.Vacia());
    fecha.FijaFecha(QDate(1850, 1, 1)); // before the edit's range: no date
    QVERIFY(fecha.Vacia());
    // Its calendar speaks Spanish on any system.
    QCOMPARE(fecha.calendarWidget()->locale().language(), QLocale::Spanish);
  }

  // A child that signals while the dialog is being destroyed (an editor
  // losing the focus) does not reach the handler of a half-destroyed dialog.
  void NadaLlegaAUnDialogoDestruido() {
    auto *dlg = new TDialogoPrueba;
    Conecta(dlg->ediNombre, &QObject::destroyed, dlg, &TDialogoPrueba::Aviso);
    Conecta(dlg->ediNombre, &QLineEdit::textChanged, dlg, &TDialogoPrueba::Aviso);
    dlg->ediNombre->setText(QStringLiteral("vivo"));
    QCOMPARE(TDialogoPrueba::Avisos, 1);
    delete dlg;
    QCOMPARE(TDialogoPrueba::Avisos, 1);
  }

  // Filling a list fires no change signal, and leaves nothing selected.
  void LlenaComboSinSenales() {
    QComboBox combo;
    combo.addItem(QStringLiteral("viejo"), 99);
    QSignalSpy cambios(&combo, &QComboBox::currentIndexChanged);
    LlenaCombo(&combo, {{QStringLiteral("Primero A"), 4}, {QStringLiteral("Segundo B"), 2}});
    QCOMPARE(cambios.count(), 0);
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.itemData(1).toInt(), 2);
    LlenaCombo(&combo, {});
    QCOMPARE(combo.count(), 0);
  }
};

TIZARO_PRUEBA_MAIN(TstDialogo)
#include "tst_dialogo.moc"
