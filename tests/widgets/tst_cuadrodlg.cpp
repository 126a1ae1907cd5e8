/*
 * Checks the program's message boxes, from building them to reporting an error nobody caught. The
 * first tests build a box from a message record and inspect it or click its buttons without
 * running it modally, so nothing waits for a user. Later ones put a recorder in place of the user:
 * it must exist before the call that asks or reports, hands back scripted answers and keeps what
 * was asked. The last ones throw inside a button's slot and read from the recorder what was
 * reported.
 */
#include "base/plantillareporte.h"
#include "base/recursos.h"
#include "base/utiles.h"
#include "data/datamodule.h"
#include "libros/libro.h"
#include "support/grabadora.h"
#include "support/principal_prueba.h"
#include "widgets/cuadrodlg.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Sorted because the order of a box's buttons depends on the platform's layout. Expected lists
// must therefore be written in sorted order: a yes/no box gives "No", "Si" wherever the buttons
// stand.
QStringList Captions(const QMessageBox &caja) {
  QStringList textos;
  for (QAbstractButton *b : caja.buttons())
    textos << b->text();
  textos.sort();
  return textos;
}

// Matches the whole caption exactly and gives nullptr when no button has it, so callers check
// before clicking. The button still belongs to the box and dies with it.
QAbstractButton *Boton(const QMessageBox &caja, const QString &texto) {
  for (QAbstractButton *b : caja.buttons()) {
    if (b->text() == texto)
      return b;
  }
  return nullptr;
}

} // namespace

