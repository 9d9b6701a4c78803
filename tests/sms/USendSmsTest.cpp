// The bulk SMS form: each criterion's parties on a small year of sales (invoices and counter sales), the
// party visibility, the message check and counts, the texts built for the ticked rows, the inputs' checks,
// and the price-group mode that assigns the ticked parties in one call.

#include "core/TestWorkstation.h"
#include "support/TestFiles.h"

#include "sms/BulkSmsLists.h"
#include "sms/USendSms.h"

#include "base/Currency.h"
#include "base/SmsPlaceholders.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/SmsServices.h"
#include "core/ui/UShareForm.h"
#include "server/Modules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// Turns whole units into the raw integer the money columns store, in ten-thousandths: 500 becomes
// 5,000,000. Binding plain 500 would store a twentieth of one unit.
qint64 rials(qint64 units)
{
    return Currency::fromUnits(units).raw();
}

// User 1 sees parties 1 to 12; party 40 is hidden. Accounts are "A" + the party code.
class BulkSmsYear : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    // Builds the workstation, then its company, then the year, as connectYear takes what
    // addCompany returns. The rows are chosen so that a party drops out for one known reason in
    // each test, so a changed row can alter the expected lists of several tests.
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = u"outlet"_s;
        y = ws->connectYear(ws->addCompany(u"فروشگاه نمونه"_s), testsupport::kYearDb);
        auto& db = *y->year;
        // The visible parties are a comma-separated list of codes. Party 40 is not in it although
        // its sale of 900 is the largest of the period, so a query that ignored the list would put
        // it at the top of the largest buyers.
        db.exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Guys, Vi_Kala)
            VALUES (1, 'a', '1,2,3,4,5,6,7,8,9,10,11,12', 'ALL'))sql"_s);
        // Advertising and price groups share one table and differ by GG_IsPriceGroup. Membership
        // differs too: a party has at most one price group, in Guys.G_Group, but may be in several
        // advertising groups through Guy_Group_Member. Party 2 is in one of each.
        db.exec(uR"sql(INSERT INTO Guy_Group (GG_Id, GG_Name, GG_IsPriceGroup) VALUES
            (1, 'تبليغ', 0), (5, 'عمده', 1), (6, 'خرده', 1))sql"_s);
        db.exec(uR"sql(INSERT INTO Guy_Region (GR_Id, GR_Name) VALUES (7, 'شمال'))sql"_s);
        // 9 has no mobile, 11 is inactive, 12 has no purchase; 2 is in price group 5, 4 in region 7.
        db.exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, Print_Title, mobile, G_Active, G_Group, G_Region)
            VALUES ('1', 'علي', 'آقاي علي', '09120000001', 1, NULL, NULL),
                   ('2', 'رضا', '', '09120000002', 1, 5, NULL),
                   ('3', 'سارا', NULL, '09120000003', 1, NULL, NULL),
                   ('4', 'مينا', NULL, '09120000004', 1, NULL, 7),
                   ('9', 'بي شماره', NULL, NULL, 1, NULL, NULL),
                   ('11', 'غيرفعال', NULL, '09120000011', 0, NULL, NULL),
                   ('12', 'بي خريد', NULL, '09120000012', 1, NULL, NULL),
                   ('40', 'پنهان', NULL, '09120000040', 1, NULL, NULL))sql"_s);
        // 13 is a seller: no buyer, in no list of the buyers' tab.
        db.exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, mobile, G_Active, G_Kind)
            VALUES ('13', 'تامين کننده', '09120000013', 1, 1))sql"_s);
        db.exec(
            uR"sql(INSERT INTO Guy_Group_Member (GG_ID, Guy_Code) VALUES (1, '1'), (1, '2'), (1, '12'))sql"_s);
        // Sales carry an account code and no party code, so this table is the way from a sale to
        // its buyer.
        db.exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES ('1', 'A1'), ('2', 'A2'), ('3', 'A3'),
            ('4', 'A4'), ('9', 'A9'), ('11', 'A11'), ('12', 'A12'), ('40', 'A40'), ('13', 'A13'))sql"_s);
        db.exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql"_s);
        // Goods groups form a tree of two levels, and items hang on the lower one. A filter on
        // group 20 therefore has to reach K2 through its child 20001, while a filter on a section
        // names the lower code itself.
        db.exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES
            ('10', 'لبنيات', '0', 1), ('20', 'نوشيدني', '0', 1))sql"_s);
        db.exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES
            ('10001', 'شير', '10', 2), ('20001', 'آب', '20', 2))sql"_s);
        db.exec(uR"sql(INSERT INTO Sazandeh (M_Code, SZ_Name) VALUES ('00000001', 'سازنده يک'))sql"_s);
        // K2 has no maker, so a filter on the maker can keep only buyers of K1.
        db.exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, M_Code) VALUES
            ('K1', 'شير کم چرب', '10001', 1, '00000001'), ('K2', 'آب معدني', '20001', 1, NULL))sql"_s);
        db.exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES ('1', 'انبار'))sql"_s);
        // Invoices: 1 buys K1 (3) for 500, 3 buys K2 for 300, 40 (hidden) buys K1 for 900; 2 buys before
        // the period. At the counter: 1 buys K1 (2) for 200, 4 buys K1 (4) for 100, 11 (inactive) K1.
        const struct {
            int id;
            // Dates are zero-padded text from year to day, so text order is also date order.
            const char* date;
            const char* acc;
            const char* item;
            double qty;
            qint64 amount;
        } invoices[] = {{1, "1403/05/01", "A1", "K1", 3, 500},
                        {2, "1403/05/02", "A3", "K2", 1, 300},
                        {3, "1403/05/03", "A40", "K1", 5, 900},
                        {4, "1402/01/01", "A2", "K1", 9, 999}};
        for (const auto& i : invoices) {
            // The header carries the account and the total, the line below carries the item and
            // the quantity. One id serves as header id, number and line id, which works because
            // each invoice has a single line.
            db.exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, SumPrice)
                VALUES (:Id, :Id, :D, :A, :P))sql"_s,
                    {{u"Id"_s, i.id},
                     {u"D"_s, QString::fromLatin1(i.date)},
                     {u"A"_s, QString::fromLatin1(i.acc)},
                     {u"P"_s, rials(i.amount)}});
            db.exec(
                uR"sql(INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1) VALUES (:Id, :Id, '1', :K, :Q))sql"_s,
                {{u"Id"_s, i.id}, {u"K"_s, QString::fromLatin1(i.item)}, {u"Q"_s, i.qty}});
        }
        const struct {
            int id;
            const char* acc;
            double qty;
            qint64 amount;
        } counter[] = {{1, "A1", 2, 200}, {2, "A4", 4, 100}, {3, "A11", 8, 800}};
        for (const auto& c : counter) {
            // The date is stored twice, Gregorian and Solar. All three counter sales fall on
            // 1403/05/04, inside the period that query() sets.
            db.exec(
                uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode,
                SumPrice) VALUES (:Id, :Id, :Id, '2024-07-25', '1403/05/04', :Id, :A, :P))sql"_s,
                {{u"Id"_s, c.id}, {u"A"_s, QString::fromLatin1(c.acc)}, {u"P"_s, rials(c.amount)}});
            // The line's price and sum are 0, so the amounts the tests expect, such as 800 for
            // party 11, can only come from the header's SumPrice.
            db.exec(
                uR"sql(INSERT INTO D_Tillery (RowID, Id_R, A_Code, K_Code, K_Qty1, Price_Tillery, Sum_Price)
                VALUES (:Id, :Id, '1', 'K1', :Q, 0, 0))sql"_s,
                {{u"Id"_s, c.id}, {u"Q"_s, c.qty}});
        }
        // A process-wide variable, cleared again in TearDown so that the user does not carry over
        // into the next test.
        CurrentUserCode = u"1"_s;
    }
    void TearDown() override
    {
        CurrentUserCode.clear();
        // Released in the reverse order of SetUp: the connected year came from the workstation and
        // goes before it.
        y.reset();
        ws.reset();
    }

    // A base query over 1403/04/01 to 1403/06/31, which takes in the sales of the fifth month and
    // leaves out the one of 1402/01/01. Other filters keep their defaults until a test sets them.
    sms::BulkSmsQuery query(int criterion) const
    {
        sms::BulkSmsQuery q;
        q.criterion = criterion;
        q.userCode = u"1"_s;
        q.from = u"1403/04/01"_s;
        q.to = u"1403/06/31"_s;
        return q;
    }
    // Returns the first column, the party code, in the order the query gave it, so comparing the
    // list checks the sorting as well as the choice of parties.
    QStringList codes(const sms::BulkSmsQuery& q)
    {
        const engine::ResultSet r = sms::bulkSmsRows(*y->year, q);
        QStringList out;
        for (const engine::Row& row : r.rows)
            out << row.value(0).toString();
        return out;
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
};

