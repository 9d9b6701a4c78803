// Printing a money voucher on both engines: the shipped receipt with and without the average due date,
// the options reset by an added line, the cheque print of a payment's own cheque and a missing template.

#include "MoneyFormsFixture.h"

#include "base/PersianWords.h"
#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/report/UFast.h"
#include "core/report/UReportPrint.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/UShareFormPrint.h"
#include "payments/MoneyVoucherPrints.h"
#include "payments/UResidVajh.h"
#include "payments/UVajhNaghd.h"
#include "server/core/DefaultTemplates.h"
#include "server/treasury/ChequeBooks.h"
#include "treasury/ChequePrint.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// Solar date counted from today, negative or positive. The average due date is measured in days
// from today, so relative dates keep the expected results the same on whatever day the tests run.
QString day(int days = 0)
{
    return DateToSolarStr(QDateTime::currentDateTime().addDays(days));
}

class MoneyVoucherPrintsTest : public MoneyFormsFixture
{
protected:
    // The base set-up comes first because the steps below use FDM1. The templates are written into
    // a temporary folder, so a test can remove one or point the reports elsewhere without touching
    // the shipped ones.
    void SetUp() override
    {
        MoneyFormsFixture::SetUp();
        report::registerReportScriptFunctions(); // as the program does at start-up
        FDM1->Reports->ReportFolder = folder.path();
        for (const auto& t : server::core::defaultTemplates())
            if (QStringList{u"D_Vajh"_s, u"P_Vajh"_s, u"cheqechap"_s}.contains(t.fileName)) {
                QFile file(QDir(folder.path()).filePath(t.fileName + u".fr3"_s));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(t.data);
            }
        // Screen output leaves a preview behind in lastPreview, which closePreview removes. The
        // letterhead option is switched on so that the settings page has a known default to show.
        CoOptions.PrintOutputKind = POK_Screen;
        CoOptions.Co_HeaderV = true;
    }
    // The preview and the form go before the base class takes down what they were built on. The
    // form name is unregistered after every test, whether or not that test registered the cheque
    // print.
    void TearDown() override
    {
        closePreview();
        form.reset();
        UnregisterForm(u"PrintChequeOnLayout"_s);
        MoneyFormsFixture::TearDown();
    }
    // Deleting the preview also empties lastPreview, which lets a later check tell "nothing
    // printed" from "an old preview is still there". It does nothing when no preview is open.
    void closePreview()
    {
        if (FDM1 && FDM1->Reports && FDM1->Reports->lastPreview)
            delete FDM1->Reports->lastPreview.data();
    }
    // Returns a reference to the form held by the fixture. It is valid only until the next
    // openWith or TearDown, since both destroy that form.
    TFResidVajh& openWith(Type_ResidVajh kind)
    {
        form.reset();
        // The form's constructor takes no direction, so the kind has to be set here before the
        // form is created.
        FDM1->Selected_ResidVajh_Kind = kind;
        form = std::make_unique<TFResidVajh>();
        if (kind == R_DV)
            pickParty(u"00001"_s, u"خريدار"_s, buyer);
        else
            pickParty(u"00002"_s, u"فروشنده"_s, seller);
        // The party is prepared by pickParty first, and this call then takes it up; the order
        // matters because the selection needs a party ready to be picked.
        form->SelectCounterParty();
        return *form;
    }
    // Hands the line straight to the form without its dialog, so the dialog's checks are not
    // involved. ASSERT_TRUE leaves only this helper when it fails; the calling test goes on with
    // the failure recorded.
    void cash(TFResidVajh& f, qint64 amount)
    {
        payments::CashLineValues v;
        v.account = kBox;
        v.date = day();
        v.amount = rials(amount);
        v.desc = u"نقد"_s;
        ASSERT_TRUE(f.SaveCashLine(v));
    }
    void cheque(TFResidVajh& f, qint64 amount, int inDays, const QString& number)
    {
        payments::ChequeLineValues v;
        // Received cheques and the house's own cheques stand on different accounts, so the account
        // follows the form's direction.
        v.account = f.kind() == R_DV ? kChequesIn : kChequesOut;
        v.number = number;
        v.amount = rials(amount);
        v.dueDate = day(inDays);
        v.desc = u"چک"_s;
        v.bankName = u"ملت"_s;
        v.jary = u"4455"_s;
        v.bankAccount = kBank;
        ASSERT_TRUE(f.SaveChequeLine(v));
    }
    report::Report& rep() { return FDM1->Reports->frxReport1; }
    // Prepares the report again on every call and looks through all its pages, so it shows what
    // the currently bound data and variables would print. The text may be on any page.
    bool printedText(const QString& text)
    {
        rep().prepare();
        for (const auto& page : rep().prepared().pages)
            if (page.containsText(text))
                return true;
        return false;
    }

