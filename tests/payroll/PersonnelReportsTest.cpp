// The marketer and courier reports on a small year: the commission union (a row in two sources once),
// the returns kind, the courier's settlement state and the main cash box, the sales of the employee's
// parties whatever the invoice's marketer, and the forms' refusals.

#include "parties/PartiesFormFixture.h"

#include "payroll/PayrollForms.h"
#include "payroll/PersonnelReportQueries.h"
#include "payroll/UPersonnelReports.h"

#include "core/ui/GridFooter.h"
#include "core/ui/ListRows.h"
#include "support/ScriptedModalRunner.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

class PersonnelReportsTest : public partiestest::PartiesFormTest
{
protected:
    void SetUp() override
    {
        PartiesFormTest::SetUp();
        payroll::registerPayrollForms();
        // Only 100001 is marketer and messenger. 100002 is neither and is reached only through the
        // party linked to it below.
        year->exec(uR"sql(INSERT INTO Personnel (P_Code, P_Name, P_IsActice, P_IsMarketMan, P_IsMessenger)
            VALUES ('100001', 'بازارياب', 1, 1, 1), ('100002', 'ديگري', 1, 0, 0))sql"_s);
        // Amounts are ten-thousandths of a rial.
        year->exec(
            uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, SumPrice, SumTakhfif, Sum_Tax, PCode_MarketMan,
            MarketManPrice, Debit_AccCode) VALUES
            (1, 7, '1403/02/01', 1000000, 100000, 0, '100001', 50000, 'A2'),
            (2, 8, '1403/02/05', 2000000, 0, 0, '100002', 0, 'A2'),
            (3, 9, '1403/05/01', 3000000, 0, 0, '100001', 90000, 'A2'))sql"_s);
        // Two service invoices of one number whose rows are identical: listed once.
        year->exec(
            uR"sql(INSERT INTO H_FS (H_FS_Id, H_FS_Nu, H_FS_Kind, H_FS_Date, H_FS_ShDate, H_FS_AccTarafHesab,
            H_FS_SumPrice, PCode_MarketMan, MarketManPrice) VALUES
            (1, 5, '0', '2024-04-20', '1403/02/01', 'A2', 300000, '100001', 10000),
            (2, 5, '1', '2024-04-20', '1403/02/01', 'A2', 300000, '100001', 10000))sql"_s);
        // Sale 1 has a marketer as well as a messenger, so it appears in both reports. Sale 3
        // differs by its cash box, which keeps it out of the courier's list.
        year->exec(
            uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode,
            Cash_Code, SumPrice, SumTakhfif, PCode_MarketMan, MarketManPrice, PCode_Messenger, V_Nu) VALUES
            (1, 7, 1, '2024-04-20', '1403/02/01', 1, '1', 'Chash1', 1000000, 100000, '100001', 50000, '100001', 31),
            (2, 11, 2, '2024-04-21', '1403/02/02', 2, '1', 'Chash1', 500000, 0, NULL, 0, '100001', 32),
            (3, 12, 3, '2024-04-21', '1403/02/02', 3, '1', 'Chash2', 700000, 0, NULL, 0, '100001', NULL))sql"_s);
        // These receipts belong to sales 1 and 2 through V_Nu. Receipt 31 covers 1000000 - 100000
        // = 900000 in full; receipt 32 pays 100000 of 500000, so sale 2 stays unsettled.
        year->exec(uR"sql(INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tot_Vajh) VALUES
            (31, 1, '1', 900000), (32, 1, '1', 100000))sql"_s);
        year->exec(
            uR"sql(INSERT INTO H_BFO (Id_BFO, NuBFO, BFO_Date, SumPrice, PCode_MarketMan, MarketManPrice,
            Credit_AccCode) VALUES (1, 3, '1403/02/10', 400000, '100001', 20000, 'A2'))sql"_s);
        // Party 2 is linked to the second employee.
        year->exec(uR"sql(UPDATE Guys SET PersonelCode = '100002' WHERE Guy_Code = '2')sql"_s);
        // Account A2 now leads to party 2 and so to employee 100002, although the invoices on A2
        // mostly name the other employee as marketer.
        year->exec(uR"sql(INSERT INTO Guys_Acc (G_Code, P_Code, Acc_Code) VALUES ('2', '1', 'A2'))sql"_s);
    }
    engine::Connection& db() { return *year; }
};

