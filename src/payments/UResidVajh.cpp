/*
 * Runs the frame of a money voucher form for either a receipt or a payment, and keeps its
 * counter-party. Construction builds the controls, applies the direction's wording and visibility,
 * then opens the form on a temporary voucher; the first showing then either asks for a
 * counter-party or takes the one left in ResidVajhCall. Both routes fill the same fields (kind,
 * code, account, reminder), from which the labels, the balance, the cheque lists and the totals
 * follow. Keys reach eventFilter first, which handles Enter and the date field itself and passes
 * the rest to handleKey. The direction and TmpVajhID must be set before any counter-party is
 * taken, because the lookups and the header update depend on them.
 */
#include "UResidVajh.h"
#include "core/ui/StatusPanel.h"

#include "MoneyFormCommands.h"
#include "TmpMoneyVoucherStore.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Looked up on every call instead of being stored, so a query goes to whatever year connection is
// active at that moment.
engine::Connection& voucherYear()
{
    return ActiveYearConnection().engineConnection();
}

// Marks the counter-party's name when a reminder note is attached to it.
const QColor kReminderColour(200, 0, 0);

} // namespace

QString TFResidVajh::ChangePartyText()
{
    return u"آيا ميخواهيد طرف مقابل رسيد وجه را تغيير دهيد؟"_s;
}

QString TFResidVajh::NoPartyText()
{
    return u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s;
}

QString TFResidVajh::UnknownPartyText()
{
    return u"کد شخص يا شرکت مورد نظر صحيح نمي باشد"_s;
}

// Static and driven by the kind passed in, so the text can be built without a form; the
// direction's own word for the party goes between the two fixed halves.
QString TFResidVajh::ChooseCounterPartyText(Type_ResidVajh kind)
{
    return u"لطفا\" طرف "_s + QString::fromUtf8(payments::residVajhDirection(kind).partyWord) +
           u" وجه را انتخاب نماييد"_s;
}

TFResidVajh::TFResidVajh(QWidget* parent) : TFResidVajh(parent, kFormName) {}

// The controls must exist before anything else here, since the signals, the filter, applyDirection
// and StartVoucher all dereference them. applyDirection comes before StartVoucher because it fills
// the kind chooser and reads the heading.
TFResidVajh::TFResidVajh(QWidget* parent, const char* formName) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(formName));
    setLayoutDirection(Qt::RightToLeft);
    // Without FDM1 the form is a receipt.
    m_kind = FDM1 ? FDM1->Selected_ResidVajh_Kind : R_DV;
    // Read once: another opener may fill the opener record while this form is open.
    m_forCaller = ResidVajhCall.RV_CFAF == A_Yes && ResidVajhCall.RV_CFK == CF_ChargeForm;
    // Compares the text, not the pointers. A form built on this one passes another name and so
    // does not take over the global pointer.
    if (qstrcmp(formName, kFormName) == 0)
        FResidVajh = this;
    buildLayout();
    new payments::DescriptionCompletion(EdDesc, m_kind);
    // textEdited reports typing only, so a setText from code does not reach DiscountChanged
    // through this connection.
    connect(cxTakhfif, &QLineEdit::textEdited, this, [this] { DiscountChanged(); });
    connect(Grid, &QTabWidget::currentChanged, this, [this](int level) {
        // The chooser follows the level; the card level is the chooser's fourth item.
        C_V_Kind->setCurrentIndex(level == LCredit || level == LVosoli ? 3 : level);
        showKindPanel(false);
    });
    // activated fires on the user's choice, not on setCurrentIndex, so the tab handler above can
    // move the chooser without coming back here. Items 0 to 2 equal their levels; item 3 becomes
    // level 4 (LCredit) on a receipt and level 3 (LVosoli) on a payment.
    connect(C_V_Kind, &QComboBox::activated, this,
            [this](int item) { ShowLevel(item == 3 ? (m_kind == R_DV ? LCredit : LVosoli) : Level(item)); });
    // The form sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    applyDirection();
    StartVoucher();
}

TFResidVajh::~TFResidVajh()
{
    // Another plain form may have registered itself since; closing the older one must not clear
    // the newer one's pointer.
    if (FResidVajh == this)
        FResidVajh = nullptr;
}

const payments::ResidVajhDirection& TFResidVajh::direction() const
{
    return payments::residVajhDirection(m_kind);
}

