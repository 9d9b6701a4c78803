// The club's forms on a connected year (SQLite): the earning method's dialogs and their refusals, the
// priority buttons at the ends of the list, the lottery dialog's checks and its one-call draw, and the
// ledger's drill-down and print refusals.

#include "payments/MoneyFormsFixture.h"

#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFilterRow.h"
#include "loyalty/FilteredList.h"
#include "loyalty/LoyaltyCommon.h"
#include "loyalty/LoyaltyForms.h"
#include "loyalty/ULuNPoint.h"
#include "loyalty/ULuPinchPoints.h"
#include "loyalty/ULuPoint.h"
#include "loyalty/URepLoyaltyScors.h"
#include "server/loyalty/LoyaltyServer.h"
#include "support/KeyTyping.h"

#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

class LoyaltyFormsTest : public ::testing::Test, public MoneyFormsYear
{
protected:
    void SetUp() override
    {
        prepareMoneyYear(engine::EngineKind::Sqlite);
        loyalty::registerLoyaltyForms();
        exec(u"UPDATE Guys SET G_RFIDCode = 'M-' || Guy_Code"_s);
        exec(u"UPDATE Users SET Vi_Guys = 'ALL'"_s);
        UserGuysVisibility = CurrentUserCode;
        savedAccess = CurrentAccess;
        CurrentAccess.FLu_Point = AccessToTaarif{TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete};
        CurrentAccess.FLu_NPointAction = AccessToLoyalty{TypeloyaltyAccess::LU_Ghore};
    }
    void TearDown() override
    {
        CurrentAccess = savedAccess;
        UserGuysVisibility.clear();
        server::loyalty::setLotteryRandom({});
        releaseMoneyYear();
    }
    qint64 newMethod(const QString& name)
    {
        server::loyalty::createEarningSteps(*y->year);
        return y->year
            ->call(u"New_Loyalty;1"_s, {{u"P_Name"_s, name},
                                        {u"P_IsActive"_s, true},
                                        {u"P_AzDate"_s, QDate(2024, 3, 20)},
                                        {u"P_TaDate"_s, QDate(2025, 3, 20)},
                                        {u"DecisionBase"_s, u"F"_s},
                                        {u"DecisionQty"_s, qint64(10000000)},
                                        {u"Kind"_s, u"M"_s},
                                        {u"PointQty"_s, 1}})
            .output(u"P_ID"_s)
            .toLongLong();
    }
    // The shown row whose `column` reads `text`; -1 when none does.
    static int rowOf(const loyalty::FilteredList& list, int column, const QString& text)
    {
        for (int r = 0; r < list.rowCount(); ++r)
            if (list.text(r, column) == text)
                return r;
        return -1;
    }
    TAccess savedAccess;
};

TEST_F(LoyaltyFormsTest, TheHeaderDialogRefusesReversedDatesAndAGoodsMethodWithoutSteps)
{
    loyalty::TFLuPoint_NE d(nullptr, false);
    ScriptedDialogs dialogs;
    d.Ed_Name->setText(u"روش"_s);
    d.Ed_AzDate->setText(u"1404/06/01"_s);
    d.Ed_TaDate->setText(u"1404/05/31"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(d.Confirm());
    d.Ed_TaDate->setText(u"1404/06/01"_s);
    // No step yet: the message, then the step dialog (cancelled).
    dialogs.answer(MrOk);
    dialogs.answer(QDialog::Rejected);
    EXPECT_FALSE(d.Confirm());
    const QStringList texts = testsupport::shownTexts(dialogs);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].contains(server::loyalty::kDatesReversedText));
    EXPECT_TRUE(texts[1].contains(u"هيچ ميزاني براي امتيازدهي در اين روش تعريف نشده است"_s));
    EXPECT_EQ(dialogs.shown()[2].className, u"loyalty::TFKalaLuPoint"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Lu_PointH"_s), 0);
}

