// The split of a document line over models and colours, and of a count line, through the line picker's
// contract and the forms themselves, on both engines.

#include "StockFormsFixture.h"

#include "core/ui/LinePicker.h"
#include "stock/ModelSplit.h"
#include "stock/UFactorColor.h"
#include "stock/UFactorModel.h"
#include "stock/USelectColor_Exp.h"
#include "stock/USelectModel.h"

#include <QDoubleSpinBox>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

using namespace stock;
using testsupport::ScriptedDialogs;

namespace
{

// Tests build the forms directly or open them through PickLineVariants, and queue in
// ScriptedDialogs one answer per expected dialog. An answer is either a button, such as MrOk, or a
// script that works inside the opened form. Results are then read from the form and from the Tmp_
// or StockTaking tables.
class ModelLineFormsTest : public StockFormsFixture
{
protected:
    // The model form of a line of 100 / kA, filled as the line picker fills it.
    void fill(TFFactorModel& f, qint64 header, double requested, SF_kind kind = SF_FO, double line = 0)
    {
        f.TmpFactorId = header;
        f.TmpDetailRowID = line;
        f.Selected_ACode = u"100"_s;
        f.Selected_KCode = kA;
        f.LAnbarName->setText(u"انبار اصلي"_s);
        f.LKalaName->setText(u"پيراهن"_s);
        f.EdRequest->setValue(requested);
        f.documentKind = kind;
        // Comes last because it works from the fields set above. A test that changes one of them
        // afterwards has to call it again, as the empty-list test does after switching
        // Selected_KCode.
        f.FormActivate();
    }
    // Prepares the quantity dialog of one model without going through the model form. The
    // warehouse code matters to the checks: in the quantity test a sale of 5 against a stock of 2
    // is refused in 100 and accepted in 101.
    void fill(TFSelectModel& s, qint64 header, const QString& m, double stock, double selectable,
              bool colours, SF_kind kind, const QString& anbar = u"100"_s)
    {
        s.TmpFactorId = header;
        s.SelectedAnbarCode = anbar;
        s.SelectedKalaCode = kA;
        s.documentKind = kind;
        s.showModel(m, u"طرح"_s, stock, selectable, colours, 0);
    }
    // Answers the model quantity dialog by typing q and pressing OK. The script runs later, when
    // the dialog opens, so q is captured by value.
    static testsupport::ScriptedModalRunner::Answer quantity(double q)
    {
        return workWith<TFSelectModel>([q](TFSelectModel& s) {
            s.setQuantity(q);
            s.OkClick();
        });
    }
    // The same for the colour quantity dialog. It writes to the spin box itself, while the model
    // dialog is filled through setQuantity.
    static testsupport::ScriptedModalRunner::Answer colourQuantity(double q)
    {
        return workWith<TFSelectColor_Exp>([q](TFSelectColor_Exp& c) {
            c.EdColorQty->setValue(q);
            c.OkClick();
        });
    }
    // Reads what the forms stored for a header, over all of its detail lines. Keying by model code
    // makes the comparison independent of the order in which an engine returns the rows.
    QMap<QString, double> chosenModels(qint64 header)
    {
        QMap<QString, double> out;
        for (const engine::Row& r :
             y->year
                 ->query(u"SELECT M_Code, Qty FROM Tmp_Model WHERE TmpHeader_id = :H"_s, {{u"H"_s, header}})
                 .rows)
            out.insert(r[0].toString(), r[1].toDouble());
        return out;
    }
};

// Goes through PickLineVariants, so the answer handed back to the caller is tested along with the
// form. Of 10 requested, 6 + 3 = 9 are chosen. OK therefore asks first: No keeps the form open,
// Yes closes it with the difference.
TEST_P(ModelLineFormsTest, ALineOfTenSplitSixAndThreeAsksAndIsNotCorrect)
{
    const QString m1 = model(u"ساده"_s, false, kA);
    const QString m2 = model(u"راه راه"_s, false, kA);
    setStock(kA, m1, 20);
    setStock(kA, m2, 20);
    const qint64 h = newHeader();
    ScriptedDialogs d;
    // Starts as true so that the EXPECT_FALSE below also fails if the script never gets as far as
    // the first OkClick.
    bool closedOnNo = true;
    d.answer(workWith<TFFactorModel>([&](TFFactorModel& f) {
        f.FormActivate();
        ASSERT_TRUE(f.ModelGrid->locate(u"M_Code"_s, m1));
        f.ChooseModel();
        ASSERT_TRUE(f.ModelGrid->locate(u"M_Code"_s, m2));
        f.ChooseModel();
        closedOnNo = f.OkClick();
        f.OkClick();
    }));
    // The queue follows the order in which the dialogs open: the model form is on the screen
    // first, and its two ChooseModel calls then open the quantity dialogs for 6 and 3.
    d.answer(quantity(6));
    d.answer(quantity(3));
    // No answers the question of the first OkClick, Yes that of the second.
    d.answer(MrNo);
    d.answer(MrYes);
    LinePickRequest request;
    request.kind = LinePickerKind::Models;
    request.header = h;
    request.anbarCode = u"100"_s;
    request.kalaCode = kA;
    request.kalaName = u"پيراهن"_s;
    request.requested = 10;
    request.documentKind = SF_FO;
    const LinePickAnswer answer = PickLineVariants(request);
    EXPECT_FALSE(closedOnNo);
    EXPECT_TRUE(answer.available);
    // The user's Yes confirms the line even though the sum is wrong. A caller has to look at
    // addsUp as well as confirmed to know whether the split is complete.
    EXPECT_TRUE(answer.confirmed);
    EXPECT_DOUBLE_EQ(answer.chosen, 9);
    EXPECT_FALSE(answer.addsUp);
    EXPECT_EQ(chosenModels(h), (QMap<QString, double>{{m1, 6}, {m2, 3}}));
    EXPECT_TRUE(wasShown(d, documentSplitPolicy().unequalModels));
}

// Chooses 4 of 10, then the same model again. The second choice gives the chosen-before message
// and opens the existing row with its 4. Setting it to 10 replaces the 4; the two are not summed
// to 14.
TEST_P(ModelLineFormsTest, AChosenModelIsEditedNotAddedTwiceAndTheFullLineCloses)
{
    const QString m = model(u"ساده"_s, false, kA);
    setStock(kA, m, 20);
    const qint64 h = newHeader();
    TFFactorModel f(documentSplitPolicy());
    fill(f, h, 10);
    ScriptedDialogs d;
    d.answer(quantity(4));
    d.answer(MrOk); // the chosen-before message
    // No quantity can be -1 here, so a script that did not run is told apart from a dialog that
    // showed 0.
    double shownAgain = -1;
    d.answer(workWith<TFSelectModel>([&](TFSelectModel& s) {
        shownAgain = s.quantity();
        s.setQuantity(10);
        s.OkClick();
    }));
    ASSERT_TRUE(f.ModelGrid->locate(u"M_Code"_s, m));
    f.ChooseModel();
    // 4 of 10 is not the full line, so the form has not closed itself yet.
    EXPECT_EQ(f.result(), 0);
    f.ChooseModel();
    EXPECT_DOUBLE_EQ(shownAgain, 4);
    EXPECT_TRUE(wasShown(d, documentSplitPolicy().modelChosenBefore));
    EXPECT_EQ(chosenModels(h), (QMap<QString, double>{{m, 10}}));
    // The chosen quantities equal the line's: the form closed with OK without asking.
    EXPECT_EQ(f.result(), 1);
}

// Each case faces a model stock of 2 and a selectable quantity of 10. So 5 exceeds the stock alone
// and 11 exceeds both. The sale is held to both limits and the purchase to neither, while a count
// ignores the stock but keeps to the selectable quantity, whatever the kind.
TEST_P(ModelLineFormsTest, ModelQuantityChecksFollowTheKindAndThePolicy)
{
    const QString m = model(u"ساده"_s, false, kA);
    const struct {
        const char* what;
        const ModelSplitPolicy& policy;
        SF_kind kind;
        QString anbar;
        double qty;
        int result;
        // Empty means that the quantity is accepted without a message. Otherwise the text must be
        // shown and the dialog must stay open.
        QString message;
    } cases[] = {
        {"a sale above the model's stock of a controlled item", documentSplitPolicy(), SF_FO, u"100"_s, 5, 0,
         u"مقدار مورد درخواست بيشتر از موجودي طرح کالا است"_s},
        {"a purchase of the same quantity", documentSplitPolicy(), SF_KH, u"100"_s, 5, 1, {}},
        {"a sale where stock is not controlled", documentSplitPolicy(), SF_FO, u"101"_s, 5, 1, {}},
        {"a sale above the selectable quantity", documentSplitPolicy(), SF_FO, u"101"_s, 11, 0,
         u"مقدار مورد درخواست بيشتر از مقدار قابل انتخاب است"_s},
        {"a purchase above the selectable quantity", documentSplitPolicy(), SF_KH, u"100"_s, 11, 1, {}},
        {"no quantity", documentSplitPolicy(), SF_KH, u"100"_s, 0, 0,
         u"لطفا\" تعداد يا مقدار طرح مورد نظر را وارد نماييد\rاين مقدار نمي توان کوچکتر يا مساوي با صفر باشد"_s},
        {"a count above the book stock", countSplitPolicy(), SF_FO, u"100"_s, 5, 1, {}},
        {"a count above the selectable quantity", countSplitPolicy(), SF_KH, u"100"_s, 11, 0,
         u"مقدار مورد درخواست بيشتر از مقدار قابل انتخاب است"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFSelectModel s(c.policy);
        fill(s, 1, m, 2, 10, false, c.kind, c.anbar);
        s.setQuantity(c.qty);
        ScriptedDialogs d;
        if (!c.message.isEmpty())
            d.answer(MrOk);
        // Clears the result so that the value checked below comes from this OkClick: 1 if
        // accepted, 0 if refused.
        s.setResult(0);
        s.OkClick();
        EXPECT_EQ(s.result(), c.result);
        if (!c.message.isEmpty())
            EXPECT_TRUE(wasShown(d, c.message)) << texts(d).join(u" / "_s).toStdString();
    }
}

// The model quantity is 4. OK without colours gives a message and opens the colour form, where red
// 3 leaves 1 missing. Leaving with Yes returns to the model dialog, which is still not accepted.
// Adding blue 1 makes 3 + 1 = 4, and the next OK goes through.
TEST_P(ModelLineFormsTest, AColouredModelIsRefusedUntilItsColoursAddUp)
{
    const QString m = model(u"گلدار"_s, true, kA);
    const QString red = color(u"قرمز"_s, m);
    const QString blue = color(u"آبي"_s, m);
    const qint64 h = newHeader();
    TFSelectModel s(documentSplitPolicy());
    // A purchase is not held to the model's stock, so the stock of 0 does not interfere with the
    // colour check.
    fill(s, h, m, 0, 10, true, SF_KH);
    s.setQuantity(4);
    // Builds the script for one visit to the colour form. The arguments are captured by value
    // because the script runs after pick has returned. answerQuestion is false when the chosen
    // colour completes the sum: the form then closes by itself, and no OkClick is needed.
    const auto pick = [&](const QString& colour, double q, bool answerQuestion) {
        return workWith<TFFactorColor>([this, colour, q, answerQuestion](TFFactorColor& f) {
            f.FormActivate();
            ASSERT_TRUE(f.ColorGrid->locate(u"C_Code"_s, colour));
            f.ChooseColor();
            if (answerQuestion)
                f.OkClick();
        });
    };
    ScriptedDialogs d;
    d.answer(MrOk); // "رنگ هاي انتخاب شده صحيح نيست"
    d.answer(pick(red, 3, true));
    d.answer(colourQuantity(3));
    d.answer(MrYes); // leave the colours although they do not add up
    s.OkClick();
    EXPECT_EQ(s.result(), 0);
    EXPECT_FALSE(s.Correct_Selected_Color);
    EXPECT_TRUE(wasShown(d, u"رنگ هاي انتخاب شده صحيح نيست"_s));
    EXPECT_TRUE(wasShown(d, documentSplitPolicy().unequalColors));

    // The colours adding up close the colour form by themselves, and the model is accepted.
    d.answer(pick(blue, 1, false));
    d.answer(colourQuantity(1));
    // Opens the colour form again from the model dialog. Red 3 is still stored from the first
    // visit, so blue needs to bring just the missing 1.
    s.ColorsClick();
    EXPECT_TRUE(s.Correct_Selected_Color);
    s.OkClick();
    EXPECT_EQ(s.result(), 1);
    // Accepting the dialog does not attach the colours. Red and blue still wait under Model_RowId
    // 0, the mark of colours whose model row is not yet stored.
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM Tmp_Color WHERE TmpHeader_Id = :H AND Model_RowId = 0"_s, {{u"H"_s, h}}),
        2);
}

// Cancel has to tell waiting colours apart by document, model and model row. The setup has one
// colour row that differs in each of these respects, and one that matches in all of them.
TEST_P(ModelLineFormsTest, CancellingANewColouredModelDiscardsOnlyItsWaitingColours)
{
    const QString m = model(u"گلدار"_s, true, kA);
    const QString other = model(u"چهارخانه"_s, true, kA);
    const QString red = color(u"قرمز"_s, m);
    // Red was created for the first model, so it must also be assigned to the second before a
    // colour row can pair them.
    ASSERT_EQ(call(u"Create_Model_Color;1"_s, {{u"M_Code"_s, other}, {u"C_Code"_s, red}}),
              server::stock::ModelColorAssigned);
    const qint64 h = newHeader();
    const qint64 h2 = newHeader();
    ModelSplitStore line(documentSplitPolicy(), h, 0, u"100"_s, kA);
    ModelSplitStore otherDoc(documentSplitPolicy(), h2, 0, u"100"_s, kA);
    ASSERT_GT(otherDoc.addColor(u"test"_s, m, 0, red, 2), 0);
    ASSERT_GT(line.addColor(u"test"_s, other, 0, red, 2), 0);
    // A stored model row of 4 with its colours, then the waiting colours of the new model row.
    const qint64 stored = line.addModel(u"test"_s, m, 4);
    ASSERT_GT(stored, 0);
    ASSERT_GT(line.addColor(u"test"_s, m, stored, red, 4), 0);
    ASSERT_GT(line.addColor(u"test"_s, m, 0, red, 3), 0);
    const auto colourRows = [&] { return count(u"SELECT COUNT(*) FROM Tmp_Color"_s); };
    // The four are: the other document's 2, the other model's 2, the stored row's 4, and the
    // waiting 3 that the cancel is to remove.
    ASSERT_EQ(colourRows(), 4);

    TFSelectModel fresh(documentSplitPolicy());
    fill(fresh, h, m, 0, 10, true, SF_KH);
    EXPECT_TRUE(fresh.CancelClick());
    // 4 - 1 = 3: the rows of the other document, the other model and the stored model row survive.
    // The next check confirms that the missing one is the waiting row.
    EXPECT_EQ(colourRows(), 3);
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM Tmp_Color WHERE TmpHeader_Id = :H AND M_Code = :M AND Model_RowId = 0"_s,
              {{u"H"_s, h}, {u"M"_s, m}}),
        0);

    // The stored row's colours no longer add up: the dialog stays open and says so.
    y->year->exec(u"UPDATE Tmp_Color SET Qty = 3 WHERE Model_RowId = :R"_s, {{u"R"_s, stored}});
    TFSelectModel edited(documentSplitPolicy());
    fill(edited, h, m, 0, 10, true, SF_KH);
    // A row id makes this an edit of a stored row, while the dialog above had none and stood for a
    // new one. The field is a double, hence the conversion.
    edited.TmpModelRowId = double(stored);
    // The typed 3 matches the changed colours, yet Cancel is refused. It would leave the stored
    // quantity of 4 beside colours that sum to 3.
    edited.setQuantity(3);
    ScriptedDialogs d;
    d.answer(MrOk);
    EXPECT_FALSE(edited.CancelClick());
    EXPECT_TRUE(wasShown(
        d,
        u"شما تعداد رنگ هاي انتخابي را تغيير داده ايد\rبنابراين يا بايد تعداد رنگها را به حالت قبل در آوريد\rيا بايد دکمه قبول را فشرده تا تغيير اطلاعات ذخيره گردند"_s));
}

