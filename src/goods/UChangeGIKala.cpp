/*
 * Lets the user pick a group and then one of its sections, and keeps the section's code in
 * SelectedGiCode for the caller. Groups are level 1 rows of GI_Kala and are read once in the
 * constructor; sections are level 2 rows whose GI_PCode is the chosen group, read again by
 * groupChosen(). Code that drives the dialog has to call selectGroup(), groupChosen() and
 * selectSection() in that order, since a section can be found only once its group's list is
 * loaded.
 */
#include "UChangeGIKala.h"

#include "core/data/UDM1.h"
#include "core/data/TMSQuery.h"
#include "core/ui/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

// Expects the query to return the code first and the name second: the code becomes the item's
// data, and the text reads "name - code". A combo box selects the first item added to an empty
// list by itself, so the index is put back to -1 to make the user choose.
void fill(QComboBox* box, const QString& sql, const engine::Params& params = {})
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    const engine::ResultSet rows = q.rows();
    box->clear();
    for (int r = 0; r < rows.rowCount(); ++r)
        box->addItem(rows.rows[r][1].toString() + u" - "_s + rows.rows[r][0].toString(), rows.rows[r][0]);
    box->setCurrentIndex(-1);
}

} // namespace

TFChangeGIKala::TFChangeGIKala(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(u"TFChangeGIKala"_s);
    setWindowTitle(u"انتخاب گروه و بخش"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"انتخاب گروه و بخش جديد براي کالاهاي انتخاب شده"_s, this));
    auto* form = new QFormLayout;
    CxGroup = new QComboBox(this);
    CxItem = new QComboBox(this);
    CxItem->setEnabled(false);
    form->addRow(u"انتخاب &گروه کالا :"_s, CxGroup);
    form->addRow(u"انتخاب &بخش کالا :"_s, CxItem);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تاييد  Ctrl+S"_s, this);
    BtnCancel = new QPushButton(u"انصراف  Esc"_s, this);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFChangeGIKala::confirmClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFChangeGIKala::cancelClick);
    auto* ctrlP = new QShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_P), this);
    connect(ctrlP, &QShortcut::activated, this, &TFChangeGIKala::confirmClick);
    // The activated signal comes from the user's choice alone, so setCurrentIndex() in
    // selectGroup() does not load the sections.
    connect(CxGroup, qOverload<int>(&QComboBox::activated), this, [this](int) { groupChosen(); });
    CxGroup->installEventFilter(this);
    fill(CxGroup, uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code)sql"_s);
}

bool TFChangeGIKala::selectGroup(const QString& code)
{
    // findData() gives -1 for an unknown code, which clears the selection and makes the result
    // false, just as an empty code does.
    CxGroup->setCurrentIndex(code.isEmpty() ? -1 : CxGroup->findData(code));
    return CxGroup->currentIndex() >= 0;
}

bool TFChangeGIKala::selectSection(const QString& code)
{
    CxItem->setCurrentIndex(code.isEmpty() ? -1 : CxItem->findData(code));
    return CxItem->currentIndex() >= 0;
}

void TFChangeGIKala::groupChosen()
{
    if (CxGroup->currentIndex() < 0) {
        CxItem->clear();
        CxItem->setEnabled(false);
        return;
    }
    fill(CxItem, uR"sql(
             SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :G
             ORDER BY GI_Code)sql"_s,
         {{u"G"_s, CxGroup->currentData().toString()}});
    CxItem->setEnabled(true);
    dropDown(CxItem);
}

void TFChangeGIKala::confirmClick()
{
    if (CxItem->currentIndex() < 0) {
        refuse(u"بخش مورد نظر را انتخاب نمائيد"_s, CxItem);
        return;
    }
    if (AskMessage(u"آيا مطمئن به تغيير گروه و بخش کالا مي باشد؟"_s, MsgConfirmation, MbYesNoCancel) != MrYes)
        return;
    // Stored before done() so that the code is there when the caller regains control.
    SelectedGiCode = CxItem->currentData().toString();
    done(1);
}

bool TFChangeGIKala::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CxGroup && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter goes on to the section box once it is usable, otherwise to the OK button.
        // Returning true keeps the key from also reaching the combo box.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (CxGroup->currentIndex() >= 0 && CxItem->isEnabled() ? static_cast<QWidget*>(CxItem) : BtnOk)
                ->setFocus();
            return true;
        }
    }
    return EntryDialog::eventFilter(watched, event);
}

void TFChangeGIKala::showEvent(QShowEvent* event)
{
    EntryDialog::showEvent(event);
    CxGroup->setFocus();
}

} // namespace goods
