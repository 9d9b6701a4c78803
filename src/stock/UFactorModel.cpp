/*
 * Splits the quantity of one document line over several models of its item. The widgets only
 * mirror the data: reads and changes of the line's rows go through a short-lived ModelSplitStore,
 * and FormActivate then reloads both lists and the sum. Choosing and editing meet in selectModel,
 * which takes the model's details from the current row of the upper grid, so that row has to be
 * placed first. After a choice the refreshed sum is compared with the request, and equality leads
 * to OkClick, which asks for the form to be closed.
 */
#include "UFactorModel.h"

#include "UKala_Model.h"
#include "UModel_NE.h"
#include "USelectModel.h"

#include "core/access/UAccess.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

// These roles are set on column 0 of the top-level rows of ChosenTree. Colour rows carry none of
// them, so a handler steps up to the parent before reading.
constexpr int kRowIdRole = Qt::UserRole;
constexpr int kModelRole = Qt::UserRole + 1;
constexpr int kQtyRole = Qt::UserRole + 2;

} // namespace

// The policy is kept by reference, so it must outlive the form.
TFFactorModel::TFFactorModel(const ModelSplitPolicy& policy, QWidget* parent)
    : VariantLineDialog(policy.counting ? u"TFStockTaking_Model"_s : u"TFFactorModel"_s,
                        u"انتخاب طرح هاي محتلف کالاي "_s, parent),
      m_policy(policy)
{
    QVBoxLayout* layout = Layout;
    layout->addWidget(new QLabel(u"طرحهاي موجود"_s, this));
    auto* search = new QFormLayout;
    EdName = new QLineEdit(this);
    EdCode = new QLineEdit(this);
    search->addRow(u"نام طرح کالا :"_s, EdName);
    search->addRow(u"کد طرح کالا :"_s, EdCode);
    layout->addLayout(search);
    ModelGrid = new StockGrid({{u"M_Code"_s, u"کد طرح"_s},
                               {u"M_Name"_s, u"نام طرح"_s},
                               {u"M_Desc"_s, u"توضيحات"_s},
                               {u"Mojodi"_s, u"موجودي"_s},
                               {u"Has_Color"_s, u"رنگ بندي"_s}},
                              this);
    ModelGrid->setObjectName(u"ModelGrid"_s);
    layout->addWidget(ModelGrid, 1);
    auto* buttons = new QHBoxLayout;
    BtnAssign = new QPushButton(u"تخصيص طرح به کالا"_s, this);
    BtnNewModel = new QPushButton(u"ايجاد طـــــــرح جديد"_s, this);
    buttons->addWidget(BtnAssign);
    buttons->addWidget(BtnNewModel);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(
        new QLabel(u"طرحهاي انتخاب شده      F4 = اصلاح تعداد انتخابي      F3 = حذف طرح کالا"_s, this));
    ChosenTree = new QTreeWidget(this);
    ChosenTree->setObjectName(u"ChosenTree"_s);
    ChosenTree->setHeaderLabels({u"کد"_s, u"نام"_s, u"توضيحات"_s, u"تعداد"_s});
    layout->addWidget(ChosenTree, 1);
    EdSelected = newSumBox(this);
    addSumsAndOk(EdSelected, u"تاييد  Ctrl+S"_s);

    connect(BtnAssign, &QPushButton::clicked, this, &TFFactorModel::AssignClick);
    connect(BtnNewModel, &QPushButton::clicked, this, &TFFactorModel::NewModelClick);
    searchByNameAndCode(EdName, EdCode, ModelGrid, u"M_Name"_s, u"M_Code"_s);
    connect(ModelGrid, &QAbstractItemView::doubleClicked, this, &TFFactorModel::ChooseModel);
    watchLists(ModelGrid, ChosenTree);
    resize(700, 620);
    if (policy.gridStyle)
        gridkit::applyCurrentGridStyle(*this);
}

// Built anew on each call from the line's current keys, so keys set after construction are
// honoured and no stale copy is kept.
ModelSplitStore TFFactorModel::store() const
{
    return ModelSplitStore(m_policy, TmpFactorId, TmpDetailRowID, Selected_ACode, Selected_KCode);
}

