// The invoice editor's further commands on both engines: transfer files by kind and in a correction, read
// back equal; the due-date averaging; the goods-name search and F6; the profit view; the money receipt of
// number 0; the payment link only for a sale.
#include "EditBillFixture.h"

#include "base/SolarDate.h"
#include "core/data/PersistedRecordset.h"
#include "core/data/UDM2.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InvoiceEditorOperations.h"
#include "core/ui/ListRows.h"
#include "core/ui/UShareFormPrint.h"
#include "core/ui/UShareFormSearch.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using editbilltest::EditBillFixture;
using editbilltest::messages;
using testsupport::ScriptedDialogs;

namespace
{

// Adds to the common fixture a private transfer folder, stock for both goods and the right to edit
// every kind, and clears the global hooks that a case may have set.
class UEditBillToolsTest : public EditBillFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because the inserts and the rights below need the database and the
        // session it prepares.
        EditBillFixture::SetUp();
        // The folder is a global setting: it is kept here and put back in TearDown, so that other
        // tests do not write into a deleted directory.
        savedFolder = TransferFileFolder;
        // QTemporaryDir::path() has no slash at its end, so one is added to make the setting a
        // complete folder prefix.
        TransferFileFolder = dir.path() + u"/"_s;
        for (const QString& kala : {kA, kB})
            exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('100', :K, 20)"_s,
                 {{u"K"_s, kala}});
        for (AccessToAmaliat* r : {&CurrentAccess.F_FO_Access, &CurrentAccess.F_KH_Access,
                                   &CurrentAccess.F_BFO_Access, &CurrentAccess.F_BKH_Access})
            r->insert(TypeAmaliat::FA_Edit);
    }
    void TearDown() override
    {
        // The handlers registered by the cases capture local variables by reference, so they must
        // be gone before the next case can call them. This also covers a case that an ASSERT ended
        // early.
        for (const char* op : {kInvoiceDueDateAverageOperation, kSendPaymentLinkOperation})
            UnregisterForm(QLatin1String(op));
        TransferFileFolder = savedFolder;
        FDM2 = nullptr; // a case's own data module
        CounterPartyPickerHook.withdraw();
        // The base is torn down last, the reverse of SetUp.
        EditBillFixture::TearDown();
    }
    std::optional<persisted::Recordset> readFile(const QString& name)
    {
        // A file that cannot be opened gives nullopt, so callers assert that there is a value
        // before they read it.
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return persisted::readRecordset(f.readAll());
    }
    // Types the text into the goods-name search box.
    static void typeSearch(ScriptedDialogs& dialogs, const QString& text)
    {
        // The answer runs later, when the dialog opens, so the text is captured by value. Answers
        // are used up in the order they were queued, which is why a search text is queued before
        // the message that follows it.
        dialogs.answer([text](QDialog& d) {
            d.findChild<QLineEdit*>(u"Edit"_s)->setText(text);
            return MrOk;
        });
    }

    // As a member the folder lasts for the whole case, and it is deleted with its files when the
    // fixture goes.
    QTemporaryDir dir;
    QString savedFolder;
};

