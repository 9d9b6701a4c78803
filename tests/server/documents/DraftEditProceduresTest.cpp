// Viewing, correcting, re-dating and voiding saved drafts on both engines: the copy into a temporary
// document, every refusal of each procedure with nothing changed, a correction that keeps the draft's id,
// number, kind and exporter and replaces its content, and a voiding that takes every row of the draft.
#include "InvoiceEditFixture.h"

#include "server/core/UsageChecks.h"
#include "server/documents/DraftEditProcedures.h"
#include "server/documents/DraftProcedures.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace server::documents;

namespace
{

// Stands for the subsystem that issues goods against requests: a request whose confirmation note says so.
constexpr int kIssuedOrder = 950;
// The same constant goes into the SQL of the usage check and into the note that mark() writes, so
// the two agree to the letter. It is spliced into that SQL between single quotes, so the text must
// hold no quote of its own.
const QString kIssuedMark = u"خروج از انبار"_s;

// saveDraft() makes a draft and answers its number, view() copies it into a temporary document
// whose id is the return value, and correctDraft() sends that id back for the same kind and
// number. The refusal tests compare drafts(), and temporary() where a copy is involved, before and
// after the call. A saved draft is addressed by kind and number together.
class DraftEditProceduresTest : public InvoiceEditFixture
{
public:
    void SetUp() override
    {
        InvoiceEditFixture::SetUp();
        // A fatal assertion in the base SetUp() leaves only that function, so this one has to stop
        // by itself. Without the check the statements below would run on a connection that may not
        // have been made.
        if (HasFatalFailure())
            return;
        // 2024-03-20 is 1403/01/01 and 2025-03-20 is 1403/12/30, so the year is the whole of solar
        // 1403, a leap year. The drafts' date, 1403/02/10, falls inside it, and the date test
        // probes the day on either side of these bounds.
        inst->connect()->exec(uR"sql(UPDATE Years SET Year_BeginDate = '2024-03-20 00:00:00',
            Year_LastDate = '2025-03-20 00:00:00')sql"_s);
        // The query finds a row only when the draft under :Key has the mark as its confirmNote. A
        // test turns the goods-issued refusal on by writing that note with mark(), with no real
        // goods issue needed.
        server::core::registerUsageCheck(
            {QLatin1String(kDraftGoodsIssuedSubject), kIssuedOrder, -1,
             u"SELECT 1 FROM H_Draft WHERE Id = :Key AND confirmNote = '"_s + kIssuedMark + u"'"_s,
             u"H_Draft"_s});
        // The activity rows written by a correction or a voiding are expected to name user 7,
        // which comes from the session. Only the session of db is changed, since the procedures
        // under test are called on that connection.
        inst->connect()->exec(u"UPDATE VX_Session SET UserCode = '7' WHERE SessionId = :S"_s,
                              {{u"S"_s, db->sessionId()}});
    }

