/*
 * Edits the bank details of one reconciled line and hands them out through trimmed accessors. The
 * delicate part is the description box: eventFilter sees a key before the box does and raises
 * edFromCode for a deletion, then the box's textEdited signal reaches BankDescChange, which either
 * uses up that flag or completes the text. Insert and the picker button replace the whole
 * description through setDescriptionQuietly. Nothing is written to the database from here.
 */
#include "UVerifyBank_NE.h"

#include "base/SolarDate.h"
#include "base/TextUtils.h"
#include "core/data/UDM2.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

// The box starts with today's date in the solar calendar and reads left to right inside the
// right-to-left dialog.
QLineEdit* verifyDateBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setLayoutDirection(Qt::LeftToRight);
    // In a Qt mask 9 is a required digit and 0 an optional one, so year and month need all their
    // digits while the day may be left short.
    box->setInputMask(u"9999/99/00;_"_s);
    box->setText(DateToSolarStr(QDate::currentDate()));
    return box;
}

// Without the data module the answer is an empty string, which BankDescChange treats as no
// completion. The last argument selects the search: "Name" for typed text, "Num" for a typed
// number.
QString definedBankDescription(const QString& text, const QString& how)
{
    return FDM2 ? FDM2->Search(text, kBankSanadDefinedKind, kBankSanadDefinedTyp, how) : QString();
}

} // namespace

TFVerifyBank_NE::TFVerifyBank_NE(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FVerifyBank_NE"_s);
    setWindowTitle(u"ايجاد و اصلاح"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    EdVerifyDate = verifyDateBox(this, u"EdVerifyDate"_s);
    EdBankDate = verifyDateBox(this, u"EdBankDate"_s);
    EdBankNumber = new QLineEdit(this);
    EdBankNumber->setObjectName(u"EdBankNumber"_s);
    EdBankNumber->setMaxLength(50);
    EdBankDesc = new QLineEdit(this);
    EdBankDesc->setObjectName(u"EdBankDesc"_s);
    EdBankDesc->setMaxLength(250);
    BtnPickDesc = new QToolButton(this);
    BtnPickDesc->setText(u"..."_s);
    EdNote = new QLineEdit(this);
    EdNote->setObjectName(u"EdNote"_s);
    EdNote->setMaxLength(250);
    grid->addWidget(new QLabel(u"تاريخ رفع مغايرت :"_s, this), 0, 0);
    grid->addWidget(EdVerifyDate, 0, 1);
    grid->addWidget(new QLabel(u"تاريـــــخ موثر بانک :"_s, this), 1, 0);
    grid->addWidget(EdBankDate, 1, 1);
    grid->addWidget(new QLabel(u"شمـاره سند بانک :"_s, this), 2, 0);
    grid->addWidget(EdBankNumber, 2, 1);
    grid->addWidget(new QLabel(u"شـــرح سند بانک :"_s, this), 3, 0);
    auto* desc = new QHBoxLayout;
    desc->addWidget(EdBankDesc, 1);
    desc->addWidget(BtnPickDesc);
    grid->addLayout(desc, 3, 1);
    grid->addWidget(new QLabel(u"توضيح مربوط به رفع مغايرت :"_s, this), 4, 0);
    grid->addWidget(EdNote, 4, 1);
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تاييد   Ctrl+S"_s, this);
    BtnCancel = new QPushButton(u"انصراف   Esc"_s, this);
    buttons->addWidget(BtnOk);
    buttons->addStretch();
    buttons->addWidget(BtnCancel);
    root->addLayout(buttons);

    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnPickDesc, &QToolButton::clicked, this, [this] { PickDescription(); });
    // textEdited fires for the user's edits only and not for setText, so a completion written by
    // the code does not ask for another one.
    connect(EdBankDesc, &QLineEdit::textEdited, this, [this](const QString& t) { BankDescChange(t); });
    // The shortcut clicks the button, so keyboard and mouse take the same path. Esc needs no
    // shortcut here, as QDialog itself rejects on it.
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { BtnOk->click(); });
    for (QLineEdit* box : {EdVerifyDate, EdBankDate, EdBankNumber, EdBankDesc, EdNote})
        box->installEventFilter(this);
}

