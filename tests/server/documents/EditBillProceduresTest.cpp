// The invoice editor's procedures over issued invoices on both engines: whether an invoice may change
// (each answer), its date moved with its warehouse note, and its reference data saved together.
#include "server/invoices/IssuingFixture.h"

#include "server/core/UsageChecks.h"
#include "server/documents/DocumentsServer.h"
#include "server/documents/EditBillProcedures.h"

using namespace Qt::Literals::StringLiterals;
using server::documents::FactorKind;

namespace
{

// TearDown registers harmless checks under these same two orders, so a case that registered a
// check under a third order would leave it active for the cases after it.
constexpr int kCommissionOrder = 910;
constexpr int kBranchOrder = 900;

// Each case issues real invoices through the base fixture, then calls one procedure by name and
// compares its code and the stored rows.
class EditBillProceduresTest : public IssuingFixture
{
protected:
    void SetUp() override
    {
        server::documents::registerDocumentsServer();
        IssuingFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this test
        // the lines below would go on with an instance that may not have been set up.
        if (HasFatalFailure())
            return;
        auto master = inst->connect();
        // Just one year may remain, so the date limits come from the row inserted next. Its first
        // day, 2024-03-20, is 1403/01/01 and its last, 2025-03-20, is 1403/12/30, because 1403 is
        // a leap year.
        master->exec(u"DELETE FROM Years"_s);
        master->exec(uR"sql(INSERT INTO Years (Co_Id, Year_Name, Year_BeginDate, Year_LastDate, Year_DbNAme)
            VALUES (1, '1403', '2024-03-20 00:00:00', '2025-03-20 00:00:00', 'Shop_1403'))sql"_s);
    }
    // A check registered by a case reads a table that the case itself created. The replacement
    // reads LinkNumber instead, and since its condition is never true, its code -99 is never
    // answered.
    void TearDown() override
    {
        // Checks that never find a row stand in for the ones a case registered.
        for (int order : {kCommissionOrder, kBranchOrder})
            server::core::registerUsageCheck(
                {QLatin1String(server::documents::kInvoiceEditUsage), order, -99,
                 uR"sql(SELECT 1 FROM LinkNumber WHERE 1 = 0 AND LinkId = :Key)sql"_s, u"LinkNumber"_s});
        IssuingFixture::TearDown();
    }

    // Issues one line of item A of the kind under the number.
    void issueOne(Kind kind, qint64 number)
    {
        const Doc d = doc({at(kA, 1, 1000)});
        // A positive return value means the invoice was issued. ASSERT_GT leaves only this helper,
        // so the calling case still runs on after a failed issue.
        ASSERT_GT(issue(kind, d.header, number).returnValue, 0);
    }
    // No helper opens the year again, so a case calls this only after its last check that needs an
    // open year.
    void closeYear() { inst->connect()->exec(u"UPDATE Years SET Create_Next_Year = 1, Trans_Hesab = 1"_s); }
    engine::ProcResult canEdit(FactorKind kind, qint64 number)
    {
        // CanED is an output parameter: it goes in as an empty QVariant and the caller reads the
        // answer from the result with output().
        return db->call(u"CanED_Factor;1"_s, {{u"F_Kind"_s, server::documents::factorKindCode(kind)},
                                              {u"Nu_factor"_s, number},
                                              {u"CanED"_s, QVariant()}});
    }
    engine::ProcResult changeDate(FactorKind kind, qint64 number, const QString& date)
    {
        return db->call(u"Change_Factor_Date;1"_s, {{u"F_Kind"_s, server::documents::factorKindCode(kind)},
                                                    {u"Nu_factor"_s, number},
                                                    {u"NewDate"_s, date}});
    }
    QVariant saleValue(const QString& column, qint64 number = 1)
    {
        // A column name cannot be bound as a parameter, so it is joined into the text and must be
        // a literal from the test. The invoice number is bound.
        return db->scalar(u"SELECT "_s + column + u" FROM H_FO WHERE NuFO = :N"_s, {{u"N"_s, number}});
    }
    // The sale's date, its note's two dates and its voucher's date.
    QStringList saleDates(qint64 number = 1)
    {
        // The sale reaches its note through Nu_Havaleh and its voucher through S_A_Num. The left
        // join keeps the row of a sale without a voucher, whose fourth value is then empty.
        const auto r = db->query(uR"sql(
            SELECT F.FO_Date, G.GH_Date, G.HG_ShDate, H.User_FDate FROM H_FO F
            JOIN H_Ghabz G ON G.NuGhabz = F.Nu_Havaleh
            LEFT JOIN HeadS H ON H.A_Num = F.S_A_Num WHERE F.NuFO = :N)sql"_s,
                                 {{u"N"_s, number}});
        QStringList out;
        // value(0) gives an empty row when the query found nothing, so an unknown sale yields an
        // empty list and not an out-of-range access.
        for (const QVariant& v : r.rows.value(0))
            out << v.toString();
        return out;
    }
};

