/*
 * Maintains the additions and deductions that invoices can carry: a tree picks one of eight lists,
 * a grid shows its definitions, and buttons or F2, F3 and F4 add, delete and edit them. The list
 * code ties everything together: findList turns it into a row of kLists, from which the functions
 * in namespace company take the filters, captions, dialog kind and account source. Those functions
 * do the asking, the database work and the messages, and return whether the caller should re-read.
 * TFOU keeps the current code in m_nJadval and the fetched rows in m_rows; grid items hold indexes
 * into m_rows, so the grid and m_rows must be refilled together, as readList does.
 */
#include "UOU.h"

#include "UF_OU.h"

#include "base/ErrorLog.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "server/company/OuProcedures.h"
#include "server/core/Visibility.h"
#include "server/engine/EngineError.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace
{

// One list of definitions. useType and kind are the values stored in OU_Use_Type and OU_Kind, and
// type is the matching dialog layout. The captions are UTF-8 bytes and need QString::fromUtf8
// before display.
struct OuList {
    int code; // N_JADVAL
    int useType;
    int kind;
    TF_OU::TForm_OU_Type type;
    const char* caption;
    const char* addCaption;
    const char* editCaption;
};

// The code follows from the other two numbers: 100 + 10 * useType + kind. Use type 2 with kind 1
// gives 121, the additions of the purchase return. Kind 1 is an addition, 0 a deduction. kGroups
// repeats these codes, so a new row here is not reachable in the tree until it is named there too.
const OuList kLists[] = {
    {100, 0, 0, TF_OU::Kasre_KH, "ليست موارد کسر شونده از فاکتور خريد", "موارد کسر شده از مبلغ فاکتور خريد",
     "اصلاح مشخصات مواردِ کسر شده از فاکتور خريد"},
    {101, 0, 1, TF_OU::Ezafe_KH, "ليست موارد اضافه شونده بر فاکتور خريد",
     "موارد اضافه شده به مبلغ فاکتور خريد", "اصلاح مشخصات مواردِ اضافه شده به فاکتور خريد"},
    {110, 1, 0, TF_OU::Kasre_FO, "ليست موارد کسر شونده از فاکتور فروش", "موارد کسر شده از مبلغ فاکتور فروش",
     "اصلاح مشخصات مواردِ کسر شده از فاکتور فروش"},
    {111, 1, 1, TF_OU::Ezafe_FO, "ليست موارد اضافه شونده بر فاکتور فروش",
     "موارد اضافه شده بر مبلغ فاکتور فروش", "اصلاح مشخصات مواردِ اضافه شده به فاکتور فروش"},
    {120, 2, 0, TF_OU::Kasre_BKh, "برگشت موارد ِکسر شونده از فاکتور خريد در فاکتور برگشت از خريد",
     "برگشتِ موارد کسر شده از فاکتور خريد در فاکتور برگشت از خريد",
     "اصلاح مشخصات موارد کسر شده از فاکتور برگشت از خريد"},
    {121, 2, 1, TF_OU::Ezafe_BKh, "برگشت ِموارد اضافه شونده بر فاکتور خريد در فاکتور برگشت از خريد",
     "برگشتِ موارد اضافه شده به فاکتور خريد در فاکتور برگشت از خريد",
     "اصلاح مشخصات موارد اضافه شده به فاکتور برگشت از خريد"},
    {130, 3, 0, TF_OU::Kasre_BFo, "برگشتِ موارد کسر شونده از فاکتور فروش در فاکتور برگشت از فروش",
     "برگشتِ موارد کسر شده از فاکتور فروش در فاکتور برگشت از فروش",
     "اصلاح مشخصات موارد کسر شده از فاکتور برگشت از فروش"},
    {131, 3, 1, TF_OU::Ezafe_BFo, "برگشتِ موارد اضافه شونده از فاکتور فروش در فاکتور برگشت از فروش",
     "برگشتِ موارد اضافه شده بر فاکتور فروش در فاکتور برگشت از فروش",
     "اصلاح مشخصات موارد اضافه شده بر فاکتور برگشت از فروش"},
};

// Returns a pointer into the constant table, valid for the whole run, or null for an unknown code.
// Callers test for null before using it.
const OuList* findList(int code)
{
    for (const OuList& l : kLists)
        if (l.code == code)
            return &l;
    return nullptr;
}

// What the outcome texts name: the income or expense the definition stands for, on its invoice. The
// return lists follow the pattern of the others, naming the return invoice.
QString subjectOf(const OuList& l)
{
    // Indexed by useType, so the order must stay 0 purchase, 1 sale, 2 purchase return, 3 sales
    // return; a fifth use type would need a fifth name here.
    static const char* const invoices[] = {"خريد", "فروش", "برگشت از خريد", "برگشت از فروش"};
    // Both arguments go in with one arg call, so text put in for %1 is not searched again for
    // place markers.
    return u"%1 اضافه شده به فاکتور %2"_s.arg(TF_OU::IsIncomeKind(l.type) ? u"درآمد"_s : u"هزينه"_s,
                                              QString::fromUtf8(invoices[l.useType]));
}

// New_OU's and Del_OU's refusals for the definitions of list `code` (none listed for a list this form
// does not hold); an answer neither success nor listed shows nothing.
Refusals<> newOuRefusals(int code)
{
    Refusals<> table{{}, {}, [](int answer) { return answer == server::company::OuCreated; }};
    if (const OuList* l = findList(code)) {
        // The subject is worked out once and put into each text, so a refusal names the same
        // income or expense and invoice as the success message does.
        const QString s = subjectOf(*l);
        table.listed = {{server::company::OuDuplicate, s + u" تکراري مي باشد"_s},
                        {server::company::OuAccountInvalid, u"کد حسابداري "_s + s + u" صحيح نمي باشد"_s}};
    }
    return table;
}

Refusals<> delOuRefusals(int code)
{
    Refusals<> table{{}, {}, [](int answer) { return answer == server::company::OuDeleted; }};
    if (const OuList* l = findList(code)) {
        const QString s = subjectOf(*l);
        table.listed = {{server::company::OuUsedInIssued, s + u" داراي کارکرد مي باشد"_s},
                        {server::company::OuUsedInTemporary, s + u" در يکي از فاکتورهاي موقت وجود دارد"_s},
                        {server::company::OuDeleteFailed, u"در حذف "_s + s + u" خطايي رخ داده است"_s}};
    }
    return table;
}

// What CallServer tells the user for `answer` under `table`: empty for a success.
QString ouRefusalText(const Refusals<>& table, int answer)
{
    // Listed answers are looked at before the success test, so a code present in the list gives
    // its text whatever succeeds says.
    for (const Refusal<NoFocus>& r : table.listed)
        if (r.code == answer)
            return r.text;
    if (table.succeeds(answer))
        return {};
    // arg is applied only when the text has a %1, because QString::arg warns at run time about a
    // missing place marker. An empty fallback therefore comes back empty, which callers take as
    // nothing to show.
    return table.otherwise.contains(u"%1") ? table.otherwise.arg(answer) : table.otherwise;
}

// One top-level entry of the tree with its two lists. The additions and deductions fields hold
// codes from kLists, and useType must agree with the one those codes have there.
struct Group {
    int useType;
    const char* caption;
    int additions; // list codes, additions first
    int deductions;
    const char* additionsCaption;
    const char* deductionsCaption;
};

// The array order is the order on screen, sales first; it is independent of the use type numbers.
const Group kGroups[] = {
    {1, "تعريف اضافات و کسورات فاکتور فروش", 111, 110, "اضافات فاکتور فروش", "کسورات فاکتور فروش"},
    {0, "تعريف اضافات و کسورات فاکتور خريــد", 101, 100, "اضافات فاکتور خريد", "کسورات فاکتور خريد"},
    {2, "اضافات و کسوراتِ بـــرگشتِ از خريد", 121, 120, "اضافات فاکتور برگشت از خريد",
     "کسورات فاکتور برگشت از خريد"},
    {3, "اضافات و کسوراتِ برگشت ِاز فروش", 131, 130, "اضافات فاکتور برگشت از فروش",
     "کسورات فاکتور برگشت از فروش"},
};

// Shares its number with kIdRole without a clash, since this one is used on NavBar items and the
// other on Grid items. kGroupRole has to differ because groups and lists sit in the same tree.
constexpr int kCodeRole = Qt::UserRole;      // a list item's N_JADVAL
constexpr int kGroupRole = Qt::UserRole + 1; // a group item's use type
constexpr int kIdRole = Qt::UserRole;        // a row's OU_Id

// The income or expense accounts a list's definitions post to, each with its code, account code and
// left-trimmed name. Limited by the user's visibility list, bound, when `visibleOnly`.
engine::ResultSet accountRows(const OuList& l, bool visibleOnly)
{
    // Which table is read depends on the nature of the account, not on addition or deduction. The
    // aliases give both tables the same column names, so the dialog handles either result alike.
    const bool income = TF_OU::IsIncomeKind(l.type);
    QString sql = income ? uR"sql(
        SELECT D_Code AS CODE, D_Acc_Code AS Acc_CODE, LTRIM(D_Name) AS
        Acc_Name FROM Daramad)sql"_s
                         : uR"sql(
                             SELECT H_Code AS CODE, H_Acc_Code AS Acc_CODE, LTRIM(H_Name) AS
                             Acc_Name FROM Hazineh)sql"_s;
    TMSQuery q(ActiveYearConnection());
    if (visibleOnly) {
        // Both the view name and the key column change with the account nature; they must match
        // the table chosen above or the condition would filter by the wrong codes.
        sql += u" WHERE "_s + server::core::visibleListCondition(income ? u"Vi_Daramad"_s : u"Vi_Hazineh"_s,
                                                                 income ? u"D_Code"_s : u"H_Code"_s);
        const engine::Params params = server::core::visibilityParams(CurrentUserCode);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
    }
    q.setSqlText(sql + u" ORDER BY CODE"_s);
    q.open();
    return q.rows();
}

