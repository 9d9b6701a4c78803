/*
 * Splits a document line into serial numbers, one row per unit, so a count of rows is compared
 * with the request. Typed, generated and imported serials all pass through the entry boxes and the
 * checks of CreateClick, while serials in stock are taken by ChooseSerial. AutoId_Selected_Date
 * tells the entry page whether it adds (0) or modifies the row with that id. CountSerials recounts
 * after a change and may close the form with result 1, so the loops that feed CreateClick test the
 * result before they go on.
 */
#include "UFactorSerial.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/platform/KeyboardLayout.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/WorkbookColumn.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

const QString kSerialChosenBefore = u"اين شماره سريال قبلاً براي کالاي شما انتخاب شده است"_s;
// Accepted in either warranty box in place of a date; it skips both the validity test and the
// order test.
const QString kNoSerialWarranty = u"0000/00/00"_s;

// A display only. The range matters even so: a QSpinBox ends at 99 by default and would show a
// count of 150 as 99.
QSpinBox* serialCountBox(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, 1000000);
    box->setReadOnly(true);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

} // namespace

// The policy is kept by reference and must outlive the form.
TFFactorSerial::TFFactorSerial(const SerialSplitPolicy& policy, QWidget* parent)
    : VariantLineDialog(policy.formName, u"ايجاد و انتخاب سريال کالا"_s, parent), m_policy(policy)
{
    restoresPersianInput = !policy.counting;
    QVBoxLayout* layout = Layout;

    Pages = new QTabWidget(this);
    TbNewSerial = new QWidget(Pages);
    auto* entry = new QFormLayout(TbNewSerial);
    EdBWar = new QLineEdit(TbNewSerial);
    EdEWar = new QLineEdit(TbNewSerial);
    EdSerial = new QLineEdit(TbNewSerial);
    EdSerial->setObjectName(u"EdSerial"_s);
    for (QLineEdit* box : {EdBWar, EdEWar, EdSerial})
        box->setLayoutDirection(Qt::LeftToRight);
    entry->addRow(u"تاريخ شروع گارانتي :"_s, EdBWar);
    entry->addRow(u"تاريخ پايان گارانتي :"_s, EdEWar);
    entry->addRow(u"شماره سريال :"_s, EdSerial);
    auto* entryButtons = new QHBoxLayout;
    BtnCreate = new QPushButton(u"ايجاد"_s, TbNewSerial);
    BtnCancelEntry = new QPushButton(u"انصراف"_s, TbNewSerial);
    BtnGenerate = new QPushButton(u"توليد سريال كالا = F2"_s, TbNewSerial);
    BtnImport = new QPushButton(u"Excel"_s, TbNewSerial);
    BtnImport->setToolTip(u"فراخواني ليست سریال ها از فايل اکسل"_s);
    for (QPushButton* b : {BtnCreate, BtnCancelEntry, BtnGenerate, BtnImport})
        entryButtons->addWidget(b);
    entryButtons->addStretch();
    entry->addRow(entryButtons);
    EdSelectedR = serialCountBox(TbNewSerial);
    entry->addRow(u"تعداد انتخاب شده :"_s, EdSelectedR);
    Pages->addTab(TbNewSerial, u"ايجاد سريال"_s);

    TbSelectSerial = new QWidget(Pages);
    auto* choicePage = new QVBoxLayout(TbSelectSerial);
    auto* search = new QFormLayout;
    EdSearch = new QLineEdit(TbSelectSerial);
    EdSearch->setLayoutDirection(Qt::LeftToRight);
    search->addRow(u"جستجو :"_s, EdSearch);
    choicePage->addLayout(search);
    OfferedGrid = new StockGrid({{u"SerialNu"_s, u"شماره سريال"_s},
                                 {u"BWar"_s, u"تاريخ شروع گارانتي"_s},
                                 {u"EWar"_s, u"تاريخ پايان گارانتي"_s}},
                                TbSelectSerial);
    OfferedGrid->setObjectName(u"OfferedGrid"_s);
    choicePage->addWidget(OfferedGrid, 1);
    EdSelectedH = serialCountBox(TbSelectSerial);
    auto* countRow = new QFormLayout;
    countRow->addRow(u"تعداد انتخاب شده :"_s, EdSelectedH);
    choicePage->addLayout(countRow);
    Pages->addTab(TbSelectSerial, u"انتخاب سريال"_s);
    // With the bar hidden the user cannot change pages by tab. A count is put on the selection
    // page below; otherwise the entry page stays current until code switches it.
    Pages->tabBar()->hide();
    layout->addWidget(Pages);

    layout->addWidget(new QLabel(u"F4 = اصلاح آيتم انتخابي      F3 = حذف آيتم کالا"_s, this));
    SerialGrid = new StockGrid({{u"SerialNu"_s, u"شماره سريال"_s},
                                {u"BWar"_s, u"تاريخ شروع گارانتي"_s},
                                {u"EWar"_s, u"تاريخ پايان گارانتي"_s}},
                               this);
    SerialGrid->setObjectName(u"SerialGrid"_s);
    layout->addWidget(SerialGrid, 1);
    // No sum box is passed, because each page has its own count box.
    addSumsAndOk(nullptr, u"تاييد"_s);

    connect(BtnCreate, &QPushButton::clicked, this, [this] { CreateClick(); });
    connect(BtnCancelEntry, &QPushButton::clicked, this, &TFFactorSerial::CancelEntryClick);
    connect(BtnGenerate, &QPushButton::clicked, this, &TFFactorSerial::GenerateClick);
    connect(BtnImport, &QPushButton::clicked, this, &TFFactorSerial::ImportClick);
    // Enter leads from the start date to the end date and on to the serial; in the serial box
    // itself eventFilter handles it. qOverload picks the setFocus without arguments.
    connect(EdBWar, &QLineEdit::returnPressed, EdEWar, qOverload<>(&QWidget::setFocus));
    connect(EdEWar, &QLineEdit::returnPressed, EdSerial, qOverload<>(&QWidget::setFocus));
    // A barcode reader types here: the list shows the serial numbers containing the text.
    if (!policy.counting)
        connect(EdSearch, &QLineEdit::textChanged, this,
                [this](const QString& t) { OfferedGrid->setFilter(u"SerialNu"_s, t.trimmed()); });
    connect(OfferedGrid, &QAbstractItemView::doubleClicked, this, &TFFactorSerial::ChooseSerial);
    connect(SerialGrid, &QAbstractItemView::doubleClicked, this, &TFFactorSerial::ModifyClick);
    watchLists(OfferedGrid, SerialGrid);
    watchCodeBoxes({EdSerial, EdSearch});
    if (policy.counting)
        Pages->setCurrentWidget(TbSelectSerial);
    setDefaultWarranty();
    resize(640, 600);
    if (policy.gridStyle)
        gridkit::applyCurrentGridStyle(*this);
}

