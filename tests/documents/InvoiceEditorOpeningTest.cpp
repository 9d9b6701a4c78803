// The one opening routine of the invoice editor on both engines: the right, the editor created and loaded
// with the kind's caption and party label, an open editor refused or replaced by the opener's rule, and a
// drill-down that never discards a correction the user has not saved.
#include "EditBillFixture.h"

#include "core/ui/FormRegistry.h"
#include "core/ui/InvoiceEditorOpening.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace editbilltest
{

namespace
{

// Drives OpenInvoiceEditor against a test MDI host on invoices issued beforehand: sales 1 and 2
// and sales return 3. openOn passes the kind, number and rule for an already open editor and hands
// back the editor, or null when nothing opened, while openEditors counts the editor windows left
// in the host. The cases pair those two with the dialogs shown and the host's broughtForward list,
// so a refusal has to leave the earlier editor in place and not merely return null.
class InvoiceEditorOpeningTest : public EditBillFixture
{
protected:
    void SetUp() override
    {
        EditBillFixture::SetUp();
        if (HasFatalFailure())
            return;
        // All eight accounts point to the one party account. This runs before the three issues
        // below, which post with these settings.
        exec(uR"sql(UPDATE AutoCode SET Acc_KH = :A, Acc_FO = :A, Acc_BKH = :A, Acc_BFO = :A,
            Acc_Mojodi_begin_year = :A, Acc_FO_Takhfif = :A, Acc_KH_Tkhafif = :A, Acc_KH_Hazine = :A)sql"_s,
             {{u"A"_s, kPartyAcc}});
        // The lambda captures this and hands out the host member, so the hook must not outlive the
        // fixture; TearDown withdraws it before anything else.
        MdiHostHook.publish([this] { return static_cast<MdiHost*>(&host); });
        issue(plain(TEB_FO, 1));
        issue(plain(TEB_FO, 2));
        issue(plain(TEB_BFO, 3));
    }
    void TearDown() override
    {
        MdiHostHook.withdraw();
        host.area.closeAllSubWindows();
        EditBillFixture::TearDown();
    }
    TFEditBill* openOn(InvoiceEditorKind kind, const QString& number, OpenEditorRule rule,
                       const QString& refusal = {})
    {
        // The cast yields null for a refused opening and also for a widget of another class, so a
        // null check covers both.
        return qobject_cast<TFEditBill*>(OpenInvoiceEditor({kind, number, rule, refusal}));
    }
    int openEditors()
    {
        int n = 0;
        // A sub-window may hold no widget, hence the test before its object name is read.
        for (QMdiSubWindow* sub : host.area.subWindowList())
            n += sub->widget() && sub->widget()->objectName() == u"FEditBill"_s ? 1 : 0;
        return n;
    }

    TestMdiHost host;
};

TEST_P(InvoiceEditorOpeningTest, OpensTheKindOnTheNumberWithItsCaptionAndParty)
{
    // This right stays on for both halves: the sale shows its costs because of it, and the return
    // hides them in spite of it.
    CurrentAccess.User_CanSeeFactorHazineh_InFo = true;
    TFEditBill* sale = openOn(InvoiceEditorKind::Sale, u"2"_s, OpenEditorRule::Refuse);
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(FEditBill, sale);
    EXPECT_EQ(sale->Ed_Bill_Kind, TEB_FO);
    EXPECT_EQ(sale->FID, 2);
    EXPECT_EQ(sale->windowTitle(), u"اصلاح فاکتور فروش"_s);
    EXPECT_EQ(sale->Label13->text(), u"مشخصات خريدار:"_s);
    EXPECT_EQ(sale->Label12->text(), u"شرکت نمونه"_s);
    EXPECT_TRUE(sale->ShowLAward) << "SetFactorAccess ran";
    EXPECT_FALSE(sale->TB_Hazineh->isHidden());
    sale->close();
    // No event loop runs here, so deferred deletions are delivered by hand; otherwise the closed
    // sale could still exist when the return opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    TFEditBill* back = openOn(InvoiceEditorKind::SaleReturn, u"3"_s, OpenEditorRule::Replace);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Ed_Bill_Kind, TEB_BFO);
    EXPECT_EQ(back->FID, 3);
    EXPECT_TRUE(back->TB_Hazineh->isHidden()) << "a return's opener hides the costs";
    EXPECT_EQ(back->windowTitle(), u"اصلاح فاکتور برگشت از فروش"_s);
}

TEST_P(InvoiceEditorOpeningTest, TheSalesReturnActionOpensAnEmptyEditor)
{
    TFEditBill* empty = openOn(InvoiceEditorKind::SaleReturn, QString(), OpenEditorRule::Refuse);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->FID, 0);
    EXPECT_TRUE(empty->Edit1->text().isEmpty());
    EXPECT_FALSE(empty->dxButton4->isEnabled());
}

