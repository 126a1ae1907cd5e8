// Every window worked from the keyboard alone: Tab and Shift+Tab visit
// every enabled control and leave each one (none keeps the focus), and
// every field carries a name a screen reader can say.
#include "base/utilesex.h"
#include "catalogs/asignaturas.h"
#include "catalogs/categorias.h"
#include "catalogs/cursos.h"
#include "catalogs/editalinea.h"
#include "catalogs/editanivel.h"
#include "catalogs/infocursos.h"
#include "catalogs/nivelescualitativos.h"
#include "choosers/seleccioncurso.h"
#include "choosers/seleccionestudiante.h"
#include "config/configuracion.h"
#include "config/reglasanio.h"
#include "cuaderno/cuaderno.h"
#include "cuaderno/cuadernoanual.h"
#include "cuaderno/graficonotas.h"
#include "cuaderno/notafinal.h"
#include "data/cuaderno.h"
#include "data/datamodule.h"
#include "data/ootarea.h"
#include "data/oovalores.h"
#include "files/abrir.h"
#include "files/backup.h"
#include "files/exportar.h"
#include "files/importarxls.h"
#include "files/nuevabd.h"
#include "files/nuevoanio.h"
#include "files/restaura.h"
#include "grading/buscatarea.h"
#include "grading/revisiontarea.h"
#include "grading/revisiontarea2.h"
#include "grading/selecciontarea.h"
#include "grading/tarea.h"
#include "history/buscahistorial.h"
#include "history/historial.h"
#include "history/seleccionhistorial.h"
#include "reports/repboletin1.h"
#include "reports/repevaluaciones.h"
#include "reports/rephistorial.h"
#include "shell/acercade.h"
#include "students/estudiante.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>

#include <functional>
#include <memory>

namespace {

using TCrea = std::function<std::unique_ptr<QDialog>()>;

// Builds a dialog of type T and applies prepara while the concrete type is still known; callers
// get back only a QDialog. Whatever a window needs before it is shown, such as a course or a mode,
// is therefore set here.
template <class T> std::unique_ptr<QDialog> Crea(const std::function<void(T &)> &prepara = {}) {
  auto dlg = std::make_unique<T>();
  if (prepara)
    prepara(*dlg);
  return dlg;
}

// The control a focus stop stands for: a spin box's or a combo's inner
// line stands for the box, a table's viewport for the table.
QWidget *Control(QWidget *w, QWidget *ventana) {
  // Climbs from w to just below the window without stopping at the first match, so the outermost
  // one wins. The line inside a spin box that is itself in a table cell gives first the spin box
  // and then the table. A null w comes back as null.
  for (QWidget *p = w; p && p != ventana; p = p->parentWidget()) {
    if (qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p) ||
        qobject_cast<QAbstractScrollArea *>(p))
      w = p;
  }
  return w;
}

// What Tab should reach: every shown, enabled control that takes the focus
// from the keyboard.
QList<QWidget *> Esperados(QWidget *ventana) {
  QList<QWidget *> controles;
  for (QWidget *w : ventana->findChildren<QWidget *>()) {
    // isVisibleTo ignores whether the window itself is shown. A widget with a focus proxy is left
    // out because the proxy is the one that takes the focus, and it is judged on its own.
    if (!w->isVisibleTo(ventana) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
        w->focusProxy())
      continue;
    // A group of radio buttons is one stop, its checked button; the arrows
    // move inside it.
    if (auto *radio = qobject_cast<QRadioButton *>(w);
        radio && radio->autoExclusive() && !radio->isChecked())
      continue;
    QWidget *c = Control(w, ventana);
    // A box and its inner line can both qualify and come down to the same control, which must be
    // counted once.
    if (!controles.contains(c))
      controles << c;
  }
  return controles;
}

// Used in failure messages; falls back to the class name so that an unnamed control can still be
// told apart.
QString Nombre(const QWidget *w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                   : w->objectName();
}

