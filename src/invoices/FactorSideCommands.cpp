/*
 * Builds the invoice form's command actions from one table, runs the chosen command, and holds the
 * walk-in customer, party summary and guarantor commands. BuildFactorCommands turns each table row
 * into a QAction whose trigger passes the row's command to RunFactorCommand, which mostly hands
 * over to the form's own methods. InstallSideCommands ties the walk-in fields and the phone book
 * button to SaveWalkInToPhoneBook. The form is the shared state: the functions read the party,
 * kind and mode from it at the time they run. Menu building depends on the order of the table's
 * rows.
 */
#include "FactorSideCommands.h"

#include "FactorKinds.h"
#include "FactorTransferFile.h"
#include "UFactor.h"

#include "core/data/ServerCall.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/StatusPanel.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormPrint.h"
#include "server/parties/PartyProcedures.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

// Insert in the walk-in fields saves the customer; Enter walks them towards the item search.
class WalkInKeys : public QObject
{
public:
    // The filter is a child of the form, so Qt deletes it together with the form and nobody else
    // has to own it.
    explicit WalkInKeys(TFFactor& form) : QObject(&form), m_form(form) {}

protected:
    // Returning true stops the key from reaching the field; every other event returns false and
    // the field handles it as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Insert is swallowed after the save, even when the dialog was cancelled, so the line edit
        // never sees the key.
        if (key->key() == Qt::Key_Insert) {
            SaveWalkInToPhoneBook(m_form);
            return true;
        }
        // Qt reports the main Enter key as Key_Return and the numeric pad's as Key_Enter; both
        // must move the focus.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // The walk is Label12, Label19, cxTextEdit3, EdCode. When Label19 is hidden or disabled,
        // Enter in Label12 goes straight to EdCode and passes over cxTextEdit3 as well.
        if (watched == m_form.Label12)
            (m_form.Label19->isEnabled() && m_form.Label19->isVisible()
                 ? static_cast<QWidget*>(m_form.Label19)
                 : m_form.EdCode)
                ->setFocus();
        else if (watched == m_form.Label19)
            m_form.cxTextEdit3->setFocus();
        else
            m_form.EdCode->setFocus();
        return true;
    }

private:
    TFFactor& m_form;
};

// Looks a line edit up by object name at run time. A name the dialog lacks gives the same empty
// text as a blank box, so a misspelt name shows up only as a missing value.
QString field(const QWidget& dialog, const char* name)
{
    const auto* box = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    return box ? box->text().trimmed() : QString();
}

// A dialog without a box of this name is left as it is, with no error.
void fill(QWidget& dialog, const char* name, const QString& text)
{
    if (auto* box = dialog.findChild<QLineEdit*>(QString::fromLatin1(name)))
        box->setText(text);
}

// Empty text becomes a null variant that still carries the string type, so the parameter is null
// and not a zero-length string.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace

QString PhoneBookSavedText()
{
    return u"شخص جديد به درستي ايجاد شد"_s;
}

QString PhoneBookRefusedText()
{
    return u"خطا در ثبت اطلاعات در دفترچه تلفن"_s;
}

QString ChooseThePartyText()
{
    return u"لطفا\" طرف حساب فاکتور را انتخاب نماييد"_s;
}

QString PartiesOnlyText()
{
    return u"اين امکان فقط جهت اشخاص و شرکتها وجود دارد"_s;
}