TEST_P(UEditBillToolsTest, TransferFilesAreNamedByKindAndReadBackEqual)
{
    // The two flags say which optional columns the kind's file must have: profit for the sale
    // alone of these three, the discount percent for the sale and the purchase.
    struct Case {
        Type_EBill kind;
        qint64 number;
        QString file;
        bool profit, percent;
    };
    const Case cases[] = {{TEB_FO, 125, u"F_FO_125.FFO"_s, true, true},
                          {TEB_BKH, 7, u"F_BKH_7.FBKH"_s, false, false},
                          {TEB_KH, 3, u"F_KH_3.FKH"_s, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        Invoice inv = plain(c.kind, c.number);
        inv.lines = {{kA, 2, 1500, 300, u"F"_s, u"تازه"_s}, {kB, 1, 2500}};
        issue(inv);
        TFEditBill& e = open(c.kind);
        load(QString::number(c.number));
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(e.Xml1Click());
        EXPECT_EQ(messages(dialogs), QStringList{u"اطلاعات مورد نظر به درستي به فابل منتقل شد"_s});
        const auto read = readFile(c.file);
        ASSERT_TRUE(read.has_value());
        // The file is compared whole with the recordset the editor hands out; the single values
        // below then check that this recordset is itself right.
        EXPECT_EQ(*read, e.LinesRecordset());
        // A negative index means that the field is absent, so the comparison turns presence into
        // the flag of the table.
        EXPECT_EQ(read->fieldIndex(u"K_Profit"_s) >= 0, c.profit);
        EXPECT_EQ(read->fieldIndex(u"DTakhfif"_s) >= 0, c.percent);
        ASSERT_EQ(read->rows.size(), 2);
        const auto& first = read->rows[0];
        // Values are found by field name, since the optional columns differ from kind to kind and
        // positions could shift.
        EXPECT_EQ(first[read->fieldIndex(u"K_Code"_s)].toString(), kA);
        EXPECT_EQ(first[read->fieldIndex(u"K_Name1"_s)].toString(), u"شير"_s);
        EXPECT_EQ(first[read->fieldIndex(u"K_Desc"_s)].toString(), u"تازه"_s);
        EXPECT_DOUBLE_EQ(first[read->fieldIndex(u"K_Qty1"_s)].toDouble(), 2);
        EXPECT_EQ(first[read->fieldIndex(u"Price"_s)].toLongLong(), raw(1500));
        // 2 x 1,500 = 3,000 less the discount of 300 gives 2,700.
        EXPECT_EQ(first[read->fieldIndex(u"Sum_Price"_s)].toLongLong(), raw(2700));
    }
}

TEST_P(UEditBillToolsTest, ACorrectionsTransferFileHoldsTheTemporaryLines)
{
    issueReturn(9);
    TFEditBill& e = open(TEB_BFO);
    load(u"9"_s);
    {
        // The inner block ends this set of dialogs before the next one is made, so the messages of
        // the two steps stay apart.
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the correction-mode message
        e.dxButton3Click();
    }
    // A temporary number above zero shows that the correction has begun; without it the file would
    // hold the issued lines and the test would prove nothing.
    ASSERT_GT(e.TmpNumber, 0);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(e.Xml1Click());
    // The file is still named after the issued number 9, although its lines come from the
    // temporary copy.
    const auto read = readFile(u"F_BFO_9.FBFO"_s);
    ASSERT_TRUE(read.has_value());
    QStringList names;
    for (const persisted::Field& f : read->fields)
        names << f.name;
    // The whole list is compared, so a column added, dropped or moved in the correction's file
    // fails here.
    EXPECT_EQ(names,
              (QStringList{u"K_KalaRowId"_s, u"A_Code"_s,   u"K_Code"_s,  u"K_Desc"_s,    u"K_Qty1"_s,
                           u"K_Qty2"_s,      u"Price"_s,    u"Takhfif"_s, u"CtrMojodi"_s, u"Sum_Price"_s,
                           u"K_Name1"_s,     u"Name"_s,     u"A_Name"_s,  u"K_Profit"_s,  u"K_Tax"_s,
                           u"K_Duty"_s,      u"K_Height"_s, u"K_Width"_s, u"K_Num"_s,     u"K_Thickness"_s,
                           u"DTakhfif"_s}));
    EXPECT_EQ(*read, e.LinesRecordset());
    // The copy's own line ids, not the issued ones.
    const qint64 firstTemp =
        scalar(u"SELECT MIN(RowID) FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, e.TmpNumber}}).toLongLong();
    // Column 0 is K_KalaRowId, as the list above fixes, so this value can be compared with the
    // lowest RowID of the copy.
    EXPECT_EQ(read->rows[0][0].toLongLong(), firstTemp);
}

TEST_P(UEditBillToolsTest, AnInvoiceWithoutLinesWritesNoFileAndOpensNoAveraging)
{
    Invoice inv = plain(TEB_FO, 4);
    // The header stays on file without lines, so the invoice can still be loaded but has nothing
    // to export or to average.
    inv.lines.clear();
    issue(inv);
    int averaged = 0;
    RegisterFormOperation(QLatin1String(kInvoiceDueDateAverageOperation), [&](const QVariantList&) {
        ++averaged;
        return QVariant();
    });
    TFEditBill& e = open(TEB_FO);
    load(u"4"_s);
    // No answer is queued: both commands are expected to stop quietly, without telling the user.
    ScriptedDialogs none;
    EXPECT_FALSE(e.Xml1Click());
    e.N2Click();
    EXPECT_FALSE(QFile::exists(dir.filePath(u"F_FO_4.FFO"_s)));
    EXPECT_EQ(averaged, 0);
}

TEST_P(UEditBillToolsTest, TheAveragingPutsTermItemsOnTheirDueDateAndTheRestInCash)
{
    // Only kB gets a term of 30 days; kA keeps none and so counts as cash. It is set before the
    // invoice is loaded.
    exec(u"UPDATE KalaId SET K_SalePeriod = 30 WHERE K_Code = :K"_s, {{u"K"_s, kB}});
    Invoice inv = plain(TEB_FO, 6);
    inv.lines = {{kA, 2, 1500}, {kB, 1, 2500}};
    issue(inv);
    TFEditBill& e = open(TEB_FO);
    load(u"6"_s);
    TFEditBill::DueDateLines lines;
    ASSERT_TRUE(e.FillDueDates(lines));
    // Cash is kA with 2 x 1,500 = 3,000 and credit is kB with 2,500; only the term item gets a row
    // of its own.
    EXPECT_EQ(lines.cash, Currency::fromUnits(3000));
    EXPECT_EQ(lines.credit, Currency::fromUnits(2500));
    ASSERT_EQ(lines.rows.size(), 1u);
    // The fifth month has 31 days: 21 days lead from the 10th to its end, and the other 9 give the
    // 9th of the sixth month.
    EXPECT_EQ(lines.rows[0].date, u"1403/06/09"_s); // 30 days after 1403/05/10
    EXPECT_EQ(lines.rows[0].price, Currency::fromUnits(2500));
    EXPECT_EQ(lines.rows[0].name, u"ماست"_s);
    QVariantList seen;
    RegisterFormOperation(QLatin1String(kInvoiceDueDateAverageOperation), [&](const QVariantList& args) {
        seen = args;
        return QVariant();
    });
    e.N2Click();
    // The operation receives the due-date rows first, then the cash and the credit sum as raw
    // amounts, in that order.
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0].toList().size(), 1);
    EXPECT_EQ(seen[1].toLongLong(), raw(3000));
    EXPECT_EQ(seen[2].toLongLong(), raw(2500));
}

