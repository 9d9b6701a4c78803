// Stock on a date and its value on the trade-report frame: the page the main form chooses, the stock with
// its names and package count, the date and supplier checks that leave the rows as they were, the method
// letter on screen and in print, and the comparison and cost pages.
#include "StockFormsFixture.h"

#include "core/report/TemplatePrint.h"
#include "support/KeyTyping.h"
#include "support/ScriptedModalRunner.h"
#include "tradereports/StockReportBoxes.h"
#include "tradereports/URepArzeshKala.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;
using namespace tradereports;

namespace stock_on_date_form_test
{

class StockOnDateFormTest : public StockFormsFixture
{
protected:
    void SetUp() override
    {
        StockFormsFixture::SetUp();
        if (HasFatalFailure())
            return;
        db->exec(u"UPDATE KalaId SET K_NuInBox = 4, R_Unit1_2 = 4 WHERE K_Code = :K"_s, {{u"K"_s, kB}});
        ASSERT_TRUE(receive(doc({at(kA, 6, 100), at(kB, 10, 50)}), CostBasis::Priced, u"1403/01/10"_s).ok());
        ASSERT_TRUE(receive(doc({at(kA, 2, 160)}), CostBasis::Priced, u"1403/02/10"_s).ok());
    }
    std::unique_ptr<TFRepArzeshKala> form(int page)
    {
        auto f = std::make_unique<TFRepArzeshKala>(&conn, u"6001"_s, nullptr);
        // As the main form's action prepares it.
        f->setProperty("PAGE_KOL", page);
        QMetaObject::invokeMethod(f.get(), "PAGE_KOLChange");
        return shown(std::move(f));
    }
    static QStringList column(const TFRepArzeshKala& f, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < f.rows().rowCount(); ++r)
            out << f.rows().value(r, field).toString();
        return out;
    }
};

TEST_P(StockOnDateFormTest, StockOnADateWithNamesAndPackages)
{
    auto f = form(0);
    EXPECT_EQ(f->windowTitle(), u"گزارش موجودي کالا در يک تاريخ خاص"_s);
    EXPECT_FALSE(f->AzEdit->isVisible()) << "one date";
    ASSERT_TRUE(chooseCode(f->LOOKUP_DATE, u"100"_s));
    f->DATE_DATE->setText(u"1403/01/31"_s);
    EXPECT_EQ(testsupport::activateShortcut(*f, QKeySequence(Qt::Key_F5)), 1);
    EXPECT_EQ(column(*f, u"K_Code"_s), (QStringList{kA, kB, kC}));
    EXPECT_EQ(column(*f, u"Mojodi_Qty"_s), (QStringList{u"6"_s, u"10"_s, u"0"_s}));
    EXPECT_EQ(column(*f, u"A_Name"_s).size(), 3);
    EXPECT_FALSE(column(*f, u"K_Name1"_s).contains(QString()));
    EXPECT_EQ(f->rows().value(1, u"PackCount"_s).toDouble(), 2.5) << "10 in packages of 4";
    EXPECT_TRUE(f->rows().value(0, u"PackCount"_s).isNull()) << "no package unit";
    const struct {
        double qty, perBox;
        QVariant expected;
    } packages[] = {{10, 4, 2.5}, {1, 3, 0.33}, {10, 0, QVariant()}, {10, -2, QVariant()}};
    for (const auto& c : packages)
        EXPECT_EQ(TFRepArzeshKala::packageCount(c.qty, c.perBox), c.expected) << c.qty << "/" << c.perBox;
}

TEST_P(StockOnDateFormTest, RefusedChecksLeaveTheRowsAndRunNoQuery)
{
    auto f = form(0);
    f->DATE_DATE->setText(u"1403/01/31"_s);
    ASSERT_TRUE(f->Compute());
    const int rows = f->rows().rowCount();
    ASSERT_GT(rows, 0);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        f->DATE_DATE->setText(u"1403/13/40"_s);
        EXPECT_FALSE(f->Compute());
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(dialogs.shown()[0].labels.contains(StockDateRefusalText()));
    }
    EXPECT_EQ(f->rows().rowCount(), rows);
    f->DATE_DATE->setText(u"1403/01/31"_s);
    f->RzRadioGroup1->button(1)->click();
    EXPECT_TRUE(f->CxBoExh->isEnabled());
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        EXPECT_FALSE(f->Compute());
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(dialogs.shown()[0].labels.contains(SupplierMissingText()));
    }
    EXPECT_EQ(f->rows().rowCount(), rows);
    f->RzRadioGroup1->button(0)->click();
    EXPECT_FALSE(f->CxBoExh->isEnabled());
    EXPECT_EQ(f->stockParams().value(u"ProKind"_s).toString(), u"I"_s);
    EXPECT_FALSE(f->stockParams().contains(u"ExhRID"_s));
    EXPECT_FALSE(f->stockParams().contains(u"A_Code"_s)) << "no warehouse chosen";
}