// The native code of the error as text, or "0" when the error carries none, so a message that ends
// with the number never ends blank.
QString errorNumber(const engine::EngineError& e)
{
    return e.nativeCode().isEmpty() ? u"0"_s : e.nativeCode();
}

// Finds a group or a list item by the number stored under the role. The role also decides the
// level searched: group numbers are compared on top-level items, list codes on their children.
// That matters because a missing value reads as 0 through toInt, and 0 is a real use type,
// purchase.
QTreeWidgetItem* findItem(QTreeWidget* tree, int role, int value)
{
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree->topLevelItem(g);
        if (role == kGroupRole && group->data(0, kGroupRole).toInt() == value)
            return group;
        for (int i = 0; role == kCodeRole && i < group->childCount(); ++i)
            if (group->child(i)->data(0, kCodeRole).toInt() == value)
                return group->child(i);
    }
    return nullptr;
}

// The page has no parent when returned; the caller must hand it to a container that takes
// ownership, as Pages->addWidget does.
QWidget* helpPage(const QString& text)
{
    auto* page = new QWidget;
    auto* label = new QLabel(text, page);
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label);
    layout->addStretch();
    return page;
}

} // namespace

namespace company
{

// The text for a return value of New_OU. A success names the created subject; for anything else
// the refusal table decides, and the result may be empty. An unknown code has no subject, so even
// a success gives an empty text.
QString NewOuMessage(int code, int returnValue)
{
    const OuList* l = findList(code);
    if (l && returnValue == server::company::OuCreated)
        return subjectOf(*l) + u" به درستي ايجاد شد"_s;
    return ouRefusalText(newOuRefusals(code), returnValue);
}

// The counterpart of NewOuMessage for Del_OU, with the same rule that an empty result means there
// is nothing to show.
QString DelOuMessage(int code, int returnValue)
{
    const OuList* l = findList(code);
    if (l && returnValue == server::company::OuDeleted)
        return subjectOf(*l) + u" به درستي حذف شد"_s;
    return ouRefusalText(delOuRefusals(code), returnValue);
}

// Returns the procedure's own answer, refusals included, or 0 when the code is unknown, the dialog
// was not confirmed or the server raised an error. The caller re-reads its list on anything but 0,
// so these three cases must keep returning 0.
int DefineNewOu(int code, QWidget* owner, const QString& formName)
{
    const OuList* l = findList(code);
    if (!l)
        return 0;
    TF_OU dialog(owner);
    dialog.cxPageControl1->setCurrentWidget(dialog.CreateOU);
    // The kind is set before the accounts are handed over, and both before the dialog runs, since
    // the opener supplies everything it shows.
    dialog.SetForm_OU_Type(l->type);
    dialog.setWindowTitle(QString::fromUtf8(l->addCaption));
    // A new definition may only use accounts the user is allowed to see, hence the visibility
    // limit here and not in EditOuDefinition.
    dialog.SetAccountList(accountRows(*l, true));
    // F_OU points at a local object, so it is set just for the modal run and cleared right after
    // it; left set, it would dangle once this function returns.
    F_OU = &dialog;
    const int result = ModalRunner::exec(dialog);
    F_OU = nullptr;
    if (result != MrOk)
        return 0;

    // The dialog has closed but still exists on the stack, so its answers can be read now.
    // Use_Type and Kind come from the list and not from the user: code 110 sends use type 1 and
    // Kind false.
    engine::Params params{{u"Use_Type"_s, l->useType},
                          {u"Kind"_s, l->kind == 1},
                          {u"AccCode"_s, dialog.ChosenAccountCode()},
                          {u"Def_Desc"_s, dialog.Description()},
                          {u"IsActive"_s, dialog.IsActiveChosen()}};
    if (dialog.AutoCalcChosen()) {
        // Only the chosen default is passed; the procedure stores the other as 0.
        if (dialog.PercentChosen())
            params.insert(u"OU_DefPercent"_s, QVariant::fromValue(dialog.DefaultPercent()));
        else
            params.insert(u"OU_DefPrice"_s, QVariant::fromValue(dialog.DefaultPrice()));
        params.insert(u"OU_AutoCalc"_s, 1);
    } else {
        // Without automatic calculation both defaults are sent as explicit zeros together with the
        // flag 0, whatever is still typed in the dialog.
        params.insert(u"OU_DefPrice"_s, QVariant::fromValue(Currency()));
        params.insert(u"OU_DefPercent"_s, QVariant::fromValue(Currency()));
        params.insert(u"OU_AutoCalc"_s, 0);
    }
    const auto outcome = CallServer(
        {formName, u"New_OU;1"_s, params, [](const engine::EngineError&) { return DbInsertErrorText(); }},
        newOuRefusals(code));
    // A failed call has no answer of the procedure to interpret, so this is tested before
    // returnValue is used.
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return 0;
    }
    // CallServer supplies the text for refusals, while the success text has to be made here
    // because the refusal tables hold none.
    const QString message = outcome.succeeded() ? NewOuMessage(code, outcome.returnValue()) : outcome.text;
    if (!message.isEmpty())
        ShowInfoMessage(message);
    return outcome.returnValue();
}

