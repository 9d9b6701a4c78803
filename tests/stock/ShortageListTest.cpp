// The shortage list through its calling contract: every mode's page, caption and columns, the lists'
// rows, the fiscal-year chooser and another year's trades, and the results a caller reads.
#include "StockFormsFixture.h"

#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/ShortageList.h"
#include "stock/ULessMojodi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using namespace stock;
using testsupport::ScriptedDialogs;

namespace
{

const QString kDefaultCaption = u"مشاهده ليست کالاهايي که کسري موجودي دارند"_s;
const QString kCallerCaption = u"عنوان فراخوان"_s;

// What the list showed when it was run.
struct Seen {
    QString page, title;
    QStringList columns; // the visible columns' fields, in order
    QStringList rows;    // the visible cells of each row joined by "|"
    bool yearsShown = false, yearsEnabled = false, boxShown = false;
    int yearItems = 0;
};

class ShortageListTest : public StockFormsFixture
{
protected:
    void SetUp() override
    {
        StockFormsFixture::SetUp();
        if (HasFatalFailure())
            return;
        co = ws->addCompany(u"فروشگاه"_s);
        active = ws->addYear(co, 1403, u"Shop_1403"_s, false);
        y->dm0->Active_Co_Id = co;
        y->dm0->Active_Year_Id = active;
    }

    // A second year with its own sales of item A (numbers given), and a third whose database is gone.
    void olderYears(const QList<qint64>& sales)
    {
        older = ws->addYear(co, 1402, u"Shop_1402"_s);
        detached = ws->addYear(co, 1401, u"Shop_1401"_s, false);
        auto c = ws->inst->connect(u"Shop_1402"_s);
        c->exec(u"INSERT INTO Unit1 (U_Code1, Name, PointFlag) VALUES (1, 'عدد', 0)"_s);
        c->exec(
            u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly) VALUES ('10', 'گروه', '0', 1, 0)"_s);
        c->exec(
            u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly) VALUES ('10001', 'بخش', '10', 2, 0)"_s);
        c->exec(u"INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'انبار اصلي', 1)"_s);
        c->exec(u"INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:K, 'پيراهن', '10001', 1)"_s,
                {{u"K"_s, kA}});
        for (const qint64 n : sales)
            sale(*c, n, u"1402/05/01"_s);
    }

    void sale(engine::Connection& c, qint64 number, const QString& date = u"1403/02/01"_s,
              const QString& party = u"1002000100001"_s, const QString& item = {})
    {
        const qint64 id = 700000 + number;
        c.exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode) VALUES (:Id, :Nu, :D, :P))sql"_s,
               {{u"Id"_s, id}, {u"Nu"_s, number}, {u"D"_s, date}, {u"P"_s, party}});
        c.exec(uR"sql(INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Price_FO, Sum_FO)
            VALUES (:Id, :Id, '100', :K, 2, 50000000, 100000000))sql"_s,
               {{u"Id"_s, id}, {u"K"_s, item.isEmpty() ? kA : item}});
    }

    // A temporary sale asking `qty` of an item in warehouse 100; its header.
    qint64 tmpSale(const QString& item, double qty, qint64* row = nullptr)
    {
        const qint64 header = newHeader();
        const engine::ProcResult r = y->year->call(
            u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, header},
                                      {u"A_Code"_s, u"100"_s},
                                      {u"K_Code"_s, item},
                                      {u"K_Desc"_s, QVariant()},
                                      {u"K_Qty"_s, qty},
                                      {u"K_Qty2"_s, 0},
                                      {u"Price"_s, QVariant::fromValue(Currency::fromRaw(10000000))},
                                      {u"Takhfif"_s, QVariant::fromValue(Currency())},
                                      {u"K_Profit"_s, QVariant::fromValue(Currency())},
                                      {u"K_Tax"_s, QVariant::fromValue(Currency())},
                                      {u"K_Duty"_s, QVariant::fromValue(Currency())},
                                      {u"Hazineh"_s, QVariant::fromValue(Currency())},
                                      {u"K_Kind"_s, QVariant()},
                                      {u"K_Width"_s, 0},
                                      {u"K_Height"_s, 0},
                                      {u"K_Num"_s, 0},
                                      {u"K_Weight"_s, 0},
                                      {u"KAward_PId"_s, QVariant()},
                                      {u"Id_NIR"_s, 0.0}});
        EXPECT_EQ(r.returnValue, 1);
        if (row)
            *row = qint64(r.output(u"Id_NIR"_s).toDouble());
        return header;
    }

    static Seen seen(TFLessMojodi& d)
    {
        Seen s;
        QWidget* page = d.currentPage();
        s.page = page ? page->objectName() : QString();
        s.title = d.windowTitle();
        s.yearsShown = !d.CX_Years->isHidden();
        s.yearsEnabled = d.CX_Years->isEnabled();
        s.yearItems = d.CX_Years->count();
        s.boxShown = !d.Rz_ChangeColor->isHidden();
        if (!page)
            return s;
        QTableView* view = d.grid(d.Pages->currentIndex());
        const QStringList keys = gridkit::columnKeys(*view);
        QVector<int> shown;
        for (int c = 0; c < keys.size(); ++c)
            if (!view->isColumnHidden(c)) {
                s.columns << keys[c];
                shown << c;
            }
        auto* model = view->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (const int c : shown)
                cells << model->index(r, c).data().toString();
            s.rows << cells.join(u'|');
        }
        return s;
    }

    // Runs the list through the contract; `act` sees it shown and closes it (the return button by default).
    // `after` answers the messages the list shows while it is open.
    ShortageListAnswer show(const ShortageListRequest& request, ScriptedDialogs& d, Seen* out,
                            std::function<void(TFLessMojodi&)> act = {}, const std::vector<int>& after = {})
    {
        d.answer(workWith<TFLessMojodi>([out, act](TFLessMojodi& f) {
            if (out)
                *out = seen(f);
            if (act)
                act(f);
            else
                f.BtnReturn->click();
        }));
        for (const int a : after)
            d.answer(a);
        return ShowShortageList(request);
    }

    int co = 0, active = 0, older = 0, detached = 0;
};

