/*
 * Turns key presses on the invoice form into commands through one table, kKeys, and carries out
 * several of those commands itself: the profit view, the reminder balloon, the stock report and
 * the basket keys. InstallFactorKeys sets up two routes, form shortcuts and an event filter for
 * presses no shortcut consumed. Both try controlKey first and then HandleFactorKey, which takes at
 * most one row per group from MatchFactorKeys and passes each to RunFactorKeyAction. State is kept
 * on the form itself, such as Profit and the balloon child found by its object name.
 * InstallFactorKeys has to run once the form's widgets exist, since it hooks those it finds at
 * that moment.
 */
#include "FactorKeys.h"

#include "BasketLines.h"
#include "FactorSideCommands.h"
#include "LineEntryKeys.h"
#include "UFactor.h"

#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/ListRows.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormPrint.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

const QString kAssistantName = u"FactorAssist"_s;

// The basket keys are the letters (their shortcut texts are lower-case), Latin or Persian.
QChar basketLetterOf(int key)
{
    // Qt numbers the Latin letter keys consecutively, so the distance from Key_A gives the letter:
    // Key_C is two past Key_A and yields "c", whatever the Shift state.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(u'a' + (key - Qt::Key_A));
    // For non-Latin characters Qt's key code is the Unicode code point, so the Arabic block is
    // tested directly; isLetter drops that block's digits and punctuation.
    if (key >= 0x0600 && key <= 0x06FF && QChar(key).isLetter())
        return QChar(key);
    // A null QChar means "not a basket key"; keyMatches and AddBasketOfKey both test for it.
    return {};
}

bool isTextEntry(const QObject* o);
bool controlKey(TFFactor& form, QObject* focus, int key, Qt::KeyboardModifiers modifiers);

// The form's key preview: the table's keys where no shortcut took them (a box that keeps a key for
// itself, a key sent to a control), "*" anywhere, numeric-pad plus on the lines, and the double click on
// the party name.
class FactorKeyPreview : public QObject
{
public:
    // The form is the QObject parent, so the filter is deleted with it and the m_form reference
    // does not outlive the form.
    explicit FactorKeyPreview(TFFactor& form) : QObject(&form), m_form(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Handled before the key tests because it is a mouse event; returning false lets the label
        // still receive its double click.
        if (event->type() == QEvent::MouseButtonDblClick && watched == m_form.Label12) {
            ShowGuyReminder(m_form, m_form.DescGuy, ReminderTitle(), m_form.Label12);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        // A key the focused box leaves goes on to its parents: it is seen once, where it was pressed.
        QWidget* focus = QApplication::focusWidget();
        // With the focus inside the form, just the focused widget counts; with no focus there, the
        // form itself does. Dropping this test would run a command again for each parent an
        // ignored key climbs to, as the parents carry the same filter.
        if (watched != (focus && m_form.isAncestorOf(focus) ? static_cast<QObject*>(focus) : &m_form))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Has to come before the table: plain F2 is also the AddItem row, which would otherwise
        // take the press from the name boxes.
        if (controlKey(m_form, watched, key->key(), key->modifiers()))
            return true;
        // The keypad flag separates the two plus keys; the one on the main keyboard goes on as an
        // ordinary character.
        if (watched == m_form.TvKala && key->key() == Qt::Key_Plus &&
            key->modifiers().testFlag(Qt::KeypadModifier)) {
            ShowItemStock(m_form);
            return true;
        }
        // True swallows the press, so the control does not also act on a key that ran a command.
        // The form may be closed by now, hence the return without touching it.
        if (HandleFactorKey(m_form, watched, key->key(), key->modifiers()))
            return true;
        // The character still reaches its box, as a key preview leaves it.
        if (key->text() == u"*"_s)
            ShowProfitView(m_form);
        return false;
    }

private:
    TFFactor& m_form;
};

// Keys a control keeps for itself before the form's table: F2 in the deliverer or receiver box picks a
// name there.
bool controlKey(TFFactor& form, QObject* focus, int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is ignored, but any other modifier declines the key, so Ctrl+F2 and Shift+F2
    // in these boxes still reach their table rows.
    if (key != Qt::Key_F2 || (modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (focus != form.CX_Ranande && focus != form.CX_Anbar)
        return false;
    form.PickKeeperName(static_cast<QLineEdit*>(focus));
    return true;
}

// Decides whether Shift plus a letter is typing or a command. A combo box counts just when it is
// editable, and a null object gives false because qobject_cast passes null through.
bool isTextEntry(const QObject* o)
{
    if (qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o) ||
        qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o))
        return true;
    const auto* box = qobject_cast<const QComboBox*>(o);
    return box && box->isEditable();
}

// The search is recursive but covers the widgets that exist at the call; a child created later
// gets no filter from here.
void watchChildren(TFFactor& form, QObject* filter)
{
    form.installEventFilter(filter);
    for (QWidget* w : form.findChildren<QWidget*>())
        w->installEventFilter(filter);
}

// Ctrl+1 the search page's code box; Ctrl+2 the details (the additional description, which sits on the
// search page here).
void focusPage(TFFactor& form, bool details)
{
    // The page switch comes first because a real change fires currentChanged, and sidePageChanged
    // then puts the focus in EdCode. Focusing cxDesc before the switch would lose it again.
    form.PageSide->setCurrentWidget(form.TbSearch);
    if (details) {
        form.cxDesc->setFocus();
        form.cxDesc->selectAll();
    } else {
        form.EdCode->setFocus();
    }
}

// Changing the side page puts the focus where that page's work starts.
void sidePageChanged(TFFactor& form)
{
    QWidget* page = form.PageSide->currentWidget();
    if (page == form.TbSearch) {
        form.EdCode->setFocus();
        return;
    }
    // Pages other than these two leave the focus where it is.
    if (page == form.TbExpense) {
        form.LookupMH->setFocus();
        form.LookupMH->showPopup();
    }
}

} // namespace

