#pragma once

// Printing label sheets: the page model read from LabelPrint, the print options of a run or a pattern,
// the queued labels of this connection, and the report "LabelPrint" laid out by the model.

#include "server/engine/ResultSet.h"
#include "server/goods/LabelModel.h"

#include <QString>

#include <optional>

namespace report
{
class Report;
struct ReportTemplate;
} // namespace report

namespace goods
{

// What a label shows besides its barcode.
struct LabelOptions {
    bool showName = true; // the goods name and price
    bool showTop = false;
    QString topText;
    bool showBottom = false;
    QString bottomText;
};

// `Olgo` of a run with its own options; any other value names the pattern whose options are printed.
inline constexpr qint64 kOwnOptions = -100;

// The column of KalaId that is printed as the barcode for the company's code kind: "UC" the user code,
// "FC" the technical code, anything else ("AC", "BC") the barcode.
QString labelCodeColumn(const QString& whichKalaCode);

// The stored model; nullopt when the key names none.
std::optional<server::goods::LabelModel> labelModel(qint64 rowId);
// The options stored with a pattern; nullopt when there is none.
std::optional<LabelOptions> patternOptions(qint64 patternRow);

// Lays the template's first master band out as the model's label cells: page size, the first label's
// offsets as margins, labels to a row, gaps; each object scaled from the band's designed cell to the
// model's label, the model's fonts on the name, price and texts, and what the options leave out hidden.
void applyLabelModel(report::ReportTemplate& design, const server::goods::LabelModel& model,
                     const LabelOptions& options);

// The labels this connection queued in TmpPrintLabel, one row per label (each queued line L_Num times):
// L_Row, L_KCode, L_Barcode, K_Name1, K_PrFo (money).
engine::ResultSet queuedLabels();

// Loads "LabelPrint.fr3" from the report folder into the year's report and prepares it for printing the
// queued labels on the model with those options (Olgo kOwnOptions) or the pattern's. Shows why not and
// answers false when the template is missing or unreadable or the model or pattern is gone.
bool prepareLabelReport(qint64 modelRow, qint64 olgo, const LabelOptions& options);

} // namespace goods
