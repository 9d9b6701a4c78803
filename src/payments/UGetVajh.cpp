/*
 * Builds and runs the modal step in which an invoice gets its cash, cheque, assigned-cheque and
 * card lines, along with its tax, discount, additions, marketer, costs and reference data. The
 * lines belong to a temporary voucher and the invoice figures to a temporary invoice, both in the
 * active year's database; after a change, LoadInvoiceTotals or RefreshLines reads the stored
 * figures back into the boxes. The published hook takes a form through FormInit, SetRemembered,
 * Opening, the modal run and answer, in that order. Keys pass one event filter, which tries
 * fieldKey before formKey. While m_loading is set, values put in by code are not sent as the
 * user's changes.
 */
#include "UGetVajh.h"

#include "MoneyLineLookups.h"
#include "TmpMoneyVoucherStore.h"
#include "UVajhModati.h"
#include "UVajhNaghd.h"
#include "UVajhVosoli.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/TaxReporting.h"
#include "core/data/TmpInvoiceTaxes.h"
#include "core/data/UDM1.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/OuPicker.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr const char* kStepFormName = "FGetVajh";

// Asked for at each use and not kept in a member, so a query goes to the year that is active at
// that moment.
engine::Connection& stepYear()
{
    return ActiveYearConnection().engineConnection();
}

QLineEdit* readOnlyAmount(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignLeft);
    e->setMinimumWidth(140);
    return e;
}

// The lines' tabs: cash, term cheques, assigned cheques, card.
const QChar kStepTabKinds[] = {u'0', u'1', u'3', u'4'};
// Cheque place, date, current account, cheque number, amount, description, delete.
constexpr int kStepColumns = 7;

} // namespace

QString TFGetVajh::BadDateText()
{
    return u"تاريخ را بصورت صحيح وارد نمائيد"_s;
}

QString TFGetVajh::CashHeadingMissingText()
{
    return u"سرفصل صندوق در نرم افزار به درستي انتخاب نشده است.\r\nلطفاً در ابتدا در قسمت تنظيمات نرم افزار سرفصل صندوق را انتخاب نماييد"_s;
}

QString TFGetVajh::ChequeHeadingMissingText()
{
    return u"سرفصل اسناد دريافتني و اسناد پرداختني در نرم افزار به درستي انتخاب نشده است.\r\nلطفاً در ابتدا در قسمت تنظيمات نرم افزار سرفصل صندوق را انتخاب نماييد"_s;
}