// Takes the wording from the direction's table and shows the half of the controls that belongs to
// the direction. The LVosoli and LCredit tabs with their sums exclude each other: a receipt has
// the second, a payment the first.
void TFResidVajh::applyDirection()
{
    const payments::ResidVajhDirection& d = direction();
    setWindowTitle(QString::fromUtf8(d.caption));
    setProperty("HelpContext", d.helpContext);
    BtnTaraf->setText(QString::fromUtf8(d.partyButton));
    LKindCaption->setText(QString::fromUtf8(d.kindLabel));
    C_V_Kind->clear();
    C_V_Kind->addItems(payments::kindItemsOf(d));
    // Filling an empty combo box selects its first item, so the choice is taken back to "none".
    C_V_Kind->setCurrentIndex(-1);
    LDiscountCaption->setText(QString::fromUtf8(d.discountLabel));
    LTotalCaption->setText(QString::fromUtf8(d.totalLabel));
    LNetCaption->setText(QString::fromUtf8(d.netLabel));
    BtnKindReturn->setText(QString::fromUtf8(d.returnButton));
    const bool receipt = m_kind == R_DV;
    BtnKindAssign->setVisible(!receipt);
    BtnKindCard->setVisible(receipt);
    Grid->setTabVisible(LVosoli, !receipt);
    Grid->setTabVisible(LCredit, receipt);
    SumCaptions[LVosoli]->setVisible(!receipt);
    Sums[LVosoli]->setVisible(!receipt);
    SumCaptions[LCredit]->setVisible(receipt);
    Sums[LCredit]->setVisible(receipt);
    ActInvoiceLinks->setVisible(receipt);
    ActPrintCheque->setVisible(!receipt);
    // The cheque list shows the print column for the business's own cheques, the current account for the
    // party's.
    Views[LModati]->setColumnHidden(1, !receipt);
    // Kept for later: the picker is asked for codes under this heading, and the employee lookup
    // joins on it.
    PCode_Tarafe_ResidVajh = payments::AutoCodeHeading(voucherYear(), QString::fromUtf8(d.partyHeading));
}

void TFResidVajh::proposeNumber()
{
    m_proposed = payments::ProposeMoneyVoucherNumber();
    EdNumber->setText(QString::number(m_proposed));
}

// Resets the form first and binds it to a temporary voucher last, so that what openOn loads is not
// wiped by the reset.
void TFResidVajh::StartVoucher()
{
    // 1.
    for (gridkit::ListRows* l : m_lines)
        l->clear();
    showKindPanel(false);
    PRef->setVisible(false);
    // 2.
    clearCounterParty();
    for (Currency& s : m_sums)
        s = Currency();
    m_total = m_discount = Currency();
    // Raised while code writes the discount, to tell this change from one the user makes.
    m_settingDiscount = true;
    cxTakhfif->setText(u"0"_s);
    m_settingDiscount = false;
    EdTarikh->setText(DateToSolarStr(QDateTime::currentDateTime()));
    EdDesc->clear();
    EdRefNu->clear();
    EdRefDate->clear();
    EdRefNote->clear();
    // 4.
    proposeNumber();
    // 5.
    const bool handedOver = ResidVajhCall.RV_CFAF == A_Yes && ResidVajhCall.TRV_TmpVajhId > 0;
    // The opener's temporary voucher is used when it announced itself and gave a positive id: id
    // 57 is continued, id 0 leads to a new one. The new one is registered under kFormName even
    // when the form has another object name.
    const qint64 id = handedOver ? ResidVajhCall.TRV_TmpVajhId
                                 : payments::NewTmpMoneyVoucher(m_kind, QString::fromLatin1(kFormName));
    openOn(id);
    ShowLevel(LNaghdi);
    // Has to follow ShowLevel: a tab change sets the chooser to the level shown, and a fresh
    // voucher starts with no kind chosen.
    C_V_Kind->setCurrentIndex(-1);
    voucherStarted();
}

void TFResidVajh::openOn(qint64 tmpId)
{
    // Set before the two loading calls below, which take no id of their own.
    TmpVajhID = tmpId;
    LSerry->setText(QString::number(tmpId));
    Refresh_Detail();
    AssighHeadeTempToForm();
}

