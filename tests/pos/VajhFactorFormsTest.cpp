// The counter-sale payment form and its cheque dialog on one connected year (SQLite): the cash boxes of
// the counter-sale edition's settings and of the store's, a bank-terminal cash box, additions and
// deductions, a party with a credit limit; every case makes its own sale of a milk and its receipt.

#include "support/TestFiles.h"

#include "TillFixtures.h"
#include "core/TestWorkstation.h"

#include "core/data/TaxReporting.h"
#include "pos/PosForms.h"
#include "pos/UDM_POS.h"
#include "pos/UFTillery_NE.h"
#include "pos/UR_VajhFactor.h"
#include "pos/UR_VajhFactorRules.h"
#include "pos/UR_VajhModati.h"
#include "server/cards/CardsServer.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/TaxReporting.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/Report.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/SmsServices.h"
#include "devices/MifareCard.h"
#include "server/Modules.h"
#include "server/core/DefaultTemplates.h"
#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"
#include "support/ScriptedModalRunner.h"
#include "support/SimulatedCard.h"
#include "tests/support/GoodsThroughProcedures.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTableWidget>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace vajhfactorforms
{

using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;
using vajhfactor::PaymentAmounts;

Currency rials(qint64 r)
{
    return Currency::fromUnits(r);
}

TEST(VajhFactorRulesTest, ReceivableAndRemainingFollowEveryKindOfMoney)
{
    struct Case {
        const char* what;
        PaymentAmounts a;
        qint64 receivable, remaining;
    };
    const Case cases[] = {
        {"goods only", {rials(1000)}, 1000, 1000},
        {"an addition", {rials(1000), rials(100)}, 1100, 1100},
        {"a deduction and a discount", {rials(1000), rials(100), rials(50), rials(30)}, 1020, 1020},
        {"cheques and cash", {rials(1000), {}, {}, {}, rials(300), rials(500)}, 1000, 200},
        {"a card and points", {rials(1000), {}, {}, {}, {}, rials(500), rials(200), rials(100)}, 1000, 200},
        {"overpaid", {rials(1000), {}, {}, rials(100), {}, rials(1000)}, 900, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vajhfactor::Receivable(c.a), rials(c.receivable));
        EXPECT_EQ(vajhfactor::Remaining(c.a), rials(c.remaining));
    }
    EXPECT_EQ(vajhfactor::PercentOf(rials(1005), 10), rials(100)); // 100.5 to the even neighbour
    EXPECT_EQ(vajhfactor::PercentOf(rials(1015), 10), rials(102)); // 101.5
}

TEST(VajhFactorRulesTest, PlusFillsARowFromWhatIsLeft)
{
    struct Case {
        const char* what;
        qint64 value, remaining;
        std::optional<qint64> row;
    };
    const Case cases[] = {
        {"owed, empty row", 0, 700, 700},
        {"owed, row holding some", 200, 500, 700},
        {"overpaid, row holds the overpayment", 500, -300, 200},
        {"overpaid beyond the row", 200, -300, std::nullopt},
        {"settled, empty row", 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto row = vajhfactor::FillRow(rials(c.value), rials(c.remaining));
        ASSERT_EQ(row.has_value(), c.row.has_value());
        if (row)
            EXPECT_EQ(*row, rials(*c.row));
    }
}

TEST(VajhFactorRulesTest, PointsGoByWholeStepsOfThePlan)
{
    EXPECT_EQ(vajhfactor::PointsDiscount(250, 100, rials(10000)), rials(20000));
    EXPECT_EQ(vajhfactor::PointsDiscount(99, 100, rials(10000)), Currency());
    EXPECT_EQ(vajhfactor::PointsOnStep(250, 100), 200);
    EXPECT_EQ(vajhfactor::PointsOnStep(-5, 100), 0);
    struct Case {
        const char* what;
        bool up;
        int points, available, expected;
    };
    const Case cases[] = {
        {"up within the points", true, 100, 250, 200},
        {"up beyond the points stays", true, 200, 250, 200},
        {"up from off the step lands on one", true, 150, 250, 200},
        {"down a step", false, 200, 250, 100},
        {"down from off the step stays", false, 150, 250, 150},
        {"down below 0", false, 0, 250, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.up ? vajhfactor::PointsUp(c.points, 100, c.available)
                       : vajhfactor::PointsDown(c.points, 100),
                  c.expected);
    }
}

class VajhFactorFormsTest : public ::testing::Test
{
protected:
    static inline std::unique_ptr<TestWorkstation> ws;
    static inline std::unique_ptr<testsupport::ConnectedYear> cy;
    static inline QString milk;
    static inline qint64 freight = 0, special = 0;

    static void SetUpTestSuite()
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(engine::EngineKind::Sqlite);
        const int coId = ws->addCompany(u"فروشگاه نمونه"_s);
        cy = ws->connectYear(coId, testsupport::kYearDb);
        pos::registerPosForms();
        engine::Connection& y = *cy->year;
        ASSERT_FALSE(testsupport::addGoodsCatalogue(y, u"لبنيات"_s, u"شير"_s));
        ASSERT_FALSE(testsupport::addWarehouse(y, u"001"_s));
        ASSERT_FALSE(testsupport::addGood(y, u"001"_s, u"شير پرچرب"_s));
        milk = y.scalar(u"SELECT MAX(K_Code) FROM KalaId"_s).toString();
        for (const auto& [code, name] : {std::pair{"1001000100001", "صندوق اصلي"},
                                         {"1001000100002", "کارتخوان ملت"},
                                         {"1001000100003", "صندوق دوم"},
                                         {"1002000100001", "مشتري"},
                                         {"1002000100009", "اسناد دريافتني"}})
            ASSERT_EQ(y.call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                   {u"L_Bestan"_s, 0},
                                                   {u"Can_Child"_s, false},
                                                   {u"ReadOnly"_s, false},
                                                   {u"Acc_Code"_s, QLatin1String(code)},
                                                   {u"Acc_Name"_s, QString::fromUtf8(name)},
                                                   {u"Status"_s, QVariant()},
                                                   {u"Acc_Type"_s, QVariant()}})
                          .output(u"Message"_s)
                          .toInt(),
                      0);
        y.exec(
            uR"sql(INSERT INTO Options_Tillery (S_DefCode, CH_DefCode) VALUES ('1001000100001', '1002000100009'))sql"_s);
        if (y.scalar(u"SELECT COUNT(*) FROM Options_Store"_s).toInt() == 0)
            y.exec(u"INSERT INTO Options_Store (R_ID) VALUES (1)"_s);
        y.exec(uR"sql(UPDATE Options_Store SET D_Sandogh = '1001000100001', D_cheqe = '1002000100009')sql"_s);
        y.exec(uR"sql(INSERT INTO CashSandogh (Cs_AccCode, Cs_Alias) VALUES ('1001000100001', 'اصلي'),
            ('1001000100002', 'کارتخوان ملت'), ('1001000100003', 'صندوق دوم'))sql"_s);
        y.exec(uR"sql(UPDATE CashSandogh SET Cs_IsActive = 0 WHERE Cs_AccCode = '1001000100003')sql"_s);
        y.exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Credit) VALUES ('00020', 'خريدار', :C))sql"_s,
               {{u"C"_s, QVariant::fromValue(rials(100000))}});
        auto ou = [&](const char* name, int kind, qint64 percent, qint64 price) {
            y.exec(
                uR"sql(INSERT INTO OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc, OU_AutoCalc, OU_DefPercent,
                OU_DefPrice, OU_IsActive) VALUES (1, :K, '6001', :N, 1, :P, :Pr, 0))sql"_s,
                {{u"K"_s, kind},
                 {u"N"_s, QString::fromUtf8(name)},
                 {u"P"_s, QVariant::fromValue(rials(percent))},
                 {u"Pr"_s, QVariant::fromValue(rials(price))}});
            return y.scalar(u"SELECT MAX(OU_Id) FROM OU"_s).toLongLong();
        };
        freight = ou("هزينه حمل", 1, 10, 0);
        special = ou("کسر ويژه", 0, 0, 20000);
    }
    static void TearDownTestSuite()
    {
        cy.reset();
        ws.reset();
    }
    void SetUp() override
    {
        EditionName = u"tillery"_s;
        year().exec(u"UPDATE OU SET OU_IsActive = 0"_s);
        // A message a case does not answer fails it instead of waiting for a user.
        unanswered = std::make_unique<ScriptedDialogs>();
    }
    void TearDown() override
    {
        unanswered.reset();
        EditionName.clear();
        CoOptions.DoRepGActionFraction = false;
        CoOptions.GCard_FractionAutoSend = false;
    }
    std::unique_ptr<ScriptedDialogs> unanswered;

    static engine::Connection& year() { return *cy->year; }
    static void additionsOn() { year().exec(u"UPDATE OU SET OU_IsActive = 1"_s); }

    // A sale of the milk at `price` rials and its empty receipt for the customer's account.
    void sale(qint64 price)
    {
        invoice = year().call(u"New_TmpHFactor;1"_s).returnValue;
        ASSERT_EQ(year()
                      .call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, invoice},
                                                      {u"A_Code"_s, u"001"_s},
                                                      {u"K_Code"_s, milk},
                                                      {u"K_Desc"_s, QVariant()},
                                                      {u"K_Qty"_s, 1.0},
                                                      {u"K_Qty2"_s, 0},
                                                      {u"Price"_s, QVariant::fromValue(rials(price))},
                                                      {u"Takhfif"_s, QVariant::fromValue(Currency())},
                                                      {u"K_Profit"_s, QVariant::fromValue(Currency())},
                                                      {u"K_Tax"_s, QVariant::fromValue(Currency())},
                                                      {u"K_Duty"_s, QVariant::fromValue(Currency())},
                                                      {u"Hazineh"_s, QVariant::fromValue(Currency())},
                                                      {u"K_Kind"_s, QVariant()},
                                                      {u"K_Width"_s, 0},
                                                      {u"K_Height"_s, 0},
                                                      {u"K_Num"_s, 0},
                                                      {u"K_Weight"_s, 0},
                                                      {u"KAward_PId"_s, QVariant()},
                                                      {u"Id_NIR"_s, 0.0}})
                      .returnValue,
                  1);
        receipt = year().call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
    }
    // The form on the sale, shown; null when it refused to open.
    std::unique_ptr<TFR_VajhFactor> form(const QString& guy = {}, qint64 credit = 0)
    {
        auto f = std::make_unique<TFR_VajhFactor>();
        f->FR_TmpVajhID = receipt;
        f->FR_TmpHFID = invoice;
        f->FR_BestanCodeTarafHesab = u"1002000100001"_s;
        f->FR_GuyCode = guy;
        f->FR_GuyEtebar = rials(credit);
        if (!f->FormShow())
            return nullptr;
        return f;
    }
    QString cashLines() const
    {
        QStringList out;
        for (const engine::Row& r :
             year()
                 .query(uR"sql(SELECT Dt_Acc, V_Price FROM TmpDVajh WHERE V_Id = :V AND V_kind = '0'
                ORDER BY Dt_Acc)sql"_s,
                        {{u"V"_s, receipt}})
                 .rows)
            out << r[0].toString().right(1) + u":"_s + QString::number(r[1].toLongLong() / Currency::Scale);
        return out.join(u' ');
    }
    qint64 addCheque(qint64 amount, const QString& number)
    {
        return year()
            .call(u"N_TmpVajh_Record;1"_s, {{u"V_Id"_s, receipt},
                                            {u"V_kind"_s, u"1"_s},
                                            {u"V_No"_s, number},
                                            {u"V_Price"_s, QVariant::fromValue(rials(amount))},
                                            {u"V_Date"_s, QDateTime(QDate(2025, 5, 1), QTime())},
                                            {u"Se_Acc"_s, u"1002000100001"_s},
                                            {u"Dt_Acc"_s, u"1002000100009"_s}})
            .returnValue;
    }

    qint64 invoice = 0;
    qint64 receipt = 0;
};