struct ModeCase {
    const char* what;
    int type;
    QString page;
    QString title;
    QStringList columns;
    int rows = 0;
    bool unavailable = false; // the function is not there yet: the user is told so
};

TEST_P(ShortageListTest, EveryModeShowsItsPageCaptionAndColumns)
{
    const QStringList trade{u"shdate"_s, u"NuFactor"_s, u"NuSanad"_s, u"T_Name"_s,
                            u"Qty"_s,    u"Price"_s,    u"Takhfif"_s, u"PriceKoll"_s};
    const QStringList delVariant{u"A_Name"_s, u"K_Name"_s};
    const QStringList corr{u"Mojodi"_s, u"Del_Factor"_s, u"New_Factor"_s, u"Koll_Mojodi"_s, u"Kasry"_s};
    const QStringList del{u"Mojodi"_s, u"requestToDel"_s, u"Less"_s};
    const QStringList iss{u"Mojodi"_s, u"request"_s, u"Kasry"_s};
    const std::vector<ModeCase> cases = {
        {"goods short",
         0,
         u"TsLK_OnForosh"_s,
         kDefaultCaption,
         {u"A_Name"_s, u"K_Code"_s, u"KName1"_s, u"Mojodi"_s, u"request"_s, u"Less"_s},
         1},
        {"models short", 1, u"TsLM_OnForosh"_s, u"مشاهده ليست طرح کالاهايي که کسري موجودي دارند"_s,
         QStringList{u"A_Name"_s, u"K_Name"_s, u"M_Name"_s} + iss},
        {"colours short", 2, u"TsLC_OnForosh"_s, u"مشاهده ليست رنگ کالاهايي که کسري موجودي دارند"_s,
         QStringList{u"A_Name"_s, u"K_Name"_s, u"M_Name"_s, u"C_Name"_s} + iss},
        {"batches short", 3, u"TsLE_OnForosh"_s, u"مشاهده ليست تاريخ انقضاي کالاهايي که کسري موجودي دارند"_s,
         QStringList{u"A_Name"_s, u"K_Name"_s, u"Exp_ShDate"_s, u"Exp_Date"_s} + iss},
        {"serials short", 4, u"TsLS_OnForosh"_s, u"مشاهده ليست شماره سريال کالاهايي که کسري موجودي دارند"_s,
         QStringList{u"A_Name"_s, u"K_Name1"_s, u"SerialNu"_s} + iss, 1},
        {"goods after a void", 5, u"TsLK_OnDel"_s, kCallerCaption,
         QStringList{u"A_Name"_s, u"K_Code"_s, u"KName1"_s} + del},
        {"models after a void", 6, u"TsLM_OnDel"_s, kCallerCaption,
         delVariant + QStringList{u"M_Name"_s} + del},
        {"colours after a void", 7, u"TsLC_OnDel"_s, kCallerCaption,
         delVariant + QStringList{u"M_Name"_s, u"C_Name"_s} + del},
        {"batches after a void", 8, u"TsLE_OnDel"_s, kCallerCaption,
         delVariant + QStringList{u"Exp_ShDate"_s, u"Exp_Date"_s} + del},
        {"serials after a void", 9, u"TsLS_OnDel"_s, kCallerCaption,
         delVariant + QStringList{u"SerialNu"_s} + del},
        {"goods after a correction", 10, u"TsLK_OnCorrection"_s, kCallerCaption,
         QStringList{u"A_Name"_s, u"K_Code"_s, u"K_Name"_s} + corr, 1},
        {"models after a correction", 11, u"TsLM_OnCorrection"_s, kCallerCaption,
         delVariant + QStringList{u"M_Name"_s} + corr},
        {"colours after a correction", 12, u"TsLC_OnCorrection"_s, kCallerCaption,
         delVariant + QStringList{u"M_Name"_s, u"C_Name"_s} + corr},
        {"batches after a correction", 13, u"TsLE_OnCorrection"_s, kCallerCaption,
         delVariant + QStringList{u"Exp_ShDate"_s, u"Exp_Date"_s} + corr},
        {"serials after a correction", 14, u"TsLS_OnCorrection"_s, kCallerCaption,
         delVariant + QStringList{u"SerialNu"_s} + corr},
        {"sales to the party", 15, u"TsTrade"_s, kCallerCaption, trade, 2},
        {"purchases from the party", 16, u"TsTrade"_s, kCallerCaption, trade},
        {"sales returns of the party", 17, u"TsTrade"_s, kCallerCaption, trade},
        {"purchase returns to the party", 18, u"TsTrade"_s, kCallerCaption, trade},
        {"sales to everyone", 19, u"TsTrade"_s, kCallerCaption, trade, 3},
        {"purchases from everyone", 20, u"TsTrade"_s, kCallerCaption, trade},
        {"sales returns of everyone", 21, u"TsTrade"_s, kCallerCaption, trade},
        {"purchase returns of everyone", 22, u"TsTrade"_s, kCallerCaption, trade},
        {"banks of a cheque change",
         23,
         u"TsLK_MBank_O_CSC"_s,
         kCallerCaption,
         {u"B_Name"_s, u"B_Acc"_s, u"B_Mandeh"_s, u"Sum_Cheqe"_s, u"B_Kasry"_s}},
        {"accounts of a payment",
         24,
         u"TsLK_MBank_O_PVajh"_s,
         kCallerCaption,
         {u"B_Acc"_s, u"B_Name"_s, u"Mojodi"_s, u"Request"_s, u"Kasry"_s}},
        {"proforma, everyone", 25, u"TsTrade"_s, kCallerCaption, trade, 3},
        {"proforma, the party", 26, u"TsTrade"_s, kCallerCaption, trade, 2},
        {"purchase-price flow",
         27,
         u"TsK_FlowPrice"_s,
         u"روند قيمت خريد كالا"_s,
         {u"receipt_nbr"_s, u"KHdate"_s, u"qty_on_hand"_s, u"unit_price"_s, u"unit_DisCount"_s,
          u"unit_Expense"_s}},
        {"outside supplier without agreement",
         28,
         u"TsK_Booth"_s,
         u"لیست کالاهایی که تامین کننده خارجی دارند ولی قرارداد ندارند."_s,
         {u"A_Name"_s, u"KName1"_s, u"Mojodi"_s, u"request"_s, u"Less"_s}},
    };
    ASSERT_EQ(int(cases.size()), kLessTypeCount);
    // A asked 3 with none in stock; B's serial SN-1 asked with none in stock; three sales of A, two to
    // the party.
    exec(u"UPDATE KalaId SET Serial_flag = 1, Model_Flag = 0 WHERE K_Code = :K"_s, {{u"K"_s, kB}});
    const qint64 goods = tmpSale(kA, 3);
    qint64 serialRow = 0;
    const qint64 serials = tmpSale(kB, 1, &serialRow);
    exec(uR"sql(INSERT INTO Tmp_Serial (AutoID, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu)
        VALUES (1, :H, :R, '100', :K, 'SN-1'))sql"_s,
         {{u"H"_s, serials}, {u"R"_s, serialRow}, {u"K"_s, kB}});
    sale(*y->year, 11);
    sale(*y->year, 12, u"1403/02/02"_s, u"2001000100001"_s);
    sale(*y->year, 13);
    olderYears({31});

    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ShortageListRequest r;
        r.Less_Type = LessType(c.type);
        r.TempId = c.type == 4 ? serials : goods;
        r.K_Code = kA;
        r.T_Code = u"1002000100001"_s;
        r.caption = c.title == kCallerCaption ? kCallerCaption : QString();
        r.MsLessOnDel = ShortageStatement{ShortageFamily::OD_ResidAnbar, 0, 1};
        r.MsLessOnCorrection = ShortageStatement{ShortageFamily::OC_H, goods, 1};
        ScriptedDialogs d;
        if (c.unavailable)
            d.answer(MrOk);
        Seen s;
        const ShortageListAnswer answer = show(r, d, &s);
        EXPECT_TRUE(answer.available);
        EXPECT_EQ(s.page, c.page);
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.columns, c.columns);
        EXPECT_EQ(s.rows.size(), c.rows) << s.rows.join(u"\n"_s).toStdString();
        const bool trade = c.page == u"TsTrade"_s;
        EXPECT_EQ(s.yearsShown, trade) << "the year chooser belongs to the trade lists";
        EXPECT_EQ(s.yearItems, trade ? 3 : 0);
        EXPECT_FALSE(s.boxShown) << "the box shows only when the caller asks";
        EXPECT_EQ(wasShown(d, FunctionNotAvailableText()), c.unavailable);
        EXPECT_EQ(d.pending(), 0u);
    }
}