// Opened on its own, the form asks for the counter-party at once. Opened by another form, it takes
// that form's counter-party and locks it; the disabled button also blocks Ctrl+F3, because
// handleKey tests it.
void TFResidVajh::FormShow()
{
    const bool fromMain = ResidVajhCall.RV_CFAF != A_Yes;
    if (fromMain) {
        Pages->setCurrentWidget(Tab_FromMain);
        BtnTaraf->setEnabled(true);
        ActRef->setVisible(true);
        ActInvoiceLinks->setVisible(m_kind == R_DV);
        SelectCounterParty();
        // SelectCounterParty leaves the focus in the description after a choice; the kind chooser
        // is where entry starts.
        C_V_Kind->setFocus();
        return;
    }
    BtnTaraf->setEnabled(false);
    TakeOpenerCounterParty();
    // Needs TakeOpenerCounterParty to have run, as the sentence ends with the name from the label.
    if (ResidVajhCall.RV_CFK == CF_VajhFactor)
        EdDesc->setText(u"وجه بابت فاکتور فروش شماره "_s + QString::number(ResidVajhCall.Nu_CalledForm) +
                        u" از "_s + LGuyName->text());
    LOpenerPrice->setText(ResidVajhCall.TRV_Price.formatGrouped());
    RecomputeTotals();
    // A TmpSerry_CallForm of -1 shows the ordinary page. Any other value shows the confirmation
    // page, on which Ctrl+S confirms and Ctrl+P, Shift+S and F3 do nothing.
    Pages->setCurrentWidget(ResidVajhCall.TmpSerry_CallForm == -1 ? Tab_FromMain : Tab_FromFactor);
}

void TFResidVajh::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again, but the opening steps must run once.
    if (m_shown)
        return;
    m_shown = true;
    // Queued so that the show event is finished before FormShow opens dialogs; with the form as
    // context, the call is dropped if the form is destroyed first.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

// Empties the fields, the labels and the lists together, so that nothing of the previous
// counter-party survives a change. The temporary voucher's header is not touched here.
void TFResidVajh::clearCounterParty()
{
    // The "none" value has to be set explicitly, because zero is Ct_GuyCode.
    CodeTarafHesabResidVajh = Ct_NonSelected;
    GuyCodeTarafResidVajh.clear();
    AccCodeTarafResidVajh.clear();
    DescGuy.clear();
    PrintTitle.clear();
    for (QLabel* l : {LGuyCode, LGuyName, LGuyTel, LGuyCredit, LAccCode, LMande, LTashkhis})
        l->clear();
    Balance = {};
    ChequeAccounts = {};
    MsExistsOdat = {};
    MsExistVosoli = {};
    BtnOther->setEnabled(false);
}

