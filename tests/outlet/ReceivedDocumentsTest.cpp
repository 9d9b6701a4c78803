// The documents the head office sends, against the stand-in on loopback, on a test installation of each
// engine: goods sent booked as purchases (or opening stock), goods taken back as purchase returns, price
// decrees applied once, and the stock-count exchange; each case checks what the outlet's books and the
// head office hold afterwards, and the faults that must leave exactly one local document and one
// acknowledgement.
#include "OutletYearFixture.h"
#include "SyncFaultHarness.h"

#include "core/data/TMSConnection.h"
#include "outlet/soap/Codec.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using headoffice::FaultKind;
using outlettest::Recorder;

namespace
{

const QString kHeadOfficeAccount = u"2001000100009"_s;
const QString kMissingAccount = u"50010014"_s;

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
        QFile f(QStringLiteral(HEAD_OFFICE_SCENARIOS "/demo.json"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        headoffice::State demo;
        demo.load(QJsonDocument::fromJson(f.readAll()).object());
        ho().withState([&](headoffice::State& s) { s = demo; });
        writeOptionsForStandIn();
        year->exec(u"UPDATE Oz_Option SET Oz_CntCode = 'HO'"_s);
        for (const auto& [code, name] : {std::pair{kHeadOfficeAccount, u"مرکز"_s}, {kMissingAccount, u"کسري کالا"_s}})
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
        year->exec(u"INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES ('HO', :A)"_s, {{u"A"_s, kHeadOfficeAccount}});
        year->exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl)
                          SELECT '10', 'گروه', '0', 1 WHERE NOT EXISTS (SELECT 1 FROM GI_Kala WHERE GI_Code = '10'))sql"_s);
        year->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name)
                          SELECT 1, 'عدد' WHERE NOT EXISTS (SELECT 1 FROM Unit1 WHERE U_Code1 = 1))sql"_s);
        year->exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name)
                          SELECT '1', 'انبار' WHERE NOT EXISTS (SELECT 1 FROM AnbarId WHERE A_Code = '1'))sql"_s);
        for (const QString& k : {u"A1"_s, u"B1"_s, u"C1"_s})
            item(k);
    }

public:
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

    static Currency amount(const QString& text) { return *soap::parseWireDecimal(text); }

    // A goods document offered until acknowledged; its header sums the lines (less `short` ten-thousandths).
    static headoffice::Offer goods(bool sending, int id, const QString& kind, const QList<GoodsLine>& lines,
                                   qint64 shortBy = 0, std::optional<int> draft = std::nullopt)
    {
        const QString p = sending ? u"R"_s : u"H"_s;
        soap::Record h = soap::Record::row(sending ? u"Oz_RList"_s : u"Oz_HList"_s);
        Currency sum;
        headoffice::Offer o{h, {}, false, std::nullopt};
        for (const GoodsLine& l : lines) {
            soap::Record d = soap::Record::row(sending ? u"Oz_DR"_s : u"Oz_DH"_s);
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
        h.setText(u"OZ_"_s + p + u"Kind"_s, kind)
            .setInteger(u"Oz_ID"_s + p, id)
            .setInteger(u"Oz_Nu"_s + p, 100 + id)
            .setDateTime(u"Oz_"_s + p + u"Date"_s, QDateTime(QDate(2026, 12, 1), QTime(9, 0)))
            .setInteger(u"Oz_"_s + p + u"Item"_s, lines.size())
            .setDecimal(u"Oz_"_s + p + u"SPrice"_s, sum + Currency::fromRaw(shortBy))
            .setDecimal(u"Oz_"_s + p + u"STakh"_s, Currency())
            .setDecimal(u"Oz_"_s + p + u"UTakh"_s, Currency());
        if (!sending && draft)
            h.setInteger(u"Oz_DraftNuInOutlet"_s, *draft);
        o.header = h;
        return o;
    }
    void offerSendings(const QList<headoffice::Offer>& offers)
    {
        ho().withState([&](headoffice::State& s) { s.sendings = offers; });
    }
    void offerTakingsBack(const QList<headoffice::Offer>& offers)
    {
        ho().withState([&](headoffice::State& s) { s.takingsBack = offers; });
    }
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

    bool run(const std::function<bool(TOutletSyncData&)>& op, Recorder* recorder = nullptr)
    {
        last = Recorder();
        TOutletSyncData sync(*y->dm1->MSConnection1, recorder ? *recorder : last);
        const bool answer = op(sync);
        if (qEnvironmentVariableIsSet("OUTLET_TEST_VERBOSE"))
            for (const QString& m : last.bad + last.messages)
                std::cerr << m.toStdString() << std::endl;
        return answer;
    }
    bool sendings(Recorder* r = nullptr)
    {
        return run([](TOutletSyncData& s) { return s.GetResidListFromCenter(); }, r);
    }
    bool takingsBack(Recorder* r = nullptr)
    {
        return run([](TOutletSyncData& s) { return s.GetHavalehListFromCenter(); }, r);
    }
    bool decrees(Recorder* r = nullptr)
    {
        return run([](TOutletSyncData& s) { return s.GetListApprovedChangePrice(); }, r);
    }

    Recorder last; // what the last run told its report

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
    qint64 count(const QString& sql) { return year->scalar(sql).toLongLong(); }
    QList<headoffice::Received> requests(const QString& operation)
    {
        QList<headoffice::Received> out;
        for (const headoffice::Received& r : ho().received())
            if (r.operation == operation)
                out << r;
        return out;
    }
    bool acknowledged(bool sending, int index)
    {
        return ho().withState([&](headoffice::State& s) {
            const QList<headoffice::Offer>& offers = sending ? s.sendings : s.takingsBack;
            return index < offers.size() && offers[index].acknowledged;
        });
    }
    // Ten units of A1 at 1,000 and five of B1 at 2,000 in warehouse 1, from a sending booked and acknowledged.
    void stockIn()
    {
        offerSendings({goods(true, 1, u"KH"_s, {{u"A1"_s, u"10"_s, u"1000"_s}, {u"B1"_s, u"5"_s, u"2000"_s}})});
        ASSERT_TRUE(sendings());
        ASSERT_EQ(count(u"SELECT COUNT(*) FROM H_KH"_s), 1);
    }
};

