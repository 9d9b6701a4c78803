/*
 * Builds one entry form for two kinds of outlet request, a purchase and a return, with the
 * differences held in a small table. Lines go straight into a temporary invoice in the database
 * under TmpFaktorID. The grid and m_lines are only a copy, so each change to the lines is followed
 * by RefreshLines and AssighHeadTemp. Items come in by search, picker or whole-stock command, and
 * a save runs ValidateRequest, SaveRequest, an optional print and then StartNewRequest. Closing
 * goes through FormClose, which decides whether the temporary rows may be dropped.
 */
#include "UOzRequest.h"

#include "OzRequestLines.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ItemLists.h"
#include "core/data/MemoryConnection.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/report/DraftPrints.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/GridExport.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/MultiItemPicker.h"
#include "server/documents/DraftProcedures.h"
#include "server/documents/OutletRequests.h"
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
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
namespace docs = server::documents;

namespace outlet
{

namespace
{

// The order matters: ozRequestKind takes the purchase row by index 0 and the return row by index
// 1. The last two numbers are the print's draft type and draft kind, so a purchase prints with
// type 1 and kind 0, a return with type 0 and kind 2.
const OzRequestKind kKinds[] = {
    {OZ_KHRequest, 0, "ثبت سفارش خرید کالا", "درخواست خرید کالا از مرکز -", "ثبت درخواست خرید", false, false,
     1, 0},
    {Oz_BKHRequest, 1, "ثبت سفارش برگشت کالا", "درخواست مرجوع کردن کالابه مرکز -", "ثبت درخواست برگشت کالا ",
     true, true, 0, 2},
};

// The position of each column is part of the contract: the constructor hides columns by index and
// ties index 5, the box count, to an option. A column put in the middle shifts those numbers.
// Hidden columns must stay in the list, because ChangeLine and DeleteLine read RowID, A_Code and
// the dimensions from the grid by name.
QList<stock::StockColumn> lineColumns()
{
    return {{u"RowID"_s, u"RowID"_s},      {u"K_Code"_s, u"کد کالا"_s}, {u"K_Name1"_s, u"نام کالا"_s},
            {u"K_Qty1"_s, u"مقدار"_s},     {u"U_Name"_s, u"واحد"_s},    {u"K_Qty2"_s, u"تعداد در کارتن"_s},
            {u"A_Name"_s, u"نام انبار"_s}, {u"A_Code"_s, u"A_Code"_s},  {u"K_Width"_s, u"عرض"_s},
            {u"K_Height"_s, u"طول"_s},     {u"K_Num"_s, u"تعداد"_s},    {u"K_Thickness"_s, u"ضخامت"_s}};
}

// Takes the option row with the lowest R_ID. With no such row the answer is an empty string, which
// matches no warehouse in the combo box.
QString outletWarehouse()
{
    return stock::yearScalar(u"SELECT Oz_AnbarID FROM Oz_Option ORDER BY R_ID LIMIT 1"_s)
        .toString()
        .trimmed();
}

} // namespace

// Builds only the part that does not depend on a particular temporary invoice; SaveRequest adds
// NuDraft, TmpId and IDDraft before the call.
engine::Params requestDraftParams(int dType)
{
    // A null that still carries the string type. It differs from the empty QString given to
    // D_TarafAccCode and KindOfBalance, which is sent as a real, empty text.
    const QVariant none(QMetaType::fromType<QString>());
    engine::Params p{{u"D_Kind"_s, u"1"_s},
                     {u"D_Type"_s, QString::number(dType)},
                     {u"D_TarafAccCode"_s, QString()},
                     {u"KindOfBalance"_s, QString()},
                     {u"Exporter"_s, QString::fromLatin1(docs::kOutletRequestExporter)}};
    // Each customer and delivery field is sent by name with a null, so the call names them all
    // instead of leaving them out.
    for (const char* name :
         {"Customer_Title", "Customer_Addr", "Customer_Tel", "PlaceOfKalaDelivery", "Exp_PreFactor_Date",
          "GarantySharayet", "DescRiption", "V_Code", "PCode_MarketMan", "PCode_Messenger", "CustomerSign"})
        p.insert(QString::fromLatin1(name), none);
    return p;
}

// Whatever is not Oz_BKHRequest falls back to the purchase row, so there is no failing answer. The
// reference points into a static table and stays valid for the whole run.
const OzRequestKind& ozRequestKind(Type_OzDraft kind)
{
    return kind == Oz_BKHRequest ? kKinds[1] : kKinds[0];
}

// The kind is copied into m_kind, so a later change of Selected_OzDraft_Kind does not touch an
// open form. Without the outlet data module the form is a purchase request. Creating the form
// already opens a temporary invoice, through StartNewRequest at the end.
TFOzRequest::TFOzRequest(QWidget* owner)
    : QWidget(owner), m_kind(ozRequestKind(FDM_Outlet ? FDM_Outlet->Selected_OzDraft_Kind : OZ_KHRequest))
{
    setObjectName(QLatin1String(kFormName));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QString::fromUtf8(m_kind.caption));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    EdTarikh = new QLineEdit(this);
    EdTarikh->setObjectName(u"EdTarikh"_s);
    EdTarikh->setInputMask(u"9999/99/99"_s);
    EdTarikh->setLayoutDirection(Qt::LeftToRight);
    cxTextEdit2 = new QLineEdit(this);
    cxLookupAnbar = new QComboBox(this);
    // The user cannot change the warehouse by hand. It is set by code: the outlet's own one here,
    // the company default in showEvent, the line's one in ChangeLine, or the sole entry in
    // StartNewRequest.
    cxLookupAnbar->setEnabled(false);
    header->addRow(u"شماره :"_s, Edit1);
    header->addRow(u"تاريخ :"_s, EdTarikh);
    header->addRow(u"شرح :"_s, cxTextEdit2);
    header->addRow(u"انبار شعبه :"_s, cxLookupAnbar);
    layout->addLayout(header);
    auto* search = new QHBoxLayout;
    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit1->setObjectName(u"cxTextEdit1"_s);
    LItems = new QLabel(this);
    search->addWidget(new QLabel(u"F2 = اضافه کردن کالا   F3 = حذف کالا   F4 = اصلاح"_s, this));
    search->addWidget(cxTextEdit1, 1);
    search->addWidget(new QLabel(u"تعداد اقلام :"_s, this));
    search->addWidget(LItems);
    layout->addLayout(search);
    Grid = new stock::StockGrid(lineColumns(), this);
    // Columns by lineColumns' order: the row id, item code, warehouse code and dimensions stay hidden.
    for (const int c : {0, 1, 7, 8, 9, 10, 11})
        Grid->setColumnHidden(c, true);
    // The user's stored layout, then the box-count column by the company's option.
    keepRequestGridLayout(*Grid, lineColumns(), QLatin1String(kFormName));
    Grid->setColumnHidden(5, !CoOptions.P_WithR2);
    layout->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    BtnSave = new QPushButton(u"صدور Ctrl+S"_s, this);
    BtnSavePrint = new QPushButton(u"صدور و چاپ Ctrl+P"_s, this);
    BtnClose = new QPushButton(u"بازگشت  Esc"_s, this);
    BtnTools = new QToolButton(this);
    BtnTools->setText(u"ابزار"_s);
    BtnTools->setPopupMode(QToolButton::InstantPopup);
    auto* tools = new QMenu(BtnTools);
    tools->addAction(u"فراخوانی تمامی موجودی جهت مرجوع کردن به مرکز"_s, this, [this] { AddWholeStock(); });
    BtnTools->setMenu(tools);
    gridkit::makeRoomForMenuArrow(*BtnTools);
    // The button exists for both kinds and is only hidden for a purchase, so AddWholeStock has no
    // button there.
    BtnTools->setVisible(m_kind.wholeStockCommand);
    auto* fax = new QMenu(BtnSave);
    fax->addAction(u"صدور فاکتور و ارسال فاکس  "_s, this, [this] {
        SendFax = true;
        if (ValidateRequest())
            SaveRequest(true);
    });
    LTmpId = new QLabel(this);
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnSavePrint);
    buttons->addWidget(BtnTools);
    buttons->addStretch();
    buttons->addWidget(LTmpId);
    buttons->addWidget(BtnClose);
    layout->addLayout(buttons);
    connect(BtnSave, &QPushButton::clicked, this, [this] {
        if (ValidateRequest())
            SaveRequest(false);
    });
    connect(BtnSavePrint, &QPushButton::clicked, this, [this] {
        if (ValidateRequest())
            SaveRequest(true);
    });
    connect(BtnClose, &QPushButton::clicked, this, [this] { close(); });
    // These three widgets handle some keys themselves, so eventFilter has to see their keys first;
    // the other shortcuts arrive in keyPressEvent.
    cxTextEdit1->installEventFilter(this);
    Grid->installEventFilter(this);
    EdTarikh->installEventFilter(this);

    // The name is shown and the trimmed code is kept as item data. Lookups with findData compare
    // against that trimmed form, so a code must be trimmed before it is searched for.
    for (const engine::Row& w : stock::yearRows(u"SELECT A_Code, A_Name FROM AnbarId ORDER BY A_Code"_s).rows)
        cxLookupAnbar->addItem(w[1].toString(), w[0].toString().trimmed());
    EdTarikh->setText(DateToSolarStr(QDateTime::currentDateTime()));
    // An unknown warehouse gives -1, which clears the selection; CheckWarehouse then refuses line
    // entry until one is set.
    const int own = cxLookupAnbar->findData(outletWarehouse());
    cxLookupAnbar->setCurrentIndex(own);
    // Must come last: it fills the number, description, search and label widgets, loads the grid
    // and may select the only warehouse.
    StartNewRequest();
}