TEST_F(VajhFactorFormsTest, ShowLoadsTheCashBoxesAdditionsAndTheReceivable)
{
    additionsOn();
    sale(1000000);
    ASSERT_EQ(addCheque(50000, u"77"_s), 1);
    auto f = form();
    ASSERT_TRUE(f);
    // The default box first, then the other active boxes by account.
    ASSERT_EQ(f->TableView->rowCount(), 2);
    EXPECT_EQ(f->TableView->item(0, 2)->text(), u"1001000100001"_s);
    EXPECT_EQ(f->TableView->item(1, 2)->text(), u"1001000100002"_s);
    // The freight at 10 percent of the goods, the deduction at its amount.
    ASSERT_EQ(f->EKView->rowCount(), 2);
    EXPECT_EQ(f->additionAmount(0), rials(100000));
    EXPECT_EQ(f->additionAmount(1), rials(20000));
    EXPECT_EQ(f->receivable(), rials(1080000));
    EXPECT_EQ(f->remaining(), rials(1030000));
    EXPECT_EQ(f->cxTextEdit1->text(), u"1"_s);
    // The additions grid leads: the default row waits for Enter on its last row.
    EXPECT_EQ(f->cashAmount(0), Currency());
    f->AdditionsEnter(1);
    EXPECT_EQ(f->cashAmount(0), rials(1030000));
    EXPECT_EQ(f->remaining(), Currency());
}

