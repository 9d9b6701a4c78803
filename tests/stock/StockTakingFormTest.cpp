// The stock-taking form: count lines typed or scanned into the code box (refused lines counted in the
// caption, no dialog), counts confirmed by hand, the not-found list, the zero fill under a name search,
// and the closing that ends all counting.

#include "StockFormsFixture.h"

#include "core/data/UDM0.h"
#include "core/platform/Tone.h"
#include "core/ui/FormRegistry.h"
#include "server/stock/StockTaking.h"
#include "stock/UOZStockTaking.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>

#include <xlsxwriter.h>

using namespace Qt::Literals::StringLiterals;
using namespace stock;
using testsupport::ScriptedDialogs;

namespace
{

// Each test starts with one open tag numbered 1000 on warehouse 100, in which item A answers to
// barcode 1234 and item B to 1001. The tests act on the form's public widgets and slots, then read
// the result back from the database through countOf, so they check what was stored and not just
// what is displayed.
class StockTakingFormTest : public StockFormsFixture
{
protected:
    void SetUp() override
    {
        StockFormsFixture::SetUp();
        // A fatal assertion returns only from the function it stands in, so a failed base SetUp
        // would otherwise run on into the statements below without a usable database.
        if (HasFatalFailure())
            return;
        exec(u"UPDATE KalaId SET Model_Flag = 0"_s);
        exec(u"UPDATE KalaId SET Barcode = '1234' WHERE K_Code = :K"_s, {{u"K"_s, kA}});
        exec(u"UPDATE KalaId SET Barcode = '1001' WHERE K_Code = :K"_s, {{u"K"_s, kB}});
        // Every item of warehouse 100 gets a stock of 5. A count of 5 therefore leaves no
        // difference and a count of 3 leaves one of 2, which is what the two closing tests rely
        // on.
        exec(u"UPDATE Inventory SET Mojodi = 5 WHERE A_Code = '100'"_s);
        ASSERT_EQ(
            call(u"New_StockTacking;1"_s,
                 {{u"ST_Num"_s, 1000}, {u"BeginDate"_s, QDate(2024, 3, 1)}, {u"Stock_ACode"_s, u"100"_s}}),
            server::stock::StockTagCreated);
        // No WHERE is needed because the tag just created is expected to be the only header.
        st = scalar(u"SELECT ST_ID FROM H_StockTaking"_s).toLongLong();
        // Tones are recorded instead of played, so a test can assert both that one sounded and
        // that none did.
        platform::setToneDevice([this](int f, int d) { tones << std::pair{f, d}; });
    }
    void TearDown() override
    {
        // The recorder captures this, so it has to be taken out before the fixture object goes
        // away.
        platform::setToneDevice({});
        StockFormsFixture::TearDown();
    }

    QVariant countOf(const QString& k)
    {
        return scalar(u"SELECT Count1 FROM D_StockTaking WHERE ST_ID = :S AND K_Code = :K"_s,
                      {{u"S"_s, st}, {u"K"_s, k}});
    }
    // Calls the slot directly, so neither focus nor a key event is involved. Text such as 1234#2
    // carries its count after the #, while 1234 alone leaves the count to be entered.
    static void scan(TFOZStockTaking& f, const QString& text)
    {
        f.EdBarcode->setText(text);
        f.BarcodeEnter();
    }

