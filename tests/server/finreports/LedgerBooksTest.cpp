// The ledger books' procedures: the lines of an account under the voucher choices with their running
// balance, the opening and period totals of the same call, the search, and the level lengths.
#include "BookFixture.h"

#include "server/finreports/LedgerBooks.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::finreports;

namespace
{

// The codes nest by prefix. kDetail is the eight digits of kCash followed by five more, so the
// book of kCash takes in lines written on kDetail as well.
const QString kCash = u"10010001"_s;        // a subsidiary of the seed chart
const QString kDetail = u"1001000100001"_s; // a detail under it
const QString kOther = u"10010002"_s;       // its sibling

// Each test writes vouchers through the fixture, calls one book procedure through book() and reads
// the answer through Book. The seed chart gains one detail account here, so a book can be asked at
// the subsidiary level and at the detail level. The vouchers must be written before the call,
// since a Book holds the result of that one call and does not read again.
class LedgerBooksTest : public BookFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the account is added to the chart it prepares.
        BookFixture::SetUp();
        addAccount(kDetail, u"صندوق مرکزي"_s, 4, kCash);
    }

    // Holds one procedure result and turns its raw 64-bit integers back into Currency. lines()
    // takes the first result set, which a refused call does not have, so a test asserts the return
    // value before it reads any line. The totals come from the output parameters and not from the
    // lines, which lets a test compare the two independently.
    struct Book {
        engine::ProcResult result;
        const engine::ResultSet& lines() const { return result.resultSets.at(0); }
        Currency total(const QString& name) const
        {
            return Currency::fromRaw(result.output(name).toLongLong());
        }
        // Reads by position, and no bounds are checked here: row and column must lie inside the
        // first result set. Column 5 is the debit and column 6 the credit. The running balance is
        // read by its name, Mandeh, instead.
        Currency at(int row, int column) const
        {
            return Currency::fromRaw(lines().rows[row][column].toLongLong());
        }
        QString text(int row, const QString& column) const { return lines().value(row, column).toString(); }
    };

    // The book of `procedure` over 1404/01/12 .. 1404/02/10 (2025-04-01 .. 2025-04-30).
    Book book(const QString& procedure, const QString& code, engine::Params extra = {})
    {
        // These defaults leave nothing out: S_Kind 0 takes vouchers in every state, S_Type 1 reads
        // the main books and WithCloseVoucher 1 keeps closing vouchers. A test therefore names
        // only the choice it is about.
        engine::Params p{{u"Acc_Code"_s, code},
                         {u"AzDate"_s, QDate(2025, 4, 1)},
                         {u"TaDate"_s, QDate(2025, 4, 30)},
                         {u"S_Kind"_s, 0},
                         {u"S_Type"_s, 1},
                         {u"WithCloseVoucher"_s, 1}};
        // insert() replaces the value of a key that is already there, so an extra argument
        // overrides its default. An extra S_Kind of 1 takes the place of the 0 above; a key
        // spelled differently would be added beside the default and leave it in force.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            p.insert(it.key(), it.value());
        return {db->call(procedure, p)};
    }
    static Currency money(const char* t) { return BookFixture::money(t); }
};