// Reloads both lists and puts the cursors back by model code. Row positions would not do, since
// rows can appear or vanish between two loads.
void TFFactorModel::FormActivate()
{
    const ModelSplitStore s = store();
    const QVariant current = ModelGrid->currentValue(u"M_Code"_s);
    ModelGrid->load(s.availableModels());
    if (!current.isNull())
        ModelGrid->locate(u"M_Code"_s, current);
    // If a colour row is current, it has no model role, so the text is empty and no chosen row is
    // made current again.
    const QString chosen =
        ChosenTree->currentItem() ? ChosenTree->currentItem()->data(0, kModelRole).toString() : QString();
    ChosenTree->clear();
    // Finds the tree item of a model row by its id when the colours are attached below.
    QHash<qint64, QTreeWidgetItem*> byRow;
    const engine::ResultSet models = s.chosenModels();
    for (int r = 0; r < models.rowCount(); ++r) {
        auto* item = new QTreeWidgetItem(
            ChosenTree, {models.value(r, u"M_Code"_s).toString(), models.value(r, u"M_Name"_s).toString(),
                         models.value(r, u"M_Desc"_s).toString(),
                         QString::number(models.value(r, u"Qty"_s).toDouble(), 'f', decimals)});
        item->setData(0, kRowIdRole, models.value(r, u"RowId"_s));
        item->setData(0, kModelRole, models.value(r, u"M_Code"_s));
        // The role keeps the quantity unrounded for a later edit, while the column shows it
        // rounded: with 2 decimals, 1.234 is shown as 1.23 but handed on as 1.234.
        item->setData(0, kQtyRole, models.value(r, u"Qty"_s));
        byRow.insert(models.value(r, u"RowId"_s).toLongLong(), item);
    }
    // Colours are shown only under the model rows that exist.
    const engine::ResultSet colours = s.allChosenColors();
    for (int r = 0; r < colours.rowCount(); ++r)
        if (QTreeWidgetItem* parent = byRow.value(colours.value(r, u"ModelRow"_s).toLongLong()))
            new QTreeWidgetItem(parent,
                                {colours.value(r, u"C_Code"_s).toString(),
                                 colours.value(r, u"C_Name"_s).toString(), u"رنگ کالا"_s,
                                 QString::number(colours.value(r, u"Qty"_s).toDouble(), 'f', decimals)});
    ChosenTree->expandAll();
    if (!chosen.isEmpty())
        locateChosen(chosen);
    // Nothing is compared here; ChooseModel makes the closing test after this refresh.
    SumChosenModels();
}

// The total comes from the store, not from the tree's texts, whose rounding errors would add up.
void TFFactorModel::SumChosenModels()
{
    EdSelected->setValue(store().modelSum());
}

// Looks at top-level rows only, so a colour row is never matched.
bool TFFactorModel::locateChosen(const QString& model)
{
    for (int i = 0; i < ChosenTree->topLevelItemCount(); ++i)
        if (ChosenTree->topLevelItem(i)->data(0, kModelRole).toString() == model) {
            ChosenTree->setCurrentItem(ChosenTree->topLevelItem(i));
            return true;
        }
    return false;
}

// The upper grid must already stand on the model that `row` belongs to, because code, name, stock
// and the colour flag are read from its current row. A positive `row` changes that row, 0 adds a
// new one.
void TFFactorModel::selectModel(qint64 row, double rowQty, bool chosenBefore)
{
    TFSelectModel dialog(m_policy, this);
    dialog.TmpFactorId = TmpFactorId;
    dialog.SelectedAnbarName = LAnbarName->text();
    dialog.SelectedKalaName = LKalaName->text();
    dialog.SelectedAnbarCode = Selected_ACode;
    dialog.SelectedKalaCode = Selected_KCode;
    dialog.documentKind = documentKind;
    const QString model = ModelGrid->currentValue(u"M_Code"_s).toString();
    // The room offered is what is still open plus what this row already holds. With 10 requested
    // and 7 chosen, 3 of them on this row, it is 10 - 7 + 3 = 6.
    dialog.showModel(model, ModelGrid->currentValue(u"M_Name"_s).toString(),
                     ModelGrid->currentValue(u"Mojodi"_s).toDouble(),
                     EdRequest->value() - EdSelected->value() + rowQty,
                     ModelGrid->currentValue(u"Has_Color"_s).toInt() == 1, decimals);
    dialog.TmpModelRowId = double(row);
    if (row > 0) {
        dialog.setQuantity(rowQty);
        dialog.Correct_Selected_Color = true;
    }
    // Shown before the quantity dialog opens. F4 passes false, so editing a chosen row goes
    // without this message.
    if (chosenBefore)
        ShowInfoMessage(m_policy.modelChosenBefore);
    // With any result but 1 no model quantity is written here, yet the lists are still reloaded.
    if (ModalRunner::exec(dialog) != 1)
        return FormActivate();
    ModelSplitStore s = store();
    // The chosen row of the model is edited: a model stands once on a line.
    if (row > 0)
        s.setModelQty(row, dialog.quantity());
    else
        s.addModel(objectName(), model, dialog.quantity());
    FormActivate();
    ModelGrid->locate(u"M_Code"_s, model);
}