class BulkSmsListsTest : public BulkSmsYear
{
};

TEST_P(BulkSmsListsTest, EachCriterionListsItsVisibleParties)
{
    struct Case {
        const char* what;
        // Changes a fresh copy of query(1), so a case states only what differs and cannot leak
        // into the next. Codes sort as text, which is why 12 comes before 2 in the expected lists.
        std::function<void(sms::BulkSmsQuery&)> set;
        QStringList expected;
    };
    const Case cases[] = {
        {"1, every active buyer with a mobile (the seller 13 left out)",
         [](sms::BulkSmsQuery&) {},
         {u"1"_s, u"12"_s, u"2"_s, u"3"_s, u"4"_s}},
        {"1, of the advertising group",
         [](sms::BulkSmsQuery& q) { q.advertisingGroup = 1; },
         {u"1"_s, u"12"_s, u"2"_s}},
        {"1, of the price group", [](sms::BulkSmsQuery& q) { q.priceGroup = 5; }, {u"2"_s}},
        {"1, of the region", [](sms::BulkSmsQuery& q) { q.region = 7; }, {u"4"_s}},
        {"1, buyers only, at any time",
         [](sms::BulkSmsQuery& q) { q.onlyBuyers = true; },
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s}},
        {"1, buyers without a price group",
         [](sms::BulkSmsQuery& q) {
             // Party 2 goes because of its price group and 12 because it has bought nothing. Party
             // 4 counts as a buyer through its counter sale alone.
             q.onlyBuyers = true;
             q.noPriceGroup = true;
         },
         {u"1"_s, u"3"_s, u"4"_s}},
        {"2, buyers of the period", [](sms::BulkSmsQuery& q) { q.criterion = 2; }, {u"1"_s, u"3"_s, u"4"_s}},
        {"2, of the maker",
         [](sms::BulkSmsQuery& q) { q.criterion = 2, q.maker = u"00000001"_s; },
         {u"1"_s, u"4"_s}},
        {"2, of the goods group",
         [](sms::BulkSmsQuery& q) { q.criterion = 2, q.goodsGroup = u"20"_s; },
         {u"3"_s}},
        {"2, of the section, no dates",
         [](sms::BulkSmsQuery& q) {
             // Without dates the old purchase of 1402 counts again, so party 2 joins 1 and 4 as a
             // buyer of K1. Party 11 bought K1 too but is inactive, which this criterion does
             // check.
             q.criterion = 2;
             q.goodsSection = u"10001"_s;
             q.from.clear();
             q.to.clear();
         },
         {u"1"_s, u"2"_s, u"4"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sms::BulkSmsQuery q = query(1);
        c.set(q);
        EXPECT_EQ(codes(q), c.expected);
    }
}

TEST_P(BulkSmsListsTest, LargestBuyersSumInvoicesAndCounterSales)
{
    // 1: 500 + 200 = 700, 3: 300, 4: 100; the inactive 11 is still a buyer with a mobile (these criteria ask
    // nothing of the party's state); the hidden 40 and the sale before the period are left out.
    sms::BulkSmsQuery q = query(4);
    q.count = 10;
    const engine::ResultSet r = sms::bulkSmsRows(*y->year, q);
    QStringList got;
    // Column 4 holds the total as money. Dividing its raw value by 10000 gives whole units again:
    // 7,000,000 becomes 700.
    for (const engine::Row& row : r.rows)
        got << row.value(0).toString() + u'=' +
                   QString::number(gridkit::moneyValueOf(row.value(4)).raw() / 10000);
    EXPECT_EQ(got, (QStringList{u"11=800"_s, u"1=700"_s, u"3=300"_s, u"4=100"_s}));
    // The count cuts the list after sorting, so the two largest totals stay, 800 and 700.
    q.count = 2;
    EXPECT_EQ(codes(q), (QStringList{u"11"_s, u"1"_s}));

    // Criterion 3 bounds each account's total: 150 to 750 keeps 1 (700) and 3 (300).
    sms::BulkSmsQuery b = query(3);
    b.count = 10;
    // The bounds are whole units, unlike the raw amounts stored in the tables.
    b.minAmount = 150;
    b.maxAmount = 750;
    EXPECT_EQ(codes(b), (QStringList{u"1"_s, u"3"_s}));
    // A maximum of 0 lifts the upper bound only. The minimum of 150 still holds, so 11 joins with
    // 800 while 4 stays out with 100.
    b.maxAmount = 0; // none
    EXPECT_EQ(codes(b), (QStringList{u"11"_s, u"1"_s, u"3"_s}));
}

TEST_P(BulkSmsListsTest, ItemBuyersAreListedOnceEach)
{
    // 1 bought K1 on an invoice (3) and at the counter (2): one row, on its larger part.
    sms::BulkSmsQuery q = query(5);
    q.item = u"K1"_s;
    q.leastQty = 1;
    const engine::ResultSet r = sms::bulkSmsRows(*y->year, q);
    QStringList got;
    // For this criterion column 4 is a quantity, so it is read as a plain number and not as money.
    for (const engine::Row& row : r.rows)
        got << row.value(0).toString() + u'=' + QString::number(row.value(4).toDouble());
    EXPECT_EQ(got, (QStringList{u"11=8"_s, u"4=4"_s, u"1=3"_s}));
    // The bound is inclusive and applies to each part, not to their sum. Party 4 stays with
    // exactly 4, while party 1 goes, since its parts are 3 and 2 even though they make 5 together.
    q.leastQty = 4;
    EXPECT_EQ(codes(q), (QStringList{u"11"_s, u"4"_s}));
    q.item = u"K2"_s;
    q.leastQty = 1;
    EXPECT_EQ(codes(q), QStringList{u"3"_s});
}

OUTLET_ON_ALL_ENGINES(BulkSmsListsTest);

TEST(BulkSmsMessagesTest, MessageRulesAndTexts)
{
    const struct {
        const char* text;
        // A brace must belong to a complete, known placeholder: an unclosed one, an empty pair and
        // an unknown name are refused. A text without braces passes, even an empty one.
        bool valid;
    } checks[] = {{"{GName}", true}, {"{GName", false}, {"{}", false}, {"{Name}", false}, {"", true}};
    for (const auto& c : checks)
        EXPECT_EQ(sms::CheckPhoneBookMessage(QString::fromUtf8(c.text)), c.valid) << c.text;
    // The second message starts at 70 characters, not after them: 69 give 1 and 70 give 2. An
    // empty text counts as 0.
    EXPECT_EQ(sms::SmsMessageCount(QString(69, u'a')), 1);
    EXPECT_EQ(sms::SmsMessageCount(QString(70, u'a')), 2);
    EXPECT_EQ(sms::SmsMessageCount(QString()), 0);

    // Ten ticked rows: two without a mobile, one of ten digits; seven texts, each with its own name.
    QList<sms::BulkSmsRecipient> rows;
    for (int i = 0; i < 10; ++i) {
        QVariant mobile = u"0912000000%1"_s.arg(i);
        if (i == 2 || i == 5)
            mobile = QVariant();
        if (i == 7)
            mobile = u"0912000007"_s;
        // A recipient is the mobile, the print title and the name, in that order. Only row 0 has
        // no title, so it is the one that shows the fallback to the name.
        rows.push_back({mobile, i == 0 ? QString() : u"عنوان %1"_s.arg(i), u"نام %1"_s.arg(i)});
    }
    const sms::BulkSmsMessages m =
        sms::buildBulkSmsMessages(u"سلام {GName} عزيز"_s, rows, [](const QString& mobile) {
            // The number check is handed in as a function, so the builder is tried here without a
            // form or a registered operation.
            return sms::CheckMobileNumberText(mobile).ok;
        });
    // Ten rows less two without a mobile and one refused number leave seven. Both lists must have
    // that length because they pair by position; skipping a row in only one of them would send
    // later texts to the wrong people.
    EXPECT_EQ(m.mobiles.size(), 7);
    EXPECT_EQ(m.texts.size(), 7);
    EXPECT_EQ(m.texts.value(0), u"سلام نام 0 عزيز"_s) << "an empty print title takes the name";
    EXPECT_EQ(m.texts.value(1), u"سلام عنوان 1 عزيز"_s);
    EXPECT_FALSE(m.mobiles.contains(u"0912000007"_s));
}

class USendSmsTest : public BulkSmsYear
{
protected:
    void TearDown() override
    {
        // The registered sender holds a reference to a local variable of its test, which is gone
        // by now. Left in the registry, it would write through a dangling reference when next
        // called.
        UnregisterForm(kSendAllToAllSmsOperation);
        UnregisterForm(kCheckMobileNumberOperation);
        // Runs last, so that the operations are gone before the workstation they were used with is
        // torn down.
        BulkSmsYear::TearDown();
    }
};

TEST_P(USendSmsTest, FiltersTicksAndSendsPersonalisedTexts)
{
    sms::TFSendSms f;
    EXPECT_EQ(f.shownCount(), 0) << "the list stays empty until the user filters";
    EXPECT_TRUE(f.CoAdvGroup->isEnabled());
    EXPECT_FALSE(f.CoMaker->isEnabled()) << "only the chosen criterion's inputs are enabled";
    // The group is picked by its id, kept as the entry's data, so the test does not depend on
    // where it stands in the box.
    f.CoAdvGroup->setCurrentIndex(f.CoAdvGroup->findData(1));
    f.FilterClick();
    ASSERT_EQ(f.shownCount(), 3);
    f.EdSearch->setText(u"علي"_s);
    ASSERT_EQ(f.shownCount(), 1);
    f.EdSearch->clear();
    f.TickAll(true);
    EXPECT_EQ(f.LbCount->text(), u"3"_s);
    // The shown rows are 1, 12 and 2, so index 1 is party 12. Parties 1 and 2 stay ticked for the
    // send.
    f.setShownTicked(1, false); // 12
    EXPECT_EQ(f.LbCount->text(), u"2"_s);

    QVariantList sentWith;
    RegisterFormOperation(kCheckMobileNumberOperation, [](const QVariantList& a) {
        return QVariant(sms::CheckMobileNumberText(a.value(0).toString()).ok);
    });
    // Takes the sender's place and records its two arguments, the numbers and then the texts.
    // Returning true counts as a successful send, on which the form reports success and closes the
    // panel.
    RegisterFormOperation(kSendAllToAllSmsOperation, [&sentWith](const QVariantList& a) -> QVariant {
        sentWith = a;
        return true;
    });
    f.MainButtonClick();
    ASSERT_TRUE(f.MessagePanel->isVisibleTo(&f));
    EXPECT_FALSE(f.Grid->isEnabled()) << "the list is locked while the panel is open";
    f.MemoSms->setPlainText(u"سلام"_s);
    // Adds the {GName} placeholder with a blank on either side, as the trailing blanks in the sent
    // texts show. The counters must follow this change just as they follow typing.
    f.AddNameClick();
    EXPECT_EQ(f.LbChars->text(), QString::number(f.MemoSms->toPlainText().size()));
    EXPECT_EQ(f.LbMessages->text(), u"1"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.SendClick();
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s});
    ASSERT_EQ(sentWith.size(), 2);
    EXPECT_EQ(sentWith[0].toStringList(), (QStringList{u"09120000001"_s, u"09120000002"_s}));
    EXPECT_EQ(sentWith[1].toStringList(), (QStringList{u"سلام آقاي علي "_s, u"سلام رضا "_s}))
        << "each text has the print title, or the name when the print title is empty";
    EXPECT_FALSE(f.MessagePanel->isVisibleTo(&f)) << "the panel closes after the send";
    EXPECT_TRUE(f.MemoSms->toPlainText().isEmpty());

    // A malformed message keeps the panel open and sends nothing.
    sentWith.clear();
    // The record was emptied first, so its being empty at the end proves that the second click
    // sent nothing.
    f.MainButtonClick();
    f.MemoSms->setPlainText(u"{GName"_s);
    ScriptedDialogs wrong;
    wrong.answer(MrOk);
    f.SendClick();
    EXPECT_EQ(TestWorkstation::texts(wrong), QStringList{u"پيام وارد شده صحيح نمي باشد . "_s});
    EXPECT_TRUE(f.MessagePanel->isVisibleTo(&f));
    EXPECT_TRUE(sentWith.isEmpty());
}

