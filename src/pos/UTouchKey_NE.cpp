/*
 * Asks for the name of a key group, for a new group as well as for a rename. It stores nothing:
 * the caller may fill Cx_Name beforehand, runs the dialog and reads the name back when it was
 * accepted. The button, Enter in the field and Ctrl+S share OkClick, so the name check cannot be
 * passed by.
 */
#include "UTouchKey_NE.h"

#include "core/ui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TFTouchKey_NE::TFTouchKey_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FTouchKey_NE"_s);
    setWindowTitle(u"اصلاح و ایجاد گروه"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Cx_Name = new QLineEdit(this);
    Cx_Name->setObjectName(u"Cx_Name"_s);
    Cx_Name->setMaxLength(50);
    form->addRow(u"نام سر گروه کلیدها :"_s, Cx_Name);
    layout->addLayout(form);
    layout->addWidget(new QLabel(u"حداکثر 6 سرگروه می توانید تعریف نمایید."_s, this));
    auto* note =
        new QLabel(u"هر گروه 24 کلید برای انتخاب سریع کالاهای پرفروش در اختیار شما قرار می دهد."_s, this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"  تاييد      Ctrl+S"_s, this);
    BtnOk->setObjectName(u"BtnOk"_s);
    BtnCancel = new QPushButton(u"  انصراف    Esc"_s, this);
    BtnCancel->setObjectName(u"BtnCancel"_s);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFTouchKey_NE::OkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Cx_Name, &QLineEdit::returnPressed, this, &TFTouchKey_NE::OkClick);
}

// A name of spaces alone is refused and the dialog stays open. Trimming serves only this test; the
// field keeps its text as typed, and callers trim it again before sending.
void TFTouchKey_NE::OkClick()
{
    if (Cx_Name->text().trimmed().isEmpty())
        return ShowInfoAndFocus(u"لطفا نام گروه را وارد نمایید."_s, Cx_Name);
    done(1);
}

void TFTouchKey_NE::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_S && event->modifiers().testFlag(Qt::ControlModifier))
        return OkClick();
    if (event->key() == Qt::Key_Escape)
        return reject();
    QDialog::keyPressEvent(event);
}