void TFFactorModel::ChooseModel()
{
    if (!ModelGrid->hasCurrent())
        return ShowInfoMessage(m_policy.emptyModelList);
    const QString model = ModelGrid->currentValue(u"M_Code"_s).toString();
    // Stays 0 when the line does not have the model yet, which makes selectModel add a row instead
    // of changing one.
    qint64 row = 0;
    double rowQty = 0;
    const engine::ResultSet chosen = store().chosenModels();
    for (int r = 0; r < chosen.rowCount(); ++r)
        if (chosen.value(r, u"M_Code"_s).toString() == model) {
            row = chosen.value(r, u"RowId"_s).toLongLong();
            rowQty = chosen.value(r, u"Qty"_s).toDouble();
        }
    selectModel(row, rowQty, row > 0);
    EdName->clear();
    EdCode->clear();
    EdName->setFocus();
    // Both ways out of selectModel go through FormActivate, so the sum is fresh here. The test
    // also runs after a cancelled dialog: a line whose sums are already equal goes on to OkClick
    // then too.
    if (sameShownQty(EdRequest->value(), EdSelected->value(), decimals))
        OkClick();
}

// The lookup is passed as a callable, so it runs only if rowMayChange calls it.
bool TFFactorModel::modelMayChange(const QString& model) const
{
    return rowMayChange(
        m_policy.useChecks, [&] { return ModelSplitStore::modelInIssueNotes(model); },
        u"از این طرح در جدول حواله ها استفاده شده است. امکان اصلاح یا خذف وجود ندارد"_s);
}

void TFFactorModel::EditChosenModel()
{
    // A colour row stands for its model, so F4 on a colour edits the model above it.
    QTreeWidgetItem* item = ChosenTree->currentItem();
    if (item && item->parent())
        item = item->parent();
    if (!item)
        return;
    const QString model = item->data(0, kModelRole).toString();
    if (!modelMayChange(model))
        return;
    // Row id and quantity are copied out before FormActivate, which clears the tree and deletes
    // `item`; reading it afterwards would use freed memory.
    const qint64 row = item->data(0, kRowIdRole).toLongLong();
    const double qty = item->data(0, kQtyRole).toDouble();
    FormActivate();
    // selectModel needs the model as the current row of the upper grid. A model that is not listed
    // there ends the edit without a message.
    if (!ModelGrid->locate(u"M_Code"_s, model))
        return;
    selectModel(row, qty, false);
}

void TFFactorModel::DeleteChosenModel()
{
    QTreeWidgetItem* item = ChosenTree->currentItem();
    if (item && item->parent())
        item = item->parent();
    if (!item)
        return;
    // The question comes first and the check for issue notes second; either one can still leave
    // the row untouched.
    if (AskMessage(m_policy.deleteModelQuestion, MsgWarning, MbYesNo) != MrYes)
        return;
    if (!modelMayChange(item->data(0, kModelRole).toString()))
        return;
    store().deleteModel(item->data(0, kRowIdRole).toLongLong());
    FormActivate();
}

// Sums again from the store, so the test does not rest on an outdated box. Both quantities are
// compared at the shown number of decimals.
bool TFFactorModel::OkClick()
{
    SumChosenModels();
    return closeWhenSplit(sameShownQty(EdRequest->value(), EdSelected->value(), decimals),
                          m_policy.refuseUnequalSums, m_policy.unequalModels);
}

void TFFactorModel::AssignClick()
{
    if (!CurrentAccess.F_KalaModel)
        return ShowInfoMessage(NoAccessText());
    TFKala_Model form(this);
    form.Selected_KCode = Selected_KCode;
    // M_Code of KalaId is used as the maker's code here, whereas M_Code in this form's grids is
    // the model's code.
    form.Sazandeh_Code =
        yearScalar(uR"sql(SELECT M_Code FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, Selected_KCode}})
            .toString();
    form.KM_FormOption = KM_ShowOneKala;
    ModalRunner::exec(form);
    // Reloads whatever the dialog's result was, since the assignments decide which models can be
    // offered.
    FormActivate();
    EdCode->setFocus();
}

// Creating the model and assigning it to the item are two steps. Answering the question with no
// keeps the new model but leaves it unassigned.
void TFFactorModel::NewModelClick()
{
    if (!CurrentAccess.F_Model.contains(TypeItem::TI_Create))
        return ShowInfoMessage(NoPermissionText());
    const QString maker =
        yearScalar(uR"sql(SELECT M_Code FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, Selected_KCode}})
            .toString();
    TFModel_NE dialog(this);
    dialog.setMaker(maker);
    if (ModalRunner::exec(dialog) != 1)
        return;
    const bool created = callNewModel(objectName(), dialog);
    if (FDM1 && FDM1->TModel && FDM1->TModel->active())
        FDM1->TModel->refresh();
    if (!created || AskMessage(m_policy.assignNewModelQuestion, MsgConfirmation, MbYesNo) != MrYes)
        return;
    // callNewModel reports only success, so the code is looked up by name and maker. An empty code
    // ends the assignment.
    const QString code = modelCodeByName(dialog.modelName(), maker);
    if (code.isEmpty() || !callCreateKalaModel(objectName(), Selected_KCode, code, true))
        return;
    // The list must be reloaded before locate, as the old one was loaded before the assignment.
    FormActivate();
    ModelGrid->locate(u"M_Code"_s, code);
    ModelGrid->setFocus();
}

} // namespace stock
