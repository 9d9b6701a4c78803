/*
 * Takes in cheques one after another for a money voucher, either received or issued; the opener
 * fixes the direction at construction. SaveClick checks the fields, asks the database about
 * duplicates and hands a filled ChequeLineValues to the opener's SaveChequeLine, so the dialog
 * itself only reads from the database. After an accepted line it stays open and PrepareNextCheque
 * sets the fields up for the next cheque. An account heading must have been selected before
 * saving, which the first show takes care of. Moving between the fields by keyboard runs through
 * eventFilter.
 */
#include "UVajhModati.h"

#include "MoneyLineLookups.h"
#include "MoneyVoucherRules.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/BankNameBox.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/treasury/ChequeBooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

engine::Connection& chequeYear()
{
    return ActiveYearConnection().engineConnection();
}

// A maxLength of 0 means that no limit is set here and the QLineEdit default applies. The object
// name lets the field be found by name.
QLineEdit* box(QWidget* parent, const QString& name, int maxLength, bool leftToRight)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    b->setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    return b;
}

} // namespace

// A plain refusal: an issued cheque with a used number cannot be saved, while the received one
// below may be.
QString TFVajhModati::IssuedDuplicateText()
{
    return u"قبلاً چکي با اين شماره در کامپيوتر ثبت شده است.\r\nاز يک بانک امکان داشتن 2 شماره چک يکسان وجود ندارد"_s;
}

// A question: Yes records the cheque again, any other answer returns to the number.
QString TFVajhModati::ReceivedDuplicateText()
{
    return u"اخطار : قبلاً چکي با اين شماره در کامپيوتر ثبت شده است.\r\n\r\nآيا مايل به ثبت دوباره چک هستيد ؟"_s;
}

QString TFVajhModati::SayadUsedText()
{
    return u"قبلا چکی با این شناسه صیاد در سیستم ثبت شده است ."_s;
}

// Here Yes means going back to change the date, and No goes on saving, the reverse of the other
// questions in this dialog.
QString TFVajhModati::SameDayText()
{
    return u"اخطار: از اين بانک و در اين تاريخ، چک پرداختي وصول نشده ديگري نيز داريد.\r\n\r\nآيا مايل به تعويض تاريخ چک پرداختي هستيد؟"_s;
}

QString TFVajhModati::EndorsementUsedText()
{
    return u"اخطار: شماره پشت نويس چک تکراري مي باشد\r\n\r\nآيا مايل به ادامه ثبت چک مي باشيد؟"_s;
}

QString TFVajhModati::BlackListText()
{
    return u"اخطار : شماره جاري وارد شده مربوط به اين بانک در ليست  جاري هاي بد حساب مي باشد.\r\n\r\nآيا مايل به ادامه کار هستيد؟"_s;
}

// Shown by listBankAccounts when the user has no bank account to issue from.
QString TFVajhModati::NoBankText()
{
    return u"هيچ بانکي براي سيستم تعريف نشده است\r\r ابتدا بايد بانکي را که ميخواهيد چک از آن پرداخت کنيد تعريف نماييد."_s;
}

