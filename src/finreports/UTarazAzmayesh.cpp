#include "UTarazAzmayesh.h"

#include "URepTarazDovree.h"

#include "core/access/UAccess.h"
#include "core/base/SolarDate.h"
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

void LevelBox::showPopup()
{
    emit listOpened();
    QComboBox::showPopup();
}

void LevelBox::hidePopup()
{
    const bool listWasOpen = view()->isVisible();
    QComboBox::hidePopup();
    // The box also closes its list when its form hides or is destroyed: that is no choice of a level, and the
    // form may be half destroyed by then.
    if (listWasOpen && isVisible())
        emit listClosed();
}

QString TFTarazAzmayesh::levelText(int level)
{
    static const QStringList texts = {u"گروه"_s, u"کل"_s, u"معين"_s, u"تفضيل"_s};
    return texts.value(level - 1);
}

QString TFTarazAzmayesh::captionPrefix(int level)
{
    static const QStringList prefixes = {
        u"تراز آزمايشي در سطح گروه از تاريخ "_s, u"تراز آزمايشي در سطح کل از تاريخ "_s,
        u"تراز آزمايشي در سطح معين از تاريخ "_s, u"تراز آزمايشي در سطح تفصيل از تاريخ "_s};
    return prefixes.value(level - 1);
}

QString TFTarazAzmayesh::levelReference(int level)
{
    static const QStringList references = {u"گروه"_s, u"کل"_s, u"معین"_s, u"تفصیل"_s};
    return references.value(level - 1);
}

TFTarazAzmayesh::TFTarazAzmayesh(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TReportFormFrame(connection, userCode, tarazAzmayeshSpec(), owner)
{
    CheckBox3->setText(u"نــــــام حساب"_s);
    ComboBox1 = new LevelBox(this);
    for (int level = 1; level <= 4; ++level)
        ComboBox1->addItem(levelText(level));
    // The level box sits in the range row, before the display choices.
    if (auto* row = qobject_cast<QBoxLayout*>(AzLb->parentWidget()->layout()->itemAt(0)->layout())) {
        row->insertWidget(0, new QLabel(u"سطح حساب :"_s, AzLb->parentWidget()));
        row->insertWidget(1, ComboBox1);
    }
    setExportName(u"تراز آزمايشي در سطح "_s + levelText(level()));
    connect(ComboBox1, &LevelBox::listOpened, this, [this] { LevelListOpened(); });
    connect(ComboBox1, &LevelBox::listClosed, this, [this] { LevelListClosed(); });
    AzLb->installEventFilter(this);
    TaLb->installEventFilter(this);
    cxGrid1->installEventFilter(this);
}

void TFTarazAzmayesh::OpenDatePanel()
{
    const int state = RadioGroup1->currentIndex();
    AzLb->clear();
    TaLb->clear();
    openDatePanel();
    RadioGroup1->setCurrentIndex(state);
}

void TFTarazAzmayesh::openFirstPicker()
{
    OpenDatePanel();
}

void TFTarazAzmayesh::LevelListOpened()
{
    rows().clear();
    Footer->recompute();
}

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
    m_computed = false;
    const CallOutcome outcome = RunServerCallOrThrow(
        {spec().formName, u"usp_RepTarazF"_s, computeParams(), OperationErrorText, m_connection});
    m_computed = outcome.succeeded();
    return outcome.rows();
}

void TFTarazAzmayesh::afterCompute()
{
    if (!m_computed)
        return;
    setWindowTitle(captionPrefix(level()) + AzLb->text() + u" تا تاريخ "_s + TaLb->text());
    if (FDM1)
        FDM1->SabteUserActivity(m_userCode.toInt(), 4, u"گزارش تراز آزمایشی"_s, levelReference(level()));
}

void TFTarazAzmayesh::preparePrint(report::TemplatePrintJob& job)
{
    // The template's own query is the computed rows under its name; its parameters are the choices.
    job.dataSets.push_back({u"Taraz"_s, rows().rows(), spec().summedMoney});
    job.variables.insert(u"Level"_s, level());
    job.variables.insert(u"S_Kind"_s, RadioGroup1->currentIndex());
    job.variables.insert(u"WithCloseVoucher"_s, withClosingVoucher() ? 1 : 0);
    job.variables.insert(u"S_Type"_s, Sanad_Kind);
    if (IsValidSolarDate(AzLb->text().trimmed())) {
        job.variables.insert(u"AzDate"_s, fromDate());
        job.objectTexts.insert(u"AzDate"_s, AzLb->text().trimmed());
    }
    if (IsValidSolarDate(TaLb->text().trimmed())) {
        job.variables.insert(u"TaDate"_s, toDate());
        job.objectTexts.insert(u"TaDate"_s, TaLb->text().trimmed());
    }
}

void TFTarazAzmayesh::EnterRow()
{
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid())
        return;
    EnterPeriodFormAt(this, m_connection->engineConnection(), level(),
                      rows().value(current.row(), u"Acc_Code"_s).toString(), Sanad_Kind, AzLb->text(),
                      TaLb->text());
}

bool TFTarazAzmayesh::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == AzLb || watched == TaLb) && event->type() == QEvent::MouseButtonDblClick) {
        OpenDatePanel();
        return true;
    }
    if (watched == cxGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EnterRow();
            return true;
        }
    }
    return TReportFormFrame::eventFilter(watched, event);
}

} // namespace finreports
