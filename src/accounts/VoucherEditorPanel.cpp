/*
 * Lets the user enter one voucher line from the keyboard or with buttons and writes it through a
 * stored procedure. Key presses in the four inputs pass through the event filter, which moves the
 * focus along and ends in the write. The write asks the form's guard, then the user, then runs
 * checkVoucherLine, and calls the server only after all three agree. The form plugs in through
 * callbacks for the guard, the header key and the refresh after a write. A failed or refused
 * attempt keeps the typed values, while a successful one clears them.
 */
#include "VoucherEditorPanel.h"

#include "VoucherEditorCommon.h"
#include "VoucherLineChecks.h"

#include "base/ErrorLog.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace accounts
{

namespace
{

// A refusal of the server (voucher finalised meanwhile, account changed) wrote nothing; the panel says
// which by the code.
const Refusals<> kQuickLineRefusals{{}, LineInsertFailedText(u"%1"_s, {})};

} // namespace

QuickEntryParams openingVoucherEntry()
{
    // The extra parameter is a null that still carries the string type, so the call passes it as a
    // typed NULL and not as an empty text.
    return {u"N_Sanad_Record;1"_s,
            u"Num"_s,
            {{u"ExpenseCenter"_s, QVariant(QMetaType::fromType<QString>())}},
            u"FSEftetahieh"_s};
}

QuickEntryParams grade2VoucherEntry()
{
    return {u"N_Sanad_Record2;1"_s, u"S_HID"_s, {}, u"FSanadGrade2"_s};
}

QString VoucherQuickEntry::WrittenText()
{
    return u"آرتیکل مورد نظر ثبت شد."_s;
}

QString VoucherQuickEntry::ConfirmText()
{
    return u"آیا مطمئن به ثبت آرتیکل هستید؟"_s;
}

VoucherQuickEntry::VoucherQuickEntry(TMSConnection* connection, QuickEntryParams params, QWidget* parent)
    : QWidget(parent), m_connection(connection), m_params(std::move(params))
{
    setObjectName(u"Tb_Detail"_s);
    auto* form = new QFormLayout(this);
    auto* accountRow = new QHBoxLayout;
    cx_AccCode = new QLineEdit(this);
    cx_AccCode->setLayoutDirection(Qt::LeftToRight);
    Cx_AccName = new QLabel(this);
    ChangeCode_Btn = new QPushButton(u"..."_s, this);
    ChangeCode_Btn->setToolTip(u"تغيير کد حساب"_s);
    accountRow->addWidget(cx_AccCode);
    accountRow->addWidget(ChangeCode_Btn);
    accountRow->addWidget(Cx_AccName, 1);
    form->addRow(u" حساب :"_s, accountRow);
    ListBox1 = new QListWidget(this);
    // The row order is part of the contract: row 0 is debit and row 1 is credit, both for
    // checkVoucherLine and for the procedure's Type parameter. Reordering or translating into
    // another order would swap the sides of written lines.
    ListBox1->addItems({u"بـــــــــدهکار"_s, u"بستانکــــــار"_s});
    ListBox1->setCurrentRow(0);
    ListBox1->setMaximumHeight(48);
    form->addRow(ListBox1);
    Cx_Desc = new QLineEdit(this);
    form->addRow(u"شرح :"_s, Cx_Desc);
    OEdit1 = new AmountEdit(this);
    form->addRow(u"مبلغ :"_s, OEdit1);
    auto* buttons = new QHBoxLayout;
    cxButton3 = new QPushButton(u"ثبت"_s, this);
    cxButton4 = new QPushButton(u"پاک کردن"_s, this);
    buttons->addWidget(cxButton3);
    buttons->addWidget(cxButton4);
    form->addRow(buttons);

    // Only these four inputs feed eventFilter. A new input needs an entry here as well as a branch
    // there before Enter can move through it.
    for (QWidget* w : std::initializer_list<QWidget*>{cx_AccCode, ListBox1, Cx_Desc, OEdit1})
        w->installEventFilter(this);
    connect(cxButton3, &QPushButton::clicked, this, [this] { cxButton3Click(); });
    connect(cxButton4, &QPushButton::clicked, this, [this] { cxButton4Click(); });
    connect(ChangeCode_Btn, &QPushButton::clicked, this, [this] { ChangeCode_BtnClick(); });
}

bool VoucherQuickEntry::cxButton3Click()
{
    // The guard runs before the question, so the user is not asked to confirm a line the form
    // would refuse anyway. It shows its own message, hence the silent return. Without a guard the
    // entry goes ahead.
    if (NewLineGuard && !NewLineGuard())
        return false;
    if (AskMessage(ConfirmText(), MsgWarning, MbYesNo) != MrYes)
        return false;

    VoucherLineEntry entry;
    entry.code = cx_AccCode->text();
    entry.accountName = Cx_AccName->text();
    entry.amount = OEdit1->value();
    entry.side = ListBox1->currentRow();
    entry.description = Cx_Desc->text();
    // The other rules keep their defaults: one amount with a side, and an edited line ID of 0, so
    // nothing is taken off the account's totals.
    VoucherLineRules rules;
    rules.visibleOnly = false; // the account comes only through the picker, which shows the user's list
    rules.userCode = UserCode;
    VoucherLineVerdict verdict;
    try {
        // The check reads the database and can throw. Catching here turns that into a logged error
        // and a message, with the entry left in place for another try.
        verdict = checkVoucherLine(m_connection->engineConnection(), entry, rules);
    } catch (const engine::EngineError& e) {
        LogFormError(m_params.formName, e);
        ShowInfoMessage(LineInsertFailedText(e.nativeCode(), e.serverMessage()));
        return false;
    }
    if (!verdict.ok) {
        ShowInfoMessage(verdict.message);
        switch (verdict.focus) {
        case LineField::Code:
            cx_AccCode->setFocus();
            break;
        case LineField::Description:
            Cx_Desc->setFocus();
            break;
        case LineField::Side:
            ListBox1->setCurrentRow(0);
            ListBox1->setFocus();
            break;
        // With one amount and a side, the refusals that arrive here are the missing or negative
        // amount and the two limit refusals. All of them belong to the amount box, and only the
        // negative one asks for its text to be selected.
        default:
            OEdit1->setFocus();
            if (verdict.selectAmount)
                OEdit1->selectAll();
            break;
        }
        return false;
    }

    // The check rejects a description of blanks only, so the trimmed note sent to the server is
    // never empty. The account code is trimmed below just as the check trims it, which keeps the
    // written account the same as the tested one.
    const QString note = Cx_Desc->text().trimmed();
    const Currency amount = OEdit1->value();
    engine::Params params{{m_params.headerKeyParam, HeaderKey ? HeaderKey() : 0}};
    params.insert(m_params.extra);
    params.insert(u"Acc_Code"_s, cx_AccCode->text().trimmed());
    params.insert(u"Type"_s, ListBox1->currentRow());
    params.insert(u"price"_s, QVariant::fromValue(amount));
    params.insert(u"Comment"_s, QVariant(QMetaType::fromType<QString>()));
    params.insert(u"NOTE"_s, note);
    params.insert(u"message"_s, 0);
    Last_Note = note;
    Last_price = amount;
    const auto outcome =
        CallServer({m_params.formName, m_params.procedure, params, LineInsertErrorText, m_connection},
                   kQuickLineRefusals);
    if (outcome.abandoned)
        return false; // nothing ran; the connection's handler told the user
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        return false;
    }
    // The new line by the ID the call answered: another workstation's line may be newer in the table.
    const qint64 id = outcome.output(u"ID"_s).toLongLong();
    // The form refreshes before the success message, so the new line is already on view when the
    // user reads it. The inputs are cleared last, after the callback has run.
    if (AfterWrite)
        AfterWrite(id);
    ShowInfoMessage(WrittenText());
    cxButton4Click();
    return true;
}