// The rows of one list in order of creation id, or an empty set for an unknown code.
engine::ResultSet OuListRows(int code)
{
    const OuList* l = findList(code);
    if (!l)
        return {};
    // A definition whose account is no longer in the chart is not listed.
    TMSQuery q(ActiveYearConnection());
    // The column order is a contract: readers take values by position. 0 is the id, 1 the
    // description, 2 the account code, 3 the account name, 4 active, 5 automatic, 6 the percent, 7
    // the price. EditOuDefinition uses all eight and readList shows 1 to 3, so a new column
    // belongs at the end.
    q.setSqlText(uR"sql(
            SELECT o.OU_Id, o.OU_Def_Desc, o.OU_AccCode, LTRIM(a.Acc_Name) AS Acc_Name, o.OU_IsActive,
            o.OU_AutoCalc, o.OU_DefPercent, o.OU_DefPrice FROM OU o JOIN Accounting_Code a ON a.Acc_Code =
            o.OU_AccCode WHERE o.OU_Use_Type = :UseType AND o.OU_Kind = :Kind ORDER BY o.OU_Id)sql"_s);
    q.setParam(u"UseType"_s, l->useType);
    q.setParam(u"Kind"_s, l->kind);
    q.open();
    return q.rows();
}

// Returns false only when the user declines the question. A refusal or a server error still
// returns true, so the caller re-reads the list and shows what is really stored.
bool DeleteOuDefinition(int code, qint64 ouId, const QString& formName)
{
    if (AskMessage(u"مطمئن به حذف اين مورد هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return false;
    const auto outcome = CallServer({formName,
                                     u"Del_OU;1"_s,
                                     {{u"OU_ID"_s, ouId}},
                                     [](const engine::EngineError&) { return DbDeleteErrorText(); }},
                                    delOuRefusals(code));
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return true;
    }
    const QString message = outcome.succeeded() ? DelOuMessage(code, outcome.returnValue()) : outcome.text;
    if (!message.isEmpty())
        ShowInfoMessage(message);
    return true;
}

// Takes a row in the column order of OuListRows and returns true only after the row was written.
// The false results cover an unknown code, a cancelled dialog, a failed update and a row that has
// vanished.
bool EditOuDefinition(int code, const engine::Row& r, QWidget* owner, const QString& formName)
{
    const OuList* l = findList(code);
    if (!l)
        return false;
    const qint64 id = r.value(0).toLongLong();
    TF_OU dialog(owner);
    dialog.cxPageControl1->setCurrentWidget(dialog.CreateOU);
    dialog.SetForm_OU_Type(l->type);
    dialog.setWindowTitle(QString::fromUtf8(l->editCaption));
    // No visibility limit here: the account of an existing definition must be found in the list
    // even when this user could not choose it for a new one. The account is locked during an edit,
    // so the longer list offers no extra choice.
    dialog.SetAccountList(accountRows(*l, false));
    // Comes after SetAccountList, because the tab shown depends on whether the account is among
    // the listed ones. The two defaults arrive as raw Currency integers, so they are rebuilt with
    // fromRaw rather than converted from a decimal number.
    dialog.PresetDefinition(r.value(2).toString(), r.value(3).toString(), r.value(1).toString(),
                            r.value(4).toBool(), r.value(5).toBool(),
                            Currency::fromRaw(r.value(6).toLongLong()),
                            Currency::fromRaw(r.value(7).toLongLong()));
    F_OU = &dialog;
    const int result = ModalRunner::exec(dialog);
    F_OU = nullptr;
    if (result != MrOk)
        return false;

    const bool autoCalc = dialog.AutoCalcChosen();
    // At most one default survives. With automatic calculation on and percent chosen, 9 is stored
    // as percent 9 and price 0; with an amount of 5000 it is percent 0 and price 5000; with the
    // calculation off both are 0.
    const bool percent = autoCalc && dialog.PercentChosen();
    TMSQuery q(ActiveYearConnection());
    // The invoice kind, the direction and the account are never written: a definition keeps them. Every
    // caller stores the unused default the same way.
    q.setSqlText(uR"sql(
        UPDATE OU SET OU_Def_Desc = :Desc, OU_IsActive = :Active, OU_AutoCalc = :Auto,
        OU_DefPercent = :Percent, OU_DefPrice = :Price WHERE OU_Id = :Id)sql"_s);
    q.setParam(u"Desc"_s, dialog.Description());
    q.setParam(u"Active"_s, dialog.IsActiveChosen() ? 1 : 0);
    q.setParam(u"Auto"_s, autoCalc ? 1 : 0);
    q.setParam(u"Percent"_s, QVariant::fromValue(percent ? dialog.DefaultPercent() : Currency()));
    q.setParam(u"Price"_s, QVariant::fromValue(autoCalc && !percent ? dialog.DefaultPrice() : Currency()));
    q.setParam(u"Id"_s, id);
    try {
        q.execSql();
    } catch (const engine::EngineError& e) {
        LogFormError(formName, e);
        // A duplicate is recognised by the index name IX_OU, looked for in the constraint field
        // and then in the server's message text, ignoring case. Renaming the index in the database
        // would turn this message into the general one.
        if (e.constraint().compare(QLatin1String("IX_OU"), Qt::CaseInsensitive) == 0 ||
            e.serverMessage().contains(QLatin1String("IX_OU"), Qt::CaseInsensitive))
            ShowInfoMessage(u"نام تکراري مي باشد"_s + QLatin1Char('\n') + errorNumber(e));
        else
            ShowInfoMessage(DbOperationErrorText());
        return false;
    }
    // One statement finds and writes the row, so a deletion at another workstation in between is seen.
    if (q.rowsAffected() == 0) {
        ShowInfoMessage(u"گزينه مورد اصلاح در شبکه حذف شده است"_s);
        return false;
    }
    ShowInfoMessage(u"اطلاعات مورد نظر شما اصلاح  گرديد"_s);
    return true;
}

} // namespace company