// Opens the new-person dialog filled from the three walk-in fields, then sends what the user
// accepted to the server. The boxes are read after the dialog closes, which works because
// `created` keeps it alive until the function returns; each early return deletes it too. The
// invoice's own fields are not changed.
void SaveWalkInToPhoneBook(TFFactor& form)
{
    // `created` owns the form and `dialog` only points into it. A form that could not be created
    // and one that is not a QDialog both give a null `dialog` and end the command.
    std::unique_ptr<QWidget> created(CreateFormOrSayUnavailable(u"TFTelPhone_NE"_s, &form));
    auto* dialog = qobject_cast<QDialog*>(created.get());
    if (!dialog)
        return;
    dialog->setWindowTitle(u"ايجاد شخص جديد"_s);
    fill(*dialog, "E_NAME", form.Label12->text());
    fill(*dialog, "E_MOBIL", form.Label19->text());
    fill(*dialog, "E_ADRESS_SHERKAT", form.cxTextEdit3->text());
    if (ModalRunner::exec(*dialog) != QDialog::Accepted)
        return;
    const QString birth = field(*dialog, "E_DATE_TAVALOD");
    // A date box left blank can still hold its separators. As field() trims the ends, "    /  /  "
    // arrives as "/  /", with the two inner spaces kept, and counts as no date, as does
    // "0000/00/00".
    const bool noBirth = birth.isEmpty() || birth == u"/  /"_s || birth == u"0000/00/00"_s;
    const auto* group = dialog->findChild<QComboBox*>(u"ComboBox"_s);
    // Tel_1 is the one value passed as it stands: an empty box gives an empty string there and
    // null for the others. The names must match the parameters of New_Tele.
    const engine::Params p{
        {u"Name"_s, textOrNull(field(*dialog, "E_NAME"))},
        {u"BierthDate"_s, noBirth ? QVariant(QMetaType::fromType<QString>()) : QVariant(birth)},
        {u"Tel_1"_s, field(*dialog, "E_TEL_1")},
        {u"Tel_2"_s, textOrNull(field(*dialog, "E_TEL_2"))},
        {u"Mobile"_s, textOrNull(field(*dialog, "E_MOBIL"))},
        {u"Fax"_s, textOrNull(field(*dialog, "E_FAX"))},
        {u"Site"_s, textOrNull(field(*dialog, "E_WEB"))},
        {u"Mail"_s, textOrNull(field(*dialog, "E_MAIL"))},
        {u"Company"_s, textOrNull(field(*dialog, "E_NAME_SHERKAT"))},
        {u"Title"_s, textOrNull(group ? group->currentText().trimmed() : QString())},
        {u"Job_Title"_s, textOrNull(field(*dialog, "E_SHOGHL"))},
        {u"Tel_Comany"_s, textOrNull(field(*dialog, "E_TEL_SHERKAT"))},
        {u"Company_Add"_s, textOrNull(field(*dialog, "E_ADRESS_SHERKAT"))},
        {u"Tel_Home"_s, textOrNull(field(*dialog, "E_TEL_HOME"))},
        {u"Home_Add"_s, textOrNull(field(*dialog, "E_ADRESS_HOME"))},
        {u"Note"_s, textOrNull(field(*dialog, "E_NOTE"))}};
    // Only the code TeleAdded counts as success; the two listed codes each carry the text to show
    // for them.
    const Refusals<> refusals{{{server::parties::TeleNameAndPhoneTaken, PhoneBookRefusedText()},
                               // A mobile already listed: no message, as for the phone book's other callers.
                               {server::parties::TeleMobileTaken, QString()}},
                              QString(),
                              [](int code) { return code == server::parties::TeleAdded; }};
    const auto outcome =
        CallServer({form.objectName(), u"New_Tele;1"_s, p,
                    [](const engine::EngineError& e) {
                        return ServerErrorText(u"خطا در درج مقدار جديد در بانک اطلاعاتي"_s, e);
                    }},
                   refusals);
    // An empty text means the refusal is meant to be silent, so nothing is shown then, not even an
    // empty message box.
    if (outcome.succeeded())
        ShowInfoMessage(PhoneBookSavedText());
    else if (!outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
}

// With no party chosen it opens the party selection and stops there; the summary does not follow
// the choice, so the user runs the command again. The empty check comes first so that the type is
// judged only for a chosen party.
void ShowPartySummary(TFFactor& form)
{
    if (form.Label21.isEmpty()) {
        ShowInfoMessage(ChooseThePartyText());
        form.SelectCounterParty();
        return;
    }
    if (form.CodeTarafHesabType != Ct_GuyCode) {
        ShowInfoMessage(PartiesOnlyText());
        return;
    }
    StatusPanelRequest r;
    r.page = StatusPanelPage::Party;
    r.party.code = form.Label21;
    // The name shown in the walk-in field wins; the party's stored name stands in only when that
    // field is empty.
    r.party.name = form.Label12->text().isEmpty() ? form.NameTarafHesab : form.Label12->text();
    r.party.accountCode = form.AccCodeTarafHesab;
    r.party.credit = form.Label23->text();
    r.owner = &form;
    ShowStatusPanel(r);
}

// The dialog opens even when the query finds no row, with its boxes left unfilled. The party code
// goes in as a bound parameter, not as part of the SQL text.
void ShowGuarantor(TFFactor& form)
{
    TFShareForm dialog(FDM1 ? FDM1->MSConnection1 : nullptr, &form);
    dialog.setWindowTitle(u"مشخصات ضامن -"_s + form.Label12->text());
    auto& page = dialog.selectPage<TB_Zamen>();
    const engine::ResultSet g =
        ActiveYearConnection().engineConnection().query(uR"sql(
        SELECT GurantName, GurantTel, GurantMobile, GurantAddr, GurantDesc FROM Guys WHERE Guy_Code = :Code)sql"_s,
                                                        {{u"Code"_s, form.GuyCodeTarafHesab}});
    if (!g.isEmpty()) {
        // Boxes and columns are paired by position, so this list must keep the order of the
        // SELECT: box 0 takes GurantName, box 4 takes GurantDesc. A column added to one needs its
        // box in the other and a new loop bound.
        QLineEdit* boxes[] = {page.GName, page.GTel, page.GMobile, page.GAddr, page.GDesc};
        for (int i = 0; i < 5; ++i)
            boxes[i]->setText(g.rows[0][i].toString());
    }
    dialog.showModal();
}