// Resets the form for the next request, both at creation and after each successful save. The old
// TmpFaktorID is simply replaced, so whatever still needs it must run before this.
void TFOzRequest::StartNewRequest()
{
    SendFax = false;
    // With no drafts of this type the query gives 1; with 41 as the highest number it gives 42. A
    // read that yields no number becomes 0 and is shown as 1 below. Nothing is reserved by this.
    const qint64 next = stock::yearScalar(uR"sql(
        SELECT COALESCE(MAX(NuDraft), 0) + 1 FROM H_Draft WHERE D_Kind = '1' AND D_Type = :T)sql"_s,
                                          {{u"T"_s, QString::number(m_kind.dType)}})
                            .toLongLong();
    Edit1->setText(QString::number(next > 0 ? next : 1));
    // The procedure's return value is the id of the new temporary header, and every later line
    // call and query uses it. A failed call leaves 0.
    const CallOutcome out = RunServerCall({QLatin1String(kFormName), u"New_TmpHFactor;1"_s, {}});
    TmpFaktorID = out.succeeded() ? out.returnValue() : 0;
    cxTextEdit2->clear();
    cxTextEdit1->clear();
    LTmpId->setText(QString::number(TmpFaktorID));
    // Both calls need the new TmpFaktorID, so they follow its assignment; they empty the grid and
    // set the item count for the fresh header.
    RefreshLines();
    AssighHeadTemp();
    if (cxLookupAnbar->count() == 1)
        cxLookupAnbar->setCurrentIndex(0);
}

