// The opening editor's capital pair and date procedure, the grade-2 line edit and date change, the
// closed-year refusal of each, and the grade-2 print rows with their default template.
#include "AccountsFixture.h"
#include "support/TestFiles.h"

#include "base/SolarDate.h"
#include "core/report/Report.h"
#include "server/accounts/OpeningGrade2Procedures.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/accounts/YearVouchers.h"
#include "server/company/Companies.h"
#include "server/core/DefaultTemplates.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::accounts;

namespace opening_grade2_procedures
{
using testsupport::kBank;
using testsupport::kCash;
using testsupport::kGeneral;

// Code of the account SetUp stores as the capital account. The pair tests expect the counter line
// of each pair to be posted to it.
const QString kCapital = u"30010001"_s;

// Amounts go into the procedures and come back from the tables as integers scaled by 10000, so
// units(750) is 7500000. Pass every price through this; a bare 750 would mean 0.075.
qint64 units(qint64 n)
{
    return n * 10000;
}

// Each test starts with an opening voucher in place, a postable capital account and two users. No
// Years row is added here: tests that depend on the year's bounds or on its closing call
// addYearRow themselves.
class OpeningGrade2ProceduresTest : public AccountsFixture
{
protected:
    // Set in the constructor because GoogleTest runs SetUp only after construction, so the base
    // SetUp already sees the value.
    OpeningGrade2ProceduresTest() { blankChart = false; }
    void SetUp() override
    {
        // Both registrations stay ahead of the base SetUp; db is first used after it.
        server::company::registerCompanyServer(); // Years, AutoHesab
        registerVoucherLineEdit();
        AccountsFixture::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without the
        // opening voucher, the HeadS row with A_Num -1.
        ASSERT_EQ(db->call(u"CR_Heads_BeginYear;1"_s).returnValue, OpeningCreated);
        setCapital(kCapital);
        // The two users differ in Gw_Code as well as in name. The date-change test expects 5000 to
        // be let through and 5001 to be refused as not an administrator.
        db->exec(
            uR"sql(INSERT INTO Users (User_code, User_Name, Gw_Code) VALUES (5000, 'admin', 70000))sql"_s);
        db->exec(
            uR"sql(INSERT INTO Users (User_code, User_Name, Gw_Code) VALUES (5001, 'clerk', 70001))sql"_s);
    }
    // Takes a QVariant so that a test can store NULL, the case of no capital account.
    void setCapital(const QVariant& code)
    {
        // The UPDATE below needs a row to hit, so an empty table first gets one. The UPDATE has no
        // WHERE, so repeated calls replace the code instead of adding rows.
        if (count(u"AutoHesab"_s) == 0)
            db->exec(uR"sql(INSERT INTO AutoHesab (AccCode_Sarmayeh) VALUES (NULL))sql"_s);
        db->exec(uR"sql(UPDATE AutoHesab SET AccCode_Sarmayeh = :C)sql"_s, {{u"C"_s, code}});
    }
    // Posts one line to the opening voucher and lets the procedure add its capital counterpart.
    // type is the side of the caller's own line, 0 for debit and 1 for credit, and raw is already
    // scaled. The whole result is returned because callers also read the ID and ID2 outputs.
    engine::ProcResult pair(const QString& acc, int type, qint64 raw, const QString& note)
    {
        return db->call(u"N_Sanad_Record_Capital;1"_s, {{u"Num"_s, kOpeningVoucherKey},
                                                        {u"Acc_Code"_s, acc},
                                                        {u"Type"_s, type},
                                                        {u"price"_s, raw},
                                                        {u"Comment"_s, QVariant()},
                                                        {u"ExpenseCenter"_s, QVariant()},
                                                        {u"NOTE"_s, note}});
    }
    void addYearRow(int closed)
    {
        // Years is written over a separate connection from inst, not over db. The same closed
        // value fills Create_Next_Year and Trans_Hesab, so these tests don't tell the two flags
        // apart.
        auto master = inst->connect();
        master->exec(uR"sql(
            INSERT INTO Years (Co_Id, Year_Name, Year_BeginDate, Year_LastDate, Year_DbNAme, Create_Next_Year,
            Trans_Hesab) VALUES (1, '1403', '2024-03-20 00:00:00', '2025-03-20 00:00:00', 'Shop_1403', :C, :C))sql"_s,
                     {{u"C"_s, closed}});
    }
    // Lines, headers of both books and the accounts' totals, as text.
    QString snapshot()
    {
        // Tests compare this text before and after a refused call. Only the listed columns count:
        // a change in Balance or T_BESTAN alone would go unnoticed, and NULL reads the same as an
        // empty text. The ORDER BY clauses keep the text stable, and since IDs are included, a
        // line deleted and written again with a new ID shows up as a change.
        QString out;
        for (const char* sql :
             {"SELECT ID, Num, Acc_Code, Type, BEDEH, BESTAN, NOTE FROM Sanad ORDER BY ID",
              "SELECT ID, Num, Acc_Code, Type, BEDEH, BESTAN, NOTE FROM Sanad2 ORDER BY ID",
              "SELECT A_Num, M_Num, User_Date, User_FDate, T_BEDEH, Fiexd FROM HeadS ORDER BY A_Num",
              "SELECT A_Num, M_Num, User_Date, User_FDate, T_BEDEH, Fiexd FROM HeadS2 ORDER BY A_Num",
              "SELECT Acc_Code, Bedeh, Bestan FROM Accounting_Code WHERE Bedeh <> 0 OR Bestan <> 0 "
              "ORDER BY Acc_Code"})
            for (const auto& row : db->query(QString::fromLatin1(sql)).rows) {
                // The separator keeps neighbouring values apart; without it 1 and 23 would read
                // the same as 12 and 3.
                for (const QVariant& v : row)
                    out += v.toString() + QLatin1Char('|');
                out += QLatin1Char('\n');
            }
        return out;
    }
    // A grade-2 voucher with a debit and a credit line of `amount`; its A_Num.
    qint64 grade2Voucher(qint64 amount = units(100))
    {
        // The call yields two keys: the return value is the A_Num that the lines refer to as
        // S_HID, and the M_Num output is the number the finalising and date procedures take.
        const auto head = db->call(u"New_Heads2;1"_s, {{u"Sg_NuSanad2"_s, 0}});
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void and this one
        // returns the key.
        EXPECT_GT(head.returnValue, 0);
        // Only the latest voucher's lines are kept: index 0 is the cash debit, index 1 the bank
        // credit.
        grade2Lines.clear();
        for (const auto& [acc, type] : {std::pair{kCash, 0}, std::pair{kBank, 1}}) {
            const auto r = db->call(u"N_Sanad_Record2;1"_s, {{u"S_HID"_s, head.returnValue},
                                                             {u"Acc_Code"_s, acc},
                                                             {u"Type"_s, type},
                                                             {u"price"_s, amount},
                                                             {u"NOTE"_s, u"جايگزين"_s}});
            EXPECT_GT(r.returnValue, 0);
            grade2Lines << r.output(u"ID"_s).toLongLong();
        }
        // Overwritten by each call, so a test that makes two vouchers must copy the first number
        // before making the second.
        grade2Number = head.output(u"M_Num"_s).toLongLong();
        return head.returnValue;
    }
    QString nameOf(const QString& acc)
    {
        // Outer blanks are trimmed because the name becomes the tail of an expected NOTE that is
        // compared exactly.
        return db
            ->scalar(uR"sql(SELECT Acc_Name FROM Accounting_Code WHERE Acc_Code = :A)sql"_s, {{u"A"_s, acc}})
            .toString()
            .trimmed();
    }
    QVector<qint64> grade2Lines;
    qint64 grade2Number = 0;
};

