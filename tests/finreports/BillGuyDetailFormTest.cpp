// The detailed party statement form: the picker (the party statement's, buyers first) and its choice, the
// computation's preconditions, a start after the end computed, the goods lines repeating the balance, the
// opening marker and totals, the selected rows' sums and the print with its typed party code.
#include "accounts/AccountsFormFixture.h"

#include "base/SolarDate.h"
#include "finreports/UBillGuy_Detail.h"
#include "server/finreports/PartyStatementFixture.h"

#include <QButtonGroup>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

// Named: the folder's tests build as one unit.
namespace bill_guy_detail_form_test
{

// Each party account below begins with one of these headings: the sale account with the debtors'
// one, the purchase account with the creditors' one.
const QString kDebtors = u"10010001"_s;
const QString kCreditors = u"20010001"_s;
const QString kSaleAccount = u"1001000100001"_s;
const QString kPurchaseAccount = u"2001000100001"_s;

TEST(BillGuyDetailDates, BothBoxesMustHoldDatesAndMayBeReversed)
{
    // Each row names the box expected to fail and its message. The first two have one wrong box
    // each, a thirteenth month and an empty mask; the third starts one day after its end and must
    // still pass.
    const struct {
        const char* from;
        const char* to;
        DateBox failed;
        const char* message;
    } cases[] = {
        {"1404/13/01", "1404/02/10", DateBox::Start, "تاريخ شروع گزارش را صحيح وارد کنيد"},
        {"1404/01/12", "    /  /  ", DateBox::End, "تاريخ پايان گزارش را صحيح وارد کنيد"},
        {"1404/02/11", "1404/02/10", DateBox::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // Dates are plain ASCII, so Latin-1 is enough for them, while the expected messages below
        // are Persian and must be read as UTF-8.
        const DetailDateCheck check =
            checkDetailDates(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_EQ(check.failed, c.failed);
        EXPECT_EQ(check.message, QString::fromUtf8(c.message));
    }
}

class BillGuyDetailFormTest : public AccountsFormFixture
{
protected:
    // Builds three parties and one small statement for party 10. The others have no accounts, so
    // choosing one of them gives an empty statement.
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        setStatementHeadings(db(), kDebtors, kCreditors, u"10030001"_s);
        // The last argument is the party's kind: 0 is listed among buyers, 1 among sellers, and 2,
        // the colleague, in both lists as well as in its own.
        addStatementParty(db(), u"10"_s, u"بازرگاني نمونه"_s,
                          {{kSaleAccount, kDebtors}, {kPurchaseAccount, kCreditors}}, 0);
        // The note matters beyond its text: a party that has one gets a coloured label when
        // chosen.
        db().exec(
            u"UPDATE Guys SET Tel = '021-555', Addr = 'تهران', Note = 'تماس قبل از ارسال' WHERE Guy_Code = '10'"_s);
        addStatementParty(db(), u"11"_s, u"فروشنده ساده"_s, {}, 1);
        addStatementParty(db(), u"12"_s, u"همکار"_s, {}, 2);
        db().exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'لبنيات', 1))sql"_s);
        db().exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql"_s);
        db().exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES ('100', 'انبار'))sql"_s);
        db().exec(
            uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES ('K1', 'شير', '10', 1))sql"_s);
        // Opening debit 5 before 1404/01/12 (2025-04-01), a sale of 4 with two goods lines, a receipt of 6.
        addStatementLine(db(), 1, QDate(2025, 3, 25), kSaleAccount, 5'0000, 0);
        // The invoice has the internal id 1 and the number 71. Its goods lines refer to the id,
        // the voucher line below to the number, so the two must not be mixed up.
        db().exec(
            uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode) VALUES (1, 71, '1404/01/16', :A))sql"_s,
            {{u"A"_s, kSaleAccount}});
        for (int line : {1, 2})
            db().exec(uR"sql(INSERT INTO D_FO (RowID, Id_FO, A_Code, K_Code, K_Qty1, Price_FO)
                VALUES (:R, 1, '100', 'K1', 1, 2000))sql"_s,
                      {{u"R"_s, line}});
        addStatementLine(db(), 2, QDate(2025, 4, 5), kSaleAccount, 4'0000, 0, {"NuFO", 71, u"فروش"_s});
        // The receipt is on the purchase account while the sale is on the other one; the statement
        // has to bring both accounts of the party together.
        addStatementLine(db(), 3, QDate(2025, 4, 9), kPurchaseAccount, 0, 6'0000,
                         {"NuMoney", 72, u"دريافت"_s});
    }
    // The form is really shown because isVisible() on the picker would be false under a hidden
    // parent.
    std::unique_ptr<TFBillGuy_Detail> form()
    {
        auto f = std::make_unique<TFBillGuy_Detail>(&conn, u"5001"_s);
        f->resize(1100, 750);
        f->show();
        return f;
    }
    // Sorted, so the comparisons do not depend on the order in which the picker lists the parties.
    static QStringList codes(const TPartyStatementPicker& p)
    {
        QStringList out;
        for (int r = 0; r < p.rows().rowCount(); ++r)
            out << p.rows().value(r, u"Guy_Code"_s).toString();
        out.sort();
        return out;
    }
    // Switches to all kinds first, since the picker opens on buyers and a seller such as 11 would
    // not be found there. A failed ASSERT leaves just this helper, so the caller's own checks
    // still run.
    static void choose(TFBillGuy_Detail& f, const QString& code)
    {
        f.PGuys->RzRadioGroup1->button(int(PickerPartyKind::All))->click();
        ASSERT_TRUE(f.PGuys->locate(code));
        ASSERT_TRUE(f.PGuys->choose());
    }
};

