// Bank reconciliation on the server: the bank's lines brought up to date, the temporary operation's lines
// and totals, finalising (also from two workstations at once) and cancelling an operation.
#include "BookFixture.h"

#include "server/accounts/VoucherProcedures.h"
#include "server/finreports/BankReconciliation.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::finreports;

namespace
{

const QString kVerifiedBank = u"1001000200001"_s; // the bank's current account
const QString kOtherBank = u"1001000200002"_s;    // another bank

// Each test follows the path of one reconciliation. Listing a bank carries its Sanad lines into
// D_VB, and a D_VB key is what record() puts into TmpD_VB under a TmpH_VB header. issue() then
// turns that header into a numbered H_VB row and sets Verified on its lines. The order matters: a
// line has no key before a listing, and finalising needs at least one line and a real date. The
// tests also edit Sanad directly, then list again to see what follows.
class BankReconciliationTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // The figures expected below come from these vouchers: the bank has a deposit of 100 and
        // withdrawals of 40 and 3, so a full operation sums to 143. Voucher 2 also debits the
        // other bank, which gives that bank one line with a note of its own.
        addVoucher(1, 1, u"2025-03-25"_s, u"1404/01/05"_s,
                   {{"1001000200001", "100", nullptr, "واريز نقدي"}, {"30010001", nullptr, "100"}});
        addVoucher(2, 2, u"2025-04-05"_s, u"1404/01/16"_s,
                   {{"1001000200001", nullptr, "40", "چک 12"}, {"1001000200002", "40", nullptr, "انتقال"}});
        addVoucher(3, 3, u"2025-04-10"_s, u"1404/01/21"_s,
                   {{"1001000200001", nullptr, "3", "کارمزد بانک"}, {"60010001", "3", nullptr}});
    }

    engine::ResultSet list(engine::Connection& on, qint64 header = 0, engine::Params filter = {},
                           const QString& bank = kVerifiedBank)
    {
        // The filter is taken by value, so these inserts never reach the caller's set. VerifyKind
        // 2 lists verified and unverified lines together and applies only when the caller has not
        // chosen a kind.
        filter.insert(u"Acc_Bank"_s, bank);
        filter.insert(u"H_ID"_s, header);
        if (!filter.contains(u"VerifyKind"_s))
            filter.insert(u"VerifyKind"_s, 2);
        const engine::ProcResult r = on.call(u"usp_BankVerifyList;1"_s, filter);
        // A fatal ASSERT can't be used in a function that returns a value, so a wrong return code
        // is recorded here and the test goes on with whatever rows came back.
        EXPECT_EQ(r.returnValue, BankVerifyListed);
        return r.resultSets.value(0);
    }
    engine::ResultSet list(qint64 header = 0, engine::Params filter = {})
    {
        return list(*db, header, filter);
    }

    static QStringList notes(const engine::ResultSet& rows)
    {
        QStringList out;
        for (const engine::Row& r : rows.rows)
            out << r.value(rows.columnIndex(u"Note_Sanad"_s)).toString();
        return out;
    }
    // The D_VB key of the listed line with this note.
    qint64 keyOf(const QString& note)
    {
        // The lookup runs a full listing first, so calling it also brings D_VB up to date, and a
        // line just added to Sanad already has its key here. Column 0 is taken as the key, and the
        // first line with the note wins, so notes must be unique within the bank. An unknown note
        // fails the test without stopping it and gives 0.
        const engine::ResultSet rows = list();
        for (const engine::Row& r : rows.rows)
            if (r.value(rows.columnIndex(u"Note_Sanad"_s)).toString() == note)
                return r.value(0).toLongLong();
        ADD_FAILURE() << note.toStdString();
        return 0;
    }

    qint64 newHeader(engine::Connection& on)
    {
        // The new header's key comes back as the procedure's return value, not as an output
        // parameter.
        return on
            .call(u"NewHeadTemp;1"_s,
                  {{u"KindofTmp"_s, kBankVerifyTmpKind}, {u"TypeTemp"_s, kBankVerifyTmpType}})
            .returnValue;
    }
    int record(engine::Connection& on, qint64 header, qint64 key, const QString& number = u" 77 "_s)
    {
        // The default number has a space on each side on purpose: the tests read it back as "77",
        // so storing must trim it.
        return on
            .call(u"N_TmpVB_Record;1"_s, {{u"H_ID"_s, header},
                                          {u"AutoID_ItemVB"_s, double(key)},
                                          {u"Bank_shDate"_s, u"1404/01/20"_s},
                                          {u"Bank_Desc"_s, u"صورتحساب"_s},
                                          {u"Bank_Sanad_Nu"_s, number},
                                          {u"Verify_Desc"_s, u"رفع مغايرت"_s}})
            .returnValue;
    }
    // Marks or unmarks the rows a listing of the bank gave: `count` unverified rows up to the key `last`.
    int markAll(qint64 header, bool mark, int count, qint64 last = 1000000, engine::Params choice = {})
    {
        // With Mark set, the count is a check, not a limit: if the rows chosen are not exactly
        // that many, the procedure answers TmpBankVerifyLinesChanged and marks nothing. The
        // unmarking calls pass 0 and still remove their rows. The default `last` lies above the
        // keys these tests work with, so it leaves no row out.
        choice.insert(u"H_ID"_s, header);
        choice.insert(u"Acc_Bank"_s, kVerifiedBank);
        choice.insert(u"Mark"_s, mark);
        choice.insert(u"Bank_shDate"_s, u"1404/01/25"_s);
        choice.insert(u"Verify_Desc"_s, u"رفع مغاير در تاريخ 1404/01/25"_s);
        choice.insert(u"Last_AutoId"_s, double(last));
        choice.insert(u"Lines_Count"_s, count);
        return db->call(u"usp_TmpVB_MarkAll;1"_s, choice).returnValue;
    }
    // Items and sum of the header, as the form reads them.
    std::pair<int, qint64> totals(qint64 header)
    {
        // These are the totals stored on the header, not a sum made here, so they show whether the
        // procedures keep them current. A header that no longer exists also reads as 0 items and
        // 0, so a zero result alone does not prove that the header is still there.
        const auto r = db->query(uR"sql(
            SELECT Items_BankVerify, Price_BankVerify FROM TmpH_VB WHERE Id_BankVerify = :H)sql"_s,
                                 {{u"H"_s, header}});
        return {r.rows.value(0).value(0).toInt(), r.rows.value(0).value(1).toLongLong()};
    }
    void dated(engine::Connection& on, qint64 header, const QVariant& day = QDate(2025, 4, 20))
    {
        // The day is a variant so that a test can store a text instead of a date. Such a text is
        // accepted at this point and refused only when the operation is finalised. A failed
        // assertion leaves this helper only, not the test that called it.
        ASSERT_EQ(on.call(u"Set_TmpHVB;1"_s, {{u"Id_BankVerify"_s, header},
                                              {u"Date_BankVerify"_s, day},
                                              {u"Desc_BankVerify"_s, u""_s}})
                      .returnValue,
                  TmpBankVerifyDone);
    }
    engine::ProcResult issue(engine::Connection& on, qint64 header)
    {
        // Sodore_VB takes the temporary operation's number, not its key, so the number is looked
        // up first. A refused operation keeps its header, which lets a test call this again on the
        // same one; after a success the header is gone.
        const qint64 nu = on.scalar(uR"sql(SELECT Nu_BankVerify FROM TmpH_VB WHERE Id_BankVerify = :H)sql"_s,
                                    {{u"H"_s, header}})
                              .toLongLong();
        return on.call(u"Sodore_VB;1"_s, {{u"TmpNU_BankVerify"_s, nu}, {u"Nu_VB"_s, 0}});
    }
    qint64 count(const QString& sql) { return db->scalar(sql).toLongLong(); }
    // Stored amounts are integers 10,000 times the figures given to addVoucher: "40" there is
    // rials(40) = 400000 here.
    static qint64 rials(qint64 n) { return n * 10000; }
};