TEST_P(EditBillProceduresTest, EachKindCodeFindsItsInvoiceAndAllowsAnOpenOne)
{
    // The four numbers differ, so asking for a number under the wrong kind cannot hit another
    // invoice by chance.
    issueOne(Kind::Sale, 7);
    issueOne(Kind::Purchase, 8);
    issueOne(Kind::SaleReturn, 9);
    issueOne(Kind::PurchaseReturn, 10);
    const std::vector<std::pair<FactorKind, qint64>> issued{{FactorKind::Sale, 7},
                                                            {FactorKind::Purchase, 8},
                                                            {FactorKind::SaleReturn, 9},
                                                            {FactorKind::PurchaseReturn, 10}};
    for (const auto& [kind, number] : issued) {
        SCOPED_TRACE(number);
        const auto r = canEdit(kind, number);
        EXPECT_EQ(r.returnValue, server::documents::CanEditAllowed);
        EXPECT_TRUE(r.output(u"CanED"_s).toBool());
        // The same number under another kind is no invoice of that kind.
        const FactorKind other = kind == FactorKind::Sale ? FactorKind::Purchase : FactorKind::Sale;
        // Number 7 is asked for as a purchase, and 8, 9 and 10 as sales. The only sale is 7 and
        // the only purchase is 8, so all four miss.
        const auto miss = canEdit(other, number);
        EXPECT_EQ(miss.returnValue, server::documents::CanEditNoInvoice);
        EXPECT_FALSE(miss.output(u"CanED"_s).toBool());
    }
}

TEST_P(EditBillProceduresTest, RefusesWhileTheVoucherIsFinalOrTheYearIsClosed)
{
    issueOne(Kind::Sale, 1);
    db->exec(
        uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE A_Num = (SELECT S_A_Num FROM H_FO WHERE NuFO = 1))sql"_s);
    auto r = canEdit(FactorKind::Sale, 1);
    EXPECT_EQ(r.returnValue, server::documents::CanEditVoucherFinal);
    EXPECT_FALSE(r.output(u"CanED"_s).toBool());

    // The final mark is removed first, so that the closed year is the only reason left for the
    // next refusal.
    db->exec(u"UPDATE HeadS SET Fiexd = 0"_s);
    closeYear();
    r = canEdit(FactorKind::Sale, 1);
    EXPECT_EQ(r.returnValue, server::documents::CanEditYearClosed);
    EXPECT_FALSE(r.output(u"CanED"_s).toBool());
}

