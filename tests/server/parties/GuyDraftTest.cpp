// Proposed customers: New_GuyDraft's codes on both engines, the counter numbering, what is stored.

#include "PartiesFixture.h"

#include "server/parties/GuyDraft.h"
#include "server/parties/PartyProcedures.h"

using namespace Qt::Literals::StringLiterals;

using namespace server::parties;

namespace
{

// The tests start from one complete, acceptable parameter set, alter it through with() and send it
// with propose(), so an unexpected answer points at the altered field.
class GuyDraftTest : public PartiesFixture
{
public:
    static engine::Params proposal(const QString& name, const QString& mobile)
    {
        // The name is sent with a space on each side. The first test expects it back without them,
        // which makes every call a check on trimming as well.
        engine::Params p{{u"RefKind"_s, QString::fromLatin1(kGuyDraftFromOutlet)},
                         {u"Ref_OzCode"_s, u"12"_s},
                         {u"Ref_VCode"_s, QVariant()},
                         {u"G_Name"_s, u" "_s + name + u" "_s},
                         {u"G_mobile"_s, mobile}};
        // These go in as null values instead of being left out, so the procedure gets its full
        // parameter list and a test names only the fields it cares about.
        for (const char* n : {"G_Tel", "G_PostalCode", "G_NCode", "G_Addr", "G_Mail", "G_Web", "G_SugUser",
                              "G_SugPass", "Ref_IemiCode", "Ref_Mail", "G_FacePic", "G_FPicType", "G_signPic",
                              "G_SPicType", "G_LatPoint", "G_LongPoint", "G_ShopArea"})
            p.insert(QLatin1String(n), QVariant());
        return p;
    }
    engine::ProcResult propose(const engine::Params& p) { return db->call(u"[New_GuyDraft];1"_s, p); }
};

TEST_P(GuyDraftTest, StoresTheProposalNumberedFromACounterWithTheOutletsCode)
{
    // An address of two spaces must come back as NULL, not as blank text.
    const auto first = propose(with(proposal(u"علوي"_s, u"09121111111"_s), {{u"G_Addr"_s, u"  "_s}}));
    ASSERT_EQ(first.returnValue, GuyDraftCreated);
    const auto row = db->query(uR"sql(SELECT * FROM Guy_Draft WHERE GD_RID = 1)sql"_s);
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, u"G_Name"_s).toString(), u"علوي"_s);
    EXPECT_EQ(row.value(0, u"RefKind"_s).toString(), u"OZ"_s);
    EXPECT_EQ(row.value(0, u"Ref_OzCode"_s).toString(), u"12"_s);
    // The date is not among the parameters sent, so this value is filled in on the server side.
    EXPECT_EQ(row.value(0, u"ReqDate"_s).toString(), u"1404/01/01"_s);
    EXPECT_TRUE(row.value(0, u"G_Addr"_s).isNull());
    EXPECT_EQ(first.output(u"GD_RID"_s).toLongLong(), 1);
    // The second proposal needs a mobile of its own, since a repeated one is answered with
    // GuyDraftMobileTaken and gets no number.
    EXPECT_EQ(propose(proposal(u"رضوي"_s, u"09122222222"_s)).output(u"GD_RID"_s).toLongLong(), 2);
}

TEST_P(GuyDraftTest, NewGuyDraftAnswersEachCodeAndARefusalWritesNothing)
{
    // This party holds a different value in each checked field, so a case can collide on exactly
    // one of them.
    ASSERT_EQ(newGuy(with(guy(u"5"_s, u"موجود"_s), {{u"mobile"_s, u"09125555555"_s},
                                                    {u"Postal_Code"_s, u"111"_s},
                                                    {u"National_Code"_s, u"222"_s},
                                                    {u"Mail"_s, u"a@b.ir"_s},
                                                    {u"Tel"_s, u"021555"_s}})),
              GuyCreated);
    ASSERT_EQ(propose(with(proposal(u"قبلي"_s, u"09126666666"_s), {{u"G_Tel"_s, u"021666"_s}})).returnValue,
              GuyDraftCreated);
    struct Case {
        const char* what;
        engine::Params change;
        int expected;
    };
    // The accepted case has to stay last: it stores mobile 09127777777, which the other cases also
    // send unless they replace it, and they would then get GuyDraftMobileTaken. The postal code "
    // 111 " matches the stored "111" only when it is trimmed before the comparison.
    const Case cases[] = {
        {"a party's mobile", {{u"G_mobile"_s, u"09125555555"_s}}, GuyDraftMobileTaken},
        {"an earlier proposal's mobile", {{u"G_mobile"_s, u"09126666666"_s}}, GuyDraftMobileTaken},
        {"a party's postal code", {{u"G_PostalCode"_s, u" 111 "_s}}, GuyDraftPostalCodeTaken},
        {"a party's national code", {{u"G_NCode"_s, u"222"_s}}, GuyDraftNationalCodeTaken},
        {"a party's e-mail", {{u"G_Mail"_s, u"a@b.ir"_s}}, GuyDraftMailTaken},
        {"a party's phone", {{u"G_Tel"_s, u"021555"_s}}, GuyDraftTelTaken},
        {"an earlier proposal's phone", {{u"G_Tel"_s, u"021666"_s}}, GuyDraftTelTaken},
        {"no name", {{u"G_Name"_s, u"  "_s}}, GuyDraftFailed},
        {"no proposer kind", {{u"RefKind"_s, QVariant()}}, GuyDraftFailed},
        {"every value new", {}, GuyDraftCreated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 before = count(uR"sql(SELECT COUNT(*) FROM Guy_Draft)sql"_s);
        EXPECT_EQ(propose(with(proposal(u"تازه"_s, u"09127777777"_s), c.change)).returnValue, c.expected);
        // Nine refusals run between the seeded proposal, number 1, and the accepted one. If each
        // had used up a number, the accepted one would get 11 instead of the 2 checked below.
        EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Guy_Draft)sql"_s),
                  before + (c.expected == GuyDraftCreated ? 1 : 0));
    }
    // A refused proposal gives its number back.
    EXPECT_EQ(count(uR"sql(SELECT MAX(GD_RID) FROM Guy_Draft)sql"_s), 2);
}

OUTLET_ON_ALL_ENGINES(GuyDraftTest);

} // namespace