TEST_P(BankReconciliationTest, TheListFollowsTheBanksVoucherLines)
{
    EXPECT_EQ(notes(list()), (QStringList{u"واريز نقدي"_s, u"چک 12"_s, u"کارمزد بانک"_s}));
    // This count has to come before the other bank is listed. A listing brings in its own bank's
    // lines only, so three of the six voucher lines are in D_VB by now.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_VB)sql"_s), 3) << "only the chosen bank's lines";
    EXPECT_EQ(notes(list(*db, 0, {}, kOtherBank)), QStringList{u"انتقال"_s});

    // A new line appears, a deleted unverified one goes, an edited amount shows at once.
    addVoucher(4, 4, u"2025-04-12"_s, u"1404/01/23"_s,
               {{"1001000200001", "9", nullptr, "واريز"}, {"30010001", nullptr, "9"}});
    db->exec(uR"sql(DELETE FROM Sanad WHERE NOTE = 'کارمزد بانک')sql"_s);
    db->exec(uR"sql(UPDATE Sanad SET BESTAN = :P WHERE NOTE = 'چک 12')sql"_s, {{u"P"_s, rials(45)}});
    // One listing has to pick up all three changes: the added voucher, the deleted fee and the
    // amount edited from 40 to 45.
    const engine::ResultSet rows = list();
    EXPECT_EQ(notes(rows), (QStringList{u"واريز نقدي"_s, u"چک 12"_s, u"واريز"_s}));
    EXPECT_EQ(rows.rows[1].value(rows.columnIndex(u"Price_Sanad"_s)).toLongLong(), rials(45));
    // The text follows the side of the voucher line: an amount in BESTAN is a withdrawal, one on
    // the other side a deposit. The deposit text contains stretching characters, so it must match
    // exactly.
    EXPECT_EQ(rows.rows[1].value(rows.columnIndex(u"Fa_Type"_s)).toString(), u"برداشت از حساب"_s);
    EXPECT_EQ(rows.rows[0].value(rows.columnIndex(u"Fa_Type"_s)).toString(), u"واريـــــز به حساب"_s);
    EXPECT_EQ(rows.rows[2].value(rows.columnIndex(u"Nu_M_Sanad"_s)).toInt(), 4);
    // Letter case is ignored, but the order of the columns is not.
    EXPECT_EQ(rows.columns.join(u',').toLower(), bankVerifyLineColumns().join(u',').toLower());

    // A line moved to another bank leaves this one's list and joins the other's.
    db->exec(uR"sql(UPDATE Sanad SET Acc_Code = :B WHERE NOTE = 'واريز')sql"_s, {{u"B"_s, kOtherBank}});
    // The new bank is listed first, while D_VB still holds the line from the old bank's last
    // listing, so the move must work without the old bank being listed in between.
    EXPECT_EQ(notes(list(*db, 0, {}, kOtherBank)), (QStringList{u"انتقال"_s, u"واريز"_s}));
    EXPECT_EQ(notes(list()), (QStringList{u"واريز نقدي"_s, u"چک 12"_s}));
}

