/*
 * Builds a column of numbered buttons and runs the matching main-form action by click or digit
 * key. The position in the constructor's list is the number that ties a button, its action name
 * and its key together. Clicks and digits both end in runButton, which passes the action name to
 * the form registry. Keys arrive through the event filter when a button has the focus and through
 * keyPressEvent when the chooser itself has it. The two derived choosers add their own lists and
 * keep a global pointer to the latest instance.
 */
#include "USelect_Vajh.h"

#include "core/ui/FormRegistry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

MoneyOperationChooser::MoneyOperationChooser(const QString& name, const QString& title,
                                             const QString& heading,
                                             std::initializer_list<ChooserButton> buttons, QWidget* owner)
    : QWidget(owner)
{
    setObjectName(name);
    setWindowTitle(title);
    // Closing destroys the widget, so a pointer kept elsewhere is invalid afterwards; the derived
    // classes reset their globals for this reason.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* head = new QLabel(heading, this);
    head->setAlignment(Qt::AlignCenter);
    root->addWidget(head);
    int n = 0;
    for (const ChooserButton& b : buttons) {
        ++n;
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(u"cxButton%1"_s.arg(n));
        // A focused button receives keys before the chooser, so they are caught here first.
        button->installEventFilter(this);
        root->addWidget(button);
        // Both vectors grow together, which keeps index n - 1 the same entry in each.
        m_actions.push_back(QString::fromLatin1(b.action));
        m_buttons.push_back(button);
        // The number is captured by value: the first button keeps 1, the second 2. A reference
        // would point to a local variable that is gone when the click comes.
        connect(button, &QPushButton::clicked, this, [this, n] { runButton(n); });
    }
}

QString MoneyOperationChooser::actionOf(int number) const
{
    // Numbers start at 1, so 1 reads index 0; with four buttons, 0 and 5 give an empty string.
    return number >= 1 && number <= buttonCount() ? m_actions[number - 1] : QString();
}

QPushButton* MoneyOperationChooser::button(int number) const
{
    return number >= 1 && number <= buttonCount() ? m_buttons[number - 1] : nullptr;
}

void MoneyOperationChooser::runButton(int number)
{
    // A number without a button ends here, so no empty action name is sent to the registry.
    QPushButton* b = button(number);
    if (!b)
        return;
    b->setFocus();
    // The action tests its own right and tells a refusal; the chooser stays open either way.
    CallFormOperation(kRunMainActionOperation, {actionOf(number)});
}

void MoneyOperationChooser::closeChooser()
{
    // In an MDI area the parent is the subwindow frame, so the frame is closed together with its
    // content; elsewhere the widget closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

bool MoneyOperationChooser::FormKeyDown(int key, const QString& text)
{
    if (key == Qt::Key_Escape) {
        closeChooser();
        return true;
    }
    // Only the Latin digits: a Persian digit is no button's key.
    if (text.size() == 1 && text[0] >= u'1' && text[0] <= u'9') {
        // Subtracting the character '0' turns '3' into 3. In a chooser with four buttons, '7' is
        // not used, and false lets normal key handling go on.
        const int number = text[0].unicode() - u'0';
        if (number <= buttonCount()) {
            runButton(number);
            return true;
        }
    }
    return false;
}

void MoneyOperationChooser::keyPressEvent(QKeyEvent* event)
{
    // An unused key that a button ignores propagates up to here and is tested a second time, with
    // the same result.
    if (!FormKeyDown(event->key(), event->text()))
        QWidget::keyPressEvent(event);
}

bool MoneyOperationChooser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key->key(), key->text()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The digit in a caption is only text. The key follows from the entry's place in this list, so
// moving an entry means changing its caption too.
TFSelect_Vajh::TFSelect_Vajh(QWidget* owner)
    : MoneyOperationChooser(u"FSelect_Vajh"_s, u"مديريت وجوه"_s, u"مديـــــــريت وجـــــــوه"_s,
                            {{"پرداخت وجه = 1", "NewPardakhteVajh"},
                             {"دريافت وجه = 2", "New_DaryafteVajh"},
                             {"عمليات برروي اسناد پرداختي = 3", "P_Cheqe"},
                             {"عمليات برروي اسناد دريافتي = 4", "D_Cheqe"},
                             {"در جريان وصول گذاشتن چک  = 5", "SetInFlow"},
                             {"عمليات حسابداري خودکار = 6", "AutoAmaliat"}},
                            owner)
{
    FSelect_Vajh = this;
    // Only this instance's own entry is forgotten (the pointer is compared, never used).
    connect(this, &QObject::destroyed, [self = this] {
        // If a second chooser opens before the first is destroyed, the global already points to
        // the second; the comparison then fails and that entry stays.
        if (FSelect_Vajh == self)
            FSelect_Vajh = nullptr;
    });
}

TFSelect_NEVajh::TFSelect_NEVajh(QWidget* owner)
    : MoneyOperationChooser(u"FSelect_NEVajh"_s, u"مديريت اصلاح وجوه"_s, u"مديريت اصلاح وجــــــــــوه"_s,
                            {{"پرداخت وجه = 1", "Edit_PardakhteVajh"},
                             {"دريافت وجه = 2", "Edit_DaryafteVajh"},
                             {"مشاهده و حذف تغييرات        چک = 3", "Edit_ChangeInCheqe"},
                             {"مشاهده و حذف  اسناد خودکار = 4", "ViewDiretInSanad"}},
                            owner)
{
    // This chooser has a global of its own, so it and TFSelect_Vajh can be open together without
    // replacing each other's entry.
    FSelect_NEVajh = this;
    // Only this instance's own entry is forgotten (the pointer is compared, never used).
    connect(this, &QObject::destroyed, [self = this] {
        if (FSelect_NEVajh == self)
            FSelect_NEVajh = nullptr;
    });
}