TEST_F(VajhFactorFormsTest, WithoutADefaultCashBoxTheFormDoesNotOpen)
{
    sale(1000);
    year().exec(u"UPDATE Options_Tillery SET S_DefCode = NULL"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(form());
    year().exec(u"UPDATE Options_Tillery SET S_DefCode = '1001000100001'"_s);
    EXPECT_EQ(
        TestWorkstation::texts(dialogs),
        QStringList{u"براي صدور خودكار فروش، حتماً بايد صندوق پيش فرض را براي سيستم خود تعيين نماييد"_s});
}

TEST_F(VajhFactorFormsTest, TheSettlementCheckFollowsTheEdition)
{
    const QString underpaid =
        u"مبلغ وارد شده به عنوان وجه فاکتور با مبلغ کالاها برابري ندارد\r\n\r\n\r\nمبلغ دريافتي بايد  "
        u"1,080,000  ريال باشد ."_s;
    const QString change = u"مبلغ قابل برگشت : 20,000\r\n\r\nآيا ميخواهيد وجه صادر شود؟"_s;
    const QString onAccount = u"آیا می خواهید مانده فاکتور به حساب شخص منظور گردد؟"_s;
    const QString notComputable =
        u"خطا در محاسبه اعتبار اشخاص\rبخاطر رويکرد خطا در محاسبه اعتبار ، شخص با اعتبار در نظر گرفته ميشود"_s;
    const QString exceededAsk =
        u"اعتبار شخص مورد نظر کمتر از مبلغ بدهي او پس از ثبت اين فاکتور است\rايا هنوز هم مايل به ثبت فاکتور هستيد"_s;
    const QString exceededRefused =
        u" اعتبار شخص مورد نظر کمتر از مبلغ بدهی او پس از ثبت این فاکتور است\rامکان ثبت این فاکتور وجود ندارد"_s;
    struct Case {
        const char* what;
        const char* edition;
        const char* guy;
        qint64 credit;
        qint64 row0, row1;
        const char* action; // P_ActionOnIllegalCreadit
        std::vector<int> answers;
        bool issued;
        QStringList told; // the first messages, in order
        const char* lines;
    };
    const QString debtor = u"مانده مورد نظر ، يعني مقدار 80,000 به حساب  بدهکاري شخص منظور مي گردد."_s;
    const Case cases[] = {
        {"till, underpaid: the receivable is quoted",
         "tillery",
         "",
         0,
         1000000,
         0,
         "",
         {MrOk},
         false,
         {underpaid},
         ""},
        {"till, exact", "tillery", "", 0, 1000000, 80000, "", {}, true, {}, "1:1000000 2:80000"},
        {"till, over, change given", "tillery", "", 0, 1100000, 0, "", {MrYes}, true, {change}, "1:1080000"},
        {"till, over, change refused", "tillery", "", 0, 1100000, 0, "", {MrNo}, false, {change}, ""},
        {"till, over beyond the default row",
         "tillery",
         "",
         0,
         10000,
         1090000,
         "",
         {MrOk},
         false,
         {u"مبلغ قابل برگشت : 20,000\r\n\r\nلطفاً مبلغ دريافتي را بصورت صحيح وارد نماييد"_s},
         ""},
        {"store, no party, underpaid", "vxpos", "", 0, 1000000, 0, "", {MrOk}, false, {underpaid}, ""},
        {"store, party on account",
         "vxpos",
         "00020",
         0,
         1000000,
         0,
         "",
         {MrYes, MrOk},
         true,
         {onAccount, debtor},
         "1:1000000"},
        {"store, party, on account refused",
         "vxpos",
         "00020",
         0,
         1000000,
         0,
         "",
         {MrNo},
         false,
         {onAccount},
         ""},
        {"store, credit allows",
         "vxpos",
         "00020",
         500000,
         1050000,
         0,
         "",
         {MrYes, MrOk},
         true,
         {onAccount, u"مانده مورد نظر ، يعني مقدار 30,000 به حساب  بدهکاري شخص منظور مي گردد."_s},
         "1:1050000"},
        {"store, credit not computable",
         "vxpos",
         "99999",
         500000,
         1000000,
         0,
         "",
         {MrOk, MrYes, MrOk},
         true,
         {notComputable, onAccount, debtor},
         "1:1000000"},
        {"store, credit exceeded, asked Yes",
         "vxpos",
         "00020",
         500000,
         0,
         0,
         "",
         {MrYes, MrYes, MrOk},
         true,
         {exceededAsk, onAccount},
         ""},
        {"store, credit exceeded, asked No",
         "vxpos",
         "00020",
         500000,
         0,
         0,
         "",
         {MrNo},
         false,
         {exceededAsk},
         ""},
        {"store, credit exceeded, refused by the setting",
         "vxpos",
         "00020",
         500000,
         0,
         0,
         "S",
         {MrOk},
         false,
         {exceededRefused},
         ""},
        {"store, party overpaid on account",
         "vxpos",
         "00020",
         0,
         1100000,
         0,
         "",
         {MrYes, MrOk},
         true,
         {onAccount, u"مانده مورد نظر ، يعني مقدار 20,000 به حساب  طلبکاري شخص منظور مي گردد."_s},
         "1:1100000"},
    };
    additionsOn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditionName = QString::fromLatin1(c.edition);
        year().exec(u"UPDATE Options_Store SET P_ActionOnIllegalCreadit = :A"_s,
                    {{u"A"_s, QString::fromLatin1(c.action)}});
        sale(1000000);
        auto f = form(QString::fromLatin1(c.guy), c.credit);
        ASSERT_TRUE(f);
        ASSERT_EQ(f->receivable(), rials(1080000));
        f->SetCashAmount(0, rials(c.row0));
        f->SetCashAmount(1, rials(c.row1));
        ScriptedDialogs dialogs;
        for (int a : c.answers)
            dialogs.answer(a);
        EXPECT_EQ(f->IssueClick(), c.issued);
        QStringList told = TestWorkstation::texts(dialogs);
        EXPECT_EQ(told.mid(0, c.told.size()), c.told);
        EXPECT_EQ(cashLines(), QString::fromLatin1(c.lines));
    }
}

TEST_F(VajhFactorFormsTest, NoInvoiceGoesOnAccountWhileInvoicesAreReported)
{
    EditionName = u"vxpos"_s;
    additionsOn();
    sale(1000000);
    auto f = form(u"00020"_s, 0);
    ASSERT_TRUE(f);
    f->SetCashAmount(0, rials(1000000));
    f->SetCashAmount(1, rials(0));
    TaxReportingActive = true;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->IssueClick());
    TaxReportingActive = false;
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{TFR_VajhFactor::OnAccountUnderTaxText()});
    EXPECT_EQ(cashLines(), QString());
    // Paid in full, nothing is on account: the switch does not stand in the way.
    f->SetCashAmount(0, rials(1080000));
    TaxReportingActive = true;
    ScriptedDialogs paid;
    EXPECT_TRUE(f->IssueClick()) << TestWorkstation::texts(paid).join(u" | "_s).toStdString();
    TaxReportingActive = false;
}

TEST_F(VajhFactorFormsTest, AZeroReceivableIsRefused)
{
    sale(1000);
    auto f = form();
    ASSERT_TRUE(f);
    f->DiscountChanged(rials(1000));
    EXPECT_EQ(f->receivable(), Currency());
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->IssueClick());
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              QStringList{u"مبالغ دریافتی بصورت وارد شده اند که مبلغ قابل دریافت کمتر از صفر می باشد\r\n"
                          u"لطفاً مبالغ دریافتی را اصلاح نمایید"_s});
    EXPECT_EQ(cashLines(), QString());
}

TEST_F(VajhFactorFormsTest, TwoDiscountRaisesTakeOnlyTheirChangeFromTheDefaultRow)
{
    sale(1000000);
    ASSERT_EQ(addCheque(100000, u"91"_s), 1);
    auto f = form();
    ASSERT_TRUE(f);
    // All the cash in the default row: it takes what the cheque leaves.
    EXPECT_EQ(f->cashAmount(0), rials(900000));
    f->DiscountChanged(rials(50000));
    EXPECT_EQ(f->cashAmount(0), rials(850000));
    EXPECT_EQ(f->remaining(), Currency());
    // Money on two rows: each raise takes its own change.
    f->SetCashAmount(0, rials(650000));
    f->SetCashAmount(1, rials(200000));
    f->DiscountChanged(rials(60000));
    EXPECT_EQ(f->cashAmount(0), rials(640000));
    f->DiscountChanged(rials(100000));
    EXPECT_EQ(f->cashAmount(0), rials(600000));
    EXPECT_EQ(f->cashAmount(1), rials(200000));
    EXPECT_EQ(f->remaining(), Currency());
    // A raise beyond the default row is told and leaves the rows.
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f->DiscountChanged(rials(800000));
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              QStringList{u"با توجه به لحاظ شدن مبلغ تخفیف لطفاً در ورود مبالغ دریافتی فاکتور دقت فرمایید"_s});
    EXPECT_EQ(f->cashAmount(0), rials(600000));
}

