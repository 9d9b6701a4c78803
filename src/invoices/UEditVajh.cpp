/*
 * Lets the user change one cash or cheque money line in a modal dialog and hands the new values
 * back through a published hook. A request enters at registerEditVajh, Fill loads it and Activate
 * picks the panel, then the confirm button or Ctrl+S runs Validate before Values is read. The free
 * functions work out direction, default descriptions and slip reuse without touching a widget.
 * Most of the field behaviour sits in eventFilter, which reacts to focus changes and Enter.
 * Label13 is shared state: it holds the bank account that Values returns, while the lookup beside
 * it shows the matching caption.
 */
#include "UEditVajh.h"

#include "base/SolarDate.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "payments/MoneyLineLookups.h"
#include "payments/MoneyVoucherRules.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

// Derives the direction from the selection held in FDM1, so the answer can change if that
// selection changes while a dialog is open. The first two kinds are two-way: whatever is not the
// DV value counts as a payment. EV_BYCheqe tests both values and gives None for the rest. Without
// FDM1 the direction is None as well.
VajhDirection EditVajhDirection(EditVajh kind)
{
    if (!FDM1)
        return VajhDirection::None;
    switch (kind) {
    case EditVajh::EV_Resid:
        return FDM1->Selected_ResidVajh_Kind == R_DV ? VajhDirection::Receipt : VajhDirection::Payment;
    case EditVajh::EV_Eslah:
        return FDM1->Selected_Edit_ResidVajh == E_R_DV ? VajhDirection::Receipt : VajhDirection::Payment;
    case EditVajh::EV_BYCheqe:
        return FDM1->Selected_BYearCheqe == BYCheqe_DV   ? VajhDirection::Receipt
               : FDM1->Selected_BYearCheqe == BYCheqe_PV ? VajhDirection::Payment
                                                         : VajhDirection::None;
    }
    return VajhDirection::None;
}

// Builds lead, optional slip, date and tail. With a party, the verb and party name form the lead
// and the account follows the date; without one, the lead is empty and the tail carries both verb
// and account. For a receipt from A into B with slip 12 on 1402/01/05, the order is "from A", slip
// {12}, date (1402/01/05), "to B". Direction None leaves just the slip and date part.
QString DefaultCashDescription(VajhDirection direction, const QString& partyName, const QString& accountName,
                               const QString& slip, const QString& date)
{
    QString lead, tail;
    const bool party = !partyName.isEmpty();
    if (direction == VajhDirection::Receipt) {
        lead = party ? u"دريافت از "_s + partyName : QString();
        tail = party ? u" به "_s + accountName : u"دريافت به "_s + accountName;
    } else if (direction == VajhDirection::Payment) {
        lead = party ? u"پرداخت به "_s + partyName : QString();
        tail = party ? u" از "_s + accountName : u"پرداخت از "_s + accountName;
    }
    if (!slip.isEmpty())
        return lead + u" طي فيش {"_s + slip + u"} در تاريخ ("_s + date + u")"_s + tail;
    return lead + u" "_s + u"در تاريخ ("_s + date + u")"_s + tail;
}

// The number and due date go in as given, even when empty; the last part is added only when there
// is a user code.
QString DefaultChequeDescription(const QString& number, const QString& dueDate, const QString& userCode)
{
    QString text = u"چ ش [ "_s + number + u" ] به تاريخ ("_s + dueDate + u") "_s;
    if (!userCode.isEmpty())
        text += u" - پشت نويس "_s + userCode;
    return text;
}

