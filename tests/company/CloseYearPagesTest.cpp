// The year-closing wizard's detail pages and their remedies on a small year: the rows each page lists, the
// vouchers finalised until the first failure, the re-dating, the balance transfers, the purchase draft for
// negative stock and the counter-sale settlement of only the listed invoices.
#include "CompanyFixture.h"

#include "base/SolarDate.h"
#include "company/UCloseYear.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/MdiHost.h"
#include "support/GoodsThroughProcedures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>

using namespace Qt::Literals::StringLiterals;

using company::TFCloseYear;
using testsupport::CompanyFixture;
using testsupport::ScriptedDialogs;

namespace closeyearpages
{

// One side of a voucher. A line carries either a debit or a credit, the other staying 0. Amounts
// are in whole units; voucher() multiplies them by 10000 before posting, so {"10020004", 100, 0}
// reaches the books as a debit of 1000000.
struct Line {
    const char* acc;
    qint64 debit = 0;
    qint64 credit = 0;
};

// Each test gets its own company with an active year 1402, a wizard form over it and no vouchers.
// The tests drive the form's public methods directly, then check both the page it shows and the
// rows left in the year's database.
class CloseYearPagesTest : public CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        co = addCompany(u"الف"_s, u"Shop"_s, {1402});
        makeActive(co, yearIds[u"الف"_s][0]);
        startProgram();
        // The form comes after the company is made active and the program started, because the
        // form and year() both work on the active year's database.
        form = std::make_unique<TFCloseYear>();
        // The voucher tables are emptied because the tests compare the pages' lists exactly; any
        // voucher the new year already held would appear as an extra row.
        year().exec(u"DELETE FROM Special_Voucher"_s);
        year().exec(u"DELETE FROM Sanad"_s);
        year().exec(u"DELETE FROM HeadS"_s);
        // The closing day that the re-dating test counts from: late vouchers have to land on
        // 1402/12/27, two days before it.
        form->edt_CurrentYear_FinalDate->setText(u"1402/12/29"_s);
    }
    void TearDown() override
    {
        // The fixture object, and with it this member, outlives TearDown. Without the explicit
        // reset the form would be destroyed only after the base class had taken down what the form
        // was built on.
        form.reset();
        CompanyFixture::TearDown();
    }
    engine::Connection& year() { return dm1->MSConnection1->engineConnection(); }

    // An open voucher of those lines on the Solar day; its number.
    int voucher(const QString& solarDay, const QVector<Line>& lines)
    {
        const auto head = year().call(u"New_Heads;1"_s,
                                      {{u"Sg_NuSanad"_s, 0}, {u"Sg_Date_Sanad"_s, SolarStrToDate(solarDay)}});
        EXPECT_GT(head.returnValue, 0);
        // The credit amount alone picks the side: Type 1 for a credit, 0 for a debit. Nothing here
        // checks that the lines balance, so a single line gives an unbalanced voucher on purpose.
        // The checks are EXPECT because an ASSERT cannot return out of a function that yields an
        // int.
        for (const Line& l : lines)
            EXPECT_GE(year()
                          .call(u"N_Sanad_Record;1"_s, {{u"Num"_s, head.returnValue},
                                                        {u"Acc_Code"_s, QString::fromLatin1(l.acc)},
                                                        {u"Type"_s, l.credit > 0 ? 1 : 0},
                                                        {u"price"_s, (l.debit + l.credit) * 10000},
                                                        {u"message"_s, 0}})
                          .returnValue,
                      0);
        // The procedure returns the head's A_Num, while the pages and messages show M_Num. Tests
        // compare with the latter, so the number is translated before it is returned.
        return year()
            .scalar(u"SELECT M_Num FROM HeadS WHERE A_Num = :A"_s, {{u"A"_s, head.returnValue}})
            .toInt();
    }
    // Takes the M_Num that voucher() returns, not A_Num. The result is 1 for a finalised voucher
    // and 0 for an open one.
    int fixed(int mNum)
    {
        return year().scalar(u"SELECT Fiexd FROM HeadS WHERE M_Num = :M"_s, {{u"M"_s, mNum}}).toInt();
    }
    void addClosingAccounts()
    {
        // The order matters: 3002 is the parent, made first and the only one of the three allowed
        // children by its four-digit code. The two eight-digit accounts below it extend that code.
        for (const auto& [code, name] :
             {std::pair{u"3002"_s, u"سود و زيان"_s}, std::pair{u"30020001"_s, u"خلاصه سود و زيان"_s},
              std::pair{u"30020002"_s, u"سود و زيان تقسيم نشده"_s}})
            ASSERT_EQ(year()
                          .call(u"New_Acc_Code;1"_s, {{u"Acc_Code"_s, code},
                                                      {u"Acc_Name"_s, name},
                                                      {u"Can_Child"_s, code.size() == 4},
                                                      {u"ReadOnly"_s, false},
                                                      {u"L_Bedeh"_s, 0},
                                                      {u"L_Bestan"_s, 0}})
                          .output(u"Message"_s)
                          .toInt(),
                      0);
        // These two settings tell the wizard which account is the profit summary and which takes
        // undivided profit. The transfer test later blanks the second one to provoke the refusal.
        year().exec(u"UPDATE AutoCode SET AccCodeLAP = '30020001'"_s);
        year().exec(u"UPDATE AutoHesab SET Acc_NotDivideSood = '30020002'"_s);
    }
    // Text of the latest dialog, all its labels run together, or an empty string when none was
    // shown. Call it straight after the remedy under test, before another dialog can take its
    // place.
    QString lastMessage(const ScriptedDialogs& dialogs)
    {
        return dialogs.shown().empty() ? QString() : dialogs.shown().back().labels.join(u""_s);
    }
    // Texts of one column of the detail page from top to bottom, so a comparison checks both the
    // row order and the row count. The column must hold an item in every row, since item() gives
    // null for an empty cell and the result is used directly.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < form->DetailRows->rowCount(); ++r)
            out << form->DetailRows->item(r, c)->text();
        return out;
    }
    // One counter-sale invoice whose number also serves as its R_ID and Tmp_Id, so numbers must
    // not repeat within a test. The total of 50000 is 5 whole units at the scale of 10000.
    void addTillery(int number, const QString& cash, bool paid)
    {
        year().exec(uR"sql(
            INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode, Cash_Code,
                Is_Paid, SumPrice)
            VALUES (:N, :N, 1, '2024-01-01 10:00:00', '1402/10/11', :N, '10010001', :Cash, :Paid, 50000))sql"_s,
                    {{u"N"_s, number}, {u"Cash"_s, cash}, {u"Paid"_s, paid ? 1 : 0}});
    }

    int co = 0;
    std::unique_ptr<TFCloseYear> form;
};

