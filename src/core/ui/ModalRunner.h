#pragma once

#include <memory>

class QDialog;

// The one way the application shows a modal dialog or message. Code calls ModalRunner::exec(dialog)
// where it would call dialog.exec(); tests install a runner that answers from a script instead of
// waiting for a user. The default runner is the real one. GUI thread only.
class ModalRunner
{
public:
    virtual ~ModalRunner();

    // Shows the dialog through the installed runner and returns its modal result.
    static int exec(QDialog& dialog);

    // Installs a runner (nullptr: the real one) and returns the one it replaces.
    static std::unique_ptr<ModalRunner> install(std::unique_ptr<ModalRunner> runner);
    static ModalRunner& current();

protected:
    virtual int run(QDialog& dialog) = 0;
};

// Shows the dialog for real: QDialog::exec(). Keeps no record of what was shown. A dialog that frees itself
// on close is not freed inside exec (its caller may own it, in a unique_ptr, on the stack or as a child, and
// reads its fields after the answer): it is freed once control is back in the caller's event loop, unless
// its owner frees it first.
class DialogModalRunner : public ModalRunner
{
protected:
    int run(QDialog& dialog) override;
};

// Installs a runner for a scope and puts the previous one back at its end.
class ScopedModalRunner
{
public:
    explicit ScopedModalRunner(std::unique_ptr<ModalRunner> runner);
    ~ScopedModalRunner();
    ScopedModalRunner(const ScopedModalRunner&) = delete;
    ScopedModalRunner& operator=(const ScopedModalRunner&) = delete;

private:
    std::unique_ptr<ModalRunner> m_previous;
};
