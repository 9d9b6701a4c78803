// The service-invoice editor: its layout, loading an invoice by number, its party, totals and lines,
// browsing, the voucher link and prints, the note, reference data and date, and the cancel.
#include "UEditBill_S.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "base/TextUtils.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/InvoicePrints.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/IssuedEditorOpening.h"
#include "core/ui/ListRows.h"
#include "server/accounts/OperationVoucher.h"
#include "server/invoices/services/ServiceInvoices.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

namespace srv = server::invoices;

// Asks for the active connection on each call and keeps no copy, so every statement in this editor
// runs against the year that is active at that moment.
engine::Connection& editorYear()
{
    return ActiveYearConnection().engineConnection();
}

// Column positions matter outside this list: buildLayout stretches column 0 and hides 9 and 10,
// and LoadNumber shows or hides 2 and 3. The second value of each column has to match an alias in
// the SELECT of readIssuedLines, so move or rename in all these places together.
std::vector<gridkit::ListRows::Column> serviceLineColumns()
{
    using C = gridkit::ListRows::Column;
    using K = gridkit::ListRows::Kind;
    return {C{u"شرح خدمات"_s, u"K_Desc"_s},
            C{u"جمع"_s, u"K_SumPrice"_s, K::Money},
            C{u"عوارض"_s, u"K_Duty"_s, K::Money},
            C{u"ماليات"_s, u"K_Tax"_s, K::Money},
            C{u"تخفيف"_s, u"K_Takhfif"_s, K::Money},
            C{u"مبلغ"_s, u"K_Price"_s, K::Money},
            C{u"واحد"_s, u"UName"_s},
            C{u"تعداد"_s, u"K_Qty"_s},
            C{u"شرح"_s, u"K_Note"_s},
            C{u"K_Code"_s, u"K_Code"_s},
            C{u"K_RowID"_s, u"K_RowID"_s}};
}

// Text made here can be read back: LoadNumber writes the payable with it and then takes
// m_shownTotal from the same box through boxAmount. A new format has to stay readable for
// Currency::parse.
QString serviceMoneyText(Currency c)
{
    return c.formatGrouped();
}

// Activity rows are the procedures' own; the closing form names its copy nowhere else.
void closeServiceEditor(QWidget* form)
{
    // Inside an MDI area the parent is the QMdiSubWindow, which has to be closed as a whole. It
    // closes its inner widget itself, so closeEvent runs on either path.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        frame->close();
    else
        form->close();
}

} // namespace

// An empty box or text that is no amount counts as zero, without a message, so callers can't tell
// a typed 0 from an unreadable entry.
Currency TFEditBill_S::boxAmount(const QLineEdit* box)
{
    return Currency::parse(box->text().trimmed()).value_or(Currency());
}

QString TFEditBill_S::NoRightText()
{
    return u"کاربر محترم ، شما اختيار انجام اين عمل را نداريد\nلطفاً براي بررسي اختيارات خود با مدير برنامه "
           u"تماس بگيريد"_s;
}

QString TFEditBill_S::ClosedYearText()
{
    return u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\nشما قادر به اصلاح اطلاعات در اين "
           u"سال مالي نمي باشيد"_s;
}

QString TFEditBill_S::FixedVoucherText()
{
    return u"سند حاوي اين فاکتور ثبت شده است\nشما نميتوانيد اين فاکتور را ابطال يا اصلاح نماييد"_s;
}

TFEditBill_S::TFEditBill_S(QWidget* parent) : QWidget(parent)
{
    setObjectName(QLatin1String(kFormName));
    setLayoutDirection(Qt::RightToLeft);
    // The kind is taken once, at creation, and a later change of FDM1 doesn't reach an open
    // editor. Without FDM1 the form opens as EBS_FO.
    kind = FDM1 ? FDM1->Ed_Bill_S_Kind : EBS_FO;
    // Bound as H_FS_Kind in the invoice statements beside the number. Sales and purchases may
    // share a number, so a statement that filters by number alone could hit the wrong invoice.
    Selected_FS_Kind = kind == EBS_FO ? u"1"_s : u"0"_s;
    setWindowTitle(u"اصلاح فاکتور"_s);
    // The widgets have to exist before the next two calls, which write to them. ClearForm empties
    // the values, then Edit1Change disables what ClearForm leaves alone, such as the discount
    // boxes, the line commands and the print, cancel and correct buttons.
    buildLayout();
    ClearForm();
    Edit1Change();
}

TFEditBill_S::~TFEditBill_S() = default;

QString TFEditBill_S::kindName() const
{
    return srv::serviceInvoiceName(sale() ? srv::ServiceKind::Sale : srv::ServiceKind::Purchase);
}

