#include "PosForms.h"

#include "UCashierSignIn.h"
#include "UCloseShift.h"
#include "UCreateShift.h"
#include "UFTillery_NE.h"
#include "UPayCashier.h"
#include "UPosWorkReports.h"
#include "UPos_NE.h"
#include "UR_VajhFactor.h"
#include "URepSoratHesabCashier.h"
#include "UReviewDWork.h"
#include "UReviewDailyWork.h"
#include "UTilleryDiscount.h"
#include "UTouchKey.h"
#include "U_market.h"

#include "core/access/LoginState.h"
#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace pos
{

void registerPosForms()
{
    // The hub opens on the year connection; the main form's action tests the administrators' right.
    RegisterFormClass(u"TFMarket"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFMarket(owner) : nullptr;
    });
    RegisterFormClass(u"TFCreateShift"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFCreateShift(owner) : nullptr;
    });
    // The main form's action tests F_CloseShift.
    RegisterFormClass(u"TFCloseShift"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFCloseShift(owner) : nullptr;
    });
    // The main form's action tests the view right of FP_PayCashier; the list tests new and delete.
    RegisterFormClass(u"TFPayCashier"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFPayCashier(owner) : nullptr;
    });
    // The cashier's sign-in at the till; outside the two editions that sell at a counter it only says so.
    RegisterFormClass(u"TFCashierSignIn"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFCashierSignIn(owner) : nullptr;
    });
    // The till; sale mode starts the signed-in cashier's sale.
    RegisterFormClass(u"TFTillery_NE"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFTillery_NE(owner) : nullptr;
    });
    // The counter-sale payment step; the till and a correction open it with the sale's ids.
    RegisterFormClass(u"TFR_VajhFactor"_s, [](QWidget* owner) -> QWidget* {
        if (!FDM1 || !FDM1->MSConnection1)
            return nullptr;
        auto* payment = new TFR_VajhFactor(owner);
        // Customer cards pay through the workstation's reader when the company has one, else by their
        // typed or scanned number.
        payment->setCardReader(FDM1->MyCreditCard.get());
        return payment;
    });
    // The main form's actions test FN_BillCashier and F_DailyWork; the work reports' actions their rights.
    RegisterFormClass(u"TFRepSoratHesabCashier"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1
                   ? new TFRepSoratHesabCashier(FDM1->MSConnection1, UserAccVisibility, owner)
                   : nullptr;
    });
    RegisterFormClass(u"TFReviewDailyWork"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFReviewDailyWork(owner) : nullptr;
    });
    // The main form's action tests F_detailWork.
    RegisterFormClass(u"TFReviewDWork"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFReviewDWork(owner) : nullptr;
    });
    registerPosWorkReportForms();
    RegisterFormClass(u"TFPos_NE"_s, [](QWidget* owner) -> QWidget* { return new TFPos_NE(owner); });
    // The touch keys work on the year connection; the main form's action tests B_TouchKey.
    RegisterFormClass(u"TFTouchKey"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFTouchKey(owner) : nullptr;
    });
    // The discount rules work on the year connection; the main form's action tests F_PosTakhfif.
    RegisterFormClass(u"TFTilleryDiscount"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFTilleryDiscount(owner) : nullptr;
    });
}

} // namespace pos
