// The shift list and the shift creation dialog on a connected year: the dialog's checks in order with
// their messages and nothing made, a range with taken days telling both messages, two ticked turns, and
// the list's deletion refusals before the question.

#include "core/TestWorkstation.h"

#include "pos/PosForms.h"
#include "pos/UCreateShift.h"
#include "pos/UCreateShift_NE.h"

#include "core/access/UAccess.h"
#include "core/base/SolarDate.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/PickerRows.h"
#include "core/ui/UShareForm.h"
#include "server/Modules.h"
#include "support/ScriptedModalRunner.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using testsupport::kYearDb;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

// Works through the shift creation dialog and the shift list on SQLite and on PostgreSQL,
// comparing messages, counters and stored rows. SetUp builds a whole installation for each case,
// with one schedule of two turns, so the counts in the cases are absolute. The forms use the
// global data modules set there, while the tests read through a connection of their own. Answers
// to message boxes are queued before the click that raises them, and the texts shown are then
// compared in order.
class ShiftFormsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        const int coId = ws->addCompany(u"فروشگاه نمونه"_s);
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        dm0 = std::make_unique<TFDM0>();
        dm0->MDB_Connection->setEngine(&ws->inst->engine());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->Active_Co_Id = coId;
        dm0->ThisYearIsActive = true;
        FDM0 = dm0.get();
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(&ws->inst->engine());
        dm1->MSConnection1->setDatabase(kYearDb);
        dm1->MSConnection1->connect();
        FDM1 = dm1.get();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        year = ws->inst->connect(kYearDb);
        CurrentUserCode = u"7"_s;
        CurrentAccess = ResetAccessRecord();
        pos::registerPosForms();
        // The window runs from 1404/01/01 to 1404/01/31 in Solar dates, so 1404/02/01 is the first
        // day past it.
        year->exec(uR"sql(INSERT INTO H_Pos_Schedule (PS_HName, PS_AzDate, PS_TaDate)
            VALUES ('بهار', '2025-03-21 00:00:00', '2025-04-20 00:00:00'))sql"_s);
        // The morning turn becomes row 0 of the dialog's list and the evening turn row 1, which
        // the cases rely on when they tick by row.
        for (const char* name : {"صبح", "عصر"})
            year->exec(uR"sql(INSERT INTO D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime)
                VALUES ((SELECT MAX(Row_Id) FROM H_Pos_Schedule), :N, '08:00:00', '14:00:00'))sql"_s,
                       {{u"N"_s, QString::fromUtf8(name)}});
    }
    void TearDown() override
    {
        // The globals are cleared before the modules they point to are destroyed, and the
        // workstation with its engine goes last.
        ResetAccess();
        CurrentUserCode.clear();
        FDM2 = nullptr;
        FDM1 = nullptr;
        FDM0 = nullptr;
        year.reset();
        dm2.reset();
        dm1.reset();
        dm0.reset();
        ws.reset();
    }
    qint64 count(const QString& sql) { return year->scalar(sql).toLongLong(); }
    // The tick is the check state of the row's first cell, the same thing a click by the user
    // would change.
    static void tick(TFCreateShift_NE& d, int row) { d.Turns->item(row, 0)->setCheckState(Qt::Checked); }
    static void fill(TFCreateShift_NE& d, const char* first, const char* last)
    {
        d.E_FirstDate->setText(QString::fromUtf8(first));
        d.E_LastDate->setText(QString::fromUtf8(last));
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<engine::Connection> year;
};

