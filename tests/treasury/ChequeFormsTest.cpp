// The received cheques form and its status-change dialog on a connected year: the dialog's answer for every
// action and list, its note, the kind rule of the party fallback, the document workflow's date checks,
// an empty description, the range question, the list switch, a cheque changed through the grid and issued,
// and the correction's answer read.

#include "core/TestWorkstation.h"

#include "treasury/ChequeStatusDocument.h"
#include "treasury/TreasuryForms.h"
#include "treasury/UCheqeDaryaftee.h"
#include "treasury/UCheqeDaryaftee_CSC.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/PickerRows.h"
#include "server/Modules.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/treasury/ChequeChain.h"
#include "server/treasury/ChequeDocuments.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestFiles.h"

#include "accounts/AccountTreeModel.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using testsupport::kYearDb;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;
using namespace treasury;
namespace st = server::treasury;

namespace
{

// books() opens the first four accounts through New_Acc_Code. kChequesIn is not opened there, yet
// receivedCheque passes it as Dt_Acc. The leading digits matter: 1001 is the heading tried in the
// account tree test, and the first eight digits of kInFlow, 10020003, are the P_Code written to
// Bank_Acc.
const QString kBox = u"1001000100001"_s;
const QString kBank = u"1001000200001"_s;
const QString kInFlow = u"1002000300001"_s;
const QString kBounced = u"1002000200002"_s;
const QString kChequesIn = u"1002000200001"_s;

// Every test gets its own workstation, year database and data modules, run on the engine kind
// given as the parameter. The forms work through the FDM0, FDM1 and FDM2 globals, while `year` is
// a separate connection. The tests use it to seed data, to play another workstation that changes a
// cheque behind an open form, and to read what was really written.
class ChequeFormsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = u"outlet"_s;
        const int coId = ws->addCompany(u"فروشگاه نمونه"_s);
        // The year database has to exist before dm1 and `year` connect to it further down. dm0
        // works on the master database instead.
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        dm0 = std::make_unique<TFDM0>();
        dm0->MDB_Connection->setEngine(&ws->inst->engine());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->Active_Co_Id = coId;
        dm0->ThisYearIsFirst = true;
        dm0->ThisYearIsActive = true;
        // The financial year runs from 100 days ago to 10 days ahead, so today is inside it on
        // whatever day the tests run. RegistrationDateChecksBeforeAnythingIsWritten relies on
        // these two numbers: it tries -101 and 11, the first days outside at each end.
        dm0->BeginYearDate = QDateTime(QDate::currentDate().addDays(-100), QTime(0, 0));
        dm0->EndYearDate = QDateTime(QDate::currentDate().addDays(10), QTime(0, 0));
        FDM0 = dm0.get();
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(&ws->inst->engine());
        dm1->MSConnection1->setDatabase(kYearDb);
        dm1->MSConnection1->connect();
        FDM1 = dm1.get();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        year = ws->inst->connect(kYearDb);
        // User_code 1 is the same code that CurrentUserCode takes below, so the two must be
        // changed together.
        year->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Bank, Vi_sandogh, Vi_Daramad, Vi_Hazineh, Vi_Guys, Vi_Acc)
            VALUES (1, 'a', 'ALL', 'ALL', 'ALL', 'ALL', 'ALL', 'ALL'))sql"_s);
        CurrentUserCode = u"1"_s;
        // The assignment replaces the whole record, so the single right these tests add has to be
        // set after it.
        CurrentAccess = ResetAccessRecord();
        CurrentAccess.F_D_Cheqe = true;
        registerTreasuryForms();
        // Runs last because it needs the open `year` connection. A failed ASSERT in books()
        // returns from books() only, but as a fatal failure during SetUp it also keeps the test
        // body from running.
        books();
    }
    void TearDown() override
    {
        UnregisterForm(u"CreateTreasuryAccount"_s);
        ResetAccess();
        CurrentUserCode.clear();
        // The globals are plain pointers to objects owned by the unique_ptr members, so they are
        // cleared before those owners are reset and never point at a destroyed module.
        FDM2 = nullptr;
        FDM1 = nullptr;
        FDM0 = nullptr;
        // The connections and modules go before the workstation, because they were set up on the
        // engine that belongs to it.
        year.reset();
        dm2.reset();
        dm1.reset();
        dm0.reset();
        ws.reset();
    }

    // The result is read from the output parameter Message, not from the return value as newGuy
    // does. books() compares it with AccountCreated.
    int newAccount(const QString& code)
    {
        return year
            ->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                         {u"L_Bestan"_s, 0},
                                         {u"Can_Child"_s, false},
                                         {u"ReadOnly"_s, false},
                                         {u"Acc_Code"_s, code},
                                         {u"Acc_Name"_s, u"حساب "_s + code},
                                         {u"Status"_s, QVariant()},
                                         {u"Acc_Type"_s, QVariant()}})
            .output(u"Message"_s)
            .toInt();
    }
    // Gives the procedure's return value, which books() expects to be 1. The kind is 0 for the
    // party used as buyer and 1 for the one used as seller.
    int newGuy(const QString& code, const QString& name, int kind)
    {
        return year
            ->call(u"New_Guy;1"_s, {{u"G_Code"_s, code},
                                    {u"D_SH_Code"_s, QVariant()},
                                    {u"D_P_Code"_s, QVariant()},
                                    {u"G_Name"_s, name},
                                    {u"G_Kind"_s, kind},
                                    {u"BuyerKind"_s, u"M"_s},
                                    {u"G_Credit"_s, 0},
                                    {u"BYPrice"_s, 0},
                                    {u"BYKind"_s, 0},
                                    {u"Tax_PreTelCode"_s, QString()},
                                    {u"GG_MemList"_s, QVariant()}})
            .returnValue;
    }
    // The account is looked up after the party is created instead of being assumed. MIN picks the
    // lowest code if there are several, and with no row at all it yields null, which becomes the
    // empty string that books() asserts against.
    QString accountOf(const QString& guy)
    {
        return year
            ->scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = :G)sql"_s, {{u"G"_s, guy}})
            .toString();
    }
    // Builds the smallest set of books the dialog needs: one cash box, one bank with its
    // in-collection account, the bounced-cheques account and two parties. Tests depend on there
    // being a single box and a single bank, since they choose index 0 in those lists.
    void books()
    {
        for (const QString& code : {kBox, kBank, kInFlow, kBounced})
            ASSERT_EQ(newAccount(code), server::accounts::AccountCreated) << code.toStdString();
        year->exec(
            uR"sql(INSERT INTO Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('1', 'صندوق مرکزي', :A))sql"_s,
            {{u"A"_s, kBox}});
        year->exec(uR"sql(
            INSERT INTO Bank (B_Code, B_Name, B_Shobe, B_Jary, B_Acc_Code) VALUES ('1', 'ملت', 'مرکزي', '77', :A))sql"_s,
                   {{u"A"_s, kBank}});
        // The bank now has two accounts: its own in Bank.B_Acc_Code and this one for cheques in
        // collection. The note test checks that action 4 answers with this one and action 7 with
        // the bank's own.
        year->exec(uR"sql(INSERT INTO Bank_Acc (Acc_Code, B_Code, P_Code) VALUES (:A, '1', '10020003'))sql"_s,
                   {{u"A"_s, kInFlow}});
        // This setting is the destination the dialog is expected to answer by itself for a bounced
        // cheque, action 3 with the first choice.
        year->exec(uR"sql(UPDATE AutoHesab SET Acc_Cheqe_Bargashty = :B)sql"_s, {{u"B"_s, kBounced}});
        ASSERT_EQ(newGuy(u"00001"_s, u"خريدار اول"_s, 0), 1);
        ASSERT_EQ(newGuy(u"00002"_s, u"فروشنده"_s, 1), 1);
        buyer = accountOf(u"00001"_s);
        seller = accountOf(u"00002"_s);
        ASSERT_FALSE(buyer.isEmpty());
        ASSERT_FALSE(seller.isEmpty());
    }
    // A received cheque in hand from the buyer.
    qint64 receivedCheque(qint64 rials, const QString& number)
    {
        // The cheque goes through the same server procedures as a real receipt: a temporary
        // header, one line of kind 1 holding the cheque, the paying party on the header, then the
        // issue. All steps share the id in `tmp`, so their order is fixed.
        const qint64 tmp = year->call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
        // A null that still carries the string type, used for the optional text parameters. The
        // optional parameters that are not text get an untyped QVariant().
        const auto null = QVariant(QMetaType::fromType<QString>());
        EXPECT_EQ(year->call(u"N_TmpVajh_Record;1"_s,
                             {{u"V_Id"_s, tmp},
                              {u"V_kind"_s, u"1"_s},
                              {u"V_No"_s, number},
                              {u"V_Price"_s, QVariant::fromValue(Currency::fromUnits(rials))},
                              {u"V_Date"_s, QDateTime(QDate::currentDate(), QTime(0, 0))},
                              {u"V_Desc"_s, u"شرح"_s},
                              {u"Se_Acc"_s, buyer},
                              {u"Dt_Acc"_s, kChequesIn},
                              {u"Ch_Jary"_s, u"77/1"_s},
                              {u"Ch_Place"_s, u"ملي"_s},
                              {u"Ch_UserCode"_s, null},
                              {u"Ch_P_AccBank"_s, null},
                              {u"Ch_Sayad"_s, null},
                              {u"Ch_City"_s, null},
                              {u"Ch_OzName"_s, null},
                              {u"Ch_OzCode"_s, null},
                              {u"AutoId_SelectedExistsCheqe"_s, QVariant()},
                              {u"Bank_Cost"_s, QVariant()},
                              {u"T_PS_AutoId"_s, QVariant()},
                              {u"T_FS_AutoId"_s, QVariant()}})
                      .returnValue,
                  1);
        EXPECT_EQ(
            year->call(u"Set_TmpHVajh;1"_s, {{u"Id_Vajh"_s, tmp}, {u"Acc_TarafHesab"_s, buyer}}).returnValue,
            1);
        const auto r = year->call(u"Sodore_vajh_Daryaftee;1"_s,
                                  {{u"TmpId"_s, tmp}, {u"Nu_Vajh"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}});
        EXPECT_EQ(r.returnValue, 1);
        // The row is found by cheque number, so each test must use a number only once. With a
        // repeated number MAX would return the newest row of either cheque.
        return year
            ->scalar(uR"sql(SELECT MAX(Ch_AutoId) FROM Cheqe WHERE Ch_No = :N)sql"_s, {{u"N"_s, number}})
            .toLongLong();
    }
    // The cheque moved by a document issued on the server.
    qint64 moved(qint64 row, int list, int status, const QString& dest)
    {
        // Builds and issues a document with a single line, without touching any form. `list` names
        // the list the cheque is in before the move, and `status` and `dest` say where it goes.
        const qint64 doc =
            year->call(u"NewHeadTemp;1"_s, {{u"KindofTmp"_s, 4}, {u"TypeTemp"_s, 1}}).returnValue;
        EXPECT_EQ(year->call(u"N_TmpCsc_Record;1"_s, {{u"CscID"_s, doc},
                                                      {u"ch_AutoId"_s, double(row)},
                                                      {u"New_Status"_s, status},
                                                      {u"Ch_DtAccCode"_s, dest},
                                                      {u"ch_CSC_Note"_s, u"n"_s}})
                      .returnValue,
                  1);
        const auto r = year->call(
            u"Sodore_Csc_Daryaftee;1"_s,
            {{u"TmpCscID"_s, doc}, {u"Nu_Csc"_s, 0}, {u"Sg_Nu_Sanad"_s, 0}, {u"CscD_Kind"_s, list}});
        EXPECT_EQ(r.returnValue, st::ChequeDocumentIssued);
        // A move adds a new Cheqe row instead of changing the old one, so the highest id is the
        // moved cheque's current row. The id passed in as `row` still exists but is no longer its
        // last status.
        return year->scalar(uR"sql(SELECT MAX(Ch_AutoId) FROM Cheqe)sql"_s).toLongLong();
    }
    // Reads the first value of any query as a whole number, with null read as 0. Some tests use it
    // to fetch a single column such as Ch_Status, not only for COUNT(*).
    qint64 count(const QString& sql, const engine::Params& p = {})
    {
        return year->scalar(sql, p).toLongLong();
    }
    // Gives one string per dialog shown so far, in the order shown, with its labels joined by
    // spaces. back() is therefore the latest message, and joining the list lets a test search all
    // of them.
    QStringList messages(const ScriptedDialogs& dialogs)
    {
        QStringList out;
        for (const auto& d : dialogs.shown())
            out << d.labels.join(u" "_s);
        return out;
    }
    // The solar date text for today plus `days`. Dates are always relative to today, so that they
    // stay inside or outside the year set in SetUp as a test intends.
    static QString solar(int days) { return DateToSolarStr(QDate::currentDate().addDays(days)); }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<engine::Connection> year;
    QString buyer, seller;
};