// ---- Goods sent and taken back -----------------------------------------------------------------------

TEST_P(ReceivedDocumentsTest, SendingCases)
{
    struct Case {
        const char* what;
        QList<headoffice::Offer> offers;
        std::optional<headoffice::ScriptedFault> fault;
        bool answer;
        QStringList invoices; // Credit_AccCode|Tot_Price of the purchases the run left
        QList<bool> acknowledged;
        QStringList inbox; // Source|Oz_Id|Doc_Kind|State
    };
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
         {goods(true, 7, u"XX"_s, {{u"A1"_s, u"2"_s, u"1500"_s}}), goods(true, 8, u"FO"_s, {{u"A1"_s, u"1"_s, u"1"_s}})},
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
         {goods(true, 7, u"KH"_s, {{u"ZZ"_s, u"1"_s, u"10"_s}}), goods(true, 8, u"KH"_s, {{u"A1"_s, u"1"_s, u"10"_s}})},
         std::nullopt,
         false,
         {},
         {false, false},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        year->exec(u"DELETE FROM OzInbox"_s);
        ho().clearScript();
        ho().clearReceived();
        if (c.fault)
            ho().script(*c.fault);
        offerSendings(c.offers);
        EXPECT_EQ(sendings(), c.answer);
        EXPECT_EQ(rows(u"SELECT Credit_AccCode, Tot_Price FROM H_KH ORDER BY NuKH"_s), c.invoices);
        for (int i = 0; i < c.acknowledged.size(); ++i)
            EXPECT_EQ(acknowledged(true, i), c.acknowledged[i]) << i;
        EXPECT_EQ(rows(u"SELECT Source, Oz_Id, Doc_Kind, State FROM OzInbox ORDER BY Oz_Id"_s), c.inbox);
        // Nothing of a failed booking stays behind, not even its temporary invoice.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor"_s), 0);
        // Clean up what this case booked so the next starts from an empty purchase book.
        for (const QString& n : rows(u"SELECT NuKH FROM H_KH"_s))
            year->call(u"Del_F_KH;1"_s, {{u"NuKH"_s, n.toLongLong()}, {u"SaveDelFactor"_s, false}, {u"CHK_Ctrl"_s, false}});
    }
}

