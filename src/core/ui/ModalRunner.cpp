#include "ModalRunner.h"

#include <QDialog>
#include <QPointer>

namespace
{

std::unique_ptr<ModalRunner>& installed()
{
    static std::unique_ptr<ModalRunner> runner = std::make_unique<DialogModalRunner>();
    return runner;
}

} // namespace

ModalRunner::~ModalRunner() = default;

int ModalRunner::exec(QDialog& dialog)
{
    return current().run(dialog);
}

std::unique_ptr<ModalRunner> ModalRunner::install(std::unique_ptr<ModalRunner> runner)
{
    if (!runner)
        runner = std::make_unique<DialogModalRunner>();
    std::swap(installed(), runner);
    return runner;
}

ModalRunner& ModalRunner::current()
{
    return *installed();
}

int DialogModalRunner::run(QDialog& dialog)
{
    // QDialog::exec() deletes a dialog marked to free itself before it returns: an owner that frees it
    // afterwards freed it twice, and one that read its fields read freed memory.
    const bool freeOnClose = dialog.testAttribute(Qt::WA_DeleteOnClose);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    const QPointer<QDialog> alive(&dialog);
    const int result = dialog.exec();
    if (freeOnClose && alive)
        alive->deleteLater();
    return result;
}

ScopedModalRunner::ScopedModalRunner(std::unique_ptr<ModalRunner> runner)
    : m_previous(ModalRunner::install(std::move(runner)))
{
}

ScopedModalRunner::~ScopedModalRunner()
{
    ModalRunner::install(std::move(m_previous));
}