void TFEditBill_S::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* header = new QFormLayout;
    // Edit1 and the Browse buttons are set by this helper, so the event filter can be installed
    // only after it. The button's index goes unchanged to BrowseClick as its section.
    header->addRow(u"شماره فاکتور :"_s,
                   NewNumberBrowseRow(this, Edit1, Browse, [this](int i) { BrowseClick(i); }));
    Edit1->installEventFilter(this);
    header->addRow(u"تاريخ فاکتور :"_s, NewDateChangeRow(this, Label9, ChangeDate_Btn));
    auto* voucher = new QHBoxLayout;
    Label23 = new QLabel(this);
    Label23->setCursor(Qt::PointingHandCursor);
    Label23->setStyleSheet(u"QLabel:hover { color: blue; }"_s);
    QFont link = Label23->font();
    link.setBold(true);
    link.setUnderline(true);
    Label23->setFont(link);
    Label23->installEventFilter(this);
    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setText(u"چاپ"_s);
    SpeedButton3->setToolTip(u"چاپ قبض انبار مربوطه"_s);
    voucher->addWidget(Label23, 1);
    voucher->addWidget(SpeedButton3);
    header->addRow(u"شماره سند :"_s, voucher);
    Label4 = new QLabel(this);
    header->addRow(QString(), Label4);
    auto* note = new QHBoxLayout;
    cxTextEdit1 = new QLineEdit(this);
    SpeedButton4 = new QToolButton(this);
    SpeedButton4->setText(u"..."_s);
    note->addWidget(cxTextEdit1, 1);
    note->addWidget(SpeedButton4);
    header->addRow(u"شرح فاکتور :"_s, note);
    top->addLayout(header, 1);

    auto* party = new QGroupBox(this);
    auto* partyForm = new QFormLayout(party);
    Label13 = new QLabel(party);
    partyForm->addRow(Label13);
    Label11 = new QLabel(party);
    Label12 = new QLabel(party);
    Label12->installEventFilter(this);
    Label19 = new QLabel(party);
    Label14 = new QLabel(party);
    Label27 = new QLabel(party);
    Label32 = new QLabel(party);
    partyForm->addRow(u"کد شرکت :"_s, Label11);
    partyForm->addRow(u"نــــام :"_s, Label12);
    partyForm->addRow(u"تلـفن :"_s, Label19);
    partyForm->addRow(u"آدرس :"_s, Label14);
    partyForm->addRow(u"کد حسابداري :"_s, Label27);
    partyForm->addRow(u"مقدار اعتبار :"_s, Label32);
    top->addWidget(party, 1);
    layout->addLayout(top);

    Pages = new QTabWidget(this);
    auto* lines = new QWidget(Pages);
    auto* linesLayout = new QVBoxLayout(lines);
    auto* commands = new QHBoxLayout;
    // The order is fixed by index: 0 edits, 1 removes and 2 adds. The connections below and the
    // F4, F3 and F2 cases in keyPressEvent use the same indexes.
    const char* const captions[] = {"F4 = اصلاح کالا", " F3 = حذف کالا ", " F2 =  اضافه کردن کالا"};
    for (int i = 0; i < 3; ++i) {
        LineCommands[i] = new QPushButton(QString::fromUtf8(captions[i]), lines);
        // Without this a click would move the keyboard focus from the grid or the search box to
        // the button.
        LineCommands[i]->setFocusPolicy(Qt::NoFocus);
        commands->addWidget(LineCommands[i]);
    }
    linesLayout->addLayout(commands);
    m_lines = new gridkit::ListRows(serviceLineColumns(), {}, this);
    Tv_S = new QTableView(lines);
    Tv_S->setModel(m_lines);
    Tv_S->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tv_S->setSelectionMode(QAbstractItemView::SingleSelection);
    Tv_S->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tv_S->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Tv_S->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // K_Code and K_RowID are hidden from the user but stay in the model, where lineValue can still
    // read them by field name.
    Tv_S->setColumnHidden(9, true);
    Tv_S->setColumnHidden(10, true);
    linesLayout->addWidget(Tv_S, 1);
    auto* below = new QFormLayout;
    cxTextEdit2 = new QLineEdit(lines);
    cxTextEdit2->installEventFilter(this);
    below->addRow(u"جستجوي کالا :"_s, cxTextEdit2);
    LookupMH = new QComboBox(lines);
    below->addRow(u"انتخاب مرکز هزینه : "_s, LookupMH);
    linesLayout->addLayout(below);
    Pages->addTab(lines, u"Ctrl+1 = مشاهده"_s);

    auto* detail = new QWidget(Pages);
    auto* detailLayout = new QVBoxLayout(detail);
    auto* discount = new QGroupBox(u"تخفيفات کلي فاكتور  (Shift+4)"_s, detail);
    auto* discountForm = new QFormLayout(discount);
    CxPersentTakhfif = new QLineEdit(discount);
    cxFactorTakhfif = new QLineEdit(discount);
    discountForm->addRow(u"درصد :"_s, CxPersentTakhfif);
    discountForm->addRow(u"مبلغ :"_s, cxFactorTakhfif);
    detailLayout->addWidget(discount);
    auto* tax = new QGroupBox(u" ماليات (Shift+6)"_s, detail);
    auto* taxForm = new QFormLayout(tax);
    Chk_AutoCalcTax = new QCheckBox(u":اعمال ماليات بر ارزش افزوده"_s, tax);
    Cx_Tax = new QLineEdit(tax);
    Cx_Tax->setReadOnly(true);
    taxForm->addRow(Chk_AutoCalcTax);
    taxForm->addRow(u"ماليات :"_s, Cx_Tax);
    detailLayout->addWidget(tax);
    auto* ref = new QGroupBox(u" مشخصات فاکتور مرجع  (Shift+3)"_s, detail);
    auto* refForm = new QFormLayout(ref);
    cx_RefNu = new QLineEdit(ref);
    Cx_RefDate = new QLineEdit(ref);
    Cx_RefDate->setInputMask(u"9999/99/00;0"_s);
    Cx_RefDate->installEventFilter(this);
    cx_RefNote = new QLineEdit(ref);
    RzToolButton1 = new QToolButton(ref);
    RzToolButton1->setText(u"..."_s);
    refForm->addRow(u"شماره :"_s, cx_RefNu);
    refForm->addRow(u"تاريخ  :"_s, Cx_RefDate);
    refForm->addRow(u"شـــرح  :"_s, cx_RefNote);
    refForm->addRow(RzToolButton1);
    detailLayout->addWidget(ref);
    cxDesc = new QPlainTextEdit(detail);
    auto* descForm = new QFormLayout;
    descForm->addRow(u"توضيحات :"_s, cxDesc);
    detailLayout->addLayout(descForm);
    Pages->addTab(detail, u"Ctrl+2 = جزئيات"_s);
    layout->addWidget(Pages, 1);

    auto* totals = new QHBoxLayout;
    auto* totalsForm = new QFormLayout;
    cxSumPrice = new QLineEdit(this);
    cxSumTakhfif = new QLineEdit(this);
    cxTotPrice = new QLineEdit(this);
    for (QLineEdit* e : {cxSumPrice, cxSumTakhfif, cxTotPrice})
        e->setReadOnly(true);
    totalsForm->addRow(u"جمع ناخالص :"_s, cxSumPrice);
    totalsForm->addRow(u"جمع تخفيف :"_s, cxSumTakhfif);
    totalsForm->addRow(u"قابل پرداخت :"_s, cxTotPrice);
    Label16 = new QLabel(this);
    auto* items = new QFormLayout;
    items->addRow(u"تعداد اقلام :"_s, Label16);
    totals->addLayout(items);
    totals->addLayout(totalsForm);
    layout->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    dxButton1 = new QPushButton(u"بازگشت   Esc"_s, this);
    dxButton2 = new QPushButton(u"ابطال    Del"_s, this);
    dxButton3 = new QPushButton(u"اصلاح   Insert"_s, this);
    dxButton5 = new QPushButton(u"ذخيره  Ctrl+S"_s, this);
    dxButton4 = new QPushButton(u"چاپ  Ctrl+P"_s, this);
    for (QPushButton* b : {dxButton1, dxButton2, dxButton3, dxButton5, dxButton4})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(dxButton1, &QPushButton::clicked, this, &QWidget::close);
    connect(dxButton2, &QPushButton::clicked, this, &TFEditBill_S::CancelInvoice);
    connect(dxButton3, &QPushButton::clicked, this, &TFEditBill_S::StartCorrection);
    connect(dxButton5, &QPushButton::clicked, this, [this] { SaveBillSCorrection(false); });
    connect(dxButton4, &QPushButton::clicked, this, &TFEditBill_S::dxButton4Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFEditBill_S::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFEditBill_S::SpeedButton4Click);
    connect(RzToolButton1, &QToolButton::clicked, this, &TFEditBill_S::RzToolButton1Click);
    connect(ChangeDate_Btn, &QToolButton::clicked, this, &TFEditBill_S::ChangeDate_BtnClick);
    connect(LineCommands[0], &QPushButton::clicked, this, &TFEditBill_S::EditLine);
    connect(LineCommands[1], &QPushButton::clicked, this, &TFEditBill_S::RemoveLine);
    connect(LineCommands[2], &QPushButton::clicked, this, [this] { AddLine(); });
    // While m_quiet is set, code can change the number without Edit1Change locking the form.
    connect(Edit1, &QLineEdit::textChanged, this, [this] {
        if (!m_quiet)
            Edit1Change();
    });
    // textEdited fires only for typing, while textChanged on the amount below also fires when code
    // sets the text. Code can therefore fill in the percentage without calling percentChanged, but
    // has to block signals to set the amount silently, as LoadNumber does.
    connect(CxPersentTakhfif, &QLineEdit::textEdited, this, &TFEditBill_S::percentChanged);
    connect(cxFactorTakhfif, &QLineEdit::textChanged, this, &TFEditBill_S::discountChanged);
    connect(Chk_AutoCalcTax, &QCheckBox::clicked, this, &TFEditBill_S::taxToggled);
    connect(cxTotPrice, &QLineEdit::textChanged, this, &TFEditBill_S::totalChanged);
    // Picking another cost centre counts as a change only during a correction, when TmpID_Edit_FS
    // is not 0 and the box is enabled. At other times the index may move freely.
    connect(LookupMH, &QComboBox::currentIndexChanged, this, [this] {
        if (TmpID_Edit_FS != 0 && LookupMH->isEnabled())
            totalChanged();
    });
    // Index 0 is kept as the blank choice. showEvent and LoadNumber fall back to it when a code
    // isn't in the list.
    LookupMH->addItem(QString(), QString());
}

