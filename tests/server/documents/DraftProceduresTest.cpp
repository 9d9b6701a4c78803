// Saving draft documents on both engines: every refusal writes nothing, the document with its lines,
// additions and customer header is copied and its temporary document consumed, numbers follow their
// scope (orders and purchase requests share one), and two workstations saving at once get consecutive
// numbers.
#include "server/invoices/IssuingFixture.h"

#include "base/SolarDate.h"
#include "server/documents/DocumentsServer.h"
#include "server/documents/DraftProcedures.h"
#include "support/LostIssueCuts.h"

#include <latch>
#include <set>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::documents;

namespace
{

// twoLines() builds a temporary document, saveParams() the parameters for it, and save() makes the
// call. saved() joins the three for tests that need only the number. The refusal cases take the
// fixture by reference and use these same helpers to spoil one thing at a time.
class DraftProceduresTest : public IssuingFixture
{
public:
    void SetUp() override
    {
        // Registration comes before the base SetUp(), so whatever that sets up already finds the
        // document procedures registered.
        registerDocumentsServer();
        IssuingFixture::SetUp();
    }

    // A temporary document of two lines (A at 1,000 x 2, B at 2,500 x 1 less 500) dated 1403/02/10.
    qint64 twoLines(engine::Connection* c = nullptr)
    {
        // Without an argument the fixture's own connection is used. The test with two stations
        // passes a connection per thread, and every statement here has to go through it.
        engine::Connection& on = c ? *c : *db;
        const qint64 h = newHeader(&on);
        // The lines come to 2 x 1,000 + 1 x 2,500 = 4,500 before the discount of 500. Both must be
        // accepted, or the tests that count lines and compare sums would start from a wrong
        // document.
        for (const Line& l : {Line{kA, 2, 1000}, Line{kB, 1, 2500, 500}})
            EXPECT_EQ(addLineResult(h, l, &on).returnValue, server::invoices::TmpLineAdded);
        on.exec(uR"sql(UPDATE TmpHFactor SET Tarikh_faktor = '1403/02/10', Note = 'شرح', TDesc = 'توضيح'
                       WHERE Id = :Id)sql"_s,
                {{u"Id"_s, h}});
        return h;
    }

    engine::Params saveParams(Type_Draft kind, qint64 tmp, const QString& party) const
    {
        // The kind is turned into the pair that the procedure receives as text, so it must be one
        // that draftKind() knows. The values are chosen to show what a save does with them: the
        // title has blanks around it, the telephone is empty, and the optional codes are null.
        const DraftKindInfo k = *draftKind(kind);
        return {{u"NuDraft"_s, 0},
                {u"TmpId"_s, tmp},
                {u"D_Kind"_s, QString::number(k.dKind)},
                {u"D_Type"_s, QString::number(k.dType)},
                {u"D_TarafAccCode"_s, party},
                {u"Customer_Title"_s, u" آقاي خريدار "_s},
                {u"Customer_Addr"_s, u"تهران"_s},
                {u"Customer_Tel"_s, u""_s},
                {u"PlaceOfKalaDelivery"_s, QVariant()},
                {u"Exp_PreFactor_Date"_s, u"1403/03/01"_s},
                {u"KindOfBalance"_s, kindOfBalanceText(false, 30)},
                {u"GarantySharayet"_s, u"يک سال"_s},
                {u"DescRiption"_s, u"توضيح بلند"_s},
                {u"Exporter"_s, u"APP"_s},
                {u"V_Code"_s, u"7"_s},
                {u"PCode_MarketMan"_s, QVariant()},
                {u"PCode_Messenger"_s, QVariant()},
                {u"CustomerSign"_s, QVariant()},
                {u"IDDraft"_s, 0}};
    }
    engine::ProcResult save(Type_Draft kind, qint64 tmp, const QString& party = kDebtor,
                            engine::Connection* c = nullptr)
    {
        return (c ? c : db.get())->call(u"Sabte_Draft;1"_s, saveParams(kind, tmp, party));
    }
    qint64 saved(Type_Draft kind, const QString& party = kDebtor)
    {
        // Each call makes a new temporary document, since a successful save consumes the one it
        // was given.
        const engine::ProcResult r = save(kind, twoLines(), party);
        EXPECT_EQ(r.returnValue, DraftSaved);
        return r.output(u"NuDraft"_s).toLongLong();
    }
    qint64 rows(const QString& sql, const engine::Params& p = {}) { return db->scalar(sql, p).toLongLong(); }
    void execOn(const QString& sql, const engine::Params& p) { db->exec(sql, p); }
    qint64 drafts() { return rows(u"SELECT COUNT(*) FROM H_Draft"_s); }
    // This only asks for the next number and does not take it: the tests propose first and then
    // expect the save to get the same one.
    qint64 propose(Type_Draft kind) { return proposeDraftNumber(*db, kind); }
};