// The opener is kept by reference and used until the last save, so it must outlive the dialog.
// ResidVajhID is taken from it early, because listing the cheque leaves further down already needs
// it.
TFVajhModati::TFVajhModati(payments::MoneyLineOpener& opener, QWidget* parent)
    : QDialog(parent), m_opener(opener)
{
    setObjectName(u"FVajhModati"_s);
    setLayoutDirection(Qt::RightToLeft);
    // R_DV means received; any other direction is treated as issued throughout the dialog.
    m_received = opener.lineDirection() == R_DV;
    ResidVajhID = opener.lineVoucherId();
    AccName_Taraf = opener.lineCounterPartyName();
    setWindowTitle(m_received ? u"دريافت وجه مدتي - چک"_s : u"پرداخت وجه مدتي - چک"_s);
    if (m_received && opener.lineMode() == payments::MoneyLineMode::NewVoucher)
        setProperty("HelpContext", 17131011);

    auto* root = new QVBoxLayout(this);
    cxRadioGroup1 = new QGroupBox(
        m_received ? u"  دريــــافت وجه مدتي به  :  "_s : u"  پــــرداخت وجه مدتي از  :  "_s, this);
    auto* heading = new QFormLayout(cxRadioGroup1);
    HeadingItem = new QRadioButton(m_received ? u"اسنـــــــــــــــاد دريـــــــــــــافتني"_s
                                              : u"اسنـــــــــــــــاد پـــــــــــــرداختني"_s,
                                   cxRadioGroup1);
    heading->addRow(HeadingItem);
    L_AccSelected = new QComboBox(cxRadioGroup1);
    L_AccSelected->setObjectName(u"L_AccSelected"_s);
    LAccCode = new QLabel(cxRadioGroup1);
    LAccName = new QLabel(cxRadioGroup1);
    heading->addRow(u"انتخاب حساب :"_s, L_AccSelected);
    heading->addRow(LAccCode, LAccName);
    root->addWidget(cxRadioGroup1);

    // The panels for received and issued cheques are both built whatever the direction, and one is
    // hidden at the end. So no field is ever null, and SaveClick can read them all without
    // checking.
    P_D_Check = new QWidget(this);
    auto* received = new QFormLayout(P_D_Check);
    CxBankName = box(P_D_Check, u"CxBankName"_s, 20, false);
    CxJary = box(P_D_Check, u"CxJary"_s, 22, true);
    BankNameBox::attach(CxBankName, CxJary);
    Cx_City = box(P_D_Check, u"Cx_City"_s, 20, false);
    Cx_OzName = box(P_D_Check, u"Cx_OzName"_s, 20, false);
    Cx_OzCode = box(P_D_Check, u"Cx_OzCode"_s, 20, true);
    Ch_Input = new QCheckBox(u"ورود چک بصورت متوالی"_s, P_D_Check);
    received->addRow(u"نـام بـــانک :"_s, CxBankName);
    received->addRow(u"جاري چک :"_s, CxJary);
    received->addRow(u"شهر بانک :"_s, Cx_City);
    received->addRow(u"کد شعبه :"_s, Cx_OzCode);
    received->addRow(u"نام شعبه :"_s, Cx_OzName);
    received->addRow(Ch_Input);
    root->addWidget(P_D_Check);

    P_P_Check = new QWidget(this);
    auto* issued = new QFormLayout(P_P_Check);
    cxExtLookupComboBox1 = new QComboBox(P_P_Check);
    cxExtLookupComboBox1->setObjectName(u"cxExtLookupComboBox1"_s);
    Label13 = new QLabel(P_P_Check);
    issued->addRow(u"حساب بانک :"_s, cxExtLookupComboBox1);
    issued->addRow(QString(), Label13);
    Co_Cheqe = new QComboBox(P_P_Check);
    Co_Cheqe->setObjectName(u"Co_Cheqe"_s);
    issued->addRow(u"برگه هاي دسته چک :"_s, Co_Cheqe);
    root->addWidget(P_P_Check);

    auto* common = new QFormLayout;
    CxCheqeNo = box(this, u"CxCheqeNo"_s, 22, true);
    Cx_SayadNu = box(this, u"Cx_SayadNu"_s, 22, true);
    CxPrice = box(this, u"CxPrice"_s, 0, true);
    // The validator restrains typing only; setText bypasses it, which is how the program itself
    // fills the field.
    CxPrice->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), CxPrice));
    CxPrice->setText(u"0"_s);
    EdTarikh = box(this, u"EdTarikh"_s, 0, true);
    // The mask fixes the positions: year at 0 to 3, month at 5 and 6, day at 8 and 9. The
    // selection made in eventFilter counts on this.
    EdTarikh->setInputMask(u"9999/99/99"_s);
    EdTarikh->setText(DateToSolarStr(QDateTime::currentDateTime()));
    CxCheqeUserCode = box(this, u"CxCheqeUserCode"_s, 9, true);
    CxCheqeUserCode->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,9}"_s), CxCheqeUserCode));
    cxCheqeDesk = box(this, u"cxCheqeDesk"_s, 0, false);
    common->addRow(u"شماره چک :"_s, CxCheqeNo);
    common->addRow(u"شناسه صیاد :"_s, Cx_SayadNu);
    common->addRow(u"مبلغ چک :"_s, CxPrice);
    common->addRow(u"تاريخ چـک :"_s, EdTarikh);
    common->addRow(u"شماره پشت نويس :"_s, CxCheqeUserCode);
    common->addRow(u"شــرح چک :"_s, cxCheqeDesk);
    root->addLayout(common);

    auto* buttons = new QHBoxLayout;
    BtnSaveInResidVajh = new QPushButton(u"ذخيره"_s, this);
    BtnSaveInResidVajh->setObjectName(u"BtnSaveInResidVajh"_s);
    BtnBack = new QPushButton(u"&بازگشت   Esc"_s, this);
    buttons->addWidget(BtnSaveInResidVajh);
    buttons->addWidget(BtnBack);
    root->addLayout(buttons);

    P_D_Check->setVisible(m_received);
    P_P_Check->setVisible(!m_received);
    // Entering cheques in series is offered only for received cheques on a new voucher; elsewhere
    // the box stays hidden and unticked.
    Ch_Input->setVisible(m_received && opener.lineMode() == payments::MoneyLineMode::NewVoucher);

    connect(BtnSaveInResidVajh, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    // clicked is sent for user actions only, so the setChecked inside SelectHeading does not call
    // it again. The same holds for activated on the combo boxes, whose handlers set the index
    // themselves.
    connect(HeadingItem, &QRadioButton::clicked, this, [this] { SelectHeading(); });
    connect(L_AccSelected, &QComboBox::activated, this, [this](int i) { AccountChosen(i); });
    connect(cxExtLookupComboBox1, &QComboBox::activated, this, [this](int i) { BankAccountChosen(i); });
    connect(Co_Cheqe, &QComboBox::activated, this,
            [this](int i) { CxCheqeNo->setText(Co_Cheqe->itemText(i)); });
    // A field must be in this list and in the order list of eventFilter for Enter and Up to work
    // in it.
    for (QWidget* w :
         {static_cast<QWidget*>(CxBankName), static_cast<QWidget*>(CxJary), static_cast<QWidget*>(Cx_City),
          static_cast<QWidget*>(Cx_OzCode), static_cast<QWidget*>(Cx_OzName),
          static_cast<QWidget*>(cxExtLookupComboBox1), static_cast<QWidget*>(CxCheqeNo),
          static_cast<QWidget*>(Cx_SayadNu), static_cast<QWidget*>(CxPrice), static_cast<QWidget*>(EdTarikh),
          static_cast<QWidget*>(CxCheqeUserCode), static_cast<QWidget*>(cxCheqeDesk)})
        w->installEventFilter(this);

    // The headings are read before anything is listed: listBankAccounts uses m_bankHeading at
    // once, and SelectHeading uses m_heading on the first show.
    engine::Connection& db = chequeYear();
    m_heading = payments::AutoCodeHeading(db, m_received ? u"Acc_AsnadDaryafty"_s : u"Acc_AsnadPardakhty"_s);
    if (!m_received) {
        m_bankHeading = payments::AutoCodeHeading(db, u"Acc_Bank_Jary"_s);
        listBankAccounts();
    }
    ProposeEndorsement();
}

