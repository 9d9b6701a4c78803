// The warehouse note editor and its line dialog on a year database: loading and its refusals, the outlet
// edition read-only, navigation, notes written by a document refused, a void answer outside the table
// showing nothing, a correction made through the form; the line dialog's quantity change and cancel.
#include "StockFormsFixture.h"

#include "core/data/UDM0.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/stock/StockMovement.h"
#include "server/stock/WarehouseNoteProcedures.h"
#include "stock/UEditGhabzAnbar.h"
#include "stock/USelectKalaToGhabz.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using server::stock::NoteType;

namespace
{

const QString kPlain = u"10-001-00000009"_s;

class WarehouseNoteFormsTest : public StockFormsFixture
{
protected:
    void SetUp() override
    {
        StockFormsFixture::SetUp();
        if (HasFatalFailure())
            return;
        addItem(kPlain, u"جوراب"_s, {u"100"_s, u"101"_s});
        exec(u"UPDATE KalaId SET Model_Flag = 0 WHERE K_Code = :K"_s, {{u"K"_s, kPlain}});
        FDM0->ThisYearIsActive = true;
        CurrentAccess.F_ResidAnbar = {TypeAmaliat::FA_View, TypeAmaliat::FA_Edit, TypeAmaliat::FA_Del};
        CurrentAccess.F_HavalehAnbar = CurrentAccess.F_ResidAnbar;
        m_edition = EditionName;
    }
    void TearDown() override
    {
        EditionName = m_edition;
        StockFormsFixture::TearDown();
    }

    // A note of `kind` with one line of the plain item, written by the stock service; its number.
    qint64 note(NoteType type, int kind, double qty, std::optional<qint64> number = std::nullopt)
    {
        const qint64 header = newHeader();
        EXPECT_EQ(y->year
                      ->call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, header},
                                                       {u"A_Code"_s, u"100"_s},
                                                       {u"K_Code"_s, kPlain},
                                                       {u"K_Qty"_s, qty},
                                                       {u"Id_NIR"_s, 0.0}})
                      .returnValue,
                  1);
        server::stock::NoteRequest r;
        r.type = type;
        r.ghKind = kind;
        r.tmpId = header;
        r.number = number;
        r.date = u"1403/02/01"_s;
        engine::Transaction t(*y->year);
        const server::stock::NoteResult n = server::stock::writeNote(*y->year, r);
        EXPECT_TRUE(n.ok());
        t.commit();
        return n.number;
    }

    std::unique_ptr<stock::TFEditGhabzAnbar> form(bool receipt)
    {
        FDM1->Selected_EditGhabzKala = receipt ? ED_Resid_Kala : ED_Havaleh_Kala;
        return std::make_unique<stock::TFEditGhabzAnbar>();
    }
    void load(stock::TFEditGhabzAnbar& f, qint64 number)
    {
        f.setProperty("EdGhabzNu", QString::number(number));
        f.cxTextEdit4PropertiesChange();
        QMetaObject::invokeMethod(&f, "EdGhabzNuKeyDown", Q_ARG(int, Qt::Key_Return));
    }

    QString m_edition;
};

TEST_P(WarehouseNoteFormsTest, ANoteLoadsAndTheOutletEditionOnlyViewsIt)
{
    const qint64 n = note(NoteType::Receipt, server::stock::GhReceiptByHand, 4);
    for (const char* edition : {"OUTLET", "Shop"}) {
        SCOPED_TRACE(edition);
        EditionName = QString::fromLatin1(edition);
        testsupport::ScriptedDialogs d;
        auto f = form(true);
        load(*f, n);
        EXPECT_EQ(f->FID, n);
        EXPECT_EQ(f->LbItems->text(), u"1"_s);
        EXPECT_EQ(f->Grid->shownCount(), 1);
        EXPECT_TRUE(f->BtnPrint->isEnabled());
        const bool outlet = QLatin1String(edition) == "OUTLET";
        EXPECT_EQ(f->BtnEslah->isEnabled(), !outlet);
        EXPECT_EQ(f->BtnEbtal->isEnabled(), !outlet);
        EXPECT_FALSE(f->BtnSave->isEnabled());
        // The issue form does not see the receipt under its number.
        d.answer(1);
        auto issues = form(false);
        load(*issues, n);
        EXPECT_EQ(issues->Grid->shownCount(), 0);
        EXPECT_TRUE(wasShown(d, u"حواله کالايي "_s));
    }
}

