#include "UMainServices.h"

#include "core/access/UAccess.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"

#include <QCoreApplication>
#include <QDialog>
#include <QProcess>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The login dialog TFLogin, registered by the shell under its component name.
bool runLoginDialog(QWidget* owner, int /*clientWidth*/)
{
    std::unique_ptr<QWidget> form(CreateFormOrSayUnavailable(u"TFLogin"_s, owner));
    auto* dialog = qobject_cast<QDialog*>(form.get());
    if (!dialog)
        return false;
    // The dialog centres itself over the main window when it shows: only then is its size known (the
    // picture or the company list), so a place given here would be computed from the wrong width.
    return ModalRunner::exec(*dialog) == QDialog::Accepted;
}

// Operations that change or replace the installation's data belong to administrators even where no
// field of the rights record names them.
bool hasShellRight(ShellRight right)
{
    switch (right) {
    case ShellRight::BackUp:
        return CurrentAccess.FR_BackUp;
    case ShellRight::ChangeYear:
        return HasGroupWorkFlag(GroupWorkFlag::GW_SeeChangeYear);
    case ShellRight::Restore:
    case ShellRight::ChangeCompany:
    case ShellRight::CreateCompany:
        return IsAdminGroup == 1;
    }
    return false;
}

} // namespace

MainFormServices DefaultMainFormServices()
{
    MainFormServices s;
    s.runLogin = runLoginDialog;
    s.hasRight = hasShellRight;
    // Ends the message loop without closing the windows first: quit() would close the main form, whose
    // close is the exit action with its backup question, after the user has already chosen to end.
    s.terminate = [] { QCoreApplication::exit(0); };
    s.now = [] { return QDateTime::currentDateTime(); };
    s.startProgram = [](const QString& file) { return QProcess::startDetached(file, {}); };
    return s;
}