TEST_P(EditBillProceduresTest, CommissionAndBranchRefusalsComeFromTheInUseChecksOfTheLink)
{
    issueOne(Kind::Sale, 1);
    issueOne(Kind::Sale, 2);
    const double link1 = saleValue(u"IdLinkNumber"_s, 1).toDouble();
    const double link2 = saleValue(u"IdLinkNumber"_s, 2).toDouble();
    // With equal links, the row planted for sale 1 would also block sale 2, and the check that
    // sale 2 stays editable would mean nothing.
    ASSERT_NE(link1, link2);
    // The subsystems that post commissions and branch transfers register checks like these.
    db->exec(u"CREATE TABLE Test_PostedWage (F_LinkID REAL)"_s);
    db->exec(u"CREATE TABLE Test_BranchRef (F_LinkID REAL)"_s);
    // The check's query gets the invoice's link as :Key. When it finds a row, the code given here
    // becomes the procedure's answer.
    server::core::registerUsageCheck({QLatin1String(server::documents::kInvoiceEditUsage), kCommissionOrder,
                                      server::documents::CanEditCommissionsPosted,
                                      uR"sql(SELECT 1 FROM Test_PostedWage WHERE F_LinkID = :Key)sql"_s,
                                      u"Test_PostedWage"_s});
    server::core::registerUsageCheck({QLatin1String(server::documents::kInvoiceEditUsage), kBranchOrder,
                                      server::documents::CanEditBranchReference,
                                      uR"sql(SELECT 1 FROM Test_BranchRef WHERE F_LinkID = :Key)sql"_s,
                                      u"Test_BranchRef"_s});
    // Only the link of sale 1 is planted, so the two calls below show that the check looks at the
    // asked invoice and not at the table as a whole.
    db->exec(u"INSERT INTO Test_PostedWage VALUES (:L)"_s, {{u"L"_s, link1}});
    EXPECT_EQ(canEdit(FactorKind::Sale, 1).returnValue, server::documents::CanEditCommissionsPosted);
    EXPECT_EQ(canEdit(FactorKind::Sale, 2).returnValue, server::documents::CanEditAllowed);
    // The lower order decides when both find a row.
    db->exec(u"INSERT INTO Test_BranchRef VALUES (:L)"_s, {{u"L"_s, link1}});
    // Both tables now hold link1. The branch check has order 900 and the commission check 910, so
    // the branch code wins although its check was registered second.
    const auto both = canEdit(FactorKind::Sale, 1);
    EXPECT_EQ(both.returnValue, server::documents::CanEditBranchReference);
    EXPECT_FALSE(both.output(u"CanED"_s).toBool());
}

TEST_P(EditBillProceduresTest, DateChangeMovesTheInvoiceAndItsNoteButNotTheVoucher)
{
    issueOne(Kind::Sale, 1);
    const QStringList before = saleDates();
    // The loop reads before[3], so the list must hold all four dates before it starts.
    ASSERT_EQ(before.size(), 4);
    // The first two days are the edges of the year, which both belong to it; the third lies
    // inside.
    for (const QString& day : {u"1403/01/01"_s, u"1403/12/30"_s, u"1403/06/15"_s}) {
        SCOPED_TRACE(day.toStdString());
        ASSERT_EQ(changeDate(FactorKind::Sale, 1, day).returnValue, server::documents::DateChanged);
        // The first three values follow the new day, while the fourth, the voucher's date, must
        // still be the one read before the first change.
        EXPECT_EQ(saleDates(), (QStringList{day, day, day, before[3]}));
    }
}

TEST_P(EditBillProceduresTest, RefusedDateChangesLeaveEveryDate)
{
    issueOne(Kind::Purchase, 4);
    // The rows are read without a check for an empty result, so purchase 4 must exist with its
    // note whenever this is called.
    const auto datesOfPurchase = [&] {
        const auto r = db->query(uR"sql(SELECT K.KH_Date, G.GH_Date, G.HG_ShDate FROM H_KH K
            JOIN H_Ghabz G ON G.NuGhabz = K.Nu_Resid WHERE K.NuKH = 4)sql"_s);
        return QStringList{r.rows[0][0].toString(), r.rows[0][1].toString(), r.rows[0][2].toString()};
    };
    const QStringList before = datesOfPurchase();
    // Each case has one reason to be refused. Number 5 was never issued though its date is valid,
    // month 13 does not exist, and 12-3 is no full date. 1402/12/29 is the day before the year
    // begins and 1404/01/01 the day after it ends.
    const struct {
        qint64 number;
        QString date;
        int code;
    } cases[] = {
        {5, u"1403/02/02"_s, server::documents::DateNoInvoice},
        {4, u"1403/13/01"_s, server::documents::DateInvalid},
        {4, u"12-3"_s, server::documents::DateInvalid},
        {4, u"1402/12/29"_s, server::documents::DateBeforeYear},
        {4, u"1404/01/01"_s, server::documents::DateAfterYear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toStdString());
        EXPECT_EQ(changeDate(FactorKind::Purchase, c.number, c.date).returnValue, c.code);
        EXPECT_EQ(datesOfPurchase(), before);
    }
    closeYear();
    // The same valid date was used above with an unknown number; here the invoice exists, so only
    // the closed year can refuse it.
    EXPECT_EQ(changeDate(FactorKind::Purchase, 4, u"1403/02/02"_s).returnValue,
              server::documents::DateYearClosed);
    EXPECT_EQ(datesOfPurchase(), before);
}

