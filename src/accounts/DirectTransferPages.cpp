/*
 * Builds the money-transfer pages of the automatic posting form from one table of differences and
 * drives them from the first choice to the check before saving. Each page credits a source and
 * debits a destination, and a side is either a list of cash boxes or banks or an account found
 * through a picker. However a side is filled, its code ends up in sourceCode or destinationCode,
 * and validate, payingAccount and the test for the same account on both sides read those labels.
 * The table row also settles the order of the boxes, when the second list is read and when the
 * description is written.
 */
#include "DirectPostingPages.h"

#include "DirectQuickCreate.h"

#include "core/data/TMSConnection.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace accounts
{

namespace sa = server::accounts;

namespace
{

// The kind decides the widget: a cash box or bank side gets a DirectChooser with a list, an
// account side a read-only line filled by the counterparty picker.
enum class TransferSide { CashBox, Bank, Account };
// When entering the description rebuilds it.
enum class TransferDescriptionWhen { DestinationText, Always, DestinationCode };

// One side of a page. box and code become object names as well, so changing them changes what
// findChild and saved references see.
struct TransferSideSpec {
    TransferSide kind;
    const char* box;   // the chooser
    const char* code;  // its code label
    const char* title; // its caption
    const char* missing;
};

// The five pages, by their differences.
struct TransferPageSpec {
    KindOfFormDirectSabtInSanad kind;
    const char* page;
    TransferSideSpec source;      // the credited side
    TransferSideSpec destination; // the debited side
    const char* amount;
    const char* number;
    const char* numberTitle;
    const char* date;
    const char* charge; // null: no charge box
    const char* description;
    const char* save;
    const char* dateMessage;
    // Matters only where the destination is the cash box, since validate swaps its two tests
    // there; with the cash box as source it already comes first.
    bool cashBoxFirst;     // the cash box is tested before the bank whichever side it is
    bool excludesSource;   // the destination list never holds the source
    bool destinationFirst; // the Enter order and the reset begin with the destination
    TransferDescriptionWhen describeWhen;
};

const char* const kTransferDepositDate = "لطفاً يک تاريخ معتبر براي تاريخ ثبت واريز نقدي وارد نماييد";
const char* const kTransferMoveDate = "لطفاً يک تاريخ معتبر براي تاريخ ثبت انتقال وجه وارد نماييد";

// The rows are filled by position, so a new member must be added to every row at the same place.
// The three flags stand side by side and would compile just as well in the wrong order.
const TransferPageSpec kTransferPages[] = {
    {Fs_VarizS2B,
     "Tb_S2B",
     {TransferSide::CashBox, "Lookup_Sandogh", "L_Sandogh",
      "انتخاب صندوق:", "لطفا ابتدا صندوق را انتخاب نماييد"},
     {TransferSide::Bank, "Lookup_Bank", "L_Bank", "انتخاب بانک:", "لطفا ابتدا بانک را انتخاب نماييد"},
     "C_MABLAGH",
     "T_SH_FISH",
     "شماره حواله انتقال :",
     "TaEdit",
     nullptr,
     "T_SHARH",
     "B_SABT",
     kTransferDepositDate,
     true,
     false,
     false,
     TransferDescriptionWhen::DestinationText},
    {Fs_VarizB2S,
     "Tb_B2S",
     {TransferSide::Bank, "Cx_Bank", "Cx_LBank", "انتخاب بانک:", "لطفا ابتدا بانک را انتخاب نماييد"},
     {TransferSide::CashBox, "Cx_Sandogh", "Cx_LSandogh",
      "انتخاب صندوق:", "لطفا ابتدا صندوق را انتخاب نماييد"},
     "BsPrice",
     "BsFish",
     "شماره تراکنش انتقال:",
     "BSDate",
     "Cx_B2SCost",
     "BsDesc",
     "AdvGlowButton1",
     kTransferDepositDate,
     true,
     false,
     false,
     TransferDescriptionWhen::Always},
    {Fs_VarizB2B,
     "Tb_B2B",
     {TransferSide::Bank, "LookUp_Bank1", "L_Bank1",
      "انتخاب بانک مبدا :", "لطفا ابتدا بانک مبدا را انتخاب نماييد"},
     {TransferSide::Bank, "Lookup_Bank2", "L_Bank2",
      "انتخاب بانک مقصد :", "لطفا ابتدا بانک مقصد را انتخاب نماييد"},
     "Cx_Price",
     "Cx_Fish",
     "شماره تراکنش انتقال :",
     "CX_Date",
     "Cx_B2BCost",
     "T_Desc",
     "dxButton1",
     kTransferMoveDate,
     false,
     true,
     false,
     TransferDescriptionWhen::DestinationText},
    {Fs_VarizS2S,
     "Tb_S2S",
     {TransferSide::CashBox, "LookUp_Sandogh1", "L_Sandogh1",
      "انتخاب صندوق مبدا :", "لطفا ابتدا صندوق مبدا را انتخاب نماييد"},
     {TransferSide::CashBox, "LookUp_Sandogh2", "L_Sandogh2",
      "انتخاب صندوق مقصد:", "لطفا ابتدا صندوق مقصد را انتخاب نماييد"},
     "SPrice",
     "SFish",
     "شماره برگه :",
     "SDate",
     nullptr,
     "SDesc",
     "SSave",
     kTransferMoveDate,
     false,
     true,
     false,
     TransferDescriptionWhen::DestinationText},
    {FS_Hesab,
     "Tb_H2H",
     {TransferSide::Account, "BE_Hesab1", "Hesab1", "(بستانکار)", "لطفا ابتدا حساب مبدا را انتخاب نماييد"},
     {TransferSide::Account, "BE_Hesab2", "Hesab2", "(بدهکار)", "لطفا ابتدا حساب مقصد را انتخاب نماييد"},
     "HPrice",
     "HFish",
     "شماره برگه:",
     "HDate",
     nullptr,
     "HDesc",
     "HSave",
     kTransferMoveDate,
     false,
     false,
     true,
     TransferDescriptionWhen::DestinationCode},
};

// A kind that is not in the table gets the first row. The reference points into the static table
// and stays valid for the whole run.
const TransferPageSpec& transferSpec(KindOfFormDirectSabtInSanad kind)
{
    for (const TransferPageSpec& s : kTransferPages)
        if (s.kind == kind)
            return s;
    return kTransferPages[0];
}

// Null gives an empty string, which is how a page without a charge box passes its charge name on.
QString transferText(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

DirectTransferPage::DirectTransferPage(KindOfFormDirectSabtInSanad kind, DirectPageContext& context,
                                       QWidget* parent)
    : DirectPage(kind, context, parent)
{
    const TransferPageSpec& s = transferSpec(kind);
    setObjectName(transferText(s.page));
    // The shared boxes must exist before the rows below place m_date, m_amount, m_number, m_note
    // and the buttons in the layout.
    makeCommonBoxes(transferText(s.amount), transferText(s.number), transferText(s.date),
                    transferText(s.charge), transferText(s.description), transferText(s.save));
    auto* form = new QFormLayout;
    // Builds one side's row and stores its widgets in the source or the destination members. Only
    // the list or only the account line of a side is set, so later code tests the list pointer to
    // learn which kind it has.
    const auto makeSide = [this, form](const TransferSideSpec& side, bool source) {
        auto* row = new QHBoxLayout;
        auto* code = new QLabel(this);
        code->setObjectName(transferText(side.code));
        if (side.kind == TransferSide::Account) {
            auto* box = new QLineEdit(this);
            box->setObjectName(transferText(side.box));
            // Typing is barred because the name and the code label must come from the same pick.
            box->setReadOnly(true);
            auto* plus = new QToolButton(this);
            plus->setObjectName(transferText(side.box) + u"Button"_s);
            plus->setText(u"+"_s);
            plus->setToolTip(u"F2"_s);
            connect(plus, &QToolButton::clicked, this, [this, source] { pickAccount(source); });
            row->addWidget(box, 1);
            row->addWidget(plus);
            watch(box);
            (source ? sourceAccount : destinationAccount) = box;
        } else {
            auto* chooser = new DirectChooser(transferText(side.box), this);
            auto* create = new QToolButton(this);
            create->setObjectName(transferText(side.box) + u"New"_s);
            create->setText(u"+"_s);
            create->setToolTip(u"ايجاد حساب جديد  F2"_s);
            // Copied into the lambda by value: side is a reference, while the click comes long
            // after makeSide has returned.
            const bool bank = side.kind == TransferSide::Bank;
            connect(create, &QToolButton::clicked, this, [this, bank] { quickCreate(bank); });
            row->addWidget(chooser, 1);
            row->addWidget(create);
            watch(chooser);
            (source ? sourceList : destinationList) = chooser;
        }
        row->addWidget(new QLabel(u"کد حساب :"_s, this));
        row->addWidget(code);
        (source ? sourceCode : destinationCode) = code;
        form->addRow(transferText(side.title), row);
    };
    // The rows follow the Enter order as well: the account to account page shows the debited side
    // above the credited one.
    if (s.destinationFirst) {
        makeSide(s.destination, false);
        makeSide(s.source, true);
    } else {
        makeSide(s.source, true);
        makeSide(s.destination, false);
    }
    form->addRow(u"تاريخ انتقال وجه :"_s, m_date);
    form->addRow(u"مبلغ :"_s, m_amount);
    form->addRow(transferText(s.numberTitle), m_number);
    if (m_charge)
        form->addRow(u"مبلغ کارمزد :"_s, m_charge);
    form->addRow(u"شرح :"_s, m_note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addStretch();
    root->addLayout(buttons);
    watch(m_save);

    // Wired after both rows are built, when the code labels exist. The account to account page has
    // no choosers and skips both calls.
    if (sourceList)
        wireChooser(sourceList, sourceCode, true);
    if (destinationList)
        wireChooser(destinationList, destinationCode, false);
}

void DirectTransferPage::wireChooser(DirectChooser* chooser, QLabel* code, bool source)
{
    // The label is blank while the list is open. Choosing fills it, and leaving the chooser copies
    // the code again, so a list closed without a new choice gets its old code back. validate reads
    // the label, so a path that left it blank would count as no choice.
    connect(chooser, &DirectChooser::opened, this, [code] { code->clear(); });
    connect(chooser, &DirectChooser::chosen, this, [this, chooser, code, source] {
        code->setText(chooser->code());
        // The destination list is read again before the focus moves, since the next step drops
        // that list down.
        if (source && transferSpec(m_kind).excludesSource)
            sourceChanged();
        QWidget* next = nextAfter(chooser);
        // The second chooser of the order is dropped down; the others only take the focus.
        focusBox(next, qobject_cast<DirectChooser*>(next) != nullptr);
    });
    connect(chooser, &DirectChooser::left, this, [chooser, code] { code->setText(chooser->code()); });
}

bool DirectTransferPage::sourceIsBank() const
{
    return transferSpec(m_kind).source.kind == TransferSide::Bank;
}

bool DirectTransferPage::destinationIsBank() const
{
    return transferSpec(m_kind).destination.kind == TransferSide::Bank;
}

void DirectTransferPage::readList(DirectChooser* chooser, bool bank, const QString& exclude)
{
    // Without a connection the chooser is left as it was, so openLists can try again later.
    if (!db())
        return;
    const QString heading = bank ? m_context.headings.banks : m_context.headings.cashBoxes;
    chooser->setAccounts(
        sa::directOwnerAccounts(*db(), bank ? sa::DirectOwner::Bank : sa::DirectOwner::CashBox, heading,
                                m_context.userCode, exclude, m_context.mode.withDormantBanks));
}

void DirectTransferPage::openLists()
{
    // Lists that were read before are kept, so coming back to the page costs no query and loses no
    // choice.
    const TransferPageSpec& s = transferSpec(m_kind);
    if (sourceList && !sourceList->listed())
        readList(sourceList, sourceIsBank(), {});
    // The destination list of bank to bank and cash box to cash box is read when a source is chosen.
    if (destinationList && !s.excludesSource && !destinationList->listed())
        readList(destinationList, destinationIsBank(), {});
}

void DirectTransferPage::sourceChanged()
{
    const QString source = sourceList ? sourceList->code() : QString();
    sourceCode->setText(source);
    // An empty source leaves the destination list alone. Otherwise it is read again at each
    // choice, because the account left out changes with the source.
    if (source.isEmpty() || !destinationList)
        return;
    readList(destinationList, destinationIsBank(), source);
}

void DirectTransferPage::reset()
{
    // A mode that does not clear its pages keeps every box as it was, and the focus is not moved
    // either.
    if (!m_context.mode.clearsPages)
        return;
    sourceCode->clear();
    destinationCode->clear();
    // Each page has either the two lists or the two account lines; the other pair is null and is
    // passed over.
    for (DirectChooser* c : {sourceList, destinationList})
        if (c)
            c->clearChoice();
    for (QLineEdit* box : {sourceAccount, destinationAccount})
        if (box)
            box->clear();
    m_amount->setValue(Currency());
    m_note->clear();
    m_number->clear();
    QWidget* first = sourceBox();
    if (transferSpec(m_kind).destinationFirst)
        first = destinationBox();
    focusBox(first, true);
}

QWidget* DirectTransferPage::sourceBox() const
{
    // The cast gives both branches a common type, as the two widget classes have only a base class
    // in common.
    return sourceList ? static_cast<QWidget*>(sourceList) : sourceAccount;
}

QWidget* DirectTransferPage::destinationBox() const
{
    return destinationList ? static_cast<QWidget*>(destinationList) : destinationAccount;
}

QString DirectTransferPage::sourceText() const
{
    return sourceList ? sourceList->currentText() : sourceAccount->text();
}

QString DirectTransferPage::destinationText() const
{
    return destinationList ? destinationList->currentText() : destinationAccount->text();
}

void DirectTransferPage::buildDescription()
{
    // Runs when the description box takes the focus and replaces what it held if the page's
    // condition is met. Bank to cash box rebuilds it even with nothing chosen, the account page
    // needs a debited code, and the others need a destination text.
    const TransferPageSpec& s = transferSpec(m_kind);
    bool build = true;
    if (s.describeWhen == TransferDescriptionWhen::DestinationText)
        build = !destinationText().isEmpty();
    else if (s.describeWhen == TransferDescriptionWhen::DestinationCode)
        build = !destinationCode->text().isEmpty();
    if (build)
        m_note->setText(
            transferDescription(m_kind, sourceText(), destinationText(), dateText(), documentNumber()));
}

void DirectTransferPage::pickAccount(bool source)
{
    // Pages with choosers have no account lines, so there is nothing to fill.
    if (!sourceAccount)
        return;
    QLineEdit* box = source ? sourceAccount : destinationAccount;
    QLabel* code = source ? sourceCode : destinationCode;
    QLabel* other = source ? destinationCode : sourceCode;
    CounterPartyPickRequest request;
    request.TH_ViewKind = m_context.mode.partiesView ? THVK_Guys : THVK_AccCode;
    // The credited side is picked under the creditors' heading and the debited side under the
    // debtors'.
    request.Demand_Code_On = source ? m_context.headings.creditors : m_context.headings.debtors;
    request.PartyKindFilter = PKF_All;
    request.owner = this;
    // The same account on both sides is refused at once and the picker opens again.
    for (;;) {
        const CounterPartyPickAnswer answer = PickCounterParty(request);
        // Cancelling keeps the earlier name and code.
        if (!answer.available || answer.modalResult != CPR_OK)
            return;
        if (answer.Selected_TH.TH_SelectedKind == SK_NonSelected) {
            ShowInfoMessage(u"لطفا\""_s + u" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
            box->clear();
            code->clear();
            return;
        }
        // Trimmed before the comparison, because padding would hide that both sides hold the same
        // account. An empty code passes here and is refused later by validate.
        const QString chosen = answer.Selected_TH.TH_Dem_AccCode.trimmed();
        if (!chosen.isEmpty() && chosen == other->text().trimmed()) {
            ShowInfoMessage(source ? u"اين حساب به عنوان حساب مقصد انتخاب شده است."_s
                                   : u"اين طرف حساب به عنوان حساب مبدا انتخاب شده است."_s);
            continue;
        }
        // The name and the code are always set or cleared together, since the user sees the name
        // but the posting uses the code.
        box->setText(answer.Selected_TH.TH_Name);
        code->setText(chosen);
        return;
    }
}

void DirectTransferPage::quickCreate(bool bank)
{
    bool ok = false;
    // Called by its registered name, with the page passed as a plain QObject pointer as the
    // operation expects.
    const QVariantMap answer =
        CallFormOperation(kDirectQuickCreateOperation,
                          {bank ? u"Bank"_s : u"Sandogh"_s, QVariant::fromValue<QObject*>(this)}, &ok)
            .toMap();
    // Only Ran is tested, not Created: once the dialog was shown the lists are read again, even if
    // no row was made.
    if (!ok || !answer.value(u"Ran"_s).toBool())
        return;
    // The form's pages read their lists again; here the bank to cash box page goes back to its bank.
    emit moneyAccountCreated(bank);
    if (bank && m_kind == Fs_VarizB2S)
        sourceList->setFocus();
}

void DirectTransferPage::refreshMoneyLists(bool banks)
{
    const TransferPageSpec& s = transferSpec(m_kind);
    // A list that was never read is skipped, as it gets the new row when it is first read. Only a
    // side of the kind just created is touched.
    if (sourceList && sourceList->listed() && sourceIsBank() == banks)
        readList(sourceList, banks, {});
    // The source has to be left out again here, or a new bank would bring the source back into the
    // destination list of a bank to bank page.
    if (destinationList && destinationList->listed() && destinationIsBank() == banks)
        readList(destinationList, banks, s.excludesSource ? sourceList->code() : QString());
}

bool DirectTransferPage::validate(QString& debit, QString& credit)
{
    const TransferPageSpec& s = transferSpec(m_kind);
    // Both results are written before the tests, so after a false answer they may hold empty
    // codes.
    credit = sourceCode->text().trimmed();
    debit = destinationCode->text().trimmed();
    struct Check {
        const QString* code;
        const TransferSideSpec* side;
        QWidget* box;
    };
    // The checks point at the codes, so swapping them changes which side is asked for first and
    // not which account is debited. With both sides empty on bank to cash box, the message is the
    // cash box's.
    Check first{&credit, &s.source, sourceBox()};
    Check second{&debit, &s.destination, destinationBox()};
    // On bank to cash box the cash box (the debited side) is asked for first.
    if (s.cashBoxFirst && s.destination.kind == TransferSide::CashBox)
        std::swap(first, second);
    for (const Check& c : {first, second})
        if (c.code->isEmpty()) {
            refuse(transferText(c.side->missing), c.box);
            return false;
        }
    if (m_note->text().trimmed().isEmpty()) {
        refuse(u"لطفا ابتدا شرح را وارد نماييد"_s, m_note);
        return false;
    }
    return checkAmountAndDate(transferText(s.dateMessage), false);
}

QString DirectTransferPage::payingAccount() const
{
    // The account to account page names no paying account; the other pages give their source.
    return m_kind == FS_Hesab ? QString() : sourceCode->text().trimmed();
}

QString DirectTransferPage::closeTestText() const
{
    // Bank to cash box asks when either of its own choosers holds a choice.
    if (m_kind == Fs_VarizB2S)
        return (sourceText() + destinationText()).trimmed();
    return {};
}

QWidget* DirectTransferPage::nextAfter(QObject* watched) const
{
    // Gives the Enter order. Cash box to bank runs source, destination, amount, number,
    // description, save; a page with a charge box has it between number and description, and the
    // account page begins with the destination. The date leads to the amount, and a widget outside
    // the order gets null.
    const bool destinationFirst = transferSpec(m_kind).destinationFirst;
    QWidget* first = destinationFirst ? destinationBox() : sourceBox();
    QWidget* second = destinationFirst ? sourceBox() : destinationBox();
    if (watched == first)
        return second;
    if (watched == second || watched == m_date)
        return m_amount;
    if (watched == m_amount)
        return m_number;
    if (watched == m_number)
        return m_charge ? static_cast<QWidget*>(m_charge) : m_note;
    if (watched == m_charge)
        return m_note;
    if (watched == m_note)
        return m_save;
    return nullptr;
}

bool DirectTransferPage::eventFilter(QObject* watched, QEvent* event)
{
    // Built on entering the box, before the base class handles the event, so the user finds the
    // text ready to correct.
    if (watched == m_note && event->type() == QEvent::FocusIn)
        buildDescription();
    return DirectPage::eventFilter(watched, event);
}

bool DirectTransferPage::pageKey(QObject* watched, int key, Qt::KeyboardModifiers modifiers)
{
    if (sourceAccount && (watched == sourceAccount || watched == destinationAccount)) {
        // A plus sign reaches Qt in different ways: from the keypad, as Shift with Plus, or as
        // Shift with Equal, depending on the keyboard and its layout.
        const bool plus = (key == Qt::Key_Plus && modifiers.testFlag(Qt::KeypadModifier)) ||
                          (key == Qt::Key_Plus && modifiers.testFlag(Qt::ShiftModifier)) ||
                          (key == Qt::Key_Equal && modifiers.testFlag(Qt::ShiftModifier));
        if (key == Qt::Key_F2 || plus) {
            pickAccount(watched == sourceAccount);
            return true;
        }
    }
    // On a chooser F2 creates an account of that side's own kind, so the two sides of cash box to
    // bank offer different dialogs.
    if (key == Qt::Key_F2 && (watched == sourceList || watched == destinationList)) {
        const bool bank = watched == sourceList ? sourceIsBank() : destinationIsBank();
        quickCreate(bank);
        return true;
    }
    return false;
}

} // namespace accounts