// Rereads the lines from the database into m_lines and the grid. The emptiness checks in
// ValidateRequest, FormClose, ChangeLine and DeleteLine look at m_lines, so a change to TmpDFactor
// without this call makes them decide on old data.
void TFOzRequest::RefreshLines()
{
    // The first twelve fields follow the order of lineColumns; Price comes extra, for readers of
    // LineRows. The outer join keeps an item that has no unit, with an empty unit name. Ordering
    // by RowID keeps the lines in a steady order across reloads.
    m_lines = stock::yearRows(uR"sql(
        SELECT T.RowID, T.K_Code, K.K_Name1, T.K_Qty1, U.Name AS U_Name, T.K_Qty2, A.A_Name, T.A_Code,
            T.K_Width, T.K_Height, T.K_Num, K.K_Thickness, T.Price
        FROM TmpDFactor T JOIN KalaId K ON K.K_Code = T.K_Code JOIN AnbarId A ON A.A_Code = T.A_Code
            LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        WHERE T.Id = :T AND T.K_Kind = 'F' ORDER BY T.RowID)sql"_s,
                              {{u"T"_s, TmpFaktorID}});
    Grid->load(m_lines);
}

// Shows the count stored in the header rather than the number of rows in m_lines. After a line is
// updated or deleted, the header must be recomputed first or the old count is shown.
void TFOzRequest::AssighHeadTemp()
{
    LItems->setText(
        stock::yearScalar(u"SELECT Items FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, TmpFaktorID}})
            .toString());
}

// Checks in a fixed order and stops at the first problem, putting the focus on the field to mend.
// It changes no data, and callers run it before SaveRequest, which does not repeat these checks.
bool TFOzRequest::ValidateRequest()
{
    const QString dateText = EdTarikh->text().trimmed();
    if (!IsValidSolarDate(dateText)) {
        ShowInfoMessage(u"تاريخ را بصورت صحيح وارد نمائيد"_s);
        EdTarikh->setFocus();
        return false;
    }
    // Converted only after IsValidSolarDate has accepted the text; the comparisons below work on
    // calendar dates, not on the solar text.
    const QDate day = SolarStrToDate(dateText).date();
    // Two days of grace: if today is the 10th, the 12th passes silently and the 13th asks. The
    // question is whether to correct the date, so Yes stops the save and No lets it go on.
    if (day > QDate::currentDate().addDays(2) &&
        AskMessage(u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s,
                   MsgWarning, MbYesNo) == MrYes) {
        EdTarikh->setFocus();
        return false;
    }
    // Without the data module, or with a limit not set, the date stays invalid and that side is
    // not checked. Both limits are inclusive: the first and last day of the year are accepted.
    const QDateTime begin = FDM0 ? FDM0->BeginYearDate : QDateTime();
    const QDateTime end = FDM0 ? FDM0->EndYearDate : QDateTime();
    if (begin.isValid() && day < begin.date()) {
        ShowInfoMessage(u"تاريخ فاکتور نميتوان قبل از تاريخ شروع سال مالي باشد"_s);
        EdTarikh->setFocus();
        return false;
    }
    if (end.isValid() && day > end.date()) {
        ShowInfoMessage(u"تاريخ فاکتور نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s);
        EdTarikh->setFocus();
        return false;
    }
    if (m_lines.isEmpty()) {
        ShowInfoMessage(u"هيچ مقداري براي صدور وجود ندارد"_s);
        cxTextEdit1->setFocus();
        return false;
    }
    const QString number = Edit1->text().trimmed();
    if (number.isEmpty()) {
        ShowInfoMessage(u"لطفا\" شماره فاکتور را وارد نماييد"_s);
        Edit1->setFocus();
        return false;
    }
    bool ok = false;
    // Text that is not a whole number, or one too large for 64 bits, clears ok and gets the same
    // message as zero or a negative number.
    const qint64 n = number.toLongLong(&ok);
    if (!ok || n <= 0) {
        ShowInfoMessage(
            u"همينطوريش هم دو ميليارد و خرده اي شماره فاکتور مثبت براي انتخاب وجود دارد\rميشه بي خيال شماره فاکتور کوچکتر از صفر بشين"_s);
        Edit1->setFocus();
        return false;
    }
    return true;
}

// Writes the header fields, calls Sabte_Draft and turns its answer into a message. On any answer
// but a save the temporary rows are not removed here, so the user can correct the request and try
// again.
bool TFOzRequest::SaveRequest(bool print)
{
    const QString desc = cxTextEdit2->text().trimmed();
    const QString dateText = EdTarikh->text().trimmed();
    // An invalid date leaves the stored one in place, which matters when this public method is
    // called without ValidateRequest. The note is the kind's prefix followed by the typed
    // description, so it is never blank even if the description is.
    stock::yearExec(uR"sql(
        UPDATE TmpHFactor SET Tarikh_faktor = CASE WHEN :Valid = 1 THEN :Date ELSE Tarikh_faktor END,
            Pr_Haz_Haml = 0, Divided_Kind_Haz_Haml = 0, RefNu = '', RefNote = '', RefShDate = '', Usance = NULL,
            Note = :Note, TDesc = NULL, AccCode_HazFactor = ''
        WHERE Id = :T)sql"_s,
                    {{u"Valid"_s, IsValidSolarDate(dateText) ? 1 : 0},
                     {u"Date"_s, dateText},
                     {u"Note"_s, QString::fromUtf8(m_kind.notePrefix) + desc},
                     {u"T"_s, TmpFaktorID}});
    // The shared parameters come first, then those of this save. Lines are not sent: TmpId points
    // the procedure to the temporary invoice.
    engine::Params p = requestDraftParams(m_kind.dType);
    p.insert(u"NuDraft"_s, 0);
    p.insert(u"TmpId"_s, TmpFaktorID);
    p.insert(u"IDDraft"_s, 0);
    const CallOutcome out = RunServerCall({QLatin1String(kFormName), u"Sabte_Draft;1"_s, p});
    if (out.failed() || out.abandoned)
        return false; // logged and shown; the request stays for another try
    switch (out.returnValue()) {
    case docs::DraftNumberTaken:
        ShowInfoMessage(u"شماره فاکتور مورد نظر تکراري مي باشد."_s);
        Edit1->setFocus();
        return false;
    case docs::DraftNoParty:
        return false;
    case docs::DraftBadKind:
        ShowInfoMessage(u"خطا در هتگام صدور سفارش کالا"_s);
        Edit1->setFocus();
        return false;
    case docs::DraftBadLine:
        ShowInfoMessage(
            u"کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن تعيين نشده است!\rبراي صدور فاکتور تمامي کالاها بايد داراي مقدار و مبلغ بزرگتر از صفر باشند"_s);
        Grid->setFocus();
        return false;
    case docs::DraftNoLines:
        ShowInfoMessage(u"هيچ موردي براي صدور وجود ندارد"_s);
        cxTextEdit1->setFocus();
        return false;
    case docs::DraftNoHeader:
        ShowInfoMessage(u"شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد"_s);
        // Closing still goes through closeEvent and FormClose, so with lines in the grid the user
        // is asked first.
        close();
        return false;
    // Both answers count as success, so a request that was already saved is also logged, printed
    // if asked, and followed by a new one.
    case docs::DraftSaved:
    case docs::DraftSavedAlready:
        break;
    default:
        // Only a save counts as one: any other answer is a failure and the form stays as it was.
        ShowInfoMessage(u"خطا در هتگام صدور سفارش کالا"_s);
        return false;
    }
    // The number comes from the procedure's output, since NuDraft was sent as 0; the log entry and
    // the print use this value and not the text in Edit1.
    const qint64 number = out.output(u"NuDraft"_s).toLongLong();
    ShowInfoMessage(u"سفارش شما بدرستی ثبت شد"_s);
    if (FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), 1, u"سفارش کالا"_s, QString::number(number));
    if (print)
        PrintRequest(number);
    // Has to follow the print, because it clears SendFax, which PrintRequest passes on, and
    // replaces TmpFaktorID.
    StartNewRequest();
    return true;
}