// Tells whether another cash line already carries this slip number. A blank slip is never in use,
// so lines without a number do not clash with each other.
bool DepositSlipInUse(engine::Connection& db, const QString& slip, const QString& nuVajh, double sysNo)
{
    if (slip.isEmpty())
        return false;
    bool numbered = false;
    // The voucher number arrives as text. "125" gives numbered = true and voucher 125, so saved
    // lines of voucher 125 are left out of the search. Blank or non-numeric text gives numbered =
    // false, and then a saved line of any voucher with this slip counts as a match.
    const qint64 voucher = nuVajh.trimmed().toLongLong(&numbered);
    // Two sources are searched. D_Vajh is filtered by voucher number, because the saved copy of
    // the line being edited would otherwise match itself. TmpDVajh is filtered by V_SysNo instead,
    // so a second row there with the same slip is still found.
    return db.scalar(uR"sql(
        SELECT CASE WHEN EXISTS (
            SELECT 1 FROM D_Vajh D JOIN H_Vajh H ON H.Id_Vajh = D.V_Id
            WHERE D.V_kind = '0' AND D.Ch_No = :No AND (:Numbered = 0 OR H.Nu_Vajh <> :NuVajh))
          OR EXISTS (
            SELECT 1 FROM TmpDVajh T WHERE T.V_kind = '0' AND T.V_No = :No AND T.V_SysNo <> :SysNo)
        THEN 1 ELSE 0 END AS ISEXISTS)sql"_s,
                     {{u"No"_s, slip},
                      {u"Numbered"_s, numbered ? 1 : 0},
                      {u"NuVajh"_s, voucher},
                      {u"SysNo"_s, qint64(sysNo)}})
               .toInt() != 0;
}

namespace
{

// The connection is asked for at each use and not stored, so callers work on whichever year is
// active at that moment.
engine::Connection& editVajhYear()
{
    return ActiveYearConnection().engineConnection();
}

// A maxLength of 0 sets no limit and leaves the QLineEdit default; the amount boxes use this. The
// parent owns the returned box.
QLineEdit* editVajhBox(QWidget* parent, const QString& name, int maxLength, bool leftToRight)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    return box;
}

// The mask fits the length of 10: four digits, a slash, two digits, a slash, two digits, as in
// 1402/01/05. The slashes belong to the mask and stay in text() even when no digit is typed, so an
// isEmpty test cannot detect a blank date.
QLineEdit* editVajhDate(QWidget* parent, const QString& name)
{
    QLineEdit* box = editVajhBox(parent, name, 10, true);
    box->setInputMask(u"9999/99/99"_s);
    return box;
}

// The text made here is later read back with payments::AmountOfText, so both must agree on the
// format.
QString editVajhAmountText(Currency c)
{
    return c.toString(0);
}

} // namespace

} // namespace invoices

// The callback runs before the base class opens the list, so it also fires when the list is empty
// and nothing appears.
void TVajhBankLookup::showPopup()
{
    if (popupOpened)
        popupOpened();
    QComboBox::showPopup();
}

// The callback runs after the base class has closed the list, so a handler may move the focus
// elsewhere.
void TVajhBankLookup::hidePopup()
{
    QComboBox::hidePopup();
    if (popupClosed)
        popupClosed();
}