// The date boxes of the methods' dialogs and of the draws start at the century, blanks shown as spaces:
// "0000/00/00" was shown, a date's look for a box that holds none. Left so, a box is refused.
TEST_F(LoyaltyFormsTest, DateBoxesStartAtTheCenturyAndAreRefusedLeftSo)
{
    loyalty::TFLuPoint_NE earning(nullptr, false);
    loyalty::TFLuNPoint_NE spending(nullptr, false);
    loyalty::TFRep_Lottery draws(nullptr);
    const struct {
        const char* what;
        ShareDateEdit* from;
        ShareDateEdit* to;
        std::function<bool()> run;
        QString refusal;
    } cases[] = {
        {"the earning method", earning.Ed_AzDate, earning.Ed_TaDate, [&] { return earning.Confirm(); },
         u"تاريخ شروع را درست وارد نمائيد"_s},
        {"the redemption method", spending.Ed_AzDate, spending.Ed_TaDate, [&] { return spending.Confirm(); },
         u"تاريخ شروع را درست وارد نمائيد"_s},
        {"the draws", draws.Ed_AzDate, draws.Ed_TaDate, [&] { return draws.Refresh(); },
         u"تاریخ شروع را درست وارد کنید"_s},
    };
    earning.Ed_Name->setText(u"روش"_s);
    spending.Ed_Name->setText(u"روش"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.from->dateText(), u"14  /  /  "_s);
        EXPECT_EQ(c.to->dateText(), u"14  /  /  "_s);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(c.run());
        EXPECT_EQ(testsupport::shownTexts(dialogs), QStringList{c.refusal});
    }
    // Typed over what entering selects, from the year's third digit: the zeros stay.
    earning.Ed_AzDate->selectMonthAndDay();
    testsupport::typeKeys(earning.Ed_AzDate, u"040601"_s);
    EXPECT_EQ(earning.Ed_AzDate->dateText(), u"1404/06/01"_s);
}

TEST_F(LoyaltyFormsTest, TheStepDialogRefusesAnItemOfAGroupAlreadyChosen)
{
    exec(u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10', 'لبنيات', '0', 1)"_s);
    // The dialog's table is on the forms' connection.
    server::loyalty::createEarningSteps(loyalty::year());
    loyalty::TFKalaLuPoint steps(nullptr, false);
    ScriptedDialogs dialogs;
    steps.Cx_Group->setCurrentIndex(steps.Cx_Group->findData(u"10"_s));
    steps.Ed_Qty->setText(u"2"_s);
    steps.Ed_PointsM->setValue(1);
    ASSERT_TRUE(steps.AddStep());
    ASSERT_EQ(steps.Grid->rowCount(), 1);
    // The same group again: refused with the group's message, nothing added.
    steps.Cx_Group->setCurrentIndex(steps.Cx_Group->findData(u"10"_s));
    steps.Ed_Qty->setText(u"1"_s);
    steps.Ed_PointsM->setValue(1);
    dialogs.answer(MrOk);
    EXPECT_FALSE(steps.AddStep());
    EXPECT_EQ(steps.Grid->rowCount(), 1);
    EXPECT_TRUE(testsupport::shownTexts(dialogs).value(0).contains(u"قبلا اين گروه"_s));
    // An item step without an item: told, and the goods picker opens; with no goods it says so.
    steps.RBtn_Item->setChecked(true);
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    EXPECT_FALSE(steps.AddStep());
    EXPECT_EQ(testsupport::shownTexts(dialogs).value(1), u"کالاي مورد نظر را انتخاب کنيد."_s);
    EXPECT_TRUE(testsupport::shownTexts(dialogs).value(2).startsWith(u"هنوز هيچ کالايي"_s));

    // The picker lists the active goods the user may see; the one chosen is the step's item, and an item of
    // the group already chosen is refused.
    exec(u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10001', 'شير', '10', 2)"_s);
    if (count(u"SELECT COUNT(*) FROM Unit1 WHERE U_Code1 = 1"_s) == 0)
        exec(u"INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد')"_s);
    exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Active)
                VALUES ('10-001-00000001', 'شير', '10001', 1, 1), ('10-001-00000002', 'ماست', '10001', 1, 0))sql"_s);
    const QString visibility = UserKalaVisibility;
    UserKalaVisibility = u"ALL"_s;
    QStringList listed;
    GoodsPickerHook.publish([&](const GoodsPickRequest& r) {
        for (const engine::Row& row : r.list->rows().rows)
            listed << row.value(0).toString().trimmed();
        EXPECT_TRUE(r.list->locate(u"K_Code"_s, u"10-001-00000001"_s));
        return GoodsPickResult::Chosen;
    });
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, u"+"_s);
    QCoreApplication::sendEvent(steps.Cx_Item, &plus);
    GoodsPickerHook.withdraw();
    UserKalaVisibility = visibility;
    EXPECT_EQ(listed, QStringList{u"10-001-00000001"_s});
    EXPECT_EQ(steps.SelectedKCode, u"10-001-00000001"_s);
    EXPECT_EQ(steps.Cx_Item->text(), u"شير"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(steps.AddStep());
    EXPECT_EQ(testsupport::shownTexts(dialogs).value(3),
              u"قبلا اين کالا و يا گروه و بخش اين کالا انتخاب شده است."_s);
    EXPECT_EQ(loyalty::year().scalar(u"SELECT COUNT(*) FROM TmpKala"_s).toInt(), 1);
}

