// The price-change history form on a year database (SQLite, as the form suites run): it opens on today,
// the price-kind boxes narrow the lines, and the approval (each row's button) stamps a change once and
// draws it light yellow.
#include "OutletGoodsRows.h"

#include "core/TestWorkstation.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridRowButtons.h"
#include "core/ui/ReportRows.h"
#include "outlet/forms/URepChangePrice.h"
#include "server/Modules.h"
#include "server/core/ServerClock.h"
#include "support/KeyTyping.h"
#include "support/MouseClick.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class PriceHistoryFormTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        // Today is 1404/01/21.
        server::core::setServerClock([] { return QDateTime(QDate(2025, 4, 10), QTime(9, 0, 0)); });
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        y = ws->connectYear(0, testsupport::kYearDb);
        auto& db = *y->year;
        db.exec(
            u"INSERT INTO Users (User_code, User_famil, User_Name, Vi_Kala) VALUES (7, 'کاربر', 'u', 'ALL')"_s);
        db.exec(
            u"INSERT INTO Users (User_code, User_famil, User_Name, Vi_Kala) VALUES (3, 'مدیر', 'm', 'ALL')"_s);
        outlettest::addGoods(
            db, {{u"10-001-00000001"_s, u"10-001-00000001"_s}, {u"10-001-00000002"_s, u"10-001-00000002"_s}});
        // An old change and one of today, each with a purchase and a wholesale line.
        for (auto [id, date] : {std::pair{1, "1404/01/05"}, std::pair{2, "1404/01/21"}}) {
            db.exec(
                u"INSERT INTO PHistory_H (PrH_ID, PrH_User, PrH_Date, Chk_Staus) VALUES (:I, '7', :D, 'N')"_s,
                {{u"I"_s, id}, {u"D"_s, QString::fromLatin1(date)}});
            for (const char* kind : {"KH", "FO"})
                db.exec(uR"sql(INSERT INTO PHistory_D (ph_ID, K_Code, OldPr, NewPr, PrKind)
                               VALUES (:I, '10-001-00000001', 10000, 20000, :K))sql"_s,
                        {{u"I"_s, id}, {u"K"_s, QString::fromLatin1(kind)}});
        }
        CurrentUserCode = u"3"_s;
    }
    void TearDown() override
    {
        CurrentUserCode.clear();
        y.reset();
        ws.reset();
        server::core::setServerClock({});
    }
    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
};

TEST_P(PriceHistoryFormTest, OpensOnTodayAndTheKindBoxesNarrowTheLines)
{
    outlet::TFRepChangePrice f(*FDM1->MSConnection1);
    f.Compute();
    EXPECT_EQ(f.E_AzDate->text(), u"1404/01/21"_s);
    ASSERT_EQ(f.headers().rowCount(), 1);
    EXPECT_EQ(f.headers().value(0, u"PrH_ID"_s).toInt(), 2);
    EXPECT_EQ(f.lines().rowCount(), 2);
    f.KindBoxes[0]->setChecked(true); // purchase only
    ASSERT_EQ(f.lines().rowCount(), 1);
    EXPECT_EQ(f.lines().value(0, u"KindText"_s).toString(), u"قیمت خرید"_s);
    // The item changed today is not among the unchanged goods; the other is.
    ASSERT_EQ(f.unchanged().rowCount(), 1);
    EXPECT_EQ(f.unchanged().value(0, u"K_Code"_s).toString(), u"10-001-00000002"_s);

    // An empty date lists the whole history.
    f.E_AzDate->clear();
    f.Compute();
    EXPECT_EQ(f.headers().rowCount(), 2);
}

TEST_P(PriceHistoryFormTest, ApprovalStampsANewChangeAndRefusesAnApprovedOne)
{
    outlet::TFRepChangePrice f(*FDM1->MSConnection1);
    f.Compute();
    {
        testsupport::ScriptedDialogs d;
        d.answer(MrNo);
        f.ApproveCurrent();
        EXPECT_EQ(y->year->scalar(u"SELECT Chk_Staus FROM PHistory_H WHERE PrH_ID = 2"_s).toString(), u"N"_s);
    }
    {
        testsupport::ScriptedDialogs d;
        d.answer(MrYes);
        f.ApproveCurrent();
    }
    const auto h = y->year->query(u"SELECT Chk_Staus, Chk_Date, Chk_User FROM PHistory_H WHERE PrH_ID = 2"_s);
    EXPECT_EQ(h.value(0, u"Chk_Staus"_s).toString(), u"A"_s);
    EXPECT_EQ(h.value(0, u"Chk_Date"_s).toString(), u"1404/01/21"_s);
    EXPECT_EQ(h.value(0, u"Chk_User"_s).toString(), u"3"_s);
    EXPECT_EQ(f.headers().value(0, u"UserChk"_s).toString(), u"مدیر"_s);
    EXPECT_EQ(f.headers().value(0, u"AStaus"_s).toString(), u"تایید شده"_s);

    testsupport::ScriptedDialogs d;
    d.answer(1);
    f.ApproveCurrent();
    EXPECT_EQ(testsupport::shownTexts(d), QStringList{u"این تغییر قیمت به تایید مدیریت رسیده است"_s});
}

