// The reconciliation marks of the detail book: which lines each display kind lets through, where the mark
// and the key stand among the columns, and storing marks as one all-or-nothing call.
#include "BookFixture.h"

#include "server/finreports/AccountBookMarks.h"
#include "server/finreports/LedgerBooks.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::finreports;

namespace
{

const QString kMarksBank = u"1001000100002"_s;    // the detail account reconciled
const QString kMarksSibling = u"1001000100003"_s; // a sibling whose marks must stay

class AccountBookMarksTest : public BookFixture
{
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        addAccount(kMarksBank, u"بانک ملت"_s, 4, u"10010001"_s);
        addAccount(kMarksSibling, u"بانک صادرات"_s, 4, u"10010001"_s);
        // Before the range, three lines in the range on the bank (one of them "کارمزد"), one after it,
        // and the sibling's line in the same voucher.
        addVoucher(1, 1, u"2025-03-25"_s, u"1404/01/05"_s,
                   {{"1001000100002", "100", nullptr, "آورده"}, {"30010001", nullptr, "100"}});
        addVoucher(2, 2, u"2025-04-05"_s, u"1404/01/16"_s,
                   {{"1001000100002", "40", nullptr, "واريز"}, {"1001000100003", nullptr, "40", "انتقال"}});
        addVoucher(3, 3, u"2025-04-10"_s, u"1404/01/21"_s,
                   {{"1001000100002", nullptr, "3", "کارمزد بانک"},
                    {"1001000100002", nullptr, "20", "چک 12"},
                    {"60010001", "23", nullptr}});
        addVoucher(4, 4, u"2025-05-10"_s, u"1404/02/20"_s,
                   {{"1001000100002", "9", nullptr, "واريز"}, {"30010001", nullptr, "9"}});
    }

    engine::ResultSet book(int verifyKind, const QString& search = QString(),
                           const QString& code = kMarksBank)
    {
        const engine::ProcResult r = db->call(u"usp_RepTafzil"_s, {{u"Acc_Code"_s, code},
                                                                   {u"AzDate"_s, QDate(2025, 4, 1)},
                                                                   {u"TaDate"_s, QDate(2025, 4, 30)},
                                                                   {u"S_Kind"_s, 0},
                                                                   {u"Search_Text"_s, search},
                                                                   {u"S_Type"_s, 1},
                                                                   {u"WithCloseVoucher"_s, 1},
                                                                   {u"VerifyKind"_s, verifyKind}});
        EXPECT_EQ(r.returnValue, LedgerBookComputed);
        return r.resultSets.value(0);
    }
    // The notes of the book's lines, in order.
    static QStringList notes(const engine::ResultSet& lines)
    {
        QStringList out;
        for (const engine::Row& row : lines.rows)
            out << row[7].toString();
        return out;
    }
    // The first line (by key) of the account with that description.
    qint64 lineId(const QString& code, const QString& note)
    {
        return db
            ->scalar(uR"sql(SELECT MIN(ID) FROM Sanad WHERE Acc_Code = :C AND NOTE = :N)sql"_s,
                     {{u"C"_s, code}, {u"N"_s, note}})
            .toLongLong();
    }
    void setMark(qint64 id, bool mark)
    {
        db->exec(uR"sql(UPDATE Sanad SET RecVerify = :M WHERE ID = :I)sql"_s,
                 {{u"M"_s, mark ? 1 : 0}, {u"I"_s, id}});
    }
    // Every line's mark, "code note=0/1", in key order.
    QStringList allMarks()
    {
        QStringList out;
        for (const engine::Row& row :
             db->query(uR"sql(SELECT Acc_Code, NOTE, RecVerify FROM Sanad ORDER BY ID)sql"_s).rows)
            out << row[0].toString() + u" "_s + row[1].toString() + u"="_s + row[2].toString();
        return out;
    }
    engine::ProcResult save(const QVector<VerifyMark>& marks)
    {
        return db->call(u"usp_SaveRecVerify"_s, {{u"Marks"_s, QVariant::fromValue(verifyMarksParam(marks))}});
    }
};