SerialSplitStore TFFactorSerial::store() const
{
    return SerialSplitStore(m_policy, TmpFactorId, TmpDetailRowID, Selected_ACode, Selected_KCode);
}

// Rounds to the nearest whole unit, so a request held as 3.9999999 counts as 4, where plain
// truncation would give 3.
int TFFactorSerial::requested() const
{
    return int(std::llround(EdRequest->value()));
}

// Reads `today` at the moment of the call, so a later change of it leaves the boxes as they are.
// The end is a fixed 365 days on, not a calendar year.
void TFFactorSerial::setDefaultWarranty()
{
    EdBWar->setText(DateToSolarStr(today));
    EdEWar->setText(DateToSolarStr(today.addDays(365)));
}

void TFFactorSerial::focusOnShow()
{
    if (Pages->currentWidget() == TbSelectSerial)
        EdSearch->setFocus();
    else
        EdSerial->setFocus();
}

// The stock list is loaded only while its page is current, the line's own rows every time. The
// count comes last because it may close the form: a line that is already complete can close as
// soon as it is activated.
void TFFactorSerial::FormActivate()
{
    if (Pages->currentWidget() == TbSelectSerial)
        OfferedGrid->load(store().offered(choice));
    SerialGrid->load(store().rows());
    CountSerials();
}