QString ReminderTitle()
{
    return u"يادآوري :"_s;
}

QString NoStockRightText()
{
    return u"کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"_s;
}

void DetailsOrBarcodeBox(TFFactor& form)
{
    // The table row makes the same test; here it also covers a direct call. After it the details
    // section has priority, and the barcode box is the fallback for kind F_Fo alone.
    if (!LineToolBarEnabled(form))
        return;
    if (SectionAcceptsClicks(form, SecDetailsView)) {
        RunLineSection(form, SecDetailsView);
        return;
    }
    if (form.kind() != F_Fo)
        return;
    form.PageSide->setCurrentWidget(form.TbSearch);
    form.GBarcodeSearch->setVisible(true);
    form.cxTextEdit4->setFocus();
}

void ShowCounterPartyStatement(TFFactor& form)
{
    // The two operations get their name from different places: NameTarafHesab for a guy, the text
    // of Label12 for personnel. An empty code, or another code type, opens nothing.
    if (form.CodeTarafHesabType == Ct_GuyCode && !form.GuyCodeTarafHesab.isEmpty())
        CallFormOperation(u"ViewGuysBill"_s, {form.GuyCodeTarafHesab, form.NameTarafHesab});
    else if (form.CodeTarafHesabType == Ct_PersonnelCode && !form.GuyCodeTarafHesab.isEmpty())
        CallFormOperation(u"ViewPersonnelBill"_s, {form.GuyCodeTarafHesab, form.Label12->text()});
}

Currency CalcInvoiceProfit(TFFactor& form)
{
    // Runs before the query, which reads the TmpHFactor row of this invoice's TmpFaktorID.
    form.AssighHeadTemp();
    const engine::ResultSet h = ActiveYearConnection().engineConnection().query(
        uR"sql(SELECT Tot_Takhfif, Sum_Takhfif FROM TmpHFactor WHERE Id = :Id)sql"_s,
        {{u"Id"_s, form.TmpFaktorID}});
    // Without a row both discounts count as zero, leaving FProfit less Hazine.
    const Currency whole = h.isEmpty() ? Currency() : gridkit::moneyValueOf(h.rows[0][0]);
    const Currency lines = h.isEmpty() ? Currency() : gridkit::moneyValueOf(h.rows[0][1]);
    // With FProfit 1000, Hazine 100, Tot_Takhfif 50 and Sum_Takhfif 20 the result is 1000 - 150 +
    // 20 = 870. It is stored on the form as well as returned, and ShowProfitView reads the stored
    // value.
    form.Profit = form.FProfit - (form.Hazine + whole) + lines;
    return form.Profit;
}