TEST_P(LedgerBooksTest, TheLinesComeByPositionInDateOrderWithTheBalanceFromTheOpening)
{
    // Entered out of order: a later voucher number dated earlier, and two lines of one voucher.
    addVoucher(1, 1, u"2025-03-25"_s, u"1404/01/05"_s,
               {{"10010001", "1000", nullptr}, {"30010001", nullptr, "1000"}});
    // The opening is now 1000 debit less 400 credit, which is 600 on the debit side; every balance
    // expected below starts from it.
    addVoucher(2, 2, u"2025-03-26"_s, u"1404/01/06"_s,
               {{"30010001", "400", nullptr}, {"10010001", nullptr, "400"}});
    // The first argument is the voucher's key and the second its number. This one is entered
    // before number 5 but dated five days after it, so entry order and number order both differ
    // from date order.
    addVoucher(4, 4, u"2025-04-10"_s, u"1404/01/21"_s,
               {{"10010001", nullptr, "600", "پرداخت"},
                {"10010001", "50", nullptr, "دريافت"},
                {"20010001", "550", nullptr}});
    addVoucher(3, 5, u"2025-04-05"_s, u"1404/01/16"_s,
               {{"10010001", "25", nullptr, "اول"}, {"40010001", nullptr, "25"}});
    // Dated two days after the end of the range. Its 9 must appear neither in the lines nor in the
    // totals.
    addVoucher(6, 6, u"2025-05-02"_s, u"1404/02/12"_s,
               {{"10010001", "9", nullptr}, {"40010001", nullptr, "9"}});

    const Book b = book(u"usp_RepMoein"_s, kCash);
    ASSERT_EQ(b.result.returnValue, LedgerBookComputed);
    // The loop below reads columns 0 to 7 by index, so their order is settled first. A moved
    // column would otherwise show up as a puzzling wrong amount.
    ASSERT_EQ(b.lines().columns.mid(0, 8), ledgerLineColumns().mid(0, 8));
    // Asserted and not just expected, because the loop indexes three rows.
    ASSERT_EQ(b.lines().rowCount(), 3);
    // The opening is given as two gross sums, 1000 and 400, and not as the net 600. The period
    // debit is 25 + 50 = 75 and leaves out the opening.
    EXPECT_EQ(b.total(u"M_Bedeh"_s), money("1000"));
    EXPECT_EQ(b.total(u"M_Bestan"_s), money("400"));
    EXPECT_EQ(b.total(u"D_Bedeh"_s), money("75"));
    EXPECT_EQ(b.total(u"D_Bestan"_s), money("600"));
    // The balance goes 600 + 25 = 625, then 625 - 600 = 25, then 25 + 50 = 75. The two lines of
    // voucher 4 share a date and a number, so only their order inside the voucher decides that 25
    // comes before 75.
    const struct {
        int mNum;
        const char* day;
        const char* debit;
        const char* credit;
        const char* note;
        const char* balance;
        const char* marker;
    } expected[] = {{5, "1404/01/16", "25", "0", "اول", "625", "بد"},
                    {4, "1404/01/21", "0", "600", "پرداخت", "25", "بد"},
                    {4, "1404/01/21", "50", "0", "دريافت", "75", "بد"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& row = b.lines().rows[i];
        EXPECT_EQ(row[0].toInt(), expected[i].mNum);
        EXPECT_EQ(row[2].toString(), QString::fromLatin1(expected[i].day));
        EXPECT_EQ(row[3].toString(), kCash);
        EXPECT_EQ(b.at(i, 5), money(expected[i].debit));
        EXPECT_EQ(b.at(i, 6), money(expected[i].credit));
        // The notes and markers are Persian text in UTF-8 literals, so they need fromUtf8;
        // fromLatin1 would turn each byte into a character of its own. The day above is plain
        // digits and slashes, where either would do.
        EXPECT_EQ(row[7].toString(), QString::fromUtf8(expected[i].note));
        EXPECT_EQ(Currency::fromRaw(b.lines().value(i, u"Mandeh"_s).toLongLong()),
                  money(expected[i].balance));
        EXPECT_EQ(b.text(i, u"Tash"_s), QString::fromUtf8(expected[i].marker));
    }
    // The same two totals come as the second result set.
    ASSERT_EQ(b.result.resultSets.size(), 2);
    EXPECT_EQ(b.result.resultSets[1].value(0, u"M_Bedeh"_s).toLongLong(), money("1000").raw());
}

TEST_P(LedgerBooksTest, EdgeCasesOfTheRangeTheClosingVoucherAndTheStates)
{
    // Opening 1,000 debit and 400 credit; in the range a credit of 600, a closing voucher, an unfinalised
    // and an unbalanced voucher.
    addVoucher(1, 1, u"2025-03-25"_s, u"1404/01/05"_s,
               {{"10010001", "1000", nullptr}, {"30010001", nullptr, "1000"}});
    addVoucher(2, 2, u"2025-03-26"_s, u"1404/01/06"_s,
               {{"30010001", "400", nullptr}, {"10010001", nullptr, "400"}});
    // A closing voucher before the range. Its 7 makes the opening debit 1007, and it stays there
    // even when closing vouchers are left out.
    addVoucher(3, 3, u"2025-03-27"_s, u"1404/01/07"_s,
               {{"10010001", "7", nullptr}, {"90010001", nullptr, "7"}});
    markClosingVoucher(3, 3);
    addVoucher(4, 4, u"2025-04-10"_s, u"1404/01/21"_s,
               {{"10010001", nullptr, "600"}, {"20010001", "600", nullptr}});
    // A closing voucher inside the range. Its 30 is the whole difference between the first two
    // cases: 54 against 24 in the period and 61 against 31 in the last balance.
    addVoucher(5, 5, u"2025-04-20"_s, u"1404/01/31"_s,
               {{"10010001", "30", nullptr}, {"90010001", nullptr, "30"}});
    markClosingVoucher(5, 5);
    // The trailing false leaves this voucher unfinalised. It balances at 11 on each side, so the
    // balanced choice keeps it and the finalised choice drops it.
    addVoucher(6, 6, u"2025-04-21"_s, u"1404/02/01"_s,
               {{"10010001", "11", nullptr}, {"40010001", nullptr, "11"}}, false);
    // Debit 13 against credit 12, so the voucher does not balance. It is entered without the false
    // of voucher 6, yet the finalised choice is expected to drop it as well as the balanced one.
    addVoucher(7, 7, u"2025-04-22"_s, u"1404/02/02"_s,
               {{"10010001", "13", nullptr}, {"40010001", nullptr, "12"}});

    // Every case with the default range opens at 1007 - 400 = 607. With every voucher taken, the
    // period adds 30 + 11 + 13 = 54 and takes off 600, which ends at 61. The opening stays 1007
    // and 400 under each voucher choice. When the range moves to May, all the April lines pass
    // into the opening: 1007 + 54 = 1061 debit and 400 + 600 = 1000 credit. The one-day range
    // keeps voucher 4, so both ends of a range are inclusive.
    const struct {
        const char* name;
        QString code;
        engine::Params extra;
        QList<int> vouchers; // M_Num of the lines, in order
        const char* openingDebit;
        const char* openingCredit;
        const char* periodDebit;
        const char* periodCredit;
        const char* lastBalance;
        const char* lastMarker;
    } cases[] = {
        {"every voucher", kCash, {}, {4, 5, 6, 7}, "1007", "400", "54", "600", "61", "بد"},
        {"the closing voucher left out: out of the lines and the period, in the opening",
         kCash,
         {{u"WithCloseVoucher"_s, 0}},
         {4, 6, 7},
         "1007",
         "400",
         "24",
         "600",
         "31",
         "بد"},
        {"finalised only", kCash, {{u"S_Kind"_s, 1}}, {4, 5}, "1007", "400", "30", "600", "37", "بد"},
        {"balanced only", kCash, {{u"S_Kind"_s, 2}}, {4, 5, 6}, "1007", "400", "41", "600", "48", "بد"},
        {"lines only before the range",
         kCash,
         {{u"AzDate"_s, QDate(2025, 5, 1)}, {u"TaDate"_s, QDate(2025, 5, 31)}},
         {},
         "1061",
         "1000",
         "0",
         "0",
         nullptr,
         nullptr},
        {"the range on a date-time text",
         kCash,
         {{u"AzDate"_s, u"2025-04-10 00:00:00"_s}, {u"TaDate"_s, u"2025-04-10"_s}},
         {4},
         "1007",
         "400",
         "0",
         "600",
         "7",
         "بد"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Book b = book(u"usp_RepMoein"_s, c.code, c.extra);
        ASSERT_EQ(b.result.returnValue, LedgerBookComputed);
        QList<int> got;
        // Collects the numbers in the order the rows came, so the comparison checks the order as
        // well as the choice of vouchers.
        for (const auto& row : b.lines().rows)
            got << row[0].toInt();
        EXPECT_EQ(got, c.vouchers);
        EXPECT_EQ(b.total(u"M_Bedeh"_s), money(c.openingDebit));
        EXPECT_EQ(b.total(u"M_Bestan"_s), money(c.openingCredit));
        EXPECT_EQ(b.total(u"D_Bedeh"_s), money(c.periodDebit));
        EXPECT_EQ(b.total(u"D_Bestan"_s), money(c.periodCredit));
        // A case without lines has a null balance here. Its last row would be -1, and reading it
        // would run outside the result.
        if (c.lastBalance) {
            const int last = b.lines().rowCount() - 1;
            EXPECT_EQ(Currency::fromRaw(b.lines().value(last, u"Mandeh"_s).toLongLong()),
                      money(c.lastBalance));
            EXPECT_EQ(b.text(last, u"Tash"_s), QString::fromUtf8(c.lastMarker));
        }
    }
}

TEST_P(LedgerBooksTest, AnOpeningCreditCancelledToZeroShowsTheDash)
{
    addVoucher(1, 1, u"2025-03-25"_s, u"1404/01/05"_s,
               {{"10010001", "1000", nullptr}, {"30010001", nullptr, "1000"}});
    addVoucher(2, 2, u"2025-03-26"_s, u"1404/01/06"_s,
               {{"30010001", "400", nullptr}, {"10010001", nullptr, "400"}});
    addVoucher(3, 3, u"2025-04-10"_s, u"1404/01/21"_s,
               {{"10010001", nullptr, "600"}, {"20010001", "600", nullptr}});
    // The opening of 1000 - 400 = 600 is on the debit side, and the one credit of 600 in the range
    // brings it to exactly 0. A zero balance belongs to neither side, so the marker is a dash and
    // not the debit word.
    const Book b = book(u"usp_RepMoein"_s, kCash);
    ASSERT_EQ(b.lines().rowCount(), 1);
    EXPECT_EQ(b.at(0, 6), money("600"));
    EXPECT_EQ(Currency::fromRaw(b.lines().value(0, u"Mandeh"_s).toLongLong()), Currency());
    EXPECT_EQ(b.text(0, u"Tash"_s), u"-"_s);
}

TEST_P(LedgerBooksTest, TheSearchNarrowsTheLinesOnlyAndItsWildcardsMatchThemselves)
{
    // Dated before the range, so its 100 is the opening from which each balance below starts.
    addVoucher(1, 1, u"2025-03-25"_s, u"1404/01/05"_s,
               {{"1001000100001", "100", nullptr, "قبل"}, {"30010001", nullptr, "100"}});
    // This note and the next differ where a wildcard would hide it: read as a pattern, "50%" would
    // also match "rent 500 paid". The capital R serves the case that searches in capitals.
    addVoucher(2, 2, u"2025-04-02"_s, u"1404/01/13"_s,
               {{"1001000100001", "500", nullptr, "Rent 50% paid"}, {"30010001", nullptr, "500"}});
    addVoucher(3, 3, u"2025-04-03"_s, u"1404/01/14"_s,
               {{"1001000100001", nullptr, "50", "rent 500 paid"}, {"30010001", "50", nullptr}});
    // Paired with "axb" below, which an underscore read as a wildcard would match too.
    addVoucher(4, 4, u"2025-04-04"_s, u"1404/01/15"_s,
               {{"1001000100001", "70", nullptr, "a_b"}, {"30010001", nullptr, "70"}});
    addVoucher(5, 5, u"2025-04-05"_s, u"1404/01/16"_s,
               {{"1001000100001", "50", nullptr, "axb"}, {"30010001", nullptr, "50"}});

    // A balance is the full opening plus the lines found so far, not the balance the line has in
    // the unsearched book. Searching "a_b" finds only voucher 4 and gives 100 + 70 = 170, where
    // the whole book shows 620 on that line. The amount 50 finds a credit and a debit: 100 - 50 =
    // 50, then 50 + 50 = 100.
    const struct {
        const char* name;
        QString text;
        const char* price;
        QList<int> vouchers;
        QStringList balances;
    } cases[] = {
        {"nothing searched", {}, nullptr, {2, 3, 4, 5}, {u"600"_s, u"550"_s, u"620"_s, u"670"_s}},
        {"a percent sign matches itself", u"50%"_s, nullptr, {2}, {u"600"_s}},
        {"an underscore matches itself", u"a_b"_s, nullptr, {4}, {u"170"_s}},
        {"letters in any case", u"RENT"_s, nullptr, {2, 3}, {u"600"_s, u"550"_s}},
        {"an amount on either side", {}, "50", {3, 5}, {u"50"_s, u"100"_s}},
        {"text and amount together", u"rent"_s, "50", {3}, {u"50"_s}},
        {"a text no line holds", u"zzz"_s, nullptr, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Params extra{{u"Search_Text"_s, c.text}};
        // The amount is passed in every case. Where the price is null, the value money() makes of
        // it must set no condition, as the first case shows by listing all four vouchers.
        extra.insert(u"Search_Price"_s, QVariant::fromValue(money(c.price)));
        const Book b = book(u"usp_RepTafzil"_s, kDetail, extra);
        ASSERT_EQ(b.result.returnValue, LedgerBookComputed);
        QList<int> got;
        QStringList balances;
        for (int r = 0; r < b.lines().rowCount(); ++r) {
            got << b.lines().rows[r][0].toInt();
            // Gives bare digits such as 600, which keeps the expected balances readable as plain
            // strings.
            balances << Currency::fromRaw(b.lines().value(r, u"Mandeh"_s).toLongLong()).toString(0, false);
        }
        EXPECT_EQ(got, c.vouchers);
        // The balance runs from the full opening; the totals are of every line.
        EXPECT_EQ(balances, c.balances);
        // The totals ignore the search, so they are the same in each case, even where no line is
        // found: 100 opening, 500 + 70 + 50 = 620 debit and 50 credit.
        EXPECT_EQ(b.total(u"M_Bedeh"_s), money("100"));
        EXPECT_EQ(b.total(u"D_Bedeh"_s), money("620"));
        EXPECT_EQ(b.total(u"D_Bestan"_s), money("50"));
    }
}

TEST_P(LedgerBooksTest, GradeTwoReadsItsOwnTables)
{
    addVoucher(1, 1, u"2025-04-02"_s, u"1404/01/13"_s,
               {{"10010001", "10", nullptr}, {"30010001", nullptr, "10"}});
    // Same key and same number as the voucher above, but in grade 2, the last argument. The two do
    // not collide, and a book that mixed the grades would show two lines or a debit of 30.
    addVoucher(1, 1, u"2025-04-03"_s, u"1404/01/14"_s,
               {{"10010001", "20", nullptr}, {"30010001", nullptr, "20"}}, true, 2);
    const Book main = book(u"usp_RepMoein"_s, kCash);
    const Book grade2 = book(u"usp_RepMoein"_s, kCash, {{u"S_Type"_s, 2}});
    ASSERT_EQ(main.lines().rowCount(), 1);
    ASSERT_EQ(grade2.lines().rowCount(), 1);
    EXPECT_EQ(main.at(0, 5), money("10"));
    EXPECT_EQ(grade2.at(0, 5), money("20"));
    EXPECT_EQ(grade2.total(u"D_Bedeh"_s), money("20"));
}

TEST_P(LedgerBooksTest, ARangeOfCodesComesInDateNumberAndLineOrderWhateverOrderItsCodesAndKeysGive)
{
    // Two details under the subsidiary: in code order the first detail's lines come before the second's,
    // in key order the vouchers are neither in date nor in number order, and in the last voucher the
    // second detail's line was written first.
    const QString second = u"1001000100002"_s;
    // Its code also begins with the digits of kCash, so the subsidiary's book now spans two
    // details, and the order of their lines can differ from the order of their codes.
    addAccount(second, u"صندوق دوم"_s, 4, kCash);
    addVoucher(1, 3, u"2025-04-20"_s, u"1404/01/31"_s,
               {{"1001000100002", "10", nullptr, "دوم"},
                {"1001000100001", "20", nullptr, "اول"},
                {"40010001", nullptr, "30"}});
    // Shares its date with the next voucher, so the number has to decide between them: 1 comes
    // before 2.
    addVoucher(2, 1, u"2025-04-05"_s, u"1404/01/16"_s,
               {{"1001000100001", nullptr, "5"}, {"30010001", "5", nullptr}});
    addVoucher(3, 2, u"2025-04-05"_s, u"1404/01/16"_s,
               {{"1001000100002", "7", nullptr}, {"40010001", nullptr, "7"}});
    // Entered last but dated before the range. It gives the opening of 100 and must not appear
    // among the lines.
    addVoucher(4, 4, u"2025-03-30"_s, u"1404/01/10"_s,
               {{"1001000100002", "100", nullptr}, {"40010001", nullptr, "100"}});

    const Book b = book(u"usp_RepMoein"_s, kCash);
    ASSERT_EQ(b.result.returnValue, LedgerBookComputed);
    EXPECT_EQ(b.total(u"M_Bedeh"_s), money("100"));
    EXPECT_EQ(b.total(u"M_Bestan"_s), money("0"));
    EXPECT_EQ(b.total(u"D_Bedeh"_s), money("37"));
    EXPECT_EQ(b.total(u"D_Bestan"_s), money("5"));
    // The balance runs across both details in one sequence: 100 - 5 = 95, 95 + 7 = 102, 102 + 10 =
    // 112, 112 + 20 = 132. Sorting by code inside voucher 3 would put kDetail first and give 115
    // in the third row.
    const struct {
        int mNum;
        const QString& code;
        const char* debit;
        const char* credit;
        const char* balance;
    } expected[] = {{1, kDetail, "0", "5", "95"},
                    {2, second, "7", "0", "102"},
                    {3, second, "10", "0", "112"},
                    {3, kDetail, "20", "0", "132"}};
    ASSERT_EQ(b.lines().rowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.lines().value(i, u"M_Num"_s).toInt(), expected[i].mNum);
        EXPECT_EQ(b.text(i, u"Acc_Code"_s), expected[i].code);
        EXPECT_EQ(b.at(i, 5), money(expected[i].debit));
        EXPECT_EQ(b.at(i, 6), money(expected[i].credit));
        EXPECT_EQ(Currency::fromRaw(b.lines().value(i, u"Mandeh"_s).toLongLong()),
                  money(expected[i].balance));
        // RID counts the lines from 1 in the order shown, so it must be given after sorting; taken
        // from the stored keys it would not run 1, 2, 3, 4.
        EXPECT_EQ(b.lines().value(i, u"RID"_s).toInt(), i + 1);
    }
    EXPECT_EQ(b.text(2, u"NOTE"_s), u"دوم"_s);
    EXPECT_EQ(b.text(3, u"NOTE"_s), u"اول"_s);
}

TEST_P(LedgerBooksTest, AGroupOrGeneralBookSumsItsDescendantsUnderOtherLevelLengths)
{
    // Lengths 2, 5, 9, 14: group "11", general "11001", subsidiaries "110010001"...
    setLevelLengths({2, 5, 9, 14});
    // A book takes the lines whose code begins with its own. Group 11 sums 10 + 20 + 5 = 35 over
    // three accounts of two lengths, while general 11001 leaves out the 20 of 110020001 and comes
    // to 15.
    addVoucher(1, 1, u"2025-04-02"_s, u"1404/01/13"_s,
               {{"110010001", "10", nullptr},
                {"110020001", "20", nullptr},
                {"11001000100001", "5", nullptr},
                {"120010001", nullptr, "35"}});
    // The code "1" is shorter than a group code here. It is a prefix of 11 and 12 but lies under
    // neither, so its debit of 1 must not turn up in any of the books.
    addVoucher(2, 2, u"2025-04-03"_s, u"1404/01/14"_s, {{"1", "1", nullptr}, {"990010001", nullptr, "1"}});
    addVoucher(3, 3, u"2025-04-04"_s, u"1404/01/15"_s,
               {{"999990001", "3", nullptr}, {"110010001", nullptr, "3"}});

    // The codes 99 and 99999 are the highest of their lengths. The number after 99 is 100, which
    // has a digit more, so an upper bound formed by adding one would go wrong exactly there.
    const struct {
        const char* procedure;
        QString code;
        const char* debit;
        const char* credit;
        int lines;
    } cases[] = {
        {"usp_RepGoroh", u"11"_s, "35", "3", 4},        {"usp_RepGoroh", u"12"_s, "0", "35", 1},
        {"usp_RepGoroh", u"99"_s, "3", "1", 2},         {"usp_RepKoll", u"11001"_s, "15", "3", 3},
        {"usp_RepKoll", u"11002"_s, "20", "0", 1},      {"usp_RepKoll", u"99999"_s, "3", "0", 1},
        {"usp_RepMoein", u"110010001"_s, "15", "3", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((QString::fromLatin1(c.procedure) + u" "_s + c.code).toStdString());
        const Book b = book(QString::fromLatin1(c.procedure), c.code);
        ASSERT_EQ(b.result.returnValue, LedgerBookComputed);
        EXPECT_EQ(b.total(u"D_Bedeh"_s), money(c.debit));
        EXPECT_EQ(b.total(u"D_Bestan"_s), money(c.credit));
        EXPECT_EQ(b.lines().rowCount(), c.lines);
    }
}

TEST_P(LedgerBooksTest, ACodeOfNoLevelLengthIsRefusedAndNothingIsSummed)
{
    addVoucher(1, 1, u"2025-04-02"_s, u"1404/01/13"_s,
               {{"10010001", "10", nullptr}, {"30010001", nullptr, "10"}});
    // Each code breaks one rule of its procedure. The empty one has no length at all, 10010001 is
    // a subsidiary where a detail is asked for, and 10010001000011 is one digit longer than
    // kDetail. 1001000a has the eight characters of kCash, so only its letter can have it refused.
    const struct {
        const char* procedure;
        QString code;
    } cases[] = {{"usp_RepGoroh", u""_s},          {"usp_RepGoroh", u"10"_s},
                 {"usp_RepKoll", u"1"_s},          {"usp_RepKoll", u"100%"_s},
                 {"usp_RepMoein", u"1001"_s},      {"usp_RepMoein", u"1001000a"_s},
                 {"usp_RepTafzil", u"10010001"_s}, {"usp_RepTafzil", u"10010001000011"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE((QString::fromLatin1(c.procedure) + u" '"_s + c.code + u"'"_s).toStdString());
        const Book b = book(QString::fromLatin1(c.procedure), c.code);
        EXPECT_EQ(b.result.returnValue, LedgerBookCodeRefused);
        // A refusal brings back no result set, not even an empty one, so a caller has to look at
        // the return value before it reads lines.
        EXPECT_TRUE(b.result.resultSets.isEmpty());
    }
}

// A plain TEST, because the function works on strings alone and needs no engine.
TEST(LedgerBookCodes, TheSearchPatternEscapesItsWildcards)
{
    // The percent sign, the underscore and the escape sign itself each get a "!" in front, and the
    // outer percent signs stay wildcards. If "!" were doubled after the other two, "!%" would
    // become "!!%", which is a literal "!" followed by a live wildcard.
    EXPECT_EQ(containsPattern(u"50%_!x"_s), u"%50!%!_!!x%"_s);
    EXPECT_EQ(containsPattern(u"شرح"_s), u"%شرح%"_s);
}

// TEST_P bodies run only for the parameters a suite is instantiated with. Without this line the
// tests above that use the fixture would not run.
OUTLET_ON_ALL_ENGINES(LedgerBooksTest);

} // namespace
