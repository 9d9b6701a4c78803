/*
 * Splits one line's quantity over production batches with their manufacture and expiry dates.
 * Depending on the page shown, a batch is typed in by hand or picked from those in stock; both
 * ways write to the split store, and FormActivate then reloads the lists and the sum. That refresh
 * closes the dialog with result 1 as soon as the sum meets the request, so code that follows it
 * must allow for a finished dialog. Each date is held twice, Gregorian and solar, and the pair is
 * kept in step through the change signals.
 */
#include "UFactorExp.h"

#include "ModelSplit.h"
#include "USelectColor_Exp.h"

#include "base/SolarDate.h"
#include "core/data/UDM1.h"
#include "core/platform/KeyboardLayout.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "server/stock/StockMovement.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

const QString kBatchCreated = u"ايجاد به درستي انجام شد"_s;
const QString kBatchModified = u"اصلاح به درستي انجام شد"_s;
const QString kOverRequestOnAdd =
    u"با اضافه کردن ، تعداد مورد ثبت بيشتر از تعداد درخواست خواهد شد و اين کار امکان پذير نيست"_s;
const QString kOverRequestOnReplace =
    u"با جايگزين شدن ،تعداد مورد ثبت بيشتر از تعداد درخواست خواهد شد و اين کار امکان پذير نيست"_s;

// Laid out left to right so that the year-first date keeps its order on a right-to-left form.
QDateEdit* gregorianBox(QWidget* parent)
{
    auto* box = new QDateEdit(parent);
    box->setDisplayFormat(u"yyyy/MM/dd"_s);
    box->setCalendarPopup(true);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

// Reads the first ten characters with either separator, so "2024/03/20 00:00:00" becomes
// 2024-03-20. If that gives no date, the solar text is converted instead. When neither is usable
// the result is an invalid date, which callers must expect.
QDate dateOfStored(const QVariant& gregorian, const QString& solar)
{
    QString t = gregorian.toString().left(10);
    t.replace(u'/', u'-');
    const QDate d = QDate::fromString(t, u"yyyy-MM-dd"_s);
    if (d.isValid() || !IsValidSolarDate(solar))
        return d;
    return SolarStrToDate(solar).date();
}

} // namespace

// The text fixes what the buttons mean: Yes adds to the old quantity, No replaces it, Cancel goes
// back to the entry. CreateClick and ChooseBatch act on the answers in that sense, so the wording
// and their branches must change together.
QString repeatedBatchQuestion()
{
    return u"اين شماره توليد قبلاً براي کالاي شما انتخاب شده است\rاگر مايل به اضافه شدن مقدار جديــد به مقدار قبلي هستيد    کليد بله\rاگر مايل به جـايــــــگزيني مقدار جديد با مقدار قبلي هستيد   کليد خير\rو در صورتيکه خواهان اصلاح مجدد تاريخ انتخاب شده هستيد کليد انصراف\rرا فشار دهــــــــــــــــيد"_s;
}