    // Saves a draft of the editor kind: A 2 at 1,000, B 1 at 2,500 less 500, an addition of 300, dated
    // 1403/02/10, with a customer header. Answers its number.
    qint64 saveDraft(Type_EDrat kind)
    {
        // The kind supplies the D_Kind and D_Type pair and tells whether the party is a debtor or
        // a creditor. The result is dereferenced at once, so the kind must be one that
        // editDraftKind() knows.
        const EditDraftKind k = *editDraftKind(kind);
        const qint64 h = newHeader();
        addLine(h, at(kA, 2, 1000));
        Line b = at(kB, 1, 2500);
        b.takhfif = 500;
        addLine(h, b);
        EXPECT_EQ(addOu(h, additionOu(), 300, u"حمل"_s), 1);
        // The date and note are written straight onto the temporary header before the save, which
        // carries them into the draft. The view test expects both back in its copy.
        db->exec(u"UPDATE TmpHFactor SET Tarikh_faktor = '1403/02/10', Note = 'يادداشت' WHERE Id = :Id"_s,
                 {{u"Id"_s, h}});
        // customer() holds only the customer header and the codes beside it, so the document's own
        // parameters are added here. NuDraft goes in as 0 and the number given by the save is read
        // from the output of the same name.
        engine::Params p = customer(u"خريدار اول"_s);
        p.insert(u"NuDraft"_s, 0);
        p.insert(u"IDDraft"_s, 0);
        p.insert(u"TmpId"_s, h);
        p.insert(u"D_Kind"_s, QString::number(k.dKind));
        p.insert(u"D_Type"_s, QString::number(k.dType));
        p.insert(u"D_TarafAccCode"_s, k.debtors ? kDebtor : kCreditor);
        p.insert(u"Exporter"_s, u"APP"_s);
        const engine::ProcResult r = db->call(u"Sabte_Draft;1"_s, p);
        EXPECT_EQ(r.returnValue, DraftSaved);
        return r.output(u"NuDraft"_s).toLongLong();
    }
    static engine::Params customer(const QString& title)
    {
        return {{u"Customer_Title"_s, title},
                {u"Customer_Addr"_s, u"تهران"_s},
                {u"Customer_Tel"_s, u"021"_s},
                {u"PlaceOfKalaDelivery"_s, QVariant()},
                {u"Exp_PreFactor_Date"_s, u"1403/03/01"_s},
                {u"KindOfBalance"_s, kindOfBalanceText(true, 0)},
                {u"GarantySharayet"_s, QVariant()},
                {u"DescRiption"_s, QVariant()},
                {u"V_Code"_s, u"7"_s},
                {u"PCode_MarketMan"_s, QVariant()},
                {u"PCode_Messenger"_s, QVariant()},
                {u"CustomerSign"_s, QVariant()}};
    }
    static engine::Params pair(Type_EDrat kind, const QVariant& number)
    {
        // The number alone does not identify a draft, because each kind may have its own number 1.
        // The number stays a QVariant so that a test can send an integer, a numeral as text, or
        // text that is no number.
        const EditDraftKind k = *editDraftKind(kind);
        return {{u"NuDraft"_s, number},
                {u"D_Kind"_s, QString::number(k.dKind)},
                {u"D_Type"_s, QString::number(k.dType)}};
    }
    engine::ProcResult view(Type_EDrat kind, const QVariant& number)
    {
        // On success the return value is the id of the new temporary document. The tests that go
        // on to use it first check that it is above 0.
        return db->call(u"Create_View_Draft;1"_s, pair(kind, number));
    }
    engine::ProcResult correctDraft(Type_EDrat kind, qint64 number, qint64 tmp, const QString& party,
                                    const QString& title = u"خريدار دوم"_s)
    {
        engine::Params p = customer(title);
        const engine::Params key = pair(kind, number);
        // The key parameters are merged into the customer header one by one. The two sets share no
        // name, so nothing is overwritten here.
        for (auto it = key.cbegin(); it != key.cend(); ++it)
            p.insert(it.key(), it.value());
        p.insert(u"TmpId"_s, tmp);
        p.insert(u"D_TarafAccCode"_s, party);
        p.insert(u"Exporter"_s, u"XYZ"_s); // the exporter of a draft never changes
        // This replaces the 7 that customer() put in. With 8 sent for V_Code and XYZ for the
        // exporter, the stored row shows which one a correction takes over: V_Code becomes 8 while
        // the exporter stays APP.
        p[u"V_Code"_s] = u"8"_s;
        return db->call(u"Correction_Draft;1"_s, p);
    }
    engine::ProcResult del(Type_EDrat kind, qint64 number)
    {
        return db->call(u"Del_Draft;1"_s, pair(kind, number));
    }
    engine::ProcResult changeDate(Type_EDrat kind, qint64 number, const QString& date)
    {
        engine::Params p = pair(kind, number);
        p.insert(u"Draft_Date"_s, date);
        return db->call(u"Change_Draft_Date;1"_s, p);
    }
    void execOn(const QString& sql, const engine::Params& p) { db->exec(sql, p); }
    // Both flags are set on every row of Years, and they stay set until a test writes them back to
    // 0. A test that goes on to save, correct or void must do that first.
    void closeYear() { inst->connect()->exec(u"UPDATE Years SET Create_Next_Year = 1, Trans_Hesab = 1"_s); }

