/*
 * A modal dialog that collects the details of one cheque's status change, in four kinds: 1 into
 * collection, 2 cleared, 3 bounced, 4 taken back. ShowFrom calls Prepare, which fixes the kind,
 * shows one of two pages, loads the cheque and finds or offers the destination account, and then
 * runs the dialog. ConfirmClick closes it with MrOk only after its checks pass, and the caller
 * then reads GetCSC_Value and does the recording itself. setDestination keeps the destination's
 * code, its name and the voucher note in step, and DateLeft later changes only the date inside
 * that note.
 */
#include "UInFlow_CSC.h"

#include "ChequeQueries.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "server/accounts/AccountVisibility.h"
#include "server/treasury/ChequeChain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace treasury
{

namespace
{

// NoteOf writes this mark just before the date and ReplaceNoteDate finds the date by it, so both
// must use the same text.
const QString kNoteDateMark = u" در ("_s;

QString todayText()
{
    return DateToSolarStr(QDate::currentDate());
}

// Returns the caption so that the caller can hide it or change its text together with the field.
QLabel* addRow(QGridLayout* grid, int row, const QString& caption, QWidget* field, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    return label;
}

} // namespace

// Builds the widgets of both pages once. Nothing here depends on the kind of operation; Prepare
// decides what is visible and sets the texts that differ.
TFInFlow_CSC::TFInFlow_CSC(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FInFlow_CSC"_s);
    setWindowTitle(u"تغيير حالت اسناد در جريان وصول"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    LbTitle = new QLabel(this);
    QFont bold = LbTitle->font();
    bold.setBold(true);
    LbTitle->setFont(bold);
    layout->addWidget(LbTitle);
    LbChequeCaption = new QLabel(u"مشخصات چک :"_s, this);
    layout->addWidget(LbChequeCaption);
    LbCheque = new QLabel(this);
    layout->addWidget(LbCheque);

    BankPage = new QWidget(this);
    auto* bank = new QGridLayout(BankPage);
    bank->setContentsMargins(0, 0, 0, 0);
    CbBank = new QComboBox(BankPage);
    CbBank->setMinimumContentsLength(36);
    addRow(bank, 0, u"انتخاب بانک :"_s, CbBank, BankPage);
    LbBankCurrent = new QLabel(BankPage);
    addRow(bank, 1, u"کد حسابداري جاري بانک :"_s, LbBankCurrent, BankPage);
    LbBankInFlow = new QLabel(BankPage);
    addRow(bank, 2, u"کد حسابداري در جريان وصول بانک :"_s, LbBankInFlow, BankPage);
    LbBankCount = new QLabel(BankPage);
    addRow(bank, 3, u"تعداد چکهاي در جريان وصول نزد بانک :"_s, LbBankCount, BankPage);
    EdFormNo = new QLineEdit(BankPage);
    EdFormNo->setLayoutDirection(Qt::LeftToRight);
    EdFormNo->setMaxLength(50);
    addRow(bank, 4, u"شماره فرم در جريان وصول :"_s, EdFormNo, BankPage);
    EdInFlowDate = new QLineEdit(BankPage);
    EdInFlowDate->setLayoutDirection(Qt::LeftToRight);
    addRow(bank, 5, u"تاريخ در جريان وصول قرار دادن : "_s, EdInFlowDate, BankPage);
    CbPlace = new QComboBox(BankPage);
    CbPlace->addItems({u"مرکز شهر"_s, u"شهرستان"_s});
    addRow(bank, 6, u"محل چک "_s, CbPlace, BankPage);
    layout->addWidget(BankPage);
    connect(CbBank, &QComboBox::activated, this, &TFInFlow_CSC::ChooseBank);
    connect(EdFormNo, &QLineEdit::returnPressed, EdInFlowDate, qOverload<>(&QWidget::setFocus));

    ActionPage = new QWidget(this);
    auto* action = new QGridLayout(ActionPage);
    action->setContentsMargins(0, 0, 0, 0);
    LbHolder = new QLabel(ActionPage);
    addRow(action, 0, u"نام بانکي که چک نزد آن است :"_s, LbHolder, ActionPage);
    LbCurrent = new QLabel(ActionPage);
    LbCurrentCaption = addRow(action, 1, u"کد حسابداري جاري بانک :"_s, LbCurrent, ActionPage);
    LbFish = new QLabel(ActionPage);
    LbFishCaption = addRow(action, 2, u"شماره فيش:"_s, LbFish, ActionPage);
    LbOwnerCode = new QLabel(ActionPage);
    LbOwnerCodeCaption = addRow(action, 3, u"کد حساب صاحب چک :"_s, LbOwnerCode, ActionPage);
    LbOwnerName = new QLabel(ActionPage);
    LbOwnerNameCaption = addRow(action, 4, u"نام صاحب چک :"_s, LbOwnerName, ActionPage);
    // A container of its own, so that one setVisible in Prepare hides both account rows. ChargeBox
    // below works the same way.
    AccountRow = new QWidget(ActionPage);
    auto* accounts = new QGridLayout(AccountRow);
    accounts->setContentsMargins(0, 0, 0, 0);
    CbAccount = new QComboBox(AccountRow);
    CbAccount->setMinimumContentsLength(30);
    addRow(accounts, 0, u"انتخاب حساب چکهاي دريافتني :"_s, CbAccount, AccountRow);
    LbAccCode = new QLabel(AccountRow);
    addRow(accounts, 1, u"کــــــد حساب چکهاي دريافتني :"_s, LbAccCode, AccountRow);
    action->addWidget(AccountRow, 5, 0, 1, 2);
    EdActionDate = new QLineEdit(ActionPage);
    EdActionDate->setLayoutDirection(Qt::LeftToRight);
    // The caption starts empty because its wording depends on the kind; Prepare sets it.
    LbDateCaption = addRow(action, 6, QString(), EdActionDate, ActionPage);
    ChargeBox = new QWidget(ActionPage);
    auto* charge = new QGridLayout(ChargeBox);
    charge->setContentsMargins(0, 0, 0, 0);
    ChkCharge = new QCheckBox(ChargeBox);
    charge->addWidget(ChkCharge, 0, 0, 1, 2);
    EdCharge = new QLineEdit(ChargeBox);
    EdCharge->setLayoutDirection(Qt::LeftToRight);
    addRow(charge, 1, u"مبلغ هزينه :"_s, EdCharge, ChargeBox);
    EdChargeDesc = new QLineEdit(ChargeBox);
    addRow(charge, 2, u"شرح سند هرينه :"_s, EdChargeDesc, ChargeBox);
    action->addWidget(ChargeBox, 7, 0, 1, 2);
    layout->addWidget(ActionPage);
    connect(CbAccount, &QComboBox::activated, this, &TFInFlow_CSC::ChooseAccount);
    connect(ChkCharge, &QCheckBox::toggled, this, &TFInFlow_CSC::SetCharge);
    // Enter in the amount moves on to the description and selects the ten characters after the
    // first bracket. ChargeDescOf puts the date there, so for "(1403/05/12)" the selection is
    // 1403/05/12, ready to be typed over.
    connect(EdCharge, &QLineEdit::returnPressed, this, [this] {
        EdChargeDesc->setFocus();
        const int open = EdChargeDesc->text().indexOf(u'(');
        if (open >= 0)
            EdChargeDesc->setSelection(open + 1, 10);
    });

    auto* note = new QHBoxLayout;
    note->addWidget(new QLabel(u"شرح در سند :"_s, this));
    EdNote = new QLineEdit(this);
    EdNote->setMinimumWidth(EdNote->fontMetrics().horizontalAdvance(u"0"_s) * 60);
    note->addWidget(EdNote);
    layout->addLayout(note);
    connect(EdNote, &QLineEdit::returnPressed, this, &TFInFlow_CSC::ConfirmClick);

    auto* buttons = new QHBoxLayout;
    BtOk = new QPushButton(u"تاييد   Ctrl+S"_s, this);
    BtCancel = new QPushButton(u"انصراف  Esc"_s, this);
    // QDialog presses an auto-default button on Enter. Here Enter moves between the fields, so
    // both buttons opt out and a half-filled form is not confirmed by accident.
    BtOk->setAutoDefault(false);
    BtCancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    layout->addLayout(buttons);
    connect(BtOk, &QPushButton::clicked, this, &TFInFlow_CSC::ConfirmClick);
    connect(BtCancel, &QPushButton::clicked, this, [this] { done(MrCancel); });

    // editingFinished comes on Enter and on loss of focus. The result of DateLeft is dropped here,
    // so ConfirmClick checks the date again.
    for (QLineEdit* date : {EdInFlowDate, EdActionDate}) {
        date->setText(todayText());
        connect(date, &QLineEdit::editingFinished, this, [this, date] { DateLeft(date); });
    }
    // The box is already unchecked, so this call goes straight to disabling the charge fields and
    // putting "0" in the amount.
    SetCharge(false);
}

// Kind 4, the cheque taken back, has no case of its own: it falls to the default and returns the
// cheque to the in-hand status.
qint16 TFInFlow_CSC::NewStatusOf(int formKind)
{
    switch (formKind) {
    case 1:
        return st::ChequeInCollection;
    case 2:
        return st::ChequeCollected;
    case 3:
        return st::ChequeBounced;
    default:
        return st::ChequeInHand;
    }
}

// Each wording ends with the date mark, the date and a closing bracket. ReplaceNoteDate depends on
// that order, so a new wording has to keep it.
QString TFInFlow_CSC::NoteOf(int formKind, const QString& chequeNo, const QString& destName,
                             const QString& today)
{
    const QString cheque = u"[ "_s + chequeNo + u" ] "_s;
    switch (formKind) {
    case 1:
        return u"برات چک "_s + cheque + u"نزد بانک "_s + destName + kNoteDateMark + today + u")"_s;
    case 2:
        return u"وصول چک برات "_s + cheque + u"به "_s + destName + kNoteDateMark + today + u")"_s;
    case 3:
        return u"برگشت کردن چک "_s + cheque + u"به "_s + destName + kNoteDateMark + today + u")"_s;
    default:
        return u"عودت کردن چک "_s + cheque + u"از حساب در جريان وصول به حساب "_s + destName + kNoteDateMark +
               today + u")"_s;
    }
}

// Overwrites exactly ten characters after the mark. With the mark, five characters long, found at
// position 30, positions 35 to 44 are replaced. A note from which the user has removed the mark
// comes back unchanged.
QString TFInFlow_CSC::ReplaceNoteDate(const QString& note, const QString& date)
{
    const int at = note.indexOf(kNoteDateMark);
    if (note.isEmpty() || at < 0)
        return note;
    QString out = note;
    out.replace(at + kNoteDateMark.size(), 10, date);
    return out;
}

// Kind 3 gets the wording for a bounced cheque and any other kind the one for clearing. The date
// must stay in the first round bracket, where the Enter handler of EdCharge looks for it.
QString TFInFlow_CSC::ChargeDescOf(int formKind, const QString& chequeNo, const QString& date)
{
    return (formKind == 3 ? u"برداشت هزينه برگشت چک [ "_s : u"برداشت هزينه وصول چک [ "_s) + chequeNo +
           u" ] در تاريخ ("_s + date + u")"_s;
}

int TFInFlow_CSC::ShowFrom(QWidget* owner, int formKind, double cheqeId, const QString& chNo,
                           TInFlowAction calledInFlowAction)
{
    Q_UNUSED(owner);
    // Must come before exec: the constructor sets neither the kind nor the cheque, and the page
    // would have no content.
    Prepare(formKind, cheqeId, chNo, calledInFlowAction);
    return ModalRunner::exec(*this);
}

void TFInFlow_CSC::Prepare(int formKind, double cheqeId, const QString& chNo,
                           TInFlowAction calledInFlowAction)
{
    static const QString titles[] = {u"عودت کردن چک به خودمان "_s, u"در جريان وصول قرار دادن چک دريافتي"_s,
                                     u"وصول شدن چک در جريان وصول به حساب بانکي"_s,
                                     u"برگشت شدن چک در جريان وصول توسط کلر بانک"_s,
                                     u"پس گرفتن چک در جريان وصول از بانک"_s};
    // Keeps the kind within the titles array and the cases handled below: 0 is treated as 1, and 7
    // as 4.
    FFormKind = qint16(qBound(1, formKind, 4));
    FInFlowAction = calledInFlowAction;
    FSelectedCheqeNo = chNo;
    SelectedCheqeAutoID = cheqeId;
    LbTitle->setText(titles[FFormKind]);
    const bool toBank = FFormKind == 1;
    BankPage->setVisible(toBank);
    ActionPage->setVisible(!toBank);
    LbChequeCaption->setText(toBank ? u"مشخصات چکي که مي خواهيم در جريان وصول قرار دهيم :"_s
                                    : u"مشخصات چک :"_s);
    // The current account is the destination only when a cheque clears, so kind 2 alone shows it.
    // A bounced cheque goes to its owner's account instead, and one taken back goes to an account
    // the user picks.
    for (QWidget* w : {static_cast<QWidget*>(LbCurrentCaption), static_cast<QWidget*>(LbCurrent)})
        w->setVisible(FFormKind == 2);
    for (QWidget* w : {static_cast<QWidget*>(LbFishCaption), static_cast<QWidget*>(LbFish)})
        w->setVisible(FFormKind >= 3);
    for (QLabel* w : {LbOwnerCodeCaption, LbOwnerCode, LbOwnerNameCaption, LbOwnerName})
        w->setVisible(FFormKind == 3);
    AccountRow->setVisible(FFormKind == 4);
    ChargeBox->setVisible(FFormKind == 2 || FFormKind == 3);
    ChkCharge->setText(FFormKind == 3 ? u"آيا چک مورد نظر جهت برگشت هزينه اي نيز داشته است ؟"_s
                                      : u"آيا چک مورد نظر جهت وصول هزينه اي نيز داشته است ؟"_s);
    LbDateCaption->setText(FFormKind == 2 ? u"تاريخي واريز شدن مبلغ چک به حساب جاري :"_s
                           : FFormKind == 3 ? u"تاريخ برگشت شدن چک توسط بانک به ما :"_s
                                            : u"تاريخ عودت شدن چک از بانک به ما :"_s);
    // Empties the destination first, so that a cheque for which no account is found below cannot
    // keep the one from an earlier call.
    setDestination({}, {});
    EdNote->clear();
    // Has to run after FFormKind is set, because it loads different data by kind, and before the
    // switch, which uses the accounts and names it finds.
    loadCheque();

    // What the page needs is prepared here once, not at each activation.
    EdActionDate->setText(todayText());
    // Kinds 2 and 3 take their destination from the cheque itself; kinds 1 and 4 wait for a choice
    // in a combo box. If the account in kind 2 or 3 is empty, the destination stays empty and
    // ConfirmClick refuses.
    switch (FFormKind) {
    case 1:
        prepareBanks();
        break;
    case 2:
        if (!m_currentAccount.isEmpty())
            setDestination(m_currentAccount, m_holderName);
        EdActionDate->setFocus();
        break;
    case 3:
        if (!m_ownerAccount.isEmpty())
            setDestination(m_ownerAccount, m_ownerName);
        EdActionDate->setFocus();
        break;
    default:
        prepareAccounts();
        break;
    }
}

void TFInFlow_CSC::loadCheque()
{
    const bool settle = FFormKind != 1;
    // Jary is the account of the cheque's bank under the Acc_Bank_Jary heading; MIN reduces
    // several matches to one. InFlow and Bank are left joins, since a cheque on its way into
    // collection may have no InFlow row yet.
    const auto r = chequeRowsOf(uR"sql(
        SELECT C.Ch_No, C.Ch_ShDate, C.Ch_Desc, C.Ch_Price, C.Ch_UserCode, C.FS_AutoId,
               LTRIM(G.Acc_Name) AS GName, LTRIM(D.Acc_Name) AS DName, F.BankCode, F.IF_NuResid,
               (SELECT MIN(BA.Acc_Code) FROM Bank_Acc BA JOIN AutoCode A ON TRIM(A.Acc_Bank_Jary) = BA.P_Code
                WHERE BA.B_Code = F.BankCode) AS Jary,
               B.B_Acc_Code
        FROM Cheqe C
        LEFT JOIN Accounting_Code G ON G.Acc_Code = C.Ch_SeAcc
        LEFT JOIN Accounting_Code D ON D.Acc_Code = C.Ch_DtAcc
        LEFT JOIN InFlow F ON F.Ch_AutoId = C.Ch_AutoId
        LEFT JOIN Bank B ON B.B_Code = F.BankCode
        WHERE C.Ch_AutoId = :Id AND C.Ch_Type = 0)sql"_s,
                                {{u"Id"_s, qint64(SelectedCheqeAutoID)}});
    // Cleared before the test for an empty result, so a cheque that is not found leaves blank
    // fields and no data from the one before.
    m_holderName.clear();
    m_currentAccount.clear();
    m_ownerAccount.clear();
    m_ownerName.clear();
    for (QLabel* l : {LbCheque, LbHolder, LbCurrent, LbFish, LbOwnerCode, LbOwnerName})
        l->clear();
    if (r.isEmpty())
        return;
    const auto v = [&r](const char* field) { return r.value(0, QLatin1String(field)); };
    QString text = u"شماره چک :"_s + v("Ch_No").toString() + u"\n"_s + u"تاريخ چک : "_s +
                   v("Ch_ShDate").toString() + u"\n"_s + u"شرح چک :"_s + v("Ch_Desc").toString() + u"\n"_s +
                   u"مبلغ چک :"_s + Currency::fromRaw(v("Ch_Price").toLongLong()).toString(0, true) +
                   u"\n"_s + u"شماره پشت نويس :"_s + v("Ch_UserCode").toString();
    if (!settle)
        text += u"\n"_s + u"نام پرداخت کننده اصلي چک  :"_s + v("GName").toString().trimmed();
    LbCheque->setText(text);
    // Kind 1 needs only the text above: its bank is still to be chosen, so there is no holder,
    // account or receipt to show.
    if (!settle)
        return;
    m_holderName = v("DName").toString().trimmed();
    LbHolder->setText(m_holderName);
    m_currentAccount = v("Jary").toString().trimmed();
    // The bank's own B_Acc_Code stands in when Bank_Acc has no account under the current-account
    // heading.
    if (m_currentAccount.isEmpty())
        m_currentAccount = v("B_Acc_Code").toString().trimmed();
    LbCurrent->setText(m_currentAccount);
    LbFish->setText(v("IF_NuResid").toString());
    if (FFormKind != 3)
        return;
    // The owner is the giver of the cheque's first row, read through FS_AutoId directly.
    const qint64 first = v("FS_AutoId").toLongLong();
    // A null FS_AutoId converts to 0, and then the cheque counts as its own first row. For cheque
    // 57, FS_AutoId 12 reads the giver of row 12, and 0 reads the giver of row 57.
    const auto giver = chequeRowsOf(uR"sql(SELECT TRIM(Ch_SeAcc) FROM Cheqe WHERE Ch_AutoId = :Id)sql"_s,
                                    {{u"Id"_s, first > 0 ? first : qint64(SelectedCheqeAutoID)}});
    const QString giverAccount = giver.isEmpty() ? QString() : giver.rows[0][0].toString();
    if (giverAccount.isEmpty())
        return;
    // The giver's account is not used directly: the first value this function returns for it
    // becomes the owner account. With no row the owner stays empty, and so does the destination of
    // a bounced cheque.
    const auto owner = ActiveYearConnection().engineConnection().selectFunction(
        u"AccBedehOneHesab"_s, {{u"AccCode"_s, giverAccount}});
    if (owner.isEmpty())
        return;
    m_ownerAccount = owner.rows[0][0].toString().trimmed();
    // value(0) gives an empty default when the list has no such element, so an account without a
    // name row yields an empty name and no out-of-range access.
    m_ownerName = chequeRowsOf(uR"sql(SELECT LTRIM(Acc_Name) FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                               {{u"A"_s, m_ownerAccount}})
                      .rows.value(0)
                      .value(0)
                      .toString()
                      .trimmed();
    LbOwnerCode->setText(m_ownerAccount);
    LbOwnerName->setText(m_ownerName);
}

// For cases where the operation cannot go on at all. Nothing in this class enables the OK button
// again, so only cancelling is left, and ConfirmClick tests the button because Enter in the note
// also leads there.
void TFInFlow_CSC::refuseAll(const QString& text)
{
    ShowInfoMessage(text);
    BtOk->setEnabled(false);
    BtCancel->setFocus();
}

void TFInFlow_CSC::prepareBanks()
{
    CbBank->clear();
    EdInFlowDate->setText(todayText());
    const QString inflow = chequeHeadingOf(u"Acc_Bank_InFlow"_s);
    // Without this heading the query below could match no bank, so the user is told about the
    // missing setting and not about missing banks.
    if (inflow.isEmpty()) {
        refuseAll(chequeHeadingMissingText().arg(u"درجريان وصول"_s, u"در جريان وصول"_s));
        return;
    }
    // InCount counts the InFlow rows with ActionType '1' at each bank. It is read together with
    // the list, so choosing a bank needs no further query.
    const auto banks = chequeRowsOf(uR"sql(
        SELECT B.B_Code, B.B_Name, B.B_Shobe, B.B_Jary, B.B_Acc_Code, BA.Acc_Code AS InFlow,
               (SELECT COUNT(*) FROM InFlow F WHERE F.BankCode = B.B_Code AND F.ActionType = '1') AS InCount
        FROM Bank B JOIN Bank_Acc BA ON BA.B_Code = B.B_Code AND BA.P_Code = :InFlow
        WHERE )sql"_s + server::core::visibleListCondition(u"Vi_Bank"_s, u"B.B_Code"_s) +
                                        uR"sql( ORDER BY B.B_Code)sql"_s,
                                    {{u"InFlow"_s, inflow}, {u"Vi_User"_s, chequeVisibilityUser()}});
    if (banks.isEmpty()) {
        refuseAll(u"براي هيچيک از بانکهاي شما حساب در جريان وصول ايجاد نشده است"_s);
        return;
    }
    for (const auto& r : banks.rows) {
        const QString shown = r[1].toString().trimmed() + u" "_s + r[2].toString().trimmed() + u" (ج "_s +
                              r[3].toString().trimmed() + u" )"_s + QChar(0x200F); // right-to-left mark
        // The positions matter: 0 bank code, 1 current account, 2 in-collection account, 3 cheque
        // count. ChooseBank and GetCSC_Value read them by number.
        CbBank->addItem(shown, QVariantList{r[0], r[4], r[5], r[6]});
    }
    // Undoes the automatic selection of the first item, so the user has to choose a bank
    // deliberately.
    CbBank->setCurrentIndex(-1);
    CbBank->setFocus();
}

void TFInFlow_CSC::prepareAccounts()
{
    CbAccount->clear();
    LbAccCode->clear();
    EdActionDate->setText(todayText());
    const QString heading = chequeHeadingOf(u"Acc_AsnadDaryafty"_s);
    // Offers the visible accounts without children below the heading, from level 3 down. With
    // heading 103, account 10301 qualifies and 103 itself does not. A missing heading gives an
    // empty result and so the same message as a heading without accounts.
    const auto rows = heading.isEmpty()
                          ? engine::ResultSet()
                          : chequeRowsOf(uR"sql(
        SELECT A.Acc_Code, LTRIM(A.Acc_Name) FROM Accounting_Code A
        WHERE A.Has_Child = 0 AND A.Acc_Level >= 3 AND A.Acc_Code LIKE :Heading || '%' AND A.Acc_Code <> :Heading
          AND )sql"_s + server::accounts::visibleAccountCondition(u"A.Acc_Code"_s) +
                                             uR"sql( ORDER BY A.Acc_Code)sql"_s,
                                         {{u"Heading"_s, heading}, {u"Vi_User"_s, chequeVisibilityUser()}});
    if (rows.isEmpty()) {
        ShowInfoMessage(
            u"هيچ حسابي در سرفصل اسناد دريافتني وجود ندارد\r\rدر ابتدا بايد حسابهاي اين سرفصل را در قسمت تعريف کدهاي حسابداري تعريف نماييد."_s);
        // OK stays enabled here, unlike in refuseAll, but the destination is empty and
        // ConfirmClick stops on that.
        return;
    }
    for (const auto& r : rows.rows)
        CbAccount->addItem(r[1].toString().trimmed(), r[0]);
    CbAccount->setCurrentIndex(-1);
    if (rows.rowCount() == 1) {
        // Shown at once; it becomes the destination when it is chosen in the lookup.
        LbAccCode->setText(rows.rows[0][0].toString());
        EdActionDate->setFocus();
    } else {
        CbAccount->setFocus();
    }
}

