/*
 * Runs a modal dialog that shows one active page out of a stack. A page is built, handed to
 * addPage(), chosen with setActivePage() and run by showModal(). Event filters bring key presses
 * in the page's widgets to FormKeyDown() first, which takes Esc and Ctrl+S and offers other keys
 * to the page; Enter then walks the page's chain of boxes and may press accept at its end. Accept,
 * cancel, Esc and the close box all end in done(), where only Esc can raise a question. A separate
 * date edit selects part of its text on gaining focus.
 */
#include "UShareForm.h"

#include "Dialogs.h"
#include "ModalRunner.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace
{
const QString kCloseQuestion = u"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s;

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

ShareDateEdit::ShareDateEdit(QWidget* parent) : QLineEdit(parent)
{
    setLayoutDirection(Qt::LeftToRight);
    // The character after the semicolon stands in the blank places: a 0 here, a space once
    // startAtCentury() has changed the mask.
    setInputMask(u"0000/00/99;0"_s);
}

void ShareDateEdit::selectMonthAndDay()
{
    // From position 5, eight long: past the end of "yyyy/mm/dd", so month and day to the end.
    const int start = m_selectFrom;
    // displayText() includes the mask's blanks and slashes, so it is ten long even with nothing
    // typed; from position 5 a length of 8 is cut to 5.
    setSelection(start, std::min(m_selectLength, int(displayText().size()) - start));
}

void ShareDateEdit::startAtCentury(int from, int length)
{
    setInputMask(u"0000/00/00; "_s);
    setText(u"14"_s);
    m_selectFrom = from;
    m_selectLength = length;
}

void ShareDateEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // The line edit places its own cursor after the focus event; select once that is done.
    QTimer::singleShot(0, this, &ShareDateEdit::selectMonthAndDay);
}

ShareFormPage::ShareFormPage(TFShareForm& form, int pageIndex)
    : QWidget(form.cxPageControl1), m_form(form), m_pageIndex(pageIndex)
{
}

void ShareFormPage::cancelClick()
{
    m_form.done(MrShareCancel);
}

bool ShareFormPage::pageKey(int, Qt::KeyboardModifiers)
{
    return false;
}

void ShareFormPage::addButtons(QBoxLayout* layout, const QString& acceptCaption, const QString& cancelCaption)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_accept = new QPushButton(acceptCaption, this);
    m_accept->setObjectName(u"B_Ok"_s);
    m_cancel = new QPushButton(cancelCaption, this);
    m_cancel->setObjectName(u"B_Cancel"_s);
    row->addWidget(m_accept);
    row->addWidget(m_cancel);
    layout->addLayout(row);
    connect(m_accept, &QPushButton::clicked, this, [this] { acceptClick(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancelClick(); });
}

// Call this before the page goes to addPage(): Qt runs the filter installed last first, so a chain
// set later would see Enter ahead of FormKeyDown(). The widgets are held as bare pointers and must
// live as long as the chain does.
void ShareFormPage::setEnterChain(QList<QWidget*> chain, bool pressAcceptAtEnd)
{
    for (QWidget* w : std::as_const(m_enterChain))
        w->removeEventFilter(this);
    m_enterChain = std::move(chain);
    m_pressAcceptAtEnd = pressAcceptAtEnd;
    for (QWidget* w : std::as_const(m_enterChain))
        w->installEventFilter(this);
}

void ShareFormPage::focusNextInChain(QWidget* from)
{
    // A widget outside the chain gives -1, so the search starts at the first box; from the second
    // of four boxes it tries indexes 2 and 3.
    const qsizetype at = m_enterChain.indexOf(from);
    for (qsizetype i = at + 1; i < m_enterChain.size(); ++i) {
        // Boxes of a hidden section or inner page count as absent, as disabled ones do.
        if (m_enterChain[i]->isEnabled() && m_enterChain[i]->isVisibleTo(this)) {
            m_enterChain[i]->setFocus();
            return;
        }
    }
    if (m_pressAcceptAtEnd)
        acceptClick();
    else if (m_accept)
        m_accept->setFocus();
}

void ShareFormPage::enterPressed(QWidget* from)
{
    focusNextInChain(from);
}