void TFOzRequest::PrintRequest(qint64 number)
{
    PrintOzRequest(m_kind.dType, number, m_kind.printDraftType, m_kind.printDraftKind, SendFax);
}

void TFOzRequest::DeleteTmpHeader()
{
    // Its lines go by their reference to it, without a recompute of the going header per line.
    stock::yearExec(u"DELETE FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, TmpFaktorID}});
}

// Decides whether the form may close and removes the temporary invoice when it may. An empty
// request goes without a question; one with lines needs a Yes.
bool TFOzRequest::FormClose()
{
    AssighHeadTemp();
    if (m_lines.isEmpty()) {
        DeleteTmpHeader();
        return true;
    }
    // Under the automatic lock no question is asked, so the closing does not wait for an answer.
    if (FDM2 && FDM2->AutoLock)
        return true; // the start-up clean-up removes the temporary rows
    if (AskMessage(QString::fromUtf8(m_kind.closingTitle) +
                       u"شما دخيره نشده است و با خروج از اين قسمت داده هاي شما حذف مي گردند!"_s + u"\r\n"_s +
                       u"آيا مايل به خروج از اين قسمت بدون دخيره اطلاعات مي باشيد؟"_s,
                   MsgWarning, MbYesNo) == MrYes) {
        DeleteTmpHeader();
        return true;
    }
    // The user chose to stay, and the data module is told so through this flag.
    if (FDM2)
        FDM2->CanBeLock = false;
    return false;
}

// With nothing selected the combo's data is an invalid variant, which reads as an empty string, so
// one test covers both no selection and an empty code.
bool TFOzRequest::CheckWarehouse()
{
    if (cxLookupAnbar->currentData().toString().isEmpty()) {
        ShowInfoMessage(u"لطفا\" انبار را انتخاب نماييد."_s);
        return false;
    }
    return true;
}

// Opens the list picker when the company option asks for it and no letter was typed, otherwise the
// single-item picker. Cancelling the list picker does not fall through to the other one. In either
// case the search box ends empty and focused for the next item.
void TFOzRequest::PickItem(const QString& firstTyped)
{
    if (!CheckWarehouse())
        return;
    const QString aCode = cxLookupAnbar->currentData().toString();
    // A typed letter always opens the single-item picker.
    if (firstTyped.isEmpty() && CoOptions.ItemSearchForm == 1) {
        // The picker's kind follows Selected_OzFactor_Kind, not this form's m_kind; for other
        // values the request keeps its default kind.
        MultiItemPickRequest request;
        request.owner = this;
        if (FDM_Outlet && FDM_Outlet->Selected_OzFactor_Kind == SendToOz)
            request.kind = TSK_FO;
        else if (FDM_Outlet && FDM_Outlet->Selected_OzFactor_Kind == GetAzOz)
            request.kind = TSK_BFO;
        // The picker answers with the name of a table in the in-memory database, and
        // AddPickedKalas reads the chosen rows from there.
        if (const MultiItemPickAnswer picked = PickManyItems(request); picked.chosen)
            AddPickedKalas(picked.table);
    } else if (const auto chosen = PickWarehouseGoods(aCode, firstTyped, this)) {
        EnterItem(chosen->aCode, chosen->kCode);
    }
    cxTextEdit1->clear();
    cxTextEdit1->setFocus();
}

// Adds the picked rows one by one through AddRequestLine, without the quantity dialog. A failing
// row stops the loop, and the lines added before it stay in the request.
bool TFOzRequest::AddPickedKalas(const QString& table)
{
    // A table name cannot be bound as a parameter, so it is put into the text; the argument must
    // be a plain table name. The fields are read by position below, so the order of the select
    // list must match.
    const engine::ResultSet rows = memoryConnection().engineConnection().query(
        u"SELECT ACode, KalaId, Num, Price, K_NuInBox FROM %1 ORDER BY RID"_s.arg(table));
    const bool withProfit =
        CoOptions.CalcProfitOnFO && FDM_Outlet && FDM_Outlet->Selected_OzFactor_Kind == SendToOz;
    for (const engine::Row& r : rows.rows) {
        const QString aCode = r[0].toString().trimmed();
        const QString kCode = r[1].toString().trimmed();
        const double num = r[2].toDouble();
        const qint64 price = r[3].toLongLong();
        const double box = r[4].toDouble();
        // Boxes to three decimals: 10 pieces at 3 in a box give 3.333, and 12 at 4 give 3. A box
        // size of 0 gives 0 instead of a division by zero.
        const double qty2 = box == 0 ? 0 : std::round(num / box * 1000) / 1000;
        // Profit is worked out only for sending goods to an outlet with the option on. It is
        // rounded half up to whole units and passed on in raw form, as the price is.
        const qint64 profit = withProfit ? CalcLineProfit(kCode, Currency(), Currency(), EdTarikh->text(),
                                                          Currency::fromRaw(price), num)
                                               .round(0, Rounding::HalfUp)
                                               .raw()
                                         : 0;
        if (!AddRequestLine(aCode, kCode, num, qty2, price, 0, 0, 0, profit))
            return false;
    }
    return true;
}

// Looks the typed text up in the current warehouse. A match goes to the quantity dialog, anything
// else opens the picker. After a match the box is cleared even if the dialog was cancelled.
void TFOzRequest::SearchEntered()
{
    if (!CheckWarehouse())
        return;
    const QString code = cxTextEdit1->text().trimmed();
    const QString aCode = cxLookupAnbar->currentData().toString();
    const QString found = findWarehouseItem(aCode, code);
    if (found.isEmpty()) {
        PickItem();
        return;
    }
    EnterItem(aCode, found);
    cxTextEdit1->clear();
}

// One flag sets both the dialog's mode and its item list: a return uses ToHavaleh with
// SF_PishFactor_Fo, a purchase ToResid with SF_PishFactor_KH. The two choices must stay in step.
bool TFOzRequest::FillQtyDialog(stock::TFSelectKalaToGhabz& d, const QString& aCode, const QString& kCode,
                                bool* inStockList)
{
    return fillRequestQtyDialog(
        d, TmpFaktorID,
        m_kind.stockLimited ? stock::SelectedGhabzKind::ToHavaleh : stock::SelectedGhabzKind::ToResid,
        m_kind.stockLimited ? SF_PishFactor_Fo : SF_PishFactor_KH, aCode, kCode, inStockList);
}

// Does the work before the dialog is shown, as ApplyQtyDialog does the work after it. existingRow
// is written only on success, so the caller gives it a start value.
bool TFOzRequest::PrepareQtyDialog(stock::TFSelectKalaToGhabz& d, const QString& aCode, const QString& kCode,
                                   double& existingRow)
{
    if (!FillQtyDialog(d, aCode, kCode))
        return false;
    existingRow = applyRequestRepeatRule(d, TmpFaktorID, aCode, kCode, RepeatKala);
    return true;
}

// Turns the accepted dialog into a new line or a change of an existing one. With
// RepeatedItemAction 1, RepeatKala false and existingRow 57, row 57 is overwritten with the
// dialog's quantity; if the action is 0, RepeatKala is true or the row is 0, a line is added.
void TFOzRequest::ApplyQtyDialog(stock::TFSelectKalaToGhabz& d, double existingRow)
{
    const quint8 action = CoOptions.RepeatedItemAction;
    // New lines get a price of one unit. A request has no price field to fill in, while the text
    // shown for DraftBadLine demands an amount above zero on every line.
    if (action == 0 || RepeatKala || existingRow == 0)
        AddRequestLine(d.Anbar_Code, d.SelectedKalaCode, d.CxQty->value(), 0, Currency::fromUnits(1).raw(),
                       d.CxWidth->value(), d.CxHeight->value(), d.CxNum->value());
    else
        UpdateRequestLine(existingRow, d.CxQty->value(), d.CxWidth->value(), d.CxHeight->value(),
                          d.CxNum->value());
}

// Joins the two halves around the modal dialog. A result other than 1 means it was not accepted,
// and nothing is written.
bool TFOzRequest::EnterItem(const QString& aCode, const QString& kCode)
{
    stock::TFSelectKalaToGhabz d(this);
    double existingRow = 0;
    if (!PrepareQtyDialog(d, aCode, kCode, existingRow))
        return false;
    if (ModalRunner::exec(d) != 1)
        return false;
    ApplyQtyDialog(d, existingRow);
    return true;
}

// The single way a line is added from this form, apart from the whole-stock command. Price and
// profit are raw Currency values, not units. True means the procedure answered 1 and the grid
// already shows the new line.
bool TFOzRequest::AddRequestLine(const QString& aCode, const QString& kCode, double qty, double qty2,
                                 qint64 price, double width, double height, double num, qint64 profit)
{
    // Id_NIR goes in as 0 and comes back as the new row's id. Tax, duty, cost and weight are sent
    // as 0, and K_Kind 'F' is what RefreshLines filters on.
    const CallOutcome out = RunServerCall({QLatin1String(kFormName),
                                           u"N_TmpBill_Record;1"_s,
                                           {{u"Tmp_Id"_s, TmpFaktorID},
                                            {u"A_Code"_s, aCode},
                                            {u"K_Code"_s, kCode},
                                            {u"K_Desc"_s, QVariant()},
                                            {u"K_Qty"_s, qty},
                                            {u"K_Qty2"_s, qty2},
                                            {u"Price"_s, QVariant::fromValue(Currency::fromRaw(price))},
                                            {u"K_Profit"_s, QVariant::fromValue(Currency::fromRaw(profit))},
                                            {u"K_Tax"_s, 0},
                                            {u"K_Duty"_s, 0},
                                            {u"Hazineh"_s, 0},
                                            {u"Id_NIR"_s, 0.0},
                                            {u"K_Kind"_s, u"F"_s},
                                            {u"K_Width"_s, width},
                                            {u"K_Height"_s, height},
                                            {u"K_Num"_s, num},
                                            {u"K_Weight"_s, 0},
                                            {u"KAward_PId"_s, QVariant()}}});
    if (out.failed() || out.abandoned)
        return false;
    // Negative answers show an error, except -2, which ends quietly in the test below, like 0 or
    // any other value that is not 1.
    if (out.returnValue() < 0 && out.returnValue() != -2) {
        ShowInfoMessage(u"Error In Insert Record To Temp Factor"_s);
        RefreshLines();
        return false;
    }
    if (out.returnValue() != 1)
        return false;
    const double rowId = out.output(u"Id_NIR"_s).toDouble();
    // A quantity-dialog line has no box count: the store computes one from the item's box size.
    if (qty2 == 0)
        stock::yearExec(u"UPDATE TmpDFactor SET K_Qty2 = 0 WHERE RowID = :R"_s, {{u"R"_s, qint64(rowId)}});
    attachRequestLineVariants(QLatin1String(kFormName), TmpFaktorID, aCode, kCode, rowId);
    // The reload comes before locate, as the new row is not in the grid until then, and after the
    // variants and box count have been written.
    RefreshLines();
    Grid->locate(u"RowID"_s, qint64(rowId));
    AssighHeadTemp();
    return true;
}

// Overwrites the line rather than adding to it: the quantity replaces the old one, the price goes
// back to one unit, and discount, profit, tax and duty become 0. ChangeLine also clears the line's
// description; the repeat path from ApplyQtyDialog keeps it.
void TFOzRequest::UpdateRequestLine(double rowId, double qty, double width, double height, double num,
                                    bool clearDesc)
{
    stock::yearExec(
        uR"sql(UPDATE TmpDFactor SET K_Qty1 = :Q, K_Qty2 = 0, Price = :P, Takhfif = 0, K_Profit = 0,
            K_Tax = 0, K_Duty = 0, K_Width = :W, K_Height = :H, K_Num = :N,
            K_Desc = CASE WHEN :ClearDesc = 1 THEN NULL ELSE K_Desc END
        WHERE Id = :T AND RowID = :R)sql"_s,
        {{u"Q"_s, qty},
         {u"P"_s, Currency::fromUnits(1).raw()},
         {u"W"_s, width},
         {u"H"_s, height},
         {u"N"_s, num},
         {u"ClearDesc"_s, clearDesc ? 1 : 0},
         {u"T"_s, TmpFaktorID},
         {u"R"_s, qint64(rowId)}});
    // The header totals itself from its lines when its own row changes.
    stock::yearExec(u"UPDATE TmpHFactor SET Un_Takhfif = Un_Takhfif WHERE Id = :T"_s,
                    {{u"T"_s, TmpFaktorID}});
    // Follows the header update, so that AssighHeadTemp reads the new totals; locate then puts the
    // user back on the changed row, which the reload would lose.
    RefreshLines();
    Grid->locate(u"RowID"_s, qint64(rowId));
    AssighHeadTemp();
}

