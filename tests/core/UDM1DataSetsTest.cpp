/*
 * Opens the lookup datasets of the shared data module on a seeded year database, for the engine
 * kind given as parameter, and checks which rows they offer to the current user. Two sources
 * decide that: global strings of comma-separated codes for banks, cash boxes, warehouses, expenses
 * and incomes, and the Vi_Guys column of the user's Users row for the parties. A test sets these
 * first and then calls ConnectFDM1DataSet, which has to pick up their present values. Further
 * tests cover editions that ignore the lists, a refresh after inserts, and a server call that adds
 * a warehouse.
 */
#include "TestWorkstation.h"

#include "core/data/ServerCall.h"
#include "core/data/UDM1.h"
#include "server/goods/WarehouseProcedures.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::TestWorkstation;

namespace
{
using testsupport::kYearDb;

// The codes of a dataset's rows, in its order.
QString codes(const TMSQuery& q, const char* column)
{
    // A closed dataset gives a marker instead of empty text, so an expected "" cannot pass merely
    // because the dataset was never opened.
    if (!q.active())
        return u"<closed>"_s;
    QStringList out;
    const engine::ResultSet& r = q.rows();
    int col = -1;
    for (int i = 0; i < r.columns.size(); ++i)
        if (r.columns[i].compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            col = i;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.rows[i][col].toString();
    // Row order is kept, so a comparison with "B1,B2,B3" checks the sorting as well as the set of
    // rows.
    return out.join(u',');
}

class UDM1DataSetsTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        ws = std::make_unique<TestWorkstation>(GetParam());
        // The edition is a global that a test may change and TearDown leaves alone, so it is set
        // anew before each test.
        EditionName = u"outlet"_s;
        y = ws->connectYear(ws->addCompany(u"فروشگاه نمونه"_s), kYearDb);
        // Borrowed from y: the pointer is valid only until TearDown resets the year.
        dm = y->dm1.get();
        auto& c = *y->year;
        for (const char* code : {"B1", "B2", "B3"})
            c.exec(uR"sql(INSERT INTO Bank (B_Code, B_Name) VALUES (:C, :C))sql"_s, {{"C", code}});
        for (const char* code : {"S1", "S2"})
            c.exec(uR"sql(INSERT INTO Sandogh (S_Code, S_Name) VALUES (:C, :C))sql"_s, {{"C", code}});
        for (const char* code : {"H1", "H2"})
            c.exec(uR"sql(INSERT INTO Hazineh (H_Code, H_Name) VALUES (:C, :C))sql"_s, {{"C", code}});
        for (const char* code : {"D1", "D2"})
            c.exec(uR"sql(INSERT INTO Daramad (D_Code, D_Name) VALUES (:C, :C))sql"_s, {{"C", code}});
        for (const char* code : {"G1", "G2", "G3"})
            c.exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name) VALUES (:C, :C))sql"_s, {{"C", code}});
        // The codes lie on both sides of 900: 900 and 950 exist so that their absence from a
        // result shows the filter at work, not a missing row.
        for (const char* code : {"001", "002", "900", "950"})
            c.exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES (:C, :N))sql"_s,
                   {{"C", code}, {"N", u"انبار "_s + QLatin1String(code)}});
    }
    void TearDown() override
    {
        y.reset();
        ws.reset();
        // These globals outlive the fixture; left set, one test's user and lists would decide what
        // the next one sees.
        CurrentUserCode.clear();
        for (QString* v : {&UserAnbarVisibility, &UserBankVisibility, &UserSandoghVisibility,
                           &UserHazinehVisibility, &UserDaramadVisibility})
            v->clear();
    }

    // viGuys is a QVariant because NULL and empty text mean opposite things: user 6003 with NULL
    // sees every party, user 6004 with "" sees none.
    void addUser(int code, const QVariant& viGuys)
    {
        y->year->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Guys)
            VALUES (:Code, :Name, :Vi))sql"_s,
                      {{"Code", code}, {"Name", u"u%1"_s.arg(code)}, {"Vi", viGuys}});
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    TFDM1* dm = nullptr;
};

