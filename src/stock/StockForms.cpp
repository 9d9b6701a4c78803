#include "StockForms.h"

#include "ExpenseLineEntry.h"
#include "UEditGhabzAnbar.h"
#include "UFactorExp.h"
#include "UFactorModel.h"
#include "UFactorSerial.h"
#include "UKala_Model.h"
#include "ULessMojodi.h"
#include "UModel_Color.h"
#include "UModel_NE.h"
#include "UOZStockTaking.h"
#include "UProductFormula.h"
#include "UProductionTO_NE.h"
#include "USelectKalaToGhabz.h"
#include "USeletedKala_Detail.h"
#include "UView_ConvertUnit.h"

#include "core/ui/FormRegistry.h"
#include "core/ui/LinePicker.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/ShortageList.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QTabWidget>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

template <class Form> void registerStockForm(const char* name)
{
    RegisterFormClass(QString::fromLatin1(name), [](QWidget* owner) -> QWidget* { return new Form(owner); });
}

// The models of a line, as a document or a count splits it; the answer sums the rows the line holds now.
LinePickAnswer pickModels(const ModelSplitPolicy& policy, const LinePickRequest& request)
{
    TFFactorModel form(policy, request.owner);
    form.takeRequest(request);
    LinePickAnswer answer;
    answer.available = true;
    answer.confirmed = ModalRunner::exec(form) == 1;
    answer.chosen =
        ModelSplitStore(policy, request.header, request.lineRowId, request.anbarCode, request.kalaCode)
            .modelSum();
    answer.addsUp = sameShownQty(answer.chosen, request.requested, 3);
    return answer;
}

// One list around one modal showing; the caller reads the answer after the list is freed.
ShortageListAnswer showShortageList(const ShortageListRequest& request)
{
    TFLessMojodi form(request.owner);
    form.Less_Type = request.Less_Type;
    form.TempId = request.TempId;
    form.K_Code = request.K_Code;
    form.T_Code = request.T_Code;
    form.Tmp_CSC_ID = request.Tmp_CSC_ID;
    form.Tmp_VajhID = request.Tmp_VajhID;
    form.MsLessOnDel = request.MsLessOnDel;
    form.MsLessOnCorrection = request.MsLessOnCorrection;
    if (!request.caption.isEmpty())
        form.setWindowTitle(request.caption);
    form.Rz_ChangeColor->setVisible(request.showChangeColor);
    form.FormShow();
    ShortageListAnswer answer;
    answer.available = true;
    answer.modalResult = ModalRunner::exec(form);
    answer.Rz_ChangeColor = form.Rz_ChangeColor->isChecked();
    answer.goods = form.goodsRows();
    return answer;
}

bool opensOnChoice(const LinePickRequest& request)
{
    if (request.page != LinePickPage::ByDocumentKind)
        return request.page == LinePickPage::Choice;
    switch (request.documentKind) {
    case SF_FO:
    case SF_BKH:
    case SF_PishFactor_Fo:
    case SF_BFO:
        return true;
    default:
        return false;
    }
}

// The batches of a line; a split that adds up already closes the form before it is shown.
LinePickAnswer pickBatches(const BatchSplitPolicy& policy, const LinePickRequest& request)
{
    TFFactorExp form(policy, request.owner);
    form.takeRequest(request);
    form.EdQty->setDecimals(request.decimals);
    // A sales return brings its batches back in: the new-batch page, unless the opener names the page.
    const bool returnByKind = request.page == LinePickPage::ByDocumentKind && request.documentKind == SF_BFO;
    const bool choice = policy.choicePage && !returnByKind && opensOnChoice(request);
    form.Pages->setCurrentWidget(choice ? form.TbSelectExp : form.TbNewExp);
    form.FormActivate();
    LinePickAnswer answer;
    answer.available = true;
    answer.confirmed = form.result() == 1 || ModalRunner::exec(form) == 1;
    answer.chosen =
        BatchSplitStore(policy, request.header, request.lineRowId, request.anbarCode, request.kalaCode).sum();
    answer.addsUp = sameShownQty(answer.chosen, request.requested, 3);
    return answer;
}

LinePickAnswer pickSerials(const SerialSplitPolicy& policy, const LinePickRequest& request)
{
    TFFactorSerial form(policy, request.owner);
    form.takeRequest(request);
    form.CreateFromProductionForm = request.fromProduction;
    const bool choice = policy.counting || opensOnChoice(request);
    form.choice =
        request.documentKind == SF_BFO && !policy.counting ? SerialChoice::Sold : SerialChoice::InStock;
    form.Pages->setCurrentWidget(choice ? form.TbSelectSerial : form.TbNewSerial);
    form.FormActivate();
    LinePickAnswer answer;
    answer.available = true;
    answer.confirmed = form.result() == 1 || ModalRunner::exec(form) == 1;
    answer.chosen =
        SerialSplitStore(policy, request.header, request.lineRowId, request.anbarCode, request.kalaCode)
            .count();
    answer.addsUp = answer.chosen == request.requested;
    return answer;
}

} // namespace

void registerStockForms()
{
    registerProductionList();
    registerProductionEditor();
    registerProductFormulaForm();
    registerStockForm<TFModel_NE>("TFModel_NE");
    registerStockForm<TFColor_NE>("TFColor_NE");
    registerStockForm<TFKala_Model>("TFKala_Model");
    registerStockForm<TFModel_Color>("TFModel_Color");
    LinePickerHook(LinePickerKind::Models).publish([](const LinePickRequest& request) {
        return pickModels(documentSplitPolicy(), request);
    });
    LinePickerHook(LinePickerKind::ModelCounts).publish([](const LinePickRequest& request) {
        return pickModels(countSplitPolicy(), request);
    });
    registerStockForm<TFLessMojodi>("TFLessMojodi");
    ShortageListHook().publish(showShortageList);
    LinePickerHook(LinePickerKind::Batches).publish([](const LinePickRequest& request) {
        return pickBatches(documentBatchPolicy(), request);
    });
    LinePickerHook(LinePickerKind::BatchCounts).publish([](const LinePickRequest& request) {
        return pickBatches(countBatchPolicy(), request);
    });
    LinePickerHook(LinePickerKind::Serials).publish([](const LinePickRequest& request) {
        return pickSerials(documentSerialPolicy(), request);
    });
    LinePickerHook(LinePickerKind::SerialCounts).publish([](const LinePickRequest& request) {
        return pickSerials(countSerialPolicy(), request);
    });
    registerStockForm<TFSeletedKala_Detail>("TFSeletedKala_Detail");
    RegisterFormClass(u"TFFactorExp"_s, [](QWidget* owner) -> QWidget* {
        return new TFFactorExp(documentBatchPolicy(), owner);
    });
    RegisterFormClass(u"TFStockTaking_Exp"_s,
                      [](QWidget* owner) -> QWidget* { return new TFFactorExp(countBatchPolicy(), owner); });
    RegisterFormClass(u"TFFactorSerial"_s, [](QWidget* owner) -> QWidget* {
        return new TFFactorSerial(documentSerialPolicy(), owner);
    });
    RegisterFormClass(u"TFStockTaking_Serial"_s, [](QWidget* owner) -> QWidget* {
        return new TFFactorSerial(countSerialPolicy(), owner);
    });
    LineDetailsViewerHook.publish(showLineDetails);
    registerStockForm<TFSelectKalaToGhabz>("TFSelectKalaToGhabz");
    publishExpenseLineDialog();
    registerStockForm<TFEditGhabzAnbar>("TFEditGhabzAnbar");
    registerStockTakingForm();
}

} // namespace stock
