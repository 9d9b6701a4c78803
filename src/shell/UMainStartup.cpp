#include "UMainStartup.h"

#include "MainActions.h"
#include "MainShortcuts.h"
#include "MainViews.h"
#include "UMain.h"

#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/data/UDM_Outlet.h"
#include "core/data/UDM_Tillery.h"
#include "core/ui/FormRegistry.h"

#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The modules live from their creation to the end of the start-up object; the globals name them.
struct ProgramModules {
    std::unique_ptr<TFDM1> fdm1;
    std::unique_ptr<TFDM2> fdm2;
    std::unique_ptr<TFDM_Tillery> tillery;
    std::unique_ptr<TFDM_Outlet> outlet;
};

} // namespace

StartupModules ProgramStartupModules()
{
    auto held = std::make_shared<ProgramModules>();
    StartupModules m;
    m.createFDM1 = [held] {
        held->fdm1 = std::make_unique<TFDM1>();
        FDM1 = held->fdm1.get();
        FDM1->DataModuleCreate();
        return FDM1->MSConnection1->connected();
    };
    m.freeFDM1 = [held] {
        FDM1 = nullptr;
        held->fdm1.reset();
    };
    m.createFDM2 = [held] {
        held->fdm2 = std::make_unique<TFDM2>();
        FDM2 = held->fdm2.get();
        FDM2->DataModuleCreate();
        // The main form asks for the day's reminders at its activation; the reminder viewer after storing
        // a repeat copy.
        RegisterFormOperation(u"FindReminderJob"_s, [](const QVariantList&) {
            if (FDM2)
                FDM2->FindReminderJob();
            return QVariant();
        });
        RegisterFormOperation(u"RefreshReminders"_s, [](const QVariantList&) {
            if (FDM2 && FDM2->AssisLoad) {
                FDM2->MSQReminderRefresh();
                if (FDM2->ExistsTask() && !FDM2->TaskShowTimer->isActive())
                    FDM2->SyncTime->start();
            }
            return QVariant();
        });
    };
    m.createFDM_Tillery = [held] {
        held->tillery = std::make_unique<TFDM_Tillery>();
        FDM_Tillery = held->tillery.get();
        FDM_Tillery->DataModuleCreate();
    };
    m.createFDM_Outlet = [held] {
        held->outlet = std::make_unique<TFDM_Outlet>();
        FDM_Outlet = held->outlet.get();
        FDM_Outlet->DataModuleCreate();
        // The background runs; the module owns their starter, so freeing it ends a run and waits.
        if (IsFormOperationRegistered(u"AttachOutletSynchronisation"_s))
            CallFormOperation(u"AttachOutletSynchronisation"_s);
    };
    m.createMainForm = [] {
        auto main = std::make_unique<TMainForm>();
        shell::InstallMainActions(*main);
        shell::InstallMainViews(*main);
        shell::InstallMainShortcuts(*main);
        // The year's editability reaches the actions just installed.
        main->SetCompanyProp();
        return std::unique_ptr<QWidget>(main.release());
    };
    m.freeModules = [held] {
        FDM_Outlet = nullptr;
        held->outlet.reset();
        FDM_Tillery = nullptr;
        held->tillery.reset();
        UnregisterForm(u"FindReminderJob"_s);
        UnregisterForm(u"RefreshReminders"_s);
        FDM2 = nullptr;
        held->fdm2.reset();
        FDM1 = nullptr;
        held->fdm1.reset();
    };
    return m;
}