// Reads AccCodeTarafResidVajh and DescGuy from the form, so callers must set both before the call.
void TFResidVajh::showCounterParty(const QString& code, const QString& name, const QString& tel,
                                   const QString& credit)
{
    LGuyCode->setText(code);
    LGuyName->setText(name);
    LGuyTel->setText(tel);
    LGuyCredit->setText(credit);
    LAccCode->setText(AccCodeTarafResidVajh);
    QPalette p = LGuyName->palette();
    // The plain colour is written back as well, otherwise the reminder colour would stay on for
    // the next name.
    p.setColor(QPalette::WindowText,
               DescGuy.isEmpty() ? palette().color(QPalette::WindowText) : kReminderColour);
    LGuyName->setPalette(p);
    LGuyName->setCursor(DescGuy.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // Saves the choice in the temporary voucher. With an empty account nothing is sent, and the
    // header keeps what it had.
    if (!AccCodeTarafResidVajh.isEmpty())
        payments::SetTmpVajhHeader(TmpVajhID, {.counterParty = AccCodeTarafResidVajh},
                                   QString::fromLatin1(kFormName));
}

void TFResidVajh::showBalance(const payments::SideBalance& b)
{
    Balance = b;
    LTashkhis->setText(b.side);
    // Blank when there is neither a side nor an amount, the state after clearCounterParty; a zero
    // that has a side is still shown as a number.
    LMande->setText(b.side.isEmpty() && b.amount.isZero() ? QString() : b.amount.formatGrouped());
}

QString TFResidVajh::lineCounterPartyName() const
{
    return LGuyName->text();
}

// Translates the form's own values for the cheque account lookup; with nobody chosen the result is
// None.
payments::CounterPartyKind TFResidVajh::counterPartyKind() const
{
    switch (CodeTarafHesabResidVajh) {
    case Ct_GuyCode:
        return payments::CounterPartyKind::Party;
    case Ct_AccCode:
        return payments::CounterPartyKind::Account;
    case Ct_PersonnelCode:
        return payments::CounterPartyKind::Employee;
    case Ct_NonSelected:
        break;
    }
    return payments::CounterPartyKind::None;
}

void TFResidVajh::SelectCounterParty()
{
    // 1.
    if (!m_total.isZero() && AskMessage(ChangePartyText(), MsgConfirmation, MbYesNo) != MrYes)
        return;
    // 2.
    if (FDM1 && FDM1->TOptions && FDM1->TOptions->active())
        FDM1->TOptions->refresh();
    // The direction decides who is offered: buyers for a receipt, sellers for a payment.
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.Demand_Code_On = PCode_Tarafe_ResidVajh;
    request.PartyKindFilter = m_kind == R_DV ? PKF_Buyers : PKF_Sellers;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    // 4.
    if (!answer.available || answer.modalResult != CPR_OK)
        return;
    // 3.
    const TTarafHesabValue& th = answer.Selected_TH;
    // Reached only after an accepted answer, so cancelling keeps the present counter-party. Each
    // case clears first because each sets a different subset: a bare account, for example, must
    // not keep the party code of the previous choice.
    switch (th.TH_SelectedKind) {
    case SK_NonSelected:
    case Sk_Sahamdaran:
        ShowInfoMessage(NoPartyText());
        clearCounterParty();
        break;
    case SK_GuyCode:
        clearCounterParty();
        CodeTarafHesabResidVajh = Ct_GuyCode;
        GuyCodeTarafResidVajh = th.TH_Code;
        AccCodeTarafResidVajh = th.TH_Dem_AccCode;
        PrintTitle = th.TH_PrintTiltel;
        DescGuy = th.Th_Desc;
        showCounterParty(th.TH_Code, th.TH_Name, th.TH_Tell, th.TH_Credit);
        // Only a party has its balance read; for an account or an employee it stays empty as
        // cleared.
        ReadPartyBalance(th.TH_Code);
        break;
    case SK_AccCode:
        clearCounterParty();
        CodeTarafHesabResidVajh = Ct_AccCode;
        AccCodeTarafResidVajh = th.TH_Dem_AccCode;
        DescGuy = th.Th_Desc;
        showCounterParty(QString(), th.TH_Name, QString(), QString());
        break;
    case Sk_Personnel:
        clearCounterParty();
        CodeTarafHesabResidVajh = Ct_PersonnelCode;
        GuyCodeTarafResidVajh = th.TH_Code;
        AccCodeTarafResidVajh = th.TH_Dem_AccCode;
        DescGuy = th.Th_Desc;
        showCounterParty(QString(), th.TH_Name, QString(), QString());
        break;
    }
    // clearCounterParty switched the button off. It comes back for a party or an employee and
    // stays off for a bare account.
    BtnOther->setEnabled(CodeTarafHesabResidVajh == Ct_GuyCode ||
                         CodeTarafHesabResidVajh == Ct_PersonnelCode);
    // Runs after the switch because the lists are found from the kind, code and account set there.
    if (!AccCodeTarafResidVajh.isEmpty())
        PrepareChequeLists();
    // Also done when the choice was refused, since that case only leaves the switch.
    EdDesc->setFocus();
    // 5.
    RecomputeTotals();
}

bool TFResidVajh::ReadPartyBalance(const QString& guyCode)
{
    // An empty result means the read failed, and the function leaves before touching the balance.
    // Both callers in this class have just cleared the counter-party, so a failure shows a blank
    // balance there.
    const std::optional<payments::SideBalance> balance =
        payments::ReadPartyReviewBalance(QString::fromLatin1(kFormName), guyCode, UnknownPartyText());
    if (!balance)
        return false;
    showBalance(*balance);
    RecomputeTotals();
    return true;
}

// Looks the opener's code up in the year's tables. Each case checks its rows before it sets any
// field, so an early return leaves the counter-party cleared, not half filled.
void TFResidVajh::TakeOpenerCounterParty()
{
    engine::Connection& db = voucherYear();
    clearCounterParty();
    switch (ResidVajhCall.RV_TK) {
    case CRT_AccCode: {
        const engine::ResultSet rows = db.query(uR"sql(
            SELECT TRIM(Acc_Name) AS Acc_Name, L_Bedeh FROM Accounting_Code WHERE Acc_Code = :Acc)sql"_s,
                                                {{u"Acc"_s, ResidVajhCall.TRV_AccCode}});
        if (rows.isEmpty())
            return;
        CodeTarafHesabResidVajh = Ct_AccCode;
        AccCodeTarafResidVajh = ResidVajhCall.TRV_AccCode;
        // For an account the credit label carries L_Bedeh, and there is no party code or
        // telephone.
        showCounterParty(QString(), rows.rows[0].value(0).toString(), QString(),
                         gridkit::moneyValueOf(rows.rows[0].value(1)).formatGrouped());
        break;
    }
    case CRT_GuyCode: {
        const engine::ResultSet party = db.query(uR"sql(
            SELECT G.G_Name, G.Tel, G.G_Credit, G.G_Kind, G.Note FROM Guys G WHERE G.Guy_Code = :Code)sql"_s,
                                                 {{u"Code"_s, ResidVajhCall.TRV_GuyCode}});
        // A seller is owed through the creditors heading, a buyer or colleague owes through the debtors'.
        const int guyKind = party.isEmpty() ? 0 : party.rows[0].value(3).toInt();
        // Kind 1 takes the creditors heading. Every other value takes the debtors one, including
        // the 0 used when the party was not found; that case is caught by the check below.
        const QString heading =
            payments::AutoCodeHeading(db, guyKind == 1 ? u"Acc_Bestan"_s : u"Acc_Bedeh"_s);
        // A party can have an account under each heading, so the code alone does not identify the
        // one wanted.
        const QString account = db.scalar(uR"sql(
            SELECT Acc_Code FROM Guys_Acc WHERE G_Code = :Code AND P_Code = :Heading)sql"_s,
                                          {{u"Code"_s, ResidVajhCall.TRV_GuyCode}, {u"Heading"_s, heading}})
                                    .toString();
        // A missing party and a party without an account under the heading end the same way: a
        // message and no counter-party.
        if (party.isEmpty() || account.isEmpty()) {
            ShowInfoMessage(
                u"براي شخص يا شرکت انتخاب شده کد حسابداري مناسب ايجاد نشده است. لطفا\" شخص ديگري را انتخاب نماييد"_s);
            return;
        }
        CodeTarafHesabResidVajh = Ct_GuyCode;
        GuyCodeTarafResidVajh = ResidVajhCall.TRV_GuyCode;
        AccCodeTarafResidVajh = account;
        DescGuy = party.rows[0].value(4).toString().trimmed();
        const Currency credit = gridkit::moneyValueOf(party.rows[0].value(2));
        showCounterParty(GuyCodeTarafResidVajh, party.rows[0].value(0).toString().trimmed(),
                         party.rows[0].value(1).toString().trimmed(),
                         credit.isZero() ? QString() : credit.formatGrouped());
        ReadPartyBalance(GuyCodeTarafResidVajh);
        break;
    }
    case CRT_PersonnelCode: {
        // The left join returns the employee even without an account under the heading, with an
        // empty third column; the check below tests for that as well as for no row.
        const engine::ResultSet person =
            db.query(uR"sql(
            SELECT P.P_Name, P.P_Tel, A.Acc_Code FROM Personnel P
            LEFT JOIN Personnel_Acc A ON A.Personnel_Code = P.P_Code AND A.P_Code = :Heading
            WHERE P.P_Code = :Code)sql"_s,
                     {{u"Code"_s, ResidVajhCall.TRV_PerCode}, {u"Heading"_s, PCode_Tarafe_ResidVajh}});
        if (person.isEmpty() || person.rows[0].value(2).toString().isEmpty()) {
            ShowInfoMessage(
                u"براي پرسنل انتخاب شده کد حسابداري مناسب ايجاد نشده است. لطفا\" پرسنل ديگري را انتخاب نماييد"_s);
            return;
        }
        CodeTarafHesabResidVajh = Ct_PersonnelCode;
        // The employee's code shares the field with party codes, so CodeTarafHesabResidVajh has to
        // be consulted before the code is used.
        GuyCodeTarafResidVajh = ResidVajhCall.TRV_PerCode;
        AccCodeTarafResidVajh = person.rows[0].value(2).toString();
        showCounterParty(GuyCodeTarafResidVajh, person.rows[0].value(0).toString().trimmed(),
                         person.rows[0].value(1).toString().trimmed(), QString());
        break;
    }
    }
    if (!AccCodeTarafResidVajh.isEmpty())
        PrepareChequeLists();
}