TEST_P(DraftProceduresTest, EveryRefusalWritesNothing)
{
    struct Case {
        const char* what;
        std::function<engine::Params(DraftProceduresTest&)> params;
        SabteDraftResult code;
    };
    // Each case starts from a document that would be accepted and breaks one thing, so the code
    // can be put down to that. For the two kind cases the pair is overwritten after saveParams(),
    // because draftKind() gives only real pairs. One line without a price or a quantity refuses
    // the whole document, although its other lines are good.
    const std::vector<Case> cases{
        {"no temporary header",
         [](DraftProceduresTest& t) { return t.saveParams(SDK_PishFactorForosh, 99999, kDebtor); },
         DraftNoHeader},
        {"a pair that is no draft kind",
         [](DraftProceduresTest& t) {
             engine::Params p = t.saveParams(SDK_PishFactorForosh, t.twoLines(), kDebtor);
             p[u"D_Kind"_s] = u"9"_s;
             return p;
         },
         DraftBadKind},
        {"a kind that is not a number",
         [](DraftProceduresTest& t) {
             engine::Params p = t.saveParams(SDK_PishFactorForosh, t.twoLines(), kDebtor);
             p[u"D_Type"_s] = u"x"_s;
             return p;
         },
         DraftBadKind},
        {"no line",
         [](DraftProceduresTest& t) { return t.saveParams(SDK_PishFactorForosh, t.newHeader(), kDebtor); },
         DraftNoLines},
        {"no party",
         [](DraftProceduresTest& t) { return t.saveParams(SDK_SefaresheForosh, t.twoLines(), u""_s); },
         DraftNoParty},
        {"a party the chart does not hold",
         [](DraftProceduresTest& t) { return t.saveParams(SDK_SefaresheForosh, t.twoLines(), u"999"_s); },
         DraftNoParty},
        {"a line without a price",
         [](DraftProceduresTest& t) {
             const qint64 h = t.twoLines();
             t.addLine(h, {kC, 1, 0});
             return t.saveParams(SDK_PishFactorKharid, h, kCreditor);
         },
         DraftBadLine},
        {"a line without a quantity",
         [](DraftProceduresTest& t) {
             const qint64 h = t.twoLines();
             // The quantity is set to 0 directly in the table after both lines were accepted, so
             // it is the save that has to find it.
             t.execOn(u"UPDATE TmpDFactor SET K_Qty1 = 0 WHERE Id = :Id AND K_Code = :K"_s,
                      {{u"Id"_s, h}, {u"K"_s, kA}});
             return t.saveParams(SDK_EstelameKharid, h, kCreditor);
         },
         DraftBadLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Params p = c.params(*this);
        // Counted after params() has built the document and before the call. For the header that
        // does not exist the count is 0 on both sides.
        const qint64 tmpLines =
            rows(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = :Id"_s, {{u"Id"_s, p.value(u"TmpId"_s)}});
        const engine::ProcResult r = db->call(u"Sabte_Draft;1"_s, p);
        EXPECT_EQ(r.returnValue, c.code);
        // No case in the loop succeeds, so the draft tables must be empty after each one and need
        // no snapshot.
        EXPECT_EQ(drafts(), 0);
        EXPECT_EQ(rows(u"SELECT COUNT(*) FROM D_Draft"_s), 0);
        EXPECT_EQ(rows(u"SELECT COUNT(*) FROM H_PreFactor"_s), 0);
        EXPECT_EQ(rows(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = :Id"_s, {{u"Id"_s, p.value(u"TmpId"_s)}}),
                  tmpLines);
    }
    // No refusal used a number.
    EXPECT_EQ(propose(SDK_PishFactorForosh), 1);
    EXPECT_EQ(propose(SDK_SefaresheForosh), 1);
}

TEST_P(DraftProceduresTest, SaleProformaCopiesTheDocumentAndConsumesItsTemporaryRows)
{
    const qint64 tmp = twoLines();
    const qint64 ou = newOu(u"حمل"_s, true);
    ASSERT_EQ(addOu(tmp, ou, 300, u"هزينه حمل"_s), 1);
    // The totals are read before the save, because the temporary document they come from is
    // deleted by it.
    const Totals before = totals(tmp);
    // The number proposed here must be the one the save gives, and the proposal at the end of the
    // test must have moved on to 2.
    ASSERT_EQ(propose(SDK_PishFactorForosh), 1);

    const engine::ProcResult r = save(SDK_PishFactorForosh, tmp);
    ASSERT_EQ(r.returnValue, DraftSaved);
    EXPECT_EQ(r.output(u"NuDraft"_s).toLongLong(), 1);
    const qint64 id = r.output(u"IDDraft"_s).toLongLong();
    const auto h = db->query(uR"sql(
        SELECT D_Kind, D_Type, NuDraft, Items, Sum_Price, Sum_Takhfif, Tot_Price, Sum_Afzayandeh, Draft_ShDate,
            Tarikh_Draft, D_Tarikh, Note, TDesc, Draftt_AccCode, Exporter, V_Code, IsConfirm, NextStatusKind
        FROM H_Draft WHERE Id = :Id)sql"_s,
                             {{u"Id"_s, id}});
    ASSERT_EQ(h.rows.size(), 1);
    const auto& row = h.rows[0];
    EXPECT_EQ(row[0].toString(), u"1"_s);
    EXPECT_EQ(row[1].toString(), u"1"_s);
    EXPECT_EQ(row[2].toLongLong(), 1);
    EXPECT_EQ(row[3].toLongLong(), 2);
    // The totals are in plain units and the columns hold them times 10000. A price sum of 4,500 is
    // thus stored as 45000000 and the addition of 300 as 3000000.
    EXPECT_EQ(row[4].toLongLong(), qint64(before.sumPrice * 10000));
    EXPECT_EQ(row[5].toLongLong(), qint64(before.totTakhfif * 10000));
    EXPECT_EQ(row[6].toLongLong(), qint64(before.totPrice * 10000));
    EXPECT_EQ(row[7].toLongLong(), 300 * 10000);
    EXPECT_EQ(row[8].toString(), u"1403/02/10"_s);
    // The comparison stops at the seconds, so a fraction shown after them does not count. The next
    // check ties the same value to the solar date on the header.
    EXPECT_EQ(row[9].toString().left(19), row[10].toString().left(19)); // one date in both columns
    EXPECT_EQ(SolarStrToDate(u"1403/02/10"_s).date().toString(u"yyyy-MM-dd"_s), row[9].toString().left(10));
    EXPECT_EQ(row[11].toString(), u"شرح"_s);
    EXPECT_EQ(row[12].toString(), u"توضيح"_s);
    EXPECT_EQ(row[13].toString(), kDebtor);
    EXPECT_EQ(row[14].toString(), u"APP"_s);
    EXPECT_EQ(row[15].toString(), u"7"_s);
    // A new draft starts unconfirmed, and its NextStatusKind is null: it has not been converted
    // into another document.
    EXPECT_EQ(row[16].toInt(), 0);
    EXPECT_TRUE(row[17].isNull());

    // The order by item code makes the indexes below dependable: row 0 is A and row 1 is B, the
    // line with the discount.
    const auto lines = db->query(uR"sql(
        SELECT K_Code, K_Qty1, Price, Takhfif, Sum_Price, R_Unit1_2 FROM D_Draft WHERE D_Id = :Id
        ORDER BY K_Code)sql"_s,
                                 {{u"Id"_s, id}});
    ASSERT_EQ(lines.rows.size(), 2);
    EXPECT_EQ(lines.rows[0][0].toString(), kA);
    EXPECT_EQ(lines.rows[0][1].toDouble(), 2);
    EXPECT_EQ(lines.rows[0][4].toLongLong(), 2000 * 10000);
    EXPECT_EQ(lines.rows[1][3].toLongLong(), 500 * 10000);
    // The item's unit ratio (item B comes in boxes) travels with the line.
    EXPECT_GT(lines.rows[1][5].toDouble(), 0);
    EXPECT_EQ(lines.rows[1][5].toDouble(),
              db->scalar(u"SELECT R_Unit1_2 FROM KalaId WHERE K_Code = :K"_s, {{u"K"_s, kB}}).toDouble());
    const auto ous =
        db->query(uR"sql(SELECT OU_Id, OU_SanadDesc, OU_Price FROM D_Draft_OU WHERE HDraft_ID = :Id)sql"_s,
                  {{u"Id"_s, id}});
    ASSERT_EQ(ous.rows.size(), 1);
    EXPECT_EQ(ous.rows[0][0].toLongLong(), ou);
    EXPECT_EQ(ous.rows[0][1].toString(), u"هزينه حمل"_s);
    EXPECT_EQ(ous.rows[0][2].toLongLong(), 300 * 10000);
    const auto pre = db->query(uR"sql(
        SELECT Customer_Title, Customer_Addr, Customer_Tel, Exp_PreFactor_ShDate, KindOfBalance, GarantySharayet,
            DescRiption FROM H_PreFactor WHERE D_Id = :Id)sql"_s,
                               {{u"Id"_s, id}});
    ASSERT_EQ(pre.rows.size(), 1);
    EXPECT_EQ(pre.rows[0][0].toString(), u"آقاي خريدار"_s); // trimmed
    EXPECT_TRUE(pre.rows[0][2].isNull());                   // empty is null
    EXPECT_EQ(pre.rows[0][3].toString(), u"1403/03/01"_s);
    // The text comes from kindOfBalanceText(false, 30) and is stored as sent, including the two
    // blanks after the number.
    EXPECT_EQ(pre.rows[0][4].toString(), u"بصورت مدتي تا 30  روز"_s);

    // The header, the lines and the additions must all be gone. A header left behind could be
    // saved a second time under a new number.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :Id"_s, {{u"Id"_s, tmp}}), 0);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = :Id"_s, {{u"Id"_s, tmp}}), 0);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM TmpFOU WHERE H_Id = :Id"_s, {{u"Id"_s, tmp}}), 0);
    EXPECT_EQ(propose(SDK_PishFactorForosh), 2);
}

