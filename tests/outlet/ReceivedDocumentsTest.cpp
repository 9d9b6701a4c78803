// The documents the head office sends, against the stand-in on loopback, on a test installation of each
// engine: goods sent booked as purchases (or opening stock), goods taken back as purchase returns, price
// decrees applied once, and the stock-count exchange; each case checks what the outlet's books and the
// head office hold afterwards, and the faults that must leave exactly one local document and one
// acknowledgement.
#include "OutletYearFixture.h"
#include "SyncFaultHarness.h"

#include "core/data/TMSConnection.h"
#include "core/ui/FormRegistry.h"
#include "outlet/forms/OutletForms.h"
#include "outlet/soap/Codec.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using headoffice::FaultKind;
using outlettest::Recorder;

namespace
{

// The account a booked sending credits and a return debits. SetUp ties it to the customer code HO.
const QString kHeadOfficeAccount = u"2001000100009"_s;
// SetUp names this account in AutoHesab as the one for stock-count differences: a shortage is
// debited to it and a surplus credited. Without that entry a count is not settled at all, as a
// case of VerdictCases shows.
const QString kMissingAccount = u"50010014"_s;

// Quantity and price stay as text because amount() parses them the way wire values are read, which
// keeps fractions such as 0.5 exact.
struct GoodsLine {
    QString code;
    QString qty, price; // wire texts
};

class ReceivedDocumentsTest : public outlettest::OutletYearFixture
{
protected:
    void SetUp() override
    {
        OutletYearFixture::SetUp();
        useDemoStandInWithGoodsBasics();
        // A fatal assertion inside a called helper only leaves that helper, so the failure has to
        // be asked for here before the database is touched.
        if (HasFatalFailure())
            return;
        // This code leads to the head office's account: Oz_CntCode names HO, Guys holds HO and
        // Guys_Acc maps it to kHeadOfficeAccount. Invoices get their Credit_AccCode and
        // Debit_AccCode from that chain, so the three entries must agree.
        year->exec(u"UPDATE Oz_Option SET Oz_CntCode = 'HO'"_s);
        // Both accounts must exist before AutoHesab and Guys_Acc refer to them. The procedure
        // reports its result in the output Message, where 0 means the account was made.
        for (const auto& [code, name] :
             {std::pair{kHeadOfficeAccount, u"مرکز"_s}, {kMissingAccount, u"کسري کالا"_s}})
            ASSERT_EQ(year->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                       {u"L_Bestan"_s, 0},
                                                       {u"Can_Child"_s, false},
                                                       {u"ReadOnly"_s, false},
                                                       {u"Acc_Code"_s, code},
                                                       {u"Acc_Name"_s, name},
                                                       {u"Status"_s, QVariant()},
                                                       {u"Acc_Type"_s, QVariant()}})
                          .output(u"Message"_s)
                          .toInt(),
                      0);
        year->exec(u"UPDATE AutoHesab SET Acc_Hesabe_Mafghod = :M"_s, {{u"M"_s, kMissingAccount}});
        year->exec(u"INSERT INTO Guys (Guy_Code, G_Name) VALUES ('HO', 'مرکز')"_s);
        year->exec(u"INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES ('HO', :A)"_s,
                   {{u"A"_s, kHeadOfficeAccount}});
        // A1 and B1 carry the documents. C1 is never moved, so stock lists read from warehouse 1
        // end with a third value of 0.
        for (const QString& k : {u"A1"_s, u"B1"_s, u"C1"_s})
            item(k);
    }

