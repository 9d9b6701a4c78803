// The goods lists form: the bar made from its table of entries, the expiry boundaries from today with the
// day count refused at 0, the in-stock list's item panel of goods with expiry tracking, the makers', group
// and section pages with a goods item the user may not see, the package count and the section code of the
// templates, the chart entry, a print after a failed check printing nothing, and the three cards over all
// warehouses: the sub-page a tree answer names and opening + in - out = closing on each.
#include "StockFormsFixture.h"

#include "base/SolarDate.h"
#include "core/report/Report.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/GridFooter.h"
#include "server/core/DefaultTemplates.h"
#include "support/KeyTyping.h"
#include "support/ScriptedModalRunner.h"
#include "tradereports/StockReportBoxes.h"
#include "tradereports/URepKalaVarious.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;
using namespace server::stock;
using namespace tradereports;

namespace goods_lists_form_test
{

// Drives the goods lists form through its own widgets and compares what its pages show with rows
// written to the database beforehand. The usual path is to prepare the data, build the form for
// one user, open an entry, fill the page's selectors, call Compute, and then read both the grid
// rows and the job filled by callPreparePrint. User 6001 may see all goods and user 6002 only kA
// and kB, so the same data gives a shorter list for 6002. A page keeps the rows of its last
// Compute, so a changed selector shows in the rows only after the next one.
class GoodsListsFormTest : public StockFormsFixture
{
protected:
    void SetUp() override
    {
        StockFormsFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the updates below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        db->exec(u"UPDATE Users SET Vi_Kala = 'ALL' WHERE User_code = 6001"_s);
        // Vi_Kala holds either the word ALL or the item codes joined by commas. Leaving out the
        // third item is what lets later tests prove that it stays hidden from this user.
        db->exec(u"UPDATE Users SET Vi_Kala = :Seen WHERE User_code = 6002"_s,
                 {{u"Seen"_s, kA + u","_s + kB}});
    }
    void TearDown() override
    {
        // The card test publishes a lambda that refers to its own local variables. Withdrawing it
        // here, and not at the end of that test, also covers the case where an ASSERT leaves the
        // test early; otherwise the hook would keep references to a dead stack frame.
        KalaTreePickerHook.withdraw();
        StockFormsFixture::TearDown();
    }

    std::unique_ptr<TFRep_KalaVaroius> form(const QString& user = u"6001"_s)
    {
        return shown(std::make_unique<TFRep_KalaVaroius>(&conn, user, nullptr));
    }
    // Chooses the entry and returns its page as type P. GoogleTest's ASSERT macros need a void
    // function, so a missing page is recorded with EXPECT and a null pointer still goes back to
    // the caller.
    template <typename P> P* open(TFRep_KalaVaroius& f, GoodsListId id)
    {
        f.chooseEntry(id);
        auto* p = f.pageAs<P>(id);
        EXPECT_TRUE(p);
        EXPECT_EQ(f.currentPage(), p);
        return p;
    }
    // Gives one field of every row as text, in grid order, so a comparison with a list checks the
    // row count, the order and the duplicates at once. A null value comes out as an empty string.
    static QStringList column(const TTradeReportFrame& f, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < f.rows().rowCount(); ++r)
            out << f.rows().value(r, field).toString();
        return out;
    }
    // Writes a batch's stock row directly, without a stock document. The expiry is given in days
    // from today, negative for the past, so the expected lists do not age with the calendar. Both
    // date columns come from the same day: the Gregorian one with a midnight time, the Solar one
    // as text.
    void batch(const QString& anbar, const QString& kala, const QString& no, int days, double qty)
    {
        const QDate d = QDate::currentDate().addDays(days);
        db->exec(uR"sql(INSERT INTO Exp_Inventory (A_Code, K_Code, BatchNo, Exp_Date, Exp_ShDate, Mojodi)
                        VALUES (:A, :K, :B, :E, :S, :Q))sql"_s,
                 {{u"A"_s, anbar},
                  {u"K"_s, kala},
                  {u"B"_s, no},
                  {u"E"_s, d.toString(u"yyyy-MM-dd 00:00:00"_s)},
                  {u"S"_s, DateToSolarStr(d)},
                  {u"Q"_s, qty}});
    }
};

