// The batch and serial pickers of a document line and of a count line, through the line picker's contract
// and the forms themselves, the serial generator and import, and the line details viewer, on both engines.

#include "StockFormsFixture.h"

#include "core/ui/LineDetailsViewer.h"
#include "core/ui/LinePicker.h"
#include "core/ui/WorkbookColumn.h"
#include "stock/BatchSplit.h"
#include "stock/ModelSplit.h"
#include "stock/SerialSplit.h"
#include "stock/UFactorExp.h"
#include "stock/UFactorSerial.h"
#include "stock/USelectColor_Exp.h"
#include "stock/USeletedKala_Detail.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

using namespace stock;
using testsupport::ScriptedDialogs;

namespace
{

// A fixed day handed to the forms as their today, so default dates and generated serial numbers do
// not depend on the clock. It is 1403/01/01 in the Solar calendar, the date that many stored rows
// here use.
const QDate kToday(2024, 3, 20);

class BatchSerialFormsTest : public StockFormsFixture
{
protected:
    // Gives a directly built form what a document line would give it. The day has to be set before
    // setDefaultDates(), which works from it, and all of it comes before FormActivate(). The last
    // argument selects the page: new batches, or a choice from stock.
    void fill(TFFactorExp& f, qint64 header, double requested, SF_kind kind, bool choice = false)
    {
        f.TmpFactorId = header;
        f.Selected_ACode = u"100"_s;
        f.Selected_KCode = kA;
        f.EdRequest->setValue(requested);
        f.documentKind = kind;
        f.today = kToday;
        f.setDefaultDates();
        f.Pages->setCurrentWidget(choice ? f.TbSelectExp : f.TbNewExp);
    }
    // The serial form's counterpart, with a line id for tests that use several lines. The choice
    // argument is the page, while f.choice says which serials are offered: sold ones for a sales
    // return, those in stock for other kinds.
    void fill(TFFactorSerial& f, qint64 header, double requested, SF_kind kind, bool choice = false,
              double line = 0)
    {
        f.TmpFactorId = header;
        f.TmpDetailRowID = line;
        f.Selected_ACode = u"100"_s;
        f.Selected_KCode = kA;
        f.EdRequest->setValue(requested);
        f.documentKind = kind;
        f.today = kToday;
        f.setDefaultWarranty();
        f.choice = kind == SF_BFO ? SerialChoice::Sold : SerialChoice::InStock;
        f.Pages->setCurrentWidget(choice ? f.TbSelectSerial : f.TbNewSerial);
    }
    // Types a batch into the entry boxes of the new-batch page.
    static void enter(TFFactorExp& f, const QString& batch, double qty, QDate manu = kToday,
                      QDate expiry = kToday.addYears(1))
    {
        // Only fills the boxes; the caller clicks. The Solar date boxes are not touched here, so a
        // test that needs its own Solar text types it after this call.
        f.EdBatchNo->setText(batch);
        f.EdQty->setValue(qty);
        f.EdManuDate->setDate(manu);
        f.EdExpDate->setDate(expiry);
    }
    // Only the Solar dates vary. The Gregorian ones are fixed to the days matching the defaults,
    // 1403/01/01 and 1404/01/01, so a caller that passes other Solar dates gets a row whose two
    // calendars disagree.
    void stockBatch(const QString& anbar, const QString& batch, double qty,
                    const QString& manuSh = u"1403/01/01"_s, const QString& expSh = u"1404/01/01"_s)
    {
        exec(
            uR"sql(INSERT INTO Exp_Inventory (A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate,
                Mojodi) VALUES (:A, :K, :B, '2024-03-20', :MS, '2025-03-21', :ES, :Q))sql"_s,
            {{u"A"_s, anbar},
             {u"K"_s, kA},
             {u"B"_s, batch},
             {u"MS"_s, manuSh},
             {u"ES"_s, expSh},
             {u"Q"_s, qty}});
    }
    // The stock figure decides how the forms see the serial: 1 is in stock, and 0 is known but
    // gone, which is what a sales return accepts.
    void stockSerial(const QString& anbar, const QString& kala, const QString& serial, double mojodi)
    {
        exec(uR"sql(INSERT INTO S_Inventory (A_Code, K_Code, SerialNu, Mojodi, BWar, EWar)
                VALUES (:A, :K, :S, :M, '1403/01/01', '1404/01/01'))sql"_s,
             {{u"A"_s, anbar}, {u"K"_s, kala}, {u"S"_s, serial}, {u"M"_s, mojodi}});
    }
    // Keyed by batch number over the whole document, so the same batch on two lines would show
    // only one of its quantities. Tests that use it keep to one line.
    QMap<QString, double> batches(qint64 header)
    {
        QMap<QString, double> out;
        for (const engine::Row& r :
             y->year->query(u"SELECT BatchNo, Qty FROM Tmp_Exp WHERE TmpHeader_id = :H"_s, {{u"H"_s, header}})
                 .rows)
            out.insert(r[0].toString(), r[1].toDouble());
        return out;
    }
    // Sorted by the automatic id, so the list is in order of entry. The tests of the generator and
    // the import rely on that.
    QStringList serials(qint64 header)
    {
        QStringList out;
        for (const engine::Row& r :
             y->year
                 ->query(u"SELECT SerialNu FROM Tmp_Serial WHERE TmpHeader_id = :H ORDER BY AutoID"_s,
                         {{u"H"_s, header}})
                 .rows)
            out << r[0].toString();
        return out;
    }
    // The same values that fill() sets, for tests that go through PickLineVariants and let it
    // build the form. Page and serial choice then follow from the document kind.
    LinePickRequest request(LinePickerKind kind, qint64 header, double requested, SF_kind documentKind)
    {
        LinePickRequest r;
        r.kind = kind;
        r.header = header;
        r.anbarCode = u"100"_s;
        r.kalaCode = kA;
        r.kalaName = u"پيراهن"_s;
        r.requested = requested;
        r.documentKind = documentKind;
        return r;
    }
    // An answer that works the quantity dialog opened by a batch choice. The quantity is captured
    // by value, since the answer runs after the function has returned.
    static testsupport::ScriptedModalRunner::Answer batchQuantity(double q)
    {
        return workWith<TFSelectColor_Exp>([q](TFSelectColor_Exp& c) {
            c.EdExpQty->setValue(q);
            c.OkClick();
        });
    }
};