// Finalising follows the page's order, newest first, and keeps what it has done when it fails: the
// third voucher stays finalised, the second is refused, the first is left open. The page stays on
// the details after a failure and goes back to the error list after a full success.
TEST_P(CloseYearPagesTest, FinalisingStopsAtTheFirstFailureWithItsNumber)
{
    const int first = voucher(u"1402/05/01"_s, {{"10020004", 100, 0}, {"30010001", 0, 100}});
    const int second = voucher(u"1402/05/02"_s, {{"10020004", 70, 0}}); // unbalanced: refused
    const int third = voucher(u"1402/05/03"_s, {{"10020004", 40, 0}, {"30010001", 0, 40}});
    form->ShowYearCheckError(-1);
    ASSERT_EQ(form->currentPage(), TFCloseYear::DetailPage);
    EXPECT_EQ(form->DetailTitle->text(), u"اسنادي که قطعي نشده اند"_s);
    // Newest first.
    EXPECT_EQ(column(0),
              (QStringList{QString::number(third), QString::number(second), QString::number(first)}));
    ASSERT_NE(form->remedyButton(u"قطعی کردن تمامی اسناد"_s), nullptr);
    ASSERT_NE(form->remedyButton(u"لیست جامع اسناد"_s), nullptr);

    ScriptedDialogs dialogs;
    // The answer is queued before the call because the remedy shows its message while it runs;
    // every further remedy that ends in a message gets its own answer.
    dialogs.answer(MrOk);
    EXPECT_FALSE(form->FinaliseAllVouchers());
    EXPECT_EQ(lastMessage(dialogs), u"بروز خطا در قطعی  سند شماره %1"_s.arg(second));
    EXPECT_EQ(fixed(third), 1);
    EXPECT_EQ(fixed(second), 0);
    EXPECT_EQ(fixed(first), 0); // never reached
    EXPECT_EQ(form->currentPage(), TFCloseYear::DetailPage);

    // With the refused voucher gone, the second run has only the first one left to finalise, which
    // shows that a stopped run can simply be repeated.
    year().exec(u"DELETE FROM HeadS WHERE M_Num = :M"_s, {{u"M"_s, second}});
    dialogs.answer(MrOk);
    EXPECT_TRUE(form->FinaliseAllVouchers());
    EXPECT_EQ(lastMessage(dialogs), u"تمامی اسناد به درستی قطعی شدند"_s);
    EXPECT_EQ(fixed(first), 1);
    EXPECT_EQ(form->currentPage(), TFCloseYear::ErrorListPage);
}