TEST_P(DraftProceduresTest, NumbersFollowTheirScope)
{
    // The first of every kind is 1, each kind on its own series except orders and purchase requests.
    struct Step {
        const char* what;
        Type_Draft kind;
        const char* party;
        qint64 number;
    };
    // The steps keep bare pointers into these two arrays, so the arrays must live as long as the
    // steps do.
    const QByteArray debtor = kDebtor.toUtf8(), creditor = kCreditor.toUtf8();
    const std::vector<Step> steps{
        {"first sale proforma", SDK_PishFactorForosh, debtor.constData(), 1},
        {"first purchase proforma", SDK_PishFactorKharid, creditor.constData(), 1},
        {"first inquiry", SDK_EstelameKharid, creditor.constData(), 1},
        {"first order", SDK_SefaresheForosh, debtor.constData(), 1},
        {"a request follows the order", SDK_RequestKhaid, debtor.constData(), 2},
        {"an order follows the request", SDK_SefaresheForosh, debtor.constData(), 3},
        {"second sale proforma", SDK_PishFactorForosh, debtor.constData(), 2},
        {"second inquiry", SDK_EstelameKharid, creditor.constData(), 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The proposal is checked just before the save, at every step. The order, request, order
        // run of 1, 2, 3 shows the shared series, while the second sale proforma still gets 2.
        EXPECT_EQ(propose(s.kind), s.number);
        EXPECT_EQ(saved(s.kind, QString::fromUtf8(s.party)), s.number);
    }
    // A number another writer left higher in the scope is continued after.
    db->exec(u"INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft) VALUES (900, '2', '0', 41)"_s);
    EXPECT_EQ(propose(SDK_RequestKhaid), 42);
    EXPECT_EQ(saved(SDK_RequestKhaid), 42);
    EXPECT_EQ(propose(SDK_SefaresheForosh), 43);
    EXPECT_EQ(propose(SDK_PishFactorForosh), 3);
}

TEST_P(DraftProceduresTest, InquiryKeepsNoCustomerTermsExporterOrVisitor)
{
    // saveParams() sends customer details, an exporter and a V_Code for this kind too. The nulls
    // below therefore show that the save drops them for an inquiry, not that they were missing.
    const engine::ProcResult r = save(SDK_EstelameKharid, twoLines(), kCreditor);
    ASSERT_EQ(r.returnValue, DraftSaved);
    const engine::Params id{{u"Id"_s, r.output(u"IDDraft"_s)}};
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM H_PreFactor WHERE D_Id = :Id"_s, id), 0);
    EXPECT_EQ(rows(uR"sql(SELECT COUNT(*) FROM H_Draft WHERE Id = :Id AND D_Kind = '3' AND Exporter IS NULL
                       AND V_Code IS NULL AND PCode_MarketMan IS NULL AND PCode_Messenger IS NULL)sql"_s,
                   id),
              1);
    // An order keeps them.
    const engine::ProcResult o = save(SDK_SefaresheForosh, twoLines());
    ASSERT_EQ(o.returnValue, DraftSaved);
    EXPECT_EQ(
        rows(u"SELECT COUNT(*) FROM H_PreFactor WHERE D_Id = :Id"_s, {{u"Id"_s, o.output(u"IDDraft"_s)}}), 1);
}