// Checks the bar before anything is chosen, then walks the entry table through a single form, so
// what one page leaves behind is present when the next one opens.
TEST_P(GoodsListsFormTest, TheBarOpensNoPageAndEachEntryItsOwnPage)
{
    auto f = form();
    ASSERT_EQ(f->RzGroupBar1->topLevelItemCount(), 6);
    QList<int> entries;
    QList<bool> expanded;
    for (int g = 0; g < 6; ++g) {
        entries << f->RzGroupBar1->topLevelItem(g)->childCount();
        expanded << f->RzGroupBar1->topLevelItem(g)->isExpanded();
    }
    // Six groups with 4 + 4 + 2 + 2 + 1 + 3 = 16 entries, of which only the first two groups start
    // open. A new entry in the bar changes these numbers.
    EXPECT_EQ(entries, (QList<int>{4, 4, 2, 2, 1, 3}));
    EXPECT_EQ(expanded, (QList<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(f->currentPage(), nullptr);
    {
        testsupport::ScriptedDialogs dialogs;
        // The result 1 shows that the shortcut exists and was triggered. Without it the empty
        // dialog list below would prove nothing, since a missing shortcut shows no message either.
        EXPECT_EQ(testsupport::activateShortcut(*f, QKeySequence(Qt::Key_F5)), 1);
        EXPECT_EQ(testsupport::activateShortcut(*f, QKeySequence(u"Ctrl+P"_s)), 1);
        EXPECT_TRUE(dialogs.shown().empty()) << "nothing before an entry is chosen";
    }
    // Every list entry: its page, title, template and layout; the chart entry appears with the first stock
    // page that has a chart and then stays on every page.
    for (const GoodsListEntry& e : GoodsListEntries()) {
        // The loop opens every entry as a TGoodsListPage, so entries without a list name are
        // passed over.
        if (e.list.isEmpty())
            continue;
        auto* p = open<TGoodsListPage>(*f, e.id);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->objectName(), e.page);
        const std::string page = e.page.toStdString();
        EXPECT_EQ(f->P_ASLY->text(), e.title);
        EXPECT_EQ(p->printBase(), e.base);
        EXPECT_EQ(p->layoutSuffix(), e.layout);
        EXPECT_TRUE(p->TEST_MOD);
        // The comparison uses the numeric order of GoodsListId and needs the table to be walked in
        // that same order: entries before MakerByWarehouse must find the action hidden, and that
        // entry and all after it must find it visible. Reordering the ids or the table breaks this
        // check even if the form is unchanged.
        if (p->ChartAction)
            EXPECT_EQ(p->ChartAction->isVisible(), int(e.id) >= int(GoodsListId::MakerByWarehouse)) << page;
    }
    EXPECT_TRUE(f->chartShown());
    // Chosen again, a page keeps nothing of before.
    auto* maker = open<TGoodsListPage>(*f, GoodsListId::MakerGoods);
    ASSERT_TRUE(chooseCode(maker->Maker, kMaker));
    ASSERT_TRUE(maker->Compute());
    EXPECT_EQ(maker->rows().rowCount(), 3);
    // The pointer taken earlier is used again after this call, so the test relies on the form
    // keeping the same page object and clearing it in place.
    open<TGoodsListPage>(*f, GoodsListId::MakerGoods);
    EXPECT_EQ(maker->rows().rowCount(), 0);
    EXPECT_TRUE(chosenCode(maker->Maker).isEmpty());
}

// Places batches on both sides of each limit, at -1, 0, 1, 3 and 4 days, and runs the three expiry
// lists over them. The near list is read first with several day counts, and its last state is then
// used for the refused print.
TEST_P(GoodsListsFormTest, ExpiryBoundariesFromTodayAndTheDaysRefusedAtZero)
{
    batch(u"100"_s, kB, u"gone"_s, -1, 0); // expired, no stock
    batch(u"100"_s, kB, u"today"_s, 0, 2);
    batch(u"101"_s, kB, u"tomorrow"_s, 1, 3);
    batch(u"100"_s, kB, u"in3"_s, 3, 4);
    batch(u"100"_s, kB, u"in4"_s, 4, 5);
    auto f = form();
    auto* near = open<TGoodsListPage>(*f, GoodsListId::ExpNear);
    ASSERT_TRUE(near && near->T_ROZ);
    EXPECT_EQ(near->T_ROZ->value(), 1);
    EXPECT_EQ(near->cxMaskEdit1->text(), DateToSolarStr(QDate::currentDate()));
    // Today's Gregorian day as the program writes dates, not in the machine's locale ("29 Dec 2026").
    EXPECT_EQ(near->cxMaskEdit2->text(), QDate::currentDate().toString(u"yyyy/MM/dd"_s));
    // The day count is an inclusive upper limit with no lower one. With 3 days the batch in3 is
    // listed and in4 is not, while the batch that expired yesterday stays in although its stock is
    // 0. The last case keeps the 4 days and narrows by warehouse, which leaves only the batch
    // stored in 101.
    const struct {
        int days;
        QString warehouse;
        QStringList batches;
    } cases[] = {
        {1, {}, {u"gone"_s, u"today"_s, u"tomorrow"_s}},
        {3, {}, {u"gone"_s, u"today"_s, u"tomorrow"_s, u"in3"_s}},
        {4, {}, {u"gone"_s, u"today"_s, u"tomorrow"_s, u"in3"_s, u"in4"_s}},
        {4, u"101"_s, {u"tomorrow"_s}},
    };
    for (const auto& c : cases) {
        near->T_ROZ->setValue(c.days);
        // An empty code means no warehouse and must be accepted like a real one, so the first
        // three cases cover all warehouses.
        ASSERT_TRUE(chooseCode(near->Warehouse, c.warehouse));
        ASSERT_TRUE(near->Compute());
        EXPECT_EQ(column(*near, u"BatchNo"_s), c.batches) << c.days << " " << c.warehouse.toStdString();
        // The memo is the Solar day with a warehouse and without one.
        report::TemplatePrintJob job;
        near->callPreparePrint(job);
        EXPECT_EQ(job.objectTexts.value(u"ExpDate"_s).toString(),
                  DateToSolarStr(QDate::currentDate().addDays(c.days)));
        EXPECT_EQ(job.variables.value(u"Date_Near"_s).toInt(), c.days);
        // Stops here if the count is wrong, because the next lines index the first data set.
        ASSERT_EQ(job.dataSets.size(), 1);
        EXPECT_EQ(job.dataSets[0].name, u"exp"_s);
        EXPECT_EQ(job.dataSets[0].rows.rowCount(), int(c.batches.size())) << "the rows shown";
    }
    // 0 days is refused; so is a print that would compute first: nothing is printed.
    near->T_ROZ->setValue(0);
    {
        testsupport::ScriptedDialogs dialogs;
        // The answer is queued before Print is called, because the message box opens and has to be
        // closed while Print is still running.
        dialogs.answer(1);
        near->Print();
        EXPECT_EQ(testsupport::shownTexts(dialogs), QStringList{u"تعداد روز آينده را وارد کنيد"_s});
    }
    // The single row is the batch tomorrow in warehouse 101, left by the last case above. A
    // refused computation must not clear it.
    EXPECT_EQ(near->rows().rowCount(), 1) << "the rows stay";

    auto* past = open<TGoodsListPage>(*f, GoodsListId::ExpPast);
    ASSERT_TRUE(past->Compute());
    EXPECT_EQ(column(*past, u"K_Code"_s).size(), 2) << "yesterday's and today's";
    // A batch that expires today already counts as past, and stock of 0 does not remove a row:
    // gone has 0 and today has 2.
    EXPECT_EQ(column(*past, u"Mojodi"_s), (QStringList{u"0"_s, u"2"_s}));

    auto* onDate = open<TGoodsListPage>(*f, GoodsListId::ExpOnDate);
    EXPECT_EQ(onDate->DarDate->text(), DateToSolarStr(QDate::currentDate()));
    // The Gregorian and the Solar box hold the same day and follow each other. This direction
    // works as soon as the date is set.
    onDate->cxDateEdit1->setDate(QDate::currentDate().addDays(3));
    EXPECT_EQ(onDate->DarDate->text(), DateToSolarStr(QDate::currentDate().addDays(3)));
    ASSERT_TRUE(onDate->Compute());
    EXPECT_EQ(column(*onDate, u"BatchNo"_s), QStringList{u"in3"_s});
    // The stored date-time shows as its day, beside the Solar one, and the template takes the same day.
    const QString in3 = QDate::currentDate().addDays(3).toString(u"yyyy/MM/dd"_s);
    // The column is looked up by name because data() needs a model index. It checks the text the
    // grid displays, not the stored value with its time part. A missing field would give -1, which
    // the next line catches before it is used.
    const int gregorian = int(onDate->rows().fields().indexOf(u"Exp_Date"_s));
    ASSERT_GE(gregorian, 0);
    EXPECT_EQ(onDate->rows().data(onDate->rows().index(0, gregorian)).toString(), in3);
    {
        report::TemplatePrintJob job;
        onDate->callPreparePrint(job);
        EXPECT_EQ(job.variables.value(u"ExpDate"_s).toString(), in3);
    }
    onDate->DarDate->setText(DateToSolarStr(QDate::currentDate().addDays(1)));
    // setText does not emit editingFinished, so the signal is sent by hand to act as the user
    // leaving the box. Without it the Gregorian box would not be told of the new day.
    emit onDate->DarDate->editingFinished();
    EXPECT_EQ(onDate->cxDateEdit1->date(), QDate::currentDate().addDays(1));
    ASSERT_TRUE(onDate->Compute());
    EXPECT_EQ(column(*onDate, u"BatchNo"_s), QStringList{u"tomorrow"_s});
    // Month 13 and day 40 do not exist. No editingFinished follows this time, so the Gregorian box
    // still has the valid day from before and Compute itself has to reject the Solar text.
    onDate->DarDate->setText(u"1403/13/40"_s);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        EXPECT_FALSE(onDate->Compute());
        EXPECT_EQ(testsupport::shownTexts(dialogs), QStringList{u"لطفاً يک تاريخ منطقي وارد نماييد"_s});
    }
}