// Rewrites the whole note, so text typed by hand is lost when another destination is chosen. The
// new note carries today's date until DateLeft puts in the one from the date box. An empty code
// clears the note as well.
void TFInFlow_CSC::setDestination(const QString& code, const QString& name)
{
    FselectedDestAccCode = code;
    FselectedDestName = name;
    if (code.isEmpty())
        EdNote->clear();
    else
        EdNote->setText(NoteOf(FFormKind, FSelectedCheqeNo, name, todayText()));
    EdNote->setCursorPosition(EdNote->text().size());
}

void TFInFlow_CSC::ChooseBank(int index)
{
    // An index outside the list, such as -1, means no bank: the labels, the destination and the
    // note are all emptied together.
    if (index < 0 || index >= CbBank->count()) {
        CbBank->setCurrentIndex(-1);
        for (QLabel* l : {LbBankCurrent, LbBankInFlow, LbBankCount})
            l->clear();
        setDestination({}, {});
        return;
    }
    CbBank->setCurrentIndex(index);
    const QVariantList bank = CbBank->itemData(index).toList();
    LbBankCurrent->setText(bank.value(1).toString());
    LbBankInFlow->setText(bank.value(2).toString());
    LbBankCount->setText(bank.value(3).toString());
    // The destination is the bank's in-collection account, position 2, and not its current
    // account. The item's text serves as the name in the note.
    setDestination(bank.value(2).toString(), CbBank->itemText(index));
    EdFormNo->setFocus();
}