// Reads the current grid row, lets the user change it in the quantity dialog and writes it back by
// RowID. Unlike EnterItem it does not use the repeat rule, since the row is already known.
bool TFOzRequest::ChangeLine()
{
    if (m_lines.isEmpty() || !Grid->hasCurrent())
        return false;
    const qint64 rowId = Grid->currentValue(u"RowID"_s).toLongLong();
    const QString aCode = Grid->currentValue(u"A_Code"_s).toString().trimmed();
    const QString kCode = Grid->currentValue(u"K_Code"_s).toString().trimmed();
    const double qty = Grid->currentValue(u"K_Qty1"_s).toDouble();
    // The line's warehouse is shown while its quantity is changed.
    if (const int i = cxLookupAnbar->findData(aCode); i >= 0 && i != cxLookupAnbar->currentIndex())
        cxLookupAnbar->setCurrentIndex(i);
    stock::TFSelectKalaToGhabz d(this);
    // An item that has lost its stock row in the warehouse keeps the line's dimensions.
    bool inList = false;
    if (!FillQtyDialog(d, aCode, kCode, &inList))
        return false;
    // The dialog gets the row's id and old quantity besides the value shown in its quantity field,
    // so these are set after FillQtyDialog and before it is run.
    d.RecordId = double(rowId);
    d.SelectedKalaEditQty = qty;
    d.CxQty->setValue(qty);
    const double width = Grid->currentValue(u"K_Width"_s).toDouble();
    const double height = Grid->currentValue(u"K_Height"_s).toDouble();
    const double num = Grid->currentValue(u"K_Num"_s).toDouble();
    // The dimensions are put into the dialog only for an item found in the stock list. The same
    // flag decides after the dialog whether its dimensions or the line's own are written, so both
    // tests must agree.
    if (inList) {
        d.CxWidth->setValue(width);
        d.CxHeight->setValue(height);
        d.CxNum->setValue(num);
    }
    if (ModalRunner::exec(d) != 1)
        return false;
    if (inList)
        UpdateRequestLine(double(rowId), d.CxQty->value(), d.CxWidth->value(), d.CxHeight->value(),
                          d.CxNum->value(), true);
    else
        UpdateRequestLine(double(rowId), d.CxQty->value(), width, height, num, true);
    return true;
}