bool ShowProfitView(TFFactor& form)
{
    // False means nothing was shown, for another kind or a user without the profit right. The "*"
    // key ignores the result, so there the refusal is silent.
    if (form.kind() != F_Fo || !CurrentAccess.User_CanSeeProfit_InFo)
        return false;
    // Must precede filling the page, which takes form.Profit as it stands.
    CalcInvoiceProfit(form);
    TFShareForm dialog(&ActiveYearConnection(), &form);
    dialog.setWindowTitle(u"مشاهده سود و زيان"_s);
    auto& page = dialog.selectPage<TB_SodVaZian>();
    page.Profit->setText(form.Profit.formatGrouped());
    page.F_Profit->setText(form.FProfit.formatGrouped());
    page.F_Mandeh->setText(form.Mandeh.formatGrouped());
    page.last_Tashkhis->setText(form.last_Tashkhis);
    // A configured name replaces two captions: "X" gives "X:" and "ن.X:". A blank one, spaces
    // included, keeps the page's own captions.
    const QString name = CoOptions.Profit_Label_Name.trimmed();
    if (!name.isEmpty()) {
        page.Label52->setText(name + u":"_s);
        page.Label50->setText(u"ن."_s + name + u":"_s);
    }
    dialog.showModal();
    return true;
}

QWidget* FactorAssistant(const TFFactor& form)
{
    // The balloon is created as a direct child of the form, so its object name is enough to find
    // it and no pointer has to be kept. Null when none exists.
    return form.findChild<QWidget*>(kAssistantName, Qt::FindDirectChildrenOnly);
}

// Keeps one balloon per form: the first call builds it, later calls replace its texts and move it.
// An empty description returns early and leaves a balloon already on screen as it is.
void ShowGuyReminder(TFFactor& form, const QString& description, const QString& title, QWidget* anchor)
{
    if (description.isEmpty())
        return;
    QWidget* balloon = FactorAssistant(form);
    if (!balloon) {
        // Qt::ToolTip makes it a window of its own that can reach beyond the form's edges, while
        // the parent still owns and deletes it.
        balloon = new QFrame(&form, Qt::ToolTip);
        balloon->setObjectName(kAssistantName);
        balloon->setLayoutDirection(Qt::RightToLeft);
        static_cast<QFrame*>(balloon)->setFrameShape(QFrame::Box);
        auto* layout = new QVBoxLayout(balloon);
        auto* heading = new QLabel(balloon);
        heading->setObjectName(u"AssistTitle"_s);
        auto* text = new QLabel(balloon);
        text->setObjectName(u"AssistText"_s);
        text->setWordWrap(true);
        layout->addWidget(heading);
        layout->addWidget(text);
    }
    auto* heading = balloon->findChild<QLabel*>(u"AssistTitle"_s);
    auto* text = balloon->findChild<QLabel*>(u"AssistText"_s);
    QFont bold = anchor ? anchor->font() : form.font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setText(title);
    text->setFont(anchor ? anchor->font() : form.font());
    text->setText(description);
    // Sized before the move, because the position below is worked out from the balloon's width.
    balloon->adjustSize();
    const QWidget* at = anchor ? anchor : &form;
    // Lines up the right edges just under the anchor: an anchor 200 wide with a balloon 150 wide
    // starts it at x = 50, and a 260 wide balloon starts at -60, reaching out to the left.
    balloon->move(at->mapToGlobal(QPoint(at->width() - balloon->width(), at->height())));
    balloon->show();
}

void FreeAssistant(TFFactor& form)
{
    // Without a balloon this deletes a null pointer, which does nothing. The next ShowGuyReminder
    // builds a new one.
    delete FactorAssistant(form);
}