public:
    // Members from here on are public because the arrange functions in VerdictCases call exec
    // through a reference to this class, which protected access would refuse from a test's derived
    // class. Calling item twice with one code is harmless, as both inserts check for an existing
    // row.
    void item(const QString& code)
    {
        year->exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1)
                          SELECT :K, :K, '10', 1 WHERE NOT EXISTS (SELECT 1 FROM KalaId WHERE K_Code = :K))sql"_s,
                   {{u"K"_s, code}});
        // Goods are kept in the outlet's warehouse.
        year->exec(uR"sql(INSERT INTO Inventory (A_Code, K_Code)
                          SELECT '1', :K WHERE NOT EXISTS (SELECT 1 FROM Inventory WHERE A_Code = '1' AND K_Code = :K))sql"_s,
                   {{u"K"_s, code}});
    }

    // The text has to be a valid wire decimal, because the parsed result is dereferenced without a
    // check.
    static Currency amount(const QString& text) { return *soap::parseWireDecimal(text); }

    // A goods document offered until acknowledged; its header sums the lines (less `short` ten-thousandths).
    static headoffice::Offer goods(bool sending, int id, const QString& kind, const QList<GoodsLine>& lines,
                                   qint64 shortBy = 0, std::optional<int> draft = std::nullopt)
    {
        // The letter sits inside some field names and at the end of others: for a sending the
        // header gets OZ_RKind, Oz_IDR, Oz_NuR and Oz_RDate, for a taking back OZ_HKind, Oz_IDH,
        // Oz_NuH and Oz_HDate.
        const QString p = sending ? u"R"_s : u"H"_s;
        soap::Record h = soap::Record::row(sending ? u"Oz_RList"_s : u"Oz_HList"_s);
        Currency sum;
        headoffice::Offer o{h, {}, false, std::nullopt};
        for (const GoodsLine& l : lines) {
            soap::Record d = soap::Record::row(sending ? u"Oz_DR"_s : u"Oz_DH"_s);
            // The line total is rounded half up to four decimals: 0.5 at 3,000 gives 1,500.
            // Discount, tax and cost fields stay 0, so this product is also the line's net amount.
            const Currency gross = amount(l.qty).multiplied(amount(l.price).toDouble(), Rounding::HalfUp);
            d.setText(u"KCode"_s, l.code)
                .setDecimal(u"K_Qty"_s, amount(l.qty))
                .setDecimal(u"K_Price"_s, amount(l.price))
                .setDecimal(u"K_Arzesh"_s, Currency())
                .setDecimal(u"K_Hazine"_s, Currency())
                .setDecimal(u"K_Takh"_s, Currency())
                .setDecimal(u"K_Tax"_s, Currency())
                .setDecimal(u"SumPrice"_s, gross);
            sum += gross;
            o.lines << d;
        }
        // The document number is 100 more than its id, so sending 7 carries number 107 and the two
        // cannot be mistaken for each other in a check. shortBy is added to the sum in
        // ten-thousandths: with 1, a line of 2 at 1,500 gets a header total of 3,000.0001.
        h.setText(u"OZ_"_s + p + u"Kind"_s, kind)
            .setInteger(u"Oz_ID"_s + p, id)
            .setInteger(u"Oz_Nu"_s + p, 100 + id)
            .setDateTime(u"Oz_"_s + p + u"Date"_s, QDateTime(QDate(2026, 12, 1), QTime(9, 0)))
            .setInteger(u"Oz_"_s + p + u"Item"_s, lines.size())
            .setDecimal(u"Oz_"_s + p + u"SPrice"_s, sum + Currency::fromRaw(shortBy))
            .setDecimal(u"Oz_"_s + p + u"STakh"_s, Currency())
            .setDecimal(u"Oz_"_s + p + u"UTakh"_s, Currency());
        // Only a taking back can name the outlet's own request. The number is matched with NuDraft
        // in H_Draft; a draft passed with a sending is ignored.
        if (!sending && draft)
            h.setInteger(u"Oz_DraftNuInOutlet"_s, *draft);
        // The offer was made with a bare row before the lines were summed, so the finished header
        // has to be put in here.
        o.header = h;
        return o;
    }
    // The whole list is replaced and fresh offers are unacknowledged, so indexes given to
    // acknowledged() refer to the list last offered.
    void offerSendings(const QList<headoffice::Offer>& offers)
    {
        ho().withState([&](headoffice::State& s) { s.sendings = offers; });
    }
    void offerTakingsBack(const QList<headoffice::Offer>& offers)
    {
        ho().withState([&](headoffice::State& s) { s.takingsBack = offers; });
    }
    // Lines are numbered from 1 in the order given, and that rID comes back in OzRecipeChangePr_R.
    // An empty price list makes a decree with a header and no lines.
    static headoffice::Offer decree(int id, const QList<std::pair<QString, QString>>& prices)
    {
        soap::Record h = soap::Record::row(u"Oz_ApproveChangePriceH"_s);
        h.setInteger(u"Oz_AppID"_s, id)
            .setText(u"Oz_AppDesc"_s, u"مصوبه"_s)
            .setText(u"Oz_AppKind"_s, u"P"_s)
            .setDateTime(u"Oz_AppDate"_s, QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        headoffice::Offer o{h, {}, false, std::nullopt};
        int row = 0;
        for (const auto& [code, price] : prices) {
            soap::Record d = soap::Record::row(u"Oz_ApproveChangePriceD"_s);
            d.setInteger(u"AppID"_s, id).setText(u"K_Code"_s, code).setDecimal(u"NewPrice"_s, amount(price));
            d.setInteger(u"rID"_s, ++row);
            o.lines << d;
        }
        return o;
    }

    // A new TOutletSyncData is made for each run, so what one run knows of an earlier one has to
    // come from the database or the head office. last is emptied first; when a recorder is passed,
    // the texts go there and last stays empty.
    bool run(const std::function<bool(TOutletSyncData&)>& op, Recorder* recorder = nullptr)
    {
        last = Recorder();
        TOutletSyncData sync(*y->dm1->MSConnection1, recorder ? *recorder : last);
        const bool answer = op(sync);
        // Setting OUTLET_TEST_VERBOSE prints the errors and messages held in last, which helps
        // when a step answers false. Texts sent to a recorder of the caller's own are not printed.
        if (qEnvironmentVariableIsSet("OUTLET_TEST_VERBOSE"))
            for (const QString& m : last.bad + last.messages)
                std::cerr << m.toStdString() << std::endl;
        return answer;
    }
    // True does not mean acknowledged: a run also answers true when the acknowledgement was
    // refused or lost. It answers false when a booking fails, or when none of the offered
    // documents is of a kind that is booked.
    bool sendings(Recorder* r = nullptr)
    {
        return run([](TOutletSyncData& s) { return s.GetResidListFromCenter(); }, r);
    }
    // Unlike sendings, this can answer true although one of the documents failed, as long as the
    // loop could go on to the next.
    bool takingsBack(Recorder* r = nullptr)
    {
        return run([](TOutletSyncData& s) { return s.GetHavalehListFromCenter(); }, r);
    }
    // False may come after the prices were already changed: a decree whose report is not accepted
    // counts as unfinished and is reported again by a later run.
    bool decrees(Recorder* r = nullptr)
    {
        return run([](TOutletSyncData& s) { return s.GetListApprovedChangePrice(); }, r);
    }

    Recorder last; // what the last run told its report

    // One text per row, cells trimmed and joined with a bar. NULL becomes ∅ so that it differs
    // from an empty text: an untouched count reads ∅|∅|∅. Without an ORDER BY the row order is not
    // fixed, so queries that can return several rows sort them.
    QStringList rows(const QString& sql)
    {
        QStringList out;
        for (const engine::Row& r : year->query(sql).rows) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << (v.isNull() ? u"∅"_s : v.toString().trimmed());
            out << cells.join(u'|');
        }
        return out;
    }
    // Also used to read a single amount, such as an invoice's SumPrice, which then comes in
    // ten-thousandths.
    qint64 count(const QString& sql) { return year->scalar(sql).toLongLong(); }
    void exec(const QString& sql) { year->exec(sql); }
    QList<headoffice::Received> requests(const QString& operation)
    {
        QList<headoffice::Received> out;
        for (const headoffice::Received& r : ho().received())
            if (r.operation == operation)
                out << r;
        return out;
    }
    // An index beyond the offers answers false instead of reading past the list.
    bool acknowledged(bool sending, int index)
    {
        return ho().withState([&](headoffice::State& s) {
            const QList<headoffice::Offer>& offers = sending ? s.sendings : s.takingsBack;
            return index < offers.size() && offers[index].acknowledged;
        });
    }
    // Ten units of A1 at 1,000 and five of B1 at 2,000 in warehouse 1, from a sending booked and
    // acknowledged.
    void stockIn()
    {
        // This sending becomes purchase number 1, which is why the first surplus invoice in the
        // stock-count tests is number 2 and why their purchase count starts at 1.
        offerSendings(
            {goods(true, 1, u"KH"_s, {{u"A1"_s, u"10"_s, u"1000"_s}, {u"B1"_s, u"5"_s, u"2000"_s}})});
        ASSERT_TRUE(sendings());
        ASSERT_EQ(count(u"SELECT COUNT(*) FROM H_KH"_s), 1);
    }
    // Tag 7 of warehouse 1 counted as `counts` (the rest at their stock), valued and closed; its ST_ID.
    qint64 closedTag(const QList<std::pair<QString, double>>& counts, bool close = true)
    {
        // The number 7 is fixed here and repeated in send(), inquire(), verdict() and tagResult(),
        // so a test can have one such count. The checks are EXPECT because gtest's ASSERT cannot
        // be used in a function that returns a value.
        const engine::ProcResult made =
            year->call(u"New_StockTacking;1"_s, {{u"ST_Num"_s, 7},
                                                 {u"BeginDate"_s, QDate(2026, 12, 1)},
                                                 {u"Stock_ACode"_s, u"1"_s},
                                                 {u"VisibilityUSer"_s, QString()}});
        EXPECT_EQ(made.returnValue, 1);
        const qint64 st = made.output(u"ST_ID"_s).toLongLong();
        // The order matters: the fill gives each item its stock as the count, then the counts
        // named by the caller replace it. A1 with stock 10 and count 8 ends two short, while an
        // item not named shows no difference.
        year->call(u"Fill_StockTakingUncounted;1"_s, {{u"ST_ID"_s, st}, {u"FillKind"_s, 1}});
        for (const auto& [k, c] : counts)
            EXPECT_EQ(
                year->call(u"Set_StockTakingCount;1"_s,
                           {{u"ST_ID"_s, st}, {u"K_Code"_s, k}, {u"Count1"_s, c}, {u"AddToCount"_s, false}})
                    .returnValue,
                1);
        // The differences are valued before the count is closed, and the settlement needs those
        // values: a difference valued 0 blocks it. With close false the count stays open, which is
        // enough for the tests that only send it.
        if (close) {
            year->call(u"CalcArzesh_DStocking;1"_s,
                       {{u"StID"_s, st}, {u"inDate"_s, QDateTime::currentDateTime()}});
            EXPECT_EQ(year->call(u"Close_StockTaking;1"_s, {{u"ST_Num"_s, 7}}).returnValue, 1);
        }
        return st;
    }
    // The key is outlet 1, count 7. Calling this again replaces the earlier verdict, so a test can
    // go from NC to AC. The totals are fixed at 2,000 and have no bearing on the quantities
    // booked.
    void verdict(const QString& state)
    {
        ho().withState([&](headoffice::State& s) {
            soap::Record row = soap::Record::row(u"Oz_StockTackingStatus"_s);
            row.setInteger(u"OzCode"_s, 1)
                .setText(u"OzStkState"_s, state)
                .setText(u"OzStkDesc"_s, u"نظر مرکز"_s)
                .setDecimal(u"SumOfAdd"_s, Currency::fromUnits(2000))
                .setDecimal(u"SumOfKasr"_s, Currency::fromUnits(2000));
            s.verdicts.insert({1, 7}, row);
        });
    }
    // True means the head office recorded the count; the outlet then waits in state C|ST.
    bool send(Recorder* r = nullptr)
    {
        return run([](TOutletSyncData& s) { return s.SendStockTackingToCenter(7, QString()); }, r);
    }
    // A true answer covers more than a settlement: it also comes when the head office has not
    // reviewed the count yet, or has refused it.
    bool inquire(Recorder* r = nullptr)
    {
        return run([](TOutletSyncData& s) { return s.chkOzStockTackingResult(7); }, r);
    }
    // N|∅ is an outlet free to work, C|ST one waiting for the verdict on its stock count.
    QString outletState() { return rows(u"SELECT OzLastState, OzLStateReason FROM Oz_Option"_s).value(0); }
    // Stays ∅|∅|∅ until a verdict is settled. Afterwards a side that needed no invoice holds -1,
    // so AC|-1|2 is a surplus booked as purchase 2 with no shortage.
    QString tagResult()
    {
        return rows(u"SELECT CntResultKind, NuFactorMiss, NuFactorAdd FROM H_StockTaking WHERE ST_Num = 7"_s)
            .value(0);
    }
    // The invoices of the books: expense invoices, then purchases.
    QStringList invoiceCounts()
    {
        // Of a settled count, the shortage appears as an expense invoice and the surplus as a
        // purchase. After stockIn alone this is 0 and 1; after a settlement with both sides it is
        // 1 and 2.
        return {QString::number(count(u"SELECT COUNT(*) FROM H_FZ"_s)),
                QString::number(count(u"SELECT COUNT(*) FROM H_KH"_s))};
    }
};

