// Opening a ledger book at an account through the main form: the right by level, the arguments the new
// book gets, an open book brought to the front or replaced.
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

// A book that records how it was opened.
class FakeLedgerBook : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind MEMBER Sanad_Kind)
public:
    explicit FakeLedgerBook(QWidget* owner) : QWidget(owner) {}
    Q_INVOKABLE void OpenAtAccount(const QString& code, const QString& from, const QString& to)
    {
        opened << u"%1 %2..%3 kind %4"_s.arg(code, from, to).arg(Sanad_Kind);
    }
    int Sanad_Kind = 0;
    QStringList opened;
};

class LedgerBookOpeningTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        f.createForm();
        f.form->show();
        shell::InstallMainViews(*f.form);
        CurrentAccess = ResetAccessRecord();
        for (const QString& name : {u"TFRepGoroh"_s, u"TFRepKoll"_s, u"TFRepMoein"_s, u"TFRepTafzil"_s})
            RegisterFormClass(name, [this, name](QWidget* owner) -> QWidget* {
                created << name;
                return new FakeLedgerBook(owner);
            });
    }
    void TearDown() override
    {
        shell::UninstallMainViewOperations();
        for (const QString& name : {u"TFRepGoroh"_s, u"TFRepKoll"_s, u"TFRepMoein"_s, u"TFRepTafzil"_s})
            UnregisterForm(name);
        CurrentAccess = ResetAccessRecord();
    }
    FakeLedgerBook* book(const QString& instance)
    {
        return qobject_cast<FakeLedgerBook*>(f.form->FindMdiForm(instance));
    }
    static void open(const QVariantList& args) { CallFormOperation(u"OpenLedgerBook"_s, args); }

    MainFormFixture f;
    QStringList created;
};

TEST_F(LedgerBookOpeningTest, EachLevelOpensItsBookUnderItsRight)
{
    const struct {
        int level;
        bool TAccess::*right;
        const char* instance;
        const char* code;
    } cases[] = {{1, &TAccess::FR_Grouh, "FRepGoroh", "1"},
                 {2, &TAccess::FR_Koll, "FRepKoll", "1001"},
                 {3, &TAccess::FR_Moein, "FRepMoein", "10010001"},
                 {4, &TAccess::FR_Tafzil, "FRepTafzil", "1001000100001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const QString code = QString::fromLatin1(c.code);
        f.dialogs.answer(MrOk);
        open({c.level, code, u"1404/01/01"_s, u"1404/06/31"_s, 1});
        EXPECT_EQ(book(QString::fromLatin1(c.instance)), nullptr) << "refused without the right";
        EXPECT_EQ(f.dialogs.shown().back().labels.join(u" "_s).trimmed(), NoAccessText());

        CurrentAccess.*c.right = true;
        open({c.level, code, u"1404/01/01"_s, u"1404/06/31"_s, 2});
        FakeLedgerBook* b = book(QString::fromLatin1(c.instance));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->opened, QStringList{code + u" 1404/01/01..1404/06/31 kind 2"_s});
    }
    open({5, u"1"_s, QString(), QString(), 1});
    EXPECT_EQ(created.size(), 4) << "no book of another level";
}

TEST_F(LedgerBookOpeningTest, AnOpenBookComesForwardOrIsReplaced)
{
    CurrentAccess.FR_Moein = true;
    open({3, u"10010001"_s, u"1404/01/01"_s, u"1404/06/31"_s, 1});
    FakeLedgerBook* first = book(u"FRepMoein"_s);
    ASSERT_NE(first, nullptr);

    // From the trial balances: brought to the front, its account and range kept.
    open({3, u"10010002"_s, u"1404/02/01"_s, u"1404/02/31"_s, 1});
    EXPECT_EQ(book(u"FRepMoein"_s), first);
    EXPECT_EQ(first->opened.size(), 1);
    EXPECT_EQ(created.size(), 1);

    // From the financial statements: a new book at the new account.
    open({3, u"10010002"_s, QString(), QString(), 1, true});
    FakeLedgerBook* second = book(u"FRepMoein"_s);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->opened, QStringList{u"10010002 .. kind 1"_s});
    EXPECT_EQ(created.size(), 2);
}

} // namespace

#include "LedgerBookOpeningTest.moc"
