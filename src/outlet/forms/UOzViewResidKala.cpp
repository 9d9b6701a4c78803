/*
 * Shows one stored purchase or purchase-return document read-only, found by its number, and offers
 * printing, faxing, export and per-line details. Enter in the number box goes through LoadNumber
 * and the browse commands through Browse; both end in load, which fills the header boxes, the
 * totals and the line model the grid displays. The kind chosen by setKind selects a ViewerKind
 * record, and each query, message and print takes its table and column names from there. load also
 * stores LinkId and IdGhabz, which the voucher and detail commands use later, so those commands
 * depend on a document having been loaded first.
 */
#include "UOzViewResidKala.h"

#include "base/Currency.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/report/InvoicePrints.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/GridPreview.h"
#include "core/ui/GridRowButtons.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/LineDetailsViewer.h"
#include "core/ui/LinkedDocuments.h"
#include "core/ui/ReadOnlyList.h"
#include "core/ui/ReportRows.h"
#include "server/accounts/OperationVoucher.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace outlet
{

using gridkit::ReportRows;

namespace
{

const QString kViewerForm = u"FOzViewResidKala"_s;

// The tables and columns of a kind: the program's own names, never a user's text.
struct ViewerKind {
    // The names are pasted into SQL text, while values such as the number are bound as parameters.
    // note is the header column whose value load looks up in H_Ghabz, and noteLines is the table
    // joined line by line on RowID.
    QString header, number, id, date, desc, note, lines, lineKey, price, noteLines, title, report;
    // The two codes belong to different calls and are not interchangeable: a purchase has 1 and 0,
    // a return 3 and 4.
    int voucherView, voucherPrint; // the voucher viewer's action kind and the voucher print's
    report::InvoicePrintKind printKind;
};

// Both records are built on the first call and live until the program ends, so callers may keep
// the returned reference. It is asked for again on every use, because the kind can be set after
// the form is made.
const ViewerKind& viewerKind(bool isReturn)
{
    static const ViewerKind purchase{u"H_KH"_s,
                                     u"NuKH"_s,
                                     u"Id_KH"_s,
                                     u"KH_Date"_s,
                                     u"KH_Desc"_s,
                                     u"Nu_Resid"_s,
                                     u"D_KH"_s,
                                     u"Id_KH"_s,
                                     u"Price_KH"_s,
                                     u"D_Resid"_s,
                                     u"فاکتور دریافتی از مرکز"_s,
                                     u"FOzResid"_s,
                                     1,
                                     0,
                                     report::InvoicePrintKind::Purchase};
    static const ViewerKind back{u"H_BKH"_s,
                                 u"NuBKH"_s,
                                 u"Id_BKH"_s,
                                 u"BKH_Date"_s,
                                 u"BKH_Desc"_s,
                                 u"Nu_Havaleh"_s,
                                 u"D_BKH"_s,
                                 u"Id_BKH"_s,
                                 u"Price_BKH"_s,
                                 u"D_Havaleh"_s,
                                 u"فاکتور برگشتی از مرکز"_s,
                                 u"FOzHavale"_s,
                                 3,
                                 4,
                                 report::InvoicePrintKind::PurchaseReturn};
    return isReturn ? back : purchase;
}

QString money(const QVariant& raw)
{
    return Currency::fromRaw(raw.toLongLong()).toString(0, true);
}

} // namespace

// Builds the whole form but reads no document; the boxes keep their empty values until load runs.
// The grid is set up in a fixed sequence: model, column keys, default hiding, the user's layout,
// and then the columns whose visibility is decided by the options.
TFOzViewResidKala::TFOzViewResidKala(TMSConnection& year, QWidget* owner) : QWidget(owner), m_year(year)
{
    setObjectName(kViewerForm);
    setWindowTitle(u"مشاهده فاکتور"_s);
    // Closing destroys the form, so whoever opened it must not use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    // The same placeholder date that clearShown puts back when a number is not found.
    EdDate = new QLineEdit(u"1300/00/00"_s, this);
    EdDate->setReadOnly(true);
    EdDate->setLayoutDirection(Qt::LeftToRight);
    EdNote = new QLineEdit(this);
    EdNote->setReadOnly(true);
    LSanad = new QLabel(this);
    LSanad->setObjectName(u"LSanad"_s);
    LSanad->setMinimumWidth(90);
    BtnSanadPrint = new QToolButton(this);
    BtnSanadPrint->setObjectName(u"BtnSanadPrint"_s);
    BtnSanadPrint->setText(u"چاپ"_s);
    BtnSanadPrint->setToolTip(u"چاپ سند مربوطه"_s);
    top->addWidget(new QLabel(u"شماره :"_s, this), 0, 0);
    top->addWidget(Edit1, 0, 1);
    top->addWidget(new QLabel(u"تاريخ :"_s, this), 0, 2);
    top->addWidget(EdDate, 0, 3);
    top->addWidget(new QLabel(u"شماره سند :"_s, this), 0, 4);
    top->addWidget(LSanad, 0, 5);
    top->addWidget(BtnSanadPrint, 0, 6);
    top->addWidget(new QLabel(u"شرح"_s, this), 1, 0);
    top->addWidget(EdNote, 1, 1, 1, 6);
    root->addLayout(top);
    auto* nav = new QHBoxLayout;
    const char* const moves[4] = {"اولين", "قبلي", "بعدي", "آخرين"};
    // The button's position is the move passed to Browse, so the captions must stay in the order
    // first, prior, next, last.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(moves[i]), this);
        connect(b, &QPushButton::clicked, this, [this, i] { Browse(i); });
        nav->addWidget(b);
    }
    nav->addStretch(1);
    root->addLayout(nav);

    // The field names are the column names and aliases of the query in load; renaming one there
    // means renaming it here and wherever value() or setColumnShown() uses it. The rows also carry
    // fields that have no column, such as K_KalaRowId, which ShowDetails reads.
    m_lines = new ReportRows({{u"A_Name"_s, u"نام انبار"_s, ReportRows::Kind::Text},
                              {u"K_Code"_s, u"کد کالا"_s, ReportRows::Kind::Code},
                              {u"K_Name1"_s, u"نام کالا"_s, ReportRows::Kind::Text},
                              {u"K_Thickness"_s, u"ضخامت"_s, ReportRows::Kind::Quantity},
                              {u"K_Width"_s, u"طول"_s, ReportRows::Kind::Quantity},
                              {u"K_Height"_s, u"عرض"_s, ReportRows::Kind::Quantity},
                              {u"Name"_s, u"واحد"_s, ReportRows::Kind::Text},
                              {u"K_Num"_s, u"تعداد"_s, ReportRows::Kind::Quantity},
                              {u"K_Qty1"_s, u"مقدار"_s, ReportRows::Kind::Quantity},
                              {u"K_Qty2"_s, u"تعداد در کارتن"_s, ReportRows::Kind::Quantity},
                              {u"Price"_s, u"قيمت واحد"_s, ReportRows::Kind::Money},
                              {u"DTakhfif"_s, u"درصد تخفيف"_s, ReportRows::Kind::Text},
                              {u"Takhfif"_s, u"تخفيف"_s, ReportRows::Kind::Money},
                              {u"K_Tax"_s, u"ماليات"_s, ReportRows::Kind::Money},
                              {u"Hazineh"_s, u"هزينه"_s, ReportRows::Kind::Money},
                              {u"Sum_Price"_s, u"جمع مبلغ"_s, ReportRows::Kind::Money},
                              {u"KalaDetail"_s, u"جزييات کالا"_s, ReportRows::Kind::Text},
                              {u"K_Desc"_s, u"شرح"_s, ReportRows::Kind::Text}},
                             this);
    cxGrid1 = gridkit::newReadOnlyList(this, u"cxGrid1"_s, m_lines);
    gridkit::setColumnKeys(*cxGrid1, m_lines->fields());
    FilterRow = new gridkit::GridFilterRow(*cxGrid1, this);
    // These two are hidden before the user's layout is restored, so they are starting values,
    // unlike the columns set after it. Export shows the code column for as long as it runs.
    gridkit::setColumnShown(*cxGrid1, u"K_Code"_s, false);
    gridkit::setColumnShown(*cxGrid1, u"Hazineh"_s, false);
    // The user's layout first: what the company and the business allow is decided after it.
    m_layoutRestored = gridkit::restoreGridLayout(*cxGrid1, kViewerForm, u"cxGrid1"_s);
    // The line's description is shown as a preview line under the row instead, switched on and off
    // with F7, so its own column stays hidden whatever the saved layout holds.
    gridkit::setColumnShown(*cxGrid1, u"K_Desc"_s, false);
    // The box count with the company's second unit; the dimensions for the businesses that sell by size.
    gridkit::setColumnShown(*cxGrid1, u"K_Qty2"_s, CoOptions.P_WithR2);
    for (const QString& c : {u"K_Thickness"_s, u"K_Width"_s, u"K_Height"_s, u"K_Num"_s})
        gridkit::setColumnShown(*cxGrid1, c, BusinessKind == 4 || BusinessKind == 5);
    // Each line's views; the properties only for the businesses that keep them.
    gridkit::setRowButtons(*cxGrid1, u"KalaDetail"_s, detailButtons(),
                           [this](int, int b) { ShowDetails(b); });
    gridkit::installPreviewLine(*cxGrid1, u"K_Desc"_s);
    gridkit::setPreviewLineShown(*cxGrid1, false);
    root->addWidget(FilterRow);
    root->addWidget(cxGrid1, 1);
    Footer = new gridkit::GridFooter(*cxGrid1, this);
    Footer->addSum(u"Takhfif"_s, gridkit::SumKind::Money);
    Footer->addSum(u"Sum_Price"_s, gridkit::SumKind::Money);
    Footer->addSum(u"K_Tax"_s, gridkit::SumKind::Money);
    Footer->addSum(u"K_Qty1"_s, gridkit::SumKind::Quantity);
    root->addWidget(Footer);

    // Each amount boxed beside its own caption, the three in a row from the reading edge.
    auto* totals = new QHBoxLayout;
    // Makes one framed amount box. It starts at "0", the value clearShown returns it to.
    const auto amount = [this] {
        auto* l = new QLabel(u"0"_s, this);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(130);
        l->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        return l;
    };
    LSumPrice = amount();
    LSumTakhfif = amount();
    LPayable = amount();
    for (auto [caption, box] : {std::pair{u"جمع ناخالص"_s, LSumPrice}, std::pair{u"جمع تخفيف"_s, LSumTakhfif},
                                std::pair{u"قابل پرداخت"_s, LPayable}}) {
        totals->addWidget(new QLabel(caption, this));
        totals->addWidget(box);
        totals->addSpacing(16);
    }
    totals->addStretch(1);
    root->addLayout(totals);
    auto* notes = new QHBoxLayout;
    MemoDesc = new QPlainTextEdit(this);
    MemoDesc->setReadOnly(true);
    MemoDesc->setMaximumHeight(60);
    notes->addWidget(new QLabel(u"توضيحات :"_s, this));
    notes->addWidget(MemoDesc, 1);
    root->addLayout(notes);

    auto* buttons = new QHBoxLayout;
    BtnPrint = new QPushButton(u"چاپ  Ctrl+P"_s, this);
    // Nothing is loaded yet. load enables the button once a document is shown.
    BtnPrint->setEnabled(false);
    auto* back = new QPushButton(u"بازگشت   Esc"_s, this);
    BtnOptions = new QToolButton(this);
    BtnOptions->setText(u"امکانات فاکتور  Shift+F4"_s);
    BtnOptions->setPopupMode(QToolButton::InstantPopup);
    auto* options = new QMenu(BtnOptions);
    options->addAction(u"Ctrl+5 انتقال داده هاي فاکتور به فايل Excel"_s, this, [this] { Export(); });
    options->addAction(u"Ctrl+9  ارسال فکس"_s, this, [this] {
        if (m_lines->rowCount() > 0)
            Print(true);
    });
    options->addAction(u"Shift+F  جستجوي کالا   "_s, this, [this] { askFind(); });
    BtnOptions->setMenu(options);
    gridkit::makeRoomForMenuArrow(*BtnOptions);
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnOptions);
    buttons->addStretch(1);
    buttons->addWidget(back);
    root->addLayout(buttons);

    // The form name and the grid suffix are the same pair that restoreGridLayout was given above;
    // the two places must stay equal for a saved layout to be found again.
    gridkit::GridMenuSpec spec;
    spec.formName = kViewerForm;
    spec.gridSuffix = u"cxGrid1"_s;
    spec.proposedName = [] { return u" فاکتور فروش "_s; };
    gridkit::installGridMenu(*cxGrid1, spec);
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { LoadNumber(); });
    // Any change of the number leaves nothing printable until a document is loaded.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { BtnPrint->setEnabled(false); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { Print(); });
    connect(BtnSanadPrint, &QToolButton::clicked, this, [this] { PrintVoucher(); });
    // Inside an MDI area the parent is the sub-window frame, so the frame is closed and takes the
    // form with it; standing alone, the form closes itself.
    connect(back, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    // Home and End do not browse while the note box has the focus.
    addFormShortcut(this, Qt::Key_Home, [this] {
        if (!EdNote->hasFocus())
            Browse(0);
    });
    // Page Down goes to the prior, lower number and Page Up to the next, higher one.
    addFormShortcut(this, Qt::Key_PageDown, [this] { Browse(1); });
    addFormShortcut(this, Qt::Key_PageUp, [this] { Browse(2); });
    addFormShortcut(this, Qt::Key_End, [this] {
        if (!EdNote->hasFocus())
            Browse(3);
    });
    addFormShortcut(this, Qt::Key_F7, [this] {
        // Each viewer starts with the row hidden.
        m_previewShown = !m_previewShown;
        gridkit::setPreviewLineShown(*cxGrid1, m_previewShown);
    });
    addFormShortcut(this, QKeySequence(u"Ctrl+5"_s), [this] { Export(); });
    addFormShortcut(this, QKeySequence(u"Shift+F"_s), [this] { askFind(); });
    addFormShortcut(this, QKeySequence(u"Shift+F4"_s), [this] { BtnOptions->showMenu(); });
    // Repeats the last text. m_newSearch decides whether the search starts at the top or below the
    // current line; Find sets it after each hit or miss.
    addFormShortcut(this, Qt::Key_F6, [this] { Find(m_search, m_newSearch); });
    // The shortcut belongs to the form and not to the button, so it has to check for itself that a
    // document is ready to print.
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] {
        if (BtnPrint->isEnabled())
            Print();
    });
    addFormShortcut(this, Qt::Key_Escape, [back] { back->click(); });
    addFormShortcut(this, QKeySequence(u"Shift+F6"_s), [this] { ShowDetails(0); });
    addFormShortcut(this, QKeySequence(u"Shift+F7"_s), [this] { ShowDetails(1); });
    addFormShortcut(this, QKeySequence(u"Shift+F8"_s), [this] { ShowDetails(2); });
    // The item's properties only for the businesses that keep them.
    if (propertiesOffered())
        addFormShortcut(this, QKeySequence(u"Shift+F5"_s), [this] { ShowDetails(3); });
    addFormShortcut(this, QKeySequence(u"Ctrl+9"_s), [this] {
        if (m_lines->rowCount() > 0)
            Print(true);
    });
    // A QLabel has no signal for hovering or double-clicking, so eventFilter receives these events
    // for it.
    LSanad->installEventFilter(this);
    gridkit::applyCurrentGridStyle(*this);
}