    qint64 st = 0;
    QList<std::pair<int, int>> tones;
};

TEST_P(StockTakingFormTest, CountLinesAddReplaceAndRefuseWithoutADialog)
{
    TFOZStockTaking f;
    f.showCountPage();
    f.ChkPrinted->setChecked(true);
    // The rows share one form and one database line, so each expectation builds on the row before
    // and their order matters. Adding 2 twice gives 2 and then 4, and replacing brings it back to
    // 2. The refusals grow to 5: a second #, a letter in the code, no count while ChkPdt is on, a
    // count that is no number, and an empty code. Blanks around the line are accepted, and #0
    // stores a real 0.
    const struct {
        const char* text;
        bool replace, pdt;
        QVariant count; // A's count afterwards
        int refusals;   // the caption's counter afterwards
    } cases[] = {
        {"1234#2", false, false, 2, 0}, {"1234#2", false, false, 4, 0},  {"1234#2", true, false, 2, 0},
        {"1234#2", true, false, 2, 0},  {"1234#2#5", true, false, 2, 1}, {"12a4", true, false, 2, 2},
        {"1234", true, true, 2, 3},     {" 1234#0 ", true, false, 0, 3}, {"1234#-1", true, false, 0, 3},
        {"1234#x", true, false, 0, 4},  {"#3", true, false, 0, 5},
    };
    ScriptedDialogs d;
    // The negative count through a count line is refused by the confirmation's check, with its message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An answer is queued for this row alone, because the other rows must open no dialog.
        if (QLatin1String(c.text) == "1234#-1")
            d.answer(MrOk);
        f.RbReplace->setChecked(c.replace);
        f.RbAdd->setChecked(!c.replace);
        f.ChkPdt->setChecked(c.pdt);
        scan(f, QString::fromLatin1(c.text));
        EXPECT_EQ(countOf(kA), c.count);
        EXPECT_EQ(f.ErrorCountOnPDT, c.refusals);
        // Before the first refusal the window keeps its ordinary title, so the caption is compared
        // only once the counter is above 0.
        if (c.refusals > 0)
            EXPECT_EQ(f.windowTitle(), QString::number(c.refusals));
        // A refused confirmation leaves the entry as it was; every other line empties the code box.
        if (QLatin1String(c.text) != "1234#-1")
            EXPECT_EQ(f.EdBarcode->text(), QString());
    }
    // Eleven lines with five counted refusals still produce a single dialog, the one for the
    // negative count.
    ASSERT_EQ(d.shown().size(), 1u);
    EXPECT_EQ(d.shown()[0].labels.value(0), u"تعداد شمارش نمي تواند منفي باشد."_s);
    EXPECT_TRUE(tones.isEmpty());
}

TEST_P(StockTakingFormTest, EnterWalksTheFilterBoxesPassingHiddenPropertiesAndASectionWithoutItsGroup)
{
    // sendEvent delivers synchronously to the given widget, so the new focus can be read as soon
    // as it returns.
    const auto press = [](QWidget* to) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &event);
    };
    const int kind = BusinessKind;
    // The form is built while the global is 3 and the old value is put back straight after, so
    // other tests don't inherit it.
    BusinessKind = 3; // properties 1 and 2 shown
    TFOZStockTaking f;
    BusinessKind = kind;
    f.resize(1300, 720);
    f.show();
    f.showPrintPage();
    // The steps below select index 1, so the list needs an entry beyond the first, which stands
    // for no group chosen.
    ASSERT_GT(f.CbPrintGroup->count(), 1);
    ASSERT_FALSE(f.CbPrintProp[2]->isVisibleTo(&f));
    f.CbPrintProp[0]->setFocus();
    // Two stops are missing from this chain on purpose: the hidden third property between the
    // second one and the group, and the section between group and maker, since no group is chosen
    // yet.
    const std::vector<std::pair<QWidget*, QWidget*>> print{{f.CbPrintProp[0], f.CbPrintProp[1]},
                                                           {f.CbPrintProp[1], f.CbPrintGroup},
                                                           {f.CbPrintGroup, f.CbPrintMaker},
                                                           {f.CbPrintMaker, f.ChkMoving}};
    for (const auto& [from, to] : print) {
        press(from);
        EXPECT_EQ(f.focusWidget(), to) << from->objectName().toStdString();
    }
    // With a group chosen, the section becomes a stop between group and maker.
    f.CbPrintGroup->setCurrentIndex(1);
    press(f.CbPrintGroup);
    EXPECT_EQ(f.focusWidget(), f.CbPrintSection);
    press(f.CbPrintSection);
    EXPECT_EQ(f.focusWidget(), f.CbPrintMaker);

    f.showCountPage();
    f.CbGroup->setFocus();
    press(f.CbGroup);
    EXPECT_EQ(f.focusWidget(), f.CbMaker) << "no section without a group";
    f.CbGroup->setCurrentIndex(1);
    press(f.CbGroup);
    EXPECT_EQ(f.focusWidget(), f.CbSection);
    press(f.CbSection);
    EXPECT_EQ(f.focusWidget(), f.CbMaker);
}

