// The invoice editor's cancellation on both engines: the Del button's checks, a sales return issued by the
// issuing procedure cancelled from the form (its stock back, its voucher lines gone), the shortage offer of
// a purchase whose goods were sold, the codes that show nothing, and the money-receipt offer after it.
#include "EditBillFixture.h"

#include "core/data/OptionReaders.h"
#include "core/data/TaxReporting.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/ShortageList.h"
#include "server/documents/CancelProcedures.h"
#include "server/engine/EngineError.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/payments/IssuedMoneyVoucherEdit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using editbilltest::EditBillFixture;
using editbilltest::messages;
using editbilltest::normalised;
using testsupport::ScriptedDialogs;

namespace
{

// Replaces a server procedure for a test and puts the real one back.
class FakeProcedure
{
public:
    // The name must already be registered, because the looked-up pointer is dereferenced at once.
    // The real procedure is copied in the initialiser list, before the body overwrites its entry;
    // the other way round the fake would be saved as the real one.
    FakeProcedure(const QString& name, engine::Procedure fake)
        : m_name(name), m_real(*engine::procedures().procedure(name))
    {
        engine::procedures().add(name, std::move(fake));
    }
    // Runs on every way out of the scope, including the early return of a failed ASSERT, so later
    // tests get the real procedure again.
    ~FakeProcedure() { engine::procedures().add(m_name, m_real); }

private:
    QString m_name;
    engine::Procedure m_real;
};

// Cancels invoices through the editor's own button and reads the outcome from the dialogs and the
// database. Both goods start with a zero stock row in warehouse 100, so stockOf tells exactly what
// the invoices of a test have moved.
class UEditBillCancelTest : public EditBillFixture
{
protected:
    void SetUp() override
    {
        EditBillFixture::SetUp();
        // The delete right is added to whatever the base fixture granted on the four invoice
        // kinds; tests that need a refusal take it away again.
        for (AccessToAmaliat* r : {&CurrentAccess.F_FO_Access, &CurrentAccess.F_KH_Access,
                                   &CurrentAccess.F_BFO_Access, &CurrentAccess.F_BKH_Access})
            r->insert(TypeAmaliat::FA_Del);
        CurrentUserCode = u"5"_s;
        for (const QString& kala : {kA, kB})
            exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('100', :K, 0)"_s, {{u"K"_s, kala}});
    }
    void TearDown() override
    {
        // The published lambda captures locals of its test by reference, so it must not stay
        // reachable after that test.
        ShortageListHook().withdraw();
        CurrentUserCode.clear();
        EditBillFixture::TearDown();
    }
    double stockOf(const QString& kala)
    {
        // COALESCE turns the null sum of no matching rows into 0.
        return scalar(u"SELECT COALESCE(SUM(Mojodi), 0) FROM Inventory WHERE K_Code = :K"_s, {{u"K"_s, kala}})
            .toDouble();
    }
    qint64 count(const QString& sql) { return scalar(sql).toLongLong(); }
    // A receipt or payment voucher of the number, as its issue leaves the header.
    void addMoneyVoucher(qint64 number, int type)
    {
        // Type 1 is used below for money paid, deleted through Del_P_Vajh, and type 0 for money
        // received, deleted through Del_D_Vajh. S_A_Num is left unset, so the voucher belongs to
        // no accounting document until a case links it.
        exec(u"INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab) VALUES (:N, :T, :A)"_s,
             {{u"N"_s, number}, {u"T"_s, type}, {u"A"_s, kPartyAcc}});
    }
};

TEST_P(UEditBillCancelTest, ASalesReturnIsCancelledFromTheForm)
{
    // Return 5 brings 2 of A into an empty stock; its cancellation must take them out again, 0 + 2
    // - 2 = 0. The accounting voucher number is kept to find its header afterwards.
    const qint64 voucher = issueReturn(5);
    ASSERT_EQ(stockOf(kA), 2);
    // Every session of the test's workstation works as user 5.
    y->master->exec(u"UPDATE VX_Session SET UserCode = '5'"_s);
    TFEditBill& e = open(TEB_BFO);
    load(u"5"_s);
    ASSERT_EQ(e.lineRows()->rowCount(), 2);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes); // the question
    dialogs.answer(MrOk);  // the message
    EXPECT_TRUE(e.dxButton2Click());
    EXPECT_EQ(messages(dialogs), (QStringList{TFEditBill::CancelQuestion(), TFEditBill::CancelledText()}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_BFO"_s), 0);
    EXPECT_EQ(stockOf(kA), 0);
    EXPECT_EQ(stockOf(kB), 0);
    // The voucher the voucher editor shows keeps its number and has no line left.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM HeadS WHERE M_Num = "_s + QString::number(voucher)), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad"_s), 0);
    // Recorded once, by the server, for the connection's user.
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM UsersActivity WHERE Ac_Kind = 3 AND Db_UserID = 5 AND Ref_Nu = '5'"_s),
        1);
    // The invoice header is gone by now, and the draft is where the cancelled number 5 survives,
    // in NuDelFactor.
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM H_Draft WHERE D_Kind = '4' AND D_Type = '2' AND NuDelFactor = 5"_s), 1);
}

TEST_P(UEditBillCancelTest, AReportedSaleShowsItsTaxIdAndItsCancellationGoesToTheTaxService)
{
    issueReturn(5); // stock to sell
    issueByServer(TEB_FO, 7, {{kA, 1, 1500}});
    // The LinkId is selected from the row the issue wrote for sale 7, so this must follow the
    // issue; before it the SELECT would find nothing and insert nothing.
    exec(uR"sql(INSERT INTO LinkNumberTax (LinkId, InVoiceKind, InvoiceUid)
                SELECT LinkId, 'P', 'UID-7' FROM LinkNumber WHERE NuFO = 7)sql"_s);
    y->master->exec(u"UPDATE VX_Session SET UserCode = '5'"_s);
    QVariantList sent;
    // The operation only records its arguments. It captures a local by reference and is therefore
    // unregistered before the test ends.
    RegisterFormOperation(u"SendDeletedFoToTaxService"_s, [&](const QVariantList& a) {
        sent = a;
        return QVariant();
    });
    CoOptions.TaxSys_ActiveMemID = u"M-1"_s;
    CoOptions.TaxSys_AutoSendAfterInvoice = true;
    CoOptions.TaxSys_AutoSendWithAlarm = true;
    // Set before the editor opens, since the tax group and the tax id are checked straight after
    // the load.
    TaxReportingActive = true;
    TFEditBill& e = open(TEB_FO);
    load(u"7"_s);
    EXPECT_FALSE(e.Tb_Tax->isHidden());
    EXPECT_EQ(e.Cx_InvoiceID->text(), u"UID-7"_s);
    EXPECT_EQ(e.Cx_VKind->text(), u"اصلی"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes); // the cancellation
    dialogs.answer(MrYes); // the tax service
    dialogs.answer(MrOk);  // cancelled
    EXPECT_TRUE(e.dxButton2Click());
    // The globals are put back before the first ASSERT, whose early return would otherwise leak
    // them into later tests.
    TaxReportingActive = false;
    CoOptions.TaxSys_ActiveMemID.clear();
    UnregisterForm(u"SendDeletedFoToTaxService"_s);
    EXPECT_EQ(messages(dialogs), (QStringList{TFEditBill::CancelQuestion(),
                                              u"آیا مایل به ارسال صورت حساب به سامانه مودیان هستید ؟"_s,
                                              TFEditBill::CancelledText()}));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].toLongLong(), 7);
    EXPECT_EQ(sent[1].toLongLong(), count(u"SELECT MAX(Id) FROM H_Draft WHERE NuDelFactor = 7"_s));
    // The draft carries the sale's tax record, which the client reads the tax id from.
    EXPECT_EQ(count(u"SELECT Id_LinkNumberTax FROM H_Draft WHERE NuDelFactor = 7"_s),
              count(u"SELECT rID FROM LinkNumberTax WHERE InvoiceUid = 'UID-7'"_s));
    // count gives 0 when there is no draft, so the equality above could hold as 0 = 0; this rules
    // that out.
    EXPECT_GT(sent[1].toLongLong(), 0);
}