// Follows the item panel from a refused Compute, through a search that finds nothing, to a chosen
// item and its batches.
TEST_P(GoodsListsFormTest, TheInStockListAsksForAnItemWithExpiryTracking)
{
    // The second switch is the one that brings B into the panel. It is set before the form is
    // built, and the panel's row count below depends on it.
    setFlags(kB, false, true, false);
    batch(u"100"_s, kB, u"some"_s, 10, 2);
    batch(u"101"_s, kB, u"none"_s, 10, 0);
    auto f = form();
    auto* inStock = open<TGoodsListPage>(*f, GoodsListId::ExpInStock);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        EXPECT_FALSE(inStock->Compute());
        EXPECT_EQ(testsupport::shownTexts(dialogs), QStringList{u"کالاي مورد نظر را انتخاب کنيد"_s});
    }
    ASSERT_TRUE(inStock->Pkala->isVisible());
    EXPECT_EQ(inStock->Pkala->shownRows(), 1) << "only B tracks expiry";
    // A name no item has: choosing says no goods are defined, and the panel stays for another search.
    inStock->Pkala->EdName->setText(u"هيچ کالايي با اين نام"_s);
    ASSERT_EQ(inStock->Pkala->shownRows(), 0);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        inStock->Pkala->choose();
        EXPECT_EQ(testsupport::shownTexts(dialogs), QStringList{NoGoodsDefinedText()});
    }
    EXPECT_TRUE(inStock->Pkala->isVisible());
    // Clearing the name brings B back as the only row, so choose() has exactly one item it can
    // take.
    inStock->Pkala->EdName->clear();
    ASSERT_EQ(inStock->Pkala->shownRows(), 1);
    inStock->Pkala->choose();
    EXPECT_EQ(inStock->L_CODE->text(), kB);
    // Accepts either outcome of choosing an item: the page is marked as not yet computed, or it
    // already has rows. The explicit Compute that follows makes the rest independent of which one
    // happened.
    ASSERT_TRUE(inStock->TEST_MOD || inStock->rows().rowCount() > 0);
    ASSERT_TRUE(inStock->Compute());
    EXPECT_EQ(column(*inStock, u"BatchNo"_s), QStringList{u"some"_s});
    report::TemplatePrintJob job;
    inStock->callPreparePrint(job);
    EXPECT_EQ(job.dataSets[0].name, u"Emojodi"_s);
    EXPECT_EQ(job.variables.value(u"K_Code"_s).toString(), kB);
}