TEST_P(WarehouseNoteFormsTest, NumbersOfZeroOrLessNeedTheRightAndNavigationSkipsThem)
{
    const qint64 opening = note(NoteType::Receipt, server::stock::GhOpeningStock, 9, -1);
    ASSERT_EQ(opening, -1);
    const qint64 first = note(NoteType::Receipt, server::stock::GhReceiptByHand, 1);
    const qint64 second = note(NoteType::Receipt, server::stock::GhReceiptByHand, 2);
    {
        testsupport::ScriptedDialogs d;
        CurrentAccess.DeSodereSanad = false;
        auto f = form(true);
        for (const char* typed : {"0", "-1"}) {
            d.answer(1);
            f->setProperty("EdGhabzNu", QString::fromLatin1(typed));
            f->EdGhabzNuKeyDown(Qt::Key_Return);
            EXPECT_EQ(f->EdNumber->text(), QString());
        }
        EXPECT_TRUE(wasShown(d, u"قبض انبار نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه"_s));
        EXPECT_EQ(f->Grid->shownCount(), 0);
        d.answer(1);
        f->setProperty("EdGhabzNu", u"12-3"_s);
        f->EdGhabzNuKeyDown(Qt::Key_Return);
        EXPECT_TRUE(wasShown(d, u"در ورود داده دقت نمایید"_s));

        // Navigation moves among numbers above 0 only.
        f->EdNumber->clear();
        f->navigate(stock::NoteStep::First);
        EXPECT_EQ(f->FID, first);
        f->navigate(stock::NoteStep::Previous);
        EXPECT_EQ(f->FID, first);
        f->navigate(stock::NoteStep::Last);
        EXPECT_EQ(f->FID, second);
    }
    testsupport::ScriptedDialogs d;
    CurrentAccess.DeSodereSanad = true;
    auto f = form(true);
    load(*f, -1);
    EXPECT_EQ(f->FID, -1);
    EXPECT_EQ(f->Grid->shownCount(), 1);
    CurrentAccess.DeSodereSanad = false;
}

TEST_P(WarehouseNoteFormsTest, ANoteWrittenByADocumentIsNeitherCorrectedNorVoided)
{
    const qint64 n = note(NoteType::Receipt, server::stock::GhPurchase, 3);
    testsupport::ScriptedDialogs d;
    auto f = form(true);
    load(*f, n);
    const qint64 copies = count(u"SELECT COUNT(*) FROM TmpHFactor"_s);
    d.answer(1);
    f->startCorrection();
    EXPECT_TRUE(wasShown(d, u"رسيد کالاي مورد نظر بطور خودکار صادر گرديده است"_s));
    EXPECT_FALSE(f->correcting());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor"_s), copies);
    d.answer(MrYes); // are you sure?
    d.answer(1);
    f->voidNote();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Ghabz WHERE NuGhabz = :N"_s, {{u"N"_s, n}}), 1);
}

