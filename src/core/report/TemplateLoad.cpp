/*
 * Empties the shared frxReport1 and loads the template file chosen for a base name into it,
 * returning true only when the load succeeds.
 */
#include "TemplateLoad.h"

#include "UReportPrint.h"

#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"

using namespace Qt::Literals::StringLiterals;

namespace report
{

bool LoadSelectedTemplate(const QString& baseName)
{
    // Without FDM1 or its Reports, returns false and shows no message.
    if (!FDM1 || !FDM1->Reports)
        return false;
    const QString file = FDM1->CreateSelectReport(baseName);
    const QString folder = FDM1->Reports->ReportFolder;
    Report& rep = FDM1->Reports->frxReport1;
    rep.clear();
    try {
        rep.loadFromFile(folder + QLatin1Char('/') + file);
    } catch (const std::exception&) {
        ShowInfoMessage(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s + folder + file);
        return false;
    }
    return true;
}

} // namespace report