// Builds both pages whatever the policy, then connects the signals, and sets the default dates
// last.
TFFactorExp::TFFactorExp(const BatchSplitPolicy& policy, QWidget* parent)
    : VariantLineDialog(policy.formName, u"ايجاد و انتخاب تاريخ انقضاي کالا"_s, parent), m_policy(policy)
{
    restoresPersianInput = !policy.counting;
    QVBoxLayout* layout = Layout;

    Pages = new QTabWidget(this);
    TbNewExp = new QWidget(Pages);
    auto* entry = new QFormLayout(TbNewExp);
    EdBatchNo = new QLineEdit(TbNewExp);
    EdBatchNo->setObjectName(u"EdBatchNo"_s);
    EdManuDate = gregorianBox(TbNewExp);
    EdManuShDate = new QLineEdit(TbNewExp);
    EdExpDate = gregorianBox(TbNewExp);
    EdExpShDate = new QLineEdit(TbNewExp);
    EdQty = new QDoubleSpinBox(TbNewExp);
    // A Qt double spin box stops at 99.99 unless given a range. Negative numbers fit in this one,
    // but entryValid turns them down.
    EdQty->setRange(-1e9, 1e9);
    EdNote = new QLineEdit(TbNewExp);
    for (QWidget* w : {static_cast<QWidget*>(EdBatchNo), static_cast<QWidget*>(EdManuShDate),
                       static_cast<QWidget*>(EdExpShDate), static_cast<QWidget*>(EdQty)})
        w->setLayoutDirection(Qt::LeftToRight);
    entry->addRow(u"شماره توليد :"_s, EdBatchNo);
    entry->addRow(u"تاريخ توليد :"_s, EdManuDate);
    entry->addRow(u"تاريخ توليد شمسي :"_s, EdManuShDate);
    entry->addRow(u"تاريخ انقضاء :"_s, EdExpDate);
    entry->addRow(u"تاريخ انقضاء شمسي :"_s, EdExpShDate);
    entry->addRow(u"تعداد يا مقدار :"_s, EdQty);
    entry->addRow(u"شرح :"_s, EdNote);
    auto* entryButtons = new QHBoxLayout;
    BtnCreate = new QPushButton(u"ايجاد"_s, TbNewExp);
    BtnCancelEntry = new QPushButton(u"انصراف"_s, TbNewExp);
    entryButtons->addWidget(BtnCreate);
    entryButtons->addWidget(BtnCancelEntry);
    entryButtons->addStretch();
    entry->addRow(entryButtons);
    Pages->addTab(TbNewExp, u"ايجاد تاريخ انقضاء"_s);

    TbSelectExp = new QWidget(Pages);
    auto* choice = new QVBoxLayout(TbSelectExp);
    auto* search = new QFormLayout;
    EdSearchBatch = new QLineEdit(TbSelectExp);
    EdSearchExp = new QLineEdit(TbSelectExp);
    search->addRow(u"شماره توليد :"_s, EdSearchBatch);
    search->addRow(u"تاريخ انقضاء :"_s, EdSearchExp);
    choice->addLayout(search);
    StockBatches = new StockGrid({{u"Mojodi"_s, u"موجودي"_s},
                                  {u"Exp_ShDate"_s, u"تاريخ انقضاء"_s},
                                  {u"Manu_Shdate"_s, u"تاريخ توليد"_s},
                                  {u"BatchNo"_s, u"شماره توليد"_s}},
                                 TbSelectExp);
    StockBatches->setObjectName(u"StockBatches"_s);
    choice->addWidget(StockBatches, 1);
    Pages->addTab(TbSelectExp, u"انتخاب تاريخ انقضاء"_s);
    // removeTab takes the page out of the tabs without deleting it, so StockBatches and the search
    // boxes stay valid for the connections below.
    if (!policy.choicePage)
        Pages->removeTab(1);
    // With the tabs hidden, the current page acts as the dialog's mode, and the methods below test
    // it to decide what a key or button does.
    Pages->tabBar()->hide();
    layout->addWidget(Pages);

    layout->addWidget(new QLabel(u"F4 = اصلاح آيتم انتخابي      F3 = حذف آيتم کالا"_s, this));
    SplitGrid = new StockGrid({{u"BatchNo"_s, u"شماره توليد"_s},
                               {u"Manu_Shdate"_s, u"تاريخ توليد"_s},
                               {u"Exp_ShDate"_s, u"تاريخ انقضاء"_s},
                               {u"Qty"_s, u"تعداد"_s},
                               {u"Exp_Note"_s, u"شرح"_s}},
                              this);
    SplitGrid->setObjectName(u"SplitGrid"_s);
    layout->addWidget(SplitGrid, 1);
    EdSelected = newSumBox(this);
    addSumsAndOk(EdSelected, u"تاييد  Ctrl+S"_s);

    connect(BtnCreate, &QPushButton::clicked, this, &TFFactorExp::CreateClick);
    connect(BtnCancelEntry, &QPushButton::clicked, this, &TFFactorExp::CancelEntryClick);
    connect(EdNote, &QLineEdit::returnPressed, this, &TFFactorExp::CreateClick);
    connect(EdManuDate, &QDateEdit::dateChanged, this, &TFFactorExp::manuDateChanged);
    connect(EdExpDate, &QDateEdit::dateChanged, this, &TFFactorExp::expiryDateChanged);
    // Checked when editing ends, not on each key, because a half-typed solar date would be
    // refused.
    connect(EdManuShDate, &QLineEdit::editingFinished, this, [this] { solarEdited(EdManuShDate); });
    connect(EdExpShDate, &QLineEdit::editingFinished, this, [this] { solarEdited(EdExpShDate); });
    // Typing in a search box moves the list's current row and does not filter the list.
    connect(EdSearchBatch, &QLineEdit::textEdited, this,
            [this](const QString& t) { StockBatches->locate(u"BatchNo"_s, t.trimmed()); });
    connect(EdSearchExp, &QLineEdit::textEdited, this,
            [this](const QString& t) { StockBatches->locate(u"Exp_ShDate"_s, t.trimmed()); });
    connect(StockBatches, &QAbstractItemView::doubleClicked, this, &TFFactorExp::ChooseBatch);
    connect(SplitGrid, &QAbstractItemView::doubleClicked, this, &TFFactorExp::ModifyClick);
    watchLists(StockBatches, SplitGrid);
    watchCodeBoxes({EdBatchNo, EdSearchBatch});
    // eventFilter acts on Enter and other keys from these two boxes, so they need the filter
    // installed.
    for (QObject* o : {static_cast<QObject*>(EdQty), static_cast<QObject*>(EdSearchExp)})
        o->installEventFilter(this);
    setDefaultDates();
    resize(720, 640);
    if (policy.gridStyle)
        gridkit::applyCurrentGridStyle(*this);
}

