// The voucher editor's entry panel PNewRecord: an account (typed in full or taken from the picker), a
// description, a debit or a credit and a comment, written as one new line of the loaded voucher.
#include "USanad.h"
#include "VoucherLineChecks.h"

#include "core/data/TMSConnection.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

// Builds the panel hidden and returns it, leaving its place in the window to the caller. Only the
// three buttons are connected here. Enter, the arrows and the other shortcuts of the edit boxes
// are handled in panelKey, which tells the boxes apart by comparing these member pointers, so they
// must be set before any key is passed to it.
QWidget* TFSanad::buildPanel()
{
    PNewRecord = new QWidget(this);
    PNewRecord->setObjectName(u"PNewRecord"_s);
    auto* grid = new QGridLayout(PNewRecord);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(u"کد حساب :"_s, PNewRecord), 0, 0);
    edtCodeHesab = new QLineEdit(PNewRecord);
    edtCodeHesab->setObjectName(u"edtCodeHesab"_s);
    edtCodeHesab->setLayoutDirection(Qt::LeftToRight);
    grid->addWidget(edtCodeHesab, 0, 1);
    BtnChangeAccount = new QPushButton(u"..."_s, PNewRecord);
    BtnChangeAccount->setToolTip(u"تغيير کد حساب"_s);
    // Without focus the button stays out of the Tab order, and a click on it does not take the
    // cursor from the code box.
    BtnChangeAccount->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(BtnChangeAccount, 0, 2);
    lblAccName = new QLabel(PNewRecord);
    lblAccName->setObjectName(u"lblAccName"_s);
    grid->addWidget(lblAccName, 0, 3, 1, 3);
    grid->addWidget(new QLabel(u"شرح آرتیکل :"_s, PNewRecord), 1, 0);
    edtNoteHesab = new QLineEdit(PNewRecord);
    edtNoteHesab->setObjectName(u"edtNoteHesab"_s);
    // The limit holds for setText as well as typing: a longer note put in by RecallLastManualLine
    // is cut to 240 characters.
    edtNoteHesab->setMaxLength(240);
    grid->addWidget(edtNoteHesab, 1, 1, 1, 5);
    grid->addWidget(new QLabel(u"بدهکار :"_s, PNewRecord), 2, 0);
    edtBedeh = new AmountEdit(PNewRecord);
    edtBedeh->setObjectName(u"edtBedeh"_s);
    grid->addWidget(edtBedeh, 2, 1);
    grid->addWidget(new QLabel(u"بستانکار :"_s, PNewRecord), 2, 2);
    edtBestan = new AmountEdit(PNewRecord);
    edtBestan->setObjectName(u"edtBestan"_s);
    grid->addWidget(edtBestan, 2, 3);
    grid->addWidget(new QLabel(u"توضیح :"_s, PNewRecord), 3, 0);
    edtDescHesab = new QPlainTextEdit(PNewRecord);
    edtDescHesab->setObjectName(u"edtDescHesab"_s);
    edtDescHesab->setMaximumHeight(44);
    grid->addWidget(edtDescHesab, 3, 1, 1, 3);
    btnSaveNewArtice = new QPushButton(u"ثبت"_s, PNewRecord);
    btnCancelSave = new QPushButton(u"پاک کردن"_s, PNewRecord);
    grid->addWidget(btnSaveNewArtice, 3, 4);
    grid->addWidget(btnCancelSave, 3, 5);
    grid->addWidget(new QLabel(u"Ctrl+1"_s, PNewRecord), 0, 6);
    edtBedeh->setValue(Currency());
    edtBestan->setValue(Currency());
    connect(btnSaveNewArtice, &QPushButton::clicked, this, [this] { btnSaveNewArticeClick(); });
    connect(btnCancelSave, &QPushButton::clicked, this, [this] { btnCancelSaveClick(); });
    connect(BtnChangeAccount, &QPushButton::clicked, this,
            [this] { PickPanelAccount(edtCodeHesab->text().trimmed()); });
    PNewRecord->hide();
    return PNewRecord;
}