TEST_P(ReceivedDocumentsTest, AnAcknowledgementLostIsRepeatedNotBookedAgain)
{
    offerSendings({goods(true, 7, u"KH"_s, {{u"A1"_s, u"2"_s, u"1500"_s}})});
    // The head office never saw the acknowledgement: it offers the sending again.
    ho().script({u"SetOzRasidProps"_s, 1, FaultKind::CutBeforeApplying, 0, 0});
    EXPECT_TRUE(sendings());
    EXPECT_FALSE(acknowledged(true, 0));
    EXPECT_TRUE(sendings());
    EXPECT_EQ(rows(u"SELECT NuKH FROM H_KH"_s), QStringList{u"1"_s});
    EXPECT_TRUE(acknowledged(true, 0));
    const auto acks = requests(u"SetOzRasidProps"_s);
    ASSERT_EQ(acks.size(), 2);
    EXPECT_EQ(acks[1].value(u"OzNuKh"_s), u"1"_s);
    EXPECT_EQ(acks[1].value(u"OzRefId"_s), acks[0].value(u"OzRefId"_s));
    EXPECT_EQ(rows(u"SELECT State FROM OzInbox"_s), QStringList{u"A"_s});

    // A row acknowledged whose answer was lost, and no longer offered, counts as acknowledged.
    offerSendings({goods(true, 9, u"KH"_s, {{u"A1"_s, u"1"_s, u"10"_s}})});
    ho().script({u"SetOzRasidProps"_s, 0, FaultKind::ApplyThenCut, 0, 0});
    EXPECT_TRUE(sendings());
    EXPECT_EQ(rows(u"SELECT State FROM OzInbox WHERE Oz_Id = 9"_s), QStringList{u"B"_s});
    ho().clearScript();
    EXPECT_TRUE(sendings());
    EXPECT_EQ(rows(u"SELECT State FROM OzInbox WHERE Oz_Id = 9"_s), QStringList{u"A"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_KH"_s), 2);
}

TEST_P(ReceivedDocumentsTest, TakingsBackCloseTheirRequestAndAFailedReturnOfStockDoesNotStop)
{
    stockIn();
    year->exec(uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft, Exporter)
                      VALUES (900, '1', '1', 31, 'APP'))sql"_s);
    offerTakingsBack({goods(false, 4, u"EYM"_s, {{u"A1"_s, u"1"_s, u"1000"_s}}, 1),
                      goods(false, 5, u"BKH"_s, {{u"A1"_s, u"3"_s, u"1000"_s}}, 0, 31)});
    EXPECT_TRUE(takingsBack());
    EXPECT_EQ(rows(u"SELECT NuBKH, Debit_AccCode FROM H_BKH"_s), QStringList{u"1|"_s + kHeadOfficeAccount});
    EXPECT_EQ(rows(u"SELECT Mojodi FROM Inventory WHERE A_Code = '1' AND K_Code = 'A1'"_s), QStringList{u"7"_s});
    EXPECT_FALSE(acknowledged(false, 0));
    EXPECT_TRUE(acknowledged(false, 1));
    const QString link = rows(u"SELECT LinkNu FROM OzInbox WHERE Source = 'H'"_s).value(0);
    EXPECT_EQ(rows(u"SELECT NextStatusLinkId FROM H_Draft WHERE Id = 900"_s), QStringList{link});
    EXPECT_FALSE(rows(u"SELECT ConvertDate FROM H_Draft WHERE Id = 900 AND ConvertDate IS NOT NULL"_s).isEmpty());
}

TEST_P(ReceivedDocumentsTest, ARefusedTakingBackWhoseCancellationIsRefusedStaysAndIsAcknowledgedAgain)
{
    stockIn();
    offerTakingsBack({goods(false, 5, u"BKH"_s, {{u"A1"_s, u"3"_s, u"1000"_s}})});
    // The first acknowledgement never arrives; by the next offer the return's voucher is final, the head
    // office refuses the acknowledgement and the cancellation is refused.
    ho().script({u"SetOzHavalehProps"_s, 1, FaultKind::CutBeforeApplying, 0, 0});
    ho().script({u"SetOzHavalehProps"_s, 2, FaultKind::Code, -1, 0});
    EXPECT_TRUE(takingsBack());
    year->exec(u"UPDATE HeadS SET Fiexd = 1"_s);
    EXPECT_TRUE(takingsBack());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_BKH"_s), 1);
    EXPECT_EQ(rows(u"SELECT State FROM OzInbox WHERE Source = 'H'"_s), QStringList{u"B"_s});
    EXPECT_TRUE(takingsBack());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_BKH"_s), 1);
    EXPECT_TRUE(acknowledged(false, 0));
    EXPECT_EQ(rows(u"SELECT State FROM OzInbox WHERE Source = 'H'"_s), QStringList{u"A"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, ReceivedDocumentsTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