void TFVajhModati::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done on the first show only, so a dialog that is hidden and shown again keeps the account
    // the user chose.
    if (!m_headingChosen)
        SelectHeading();
    (m_received ? static_cast<QWidget*>(CxBankName) : cxExtLookupComboBox1)->setFocus();
}

// True for a new voucher and for the editor, false for opening cheques, where the checks for
// repeated numbers and for a second cheque on the same day are skipped.
bool TFVajhModati::newOrEditor() const
{
    return m_opener.lineMode() != payments::MoneyLineMode::OpeningCheques;
}

void TFVajhModati::refuse(const QString& text, QWidget* focus)
{
    ShowInfoAndFocus(text, focus);
}

void TFVajhModati::listBankAccounts()
{
    cxExtLookupComboBox1->clear();
    Label13->clear();
    const engine::ResultSet rows =
        payments::TreasuryAccounts(chequeYear(), true, m_bankHeading, CurrentUserCode);
    // The account name is what the user sees; the code travels as item data and reaches Label13
    // through BankAccountChosen.
    for (const engine::Row& r : rows.rows)
        cxExtLookupComboBox1->addItem(r.value(1).toString(), r.value(0).toString());
    // Qt selects the first item added to an empty combo box by itself. That is undone, so with
    // several accounts the user has to choose, while a single one is taken at once together with
    // its leaves.
    cxExtLookupComboBox1->setCurrentIndex(-1);
    if (rows.isEmpty())
        ShowInfoMessage(NoBankText());
    else if (rows.rowCount() == 1)
        BankAccountChosen(0);
}