TEST_P(UEditBillToolsTest, TheGoodsNameSearchWalksTheMatchesThenStartsAgain)
{
    Invoice inv = plain(TEB_FO, 8);
    // The goods searched for stand on rows 0 and 2 with another between them, so a step to the
    // next match has to skip row 1.
    inv.lines = {{kA, 1, 1000}, {kB, 1, 1000}, {kA, 3, 1000}};
    issue(inv);
    TFEditBill& e = open(TEB_FO);
    load(u"8"_s);
    {
        ScriptedDialogs none;
        e.FindNextLine(); // F6 before any search does nothing
    }
    ScriptedDialogs dialogs;
    typeSearch(dialogs, u"ي"_s); // the middle letter of "شير"
    e.FindClick();
    EXPECT_EQ(e.GvKala->currentIndex().row(), 0);
    // The true result shows that the editor took the key itself; F6 then does the same as
    // FindNextLine().
    ASSERT_TRUE(e.handleKey(QKeyCombination(Qt::Key_F6)));
    EXPECT_EQ(e.GvKala->currentIndex().row(), 2);
    dialogs.answer(MrOk);
    e.FindNextLine();
    EXPECT_EQ(messages(dialogs), QStringList{u"آيتم مورد نظر ديگر يافت نشد"_s});
    // After the message that nothing more was found the search is not over: the next call begins
    // again at row 0.
    e.FindNextLine();
    EXPECT_EQ(e.GvKala->currentIndex().row(), 0);
    // A word in no name.
    typeSearch(dialogs, u"پنير"_s);
    // Queued second, as the message follows the search box. Its text differs from the one given
    // when earlier matches have run out.
    dialogs.answer(MrOk);
    e.FindClick();
    EXPECT_EQ(messages(dialogs).last(), u"آيتم مورد نظر يافت نشد"_s);
    // Accepted empty: nothing.
    typeSearch(dialogs, QString());
    e.FindClick();
    // Still the two messages from before, so the empty search added none.
    EXPECT_EQ(messages(dialogs).size(), 2);
}