TEST_P(CloseYearPagesTest, RedatingMovesTheLateVouchersTwoDaysBeforeTheClosing)
{
    EXPECT_EQ(DateToSolarStr(TFCloseYear::RedatedDay(SolarStrToDate(u"1402/12/29"_s).date())),
              u"1402/12/27"_s);
    // Dated on the closing day itself, which still belongs to the year. It must neither be listed
    // nor moved, so it marks the boundary of the page's condition.
    const int inYear = voucher(u"1402/12/29"_s, {{"10020004", 10, 0}, {"30010001", 0, 10}});
    const int late = voucher(u"1403/01/05"_s, {{"10020004", 20, 0}, {"30010001", 0, 20}});
    const int later = voucher(u"1403/02/01"_s, {{"10020004", 30, 0}, {"30010001", 0, 30}});
    form->ShowYearCheckError(-4);
    EXPECT_EQ(column(0), (QStringList{QString::number(late), QString::number(later)}));
    EXPECT_EQ(column(1), (QStringList{u"1403/01/05"_s, u"1403/02/01"_s})); // through PDate

    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(form->RedateVouchers());
    EXPECT_EQ(lastMessage(dialogs), u"تاریخ تمامی اسناد مورد نظر به درستی اصلاح گردید"_s);
    const auto day = [&](int m) {
        return year().query(u"SELECT PDate(User_Date), User_FDate FROM HeadS WHERE M_Num = :M"_s,
                            {{u"M"_s, m}});
    };
    // A voucher's day is stored twice, as User_Date and as the Solar text User_FDate. Re-dating
    // has to change both, or the page and the books would disagree about the day.
    for (int m : {late, later}) {
        EXPECT_EQ(day(m).rows[0][0].toString(), u"1402/12/27"_s);
        EXPECT_EQ(day(m).rows[0][1].toString(), u"1402/12/27"_s); // the books read the Solar column
    }
    EXPECT_EQ(day(inYear).rows[0][1].toString(), u"1402/12/29"_s);
    // The same page is asked again: vouchers moved inside the year no longer match it, so the
    // error is truly gone and not just reported as solved.
    form->ShowYearCheckError(-4);
    EXPECT_EQ(form->DetailRows->rowCount(), 0);
}