bool TFOzViewResidKala::eventFilter(QObject* watched, QEvent* event)
{
    // The voucher number reads as a link under the mouse.
    if (watched == LSanad && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        LSanad->setStyleSheet(event->type() == QEvent::Enter
                                  ? u"color: blue; font-weight: bold; text-decoration: underline;"_s
                                  : u"color: black;"_s);
        // The event is only observed, so the label still gets it for its own handling.
        return false;
    }
    // An empty label means the document has no voucher, and the double-click then does nothing
    // here.
    if (watched == LSanad && event->type() == QEvent::MouseButtonDblClick && !LSanad->text().isEmpty()) {
        // The voucher lines of the document: action kind 1 for a purchase, 3 for a return.
        documents::ShowOperationVoucher(this, LinkId, viewerKind(m_return).voucherView,
                                        Edit1->text().trimmed().toInt(), false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The one test behind the fourth line button, its shortcut and the check in ShowDetails, so the
// three agree. The range 2 to 6 includes kinds 4 and 5, the ones that also get the dimension
// columns.
bool TFOzViewResidKala::propertiesOffered() const
{
    return BusinessKind >= 2 && BusinessKind <= 6;
}

QStringList TFOzViewResidKala::detailButtons() const
{
    QStringList captions{u"طرح"_s, u"انقضا"_s, u"سريال"_s};
    if (propertiesOffered())
        captions << u"جزئيات"_s;
    return captions;
}

// Cancelling the input box leaves the last search text and the current line as they were.
void TFOzViewResidKala::askFind()
{
    QString text;
    if (InputTextBox(
            font(), u"جستجوي کالا"_s,
            u"نام کالاي مورد نظر را وارد نمائيد.\rپس از انتخاب کالا، براي ادامه جستجو از کليد F6 استفاده نمائيد."_s,
            QString(), text)) {
        Find(text, true);
        m_newSearch = true;
    }
}

void TFOzViewResidKala::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first showing moves the focus to the number box; when the form is hidden and shown
    // again the user stays where he was.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    Edit1->setFocus();
}

// Works on the grid's current line and does nothing without one. The argument must be 0 to 3: 3 is
// handled on its own, and the others index the three-element kind tables below.
void TFOzViewResidKala::ShowDetails(int which)
{
    const int row = currentLine();
    if (row < 0)
        return;
    const QString code = m_lines->value(row, u"K_Code"_s).toString();
    if (which == 3) {
        if (!propertiesOffered())
            return;
        // The properties belong to the item and not to the document, so this request carries the
        // item code and no header or line id.
        LineDetailsRequest r;
        r.properties = true;
        r.kalaCode = code;
        r.kalaName = m_lines->value(row, u"K_Name1"_s).toString();
        r.anbarName = m_lines->value(row, u"A_Name"_s).toString();
        r.quantity = m_lines->value(row, u"K_Qty1"_s).toDouble();
        r.owner = this;
        ShowLineDetails(r);
        return;
    }
    // Each test tells the user when the item has no such detail.
    const bool has = which == 0   ? KalaHasModel(code, true)
                     : which == 1 ? KalaHasExpDate(code, true)
                                  : KalaHasSerial(code, true);
    if (!has)
        return;
    LineDetailsRequest r;
    // Indexed by the button number, in the order model, expiry, serial. A purchase looks in the
    // receipt kinds and a return in the issue kinds, so both tables must keep the same order.
    static const LineDetailsKind purchase[3] = {
        LineDetailsKind::PerModel_Resid, LineDetailsKind::PerExp_Resid, LineDetailsKind::PerSerial_Resid};
    static const LineDetailsKind back[3] = {LineDetailsKind::PerModel_Havaleh,
                                            LineDetailsKind::PerExp_Havaleh,
                                            LineDetailsKind::PerSerial_Havaleh};
    r.kind = m_return ? back[which] : purchase[which];
    // The details hang on the warehouse note, not on the invoice. The header is therefore the
    // note's id found by load, and the line is identified by its RowID, which load's join shows to
    // be equal to the note line's RowID.
    r.header = IdGhabz;
    r.lineRowId = m_lines->value(row, u"K_KalaRowId"_s).toDouble();
    r.kalaName = m_lines->value(row, u"K_Name1"_s).toString();
    r.anbarName = m_lines->value(row, u"A_Name"_s).toString();
    r.quantity = m_lines->value(row, u"K_Qty1"_s).toDouble();
    r.owner = this;
    ShowLineDetails(r);
}

int TFOzViewResidKala::currentLine() const
{
    const QModelIndex i = cxGrid1->currentIndex();
    return i.isValid() ? FilterRow->sourceRow(i.row()) : -1;
}

// Empties all that belongs to the previous document except the number box, so the user can correct
// the number he typed. Clearing the voucher label also stops the voucher viewer and its print, and
// the two ids go back to 0 so that they no longer point at the old document.
void TFOzViewResidKala::clearShown()
{
    EdNote->clear();
    m_lines->clear();
    EdDate->setText(u"1300/00/00"_s);
    LSanad->clear();
    for (QLabel* l : {LSumPrice, LSumTakhfif, LPayable})
        l->setText(u"0"_s);
    MemoDesc->clear();
    LinkId = 0;
    IdGhabz = 0;
}

void TFOzViewResidKala::LoadNumber()
{
    // A blank box is ignored without a message.
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty())
        return;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    // Text that is not a whole number, such as "12a", and a number too large for 64 bits both
    // leave ok false and get the same message as 0 or a negative number.
    if (!ok || number <= 0) {
        ShowInfoMessage(
            u"فاکتور نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد"_s);
        return;
    }
    load(number);
}

// Reads the header first and stops there if the number does not exist. Otherwise it fills the
// totals, finds the voucher and note ids, and last reads the lines. It is the common end of
// LoadNumber and Browse, which have already made sure the number is usable.
void TFOzViewResidKala::load(qint64 number)
{
    const ViewerKind& k = viewerKind(m_return);
    engine::Connection& db = m_year.engineConnection();
    const engine::ResultSet h =
        db.query(u"SELECT * FROM "_s + k.header + u" WHERE "_s + k.number + u" = :N"_s, {{u"N"_s, number}});
    if (h.isEmpty()) {
        ShowInfoMessage(k.title + u" با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد"_s);
        clearShown();
        // The rejected number is selected, so typing the next one replaces it.
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    // Reads from the first header row, which exists only because the empty result has returned
    // above.
    const auto v = [&](const QString& c) { return h.value(0, c); };
    const Currency sum = Currency::fromRaw(v(u"SumPrice"_s).toLongLong());
    // The discount shown is the sum of two header amounts, and the payable amount subtracts both.
    // For example, with SumPrice 1000, SumTakhfif 50, UnTakhfif 20, Tot_Ka 30, Tot_Af 10 and
    // Sum_Tax 100, the discount is 70 and the payable amount is 1000 - 70 - 30 + 10 + 100 = 1010.
    const Currency discount = Currency::fromRaw(v(u"SumTakhfif"_s).toLongLong()) +
                              Currency::fromRaw(v(u"UnTakhfif"_s).toLongLong());
    const Currency payable = sum - discount - Currency::fromRaw(v(u"Tot_Ka"_s).toLongLong()) +
                             Currency::fromRaw(v(u"Tot_Af"_s).toLongLong()) +
                             Currency::fromRaw(v(u"Sum_Tax"_s).toLongLong());
    LSumPrice->setText(sum.toString(0, true));
    LSumTakhfif->setText(discount.toString(0, true));
    LPayable->setText(payable.toString(0, true));
    EdNote->setText(v(u"Note"_s).toString());
    MemoDesc->setPlainText(v(k.desc).toString());
    EdDate->setText(v(k.date).toString());
    // The header keeps the voucher's key, S_A_Num, while the user sees its number, M_Num. If none
    // is found the label stays empty, which is what PrintVoucher and the double-click test.
    const QVariant voucher =
        db.scalar(u"SELECT M_Num FROM HeadS WHERE A_Num = :A"_s, {{u"A"_s, v(u"S_A_Num"_s)}});
    LSanad->setText(voucher.isNull() ? QString() : voucher.toString());
    // Decided anew for each document: the tax column appears only when the header's tax total is
    // above zero.
    gridkit::setColumnShown(*cxGrid1, u"K_Tax"_s,
                            Currency::fromRaw(v(u"Sum_Tax"_s).toLongLong()) > Currency());
    LinkId = v(u"IdLinkNumber"_s).toDouble();
    // The invoice stores the note's number, but the detail views need its id. Without a matching
    // note the id becomes 0.
    IdGhabz =
        db.scalar(u"SELECT Id_Ghabz FROM H_Ghabz WHERE NuGhabz = :G"_s, {{u"G"_s, v(k.note)}}).toLongLong();
    // Inner joins: a line whose item, unit, warehouse or note line is missing is not shown.
    const QString price = u"De."_s + k.price;
    // A line of price 20000, quantity 3, discount 6000, tax 3000 and duty 1000 gives Sum_Price
    // 60000 - 6000 + 3000 + 1000 = 58000 and DTakhfif 100 * 6000 / 60000 = 10. The CASE gives 0
    // percent for a zero price or quantity, which would otherwise divide by zero. Missing tax or
    // duty counts as 0, since a NULL would make the whole sum NULL.
    m_lines->setRows(db.query(
        u"SELECT De.RowID AS K_KalaRowId, De.A_Code, De.K_Code, De.K_Qty1, De.K_Qty2, "_s + price +
            uR"sql( AS Price, De.Price_Takhfif AS Takhfif, De.Ctrl_Flag AS CtrMojodi,
            CAST(ROUND(De.K_Qty1 * )sql"_s +
            price +
            uR"sql() AS BIGINT) - De.Price_Takhfif + COALESCE(De.Tax, 0) + COALESCE(De.Duty, 0) AS Sum_Price,
            K.K_Name1, U.Name, A.A_Name, De.Hazineh, COALESCE(De.Tax, 0) AS K_Tax, COALESCE(De.Duty, 0) AS K_Duty,
            DN.K_Desc, De.K_Height, De.K_Width, De.K_Num, K.K_Thickness,
            CASE WHEN )sql"_s +
            price + u" = 0 OR De.K_Qty1 = 0 THEN 0 ELSE ROUND(CAST(100.0 * De.Price_Takhfif / ("_s + price +
            uR"sql( * De.K_Qty1) AS NUMERIC), 2) END AS DTakhfif
        FROM )sql"_s +
            k.lines + u" De JOIN KalaId K ON K.K_Code = De.K_Code JOIN Unit1 U ON U.U_Code1 = K.U_Code1"_s +
            u" JOIN AnbarId A ON A.A_Code = De.A_Code JOIN "_s + k.noteLines +
            u" DN ON DN.RowID = De.RowID WHERE De."_s + k.lineKey + u" = :Id ORDER BY De.RowID"_s,
        {{u"Id"_s, v(k.id)}}));
    // Without a layout of the user's the columns take their contents' widths once, so that the line
    // buttons are not pushed out of a window of the default size.
    if (!m_layoutRestored && !m_columnsFitted) {
        m_columnsFitted = true;
        cxGrid1->resizeColumnsToContents();
    }
    cxGrid1->setFocus();
    BtnPrint->setEnabled(true);
}

// Finds the target number with MIN or MAX instead of stepping by one, so gaps in the numbering do
// not matter. With documents 3, 7 and 9, prior from 7 gives 3 and next gives 9; from the unknown
// number 5, prior gives 3 and next gives 7.
void TFOzViewResidKala::Browse(int move)
{
    const ViewerKind& k = viewerKind(m_return);
    engine::Connection& db = m_year.engineConnection();
    // Shared tail of the queries below; documents numbered zero or less are never reached by
    // browsing.
    const QString all = u" FROM "_s + k.header + u" WHERE "_s + k.number + u" > 0"_s;
    bool ok = false;
    const qint64 at = Edit1->text().trimmed().toLongLong(&ok);
    // An empty or unreadable box counts as unknown, and so does a number that has no document.
    const bool known =
        ok &&
        db.scalar(u"SELECT COUNT(*)"_s + all + u" AND "_s + k.number + u" = :N"_s, {{u"N"_s, at}}).toInt() >
            0;
    QVariant target;
    const QString first = u"SELECT MIN("_s + k.number + u")"_s + all;
    if (move == 0)
        target = db.scalar(first);
    else if (move == 3)
        target = db.scalar(u"SELECT MAX("_s + k.number + u")"_s + all);
    else if (!known)
        // An unknown number stands on the first document: prior stays there, next goes to the second.
        target = move == 1 ? db.scalar(first)
                           : db.scalar(u"SELECT MIN("_s + k.number + u")"_s + all + u" AND "_s + k.number +
                                       u" > ("_s + first + u")"_s);
    else
        target = db.scalar(u"SELECT "_s + (move == 1 ? u"MAX("_s : u"MIN("_s) + k.number + u")"_s + all +
                               u" AND "_s + k.number + (move == 1 ? u" < :N"_s : u" > :N"_s),
                           {{u"N"_s, at}});
    // MIN and MAX over no rows give NULL. With a single document, next from an unknown number also
    // arrives here and falls back to that document.
    if (target.isNull())
        target = known ? QVariant(at) : db.scalar(first); // prior on the first and next on the last stay
    // Still null means there is no document of this kind at all, so the form is left as it is.
    if (target.isNull())
        return;
    // Setting the text from code does not emit textEdited, so the handler that disables printing
    // runs only for the user's own typing.
    Edit1->setText(target.toString());
    load(target.toLongLong());
}

void TFOzViewResidKala::Find(const QString& text, bool fromTop)
{
    // Kept even when it is empty; F6 then returns at once on the next test.
    m_search = text;
    if (text.isEmpty())
        return;
    if (m_lines->rowCount() == 0) {
        ShowInfoMessage(u"هيچ موردي براي جستجو وجود ندارد"_s);
        return;
    }
    // The lines as the grid shows them, after its filter row.
    const QAbstractItemModel* shown = cxGrid1->model();
    // A continued search starts one row below the current one, so the line just found is not found
    // again: from row 4 it looks at row 5 onwards. Without a current row it starts at the top.
    const int start =
        fromTop ? 0 : (cxGrid1->currentIndex().isValid() ? cxGrid1->currentIndex().row() + 1 : 0);
    for (int r = start; r < shown->rowCount(); ++r)
        if (m_lines->value(FilterRow->sourceRow(r), u"K_Name1"_s)
                .toString()
                .contains(text, Qt::CaseInsensitive)) {
            cxGrid1->setCurrentIndex(shown->index(r, 0));
            cxGrid1->setFocus();
            m_newSearch = false;
            return;
        }
    // The message tells a text that is nowhere in the list from one with no further match. Setting
    // m_newSearch makes the next F6 begin at the top again.
    ShowInfoMessage(fromTop ? u"آيتم مورد نظر يافت نشد"_s : u"آيتم مورد نظر ديگر يافت نشد"_s);
    m_newSearch = true;
}

report::TemplatePrintJob TFOzViewResidKala::printJob(bool fax) const
{
    const ViewerKind& k = viewerKind(m_return);
    // The number comes from the box, and the header is read again from the database by it, while
    // the lines are taken from the model already in memory.
    const qint64 number = Edit1->text().trimmed().toLongLong();
    report::TemplatePrintJob job;
    job.baseReport = k.report;
    // The header as the invoice prints name it; the lines as shown, with their tax and warehouse.
    job.dataSets.push_back(
        {u"Header"_s, report::readInvoicePrintRows(m_year.engineConnection(), k.printKind, number).header,
         report::invoiceHeaderMoneyFields()});
    // The last list names the columns that hold money amounts; an amount column added to the query
    // for printing belongs in it too.
    job.dataSets.push_back(
        {u"Lines"_s, m_lines->rows(), {u"Price"_s, u"Takhfif"_s, u"Sum_Price"_s, u"K_Tax"_s, u"Hazineh"_s}});
    job.variables.insert(u"NuFactor"_s, number);
    job.variables.insert(u"azghablvisible"_s, u"False"_s);
    // Only the fax command's own print is faxed.
    job.sendFax = fax;
    return job;
}

void TFOzViewResidKala::Print(bool fax)
{
    report::PrintWithTemplate(printJob(fax));
}

// Uses LinkId for the voucher lines and the label for the voucher number, both set by load. LinkId
// is kept as a double, which holds whole numbers exactly up to 2^53, and is turned back into an
// integer for the query.
void TFOzViewResidKala::PrintVoucher()
{
    if (LSanad->text().isEmpty())
        return;
    report::PrintOperationVoucher(
        viewerKind(m_return).voucherPrint, Edit1->text(), LinkId, LSanad->text(),
        server::accounts::operationVoucherLines(m_year.engineConnection(), qint64(LinkId)),
        server::accounts::operationVoucherMoneyFields());
}

bool TFOzViewResidKala::Export()
{
    // The export works on the grid, so the item code is made visible for the time it runs and
    // hidden again whether or not a file was written.
    gridkit::setColumnShown(*cxGrid1, u"K_Code"_s, true);
    const bool done = gridkit::exportGridInteractive(*cxGrid1, gridkit::GridExportFormat::Spreadsheet,
                                                     u" فاکتور فروش "_s, kViewerForm, this);
    gridkit::setColumnShown(*cxGrid1, u"K_Code"_s, false);
    return done;
}

} // namespace outlet