void ShowItemStock(TFFactor& form)
{
    if (!CurrentAccess.FR_Anbar) {
        ShowInfoMessage(NoStockRightText());
        return;
    }
    // The row is -1 when no line is current; that and a row past the end of the line data end the
    // call without a message.
    const int row = form.TvKala->currentIndex().row();
    if (row < 0 || row >= form.lineRows()->rowCount())
        return;
    // The trade reports own the stock report; it opens by its name with the item's code and name.
    const QVariantList args{form.lineRows()->value(row, u"K_Code"_s),
                            form.lineRows()->value(row, u"K_Name1"_s)};
    if (IsFormOperationRegistered(u"TFRepKala"_s))
        CallFormOperation(u"TFRepKala"_s, args);
    else
        SayFunctionNotAvailable();
}

bool AddBasketOfKey(TFFactor& form, int key, Qt::KeyboardModifiers modifiers)
{
    // Masks out flags such as the keypad's, then asks for exactly Ctrl+Shift, so adding Alt makes
    // it no basket key.
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const QChar letter = basketLetterOf(key);
    if (mods != (Qt::ControlModifier | Qt::ShiftModifier) || letter.isNull())
        return false;
    FreeAssistant(form);
    AddBasketLines(form, QString(letter), 0, 1);
    return true;
}

