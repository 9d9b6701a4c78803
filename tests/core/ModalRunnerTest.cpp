/*
 * Checks the replaceable runner through which dialogs are executed modally. While a
 * ScriptedDialogs object lives, ModalRunner::exec takes queued answers instead of waiting for a
 * user, and records what each dialog showed. The tests cover the order of answers, the failures
 * for a missing or unused answer, the return to the previous runner when a scope ends, and the
 * real runner inside an event loop.
 */
#include "core/ui/ModalRunner.h"

#include "support/ScriptedModalRunner.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

using testsupport::ScriptedDialogs;

// A message-like dialog: a visible text, a hidden one, a name box and two buttons.
class ProbeDialog : public QDialog
{
public:
    ProbeDialog()
    {
        setWindowTitle(u"پیام"_s);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(u"ارتباط شما با سرور قطع شده است"_s, this));
        // The hidden label is there to show that the record lists visible texts only.
        auto* hidden = new QLabel(u"hidden"_s, this);
        hidden->hide();
        layout->addWidget(hidden);
        name = new QLineEdit(this);
        layout->addWidget(name);
        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton(u"&بله"_s, QDialogButtonBox::YesRole);
        buttons->addButton(u"&خير"_s, QDialogButtonBox::NoRole);
        layout->addWidget(buttons);
    }
    QLineEdit* name;
};

TEST(ModalRunnerTest, ScriptedRunnerAnswersAndRecordsWhatWasShown)
{
    ScriptedDialogs dialogs;
    // Answers are queued before the dialog is executed, and one execution uses up one answer.
    dialogs.answer(6);
    ProbeDialog dialog;
    EXPECT_EQ(ModalRunner::exec(dialog), 6);
    EXPECT_EQ(dialog.result(), 6);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const testsupport::ShownDialog& shown = dialogs.shown()[0];
    EXPECT_EQ(shown.className, "QDialog"); // ProbeDialog has no meta-object of its own
    EXPECT_EQ(shown.title, u"پیام"_s);
    EXPECT_EQ(shown.labels, QStringList{u"ارتباط شما با سرور قطع شده است"_s});
    // Button texts are recorded with their mnemonic ampersand, so a comparison has to include it.
    EXPECT_EQ(shown.buttons, (QStringList{u"&بله"_s, u"&خير"_s}));
    EXPECT_EQ(shown.result, 6);
}

TEST(ModalRunnerTest, ScriptedAnswerMayFillTheDialogBeforeAnswering)
{
    ScriptedDialogs dialogs;
    // A callback gets the dialog before it is answered, and what it returns becomes the result.
    // The first exec uses this callback and the second the plain Rejected queued after it.
    dialogs.answer([](QDialog& d) {
        d.findChild<QLineEdit*>()->setText(u"کالا"_s);
        return int(QDialog::Accepted);
    });
    dialogs.answer(QDialog::Rejected);
    ProbeDialog first;
    ProbeDialog second;
    EXPECT_EQ(ModalRunner::exec(first), QDialog::Accepted);
    EXPECT_EQ(first.name->text(), u"کالا"_s);
    EXPECT_EQ(ModalRunner::exec(second), QDialog::Rejected);
    EXPECT_TRUE(second.name->text().isEmpty());
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST(ModalRunnerTest, UnexpectedDialogFailsTheTestAndIsRejected)
{
    ScriptedDialogs dialogs;
    ProbeDialog dialog;
    int result = -1;
    // The failure is non-fatal, so exec still returns and its result can be checked afterwards.
    EXPECT_NONFATAL_FAILURE(result = ModalRunner::exec(dialog), "Unexpected dialog");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST(ModalRunnerTest, UnusedAnswerFailsTheTest)
{
    // The object lives inside the statement because the unused answer is reported when it is
    // destroyed; declared outside, its failure would escape the macro.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.answer(1);
        },
        "left unused");
}

TEST(ModalRunnerTest, ScopeRestoresThePreviousRunner)
{
    ModalRunner* real = &ModalRunner::current();
    ASSERT_NE(dynamic_cast<DialogModalRunner*>(real), nullptr) << "the default runner is the real one";
    {
        ScriptedDialogs outer;
        ModalRunner* outerRunner = &ModalRunner::current();
        {
            ScriptedDialogs inner;
            EXPECT_NE(&ModalRunner::current(), outerRunner);
        }
        EXPECT_EQ(&ModalRunner::current(), outerRunner);
    }
    EXPECT_NE(dynamic_cast<DialogModalRunner*>(&ModalRunner::current()), nullptr);

    // install hands back the runner it replaces, so ownership of the real one passes to previous
    // here.
    auto previous = ModalRunner::install(std::make_unique<testsupport::ScriptedModalRunner>());
    EXPECT_NE(dynamic_cast<DialogModalRunner*>(previous.get()), nullptr);
    auto scripted = ModalRunner::install(nullptr); // nullptr puts a real runner back
    EXPECT_NE(dynamic_cast<testsupport::ScriptedModalRunner*>(scripted.get()), nullptr);
    EXPECT_NE(dynamic_cast<DialogModalRunner*>(&ModalRunner::current()), nullptr);
}

TEST(ModalRunnerTest, RealRunnerShowsTheDialogModally)
{
    ProbeDialog dialog;
    // exec blocks until the dialog closes, so the check is queued beforehand and runs in the
    // dialog's event loop. Without done(5) that loop would not end.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(dialog.isVisible());
        dialog.done(5);
    });
    EXPECT_EQ(ModalRunner::exec(dialog), 5);
}

} // namespace