// The club's lists carry the grid kit's menu: a stored layout comes back in the next form of the user, and
// the four exports are offered.
TEST_F(LoyaltyFormsTest, AListsColumnLayoutIsStoredAndRestoredAndItsMenuExports)
{
    QTemporaryDir dir;
    const QString folder = RepositoryFolder;
    RepositoryFolder = dir.filePath(u"Grids"_s);
    newMethod(u"الف"_s);
    {
        loyalty::TFLuPoint list(nullptr);
        auto* menu = list.Grid->findChild<QMenu*>();
        ASSERT_NE(menu, nullptr);
        QStringList captions;
        QAction* store = nullptr;
        for (QAction* a : menu->actions()) {
            captions << a->text();
            if (a->text() == u"ذخيره تنظيمات نمايش اطلاعات"_s)
                store = a;
        }
        ASSERT_NE(store, nullptr) << captions.join(u" | "_s).toStdString();
        using gridkit::GridExportFormat;
        for (GridExportFormat f : {GridExportFormat::Spreadsheet, GridExportFormat::Html,
                                   GridExportFormat::Text, GridExportFormat::Xml})
            EXPECT_TRUE(captions.contains(gridkit::gridExportCaption(f)))
                << captions.join(u" | "_s).toStdString();
        list.Grid->setColumnHidden(1, true);
        list.Grid->setColumnWidth(0, 211);
        store->trigger();
    }
    loyalty::TFLuPoint again(nullptr);
    EXPECT_TRUE(again.Grid->isColumnHidden(1));
    EXPECT_EQ(again.Grid->columnWidth(0), 211);
    EXPECT_FALSE(again.Steps->isColumnHidden(1)); // the steps grid keeps its own
    RepositoryFolder = folder;
}

TEST_F(LoyaltyFormsTest, ThePriorityButtonsSwapNeighboursAndChangeNothingAtTheEnds)
{
    const qint64 a = newMethod(u"الف"_s), b = newMethod(u"ب"_s);
    loyalty::TFLuPoint list(nullptr);
    ASSERT_EQ(list.Grid->rowCount(), 2);
    const auto priorities = [&] {
        return std::pair{count(u"SELECT P_Priority FROM Lu_PointH WHERE P_ID = :P"_s, {{u"P"_s, a}}),
                         count(u"SELECT P_Priority FROM Lu_PointH WHERE P_ID = :P"_s, {{u"P"_s, b}})};
    };
    const auto before = priorities();
    list.Grid->setCurrentCell(0, 0);
    list.MovePriority(-1);
    EXPECT_EQ(priorities(), before);
    list.Grid->setCurrentCell(1, 0);
    list.MovePriority(1);
    EXPECT_EQ(priorities(), before);
    list.Grid->setCurrentCell(0, 0);
    list.MovePriority(1);
    EXPECT_EQ(priorities(), (std::pair{before.second, before.first}));
    // The moved method stays focused, now second.
    EXPECT_EQ(loyalty::FocusedId(list.Grid).toLongLong(), a);
    EXPECT_EQ(list.Grid->currentRow(), 1);
}

