// The commitments' procedures: the insert answers the new key and stores a code-less party empty, the
// update writes every value as given, delete and the record of an execution refuse a carried-out row,
// and every refusal leaves the table as it was.
#include "BookFixture.h"

#include "server/finreports/FutureCommitments.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::finreports;

namespace
{

// Each test takes the accepted parameter set from `values`, overrides single entries and calls the
// procedures by name. It then reads the table directly, so a wrong answer and a wrong write show
// up separately.
class FutureCommitmentsTest : public BookFixture
{
protected:
    // The two nulls differ on purpose of coverage: one has no type and the other is typed as a
    // string. Both have to arrive in the table as NULL.
    engine::Params values(const QString& code = u"10"_s, const QString& name = u"بازرگاني نمونه"_s) const
    {
        return {{u"FC_RagDate"_s, u"1404/01/05"_s},
                {u"FC_GCode"_s, code},
                {u"FC_GName"_s, name},
                {u"CommimentKind"_s, u"TU"_s},
                {u"CommimentType_DefValue"_s, QVariant()},
                {u"CommimentDesc"_s, QVariant(QMetaType::fromType<QString>())},
                {u"CommimentDate"_s, u"1404/02/01"_s},
                {u"CommimentPrice"_s, QVariant::fromValue(*Currency::parse(u"1250.5"_s))},
                {u"PreID"_s, 0}};
    }
    // The key comes back twice, as the return value and as the output `FC_RowID`, and both must
    // agree. Use this for values that should be accepted; the refusal tests call the procedure
    // themselves.
    qint64 insert(const engine::Params& p)
    {
        const engine::ProcResult r = db->call(u"new_FutureCommiment;1"_s, p);
        EXPECT_EQ(r.outputs.value(u"FC_RowID"_s).toLongLong(), r.returnValue);
        return r.returnValue;
    }
    // Tests address the cells by position, so the column order here is part of the contract: 1 is
    // the party's code, 7 the price, 8 the state and 9 the execution date. An id without a row
    // gives a default `Row`, which must not be indexed.
    engine::Row row(qint64 id)
    {
        const engine::ResultSet r = db->query(uR"sql(
            SELECT FC_RagDate, FC_GCode, FC_GName, CommimentKind, CommimentType_DefValue, CommimentDesc,
                   CommimentDate, CommimentPrice, DoState, DoDate, DoDesc
            FROM FutureCommiment WHERE FC_RowID = :Id)sql"_s,
                                              {{u"Id"_s, id}});
        return r.isEmpty() ? engine::Row() : r.rows[0];
    }
    qint64 count() { return db->scalar(u"SELECT COUNT(*) FROM FutureCommiment"_s).toLongLong(); }
};

TEST_P(FutureCommitmentsTest, TheInsertAnswersTheNewKeyAndStoresACodeLessPartyEmpty)
{
    const qint64 first = insert(values());
    // An assertion that stops the test, because the reads below need a row under this key.
    ASSERT_GT(first, 0);
    const engine::Row r = row(first);
    EXPECT_EQ(r[1].toString(), u"10"_s);
    // Raw amounts count ten-thousandths, so 1250.5 is 12,505,000. Comparing integers leaves no
    // room for rounding.
    EXPECT_EQ(r[7].toLongLong(), 1250'5000) << "the amount is exact";
    // Trimmed so that padding of the state column does not matter. N is the state of a new row,
    // and D the state once its execution is recorded.
    EXPECT_EQ(r[8].toString().trimmed(), u"N"_s);
    EXPECT_TRUE(r[4].isNull());
    EXPECT_TRUE(r[5].isNull());
    engine::Params p = values(QString(), u"فقط نام"_s);
    p.insert(u"FC_GCode"_s, QVariant()); // NULL as the editor sends an empty box
    p.insert(u"PreID"_s, 77);            // accepted, unused
    const qint64 second = insert(p);
    EXPECT_GT(second, first);
    EXPECT_EQ(row(second)[1].toString(), QString());
    // A null `QString` equals an empty one, so the comparison above would pass for NULL too. This
    // check tells the two apart.
    EXPECT_FALSE(row(second)[1].isNull()) << "stored empty, not NULL";
}

TEST_P(FutureCommitmentsTest, BadValuesAreRefusedInOrderAndChangeNothing)
{
    // Each case spoils one column of an otherwise accepted set, so the code returned can be traced
    // to that column. 1404/1/5 names a real day but is refused for its missing zeros, and a name
    // of blanks counts as no name.
    const struct {
        const char* what;
        const char* column;
        QVariant value;
        int code;
    } cases[] = {
        {"registration date", "FC_RagDate", u"1404/13/01"_s, CommitmentDateInvalid},
        {"unpadded date", "FC_RagDate", u"1404/1/5"_s, CommitmentDateInvalid},
        {"no name", "FC_GName", u"   "_s, CommitmentNameMissing},
        {"kind", "CommimentKind", u"XX"_s, CommitmentKindUnknown},
        {"execution date", "CommimentDate", u"14  /  /  "_s, CommitmentRunDateInvalid},
    };
    // The edits need an existing row to aim at; otherwise they could be refused for a missing row
    // instead of the bad value.
    const qint64 kept = insert(values());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Params p = values();
        p.insert(QString::fromLatin1(c.column), c.value);
        EXPECT_EQ(db->call(u"new_FutureCommiment;1"_s, p).returnValue, c.code);
        p.insert(u"FC_RowID"_s, kept);
        EXPECT_EQ(db->call(u"usp_EditFutureCommiment;1"_s, p).returnValue, c.code);
    }
    // Five refused inserts and five refused edits later, the table still holds the one row made
    // before the loop.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(row(kept)[0].toString(), u"1404/01/05"_s);
    engine::Params gone = values();
    // The table holds a single row, so this key is free, and the values are good, which leaves the
    // missing row as the reason for refusal.
    gone.insert(u"FC_RowID"_s, kept + 100);
    EXPECT_EQ(db->call(u"usp_EditFutureCommiment;1"_s, gone).returnValue, CommitmentMissing);
}