QString TFVerifyBank_NE::bankDate() const
{
    // With an input mask, text() drops the blanks but keeps the separators. An emptied box
    // therefore gives "//" and not an empty string, which a caller testing for a missing date must
    // allow for.
    return EdBankDate->text();
}

QString TFVerifyBank_NE::bankNumber() const
{
    return EdBankNumber->text().trimmed();
}

QString TFVerifyBank_NE::bankDescription() const
{
    return EdBankDesc->text().trimmed();
}

QString TFVerifyBank_NE::note() const
{
    return EdNote->text().trimmed();
}

// The flag is up only during setText and is always down afterwards, so a flag left by a deletion
// key is cleared as well.
void TFVerifyBank_NE::setDescriptionQuietly(const QString& text)
{
    edFromCode = true;
    EdBankDesc->setText(text);
    edFromCode = false;
}

void TFVerifyBank_NE::BankDescChange(const QString& text)
{
    // A change made by code, or a deletion, is not completed.
    if (edFromCode) {
        edFromCode = false;
        return;
    }
    if (text.isEmpty())
        return;
    // Only a longer find is a completion. If "ab" finds "abcd", the box gets all four characters
    // and the last two are selected (start 2, length 2), so the next typed key replaces the
    // proposed tail and the user can type on.
    const QString found = definedBankDescription(text, u"Name"_s);
    if (found.size() > text.size()) {
        setDescriptionQuietly(found);
        EdBankDesc->setSelection(int(text.size()), int(found.size() - text.size()));
    }
}

// A number is looked up directly: "12" is replaced by the description found under that number, and
// an empty answer empties the box. An empty box or any other text, such as "rent", opens the
// picker instead.
void TFVerifyBank_NE::BankDescInsert()
{
    const QString trimmed = EdBankDesc->text().trimmed();
    if (trimmed.isEmpty() || !IsNumericText(trimmed)) {
        PickDescription();
        return;
    }
    setDescriptionQuietly(definedBankDescription(trimmed, u"Num"_s));
    EdBankDesc->setCursorPosition(int(EdBankDesc->text().size()));
}

void TFVerifyBank_NE::PickDescription()
{
    // The picker is reached through the operation registry, so its absence is a normal case and
    // ends in a message.
    if (!IsFormOperationRegistered(kPickDefinedValueOperation)) {
        SayFunctionNotAvailable();
        return;
    }
    // The picker gets the current text to start from. The dialog travels as a plain QObject
    // pointer, so the receiver can take it from the QVariant without knowing this class.
    const QVariant chosen =
        CallFormOperation(kPickDefinedValueOperation, {kBankSanadPickerKind, EdBankDesc->text(),
                                                       QVariant::fromValue(static_cast<QObject*>(this))});
    // A null answer means nothing was chosen, and the typed description stays.
    if (chosen.isNull())
        return;
    setDescriptionQuietly(chosen.toString());
    EdBankDesc->setFocus();
    EdBankDesc->setCursorPosition(int(EdBankDesc->text().size()));
}

// Enter leads from the verify date through bank date and number to the description, where it
// confirms the dialog; from the note it goes back to the bank date. These keys are consumed,
// because QDialog would otherwise answer Enter with its default button.
bool TFVerifyBank_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == EdVerifyDate) {
            EdBankDate->setFocus();
            return true;
        }
        if (enter && watched == EdBankDate) {
            EdBankNumber->setFocus();
            return true;
        }
        if (enter && watched == EdBankNumber) {
            EdBankDesc->setFocus();
            return true;
        }
        if (enter && watched == EdNote) {
            EdBankDate->setFocus();
            return true;
        }
        if (watched == EdBankDesc) {
            if (enter) {
                BtnOk->click();
                return true;
            }
            // Without the flag, deleting a proposed tail would bring it straight back: "abcd" cut
            // to "ab" finds "abcd" again. An empty box is left out because a deletion there edits
            // nothing, and the flag would wait and swallow the next typed character. The key
            // itself is passed on, so the box still deletes.
            if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && !EdBankDesc->text().isEmpty())
                edFromCode = true;
            if (key == Qt::Key_Insert) {
                BankDescInsert();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace finreports
