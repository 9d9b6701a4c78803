// The outlet's request form on a year database (SQLite, as the form suites run): the two kinds, the
// proposal and the checks before a save, a save that leaves the form empty for the next request, the
// answers of the saving procedure, the repeat rule of the quantity dialog, the whole stock, and closing.
#include "stock/StockFormsFixture.h"

#include "core/data/MemoryConnection.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM_Outlet.h"
#include "outlet/forms/UEditOzRequest.h"
#include "outlet/forms/UOzRequest.h"
#include "server/engine/ProcedureRegistry.h"
#include "stock/StockCommon.h"
#include "stock/USelectKalaToGhabz.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The item most tests work on. SetUp gives it no models, twelve to a box and a stock of 4 in
// warehouse 100; the expected figures below follow from that.
const QString kPlain = u"10-001-00000009"_s;

// Tests the request form against its temporary tables. A form gets its number in TmpFaktorID on
// construction, keeps its lines in TmpDFactor under that Id, and copies them to H_Draft and
// D_Draft on a save. A test that leaves a form open ends with DeleteTmpHeader, so that no
// temporary rows stay behind it.
class OzRequestFormTest : public StockFormsFixture
{
protected:
    void SetUp() override
    {
        StockFormsFixture::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so without this
        // check the statements below would run on a half-built database.
        if (HasFatalFailure())
            return;
        addItem(kPlain, u"جوراب"_s, {u"100"_s, u"101"_s});
        // Both items lose their models and get twelve to a box. Box counts below come from this:
        // 30 pieces are 30 / 12 = 2.5 boxes, 24 are 2 and 6 are 0.5. kB is left out on purpose:
        // the model test needs an item that still has models.
        exec(
            u"UPDATE KalaId SET Model_Flag = 0, U_Code2 = 1, K_NuInBox = 12, R_Unit1_2 = 12 WHERE K_Code IN (:K, :A)"_s,
            {{u"K"_s, kPlain}, {u"A"_s, kA}});
        // The stock the limits are measured against: a return of 9 exceeds it, and the whole-stock
        // command must bring exactly 4.
        exec(u"UPDATE Inventory SET Mojodi = 4 WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, kPlain}});
        // The old rows go first, so that warehouse 100 is the outlet's one setting and the form
        // has a single warehouse to preselect.
        exec(u"DELETE FROM Oz_Option"_s);
        exec(u"INSERT INTO Oz_Option (OzCode, Oz_AnbarID) VALUES ('1', '100')"_s);
        FDM0->ThisYearIsActive = true;
        // FDM_Outlet is a global that may already be set. The fixture creates and owns a module
        // when there is none, and m_outlet stays null otherwise, which tells TearDown whether the
        // module is its own to destroy.
        if (!FDM_Outlet) {
            m_outlet = std::make_unique<TFDM_Outlet>();
            FDM_Outlet = m_outlet.get();
        }
        // Tests overwrite this process-wide option, so its value is kept here and put back in
        // TearDown.
        m_repeat = CoOptions.RepeatedItemAction;
    }
    void TearDown() override
    {
        CoOptions.RepeatedItemAction = m_repeat;
        if (m_outlet) {
            // The global is cleared before the object goes, so that it does not point to a
            // destroyed module.
            FDM_Outlet = nullptr;
            m_outlet.reset();
        }
        StockFormsFixture::TearDown();
    }
    // The constructor takes no kind: the form reads it from FDM_Outlet, so the selection must be
    // set before the form is built. A form already open keeps its own kind when another one is
    // opened after it.
    std::unique_ptr<outlet::TFOzRequest> form(Type_OzDraft kind)
    {
        FDM_Outlet->Selected_OzDraft_Kind = kind;
        return std::make_unique<outlet::TFOzRequest>();
    }
    // Puts a line straight into the temporary request, without the quantity dialog, so no scripted
    // answer is needed. The box count is passed as 0 and the price as 1 in raw currency form.
    static bool addLine(outlet::TFOzRequest& f, const QString& kala, double qty)
    {
        return f.AddRequestLine(u"100"_s, kala, qty, 0, Currency::fromUnits(1).raw());
    }
    // Returns the stored lines of one request kind as "code|quantity|boxes", in the order they
    // were inserted. It reads across all requests of that kind, so a test with several saved
    // requests has to filter the result.
    QStringList savedLines(int dType)
    {
        QStringList all;
        for (const engine::Row& r : y->year
                                        ->query(uR"sql(SELECT D.K_Code, D.K_Qty1, D.K_Qty2 FROM D_Draft D
                JOIN H_Draft H ON H.Id = D.D_Id WHERE H.D_Kind = '1' AND H.D_Type = :T ORDER BY D.RowID)sql"_s,
                                                {{u"T"_s, QString::number(dType)}})
                                        .rows)
            all << r[0].toString() + u"|"_s + r[1].toString() + u"|"_s + r[2].toString();
        return all;
    }
    // Removes a correction's temporary copy by hand, lines before their header, for an editor that
    // is left with its correction still open.
    void TmpCleanup(qint64 tmp)
    {
        exec(u"DELETE FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, tmp}});
        exec(u"DELETE FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, tmp}});
    }
    // gtest calls TearDown even after a SetUp that stopped early; in that case this initial 1 is
    // what goes back into the option.
    quint8 m_repeat = 1;
    std::unique_ptr<TFDM_Outlet> m_outlet;
};

TEST_P(OzRequestFormTest, TheTwoKindsDifferInPairCaptionNoteQuantityDialogAndWholeStock)
{
    struct Case {
        Type_OzDraft kind;
        int dType;
        QString caption, notePrefix;
        bool stockLimited, wholeStock;
    };
    const Case cases[] = {
        {OZ_KHRequest, 0, u"ثبت سفارش خرید کالا"_s, u"درخواست خرید کالا از مرکز -"_s, false, false},
        {Oz_BKHRequest, 1, u"ثبت سفارش برگشت کالا"_s, u"درخواست مرجوع کردن کالابه مرکز -"_s, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dType);
        auto f = form(c.kind);
        EXPECT_EQ(f->kind().dType, c.dType);
        EXPECT_EQ(f->windowTitle(), c.caption);
        EXPECT_EQ(QString::fromUtf8(f->kind().notePrefix), c.notePrefix);
        // isVisibleTo asks whether the button would show if the form did. The form has not been
        // shown yet, so isVisible would be false for both kinds.
        EXPECT_EQ(f->BtnTools->isVisibleTo(f.get()), c.wholeStock);
        if (c.wholeStock) {
            // The tools button opens its menu at once and draws the arrow inside: its caption keeps room.
            f->show();
            // Lets the pending layout and polish events run; the width measured below is not final
            // before them.
            QCoreApplication::processEvents();
            const int arrow =
                f->BtnTools->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, f->BtnTools);
            // The width has to hold the caption, the arrow and 4 spare pixels.
            EXPECT_GE(f->BtnTools->width(),
                      f->BtnTools->fontMetrics().horizontalAdvance(f->BtnTools->text()) + arrow + 4);
        }
        stock::TFSelectKalaToGhabz d;
        double existing = 0;
        ASSERT_TRUE(f->PrepareQtyDialog(d, u"100"_s, kPlain, existing));
        // The dialog's kind carries the stock limit: a return takes goods out of the warehouse and
        // is prepared as ToHavaleh, a purchase as ToResid.
        EXPECT_EQ(d.SelectedGhabzKind_,
                  c.stockLimited ? stock::SelectedGhabzKind::ToHavaleh : stock::SelectedGhabzKind::ToResid);
        EXPECT_EQ(f->cxLookupAnbar->currentData().toString(), u"100"_s) << "the outlet's warehouse";
        f->DeleteTmpHeader();
    }
}

TEST_P(OzRequestFormTest, ASaveLeavesTheFormEmptyWithTheNextNumberSameDateAndWarehouse)
{
    // Dialogs are modal, so their answers are queued before the call that opens them and are used
    // in order. The value 1 closes a plain message; MrYes and MrNo answer a question.
    testsupport::ScriptedDialogs d;
    auto f = form(OZ_KHRequest);
    EXPECT_EQ(f->Edit1->text(), u"1"_s);
    const qint64 firstTmp = f->TmpFaktorID;
    ASSERT_GT(firstTmp, 0);
    ASSERT_TRUE(addLine(*f, kPlain, 3));
    ASSERT_TRUE(addLine(*f, kA, 2));
    EXPECT_EQ(f->LItems->text(), u"2"_s);
    // The spaces around the text are there to be trimmed: the stored note is the kind's prefix
    // followed directly by the word.
    f->cxTextEdit2->setText(u"  فوري  "_s);
    const QString date = f->EdTarikh->text();
    ASSERT_TRUE(f->ValidateRequest());
    d.answer(1); // saved
    ASSERT_TRUE(f->SaveRequest(false));
    EXPECT_TRUE(wasShown(d, u"سفارش شما بدرستی ثبت شد"_s));
    // The number is read back with the rest, so that the next proposal is compared with what was
    // really stored: a request saved as 1 must be followed by a proposal of 2.
    const engine::ResultSet h = y->year->query(
        u"SELECT NuDraft, Note, Exporter, Draftt_AccCode FROM H_Draft WHERE D_Kind = '1' AND D_Type = '0'"_s);
    ASSERT_EQ(h.rows.size(), 1u);
    EXPECT_EQ(h.rows[0][1].toString(), u"درخواست خرید کالا از مرکز -فوري"_s);
    EXPECT_EQ(h.rows[0][2].toString(), u"APP"_s);
    // An empty party account marks the row as a request. A proforma shares the same kind and type
    // and differs by having a party, which is how the editor tells them apart.
    EXPECT_TRUE(h.rows[0][3].toString().isEmpty());
    // The dialog's lines are at the price 1 without a box count.
    EXPECT_EQ(savedLines(0), (QStringList{kPlain + u"|3|0"_s, kA + u"|2|0"_s}));
    EXPECT_EQ(f->Edit1->text(), QString::number(h.rows[0][0].toLongLong() + 1));
    // A new temporary header replaces the saved one; keeping the old Id would mix the next
    // request's lines with those already saved.
    EXPECT_NE(f->TmpFaktorID, firstTmp);
    EXPECT_TRUE(f->LineRows().isEmpty());
    EXPECT_TRUE(f->cxTextEdit2->text().isEmpty());
    EXPECT_EQ(f->EdTarikh->text(), date);
    EXPECT_EQ(f->cxLookupAnbar->currentData().toString(), u"100"_s);
    // A return request carries its own series: its first proposal is 1.
    auto r = form(Oz_BKHRequest);
    EXPECT_EQ(r->Edit1->text(), u"1"_s);
    r->DeleteTmpHeader();
    f->DeleteTmpHeader();
}

TEST_P(OzRequestFormTest, TheChecksBeforeASaveRefuseAndChangeNothing)
{
    testsupport::ScriptedDialogs d;
    auto f = form(OZ_KHRequest);
    d.answer(1);
    // The check for lines comes into play with a valid number already proposed, so the missing
    // lines are the one reason for the refusal.
    EXPECT_FALSE(f->ValidateRequest()) << "no lines";
    EXPECT_TRUE(wasShown(d, u"هيچ مقداري براي صدور وجود ندارد"_s));
    ASSERT_TRUE(addLine(*f, kPlain, 3));
    // The limit is exclusive: 0 is refused just like a negative number. A line was added above, so
    // the number is what stops the check.
    for (const QString& number : {u"0"_s, u"-5"_s}) {
        f->Edit1->setText(number);
        d.answer(1);
        EXPECT_FALSE(f->ValidateRequest()) << number.toStdString();
        EXPECT_TRUE(wasShown(d, u"ميشه بي خيال شماره فاکتور کوچکتر از صفر بشين"_s));
    }
    // Back to a valid number, so that the validation gets as far as the date.
    f->Edit1->setText(u"1"_s);
    // Three days ahead asks; Yes corrects the date, No goes on.
    f->EdTarikh->setText(DateToSolarStr(QDateTime::currentDateTime().addDays(3)));
    // Close to the end of the year a date three days ahead would fall outside it. Moving the end
    // to ten days ahead keeps the typed date inside the year on whatever day the test runs.
    if (FDM0->EndYearDate.isValid() && FDM0->EndYearDate.date() < QDate::currentDate().addDays(3))
        FDM0->EndYearDate = QDateTime(QDate::currentDate().addDays(10), QTime());
    d.answer(MrYes);
    EXPECT_FALSE(f->ValidateRequest());
    d.answer(MrNo);
    EXPECT_TRUE(f->ValidateRequest());
    // Validation by itself stores nothing, even when it has just returned true.
    EXPECT_EQ(y->year->scalar(u"SELECT COUNT(*) FROM H_Draft"_s).toInt(), 0);
    f->DeleteTmpHeader();
}

TEST_P(OzRequestFormTest, AnAnswerOtherThanASaveIsAFailureAndTheFormStays)
{
    testsupport::ScriptedDialogs d;
    auto f = form(OZ_KHRequest);
    ASSERT_TRUE(addLine(*f, kPlain, 3));
    const qint64 tmp = f->TmpFaktorID;
    // The saving procedure answering -6 shows nothing; an unlisted answer is shown as a failure.
    const engine::Procedure real = *engine::procedures().procedure(u"Sabte_Draft"_s);
    for (const int answer : {-6, 42}) {
        SCOPED_TRACE(answer);
        // The stub returns the answer code without touching the database, so what is tested is the
        // form's reading of the code alone.
        engine::procedures().add(u"Sabte_Draft"_s, [answer](engine::ProcedureContext&) { return answer; });
        // No answer is queued for -6, as no dialog may open for it.
        if (answer != -6)
            d.answer(1);
        EXPECT_FALSE(f->SaveRequest(false));
        // The same temporary header with its line still in it means the user can try the save
        // again without entering anything anew.
        EXPECT_EQ(f->TmpFaktorID, tmp);
        EXPECT_EQ(f->LineRows().rows.size(), 1u);
    }
    // The registry outlives this test. The loop above uses EXPECT and not ASSERT, so a failure
    // there does not return before the real procedure is back.
    engine::procedures().add(u"Sabte_Draft"_s, real);
    EXPECT_FALSE(wasShown(d, u"سفارش شما بدرستی ثبت شد"_s));
    f->DeleteTmpHeader();
}

TEST_P(OzRequestFormTest, TheRepeatRuleReplacesAsksOrAdds)
{
    // The action is the option's stored number: 1 replaces, 2 asks and 0 adds. The question is the
    // scripted reply where one is asked, and lines are the quantities expected after 5 is entered
    // over an existing 2.
    struct Case {
        const char* name;
        quint8 action;
        std::optional<int> question;
        QStringList lines;
    };
    const Case cases[] = {
        {"N replaces", 1, std::nullopt, {u"5"_s}},
        {"Q yes adds", 2, MrYes, {u"2"_s, u"5"_s}},
        {"Q no replaces", 2, MrNo, {u"5"_s}},
        {"A adds", 0, std::nullopt, {u"2"_s, u"5"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedDialogs d;
        CoOptions.RepeatedItemAction = c.action;
        auto f = form(OZ_KHRequest);
        ASSERT_TRUE(addLine(*f, kPlain, 2));
        // The notice or the question comes before the quantity dialog, so its answer must be
        // queued first. With action 0 the quantity dialog opens directly.
        if (c.action == 1)
            d.answer(1); // chosen already
        else if (c.question)
            d.answer(*c.question);
        // Works the quantity dialog from inside while EnterItem waits for it: the quantity is set
        // and then confirmed through the dialog's own validation.
        d.answer(workWith<stock::TFSelectKalaToGhabz>([](stock::TFSelectKalaToGhabz& dialog) {
            dialog.CxQty->setValue(5);
            dialog.ValidateLineDetails();
        }));
        ASSERT_TRUE(f->EnterItem(u"100"_s, kPlain));
        QStringList qty;
        // Column 3 of a line row is the quantity. A replaced line gives the single value 5, an
        // added one gives 2 and 5 as separate lines.
        for (const engine::Row& r : f->LineRows().rows)
            qty << r[3].toString();
        EXPECT_EQ(qty, c.lines);
        f->DeleteTmpHeader();
    }
}

TEST_P(OzRequestFormTest, AReturnAboveTheStockIsRefusedAndAPurchaseIsNot)
{
    for (const Type_OzDraft kind : {OZ_KHRequest, Oz_BKHRequest}) {
        SCOPED_TRACE(int(kind));
        testsupport::ScriptedDialogs d;
        auto f = form(kind);
        stock::TFSelectKalaToGhabz dialog;
        double existing = 0;
        ASSERT_TRUE(f->PrepareQtyDialog(dialog, u"100"_s, kPlain, existing));
        dialog.CxQty->setValue(9); // the stock is 4
        // The refusal is a message, so a reply is queued for the return alone.
        if (kind == Oz_BKHRequest)
            d.answer(1); // the refusal
        // Starts from 0, so that a result of 1 afterwards can come from ValidateLineDetails
        // accepting the quantity and from nothing else.
        dialog.setResult(0);
        dialog.ValidateLineDetails();
        EXPECT_EQ(dialog.result() == 1, kind == OZ_KHRequest);
        f->DeleteTmpHeader();
    }
}

TEST_P(OzRequestFormTest, TheWholeStockAddsEveryItemInStockOrSaysThereIsNone)
{
    testsupport::ScriptedDialogs d;
    auto f = form(Oz_BKHRequest);
    // A line of 1 for the same item is there beforehand, to show that the command neither merges
    // with it nor skips the item.
    ASSERT_TRUE(addLine(*f, kPlain, 1));
    d.answer(1);
    f->AddWholeStock();
    EXPECT_TRUE(wasShown(d, u"تمامی کالا به درستی به فرم درخواست مرجوعی اضافه شدند"_s));
    ASSERT_EQ(f->LineRows().rows.size(), 2u) << "a second line beside the first";
    // The full stock of 4, not the 3 that would remain after the line already entered.
    EXPECT_EQ(f->LineRows().rows[1][3].toDouble(), 4);
    // With nothing in stock the command must report that and leave the existing lines as they are.
    exec(u"UPDATE Inventory SET Mojodi = 0"_s);
    d.answer(1);
    f->AddWholeStock();
    EXPECT_TRUE(wasShown(d, u"هیچ یک از کالاهای شما دارای مقدار نمی باشد"_s));
    EXPECT_EQ(f->LineRows().rows.size(), 2u);
    f->DeleteTmpHeader();
}

TEST_P(OzRequestFormTest, F4RewritesTheCurrentLineAndKeepsItsDimensionsWithoutAStockRow)
{
    struct Case {
        const char* name;
        bool stockRow;
        double width; // after the change
    };
    for (const Case& c : {Case{"in the item list", true, 5}, Case{"no stock row", false, 3}}) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedDialogs d;
        auto f = form(OZ_KHRequest);
        ASSERT_TRUE(addLine(*f, kPlain, 2));
        // Distinct values are written behind the form's back to show what a rewrite keeps: the
        // price goes from 70000 to 10000, the description becomes null, and the width depends on
        // the stock row.
        exec(u"UPDATE TmpDFactor SET Price = 70000, K_Desc = 'x', K_Width = 3 WHERE Id = :T"_s,
             {{u"T"_s, f->TmpFaktorID}});
        if (!c.stockRow)
            exec(u"DELETE FROM Inventory WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, kPlain}});
        // The update and the delete above bypassed the form, so its rows have to be read again
        // before F4 works on them.
        f->RefreshLines();
        double shown = 0;
        // Captures by reference so that the quantity first shown can be checked outside. sendEvent
        // is synchronous, so the dialog has closed and the variable is set when it returns.
        d.answer(workWith<stock::TFSelectKalaToGhabz>([&](stock::TFSelectKalaToGhabz& dialog) {
            shown = dialog.CxQty->value();
            dialog.CxQty->setValue(7);
            dialog.CxWidth->setValue(5);
            dialog.ValidateLineDetails();
        }));
        QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QCoreApplication::sendEvent(f.get(), &f4);
        EXPECT_EQ(shown, 2) << "the dialog shows the line's quantity";
        // SQLite writes a REAL joined to text with a decimal point, hence 7.0 and 0.0, while the
        // integer price has none; ".0" after the placeholder does the same for the width. The box
        // count stays 0 here although the item has a box size, unlike in the editor's correction.
        EXPECT_EQ(
            scalar(uR"sql(SELECT K_Qty1 || '|' || K_Qty2 || '|' || Price || '|' || COALESCE(K_Desc, 'null')
            || '|' || K_Width FROM TmpDFactor WHERE Id = :T)sql"_s,
                   {{u"T"_s, f->TmpFaktorID}})
                .toString(),
            u"7.0|0.0|10000|null|%1.0"_s.arg(c.width));
        // One row, since F4 changes the line in place and adds none.
        EXPECT_EQ(f->LineRows().rows.size(), 1u);
        f->DeleteTmpHeader();
        // Puts back the row that this case deleted, with the stock that SetUp gave it.
        if (!c.stockRow)
            exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('100', :K, 4)"_s,
                 {{u"K"_s, kPlain}});
    }
}

TEST_P(OzRequestFormTest, TheListPickersRowsKeepTheirPriceAndGetTheirBoxCount)
{
    engine::Connection& memory = memoryConnection().engineConnection();
    // A run that stopped before the DROP at the end could have left the table in the memory
    // connection, and the CREATE would then fail.
    memory.exec(u"DROP TABLE IF EXISTS OzPicked"_s);
    memory.exec(uR"sql(CREATE TABLE OzPicked (RID INTEGER PRIMARY KEY AUTOINCREMENT, KalaId VARCHAR(15),
        K_Name VARCHAR(120), Num REAL, Price BIGINT, ACode VARCHAR(5), K_NuInBox REAL))sql"_s);
    // Box 12 and 30 give 2.5; an item without a box size gets none; the repeat rule does not apply.
    memory.exec(uR"sql(INSERT INTO OzPicked (KalaId, Num, Price, ACode, K_NuInBox) VALUES
        (:A, 30, 250000, '100', 12), (:B, 3, 40000, '100', 0), (:A, 1, 250000, '100', 12))sql"_s,
                {{u"A"_s, kA}, {u"B"_s, kB}});
    testsupport::ScriptedDialogs d;
    // Set to replace on purpose: were the repeat rule applied, the second kA row would take the
    // place of the first and two lines would be left instead of three.
    CoOptions.RepeatedItemAction = 1;
    auto f = form(OZ_KHRequest);
    ASSERT_TRUE(f->AddPickedKalas(u"OzPicked"_s));
    QStringList lines;
    for (const engine::Row& r : y->year
                                    ->query(uR"sql(SELECT K_Code, K_Qty1, K_Qty2, Price FROM TmpDFactor
            WHERE Id = :T ORDER BY RowID)sql"_s,
                                            {{u"T"_s, f->TmpFaktorID}})
                                    .rows)
        lines << r[0].toString() + u'|' + r[1].toString() + u'|' + r[2].toString() + u'|' + r[3].toString();
    // Box counts are rounded to three decimals: 1 / 12 = 0.0833 is stored as 0.083. A box size of
    // 0 gives 0 boxes and is not divided by.
    EXPECT_EQ(lines,
              (QStringList{kA + u"|30|2.5|250000"_s, kB + u"|3|0|40000"_s, kA + u"|1|0.083|250000"_s}));
    f->DeleteTmpHeader();
    memory.exec(u"DROP TABLE OzPicked"_s);
}