// Runs the four maker pages for the restricted user. The first test gets three goods of this maker
// for user 6001, so the two codes expected here show the third one being filtered out.
TEST_P(GoodsListsFormTest, TheMakersPagesListOnlyTheGoodsTheUserMaySee)
{
    // Equal quantities on every row make the sums countable by hand. Two goods at 8 give 16, four
    // item and warehouse rows at 4 give 16, and two rows of one warehouse at 4 give 8. A hidden
    // item that slipped into a total would raise it, for example from 16 to 24 on the MakerStock
    // page.
    db->exec(u"UPDATE Inventory SET Mojodi = 4"_s);
    db->exec(u"UPDATE KalaId SET All_Inventory = 8"_s);
    auto f = form(u"6002"_s);
    const struct {
        GoodsListId id;
        QStringList codes;
        double sum;
    } cases[] = {
        {GoodsListId::MakerGoods, {kA, kB}, 0},
        {GoodsListId::MakerStock, {kA, kB}, 16},
        {GoodsListId::MakerByWarehouse, {kA, kA, kB, kB}, 16},
        {GoodsListId::MakerInWarehouse, {kA, kB}, 8},
    };
    for (const auto& c : cases) {
        auto* p = open<TGoodsListPage>(*f, c.id);
        {
            testsupport::ScriptedDialogs dialogs;
            dialogs.answer(1);
            EXPECT_FALSE(p->Compute());
            EXPECT_EQ(testsupport::shownTexts(dialogs), QStringList{u"نام سازنده مورد نظر را وارد کنيد"_s});
        }
        ASSERT_TRUE(chooseCode(p->Maker, kMaker));
        // The maker is checked before the warehouse, so the second message can only be reached
        // once a maker is chosen. The extra refusal is tested on this page alone.
        if (c.id == GoodsListId::MakerInWarehouse) {
            testsupport::ScriptedDialogs dialogs;
            dialogs.answer(1);
            EXPECT_FALSE(p->Compute());
            EXPECT_EQ(testsupport::shownTexts(dialogs), QStringList{u"نام انبار مورد نظر را وارد کنيد"_s});
            ASSERT_TRUE(chooseCode(p->Warehouse, u"101"_s));
        }
        ASSERT_TRUE(p->Compute());
        EXPECT_EQ(column(*p, u"K_Code"_s), c.codes) << p->objectName().toStdString();
        // A sum of 0 in the table means that the total is not checked for that page, not that it
        // should be 0.
        if (c.sum > 0) {
            EXPECT_EQ(p->Footer->quantity(p->entry().sum), c.sum) << p->objectName().toStdString();
        }
        report::TemplatePrintJob job;
        p->callPreparePrint(job);
        EXPECT_EQ(job.dataSets[0].name, u"Sazandeh"_s);
        EXPECT_EQ(job.variables.value(u"M_Code"_s).toString(), kMaker);
        EXPECT_EQ(job.objectTexts.value(u"Sazname"_s).toString(), u"سازنده"_s);
        if (c.id == GoodsListId::MakerInWarehouse)
            EXPECT_EQ(job.variables.value(u"A_Code"_s).toString(), u"101"_s);
    }
}

