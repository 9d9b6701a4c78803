/*
 * Builds the voucher-line dialog, fills it from account lookups and lets it close with OK only
 * once the line passes the checks. Text put into the code box, typed or set by a picker, runs
 * SEdit1Change, which shows the account's path, name and balance; Enter there runs SEdit1Enter,
 * which tests that the account may carry a line and brings in its description. The search methods
 * end by writing to that same box, so they share this path. eventFilter routes the keys of the
 * controls to the same methods as the buttons. The opener sets Ftype and the other public fields
 * first, since ShowModal applies them through FormShow before the dialog runs.
 */
#include "UNVoucher.h"

#include "UDefined_Value.h"
#include "USearchFreeTafzil.h"
#include "USearchGuyTafzil.h"
#include "VoucherEditorCommon.h"
#include "VoucherLineChecks.h"

#include "base/ErrorLog.h"
#include "base/TextUtils.h"
#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM2.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace sa = server::accounts;

namespace
{

// Indexed by level minus one: SEdit1Change takes entry matched - 1, so a text of the second
// level's length that finds no account gives the second message.
const char* const kCodeNotFound[4] = {"کد گروه صحيح نمي باشد", "کد کل صحيح نمي باشد", "کد معين صحيح نمي باشد",
                                      "کد تفصيل صحيح نمي باشد"};
// The defined descriptions of voucher lines.
constexpr int kArticleKind = 12;
constexpr int kArticleTyp = 0;

// Auto-default is off because QDialog would otherwise let Enter in another control click one of
// these buttons, while here Enter moves from field to field.
QPushButton* toolButton(QWidget* parent, const QString& text, const QString& hint)
{
    auto* b = new QPushButton(text, parent);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFNVoucher::TFNVoucher(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : QDialog(owner), m_connection(connection), m_userCode(userCode)
{
    // LogFormError is given this name with each engine error, so it identifies the dialog in the
    // log.
    setObjectName(u"FNVoucher"_s);
    setWindowTitle(u"ايجاد حساب جديد در سند"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWhatsThis(u"141010"_s);
    // Read once and kept for the dialog's life: SEdit1Change, SearchLevel and the account lookups
    // all measure a code against these lengths.
    m_lengths = sa::readLevelLengths(m_connection->engineConnection());

    auto* root = new QVBoxLayout(this);
    cxHeader1 = new QWidget(this);
    auto* h1 = new QHBoxLayout(cxHeader1);
    h1->setContentsMargins(0, 0, 0, 0);
    const char* h1Texts[3] = {"F7 = جستجوي درختي", "F6 = جستجو در تمام کدها", "F5 = جستجو در سطح خاص"};
    for (int i = 0; i < 3; ++i) {
        cxHeader1Section[i] = toolButton(cxHeader1, QString::fromUtf8(h1Texts[i]), {});
        cxHeader1Section[i]->setFlat(true);
        h1->addWidget(cxHeader1Section[i]);
    }
    root->addWidget(cxHeader1);
    cxHeader2 = new QWidget(this);
    auto* h2 = new QHBoxLayout(cxHeader2);
    h2->setContentsMargins(0, 0, 0, 0);
    const char* h2Texts[2] = {"F3 = جستجوي در تفضيل هاي يگانه اشخاص", "F4 = جستجو در مراکز هزينه"};
    for (int i = 0; i < 2; ++i) {
        cxHeader2Section[i] = toolButton(cxHeader2, QString::fromUtf8(h2Texts[i]), {});
        cxHeader2Section[i]->setFlat(true);
        h2->addWidget(cxHeader2Section[i]);
    }
    root->addWidget(cxHeader2);

    auto* form = new QFormLayout;
    root->addLayout(form);
    auto* codeRow = new QHBoxLayout;
    SEdit1 = new QLineEdit(this);
    SEdit1->setObjectName(u"SEdit1"_s);
    SEdit1->setLayoutDirection(Qt::LeftToRight);
    codeRow->addWidget(SEdit1);
    SpeedButton4 = toolButton(this, u"ک"_s, u"ايجاد حساب کل جديد"_s);
    SpeedButton3 = toolButton(this, u"م"_s, u"ايجاد حساب معين جديد"_s);
    SpeedButton5 = toolButton(this, u"ت"_s, u"ايجاد حساب تفضيل جديد"_s);
    ChangeCode_Btn = toolButton(this, u"..."_s, u"تغيير کد حساب"_s);
    for (QPushButton* b : {SpeedButton4, SpeedButton3, SpeedButton5, ChangeCode_Btn})
        codeRow->addWidget(b);
    form->addRow(u"کد حساب :"_s, codeRow);
    Label3 = new QLabel(this);
    form->addRow(u"نام حساب :"_s, Label3);
    auto* balanceRow = new QHBoxLayout;
    CX_Mande = new QLineEdit(this);
    CX_Mande->setReadOnly(true);
    CX_Mande->setLayoutDirection(Qt::LeftToRight);
    LMande = new QLabel(this);
    balanceRow->addWidget(CX_Mande);
    balanceRow->addWidget(LMande);
    form->addRow(u"مانده :"_s, balanceRow);

    auto* pathBox = new QGroupBox(u"  درختواره حساب انتخاب شده:  "_s, this);
    auto* pathForm = new QFormLayout(pathBox);
    LbGrohName = new QLabel(pathBox);
    LbKollName = new QLabel(pathBox);
    LbMoeinName = new QLabel(pathBox);
    LbTafzilName = new QLabel(pathBox);
    pathForm->addRow(u"گروه"_s, LbGrohName);
    pathForm->addRow(u"کــــل"_s, LbKollName);
    pathForm->addRow(u"معين"_s, LbMoeinName);
    pathForm->addRow(u"تفضيل"_s, LbTafzilName);
    root->addWidget(pathBox);

    auto* lineForm = new QFormLayout;
    root->addLayout(lineForm);
    OEdit1 = new AmountEdit(this);
    OEdit1->setLayoutDirection(Qt::LeftToRight);
    lineForm->addRow(u"مبلغ :"_s, OEdit1);
    ListBox1 = new QListWidget(this);
    ListBox1->addItems({u"بـــــــــدهکار"_s, u"بستانکــــــار"_s});
    // No side is chosen at first. Row 0 is debit and row 1 credit, and BitBtn1Click hands the row
    // number on as the side, so -1 reaches the check as "none chosen".
    ListBox1->setCurrentRow(-1);
    ListBox1->setMaximumHeight(48);
    lineForm->addRow(u"نوع عملکرد :"_s, ListBox1);
    auto* descRow = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    // QLineEdit applies the limit to setText as well, so a description joined by fillDescription
    // or taken from a list is also cut at 240 characters.
    Edit1->setMaxLength(240);
    SpeedButton1 = toolButton(this, u"..."_s, {});
    descRow->addWidget(Edit1);
    descRow->addWidget(SpeedButton1);
    lineForm->addRow(u"شرح :"_s, descRow);
    Edit2 = new QPlainTextEdit(this);
    Edit2->setMaximumHeight(60);
    lineForm->addRow(u"توضيح :"_s, Edit2);
    ExtLookup1 = new QComboBox(this);
    ExtLookup1->setVisible(false); // the opener's choice; the user does not change it
    lineForm->addRow(QString(), ExtLookup1);

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(u"تائید  Ctrl+S"_s, this);
    BitBtn2 = new QPushButton(u"انصراف  Esc"_s, this);
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    root->addLayout(buttons);

    // The code box listens to textChanged, which setText emits too, so codes from pickers and from
    // CreateAccount are looked up like typed ones. The description listens to textEdited, which
    // only the user's editing emits, so text set by code starts no completion.
    connect(SEdit1, &QLineEdit::textChanged, this, [this] { SEdit1Change(); });
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) { Edit1Change(t); });
    // The header buttons make the same searchKeysActive test as F3 to F7 in eventFilter; a click
    // does nothing while the code box is disabled or holds text that is not a number.
    connect(cxHeader1Section[0], &QPushButton::clicked, this, [this] {
        if (searchKeysActive())
            TreeSearch(false);
    });
    connect(cxHeader1Section[1], &QPushButton::clicked, this, [this] {
        if (searchKeysActive())
            SearchAll();
    });
    connect(cxHeader1Section[2], &QPushButton::clicked, this, [this] {
        if (searchKeysActive())
            SearchLevel();
    });
    connect(cxHeader2Section[0], &QPushButton::clicked, this, [this] {
        if (searchKeysActive())
            SearchGuy();
    });
    connect(cxHeader2Section[1], &QPushButton::clicked, this, [this] {
        if (searchKeysActive())
            SearchExP();
    });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { CreateAccount(1); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { CreateAccount(2); });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] { CreateAccount(3); });
    connect(ChangeCode_Btn, &QPushButton::clicked, this, [this] { TreeSearch(true); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // The dialog sees the keys before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

int TFNVoucher::ShowModal()
{
    FormShow();
    return ModalRunner::exec(*this);
}

// Adapts the controls to Ftype and then picks the first field the user can work in. It must run
// after the opener has set Ftype and Can_Edit_Record, because both are read only here and later
// changes to Can_Edit_Record have no effect on the controls.
void TFNVoucher::FormShow()
{
    if (Ftype == QLatin1String("New")) {
        ChangeCode_Btn->setVisible(false);
        BitBtn1->setText(u"ذخيره"_s);
    } else if (Ftype == QLatin1String("Edit")) {
        // With "Edit", this one right governs both the side and the change of account.
        // Can_Edit_Record can only narrow it further: when false it also locks the amount, leaving
        // the description and the note open.
        const bool mayChangeSide = CurrentAccess.FGM_ChangeArticleType;
        ListBox1->setEnabled(mayChangeSide);
        ChangeCode_Btn->setEnabled(mayChangeSide);
        if (!Can_Edit_Record) {
            ListBox1->setEnabled(false);
            ChangeCode_Btn->setEnabled(false);
            OEdit1->setEnabled(false);
        }
        // Disabling the code box also makes searchKeysActive false, which stops F3 to F7 and the
        // buttons of both headers, so the account can then be changed only through ChangeCode_Btn.
        SEdit1->setEnabled(false);
        ExtLookup1->setEnabled(false);
        cxHeader1->setEnabled(false);
        BitBtn1->setText(u"اصلاح"_s);
    }
    if (SEdit1->isEnabled())
        SEdit1->setFocus();
    else if (OEdit1->isEnabled())
        OEdit1->setFocus();
    else
        Edit1->setFocus();
}

void TFNVoucher::say(const QString& text, QWidget* focus)
{
    ShowInfoAndFocus(text, focus);
}

// Queries only when the text is exactly as long as a level's code. With lengths 1, 3, 5 and 9, "1"
// and "123" are looked up, while "12" returns early and leaves the labels as they were.
void TFNVoucher::SEdit1Change()
{
    const QString text = SEdit1->text();
    QLabel* const labels[4] = {LbGrohName, LbKollName, LbMoeinName, LbTafzilName};
    if (text.isEmpty()) {
        accounts::ShowAccountPath(labels, {});
        return;
    }
    // A level of length 0 is passed over, so it cannot match. If two levels had the same length,
    // the deeper one would win, as the loop keeps the last match.
    int matched = 0;
    for (int n = 1; n <= 4; ++n)
        if (m_lengths.of(n) > 0 && text.size() == m_lengths.of(n))
            matched = n;
    if (!matched)
        return;
    accounts::TypedAccount account;
    try {
        account = accounts::lookupTypedAccount(m_connection->engineConnection(), m_lengths, text, m_userCode);
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(e.serverMessage());
        return;
    }
    if (!account.found) {
        say(QString::fromUtf8(kCodeNotFound[matched - 1]), SEdit1);
        return;
    }
    accounts::ShowAccountPath(labels, account.path);
    Label3->setText(account.name);
    showBalance(account);
    // After a group or general code more digits are expected, so the cursor goes to the end and
    // typing continues into the next level.
    if (matched <= 2) {
        SEdit1->setFocus();
        SEdit1->setCursorPosition(SEdit1->text().size());
    }
}

// Shows the balance of the code now in the box without touching its path or name. An empty box
// passes a default account, which showBalance turns into a zero balance.
void TFNVoucher::ShowAccountBalance()
{
    const QString code = SEdit1->text().trimmed();
    showBalance(code.isEmpty() ? accounts::TypedAccount{}
                               : accounts::lookupTypedAccount(m_connection->engineConnection(), m_lengths,
                                                              code, m_userCode));
}

void TFNVoucher::showBalance(const accounts::TypedAccount& account)
{
    // An account outside the user's list keeps its path and name, never its turnover.
    CX_Mande->clear();
    // Both fields are emptied before the visibility test, so the early return cannot leave the
    // previous account's balance beside the new account's name.
    LMande->clear();
    if (account.found && !account.visible)
        return;
    // No account: no turnover, shown as a zero balance.
    const accounts::VoucherBalanceState b = accounts::voucherBalance(account.debit, account.credit);
    // Debit 500 against credit 200 is DebitLarger and shows "بد"; the reverse shows "بس". Equal
    // totals, including the zeros of an account not found, show "ندارد".
    CX_Mande->setText(b.difference.formatGrouped());
    LMande->setText(b.state == accounts::VoucherBalance::DebitLarger    ? u"بد"_s
                    : b.state == accounts::VoucherBalance::CreditLarger ? u"بس"_s
                                                                        : u"ندارد"_s);
}

// Needs all three: the account exists, its level may carry lines, and the user may see it.
// DoSearch uses this to decide whether a picked code is kept.
bool TFNVoucher::isPostableForUser(const QString& code)
{
    const auto account =
        accounts::lookupTypedAccount(m_connection->engineConnection(), m_lengths, code, m_userCode);
    return account.found && account.postable && account.visible;
}

// Sets the description with edFromCode raised, so Edit1Change returns at once if it is reached
// during the assignment and does not complete text that came from code.
void TFNVoucher::setDescriptionQuietly(const QString& text)
{
    edFromCode = true;
    Edit1->setText(text);
    edFromCode = false;
}

// Joins the account's own description and Last_Note with a space: "Rent" and "May" give "Rent
// May". With just one of them, that one is used; with neither, what the user already typed stays.
void TFNVoucher::fillDescription(const QString& descInSanad)
{
    if (!descInSanad.isEmpty() && !Last_Note.isEmpty())
        setDescriptionQuietly(descInSanad + QLatin1Char(' ') + Last_Note);
    else if (!descInSanad.isEmpty())
        setDescriptionQuietly(descInSanad);
    else if (!Last_Note.isEmpty())
        setDescriptionQuietly(Last_Note);
}

// Accepts the typed code and moves on to the amount. Unlike SEdit1Change it looks up a text of any
// length, and it insists on a postable account the user may see, so a group code that showed its
// path there can still be refused here.
void TFNVoucher::SEdit1Enter()
{
    const QString code = SEdit1->text().trimmed();
    if (code.isEmpty()) {
        say(u"کد حساب را وارد نماييد"_s, SEdit1);
        return;
    }
    accounts::TypedAccount account;
    try {
        account = accounts::lookupTypedAccount(m_connection->engineConnection(), m_lengths, code, m_userCode);
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(e.serverMessage());
        return;
    }
    if (!account.found || !account.postable || !account.visible) {
        say(accounts::NotPostableAccountText(), SEdit1);
        return;
    }
    Label3->setText(account.name);
    fillDescription(account.descInSanad);
    OEdit1->setFocus();
}

// Chooses the level from how much of the code is typed and filters by the complete part above it.
// With lengths 1, 3, 5 and 9, "12" is shorter than 3, so general accounts starting with "1" are
// offered; "1234" offers subsidiary accounts starting with "123".
void TFNVoucher::SearchLevel()
{
    SearchFilter.clear();
    const int n = int(SEdit1->text().size());
    if (n < m_lengths.of(1)) {
        SearchType = SGoroh;
    } else if (n < m_lengths.of(2)) {
        SearchType = SKoll;
        SearchFilter = SEdit1->text().left(m_lengths.of(1));
    } else if (n < m_lengths.of(3)) {
        SearchType = SMoein;
        // The last step uses <= where the others use <, so a complete detail code still searches
        // among the details of its subsidiary account.
        SearchFilter = SEdit1->text().left(m_lengths.of(2));
    } else if (n <= m_lengths.of(4)) {
        SearchType = STafzil;
        SearchFilter = SEdit1->text().left(m_lengths.of(3));
    } else {
        // Longer than any code: no level fits, so every account is offered.
        SearchType = AllCode;
    }
    DoSearch(SearchType, SearchFilter);
}

void TFNVoucher::SearchAll()
{
    SearchType = AllCode;
    SearchFilter.clear();
    DoSearch(SearchType, SearchFilter);
}

void TFNVoucher::DoSearch(TSearchType level, const QString& prefix)
{
    // Until a postable account the user sees is chosen or the search is cancelled.
    for (;;) {
        // A new search window is built on each turn with the same level and prefix, so a refused
        // choice brings the user back to the same search. It opens just below the code box.
        TFSearchCode search(m_connection, m_userCode, level, prefix, this);
        search.move(SEdit1->mapToGlobal(QPoint(0, SEdit1->height())));
        if (search.ShowModal() != MrOk)
            return;
        const SearchCodeChoice choice = search.Selected();
        // Setting the text runs SEdit1Change at once, so path and balance appear before the test
        // below. A refused code is cleared again, which also empties the path.
        SEdit1->setText(choice.Acc_Code);
        if (!isPostableForUser(choice.Acc_Code.trimmed())) {
            ShowInfoMessage(accounts::NotPostableAccountText());
            SEdit1->clear();
            SEdit1->setFocus();
            continue;
        }
        Label3->setText(choice.Acc_Name.trimmed());
        // Finishes as if Enter had been pressed on the code, which fills the description and moves
        // the focus to the amount.
        SEdit1Enter();
        return;
    }
}

namespace
{

// A template because the two pickers are used only through ShowModal, Acc_Code and Acc_Name.
// Cancelling leaves code and name untouched.
template <class Picker> void takeDetailAccount(Picker& picker, QLineEdit* code, QLabel* name)
{
    if (picker.ShowModal() != MrOk)
        return;
    // The code goes in first: its change signal runs the lookup, which writes its own name to the
    // label, and the picker's name must come after it to stay.
    code->setText(picker.Acc_Code());
    name->setText(picker.Acc_Name());
    if (!code->text().isEmpty()) {
        code->setFocus();
        code->setCursorPosition(int(code->text().size()));
    }
}

} // namespace

void TFNVoucher::SearchGuy()
{
    TFSearchGuyTafzil picker(m_connection, m_userCode, this);
    takeDetailAccount(picker, SEdit1, Label3);
}

void TFNVoucher::SearchExP()
{
    TFSearchFreeTafzil picker(m_connection, this);
    takeDetailAccount(picker, SEdit1, Label3);
}

void TFNVoucher::SpeedButton1Click()
{
    TFDefined_Value list(m_connection, this);
    list.Defined_Value_Type = DFT_Article;
    list.cxTextEdit1->setText(Edit1->text());
    if (list.ShowModal() != MrOk)
        return;
    // The chosen note replaces the whole description, and the cursor is put at its end so that the
    // user can add to it.
    setDescriptionQuietly(list.GetSelectedNote());
    Edit1->setFocus();
    Edit1->setCursorPosition(int(Edit1->text().size()));
}

void TFNVoucher::TreeSearch(bool fromChangeButton)
{
    AccountPickRequest request;
    request.view = AccountPickView::Tree;
    request.lockView = true;
    request.owner = this;
    const AccountPickAnswer answer = PickAccount(request);
    // Without an available picker nothing changes. If the picker ran but nothing was chosen, code,
    // name and description are all emptied.
    if (!answer.available)
        return;
    SEdit1->setText(answer.chosen ? answer.accCode : QString());
    Label3->setText(answer.chosen ? answer.accName : QString());
    setDescriptionQuietly(answer.chosen ? answer.accDesc : QString());
    // From F7 the focus goes to the amount, or back to the code if none was chosen. From the
    // change button the code box is disabled, so the choice is between the amount and, when that
    // is locked, the description.
    if (!fromChangeButton)
        (answer.chosen ? static_cast<QWidget*>(OEdit1) : SEdit1)->setFocus();
    else
        (OEdit1->isEnabled() ? static_cast<QWidget*>(OEdit1) : Edit1)->setFocus();
}

// Tests the create right before opening anything. The operation receives the level page and this
// dialog, and an empty answer leaves the present code in place.
void TFNVoucher::CreateAccount(int page)
{
    if (!CurrentAccess.F_Account.contains(TypeItem::TI_Create)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    const QString code =
        CallFormOperation(u"CreateLevelAccount"_s, {page, QVariant::fromValue<QObject*>(this)}).toString();
    // The typed code is read by its key on every change, so the new account is found at once.
    if (!code.isEmpty())
        SEdit1->setText(code);
}

// Without FDM2 the answer is empty. Edit1Change takes that as no completion, while Edit1Insert
// puts it in place of the typed number.
QString TFNVoucher::definedDescription(const QString& text, const QString& how)
{
    return FDM2 ? FDM2->Search(text, kArticleKind, kArticleTyp, how) : QString();
}

void TFNVoucher::Edit1Change(const QString& text)
{
    if (edFromCode)
        return;
    // One change after Delete or Backspace is let through uncompleted; otherwise the tail the user
    // has just removed would be put back at once.
    if (m_skipCompletion) {
        m_skipCompletion = false;
        return;
    }
    const QString found = definedDescription(text, u"Name"_s);
    // Only a longer text counts as a completion. If 3 characters are typed and 10 come back, the
    // last 7 are selected, so the next key typed replaces them and the user can carry on with
    // different words.
    if (found.size() > text.size()) {
        setDescriptionQuietly(found);
        Edit1->setSelection(int(text.size()), int(found.size() - text.size()));
    }
}

// A number is taken as the key of a defined description and replaced by its text; anything else,
// including an empty box, opens the list.
void TFNVoucher::Edit1Insert()
{
    const QString trimmed = Edit1->text().trimmed();
    if (!trimmed.isEmpty() && IsNumericText(trimmed)) {
        setDescriptionQuietly(definedDescription(trimmed, u"Num"_s));
        Edit1->setCursorPosition(int(Edit1->text().size()));
        return;
    }
    SpeedButton1Click();
}

// Gathers the controls into one entry and leaves the verdict to checkVoucherLine. A refusal or an
// engine error keeps the dialog open with everything typed still in place.
bool TFNVoucher::BitBtn1Click()
{
    accounts::VoucherLineEntry entry;
    entry.code = SEdit1->text();
    entry.accountName = Label3->text();
    entry.amount = OEdit1->value();
    entry.side = ListBox1->currentRow();
    entry.description = Edit1->text();
    accounts::VoucherLineRules rules;
    rules.visibleOnly = true;
    rules.userCode = m_userCode;
    // EditedLineId counts only with "Edit"; a new line passes 0, so no existing amount is taken
    // off the totals.
    rules.editedLineId = Ftype == QLatin1String("Edit") ? EditedLineId : 0;
    accounts::VoucherLineVerdict verdict;
    try {
        verdict = accounts::checkVoucherLine(m_connection->engineConnection(), entry, rules);
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(e.serverMessage());
        return false;
    }
    if (!verdict.ok) {
        ShowInfoMessage(verdict.message);
        switch (verdict.focus) {
        case accounts::LineField::Code:
            SEdit1->setFocus();
            break;
        case accounts::LineField::Description:
            Edit1->setFocus();
            break;
        case accounts::LineField::Side:
            ListBox1->setFocus();
            // The first row is selected along with the focus, so the arrow keys start from debit,
            // and confirming again without a move enters the line as debit.
            ListBox1->setCurrentRow(0);
            break;
        default:
            OEdit1->setFocus();
            if (verdict.selectAmount)
                OEdit1->selectAll();
            break;
        }
        return false;
    }
    accept();
    return true;
}

bool TFNVoucher::searchKeysActive() const
{
    const QString text = SEdit1->text();
    return SEdit1->isEnabled() && (text.isEmpty() || IsNumericText(text));
}

// A code that is not in the list is added as its own caption, so the opener gets back exactly what
// it set. An empty code with no entry selects index -1, and expenseCenter then returns an empty
// string.
void TFNVoucher::setExpenseCenter(const QString& code)
{
    int i = ExtLookup1->findData(code);
    if (i < 0 && !code.isEmpty()) {
        ExtLookup1->addItem(code, code);
        i = ExtLookup1->count() - 1;
    }
    ExtLookup1->setCurrentIndex(i);
}

QString TFNVoucher::expenseCenter() const
{
    return ExtLookup1->currentData().toString();
}

// Returning true keeps the key from the control that was to receive it; all other keys, such as
// Esc, go on to the normal handling. Keys that work anywhere are tested first, then those tied to
// one control.
bool TFNVoucher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    // Relies on Qt numbering the function keys in sequence. They are consumed even when searching
    // is off, so no control reacts to them.
    if (k >= Qt::Key_F3 && k <= Qt::Key_F7) {
        if (searchKeysActive()) {
            switch (k) {
            case Qt::Key_F3:
                SearchGuy();
                break;
            case Qt::Key_F4:
                SearchExP();
                break;
            case Qt::Key_F5:
                SearchLevel();
                break;
            case Qt::Key_F6:
                SearchAll();
                break;
            default:
                TreeSearch(false);
                break;
            }
        }
        return true;
    }
    if (k == Qt::Key_S && (key->modifiers() & Qt::ControlModifier)) {
        BitBtn1Click();
        return true;
    }
    if (watched == SEdit1 && enter) {
        SEdit1Enter();
        return true;
    }
    if (watched == OEdit1) {
        if (enter) {
            // For a new line Enter leads to the side, with debit preselected. When correcting, it
            // skips to the description so that the existing side is not overwritten.
            if (Ftype == QLatin1String("New")) {
                ListBox1->setCurrentRow(0);
                ListBox1->setFocus();
            } else {
                Edit1->setFocus();
            }
            return true;
        }
        if (k == Qt::Key_Minus)
            return true; // amounts are never typed negative
        if (k == Qt::Key_Plus) {
            try {
                // Plus multiplies by a thousand, so 5 becomes 5,000 and a second press makes it
                // 5,000,000.
                OEdit1->setValue(OEdit1->value() * 1000);
            } catch (const CurrencyOverflow&) {
                // An amount that would leave the range keeps its value, as any edit that leaves no amount.
            }
            return true;
        }
    }
    if (watched == ListBox1 && enter) {
        Edit1->setFocus();
        return true;
    }
    if (watched == Edit1) {
        if (enter) {
            Edit2->setFocus();
            Edit2->moveCursor(QTextCursor::End);
            return true;
        }
        if (k == Qt::Key_Insert) {
            Edit1Insert();
            return true;
        }
        // Set before the control handles the key, because the resulting text change arrives
        // afterwards and Edit1Change must find the flag raised. In an empty box these keys change
        // nothing, so the flag would wrongly wait for the next typed letter.
        if ((k == Qt::Key_Delete || k == Qt::Key_Backspace) && !Edit1->text().isEmpty())
            m_skipCompletion = true;
    }
    // Enter leaves the note for the confirm button instead of starting a new line in it.
    if (watched == Edit2 && enter) {
        BitBtn1->setFocus();
        return true;
    }
    // With auto-default off, a QPushButton does not react to Enter by itself, so the confirmation
    // is run from here.
    if (watched == BitBtn1 && enter) {
        BitBtn1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