TEST_P(DraftProceduresTest, TwoWorkstationsSavingAtOnceGetConsecutiveNumbers)
{
    constexpr int perStation = 4;
    // Both stations wait here until each has built its documents. The slower preparation is then
    // over and the saves themselves run against each other.
    std::latch ready(2);
    QList<qint64> numbers[2];
    std::string errors[2];
    auto station = [&](int i) {
        // An exception that left a thread's function would end the whole program, so it is caught
        // and kept as text for the main thread to check. Each station writes only to its own slot
        // of errors and numbers, so these need no lock.
        try {
            // Each station opens its own connection to the same database, as two separate
            // workstations would.
            auto c = inst->connect(db->database());
            std::vector<qint64> tmps;
            for (int n = 0; n < perStation; ++n)
                tmps.push_back(twoLines(c.get()));
            ready.arrive_and_wait();
            for (qint64 tmp : tmps) {
                // Orders and purchase requests from the two stations draw on one series.
                const auto r = save(i == 0 ? SDK_SefaresheForosh : SDK_RequestKhaid, tmp, kDebtor, c.get());
                if (r.returnValue != DraftSaved)
                    throw std::runtime_error("refused " + std::to_string(r.returnValue));
                numbers[i].append(r.output(u"NuDraft"_s).toLongLong());
            }
        } catch (const std::exception& e) {
            errors[i] = e.what();
        }
    };
    std::thread a(station, 0);
    std::thread b(station, 1);
    // The results are read only after both threads have ended.
    a.join();
    b.join();
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    // Eight saves must give exactly the numbers 1 to 8. A number given twice would leave the set
    // with fewer than eight members, and a skipped one would bring in a number above 8.
    std::set<qint64> all(numbers[0].begin(), numbers[0].end());
    all.insert(numbers[1].begin(), numbers[1].end());
    std::set<qint64> expected;
    for (qint64 n = 1; n <= 2 * perStation; ++n)
        expected.insert(n);
    EXPECT_EQ(all, expected);
}

