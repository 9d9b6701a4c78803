// The main form's new-voucher and voucher-copy actions on a fixture year database.

#include "MainFormFixture.h"

#include "core/access/UAccess.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/UShareFormVoucher.h"
#include "server/accounts/VoucherProcedures.h"
#include "shell/UVoucherActions.h"

#include <QComboBox>
#include <QMdiArea>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The voucher editor as the actions see it: it records what it was asked to show.
class FakeVoucherEditor : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Q_INVOKABLE makes the method callable by name through the meta-object, so a caller needs no
    // knowledge of this class. The name and parameter type must stay as the callers spell them.
    Q_INVOKABLE void LoadVoucherNumber(int number) { loaded << number; }
    Q_INVOKABLE void ShowVoucherNumber(int number) { shown << number; }
    // The two kinds of call are recorded apart and in order, so a test can tell whether an editor
    // was asked to load a number or to show it.
    QList<int> loaded;
    QList<int> shown;
};

// Runs the voucher actions against a main form on a fixture year database, with a recording widget
// in place of the voucher editor. A test queues the answers for the dialogs an action will open,
// calls the action, and then checks the tables, the messages and the calls the editor received.
// The access rights, the user code and the form registration are global, so TearDown clears them
// again.
class VoucherActions : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        f.addActiveCompany();
        f.createFDM0();
        f.connectFDM1();
        f.createForm();
        // Starts from default rights and grants only what the actions need, so a test can withdraw
        // a single one.
        CurrentAccess = TAccess{};
        CurrentAccess.FSanad = TAccessForms::FullAccess;
        CurrentAccess.FR_Create_Sanad = true;
        CurrentAccess.FCopySanad = true;
        CurrentUserCode = u"5000"_s;
        // The factory holds this fixture's address, so it must be unregistered before the fixture
        // goes away. The widget belongs to the owner passed in; editor merely points to the latest
        // one and stays null until an action opens it.
        RegisterFormClass(u"TFSanad"_s, [this](QWidget* owner) -> QWidget* {
            editor = new FakeVoucherEditor(owner);
            return editor;
        });
    }
    void TearDown() override
    {
        UnregisterForm(u"TFSanad"_s);
        CurrentAccess = TAccess{};
        CurrentUserCode.clear();
    }

    engine::Connection& db() { return FDM1->MSConnection1->engineConnection(); }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }
    int voucher()
    {
        const qint64 a = server::accounts::postVoucher(
            db(), {{u"10010001"_s, false, 50000, {}}, {u"10010002"_s, true, 50000, {}}});
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed posting is
        // recorded and the lookup still runs.
        EXPECT_GT(a, 0);
        // postVoucher returns A_Num, while the dialogs and the editor work with M_Num, hence the
        // lookup.
        return db().scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, a}}).toInt();
    }
    bool tmpArticleExists()
    {
        // The engines list temporary tables in different places. SQLite shows those of the current
        // connection only, so the query must use the connection the action used. PostgreSQL folds
        // unquoted names to lower case and keeps such tables in schemas named like pg_temp_3.
        return db().dialect().kind() == engine::EngineKind::Sqlite
                   ? count(uR"sql(SELECT COUNT(*) FROM sqlite_temp_master WHERE name = 'TmpArticle')sql"_s) >
                         0
                   : count(uR"sql(
                             SELECT COUNT(*) FROM pg_tables WHERE schemaname LIKE 'pg_temp%'
                             AND tablename = 'tmparticle')sql"_s) > 0;
    }
    // Answers the shared input dialog's new-number page with `number`.
    void newNumber(qint64 number)
    {
        f.dialogs.answer([number](QDialog& d) {
            auto& form = dynamic_cast<TFShareForm&>(d);
            form.page<Tb_NewSanadNU>()->CxNewSanadNumber->setNumber(number);
            return MrShareAccept;
        });
    }
    void copy(qint64 source, qint64 target, int selectData = 0)
    {
        // Copies the numbers because the answer runs later, once the copy action has opened its
        // dialog.
        f.dialogs.answer([=](QDialog& d) {
            auto* page = dynamic_cast<TFShareForm&>(d).page<Tb_CopySanad>();
            page->Cx_SSanad->setNumber(source);
            page->Cx_DSanad->setNumber(target);
            page->Rz_SelectData->setCurrentIndex(selectData);
            return MrShareAccept;
        });
    }

    testsupport::MainFormFixture f{GetParam()};
    FakeVoucherEditor* editor = nullptr;
};