// Made fresh on each call from the line's present ids and codes, so no store is kept that could
// point to another line.
BatchSplitStore TFFactorExp::store() const
{
    return BatchSplitStore(m_policy, TmpFactorId, TmpDetailRowID, Selected_ACode, Selected_KCode);
}

// A positive number of days in the policy sets the default expiry; with 0 or less it falls twelve
// months after today.
void TFFactorExp::setDefaultDates()
{
    EdManuDate->setDate(today);
    EdExpDate->setDate(m_policy.defaultExpiryDays > 0 ? today.addDays(m_policy.defaultExpiryDays)
                                                      : today.addMonths(12));
    // Called directly because Qt sends no dateChanged when the date set equals the one already
    // there, and the solar boxes would then stay empty.
    manuDateChanged();
    expiryDateChanged();
}

// Rewrites both solar texts from their Gregorian boxes, so a solar expiry text that has not yet
// been carried over is replaced too.
void TFFactorExp::manuDateChanged()
{
    EdManuShDate->setText(DateToSolarStr(EdManuDate->date()));
    EdExpShDate->setText(DateToSolarStr(EdExpDate->date()));
}

void TFFactorExp::expiryDateChanged()
{
    EdExpShDate->setText(DateToSolarStr(EdExpDate->date()));
}

// Carries a typed solar date over to its Gregorian box. Text that already matches is left alone,
// and a date that is not valid keeps the old Gregorian value, moves the focus back and gives
// false.
bool TFFactorExp::solarEdited(QLineEdit* solar)
{
    QDateEdit* gregorian = solar == EdManuShDate ? EdManuDate : EdExpDate;
    if (solar->text() == DateToSolarStr(gregorian->date()))
        return true;
    if (!IsValidSolarDate(solar->text())) {
        ShowInfoAndFocus(u"لطفاً يک تاريخ منطقي وارد نماييد"_s, solar);
        return false;
    }
    // Setting the Gregorian date fires a handler that rewrites the solar box, so the typed text is
    // saved first and put back afterwards.
    const QString text = solar->text();
    gregorian->setDate(SolarStrToDate(text).date());
    solar->setText(text);
    return true;
}

void TFFactorExp::focusOnShow()
{
    if (Pages->currentWidget() == TbSelectExp)
        EdSearchBatch->setFocus();
    else
        EdBatchNo->setFocus();
}