TEST_P(ShortageListTest, IssueListsShowWhatIsShortAndTheGoodsRowsReachTheCaller)
{
    exec(u"UPDATE KalaId SET Serial_flag = 1, Model_Flag = 0 WHERE K_Code = :K"_s, {{u"K"_s, kB}});
    const qint64 goods = tmpSale(kA, 3);
    qint64 row = 0;
    const qint64 serials = tmpSale(kB, 1, &row);
    exec(uR"sql(INSERT INTO Tmp_Serial (AutoID, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu)
        VALUES (1, :H, :R, '100', :K, 'SN-1'))sql"_s,
         {{u"H"_s, serials}, {u"R"_s, row}, {u"K"_s, kB}});
    ScriptedDialogs d;
    Seen s;
    ShortageListRequest r;
    r.TempId = goods;
    ShortageListAnswer answer = show(r, d, &s);
    EXPECT_EQ(s.rows, QStringList{u"انبار اصلي|%1|پيراهن|0|3|3"_s.arg(kA)});
    ASSERT_EQ(answer.goods.size(), 1);
    EXPECT_EQ(answer.goods[0].A_Code, u"100"_s);
    EXPECT_EQ(answer.goods[0].K_Code, kA);

    r.Less_Type = LessType::LS_OnForosh;
    r.TempId = serials;
    answer = show(r, d, &s);
    EXPECT_EQ(s.rows, QStringList{u"انبار اصلي|شلوار|SN-1|0|1|1"_s});
    EXPECT_TRUE(answer.goods.isEmpty()) << "only the goods list hands its rows over";
}