void VoucherQuickEntry::cxButton4Click()
{
    // Clears the inputs only; Last_Note and Last_price stay for the form to use. The side goes
    // back to debit, so each new entry starts from the same state as a freshly built panel.
    cx_AccCode->clear();
    Cx_AccName->clear();
    OEdit1->setValue(Currency());
    OEdit1->clear();
    Cx_Desc->clear();
    ListBox1->setCurrentRow(0);
}

void VoucherQuickEntry::ChangeCode_BtnClick()
{
    AccountPickRequest request;
    request.view = AccountPickView::Tree;
    request.lockView = true;
    request.owner = this;
    const AccountPickAnswer answer = PickAccount(request);
    // Code, name and description are replaced together so they cannot describe different accounts.
    // Leaving the picker without a choice blanks all three, and the check then refuses the entry
    // until an account is taken. The amount is not touched.
    cx_AccCode->setText(answer.chosen ? answer.accCode : QString());
    Cx_AccName->setText(answer.chosen ? answer.accName : QString());
    Cx_Desc->setText(answer.chosen ? answer.accDesc : QString());
    ListBox1->setCurrentRow(0);
    ListBox1->setFocus();
}

bool VoucherQuickEntry::eventFilter(QObject* watched, QEvent* event)
{
    // The type test must come before the cast below, since only a key event may be read as
    // QKeyEvent.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter walks from code to side, description and amount, and in the amount it starts the
    // write. Returning true consumes the key so the input does not handle it as well; other keys
    // fall through to the base class.
    if (watched == cx_AccCode) {
        if (enter) {
            ListBox1->setCurrentRow(0);
            ListBox1->setFocus();
            return true;
        }
        // Only the plus of the numeric keypad opens the picker. The plus of the main key row
        // reaches the box as ordinary text.
        if (key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier)) {
            ChangeCode_BtnClick();
            return true;
        }
    } else if (enter && watched == ListBox1) {
        Cx_Desc->setFocus();
        return true;
    } else if (enter && watched == Cx_Desc) {
        OEdit1->setFocus();
        return true;
    } else if (enter && watched == OEdit1) {
        cxButton3Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace accounts
