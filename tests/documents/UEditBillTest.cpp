// The invoice editor on both engines: loading a typed number, the party of each kind of account, the
// header sums, the lines of one statement, moving between invoices, the option groups over kinds and
// rights, the prints and their counter, and the direct changes of date, texts and reference data.
#include "EditBillFixture.h"

#include "core/report/UReportPrint.h"
#include "core/ui/ListRows.h"
#include "server/core/DefaultTemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace editbilltest
{

namespace
{

// Each case is parameterised on the engine and drives the fixture's editor; the helpers below turn
// widget states, grid rows and stored values into something one EXPECT can compare.
class UEditBillTest : public EditBillFixture
{
protected:
    // The defaulted comparison lets a table row state the four enabled flags as one value, in the
    // order print, cancel, edit, save.
    struct Buttons {
        bool print, cancel, edit, save;
        bool operator==(const Buttons&) const = default;
    };
    Buttons buttons() const
    {
        // The braces fill Buttons by position, so the order of the four widgets must follow the
        // order of its members; a swap would compile and compare the wrong buttons.
        return {editor->dxButton4->isEnabled(), editor->dxButton2->isEnabled(),
                editor->dxButton3->isEnabled(), editor->dxButton5->isEnabled()};
    }
    QStringList lineNames(gridkit::ListRows* rows) const
    {
        // Names are collected in row order, so a comparison with this list checks the order of the
        // lines as well as their presence.
        QStringList out;
        for (int r = 0; r < rows->rowCount(); ++r)
            out << rows->value(r, u"K_Name1"_s).toString();
        return out;
    }
    // The report folder with the shipped templates of the invoice prints.
    void writeTemplates(const QTemporaryDir& folder, const QStringList& names)
    {
        // The report module is pointed at the caller's temporary folder, which must therefore
        // outlive every print made from it.
        FDM1->Reports->ReportFolder = folder.path();
        for (const auto& t : server::core::defaultTemplates())
            if (names.contains(t.fileName)) {
                QFile file(QDir(folder.path()).filePath(t.fileName + u".fr3"_s));
                // A failed ASSERT leaves only this helper, not the calling test; the print that
                // follows would then find no template.
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(t.data);
            }
    }
    int counter(qint64 number)
    {
        // Reads the stored counter of a sale invoice by its number, so that it can be checked
        // apart from what the label LNumPrint shows.
        return scalar(u"SELECT Fo_PrintNU FROM H_FO WHERE NuFO = :N"_s, {{u"N"_s, number}}).toInt();
    }
};

TEST_P(UEditBillTest, LoadingATypedNumber)
{
    // The sale 12 and the purchase 12 share a number, and -1 exists for the purchase kind alone;
    // the table relies on both facts.
    issue(plain(TEB_FO, 12));
    issue(plain(TEB_KH, -1));
    issue(plain(TEB_KH, 12));
    const QString notOnFileSale = normalised(TFEditBill::NotOnFileText(u"فاکتور فروشي"_s));
    const QString notOnFilePurchase = normalised(TFEditBill::NotOnFileText(u"فاکتور خريدي"_s));
    // The same text can end differently by kind: "-1" is refused for TEB_FO but loads for TEB_KH,
    // with printing alone enabled. Blanks around a number are accepted, as " 12 " shows, and an
    // empty text shows nothing and gives no message.
    const struct Case {
        Type_EBill kind;
        QString typed;
        QString message; // empty: none
        qint64 shown;    // the number shown afterwards, 0 for none
        Buttons after;
    } cases[] = {
        {TEB_FO, u""_s, {}, 0, {false, false, false, false}},
        {TEB_FO, u"0"_s, TFEditBill::BadNumberText(), 0, {false, false, false, false}},
        {TEB_FO, u"-1"_s, TFEditBill::BadNumberText(), 0, {false, false, false, false}},
        {TEB_KH, u"-1"_s, {}, -1, {true, false, false, false}},
        {TEB_FO, u"12-3"_s, TFEditBill::NotAWholeNumberText(), 0, {false, false, false, false}},
        {TEB_KH, u"12-3"_s, TFEditBill::NotAWholeNumberText(), 0, {false, false, false, false}},
        {TEB_FO, u"99"_s, notOnFileSale, 0, {false, false, false, false}},
        {TEB_KH, u"99"_s, notOnFilePurchase, 0, {false, false, false, false}},
        {TEB_FO, u"12"_s, {}, 12, {true, true, true, false}},
        {TEB_KH, u" 12 "_s, {}, 12, {true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " kind " + std::to_string(int(c.kind)));
        // The editor is opened anew for each row, so an invoice loaded by an earlier row cannot
        // pass for the result of this one.
        open(c.kind);
        ScriptedDialogs dialogs;
        // An answer is queued only where a message is expected; the comparison below then checks
        // that the other rows gave none.
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        load(c.typed);
        EXPECT_EQ(messages(dialogs),
                  c.message.isEmpty() ? QStringList() : QStringList{normalised(c.message)});
        EXPECT_EQ(editor->FID, c.shown);
        // The invoices made by plain() carry one line here, so a loaded invoice shows exactly one
        // row and a refused number shows none.
        EXPECT_EQ(editor->lineRows()->rowCount(), c.shown != 0 ? 1 : 0);
        EXPECT_EQ(buttons(), c.after);
        EXPECT_EQ(editor->Label27->text(), c.shown != 0 ? kPartyAcc : QString());
    }
}

TEST_P(UEditBillTest, AnInactiveYearShowsTheInvoiceWithoutCancelOrEdit)
{
    issue(plain(TEB_BFO, 4));
    // The flag is set before the editor is opened and the invoice loaded. In an active year the
    // same load enables cancel and edit too, as the row for " 12 " in the loading test shows.
    FDM0->ThisYearIsActive = false;
    open(TEB_BFO);
    load(u"4"_s);
    EXPECT_EQ(buttons(), (Buttons{true, false, false, false}));
}

TEST_P(UEditBillTest, ThePartyOfEachKindOfAccount)
{
    Invoice typed = plain(TEB_FO, 1);
    // A name and a telephone typed on the invoice win over those of the account, while the empty
    // address falls back to the account's own; the first row of the table expects this mixture.
    typed.header = {
        {u"Fo_T_Name"_s, u"خريدار نقدي"_s}, {u"Fo_T_Tel1"_s, u"0911"_s}, {u"Fo_T_Addr"_s, QString()}};
    issue(typed);
    issue(plain(TEB_FO, 2));
    issue(plain(TEB_KH, 3));
    issue(plain(TEB_KH, 4, kEmployeeAcc));
    issue(plain(TEB_BFO, 5, kHolderAcc));
    issue(plain(TEB_BKH, 6, kBareAcc));
    issue(plain(TEB_BKH, 7, u"9999999999999"_s));
    // Party code and credit do not go together: the bare account of invoice 6 has a credit but no
    // code, and the employee and the holder have a TarafCode while their code label stays empty.
    const struct Case {
        Type_EBill kind;
        qint64 number;
        QStringList labels; // code, name, telephone, address, credit
        QString taraf;
        int group;
    } cases[] = {
        {TEB_FO,
         1,
         {u"00001"_s, u"خريدار نقدي"_s, u"0911"_s, u"تهران، خيابان اول"_s, grouped(50000000)},
         u"00001"_s,
         3},
        {TEB_FO,
         2,
         {u"00001"_s, u"شرکت نمونه"_s, u"021-1111"_s, u"تهران، خيابان اول"_s, grouped(50000000)},
         u"00001"_s,
         3},
        {TEB_KH,
         3,
         {u"00001"_s, u"شرکت نمونه"_s, u"021-1111"_s, u"تهران، خيابان اول"_s, grouped(50000000)},
         u"00001"_s,
         3},
        {TEB_KH, 4, {QString(), u"کارمند يک"_s, u"021-2222"_s, u"کرج"_s, QString()}, u"000001"_s, 0},
        {TEB_BFO, 5, {QString(), u"سهامدار يک"_s, u"021-3333"_s, u"قم"_s, QString()}, u"000001"_s, 0},
        {TEB_BKH, 6, {QString(), u"حساب آزاد"_s, QString(), QString(), grouped(2500000)}, QString(), 0},
        // An account found nowhere leaves the party empty; the invoice is still shown.
        {TEB_BKH, 7, {QString(), QString(), QString(), QString(), QString()}, QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        open(c.kind);
        load(QString::number(c.number));
        // The labels are read in the order of Case::labels, which is not the order of their
        // numbers: Label19 holds the telephone and Label14 the address.
        EXPECT_EQ((QStringList{editor->Label11->text(), editor->Label12->text(), editor->Label19->text(),
                               editor->Label14->text(), editor->Label32->text()}),
                  c.labels);
        EXPECT_EQ(editor->TarafCode, c.taraf);
        EXPECT_EQ(editor->GroupId, c.group);
        EXPECT_EQ(editor->FID, c.number);
        // The texts can be opened for editing only when the party has a name.
        EXPECT_EQ(editor->SpeedButton4->isEnabled(), !c.labels[1].isEmpty());
        // This code depends on the kind alone, not on the party: TEB_FO and TEB_BKH expect 1002,
        // TEB_KH and TEB_BFO expect 2001, even where the account is found nowhere.
        EXPECT_EQ(editor->PCode_Tarafe_Hesab, c.kind == TEB_FO || c.kind == TEB_BKH ? u"1002"_s : u"2001"_s);
    }
    // The last row left a TEB_BKH editor open, so the sale editor is opened again before the
    // party's print title and mobile number are checked.
    open(TEB_FO);
    load(u"2"_s);
    EXPECT_EQ(editor->GuyPrintTitle, u"شرکت نمونه"_s) << "the name where the print title is empty";
    EXPECT_EQ(editor->GuyMobile, u"09120000000"_s);
}

TEST_P(UEditBillTest, HeaderSumsAndThePercentOfTheOverallDiscount)
{
    Invoice inv = plain(TEB_FO, 8);
    // The total is worked out from these fields: 1,000,000 less the discounts of 100,000 and
    // 90,000 is 810,000; less 10,000 and plus 5,000 is 805,000; plus the tax of 72,000 it is
    // 877,000.
    inv.header = {{u"SumPrice"_s, raw(1000000)}, {u"SumTakhfif"_s, raw(100000)}, {u"UnTakhfif"_s, raw(90000)},
                  {u"Tot_Ka"_s, raw(10000)},     {u"Tot_Af"_s, raw(5000)},       {u"Sum_Tax"_s, raw(72000)},
                  {u"Fo_PrintNU"_s, 4},          {u"Note"_s, u"يادداشت"_s},      {u"FO_Desc"_s, u"شرح"_s},
                  {u"Usance"_s, u"1403/06/01"_s}};
    issue(inv);
    Invoice whole = plain(TEB_FO, 9);
    // The line discounts equal the gross of 50,000, so nothing is left on which a percent of the
    // overall discount could be reckoned.
    whole.header = {{u"SumPrice"_s, raw(50000)}, {u"SumTakhfif"_s, raw(50000)}, {u"UnTakhfif"_s, 0}};
    issue(whole);
    open(TEB_FO);
    load(u"8"_s);
    EXPECT_EQ(editor->cxSumPrice->text(), u"1,000,000"_s);
    // This field shows both discounts together, 100,000 from the lines and 90,000 overall, while
    // CxTAkhfif below shows the overall one alone.
    EXPECT_EQ(editor->cxTotTakhfif->text(), u"190,000"_s);
    EXPECT_EQ(editor->cxTotPrice->text(), u"877,000"_s);
    EXPECT_EQ(editor->CxTAkhfif->text(), u"90,000"_s);
    // The percent is taken of the gross after line discounts: 90,000 of 900,000 is 10. Taken of
    // the full 1,000,000 it would be 9.
    EXPECT_DOUBLE_EQ(editor->discountPercent(), 10.0);
    EXPECT_EQ(editor->Cx_Tax->text(), u"72,000"_s);
    EXPECT_EQ(editor->B_E_AZAFE->text(), u"5,000"_s);
    EXPECT_EQ(editor->B_E_KASR->text(), u"10,000"_s);
    EXPECT_EQ(editor->LNumPrint->text(), u"تعداد چاپ : 4"_s);
    EXPECT_EQ(editor->cxTextEdit1->text(), u"يادداشت"_s);
    EXPECT_EQ(editor->cxDesc->text(), u"شرح"_s);
    EXPECT_EQ(editor->cx_MTasvie->displayText(), u"1403/06/01"_s);
    EXPECT_EQ(editor->Label9->text(), u"1403/05/10"_s);
    EXPECT_EQ(editor->Label23->text(), QString::number(8 + 1000 + 7)) << "the voucher's M_Num";
    // For invoice 8 this is 51008. The lines test checks the same offset of 50000 between an
    // invoice's id and Id_Ghabz.
    EXPECT_EQ(editor->Label25->text(), QString::number(8 + 1000 + 50000));
    EXPECT_EQ(editor->CX_Ranande->text(), u"تحويل دهنده"_s);
    EXPECT_EQ(editor->CX_Anbar->text(), u"تحويل گيرنده"_s);

    // Line discounts that take the whole gross leave the percent as it was.
    load(u"9"_s);
    EXPECT_EQ(editor->cxTotPrice->text(), u"0"_s);
    // The editor is deliberately not reopened before invoice 9 is loaded: the 10.0 can only be the
    // value left by invoice 8.
    EXPECT_DOUBLE_EQ(editor->discountPercent(), 10.0);
}

TEST_P(UEditBillTest, LinesOfOneStatementWithTheSalesAwardLinesApart)
{
    Invoice sale = plain(TEB_FO, 3);
    // The goods kB stand on the sale twice, once as an award line marked "A" and once as an
    // ordinary line, so the split must go by the mark and not by the goods code.
    sale.lines = {{kA, 3, 1234.5, 100, u"F"_s, u"شرح خط"_s}, {kB, 1, 0, 0, u"A"_s}, {kB, 2, 2000, 400}};
    const qint64 id = issue(sale);
    // The exit row is tied to the invoice by its id, not its number; Cx_NuKhoroji is expected to
    // show the AeD_HID of 77 found through it.
    exec(u"INSERT INTO AnbarExit_D (AeD_HID, ID_FO) VALUES (77, :Id)"_s, {{u"Id"_s, id}});
    Invoice purchase = plain(TEB_KH, 3);
    purchase.lines = {{kA, 1, 1000}, {kB, 1, 0, 0, u"A"_s}};
    issue(purchase);

    open(TEB_FO);
    load(u"3"_s);
    gridkit::ListRows* lines = editor->lineRows();
    // The ASSERT stops the test here if rows are missing, because the checks below address rows 0
    // and 1 directly.
    ASSERT_EQ(lines->rowCount(), 2);
    EXPECT_EQ(lineNames(lines), (QStringList{u"شير"_s, u"ماست"_s}));
    EXPECT_EQ(lineNames(editor->awardRows()), QStringList{u"ماست"_s});
    // 3 x 1,234.5 = 3,703.5 truncated to 3,703, less the discount of 100.
    EXPECT_EQ(lines->value(0, u"Sum_Price"_s).toLongLong(), raw(3603));
    // 100 of 3,703 is about 2.7005 percent, so the exact comparison with 2.7 also requires the
    // value to be rounded.
    EXPECT_DOUBLE_EQ(lines->value(0, u"DTakhfif"_s).toDouble(), 2.7);
    EXPECT_EQ(lines->value(0, u"K_Desc"_s).toString(), u"شرح خط"_s);
    // 2 x 2,000 = 4,000 less 400 gives 3,600, and 400 of 4,000 is the 10 percent expected below.
    EXPECT_EQ(lines->value(1, u"Sum_Price"_s).toLongLong(), raw(3600));
    EXPECT_DOUBLE_EQ(lines->value(1, u"DTakhfif"_s).toDouble(), 10.0);
    EXPECT_EQ(editor->FactorID, id);
    EXPECT_EQ(editor->Id_Ghabz, id + 50000);
    EXPECT_EQ(editor->Cx_NuKhoroji->text(), u"77"_s);
    EXPECT_FALSE(editor->Cx_NuKhoroji->isHidden());

    // The purchase has the same number 3 and an "A" line too, so only the kind of the editor can
    // explain the different result.
    open(TEB_KH);
    load(u"3"_s);
    EXPECT_EQ(editor->lineRows()->rowCount(), 2) << "a purchase keeps every line in its grid";
    EXPECT_EQ(editor->awardRows()->rowCount(), 0);
    EXPECT_TRUE(editor->Cx_NuKhoroji->isHidden());
    EXPECT_TRUE(editor->Label38->isHidden());
}

TEST_P(UEditBillTest, NavigationStaysAboveZeroAndAtBothEnds)
{
    for (qint64 n : {3, 5, 9})
        issue(plain(TEB_KH, n));
    // The purchase -1 and the sale 20 are decoys: moving must pass over numbers below one and over
    // invoices of another kind.
    issue(plain(TEB_KH, -1));
    issue(plain(TEB_FO, 20));
    open(TEB_KH);
    // From 4, which is not on file, the sections 0 to 3 lead to 3, 3, 5 and 9: first, previous,
    // next and last. From "-1" or an empty text section 2 gives 5 and not 3, as if the start had
    // been the lowest number.
    const struct Case {
        QString from;
        int section;
        qint64 to;
    } cases[] = {
        {u"5"_s, 0, 3},  {u"5"_s, 1, 3},  {u"5"_s, 2, 9}, {u"5"_s, 3, 9}, {u"3"_s, 1, 3},
        {u"9"_s, 2, 9},  {u"4"_s, 0, 3},  {u"4"_s, 1, 3}, {u"4"_s, 2, 5}, {u"4"_s, 3, 9},
        {u"-1"_s, 1, 3}, {u"-1"_s, 2, 5}, {u""_s, 2, 5},  {u"x"_s, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.from + u" section "_s + QString::number(c.section)).toStdString());
        // The text is set without loading it, and the editor stays open between rows, so the move
        // has to start from what stands in the box and not from the invoice shown.
        editor->Edit1->setText(c.from);
        editor->cxHeader2SectionClick(c.section);
        EXPECT_EQ(editor->Edit1->text(), QString::number(c.to));
        EXPECT_EQ(editor->FID, c.to) << "the number is loaded";
    }
    // A kind without invoices does nothing.
    open(TEB_BKH);
    // With no invoice of this kind on file the typed 7 must stay as it is, and no number may be
    // loaded.
    editor->Edit1->setText(u"7"_s);
    editor->cxHeader2SectionClick(2);
    EXPECT_EQ(editor->Edit1->text(), u"7"_s);
    EXPECT_EQ(editor->FID, 0);
}

TEST_P(UEditBillTest, OptionGroupsFollowTheKindAndTheRights)
{
    // isHidden() reads the widget's own hide flag and works while the form is off screen;
    // isVisible() would also need every parent to be shown.
    const auto shown = [&](QWidget* w) { return !w->isHidden(); };
    for (bool granted : {true, false}) {
        for (Type_EBill kind : {TEB_FO, TEB_KH, TEB_BFO, TEB_BKH}) {
            SCOPED_TRACE(std::to_string(int(kind)) + (granted ? " granted" : " refused"));
            // All rights are cleared first, so that a right granted for one kind cannot leak into
            // the next round of the loop.
            CurrentAccess = TAccess{};
            // The kind's description names its rights as pointers to members of TAccess. A null
            // pointer means that the kind has no such right, which is why each one is tested
            // before it is written through.
            const documents::EditBillKind& k = documents::editBillKind(kind);
            for (bool TAccess::*flag : {k.seeDiscount, k.seeKeepers, k.seeCosts, k.seeAdditions,
                                        k.seeDescription, k.seeReference, k.seeTax})
                if (flag)
                    CurrentAccess.*flag = granted;
            // The editor is opened only after the rights are set, so each round sees a form built
            // under its own rights.
            open(kind);
            const bool sale = kind == TEB_FO, purchase = kind == TEB_KH, saleReturn = kind == TEB_BFO;
            EXPECT_EQ(shown(editor->TB_Takhfif), granted);
            EXPECT_EQ(shown(editor->TB_Anbardar), granted);
            EXPECT_EQ(shown(editor->Tb_Desc), granted);
            EXPECT_EQ(shown(editor->Tb_Refrence), granted);
            EXPECT_EQ(shown(editor->Tb_Maliat), granted);
            // The returns leave the costs and the additions as they were (shown on a new editor).
            EXPECT_EQ(shown(editor->TB_Hazineh), sale || purchase ? granted : true);
            EXPECT_EQ(shown(editor->TB_Kasry_Ezafi), sale || purchase ? granted : true);
            // From here on the kind alone decides; the expected values are the same in the granted
            // and the refused round.
            EXPECT_EQ(shown(editor->Tb_Driver), sale);
            EXPECT_EQ(shown(editor->TB_Personnel), sale || saleReturn);
            EXPECT_EQ(shown(editor->cx_MTasvie), sale);
            EXPECT_EQ(shown(editor->Sp_Reason), saleReturn);
            EXPECT_EQ(editor->ShowLAward, sale);
        }
    }
    // The returns' openers hide the costs and the discount columns.
    open(TEB_BFO);
    editor->UnVisibleTakhfif();
    EXPECT_TRUE(editor->TB_Hazineh->isHidden());
    EXPECT_TRUE(editor->GvKala->isColumnHidden(6));
    EXPECT_TRUE(editor->GvKala->isColumnHidden(7));
    // Column 5 is checked to show that the hiding begins at column 6 and takes no neighbour with
    // it.
    EXPECT_FALSE(editor->GvKala->isColumnHidden(5));
}

TEST_P(UEditBillTest, ThreePrintsCountThreeAndAPrintThatDidNotGoOutCountsNothing)
{
    issue(plain(TEB_FO, 6));
    QTemporaryDir folder;
    // Only the sale template is written; a print that asked for another report would not find its
    // file.
    writeTemplates(folder, {u"F_FO_S"_s});
    open(TEB_FO);
    load(u"6"_s);
    ASSERT_EQ(counter(6), 0);
    CoOptions.PrintOutputKind = POK_Screen; // each print goes to a preview
    ScriptedDialogs none;                   // and shows no message
    for (int i = 0; i < 3; ++i) {
        editor->dxButton4->click();
        // The preview of each round is deleted before the next print, so that no window is left
        // over from the loop.
        if (FDM1->Reports->lastPreview)
            delete FDM1->Reports->lastPreview.data();
    }
    // The stored counter and the label are checked separately: one could be raised without the
    // other.
    EXPECT_EQ(counter(6), 3);
    EXPECT_EQ(editor->LNumPrint->text(), u"تعداد چاپ : 3"_s);
    report::Report& rep = FDM1->Reports->frxReport1;
    // The report object keeps the variables and bindings of the last print, so they can still be
    // read after the previews are gone.
    EXPECT_EQ(rep.variable(u"NuFactor"_s).toLongLong(), 6);
    EXPECT_EQ(rep.variable(u"azghablvisible"_s).toString(), u"False"_s);
    ASSERT_TRUE(rep.isBound(u"Header"_s));
    ASSERT_TRUE(rep.isBound(u"Lines"_s));

    {
        // The export's save dialog cancelled: nothing went out.
        CoOptions.PrintOutputKind = POK_Xml;
        ScriptedDialogs dialogs;
        // The answer 0 rejects the dialog. The print had started by then, so the counter may be
        // raised only once the output has succeeded.
        dialogs.answer(0);
        editor->PrintBillByNumber(u"6"_s);
        EXPECT_EQ(counter(6), 3);
    }
    {
        QTemporaryDir empty;
        // The folder is swapped for an empty one, so the template written above is no longer found
        // and the print fails before any output.
        FDM1->Reports->ReportFolder = empty.path();
        CoOptions.PrintOutputKind = POK_Screen;
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        editor->PrintBillByNumber(u"6"_s);
        // The ASSERT guards the access to the first message on the next line, of which only the
        // beginning is compared.
        ASSERT_EQ(messages(dialogs).size(), 1u);
        EXPECT_TRUE(messages(dialogs)[0].startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد"_s));
        EXPECT_EQ(counter(6), 3);
        EXPECT_EQ(editor->LNumPrint->text(), u"تعداد چاپ : 3"_s);
    }
}

TEST_P(UEditBillTest, TheSalePrintShowsItsLinesAndTheNotePrintItsNote)
{
    Invoice inv = plain(TEB_FO, 2);
    inv.lines = {{kA, 2, 1500}, {kB, 1, 700}};
    // The header sum is given by hand and agrees with the lines: 2 x 1,500 + 700 = 3,700.
    inv.header = {{u"SumPrice"_s, raw(3700)}};
    issue(inv);
    QTemporaryDir folder;
    writeTemplates(folder, {u"F_FO_S"_s, u"Havaleh_Kala_M"_s});
    open(TEB_FO);
    load(u"2"_s);
    // The switch is global and covers both prints below; it is put back after the second so that
    // later tests print normally.
    report::ReportDesignMode = true; // the desk shows the template instead of printing it
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    editor->PrintBillByNumber(u"2"_s);
    // Both prints use this one report object, so the reference stays valid and shows whichever
    // template was loaded last.
    report::Report& rep = FDM1->Reports->frxReport1;
    // In design mode nothing has been printed, so the test prepares the pages itself before it can
    // search them for text.
    rep.prepare();
    ASSERT_GE(rep.prepared().pageCount(), 1);
    // The goods name comes from the second line and the party's name from the header, so finding
    // both shows that the two data sets reached the page.
    EXPECT_TRUE(rep.prepared().pages[0].containsText(u"ماست"_s));
    EXPECT_TRUE(rep.prepared().pages[0].containsText(u"شرکت نمونه"_s));
    EXPECT_EQ(counter(2), 0) << "a template designed is not a print";
    editor->SpeedButton3Click();
    report::ReportDesignMode = false;
    // The note print must carry the number shown in Label25, not the invoice number that the sale
    // print used.
    EXPECT_EQ(rep.variable(u"NuGhabz"_s).toLongLong(), editor->Label25->text().toLongLong());
    EXPECT_EQ(rep.variable(u"Basic"_s).toInt(), 1);
    rep.prepare();
    EXPECT_TRUE(rep.prepared().pages[0].containsText(u"تحويل گيرنده"_s));
}

TEST_P(UEditBillTest, TheNoteAndTheDescriptionAreWrittenToTheShownInvoice)
{
    issue(plain(TEB_BKH, 5));
    // The second invoice is never loaded; it is there to show that an update reaches the shown
    // invoice alone.
    issue(plain(TEB_BKH, 6));
    open(TEB_BKH);
    load(u"5"_s);
    // The button works as a toggle: the first click opens the note for editing, the second writes
    // it and locks it again.
    editor->SpeedButton4Click();
    EXPECT_TRUE(editor->cxTextEdit1->isEnabled());
    // The quote and the SQL words after it must be stored as ordinary text. Joined into the
    // statement they would end the string early and could alter its condition, which the check of
    // invoice 6 would reveal.
    editor->cxTextEdit1->setText(u"يادداشت تازه' OR 1=1 --"_s);
    editor->SpeedButton4Click();
    EXPECT_FALSE(editor->cxTextEdit1->isEnabled());
    // The description has the same toggle but is locked by being read-only, whereas the note is
    // locked by being disabled.
    editor->SpeedButton5Click();
    EXPECT_FALSE(editor->cxDesc->isReadOnly());
    editor->cxDesc->setText(u"شرح تازه"_s);
    editor->SpeedButton5Click();
    EXPECT_TRUE(editor->cxDesc->isReadOnly());
    // The texts are read back from the table by invoice number, so the check does not depend on
    // what the editor still displays.
    const auto texts = [&](qint64 n) {
        const auto r = y->year->query(u"SELECT Note, BKH_Desc FROM H_BKH WHERE NuBKH = :N"_s, {{u"N"_s, n}});
        return QStringList{r.rows[0][0].toString(), r.rows[0][1].toString()};
    };
    EXPECT_EQ(texts(5), (QStringList{u"يادداشت تازه' OR 1=1 --"_s, u"شرح تازه"_s}));
    EXPECT_EQ(texts(6), (QStringList{QString(), QString()}));
}

TEST_P(UEditBillTest, ReferenceDataAreSavedAndABadDateIsRefusedOnLeaving)
{
    issue(plain(TEB_FO, 4));
    open(TEB_FO);
    load(u"4"_s);
    // The link id is taken while the invoice is shown; it is the key under which the saved
    // reference row is looked up at the end.
    const qint64 link = qint64(editor->SelectedFactorLinkID);
    editor->RzToolButton1Click();
    EXPECT_FALSE(editor->cx_RefNu->isReadOnly());
    editor->cx_RefNu->setText(u"R-9"_s);
    editor->cx_RefDate->setText(u"1403/13/40"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // A false return together with one message marks the refusal. The field is not corrected
        // afterwards, so the save below still meets the bad date.
        EXPECT_FALSE(editor->cx_RefDateExit());
        EXPECT_EQ(messages(dialogs), QStringList{TFEditBill::BadDateText()});
    }
    editor->cx_RefNote->setText(u"مرجع"_s);
    // The due date is saved by the same button but goes to Usance in H_FO, while the three
    // reference fields go to LinkNumber.
    editor->cx_MTasvie->setText(u"1403/07/01"_s);
    editor->RzToolButton1Click();
    EXPECT_TRUE(editor->cx_RefNu->isReadOnly());
    const auto r = y->year->query(u"SELECT RefNu, RefShDate, RefNote FROM LinkNumber WHERE LinkId = :L"_s,
                                  {{u"L"_s, link}});
    EXPECT_EQ((QStringList{r.rows[0][0].toString(), r.rows[0][1].toString(), r.rows[0][2].toString()}),
              (QStringList{u"R-9"_s, QString(), u"مرجع"_s}))
        << "an invalid reference date is stored empty";
    EXPECT_EQ(scalar(u"SELECT Usance FROM H_FO WHERE NuFO = 4"_s).toString(), u"1403/07/01"_s);
    EXPECT_EQ(editor->cx_MTasvie->displayText(), u"1403/07/01"_s);
}

TEST_P(UEditBillTest, EveryKindFitsTheMainFormsWorkAreaAtTheSmallestScreen)
{
    // At 1366 x 768 the main form leaves about 660 pixels between its ribbon and its status bar, and the
    // MDI frame takes its title and borders from them: the form must not ask for more.
    for (const Type_EBill kind : {TEB_FO, TEB_KH, TEB_BFO, TEB_BKH}) {
        open(kind);
        // The limit of 620 leaves 40 of the 660 pixels for the frame; the width limit is 1366 - 16
        // = 1350.
        EXPECT_LE(editor->minimumSize().height(), 620) << int(kind);
        EXPECT_LE(editor->minimumSize().width(), 1366 - 16) << int(kind);
        // minimumSize() is the limit set on the form and minimumSizeHint() what its layout needs;
        // either one could keep the form too tall.
        EXPECT_LE(editor->minimumSizeHint().height(), 620) << int(kind);
    }
}

TEST_P(UEditBillTest, AShownSaleIsPicturedForTheRecord)
{
    Invoice inv = plain(TEB_FO, 11);
    inv.lines = {{kA, 2, 1500, 0, u"F"_s, u"شرح"_s}, {kB, 1, 2500}};
    // The sums fit the lines: 2 x 1,500 + 2,500 = 5,500, and with the tax of 495 the total checked
    // at the end is 5,995.
    inv.header = {{u"SumPrice"_s, raw(5500)}, {u"Sum_Tax"_s, raw(495)}};
    issue(inv);
    open(TEB_FO);
    editor->setWindowTitle(u"اصلاح فاکتور فروش"_s);
    load(u"11"_s);
    editor->resize(1200, 700);
    editor->show();
    // The pending layout and paint events are handled first, so that the picture shows the form at
    // its new size.
    QCoreApplication::processEvents();
    const QImage picture = editor->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    const QString folder = QCoreApplication::applicationDirPath() + u"/artefacts"_s;
    QDir().mkpath(folder);
    // The engine's name goes into the file name, so the run on one engine does not overwrite the
    // picture of the other.
    const QString engine = GetParam() == engine::EngineKind::Sqlite ? u"sqlite"_s : u"postgres"_s;
    EXPECT_TRUE(picture.save(folder + u"/editbill-sale-"_s + engine + u".png"_s));
    EXPECT_EQ(editor->cxTotPrice->text(), u"5,995"_s);
    editor->hide();
}

} // namespace

// A TEST_P case runs only when its suite is instantiated, so this line must stay after the cases
// of the class.
OUTLET_ON_FORM_ENGINES(UEditBillTest);

} // namespace editbilltest