TEST_P(ShortageListTest, SerialNamesJoinCodesThatDifferOnlyInLetterCase)
{
    exec(u"INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('Ab1', 'انبار حروف', 1)"_s);
    exec(
        uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, M_Code) VALUES ('Kx-1', 'کالاي حروف', '10001', 1, :M))sql"_s,
        {{u"M"_s, kMaker}});
    engine::ResultSet rows;
    rows.columns = QStringList{u"A_Code"_s, u"A_Name"_s, u"K_Code"_s, u"K_Name1"_s, u"SerialNu"_s};
    rows.rows << engine::Row{u"AB1"_s, QString(), u"kX-1"_s, QString(), u"S1"_s}
              << engine::Row{u"ab1"_s, QString(), u"nothing"_s, QString(), u"S2"_s};
    joinSerialNames(*y->year, rows);
    EXPECT_EQ(rows.value(0, u"A_Name"_s).toString(), u"انبار حروف"_s);
    EXPECT_EQ(rows.value(0, u"K_Name1"_s).toString(), u"کالاي حروف"_s);
    EXPECT_EQ(rows.value(1, u"A_Name"_s).toString(), u"انبار حروف"_s);
    EXPECT_EQ(rows.value(1, u"K_Name1"_s).toString(), QString()) << "an unknown code has no name";
}