TEST_F(VajhFactorFormsTest, ThePercentSetsTheDiscountAtEveryChange)
{
    sale(1000000);
    auto f = form();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->cashAmount(0), rials(1000000));
    const struct {
        double percent;
        qint64 discount; // what the discount field then holds
    } steps[] = {{5, 50000}, {12.5, 125000}, {-1, 125000}, {0.25, 2500}, {0, 0}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.percent);
        f->RzSpinEdit1->setValue(s.percent);
        EXPECT_EQ(f->Ed_Takhfif->text(), rials(s.discount).formatGrouped());
        EXPECT_EQ(f->receivable(), rials(1000000 - s.discount));
        // All the money in the default row: it follows the receivable.
        EXPECT_EQ(f->cashAmount(0), rials(1000000 - s.discount));
        EXPECT_EQ(f->remaining(), Currency());
    }
}

TEST_F(VajhFactorFormsTest, PlusOnARowTakesWhatIsLeft)
{
    sale(1000000);
    auto f = form();
    ASSERT_TRUE(f);
    f->SetCashAmount(0, rials(700000));
    f->FillCashRow(1);
    EXPECT_EQ(f->cashAmount(1), rials(300000));
    f->SetCashAmount(0, rials(900000));
    f->FillCashRow(0); // 200,000 over, taken off this row
    EXPECT_EQ(f->cashAmount(0), rials(700000));
    EXPECT_EQ(f->remaining(), Currency());
}

TEST_F(VajhFactorFormsTest, F2InTheEditorSendsTheTypedAmountAndATickMarksTheLine)
{
    sale(1000000);
    auto f = form();
    ASSERT_TRUE(f);
    f->show();
    QStringList accounts;
    QList<Currency> amounts;
    bool tick = false;
    RegisterFormOperation(u"SendToCardTerminal"_s, [&](const QVariantList& args) {
        accounts << args.value(0).toString();
        amounts << args.value(1).value<Currency>();
        // The first send reaches no terminal; the second is approved with a tick.
        return QVariant(QVariantMap{{u"sent"_s, tick}, {u"approved"_s, tick}, {u"tick"_s, tick}});
    });
    // F2 in the cell's editor: the typed amount is taken before it is sent.
    f->TableView->setCurrentCell(1, 0);
    f->TableView->editItem(f->TableView->item(1, 0));
    auto* editor = f->TableView->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(u"250000"_s);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(editor, &f2);
    ASSERT_EQ(amounts.size(), 1);
    EXPECT_EQ(amounts[0], rials(250000));
    EXPECT_EQ(accounts[0], f->TableView->item(1, 2)->text());
    EXPECT_EQ(f->cashAmount(1), rials(250000));
    EXPECT_FALSE(f->cashLineTicked(1));
    // The header's section sends too; the answer "tick" marks the line.
    tick = true;
    emit f->cxHeader1->sectionClicked(0);
    ASSERT_EQ(amounts.size(), 2);
    EXPECT_TRUE(f->cashLineTicked(1));
    EXPECT_FALSE(f->cashLineTicked(0));
    UnregisterForm(u"SendToCardTerminal"_s);
}

TEST_F(VajhFactorFormsTest, F5TwiceRewritesTheCashLinesAndTheAdditions)
{
    additionsOn();
    sale(1000000);
    ASSERT_EQ(addCheque(80000, u"12"_s), 1);
    auto f = form();
    ASSERT_TRUE(f);
    f->SetCashAmount(0, rials(600000));
    f->SetCashAmount(1, rials(400000));
    ASSERT_TRUE(f->IssueClick());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    f->SetCashAmount(0, rials(500000));
    f->SetCashAmount(1, rials(500000));
    ASSERT_TRUE(f->IssueClick());
    EXPECT_EQ(cashLines(), u"1:500000 2:500000"_s);
    EXPECT_EQ(
        year()
            .scalar(u"SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :V AND V_kind = '1'"_s, {{u"V"_s, receipt}})
            .toInt(),
        1);
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM TmpFOU WHERE H_Id = :H"_s, {{u"H"_s, invoice}}).toInt(),
              2);
    const QString desc =
        year()
            .scalar(u"SELECT V_Desc FROM TmpDVajh WHERE V_Id = :V AND Dt_Acc = '1001000100002'"_s,
                    {{u"V"_s, receipt}})
            .toString();
    EXPECT_TRUE(desc.startsWith(u"دريافت نقدي از کارتخوان ملت در تاريخ ("_s)) << desc.toStdString();
}

TEST_F(VajhFactorFormsTest, EscKeepsTheChangedAdditions)
{
    additionsOn();
    sale(1000000);
    auto f = form();
    ASSERT_TRUE(f);
    f->SetAdditionAmount(0, rials(5000));
    f->SetAdditionAmount(1, Currency());
    ASSERT_TRUE(f->EscapeClick());
    EXPECT_EQ(f->result(), QDialog::Rejected);
    const engine::ResultSet rows =
        year().query(u"SELECT OU_Id, OU_Price FROM TmpFOU WHERE H_Id = :H"_s, {{u"H"_s, invoice}});
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.rows[0][0].toLongLong(), freight);
    EXPECT_EQ(rows.rows[0][1].toLongLong(), rials(5000).raw());
    // Shown again, the invoice's own rows come back as they were left.
    auto again = form();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->additionAmount(0), rials(5000));
    EXPECT_EQ(again->additionAmount(1), rials(20000)); // the deduction, offered anew
}

TEST_F(VajhFactorFormsTest, TheSameAdditionTwiceIsToldByItsIndex)
{
    additionsOn();
    sale(1000000);
    // One item twice under two descriptions: rewritten under its one name, the second meets the index.
    year().exec(uR"sql(INSERT INTO TmpFOU (H_Id, OU_Id, OU_Price, OU_SanadDesc) VALUES (:H, :O, :P, 'يک'),
        (:H, :O, :P, 'دو'))sql"_s,
                {{u"H"_s, invoice}, {u"O"_s, freight}, {u"P"_s, QVariant::fromValue(rials(1000))}});
    auto f = form();
    ASSERT_TRUE(f);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->EscapeClick());
    const QStringList told = TestWorkstation::texts(dialogs);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith(u"مورد  انتخاب شده با همين شرح  قبلاً يکبار انتخاب شده است"_s));
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM TmpFOU WHERE H_Id = :H"_s, {{u"H"_s, invoice}}).toInt(),
              2);
}