// Uses the restricted user on both pages, first by group and then by a section inside the group,
// with the same stock of 30 for every item.
TEST_P(GoodsListsFormTest, GroupAndSectionPagesWithPackagesAndTheSectionCode)
{
    db->exec(u"UPDATE KalaId SET All_Inventory = 30"_s);
    auto f = form(u"6002"_s);
    auto* group = open<TGoodsListPage>(*f, GoodsListId::GroupStock);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        EXPECT_FALSE(group->Compute());
        EXPECT_EQ(testsupport::shownTexts(dialogs), QStringList{u"نام گروه مورد نظر را وارد کنيد"_s});
    }
    ASSERT_TRUE(chooseCode(group->Group, u"10"_s));
    ASSERT_TRUE(group->Compute());
    EXPECT_EQ(column(*group, u"K_Code"_s), (QStringList{kA, kB})) << "C is not the user's to see";
    // A without a package size, B 30 in packages of 12.
    EXPECT_TRUE(group->rows().value(0, u"GNuBox"_s).isNull());
    // 30 units divided by 12 per package gives 2.5, so a part package is kept as a fraction. The
    // item without a package size has null there and not 0.
    EXPECT_DOUBLE_EQ(group->rows().value(1, u"GNuBox"_s).toDouble(), 2.5);
    report::TemplatePrintJob job;
    group->callPreparePrint(job);
    EXPECT_EQ(job.dataSets[0].name, u"gro_Mojodi"_s);
    EXPECT_EQ(job.variables.value(u"GI_CODE"_s).toString(), u"10"_s);
    // The single quotes are part of the variable's value and must stay in it.
    EXPECT_EQ(job.variables.value(u"PriceStatus"_s).toString(), u"'EQ'"_s);
    EXPECT_EQ(job.objectTexts.value(u"name"_s).toString(), u"لبنيات"_s);

    auto* section = open<TGoodsListPage>(*f, GoodsListId::SectionStock);
    EXPECT_FALSE(section->Section->isEnabled()) << "no group yet";
    ASSERT_TRUE(chooseCode(section->Group, u"10"_s));
    // The section box opens only after a group is chosen, so the group always has to be set first.
    ASSERT_TRUE(section->Section->isEnabled());
    ASSERT_TRUE(chooseCode(section->Section, kSection));
    ASSERT_TRUE(section->Compute());
    EXPECT_EQ(column(*section, u"K_Code"_s), (QStringList{kA, kB}));
    report::TemplatePrintJob sectionJob;
    section->callPreparePrint(sectionJob);
    EXPECT_EQ(sectionJob.variables.value(u"GI_CODE"_s).toString(), u"10-023"_s);
    // The key is written Name here but name on the group page. The two spellings differ in case
    // and are not interchangeable for a case-sensitive lookup.
    EXPECT_EQ(sectionJob.objectTexts.value(u"Name"_s).toString(), u"شير"_s);
    // Only the five-character code gets a hyphen, after its second character: 10003 becomes
    // 10-003. The codes of three, four and no characters come back unchanged.
    const struct {
        const char *code, *shown;
    } codes[] = {{"10003", "10-003"}, {"123", "123"}, {"", ""}, {"1234", "1234"}};
    for (const auto& c : codes)
        EXPECT_EQ(St_Items(QLatin1String(c.code)), QLatin1String(c.shown)) << c.code;
}

