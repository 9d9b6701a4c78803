// The personnel statement form: the search panel's dates (the start not after the end), the statement
// with its opening marker and totals from one call, search changing only the lines, the selected rows'
// sums, the preconditions, the employee picker, the drill-down without the party statement's service,
// counter-sale and cheque cases, and the print bound to the statement of the labels.
#include "accounts/AccountsFormFixture.h"

#include "core/ui/FormRegistry.h"
#include "finreports/URepSoratHesabPersonnel.h"
#include "server/finreports/PartyStatementFixture.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

// Named: the folder's tests build as one unit.
namespace personnel_statement_form_test
{

// Checks the personnel statement at two levels: plain tests call the date, argument and drill-down
// helpers directly, while parameterized tests drive the whole form over a seeded database. The
// fixture gives employee 100001 two accounts and four vouchers, one of them before the usual
// range. From there form() builds the window with the employee set, accept() types the dates and
// confirms them, and the tests read the resulting rows, totals and labels. Drill-down goes through
// a form operation and a hook, which both write to the shared list opened.
const QString kEmployee = u"100001"_s;
const QString kDebtors = u"10010001"_s;
const QString kSalaries = u"20020001"_s;
const QString kDebtorAccount = u"1001000100010"_s;
const QString kSalaryAccount = u"2002000100010"_s;

TEST(PersonnelStatementDates, TheStartMayNotLieAfterTheEnd)
{
    // In the first case the start 1404/13/01 is no real date and, as text, also later than the
    // end; the expected message is the one for a wrong start, so validity is judged before order.
    // The last two cases fix the boundary: equal dates pass, and so does 1403/12/29 to 1404/01/01,
    // where month and day fall but the year rises.
    const struct {
        const char* from;
        const char* to;
        DateBox failed;
        const char* message;
    } cases[] = {
        {"1404/13/01", "1404/02/10", DateBox::Start, "تاريخ شروع را درست وارد کنيد"},
        {"1404/01/12", "1404/02/40", DateBox::End, "تاريخ نهايي را درست وارد کنيد"},
        {"1404/02/11", "1404/02/10", DateBox::Start, "تاريخ شروع نبايد بعد از تاريخ پايان باشد"},
        {"1404/02/10", "1404/02/10", DateBox::None, ""},
        {"1403/12/29", "1404/01/01", DateBox::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const PersonnelDateCheck check =
            checkPersonnelDates(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_EQ(check.failed, c.failed);
        EXPECT_EQ(check.message, QString::fromUtf8(c.message));
    }
}

TEST(PersonnelStatementArguments, TheSearchValuesFollowThePartyStatementsRules)
{
    PersonnelStatementOptions o;
    o.employee = kEmployee;
    o.voucherKind = 2;
    o.searchText = u"   "_s;
    o.amountText = u"0"_s;
    engine::Params p = billPersonnelArguments(o);
    EXPECT_EQ(p.value(u"PCode"_s).toString(), kEmployee);
    EXPECT_EQ(p.value(u"SKind"_s).toInt(), 2);
    EXPECT_TRUE(p.value(u"SearchText"_s).isNull()) << "blanks only pass the default";
    EXPECT_TRUE(p.value(u"SearchPrice"_s).isNull()) << "a typed 0 passes the default";
    // The leading blank is part of the check: blanks alone count as no text, but a text with other
    // characters is passed as typed, without trimming.
    o.searchText = u" حقوق"_s;
    o.amountText = QString();
    p = billPersonnelArguments(o);
    EXPECT_EQ(p.value(u"SearchText"_s).toString(), u" حقوق"_s);
    // An empty box and a typed 0 are different inputs here: the 0 above gave null, while the empty
    // text gives a Currency of zero, so the two must not be folded into one case.
    EXPECT_EQ(p.value(u"SearchPrice"_s).value<Currency>(), Currency()) << "an emptied box passes 0";
}

TEST(PersonnelStatementDrillDown, NoServiceCounterSaleOrChequeAndNothingForAMoneyLineOfNoAmount)
{
    // A row as a statement of any year might hold it: a money voucher with both amounts 0, and a cheque
    // change the party statement would open from any column.
    ReportRows rows({{u"M_Num"_s, u"شماره سند"_s}, {u"Note"_s, u"شرح سند"_s}, {u"NuMoney"_s, u"وجه"_s}});
    engine::ResultSet r;
    r.columns = {u"M_Num"_s,     u"Note"_s,  u"NuMoney"_s, u"Nucsc"_s,
                 u"NuTillery"_s, u"NuKhS"_s, u"Bedeh"_s,   u"Bestan"_s};
    // Values match the columns by position: voucher 5, the note, NuMoney 74, Nucsc 8, NuTillery 6,
    // NuKhS 7, then Bedeh 0 and Bestan 0. With neither side filled there is nothing to tell a
    // receipt from a payment, so even the 74 leads nowhere.
    r.rows << engine::Row{5, u"صفر"_s, 74, 8, 6, 7, qint64(0), qint64(0)};
    rows.setRows(r);
    using K = StatementDrillTarget::Kind;
    const struct {
        const char* field;
        K kind;
        const char* number;
    } cases[] = {{"Note", K::Nothing, ""}, {"NuMoney", K::Nothing, ""}, {"M_Num", K::Voucher, "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Two steps: personnelDocumentsOfCell gathers what the cell refers to, and
        // statementDrillTarget chooses the target from it. The second step is shared with the
        // party statement, so the different answer for Note checked below comes from the gathering
        // step.
        const StatementDrillTarget t =
            statementDrillTarget(personnelDocumentsOfCell(rows, 0, QString::fromLatin1(c.field)));
        EXPECT_EQ(t.kind, c.kind);
        EXPECT_EQ(t.number, QString::fromLatin1(c.number));
    }
    // The party statement's own reading of the same cell opens the service purchase.
    EXPECT_EQ(statementDrillTarget(documentsOfCell(rows, 0, u"Note"_s)).document,
              LinkedDocument::ServicePurchase);
}

class PersonnelStatementFormTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        db().exec(uR"sql(UPDATE AutoCode SET Acc_Bedeh = :D, Acc_HoghooghPardakti = :S)sql"_s,
                  {{u"D"_s, kDebtors}, {u"S"_s, kSalaries}});
        addEmployee(kEmployee, u"کارمند نمونه"_s, {{kDebtorAccount, kDebtors}, {kSalaryAccount, kSalaries}});
        addEmployee(u"100002"_s, u"حسابدار دوم"_s, {});
        // Opening: a credit of 3 before 1404/01/12 (2025-04-01).
        addStatementLine(db(), 1, QDate(2025, 3, 25), kSalaryAccount, 0, 3'0000);
        // Amounts are whole numbers in ten-thousandths, so 5'0000 is shown as 5. Starting from the
        // opening credit of 3, this debit of 5 gives debit 2, the credit of 4 then gives credit 2,
        // and the debit of 1 leaves credit 1.
        addStatementLine(db(), 2, QDate(2025, 4, 5), kDebtorAccount, 5'0000, 0,
                         {"NuFO", 71, u"فروش اقساطي"_s});
        addStatementLine(db(), 3, QDate(2025, 4, 9), kSalaryAccount, 0, 4'0000, {"NuMoney", 72, u"حقوق"_s});
        addStatementLine(db(), 4, QDate(2025, 4, 11), kDebtorAccount, 1'0000, 0,
                         {"NuMoney", 73, u"مساعده"_s});
        RegisterFormOperation(u"OpenVoucherFromReport"_s, [this](const QVariantList& a) {
            opened << u"voucher %1 %2"_s.arg(a.value(0).toInt()).arg(a.value(1).toInt());
            return QVariant();
        });
        LinkedDocumentHook.publish([this](QWidget&, LinkedDocument kind, const QString& number) {
            opened << u"document %1 %2"_s.arg(int(kind)).arg(number);
        });
    }
    // The operation and the hook are registered outside the fixture and hold its this pointer, so
    // they are removed here; a later call would otherwise reach a destroyed object.
    void TearDown() override
    {
        UnregisterForm(u"OpenVoucherFromReport"_s);
        LinkedDocumentHook.withdraw();
        AccountsFormFixture::TearDown();
    }
    // Writes the person and then one Personnel_Acc row per pair. A pair is account first, heading
    // second, while the columns take the heading as P_Code and the account as Acc_Code; both are
    // strings, so swapping them would still compile.
    void addEmployee(const QString& code, const QString& name,
                     std::initializer_list<std::pair<QString, QString>> accounts)
    {
        db().exec(
            uR"sql(INSERT INTO Personnel (P_Code, P_Name, P_FName, P_NCode) VALUES (:C, :N, 'پدر', '0012345678'))sql"_s,
            {{u"C"_s, code}, {u"N"_s, name}});
        for (const auto& [account, heading] : accounts)
            db().exec(
                uR"sql(INSERT INTO Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES (:C, :H, :A))sql"_s,
                {{u"C"_s, code}, {u"H"_s, heading}, {u"A"_s, account}});
    }
    // The form as its openers leave it: the employee set and the search panel asked for.
    std::unique_ptr<TFRepSoratHesabPersonnel> form()
    {
        auto f = std::make_unique<TFRepSoratHesabPersonnel>(&conn, u"5001"_s);
        f->setProperty("PersonnelCode", kEmployee);
        f->setProperty("PersonnelName", u"کارمند نمونه"_s);
        QMetaObject::invokeMethod(f.get(), "SearchOptions");
        f->resize(1100, 750);
        f->show();
        return f;
    }
    // The default range 1404/01/12 to 1404/02/10 is 2025-04-01 to 2025-04-30, which takes in
    // vouchers 2, 3 and 4 and leaves voucher 1 to the opening. The result is false when the form
    // refuses the dates.
    static bool accept(TFRepSoratHesabPersonnel& f, const QString& from = u"1404/01/12"_s,
                       const QString& to = u"1404/02/10"_s)
    {
        f.AzEdit->setText(from);
        f.TaEdit->setText(to);
        return f.Accept();
    }
    // Makes a cell current by field name, so that the cases do not depend on column positions.
    // ViewCell takes no argument and works on the current cell, so this has to come first.
    static void focus(TFRepSoratHesabPersonnel& f, int row, const QString& field)
    {
        f.cxGrid1->setCurrentIndex(f.rows().index(row, f.rows().fields().indexOf(field)));
    }
    QStringList opened;
};

TEST_P(PersonnelStatementFormTest, TheOpenersRequestShowsTheSearchPanelAndOkComputes)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = form();
    EXPECT_TRUE(f->PSearchOption->isVisible()) << "the search panel opens at the first showing";
    EXPECT_EQ(f->Label2->text(), kEmployee);
    ASSERT_TRUE(accept(*f));
    EXPECT_FALSE(f->PSearchOption->isVisible());
    ASSERT_EQ(f->rows().rowCount(), 3);
    // Opening credit 3, then a debit of 5: 2 "بد".
    EXPECT_EQ(f->rows().value(0, u"Mandeh"_s).toLongLong(), 2'0000);
    EXPECT_EQ(f->rows().value(0, u"Tashkis"_s).toString(), u"بد"_s);
    EXPECT_EQ(f->EdBedehAzGhabl->text(), u"0"_s);
    EXPECT_EQ(f->EdBestanAzGHabl->text(), u"3"_s);
    EXPECT_EQ(f->EdMandeAzGhabl->text(), u"3"_s);
    EXPECT_EQ(f->Label11->text(), u"بس"_s);
    // The totals include the opening: debits 0 + 5 + 1 = 6, credits 3 + 4 = 7, and the difference
    // is 1.
    EXPECT_EQ(f->EdBedeh->text(), u"6"_s);
    EXPECT_EQ(f->EdBestan->text(), u"7"_s);
    EXPECT_EQ(f->EdMandeh->text(), u"1"_s);
    EXPECT_TRUE(texts(dialogs).isEmpty());

    // A search changes only the lines: the totals still read every voucher, so the closing difference
    // is not the last line's balance.
    QMetaObject::invokeMethod(f.get(), "SearchOption");
    f->Edit3->setText(u"حقوق"_s);
    ASSERT_TRUE(accept(*f));
    ASSERT_EQ(f->rows().rowCount(), 1);
    // The running balance starts from the opening and adds just the listed line: credit 3 plus the
    // credit of 4 from voucher 3 is 7, while the closing difference stays at 1.
    EXPECT_EQ(f->rows().value(0, u"Mandeh"_s).toLongLong(), 7'0000);
    EXPECT_EQ(f->EdMandeh->text(), u"1"_s);
    EXPECT_EQ(f->EdBestanAzGHabl->text(), u"3"_s);

    // Equal opening sides leave the marker empty.
    addStatementLine(db(), 6, QDate(2025, 3, 26), kDebtorAccount, 3'0000, 0);
    // The new debit of 3 on 2025-03-26 balances the opening credit of 3, so the difference is 0
    // and has no side. Recompute works from the range already taken into the labels, so the panel
    // is not confirmed again.
    f->Recompute();
    EXPECT_EQ(f->Label11->text(), QString());
    EXPECT_EQ(f->EdMandeAzGhabl->text(), u"0"_s);
}

TEST_P(PersonnelStatementFormTest, AStartAfterTheEndIsRefusedAndEqualDatesAreAccepted)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = form();
    dialogs.answer(MrOk);
    EXPECT_FALSE(accept(*f, u"1404/02/11"_s, u"1404/02/10"_s));
    EXPECT_EQ(texts(dialogs), QStringList{u"تاريخ شروع نبايد بعد از تاريخ پايان باشد"_s});
    EXPECT_TRUE(f->PSearchOption->isVisible()) << "the panel stays open";
    EXPECT_EQ(f->rows().rowCount(), 0);
    EXPECT_NE(f->AzLb->text(), u"1404/02/11"_s) << "nothing is taken into the labels";
    EXPECT_TRUE(accept(*f, u"1404/01/16"_s, u"1404/01/16"_s));
    // 1404/01/16 is 2025-04-05, the date of voucher 2, so a range of one day includes both its
    // ends.
    ASSERT_EQ(f->rows().rowCount(), 1);
    EXPECT_EQ(f->rows().value(0, u"M_Num"_s).toInt(), 2);
}

TEST_P(PersonnelStatementFormTest, RecomputeNeedsAnEmployeeAndAStart)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = std::make_unique<TFRepSoratHesabPersonnel>(&conn, u"5001"_s);
    f->resize(1100, 750);
    f->show();
    dialogs.answer(MrOk);
    // Each refusal opens the panel where the lacking value can be given: the picker here, the
    // search panel further on.
    f->Recompute();
    EXPECT_EQ(texts(dialogs), QStringList{u"پرسنل مورد نظر را انتخاب کنيد"_s});
    EXPECT_TRUE(f->PPersonnel->isVisible());
    EXPECT_EQ(f->rows().rowCount(), 0);
    f->setPersonnelCode(kEmployee);
    f->AzLb->clear();
    dialogs.answer(MrOk);
    f->Recompute();
    EXPECT_EQ(texts(dialogs).value(1), u"تاريخ شروع گزارش راوارد کنيد"_s);
    EXPECT_TRUE(f->PSearchOption->isVisible());
    EXPECT_FALSE(f->PPersonnel->isVisible());
    EXPECT_EQ(f->rows().rowCount(), 0);
}

TEST_P(PersonnelStatementFormTest, ThePickerListsThePersonnelRegisterAndItsChoiceOpensTheSearchPanel)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = std::make_unique<TFRepSoratHesabPersonnel>(&conn, u"5001"_s);
    f->resize(1100, 750);
    f->show();
    f->SelectPersonnel();
    TPersonnelPicker& p = *f->PPersonnel;
    ASSERT_TRUE(p.isVisible());
    EXPECT_EQ(p.rows().rowCount(), 2);
    // The stored name is حسابدار دوم; the words are typed in the other order and the row is still
    // found, so the filter does not compare the text as one string.
    p.cxTextEdit1->setText(u"دوم حسابدار"_s);
    ASSERT_EQ(p.rows().rowCount(), 1);
    EXPECT_EQ(p.rows().value(0, u"P_FName"_s).toString(), u"پدر"_s);
    p.cxTextEdit1->clear();
    p.cxTextEdit2->setText(u"100001"_s);
    ASSERT_EQ(p.rows().rowCount(), 1);
    ASSERT_TRUE(p.choose());
    EXPECT_EQ(f->Label2->text(), kEmployee);
    EXPECT_EQ(f->Label4->text(), u"کارمند نمونه"_s);
    EXPECT_FALSE(p.isVisible());
    EXPECT_TRUE(f->PSearchOption->isVisible());

    // An empty list: the message, and the picker closes.
    f->SelectPersonnel();
    p.cxTextEdit2->setText(u"999"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(p.choose());
    EXPECT_EQ(texts(dialogs), QStringList{u"هنوز هيچ پرسنلي براي مشاهده صورتحسابش ساخته نشده است"_s});
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(f->Label2->text(), kEmployee);
}

TEST_P(PersonnelStatementFormTest, SelectedRowsAreSummed)
{
    auto f = form();
    ASSERT_TRUE(accept(*f));
    EXPECT_EQ(f->SelectedBede->text(), u"1"_s) << "the last row is current and selected";
    // Without this the last row would stay selected and its debit of 1 would make the debit sum 6
    // instead of 5.
    f->cxGrid1->clearSelection();
    // Select adds to the selection instead of replacing it, and Rows widens the one index to its
    // whole row. Row 0 has a debit of 5 and row 1 a credit of 4, so the difference is 1.
    for (int row : {0, 1})
        f->cxGrid1->selectionModel()->select(f->rows().index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(f->SelectedBede->text(), u"5"_s);
    EXPECT_EQ(f->SelectedBestan->text(), u"4"_s);
    EXPECT_EQ(f->SelectedMande->text(), u"1"_s);
}

TEST_P(PersonnelStatementFormTest, DrillDownOpensTheCellsDocumentOrVoucher)
{
    auto f = form();
    ASSERT_TRUE(accept(*f));
    ASSERT_EQ(f->rows().rowCount(), 3);
    const auto document = [](LinkedDocument kind, int number) {
        return u"document %1 %2"_s.arg(int(kind)).arg(number);
    };
    const struct {
        int row;
        const char* field;
        QString opened; // empty: nothing
    } cases[] = {
        {0, "Note", document(LinkedDocument::Sales, 71)},      // any other column: the row's invoice
        {1, "NuMoney", document(LinkedDocument::Receipt, 72)}, // a credit line: the receipt
        {2, "NuMoney", document(LinkedDocument::Payment, 73)}, // a debit line: the payment
        {2, "M_Num", u"voucher 1 4"_s},
        {0, "NuKH", QString()}, // 0: no purchase
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        opened.clear();
        focus(*f, c.row, QString::fromLatin1(c.field));
        f->ViewCell();
        EXPECT_EQ(opened, c.opened.isEmpty() ? QStringList() : QStringList{c.opened});
    }
}

TEST_P(PersonnelStatementFormTest, PrintBindsTheStatementOfTheLabelsEvenWithAnEmptyGrid)
{
    auto f = form();
    // The labels are set by hand and Accept is not called, so the grid stays empty; the print job
    // must therefore fetch its own rows, and it finds the three vouchers of the range.
    f->AzLb->setText(u"1404/01/12"_s);
    f->TaLb->setText(u"1404/02/10"_s);
    f->PSearchOption->hide();
    f->setPersonnelCode(u" 100001 "_s);
    ASSERT_EQ(f->rows().rowCount(), 0);
    const report::TemplatePrintJob job = f->printJob();
    EXPECT_EQ(job.baseReport, u"Bill_Personnel"_s);
    const auto dataSet = [&job](const QString& name) {
        for (const auto& d : job.dataSets)
            if (d.name == name)
                return d.rows;
        return engine::ResultSet();
    };
    EXPECT_EQ(dataSet(u"Karkard"_s).rowCount(), 3);
    EXPECT_EQ(dataSet(u"BestanAZGHabl"_s).rows.value(0).value(0).toLongLong(), 3'0000);
    EXPECT_EQ(dataSet(u"Personnel"_s).rowCount(), 1);
    EXPECT_EQ(job.variables.value(u"PCode"_s).toString(), kEmployee);
    EXPECT_EQ(job.variables.value(u"Type"_s).toString(), u"0"_s);
    // The job carries each date in two forms: the variables hold the Gregorian day, 2025-04-01,
    // and the object texts hold the label as the reader sees it, 1404/01/12.
    EXPECT_EQ(job.variables.value(u"AzDate"_s).toString(), u"2025-04-01"_s);
    EXPECT_EQ(job.variables.value(u"taDate"_s).toString(), u"2025-04-30"_s);
    EXPECT_EQ(job.variables.value(u"Search_Price"_s).value<Currency>(), Currency());
    EXPECT_EQ(job.objectTexts.value(u"Name"_s).toString(), u"کارمند نمونه"_s);
    EXPECT_EQ(job.objectTexts.value(u"AzDate"_s).toString(), u"1404/01/12"_s);
    // Month 13 cannot be converted, so the variable falls back to the word Default and the printed
    // date text is left out of the job altogether.
    f->AzLb->setText(u"1404/13/01"_s);
    const report::TemplatePrintJob undated = f->printJob();
    EXPECT_EQ(undated.variables.value(u"AzDate"_s).toString(), u"Default"_s);
    EXPECT_FALSE(undated.objectTexts.contains(u"AzDate"_s));
}

OUTLET_ON_FORM_ENGINES(PersonnelStatementFormTest);

} // namespace personnel_statement_form_test