void ShareFormPage::refuse(const QString& message, QWidget* focus)
{
    ShowInfoMessage(message);
    if (focus)
        focus->setFocus();
}

void ShareFormPage::acceptForm()
{
    m_form.done(MrShareAccept);
}

bool ShareFormPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (isEnterKey(key->key()) && widget && m_enterChain.contains(widget)) {
            enterPressed(widget);
            // Taking the key here keeps Enter from reaching the dialog, which would press its
            // default button.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TFShareForm::TFShareForm(TMSConnection* yearConnection, QWidget* owner)
    : QDialog(owner), m_yearConnection(yearConnection)
{
    setObjectName(u"FShareForm"_s);
    setWindowTitle(u"فرم استفاده مشترک جهت ايجاد صندوق - هزينه - ..."_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont face(u"Tahoma"_s);
    face.setPixelSize(11);
    setFont(face);
    resize(452, 291);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cxPageControl1 = new QStackedWidget(this);
    cxPageControl1->setObjectName(u"cxPageControl1"_s);
    layout->addWidget(cxPageControl1);
}

TFShareForm::~TFShareForm() = default;

ShareFormPage* TFShareForm::findPage(int pageIndex) const
{
    for (ShareFormPage* page : m_pages)
        if (page->pageIndex() == pageIndex)
            return page;
    return nullptr;
}

void TFShareForm::addPage(ShareFormPage* page)
{
    m_pages.append(page);
    cxPageControl1->addWidget(page);
    // Key preview: the form sees every key of the page's boxes before they do. Installed after the
    // page's own filters, so it runs first.
    page->installEventFilter(this);
    // Only widgets that exist now get the filter, so a page must be fully built before it is
    // added.
    for (QWidget* child : page->findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TFShareForm::setActivePage(ShareFormPage* page)
{
    m_active = page;
    cxPageControl1->setCurrentWidget(page);
}

int TFShareForm::showModal()
{
    FormShow();
    return ModalRunner::exec(*this);
}

void TFShareForm::FormShow()
{
    setResult(MrNone);
    // setActivePage() does not call the page's FormShow(), so the page has to be chosen before
    // showModal().
    if (m_active)
        m_active->FormShow();
}

bool TFShareForm::ctrlSPressesAccept(int pageIndex)
{
    static constexpr int pages[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 14, 15, 20, 21};
    return std::find(std::begin(pages), std::end(pages), pageIndex) != std::end(pages);
}

bool TFShareForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Escape && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        done(MrShareEscape);
        // The key counts as taken even when the user declines to leave: QDialog's own Esc handling
        // would call reject(), which closes with MrShareCancel and no question. Shift+Esc works as
        // Esc; with Ctrl or Alt held it does not.
        return true;
    }
    if (!m_active)
        return false;
    if (key == Qt::Key_S && (modifiers & Qt::ControlModifier)) {
        if (ctrlSPressesAccept(m_active->pageIndex()) && m_active->acceptButton() &&
            m_active->acceptButton()->isEnabled())
            m_active->acceptButton()->click();
        // Ctrl+S stops here even when nothing was pressed, as on page 9, which is not in the list,
        // or with accept disabled; pageKey() does not get it.
        return true;
    }
    // A key nobody takes travels up from box to parent and is offered again at each watched level,
    // so pageKey() may see one press more than once.
    return m_active->pageKey(key, modifiers);
}

bool TFShareForm::FormCloseQuery() const
{
    if (!m_active || m_active->closeCheckText().isEmpty())
        return true;
    return AskMessage(kCloseQuestion, MsgConfirmation, MbYesNo) == MrYes;
}

void TFShareForm::done(int result)
{
    // Returning before QDialog::done() is what keeps the dialog open when the user answers no.
    if (result == MrShareEscape && !FormCloseQuery())
        return;
    QDialog::done(result);
}

void TFShareForm::reject()
{
    // The window's close box: a close that is no Esc goes through without a question.
    done(MrShareCancel);
}

void TFShareForm::keyPressEvent(QKeyEvent* event)
{
    if (FormKeyDown(event->key(), event->modifiers()))
        return;
    QDialog::keyPressEvent(event);
}

bool TFShareForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