// Reloads what the current page shows and then the chosen rows, finding the current batch again by
// its number in each list. It ends in SumChosen, so a refresh can also close the dialog.
void TFFactorExp::FormActivate()
{
    // The largest batch number is offered for a new entry. It is left out while a row is being
    // corrected, since it would overwrite that row's own number.
    if (Pages->currentWidget() == TbNewExp && m_policy.prefillLargestBatch && !modifying()) {
        EdBatchNo->setText(store().largestBatch());
        EdBatchNo->selectAll();
    }
    if (Pages->currentWidget() == TbSelectExp) {
        const QVariant current = StockBatches->currentValue(u"BatchNo"_s);
        StockBatches->load(store().batchesInStock());
        if (!current.isNull())
            StockBatches->locate(u"BatchNo"_s, current);
    }
    const QVariant current = SplitGrid->currentValue(u"BatchNo"_s);
    SplitGrid->load(store().rows());
    if (!current.isNull())
        SplitGrid->locate(u"BatchNo"_s, current);
    SumChosen();
}

// Gives true when the sum meets the request and the dialog has been closed. A sum that is too high
// brings a message and one that is too low brings none; in both cases the dialog stays open.
bool TFFactorExp::SumChosen()
{
    EdSelected->setValue(store().sum());
    if (sameShownQty(EdRequest->value(), EdSelected->value(), 3)) {
        done(1);
        return true;
    }
    if (EdSelected->value() > EdRequest->value())
        ShowInfoMessage(u"تعداد وارد شده بيشتر از تعداد درخواستي مي باشد"_s);
    return false;
}

// The issue note lookup is handed over as a function, so it costs a query only if rowMayChange
// decides to call it.
bool TFFactorExp::batchMayChange(const QString& batch) const
{
    return rowMayChange(
        m_policy.issueChecks, [&] { return BatchSplitStore::inIssueNotes(batch); },
        u"از این سری ساخت در جدول حواله ها استفاده شده است. امکان اصلاح یا خذف وجود ندارد"_s);
}

int TFFactorExp::askRepeatedBatch() const
{
    return AskMessage(repeatedBatchQuestion(), MsgConfirmation, MbYesNoCancel);
}

// Fills the entry from the boxes and stops at the first rule broken, showing its message and
// focusing the box to correct. The entry is filled even when the result is false, so use it only
// after true.
bool TFFactorExp::entryValid(BatchEntry& e)
{
    e.batch = EdBatchNo->text().trimmed();
    e.qty = EdQty->value();
    e.note = EdNote->text();
    e.manu = EdManuDate->date();
    e.expiry = EdExpDate->date();
    e.manuSh = EdManuShDate->text();
    e.expirySh = EdExpShDate->text();
    const auto refuse = [](const QString& text, QWidget* focus) {
        ShowInfoAndFocus(text, focus);
        return false;
    };
    if (e.batch.isEmpty())
        return refuse(u"شماره توليد را وارد نمائيد"_s, EdBatchNo);
    // Written as "not above zero", so zero and negative amounts are both refused.
    if (!(e.qty > 0))
        return refuse(u"مقدار خريداري شده بايد از صفر بزرگتر باشد"_s, EdQty);
    if (!e.manu.isValid())
        return refuse(u"تاريخ توليد را وارد نمائيد"_s, EdManuDate);
    if (!IsValidSolarDate(e.manuSh))
        return refuse(u"تاريخ توليد راصحيح وارد نمائيد"_s, EdManuShDate);
    if (!e.expiry.isValid())
        return refuse(u"تاريخ انقضا را وارد نمائيد"_s, EdExpDate);
    if (!IsValidSolarDate(e.expirySh))
        return refuse(u"تاريخ انقضا را صحيح وارد نمائيد"_s, EdExpShDate);
    // The manufacture date must be strictly earlier, so a batch made and expiring on the same day
    // is refused.
    if (!(e.manu < e.expiry))
        return refuse(u"تاريخ توليد بايد از تاريخ انقضا كوچكتر باشد"_s, EdManuDate);
    // One batch number of an item stands for one pair of dates, so the number is refused if it is
    // known with others. This comes last because it needs a batch number and two dates that have
    // already passed.
    if (store().knownWithOtherDates(e.batch, e.manuSh, e.expirySh))
        return refuse(
            u"براي اين كالا  قبلا اين شماره توليد وارد شده . تاريخ توليد يا تاريخ انقضا را اشتباه وارد كرده ايد"_s,
            EdBatchNo);
    return true;
}