TEST_P(OzRequestFormTest, AnEmptyRequestClosesWithoutAskingAndLeavesNoTemporaryHeader)
{
    testsupport::ScriptedDialogs d;
    auto f = form(OZ_KHRequest);
    const qint64 tmp = f->TmpFaktorID;
    // No answer is queued: a form without lines closes without a question and takes its temporary
    // header with it.
    EXPECT_TRUE(f->FormClose());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, tmp}}), 0);
    auto g = form(OZ_KHRequest);
    ASSERT_TRUE(addLine(*g, kPlain, 1));
    // With a line entered, closing asks. No keeps the form open, and Yes closes it and discards
    // the temporary request.
    d.answer(MrNo);
    EXPECT_FALSE(g->FormClose());
    d.answer(MrYes);
    EXPECT_TRUE(g->FormClose());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, g->TmpFaktorID}}), 0);
}

// Saved requests for the editor: purchase requests 1 and 2 and a return request 3 (one number series per
// kind), and a purchase proforma in the pair of the purchase requests.
class OzRequestEditorTest : public OzRequestFormTest
{
protected:
    void SetUp() override
    {
        // The base set-up must come first: the saves below need its items, its warehouse setting
        // and the outlet module.
        OzRequestFormTest::SetUp();
        if (HasFatalFailure())
            return;
        // Each kind has a right of its own, so both are granted; the tests correct purchase
        // requests and cancel requests of either kind.
        CurrentAccess.FOZ_RequestKala = {TypeAmaliat::FA_View, TypeAmaliat::FA_Edit, TypeAmaliat::FA_Del};
        CurrentAccess.FOZ_RequestBKala = CurrentAccess.FOZ_RequestKala;
        save(OZ_KHRequest, {{kPlain, 3}, {kA, 2}});
        save(OZ_KHRequest, {{kPlain, 1}});
        save(Oz_BKHRequest, {{kPlain, 1}});
    }
    // Saves through the real form, so the editor meets rows as the program writes them. It returns
    // void because gtest's ASSERT macros need that. A save opens a new temporary header for the
    // next request, which is removed here at the end.
    void save(Type_OzDraft kind, const std::vector<std::pair<QString, double>>& lines)
    {
        testsupport::ScriptedDialogs d;
        auto f = form(kind);
        for (const auto& [kala, qty] : lines)
            ASSERT_TRUE(addLine(*f, kala, qty));
        d.answer(1);
        ASSERT_TRUE(f->SaveRequest(false));
        f->DeleteTmpHeader();
    }
    std::unique_ptr<outlet::TFEditOzRequest> editor(const QString& kind = u"TEB_KHR"_s)
    {
        auto e = std::make_unique<outlet::TFEditOzRequest>();
        // The editor learns its kind from this dynamic property, so it has to be set before a
        // number is looked up. TEB_KHR stands for purchase requests and TEB_BKHR for return
        // requests.
        e->setProperty("Ed_OzDraft_Kind", kind);
        return e;
    }
    // Looks up a stored number by position within its kind, counted from 0, so tests need not
    // assume which numbers the saves received: number(0, 1) is the second purchase request.
    qint64 number(int dType, int nth)
    {
        return y->year
            ->scalar(uR"sql(SELECT NuDraft FROM H_Draft WHERE D_Kind = '1' AND D_Type = :T ORDER BY NuDraft
                LIMIT 1 OFFSET :O)sql"_s,
                     {{u"T"_s, QString::number(dType)}, {u"O"_s, nth}})
            .toLongLong();
    }
    // Enters the number as a user would and returns whether the editor found a request of its own
    // kind under it.
    bool show(outlet::TFEditOzRequest& e, qint64 n)
    {
        e.EdGhabzNu->setText(QString::number(n));
        return e.ShowSavedRequest();
    }
};