// Call it after the counter-party fields and TmpVajhID are set: the accounts come from the first,
// and both cheque queries take the second.
void TFResidVajh::PrepareChequeLists()
{
    engine::Connection& db = voucherYear();
    ChequeAccounts = payments::ChequeListAccountsOf(db, m_kind, counterPartyKind(), GuyCodeTarafResidVajh,
                                                    AccCodeTarafResidVajh);
    MsExistsOdat = payments::ReturnableCheques(db, m_kind, ChequeAccounts, TmpVajhID);
    // A receipt assigns no cheques; the empty set replaces whatever the member held before.
    MsExistVosoli =
        m_kind == R_PV ? payments::AssignableCheques(db, ChequeAccounts.own, TmpVajhID) : engine::ResultSet{};
}

void TFResidVajh::notAvailable(const QString& name)
{
    payments::RunOtherSubsystemCommand(name, this, TmpVajhID);
}

void TFResidVajh::showKindPanel(bool on)
{
    PKinds->setVisible(on);
    // The grid is locked while a kind is being chosen, and hiding the panel unlocks it again.
    Grid->setEnabled(!on);
    if (on)
        (m_kind == R_DV ? BtnKindCash : BtnKindCash)->setFocus();
}

// The order of the tests matters: most look at one modifier only, so the more specific combination
// must come first. True means the key is used up, which also holds for a command that is barred at
// the moment; such a key does not reach the control.
bool TFResidVajh::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool confirmPage = Pages->currentWidget() == Tab_FromFactor;
    if (ctrl && key == Qt::Key_F3) {
        if (BtnTaraf->isEnabled())
            SelectCounterParty();
        return true;
    }
    if (ctrl && key == Qt::Key_F2) {
        // With no kind chosen, AddLine offers the kind panel; plain F2 goes by the current choice.
        C_V_Kind->setCurrentIndex(-1);
        AddLine();
        return true;
    }
    // The key codes of the digits are consecutive, so Ctrl+1 gives n = 0 (LNaghdi) and Ctrl+3
    // gives n = 2 (LOdati). Ctrl+4 gives n = 3, whose level depends on the direction.
    if (ctrl && !shift && key >= Qt::Key_1 && key <= Qt::Key_4) {
        const int n = key - Qt::Key_1;
        ShowLevel(n < 3 ? Level(n) : (m_kind == R_DV ? LCredit : LVosoli));
        return true;
    }
    // Must stand before the Ctrl+P test, which ignores Shift and would take this combination too.
    if (ctrl && shift && key == Qt::Key_P) {
        IssuePrintSettings();
        return true;
    }
    if (ctrl && key == Qt::Key_S) {
        confirmPage ? ConfirmClick() : IssueCommand();
        return true;
    }
    if (ctrl && key == Qt::Key_P) {
        if (!confirmPage)
            IssuePrintCommand();
        return true;
    }
    if (ctrl && (key == Qt::Key_F10 || key == Qt::Key_F11)) {
        // The panel is asked for by party code. Without one, which includes a bare account, the
        // user is sent to choose; the panel does not open by itself afterwards.
        if (GuyCodeTarafResidVajh.isEmpty()) {
            ShowInfoMessage(u"لطفا\" طرف حساب فاکتور را انتخاب نماييد"_s);
            SelectCounterParty();
        } else {
            StatusPanelRequest request;
            request.page = StatusPanelPage::Party;
            request.party.code = GuyCodeTarafResidVajh;
            request.party.name = LGuyName ? LGuyName->text() : QString();
            request.party.accountCode = AccCodeTarafResidVajh;
            request.owner = this;
            ShowStatusPanel(request);
        }
        return true;
    }
    if (ctrl && key == Qt::Key_F12) {
        // Picks the bill by counter-party kind, because the code passed along may be an
        // employee's.
        CallFormOperation(CodeTarafHesabResidVajh == Ct_PersonnelCode ? u"ViewPersonnelBill"_s
                                                                      : u"ViewGuysBill"_s,
                          {GuyCodeTarafResidVajh, LGuyName ? LGuyName->text() : QString()});
        return true;
    }
    if (shift && key == Qt::Key_S) {
        if (!confirmPage)
            IssueIntoVoucher();
        return true;
    }
    if (shift && key == Qt::Key_M) {
        PRef->setVisible(true);
        PRef->raise();
        // Keeps the lines out of reach until the panel is closed by Enter in its last field or by
        // Escape.
        Grid->setEnabled(false);
        EdRefNu->setFocus();
        return true;
    }
    if (shift && key == Qt::Key_F4) {
        OtherMenu->popup(BtnOther->mapToGlobal(QPoint(0, BtnOther->height())));
        return true;
    }
    // Combinations not taken above go on to the control, so editing shortcuts such as Ctrl+C still
    // work in the text boxes; it also keeps Shift+F2 from acting as F2.
    if (ctrl || shift)
        return false;
    switch (key) {
    case Qt::Key_F2:
        AddLine();
        return true;
    case Qt::Key_F3:
        if (!confirmPage)
            DeleteLine();
        return true;
    case Qt::Key_F4:
        EditLine();
        return true;
    case Qt::Key_F5:
        OpenAveraging();
        return true;
    case Qt::Key_F6:
        EdDesc->setFocus();
        // Moves the cursor to the end without selecting, so typing adds to the text instead of
        // replacing it.
        EdDesc->end(false);
        return true;
    case Qt::Key_F7:
        if (cxTakhfif->isEnabled())
            cxTakhfif->setFocus();
        return true;
    case Qt::Key_Escape:
        // Escape closes the innermost thing first: the reference panel, then the kind panel, then
        // the confirmation page, and the form itself when none of these is open.
        if (PRef->isVisible()) {
            PRef->setVisible(false);
            Grid->setEnabled(true);
        } else if (PKinds->isVisible()) {
            showKindPanel(false);
        } else if (confirmPage) {
            CancelClick();
        } else {
            closeForm();
        }
        return true;
    default:
        return false;
    }
}