// A model used in an issue note may be neither edited nor deleted while an issued purchase is
// being corrected, but the model dialog opens for it in a new sale. A used colour is protected in
// both situations.
TEST_P(ModelLineFormsTest, ModelsAndColoursInIssueNotesStayDuringAPurchaseCorrection)
{
    const QString m = model(u"گلدار"_s, true, kA);
    const QString red = color(u"قرمز"_s, m);
    // The rows are inserted from the top down, as each level names the one above: D_Havaleh the
    // note, M_Havaleh the line by Havaleh_RowID, and C_Havaleh the model row by MHavaleh_RowID.
    exec(
        u"INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date) VALUES (1, 1, 1, 1, '1403/01/01')"_s);
    exec(u"INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1) VALUES (1, 1, '100', :K, 1)"_s,
         {{u"K"_s, kA}});
    exec(
        u"INSERT INTO M_Havaleh (RowID, ID_Havaleh, Havaleh_RowID, A_Code, K_Code, M_Code, Qty) VALUES (1, 1, 1, '100', :K, :M, 1)"_s,
        {{u"K"_s, kA}, {u"M"_s, m}});
    exec(
        uR"sql(INSERT INTO C_Havaleh (RowID, MHavaleh_RowID, ID_Havaleh, Havaleh_RowID, A_Code, K_Code, M_Code, C_Code, Qty)
        VALUES (1, 1, 1, 1, '100', :K, :M, :C, 1))sql"_s,
        {{u"K"_s, kA}, {u"M"_s, m}, {u"C"_s, red}});
    const qint64 h = newHeader();
    ModelSplitStore line(documentSplitPolicy(), h, 0, u"100"_s, kA);
    const qint64 row = line.addModel(u"test"_s, m, 2);
    ASSERT_GT(line.addColor(u"test"_s, m, row, red, 2), 0);
    const QString refusal = u"از این طرح در جدول حواله ها استفاده شده است. امکان اصلاح یا خذف وجود ندارد"_s;

    TFFactorModel f(documentSplitPolicy());
    fill(f, h, 2, SF_KH);
    f.correctingIssued = true;
    {
        ScriptedDialogs d;
        // Editing is refused at once and takes one answer. Deleting asks its question first, so it
        // takes a Yes and then the OK for the refusal. The same text appears in both, hence the
        // count of 2.
        d.answer(MrOk); // F4 refused
        d.answer(MrYes);
        d.answer(MrOk); // F3 refused after its question
        ASSERT_TRUE(f.locateChosen(m));
        f.EditChosenModel();
        ASSERT_TRUE(f.locateChosen(m));
        f.DeleteChosenModel();
        EXPECT_EQ(texts(d).count(refusal), 2);
    }
    EXPECT_EQ(chosenModels(h), (QMap<QString, double>{{m, 2}}));

    // In a new sale the same model can be edited.
    f.correctingIssued = false;
    f.documentKind = SF_FO;
    {
        ScriptedDialogs d;
        // Cancelling is enough here: that the quantity dialog opened at all shows that the edit
        // was let through, and the stored 2 is left as it was.
        d.answer(MrCancel);
        ASSERT_TRUE(f.locateChosen(m));
        f.EditChosenModel();
        ASSERT_EQ(d.shown().size(), 1u);
        EXPECT_EQ(d.shown()[0].className, u"stock::TFSelectModel"_s);
    }

    // A colour in an issue note is refused in every document.
    TFFactorColor colours(documentSplitPolicy());
    colours.TmpFactorId = h;
    colours.ModelRowID = double(row);
    colours.Selected_ACode = u"100"_s;
    colours.Selected_KCode = kA;
    colours.Selected_MCode = m;
    colours.EdRequest->setValue(2);
    colours.FormActivate();
    ScriptedDialogs d;
    d.answer(MrYes);
    d.answer(MrOk);
    colours.DeleteChosenColor();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Tmp_Color WHERE TmpHeader_Id = :H"_s, {{u"H"_s, h}}), 1);
    EXPECT_EQ(d.shown().size(), 2u);
}