TEST_P(FutureCommitmentsTest, AnEditWritesTheValuesAsGivenAndKeepsTheRegistrationDateItIsGiven)
{
    const qint64 id = insert(values());
    engine::Params p = values(u"11"_s, u"ديگري"_s);
    p.insert(u"FC_RowID"_s, id);
    p.insert(u"CommimentKind"_s, u"TO"_s);
    // This column was inserted as NULL, as was the description, so the edit is also shown to fill
    // empty columns.
    p.insert(u"CommimentType_DefValue"_s, 4);
    p.insert(u"CommimentDesc"_s, u"شرح"_s);
    EXPECT_EQ(db->call(u"usp_EditFutureCommiment;1"_s, p).returnValue, CommitmentDone);
    const engine::Row r = row(id);
    EXPECT_EQ(r[0].toString(), u"1404/01/05"_s);
    EXPECT_EQ(r[1].toString(), u"11"_s);
    EXPECT_EQ(r[3].toString(), u"TO"_s);
    EXPECT_EQ(r[4].toInt(), 4);
    EXPECT_EQ(r[5].toString(), u"شرح"_s);
}

TEST_P(FutureCommitmentsTest, DeleteAndRecordRefuseACarriedOutRowAndRecordNeedsADate)
{
    const qint64 open = insert(values());
    const qint64 done = insert(values());
    // The order matters because all records go to the same row. The two bad dates must leave it
    // open for the third to succeed, and the fourth has a good date, so its refusal comes from the
    // state.
    const struct {
        const char* what;
        const char* date;
        int code;
    } records[] = {
        {"typed blanks", "14  /  /  ", CommitmentDoDateInvalid},
        {"month 13", "1404/13/01", CommitmentDoDateInvalid},
        {"a date", "1404/02/15", CommitmentDone},
        {"again", "1404/02/16", CommitmentCarriedOut},
    };
    for (const auto& c : records) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(db->call(u"usp_DoFutureCommiment;1"_s, {{u"FC_RowID"_s, done},
                                                          {u"DoDate"_s, QString::fromLatin1(c.date)},
                                                          {u"DoDesc"_s, u"انجام شد"_s}})
                      .returnValue,
                  c.code);
    }
    const engine::Row r = row(done);
    EXPECT_EQ(r[8].toString().trimmed(), u"D"_s);
    EXPECT_EQ(r[9].toString(), u"1404/02/15"_s) << "the second record changed nothing";
    EXPECT_EQ(db->call(u"usp_DelFutureCommiment;1"_s, {{u"FC_RowID"_s, done}}).returnValue,
              CommitmentCarriedOut);
    // The open row can be deleted once; the repeat finds nothing and answers `CommitmentMissing`.
    // The carried-out row is the one left for the count below.
    EXPECT_EQ(db->call(u"usp_DelFutureCommiment;1"_s, {{u"FC_RowID"_s, open}}).returnValue, CommitmentDone);
    EXPECT_EQ(db->call(u"usp_DelFutureCommiment;1"_s, {{u"FC_RowID"_s, open}}).returnValue,
              CommitmentMissing);
    EXPECT_EQ(count(), 1);
    // A carried-out row can still be edited.
    engine::Params p = values();
    p.insert(u"FC_RowID"_s, done);
    p.insert(u"FC_GName"_s, u"نام تازه"_s);
    EXPECT_EQ(db->call(u"usp_EditFutureCommiment;1"_s, p).returnValue, CommitmentDone);
    EXPECT_EQ(row(done)[2].toString(), u"نام تازه"_s);
}

OUTLET_ON_ALL_ENGINES(FutureCommitmentsTest);

} // namespace