// Setting the remembered row to 0 ends a correction, so the next click on the button adds a row.
// The dates stay as they are, ready for another batch with the same ones.
void TFFactorExp::clearEntry()
{
    EdQty->setValue(0);
    EdBatchNo->clear();
    EdNote->clear();
    AutoId_Selected_Date = 0;
    BtnCreate->setText(u"ايجاد"_s);
}

void TFFactorExp::CancelEntryClick()
{
    clearEntry();
    EdBatchNo->setFocus();
}

// Saves the entry in one of three ways: merged into another row with the same batch, written over
// the row under correction, or added as a new row.
void TFFactorExp::CreateClick()
{
    BatchEntry e;
    if (!entryValid(e))
        return;
    BatchSplitStore s = store();
    const qint64 modified = qint64(AutoId_Selected_Date);
    // The id of the row under correction goes along so that it is not taken for a repeat of
    // itself. For a new entry that id is 0.
    const qint64 same = s.rowOf(e.batch, modified);
    if (same > 0) {
        const int answer = askRepeatedBatch();
        // Cancel writes nothing and leaves the entry filled in, so that it can be corrected.
        if (answer != MrYes && answer != MrNo) {
            EdBatchNo->setFocus();
            return;
        }
        // With 4 in the old row and 3 entered, Yes stores 7 and No stores 3. The new note replaces
        // the old one either way.
        s.setQty(same, answer == MrYes ? s.qtyOf(same) + e.qty : e.qty, e.note);
        // A correction whose number was changed to that of another row has just been merged into
        // it. The corrected row must go, or its quantity would be counted twice.
        if (modified > 0)
            s.remove(modified);
        ShowInfoMessage(modified > 0 ? kBatchModified : kBatchCreated);
    } else if (modified > 0) {
        s.replace(modified, e);
        ShowInfoMessage(kBatchModified);
    } else if (!s.add(e)) {
        // Nothing was added, so the entry keeps its contents and the lists are not reloaded.
        return;
    }
    // Cleared before the refresh, because FormActivate offers a batch number only when no
    // correction is open.
    clearEntry();
    FormActivate();
}