TEST_P(BillGuyDetailFormTest, ThePickerOpensFirstOnBuyersAndListsByKind)
{
    auto f = form();
    TPartyStatementPicker& p = *f->PGuys;
    ASSERT_TRUE(p.isVisible()) << "the form starts with its picker";
    EXPECT_EQ(p.RzRadioGroup1->checkedId(), int(PickerPartyKind::Buyer));
    EXPECT_EQ(p.RzRadioGroup1->button(0)->text(), u"&خريــــدار"_s);
    const struct {
        PickerPartyKind kind;
        QStringList codes;
    } cases[] = {
        {PickerPartyKind::Buyer, {u"10"_s, u"12"_s}},
        {PickerPartyKind::Seller, {u"11"_s, u"12"_s}},
        {PickerPartyKind::All, {u"10"_s, u"11"_s, u"12"_s}},
        {PickerPartyKind::Colleague, {u"12"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // The first option is set again before each kind, so that no case inherits a choice from
        // the one before.
        p.Rz_Buyer->button(0)->setChecked(true);
        p.RzRadioGroup1->button(int(c.kind))->click();
        // Party 12 appears under every kind: a colleague counts as both buyer and seller.
        EXPECT_EQ(codes(p), c.codes);
        // The second option can be used for buyers alone and must be disabled again when another
        // kind is clicked.
        EXPECT_EQ(p.Rz_Buyer->button(1)->isEnabled(), c.kind == PickerPartyKind::Buyer);
    }
}

TEST_P(BillGuyDetailFormTest, AChoiceFillsThePartyAndComputesWithGoodsLinesRepeatingTheBalance)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = form();
    // The dates go in before the choice because choosing a party computes the statement at once;
    // Calculate() is not called here.
    f->AzEdit->setText(u"1404/01/12"_s);
    f->TaEdit->setText(u"1404/02/10"_s);
    choose(*f, u"10"_s);
    EXPECT_FALSE(f->PGuys->isVisible());
    EXPECT_EQ(f->Label2->text(), u"10"_s);
    EXPECT_EQ(f->Label16->text(), u"021-555"_s);
    EXPECT_EQ(f->Label20->text(), u"تهران"_s);
    EXPECT_EQ(f->Label4->palette().color(QPalette::Window), QColor(255, 202, 228)) << "a party with a note";
    // Two goods lines, the sale and the receipt. The opening line is older than the start, so it
    // gets no row of its own.
    ASSERT_EQ(f->rows().rowCount(), 4);
    const struct {
        const char* name;
        qint64 balance;
    } expected[] = {{"شير", 5'0000}, {"شير", 5'0000}, {"فروش", 9'0000}, {"دريافت", 3'0000}};
    // The goods lines come before their sale and repeat the balance reached so far, 5. The sale
    // then makes it 5 + 4 = 9 and the receipt 9 - 6 = 3, still a debit.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f->rows().value(i, u"ArticleName"_s).toString(), QString::fromUtf8(expected[i].name));
        EXPECT_EQ(f->rows().value(i, u"Mandeh"_s).toLongLong(), expected[i].balance);
        EXPECT_EQ(f->rows().value(i, u"Tashkis"_s).toString(), u"بد"_s);
    }
    EXPECT_EQ(f->EdBedehAzGhabl->text(), u"5"_s);
    EXPECT_EQ(f->EdBestanAzGHabl->text(), u"0"_s);
    EXPECT_EQ(f->Label11->text(), u"بد"_s);
    // The totals include the opening: debit 5 + 4 = 9, credit 6, balance 3.
    EXPECT_EQ(f->EdBedeh->text(), u"9"_s);
    EXPECT_EQ(f->EdBestan->text(), u"6"_s);
    EXPECT_EQ(f->EdMandeh->text(), u"3"_s);
    EXPECT_TRUE(texts(dialogs).isEmpty()) << texts(dialogs).join(u" | "_s).toStdString();

    // Selected rows.
    f->cxGrid1->clearSelection();
    // Rows 2 and 3 are the sale and the receipt. Their sums leave the opening out, so 4 against 6
    // gives a balance of 2, shown without a sign.
    for (int row : {2, 3})
        f->cxGrid1->selectionModel()->select(f->rows().index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(f->SelectedBede->text(), u"4"_s);
    EXPECT_EQ(f->SelectedBestan->text(), u"6"_s);
    EXPECT_EQ(f->SelectedMande->text(), u"2"_s);

    // A party without a note gets the plain colour back.
    f->OpenPicker();
    // Party 11 has no accounts, so rows and totals must be emptied and nothing of party 10 may
    // remain.
    choose(*f, u"11"_s);
    EXPECT_EQ(f->Label4->palette().color(QPalette::Window), QColor(255, 255, 242));
    EXPECT_EQ(f->rows().rowCount(), 0);
    EXPECT_EQ(f->EdBedeh->text(), u"0"_s);
}

TEST_P(BillGuyDetailFormTest, ThePreconditionsStopTheComputationAndAReversedRangeIsComputed)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = form();
    // Closing the picker without a party: the message and the picker again.
    dialogs.answer(MrOk);
    f->ClosePicker();
    EXPECT_EQ(texts(dialogs), QStringList{u"شخص مورد نظر را انتخاب کنيد"_s});
    EXPECT_TRUE(f->PGuys->isVisible());
    f->AzEdit->setText(u"1404/01/12"_s);
    f->TaEdit->setText(u"1404/02/10"_s);
    choose(*f, u"10"_s);
    ASSERT_EQ(f->rows().rowCount(), 4);
    f->AzEdit->setText(u"1404/13/12"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(f->Calculate());
    // The shown texts were not cleared, so index 0 still holds the picker's message and this one
    // is the second.
    EXPECT_EQ(texts(dialogs).value(1), u"تاريخ شروع گزارش را صحيح وارد کنيد"_s);
    EXPECT_EQ(f->rows().rowCount(), 4) << "a refused computation leaves the statement";
    // From 1404/01/21 back to 1404/01/12: no rows; the opening up to the start, the totals to the end.
    f->AzEdit->setText(u"1404/01/21"_s);
    f->TaEdit->setText(u"1404/01/12"_s);
    // The sale of 2025-04-05 and the receipt of 2025-04-09 both lie before the new start,
    // 2025-04-10, so the opening is 5 + 4 = 9 debit and 6 credit. Up to the end, 2025-04-01, there
    // is just the first 5.
    EXPECT_TRUE(f->Calculate());
    EXPECT_EQ(f->rows().rowCount(), 0);
    EXPECT_EQ(f->EdBedehAzGhabl->text(), u"9"_s);
    EXPECT_EQ(f->EdBestanAzGHabl->text(), u"6"_s);
    EXPECT_EQ(f->EdBedeh->text(), u"5"_s);
}

TEST_P(BillGuyDetailFormTest, PrintBindsTheRowsWithATypedCodeAndAnEmptyStatementPrintsNothing)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = form();
    f->AzEdit->setText(u"1404/01/12"_s);
    f->TaEdit->setText(u"1404/02/10"_s);
    choose(*f, u"11"_s);
    ASSERT_EQ(f->rows().rowCount(), 0);
    // One answer for the message; with no rows, Print() must stop there.
    dialogs.answer(MrOk);
    f->Print();
    EXPECT_EQ(texts(dialogs), QStringList{u"اطلاعاتي براي چاپ وجود ندارد"_s});

    f->OpenPicker();
    choose(*f, u"10"_s);
    // printJob() builds the job without printing it, so its contents can be checked directly.
    const report::TemplatePrintJob job = f->printJob();
    EXPECT_EQ(job.baseReport, u"Rep_BillGuyDetail"_s);
    ASSERT_FALSE(job.dataSets.isEmpty());
    EXPECT_EQ(job.dataSets[0].name, u"BillGuyDetail"_s);
    EXPECT_EQ(job.dataSets[0].rows.rowCount(), 4);
    // The party's code as the value it is, never a quoted piece of statement text.
    EXPECT_EQ(job.variables.value(u"GCode"_s).toString(), u"10"_s);
    // The same kind of date travels in two forms: the variable as a Gregorian ISO date, 1404/01/12
    // being 2025-04-01, and the object text in solar form as typed.
    EXPECT_EQ(job.variables.value(u"AzDate"_s).toString(), u"2025-04-01"_s);
    EXPECT_EQ(job.objectTexts.value(u"Tadate"_s).toString(), u"1404/02/10"_s);
    EXPECT_EQ(job.variables.value(u"BedehAzGHabl"_s).value<Currency>().raw(), 5'0000);
    // The job can still be built with a wrong end date, but the end is then left out of both maps.
    // The keys differ in case: TaDate is the variable, Tadate the object text.
    f->TaEdit->setText(u"1404/13/10"_s);
    const report::TemplatePrintJob undated = f->printJob();
    EXPECT_FALSE(undated.variables.contains(u"TaDate"_s));
    EXPECT_FALSE(undated.objectTexts.contains(u"Tadate"_s));
}

OUTLET_ON_FORM_ENGINES(BillGuyDetailFormTest);

} // namespace bill_guy_detail_form_test