TEST_P(ShortageListTest, ProformaModesShowTheSaleLists)
{
    sale(*y->year, 21);
    sale(*y->year, 22, u"1403/02/02"_s, u"2001000100001"_s);
    const std::pair<LessType, LessType> same[] = {{LessType::SK_PishFactorOtA, LessType::SK_ForoshOtA},
                                                  {LessType::SK_PishFactorOtO, LessType::SK_ForoshOtO}};
    for (const auto& [proforma, sales] : same) {
        SCOPED_TRACE(int(proforma));
        ScriptedDialogs d;
        Seen a, b;
        ShortageListRequest r;
        r.K_Code = kA;
        r.T_Code = u"1002000100001"_s;
        r.Less_Type = proforma;
        show(r, d, &a);
        r.Less_Type = sales;
        show(r, d, &b);
        EXPECT_EQ(a.page, b.page);
        EXPECT_EQ(a.columns, b.columns);
        EXPECT_EQ(a.rows, b.rows);
        EXPECT_FALSE(a.rows.isEmpty());
    }
}

TEST_P(ShortageListTest, LastTradesShowTheEightHighestNumbersAndNothingForAnItemNeverTraded)
{
    for (qint64 n = 1; n <= 10; ++n)
        sale(*y->year, n * 3 % 11);
    ScriptedDialogs d;
    Seen s;
    ShortageListRequest r;
    r.Less_Type = LessType::SK_ForoshOtA;
    r.K_Code = kA;
    show(r, d, &s);
    QStringList numbers;
    for (const QString& row : s.rows)
        numbers << row.section(u'|', 1, 1);
    EXPECT_EQ(numbers, (QStringList{u"10"_s, u"9"_s, u"8"_s, u"7"_s, u"6"_s, u"5"_s, u"4"_s, u"3"_s}));

    r.K_Code = kB;
    show(r, d, &s);
    EXPECT_TRUE(s.rows.isEmpty());
    EXPECT_EQ(d.shown().size(), 2u) << "the two lists and no message";
}

TEST_P(ShortageListTest, OneYearDisablesTheChooserAndListsTheActiveYear)
{
    sale(*y->year, 5);
    ScriptedDialogs d;
    Seen s;
    ShortageListRequest r;
    r.Less_Type = LessType::SK_ForoshOtA;
    r.K_Code = kA;
    show(r, d, &s);
    EXPECT_TRUE(s.yearsShown);
    EXPECT_FALSE(s.yearsEnabled);
    EXPECT_EQ(s.yearItems, 0);
    ASSERT_EQ(s.rows.size(), 1);
    EXPECT_EQ(s.rows[0].section(u'|', 1, 1), u"5"_s);
}

TEST_P(ShortageListTest, AnotherYearIsReadOnItsOwnDatabaseAndAGoneOneKeepsTheListShown)
{
    sale(*y->year, 5);
    olderYears({31, 32});
    ScriptedDialogs d;
    Seen before, other, after;
    ShortageListRequest r;
    r.Less_Type = LessType::SK_ForoshOtA;
    r.K_Code = kA;
    show(r, d, &before,
         [&](TFLessMojodi& f) {
             EXPECT_EQ(f.CX_Years->currentData().toInt(), active);
             f.CX_Years->setCurrentIndex(f.CX_Years->findData(older));
             other = seen(f);
             EXPECT_EQ(f.activeYearsConnection().database().toLower(), u"shop_1402"_s);
             EXPECT_EQ(f.SelectedYearsForReport, older);
             f.CX_Years->setCurrentIndex(f.CX_Years->findData(detached));
             after = seen(f);
             EXPECT_EQ(f.CX_Years->currentData().toInt(), older) << "the chooser stays on the year shown";
             EXPECT_EQ(f.activeYearsConnection().database().toLower(), u"shop_1402"_s);
             f.BtnReturn->click();
         },
         {MrOk}); // the gone year's message
    EXPECT_TRUE(before.yearsEnabled);
    EXPECT_EQ(before.yearItems, 3);
    ASSERT_EQ(before.rows.size(), 1);
    EXPECT_EQ(before.rows[0].section(u'|', 1, 1), u"5"_s);
    QStringList numbers;
    for (const QString& row : other.rows)
        numbers << row.section(u'|', 1, 1);
    EXPECT_EQ(numbers, (QStringList{u"32"_s, u"31"_s}));
    EXPECT_EQ(after.rows, other.rows);
    EXPECT_TRUE(wasShown(d, otherYearUnavailableText()));
    // The other year's connection stays open after the list closed, ready for its next use.
    ASSERT_NE(otherYearConnection(), nullptr);
    EXPECT_TRUE(otherYearConnection()->connected());
}