// Builds both panels whatever the line kind; Fill and Activate decide later what is shown. Widgets
// get a parent, either directly or through the layout, so Qt deletes them with the dialog.
TFEditVajh::TFEditVajh(QWidget* parent) : QDialog(parent)
{
    using namespace invoices;
    setObjectName(u"FEditVajh"_s);
    setWindowTitle(u"اصلاح وجه"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);

    PNaghdi = new QWidget(this);
    PNaghdi->setObjectName(u"PNaghdi"_s);
    auto* cash = new QFormLayout(PNaghdi);
    EdTarikhNaghdi = editVajhDate(PNaghdi, u"EdTarikhNaghdi"_s);
    cash->addRow(u"تاريخ  :"_s, EdTarikhNaghdi);
    CxPricenaghdi = editVajhBox(PNaghdi, u"CxPricenaghdi"_s, 0, true);
    cash->addRow(u"مبلغ : "_s, CxPricenaghdi);
    PBCost = new QWidget(PNaghdi);
    PBCost->setObjectName(u"PBCost"_s);
    auto* cost = new QHBoxLayout(PBCost);
    cost->setContentsMargins(0, 0, 0, 0);
    cost->addWidget(new QLabel(u"کارمزد بانک :"_s, PBCost));
    Cx_BCost = editVajhBox(PBCost, u"Cx_BCost"_s, 0, true);
    cost->addWidget(Cx_BCost);
    cash->addRow(PBCost);
    CxFishNumber = editVajhBox(PNaghdi, u"CxFishNumber"_s, 20, true);
    cash->addRow(u"شماره چک يا فيش بانکي :"_s, CxFishNumber);
    cxVajhDesk = editVajhBox(PNaghdi, u"cxVajhDesk"_s, 250, false);
    cash->addRow(u"توضيح :"_s, cxVajhDesk);
    root->addWidget(PNaghdi);

    PModati = new QWidget(this);
    PModati->setObjectName(u"PModati"_s);
    auto* cheque = new QFormLayout(PModati);
    CxCheqeNo = editVajhBox(PModati, u"CxCheqeNo"_s, 22, true);
    cheque->addRow(u"شماره چک :"_s, CxCheqeNo);
    Cx_Sayad = editVajhBox(PModati, u"Cx_Sayad"_s, 22, true);
    cheque->addRow(u"شناسه صیادی :"_s, Cx_Sayad);
    CxPrice = editVajhBox(PModati, u"CxPrice"_s, 0, true);
    cheque->addRow(u"مبلغ چک :"_s, CxPrice);
    EdTarikh = editVajhDate(PModati, u"EdTarikh"_s);
    cheque->addRow(u"تاريخ چــک :"_s, EdTarikh);
    CxCheqeUserCode = editVajhBox(PModati, u"CxCheqeUserCode"_s, 22, true);
    cheque->addRow(u"شماره پيش نويس :"_s, CxCheqeUserCode);
    P_P_Check = new QWidget(PModati);
    P_P_Check->setObjectName(u"P_P_Check"_s);
    auto* paid = new QHBoxLayout(P_P_Check);
    paid->setContentsMargins(0, 0, 0, 0);
    paid->addWidget(new QLabel(u"حساب بانک :"_s, P_P_Check));
    cxExtLookupComboBox1 = new TVajhBankLookup(P_P_Check);
    cxExtLookupComboBox1->setObjectName(u"cxExtLookupComboBox1"_s);
    paid->addWidget(cxExtLookupComboBox1, 1);
    Label13 = new QLabel(P_P_Check);
    Label13->setObjectName(u"Label13"_s);
    paid->addWidget(Label13);
    cheque->addRow(P_P_Check);
    P_D_Check = new QWidget(PModati);
    P_D_Check->setObjectName(u"P_D_Check"_s);
    auto* received = new QFormLayout(P_D_Check);
    received->setContentsMargins(0, 0, 0, 0);
    CxBankName = new QComboBox(P_D_Check);
    CxBankName->setObjectName(u"CxBankName"_s);
    CxBankName->setEditable(true);
    CxBankName->addItems({u"ملي"_s, u"صادرات"_s, u"سپه"_s, u"ملت"_s, u"کشاورزي"_s, u"تجارت"_s});
    // Adding items to an empty combo box selects the first one. Clearing the index keeps that bank
    // name from appearing as if the user had chosen it.
    CxBankName->setCurrentIndex(-1);
    // The inner line edit exists only once the combo is editable, so this must come after
    // setEditable(true).
    CxBankName->lineEdit()->setMaxLength(20);
    received->addRow(u"نـام بـــانک :"_s, CxBankName);
    CxJary = editVajhBox(P_D_Check, u"CxJary"_s, 22, true);
    received->addRow(u"جاري چک :"_s, CxJary);
    cheque->addRow(P_D_Check);
    cxCheqeDesk = editVajhBox(PModati, u"cxCheqeDesk"_s, 250, false);
    cheque->addRow(u"شــرح چک :"_s, cxCheqeDesk);
    root->addWidget(PModati);

    auto* buttons = new QHBoxLayout;
    dxButton2 = new QPushButton(u"تاييد  Ctrl+S"_s, this);
    dxButton2->setObjectName(u"dxButton2"_s);
    dxButton1 = new QPushButton(u"انصراف  Esc"_s, this);
    dxButton1->setObjectName(u"dxButton1"_s);
    buttons->addWidget(dxButton2);
    buttons->addWidget(dxButton1);
    root->addLayout(buttons);
    connect(dxButton2, &QPushButton::clicked, this, [this] { dxButton2Click(); });
    // Cancel ends with 2 and Esc with QDialog's own 0. Both differ from the 1 that means
    // confirmed.
    connect(dxButton1, &QPushButton::clicked, this, [this] { done(2); });
    connect(new QShortcut(QKeySequence(u"Ctrl+S"_s), this), &QShortcut::activated, this,
            [this] { dxButton2Click(); });
    cxExtLookupComboBox1->popupOpened = [this] { BankLookupOpened(); };
    cxExtLookupComboBox1->popupClosed = [this] { BankLookupClosed(); };

    for (QWidget* w : std::initializer_list<QWidget*>{
             EdTarikhNaghdi, CxPricenaghdi, Cx_BCost, CxFishNumber, cxVajhDesk, CxCheqeNo, Cx_Sayad, CxPrice,
             EdTarikh, CxCheqeUserCode, cxExtLookupComboBox1, CxBankName, CxJary, cxCheqeDesk})
        w->installEventFilter(this);
    // The line edit inside the editable combo is a separate object with its own events, so it
    // needs its own filter. NextOnEnter accepts either object as the source.
    CxBankName->lineEdit()->installEventFilter(this);
}