// Only one combination waits for OK: a form opened with CreateFromProductionForm while the entry
// page is current.
bool TFFactorSerial::closesByItself() const
{
    return !CreateFromProductionForm || Pages->currentWidget() == TbSelectSerial;
}

// Both count boxes are filled, whichever page is current. With 3 requested, the third row makes 3
// equal 3 and closes the form; true tells the caller that this happened.
bool TFFactorSerial::CountSerials()
{
    const int n = store().count();
    EdSelectedR->setValue(n);
    EdSelectedH->setValue(n);
    if (double(n) == EdRequest->value() && closesByItself()) {
        // Sets the dialog's result to 1, which GenerateClick and ImportClick look at to stop their
        // loops.
        done(1);
        return true;
    }
    return false;
}

bool TFFactorSerial::serialMayChange(const QString& serial) const
{
    // A sales return's serial is looked for in its own warehouse's notes; its refusal keeps its own text.
    const bool saleReturn = documentKind == SF_BFO;
    return rowMayChange(
        !m_policy.counting,
        [&] {
            return saleReturn ? SerialSplitStore::inIssueNotes(serial, Selected_ACode)
                              : SerialSplitStore::inIssueNotes(serial);
        },
        saleReturn ? u"از این سریال در جدول حواله ها استفاده شده است. امکان اصلاح یا خذف وجود ندارد"_s
                   : u"از این سریال در جدول حواله ها استفاده شده است. امکان اصلاح یا حذف وجود ندارد"_s);
}

// Stops at the first refusal and puts the focus on the box concerned.
bool TFFactorSerial::warrantyValid(const QString& start, const QString& end) const
{
    if (start != kNoSerialWarranty && !IsValidSolarDate(start)) {
        ShowInfoAndFocus(u"تاريخ شروع گارانتي راصحيح وارد نمائيد"_s, EdBWar);
        return false;
    }
    if (end != kNoSerialWarranty && !IsValidSolarDate(end)) {
        ShowInfoAndFocus(u"تاريخ پايان گارانتي را صحيح وارد نمائيد"_s, EdEWar);
        return false;
    }
    // The order is tested only when both boxes hold real dates, and both have passed the validity
    // test by now, so the conversions get valid text. Only a start later than the end is refused;
    // equal dates pass.
    if (start != kNoSerialWarranty && end != kNoSerialWarranty &&
        SolarStrToDate(start) > SolarStrToDate(end)) {
        ShowInfoAndFocus(u"تاريخ شروع گارانتي  بايد از تاريخ پايان گارانتي كوچكتر باشد"_s, EdBWar);
        return false;
    }
    return true;
}

// Returns the page to adding. The row id and the button's caption express the same mode and must
// change together. The warranty dates stay in their boxes for the next serial.
void TFFactorSerial::resetEntry()
{
    EdSerial->clear();
    AutoId_Selected_Date = 0;
    BtnCreate->setText(u"ايجاد"_s);
}

void TFFactorSerial::CancelEntryClick()
{
    resetEntry();
    EdSerial->setFocus();
}

// The one gate for typed, generated and imported serials; it reads its input from the boxes, so
// callers fill EdSerial first. True means that a row was written, and the form may already have
// closed by then.
bool TFFactorSerial::CreateClick()
{
    const QString serial = EdSerial->text().trimmed();
    if (serial.isEmpty()) {
        ShowInfoAndFocus(u"شماره سريال را وارد نمائيد"_s, EdSerial);
        return false;
    }
    const QString start = EdBWar->text().trimmed();
    const QString end = EdEWar->text().trimmed();
    if (!warrantyValid(start, end))
        return false;
    // The optional holds the text of the refusal; without a value the serial may be entered.
    if (const auto refusal = refusedNewSerial(serial, Selected_KCode, documentKind)) {
        ShowInfoAndFocus(*refusal, EdSerial);
        return false;
    }
    SerialSplitStore s = store();
    const qint64 modified = qint64(AutoId_Selected_Date);
    // A serial already on the line also ends a modification in progress, since resetEntry goes
    // back to adding.
    if (s.rowOf(serial, modified) > 0) {
        ShowInfoMessage(kSerialChosenBefore);
        resetEntry();
        return false;
    }
    if (modified > 0) {
        s.replace(modified, serial, start, end);
        ShowInfoMessage(u"اصلاح به درستي انجام شد"_s);
        resetEntry();
    } else {
        // When the store does not add the row, the serial stays in its box.
        if (!s.add(serial, start, end))
            return false;
        EdSerial->clear();
    }
    SerialGrid->load(s.rows());
    CountSerials();
    return true;
}