void TFVajhModati::SelectHeading()
{
    HeadingItem->setChecked(true);
    // Set even if the heading turns out to have no accounts; SaveClick then stops at its second
    // check, since no account is selected.
    m_headingChosen = true;
    L_AccSelected->clear();
    LAccCode->clear();
    LAccName->clear();
    const engine::ResultSet rows = payments::HeadingAccounts(chequeYear(), m_heading, CurrentUserCode);
    for (const engine::Row& r : rows.rows)
        L_AccSelected->addItem(r.value(1).toString(), r.value(0).toString());
    L_AccSelected->setCurrentIndex(-1);
    if (rows.isEmpty()) {
        ShowInfoMessage(
            u"هيچ حسابي در سرفصل انتخاب شده وجود ندارد\r\rدر ابتدا بايد حسابهاي اين سرفصل را در قسمت تعريف کدهاي حسابداري تعريف نماييد."_s);
        return;
    }
    // One account is taken at once; of several the first is preselected.
    AccountChosen(0);
    // The popup opens only when there is a choice to make and the dialog is on the screen.
    if (rows.rowCount() > 1 && isVisible())
        L_AccSelected->showPopup();
}

// An index of -1 clears both labels. LAccCode is more than display: SaveClick stores its text as
// the account of the line.
void TFVajhModati::AccountChosen(int index)
{
    L_AccSelected->setCurrentIndex(index);
    LAccCode->setText(index < 0 ? QString() : L_AccSelected->itemData(index).toString());
    LAccName->setText(index < 0 ? QString() : L_AccSelected->itemText(index));
}

// Label13 must be set before the leaves are listed, because ListChequeLeaves reads the account
// from it. An index of -1 empties the label and with it the list of leaves.
void TFVajhModati::BankAccountChosen(int index)
{
    cxExtLookupComboBox1->setCurrentIndex(index);
    Label13->setText(index < 0 ? QString() : cxExtLookupComboBox1->itemData(index).toString());
    ListChequeLeaves();
}

void TFVajhModati::ListChequeLeaves()
{
    Co_Cheqe->clear();
    const QString account = Label13->text().trimmed();
    if (account.isEmpty())
        return;
    // The bank's blank leaves in leaf order, those already on this voucher left out; the first is the number.
    Co_Cheqe->addItems(server::treasury::freeChequeLeaves(chequeYear(), account, ResidVajhID));
    // With no blank leaf left the number field keeps its text, which is why a number typed by hand
    // or incremented by PrepareNextCheque survives.
    if (Co_Cheqe->count() > 0)
        CxCheqeNo->setText(Co_Cheqe->itemText(0));
}

// Runs at construction and again on F2. If no number can be proposed, the field keeps what it
// holds.
void TFVajhModati::ProposeEndorsement()
{
    const std::optional<qint64> next = payments::NextEndorsement(chequeYear(), m_opener.lineDirection());
    if (next)
        CxCheqeUserCode->setText(QString::number(*next));
}

// Called each time the description gets the focus, so it builds the text anew from number, date
// and endorsement and replaces anything typed there before. An empty endorsement is passed as 0.
void TFVajhModati::DescriptionEnter()
{
    cxCheqeDesk->setText(payments::ChequeAutoDescription(CxCheqeNo->text().trimmed(), EdTarikh->text(),
                                                         CxCheqeUserCode->text().toLongLong()));
}

