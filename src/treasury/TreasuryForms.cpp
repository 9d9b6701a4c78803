#include "TreasuryForms.h"

#include "ChequePrint.h"
#include "TreasuryRoutines.h"
#include "UAlert.h"
#include "UBank.h"
#include "UBank_NE.h"
#include "UCheqeDaryaftee.h"
#include "UCheqePardakhty.h"
#include "UDCheqeList.h"
#include "UDaramad.h"
#include "UDastecheqe.h"
#include "UHazineh.h"
#include "UInFlowCheqe.h"
#include "URepCHaqe.h"
#include "UReturnCheqe.h"
#include "USandogh.h"
#include "UViewCheqe.h"
#include "U_PrintCheqeList.h"

#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/SmsServices.h"
#include "core/ui/StatusPanel.h"

#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

void registerTreasuryForms()
{
    // The lists open on the year connection; the main form's actions test the rights set first.
    RegisterFormClass(u"TFBank"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFBank(owner) : nullptr;
    });
    RegisterFormClass(u"TFSandogh"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFSandogh(owner) : nullptr;
    });
    RegisterFormClass(u"TFDaramad"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFDaramad(owner) : nullptr;
    });
    RegisterFormClass(u"TFHazineh"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFHazineh(owner) : nullptr;
    });
    // The bank dialog for the quick creations, read back through its values and the operation below.
    RegisterFormClass(u"TFBank_NE"_s, [](QWidget* owner) -> QWidget* { return new TFBank_NE(owner); });
    registerTreasuryOperations();
    RegisterFormClass(u"TFCheqeDaryaftee"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFCheqeDaryaftee(owner) : nullptr;
    });
    // Cheque books, their leaves and print layouts; the cheque print for the money-voucher forms.
    RegisterFormClass(u"TFDCheqeList"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFDCheqeList(owner) : nullptr;
    });
    RegisterFormClass(u"TF_PrintCheqeList"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TF_PrintCheqeList(owner) : nullptr;
    });
    RegisterFormOperation(u"ShowChequeBooks"_s, [](const QVariantList& args) -> QVariant {
        ShowChequeBooks(args.value(0).toString(), args.value(1).toString());
        return true;
    });
    registerChequePrintOperations();
    RegisterFormClass(u"TFCheqePardakhty"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFCheqePardakhty(owner) : nullptr;
    });
    // Collection at banks and the bounced cheques.
    RegisterFormClass(u"TFSetInFlowCheqe"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFSetInFlowCheqe(owner) : nullptr;
    });
    RegisterFormClass(u"TFInFlowAction"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFInFlowAction(owner) : nullptr;
    });
    RegisterFormClass(u"TFReturnCheqe"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFReturnCheqe(owner) : nullptr;
    });
    // The money-receipt form hands back the receipt it built for a returned cheque: its temporary id.
    RegisterFormOperation(u"SodorRCheqeVajh"_s, [](const QVariantList& args) -> QVariant {
        TFReturnCheqe* form = TFReturnCheqe::awaitingMoney();
        if (!form)
            return false;
        form->TmpRCheqeVajhID = args.value(0).toLongLong();
        return form->SodorRCheqeVajh(0);
    });
    registerChequeReportForms();
    RegisterFormClass(u"TFViewCheqe"_s, [](QWidget* owner) -> QWidget* {
        return FDM1 && FDM1->MSConnection1 ? new TFViewCheqe(owner) : nullptr;
    });
    RegisterFormOperation(kOpenChequeChangeOperation, [](const QVariantList& args) -> QVariant {
        const QString side = args.value(1).toString();
        OpenChequeChangeDocument(args.value(0).toString(), side.isEmpty() ? QChar(u'P') : side.at(0),
                                 args.value(2).toInt());
        return true;
    });
    // The panel is reached through its contract (core/ui/StatusPanel.h): a form class alone would be
    // created by a caller that cannot say which page it wants.
    StatusPanelHook.publish(RunStatusPanel);
}

} // namespace treasury