TEST_F(VajhFactorFormsTest, PointsBecomeADiscountRowOfTheInvoice)
{
    // A sales-discount plan of the customer club; a party with 250 points and the points item.
    year().exec(
        uR"sql(INSERT INTO Lu_NPointH (NP_ID, NP_Name, NP_Kind, NP_IsActive, RequirePoint, GainedCredit,
        NP_AzDate, NP_TaDate) VALUES (7, 'تخفيف', 'DI', 1, 100, :C, '2000-01-01 00:00:00', '2100-01-01 00:00:00'))sql"_s,
        {{u"C"_s, rials(10000).raw()}});
    year().exec(uR"sql(INSERT INTO OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) VALUES (4, 0, '6002',
        'امتياز'))sql"_s);
    year().exec(u"UPDATE Guys SET LoyaltyScore = 250 WHERE Guy_Code = '00020'"_s);
    sale(1000000);
    auto f = form(u"00020"_s);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->tbScoreToDis->isVisibleTo(f.get()));
    EXPECT_EQ(f->lblScoretoDisSchema->text(), u"طرح تبدیل 100 امتیاز به  10,000  ریال تخفیف فعال است."_s);
    EXPECT_EQ(f->edtGName->text(), u"خريدار"_s);
    f->sEdtUsedScore->setValue(250);
    EXPECT_EQ(f->sEdtScoreDiscount->text(), u"20,000"_s); // two steps
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(f->ValidatePoints());
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  QStringList{u"تعداد امتیاز را بصورت صحیح انتخاب نمایید"_s});
    }
    EXPECT_EQ(f->sEdtUsedScore->value(), 200);
    f->UsePoints();
    EXPECT_EQ(f->remaining(), rials(980000) - f->cashAmount(0));
    f->SetCashAmount(0, rials(980000));
    ASSERT_TRUE(f->IssueClick());
    const engine::ResultSet row =
        year().query(u"SELECT OU_Price, OU_SanadDesc, NPointID, SUsedPoint FROM TmpFOU WHERE H_Id = :H"_s,
                     {{u"H"_s, invoice}});
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.rows[0][0].toLongLong(), rials(20000).raw());
    EXPECT_EQ(row.rows[0][1].toString(), u"تبدیل امتیاز به تخفیف"_s);
    EXPECT_EQ(row.rows[0][2].toLongLong(), 7);
    EXPECT_EQ(row.rows[0][3].toDouble(), 200.0);
    year().exec(u"DELETE FROM TmpFOU WHERE H_Id = :H"_s, {{u"H"_s, invoice}});
    year().exec(u"DELETE FROM OU WHERE OU_Use_Type = 4"_s);
}

// The job laid out on its shipped template as the print would: the texts of every page.
QStringList laidOut(const report::TemplatePrintJob& job)
{
    QByteArray data;
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == job.baseReport)
            data = t.data;
    if (data.isEmpty()) {
        ADD_FAILURE() << "no template " << job.baseReport.toStdString();
        return {};
    }
    report::Report rep;
    rep.loadFromXml(data);
    for (const report::PrintDataSet& set : job.dataSets)
        rep.bindTable(set.name, set.rows, set.moneyFields);
    for (auto it = job.variables.begin(); it != job.variables.end(); ++it)
        rep.setVariable(it.key(), it.value());
    rep.prepare();
    QStringList texts;
    for (const auto& page : rep.prepared().pages)
        texts += page.texts();
    return texts;
}

// Four customer cards formatted with one key pair, and the reader object over the one put on the reader.
class CardDesk
{
public:
    CardDesk()
    {
        auto simulated = std::make_unique<testsupport::SimulatedCardReader>(&cards[0]);
        reader = simulated.get();
        CardReaderSettings settings;
        settings.keyA = u"A0A1A2A3A4A5"_s;
        settings.keyB = u"B0B1B2B3B4B5"_s;
        bool ok = false;
        object = std::make_unique<devices::TMifareCard>(std::move(simulated), settings, ok);
        for (auto& c : cards) {
            reader->setCard(&c);
            EXPECT_TRUE(object->_FormatNewCard(u"Shop"_s, u"1234"_s, u"cv2"_s, u"1406/01/01"_s, CK_Credit));
        }
    }
    // The identity of card n (1 to 4): its serial n 0 0 0, type 4.
    static QString id(int n) { return QString::number(n) + u"000004"_s; }
    void put(int n, const char* kind)
    {
        card = &cards[size_t(n - 1)];
        reader->setCard(card);
        card->setBlock(6, *devices::EncodeTextBlock(u'S', QLatin1String(kind)));
    }

    std::array<testsupport::SimulatedCard, 4> cards{
        testsupport::SimulatedCard(QByteArray::fromHex("01000000")),
        testsupport::SimulatedCard(QByteArray::fromHex("02000000")),
        testsupport::SimulatedCard(QByteArray::fromHex("03000000")),
        testsupport::SimulatedCard(QByteArray::fromHex("04000000"))};
    testsupport::SimulatedCard* card = nullptr;
    testsupport::SimulatedCardReader* reader = nullptr;
    std::unique_ptr<devices::TMifareCard> object;
};

// The customer cards as their server keeps them: four purchase cards of 300,000 each with the PIN 1234,
// the fourth with its charge still unsettled, the second expired; the owners' card accounts under '2101'.
void addPurchaseCards(engine::Connection& y)
{
    // The suite shares its year: each case starts from no card.
    y.exec(u"DELETE FROM GCard_TAction"_s);
    y.exec(u"DELETE FROM GCard"_s);
    y.exec(uR"sql(DELETE FROM Guys_Acc WHERE G_Code = '00020' AND P_Code = '2101')sql"_s);
    const QString today = DateToSolarStr(QDate::currentDate());
    const QString yesterday = DateToSolarStr(QDate::currentDate().addDays(-1));
    y.exec(
        uR"sql(INSERT INTO Guys (Guy_Code, G_Name) SELECT '00010', 'ديگري' WHERE NOT EXISTS (SELECT 1 FROM Guys WHERE Guy_Code = '00010'))sql"_s);
    for (const auto& [serial, owner, expiry, settled] :
         {std::tuple{u"1000004"_s, u"00020"_s, today, true},
          std::tuple{u"2000004"_s, u"00020"_s, yesterday, true},
          std::tuple{u"3000004"_s, u"00010"_s, today, true},
          std::tuple{u"4000004"_s, u"00020"_s, today, false}}) {
        ASSERT_EQ(y.call(u"New_GCard;1"_s, {{u"GuyCode"_s, owner},
                                            {u"CardSN"_s, serial},
                                            {u"CardPin2"_s, u"a1b2c3"_s},
                                            {u"CardPin1"_s, u"1234"_s},
                                            {u"ExpShDate"_s, serial == u"2000004"_s ? today : expiry},
                                            {u"CardKind"_s, u"C"_s},
                                            {u"CardType"_s, u"N"_s}})
                      .returnValue,
                  1);
        ASSERT_EQ(
            y.call(u"GCard_NewAction;1"_s, {{u"CardSN"_s, serial},
                                            {u"TA_NU"_s, 0},
                                            {u"TA_ActionKind"_s, u"C"_s},
                                            {u"TA_ActionType"_s, u"C"_s},
                                            {u"TA_Value"_s, QVariant::fromValue(rials(300000))},
                                            {u"LinkID"_s, settled ? QVariant(qint64(999999)) : QVariant()}})
                .returnValue,
            1);
    }
    // Expired since it was charged.
    y.exec(uR"sql(UPDATE GCard SET ExpShDate = :Y WHERE CardSN = '2000004')sql"_s, {{u"Y"_s, yesterday}});
    y.exec(u"UPDATE AutoCode SET Acc_GCreditCard = '2101'"_s);
    y.exec(
        uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00020', '2101000100020', '2101'))sql"_s);
}

TEST_F(VajhFactorFormsTest, WithoutAReaderTheCardTabPaysByTheTypedNumber)
{
    addPurchaseCards(year());
    sale(1000000);
    auto f = form(u"00020"_s);
    ASSERT_TRUE(f);
    f->setCardReader(nullptr);
    EXPECT_TRUE(f->tbCardFrag->isVisibleTo(f.get()));
    EXPECT_FALSE(f->Cx_CardNu->isReadOnly());
    f->Cx_CardNu->setText(u"1000004"_s);
    ASSERT_TRUE(f->IdentifyCard());
    EXPECT_EQ(f->cxTextEdit4->text(), u"کارت خرید"_s);
    EXPECT_EQ(f->cx_CardVAlue->text(), u"300,000"_s);
    auto lines = [&] {
        return year()
            .scalar(u"SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :V AND V_kind = '4'"_s, {{u"V"_s, receipt}})
            .toInt();
    };
    // The PIN the card was issued with is checked by the server.
    f->Cx_CValue->setText(u"100000"_s);
    f->Cx_PassUser->setText(u"4321"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(f->DeductFromCard());
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"رمز وارد شده صحيح نمي باشد"_s});
    }
    EXPECT_EQ(lines(), 0);
    f->Cx_PassUser->setText(u"1234"_s);
    ASSERT_TRUE(f->DeductFromCard());
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(year().scalar(u"SELECT LastValue FROM GCard WHERE CardSN = '1000004'"_s).toLongLong(),
              rials(200000).raw());
}

