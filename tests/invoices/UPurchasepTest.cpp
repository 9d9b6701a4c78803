// The due-date averaging tool: results on both pages, the empty result, the checks of an item in their
// order, deleting, the two operations callers use, the page the main window selects and the two prints.
#include "invoices/UPurchasep.h"
#include "base/Currency.h"
#include "base/SolarDate.h"
#include "core/report/Report.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InvoiceEditorOperations.h"
#include "support/ScriptedModalRunner.h"

#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

extern const char* const kRasTemplate;
extern const char* const kRasKalaTemplate;

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

Currency rials(qint64 units)
{
    return Currency::fromUnits(units);
}

QStringList messages(const ScriptedDialogs& dialogs)
{
    QStringList out;
    for (const auto& d : dialogs.shown())
        out << d.labels.join(u" "_s);
    return out;
}

struct Result {
    QString count, amount, days, date;
};

Result cheqeResult(const TFPurchasep& f)
{
    return {f.L_TEDAD->text(), f.L_MABLAGH->text(), f.L_T_ROZ->text(), f.M_DATE_RAS->text()};
}

Result kalaResult(const TFPurchasep& f)
{
    return {f.K_Tedad->text(), f.K_Mablagh->text(), f.K_T_Roz->text(), f.K_Date_Ras->text()};
}

void expectResult(const Result& r, const QString& count, const QString& amount, const QString& days,
                  const QString& date)
{
    EXPECT_EQ(r.count, count);
    EXPECT_EQ(r.amount, amount);
    EXPECT_EQ(r.days, days);
    EXPECT_EQ(r.date, date);
}

TEST(UPurchasepTest, TwoChequesGiveOneEquivalentItemAndTheRowsAreNumbered)
{
    ScriptedDialogs dialogs;
    TFPurchasep f;
    // A fresh form: an empty table and the empty result.
    EXPECT_EQ(f.RowCount(), 0);
    expectResult(cheqeResult(f), u"0"_s, u"0"_s, u"0"_s, u"1400/00/00"_s);
    f.M_M_RAS->setText(u"1402/01/01"_s);
    f.AppendRow(u"1402/01/11"_s, rials(1000));
    f.AppendRow(u"1402/01/21"_s, rials(3000));
    f.M_DATE->setText(u"1402/05/05"_s);
    f.T_MABLAGH->setText(u"12"_s);
    f.Purchasep();
    expectResult(cheqeResult(f), u"2"_s, u"4,000"_s, u"18"_s, u"1402/01/19"_s);
    EXPECT_EQ(f.GridCheqe->item(0, 0)->text(), u"1"_s);
    EXPECT_EQ(f.GridCheqe->item(1, 0)->text(), u"2"_s);
    EXPECT_EQ(f.GridCheqe->item(1, 2)->text(), u"3,000"_s);
    // The item fields are cleared after every computation.
    EXPECT_EQ(f.M_DATE->text(), u"1400/00/00"_s);
    EXPECT_EQ(f.T_MABLAGH->text(), u"0"_s);
}

