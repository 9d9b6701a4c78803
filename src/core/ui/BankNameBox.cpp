/*
 * Completes bank names while the user types and handles Insert in the box. Key presses reach
 * eventFilter before the line edit, so a deletion can set m_programEdit before the resulting
 * textEdited signal calls complete. Insert goes to insertPressed, which resolves a number directly
 * or falls back to pick. The object is a child of the box and is destroyed with it.
 */
#include "BankNameBox.h"

#include "AccountPicker.h"
#include "FormRegistry.h"

#include "core/data/UDM2.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr int kBankNameKind = 0; // the defined values' bank list (DFT_Bank)

} // namespace

BankNameBox::BankNameBox(QLineEdit* box, QWidget* next) : QObject(box), m_box(box), m_next(next) {}

BankNameBox* BankNameBox::attach(QLineEdit* box, QWidget* next)
{
    auto* b = new BankNameBox(box, next);
    box->setMaxLength(20);
    box->setCompleter(new QCompleter(
        QStringList{u"ملي"_s, u"صادرات"_s, u"سپه"_s, u"ملت"_s, u"کشاورزي"_s, u"تجارت"_s}, box));
    box->installEventFilter(b);
    connect(box, &QLineEdit::textEdited, b, &BankNameBox::complete);
    return b;
}

void BankNameBox::complete(const QString& typed)
{
    // The flag covers one change: the deletion is left as the user made it, and the next typed
    // character is completed again.
    if (m_programEdit) {
        m_programEdit = false;
        return;
    }
    if (!FDM2 || typed.isEmpty())
        return;
    const QString found = FDM2->Search(typed, kBankNameKind, 0, u"Name"_s);
    // Only a longer name adds anything. If 2 characters are typed and a 5-character name is found,
    // the selection starts at 2 and spans 3, so the next key replaces the added tail. setText does
    // not emit textEdited, so this does not call complete again.
    if (found.size() > typed.size()) {
        m_box->setText(found);
        m_box->setSelection(typed.size(), found.size() - typed.size());
    }
}

void BankNameBox::pick()
{
    const QVariant chosen = CallFormOperation(kPickDefinedValueOperation,
                                              {kBankNameKind, m_box->text().trimmed(),
                                               QVariant::fromValue(static_cast<QObject*>(m_box->window()))});
    if (!chosen.isNull())
        m_box->setText(chosen.toString());
    // The test is on the box, not on the choice: a cancelled picker still moves on when the box
    // already held text.
    if (!m_box->text().isEmpty() && m_next)
        m_next->setFocus();
    else
        m_box->setFocus();
}

void BankNameBox::insertPressed()
{
    const QString text = m_box->text().trimmed();
    bool numeric = false;
    text.toLongLong(&numeric);
    // Empty text does not convert to a number, so it opens the picker as well. A number that
    // matches no bank leaves the box unchanged and opens nothing.
    if (!numeric || !FDM2) {
        pick();
        return;
    }
    const QString found = FDM2->Search(text, kBankNameKind, 0, u"Num"_s);
    if (!found.isEmpty()) {
        m_box->setText(found);
        m_box->end(false);
    }
}

bool BankNameBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The key is only noted here; returning false below lets the line edit carry out the deletion.
    // An empty box has nothing to delete, so no flag is set that would suppress the next
    // completion.
    if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && !m_box->text().isEmpty())
        m_programEdit = true;
    if (key == Qt::Key_Insert) {
        insertPressed();
        return true;
    }
    return false;
}