// Takes a quantity from a batch in stock. A batch without a row is added, while for one already
// chosen the user says whether to add or replace; each path has its own limits, and a broken limit
// leaves the stored rows unchanged.
void TFFactorExp::ChooseBatch()
{
    if (!StockBatches->hasCurrent())
        return ShowInfoMessage(u"کالاي مورد نظر در هيچ تاريخ خاصي داراي موجودي نمي باشد"_s);
    const QString batch = StockBatches->currentValue(u"BatchNo"_s).toString();
    const double stock = StockBatches->currentValue(u"Mojodi"_s).toDouble();
    TFSelectColor_Exp dialog(documentSplitPolicy(), this);
    dialog.TmpFactorId = TmpFactorId;
    dialog.RecordId = TmpDetailRowID;
    dialog.SelectedA_Code = Selected_ACode;
    dialog.SelectedK_Code = Selected_KCode;
    dialog.documentKind = documentKind;
    const QString manuSh = StockBatches->currentValue(u"Manu_Shdate"_s).toString();
    const QString expSh = StockBatches->currentValue(u"Exp_ShDate"_s).toString();
    // The stored Gregorian value is parsed, with the solar text as fallback, since both the dialog
    // and a new row need a real date.
    const QDate manu = dateOfStored(StockBatches->currentValue(u"Manu_Date"_s), manuSh);
    const QDate expiry = dateOfStored(StockBatches->currentValue(u"Exp_Date"_s), expSh);
    dialog.showBatch(batch, manu.toString(u"yyyy/MM/dd"_s), manuSh, expiry.toString(u"yyyy/MM/dd"_s), expSh,
                     stock, decimals);
    if (ModalRunner::exec(dialog) != 1)
        return FormActivate();
    const double q = dialog.quantity();
    BatchSplitStore s = store();
    const double selected = s.sum();
    const double request = EdRequest->value();
    const qint64 row = s.rowOf(batch);
    if (row == 0) {
        // The small allowance absorbs rounding in doubles: 0.1 chosen plus 0.2 gives slightly more
        // than 0.3, and would otherwise be refused against a request of 0.3.
        if (selected + q > request + 1e-9)
            ShowInfoMessage(kOverRequestOnAdd);
        else
            s.add({batch, manu, expiry, manuSh, expSh, q, dialog.note()});
    } else {
        const int answer = askRepeatedBatch();
        const double rowQty = s.qtyOf(row);
        if (answer == MrYes) {
            // On an outgoing document the old and the new quantity together must be covered by the
            // batch's stock: with 5 in stock and 3 chosen, adding 4 makes 7 and is refused. The
            // item's control setting is asked for last, so it is looked up only when stock is
            // short on such a document.
            if (stock < rowQty + q - 1e-9 && isOutgoing(documentKind) &&
                server::stock::kalaCtrl(ActiveYearConnection().engineConnection(), Selected_ACode,
                                        Selected_KCode))
                ShowInfoMessage(
                    u"با اضافه کردن ، مقدار مورد درخواست بيشتر از موجودي کالا خواهد شد و اين کار امکان پذير نيست"_s);
            else if (selected + q > request + 1e-9)
                ShowInfoMessage(kOverRequestOnAdd);
            else {
                s.setQty(row, rowQty + q, dialog.note());
                ShowInfoMessage(kBatchCreated);
            }
        } else if (answer == MrNo) {
            // The old quantity leaves the sum before the new one enters. With 10 requested, 8
            // chosen and 3 in this row, replacing by 5 gives 10 and passes, while 6 gives 11 and
            // is refused.
            if (selected - rowQty + q > request + 1e-9)
                ShowInfoMessage(kOverRequestOnReplace);
            else {
                s.setQty(row, q, dialog.note());
                ShowInfoMessage(kBatchCreated);
            }
        }
    }
    // Reached after a refusal or Cancel as well, so the lists show what is stored in every case.
    FormActivate();
}

bool TFFactorExp::locateRow(const QString& batch)
{
    return SplitGrid->locate(u"BatchNo"_s, batch);
}

// On the entry page the row is loaded into the boxes and saved later by CreateClick. On the choice
// page it is corrected at once in the quantity dialog. Both are barred when the batch may not be
// changed.
void TFFactorExp::ModifyClick()
{
    if (!SplitGrid->hasCurrent())
        return;
    const QString batch = SplitGrid->currentValue(u"BatchNo"_s).toString();
    if (!batchMayChange(batch))
        return;
    const qint64 row = SplitGrid->currentValue(u"RowId"_s).toLongLong();
    const double rowQty = SplitGrid->currentValue(u"Qty"_s).toDouble();
    if (Pages->currentWidget() == TbNewExp) {
        // Remembering the row id is what turns the next CreateClick into a correction. It is held
        // as a double, which is exact for whole numbers up to 2 to the power of 53.
        AutoId_Selected_Date = double(row);
        EdBatchNo->setText(batch);
        const QString manuSh = SplitGrid->currentValue(u"Manu_Shdate"_s).toString();
        const QString expSh = SplitGrid->currentValue(u"Exp_ShDate"_s).toString();
        // The Gregorian dates go in before the solar texts, as setting them rewrites the solar
        // boxes. In this order the stored solar texts are the ones that remain.
        EdManuDate->setDate(dateOfStored(SplitGrid->currentValue(u"Manu_Date"_s), manuSh));
        EdExpDate->setDate(dateOfStored(SplitGrid->currentValue(u"Exp_Date"_s), expSh));
        EdManuShDate->setText(manuSh);
        EdExpShDate->setText(expSh);
        EdQty->setValue(rowQty);
        EdNote->setText(SplitGrid->currentValue(u"Exp_Note"_s).toString());
        BtnCreate->setText(u"اصلاح"_s);
        EdQty->setFocus();
        return;
    }
    // Stays 0 when the batch is not among those in stock, and the dialog is then shown with no
    // stock.
    double stock = 0;
    const engine::ResultSet batches = store().batchesInStock();
    for (int i = 0; i < batches.rowCount(); ++i)
        if (batches.value(i, u"BatchNo"_s).toString() == batch)
            stock = batches.value(i, u"Mojodi"_s).toDouble();
    TFSelectColor_Exp dialog(documentSplitPolicy(), this);
    dialog.SelectedA_Code = Selected_ACode;
    dialog.SelectedK_Code = Selected_KCode;
    dialog.documentKind = documentKind;
    dialog.showBatch(batch, SplitGrid->currentValue(u"Manu_Date"_s).toString(),
                     SplitGrid->currentValue(u"Manu_Shdate"_s).toString(),
                     SplitGrid->currentValue(u"Exp_Date"_s).toString(),
                     SplitGrid->currentValue(u"Exp_ShDate"_s).toString(), stock, decimals);
    // The dialog starts from the row's present quantity and note, so confirming it unchanged keeps
    // both.
    dialog.EdExpQty->setValue(rowQty);
    dialog.EdExpNote->setText(SplitGrid->currentValue(u"Exp_Note"_s).toString());
    if (ModalRunner::exec(dialog) != 1)
        return FormActivate();
    BatchSplitStore s = store();
    // The row's old quantity is taken out first. With 10 requested, 10 chosen and 4 in this row,
    // storing 4 again passes, while 5 makes 11 and is refused.
    if (s.sum() - rowQty + dialog.quantity() > EdRequest->value() + 1e-9)
        ShowInfoMessage(kOverRequestOnReplace);
    else {
        s.setQty(row, dialog.quantity(), dialog.note());
        ShowInfoMessage(kBatchModified);
    }
    FormActivate();
}