// The stops of one round of Tab (or Shift+Tab) from `desde`; empty when
// the focus never comes back to it within `maximo` presses (a trap).
QList<QWidget *> Ronda(QWidget *ventana, QWidget *desde, bool atras, int maximo) {
  // The focus may land on a proxy rather than on desde, so the first stop is read back from the
  // application.
  desde->setFocus(Qt::TabFocusReason);
  QList<QWidget *> paradas{Control(QApplication::focusWidget(), ventana)};
  for (int i = 0; i < maximo; ++i) {
    // The key goes to whatever has the focus now, as a real key press would, so a control that
    // swallows Tab is caught. Shift+Tab reaches Qt widgets as Key_Backtab with Shift held.
    QTest::keyClick(QApplication::focusWidget(), atras ? Qt::Key_Backtab : Qt::Key_Tab,
                    atras ? Qt::ShiftModifier : Qt::NoModifier);
    QWidget *w = Control(QApplication::focusWidget(), ventana);
    // The return to the first stop closes the round and is not listed twice. If the first control
    // itself keeps the focus, the round ends at once with one stop, and the caller then reports
    // the other controls as not reached.
    if (w == paradas.first())
      return paradas;
    paradas << w;
  }
  return {};
}

// A field a screen reader names from its label or its accessible name.
bool TieneNombre(QWidget *w, QWidget *ventana) {
  if (!w->accessibleName().isEmpty())
    return true;
  // A label may have as its buddy the field itself or a part inside it, so the buddy is also
  // compared after Control has mapped it.
  for (QLabel *l : ventana->findChildren<QLabel *>())
    if (l->buddy() == w || (l->buddy() && Control(l->buddy(), ventana) == w))
      return true;
  return false;
}

// Tells fields, where something is typed or picked, from buttons. Ventanas uses it both for the
// opening focus and for the name check.
bool EsCampo(QWidget *w) {
  return qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
         qobject_cast<QComboBox *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
         qobject_cast<QAbstractItemView *>(w);
}

} // namespace

// Lets a factory travel in a QVariant, as the column of test data requires. The macro specialises
// a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TCrea)

class TstTeclado : public QObject {
  Q_OBJECT

  std::unique_ptr<TFixture> fx;

private slots:
  void init() {
    // A new fixture for each window, so that a row which changes a setting does not affect the
    // next. The rows inserted below use code 1 throughout, and the window factories rely on those
    // codes.
    fx = std::make_unique<TFixture>();
    fx->Sql(QStringLiteral("INSERT INTO curso VALUES (1, 'Primero A', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO asignatura (CodAsignatura, CodCurso, Nombre, Orden, "
                           "Activo) VALUES (1, 1, 'Física', 0, 'S')"));
    fx->Sql(QStringLiteral("INSERT INTO categoria VALUES (1, 'Conducta', 0)"));
    fx->Sql(QStringLiteral("INSERT INTO tarea (CodTarea, CodAsignatura, Descripcion, "
                           "FechaAsignacion, FechaEntrega, Nota, Periodo, Estado) VALUES "
                           "(1, 1, 'Informe', '2026-03-02', '2026-03-09', 10, 1, 'A')"));
    // Two students in course 1, of whom only the first has a mark and a history entry, so the
    // lists hold both a student with data and one without.
    fx->Sql(QStringLiteral("INSERT INTO estudiante (CodEstudiante, Paterno, Materno, Nombres, "
                           "Genero, Activo, CodCurso) VALUES (1, 'Paz', 'Soto', 'Ana', 'F', 'S', "
                           "1), (2, 'Arce', 'Rojas', 'Eva', 'F', 'S', 1)"));
    fx->Sql(QStringLiteral("INSERT INTO evaluacion VALUES (1, 1, 8, 'Bien')"));
    fx->Sql(QStringLiteral("INSERT INTO historial (CodHistorial, CodEstudiante, Fecha, Periodo, "
                           "CodCategoria, Obs) VALUES (1, 1, '2026-04-01', 1, 1, 'Tarde')"));
  }
  void cleanup() { fx.reset(); }