TEST_P(BatchSerialFormsTest, ALineThatAddsUpClosesAtOnceWithOk)
{
    const qint64 h = newHeader();
    // Stores the rows straight through the split store, so the picker opens on a line that is
    // already complete: 5 of batch B1, and below it one serial, under the same header.
    BatchSplitStore(documentBatchPolicy(), h, 0, u"100"_s, kA)
        .add({u"B1"_s, kToday, kToday.addYears(1), u"1403/01/01"_s, u"1404/01/01"_s, 5, {}});
    SerialSplitStore(documentSerialPolicy(), h, 0, u"100"_s, kA)
        .add(u"S1"_s, u"1403/01/01"_s, u"1404/01/01"_s);
    const struct {
        const char* what;
        LinePickerKind kind;
        qint64 header;
        // Each request equals what is already stored, 5, 1 or nothing, so the picker has no reason
        // to ask the user. Header 77 has no counted rows, so its sum is 0.
        double requested;
        SF_kind documentKind;
    } cases[] = {
        {"batches adding up, new page", LinePickerKind::Batches, h, 5, SF_KH},
        {"batches adding up, choice page", LinePickerKind::Batches, h, 5, SF_FO},
        {"no batches for a request of 0", LinePickerKind::Batches, newHeader(), 0, SF_KH},
        {"serials adding up", LinePickerKind::Serials, h, 1, SF_KH},
        {"no serials for a request of 0", LinePickerKind::Serials, newHeader(), 0, SF_FO},
        {"counted batches for a count of 0", LinePickerKind::BatchCounts, 77, 0, SF_FO},
        {"counted serials for a count of 0", LinePickerKind::SerialCounts, 77, 0, SF_FO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs d; // no dialog may be shown
        const LinePickAnswer a = PickLineVariants(request(c.kind, c.header, c.requested, c.documentKind));
        EXPECT_TRUE(a.available);
        EXPECT_TRUE(a.confirmed);
        EXPECT_TRUE(a.addsUp);
        EXPECT_DOUBLE_EQ(a.chosen, c.requested);
    }
}

TEST_P(BatchSerialFormsTest, TheCountPickersCarryTheItemsNameAfterTheirCaption)
{
    for (const LinePickerKind kind :
         {LinePickerKind::SerialCounts, LinePickerKind::BatchCounts, LinePickerKind::ModelCounts}) {
        SCOPED_TRACE(int(kind));
        QString caption;
        ScriptedDialogs d;
        // Reads the caption while the dialog exists and then returns 0, which leaves it as if
        // cancelled.
        d.answer([&](QDialog& dialog) {
            caption = dialog.windowTitle();
            return 0;
        });
        // A count of 2 with nothing stored keeps the picker open. With a count of 0 it would close
        // at once and there would be no caption to read.
        PickLineVariants(request(kind, 77, 2, SF_FO));
        EXPECT_TRUE(caption.endsWith(u" پيراهن"_s)) << caption.toStdString();
        // The title must be longer than the suffix, so a dialog showing only the item's name would
        // fail.
        EXPECT_GT(caption.size(), QString(u" پيراهن"_s).size());
    }
}

TEST_P(BatchSerialFormsTest, ABatchTypedAgainIsAddedReplacedOrKept)
{
    const struct {
        const char* what;
        int answer;
        // The first entry is 3 and the second 2: adding gives 5, replacing gives 2 and keeping
        // leaves 3.
        double expected;
    } cases[] = {{"yes adds", MrYes, 5}, {"no replaces", MrNo, 2}, {"cancel keeps", MrCancel, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new header for each answer, as the rows left by one would make even the first entry of
        // the next a repeated one.
        const qint64 h = newHeader();
        TFFactorExp f(documentBatchPolicy());
        fill(f, h, 10, SF_KH);
        f.FormActivate();
        // No answer is scripted yet for the first entry, because a batch that is new to the line
        // is stored without a dialog.
        ScriptedDialogs d;
        enter(f, u"B1"_s, 3);
        f.CreateClick();
        d.answer(c.answer);
        // Only a change that is carried out ends with a message. Cancelling goes straight back to
        // the form.
        if (c.answer != MrCancel)
            d.answer(MrOk); // "ايجاد به درستي انجام شد"
        enter(f, u"B1"_s, 2);
        f.CreateClick();
        EXPECT_EQ(batches(h), (QMap<QString, double>{{u"B1"_s, c.expected}}));
        // The request of 10 is not reached by 5, 2 or 3, so the form stays open.
        EXPECT_EQ(f.result(), 0);
    }
}

TEST_P(BatchSerialFormsTest, NewBatchEntryIsValidatedInOrder)
{
    // B7 is known in warehouse 101 with its own dates.
    stockBatch(u"101"_s, u"B7"_s, 4, u"1403/01/01"_s, u"1404/01/01"_s);
    const struct {
        const char* what;
        // The cases go in the order of the checks. In the last one the expiry equals the stored
        // one and the manufacture date is only a day later, yet it is refused: a batch number
        // stands for one pair of dates per item, also across warehouses.
        std::function<void(TFFactorExp&)> type;
        QString message;
    } cases[] = {
        {"no batch number", [](TFFactorExp& f) { enter(f, u"  "_s, 1); }, u"شماره توليد را وارد نمائيد"_s},
        {"no quantity", [](TFFactorExp& f) { enter(f, u"B1"_s, 0); },
         u"مقدار خريداري شده بايد از صفر بزرگتر باشد"_s},
        {"manufacture equal to expiry", [](TFFactorExp& f) { enter(f, u"B1"_s, 1, kToday, kToday); },
         u"تاريخ توليد بايد از تاريخ انقضا كوچكتر باشد"_s},
        {"an invalid Solar manufacture date",
         [](TFFactorExp& f) {
             // Called first so that everything else is valid. The bad month and day are then typed
             // over the Solar box alone, which shows that this text is checked itself.
             enter(f, u"B1"_s, 1);
             f.EdManuShDate->setText(u"1403/13/40"_s);
         },
         u"تاريخ توليد راصحيح وارد نمائيد"_s},
        {"a known batch with other dates, in another warehouse",
         [](TFFactorExp& f) { enter(f, u"B7"_s, 1, QDate(2024, 3, 21), QDate(2025, 3, 21)); },
         u"براي اين كالا  قبلا اين شماره توليد وارد شده . تاريخ توليد يا تاريخ انقضا را اشتباه وارد كرده ايد"_s},
    };
    // One header can serve all the cases because a refused entry writes nothing. The accepted
    // entry at the end relies on finding it empty.
    const qint64 h = newHeader();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFFactorExp f(documentBatchPolicy());
        fill(f, h, 10, SF_KH);
        c.type(f);
        ScriptedDialogs d;
        d.answer(MrOk);
        f.CreateClick();
        EXPECT_TRUE(wasShown(d, c.message)) << texts(d).join(u" / "_s).toStdString();
        EXPECT_TRUE(batches(h).isEmpty());
    }
    // The known batch with its own dates is taken.
    TFFactorExp f(documentBatchPolicy());
    fill(f, h, 10, SF_KH);
    enter(f, u"B7"_s, 1, QDate(2024, 3, 20), QDate(2025, 3, 20));
    // The Solar texts are typed last and match the stored row exactly, so the batch is recognised
    // as the known one.
    f.EdManuShDate->setText(u"1403/01/01"_s);
    f.EdExpShDate->setText(u"1404/01/01"_s);
    f.CreateClick();
    EXPECT_EQ(batches(h), (QMap<QString, double>{{u"B7"_s, 1}}));
}

TEST_P(BatchSerialFormsTest, TheChoicePageRefusesMoreThanRequestedAndClosesWhenComplete)
{
    // With 10 in stock and 4 requested, the three quantities meet different limits: 11 is above
    // the stock, 5 is above the request only, and 4 fits both.
    stockBatch(u"100"_s, u"B1"_s, 10);
    const qint64 h = newHeader();
    ScriptedDialogs d;
    // Answers are used in the order the dialogs open, nested ones included: the picker, the
    // quantity dialog, two messages, then the second quantity dialog. Moving one of them would
    // hand it to the wrong window.
    d.answer(workWith<TFFactorExp>([&](TFFactorExp& f) {
        f.FormActivate();
        ASSERT_EQ(f.StockBatches->shownCount(), 1);
        f.ChooseBatch(); // 11: above the batch stock, then 5: above the request
        f.ChooseBatch(); // 4 closes the form
    }));
    d.answer(workWith<TFSelectColor_Exp>([](TFSelectColor_Exp& c) {
        c.EdExpQty->setValue(11);
        c.OkClick();
        // The quantity dialog checks against the stock itself and stays open on 11. It accepts 5,
        // which only the picker can refuse, as it knows the request.
        EXPECT_EQ(c.result(), 0);
        c.EdExpQty->setValue(5);
        c.OkClick();
    }));
    d.answer(MrOk); // "مقدار مورد درخواست بيشتر از موجودي کالا است"
    d.answer(MrOk); // more than requested
    // The second choice opens a new quantity dialog. 4 completes the line, so the picker closes by
    // itself.
    d.answer(batchQuantity(4));
    const LinePickAnswer a = PickLineVariants(request(LinePickerKind::Batches, h, 4, SF_FO));
    EXPECT_TRUE(wasShown(d, u"مقدار مورد درخواست بيشتر از موجودي کالا است"_s));
    EXPECT_TRUE(wasShown(
        d, u"با اضافه کردن ، تعداد مورد ثبت بيشتر از تعداد درخواست خواهد شد و اين کار امکان پذير نيست"_s));
    EXPECT_TRUE(a.confirmed);
    EXPECT_TRUE(a.addsUp);
    EXPECT_EQ(batches(h), (QMap<QString, double>{{u"B1"_s, 4}}));
}

TEST_P(BatchSerialFormsTest, ABatchInIssueNotesStaysDuringAPurchaseCorrection)
{
    exec(
        u"INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date) VALUES (1, 1, 1, 1, '1403/01/01')"_s);
    // The batch was issued from warehouse 101 while the line below is in 100. The refusal still
    // applies, so issue notes are searched across warehouses.
    exec(u"INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1) VALUES (1, 1, '101', :K, 1)"_s,
         {{u"K"_s, kA}});
    exec(uR"sql(INSERT INTO Exp_Havaleh (RowID, ID_Havaleh, Havaleh_RowID, A_Code, K_Code, BatchNo, Qty)
        VALUES (1, 1, 1, '101', :K, 'B1', 1))sql"_s,
         {{u"K"_s, kA}});
    const qint64 h = newHeader();
    BatchSplitStore(documentBatchPolicy(), h, 0, u"100"_s, kA)
        .add({u"B1"_s, kToday, kToday.addYears(1), u"1403/01/01"_s, u"1404/01/01"_s, 2, {}});
    const QString refusal =
        u"از این سری ساخت در جدول حواله ها استفاده شده است. امکان اصلاح یا خذف وجود ندارد"_s;
    // The order matters: the correction is refused and leaves B1 in place for the second pass,
    // which then deletes it. The other way round the batch would be gone before the correction was
    // tried.
    for (const bool correcting : {true, false}) {
        SCOPED_TRACE(correcting ? "correcting an issued purchase" : "a new purchase");
        TFFactorExp f(documentBatchPolicy());
        fill(f, h, 5, SF_KH);
        f.correctingIssued = correcting;
        f.FormActivate();
        ScriptedDialogs d;
        if (correcting)
            d.answer(MrOk); // F4 refused
        ASSERT_TRUE(f.locateRow(u"B1"_s));
        f.ModifyClick();
        // The button's caption shows whether the row was taken into the entry boxes. It changes
        // only when the modification is allowed.
        EXPECT_EQ(f.BtnCreate->text(), correcting ? u"ايجاد"_s : u"اصلاح"_s);
        // The question before a deletion comes in both passes. The issue notes are looked at after
        // the user has said yes.
        d.answer(MrYes);
        if (correcting)
            d.answer(MrOk); // F3 refused after its question
        ASSERT_TRUE(f.locateRow(u"B1"_s));
        f.DeleteClick();
        EXPECT_EQ(wasShown(d, refusal), correcting);
        EXPECT_EQ(batches(h).size(), correcting ? 1 : 0);
    }
}