TEST_P(ShortageListTest, OnlyTheReturnButtonAndEscapeConfirm)
{
    const qint64 goods = tmpSale(kA, 3);
    const struct {
        const char* what;
        std::function<void(TFLessMojodi&)> close;
        int result;
    } cases[] = {
        {"the return button", [](TFLessMojodi& f) { f.BtnReturn->click(); }, 1},
        {"Escape",
         [](TFLessMojodi& f) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&f, &esc);
         },
         1},
        {"the window's close box", [](TFLessMojodi& f) { f.close(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShortageListRequest r;
        r.TempId = goods;
        r.showChangeColor = true;
        ScriptedDialogs d;
        Seen s;
        bool boxShown = false;
        const ShortageListAnswer answer = show(r, d, &s, [&](TFLessMojodi& f) {
            boxShown = !f.Rz_ChangeColor->isHidden();
            f.Rz_ChangeColor->setChecked(true);
            c.close(f);
        });
        EXPECT_TRUE(boxShown);
        EXPECT_EQ(answer.modalResult, c.result);
        EXPECT_EQ(answer.confirmed(), c.result == 1);
        EXPECT_TRUE(answer.Rz_ChangeColor);
        EXPECT_EQ(answer.goods.size(), 1);
    }
}

TEST_P(ShortageListTest, ALessTypeOutsideTheTableShowsNoList)
{
    for (const int type : {-1, kLessTypeCount, 40}) {
        SCOPED_TRACE(type);
        ScriptedDialogs d;
        Seen s;
        ShortageListRequest r;
        r.Less_Type = LessType(type);
        const ShortageListAnswer answer = show(r, d, &s);
        EXPECT_TRUE(answer.available);
        EXPECT_TRUE(s.page.isEmpty());
        EXPECT_FALSE(s.yearsShown);
        EXPECT_EQ(d.shown().size(), 1u) << "no message either";
    }
}

TEST_P(ShortageListTest, AFamilyNotBuiltYetOrOfTheOtherListShowsNothing)
{
    const struct {
        const char* what;
        LessType type;
        ShortageStatement statement;
        bool unavailable;
    } cases[] = {
        {"a purchase's void family: no purchase 3, no row",
         LessType::LK_OnDel,
         {ShortageFamily::OD_KH, 0, 3},
         false},
        {"a correction family given for a void", LessType::LK_OnDel, {ShortageFamily::OC_H, 1, 3}, false},
        {"a void family given for a correction",
         LessType::LK_OnCorrection,
         {ShortageFamily::OD_ResidAnbar, 0, 3},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShortageListRequest r;
        r.Less_Type = c.type;
        r.MsLessOnDel = c.statement;
        r.MsLessOnCorrection = c.statement;
        ScriptedDialogs d;
        if (c.unavailable)
            d.answer(MrOk);
        Seen s;
        show(r, d, &s);
        EXPECT_TRUE(s.rows.isEmpty());
        EXPECT_EQ(wasShown(d, FunctionNotAvailableText()), c.unavailable);
    }
}

TEST_P(ShortageListTest, WithoutTheStockFormsTheCallerIsToldTheListIsNotAvailable)
{
    ShortageListHook().withdraw();
    ScriptedDialogs d;
    d.answer(MrOk);
    const ShortageListAnswer answer = ShowShortageList({});
    EXPECT_FALSE(answer.available);
    EXPECT_FALSE(answer.confirmed());
    EXPECT_TRUE(wasShown(d, FunctionNotAvailableText()));
    stock::registerStockForms();
}

OUTLET_ON_FORM_ENGINES(ShortageListTest);

} // namespace