TEST_P(UDM1DataSetsTest, EachListShowsOnlyTheRowsItAllows)
{
    addUser(6001, u"G1,G3"_s);
    addUser(6002, u"ALL"_s);
    addUser(6003, QVariant()); // never restricted: every party
    addUser(6004, u""_s);      // an empty list: nothing
    addUser(6005, u" G2 ,X9,"_s);
    addUser(6006, u"G_"_s); // a list is codes, not a pattern
    const struct {
        const char* what;
        const char* list; // of banks, cash boxes, warehouses, expenses and incomes alike
        const char* user;
        const char* banks;
        const char* warehouses;
        const char* parties;
    } cases[] = {
        {"all", "ALL", "6002", "B1,B2,B3", "001,002", "G1,G2,G3"},
        {"all in any case", "All", "6003", "B1,B2,B3", "001,002", "G1,G2,G3"},
        {"lists", "B2,B3,002,S1,H2,D1", "6001", "B2,B3", "002", "G1,G3"},
        {"blanks and unknown codes", " B1 ,X9,", "6005", "B1", "", "G2"},
        {"empty", "", "6004", "", "", ""},
        {"no user row", "B1", "7777", "B1", "", ""},
        {"no user at all", "", "", "", "", ""},
        {"pattern characters", "B%,0__", "6006", "", "", ""},
        {"statement text", "B1') OR ('1'='1", "7777' OR '1'='1", "", "", ""},
        {"warehouses from 900 on never show", "900,950,001", "6002", "", "001", "G1,G2,G3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentUserCode = QString::fromUtf8(c.user);
        // One string goes into all five lists, so codes of several tables are mixed. From
        // "B2,B3,002,S1,H2,D1" the banks keep B2 and B3 and the warehouses keep 002; codes of
        // other tables match nothing.
        for (QString* v : {&UserAnbarVisibility, &UserBankVisibility, &UserSandoghVisibility,
                           &UserHazinehVisibility, &UserDaramadVisibility})
            *v = QString::fromUtf8(c.list);
        dm->ConnectFDM1DataSet();
        // For " B1 ,X9," the blanks around B1 are ignored, X9 matches no row and the empty entry
        // after the last comma adds nothing, which leaves B1. Percent signs, underscores and
        // quotes count as plain characters of a code.
        EXPECT_EQ(codes(*dm->Tbank, "B_Code"), QString::fromUtf8(c.banks));
        EXPECT_EQ(codes(*dm->TAnbarID, "A_Code"), QString::fromUtf8(c.warehouses));
        // The parties follow the user's row and not the list: with list "B1" and user 7777, who
        // has no row, bank B1 shows but no party does.
        EXPECT_EQ(codes(*dm->TGuys, "Guy_Code"), QString::fromUtf8(c.parties));
    }
    // The other three lists follow the same rule.
    for (QString* v : {&UserSandoghVisibility, &UserHazinehVisibility, &UserDaramadVisibility})
        *v = u"S2,H1,D2"_s;
    dm->ConnectFDM1DataSet();
    EXPECT_EQ(codes(*dm->TSandogh, "S_Code"), u"S2"_s);
    EXPECT_EQ(codes(*dm->THazineh, "H_Code"), u"H1"_s);
    EXPECT_EQ(codes(*dm->TDaramad, "D_Code"), u"D2"_s);
}

// The test sets no visibility list and its user has no row, which in the "outlet" edition gives
// empty datasets. Any row seen here is therefore due to the edition.
TEST_P(UDM1DataSetsTest, CounterSaleEditionsSeeEveryRow)
{
    CurrentUserCode = u"7777"_s; // no Users row: would see nothing elsewhere
    EditionName = u"Tillery"_s;
    dm->ConnectFDM1DataSet();
    EXPECT_EQ(codes(*dm->Tbank, "B_Code"), u"B1,B2,B3"_s);
    EXPECT_EQ(codes(*dm->TGuys, "Guy_Code"), u"G1,G2,G3"_s);
    // Ignoring the lists does not lift the limit on warehouse codes: 900 and 950 stay out here
    // too.
    EXPECT_EQ(codes(*dm->TAnbarID, "A_Code"), u"001,002"_s);
    EXPECT_TRUE(dm->TShortCut->active());

    EditionName = u"vxpos"_s;
    // The same module is reconnected, with Tbank and TShortCut still open from the edition before.
    // Connecting must therefore close what the new edition does without, not just skip opening it.
    dm->ConnectFDM1DataSet();
    EXPECT_EQ(codes(*dm->TGuys, "Guy_Code"), u"G1,G2,G3"_s);
    EXPECT_EQ(codes(*dm->TDaramad, "D_Code"), u"D1,D2"_s);
    // The point-of-sale edition does without banks, cash boxes, the voucher headers and shortcuts.
    EXPECT_FALSE(dm->Tbank->active());
    EXPECT_FALSE(dm->TSandogh->active());
    EXPECT_FALSE(dm->THeads->active());
    EXPECT_FALSE(dm->TShortCut->active());
    EXPECT_TRUE(dm->THeads2->active());
    EXPECT_TRUE(dm->TOptions->active());
}

TEST_P(UDM1DataSetsTest, RefreshSeesNewRowsAndDisconnectClosesEverything)
{
    addUser(6002, u"ALL"_s);
    CurrentUserCode = u"6002"_s;
    UserBankVisibility = u"ALL"_s;
    dm->ConnectFDM1DataSet();
    ASSERT_EQ(dm->TAutoHesab->recordCount(), 1); // made with its row
    // Compared with two other fields of the same row, so the check holds whatever lengths that row
    // carries.
    EXPECT_EQ(dm->TSath->fieldByName(u"Len"_s).asInteger(),
              dm->TSath->fieldByName(u"Lvl_Len"_s).asInteger() -
                  dm->TSath->fieldByName(u"Parent_len"_s).asInteger());
    // Both rows go in directly through the connection, past the datasets, so ModuleRefresh has to
    // read the tables again to find them. The user's "ALL" and the bank list "ALL" let B4 and G4
    // through.
    y->year->exec(uR"sql(INSERT INTO Bank (B_Code, B_Name) VALUES ('B4', 'B4'))sql"_s);
    y->year->exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name) VALUES ('G4', 'G4'))sql"_s);
    dm->ModuleRefresh();
    EXPECT_EQ(codes(*dm->Tbank, "B_Code"), u"B1,B2,B3,B4"_s);
    EXPECT_EQ(codes(*dm->TGuys, "Guy_Code"), u"G1,G2,G3,G4"_s);
    dm->DisConnectFDM1DataSet();
    for (TMSQuery* q : {dm->Tbank, dm->TGuys, dm->TOptions, dm->TSath, dm->TAutoCode, dm->MsRepItems})
        EXPECT_FALSE(q->active()) << q->objectName().toStdString();
}

