// The receivables form offscreen on both engines: the action bar in a closed year, receiving money for a
// sale through the money voucher form (the sale settled and marked, the form enabled again), settling the
// ticked sales without money, the name search and the selected debt; and the debt reminder's text.

#include "MoneyFormsFixture.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/ui/ListRows.h"
#include "payments/PaymentsForms.h"
#include "payments/ReceivablesRules.h"
#include "payments/UResidVajh.h"
#include "payments/UVajhFactor.h"
#include "server/payments/Settlement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace vajh_factor_test
{

// Runs the receivables form offscreen on a real form object and checks the tables it writes.
// Fixture setup widens the process-wide access rights, sale() puts a sale and its settlement into
// the year database, and open() builds the form and reads the list. The tests then call the form's
// click methods directly, answer its dialogs through ScriptedDialogs and compare return values,
// messages and stored rows. The money voucher form is reached through the global FResidVajh and
// fed through ResidVajhCall, so teardown has to clear what a test leaves behind. The reminder text
// test at the end needs neither form nor database.
class VajhFactorTest : public MoneyFormsFixture
{
protected:
    void SetUp() override
    {
        MoneyFormsFixture::SetUp();
        payments::registerPaymentsForms();
        // The copy is taken before the inserts below, so that TearDown can put back the rights as
        // they were; these are global and would leak into the next test.
        saved = CurrentAccess;
        CurrentAccess.F_ResidVajh_D.insert(TypeAmaliat::FA_New);
        CurrentAccess.F_ResidVajh_D.insert(TypeAmaliat::FA_View);
        CurrentAccess.F_ResidVajh_D.insert(TypeAmaliat::FA_Edit);
        CurrentAccess.F_IVajhFactor.insert(TypeAmaliat::FA_View);
        CurrentAccess.F_IVajhFactor.insert(TypeAmaliat::FA_Edit);
        ActiveYearCloseFlags = {};
    }
    void TearDown() override
    {
        // A test that stops between GetVajhClick() and the voucher form's own closing leaves that
        // form alive. It goes before the list form it was opened from and before the base fixture
        // is taken down.
        if (FResidVajh)
            delete FResidVajh;
        form.reset();
        CurrentAccess = saved;
        ActiveYearCloseFlags = {};
        MoneyFormsFixture::TearDown();
    }
    // The amount is passed on times 10000, so 1000 is stored as 10,000,000, and the table checks
    // below use the same factor. Id_FO is kept different from NuFO (sale 7 has id 107), so a
    // mix-up of the two does not match by accident. An empty name means the fixture's buyer.
    void sale(qint64 nuFo, qint64 amount, const QString& name = {})
    {
        exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, Note)
                    VALUES (:Id, :Fo, :D, :Acc, 'فروش'))sql"_s,
             {{u"Id"_s, nuFo + 100},
              {u"Fo"_s, nuFo},
              {u"D"_s, DateToSolarStr(QDate::currentDate())},
              {u"Acc"_s, name.isEmpty() ? buyer : name}});
        engine::Transaction tx(*y->year);
        server::payments::openSaleSettlement(*y->year, nuFo, amount * 10000, QString());
        tx.commit();
    }
    // View 2 is the unsettled view, which a sale leaves once it is settled; view 0 keeps settled
    // sales on the list. A second call destroys the form of the first, so references from an
    // earlier call must not be used afterwards.
    TFVajhFactor& open(int view = 2)
    {
        form = std::make_unique<TFVajhFactor>();
        form->setViewMode(view);
        form->RunFilter();
        return *form;
    }
    // Gives a row of the factors() model, or -1 when the sale is not on the list. With a name
    // search active this is not the visible row, and it can change when the list is read again, so
    // ask anew.
    int rowOf(qint64 nuFo) { return form->factors()->findRow(u"Nu_Fo"_s, QString::number(nuFo)); }
    // No event loop runs in these tests, so objects given to deleteLater() would stay alive.
    // Sending the posted deferred deletes by hand removes them at a known point.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    TAccess saved;
    std::unique_ptr<TFVajhFactor> form;
};

