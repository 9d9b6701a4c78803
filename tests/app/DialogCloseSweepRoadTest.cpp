// Every action of the main form whose form is a dialog, run for real (its own modal loop, not answered from a
// script) on a new company and closed as a user closes it: by Esc, and by the dialog's own close button. A
// dialog that frees itself on close was once freed a second time by the main form that held it, which ended
// the program and lost the user's open work; here the program must still be running after every closing,
// and every dialog must have closed.

#include "ProgramRoad.h"

#include "core/ui/Dialogs.h"
#include "shell/MainActions.h"
#include "shell/UMain.h"
#include "tests/support/KeyTyping.h"
#include "tests/support/MouseClick.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

enum class CloseBy { Esc, Button };

// The dialog's own close button: one whose caption is only a word of going back, else one that names Esc
// ("لغو تغييرات   Esc" undoes a page's edits and is not the first choice). Null when it has none: the
// window's close box closes it then.
QAbstractButton* closeButtonOf(QDialog& d)
{
    static const QStringList words = {u"بازگشت"_s, u"انصراف"_s, u"خروج"_s, u"بستن"_s, u"برگشت"_s};
    QAbstractButton* esc = nullptr;
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&d) || !b->isEnabled() || b->window() != &d)
            continue;
        QString bare = b->text();
        bare.remove(QRegularExpression(u"[&\\s]|F\\d+|\\d+|[()\\-:]|Esc"_s));
        if (words.contains(bare))
            return b;
        if (!esc && b->text().contains(u"Esc"_s, Qt::CaseInsensitive))
            esc = b;
    }
    return esc;
}

// Runs the first dialog of an action that is not a message in its own modal loop and closes it the chosen
// way; messages (a refusal, the question before leaving) are answered at once, a leaving question with yes.
class ClosingRunner : public DialogModalRunner
{
public:
    CloseBy way = CloseBy::Esc;
    QString action;
    bool formRan = false;
    QStringList faults;
    QStringList closed;

protected:
    int run(QDialog& d) override
    {
        if (const auto* m = qobject_cast<TMsgDlgForm*>(&d))
            return m->message().contains(u"آيا مايل به خروج"_s) ? int(MrYes) : int(QDialog::Rejected);
        if (formRan)
            return int(QDialog::Rejected); // one the form opened of its own: not the subject here
        formRan = true;
        const QString name = QString::fromLatin1(d.metaObject()->className());
        QPointer<QDialog> dialog(&d);
        bool noButton = false;
        QTimer::singleShot(50, &d, [this, dialog, &noButton] {
            if (!dialog)
                return;
            if (way == CloseBy::Button) {
                QAbstractButton* b = closeButtonOf(*dialog);
                if (!b) {
                    noButton = true;
                    dialog->close();
                    return;
                }
                testsupport::clickAt(b, b->rect().center());
                return;
            }
            // A form's own Esc key is a shortcut when it has one; otherwise the key goes to the focused box
            // and on up to the dialog, as a keyboard sends it.
            if (testsupport::activateShortcut(*dialog, QKeySequence(Qt::Key_Escape)) > 0)
                return;
            QWidget* focus = QApplication::focusWidget();
            testsupport::pressKey(focus && dialog->isAncestorOf(focus) ? focus : dialog.data(),
                                  Qt::Key_Escape);
        });
        bool stuck = false;
        QTimer::singleShot(4000, &d, [dialog, &stuck] {
            if (dialog && dialog->isVisible()) {
                stuck = true;
                dialog->done(QDialog::Rejected);
            }
        });
        const int result = DialogModalRunner::run(d);
        if (stuck)
            faults << u"%1: %2 did not close"_s.arg(action, name);
        else
            closed << u"%1: %2%3"_s.arg(action, name, noButton ? u" (its close box)"_s : QString());
        return result;
    }
};

class DialogCloseSweepRoad : public roadtest::ProgramRoad, public ::testing::WithParamInterface<CloseBy>
{
};

TEST_P(DialogCloseSweepRoad, EveryDialogOfTheMainFormClosesAndTheProgramRuns)
{
    QStringList messages;
    TMainForm* started = startWithNewCompany(u"فروشگاه تازه"_s, u"Sweep"_s, u"Sweep_1405"_s, messages);
    ASSERT_NE(started, nullptr);
    const QPointer<TMainForm> main(started);
    auto owned = std::make_unique<ClosingRunner>();
    ClosingRunner* runner = owned.get();
    runner->way = GetParam();
    ScopedModalRunner real(std::move(owned));

    int dialogs = 0;
    for (const shell::MainActionRow& row : shell::MainActionTable()) {
        if (row.opening != shell::Opening::Dialog || !row.formClass)
            continue;
        ASSERT_FALSE(main.isNull()) << "the main form is gone after " << runner->action.toStdString();
        QAction* a = main->action(QString::fromLatin1(row.name));
        if (!a || !a->isEnabled() || !a->isVisible())
            continue;
        runner->action = QString::fromLatin1(row.name);
        runner->formRan = false;
        a->trigger();
        // What the dialog left to free is freed here, as the program's loop frees it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (runner->formRan)
            ++dialogs;
        ASSERT_FALSE(main.isNull()) << "the main form is gone after " << runner->action.toStdString();
        EXPECT_TRUE(main->isVisible()) << runner->action.toStdString();
        // Whatever an action opened beside its dialog is closed before the next.
        for (QWidget* w : main->MdiForms())
            (qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w)->close();
        QCoreApplication::processEvents();
    }
    EXPECT_GT(dialogs, 10) << "the sweep ran too few dialogs to mean anything: " << dialogs;
    // The company-edit dialog of the management menu is one that frees itself on close.
    EXPECT_TRUE(runner->closed.filter(u"TFCo"_s).size() > 0) << runner->closed.join(u'\n').toStdString();
    EXPECT_TRUE(runner->faults.isEmpty()) << runner->faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(ByEscAndByButton, DialogCloseSweepRoad,
                         ::testing::Values(CloseBy::Esc, CloseBy::Button),
                         [](const auto& info) { return info.param == CloseBy::Esc ? "Esc" : "CloseButton"; });

} // namespace