// Call it once per form: a second call would connect the button again, and one click would then
// open the dialog twice. One filter object serves all three fields and tells them apart by
// `watched`.
void InstallSideCommands(TFFactor& form)
{
    auto* keys = new WalkInKeys(form);
    for (QWidget* w : {static_cast<QWidget*>(form.Label12), static_cast<QWidget*>(form.Label19),
                       static_cast<QWidget*>(form.cxTextEdit3)})
        w->installEventFilter(keys);
    QObject::connect(form.BtnPhoneBook, &QPushButton::clicked, &form,
                     [&form] { SaveWalkInToPhoneBook(form); });
}

namespace
{

using CmdPlace = CommandPlace;
using Cmd = FactorCommand;

// Row order is the order within each menu. A submenu's own row (N13, N16) must stand before the
// rows placed in it (N14 and N15, N17 and N18), because building goes through the table once. A
// trailing true puts a separator after the entry.
const FactorCommandEntry kCommands[] = {
    {"صدور Ctrl+S", "Sodor_Factor", CmdPlace::IssueButton, Cmd::Issue},
    {"صدور فاکتور در سند مورد نظر ", "N11", CmdPlace::IssueDropDown, Cmd::IssueIntoVoucher},
    {"صدور فاکتور و ارسال فاکس  ", "N6", CmdPlace::IssueDropDown, Cmd::IssueFax},
    {"صدور فاکتور بر اساس مهلت تسویه ", "N31", CmdPlace::IssueDropDown, Cmd::IssueBySettlement},
    {"صدور و چاپ Ctrl+P", "Sodor_Chap", CmdPlace::PrintButton, Cmd::IssuePrint},
    {" صدور و چاپ با تنظيمات خاص ", "N5", CmdPlace::PrintDropDown, Cmd::IssuePrintSpecial},
    {"مشاهده خلاصه صورتحساب طرف فاکتور", "N7", CmdPlace::OtherMenu, Cmd::PartySummary},
    {"مشاهده مشخصات ضامن طرف فاکتور", "N8", CmdPlace::OtherMenu, Cmd::Guarantor},
    {"  راس گيري کالاها ", "N9", CmdPlace::OtherMenu, Cmd::DueDateAveraging, true},
    {"ثبت کردن فاکتور بر اساس مهلت تسویه", "N32", CmdPlace::OtherMenu, Cmd::SaveBySettlement},
    {"ثبت کردن فاکتور بصورت موقت", "N12", CmdPlace::OtherMenu, Cmd::SaveTemporary},
    {"ثبت کردن فاکتور به عنوان پيش فاکتور", "N13", CmdPlace::OtherMenu, Cmd::ProformaSubMenu},
    {"صدور پيش فاکتور", "N14", CmdPlace::ProformaMenu, Cmd::IssueProforma},
    {"صدور و چاپ پيش فاکتور", "N15", CmdPlace::ProformaMenu, Cmd::IssuePrintProforma},
    {"ثبت کردن فاکتور به عنوان سفارش فروش", "N16", CmdPlace::OtherMenu, Cmd::OrderSubMenu, true},
    {"صدور سفارش فروش", "N17", CmdPlace::OrderMenu, Cmd::IssueOrder},
    {"صدور و چاپ سفارش فروش", "N18", CmdPlace::OrderMenu, Cmd::IssuePrintOrder},
    {"فراخواني اطلاعات فاکتور از پيش فاکتور", "N20", CmdPlace::OtherMenu, Cmd::LoadProforma},
    {"فراخواني اطلاعات فاکتور از فاکتورهاي موقت", "N21", CmdPlace::OtherMenu, Cmd::LoadTemporary},
    {"فراخواني اطلاعات فاکتور از رسيد هاي بدون قيمت", "N22", CmdPlace::OtherMenu, Cmd::LoadFromNote},
    {"فراخواني اطلاعات فاکتور از سفارش فروش", "N23", CmdPlace::OtherMenu, Cmd::LoadOrder},
    {"فراخواني اطلاعات از فاکتورهاي ناتمام", "N24", CmdPlace::OtherMenu, Cmd::LoadUnfinished},
    {"فراخواني اطلاعات از فاکتورهاي باطل شده", "N25", CmdPlace::OtherMenu, Cmd::LoadCancelled},
    {"فراخواني داده ها از فايلهاي ذخيره شده", "N26", CmdPlace::OtherMenu, Cmd::LoadTransferFile, true},
    {"چک نکردن موجودي جهت صدور پيش فاکتور", "N28", CmdPlace::OtherMenu, Cmd::ProformaStockToggle, true},
    {"انتخاب اقلام فاكتور از ديگر فاكتورها", "N30", CmdPlace::OtherMenu, Cmd::SelectFromInvoice, true},
    {"ذخيره تنظيمات نمايش اطلاعات", "SaveLayout", CmdPlace::OtherMenu, Cmd::SaveLayout},
};

} // namespace