TEST_P(UEditBillToolsTest, TheProfitViewShowsTheSalesProfitLessDiscountAndFreight)
{
    Invoice inv = plain(TEB_FO, 12);
    // The profit shown is 1,000 less the overall discount of 100 and the freight of 50, that is
    // 850; the second figure stays at the full 1,000.
    inv.header = {{u"Sum_Profit"_s, raw(1000)}, {u"UnTakhfif"_s, raw(100)}, {u"Pr_Haz_Haml_FO"_s, raw(50)}};
    issue(inv);
    TFEditBill& e = open(TEB_FO);
    load(u"12"_s);
    {
        ScriptedDialogs none;
        EXPECT_FALSE(e.ShowBillProfit()); // without the right
    }
    CurrentAccess.User_CanSeeProfit_InFo = true;
    CoOptions.Profit_Label_Name = u"سود"_s;
    ScriptedDialogs dialogs;
    QStringList seen;
    dialogs.answer([&seen](QDialog& d) {
        // The texts are copied inside the answer because the page belongs to the dialog, which is
        // open only while this runs.
        auto& page = *static_cast<TFShareForm&>(d).page<TB_SodVaZian>();
        seen << d.windowTitle() << page.Profit->text() << page.F_Profit->text() << page.Label52->text()
             << page.Label50->text();
        return MrShareAccept;
    });
    ASSERT_TRUE(e.handleKey(QKeyCombination(Qt::KeypadModifier, Qt::Key_Asterisk)));
    EXPECT_EQ(seen, (QStringList{u"مشاهده سود و زيان"_s, Currency::groupedFromRaw(raw(850)),
                                 Currency::groupedFromRaw(raw(1000)), u"سود:"_s, u"ن.سود:"_s}));
    // A purchase has no profit view.
    issue(plain(TEB_KH, 12));
    open(TEB_KH);
    load(u"12"_s);
    // The right is still granted here, so the refusal comes from the kind of the invoice.
    EXPECT_FALSE(editor->ShowBillProfit());
}

// Ctrl+8: the party's invoices of the editor's kind, the one chosen loaded into the editor.
TEST_P(UEditBillToolsTest, TheSearchByPartyNameLoadsTheChosenInvoice)
{
    for (qint64 n : {21, 22})
        issue(plain(TEB_FO, n));
    TFEditBill& e = open(TEB_FO);
    // The hook answers at once in place of the account picker, with the account that the two
    // invoices carry.
    CounterPartyPickerHook.publish([](const CounterPartyPickRequest&, CounterPartyPickAnswer& a) {
        a.modalResult = CPR_OK;
        a.Selected_TH.TH_SelectedKind = SK_GuyCode;
        a.Selected_TH.TH_Dem_AccCode = EditBillFixture::kPartyAcc;
        a.Selected_TH.TH_Name = u"حساب طرف"_s;
    });
    ScriptedDialogs dialogs;
    QStringList listed;
    dialogs.answer([&listed](QDialog& d) {
        auto& page = *static_cast<TFShareForm&>(d).page<Tb_SearchFactor>();
        EXPECT_EQ(d.windowTitle(), u"جستجوي فاکتور بر اساس نام شخص"_s);
        // Pressing the button asks the hook for the party and fills the grid; the rows can be read
        // only after it.
        page.BE_GCodePropertiesButtonClick();
        for (int r = 0; r < page.cxGrid->rowCount(); ++r)
            listed << page.cxGrid->item(r, 0)->text();
        // Accepting takes the current row, so row 0 is chosen here and invoice 21 must be loaded
        // afterwards.
        page.cxGrid->setCurrentCell(0, 0);
        return MrShareAccept;
    });
    ASSERT_TRUE(e.handleKey(QKeyCombination(Qt::ControlModifier, Qt::Key_8)));
    EXPECT_EQ(listed, (QStringList{u"21"_s, u"22"_s}));
    EXPECT_EQ(e.Edit1->text(), u"21"_s);
    EXPECT_EQ(e.FID, 21);
}

TEST_P(UEditBillToolsTest, AReceiptOfNumberZeroIsToldWithoutTheRight)
{
    issue(plain(TEB_FO, 2));
    TFEditBill& e = open(TEB_FO);
    load(u"2"_s);
    // Number 0 means that no receipt was issued; the test depends on plain() leaving it so.
    ASSERT_EQ(e.NuVajhFactoe, 0);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    ASSERT_TRUE(e.handleKey(QKeyCombination(Qt::ControlModifier, Qt::Key_7)));
    // The case grants no right to view receipts, so this message instead of the no-access one
    // shows that the zero is checked before the right.
    EXPECT_EQ(messages(dialogs), QStringList{u"وجهي صادر نشده است"_s});
}