// Returns true when the key has been used up and false when the box should treat it as ordinary
// input. Enter leads through the panel in a fixed order: code, description, debit, credit, save.
// The comment box is not part of that chain, so Enter there keeps its usual meaning.
bool TFSanad::panelKey(QObject* watched, int key, Qt::KeyboardModifiers mods, const QString& text)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == edtCodeHesab) {
        // The keypad plus acts as Enter. It must be tested before the "+" text below, which would
        // otherwise take it and open the picker. Enter in an empty box is not handled here and
        // falls through to false.
        if ((enter && !edtCodeHesab->text().isEmpty()) ||
            (key == Qt::Key_Plus && mods.testFlag(Qt::KeypadModifier))) {
            edtCodeHesabEnter();
            return true;
        }
        if (key == Qt::Key_Delete || key == Qt::Key_Escape) {
            edtCodeHesabClear();
            return true;
        }
        if (key == Qt::Key_Up) {
            RecallLastManualLine(true);
            return true;
        }
        // The plus of the main keyboard arrives here and opens the picker, with whatever code is
        // already typed as the search text.
        if (text == u"+") {
            PickPanelAccount(edtCodeHesab->text());
            return true;
        }
        // A letter starts a search in the picker and never reaches the code box, while digits fall
        // through and are typed normally. Ctrl combinations are left alone so that shortcuts still
        // work.
        if (!text.isEmpty() && text[0].isLetter() && !mods.testFlag(Qt::ControlModifier)) {
            PickPanelAccount(text);
            return true;
        }
        return false;
    }
    if (watched == edtNoteHesab) {
        if (key == Qt::Key_Up) {
            RecallLastManualLine(false);
            return true;
        }
        if (enter) {
            edtBedeh->setFocus();
            return true;
        }
        return false;
    }
    if (watched == edtBedeh && enter) {
        edtBestan->setFocus();
        return true;
    }
    // The key counts as used whether or not the line was saved. After a refused check,
    // btnSaveNewArticeClick has already put the focus on the box to correct.
    if (watched == edtBestan && enter) {
        btnSaveNewArticeClick();
        return true;
    }
    return false;
}

// A filled lblAccName marks the account as already resolved, so Enter then only moves on to the
// description. Otherwise a code of full length is looked up directly, and a code of another length
// goes to the picker.
void TFSanad::edtCodeHesabEnter()
{
    if (!lblAccName->text().isEmpty()) {
        edtNoteHesab->setFocus();
        if (!edtNoteHesab->text().isEmpty())
            edtNoteHesab->selectAll();
        return;
    }
    const QString code = edtCodeHesab->text().trimmed();
    // With a level 4 length of 10, for example, a code of 10 characters is looked up at once and
    // one of 7 opens the picker. A length of 0 turns the direct lookup off.
    if (m_lengths.of(4) > 0 && code.size() == m_lengths.of(4)) {
        // A full detail code is taken directly only when the user may see the account.
        const accounts::TypedAccount account =
            accounts::lookupTypedAccount(db(), m_lengths, code, m_userCode);
        // An account that is missing, hidden from this user or without a name takes the same way
        // out, the picker, with no message telling these cases apart.
        if (account.found && account.visible && !account.name.isEmpty()) {
            lblAccName->setText(account.name);
            // Offers the note of the last line sent from this panel, as lines of one voucher often
            // share it. The picker's path leaves the description box as it is.
            edtNoteHesab->setText(Last_Note);
            edtNoteHesab->setFocus();
            return;
        }
        lblAccName->clear();
        PickPanelAccount(edtCodeHesab->text());
        return;
    }
    if (!code.isEmpty()) {
        lblAccName->clear();
        PickPanelAccount(edtCodeHesab->text());
    }
}

// Empties the account and both texts but keeps the two amounts. btnCancelSaveClick is the one that
// also sets them to zero.
void TFSanad::edtCodeHesabClear()
{
    lblAccName->clear();
    edtCodeHesab->clear();
    edtNoteHesab->clear();
    edtDescHesab->clear();
}

// A choice replaces code, name and comment and sets both amounts to zero, but keeps the
// description. Cancelling empties code and name, so no earlier account stays behind unnoticed.
void TFSanad::PickPanelAccount(const QString& typed)
{
    AccountPickRequest request;
    request.view = AccountPickView::List;
    request.lockView = true;
    if (!typed.trimmed().isEmpty())
        request.SeedSearch(typed.trimmed());
    request.owner = this;
    const AccountPickAnswer answer = PickAccount(request);
    if (!answer.chosen) {
        lblAccName->clear();
        edtCodeHesab->clear();
        edtCodeHesab->setFocus();
        return;
    }
    edtCodeHesab->setText(answer.accCode);
    lblAccName->setText(answer.accName);
    edtDescHesab->setPlainText(answer.accDesc);
    edtBedeh->setValue(Currency());
    edtBestan->setValue(Currency());
    edtNoteHesab->setFocus();
}