// A till sale names no party: its customer is the party whose account it credits (the station's
// customer). That customer's own card pays without the question; another's is asked about. The action
// says it paid a counter sale.
TEST_F(VajhFactorFormsTest, AWalkInSalesOwnCustomersCardIsNotAskedAbout)
{
    addPurchaseCards(year());
    year().exec(uR"sql(DELETE FROM Guys_Acc WHERE Acc_Code = '1002000100001')sql"_s);
    year().exec(
        uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00020', '1002000100001', '1002'))sql"_s);
    sale(1000000);
    auto f = form();
    ASSERT_TRUE(f);
    f->setCardReader(nullptr);
    f->Cx_CardNu->setText(u"1000004"_s);
    {
        ScriptedDialogs none;
        EXPECT_TRUE(f->IdentifyCard());
        EXPECT_TRUE(none.shown().empty());
    }
    f->Cx_CValue->setText(u"100000"_s);
    f->Cx_PassUser->setText(u"1234"_s);
    {
        ScriptedDialogs none;
        ASSERT_TRUE(f->DeductFromCard());
        EXPECT_TRUE(none.shown().empty()) << TestWorkstation::texts(none).join(u" | "_s).toStdString();
    }
    EXPECT_EQ(year()
                  .scalar(uR"sql(SELECT TA_Desc FROM GCard_TAction WHERE CardSN = '1000004'
                      AND TA_ActionKind = 'F')sql"_s)
                  .toString(),
              u"برداشت از کارت در هنگام خريد خرده فروشي"_s);
    f->Cx_CardNu->setText(u"3000004"_s);
    ScriptedDialogs asked;
    asked.answer(MrNo);
    EXPECT_FALSE(f->IdentifyCard());
    EXPECT_EQ(TestWorkstation::texts(asked),
              QStringList{u"کارت انتخاب شده متعلق به اين شخص نمي باشد.\rآيا مايل به ادامه عمليات هستيد؟"_s});
    year().exec(uR"sql(DELETE FROM Guys_Acc WHERE Acc_Code = '1002000100001')sql"_s);
}

TEST_F(VajhFactorFormsTest, ACardDeductionIsCheckedAndRecordedWithItsLine)
{
    addPurchaseCards(year());
    sale(1000000);
    auto f = form(u"00020"_s);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->tbCardFrag->isVisibleTo(f.get()));
    CardDesk desk;
    f->setCardReader(desk.object.get());
    auto put = [&](int card, const char* kind = "CK_Credit") { desk.put(card, kind); };
    auto actions = [&] {
        return year().scalar(u"SELECT COUNT(*) FROM GCard_TAction WHERE TA_ActionKind = 'F'"_s).toInt();
    };
    auto told = [&](const std::function<bool()>& action, std::initializer_list<int> answers) {
        ScriptedDialogs dialogs;
        for (int a : answers)
            dialogs.answer(a);
        EXPECT_FALSE(action());
        return TestWorkstation::texts(dialogs);
    };

    put(2); // expired yesterday
    EXPECT_EQ(told([&] { return f->IdentifyCard(); }, {MrOk}),
              QStringList{u"تاريخ انقضاي کارت از تاريخ امروز گذشته است."_s});
    put(3); // another party's card
    EXPECT_EQ(told([&] { return f->IdentifyCard(); }, {MrNo}),
              QStringList{u"کارت انتخاب شده متعلق به اين شخص نمي باشد.\rآيا مايل به ادامه عمليات هستيد؟"_s});
    EXPECT_TRUE(f->Cx_CardNu->text().isEmpty());
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        EXPECT_TRUE(f->IdentifyCard());
    }
    put(4); // an action left uncommitted
    ASSERT_TRUE(f->IdentifyCard());
    f->Cx_CValue->setText(u"1000"_s);
    EXPECT_EQ(
        told([&] { return f->DeductFromCard(); }, {MrOk}),
        QStringList{
            u"اين کارت داراي يک تراکنش ثبت نشده است. \r\n براي استفاده در ابتدا بايد تراکنش هاي بدون ثبت را لغو نمائيد"_s});

    put(1); // expires today
    // Taking the card up runs the update panel's bar to its end, then hides it.
    int barEnd = -1;
    bool shownAtEnd = false;
    QObject::connect(f->ProgressBar, &QProgressBar::valueChanged, f.get(), [&](int v) {
        barEnd = v;
        shownAtEnd = f->PUpdate->isVisibleTo(f->tbCardFrag);
    });
    ASSERT_TRUE(f->IdentifyCard());
    EXPECT_EQ(barEnd, f->ProgressBar->maximum());
    EXPECT_TRUE(shownAtEnd);
    EXPECT_FALSE(f->PUpdate->isVisibleTo(f->tbCardFrag));
    EXPECT_EQ(f->cxTextEdit4->text(), u"کارت خرید"_s);
    EXPECT_EQ(f->cx_CardVAlue->text(), u"300,000"_s);
    f->Cx_PassUser->setText(u"1234"_s);
    const devices::Block password = desk.card->block(2);
    desk.card->setBlock(2, devices::Block{});
    f->Cx_CValue->setText(u"100000"_s);
    EXPECT_EQ(told([&] { return f->DeductFromCard(); }, {MrOk}).size(), 1); // an unreadable password block
    EXPECT_EQ(actions(), 0);
    desk.card->setBlock(2, password);
    ASSERT_TRUE(f->DeductFromCard());
    // The receipt lays out the action just recorded.
    const QStringList receiptTexts = laidOut(f->DeductionReceiptJob());
    for (const QString& want :
         {u"رسيد کسر از کارت"_s, f->CardTAction, CardDesk::id(1), u"100,000"_s, u"200,000"_s})
        EXPECT_TRUE(receiptTexts.contains(want))
            << want.toStdString() << ": " << receiptTexts.join(u" / "_s).toStdString();
    // The card waits while its deduction is unsettled; settled (as the sale's issue does), it pays again.
    f->Cx_PassUser->setText(u"1234"_s);
    f->Cx_CValue->setText(u"50000"_s);
    EXPECT_EQ(told([&] { return f->DeductFromCard(); }, {MrOk}),
              QStringList{server::cards::kCardPendingText});
    auto settle = [&] {
        year().exec(
            u"UPDATE GCard_TAction SET DVajh_LinkID = 999998 WHERE DVajh_LinkID IS NULL AND TA_ActionKind = 'F'"_s);
    };
    settle();
    // With the company's receipt and SMS options the second deduction prints and queues the card event's
    // SMS with the action's number: here the report folder holds no templates.
    CoOptions.DoRepGActionFraction = true;
    CoOptions.GCard_FractionAutoSend = true;
    f->Cx_PassUser->setText(u"1234"_s);
    f->Cx_CValue->setText(u"50000"_s);
    {
        QVariantList queued;
        RegisterFormOperation(kBuildEventSmsTextOperation, [&queued](const QVariantList& a) {
            queued = a;
            return QVariant(true);
        });
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f->DeductFromCard());
        UnregisterForm(kBuildEventSmsTextOperation);
        const QStringList texts = TestWorkstation::texts(dialogs);
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s))
            << texts[0].toStdString();
        EXPECT_TRUE(texts[0].endsWith(u"ResidGCard.fr3"_s)) << texts[0].toStdString();
        ASSERT_EQ(queued.size(), 3);
        EXPECT_EQ(queued[0].toInt(), 4);
        EXPECT_EQ(queued[1].toString(), f->FR_GuyCode);
        EXPECT_EQ(queued[2].toString(), f->CardTAction);
        EXPECT_FALSE(f->CardTAction.isEmpty());
    }
    CoOptions.DoRepGActionFraction = false;
    EXPECT_EQ(f->Cx_SumCredit->text(), u"150,000"_s);
    EXPECT_EQ(f->cx_CardVAlue->text(), u"150,000"_s);
    EXPECT_EQ(
        year()
            .scalar(u"SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :V AND V_kind = '4'"_s, {{u"V"_s, receipt}})
            .toInt(),
        2);
    EXPECT_EQ(f->remaining(), rials(1000000) - rials(150000) - f->cashAmount(0));

    // A line the receipt refuses leaves no action behind.
    settle();
    f->FR_TmpVajhID = 0;
    f->Cx_PassUser->setText(u"1234"_s);
    f->Cx_CValue->setText(u"1000"_s);
    EXPECT_EQ(told([&] { return f->DeductFromCard(); }, {MrOk}), QStringList{u"خطا در ثبت وجه "_s});
    EXPECT_EQ(actions(), 2);

    // A loyalty card is no means of payment.
    f->FR_TmpVajhID = receipt;
    put(1, "CK_Loyalty");
    ASSERT_TRUE(f->IdentifyCard());
    f->Cx_PassUser->setText(u"1234"_s);
    f->Cx_CValue->setText(u"1000"_s);
    EXPECT_EQ(told([&] { return f->DeductFromCard(); }, {MrOk}).size(), 1);
    EXPECT_EQ(actions(), 2);

    // The SMS service gets the card deduction's event (not a document SMS of a money payment), the party
    // and the action.
    QVariantList smsArgs;
    RegisterFormOperation(kBuildEventSmsTextOperation, [&](const QVariantList& args) {
        smsArgs = args;
        return QVariant(true);
    });
    put(1);
    ASSERT_TRUE(f->IdentifyCard());
    f->Cx_PassUser->setText(u"1234"_s);
    f->Cx_CValue->setText(u"1000"_s);
    EXPECT_TRUE(f->DeductFromCard());
    UnregisterForm(kBuildEventSmsTextOperation);
    EXPECT_EQ(smsArgs, (QVariantList{4, u"00020"_s, f->CardTAction}));
    year().exec(u"DELETE FROM Guys_Acc WHERE Acc_Code = '2101000100020'"_s);
}

