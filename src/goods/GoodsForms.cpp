#include "GoodsForms.h"

#include "DocumentLabels.h"
#include "KalaGroupPricePanel.h"
#include "ShareFormLabels.h"
#include "UAnbarId.h"
#include "UAnbarId_NE.h"
#include "UBYearKala.h"
#include "UBYearKala_NE.h"
#include "UChangeGIKala.h"
#include "UChangePrice.h"
#include "UConvertUnit.h"
#include "UEditPrice.h"
#include "UGroupItem.h"
#include "UGroupItem_NE.h"
#include "UKala.h"
#include "UKalaMinMax.h"
#include "UKalaOCode.h"
#include "UKalaPrices.h"
#include "UKalaProperty.h"
#include "UKalaSector.h"
#include "UKala_Anbar.h"
#include "UKala_NE.h"
#include "UListTaxKala.h"
#include "UPriceList.h"
#include "UPrintBarcode.h"
#include "USazandeh.h"
#include "USazandeh_NE.h"
#include "USearchKala.h"
#include "U_AnbarPart.h"
#include "U_Label.h"
#include "U_PatternLabel_NE.h"
#include "U_PrintLabel_NE.h"
#include "UkalaWeb_NE.h"
#include "UtreeListOfKala.h"
#include "Uunit.h"

#include "core/ui/FormRegistry.h"
#include "core/ui/KalaTreePicker.h"

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

template <class Form> void registerForm(const char* name)
{
    RegisterFormClass(QString::fromLatin1(name), [](QWidget* owner) -> QWidget* { return new Form(owner); });
}

} // namespace

void registerGoodsForms()
{
    registerConvertUnit();
    registerForm<TFGroupItem>("TFGroupItem");
    registerForm<TFGroupItem_NE>("TFGroupItem_NE");
    registerForm<TFSazandeh>("TFSazandeh");
    registerForm<TFSazandeh_NE>("TFSazandeh_NE");
    registerForm<TFunit>("TFunit");
    registerForm<TFKalaProperty>("TFKalaProperty");
    registerForm<TFAnbarId>("TFAnbarId");
    registerForm<TFAnbarId_NE>("TFAnbarId_NE");
    registerForm<TF_AnbarPart>("TF_AnbarPart");
    // The part picker of a warehouse (code, name) for another form: the chosen part's AP_ID, AP_Name and
    // AP_HasChild, kept by the caller; an empty map when cancelled.
    RegisterFormOperation(u"ChooseAnbarPart"_s, [](const QVariantList& args) -> QVariant {
        TF_AnbarPart parts;
        parts.AnbarId = args.value(0).toString();
        parts.AnbarName = args.value(1).toString();
        parts.KindForm = K_select;
        parts.SelectionBar = true;
        if (parts.showModal() != 1 || parts.Tree->currentValue(u"AP_ID"_s).isNull())
            return QVariantMap{};
        return QVariantMap{{u"AP_ID"_s, parts.Tree->currentValue(u"AP_ID"_s)},
                           {u"AP_Name"_s, parts.Tree->currentValue(u"AP_Name"_s)},
                           {u"AP_HasChild"_s, parts.Tree->currentValue(u"AP_HasChild"_s).toBool()}};
    });
    registerForm<TFKala_NE>("TFKala_NE");
    registerForm<TFKala>("TFKala");
    registerForm<TFChangeGIKala>("TFChangeGIKala");
    registerSearchKala();
    // The entry dialog of a part needs its warehouse; the opener passes it as the properties
    // "AnbarId" and "AnbarName" of the owner, or creates the dialog itself.
    RegisterFormClass(u"TF_AnbarPart_NE"_s, [](QWidget* owner) -> QWidget* {
        const QString id = owner ? owner->property("AnbarId").toString() : QString();
        const QString name = owner ? owner->property("AnbarName").toString() : QString();
        return new TF_AnbarPart_NE(id, name, owner);
    });
    registerForm<TFKalaOCode>("TFKalaOCode");
    registerForm<TFkalaWeb_NE>("TFkalaWeb_NE");
    registerForm<TFListTaxKala>("TFListTaxKala");
    registerForm<TFKala_Anbar>("TFKala_Anbar");
    registerForm<TFKalaMinMax>("TFKalaMinMax");
    registerForm<TFKalaSector>("TFKalaSector");
    // The goods list's opening-stock action opens these with the item as properties.
    registerForm<TFBYearKala>("TFBYearKala");
    registerForm<TFBYearKala_NE>("TFBYearKala_NE");
    registerForm<TFtreeListOfKala>("TFtreeListOfKala");
    KalaTreePickerHook.publish([](const KalaTreeRequest& request) {
        TFtreeListOfKala picker(request.owner);
        picker.ShowFormType = request.ShowFormType;
        picker.DefKalaCode = request.DefKalaCode;
        picker.DefKalaName = request.DefKalaName;
        const int result = picker.showModal(request.startOnAnbarPage);
        KalaTreeChoice choice = picker.choice();
        choice.chosen = result == 1;
        return choice;
    });
    registerForm<TF_Label>("TF_Label");
    // By name, so that the shared input dialog's barcode page edits a model through it too.
    registerForm<TF_PrintLabel_NE>("TF_PrintLabel_NE");
    registerForm<TF_PatternLabel_NE>("TF_PatternLabel_NE");
    // Opened by the purchase invoice forms and the price-decision report with "FactorNum" or "Lines".
    registerForm<TFPrintBarcode>("TFPrintBarcode");
    registerDocumentLabelOperations();
    registerShareFormLabels();
    // Prices: one item's levels, the bulk panel of the goods list, the selected goods, consumer prices.
    registerForm<TFEditPrice>("TFEditPrice");
    registerEditPriceOperation();
    registerKalaGroupPricePanel();
    registerForm<TFChangePrice>("TFChangePrice");
    registerForm<TFKalaPrices>("TFKalaPrices");
    registerPriceList();
}

} // namespace goods