TEST_P(BankReconciliationTest, AVerifiedLineStaysWhatever)
{
    const qint64 header = newHeader(*db);
    const qint64 key = keyOf(u"واريز نقدي"_s);
    ASSERT_EQ(record(*db, header, key), TmpBankVerifyDone);
    dated(*db, header);
    ASSERT_EQ(issue(*db, header).returnValue, BankVerifyIssued);
    db->exec(uR"sql(DELETE FROM Sanad WHERE NOTE = 'واريز نقدي')sql"_s);
    // The result is not needed. The listing runs because it is the step that drops lines whose
    // voucher line is gone, and this verified one must survive it with its price of 100 and the
    // bank's details.
    list();
    const auto row =
        db->query(uR"sql(SELECT Verified, Bank_Sanad_Nu, Price_Sanad FROM D_VB WHERE VB_ID = :K)sql"_s,
                  {{u"K"_s, key}});
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.rows[0][0].toInt(), 1);
    EXPECT_EQ(row.rows[0][1].toString(), u"77"_s);
    EXPECT_EQ(row.rows[0][2].toLongLong(), rials(100));
}

TEST_P(BankReconciliationTest, TheListsConditions)
{
    const qint64 header = newHeader(*db);
    ASSERT_EQ(record(*db, header, keyOf(u"چک 12"_s)), TmpBankVerifyDone);
    dated(*db, header);
    ASSERT_EQ(issue(*db, header).returnValue, BankVerifyIssued);
    // The cheque is the one verified line here, and the default kind lists it beside the others.
    // The note filter is trimmed: " بانک " finds a note that ends in that word with no space after
    // it. "%" as a wildcard would match all three lines, so an empty list shows it is taken
    // literally. The last case joins its conditions with AND: the only unverified withdrawal is
    // the fee of 10 April, which the end date of 9 April shuts out.
    const struct {
        const char* name;
        engine::Params filter;
        QStringList notes;
    } cases[] = {
        {"verified", {{u"VerifyKind"_s, 1}}, {u"چک 12"_s}},
        {"not verified", {{u"VerifyKind"_s, 0}}, {u"واريز نقدي"_s, u"کارمزد بانک"_s}},
        {"deposits", {{u"R_Type"_s, 0}}, {u"واريز نقدي"_s}},
        {"withdrawals", {{u"R_Type"_s, 1}}, {u"چک 12"_s, u"کارمزد بانک"_s}},
        {"an amount", {{u"Price"_s, rials(3)}}, {u"کارمزد بانک"_s}},
        {"a note", {{u"Note"_s, u" بانک "_s}}, {u"کارمزد بانک"_s}},
        {"a wildcard is a character", {{u"Note"_s, u"%"_s}}, {}},
        {"dates, both ends included",
         {{u"AzDate"_s, QDate(2025, 4, 5)}, {u"TaDate"_s, QDate(2025, 4, 10)}},
         {u"چک 12"_s, u"کارمزد بانک"_s}},
        {"everything", {{u"VerifyKind"_s, 0}, {u"R_Type"_s, 1}, {u"TaDate"_s, QDate(2025, 4, 9)}}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(notes(list(0, c.filter)), c.notes) << c.name;
}

TEST_P(BankReconciliationTest, TheHeadersTotalsFollowItsLines)
{
    const qint64 header = newHeader(*db);
    ASSERT_GT(header, 0);
    EXPECT_EQ(db->scalar(uR"sql(SELECT Nu_BankVerify FROM TmpH_VB WHERE Id_BankVerify = :H)sql"_s,
                         {{u"H"_s, header}})
                  .toLongLong(),
              header);
    const qint64 deposit = keyOf(u"واريز نقدي"_s), cheque = keyOf(u"چک 12"_s), fee = keyOf(u"کارمزد بانک"_s);
    ASSERT_EQ(record(*db, header, deposit), TmpBankVerifyDone);
    ASSERT_EQ(record(*db, header, cheque), TmpBankVerifyDone);
    // Deposits and withdrawals are added without sign: 100 + 40 = 140, not a net 60.
    EXPECT_EQ(totals(header), std::pair(2, rials(140)));
    // A second record of a line replaces its first.
    ASSERT_EQ(record(*db, header, cheque, u"88"_s), TmpBankVerifyDone);
    // Had the second record been added beside the first, this would read 3 items and 180.
    EXPECT_EQ(totals(header), std::pair(2, rials(140)));
    EXPECT_EQ(db->scalar(uR"sql(SELECT Bank_Sanad_Nu FROM TmpD_VB WHERE AutoID_ItemVB = :K)sql"_s,
                         {{u"K"_s, cheque}})
                  .toString(),
              u"88"_s);
    ASSERT_EQ(db->call(u"Del_TmpVB_Record;1"_s, {{u"H_ID"_s, header}, {u"AutoID_ItemVB"_s, double(deposit)}})
                  .returnValue,
              TmpBankVerifyDone);
    EXPECT_EQ(totals(header), std::pair(1, rials(40)));
    // The list shows the header's line as the new state.
    const engine::ResultSet rows = list(header);
    // Row 0 is the deposit, just taken out of the operation, so its new state is null; row 1 is
    // the cheque, which is still in it.
    const int state = rows.columnIndex(u"NewState"_s);
    EXPECT_TRUE(rows.rows[0].value(state).isNull());
    EXPECT_EQ(rows.rows[1].value(state).toInt(), 1);

    // The rows listed up to a key: a row added after the listing is not marked.
    ASSERT_GT(fee, std::max(deposit, cheque));
    ASSERT_EQ(markAll(header, true, 2, cheque), TmpBankVerifyDone);
    EXPECT_EQ(totals(header), std::pair(2, rials(140)));
    // The count covers the rows chosen, including those already in the operation: two are marked
    // by now, yet 3 is the right number.
    ASSERT_EQ(markAll(header, true, 3), TmpBankVerifyDone);
    EXPECT_EQ(totals(header), std::pair(3, rials(143)));
    // The cheque was recorded with "88" before. Marking all replaces that record, so the number is
    // lost and reads as null.
    EXPECT_EQ(db->scalar(uR"sql(SELECT Bank_Sanad_Nu FROM TmpD_VB WHERE AutoID_ItemVB = :K)sql"_s,
                         {{u"K"_s, cheque}})
                  .isNull(),
              true)
        << "marking all records the bank's date only";
    // Unmarking the withdrawals leaves the deposit marked.
    ASSERT_EQ(markAll(header, false, 0, 1000000, {{u"R_Type"_s, 1}}), TmpBankVerifyDone);
    EXPECT_EQ(totals(header), std::pair(1, rials(100)));
    ASSERT_EQ(markAll(header, false, 0), TmpBankVerifyDone);
    EXPECT_EQ(totals(header), std::pair(0, qint64(0)));
    ASSERT_EQ(record(*db, header, cheque), TmpBankVerifyDone);
    EXPECT_EQ(totals(header), std::pair(1, rials(40)));
    // An edited amount is summed as it stands now.
    db->exec(uR"sql(UPDATE Sanad SET BESTAN = :P WHERE NOTE = 'چک 12')sql"_s, {{u"P"_s, rials(50)}});
    // totals() only reads what the header stores, so the listing runs first to bring the edited
    // amount over from Sanad.
    list(header);
    EXPECT_EQ(totals(header), std::pair(1, rials(50)));
    // A removed line takes its temporary line with it.
    db->exec(uR"sql(DELETE FROM Sanad WHERE NOTE = 'چک 12')sql"_s);
    list(header);
    EXPECT_EQ(totals(header), std::pair(0, qint64(0)));

    // Closing the form removes the header and its lines.
    ASSERT_EQ(record(*db, header, fee), TmpBankVerifyDone);
    ASSERT_EQ(db->call(u"Del_TmpHVB;1"_s, {{u"Id_BankVerify"_s, header}}).returnValue, TmpBankVerifyDone);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpH_VB)sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpD_VB)sql"_s), 0);
}