TEST_P(ChequeFormsTest, DialogAnswersTheStateAndDestinationOfEveryAction)
{
    const qint64 inHand = receivedCheque(10, u"100"_s);
    // The inner call receives the cheque and the outer one moves it, so `endorsed` and `bounced`
    // hold the row made by the move, which is the one the matching list would show.
    const qint64 endorsed = moved(receivedCheque(10, u"101"_s), st::ListInHand, st::ChequeEndorsed, seller);
    const qint64 bounced = moved(receivedCheque(10, u"102"_s), st::ListInHand, st::ChequeBounced, kBounced);
    struct Case {
        int action;
        TSelectedCheqeKind kind;
        qint64 row;
        int status;
        QString dest; // the destination the action implies; empty where the user chooses
    };
    ScriptedDialogs dialogs; // an unexpected message fails the case instead of waiting for a user
    const std::vector<Case> cases{
        {1, Daryaftee_Mojod, inHand, st::ChequeEndorsed, {}},
        {2, Daryaftee_Mojod, inHand, st::ChequeEndorsed, {}},
        {3, Daryaftee_Mojod, inHand, st::ChequeBounced, kBounced},
        {4, Daryaftee_Mojod, inHand, st::ChequeInCollection, {}},
        {5, Daryaftee_Mojod, inHand, st::ChequeReturnedToOwner, buyer},
        // An endorsed cheque comes back to the account it left, not to its first payer.
        {5, DaryafteeVagozarShode, endorsed, st::ChequeInHand, kChequesIn},
        {5, DaryafteeBargashtShode, bounced, st::ChequeReturnedToOwner, buyer},
        {6, Daryaftee_Mojod, inHand, st::ChequeCashed, {}},
        {7, Daryaftee_Mojod, inHand, st::ChequeCollected, {}},
    };
    for (const Case& c : cases) {
        // The trace needs both numbers because action 5 appears with three kinds and gives
        // different answers for them. For an in-hand or a bounced cheque it means a return to the
        // owner, for an endorsed one a return to the in-hand list.
        SCOPED_TRACE(c.action * 10 + c.kind);
        // The status depends on action and kind alone, so it is checked for all nine cases.
        // GetCSC_Value is checked just for those whose destination needs no choice by the user.
        EXPECT_EQ(TFCheqeDaryaftee_CSC::NewStatusOf(c.action, c.kind), c.status);
        TFCheqeDaryaftee_CSC dialog;
        dialog.DateOfSabt = solar(0);
        dialog.Prepare(c.action, double(c.row), u"100"_s, u"1404/05/01"_s, c.kind);
        if (!c.dest.isEmpty()) {
            const TCSCFormValue v = dialog.GetCSC_Value();
            EXPECT_EQ(v.NewCheqeStatus, c.status);
            EXPECT_EQ(v.DestAccCode, c.dest);
            EXPECT_FALSE(v.NameDest.isEmpty());
        }
    }
    // The second bounce choice: the cheque goes back to its payer, still bounced.
    TFCheqeDaryaftee_CSC dialog;
    dialog.Prepare(3, double(inHand), u"100"_s, u"1404/05/01"_s, Daryaftee_Mojod);
    // Choice 1 replaces the bounced-cheques account, the destination Prepare gave for action 3 in
    // the table above, with the buyer's account. The status must not change with it.
    dialog.SetBounceChoice(1);
    EXPECT_EQ(dialog.GetCSC_Value().DestAccCode, buyer);
    EXPECT_EQ(dialog.GetCSC_Value().NewCheqeStatus, st::ChequeBounced);
}