// ---- Goods sent and taken back -----------------------------------------------------------------------

TEST_P(ReceivedDocumentsTest, SendingCases)
{
    // The cases share one installation, so the end of the loop has to undo what each one booked.
    struct Case {
        const char* what;
        QList<headoffice::Offer> offers;
        // The members are the operation, which call of it to hit, the kind of fault, the code to
        // answer with and the process to kill.
        std::optional<headoffice::ScriptedFault> fault;
        bool answer;
        QStringList invoices; // Credit_AccCode|Tot_Price of the purchases the run left
        QList<bool> acknowledged;
        // State A is a booking the head office is known to have acknowledged, B one whose
        // acknowledgement had no clear outcome. A booking that was cancelled or never made has no
        // row.
        QStringList inbox; // Source|Oz_Id|Doc_Kind|State
    };
    // Traced for the first case: 2 × 1,500 + 0.5 × 3,000 = 4,500, stored as 45000000. The refused
    // and the lost acknowledgement part ways: a clear refusal cancels the booking and removes its
    // row, while a lost answer keeps both, since the head office may have applied it. In the last
    // case ZZ is not an item of the outlet, so sending 7 fails and sending 8 is not tried although
    // it could be booked.
    const QList<Case> cases{
        {"a purchase booked, acknowledged with its numbers",
         {goods(true, 7, u"KH"_s, {{u"A1"_s, u"2"_s, u"1500"_s}, {u"B1"_s, u"0.5"_s, u"3000"_s}})},
         std::nullopt,
         true,
         {kHeadOfficeAccount + u"|45000000"_s},
         {true},
         {u"R|7|KH|A"_s}},
        {"a sum 0.0001 above its lines is not issued and is offered again",
         {goods(true, 7, u"KH"_s, {{u"A1"_s, u"2"_s, u"1500"_s}}, 1)},
         std::nullopt,
         false,
         {},
         {false},
         {}},
        {"only kinds that are not booked: nothing booked, false",
         {goods(true, 7, u"XX"_s, {{u"A1"_s, u"2"_s, u"1500"_s}}),
          goods(true, 8, u"FO"_s, {{u"A1"_s, u"1"_s, u"1"_s}})},
         std::nullopt,
         false,
         {},
         {false, false},
         {}},
        {"a refused acknowledgement leaves no invoice",
         {goods(true, 7, u"KH"_s, {{u"A1"_s, u"2"_s, u"1500"_s}})},
         headoffice::ScriptedFault{u"SetOzRasidProps"_s, 1, FaultKind::Code, -1, 0},
         true,
         {},
         {false},
         {}},
        {"an acknowledgement whose answer was lost keeps the invoice",
         {goods(true, 7, u"KH"_s, {{u"A1"_s, u"2"_s, u"1500"_s}})},
         headoffice::ScriptedFault{u"SetOzRasidProps"_s, 1, FaultKind::ApplyThenCut, 0, 0},
         true,
         {kHeadOfficeAccount + u"|30000000"_s},
         {true},
         {u"R|7|KH|B"_s}},
        {"a failed booking stops the loop",
         {goods(true, 7, u"KH"_s, {{u"ZZ"_s, u"1"_s, u"10"_s}}),
          goods(true, 8, u"KH"_s, {{u"A1"_s, u"1"_s, u"10"_s}})},
         std::nullopt,
         false,
         {},
         {false, false},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse id 7. A row left from the case before would make the next sending look
        // already booked, and it would only be acknowledged again.
        year->exec(u"DELETE FROM OzInbox"_s);
        // Faults and recorded requests of the case before must not reach into this one.
        ho().clearScript();
        ho().clearReceived();
        if (c.fault)
            ho().script(*c.fault);
        offerSendings(c.offers);
        EXPECT_EQ(sendings(), c.answer);
        EXPECT_EQ(rows(u"SELECT Credit_AccCode, Tot_Price FROM H_KH ORDER BY NuKH"_s), c.invoices);
        // Offers are matched by position, so the expected list must be as long as the offers for
        // each of them to be checked.
        for (int i = 0; i < c.acknowledged.size(); ++i)
            EXPECT_EQ(acknowledged(true, i), c.acknowledged[i]) << i;
        EXPECT_EQ(rows(u"SELECT Source, Oz_Id, Doc_Kind, State FROM OzInbox ORDER BY Oz_Id"_s), c.inbox);
        // Nothing of a failed booking stays behind, not even its temporary invoice.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor"_s), 0);
        // Clean up what this case booked so the next starts from an empty purchase book.
        for (const QString& n : rows(u"SELECT NuKH FROM H_KH"_s))
            year->call(u"Del_F_KH;1"_s,
                       {{u"NuKH"_s, n.toLongLong()}, {u"SaveDelFactor"_s, false}, {u"CHK_Ctrl"_s, false}});
    }
}

TEST_P(ReceivedDocumentsTest, AnAcknowledgementLostIsRepeatedNotBookedAgain)
{
    // The first run books purchase 1 and leaves it in state B. The second finds the same sending
    // offered again, sees its row in OzInbox and repeats only the acknowledgement.
    offerSendings({goods(true, 7, u"KH"_s, {{u"A1"_s, u"2"_s, u"1500"_s}})});
    // The head office never saw the acknowledgement: it offers the sending again.
    ho().script({u"SetOzRasidProps"_s, 1, FaultKind::CutBeforeApplying, 0, 0});
    // The lost acknowledgement does not make the run fail, because the goods are booked.
    EXPECT_TRUE(sendings());
    EXPECT_FALSE(acknowledged(true, 0));
    EXPECT_TRUE(sendings());
    EXPECT_EQ(rows(u"SELECT NuKH FROM H_KH"_s), QStringList{u"1"_s});
    EXPECT_TRUE(acknowledged(true, 0));
    const auto acks = requests(u"SetOzRasidProps"_s);
    // Both attempts are recorded although only the second was applied. They carry the same
    // OzRefId, so the reference belongs to the booking and is not made anew for each attempt.
    ASSERT_EQ(acks.size(), 2);
    EXPECT_EQ(acks[1].value(u"OzNuKh"_s), u"1"_s);
    EXPECT_EQ(acks[1].value(u"OzRefId"_s), acks[0].value(u"OzRefId"_s));
    EXPECT_EQ(rows(u"SELECT State FROM OzInbox"_s), QStringList{u"A"_s});

    // A row acknowledged whose answer was lost, and no longer offered, counts as acknowledged.
    offerSendings({goods(true, 9, u"KH"_s, {{u"A1"_s, u"1"_s, u"10"_s}})});
    ho().script({u"SetOzRasidProps"_s, 0, FaultKind::ApplyThenCut, 0, 0});
    // Sending 9 is acknowledged at the head office, but the outlet did not hear so and keeps state
    // B.
    EXPECT_TRUE(sendings());
    EXPECT_EQ(rows(u"SELECT State FROM OzInbox WHERE Oz_Id = 9"_s), QStringList{u"B"_s});
    ho().clearScript();
    // Nothing is offered now. A row in state B whose sending is missing from the offers is turned
    // to A without a further request.
    EXPECT_TRUE(sendings());
    EXPECT_EQ(rows(u"SELECT State FROM OzInbox WHERE Oz_Id = 9"_s), QStringList{u"A"_s});
    // Sendings 7 and 9, one purchase each, after four runs.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_KH"_s), 2);
}

TEST_P(ReceivedDocumentsTest, TheConsolesStepsReachTheEngineByTheirNames)
{
    // The console calls the three steps by name on its own engine: each books what it names.
    outlet::registerOutletForms();
    offerSendings({goods(true, 7, u"KH"_s, {{u"A1"_s, u"2"_s, u"1500"_s}})});
    offerTakingsBack({});
    ho().withState([](headoffice::State& st) { st.decrees = {decree(3, {{u"B1"_s, u"2500"_s}})}; });
    // The engine travels as a pointer inside a QVariant, so it has to outlive the call. ok tells
    // whether the name was found and the operation could run; without it, an unknown name would
    // look like a step that answered false.
    const auto byName = [this](const QString& name) {
        TOutletSyncData sync(*y->dm1->MSConnection1, last);
        bool ok = false;
        const QVariant answer = CallFormOperation(name, {QVariant::fromValue(&sync)}, &ok);
        return ok && answer.toBool();
    };
    EXPECT_TRUE(byName(u"GetResidListFromCenter"_s));
    EXPECT_EQ(rows(u"SELECT NuKH FROM H_KH"_s), QStringList{u"1"_s});
    // An empty list of takings back is a success, not a failure.
    EXPECT_TRUE(byName(u"GetHavalehListFromCenter"_s));
    EXPECT_TRUE(byName(u"GetListApprovedChangePrice"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzRecipeChangePr_H"_s), 1);
    bool ok = true;
    // Without an argument there is no engine to work on, so the answer converts to false.
    EXPECT_FALSE(CallFormOperation(u"GetResidListFromCenter"_s, {}, &ok).toBool())
        << "no engine, nothing run";
}

TEST_P(ReceivedDocumentsTest, TakingsBackCloseTheirRequestAndAFailedReturnOfStockDoesNotStop)
{
    // A return needs stock to take from: A1 starts at 10.
    stockIn();
    // The outlet's own request, number 31, which the second taking back names as its draft.
    year->exec(uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft, Exporter)
                      VALUES (900, '1', '1', 31, 'APP'))sql"_s);
    // The first document's header is 0.0001 above its lines, so it cannot be booked. For sendings
    // a failed booking ends the loop; here the second document must still be handled.
    offerTakingsBack({goods(false, 4, u"EYM"_s, {{u"A1"_s, u"1"_s, u"1000"_s}}, 1),
                      goods(false, 5, u"BKH"_s, {{u"A1"_s, u"3"_s, u"1000"_s}}, 0, 31)});
    EXPECT_TRUE(takingsBack());
    // The return is debited to the head office's account, the mirror of a purchase, and 10 − 3
    // leaves 7 in stock.
    EXPECT_EQ(rows(u"SELECT NuBKH, Debit_AccCode FROM H_BKH"_s), QStringList{u"1|"_s + kHeadOfficeAccount});
    EXPECT_EQ(rows(u"SELECT Mojodi FROM Inventory WHERE A_Code = '1' AND K_Code = 'A1'"_s),
              QStringList{u"7"_s});
    EXPECT_FALSE(acknowledged(false, 0));
    EXPECT_TRUE(acknowledged(false, 1));
    // The request is closed by pointing it at the booked return: the link number kept in OzInbox
    // is the one written to NextStatusLinkId, together with a conversion date.
    const QString link = rows(u"SELECT LinkNu FROM OzInbox WHERE Source = 'H'"_s).value(0);
    EXPECT_EQ(rows(u"SELECT NextStatusLinkId FROM H_Draft WHERE Id = 900"_s), QStringList{link});
    EXPECT_FALSE(
        rows(u"SELECT ConvertDate FROM H_Draft WHERE Id = 900 AND ConvertDate IS NOT NULL"_s).isEmpty());
}

TEST_P(ReceivedDocumentsTest, ARefusedTakingBackWhoseCancellationIsRefusedStaysAndIsAcknowledgedAgain)
{
    // Three runs: the first books the return and loses the acknowledgement, the second is refused
    // but cannot cancel, the third is accepted.
    stockIn();
    offerTakingsBack({goods(false, 5, u"BKH"_s, {{u"A1"_s, u"3"_s, u"1000"_s}})});
    // The first acknowledgement never arrives; by the next offer the return's voucher is final, the head
    // office refuses the acknowledgement and the cancellation is refused.
    ho().script({u"SetOzHavalehProps"_s, 1, FaultKind::CutBeforeApplying, 0, 0});
    ho().script({u"SetOzHavalehProps"_s, 2, FaultKind::Code, -1, 0});
    EXPECT_TRUE(takingsBack());
    // Marks the vouchers as final, which makes the cancellation in the next run impossible. It has
    // to come after the first run, since that run writes the return's voucher.
    year->exec(u"UPDATE HeadS SET Fiexd = 1"_s);
    EXPECT_TRUE(takingsBack());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_BKH"_s), 1);
    // The return could not be removed, so its row must stay in state B; otherwise the next offer
    // would book it a second time.
    EXPECT_EQ(rows(u"SELECT State FROM OzInbox WHERE Source = 'H'"_s), QStringList{u"B"_s});
    // No fault is scripted for the third call, so this acknowledgement is applied and settles the
    // row.
    EXPECT_TRUE(takingsBack());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_BKH"_s), 1);
    EXPECT_TRUE(acknowledged(false, 0));
    EXPECT_EQ(rows(u"SELECT State FROM OzInbox WHERE Source = 'H'"_s), QStringList{u"A"_s});
}

TEST_P(ReceivedDocumentsTest, ARefusedTakingBackIsCancelledAndItsRequestReopened)
{
    stockIn();
    year->exec(uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft, Exporter)
                      VALUES (900, '1', '1', 31, 'APP'))sql"_s);
    offerTakingsBack({goods(false, 5, u"BKH"_s, {{u"A1"_s, u"3"_s, u"1000"_s}}, 0, 31)});
    // An answer of -1 is a clear refusal, so the booking is undone in the same run, which still
    // answers true.
    ho().script({u"SetOzHavalehProps"_s, 1, FaultKind::Code, -1, 0});
    EXPECT_TRUE(takingsBack());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_BKH"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzInbox WHERE Source = 'H'"_s), 0);
    // All traces are reversed: the three units are back, the OzInbox row is gone, and the request
    // has neither date nor link, so a later offer can close it again.
    EXPECT_EQ(rows(u"SELECT Mojodi FROM Inventory WHERE A_Code = '1' AND K_Code = 'A1'"_s),
              QStringList{u"10"_s});
    EXPECT_EQ(rows(u"SELECT ConvertDate, NextStatusLinkId FROM H_Draft WHERE Id = 900"_s),
              QStringList{u"∅|∅"_s});
    // The user is told through the good list that the invoice was deleted because the head office
    // did not mark it.
    EXPECT_TRUE(last.good.contains(u"فاکتور مورد نظر به دلیل عدم علامت گذاری در مرکز حذف شد"_s));
}

