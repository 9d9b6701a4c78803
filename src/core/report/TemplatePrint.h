#pragma once

// Printing a report through a stored template: the template the user chooses for the base report, loaded
// from the company's report folder, with the report's rows bound as datasets and its texts and variables
// set as typed values. A template runs no SQL and no value reaches it as expression text.

#include "server/engine/ResultSet.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <optional>

namespace report
{

struct PrintDataSet {
    QString name;
    engine::ResultSet rows;
    QStringList moneyFields; // columns of ten-thousandths, shown as amounts
};

struct TemplatePrintJob {
    QString baseReport;
    QVector<PrintDataSet> dataSets;
    QVariantMap objectTexts;        // text objects by name (any case), their whole text
    QVariantMap variables;          // report variables, typed
    bool sendFax = false;           // to the fax form instead of the printer (always with the letterhead)
    std::optional<bool> letterhead; // the print settings' choice; the company's setting when not given
    // A fixed file of the report folder ("CH_FO_AKAT.fr3"), loaded without the template choice.
    QString fixedFile;
};

// "اطلاعاتي براي چاپ وجود ندارد"
QString NothingToPrintText();

// The rows with the share column "ChartShare" a chart template draws its bars from: each row's amount of
// `moneyField` over the largest (0 to 1; none below zero).
engine::ResultSet chartRows(const engine::ResultSet& rows, const QString& moneyField);

// Prints the job with the company's letterhead option. Shows "not available" without the year
// connection's printing desk and "فايل گزارش در مسير مورد نظر يافت نشد" with the folder and file when
// the template does not load. True when the report went to its output; false when the template did not
// load, or the user cancelled the print.
bool PrintWithTemplate(const TemplatePrintJob& job);

} // namespace report
