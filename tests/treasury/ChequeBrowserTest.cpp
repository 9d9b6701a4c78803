// The status-change document browser on a connected year: the last document of a kind on a type or
// operation change, a number of another kind or not a whole number not found, navigation, opening from
// another form ('P' ignores the item), and cancellation: the newest succeeds, an older one is refused with
// the blocking cheques listed, the document shown is the one cancelled, the year and the right are tested
// first and a code outside the table is shown with the shared text.

#include "IssuedChequesFixture.h"

#include "treasury/UChangesOfCheqe.h"
#include "treasury/UViewCheqe.h"

#include "core/data/ServerErrors.h"
#include "core/ui/Dialogs.h"
#include "core/ui/PickerRows.h"
#include "server/engine/ProcedureRegistry.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using namespace treasury;
namespace st = server::treasury;

namespace
{

class ChequeBrowserTest : public IssuedChequesFixture
{
protected:
    void SetUp() override
    {
        IssuedChequesFixture::SetUp();
        CurrentAccess.F_ViewCheqe = AccessToAmaliat{TypeAmaliat::FA_View, TypeAmaliat::FA_Del};
        fund(kBank, 1000);
        // Document 1 and 2: received cheques endorsed from the in-hand list (kind 3); 3: an issued cheque
        // cleared (kind 5); 4: the second endorsed cheque bounced from the endorsed list (kind 4).
        inHandA = receivedCheque(10, u"101"_s);
        inHandB = receivedCheque(20, u"102"_s);
        issued = issuedCheque(30, u"103"_s);
        EXPECT_EQ(moveOnServer(inHandA, st::ChequeEndorsed, colleague, true, st::ListInHand), 1);
        EXPECT_EQ(moveOnServer(inHandB, st::ChequeEndorsed, colleague, true, st::ListInHand), 2);
        EXPECT_EQ(moveOnServer(issued, st::ChequeIssuedCleared, kBank, false), 3);
        const qint64 endorsedB = count(uR"sql(SELECT MAX(Ch_AutoId) FROM Cheqe WHERE Ch_No = '102')sql"_s);
        EXPECT_EQ(moveOnServer(endorsedB, st::ChequeBounced, buyer, true, st::ListEndorsed), 4);
    }
    qint64 inHandA = 0, inHandB = 0, issued = 0;
};

TEST_P(ChequeBrowserTest, LastDocumentOfTheKindOnEveryChangeAndOtherKindsNotFound)
{
    ScriptedDialogs dialogs;
    TFViewCheqe browser;
    EXPECT_EQ(browser.shownNumber(), 0) << "no document of kind 1";
    EXPECT_FALSE(browser.BtCancel->isEnabled());
    struct Step {
        const char* name;
        int operation; // 0 received, 1 issued
        int item;      // the type list's item (received only)
        qint64 shown;
    };
    const std::vector<Step> steps{
        {"in hand", 0, 2, 2}, {"endorsed", 0, 3, 4}, {"bounced", 0, 4, 0}, {"issued", 1, -1, 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.operation == 1)
            browser.SetOperation(1);
        else
            browser.SetTypeItem(s.item);
        EXPECT_EQ(browser.shownNumber(), s.shown);
        EXPECT_EQ(browser.BtPrint->isEnabled(), s.shown > 0);
    }
    EXPECT_FALSE(browser.CbType->isEnabled());
    EXPECT_EQ(browser.LbCaption->text(), u"عمليات بر روي اسناد پرداختي"_s);
    EXPECT_EQ(browser.LbCount->text(), u"1"_s);
    EXPECT_EQ(browser.Lines->value(0, u"Ch_No"_s).toString(), u"103"_s);
    EXPECT_EQ(browser.Lines->value(0, u"F_status"_s).toString(), u"وصول شده"_s);
    // Numbers the issued kind does not hold, and text that is no whole number, clear the form.
    for (const QString& typed : {u"1"_s, u"4"_s, u"abc"_s, u"3.0"_s, u"-3"_s, u""_s}) {
        SCOPED_TRACE(typed.toStdString());
        browser.EdNumber->setText(u"3"_s);
        ASSERT_TRUE(browser.ShowDocument());
        browser.EdNumber->setText(typed);
        EXPECT_FALSE(browser.ShowDocument());
        EXPECT_EQ(browser.shownNumber(), 0);
        EXPECT_TRUE(browser.EdNumber->text().isEmpty());
        EXPECT_EQ(browser.Lines->rowCount(), 0);
        EXPECT_FALSE(browser.BtCancel->isEnabled());
    }
    EXPECT_TRUE(dialogs.shown().empty()) << "not found says nothing";
}

TEST_P(ChequeBrowserTest, NavigationMovesAmongTheDocumentsOfTheKind)
{
    TFViewCheqe browser;
    browser.SetTypeItem(2);
    struct Step {
        TFViewCheqe::NavSection section;
        qint64 shown;
    };
    const std::vector<Step> steps{{TFViewCheqe::First, 1}, {TFViewCheqe::Prior, 1}, {TFViewCheqe::Next, 2},
                                  {TFViewCheqe::Next, 2},  {TFViewCheqe::Prior, 1}, {TFViewCheqe::Last, 2}};
    for (const Step& s : steps) {
        browser.Navigate(s.section);
        EXPECT_EQ(browser.shownNumber(), s.shown) << int(s.section);
    }
    // With no type chosen nothing moves.
    browser.CbType->setCurrentIndex(-1);
    browser.EdNumber->setText(u"1"_s);
    browser.Navigate(TFViewCheqe::Last);
    EXPECT_EQ(browser.EdNumber->text(), u"1"_s);
}

TEST_P(ChequeBrowserTest, OpenedFromAnotherFormWithPIgnoresTheItem)
{
    TFViewCheqe browser;
    struct Case {
        const char* name;
        QString number;
        QChar side;
        int item;
        qint64 shown;
    };
    const std::vector<Case> cases{{"issued, item ignored", u"3"_s, u'P', 2, 3},
                                  {"received in hand", u"2"_s, u'D', 2, 2},
                                  {"endorsed", u"4"_s, u'D', 3, 4},
                                  {"a received number under the issued kind", u"2"_s, u'P', 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        browser.InitFromAnotherForm(c.number, c.side, c.item);
        EXPECT_EQ(browser.shownNumber(), c.shown);
    }
}

TEST_P(ChequeBrowserTest, NewestCancelsAndAnOlderOneShowsTheBlockingCheques)
{
    ScriptedDialogs dialogs;
    TFViewCheqe browser;
    browser.InitFromAnotherForm(u"2"_s, u'D', 2);
    ASSERT_EQ(browser.shownNumber(), 2);
    // Document 2's cheque moved on in document 4: refused, and the list shows it.
    int listed = -1;
    QString listedNumber;
    dialogs.answer(MrYes); // sure?
    dialogs.answer(MrOk);  // the refusal
    dialogs.answer(MrYes); // see the cheques?
    dialogs.answer([&](QDialog& d) {
        auto& list = dynamic_cast<TFChangesOfCheqe&>(d);
        listed = list.Rows->rowCount();
        listedNumber = list.Rows->value(0, u"Ch_No"_s).toString();
        return int(MrCancel);
    });
    browser.CancelClick();
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(listedNumber, u"102"_s);
    EXPECT_EQ(browser.shownNumber(), 2) << "a refused cancellation leaves the document shown";
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Csc)sql"_s), 4);
    // The newest goes first, then the older one.
    browser.InitFromAnotherForm(u"4"_s, u'D', 3);
    for (qint64 number : {4, 2}) {
        SCOPED_TRACE(number);
        if (number == 2)
            browser.InitFromAnotherForm(u"2"_s, u'D', 2);
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        browser.CancelClick();
        EXPECT_EQ(messages(dialogs).back(), u"ابطال تغيير وضعيت با موفقيت انجام شد"_s);
        EXPECT_EQ(browser.shownNumber(), 0);
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Csc WHERE Nu_Csc = :N)sql"_s, {{u"N"_s, number}}), 0);
    }
    EXPECT_EQ(currentStatusOf(u"102"_s), st::ChequeInHand) << "the cheque is in hand again";
}

