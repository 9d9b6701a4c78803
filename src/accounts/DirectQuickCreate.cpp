/*
 * Lets the user create a bank, cash box, expense or income without leaving the posting page. One
 * table row per kind supplies the right, the code kind, the user's list and the column names, so
 * the steps are shared and only the dialog differs. Control runs from the registered operation
 * through the permission check, the proposed code and the dialog to CreateTreasuryAccount, and the
 * outcome goes back as a map. The lists refreshed on the way belong to the shared FDM1, so other
 * users of them see the new row too.
 */
#include "DirectQuickCreate.h"

#include "base/Currency.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"
#include "server/core/Visibility.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace accounts
{

namespace
{

// The two member pointers name a right and a list without needing an object, so the table can be
// constant; they are applied to CurrentAccess and FDM1 only at the moment of use.
struct QuickThingInfo {
    QuickThing thing;
    const char* name;    // the treasury member's name
    const char* kind;    // VX_Treasury_NextCode's kind
    const char* caption; // the dialog's
    AccessToTaarif TAccess::*right;
    TMSQuery* TFDM1::*list; // the user's list of the year connection
    const char* table;
    const char* codeField;
    const char* accountField;
    const char* listColumn; // the user's visibility list
};

// The name is both what quickThingNamed matches and what is sent to CreateTreasuryAccount, so
// changing it affects both sides. Table and column names are put into SQL text and must stay plain
// constants.
const QuickThingInfo kQuickThings[] = {
    {QuickThing::Bank, "Bank", "B", "ايجاد بانک", &TAccess::F_Bank, &TFDM1::Tbank, "Bank", "B_Code",
     "B_Acc_Code", "Vi_Bank"},
    {QuickThing::Sandogh, "Sandogh", "S", "ايجاد صندوق", &TAccess::F_Sandogh, &TFDM1::TSandogh, "Sandogh",
     "S_Code", "S_Acc_Code", "Vi_sandogh"},
    {QuickThing::Hazineh, "Hazineh", "H", "ايجاد هزينه", &TAccess::F_Hazineh, &TFDM1::THazineh, "Hazineh",
     "H_Code", "H_Acc_Code", "Vi_Hazineh"},
    {QuickThing::Daramad, "Daramad", "D", "ايجاد درآمد", &TAccess::F_Daramad, &TFDM1::TDaramad, "Daramad",
     "D_Code", "D_Acc_Code", "Vi_Daramad"},
};

// Each QuickThing needs a row in the table: one without would be handled as the first row, Bank.
// The reference points into the static table and stays valid.
const QuickThingInfo& infoOf(QuickThing thing)
{
    for (const QuickThingInfo& i : kQuickThings)
        if (i.thing == thing)
            return i;
    return kQuickThings[0];
}

TMSQuery* userList(const QuickThingInfo& info)
{
    return FDM1 ? FDM1->*(info.list) : nullptr;
}

// A list that is not open is left alone; refreshing is only for rows already read.
void refreshUserList(const QuickThingInfo& info)
{
    TMSQuery* list = userList(info);
    if (list && list->active())
        list->refresh();
}

// The bank dialog belongs to the treasury's folder: its boxes are reached by their names.
template <class Box> Box* dialogBox(QDialog& dialog, const char* name)
{
    // Null when no child has both this object name and this type, so callers test the result; the
    // names must follow those given in the bank dialog.
    return dialog.findChild<Box*>(QString::fromLatin1(name));
}

QString boxText(QDialog& dialog, const char* name)
{
    auto* box = dialogBox<QLineEdit>(dialog, name);
    return box ? box->text() : QString();
}

// Shows the bank dialog on the code; on OK its values.
std::optional<QVariantMap> runBankDialog(QWidget* owner, const QString& code)
{
    // The pointer deletes the dialog on every return, although it also has a parent; the box
    // values are therefore copied into the map before the function ends.
    std::unique_ptr<QWidget> created(CreateFormOrSayUnavailable(u"TFBank_NE"_s, owner));
    auto* dialog = qobject_cast<QDialog*>(created.get());
    if (!dialog)
        return std::nullopt;
    dialog->setWindowTitle(u"ايجاد بانک"_s);
    if (auto* label = dialogBox<QLabel>(*dialog, "Label4"))
        label->setText(code);
    // An empty map means the user did not accept, while no value at all means there was no dialog.
    // An accepted map is never empty, as it holds at least the code.
    if (ModalRunner::exec(*dialog) != MrOk)
        return QVariantMap{};
    auto* opening = dialogBox<AmountEdit>(*dialog, "cxcurrencyEdit10");
    // Only the checked id 0 makes the bank inactive. With no button checked the id is -1, and the
    // bank counts as active, as it does when the group is not found.
    auto* state = dialogBox<QButtonGroup>(*dialog, "BankIsActiveGroup");
    // Everything the dialog collects goes to the creation, address, card, IBAN and state included.
    return QVariantMap{{u"Code"_s, code},
                       {u"Name"_s, boxText(*dialog, "cxTextEdit3")},
                       {u"Office"_s, boxText(*dialog, "cxTextEdit2")},
                       {u"Number"_s, boxText(*dialog, "cxTextEdit1")},
                       {u"Iban"_s, boxText(*dialog, "cx_NuIBAN")},
                       {u"Card"_s, boxText(*dialog, "cx_NuCard")},
                       {u"Tel"_s, boxText(*dialog, "cxTextEdit4")},
                       {u"Fax"_s, boxText(*dialog, "cxTextEdit5")},
                       {u"Address"_s, boxText(*dialog, "cxTextEdit6")},
                       {u"Note"_s, boxText(*dialog, "cxTextEdit9")},
                       {u"Opening"_s, QVariant::fromValue(opening ? opening->value() : Currency())},
                       {u"Active"_s, !state || state->checkedId() != 0}};
}

// Works for any page type with CODE, NAME, NOTE and BYMOJODY members. Unlike the bank dialog it
// always returns a value: an empty map when not accepted, otherwise the filled one.
template <class Page>
std::optional<QVariantMap> runSharePage(QWidget* owner, const QuickThingInfo& info, const QString& code)
{
    TFShareForm form(FDM1 ? FDM1->MSConnection1 : nullptr, owner);
    Page& page = form.template selectPage<Page>();
    // The caption is Persian and needs UTF-8; the other strings of the row are ASCII, which is why
    // they are read as Latin-1 elsewhere.
    form.setWindowTitle(QString::fromUtf8(info.caption));
    page.CODE->setText(code);
    if (ModalRunner::exec(form) != MrShareAccept)
        return QVariantMap{};
    // The code comes from the proposal, not from the CODE box, so a change made in that box would
    // not reach the creation.
    QVariantMap values{{u"Code"_s, code}, {u"Name"_s, page.NAME->text()}, {u"Note"_s, page.NOTE->text()}};
    if (page.BYMOJODY)
        values.insert(u"Opening"_s, QVariant::fromValue(page.BYMOJODY->value()));
    return values;
}

// The new row's account when it is in the user's list.
QString visibleAccount(const QuickThingInfo& info, const QString& code)
{
    if (!FDM1 || !FDM1->MSConnection1)
        return {};
    // For an expense this selects H_Acc_Code from Hazineh where H_Code equals :Code and the
    // Vi_Hazineh condition holds. The code is bound as a parameter; no matching row gives an empty
    // account.
    const QString field = QString::fromLatin1(info.codeField);
    // Table and column names are the constants above, never user text.
    const auto rows = FDM1->MSConnection1->engineConnection().query(
        uR"sql(SELECT %1 FROM %2 WHERE %3 = :Code AND %4)sql"_s.arg(
            QString::fromLatin1(info.accountField), QString::fromLatin1(info.table), field,
            server::core::visibleListCondition(QString::fromLatin1(info.listColumn), field)),
        server::core::visibilityParams(CurrentUserCode, {{u"Code"_s, code}}));
    return rows.isEmpty() ? QString() : rows.rows[0][0].toString().trimmed();
}

} // namespace

// Blanks around the name and its case do not matter: " bank " gives Bank. An unknown name gives no
// value rather than the first row, so the caller can turn it down.
std::optional<QuickThing> quickThingNamed(const QString& name)
{
    for (const QuickThingInfo& i : kQuickThings)
        if (name.trimmed().compare(QLatin1String(i.name), Qt::CaseInsensitive) == 0)
            return i.thing;
    return std::nullopt;
}

QString proposedQuickCode(QuickThing thing)
{
    const auto outcome = RunServerCallOrThrow(
        {{}, u"VX_Treasury_NextCode;1"_s, {{u"Kind"_s, QString::fromLatin1(infoOf(thing).kind)}}});
    return outcome.output(u"Code"_s).toString();
}

QuickCreated quickCreateTreasuryAccount(QuickThing thing, QWidget* owner, const QString& formName)
{
    const QuickThingInfo& info = infoOf(thing);
    QuickCreated out;
    // Checked before a code is requested, so a user without the right causes no server call here;
    // the result keeps ran false.
    if (!(CurrentAccess.*(info.right)).contains(TypeItem::TI_Create)) {
        ShowInfoMessage(NoPermissionText());
        return out;
    }
    out.code = proposedQuickCode(thing);
    std::optional<QVariantMap> values;
    switch (thing) {
    case QuickThing::Bank:
        values = runBankDialog(owner, out.code);
        break;
    case QuickThing::Sandogh:
        values = runSharePage<Tb_Sandogh>(owner, info, out.code);
        break;
    case QuickThing::Hazineh:
        values = runSharePage<Tb_Hazineh>(owner, info, out.code);
        break;
    case QuickThing::Daramad:
        values = runSharePage<Tb_Daramad>(owner, info, out.code);
        break;
    }
    if (!values)
        return out; // the dialog is not available
    // Set once a dialog was shown, even if cancelled. The code is already filled before this
    // point, so callers must go by ran and created, not by a code being present.
    out.ran = true;
    // Whatever the dialog answered, the list is read again (another workstation may have added rows).
    refreshUserList(info);
    if (values->isEmpty())
        return out;
    bool available = false;
    const QVariantMap answer =
        CallFormOperation(u"CreateTreasuryAccount"_s, {QString::fromLatin1(info.name), *values, formName},
                          &available)
            .toMap();
    // Read a second time because the first refresh came before the creation; without it the locate
    // below could not find the new row.
    refreshUserList(info);
    out.created = available && !answer.value(u"NewCode"_s).toString().isEmpty();
    if (!out.created)
        return out;
    if (TMSQuery* list = userList(info); list && list->active())
        list->locate(QString::fromLatin1(info.codeField), out.code);
    // Only expenses and incomes hand back an account; for a bank or cash box it stays empty, and
    // the caller has the code and the created flag.
    if (thing == QuickThing::Hazineh || thing == QuickThing::Daramad)
        out.account = visibleAccount(info, out.code);
    return out;
}

void registerDirectQuickCreate()
{
    // Arguments are the kind's name and the page as a QObject. An unknown or absent name returns
    // an invalid QVariant instead of the map; an absent page leaves the dialog without an owner
    // and the form name empty.
    RegisterFormOperation(kDirectQuickCreateOperation, [](const QVariantList& args) -> QVariant {
        const std::optional<QuickThing> thing = quickThingNamed(args.value(0).toString());
        if (!thing)
            return {};
        auto* page = qobject_cast<QWidget*>(args.value(1).value<QObject*>());
        // The log names the form holding the page: the widget under its MDI frame, or the top one.
        QWidget* form = page;
        while (form && form->parentWidget() && !qobject_cast<QMdiSubWindow*>(form->parentWidget()))
            form = form->parentWidget();
        const QuickCreated out =
            quickCreateTreasuryAccount(*thing, page, form ? form->objectName() : QString());
        return QVariantMap{{u"Ran"_s, out.ran},
                           {u"Created"_s, out.created},
                           {u"Code"_s, out.code},
                           {u"Account"_s, out.account}};
    });
}

} // namespace accounts