TEST_P(StockTakingFormTest, ACodeTypedByHandWaitsForItsCountAndItsRepetition)
{
    TFOZStockTaking f;
    f.showCountPage();
    f.ChkPrinted->setChecked(true);
    // Without a # part the code only fills the entry fields. Nothing is written until
    // ConfirmCountClick, hence the null count below.
    scan(f, u"1234"_s);
    EXPECT_EQ(f.EdKCode->text(), kA);
    EXPECT_EQ(f.EdKName->text(), u"پيراهن"_s);
    EXPECT_EQ(f.EdStock->text(), u"5"_s);
    EXPECT_TRUE(countOf(kA).isNull());
    // The count box's 0 is selected, so the count typed replaces it (typed beside it, 3 became 30).
    const auto* countText = f.EdCount->findChild<QLineEdit*>();
    ASSERT_NE(countText, nullptr);
    EXPECT_EQ(countText->selectedText(), countText->text());

    ScriptedDialogs d;
    d.answer(MrOk);
    d.answer(MrOk);
    d.answer(MrOk);
    // Both boxes hold the same value, so the repetition matches and only the negative check can
    // refuse.
    f.EdCount->setValue(-1);
    f.EdCountRepeat->setValue(-1);
    f.ConfirmCountClick();
    f.EdCount->setValue(3);
    f.EdCountRepeat->setValue(4);
    f.ConfirmCountClick();
    EXPECT_TRUE(countOf(kA).isNull());
    EXPECT_EQ(f.EdKCode->text(), kA); // a refusal keeps the entry
    // Zero is a valid count, and it must be stored as 0 and not left as NULL.
    f.EdCount->setValue(0);
    f.EdCountRepeat->setValue(0);
    f.ConfirmCountClick();
    EXPECT_EQ(texts(d),
              (QStringList{u"تعداد شمارش نمي تواند منفي باشد."_s, u"تعداد شمارش و تکرار آن يکسان نيست."_s,
                           u"مقدار مورد نظر به درستي ثبت شد"_s}));
    // The null check comes first because a NULL would also convert to 0 and pass the comparison
    // after it.
    ASSERT_FALSE(countOf(kA).isNull());
    EXPECT_EQ(countOf(kA).toDouble(), 0);
    EXPECT_EQ(f.EdKCode->text(), QString());
}

TEST_P(StockTakingFormTest, AScannedCodeNoItemMatchesGoesToTheNotFoundList)
{
    TFOZStockTaking f;
    f.showCountPage();
    f.ChkPrinted->setChecked(true);
    // The count part makes this a scanned line, so an unknown code gives one tone and a list row
    // instead of a message. The row keeps the code without its #2.
    scan(f, u"9999#2"_s);
    EXPECT_EQ(tones, (QList<std::pair<int, int>>{{3300, 50}}));
    ASSERT_EQ(f.GridNotFound->rowCount(), 1);
    EXPECT_EQ(f.GridNotFound->item(0, 0)->text(), u"1"_s);
    EXPECT_EQ(f.GridNotFound->item(0, 1)->text(), u"9999"_s);
    EXPECT_FALSE(f.NotFoundPanel->isHidden());
    // Typed by hand, the same code is told.
    ScriptedDialogs d;
    d.answer(MrOk);
    scan(f, u"9999"_s);
    EXPECT_EQ(texts(d), QStringList{u"کالاي مورد نظر يافت نشد"_s});
    // Still one row, because a code typed by hand gets the message and is not added to the list.
    EXPECT_EQ(f.GridNotFound->rowCount(), 1);
    f.clearNotFound();
    EXPECT_EQ(f.GridNotFound->rowCount(), 0);
    EXPECT_TRUE(f.NotFoundPanel->isHidden());
}

TEST_P(StockTakingFormTest, TheZeroFillTouchesTheShownUncountedLinesOnly)
{
    TFOZStockTaking f;
    f.showCountPage();
    {
        ScriptedDialogs d;
        // Answering No must leave both lines uncounted.
        d.answer(MrNo);
        f.FillWithZeroClick();
    }
    EXPECT_TRUE(countOf(kA).isNull());
    EXPECT_TRUE(countOf(kB).isNull());
    // The search matches item B's name and not item A's, so the fill may reach B only.
    f.EdLineSearch->setText(u"شلوار"_s);
    ScriptedDialogs d;
    d.answer(MrYes);
    f.FillWithZeroClick();
    EXPECT_TRUE(countOf(kA).isNull());
    EXPECT_EQ(countOf(kB).toDouble(), 0);
}