TEST_F(VajhFactorFormsTest, TheFormOpenedByNameTakesTheDataModulesReader)
{
    // The card tab shows either way; with the reader the card number is the card's, not typed.
    const auto opened = [] {
        std::unique_ptr<QWidget> w(CreateRegisteredForm(u"TFR_VajhFactor"_s));
        auto* f = dynamic_cast<TFR_VajhFactor*>(w.get());
        EXPECT_TRUE(f);
        EXPECT_TRUE(f && f->Tabs->isTabVisible(1));
        return f && f->Cx_CardNu->isReadOnly();
    };
    EXPECT_FALSE(opened());
    testsupport::SimulatedCard card;
    testsupport::WorkstationCardReader held(*FDM1, &card);
    ASSERT_TRUE(FDM1->MyCreditCard);
    EXPECT_TRUE(opened());
}

TEST_F(VajhFactorFormsTest, TheChequeDialogChecksInItsOrderAndCountsOnlyCheques)
{
    sale(1000000);
    auto f = form();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->IssueClick()); // a cash line on the receipt
    TFR_VajhModati d;
    d.FR_TmpVajhID = receipt;
    d.FR_BestanCodeTarafHesab = u"1002000100001"_s;
    struct Case {
        const char* what;
        const char* account;
        const char* number;
        const char* price;
        const char* date;
        const char* desc;
        const char* jary;
        QString told;
    };
    const Case cases[] = {
        {"no cheque account", "", "1", "10", "1404/02/01", "x", "9", u"حساب وجه مدتي را انتخاب نماييد"_s},
        {"no number", "1002000100009", "", "10", "1404/02/01", "x", "9",
         u"شماره چک را حتما\" بايد وارد کنيد."_s},
        {"a negative amount", "1002000100009", "1", "-10", "1404/02/01", "x", "9",
         u"خدايا ، به اين برنامه نويسهاي بيچاره صبر بيشتري عنايت فرما\r\rمبلغ نمي تونه مقدار منفي داشته باشه!!!"_s},
        {"no amount", "1002000100009", "1", "0", "1404/02/01", "x", "9",
         u"لطفا\" مبلغ وجه نقد را مشخص فرماييد"_s},
        {"a bad due date", "1002000100009", "1", "10", "1404/13/01", "x", "9",
         u"تاريخ سررسيد چک را بصورت صحيح وارد"_s},
        {"no description", "1002000100009", "1", "10", "1404/02/01", " ", "9",
         u"لطفا\" توضيح لازم براي چک را وارد نماييد"_s},
        {"no account number", "1002000100009", "1", "10", "1404/02/01", "x", "",
         u"جاري چک دريافتي را مشخص نماييد."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.setChequeAccount(QString::fromLatin1(c.account));
        d.CxCheqeNo->setText(QString::fromLatin1(c.number));
        d.CxPrice->setText(QString::fromLatin1(c.price));
        d.EdTarikh->setText(QString::fromLatin1(c.date));
        d.cxCheqeDesk->setText(QString::fromLatin1(c.desc));
        d.CxJary->setText(QString::fromLatin1(c.jary));
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(d.SaveClick());
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{c.told});
    }
    // A cheque without an endorsement number: its Ch_UserCode is null; the entry is cleared.
    d.setChequeAccount(u"1002000100009"_s);
    d.CxCheqeNo->setText(u"4410"_s);
    d.CxPrice->setText(u"250000"_s);
    d.EdTarikh->setText(u"1404/02/01"_s);
    d.CxCheqeUserCode->clear();
    d.cxCheqeDesk->setText(d.defaultDescription());
    d.CxJary->setText(u"0101"_s);
    ASSERT_TRUE(d.SaveClick());
    EXPECT_TRUE(d.CxCheqeNo->text().isEmpty());
    const engine::ResultSet line =
        year().query(u"SELECT Ch_UserCode, V_Desc, Dt_Acc FROM TmpDVajh WHERE V_Id = :V AND V_kind = '1'"_s,
                     {{u"V"_s, receipt}});
    ASSERT_EQ(line.rowCount(), 1);
    EXPECT_TRUE(line.rows[0][0].isNull());
    EXPECT_EQ(line.rows[0][1].toString(), u"چ ش [ 4410 ] به تاريخ (1404/02/01)"_s);
    EXPECT_EQ(line.rows[0][2].toString(), u"1002000100009"_s);
    // The count and the sum are the cheques', not the cash line's.
    EXPECT_EQ(d.chequeCount(), 1);
    EXPECT_EQ(d.Ed_SumModat->text(), u"250,000"_s);
    // Deleting the last one leaves the list empty; another delete is told.
    ASSERT_TRUE(d.DeleteClick());
    EXPECT_EQ(d.chequeCount(), 0);
    EXPECT_EQ(d.Ms_Modati->rowCount(), 0);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(d.DeleteClick());
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"موردي براي حذف وجود ندارد."_s});
    EXPECT_EQ(cashLines(), u"1:1000000"_s);
}