TEST_F(LoyaltyFormsTest, TheLotteryChecksItsBoxesAndDrawsAndSpendsInOneCall)
{
    exec(u"UPDATE Guys SET LoyaltyScore = 30 WHERE Guy_Code = '00001'"_s);
    exec(u"UPDATE Guys SET LoyaltyScore = 5 WHERE Guy_Code = '00002'"_s);
    server::loyalty::createAwardLines(*y->year);
    const qint64 plan = y->year
                            ->call(u"New_Deductedpoints;1"_s, {{u"NP_Name"_s, u"قرعه"_s},
                                                               {u"NP_IsActive"_s, true},
                                                               {u"NP_AzDate"_s, QDate(2024, 3, 20)},
                                                               {u"NP_TaDate"_s, QDate(2030, 3, 20)},
                                                               {u"NP_Kind"_s, u"DG"_s},
                                                               {u"RequirePoint"_s, 10}})
                            .output(u"NP_ID"_s)
                            .toLongLong();
    loyalty::TFLu_sortition draw(nullptr, plan, 10);
    EXPECT_EQ(draw.Ed_MinPoint->value(), 10);
    EXPECT_EQ(draw.Grid->rowCount(), 1); // 00002 has fewer than the minimum
    ScriptedDialogs dialogs;
    draw.Ed_MaxPoint->setValue(0);
    dialogs.answer(MrOk);
    EXPECT_FALSE(draw.Draw());
    draw.Ed_MaxPoint->setValue(20);
    dialogs.answer(MrOk);
    EXPECT_FALSE(draw.Draw());
    draw.Ed_PerChance->setValue(5);
    dialogs.answer(MrOk);
    EXPECT_FALSE(draw.Draw());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Lottery"_s), 0);
    draw.Ed_Winners->setValue(3);
    dialogs.answer(MrOk);
    ASSERT_TRUE(draw.Draw());
    const QStringList texts = testsupport::shownTexts(dialogs);
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts[0].contains(u"حداکثر امتیاز را مشخص کنید"_s));
    EXPECT_TRUE(texts[1].contains(u"تعداد امتیاز یک شانس را مشخص کنید"_s));
    EXPECT_TRUE(texts[2].contains(u"تعداد نفرات را مشخص کنید"_s));
    EXPECT_TRUE(texts[3].contains(u"عملیات قرعه کشی به اتمام رسید."_s));
    EXPECT_TRUE(draw.BtnDraw->isEnabled());
    // One participant: 4 chances (20 ÷ 5), a winner, 20 of 30 spent.
    ASSERT_EQ(draw.Grid->rowCount(), 1);
    EXPECT_EQ(draw.Grid->item(0, 1)->text(), u"4"_s);
    EXPECT_EQ(count(u"SELECT LoyaltyScore FROM Guys WHERE Guy_Code = '00001'"_s), 10);
    EXPECT_EQ(count(u"SELECT SUsedPoint FROM LuSpendPoint WHERE NPointID = :N"_s, {{u"N"_s, plan}}), 20);
}

