/*
 * Splits one model's quantity over its colours. Choosing a colour in the upper list opens a
 * quantity dialog, the result goes to the split store, and FormActivate then reloads both lists
 * and the sum from that store. The lists are a view of stored rows, so each change is written
 * first and read back afterwards. The codes, the model row and the requested quantity must be set
 * before the lists are loaded, since the queries are built from them.
 */
#include "UFactorColor.h"

#include "UModel_Color.h"
#include "UModel_NE.h"
#include "USelectColor_Exp.h"

#include "core/access/UAccess.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"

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

// The policy is kept by reference, so the caller's object must outlive the dialog. It decides here
// whether the form is the counting one or the document one.
TFFactorColor::TFFactorColor(const ModelSplitPolicy& policy, QWidget* parent)
    : VariantLineDialog(policy.counting ? u"TFStockTaking_Color"_s : u"TFFactorColor"_s,
                        u"انتخاب رنگهاي مختلف براي  "_s, parent),
      m_policy(policy)
{
    QVBoxLayout* layout = Layout;
    LModelName = new QLabel(this);
    HeadRow->setStretchFactor(LKalaName, 0);
    HeadRow->addWidget(LModelName, 1);
    layout->addWidget(new QLabel(u"رنگهاي موجود"_s, this));
    auto* search = new QFormLayout;
    EdName = new QLineEdit(this);
    EdCode = new QLineEdit(this);
    search->addRow(u"نام رنگ کالا :"_s, EdName);
    search->addRow(u"کد رنگ کالا :"_s, EdCode);
    layout->addLayout(search);
    ColorGrid = new StockGrid({{u"C_Code"_s, u"کد رنگ"_s},
                               {u"C_Name"_s, u"نام رنگ"_s},
                               {u"C_Desc"_s, u"توضيحات"_s},
                               {u"Mojodi"_s, u"موجودي رنگ"_s}},
                              this);
    ColorGrid->setObjectName(u"ColorGrid"_s);
    layout->addWidget(ColorGrid, 1);
    auto* buttons = new QHBoxLayout;
    BtnNewColor = new QPushButton(u"ايجاد رنگ"_s, this);
    BtnAssign = new QPushButton(u"تخصيص رنگ به طرح"_s, this);
    buttons->addWidget(BtnNewColor);
    buttons->addWidget(BtnAssign);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(
        new QLabel(u"رنگهاي انتخاب شده      F4 = اصلاح تعداد انتخابي      F3 = حذف رنگ کالا"_s, this));
    ChosenGrid = new StockGrid(
        {{u"C_Code"_s, u"کد رنگ"_s}, {u"C_Name"_s, u"نام رنگ"_s}, {u"Qty"_s, u"تعداد"_s}}, this);
    ChosenGrid->setObjectName(u"ChosenGrid"_s);
    layout->addWidget(ChosenGrid, 1);
    EdSelected = newSumBox(this);
    addSumsAndOk(EdSelected, u"تاييد  Ctrl+S"_s);

    connect(BtnAssign, &QPushButton::clicked, this, &TFFactorColor::AssignClick);
    connect(BtnNewColor, &QPushButton::clicked, this, &TFFactorColor::NewColorClick);
    searchByNameAndCode(EdName, EdCode, ColorGrid, u"C_Name"_s, u"C_Code"_s);
    connect(ColorGrid, &QAbstractItemView::doubleClicked, this, &TFFactorColor::ChooseColor);
    watchLists(ColorGrid, ChosenGrid);
    resize(640, 560);
    if (policy.gridStyle)
        gridkit::applyCurrentGridStyle(*this);
}

// Built anew for each use, so it picks up the line's codes and ids as they stand at that moment
// rather than at construction.
ModelSplitStore TFFactorColor::store() const
{
    return ModelSplitStore(m_policy, TmpFactorId, 0, Selected_ACode, Selected_KCode);
}

// Call after anything that may change the stored rows. The current colour's code is remembered
// before the load and looked up again after it, so the user keeps their place in the upper list.
void TFFactorColor::FormActivate()
{
    const ModelSplitStore s = store();
    const QVariant current = ColorGrid->currentValue(u"C_Code"_s);
    ColorGrid->load(s.availableColors(Selected_MCode));
    if (!current.isNull())
        ColorGrid->locate(u"C_Code"_s, current);
    ChosenGrid->load(s.chosenColors(Selected_MCode, qint64(ModelRowID)));
    SumChosenColors();
}

// The sum comes from the store, not from the rows shown, so it is right even when the lower list
// has not been reloaded.
void TFFactorColor::SumChosenColors()
{
    EdSelected->setValue(store().colorSum(Selected_MCode, qint64(ModelRowID)));
}

// Shared by choosing and correcting: a row above 0 has its quantity replaced, while 0 adds a new
// row for the colour. Cancelling the quantity dialog writes nothing and leaves the lists as they
// are.
void TFFactorColor::chooseColor(const QString& code, const QString& name, double stock, qint64 row,
                                double rowQty)
{
    TFSelectColor_Exp dialog(m_policy, this);
    dialog.TmpFactorId = TmpFactorId;
    dialog.SelectedA_Code = Selected_ACode;
    dialog.SelectedK_Code = Selected_KCode;
    dialog.documentKind = documentKind;
    // The quantity still open counts this colour's own old quantity as free again. With 10
    // requested, 7 chosen and 3 of those in this row, the dialog gets 10 - 7 + 3 = 6.
    dialog.showColor(code, name, stock, EdRequest->value() - EdSelected->value() + rowQty, decimals);
    if (row > 0)
        dialog.EdColorQty->setValue(rowQty);
    if (ModalRunner::exec(dialog) != 1)
        return;
    ModelSplitStore s = store();
    if (row > 0)
        s.setColorQty(row, dialog.quantity());
    else
        s.addColor(objectName(), Selected_MCode, qint64(ModelRowID), code, dialog.quantity());
    FormActivate();
}