// At the till in the store's edition: F6 splits the milk over the cash box, a bank terminal and a cheque,
// gives the change from the cash box, and the sale issues with those money rows.
class VajhFactorTillTest : public posfixtures::TillSaleFormsTest
{
};

TEST_P(VajhFactorTillTest, F6SplitsTheSaleAndIssuesItWithItsMoneyRows)
{
    EditionName = u"vxpos"_s;
    for (const char* code : {"1001000100003", "1002000100009"})
        ASSERT_EQ(year->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                   {u"L_Bestan"_s, 0},
                                                   {u"Can_Child"_s, false},
                                                   {u"ReadOnly"_s, false},
                                                   {u"Acc_Code"_s, QLatin1String(code)},
                                                   {u"Acc_Name"_s, u"کارتخوان"_s},
                                                   {u"Status"_s, QVariant()},
                                                   {u"Acc_Type"_s, QVariant()}})
                      .output(u"Message"_s)
                      .toInt(),
                  0);
    if (count(u"SELECT COUNT(*) FROM Options_Store"_s) == 0)
        year->exec(u"INSERT INTO Options_Store (R_ID) VALUES (1)"_s);
    year->exec(uR"sql(UPDATE Options_Store SET D_Sandogh = '1001000100001', D_cheqe = '1002000100009')sql"_s);
    year->exec(
        uR"sql(INSERT INTO CashSandogh (Cs_AccCode, Cs_Alias) VALUES ('1001000100003', 'کارتخوان'))sql"_s);
    FDM_POS->PosAccess.CanTakeCheques = true;
    FDM_POS->PosAccess.CanUseOtherCashBoxes = true;
    pos::registerPosForms();
    auto till =
        std::unique_ptr<TFTillery_NE>(static_cast<TFTillery_NE*>(CreateRegisteredForm(u"TFTillery_NE"_s)));
    ASSERT_TRUE(till);
    till->setSaleMode(true);
    ASSERT_TRUE(till->ScanCode(u"6260001"_s));

    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto& pay = static_cast<TFR_VajhFactor&>(d);
        EXPECT_TRUE(pay.FormShow());
        EXPECT_EQ(pay.receivable(), Currency::fromUnits(50000));
        pay.ChequesClick();
        EXPECT_EQ(pay.cxTextEdit1->text(), u"1"_s);
        pay.SetCashAmount(1, Currency::fromUnits(15000));
        pay.SetCashAmount(0, Currency::fromUnits(30000)); // 5,000 over
        pay.IssueClick();
        return pay.result();
    });
    dialogs.answer([](QDialog& d) {
        auto& c = static_cast<TFR_VajhModati&>(d);
        c.CxCheqeNo->setText(u"3001"_s);
        c.CxPrice->setText(u"10000"_s);
        c.CxJary->setText(u"0202"_s);
        c.EdTarikh->setText(u"1405/01/15"_s);
        c.cxCheqeDesk->setText(c.defaultDescription());
        EXPECT_TRUE(c.SaveClick());
        return int(QDialog::Accepted);
    });
    dialogs.answer(MrYes); // the change from the cash box
    ASSERT_TRUE(till->SaveThroughPayment());
    const qint64 rId = year->scalar(u"SELECT MAX(R_ID) FROM H_Tillery"_s).toLongLong();
    QStringList rows;
    for (const engine::Row& r :
         year->query(uR"sql(SELECT PV_kind, PV_DtAcc, PV_Price FROM Pos_Vajh WHERE R_Id = :R
            ORDER BY PV_kind, PV_DtAcc)sql"_s,
                     {{u"R"_s, rId}})
             .rows)
        rows << r[0].toString() + u":"_s + r[1].toString() + u":"_s +
                    QString::number(r[2].toLongLong() / Currency::Scale);
    EXPECT_EQ(rows, (QStringList{u"0:1001000100001:25000"_s, u"0:1001000100003:15000"_s,
                                 u"1:1002000100009:10000"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDVajh"_s), 0);

    // Corrected to two units through the payment form: the cheque keeps its due date, the cash box takes the
    // rest.
    till.reset();
    FDM_POS->PosAccess.CanEditInvoice = true;
    TFTillery_NE review;
    review.Edit1->setText(QString::number(count(u"SELECT MAX(R_Nu) FROM H_Tillery"_s)));
    ASSERT_TRUE(review.LoadInvoice());
    {
        ScriptedDialogs opened;
        opened.answer(MrOk);
        ASSERT_TRUE(review.StartCorrection());
    }
    ASSERT_TRUE(review.EnterSearchText(u"+2"_s));
    ScriptedDialogs corrected;
    corrected.answer([](QDialog& d) {
        auto& pay = static_cast<TFR_VajhFactor&>(d);
        EXPECT_TRUE(pay.FromCorrection);
        EXPECT_TRUE(pay.FormShow());
        EXPECT_EQ(pay.cashAmount(0), Currency::fromUnits(90000));
        pay.IssueClick();
        return pay.result();
    });
    corrected.answer(MrOk); // issued
    ASSERT_TRUE(review.SaveCorrectionThroughPayment());
    const auto cheque =
        year->query(uR"sql(SELECT V.PV_Date FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id
        WHERE V.PV_kind = 1 ORDER BY H.R_ID DESC LIMIT 1)sql"_s);
    ASSERT_EQ(cheque.rowCount(), 1);
    EXPECT_EQ(DateToSolarStr(cheque.rows[0][0].toDateTime()), u"1405/01/15"_s);
    EXPECT_EQ(count(uR"sql(SELECT SUM(V.PV_Price) FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id
        WHERE H.R_ID = (SELECT MAX(R_ID) FROM H_Tillery))sql"_s),
              2 * kMilk);
}

OUTLET_ON_FORM_ENGINES(VajhFactorTillTest);

} // namespace vajhfactorforms