void TFInFlow_CSC::ChooseAccount(int index)
{
    if (index < 0 || index >= CbAccount->count()) {
        CbAccount->setCurrentIndex(-1);
        LbAccCode->clear();
        setDestination({}, {});
        return;
    }
    CbAccount->setCurrentIndex(index);
    LbAccCode->setText(CbAccount->itemData(index).toString());
    // Sets the destination even when prepareAccounts has already shown the code of a single
    // account, as showing it there does not select it.
    setDestination(CbAccount->itemData(index).toString(), CbAccount->itemText(index));
    EdActionDate->setFocus();
}

bool TFInFlow_CSC::DateLeft(QLineEdit* box)
{
    // An empty box on the page that is not in use passes. isVisibleTo asks whether the box would
    // show if the dialog did, so the answer does not depend on the dialog being open.
    if (!box->isVisibleTo(this) && box->text().isEmpty())
        return true;
    if (!IsValidSolarDate(box->text().trimmed())) {
        ShowInfoMessage(u"تاريخ را صحيح وارد نماييد!"_s);
        box->setFocus();
        return false;
    }
    // Only the date in the note changes; other wording the user has edited is kept, as long as the
    // mark before the date is still there.
    EdNote->setText(ReplaceNoteDate(EdNote->text(), box->text().trimmed()));
    return true;
}

