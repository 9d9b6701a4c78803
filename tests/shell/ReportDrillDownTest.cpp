// A report's drill-down to a voucher through the main form: the right by kind, the open editor reused,
// a new one opened for viewing.
#include "MainFormFixture.h"

#include "core/access/UAccess.h"
#include "core/ui/FormRegistry.h"
#include "shell/MainViews.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::Literals::StringLiterals;

using testsupport::MainFormFixture;

namespace
{

// An editor that records how it was asked to show a voucher, and the main form's mark at that moment.
class FakeVoucherEditor : public QWidget
{
    Q_OBJECT
public:
    explicit FakeVoucherEditor(QWidget* owner) : QWidget(owner) {}
    Q_INVOKABLE void LoadVoucherNumber(int number) { calls << u"Load %1"_s.arg(number); }
    Q_INVOKABLE void ShowVoucherNumber(int number)
    {
        calls << u"Show %1 %2"_s.arg(number).arg(property("markAtCall").toString());
    }
    QStringList calls;
};

class ReportDrillDownTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        f.createForm();
        f.form->show();
        shell::InstallMainViews(*f.form);
        CurrentAccess = ResetAccessRecord();
        for (const QString& name : {u"TFSanad"_s, u"TFSanadGrade2"_s})
            RegisterFormClass(name, [this, name](QWidget* owner) -> QWidget* {
                auto* editor = new FakeVoucherEditor(owner);
                editor->setProperty("markAtCall", f.form->Act_Type_Mosh);
                created << name;
                return editor;
            });
    }
    void TearDown() override
    {
        shell::UninstallMainViewOperations();
        UnregisterForm(u"TFSanad"_s);
        UnregisterForm(u"TFSanadGrade2"_s);
        CurrentAccess = ResetAccessRecord();
    }
    void drill(int kind, int number) { CallFormOperation(u"OpenVoucherFromReport"_s, {kind, number}); }
    FakeVoucherEditor* editor(const QString& instance)
    {
        return qobject_cast<FakeVoucherEditor*>(f.form->FindMdiForm(instance));
    }

    MainFormFixture f;
    QStringList created;
};

TEST_F(ReportDrillDownTest, TheKindChoosesEditorAndRightAndAnOpenEditorIsReused)
{
    // Without the right of the kind nothing opens and nothing is said.
    CurrentAccess.FSanad2 = TAccessForms::FullAccess;
    drill(1, 7);
    EXPECT_TRUE(created.isEmpty());
    EXPECT_TRUE(f.dialogs.shown().empty());

    CurrentAccess.FSanad = TAccessForms::ReadOnly;
    drill(1, 7);
    FakeVoucherEditor* first = editor(u"FSanad"_s);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->calls, QStringList{u"Show 7 View"_s}) << "opened for viewing";
    EXPECT_TRUE(f.form->Act_Type_Mosh.isEmpty()) << "the mark is cleared after";

    // Another report's line while the editor is open: the same editor, forward, loading the number.
    drill(1, 9);
    EXPECT_EQ(created, QStringList{u"TFSanad"_s});
    EXPECT_EQ(first->calls, (QStringList{u"Show 7 View"_s, u"Load 9"_s}));
    EXPECT_EQ(f.form->mdiArea()->activeSubWindow()->widget(), first);

    // Grade-2 vouchers go to their own editor.
    drill(2, 3);
    ASSERT_NE(editor(u"FSanadGrade2"_s), nullptr);
    EXPECT_EQ(editor(u"FSanadGrade2"_s)->calls, QStringList{u"Show 3 View"_s});
    EXPECT_EQ(first->calls.size(), 2);
}

TEST_F(ReportDrillDownTest, AnEditorThisBuildLacksSaysSo)
{
    UnregisterForm(u"TFSanadGrade2"_s);
    CurrentAccess.FSanad2 = TAccessForms::FullAccess;
    f.dialogs.answer(MrOk);
    drill(2, 3);
    EXPECT_EQ(f.texts(), QStringList{FunctionNotAvailableText()});
    EXPECT_TRUE(f.form->Act_Type_Mosh.isEmpty());
}

} // namespace

#include "ReportDrillDownTest.moc"