// Takes the current serial of the stock list together with its warranty dates. The tests for a
// repeated serial and for too many rows are left out for a count.
void TFFactorSerial::ChooseSerial()
{
    if (!OfferedGrid->hasCurrent())
        return ShowInfoMessage(u"از کالاي مورد نظر هيچ شماره سريالي موجود نمي باشد"_s);
    const QString serial = OfferedGrid->currentValue(u"SerialNu"_s).toString();
    SerialSplitStore s = store();
    if (!m_policy.counting) {
        if (s.rowOf(serial) > 0) {
            ShowInfoMessage(kSerialChosenBefore);
            EdSearch->setFocus();
            return;
        }
        // Refuses the row that would exceed the request. With 5 requested and 4 chosen, 4 + 1 = 5
        // passes; with 5 chosen, 6 is refused. The small tolerance keeps a request stored a hair
        // below 5 from refusing the fifth.
        if (s.count() + 1 > EdRequest->value() + 1e-9)
            return ShowInfoMessage(
                u"با اضافه کردن ، تعداد مورد ثبت بيشتر از تعداد درخواست خواهد شد و اين کار امکان پذير نيست"_s);
    }
    if (!s.add(serial, OfferedGrid->currentValue(u"BWar"_s).toString(),
               OfferedGrid->currentValue(u"EWar"_s).toString()))
        return FormActivate();
    if (!m_policy.counting) {
        // Has to come before the box is cleared, because the entry quotes the search text.
        LogError(u"Insert Serial : mstable :"_s, serial + u" Search :"_s + EdSearch->text());
        // Clearing the text also fires textChanged, which resets the list's filter for the next
        // serial.
        EdSearch->clear();
        EdSearch->setFocus();
    }
    FormActivate();
    // For a count the cursor goes to the last row shown.
    if (m_policy.counting && SerialGrid->shownCount() > 0)
        SerialGrid->selectShownRow(SerialGrid->shownCount() - 1);
}

// For a reader that ends with Enter: a choosable serial found in the list is taken at once.
// Otherwise the focus moves to the list if it shows rows, and a message appears if it shows none.
// Empty text, or a count, leads straight to the list.
void TFFactorSerial::SearchEnter()
{
    const QString text = EdSearch->text().trimmed();
    if (text.isEmpty() || m_policy.counting)
        return OfferedGrid->setFocus();
    if (store().choosable(text)) {
        // The filter is lifted before the exact serial is looked for. If locate still fails, the
        // row count tested below is that of the list without this filter.
        OfferedGrid->setFilter(u"SerialNu"_s, QString());
        if (OfferedGrid->locate(u"SerialNu"_s, text))
            return ChooseSerial();
    }
    if (OfferedGrid->shownCount() > 0)
        return OfferedGrid->setFocus();
    ShowInfoMessage(u"شماره سريال وارد شده در سيستم موجود نمي باشد."_s);
    // With the text selected, the next scan overwrites it.
    EdSearch->selectAll();
}

bool TFFactorSerial::locateRow(const QString& serial)
{
    return SerialGrid->locate(u"SerialNu"_s, serial);
}