TEST_P(ShiftFormsTest, TheDialogsChecksRefuseInOrderAndMakeNothing)
{
    // Each entry breaks one rule and meets those checked before it. The first leaves turns and
    // dates empty as well and still gets the schedule's message, which fixes the order. In the
    // last entry both dates lie inside the window, so only their order is at fault.
    const struct {
        const char* what;
        std::function<void(TFCreateShift_NE&)> change;
        const char* message;
    } cases[] = {
        {"no schedule chosen", [](TFCreateShift_NE& d) { d.Cb_Schedule->setCurrentIndex(-1); },
         "هيچ زمانبندي انتخاب نشده است."},
        {"no turn ticked", [](TFCreateShift_NE& d) { fill(d, "1404/01/05", "1404/01/06"); },
         "هيچ نوبتي انتخاب نشده است."},
        {"first date", [](TFCreateShift_NE& d) { tick(d, 0), fill(d, "1404/13/05", "1404/01/06"); },
         "تاريخ را درست وارد نمائيد"},
        {"one day past the window",
         [](TFCreateShift_NE& d) { tick(d, 0), fill(d, "1404/01/25", "1404/02/01"); },
         "تاريخ وارد شده بايد در محدوده تاريخي زمانبندي باشد."},
        {"before the window", [](TFCreateShift_NE& d) { tick(d, 0), fill(d, "1403/12/29", "1404/01/06"); },
         "تاريخ وارد شده بايد در محدوده تاريخي زمانبندي باشد."},
        {"last before first", [](TFCreateShift_NE& d) { tick(d, 0), fill(d, "1404/01/10", "1404/01/06"); },
         "آخرين تاريخ وارد شده براي ايجاد نمي تواند کوچکتر از اولين تاريخ باشد"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each entry, so nothing typed for one carries over to the next.
        TFCreateShift_NE d;
        // The only schedule is chosen at once, its window shown.
        ASSERT_EQ(d.Cb_Schedule->currentIndex(), 0);
        EXPECT_EQ(d.E_SchAzDate->text(), u"1404/01/01"_s);
        EXPECT_EQ(d.Turns->rowCount(), 2);
        c.change(d);
        ScriptedDialogs dialogs;
        // A single answer is queued and a single text expected: the first failed check ends the
        // save, and no second message follows.
        dialogs.answer(MrOk);
        EXPECT_FALSE(d.SaveClick());
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Pos_ShiftH"_s), 0);
    // Without any schedule the first check answers.
    year->exec(u"DELETE FROM D_Pos_Schedule"_s);
    year->exec(u"DELETE FROM H_Pos_Schedule"_s);
    // Built after the deletion, because the dialog reads the schedules when it is constructed.
    TFCreateShift_NE empty;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(empty.SaveClick());
    EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"هيچ زمانبندي براي سيستم تعريف نشده است."_s});
}

TEST_P(ShiftFormsTest, ARunMakesEveryTickedTurnsDaysAndTellsOfTakenOnes)
{
    TFCreateShift_NE d;
    tick(d, 0);
    // The range includes both ends, so the same date twice makes one day.
    fill(d, "1404/01/12", "1404/01/12");
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(d.SaveClick());
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"عمليات به اتمام رسيد."_s});
    }
    EXPECT_EQ(d.created, 1);
    // Cleared for the next run: no ticks, empty dates, the single schedule kept.
    EXPECT_EQ(d.Turns->item(0, 0)->checkState(), Qt::Unchecked);
    // Whatever the cleared field contains, it doesn't read as a date, so a second save can't
    // repeat the old range by accident.
    EXPECT_FALSE(IsValidSolarDate(d.E_FirstDate->dateText()));
    EXPECT_EQ(d.Cb_Schedule->currentIndex(), 0);
    // Ten days, the 12th taken on the first turn, both turns ticked.
    tick(d, 0);
    tick(d, 1);
    fill(d, "1404/01/10", "1404/01/19");
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    ASSERT_TRUE(d.SaveClick());
    // The notice about taken days doesn't stop the run; it comes before the closing message, and
    // the remaining days are made.
    EXPECT_EQ(TestWorkstation::texts(dialogs),
              (QStringList{u"براي تعدادي از تاريخ ها قبلا شيفت کاري ايجاد شده است."_s,
                           u"عمليات به اتمام رسيد."_s}));
    // Ten days on two turns are 20, less the one already there. The counter starts again with each
    // run, otherwise it would say 20.
    EXPECT_EQ(d.created, 19);
    EXPECT_EQ(d.existing, 1);
    // One shift from the first run and 19 from the second; the taken day was neither doubled nor
    // replaced.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Pos_ShiftH"_s), 20);
    // The description is put together from the names of turn and schedule. The evening turn had no
    // day taken, so all ten of its days are there.
    EXPECT_EQ(
        count(
            uR"sql(SELECT COUNT(*) FROM Pos_ShiftH WHERE PSh_Desc = 'شيفت کاري نوبت عصر زمانبندي بهار')sql"_s),
        10);
}

