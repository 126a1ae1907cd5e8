// Length limits on what the teacher types, never on what was loaded.
#include "support/principal_prueba.h"
#include "widgets/limitetexto.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Filler for loaded text; the letters typed in the rows differ from x, so the result shows which
// ones were kept.
QString Letras(int n) { return QString(n, QLatin1Char('x')); }

// The same steps on both kinds of edit.
struct TEdicion {
  // Crea hands out the edits as TEdicion pointers, so deleting one must reach the derived
  // destructor, which destroys the widget held by value.
  virtual ~TEdicion() = default;
  virtual QWidget *Widget() = 0;
  virtual void Carga(const QString &texto) = 0;
  virtual QString Texto() = 0;
  virtual void Cursor(int posicion) = 0;
  // Typed at the cursor as one edit, as an input method types a character
  // outside the basic plane.
  virtual void Inserta(const QString &texto) = 0;
};

struct TLinea : TEdicion {
  QLineEdit e;
  explicit TLinea(int limite) { LimitaTexto(&e, limite); }
  QWidget *Widget() override { return &e; }
  void Carga(const QString &texto) override { e.setText(texto); }
  QString Texto() override { return e.text(); }
  void Cursor(int posicion) override { e.setCursorPosition(posicion); }
  void Inserta(const QString &texto) override { e.insert(texto); }
};

struct TMemo : TEdicion {
  QPlainTextEdit e;
  explicit TMemo(int limite) { LimitaTexto(&e, limite); }
  QWidget *Widget() override { return &e; }
  void Carga(const QString &texto) override { e.setPlainText(texto); }
  QString Texto() override { return e.toPlainText(); }
  // textCursor() returns a copy, so moving it does nothing on screen until setTextCursor puts it
  // back.
  void Cursor(int posicion) override {
    QTextCursor c = e.textCursor();
    c.setPosition(posicion);
    e.setTextCursor(c);
  }
  void Inserta(const QString &texto) override { e.insertPlainText(texto); }
};

std::unique_ptr<TEdicion> Crea(bool memo, int limite) {
  if (memo)
    return std::make_unique<TMemo>(limite);
  return std::make_unique<TLinea>(limite);
}

} // namespace

class TstLimiteTexto : public QObject {
  Q_OBJECT

private slots:
  // QtTest pairs this with Casos by name and runs Casos once per row, each time with a new edit.
  void Casos_data() {
    QTest::addColumn<bool>("memo");
    QTest::addColumn<QString>("cargado");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("esperado");
    // One character but two UTF-16 units, so QString::size() counts it as 2 while the limit has to
    // count it as 1.
    const QString cara = QString::fromUtf8("\U0001F600");
    for (const bool memo : {false, true}) {
      const char *tipo = memo ? "memo: " : "line: ";
      // Fills the first column, so each row streams only the other four; the prefix keeps row
      // names distinct between the two kinds.
      const auto fila = [&](const char *nombre) -> QTestData & {
        return QTest::newRow(qPrintable(QString::fromLatin1(tipo) + QLatin1String(nombre))) << memo;
      };
      fila("loaded longer text kept") << Letras(15) << -1 << QString() << Letras(15);
      fila("loaded longer text cannot grow")
          << Letras(15) << -1 << QStringLiteral("ab") << Letras(15);
      // The loaded length, not 10, is the ceiling here: backspace leaves 14, "a" brings it back to
      // 15, and "b" is refused.
      fila("loaded longer text can be corrected")
          << Letras(15) << 15 << QStringLiteral("\bab") << Letras(14) + QLatin1Char('a');
      fila("typing stops at the limit")
          << QString() << 0 << QStringLiteral("abcdefghijklm") << QStringLiteral("abcdefghij");
      // 8 letters leave room for two: X and Y go in at position 2, Z is dropped, and "gh" stays at
      // the end.
      fila("what was typed goes, not the end")
          << QStringLiteral("abcdefgh") << 2 << QStringLiteral("XYZ")
          << QStringLiteral("abXYcdefgh");
      // 8 letters and two faces make 10 characters, though 12 UTF-16 units, so both fit.
      fila("a character is never split")
          << Letras(8) << -1 << cara + cara << Letras(8) + cara + cara;
      fila("a character up to the limit fits") << Letras(9) << -1 << cara << Letras(9) + cara;
      fila("a character past the limit goes whole") << Letras(10) << -1 << cara << Letras(10);
    }
  }
  void Casos() {
    QFETCH(bool, memo);
    QFETCH(QString, cargado);
    QFETCH(int, cursor);
    QFETCH(QString, tecleado);
    QFETCH(QString, esperado);
    const auto edicion = Crea(memo, 10);
    edicion->Widget()->show();
    edicion->Carga(cargado);
    // A negative cursor stands for the end of the loaded text.
    edicion->Cursor(cursor < 0 ? int(cargado.size()) : cursor);
    // Each \b becomes one Backspace between parts: "\bab" splits into "" and "ab", so the key
    // comes before the letters. An empty string gives one empty part and types nothing.
    const QStringList partes = tecleado.split(QLatin1Char('\b'));
    for (int i = 0; i < partes.size(); ++i) {
      if (i > 0)
        QTest::keyClick(edicion->Widget(), Qt::Key_Backspace);
      const QString &parte = partes.at(i);
      // A surrogate pair goes in as one edit; the extra j++ steps over its low half, which would
      // otherwise be typed again alone.
      for (qsizetype j = 0; j < parte.size(); ++j)
        if (parte.at(j).isHighSurrogate())
          edicion->Inserta(parte.mid(j++, 2));
        else
          QTest::keyClicks(edicion->Widget(), QString(parte.at(j)));
    }
    QCOMPARE(edicion->Texto(), esperado);
  }

  // A paste is cut to what fits, at the place it went in.
  void PegadoCortado() {
    // 6 loaded letters leave room for 4 of the 9 pasted, which land at position 3. A failed
    // QCOMPARE returns at once, so the memo is tried only after the line edit passes.
    for (const bool memo : {false, true}) {
      const auto edicion = Crea(memo, 10);
      edicion->Widget()->show();
      edicion->Carga(QStringLiteral("abcdef"));
      edicion->Cursor(3);
      QApplication::clipboard()->setText(QStringLiteral("123456789"));
      QTest::keyClick(edicion->Widget(), Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(edicion->Texto(), QStringLiteral("abc1234def"));
    }
  }

  // The limit can change between showings (one dialog for several lists);
  // a text loaded after the change is still kept whole.
  void LimiteCambiado() {
    QLineEdit e;
    LimitaTexto(&e, 10);
    // The later call must win: with 10 still in force all six typed letters would fit.
    LimitaTexto(&e, 4);
    e.show();
    QTest::keyClicks(&e, QStringLiteral("abcdef"));
    QCOMPARE(e.text(), QStringLiteral("abcd"));
    e.setText(Letras(6));
    QCOMPARE(e.text(), Letras(6));
  }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp.
TIZARO_PRUEBA_MAIN(TstLimiteTexto)
#include "tst_limitetexto.moc"
