// The purchase and sales book on the trade-report frame: the filters it sends (a box left empty sends
// nothing), the sections that follow the group, the summary view that hides the detail columns and
// recomputes, and printing with nothing to print.
#include "StockFormsFixture.h"

#include "core/access/UAccess.h"
#include "core/report/PreparedReport.h"
#include "core/report/ReportPreview.h"
#include "core/ui/GridKit.h"
#include "support/KeyTyping.h"
#include "support/ScriptedModalRunner.h"
#include "tradereports/StockReportBoxes.h"
#include "tradereports/URepDaftar_KH_FO.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;
using namespace tradereports;

namespace stock_book_form_test
{

// Drives the purchase and sales book over one item with a known history: 10 of kA received on
// 01/10 and 4 issued on 02/01, which leaves 6. The tests change filters, dates or the view, then
// compare bookParams(), which is what the form would send, with the rows and columns it shows.
// Messages are answered by scripted dialogs that have to be in place before the action that raises
// them.
class StockBookFormTest : public StockFormsFixture
{
protected:
    void SetUp() override
    {
        StockFormsFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(receive(doc({at(kA, 10, 100)}), CostBasis::Priced, u"1403/01/10"_s).ok());
        ASSERT_TRUE(issue(doc({at(kA, 4, 300)}), CostBasis::Average, u"1403/02/01"_s).ok());
    }
    // The user code decides which warehouses the form offers, so the warehouse test passes other
    // users. The dates take in both seeded documents.
    std::unique_ptr<TFRepDaftar_KH_FO> form(const QString& user = u"6001"_s)
    {
        auto f = shown(std::make_unique<TFRepDaftar_KH_FO>(&conn, user, nullptr));
        f->AzEdit->setText(u"1403/01/01"_s);
        f->TaEdit->setText(u"1403/12/29"_s);
        return f;
    }
    // Finds the column by its key instead of a fixed position, so the checks hold when columns are
    // reordered. The key has to name a column of the grid.
    static bool columnShown(const TFRepDaftar_KH_FO& f, const QString& column)
    {
        return !f.cxGrid1->isColumnHidden(gridkit::columnOfKey(*f.cxGrid1, column));
    }
};

TEST_P(StockBookFormTest, F5SendsTheChosenFiltersAndListsTheBook)
{
    auto f = form();
    // Every box empty: only the dates, the constant and the view.
    EXPECT_EQ(f->bookParams().keys(), (QStringList{u"AzDate"_s, u"Kind"_s, u"TaDate"_s, u"ViewKind"_s}));
    EXPECT_TRUE(chooseCode(f->LOOKUP, u"100"_s));
    // The label's text is the item filter itself, so setting it stands in for picking the item
    // from the panel.
    f->Label11->setText(kA);
    EXPECT_EQ(testsupport::activateShortcut(*f, QKeySequence(Qt::Key_F5)), 1);
    ASSERT_EQ(f->rows().rowCount(), 1);
    const engine::Params p = f->bookParams();
    EXPECT_EQ(p.value(u"A_Code"_s).toString(), u"100"_s);
    EXPECT_EQ(p.value(u"K_Code"_s).toString(), kA);
    EXPECT_EQ(p.value(u"ViewKind"_s).toInt(), 1);
    EXPECT_EQ(f->rows().value(0, u"KhQty"_s).toDouble(), 10);
    EXPECT_EQ(f->rows().value(0, u"FoQty"_s).toDouble(), 4);
    // 10 received less 4 issued leaves 6 at the to-date.
    EXPECT_EQ(f->rows().value(0, u"TaDateMojodi"_s).toDouble(), 6);
    // The from-date after the sale: it is the start's.
    f->AzEdit->setText(u"1403/02/02"_s);
    EXPECT_EQ(testsupport::activateShortcut(*f, QKeySequence(Qt::Key_F5)), 1);
    // Both documents now lie before the range, so their balance of 10 - 4 = 6 moves into the
    // opening stock, and the sales inside the range drop to 0.
    EXPECT_EQ(f->rows().value(0, u"AzDateMojodi"_s).toDouble(), 6);
    EXPECT_EQ(f->rows().value(0, u"FoQty"_s).toDouble(), 0);
}

TEST_P(StockBookFormTest, TheWarehouseBoxListsTheUsersWarehouses)
{
    // Reads the code stored with each entry, not its visible text. The empty code at the head of
    // each expected list is the entry that means no warehouse filter.
    const auto codes = [](const QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemData(i).toString();
        return out;
    };
    // The temporary form lives until the end of the full expression, so the box pointer is still
    // valid while codes() reads it.
    EXPECT_EQ(codes(form()->LOOKUP), (QStringList{QString(), u"100"_s, u"101"_s}));
    EXPECT_EQ(codes(form(u"6002"_s)->LOOKUP), (QStringList{QString(), u"101"_s}));
    EXPECT_EQ(codes(form(u"6999"_s)->LOOKUP), QStringList{QString()}) << "no such user: nothing";
}

TEST_P(StockBookFormTest, SectionsFollowTheGroup)
{
    // Both rows are written before the form is created, so the new group and its section are there
    // whenever the boxes load their lists.
    db->exec(
        u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl, GI_PCode) VALUES ('90', 'گروه آزمون', 1, '0')"_s);
    db->exec(
        u"INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl, GI_PCode) VALUES ('90001', 'بخش آزمون', 2, '90')"_s);
    auto f = form();
    EXPECT_FALSE(f->CxItem->isEnabled());
    ASSERT_TRUE(chooseCode(f->CxGroup, u"90"_s));
    EXPECT_TRUE(f->CxItem->isEnabled());
    // Two entries are the empty one and the single section 90001; sections of other groups must
    // not appear.
    EXPECT_EQ(f->CxItem->count(), 2);
    EXPECT_EQ(f->bookParams().value(u"K_Group"_s).toString(), u"90"_s);
    // Enabling the section box is not a choice: until a section is picked, only the group is sent.
    EXPECT_FALSE(f->bookParams().contains(u"K_GroupItem"_s));
    ASSERT_TRUE(chooseCode(f->CxItem, u"90001"_s));
    EXPECT_EQ(f->bookParams().value(u"K_GroupItem"_s).toString(), u"90001"_s);
    // Emptying the group empties and disables the section before the next computation.
    f->CxGroup->setCurrentIndex(0);
    EXPECT_FALSE(f->CxItem->isEnabled());
    EXPECT_FALSE(f->bookParams().contains(u"K_GroupItem"_s));
    EXPECT_FALSE(f->bookParams().contains(u"K_Group"_s));
}

TEST_P(StockBookFormTest, SummaryHidesTheDetailColumnsAndRecomputes)
{
    auto f = form();
    EXPECT_FALSE(columnShown(*f, u"K_Code"_s)) << "hidden when the form first opens";
    EXPECT_TRUE(columnShown(*f, u"BFoQty"_s));
    // The button's number is also the ViewKind that is sent: 0 for the summary, 1 for the detailed
    // view the form starts with.
    f->RadioGroup2->button(0)->click();
    EXPECT_FALSE(f->TEST_MOD) << "the view change computes";
    EXPECT_EQ(f->rows().rowCount(), 6);
    EXPECT_EQ(f->bookParams().value(u"ViewKind"_s).toInt(), 0);
    // The list comes from the form, so a column added to it is covered without touching this test.
    // The fixed names below guard the other side: hiding too much would fail there.
    for (const QString& c : TFRepDaftar_KH_FO::detailColumns())
        EXPECT_FALSE(columnShown(*f, c)) << c.toStdString();
    for (const char* c : {"A_Name", "K_Name1", "AzDateMojodi", "KhPrice", "FoQty", "TaDateArzesh"})
        EXPECT_TRUE(columnShown(*f, QLatin1String(c))) << c;
    f->RadioGroup2->button(1)->click();
    for (const QString& c : TFRepDaftar_KH_FO::detailColumns())
        EXPECT_TRUE(columnShown(*f, c)) << c.toStdString();
}

// An item picked while a warehouse is chosen comes from that warehouse's stock rows only; without one, from
// every visible active item. Choosing from a list the boxes leave empty says so and closes the panel.
TEST_P(StockBookFormTest, TheItemPanelListsTheChosenWarehousesStock)
{
    // Codes are trimmed and gathered in a set, so padding or a repeated code cannot inflate the
    // number that the panel's row count is compared with.
    const auto stocked = [&](const QString& warehouse) {
        QSet<QString> codes;
        for (const engine::Row& r :
             db->query(u"SELECT K_Code FROM Inventory WHERE A_Code = :A"_s, {{u"A"_s, warehouse}}).rows)
            codes << r[0].toString().trimmed();
        return codes;
    };
    // Lifts the user's own item restriction, so that the warehouse is what makes the two lists
    // differ.
    db->exec(u"UPDATE Users SET Vi_Kala = 'ALL' WHERE User_code = 6001"_s);
    // An active item without a stock row in 101: listed only without a warehouse.
    db->exec(uR"sql(UPDATE KalaId SET Active = 1 WHERE K_Code = :K)sql"_s, {{u"K"_s, kB}});
    db->exec(uR"sql(DELETE FROM Inventory WHERE K_Code = :K AND A_Code = '101')sql"_s, {{u"K"_s, kB}});
    // Read after the delete, so the expected set already lacks kB. The assertion checks that
    // premise before the form is opened.
    const QSet<QString> in101 = stocked(u"101"_s);
    ASSERT_FALSE(in101.contains(kB));
    auto f = form();
    f->Select_Kala();
    ASSERT_TRUE(f->Pkala->isVisible());
    // Kept before the panel closes, because the same panel is filled again for warehouse 101.
    const int everyItem = f->Pkala->shownRows();
    f->Pkala->closePanel();
    ASSERT_TRUE(chooseCode(f->LOOKUP, u"101"_s));
    f->Select_Kala();
    ASSERT_TRUE(f->Pkala->isVisible());
    EXPECT_EQ(f->Pkala->shownRows(), in101.size());
    // Equality with the stock rows alone would also hold if both lists were the same. kB, active
    // but without stock in 101, has to make the second one shorter.
    EXPECT_LT(f->Pkala->shownRows(), everyItem);
    // A name no item has: the choice says there is nothing to choose and closes the panel.
    f->Pkala->EdName->setText(u"هيچ کالايي با اين نام"_s);
    ASSERT_EQ(f->Pkala->shownRows(), 0);
    {
        // The answer is queued before choose() because the message is modal and nobody is there to
        // press its button.
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        f->Pkala->choose();
        EXPECT_EQ(testsupport::shownTexts(dialogs),
                  QStringList{u"هيچ کالايي براي انتخاب وجود ندارد \rابتدا بايد کالا هاي خود را تعريف نماييد."_s});
    }
    EXPECT_FALSE(f->Pkala->isVisible());
}

// A date that is no date stops the computation with the book's own message for its box.
TEST_P(StockBookFormTest, ADateThatIsNoDateIsToldByItsBox)
{
    auto f = form();
    // Each case spoils just one box, so the message proves which box was checked: month 13 in the
    // first, day 32 in the second.
    const struct {
        const char* what;
        QString from, to, told;
    } cases[] = {
        {"the from-date", u"1403/13/01"_s, u"1403/12/29"_s, u"تاريخ ابتدا را بصورت صحيح وارد"_s},
        {"the to-date", u"1403/01/01"_s, u"1403/02/32"_s, u"تاريخ انتها را بصورت صحيح وارد"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f->AzEdit->setText(c.from);
        f->TaEdit->setText(c.to);
        // Created anew for each case, so the texts compared below hold only that case's message.
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        EXPECT_FALSE(f->Compute());
        EXPECT_EQ(testsupport::shownTexts(dialogs), QStringList{c.told});
    }
}

TEST_P(StockBookFormTest, NothingToPrintIsTold)
{
    auto f = form();
    EXPECT_TRUE(chooseCode(f->LOOKUP, u"100"_s));
    // No item has this code, so the filter leaves no rows and Ctrl+P has to end in a message
    // instead of a preview.
    f->Label11->setText(u"no such item"_s);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(1);
    EXPECT_EQ(testsupport::activateShortcut(*f, QKeySequence(u"Ctrl+P"_s)), 1);
    // Fatal on purpose: the next line reads the first dialog and needs it to exist.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.contains(u"اطلاعاتي براي چاپ وجود ندارد"_s));
}

TEST_P(StockBookFormTest, ThePrintIsTheGridOnLandscapeA4UnderItsPageHeader)
{
    auto f = form();
    EXPECT_EQ(testsupport::activateShortcut(*f, QKeySequence(Qt::Key_F5)), 1);
    ASSERT_GE(f->rows().rowCount(), 1);
    EXPECT_EQ(testsupport::activateShortcut(*f, QKeySequence(u"Ctrl+P"_s)), 1);
    // The preview is not handed back by the shortcut, so it is looked up among the application's
    // top-level windows. Only a visible one counts, since a closed preview may still be in that
    // list.
    report::ReportPreview* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<report::ReportPreview*>(w); p && p->isVisible())
            preview = p;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), u"مشاهده استاندارد اسناد انتخابی"_s);
    const report::PreparedReport& printed = preview->report();
    ASSERT_EQ(printed.pageCount(), 1);
    // A4 on its side is 297 mm wide and 210 mm high. The sizes are converted to the report's own
    // units, with a small tolerance for rounding.
    EXPECT_NEAR(printed.pages[0].size.width(), report::unitsFromMm(297), 0.01) << "landscape";
    EXPECT_NEAR(printed.pages[0].size.height(), report::unitsFromMm(210), 0.01);
    EXPECT_TRUE(printed.pages[0].containsText(u"دفتر خرید و فروش"_s));
    EXPECT_TRUE(printed.pages[0].containsText(u"کالا الف"_s)) << "the grid's rows";
    // texts() is searched for an equal entry, not for a part of one, so a caption split into
    // separate pieces at the line break would fail.
    EXPECT_TRUE(printed.pages[0].texts().contains(u"تعداد کل ب از فروش"_s)) << "a long caption wraps whole";
    // Closed so that a later search through the top-level windows does not come upon this preview.
    preview->close();
}

OUTLET_ON_FORM_ENGINES(StockBookFormTest);

} // namespace stock_book_form_test