TEST_P(ReceivedDocumentsTest, OpeningStockThenTheYearsFirstPurchaseNumberedOne)
{
    // Opening stock takes no purchase number, so the purchase that follows it is still the first
    // of the year.
    offerSendings({goods(true, 1, u"BYM"_s, {{u"A1"_s, u"4"_s, u"500"_s}}),
                   goods(true, 2, u"KH"_s, {{u"B1"_s, u"1"_s, u"700"_s}})});
    EXPECT_TRUE(sendings());
    EXPECT_EQ(rows(u"SELECT NuKH FROM H_KH"_s), QStringList{u"1"_s});
    // Having no invoice, the BYM row keeps LocalNu -1 and a negative LinkNu, and that -1 is also
    // what its acknowledgement carries as OzNuKh.
    EXPECT_EQ(
        rows(
            u"SELECT Doc_Kind, LocalNu, CASE WHEN LinkNu < 0 THEN 1 ELSE 0 END, State FROM OzInbox ORDER BY Oz_Id"_s),
        (QStringList{u"BYM|-1|1|A"_s, u"KH|1|0|A"_s}));
    const auto acks = requests(u"SetOzRasidProps"_s);
    ASSERT_EQ(acks.size(), 2);
    EXPECT_EQ(acks[0].value(u"OzNuKh"_s), u"-1"_s);
    // The four units also count as stock at the start of the year, not just as current stock.
    EXPECT_EQ(rows(u"SELECT BYearMojodi FROM Inventory WHERE A_Code = '1' AND K_Code = 'A1'"_s),
              QStringList{u"4"_s});
}