TEST_P(VajhFactorTest, ActionBarIsOffInAClosedYearAndOnceTheNextYearExists)
{
    sale(1, 1000);
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    // The order matters. The second case clears the flag set by the first, so that the Years
    // record alone must switch the bar off, and that record stays in the database for the rest of
    // the test.
    const Case cases[] = {
        {"next year created", [] { ActiveYearCloseFlags = YearCloseFlag::Create_Next_Year; }},
        {"year closed",
         [this] {
             ActiveYearCloseFlags = {};
             y->master->exec(uR"sql(
                INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme, Create_Next_Year, Trans_Hesab)
                VALUES (1, '1403', 'Shop_1403', 1, 1))sql"_s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        ScriptedDialogs dialogs;
        TFVajhFactor& f = open();
        // The sale is still listed, so the refusals below come from the year's state and not from
        // an empty list.
        ASSERT_EQ(f.factors()->rowCount(), 1);
        EXPECT_FALSE(f.ActionBarEnabled());
        EXPECT_FALSE(f.cxHeader1->isEnabled());
        EXPECT_FALSE(f.GetVajhClick());
        EXPECT_FALSE(f.EditVajhClick());
        EXPECT_FALSE(f.TasvieClick());
        EXPECT_FALSE(f.UsanceClick());
        EXPECT_FALSE(f.VajhWithBalanceClick());
        EXPECT_TRUE(dialogs.shown().empty());
        EXPECT_EQ(FResidVajh, nullptr);
    }
}

TEST_P(VajhFactorTest, ReceivingMoneyForASaleSettlesAndMarksItAndEnablesTheListAgain)
{
    sale(7, 1000);
    TFVajhFactor& f = open();
    f.SelectRow(rowOf(7));
    ASSERT_TRUE(f.GetVajhClick());
    ASSERT_NE(FResidVajh, nullptr);
    EXPECT_FALSE(f.isEnabled());
    // ResidVajhCall hands the sale over to the voucher form: its number, the customer's code and
    // the price. A wrong value here would book the money to another sale.
    EXPECT_EQ(ResidVajhCall.Nu_CalledForm, 7);
    EXPECT_EQ(ResidVajhCall.RV_CFK, CF_VajhFactor);
    EXPECT_EQ(ResidVajhCall.RV_TK, CRT_GuyCode);
    EXPECT_EQ(ResidVajhCall.TRV_GuyCode, u"00001"_s);
    EXPECT_EQ(ResidVajhCall.TRV_Price, rials(1000));
    TFResidVajh& money = *FResidVajh;
    money.FormShow();
    EXPECT_FALSE(money.BtnTaraf->isEnabled());
    payments::CashLineValues v;
    v.account = kBox;
    v.date = DateToSolarStr(QDate::currentDate());
    // The cash line covers the full price of 1000, so that the voucher settles the sale
    // completely.
    v.amount = rials(1000);
    v.desc = u"نقد"_s;
    ASSERT_TRUE(money.SaveCashLine(v));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        ASSERT_TRUE(money.IssueVoucher(0, false));
    }
    // The global pointer is expected to be null only once the deferred delete has run. From here
    // on the reference money is dangling.
    flushDeletes();
    EXPECT_EQ(FResidVajh, nullptr);
    EXPECT_TRUE(f.isEnabled());
    // The voucher just issued has the highest number, and the sale's header must point to it.
    const qint64 number = count(u"SELECT MAX(Nu_Vajh) FROM H_Vajh"_s);
    EXPECT_EQ(count(u"SELECT Nu_Money FROM H_FO WHERE NuFO = 7"_s), number);
    EXPECT_EQ(count(u"SELECT Fo_Vajh FROM H_Fo_Liqui WHERE Nu_Fo = 7"_s), 1000 * 10000);
    // The list was read again on return: a settled sale leaves the unsettled view.
    EXPECT_EQ(rowOf(7), -1);
}

