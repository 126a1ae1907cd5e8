// The help pages: where they are found, how they reach the browser, and
// what a teacher is told when they cannot.
#include "base/recursos.h"
#include "rutas_prueba.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"
#include "widgets/ayuda.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TstAyuda : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;
  QString FAnterior;
  QList<QUrl> FAbiertas;
  bool FNavegadorResponde = true;

private slots:
  void init() {
    fx = std::make_unique<TFixture>();
    FAnterior = QDir::currentPath();
    FAbiertas.clear();
    FNavegadorResponde = true;
    FijaManejadorNavegador([this](const QUrl &url) {
      FAbiertas << url;
      return FNavegadorResponde;
    });
  }
  void cleanup() {
    FijaManejadorNavegador({});
    QDir::setCurrent(FAnterior);
    fx.reset();
  }

  // A page under the working folder opens as a file address, blanks and
  // accents in the path included.
  void PaginaEncontrada() {
    QTemporaryDir carpeta;
    const QString trabajo = carpeta.filePath(QStringLiteral("Mis documentos/Año 2026"));
    QVERIFY(QDir().mkpath(trabajo + QStringLiteral("/ayuda")));
    QFile pagina(trabajo + QStringLiteral("/ayuda/index.html"));
    QVERIFY(pagina.open(QIODevice::WriteOnly));
    pagina.close();
    QDir::setCurrent(trabajo);
    MuestraAyuda(nullptr, QStringLiteral("index.html"));
    QCOMPARE(fx->Grabadora.Textos(), QStringList());
    QCOMPARE(FAbiertas.size(), 1);
    QVERIFY(FAbiertas[0].isLocalFile());
    QCOMPARE(QFileInfo(FAbiertas[0].toLocalFile()).canonicalFilePath(),
             QFileInfo(pagina).canonicalFilePath());
  }

  // No page: the teacher is told which page and where it was looked for,
  // and no browser starts.
  void PaginaQueFalta() {
    QTemporaryDir vacia;
    QDir::setCurrent(vacia.path());
    MuestraAyuda(nullptr, QStringLiteral("index.html"));
    QCOMPARE(FAbiertas.size(), 0);
    QCOMPARE(fx->Grabadora.Mensajes.size(), 1);
    const QString texto = fx->Grabadora.Textos()[0];
    QVERIFY(texto.contains(QLatin1String("index.html")));
    QVERIFY(texto.contains(QDir::toNativeSeparators(QDir(vacia.path()).filePath("ayuda"))));
  }

  // A browser that cannot start is reported, not ignored.
  void NavegadorQueNoAbre() {
    QTemporaryDir carpeta;
    QVERIFY(QDir(carpeta.path()).mkpath(QStringLiteral("ayuda")));
    QFile pagina(carpeta.filePath(QStringLiteral("ayuda/importacion.html")));
    QVERIFY(pagina.open(QIODevice::WriteOnly));
    pagina.close();
    QDir::setCurrent(carpeta.path());
    FNavegadorResponde = false;
    MuestraAyuda(nullptr, QStringLiteral("importacion.html"));
    QCOMPARE(FAbiertas.size(), 1);
    QCOMPARE(fx->Grabadora.Textos(), QStringList{stAyudaNoAbierta.arg(QDir::toNativeSeparators(
                                         QFileInfo(pagina).absoluteFilePath()))});
  }

  // The pages the program ships are the ones it asks for.
  void PaginasDelPrograma() {
    QDir::setCurrent(QStringLiteral(TIZARO_DIR_FUENTES "/resources"));
    for (const char *pagina : {"index.html", "importacion.html"})
      QVERIFY2(!BuscaAyuda(QString::fromLatin1(pagina)).isEmpty(), pagina);
  }
};

TIZARO_PRUEBA_MAIN(TstAyuda)
#include "tst_ayuda.moc"