// Builds and wires the widgets but creates no voucher: TmpVajhID may still be 0 afterwards, and
// FormInit deals with that. It does need the database, because buildCostsPanel looks up the name
// or the default of the cost account.
TFGetVajh::TFGetVajh(const InvoicePaymentRequest& request, QWidget* parent)
    : QDialog(parent), TmpVajhID(request.tmpVajhId), m_request(request),
      m_direction(payments::DirectionOfInvoice(request.invoiceKind)), m_factorPrice(request.factorPrice)
{
    setObjectName(QString::fromLatin1(kStepFormName));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(m_direction.caption);
    auto* root = new QVBoxLayout(this);

    RzPanel4 = new QWidget(this);
    auto* money = new QVBoxLayout(RzPanel4);
    auto* party = new QFormLayout;
    Label1 = new QLabel(m_direction.partyLabel, RzPanel4);
    L_TarafHesab = new QLabel(request.partyName, RzPanel4);
    party->addRow(Label1, L_TarafHesab);
    Cx_VajhDesc = new QLineEdit(request.noteVajh, RzPanel4);
    party->addRow(u"شرح :"_s, Cx_VajhDesc);
    money->addLayout(party);

    auto* buttons = new QHBoxLayout;
    Btn_Naghd = new QPushButton(u"وجــه نقدي   F2"_s, RzPanel4);
    Btn_Modati = new QPushButton(u"وجــه مدتي   F3"_s, RzPanel4);
    buttons->addWidget(Btn_Naghd);
    buttons->addWidget(Btn_Modati);
    P_Vosoli = new QWidget(RzPanel4);
    auto* vosoli = new QHBoxLayout(P_Vosoli);
    vosoli->setContentsMargins(0, 0, 0, 0);
    Btn_Vosoli = new QPushButton(u"واگذاري اسناد    F4"_s, P_Vosoli);
    vosoli->addWidget(Btn_Vosoli);
    buttons->addWidget(P_Vosoli);
    P_Credit = new QWidget(RzPanel4);
    auto* credit = new QHBoxLayout(P_Credit);
    credit->setContentsMargins(0, 0, 0, 0);
    Btn_Credit = new QPushButton(u"وجه اعتباري  F7"_s, P_Credit);
    credit->addWidget(Btn_Credit);
    buttons->addWidget(P_Credit);
    // In a QDialog a push button is auto-default, so Enter could press it. Enter is used here to
    // walk from field to field, which is why the buttons of this form have it turned off.
    for (QPushButton* b : {Btn_Naghd, Btn_Modati, Btn_Vosoli, Btn_Credit})
        b->setAutoDefault(false);
    money->addLayout(buttons);

    Pages = new QTabWidget(RzPanel4);
    static const char* const tabs[] = {"Ctrl+1  نقدي", "Ctrl+2  مدتي", "Ctrl+3  واگذاري",
                                       "Ctrl+4 کسر از کارت"};
    // The tab number i is shared: Grids[i], kStepTabKinds[i] and m_sysNos[i] describe the same
    // tab, so a new or moved tab has to change in all of them, and in the page numbers that the
    // click handlers set.
    for (int i = 0; i < 4; ++i) {
        Grids[i] = new QTableWidget(0, kStepColumns, Pages);
        Grids[i]->setHorizontalHeaderLabels({u"محل چک"_s, i == 0 || i == 3 ? u"تاريخ"_s : u"تاريخ سررسيد"_s,
                                             u"جاري"_s, u"ش چک"_s, u"مبلغ"_s, u"شرح"_s, u"حذف"_s});
        // Cash and card lines have no cheque columns; only assigned cheques name their place.
        Grids[i]->setColumnHidden(0, i != 2);
        Grids[i]->setColumnHidden(2, i == 0 || i == 3);
        Grids[i]->setColumnHidden(3, i == 0 || i == 3);
        // Card lines go only with all the money.
        Grids[i]->setColumnHidden(kDeleteColumnOfGrid, i == 3);
        Grids[i]->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        Grids[i]->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
        Grids[i]->setWordWrap(false);
        Grids[i]->setTextElideMode(Qt::ElideLeft);
        Grids[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Grids[i]->setSelectionBehavior(QAbstractItemView::SelectRows);
        Pages->addTab(Grids[i], QString::fromUtf8(tabs[i]));
    }
    // Wide enough for the four tabs and a cheque's columns with its delete button.
    Pages->setMinimumWidth(520);
    money->addWidget(Pages);

    auto* sums = new QFormLayout;
    ED_SumNaghd = readOnlyAmount(RzPanel4);
    Ed_SumModati = readOnlyAmount(RzPanel4);
    Ed_SumVosoli = readOnlyAmount(RzPanel4);
    Ed_SumCredit = readOnlyAmount(RzPanel4);
    Ed_TotPrice = readOnlyAmount(RzPanel4);
    sums->addRow(u"جمع نقدي :"_s, ED_SumNaghd);
    sums->addRow(u"جمع مدتي :"_s, Ed_SumModati);
    sums->addRow(u"جمع واگذاري :"_s, Ed_SumVosoli);
    sums->addRow(u"جمع کسر از کارت :"_s, Ed_SumCredit);
    Label7 = new QLabel(m_direction.moneyLabel, RzPanel4);
    sums->addRow(Label7, Ed_TotPrice);
    money->addLayout(sums);
    auto* body = new QHBoxLayout;
    root->addLayout(body);
    auto* moneyColumn = new QVBoxLayout;
    body->addLayout(moneyColumn, 3);
    moneyColumn->addWidget(RzPanel4);
    auto* side = new QVBoxLayout;
    body->addLayout(side, 2);

    auto* balance = new QFormLayout;
    Ed_FactorPrice = readOnlyAmount(this);
    // The amount from the request is only a first value; LoadInvoiceTotals replaces it with the
    // temporary invoice's total when there is one.
    Ed_FactorPrice->setText(request.factorPrice.formatGrouped());
    balance->addRow(u"مبلغ فاکتور :"_s, Ed_FactorPrice);
    auto* before = new QLabel(request.balance.formatGrouped() + u"  "_s + request.balanceSide, this);
    balance->addRow(u"مانده قبلي :"_s, before);
    Ed_LastMande = readOnlyAmount(this);
    LastTash = new QLabel(this);
    auto* lastRow = new QHBoxLayout;
    lastRow->addWidget(Ed_LastMande);
    lastRow->addWidget(LastTash);
    balance->addRow(u"مانده نهايي :"_s, lastRow);
    moneyColumn->addLayout(balance);
    buildInvoicePanels(side);

    P_Refrence = new QWidget(this);
    auto* refs = new QFormLayout(P_Refrence);
    Rz_Type = new QComboBox(P_Refrence);
    Rz_Type->addItems({u" نوع اول(با مشخصات خریدار)"_s, u"نوع دوم(بدون مشخصات خریدار)"_s});
    Rz_Type->setCurrentIndex(1);
    refs->addRow(u"ارسال صورت حساب "_s, Rz_Type);
    cx_RefNu = new QLineEdit(P_Refrence);
    refs->addRow(u"شماره مرجع :"_s, cx_RefNu);
    cx_RefDate = new QLineEdit(P_Refrence);
    refs->addRow(u"تاريخ مرجع :"_s, cx_RefDate);
    Label56 = new QLabel(u"تاريخ تسويه"_s, P_Refrence);
    cx_MTasvie = new QLineEdit(P_Refrence);
    refs->addRow(Label56, cx_MTasvie);
    cx_RefNot = new QLineEdit(P_Refrence);
    Sp_Reason = new QPushButton(u"..."_s, P_Refrence);
    Sp_Reason->setAutoDefault(false);
    auto* note = new QHBoxLayout;
    note->addWidget(cx_RefNot);
    note->addWidget(Sp_Reason);
    refs->addRow(u"شرح مرجع :"_s, note);
    P_TaxRef = new QWidget(P_Refrence);
    auto* taxRef = new QFormLayout(P_TaxRef);
    taxRef->setContentsMargins(0, 0, 0, 0);
    Cx_taxRef = new QLineEdit(P_TaxRef);
    taxRef->addRow(u"شماره صورت حساب اصلی :"_s, Cx_taxRef);
    refs->addRow(P_TaxRef);
    side->addWidget(P_Refrence);
    // These two need the filter for their focus-out check. watchKeys installs it again on all
    // widgets, but Qt moves a filter that is already installed instead of adding it twice, so an
    // event is still handled once.
    for (QLineEdit* date : {cx_RefDate, cx_MTasvie})
        date->installEventFilter(this);
    // Must follow the reference panel: buildCostsPanel installs filters on cx_RefNu and cx_RefNot,
    // which do not exist before this point.
    buildCostsPanel(side);
    const bool sale = request.invoiceKind == F_Fo;
    Label56->setVisible(sale);
    cx_MTasvie->setVisible(sale);
    // A return's reference description is one of the defined return reasons.
    const bool salesReturn = request.invoiceKind == F_BFO;
    P_TaxRef->setVisible(salesReturn);
    Sp_Reason->setVisible(salesReturn);
    cx_RefNot->setReadOnly(salesReturn);

    auto* endings = new QHBoxLayout;
    BtnConfirm = new QPushButton(u"تاييد و صدور فاکتور   Ctrl+S"_s, this);
    BtnBack = new QPushButton(u"برگشت به فاکتور   Esc"_s, this);
    BtnDeleteAll = new QPushButton(u"حذف تمام وجوه و برگشت به فاكتور Del "_s, this);
    BtnConfirm->setAutoDefault(false);
    BtnBack->setAutoDefault(false);
    BtnDeleteAll->setAutoDefault(false);
    endings->addWidget(BtnConfirm);
    endings->addWidget(BtnBack);
    endings->addWidget(BtnDeleteAll);
    root->addLayout(endings);

    // A hidden tab keeps its index, so the card tab stays page 3 even when the assignment tab
    // before it is not shown, and the fixed page numbers elsewhere hold.
    P_Vosoli->setVisible(m_direction.assignment);
    Pages->setTabVisible(2, m_direction.assignment);
    P_Credit->setVisible(m_direction.card);
    Pages->setTabVisible(3, m_direction.card);

    connect(Btn_Naghd, &QPushButton::clicked, this, &TFGetVajh::CashClick);
    connect(Btn_Modati, &QPushButton::clicked, this, &TFGetVajh::ChequeClick);
    connect(Btn_Vosoli, &QPushButton::clicked, this, &TFGetVajh::AssignClick);
    connect(Btn_Credit, &QPushButton::clicked, this, &TFGetVajh::CardClick);
    connect(Sp_Reason, &QPushButton::clicked, this, &TFGetVajh::ReasonClick);
    connect(BtnConfirm, &QPushButton::clicked, this, &TFGetVajh::ConfirmClick);
    connect(BtnBack, &QPushButton::clicked, this, &TFGetVajh::BackClick);
    connect(BtnDeleteAll, &QPushButton::clicked, this, &TFGetVajh::DeleteAllClick);
    setUpInvoicePanels();
    // Comes after all the panels are built, since it reaches only widgets that exist at the time
    // of the call.
    watchKeys();
    // Until end() runs, the answer on hand is a Back with the entries as they were last captured.
    // FormInit and SetRemembered capture them again after changing the fields.
    m_answer = payments::AnswerOfEnding(PaymentStepEnding::Back, entries());
}

// Returns false when no temporary voucher can be made or its header is refused; the form must not
// be shown then. On success the rights, the marketers and the invoice totals are in place, and the
// lines of a voucher taken over from the request have been read.
bool TFGetVajh::FormInit()
{
    const QString formName = QString::fromLatin1(kStepFormName);
    // An id other than 0 means the invoice already has a temporary voucher, for example after an
    // earlier Back, and its lines are continued. Only 0 asks for a new one.
    if (TmpVajhID == 0)
        TmpVajhID = payments::NewTmpMoneyVoucher(m_direction.residKind, formName);
    if (TmpVajhID == 0)
        return false;
    payments::TmpVajhHeader header;
    header.counterParty = m_request.partyAccount.trimmed();
    if (!payments::SetTmpVajhHeader(TmpVajhID, header, formName))
        return false;
    // Without the right to make a voucher of this direction the money side stays frozen.
    const AccessToAmaliat& right =
        m_direction.residKind == R_DV ? CurrentAccess.F_ResidVajh_D : CurrentAccess.F_ResidVajh_P;
    // Disabling the panel also blocks the keyboard: formKey and the click handlers ask RzPanel4
    // before they open a money dialog. With several invoices at once no money is entered here,
    // whatever the rights are.
    RzPanel4->setEnabled(right.contains(TypeAmaliat::FA_New) && !m_request.multipleInvoices);
    // Ticking the tax box below would otherwise emit toggled and send Set_TmpFactorTax to the
    // server before the user has done anything.
    m_loading = true;
    FillVisitors(false, false);
    LoadInvoiceTotals();
    // The company's default; the invoice form then sets what its lines carry (SetRemembered).
    Chk_AutoCalcTax->setChecked(CoOptions.TaxIsActive);
    m_loading = false;
    // Captured again because TmpVajhID may have just been created, and the answer carries it.
    m_answer = payments::AnswerOfEnding(PaymentStepEnding::Back, entries());
    return true;
}

// Puts back the marketer and the tax setting that the invoice form handed over. Must run after
// FormInit, which fills the marketer list and sets the company's tax default that this overrides.
// A marketer who is not in the list leaves the blank row selected.
void TFGetVajh::SetRemembered()
{
    m_loading = true;
    SelectVisitor(m_request.visitorCode);
    // The form's own setting changes no line: the lines already carry what the invoice form chose.
    Chk_AutoCalcTax->setChecked(m_request.calcTaxEnable);
    m_loading = false;
    m_answer = payments::AnswerOfEnding(PaymentStepEnding::Back, entries());
}

// Sets the state the user first sees: fresh lines, the cash tab, and the focus in the first usable
// invoice panel. The tax tick at the end is made with m_loading off on purpose, so it goes through
// TaxSwitched to the server; if the box is already ticked, Qt emits no toggled and no call is
// made.
void TFGetVajh::Opening()
{
    RefreshLines();
    Pages->setCurrentIndex(0);
    // Ordered by panel number, so panel(i) goes with first[i - 1]; for example, i = 3 is the
    // additions panel and its field is B_E_AZAFE.
    QWidget* const first[] = {Chk_AutoCalcTax,  Ed_UnTakhfif, B_E_AZAFE,
                              cxLoockUpVisitor, cx_RefNu,     cxHazHaml};
    for (int i = 1; i <= 6; ++i) {
        // isVisibleTo asks whether the panel will show once the dialog does. The dialog is not on
        // screen yet, so isVisible would be false for every panel here.
        if (!panel(i)->isVisibleTo(this) || !panel(i)->isEnabled())
            continue;
        first[i - 1]->setFocus();
        if (i == 4 && cxLoockUpVisitor->isVisible())
            cxLoockUpVisitor->showPopup();
        break;
    }
    // Invoices reported to the tax system carry their tax: ticking it here is a change of the lines.
    if (TaxReportingActive && (m_request.invoiceKind == F_Fo || m_request.invoiceKind == F_BFO))
        Chk_AutoCalcTax->setChecked(true);
}

// The kind's digit is its position in m_sums: '3' is at index 3, which RefreshLines fills from
// Sum_Vosol. An unknown kind gives a zero amount.
Currency TFGetVajh::sumOfKind(QChar kind) const
{
    static const QString order = u"01234"_s;
    const int i = order.indexOf(kind);
    return i < 0 ? Currency() : m_sums[i];
}

// Rebuilds the sums, the four grids and the final balance from the stored voucher. Call it after
// any change of lines or of m_factorPrice. The rows and their delete buttons are replaced, so row
// numbers and item pointers taken before the call are no longer valid.
void TFGetVajh::RefreshLines()
{
    engine::Connection& db = stepYear();
    const engine::ResultSet h = db.query(uR"sql(
        SELECT Sum_Naghd, Sum_Cheqe, Sum_Odat, Sum_Vosol, Sum_Credit, Tot_Vajh
        FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s,
                                         {{u"Id"_s, TmpVajhID}});
    // The sums come from the voucher's header, not from adding up the grid rows. The order of the
    // selected columns must match the indices that sumOfKind uses; a missing header row gives
    // zeros.
    for (int i = 0; i < 5; ++i)
        m_sums[i] = h.isEmpty() ? Currency() : gridkit::moneyValueOf(h.rows[0].value(i));
    m_total = h.isEmpty() ? Currency() : gridkit::moneyValueOf(h.rows[0].value(5));
    ED_SumNaghd->setText(m_sums[0].formatGrouped());
    Ed_SumModati->setText(m_sums[1].formatGrouped());
    Ed_SumVosoli->setText(m_sums[3].formatGrouped());
    Ed_SumCredit->setText(m_sums[4].formatGrouped());
    Ed_TotPrice->setText(m_total.formatGrouped());
    // All lines are read once and dealt out to the tabs by V_kind below. Sorting by V_SysNo keeps
    // a line in the same place from one refresh to the next. A line of kind '2' has no tab, though
    // the header's Sum_Odat is still kept in m_sums[2].
    const engine::ResultSet lines = db.query(uR"sql(
        SELECT V_kind, V_Date, V_Price, V_Desc, Ch_Place, Ch_Jary, V_No, V_SysNo FROM TmpDVajh
        WHERE V_Id = :Id ORDER BY V_SysNo)sql"_s,
                                             {{u"Id"_s, TmpVajhID}});
    for (int t = 0; t < 4; ++t) {
        QTableWidget* g = Grids[t];
        // The rows and the list of ids are emptied together, because m_sysNos[t][row] must always
        // be the line shown in that row.
        g->setRowCount(0);
        m_sysNos[t].clear();
        for (const engine::Row& r : lines.rows) {
            if (r.value(0).toString() != QString(kStepTabKinds[t]))
                continue;
            const int row = g->rowCount();
            g->insertRow(row);
            const QDateTime day = r.value(1).toDateTime();
            g->setItem(row, 0, new QTableWidgetItem(r.value(4).toString().trimmed()));
            g->setItem(row, 1, new QTableWidgetItem(day.isValid() ? DateToSolarStr(day.date()) : QString()));
            g->setItem(row, 2, new QTableWidgetItem(r.value(5).toString().trimmed()));
            g->setItem(row, 3, new QTableWidgetItem(r.value(6).toString().trimmed()));
            g->setItem(row, 4, new QTableWidgetItem(gridkit::moneyValueOf(r.value(2)).formatGrouped()));
            g->setItem(row, 5, new QTableWidgetItem(r.value(3).toString()));
            // Has to come before addDeleteButton, which reads the id of this row from m_sysNos.
            m_sysNos[t].push_back(r.value(7).toLongLong());
            if (t != 3)
                addDeleteButton(t, row);
        }
    }
    // Starts from the balance before this invoice and applies the invoice amount and the money
    // entered so far, so it goes stale when either changes. That is why LoadInvoiceTotals ends
    // with a refresh.
    m_final = payments::StepFinalBalance(m_direction.vajhKind, {m_request.balanceSide, m_request.balance},
                                         m_factorPrice, m_total);
    Ed_LastMande->setText(m_final.amount.formatGrouped());
    LastTash->setText(m_final.side);
}