TEST_P(OzRequestEditorTest, ANumberOfTheOtherKindOrOfAProformaIsNotFound)
{
    testsupport::ScriptedDialogs d;
    auto e = editor();
    // The same editor first finds a valid request, so the refusals that follow are due to the rows
    // and not to the set-up.
    ASSERT_TRUE(show(*e, number(0, 0)));
    EXPECT_EQ(e->LineRows().rows.size(), 2u);
    // The return request's number is not a purchase request.
    y->year->exec(u"UPDATE H_Draft SET NuDraft = 77 WHERE D_Kind = '1' AND D_Type = '1'"_s);
    d.answer(1);
    EXPECT_FALSE(show(*e, 77));
    EXPECT_TRUE(wasShown(d, u"سفارش خرید کالا با اين شماره ثبت نگرديده است"_s));
    // A proforma (a party) in the purchase requests' pair is no request.
    y->year->exec(
        u"UPDATE H_Draft SET Draftt_AccCode = '2001000100001' WHERE NuDraft = :N AND D_Type = '0'"_s,
        {{u"N"_s, number(0, 1)}});
    d.answer(1);
    // number() filters by kind and type but not by party, so it still returns the number of the
    // row that has just become a proforma.
    EXPECT_FALSE(show(*e, number(0, 1)));
    EXPECT_FALSE(e->BtnCorrect->isEnabled());
}