// Works only on the entry page, whose boxes take the row's values. The row is not changed here;
// CreateClick writes it later.
void TFFactorSerial::ModifyClick()
{
    if (Pages->currentWidget() != TbNewSerial || !SerialGrid->hasCurrent())
        return;
    const QString serial = SerialGrid->currentValue(u"SerialNu"_s).toString();
    if (!serialMayChange(serial))
        return;
    // Set only after the check for issue notes, so a refusal leaves the entry mode as it was. From
    // here on CreateClick replaces this row instead of adding one.
    AutoId_Selected_Date = SerialGrid->currentValue(u"RowId"_s).toDouble();
    EdBWar->setText(SerialGrid->currentValue(u"BWar"_s).toString());
    EdEWar->setText(SerialGrid->currentValue(u"EWar"_s).toString());
    EdSerial->setText(serial);
    BtnCreate->setText(u"اصلاح"_s);
    EdBWar->setFocus();
}

void TFFactorSerial::DeleteClick()
{
    if (!SerialGrid->hasCurrent())
        return;
    if (AskMessage(m_policy.deleteQuestion, MsgWarning, MbYesNo) != MrYes)
        return;
    if (!serialMayChange(SerialGrid->currentValue(u"SerialNu"_s).toString()))
        return;
    // FormActivate counts again afterwards, so a deletion can close the form too: with 3 requested
    // and 4 rows, removing one makes the numbers equal.
    store().remove(SerialGrid->currentValue(u"RowId"_s).toLongLong());
    FormActivate();
}

void TFFactorSerial::GenerateClick()
{
    const std::optional<QString> prefix = serialPrefix(Selected_KCode, today);
    if (!prefix)
        return ShowInfoMessage(
            u"کد کالا براي توليد سريال مناسب نيست: در جايگاه هاي 1-2، 4-6 و 12-15 آن فقط رقم مي آيد"_s);
    // Only the gap is filled: with 5 requested and 2 on the line, 3 serials are asked for.
    const int missing = requested() - store().count();
    // The range expression is evaluated once, so one batch number serves the whole run.
    // CreateClick's answer is not used: a refused serial is passed over and the next one is tried.
    for (const QString& serial : generatedSerials(*prefix, nextSerialBatch(*prefix), missing)) {
        // The serial that completes the line may close the form inside CreateClick; without this
        // test the loop would go on adding to a closed form.
        if (result() == 1)
            return;
        EdSerial->setText(serial);
        CreateClick();
    }
}

void TFFactorSerial::ImportClick()
{
    bool ok = true;
    const WorkbookColumnAnswer answer = WorkbookColumnHook.call(ok, this, 1);
    if (!ok || !answer.read)
        return;
    // From the last used row up, for as long as fewer rows than the request were read.
    int read = 0;
    // With 10 rows and 4 requested, the rows at indexes 9, 8, 7 and 6 are read. A row that
    // CreateClick refuses still counts as read, and rows already on the line do not lower the
    // limit.
    for (qsizetype i = answer.rows.size() - 1; i >= 0 && read < requested() && result() != 1; --i, ++read) {
        EdSerial->setText(answer.rows.at(i));
        CreateClick();
    }
}

// Fills the count boxes itself instead of calling CountSerials, which could close the form on its
// own. Here the decision is left to closeWhenSplit, with the policy's rule and message for unequal
// numbers.
bool TFFactorSerial::OkClick()
{
    SerialGrid->load(store().rows());
    const int n = store().count();
    EdSelectedR->setValue(n);
    EdSelectedH->setValue(n);
    return closeWhenSplit(double(n) == EdRequest->value(), m_policy.refuseUnequalCount,
                          m_policy.unequalCount);
}

// Returning true consumes the key, so it reaches neither the box nor the base class. Keys not
// taken here go on to the base class, among them Enter in an empty serial box.
bool TFFactorSerial::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == EdSerial && enter && !EdSerial->text().trimmed().isEmpty()) {
            CreateClick();
            return true;
        }
        if (watched == EdSerial && key == Qt::Key_F2) {
            GenerateClick();
            return true;
        }
        if (watched == EdSerial && key == Qt::Key_F5) {
            ImportClick();
            return true;
        }
        // Left and Down act like Enter in the search box, so Left does not move the text cursor
        // there.
        if (watched == EdSearch && (enter || key == Qt::Key_Left || key == Qt::Key_Down)) {
            SearchEnter();
            return true;
        }
    }
    return VariantLineDialog::eventFilter(watched, event);
}

} // namespace stock