TEST_F(LoyaltyFormsTest, TheLedgerOpensNothingBehindAZeroAndRefusesToPrintAnEmptyList)
{
    exec(uR"sql(INSERT INTO LuEarnPoint (EPointID, Guy_Code, EPointDesc, EPointScore, EPointIDTillery)
                VALUES (0, '00001', 'خرده فروشي', 3, NULL))sql"_s);
    loyalty::TFRepLoyaltyScors ledger(nullptr);
    ASSERT_GE(ledger.Members->rowCount(), 1);
    const int row = rowOf(*ledger.Members, 6, u"00001"_s);
    ASSERT_GE(row, 0);
    ledger.Members->setCurrentRow(row);
    ASSERT_EQ(ledger.Earned->rowCount(), 1);
    EXPECT_EQ(ledger.Earned->text(0, loyalty::TFRepLoyaltyScors::ENuFo), u"0"_s);
    ScriptedDialogs dialogs;
    ledger.OpenEarned(0, loyalty::TFRepLoyaltyScors::ENuFo);
    ledger.OpenEarned(0, loyalty::TFRepLoyaltyScors::ENuTillery);
    EXPECT_TRUE(dialogs.shown().empty());

    exec(u"UPDATE Guys SET G_RFIDCode = NULL"_s);
    ledger.RefreshAll();
    EXPECT_EQ(ledger.Members->rowCount(), 0);
    dialogs.answer(MrOk);
    ledger.Print(false);
    EXPECT_TRUE(testsupport::shownTexts(dialogs).value(0).contains(u"اطلاعاتي براي چاپ وجود ندارد"_s));
}

// Each grid of the ledger has its filter row. The members narrowed by a column's words, together with the
// searches above; the ledger follows the member the narrowing leaves focused; the earnings narrowed in
// turn, a row read and opened as shown.
TEST_F(LoyaltyFormsTest, TheLedgersFilterRowsNarrowEachGridAndTheLedgerFollows)
{
    exec(uR"sql(INSERT INTO LuEarnPoint (EPointID, Guy_Code, EPointDesc, EPointScore, EPointIDTillery)
                VALUES (0, '00001', 'خريد اول', 3, NULL), (0, '00001', 'خريد دوم', 5, NULL),
                       (0, '00002', 'خريد سوم', 7, NULL))sql"_s);
    loyalty::TFRepLoyaltyScors ledger(nullptr);
    for (loyalty::FilteredList* list : {ledger.Members, ledger.Earned, ledger.Spent})
        ASSERT_NE(list->filterRow(), nullptr);
    const int all = ledger.Members->rowCount();
    ASSERT_GE(all, 2);
    const int second = rowOf(*ledger.Members, 6, u"00002"_s);
    ASSERT_GE(second, 0);
    ledger.Members->setCurrentRow(second);
    ASSERT_EQ(ledger.Earned->rowCount(), 1);
    EXPECT_EQ(ledger.Earned->text(0, loyalty::TFRepLoyaltyScors::EPoints), u"7"_s);

    // The code column narrowed to the first member: it is focused and its earnings shown.
    ledger.Members->filterRow()->setFilterText(6, u"00001"_s);
    ASSERT_EQ(ledger.Members->rowCount(), 1);
    EXPECT_EQ(ledger.Members->focusedId().toString(), u"00001"_s);
    ASSERT_EQ(ledger.Earned->rowCount(), 2);
    ledger.Earned->filterRow()->setFilterText(loyalty::TFRepLoyaltyScors::EDesc, u"دوم"_s);
    ASSERT_EQ(ledger.Earned->rowCount(), 1);
    EXPECT_EQ(ledger.Earned->text(0, loyalty::TFRepLoyaltyScors::EPoints), u"5"_s);
    ScriptedDialogs dialogs;
    ledger.OpenEarned(0, loyalty::TFRepLoyaltyScors::ENuFo); // its invoice cell holds 0: nothing opens
    EXPECT_TRUE(dialogs.shown().empty());

    // A search that leaves nobody empties the ledger; cleared, the filter row still holds.
    ledger.Ed_Name->setText(u"نامي که نيست"_s);
    EXPECT_EQ(ledger.Members->rowCount(), 0);
    EXPECT_FALSE(ledger.Members->focusedId().isValid());
    EXPECT_EQ(ledger.Earned->rowCount(), 0);
    ledger.Ed_Name->clear();
    EXPECT_EQ(ledger.Members->rowCount(), 1);
    EXPECT_EQ(ledger.Earned->rowCount(), 1); // the earnings' own filter holds too
    ledger.Members->filterRow()->clear();
    EXPECT_EQ(ledger.Members->rowCount(), all);
}

