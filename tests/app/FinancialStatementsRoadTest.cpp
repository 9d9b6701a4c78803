// The road of the balance sheet and the profit-and-loss statement in the running program: a new company with
// one finalised cash sale today; the balance sheet's next page, the closing of the temporary accounts, the
// report, a double click into the general ledger, printing and deleting the closing voucher; then the
// profit-and-loss statement over a range, F5, a goods group hiding the panels, printing and a drill-down.

#include "ProgramRoad.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "finreports/ReportFormFrame.h"
#include "finreports/ULap_business.h"
#include "finreports/URepTarazName.h"
#include "server/engine/Numbering.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Puts one balanced voucher straight into a fresh company's books, then works two report forms by
// their buttons and grid signals and checks what they show. The steps share one company and one
// message list, so order matters: the sheet is read before the closing, read again after it, and
// the closing voucher is deleted before the profit statement is computed. Amounts are stored
// 10,000 times larger than shown, so 10,000,000 in the tables reads as 1,000 on the forms.
const QString kStatementsRoadPassword = u"Sood_1404"_s;

class FinancialStatementsRoad : public roadtest::ProgramRoad
{
protected:
    // A finalised cash sale of 1,000 today and the accounts a closing needs.
    void books(engine::Connection& year)
    {
        // The four-digit code comes first because the two eight-digit accounts begin with it, and
        // only it gets Can_Child true, from its length. An assertion that fails here leaves
        // books() alone, not the test.
        for (const auto& [code, name] :
             {std::pair{u"3002"_s, u"سود و زيان"_s}, std::pair{u"30020001"_s, u"خلاصه سود و زيان"_s},
              std::pair{u"30020002"_s, u"سود و زيان تقسيم نشده"_s}})
            ASSERT_EQ(year.call(u"New_Acc_Code;1"_s, {{u"Acc_Code"_s, code},
                                                      {u"Acc_Name"_s, name},
                                                      {u"Can_Child"_s, code.size() == 4},
                                                      {u"ReadOnly"_s, false},
                                                      {u"L_Bedeh"_s, 0},
                                                      {u"L_Bestan"_s, 0}})
                          .output(u"Message"_s)
                          .toInt(),
                      0);
        // These two settings point at accounts made in the loop above, so the codes must stay the
        // same in both places.
        year.exec(u"UPDATE AutoCode SET AccCodeLAP = '30020001'"_s);
        year.exec(u"UPDATE AutoHesab SET Acc_NotDivideSood = '30020002'"_s);
        // Success is a return value of 1 here, unlike New_Acc_Code, which reports it as a Message
        // of 0.
        ASSERT_EQ(year.call(u"Add_Rpt_Bill_D;1"_s,
                            {{u"Rep_Kind"_s, u"T"_s}, {u"Item_PCode"_s, u"5"_s}, {u"Acc_Code"_s, u"3002"_s}})
                      .returnValue,
                  1);
        // COALESCE makes the first number 1 when HeadS is empty.
        const qint64 aNum = year.scalar(u"SELECT COALESCE(MAX(A_Num), 0) + 1 FROM HeadS"_s).toLongLong();
        const QDate day = QDate::currentDate();
        // The same number is bound to A_Num and M_Num. The header totals are written by hand and
        // must equal the sums of the lines inserted next, 10,000,000 on each side.
        year.exec(
            uR"sql(INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Fiexd, Balance, T_BEDEH, T_BESTAN)
            VALUES (:A, :A, :D, '1403/01/01', 1, 1, 10000000, 10000000))sql"_s,
            {{u"A"_s, aNum}, {u"D"_s, day.toString(u"yyyy-MM-dd"_s) + u" 10:00:00"_s}});
        // The flag decides both the Type and the side: 10010001 gets Type 0 with 10,000,000 in
        // BEDEH, 40010001 gets Type 1 with 10,000,000 in BESTAN.
        for (const auto& [code, credit] : {std::pair{u"10010001"_s, false}, std::pair{u"40010001"_s, true}})
            year.exec(
                uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (:N, :C, :T, :D, :S))sql"_s,
                {{u"N"_s, aNum},
                 {u"C"_s, code},
                 {u"T"_s, int(credit)},
                 {u"D"_s, credit ? 0 : 10000000},
                 {u"S"_s, credit ? 10000000 : 0}});
        // The voucher's number was worked out by hand, so the stored number is set to match;
        // otherwise a later voucher, such as the closing one, could be given the same number.
        engine::setNumber(year, u"HeadS.A_Num"_s, aNum);
    }
};