// ---- Price decrees ------------------------------------------------------------------------------------

// A company that keeps its price history finds a decree there: one change event with a retail line per item,
// from the old price to the decree's.
TEST_P(ReceivedDocumentsTest, ADecreesLinesAreInThePriceHistory)
{
    stockIn();
    // The history is written only for a company that asks for it. The rows are replaced so that
    // company 1 owns the test's year database and has the option set.
    y->master->exec(u"DELETE FROM Years"_s);
    y->master->exec(u"DELETE FROM Co_Options"_s);
    y->master->exec(u"INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme) VALUES (1, '1403', :Db)"_s,
                    {{u"Db"_s, testsupport::kYearDb}});
    y->master->exec(u"INSERT INTO Co_Options (Co_Id, LogPriceHistory) VALUES (1, 1)"_s);
    // Only A1 gets an old price. B1 has none, so its history line starts from 0.
    year->exec(u"UPDATE KalaId SET K_PrRe = :P WHERE K_Code = 'A1'"_s,
               {{u"P"_s, Currency::fromUnits(1000).raw()}});
    ho().withState([](headoffice::State& s) {
        s.decrees = {decree(4, {{u"A1"_s, u"1200"_s}, {u"B1"_s, u"2500"_s}})};
    });
    EXPECT_TRUE(decrees());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM PHistory_H"_s), 1);
    EXPECT_EQ(rows(u"SELECT K_Code, OldPr, NewPr, PrKind FROM PHistory_D ORDER BY K_Code"_s),
              (QStringList{u"A1|10000000|12000000|RE"_s, u"B1|0|25000000|RE"_s}));
}