// First checks the choice of sub-page without a form, then builds one history for item B and reads
// it through the model, batch and item cards, which must all give the same balance.
TEST_P(GoodsListsFormTest, TheCardsSubPagesAndOpeningPlusInLessOutIsTheClosing)
{
    // The most detailed code in the node decides the page: an item code alone gives the item page,
    // a model code added to it gives the model page, and a colour code on top of both gives the
    // colour page.
    const struct {
        QVariantMap node;
        ModelCardPage page;
    } answers[] = {
        {{{u"K_Code"_s, kB}, {u"Name"_s, u"کالا ب"_s}}, ModelCardPage::P_KALA},
        {{{u"K_Code"_s, kB}, {u"M_Code"_s, u"M1"_s}, {u"Name"_s, u"طرح"_s}}, ModelCardPage::P_MODEL},
        {{{u"K_Code"_s, kB}, {u"M_Code"_s, u"M1"_s}, {u"C_Code"_s, u"C1"_s}, {u"Name"_s, u"رنگ"_s}},
         ModelCardPage::P_COLOR},
    };
    for (const auto& a : answers) {
        KalaTreeChoice c;
        c.chosen = true;
        c.node = a.node;
        SKalaModelValue v;
        GetKalaModelValue(c, v);
        EXPECT_EQ(modelCardPageOf(v), a.page);
    }

    // Switches on model and batch tracking for B before any document is posted, since the lines
    // below carry both a model and a batch part. Each part has the same quantity as its line, 5 on
    // receipt and 1 on each issue.
    setFlags(kB, true, true, false);
    db->exec(u"INSERT INTO Model (M_Code, M_Name, Maker_Code) VALUES ('M1', 'طرح يک', :Mk)"_s,
             {{u"Mk"_s, kMaker}});
    Doc in = doc({at(kB, 5, 100)});
    addModel(in, 0, u"100"_s, kB, u"M1"_s, 5);
    addBatch(in, 0, u"100"_s, kB, u"B1"_s, 5);
    ASSERT_TRUE(receive(in, CostBasis::Priced, u"1403/01/10"_s).ok());
    // With 5 received on 1403/01/10 and 1 issued on each of these dates, a card that starts on
    // 1403/02/01 opens with 5, has 0 in and 2 out, and closes with 3.
    for (const char* date : {"1403/02/10", "1403/03/10"}) {
        Doc out = doc({at(kB, 1)});
        addModel(out, 0, u"100"_s, kB, u"M1"_s, 1);
        addBatch(out, 0, u"100"_s, kB, u"B1"_s, 1);
        ASSERT_TRUE(issue(out, CostBasis::Average, QLatin1String(date)).ok());
    }
    auto f = form();
    QString asked;
    // Answers in place of the tree picker and notes which kind of choice was asked for. The model
    // card and the batch card both come here, and the node returned has to fit the kind, because
    // the page fills its labels from it.
    KalaTreePickerHook.publish([&](const KalaTreeRequest& request) {
        asked =
            request.ShowFormType.CanSelectedType == TCanSelectedType::Kala_Model ? u"model"_s : u"batch"_s;
        EXPECT_TRUE(request.ShowFormType.A_code.isEmpty()) << "all warehouses";
        KalaTreeChoice c;
        c.chosen = true;
        c.parentName = u"کالا ب"_s;
        if (asked == u"model")
            c.node = {{u"K_Code"_s, kB}, {u"M_Code"_s, u"M1"_s}, {u"Name"_s, u"طرح يک"_s}};
        else
            c.node = {{u"K_Code"_s, kB},
                      {u"BatchNo"_s, u"B1"_s},
                      {u"Exp_Date"_s, u"2026-01-01"_s},
                      {u"Manu_Date"_s, u"2024-01-01"_s}};
        return c;
    });
    // Checks the four boxes against each other and against the grid: the balance on the last row
    // must equal the closing box. The row count is asserted first because the last row is read by
    // index. The expected issues of 1 and 1 tie this helper to the history above.
    const auto balanced = [this](TGoodsCardPage& card, double opening, double in, double out) {
        EXPECT_DOUBLE_EQ(card.E_MandeAzGhabl->text().toDouble(), opening);
        EXPECT_DOUBLE_EQ(card.EdInput->text().toDouble(), in);
        EXPECT_DOUBLE_EQ(card.EdOutPut->text().toDouble(), out);
        EXPECT_DOUBLE_EQ(card.EdMandeh->text().toDouble(), opening + in - out);
        ASSERT_GT(card.rows().rowCount(), 0);
        EXPECT_DOUBLE_EQ(card.rows().value(card.rows().rowCount() - 1, u"Mandeh"_s).toDouble(),
                         opening + in - out);
        EXPECT_EQ(column(card, u"Khoroji"_s), (QStringList{u"1"_s, u"1"_s}));
    };
    // The model card: the tree answer names a model, its card from the default start to today.
    auto* model = open<TGoodsCardPage>(*f, GoodsListId::ModelCard);
    // The variable is already filled at this point, so the tree was asked while the entry was
    // being opened and not at a later Compute.
    EXPECT_EQ(asked, u"model"_s);
    EXPECT_EQ(model->subPage(), ModelCardPage::P_MODEL);
    EXPECT_EQ(model->layoutSuffix(), u"cxGrid3_M"_s);
    EXPECT_EQ(model->MCode->text(), u"M1"_s);
    EXPECT_FALSE(model->TEST_MOD) << "computed at once";
    model->AzEdit->setText(u"1403/02/01"_s);
    ASSERT_TRUE(model->Compute());
    balanced(*model, 5, 0, 2);
    report::TemplatePrintJob modelJob;
    model->callPreparePrint(modelJob);
    EXPECT_EQ(modelJob.dataSets[0].name, u"KardexModel"_s);
    EXPECT_EQ(modelJob.variables.value(u"MCode"_s).toString(), u"M1"_s);
    EXPECT_EQ(modelJob.objectTexts.value(u"AzDate"_s).toString(), u"1403/02/01"_s);

    auto* batchCard = open<TGoodsCardPage>(*f, GoodsListId::BatchCard);
    EXPECT_EQ(asked, u"batch"_s);
    EXPECT_EQ(batchCard->LB_BatchNo->text(), u"B1"_s);
    EXPECT_EQ(batchCard->KName->text(), u"کالا ب"_s);
    batchCard->AzEdit->setText(u"1403/02/01"_s);
    ASSERT_TRUE(batchCard->Compute());
    balanced(*batchCard, 5, 0, 2);
    report::TemplatePrintJob batchJob;
    batchCard->callPreparePrint(batchJob);
    EXPECT_EQ(batchJob.dataSets[0].name, u"EXPKardex"_s);
    EXPECT_EQ(batchJob.variables.value(u"Exp_Date"_s).toString(), u"B1"_s) << "the batch number";
    EXPECT_EQ(batchJob.objectTexts.value(u"ExpDate"_s).toString(), u"B1"_s);

    auto* item = open<TGoodsCardPage>(*f, GoodsListId::ItemCard);
    ASSERT_TRUE(item->Pkala->isVisible()) << "the item card asks in its panel";
    // The panel is closed without a choice and the code is written straight into its box, so this
    // part tests the card and not the item search.
    item->Pkala->closePanel();
    item->KCode->setText(kB);
    item->AzEdit->setText(u"1403/02/01"_s);
    ASSERT_TRUE(item->Compute());
    balanced(*item, 5, 0, 2);
    EXPECT_EQ(column(*item, u"ShDate"_s), (QStringList{u"1403/02/10"_s, u"1403/03/10"_s}));
    // A range before every movement: an empty grid, the boxes filled, nothing to print.
    item->AzEdit->setText(u"1403/01/01"_s);
    // The range ends on 1403/01/05, five days before the receipt, so opening, movements and
    // closing are all 0.
    item->TaEdit->setText(u"1403/01/05"_s);
    ASSERT_TRUE(item->Compute());
    EXPECT_EQ(item->rows().rowCount(), 0);
    EXPECT_EQ(item->EdMandeh->text(), u"0"_s);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(1);
        item->Print();
        EXPECT_EQ(testsupport::shownTexts(dialogs), QStringList{report::NothingToPrintText()});
    }
}