// Opens the cash dialog after checking that the cash heading is set up; without it the user is
// told so and sent to the Back button. The lines are read again however the dialog was closed.
void TFGetVajh::CashClick()
{
    if (!RzPanel4->isEnabled())
        return;
    Pages->setCurrentIndex(0);
    if (!CheckVajhAccounts(0)) {
        ShowInfoMessage(CashHeadingMissingText());
        BtnBack->setFocus();
        return;
    }
    // The form goes in twice: as the host the dialog works with, and as its parent widget.
    TFVajhNaghd dialog(*this, this);
    dialog.EdTarikh->setText(m_request.date);
    dialog.AccName_Taraf = m_request.partyName;
    ModalRunner::exec(dialog);
    RefreshLines();
}

// Works like CashClick, with the headings for cheques as the condition.
void TFGetVajh::ChequeClick()
{
    if (!RzPanel4->isEnabled())
        return;
    Pages->setCurrentIndex(1);
    if (!CheckVajhAccounts(1)) {
        ShowInfoMessage(ChequeHeadingMissingText());
        BtnBack->setFocus();
        return;
    }
    TFVajhModati dialog(*this, this);
    dialog.ResidVajhID = TmpVajhID;
    dialog.AccName_Taraf = m_request.partyName;
    ModalRunner::exec(dialog);
    RefreshLines();
}

// Adds one cash line to the temporary voucher and returns whether it was stored; a result above 0
// from AddTmpVajhLine is success. The refresh happens here, so the grids and totals of this form
// are already current when the method returns.
bool TFGetVajh::SaveCashLine(const payments::CashLineValues& v)
{
    const bool saved =
        payments::AddTmpVajhLine(
            payments::CashLineOf(v, TmpVajhID, m_direction.residKind == R_DV, m_request.partyAccount),
            QString::fromLatin1(kStepFormName)) > 0;
    if (saved)
        RefreshLines();
    return saved;
}

// The cheque counterpart of SaveCashLine, with the same meaning of the result and the same
// refresh.
bool TFGetVajh::SaveChequeLine(const payments::ChequeLineValues& v)
{
    const bool saved =
        payments::AddTmpVajhLine(
            payments::ChequeLineOf(v, TmpVajhID, m_direction.residKind == R_DV, m_request.partyAccount),
            QString::fromLatin1(kStepFormName)) > 0;
    if (saved)
        RefreshLines();
    return saved;
}

// Shows the message and puts the focus back in the field when the date is not accepted. It runs as
// the field loses the focus, so the user is returned to the field just left.
bool TFGetVajh::CheckReferenceDate(QLineEdit* field)
{
    if (payments::ReferenceDateAccepted(field->text()))
        return true;
    ShowInfoMessage(BadDateText());
    field->setFocus();
    return false;
}

// Collects the current state of the fields into the value that goes back with the answer. It
// changes nothing, so it can be called at any time once the widgets exist.
payments::GetVajhEntries TFGetVajh::entries() const
{
    payments::GetVajhEntries e;
    e.tmpVajhId = TmpVajhID;
    e.vajhDesc = Cx_VajhDesc->text();
    e.rzType = Rz_Type->currentIndex();
    e.refNu = cx_RefNu->text();
    e.refDate = cx_RefDate->text().trimmed();
    // The settlement date counts only where its field is offered. The field is hidden for anything
    // but a sale, and isVisibleTo is also false when the whole reference panel is hidden, so the
    // date is empty in both cases.
    e.tasvieDate = cx_MTasvie->isVisibleTo(this) ? cx_MTasvie->text().trimmed() : QString();
    e.refNote = cx_RefNot->text();
    e.taxRef = Cx_taxRef->text();
    e.takhfifPercent = RzSpinEdit1->value();
    QString costs = cxHazHaml->text();
    // Group commas would get in the way of parsing: "1,250,000" becomes "1250000". Text that
    // cannot be parsed counts as no costs.
    costs.remove(u',');
    e.costs = Currency::parse(costs.trimmed()).value_or(Currency());
    // The two radio buttons share a parent and so exclude each other; reading the second one is
    // enough to know the choice.
    e.costsByPrice = RG_HazHaml[1]->isChecked();
    e.costAccount = AccCode;
    e.calcTax = Chk_AutoCalcTax->isChecked();
    // So combo row 3 is m_visitors row 2, and the blank row gives -1, which leaves the marketer,
    // agreement and wage type at their defaults. This holds only while the combo and m_visitors
    // are filled together, as FillVisitors does.
    const int v = cxLoockUpVisitor->currentIndex() - 1; // the first row is "none"
    if (v >= 0 && v < m_visitors.rowCount()) {
        const engine::Row& r = m_visitors.rows[v];
        e.visitorCode = r.value(0).toString().trimmed();
        // Taken from the chosen row and not looked up by code, since one marketer can have several
        // agreements, each with a row of its own.
        e.agreeId = r.value(2).toLongLong();
        e.calcType = r.value(3).toString().trimmed();
    }
    return e;
}