TEST_P(ChequeFormsTest, TheGridsLayoutStoredFromItsMenuComesBackWithTheNextForm)
{
    {
        // The inner block destroys this form before the next one is built, so the second can take
        // the hidden column and the width only from what the menu action stored.
        TFCheqeDaryaftee form;
        form.Grid->setColumnHidden(2, true);
        form.Grid->setColumnWidth(3, 211);
        ASSERT_EQ(form.Grid->actions().size(), 1);
        EXPECT_EQ(form.Grid->actions()[0]->text(), u"ذخيره تنظيمات نمايش اطلاعات"_s);
        form.Grid->actions()[0]->trigger();
    }
    TFCheqeDaryaftee again;
    EXPECT_TRUE(again.Grid->isColumnHidden(2));
    EXPECT_EQ(again.Grid->columnWidth(3), 211);
    // Column 1 was never hidden. This shows that hiding is restored column by column and that the
    // check on column 2 does not pass just because everything is hidden.
    EXPECT_FALSE(again.Grid->isColumnHidden(1));
}

TEST_P(ChequeFormsTest, TheAccountTreeTakesOnlyAPostableAccount)
{
    ScriptedDialogs dialogs;
    TFCheqeDaryaftee_CSC dialog;
    dialog.DateOfSabt = solar(0);
    // Action 2 implies no destination, so an empty DestAccCode after choosing the heading shows
    // that the choice was refused and not that an earlier value was kept.
    dialog.Prepare(2, double(receivedCheque(10, u"950"_s)), u"950"_s, u"1404/05/01"_s, Daryaftee_Mojod);
    ASSERT_GT(dialog.AccountTreeRows->accountCount(), 0);
    // 1001 is the heading above kBox (1001000100001). It is present in the tree and has a valid
    // index, so the refusal comes from ChooseTreeAccount and not from a failed lookup.
    const QModelIndex heading = dialog.AccountTreeRows->indexOfCode(u"1001"_s);
    ASSERT_TRUE(heading.isValid());
    dialog.ChooseTreeAccount(heading);
    EXPECT_TRUE(dialog.GetCSC_Value().DestAccCode.isEmpty()) << "a heading is no destination";
    const QModelIndex box = dialog.AccountTreeRows->indexOfCode(kBox);
    ASSERT_TRUE(box.isValid());
    dialog.ChooseTreeAccount(box);
    EXPECT_EQ(dialog.GetCSC_Value().DestAccCode, kBox);
    EXPECT_FALSE(dialog.GetCSC_Value().NameDest.isEmpty());
}