// Joins column 2 and column 0 of each row, giving texts such as "1001 1,000". Both cells must hold
// an item in every row, as item() returns null for an empty one.
QStringList shownLines(const QTableWidget* grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->item(r, 2)->text() + u" "_s + grid->item(r, 0)->text();
    return out;
}

TEST_F(FinancialStatementsRoad, TheBalanceSheetClosesAndDeletesAndTheProfitStatementComputesAndDrillsDown)
{
    QStringList messages;
    // Only the question about closing the temporary accounts gets a Yes; nullopt means no special
    // answer for other dialogs.
    const auto answers = [&](QDialog& d) -> std::optional<int> {
        if (roadtest::dialogMessage(d).startsWith(u"آيا مطمئن هستيد که ميخواهيد حسابهاي موقت"_s))
            return MrYes;
        return std::nullopt;
    };
    TMainForm* main =
        startWithNewCompany(u"فروشگاه صورتها"_s, u"Soorat"_s, kStatementsRoadPassword, messages, answers);
    ASSERT_NE(main, nullptr);
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    books(year);
    // A fatal assertion inside books() returns only from that method, so the test has to stop
    // itself here.
    if (HasFatalFailure())
        return;
    CoOptions.PrintOutputKind = POK_Screen;

    // ---- The balance sheet.
    main->action(u"RepTaraznameh"_s)->trigger();
    auto* sheet = qobject_cast<finreports::TFRepTarazName*>(main->FindMdiForm(u"FRepTarazName"_s));
    ASSERT_NE(sheet, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(sheet->cxMaskEdit1->text(), DateToSolarStr(QDate::currentDate().addDays(1)));
    EXPECT_FALSE(sheet->Label35->text().isEmpty());
    sheet->dxButton3->click();
    // The sale's 10010001 line appears under its four-digit code, 1001.
    EXPECT_TRUE(shownLines(sheet->sections[0]).contains(u"1001 1,000"_s))
        << shownLines(sheet->sections[0]).join(u", "_s).toStdString();
    EXPECT_EQ(sheet->EdSumBedehi->text(), u"0"_s) << "the sale's profit is not in equity before the closing";
    sheet->dxButton2->click();
    sheet->dxButton4->click();
    ASSERT_TRUE(sheet->FIsCreateCloseTempoaryAccSanad) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(sheet->page(), 1);
    EXPECT_EQ(sheet->EdSumBedehi->text(), u"1,000"_s) << "equity holds the profit after the closing";
    // With the profit of 1,000 now in equity, both sides of the sheet must come to the same sum.
    EXPECT_EQ(sheet->EdSumDaraee->text(), sheet->EdSumBedehi->text());

    // A double click on the cash line opens the general ledger at it.
    emit sheet->sections[0]->cellDoubleClicked(0, 0);
    auto* ledger = qobject_cast<finreports::TReportFormFrame*>(main->FindMdiForm(u"FRepKoll"_s));
    ASSERT_NE(ledger, nullptr) << messages.join(u" | "_s).toStdString();
    // The ledger's rows may arrive after the form opens, so events are run until there is at least
    // one; row 0 is used just below.
    ASSERT_TRUE(roadtest::eventsUntil([&] { return ledger->rows().rowCount() > 0; }))
        << ledger->AzLb->text().toStdString() << " " << ledger->TaLb->text().toStdString();
    // On to the sale's voucher.
    messages.clear();
    // The current cell is set first because the signal below carries it as its index.
    ledger->cxGrid1->setCurrentIndex(ledger->rows().index(0, ledger->rows().fields().indexOf(u"M_Num"_s)));
    emit ledger->cxGrid1->doubleClicked(ledger->cxGrid1->currentIndex());
    // The voucher may show up as a dialog noted in the messages or as an MDI form; either one
    // passes.
    EXPECT_TRUE(roadtest::eventsUntil([&] {
        return messages.contains(u"TFSanad"_s) || main->FindMdiForm(u"FSanad"_s);
    })) << messages.join(u" | "_s).toStdString();

    messages.clear();
    sheet->BitBtn4->click();
    EXPECT_TRUE(FDM1->Reports->lastPreview) << messages.join(u" | "_s).toStdString();
    // The preview is removed so that the later print check needs a new one.
    delete FDM1->Reports->lastPreview.data();

    sheet->dxButton3->click();
    messages.clear();
    QPointer<QWidget> sheetAlive(sheet);
    sheet->dxButton5->click();
    EXPECT_TRUE(messages.contains(u"سند بسته شدن حسابهاي موقت به درستي حذف شد"_s))
        << messages.join(u" | "_s).toStdString();
    // Deleting the closing voucher also closes the sheet, so it is looked up by name and its old
    // pointer must not be used after this.
    EXPECT_TRUE(roadtest::eventsUntil([&] { return !main->FindMdiForm(u"FRepTarazName"_s); }));
    EXPECT_EQ(year.scalar(u"SELECT COUNT(*) FROM Special_Voucher"_s).toInt(), 0);

    // ---- The profit-and-loss statement.
    main->action(u"SoodVaZiane_businessCo"_s)->trigger();
    auto* profit = qobject_cast<finreports::TFLap_business*>(main->FindMdiForm(u"FLap_business"_s));
    ASSERT_NE(profit, nullptr) << messages.join(u" | "_s).toStdString();
    // The range runs from ten days ago to today, so it takes in the sale dated today.
    profit->MaskEdit1->setText(DateToSolarStr(QDate::currentDate().addDays(-10)));
    profit->MaskEdit2->setText(DateToSolarStr(QDate::currentDate()));
    messages.clear();
    profit->BitBtn1->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    // isHidden() tells whether the panel itself was hidden, whatever the state of the windows
    // around it.
    ASSERT_FALSE(profit->P_DARAMAD->isHidden());
    EXPECT_EQ(profit->L_SOD_ZIAN->text(), u"سود ويژه"_s);
    // The sale is the only income and there is no expense, so the result is the full 1,000.
    EXPECT_EQ(profit->EdMandeh_SOD_ZIAN->text(), u"1,000"_s);
    // A list with a single entry has no group to choose, and the check is passed over. Afterwards
    // entry 0 is chosen and computed again, so that printing and the drill-down work on the full
    // statement.
    if (profit->CxGroup->count() > 1) {
        profit->CxGroup->setCurrentIndex(1);
        profit->BitBtn1->click();
        EXPECT_TRUE(profit->P_DARAMAD->isHidden());
        profit->CxGroup->setCurrentIndex(0);
        profit->BitBtn1->click();
    }
    profit->BitBtn4->click();
    EXPECT_TRUE(FDM1->Reports->lastPreview) << messages.join(u" | "_s).toStdString();
    delete FDM1->Reports->lastPreview.data();

    // Each top-level item keeps its account code as user data in column 0; 4001 is the first four
    // digits of the sale's 40010001.
    QTreeWidgetItem* sales = nullptr;
    for (int i = 0; i < profit->TreeView_Dar->topLevelItemCount(); ++i)
        if (profit->TreeView_Dar->topLevelItem(i)->data(0, Qt::UserRole).toString() == u"4001")
            sales = profit->TreeView_Dar->topLevelItem(i);
    ASSERT_NE(sales, nullptr);
    emit profit->TreeView_Dar->itemDoubleClicked(sales, 0);
    EXPECT_TRUE(roadtest::eventsUntil([&] {
        QWidget* book = main->FindMdiForm(u"FRepKoll"_s);
        return book != nullptr;
    })) << messages.join(u" | "_s).toStdString();
}

} // namespace