    // Everything that is the saved drafts, and the temporary documents.
    QStringList drafts()
    {
        // The tables are read whole rather than for one draft, so a change that strays to another
        // draft shows up as well. confirmNote and NextStatusKind are not among the columns, so
        // what mark() writes does not appear in this snapshot.
        QStringList all = rowsOf(uR"sql(SELECT Id, D_Kind, D_Type, NuDraft, Items, Sum_Price, Sum_Takhfif,
            Tot_Price, Sum_Afzayandeh, Draft_ShDate, Note, Draftt_AccCode, V_Code, Exporter FROM H_Draft)sql"_s);
        all << rowsOf(u"SELECT RowID, D_Id, K_Code, K_Qty1, Price, Takhfif, Sum_Price FROM D_Draft"_s)
            << rowsOf(u"SELECT HDraft_ID, OU_Id, OU_Price FROM D_Draft_OU"_s)
            << rowsOf(u"SELECT D_Id, Customer_Title, Customer_Tel FROM H_PreFactor"_s);
        return all;
    }
    QStringList temporary()
    {
        // This too covers every temporary document, not just the one a test sends. A refusal that
        // consumed, altered or left behind any header, line or addition would change the lists.
        QStringList all = rowsOf(u"SELECT Id, Items, Tot_Price FROM TmpHFactor"_s);
        all << rowsOf(u"SELECT RowID, Id, K_Code, K_Qty1 FROM TmpDFactor"_s)
            << rowsOf(u"SELECT H_Id, OU_Id, OU_Price FROM TmpFOU"_s);
        return all;
    }
    // The draft of the kind and number (numbers repeat across kinds).
    qint64 idOf(Type_EDrat kind, qint64 number)
    {
        engine::Params p = pair(kind, number);
        return db
            ->scalar(u"SELECT Id FROM H_Draft WHERE NuDraft = :NuDraft AND D_Kind = :D_Kind AND "
                     "D_Type = :D_Type"_s,
                     p)
            .toLongLong();
    }
    void mark(Type_EDrat kind, qint64 number, const QString& column, const QString& value)
    {
        // A column name cannot be a bound parameter, so it is put into the text with arg(), while
        // the value and the id are bound. The id is looked up first because the number may exist
        // under several kinds.
        db->exec(u"UPDATE H_Draft SET %1 = :V WHERE Id = :Id"_s.arg(column),
                 {{u"V"_s, value}, {u"Id"_s, idOf(kind, number)}});
    }
};

TEST_P(DraftEditProceduresTest, TheViewCopiesHeaderLinesAndAdditionsIntoANewTemporaryDocument)
{
    const qint64 nu = saveDraft(TEB_PreFo);
    const QStringList before = drafts();
    // The number goes in as text here and as an integer in other tests, and the draft must be
    // found either way.
    const engine::ProcResult r = view(TEB_PreFo, QString::number(nu));
    ASSERT_GT(r.returnValue, 0);
    const engine::Params t{{u"T"_s, r.returnValue}};
    // Amounts are stored times 10000. The lines give 2 x 1,000 + 1 x 2,500 = 4,500, stored as
    // 45000000. Less the discount of 500 and plus the addition of 300 the total is 4,300, stored
    // as 43000000.
    EXPECT_EQ(
        rowsOf(uR"sql(SELECT NuFactor, Tarikh_faktor, Note, Items, Sum_Price, Tot_Takhfif, Sum_Afzayandeh,
        Tot_Price FROM TmpHFactor WHERE Id = :T)sql"_s,
               t),
        QStringList{u"%1|1403/02/10|يادداشت|2|45000000|5000000|3000000|43000000"_s.arg(nu)});
    // A line's Sum_Price is quantity times price before the discount: B keeps 25000000 with its
    // Takhfif of 5000000 beside it. The discount is taken off only in the header's total.
    EXPECT_EQ(rowsOf(u"SELECT K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif, Sum_Price FROM TmpDFactor "
                     "WHERE Id = :T"_s,
                     t),
              (QStringList{u"F|100|%1|2|10000000|0|20000000"_s.arg(kA),
                           u"F|100|%1|1|25000000|5000000|25000000"_s.arg(kB)}));
    EXPECT_EQ(rowsOf(u"SELECT OU_Id, OU_SanadDesc, OU_Price FROM TmpFOU WHERE H_Id = :T"_s, t),
              QStringList{u"%1|حمل|3000000"_s.arg(additionOu())});
    // The temporary lines take new ids; the draft is untouched.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor T JOIN D_Draft D ON D.RowID = T.RowID"_s), 0);
    EXPECT_EQ(drafts(), before);
}

