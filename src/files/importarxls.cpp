/*
 * Imports students from a workbook in two stages: a plan is made from the whole sheet, and only a
 * confirmed plan is stored. Accepting checks that a path was given and hands over to
 * ImportarDatos, which opens the workbook, plans, asks, stores and reports. The plan is the one
 * thing passed between those stages. No step closes the dialog, so another workbook can follow.
 */
#include "files/importarxls.h"

#include "base/recursos.h"
#include "catalogs/infocursos.h"
#include "data/importacion.h"
#include "widgets/ayuda.h"
#include "widgets/cuadrodlg.h"
#include "widgets/errores.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The layout of the sheet, as the teacher reads it in the dialog.
const QStringList TIPS = {
    QStringLiteral("Tips:"),
    QStringLiteral(" 1. El libro Excel debe contener los datos en la primera hoja."),
    QStringLiteral(" 2. Los datos deben estar en el siguiente formato y columnas:"),
    QStringLiteral("     Primer apellido, Segundo apellido, Nombres, Id., Género (F o M), Curso"),
    QStringLiteral(" 3. La columna de Curso debe contener los códigos de curso que puede"),
    QStringLiteral("averiguar con el botón de la derecha."),
    QStringLiteral(" 4. El primer nombre debe estar en la segunda fila."),
    QStringLiteral(" 5. Los campos Género e Identificación son opcionales, pero las"),
    QStringLiteral("columnas deben existir. "),
};

} // namespace

TfrmImportarXLS::TfrmImportarXLS(QWidget *padre) : TDialogo(padre) {
  setWindowTitle(QStringLiteral("Importación de datos de estudiantes de MS Excel"));

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setPlainText(TIPS.join(u'\n'));
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setFocusPolicy(Qt::ClickFocus); // Tab passes it by
  QPalette paleta = Memo1->palette();
  // The memo borrows the tooltip colours so the tips read as a note and not as a field to fill in.
  paleta.setColor(QPalette::Base, paleta.color(QPalette::ToolTipBase));
  paleta.setColor(QPalette::Text, paleta.color(QPalette::ToolTipText));
  Memo1->setPalette(paleta);
  int ancho = 0;
  for (const QString &linea : TIPS)
    ancho = std::max(ancho, Memo1->fontMetrics().horizontalAdvance(linea));
  // Lines do not wrap, so the widest tip sets the width, with 40 pixels to spare. The height
  // follows the list: its 9 lines give 10 line heights plus 12 pixels, and adding a tip enlarges
  // the memo by itself.
  Memo1->setFixedSize(ancho + 40, Memo1->fontMetrics().lineSpacing() * int(TIPS.size() + 1) + 12);

  btnCursos = CreaBoton("btnCursos", QStringLiteral("Ver códigos de cursos"));
  btnEjemplo = CreaBoton("btnEjemplo", QStringLiteral("Ver ejemplo de hoja"));
  ediLibro = new QLineEdit(this);
  ediLibro->setObjectName(QStringLiteral("ediLibro"));
  ediLibro->setAccessibleName(QStringLiteral("Libro de Excel a importar"));
  btnExaminar = CreaBoton("btnExaminar", QStringLiteral("..."));
  QFont negrita = btnExaminar->font();
  negrita.setBold(true);
  btnExaminar->setFont(negrita);
  // Measured after the bold font is set, since bold dots can be wider than regular ones.
  btnExaminar->setFixedWidth(btnExaminar->fontMetrics().horizontalAdvance(QStringLiteral("...")) +
                             24);

  auto *botones = new QVBoxLayout;
  botones->addWidget(btnCursos);
  botones->addWidget(btnEjemplo);
  botones->addStretch();
  auto *arriba = new QHBoxLayout;
  arriba->addWidget(Memo1);
  arriba->addLayout(botones);
  auto *libro = new QHBoxLayout;
  libro->addWidget(ediLibro);
  libro->addWidget(btnExaminar);
  const TPanelBotones panel = CreaPanelBotones();

  auto *capa = new QVBoxLayout(this);
  capa->addLayout(arriba);
  capa->addLayout(libro);
  capa->addLayout(panel.capa);
  TamanoFijo();

  Conecta(btnCursos, &QPushButton::clicked, this, &TfrmImportarXLS::btnCursosClick);
  Conecta(btnEjemplo, &QPushButton::clicked, this, &TfrmImportarXLS::btnEjemploClick);
  Conecta(btnExaminar, &QPushButton::clicked, this, &TfrmImportarXLS::btnExaminarClick);
  Conecta(panel.btnAceptar, &QPushButton::clicked, this, &TfrmImportarXLS::btnAceptarClick);
}