// The button on the older change's row approves that change, not the current one, and only its row turns
// light yellow.
TEST_P(PriceHistoryFormTest, EachRowsButtonApprovesItsOwnChange)
{
    outlet::TFRepChangePrice f(*FDM1->MSConnection1);
    f.resize(1200, 700);
    f.show();
    f.E_AzDate->clear();
    f.Compute();
    ASSERT_EQ(f.headers().rowCount(), 2);
    EXPECT_EQ(f.headers().value(0, u"PrH_ID"_s).toInt(), 2) << "newest first";
    EXPECT_EQ(f.cxGrid1->currentIndex().row(), 0);
    const auto background = [&f](int row, int column = 1) {
        return f.cxGrid1->model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(background(1), outlet::TFRepChangePrice::OtherRowColour());
    const QRect button = gridkit::rowButtonRect(*f.cxGrid1, 1, u"Approve"_s, 0);
    ASSERT_FALSE(button.isEmpty());
    {
        testsupport::ScriptedDialogs d;
        d.answer(MrYes);
        testsupport::clickAt(f.cxGrid1->viewport(), button.center());
        EXPECT_EQ(d.shown().size(), 1u) << "the question";
    }
    EXPECT_EQ(y->year->scalar(u"SELECT Chk_Staus FROM PHistory_H WHERE PrH_ID = 1"_s).toString(), u"A"_s);
    EXPECT_EQ(y->year->scalar(u"SELECT Chk_Staus FROM PHistory_H WHERE PrH_ID = 2"_s).toString(), u"N"_s);
    ASSERT_EQ(f.headers().value(1, u"PrH_ID"_s).toInt(), 1);
    EXPECT_EQ(background(1), outlet::TFRepChangePrice::ApprovedRowColour());
    EXPECT_EQ(background(1, 0), outlet::TFRepChangePrice::ApprovedRowColour()) << "the button's cell too";
    EXPECT_EQ(background(0), outlet::TFRepChangePrice::OtherRowColour());
    EXPECT_EQ(f.cxGrid1->currentIndex().row(), 1) << "the approved row stays current";
}

// Every filter box leads to the changes with Enter, the user box with Down too; Delete empties an item
// box and its filter, the name box's leaving the lines filtered by the code box; a date box entered
// selects its month and day.
TEST_P(PriceHistoryFormTest, TheFilterBoxesKeysAndTheDateBoxSelection)
{
    y->year->exec(uR"sql(INSERT INTO PHistory_D (ph_ID, K_Code, OldPr, NewPr, PrKind)
                         VALUES (2, '10-001-00000002', 10000, 30000, 'RE'))sql"_s);
    outlet::TFRepChangePrice f(*FDM1->MSConnection1);
    f.show();
    f.Compute();
    ASSERT_EQ(f.lines().rowCount(), 3);
    const auto shownLines = [&f] { return f.cxGrid2->model()->rowCount(); };
    testsupport::typeKeys(f.E_KCode, u"0002"_s);
    EXPECT_EQ(shownLines(), 1);
    testsupport::typeKeys(f.E_KName, u"0001"_s); // the last box applied wins
    EXPECT_EQ(shownLines(), 2);
    testsupport::pressKey(f.E_KName, Qt::Key_Delete);
    EXPECT_TRUE(f.E_KName->text().isEmpty());
    EXPECT_EQ(shownLines(), 1) << "filtered by the code box again";
    testsupport::pressKey(f.E_KCode, Qt::Key_Delete);
    EXPECT_EQ(shownLines(), 3);
    struct Case {
        QLineEdit* box;
        int key;
        bool moves;
    };
    for (const Case& c : {Case{f.E_UserName, Qt::Key_Return, true}, Case{f.E_UserName, Qt::Key_Down, true},
                          Case{f.E_KCode, Qt::Key_Return, true}, Case{f.E_KName, Qt::Key_Return, true},
                          Case{f.E_KCode, Qt::Key_Down, false}}) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + std::to_string(c.key));
        c.box->setFocus();
        testsupport::pressKey(c.box, c.key);
        EXPECT_EQ(f.focusWidget() == f.cxGrid1, c.moves);
    }
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(f.E_TaDate, &in);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.E_TaDate->selectedText(), u"01/21"_s);
}

OUTLET_ON_FORM_ENGINES(PriceHistoryFormTest);

} // namespace