// Unlike finalising, re-dating is all or nothing. Only the second voucher is refused by the
// server, yet the first one must also keep its old day of 1403/01/05.
TEST_P(CloseYearPagesTest, RedatingThatFailsLeavesEveryVoucherAsItWas)
{
    const int late = voucher(u"1403/01/05"_s, {{"10020004", 20, 0}, {"30010001", 0, 20}});
    const int refused = voucher(u"1403/01/06"_s, {{"10020004", 30, 0}, {"30010001", 0, 30}});
    // The server refuses the second voucher's new date.
    const QString when = u"NEW.M_Num = %1"_s.arg(refused);
    // SQLite can raise the error inside the trigger body, while PostgreSQL needs a separate
    // trigger function and parentheses around the WHEN condition. That function needs no RETURN,
    // as it always raises.
    if (GetParam() == engine::EngineKind::Sqlite) {
        year().exec(u"CREATE TRIGGER RefuseRedate BEFORE UPDATE ON HeadS WHEN "_s + when +
                    u" BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    } else {
        year().exec(u"CREATE FUNCTION refuse_redate() RETURNS trigger AS $f$ BEGIN "
                    u"RAISE EXCEPTION 'refused'; END $f$ LANGUAGE plpgsql"_s);
        year().exec(u"CREATE TRIGGER RefuseRedate BEFORE UPDATE ON HeadS FOR EACH ROW WHEN ("_s + when +
                    u") EXECUTE FUNCTION refuse_redate()"_s);
    }
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(form->RedateVouchers());
    EXPECT_EQ(lastMessage(dialogs), u"بروز خطا در اصلاح تاریخ سند %1"_s.arg(refused));
    EXPECT_EQ(year().scalar(u"SELECT User_FDate FROM HeadS WHERE M_Num = :M"_s, {{u"M"_s, late}}).toString(),
              u"1403/01/05"_s);
}

TEST_P(CloseYearPagesTest, TransferClosesTheBalanceIntoUndividedProfit)
{
    addClosingAccounts();
    // Finds the posted lines by the note the transfer writes on them, which keeps the test's own
    // vouchers out of the count. Sorting by account puts the summary account 30020001 ahead of
    // 30020002.
    const auto lines = [&] {
        return year().query(uR"sql(SELECT Acc_Code, BEDEH, BESTAN FROM Sanad
            WHERE NOTE = 'بستن مانده حساب در پایان دوره' ORDER BY Acc_Code)sql"_s);
    };
    ScriptedDialogs dialogs;
    // No balance: nothing posted, nothing said.
    EXPECT_FALSE(form->TransferBalance(u"30020001"_s));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(lines().rowCount(), 0);

    // A debit balance of 300 on the summary account.
    voucher(u"1402/06/01"_s, {{"30020001", 500, 0}, {"10020004", 0, 500}});
    // The 500 debited above less the 200 credited here leaves a debit of 300, which the books hold
    // as 3000000.
    voucher(u"1402/06/02"_s, {{"10020004", 200, 0}, {"30020001", 0, 200}});
    form->ShowYearCheckError(-6);
    EXPECT_NE(form->remedyButton(u"مشاهده دفتر حساب "_s), nullptr);
    ASSERT_NE(form->remedyButton(u"انتقال مانده حساب به سود و زیان تقسیم نشده"_s), nullptr);

    // Without a target account the transfer must refuse with a message and post neither side; half
    // a transfer would leave the books unbalanced.
    year().exec(u"UPDATE AutoHesab SET Acc_NotDivideSood = NULL"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(form->TransferBalance(u"30020001"_s));
    EXPECT_EQ(lastMessage(dialogs), u"مقدار حساب سود و زیان تقسیم نشده در تنظیمات نرم افزار مشخص نشده است"_s);
    EXPECT_EQ(lines().rowCount(), 0);

    year().exec(u"UPDATE AutoHesab SET Acc_NotDivideSood = '30020002'"_s);
    dialogs.answer(MrOk);
    ASSERT_TRUE(form->TransferBalance(u"30020001"_s));
    EXPECT_EQ(lastMessage(dialogs), u"مانده حساب به درستی به حساب سود و زیان تقسیم نشده بسته شد"_s);
    const engine::ResultSet posted = lines();
    // Two lines, one for each account. A debit balance is closed by crediting the summary account
    // and debiting undivided profit with the same 3000000.
    ASSERT_EQ(posted.rowCount(), 2);
    EXPECT_EQ(posted.rows[0][0].toString(), u"30020001"_s); // credited
    EXPECT_EQ(posted.rows[0][2].toLongLong(), 300 * 10000);
    EXPECT_EQ(posted.rows[1][0].toString(), u"30020002"_s); // debited
    EXPECT_EQ(posted.rows[1][1].toLongLong(), 300 * 10000);
    // Closed: the account's balance is zero now.
    EXPECT_EQ(year()
                  .scalar(u"SELECT SUM(BEDEH) - SUM(BESTAN) FROM Sanad WHERE Acc_Code = '30020001'"_s)
                  .toLongLong(),
              0);
}

TEST_P(CloseYearPagesTest, NegativeStockBecomesAPurchaseDraft)
{
    // The stock is given as a positive quantity. With no last price, 3 pieces cost 1 each but half
    // a piece costs 1000. A last price of 8 is kept for 2 pieces and replaced by 1000 for half a
    // piece, while 12 is high enough to be kept even for the half.
    const struct {
        double stock;
        qint64 lastPrice; // rials
        qint64 price;
    } prices[] = {{0.5, 0, 1000}, {3, 0, 1}, {0.5, 8, 1000}, {0.5, 12, 12}, {2, 8, 8}};
    for (const auto& p : prices)
        EXPECT_EQ(TFCloseYear::NegativeStockPrice(p.stock, Currency::fromUnits(p.lastPrice)),
                  Currency::fromUnits(p.price))
            << p.stock << " " << p.lastPrice;

    ScriptedDialogs dialogs;
    // Having nothing to buy is reported by -1 alone, without a dialog; a made draft returns its
    // number, which is above zero.
    EXPECT_EQ(form->CreateNegativeStockDraft(), -1); // nothing below zero
    // These helpers give back an error that tests true on failure, hence ASSERT_FALSE for a
    // successful setup.
    ASSERT_FALSE(testsupport::addGoodsCatalogue(year()));
    ASSERT_FALSE(testsupport::addWarehouse(year()));
    ASSERT_FALSE(testsupport::addGood(year(), u"100"_s, u"پيچ"_s));
    ASSERT_FALSE(testsupport::addGood(year(), u"100"_s, u"مهره"_s));
    const engine::ResultSet goods = year().query(u"SELECT K_Code FROM KalaId ORDER BY K_Code"_s);
    ASSERT_EQ(goods.rowCount(), 2);
    // The goods are sorted by code, so the one named half also comes first on the page and in the
    // draft's lines, both of which are compared in that order.
    const QString half = goods.rows[0][0].toString(), three = goods.rows[1][0].toString();
    year().exec(u"UPDATE KalaId SET Point_Flag = 1"_s);
    year().exec(u"UPDATE Inventory SET Mojodi = -0.5 WHERE K_Code = :K"_s, {{u"K"_s, half}});
    year().exec(u"UPDATE Inventory SET Mojodi = -3 WHERE K_Code = :K"_s, {{u"K"_s, three}});
    form->ShowYearCheckError(-52);
    EXPECT_EQ(column(0), (QStringList{half, three}));

    // Each line buys exactly the shortfall: stock of -0.5 gives a quantity of 0.5 and -3 gives 3.
    // Neither good has a purchase price yet, so the prices are 1000 and 1, the first two cases of
    // the table above.
    const int draft = form->CreateNegativeStockDraft();
    ASSERT_GT(draft, 0) << lastMessage(dialogs).toStdString();
    const engine::ResultSet lines = year().query(uR"sql(
        SELECT D.K_Code, D.K_Qty1, D.Price, D.A_Code FROM D_Draft D INNER JOIN H_Draft H ON H.Id = D.D_Id
        WHERE H.NuDraft = :N AND H.D_Kind = '0' AND H.D_Type = '0' ORDER BY D.K_Code)sql"_s,
                                                 {{u"N"_s, draft}});
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(lines.rows[0][0].toString(), half);
    EXPECT_DOUBLE_EQ(lines.rows[0][1].toDouble(), 0.5);
    EXPECT_EQ(lines.rows[0][2].toLongLong(), 1000 * 10000);
    EXPECT_EQ(lines.rows[1][0].toString(), three);
    EXPECT_DOUBLE_EQ(lines.rows[1][1].toDouble(), 3);
    EXPECT_EQ(lines.rows[1][2].toLongLong(), 1 * 10000);
    EXPECT_EQ(lines.rows[0][3].toString(), u"100"_s);
    EXPECT_TRUE(dialogs.shown().empty());

    // The draft waits with the temporary invoices, whose remedy deletes them one by one.
    form->ShowYearCheckError(-3);
    EXPECT_EQ(column(0), QStringList{QString::number(draft)});
    EXPECT_EQ(column(2), QStringList{u"فاکتور خريد"_s});
    dialogs.answer(MrOk);
    ASSERT_TRUE(form->DeleteAllDrafts());
    EXPECT_EQ(lastMessage(dialogs), u"تمامی فاکتور های موقت به درستی حذف  شدند"_s);
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM H_Draft WHERE D_Kind = '0'"_s).toInt(), 0);
    EXPECT_EQ(form->currentPage(), TFCloseYear::ErrorListPage);
}

// The invoice form as the remedy opens it: the draft number it is asked to load.
class DraftInvoiceForm : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Q_INVOKABLE lets the method be called by name through the meta-object, so the caller needs
    // no knowledge of this class. Because the class with Q_OBJECT sits in a .cpp file, the .moc
    // include at the end has to stay.
    Q_INVOKABLE bool LoadFactorFromDraftNumber(int nuDraft)
    {
        loaded << nuDraft;
        return true;
    }
    QList<int> loaded;
};

