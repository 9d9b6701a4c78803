// The road of a day's reports after a day at the till, in the running program on a company made from the
// seed chart alone: the cashier sells twice for cash; the station's work report lists both sales as not
// settled; he closes his station with F10, the store settling at once; the report's settled filter moves
// them, and a double click opens one in the counter-sale form. The day's summary shows the counter sales,
// the day's details list them page by page (Page Down an empty next day), and the cashier's statement the
// sales' and the settlement's voucher lines with the balance.

#include "TillRoad.h"

#include "base/SolarDate.h"
#include "core/data/PosStation.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "finreports/ReportFrame.h"
#include "pos/UCashierSignIn.h"
#include "pos/UDM_POS.h"
#include "pos/UFTillery_NE.h"
#include "pos/UPosWorkReports.h"
#include "pos/URepSoratHesabCashier.h"
#include "pos/UReviewDWork.h"
#include "pos/UReviewDailyWork.h"
#include "pos/UTillCloseCash.h"
#include "server/core/ServerClock.h"
#include "server/engine/ProcedureArgs.h"
#include "server/pos/PosWorkReports.h"
#include "tests/support/Pictures.h"

#include "core/ui/PickerRows.h"
#include "core/ui/UShareForm.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace tilldayreportsroad
{

class TillDayReportsRoad : public tillroad::TillRoad
{
protected:
    TillDayReportsRoad() : TillRoad(u"till-day-reports"_s) {}
    void picture(QWidget& w, const QString& name)
    {
        roadtest::eventsUntil([] { return false; }, 50);
        EXPECT_TRUE(testsupport::savePicture(w, QDir(artefacts).filePath(name)));
    }
};

using tillroad::pressKey;

Currency rials(qint64 amount)
{
    return Currency::fromRaw(amount * 10000);
}

TEST_F(TillDayReportsRoad, TheDaysSalesShowInTheSummaryTheWorkReportAndTheCashiersStatement)
{
    const QDate today = QDate::currentDate();
    server::core::setServerClock([today] { return QDateTime(today, QTime(10, 0)); });
    QStringList messages;
    TMainForm* main =
        startWithNewCompany(u"فروشگاه گزارش روز"_s, u"DayReports"_s, u"Panjom_1404"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    tillroad::TillYear station;
    ASSERT_TRUE(tillroad::setUpTillYear(year, today, u"11000000111000000000"_s, station));
    tillroad::openTodaysShift(year, today);
    const QString cashierAccount = year.scalar(u"SELECT Chr_AccCode FROM Cashier"_s).toString().trimmed();
    ASSERT_FALSE(cashierAccount.isEmpty());
    // The store settles a station as soon as its cashier closes it, on what he declares.
    year.exec(
        uR"sql(INSERT INTO CashSandogh (Cs_AccCode, Cs_Alias, Cs_IsActive) VALUES ('1001000100001', 'صندوق', 1))sql"_s);
    year.exec(u"UPDATE Options_Store SET AutoGetCashierMoneyAfterCloseCash = 1"_s);

    // ---- The cashier signs in and sells one milk, then two, for cash: 150,000 rials.
    EditionName = u"tillery"_s;
    bool signedIn = false;
    const auto answering = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFCashierSignIn*>(&d)) {
            e->E_UserName->setText(u"ali"_s);
            e->E_Password->setText(u"sesame"_s);
            signedIn = e->B_VorodClick();
            return e->result();
        }
        const QString text = roadtest::dialogMessage(d);
        if (text.startsWith(u"آيا"_s))
            return MrYes;
        messages << text;
        return MrOk;
    };
    runner->handler = answering;
    main->action(u"TilleryAction"_s)->trigger();
    ASSERT_TRUE(signedIn) << messages.join(u" | "_s).toStdString();
    auto* till = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE"_s));
    ASSERT_NE(till, nullptr);
    for (int units : {1, 2}) {
        for (int i = 0; i < units; ++i) {
            till->Ed_Search->setText(u"6260001"_s);
            pressKey(till->Ed_Search, Qt::Key_Return);
        }
        pressKey(till, Qt::Key_F5);
    }
    ASSERT_EQ(till->LastSaleNumber, 2) << messages.join(u" | "_s).toStdString();
    messages.clear();

    // ---- "گزارش كاركرد يك صندوق": the station's day, both sales, neither settled yet.
    main->action(u"Rep_CashWork"_s)->trigger();
    auto* report = qobject_cast<pos::TPosWorkReport*>(main->FindMdiForm(u"F_RepCashWork"_s));
    ASSERT_NE(report, nullptr) << messages.join(u" | "_s).toStdString();
    report->L_Cash->setCurrentIndex(report->L_Cash->findData(u"1"_s));
    ASSERT_TRUE(report->Compute()) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(report->Invoices->rowCount(), 2);
    EXPECT_EQ(report->totals().count, 2);
    EXPECT_EQ(report->totals().total, rials(150000));
    EXPECT_EQ(report->E_TotPrice->text(), u"150,000 ريال"_s);
    report->Cb_Paid->setCurrentIndex(2);
    ASSERT_TRUE(report->SettledChanged());
    EXPECT_EQ(report->Invoices->rowCount(), 2) << "not settled";
    picture(*main, u"station-work-report.png"_s);

    // ---- F10: the cashier declares the 150,000 rials in the box; the station is closed and settled.
    bool declared = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* c = qobject_cast<TFTillCloseCash*>(&d)) {
            EXPECT_EQ(c->Grid->rowCount(), 1);
            c->Grid->item(0, 1)->setText(u"1"_s);
            c->Grid->item(0, 2)->setText(u"150,000"_s);
            declared = c->SaveClick();
            return c->result();
        }
        return answering(d);
    };
    till->activateWindow();
    pressKey(till, Qt::Key_F10);
    runner->handler = answering;
    ASSERT_TRUE(declared) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(roadtest::eventsUntil([&] { return main->FindMdiForm(u"FTillery_NE"_s) == nullptr; }));
    ASSERT_EQ(year.scalar(u"SELECT COUNT(*) FROM H_Tillery WHERE Is_Paid = 1"_s).toInt(), 2)
        << messages.join(u" | "_s).toStdString();
    ClearCashierContext();
    messages.clear();

    // The settled filter again: none left unsettled, both settled; the totals follow the rows.
    ASSERT_TRUE(report->SettledChanged());
    EXPECT_EQ(report->Invoices->rowCount(), 0);
    EXPECT_EQ(report->totals().total, Currency());
    report->Cb_Paid->setCurrentIndex(1);
    ASSERT_TRUE(report->SettledChanged());
    ASSERT_EQ(report->Invoices->rowCount(), 2);
    EXPECT_EQ(report->totals().total, rials(150000));

    // A double click on the second sale opens it in the counter-sale form.
    const QModelIndex second = report->cxGrid1->model()->index(1, 0);
    report->cxGrid1->setCurrentIndex(second);
    const qint64 number = report->cxGrid1->model()->index(1, 0).data().toLongLong();
    ASSERT_GT(number, 0);
    emit report->cxGrid1->doubleClicked(second);
    auto* review = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE_View"_s));
    ASSERT_NE(review, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(roadtest::eventsUntil([&] { return review->ShownNumber == number; }))
        << review->ShownNumber << " " << messages.join(u" | "_s).toStdString();
    picture(*main, u"counter-sale-review.png"_s);
    review->close();
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
    messages.clear();

    // ---- "گزارش خلاصه کارکرد روز": the counter sales of the day and their cash.
    bool summarised = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* s = qobject_cast<pos::TFReviewDailyWork*>(&d)) {
            s->show();
            summarised = s->Compute();
            EXPECT_EQ(s->figure(u"_RFo"_s), rials(150000));
            EXPECT_EQ(s->figure(QString::fromLatin1(pos::kNetCounterSale)), rials(150000));
            EXPECT_EQ(s->box(QString::fromLatin1(pos::kNetCounterSale))->text(), u"150,000"_s);
            EXPECT_EQ(s->figure(QString::fromLatin1(pos::kNetSale)), Currency());
            EXPECT_EQ(s->figure(u"_DV_Naghd_Cash"_s), rials(150000));
            EXPECT_EQ(s->figure(QString::fromLatin1(pos::kTotalReceivedCounter)), rials(150000));
            EXPECT_EQ(s->figure(QString::fromLatin1(pos::kTotalReceived)), Currency());
            picture(d, u"daily-summary.png"_s);
            // Page Down: the next day sold nothing.
            pressKey(s, Qt::Key_PageDown);
            EXPECT_EQ(s->figure(QString::fromLatin1(pos::kNetCounterSale)), Currency());
            EXPECT_EQ(s->EdDate->dateText(), DateToSolarStr(today.addDays(1)));
            s->hide();
            return QDialog::Rejected;
        }
        return answering(d);
    };
    main->action(u"RepReviewDailyWork"_s)->trigger();
    runner->handler = answering;
    EXPECT_TRUE(summarised) << messages.join(u" | "_s).toStdString();

    // ---- "گزارش جزئيات کارکرد روز": the same day page by page, computed as it opens.
    messages.clear();
    main->action(u"RepReviewDetailWork"_s)->trigger();
    auto* details = qobject_cast<pos::TFReviewDWork*>(main->FindMdiForm(u"FReviewDWork"_s));
    ASSERT_NE(details, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(details->PageControl1->currentIndex(), 0);
    EXPECT_EQ(details->EdDate->dateText(), DateToSolarStr(today));
    const auto pageSum = [details](int page, const QString& column) {
        Currency sum;
        const engine::ResultSet& rows = details->pageRows(page);
        for (int row = 0; row < rows.rowCount(); ++row)
            sum = sum + Currency::fromRaw(engine::args::moneyOf(rows.value(row, column)));
        return sum;
    };
    EXPECT_EQ(details->pageRows(0).rowCount(), 0);
    ASSERT_GE(details->pageRows(1).rowCount(), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(pageSum(1, u"PriceKoll"_s), rials(150000));
    // The settlement's receipt is the counter's, as in the summary; the till's cash is on its own page.
    EXPECT_EQ(pageSum(7, u"V_Price"_s), rials(150000));
    EXPECT_EQ(details->pageRows(6).rowCount(), 0);
    EXPECT_EQ(pageSum(8, u"PV_Price"_s), rials(150000));
    details->PageControl1->setCurrentIndex(1);
    EXPECT_FALSE(details->TotalsPanel->isHidden());
    picture(*main, u"daily-details.png"_s);
    details->PageControl1->setCurrentIndex(7);
    EXPECT_TRUE(details->TotalsPanel->isHidden());
    pressKey(details, Qt::Key_PageDown);
    EXPECT_EQ(details->EdDate->dateText(), DateToSolarStr(today.addDays(1)));
    for (int page = 0; page < server::pos::kDailyWorkPageCount; ++page)
        EXPECT_EQ(details->pageRows(page).rowCount(), 0) << "page " << page;
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();

    // ---- "صورت حساب صندوقدار": the picker opens by itself; the cashier, today, the voucher lines.
    messages.clear();
    main->action(u"RepSoratHesabCashier"_s)->trigger();
    auto* statement =
        qobject_cast<pos::TFRepSoratHesabCashier*>(main->FindMdiForm(u"FRepSoratHesabCashier"_s));
    ASSERT_NE(statement, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(roadtest::eventsUntil([&] { return statement->PCashier->isVisible(); }));
    ASSERT_EQ(statement->PCashier->rows().rowCount(), 1);
    picture(*main, u"cashier-picker.png"_s);
    ASSERT_TRUE(statement->PCashier->choose());
    EXPECT_EQ(statement->LbAccCode->text(), cashierAccount);
    EXPECT_EQ(statement->LbName->text(), u"علي"_s);
    statement->AzEdit->setText(DateToSolarStr(today));
    statement->TaEdit->setText(DateToSolarStr(today));
    ASSERT_TRUE(statement->Accept()) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    // The sales owed by the cashier and the settlement's cash from him: debit and credit of 150,000,
    // nothing left.
    const finreports::ReportRows& lines = statement->rows();
    ASSERT_GE(lines.rowCount(), 2);
    Currency debit, credit;
    for (int row = 0; row < lines.rowCount(); ++row) {
        debit = debit + Currency::fromRaw(engine::args::moneyOf(lines.value(row, u"S_Bedeh"_s)));
        credit = credit + Currency::fromRaw(engine::args::moneyOf(lines.value(row, u"S_Bestan"_s)));
    }
    EXPECT_EQ(statement->periodDebit(), rials(150000));
    EXPECT_EQ(statement->periodCredit(), rials(150000));
    EXPECT_EQ(debit, statement->periodDebit());
    EXPECT_EQ(credit, statement->periodCredit());
    EXPECT_EQ(statement->EdBedeh->text(), u"150,000"_s);
    EXPECT_EQ(statement->EdBestan->text(), u"150,000"_s);
    EXPECT_EQ(statement->EdMandeh->text(), u"0"_s);
    // The running balance ends at nothing, on the settlement's line.
    EXPECT_EQ(engine::args::moneyOf(lines.value(lines.rowCount() - 1, u"Mandeh"_s)), 0);
    EXPECT_EQ(lines.value(lines.rowCount() - 1, u"Tash"_s).toString().trimmed(), u"-"_s);
    EXPECT_EQ(statement->LbTashAzGhabl->text(), u"ندارد"_s);
    // The settlement's money voucher credits him the whole day.
    const int settlement = year.scalar(uR"sql(SELECT H.M_Num FROM H_Vajh V JOIN HeadS H ON H.A_Num = V.S_A_Num
            WHERE V.Nu_Vajh = (SELECT MAX(Fo_NuGetVajh) FROM Pos_ShiftD))sql"_s)
                               .toInt();
    ASSERT_GT(settlement, 0);
    bool credited = false;
    for (int row = 0; row < lines.rowCount(); ++row)
        credited =
            credited || (lines.value(row, u"M_Num"_s).toInt() == settlement &&
                         engine::args::moneyOf(lines.value(row, u"S_Bestan"_s)) == rials(150000).raw());
    EXPECT_TRUE(credited) << "the settlement's voucher line";
    // The form alone: the frame's 800 pixels are wider than the road's main window.
    picture(*statement, u"cashier-statement.png"_s);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
}

} // namespace tilldayreportsroad