TEST_P(BatchSerialFormsTest, NewSerialNumbersAreRefusedTwiceAndWhenKnown)
{
    stockSerial(u"101"_s, kB, u"X1"_s, 1); // in stock, of another item, in another warehouse
    const qint64 h = newHeader();
    // One form for all the cases, since the repeated serial needs the first one already entered.
    // Three are accepted out of 5 requested, so the form does not close on the way.
    TFFactorSerial f(documentSerialPolicy());
    fill(f, h, 5, SF_KH);
    f.FormActivate();
    const struct {
        const char* what;
        QString serial, start, end;
        // Warranty dates may be equal; only a start after the end is refused. The all-zero date
        // means no warranty and is not treated as an invalid one. S2 is refused twice and then
        // accepted, so a refusal leaves nothing behind.
        QString message; // empty: accepted
    } cases[] = {
        {"a new serial", u"S1"_s, u"1403/01/01"_s, u"1404/01/01"_s, {}},
        {"the same serial typed again", u"S1"_s, u"1403/01/01"_s, u"1404/01/01"_s,
         u"اين شماره سريال قبلاً براي کالاي شما انتخاب شده است"_s},
        {"a serial in stock anywhere", u"X1"_s, u"1403/01/01"_s, u"1404/01/01"_s,
         u"اين شماره سريال قبلا در سيستم وارد شده است و تکراري مي باشد."_s},
        {"a warranty start after its end", u"S2"_s, u"1404/01/02"_s, u"1404/01/01"_s,
         u"تاريخ شروع گارانتي  بايد از تاريخ پايان گارانتي كوچكتر باشد"_s},
        {"an invalid warranty end", u"S2"_s, u"1403/01/01"_s, u"1403/14/01"_s,
         u"تاريخ پايان گارانتي را صحيح وارد نمائيد"_s},
        {"no warranty, equal dates", u"S2"_s, u"0000/00/00"_s, u"0000/00/00"_s, {}},
        {"equal warranty dates", u"S3"_s, u"1403/05/05"_s, u"1403/05/05"_s, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs d;
        if (!c.message.isEmpty())
            d.answer(MrOk);
        f.EdBWar->setText(c.start);
        f.EdEWar->setText(c.end);
        f.EdSerial->setText(c.serial);
        // The return value tells whether the serial was stored, which must agree with whether a
        // message was expected.
        EXPECT_EQ(f.CreateClick(), c.message.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(wasShown(d, c.message)) << texts(d).join(u" / "_s).toStdString();
        }
    }
    EXPECT_EQ(serials(h), (QStringList{u"S1"_s, u"S2"_s, u"S3"_s}));
    // On another line of the same document the serial is refused by the document's key.
    TFFactorSerial other(documentSerialPolicy());
    // Another line, 9, under the same header. That line has no serials yet, so the refusal can
    // only come from the document as a whole.
    fill(other, h, 5, SF_KH, false, 9);
    ScriptedDialogs d;
    d.answer(MrOk);
    other.EdSerial->setText(u"S1"_s);
    EXPECT_FALSE(other.CreateClick());
    EXPECT_TRUE(wasShown(d, u"اين شماره سريال قبلاً براي کالاي شما انتخاب شده است"_s));
    EXPECT_EQ(serials(h).size(), 3);
}

TEST_P(BatchSerialFormsTest, ASerialInIssueNotesStaysDuringACorrectionByKind)
{
    exec(
        u"INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date) VALUES (1, 1, 1, 1, '1403/01/01')"_s);
    exec(u"INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1) VALUES (1, 1, '101', :K, 1)"_s,
         {{u"K"_s, kA}});
    exec(uR"sql(INSERT INTO S_Havaleh (RowID, ID_Havaleh, Havaleh_RowID, A_Code, K_Code, SerialNu)
        VALUES (1, 1, 1, '101', :K, 'S1'))sql"_s,
         {{u"K"_s, kA}});
    // A stock of 0 fits a serial that has been issued.
    stockSerial(u"101"_s, kA, u"S1"_s, 0);
    // A purchase refuses a serial issued anywhere; a sales return only one issued and sold from its own
    // warehouse (the line's is 100 here).
    const struct {
        const char* what;
        SF_kind kind;
        bool correcting;
        // Depends on both the document kind and whether an issued document is being corrected. The
        // same purchase kind refuses while correcting and allows the deletion in a new document.
        bool refused;
    } cases[] = {
        {"a purchase being corrected", SF_KH, true, true},
        {"a purchase proforma being corrected", SF_PishFactor_KH, true, true},
        {"a new purchase", SF_KH, false, false},
        {"a sales return of another warehouse being corrected", SF_BFO, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh header for each case, because the allowed cases delete their row.
        const qint64 h = newHeader();
        ASSERT_TRUE(SerialSplitStore(documentSerialPolicy(), h, 0, u"100"_s, kA).add(u"S1"_s, {}, {}));
        TFFactorSerial f(documentSerialPolicy());
        fill(f, h, 5, c.kind);
        f.correctingIssued = c.correcting;
        f.FormActivate();
        ScriptedDialogs d;
        // The deletion question comes in every case. A second dialog follows only where the
        // deletion is refused.
        d.answer(MrYes);
        if (c.refused)
            d.answer(MrOk);
        ASSERT_TRUE(f.locateRow(u"S1"_s));
        f.DeleteClick();
        EXPECT_EQ(serials(h).size(), c.refused ? 1 : 0);
    }
}

TEST_P(BatchSerialFormsTest, ASalesReturnTakesOnlyASoldSerialOfTheSameItem)
{
    // Each serial differs from an acceptable one in a single point: HERE is in stock, though in
    // another warehouse, and OTHER is gone from stock but belongs to another item. SOLD meets both
    // conditions.
    stockSerial(u"100"_s, kA, u"SOLD"_s, 0);
    stockSerial(u"101"_s, kA, u"HERE"_s, 1);
    stockSerial(u"100"_s, kB, u"OTHER"_s, 0);
    const struct {
        const char* what;
        QString serial;
        QString message;
    } cases[] = {
        {"unknown", u"NEW"_s, u"شماره سريال وارد شده در سيستم موجود نمي باشد."_s},
        {"of another item", u"OTHER"_s, u"شماره سريال وارد شده مربوط به اين کالا نمي باشد."_s},
        {"in stock", u"HERE"_s, u"اين شماره سريال داراي موجودي مي باشد"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusedNewSerial(c.serial, kA, SF_BFO).value_or(QString()), c.message) << c.what;
    // No value means that the serial is accepted; otherwise the value is the message to show.
    EXPECT_FALSE(refusedNewSerial(u"SOLD"_s, kA, SF_BFO));
    // The choice page of a sales return offers the sold serial of the item only.
    const qint64 h = newHeader();
    ScriptedDialogs d;
    d.answer(workWith<TFFactorSerial>([](TFFactorSerial& f) {
        f.FormActivate();
        // HERE is held back because it is in stock and OTHER because of its item, so the list has
        // one row.
        EXPECT_EQ(f.OfferedGrid->shownCount(), 1);
        // One serial meets the request of 1, so the choice closes the form and the picker reports
        // that the line adds up.
        f.ChooseSerial();
    }));
    const LinePickAnswer a = PickLineVariants(request(LinePickerKind::Serials, h, 1, SF_BFO));
    EXPECT_TRUE(a.addsUp);
    EXPECT_EQ(serials(h), QStringList{u"SOLD"_s});
}

TEST_P(BatchSerialFormsTest, TheBarcodeSearchChoosesAnExactSerialInStock)
{
    stockSerial(u"100"_s, kA, u"AB100"_s, 1);
    stockSerial(u"100"_s, kA, u"AB101"_s, 1);
    stockSerial(u"101"_s, kA, u"AB200"_s, 1); // another warehouse
    const qint64 h = newHeader();
    TFFactorSerial f(documentSerialPolicy());
    // The request of 2 keeps the form open after the first serial, so a second search can be tried
    // on it.
    fill(f, h, 2, SF_FO, true);
    f.FormActivate();
    // The search ignores case and matches the beginning, so two of the offered serials remain.
    f.EdSearch->setText(u"ab1"_s);
    EXPECT_EQ(f.OfferedGrid->shownCount(), 2);
    f.EdSearch->setText(u"AB101"_s);
    // Enter chooses only a serial equal to the whole text.
    f.SearchEnter();
    EXPECT_EQ(serials(h), QStringList{u"AB101"_s});
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        // AB200 is in stock, but in warehouse 101. For a line in 100 it is reported as not
        // existing, and the serial already chosen stays.
        f.EdSearch->setText(u"AB200"_s);
        f.SearchEnter();
        EXPECT_TRUE(wasShown(d, u"شماره سريال وارد شده در سيستم موجود نمي باشد."_s));
    }
    EXPECT_EQ(serials(h), QStringList{u"AB101"_s});
}

TEST_P(BatchSerialFormsTest, TheGeneratorFollowsItsTableAndTheLastBatchOfThePrefix)
{
    const struct {
        const char* what;
        QString code;
        QDate day;
        // The expected values fit a simple pattern. Groups one, two and four of the code, read as
        // one number, become seven hexadecimal digits: 123459012 is 75BD5C4. Then come a letter
        // for the year (C for 2021, F for 2024), one for the month (L for 12), and the day as a
        // digit and a letter: 7 is 0G, 26 is 0Z, and 27 starts again at 1A.
        QString prefix;
    } cases[] = {
        {"the worked example", u"12-345-678-9012"_s, QDate(2021, 3, 7), u"75BD5C4CC0G"_s},
        {"2019 and the last day codes", u"12-345-678-9012"_s, QDate(2019, 12, 31), u"75BD5C4AL1E"_s},
        {"a year after 2022 takes the next letters", u"12-345-678-9012"_s, QDate(2024, 1, 26),
         u"75BD5C4FA0Z"_s},
        {"a small item part is padded", u"00-000-000-0001"_s, QDate(2023, 5, 27), u"0000001EE1A"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(serialPrefix(c.code, c.day).value_or(u"-"_s), c.prefix) << c.what;
    // A code with letters cannot be turned into a number, so there is no prefix at all.
    EXPECT_FALSE(serialPrefix(u"AB-345-678-9012"_s, QDate(2021, 3, 7)));
    // After the prefix come the batch letter and a counter of four digits that starts at 1.
    EXPECT_EQ(generatedSerials(u"75BD5C4CC0G"_s, u'A', 2),
              (QStringList{u"75BD5C4CC0GA0001"_s, u"75BD5C4CC0GA0002"_s}));
    EXPECT_EQ(nextSerialBatch(u"75BD5C4CC0G"_s), u'A');
    // Batches A and B are now known for this prefix, one serial sold and one in stock. The next
    // batch takes the letter after the highest, whatever counters they reached, so new numbers
    // cannot meet old ones.
    stockSerial(u"100"_s, kA, u"75BD5C4CC0GA0007"_s, 0);
    stockSerial(u"100"_s, kA, u"75BD5C4CC0GB0002"_s, 1);
    EXPECT_EQ(nextSerialBatch(u"75BD5C4CC0G"_s), u'C');

    // On the form the missing serial numbers are entered as if typed, and the line closes when complete.
    const qint64 h = newHeader();
    TFFactorSerial f(documentSerialPolicy());
    fill(f, h, 3, SF_KH);
    f.FormActivate();
    // One serial typed by hand out of 3 requested leaves 2 to generate.
    f.EdSerial->setText(u"MINE"_s);
    ASSERT_TRUE(f.CreateClick());
    f.GenerateClick();
    // The prefix comes from the form's own item and day and differs from the one stocked above, so
    // its first batch is A again.
    const QString prefix = *serialPrefix(kA, kToday);
    EXPECT_EQ(serials(h), (QStringList{u"MINE"_s, prefix + u"A0001"_s, prefix + u"A0002"_s}));
    EXPECT_EQ(f.result(), 1);
}

TEST_P(BatchSerialFormsTest, TheImportTakesTheLastRowsFirstUpToTheRequest)
{
    const qint64 h = newHeader();
    TFFactorSerial f(documentSerialPolicy());
    fill(f, h, 3, SF_KH);
    f.FormActivate();
    {
        ScriptedDialogs d;
        d.answer(MrOk);
        // Nothing has been published to the hook yet, so the import can only say that the function
        // is not available.
        f.ImportClick();
        EXPECT_TRUE(wasShown(d, FunctionNotAvailableText()));
    }
    QStringList rows;
    for (int i = 1; i <= 10; ++i)
        rows << u"R%1"_s.arg(i);
    // Supplies the column of ten rows that a workbook would give. The form must ask for column 1.
    WorkbookColumnHook.publish([rows](QWidget*, int column) {
        EXPECT_EQ(column, 1);
        return WorkbookColumnAnswer{true, rows};
    });
    f.ImportClick();
    // The hook is shared by the whole process. Left in place, it would break the opening check of
    // the same test when it runs on the next engine.
    WorkbookColumnHook.publish({});
    // Reading goes from R10 upwards and stops at the request of 3, so R7 and earlier rows are not
    // used. The complete line then closes the form.
    EXPECT_EQ(serials(h), (QStringList{u"R10"_s, u"R9"_s, u"R8"_s}));
    EXPECT_EQ(f.result(), 1);
}

TEST_P(BatchSerialFormsTest, TheSerialCountClosesTheFormFromProductionOnlyOnTheChoicePage)
{
    stockSerial(u"100"_s, kA, u"P1"_s, 1);
    for (const bool choice : {false, true}) {
        SCOPED_TRACE(choice ? "choice page" : "new page");
        TFFactorSerial f(documentSerialPolicy());
        fill(f, newHeader(), 1, SF_KH, choice);
        // Opened from production, a complete line of new serials does not close the form, while
        // one filled from the choice page still does. Both passes reach the request of 1, so only
        // the page differs.
        f.CreateFromProductionForm = true;
        f.FormActivate();
        if (choice)
            f.ChooseSerial();
        else {
            f.EdSerial->setText(u"N1"_s);
            f.CreateClick();
        }
        EXPECT_EQ(f.result(), choice ? 1 : 0);
    }
}

TEST_P(BatchSerialFormsTest, CountFormsRefuseAnUnequalCount)
{
    stockSerial(u"100"_s, kA, u"C1"_s, 1);
    stockSerial(u"100"_s, kA, u"C2"_s, 1);
    {
        TFFactorSerial f(countSerialPolicy());
        fill(f, 5, 2, SF_FO, true, 3);
        f.FormActivate();
        f.ChooseSerial();
        ScriptedDialogs d;
        d.answer(MrOk);
        // One serial against a count of 2. A count form must not be confirmed until both are
        // equal, so the click returns false and the form stays usable.
        EXPECT_FALSE(f.OkClick());
        EXPECT_TRUE(wasShown(d, u"تعداد سریال ها با تعداد کالا برابر نیست. امکان خروج وجود ندارد."_s));
        // A serial counted on one line is still offered on another line of the tag.
        TFFactorSerial other(countSerialPolicy());
        fill(other, 5, 2, SF_FO, true, 4);
        other.FormActivate();
        EXPECT_EQ(other.OfferedGrid->shownCount(), 2);
        // The second serial makes the count equal, and the form closes by itself without another
        // click.
        f.ChooseSerial();
        EXPECT_EQ(f.result(), 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM S_StockTaking WHERE ST_Id = 5 AND D_ST_RowID = 3"_s), 2);
    }
    TFFactorExp f(countBatchPolicy());
    fill(f, 5, 4, SF_FO);
    f.FormActivate();
    // The count form for batches starts without a batch number and proposes an expiry 100 days
    // after its day.
    EXPECT_TRUE(f.EdBatchNo->text().isEmpty());
    EXPECT_EQ(f.EdExpDate->date(), kToday.addDays(100));
    // A counted batch need not be in stock.
    enter(f, u"NOSTOCK"_s, 3);
    f.CreateClick();
    ScriptedDialogs d;
    d.answer(MrOk);
    EXPECT_FALSE(f.OkClick());
    EXPECT_TRUE(wasShown(d, countBatchPolicy().unequalSum));
    // The batch is stored when it is entered, not on confirming, so the row exists although the
    // form refused to close with 3 of 4.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Exp_StockTaking WHERE ST_Id = 5 AND BatchNo = 'NOSTOCK'"_s), 1);
}

TEST_P(BatchSerialFormsTest, TheViewerShowsEachKindsRows)
{
    const QString m = model(u"گلدار"_s, true, kA);
    const QString red = color(u"قرمز"_s, m);
    const QString blue = color(u"آبي"_s, m);
    const qint64 h = newHeader();
    // Two lines of one temporary document, each with its model row and colour.
    ModelSplitStore line1(documentSplitPolicy(), h, 11, u"100"_s, kA);
    ModelSplitStore line2(documentSplitPolicy(), h, 12, u"100"_s, kA);
    // addModel returns the id of the model row, which addColor needs as its parent, so the inner
    // call must run first. Both lines use the same model with different colours, so a viewer that
    // read by header alone would show both colours on each line.
    ASSERT_GT(line1.addColor(u"test"_s, m, line1.addModel(u"test"_s, m, 2), red, 2), 0);
    ASSERT_GT(line2.addColor(u"test"_s, m, line2.addModel(u"test"_s, m, 3), blue, 3), 0);
    BatchSplitStore(documentBatchPolicy(), h, 11, u"100"_s, kA)
        .add({u"B1"_s, kToday, kToday.addYears(1), u"1403/01/01"_s, u"1404/01/01"_s, 2, {}});
    // The opening stock (note -1) and another receipt note with a row of the same line id.
    exec(
        u"INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date) VALUES (1, -1, 0, 9, '1403/01/01')"_s);
    exec(
        u"INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date) VALUES (2, 5, 0, 8, '1403/01/01')"_s);
    exec(u"INSERT INTO D_Resid (RowID, Id_Resid, A_Code, K_Code, K_Qty1) VALUES (40, 1, '100', :K, 1)"_s,
         {{u"K"_s, kA}});
    // Both serials carry line id 40 but belong to different notes. Line ids alone do not identify
    // a row here: the view by item must stay within the opening notes and find OPEN1, while the
    // view by note 2 finds OTHER1.
    exec(uR"sql(INSERT INTO S_Resid (RowID, ID_Resid, Resid_RowID, A_Code, K_Code, SerialNu)
        VALUES (1, 1, 40, '100', :K, 'OPEN1'), (2, 2, 40, '100', :K, 'OTHER1'))sql"_s,
         {{u"K"_s, kA}});
    // A later opening note (each warehouse and item has one), numbered below the first.
    exec(
        u"INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date) VALUES (3, -2, 0, 9, '1403/01/01')"_s);
    exec(u"INSERT INTO D_Resid (RowID, Id_Resid, A_Code, K_Code, K_Qty1) VALUES (41, 3, '101', :K, 1)"_s,
         {{u"K"_s, kA}});
    // Stored under note -2, so a viewer that looked only at note -1 as opening stock would miss
    // it.
    exec(uR"sql(INSERT INTO S_Resid (RowID, ID_Resid, Resid_RowID, A_Code, K_Code, SerialNu)
        VALUES (3, 3, 41, '101', :K, 'OPEN2'))sql"_s,
         {{u"K"_s, kA}});
    // Also the title that remains when a kind is used with the wrong call, as in the last two
    // cases, which then show no rows.
    const QString models = u"نمايش طرح و رنگ مربوط به کالا"_s;
    const struct {
        const char* what;
        LineDetailsKind kind;
        // Chooses the call: by item and line, or by line and header. For calls by item the header
        // in the table is not passed on.
        bool byItem;
        qint64 header;
        double line;
        QString title;
        QStringList rows; // models with their colours, or batches, or serials
    } cases[] = {
        {"models of line 11, only its colour",
         LineDetailsKind::TmpModel,
         false,
         h,
         11,
         models,
         {m, u"  "_s + red}},
        {"models of line 12", LineDetailsKind::TmpModel, false, h, 12, models, {m, u"  "_s + blue}},
        {"batches of a temporary line",
         LineDetailsKind::TmpExp,
         false,
         h,
         11,
         u"نمايش تاريخ انقصاي مربوط به کالا"_s,
         {u"B1"_s}},
        {"a line without batches",
         LineDetailsKind::TmpExp,
         false,
         h,
         12,
         u"نمايش تاريخ انقصاي مربوط به کالا"_s,
         {}},
        {"opening stock within the opening notes only",
         LineDetailsKind::By_Serial_Resid,
         true,
         0,
         40,
         u"نمايش سريال مربوط به کالا"_s,
         {u"OPEN1"_s}},
        {"opening stock of the note -2",
         LineDetailsKind::By_Serial_Resid,
         true,
         0,
         41,
         u"نمايش سريال مربوط به کالا"_s,
         {u"OPEN2"_s}},
        {"a receipt note's serials",
         LineDetailsKind::PerSerial_Resid,
         false,
         2,
         40,
         u"نمايش سريال مربوط به کالا"_s,
         {u"OTHER1"_s}},
        {"an opening-stock kind by header", LineDetailsKind::By_Exp_Resid, false, 1, 40, models, {}},
        {"a header kind by item", LineDetailsKind::TmpExp, true, 0, 11, models, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFSeletedKala_Detail v;
        // The kind must be set before either call, which picks the table, the page and the title
        // from it.
        v.SKD_FormKind = c.kind;
        if (c.byItem)
            v.ShowKalaDetail_BYM(kA, c.line);
        else
            v.ShowKalaDetail(c.line, c.header);
        EXPECT_EQ(v.Label1->text(), c.title);
        QStringList shown;
        // The rows are read from whichever page came up, so a wrong page shows as wrong rows.
        QWidget* page = v.Pages->currentWidget();
        if (page == v.TbModel) {
            for (int i = 0; i < v.ModelTree->topLevelItemCount(); ++i) {
                shown << v.ModelTree->topLevelItem(i)->text(0);
                // Colours are children of their model and get two leading blanks, which keeps the
                // nesting visible in a flat list.
                for (int j = 0; j < v.ModelTree->topLevelItem(i)->childCount(); ++j)
                    shown << u"  "_s + v.ModelTree->topLevelItem(i)->child(j)->text(0);
            }
        } else if (page == v.TbExp) {
            for (int r = 0; r < v.ExpGrid->shownCount(); ++r)
                shown << v.ExpGrid->value(r, u"BatchNo"_s).toString();
        } else if (page == v.TbSerial) {
            for (int r = 0; r < v.SerialGrid->shownCount(); ++r)
                shown << v.SerialGrid->value(r, u"SerialNu"_s).toString();
        } else {
            // The properties page with every pair hidden.
            for (QLineEdit* box : v.TProp)
                EXPECT_TRUE(box->isHidden());
        }
        EXPECT_EQ(shown, c.rows);
    }
}

TEST_P(BatchSerialFormsTest, ThePropertiesPageFollowsTheBusinessKind)
{
    exec(u"INSERT INTO Kala_Prop1 (KPr_Name) VALUES ('درجه يک')"_s);
    // Links the item to the property row just added by taking the highest id, as the id is
    // assigned by the database.
    exec(u"UPDATE KalaId SET K_PropID1 = (SELECT MAX(KPr1_ID) FROM Kala_Prop1) WHERE K_Code = :K"_s,
         {{u"K"_s, kA}});
    const int before = BusinessKind;
    const struct {
        int kind;
        // How many property boxes the business kind shows. Kind 8 shows none.
        int shown;
    } cases[] = {{2, 5}, {3, 2}, {4, 1}, {5, 1}, {12, 5}, {8, 0}};
    for (const auto& c : cases) {
        BusinessKind = c.kind;
        // An unknown item shows the same number of boxes with empty text, so the layout depends on
        // the business kind and not on what the item has.
        for (const QString& code : {kA, u"NOSUCH"_s}) {
            TFSeletedKala_Detail v;
            v.ShowKalaPropertise(code);
            EXPECT_EQ(v.Label1->text(), u"نمايش جزئيات کالا"_s);
            int visible = 0;
            for (QLineEdit* box : v.TProp)
                visible += box->isHidden() ? 0 : 1;
            EXPECT_EQ(visible, c.shown) << c.kind;
            // The text is checked for every kind, so it is filled in even where the box stays
            // hidden.
            EXPECT_EQ(v.TProp[0]->text(), code == kA ? u"درجه يک"_s : QString()) << c.kind;
        }
    }
    // A process-wide setting, put back for the tests that follow. The checks above do not stop the
    // test on failure, so this point is still reached.
    BusinessKind = before;
}

// Each test runs once per form engine. Tests that change shared settings or hooks must therefore
// undo them, or their own next run would start from a different state.
OUTLET_ON_FORM_ENGINES(BatchSerialFormsTest);

} // namespace