    QTemporaryDir folder;
    std::unique_ptr<TFResidVajh> form;
};

// Cash counts as due today, so the sum is 100 × 0 + 300 × 20 = 6000, and divided by the total of
// 400 it gives 15 days.
TEST_P(MoneyVoucherPrintsTest, AverageOfTheFormsLinesLeavesCardsOut)
{
    TFResidVajh& f = openWith(R_DV);
    cash(f, 100);
    cheque(f, 300, 20, u"901"_s);
    const DueDateAverage a = f.AverageOfLines();
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.days, 15); // 300 × 20 over 400
    EXPECT_EQ(a.date, day(15));
    QVariantList table;
    EXPECT_TRUE(f.TEST_RAS(table));
    ASSERT_EQ(table.size(), 2);
    // Rows follow the order in which the lines were added, so the cheque is at index 1 after the
    // cash line.
    EXPECT_EQ(table[1].toMap().value(u"DATE_CH"_s).toString(), day(20));
    EXPECT_EQ(table[1].toMap().value(u"PRICE_CH"_s).value<Currency>(), rials(300));
    // A voucher without lines averages to nothing.
    TFResidVajh& empty = openWith(R_DV);
    QVariantList none;
    EXPECT_FALSE(empty.TEST_RAS(none));
    // With no lines there is no total to divide by, and the result is fixed text: "0" days and the
    // date 1300/00/00, which is not a real day.
    EXPECT_EQ(empty.AverageOfLines().daysText, u"0"_s);
    EXPECT_EQ(empty.AverageOfLines().date, u"1300/00/00"_s);
}

TEST_P(MoneyVoucherPrintsTest, PrintSettingsPrintTheAverageUntilALineIsAdded)
{
    TFResidVajh& f = openWith(R_DV);
    cash(f, 100);
    cheque(f, 300, 20, u"902"_s);
    {
        // The settings page: no letterhead, with the average.
        ScriptedDialogs dialogs;
        // Answers are used in the order in which the dialogs appear: the settings page first, then
        // the success message. The letterhead is switched off so that the result differs from the
        // company's default and can be recognised as the page's choice.
        dialogs.answer([](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), u"تنظيمات چاپ رسيد وجه"_s);
            auto& page = *static_cast<TFShareForm&>(d).page<Tb_ResidPrintFactor>();
            EXPECT_TRUE(page.Ch_RChapHeader->isChecked()) << "the letterhead's default is the company's";
            EXPECT_TRUE(page.Ch_RChapRaas->isChecked());
            page.Ch_RChapHeader->setChecked(false);
            return MrShareAccept;
        });
        dialogs.answer(MrClose); // the success message
        // One key press opens the settings, issues the voucher and prints it, so the voucher count
        // is checked along with the print.
        ASSERT_TRUE(f.handleKey(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier));
        ASSERT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh)sql"_s), 1);
    }
    EXPECT_TRUE(f.PrintWithOptions);
    EXPECT_FALSE(f.PrintLetterhead);
    EXPECT_EQ(rep().variable(u"Raas"_s).toInt(), 1);
    EXPECT_EQ(rep().variable(u"NuVajh"_s).toLongLong(), 1);
    ASSERT_TRUE(rep().isBound(u"vajh"_s));
    EXPECT_TRUE(printedText(day(15)));
    EXPECT_TRUE(printedText(u"راس گيري چک ها"_s));
    EXPECT_TRUE(printedText(u"902"_s)) << "the cheque line is printed";
    EXPECT_TRUE(printedText(u"خريدار"_s));
    // The first preview is removed before the same form goes on to its second voucher and prints
    // again.
    closePreview();

    // The next voucher: a line added through its dialog resets the options, so the plain print has no
    // average.
    pickParty(u"00001"_s, u"خريدار"_s, buyer);
    f.SelectCounterParty();
    // This object stays in place to the end of the test, so the success message of the second
    // issue is queued on it later.
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        auto& c = dynamic_cast<TFVajhNaghd&>(d);
        c.ChooseKind(false);
        c.CxPrice->setText(u"250"_s);
        c.cxVajhDesk->setText(u"نقد"_s);
        // The line is saved while the dialog is still open; the Rejected result then only closes
        // it and does not undo the line.
        EXPECT_TRUE(c.SaveClick());
        return int(QDialog::Rejected);
    });
    f.ShowLevel(TFResidVajh::LNaghdi);
    f.AddLineOfKind(u'0');
    EXPECT_FALSE(f.PrintWithOptions);
    // Both options go back together: the average is off and the letterhead follows the company's
    // setting again, although the user had switched it off for the voucher before.
    EXPECT_EQ(f.PrintLetterhead, CoOptions.Co_HeaderV);
    dialogs.answer(MrClose);
    f.IssuePrintCommand();
    ASSERT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh)sql"_s), 2);
    // The report object is shared between prints, so Raas must be written as 0 again; a value left
    // from the first voucher would print the average here too.
    EXPECT_EQ(rep().variable(u"Raas"_s).toInt(), 0);
    EXPECT_EQ(rep().variable(u"NuVajh"_s).toLongLong(), 2);
    EXPECT_FALSE(printedText(u"راس گيري چک ها"_s));
    EXPECT_TRUE(printedText(rials(250).formatGrouped()) || printedText(u"250"_s));
}