TEST_P(ShiftFormsTest, TheListDeletesAnUnusedShiftAndRefusesAUsedOneBeforeAsking)
{
    TFCreateShift_NE d;
    tick(d, 0);
    fill(d, "1404/01/12", "1404/01/13");
    ScriptedDialogs made;
    made.answer(MrOk);
    ASSERT_TRUE(d.SaveClick());
    // The 12th is made before the 13th, so the lowest id belongs to the 12th.
    const qint64 used = count(u"SELECT MIN(PSh_ID) FROM Pos_ShiftH"_s);
    // One payment for a return from sale is enough for the shift to count as used.
    year->exec(uR"sql(INSERT INTO Pos_BVajh (PSh_ID, HBFO_Id, PBV_Cash_Code, PBV_Cashier_Code, PBV_Price)
        VALUES (:S, 1, '1', '7', 10000))sql"_s,
               {{u"S"_s, used}});
    auto* list = new TFCreateShift;
    EXPECT_EQ(list->MsShift->rowCount(), 2);
    // Newest first: the 13th, then the 12th (the used one).
    EXPECT_EQ(list->MsShift->value(0, u"ShiftDate"_s).toString(), u"1404/01/13"_s);
    list->Grid->setCurrentIndex(list->MsShift->index(1, 0));
    {
        // Only one answer is queued and one text expected, which shows that the refusal comes
        // without the question being asked first.
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        list->DeleteClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  QStringList{u"در این شیفت فاکتور برگشت از فروش صادر شده است. امکان حذف وجود ندارد"_s});
    }
    list->Grid->setCurrentIndex(list->MsShift->index(0, 0));
    {
        ScriptedDialogs dialogs;
        // Yes to the question, then OK to the message of success.
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        list->DeleteClick();
        EXPECT_EQ(TestWorkstation::texts(dialogs),
                  (QStringList{u"آيا مطمئن به حذف هستيد؟"_s, u"حذف شيفت با موفقيت انجام شد."_s}));
    }
    EXPECT_EQ(list->MsShift->rowCount(), 1);
    // The state filter and the date filter.
    year->exec(u"UPDATE Pos_ShiftH SET CloseAtDate = '2025-04-01 20:00:00'"_s);
    // The one shift left has just been closed. State 1 leaves it out and state 2 shows it, and
    // changing the box loads the list again without a further click.
    list->Cb_State->setCurrentIndex(1);
    EXPECT_EQ(list->MsShift->rowCount(), 0);
    list->Cb_State->setCurrentIndex(2);
    EXPECT_EQ(list->MsShift->rowCount(), 1);
    // The range begins on the 13th while the remaining shift is on the 12th, so the filter empties
    // the list until it is lifted.
    list->E_AzDate->setText(u"1404/01/13"_s);
    list->E_TaDate->setText(u"1404/01/20"_s);
    list->FilterClick();
    EXPECT_EQ(list->MsShift->rowCount(), 0);
    list->UnfilterClick();
    EXPECT_EQ(list->MsShift->rowCount(), 1);
    // The main form's action reaches the list through the registry.
    EXPECT_TRUE(IsFormClassRegistered(u"TFCreateShift"_s));
    delete list;
}

// Runs each case once per engine, so the SQL in the fixture and the cases has to be valid on both.
INSTANTIATE_TEST_SUITE_P(Engines, ShiftFormsTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