TEST_P(OzRequestEditorTest, EveryLineIsShownEvenWithoutAStockRow)
{
    y->year->exec(u"DELETE FROM Inventory WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, kA}});
    auto e = editor();
    ASSERT_TRUE(show(*e, number(0, 0)));
    EXPECT_EQ(e->LineRows().rows.size(), 2u);
}

TEST_P(OzRequestEditorTest, TheNavigatorFromAnEmptyNumber)
{
    testsupport::ScriptedDialogs d;
    const qint64 first = number(0, 0), second = number(0, 1);
    using S = outlet::TFEditOzRequest::Step;
    for (const auto& [step, expected] : {std::pair{S::First, first}, std::pair{S::Previous, first},
                                         std::pair{S::Next, second}, std::pair{S::Last, second}}) {
        // A new editor for each step, as one that has already moved would no longer start from an
        // empty number. With two requests saved, Previous lands on the lower number and Next on
        // the higher.
        auto e = editor();
        e->Navigate(step);
        EXPECT_EQ(e->EdGhabzNu->text().toLongLong(), expected) << int(step);
    }
}

TEST_P(OzRequestEditorTest, ACorrectionSavesQuantitiesBoxCountsAndTheDescription)
{
    testsupport::ScriptedDialogs d;
    auto e = editor();
    const qint64 n = number(0, 0);
    ASSERT_TRUE(show(*e, n));
    d.answer(1); // you may change it now
    ASSERT_TRUE(e->StartCorrection());
    // The number is locked during a correction, so the save goes back to the request that was
    // loaded.
    EXPECT_TRUE(e->EdGhabzNu->isReadOnly());
    ASSERT_TRUE(e->AddTempLine(u"100"_s, kA, 30)); // box 12
    e->EdNote->setText(u"اصلاح شده"_s);
    d.answer(1); // corrected
    ASSERT_TRUE(e->SaveCorrection(false));
    // The note is stored as typed in the editor; the prefix that the request form puts in front is
    // not added here.
    EXPECT_EQ(y->year
                  ->scalar(u"SELECT Note FROM H_Draft WHERE D_Kind = '1' AND D_Type = '0' AND NuDraft = :N"_s,
                           {{u"N"_s, n}})
                  .toString(),
              u"اصلاح شده"_s);
    // The new line stands beside the old one of the same item and gets 30 / 12 = 2.5 boxes, while
    // the old line keeps its box count of 0. The filter by kA drops the kPlain lines of both
    // purchase requests.
    EXPECT_EQ(savedLines(0).filter(kA), (QStringList{kA + u"|2|0"_s, kA + u"|30|2.5"_s}));
}

TEST_P(OzRequestEditorTest, F2AndF4EnterAndChangeLinesOnlyDuringACorrection)
{
    testsupport::ScriptedDialogs d;
    auto e = editor();
    ASSERT_TRUE(show(*e, number(0, 1))); // kPlain 1
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    // No reply is queued at this point, so F4 has to pass without opening the quantity dialog.
    QCoreApplication::sendEvent(e.get(), &f4); // nothing opens before the correction
    d.answer(1);
    ASSERT_TRUE(e->StartCorrection());
    // A code typed and Enter: the repeat rule N shows the existing line, which takes the new quantity.
    CoOptions.RepeatedItemAction = 1;
    e->EdSearchKala->setText(kPlain);
    d.answer(1); // chosen already
    d.answer(workWith<stock::TFSelectKalaToGhabz>([](stock::TFSelectKalaToGhabz& dialog) {
        dialog.CxQty->setValue(24); // box 12, more than the stock of 4: no limit in a correction
        dialog.ValidateLineDetails();
    }));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(e->EdSearchKala, &enter);
    ASSERT_EQ(e->LineRows().rows.size(), 1u);
    // In a line row column 3 is the quantity and column 1 the box count, so 24 pieces must show 24
    // / 12 = 2 boxes.
    EXPECT_EQ(e->LineRows().rows[0][3].toDouble(), 24);
    EXPECT_EQ(e->LineRows().rows[0][1].toDouble(), 2) << "the box count follows";
    EXPECT_TRUE(e->BtnSave->isEnabled());
    // F4 on that line.
    d.answer(workWith<stock::TFSelectKalaToGhabz>([](stock::TFSelectKalaToGhabz& dialog) {
        dialog.CxQty->setValue(6);
        dialog.ValidateLineDetails();
    }));
    QCoreApplication::sendEvent(e.get(), &f4);
    EXPECT_EQ(e->LineRows().rows[0][3].toDouble(), 6);
    EXPECT_EQ(e->LineRows().rows[0][1].toDouble(), 0.5);
}

TEST_P(OzRequestEditorTest, ShiftF6ShowsACorrectionLinesModelsOnlyForAnItemWithModels)
{
    testsupport::ScriptedDialogs d;
    std::optional<LineDetailsRequest> asked;
    // The hook takes the place of the viewer and records the request. The lambda refers to a local
    // variable, so it must be withdrawn before the test ends.
    LineDetailsViewerHook.publish([&](const LineDetailsRequest& r) { asked = r; });
    auto e = editor();
    ASSERT_TRUE(show(*e, number(0, 0))); // kPlain 3, kA 2: neither has models
    d.answer(1);
    ASSERT_TRUE(e->StartCorrection());
    ASSERT_TRUE(e->AddTempLine(u"100"_s, kB, 1)); // kB has models
    QKeyEvent models(QEvent::KeyPress, Qt::Key_F6, Qt::ShiftModifier);
    // The key works on the grid's current row, so the row is chosen before each key press.
    e->Grid->locate(u"K_Code"_s, kPlain);
    d.answer(1); // the item has no models
    QCoreApplication::sendEvent(e.get(), &models);
    EXPECT_FALSE(asked);
    e->Grid->locate(u"K_Code"_s, kB);
    QCoreApplication::sendEvent(e.get(), &models);
    ASSERT_TRUE(asked);
    // During a correction the lines live in the temporary tables, so the viewer is sent to the
    // temporary models, with the temporary header and the line's own row id.
    EXPECT_EQ(asked->kind, LineDetailsKind::TmpModel);
    EXPECT_EQ(asked->header, e->TmpGhabzID);
    EXPECT_EQ(asked->lineRowId, e->Grid->currentValue(u"KalaRowId"_s).toDouble());
    EXPECT_EQ(asked->quantity, 1);
    LineDetailsViewerHook.withdraw();
}

TEST_P(OzRequestEditorTest, AllLinesRemovedIsRefusedAndASentRequestIsRefusedForCorrectionAndCancel)
{
    testsupport::ScriptedDialogs d;
    // The second purchase request has a single line, so removing one line leaves it empty.
    const qint64 n = number(0, 1);
    {
        auto e = editor();
        ASSERT_TRUE(show(*e, n));
        d.answer(1);
        ASSERT_TRUE(e->StartCorrection());
        d.answer(MrYes);
        e->DeleteTempLine();
        d.answer(1);
        EXPECT_FALSE(e->SaveCorrection(false));
        EXPECT_TRUE(wasShown(d, u"از کليد ابطال استفاده نماييد"_s));
        // Closing with the unsaved change: Yes saves, the save is refused, the form stays.
        d.answer(MrYes);
        d.answer(1);
        EXPECT_FALSE(e->FormClose());
        EXPECT_TRUE(e->correcting());
        // The form refused to close, so its temporary copy is still in the database and is removed
        // by hand.
        TmpCleanup(e->TmpGhabzID);
    }
    y->year->exec(
        u"UPDATE H_Draft SET NuLastStatus = 4711, NextStatusKind = 'FO' WHERE NuDraft = :N AND D_Type = '0'"_s,
        {{u"N"_s, n}});
    // A new editor, so that the header is read again with the status just written.
    auto e = editor();
    ASSERT_TRUE(show(*e, n));
    d.answer(1);
    EXPECT_FALSE(e->StartCorrection());
    EXPECT_TRUE(wasShown(d, u"به نوع ديگري تغيير حالت داده شده است"_s));
    // Cancelling asks for confirmation first and refuses afterwards, so it takes two replies where
    // the refused correction took one.
    d.answer(MrYes);
    d.answer(1);
    EXPECT_FALSE(e->CancelRequest());
    EXPECT_TRUE(wasShown(d, u"اين فاکتور به نوع ديگري تبديل شده است. امکان حذف وجود ندارد"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft WHERE NuDraft = :N AND D_Type = '0'"_s, {{u"N"_s, n}}), 1);
}

TEST_P(OzRequestEditorTest, CancellingAReturnRequestRemovesIt)
{
    testsupport::ScriptedDialogs d;
    auto e = editor(u"TEB_BKHR"_s);
    const qint64 n = number(1, 0);
    ASSERT_TRUE(show(*e, n));
    d.answer(MrYes);
    d.answer(1);
    EXPECT_TRUE(e->CancelRequest());
    EXPECT_TRUE(wasShown(d, u"فاکتور مورد نظر به درستي حذف شد"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft WHERE D_Kind = '1' AND D_Type = '1'"_s), 0);
    // The purchase requests share the draft kind and differ in type alone; both must survive the
    // removal of the return request.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft WHERE D_Kind = '1' AND D_Type = '0'"_s), 2);
}

TEST_P(OzRequestEditorTest, CancellingDuringACorrectionRemovesTheTemporaryCopyWhole)
{
    testsupport::ScriptedDialogs d;
    auto e = editor();
    const qint64 n = number(0, 0);
    ASSERT_TRUE(show(*e, n));
    d.answer(1);
    ASSERT_TRUE(e->StartCorrection());
    // Kept before the cancel, so that the checks below look for the copy that existed during the
    // correction.
    const qint64 tmp = e->TmpGhabzID;
    const engine::Params t{{u"T"_s, tmp}};
    // Makes sure there are temporary lines to begin with; otherwise the zero counts at the end
    // would prove nothing.
    ASSERT_GT(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = :T"_s, t), 0);
    // A model chosen on one of its lines goes with it.
    y->year->exec(uR"sql(
        INSERT INTO Tmp_Model (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
        SELECT 990001, Id, RowID, A_Code, K_Code, 'M1', 1 FROM TmpDFactor WHERE Id = :T
        ORDER BY RowID LIMIT 1)sql"_s,
                  t);
    d.answer(MrYes);
    d.answer(1);
    ASSERT_TRUE(e->CancelRequest());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft WHERE NuDraft = :N AND D_Type = '0'"_s, {{u"N"_s, n}}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :T"_s, t), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = :T"_s, t), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Tmp_Model WHERE TmpHeader_id = :T"_s, t), 0);
}

// TEST_P cases run only once their suite is instantiated, and a derived fixture is a suite of its
// own, so the editor tests need the second line.
INSTANTIATE_TEST_SUITE_P(Engines, OzRequestFormTest, ::testing::Values(engine::EngineKind::Sqlite));
INSTANTIATE_TEST_SUITE_P(Engines, OzRequestEditorTest, ::testing::Values(engine::EngineKind::Sqlite));

} // namespace
