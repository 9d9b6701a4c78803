#include "OutletForms.h"

#include "OutletSyncRunner.h"
#include "UEditOzRequest.h"
#include "UGetDataFromCenter.h"
#include "UGetUpdateData.h"
#include "UOutletOption.h"
#include "UOzRequest.h"
#include "UOzViewResidKala.h"
#include "URepChangePrice.h"
#include "URepDontSendShift.h"
#include "URepListPrVajh.h"
#include "URepOutletStock.h"
#include "URepOzRecipeChangePr.h"
#include "UpdateDownload.h"

#include "core/data/UDM1.h"
#include "core/data/UDM_Outlet.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "outlet/sync/OutletSyncData.h"

using namespace Qt::Literals::StringLiterals;

namespace outlet
{

namespace
{

// A form's engine says what it has to say in the information dialog.
class DialogReport : public TOutletSyncReport
{
public:
    void Message(TOutletSyncData&, const QString& msg) override { ShowInfoMessage(msg); }
};

} // namespace

void registerDecreeListForm()
{
    RegisterFormClass(u"TFRepOzRecipeChangePr_H"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c && c->connected() ? new TFRepOzRecipeChangePr_H(*c, owner) : nullptr;
    });
}

void registerOutletForms()
{
    registerOzRequestForms();
    registerEditOzRequestForm();
    registerOutletOptionForm();
    registerGetDataFromCenterForm();
    registerRepDontSendShiftForm();
    registerRepListPrVajhForm();
    registerUpdateOperations();
    RegisterFormClass(u"TFGetUpdateData"_s,
                      [](QWidget* owner) -> QWidget* { return new TFGetUpdateData(owner); });
    const auto stockForm = [](auto make) {
        return [make](QWidget* owner) -> QWidget* {
            TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
            return c && c->connected() ? make(*c, owner) : nullptr;
        };
    };
    RegisterFormClass(u"TFRep_CntMojodiKala"_s, stockForm([](TMSConnection& c, QWidget* o) -> QWidget* {
                          return new TFRep_CntMojodiKala(c, o);
                      }));
    RegisterFormClass(u"TFRep_AnotherOzMojodiList"_s, stockForm([](TMSConnection& c, QWidget* o) -> QWidget* {
                          return new TFRep_AnotherOzMojodiList(c, o);
                      }));
    RegisterFormClass(u"TFOzViewResidKala"_s, stockForm([](TMSConnection& c, QWidget* o) -> QWidget* {
                          return new TFOzViewResidKala(c, o);
                      }));
    RegisterFormClass(u"TFRepChangePrice"_s, stockForm([](TMSConnection& c, QWidget* o) -> QWidget* {
                          return new TFRepChangePrice(c, o);
                      }));
    RegisterFormClass(u"TFRep_KalaMojodiOnOderOz"_s, stockForm([](TMSConnection& c, QWidget* o) -> QWidget* {
                          return new TFRep_KalaMojodiOnOderOz(c, o);
                      }));
    registerDecreeListForm();
    RegisterFormOperation(u"AttachOutletSynchronisation"_s, [](const QVariantList&) {
        if (FDM_Outlet && !FDM_Outlet->findChild<OutletSyncRunner*>(QString(), Qt::FindDirectChildrenOnly))
            new OutletSyncRunner(*FDM_Outlet);
        return QVariant();
    });
    RegisterFormOperation(u"OutletConnectToCenter"_s, [](const QVariantList&) {
        if (!FDM1 || !FDM1->MSConnection1 || !FDM1->MSConnection1->connected())
            return QVariant(false);
        DialogReport report;
        TOutletSyncData sync(*FDM1->MSConnection1, report);
        return QVariant(sync.ConnectToCenter());
    });
    // Whether the outlet's settings name a head office: without one a closed shift only waits for it.
    RegisterFormOperation(u"OutletHeadOfficeNamed"_s, [](const QVariantList&) {
        if (!FDM1 || !FDM1->MSConnection1 || !FDM1->MSConnection1->connected())
            return QVariant(false);
        DialogReport report;
        TOutletSyncData sync(*FDM1->MSConnection1, report);
        return QVariant(sync.HeadOfficeNamed());
    });
    // The closed shifts' sends the settlement and shift-closing forms call; the settlement is done
    // whatever they answer.
    RegisterFormOperation(u"SendClosedShiftDataToCenter"_s, [](const QVariantList& a) {
        if (!FDM1 || !FDM1->MSConnection1 || !FDM1->MSConnection1->connected())
            return QVariant(false);
        DialogReport report;
        TOutletSyncData sync(*FDM1->MSConnection1, report);
        return QVariant(sync.SendClosedShiftDataToCenter(a.value(0).toInt(), a.value(1).toString(),
                                                         a.value(2).toString(), a.value(3).toString()));
    });
    // The stock-taking form's send and verdict buttons.
    RegisterFormOperation(u"SendStockTackingToCenter"_s, [](const QVariantList& a) {
        if (!FDM1 || !FDM1->MSConnection1 || !FDM1->MSConnection1->connected())
            return QVariant(false);
        DialogReport report;
        TOutletSyncData sync(*FDM1->MSConnection1, report);
        return QVariant(sync.SendStockTackingToCenter(a.value(0).toInt(), a.value(1).toString()));
    });
    RegisterFormOperation(u"chkOzStockTackingResult"_s, [](const QVariantList& a) {
        if (!FDM1 || !FDM1->MSConnection1 || !FDM1->MSConnection1->connected())
            return QVariant(false);
        DialogReport report;
        TOutletSyncData sync(*FDM1->MSConnection1, report);
        return QVariant(sync.chkOzStockTackingResult(a.value(0).toInt()));
    });
    // The console's steps of the documents received from the head office, run on the console's own engine
    // (its connection, proxy and report).
    const auto onConsoleEngine = [](bool (TOutletSyncData::*step)()) {
        return [step](const QVariantList& a) {
            TOutletSyncData* sync = a.value(0).value<TOutletSyncData*>();
            return QVariant(sync ? (sync->*step)() : false);
        };
    };
    RegisterFormOperation(u"GetListApprovedChangePrice"_s,
                          onConsoleEngine(&TOutletSyncData::GetListApprovedChangePrice));
    RegisterFormOperation(u"GetResidListFromCenter"_s,
                          onConsoleEngine(&TOutletSyncData::GetResidListFromCenter));
    RegisterFormOperation(u"GetHavalehListFromCenter"_s,
                          onConsoleEngine(&TOutletSyncData::GetHavalehListFromCenter));
    // Answers {done, anything to send}.
    RegisterFormOperation(u"SendCloseOneShiftDataToCenter"_s, [](const QVariantList& a) {
        if (!FDM1 || !FDM1->MSConnection1 || !FDM1->MSConnection1->connected())
            return QVariant(QVariantList{false, false});
        DialogReport report;
        TOutletSyncData sync(*FDM1->MSConnection1, report);
        bool sendShift = false;
        const bool done = sync.SendCloseOneShiftDataToCenter(a.value(0).toInt(), sendShift);
        return QVariant(QVariantList{done, sendShift});
    });
}

} // namespace outlet