QString TFEditVajh::BadDateText()
{
    return u"تاريخ را بصورت صحيح وارد نمائيد"_s;
}
QString TFEditVajh::NegativeAmountText()
{
    return u"خدايا ، به اين برنامه نويسهاي بيچاره صبر بيشتري عنايت فرما\r\n\r\nمبلغ نمي تونه مقدار منفي داشته باشه!!!"_s;
}
QString TFEditVajh::ZeroAmountText()
{
    return u"لطفا\" مبلغ وجه نقد را مشخص فرماييد"_s;
}
QString TFEditVajh::NoDescriptionText()
{
    return u"لطفا\" توضيح لازم را وارد نماييد"_s;
}
QString TFEditVajh::SlipUsedText()
{
    return u"شماره فیش وارد شده ، قبلا در سیستم وارد شده است"_s;
}
QString TFEditVajh::NoChequeNumberText()
{
    return u"شماره چک را حتما\" بايد وارد کنيد."_s;
}
QString TFEditVajh::BadDueDateText()
{
    return u"تاريخ سررسيد چک را بصورت صحيح وارد نمائيد"_s;
}
QString TFEditVajh::NoBankText()
{
    return u"بانکي را که چک پرداختي از آن صادر شده انتخاب نماييد"_s;
}
QString TFEditVajh::NoChequeDescriptionText()
{
    return u"لطفا\" توضيح لازم براي چک را وارد نماييد"_s;
}

// The request fields must be stored first, because Activate depends on Ed_Type and, through
// Direction, on EditVajhKind. Likewise Label13 must be set before Activate, since openBankAccounts
// preselects the account found there.
void TFEditVajh::Fill(const MoneyLineEditRequest& request)
{
    EditVajhKind = request.editVajhKind;
    Ed_Type = request.edType;
    SelectedEditRecordNumber = request.selectedEditRecordNumber;
    AccName_Taraf = request.accNameTaraf;
    AccName_Hesab = request.accNameHesab;
    NuVajh = request.nuVajh;
    const MoneyLineValues& v = request.line;
    if (Ed_Type == kEdNaghdi) {
        EdTarikhNaghdi->setText(v.date);
        CxFishNumber->setText(v.number);
        cxVajhDesk->setText(v.description);
        CxPricenaghdi->setText(invoices::editVajhAmountText(v.price));
        // Hiding the cost row does not drop its value: the box is still filled below, and Values
        // returns it unchanged.
        PBCost->setVisible(request.showBankCost);
        Cx_BCost->setText(invoices::editVajhAmountText(v.bankCost));
    } else if (Ed_Type == kEdModati) {
        CxCheqeNo->setText(v.number);
        Cx_Sayad->setText(v.sayad);
        CxPrice->setText(invoices::editVajhAmountText(v.price));
        EdTarikh->setText(v.date);
        CxCheqeUserCode->setText(v.userCode);
        cxCheqeDesk->setText(v.description);
        CxJary->setText(v.jary);
        CxBankName->setEditText(v.bankName);
        Label13->setText(v.bankAccount);
    }
    // This appends to the current title, so a second Fill on the same dialog would add the name
    // twice. The hook creates a new dialog for each request.
    setWindowTitle(windowTitle() + u" نام طرف حساب : "_s + AccName_Taraf);
    Activate();
    // If the account is not in the loaded list, findData gives -1 and nothing is selected.
    // Validate then refuses a payment cheque until an account is picked.
    if (Ed_Type == kEdModati && !v.bankAccount.isEmpty())
        cxExtLookupComboBox1->setCurrentIndex(cxExtLookupComboBox1->findData(v.bankAccount));
}