TEST_P(ReceivedDocumentsTest, ADecreeIsAppliedOnceAndReportedAgainAfterAFailedReport)
{
    // The stock matters here: a decree's effect on value is the price change times the quantity on
    // hand.
    stockIn();
    year->exec(u"UPDATE KalaId SET K_PrRe = :P WHERE K_Code = 'A1'"_s,
               {{u"P"_s, Currency::fromUnits(1000).raw()}});
    year->exec(u"UPDATE KalaId SET K_PrRe = :P WHERE K_Code = 'B1'"_s,
               {{u"P"_s, Currency::fromUnits(2000).raw()}});
    ho().withState([](headoffice::State& s) {
        s.decrees = {decree(3, {{u"A1"_s, u"1200"_s}, {u"B1"_s, u"2500"_s}})};
    });
    // The head office answers the report with 1, which is no success.
    ho().script({u"SetOzApproveProps"_s, 1, FaultKind::Code, 1, 0});
    // The prices are changed and journalled before the report goes out, so a report that is not
    // accepted leaves the decree applied and the run false.
    EXPECT_FALSE(decrees());
    const QStringList prices{u"A1|12000000"_s, u"B1|25000000"_s};
    EXPECT_EQ(rows(u"SELECT K_Code, K_PrRe FROM KalaId WHERE K_Code IN ('A1', 'B1') ORDER BY K_Code"_s),
              prices);
    // Traced: A1 has 10 units rising by 200, which is 2,000, and B1 has 5 rising by 500, which is
    // 2,500. Together they make the 4,500 kept in the header as 45000000.
    EXPECT_EQ(
        rows(uR"sql(SELECT rID, K_Code, OldPrice, NewPrice, EffectedQty, SumPrice FROM OzRecipeChangePr_R
                          WHERE RecipeID = 3 ORDER BY rID)sql"_s),
        (QStringList{u"1|A1|10000000|12000000|10|20000000"_s, u"2|B1|20000000|25000000|5|25000000"_s}));
    // Kept to show that the second run leaves the journal row, with its operation id, exactly as
    // it was.
    const QStringList journal = rows(u"SELECT RecipeID, OzActID, SumEffectedPrice FROM OzRecipeChangePr_H"_s);
    ASSERT_EQ(journal.size(), 1);
    EXPECT_TRUE(journal[0].endsWith(u"|45000000"_s));
    const qint64 history = count(u"SELECT COUNT(*) FROM Pr_HistoryLog"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor"_s), 0);

    // Offered again: reported again with the same operation id, never applied again.
    year->exec(u"UPDATE KalaId SET K_PrRe = :P WHERE K_Code = 'A1'"_s,
               {{u"P"_s, Currency::fromUnits(1300).raw()}});
    EXPECT_TRUE(decrees());
    EXPECT_EQ(rows(u"SELECT K_PrRe FROM KalaId WHERE K_Code = 'A1'"_s), QStringList{u"13000000"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Pr_HistoryLog"_s), history);
    EXPECT_EQ(rows(u"SELECT RecipeID, OzActID, SumEffectedPrice FROM OzRecipeChangePr_H"_s), journal);
    const auto reports = requests(u"SetOzApproveProps"_s);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0].value(u"OzRefId"_s), reports[1].value(u"OzRefId"_s));
    // The reference sent to the head office is the OzActID stored in the journal, which is how a
    // later run can repeat it.
    EXPECT_EQ(u"3|"_s + reports[1].value(u"OzRefId"_s) + u"|45000000"_s, journal[0]);
    const auto batches = requests(u"N_TmpBill_Record"_s);
    ASSERT_EQ(batches.size(), 2);
    // The repeated batch still shows 1,200 for A1, so it is built from the journal and not from
    // the current price of 1,300.
    EXPECT_EQ(batches[0].value(u"streamedParams"_s), batches[1].value(u"streamedParams"_s));
    // The head gives 2 lines, 15 units, their value at old prices (10 × 1,000 + 5 × 2,000 =
    // 20,000) and the sum of the new prices (1,200 + 2,500 = 3,700). Each line then holds code,
    // quantity, old price and new price.
    EXPECT_EQ(batches[1].value(u"streamedParams"_s), u"2,15,20000,3700#A1,10,1000,1200#B1,5,2000,2500"_s);
    EXPECT_TRUE(ho().withState([](headoffice::State& s) { return s.decrees[0].acknowledged; }));
}

TEST_P(ReceivedDocumentsTest, ADecreeWithoutLinesIsHandledAndAnUndoneDecreeRestoresItsPrices)
{
    stockIn();
    year->exec(u"UPDATE KalaId SET K_PrRe = :P WHERE K_Code = 'A1'"_s,
               {{u"P"_s, Currency::fromUnits(1000).raw()}});
    // The empty decree comes first, so the second being applied shows that the loop went past it.
    ho().withState([](headoffice::State& s) {
        s.decrees = {decree(4, {}), decree(5, {{u"A1"_s, u"900"_s}})};
    });
    EXPECT_TRUE(decrees());
    // A decree without lines leaves no journal row, yet does not make the run fail.
    EXPECT_EQ(rows(u"SELECT RecipeID FROM OzRecipeChangePr_H"_s), QStringList{u"5"_s});
    EXPECT_EQ(rows(u"SELECT K_PrRe FROM KalaId WHERE K_Code = 'A1'"_s), QStringList{u"9000000"_s});

    // 123 is this procedure's answer for success. The undo takes A1 from 900 back to the 1,000
    // recorded as its old price, and removes the journal's header and lines.
    EXPECT_EQ(year->call(u"Outlet.Del_OzRecipeChangePrice;1"_s, {{u"RecipeID"_s, 5}}).returnValue, 123);
    EXPECT_EQ(rows(u"SELECT K_PrRe FROM KalaId WHERE K_Code = 'A1'"_s), QStringList{u"10000000"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzRecipeChangePr_H"_s) +
                  count(u"SELECT COUNT(*) FROM OzRecipeChangePr_R"_s),
              0);
    // A decree line for an item the outlet lacks stops the loop, leaving nothing.
    ho().withState([](headoffice::State& s) { s.decrees = {decree(6, {{u"ZZ"_s, u"900"_s}})}; });
    // ZZ is not an item of the outlet.
    EXPECT_FALSE(decrees());
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM OzRecipeChangePr_H"_s) + count(u"SELECT COUNT(*) FROM TmpHFactor"_s), 0);
}

// ---- Stock counts -------------------------------------------------------------------------------------

TEST_P(ReceivedDocumentsTest, StockCountLinesTravelInBatchesOfTwenty)
{
    // 42 items and the three from SetUp make 45 lines, sent as 20, 20 and 5. The codes are padded
    // to two digits, K01 to K42, so they sort in number order.
    for (int i = 1; i <= 42; ++i)
        item(u"K%1"_s.arg(i, 2, 10, QChar(u'0')));
    // Gives K01 a stock that differs from its count, so the two can be told apart in the batch:
    // 2.5 counted, 3 in stock.
    year->exec(u"UPDATE Inventory SET Mojodi = 3 WHERE K_Code = 'K01'"_s);
    closedTag({{u"K01"_s, 2.5}, {u"K02"_s, 0.0005}}, false);
    EXPECT_TRUE(send());
    const auto batches = requests(u"N_TmpBill_Record"_s);
    ASSERT_EQ(batches.size(), 3);
    QList<int> sizes;
    // The first field of a batch is its number of lines.
    for (const auto& b : batches)
        sizes << b.value(u"streamedParams"_s).section(u',', 0, 0).toInt();
    EXPECT_EQ(sizes, (QList<int>{20, 20, 5}));
    const QString first = batches[0].value(u"streamedParams"_s);
    // 2.5 × 1000 is 2500 and 0.0005 × 1000 is 0.5, a half, which goes up to 1; every other count is 0.
    EXPECT_TRUE(first.startsWith(u"20,2.5005,2501,3#"_s)) << first.toStdString();
    EXPECT_TRUE(first.contains(u"#K01,2.5,1000,3#"_s)) << first.toStdString();
    EXPECT_EQ(outletState(), u"C|ST"_s);
    // The request that records the count names the temporary id under which the batches were sent,
    // so the lines have to go first.
    EXPECT_EQ(requests(u"OzSabteStockTacking"_s).value(0).value(u"TmpId"_s), batches[0].value(u"Tmp_Id"_s));
}

TEST_P(ReceivedDocumentsTest, StockCountSendCases)
{
    // The script numbers calls across the whole test: four sends, four calls of
    // OzSabteStockTacking, each with its own answer.
    closedTag({{u"A1"_s, 1}}, false);
    // 1 is no success (123 is).
    ho().script({u"OzSabteStockTacking"_s, 1, FaultKind::Code, 1, 0});
    EXPECT_FALSE(send());
    EXPECT_EQ(outletState(), u"N|∅"_s);
    // "Already recorded" for a count this outlet never heard back on is a refusal.
    ho().script({u"OzSabteStockTacking"_s, 2, FaultKind::Code, -1, 0});
    EXPECT_FALSE(send());
    EXPECT_EQ(outletState(), u"N|∅"_s);
    EXPECT_TRUE(last.messages.contains(u"با این شماره قبلا انبار گردانی در مرکز ثبت شده است"_s));
    // Recorded, its answer lost; the resend answered "already recorded" means recorded.
    ho().script({u"OzSabteStockTacking"_s, 3, FaultKind::ApplyThenCut, 0, 0});
    ho().script({u"OzSabteStockTacking"_s, 4, FaultKind::Code, -1, 0});
    EXPECT_FALSE(send());
    EXPECT_EQ(outletState(), u"N|∅"_s);
    // The row in OzStockCountSend remembers a send whose answer never came. It alone makes the
    // next -1 mean success; with no such row, the same answer was a refusal in the send before.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzStockCountSend"_s), 1);
    EXPECT_TRUE(send());
    EXPECT_EQ(outletState(), u"C|ST"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzStockCountSend"_s), 0);
}

TEST_P(ReceivedDocumentsTest, AnAcceptedCountIsSettledOnceAndReportedAgain)
{
    stockIn();
    // A1 has 10 and is counted 8, two short. B1 has 5 and is counted 6, one over. The settlement
    // therefore needs both kinds of invoice.
    closedTag({{u"A1"_s, 8}, {u"B1"_s, 6}});
    ASSERT_TRUE(send());
    const QStringList before = invoiceCounts();

    verdict(u"NC"_s);
    // A count not reviewed yet is a normal answer: nothing is booked and the outlet keeps waiting.
    EXPECT_TRUE(inquire());
    EXPECT_EQ(invoiceCounts(), before);
    EXPECT_EQ(outletState(), u"C|ST"_s);
    EXPECT_EQ(tagResult(), u"∅|∅|∅"_s);

    verdict(u"AC"_s);
    // The report's answer is lost: the settlement stands and the next inquiry reports it again.
    ho().script({u"SetResultStockTacking"_s, 1, FaultKind::ApplyThenCut, 0, 0});
    EXPECT_TRUE(inquire());
    EXPECT_EQ(invoiceCounts(), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(tagResult(), u"AC|1|2"_s);
    // The outlet is free as soon as the settlement is booked, even though its report has no answer
    // yet.
    EXPECT_EQ(outletState(), u"N|∅"_s);
    // The message must quote the warehouse receipt of the surplus purchase, so it is read from the
    // invoice and not assumed. The voucher number between the two checked parts is left open.
    const QString surplusNote = rows(u"SELECT Nu_Resid FROM H_KH WHERE NuKH = 2"_s).value(0);
    EXPECT_TRUE(std::any_of(last.messages.cbegin(), last.messages.cend(), [&](const QString& m) {
        return m.startsWith(u" فاکتور مورد نظر صادر شد\r شماره فاکتور = 2\r شماره سند  = "_s) &&
               m.endsWith(u" شماره قبض انبار  =  "_s + surplusNote);
    })) << last.messages.join(u" / "_s).toStdString();
    // For a settlement, LocalNu is the shortage invoice and LinkNu the surplus purchase. State B
    // makes the next inquiry repeat the report instead of booking again.
    EXPECT_EQ(rows(u"SELECT Doc_Kind, LocalNu, LinkNu, State FROM OzInbox WHERE Source = 'S'"_s),
              QStringList{u"AC|1|2|B"_s});
    EXPECT_TRUE(inquire());
    EXPECT_EQ(invoiceCounts(), (QStringList{u"1"_s, u"2"_s}));
    const auto reports = ho().withState([](headoffice::State& s) { return s.stockCountResults; });
    // Two reports because the first was applied before its answer was lost. Both must carry the
    // same numbers.
    ASSERT_EQ(reports.size(), 2);
    for (const soap::Record& r : reports) {
        EXPECT_EQ(r.integer(u"NuFactorKasr"_s), 1);
        EXPECT_EQ(r.integer(u"NuFactorAdd"_s), 2);
    }
    EXPECT_EQ(rows(u"SELECT State FROM OzInbox WHERE Source = 'S'"_s), QStringList{u"A"_s});
    // The settlement brings the stock to the counted quantities of A1, B1 and C1.
    EXPECT_EQ(rows(u"SELECT Mojodi FROM Inventory WHERE A_Code = '1' ORDER BY K_Code"_s),
              (QStringList{u"8"_s, u"6"_s, u"0"_s}));
}

TEST_P(ReceivedDocumentsTest, VerdictCases)
{
    struct Case {
        const char* what;
        QString state;
        QList<std::pair<QString, double>> counts;
        // Runs after the count was sent and before the verdict, so it alters the outlet's data at
        // a moment when only the settlement can notice.
        std::function<void(ReceivedDocumentsTest&)> arrange;
        bool answer;
        QString tag;      // CntResultKind|NuFactorMiss|NuFactorAdd
        QString outlet;   // OzLastState|OzLStateReason
        QStringList made; // expense invoices, purchases
        QString message;  // one of the texts shown
    };
    // A1 counted 11 against 10 is a surplus alone, so the shortage side gets -1. In the two
    // blocked cases the settlement is all or nothing: B1 valued 0 also holds back the shortage of
    // A1, and the outlet goes on waiting in C|ST.
    const QList<Case> cases{
        {"refused: both numbers -1, the outlet free again",
         u"NA"_s,
         {{u"A1"_s, 8}},
         {},
         true,
         u"NA|-1|-1"_s,
         u"N|∅"_s,
         {u"0"_s, u"1"_s},
         u"اطلاعات انبارگردانی به درستی از مرکز دریافت شد\r\nشما می توانید به فعالیت خود ادامه دهید"_s},
        {"accepted without shortage: only the surplus",
         u"AC"_s,
         {{u"A1"_s, 11}},
         {},
         true,
         u"AC|-1|2"_s,
         u"N|∅"_s,
         {u"0"_s, u"2"_s},
         u"در انبار گردانی شما هیچ کالای جهت کسر از انبار وجود ندارد"_s},
        {"a difference valued 0: nothing issued",
         u"AC"_s,
         {{u"A1"_s, 8}, {u"B1"_s, 6}},
         [](ReceivedDocumentsTest& t) {
             t.exec(u"UPDATE D_StockTaking SET DiffPrice = 0 WHERE K_Code = 'B1'"_s);
         },
         false,
         u"∅|∅|∅"_s,
         u"C|ST"_s,
         {u"0"_s, u"1"_s},
         u"ارزش ریالی تعدادی از کالاها صفر میباشد و برای این کالاها نمی توان رسید و یا حواله صادر نمود\r\nبا "
         u"این "
         u"شرایط شما نمی توانید انبارگزدانی خود را به پایان برسانید"_s},
        {"no account for the differences: nothing issued",
         u"AC"_s,
         {{u"A1"_s, 8}, {u"B1"_s, 6}},
         [](ReceivedDocumentsTest& t) { t.exec(u"UPDATE AutoHesab SET Acc_Hesabe_Mafghod = NULL"_s); },
         false,
         u"∅|∅|∅"_s,
         u"C|ST"_s,
         {u"0"_s, u"1"_s},
         u"کد حسابداري هزينه تعريف نشده است.امکان صدور وجود ندارد."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh installation. gtest has already called SetUp once and will call
        // TearDown at the end, so the order here keeps the calls in pairs.
        TearDown();
        SetUp();
        stockIn();
        closedTag(c.counts);
        ASSERT_TRUE(send());
        if (c.arrange)
            c.arrange(*this);
        verdict(c.state);
        EXPECT_EQ(inquire(), c.answer);
        EXPECT_EQ(tagResult(), c.tag);
        EXPECT_EQ(outletState(), c.outlet);
        EXPECT_EQ(invoiceCounts(), c.made);
        const QString expected = c.message;
        EXPECT_TRUE(last.messages.contains(expected)) << last.messages.join(u" / "_s).toStdString();
    }
}

// The stand-in plays the head office's verdicts as a scenario or a typed command gives them: not yet
// reviewed, then accepted, closes the count on the outlet's own lines (rice one short, carton one over).
TEST_P(ReceivedDocumentsTest, TheStandInsScriptedVerdictsCloseTheCountOnItsDifferences)
{
    stockIn();
    closedTag({{u"A1"_s, 9}, {u"B1"_s, 6}});
    const QByteArray scenario = R"({"stockCountVerdicts": [{"outlet": 1, "count": 7, "answers": [
        {"OzStkState": "NC"}, {"OzStkState": "AC", "OzStkDesc": "تاييد مرکز"}]}]})";
    ho().withState([&](headoffice::State& s) { s.load(QJsonDocument::fromJson(scenario).object()); });
    ASSERT_TRUE(send());
    EXPECT_EQ(outletState(), u"C|ST"_s);

    // The first answer only informs the user; the books and the waiting state stay as they were.
    EXPECT_TRUE(inquire());
    EXPECT_TRUE(last.messages.contains(u"مقادیر انبارگردانی شما هنوز توسط مرکز بررسی نشده است.\r\nلطفاً پس از "
                                       u"هماهنگی با مرکز مجدداً بررسی نمایید"_s))
        << last.messages.join(u" / "_s).toStdString();
    EXPECT_EQ(outletState(), u"C|ST"_s);
    EXPECT_EQ(invoiceCounts(), (QStringList{u"0"_s, u"1"_s}));

    EXPECT_TRUE(inquire());
    EXPECT_EQ(outletState(), u"N|∅"_s);
    EXPECT_EQ(tagResult(), u"AC|1|2"_s);
    // The head office's totals are those of the lines it received.
    EXPECT_EQ(rows(u"SELECT CntResultDesc, CntAmountOfAdd, CntAmountOfKas FROM H_StockTaking WHERE ST_Num = 7"_s),
              QStringList{u"تاييد مرکز|10000|10000"_s}); // decimals held in ten-thousandths
    // The invoices hold the differences and not the counts: one unit of A1 short, one unit of B1
    // over.
    EXPECT_EQ(rows(u"SELECT D.K_Code, D.K_Qty1 FROM D_FZ D JOIN H_FZ H ON H.Id_FZ = D.Id_FZ WHERE H.NuFZ = 1"_s),
              QStringList{u"A1|1"_s});
    EXPECT_EQ(rows(u"SELECT D.K_Code, D.K_Qty1 FROM D_KH D JOIN H_KH H ON H.Id_KH = D.Id_KH WHERE H.NuKH = 2"_s),
              QStringList{u"B1|1"_s});
    EXPECT_EQ(rows(u"SELECT Mojodi FROM Inventory WHERE A_Code = '1' ORDER BY K_Code"_s),
              (QStringList{u"9"_s, u"6"_s, u"0"_s}));
    // The books: the shortage is charged to the differences account at its value, the surplus comes in
    // at its value against it, and every voucher balances.
    const qint64 shortage = count(u"SELECT SumPrice FROM H_FZ WHERE NuFZ = 1"_s);
    const qint64 surplus = count(u"SELECT Tot_Price FROM H_KH WHERE NuKH = 2"_s);
    EXPECT_EQ(shortage, 1000 * 10000);
    EXPECT_EQ(surplus, 2000 * 10000);
    // Sums one side of the postings to the differences account that bear the given note. Without a
    // matching posting the result is 0, so the check for no debit works.
    const auto posted = [&](const char* side, const QString& note) {
        return count(u"SELECT COALESCE(SUM(%1), 0) FROM Sanad WHERE Acc_Code = '%2' AND NOTE = '%3'"_s.arg(
            QLatin1String(side), kMissingAccount, note));
    };
    EXPECT_EQ(posted("BEDEH", u"فاکتور کسري کالا شماره 1"_s), shortage);
    EXPECT_EQ(posted("BEDEH", u"فاکتور خريد شماره 2"_s), 0);
    EXPECT_EQ(posted("BESTAN", u"فاکتور خريد شماره 2"_s), surplus);
    // Counts the vouchers whose two sides differ, so 0 covers each voucher in the books, those of
    // stockIn included.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM (SELECT Num FROM Sanad GROUP BY Num HAVING SUM(BEDEH) <> SUM(BESTAN)) X"_s),
              0);
    const auto reports = ho().withState([](headoffice::State& s) { return s.stockCountResults; });
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].integer(u"NuFactorKasr"_s), 1);
    EXPECT_EQ(reports[0].integer(u"NuFactorAdd"_s), 2);
}