// The member searches' keys: Delete empties the box (and the search), Enter shows the members' tab with
// its grid focused.
TEST_F(LoyaltyFormsTest, TheLedgersSearchBoxesTakeDeleteAndEnter)
{
    loyalty::TFRepLoyaltyScors ledger(nullptr);
    ledger.show();
    ledger.activateWindow();
    const int all = ledger.Members->rowCount();
    ledger.Tabs->setCurrentWidget(ledger.Earned);
    ledger.Ed_Name->setFocus();
    ledger.Ed_Name->setText(u"نامي که نيست"_s);
    EXPECT_EQ(ledger.Members->rowCount(), 0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(ledger.Ed_Name, &del);
    EXPECT_EQ(ledger.Ed_Name->text(), QString());
    EXPECT_EQ(ledger.Members->rowCount(), all);
    EXPECT_EQ(ledger.Tabs->currentWidget(), ledger.Earned) << "Delete stays where it is";
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(ledger.Ed_Name, &enter);
    EXPECT_EQ(ledger.Tabs->currentWidget(), ledger.Members);
    EXPECT_EQ(ledger.focusWidget(), ledger.Members->view());
}

// Both grids of the draws' list have their filter rows; the participants follow the draw the filter
// leaves focused, and a winner's row keeps its colours wherever the filter shows it.
TEST_F(LoyaltyFormsTest, TheDrawsFilterRowsNarrowDrawsAndParticipants)
{
    exec(uR"sql(INSERT INTO H_Lottery (L_ID, L_Date, L_Time, L_MinPoint, L_MaxPoint, L_QtyChance, L_NuOfWiner)
                VALUES (1, '2024-05-01 00:00:00', '10:00', 10, 20, 5, 1),
                       (2, '2024-05-02 00:00:00', '11:00', 30, 40, 5, 1))sql"_s);
    exec(uR"sql(INSERT INTO D_Lottery (L_HID, G_Code, G_NuChanse, G_IsWinner)
                VALUES (1, '00001', 2, 0), (1, '00002', 3, 1), (2, '00001', 8, 1))sql"_s);
    loyalty::TFRep_Lottery list(nullptr);
    list.Ed_AzDate->setText(u"1403/01/01"_s);
    list.Ed_TaDate->setText(u"1403/12/29"_s);
    ASSERT_TRUE(list.Refresh());
    ASSERT_NE(list.Draws->filterRow(), nullptr);
    ASSERT_NE(list.Participants->filterRow(), nullptr);
    ASSERT_EQ(list.Draws->rowCount(), 2);
    EXPECT_EQ(list.Participants->rowCount(), 2); // the first draw's

    // The minimum column narrowed to the second draw: its one participant.
    list.Draws->filterRow()->setFilterText(4, u"30"_s);
    ASSERT_EQ(list.Draws->rowCount(), 1);
    EXPECT_EQ(list.Draws->focusedId().toLongLong(), 2);
    ASSERT_EQ(list.Participants->rowCount(), 1);
    EXPECT_EQ(list.Participants->text(0, 1), u"8"_s);

    // Back on the first draw, the participants narrowed by their chances: the winner, in its colours.
    list.Draws->filterRow()->clear();
    list.Draws->setCurrentRow(0);
    ASSERT_EQ(list.Participants->rowCount(), 2);
    list.Participants->filterRow()->setFilterText(1, u"3"_s);
    ASSERT_EQ(list.Participants->rowCount(), 1);
    EXPECT_EQ(list.Participants->text(0, 6), u"00002"_s);
    const QModelIndex cell = list.Participants->view()->model()->index(0, 4);
    EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(98, 166, 30));
    EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 45, 45));
}