// Asks first, then deletes by invoice id and RowID together, so only a line of this request can
// go.
void TFOzRequest::DeleteLine()
{
    if (m_lines.isEmpty() || !Grid->hasCurrent())
        return;
    if (AskMessage(u"آيا مطمئن به حذف اين کالا از فاکتور هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    stock::yearExec(u"DELETE FROM TmpDFactor WHERE Id = :T AND RowID = :R"_s,
                    {{u"T"_s, TmpFaktorID}, {u"R"_s, Grid->currentValue(u"RowID"_s).toLongLong()}});
    // Setting the column to itself changes no value but makes the header recompute. It must follow
    // the delete, or the removed line would still be counted.
    stock::yearExec(u"UPDATE TmpHFactor SET Un_Takhfif = Un_Takhfif WHERE Id = :T"_s,
                    {{u"T"_s, TmpFaktorID}});
    RefreshLines();
    AssighHeadTemp();
}

// Lets one server procedure add the whole stock of the current warehouse to the temporary invoice,
// without the quantity dialog or the repeat rule.
void TFOzRequest::AddWholeStock()
{
    if (!CheckWarehouse())
        return;
    const CallOutcome out =
        RunServerCall({QLatin1String(kFormName),
                       u"Oz_AddAllStock;1"_s,
                       {{u"TmpId"_s, TmpFaktorID}, {u"A_Code"_s, cxLookupAnbar->currentData().toString()}}});
    // The lines are reread after a failure too, so the grid shows what the temporary invoice
    // really holds.
    if (out.failed() || out.abandoned) {
        RefreshLines();
        AssighHeadTemp();
        return;
    }
    // A warehouse with nothing in stock has its own answer and is not an error; a positive answer
    // means lines were added, and the rest is reported as a failure.
    if (out.returnValue() == docs::AllStockNone)
        ShowInfoMessage(u"هیچ یک از کالاهای شما دارای مقدار نمی باشد"_s);
    else if (out.returnValue() > 0)
        ShowInfoMessage(u"تمامی کالا به درستی به فرم درخواست مرجوعی اضافه شدند"_s);
    else
        ShowInfoMessage(u"Error In Insert Record To Temp Factor"_s);
    RefreshLines();
    AssighHeadTemp();
}

// Needs the warehouse right FR_Anbar. The stock report is called by its registered name, so this
// form does not depend on its class, and a missing registration ends in a message.
void TFOzRequest::ShowItemStock()
{
    if (m_lines.isEmpty() || !Grid->hasCurrent())
        return;
    if (!CurrentAccess.FR_Anbar) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    if (IsFormOperationRegistered(u"TFRepKala"_s))
        CallFormOperation(u"TFRepKala"_s,
                          {Grid->currentValue(u"K_Code"_s), Grid->currentValue(u"K_Name1"_s)});
    else
        SayFunctionNotAvailable();
}

// Sees the keys of the search box, grid and date field before they do. Returning true uses the key
// up, so it reaches neither the widget nor keyPressEvent; other keys pass on as usual.
bool TFOzRequest::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == cxTextEdit1) {
        if (takeRequestSearchKey(
                *k, *Grid, [this] { SearchEntered(); }, [this](const QString& letter) { PickItem(letter); }))
            return true;
    } else if (watched == Grid) {
        // Only the plus of the numeric keypad opens the stock report; the plus on the main
        // keyboard has no keypad modifier and goes on to the grid.
        if (k->key() == Qt::Key_Plus && (k->modifiers() & Qt::KeypadModifier)) {
            ShowItemStock();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            ChangeLine();
            return true;
        }
    } else if (watched == EdTarikh) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Edit1->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Receives the keys that the focused child did not take. S and P act only with Ctrl, and without