// The workbook's path is what the teacher comes to give: it is typed as
// soon as the window opens, as in the other file dialogs.
void TfrmImportarXLS::FormShow() { ediLibro->setFocus(); }

void TfrmImportarXLS::btnCursosClick() {
  TfrmInfoCursos cursos(this);
  EjecutaModal(&cursos);
}

void TfrmImportarXLS::btnEjemploClick() { MuestraAyuda(this, QStringLiteral("importacion.html")); }

void TfrmImportarXLS::btnExaminarClick() {
  TPideArchivo pedido;
  pedido.Tipo = TTipoArchivo::Abrir;
  pedido.Titulo = stTituloLibro;
  pedido.Ruta = ediLibro->text();
  pedido.Filtro = stFiltroLibros;
  const QString ruta = PideArchivo(this, pedido);
  if (!ruta.isEmpty())
    ediLibro->setText(QDir::toNativeSeparators(ruta));
}

// Checks only that something other than blanks was typed. Whether the file can be opened as a
// workbook comes out later, in AbreLibro.
bool TfrmImportarXLS::DatosValidos() {
  if (!ediLibro->text().trimmed().isEmpty())
    return true;
  CuadroDlg(stLibroExcel, mtInformation, mbOK);
  ediLibro->setFocus();
  return false;
}

void TfrmImportarXLS::btnAceptarClick() {
  if (DatosValidos())
    ImportarDatos();
}

// The workbook is read and weighed whole before the question, so that the
// teacher answers knowing what will be stored; a workbook that cannot be
// read is reported before anything is asked.
void TfrmImportarXLS::ImportarDatos() {
  const QString ruta = QDir::fromNativeSeparators(ediLibro->text());
  TPlanImportacion plan;
  {
    // The workbook lives only in this block: it is released before the question is asked, and what
    // follows works from the plan alone. If opening or planning throws, nothing has been stored
    // yet.
    const std::unique_ptr<TLibro> libro = AbreLibro(ruta);
    if (libro->Filas() == 0) {
      CuadroDlg(stHojaVacia.arg(QStringLiteral("«%1»").arg(QFileInfo(ruta).fileName())),
                mtInformation, mbOK);
      return;
    }
    plan = PlanificaImportacion(*libro);
  }
  // With no new students there is nothing to confirm, so the summary is shown as plain information
  // and the import ends here.
  if (plan.Nuevos.isEmpty()) {
    CuadroDlg(ResumenImportacion(plan), mtInformation, mbOK);
    return;
  }
  if (CuadroDlg(ResumenImportacion(plan) + QStringLiteral("\n\n") + stImportarXLS, mtConfirmation,
                mbYes | mbNo) != mrYes)
    return;
  {
    // Shown only when storing takes more than a moment.
    QProgressDialog progreso(stImportando, QString(), 0, int(plan.Nuevos.size()), this);
    // The empty button text given to the constructor leaves the window without a Cancel button.
    // Its range runs from 0 to the number of new students, so with 30 of them the bar is full at
    // 30.
    progreso.setWindowTitle(windowTitle());
    // For a modal progress dialog setValue also processes events, which keeps the window painted
    // during the import while input to this dialog stays blocked.
    progreso.setWindowModality(Qt::WindowModal);
    progreso.setMinimumDuration(1000);
    // The callback uses progreso by reference and must not be called after this block. If Importa
    // throws, the closing report is skipped.
    Importa(plan, [&](qint32 hechos) { progreso.setValue(hechos); });
  }
  CuadroDlg(InformeImportacion(plan), mtInformation, mbOK);
}
