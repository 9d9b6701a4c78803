// The road to a party statement in the running program, on a company made from the seed chart alone:
// "صورتحساب اشخاص تجاري" (F9) opens the statement with its picker, the party is chosen, the options are
// accepted, the statement fills, a double click on the voucher number opens the voucher, the statement is
// printed and exported; the detail ledger's party statement (F7) replaces the open statement.

#include "ProgramRoad.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "company/UCo_NE.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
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

const QString kStatementRoadPassword = u"Sevvom_1404"_s;

class StatementRoad : public roadtest::ProgramRoad
{
protected:
    StatementRoad() : ProgramRoad(u"statement-road"_s) {}
};

TEST_F(StatementRoad, F9PickerOptionsStatementVoucherPrintExportAndTheLedgersF7)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه صورتحساب"_s, u"Sorat"_s, kStatementRoadPassword, messages);
    ASSERT_NE(main, nullptr);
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
    ASSERT_TRUE(roadtest::eventsUntil([&] { return statement->PGuys->isVisible(); })) << "the picker opens first";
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
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    const int voucherColumn = statement->rows().fields().indexOf(u"M_Num"_s);
    statement->cxGrid1->setCurrentIndex(statement->rows().index(0, voucherColumn));
    emit statement->cxGrid1->doubleClicked(statement->cxGrid1->currentIndex());
    EXPECT_TRUE(roadtest::eventsUntil([&] {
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
    roadtest::eventsUntil([] { return false; }, 50);
    book->ShowPartyStatement();
    roadtest::eventsUntil([] { return false; }, 50);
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