TEST_P(ChequeBrowserTest, CancellingActsOnTheDocumentShownAfterItsChecks)
{
    ScriptedDialogs dialogs;
    TFViewCheqe browser;
    // Nothing shown: the Del key does nothing at all.
    browser.SetTypeItem(4);
    ASSERT_EQ(browser.shownNumber(), 0);
    browser.EdNumber->setText(u"3"_s);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&browser, &del);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Csc)sql"_s), 4);

    // Document 3 shown, "1" typed since: the closed year and the missing right are told first.
    browser.SetOperation(1);
    ASSERT_EQ(browser.shownNumber(), 3);
    browser.EdNumber->setText(u"1"_s);
    FDM0->ThisYearIsActive = false;
    dialogs.answer(MrOk);
    QCoreApplication::sendEvent(&browser, &del);
    EXPECT_TRUE(
        messages(dialogs).back().startsWith(u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است"_s));
    FDM0->ThisYearIsActive = true;
    CurrentAccess.F_ViewCheqe = AccessToAmaliat{TypeAmaliat::FA_View};
    dialogs.answer(MrOk);
    browser.CancelClick();
    EXPECT_EQ(messages(dialogs).back(), NoPermissionText());
    CurrentAccess.F_ViewCheqe = AccessToAmaliat{TypeAmaliat::FA_View, TypeAmaliat::FA_Del};
    dialogs.answer(MrNo);
    browser.CancelClick();
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Csc)sql"_s), 4) << "No keeps it";
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    browser.CancelClick();
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Csc WHERE Nu_Csc = 3)sql"_s), 0) << "the one shown";
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Csc WHERE Nu_Csc = 1)sql"_s), 1) << "not the one typed";
    EXPECT_EQ(currentStatusOf(u"103"_s), st::ChequeIssuedOpen) << "the cheque open again";
}

TEST_P(ChequeBrowserTest, ACodeOutsideTheTableIsShownWithTheSharedText)
{
    engine::procedures().add(u"Del_Csc"_s, [](engine::ProcedureContext&) { return 7; });
    ScriptedDialogs dialogs;
    TFViewCheqe browser;
    browser.SetOperation(1);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    browser.CancelClick();
    st::registerChequeDocumentProcedures();
    EXPECT_EQ(messages(dialogs).back(), DbOperationErrorText() + u"\r\n(7)"_s);
    EXPECT_EQ(browser.shownNumber(), 3);
}

OUTLET_ON_FORM_ENGINES(ChequeBrowserTest);

} // namespace