TEST_P(VajhFactorTest, SettlingWithoutMoneyTakesTheTickedOpenSalesOnly)
{
    // The three sales cover the three outcomes: ticked and open, ticked but already settled, and
    // not ticked.
    sale(1, 1'000'000);
    sale(2, 500);
    sale(3, 800);
    {
        engine::Transaction tx(*y->year);
        // Sale 2 is paid in full beforehand, 500 of 500. It therefore has one settlement line
        // already, and the count of 1 further down proves that ticking it added none.
        ASSERT_EQ(
            server::payments::addSettlementLine(*y->year, {0, 500 * 10000, 2, 500 * 10000, 0, {}, u"قبلی"_s}),
            server::payments::SettlementAdded);
        tx.commit();
    }
    TFVajhFactor& f = open(0);
    f.factors()->setTicked(rowOf(1), true);
    f.factors()->setTicked(rowOf(2), true);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        // A yes only opens the description panel; the settlement lines are written by
        // TasvieOkClick().
        ASSERT_TRUE(f.TasvieClick());
        EXPECT_FALSE(f.PTasvie->isHidden());
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        EXPECT_FALSE(f.TasvieOkClick());
        EXPECT_EQ(messages(dialogs), QStringList{u"شرح مورد نظر را وارد کنید"_s});
    }
    f.EdTasvieDesc->setText(u"بخشودگی"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        ASSERT_TRUE(f.TasvieOkClick());
        EXPECT_EQ(messages(dialogs), QStringList{u"عملیات با موفقیت انجام شد "_s});
    }
    EXPECT_TRUE(f.PTasvie->isHidden());
    // The line carries voucher number 0 and the whole open amount. The LL suffix is needed because
    // 1,000,000 times 10000 is 10,000,000,000, which does not fit a 32-bit int.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_Fo_Liqui WHERE Nu_Fo = 1 AND Nu_Vajh = 0 AND HowMoney = :M"_s,
                    {{u"M"_s, 1'000'000LL * 10000}}),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_Fo_Liqui WHERE Nu_Fo = 2"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_Fo_Liqui WHERE Nu_Fo = 3"_s), 0);
    // The ticks went with the list read again.
    EXPECT_FALSE(f.factors()->ticked(rowOf(1)));

    // Without the edit member of the receivables' right nothing is asked.
    CurrentAccess.F_IVajhFactor.remove(TypeAmaliat::FA_Edit);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    EXPECT_FALSE(f.TasvieClick());
    EXPECT_EQ(messages(dialogs), QStringList{normalized(NoPermissionText())});
}

TEST_P(VajhFactorTest, NameSearchAndSelectedDebtWorkOnTheLoadedRows)
{
    sale(1, 1000);
    sale(2, 300, colleagueDebtor);
    TFVajhFactor& f = open(0);
    ASSERT_EQ(f.visibleRows(), 2);
    f.MSFactor->selectAll();
    // The sum runs over the selected rows of both customers: 1000 + 300 = 1300.
    EXPECT_EQ(f.SelectedBede(), rials(1300));
    // The blanks around the name must not keep it from matching.
    f.Cx_GName->setText(u" همکار "_s);
    ASSERT_EQ(f.visibleRows(), 1);
    // Visible row 0 is now sale 2, so it has to be mapped to its model row before the value is
    // read.
    EXPECT_EQ(f.factors()->value(f.sourceRow(0), u"Nu_Fo"_s).toLongLong(), 2);
    f.Cx_GName->clear();
    EXPECT_EQ(f.visibleRows(), 2);
}

OUTLET_ON_FORM_ENGINES(VajhFactorTest);

TEST(DebtSmsTextTest, PlaceholdersAreReplacedAndOthersDropped)
{
    payments::DebtSmsValues v;
    v.name = u"علی"_s;
    v.date = u"1403/05/01"_s;
    v.balance = u"750000"_s;
    v.company = u"فروشگاه"_s;
    v.tel = u"021"_s;
    struct Case {
        const char* what;
        QString text, expected;
    };
    const Case cases[] = {
        {"name, blank, balance, another name", u"{GName} {Mandeh}{X}"_s, u"علی 750000"_s},
        {"date and company lines", u"{Tarikh}{CoName}{CoTel}"_s, u"1403/05/01\rفروشگاه\r021"_s},
        {"an unclosed brace is copied as it stands", u"مانده {Mandeh} {GName"_s, u"مانده 750000 {GName"_s},
        {"names are case-sensitive", u"{gname}."_s, u"."_s},
        {"plain text", u"سلام"_s, u"سلام"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(payments::DebtSmsText(c.text, v), c.expected);
    }
}

} // namespace vajh_factor_test