TEST_P(ChequeFormsTest, NoteOfCollectionCarriesTheBankAndTheRightToLeftMark)
{
    const QString expected =
        u"در جريان وصول چک [ 555,به تاريخ1404/05/01 ] نزد بانک ملت در (1404/06/02)"_s + QChar(0x200F);
    // NoteOf is called directly with fixed texts, which lets the whole note be compared, including
    // the invisible mark U+200F at its end. The dialog part below checks only the pieces that
    // depend on the chosen bank.
    EXPECT_EQ(TFCheqeDaryaftee_CSC::NoteOf(4, u"555"_s, u"1404/05/01"_s, u"ملت"_s, u"1404/06/02"_s),
              expected);
    EXPECT_TRUE(TFCheqeDaryaftee_CSC::NoteOf(2, u"1"_s, u"d"_s, u"x"_s, u"s"_s).contains(u" ] به حساب x"_s));
    // Chosen on the bank page: the in-collection account and the bank's shown name.
    ScriptedDialogs dialogs;
    TFCheqeDaryaftee_CSC dialog;
    dialog.DateOfSabt = u"1404/06/02"_s;
    // DateOfSabt is set before Prepare and returns in the note as the closing date in brackets,
    // while the date passed to Prepare is the cheque's own.
    dialog.Prepare(4, double(receivedCheque(10, u"555"_s)), u"555"_s, u"1404/05/01"_s, Daryaftee_Mojod);
    ASSERT_EQ(dialog.CbBank->count(), 1);
    dialog.CbBank->setCurrentIndex(0);
    dialog.ChooseBankOrBox();
    const TCSCFormValue v = dialog.GetCSC_Value();
    // The account comes from Bank_Acc, not from the bank's own B_Acc_Code. The name in the note is
    // made from the bank's name, branch and current account number: ملت, مرکزي and 77.
    EXPECT_EQ(v.DestAccCode, kInFlow);
    EXPECT_EQ(v.NewCheqeStatus, st::ChequeInCollection);
    EXPECT_TRUE(v.NoteInSanad.endsWith(u" در (1404/06/02)"_s + QChar(0x200F))) << v.NoteInSanad.toStdString();
    EXPECT_TRUE(v.NoteInSanad.contains(u"نزد بانک ملت مرکزي (ج 77 )"_s)) << v.NoteInSanad.toStdString();
    // Cashing into a bank takes the bank's own account.
    dialog.Prepare(7, 0, u"555"_s, u"1404/05/01"_s, Daryaftee_Mojod);
    dialog.CbBank->setCurrentIndex(0);
    dialog.ChooseBankOrBox();
    EXPECT_EQ(dialog.GetCSC_Value().DestAccCode, kBank);
}

