#pragma once

#include <QPageLayout>

#include <memory>

struct TCuaderno;
class TDocumentoReporte;

// The grade book on paper: the table with numbered activities and their
// statistics, the list of the activities, and a histogram of each.
std::unique_ptr<TDocumentoReporte>
DocumentoCuaderno(const TCuaderno &cuaderno, const QString &curso, const QString &asignatura);
// Across the sheet when the activities do not fit a standing one.
QPageLayout::Orientation OrientacionCuaderno(const TCuaderno &cuaderno);