QString TFEditBill_S::numberText() const
{
    return Edit1->text();
}

void TFEditBill_S::setNumberText(const QString& text)
{
    Edit1->setText(text);
}

QString TFEditBill_S::partyCaption() const
{
    return Label13->text();
}

void TFEditBill_S::setPartyCaption(const QString& text)
{
    Label13->setText(text);
}

void TFEditBill_S::showEvent(QShowEvent* e)
{
    // The list is read again at each show, so the chosen code is remembered first and looked up
    // afterwards. If it was "12" and that centre is gone, findData gives -1 and qMax turns it into
    // 0, the blank entry.
    const QString chosen = LookupMH->currentData().toString();
    {
        // Clearing and refilling moves the current index. Unblocked, that would call totalChanged
        // during a correction though the user changed nothing.
        const QSignalBlocker quiet(LookupMH);
        LookupMH->clear();
        LookupMH->addItem(QString(), QString());
        for (const engine::Row& r :
             editorYear()
                 .query(uR"sql(SELECT ExC_Code, ExC_Name FROM ExpenseCenter ORDER BY ExC_Code)sql"_s)
                 .rows)
            LookupMH->addItem(r[1].toString(), r[0].toString().trimmed());
        LookupMH->setCurrentIndex(qMax(0, LookupMH->findData(chosen)));
    }
    QWidget::showEvent(e);
    // The number box takes the focus only when nothing is loaded or being corrected, so showing
    // the form again doesn't pull the user away from work in progress.
    if (TmpID_Edit_FS == 0 && Edit1->text().trimmed().isEmpty())
        Edit1->setFocus();
}

// Any change of the number leaves nothing of the shown invoice to act on.
void TFEditBill_S::Edit1Change()
{
    // The values stay on screen and only the commands are locked. LoadNumber unlocks print, cancel
    // and correct once the number is found, so any route that changes Edit1 has to call it
    // afterwards.
    Pages->setCurrentIndex(0);
    ChangeDetail = false;
    for (QWidget* w :
         std::initializer_list<QWidget*>{CxPersentTakhfif, cxFactorTakhfif, Chk_AutoCalcTax, dxButton4,
                                         dxButton2, dxButton3, dxButton5, RzToolButton1})
        w->setEnabled(false);
    for (QPushButton* b : LineCommands)
        b->setEnabled(false);
    for (QLineEdit* e : {cx_RefNu, Cx_RefDate, cx_RefNote})
        e->setReadOnly(true);
    // An open edit of the reference fields is dropped with the number. The next click on
    // RzToolButton1 then starts a new edit instead of writing the old text to another invoice.
    m_refEditing = false;
}