TEST_P(StockOnDateFormTest, ValuationByTheChosenMethodOnScreenAndInPrint)
{
    auto f = form(1);
    f->DATE_DATE->setText(u"1403/12/29"_s);
    f->RadioGroup1->button(3)->click(); // "آخرین خرید"
    EXPECT_EQ(f->valueParams().value(u"Arzesh_Kind"_s).toString(), u"P"_s);
    ASSERT_TRUE(f->Compute());
    // A: 8 at the last purchase's 160; B: 10 at 50.
    EXPECT_EQ(column(*f, u"Arzesh"_s), (QStringList{u"12800000"_s, u"5000000"_s}));
    report::TemplatePrintJob job;
    // Typed, as a user changes the date; printing then computes first.
    f->DATE_DATE->selectAll();
    testsupport::typeKeys(f->DATE_DATE, u"14030131"_s);
    EXPECT_EQ(f->DATE_DATE->text(), u"1403/01/31"_s);
    EXPECT_TRUE(f->TEST_MOD);
    ASSERT_TRUE(f->readyToPrint());
    EXPECT_EQ(column(*f, u"Mojodi"_s), (QStringList{u"6"_s, u"10"_s}));
    f->preparePrint(job);
    EXPECT_EQ(f->printBase(), u"RepKala_Arzesh"_s);
    EXPECT_EQ(job.variables.value(u"Arzesh_Kind"_s).toString(), u"P"_s);
    EXPECT_EQ(job.variables.value(u"InDate"_s).toDate(), f->toDate());
    EXPECT_EQ(job.objectTexts.value(u"AzDate"_s).toString(), u"1403/01/31"_s);
    ASSERT_EQ(job.dataSets.size(), 1);
    EXPECT_EQ(job.dataSets[0].name, u"Kala"_s);
    EXPECT_EQ(job.dataSets[0].rows.rowCount(), 2);
}

// The valuation page's note wraps inside a window of the main window's width: on one line it asked for
// more width than the screen's child window has, and its start was cut at the left edge.
TEST_P(StockOnDateFormTest, ValuationNoteWrapsInsideTheWindow)
{
    auto f = form(1);
    EXPECT_LE(f->minimumSizeHint().width(), 900);
    f->resize(900, 600);
    QCoreApplication::processEvents();
    auto* note = f->findChild<QLabel*>(u"MethodNote"_s);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(f.get()));
    const QRect at(note->mapTo(f.get(), QPoint(0, 0)), note->size());
    EXPECT_GE(at.left(), 0);
    EXPECT_LE(at.right(), f->width());
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
}

TEST_P(StockOnDateFormTest, ComparisonAndCostPages)
{
    auto compare = form(2);
    EXPECT_EQ(compare->rows().rowCount(), 0) << "empty until F5";
    ASSERT_TRUE(compare->Compute());
    ASSERT_EQ(compare->rows().rowCount(), 2);
    // A: 6 at 100 and 2 at 160: the average 920, FIFO keeps the latest, LIFO the earliest: the same here.
    EXPECT_EQ(compare->rows().value(0, u"Ave"_s).toLongLong(), 9200000);
    EXPECT_EQ(compare->rows().value(0, u"Fifo"_s).toLongLong(), 9200000);
    EXPECT_EQ(compare->rows().value(0, u"K_Name1"_s).toString(), u"کالا الف"_s);
    compare.reset();
    auto cost = form(3);
    ASSERT_TRUE(cost->Compute());
    EXPECT_EQ(column(*cost, u"FixInventory"_s), (QStringList{u"8"_s, u"10"_s}));
    EXPECT_EQ(column(*cost, u"Arzesh"_s), (QStringList{u"9200000"_s, u"5000000"_s}));
    EXPECT_EQ(cost->printBase(), u"RepKalaCostList"_s);
}

OUTLET_ON_FORM_ENGINES(StockOnDateFormTest);

} // namespace stock_on_date_form_test
