/*
 * Supplies what sets this trial balance apart from the level-based frame it derives from: the
 * column layout, the server call, the captions and the print data. The voucher kind, range, level
 * and closing-voucher choice are gathered in computeParams(), which computeRows() sends to
 * usp_RepTarazF. afterCompute() then builds the caption from the level, and preparePrint() hands
 * the computed rows to the template.
 */
#include "UTarazAzmayesh.h"

#include "URepTarazDovree.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridFooter.h"
#include "server/finreports/TrialBalance.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

// The field names must match the columns the server returns. Debit and credit point to the
// turnover columns, not to the two balance columns, while all four are summed.
ReportFormSpec tarazAzmayeshSpec()
{
    ReportFormSpec spec;
    spec.formName = u"FTarazAzmayesh"_s;
    spec.caption = u"تراز آزمايشي"_s;
    spec.gridSuffix = u"Grid1"_s;
    spec.baseReport = u"RepTaraz_F"_s;
    spec.columns = {{u"Acc_Code"_s, u"کد حساب"_s, ReportRows::Kind::Code},
                    {u"AccName"_s, u"نام حساب"_s, ReportRows::Kind::Text},
                    {u"Bedeh"_s, u"بدهکار طي دوره"_s, ReportRows::Kind::Money},
                    {u"Bestan"_s, u"بستانکار طي دوره"_s, ReportRows::Kind::Money},
                    {u"Mandeh_Bedeh"_s, u"بدهکار آخرين دوره"_s, ReportRows::Kind::Money},
                    {u"Mandeh_bestan"_s, u"بستانکار آخر دوره"_s, ReportRows::Kind::Money}};
    spec.summedMoney = {u"Bedeh"_s, u"Bestan"_s, u"Mandeh_Bedeh"_s, u"Mandeh_bestan"_s};
    spec.debitField = u"Bedeh"_s;
    spec.creditField = u"Bestan"_s;
    spec.descriptionField = u"AccName"_s;
    return spec;
}

} // namespace

// Levels count from 1: level 2 reads index 1, the prefix for کل. A level outside 1 to 4 gives an
// empty string, since value() checks its bounds.
QString TFTarazAzmayesh::captionPrefix(int level)
{
    static const QStringList prefixes = {
        u"تراز آزمايشي در سطح گروه از تاريخ "_s, u"تراز آزمايشي در سطح کل از تاريخ "_s,
        u"تراز آزمايشي در سطح معين از تاريخ "_s, u"تراز آزمايشي در سطح تفصيل از تاريخ "_s};
    return prefixes.value(level - 1);
}

TFTarazAzmayesh::TFTarazAzmayesh(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TLevelTrialFrame(connection, userCode, tarazAzmayeshSpec(), owner)
{
    CheckBox3->setText(u"نــــــام حساب"_s);
    // The level box sits in the range row, before the display choices.
    placeLevelBox(AzLb->parentWidget());
    setExportName(u"تراز آزمايشي در سطح "_s + levelText(level()));
    watchRangeAndGrid();
}

void TFTarazAzmayesh::OpenDatePanel()
{
    // The state is read before openDatePanel() runs and put back afterwards, so it survives
    // whatever that call does to RadioGroup1. The two method names differ only in case.
    const int state = RadioGroup1->currentIndex();
    AzLb->clear();
    TaLb->clear();
    openDatePanel();
    RadioGroup1->setCurrentIndex(state);
}

// The export name contains the level, so it is renewed here just as the constructor first set it,
// and then the range is asked for again.
void TFTarazAzmayesh::LevelListClosed()
{
    setExportName(u"تراز آزمايشي در سطح "_s + levelText(level()));
    OpenDatePanel();
}

engine::Params TFTarazAzmayesh::computeParams() const
{
    return {{u"Level"_s, level()},
            {u"AzDate"_s, fromDate()},
            {u"TaDate"_s, toDate()},
            {u"S_Kind"_s, int(voucherState())},
            {u"WithCloseVoucher"_s, withClosingVoucher() ? 1 : 0},
            {u"S_Type"_s, Sanad_Kind}};
}

engine::ResultSet TFTarazAzmayesh::computeRows()
{
    // Cleared before the call, so that if the call throws, m_computed does not keep the success of
    // an earlier run.
    m_computed = false;
    const CallOutcome outcome = RunServerCallOrThrow(
        {spec().formName, u"usp_RepTarazF"_s, computeParams(), OperationErrorText, m_connection});
    m_computed = outcome.succeeded();
    return outcome.rows();
}

void TFTarazAzmayesh::afterCompute()
{
    showComputed(captionPrefix(level()), u"گزارش تراز آزمایشی"_s);
}

void TFTarazAzmayesh::preparePrint(report::TemplatePrintJob& job)
{
    // The template's own query is the computed rows under its name; its parameters are the choices.
    job.dataSets.push_back({u"Taraz"_s, rows().rows(), spec().summedMoney});
    // These variables carry the same names as the parameters in computeParams(), but S_Kind is the
    // index of RadioGroup1 here and the value of voucherState() there. The two dates are added by
    // addPrintRange().
    job.variables.insert(u"Level"_s, level());
    job.variables.insert(u"S_Kind"_s, RadioGroup1->currentIndex());
    job.variables.insert(u"WithCloseVoucher"_s, withClosingVoucher() ? 1 : 0);
    job.variables.insert(u"S_Type"_s, Sanad_Kind);
    addPrintRange(job, u"AzDate"_s, u"TaDate"_s);
}

} // namespace finreports