class TstCuadroDlg : public QObject {
  Q_OBJECT

private slots:
  void CaptionsYCodigos_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("botones");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("pulsado");
    QTest::addColumn<int>("codigo");
    QTest::newRow("error OK") << int(mtError) << int(mbOK) << "Error" << QStringList{"Aceptar"}
                              << "Aceptar" << int(mrOk);
    // The same box appears in two rows with a different button pressed, so a code that ignored the
    // button could not pass both.
    QTest::newRow("question yes") << int(mtConfirmation) << int(mbYes | mbNo) << "Confirmación"
                                  << QStringList{"No", "Si"} << "Si" << int(mrYes);
    QTest::newRow("question no") << int(mtConfirmation) << int(mbYes | mbNo) << "Confirmación"
                                 << QStringList{"No", "Si"} << "No" << int(mrNo);
    QTest::newRow("information") << int(mtInformation) << int(mbOK) << "Información"
                                 << QStringList{"Aceptar"} << "Aceptar" << int(mrOk);
    QTest::newRow("warning, all buttons")
        << int(mtWarning) << int(mbOK | mbCancel | mbAbort | mbRetry | mbIgnore | mbAll)
        << "Advertencia"
        << QStringList{"Abortar", "Aceptar", "Cancelar", "Ignorar", "Repetir", "Todos"} << "Todos"
        << int(mrAll);
    QTest::newRow("retry") << int(mtWarning) << int(mbRetry | mbAbort) << "Advertencia"
                           << QStringList{"Abortar", "Repetir"} << "Repetir" << int(mrRetry);
  }
  // The box is never shown: click() works on a hidden button and the box still notes it as the one
  // clicked, which is what the code is then read from.
  void CaptionsYCodigos() {
    QFETCH(int, tipo);
    QFETCH(int, botones);
    QFETCH(QString, titulo);
    QFETCH(QStringList, captions);
    QFETCH(QString, pulsado);
    QFETCH(int, codigo);
    // The table carries plain ints, so the type and the button set are rebuilt here. The false
    // asks for a box titled by its type.
    const TMensaje m{QStringLiteral("¿Seguro?"), TMsgDlgType(tipo),
                     TMsgDlgButtons::fromInt(botones), false, QString()};
    const auto caja = CreaCuadro(m);
    QCOMPARE(caja->windowTitle(), titulo);
    QCOMPARE(caja->text(), QStringLiteral("¿Seguro?"));
    QCOMPARE(Captions(*caja), captions);
    QAbstractButton *b = Boton(*caja, pulsado);
    QVERIFY(b);
    b->click();
    QCOMPARE(int(CodigoPulsado(*caja)), codigo);
  }

  // Rejecting the box directly leaves no clicked button. Only "yes" is ruled out, since a
  // confirmation closed without an answer must not let the action go ahead; which other code comes
  // back is left open.
  void CerrarSinBotonNoEsSi() {
    const auto caja =
        CreaCuadro({QStringLiteral("x"), mtConfirmation, mbYes | mbNo, false, QString()});
    caja->reject();
    QVERIFY(CodigoPulsado(*caja) != mrYes);
  }

  void CuadroEstandarLlevaElTituloDeLaAplicacion() {
    // With the fourth value true the title no longer follows the type, though the icon still does.
    const auto caja = CreaCuadro({QStringLiteral("x"), mtInformation, mbOK, true, QString()});
    QCOMPARE(caja->windowTitle(), QStringLiteral("Tizaro: Vendaluz"));
    QCOMPARE(caja->icon(), QMessageBox::Information);
  }

  // A message quotes stored names as they are, and keeps the engine's own
  // words under its details.
  void TextoPlanoYDetalle_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("detalle");
    QTest::newRow("comparison signs") << "No se pudo guardar «a<b y b>c»."
                                      << "";
    QTest::newRow("tags, with details") << "¿Desea borrar a <b>Ana</b>?"
                                        << "database is locked Unable to fetch row";
  }
  void TextoPlanoYDetalle() {
    QFETCH(QString, texto);
    QFETCH(QString, detalle);
    const auto caja = CreaCuadro({texto, mtError, mbOK, false, detalle});
    // text() returns the string as it was set whatever the format, so it alone would not show that
    // tags are displayed literally. The format check covers that: automatic detection could take
    // "<b>Ana</b>" for markup and show a bold name.
    QCOMPARE(caja->textFormat(), Qt::PlainText);
    QCOMPARE(caja->text(), texto);
    QCOMPARE(caja->detailedText(), detalle);
  }

  // A line thousands of characters long (a path from a damaged settings
  // file) is shown cut in the middle, its start and end kept, never half of
  // a character; the other lines stay whole.
  void LineaLargaSeAbrevia_data() {
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("relleno");
    QTest::addColumn<QString>("fin");
    QTest::newRow("path") << "/media/usb/"
                          << "x"
                          << "/ejemplo.db3";
    // 2 × 150 characters would end on half of the 75th and 76th emoji.
    QTest::newRow("surrogate pairs") << "a" << QString::fromUtf8("\xF0\x9F\x93\x9A") << "z";
  }
  void LineaLargaSeAbrevia() {
    QFETCH(QString, inicio);
    QFETCH(QString, relleno);
    QFETCH(QString, fin);
    // The path row gives 11 + 4000 + 12 = 4023 units. An emoji takes two UTF-16 units, so the
    // other row gives 1 + 8000 + 1 = 8002, and the leading "a" puts every pair on an odd index,
    // where an even cut splits it.
    const QString linea = inicio + relleno.repeated(4000) + fin;
    const auto caja = CreaCuadro({stErrorConexion + QStringLiteral("\n\n") + linea +
                                      QStringLiteral("\n") + stArchivoInexistente,
                                  mtError, mbOK, false, QString()});
    const QStringList lineas = caja->text().split(u'\n');
    // Four pieces: the heading, the empty one between the two line breaks, the long line and the
    // closing sentence.
    QCOMPARE(lineas.size(), 4);
    QCOMPARE(lineas[0], stErrorConexion);
    QCOMPARE(lineas[3], stArchivoInexistente);
    // Two halves of 150 and the three characters of the ellipsis with its blanks make 303; the
    // limit leaves a little slack. Sizes count UTF-16 units, not visible characters.
    QVERIFY2(lineas[2].size() <= 310, qPrintable(QString::number(lineas[2].size())));
    QVERIFY(lineas[2].startsWith(inicio + relleno));
    QVERIFY(lineas[2].endsWith(relleno + fin));
    QVERIFY(lineas[2].contains(QStringLiteral(" … ")));
    // Fails if either cut leaves a lone surrogate.
    QVERIFY(lineas[2].isValidUtf16());
  }

  void CuadroDlgPasaPorElManejador() {
    TGrabadora grabadora;
    // The answer is scripted before the question, because the call returns at once with it.
    grabadora.Responde(mrYes);
    QCOMPARE(int(CuadroDlg(QStringLiteral("¿Borrar?"), mtConfirmation, mbYes | mbNo, 0)),
             int(mrYes));
    MensajeEstandar(QStringLiteral("Aviso"), mtError);
    QCOMPARE(grabadora.Mensajes.size(), 2);
    QCOMPARE(grabadora.Mensajes[0].Tipo, mtConfirmation);
    QVERIFY(!grabadora.Mensajes[0].Estandar);
    QVERIFY(grabadora.Mensajes[1].Estandar);
  }

  void ElegirArchivoPasaPorElManejador() {
    TGrabadora grabadora;
    grabadora.RespondeArchivo(QStringLiteral("/datos/copia.bak"));
    const TPideArchivo pedido{TTipoArchivo::Guardar, QStringLiteral("Copia de seguridad"),
                              QStringLiteral("/datos"), QStringLiteral("Copias (*.bak)")};
    QCOMPARE(PideArchivo(nullptr, pedido), QStringLiteral("/datos/copia.bak"));
    // The single scripted path was used up by the first request, yet this one is recorded too.
    QCOMPARE(PideArchivo(nullptr, pedido), QString()); // unscripted: cancelled
    QCOMPARE(grabadora.Pedidos.size(), 2);
    QCOMPARE(grabadora.Pedidos[0].Titulo, QStringLiteral("Copia de seguridad"));
    QVERIFY(grabadora.Pedidos[0].Tipo == TTipoArchivo::Guardar);
  }

  // Each kind of file starts its chooser in the folder last used for it,
  // and only for it; before any, in the documents folder (or home).
  void CarpetaPorRol() {
    QTemporaryDir exportes, pdfs;
    const QString inicial = UltimaCarpeta(TRolCarpeta::Exportacion);
    QVERIFY(QFileInfo(inicial).isDir());
    // Holds only while neither kind has a folder of its own, so nothing earlier in the same run
    // may remember one for them.
    QCOMPARE(UltimaCarpeta(TRolCarpeta::Pdf), inicial);
    RecuerdaCarpeta(TRolCarpeta::Exportacion, exportes.path());
    QCOMPARE(UltimaCarpeta(TRolCarpeta::Exportacion), exportes.path());
    // Remembering the export folder must not move the PDF one; the checks below repeat this the
    // other way round.
    QCOMPARE(UltimaCarpeta(TRolCarpeta::Pdf), inicial);
    RecuerdaCarpeta(TRolCarpeta::Pdf, pdfs.path());
    QCOMPARE(UltimaCarpeta(TRolCarpeta::Pdf), pdfs.path());
    QCOMPARE(UltimaCarpeta(TRolCarpeta::Exportacion), exportes.path());
  }

  // An exception that reaches the event loop is still shown, as the last
  // net, and the program goes on.
  void ErrorNoCapturadoLlegaAlInforme() {
    TGrabadora grabadora;
    QPushButton boton;
    connect(&boton, &QPushButton::clicked, [] { throw std::runtime_error("disco lleno"); });
    // The click travels as mouse events, so the exception leaves the slot through event delivery
    // instead of unwinding straight into the test, as it would from a direct call.
    QTest::mouseClick(&boton, Qt::LeftButton);
    QCOMPARE(grabadora.Textos(), QStringList{"disco lleno"});
    QCOMPARE(grabadora.Mensajes[0].Tipo, mtError);
    // A second report shows that the first exception broke neither the button's connection nor
    // event delivery.
    QTest::mouseClick(&boton, Qt::LeftButton);
    QCOMPARE(grabadora.Mensajes.size(), 2);
  }

  // A database error is reported with its explanation as the message and
  // the engine's words as the details.
  void ErrorDeBaseConDetalle() {
    TGrabadora grabadora;
    QPushButton boton;
    connect(&boton, &QPushButton::clicked, [] {
      throw ErrorBD(QStringLiteral("Ocupada."), QStringLiteral("database is locked"));
    });
    QTest::mouseClick(&boton, Qt::LeftButton);
    QCOMPARE(grabadora.Textos(), QStringList{"Ocupada."});
    QCOMPARE(grabadora.Mensajes[0].Detalle, QStringLiteral("database is locked"));
    QCOMPARE(grabadora.Mensajes[0].Tipo, mtError);
  }

  // Every kind of error of the program reaches the report alike: its
  // message as the sentence, what lies behind it under the details only.
  void CadaErrorConSuDetalle_data() {
    QTest::addColumn<QString>("clase");
    QTest::addColumn<QString>("detalle");
    // Four classes with and without details make eight rows. The rows without them check that
    // nothing else is put in the details.
    for (const char *clase : {"ErrorBD", "ErrorArchivo", "ErrorLibro", "ErrorPlantilla"}) {
      QTest::addRow("%s", clase) << clase << QStringLiteral("No space left on device");
      QTest::addRow("%s, no details", clase) << clase << QString();
    }
  }
  void CadaErrorConSuDetalle() {
    QFETCH(QString, clase);
    QFETCH(QString, detalle);
    const QString mensaje = QStringLiteral("No se pudo escribir «notas.zip».");
    TGrabadora grabadora;
    QPushButton boton;
    // A class cannot be thrown by its name, hence the chain. Its last throw takes whatever the
    // tests above it did not match, so a name added to the table needs its own branch or it will
    // exercise ErrorPlantilla again. Capturing by reference is enough because the click runs the
    // slot before this function returns.
    connect(&boton, &QPushButton::clicked, [&] {
      if (clase == QLatin1String("ErrorBD"))
        throw ErrorBD(mensaje, detalle);
      if (clase == QLatin1String("ErrorArchivo"))
        throw ErrorArchivo(mensaje, detalle);
      if (clase == QLatin1String("ErrorLibro"))
        throw ErrorLibro(mensaje, detalle);
      throw ErrorPlantilla(mensaje, detalle);
    });
    QTest::mouseClick(&boton, Qt::LeftButton);
    QCOMPARE(grabadora.Textos(), QStringList{mensaje});
    QCOMPARE(grabadora.Mensajes[0].Detalle, detalle);
    QCOMPARE(grabadora.Mensajes[0].Tipo, mtError);
  }
};

TIZARO_PRUEBA_MAIN(TstCuadroDlg)
#include "tst_cuadrodlg.moc"