namespace
{

using KeyAct = FactorKeyAction;

bool always(const TFFactor&, const QObject*)
{
    return true;
}

// The invoice's issue keys rest while the form issues proformas.
bool notProforma(const TFFactor& form, const QObject*)
{
    return !form.ProformaMode;
}

// Shift with a letter is a capital letter in a text box; elsewhere it is the command.
bool outsideText(const TFFactor&, const QObject* focus)
{
    return !isTextEntry(focus);
}

bool toolBarEnabled(const TFFactor& form, const QObject*)
{
    return LineToolBarEnabled(form);
}

// One instance per section gives the table a plain function with the same signature as its other
// tests.
template <LineSection S> bool sectionTakesClicks(const TFFactor& form, const QObject*)
{
    return SectionAcceptsClicks(form, S);
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

// The first number is the group, and the rows of a group must stay together and in order: the
// first that matches and applies wins, and MatchFactorKeys compares with the last matched group
// only. The two flags are shiftOptional and keypadToo. Key 0 stands for any basket letter. A row
// whose test fails lets later ones try, so Shift+F6 falls through to FocusDescription when the
// model section takes no clicks.
const FactorKeyEntry kKeys[] = {
    {1, Qt::Key_Escape, kNone, false, false, KeyAct::Close, always},
    {1, Qt::Key_S, kCtrl, false, false, KeyAct::Issue, notProforma},
    {1, Qt::Key_F10, kNone, false, false, KeyAct::Issue, notProforma},
    {1, Qt::Key_P, kCtrl, false, false, KeyAct::IssuePrint, notProforma},
    {1, Qt::Key_P, kShift, false, false, KeyAct::IssuePrintSpecial, outsideText},
    {1, Qt::Key_S, kAlt | kShift, false, false, KeyAct::IssueFax, always},
    {1, Qt::Key_S, kShift, false, false, KeyAct::IssueIntoVoucher, outsideText},
    {1, Qt::Key_S, kAlt, false, false, KeyAct::KindMenu, always},
    {1, Qt::Key_F3, kCtrl, false, false, KeyAct::CounterParty, always},
    {1, Qt::Key_F3, kNone, false, false, KeyAct::DeleteLine, always},

    {2, Qt::Key_F4, kShift, false, false, KeyAct::OtherMenu, always},
    {2, Qt::Key_F4, kNone, false, false, KeyAct::EditLine, always},

    {3, Qt::Key_F2, kCtrl, false, false, KeyAct::FocusWarehouse, always},
    {3, Qt::Key_F2, kShift, false, false, KeyAct::AddBasket, toolBarEnabled},
    {3, Qt::Key_F2, kNone, false, false, KeyAct::AddItem, toolBarEnabled},
    {3, Qt::Key_F9, kNone, false, false, KeyAct::Statement, always},
    {3, Qt::Key_F5, kShift, false, false, KeyAct::DetailsOrBarcode, toolBarEnabled},
    {3, Qt::Key_F8, kShift, false, false, KeyAct::SerialRows, sectionTakesClicks<SecSerialView>},
    {3, Qt::Key_F6, kShift, false, false, KeyAct::ModelRows, sectionTakesClicks<SecModelView>},
    {3, Qt::Key_F7, kShift, false, false, KeyAct::ExpiryRows, sectionTakesClicks<SecExpView>},
    // Last of its group: F6 (Shift+F6 too) when none of the above matched.
    {3, Qt::Key_F6, kNone, true, false, KeyAct::FocusDescription, always},

    {4, Qt::Key_F7, kNone, true, false, KeyAct::SearchLines, always},
    {4, Qt::Key_1, kCtrl, false, true, KeyAct::SearchPage, always},
    {4, Qt::Key_2, kCtrl, false, true, KeyAct::DetailPage, always},
    {4, 0, kCtrl | kShift, false, false, KeyAct::BasketOfKey, always},
};

bool keyMatches(const FactorKeyEntry& e, int key, Qt::KeyboardModifiers modifiers)
{
    // Dropping the keypad flag lets Ctrl+1 from the numeric pad match the same row as the main
    // keyboard's.
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (e.key == 0)
        return mods == e.modifiers && !basketLetterOf(key).isNull();
    if (key != e.key)
        return false;
    // Modifiers must match exactly, apart from an extra Shift where the row allows it: the F7 row
    // accepts F7 and Shift+F7 but not Ctrl+F7.
    return mods == e.modifiers || (e.shiftOptional && mods == (e.modifiers | Qt::ShiftModifier));
}

void closeInvoiceForm(TFFactor& form)
{
    // Inside an MDI area the form's parent is the subwindow frame, and closing goes through that
    // frame; otherwise the form is closed directly.
    if (auto* frame = form.parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        form.close();
}

} // namespace

std::span<const FactorKeyEntry> FactorKeyTable()
{
    return kKeys;
}

// Returns at most one row per group, in table order. Shift+F7 can give two: ExpiryRows from group
// 3, if its section takes clicks, and SearchLines from group 4. The pointers lead into the static
// table, so they stay valid after the form is gone.
QVector<const FactorKeyEntry*> MatchFactorKeys(const TFFactor& form, const QObject* focus, int key,
                                               Qt::KeyboardModifiers modifiers)
{
    QVector<const FactorKeyEntry*> out;
    for (const FactorKeyEntry& e : kKeys) {
        if (!out.isEmpty() && out.last()->group == e.group)
            continue; // this group has its entry
        if (keyMatches(e, key, modifiers) && e.applies(form, focus))
            out << &e;
    }
    return out;
}

// Does not repeat the rows' `applies` tests: called directly with Issue, it issues even in
// ProformaMode. `key` and `modifiers` matter to BasketOfKey alone, which needs the letter.
void RunFactorKeyAction(TFFactor& form, FactorKeyAction action, int key, Qt::KeyboardModifiers modifiers)
{
    switch (action) {
    case KeyAct::Close:
        closeInvoiceForm(form);
        break;
    case KeyAct::Issue:
        form.Sodor_FactorExecute();
        break;
    case KeyAct::IssuePrint:
        form.Sodor_ChapExecute();
        break;
    case KeyAct::IssuePrintSpecial:
        RunFactorCommand(form, FactorCommand::IssuePrintSpecial);
        break;
    case KeyAct::IssueFax:
        form.N6Click();
        break;
    case KeyAct::IssueIntoVoucher:
        form.N11Click();
        break;
    case KeyAct::KindMenu:
        form.LabelKind->showMenu();
        break;
    case KeyAct::CounterParty:
        form.SelectCounterParty();
        break;
    case KeyAct::DeleteLine:
        RunLineSection(form, SecDeleteLine);
        break;
    case KeyAct::OtherMenu: {
        // Under the button, at its lower left corner.
        auto* button = form.findChild<QPushButton*>(u"BtnOther"_s);
        // If the button is not found, the menu opens at the form's own lower left corner.
        QWidget* at = button ? static_cast<QWidget*>(button) : &form;
        form.OtherMenu->popup(at->mapToGlobal(QPoint(0, at->height())));
        break;
    }
    case KeyAct::EditLine:
        RunLineSection(form, SecEditLine);
        break;
    case KeyAct::FocusWarehouse:
        form.cxLookupAnbar->setFocus();
        form.cxLookupAnbar->showPopup();
        break;
    case KeyAct::AddBasket:
        RunLineSection(form, SecAddBasket);
        break;
    case KeyAct::AddItem:
        RunLineSection(form, SecAddKala);
        break;
    case KeyAct::Statement:
        ShowCounterPartyStatement(form);
        break;
    case KeyAct::DetailsOrBarcode:
        DetailsOrBarcodeBox(form);
        break;
    case KeyAct::SerialRows:
        RunLineSection(form, SecSerialView);
        break;
    case KeyAct::ModelRows:
        RunLineSection(form, SecModelView);
        break;
    case KeyAct::ExpiryRows:
        RunLineSection(form, SecExpView);
        break;
    case KeyAct::FocusDescription:
        FocusInvoiceDescription(form);
        break;
    case KeyAct::SearchLines:
        SearchFactorLines(form);
        break;
    case KeyAct::SearchPage:
        focusPage(form, false);
        break;
    case KeyAct::DetailPage:
        focusPage(form, true);
        break;
    case KeyAct::BasketOfKey:
        AddBasketOfKey(form, key, modifiers);
        break;
    }
}

bool HandleFactorKey(TFFactor& form, const QObject* focus, int key, Qt::KeyboardModifiers modifiers)
{
    // Matched in full before anything runs, so an action that changes the form's state does not
    // alter which later groups follow.
    const QVector<const FactorKeyEntry*> matched = MatchFactorKeys(form, focus, key, modifiers);
    // A group's action may close the form: the form is not touched after that.
    QPointer<TFFactor> alive(&form);
    for (const FactorKeyEntry* e : matched) {
        if (!alive)
            break;
        RunFactorKeyAction(form, e->action, key, modifiers);
    }
    // True says that the key had a row, even if the form went away before every matched action
    // ran.
    return !matched.isEmpty();
}

void InstallFactorKeys(TFFactor& form)
{
    // One shortcut per key of the table; each runs what the press matches.
    QSet<int> keys;
    for (const FactorKeyEntry& e : kKeys) {
        if (e.key == 0)
            continue; // the basket keys: the key preview
        // A row can need several sequences: F6 with shiftOptional gives F6 and Shift+F6, and
        // Ctrl+1 with keypadToo adds the numeric pad's 1, which Qt treats as a different sequence.
        QVector<QKeyCombination> combos{QKeyCombination(e.modifiers, Qt::Key(e.key))};
        if (e.shiftOptional)
            combos << QKeyCombination(e.modifiers | Qt::ShiftModifier, Qt::Key(e.key));
        if (e.keypadToo)
            combos << QKeyCombination(e.modifiers | Qt::KeypadModifier, Qt::Key(e.key));
        for (const QKeyCombination c : combos) {
            // Shift+F6 comes from both the ModelRows and the FocusDescription row. Qt treats two
            // shortcuts on one sequence as ambiguous, so it is registered once; the handler
            // matches the whole table again and still finds either row.
            if (keys.contains(c.toCombined()))
                continue;
            keys.insert(c.toCombined());
            addFormShortcut(&form, QKeySequence(c), [&form, c] {
                // Null when no child of the form has had the focus; the form then stands in, which
                // the table's tests treat as outside a text box.
                QWidget* focus = form.focusWidget();
                QObject* at = focus ? static_cast<QObject*>(focus) : &form;
                // Same order as in the key preview: F2 in a name box picks a name and does not go
                // on to AddItem.
                if (!controlKey(form, at, c.key(), c.keyboardModifiers()))
                    HandleFactorKey(form, at, c.key(), c.keyboardModifiers());
            });
        }
    }
    // The form is also the context object, so the connection ends with it and the captured
    // reference is not used afterwards.
    QObject::connect(form.PageSide, &QTabWidget::currentChanged, &form, [&form] { sidePageChanged(form); });
    watchChildren(form, new FactorKeyPreview(form));
}

} // namespace invoices