TEST_P(MoneyVoucherPrintsTest, AMissingTemplateIsToldAndNothingPrinted)
{
    QTemporaryDir empty;
    // An empty folder stands in for the one filled in SetUp, so the template is missing although
    // everything else is in place.
    FDM1->Reports->ReportFolder = empty.path();
    TFResidVajh& f = openWith(R_PV);
    cash(f, 100);
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose); // success
    dialogs.answer(MrOk);    // the missing file
    f.IssuePrintCommand();
    // The voucher is issued before the template is looked for, so it stays stored when the print
    // fails. The messages come in the same order: success first, then the missing file with its
    // name.
    ASSERT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Vajh WHERE Type_Vajh = 1)sql"_s), 1);
    const QStringList shown = messages(dialogs);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد"_s));
    EXPECT_TRUE(shown[1].contains(u"P_Vajh"_s));
}

TEST_P(MoneyVoucherPrintsTest, APaymentsOwnChequeIsPrintedFromItsLine)
{
    // The cheque is printed on the first layout of its bank, through the cheque books' print.
    treasury::registerChequePrintOperations();
    // Layouts belong to a bank code while the cheque line carries the bank's account, so the code
    // is looked up from the account first.
    const QString bankCode =
        y->year->scalar(uR"sql(SELECT B_Code FROM Bank WHERE B_Acc_Code = :A)sql"_s, {{u"A"_s, kBank}})
            .toString();
    ASSERT_FALSE(bankCode.isEmpty());
    engine::Params layout{{u"C_Name"_s, u"چاپ"_s},
                          {u"C_Length"_s, 175},
                          {u"C_Width"_s, 80},
                          {u"B_Code"_s, bankCode},
                          {u"C_Pic"_s, QVariant()}};
    // Every box of the layout gets a position, width and font. The amount-in-words box has font
    // parameters with names of their own, which do not follow the suffix rule of the others.
    for (server::treasury::ChequeBox b : server::treasury::chequeBoxes()) {
        const QString suffix = server::treasury::chequeBoxSuffix(b);
        for (const char* place : {"W_", "T_", "L_"})
            layout.insert(QLatin1String(place) + suffix, 20);
        const bool inWords = b == server::treasury::ChequeBox::InVajh;
        layout.insert(inWords ? u"FN_inVajh"_s : u"FN_"_s + suffix, u"DejaVu Sans"_s);
        layout.insert(inWords ? u"FS_inVajh"_s : u"FS_"_s + suffix, 12);
    }
    ASSERT_EQ(y->year->call(u"New_SetCheqe;1"_s, layout).returnValue, server::treasury::ChequeLayoutCreated);
    TFResidVajh& f = openWith(R_PV);
    cheque(f, 1500, 30, u"77"_s);
    f.PrintTitle = u"شرکت فروشنده"_s;
    f.ShowLevel(TFResidVajh::LModati);
    // The layout page of the shared input dialog: the bank's layouts, the payee text preset.
    const auto chooseLayout = [](QStringList* layouts, QString* preset, const QString& payee) {
        return [=](QDialog& d) {
            auto& page = *static_cast<TFShareForm&>(d).page<TB_ChapCheqe>();
            if (layouts)
                for (int i = 0; i < page.L_Cheqe->count(); ++i)
                    *layouts << page.L_Cheqe->itemText(i);
            if (preset)
                *preset = page.CheqeDesc->text();
            page.L_Cheqe->setCurrentIndex(0);
            page.CheqeDesc->setText(payee);
            return MrShareAccept;
        };
    };
    {
        ScriptedDialogs dialogs;
        QStringList layouts;
        QString preset;
        dialogs.answer(chooseLayout(&layouts, &preset, u"شرکت فروشنده"_s));
        // The first print goes through the form's action, the later ones through PrintChequeLine,
        // whose result tells whether anything was printed.
        f.ActPrintCheque->trigger();
        EXPECT_EQ(layouts, QStringList{u"چاپ"_s});
        EXPECT_EQ(preset, u"شرکت فروشنده"_s) << "the payee's print title";
        ASSERT_TRUE(rep().isBound(u"SDACCheqe"_s));
        EXPECT_TRUE(printedText(AmountToPersianWords(rials(1500))));
        EXPECT_TRUE(printedText(DateToPersianWords(day(30))));
        EXPECT_TRUE(printedText(u"شرکت فروشنده"_s));
        closePreview();
        // The payee text emptied: the counter-party's name is written.
        dialogs.answer(chooseLayout(nullptr, nullptr, QString()));
        ASSERT_TRUE(f.PrintChequeLine());
        EXPECT_TRUE(printedText(u"فروشنده"_s));
        closePreview();
        // Cancelled: nothing is printed.
        dialogs.answer(int(QDialog::Rejected));
        EXPECT_FALSE(f.PrintChequeLine());
        // Meaningful only because the preview of the print before was closed; otherwise the old
        // one would still be found.
        EXPECT_FALSE(FDM1->Reports->lastPreview);
    }

    // The template is removed only now, after the prints that needed it. The layout question is
    // still asked, and the missing file is reported after it is accepted.
    QFile::remove(QDir(folder.path()).filePath(u"cheqechap.fr3"_s));
    ScriptedDialogs dialogs;
    dialogs.answer(chooseLayout(nullptr, nullptr, QString()));
    dialogs.answer(MrOk);
    EXPECT_FALSE(f.PrintChequeLine());
    ASSERT_EQ(messages(dialogs).size(), 2u) << "the layout, then the message";
    EXPECT_TRUE(messages(dialogs)[1].startsWith(u"فايل گزارش در مسير گزارشات يافت نشد\n"_s));
    EXPECT_TRUE(messages(dialogs)[1].endsWith(u"cheqechap.fr3"_s));
}