// Reads the panel that belongs to Ed_Type and leaves the other kind's fields at their defaults.
// Dates, numbers and codes are trimmed, while descriptions are returned exactly as typed. It
// checks nothing itself, so Validate must have passed first.
MoneyLineValues TFEditVajh::Values() const
{
    MoneyLineValues v;
    if (Ed_Type == kEdNaghdi) {
        v.date = EdTarikhNaghdi->text().trimmed();
        v.number = CxFishNumber->text().trimmed();
        v.description = cxVajhDesk->text();
        v.price = payments::AmountOfText(CxPricenaghdi->text());
        v.bankCost = payments::AmountOfText(Cx_BCost->text());
    } else {
        v.date = EdTarikh->text().trimmed();
        v.number = CxCheqeNo->text().trimmed();
        v.description = cxCheqeDesk->text();
        v.price = payments::AmountOfText(CxPrice->text());
        v.sayad = Cx_Sayad->text().trimmed();
        v.userCode = CxCheqeUserCode->text().trimmed();
        v.jary = CxJary->text().trimmed();
        v.bankName = CxBankName->currentText().trimmed();
        // The account comes from Label13 and not from the lookup, so it is as current as the last
        // BankLookupLeft.
        v.bankAccount = Label13->text();
    }
    return v;
}

invoices::VajhDirection TFEditVajh::Direction() const
{
    return invoices::EditVajhDirection(EditVajhKind);
}

void TFEditVajh::openBankAccounts()
{
    cxExtLookupComboBox1->clear();
    engine::Connection& db = invoices::editVajhYear();
    const QString heading = payments::AutoCodeHeading(db, u"Acc_Bank_Jary"_s);
    const engine::ResultSet rows = payments::TreasuryAccounts(db, true, heading, CurrentUserCode);
    // Column 1 is the visible caption and column 0 the account value stored as item data, which
    // findData and BankLookupLeft work with.
    for (const engine::Row& r : rows.rows)
        cxExtLookupComboBox1->addItem(r.value(1).toString(), r.value(0).toString());
    // Filling the cleared list selects its first row, so the index is always set again: to the
    // account in Label13, or to -1 when it is not found.
    cxExtLookupComboBox1->setCurrentIndex(cxExtLookupComboBox1->findData(Label13->text()));
}

// The two bank sections follow the direction: a payment shows the account lookup, a receipt the
// bank name and its account number, and None hides both. Ed_Type then chooses between the cash and
// cheque panels.
void TFEditVajh::Activate()
{
    const invoices::VajhDirection d = Direction();
    P_P_Check->setVisible(d == invoices::VajhDirection::Payment);
    P_D_Check->setVisible(d == invoices::VajhDirection::Receipt);
    if (Ed_Type == kEdModati) {
        PNaghdi->hide();
        PModati->show();
        CxCheqeNo->setFocus();
        openBankAccounts();
    } else if (Ed_Type == kEdNaghdi) {
        PModati->hide();
        PNaghdi->show();
        EdTarikhNaghdi->setFocus();
        cxExtLookupComboBox1->clear();
    }
}

// Activate sets the focus while the dialog is still hidden; it is set again here each time the
// dialog is shown.
void TFEditVajh::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    (Ed_Type == kEdModati ? static_cast<QWidget*>(CxCheqeNo) : EdTarikhNaghdi)->setFocus();
}

// Always returns false, so a check in Validate can report, move the focus and fail in one return
// statement. The text is selected only when the target is a QLineEdit, so that typing replaces it.
bool TFEditVajh::refuse(const QString& text, QWidget* focus)
{
    ShowInfoAndFocus(text, focus);
    if (auto* box = qobject_cast<QLineEdit*>(focus))
        box->selectAll();
    return false;
}