void TFEditBill_S::Edit1KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        LoadNumber();
}

void TFEditBill_S::ClearForm()
{
    // The number box is left alone on purpose of the callers: LoadNumber selects its text after a
    // failed search, so the user can type over it.
    for (QLabel* l : {Label4, Label9, Label23, Label16, Label11, Label12, Label19, Label14, Label27, Label32})
        l->clear();
    m_lines->clear();
    m_headerId = 0;
    SelectedFactorSLinkID = 0;
    // Signals are not blocked here, so discountChanged and totalChanged may run from these lines.
    // The line list and m_headerId are emptied first, so those handlers don't meet the lines of
    // the former invoice.
    for (QLineEdit* e : {cxSumPrice, cxFactorTakhfif, CxPersentTakhfif, cxTotPrice, cxSumTakhfif, Cx_Tax})
        e->setText(u"0"_s);
    cxTextEdit1->clear();
    cxTextEdit1->setEnabled(false);
    cxDesc->clear();
    for (QLineEdit* e : {cx_RefNu, Cx_RefDate, cx_RefNote})
        e->clear();
    Chk_AutoCalcTax->setChecked(CoOptions.TaxIsActive);
    ChangeDate_Btn->setVisible(false);
    dxButton5->setEnabled(false);
    LookupMH->setEnabled(false);
    cxTextEdit2->setEnabled(false);
    // Label12 was cleared above, so this turns both buttons off. LoadNumber repeats the test after
    // showParty has filled in the name.
    RzToolButton1->setEnabled(!Label12->text().isEmpty());
    SpeedButton4->setEnabled(!Label12->text().isEmpty());
}

bool TFEditBill_S::LoadNumber()
{
    // A read-only number box refuses to load, silently and before anything on the form is touched.
    if (Edit1->isReadOnly())
        return false;
    Pages->setCurrentIndex(0);
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty())
        return false;
    // The conversion also fails on overflow: "99999999999999999999" doesn't fit in qint64 and gets
    // the same message as letters do. The invoice on screen is not cleared by this failure or by
    // the next one.
    bool whole = false;
    const qint64 number = text.toLongLong(&whole);
    if (!whole || !IsNumericText(text)) {
        ShowInfoMessage(u"در ورود داده دقت نمایید"_s);
        Edit1->selectAll();
        return false;
    }
    // Zero is refused together with negative numbers, so the query runs only for 1 and above.
    if (number <= 0) {
        ShowInfoMessage(u"فاکتور نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد "
                        u"کنيد"_s);
        Edit1->selectAll();
        return false;
    }
    // An invoice without a voucher is shown too, its voucher number "-1".
    const engine::ResultSet h = editorYear().query(uR"sql(
        SELECT H.H_FS_Id, H.H_FS_AccTarafHesab, H.H_FS_SumPrice, H.H_FS_Takhfif, H.H_FS_KTakhfif,
            H.H_FS_Sum_Tax, H.H_FS_Note, H.H_FS_Desc, COALESCE(S.M_Num, -1) AS H_FS_NuSanad, H.H_FS_ShDate,
            H.ExC_Code, H.IdLinkNumber, L.RefNu, L.RefShDate, L.RefNote
        FROM H_FS H LEFT JOIN HeadS S ON S.A_Num = H.H_FS_S_A_Num
        LEFT JOIN LinkNumber L ON L.LinkId = H.IdLinkNumber
        WHERE H.H_FS_Nu = :FS_NU AND H.H_FS_Kind = :FS_KIND)sql"_s,
                                                   {{u"FS_NU"_s, number}, {u"FS_KIND"_s, Selected_FS_Kind}});
    // Here, unlike in the checks above, the form is emptied, so an unknown number never stands
    // above the values of another invoice.
    if (h.isEmpty()) {
        ShowInfoMessage((sale() ? u"فاکتور فروش خدماتي"_s : u"فاکتور خريد خدماتي"_s) +
                        u" با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد"_s);
        ClearForm();
        Edit1->selectAll();
        return false;
    }
    const engine::Row& r = h.rows[0];
    // Cells are read by position, r[0] to r[14] in the order of the SELECT, so a column added in
    // the middle shifts all the indexes after it. Reference fields without a LinkNumber row come
    // back null and show as empty text.
    m_headerId = r[0].toLongLong();
    // Has to run before the two setEnabled calls near the end, which look at whether Label12 holds
    // a name.
    showParty(r[1].toString().trimmed());
    // There are two discounts: H_FS_Takhfif on the whole invoice and H_FS_KTakhfif from its lines.
    // With gross 1,000,000, line discounts 50,000, invoice discount 20,000 and tax 90,000, the
    // discount total is 70,000 and the payable 1,020,000.
    const Currency gross = gridkit::moneyValueOf(r[2]), discount = gridkit::moneyValueOf(r[3]),
                   lineDiscounts = gridkit::moneyValueOf(r[4]), tax = gridkit::moneyValueOf(r[5]);
    cxSumPrice->setText(serviceMoneyText(gross));
    {
        // The box reports changes made by code too, so without the blocker discountChanged would
        // run on a half-loaded form, before the totals and lines are in place.
        const QSignalBlocker quiet(cxFactorTakhfif);
        cxFactorTakhfif->setText(discount.toString());
    }
    cxSumTakhfif->setText(serviceMoneyText(lineDiscounts + discount));
    Cx_Tax->setText(serviceMoneyText(tax));
    // The payable is the invoice's own sum, whatever a header holds.
    cxTotPrice->setText(serviceMoneyText(gross - (lineDiscounts + discount) + tax));
    cxTextEdit1->setText(r[6].toString());
    cxDesc->setPlainText(r[7].toString());
    Label23->setText(r[8].toString());
    Label9->setText(r[9].toString());
    {
        const QSignalBlocker quiet(LookupMH);
        LookupMH->setCurrentIndex(qMax(0, LookupMH->findData(r[10].toString().trimmed())));
    }
    // A missing link reads as 0. The statements and calls that use the id cast it back to qint64.
    SelectedFactorSLinkID = r[11].toDouble();
    cx_RefNu->setText(r[12].toString());
    Cx_RefDate->setText(r[13].toString());
    cx_RefNote->setText(r[14].toString());
    // Reads by the number in Edit1 and not by m_headerId, so the box has to hold the loaded number
    // still.
    readIssuedLines();
    // Columns 2 and 3 are duty and tax. Both follow the tax sum of the header: an invoice with tax
    // 0 shows neither, whatever its lines hold.
    Tv_S->setColumnHidden(2, tax <= Currency());
    Tv_S->setColumnHidden(3, tax <= Currency());
    Tv_S->setFocus();
    dxButton4->setEnabled(true);
    dxButton2->setEnabled(true);
    dxButton3->setEnabled(true);
    // A freshly loaded invoice has nothing to save. An enabled save button is also how
    // dxButton4Click and closeEvent recognise unsaved changes, so it must be off here.
    dxButton5->setEnabled(false);
    ChangeDate_Btn->setVisible(true);
    SpeedButton4->setEnabled(!Label12->text().isEmpty());
    RzToolButton1->setEnabled(!Label12->text().isEmpty());
    // Keeps the payable as loaded. It is read back from the box, so it holds the same value that
    // boxAmount will give for that text later.
    m_shownTotal = boxAmount(cxTotPrice);
    return true;
}