// Stands in for the main window and records the object names of the forms handed to it. find()
// always returns null, so no form ever counts as already open and a new one has to be made.
class DraftHost : public MdiHost
{
public:
    QWidget main;
    QStringList added, shown;
    QWidget* mainForm() override { return &main; }
    QWidget* find(const QString&) override { return nullptr; }
    void bringForward(QWidget*) override {}
    void add(QWidget* form) override
    {
        // The new parent takes ownership: the form is deleted together with main when the host
        // goes out of scope, so the test must not delete it.
        form->setParent(&main);
        added << form->objectName();
    }
    void show(QWidget* form) override { shown << form->objectName(); }
};

// The purchase for negative stock opens the invoice form on the draft it made, behind the purchase right.
TEST_P(CloseYearPagesTest, ThePurchaseForNegativeStockOpensTheInvoiceFormOnItsDraft)
{
    ASSERT_FALSE(testsupport::addGoodsCatalogue(year()));
    ASSERT_FALSE(testsupport::addWarehouse(year()));
    const auto good = testsupport::addGood(year(), u"100"_s, u"شير"_s);
    ASSERT_FALSE(good) << good.text();
    // No condition is needed, as the year has just this one good.
    year().exec(u"UPDATE Inventory SET Mojodi = -2"_s);
    DraftHost host;
    // The hook keeps a reference to the local host, so it has to be withdrawn before this test
    // ends.
    MdiHostHook.publish([&host] { return &host; });
    DraftInvoiceForm* made = nullptr;
    RegisterFormClass(u"TFFactor"_s, [&made](QWidget* owner) {
        made = new DraftInvoiceForm(owner);
        // The name must be set in the factory, because the host records it at the moment the form
        // is added.
        made->setObjectName(u"FFactor"_s);
        return made;
    });
    const TAccess saved = CurrentAccess;
    ScriptedDialogs dialogs;
    // With the view right alone the purchase is refused with a message before any form is created.
    // Adding FA_New is the only change made for the second attempt, so that right is what decides.
    CurrentAccess.F_KH_Access = {TypeAmaliat::FA_View};
    dialogs.answer(MrOk);
    EXPECT_FALSE(form->PurchaseForNegativeStock());
    EXPECT_EQ(made, nullptr);
    CurrentAccess.F_KH_Access = {TypeAmaliat::FA_View, TypeAmaliat::FA_New};
    EXPECT_TRUE(form->PurchaseForNegativeStock()) << lastMessage(dialogs).toStdString();
    ASSERT_NE(made, nullptr);
    // The draft just made carries the highest number, so the maximum identifies it without the
    // remedy having to return it.
    const int newest = year().scalar(u"SELECT MAX(NuDraft) FROM H_Draft WHERE D_Kind = '0'"_s).toInt();
    EXPECT_EQ(made->loaded, QList<int>{newest});
    EXPECT_EQ(FactorCall.VO_TmpSerry, newest);
    EXPECT_EQ(host.added, QStringList{u"FFactor"_s});
    EXPECT_EQ(host.shown, QStringList{u"FFactor"_s});
    // The hook, the form registry and the access rights are global to the process, and the hook
    // and factory also refer to locals of this test. All three are put back so that later tests
    // start unaffected.
    MdiHostHook.withdraw();
    UnregisterForm(u"TFFactor"_s);
    CurrentAccess = saved;
}

