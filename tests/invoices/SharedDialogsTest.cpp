// The dialogs other subsystems open through their contracts, on one SQLite installation shared by the
// suite: the money-voucher line editor (default descriptions, the duplicate deposit slip, the checks in
// order), the cheque return picker, the counter-sale viewer's totals and reprint, and the multi-item
// picker's collection rules.
#include "base/Currency.h"
#include "core/TestWorkstation.h"
#include "core/access/UAccess.h"
#include "core/data/MemoryConnection.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/ChequeReturnPicker.h"
#include "core/ui/CounterSaleViewer.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/MoneyLineEditor.h"
#include "core/ui/MultiItemPicker.h"
#include "invoices/InvoicesForms.h"
#include "invoices/UEditVajh.h"
#include "invoices/UReviewTillery.h"
#include "invoices/USearchAndSelectKala.h"
#include "invoices/UvajhOdati.h"
#include "payments/MoneyLineEditing.h"
#include "server/Modules.h"
#include "server/engine/ProcedureRegistry.h"
#include "support/ScriptedModalRunner.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace shareddialogs
{

using testsupport::ScriptedDialogs;

// The raw value counts ten-thousandths of a rial: rials(250) is raw 2,500,000.
Currency rials(qint64 r)
{
    return Currency::fromRaw(r * 10000);
}

// The same amount as a QVariant holding a Currency, for SQL parameters and for the cells of result
// sets.
QVariant money(qint64 r)
{
    return QVariant::fromValue(rials(r));
}

// One string for each dialog shown, in order. Line ends are folded to \n, so an expected text that
// contains \r\n has to be folded in the same way before it is compared.
QStringList messageTexts(const ScriptedDialogs& d)
{
    QStringList out;
    for (const auto& s : d.shown())
        out << s.labels.join(u'\n').replace(u"\r\n"_s, u"\n"_s);
    return out;
}

// Workstation and year are made once and shared, and rows written by one test stay for the next.
// Each test therefore uses slip, voucher and invoice numbers of its own. The global options,
// rights and edition are saved before each test and put back after it.
class SharedDialogsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server::registerServerModules();
        ws = new testsupport::TestWorkstation(engine::EngineKind::Sqlite);
        // The suite owns the released pointer; TearDownTestSuite deletes it.
        y = ws->connectYear(1, u"Shop_1403"_s).release();
        invoices::registerInvoicesForms();
    }
    static void TearDownTestSuite()
    {
        // The year goes before the workstation that connected it, the reverse of the order in
        // which they were made.
        delete y;
        y = nullptr;
        delete ws;
        ws = nullptr;
    }
    void SetUp() override
    {
        // Global pointers to the modules of the shared year. They own nothing and are set anew for
        // each test.
        FDM0 = y->dm0.get();
        FDM1 = y->dm1.get();
        savedOptions = CoOptions;
        savedAccess = CurrentAccess;
        savedEdition = EditionName;
        // A fixed edition for each test; one that needs another sets it before its picker is
        // activated.
        EditionName = u"outlet"_s;
    }
    void TearDown() override
    {
        // Only these three are put back. The selections on FDM1, such as Selected_ResidVajh_Kind,
        // keep their last value, so a test that depends on one sets it first.
        CoOptions = savedOptions;
        CurrentAccess = savedAccess;
        EditionName = savedEdition;
    }

    static void exec(const QString& sql, const engine::Params& p = {}) { y->year->exec(sql, p); }
    static QVariant scalar(const QString& sql, const engine::Params& p = {})
    {
        return y->year->scalar(sql, p);
    }

    // A temporary voucher with one cash line of the slip; the line's V_SysNo.
    static qint64 tmpCashLine(const QString& slip)
    {
        // The header comes first because the line needs its id. Both ids are read back with MAX,
        // which holds as long as nothing else writes to these tables and the ids grow.
        exec(u"INSERT INTO TmpHVajh (Type_Vajh) VALUES (0)"_s);
        const qint64 id = scalar(u"SELECT MAX(Id_Vajh) FROM TmpHVajh"_s).toLongLong();
        exec(uR"sql(INSERT INTO TmpDVajh (V_Id, V_kind, V_Price, V_No) VALUES (:Id, '0', :P, :No))sql"_s,
             {{u"Id"_s, id}, {u"P"_s, money(1000)}, {u"No"_s, slip}});
        return scalar(u"SELECT MAX(V_SysNo) FROM TmpDVajh"_s).toLongLong();
    }
    // An issued voucher of the number with one line of the kind carrying the number.
    static void issuedLine(qint64 nuVajh, const QString& kind, const QString& number)
    {
        // An issued line carries its number in Ch_No, whereas the temporary line above has it in
        // V_No. The slip check has to find both.
        exec(uR"sql(INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab) VALUES (:Nu, 0, '1001'))sql"_s,
             {{u"Nu"_s, nuVajh}});
        const qint64 id =
            scalar(u"SELECT Id_Vajh FROM H_Vajh WHERE Nu_Vajh = :Nu"_s, {{u"Nu"_s, nuVajh}}).toLongLong();
        exec(uR"sql(INSERT INTO D_Vajh (V_Id, V_kind, V_Price, Ch_No) VALUES (:Id, :K, :P, :No))sql"_s,
             {{u"Id"_s, id}, {u"K"_s, kind}, {u"P"_s, money(1000)}, {u"No"_s, number}});
    }

    // A counter sale of 1,000,000 gross, 30,000 + 10,000 discount, 90,000 tax, 20,000 additions and 5,000
    // deductions, with one line or none.
    static void sale(qint64 id, qint64 nu, bool withLine)
    {
        // The id also serves as Tmp_Id, and as RowID and Id_R of the line, so each call needs an
        // id that was not used before.
        exec(
            uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode, B_Name,
                SumPrice, SumTakhfif, UnTakhfif, Sum_Tax, Tot_Af, Tot_Ka)
            VALUES (:Id, :Nu, 1, '2023-07-23 00:00:00', '1402/05/01', :Id, '1003', 'خريدار', :S, :T1, :T2, :Tax,
                :Af, :Ka))sql"_s,
            {{u"Id"_s, id},
             {u"Nu"_s, nu},
             {u"S"_s, money(1'000'000)},
             {u"T1"_s, money(30'000)},
             {u"T2"_s, money(10'000)},
             {u"Tax"_s, money(90'000)},
             {u"Af"_s, money(20'000)},
             {u"Ka"_s, money(5'000)}});
        // Without the line the header still has its amounts, which gives an invoice that has
        // totals but nothing to print.
        if (withLine)
            exec(uR"sql(INSERT INTO D_Tillery (RowID, Id_R, A_Code, K_Code, K_Qty1, Price_Tillery, Sum_Price,
                    Sum_Takhfif, Tax)
                VALUES (:Id, :Id, '100', 'K1', 2, :P, :S, :T, :Tax))sql"_s,
                 {{u"Id"_s, id},
                  {u"P"_s, money(500'000)},
                  {u"S"_s, money(1'000'000)},
                  {u"T"_s, money(30'000)},
                  {u"Tax"_s, money(90'000)}});
    }

    static inline testsupport::TestWorkstation* ws = nullptr;
    static inline testsupport::ConnectedYear* y = nullptr;
    CompanyOptions savedOptions;
    TAccess savedAccess;
    QString savedEdition;
};

// ---- the money-voucher line editor ----

TEST_F(SharedDialogsTest, DefaultCashDescriptionByDirectionPartyAndSlip)
{
    using invoices::VajhDirection;
    struct Case {
        VajhDirection direction;
        QString party, slip, expected;
    };
    // With a party the text opens with the direction and the party. Without one it opens with a
    // space, and the direction word follows the date directly. With no direction only slip and
    // date remain, even though a party is given. These spaces are part of the expected text.
    const Case cases[] = {
        {VajhDirection::Receipt, u"P"_s, u"125"_s, u"دريافت از P طي فيش {125} در تاريخ (1402/05/01) به A"_s},
        {VajhDirection::Receipt, u"P"_s, QString(), u"دريافت از P در تاريخ (1402/05/01) به A"_s},
        {VajhDirection::Receipt, QString(), u"125"_s, u" طي فيش {125} در تاريخ (1402/05/01)دريافت به A"_s},
        {VajhDirection::Receipt, QString(), QString(), u" در تاريخ (1402/05/01)دريافت به A"_s},
        {VajhDirection::Payment, u"P"_s, u"125"_s, u"پرداخت به P طي فيش {125} در تاريخ (1402/05/01) از A"_s},
        {VajhDirection::Payment, u"P"_s, QString(), u"پرداخت به P در تاريخ (1402/05/01) از A"_s},
        {VajhDirection::Payment, QString(), u"125"_s, u" طي فيش {125} در تاريخ (1402/05/01)پرداخت از A"_s},
        {VajhDirection::Payment, QString(), QString(), u" در تاريخ (1402/05/01)پرداخت از A"_s},
        {VajhDirection::None, u"P"_s, u"125"_s, u" طي فيش {125} در تاريخ (1402/05/01)"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(invoices::DefaultCashDescription(c.direction, c.party, u"A"_s, c.slip, u"1402/05/01"_s),
                  c.expected)
            << c.expected.toStdString();
}

TEST_F(SharedDialogsTest, DefaultChequeDescriptionWithAndWithoutUserCode)
{
    // Without a user code the text ends in a space. The part for the code brings a space of its
    // own, so two stand before the hyphen in the second text.
    EXPECT_EQ(invoices::DefaultChequeDescription(u"7788"_s, u"1402/06/15"_s, QString()),
              u"چ ش [ 7788 ] به تاريخ (1402/06/15) "_s);
    EXPECT_EQ(invoices::DefaultChequeDescription(u"7788"_s, u"1402/06/15"_s, u"45"_s),
              u"چ ش [ 7788 ] به تاريخ (1402/06/15)  - پشت نويس 45"_s);
}

TEST_F(SharedDialogsTest, LeavingTheSlipReplacesTheTypedDescription)
{
    // R_PV makes this a payment, hence the payment wording expected below.
    FDM1->Selected_ResidVajh_Kind = R_PV;
    TFEditVajh d;
    MoneyLineEditRequest r;
    r.edType = kEdNaghdi;
    r.accNameTaraf = u"P"_s;
    r.accNameHesab = u"A"_s;
    r.line.date = u"1402/05/01"_s;
    r.line.description = u"typed"_s;
    d.Fill(r);
    d.CxFishNumber->setText(u"9"_s);
    // Setting the text moves no focus, so the step that follows leaving the field is called
    // directly. It replaces the description even though the request brought a typed one.
    d.RebuildCashDescription();
    EXPECT_EQ(d.cxVajhDesk->text(), u"پرداخت به P طي فيش {9} در تاريخ (1402/05/01) از A"_s);
    EXPECT_TRUE(d.windowTitle().endsWith(u" نام طرف حساب : P"_s));
}

TEST_F(SharedDialogsTest, DuplicateSlipLeavesOutTheEditedLineAndTheCorrectedVoucher)
{
    const qint64 own = tmpCashLine(u"S-100"_s);
    const qint64 other = tmpCashLine(u"S-200"_s);
    issuedLine(501, u"0"_s, u"S-300"_s);
    issuedLine(502, u"1"_s, u"S-400"_s); // a cheque line: not a slip
    engine::Connection& db = *y->year;
    // nuVajh is the voucher under correction, empty when there is none. sysNo is the temporary
    // line being edited. Both are left out of the search.
    struct Case {
        const char* what;
        QString slip, nuVajh;
        qint64 sysNo;
        bool used;
    };
    // The same slip changes its result with the line or voucher left out: S-100 is free for its
    // own line but used for the other one, and S-300 is free only while voucher 501 is being
    // corrected.
    const Case cases[] = {
        {"the edited line's own number", u"S-100"_s, QString(), own, false},
        {"another temporary line's number", u"S-100"_s, QString(), other, true},
        {"an issued voucher's number", u"S-300"_s, QString(), own, true},
        {"the voucher under correction", u"S-300"_s, u"501"_s, own, false},
        {"another voucher under correction", u"S-300"_s, u"777"_s, own, true},
        {"a cheque number", u"S-400"_s, QString(), own, false},
        {"a new number", u"S-999"_s, QString(), own, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(invoices::DepositSlipInUse(db, c.slip, c.nuVajh, double(c.sysNo)), c.used) << c.what;
}

TEST_F(SharedDialogsTest, EmptySlipRunsNoQuery)
{
    // The master database has no voucher tables: any statement on it throws.
    EXPECT_ANY_THROW(invoices::DepositSlipInUse(*y->master, u"1"_s, QString(), 0));
    // The line above proves that a query on this database throws. Getting false without a throw
    // therefore means that an empty slip is answered before any statement runs.
    EXPECT_NO_THROW(EXPECT_FALSE(invoices::DepositSlipInUse(*y->master, QString(), QString(), 0)));
}

TEST_F(SharedDialogsTest, CashChecksInOrderWithTheDateCheckedOnConfirm)
{
    FDM1->Selected_ResidVajh_Kind = R_DV;
    const qint64 sysNo = tmpCashLine(u"S-500"_s);
    // Makes S-600 a used number for the rows below, while S-500 belongs to the line being edited.
    tmpCashLine(u"S-600"_s); // another voucher's line
    struct Case {
        QString date, price, desc, slip, message;
    };
    // Several rows hold more than one mistake, and the message shows which check comes first. The
    // negative amount is told before the missing description, and the blank description before the
    // used slip. The last row passes with S-500 because a line does not collide with itself.
    const Case cases[] = {
        {u"1402/13/01"_s, u"100"_s, u"x"_s, QString(), TFEditVajh::BadDateText()},
        {u"1402/05/01"_s, u"-5"_s, QString(), QString(), TFEditVajh::NegativeAmountText()},
        {u"1402/05/01"_s, u"0"_s, QString(), QString(), TFEditVajh::ZeroAmountText()},
        {u"1402/05/01"_s, u"100"_s, u"  "_s, u"S-600"_s, TFEditVajh::NoDescriptionText()},
        {u"1402/05/01"_s, u"100"_s, u"x"_s, u"S-600"_s, TFEditVajh::SlipUsedText()},
        {u"1402/05/01"_s, u"100"_s, u"x"_s, u"S-500"_s, QString()},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(1);
        TFEditVajh d;
        MoneyLineEditRequest r;
        r.edType = kEdNaghdi;
        r.selectedEditRecordNumber = double(sysNo);
        // Fill puts the request's line into the fields, so it must come before the texts below or
        // it would overwrite them.
        d.Fill(r);
        d.EdTarikhNaghdi->setText(c.date);
        d.CxPricenaghdi->setText(c.price);
        d.cxVajhDesk->setText(c.desc);
        d.CxFishNumber->setText(c.slip);
        EXPECT_EQ(d.Validate(), c.message.isEmpty()) << c.message.toStdString();
        const QStringList shown = messageTexts(dialogs);
        if (c.message.isEmpty())
            EXPECT_TRUE(shown.isEmpty());
        else
            EXPECT_EQ(shown, QStringList{QString(c.message).replace(u"\r\n"_s, u"\n"_s)});
    }
}

TEST_F(SharedDialogsTest, ChequeChecksInOrderAndAPaidChequeNeedsItsBank)
{
    struct Case {
        Type_ResidVajh direction;
        QString number, price, date, desc;
        bool bankChosen;
        QString message;
    };
    // The order of the checks is number, negative amount, zero amount, due date, bank,
    // description. The first row fails several of them and is told only of the number. The last
    // two rows differ in direction and bank: a received cheque passes without a bank, a paid one
    // needs it.
    const Case cases[] = {
        {R_DV, QString(), u"-1"_s, u"bad"_s, QString(), false, TFEditVajh::NoChequeNumberText()},
        {R_DV, u"12"_s, u"-1"_s, u"bad"_s, QString(), false, TFEditVajh::NegativeAmountText()},
        {R_DV, u"12"_s, u"0"_s, u"bad"_s, QString(), false, TFEditVajh::ZeroAmountText()},
        {R_DV, u"12"_s, u"10"_s, u"1402/12/32"_s, QString(), false, TFEditVajh::BadDueDateText()},
        {R_PV, u"12"_s, u"10"_s, u"1402/12/29"_s, QString(), false, TFEditVajh::NoBankText()},
        {R_PV, u"12"_s, u"10"_s, u"1402/12/29"_s, QString(), true, TFEditVajh::NoChequeDescriptionText()},
        {R_PV, u"12"_s, u"10"_s, u"1402/12/29"_s, u"x"_s, true, QString()},
        {R_DV, u"12"_s, u"10"_s, u"1402/12/29"_s, u"x"_s, false, QString()},
    };
    for (const Case& c : cases) {
        // The direction is read from this global selection, so it is set before the dialog is made
        // and filled.
        FDM1->Selected_ResidVajh_Kind = c.direction;
        TFEditVajh d;
        MoneyLineEditRequest r;
        r.edType = kEdModati;
        d.Fill(r);
        d.CxCheqeNo->setText(c.number);
        d.CxPrice->setText(c.price);
        d.EdTarikh->setText(c.date);
        d.cxCheqeDesk->setText(c.desc);
        if (c.bankChosen) {
            // The item shows the bank's name and carries its account code as data. BankLookupLeft
            // takes that code over as the editor's bank, which Values() answers below.
            d.cxExtLookupComboBox1->addItem(u"بانک ملت"_s, u"1001000200001"_s);
            d.cxExtLookupComboBox1->setCurrentIndex(0);
            d.BankLookupLeft();
        }
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(1);
        EXPECT_EQ(d.Validate(), c.message.isEmpty()) << c.message.toStdString();
        // value(0) is an empty string when no dialog was shown, so the same comparison also covers
        // the accepted rows.
        EXPECT_EQ(messageTexts(dialogs).value(0), QString(c.message).replace(u"\r\n"_s, u"\n"_s));
        if (c.bankChosen && c.message.isEmpty())
            EXPECT_EQ(d.Values().bankAccount, u"1001000200001"_s);
    }
}

TEST_F(SharedDialogsTest, PaidChequeWhoseLookupWasOpenedAndClosedWithoutChoiceIsRefused)
{
    FDM1->Selected_ResidVajh_Kind = R_PV;
    TFEditVajh d;
    MoneyLineEditRequest r;
    r.edType = kEdModati;
    d.Fill(r);
    d.CxCheqeNo->setText(u"12"_s);
    d.CxPrice->setText(u"10"_s);
    d.EdTarikh->setText(u"1402/12/29"_s);
    d.cxCheqeDesk->setText(u"x"_s);
    d.cxExtLookupComboBox1->addItem(u"بانک ملت"_s, u"1001000200001"_s);
    d.cxExtLookupComboBox1->setCurrentIndex(0);
    // The bank is chosen and taken over first, so the refusal below can only come from opening the
    // lookup again.
    d.BankLookupLeft();
    // The name still shows; the code is gone.
    d.BankLookupOpened();
    ScriptedDialogs dialogs;
    dialogs.answer(1);
    EXPECT_FALSE(d.Validate());
    EXPECT_EQ(messageTexts(dialogs), QStringList{TFEditVajh::NoBankText()});
}

TEST_F(SharedDialogsTest, OpeningChequesWithoutDirectionShowNoBankPanelAndCheckNoBank)
{
    FDM1->Selected_BYearCheqe = Non_selected_BYCheqe;
    TFEditVajh d;
    MoneyLineEditRequest r;
    r.editVajhKind = EditVajh::EV_BYCheqe;
    r.edType = kEdModati;
    d.Fill(r);
    // isVisibleTo tells whether the panel would show together with the dialog. The dialog itself
    // is not open here, so isVisible would be false in either case.
    EXPECT_FALSE(d.P_P_Check->isVisibleTo(&d));
    EXPECT_FALSE(d.P_D_Check->isVisibleTo(&d));
    // With both bank panels hidden, Enter on the user code has no further field to go to.
    EXPECT_EQ(d.NextOnEnter(d.CxCheqeUserCode), nullptr);
    d.CxCheqeNo->setText(u"12"_s);
    d.CxPrice->setText(u"10"_s);
    d.EdTarikh->setText(u"1402/12/29"_s);
    d.cxCheqeDesk->setText(u"x"_s);
    ScriptedDialogs dialogs;
    // No bank was chosen, and the cheque is still accepted without a message.
    EXPECT_TRUE(d.Validate());
}

TEST_F(SharedDialogsTest, EditorAnswersTheValuesOnlyWhenConfirmed)
{
    FDM1->Selected_ResidVajh_Kind = R_DV;
    const qint64 sysNo = tmpCashLine(u"S-700"_s);
    MoneyLineEditRequest r;
    r.edType = kEdNaghdi;
    // Names the edited line. Without it the line's own slip S-700 would count as used and the
    // confirmation would be refused.
    r.selectedEditRecordNumber = double(sysNo);
    // The order is date, number, description, amount.
    r.line = {u"1402/05/01"_s, u"S-700"_s, u"old"_s, rials(100)};
    {
        ScriptedDialogs dialogs;
        // The function runs in place of the user while the dialog is open: it changes the amount,
        // presses the confirm button and returns the result the dialog reached.
        dialogs.answer([](QDialog& dialog) {
            auto& d = dynamic_cast<TFEditVajh&>(dialog);
            d.CxPricenaghdi->setText(u"250"_s);
            d.dxButton2Click();
            return d.result();
        });
        const MoneyLineEditAnswer a = EditMoneyLine(r);
        ASSERT_TRUE(a.confirmed);
        // Only the amount was changed; number and description come back as they were filled in.
        EXPECT_EQ(a.line.price, rials(250));
        EXPECT_EQ(a.line.number, u"S-700"_s);
        EXPECT_EQ(a.line.description, u"old"_s);
    }
    ScriptedDialogs dialogs;
    // The dialog is closed without its confirm button, so the answer is not confirmed.
    dialogs.answer(2);
    EXPECT_FALSE(EditMoneyLine(r).confirmed);
}

TEST_F(SharedDialogsTest, VoucherLineEditedWithItsVouchersDirectionAndWrittenBack)
{
    exec(u"INSERT INTO TmpHVajh (Type_Vajh) VALUES (1)"_s); // a payment
    const qint64 id = scalar(u"SELECT MAX(Id_Vajh) FROM TmpHVajh"_s).toLongLong();
    exec(uR"sql(INSERT INTO TmpDVajh (V_Id, V_kind, V_Price, V_Date, V_Desc, V_No)
        VALUES (:Id, '0', :P, '2023-07-23 00:00:00', 'old', 'S-800'))sql"_s,
         {{u"Id"_s, id}, {u"P"_s, money(1000)}});
    const qint64 sysNo = scalar(u"SELECT MAX(V_SysNo) FROM TmpDVajh"_s).toLongLong();
    // Set to a receipt on purpose, while the voucher is a payment. The editor has to follow the
    // voucher during the edit, and this selection has to be back afterwards.
    FDM1->Selected_ResidVajh_Kind = R_DV; // another form's direction
    invoices::VajhDirection direction = invoices::VajhDirection::None;
    QString date;
    ScriptedDialogs dialogs;
    dialogs.answer([&](QDialog& dialog) {
        auto& d = dynamic_cast<TFEditVajh&>(dialog);
        direction = d.Direction();
        date = d.EdTarikhNaghdi->text();
        // The amount is typed with a grouping comma and must be read as 1250.
        d.CxPricenaghdi->setText(u"1,250"_s);
        d.dxButton2Click();
        return d.result();
    });
    EXPECT_TRUE(payments::EditTmpMoneyLine(nullptr, EditVajh::EV_Resid, sysNo, u"P"_s, QString(), u"Test"_s));
    EXPECT_EQ(direction, invoices::VajhDirection::Payment);
    // The stored Gregorian date 2023-07-23 is shown to the user in the Persian calendar.
    EXPECT_EQ(date, u"1402/05/01"_s);
    EXPECT_EQ(FDM1->Selected_ResidVajh_Kind, R_DV);
    // Read from the table and not from the dialog, so it proves that the confirmed amount was
    // written back.
    EXPECT_EQ(gridkit::moneyValueOf(
                  scalar(u"SELECT V_Price FROM TmpDVajh WHERE V_SysNo = :S"_s, {{u"S"_s, sysNo}})),
              rials(1250));
}

// ---- the cheque return picker ----

engine::ResultSet chequeList()
{
    // 1234 is the beginning of 123456, so a search that accepts partial numbers would stop at the
    // wrong cheque. The ids 11 to 13 differ from the row indexes 0 to 2, so the two cannot be
    // mixed up unnoticed.
    engine::ResultSet rs;
    rs.columns = {u"Ch_AutoId"_s, u"Ch_ShDate"_s, u"Ch_No"_s, u"Ch_Price"_s, u"Ch_Desc"_s};
    rs.rows = {{11, u"1402/05/01"_s, u"123456"_s, money(100), u"a"_s},
               {12, u"1402/06/01"_s, u"1234"_s, money(200), u"b"_s},
               {13, u"1402/07/01"_s, u"99"_s, money(300), u"c"_s}};
    return rs;
}

TEST_F(SharedDialogsTest, ChequeSearchFindsOnlyAnExactNumber)
{
    TFvajhOdati d;
    ChequeReturnRequest r;
    r.cheques = chequeList();
    d.Bind(r);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(1);
        d.cxTextEdit1->setText(u"123"_s);
        EXPECT_FALSE(d.SearchNumber());
        EXPECT_EQ(messageTexts(dialogs), QStringList{TFvajhOdati::NotFoundText()});
        // A failed search keeps the typed number for correction and leaves the current row where
        // it was. A successful one, further down, moves the row and empties the box.
        EXPECT_EQ(d.cxTextEdit1->text(), u"123"_s);
        EXPECT_EQ(d.CurrentRow(), 0);
    }
    d.cxTextEdit1->setText(u"1234"_s);
    EXPECT_TRUE(d.SearchNumber());
    EXPECT_EQ(d.CurrentRow(), 1);
    EXPECT_TRUE(d.cxTextEdit1->text().isEmpty());
}

TEST_F(SharedDialogsTest, ChequePickerAnswersTheFoundChequeAndNeverOneForAnEmptyList)
{
    ChequeReturnRequest r;
    r.cheques = chequeList();
    r.partyName = u"طرف"_s;
    {
        ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& dialog) {
            auto& d = dynamic_cast<TFvajhOdati&>(dialog);
            d.cxTextEdit1->setText(u"99"_s);
            d.SearchNumber();
            d.BitBtn1Click();
            return d.result();
        });
        const ChequeReturnAnswer a = PickReturnedCheque(r);
        EXPECT_TRUE(a.chosen);
        // The row counts from 0 in the list that was handed in, so the third cheque is row 2 with
        // the id 13.
        EXPECT_EQ(a.row, 2);
        EXPECT_EQ(a.chAutoId, 13);
    }
    r.cheques.rows.clear();
    ScriptedDialogs dialogs;
    // Answers are used in the order in which dialogs open. This one serves the picker, and the
    // next serves the message that the picker's own button opens while the picker is still up.
    dialogs.answer([](QDialog& dialog) {
        auto& d = dynamic_cast<TFvajhOdati&>(dialog);
        d.BitBtn1Click();
        return d.result();
    });
    dialogs.answer(1); // the message
    const ChequeReturnAnswer a = PickReturnedCheque(r);
    EXPECT_FALSE(a.chosen);
    EXPECT_TRUE(messageTexts(dialogs).contains(TFvajhOdati::NoChequeText()));
}

TEST_F(SharedDialogsTest, ChequePickerByNameAnswersTheRowOrNull)
{
    // The arguments of the call by name, in order: parent, list of cheques, party name and
    // heading. The null parent is wrapped as a typed QObject pointer.
    const QVariantList args{QVariant::fromValue(static_cast<QObject*>(nullptr)),
                            QVariant::fromValue(chequeList()), u"طرف"_s, u"ليست چکهاي دريافتي از :"_s};
    ScriptedDialogs dialogs;
    QString heading;
    dialogs.answer([&heading](QDialog& dialog) {
        auto& d = dynamic_cast<TFvajhOdati&>(dialog);
        heading = d.Label1->text();
        d.View1->setCurrentIndex(d.View1->model()->index(1, 1));
        d.BitBtn1Click();
        return d.result();
    });
    // The result is the index of the chosen row, here the second one.
    EXPECT_EQ(CallFormOperation(u"PickReturnableCheque"_s, args), QVariant(1));
    EXPECT_EQ(heading, u"ليست چکهاي دريافتي از :"_s);
    dialogs.answer(2);
    // A picker closed without a choice gives a null value, since 0 would mean the first row.
    EXPECT_TRUE(CallFormOperation(u"PickReturnableCheque"_s, args).isNull());
}

// ---- the counter-sale viewer ----

TEST_F(SharedDialogsTest, CounterSaleTotalsPanelAndNetLines)
{
    sale(9001, 9001, true);
    TFReviewTillery v;
    v.OpenInvoice(9001);
    // The discount is 30,000 + 10,000 = 40,000. The total is 1,000,000 - 40,000 + 90,000 + 20,000
    // - 5,000 = 1,065,000. The single line takes only its own discount: 1,000,000 - 30,000 +
    // 90,000 = 1,060,000.
    const invoices::TilleryTotals t = invoices::TilleryTotalsOf(v.Header());
    EXPECT_EQ(t.takhfif, rials(40'000));
    EXPECT_EQ(t.tax, rials(90'000));
    EXPECT_EQ(t.ezafat, rials(20'000));
    EXPECT_EQ(t.kosorat, rials(5'000));
    EXPECT_EQ(t.total, rials(1'065'000));
    EXPECT_EQ(v.CxTotPrice->text(), u"1,065,000 ريال"_s);
    EXPECT_EQ(v.Tot_Takhfif->text(), u"40,000 ريال"_s);
    EXPECT_EQ(v.factornu->text(), u"9001"_s);
    ASSERT_EQ(v.Lines().rowCount(), 1);
    // The line's net amount: gross less its discount plus its tax.
    EXPECT_EQ(gridkit::moneyValueOf(v.Lines().value(0, u"Sum_Price"_s)), rials(1'060'000));
    EXPECT_FALSE(v.Tot_Tax->isEnabled());
}

TEST_F(SharedDialogsTest, CounterSaleNoReprintQuestionWithoutLinesAndPreviewModePutBack)
{
    sale(9002, 9002, false);
    sale(9003, 9003, true);
    ScriptedDialogs dialogs;
    {
        TFReviewTillery v;
        v.OpenInvoice(9002);
        EXPECT_FALSE(v.BtnPrintClick());
        // An invoice without lines is turned down before the reprint question is asked.
        EXPECT_TRUE(dialogs.shown().empty());
    }
    // Given a known value here so that the last check can tell that printing put it back, even
    // though the report failed.
    FDM1->Reports->PreviewModal = false;
    // A folder that does not exist makes the report stop at its missing template, so nothing is
    // printed.
    FDM1->Reports->ReportFolder = u"/nonexistent-folder"_s;
    TFReviewTillery v;
    v.OpenInvoice(9003);
    dialogs.answer(MrNo);
    EXPECT_FALSE(v.BtnPrintClick());
    dialogs.answer(MrYes);
    dialogs.answer(1); // the template is not in the folder
    EXPECT_FALSE(v.BtnPrintClick());
    const QStringList shown = messageTexts(dialogs);
    // The question answered with No, the question answered with Yes, and then the message about
    // the missing template.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], TFReviewTillery::ReprintQuestionText());
    EXPECT_TRUE(shown[2].contains(u"P_Fo_Pos_a5.fr3"_s));
    EXPECT_FALSE(FDM1->Reports->PreviewModal);
}

TEST_F(SharedDialogsTest, CounterSaleOpenedThroughTheContract)
{
    sale(9004, 9004, true);
    ScriptedDialogs dialogs;
    QString shownNumber;
    dialogs.answer([&shownNumber](QDialog& dialog) {
        shownNumber = dynamic_cast<TFReviewTillery&>(dialog).factornu->text();
        return 2;
    });
    // True although the dialog was closed with 2: the result does not depend on how the viewer is
    // left.
    EXPECT_TRUE(ShowCounterSaleInvoice(9004, nullptr));
    EXPECT_EQ(shownNumber, u"9004"_s);
}

// ---- the multi-item picker ----

// The picker over a list of four items (two tracked ones) and the party rates of one test.
class PickerScene
{
public:
    PickerScene()
    {
        // The procedure registry is shared by the whole process, so the original is kept here and
        // the destructor registers it again.
        saved = *engine::procedures().procedure(u"Usp_KalaRate"_s);
        // Answers the rate stored under item/account/kind, for example K2/1003/bfo, and 0 when
        // there is none. It captures this, so the scene must live as long as the procedure is
        // registered, and copying it is forbidden.
        engine::procedures().add(u"Usp_KalaRate"_s, [this](engine::ProcedureContext& ctx) {
            const QString key = ctx.param(u"K_Code"_s).toString() + u'/' +
                                ctx.param(u"AccHesab"_s).toString() + u'/' +
                                ctx.param(u"F_Kind"_s).toString();
            ctx.setOutput(u"SK_Price"_s, QVariant(rates.value(key, Currency()).raw()));
            return 0;
        });
        list = std::make_unique<TMSQuery>(*FDM1->MSConnection1);
        // Each item differs in what the picker reacts to. K1 has 12 in a box and a last sale
        // price, K2 has Point_Flag set, K3 Serial_flag and K4 Exp_Flag. Prices are raw values,
        // hence the factor 10000.
        list->setSqlText(uR"sql(
            SELECT 'K1' AS K_Code, 'U1' AS K_UserCode, 'Soap' AS K_Name1, 10 AS Mojodi, 0 AS L_P_Kharid,
                   70000 * 10000 AS L_P_Forosh, 0 AS L_P_Omdeh, '100' AS A_Code, 12 AS K_NuInBox, 0 AS Point_Flag,
                   0 AS Exp_Flag, 0 AS Model_Flag, 0 AS Serial_flag, 'I' AS K_ProviderKind
            UNION ALL SELECT 'K2', 'U2', 'Milk', 5, 0, 0, 0, '100', 0, 1, 0, 0, 0, 'E'
            UNION ALL SELECT 'K3', 'U3', 'Phone', 1, 0, 90000 * 10000, 0, '100', 0, 0, 0, 0, 1, 'I'
            UNION ALL SELECT 'K4', 'U4', 'Yogurt', 1, 0, 0, 0, '100', 0, 0, 1, 0, 0, 'I')sql"_s);
        list->open();
    }
    ~PickerScene() { engine::procedures().add(u"Usp_KalaRate"_s, saved); }
    PickerScene(const PickerScene&) = delete;
    PickerScene& operator=(const PickerScene&) = delete;

    // The row of the item in the picker's list (sorted by name).
    static int rowOf(TFSearchAndSelectKala& p, const QString& code)
    {
        // Looked up by code because sorting and filtering change the row numbers; -1 means that
        // the item is not in the list at the moment.
        for (int r = 0; r < p.Items()->rowCount(); ++r)
            if (p.Items()->value(r, u"K_Code"_s).toString() == code)
                return r;
        return -1;
    }
    static engine::ResultSet selected(const TFSearchAndSelectKala& p)
    {
        // Reads the table the picker fills, in the order of RID, so the rows follow the order of
        // choosing. The table's name goes into the text since a name cannot be bound as a
        // parameter. Price comes back as a raw value.
        return memoryConnection().engineConnection().query(
            u"SELECT KalaId, Num, Price, ACode, K_NuInBox FROM %1 ORDER BY RID"_s.arg(p.SelectedTable()));
    }
    std::unique_ptr<TFSearchAndSelectKala> picker(TSK_Kind kind = TSK_FO)
    {
        auto p = std::make_unique<TFSearchAndSelectKala>();
        // The list stays the scene's property, so a picker must not outlive its scene.
        p->BindItemList(list.get());
        p->AccCode = u"1003"_s;
        p->Kind = kind;
        // List, account and kind are set before the activation, which also makes the table of
        // selected items anew.
        p->Activate();
        return p;
    }
    static void choose(TFSearchAndSelectKala& p, const QString& code, double quantity = 1)
    {
        // The row comes before the quantity because the bounds of the quantity field follow the
        // current item. With K1 current, a quantity of 0.25 meant for K2 would be raised to 1.
        p.SetCurrentItemRow(rowOf(p, code));
        p.DefualtNum->setValue(quantity);
        p.dxButton4Click();
    }

    engine::Procedure saved;
    // Read at the time of the call, so a test can add its rates after the scene is made.
    QHash<QString, Currency> rates;
    std::unique_ptr<TMSQuery> list;
};

TEST_F(SharedDialogsTest, PickerRepeatedItemRules)
{
    PickerScene scene;
    struct Case {
        quint8 action; // SysActionOnRepeatKala: A 0, N 1, Q 2
        int answer;    // the question's answer; 0 when none is asked
        double num;
    };
    // The item is chosen with 2 and then with 3. A total of 5 means that the second quantity was
    // added, and 2 that it was dropped. Action 0 adds without asking, while 1 and 2 both ask and
    // follow the answer.
    const Case cases[] = {{0, 0, 5}, {1, MrYes, 5}, {1, MrNo, 2}, {2, MrYes, 5}, {2, MrNo, 2}};
    for (const Case& c : cases) {
        CoOptions.RepeatedItemAction = c.action;
        auto p = scene.picker();
        ScriptedDialogs dialogs;
        if (c.answer)
            dialogs.answer(c.answer);
        scene.choose(*p, u"K1"_s, 2);
        scene.choose(*p, u"K1"_s, 3);
        const engine::ResultSet rows = scene.selected(*p);
        ASSERT_EQ(rows.rowCount(), 1) << int(c.action);
        EXPECT_DOUBLE_EQ(rows.value(0, u"Num"_s).toDouble(), c.num) << int(c.action) << " " << c.answer;
        // The label counts rows and not quantities, so it stays at 1 even where the quantity has
        // become 5.
        EXPECT_EQ(p->Label16->text(), u"1"_s);
        if (c.answer)
            EXPECT_EQ(messageTexts(dialogs), QStringList{TFSearchAndSelectKala::RepeatQuestionText()});
    }
}

TEST_F(SharedDialogsTest, PickerTrackedItemsRefusedAndPriceFromThePartyRateElseLastSale)
{
    PickerScene scene;
    // The kind is part of the key: K2 has a rate for sales returns only and K1 for sales only.
    scene.rates.insert(u"K2/1003/bfo"_s, rials(45'000));
    scene.rates.insert(u"K1/1003/fo"_s, rials(66'000));
    {
        auto p = scene.picker(TSK_BFO);
        ScriptedDialogs dialogs;
        // One answer for each of the two refusals that follow.
        dialogs.answer(1);
        dialogs.answer(1);
        scene.choose(*p, u"K3"_s); // serials
        scene.choose(*p, u"K4"_s); // batches
        EXPECT_EQ(messageTexts(dialogs), QStringList({TFSearchAndSelectKala::TrackedItemText(),
                                                      TFSearchAndSelectKala::TrackedItemText()}));
        scene.choose(*p, u"K2"_s);
        scene.choose(*p, u"K1"_s);
        const engine::ResultSet rows = scene.selected(*p);
        // The refused items leave no row behind, so only K2 and K1 are there, in the order they
        // were chosen.
        ASSERT_EQ(rows.rowCount(), 2);
        EXPECT_EQ(rows.value(0, u"KalaId"_s).toString(), u"K2"_s);
        EXPECT_EQ(rows.value(0, u"Price"_s).toLongLong(), rials(45'000).raw());
        // No sales-return rate for K1: its last sale price.
        EXPECT_EQ(rows.value(1, u"Price"_s).toLongLong(), rials(70'000).raw());
        EXPECT_EQ(rows.value(1, u"K_NuInBox"_s).toDouble(), 12);
        EXPECT_EQ(rows.value(1, u"ACode"_s).toString(), u"100"_s);
    }
    // The same two items for a sale. K1 now takes its party rate of 66,000 instead of the last
    // sale price of 70,000. K2's rate is for returns and does not apply, which leaves 0.
    auto p = scene.picker(TSK_FO);
    scene.choose(*p, u"K1"_s);
    scene.choose(*p, u"K2"_s); // neither a sale rate nor a last sale price
    const engine::ResultSet rows = scene.selected(*p);
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, u"Price"_s).toLongLong(), rials(66'000).raw());
    EXPECT_EQ(rows.value(1, u"Price"_s).toLongLong(), 0);
}

TEST_F(SharedDialogsTest, PickerDefaultQuantityBoundsFollowTheItem)
{
    PickerScene scene;
    auto p = scene.picker();
    p->SetCurrentItemRow(scene.rowOf(*p, u"K1"_s));
    p->DefualtNum->setValue(0.5);
    // K1 has no Point_Flag, so the field's lower bound is 1 and raises the 0.5.
    EXPECT_DOUBLE_EQ(p->DefualtNum->value(), 1);
    p->SetCurrentItemRow(scene.rowOf(*p, u"K2"_s));
    p->DefualtNum->setValue(0.5);
    // K2 has the flag, and the same 0.5 is kept.
    EXPECT_DOUBLE_EQ(p->DefualtNum->value(), 0.5);
    scene.choose(*p, u"K2"_s, 0.25);
    EXPECT_DOUBLE_EQ(scene.selected(*p).value(0, u"Num"_s).toDouble(), 0.25);
}

TEST_F(SharedDialogsTest, PickerClosingRules)
{
    PickerScene scene;
    {
        // OK without rows: told and cancelled.
        auto p = scene.picker();
        ScriptedDialogs dialogs;
        dialogs.answer(1);
        // Confirming with nothing selected ends in Rejected, so the caller never receives an empty
        // selection as accepted.
        p->dxButton5Click();
        EXPECT_EQ(p->result(), QDialog::Rejected);
        EXPECT_EQ(messageTexts(dialogs), QStringList{TFSearchAndSelectKala::EmptyText()});
    }
    {
        // Cancel with rows asks; No keeps the dialog, Yes closes it.
        auto p = scene.picker();
        scene.choose(*p, u"K1"_s);
        // QDialog uses 0 for Rejected, which is also the result of a dialog that was never closed.
        // With -1 in place, an unchanged result proves that the answer No kept the dialog open.
        p->setResult(-1);
        ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        dialogs.answer(MrYes);
        p->reject();
        EXPECT_EQ(p->result(), -1);
        p->reject();
        EXPECT_EQ(p->result(), QDialog::Rejected);
        EXPECT_EQ(messageTexts(dialogs).value(0), TFSearchAndSelectKala::CancelQuestionText());
    }
    // Every selected row removed: Cancel closes without a question.
    auto p = scene.picker();
    scene.choose(*p, u"K1"_s);
    p->TvSelected->setCurrentIndex(p->TvSelected->model()->index(0, 0));
    p->DeleteSelectedRow();
    EXPECT_EQ(p->SelectedCount(), 0);
    // No answer is queued: what counts is the number of rows now, not that there had been one.
    ScriptedDialogs dialogs;
    p->reject();
    EXPECT_EQ(p->result(), QDialog::Rejected);
}

TEST_F(SharedDialogsTest, PickerActivationMakesTheEditionsTableAnew)
{
    PickerScene scene;
    // Each edition has a table name of its own, and the last name gets the plain one. The
    // mixed-case VxPos here and Tillery below show that the name is matched without regard to
    // case.
    EXPECT_EQ(SelectedKalaTable(u"tillery"_s), u"TmpRSelectedKala"_s);
    EXPECT_EQ(SelectedKalaTable(u"VxPos"_s), u"TmpPSelectedKala"_s);
    EXPECT_EQ(SelectedKalaTable(u"routesale"_s), u"TmpCSelectedKala"_s);
    EXPECT_EQ(SelectedKalaTable(u"orvantis"_s), u"TmpSelectedKala"_s);
    // Set before the picker is made, as its activation creates the table for the current edition.
    EditionName = u"Tillery"_s;
    auto p = scene.picker();
    scene.choose(*p, u"K1"_s);
    EXPECT_EQ(scene.selected(*p).rowCount(), 1);
    // Activating the same picker again has to drop the earlier selection, so a reopened dialog
    // starts empty.
    p->Activate();
    EXPECT_EQ(scene.selected(*p).rowCount(), 0);
    EXPECT_EQ(p->SelectedTable(), u"TmpRSelectedKala"_s);
}

TEST_F(SharedDialogsTest, PickerColumnsByKindAndRights)
{
    PickerScene scene;
    // Sales returns and sales have separate rights. Purchase price and stock are forbidden for the
    // one and allowed for the other, so reading the wrong set would show up below.
    CurrentAccess.User_CanSeePriceKH_InBFO = false;
    CurrentAccess.User_CanSeePriceFo_InBFO = true;
    CurrentAccess.User_CanSeeKalaMojodi_InBFO = false;
    CurrentAccess.User_CanSeePriceKH_InFo = true;
    CurrentAccess.User_CanSeeKalaMojodi_InFo = true;
    auto r = scene.picker(TSK_BFO);
    // The columns are locked when the form is shown, so the step is called here without opening
    // the dialog.
    r->FormShow();
    EXPECT_TRUE(gridkit::isLockedHidden(*r->TvKala, u"L_P_Kharid"_s));
    EXPECT_FALSE(gridkit::isLockedHidden(*r->TvKala, u"L_P_Forosh"_s));
    EXPECT_TRUE(gridkit::isLockedHidden(*r->TvKala, u"Mojodi"_s));
    // This column is hidden for both kinds, here and in the sale picker below.
    EXPECT_TRUE(gridkit::isLockedHidden(*r->TvKala, u"L_P_Omdeh"_s));
    auto s = scene.picker(TSK_FO);
    s->FormShow();
    EXPECT_FALSE(gridkit::isLockedHidden(*s->TvKala, u"L_P_Kharid"_s));
    EXPECT_FALSE(gridkit::isLockedHidden(*s->TvKala, u"Mojodi"_s));
    EXPECT_TRUE(gridkit::isLockedHidden(*s->TvKala, u"L_P_Omdeh"_s));
}

TEST_F(SharedDialogsTest, PickerNameAndCodeFilters)
{
    PickerScene scene;
    auto p = scene.picker();
    // The text lies inside the name Milk and not at its start, so the filter has to match
    // anywhere. It works as soon as the text is set.
    p->Ed_Filter->setText(u"ilk"_s);
    ASSERT_EQ(p->Items()->rowCount(), 1);
    EXPECT_EQ(p->Items()->value(0, u"K_Code"_s).toString(), u"K2"_s);
    // The name filter is emptied first, and all four items return, so the code filter below is
    // tested on its own.
    p->Ed_Filter->clear();
    EXPECT_EQ(p->Items()->rowCount(), 4);
    p->ED_CodeFilter->setText(u"3"_s);
    ASSERT_EQ(p->Items()->rowCount(), 1);
    EXPECT_EQ(p->Items()->value(0, u"K_Code"_s).toString(), u"K3"_s);
}

} // namespace shareddialogs