// The way out for the three buttons. The answer is stored before the dialog closes, because the
// caller reads it as soon as the modal run returns.
void TFGetVajh::end(PaymentStepEnding ending)
{
    m_answer = payments::AnswerOfEnding(ending, entries());
    if (ending == PaymentStepEnding::Confirmed)
        accept();
    else
        reject();
}

// Runs the checks in turn and ends the step only if none of them stops it. The two questions about
// the tax system can be passed by the user; moved cheques and short accounts cannot.
void TFGetVajh::ConfirmClick()
{
    engine::Connection& db = stepYear();
    // Applies to a sales return without the original invoice's tax number. Yes means the user
    // wants to supply a reference, so the step stays open; No goes on to the next check.
    if (TaxReportingActive && m_request.invoiceKind == F_BFO && Cx_taxRef->text().trimmed().isEmpty() &&
        AskMessage(TaxRefQuestionText(), MsgConfirmation, MbYesNo) == MrYes) {
        cx_RefNu->setFocus();
        return;
    }
    // Here the answers work the other way round from the question above: Yes goes on, and anything
    // else returns to the discount. It is asked only for a sale with a discount other than zero.
    if (TaxReportingActive && m_request.invoiceKind == F_Fo && !Ed_UnTakhfif->text().trimmed().isEmpty() &&
        !Currency::parse(Ed_UnTakhfif->text().trimmed()).value_or(Currency()).isZero() &&
        AskMessage(DiscountUnderTaxQuestionText(), MsgConfirmation, MbYesNo) != MrYes) {
        Ed_UnTakhfif->setFocus();
        return;
    }
    // The chosen cheques can change state from another workstation while this step is open, so
    // they are checked again at the moment of confirming.
    if (payments::VoucherChequesMoved(db, TmpVajhID)) {
        ShowInfoMessage(
            u"برخي از چکهايي که جهت واگذاري يا عودت انتخاب شده اند در شبکه دچار تغيير وضعيت شده اند\rشما نمي توانيد آن چکها را خرج کرده يا عودت نماييد"_s);
        return;
    }
    // Each row returned is an account without enough money for this payment, so an empty result
    // lets the voucher through. Only vouchers of the R_PV direction are checked.
    if (m_direction.residKind == R_PV &&
        !db.selectFunction(u"dbo.LessPVajhMojodi"_s, {{u"TmpId"_s, TmpVajhID}, {u"Kind"_s, 0}}).isEmpty()) {
        ShowInfoMessage(
            u"موجودي بعضي از حسابهاي شما در پرداخت وجه كافي نمي باشند\r\nشما نمي توانيد از صندوق يا بانك بدون موجودي وجه پرداخت نماييد"_s);
        // The answer only decides whether the list of short accounts is opened; the step is not
        // confirmed in either case.
        if (AskMessage(u"آيا مايل به مشاهده ليست حسابهايي كه كسري موجودي دارند مي باشيد؟"_s, MsgConfirmation,
                       MbYesNo) == MrYes)
            CreateFormOrSayUnavailable(u"TFLessMojodi"_s, this);
        return;
    }
    end(PaymentStepEnding::Confirmed);
}

void TFGetVajh::BackClick()
{
    end(PaymentStepEnding::Back);
}

// Drops the temporary voucher with all its lines after a confirmation. If the server does not drop
// it, the step stays open with the lines as they are.
void TFGetVajh::DeleteAllClick()
{
    if (AskMessage(u"آيا مطمئن به حذف تمام وجوه وارد شده هستيد ؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (!payments::DropTmpMoneyVoucher(TmpVajhID, QString::fromLatin1(kStepFormName)))
        return;
    // Must be cleared before end(), which copies the id into the answer; otherwise the invoice
    // form would be handed a voucher that is gone.
    TmpVajhID = 0;
    end(PaymentStepEnding::DeleteAll);
}

// ---- The invoice side: tax, discount, additions, marketer, costs, reference reason, focus order

namespace
{

// The defined values' kind of the return reasons.
constexpr int kReasonOfReturnKind = 27;

QGroupBox* stepPanel(const QString& caption, QWidget* parent)
{
    auto* box = new QGroupBox(caption, parent);
    return box;
}

// An amount box: digits only, shown with its groups.
QLineEdit* stepDigitsBox(QWidget* parent, const QString& name)
{
    QLineEdit* e = NewLineBox(parent, name, 15, u"[0-9]*"_s);
    e->setAlignment(Qt::AlignLeft);
    return e;
}

// Reads an amount typed with or without group commas: "1,200" gives 1200. Text that cannot be
// parsed counts as zero.
Currency stepAmountOfText(QString text)
{
    text.remove(u',');
    return Currency::parse(text.trimmed()).value_or(Currency());
}

// The rights of the panels by invoice kind (sale, purchase, sales return, purchase return); a null right
// is a panel the kind always shows (true) or hides (false).
struct PanelRight {
    // A pointer to the flag in the access record, not its value, so the right is read when the
    // panel is set up.
    bool TAccess::*right;
    // Used only when right is null; beside a real right its value has no effect.
    bool fixed;
};
const PanelRight kDiscountRights[] = {{&TAccess::User_CanSeeTakhfifKolli_InFo, false},
                                      {&TAccess::User_CanSeeTakhfifKolli_InKH, false},
                                      {&TAccess::User_CanSeeTakhfifKolli_InBFO, false},
                                      {&TAccess::User_CanSeeTakhfifKolli_InBKH, false}};
// Example: a sales return is the third entry, which has no right and fixed false, so its cost
// panel is hidden from everyone. The same entry in kOuRights has fixed true, so the additions
// panel is shown to everyone.
const PanelRight kCostRights[] = {{&TAccess::User_CanSeeFactorHazineh_InFo, false},
                                  {&TAccess::User_CanSeeFactorHazineh_InKH, false},
                                  {nullptr, false},
                                  {nullptr, false}};
const PanelRight kOuRights[] = {{&TAccess::User_CanSeeOU_InFo, false},
                                {&TAccess::User_CanSeeOU_InKH, false},
                                {nullptr, true},
                                {nullptr, true}};
const PanelRight kReferenceRights[] = {{&TAccess::User_CanSeeSource_InFo, false},
                                       {&TAccess::User_CanSeeSource_InKh, false},
                                       {&TAccess::User_CanSeeSource_InBFo, false},
                                       {&TAccess::User_CanSeeSource_InBKh, false}};
const PanelRight kTaxRights[] = {{&TAccess::User_CanSeeTax_InFo, false},
                                 {&TAccess::User_CanSeeTax_InKh, false},
                                 {&TAccess::User_CanSeeTax_InBFo, false},
                                 {&TAccess::User_CanSeeTax_InBKh, false}};

// The invoice kind's number is used directly as the index, so the tables must keep the order of
// Type_Factors and hold an entry for every kind that can reach this step.
bool panelShown(const PanelRight (&rights)[4], Type_Factors kind)
{
    const PanelRight& r = rights[int(kind)];
    return r.right ? CurrentAccess.*r.right : r.fixed;
}

// OU_Type of the additions and deductions by invoice kind, and the pickers' captions.
struct OuKind {
    // Goes into the number of the list that the picker shows; see AdditionsClick.
    int ouType;
    const char* additions;
    const char* deductions;
};
// Indexed by the invoice kind like the rights tables. The numbers do not follow the index: a sale
// is entry 0 with type 1, and a sales return is entry 2 with type 3.
const OuKind kOuKinds[] = {
    {1, "موارد اضافه شونده بر مبلغ فاکتور فروش", "مواردِ کسر شونده از مبلغ فاکتور فروش"},
    {0, "موارد اضافه شونده بر مبلغ فاکتور خريد", "مواردِ کسر شونده از مبلغ فاکتور خريد"},
    {3, "برگشت موارد اضافه شونده بر مبلغ فاکتور فروش", "برگشتِ مواردِ کسر شونده از مبلغ فاکتور فروش"},
    {2, "برگشت موارد اضافه شونده بر مبلغ فاکتور خريد", "برگشتِ مواردِ کسر شونده از مبلغ فاکتور خريد"},
};

} // namespace

QString TFGetVajh::NoCostPartyText()
{
    return u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s;
}

QString TFGetVajh::TaxRefQuestionText()
{
    return u"با توجه به نیاز به  شماره فاکتور فروش  مرجع جهت ارسال فاکتور برگشتی به سامانه مودیان ،\rآیا مایل به انتخاب شماره فاکتور فروش مرجع هستید ؟"_s;
}

QString TFGetVajh::DiscountUnderTaxQuestionText()
{
    return u"با توجه به فعال بودن سامانه مودیان و درج تخفیف کلی ، ممکن است در ارسال به سامانه دچار خطا شوید  \rآیا مایل به ادامه کار هستید ؟"_s;
}

// Builds the tax, discount, additions and marketer panels and connects them. It fills in only the
// discount percent; the amounts come with LoadInvoiceTotals and the marketers with FillVisitors,
// both called from FormInit.
void TFGetVajh::buildInvoicePanels(QBoxLayout* side)
{
    QWidget* host = this;
    auto* tax = stepPanel(u"اعمال ماليات(Shift+3)"_s, host);
    P_Tax = tax;
    auto* taxRow = new QFormLayout(tax);
    Chk_AutoCalcTax = new QCheckBox(u":اعمال ماليات بر ارزش افزوده"_s, tax);
    Cx_Tax = new QLineEdit(tax);
    Cx_Tax->setReadOnly(true);
    Cx_Tax->setAlignment(Qt::AlignLeft);
    taxRow->addRow(Chk_AutoCalcTax, Cx_Tax);
    side->addWidget(tax);

    auto* discount = stepPanel(u"تخفيفات کلي فاکتور(Shift+4)"_s, host);
    P_Takhfif = discount;
    auto* discountRow = new QHBoxLayout(discount);
    RzSpinEdit1 = new QDoubleSpinBox(discount);
    RzSpinEdit1->setRange(0, 100);
    RzSpinEdit1->setDecimals(2);
    RzSpinEdit1->setSingleStep(0.5);
    // Changing the percent alone posts nothing. It takes effect through the button or Enter, which
    // turn it into an amount.
    RzSpinEdit1->setValue(m_request.takhfifPercent);
    BtnPercent = new QPushButton(u"محاسبه مبلغ از روي درصد"_s, discount);
    BtnPercent->setAutoDefault(false);
    Ed_UnTakhfif = stepDigitsBox(discount, u"Ed_UnTakhfif"_s);
    Ed_UnTakhfif->setMinimumWidth(120);
    discountRow->addWidget(new QLabel(u"درصد :"_s, discount));
    discountRow->addWidget(RzSpinEdit1);
    discountRow->addWidget(BtnPercent);
    discountRow->addWidget(new QLabel(u"مبلغ :"_s, discount));
    discountRow->addWidget(Ed_UnTakhfif);
    side->addWidget(discount);

    auto* ou = stepPanel(u"کسورات و اضافات(Shift+5)"_s, host);
    P_OU = ou;
    auto* ouRows = new QFormLayout(ou);
    B_E_AZAFE = new QLineEdit(ou);
    B_E_KASR = new QLineEdit(ou);
    BtnAzafe = new QPushButton(u"+"_s, ou);
    BtnKasr = new QPushButton(u"+"_s, ou);
    for (QLineEdit* e : {B_E_AZAFE, B_E_KASR}) {
        // These fields are read-only because their amounts are sums of the items picked. They can
        // still take the focus, and the filter lets Enter and plus open the picker from them.
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignLeft);
        e->installEventFilter(this);
    }
    for (QPushButton* b : {BtnAzafe, BtnKasr}) {
        b->setAutoDefault(false);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(u"++"_s) + 16);
    }
    auto* add = new QHBoxLayout;
    add->addWidget(B_E_AZAFE);
    add->addWidget(BtnAzafe);
    auto* sub = new QHBoxLayout;
    sub->addWidget(B_E_KASR);
    sub->addWidget(BtnKasr);
    ouRows->addRow(u"اضافات :"_s, add);
    ouRows->addRow(u"کسورات :"_s, sub);
    side->addWidget(ou);

    auto* visitor = stepPanel(u"انتخاب بازارياب(Shift+6)"_s, host);
    P_Visitor = visitor;
    auto* visitorRows = new QFormLayout(visitor);
    cxLoockUpVisitor = new QComboBox(visitor);
    cxLoockUpVisitor->setMinimumContentsLength(20);
    cxCheckBox1 = new QCheckBox(u"نمايش همه بازاريابان تعريف شده"_s, visitor);
    visitorRows->addRow(u"نـام بازارياب"_s, cxLoockUpVisitor);
    visitorRows->addRow(cxCheckBox1);
    side->addWidget(visitor);

    // toggled also fires when code sets the box, so m_loading tells a change by the user from one
    // made while loading.
    connect(Chk_AutoCalcTax, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loading)
            TaxSwitched(on);
    });
    connect(BtnPercent, &QPushButton::clicked, this, &TFGetVajh::DiscountFromPercent);
    // Posted when the user leaves the field, so a discount typed without pressing Enter is stored
    // too.
    connect(Ed_UnTakhfif, &QLineEdit::editingFinished, this, &TFGetVajh::PostDiscount);
    connect(BtnAzafe, &QPushButton::clicked, this, [this] { AdditionsClick(true); });
    connect(BtnKasr, &QPushButton::clicked, this, [this] { AdditionsClick(false); });
    connect(cxCheckBox1, &QCheckBox::toggled, this, &TFGetVajh::VisitorsSwitched);
    for (QWidget* w : {static_cast<QWidget*>(Chk_AutoCalcTax), static_cast<QWidget*>(RzSpinEdit1),
                       static_cast<QWidget*>(Ed_UnTakhfif)})
        w->installEventFilter(this);
}