TEST_P(VoucherActions, RefusedOrCancelledActionsCallNothing)
{
    CurrentAccess.FR_Create_Sanad = false;
    // Closes the refusal message. It is the only answer queued, since the right is checked before
    // any number is asked for.
    f.dialogs.answer(1);
    NewSanadExecute(*f.form);
    CurrentAccess.FCopySanad = false;
    f.dialogs.answer(1);
    CopySanadExecute(*f.form);
    EXPECT_EQ(f.texts(), (QStringList{NoAccessText(), NoPermissionText()}));

    // With the rights back, the actions get as far as their input pages, and those are cancelled
    // instead.
    CurrentAccess.FR_Create_Sanad = true;
    CurrentAccess.FCopySanad = true;
    f.dialogs.answer(MrShareEscape);
    NewSanadExecute(*f.form);
    f.dialogs.answer(MrShareEscape);
    CopySanadExecute(*f.form);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM HeadS)sql"_s), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM UsersActivity)sql"_s), 0);
    EXPECT_FALSE(tmpArticleExists());
    EXPECT_EQ(editor, nullptr);
}

TEST_P(VoucherActions, NewVoucherCreatesTheHeaderRecordsItAndOpensTheEditorOnIt)
{
    newNumber(7);
    NewSanadExecute(*f.form);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM HeadS WHERE M_Num = 7)sql"_s), 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM UsersActivity WHERE Ref_Nu = '7')sql"_s), 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->loaded, QList<int>{7});
    EXPECT_EQ(f.form->FindMdiForm(u"FSanad"_s), editor)
        << "the editor is one of the main form's MDI children";
    EXPECT_EQ(f.form->Act_Type, u"Edit_Sanad"_s);

    // A used number: the message, no activity row, no second editor.
    FakeVoucherEditor* first = editor;
    // Two dialogs follow this time: the number page, then the message that 7 is taken.
    newNumber(7);
    f.dialogs.answer(1);
    NewSanadExecute(*f.form);
    EXPECT_EQ(f.texts().back(),
              u"شماره مورد نظر تکراري است و سندي با اين شماره قبلاً در اين سيستم به وجود آمده."_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM UsersActivity)sql"_s), 1);
    // Each opening would replace this pointer, so an unchanged value means the factory was not
    // called again.
    EXPECT_EQ(editor, first);
}

TEST_P(VoucherActions, CopyDropsItsListAfterEveryOutcomeAndShowsTheTarget)
{
    const int source = voucher();
    copy(source, source);
    f.dialogs.answer(1);
    CopySanadExecute(*f.form);
    EXPECT_EQ(f.texts().back(), u"شماره سند مبدا و مقصد نمي تواند يکسان باشد"_s);
    // The list must be gone after a refused copy too, or it would still be lying there when the
    // next copy starts on this connection.
    EXPECT_FALSE(tmpArticleExists());

    copy(source, 40); // "all data": every line of the source, the target made
    f.dialogs.answer(1);
    CopySanadExecute(*f.form);
    EXPECT_EQ(f.texts().back(), u"عمل کپي سند با موفقيت انجام شد"_s);
    EXPECT_FALSE(tmpArticleExists());
    // Lines refer to their header by A_Num, so the join is needed to find them by the number 40.
    // Two are expected because voucher() posts two.
    EXPECT_EQ(count(uR"sql(
        SELECT COUNT(*) FROM Sanad s JOIN HeadS h ON h.A_Num = s.Num
        WHERE h.M_Num = 40)sql"_s),
              2);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->shown, QList<int>{40});
    EXPECT_TRUE(f.form->Act_Type_Mosh.isEmpty());
}

TEST_P(VoucherActions, ShowingAVoucherOpensOneMdiEditorAndLoadsIntoItWhenOpen)
{
    ShowVoucherInEditor(*f.form, 5);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->shown, QList<int>{5});
    EXPECT_EQ(f.form->FindMdiForm(u"FSanad"_s), editor) << "an MDI child the next opening finds";
    EXPECT_TRUE(f.form->Act_Type_Mosh.isEmpty());
    FakeVoucherEditor* first = editor;
    // The first call created the editor and had it show 5. This one finds it among the MDI
    // children and passes 6 to LoadVoucherNumber, so shown must still hold only 5.
    ShowVoucherInEditor(*f.form, 6);
    EXPECT_EQ(editor, first) << "no second editor";
    EXPECT_EQ(first->loaded, QList<int>{6});
    EXPECT_EQ(first->shown, QList<int>{5});
    EXPECT_EQ(f.form->MdiForms().size(), 1);
}

OUTLET_ON_FORM_ENGINES(VoucherActions);

} // namespace

#include "VoucherActionsTest.moc"