TEST_P(UEditBillCancelTest, ASaleTheTaxServiceHasNoRecordOfOpensTheInquiryOnItsNumber)
{
    issueReturn(5);
    // No LinkNumberTax row is added for sale 8, which is why its tax id box stays empty.
    issueByServer(TEB_FO, 8, {{kA, 1, 1500}});
    QVariantList asked;
    RegisterFormOperation(u"OpenTaxInquiry"_s, [&](const QVariantList& a) {
        asked = a;
        return QVariant();
    });
    TaxReportingActive = true;
    TFEditBill& e = open(TEB_FO);
    load(u"8"_s);
    EXPECT_TRUE(e.Cx_InvoiceID->text().isEmpty());
    e.Cx_InvoiceIDClick();
    TaxReportingActive = false;
    UnregisterForm(u"OpenTaxInquiry"_s);
    // No tax id: the inquiry stands on the sale's not-sent row, where it is sent again.
    ASSERT_EQ(asked.size(), 3);
    EXPECT_TRUE(asked[0].toString().isEmpty());
    EXPECT_EQ(asked[1].toString(), u"FO"_s);
    EXPECT_EQ(asked[2].toLongLong(), 8);
}

TEST_P(UEditBillCancelTest, TheButtonsChecksStopBeforeTheServer)
{
    // All the cases share this one return, which works only because each of them must leave it
    // uncancelled.
    issueReturn(5);
    // answers holds one button for each text in shown, in the order the dialogs appear. The first
    // two cases list a single refusal and no question, so those checks come before the user is
    // asked.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<int> answers;
        QStringList shown;
    };
    const std::vector<Case> cases = {
        {"an inactive year", [] { FDM0->ThisYearIsActive = false; }, {MrOk}, {TFEditBill::ClosedYearText()}},
        {"no delete right on sales returns",
         [] {
             // Only the view right is put back, so the missing delete right alone explains the
             // refusal.
             CurrentAccess.F_BFO_Access = AccessToAmaliat{};
             CurrentAccess.F_BFO_Access.insert(TypeAmaliat::FA_View);
         },
         {MrOk},
         {NoPermissionText()}},
        {"No to the question", [] {}, {MrNo}, {TFEditBill::CancelQuestion()}},
        {"a finalised voucher",
         [this] { exec(u"UPDATE HeadS SET Fiexd = 1"_s); },
         {MrYes, MrOk},
         {TFEditBill::CancelQuestion(),
          u"سند حاوي اين فاکتور ثبت شده است\n\nشما نميتوانيد اين فاکتور را ابطال يا اصلاح نماييد"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFEditBill& e = open(TEB_BFO);
        load(u"5"_s);
        // Arranged after the load, so the invoice is already on screen and the click itself has to
        // notice the changed state.
        c.arrange();
        ScriptedDialogs dialogs;
        for (int a : c.answers)
            dialogs.answer(a);
        EXPECT_FALSE(e.dxButton2Click());
        QStringList expected;
        for (const QString& s : c.shown)
            expected << normalised(s);
        EXPECT_EQ(messages(dialogs), expected);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_BFO"_s), 1);
        // Everything a case may have changed is reset after each round, whichever case it was,
        // because the next one opens the same invoice.
        FDM0->ThisYearIsActive = true;
        CurrentAccess.F_BFO_Access.insert(TypeAmaliat::FA_Del);
        exec(u"UPDATE HeadS SET Fiexd = 0"_s);
    }
}

TEST_P(UEditBillCancelTest, APurchaseWhoseGoodsWereSoldOffersTheShortageList)
{
    // Buying 2 and selling 2 leaves 0 of A, so removing the purchase would bring the stock to 0 -
    // 2 = -2.
    issueByServer(TEB_KH, 3, {{kA, 2, 1000}});
    issueByServer(TEB_FO, 4, {{kA, 2, 1500}});
    std::optional<ShortageListRequest> asked;
    ShortageListHook().publish([&](const ShortageListRequest& r) {
        asked = r;
        return ShortageListAnswer{true, 1};
    });
    TFEditBill& e = open(TEB_KH);
    load(u"3"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes); // the question
    dialogs.answer(MrOk);  // the shortage message
    dialogs.answer(MrYes); // the list
    // The click returns false even though the list was accepted: showing the shortage does not
    // cancel the purchase.
    EXPECT_FALSE(e.dxButton2Click());
    ASSERT_EQ(messages(dialogs).size(), 3u);
    EXPECT_EQ(messages(dialogs)[1],
              u"با حذف اين فاکتور موجودي بعضي از کالاها منفي ميگردد. شما قادر به حذف فاکتور نيستيد"_s);
    // The optional stays empty if the hook was never called, so it is asserted before being
    // dereferenced.
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->Less_Type, LessType::LK_OnDel);
    ASSERT_TRUE(asked->MsLessOnDel.has_value());
    EXPECT_EQ(asked->MsLessOnDel->family, ShortageFamily::OD_KH);
    EXPECT_EQ(asked->MsLessOnDel->number, 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_KH"_s), 1);
    EXPECT_EQ(stockOf(kA), 0);
}

TEST_P(UEditBillCancelTest, CodesOutsideTheTableShowNothingAndLeaveTheInvoiceShown)
{
    issueReturn(5);
    for (int code : {int(server::documents::CancelInUse), -10, 0}) {
        SCOPED_TRACE(code);
        // Declared inside the loop, so the real procedure is back before the next round saves it
        // again. The fake changes nothing in the database and only the returned code matters.
        FakeProcedure fake(u"Del_F_BFO"_s, [code](engine::ProcedureContext&) { return code; });
        TFEditBill& e = open(TEB_BFO);
        load(u"5"_s);
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        EXPECT_FALSE(e.dxButton2Click());
        // One message means the question was the last dialog; a second one would also have found
        // no scripted answer.
        EXPECT_EQ(messages(dialogs), QStringList{TFEditBill::CancelQuestion()});
        EXPECT_EQ(e.Edit1->text(), u"5"_s);
        EXPECT_EQ(e.lineRows()->rowCount(), 2);
    }
}

TEST_P(UEditBillCancelTest, TheReceiptOfferAfterACancellation)
{
    const QString asked = normalised(TFEditBill::CancelledText() +
                                     u" \r\nآيا مايل هستيد رسيد وجه مرتبط با فاکتور نيز حذف گردد؟"_s);
    const QString deleted = u"رسيد وجه مورد نظر به درستي حذف شد"_s;
    const QString finalText = normalised(
        u"سند حاوي اين رسيد وجه ثبت شده است\r\nشما نميتوانيد اين رسيد وجه را ابطال يا اصلاح نماييد"_s);
    // closes is the expected result of OfferReceiptDeletion, true when the form may close. A
    // receipt of 0 means that the invoice has none, and then only the plain cancelled text
    // appears.
    struct Case {
        const char* what;
        qint64 receipt;
        std::function<void(engine::Connection&)> arrange;
        std::vector<int> answers;
        QStringList shown;
        bool closes;
        int deletions; // calls of Del_P_Vajh
    };
    int fakeCode = server::payments::VajhDeleted;
    int calls = 0;
    bool fakeThrows = false;
    // The three locals above are captured by reference, so a case can change the fake's behaviour
    // after it is installed. Being declared after them, the fake is also destroyed before them.
    FakeProcedure fake(u"Del_P_Vajh"_s, [&](engine::ProcedureContext& ctx) {
        ++calls;
        EXPECT_EQ(ctx.param(u"Nu_Vajh"_s).toLongLong(), 77);
        if (fakeThrows)
            throw engine::EngineError(engine::Phase::Execute, u"دیسک پر است"_s);
        return fakeCode;
    });
    const auto withRight = [](engine::Connection&) {
        CurrentAccess.F_ResidVajh_P.insert(TypeAmaliat::FA_Del);
    };
    const std::vector<Case> cases = {
        {"no receipt", 0, {}, {MrOk}, {TFEditBill::CancelledText()}, true, 0},
        {"No", 77, withRight, {MrNo}, {asked}, true, 0},
        {"no right", 77, {}, {MrYes, MrOk}, {asked, normalised(NoPermissionText())}, false, 0},
        {"its voucher finalised",
         77,
         [](engine::Connection& db) {
             // The right is granted here too, so the refusal comes from the finalised document 900
             // and not from a missing permission.
             CurrentAccess.F_ResidVajh_P.insert(TypeAmaliat::FA_Del);
             db.exec(u"INSERT INTO HeadS (A_Num, M_Num, Fiexd) VALUES (900, 900, 1)"_s);
             // No WHERE is needed: the loop has emptied the table and added voucher 77 alone.
             db.exec(u"UPDATE H_Vajh SET S_A_Num = 900"_s);
         },
         {MrYes, MrOk},
         {asked, finalText},
         true,
         0},
        {"deleted", 77, withRight, {MrYes, MrOk}, {asked, deleted}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake deletes no row, so voucher 77 from the previous round is cleared before it is
        // added again. The activity log is emptied for the same reason: the count below must cover
        // this round only.
        y->year->exec(u"DELETE FROM H_Vajh"_s);
        y->year->exec(u"DELETE FROM UsersActivity"_s);
        addMoneyVoucher(77, 1);
        CurrentAccess.F_ResidVajh_P = AccessToAmaliat{};
        calls = 0;
        TFEditBill& e = open(TEB_BFO);
        // The number is set directly and the offer called by itself, so no invoice has to be
        // cancelled in each round.
        e.NuVajhFactoe = c.receipt;
        if (c.arrange)
            c.arrange(*y->year);
        ScriptedDialogs dialogs;
        for (int a : c.answers)
            dialogs.answer(a);
        // Missing permission is the one case here that keeps the form open; answering No or
        // meeting a finalised document still closes it.
        EXPECT_EQ(e.OfferReceiptDeletion(), c.closes);
        EXPECT_EQ(messages(dialogs), c.shown);
        EXPECT_EQ(calls, c.deletions);
        // The fake writes no activity, so the row comes from the calling side, and only after a
        // successful deletion: one call, one row, otherwise none.
        EXPECT_EQ(
            count(u"SELECT COUNT(*) FROM UsersActivity WHERE Ac_Desc = 'پرداخت وجه' AND Ref_Nu = '77'"_s),
            c.deletions);
    }

    // Each refusal of the receipt's deletion shows its text and the form closes; a server error leaves it
    // open.
    CurrentAccess.F_ResidVajh_P.insert(TypeAmaliat::FA_Del);
    const std::pair<int, QString> refusals[] = {
        {server::payments::DeleteNoVoucher,
         u"شماره رسيد وجه اشتباه است و رسيد وجهي با اين شماره وجود ندارد"_s},
        {server::payments::DeleteVoucherFinal,
         u"سند حاوي رسيد وجه صادر شده است. شما قادر به حذف رسيد وجه نيستيد"_s},
        {server::payments::DeleteUsed,
         u"اقلام موجود در رسيد وجه داراي کارکرد است و شما نمي توانيد آن را حذف نماييد"_s},
        {server::payments::DeleteCopyHeld,
         u"کاربري در حال انجام تغييرات جديد بر روي اقلام رسيد وجه است\nشما نمي توانيد رسيد وجه را حذف نماييد"_s},
    };
    // Voucher 77 of the last case is still there, unlinked to any document, and the right was
    // granted just above, so each call gets as far as the fake and its code decides the text.
    for (const auto& [code, text] : refusals) {
        SCOPED_TRACE(code);
        fakeCode = code;
        TFEditBill& e = open(TEB_BFO);
        e.NuVajhFactoe = 77;
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        EXPECT_TRUE(e.OfferReceiptDeletion());
        EXPECT_EQ(messages(dialogs), (QStringList{asked, text}));
    }
    // A purchase return's receipt is money received: Del_D_Vajh with the receipts' right.
    {
        int received = 0;
        // Del_P_Vajh stays faked meanwhile, so calling the wrong procedure would leave received at
        // 0 and fail the check.
        FakeProcedure receipt(u"Del_D_Vajh"_s, [&](engine::ProcedureContext&) {
            ++received;
            return int(server::payments::VajhDeleted);
        });
        y->year->exec(u"DELETE FROM H_Vajh"_s);
        addMoneyVoucher(77, 0);
        CurrentAccess.F_ResidVajh_D.insert(TypeAmaliat::FA_Del);
        TFEditBill& r = open(TEB_BKH);
        r.NuVajhFactoe = 77;
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        EXPECT_TRUE(r.OfferReceiptDeletion());
        EXPECT_EQ(received, 1);
        EXPECT_EQ(messages(dialogs), (QStringList{asked, deleted}));
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM UsersActivity WHERE Ac_Desc = 'دريافت وجه'"_s), 1);
        // The received voucher is swapped back for a paid one, which the sales return below needs.
        y->year->exec(u"DELETE FROM H_Vajh"_s);
        addMoneyVoucher(77, 1);
    }
    // The throw comes before the return in the fake, so the refusal code left by the loop no
    // longer matters.
    fakeThrows = true;
    TFEditBill& e = open(TEB_BFO);
    e.NuVajhFactoe = 77;
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    EXPECT_FALSE(e.OfferReceiptDeletion());
    ASSERT_EQ(messages(dialogs).size(), 2u);
    // Only containment is checked, which leaves room for other words around the server's error
    // text; the size assertion before it guards the index.
    EXPECT_TRUE(messages(dialogs)[1].contains(u"دیسک پر است"_s));
}

OUTLET_ON_FORM_ENGINES(UEditBillCancelTest);

} // namespace