void TFEditBill_S::showParty(const QString& account)
{
    Label27->setText(account);
    AccCode = account;
    // Emptied before the search, so an account found in neither table leaves blanks and not the
    // former party. A blank Label12 then keeps the note and reference buttons off in LoadNumber.
    for (QLabel* l : {Label11, Label12, Label19, Label14, Label32})
        l->clear();
    const engine::ResultSet guy = editorYear().query(uR"sql(
        SELECT G.Guy_Code, G.G_Name, G.Tel, G.Addr, G.G_Credit FROM Guys_Acc A JOIN Guys G ON G.Guy_Code = A.G_Code
        WHERE A.Acc_Code = :A)sql"_s,
                                                     {{u"A"_s, account}});
    // Only the first match is used if the account is tied to several rows of Guys.
    if (!guy.isEmpty()) {
        const engine::Row& g = guy.rows[0];
        Label11->setText(g[0].toString().trimmed());
        Label12->setText(g[1].toString());
        Label19->setText(g[2].toString());
        Label14->setText(g[3].toString());
        Label32->setText(serviceMoneyText(gridkit::moneyValueOf(g[4])));
    } else {
        // An account of nobody: its own name, and its debit limit as the credit.
        const engine::ResultSet acc = editorYear().query(
            uR"sql(SELECT Acc_Name, L_Bedeh FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
            {{u"A"_s, account}});
        if (!acc.isEmpty()) {
            Label12->setText(acc.rows[0][0].toString().trimmed());
            Label32->setText(serviceMoneyText(gridkit::moneyValueOf(acc.rows[0][1])));
        }
    }
    // Depends on the kind of invoice and not on the party: a sale takes Acc_Bedeh and a purchase
    // Acc_Bestan, both from the AutoCode row with R_ID 1.
    PCode_Tarafe_Hesab = editorYear()
                             .scalar(sale() ? uR"sql(SELECT Acc_Bedeh FROM AutoCode WHERE R_ID = 1)sql"_s
                                            : uR"sql(SELECT Acc_Bestan FROM AutoCode WHERE R_ID = 1)sql"_s)
                             .toString()
                             .trimmed();
}

void TFEditBill_S::readIssuedLines()
{
    // The line total is worked out in the query and not stored: gross less discount, plus tax and
    // duty. A line with gross 300,000, discount 10,000, tax 18,000 and duty 9,000 shows 317,000.
    // The inner joins list a line only when its KalaS and Unit1 rows exist.
    m_lines->setRows(
        editorYear().query(uR"sql(
        SELECT D.De_FS_RowID AS K_RowID, D.De_FS_KsCode AS K_Code, D.De_FS_Note AS K_Note, U.Name AS UName,
            D.De_FS_KQty AS K_Qty, D.De_FS_KPrice AS K_Price, D.De_FS_Takhfif AS K_Takhfif, D.De_FS_Tax AS K_Tax,
            D.De_FS_Duty AS K_Duty, D.De_FS_Desc AS K_Desc,
            LineGross(D.De_FS_KQty, D.De_FS_KPrice) - D.De_FS_Takhfif + D.De_FS_Tax + D.De_FS_Duty AS K_SumPrice
        FROM D_FS D JOIN H_FS H ON H.H_FS_Id = D.De_FS_Id JOIN KalaS K ON K.Ks_Code = D.De_FS_KsCode
        JOIN Unit1 U ON U.U_Code1 = K.Ks_UCode
        WHERE H.H_FS_Nu = :Nu AND H.H_FS_Kind = :Kind ORDER BY D.De_FS_RowID)sql"_s,
                           {{u"Nu"_s, Edit1->text().trimmed().toLongLong()}, {u"Kind"_s, Selected_FS_Kind}}));
    Label16->setText(QString::number(lineCount()));
    if (lineCount() > 0)
        Tv_S->selectRow(0);
}

int TFEditBill_S::lineCount() const
{
    return m_lines->rowCount();
}

QVariant TFEditBill_S::lineValue(int row, const QString& field) const
{
    return m_lines->value(row, field);
}

int TFEditBill_S::currentLine() const
{
    // With no current cell the first line stands in, and an empty list gives -1, so callers must
    // test for a negative row before reading values.
    const QModelIndex i = Tv_S->currentIndex();
    return i.isValid() ? i.row() : (lineCount() > 0 ? 0 : -1);
}

