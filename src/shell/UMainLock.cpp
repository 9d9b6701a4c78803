// The main form's lock, exit, backup, restore and company and year change.

#include "UAbout.h"
#include "UMain.h"

#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/platform/AssistantCharacter.h"
#include "core/ui/BusyOperation.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kCloseAllFormsForCompany = u"    براي تغيير دادن شرکت فعال برنامه بايد \r\n"
                                         "ابتدا تمام پنجره هاي فعال برنامه را ببنديد!!!"_s;
const QString kCloseAllFormsForYear = u"براي تغيير دادن سال مالي شرکت برنامه بايد \r\n"
                                      "ابتدا تمام پنجره هاي فعال برنامه را ببنديد!!!"_s;

} // namespace

bool TMainForm::closeAllMdiForms()
{
    bool all = true;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (!sub->isHidden() && !sub->close())
            all = false;
    return all;
}

void TMainForm::closeGuideBeforeChange()
{
    // The getting-started guide holds no document, so it does not stand in the way of a change of company
    // or year: it is closed (writing its setting) instead of refusing the change.
    if (QWidget* guide = FindMdiForm(u"FDataPrimary"_s))
        if (auto* sub = qobject_cast<QMdiSubWindow*>(guide->parentWidget()))
            sub->close();
}

bool TMainForm::anyMdiFormOpen() const
{
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (!sub->isHidden())
            return true;
    return false;
}

void TMainForm::LockTimerTimer()
{
    // An exchange waiting on the head office uses the year connection the lock would drop.
    if (BusyOperation::running())
        return;
    if (!m_lockTrigger.due(m_idleClock->idleSeconds(), CoOptions.TimeToLock))
        return;
    // The forms closed by the lock can tell it from a close by the user.
    if (FDM2)
        FDM2->AutoLock = true;
    LockAppExecute();
}

bool TMainForm::LockAppExecute()
{
    if (FDM2)
        FDM2->CanBeLock = true;
    bool closed = closeAllMdiForms();
    if (FDM2) {
        FDM2->AutoLock = false;
        closed = closed && FDM2->CanBeLock;
    }
    if (!closed) {
        ShowInfoMessage(u"براي قفل کردن برنامه ، بايد تمامي فرم ها را ببنديد."_s);
        return false;
    }
    if (FDM1 && FDM1->MSConnection1->connected())
        FDM1->MSConnection1->disconnect();
    LockTimer->stop();
    if (FDM2 && FDM2->Assistant)
        FDM2->Assistant->hideCharacter();
    // Without a login the program cannot go on: the year connection is down.
    if (!m_services.runLogin(nullptr, -1)) {
        m_services.terminate();
        return false;
    }
    LockTimer->start();
    // The alerts are counted again for whoever unlocked, on the year now connected.
    if (FDM2) {
        FDM2->CreateXmanJoblist();
        FDM2->CreateAssistant(m_mdi);
        FDM2->ShowXmanList();
    }
    return true;
}

bool TMainForm::ExitAppExecute()
{
    if (m_exiting)
        return true;
    // Without any company there is no year to leave: the exit is not refused.
    const bool hasYear = FDM0 && !FDM0->AcitveDbName.isEmpty();
    if (hasYear && !editableYear()) {
        ShowInfoMessage(u"برای خروج از برنامه ، ابتدا به سال مالی فعال رفته و از محیط برنامه خارج شوید"_s);
        return false;
    }
    const int answer =
        AskMessage(u"آيا مي خواهيد از اطلاعات پشتيبان بگيريد ؟"_s, MsgConfirmation, MbYesNoCancel);
    if (answer == MrYes)
        backupExecute();
    else if (answer != MrNo)
        return false;
    // A form that will not close holds work the user has not finished.
    if (!closeAllMdiForms())
        return false;
    if (!DeleteTempFiles(TempFolder))
        ShowInfoMessage(u"برنامه قادر به حذف فايلهاي موقت مربوط به گزارشات نمي باشد\r\n"
                        "لطفا تمامي فايلهاي موقت برنامه را پاک کنيد"_s);
    startPendingUpdate();
    m_exiting = true;
    LockTimer->stop();
    m_services.terminate();
    return true;
}

void TMainForm::startPendingUpdate()
{
    // Only an installer whose integrity the update subsystem has verified is ever started; that
    // subsystem answers the verified file, or nothing.
    const QString verify = u"VerifiedUpdateInstaller"_s;
    if (!CloseForUpdate || !IsFormOperationRegistered(verify))
        return;
    const QString file = CallFormOperation(verify).toString();
    if (file.isEmpty())
        return;
    const QFileInfo installer(file);
    if (!installer.isFile() || QDir(installer.absolutePath()) != QDir(AppFolder))
        return;
    m_services.startProgram(installer.absoluteFilePath());
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (m_exiting || ExitAppExecute())
        event->accept();
    else
        event->ignore();
}

bool TMainForm::DeleteTempFiles(const QString& folder)
{
    if (folder.isEmpty())
        return true;
    bool all = true;
    const QDir dir(folder);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        all = QFile::remove(f.absoluteFilePath()) && all;
    return all;
}

void TMainForm::backupExecute()
{
    if (!m_services.hasRight(ShellRight::BackUp)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    runRegisteredDialog(u"TFBackRes"_s, {{u"PageIndex"_s, 1}, {u"HelpContext"_s, 1910}});
}

void TMainForm::RestoreExecute()
{
    // A restore replaces the year's data: only administrators may run it.
    if (!m_services.hasRight(ShellRight::Restore)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    runRegisteredDialog(u"TFBackRes"_s, {{u"PageIndex"_s, 0}, {u"HelpContext"_s, 191014}});
}

void TMainForm::Change_CompanyExecute()
{
    if (!m_services.hasRight(ShellRight::ChangeCompany)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    closeGuideBeforeChange();
    if (anyMdiFormOpen()) {
        ShowInfoMessage(kCloseAllFormsForCompany);
        return;
    }
    // The chooser (TFSelect_Company on its company page) switches FDM0, shows the new company and, after
    // a change, locks the program so that the user logs in to the new company.
    CallFormOperation(u"ChangeCompany"_s);
}

void TMainForm::change_YearExecute()
{
    if (!m_services.hasRight(ShellRight::ChangeYear)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    closeGuideBeforeChange();
    if (anyMdiFormOpen()) {
        ShowInfoMessage(kCloseAllFormsForYear);
        return;
    }
    CallFormOperation(u"ChangeYear"_s); // the chooser on its fiscal-year page
}

void TMainForm::CreateNewCompanyExecute()
{
    if (!m_services.hasRight(ShellRight::CreateCompany)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    closeGuideBeforeChange();
    if (anyMdiFormOpen()) {
        ShowInfoMessage(kCloseAllFormsForCompany);
        return;
    }
    CallFormOperation(u"CreateNewCompany"_s); // TFCo_NE on its page NewCo_DB
}

void TMainForm::AboutExecute()
{
    TAboutBox box(this);
    ModalRunner::exec(box);
}