TEST_P(BankReconciliationTest, VerifiedRowsAndUnknownHeadersAreRefused)
{
    const qint64 header = newHeader(*db);
    const qint64 cheque = keyOf(u"چک 12"_s), fee = keyOf(u"کارمزد بانک"_s);
    ASSERT_EQ(record(*db, header, cheque), TmpBankVerifyDone);
    dated(*db, header);
    ASSERT_EQ(issue(*db, header).returnValue, BankVerifyIssued);

    const qint64 next = newHeader(*db);
    // The four refusals are, in order: a line that is already verified, a key that does not exist,
    // a header that does not exist, and a document number of 51 characters.
    EXPECT_EQ(record(*db, next, cheque), TmpBankVerifyRefused);
    EXPECT_EQ(record(*db, next, 987654), TmpBankVerifyRefused);
    EXPECT_EQ(record(*db, next + 100, fee), TmpBankVerifyRefused);
    EXPECT_EQ(record(*db, next, fee, QString(51, u'9')), TmpBankVerifyRefused);
    // Marking all with a verified row among the rows changes nothing.
    ASSERT_EQ(record(*db, next, fee), TmpBankVerifyDone);
    // Only the deposit and the fee are still unverified, so 2 rows are found where 3 were
    // announced, as if the cheque had been verified by someone else since the listing.
    EXPECT_EQ(markAll(next, true, 3, 1000000, {{u"VerifyKind"_s, 0}}), TmpBankVerifyLinesChanged);
    // The fee recorded before stays and the deposit was not added, so the refusal left no part of
    // the marking behind.
    EXPECT_EQ(totals(next), std::pair(1, rials(3)));
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpD_VB)sql"_s), 1);
}