TEST_P(ReceivedDocumentsTest, AVerdictTypedAtTheStandInIsTheNextAnswer)
{
    struct Case {
        const char* what;
        // After the word verdict come outlet, count and state, then optionally the totals over and
        // short, then the remark. Without totals those of the received lines are used.
        QString command;
        QString tag;    // CntResultKind|NuFactorMiss|NuFactorAdd
        QString result; // CntResultDesc|CntAmountOfAdd|CntAmountOfKas (in ten-thousandths)
        QString outlet;
        QStringList stock; // A1, B1, C1
    };
    // In the first case the typed totals 0 and 2 are stored as the head office's result, yet the
    // booking follows the outlet's own lines, so stock still becomes 9 and 6. The second shows
    // that the state may be typed in small letters.
    const QList<Case> cases{
        {"accepted with the head office's corrected totals", u"verdict 1 7 AC 0 2 اصلاح مرکز"_s, u"AC|1|2"_s,
         u"اصلاح مرکز|0|20000"_s, u"N|∅"_s, {u"9"_s, u"6"_s, u"0"_s}},
        {"not accepted: nothing booked, the outlet free again", u"verdict 1 7 na رد شد"_s, u"NA|-1|-1"_s,
         u"رد شد|10000|10000"_s, u"N|∅"_s, {u"10"_s, u"5"_s, u"0"_s}},
        {"not reviewed: the count still waits", u"verdict 1 7 NC"_s, u"∅|∅|∅"_s, u"∅|∅|∅"_s, u"C|ST"_s,
         {u"10"_s, u"5"_s, u"0"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        stockIn();
        closedTag({{u"A1"_s, 9}, {u"B1"_s, 6}});
        ASSERT_TRUE(send());
        const QString reply = ho().withState([&](headoffice::State& s) { return s.command(c.command); });
        // The reply starts with the count it applies to only when the command was taken; the lines
        // refused below are told apart by this.
        EXPECT_TRUE(reply.startsWith(u"count 7 of outlet 1: "_s)) << reply.toStdString();
        EXPECT_TRUE(inquire());
        EXPECT_EQ(tagResult(), c.tag);
        EXPECT_EQ(rows(u"SELECT CntResultDesc, CntAmountOfAdd, CntAmountOfKas FROM H_StockTaking WHERE ST_Num = 7"_s)
                      .value(0),
                  c.result);
        EXPECT_EQ(outletState(), c.outlet);
        EXPECT_EQ(rows(u"SELECT Mojodi FROM Inventory WHERE A_Code = '1' ORDER BY K_Code"_s), c.stock);
    }
    // Lines that are no verdict change nothing and say why.
    for (const QString& line : {u"verdict 1 7 OK"_s, u"verdict one 7 AC"_s, u"accept 1 7"_s}) {
        const QString reply = ho().withState([&](headoffice::State& s) { return s.command(line); });
        EXPECT_FALSE(reply.startsWith(u"count "_s)) << line.toStdString();
    }
    // This holds because the last case above leaves its count unreviewed. A case added after it
    // would have to end in the same state.
    EXPECT_EQ(outletState(), u"C|ST"_s);
}

// ---- Faults: each leaves one local document and one acknowledgement at the head office ------------

TEST_P(ReceivedDocumentsTest, KilledInsideABookingLeavesNothingAndTheNextRunBooksOnce)
{
    offerSendings({goods(true, 7, u"KH"_s, {{u"A1"_s, u"2"_s, u"1500"_s}})});
    {
        // The step runs in a process of its own on the same installation, so it can die without
        // taking the test with it. The child waits after ready() until go() is called.
        syncharness::SyncChild child(ws->inst->config(), ws->appFolder, ErrorLogFileName(),
                                     u"die-in-issue sendings"_s);
        ASSERT_TRUE(child.ready());
        child.go();
        ASSERT_TRUE(child.waitForDeath());
    }
    // Counts cannot be negative, so a sum of 0 shows that each of the four tables is empty.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_KH"_s) + count(u"SELECT COUNT(*) FROM OzInbox"_s) +
                  count(u"SELECT COUNT(*) FROM TmpHFactor"_s) + count(u"SELECT COUNT(*) FROM TmpDFactor"_s),
              0);
    EXPECT_FALSE(acknowledged(true, 0));
    EXPECT_TRUE(sendings());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_KH"_s), 1);
    // The killed run never got as far as acknowledging; the one request is from the second run.
    EXPECT_EQ(requests(u"SetOzRasidProps"_s).size(), 1);
    EXPECT_TRUE(acknowledged(true, 0));
}

TEST_P(ReceivedDocumentsTest, KilledAfterTheAcknowledgementWasAppliedBooksNothingMore)
{
    offerSendings({goods(true, 7, u"KH"_s, {{u"A1"_s, u"2"_s, u"1500"_s}})});
    {
        syncharness::SyncChild child(ws->inst->config(), ws->appFolder, ErrorLogFileName(), u"sendings"_s);
        ASSERT_TRUE(child.ready());
        // The fault needs the child's process id, so it can be scripted only once the child is up,
        // and it has to be in place before go().
        ho().script({u"SetOzRasidProps"_s, 1, FaultKind::ApplyThenKill, 0, child.pid()});
        child.go();
        ASSERT_TRUE(child.waitForDeath());
    }
    // The booking was already stored before the acknowledgement was sent, so it outlives the
    // process. The outlet cannot know that the head office applied it.
    EXPECT_EQ(rows(u"SELECT State FROM OzInbox"_s), QStringList{u"B"_s});
    ho().clearScript();
    EXPECT_TRUE(sendings());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_KH"_s), 1);
    // Still one request: the sending is no longer offered, so the second run settles the row
    // without asking again.
    EXPECT_EQ(requests(u"SetOzRasidProps"_s).size(), 1);
    EXPECT_EQ(rows(u"SELECT State FROM OzInbox"_s), QStringList{u"A"_s});
}

TEST_P(ReceivedDocumentsTest, ADecreeAppliedAndKilledBeforeItsReportIsOnlyReported)
{
    stockIn();
    year->exec(u"UPDATE KalaId SET K_PrRe = :P WHERE K_Code = 'A1'"_s,
               {{u"P"_s, Currency::fromUnits(1000).raw()}});
    ho().withState([](headoffice::State& s) { s.decrees = {decree(3, {{u"A1"_s, u"1200"_s}})}; });
    {
        syncharness::SyncChild child(ws->inst->config(), ws->appFolder, ErrorLogFileName(), u"decrees"_s);
        ASSERT_TRUE(child.ready());
        // New_TmpHFactor is part of sending the report. Killing the child there leaves the decree
        // applied at the outlet and still open at the head office.
        ho().script({u"New_TmpHFactor"_s, 1, FaultKind::ApplyThenKill, 0, child.pid()});
        child.go();
        ASSERT_TRUE(child.waitForDeath());
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzRecipeChangePr_H"_s), 1);
    const qint64 history = count(u"SELECT COUNT(*) FROM Pr_HistoryLog"_s);
    ho().clearScript();
    EXPECT_TRUE(decrees());
    // An unchanged number of history rows shows that the prices were not applied a second time.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Pr_HistoryLog"_s), history);
    EXPECT_EQ(rows(u"SELECT K_PrRe FROM KalaId WHERE K_Code = 'A1'"_s), QStringList{u"12000000"_s});
    // The only report comes from the second run, as the child died before it could send one.
    EXPECT_EQ(requests(u"SetOzApproveProps"_s).size(), 1);
    EXPECT_TRUE(ho().withState([](headoffice::State& s) { return s.decrees[0].acknowledged; }));
}

TEST_P(ReceivedDocumentsTest, ASettlementKilledBetweenItsHalvesLeavesNeither)
{
    stockIn();
    closedTag({{u"A1"_s, 8}, {u"B1"_s, 6}});
    ASSERT_TRUE(send());
    verdict(u"AC"_s);
    {
        // The shortage is issued, then the process dies inside the surplus's issue.
        syncharness::SyncChild child(ws->inst->config(), ws->appFolder, ErrorLogFileName(),
                                     u"die-in-issue verdict 7"_s);
        ASSERT_TRUE(child.ready());
        child.go();
        ASSERT_TRUE(child.waitForDeath());
    }
    // The shortage had been issued when the process died and is gone as well: both halves and the
    // result on the count stand or fall together, so the next inquiry can start from the
    // beginning.
    EXPECT_EQ(invoiceCounts(), (QStringList{u"0"_s, u"1"_s}));
    EXPECT_EQ(tagResult(), u"∅|∅|∅"_s);
    EXPECT_EQ(outletState(), u"C|ST"_s);
    EXPECT_TRUE(inquire());
    EXPECT_EQ(invoiceCounts(), (QStringList{u"1"_s, u"2"_s}));
    // The dead process sent no result, so the head office holds exactly the one from the repeated
    // inquiry.
    EXPECT_EQ(ho().withState([](headoffice::State& s) { return s.stockCountResults.size(); }), 1);
}

// Each test runs once on SQLite and once on PostgreSQL, so SQL written in these tests has to be
// accepted by both and give the same texts.
INSTANTIATE_TEST_SUITE_P(Engines, ReceivedDocumentsTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