TEST_P(MoneyVoucherPrintsTest, TheVoucherDatasetHoldsEveryLineWithTheHeader)
{
    TFResidVajh& f = openWith(R_DV);
    cash(f, 100);
    cheque(f, 300, 20, u"903"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrClose);
        // Issues without printing, so the success message is the only dialog to answer.
        f.IssueCommand();
    }
    // The database starts without vouchers, so the one just issued has number 1.
    const engine::ResultSet rows = payments::readMoneyVoucherPrintRows(*y->year, 1);
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, u"Acc_Name"_s).toString(), u"خريدار"_s);
    // The total belongs to the header and is read here from the cash row: 100 + 300 = 400 rials,
    // held as 4000000 ten-thousandths.
    EXPECT_EQ(rows.value(0, u"Tot_Vajh"_s).toLongLong(), 400 * 10000);
    EXPECT_EQ(rows.value(1, u"Ch_No"_s).toString(), u"903"_s);
    EXPECT_EQ(rows.value(1, u"KindName"_s).toString(), u"چک مدت دار"_s);
    EXPECT_EQ(payments::moneyVoucherTemplateOf(R_PV), u"P_Vajh"_s);
}

OUTLET_ON_FORM_ENGINES(MoneyVoucherPrintsTest);

} // namespace