// The count policy gives no choice to leave with a difference. 7 + 4 = 11 against 12 is refused
// with a plain message, both on OK and on Escape.
TEST_P(ModelLineFormsTest, ACountLineClosesOnlyWhenItsModelsAddUp)
{
    const QString m1 = model(u"ساده"_s, false, kA);
    const QString m2 = model(u"راه راه"_s, false, kA);
    ModelSplitStore tagLine(countSplitPolicy(), 7, 31, u"100"_s, kA);
    ASSERT_GT(tagLine.addModel(u"test"_s, m1, 7), 0);
    const qint64 second = tagLine.addModel(u"test"_s, m2, 4);
    ASSERT_GT(second, 0);
    TFFactorModel f(countSplitPolicy());
    fill(f, 7, 12, SF_FO, 31);
    EXPECT_EQ(f.objectName(), u"TFStockTaking_Model"_s);
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        d.answer(MrOk);
        EXPECT_FALSE(f.OkClick());
        f.setResult(0);
        // Escape has to meet the same check as OK. The second copy of the message shows that it
        // did.
        f.reject(); // Escape
        EXPECT_EQ(f.result(), 0);
        EXPECT_EQ(texts(d).count(u"تعداد وارد شده با تعداد مورد درخواست همخوانی ندارد."_s), 2);
    }
    // The quantity changes behind the open form, which is not activated again. OkClick accepts 7 +
    // 5 = 12, so it works from the stored rows and not from the earlier sum.
    tagLine.setModelQty(second, 5);
    EXPECT_TRUE(f.OkClick());
    EXPECT_EQ(f.result(), 1);
}