// Checks that each entry's templates are present, then prints one page's rows through the real
// list and chart templates.
TEST_P(GoodsListsFormTest, EveryTemplateShipsAndPrintsTheRowsShown)
{
    // Looks a template up by its exact name and returns an empty array if there is none, which the
    // checks below read as missing.
    const auto shipped = [](const QString& name) {
        for (const auto& t : server::core::defaultTemplates())
            if (t.fileName == name)
                return t.data;
        return QByteArray();
    };
    for (const GoodsListEntry& e : GoodsListEntries()) {
        EXPECT_FALSE(shipped(e.base).isEmpty()) << e.base.toStdString();
        // The chart name in the table ends in four characters that the template's name does not
        // have. Entries without a chart are skipped first, because chopped() must not be asked to
        // remove more characters than there are.
        if (!e.chart.isEmpty())
            EXPECT_FALSE(shipped(e.chart.chopped(4)).isEmpty()) << e.chart.toStdString();
    }
    // The section's stock and its chart, as the page binds them.
    db->exec(u"UPDATE KalaId SET All_Inventory = 30"_s);
    auto f = form(u"6002"_s);
    auto* section = open<TGoodsListPage>(*f, GoodsListId::SectionStock);
    ASSERT_TRUE(chooseCode(section->Group, u"10"_s));
    ASSERT_TRUE(chooseCode(section->Section, kSection));
    ASSERT_TRUE(section->Compute());
    // Each round prepares a fresh job and a fresh report, since the chart round replaces the rows
    // of the first data set with those made for the chart.
    for (const bool chart : {false, true}) {
        report::TemplatePrintJob job;
        section->callPreparePrint(job);
        if (chart)
            job.dataSets[0].rows = report::chartRows(job.dataSets[0].rows, u"All_Inventory"_s);
        report::Report rep;
        rep.loadFromXml(shipped(chart ? u"Ch_ItemMojodi"_s : u"Rep_Item_Mojodi"_s));
        // The data sets are bound under the names the page gave them, and this has to happen
        // before prepare() builds the pages.
        for (const auto& set : job.dataSets)
            rep.bindTable(set.name, set.rows, set.moneyFields);
        ASSERT_NO_THROW(rep.prepare());
        EXPECT_TRUE(rep.prepared().pages.value(0).containsText(u"کالا ب"_s)) << chart;
        // Every item has a stock of 30, so the third one is absent because of the user's viewing
        // right and not for lack of stock.
        EXPECT_FALSE(rep.prepared().pages.value(0).containsText(u"کالا ج"_s)) << chart;
    }
}

// TEST_P only defines the tests. GoogleTest runs them once the suite is instantiated, so this line
// has to stay and name the same fixture.
OUTLET_ON_FORM_ENGINES(GoodsListsFormTest);

} // namespace goods_lists_form_test