// A void answered with a code outside the table shows nothing and keeps the form as it is.
TEST_P(WarehouseNoteFormsTest, AVoidAnsweredOutsideTheTableShowsNothing)
{
    const qint64 n = note(NoteType::Receipt, server::stock::GhReceiptByHand, 3);
    auto& reg = engine::procedures();
    const engine::Procedure real = *reg.procedure(u"Del_ResidAnbar"_s);
    reg.add(u"Del_ResidAnbar"_s, [](engine::ProcedureContext&) { return -4; });
    {
        testsupport::ScriptedDialogs d;
        auto f = form(true);
        load(*f, n);
        d.answer(MrYes);
        f->voidNote();
        EXPECT_EQ(d.shown().size(), 1u); // the question only
        EXPECT_TRUE(f->BtnEbtal->isEnabled());
        EXPECT_EQ(f->FID, n);
    }
    reg.add(u"Del_ResidAnbar"_s, real);
    testsupport::ScriptedDialogs d;
    auto f = form(true);
    load(*f, n);
    d.answer(MrYes);
    d.answer(1);
    f->voidNote();
    EXPECT_TRUE(wasShown(d, u"قبض انبار مورد نظر به درستي حذف شد"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Ghabz WHERE NuGhabz = :N"_s, {{u"N"_s, n}}), 0);
}

// A correction through the form: the copy's line deleted and another added through the line dialog, the
// description saved without its prefix; the note follows.
TEST_P(WarehouseNoteFormsTest, ACorrectionThroughTheFormRewritesTheNote)
{
    const qint64 n = note(NoteType::Receipt, server::stock::GhReceiptByHand, 3);
    exec(u"UPDATE H_Ghabz SET Taraf_AccCode = '2001000100001' WHERE NuGhabz = :N"_s, {{u"N"_s, n}});
    testsupport::ScriptedDialogs d;
    auto f = form(true);
    load(*f, n);
    d.answer(1); // the editing message
    f->startCorrection();
    ASSERT_TRUE(f->correcting());
    EXPECT_GT(f->TmpGhabzID, 0);
    EXPECT_TRUE(f->EdNumber->isReadOnly());
    EXPECT_FALSE(f->BtnFirst->isEnabled());
    EXPECT_EQ(f->Grid->shownCount(), 1);

    // The same item again with 'A': a second line of 5, through the dialog.
    CoOptions.RepeatedItemAction = 0;
    f->cxLookupAnbar->setCurrentIndex(f->cxLookupAnbar->findData(u"100"_s));
    d.answer(workWith<stock::TFSelectKalaToGhabz>([](stock::TFSelectKalaToGhabz& dialog) {
        dialog.CxQty->setValue(5);
        dialog.ValidateLineDetails();
    }));
    f->addItem(u"100"_s, kPlain);
    EXPECT_EQ(f->Grid->shownCount(), 2);
    EXPECT_TRUE(f->BtnSave->isEnabled());

    // The first line deleted.
    const QVariant firstRow = f->Grid->value(0, u"KalaRowId"_s);
    ASSERT_TRUE(f->Grid->locate(u"KalaRowId"_s, firstRow));
    EXPECT_EQ(f->Grid->currentValue(u"K_Qty1"_s).toDouble(), 3);
    // A variant row of the line goes with it.
    exec(uR"sql(INSERT INTO Tmp_Model (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
        VALUES (900002, :H, :R, '100', :K, 'X', 3))sql"_s,
         {{u"H"_s, f->TmpGhabzID}, {u"R"_s, firstRow}, {u"K"_s, kPlain}});
    d.answer(MrYes);
    f->deleteCurrentLine();
    EXPECT_EQ(f->Grid->shownCount(), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Tmp_Model WHERE TmpDetail_RowId = :R"_s, {{u"R"_s, firstRow}}), 0);

    f->Label12->setText(u"طرف"_s);
    f->EdNote->setText(u"رسيد کالا به انبار جهت خريد -"_s + QString(200, u'ش'));
    d.answer(1); // corrected
    EXPECT_TRUE(f->SaveGhabzCorrection());
    EXPECT_TRUE(wasShown(d, u"قبض انبار مورد نظر اصلاح شد"_s));
    EXPECT_EQ(scalar(uR"sql(SELECT SUM(D.K_Qty1) FROM D_Resid D JOIN H_Ghabz H ON H.Id_Ghabz = D.Id_Resid
        WHERE H.NuGhabz = :N)sql"_s,
                     {{u"N"_s, n}})
                  .toDouble(),
              5);
    EXPECT_EQ(scalar(u"SELECT Note FROM H_Ghabz WHERE NuGhabz = :N"_s, {{u"N"_s, n}}).toString(),
              QString(150, u'ش'));
    EXPECT_EQ(
        scalar(u"SELECT Mojodi FROM Inventory WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, kPlain}})
            .toDouble(),
        5);
}

// The description saved directly and the full-dispatch box write the loaded note only, bound.
TEST_P(WarehouseNoteFormsTest, TheDirectDescriptionAndFullDispatchWriteTheLoadedNote)
{
    exec(u"UPDATE Inventory SET Mojodi = 10 WHERE K_Code = :K"_s, {{u"K"_s, kPlain}});
    const qint64 other = note(NoteType::Issue, server::stock::GhIssueByHand, 0.5);
    const qint64 n = note(NoteType::Issue, server::stock::GhIssueByHand, 2);
    testsupport::ScriptedDialogs d;
    auto f = form(false);
    load(*f, n);
    EXPECT_FALSE(f->EdNote->isEnabled());
    f->saveDescription();
    EXPECT_TRUE(f->EdNote->isEnabled());
    f->EdNote->setText(u"it's \"quoted\"; --"_s);
    f->saveDescription();
    EXPECT_FALSE(f->EdNote->isEnabled());
    f->cxCheckBox1->click();
    EXPECT_EQ(scalar(u"SELECT Note FROM H_Ghabz WHERE NuGhabz = :N"_s, {{u"N"_s, n}}).toString(),
              u"it's \"quoted\"; --"_s);
    EXPECT_EQ(scalar(u"SELECT ErsalKamel FROM H_Ghabz WHERE NuGhabz = :N"_s, {{u"N"_s, n}}).toString(), u"Y"_s);
    EXPECT_TRUE(scalar(u"SELECT Note FROM H_Ghabz WHERE NuGhabz = :N"_s, {{u"N"_s, other}}).isNull());
    EXPECT_EQ(scalar(u"SELECT ErsalKamel FROM H_Ghabz WHERE NuGhabz = :N"_s, {{u"N"_s, other}}).toString(), u"N"_s);
}

// A void refused for a shortage offers the shortage list of the receipt's void family.
TEST_P(WarehouseNoteFormsTest, AVoidRefusedForASerialShortageOffersTheList)
{
    const qint64 n = note(NoteType::Receipt, server::stock::GhReceiptByHand, 3);
    auto& reg = engine::procedures();
    const engine::Procedure real = *reg.procedure(u"Del_ResidAnbar"_s);
    reg.add(u"Del_ResidAnbar"_s, [](engine::ProcedureContext&) { return int(server::stock::VoidSerialShort); });
    {
        testsupport::ScriptedDialogs d;
        auto f = form(true);
        load(*f, n);
        d.answer(MrYes); // are you sure?
        d.answer(1);     // the refusal
        d.answer(MrYes); // see the shortage?
        d.answer(1);     // the list
        f->voidNote();
        ASSERT_EQ(d.shown().size(), 4u);
        EXPECT_TRUE(wasShown(d, u"با حذف اين رسيد کالا موجودي بعضي از سريالها منفي ميگردد"_s));
        EXPECT_TRUE(wasShown(d, u"آيا مايل به مشاهده کسري موجودي بعد از حذف رسيد کالا هستيد؟"_s));
        EXPECT_EQ(d.shown()[3].objectName, u"FLessMojodi"_s);
        EXPECT_EQ(f->FID, n);
    }
    reg.add(u"Del_ResidAnbar"_s, real);
}

// SysActionOnRepeatKala: 'A' adds a second line at once, 'N' opens the existing line and rewrites it,
// 'Q' asks: Yes adds a second line with its own quantity, No rewrites the first.
TEST_P(WarehouseNoteFormsTest, ARepeatedItemFollowsTheCompanysChoice)
{
    struct Case {
        const char* what;
        quint8 action;
        std::optional<int> question; // the answer to the question, when one is asked
        bool message;                // 'N' tells the user
        double dialogOpensWith;
        QStringList lines; // quantities after OK with 7
    };
    const std::vector<Case> cases = {
        {"A", 0, std::nullopt, false, 0, {u"3"_s, u"7"_s}},
        {"N", 1, std::nullopt, true, 3, {u"7"_s}},
        {"Q yes", 2, MrYes, false, 0, {u"3"_s, u"7"_s}},
        {"Q no", 2, MrNo, false, 3, {u"7"_s}},
    };
    const quint8 saved = CoOptions.RepeatedItemAction;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 n = note(NoteType::Receipt, server::stock::GhReceiptByHand, 3);
        testsupport::ScriptedDialogs d;
        auto f = form(true);
        load(*f, n);
        d.answer(1);
        f->startCorrection();
        ASSERT_TRUE(f->correcting());
        CoOptions.RepeatedItemAction = c.action;
        if (c.message)
            d.answer(1);
        if (c.question)
            d.answer(*c.question);
        double opened = -1;
        d.answer(workWith<stock::TFSelectKalaToGhabz>([&](stock::TFSelectKalaToGhabz& dialog) {
            opened = dialog.CxQty->value();
            dialog.CxQty->setValue(7);
            dialog.ValidateLineDetails();
        }));
        f->addItem(u"100"_s, kPlain);
        EXPECT_EQ(opened, c.dialogOpensWith);
        QStringList quantities;
        for (int i = 0; i < f->Grid->shownCount(); ++i)
            quantities << QString::number(f->Grid->value(i, u"K_Qty1"_s).toDouble());
        EXPECT_EQ(quantities, c.lines);
        EXPECT_TRUE(f->BtnSave->isEnabled());
    }
    CoOptions.RepeatedItemAction = saved;
}

// The line dialog: a changed quantity asks for the models again; cancelling a new line discards the
// models chosen for it; a receipt line is never refused for stock.
TEST_P(WarehouseNoteFormsTest, TheLineDialogResetsItsChoicesAndDiscardsThemOnCancel)
{
    const QString m = model(u"طرح"_s, false, kA);
    const qint64 header = newHeader();
    exec(uR"sql(INSERT INTO Tmp_Model (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
        VALUES (900001, :H, 0, '100', :K, :M, 2))sql"_s,
         {{u"H"_s, header}, {u"K"_s, kA}, {u"M"_s, m}});
    testsupport::ScriptedDialogs d;
    stock::TFSelectKalaToGhabz dialog;
    dialog.SelectedGhabzKind_ = stock::SelectedGhabzKind::ToResid;
    dialog.TmpGhabzId = header;
    dialog.Anbar_Code = u"100"_s;
    dialog.SelectedKalaCode = kA;
    dialog.cxHeader4->setEnabled(true);
    dialog.cxHeader3->setEnabled(false);
    dialog.cxHeader2->setEnabled(false);
    dialog.CxQty->setValue(2);
    dialog.Correct_Selected_Model = dialog.Correct_Selected_Exp = dialog.Correct_Selected_Serial = true;
    dialog.CxQty->setValue(3);
    EXPECT_FALSE(dialog.Correct_Selected_Model);
    EXPECT_TRUE(dialog.Correct_Selected_Exp); // the item has no batches
    // Stock is no matter on a receipt: 3 against none in stock passes the stock rule.
    dialog.Correct_Selected_Model = true;
    dialog.ValidateLineDetails();
    EXPECT_EQ(dialog.result(), 1);

    dialog.setResult(0);
    dialog.reject();
    EXPECT_EQ(dialog.result(), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Tmp_Model WHERE TmpHeader_id = :H"_s, {{u"H"_s, header}}), 0);
}

OUTLET_ON_FORM_ENGINES(WarehouseNoteFormsTest);

} // namespace