// Steps of two connections are interleaved so that both tags have a waiting colour of the same
// model and item when addModel runs. It must take along the colour of its own tag and return the
// id of its own row.
TEST_P(ModelLineFormsTest, CountColoursJoinTheirOwnModelRowWhileAnotherConnectionCounts)
{
    const QString m = model(u"گلدار"_s, true, kA);
    const QString red = color(u"قرمز"_s, m);
    ModelSplitStore mine(countSplitPolicy(), 7, 31, u"100"_s, kA);
    ASSERT_GT(mine.addColor(u"test"_s, m, 0, red, 3), 0);
    // Another workstation counts the same model on another tag at the same time.
    auto other = ws->inst->connect(u"Shop_1403"_s);
    other->exec(uR"sql(INSERT INTO C_StockTaking (ST_Id, M_ST_RowID, A_Code, K_Code, M_Code, C_Code, Qty)
        VALUES (8, 0, '100', :K, :M, :C, 2))sql"_s,
                {{u"K"_s, kA}, {u"M"_s, m}, {u"C"_s, red}});
    // At this moment the colours of tags 7 and 8 both have M_ST_RowID 0 and differ in ST_Id and
    // quantity. Attaching by model code alone would pull in the colour of tag 8 too.
    const qint64 row = mine.addModel(u"test"_s, m, 3);
    other->exec(uR"sql(INSERT INTO M_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, M_Code, Qty)
        VALUES (8, 40, '100', :K, :M, 2))sql"_s,
                {{u"K"_s, kA}, {u"M"_s, m}});
    ASSERT_GT(row, 0);
    EXPECT_EQ(scalar(u"SELECT RowID FROM M_StockTaking WHERE ST_Id = 7"_s).toLongLong(), row);
    EXPECT_EQ(scalar(u"SELECT M_ST_RowID FROM C_StockTaking WHERE ST_Id = 7"_s).toLongLong(), row);
    EXPECT_EQ(scalar(u"SELECT M_ST_RowID FROM C_StockTaking WHERE ST_Id = 8"_s).toLongLong(), 0);
    // 3, and not 3 + 2 = 5 with the other tag's colour.
    EXPECT_DOUBLE_EQ(mine.colorSum(m, row), 3);
}