TEST_P(UEditBillToolsTest, TheMoneyReceiptNeverReplacesAnOpenMoneyVoucherEditor)
{
    Invoice inv = plain(TEB_KH, 2);
    // This number is loaded into NuVajhFactoe, so unlike the case above there is a voucher to
    // open.
    inv.header = {{u"Nu_Money"_s, 31}};
    issue(inv);
    QVariantList seen;
    RegisterFormOperation(u"OpenMoneyVoucherEditor"_s, [&](const QVariantList& args) {
        seen = args;
        return QVariant();
    });
    TFEditBill& e = open(TEB_KH);
    load(u"2"_s);
    ASSERT_EQ(e.NuVajhFactoe, 31);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        e.N3Click(); // a purchase's payment needs the payments' view right
        EXPECT_EQ(messages(dialogs), QStringList{NoAccessText()});
        EXPECT_TRUE(seen.isEmpty());
    }
    // The same click is repeated with the right added and nothing else changed, so the right alone
    // accounts for the call.
    CurrentAccess.F_ResidVajh_P.insert(TypeAmaliat::FA_View);
    e.N3Click();
    // TearDown does not remove this operation, and its handler refers to local variables, so it is
    // unregistered before any ASSERT can leave the case.
    UnregisterForm(u"OpenMoneyVoucherEditor"_s);
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0].toInt(), 1); // payment
    EXPECT_EQ(seen[1].toString(), u"31"_s);
    EXPECT_FALSE(seen[2].toBool()); // an open editor comes forward with its changes
}

TEST_P(UEditBillToolsTest, ThePaymentLinkIsForASaleWithAGateway)
{
    TFDM2 dm2;
    // The global points to a local object. It is cleared at the end of the case, and again in
    // TearDown in case an ASSERT leaves sooner.
    FDM2 = &dm2;
    dm2.PGetWayActiveID = 3;
    QVariantList seen;
    // The reply holds whether the link was sent and a code. The handler captures it by reference,
    // so assigning a new value below changes what the next call returns.
    QVariantList answer{true, u"1"_s};
    RegisterFormOperation(QLatin1String(kSendPaymentLinkOperation), [&](const QVariantList& args) {
        seen = args;
        return QVariant(answer);
    });
    // A purchase and a sale share the number 5, so the different outcome comes from the kind
    // alone.
    issue(plain(TEB_KH, 5));
    issue(plain(TEB_FO, 5));
    {
        open(TEB_KH);
        load(u"5"_s);
        ScriptedDialogs none;
        editor->N7Click();
        EXPECT_TRUE(seen.isEmpty());
    }
    TFEditBill& e = open(TEB_FO);
    load(u"5"_s);
    ASSERT_EQ(e.GuyMobile, u"09120000000"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    e.N7Click();
    ASSERT_EQ(seen.size(), 5);
    // The active gateway's id goes first and the invoice number second; the party's mobile number
    // is the fourth argument.
    EXPECT_EQ(seen[0].toInt(), 3);
    EXPECT_EQ(seen[1].toString(), u"5"_s);
    EXPECT_EQ(seen[3].toString(), u"09120000000"_s);
    EXPECT_EQ(messages(dialogs), QStringList{u"لینک پرداخت مستقیم ارسال شد . "_s});
    // A failed send: "0" says so, another code is shown as it is.
    answer = {false, u"0"_s};
    dialogs.answer(MrOk);
    e.N7Click();
    answer = {false, u"خطاي درگاه"_s};
    dialogs.answer(MrOk);
    e.N7Click();
    // The first message is that of the successful send above, so it is skipped.
    EXPECT_EQ(messages(dialogs).mid(1),
              (QStringList{u"ارسال پیامک لینک پرداخت با خطا مواجه شد "_s, u"خطاي درگاه"_s}));
    // No gateway: nothing.
    dm2.PGetWayActiveID = 0;
    // The list is emptied first, because it still holds the arguments of the last send and would
    // hide that no new call was made.
    seen.clear();
    e.N7Click();
    EXPECT_TRUE(seen.isEmpty());
    FDM2 = nullptr;
}

OUTLET_ON_FORM_ENGINES(UEditBillToolsTest);

} // namespace