// Stops at the first failing check, so the user sees one message at a time. For cash, the slip
// search comes last, so the database is queried only once the other fields are acceptable.
bool TFEditVajh::Validate()
{
    if (Ed_Type == kEdNaghdi) {
        // The date is checked here as well: leaving the field is not the only way to confirm.
        if (!IsValidSolarDate(EdTarikhNaghdi->text().trimmed()))
            return refuse(BadDateText(), EdTarikhNaghdi);
        const Currency amount = payments::AmountOfText(CxPricenaghdi->text());
        if (amount < Currency())
            return refuse(NegativeAmountText(), CxPricenaghdi);
        if (amount == Currency())
            return refuse(ZeroAmountText(), CxPricenaghdi);
        if (cxVajhDesk->text().trimmed().isEmpty())
            return refuse(NoDescriptionText(), cxVajhDesk);
        const QString slip = CxFishNumber->text().trimmed();
        // A blank slip skips the search. NuVajh and SelectedEditRecordNumber identify the line
        // being edited, so keeping its own slip number is not reported as reuse.
        if (!slip.isEmpty() &&
            invoices::DepositSlipInUse(invoices::editVajhYear(), slip, NuVajh, SelectedEditRecordNumber))
            return refuse(SlipUsedText(), CxFishNumber);
        return true;
    }
    if (Ed_Type == kEdModati) {
        if (CxCheqeNo->text().trimmed().isEmpty())
            return refuse(NoChequeNumberText(), CxCheqeNo);
        const Currency amount = payments::AmountOfText(CxPrice->text());
        if (amount < Currency())
            return refuse(NegativeAmountText(), CxPrice);
        if (amount == Currency())
            return refuse(ZeroAmountText(), CxPrice);
        if (!IsValidSolarDate(EdTarikh->text().trimmed()))
            return refuse(BadDueDateText(), EdTarikh);
        // Both parts are needed: the index shows that a row is selected, and Label13 holds the
        // value that Values will return.
        if (Direction() == invoices::VajhDirection::Payment &&
            (cxExtLookupComboBox1->currentIndex() < 0 || Label13->text().trimmed().isEmpty())) {
            // The result of refuse is not returned directly because the list has to open after the
            // message. It opens only if the dialog is on screen.
            refuse(NoBankText(), cxExtLookupComboBox1);
            if (isVisible())
                cxExtLookupComboBox1->showPopup();
            return false;
        }
        if (cxCheqeDesk->text().trimmed().isEmpty())
            return refuse(NoChequeDescriptionText(), cxCheqeDesk);
        return true;
    }
    return true;
}

// A refused check leaves the dialog open with the entered values intact.
void TFEditVajh::dxButton2Click()
{
    if (Validate())
        done(1);
}

// Replaces the whole description, including text typed by hand. It runs when the slip field loses
// the focus.
void TFEditVajh::RebuildCashDescription()
{
    cxVajhDesk->setText(invoices::DefaultCashDescription(
        Direction(), AccName_Taraf, AccName_Hesab, CxFishNumber->text().trimmed(), EdTarikhNaghdi->text()));
}

// Replaces the whole cheque description each time that field gains the focus, so number, due date
// and user code are taken as they stand then.
void TFEditVajh::RebuildChequeDescription()
{
    cxCheqeDesk->setText(invoices::DefaultChequeDescription(CxCheqeNo->text().trimmed(), EdTarikh->text(),
                                                            CxCheqeUserCode->text().trimmed()));
}

// Returns whether the date is valid; if not, it shows the message and sends the user back to the
// field.
bool TFEditVajh::DateFieldLeft(QLineEdit* field)
{
    if (IsValidSolarDate(field->text().trimmed()))
        return true;
    // The message and the setFocus below cause focus changes of their own. The flag stops those
    // from starting another check and stacking a second message.
    if (m_checkingDate)
        return false;
    m_checkingDate = true;
    ShowInfoMessage(BadDateText());
    field->setFocus();
    m_checkingDate = false;
    return false;
}

// Drops the old account as the list opens; BankLookupLeft fills it again when the lookup loses the
// focus.
void TFEditVajh::BankLookupOpened()
{
    Label13->clear();
}

// Moving on to the description takes the focus from the lookup, so eventFilter runs BankLookupLeft
// and then rebuilds the description. With nothing selected the focus is not moved.
void TFEditVajh::BankLookupClosed()
{
    if (cxExtLookupComboBox1->currentIndex() >= 0)
        cxCheqeDesk->setFocus();
}

