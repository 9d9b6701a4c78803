/*
 * Prints a job through the shared frxReport1: a template is chosen and loaded, the job's tables,
 * texts and variables are put in, and ShowMyReport gives the result. A failed load ends the job
 * before anything is bound. chartRows stands apart and prepares rows for bar charts.
 */
#include "TemplatePrint.h"

#include "UReportPrint.h"

#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace report
{

QString NothingToPrintText()
{
    return u"اطلاعاتي براي چاپ وجود ندارد"_s;
}

// Adds a ChartShare column holding the amount divided by the largest one: 50, 200 and -10 become
// 0.25, 1 and 0. A missing money column or no positive amount gives 0 throughout, which also
// avoids dividing by zero.
engine::ResultSet chartRows(const engine::ResultSet& rows, const QString& moneyField)
{
    engine::ResultSet out = rows;
    const int money = rows.columnIndex(moneyField);
    qint64 largest = 0;
    if (money >= 0)
        for (const engine::Row& r : rows.rows)
            largest = qMax(largest, r[money].toLongLong());
    out.columns << u"ChartShare"_s;
    for (engine::Row& r : out.rows)
        r << (largest > 0 && money >= 0 ? qMax<qint64>(0, r[money].toLongLong()) / double(largest) : 0.0);
    return out;
}

bool PrintWithTemplate(const TemplatePrintJob& job)
{
    if (!FDM1 || !FDM1->Reports) {
        ShowInfoMessage(FunctionNotAvailableText());
        return false;
    }
    // A fixed file skips the choice among report copies.
    const QString file = job.fixedFile.isEmpty() ? FDM1->CreateSelectReport(job.baseReport) : job.fixedFile;
    const QString folder = FDM1->Reports->ReportFolder;
    Report& rep = FDM1->Reports->frxReport1;
    rep.clear();
    try {
        rep.loadFromFile(folder + QLatin1Char('/') + file);
    } catch (const std::exception&) {
        ShowInfoMessage(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s + folder + file);
        return false;
    }
    for (const PrintDataSet& set : job.dataSets)
        rep.bindTable(set.name, set.rows, set.moneyFields);
    for (auto it = job.objectTexts.begin(); it != job.objectTexts.end(); ++it)
        rep.setObjectText(it.key(), it.value().toString());
    for (auto it = job.variables.begin(); it != job.variables.end(); ++it)
        rep.setVariable(it.key(), it.value());
    // A fax always carries the letterhead.
    if (job.sendFax)
        return FDM1->ShowMyReport(true, true);
    // A job that leaves letterhead unset follows the Co_HeaderV option.
    return FDM1->ShowMyReport(job.letterhead.value_or(CoOptions.Co_HeaderV), false);
}

} // namespace report