// Builds the cost panel and settles who pays the costs: the account from the request if there is
// one, otherwise the default for the invoice kind.
void TFGetVajh::buildCostsPanel(QBoxLayout* side)
{
    auto* costs = stepPanel(u"هزينه هاي فاکتور(Shift+8)"_s, this);
    P_Hazineh = costs;
    auto* rows = new QFormLayout(costs);
    cxHazHaml = stepDigitsBox(costs, u"cxHazHaml"_s);
    // Zero costs leave the box empty. Others are rounded to a whole amount with halves going to
    // the even neighbour, so 1250.5 shows as 1250 and 1251.5 as 1252, because the box takes digits
    // only.
    if (m_request.hazine > Currency())
        cxHazHaml->setText(m_request.hazine.round(0, Rounding::HalfEven).toString(0, false));
    rows->addRow(u"مبلغ هزينه :"_s, cxHazHaml);
    auto* kinds = new QHBoxLayout;
    RG_HazHaml[0] = new QRadioButton(u"مقدار کالا"_s, costs);
    RG_HazHaml[1] = new QRadioButton(u"قيمت کالا"_s, costs);
    RG_HazHaml[1]->setChecked(true);
    kinds->addWidget(RG_HazHaml[0]);
    kinds->addWidget(RG_HazHaml[1]);
    rows->addRow(u"تسهيم بر اساس :"_s, kinds);
    AccName = new QLineEdit(costs);
    AccName->setReadOnly(true);
    BtnAccName = new QPushButton(u"..."_s, costs);
    BtnAccName->setAutoDefault(false);
    auto* account = new QHBoxLayout;
    account->addWidget(AccName);
    account->addWidget(BtnAccName);
    rows->addRow(u"پرداخت کننده هـزينه :"_s, account);
    side->addWidget(costs);
    for (QWidget* w : {static_cast<QWidget*>(cxHazHaml), static_cast<QWidget*>(AccName),
                       static_cast<QWidget*>(cx_RefNu), static_cast<QWidget*>(cx_RefNot)})
        w->installEventFilter(this);
    connect(BtnAccName, &QPushButton::clicked, this, &TFGetVajh::CostAccountClick);
    // AccCode is what entries() returns and AccName is only its display, so the two have to be set
    // and cleared together.
    AccCode = m_request.hazineAccCode.trimmed();
    if (!AccCode.isEmpty())
        AccName->setText(GetAccName(AccCode).trimmed());
    else
        defaultCostAccount();
}

// Looks up the account that pays the costs when the request names none. If AutoHesab has no row or
// the column is blank, both code and name stay empty, and Enter in the name field then opens the
// picker.
void TFGetVajh::defaultCostAccount()
{
    // A sales return takes the same account as a purchase, and a purchase return the same as a
    // sale.
    const bool purchaseSide = m_request.invoiceKind == F_KH || m_request.invoiceKind == F_BFO;
    const QString column = purchaseSide ? u"Acc_Tarafe_H_KH"_s : u"Acc_Tarafe_H_FO"_s;
    engine::Connection& db = stepYear();
    // A column name cannot be a bound parameter, so it is joined into the text. It is one of the
    // two constants above and does not come from input.
    const engine::ResultSet r = db.query(u"SELECT "_s + column + u" FROM AutoHesab"_s);
    AccCode = r.isEmpty() ? QString() : r.rows[0].value(0).toString().trimmed();
    if (AccCode.isEmpty())
        return;
    AccName->setText(
        db.scalar(uR"sql(SELECT Acc_Name FROM Accounting_Code WHERE Acc_Code = :A)sql"_s, {{u"A"_s, AccCode}})
            .toString()
            .trimmed());
}

