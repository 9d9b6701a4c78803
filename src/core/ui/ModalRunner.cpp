#include "ModalRunner.h"

#include <QDialog>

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
    return dialog.exec();
}

ScopedModalRunner::ScopedModalRunner(std::unique_ptr<ModalRunner> runner)
    : m_previous(ModalRunner::install(std::move(runner)))
{
}

ScopedModalRunner::~ScopedModalRunner()
{
    ModalRunner::install(std::move(m_previous));
}
