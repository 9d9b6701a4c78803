/*
 * Shows a saved outlet request by its number and lets the user correct, cancel or print it.
 * Looking up or stepping to a number loads the header and lines; starting a correction has the
 * server make a temporary copy, whose id in TmpGhabzID switches the form to editing. Line edits go
 * to that copy, are read back into the grid and mark the form as changed. Saving sends the copy to
 * replace the request under the same number, so the number stays locked meanwhile. The enabled
 * state of the save button also tells the closing code whether changes are pending.
 */
#include "UEditOzRequest.h"

#include "OzRequestLines.h"
#include "UOzRequest.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/ModalRunner.h"
#include "server/documents/DraftEditProcedures.h"
#include "server/documents/OutletRequests.h"
#include "server/invoices/InvoiceTotals.h"
#include "stock/NoteLineRules.h"
#include "stock/StockCommon.h"
#include "stock/USelectKalaToGhabz.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
namespace docs = server::documents;

namespace outlet
{

namespace
{

// The order is relied on elsewhere: the constructor hides columns 0 and 7 by index, and both
// queries in readLines select their fields in this sequence under these names. Move a column here
// and those places must follow.
QList<stock::StockColumn> editorColumns()
{
    return {{u"KalaRowId"_s, u"KalaRowId"_s}, {u"K_Qty2"_s, u"تعداد در کارتن"_s}, {u"U_Name"_s, u"واحد"_s},
            {u"K_Qty1"_s, u"مقدار"_s},        {u"K_Name1"_s, u"نام کالا"_s},      {u"K_Code"_s, u"کد کالا"_s},
            {u"A_Name"_s, u"نام انبار"_s},    {u"A_Code"_s, u"A_Code"_s}};
}

// Written for the alias H and appended after a trailing AND, so a query that uses it must name
// H_Draft as H.
const QString kEditorRequestRow = docs::outletRequestCondition(u"H"_s);

} // namespace

TFEditOzRequest::TFEditOzRequest(QWidget* owner) : QWidget(owner)
{
    setObjectName(QLatin1String(kFormName));
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* header = new QFormLayout;
    auto* numberRow = new QHBoxLayout;
    EdGhabzNu = new QLineEdit(this);
    EdGhabzNu->setLayoutDirection(Qt::LeftToRight);
    numberRow->addWidget(EdGhabzNu);
    const char* navCaptions[] = {"اولين", "قبلي", "بعدي", "آخرين"};
    // The button's index is cast straight to Step, so the captions must stay in the order of that
    // enumeration: first, previous, next, last.
    for (int i = 0; i < 4; ++i) {
        Nav[i] = new QPushButton(QString::fromUtf8(navCaptions[i]), this);
        numberRow->addWidget(Nav[i]);
        connect(Nav[i], &QPushButton::clicked, this, [this, i] { Navigate(Step(i)); });
    }
    header->addRow(u"شماره :"_s, numberRow);
    LDate = new QLabel(this);
    header->addRow(u"تاريخ :"_s, LDate);
    cxLookupAnbar = new QComboBox(this);
    // The user cannot change the warehouse; StartCorrection selects the outlet's own. The codes
    // are trimmed as item data so that its look-up of a trimmed code can match.
    cxLookupAnbar->setEnabled(false);
    for (const engine::Row& w : stock::yearRows(u"SELECT A_Code, A_Name FROM AnbarId ORDER BY A_Code"_s).rows)
        cxLookupAnbar->addItem(w[1].toString(), w[0].toString().trimmed());
    header->addRow(u"انبار پیش فرض شعبه:"_s, cxLookupAnbar);
    EdNote = new QLineEdit(this);
    header->addRow(u"شرح :"_s, EdNote);
    layout->addLayout(header);
    auto* search = new QHBoxLayout;
    EdSearchKala = new QLineEdit(this);
    LItems = new QLabel(this);
    search->addWidget(new QLabel(
        u"F2 = جستجوي کالا   F3 = حذف کالا   F4 = اصلاح مقادير    Shift+F6 = طرح کالا   Shift+F7 = سري ساخت کالا   Shift+F8 = سريال کالا"_s,
        this));
    search->addWidget(EdSearchKala, 1);
    search->addWidget(LItems);
    layout->addLayout(search);
    Grid = new stock::StockGrid(editorColumns(), this);
    Grid->setColumnHidden(0, true);
    Grid->setColumnHidden(7, true);
    keepRequestGridLayout(*Grid, editorColumns(), QLatin1String(kFormName));
    layout->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    BtnCorrect = new QPushButton(u"اصلاح   Insert"_s, this);
    BtnCancel = new QPushButton(u"ابطال    Del"_s, this);
    BtnSave = new QPushButton(u"ذخيره  Ctrl+S"_s, this);
    BtnPrint = new QPushButton(u"چاپ  Ctrl+P"_s, this);
    BtnClose = new QPushButton(u"بازگشت   Esc"_s, this);
    for (QPushButton* b : {BtnCorrect, BtnCancel, BtnSave, BtnPrint, BtnClose})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(BtnCorrect, &QPushButton::clicked, this, [this] { StartCorrection(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { CancelRequest(); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { SaveCorrection(false); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { PrintSavedRequest(); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { close(); });
    // textEdited fires for typing but not for setText, so code that sets the number itself has to
    // call numberChanged, as Navigate does.
    connect(EdGhabzNu, &QLineEdit::textEdited, this, [this] { numberChanged(); });
    connect(EdGhabzNu, &QLineEdit::returnPressed, this, [this] { ShowSavedRequest(); });
    EdSearchKala->installEventFilter(this);
    // Comes after all the widgets exist, because clearing touches the grid, the labels and the
    // buttons.
    ClearEditFields();
    BtnPrint->setEnabled(true); // at opening it answers that there is nothing to print
    EdGhabzNu->setFocus();
}

// Any name other than TEB_BKHR selects the purchase request. The kind decides the draft type, the
// access right and the texts, so it has to be set before a request is looked up.
void TFEditOzRequest::setKindName(const QString& name)
{
    m_kind = name == u"TEB_BKHR"_s ? TEB_BKHR : TEB_KHR;
    setWindowTitle(m_kind == TEB_BKHR ? u"مشاهده و اصلاح درخواست برگشت کالا"_s
                                      : u"مشاهده و اصلاح درخواست خرید کالا"_s);
}

QString TFEditOzRequest::title() const
{
    return m_kind == TEB_BKHR ? u"سفارش برگشت کالا"_s : u"سفارش خرید کالا"_s;
}

// Empties what is shown but leaves the typed number in its box, so that the user can amend it
// after a failed look-up. Ending with numberChanged also closes the actions that need a shown
// request.
void TFEditOzRequest::ClearEditFields()
{
    m_shownId = 0;
    m_lines = {};
    Grid->load(m_lines);
    LDate->clear();
    EdNote->clear();
    LItems->clear();
    numberChanged();
}

// Correcting and cancelling send the number in the box, not the id of the request on screen.
// Disabling them as soon as the number is edited keeps a half-typed number from being acted on;
// ShowSavedRequest opens them again once it has found the request.
void TFEditOzRequest::numberChanged()
{
    ChangedTmpGhabz = false;
    for (QPushButton* b : {BtnCorrect, BtnCancel, BtnSave, BtnPrint})
        b->setEnabled(false);
    EdSearchKala->setEnabled(false);
    EdNote->setEnabled(false);
}

// KalaRowId means a row of TmpDFactor during a correction and a row of D_Draft otherwise, so the
// editing methods may use it only while correcting. The left joins keep a line whose unit or
// warehouse name is not found, with that name empty.
void TFEditOzRequest::readLines()
{
    // Every line of the request, whether or not its item has a stock row in its warehouse: each goes to
    // the head office.
    if (correcting())
        m_lines = stock::yearRows(uR"sql(
            SELECT T.RowID AS KalaRowId, T.K_Qty2, U.Name AS U_Name, T.K_Qty1, K.K_Name1, T.K_Code, A.A_Name, T.A_Code
            FROM TmpDFactor T JOIN KalaId K ON K.K_Code = T.K_Code LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
                LEFT JOIN AnbarId A ON A.A_Code = T.A_Code
            WHERE T.Id = :Id ORDER BY T.RowID)sql"_s,
                                  {{u"Id"_s, TmpGhabzID}});
    else
        m_lines = stock::yearRows(uR"sql(
            SELECT D.RowID AS KalaRowId, D.K_Qty2, U.Name AS U_Name, D.K_Qty1, K.K_Name1, D.K_Code, A.A_Name, D.A_Code
            FROM D_Draft D JOIN KalaId K ON K.K_Code = D.K_Code LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
                LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
                LEFT JOIN Inventory I ON I.A_Code = D.A_Code AND I.K_Code = D.K_Code
            WHERE D.D_Id = :Id ORDER BY D.RowID)sql"_s,
                                  {{u"Id"_s, m_shownId}});
    Grid->load(m_lines);
}

bool TFEditOzRequest::ShowSavedRequest()
{
    const QString typed = EdGhabzNu->text().trimmed();
    if (typed.isEmpty())
        return false;
    bool ok = false;
    const qint64 number = typed.toLongLong(&ok);
    // Zero, negative and non-numeric input is turned away unless the user holds the DeSodereSanad
    // right. With that right the look-up runs: -3 searches for -3, while text that is no number
    // has been converted to 0 and searches for 0.
    if ((!ok || number <= 0) && !CurrentAccess.DeSodereSanad) {
        ShowInfoMessage(
            u"قبض انبار نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد"_s);
        EdGhabzNu->clear();
        return false;
    }
    // Number, type and outlet condition must all match, so a number that belongs to a draft of
    // another type counts as not found.
    const engine::ResultSet h = stock::yearRows(uR"sql(
        SELECT H.Id, H.Items, H.Note, H.Draft_ShDate FROM H_Draft H
        WHERE H.D_Kind = '1' AND H.D_Type = :T AND H.NuDraft = :N AND )sql"_s +
                                                    kEditorRequestRow,
                                                {{u"T"_s, QString::number(dType())}, {u"N"_s, number}});
    if (h.isEmpty()) {
        ShowInfoMessage(title() + u" با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد"_s);
        ClearEditFields();
        EdGhabzNu->setFocus();
        EdGhabzNu->selectAll();
        return false;
    }
    // The id has to be stored before readLines, which selects the saved lines by it.
    m_shownId = h.rows[0][0].toLongLong();
    LItems->setText(h.rows[0][1].toString());
    EdNote->setText(h.rows[0][2].toString());
    LDate->setText(h.rows[0][3].toString());
    readLines();
    Grid->setFocus();
    BtnCorrect->setEnabled(true);
    BtnCancel->setEnabled(true);
    BtnPrint->setEnabled(true);
    BtnSave->setEnabled(false);
    return true;
}

// Reads the numbers afresh on each step, so requests added or cancelled since the last one are
// taken into account. Numbers of zero or below are left out and can be reached only by typing
// them. Without a number to go to, the form stays as it is.
void TFEditOzRequest::Navigate(Step step)
{
    if (correcting())
        return;
    const engine::ResultSet list = stock::yearRows(uR"sql(
        SELECT H.NuDraft FROM H_Draft H WHERE H.NuDraft > 0 AND H.D_Kind = '1' AND H.D_Type = :T AND )sql"_s +
                                                       kEditorRequestRow + u" ORDER BY H.NuDraft"_s,
                                                   {{u"T"_s, QString::number(dType())}});
    QVector<qint64> numbers;
    for (const engine::Row& r : list.rows)
        numbers << r[0].toLongLong();
    const std::optional<qint64> found =
        stock::stepNote(numbers, stock::typedNoteNumber(EdGhabzNu->text()), step);
    if (!found)
        return;
    EdGhabzNu->setText(QString::number(*found));
    // setText does not report an edit, so the actions are closed here before the look-up decides
    // whether to open them.
    numberChanged();
    ShowSavedRequest();
}

// Checks the fiscal year before the user's right, so a closed year refuses even a user with full
// rights. The year test is passed over when FDM0 is not there. Each refusal shows its own message,
// and callers simply return.
bool TFEditOzRequest::mayChange(TypeAmaliat operation) const
{
    if (FDM0 && !FDM0->ThisYearIsActive) {
        ShowInfoMessage(
            u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\nشما قادر به اصلاح اطلاعات در اين سال مالي نمي باشيد"_s);
        return false;
    }
    const AccessToAmaliat& right =
        m_kind == TEB_BKHR ? CurrentAccess.FOZ_RequestBKala : CurrentAccess.FOZ_RequestKala;
    if (!right.contains(operation)) {
        ShowInfoMessage(NoPermissionText());
        return false;
    }
    return true;
}

// The server copies the request into a temporary invoice and answers with the copy's id, or with a
// negative code that gives the reason for refusing. On a refusal TmpGhabzID is not touched, so the
// form goes on showing the saved request.
bool TFEditOzRequest::StartCorrection()
{
    if (!mayChange(TypeAmaliat::FA_Edit))
        return false;
    const CallOutcome out =
        RunServerCall({QLatin1String(kFormName),
                       u"Create_View_Draft;1"_s,
                       {{u"NuDraft"_s, EdGhabzNu->text().trimmed()},
                        {u"D_Kind"_s, u"1"_s},
                        {u"D_Type"_s, QString::number(dType())},
                        {u"Exporter"_s, QString::fromLatin1(docs::kOutletRequestExporter)}}});
    if (out.failed() || out.abandoned)
        return false;
    const int code = out.returnValue();
    if (code < 0) {
        switch (code) {
        case docs::ViewDraftFailed:
            ShowInfoMessage(u"خطا در هنگام ايجاد نمايش فاکتور"_s);
            break;
        case docs::ViewDraftConverted:
            ShowInfoMessage(
                u"برگه اي را که شما مي خواهيد آن را اصلاح کنيد به نوع ديگري تغيير حالت داده شده است \r\nمثلاً پيش فاکتور به فاکتور به فاکتور تبديل شده است و  ...\r\nشما نمي توانيد اين برگه را اصلاح نماييد"_s);
            break;
        case docs::ViewDraftGoodsIssued:
            ShowInfoMessage(u"براي اين درخواست قبلا خروجي از انبار صادر شده است"_s);
            break;
        case docs::ViewDraftNoLines:
            ShowInfoMessage(u"فاکتور مورد نظر فاقد اطلاعات است"_s);
            break;
        default:
            ShowInfoMessage(u"شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"_s);
        }
        EdGhabzNu->setFocus();
        return false;
    }
    // Stored before readLines, which from now on reads the temporary copy instead of the saved
    // lines.
    TmpGhabzID = code;
    BtnPrint->setText(u"ذخيره و چاپ"_s);
    readLines();
    // When the option holds no warehouse from the list, findData gives -1 and the box has no
    // current entry. warehouse() is then empty, and PickItem and SearchEntered ask for a warehouse
    // instead of adding an item.
    const QString own =
        stock::yearScalar(u"SELECT Oz_AnbarID FROM Oz_Option ORDER BY R_ID LIMIT 1"_s).toString().trimmed();
    cxLookupAnbar->setCurrentIndex(cxLookupAnbar->findData(own));
    EdSearchKala->setEnabled(true);
    // Printing in a correction means saving first, as the new caption says, so it waits until
    // markChanged reports a change.
    BtnPrint->setEnabled(false);
    ShowInfoMessage(
        u"هماکنون شما ميتوانيد محتويات قبض انبار را تغيير دهيد\rفراموش نکنيد که بعد از اتمام، تغييرات را ذخيره نماييد وگرنه تغييرات لحاظ نميگردد"_s);
    // The save sends the number in the box as the request to replace. Stepping or retyping during
    // a correction would point the copy at another request, so both are blocked.
    for (QPushButton* b : Nav)
        b->setEnabled(false);
    EdGhabzNu->setReadOnly(true);
    BtnCorrect->setEnabled(false);
    BtnCancel->setEnabled(true);
    Grid->setFocus();
    return true;
}

// Called after a line has been added, updated or deleted in the copy. It opens saving, printing
// and the note, and reads the item count from the temporary header, so the database changes must
// be finished before it runs.
void TFEditOzRequest::markChanged()
{
    ChangedTmpGhabz = true;
    BtnSave->setEnabled(true);
    BtnPrint->setEnabled(true);
    EdNote->setEnabled(true);
    LItems->setText(stock::yearScalar(u"SELECT Items FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, TmpGhabzID}})
                        .toString());
}

QString TFEditOzRequest::warehouse() const
{
    return cxLookupAnbar->currentData().toString();
}

// No inStockList is passed, so an item without a stock row is refused and the caller gives up
// before the dialog is shown.
bool TFEditOzRequest::fillQtyDialog(stock::TFSelectKalaToGhabz& d, const QString& aCode, const QString& kCode)
{
    // The outlet's own kind of dialog: no stock limit, even for a return request.
    return fillRequestQtyDialog(d, TmpGhabzID, stock::SelectedGhabzKind::ToOutlet,
                                m_kind == TEB_BKHR ? SF_PishFactor_Fo : SF_PishFactor_KH, aCode, kCode);
}

// The item comes with the warehouse code from the picker's answer, not from the combo box. The
// search box is emptied and focused even when nothing was chosen, ready for the next entry.
void TFEditOzRequest::PickItem(const QString& firstTyped)
{
    if (!correcting())
        return;
    if (warehouse().isEmpty()) {
        ShowInfoMessage(u"لطفا\" انبار را انتخاب نماييد."_s);
        return;
    }
    if (const auto chosen = PickWarehouseGoods(warehouse(), firstTyped, this))
        EnterItem(chosen->aCode, chosen->kCode);
    EdSearchKala->clear();
    EdSearchKala->setFocus();
}

// A code that is found goes straight to the quantity dialog. One that is not found opens the
// picker without the typed text, and PickItem then clears the box itself.
void TFEditOzRequest::SearchEntered()
{
    if (!correcting())
        return;
    if (warehouse().isEmpty()) {
        ShowInfoMessage(u"لطفا\" انبار را انتخاب نماييد."_s);
        return;
    }
    const QString found = findWarehouseItem(warehouse(), EdSearchKala->text().trimmed());
    if (found.isEmpty()) {
        PickItem();
        return;
    }
    EnterItem(warehouse(), found);
    EdSearchKala->clear();
}

// Gathers the quantity for one item and either adds a line or rewrites the existing one. Nothing
// is written to the copy until the dialog is accepted, so cancelling it leaves the lines as they
// were.
bool TFEditOzRequest::EnterItem(const QString& aCode, const QString& kCode)
{
    stock::TFSelectKalaToGhabz d(this);
    if (!fillQtyDialog(d, aCode, kCode))
        return false;
    bool repeat = true;
    const double existingRow = applyRequestRepeatRule(d, TmpGhabzID, aCode, kCode, repeat);
    if (ModalRunner::exec(d) != 1)
        return false;
    // With no earlier line the row is 0 and a line is added. With row 7 and Yes to a repeat a
    // second line is added as well; with row 7 and `repeat` false, row 7 is updated instead.
    if (repeat || existingRow == 0)
        return AddTempLine(aCode, kCode, d.CxQty->value(), d.CxWidth->value(), d.CxHeight->value(),
                           d.CxNum->value());
    UpdateTempLine(existingRow, d.CxQty->value(),
                   {{d.CxWidth->value(), d.CxHeight->value(), d.CxNum->value()}});
    return true;
}

// The line is read again from the copy because the grid has no columns for width, height and
// number. The query asks for both the copy's id and the row id, so a row of another temporary
// invoice cannot be opened.
bool TFEditOzRequest::ChangeLine()
{
    if (!correcting() || m_lines.isEmpty() || !Grid->hasCurrent())
        return false;
    const qint64 rowId = Grid->currentValue(u"KalaRowId"_s).toLongLong();
    const engine::ResultSet line = stock::yearRows(uR"sql(
        SELECT A_Code, K_Code, K_Qty1, K_Width, K_Height, K_Num FROM TmpDFactor WHERE Id = :T AND RowID = :R)sql"_s,
                                                   {{u"T"_s, TmpGhabzID}, {u"R"_s, rowId}});
    if (line.isEmpty())
        return false;
    const engine::Row& l = line.rows[0];
    stock::TFSelectKalaToGhabz d(this);
    // Only from the item list: an item without a stock row in its warehouse leaves the line as it is.
    if (!fillQtyDialog(d, l[0].toString().trimmed(), l[1].toString().trimmed()))
        return false;
    // The line's own values go in after fillQtyDialog, which has by then set the item's decimals
    // and enabled its sections.
    d.RecordId = double(rowId);
    d.SelectedKalaEditQty = l[2].toDouble();
    d.CxQty->setValue(l[2].toDouble());
    d.CxWidth->setValue(l[3].toDouble());
    d.CxHeight->setValue(l[4].toDouble());
    d.CxNum->setValue(l[5].toDouble());
    if (ModalRunner::exec(d) != 1)
        return false;
    UpdateTempLine(double(rowId), d.CxQty->value(),
                   {{d.CxWidth->value(), d.CxHeight->value(), d.CxNum->value()}});
    return true;
}

// Works for a saved request as well as during a correction, but stops when the item does not use
// the kind of detail asked for.
void TFEditOzRequest::ViewLineVariant(LineDetailsKind kind)
{
    if (m_lines.isEmpty() || !Grid->hasCurrent())
        return;
    const QString kCode = Grid->currentValue(u"K_Code"_s).toString().trimmed();
    const bool has = kind == LineDetailsKind::TmpModel ? KalaHasModel(kCode, true)
                     : kind == LineDetailsKind::TmpExp ? KalaHasExpDate(kCode, true)
                                                       : KalaHasSerial(kCode, true);
    if (!has)
        return;
    LineDetailsRequest r;
    r.kind = kind;
    // A saved request's rows are read only through its correction copy.
    r.header = correcting() ? TmpGhabzID : 0;
    r.lineRowId = correcting() ? Grid->currentValue(u"KalaRowId"_s).toDouble() : 0;
    r.kalaCode = kCode;
    r.kalaName = Grid->currentValue(u"K_Name1"_s).toString();
    r.anbarName = Grid->currentValue(u"A_Name"_s).toString();
    r.quantity = Grid->currentValue(u"K_Qty1"_s).toDouble();
    r.owner = this;
    ShowLineDetails(r);
}

// Adds the line through the server call rather than a plain insert, since the call gives back the
// new row's id. The line goes in with a fixed price of one unit and zero in the other money
// fields. False means that no line was taken into the grid.
bool TFEditOzRequest::AddTempLine(const QString& aCode, const QString& kCode, double qty, double width,
                                  double height, double num)
{
    if (!correcting())
        return false;
    // The box size is read for the carton count, which is stored beside the quantity in K_Qty2.
    const double box =
        stock::yearScalar(u"SELECT K_NuInBox FROM KalaId WHERE K_Code = :K"_s, {{u"K"_s, kCode}}).toDouble();
    const CallOutcome out = RunServerCall({QLatin1String(kFormName),
                                           u"N_TmpBill_Record;1"_s,
                                           {{u"Tmp_Id"_s, TmpGhabzID},
                                            {u"A_Code"_s, aCode},
                                            {u"K_Code"_s, kCode},
                                            {u"K_Desc"_s, QVariant()},
                                            {u"K_Qty"_s, qty},
                                            {u"K_Qty2"_s, stock::cartonCount(qty, box)},
                                            {u"Price"_s, QVariant::fromValue(Currency::fromUnits(1))},
                                            {u"Takhfif"_s, 0},
                                            {u"K_Profit"_s, 0},
                                            {u"K_Tax"_s, 0},
                                            {u"K_Duty"_s, 0},
                                            {u"Hazineh"_s, 0},
                                            {u"Id_NIR"_s, 0.0},
                                            {u"K_Width"_s, width},
                                            {u"K_Height"_s, height},
                                            {u"K_Num"_s, num},
                                            {u"K_Weight"_s, 0},
                                            {u"KAward_PId"_s, QVariant()}}});
    if (out.failed() || out.abandoned)
        return false;
    // A negative answer is reported to the user, and anything else but 1 ends without a message.
    // Only 1 goes on to use the row id in Id_NIR, which was sent as 0.0 to receive it.
    if (out.returnValue() < 0) {
        ShowInfoMessage(u"Error In Insert Record To Temp Factor"_s);
        return false;
    }
    if (out.returnValue() != 1)
        return false;
    const double rowId = out.output(u"Id_NIR"_s).toDouble();
    // The order matters: the choices need the new row's id, the reload brings the row into the
    // grid, and only then can it be located and made current.
    attachRequestLineVariants(QLatin1String(kFormName), TmpGhabzID, aCode, kCode, rowId);
    readLines();
    Grid->locate(u"KalaRowId"_s, qint64(rowId));
    markChanged();
    return true;
}

// Keeps the carton count in step with the quantity: 30 with 12 in a box gives 2.5, and 10 gives
// 0.833. A box size of zero or less gives 0, which also avoids a division by zero. Without
// `dimensions` the stored width, height and number stay unchanged; when given, they must come in
// the order width, height, number.
void TFEditOzRequest::UpdateTempLine(double rowId, double qty,
                                     std::optional<std::array<double, 3>> dimensions)
{
    stock::yearExec(uR"sql(UPDATE TmpDFactor SET K_Qty1 = :Q,
            K_Qty2 = (SELECT CASE WHEN K.K_NuInBox > 0 THEN ROUND(:Q / K.K_NuInBox, 3) ELSE 0 END FROM KalaId K
                WHERE K.K_Code = TmpDFactor.K_Code)
        WHERE Id = :T AND RowID = :R)sql"_s,
                    {{u"Q"_s, qty}, {u"T"_s, TmpGhabzID}, {u"R"_s, qint64(rowId)}});
    if (dimensions)
        stock::yearExec(
            u"UPDATE TmpDFactor SET K_Width = :W, K_Height = :H, K_Num = :N WHERE Id = :T AND RowID = :R"_s,
            {{u"W"_s, (*dimensions)[0]},
             {u"H"_s, (*dimensions)[1]},
             {u"N"_s, (*dimensions)[2]},
             {u"T"_s, TmpGhabzID},
             {u"R"_s, qint64(rowId)}});
    // The column keeps its value, but the header row is still updated after its lines have changed
    // and before markChanged reads the item count from it.
    stock::yearExec(u"UPDATE TmpHFactor SET Un_Takhfif = Un_Takhfif WHERE Id = :T"_s, {{u"T"_s, TmpGhabzID}});
    readLines();
    Grid->locate(u"KalaRowId"_s, qint64(rowId));
    markChanged();
}

// Removes the line from the copy only; the saved request keeps it until the correction is saved.
// The last line may be deleted too, but SaveCorrection then refuses and points the user to
// cancelling.
void TFEditOzRequest::DeleteTempLine()
{
    if (!correcting() || !Grid->hasCurrent())
        return;
    if (AskMessage(u"آيا مطمئن به حذف اين کالا هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    stock::yearExec(u"DELETE FROM TmpDFactor WHERE Id = :T AND RowID = :R"_s,
                    {{u"T"_s, TmpGhabzID}, {u"R"_s, Grid->currentValue(u"KalaRowId"_s).toLongLong()}});
    stock::yearExec(u"UPDATE TmpHFactor SET Un_Takhfif = Un_Takhfif WHERE Id = :T"_s, {{u"T"_s, TmpGhabzID}});
    readLines();
    markChanged();
}

// Replaces the saved request with the temporary copy and, if asked, prints the result. On each
// false return TmpGhabzID and the save button are left alone, so the user can put the lines right
// and save again.
bool TFEditOzRequest::SaveCorrection(bool print)
{
    if (m_lines.isEmpty()) {
        ShowInfoMessage(
            u"هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام فاکتور لطفا\" از کليد ابطال استفاده نماييد"_s);
        BtnCancel->setFocus();
        return false;
    }
    const QString number = EdGhabzNu->text().trimmed();
    if (number.isEmpty()) {
        ShowInfoMessage(u"لطفا\" شماره قبض انتقال کالا را وارد نماييد"_s);
        EdGhabzNu->setFocus();
        return false;
    }
    // The edited description is kept: the correction takes its note from the temporary header.
    stock::yearExec(u"UPDATE TmpHFactor SET Note = :N WHERE Id = :T"_s,
                    {{u"N"_s, EdNote->text().trimmed()}, {u"T"_s, TmpGhabzID}});
    // The shared draft parameters are completed with the copy to read from and the number of the
    // request it replaces.
    engine::Params p = requestDraftParams(dType());
    p.insert(u"TmpId"_s, TmpGhabzID);
    p.insert(u"NuDraft"_s, number);
    const CallOutcome out = RunServerCall({QLatin1String(kFormName), u"Correction_Draft;1"_s, p});
    if (out.failed() || out.abandoned)
        return false;
    const QString second = u"لطفا\" با پشتيباني برنامه تماس بگيريد"_s;
    // The listed codes are refusals that keep the correction open. What falls to the default goes
    // on as a successful save.
    switch (out.returnValue()) {
    case docs::CorrectDraftFailed:
        ShowInfoMessage(u"خطا در هنگام اصلاح فاکتور\r\n"_s + second);
        EdGhabzNu->setFocus();
        return false;
    case docs::CorrectDraftNoParty:
        ShowInfoMessage(u"خطا در ثبت فاکتور اصلاح شده\r\n"_s + second);
        EdGhabzNu->setFocus();
        return false;
    case docs::CorrectDraftMissing:
        ShowInfoMessage(u"خطا در حذف فاکتور مورد نظر جهت اصلاح\r\n"_s + second);
        EdGhabzNu->setFocus();
        return false;
    case docs::CorrectDraftConverted:
        ShowInfoMessage(
            u"برگه اي را که شما مي خواهيد آن را اصلاح کنيد به نوع ديگري تغيير حالت داده شده است \r\nمثلاً پيش فاکتور به فاکتور به فاکتور تبديل شده است و  ...\r\nشما نمي توانيد اين برگه را اصلاح نماييد"_s);
        EdGhabzNu->setFocus();
        return false;
    case docs::CorrectDraftGoodsIssued:
        ShowInfoMessage(
            u"براي اين درخواست قبلا خروجي انبار صادر شده است\r\nشما نمي توانيد اين درخواست خريد را اصلاح نماييد"_s);
        EdGhabzNu->setFocus();
        return false;
    case docs::CorrectDraftBadLine:
        ShowInfoMessage(u"کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن مشخص نشده است"_s);
        EdGhabzNu->setFocus();
        return false;
    default:
        break; // -1 and any other answer: corrected
    }
    ShowInfoMessage(u"فاکتور مورد نظر اصلاح شد"_s);
    if (FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), 2, u"درخواست خرید"_s, number);
    // Runs after the correction succeeded, because the print is asked for by number and should
    // show the new lines.
    if (print)
        PrintOzRequest(dType(), number.toLongLong(), u"1"_s, QString::number(dType()), false);
    // The correction state is cleared before close(), because FormClose takes an enabled save
    // button as unsaved work and would ask again. When the save was started by FormClose, the form
    // is already closing, and m_inClose prevents a second close from within the first.
    TmpGhabzID = 0;
    ChangedTmpGhabz = false;
    BtnSave->setEnabled(false);
    if (!m_inClose)
        close();
    return true;
}

// Deletes the saved request by its number, whether or not a correction is under way, and needs the
// delete right rather than the edit right. In the refused cases the form stays open with its state
// unchanged.
bool TFEditOzRequest::CancelRequest()
{
    if (!mayChange(TypeAmaliat::FA_Del))
        return false;
    if (AskMessage(u"آيا مطمئن به ابطال سفارش هستيد ؟"_s, MsgWarning, MbYesNo) != MrYes)
        return false;
    const QString number = EdGhabzNu->text().trimmed();
    const CallOutcome out =
        RunServerCall({QLatin1String(kFormName),
                       u"Del_Draft;1"_s,
                       {{u"NuDraft"_s, number},
                        {u"D_Kind"_s, u"1"_s},
                        {u"D_Type"_s, QString::number(dType())},
                        {u"Exporter"_s, QString::fromLatin1(docs::kOutletRequestExporter)}}});
    if (out.failed() || out.abandoned)
        return false;
    switch (out.returnValue()) {
    case docs::DraftDeleted:
        ShowInfoMessage(u"فاکتور مورد نظر به درستي حذف شد"_s);
        if (FDM1)
            FDM1->SabteUserActivity(CurrentUserCode.toInt(), 3, u"درخواست خرید"_s, number);
        if (correcting()) {
            // The header alone: its lines go by their reference to it, without a recompute of the going
            // header per line.
            server::invoices::removeTmpInvoice(ActiveYearConnection().engineConnection(), TmpGhabzID);
        }
        // As after a save, the state is reset first so that closing does not offer to save changes
        // to a request that no longer exists.
        TmpGhabzID = 0;
        ChangedTmpGhabz = false;
        BtnSave->setEnabled(false);
        close();
        return true;
    case docs::DelDraftFailed:
        ShowInfoMessage(u"خطا در حذف فاکتور موقت"_s);
        Grid->setFocus();
        return false;
    case docs::DelDraftGoodsIssued:
        ShowInfoMessage(u"براي اين درخواست قبلا خروجي از انبار صادر شده است"_s);
        return false;
    case docs::DelDraftConverted:
        ShowInfoMessage(u"اين فاکتور به نوع ديگري تبديل شده است. امکان حذف وجود ندارد"_s);
        EdGhabzNu->setFocus();
        return false;
    case docs::DelDraftMissing:
        ShowInfoMessage(u"شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"_s);
        EdGhabzNu->setFocus();
        return false;
    default:
        return false;
    }
}

// Printing works from the saved request, so pending changes are saved first and SaveCorrection
// prints them itself. If that save is refused, nothing is printed.
void TFEditOzRequest::PrintSavedRequest()
{
    if (correcting() && ChangedTmpGhabz) {
        SaveCorrection(true);
        return;
    }
    if (m_lines.isEmpty()) {
        ShowInfoMessage(u"اطلاعاتي براي چاپ وجود ندارد"_s);
        return;
    }
    const QString number = EdGhabzNu->text().trimmed();
    if (number.isEmpty()) {
        ShowInfoMessage(u"لطفا\" شماره قبض انتقال کالا را وارد نماييد"_s);
        EdGhabzNu->setFocus();
        return;
    }
    PrintOzRequest(dType(), number.toLongLong(), u"1"_s, QString::number(dType()), false);
}

// True lets the form close. Answering No closes it without applying the changes, so the saved
// request stays as it was before the correction; answering Yes closes it only if the save
// succeeds.
bool TFEditOzRequest::FormClose()
{
    if (!BtnSave->isEnabled())
        return true;
    if (AskMessage(u"اصلاحات شما ذخيره نشده است. آيا مايل به ذخيره اطلاعات اصلاح شده هستيد ؟"_s, MsgWarning,
                   MbYesNo) != MrYes)
        return true;
    // A failing save keeps the correction open.
    m_inClose = true;
    const bool saved = SaveCorrection(false);
    m_inClose = false;
    return saved;
}

// Receives the keys that the focused child has not used, so Delete or Home inside an editable text
// box does not reach it. Shortcuts bypass the buttons, which is why those tied to a button test
// that it is enabled. F2, F3 and F4 need no such test, as their methods check for a correction
// themselves.
void TFEditOzRequest::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Insert:
        if (BtnCorrect->isEnabled())
            StartCorrection();
        return;
    case Qt::Key_Delete:
        if (BtnCancel->isEnabled())
            CancelRequest();
        return;
    case Qt::Key_F2:
        PickItem();
        return;
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
        if (e->modifiers() & Qt::ShiftModifier) {
            ViewLineVariant(e->key() == Qt::Key_F6   ? LineDetailsKind::TmpModel
                            : e->key() == Qt::Key_F7 ? LineDetailsKind::TmpExp
                                                     : LineDetailsKind::TmpSerial);
            return;
        }
        // Without Shift, F6 to F8 end here and do nothing.
        break;
    case Qt::Key_F3:
        DeleteTempLine();
        return;
    case Qt::Key_F4:
        ChangeLine();
        return;
    case Qt::Key_S:
        if (ctrl && BtnSave->isEnabled())
            SaveCorrection(false);
        return;
    case Qt::Key_P:
        if (ctrl && BtnPrint->isEnabled())
            PrintSavedRequest();
        return;
    case Qt::Key_Home:
        Navigate(Step::First);
        return;
    // Page Down steps back and Page Up steps forward.
    case Qt::Key_PageDown:
        Navigate(Step::Previous);
        return;
    case Qt::Key_PageUp:
        Navigate(Step::Next);
        return;
    case Qt::Key_End:
        Navigate(Step::Last);
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

// Sees the search box's keys before the box does. Returning true stops a key there, so a letter
// opens the picker instead of being typed, while a digit goes on to the box.
bool TFEditOzRequest::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != EdSearchKala || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    if (takeRequestSearchKey(
            *static_cast<QKeyEvent*>(event), *Grid, [this] { SearchEntered(); },
            [this](const QString& letter) { PickItem(letter); }))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Ignoring the event keeps the window open, which happens when the user wanted to save and the
// save was refused.
void TFEditOzRequest::closeEvent(QCloseEvent* e)
{
    if (FormClose())
        e->accept();
    else
        e->ignore();
}

// Must run before the form is requested by its class name. The form is created for the purchase or
// return kind only once setKindName has been called on it.
void registerEditOzRequestForm()
{
    RegisterFormClass(u"TFEditOzRequest"_s,
                      [](QWidget* owner) -> QWidget* { return new TFEditOzRequest(owner); });
}

} // namespace outlet