// The method pickers open wide enough for every column's caption (a grid's own width cut the third
// column's caption and hid the fourth behind a scroll bar).
TEST_F(LoyaltyFormsTest, TheMethodPickersShowEveryColumnWhole)
{
    loyalty::TFLuGiftCard credit(nullptr, u"BS"_s, u"صدور سند بستانکاري"_s, u"مشترک"_s, 10);
    loyalty::TFLuKalaAward prizes(nullptr, u"مشترک"_s, 10);
    for (QDialog* d : std::initializer_list<QDialog*>{&credit, &prizes}) {
        d->adjustSize();
        for (auto* grid : d->findChildren<QTableWidget*>()) {
            const QHeaderView* header = grid->horizontalHeader();
            int needed = 0;
            for (int c = 0; c < grid->columnCount(); ++c)
                needed += header->sectionSizeHint(c);
            EXPECT_GE(grid->width(), needed) << d->objectName().toStdString();
        }
    }
}

TEST_F(LoyaltyFormsTest, ANewRedemptionMethodCannotBeOfThePrizeGoodsKind)
{
    loyalty::TFLuNPoint_NE d(nullptr, false);
    auto* model = qobject_cast<QStandardItemModel*>(d.Cx_Kind->model());
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->item(4)->isEnabled());
    d.Cx_Kind->setCurrentIndex(3);
    EXPECT_FALSE(d.Ed_Amount->isEnabled());
}

} // namespace

namespace
{

// The events of a shown form, until the header's delayed layout has run.
void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// In a window, a list filled while shown keeps each filter box over its column, the stretched last one
// included (its box kept the width the column had before the header stretched it).
TEST_F(LoyaltyFormsTest, AFilterBoxStaysOverItsColumnWhenTheListIsFilledWhileShown)
{
    exec(uR"sql(INSERT INTO H_Lottery (L_ID, L_Date, L_Time, L_MinPoint, L_MaxPoint, L_QtyChance, L_NuOfWiner)
                VALUES (1, '2024-05-01 00:00:00', '10:00', 10, 20, 5, 1))sql"_s);
    loyalty::TFRep_Lottery list(nullptr);
    list.resize(900, 600);
    list.show();
    settle();
    list.Ed_AzDate->setText(u"1403/01/01"_s);
    list.Ed_TaDate->setText(u"1403/12/29"_s);
    ASSERT_TRUE(list.Refresh());
    settle();
    const QHeaderView* header = list.Draws->view()->horizontalHeader();
    for (int c = 0; c < list.Draws->columnCount(); ++c) {
        const QLineEdit* box = list.Draws->filterRow()->box(c);
        ASSERT_NE(box, nullptr);
        const int left = header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(c), 0)).x();
        EXPECT_EQ(box->mapToGlobal(QPoint(0, 0)).x(), left) << c;
        EXPECT_EQ(box->width(), header->sectionSize(c)) << c;
    }
}

} // namespace

// Esc closes each loyalty list or report as the main form shows it, a window of its area, wherever the
// focus is: the window goes, not only the form inside it.
TEST_F(LoyaltyFormsTest, EscClosesTheFormsWindowOnTheMainForm)
{
    const std::pair<const char*, std::function<QWidget*()>> forms[] = {
        {"the points ledger", [] { return new loyalty::TFRepLoyaltyScors(nullptr); }},
        {"the draws", [] { return new loyalty::TFRep_Lottery(nullptr); }},
        {"the points methods", [] { return new loyalty::TFLuPoint(nullptr); }},
    };
    for (const auto& [what, make] : forms) {
        SCOPED_TRACE(what);
        QMdiArea area;
        QPointer<QWidget> form = make();
        QPointer<QMdiSubWindow> window = area.addSubWindow(form);
        window->setAttribute(Qt::WA_DeleteOnClose);
        area.show();
        window->show();
        EXPECT_EQ(testsupport::activateShortcut(*form, QKeySequence(Qt::Key_Escape)), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull() || !window->isVisible());
        EXPECT_TRUE(area.subWindowList().isEmpty());
    }
}