// Each failed check puts the focus on its field and returns false before the opener is involved,
// so a refused cheque leaves nothing behind. The numbered steps run in order, and the first
// failure is the only one reported.
bool TFVajhModati::SaveClick()
{
    engine::Connection& db = chequeYear();
    // 1-2.
    if (!m_headingChosen) {
        refuse(u"سرفصل اسناد مدتي را انتخاب نماييد"_s, HeadingItem);
        return false;
    }
    if (L_AccSelected->currentIndex() < 0 || LAccCode->text().isEmpty()) {
        refuse(u"حساب وجه مدتي را انتخاب نماييد"_s, L_AccSelected);
        if (isVisible())
            L_AccSelected->showPopup();
        return false;
    }
    // 3-6.
    const QString number = CxCheqeNo->text().trimmed();
    if (number.isEmpty()) {
        refuse(u"شماره چک را حتما\" بايد وارد کنيد."_s, CxCheqeNo);
        return false;
    }
    // Negative and zero amounts are told apart because each has its own message; a line needs an
    // amount above zero.
    const Currency amount = payments::AmountOfText(CxPrice->text());
    if (amount.isNegative()) {
        refuse(
            u"خدايا ، به اين برنامه نويسهاي بيچاره صبر بيشتري عنايت فرما\r\rمبلغ نمي تونه مقدار منفي داشته باشه!!!"_s,
            CxPrice);
        return false;
    }
    if (amount.isZero()) {
        refuse(u"لطفا\" مبلغ وجه نقد را مشخص فرماييد"_s, CxPrice);
        return false;
    }
    const QString dueDate = EdTarikh->text().trimmed();
    if (!IsValidSolarDate(dueDate)) {
        refuse(u"تاريخ سررسيد چک را بصورت صحيح وارد کنيد"_s, EdTarikh);
        return false;
    }
    // Normally the text has been filled when the field got the focus. Saving by the button without
    // ever entering the field leaves it blank and is stopped here.
    if (cxCheqeDesk->text().trimmed().isEmpty()) {
        refuse(u"لطفا\" توضيح لازم براي چک را وارد نماييد"_s, cxCheqeDesk);
        return false;
    }
    // 7.
    const QString bankName = CxBankName->text().trimmed();
    const QString jary = CxJary->text().trimmed();
    // The bank account comes from the label, so it counts only once BankAccountChosen has run for
    // it; the check below wants both the combo text and this code.
    const QString bankAccount = Label13->text().trimmed();
    const QString sayad = Cx_SayadNu->text().trimmed();
    const qint64 endorsement = CxCheqeUserCode->text().toLongLong();
    if (m_received && bankName.isEmpty()) {
        refuse(u"نام بانک را وارد نمائيد."_s, CxBankName);
        return false;
    }
    if (!m_received && (cxExtLookupComboBox1->currentText().isEmpty() || bankAccount.isEmpty())) {
        refuse(u"بانکي را که چک پرداختي از آن صادر شده انتخاب نماييد"_s, cxExtLookupComboBox1);
        return false;
    }
    // The voucher's own id goes along with this check and the similar ones below.
    if (!m_received && newOrEditor() &&
        payments::IssuedChequeNumberUsed(db, number, bankAccount, ResidVajhID)) {
        refuse(IssuedDuplicateText(), CxCheqeNo);
        return false;
    }
    // The account number, cheque number, due date and amount are all compared, and a match only
    // leads to a question, since the user may record the cheque again.
    if (m_received && newOrEditor() &&
        payments::ReceivedChequeRecorded(db, jary, number, dueDate, amount, ResidVajhID) &&
        AskMessage(ReceivedDuplicateText(), MsgWarning, MbYesNo) != MrYes) {
        CxCheqeNo->setFocus();
        return false;
    }
    // One Sayad id is one cheque, whatever document the cheque is entered on.
    if (payments::SayadUsed(db, sayad, ResidVajhID)) {
        refuse(SayadUsedText(), Cx_SayadNu);
        return false;
    }
    // Asked only if the option in FDM2 is on; without FDM2 the check is left out. Yes stops the
    // save so that the date can be changed.
    if (!m_received && newOrEditor() && FDM2 && FDM2->AlertOnRepeririveCheqe &&
        payments::UnclearedChequeSameDay(db, bankAccount, dueDate) &&
        AskMessage(SameDayText(), MsgWarning, MbYesNo) == MrYes) {
        EdTarikh->setFocus();
        return false;
    }
    if (m_received && jary.isEmpty()) {
        refuse(u"جاري چک دريافتي را مشخص نماييد."_s, CxJary);
        return false;
    }
    // An empty endorsement reads as 0 and is never asked about. The editor skips the question as
    // well, so a line being edited is not questioned for its endorsement.
    if (m_received && m_opener.lineMode() != payments::MoneyLineMode::Editor && FDM2 &&
        FDM2->CanRepeatBNCheqe && endorsement != 0 &&
        payments::EndorsementUsed(db, endorsement, ResidVajhID) &&
        AskMessage(EndorsementUsedText(), MsgWarning, MbYesNo) != MrYes) {
        CxCheqeUserCode->setFocus();
        return false;
    }
    // 8.
    if (m_received && payments::BlackListed(db, jary, bankName) &&
        AskMessage(BlackListText(), MsgWarning, MbYesNo) != MrYes) {
        CxBankName->setFocus();
        return false;
    }
    payments::ChequeLineValues line;
    line.account = LAccCode->text();
    line.number = number;
    line.sayad = sayad;
    line.amount = amount;
    line.dueDate = dueDate;
    line.endorsement = endorsement;
    line.desc = cxCheqeDesk->text().trimmed();
    // Just the fields of the cheque's own direction are filled; the others keep their defaults, so
    // the opener gets no bank account with a received cheque and no branch data with an issued
    // one.
    if (m_received) {
        line.bankName = bankName;
        line.jary = jary;
        line.city = Cx_City->text().trimmed();
        line.ozName = Cx_OzName->text().trimmed();
        line.ozCode = Cx_OzCode->text().trimmed();
    } else {
        line.bankAccount = bankAccount;
    }
    // The opener may turn the line down. The fields then stay as they are, and the dialog shows no
    // message itself.
    if (!m_opener.SaveChequeLine(line))
        return false;
    PrepareNextCheque();
    return true;
}