// By invoice number: the kind's invoices in number order, positioned on the number shown (the first when
// the box is empty or names none).
void TFEditBill_S::BrowseClick(int section)
{
    // The first button stands for all four. During a correction browsing is ignored, because
    // loading another number would replace the invoice being edited.
    if (!Browse[0]->isEnabled() || TmpID_Edit_FS != 0)
        return;
    const QVariant target = BrowsedInvoiceNumber(
        editorYear(), {u"H_FS"_s, u"H_FS_Nu"_s, u"H_FS_Kind"_s, Selected_FS_Kind}, Edit1->text(), section);
    if (target.isNull())
        return;
    // Setting the text locks the form through Edit1Change and LoadNumber then opens it for the new
    // number. The order can't be swapped, since LoadNumber reads the number from this box.
    Edit1->setText(QString::number(target.toLongLong()));
    LoadNumber();
}

void TFEditBill_S::Label23DblClick()
{
    if (Label23->text().trimmed().isEmpty() || TmpID_Edit_FS != 0)
        return;
    // The pointer destroys the view when this method returns, so the view lives no longer than the
    // call below. A null result ends the method here.
    const std::unique_ptr<QWidget> view(CreateFormOrSayUnavailable(u"TFReviewActionSanad"_s, this));
    if (!view)
        return;
    // The method is found by name at run time, so this file needs no header of that form. Renaming
    // the method or changing its argument types would not show up when compiling.
    // SpeedButton3Click passes the same 9 for a sale and 10 for a purchase.
    QMetaObject::invokeMethod(view.get(), "Show_ReViewActionSanad",
                              Q_ARG(qint64, qint64(SelectedFactorSLinkID)), Q_ARG(int, sale() ? 9 : 10),
                              Q_ARG(int, Edit1->text().trimmed().toInt()));
}

void TFEditBill_S::SpeedButton3Click()
{
    if (Label23->text().trimmed().isEmpty() || TmpID_Edit_FS != 0)
        return;
    report::PrintOperationVoucher(
        sale() ? 9 : 10, Edit1->text().trimmed(), SelectedFactorSLinkID, Label23->text().trimmed(),
        server::accounts::operationVoucherLines(editorYear(), qint64(SelectedFactorSLinkID)),
        server::accounts::operationVoucherMoneyFields());
}

bool TFEditBill_S::PrintInvoice()
{
    report::TemplatePrintJob job;
    job.baseReport = u"Factor_S"_s;
    const engine::Params p{{u"FS_Kind"_s, Selected_FS_Kind},
                           {u"Nu_Fs"_s, Edit1->text().trimmed().toLongLong()}};
    // Gives one row per invoice line with the header columns repeated, so an invoice without lines
    // yields an empty set. The left join keeps the rows when the account has no name. The list
    // after the query names the money columns and has to follow its column names.
    job.dataSets.push_back({u"H_Draft"_s,
                            editorYear().query(uR"sql(
        SELECT H.H_FS_Nu, H.H_FS_ShDate, H.H_FS_AccTarafHesab, A.Acc_Name, H.H_FS_SumPrice, H.H_FS_KTakhfif,
            H.H_FS_Takhfif, H.H_FS_Sum_Tax, H.H_FS_Note, H.H_FS_Desc, K.Ks_Name, D.De_FS_Note, D.De_FS_KQty,
            D.De_FS_KPrice, D.De_FS_Takhfif, D.De_FS_Tax, D.De_FS_Duty, D.De_FS_Desc
        FROM H_FS H JOIN D_FS D ON D.De_FS_Id = H.H_FS_Id JOIN KalaS K ON K.Ks_Code = D.De_FS_KsCode
        LEFT JOIN Accounting_Code A ON A.Acc_Code = H.H_FS_AccTarafHesab
        WHERE H.H_FS_Kind = :FS_Kind AND H.H_FS_Nu = :Nu_Fs ORDER BY D.De_FS_RowID)sql"_s,
                                               p),
                            {u"H_FS_SumPrice"_s, u"H_FS_KTakhfif"_s, u"H_FS_Takhfif"_s, u"H_FS_Sum_Tax"_s,
                             u"De_FS_KPrice"_s, u"De_FS_Takhfif"_s, u"De_FS_Tax"_s, u"De_FS_Duty"_s}});
    job.variables.insert(u"azghablvisible"_s, u"False"_s);
    return report::PrintWithTemplate(job);
}

void TFEditBill_S::dxButton4Click()
{
    // Keeps a direct call harmless when no invoice is loaded, since the slot isn't reached only
    // through the button.
    if (!dxButton4->isEnabled())
        return;
    // PrintInvoice reads the stored invoice, which during a correction differs from the screen.
    // With changes to save, the work therefore goes to SaveBillSCorrection, with true in place of
    // the false used by the save button.
    if (dxButton5->isEnabled()) {
        SaveBillSCorrection(true);
        return;
    }
    PrintInvoice();
}

void TFEditBill_S::SpeedButton4Click()
{
    // The button works in two steps: the first click opens the note for typing, the next one
    // stores it.
    if (!cxTextEdit1->isEnabled()) {
        cxTextEdit1->setEnabled(true);
        cxTextEdit1->setFocus();
        return;
    }
    // An empty note is stored as NULL and a longer one is cut to 256 characters. The update also
    // raises Edit_Version, as the date change does.
    const QString note = cxTextEdit1->text();
    editorYear().exec(
        uR"sql(
        UPDATE H_FS SET H_FS_Note = :Note, Edit_Version = Edit_Version + 1
        WHERE H_FS_Nu = :Nu AND H_FS_Kind = :Kind)sql"_s,
        {{u"Note"_s, note.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(note.left(256))},
         {u"Nu"_s, Edit1->text().trimmed().toLongLong()},
         {u"Kind"_s, Selected_FS_Kind}});
    // After storing, the box closes again unless a correction is open, where the note stays
    // editable.
    cxTextEdit1->setEnabled(TmpID_Edit_FS != 0);
}

