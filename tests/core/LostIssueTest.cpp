// What a form learns after an issue's lost answer, on a connected year, both engines: the look-up's states
// as the client reads them (the workstation's own issue by the session it had or has, another
// workstation's, still temporary, gone, unknown when the look-up fails), and the note of an issue under way.

#include "core/data/LostIssue.h"
#include "support/TestFiles.h"
#include "TestWorkstation.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "server/Modules.h"

using namespace Qt::Literals::StringLiterals;
using engine::EngineKind;
using testsupport::TestWorkstation;

namespace
{

class LostIssueTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(1, testsupport::kYearDb);
    }
    void TearDown() override
    {
        y.reset();
        ws.reset();
    }
    void issued(qint64 tmpId, int session)
    {
        y->year->exec(
            uR"sql(INSERT INTO Tmp_Issued (Tmp_Table, Tmp_Id, Holder_Session, Doc_Kind, Numbers, Nu_Sanad)
            VALUES ('TmpHFactor', :T, :S, 0, '5', 9))sql"_s,
            {{u"T"_s, tmpId}, {u"S"_s, session}});
    }
    TmpOutcome ask(qint64 tmpId, int session, const QString& function = u"TmpInvoiceOutcome"_s)
    {
        return AskTmpOutcome(ActiveYearConnection(), function, tmpId, session, u"TFFactor"_s);
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
};

TEST_P(LostIssueTest, TheLookUpIsReadAsTheWorkstationsOwnIssueAnotherOnesOrNone)
{
    const int present = ActiveYearConnection().engineConnection().sessionId();
    ASSERT_NE(present, 0);
    const int before = present + 1000, other = present + 2000;
    issued(701, before);
    TmpOutcome o = ask(701, before);
    EXPECT_EQ(o.state, TmpOutcome::State::Issued) << "under the session the call was sent on";
    EXPECT_EQ(o.numbers, u"5"_s);
    EXPECT_EQ(o.voucher.toLongLong(), 9);
    EXPECT_EQ(ask(701, other).state, TmpOutcome::State::IssuedElsewhere);
    EXPECT_EQ(LostIssueText(ask(701, other), u"فاکتور"_s),
              u"ارتباط با سرور در هنگام صدور قطع شد؛ فاکتور در سيستم ديگري با شماره 5 صادر شده است"_s);
    // Sent again by the connection's handler on its new session: the workstation's own as well.
    issued(702, present);
    EXPECT_EQ(ask(702, before).state, TmpOutcome::State::Issued);

    const qint64 temporary = y->year->call(u"New_TmpHFactor;1"_s).returnValue;
    ASSERT_GT(temporary, 0);
    EXPECT_EQ(ask(temporary, before).state, TmpOutcome::State::Temporary);
    EXPECT_EQ(ask(987654, before).state, TmpOutcome::State::Gone);
    // A look-up the server does not answer: nothing can be told.
    EXPECT_EQ(ask(701, before, u"NoSuchOutcome"_s).state, TmpOutcome::State::Unknown);
}

TEST_P(LostIssueTest, TheNoteOfAnIssueUnderWayIsReadOnItsDatabaseUntilCleared)
{
    EXPECT_FALSE(ReadPendingIssue(u"FTillery_NE"_s, u"Shop_1403"_s));
    NotePendingIssue(u"FTillery_NE"_s, {u"Shop_1403"_s, 42, 7});
    const std::optional<PendingIssue> read = ReadPendingIssue(u"FTillery_NE"_s, u"shop_1403"_s);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tmpId, 42);
    EXPECT_EQ(read->session, 7);
    EXPECT_FALSE(ReadPendingIssue(u"FTillery_NE"_s, u"Shop_1404"_s)) << "another year's database";
    EXPECT_FALSE(ReadPendingIssue(u"TFFactor"_s, u"Shop_1403"_s)) << "another form";
    ClearPendingIssue(u"FTillery_NE"_s);
    EXPECT_FALSE(ReadPendingIssue(u"FTillery_NE"_s, u"Shop_1403"_s));
}

OUTLET_ON_FORM_ENGINES(LostIssueTest);

} // namespace