TEST_P(StockTakingFormTest, ClosingValuesTheLinesAndEndsAllCounting)
{
    // Counts equal to the stock leave no difference to value, so the closing is not blocked.
    exec(u"UPDATE D_StockTaking SET Count1 = 5"_s);
    TFOZStockTaking f;
    f.showReportPage();
    EXPECT_TRUE(f.BtnFinish->isEnabled());
    EXPECT_FALSE(f.BtnSend->isEnabled());
    ScriptedDialogs d;
    d.answer(MrYes); // the closing question
    d.answer(MrNo);  // not sent at once
    f.FinishCountClick();
    EXPECT_EQ(scalar(u"SELECT Finished FROM H_StockTaking"_s).toInt(), 1);
    EXPECT_EQ(f.Actite_State, StockTackingState::FixNotSendToCnt);
    EXPECT_FALSE(f.BtnFinish->isEnabled());
    EXPECT_TRUE(f.BtnSend->isEnabled());
    EXPECT_FALSE(f.BtnDelTag->isEnabled());

    // Nothing changes a count any more: the entry panel's box is off, and F4's edit is refused too.
    f.showCountPage();
    EXPECT_FALSE(f.ChkPrinted->isEnabled());
    EXPECT_FALSE(f.BtnFillZero->isEnabled());
    f.GridLines->setCurrentIndex(f.GridLines->model()->index(0, 0));
    f.EditCountClick();
    EXPECT_EQ(countOf(kA).toDouble(), 5);
    // The stored procedure refuses the change as well, so the lock does not depend on the form's
    // disabled controls.
    EXPECT_EQ(call(u"Set_StockTakingCount;1"_s, {{u"ST_ID"_s, st}, {u"K_Code"_s, kA}, {u"Count1"_s, 1}}),
              server::stock::StockCountClosed);
}

// A difference the books value at nothing blocks the closing and is painted in the report.
TEST_P(StockTakingFormTest, AnUnvaluedDifferenceBlocksTheClosingAndIsHighlighted)
{
    exec(u"UPDATE D_StockTaking SET Count1 = 5"_s);
    // Only item A now differs, 3 counted against 5 in stock, so exactly one report row should be
    // painted.
    exec(u"UPDATE D_StockTaking SET Count1 = 3 WHERE K_Code = :K"_s, {{u"K"_s, kA}});
    TFOZStockTaking f;
    f.showReportPage();
    ScriptedDialogs d;
    d.answer(MrOk);
    f.FinishCountClick();
    ASSERT_EQ(texts(d).size(), 1u);
    EXPECT_TRUE(texts(d)[0].startsWith(u"ارزش ریالی تعدادی از کالاها صفر میباشد"_s))
        << texts(d)[0].toStdString();
    EXPECT_EQ(scalar(u"SELECT Finished FROM H_StockTaking"_s).toInt(), 0);
    const auto* rows = f.GridRep->model();
    int highlighted = 0;
    for (int r = 0; r < rows->rowCount(); ++r)
        if (rows->index(r, 0).data(Qt::BackgroundRole).isValid())
            ++highlighted;
    EXPECT_EQ(highlighted, 1);
}

// Rows are read from the last to the first; a row without a quantity is passed over; a code no item has
// goes to the not-found list and the confirmation then asks for an item.
TEST_P(StockTakingFormTest, AWorkbookIsReadFromItsLastRowUp)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"counts.xlsx"_s);
    lxw_workbook* wb = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(wb, nullptr);
    const struct {
        const char* code;
        double qty; // below 0: the cell left empty
    } rows[] = {{"1001", 3}, {"1234", 5}, {"1234", 7}, {"1234", -1}, {"9999", 1}};
    // Codes go in the first column and quantities in the second, with no heading row.
    for (int r = 0; r < int(std::size(rows)); ++r) {
        worksheet_write_string(sheet, r, 0, rows[r].code, nullptr);
        if (rows[r].qty >= 0)
            worksheet_write_number(sheet, r, 1, rows[r].qty, nullptr);
    }
    // libxlsxwriter writes the file on closing, so this must succeed before the form reads it.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    TFOZStockTaking f;
    f.showCountPage();
    f.ChkPrinted->setChecked(true);
    f.RbReplace->setChecked(true);
    ScriptedDialogs d;
    d.answer(MrOk);
    d.answer(MrOk);
    f.ReadWorkbook(file);
    EXPECT_EQ(texts(d),
              (QStringList{u"کالاي مورد نظر را وارد نمائيد"_s, u"عملیات فراخوانی بدرستی انجام شد."_s}));
    // Read upwards in replace mode, A gets 7 and then 5. Reading downwards would end at 7, and
    // adding would give 12.
    EXPECT_EQ(countOf(kA).toDouble(), 5);
    EXPECT_EQ(countOf(kB).toDouble(), 3);
    ASSERT_EQ(f.GridNotFound->rowCount(), 1);
    EXPECT_EQ(f.GridNotFound->item(0, 1)->text(), u"9999"_s);
    EXPECT_FALSE(f.ReadFromExcel);
}