TEST_P(ChequeFormsTest, PartyFallbackKeepsTheKindRule)
{
    const qint64 row = receivedCheque(10, u"300"_s);
    // The seller keeps only an account of another kind: its list column shows it, the kind rule refuses it.
    year->exec(uR"sql(UPDATE Guys_Acc SET P_Code = '10020001' WHERE G_Code = '00002')sql"_s);
    ScriptedDialogs dialogs;
    TFCheqeDaryaftee_CSC dialog;
    dialog.Prepare(1, double(row), u"300"_s, u"1404/05/01"_s, Daryaftee_Mojod);
    const int sellerRow = dialog.Parties->findRow(u"Guy_Code"_s, u"00002"_s);
    ASSERT_GE(sellerRow, 0);
    EXPECT_FALSE(dialog.Parties->value(sellerRow, u"Acc_Code"_s).toString().isEmpty());
    // Setting the current index only focuses the row and chooses nothing. ConfirmClick then has to
    // fall back on the focused party, and that is the path under test.
    dialog.PartyGrid->setCurrentIndex(dialog.Parties->index(sellerRow, 0));
    dialog.EdNote->setText(u"واگذاري"_s);
    // One ConfirmClick is expected to show two messages, so two answers are queued. The size check
    // below confirms that both were used and that no third appeared.
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    dialog.ConfirmClick();
    EXPECT_NE(dialog.result(), MrOk);
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(messages(dialogs).join(u"|"_s).contains(u"لطقاً حساب مقصد چک را انتخاب نماييد"_s));
    EXPECT_TRUE(dialog.GetCSC_Value().DestAccCode.isEmpty());
    // The buyer, focused but never double-clicked, is taken with its own account and the typed note.
    dialog.PartyGrid->setCurrentIndex(
        dialog.Parties->index(dialog.Parties->findRow(u"Guy_Code"_s, u"00001"_s), 0));
    dialog.EdNote->setText(u"واگذاري"_s);
    dialog.ConfirmClick();
    EXPECT_EQ(dialog.result(), MrOk);
    // The buyer's account was left as books() made it, so the same fallback succeeds. No answer is
    // queued here because a successful confirmation shows no message.
    EXPECT_EQ(dialog.GetCSC_Value().DestAccCode, buyer);
    EXPECT_EQ(dialog.GetCSC_Value().NoteInSanad, u"واگذاري"_s);
}