void TFInFlow_CSC::SetCharge(bool on)
{
    // Serves both as a slot of the check box and as a direct call. SetCharge(true) on an unchecked
    // box checks it, the toggled signal calls in again with both in agreement, that inner call
    // does the work, and the outer one returns.
    if (ChkCharge->isChecked() != on) {
        ChkCharge->setChecked(on); // the signal comes back here
        return;
    }
    EdCharge->setEnabled(on);
    EdChargeDesc->setEnabled(on);
    if (on) {
        EdChargeDesc->setText(ChargeDescOf(FFormKind, FSelectedCheqeNo, EdActionDate->text().trimmed()));
        EdCharge->setFocus();
    } else {
        EdCharge->setText(u"0"_s);
        EdChargeDesc->clear();
    }
}

// Meant to be read after OK, since it relies on the checks in ConfirmClick and repeats none of
// them. Kind 1 fills the IF_ fields and returns early; the other kinds fill the action date and,
// where one applies, the charge.
TCSCFormValue TFInFlow_CSC::GetCSC_Value() const
{
    TCSCFormValue v;
    v.DestAccCode = FselectedDestAccCode;
    v.NewCheqeStatus = NewStatusOf(FFormKind);
    v.NoteInSanad = EdNote->text();
    v.NameDest = FselectedDestName;
    if (FFormKind == 1) {
        v.IF_NuResid = EdFormNo->text().trimmed();
        v.IF_Date = SolarStrToDate(EdInFlowDate->text().trimmed());
        // Index 1 is the second item of CbPlace, "شهرستان"; the first item gives false.
        v.IF_chPlace = CbPlace->currentIndex() == 1;
        v.IF_BankCode =
            CbBank->currentIndex() >= 0 ? CbBank->currentData().toList().value(0).toString() : QString();
        return v;
    }
    v.ActionDate = SolarStrToDate(EdActionDate->text().trimmed());
    // The charge is handed over only when the box is ticked, so in other cases ActionExpense and
    // ExpenseDesc keep their defaults.
    if ((FFormKind == 2 || FFormKind == 3) && ChkCharge->isChecked()) {
        v.ActionExpense = Currency::parse(EdCharge->text().trimmed()).value_or(Currency());
        v.ExpenseDesc = EdChargeDesc->text().trimmed();
    }
    return v;
}