  void Ventanas_data() {
    // The rows hold factories, not dialogs: QtTest runs this function before init, when there is
    // no fixture yet. A factory is called in the test body, so whatever it reads or writes through
    // the data modules must stay inside the lambda.
    QTest::addColumn<TCrea>("crea");
    const auto fila = [](const char *nombre, TCrea crea) { QTest::newRow(nombre) << crea; };
    fila("Abrir", [] { return Crea<TfrmAbrir>(); });
    fila("NuevaBD", [] { return Crea<TfrmNuevaBD>(); });
    fila("NuevoAnio", [] { return Crea<TfrmNuevoAnio>(); });
    fila("Backup", [] { return Crea<TfrmBackup>(); });
    fila("Restaura", [] { return Crea<TfrmRestaura>(); });
    fila("Exportar", [] { return Crea<TfrmExportar>(); });
    fila("Configuracion", [] { return Crea<TfrmConfiguracion>(); });
    fila("ReglasAnio", [] { return Crea<TfrmReglasAnio>(); });
    fila("ReglasAnioPonderada", [] {
      // Set before the dialog is built, so that it is already in force when the window reads its
      // settings.
      DMValores->SetNumero(TClave::AnualCalculo, 1);
      return Crea<TfrmReglasAnio>();
    });
    fila("NivelesCualitativos", [] { return Crea<TfrmNivelesCualitativos>(); });
    fila("EditaNivel", [] {
      return Crea<TfrmEditaNivel>([](TfrmEditaNivel &d) {
        d.Escala = TEscala::Lee();
        d.Nivel = {QStringLiteral("Notable"), QStringLiteral("NT"), 7};
      });
    });
    fila("Cursos", [] { return Crea<TfrmCursos>(); });
    fila("Asignaturas",
         [] { return Crea<TfrmAsignaturas>([](TfrmAsignaturas &d) { d.CodCurso = 1; }); });
    fila("Categorias", [] { return Crea<TfrmCategorias>(); });
    fila("SeleccionCurso", [] { return Crea<TfrmSeleccionCurso>(); });
    fila("SeleccionEstudiante", [] {
      return Crea<TfrmSeleccionEstudiante>([](TfrmSeleccionEstudiante &d) { d.CodCurso = 1; });
    });
    fila("EstudianteNuevo", [] { return Crea<TfrmEstudiante>(); });
    fila("EstudianteEdicion", [] {
      return Crea<TfrmEstudiante>([](TfrmEstudiante &d) {
        // Edicion needs the code of a record that init inserted; the row for a new student sets
        // neither field.
        d.Opcion = TModo::Edicion;
        d.CodEstudiante = 1;
      });
    });
    fila("TareaNueva", [] { return Crea<TfrmTarea>([](TfrmTarea &d) { d.CodCurso = 1; }); });
    fila("TareaEdicion", [] {
      return Crea<TfrmTarea>([](TfrmTarea &d) {
        d.Opcion = TModo::Edicion;
        d.CodTarea = 1;
      });
    });
    fila("BuscaTarea", [] { return Crea<TfrmBuscaTarea>(); });
    fila("RevisionTarea",
         [] { return Crea<TfrmRevisionTarea>([](TfrmRevisionTarea &d) { d.CodTarea = 1; }); });
    fila("RevisionTarea2", [] {
      return Crea<TfrmRevisionTarea2>([](TfrmRevisionTarea2 &d) {
        d.CodTarea = 1;
        d.CodEstudiante = 1;
      });
    });
    fila("Cuaderno", [] { return Crea<TfrmCuaderno>([](TfrmCuaderno &d) { d.CodCurso = 1; }); });
    fila("CuadernoAnual",
         [] { return Crea<TfrmCuadernoAnual>([](TfrmCuadernoAnual &d) { d.CodCurso = 1; }); });
    fila("NotaFinal", [] {
      return Crea<TfrmNotaFinal>([](TfrmNotaFinal &d) {
        d.CodEstudiante = 1;
        d.CodAsignatura = 1;
      });
    });
    fila("HistorialNuevo",
         [] { return Crea<TfrmHistorial>([](TfrmHistorial &d) { d.CodEstudiante = 1; }); });
    fila("HistorialEdicion", [] {
      return Crea<TfrmHistorial>([](TfrmHistorial &d) {
        d.Opcion = TModo::Edicion;
        d.CodHistorial = 1;
      });
    });
    fila("BuscaHistorial", [] { return Crea<TfrmBuscaHistorial>(); });
    fila("Boletin",
         [] { return Crea<TfrmRepBoletin1>([](TfrmRepBoletin1 &d) { d.CodEstudiante = 1; }); });
    fila("Evaluaciones", [] {
      return Crea<TfrmRepEvaluaciones>([](TfrmRepEvaluaciones &d) { d.CodEstudiante = 1; });
    });
    fila("ImportarXLS", [] { return Crea<TfrmImportarXLS>(); });
    fila("InfoCursos", [] { return Crea<TfrmInfoCursos>(); });
    fila("EditaLinea", [] { return Crea<TfrmEditaLinea>(); });
    fila("AcercaDe", [] { return Crea<TfrmAcercaDe>(); });
    fila("SeleccionTarea", [] {
      // The query is asked of DMTarea inside the preparation step, when the fixture for this row
      // already exists.
      return Crea<TfrmSeleccionTarea>(
          [](TfrmSeleccionTarea &d) { d.CadenaSQL = DMTarea->SQLTareasCurso(1); });
    });
    fila("SeleccionHistorial", [] {
      return Crea<TfrmSeleccionHistorial>([](TfrmSeleccionHistorial &d) {
        d.CadenaSQL = {QStringLiteral("SELECT CodHistorial, Fecha, Obs FROM historial"), {}};
      });
    });
    fila("GraficoNotas", [] {
      return Crea<TfrmGraficoNotas>(
          [](TfrmGraficoNotas &d) { d.Muestra(TCuaderno::Lee(1, 1, 1), 0); });
    });
    fila("RepHistorial",
         [] { return Crea<TfrmRepHistorial>([](TfrmRepHistorial &d) { d.CodEstudiante = 1; }); });
  }
  void Ventanas() {
    QFETCH(TCrea, crea);
    // Held by a smart pointer because any QVERIFY below may return early, and the window must not
    // outlive its row.
    const std::unique_ptr<QDialog> dlg = crea();
    dlg->show();
    QVERIFY(dlg->isVisible());
    // Focus belongs to the active window; without this, focusWidget could be null or in another
    // window.
    QApplication::setActiveWindow(dlg.get());
    QVERIFY(QTest::qWaitForWindowActive(dlg.get()));

    // From the first control in reading order.
    QList<QWidget *> esperados = Esperados(dlg.get());
    QVERIFY(!esperados.isEmpty());
    // Global coordinates, because controls in different group boxes or pages have different
    // parents and their local positions do not compare.
    const auto rect = [](QWidget *w) { return QRect(w->mapToGlobal(QPoint()), w->size()); };
    QWidget *primero = *std::min_element(esperados.begin(), esperados.end(), [&](auto a, auto b) {
      return rect(a).top() < rect(b).top();
    });
    // The topmost control need not be the leftmost on its line. A button at top 10, left 200,
    // height 20 is topmost, but a field at top 12, left 20 overlaps it vertically and takes its
    // place as the first.
    for (QWidget *w : esperados) {
      const QRect r = rect(w), p = rect(primero);
      if (r.top() < p.bottom() && p.top() < r.bottom() && r.left() < p.left())
        primero = w;
    }
    // Only the first place matters; the rest keep the order of the object tree, and the reading
    // order is checked further down on the actual stops.
    esperados.move(esperados.indexOf(primero), 0);
    // A window with fields opens with the focus in one, so that what the
    // teacher types first is not lost on a button.
    if (std::any_of(esperados.begin(), esperados.end(), EsCampo)) {
      // Read before Ronda, which moves the focus.
      QWidget *foco = QApplication::focusWidget();
      QVERIFY2(foco && EsCampo(Control(foco, dlg.get())),
               qPrintable(QStringLiteral("opens with the focus on ") +
                          (foco ? Nombre(foco) : QStringLiteral("nothing"))));
    }
    // A round of n stops takes n presses to come back, so the limit leaves room for three stops
    // beyond the expected ones: with 5 expected, up to 8 presses.
    const QList<QWidget *> adelante =
        Ronda(dlg.get(), esperados.first(), false, int(esperados.size()) + 3);
    QStringList nombres;
    for (QWidget *w : adelante)
      nombres << Nombre(w);
    QVERIFY2(!adelante.isEmpty(), "Tab never comes back: a control keeps the focus");
    // Runs one way: each expected control must be among the stops, while an additional stop does
    // not fail here.
    for (QWidget *w : esperados)
      QVERIFY2(adelante.contains(w),
               qPrintable(Nombre(w) + QStringLiteral(" not reached; Tab went ") +
                          nombres.join(QStringLiteral(", "))));
    // In the order the window is read: each stop below the last, on its
    // line and to its right, or at the top of a column to its right.
    for (int i = 1; i < adelante.size(); ++i) {
      const QRect a(adelante[i - 1]->mapToGlobal(QPoint()), adelante[i - 1]->size());
      const QRect b(adelante[i]->mapToGlobal(QPoint()), adelante[i]->size());
      // Measured against the middle of the previous control, so small differences in height do not
      // matter: after one with top 100 and height 24, whose middle is 111, a control starting at
      // 112 counts as below.
      const bool debajo = b.top() >= a.center().y();
      const bool mismaLinea = b.top() < a.bottom() && a.top() < b.bottom();
      // A new column may start higher up than the control before it, provided it begins at or past
      // that control's right edge.
      const bool otraColumna = b.left() >= a.right();
      QVERIFY2(debajo || (mismaLinea && b.left() >= a.left()) || otraColumna,
               qPrintable(Nombre(adelante[i]) + QStringLiteral(" comes after ") +
                          Nombre(adelante[i - 1]) + QStringLiteral(" but is not after it: ") +
                          nombres.join(QStringLiteral(", "))));
    }
    // Shift+Tab goes the same way back.
    QList<QWidget *> atras = Ronda(dlg.get(), esperados.first(), true, int(esperados.size()) + 3);
    QVERIFY2(!atras.isEmpty(), "Shift+Tab never comes back");
    // Going back visits A, D, C, B where going forward visits A, B, C, D. Both start at A, so only
    // what follows it is reversed. The check above guarantees at least one element, which begin()
    // + 1 needs.
    std::reverse(atras.begin() + 1, atras.end());
    QCOMPARE(atras, adelante);

    for (QWidget *w : esperados) {
      // Buttons are not asked for a label or an accessible name; the rule here covers only what
      // EsCampo accepts.
      if (EsCampo(w))
        QVERIFY2(TieneNombre(w, dlg.get()),
                 qPrintable(Nombre(w) + QStringLiteral(" has no label nor accessible name")));
    }
    dlg->reject();
  }
};

// The .moc file follows because TstTeclado, a Q_OBJECT class, is defined in this .cpp.
TIZARO_PRUEBA_DATOS_MAIN(TstTeclado)
#include "tst_teclado.moc"
