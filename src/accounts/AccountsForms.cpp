#include "AccountsForms.h"

#include "DirectQuickCreate.h"
#include "SanadGrade2.h"
#include "UAccCode_NE.h"
#include "UCreateReport.h"
#include "UDefined_Value.h"
#include "UDirectSabteInSanad.h"
#include "UDirectSabteInSanad_NE.h"
#include "UEstandardSanad.h"
#include "UFinalSanad.h"
#include "UFindCode.h"
#include "UFindSanad.h"
#include "UFixSanad.h"
#include "UNVoucher.h"
#include "URepAsnad.h"
#include "URep_StandardSanad.h"
#include "UReviewActionsSanad.h"
#include "USEftetahieh.h"
#include "USanad.h"
#include "USelect_Vajh.h"
#include "USortSanad.h"
#include "UView_DirectInsanad.h"
#include "VoucherDrillDown.h"

#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/UShareFormVoucher.h"

#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace accounts
{

namespace
{

TMSConnection* yearConnection()
{
    return FDM1 ? FDM1->MSConnection1 : nullptr;
}

} // namespace

void registerAccountsForms()
{
    RegisterFormClass(u"TFAccCode_NE"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        return c ? new TFAccCode_NE(c, UserAccVisibility, owner) : nullptr;
    });
    // The voucher editor (MDI child "FSanad"), for the logged-in user.
    RegisterFormClass(u"TFSanad"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        return c ? new TFSanad(c, CurrentUserCode, owner) : nullptr;
    });
    RegisterFormClass(u"TFEstandardSanad"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        return c ? new TFEstandardSanad(c, owner) : nullptr;
    });
    RegisterFormClass(u"TFFinalSanad"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        return c ? new TFFinalSanad(c, owner) : nullptr;
    });
    RegisterFormClass(u"TFRep_StandardSanad"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        return c ? new TFRep_StandardSanad(c, owner) : nullptr;
    });
    RegisterFormClass(u"TFRepAsnad"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        return c ? new TFRepAsnad(c, owner) : nullptr;
    });
    // The voucher list: opening needs a look at vouchers, finalising and deleting the full right.
    RegisterFormClass(u"TFFixSanad"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        if (!c)
            return nullptr;
        auto* form = new TFFixSanad(c, CurrentUserCode.toInt(), owner);
        form->YearOpen = FDM1 && FDM1->YearIsEditable;
        form->CanChange = CurrentAccess.FSanad == TAccessForms::FullAccess;
        form->CanSeeStandard = CurrentAccess.FR_ES_Sanad;
        return form;
    });
    // The financial statement layouts; the opener sets KM_FormOption before it shows.
    RegisterFormClass(u"TFCreateReport"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        return c ? new TFCreateReport(c, owner) : nullptr;
    });
    RegisterFormClass(u"TFSortSanad"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        return c ? new TFSortSanad(c, CurrentUserCode.toInt(), owner) : nullptr;
    });
    RegisterFormClass(u"TFNVoucher"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        return c ? new TFNVoucher(c, UserAccVisibility, owner) : nullptr;
    });
    RegisterFormClass(u"TFFindSanad"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        if (!c)
            return nullptr;
        auto* form = new TFFindSanad(c, owner);
        form->ViewSpecialSanad = CurrentAccess.FGM_ViewSpecialSanad;
        return form;
    });
    // The voucher finder on its open-voucher page of the series asked (1 HeadS, 2 HeadS2).
    RegisterFormOperation(kPickOpenVoucherOperation, [](const QVariantList& args) -> QVariant {
        TMSConnection* c = yearConnection();
        if (!c)
            return QString();
        TFFindSanad finder(c);
        finder.ViewSpecialSanad = CurrentAccess.FGM_ViewSpecialSanad;
        const bool second = args.value(0).toInt() == 2;
        finder.setActivePageByName(second ? u"find_open_sanad2"_s : u"find_open_sanad"_s);
        finder.setWindowTitle(u"انتخاب سند حسابداري"_s);
        if (finder.ShowModal() != 1)
            return QString();
        const int number = finder.SelectedMNum();
        return number ? QString::number(number) : QString();
    });
    RegisterFormOperation(u"CreateLevelAccount"_s, [](const QVariantList& args) -> QVariant {
        TMSConnection* c = yearConnection();
        const int page = args.value(0).toInt();
        if (!c || page < TFAccCode_NE::TbGrouh || page > TFAccCode_NE::TbTafzil)
            return QString();
        auto* owner = qobject_cast<QWidget*>(args.value(1).value<QObject*>());
        QString code;
        CreateLevelAccount(owner, c, UserAccVisibility, TFAccCode_NE::Page(page), &code);
        return code;
    });
    // The account picker by the contract of core/ui/AccountPicker.h, for the logged-in user.
    AccountPickerHook.publish([](const AccountPickRequest& request, AccountPickAnswer& answer) {
        if (TMSConnection* c = yearConnection())
            pickAccount(c, UserAccVisibility, request, answer);
    });
    // The defined-values picker (kind number 0..27, the opener's text [, owner QWidget* as QObject*]):
    // answers the chosen text, or a null QVariant when nothing was chosen.
    RegisterFormOperation(kPickDefinedValueOperation, [](const QVariantList& args) -> QVariant {
        TMSConnection* c = yearConnection();
        const int type = args.value(0).toInt();
        if (!c || type < 0 || type >= kDefinedValueTypeCount)
            return {};
        TFDefined_Value picker(c, qobject_cast<QWidget*>(args.value(2).value<QObject*>()));
        picker.Defined_Value_Type = TDefined_Value_Type(type);
        picker.cxTextEdit1->setText(args.value(1).toString());
        if (picker.ShowModal() != MrOk)
            return {};
        return picker.GetSelectedNote();
    });
    // The opening-voucher editor (modal; the main form sets H_M_Num to the year's first number).
    RegisterFormClass(u"TFSEftetahieh"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        return c ? new TFSEftetahieh(c, CurrentUserCode, owner) : nullptr;
    });
    // The grade-2 voucher editor (MDI child "FSanadGrade2"; ShowVoucherNumber / LoadVoucherNumber).
    RegisterFormClass(u"TFSanadGrade2"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        return c ? new TFSanadGrade2(c, CurrentUserCode, owner) : nullptr;
    });
    // The automatic postings list: deletion and editing only while the year takes changes.
    RegisterFormClass(u"TFView_DirectInsanad"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        if (!c)
            return nullptr;
        auto* form = new TFView_DirectInsanad(c, CurrentUserCode.toInt(), owner);
        form->setYearOpen(FDM1 && FDM1->YearIsEditable);
        return form;
    });
    // The voucher lines of one operation, for the document forms (modal; CanEditSanad, then
    // Show_ReViewActionSanad).
    RegisterFormClass(u"TFReviewActionSanad"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        return c ? new TFReviewActionSanad(c, CurrentUserCode, owner) : nullptr;
    });
    // The automatic accounting operations form, for the logged-in user.
    RegisterFormClass(u"TFDirectSabteInSanad"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        return c ? new TFDirectSabteInSanad(c, CurrentUserCode, owner) : nullptr;
    });
    RegisterFormClass(u"TFSelect_Vajh"_s,
                      [](QWidget* owner) -> QWidget* { return new TFSelect_Vajh(owner); });
    RegisterFormClass(u"TFSelect_NEVajh"_s,
                      [](QWidget* owner) -> QWidget* { return new TFSelect_NEVajh(owner); });
    // The automatic posting editor, opened by the postings list on one posting.
    RegisterFormClass(u"TFDirectSabteInSanad_NE"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = yearConnection();
        return c ? new TFDirectSabteInSanad_NE(c, CurrentUserCode, owner) : nullptr;
    });
    registerDirectQuickCreate();
    // The documents behind voucher lines, for the reports that show lines (the party statement).
    LinkedDocumentHook.publish([](QWidget& owner, LinkedDocument kind, const QString& number) {
        if (TMSConnection* c = yearConnection())
            OpenLineDocument(c->engineConnection(), owner, {kind, number});
    });
}

} // namespace accounts