// The colour has a stock of 2.5 and 1.5 selectable. A sale of 3 exceeds both and gets the stock
// message, so stock is tested first. A sale of 2 lies between them and gets the other message.
// Zero is refused for a purchase and for a count alike.
TEST_P(ModelLineFormsTest, ColourQuantityChecksFollowTheKindAndThePolicy)
{
    const QString zero =
        u"لطفا\" تعداد يا مقدار رنگ مورد نظر را وارد نماييد\rاين مقدار نمي تواند کوچکتر يا مساوي با صفر باشد"_s;
    const struct {
        const char* what;
        const ModelSplitPolicy& policy;
        SF_kind kind;
        double qty;
        int result;
        QString message;
    } cases[] = {
        {"a sale above the colour's stock", documentSplitPolicy(), SF_FO, 3, 0,
         u"مقدار مورد درخواست بيشتر از موجودي رنگ کالا است"_s},
        {"a sale above the selectable quantity", documentSplitPolicy(), SF_FO, 2, 0,
         u"مقدار مورد درخواست بيشتر از مقدار قابل انتخاب است"_s},
        {"a purchase above both", documentSplitPolicy(), SF_KH, 3, 1, {}},
        {"no quantity", documentSplitPolicy(), SF_KH, 0, 0, zero},
        // The count's totals check refuses sums that differ; the dialog does not test the selectable
        // quantity.
        {"a count above both", countSplitPolicy(), SF_FO, 3, 1, {}},
        {"no counted quantity", countSplitPolicy(), SF_FO, 0, 0, zero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFSelectColor_Exp dialog(c.policy);
        dialog.SelectedA_Code = u"100"_s;
        dialog.SelectedK_Code = kA;
        dialog.documentKind = c.kind;
        dialog.showColor(u"1"_s, u"قرمز"_s, 2.5, 1.5, 0);
        dialog.EdColorQty->setValue(c.qty);
        ScriptedDialogs d;
        if (!c.message.isEmpty())
            d.answer(MrOk);
        dialog.setResult(0);
        dialog.OkClick();
        EXPECT_EQ(dialog.result(), c.result);
        if (!c.message.isEmpty())
            EXPECT_TRUE(wasShown(d, c.message)) << texts(d).join(u" / "_s).toStdString();
    }
}

TEST_P(ModelLineFormsTest, AnEmptyListSaysSoInEachForm)
{
    // A coloured model to which no colour is assigned, so the colour form has an empty list to
    // show.
    const QString m = model(u"گلدار"_s, true, kA);
    const struct {
        const char* what;
        const ModelSplitPolicy& policy;
        bool colours;
        QString message;
    } cases[] = {
        {"the models of a document line", documentSplitPolicy(), false,
         u"هيچ طرحي براي کالا تعريف نشده است"_s},
        {"the models of a count line", countSplitPolicy(), false, u"داده ای برای انتخاب وجود ندارد"_s},
        {"the colours of a count's model", countSplitPolicy(), true, u"هيچ طرحي براي کالا تعريف نشده است"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs d;
        d.answer(MrOk);
        if (c.colours) {
            TFFactorColor f(c.policy);
            f.TmpFactorId = 7;
            f.Selected_ACode = u"100"_s;
            f.Selected_KCode = kA;
            f.Selected_MCode = m;
            f.FormActivate();
            f.ChooseColor();
        } else {
            TFFactorModel f(c.policy);
            fill(f, 7, 1);
            f.Selected_KCode = kB; // an item without models
            // fill has already activated the form for kA, which has a model. Activating it again
            // loads the empty list of kB.
            f.FormActivate();
            f.ChooseModel();
        }
        // Compares the whole list, so one message is expected from activating and choosing
        // together. A second one would fail the test.
        EXPECT_EQ(texts(d), QStringList{c.message});
    }
}

TEST_P(ModelLineFormsTest, AnUnpublishedKindSaysItIsNotAvailable)
{
    LinePickerHook(LinePickerKind::ModelCounts).withdraw();
    ScriptedDialogs d;
    d.answer(MrOk);
    // Nothing but the kind is filled in, since the request is turned down before a form would need
    // the rest.
    LinePickRequest request;
    request.kind = LinePickerKind::ModelCounts;
    const LinePickAnswer answer = PickLineVariants(request);
    EXPECT_FALSE(answer.available);
    EXPECT_FALSE(answer.confirmed);
    EXPECT_TRUE(wasShown(d, FunctionNotAvailableText()));
    // Publishes the forms again for the tests that run after this one. The checks above are
    // EXPECTs, which carry on after a failure, so this line is still reached.
    stock::registerStockForms();
}

// A TEST_P does not run until its suite is instantiated. This gives the tests above their engines.
OUTLET_ON_FORM_ENGINES(ModelLineFormsTest);

} // namespace