// it they end here with no effect.
void TFOzRequest::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_F2:
        PickItem();
        return;
    case Qt::Key_F3:
        DeleteLine();
        return;
    case Qt::Key_F4:
        ChangeLine();
        return;
    case Qt::Key_F6:
        cxTextEdit2->setFocus();
        return;
    case Qt::Key_S:
        if (ctrl && ValidateRequest())
            SaveRequest(false);
        return;
    case Qt::Key_P:
        if (ctrl && ValidateRequest())
            SaveRequest(true);
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

// Runs at each showing, so the company's default warehouse replaces the outlet's own or one left
// by ChangeLine. An unknown default leaves the selection alone. The search box gets the focus only
// when a warehouse is set, as entry is refused without one.
void TFOzRequest::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!CoOptions.Def_A_Code.isEmpty()) {
        const int i = cxLookupAnbar->findData(CoOptions.Def_A_Code.trimmed());
        if (i >= 0)
            cxLookupAnbar->setCurrentIndex(i);
    }
    if (!cxLookupAnbar->currentData().toString().isEmpty())
        cxTextEdit1->setFocus();
}

// The close button, Esc and the window's own close control all end up here, so the unsaved
// question cannot be skipped by choosing another way out. Ignoring the event keeps the form open.
void TFOzRequest::closeEvent(QCloseEvent* e)
{
    if (FormClose())
        e->accept();
    else
        e->ignore();
}

// The report call takes draftKind before draftType, the reverse of this function's own order. Both
// are QVariant, so the compiler does not notice a swap.
bool PrintOzRequest(int dType, qint64 number, const QVariant& draftType, const QVariant& draftKind,
                    bool sendFax)
{
    return report::PrintDraftDocumentAs(ActiveYearConnection().engineConnection(), u"OZPreFactor"_s, 1, dType,
                                        number, draftKind, draftType, sendFax);
}

// The registered name is TFOzRequest, while kFormName, used for server calls and the grid layout,
// has no T. Selected_OzDraft_Kind has to be set before the form is created, since the constructor
// reads it once. A given owner becomes the Qt parent and deletes the form with itself.
void registerOzRequestForms()
{
    RegisterFormClass(u"TFOzRequest"_s, [](QWidget* owner) -> QWidget* { return new TFOzRequest(owner); });
}

} // namespace outlet