TEST_P(OpeningGrade2ProceduresTest, CapitalPairWritesBothSidesOfOneAmountWithTheCounterDescription)
{
    // Both directions are run, since the capital line must always take the side opposite to the
    // caller's.
    const struct {
        const char* what;
        int side;
        int counterSide;
    } cases[] = {{"debit line, credit capital", 0, 1}, {"credit line, debit capital", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's lines, so the query below finds just the two lines of this
        // pair.
        db->exec(uR"sql(DELETE FROM Sanad)sql"_s);
        const auto r = pair(kCash, c.side, units(750), u"  موجودي اول دوره "_s);
        ASSERT_GT(r.returnValue, 0);
        EXPECT_EQ(r.output(u"ID"_s).toLongLong(), r.returnValue);
        // Adding the two columns gives the amount whichever side it sits on; the side itself is
        // checked through Type. Ordering by ID puts the caller's line first and the capital line
        // second.
        const auto lines = db->query(uR"sql(
            SELECT ID, Acc_Code, Type, BEDEH + BESTAN, NOTE FROM Sanad WHERE Num = -1 ORDER BY ID)sql"_s);
        ASSERT_EQ(lines.rowCount(), 2);
        EXPECT_EQ(lines.rows[0][0].toLongLong(), r.output(u"ID"_s).toLongLong());
        EXPECT_EQ(lines.rows[1][0].toLongLong(), r.output(u"ID2"_s).toLongLong());
        EXPECT_EQ(lines.rows[0][1].toString(), kCash);
        EXPECT_EQ(lines.rows[0][2].toInt(), c.side);
        EXPECT_EQ(lines.rows[1][1].toString(), kCapital);
        EXPECT_EQ(lines.rows[1][2].toInt(), c.counterSide);
        EXPECT_EQ(lines.rows[0][3].toLongLong(), units(750));
        EXPECT_EQ(lines.rows[1][3].toLongLong(), units(750));
        // The note went in with blanks around it and is stored trimmed. The capital line repeats
        // the trimmed note and appends the name of the other account.
        EXPECT_EQ(lines.rows[0][4].toString(), u"موجودي اول دوره"_s);
        EXPECT_EQ(lines.rows[1][4].toString(), u"موجودي اول دوره - مربوط به حساب "_s + nameOf(kCash));
        EXPECT_EQ(db->scalar(uR"sql(SELECT Balance FROM HeadS WHERE A_Num = -1)sql"_s).toInt(), 1);
    }
}

TEST_P(OpeningGrade2ProceduresTest, CapitalPairRefusalsLeaveNeitherLine)
{
    // The second case matters most: the cash line is acceptable by itself and only the capital
    // line is refused, so the unchanged snapshot proves that the first line does not stay behind
    // alone.
    const struct {
        const char* what;
        QVariant capital;
        QString account;
        int code;
    } cases[] = {
        {"no capital account", QVariant(), kCash, CapitalAccountMissing},
        {"capital account is a heading", u"3001"_s, kCash, CapitalLineRefused},
        {"first account is a heading", kCapital, kGeneral, LineNotPostable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set afresh for each case, so the NULL of the first case does not carry over. The
        // snapshot is taken afterwards.
        setCapital(c.capital);
        const QString before = snapshot();
        EXPECT_EQ(pair(c.account, 0, units(10), u"x"_s).returnValue, c.code);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_P(OpeningGrade2ProceduresTest, OpeningDateSetsBothColumnsEvenWhenFinalised)
{
    ASSERT_GT(pair(kCash, 0, units(5), u"x"_s).returnValue, 0);
    ASSERT_EQ(db->call(u"Sodore_Sanad;1"_s, {{u"M_Num"_s, kOpeningVoucherNumber}}).returnValue, Finalised);
    const QDate day(2024, 3, 25);
    const struct {
        const char* what;
        QVariant value;
    } values[] = {{"date", day}, {"date-time", QDateTime(day, QTime(13, 0))}, {"ISO text", u"2024-03-25"_s}};
    for (const auto& v : values) {
        SCOPED_TRACE(v.what);
        // Empties both date columns so that each pass proves its own write; otherwise the value
        // left by the previous form would satisfy the checks.
        db->exec(uR"sql(UPDATE HeadS SET User_Date = NULL, User_FDate = NULL)sql"_s);
        EXPECT_EQ(db->call(u"Correct_ESF_Date;1"_s, {{u"NewSanadDate"_s, v.value}}).returnValue,
                  OpeningDateChanged);
        const auto h =
            db->query(uR"sql(SELECT User_Date, User_FDate, Fiexd FROM HeadS WHERE A_Num = -1)sql"_s);
        // Only the day is compared, so the 13:00 in the date-time form has no bearing on the
        // result.
        EXPECT_EQ(h.rows[0][0].toDateTime().date(), day);
        EXPECT_EQ(h.rows[0][1].toString(), DateToSolarStr(day));
        EXPECT_EQ(h.rows[0][2].toInt(), 1) << "still finalised";
    }
    const QString before = snapshot();
    EXPECT_EQ(db->call(u"Correct_ESF_Date;1"_s, {{u"NewSanadDate"_s, u"not a date"_s}}).returnValue,
              OpeningDateInvalid);
    EXPECT_EQ(snapshot(), before);
}

TEST_P(OpeningGrade2ProceduresTest, OpeningDateWithoutAnOpeningVoucherAnswersMinusOne)
{
    // SetUp has created the opening header, so it is removed here to reach the answer for a
    // missing voucher.
    db->exec(uR"sql(DELETE FROM HeadS WHERE A_Num = -1)sql"_s);
    EXPECT_EQ(db->call(u"Correct_ESF_Date;1"_s, {{u"NewSanadDate"_s, QDate(2024, 4, 1)}}).returnValue,
              OpeningDateNoVoucher);
}

TEST_P(OpeningGrade2ProceduresTest, Grade2EditKeepsTheLineOrReplacesItWithoutMovingAccountTotals)
{
    const qint64 a = grade2Voucher();
    const auto edit = [this](qint64 id, const QString& acc, int type, qint64 raw, const QString& note) {
        return db->call(u"Edit_Sanad_Record2;1"_s, {{u"ID"_s, id},
                                                    {u"Acc_Code"_s, acc},
                                                    {u"Type"_s, type},
                                                    {u"price"_s, raw},
                                                    {u"NOTE"_s, note},
                                                    {u"Comment"_s, QVariant()}});
    };
    // Account, side and amount match the stored line and only the note differs, so the line is
    // kept and its ID stays valid.
    auto r = edit(grade2Lines[0], kCash, 0, units(100), u"شرح تازه"_s);
    EXPECT_EQ(r.returnValue, LineEditedInPlace);
    EXPECT_EQ(r.output(u"ID"_s).toLongLong(), grade2Lines[0]);
    EXPECT_EQ(db->scalar(uR"sql(SELECT NOTE FROM Sanad2 WHERE ID = :I)sql"_s, {{u"I"_s, grade2Lines[0]}})
                  .toString(),
              u"شرح تازه"_s);

    // Side and amount both change, so the line is replaced: the old ID disappears and the ID
    // output names the new line.
    r = edit(grade2Lines[0], kCash, 1, units(40), u"سمت ديگر"_s);
    EXPECT_EQ(r.returnValue, LineReplaced);
    const qint64 replaced = r.output(u"ID"_s).toLongLong();
    EXPECT_NE(replaced, grade2Lines[0]);
    EXPECT_EQ(db->scalar(uR"sql(SELECT COUNT(*) FROM Sanad2 WHERE ID = :I)sql"_s, {{u"I"_s, grade2Lines[0]}})
                  .toInt(),
              0);
    const auto line =
        db->query(uR"sql(SELECT BEDEH, BESTAN, Type FROM Sanad2 WHERE ID = :I)sql"_s, {{u"I"_s, replaced}});
    EXPECT_EQ(line.rows[0][0].toLongLong(), 0);
    EXPECT_EQ(line.rows[0][1].toLongLong(), units(40));
    const auto head = db->query(uR"sql(SELECT T_BEDEH, T_BESTAN, Balance FROM HeadS2 WHERE A_Num = :A)sql"_s,
                                {{u"A"_s, a}});
    // The voucher began as 100 debit against 100 credit. Turning the debit into a credit of 40
    // leaves 0 debit and 40 + 100 = 140 credit, so Balance drops to 0.
    EXPECT_EQ(head.rows[0][0].toLongLong(), 0);
    EXPECT_EQ(head.rows[0][1].toLongLong(), units(140));
    EXPECT_EQ(head.rows[0][2].toInt(), 0);
    // The text goes in where a table name is expected and carries its own WHERE. Zero is the right
    // count only because this test posts nothing to the opening voucher.
    EXPECT_EQ(count(u"Accounting_Code WHERE Bedeh <> 0 OR Bestan <> 0"_s), 0)
        << "grade-2 lines move no totals";

    // Deleting the row directly leaves an ID that was valid a moment ago, which the edit must
    // report as missing.
    db->exec(uR"sql(DELETE FROM Sanad2 WHERE ID = :I)sql"_s, {{u"I"_s, grade2Lines[1]}});
    EXPECT_EQ(edit(grade2Lines[1], kBank, 1, units(5), u"x"_s).returnValue, EditLineMissing);
}

TEST_P(OpeningGrade2ProceduresTest, Grade2EditOfAFinalisedVoucherIsRefused)
{
    grade2Voucher();
    ASSERT_EQ(db->call(u"Sodore_Sanad2;1"_s, {{u"M_Num"_s, grade2Number}}).returnValue, Finalised);
    const QString before = snapshot();
    // The amount differs from the stored 100, so an edit that slipped through would show in the
    // snapshot.
    EXPECT_EQ(db->call(u"Edit_Sanad_Record2;1"_s, {{u"ID"_s, grade2Lines[0]},
                                                   {u"Acc_Code"_s, kCash},
                                                   {u"Type"_s, 0},
                                                   {u"price"_s, units(7)},
                                                   {u"NOTE"_s, u"x"_s}})
                  .returnValue,
              EditLineInFinalVoucher);
    EXPECT_EQ(snapshot(), before);
}

TEST_P(OpeningGrade2ProceduresTest, Grade2DateChangeChecksUserVoucherAndYear)
{
    addYearRow(0);
    grade2Voucher();
    // Copied at once, because the next grade2Voucher call overwrites grade2Number.
    const qint64 open = grade2Number;
    grade2Voucher();
    const qint64 final = grade2Number;
    ASSERT_EQ(db->call(u"Sodore_Sanad2;1"_s, {{u"M_Num"_s, final}}).returnValue, Finalised);
    setToday(QDate(2024, 12, 1)); // inside the year: its last day bounds the date
    // Each refusal case breaks one condition and keeps the others valid, so its code can only come
    // from that condition. The bounds are inclusive: 2024-03-20 and 2025-03-20 pass, while the
    // days just outside them are refused.
    const struct {
        const char* what;
        int user;
        qint64 number;
        QDate day;
        int code;
    } cases[] = {
        {"not an administrator", 5001, open, QDate(2024, 5, 1), Grade2DateNotAdministrator},
        {"no such voucher", 5000, 999, QDate(2024, 5, 1), Grade2DateNoVoucher},
        {"finalised voucher", 5000, final, QDate(2024, 5, 1), Grade2DateFinal},
        {"no date", 5000, open, QDate(), Grade2DateInvalid},
        {"a day before the year", 5000, open, QDate(2024, 3, 19), Grade2DateBeforeYear},
        {"a day after the year", 5000, open, QDate(2025, 3, 21), Grade2DateAfterYear},
        {"the year's first day", 5000, open, QDate(2024, 3, 20), Grade2DateChanged},
        {"the year's last day", 5000, open, QDate(2025, 3, 20), Grade2DateChanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken inside the loop, as the accepted cases at the end really do change the voucher.
        const QString before = snapshot();
        const auto r = db->call(u"Correct_Sanad2_Date;1"_s,
                                {{u"M_Num"_s, c.number},
                                 {u"NewSanadDate"_s, c.day.isValid() ? QVariant(c.day) : QVariant()},
                                 {u"User_Code"_s, c.user}});
        EXPECT_EQ(r.returnValue, c.code);
        if (c.code != Grade2DateChanged) {
            EXPECT_EQ(snapshot(), before);
            continue;
        }
        const auto h = db->query(uR"sql(SELECT User_Date, User_FDate FROM HeadS2 WHERE M_Num = :M)sql"_s,
                                 {{u"M"_s, open}});
        EXPECT_EQ(h.rows[0][0].toDateTime().date(), c.day);
        EXPECT_EQ(h.rows[0][1].toString(), DateToSolarStr(c.day));
    }
    // Once the year has ended, late papers are dated up to 30 days after today.
    setToday(QDate(2025, 4, 1));
    // Today is now 2025-04-01, past the year's last day, and 30 days later is 2025-05-01. That day
    // is accepted and the next one refused, although both lie after the year's end.
    for (const auto& [day, code] : {std::pair{QDate(2025, 5, 1), int(Grade2DateChanged)},
                                    std::pair{QDate(2025, 5, 2), int(Grade2DateAfterYear)}})
        EXPECT_EQ(db->call(u"Correct_Sanad2_Date;1"_s,
                           {{u"M_Num"_s, open}, {u"NewSanadDate"_s, day}, {u"User_Code"_s, 5000}})
                      .returnValue,
                  code)
            << day.toString(Qt::ISODate).toStdString();
}

TEST_P(OpeningGrade2ProceduresTest, EveryEditorChangeIsRefusedInAClosedYear)
{
    // The lines and the grade-2 voucher must be made before the closed year row is added, because
    // the procedures that make them are among those refused below.
    ASSERT_GT(pair(kCash, 0, units(5), u"x"_s).returnValue, 0);
    grade2Voucher();
    addYearRow(1);
    const QString before = snapshot();
    // The line edit answers with its own code, EditLineYearClosed; the other procedures here share
    // VoucherYearClosed.
    const struct {
        const char* procedure;
        engine::Params params;
        int code;
    } calls[] = {
        {"N_Sanad_Record_Capital;1",
         {{u"Num"_s, -1},
          {u"Acc_Code"_s, kCash},
          {u"Type"_s, 0},
          {u"price"_s, units(1)},
          {u"NOTE"_s, u"x"_s}},
         VoucherYearClosed},
        {"Correct_ESF_Date;1", {{u"NewSanadDate"_s, QDate(2024, 4, 1)}}, VoucherYearClosed},
        {"Correct_Sanad2_Date;1",
         {{u"M_Num"_s, grade2Number}, {u"NewSanadDate"_s, QDate(2024, 4, 1)}, {u"User_Code"_s, 5000}},
         VoucherYearClosed},
        {"Edit_Sanad_Record2;1",
         {{u"ID"_s, grade2Lines[0]},
          {u"Acc_Code"_s, kCash},
          {u"Type"_s, 0},
          {u"price"_s, units(9)},
          {u"NOTE"_s, u"x"_s}},
         EditLineYearClosed},
        {"N_Sanad_Record2;1",
         {{u"S_HID"_s, 1},
          {u"Acc_Code"_s, kCash},
          {u"Type"_s, 0},
          {u"price"_s, units(1)},
          {u"NOTE"_s, u"x"_s}},
         VoucherYearClosed},
        {"D_Sanad_Record2;1", {{u"ID"_s, grade2Lines[0]}}, VoucherYearClosed},
        {"Sodore_Sanad2;1", {{u"M_Num"_s, grade2Number}}, VoucherYearClosed},
        {"New_Heads2;1", {{u"Sg_NuSanad2"_s, 0}}, VoucherYearClosed},
    };
    for (const auto& c : calls)
        EXPECT_EQ(db->call(QLatin1String(c.procedure), c.params).returnValue, c.code) << c.procedure;
    // One comparison covers all the calls together, so a failure here does not tell which of them
    // wrote something.
    EXPECT_EQ(snapshot(), before);
}

TEST_P(OpeningGrade2ProceduresTest, Grade2PrintRowsAreKeyedByTheNumberAndTheDefaultTemplatePrintsThem)
{
    grade2Voucher(units(1200));
    // Kept before the second voucher replaces it. That voucher exists so that the row count of 2
    // proves the print rows are limited to the requested number.
    const qint64 first = grade2Number;
    grade2Voucher(units(3));
    const engine::ResultSet rows = grade2PrintRows(*db, first);
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, u"Acc_Code"_s).toString(), kCash) << "debit lines first";
    EXPECT_EQ(rows.value(0, u"M_Num"_s).toLongLong(), first);

    QByteArray data;
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == QLatin1String("Repsanad2"))
            data = t.data;
    // Stops here if no default template carries that file name, before the loader is given empty
    // data.
    ASSERT_FALSE(data.isEmpty());
    report::Report rep;
    rep.loadFromXml(data);
    EXPECT_EQ(rep.design().name, u"Repsanad2"_s);
    // The money field list is what lets the raw 12000000 print as 1,200, the text looked for
    // below.
    rep.bindTable(u"heads"_s, rows, voucherPrintMoneyFields());
    // The text is set before prepare(), since the checks below read the prepared page. ASSERT also
    // catches a template that lacks the Name object.
    ASSERT_TRUE(rep.setObjectText(u"Name"_s, u"  قطعي نشده"_s));
    rep.prepare();
    // Must hold before pages[0] is read, and also shows that a two-line voucher fits on one page.
    ASSERT_EQ(rep.prepared().pageCount(), 1);
    const report::PreparedPage& page = rep.prepared().pages[0];
    EXPECT_TRUE(page.containsText(u"1,200"_s)) << page.texts().join(u" / "_s).toStdString();
    EXPECT_TRUE(page.containsText(u"قطعي نشده"_s));
    EXPECT_TRUE(page.containsText(u"شماره سند : "_s + QString::number(first)));
}

// TEST_P only defines parameterised tests; GoogleTest runs them once the suite is instantiated, so
// a new test in this suite needs no line of its own here.
OUTLET_ON_ALL_ENGINES(OpeningGrade2ProceduresTest);

} // namespace opening_grade2_procedures