TEST_P(UDM1DataSetsTest, AWarehouseMadeThroughACallIsInTheSharedListAtOnce)
{
    // The invoice's warehouse box reads TAnbarID: a warehouse made while the program runs is offered there
    // with no restart, and a call of another procedure reads nothing again.
    server::goods::registerWarehouseProcedures();
    addUser(6003, u"ALL"_s);
    CurrentUserCode = u"6003"_s;
    UserAnbarVisibility = u"ALL"_s;
    dm->ConnectFDM1DataSet();
    const QString before = codes(*dm->TAnbarID, "A_Code");
    const CallOutcome made = RunServerCall(
        {u"test"_s, u"Create_Anbar;1"_s, {{u"A_Code"_s, u"003"_s}, {u"A_Name"_s, u"انبار تازه"_s}, {u"Ctrl"_s, 0}}});
    ASSERT_FALSE(made.failed());
    ASSERT_EQ(made.result.returnValue, server::goods::AnbarCreated);
    // No refresh is called in between: the server call itself must bring the list up to date. Code
    // 003 sorts after 001 and 002, so it can simply be appended to the earlier text.
    EXPECT_EQ(codes(*dm->TAnbarID, "A_Code"), before + u",003"_s);
    y->year->exec(uR"sql(INSERT INTO Bank (B_Code, B_Name) VALUES ('B9', 'B9'))sql"_s);
    RunServerCall({u"test"_s, u"Create_Anbar;1"_s, {{u"A_Code"_s, u"003"_s}, {u"A_Name"_s, u"دوباره"_s}}});
    EXPECT_FALSE(codes(*dm->Tbank, "B_Code").contains(u"B9"_s)) << "a warehouse call leaves the banks alone";
}

OUTLET_ON_ALL_ENGINES(UDM1DataSetsTest);

} // namespace