TEST_P(BankReconciliationTest, FinalisingNumbersTheOperationAndVerifiesItsLines)
{
    const qint64 header = newHeader(*db);
    // The header has neither lines nor a date at this point; the missing lines are what gets
    // reported.
    EXPECT_EQ(issue(*db, header).returnValue, BankVerifyNothing);
    EXPECT_EQ(db->call(u"Sodore_VB;1"_s, {{u"TmpNU_BankVerify"_s, header + 50}, {u"Nu_VB"_s, 0}}).returnValue,
              BankVerifyNoHeader);
    const qint64 deposit = keyOf(u"واريز نقدي"_s), fee = keyOf(u"کارمزد بانک"_s);
    ASSERT_EQ(record(*db, header, deposit), TmpBankVerifyDone);
    ASSERT_EQ(record(*db, header, fee), TmpBankVerifyDone);
    EXPECT_EQ(issue(*db, header).returnValue, BankVerifyError) << "no date yet";
    // Storing the text succeeds, so it is the finalising call that has to turn it down.
    dated(*db, header, u"1404/01/31"_s);
    EXPECT_EQ(issue(*db, header).returnValue, BankVerifyError) << "a Solar text is no date";
    dated(*db, header);
    const engine::ProcResult first = issue(*db, header);
    ASSERT_EQ(first.returnValue, BankVerifyIssued);
    // The three refused attempts on this header used up no number, so the first operation gets 1.
    EXPECT_EQ(first.output(u"Nu_VB"_s).toInt(), 1);
    const auto op = db->query(uR"sql(SELECT ID_VB, Nu_VB, Date_VB FROM H_VB)sql"_s);
    ASSERT_EQ(op.rowCount(), 1);
    // Only the first ten characters are compared, so a time part after the date makes no
    // difference.
    EXPECT_EQ(op.rows[0][2].toString().left(10), u"2025-04-20"_s);
    // Sorting by key puts the deposit before the fee, which the checks on rows 0 and 1 rely on.
    const auto lines = db->query(uR"sql(
        SELECT VB_ID, Verified, H_ID, Bank_ShDate, Bank_Desc, Bank_Sanad_Nu, Verify_Desc, Price_Sanad, Type_Sanad,
               ShDate_Sanad
        FROM D_VB WHERE Verified = 1 ORDER BY VB_ID)sql"_s);
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(lines.rows[0][0].toLongLong(), deposit);
    EXPECT_EQ(lines.rows[1][0].toLongLong(), fee);
    for (const engine::Row& r : lines.rows) {
        // H_ID must point to the permanent H_VB row, not to the temporary header the lines were
        // recorded under.
        EXPECT_EQ(r[2].toLongLong(), op.rows[0][0].toLongLong());
        EXPECT_EQ(r[3].toString(), u"1404/01/20"_s);
        EXPECT_EQ(r[4].toString(), u"صورتحساب"_s);
        EXPECT_EQ(r[5].toString(), u"77"_s);
        EXPECT_EQ(r[6].toString(), u"رفع مغايرت"_s);
    }
    EXPECT_EQ(lines.rows[1][7].toLongLong(), rials(3));
    EXPECT_EQ(lines.rows[1][8].toInt(), 1);
    // This is the voucher's own date; the date given for the bank, 1404/01/20, is kept apart in
    // Bank_ShDate.
    EXPECT_EQ(lines.rows[1][9].toString(), u"1404/01/21"_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpH_VB)sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpD_VB)sql"_s), 0);

    // The next operation takes the next number; a refused one takes none.
    const qint64 again = newHeader(*db);
    ASSERT_EQ(record(*db, again, keyOf(u"چک 12"_s)), TmpBankVerifyDone);
    // The attempt without a date must not use up a number, or the success below would give 3
    // instead of 2.
    EXPECT_EQ(issue(*db, again).returnValue, BankVerifyError);
    dated(*db, again);
    EXPECT_EQ(issue(*db, again).output(u"Nu_VB"_s).toInt(), 2);
}