TEST_P(CloseYearPagesTest, SettlingCounterSalesTouchesOnlyTheListedInvoices)
{
    // Of the four invoices only 1 and 4 belong on the page: 2 is unpaid but carries the cash code
    // Chash1, and 3 is already paid.
    addTillery(1, u"Cash2"_s, false);
    addTillery(2, u"Chash1"_s, false);
    addTillery(3, u"Cash2"_s, true);
    addTillery(4, u"Cash3"_s, false);
    form->ShowYearCheckError(-43);
    EXPECT_EQ(column(0), (QStringList{u"1"_s, u"4"_s}));
    EXPECT_EQ(column(5).front(), Currency::fromUnits(5).toString(-1, true));

    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(form->SettleCounterSales());
    EXPECT_EQ(lastMessage(dialogs), u"عملیات مورد نظر به درستی انجام شد"_s);
    const engine::ResultSet rows =
        year().query(u"SELECT R_Nu, Is_Paid, Is_Waste FROM H_Tillery ORDER BY R_Nu"_s);
    // Number, paid, waste. The listed invoices 1 and 4 get both flags; 2 stays unpaid, and 3 keeps
    // its paid flag without being marked as waste, which a settlement of the whole table would
    // have changed.
    const int expected[][3] = {{1, 1, 1}, {2, 0, 0}, {3, 1, 0}, {4, 1, 1}};
    ASSERT_EQ(rows.rowCount(), 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(rows.rows[r][c].toInt(), expected[r][c]) << r << "," << c;
}

TEST_P(CloseYearPagesTest, EveryPageListsItsRows)
{
    // Some rows for the pages to find; each page's statement runs on this engine.
    voucher(u"1402/03/01"_s, {{"10020004", 15, 0}}); // open and unbalanced
    // Notes 11 and 12 are an issue and a receipt of the kinds the page of notes without an invoice
    // looks for; note 13 has another kind and must stay off it. Only note 11, dated 1399, falls
    // outside the year.
    year().exec(uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate)
        VALUES (1, 11, 1, 7, '1399/01/01', '1399/01/01'), (2, 12, 0, 8, '1402/02/02', '1402/02/02'),
               (3, 13, 0, 1, '1402/02/02', '1402/02/02'))sql"_s);
    // The year's days as the master table holds them.
    ws->master()->exec(uR"sql(UPDATE Years SET Year_BeginDate = '2023-03-21 00:00:00',
        Year_LastDate = '2024-03-19 00:00:00' WHERE Year_Id = :Y)sql"_s,
                       {{u"Y"_s, yearIds[u"الف"_s][0]}});
    // A row count of -1 means the count is not checked, and an empty first cell skips that check
    // too. Even then the page must open with a title, remember its error number and run its
    // statement without failing.
    const struct {
        int errNum;
        int rows;
        QString firstCell;
    } pages[] = {
        {-1, 1, {}},   {-2, 2, u"11"_s}, {-3, 0, {}},  {-4, 0, {}},  {-10, 1, {}},     {-16, 0, {}},
        {-17, -1, {}}, {-19, 0, {}},     {-20, 0, {}}, {-22, 0, {}}, {-31, 0, {}},     {-41, 0, {}},
        {-43, 0, {}},  {-51, 0, {}},     {-52, 0, {}}, {-55, 0, {}}, {-56, 1, u"1"_s},
    };
    for (const auto& p : pages) {
        form->ShowYearCheckError(p.errNum);
        EXPECT_EQ(form->currentPage(), TFCloseYear::DetailPage) << p.errNum;
        EXPECT_EQ(form->shownError(), p.errNum);
        EXPECT_FALSE(form->DetailTitle->text().isEmpty()) << p.errNum;
        if (p.rows >= 0)
            EXPECT_EQ(form->DetailRows->rowCount(), p.rows) << p.errNum;
        if (!p.firstCell.isEmpty() && form->DetailRows->rowCount() > 0)
            EXPECT_EQ(form->DetailRows->item(0, 0)->text(), p.firstCell) << p.errNum;
    }
    // The notes page names the kinds; the out-of-year page names the issue note of 1399.
    form->ShowYearCheckError(-2);
    // The first text belongs to note 11 with type 1, an issue, and the second to note 12 with type
    // 0, a receipt.
    EXPECT_EQ(column(3), (QStringList{u"حواله بدون فاکتور"_s, u"رسيد بدون فاکتور"_s}));
    form->ShowYearCheckError(-56);
    EXPECT_EQ(column(1), QStringList{u"حواله از انبار"_s});
    EXPECT_EQ(column(3), QStringList{u"1399/01/01"_s});
    // The account pages go to the accounts page; an unknown number does nothing.
    form->ShowYearCheckError(-14);
    EXPECT_EQ(form->currentPage(), TFCloseYear::AccountsPage);
    form->ShowYearCheckError(-99);
    EXPECT_EQ(form->currentPage(), TFCloseYear::AccountsPage);
}

