// Opening the account book at an account through the main form: the year closing's pages and the
// personnel register, each under its right, FormInit on a new book and, for the year closing, on an open one.
#include "MainFormFixture.h"

#include "core/access/UAccess.h"
#include "core/ui/FormRegistry.h"
#include "shell/MainViews.h"

#include <QMdiSubWindow>

using namespace Qt::Literals::StringLiterals;

using testsupport::MainFormFixture;

namespace
{

// An account book that records each FormInit with the account and kind it had then.
class FakeAccountBook : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind MEMBER Sanad_Kind)
    Q_PROPERTY(QString SelectedAccCode MEMBER SelectedAccCode)
public:
    explicit FakeAccountBook(QWidget* owner) : QWidget(owner) {}
    // The class is local to this test, so the program can reach it only through Qt's meta-object:
    // the two properties and FormInit are found by name. The text records the values at the moment
    // of the call, which shows whether they were set beforehand.
    Q_INVOKABLE void FormInit() { inits << u"%1 kind %2"_s.arg(SelectedAccCode).arg(Sanad_Kind); }
    int Sanad_Kind = 0;
    QString SelectedAccCode;
    QStringList inits;
};

class AccountBookOpeningTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        f.addActiveCompany();
        f.createFDM0();
        f.connectFDM1();
        // The personnel register passes no account of its own; the expected 20020003 comes from
        // this column.
        FDM1->MSConnection1->engineConnection().exec(
            uR"sql(UPDATE AutoHesab SET Acc_BimePardakhti = '20020003')sql"_s);
        f.createForm();
        f.form->show();
        shell::InstallMainViews(*f.form);
        CurrentAccess = ResetAccessRecord();
        // The factory captures the fixture, so TearDown must unregister it before the fixture is
        // destroyed.
        RegisterFormClass(u"TFRepDaftarHesab"_s, [this](QWidget* owner) -> QWidget* {
            ++created;
            return new FakeAccountBook(owner);
        });
    }
    void TearDown() override
    {
        shell::UninstallMainViewOperations();
        UnregisterForm(u"TFRepDaftarHesab"_s);
        CurrentAccess = ResetAccessRecord();
    }
    FakeAccountBook* book()
    {
        return qobject_cast<FakeAccountBook*>(f.form->FindMdiForm(u"FRepDaftarHesab"_s));
    }
    static void open(const QVariantList& args) { CallFormOperation(u"OpenAccountBook"_s, args); }

    MainFormFixture f;
    // Counts the books built, which tells a new book from one that was used again.
    int created = 0;
};

TEST_F(AccountBookOpeningTest, EachOpenerNeedsItsOwnRight)
{
    const struct {
        const char* what;
        int opener;
        bool TAccess::*right;
        bool TAccess::*otherRight;
        QString code;
        QString init;
    } cases[] = {
        {"the year closing", int(shell::AccountBookOpener::CloseYear), &TAccess::Rep_DaftarHesab,
         &TAccess::FR_BillInsurace, u"40010001"_s, u"40010001 kind 1"_s},
        {"the personnel register", int(shell::AccountBookOpener::Personnel), &TAccess::FR_BillInsurace,
         &TAccess::Rep_DaftarHesab, QString(), u"20020003 kind 1"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentAccess = ResetAccessRecord();
        // Grants only the right of the other opener, so a check against the wrong right would open
        // the book and fail.
        CurrentAccess.*c.otherRight = true;
        f.dialogs.answer(MrOk);
        // The refusal is a message box, answered by the line above; no book may exist afterwards.
        open({c.code, c.opener});
        EXPECT_EQ(book(), nullptr);
        EXPECT_EQ(f.dialogs.shown().back().labels.join(u" "_s).trimmed(), NoAccessText());

        CurrentAccess.*c.right = true;
        open({c.code, c.opener});
        FakeAccountBook* b = book();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->inits, QStringList{c.init});
        if (auto* sub = qobject_cast<QMdiSubWindow*>(b->parentWidget()))
            sub->close();
        // A closed window is deleted later through the event queue. Handling these events now
        // removes the book, so the next case has to create its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(created, 2);
}

TEST_F(AccountBookOpeningTest, AnOpenBookTakesTheYearClosingsAccountButNotThePersonnelRegisters)
{
    CurrentAccess.Rep_DaftarHesab = true;
    CurrentAccess.FR_BillInsurace = true;
    // Called with the account alone, leaving out the opener; the book still starts with kind 1.
    open({u"40010001"_s});
    FakeAccountBook* b = book();
    ASSERT_NE(b, nullptr);
    open({u"50010001"_s, int(shell::AccountBookOpener::CloseYear)});
    EXPECT_EQ(book(), b);
    // The personnel register brings the same book forward but causes no third FormInit, so the
    // account shown stays 50010001.
    open({QString(), int(shell::AccountBookOpener::Personnel)});
    EXPECT_EQ(book(), b);
    EXPECT_EQ(b->inits, (QStringList{u"40010001 kind 1"_s, u"50010001 kind 1"_s}));
    EXPECT_EQ(created, 1);
}

} // namespace

#include "AccountBookOpeningTest.moc"
