/*
 * Builds the common frame of a dialog that splits one document line into chosen rows, and routes
 * its keys and its closing. A derived dialog adds its lists between the heading and the sums,
 * registers them with watchLists and supplies the choosing, editing, deleting and OK steps as
 * virtual methods. Keys pressed in the lists reach those steps through eventFilter, while the OK
 * button and reject both end in OkClick. addSumsAndOk must run before the chosen list can take
 * Enter, because that key moves the focus to BtnOk.
 */
#include "VariantLineDialog.h"

#include "StockCommon.h"

#include "core/platform/KeyboardLayout.h"
#include "core/ui/Dialogs.h"
#include "core/ui/LinePicker.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

VariantLineDialog::VariantLineDialog(const QString& name, const QString& title, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    Layout = new QVBoxLayout(this);
    HeadRow = new QHBoxLayout;
    LAnbarName = new QLabel(this);
    LKalaName = new QLabel(this);
    HeadRow->addWidget(LAnbarName);
    HeadRow->addWidget(LKalaName, 1);
    Layout->addLayout(HeadRow);
    // Created without a place in the layout, so takeRequest can fill it whether or not
    // addSumsAndOk has run.
    EdRequest = newSumBox(this);
}

QDoubleSpinBox* VariantLineDialog::newSumBox(QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    // The default range ends at 99.99 and setValue clamps to it, so a request of 250 would show as
    // 99.99 without this.
    box->setRange(-1e12, 1e12);
    box->setDecimals(3);
    box->setReadOnly(true);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

void VariantLineDialog::takeRequest(const LinePickRequest& request)
{
    // Appends to the title already set, so a dialog takes one request in its lifetime.
    setWindowTitle(windowTitle() + u" "_s + request.kalaName);
    TmpFactorId = request.header;
    TmpDetailRowID = request.lineRowId;
    Selected_ACode = request.anbarCode;
    Selected_KCode = request.kalaCode;
    LAnbarName->setText(request.anbarName);
    LKalaName->setText(request.kalaName);
    EdRequest->setValue(request.requested);
    documentKind = request.documentKind;
    correctingIssued = request.correctingIssued;
    decimals = request.decimals;
}

void VariantLineDialog::addSumsAndOk(QDoubleSpinBox* chosen, const QString& okCaption)
{
    auto* sums = new QFormLayout;
    sums->addRow(u"تعداد مورد درخواست :"_s, EdRequest);
    if (chosen)
        sums->addRow(u"تعداد انتخاب شده : "_s, chosen);
    Layout->addLayout(sums);
    BtnOk = new QPushButton(okCaption, this);
    Layout->addWidget(BtnOk, 0, Qt::AlignLeft);
    connect(BtnOk, &QPushButton::clicked, this, [this] { OkClick(); });
}

void VariantLineDialog::searchByNameAndCode(QLineEdit* name, QLineEdit* code, StockGrid* offered,
                                            const QString& nameField, const QString& codeField)
{
    // textEdited fires for the user's typing only; filling a box from code does not move the
    // offered list's current row.
    connect(name, &QLineEdit::textEdited, this,
            [offered, nameField](const QString& t) { offered->locatePrefix(nameField, t); });
    connect(code, &QLineEdit::textEdited, this,
            [offered, codeField](const QString& t) { offered->locatePrefix(codeField, t); });
    for (QLineEdit* box : {name, code})
        connect(box, &QLineEdit::returnPressed, offered, qOverload<>(&QWidget::setFocus));
}

void VariantLineDialog::watchLists(QWidget* offered, QWidget* chosen)
{
    m_offered = offered;
    m_chosen = chosen;
    offered->installEventFilter(this);
    chosen->installEventFilter(this);
}

void VariantLineDialog::watchCodeBoxes(std::initializer_list<QWidget*> boxes)
{
    for (QWidget* box : boxes) {
        m_codeBoxes << box;
        box->installEventFilter(this);
    }
}

bool VariantLineDialog::closeWhenSplit(bool equal, bool refuse, const QString& text)
{
    if (!equal) {
        if (refuse) {
            ShowInfoMessage(text);
            return false;
        }
        if (AskMessage(text, MsgInformation, MbYesNo) != MrYes)
            return false;
    }
    // Goes straight to done, since reject would call OkClick again. The value 1 equals
    // QDialog::Accepted.
    done(1);
    return true;
}

bool VariantLineDialog::rowMayChange(bool checks, const std::function<bool()>& inIssueNotes,
                                     const QString& refusal) const
{
    // The callback runs only after these checks, so the issue notes are not consulted for a line
    // that is free to change anyway.
    if (!checks || !correctingIssued ||
        !(documentKind == SF_KH || documentKind == SF_BFO || documentKind == SF_PishFactor_KH))
        return true;
    if (!inIssueNotes())
        return true;
    ShowInfoMessage(refusal);
    return false;
}

// Closing the window from its title bar also arrives here. QDialog::reject is not called, so the
// dialog stays open when OkClick returns without closing it.
void VariantLineDialog::reject()
{
    OkClick();
}

void VariantLineDialog::done(int result)
{
    if (restoresPersianInput)
        SetPersianInput();
    QDialog::done(result);
}

// Runs at every showing, so FormActivate is called again when a hidden dialog is shown again.
void VariantLineDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    focusOnShow();
    FormActivate();
}

bool VariantLineDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Codes are typed or scanned in the other layout: entering the box switches to it, leaving switches back.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        m_codeBoxes.contains(watched))
        platform::KeyboardLayout::activate(event->type() == QEvent::FocusIn ? kEnglishKeyboardLayout
                                                                            : kPersianKeyboardLayout);
    if (event->type() == QEvent::KeyPress && (watched == m_offered || watched == m_chosen)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Returning true keeps the key from the list and from the dialog, where Enter could press
        // a default button.
        if (watched == m_offered && enter) {
            chooseOffered();
            return true;
        }
        if (watched == m_chosen && key == Qt::Key_F4) {
            editChosen();
            return true;
        }
        if (watched == m_chosen && key == Qt::Key_F3) {
            deleteChosen();
            return true;
        }
        if (watched == m_chosen && enter) {
            BtnOk->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace stock