// Takes the line with the highest ID among those of this voucher without an Act_Code; the inner
// join leaves out lines whose account code has no match. The amounts are never recalled. From the
// code box it fills code, name, note and comment, but only if the box is empty. From the
// description box it brings back only the note, and only when an account is named.
void TFSanad::RecallLastManualLine(bool fromCodeBox)
{
    if (!H_A_Num)
        return;
    const auto r = db().query(uR"sql(
            SELECT S.ID, S.Acc_Code, LTRIM(A.Acc_Name) AS AccName, S.NOTE, S.Comment FROM Sanad S
            INNER JOIN Accounting_Code A ON A.Acc_Code = S.Acc_Code
            WHERE S.Num = :A AND S.Act_Code IS NULL ORDER BY S.ID DESC LIMIT 1)sql"_s,
                              {{u"A"_s, H_A_Num}});
    if (r.isEmpty())
        return;
    if (fromCodeBox) {
        if (!edtCodeHesab->text().isEmpty())
            return;
        edtCodeHesab->setText(r.value(0, u"Acc_Code"_s).toString().trimmed());
        lblAccName->setText(r.value(0, u"AccName"_s).toString().trimmed());
        edtNoteHesab->setText(r.value(0, u"NOTE"_s).toString());
        edtDescHesab->setPlainText(r.value(0, u"Comment"_s).toString());
        edtNoteHesab->setFocus();
    } else if (!lblAccName->text().isEmpty()) {
        edtNoteHesab->setText(r.value(0, u"NOTE"_s).toString());
        edtNoteHesab->setFocus();
    }
}

// Returns true only once the server has recorded the line. A failed guard, a declined question, a
// failed check and a server refusal all return false.
bool TFSanad::btnSaveNewArticeClick()
{
    // The panel is reached only through the guarded Ctrl+1, but the voucher may have been finalised or
    // the panel left open since: the same guards again before anything is asked.
    if (m_readOnly || !NotFinalTest() || !FullAccessTest())
        return false;
    if (AskMessage(u"آیا مطمئن به ثبت آرتیکل هستید؟"_s, MsgWarning, MbYesNo) != MrYes)
        return false;
    accounts::VoucherLineEntry entry;
    entry.code = edtCodeHesab->text();
    entry.accountName = lblAccName->text();
    entry.debit = edtBedeh->value();
    entry.credit = edtBestan->value();
    entry.description = edtNoteHesab->text();
    accounts::VoucherLineRules rules;
    rules.amounts = accounts::AmountEntry::DebitAndCredit;
    rules.visibleOnly = false; // any postable account whose name the lookup or the picker showed
    rules.userCode = m_userCode;
    const accounts::VoucherLineVerdict verdict = accounts::checkVoucherLine(db(), entry, rules);
    if (!verdict.ok) {
        ShowInfoMessage(verdict.message);
        // The verdict says which amounts to reset and which box needs attention; the panel only
        // carries that out. Fields without a case of their own lead to the debit box.
        if (verdict.resetDebit)
            edtBedeh->setValue(Currency());
        if (verdict.resetCredit)
            edtBestan->setValue(Currency());
        switch (verdict.focus) {
        case accounts::LineField::Code:
            edtCodeHesab->setFocus();
            break;
        case accounts::LineField::Description:
            edtNoteHesab->setFocus();
            break;
        case accounts::LineField::Credit:
            edtBestan->setFocus();
            break;
        default:
            edtBedeh->setFocus();
            break;
        }
        return false;
    }
    // One amount is sent, and Type tells its side. Debit 500 with credit 0 gives Type 0 and price
    // 500; debit 0 with credit 300 gives Type 1 and price 300. A positive debit decides, whatever
    // the credit holds.
    const bool debitSide = edtBedeh->value() > Currency();
    const Currency amount = debitSide ? edtBedeh->value() : edtBestan->value();
    const engine::Params params{
        {u"Num"_s, H_A_Num},
        {u"Acc_Code"_s, edtCodeHesab->text().trimmed()},
        {u"Type"_s, debitSide ? 0 : 1},
        {u"price"_s, QVariant::fromValue(amount)},
        {u"Comment"_s, edtDescHesab->toPlainText()},
        {u"ExpenseCenter"_s, QVariant()},
        {u"NOTE"_s, edtNoteHesab->text().trimmed()},
        {u"message"_s, 0},
    };
    // Stored before the call, so the note is offered for the next account typed in full even if
    // the server refuses this line.
    Last_price = amount;
    Last_Note = edtNoteHesab->text().trimmed();
    // A failure keeps the panel's values, so the user can try again.
    const auto outcome =
        CallServer({objectName(), u"N_Sanad_Record;1"_s, params, accounts::LineInsertErrorText, m_connection},
                   newLineRefusals());
    if (outcome.abandoned)
        return false; // nothing ran; the connection's handler told the user
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        return false;
    }
    RefreshLines(outcome.output(u"ID"_s).toLongLong());
    LoadHeader(H_M_Num);
    ShowInfoMessage(u"آرتیکل مورد نظر ثبت شد."_s);
    // Comes only after success. The description box is emptied too, but Last_Note survives and
    // edtCodeHesabEnter can put it back.
    btnCancelSaveClick();
    return true;
}

void TFSanad::btnCancelSaveClick()
{
    edtCodeHesab->clear();
    lblAccName->clear();
    edtBedeh->setValue(Currency());
    edtBestan->setValue(Currency());
    edtNoteHesab->clear();
    edtDescHesab->clear();
    edtCodeHesab->setFocus();
}