// Decides which panels this invoice kind and user get to see. Visibility and enabling are kept
// apart: a disabled panel stays on screen with its figures, but the focus order passes over it.
void TFGetVajh::setUpInvoicePanels()
{
    const Type_Factors kind = m_request.invoiceKind;
    P_Tax->setVisible(panelShown(kTaxRights, kind));
    P_Takhfif->setVisible(panelShown(kDiscountRights, kind));
    P_OU->setVisible(panelShown(kOuRights, kind));
    P_Refrence->setVisible(panelShown(kReferenceRights, kind));
    P_Hazineh->setVisible(panelShown(kCostRights, kind));
    P_Visitor->setVisible(kind == F_Fo || kind == F_BFO);
    // Several invoices at once: their costs, discounts and additions are each invoice's own.
    for (QWidget* p : {P_Hazineh, P_Takhfif, P_OU})
        p->setEnabled(!m_request.multipleInvoices);
}

// Numbers the panels in the order Enter visits them, and the Shift shortcuts are these numbers
// plus 2. Outside 1 to 6 the result is null, and the callers use it unchecked, so they must stay
// in that range.
QWidget* TFGetVajh::panel(int index) const
{
    switch (index) {
    case 1:
        return P_Tax;
    case 2:
        return P_Takhfif;
    case 3:
        return P_OU;
    case 4:
        return P_Visitor;
    case 5:
        return P_Refrence;
    case 6:
        return P_Hazineh;
    default:
        return nullptr;
    }
}

// Moves on from panel number index to the next one that is shown and enabled. EnterKey(2) from the
// discount goes to the additions, or straight to the marketer if the additions panel is hidden.
void TFGetVajh::EnterKey(int index)
{
    // The search starts after the given panel, so panel 1 is never a target and needs no case.
    // EnterKey(6) skips the loop altogether and goes to the buttons below.
    for (int i = index + 1; i <= 6; ++i) {
        QWidget* p = panel(i);
        if (!p->isVisibleTo(this) || !p->isEnabled())
            continue;
        switch (i) {
        case 2:
            RzSpinEdit1->setFocus();
            return;
        case 3:
            B_E_AZAFE->setFocus();
            return;
        case 4:
            cxLoockUpVisitor->setFocus();
            if (cxLoockUpVisitor->isVisible())
                cxLoockUpVisitor->showPopup();
            return;
        case 5:
            cx_RefNu->setFocus();
            return;
        case 6:
            cxHazHaml->setFocus();
            return;
        default:
            break;
        }
    }
    // With no panel left, the money is next. If the money side is frozen, the focus goes to the
    // confirm button, as the cash button could not take it.
    if (Btn_Naghd->isEnabled() && RzPanel4->isEnabled())
        Btn_Naghd->setFocus();
    else
        BtnConfirm->setFocus();
}

// Runs a procedure on the temporary invoice and returns whether it succeeded. A refusal is shown
// to the user here, so callers need no message of their own; an abandoned call returns false
// without one.
bool TFGetVajh::invoiceCall(const QString& procedure, const engine::Params& params)
{
    const auto outcome =
        CallServer({QString::fromLatin1(kStepFormName), procedure, params,
                    [](const engine::EngineError& e) { return ServerErrorText(DbInsertErrorText(), e); }},
                   TmpInvoiceDiscountRefusals());
    if (outcome.succeeded())
        return true;
    if (!outcome.abandoned)
        ShowInfoMessage(outcome.text);
    return false;
}

// Reads the invoice's stored totals into the members and boxes, then refreshes the lines. It runs
// after each change of tax, discount or additions, since one of them can alter the others and the
// final total.
void TFGetVajh::LoadInvoiceTotals()
{
    const engine::ResultSet h = stepYear().query(uR"sql(
        SELECT Tot_Price, Sum_Afzayandeh, Sum_Kahandeh, Sum_Tax, Un_Takhfif FROM TmpHFactor WHERE Id = :Id)sql"_s,
                                                 {{u"Id"_s, m_request.tmpFactorId}});
    if (h.isEmpty()) {
        // No temporary invoice to read: the amount the invoice form handed over stands.
        m_factorPrice = m_request.factorPrice;
    } else {
        const engine::Row& r = h.rows[0];
        m_factorPrice = gridkit::moneyValueOf(r.value(0));
        m_additions = gridkit::moneyValueOf(r.value(1));
        m_deductions = gridkit::moneyValueOf(r.value(2));
        m_tax = gridkit::moneyValueOf(r.value(3));
        // The flag is put back to what it was and not simply cleared. FormInit calls this method
        // with m_loading already set and ticks the tax box afterwards; clearing it here would let
        // that tick reach the server.
        const bool was = m_loading;
        m_loading = true;
        Ed_UnTakhfif->setText(
            gridkit::moneyValueOf(r.value(4)).round(0, Rounding::HalfEven).toString(0, false));
        m_loading = was;
    }
    Ed_FactorPrice->setText(m_factorPrice.formatGrouped());
    B_E_AZAFE->setText(m_additions.formatGrouped());
    B_E_KASR->setText(m_deductions.formatGrouped());
    Cx_Tax->setText(m_tax.formatGrouped());
    RefreshLines();
}

// Does nothing without a temporary invoice, as there are no lines to change.
void TFGetVajh::TaxSwitched(bool on)
{
    if (m_request.tmpFactorId == 0)
        return;
    // The result is not needed: the totals are read again after a refusal too, so the boxes show
    // what is stored.
    invoiceCall(u"Set_TmpFactorTax;1"_s, {{u"Id"_s, m_request.tmpFactorId}, {u"Taxed"_s, on ? 1 : 0}});
    LoadInvoiceTotals();
}

// Works out the amount from the percent and posts it at once. If DiscountOfPercent gives no
// amount, the present discount stays. The focus ends in the amount box either way, where the next
// Enter moves on to the following panel.
void TFGetVajh::DiscountFromPercent()
{
    const std::optional<Currency> amount =
        payments::DiscountOfPercent(RzSpinEdit1->value(), m_request.sumPrice, m_request.takhfifKala);
    if (amount) {
        Ed_UnTakhfif->setText(amount->toString(0, false));
        PostDiscount();
    }
    Ed_UnTakhfif->setFocus();
}

// Sends the typed discount and reads the totals back. The reload writes the stored discount into
// the box, so an amount the server refused does not stay on screen.
void TFGetVajh::PostDiscount()
{
    if (m_loading || m_request.tmpFactorId == 0)
        return;
    const Currency amount = stepAmountOfText(Ed_UnTakhfif->text());
    invoiceCall(u"Set_TmpFactorDiscount;1"_s,
                {{u"Id"_s, m_request.tmpFactorId}, {u"Un_Takhfif"_s, QVariant::fromValue(amount)}});
    LoadInvoiceTotals();
}

// Opens the picker for additions or deductions. The panel is checked first because the call also
// comes from keys. The totals are read again whatever the picker did.
void TFGetVajh::AdditionsClick(bool additions)
{
    if (!P_OU->isVisibleTo(this) || !P_OU->isEnabled())
        return;
    const OuKind& k = kOuKinds[int(m_request.invoiceKind)];
    OuPickRequest r;
    r.tmpFactorId = m_request.tmpFactorId;
    // The kind gives the tens and the direction the units: for a sale, type 1 gives 111 for
    // additions and 110 for deductions; for a purchase return, type 2 gives 121 and 120.
    r.nJadval = 100 + 10 * k.ouType + (additions ? 1 : 0);
    // The goods total less the discounts on the goods: 1000 with 100 off gives 900. The discount
    // on the whole invoice is not taken off here.
    r.documentAmount = m_request.sumPrice - m_request.takhfifKala;
    r.chosenTotal = additions ? m_additions : m_deductions;
    r.availableCaption = QString::fromUtf8(additions ? k.additions : k.deductions);
    r.chosenCaption = u"موارد انتخاب شده"_s;
    r.owner = this;
    PickInvoiceAdditions(r);
    LoadInvoiceTotals();
}