TEST(UPurchasepTest, ItemsAreAddedChangedAndDeletedByTheUser)
{
    ScriptedDialogs dialogs;
    TFPurchasep f;
    f.M_M_RAS->setText(u"1402/01/01"_s);
    f.M_DATE->setText(u"1402/01/11"_s);
    f.T_MABLAGH->setText(u"1,000"_s);
    f.CreateClick();
    f.M_DATE->setText(u"1402/01/21"_s);
    f.T_MABLAGH->setText(u"3000"_s);
    f.CreateClick();
    expectResult(cheqeResult(f), u"2"_s, u"4,000"_s, u"18"_s, u"1402/01/19"_s);

    // A double click copies the row into the fields; the change replaces that row only.
    f.SelectRow(1);
    f.RowDoubleClicked();
    EXPECT_EQ(f.M_DATE->text(), u"1402/01/21"_s);
    EXPECT_EQ(f.T_MABLAGH->text(), u"3,000"_s);
    f.T_MABLAGH->setText(u"1000"_s);
    f.SelectRow(1);
    f.ModClick();
    // 1,000 × 10 + 1,000 × 20 over 2,000: 15 days.
    expectResult(cheqeResult(f), u"2"_s, u"2,000"_s, u"15"_s, u"1402/01/16"_s);

    // No keeps the row; Yes deletes it; the last row gone gives the empty result again.
    dialogs.answer(MrNo);
    f.SelectRow(0);
    f.DeleteClick();
    EXPECT_EQ(f.RowCount(), 2);
    dialogs.answer(MrYes);
    f.SelectRow(0);
    f.DeleteClick();
    EXPECT_EQ(messages(dialogs).last(), u"مطمئن به حذف اين آيتم هستيد؟"_s);
    expectResult(cheqeResult(f), u"1"_s, u"1,000"_s, u"20"_s, u"1402/01/21"_s);
    EXPECT_EQ(f.GridCheqe->item(0, 0)->text(), u"1"_s);
    dialogs.answer(MrYes);
    f.SelectRow(0);
    f.DeleteClick();
    EXPECT_EQ(f.RowCount(), 0);
    expectResult(cheqeResult(f), u"0"_s, u"0"_s, u"0"_s, u"1400/00/00"_s);
    // Without a row nothing is asked.
    f.DeleteClick();
    EXPECT_EQ(dialogs.shown().size(), 3u);
}

struct KolyCase {
    const char* name;
    QString base, date, amount;
    QString message;
    const char* focus; // the field put back
};

class UPurchasepChecks : public ::testing::TestWithParam<KolyCase>
{
};

TEST_P(UPurchasepChecks, TheFirstFailureIsToldAndNothingIsAdded)
{
    const KolyCase& c = GetParam();
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    TFPurchasep f;
    f.M_M_RAS->setText(c.base);
    f.M_DATE->setText(c.date);
    f.T_MABLAGH->setText(c.amount);
    f.CreateClick();
    EXPECT_EQ(f.RowCount(), 0);
    ASSERT_EQ(messages(dialogs).size(), 1);
    EXPECT_EQ(messages(dialogs).first(), c.message);
    ASSERT_NE(f.focusWidget(), nullptr);
    EXPECT_EQ(f.focusWidget()->objectName(), QLatin1String(c.focus));
}