TEST_P(DraftEditProceduresTest, EveryRefusalOfTheViewChangesNothing)
{
    const qint64 proforma = saveDraft(TEB_PreFo);
    const qint64 request = saveDraft(TEB_RequireKharid);
    const qint64 empty = saveDraft(TEB_PreKH);
    // The lines are removed directly and the header stays, which gives a draft that can be found
    // but has nothing to copy.
    db->exec(u"DELETE FROM D_Draft WHERE D_Id = :D"_s, {{u"D"_s, idOf(TEB_PreKH, empty)}});
    struct Case {
        const char* what;
        std::function<void()> prepare;
        Type_EDrat kind;
        QVariant number;
        int code;
    };
    // The cases run in order on the same three drafts and what one prepares stays for the next.
    // The request still bears the issued mark when the year is closed, yet ViewDraftFailed is
    // expected, so the closed year is answered first. That case comes last because nothing here
    // opens the year again.
    const std::vector<Case> cases{
        {"an unknown number", [] {}, TEB_PreFo, 99, ViewDraftMissing},
        {"number 0", [] {}, TEB_PreFo, 0, ViewDraftMissing},
        {"a number that is not one", [] {}, TEB_PreFo, u"1x"_s, ViewDraftMissing},
        {"the number of another kind", [] {}, TEB_PreKH, proforma + 10, ViewDraftMissing},
        {"a draft without lines", [] {}, TEB_PreKH, empty, ViewDraftNoLines},
        {"a request goods left against",
         [&] { mark(TEB_RequireKharid, request, u"confirmNote"_s, kIssuedMark); }, TEB_RequireKharid, request,
         ViewDraftGoodsIssued},
        {"a converted proforma", [&] { mark(TEB_PreFo, proforma, u"NextStatusKind"_s, u"F"_s); }, TEB_PreFo,
         proforma, ViewDraftConverted},
        {"a closed year", [&] { closeYear(); }, TEB_RequireKharid, request, ViewDraftFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // The snapshots are taken after prepare(), so they hold the state just before the call and
        // a difference can only come from the view itself.
        const QStringList before = drafts();
        const QStringList tmp = temporary();
        EXPECT_EQ(view(c.kind, c.number).returnValue, c.code);
        EXPECT_EQ(drafts(), before);
        EXPECT_EQ(temporary(), tmp);
    }
}

TEST_P(DraftEditProceduresTest, ACorrectionKeepsIdNumberKindAndExporterAndReplacesTheContent)
{
    // A second draft of the same kind stands beside the corrected one, so a correction that
    // reached beyond its own number would be noticed.
    const qint64 other = saveDraft(TEB_PreFo);
    const qint64 nu = saveDraft(TEB_PreFo);
    const qint64 id = idOf(TEB_PreFo, nu);
    // Taken before the view makes its copy. Once the correction has consumed that copy, the
    // temporary tables must be back to exactly this.
    const QStringList otherTemporary = temporary();
    const qint64 tmp = view(TEB_PreFo, nu).returnValue;
    ASSERT_GT(tmp, 0);
    const engine::Params t{{u"T"_s, tmp}, {u"K"_s, kA}};
    // The copy is edited with plain statements: A goes to 5 pieces with a tax of 700, B and the
    // addition are deleted, and C is added. Each kind of change, altered, removed and new, thus
    // has to reach the draft.
    db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 5, K_Tax = 700 * 10000 WHERE Id = :T AND K_Code = :K"_s, t);
    db->exec(u"DELETE FROM TmpDFactor WHERE Id = :T AND K_Code <> :K"_s, t);
    const qint64 c = addLine(tmp, at(kC, 1, 3000));
    db->exec(u"DELETE FROM TmpFOU WHERE H_Id = :T"_s, t);
    const QStringList untouched = rowsOf(u"SELECT * FROM H_Draft WHERE NuDraft = :N"_s, {{u"N"_s, other}});

    ASSERT_EQ(correctDraft(TEB_PreFo, nu, tmp, kCreditor).returnValue, DraftCorrected);
    // The new sums follow from the edited lines: 5 x 1,000 + 1 x 3,000 = 8,000, stored as
    // 80000000. The tax of 700 brings the total to 8,700, stored as 87000000. Discount and
    // additions fall to 0, because B and the addition are gone.
    EXPECT_EQ(
        rowsOf(uR"sql(SELECT Id, D_Kind, D_Type, NuDraft, Items, Sum_Price, Sum_Takhfif, Sum_Tax,
        Sum_Afzayandeh, Tot_Price, Draft_ShDate, Draftt_AccCode, V_Code, Exporter FROM H_Draft
        WHERE NuDraft = :N)sql"_s,
               {{u"N"_s, nu}}),
        QStringList{u"%1|1|1|%2|2|80000000|0|7000000|0|87000000|1403/02/10|%3|8|APP"_s.arg(id).arg(nu).arg(
            kCreditor)});
    EXPECT_EQ(rowsOf(u"SELECT K_Code, K_Qty1, Tax FROM D_Draft WHERE D_Id = :D"_s, {{u"D"_s, id}}),
              (QStringList{u"%1|5|7000000"_s.arg(kA), u"%1|1|0"_s.arg(kC)}));
    // The id that addLine() gave to the temporary line must be the RowID of the draft line. A
    // correction carries line ids over, whereas a view hands out new ones.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_Draft WHERE RowID = "_s + QString::number(c)), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_Draft_OU WHERE HDraft_ID = "_s + QString::number(id)), 0);
    EXPECT_EQ(
        rowsOf(u"SELECT Customer_Title, Customer_Tel FROM H_PreFactor WHERE D_Id = :D"_s, {{u"D"_s, id}}),
        QStringList{u"خريدار دوم|021"_s});
    // The temporary document is consumed, the other draft untouched, the change recorded.
    EXPECT_EQ(temporary(), otherTemporary);
    EXPECT_EQ(rowsOf(u"SELECT * FROM H_Draft WHERE NuDraft = :N"_s, {{u"N"_s, other}}), untouched);
    // A correction is recorded with Ac_Kind 2, the session's user, the name of the draft kind and
    // the draft's number. A voiding uses Ac_Kind 3.
    EXPECT_EQ(rowsOf(u"SELECT Db_UserID, Ac_Kind, Ac_Desc, Ref_Nu FROM UsersActivity WHERE Ac_Kind = 2"_s),
              QStringList{u"7|2|پیش فاکتور فروش|%1"_s.arg(nu)});
}