TEST_P(USendSmsTest, InputChecksKeepTheList)
{
    sms::TFSendSms f;
    f.RemoveFilterClick();
    const int all = f.shownCount();
    // Removing the filter loads criterion 1 without conditions: parties 1, 12, 2, 3 and 4. A list
    // that is not empty is needed to show that a refused filter leaves it alone.
    ASSERT_EQ(all, 5);
    struct Case {
        const char* what;
        int criterion;
        // The cases run in order on one form and each keeps what the earlier ones typed. In the
        // second the amounts are still at their start, yet the date is reported, so the dates are
        // checked before the amounts. A month of 13 counts as no date.
        std::function<void()> set;
        QString shown;
    };
    const Case cases[] = {
        {"3, both amounts at their start", 3, [] {}, u"مبالغ خود را اصلاح نمایید"_s},
        {"3, no from date", 3, [&f] { f.EdFrom3->clear(); }, u"تاريخ شروع گزارش را تعين نماييد"_s},
        {"4, no to date", 4, [&f] { f.EdTo4->setText(u"1403/13/01"_s); },
         u"تاريخ پايان گزارش را تعين نماييد"_s},
        {"3, a count below 1", 3,
         [&f] {
             // Puts right the from date cleared earlier and gives a valid range of amounts, so the
             // count is the only input left to refuse.
             f.EdFrom3->setText(u"1403/04/01"_s);
             f.EdMaxAmount->setText(u"5"_s);
             f.EdCount3->setText(u"0"_s);
         },
         u"تعداد ورودی حداقل باید 1 باشد"_s},
        {"4, a count below 1", 4,
         [&f] {
             // Restores the valid end date for the same reason, leaving the count of -2 as the one
             // fault.
             f.EdTo4->setText(u"1403/06/31"_s);
             f.EdCount4->setText(u"-2"_s);
         },
         u"جداقل ورودی باید 1 باشد"_s},
        {"5, a quantity below 1", 5, [&f] { f.EdQty5->setText(u"0"_s); }, u"تعداد ورودی باید حداقل 1 باشد"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.chooseCriterion(c.criterion);
        c.set();
        ScriptedDialogs d;
        d.answer(MrOk);
        f.FilterClick();
        EXPECT_EQ(TestWorkstation::texts(d), QStringList{c.shown});
        EXPECT_EQ(f.shownCount(), all) << "the list stays as it was";
    }
    // After a refusal the form puts the lowest allowed value, 1, back into the box.
    EXPECT_EQ(f.EdCount3->text(), u"1"_s);
    EXPECT_EQ(f.EdCount4->text(), u"1"_s);
    EXPECT_EQ(f.EdQty5->text(), u"1"_s);
}

TEST_P(USendSmsTest, PriceGroupModeAssignsTheTickedPartiesTogether)
{
    // Made with new and not deleted here, because the form deletes itself when it closes after the
    // assignment.
    auto* f = new sms::TFSendSms;
    // The mode and the target group must be set before show(). They arrive after the constructor
    // has run, so it cannot have read them.
    f->setProperty("Mode", u"K_AssignGuy"_s);
    f->setProperty("GG_Id", qint64(6));
    f->show();
    EXPECT_EQ(f->BtnMain->text(), u"انتساب اشخاص"_s);
    EXPECT_FALSE(f->RbCriterion[2]->isVisible());
    // Only the parties without a price group: 2 (group 5) is left out.
    QStringList shown;
    for (int r = 0; r < f->shownCount(); ++r)
        shown << f->shownValue(r, u"Guy_Code"_s).toString();
    EXPECT_EQ(shown, (QStringList{u"1"_s, u"12"_s, u"3"_s, u"4"_s}));

    {
        ScriptedDialogs d;
        // The form asks for confirmation before it looks for ticks, so even an empty choice shows
        // two dialogs. The answers follow that order, and value(1) is the text of the second.
        d.answer(MrYes);
        d.answer(MrOk);
        f->MainButtonClick();
        EXPECT_EQ(TestWorkstation::texts(d).value(1), u"هیچ انتخابی وجود ندارد"_s);
    }
    // Rows 0 and 2 are parties 1 and 3.
    f->setShownTicked(0, true);
    f->setShownTicked(2, true);
    // 3 was given a group by another workstation after the list was read: nobody joins.
    y->year->exec(u"UPDATE Guys SET G_Group = 5 WHERE Guy_Code = '3'"_s);
    {
        ScriptedDialogs d;
        d.answer(MrYes);
        d.answer(MrOk);
        f->MainButtonClick();
        EXPECT_EQ(TestWorkstation::texts(d).value(1), u"اين شخص به گروه قيمتي ديگري منتسب شده است"_s);
    }
    // Party 1 was still free, so a count of 0 shows that the assignment is all or nothing: one
    // party taken meanwhile stops the others too.
    EXPECT_EQ(y->year->scalar(u"SELECT COUNT(*) FROM Guys WHERE G_Group = 6"_s).toInt(), 0);
    QPointer<sms::TFSendSms> alive(f);
    // Two rows are ticked afresh and exactly two parties join, so the row of party 3 no longer
    // counts as ticked after the failed attempt.
    f->setShownTicked(0, true);
    f->setShownTicked(1, true);
    {
        ScriptedDialogs d;
        d.answer(MrYes);
        d.answer(MrOk);
        f->MainButtonClick();
        EXPECT_EQ(TestWorkstation::texts(d).value(1), u"انتساب بدرستی انجام شد"_s);
    }
    EXPECT_EQ(y->year->scalar(u"SELECT COUNT(*) FROM Guys WHERE G_Group = 6"_s).toInt(), 2);
    // A deferred delete waits for an event loop, and the test runs none here. Without delivering
    // it by hand the guarded pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "the form closes after the assignment";
}

// A parameterised suite runs nothing until it is instantiated. The macro supplies the engines that
// GetParam() hands to the workstation.
OUTLET_ON_FORM_ENGINES(USendSmsTest);

} // namespace