// Fills the marketer combo with those active and under an agreement on the invoice's day, one row
// for each agreement. allRegions drops the limit to the party's region; agreementCondition keeps
// an 'OT' agreement only if it has a wage kind, while 'OC' needs none.
void TFGetVajh::FillVisitors(bool allRegions, bool agreementCondition)
{
    QString sql = uR"sql(
        SELECT V.V_Code, V.V_Name, VA.AgreeID, VA.CalcType FROM Visitor V
        JOIN Visitor_Agreement VA ON V.V_Code = VA.V_Code
        WHERE V.V_IsActive = 1 AND VA.AzDate <= :Day AND VA.TaDate >= :Day)sql"_s;
    engine::Params p{{u"Day"_s, m_request.date.trimmed()}};
    // The region parameter is added only together with the condition that uses it, so the query
    // text and its parameters always match.
    if (!allRegions) {
        sql += u" AND V.V_Code IN (SELECT R.GR_Visitor FROM Guy_Region R WHERE R.GR_Id = :Region)"_s;
        p.insert(u"Region"_s, m_request.regionId);
    }
    if (agreementCondition)
        sql += u" AND ((VA.CalcType = 'OT' AND VA.V_KindOfWageID IS NOT NULL) OR VA.CalcType = 'OC')"_s;
    // Kept beside the combo because entries() needs the agreement and wage type, which the combo
    // does not hold. The combo must list these rows in the same order.
    m_visitors = stepYear().query(sql + u" ORDER BY V.V_Name, VA.AgreeID"_s, p);
    cxLoockUpVisitor->clear();
    // The blank row means no marketer and shifts the others down by one; entries() subtracts it
    // again. After clear() it is also the row that becomes current, so refilling the list drops
    // the earlier choice.
    cxLoockUpVisitor->addItem(QString(), QString());
    for (const engine::Row& r : m_visitors.rows)
        cxLoockUpVisitor->addItem(r.value(1).toString().trimmed() + u"  ("_s +
                                      r.value(0).toString().trimmed() + u")"_s,
                                  r.value(0).toString().trimmed());
}

// Using the box applies the wage condition in both positions, unlike the first fill in FormInit.
// Unticking it therefore limits the list to the region again but can show fewer rows than at the
// start.
void TFGetVajh::VisitorsSwitched(bool allRegions)
{
    FillVisitors(allRegions, true);
}

// Returns false and leaves the selection alone when the code is not in the list; a blank code
// selects the blank row.
bool TFGetVajh::SelectVisitor(const QString& code)
{
    // Finds the first row with this code. The list is sorted by name and then by agreement, so a
    // marketer with several agreements gets the one with the lowest AgreeID.
    const int i = code.trimmed().isEmpty() ? 0 : cxLoockUpVisitor->findData(code.trimmed());
    if (i < 0)
        return false;
    cxLoockUpVisitor->setCurrentIndex(i);
    return true;
}

// Lets the user pick one of the defined return reasons. On a sales return the note is read-only,
// so this is how it gets its text.
void TFGetVajh::ReasonClick()
{
    if (!Sp_Reason->isVisibleTo(this))
        return;
    const QVariant chosen =
        CallFormOperation(kPickDefinedValueOperation, {kReasonOfReturnKind, cx_RefNot->text(),
                                                       QVariant::fromValue(static_cast<QObject*>(this))});
    // Nothing was picked, so the present note is kept.
    if (chosen.isNull())
        return;
    cx_RefNot->setText(chosen.toString());
    cx_RefNot->setFocus();
    cx_RefNot->end(false);
}

// Lets the user choose the account that pays the costs. Closing the picker without OK changes
// nothing.
void TFGetVajh::CostAccountClick()
{
    if (FDM1 && FDM1->TOptions && FDM1->TOptions->active())
        FDM1->TOptions->refresh();
    CounterPartyPickRequest r;
    r.TH_ViewKind = THVK_AccCode;
    r.TabGyysEnabled = false;
    r.TabPersonnelEnabled = false;
    r.Demand_Code_On = payments::AutoCodeHeading(stepYear(), u"Acc_Bestan"_s);
    r.PartyKindFilter = PKF_All;
    r.owner = this;
    const CounterPartyPickAnswer a = PickCounterParty(r);
    if (a.modalResult != CPR_OK)
        return;
    switch (a.Selected_TH.TH_SelectedKind) {
    case SK_NonSelected:
        // OK without a party clears both the name and the code, so the costs are not left on the
        // account chosen before.
        ShowInfoMessage(NoCostPartyText());
        AccName->clear();
        AccCode.clear();
        break;
    case SK_GuyCode:
    case SK_AccCode:
    case Sk_Personnel:
    case Sk_Sahamdaran:
        AccName->setText(a.Selected_TH.TH_Name);
        AccCode = a.Selected_TH.TH_Dem_AccCode;
        break;
    }
}

// ---- Assigned-cheque and card lines, deleting one line, the keys

namespace
{

// The digit of Ctrl or Shift with a key of the main row or of the keypad; -1 for any other key. With
// Shift the main row gives its symbols.
int digitOfKey(const QKeyEvent& e)
{
    const int k = e.key();
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return k - Qt::Key_0;
    // The position is the digit, in the order of a US keyboard: Shift+3 arrives as the number
    // sign, which is at position 3.
    static const int shifted[] = {
        Qt::Key_ParenRight, Qt::Key_Exclam,      Qt::Key_At,        Qt::Key_NumberSign, Qt::Key_Dollar,
        Qt::Key_Percent,    Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,   Qt::Key_ParenLeft};
    for (int d = 0; d < 10; ++d)
        if (k == shifted[d])
            return d;
    return -1;
}

bool isStepEnter(const QKeyEvent& e)
{
    return e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
}

} // namespace

QString TFGetVajh::DeleteCashLineText()
{
    return u"آيا مطمئن به حذف اين وجه از برگه هستيد؟"_s;
}

QString TFGetVajh::DeleteLineText()
{
    return u"آيا مطمن به حذف اين وجه از برگه هستيد؟"_s;
}

// Gives the stored id of the line in a grid row, or 0 when the tab or row does not exist. Callers
// take 0 as no line.
qint64 TFGetVajh::lineSysNo(int tab, int row) const
{
    if (tab < 0 || tab >= 4 || row < 0 || row >= int(m_sysNos[tab].size()))
        return 0;
    return m_sysNos[tab][size_t(row)];
}

// Puts a delete button in the row. m_sysNos must already hold this row's id, so RefreshLines adds
// the id first.
void TFGetVajh::addDeleteButton(int tab, int row)
{
    auto* b = new QPushButton(u"حذف"_s, Grids[tab]);
    b->setAutoDefault(false);
    // A click leaves the focus where it was, so it is not lost when the button goes with its row.
    b->setFocusPolicy(Qt::NoFocus);
    const qint64 sysNo = m_sysNos[tab][size_t(row)];
    // The line by its id: the rows are rebuilt after every change.
    connect(
        b, &QPushButton::clicked, this,
        [this, tab, sysNo] {
            // The row is looked up at the time of the click, and if the id is no longer listed
            // nothing happens. ids refers to the live list, which DeleteLineClick rebuilds during
            // the loop, so its size is read anew on each pass.
            const auto& ids = m_sysNos[tab];
            for (size_t i = 0; i < ids.size(); ++i)
                if (ids[i] == sysNo)
                    DeleteLineClick(tab, int(i));
        },
        // The button goes with its row when the lines are read again.
        Qt::QueuedConnection);
    Grids[tab]->setCellWidget(row, kDeleteColumnOfGrid, b);
}

void TFGetVajh::DeleteLineClick(int tab, int row)
{
    // Card lines go only with all the money.
    if (tab < 0 || tab > 2 || !RzPanel4->isEnabled())
        return;
    // The id is taken before the refresh, because afterwards the same row number may belong to
    // another line.
    const qint64 sysNo = lineSysNo(tab, row);
    RefreshLines();
    // After the refresh the tab may turn out to be empty, in which case there is nothing left to
    // ask about.
    if (m_sysNos[tab].empty() || sysNo == 0)
        return;
    if (AskMessage(tab == 0 ? DeleteCashLineText() : DeleteLineText(), MsgConfirmation, MbYesNo) != MrYes)
        return;
    // Whether the line went or not, the refresh that follows shows what the voucher now holds.
    payments::DeleteTmpVajhLine(sysNo, QString::fromLatin1(kStepFormName));
    RefreshLines();
}

// Lists the cheques that can be assigned to this party with this voucher, without the range that
// the picker's own source in AssignClick can pass.
engine::ResultSet TFGetVajh::AssignableList() const
{
    return payments::AssignableCheques(stepYear(), m_request.partyAccount.trimmed(), TmpVajhID);
}

void TFGetVajh::AssignClick()
{
    if (!RzPanel4->isEnabled() || !m_direction.assignment)
        return;
    Pages->setCurrentIndex(2);
    const QString own = m_request.partyAccount.trimmed();
    const qint64 tmpId = TmpVajhID;
    // The picker gets a function as its source and can ask for the list again with another range.
    // The party and voucher id are captured by value, so the function does not depend on the local
    // variables here.
    TFVajhVosoli picker(
        *this,
        [own, tmpId](const payments::ChequeRange& range) {
            return payments::AssignableCheques(stepYear(), own, tmpId, range);
        },
        this);
    picker.ResidVajhID = TmpVajhID;
    picker.AccCodeTarafHesab = own;
    picker.KindMainForm = TFVajhVosoli::VMF_GetVajh;
    picker.OpenList();
    ModalRunner::exec(picker);
    RefreshLines();
}