TEST_P(DraftEditProceduresTest, EveryRefusalOfTheCorrectionChangesNothingAndKeepsTheTemporaryDocument)
{
    struct Case {
        const char* what;
        Type_EDrat kind;
        // Prepares the case on the draft and its copy; answers the temporary id to send.
        std::function<qint64(DraftEditProceduresTest&, qint64 nu, qint64 tmp)> prepare;
        QString party;
        int code;
    };
    // The marks are set on the draft after its copy was made, since the view itself would refuse a
    // marked draft. For the copy of another number, a second draft is saved and viewed and its
    // temporary id is sent with the first draft's number, so document and number do not match.
    const std::vector<Case> cases{
        {"a line without a price", TEB_PreFo,
         [](DraftEditProceduresTest& t, qint64, qint64 tmp) {
             t.addLine(tmp, t.at(t.kC, 1, 0));
             return tmp;
         },
         kDebtor, CorrectDraftBadLine},
        {"no line left", TEB_PreKH,
         [](DraftEditProceduresTest& t, qint64, qint64 tmp) {
             t.execOn(u"DELETE FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, tmp}});
             return tmp;
         },
         kCreditor, CorrectDraftBadLine},
        {"a request goods left against meanwhile", TEB_RequireKharid,
         [](DraftEditProceduresTest& t, qint64 nu, qint64 tmp) {
             t.mark(TEB_RequireKharid, nu, u"confirmNote"_s, kIssuedMark);
             return tmp;
         },
         kDebtor, CorrectDraftGoodsIssued},
        {"converted meanwhile", TEB_PreFo,
         [](DraftEditProceduresTest& t, qint64 nu, qint64 tmp) {
             t.mark(TEB_PreFo, nu, u"NextStatusKind"_s, u"F"_s);
             return tmp;
         },
         kDebtor, CorrectDraftConverted},
        {"no party", TEB_PreFo, [](DraftEditProceduresTest&, qint64, qint64 tmp) { return tmp; }, u""_s,
         CorrectDraftNoParty},
        {"a party the chart does not hold", TEB_PreFo,
         [](DraftEditProceduresTest&, qint64, qint64 tmp) { return tmp; }, u"999"_s, CorrectDraftNoParty},
        {"the copy of another number", TEB_PreFo,
         [](DraftEditProceduresTest& t, qint64, qint64) {
             return t.view(TEB_PreFo, t.saveDraft(TEB_PreFo)).returnValue;
         },
         kDebtor, CorrectDraftFailed},
        {"no temporary document", TEB_PreFo,
         [](DraftEditProceduresTest&, qint64, qint64) { return qint64(999999); }, kDebtor,
         CorrectDraftFailed},
        {"a closed year", TEB_PreFo,
         [](DraftEditProceduresTest& t, qint64, qint64 tmp) {
             t.closeYear();
             return tmp;
         },
         kDebtor, CorrectDraftFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a draft and a copy of its own, so a mark or a spoilt line from one case
        // cannot decide the result of the next.
        const qint64 nu = saveDraft(c.kind);
        const qint64 copy = view(c.kind, nu).returnValue;
        ASSERT_GT(copy, 0);
        const qint64 tmp = c.prepare(*this, nu, copy);
        // Some cases change rows or make another draft in prepare(), so the state to compare with
        // exists only now.
        const QStringList before = drafts();
        const QStringList tmpRows = temporary();
        const qint64 activity = count(u"SELECT COUNT(*) FROM UsersActivity"_s);
        EXPECT_EQ(correctDraft(c.kind, nu, tmp, c.party).returnValue, c.code);
        EXPECT_EQ(drafts(), before);
        EXPECT_EQ(temporary(), tmpRows);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM UsersActivity"_s), activity);
        // The year is opened again after every case, because the next one starts by saving a new
        // draft. For the cases that did not close it this changes nothing.
        inst->connect()->exec(u"UPDATE Years SET Create_Next_Year = 0, Trans_Hesab = 0"_s);
    }
    // A draft voided after its copy was made is gone.
    const qint64 nu = saveDraft(TEB_PreFo);
    // The copy outlives the voiding of its draft, so the correction is sent with a real temporary
    // document and fails only because the number is no longer there.
    const qint64 tmp = view(TEB_PreFo, nu).returnValue;
    ASSERT_EQ(del(TEB_PreFo, nu).returnValue, DraftDeleted);
    EXPECT_EQ(correctDraft(TEB_PreFo, nu, tmp, kDebtor).returnValue, CorrectDraftMissing);
}

TEST_P(DraftEditProceduresTest, VoidingTakesEveryRowOfTheDraftAndEachRefusalNone)
{
    const qint64 proforma = saveDraft(TEB_PreFo);
    const qint64 request = saveDraft(TEB_RequireKharid);
    const qint64 purchase = saveDraft(TEB_PreKH);
    struct Case {
        const char* what;
        std::function<void()> prepare;
        Type_EDrat kind;
        qint64 number;
        int code;
    };
    // Only the closed-year case uses the purchase draft, which bears no mark. It can therefore
    // still be voided below once the year is open again.
    const std::vector<Case> cases{
        {"an unknown number", [] {}, TEB_PreFo, 99, DelDraftMissing},
        {"the number of another kind", [] {}, TEB_PreKH, request + 10, DelDraftMissing},
        {"a converted proforma", [&] { mark(TEB_PreFo, proforma, u"NextStatusKind"_s, u"F"_s); }, TEB_PreFo,
         proforma, DelDraftConverted},
        {"a request goods left against",
         [&] { mark(TEB_RequireKharid, request, u"confirmNote"_s, kIssuedMark); }, TEB_RequireKharid, request,
         DelDraftGoodsIssued},
        {"a closed year", [&] { closeYear(); }, TEB_PreKH, purchase, DelDraftFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const QStringList before = drafts();
        EXPECT_EQ(del(c.kind, c.number).returnValue, c.code);
        EXPECT_EQ(drafts(), before);
    }
    // Neither the three saves nor the refused voidings leave an activity row, so the single row
    // expected at the end comes from the successful voiding.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM UsersActivity"_s), 0);
    inst->connect()->exec(u"UPDATE Years SET Create_Next_Year = 0, Trans_Hesab = 0"_s);

    // The id has to be read before the voiding, because idOf() finds it through the header row
    // that is about to go.
    const qint64 id = idOf(TEB_PreKH, purchase);
    ASSERT_EQ(del(TEB_PreKH, purchase).returnValue, DraftDeleted);
    const QString d = QString::number(id);
    // saveDraft() gave the draft two lines and an addition, so these zeros mean that rows were
    // removed. The count of 2 further down shows that the proforma and the request are still
    // there.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft WHERE Id = "_s + d), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_Draft WHERE D_Id = "_s + d), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM D_Draft_OU WHERE HDraft_ID = "_s + d), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_PreFactor WHERE D_Id = "_s + d), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft"_s), 2);
    EXPECT_EQ(rowsOf(u"SELECT Db_UserID, Ac_Kind, Ac_Desc, Ref_Nu FROM UsersActivity"_s),
              QStringList{u"7|3|پیش فاکتور خرید|%1"_s.arg(purchase)});
}

TEST_P(DraftEditProceduresTest, TheDateChangeWritesBothColumnsInsideTheYearOnly)
{
    const qint64 nu = saveDraft(TEB_PreFo);
    const auto dates = [&] {
        return rowsOf(u"SELECT Tarikh_Draft, D_Tarikh, Draft_ShDate FROM H_Draft WHERE NuDraft = :N"_s,
                      {{u"N"_s, nu}});
    };
    const QStringList before = dates();
    struct Case {
        const char* what;
        Type_EDrat kind;
        qint64 number;
        QString date;
        int code;
    };
    // Month 13 is no date at all. 1402/12/29 is the day before the year begins and 1404/01/01 the
    // day after it ends, so an error of one day at either bound would be caught.
    const std::vector<Case> refusals{
        {"an unknown number", TEB_PreFo, 99, u"1403/05/01"_s, DraftDateMissing},
        {"no date", TEB_PreFo, nu, u"1403/13/01"_s, DraftDateInvalid},
        {"before the year", TEB_PreFo, nu, u"1402/12/29"_s, DraftDateBeforeYear},
        {"after the year", TEB_PreFo, nu, u"1404/01/01"_s, DraftDateAfterYear},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(changeDate(c.kind, c.number, c.date).returnValue, c.code);
        EXPECT_EQ(dates(), before);
    }
    // 1403/12/30 is the last day of the year, 2025-03-20, and is still accepted: the upper bound
    // is inclusive.
    ASSERT_EQ(changeDate(TEB_PreFo, nu, u"1403/12/30"_s).returnValue, DraftDateChanged);
    const QStringList after = dates();
    ASSERT_EQ(after.size(), 1);
    const QStringList cells = after[0].split(u'|');
    // Only the first ten characters are compared, which is the date without its time part. Both
    // Gregorian columns must move together with the solar text.
    EXPECT_EQ(cells[0].left(10), u"2025-03-20"_s);
    EXPECT_EQ(cells[1].left(10), u"2025-03-20"_s);
    EXPECT_EQ(cells[2], u"1403/12/30"_s);
    // The date sent next lies well inside the year, so only the closing can be the reason for the
    // refusal. Re-dating has its own code for a closed year, where view, correction and voiding
    // answer their general failure.
    closeYear();
    EXPECT_EQ(changeDate(TEB_PreFo, nu, u"1403/05/01"_s).returnValue, DraftDateYearClosed);
    EXPECT_EQ(dates(), after);
}

// Every test above runs once per engine, so the SQL written in the tests has to be valid on both.
INSTANTIATE_TEST_SUITE_P(Engines, DraftEditProceduresTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