TEST_P(ChequeFormsTest, RegistrationDateChecksBeforeAnythingIsWritten)
{
    ScriptedDialogs dialogs;
    TFCheqeDaryaftee form;
    const qint64 row = receivedCheque(10, u"400"_s);
    form.RunRange();
    ASSERT_TRUE(form.document().AddChequeToDocument(st::ChequeCashed, kBox, u"نقد"_s, row));
    // Combines two counts in one number: issued documents times ten, plus temporary headers that
    // already have a date. It is 0 only if both are 0, so one comparison shows that neither the
    // issue nor its first step of storing the date took place.
    auto written = [&] {
        return count(uR"sql(SELECT COUNT(*) FROM H_Csc)sql"_s) * 10 +
               count(uR"sql(SELECT COUNT(*) FROM TmpHCsc WHERE CscDate IS NOT NULL)sql"_s);
    };
    // Two days ahead passes silently (the check stops only at the empty amount, which is not empty).
    EXPECT_TRUE(form.document().ValidateStatusChangeIssue(solar(2)));
    EXPECT_EQ(dialogs.shown().size(), 0u);
    // Three days ahead asks; Yes refuses with the cursor on the date, No goes on.
    dialogs.answer(MrYes);
    // Yes means that the user wants to go back and correct the date, so it makes the check fail.
    // No accepts the date. Swapping the two answers would turn both expectations round.
    EXPECT_FALSE(form.document().ValidateStatusChangeIssue(solar(3)));
    EXPECT_EQ(form.document().focus(), StatusChangeFocus::Date);
    dialogs.answer(MrNo);
    EXPECT_TRUE(form.document().ValidateStatusChangeIssue(solar(3)));
    EXPECT_EQ(dialogs.shown().size(), 2u);
    // Outside the year: refused, nothing written.
    for (int days : {-101, 11}) {
        // Removes the messages of the earlier steps, so the text search below sees only what this
        // date produced.
        dialogs.runner().clearShown();
        // Eleven days ahead first raises the question about a date more than two days in the
        // future, and only after No does the refusal for the year's end follow. The date in the
        // past goes straight to its refusal, so an extra answer there would stay in the queue.
        if (days > 2)
            dialogs.answer(MrNo);
        dialogs.answer(MrOk);
        form.EdSabtDate->setText(solar(days));
        form.IssuePrintClick();
        EXPECT_EQ(written(), 0);
        EXPECT_EQ(form.document().focus(), StatusChangeFocus::Date);
        EXPECT_TRUE(messages(dialogs).join(u"|"_s).contains(days < 0 ? u"قبل از تاريخ شروع سال مالي"_s
                                                                     : u"بزرگتر از تاريخ پايان سال مالي"_s));
    }
}

