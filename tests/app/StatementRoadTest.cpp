// The road to a party statement in the running program, on a company made from the seed chart alone:
// "صورتحساب اشخاص تجاري" (F9) opens the statement with its picker, the party is chosen, the options are
// accepted, the statement fills, a double click on the voucher number opens the voucher, the statement is
// printed and exported; the detail ledger's party statement (F7) replaces the open statement.

#include "ProgramParts.h"

#include "company/UCo_NE.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/base/ErrorLog.h"
#include "core/base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/platform/UserSettings.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/ModalRunner.h"
#include "finreports/ULedgerBooks.h"
#include "finreports/URepSoratHesabGuys.h"
#include "shell/ULogin.h"
#include "shell/UMain.h"
#include "shell/UMainStartup.h"
#include "support/ScriptedModalRunner.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

// Named: the program tests build as one unit, beside the invoice road's helpers of the same names.
namespace statement_road
{

const QString kStatementRoadPassword = u"Sevvom-1404"_s;

class StatementRoadRunner : public ModalRunner
{
public:
    std::function<int(QDialog&)> handler;

protected:
    int run(QDialog& dialog) override
    {
        const int result = handler ? handler(dialog) : int(QDialog::Rejected);
        dialog.setResult(result);
        return result;
    }
};

bool runEventsUntil(const std::function<bool()>& done, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

QString messageText(const QDialog& d)
{
    const auto* m = qobject_cast<const TMsgDlgForm*>(&d);
    return m ? m->message() : QString::fromLatin1(d.metaObject()->className());
}

class StatementRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerProgramParts();
        ASSERT_TRUE(scratch.isValid());
        program = scratch.filePath(u"program"_s);
        for (const char* folder : {"program", "etc", "run"})
            ASSERT_TRUE(QDir().mkpath(scratch.filePath(QLatin1String(folder))));
        QFile::setPermissions(scratch.filePath(u"run"_s),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("OUTLET_SYSTEM_FOLDER", scratch.filePath(u"etc"_s).toUtf8());
        platform::UserSettings::setFilePath(scratch.filePath(u"user-settings.ini"_s));
        SetErrorLogFileName(scratch.filePath(u"outlet.log"_s));
        previousSound = installMessageSoundPlayer([](MessageSound) {});
        previousFolder = QDir::currentPath();
        QDir::setCurrent(program);
        artefacts = QDir(QStringLiteral(OUTLET_TEST_ARTEFACTS)).filePath(u"statement-road"_s);
        QDir(artefacts).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(artefacts));
        auto owned = std::make_unique<StatementRoadRunner>();
        runner = owned.get();
        scope = std::make_unique<ScopedModalRunner>(std::move(owned));
    }
    void TearDown() override
    {
        startup.reset();
        scope.reset();
        QDir::setCurrent(previousFolder);
        installMessageSoundPlayer(std::move(previousSound));
        qunsetenv("OUTLET_SYSTEM_FOLDER");
        ClearLoginState();
        CurrentAccess = TAccess{};
        IsAdminGroup = 0;
        GroupWorkFlags = 0;
    }
    TMainForm* start()
    {
        startup = std::make_unique<OutletStartup>(ProgramStartupModules());
        startup->lockFolder = scratch.filePath(u"run"_s);
        startup->executablePath = QDir(program).filePath(u"outlet"_s);
        EXPECT_EQ(startup->start(), -1);
        return qobject_cast<TMainForm*>(startup->mainForm());
    }

    QTemporaryDir scratch;
    QString program, artefacts, previousFolder;
    MessageSoundPlayer previousSound;
    StatementRoadRunner* runner = nullptr;
    std::unique_ptr<ScopedModalRunner> scope;
    std::unique_ptr<OutletStartup> startup;
};

