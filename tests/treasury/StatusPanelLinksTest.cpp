// The status panel's links on a connected year: the money voucher into the money-voucher editor (reached
// through the registry, the direction's view right), the accounting voucher through the published
// operation, the status-change document into a browser placed through the MDI host (an open one replaced),
// each closing the panel; without the right nothing opens, and an empty link does nothing.

#include "IssuedChequesFixture.h"

#include "treasury/UAlert.h"
#include "treasury/UViewCheqe.h"

#include "core/ui/Dialogs.h"
#include "core/ui/MdiHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using namespace treasury;
namespace st = server::treasury;

namespace
{

class PanelMdiHost : public MdiHost
{
public:
    QWidget* mainForm() override { return &area; }
    QWidget* find(const QString& instanceName) override
    {
        // A closed window with WA_DeleteOnClose is hidden at once but deleted later, so it can
        // still be in subWindowList. Skipping hidden windows keeps a browser that was just
        // replaced from being found again.
        for (QMdiSubWindow* sub : area.subWindowList())
            if (sub->widget() && !sub->isHidden() && sub->widget()->objectName() == instanceName)
                return sub->widget();
        return nullptr;
    }
    void bringForward(QWidget*) override {}
    void add(QWidget* form) override
    {
        form->setAttribute(Qt::WA_DeleteOnClose);
        area.addSubWindow(form)->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The parent is the QMdiSubWindow that addSubWindow wrapped round the form, so add must have
    // run before show. A form without that parent would give a null cast here.
    void show(QWidget* form) override { qobject_cast<QMdiSubWindow*>(form->parentWidget())->show(); }
    // Counts visible windows of one name where find stops at the first. A second browser left
    // beside the old one would therefore show up as 2.
    int open(const QString& name)
    {
        int n = 0;
        for (QMdiSubWindow* sub : area.subWindowList())
            n += !sub->isHidden() && sub->widget() && sub->widget()->objectName() == name ? 1 : 0;
        return n;
    }
    QMdiArea area;
};

// Records what the link does to the money-voucher editor. The methods are Q_INVOKABLE so that they
// can be called by name on a plain QWidget, and they write to the fixture's log by reference, so
// the fixture must outlive the editor.
class FakeMoneyEditor : public QWidget
{
    Q_OBJECT
public:
    FakeMoneyEditor(QWidget* owner, QStringList& log) : QWidget(owner), m_log(log) {}
    Q_INVOKABLE void Edit1Change() { m_log << u"Edit1Change"_s; }
    Q_INVOKABLE void Edit1KeyDown(int key)
    {
        // Reads the Edit1 property, the title and FDM1's direction at the moment of the key, so
        // the caller must have set all three before it sends Enter. With any of them set later,
        // the logged line would differ from the expected one.
        m_log << u"Edit1KeyDown %1 %2 %3 %4"_s
                     .arg(key == Qt::Key_Return ? u"Enter"_s : QString::number(key),
                          property("Edit1").toString(), windowTitle())
                     .arg(FDM1->Selected_Edit_ResidVajh == E_R_DV ? u"receipt"_s : u"payment"_s);
    }

private:
    QStringList& m_log;
};

class StatusPanelLinksTest : public IssuedChequesFixture
{
protected:
    void SetUp() override
    {
        IssuedChequesFixture::SetUp();
        MdiHostHook.publish([this] { return static_cast<MdiHost*>(&host); });
        RegisterFormClass(u"TFEditResidVajh"_s,
                          [this](QWidget* owner) -> QWidget* { return new FakeMoneyEditor(owner, log); });
        RegisterFormOperation(u"ShowVoucherInEditor"_s, [this](const QVariantList& a) -> QVariant {
            log << u"ShowVoucherInEditor %1"_s.arg(a.value(0).toInt());
            return {};
        });
    }
    // The hook and both registrations capture this fixture. They are taken back before it is
    // destroyed, or a later test could call into a dead object.
    void TearDown() override
    {
        UnregisterForm(u"TFEditResidVajh"_s);
        UnregisterForm(u"ShowVoucherInEditor"_s);
        MdiHostHook.withdraw();
        IssuedChequesFixture::TearDown();
    }
    PanelMdiHost host;
    QStringList log;
};

TEST_P(StatusPanelLinksTest, EachLinkOpensItsDocumentWithItsRightAndClosesThePanel)
{
    const qint64 row = receivedCheque(15, u"51"_s);
    const qint64 nu = moveOnServer(row, st::ChequeEndorsed, colleague, true, st::ListInHand);
    // A status change adds a new Cheqe row with the same number, so the highest Ch_AutoId is the
    // row the endorsement made. That row carries the document and the voucher the links need; the
    // first row has no document.
    const qint64 moved = count(uR"sql(SELECT MAX(Ch_AutoId) FROM Cheqe WHERE Ch_No = '51')sql"_s);
    const qint64 payment = issuedCheque(9, u"52"_s);
    struct Case {
        const char* name;
        TFAlert::Page page;
        qint64 cheque;
        bool allowed;
        int which; // 0 money voucher, 1 accounting voucher, 2 document
        QString logged;
        // Browsers visible after the case, including one left by an earlier case. The last case
        // expects 1 although it opens nothing, so the order of the cases matters.
        int browsers;
    };
    const QString receiptVoucher =
        QString::number(count(uR"sql(SELECT MIN(Nu_Vajh) FROM H_Vajh WHERE Type_Vajh = 0)sql"_s));
    const QString paymentVoucher =
        QString::number(count(uR"sql(SELECT MIN(Nu_Vajh) FROM H_Vajh WHERE Type_Vajh = 1)sql"_s));
    // The cheque row stores the voucher's A_Num, but the link must pass on its M_Num, so the
    // expected number is looked up through the join.
    const QString changeVoucher = QString::number(count(
        uR"sql(SELECT V.M_Num FROM HeadS V JOIN Cheqe C ON C.CSC_S_A_Num = V.A_Num WHERE C.Ch_AutoId = :R)sql"_s,
        {{u"R"_s, moved}}));
    const std::vector<Case> cases{
        {"receipt", TFAlert::TAB_CHECK, moved, true, 0,
         u"Edit1KeyDown Enter "_s + receiptVoucher + u" اصلاح رسيد دريافت وجه receipt"_s, 0},
        {"payment", TFAlert::TAB_Havale, payment, true, 0,
         u"Edit1KeyDown Enter "_s + paymentVoucher + u" اصلاح رسيد پرداخت وجه payment"_s, 0},
        {"receipt without the right", TFAlert::TAB_CHECK, moved, false, 0, {}, 0},
        {"voucher", TFAlert::TAB_CHECK, moved, true, 1, u"ShowVoucherInEditor "_s + changeVoucher, 0},
        {"voucher without the right", TFAlert::TAB_CHECK, moved, false, 1, {}, 0},
        {"document", TFAlert::TAB_CHECK, moved, true, 2, {}, 1},
        {"document again: the open browser replaced", TFAlert::TAB_CHECK, moved, true, 2, {}, 1},
        {"document without the right", TFAlert::TAB_CHECK, moved, false, 2, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const AccessToAmaliat right = c.allowed ? AccessToAmaliat{TypeAmaliat::FA_View} : AccessToAmaliat{};
        CurrentAccess.F_ResidVajh_D = CurrentAccess.F_ResidVajh_P = CurrentAccess.F_ViewCheqe = right;
        CurrentAccess.FSanad = c.allowed ? TAccessForms::FullAccess : TAccessForms::NoAccess;
        TFAlert panel;
        panel.setPage(c.page);
        panel.Cala_Status_Cheqe(double(c.cheque), nullptr);
        if (c.which == 0)
            panel.OpenMoneyVoucherLink();
        else if (c.which == 1)
            panel.OpenVoucherLink();
        else
            panel.OpenDocumentLink();
        EXPECT_EQ(panel.result(), MrOk) << "the link closes the panel";
        // An empty expectation means that neither the editor's Enter nor the voucher operation was
        // logged. Otherwise the last entry must match; value() gives an empty string for an empty
        // log, so that case fails with a message and does not crash.
        if (c.logged.isEmpty())
            EXPECT_TRUE(log.filter(u"Edit1KeyDown"_s).isEmpty() && log.filter(u"ShowVoucher"_s).isEmpty())
                << log.join(u" | "_s).toStdString();
        else
            EXPECT_EQ(log.value(log.size() - 1), c.logged) << log.join(u" | "_s).toStdString();
        QCoreApplication::processEvents();
        EXPECT_EQ(host.open(u"FViewCheqe"_s), c.browsers);
    }
    auto* browser = qobject_cast<TFViewCheqe*>(host.find(u"FViewCheqe"_s));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->shownNumber(), nu) << "the document that made the row";
    // A row no document made: the document link does nothing and the panel stays.
    TFAlert first;
    // The rights are still those of the last case, where the link without the right closed the
    // panel with OK. A result other than OK here therefore comes from the empty link alone.
    first.setPage(TFAlert::TAB_CHECK);
    first.Cala_Status_Cheqe(double(receivedCheque(3, u"53"_s)), nullptr);
    first.OpenDocumentLink();
    EXPECT_NE(first.result(), MrOk);
}

OUTLET_ON_FORM_ENGINES(StatusPanelLinksTest);

} // namespace

#include "StatusPanelLinksTest.moc"