void TFEditVajh::BankLookupLeft()
{
    Label13->setText(cxExtLookupComboBox1->currentIndex() >= 0
                         ? cxExtLookupComboBox1->currentData().toString()
                         : QString());
}

// Gives the Enter key order, with nullptr meaning stay where you are. From the cheque number,
// Enter goes straight to the amount and passes over Cx_Sayad.
QWidget* TFEditVajh::NextOnEnter(QWidget* from) const
{
    if (from == EdTarikhNaghdi)
        return CxPricenaghdi;
    // isVisibleTo asks whether the cost row itself is hidden within its panel, so the answer holds
    // even while the dialog is not on screen.
    if (from == CxPricenaghdi)
        return PBCost->isVisibleTo(PNaghdi) ? static_cast<QWidget*>(Cx_BCost) : CxFishNumber;
    if (from == Cx_BCost)
        return CxFishNumber;
    if (from == CxFishNumber)
        return cxVajhDesk;
    if (from == cxVajhDesk || from == cxCheqeDesk)
        return dxButton2;
    if (from == CxCheqeNo || from == Cx_Sayad)
        return CxPrice;
    if (from == CxPrice)
        return EdTarikh;
    if (from == EdTarikh)
        return CxCheqeUserCode;
    if (from == CxCheqeUserCode) {
        switch (Direction()) {
        case invoices::VajhDirection::Receipt:
            return CxBankName;
        case invoices::VajhDirection::Payment:
            return cxExtLookupComboBox1;
        case invoices::VajhDirection::None:
            return nullptr;
        }
    }
    if (from == CxBankName || from == CxBankName->lineEdit())
        return CxJary;
    if (from == CxJary)
        return cxCheqeDesk;
    // Enter does not leave the lookup until an account with a caption is selected.
    if (from == cxExtLookupComboBox1)
        return cxExtLookupComboBox1->currentIndex() >= 0 && !cxExtLookupComboBox1->currentText().isEmpty()
                   ? cxCheqeDesk
                   : nullptr;
    return nullptr;
}

bool TFEditVajh::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        // The zero timer lets the line edit finish its own focus handling, which could otherwise
        // replace this selection. In 1402/01/05, start 5 and length 5 select 01/05, so typing
        // changes month and day and keeps the year.
        if (watched == EdTarikhNaghdi)
            QTimer::singleShot(0, EdTarikhNaghdi, [this] { EdTarikhNaghdi->setSelection(5, 5); });
        else if (watched == EdTarikh)
            QTimer::singleShot(0, EdTarikh, [this] { EdTarikh->setSelection(2, 8); });
        else if (watched == cxCheqeDesk)
            RebuildChequeDescription();
        break;
    case QEvent::FocusOut:
        if (watched == CxFishNumber)
            RebuildCashDescription();
        else if (watched == cxExtLookupComboBox1)
            BankLookupLeft();
        else if ((watched == EdTarikhNaghdi || watched == EdTarikh) && isVisible() && !m_checkingDate) {
            auto* field = static_cast<QLineEdit*>(watched);
            // The check waits until the focus change is complete, because it may show a message
            // and move the focus back. Visibility is tested again since the dialog may have closed
            // in the meantime.
            QTimer::singleShot(0, field, [this, field] {
                if (field->isVisible())
                    DateFieldLeft(field);
            });
        }
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            break;
        // While the list is open, Enter belongs to it and picks a row.
        if (watched == cxExtLookupComboBox1 && cxExtLookupComboBox1->view()->isVisible())
            break;
        if (QWidget* next = NextOnEnter(w)) {
            next->setFocus();
            if (next == cxExtLookupComboBox1 && cxExtLookupComboBox1->currentIndex() < 0)
                cxExtLookupComboBox1->showPopup();
        }
        // Enter is consumed even when there is no next field. Passed on, it could reach the dialog
        // and press its default button.
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

namespace invoices
{

void registerEditVajh()
{
    MoneyLineEditorHook.publish([](const MoneyLineEditRequest& request) {
        TFEditVajh dialog(request.owner);
        dialog.Fill(request);
        MoneyLineEditAnswer answer;
        answer.confirmed = ModalRunner::exec(dialog) == 1;
        if (answer.confirmed)
            answer.line = dialog.Values();
        return answer;
    });
}

} // namespace invoices