TEST_P(AccountBookMarksTest, EachDisplayKindLetsThroughItsLinesWithTheMarkAndKeyAtTenAndEleven)
{
    setMark(lineId(kMarksBank, u"چک 12"_s), true);
    // The sibling's mark has no bearing on the bank's book.
    setMark(lineId(kMarksSibling, u"انتقال"_s), true);
    const struct {
        const char* what;
        int kind;
        QStringList notes;
    } cases[] = {{"every line", VerifyAll, {u"واريز"_s, u"کارمزد بانک"_s, u"چک 12"_s}},
                 {"the marked lines", VerifyMarked, {u"چک 12"_s}},
                 {"the unmarked lines", VerifyUnmarked, {u"واريز"_s, u"کارمزد بانک"_s}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::ResultSet lines = book(c.kind);
        ASSERT_EQ(lines.columns, ledgerLineColumns(4));
        EXPECT_EQ(lines.columns.value(10), u"RecVerify"_s);
        EXPECT_EQ(lines.columns.value(11), u"SRecID"_s);
        EXPECT_EQ(notes(lines), c.notes);
        for (const engine::Row& row : lines.rows) {
            EXPECT_EQ(row[11].toLongLong(), lineId(kMarksBank, row[7].toString()));
            EXPECT_EQ(row[10].toInt() != 0, row[7].toString() == u"چک 12"_s);
        }
    }
    // The running balance still starts from the full opening of 100.
    const engine::ResultSet unmarked = book(VerifyUnmarked);
    EXPECT_EQ(Currency::fromRaw(unmarked.value(0, u"Mandeh"_s).toLongLong()), money("140"));

    // The other books keep their layout: the balance at 10 and its marker at 11.
    const engine::ProcResult moein = db->call(u"usp_RepMoein"_s, {{u"Acc_Code"_s, u"10010001"_s},
                                                                  {u"S_Kind"_s, 0},
                                                                  {u"S_Type"_s, 1},
                                                                  {u"VerifyKind"_s, VerifyMarked}});
    ASSERT_EQ(moein.resultSets.value(0).columns, ledgerLineColumns(3));
    EXPECT_EQ(moein.resultSets[0].columns.value(10), u"Mandeh"_s);
    EXPECT_EQ(moein.resultSets[0].rowCount(), 6) << "no mark narrows a subsidiary book";
}

TEST_P(AccountBookMarksTest, GradeTwoLinesCarryNoMark)
{
    addVoucher(9, 9, u"2025-04-11"_s, u"1404/01/22"_s,
               {{"1001000100002", "5", nullptr, "دوم"}, {"30010001", nullptr, "5"}}, true, 2);
    for (const auto& [kind, rows] : {std::pair{VerifyAll, 1}, {VerifyUnmarked, 1}, {VerifyMarked, 0}}) {
        SCOPED_TRACE(int(kind));
        const engine::ProcResult r = db->call(
            u"usp_RepTafzil"_s,
            {{u"Acc_Code"_s, kMarksBank}, {u"S_Kind"_s, 0}, {u"S_Type"_s, 2}, {u"VerifyKind"_s, int(kind)}});
        ASSERT_EQ(r.resultSets.value(0).rowCount(), rows);
        if (rows)
            EXPECT_EQ(r.resultSets[0].rows[0][10].toInt(), 0);
    }
}

TEST_P(AccountBookMarksTest, MarkingTheUnmarkedBookMarksExactlyItsLinesAndEmptiesItsNextComputation)
{
    // The unmarked lines of the range whose note holds "واريز" or "چک": the fee is left out by the search.
    const engine::ResultSet shown = book(VerifyUnmarked, u"چک"_s);
    ASSERT_EQ(notes(shown), QStringList{u"چک 12"_s});
    const engine::ResultSet deposits = book(VerifyUnmarked, u"واريز"_s);
    ASSERT_EQ(notes(deposits), QStringList{u"واريز"_s}) << "the deposit after the range is not in it";

    QVector<VerifyMark> marks;
    for (const engine::ResultSet* lines : {&shown, &deposits})
        for (const engine::Row& row : lines->rows)
            marks << VerifyMark{row[11].toLongLong(), true};
    // A line posted after the computation, on the same account and in the range.
    addVoucher(5, 5, u"2025-04-12"_s, u"1404/01/23"_s,
               {{"1001000100002", "7", nullptr, "چک 13"}, {"30010001", nullptr, "7"}});
    const engine::ProcResult saved = save(marks);
    ASSERT_EQ(saved.returnValue, RecVerifySaved);
    EXPECT_EQ(saved.output(u"Changed"_s).toLongLong(), 2);
    EXPECT_EQ(allMarks(),
              (QStringList{u"1001000100002 آورده=0"_s, u"30010001 =0"_s, u"1001000100002 واريز=1"_s,
                           u"1001000100003 انتقال=0"_s, u"1001000100002 کارمزد بانک=0"_s,
                           u"1001000100002 چک 12=1"_s, u"60010001 =0"_s, u"1001000100002 واريز=0"_s,
                           u"30010001 =0"_s, u"1001000100002 چک 13=0"_s, u"30010001 =0"_s}));
    EXPECT_TRUE(book(VerifyUnmarked, u"چک 12"_s).isEmpty());
    EXPECT_EQ(notes(book(VerifyUnmarked)), (QStringList{u"کارمزد بانک"_s, u"چک 13"_s}));
}

TEST_P(AccountBookMarksTest, MarksRoundTripAndAKeyGivenTwiceTakesItsLastMark)
{
    const qint64 deposit = lineId(kMarksBank, u"واريز"_s);
    const qint64 fee = lineId(kMarksBank, u"کارمزد بانک"_s);
    const qint64 cheque = lineId(kMarksBank, u"چک 12"_s);
    setMark(fee, true);
    const engine::ProcResult r =
        save({{deposit, true}, {fee, false}, {cheque, false}, {cheque, true}, {deposit, true}});
    ASSERT_EQ(r.returnValue, RecVerifySaved);
    EXPECT_EQ(r.output(u"Changed"_s).toLongLong(), 3);
    const engine::ResultSet lines = book(VerifyAll);
    QStringList marks;
    for (const engine::Row& row : lines.rows)
        marks << row[7].toString() + u"="_s + row[10].toString();
    EXPECT_EQ(marks, (QStringList{u"واريز=1"_s, u"کارمزد بانک=0"_s, u"چک 12=1"_s}));
    // Nothing to store is no change.
    EXPECT_EQ(save({}).returnValue, RecVerifySaved);
    EXPECT_EQ(save({{deposit, true}}).output(u"Changed"_s).toLongLong(), 0);
}

TEST_P(AccountBookMarksTest, AKeyOfARemovedLineChangesNothing)
{
    const engine::ResultSet lines = book(VerifyAll);
    ASSERT_EQ(lines.rowCount(), 3);
    const QStringList before = allMarks();
    QVector<VerifyMark> marks;
    for (const engine::Row& row : lines.rows)
        marks << VerifyMark{row[11].toLongLong(), true};
    // The last line of the book is removed meanwhile; the keys before it would be stored first.
    db->exec(uR"sql(DELETE FROM Sanad WHERE ID = :I)sql"_s, {{u"I"_s, marks.back().lineId}});
    const QStringList afterRemoval = allMarks();
    const engine::ProcResult r = save(marks);
    EXPECT_EQ(r.returnValue, RecVerifyLineGone);
    EXPECT_EQ(allMarks(), afterRemoval);
    EXPECT_EQ(afterRemoval.size(), before.size() - 1);
    // The connection keeps working and the marks' table is gone with the call.
    marks.removeLast();
    EXPECT_EQ(save(marks).returnValue, RecVerifySaved);
    EXPECT_EQ(notes(book(VerifyMarked)), (QStringList{u"واريز"_s, u"کارمزد بانک"_s}));
}

OUTLET_ON_ALL_ENGINES(AccountBookMarksTest);

} // namespace