// Hands the card deduction to the operation registered as DeductFromCard and gives it this form,
// the voucher and the party. It is available only when the direction allows cards and the money
// side is not frozen.
void TFGetVajh::CardClick()
{
    if (!RzPanel4->isEnabled() || !m_direction.card)
        return;
    Pages->setCurrentIndex(3);
    // The operation takes the party's own code, while the request knows only the account, so the
    // code is looked up from the account first.
    const QString partyCode = stepYear()
                                  .scalar(uR"sql(SELECT G_Code FROM Guys_Acc WHERE Acc_Code = :A)sql"_s,
                                          {{u"A"_s, m_request.partyAccount.trimmed()}})
                                  .toString()
                                  .trimmed();
    bool ok = false;
    const QVariant answer = CallFormOperation(u"DeductFromCard"_s,
                                              {QVariant::fromValue(static_cast<QObject*>(this)), TmpVajhID,
                                               payments::AutoCodeHeading(stepYear(), u"Acc_Bestan"_s),
                                               m_request.partyName, partyCode},
                                              &ok);
    // Both are needed: ok reports on the call itself, and the answer says whether there is
    // something new to read.
    if (ok && answer.toBool())
        RefreshLines();
}

// Handles the keys that work anywhere in the form and returns true when the key is used up. It is
// called both for the watched widgets and for the dialog itself.
bool TFGetVajh::formKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool money = RzPanel4->isEnabled();
    switch (event->key()) {
    case Qt::Key_F5:
        ConfirmClick();
        return true;
    case Qt::Key_S:
        if (!ctrl)
            break;
        ConfirmClick();
        return true;
    case Qt::Key_Escape:
        BackClick();
        return true;
    // The money keys are used up even when the money side is frozen, so F2 to F4 and F7 never
    // reach the focused widget.
    case Qt::Key_F2:
        if (money)
            CashClick();
        return true;
    case Qt::Key_F3:
        if (money)
            ChequeClick();
        return true;
    case Qt::Key_F4:
        if (money && P_Vosoli->isVisibleTo(this))
            AssignClick();
        return true;
    case Qt::Key_F7:
        if (money && P_Credit->isVisibleTo(this))
            CardClick();
        return true;
    case Qt::Key_F6:
        if (money) {
            Cx_VajhDesc->setFocus();
            return true;
        }
        // With the money side frozen, F6 is not used here and goes on to the focused widget.
        break;
    case Qt::Key_Delete:
        DeleteAllClick();
        return true;
    default:
        break;
    }
    // Without Ctrl or Shift a digit is ordinary typing, so it is not looked at.
    const int digit = ctrl || shift ? digitOfKey(*event) : -1;
    if (ctrl && money && digit >= 1 && digit <= 4) {
        if (digit < 4 || P_Credit->isVisibleTo(this))
            Pages->setCurrentIndex(digit - 1);
        return true;
    }
    // Shift with 3 to 8 jumps to a panel: Shift+5 asks for panel(3), the additions, and focuses
    // target[2], which is B_E_AZAFE. With a hidden panel the key is used up but the focus stays.
    if (shift && !ctrl && digit >= 3 && digit <= 8) {
        QWidget* p = panel(digit - 2);
        if (!p->isVisibleTo(this))
            return true;
        QWidget* const target[] = {Chk_AutoCalcTax,  RzSpinEdit1, B_E_AZAFE,
                                   cxLoockUpVisitor, cx_RefNu,    cxHazHaml};
        target[digit - 3]->setFocus();
        return true;
    }
    return false;
}

// Handles the keys that mean something special in one field, mostly Enter moving on to the next.
// Returning false passes the key on to formKey.
bool TFGetVajh::fieldKey(QObject* watched, QKeyEvent* event)
{
    const bool enter = isStepEnter(*event);
    const bool plus = event->key() == Qt::Key_Plus;
    if (watched == Chk_AutoCalcTax && enter) {
        EnterKey(1);
        return true;
    }
    if (watched == RzSpinEdit1 && enter) {
        DiscountFromPercent();
        return true;
    }
    if (watched == Ed_UnTakhfif && enter) {
        // The discount is stored before the focus moves on, so the totals are current when the
        // next panel is reached.
        PostDiscount();
        EnterKey(2);
        return true;
    }
    if (watched == B_E_AZAFE) {
        if (enter) {
            // The first Enter on empty additions opens the picker. Once something has been chosen,
            // Enter moves to the deductions, so the user can get past the field; plus opens the
            // picker in either case.
            if (m_additions.isZero())
                AdditionsClick(true);
            else
                B_E_KASR->setFocus();
            return true;
        }
        if (plus) {
            AdditionsClick(true);
            return true;
        }
        if (event->key() == Qt::Key_Down) {
            B_E_KASR->setFocus();
            return true;
        }
    }
    if (watched == B_E_KASR) {
        if (plus) {
            AdditionsClick(false);
            return true;
        }
        if (enter) {
            // Unlike in the additions field, Enter here does not open the picker; it leaves the
            // panel even when there are no deductions.
            EnterKey(3);
            return true;
        }
    }
    if (enter && watched == cx_RefNu) {
        cx_RefDate->setFocus();
        return true;
    }
    if (enter && watched == cx_RefDate) {
        // The settlement date comes next only on a sale, where its field is shown.
        if (cx_MTasvie->isVisibleTo(this))
            cx_MTasvie->setFocus();
        else
            cx_RefNot->setFocus();
        return true;
    }
    if (enter && watched == cx_MTasvie) {
        cx_RefNot->setFocus();
        return true;
    }
    // Being asked before formKey, F6 opens the reasons here instead of jumping to the voucher's
    // description. When the reason button is hidden, F6 keeps its general meaning.
    if (watched == cx_RefNot) {
        if (enter) {
            EnterKey(5);
            return true;
        }
        // The field's own F6 opens the return reasons.
        if (event->key() == Qt::Key_F6 && Sp_Reason->isVisibleTo(this)) {
            ReasonClick();
            return true;
        }
    }
    if (watched == cxHazHaml && enter) {
        AccName->setFocus();
        return true;
    }
    if (watched == AccName && enter) {
        // An empty payer opens the picker first. With a payer set, Enter leaves the last panel and
        // goes to the cash or the confirm button.
        if (AccName->text().trimmed().isEmpty())
            CostAccountClick();
        else
            EnterKey(6);
        return true;
    }
    return false;
}

// Sees the events of the watched widgets before they do. Returning true keeps a key from its
// widget.
bool TFGetVajh::eventFilter(QObject* watched, QEvent* event)
{
    // Only checks the date and does not stop the event, so the field still handles its loss of
    // focus normally.
    if (event->type() == QEvent::FocusOut && (watched == cx_RefDate || watched == cx_MTasvie))
        CheckReferenceDate(static_cast<QLineEdit*>(watched));
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (fieldKey(watched, key))
            return true;
        // A text box keeps its own Delete; every other key of the table is the form's first.
        const auto* edit = qobject_cast<QLineEdit*>(watched);
        // Without this, Delete in an editable text box would be taken by formKey and ask to remove
        // all the money. In a read-only box Delete does mean that.
        if (key->key() == Qt::Key_Delete && edit && !edit->isReadOnly())
            return false;
        if (formKey(key))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Gets the keys that no watched widget has used. formKey comes first so that Escape ends the step
// through end() with the current entries; QDialog's own handling would just reject the dialog.
void TFGetVajh::keyPressEvent(QKeyEvent* event)
{
    if (formKey(event))
        return;
    QDialog::keyPressEvent(event);
}

// Covers every widget below the form that exists now. The delete buttons made later in the grids
// are not included, but they take no focus and so receive no keys.
void TFGetVajh::watchKeys()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

namespace payments
{

// Publishes the step as a hook, so the invoice form can run it through a request and an answer
// without knowing this class. FDM1 has to exist by the time the hook is called.
void registerInvoicePaymentStep()
{
    InvoicePaymentStepHook.publish([](const InvoicePaymentRequest& request, InvoicePaymentAnswer& answer) {
        // A reference to the shared selection, so assigning to it changes what the rest of the
        // program sees. The value found is kept and put back on both ways out.
        Type_ResidVajh& selected = FDM1->Selected_ResidVajh_Kind;
        const Type_ResidVajh previous = selected;
        TFGetVajh form(request, request.owner);
        // Set before FormInit so that the shared direction is this form's for the whole run,
        // including the dialogs opened from it.
        selected = form.lineDirection();
        // When the form cannot be prepared it is not shown, and the caller gets a plain Back; the
        // other fields of the answer are left as the caller passed them.
        if (!form.FormInit()) {
            selected = previous;
            answer.ending = PaymentStepEnding::Back;
            return;
        }
        // The remembered values come after FormInit, which would otherwise overwrite the tax
        // setting, and before Opening, which may tick the tax box for invoices reported to the tax
        // system.
        form.SetRemembered();
        form.Opening();
        ModalRunner::exec(form);
        selected = previous;
        // Copied while the form still exists; it is destroyed when this function returns.
        answer = form.answer();
    });
}

} // namespace payments
