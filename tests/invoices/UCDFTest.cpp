// The invoice-source picker on both engines: which documents each source lists (party, kind, exporter,
// a cancelled invoice whose account is gone), the lines of the current document only (a line without a
// stock row left out), the delete box the caller reads, and OK on an empty list.
#include "ItemDetailsFixture.h"

#include "core/ui/InvoiceSourcePicker.h"
#include "invoices/UCDF.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// SetUp() gives the first two codes an account. The third is used by draft 22 alone and never gets
// one.
const QString kP1 = u"10300001"_s;
const QString kP2 = u"10300002"_s;
const QString kGone = u"10300009"_s; // an account no longer in the chart

// SetUp() fills notes and drafts that differ in one respect at a time, so that each filter of the
// picker has a row to keep and a row to drop. Most tests build the form through open() and read
// its lists directly, without running it as a dialog. The test of the caller's side goes through
// PickInvoiceSource() instead, with a scripted answer acting on the form while it is open.
class UCDFTest : public ItemDetailsFixture
{
protected:
    void SetUp() override
    {
        ItemDetailsFixture::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so without this
        // check the inserts would go on against a half-built database.
        if (HasFatalFailure())
            return;
        // The first name is stored with two leading blanks on purpose; later tests expect it back
        // without them.
        for (const auto& [code, name] : {std::pair{kP1, u"  مشتري يک"_s}, {kP2, u"مشتري دو"_s}})
            exec(
                uR"sql(INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) VALUES (:C, :N, 4, '103'))sql"_s,
                {{u"C"_s, code}, {u"N"_s, name}});
        // Notes: 1 and 2 issue notes of P1 and of nobody, 3 an issue note of P2, 4 a receipt note of P1.
        for (const auto& [id, kind, party] : {std::tuple{1, 7, QVariant(kP1)},
                                              {2, 7, QVariant()},
                                              {3, 7, QVariant(kP2)},
                                              {4, 8, QVariant(kP1)}})
            exec(uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, Taraf_AccCode,
                            SenderName)
                        VALUES (:Id, :Id, :Type, :Kind, '1403/02/01', :Party, 'فرستنده'))sql"_s,
                 {{u"Id"_s, id}, {u"Type"_s, kind == 7 ? 1 : 0}, {u"Kind"_s, kind}, {u"Party"_s, party}});
        // Note 1 is the only one with a line; its quantity of 3 is read back in the test of the
        // lines.
        exec(
            uR"sql(INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1) VALUES (1, 1, '201', :K, 3))sql"_s,
            {{u"K"_s, kUnit}});
        // Drafts by (id, kind, type, number, party, exporter).
        struct Draft {
            // An empty QVariant in party or exporter is bound as NULL, which is how a draft
            // without a party is made.
            int id;
            const char *kind, *type;
            int number;
            QVariant party, exporter;
        };
        // The tens digit of the number groups the drafts: 1x temporary, 2x cancelled, 3x
        // proformas, 4x orders. Numbers differ from ids, so a list showing ids by mistake would
        // fail.
        const std::vector<Draft> drafts{
            {1, "0", "1", 11, {}, {}},        // temporary sale
            {2, "0", "2", 12, {}, {}},        // temporary sales return
            {3, "0", "3", 13, {}, {}},        // temporary purchase return
            {4, "4", "1", 21, kP1, {}},       // cancelled sale
            {5, "4", "1", 22, kGone, {}},     // cancelled sale whose account is gone
            {6, "1", "1", 31, kP1, u"APP"_s}, // sale proforma of P1
            {7, "1", "1", 32, kP2, u"APP"_s}, // sale proforma of P2
            {8, "1", "0", 33, kP1, u"APP"_s}, // purchase proforma of P1
            {9, "2", "0", 41, kP1, u"APP"_s}, // orders by exporter
            {10, "2", "0", 42, kP2, u"APK"_s}, {11, "2", "0", 43, kP1, u"WEB"_s},
        };
        // Every header says 2 items whatever lines it has, which lets a test tell the header's
        // count from the number of lines listed.
        for (const Draft& d : drafts)
            exec(
                uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft, Draftt_AccCode, Exporter, Items, Tot_Price)
                        VALUES (:Id, :K, :T, :N, :P, :E, 2, 50000000))sql"_s,
                {{u"Id"_s, d.id},
                 {u"K"_s, QString::fromLatin1(d.kind)},
                 {u"T"_s, QString::fromLatin1(d.type)},
                 {u"N"_s, d.number},
                 {u"P"_s, d.party},
                 {u"E"_s, d.exporter}});
        // Proforma 31: a line in stock and one whose item has no stock row in its warehouse.
        exec(uR"sql(DELETE FROM Inventory WHERE A_Code = '202' AND K_Code = :K)sql"_s, {{u"K"_s, kBoxed}});
        // Both lines belong to draft id 6, which is number 31. No other draft gets lines, so
        // number 32 has an empty line list.
        for (const auto& [row, a, k] : {std::tuple{1, kCtrl, kUnit}, {2, kFree, kBoxed}})
            exec(uR"sql(INSERT INTO D_Draft (RowID, D_Id, A_Code, K_Code, K_Qty1, Price, Sum_Price)
                        VALUES (:R, 6, :A, :K, 2, 10000000, 20000000))sql"_s,
                 {{u"R"_s, row}, {u"A"_s, a}, {u"K"_s, k}});
    }

    // The filters are set before FormShow(), which is called by hand because the form is never
    // executed here. The defaults stand for no party, sales, and sale proformas. The caller owns
    // the form.
    std::unique_ptr<TFCDF> open(TCDF source, const QString& party = {}, TPM movaghat = TPM::TPM_Forosh,
                                TPF pish = TPF::TPF_Forosh)
    {
        auto picker = std::make_unique<TFCDF>();
        picker->TypeCDF = source;
        picker->TypeMovaghat = movaghat;
        picker->TypePish = pish;
        picker->Taraf_AccCode = party;
        picker->FormShow();
        return picker;
    }
    // Values come in list order, so comparing with an expected list checks the sorting as well as
    // the selection. A NULL becomes an empty string.
    static QStringList listed(const TFCDF& p, const char* column)
    {
        QStringList out;
        for (int i = 0; i < p.Documents().rowCount(); ++i)
            out << p.Documents().value(i, QLatin1String(column)).toString();
        return out;
    }
};