TEST_P(ChequeFormsTest, ChequePickedInTheGridIsIssuedWithAnEmptyDescriptionAsNull)
{
    const qint64 row = receivedCheque(25, u"500"_s);
    ScriptedDialogs dialogs;
    TFCheqeDaryaftee form;
    form.RunRange();
    const int r = form.List->findRow(u"Ch_AutoId"_s, row);
    ASSERT_GE(r, 0);
    // ActionChanged opens the status-change dialog modally, so the test can act on it only from
    // inside this callback: it picks the single cash box, confirms, and returns the dialog's own
    // result as the answer.
    dialogs.answer([](QDialog& d) {
        auto& dialog = dynamic_cast<TFCheqeDaryaftee_CSC&>(d);
        dialog.CbBox->setCurrentIndex(0);
        dialog.ChooseBankOrBox();
        dialog.ConfirmClick();
        return dialog.result();
    });
    // Action 6 is cashing. One call has to update three places that must agree: the action and
    // destination shown in the row, the totals of the document, and the line stored in TmpDCsc.
    form.ActionChanged(r, 6);
    EXPECT_EQ(form.List->action(r), 6);
    EXPECT_EQ(form.List->destination(r), u"صندوق مرکزي"_s);
    EXPECT_EQ(form.document().items(), 1);
    EXPECT_EQ(form.document().sumPrice(), Currency::fromUnits(25));
    const qint64 firstId = form.document().id();
    EXPECT_TRUE(
        year->scalar(uR"sql(SELECT ch_CSC_Note FROM TmpDCsc WHERE CscID = :D)sql"_s, {{u"D"_s, firstId}})
            .toString()
            .startsWith(u"نقد کردن چک [ 500,به تاريخ"_s));
    // Issued today with no description.
    form.EdSabtDate->setText(solar(0));
    // Two spaces, not an empty string, so the description has to be trimmed before it is tested
    // for being empty and stored as null.
    form.EdDesc->setText(u"  "_s);
    dialogs.answer(MrOk); // the issue's message
    form.IssueClick();
    ASSERT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Csc)sql"_s), 1);
    EXPECT_TRUE(year->scalar(uR"sql(SELECT CscDesc FROM H_Csc)sql"_s).isNull());
    EXPECT_TRUE(messages(dialogs).back().contains(u"شماره رسيد تغيير وضعيت چکهاي دريافتي  = 1"_s))
        << messages(dialogs).back().toStdString();
    // count() returns the status value itself here. The Ch_IsLastStatus condition selects the row
    // made by the issue, since the cheque's earlier in-hand row remains in the table.
    EXPECT_EQ(count(uR"sql(SELECT Ch_Status FROM Cheqe WHERE Ch_IsLastStatus = 1 AND Ch_No = '500')sql"_s),
              st::ChequeCashed);
    EXPECT_NE(form.document().id(), firstId) << "a new document after the issue";
    EXPECT_EQ(form.List->findRow(u"Ch_AutoId"_s, row), -1) << "the cashed cheque left the list";
    // Cancelling the dialog on a row with a line removes the line.
    const qint64 other = receivedCheque(5, u"501"_s);
    form.RunRange();
    const int o = form.List->findRow(u"Ch_AutoId"_s, other);
    // The line is added directly to the document, so that cancelling the dialog has something to
    // remove. The row's action must go back to 0 along with the line.
    ASSERT_TRUE(form.document().AddChequeToDocument(st::ChequeCashed, kBox, u"n"_s, other));
    dialogs.answer(MrCancel);
    form.ActionChanged(o, 6);
    EXPECT_EQ(form.List->action(o), 0);
    EXPECT_EQ(form.document().items(), 0);
}

TEST_P(ChequeFormsTest, RangeAnsweredNoKeepsTheLinesAndSwitchDropsThem)
{
    const qint64 a = receivedCheque(10, u"600"_s);
    receivedCheque(20, u"601"_s);
    ScriptedDialogs dialogs;
    TFCheqeDaryaftee form;
    form.RunRange();
    ASSERT_EQ(form.List->rowCount(), 2);
    ASSERT_TRUE(form.document().AddChequeToDocument(st::ChequeCashed, kBox, u"n"_s, a));
    // An amount filter that would leave one row, answered No: lines, totals and list stay.
    form.EdAmount->setText(u"20"_s);
    // The document has a line, so running the range asks first. No must leave everything as it
    // was, including the two rows in the list, even though the amount box already holds 20.
    dialogs.answer(MrNo);
    form.RunRange();
    EXPECT_EQ(form.document().items(), 1);
    EXPECT_EQ(form.List->rowCount(), 2);
    // Yes: the lines go, the header stays, the filter applies.
    const qint64 id = form.document().id();
    dialogs.answer(MrYes);
    form.RunRange();
    EXPECT_EQ(form.document().items(), 0);
    EXPECT_EQ(form.document().id(), id);
    ASSERT_EQ(form.List->rowCount(), 1);
    EXPECT_EQ(form.List->value(0, u"Ch_No"_s).toString(), u"601"_s);
    // A switch to the endorsed list drops the lines without a question, and the document with them.
    form.EdAmount->clear();
    // With the lines gone this run asks nothing. It brings the first cheque back into the list
    // before a new line is made for it.
    form.RunRange();
    ASSERT_TRUE(form.document().AddChequeToDocument(st::ChequeCashed, kBox, u"n"_s, a));
    form.SwitchList(1);
    // The two dialogs are the No and the Yes above. The count would be higher if the last RunRange
    // or the switch had asked anything.
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpHCsc WHERE Id_Csc = :D)sql"_s, {{u"D"_s, id}}), 0);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDCsc)sql"_s), 0);
    // Unlike a range answered Yes, which keeps the header and its id, a switch of list deletes the
    // header and starts a document with a higher id.
    EXPECT_GT(form.document().id(), id);
    // Neither cheque was endorsed, so the endorsed list is empty. The caption of action 5 shows
    // that the list's kind changed and not just its rows.
    EXPECT_EQ(form.List->rowCount(), 0);
    EXPECT_EQ(form.List->actionCaption(5), u"عودت کردن چک به ما"_s);
    form.SwitchList(1);
    EXPECT_EQ(form.List->actionCaption(5), u"عودت کردن چک به ما"_s)
        << "F3 on the endorsed list changes nothing";
}