// Before the first tag the side caption and the print page name no number; once a tag exists they
// name it.
TEST_P(StockTakingFormTest, WithoutATagTheCaptionsNameNoNumber)
{
    // SetUp has already made a tag, so its lines and then its header are removed to get the state
    // before the first one.
    exec(u"DELETE FROM D_StockTaking"_s);
    exec(u"DELETE FROM H_StockTaking"_s);
    {
        TFOZStockTaking f;
        EXPECT_EQ(f.LbTagCaption->text(), u"تگ انبارگردانی شماره "_s);
        f.showPrintPage();
        // A missing number must not appear as 0 either.
        EXPECT_FALSE(f.LbPrintTag->text().contains(u'0')) << f.LbPrintTag->text().toStdString();
    }
    ASSERT_EQ(call(u"New_StockTacking;1"_s,
                   {{u"ST_Num"_s, 1000}, {u"BeginDate"_s, QDate(2024, 3, 1)}, {u"Stock_ACode"_s, u"100"_s}}),
              server::stock::StockTagCreated);
    TFOZStockTaking f;
    EXPECT_EQ(f.LbTagCaption->text(), u"تگ انبارگردانی شماره 1000"_s);
    f.showPrintPage();
    EXPECT_TRUE(f.LbPrintTag->text().startsWith(u"تگ انبارگردانی شماره 1000"_s))
        << f.LbPrintTag->text().toStdString();
}

// The send tells the user itself that buying and selling wait for the verdict; the form then only says
// the count went, and marks the tag sent. A refused send marks nothing and says so once.
TEST_P(StockTakingFormTest, ASendIsConfirmedOnceAfterTheSendsOwnNotice)
{
    exec(u"UPDATE D_StockTaking SET Count1 = 5"_s);
    // The tag is marked closed directly in the table, which makes it ready to send without going
    // through the closing dialogs.
    exec(u"UPDATE H_StockTaking SET Finished = 1"_s);
    const QString notice = u"مقادیر انبار گردانی شما به  درستی جهت تایید برای مرکز ارسال شد"_s;
    bool accept = false;
    QVariantList sentWith;
    // This replaces the real send and shows its own notice, as the form expects. It captures
    // locals by reference, so the guard below unregisters it before they are destroyed.
    RegisterFormOperation(u"SendStockTackingToCenter"_s, [&](const QVariantList& a) {
        sentWith = a;
        ShowInfoMessage(accept ? notice : u"عدم توانایی ارسال و یا ثبت مقادیر انبار گردانی در مرکز"_s);
        return QVariant(accept);
    });
    const auto unregister = qScopeGuard([] { UnregisterForm(u"SendStockTackingToCenter"_s); });
    TFOZStockTaking f;
    f.showReportPage();
    ASSERT_TRUE(f.BtnSend->isEnabled());
    {
        ScriptedDialogs d;
        // The answers go to the form's question, the send's own notice and the form's closing
        // message, in that order.
        for (int i = 0; i < 3; ++i)
            d.answer(i == 0 ? MrYes : MrOk);
        f.SendToCentreClick();
        ASSERT_EQ(texts(d).size(), 3u) << texts(d).join(u" || "_s).toStdString();
        EXPECT_TRUE(texts(d)[2].startsWith(u"در ارسال داده های انبار گردانی به مرکز خطایی رخ داده است."_s));
        EXPECT_EQ(scalar(u"SELECT SndToOz FROM H_StockTaking"_s).toInt(), 0);
        EXPECT_EQ(f.Actite_State, StockTackingState::FixNotSendToCnt);
    }
    // The refused send left the tag unsent, so the same form can send it again.
    accept = true;
    ScriptedDialogs d;
    for (int i = 0; i < 3; ++i)
        d.answer(i == 0 ? MrYes : MrOk);
    f.SendToCentreClick();
    // The send receives the tag's number, 1000, and not its ST_ID.
    EXPECT_EQ(sentWith, (QVariantList{1000, QString()}));
    ASSERT_EQ(texts(d).size(), 3u) << texts(d).join(u" || "_s).toStdString();
    EXPECT_EQ(texts(d)[1], notice);
    EXPECT_EQ(texts(d)[2], u"اطلاعات انبار گردانی به درستی برای مرکز ارسال شد."_s);
    EXPECT_EQ(scalar(u"SELECT SndToOz FROM H_StockTaking"_s).toInt(), 1);
    EXPECT_EQ(f.Actite_State, StockTackingState::SendToCntNotAnswer);
}

// TEST_P only declares test patterns, and GoogleTest runs none of them until the suite is
// instantiated with parameters.
OUTLET_ON_FORM_ENGINES(StockTakingFormTest);

} // namespace