void TFInFlow_CSC::ConfirmClick()
{
    if (!BtOk->isEnabled())
        return;
    // Takes the account from the label again, trimmed, so an account made only of spaces counts as
    // no bank and is caught below.
    if (FFormKind == 1)
        FselectedDestAccCode = LbBankInFlow->text().trimmed();
    if (EdNote->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"لطفاً شرح سند عمليات جديد بر روي چک را وارد نماييد"_s);
        EdNote->setFocus();
        return;
    }
    if (FFormKind == 1 && FselectedDestAccCode.isEmpty()) {
        ShowInfoMessage(
            u"لطفاً بانکي را که مي خواهيد چک را جهت در جريان وصول نزد آن قرار دهيد انتخاب نماييد"_s);
        CbBank->setFocus();
        return;
    }
    // Checked here as well because DateLeft only reports a wrong date and cannot keep the user
    // from going on.
    if (FFormKind == 1 && !IsValidSolarDate(EdInFlowDate->text().trimmed())) {
        ShowInfoMessage(u"لطفاً تاريخ در جريان وصول قرار دادن چک را درست وارد نماييد"_s);
        EdInFlowDate->setFocus();
        return;
    }
    if (FFormKind != 1 && !IsValidSolarDate(EdActionDate->text().trimmed())) {
        ShowInfoMessage(u"تاريخ را صحيح وارد نماييد!"_s);
        EdActionDate->setFocus();
        return;
    }
    if ((FFormKind == 2 || FFormKind == 3) && ChkCharge->isChecked()) {
        const bool clearing = FFormKind == 2;
        const auto amount = Currency::parse(EdCharge->text().trimmed());
        // The "0" that SetCharge leaves in the box is refused too, so a ticked box always means a
        // charge above zero.
        if (!amount || *amount <= Currency()) {
            ShowInfoMessage(
                clearing ? u"لطفاً هزينه وصول چک را وارد نماييد ، اين هزينه بايد بزرگتر از صفر باشد"_s
                         : u"لطفاً هزينه برگشت چک را وارد نماييد ، اين هزينه بايد بزرگتر از صفر باشد"_s);
            EdCharge->setFocus();
            return;
        }
        if (EdChargeDesc->text().trimmed().isEmpty()) {
            ShowInfoMessage(clearing ? u"لطفاً شرح سند هزينه وصول چک را وارد نماييد"_s
                                     : u"لطفاً شرح سند هزينه برگشت چک را وارد نماييد"_s);
            EdChargeDesc->setFocus();
            return;
        }
    }
    // Stops kinds 2 and 3 when loadCheque found no account, and kind 4 when none was picked. Only
    // kind 4 can be put right in the dialog, so only there does the list open. Kind 1 was already
    // checked above, with a message about the bank.
    if (FselectedDestAccCode.isEmpty()) {
        ShowInfoMessage(u"حساب مقصد براي انتقال چک مشخص نشده است"_s);
        if (FFormKind == 4) {
            CbAccount->setFocus();
            CbAccount->showPopup();
        }
        return;
    }
    done(MrOk);
}

} // namespace treasury