// The page compares the accounts of the active year with those of the year linked to it. Without a
// link it must come up empty rather than list every account as lost.
TEST_P(CloseYearPagesTest, NextYearAccountsPageNeedsANamedNextYear)
{
    // No next year named for the active one: nothing is compared.
    form->ShowYearCheckError(-55);
    EXPECT_EQ(form->DetailRows->rowCount(), 0);
    // A next year that lost an account: the page lists it.
    const int next = ws->addYear(co, 1403, u"Shop_1403"_s);
    // Creating a year does not connect it to the active one for this page; the link is the
    // Next_Year_Id column in the master database.
    ws->master()->exec(u"UPDATE Years SET Next_Year_Id = :N WHERE Year_Id = :Y"_s,
                       {{u"N"_s, next}, {u"Y"_s, yearIds[u"الف"_s][0]}});
    // year() always reaches the active year, so changing the next year's accounts takes a
    // connection of its own.
    auto nextDb = ws->inst->engine().connectWithoutSession(u"Shop_1403"_s);
    // Picks an account that has no children and no voucher lines, so that deleting it leaves
    // nothing pointing at it and exactly one account differs between the years.
    const QString dropped = nextDb
                                ->scalar(uR"sql(SELECT MAX(Acc_Code) FROM Accounting_Code A
            WHERE NOT EXISTS (SELECT 1 FROM Accounting_Code C WHERE C.P_Code = A.Acc_Code)
            AND NOT EXISTS (SELECT 1 FROM Sanad S WHERE S.Acc_Code = A.Acc_Code))sql"_s)
                                .toString();
    ASSERT_FALSE(dropped.isEmpty());
    nextDb->exec(u"DELETE FROM Accounting_Code WHERE Acc_Code = :A"_s, {{u"A"_s, dropped}});
    form->ShowYearCheckError(-55);
    EXPECT_EQ(column(0), QStringList{dropped});
}