void TFEditBill_S::RzToolButton1Click()
{
    if (Edit1->text().trimmed().isEmpty())
        return;
    // Two steps again, but m_refEditing holds the state because these fields are switched by
    // read-only and not by enabled. The first click unlocks them and the second writes and locks
    // them.
    if (!m_refEditing) {
        m_refEditing = true;
        for (QLineEdit* e : {cx_RefNu, Cx_RefDate, cx_RefNote})
            e->setReadOnly(false);
        cx_RefNu->setFocus();
        return;
    }
    // The input mask keeps its separators, so an empty date reads as "//". That is replaced by an
    // empty string before the update, or the slashes would be stored as a date.
    const QString date = Cx_RefDate->text().trimmed();
    editorYear().exec(
        uR"sql(UPDATE LinkNumber SET RefShDate = :D, RefNote = :Note, RefNu = :Nu WHERE LinkId = :L)sql"_s,
        {{u"D"_s, date == u"//"_s ? QString() : date},
         {u"Note"_s, cx_RefNote->text().trimmed()},
         {u"Nu"_s, cx_RefNu->text().trimmed()},
         {u"L"_s, qint64(SelectedFactorSLinkID)}});
    m_refEditing = false;
    for (QLineEdit* e : {cx_RefNu, Cx_RefDate, cx_RefNote})
        e->setReadOnly(true);
}