TEST_P(InvoiceEditorOpeningTest, WithoutTheViewRightOrTheEditorNothingOpens)
{
    CurrentAccess.F_FO_Access = {};
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // Invoice 1 exists, so the refusal can only come from the emptied sales right.
        EXPECT_EQ(openOn(InvoiceEditorKind::Sale, u"1"_s, OpenEditorRule::Replace), nullptr);
        EXPECT_EQ(messages(dialogs), QStringList{normalised(NoAccessText())});
    }
    UnregisterForm(u"TFEditBill"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // A purchase is asked for because the sales right is gone by now; the different message
        // shows that the missing form, not a right, stopped it.
        EXPECT_EQ(openOn(InvoiceEditorKind::Purchase, u"1"_s, OpenEditorRule::Replace), nullptr);
        EXPECT_EQ(messages(dialogs), QStringList{FunctionNotAvailableText()});
    }
    EXPECT_EQ(openEditors(), 0);
}

TEST_P(InvoiceEditorOpeningTest, ARefusingOpenerBringsTheOpenEditorForwardWithItsMessage)
{
    TFEditBill* first = openOn(InvoiceEditorKind::Sale, u"1"_s, OpenEditorRule::Refuse);
    ASSERT_NE(first, nullptr);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_EQ(openOn(InvoiceEditorKind::Sale, u"2"_s, OpenEditorRule::Refuse, u"دو فاکتور"_s), nullptr);
    EXPECT_EQ(messages(dialogs), QStringList{u"دو فاکتور"_s});
    EXPECT_EQ(host.broughtForward, QStringList{u"FEditBill"_s});
    EXPECT_EQ(first->FID, 1);
    EXPECT_EQ(openEditors(), 1);
}

TEST_P(InvoiceEditorOpeningTest, ADrillDownReplacesAShownInvoiceButNeverAnUnsavedCorrection)
{
    // QPointer turns null when its editor is deleted, which lets the test observe the replacement
    // without touching a dangling pointer.
    QPointer<TFEditBill> first = openOn(InvoiceEditorKind::Sale, u"1"_s, OpenEditorRule::Replace);
    ASSERT_TRUE(first);
    QPointer<TFEditBill> second = openOn(InvoiceEditorKind::Sale, u"2"_s, OpenEditorRule::Replace);
    ASSERT_TRUE(second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "the shown invoice's editor was replaced";
    EXPECT_EQ(second->FID, 2);
    EXPECT_EQ(openEditors(), 1);

    // A correction with changes: its save is enabled.
    second->dxButton5->setEnabled(true);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_EQ(openOn(InvoiceEditorKind::SaleReturn, u"3"_s, OpenEditorRule::Replace), nullptr);
    EXPECT_EQ(messages(dialogs), QStringList{normalised(InvoiceEditorOpenText())});
    // Any deletion wrongly queued for the correction's editor would take effect here, before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(second) << "the correction's editor stays";
    EXPECT_EQ(second->FID, 2);
    EXPECT_EQ(second->Ed_Bill_Kind, TEB_FO);
    EXPECT_TRUE(second->dxButton5->isEnabled());
    // Exactly one entry: the refused return brought the editor forward, while the earlier
    // replacement of invoice 1 by 2 added none.
    EXPECT_EQ(host.broughtForward, QStringList{u"FEditBill"_s});
    EXPECT_EQ(openEditors(), 1);
}

} // namespace

OUTLET_ON_FORM_ENGINES(InvoiceEditorOpeningTest);

} // namespace editbilltest