TEST_P(EditBillProceduresTest, ReferenceDataAndTheSaleSettlementDateAreSavedTogether)
{
    issueOne(Kind::Sale, 3);
    // The issue opened the sale's settlement row.
    ASSERT_EQ(db->scalar(u"SELECT COUNT(*) FROM H_Fo_Liqui WHERE Nu_Fo = 3"_s).toInt(), 1);
    const qint64 link = saleValue(u"IdLinkNumber"_s, 3).toLongLong();
    // The reference number, the note and sale 3 stay fixed; the cases vary only the link and the
    // two dates.
    const auto save = [&](const QVariant& linkId, const QString& refDate, const QString& usance) {
        return db->call(u"Save_Factor_Reference;1"_s, {{u"LinkId"_s, linkId},
                                                       {u"RefNu"_s, u"R-77"_s},
                                                       {u"RefShDate"_s, refDate},
                                                       {u"RefNote"_s, u"مرجوعي"_s},
                                                       {u"NuFO"_s, 3},
                                                       {u"Usance"_s, usance}});
    };
    const auto linkRow = [&] {
        const auto r = db->query(u"SELECT RefNu, RefShDate, RefNote FROM LinkNumber WHERE LinkId = :L"_s,
                                 {{u"L"_s, link}});
        return QStringList{r.rows[0][0].toString(), r.rows[0][1].toString(), r.rows[0][2].toString()};
    };
    // The settlement date is stored twice, on the sale and on its settlement row, and both must
    // agree after each save.
    const auto usances = [&] {
        return QStringList{saleValue(u"Usance"_s, 3).toString(),
                           db->scalar(u"SELECT Fo_Usance FROM H_Fo_Liqui WHERE Nu_Fo = 3"_s).toString()};
    };

    ASSERT_EQ(save(link, u"1403/02/10"_s, u"1403/03/01"_s).returnValue, server::documents::ReferenceSaved);
    EXPECT_EQ(linkRow(), (QStringList{u"R-77"_s, u"1403/02/10"_s, u"مرجوعي"_s}));
    EXPECT_EQ(usances(), (QStringList{u"1403/03/01"_s, u"1403/03/01"_s}));

    // Dates that are not Solar dates are stored empty.
    ASSERT_EQ(save(link, u"0000/00/00"_s, u"1403/14/01"_s).returnValue, server::documents::ReferenceSaved);
    // A null and an empty QString compare equal, so this accepts either form of an empty date.
    EXPECT_EQ(linkRow()[1], QString());
    EXPECT_EQ(usances(), (QStringList{QString(), QString()}));

    // An unknown link changes nothing, not even the settlement date.
    db->exec(u"UPDATE H_FO SET Usance = '1403/04/04' WHERE NuFO = 3"_s);
    EXPECT_EQ(save(link + 1000, u"1403/02/10"_s, u"1403/05/05"_s).returnValue,
              server::documents::ReferenceNoLink);
    // The planted 1403/04/04 differs from the empty value saved before and from the 1403/05/05
    // just sent, so a partial write would show.
    EXPECT_EQ(saleValue(u"Usance"_s, 3).toString(), u"1403/04/04"_s);
}

// Every case above runs once per engine, so its SQL has to be valid on both.
INSTANTIATE_TEST_SUITE_P(Engines, EditBillProceduresTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