// Confirmation is asked before the issue note check, so a Yes can still end in a refusal. The
// reload afterwards brings the sum down as well.
void TFFactorExp::DeleteClick()
{
    if (!SplitGrid->hasCurrent())
        return;
    if (AskMessage(m_policy.deleteQuestion, MsgWarning, MbYesNo) != MrYes)
        return;
    if (!batchMayChange(SplitGrid->currentValue(u"BatchNo"_s).toString()))
        return;
    store().remove(SplitGrid->currentValue(u"RowId"_s).toLongLong());
    FormActivate();
}

// Reads the rows and the sum itself instead of calling SumChosen, which would close the dialog or
// show its own message. Here the policy's text and its refusal setting govern a mismatch.
bool TFFactorExp::OkClick()
{
    SplitGrid->load(store().rows());
    EdSelected->setValue(store().sum());
    return closeWhenSplit(sameShownQty(EdRequest->value(), EdSelected->value(), 3), m_policy.refuseUnequalSum,
                          m_policy.unequalSum);
}

// Leads the keyboard through the entry: batch, quantity, then save. A key handled here returns
// true and goes no further, so Enter in these boxes does not also act on the dialog.
bool TFFactorExp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter on an empty batch box is not taken here and goes on to the base class.
        if (watched == EdBatchNo && enter && !EdBatchNo->text().trimmed().isEmpty()) {
            EdQty->setFocus();
            return true;
        }
        // When counting, Enter leads on to the manufacture date; otherwise it saves directly if
        // the quantity is above zero. The key is swallowed even at zero, where nothing happens.
        if (watched == EdQty && enter) {
            if (m_policy.counting)
                EdManuDate->setFocus();
            else if (EdQty->value() > 0)
                CreateClick();
            return true;
        }
        // F6 is the way to the note, since Enter in the quantity box does not lead there. Enter in
        // the note then saves the entry.
        if (watched == EdQty && key == Qt::Key_F6) {
            EdNote->setFocus();
            return true;
        }
        // Enter, Left and Down all move from the search boxes to the list, where the located batch
        // can be chosen. Left therefore does not move the text cursor in these boxes.
        if ((watched == EdSearchBatch || watched == EdSearchExp) &&
            (enter || key == Qt::Key_Left || key == Qt::Key_Down)) {
            StockBatches->setFocus();
            return true;
        }
    }
    return VariantLineDialog::eventFilter(watched, event);
}

} // namespace stock
