// The journal book's five shapes over three vouchers: equal totals in all, their rows, names, notes and
// order, the search of the line-level shapes and the voucher states.
#include "BookFixture.h"

#include "server/finreports/JournalBook.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

// Every test starts with three balanced vouchers, whose debits of 150, 80 and 30 add up to 260, as
// do their credits. Many expected rows and counts rest on these nine lines, so changing one means
// reworking them throughout.
class JournalBookTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        // This adds a 13-digit account below 10010001, giving the shapes a level to roll up or to
        // show. The names expected for the shorter codes are not written here and must already be
        // in the chart of a new year database.
        addAccount(u"1001000100001"_s, u"صندوق مرکزي"_s, 4, u"10010001"_s);
        addVoucher(1, 1, u"2025-04-02"_s, u"1404/01/13"_s,
                   {{"10010001", "100", nullptr, "cash in"},
                    {"10010002", "50", nullptr, "bank in"},
                    {"40010001", nullptr, "150", "sale"}});
        addVoucher(2, 2, u"2025-04-03"_s, u"1404/01/14"_s,
                   {{"50010001", "80", nullptr, "buy"},
                    {"10010002", nullptr, "50", "bank out"},
                    {"1001000100001", nullptr, "30", "till out"}});
        addVoucher(3, 3, u"2025-04-04"_s, u"1404/01/15"_s,
                   {{"20010001", "20", nullptr, "pay"},
                    {"20010002", "10", nullptr, "cheque"},
                    {"10010001", nullptr, "30", "cash out"}});
    }
    // The defaults cover April 2025 in grade 1. If the procedure returns no result set, the caller
    // gets an empty one, so a failure shows up as missing rows and not as a crash.
    engine::ResultSet journal(const QString& kind, engine::Params extra = {})
    {
        engine::Params p{{u"Kind"_s, kind},
                         {u"AzDate"_s, QDate(2025, 4, 1)},
                         {u"TaDate"_s, QDate(2025, 4, 30)},
                         {u"S_Kind"_s, 0},
                         {u"S_Type"_s, 1}};
        // Inserting replaces a default of the same key, so a test can move one bound and keep the
        // other.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            p.insert(it.key(), it.value());
        const engine::ProcResult r = db->call(u"usp_RepRozname"_s, p);
        EXPECT_EQ(r.returnValue, server::finreports::JournalComputed);
        return r.resultSets.value(0);
    }
    // Turns a row into text such as "1 1001 150/0": voucher number, account, debit and credit
    // without decimals. Columns are read by name, so shapes with extra columns can use it too.
    static QStringList rowsOf(const engine::ResultSet& r)
    {
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, u"M_Num"_s).toString() + u" "_s + r.value(i, u"Acc_Code"_s).toString() +
                       u" "_s + Currency::fromRaw(r.value(i, u"Bedeh"_s).toLongLong()).toString(0) + u"/"_s +
                       Currency::fromRaw(r.value(i, u"Bestan"_s).toLongLong()).toString(0);
        return out;
    }
};