// Builds the window and leaves it on the sales help page; no list is read until one is chosen in
// the tree.
TFOU::TFOU(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FOU"_s);
    FOU = this; // the opening action brings this instance to the front
    setWindowTitle(u"تعريف کسورات و اضافات فاکتور ها"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    root->addLayout(body);

    NavBar = new QTreeWidget(this);
    NavBar->setObjectName(u"NavBar"_s);
    NavBar->setHeaderHidden(true);
    NavBar->setMaximumWidth(280);
    for (const Group& g : kGroups) {
        // Passing the tree or the group as parent inserts the item and gives it an owner, so none
        // of these items is deleted by hand.
        auto* group = new QTreeWidgetItem(NavBar, {QString::fromUtf8(g.caption)});
        group->setData(0, kGroupRole, g.useType);
        auto* additions = new QTreeWidgetItem(group, {QString::fromUtf8(g.additionsCaption)});
        additions->setData(0, kCodeRole, g.additions);
        auto* deductions = new QTreeWidgetItem(group, {QString::fromUtf8(g.deductionsCaption)});
        deductions->setData(0, kCodeRole, g.deductions);
    }
    body->addWidget(NavBar);

    Pages = new QStackedWidget(this);
    PageSalesHelp = helpPage(
        u"اضافات فاکتور فروش (مانند هزينه حمل) به مبلغ فاکتور افزوده مي شوند و درآمد شرکت هستند؛ کسورات "
        "فاکتور فروش از مبلغ فاکتور کسر مي شوند و هزينه شرکت هستند. حساب هر مورد از درآمدها يا هزينه هاي "
        "تعريف شده و يا از حسابهاي دائم انتخاب مي شود."_s);
    PagePurchaseHelp = helpPage(
        u"اضافات فاکتور خريد به مبلغ فاکتور افزوده مي شوند و هزينه شرکت هستند؛ کسورات فاکتور خريد از مبلغ "
        "فاکتور کسر مي شوند و درآمد شرکت هستند. حساب هر مورد از هزينه ها يا درآمدهاي تعريف شده و يا از "
        "حسابهاي دائم انتخاب مي شود."_s);
    PageList = new QWidget;
    auto* listLayout = new QVBoxLayout(PageList);
    LbListCaption = new QLabel(PageList);
    Grid = new QTreeWidget(PageList);
    Grid->setObjectName(u"Grid"_s);
    Grid->setRootIsDecorated(false);
    Grid->setHeaderLabels({u"شرح"_s, u"کد حسابداري"_s, u"نام حساب"_s});
    listLayout->addWidget(LbListCaption);
    listLayout->addWidget(Grid);
    // addWidget makes the stack the parent of the pages, which were created without one.
    for (QWidget* page : {PageSalesHelp, PagePurchaseHelp, PageList})
        Pages->addWidget(page);
    body->addWidget(Pages, 1);

    auto* buttons = new QHBoxLayout;
    BtnAdd = new QPushButton(u" F2 = اضافه"_s, this);
    BtnDelete = new QPushButton(u" F3 = حذف"_s, this);
    BtnEdit = new QPushButton(u"F4 = اصلاح "_s, this);
    BtnReturn = new QPushButton(u"بازگشت  Esc"_s, this);
    for (QPushButton* b : {BtnAdd, BtnDelete, BtnEdit, BtnReturn}) {
        // In a QDialog a push button is auto-default, so Enter would press one of them; switching
        // this off keeps Enter from starting an add or a delete.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);

    connect(BtnAdd, &QPushButton::clicked, this, &TFOU::AddClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TFOU::DeleteClick);
    connect(BtnEdit, &QPushButton::clicked, this, &TFOU::EditClick);
    connect(BtnReturn, &QPushButton::clicked, this, &TFOU::B_ReturnClick);
    connect(NavBar, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // Having a parent is what tells a list from a group. Read with the wrong role, a list item
        // would give 0 and open the purchase help.
        if (item->parent())
            ChooseList(item->data(0, kCodeRole).toInt());
        else
            OpenGroup(item->data(0, kGroupRole).toInt());
    });
    // Opening a branch with its arrow or the keyboard does not emit itemClicked, so expansion is
    // connected separately. Only groups have children, so the item is always a group here.
    connect(NavBar, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { OpenGroup(item->data(0, kGroupRole).toInt()); });
    // The trees get key presses before the dialog does and may use them up, so the filter picks
    // out the function keys first.
    for (QWidget* w : {static_cast<QWidget*>(NavBar), static_cast<QWidget*>(Grid)})
        w->installEventFilter(this);

    Pages->setCurrentWidget(PageSalesHelp);
    gridkit::applyCurrentGridStyle(*this);
}

// FOU may already point at a newer window, since every constructor overwrites it; that pointer
// must not be cleared by the older one.
TFOU::~TFOU()
{
    if (FOU == this)
        FOU = nullptr;
}

// Shows the help of the sales group (1) or the purchase group (0). For the return groups, 2 and 3,
// the page stays as it is. m_nJadval is kept too, which is why listShown also looks at the page.
void TFOU::OpenGroup(int useType)
{
    if (useType == 1)
        Pages->setCurrentWidget(PageSalesHelp);
    else if (useType == 0)
        Pages->setCurrentWidget(PagePurchaseHelp);
}

void TFOU::ChooseList(int code)
{
    const OuList* l = findList(code);
    if (!l)
        return;
    Pages->setCurrentWidget(PageList);
    LbListCaption->setText(QString::fromUtf8(l->caption));
    // Set before readList, which takes the list to load from this field.
    m_nJadval = code;
    readList();
}

void TFOU::readList()
{
    const OuList* l = findList(m_nJadval);
    // The id of the selected row is saved before the grid and m_rows are emptied, because
    // currentRow needs both. -1 stands for no selection.
    const qint64 current = currentRow() >= 0 ? m_rows.rows[currentRow()].value(0).toLongLong() : -1;
    Grid->clear();
    m_rows = {};
    if (!l)
        return;
    m_rows = company::OuListRows(m_nJadval);
    for (int i = 0; i < m_rows.rowCount(); ++i) {
        const engine::Row& r = m_rows.rows[i];
        auto* item =
            new QTreeWidgetItem(Grid, {r.value(1).toString(), r.value(2).toString(), r.value(3).toString()});
        // Stores the index into m_rows, not the definition's id, so the columns that the grid does
        // not show can be reached from the item.
        item->setData(0, kIdRole, i);
    }
    // Keeps the selection over a re-read. If the definition is gone, or another list was chosen,
    // the first row is selected; an empty list stays without a selection.
    if (!LocateDefinition(current) && Grid->topLevelItemCount() > 0)
        Grid->setCurrentItem(Grid->topLevelItem(0));
}

// An index into m_rows, or -1 without a current item. Callers check for -1 before indexing.
int TFOU::currentRow() const
{
    const QTreeWidgetItem* item = Grid->currentItem();
    return item ? item->data(0, kIdRole).toInt() : -1;
}

// Compares ids through the stored index rather than the position in the grid. Returns false and
// leaves the selection alone when the id is not listed.
bool TFOU::LocateDefinition(qint64 ouId)
{
    for (int i = 0; i < Grid->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Grid->topLevelItem(i);
        if (m_rows.rows[item->data(0, kIdRole).toInt()].value(0).toLongLong() == ouId) {
            Grid->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

int TFOU::ListedCount() const
{
    return Grid->topLevelItemCount();
}

QTreeWidgetItem* TFOU::ListItem(int code) const
{
    return findItem(NavBar, kCodeRole, code);
}

QTreeWidgetItem* TFOU::GroupItem(int useType) const
{
    return findItem(NavBar, kGroupRole, useType);
}

// Both tests are needed: a code stays in m_nJadval after a help page has replaced the list, and
// the actions must not work on rows the user cannot see.
bool TFOU::listShown() const
{
    return m_nJadval != 0 && Pages->currentWidget() == PageList;
}

void TFOU::AddClick()
{
    if (!listShown())
        return;
    // A server error leaves the list as it was; any answer of the procedure re-reads it.
    if (company::DefineNewOu(m_nJadval, this, objectName()) != 0)
        readList();
}

void TFOU::DeleteClick()
{
    // The row index is taken before the confirmation question and used once; readList makes it
    // stale.
    const int row = currentRow();
    if (!listShown() || row < 0)
        return;
    if (company::DeleteOuDefinition(m_nJadval, m_rows.rows[row].value(0).toLongLong(), objectName()))
        readList();
}

void TFOU::EditClick()
{
    const int row = currentRow();
    if (!listShown() || row < 0)
        return;
    // A copy, so the edit does not depend on m_rows while the modal dialog is open.
    const engine::Row r = m_rows.rows[row];
    company::EditOuDefinition(m_nJadval, r, this, objectName());
    // Runs whatever the edit returned, so a definition deleted at another workstation also
    // disappears from the grid.
    readList();
}

void TFOU::B_ReturnClick()
{
    close();
}

// True means the key belongs to this window, even if the action did nothing because no list or row
// was there. Both eventFilter and keyPressEvent rely on this to stop the key.
bool TFOU::handleKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        AddClick();
        return true;
    case Qt::Key_F3:
        DeleteClick();
        return true;
    case Qt::Key_F4:
        EditClick();
        return true;
    default:
        return false;
    }
}

void TFOU::keyPressEvent(QKeyEvent* event)
{
    // Combinations with Ctrl, Shift or Alt pass on to QDialog, as do all other keys; Esc closes
    // the window that way.
    if (event->modifiers() == Qt::NoModifier && handleKey(event->key()))
        return;
    QDialog::keyPressEvent(event);
}

bool TFOU::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps the key from the tree, so a function key handled here is not acted
        // on a second time.
        if (key->modifiers() == Qt::NoModifier && handleKey(key->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
