// The list of received price decrees on a year database (SQLite, as the form suites run): dates refused
// with their message, the decrees of the range with their lines, a to-date before the from-date listing
// nothing, the lines' code filter and the keys of the item boxes and date boxes.
#include "OutletGoodsRows.h"

#include "core/TestWorkstation.h"
#include "core/ui/ReportRows.h"
#include "outlet/forms/URepOzRecipeChangePr.h"
#include "server/Modules.h"
#include "server/core/ServerClock.h"
#include "support/KeyTyping.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class DecreeListFormTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        server::core::setServerClock([] { return QDateTime(QDate(2025, 4, 10), QTime(9, 0, 0)); });
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        y = ws->connectYear(0, testsupport::kYearDb);
        auto& db = *y->year;
        // The decree tables are written by the documents received from the head office; made here as
        // that booking defines them when the year lacks them.
        if (GetParam() == engine::EngineKind::Sqlite &&
            !db.scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE name = 'OzRecipeChangePr_H'"_s).toInt()) {
            db.exec(uR"sql(CREATE TABLE OzRecipeChangePr_H (RecipeID INT NOT NULL PRIMARY KEY,
                RecipeDate DATETIME NOT NULL, SumEffectedPrice BIGINT NOT NULL DEFAULT 0, OzActID BIGINT NOT NULL,
                AppDesc TEXT))sql"_s);
            db.exec(uR"sql(CREATE TABLE OzRecipeChangePr_R (RecipeID INT NOT NULL, rID INT NOT NULL,
                K_Code VARCHAR(15) NOT NULL, OldPrice BIGINT NOT NULL, NewPrice BIGINT NOT NULL,
                EffectedQty REAL NOT NULL DEFAULT 0, SumPrice BIGINT NOT NULL DEFAULT 0,
                PRIMARY KEY (RecipeID, rID)))sql"_s);
        }
        outlettest::addGoods(db, {{u"10-001-00000001"_s, u"شير"_s}, {u"10-001-00000002"_s, u"پنير"_s}});
        // Decree 5 late on today (1404/01/21), decree 4 ten days earlier.
        db.exec(uR"sql(INSERT INTO OzRecipeChangePr_H (RecipeID, RecipeDate, SumEffectedPrice, OzActID)
                       VALUES (5, '2025-04-10 18:30:00', 300000, 77), (4, '2025-03-31 10:00:00', 0, 76))sql"_s);
        db.exec(
            uR"sql(INSERT INTO OzRecipeChangePr_R (RecipeID, rID, K_Code, OldPrice, NewPrice, EffectedQty, SumPrice)
                       VALUES (5, 1, '10-001-00000001', 10000, 20000, 3, 30000),
                              (5, 2, '10-001-00000002', 10000, 20000, 2, 20000))sql"_s);
    }
    void TearDown() override
    {
        y.reset();
        ws.reset();
        server::core::setServerClock({});
    }
    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
};

TEST_P(DecreeListFormTest, TheRangeListsItsDecreesWithTheirLines)
{
    outlet::TFRepOzRecipeChangePr_H f(*FDM1->MSConnection1);
    f.E_AzDate->setText(u"1404/01/21"_s);
    f.E_TaDate->setText(u"1404/01/21"_s);
    f.Compute();
    // A decree booked in the evening of the to-date is in the range.
    ASSERT_EQ(f.headers().rowCount(), 1);
    EXPECT_EQ(f.headers().value(0, u"RecipeID"_s).toInt(), 5);
    EXPECT_EQ(f.headers().value(0, u"ShDate"_s).toString(), u"1404/01/21"_s);
    ASSERT_EQ(f.lines().rowCount(), 2);
    EXPECT_EQ(f.lines().value(0, u"K_Name1"_s).toString(), u"شير"_s);
    f.E_KCode->setText(u"0002"_s);
    EXPECT_EQ(f.cxGrid2->model()->rowCount(), 1);

    f.E_AzDate->setText(u"1404/01/01"_s);
    f.Compute();
    EXPECT_EQ(f.headers().rowCount(), 2);
    // A to-date before the from-date lists nothing and says nothing.
    f.E_AzDate->setText(u"1404/01/22"_s);
    testsupport::ScriptedDialogs d;
    f.Compute();
    EXPECT_EQ(f.headers().rowCount(), 0);
    EXPECT_TRUE(d.shown().empty());
}

TEST_P(DecreeListFormTest, AnInvalidDateIsRefusedAndReadsNothing)
{
    outlet::TFRepOzRecipeChangePr_H f(*FDM1->MSConnection1);
    f.E_AzDate->setText(u"1404/13/40"_s);
    f.E_TaDate->setText(u"1404/01/21"_s);
    testsupport::ScriptedDialogs d;
    d.answer(1);
    f.Compute();
    EXPECT_EQ(testsupport::shownTexts(d), QStringList{u"تاريخ شروع را درست وارد نمائيد."_s});
    EXPECT_EQ(f.headers().rowCount(), 0);
}

// Typing narrows the lines, Delete empties the box and brings them back, Enter and Down lead to the lines;
// a date box entered selects its month and day.
TEST_P(DecreeListFormTest, TheItemBoxesKeysAndTheDateBoxSelection)
{
    outlet::TFRepOzRecipeChangePr_H f(*FDM1->MSConnection1);
    f.show();
    ASSERT_EQ(f.lines().rowCount(), 2);
    for (QLineEdit* box : {f.E_KCode, f.E_KName}) {
        SCOPED_TRACE(box == f.E_KCode ? "code" : "name");
        testsupport::typeKeys(box, box == f.E_KCode ? u"0002"_s : u"پنير"_s);
        EXPECT_EQ(f.cxGrid2->model()->rowCount(), 1);
        testsupport::pressKey(box, Qt::Key_Delete);
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_EQ(f.cxGrid2->model()->rowCount(), 2);
        for (int key : {int(Qt::Key_Return), int(Qt::Key_Down)}) {
            box->setFocus();
            testsupport::pressKey(box, key);
            EXPECT_EQ(f.focusWidget(), f.cxGrid2) << key;
        }
    }
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(f.E_AzDate, &in);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.E_AzDate->selectedText(), u"01/21"_s);
}

OUTLET_ON_FORM_ENGINES(DecreeListFormTest);

} // namespace