void TFEditBill_S::ChangeDate_BtnClick()
{
    // Sale and purchase have separate rights for changing the date, so the one for this form's
    // kind is tested before any question is asked.
    if (!(sale() ? CurrentAccess.FGM_FOS_ChangeDate : CurrentAccess.FGM_KHS_ChangeDate)) {
        ShowInfoMessage(NoRightText());
        return;
    }
    if (AskMessage(u"با اصلاح تاريخ فاکتور، فقط تاريخ خود  فاکتور اصلاح شده و تاريخ آرتيکلهاي مربوط به سند "
                   u"حسابداري اصلاح نمي گردند\rآيا مايل به ادامه کار هستيد؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    const std::optional<QDate> redate = AskInvoiceRedate(
        Label9->font(),
        u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s);
    // No date came back from the dialog, so nothing is written and the shown date stays.
    if (!redate)
        return;
    const QDate day = *redate;
    // The solar text and the calendar date are made from the same day and written in one
    // statement, so the two columns can't disagree. The time part is midnight.
    const QString solar = DateToSolarStr(day);
    editorYear().exec(uR"sql(
        UPDATE H_FS SET H_FS_Date = :D, H_FS_ShDate = :S, Edit_Version = Edit_Version + 1
        WHERE H_FS_Nu = :Nu AND H_FS_Kind = :Kind)sql"_s,
                      {{u"D"_s, QDateTime(day, QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                       {u"S"_s, solar},
                       {u"Nu"_s, Edit1->text().trimmed().toLongLong()},
                       {u"Kind"_s, Selected_FS_Kind}});
    Label9->setText(solar);
    ShowInfoMessage(u"اصلاح تاريخ فاکتور بدرستي انجام شد."_s);
}

bool TFEditBill_S::voucherFixed()
{
    // The inner join gives no row for an invoice without a voucher. The empty value then reads as
    // false, so such an invoice is not held back.
    const QVariant fixed =
        editorYear().scalar(uR"sql(
        SELECT S.Fiexd FROM H_FS H JOIN HeadS S ON S.A_Num = H.H_FS_S_A_Num
        WHERE H.H_FS_Nu = :Nu AND H.H_FS_Kind = :Kind)sql"_s,
                            {{u"Nu"_s, Edit1->text().trimmed().toLongLong()}, {u"Kind"_s, Selected_FS_Kind}});
    if (!fixed.toBool())
        return false;
    // The user is told here, so a caller only has to stop when this returns true and must not show
    // a second message.
    ShowInfoMessage(FixedVoucherText());
    return true;
}

bool TFEditBill_S::CancelInvoice()
{
    // The checks run from cheap to costly: button, open year, right to delete, the user's answer,
    // then the voucher in the database. Without FDM0 the year check is skipped.
    if (!dxButton2->isEnabled())
        return false;
    if (FDM0 && !FDM0->ThisYearIsActive) {
        ShowInfoMessage(ClosedYearText());
        return false;
    }
    if (!(sale() ? CurrentAccess.F_FO_Services : CurrentAccess.F_KH_Services).contains(TypeAmaliat::FA_Del)) {
        ShowInfoMessage(NoRightText());
        return false;
    }
    if (AskMessage(u"آيا مطمئن به ابطال فاکتور هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return false;
    if (voucherFixed())
        return false;
    const auto outcome =
        CallServer({QLatin1String(kFormName),
                    u"Del_F_S;1"_s,
                    {{u"NuF_S"_s, Edit1->text().trimmed().toLongLong()}, {u"FS_Kind"_s, Selected_FS_Kind}}},
                   Refusals<>{{}, QString(), [](int) { return true; }});
    // Covers a failed call only. A call that succeeds can still carry a refusal in its return
    // value, which the switch below sorts out.
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    switch (outcome.returnValue()) {
    case srv::ServiceVoided:
        ShowInfoMessage(u"فاکتور مورد نظر به درستي حذف شد"_s);
        break;
    case srv::ServiceVoidNoInvoice:
        ShowInfoAndFocus(u"شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"_s, Edit1);
        return false;
    // The voucher was tested above, but it may have been fixed between that test and the call, so
    // the server's own answer is handled too. The editor stays open.
    case srv::ServiceVoidVoucherFixed:
        ShowInfoAndFocus(u"سند حاوي فاکتور صادر شده است. شما قادر به حذف فاکتور نيستيد"_s, Edit1);
        return false;
    // Any other return value leaves the state of the invoice unknown, so the editor closes instead
    // of going on with what it shows.
    default:
        ShowInfoMessage(u"بروز خطا در هنگام حذف فاکتور"_s);
        closeServiceEditor(this);
        return false;
    }
    // The copy went with the invoice.
    TmpID_Edit_FS = 0;
    // deleteCopy takes the id from this label, so clearing it makes the coming closeEvent skip the
    // deletes. Save is switched off for the same reason: otherwise closing would offer to save an
    // invoice that no longer exists.
    Label4->clear();
    ChangeDetail = false;
    dxButton5->setEnabled(false);
    closeServiceEditor(this);
    return true;
}

void TFEditBill_S::keyPressEvent(QKeyEvent* e)
{
    const auto mods = e->modifiers();
    const int key = e->key();
    // Tests for Ctrl alone, so Ctrl+Shift+S is not a save. When save or print is disabled the key
    // falls through to the base class.
    if (mods == Qt::ControlModifier) {
        if (key == Qt::Key_S && dxButton5->isEnabled()) {
            SaveBillSCorrection(false);
            return;
        }
        if (key == Qt::Key_P && dxButton4->isEnabled()) {
            dxButton4Click();
            return;
        }
        if (key == Qt::Key_1 || key == Qt::Key_2) {
            Pages->setCurrentIndex(key == Qt::Key_1 ? 0 : 1);
            return;
        }
    }
    // Keys of the numeric pad carry KeypadModifier and would be missed by a test for no modifier.
    // The focused child sees a key first, so Delete or Home in a text box edits the text and
    // doesn't arrive here.
    if (mods == Qt::NoModifier || mods == Qt::KeypadModifier) {
        switch (key) {
        case Qt::Key_Escape:
            close();
            return;
        case Qt::Key_Insert:
            if (dxButton3->isEnabled())
                StartCorrection();
            // The key is used up even when the command is disabled, so it doesn't travel on to the
            // parent window.
            return;
        case Qt::Key_Delete:
            if (dxButton2->isEnabled())
                CancelInvoice();
            return;
        case Qt::Key_F2:
            if (LineCommands[2]->isEnabled())
                AddLine();
            return;
        case Qt::Key_F3:
            if (LineCommands[1]->isEnabled())
                RemoveLine();
            return;
        case Qt::Key_F4:
            if (LineCommands[0]->isEnabled())
                EditLine();
            return;
        // Home, PageDown, PageUp and End give sections 0, 1, 2 and 3, the same numbers the browse
        // buttons send.
        case Qt::Key_Home:
            BrowseClick(0);
            return;
        case Qt::Key_PageDown:
            BrowseClick(1);
            return;
        case Qt::Key_PageUp:
            BrowseClick(2);
            return;
        case Qt::Key_End:
            BrowseClick(3);
            return;
        default:
            break;
        }
    }
    QWidget::keyPressEvent(e);
}

bool TFEditBill_S::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (watched == Label23)
            Label23DblClick();
        else if (watched == Label12)
            Label12DblClick();
        // Returning false lets the label handle the double click as well.
        return false;
    }
    // The date is checked on leaving the field, and only while it is open for editing, so a date
    // merely loaded from the database raises no message. "//" and "0000/00/00" both count as no
    // date.
    if (e->type() == QEvent::FocusOut && watched == Cx_RefDate && !Cx_RefDate->isReadOnly()) {
        const QString date = Cx_RefDate->text().trimmed();
        if (date != u"//"_s && date != u"0000/00/00"_s && !IsValidSolarDate(date)) {
            ShowInfoMessage(u"تاريخ را بصورت صحيح وارد"_s);
            Cx_RefDate->setFocus();
        }
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Enter is consumed here, so it loads the invoice once and doesn't also reach the form's own
    // key handling.
    if (watched == Edit1 && enter) {
        LoadNumber();
        return true;
    }
    if (watched == cxTextEdit2) {
        if (enter) {
            searchFieldEnter();
            return true;
        }
        if (k->key() == Qt::Key_Up) {
            Tv_S->setFocus();
            return true;
        }
        const QString t = k->text();
        static const QString ignored = u" !#$%()*+/\\^|~@"_s;
        // These characters are swallowed before the box sees them. A letter is taken as well, but
        // handed to searchFieldLetter. So "#" vanishes, a letter starts the letter search, and "5"
        // goes on into the box as usual.
        if (t.size() == 1 && ignored.contains(t))
            return true;
        if (t.size() == 1 && t[0].isLetter()) {
            searchFieldLetter(t);
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TFEditBill_S::closeEvent(QCloseEvent* e)
{
    // m_closing stops a second question if saving closes the form itself and brings control back
    // here.
    if (!m_closing && dxButton5->isEnabled() &&
        AskMessage(u"اصلاحات شما ذخيره نشده است. آيا مايل به ذخيره اطلاعات اصلاح شده هستيد ؟"_s,
                   MsgConfirmation, MbYesNo) == MrYes) {
        m_closing = true;
        const bool saved = SaveBillSCorrection(false);
        m_closing = false;
        // A failed save keeps the form and its working copy, so the changes aren't lost. Answering
        // no goes on below, where the copy is deleted.
        if (!saved) {
            e->ignore();
            return;
        }
    }
    deleteCopy();
    m_lines->clear();
    QWidget::closeEvent(e);
}

void TFEditBill_S::deleteCopy()
{
    // The id of the working copy is read from the label. Empty text converts to 0, which means
    // there is no copy, so a repeated call does nothing.
    const qint64 copy = Label4->text().trimmed().toLongLong();
    if (copy == 0)
        return;
    // Lines go before their header, so a failure between the two statements leaves a header
    // without lines and not lines without a header.
    editorYear().exec(uR"sql(DELETE FROM TmpD_FS WHERE D_FS_Id = :T)sql"_s, {{u"T"_s, copy}});
    editorYear().exec(uR"sql(DELETE FROM TmpH_FS WHERE FS_Id = :T)sql"_s, {{u"T"_s, copy}});
    Label4->clear();
    TmpID_Edit_FS = 0;
}

} // namespace invoices