TEST_P(PersonnelReportsTest, TheCommissionViewListsEachInvoiceOnceAndTheReturnsApart)
{
    // The range ends before month 5, so invoice 9 is left out here; the form test below takes the
    // whole year and finds it.
    const auto sales = payroll::commissionRows(db(), u"100001"_s, u"1403/01/01"_s, u"1403/03/31"_s, false);
    ASSERT_EQ(sales.rowCount(), 3) << "the sale, the counter sale, and the two identical service rows once";
    QStringList kinds;
    for (int r = 0; r < sales.rowCount(); ++r)
        kinds << sales.value(r, u"FactorType"_s).toString();
    // All three have the same date, so the order of the kinds is checked too, and the next line
    // relies on row 2 being the sale of goods.
    EXPECT_EQ(kinds, (QStringList{u"خدمات"_s, u"فروش خرده"_s, u"فروش کالا"_s}));
    // The total is net of the discount: 1000000 - 100000 + 0 tax = 900000.
    EXPECT_EQ(sales.value(2, u"TotPrice"_s).toLongLong(), 900000);
    const auto returns = payroll::commissionRows(db(), u"100001"_s, u"1403/01/01"_s, u"1403/03/31"_s, true);
    ASSERT_EQ(returns.rowCount(), 1);
    EXPECT_EQ(returns.value(0, u"FactorType"_s).toString(), u"برگشت از فروش"_s);
    // A from-date after the to-date shows an empty list.
    EXPECT_EQ(payroll::commissionRows(db(), u"100001"_s, u"1403/06/01"_s, u"1403/01/01"_s, false).rowCount(),
              0);
}

TEST_P(PersonnelReportsTest, TheCourierReportShowsTheMainCashBoxesSalesWithTheirSettlement)
{
    // The two dates are those of the sales themselves, so both ends of the range must be included.
    const auto rows = payroll::courierRows(db(), u"100001"_s, u"1403/02/01"_s, u"1403/02/02"_s);
    ASSERT_EQ(rows.rowCount(), 2) << "a sale of another cash box is not listed";
    EXPECT_EQ(rows.value(0, u"R_Nu"_s).toLongLong(), 11) << "newest first";
    EXPECT_EQ(rows.value(0, u"Tasvie"_s).toString(), u"عدم تسويه"_s);
    EXPECT_EQ(rows.value(1, u"Tasvie"_s).toString(), u"تسويه شده"_s);
    EXPECT_EQ(rows.value(1, u"Tot_Price"_s).toLongLong(), 900000);
}

TEST_P(PersonnelReportsTest, TheEmployeesSalesAreThoseOfItsPartiesWhateverTheMarketer)
{
    const auto rows = payroll::employeeSalesRows(db(), u"100002"_s, u"1403/01/01"_s, u"1403/12/29"_s, false);
    // The three sales of goods on A2 are found under 100002, though two of them name 100001 as
    // marketer.
    ASSERT_EQ(rows.rowCount(), 3);
    const auto returns =
        payroll::employeeSalesRows(db(), u"100002"_s, u"1403/01/01"_s, u"1403/12/29"_s, true);
    EXPECT_EQ(returns.rowCount(), 1);
}

TEST_P(PersonnelReportsTest, TheFormsComputeTheirListsAndRefuseWhatIsMissing)
{
    ScriptedDialogs dialogs;
    payroll::TFPersonelPorsant porsant;
    porsant.EdAzDate->setText(u"1403/01/01"_s);
    porsant.EdTaDate->setText(u"1403/12/29"_s);
    // No answer is queued, so the choice must be made without a dialog; 100001 is the only
    // marketer.
    porsant.ChooseEmployee();
    EXPECT_EQ(porsant.LbCode->text(), u"100001"_s);
    // The three sales of the query test and invoice 9 of month 5.
    EXPECT_EQ(porsant.Rows->rowCount(), 4);
    // 50000 + 90000 + 50000 + 10000 = 200000. The identical service rows add their 10000 once, so
    // a double listing would show up here as well. fromRaw takes the same small unit as the table.
    EXPECT_EQ(porsant.Footer->money(u"MarketManPrice"_s), Currency::fromRaw(200000));

    payroll::TFRepMessanger courier;
    dialogs.answer(MrOk);
    courier.Compute();
    // back() on an empty list is undefined, so the test has to stop here if no dialog was shown.
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().labels.join(u" "_s), u"لطفا صندوقدار مورد نظر را انتخاب كنيد"_s);
    courier.EdAzDate->setText(u"1403/02/01"_s);
    courier.EdTaDate->setText(u"1403/02/02"_s);
    // The dates are filled in before this line because changing the index computes at once with
    // whatever they hold.
    courier.CbCourier->setCurrentIndex(courier.CbCourier->findData(u"100001"_s));
    EXPECT_EQ(courier.Rows->rowCount(), 2) << "choosing the courier computes";

    payroll::TFRep_Personel sales;
    // The dates are the wrong way round. The query alone would answer with an empty list; the form
    // tells the user instead.
    sales.EdAzDate->setText(u"1403/06/01"_s);
    sales.EdTaDate->setText(u"1403/01/01"_s);
    dialogs.answer(MrOk);
    sales.Compute();
    EXPECT_EQ(dialogs.shown().back().labels.join(u" "_s),
              u"تاريخ انتهاي گزارش از تاريخ ابتداي گزارش بيشتر است و اين باعث گزارش اشتباه مي گردد"_s);
}

OUTLET_ON_ALL_ENGINES(PersonnelReportsTest);

} // namespace
