/*
 * Specialises the grade grid for one row per student, with a visible name, an editable grade and a
 * hidden code that ties the row to its student. Edits arrive from the base class as cell signals
 * and leave as row signals.
 */
#include "grading/gridnotas.h"

#include <QHeaderView>

namespace {
const QColor CIAN_CLARO(128, 255, 255);
} // namespace

TGridNotas::TGridNotas(QWidget *padre) : TGridCalificaciones(3, padre) {
  setHorizontalHeaderLabels({QStringLiteral("Nombre del estudiante"), QStringLiteral("Nota"),
                             QStringLiteral("CodEstudiante")});
  verticalHeader()->hide();
  horizontalHeader()->setSectionsClickable(false);
  setColumnWidth(colNombre, 350);
  setColumnWidth(colNota, 60);
  // Hidden but still filled, because the code is read back from the row when its grade is saved.
  setColumnHidden(colCodigo, true);
  setAlternatingRowColors(true);
  QPalette colores = palette();
  colores.setColor(QPalette::AlternateBase, CIAN_CLARO);
  setPalette(colores);
  connect(this, &TGridCalificaciones::CeldaEditada, this,
          [this](int fila, int) { emit NotaEditada(fila); });
}

// The row must already exist, so FijaFilas comes first. Only the grade cell carries the editable
// flag, which is what EsNota tests.
void TGridNotas::LlenaFila(int fila, const QString &nombre, const QString &nota, qint32 codigo) {
  auto *celdaNombre = new QTableWidgetItem(nombre);
  celdaNombre->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  auto *celdaCodigo = new QTableWidgetItem(QString::number(codigo));
  celdaCodigo->setFlags(Qt::ItemIsEnabled);
  setItem(fila, colNombre, celdaNombre);
  setItem(fila, colNota, CeldaNota(nota));
  setItem(fila, colCodigo, celdaCodigo);
}

QString TGridNotas::Nombre(int fila) const {
  const QTableWidgetItem *celda = item(fila, colNombre);
  return celda ? celda->text() : QString();
}

// A missing cell or text that is no number gives 0, which callers can treat as no student.
qint32 TGridNotas::Codigo(int fila) const {
  const QTableWidgetItem *celda = item(fila, colCodigo);
  return celda ? celda->text().toInt() : 0;
}

void TGridNotas::Marca(int fila, int columna, bool modificada) {
  TGridCalificaciones::Marca(fila, columna, modificada);
  // Runs for clearing as well as setting, so a refused edit on an unmarked row also takes the bold
  // off the name.
  if (QTableWidgetItem *celdaNombre = item(fila, colNombre)) {
    QFont letra = celdaNombre->font();
    letra.setBold(modificada);
    celdaNombre->setFont(letra);
  }
}