// A colour that already has a chosen row is corrected instead of being added twice. The user is
// told so, and the dialog starts from the old quantity.
void TFFactorColor::ChooseColor()
{
    if (!ColorGrid->hasCurrent())
        return ShowInfoMessage(u"هيچ طرحي براي کالا تعريف نشده است"_s);
    const QString code = ColorGrid->currentValue(u"C_Code"_s).toString();
    // Stays 0 when the colour has no chosen row yet, which chooseColor takes as an order to add
    // one.
    qint64 row = 0;
    double rowQty = 0;
    const engine::ResultSet chosen = store().chosenColors(Selected_MCode, qint64(ModelRowID));
    for (int r = 0; r < chosen.rowCount(); ++r)
        if (chosen.value(r, u"C_Code"_s).toString() == code) {
            row = chosen.value(r, u"RowId"_s).toLongLong();
            rowQty = chosen.value(r, u"Qty"_s).toDouble();
        }
    if (row > 0)
        ShowInfoMessage(u"اين کالا قبلاََ فاکتور شده بود. بهتره مقادير قبلي را تغيير بدين"_s);
    chooseColor(code, ColorGrid->currentValue(u"C_Name"_s).toString(),
                ColorGrid->currentValue(u"Mojodi"_s).toDouble(), row, rowQty);
    // Both search boxes are emptied and the name box focused, so the next colour can be typed at
    // once.
    EdName->clear();
    EdCode->clear();
    EdName->setFocus();
    // Once the colours add up to the request there is nothing left to choose, so the dialog goes
    // on to close by itself.
    if (sameShownQty(EdRequest->value(), EdSelected->value(), decimals))
        OkClick();
}

void TFFactorColor::EditChosenColor()
{
    if (!ChosenGrid->hasCurrent())
        return;
    const QString code = ChosenGrid->currentValue(u"C_Code"_s).toString();
    // Where the policy asks for checks, a colour of this model already used in issue notes can be
    // neither corrected nor deleted. The test comes before the quantity dialog, so no input is
    // lost.
    if (m_policy.useChecks && ModelSplitStore::colorInIssueNotes(Selected_MCode, code))
        return ShowInfoMessage(
            u"از این رنگ در جدول حواله ها استفاده شده است. امکان اصلاح یا حذف وجود ندارد"_s);
    FormActivate();
    // The name and the stock are read from the upper list, so a colour that is no longer offered
    // there cannot be corrected.
    if (!ColorGrid->locate(u"C_Code"_s, code))
        return;
    chooseColor(code, ColorGrid->currentValue(u"C_Name"_s).toString(),
                ColorGrid->currentValue(u"Mojodi"_s).toDouble(),
                ChosenGrid->currentValue(u"RowId"_s).toLongLong(),
                ChosenGrid->currentValue(u"Qty"_s).toDouble());
}

void TFFactorColor::DeleteChosenColor()
{
    if (!ChosenGrid->hasCurrent())
        return;
    // The question comes first and the issue note check second, so a confirmed deletion can still
    // be refused.
    if (AskMessage(m_policy.deleteColorQuestion, MsgWarning, MbYesNo) != MrYes)
        return;
    const QString code = ChosenGrid->currentValue(u"C_Code"_s).toString();
    if (m_policy.useChecks && ModelSplitStore::colorInIssueNotes(Selected_MCode, code))
        return ShowInfoMessage(
            u"از این رنگ در جدول حواله ها استفاده شده است. امکان اصلاح یا حذف وجود ندارد"_s);
    store().deleteColor(ChosenGrid->currentValue(u"RowId"_s).toLongLong());
    FormActivate();
}

// The sum is read again before it is compared. On a mismatch the policy supplies the text and says
// whether closing is refused.
bool TFFactorColor::OkClick()
{
    SumChosenColors();
    return closeWhenSplit(sameShownQty(EdRequest->value(), EdSelected->value(), decimals),
                          m_policy.refuseUnequalSums, m_policy.unequalColors);
}

void TFFactorColor::AssignClick()
{
    if (!CurrentAccess.F_ModelColor)
        return ShowInfoMessage(NoAccessText());
    TFModel_Color form(this);
    ModalRunner::exec(form);
    // Colours may have been assigned to the model in that form, so the upper list is reloaded
    // whatever its result.
    FormActivate();
    EdCode->setFocus();
}

// Runs in steps that each may end it: permission, entry, creation, the offer to assign, and the
// assignment. Answering No to the offer leaves the colour created but not tied to this model.
void TFFactorColor::NewColorClick()
{
    if (!CurrentAccess.F_Color.contains(TypeItem::TI_Create))
        return ShowInfoMessage(NoPermissionText());
    TFColor_NE dialog(this);
    if (ModalRunner::exec(dialog) != 1 || !callNewColor(objectName(), dialog))
        return;
    if (AskMessage(u"رنگ جديد به درستي ايجاد شد\r\nآيا ميخواهيد رنگ ايجاد شده به طرح شما تخصيص داده شود؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    // The entry dialog gives a name, while the assignment needs a code, so the code is looked up.
    // An empty result means there is nothing to assign.
    const QString code = colorCodeByName(dialog.colorName());
    if (code.isEmpty())
        return;
    if (callCreateModelColor(objectName(), Selected_MCode, code,
                             u"رنگ مورد نظر به درستي به طرح شما تخصيص داده شد"_s)) {
        // The reload must come first, as the new colour has to be in the list before it can be
        // located.
        FormActivate();
        ColorGrid->locate(u"C_Code"_s, code);
        ColorGrid->setFocus();
    }
}

} // namespace stock