std::span<const FactorCommandEntry> FactorCommandTable()
{
    return kCommands;
}

// `checked` matters to ProformaStockToggle alone; the other commands ignore it. The switch has no
// default, so a command without a case would do nothing.
void RunFactorCommand(TFFactor& form, FactorCommand command, bool checked)
{
    switch (command) {
    case Cmd::Issue:
        // In proforma mode the button issues a proforma.
        form.ProformaMode ? form.IssueProforma(false) : form.Sodor_FactorExecute();
        break;
    case Cmd::IssueIntoVoucher:
        form.N11Click();
        break;
    case Cmd::IssueFax:
        form.N6Click();
        break;
    case Cmd::IssueBySettlement:
        form.N31Click();
        break;
    case Cmd::IssuePrint:
        form.Sodor_ChapExecute();
        break;
    case Cmd::IssuePrintSpecial:
        form.N5Click();
        break;
    case Cmd::PartySummary:
        ShowPartySummary(form);
        break;
    case Cmd::Guarantor:
        ShowGuarantor(form);
        break;
    case Cmd::DueDateAveraging:
        form.ShowDueDateAveraging();
        break;
    // Nothing to run: two of these only open a submenu and the third is a disabled entry.
    // BuildFactorCommands connects none of them.
    case Cmd::SaveBySettlement:
    case Cmd::ProformaSubMenu:
    case Cmd::OrderSubMenu:
        break;
    case Cmd::SaveTemporary:
        form.SaveFactorAsDraft(u"0"_s, form.draftTypeOfKind(), true, false);
        break;
    case Cmd::IssueProforma:
        form.IssueProforma(false);
        break;
    case Cmd::IssuePrintProforma:
        form.IssueProforma(true);
        break;
    // The two order commands differ only in the last argument, which asks for printing.
    case Cmd::IssueOrder:
        form.IssueDraftFromFactor(u"2"_s, u"0"_s, false);
        break;
    case Cmd::IssuePrintOrder:
        form.IssueDraftFromFactor(u"2"_s, u"0"_s, true);
        break;
    case Cmd::LoadProforma:
        form.LoadFactorFromProforma();
        break;
    case Cmd::LoadTemporary:
        form.LoadFactorFromTempDraft(0);
        break;
    // These two kinds are the ones marked goodsOut in FactorKinds.cpp, which also picks the
    // entry's caption there. A sales return, for example, takes goods in and so loads from a
    // receipt note.
    case Cmd::LoadFromNote:
        // Goods going out come from an issue note, goods coming in from a receipt note.
        if (form.kind() == F_Fo || form.kind() == F_BKH)
            form.LoadFactorFromIssueNote();
        else
            form.LoadFactorFromReceiptNote();
        break;
    case Cmd::LoadOrder:
        form.LoadFactorFromSalesOrder();
        break;
    case Cmd::LoadUnfinished:
        form.LoadUnfinishedFactor();
        break;
    case Cmd::LoadCancelled:
        form.LoadFactorFromTempDraft(4);
        break;
    case Cmd::LoadTransferFile:
        form.N26Click();
        break;
    // Qt flips a checkable action before it emits triggered, so `checked` is the new state: the
    // first click on an unticked entry passes true.
    case Cmd::ProformaStockToggle:
        form.SetProformaMode(checked);
        break;
    case Cmd::SelectFromInvoice:
        form.LoadFactorFromInvoice();
        break;
    case Cmd::SaveLayout:
        form.SaveGridLayout();
        break;
    }
}