bool TFResidVajh::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == EdTarikh) {
        // The filter runs before the field handles its own focus event, which may change the
        // selection, so this is queued to come after it. In a ten-character date such as
        // 1403/05/12 it selects 05/12, leaving the year in place while the rest is typed over.
        QTimer::singleShot(0, EdTarikh, [this] { EdTarikh->setSelection(5, 8); });
        return false;
    }
    if (event->type() == QEvent::FocusOut && watched == EdTarikh) {
        if (!IsValidSolarDate(EdTarikh->text().trimmed())) {
            ShowInfoMessage(payments::DateProblemText(payments::DateProblem::Invalid));
            // Queued because the focus is still moving to another control; the user is brought
            // back once that is done.
            QTimer::singleShot(0, EdTarikh, [this] { EdTarikh->setFocus(); });
        }
        return false;
    }
    // Works on a label because the constructor put the filter on every child widget, not just on
    // the input fields.
    if (event->type() == QEvent::MouseButtonDblClick && watched == LGuyName && !DescGuy.isEmpty()) {
        ShowInfoMessage(DescGuy, u"يادآوري :"_s);
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter walks through the header: date, number, kind, description. From the discount it goes
    // to the button that finishes the current page, and from the last reference field it closes
    // that panel. In any other control it falls through to handleKey, which does not take it.
    if (enter) {
        if (watched == EdTarikh) {
            EdNumber->setFocus();
            return true;
        }
        if (watched == EdNumber) {
            C_V_Kind->setFocus();
            return true;
        }
        if (watched == C_V_Kind) {
            EdDesc->setFocus();
            return true;
        }
        if (watched == cxTakhfif) {
            (Pages->currentWidget() == Tab_FromFactor ? BtnConfirm : BtnIssue)->setFocus();
            return true;
        }
        if (watched == EdRefNu) {
            EdRefDate->setFocus();
            EdRefDate->setCursorPosition(2);
            return true;
        }
        if (watched == EdRefDate) {
            EdRefNote->setFocus();
            return true;
        }
        if (watched == EdRefNote) {
            PRef->setVisible(false);
            Grid->setEnabled(true);
            return true;
        }
    }
    // A capital letter typed into a text box is text, not the Shift+letter command.
    if (qobject_cast<QLineEdit*>(watched) && key->modifiers() == Qt::ShiftModifier &&
        key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
        return false;
    // Reached by Ctrl+Shift+P as well, since the letter test above wants Shift as the sole
    // modifier. The keypad flag is dropped, and the answer decides whether the control still sees
    // the key.
    return handleKey(key->key(), key->modifiers() & ~Qt::KeypadModifier);
}