INSTANTIATE_TEST_SUITE_P(Koly, UPurchasepChecks,
                         ::testing::Values(KolyCase{"NoBase", u"1400/00/00"_s, u"1400/00/00"_s, u"0"_s,
                                                    u"تاريخ مبدا راس گيري را وارد کنيد؟"_s, "M_M_RAS"},
                                           KolyCase{"ZeroBase", u"0000/00/00"_s, u"1402/01/02"_s, u"5"_s,
                                                    u"تاريخ مبدا راس گيري را وارد کنيد؟"_s, "M_M_RAS"},
                                           KolyCase{"BadBase", u"1402/13/01"_s, u"1402/01/02"_s, u"5"_s,
                                                    u"يک تاريخ منطقي وارد کنيد؟"_s, "M_M_RAS"},
                                           KolyCase{"NoDate", u"1402/01/01"_s, u"1400/00/00"_s, u"5"_s,
                                                    u"تاريخ چک را وارد کنيد؟"_s, "M_DATE"},
                                           KolyCase{"BadDate", u"1402/01/01"_s, u"1402/07/31"_s, u"5"_s,
                                                    u"يک تاريخ منطقي وارد کنيد؟"_s, "M_DATE"},
                                           KolyCase{"ZeroAmount", u"1402/01/01"_s, u"1402/01/02"_s, u"0"_s,
                                                    u"مبلغ اين چک را مشخص نماييد"_s, "T_MABLAGH"},
                                           KolyCase{"NegativeAmount", u"1402/01/01"_s, u"1402/01/02"_s,
                                                    u"-5"_s, u"مبلغ اين چک را مشخص نماييد"_s, "T_MABLAGH"},
                                           KolyCase{"NoAmount", u"1402/01/01"_s, u"1402/01/02"_s, u"abc"_s,
                                                    u"مبلغ اين چک را مشخص نماييد"_s, "T_MABLAGH"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UPurchasepTest, ABadBaseDateIsRefusedWhenComputing)
{
    ScriptedDialogs dialogs;
    TFPurchasep f;
    f.AppendRow(u"1402/01/11"_s, rials(1000));
    f.M_M_RAS->setText(u"1400/00/00"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(f.ComputeClick());
    f.M_M_RAS->setText(u"1402/12/30"_s); // 1402 is no leap year
    dialogs.answer(MrOk);
    EXPECT_FALSE(f.ComputeClick());
    EXPECT_EQ(messages(dialogs),
              (QStringList{u"تاريخ مبدا راس گيري را وارد کنيد؟"_s, u"يک تاريخ منطقي وارد کنيد؟"_s}));
    f.M_M_RAS->setText(u"1402/01/21"_s);
    EXPECT_TRUE(f.ComputeClick());
    // An item before the base pulls the result earlier.
    expectResult(cheqeResult(f), u"1"_s, u"1,000"_s, u"-10"_s, u"1402/01/11"_s);
}

TEST(UPurchasepTest, CallerRowsThatCancelOutGiveTheEmptyResult)
{
    TFPurchasep f;
    f.M_M_RAS->setText(u"1402/01/01"_s);
    f.AppendRow(u"1402/01/11"_s, rials(1000));
    f.AppendRow(u"1402/02/11"_s, rials(-1000));
    f.Purchasep();
    expectResult(cheqeResult(f), u"0"_s, u"0"_s, u"0"_s, u"1400/00/00"_s);
}

TEST(UPurchasepTest, TheMainWindowsPageStepSelectsThePage)
{
    TFPurchasep f;
    EXPECT_TRUE(f.setProperty("Page", u"Tb_Kala"_s));
    EXPECT_EQ(f.ActivePage(), TFPurchasep::Pages::Kala);
    EXPECT_EQ(f.PageControl->currentWidget(), f.Tb_Kala);
    f.setProperty("Page", u"Tb_Cheqe"_s);
    EXPECT_EQ(f.PageControl->currentWidget(), f.Tb_Cheqe);
}

class UPurchasepOperations : public ::testing::Test
{
protected:
    void SetUp() override { invoices::registerPurchasepForms(); }
    void TearDown() override
    {
        UnregisterForm(u"TFPurchasep"_s);
        UnregisterForm(QLatin1String(kInvoiceDueDateAverageOperation));
    }
};

TEST_F(UPurchasepOperations, AVouchersLinesOpenTheChequePageAgainstItsDate)
{
    ScriptedDialogs dialogs;
    Result seen;
    QString base;
    dialogs.answer([&](QDialog& d) {
        auto& f = static_cast<TFPurchasep&>(d);
        EXPECT_EQ(FPurchasep, &f);
        EXPECT_EQ(f.ActivePage(), TFPurchasep::Pages::Cheqe);
        seen = cheqeResult(f);
        base = f.M_M_RAS->text();
        return int(QDialog::Rejected);
    });
    const QVariantList table{
        QVariantMap{{u"DATE_CH"_s, u"1402/01/11"_s}, {u"PRICE_CH"_s, QVariant::fromValue(rials(1000))}},
        QVariantMap{{u"DATE_CH"_s, u"1402/01/21"_s}, {u"PRICE_CH"_s, QVariant::fromValue(rials(3000))}}};
    bool ok = false;
    CallFormOperation(u"TFPurchasep"_s,
                      {QVariant::fromValue<QObject*>(nullptr), table, true, u"1402/01/01"_s}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(base, u"1402/01/01"_s);
    expectResult(seen, u"2"_s, u"4,000"_s, u"18"_s, u"1402/01/19"_s);
    EXPECT_EQ(FPurchasep, nullptr);

    // No base given (a cheque report): today's date is the base, and an empty list shows the empty result.
    dialogs.answer([&](QDialog& d) {
        auto& f = static_cast<TFPurchasep&>(d);
        seen = cheqeResult(f);
        base = f.M_M_RAS->text();
        return int(QDialog::Rejected);
    });
    CallFormOperation(u"TFPurchasep"_s,
                      {QVariant::fromValue<QObject*>(nullptr), QVariantList{}, false, QString()});
    EXPECT_EQ(base, DateToSolarStr(QDate::currentDate()));
    expectResult(seen, u"0"_s, u"0"_s, u"0"_s, u"1400/00/00"_s);
}

TEST_F(UPurchasepOperations, AnInvoicesLinesOpenTheGoodsPageWithTheirNamesAndTotals)
{
    ScriptedDialogs dialogs;
    Result seen;
    QString naghd, oder, name;
    int rows = 0;
    dialogs.answer([&](QDialog& d) {
        auto& f = static_cast<TFPurchasep&>(d);
        EXPECT_EQ(f.ActivePage(), TFPurchasep::Pages::Kala);
        // The base is today's date; re-based on the invoice date for a known result.
        f.M_Kala_Ras->setText(u"1403/01/10"_s);
        f.ComputeClick();
        seen = kalaResult(f);
        naghd = f.Cx_Naghd->text();
        oder = f.Cx_Oder->text();
        rows = f.GridKala->rowCount();
        name = f.GridKala->item(0, 3)->text();
        return int(QDialog::Rejected);
    });
    // A 30-day line and a 60-day line of an invoice of 1403/01/10.
    const QVariantList lines{QVariant(QVariantList{u"1403/02/09"_s, rials(2000).raw(), u"برنج"_s}),
                             QVariant(QVariantList{u"1403/03/08"_s, rials(2000).raw(), u"روغن"_s})};
    CallFormOperation(QLatin1String(kInvoiceDueDateAverageOperation),
                      {lines, rials(500).raw(), rials(4000).raw(), QVariant::fromValue<QObject*>(nullptr)});
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(name, u"برنج"_s);
    EXPECT_EQ(naghd, u"500"_s);
    EXPECT_EQ(oder, u"4,000"_s);
    expectResult(seen, u"2"_s, u"4,000"_s, u"45"_s, u"1403/02/24"_s);
}

TEST(UPurchasepTest, ThePrintsReceiveTheResultsOfTheActivePage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& [file, data] :
         {std::pair{u"Ras.fr3"_s, kRasTemplate}, {u"RasKala.fr3"_s, kRasKalaTemplate}}) {
        QFile out(folder.filePath(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
    }
    TFPurchasep f;
    f.M_M_RAS->setText(u"1402/01/01"_s);
    f.AppendRow(u"1402/01/11"_s, rials(1000));
    f.AppendRow(u"1402/01/21"_s, rials(3000));
    f.Purchasep();
    report::Report rep;
    ASSERT_TRUE(f.PrepareReport(rep, folder.path()));
    const auto text = [&](const char* name) { return rep.design().findObject(QLatin1String(name))->text; };
    EXPECT_EQ(text("Item"), u"2"_s);
    EXPECT_EQ(text("Day"), u"18"_s);
    EXPECT_EQ(text("Price"), u"4,000"_s);
    EXPECT_EQ(text("Date"), u"1402/01/19"_s);
    EXPECT_EQ(text("MDate"), u"1402/01/01"_s);
    EXPECT_NO_THROW(rep.prepare());
    EXPECT_EQ(rep.design().name, u"Ras"_s);

    f.SetPage(u"Tb_Kala"_s);
    f.M_Kala_Ras->setText(u"1402/01/11"_s);
    f.Purchasep();
    ASSERT_TRUE(f.PrepareReport(rep, folder.path()));
    EXPECT_EQ(rep.design().name, u"RasKala"_s);
    EXPECT_EQ(text("Day"), u"8"_s);
    EXPECT_NO_THROW(rep.prepare());

    // A folder without the template prints nothing.
    QTemporaryDir empty;
    EXPECT_FALSE(f.PrepareReport(rep, empty.path()));
}

} // namespace