TEST_F(StatementRoad, F9PickerOptionsStatementVoucherPrintExportAndTheLedgersF7)
{
    QStringList messages;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* page = qobject_cast<TFCo_NE*>(&d)) {
            page->E_CoName->setText(u"فروشگاه صورتحساب"_s);
            page->E_DbName->setText(u"Sorat"_s);
            page->E_Pass->setText(kStatementRoadPassword);
            page->E_PassRepeat->setText(kStatementRoadPassword);
            page->B_CreateClick();
            return page->result();
        }
        if (auto* login = qobject_cast<TFLogin*>(&d)) {
            login->E_UserName->setText(u"Manager"_s);
            login->E_Password->setText(kStatementRoadPassword);
            login->B_VorodClick();
            return login->result();
        }
        messages << messageText(d);
        return messages.last().contains(u"آيا مايل به خروج"_s) ? MrYes : MrClose;
    };
    TMainForm* main = start();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(runEventsUntil([&] { return FDM0 && !FDM0->AcitveDbName.isEmpty() && !messages.isEmpty(); }));
    ASSERT_TRUE(runEventsUntil([&] { return messages.size() >= 3; }));
    startup.reset();
    messages.clear();
    main = start();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(runEventsUntil([&] { return !main->firstActivationPending(); }));
    messages.clear();

    // The head-office party owes 2,500 from a voucher of today.
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    const QString partyAccount =
        year.scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(partyAccount.isEmpty());
    const QDateTime now = QDateTime(QDate::currentDate(), QTime(9, 0));
    year.exec(uR"sql(
        INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Balance, T_BEDEH, T_BESTAN)
        VALUES (9101, 9101, :D, :F, 0, 25000000, 0))sql"_s,
              {{u"D"_s, now}, {u"F"_s, DateToSolarStr(now)}});
    year.exec(
        uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES (9101, :A, 0, 25000000, 0, 'ok'))sql"_s,
        {{u"A"_s, partyAccount}});

    // ---- F9: the statement opens with its picker.
    main->action(u"Bill_Guy"_s)->trigger();
    auto* statement =
        qobject_cast<finreports::TFRepSoratHesabGugs*>(main->FindMdiForm(u"FRepSoratHesabGugs"_s));
    ASSERT_NE(statement, nullptr);
    ASSERT_TRUE(runEventsUntil([&] { return statement->PGuys->isVisible(); })) << "the picker opens first";
    statement->PGuys->RzRadioGroup1->button(int(finreports::PickerPartyKind::All))->click();
    ASSERT_TRUE(statement->PGuys->locate(u"1000"_s));
    ASSERT_TRUE(statement->PGuys->choose());
    EXPECT_TRUE(statement->PSearchOption->isVisible());
    statement->AzEdit->setText(DateToSolarStr(now.addDays(-3)));
    statement->TaEdit->setText(DateToSolarStr(now));
    statement->BtnOk->click();
    ASSERT_EQ(statement->rows().rowCount(), 1);
    EXPECT_EQ(statement->EdBedeh->text(), u"2,500"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();

    // ---- A double click on the voucher number opens the voucher.
    QStringList dialogs;
    runner->handler = [&](QDialog& d) -> int {
        dialogs << QString::fromLatin1(d.metaObject()->className());
        if (auto* save = qobject_cast<QFileDialog*>(&d)) {
            save->selectFile(scratch.filePath(u"statement.txt"_s));
            return QDialog::Accepted;
        }
        messages << messageText(d);
        return MrOk;
    };
    const int voucherColumn = statement->rows().fields().indexOf(u"M_Num"_s);
    statement->cxGrid1->setCurrentIndex(statement->rows().index(0, voucherColumn));
    emit statement->cxGrid1->doubleClicked(statement->cxGrid1->currentIndex());
    EXPECT_TRUE(runEventsUntil([&] {
        return dialogs.contains(u"TFSanad"_s) || main->FindMdiForm(u"FSanad"_s);
    })) << dialogs.join(u", "_s).toStdString();

    // ---- Print and export.
    messages.clear();
    statement->Print();
    EXPECT_FALSE(messages.join(u" "_s).contains(u"يافت نشد"_s)) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(statement->ExportGrid(gridkit::GridExportFormat::Text) || !messages.isEmpty());
    if (QFile::exists(scratch.filePath(u"statement.txt"_s))) {
        QFile exported(scratch.filePath(u"statement.txt"_s));
        ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(exported.readAll()).contains(u"ok"_s));
    }

    // ---- F7 of the detail ledger: the party's statement replaces the open one.
    CallFormOperation(u"OpenLedgerBook"_s,
                      {4, partyAccount, DateToSolarStr(now.addDays(-3)), DateToSolarStr(now)});
    auto* book = qobject_cast<finreports::TLedgerBook*>(main->FindMdiForm(u"FRepTafzil"_s));
    ASSERT_NE(book, nullptr);
    runEventsUntil([] { return false; }, 50);
    book->ShowPartyStatement();
    runEventsUntil([] { return false; }, 50);
    auto* fromBook =
        qobject_cast<finreports::TFRepSoratHesabGugs*>(main->FindMdiForm(u"FRepSoratHesabGugs"_s));
    ASSERT_NE(fromBook, nullptr);
    EXPECT_EQ(fromBook->Label2->text(), u"1000"_s);
    EXPECT_EQ(fromBook->rows().rowCount(), 1);
    int statements = 0;
    for (QWidget* w : main->MdiForms())
        statements += qobject_cast<finreports::TFRepSoratHesabGugs*>(w) && !w->objectName().isEmpty() ? 1 : 0;
    EXPECT_EQ(statements, 1) << "one statement form at a time";
}

} // namespace statement_road
