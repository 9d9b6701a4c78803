#include "FactorKeys.h"

#include "BasketLines.h"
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
#include <QPushButton>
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

bool isTextEntry(const QObject* o);

// The form's key preview: "*" anywhere, the basket keys, numeric-pad plus on the lines, and the double
// click on the party name.
class FactorKeyPreview : public QObject
{
public:
    explicit FactorKeyPreview(TFFactor& form) : QObject(&form), m_form(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick && watched == m_form.Label12) {
            ShowGuyReminder(m_form, m_form.DescGuy, ReminderTitle(), m_form.Label12);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        // A key the focused box leaves goes on to its parents: it is seen once, where it was pressed.
        QWidget* focus = QApplication::focusWidget();
        if (watched != (focus && m_form.isAncestorOf(focus) ? static_cast<QObject*>(focus) : &m_form))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift+S and Shift+P are capital letters in a text box; elsewhere they issue.
        if (key->modifiers() == Qt::ShiftModifier && !isTextEntry(watched)) {
            if (key->key() == Qt::Key_S) {
                m_form.N11Click();
                return true;
            }
            if (key->key() == Qt::Key_P) {
                // The print settings of an issue belong to the printing after issuing.
                SayFunctionNotAvailable();
                return true;
            }
        }
        if (watched == m_form.TvKala && key->key() == Qt::Key_Plus &&
            key->modifiers().testFlag(Qt::KeypadModifier)) {
            ShowItemStock(m_form);
            return true;
        }
        if (AddBasketOfKey(m_form, key->key(), key->modifiers()))
            return true;
        // The character still reaches its box, as a key preview leaves it.
        if (key->text() == u"*"_s)
            ShowProfitView(m_form);
        return false;
    }

private:
    TFFactor& m_form;
};

bool isTextEntry(const QObject* o)
{
    if (qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o) ||
        qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o))
        return true;
    const auto* box = qobject_cast<const QComboBox*>(o);
    return box && box->isEditable();
}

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
    if (form.CodeTarafHesabType == Ct_GuyCode && !form.GuyCodeTarafHesab.isEmpty())
        CallFormOperation(u"ViewGuysBill"_s, {form.GuyCodeTarafHesab, form.NameTarafHesab});
    else if (form.CodeTarafHesabType == Ct_PersonnelCode && !form.GuyCodeTarafHesab.isEmpty())
        CallFormOperation(u"ViewPersonnelBill"_s, {form.GuyCodeTarafHesab, form.Label12->text()});
}

Currency CalcInvoiceProfit(TFFactor& form)
{
    form.AssighHeadTemp();
    const engine::ResultSet h = ActiveYearConnection().engineConnection().query(
        uR"sql(SELECT Tot_Takhfif, Sum_Takhfif FROM TmpHFactor WHERE Id = :Id)sql"_s,
        {{u"Id"_s, form.TmpFaktorID}});
    const Currency whole = h.isEmpty() ? Currency() : gridkit::moneyValueOf(h.rows[0][0]);
    const Currency lines = h.isEmpty() ? Currency() : gridkit::moneyValueOf(h.rows[0][1]);
    form.Profit = form.FProfit - (form.Hazine + whole) + lines;
    return form.Profit;
}

bool ShowProfitView(TFFactor& form)
{
    if (form.kind() != F_Fo || !CurrentAccess.User_CanSeeProfit_InFo)
        return false;
    CalcInvoiceProfit(form);
    TFShareForm dialog(&ActiveYearConnection(), &form);
    dialog.setWindowTitle(u"مشاهده سود و زيان"_s);
    auto& page = dialog.selectPage<TB_SodVaZian>();
    page.Profit->setText(form.Profit.formatGrouped());
    page.F_Profit->setText(form.FProfit.formatGrouped());
    page.F_Mandeh->setText(form.Mandeh.formatGrouped());
    page.last_Tashkhis->setText(form.last_Tashkhis);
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
    return form.findChild<QWidget*>(kAssistantName, Qt::FindDirectChildrenOnly);
}

void ShowGuyReminder(TFFactor& form, const QString& description, const QString& title, QWidget* anchor)
{
    if (description.isEmpty())
        return;
    QWidget* balloon = FactorAssistant(form);
    if (!balloon) {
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
    balloon->adjustSize();
    const QWidget* at = anchor ? anchor : &form;
    balloon->move(at->mapToGlobal(QPoint(at->width() - balloon->width(), at->height())));
    balloon->show();
}

void FreeAssistant(TFFactor& form)
{
    delete FactorAssistant(form);
}

void ShowItemStock(TFFactor& form)
{
    if (!CurrentAccess.FR_Anbar) {
        ShowInfoMessage(NoStockRightText());
        return;
    }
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
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (mods != (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    // The basket keys are the letters (their shortcut texts are lower-case), Latin or Persian.
    QChar letter;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        letter = QChar(u'a' + (key - Qt::Key_A));
    else if (key >= 0x0600 && key <= 0x06FF && QChar(key).isLetter())
        letter = QChar(key);
    else
        return false;
    FreeAssistant(form);
    AddBasketLines(form, QString(letter), 0, 1);
    return true;
}

void InstallFactorKeys(TFFactor& form)
{
    // Alt+Shift+S issues and faxes (Shift+S and Shift+P: the key preview).
    addFormShortcut(&form, QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_S), [&form] { form.N6Click(); });
    addFormShortcut(&form, QKeySequence(Qt::Key_Escape), [&form] {
        if (auto* frame = form.parentWidget(); frame && frame->inherits("QMdiSubWindow"))
            frame->close();
        else
            form.close();
    });
    addFormShortcut(&form, QKeySequence(Qt::SHIFT | Qt::Key_F4), [&form] {
        auto* button = form.findChild<QPushButton*>(u"BtnOther"_s);
        QWidget* at = button ? static_cast<QWidget*>(button) : &form;
        form.OtherMenu->popup(at->mapToGlobal(QPoint(0, at->height())));
    });
    addFormShortcut(&form, QKeySequence(Qt::CTRL | Qt::Key_F2), [&form] {
        form.cxLookupAnbar->setFocus();
        form.cxLookupAnbar->showPopup();
    });
    addFormShortcut(&form, QKeySequence(Qt::Key_F9), [&form] { ShowCounterPartyStatement(form); });
    for (const auto& [key, details] : {std::pair{Qt::Key_1, false}, std::pair{Qt::Key_2, true}}) {
        addFormShortcut(&form, QKeySequence(Qt::CTRL | key), [&form, details] { focusPage(form, details); });
        addFormShortcut(&form, QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key)),
                        [&form, details] { focusPage(form, details); });
    }
    QObject::connect(form.PageSide, &QTabWidget::currentChanged, &form, [&form] { sidePageChanged(form); });
    watchChildren(form, new FactorKeyPreview(form));
}

} // namespace invoices