TEST_P(BankReconciliationTest, OfTwoWorkstationsFinalisingOneLineTheSecondIsRefused)
{
    auto second = inst->connect(u"Shop_1403"_s);
    // Both keys are read before either side finalises, so each workstation works from a list in
    // which the cheque is still free.
    const qint64 cheque = keyOf(u"چک 12"_s), fee = keyOf(u"کارمزد بانک"_s);
    const qint64 mine = newHeader(*db), theirs = newHeader(*second);
    ASSERT_EQ(record(*db, mine, cheque), TmpBankVerifyDone);
    ASSERT_EQ(record(*second, theirs, fee), TmpBankVerifyDone);
    // A line may stand in two temporary operations at once. Recording does not reserve it; the
    // conflict is settled when the operations are finalised.
    ASSERT_EQ(record(*second, theirs, cheque), TmpBankVerifyDone);
    dated(*db, mine);
    dated(*second, theirs);
    ASSERT_EQ(issue(*db, mine).returnValue, BankVerifyIssued);
    EXPECT_EQ(issue(*second, theirs).returnValue, BankVerifyLinesChanged);
    // The fee was free to take, but it shared an operation with the taken cheque. It must stay
    // unverified, because finalising takes all the lines or none.
    EXPECT_EQ(db->scalar(uR"sql(SELECT Verified FROM D_VB WHERE VB_ID = :K)sql"_s, {{u"K"_s, fee}}).toInt(),
              0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_VB)sql"_s), 1);
    // The fee and the cheque are both still there, 3 + 40 = 43, so the user can remove the taken
    // line and try again.
    EXPECT_EQ(totals(theirs), std::pair(2, rials(43))) << "the refused operation is left as it was";
    // Without the taken line the second operation goes through, numbered next.
    ASSERT_EQ(
        second->call(u"Del_TmpVB_Record;1"_s, {{u"H_ID"_s, theirs}, {u"AutoID_ItemVB"_s, double(cheque)}})
            .returnValue,
        TmpBankVerifyDone);
    EXPECT_EQ(issue(*second, theirs).output(u"Nu_VB"_s).toInt(), 2);
}