TEST_P(ChequeFormsTest, CorrectionRefusalIsShown)
{
    const qint64 row = receivedCheque(10, u"700"_s);
    ScriptedDialogs dialogs;
    TFCheqeDaryaftee form;
    form.RunRange();
    ASSERT_TRUE(form.LocateCheque(row));
    EXPECT_GE(form.Grid->currentIndex().row(), 0);
    // Loads the cheque into the correction fields and remembers its id in CheqeID_ForUpdate.
    // EditClick then opens the fields for typing.
    form.ShowCorrection();
    EXPECT_GT(form.CheqeID_ForUpdate, 0);
    form.EditClick();
    EXPECT_TRUE(form.EdNo->isEnabled());
    form.EdNo->setText(u"701"_s);
    // Another workstation endorses the cheque before the correction is confirmed.
    moved(row, st::ListInHand, st::ChequeEndorsed, seller);
    dialogs.answer(MrOk);
    form.ConfirmCorrectionClick();
    EXPECT_TRUE(messages(dialogs).join(u"|"_s).contains(u"امکان اصلاح آن وجود ندارد"_s))
        << messages(dialogs).join(u"|"_s).toStdString();
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cheqe WHERE Ch_No = '701')sql"_s), 0);
    // A cheque in hand is corrected on every row.
    const qint64 other = receivedCheque(10, u"710"_s);
    form.RunRange();
    ASSERT_TRUE(form.LocateCheque(other));
    form.ShowCorrection();
    form.EditClick();
    // The number is typed with spaces around it and is expected to be stored as 711 without them.
    // This cheque was never moved, so exactly one row carries the new number.
    form.EdNo->setText(u" 711 "_s);
    dialogs.answer(MrOk);
    form.ConfirmCorrectionClick();
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Cheqe WHERE Ch_No = '711')sql"_s), 1);
    EXPECT_EQ(messages(dialogs).back(), u"تغييرات مورد نظر به درستي اعمال شد."_s);
}

TEST_P(ChequeFormsTest, RefusedIssueKeepsTheDocumentAsBuilt)
{
    const qint64 row = receivedCheque(15, u"800"_s);
    ScriptedDialogs dialogs;
    TFCheqeDaryaftee form;
    form.RunRange();
    ASSERT_TRUE(form.document().AddChequeToDocument(st::ChequeCashed, kBox, u"n"_s, row));
    // The id is kept to prove after the refusal that the form still holds the same document, not a
    // new one with the same content.
    const qint64 id = form.document().id();
    // Another workstation endorses the cheque first.
    moved(row, st::ListInHand, st::ChequeEndorsed, seller);
    // A date inside the year lets the issue pass the date checks, so the only message left to
    // appear is the server's refusal.
    form.EdSabtDate->setText(solar(0));
    dialogs.answer(MrOk);
    form.IssueClick();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(messages(dialogs).back().contains(u"در شبکه دچار تغيير وضعيت شده اند"_s));
    // The focus tells the form where to put the user after a refusal: Back here, where a bad
    // registration date gives Date.
    EXPECT_EQ(form.document().focus(), StatusChangeFocus::Back);
    EXPECT_EQ(form.document().id(), id);
    EXPECT_EQ(form.document().items(), 1);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_Csc)sql"_s), 1) << "only the other workstation's document";
    // The temporary line must survive the refused issue, so the user can correct the document
    // instead of building it again.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDCsc WHERE CscID = :D)sql"_s, {{u"D"_s, id}}), 1);
}

// The TEST_P bodies above run only when the suite is instantiated with engine kinds. Each kind
// reaches SetUp through GetParam().
OUTLET_ON_FORM_ENGINES(ChequeFormsTest);

} // namespace