TEST_P(CloseYearPagesTest, RemediesOfMissingSubsystemsSaySo)
{
    ScriptedDialogs dialogs;
    form->ShowYearCheckError(-41);
    dialogs.answer(MrOk);
    EXPECT_FALSE(form->DeleteVisitOrders());
    EXPECT_EQ(lastMessage(dialogs), u"دستوری براي حذف وجود ندارد!!"_s);
    // Looping over member pointers lets another remedy with the same answer be added by extending
    // the list alone. DeleteVisitOrders is tested apart because it has its own message for an
    // empty list.
    for (auto remedy : {&TFCloseYear::DeleteCommissions}) {
        dialogs.answer(MrOk);
        EXPECT_FALSE(((*form).*remedy)());
        EXPECT_EQ(lastMessage(dialogs), FunctionNotAvailableText());
    }
}

TEST_P(CloseYearPagesTest, UnpaidSalariesEndTheirContractsAtTheLastSalary)
{
    form->edt_CurrentYear_FinalDate->setText(u"1402/12/29"_s);
    year().exec(
        uR"sql(INSERT INTO P_JobType (Job_ID, Job_Name, baseSalary) VALUES (1000, 'فروشنده', 0))sql"_s);
    // Both contracts run to the closing day, so the two employees differ only in the months they
    // were paid.
    for (const auto& [code, contract] : {std::pair{u"100001"_s, 1}, std::pair{u"100002"_s, 2}}) {
        year().exec(
            uR"sql(INSERT INTO Personnel (P_Code, P_Name, P_IsActice, P_LastAgreeID) VALUES (:C, :N, 1, :A))sql"_s,
            {{u"C"_s, code}, {u"N"_s, u"کارمند "_s + code}, {u"A"_s, contract}});
        year().exec(
            uR"sql(INSERT INTO P_Agreement (AgreeID, Ag_Num, P_Code, Ag_Type, StartDate, EndDate, JobType,
                PaySalaryType) VALUES (:A, :N, :C, 1002, '1402/01/01', '1402/12/29', 1000, 1000))sql"_s,
            {{u"A"_s, contract}, {u"N"_s, 100000 + contract}, {u"C"_s, code}});
    }
    // The first employee is paid for Farvardin and Ordibehesht; the second every month.
    int id = 0;
    for (const auto& [code, contract, months] :
         {std::tuple{u"100001"_s, 1, 2}, std::tuple{u"100002"_s, 2, 12}})
        for (int m = 1; m <= months; ++m) {
            // One counter runs across both employees, giving 2 + 12 = 14 distinct payrolls, and
            // ties each detail row to its payroll through P_ID.
            ++id;
            year().exec(
                uR"sql(INSERT INTO PayRoll (Payroll_ID, PayRoll_Year, Payroll_Month, Year_DbName, Payroll_S_A_Num)
                VALUES (:Id, 1402, :M, 'x', 1))sql"_s,
                {{u"Id"_s, id}, {u"M"_s, m}});
            year().exec(
                uR"sql(INSERT INTO P_Detail (Id_P_Hoghogh, P_ID, P_Code, AgreeID) VALUES (:Id, :Id, :C, :A))sql"_s,
                {{u"Id"_s, id}, {u"C"_s, code}, {u"A"_s, contract}});
        }
    form->ShowYearCheckError(-16);
    // The second employee, paid through month 12, is not listed; the first was last paid for month
    // 2 although the contract runs to the end of the year.
    EXPECT_EQ(column(0), QStringList{u"100001"_s});
    ScriptedDialogs dialogs;
    // Two dialogs are expected, in this order: the question before the contracts are changed, then
    // the closing message.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    ASSERT_TRUE(form->UpdateContractDates());
    // The end moves to the last day of the last paid month: month 2 of the Solar year has 31 days,
    // hence 1402/02/31. The fully paid contract keeps its end.
    EXPECT_EQ(year().scalar(u"SELECT EndDate FROM P_Agreement WHERE AgreeID = 1"_s).toString(),
              u"1402/02/31"_s);
    EXPECT_EQ(year().scalar(u"SELECT EndDate FROM P_Agreement WHERE AgreeID = 2"_s).toString(),
              u"1402/12/29"_s);
    form->ShowYearCheckError(-16);
    EXPECT_EQ(form->DetailRows->rowCount(), 0);
}

// TEST_P only defines the tests; this line gives them the engines to run on, and GetParam() in the
// refusal test returns the current one.
OUTLET_ON_FORM_ENGINES(CloseYearPagesTest);

} // namespace closeyearpages

#include "CloseYearPagesTest.moc"