TEST(DraftKindsTest, PaymentTermsTexts)
{
    // The days appear only in the text for payment over time. For cash the 30 is ignored, so the
    // text has no number in it.
    EXPECT_EQ(kindOfBalanceText(false, 30), u"بصورت مدتي تا 30  روز"_s);
    EXPECT_EQ(kindOfBalanceText(true, 30), u"بصورت نقدي"_s);
}

// A proforma and a sales order saved with their answers lost at the commit: the look-up tells the draft's
// number, the save sent again answers it and writes nothing, the drafts change as by one clean save.
TEST_P(DraftProceduresTest, ADraftWhoseAnswerWasLostIsToldAsItStands)
{
    // The number is compared as text, taken from the same output that an ordinary save fills.
    const auto number = [](const engine::ProcResult& r) { return r.output(u"NuDraft"_s).toString(); };
    std::vector<testsupport::LostIssueKind> kinds;
    // The kind is captured by value because the functions are called later, from
    // runLostIssueCuts(), when the loop variable is gone. Each entry says how to make a document
    // and save it, which look-up to ask, and which codes to expect from the look-up and from the
    // save sent again.
    for (const Type_Draft kind : {SDK_PishFactorForosh, SDK_SefaresheForosh})
        kinds.push_back({kind == SDK_PishFactorForosh ? "sale proforma" : "sales order",
                         [this] { return twoLines(); }, [this, kind](qint64 tmp) { return save(kind, tmp); },
                         u"TmpDraftOutcome"_s, server::core::TmpBecameDraft, DraftSavedAlready, number});
    // The list names the tables a save touches on either side, the draft with its customer header
    // and the temporary document, along with Tmp_Issued.
    testsupport::runLostIssueCuts(
        *db, kinds,
        {u"H_Draft"_s, u"D_Draft"_s, u"H_PreFactor"_s, u"TmpHFactor"_s, u"TmpDFactor"_s, u"Tmp_Issued"_s});
}

// Only the parameterized tests run on both engines. The test of the payment texts needs no
// database and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, DraftProceduresTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