// Prepares a series: the date goes through NextSolarMonth, while the account, bank and branch stay
// for the next cheque. The focus goes to the number for issued cheques or when entry in series is
// ticked, otherwise to the bank name.
void TFVajhModati::PrepareNextCheque()
{
    EdTarikh->setText(payments::NextSolarMonth(EdTarikh->text()));
    // An issued cheque takes the bank's next blank leaf; without a book the number is incremented.
    CxCheqeNo->setText(payments::NextChequeNumber(CxCheqeNo->text().trimmed()));
    // Must come after the new number is set, because a blank leaf replaces it. If 1005 has become
    // 1006 and the next blank leaf is 1010, the field ends at 1010; without leaves it stays 1006.
    if (!m_received)
        ListChequeLeaves();
    CxPrice->setText(u"0"_s);
    // A blank endorsement stays blank instead of turning into 1; 41 becomes 42.
    if (!CxCheqeUserCode->text().isEmpty())
        CxCheqeUserCode->setText(QString::number(CxCheqeUserCode->text().toLongLong() + 1));
    // Emptied so that no text of the previous cheque remains; DescriptionEnter builds the new one
    // when the focus arrives.
    cxCheqeDesk->clear();
    (!m_received || Ch_Input->isChecked() ? static_cast<QWidget*>(CxCheqeNo) : CxBankName)->setFocus();
}

// Returning true swallows the event, and false lets the field handle it as usual. The focus events
// are therefore always passed on, and only keys that were acted on are kept back.
bool TFVajhModati::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == cxCheqeDesk) {
        DescriptionEnter();
        return false;
    }
    if (event->type() == QEvent::FocusIn && watched == EdTarikh) {
        // Delayed until the field has finished its own focus handling, which could otherwise
        // replace the selection. The second argument is a length and is cut at the end of the
        // text: in 1403/07/15 it selects 07/15, so the year stays unless the user moves to it.
        QTimer::singleShot(0, EdTarikh, [this] { EdTarikh->setSelection(5, 8); });
        return false;
    }
    if (event->type() == QEvent::FocusOut && watched == EdTarikh) {
        if (!IsValidSolarDate(EdTarikh->text().trimmed())) {
            ShowInfoMessage(u"تاريخ را بصورت صحيح وارد نمائيد"_s);
            // The focus is still on its way to another widget here, so it is fetched back only
            // after that move is complete.
            QTimer::singleShot(0, EdTarikh, [this] { EdTarikh->setFocus(); });
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == CxCheqeUserCode && key->key() == Qt::Key_F2) {
        ProposeEndorsement();
        return true;
    }
    // Only the plus of the numeric keypad multiplies the amount by a thousand: 25 becomes 25000.
    if (watched == CxPrice && key->key() == Qt::Key_Plus && key->modifiers() & Qt::KeypadModifier) {
        CxPrice->setText(payments::TimesThousand(payments::AmountOfText(CxPrice->text())).toString(0));
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool up = key->key() == Qt::Key_Up;
    if (!enter && !up)
        return false;
    // Enter in the last field saves instead of moving on. This also means at + 1 below never runs
    // past the end of the order.
    if (enter && watched == cxCheqeDesk) {
        SaveClick();
        return true;
    }
    // The order follows the visible panel, so the focus never lands on a field of the hidden one.
    QList<QWidget*> order;
    if (m_received)
        order << CxBankName << CxJary << Cx_City << Cx_OzCode << Cx_OzName;
    else
        order << cxExtLookupComboBox1;
    order << CxCheqeNo << Cx_SayadNu << CxPrice << EdTarikh << CxCheqeUserCode << cxCheqeDesk;
    const int at = order.indexOf(static_cast<QWidget*>(watched));
    // Up in the first field is left to the field itself, so the bank combo box can still move
    // through its items with it.
    if (at < 0 || (up && at == 0))
        return false;
    // Enter confirms the account shown in the combo box even without an activated signal. It lists
    // the leaves again, so the first blank leaf replaces a number typed earlier.
    if (watched == cxExtLookupComboBox1 && enter)
        BankAccountChosen(cxExtLookupComboBox1->currentIndex());
    order.value(up ? at - 1 : at + 1)->setFocus();
    return true;
}