TEST_P(UCDFTest, EachSourceListsItsDocuments)
{
    // movaghat matters to the temporary invoice cases and pish to the proforma cases; the other
    // cases pass the sales values just to fill the fields.
    struct Case {
        const char* what;
        TCDF source;
        QString party;
        TPM movaghat;
        TPF pish;
        const char* exporterButton; // null: every order
        const char* column;
        QStringList expected;
    };
    // The party does not narrow every source. Temporary sales are asked for with a party, yet
    // draft 11, which has none, is expected. Issue notes keep those of nobody beside the party's
    // own, giving 1 and 2, while proformas keep the party's alone, giving 31 without 32.
    const std::vector<Case> cases{
        {"issue notes of the party and of nobody",
         TCDF::CDF_Havaleh,
         kP1,
         TPM::TPM_Forosh,
         TPF::TPF_Forosh,
         nullptr,
         "NuGhabz",
         {u"1"_s, u"2"_s}},
        {"issue notes without a party",
         TCDF::CDF_Havaleh,
         {},
         TPM::TPM_Forosh,
         TPF::TPF_Forosh,
         nullptr,
         "NuGhabz",
         {u"1"_s, u"2"_s, u"3"_s}},
        {"receipt notes",
         TCDF::CDF_Resid,
         kP1,
         TPM::TPM_Forosh,
         TPF::TPF_Forosh,
         nullptr,
         "NuGhabz",
         {u"4"_s}},
        {"temporary sales",
         TCDF::CDF_Draft,
         kP1,
         TPM::TPM_Forosh,
         TPF::TPF_Forosh,
         nullptr,
         "NuDraft",
         {u"11"_s}},
        {"temporary sales returns",
         TCDF::CDF_Draft,
         {},
         TPM::TPM_BFO,
         TPF::TPF_Forosh,
         nullptr,
         "NuDraft",
         {u"12"_s}},
        {"temporary purchase returns",
         TCDF::CDF_Draft,
         {},
         TPM::TPM_BKH,
         TPF::TPF_Forosh,
         nullptr,
         "NuDraft",
         {u"13"_s}},
        {"cancelled sales whose account exists",
         TCDF::CDF_Deleted,
         {},
         TPM::TPM_Forosh,
         TPF::TPF_Forosh,
         nullptr,
         "NuDraft",
         {u"21"_s}},
        {"sale proformas of the party only",
         TCDF::CDF_PishFactor,
         kP1,
         TPM::TPM_Forosh,
         TPF::TPF_Forosh,
         nullptr,
         "NuDraft",
         {u"31"_s}},
        {"sale proformas of every party",
         TCDF::CDF_PishFactor,
         {},
         TPM::TPM_Forosh,
         TPF::TPF_Forosh,
         nullptr,
         "NuDraft",
         {u"31"_s, u"32"_s}},
        {"purchase proformas",
         TCDF::CDF_PishFactor,
         {},
         TPM::TPM_Forosh,
         TPF::TPF_Kharid,
         nullptr,
         "NuDraft",
         {u"33"_s}},
        {"orders of the party",
         TCDF::CDF_Sefaresh,
         kP1,
         TPM::TPM_Forosh,
         TPF::TPF_Forosh,
         nullptr,
         "NuDraft",
         {u"41"_s, u"43"_s}},
        {"orders from the Android application",
         TCDF::CDF_Sefaresh,
         {},
         TPM::TPM_Forosh,
         TPF::TPF_Forosh,
         "APK",
         "NuDraft",
         {u"42"_s}},
        {"orders from the web",
         TCDF::CDF_Sefaresh,
         {},
         TPM::TPM_Forosh,
         TPF::TPF_Forosh,
         "WEB",
         "NuDraft",
         {u"43"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = open(c.source, c.party, c.movaghat, c.pish);
        if (c.exporterButton) {
            const QString e = QString::fromLatin1(c.exporterButton);
            // A name other than APK or WEB selects the RzApp button.
            QRadioButton* b = e == u"APK" ? p->RzApk : e == u"WEB" ? p->RzWeb : p->RzApp;
            // click() emits the clicked signal as a user's press does, which setChecked() would
            // not.
            b->click();
        }
        EXPECT_EQ(listed(*p, c.column), c.expected);
        EXPECT_EQ(p->Label1->text(), TFCDF::HeadingText(c.source));
    }
    // The exporter filter goes back to every order.
    auto orders = open(TCDF::CDF_Sefaresh);
    // Narrowing to one exporter first makes the return meaningful: the list must grow from 42 back
    // to all three orders.
    orders->RzApk->click();
    orders->RzAll->click();
    EXPECT_EQ(listed(*orders, "NuDraft"), (QStringList{u"41"_s, u"42"_s, u"43"_s}));
    // The party's name is shown without its leading blanks; a note without a party has an empty name.
    auto notes = open(TCDF::CDF_Havaleh, kP1);
    // Note 2 has no party to look up, yet its row must stay in the list. The null name it may give
    // compares equal to the empty string.
    EXPECT_EQ(listed(*notes, "Acc_Name"), (QStringList{u"مشتري يک"_s, u""_s}));
}

TEST_P(UCDFTest, LinesAreTheCurrentDocumentsInStock)
{
    auto p = open(TCDF::CDF_PishFactor);
    // Moving the current row is what changes the lines, so the move is asserted before they are
    // read.
    ASSERT_TRUE(p->LocateRow(u"NuDraft"_s, 31));
    ASSERT_EQ(p->Lines().rowCount(), 1); // the line without a stock row is left out
    EXPECT_EQ(p->Lines().value(0, u"K_Code"_s).toString(), kUnit);
    // The label shows the header's count of 2, although one line is listed above.
    EXPECT_EQ(p->LItems->text(), u"2"_s);
    ASSERT_TRUE(p->LocateRow(u"NuDraft"_s, 32));
    // Draft 32 has no lines, so the line of draft 31 must disappear when the current row moves.
    EXPECT_EQ(p->Lines().rowCount(), 0);

    auto notes = open(TCDF::CDF_Havaleh, kP1);
    ASSERT_TRUE(notes->LocateRow(u"NuGhabz"_s, 1));
    ASSERT_EQ(notes->Lines().rowCount(), 1);
    EXPECT_EQ(notes->Lines().value(0, u"K_Qty1"_s).toDouble(), 3);
    EXPECT_EQ(notes->LSender->text(), u"فرستنده"_s);
}

TEST_P(UCDFTest, CallerReadsTheChosenRowAndTheDeleteBox)
{
    // untick says whether the script clears the box, and deleteSource is what the caller must then
    // receive. The box starts ticked for a temporary invoice.
    struct Case {
        const char* what;
        TCDF source;
        bool untick;
        const char* column;
        QVariant value;
        bool deleteSource;
    };
    const std::vector<Case> cases{
        {"a temporary invoice, box left ticked", TCDF::CDF_Draft, false, "NuDraft", 11, true},
        {"a temporary invoice, box cleared", TCDF::CDF_Draft, true, "NuDraft", 11, false},
        {"a proforma: the box is hidden and cleared", TCDF::CDF_PishFactor, false, "NuDraft", 32, false},
        {"an issue note", TCDF::CDF_Havaleh, false, "NuGhabz", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDialogs dialogs;
        // The script runs while PickInvoiceSource() has the form open, and its return value of 1
        // closes it as accepted. The checks inside use EXPECT, since the ASSERT macros need a
        // function returning void.
        dialogs.answer([&](QDialog& d) {
            auto& p = dynamic_cast<TFCDF&>(d);
            // isVisibleTo() tells whether the box would show along with its form, so it does not
            // depend on the form being on screen.
            EXPECT_EQ(p.Chk_DelResource->isVisibleTo(&p), c.source == TCDF::CDF_Draft);
            if (c.untick)
                p.Chk_DelResource->setChecked(false);
            // The row that is current when the form closes is the one the caller gets.
            EXPECT_TRUE(p.LocateRow(QLatin1String(c.column), c.value));
            return 1;
        });
        InvoiceSourceRequest request;
        request.source = c.source;
        const InvoiceSourceAnswer a = PickInvoiceSource(request);
        ASSERT_TRUE(a.available);
        ASSERT_TRUE(a.chosen);
        // Both sides are compared as text, so the number 11 matches whatever numeric type the
        // column returns.
        EXPECT_EQ(a.row.value(QLatin1String(c.column)).toString(), c.value.toString());
        EXPECT_EQ(a.deleteSource, c.deleteSource);
    }
    // A proforma answers its party's name and account.
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& d) {
        dynamic_cast<TFCDF&>(d).LocateRow(u"NuDraft"_s, 31);
        return 1;
    });
    InvoiceSourceRequest request;
    request.source = TCDF::CDF_PishFactor;
    const InvoiceSourceAnswer a = PickInvoiceSource(request);
    // The name comes back trimmed here too, though it is stored with leading blanks.
    EXPECT_EQ(a.row.value(u"Taraf"_s).toString(), u"مشتري يک"_s);
    EXPECT_EQ(a.row.value(u"Taraf_AccCode"_s).toString(), kP1);
}

TEST_P(UCDFTest, OkOnAnEmptyListStaysOpen)
{
    // Lines are removed before headers so that no line is left without its document. With the kind
    // 4 drafts gone, the cancelled list is empty.
    exec(u"DELETE FROM D_Draft"_s);
    exec(u"DELETE FROM H_Draft WHERE D_Kind = '4'"_s);
    auto p = open(TCDF::CDF_Deleted);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // -1 is a result that neither button gives, so finding it unchanged after OK proves the form
    // did not close.
    p->setResult(-1);
    p->dxButton2Click();
    EXPECT_EQ(p->result(), -1);
    // The count is asserted first because the next check indexes the first dialog.
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.contains(TFCDF::NothingToIssueText()));
    p->dxButton1Click();
    // The other button still closes the form on an empty list, with result 2 rather than the 1 of
    // an accepted choice.
    EXPECT_EQ(p->result(), 2);
}

OUTLET_ON_FORM_ENGINES(UCDFTest);

} // namespace