TEST_P(BankReconciliationTest, CancellingAnOperationRestoresItsLinesUnverified)
{
    const qint64 header = newHeader(*db);
    const qint64 deposit = keyOf(u"واريز نقدي"_s), cheque = keyOf(u"چک 12"_s);
    ASSERT_EQ(record(*db, header, deposit), TmpBankVerifyDone);
    ASSERT_EQ(record(*db, header, cheque), TmpBankVerifyDone);
    dated(*db, header);
    const int number = issue(*db, header).output(u"Nu_VB"_s).toInt();
    // A number that was not issued is reported as missing, and the real operation must still be
    // there for the call below to cancel.
    EXPECT_EQ(db->call(u"Del_BankVerify;1"_s, {{u"Nu_VB"_s, number + 1}}).returnValue, BankVerifyMissing);
    ASSERT_EQ(db->call(u"Del_BankVerify;1"_s, {{u"Nu_VB"_s, number}}).returnValue, BankVerifyCancelled);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_VB)sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_VB)sql"_s), 3) << "the lines stay in the list";
    // All three rows must match: the two cancelled lines have lost the bank's details again, and
    // the fee never had them.
    EXPECT_EQ(count(uR"sql(
        SELECT COUNT(*) FROM D_VB WHERE Verified = 0 AND H_ID IS NULL AND Bank_ShDate IS NULL AND Bank_Desc IS NULL
          AND Bank_Sanad_Nu IS NULL AND Verify_Desc IS NULL)sql"_s),
              3);
    // They can be reconciled again.
    const qint64 again = newHeader(*db);
    EXPECT_EQ(record(*db, again, cheque), TmpBankVerifyDone);
}

TEST_P(BankReconciliationTest, UnfinalisingAVoucherWithAVerifiedLineStillAsksFirst)
{
    const qint64 header = newHeader(*db);
    ASSERT_EQ(record(*db, header, keyOf(u"چک 12"_s)), TmpBankVerifyDone);
    dated(*db, header);
    ASSERT_EQ(issue(*db, header).returnValue, BankVerifyIssued);
    // The outcome is read from the Msg output, not from the return value. Del_VB set to true is
    // the user's consent to go on although a line is reconciled.
    const auto unfinalise = [this](int mNum, bool delVb) {
        return db->call(u"De_Sodore_Sanad;1"_s, {{u"M_Num"_s, mNum}, {u"Del_VB"_s, delVb}})
            .output(u"Msg"_s)
            .toInt();
    };
    EXPECT_EQ(unfinalise(3, false), server::accounts::Unfinalised) << "its lines are not verified";
    // Voucher 2 holds the verified cheque. The question alone must leave the voucher finalised, or
    // the confirmed call after it would have nothing to undo.
    EXPECT_EQ(unfinalise(2, false), server::accounts::UnfinaliseReconciled);
    EXPECT_EQ(unfinalise(2, true), server::accounts::Unfinalised);
}

TEST_P(BankReconciliationTest, ChequeDocumentsKeepTheirTemporaryHeaders)
{
    // NewHeadTemp serves more than one kind of document and picks the table by kind: this pair of
    // values must give a row in TmpHCsc and leave TmpH_VB, which the bank operations use, empty.
    const qint64 cheque = db->call(u"NewHeadTemp;1"_s, {{u"KindofTmp"_s, 4}, {u"TypeTemp"_s, 1}}).returnValue;
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpHCsc)sql"_s), 1);
    EXPECT_GT(cheque, 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpH_VB)sql"_s), 0);
}

OUTLET_ON_ALL_ENGINES(BankReconciliationTest);

} // namespace