TEST_P(JournalBookTest, EveryShapeHasTheVouchersTotalsAndItsOwnRowsInVoucherSideCodeOrder)
{
    // "k" sums by the first four digits, so 10010001 with 100 and 10010002 with 50 become 1001
    // with 150. "m" stops at eight digits and shows 1001000100001 as 10010001, while "t" and "a"
    // keep the full code. Within a voucher debits come first, then codes in text order:
    // 1001000100001 stands before 10010002 because their eighth digits are 1 and 2.
    const struct {
        const char* kind;
        QStringList rows;
    } cases[] = {
        {"k",
         {u"1 1001 150/0"_s, u"1 4001 0/150"_s, u"2 5001 80/0"_s, u"2 1001 0/80"_s, u"3 2001 30/0"_s,
          u"3 1001 0/30"_s}},
        {"m",
         {u"1 10010001 100/0"_s, u"1 10010002 50/0"_s, u"1 40010001 0/150"_s, u"2 50010001 80/0"_s,
          u"2 10010001 0/30"_s, u"2 10010002 0/50"_s, u"3 20010001 20/0"_s, u"3 20010002 10/0"_s,
          u"3 10010001 0/30"_s}},
        {"t",
         {u"1 10010001 100/0"_s, u"1 10010002 50/0"_s, u"1 40010001 0/150"_s, u"2 50010001 80/0"_s,
          u"2 1001000100001 0/30"_s, u"2 10010002 0/50"_s, u"3 20010001 20/0"_s, u"3 20010002 10/0"_s,
          u"3 10010001 0/30"_s}},
        {"a",
         {u"1 10010001 100/0"_s, u"1 10010002 50/0"_s, u"1 40010001 0/150"_s, u"2 50010001 80/0"_s,
          u"2 1001000100001 0/30"_s, u"2 10010002 0/50"_s, u"3 20010001 20/0"_s, u"3 20010002 10/0"_s,
          u"3 10010001 0/30"_s}},
        {"e",
         {u"1 1001 150/0"_s, u"1 10010001 0/0"_s, u"1 10010002 0/0"_s, u"1 4001 0/150"_s, u"1 40010001 0/0"_s,
          u"2 5001 80/0"_s, u"2 50010001 0/0"_s, u"2 1001 0/80"_s, u"2 10010001 0/0"_s,
          u"2 1001000100001 0/0"_s, u"2 10010002 0/0"_s, u"3 2001 30/0"_s, u"3 20010001 0/0"_s,
          u"3 20010002 0/0"_s, u"3 1001 0/30"_s, u"3 10010001 0/0"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const engine::ResultSet r = journal(QString::fromLatin1(c.kind));
        for (const char* column : {"M_Num", "User_Date", "Acc_Code", "Acc_Name", "Note", "Bedeh", "Bestan"})
            EXPECT_GE(r.columnIndex(QString::fromLatin1(column)), 0) << column;
        EXPECT_EQ(rowsOf(r), c.rows);
        // The same total holds for "e" because its lower-level rows carry 0 in these two columns,
        // so adding up all rows does not count an amount twice.
        Currency debit, credit;
        for (int i = 0; i < r.rowCount(); ++i) {
            debit += Currency::fromRaw(r.value(i, u"Bedeh"_s).toLongLong());
            credit += Currency::fromRaw(r.value(i, u"Bestan"_s).toLongLong());
        }
        EXPECT_EQ(debit, Currency::fromUnits(260));
        EXPECT_EQ(credit, Currency::fromUnits(260));
        EXPECT_EQ(r.value(0, u"User_Date"_s).toString(), u"1404/01/13"_s);
    }
}

TEST_P(JournalBookTest, VouchersComeInNumberOrderAndOnlyTheRangesLinesCount)
{
    // A voucher keyed after the others but numbered before them, and three vouchers of May between.
    addVoucher(10, 0, u"2025-04-05"_s, u"1404/01/16"_s,
               {{"50010001", "7", nullptr, "late buy"}, {"10010001", nullptr, "7", "cash"}});
    // These keys lie between April's 3 and 10, so a reading that took every key from the first to
    // the last of the range would wrongly include them.
    for (int key = 5; key <= 7; ++key)
        addVoucher(key, key + 10, u"2025-05-10"_s, u"1404/02/20"_s,
                   {{"50010001", "1", nullptr, "may"}, {"10010001", nullptr, "1", "may"}});
    // Both bounds belong to the range: 3 April to 3 April still finds voucher 2. Voucher number 0
    // comes first although it has the highest key and the latest date in April, so neither of
    // those can be the sort order.
    const struct {
        const char* what;
        QDate from;
        QDate to;
        QStringList rows;
    } cases[] = {
        {"the month",
         QDate(2025, 4, 1),
         QDate(2025, 4, 30),
         {u"0 5001 7/0"_s, u"0 1001 0/7"_s, u"1 1001 150/0"_s, u"1 4001 0/150"_s, u"2 5001 80/0"_s,
          u"2 1001 0/80"_s, u"3 2001 30/0"_s, u"3 1001 0/30"_s}},
        {"two days", QDate(2025, 4, 4), QDate(2025, 4, 5),
         {u"0 5001 7/0"_s, u"0 1001 0/7"_s, u"3 2001 30/0"_s, u"3 1001 0/30"_s}},
        {"one voucher", QDate(2025, 4, 3), QDate(2025, 4, 3), {u"2 5001 80/0"_s, u"2 1001 0/80"_s}},
        {"none", QDate(2025, 6, 1), QDate(2025, 6, 30), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rowsOf(journal(u"k"_s, {{u"AzDate"_s, c.from}, {u"TaDate"_s, c.to}})), c.rows);
    }
    // The searched shape searches the range's lines only.
    EXPECT_EQ(rowsOf(journal(u"t"_s, {{u"Search_Text"_s, u"LATE"_s}})), QStringList{u"0 50010001 7/0"_s});
    // The price is compared with either side, so both lines of 7 are found, whereas the text
    // search above returns the matching line without its counterpart. The amount is passed here as
    // a `Currency`; other cases pass its raw value.
    EXPECT_EQ(rowsOf(journal(u"t"_s, {{u"Search_Price"_s, QVariant::fromValue(Currency::fromUnits(7))}})),
              (QStringList{u"0 50010001 7/0"_s, u"0 10010001 0/7"_s}));
}

TEST_P(JournalBookTest, NamesAndNotesFollowTheShape)
{
    const engine::ResultSet k = journal(u"k"_s);
    // The summed shape puts ten blanks on each side of the account's name.
    EXPECT_EQ(k.value(0, u"Acc_Name"_s).toString(), u"          موجودي نقد و بانک          "_s);
    // Voucher 1 takes rows 0 and 1 in this shape, so row 2 is the first of voucher 2. A summed row
    // has no single line's note to show and names its source voucher instead.
    EXPECT_EQ(k.value(2, u"Note"_s).toString(), u"نقل از سند شماره 2"_s);
    const engine::ResultSet m = journal(u"m"_s);
    EXPECT_EQ(m.value(0, u"Acc_Name"_s).toString(), u"صندوق ها"_s);
    EXPECT_EQ(m.value(0, u"Note"_s).toString(), u"نقل از سند شماره 1"_s);
    const engine::ResultSet a = journal(u"a"_s);
    // Row 4 is the till's line of voucher 2, which in this shape keeps the name of its own account
    // and the note it was entered with.
    EXPECT_EQ(a.value(4, u"Acc_Name"_s).toString(), u"صندوق مرکزي"_s);
    EXPECT_EQ(a.value(4, u"Note"_s).toString(), u"till out"_s);
    // The standard shape carries the lower levels' sums in their own columns and indents their names.
    const engine::ResultSet e = journal(u"e"_s);
    // Row 1 is 10010001 below its parent 1001. Its 100 appears in `Moein`, while `Bedeh` holds 0
    // for the same row.
    EXPECT_EQ(Currency::fromRaw(e.value(1, u"Moein"_s).toLongLong()), Currency::fromUnits(100));
    EXPECT_EQ(e.value(1, u"Acc_Name"_s).toString(), u"    صندوق ها"_s);
    EXPECT_EQ(e.value(0, u"Note"_s).toString(), QString()) << "a row that only sums lower levels";
    EXPECT_EQ(e.value(1, u"Note"_s).toString(), u"cash in"_s);
}

TEST_P(JournalBookTest, TheLineShapesAreSearchedAndTheStatesNarrowAllButTheStandardOne)
{
    // The voucher balances, but the last argument keeps it from being finalised. It adds two lines
    // to the nine, which lets the counts below show whether open vouchers are included.
    addVoucher(4, 4, u"2025-04-05"_s, u"1404/01/16"_s,
               {{"10010001", "7", nullptr, "open 50%"}, {"40010001", nullptr, "7", "sale"}}, false);
    // Line counts are 11 with the open voucher and 9 without it. "SALE" finds the note "sale" in
    // vouchers 1 and 4, whatever the case. Text and price must both match: three notes contain
    // "out", but just the till's and the cash line carry 30. For "k" the open voucher adds two
    // rows to six, and for "e" it adds none to the 16.
    const struct {
        const char* kind;
        engine::Params extra;
        int rows;
    } cases[] = {
        {"a", {}, 11},
        {"a", {{u"S_Kind"_s, 1}}, 9},
        {"a", {{u"S_Kind"_s, 2}}, 11},
        {"a", {{u"Search_Text"_s, u"SALE"_s}}, 2},
        {"a", {{u"Search_Text"_s, u"50%"_s}}, 1},
        {"t", {{u"Search_Price"_s, Currency::fromUnits(50).raw()}}, 2},
        {"t", {{u"Search_Text"_s, u"out"_s}, {u"Search_Price"_s, Currency::fromUnits(30).raw()}}, 2},
        {"k", {{u"Search_Text"_s, u"zzz"_s}}, 8}, // the summed shapes are not searched
        {"k", {{u"S_Kind"_s, 1}}, 6},
        {"e", {{u"S_Kind"_s, 2}}, 16}, // only the finalised vouchers have a standard layout
        {"a", {{u"AzDate"_s, QDate(2025, 4, 3)}, {u"TaDate"_s, QDate(2025, 4, 3)}}, 3},
    };
    for (const auto& c : cases) {
        // Several cases share a kind, so the expected count is put into the trace to tell them
        // apart.
        SCOPED_TRACE((QString::fromLatin1(c.kind) + u" "_s + QString::number(c.rows)).toStdString());
        EXPECT_EQ(journal(QString::fromLatin1(c.kind), c.extra).rowCount(), c.rows);
    }
}

TEST_P(JournalBookTest, AnAccountOutsideTheChartHasAnEmptyNameAndGradeTwoReadsItsOwnTables)
{
    // Two debit lines of one voucher on an account the chart does not hold, beside a credit on a known one.
    addVoucher(
        4, 4, u"2025-04-06"_s, u"1404/01/17"_s,
        {{"70010001", "5", nullptr, "x"}, {"70010002", "6", nullptr, "y"}, {"40010001", nullptr, "11", "z"}});
    // Codes missing from the chart are still summed, 5 and 6 giving 11 under 7001. The expected
    // name in "k" is 20 blanks: the ten on each side with nothing between them.
    const struct {
        const char* kind;
        QStringList rows;
        QString firstName;
    } cases[] = {
        {"k", {u"4 7001 11/0"_s, u"4 4001 0/11"_s}, QString(20, u' ')},
        {"m", {u"4 70010001 5/0"_s, u"4 70010002 6/0"_s, u"4 40010001 0/11"_s}, QString()},
        {"t", {u"4 70010001 5/0"_s, u"4 70010002 6/0"_s, u"4 40010001 0/11"_s}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Moving the start alone is enough, because the end stays at 30 April and the fixture's
        // vouchers are all dated earlier than the 6th.
        const engine::ResultSet r = journal(QString::fromLatin1(c.kind), {{u"AzDate"_s, QDate(2025, 4, 6)}});
        EXPECT_EQ(rowsOf(r), c.rows);
        EXPECT_EQ(r.value(0, u"Acc_Name"_s).toString(), c.firstName);
        EXPECT_EQ(r.value(0, u"Note"_s).toString(), u"نقل از سند شماره 4"_s);
        EXPECT_EQ(r.value(0, u"User_Date"_s).toString(), u"1404/01/17"_s);
    }
    // A grade-2 voucher is in the grade-2 journal only.
    addVoucher(1, 9, u"2025-04-07"_s, u"1404/01/18"_s,
               {{"10010001", "3", nullptr}, {"40010001", nullptr, "3"}}, true, 2);
    // The voucher reuses key 1, which voucher 1 already holds in grade 1; this works because the
    // grades have separate tables. The same day read with the default grade has to come back
    // empty.
    EXPECT_EQ(rowsOf(journal(u"k"_s, {{u"AzDate"_s, QDate(2025, 4, 7)}, {u"S_Type"_s, 2}})),
              (QStringList{u"9 1001 3/0"_s, u"9 4001 0/3"_s}));
    EXPECT_TRUE(journal(u"k"_s, {{u"AzDate"_s, QDate(2025, 4, 7)}}).isEmpty());
}

TEST_P(JournalBookTest, ReadInPartsAtOnceTheSummedShapesGiveTheRowsOfOneReading)
{
    // Vouchers of May among April's keys, and two lines added to voucher 1 after the others were written:
    // an engine may give them apart from the voucher's first lines.
    for (int key = 5; key <= 7; ++key)
        addVoucher(key, key + 10, u"2025-05-10"_s, u"1404/02/20"_s,
                   {{"50010001", "1", nullptr, "may"}, {"10010001", nullptr, "1", "may"}});
    // Key 8 carries number 4 and is dated in April, so the range's keys are 1 to 3 and 8, with
    // May's 5 to 7 between them.
    addVoucher(8, 4, u"2025-04-06"_s, u"1404/01/17"_s,
               {{"20010001", "9", nullptr, "pay"}, {"10010002", nullptr, "9", "bank out"}});
    for (const char* code : {"10010001", "40010001"}) {
        // One line goes on each side, so the voucher stays balanced: 100 + 50 + 5 against 150 + 5.
        const bool debit = code[0] == '1';
        // The header is left as it was, with totals of 150. The 155 expected at the end therefore
        // has to come from the lines and not from the header.
        db->exec(uR"sql(
            INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES (1, :C, :T, :D, :K, 'late'))sql"_s,
                 {{u"C"_s, QString::fromLatin1(code)},
                  {u"T"_s, debit ? 0 : 1},
                  {u"D"_s, debit ? Currency::fromUnits(5).raw() : 0},
                  {u"K"_s, debit ? 0 : Currency::fromUnits(5).raw()}});
    }
    // PostgreSQL reading the lines in the table's order gives them apart, as an edited voucher's are.
    if (GetParam() == engine::EngineKind::Postgres)
        db->execScript(
            u"SET enable_indexscan = off; SET enable_indexonlyscan = off; SET enable_bitmapscan = off"_s);
    const struct {
        const char* kind;
        QString search;
    } cases[] = {{"k", {}}, {"m", {}}, {"t", {}}, {"t", u"out"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The request is filled by hand and given to `journalRows` directly, so that the same
        // reading can be repeated with another `parallelFrom`.
        server::finreports::JournalRequest r;
        r.kind = QString::fromLatin1(c.kind);
        r.from = QDate(2025, 4, 1);
        r.to = QDate(2025, 4, 30);
        r.searchText = c.search;
        const engine::ResultSet once = server::finreports::journalRows(*db, r);
        // Inside a write transaction that has changed nothing, every voucher a part of its own where the
        // engine can.
        r.parallelFrom = 1;
        engine::Transaction tx(*db);
        const engine::ResultSet parts = server::finreports::journalRows(*db, r);
        tx.commit();
        // Columns and rows are compared whole, so a difference in order counts as much as one in
        // amounts.
        EXPECT_EQ(parts.columns, once.columns);
        EXPECT_EQ(parts.rows, once.rows);
        // Two readings could agree and both be wrong, so one shape is also held against
        // written-out rows. Voucher 1 must appear as two rows of 155, with its late lines merged
        // into the first ones.
        if (r.kind == u"k"_s) {
            EXPECT_EQ(rowsOf(parts),
                      (QStringList{u"1 1001 155/0"_s, u"1 4001 0/155"_s, u"2 5001 80/0"_s, u"2 1001 0/80"_s,
                                   u"3 2001 30/0"_s, u"3 1001 0/30"_s, u"4 2001 9/0"_s, u"4 1001 0/9"_s}));
        }
    }
}

TEST_P(JournalBookTest, AnUnknownShapeIsRefused)
{
    // No dates are passed, so the shape has to be refused without them. The refusal brings no
    // result set at all, which is different from an empty one.
    const engine::ProcResult r = db->call(u"usp_RepRozname"_s, {{u"Kind"_s, u"x"_s}});
    EXPECT_EQ(r.returnValue, server::finreports::JournalKindRefused);
    EXPECT_TRUE(r.resultSets.isEmpty());
}

// The tests above are parameterised and need engine values to run with; `GetParam` hands the
// current one to the fixture.
OUTLET_ON_ALL_ENGINES(JournalBookTest);

} // namespace