// The three menus must not be null, since rows are added to them unchecked. Each call adds the
// whole table again, so it belongs once in the form's set-up.
void BuildFactorCommands(TFFactor& form, QMenu* issueDropDown, QMenu* printDropDown, QMenu* other)
{
    // Both stay null until their submenu rows are reached; a proforma or order row met earlier
    // would use a null menu.
    QMenu* proforma = nullptr;
    QMenu* order = nullptr;
    for (const FactorCommandEntry& e : kCommands) {
        const QString caption = QString::fromUtf8(e.caption);
        QMenu* menu = nullptr;
        QAction* a = nullptr;
        switch (e.place) {
        case CmdPlace::IssueButton:
        // Button rows leave `menu` null and belong to the form; the action is created here and
        // appears in no menu.
        case CmdPlace::PrintButton:
            // The button's click triggers its action (and the action's state is the button's).
            a = new QAction(caption, &form);
            break;
        case CmdPlace::IssueDropDown:
            menu = issueDropDown;
            break;
        case CmdPlace::PrintDropDown:
            menu = printDropDown;
            break;
        case CmdPlace::OtherMenu:
            menu = other;
            break;
        case CmdPlace::ProformaMenu:
            menu = proforma;
            break;
        case CmdPlace::OrderMenu:
            menu = order;
            break;
        }
        // For a submenu row `a` is the submenu's menuAction, so the name set below lands on the
        // entry that opens it, and enabling or hiding that action affects the whole submenu.
        if (!a && (e.command == Cmd::ProformaSubMenu || e.command == Cmd::OrderSubMenu)) {
            QMenu* sub = menu->addMenu(caption);
            (e.command == Cmd::ProformaSubMenu ? proforma : order) = sub;
            a = sub->menuAction();
        } else if (!a) {
            a = menu->addAction(caption);
        }
        // The table's name becomes the object name, by which the action can be found among the
        // form's children, so renaming a row breaks such lookups.
        a->setObjectName(QString::fromLatin1(e.name));
        if (e.command == Cmd::SaveBySettlement)
            a->setEnabled(false); // no command of its own: the issue by settlement period is N31
        if (e.command == Cmd::ProformaStockToggle)
            a->setCheckable(true);
        // The command is captured by value and the form by reference; with the form as context
        // object, Qt drops the connection when the form is destroyed.
        if (e.command != Cmd::ProformaSubMenu && e.command != Cmd::OrderSubMenu &&
            e.command != Cmd::SaveBySettlement)
            QObject::connect(a, &QAction::triggered, &form, [&form, command = e.command](bool checked) {
                RunFactorCommand(form, command, checked);
            });
        // `menu` is null for the two button rows, which have no menu to take a separator.
        if (e.separatorAfter && menu)
            menu->addSeparator();
    }
}

} // namespace invoices
