// Cheque books and print layouts on a connected year: the serial generator and the layout checks as
// tables, the editor's guide, a book made and deleted through its list and dialog, the leaf list's
// choices and voiding, layouts made, edited and deleted with the bank rights, and a cheque rendered on its
// layout (texts at the layout's millimetres) or refused for a missing template.

#include "core/TestWorkstation.h"

#include "treasury/ChequeLayoutRules.h"
#include "treasury/ChequePrint.h"
#include "treasury/ChequeSerials.h"
#include "treasury/TreasuryForms.h"
#include "treasury/UDCheqeList.h"
#include "treasury/UDasteCheqe_NE.h"
#include "treasury/UDastecheqe.h"
#include "treasury/U_PrintCheqeList.h"
#include "treasury/U_PrintCheqeList_NE.h"

#include "base/PersianWords.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/report/Report.h"
#include "core/report/ReportOutput.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/Modules.h"
#include "server/core/DefaultTemplates.h"
#include "server/treasury/ChequeBooks.h"
#include "server/treasury/ChequeChain.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using testsupport::kYearDb;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalRunner;
using testsupport::TestWorkstation;
using namespace treasury;
namespace st = server::treasury;

namespace
{

// Ledger account that SetUp creates and ties to bank '1' through Bank.B_Acc_Code. issue() draws
// its cheques on it and freeChequeLeaves is asked for its leaves, so the account row and the Bank
// row have to carry this same code.
const QString kBookBank = u"1001000200001"_s;
// Used once, as the debit side (Dt_Acc) of the payment line in the rendering test. SetUp does not
// create this account.
const QString kBookChequesIn = u"1002000200001"_s;

// Runs each request through the generator and compares the refusal with the exact serial list. A
// refusal yields an empty list, even when the first leaf alone would have been valid.
TEST(ChequeSerialsTest, GeneratorAsATable)
{
    using R = ChequeSerialRefusal;
    // The request fields run: prefix, prefix ticked, first serial, suffix, suffix ticked, leaf
    // count. The length limit is 20 characters. "123456789012" plus "123456789" makes 12 + 9 = 21
    // and is TooLong although the prefix is unticked. In the growing case the first leaf is 11 + 9
    // = 20 and fits, but the next number, 1000000000, has ten digits and gives 21, hence
    // GrowsTooLong.
    const struct {
        const char* what;
        ChequeSerialRequest request;
        R refusal;
        QStringList serials;
    } cases[] = {
        {"prefix and suffix ticked",
         {u"18593/"_s, true, u"178010"_s, u"/18"_s, true, 3},
         R::None,
         {u"18593/178010/18"_s, u"18593/178011/18"_s, u"18593/178012/18"_s}},
        {"999 grows to 1000", {{}, false, u"999"_s, {}, false, 2}, R::None, {u"999"_s, u"1000"_s}},
        {"leading zeros are a number's", {{}, false, u"007"_s, {}, false, 1}, R::None, {u"7"_s}},
        {"no leaf", {{}, false, u"1"_s, {}, false, 0}, R::NoCount, {}},
        {"no serial", {{}, false, u""_s, {}, false, 2}, R::NoSerial, {}},
        {"prefix ticked, empty", {{}, true, u"1"_s, {}, false, 2}, R::NoPrefix, {}},
        {"suffix ticked, empty", {{}, false, u"1"_s, {}, true, 2}, R::NoSuffix, {}},
        {"an unticked prefix still counts",
         {u"123456789012"_s, false, u"123456789"_s, {}, false, 1},
         R::TooLong,
         {}},
        {"an unticked prefix is not printed", {u"12345"_s, false, u"10"_s, {}, false, 1}, R::None, {u"10"_s}},
        {"exactly 20",
         {u"1234567890"_s, true, u"1234567890"_s, {}, false, 1},
         R::None,
         {u"12345678901234567890"_s}},
        {"a later leaf growing past 20",
         {u"12345678901"_s, true, u"999999999"_s, {}, false, 2},
         R::GrowsTooLong,
         {}},
        {"an ampersand in the suffix", {{}, false, u"5"_s, u"&1"_s, true, 1}, R::Ampersand, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ChequeSerials made = generateChequeSerials(c.request);
        EXPECT_EQ(made.refusal, c.refusal);
        EXPECT_EQ(made.serials, c.serials);
        // Ties the wording to the code in both directions: None has no text, and each refusal in
        // the table has one to show.
        EXPECT_EQ(chequeSerialRefusalText(c.refusal).isEmpty(), c.refusal == R::None);
    }
    // The joined form puts an ampersand before each serial, the first included, and drops empty
    // serials. That is why a serial holding an ampersand of its own has to be refused earlier.
    EXPECT_EQ(joinChequeSerials({u"18593/178010/18"_s, u""_s, u"18593/178011/18"_s}),
              u"&18593/178010/18&18593/178011/18"_s);
}

// Baseline that passes the layout checks: a 180 by 80 cheque with its five boxes at length 40, top
// 10 and left 20. Tests change single entries from here, so a refusal can be put down to the
// change alone.
LayoutEntries goodEntries()
{
    LayoutEntries e;
    e[LayoutEntry::BankName] = u"ملت"_s;
    e[LayoutEntry::ChequeName] = u"مدل"_s;
    e[LayoutEntry::ChequeLength] = u"180"_s;
    e[LayoutEntry::ChequeWidth] = u"80"_s;
    // boxEntries maps a box to its length, top and left entries, so the five boxes are filled
    // without naming fifteen entries. The Desc entries belong to the DDate box, as the stored
    // zeros in the layout test show.
    for (st::ChequeBox b : {st::ChequeBox::InVajh, st::ChequeBox::Date, st::ChequeBox::Price,
                            st::ChequeBox::DPrice, st::ChequeBox::DDate}) {
        const BoxEntries be = boxEntries(b);
        e[be.length] = u"40"_s;
        e[be.top] = u"10"_s;
        e[be.left] = u"20"_s;
    }
    return e;
}

// checkChequeLayoutEntries returns the first failure only, so the cases with two faults pin the
// order: bank before name, payee before date. The limits are inclusive: 210 long, 100 wide, left
// up to 210, top up to 100, and a name of up to 50 characters.
TEST(ChequeLayoutChecksTest, ChecksInTheirOrder)
{
    using E = LayoutEntry;
    // The description is the one optional box, but it is all or nothing. With its three entries
    // empty the layout is accepted. With only DescTop empty the result is 32, and the entry
    // reported is DescLength, not the one left blank. A bank name made of a single space counts as
    // empty.
    const struct {
        const char* what;
        std::vector<std::pair<E, QString>> changes;
        int number; // 0: accepted
        E entry;
    } cases[] = {
        {"all filled", {}, 0, E::BankName},
        {"210 by 100", {{E::ChequeLength, u"210"_s}, {E::ChequeWidth, u"100"_s}}, 0, E::BankName},
        {"211 long", {{E::ChequeLength, u"211"_s}}, 5, E::ChequeLength},
        {"101 wide", {{E::ChequeWidth, u"101"_s}}, 7, E::ChequeWidth},
        {"no bank, no name: the bank first", {{E::BankName, u" "_s}, {E::ChequeName, u""_s}}, 1, E::BankName},
        {"a name of 51", {{E::ChequeName, QString(51, u'ن')}}, 3, E::ChequeName},
        {"a name of 50", {{E::ChequeName, QString(50, u'ن')}}, 0, E::BankName},
        {"payee top before the date", {{E::PayeeTop, u""_s}, {E::DateLength, u""_s}}, 8, E::PayeeTop},
        {"a date left of 211", {{E::DateLeft, u"211"_s}}, 19, E::DateLeft},
        {"an amount top of 101", {{E::PriceTop, u"101"_s}}, 23, E::PriceTop},
        {"words left empty", {{E::WordsLeft, u""_s}}, 30, E::WordsLeft},
        {"a partial description", {{E::DescTop, u""_s}}, 32, E::DescLength},
        {"no description",
         {{E::DescTop, u""_s}, {E::DescLeft, u""_s}, {E::DescLength, u""_s}},
         0,
         E::BankName},
        {"a description left of 211", {{E::DescLeft, u"211"_s}}, 34, E::DescLeft},
        {"a description top of 101", {{E::DescTop, u"101"_s}}, 35, E::DescTop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutEntries e = goodEntries();
        for (const auto& [entry, text] : c.changes)
            e[entry] = text;
        const auto failure = checkChequeLayoutEntries(e);
        EXPECT_EQ(failure ? failure->number : 0, c.number);
        // The entry column means nothing for accepted cases, where BankName is just a filler, so
        // it is compared only when a failure was both expected and returned.
        if (failure && c.number) {
            EXPECT_EQ(failure->entry, c.entry);
            EXPECT_FALSE(failure->text.isEmpty());
        }
    }
    // The table checks only that some text exists. This pins the wording for a partial
    // description, which the editor test expects to see again in a message box.
    LayoutEntries partial = goodEntries();
    partial[E::DescTop].clear();
    EXPECT_EQ(checkChequeLayoutEntries(partial)->text, u"لطفا ديگر مشخصات كادر توضيحات را وارد كنيد"_s);
}

// Builds a signed-in workstation on the engine given as the test parameter: a company, a year
// database, the three data modules behind their globals, one user with wide rights and one bank
// with its account. Tests drive the real forms through these globals and check the outcome over a
// separate connection, `year`. CurrentAccess is global too, so a test that narrows a right affects
// whatever runs after it in the same test.
class ChequeBookFormsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = u"outlet"_s;
        const int coId = ws->addCompany(u"فروشگاه نمونه"_s);
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        // dm0 is connected to the master database and dm1 to the year database, both on the
        // workstation's engine. The globals FDM0, FDM1 and FDM2 are plain pointers to objects the
        // fixture owns, so they are valid only between SetUp and TearDown.
        dm0 = std::make_unique<TFDM0>();
        dm0->MDB_Connection->setEngine(&ws->inst->engine());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->Active_Co_Id = coId;
        dm0->ThisYearIsFirst = true;
        dm0->ThisYearIsActive = true;
        // The year runs from 100 days ago to 10 days ahead, relative to the day of the run, so the
        // due date of today that issue() uses falls inside it on whatever day the tests run.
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
        // The tests' own connection, used to arrange rows and read back results without going
        // through the forms' data modules.
        year = ws->inst->connect(kYearDb);
        // User 1 is the one CurrentUserCode names below. The Vi_ columns are visibility lists;
        // 'ALL' in Vi_Bank lets the forms show each bank, and the bank box test narrows that
        // column.
        year->exec(uR"sql(
            INSERT INTO Users (User_code, User_Name, Vi_Bank, Vi_sandogh, Vi_Daramad, Vi_Hazineh, Vi_Guys, Vi_Acc)
            VALUES (1, 'a', 'ALL', 'ALL', 'ALL', 'ALL', 'ALL', 'ALL'))sql"_s);
        CurrentUserCode = u"1"_s;
        // Starts from the reset record and then grants what the tests need. F_DasteCheqe governs
        // books, F_Bank governs print layouts and FDelBargeCheqe governs voiding a leaf.
        CurrentAccess = ResetAccessRecord();
        CurrentAccess.F_DasteCheqe = {TypeItem::TI_Create, TypeItem::TI_Delete, TypeItem::TI_View};
        CurrentAccess.F_Bank = {TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete,
                                TypeItem::TI_View};
        CurrentAccess.Rep_DasteCheqe = true;
        CurrentAccess.FDelBargeCheqe = true;
        registerTreasuryForms();
        // The account is created before the bank row that refers to it by code.
        year->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                         {u"L_Bestan"_s, 0},
                                         {u"Can_Child"_s, false},
                                         {u"ReadOnly"_s, false},
                                         {u"Acc_Code"_s, kBookBank},
                                         {u"Acc_Name"_s, u"بانک ملت"_s},
                                         {u"Status"_s, QVariant()},
                                         {u"Acc_Type"_s, QVariant()}});
        // The name and the current account '77' reappear in expected texts: list titles, filter
        // descriptions and the bank box entry. Changing them here breaks those comparisons.
        year->exec(uR"sql(
            INSERT INTO Bank (B_Code, B_Name, B_Shobe, B_Jary, B_Acc_Code) VALUES ('1', 'ملت', 'مرکزي', '77', :A))sql"_s,
                   {{u"A"_s, kBookBank}});
    }
    // The globals are cleared before the objects behind them are destroyed, so no pointer is left
    // dangling. The connection and the modules then go before ws, because they work on the engine
    // that ws owns.
    void TearDown() override
    {
        ResetAccess();
        CurrentUserCode.clear();
        FDM2 = nullptr;
        FDM1 = nullptr;
        FDM0 = nullptr;
        year.reset();
        dm2.reset();
        dm1.reset();
        dm0.reset();
        ws.reset();
    }
    // Reads one scalar as an integer, so it also serves for single values such as a leaf's
    // LastStatuse or MAX(CId), not just for counts.
    qint64 count(const QString& sql, const engine::Params& p = {})
    {
        return year->scalar(sql, p).toLongLong();
    }
    // Gives one string for each dialog the script recorded, in order, with its labels joined by
    // spaces. Tests take back() for the latest message, which works because one ScriptedDialogs
    // object is kept across several steps.
    static QStringList messages(const ScriptedDialogs& dialogs)
    {
        QStringList out;
        for (const auto& d : dialogs.shown())
            out << d.labels.join(u" "_s);
        return out;
    }
    // The book dialog answered: number, leaves from a first serial, confirmed.
    static ScriptedModalRunner::Answer book(const QString& number, int leaves, const QString& first)
    {
        // The arguments are captured by copy because the answer runs later, when the form opens
        // its dialog. The cast is to a reference, so it throws if some other dialog comes up
        // instead of failing quietly. GenerateClick has to come before OkClick, which refuses a
        // book without serials.
        return [=](QDialog& d) {
            auto& dialog = dynamic_cast<TFDasteCheqe_NE&>(d);
            dialog.EdDCheqeNo->setText(number);
            dialog.EdPageNum->setText(QString::number(leaves));
            dialog.EdSerial->setText(first);
            EXPECT_TRUE(dialog.GenerateClick());
            EXPECT_TRUE(dialog.OkClick());
            return dialog.result();
        };
    }
    // An issued cheque on a leaf's serial, written by the chain as a payment would.
    qint64 issue(const QString& number)
    {
        // The first row of the cheque is written inside a transaction and committed before
        // returning, so forms on other connections can see it.
        engine::Transaction tx(*year);
        st::NewCheque c;
        c.type = st::IssuedCheque;
        // The cheque number is what links the cheque to a leaf: after the write, the leaf with
        // this serial is no longer offered as free.
        c.number = number;
        c.dueDate = QDateTime(QDate::currentDate(), QTime(0, 0));
        c.price = 1500000;
        c.giverAccount = u"2001000200001"_s;
        c.holderAccount = kBookBank;
        c.bankAccount = kBookBank;
        const qint64 id = st::writeFirstChequeRow(*year, c);
        tx.commit();
        return id;
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<engine::Connection> year;
};

// Follows the books from making to deletion. A book can be deleted while none of its leaves has
// been used, so B-1 stays after one payment and B-2 goes.
TEST_P(ChequeBookFormsTest, BookOfTwentyFiveLeavesMadeUsedAndKeptFromDeletion)
{
    TFDastecheqe list;
    // The bank has to be set before FormInit, which builds the title from BankName.
    list.BankCode = u"1"_s;
    list.BankName = u"ملت"_s;
    list.FormInit();
    EXPECT_EQ(list.PnlTitle->text(), u"ليست دسته چك هاي مربوط به بانك ملت"_s);
    {
        ScriptedDialogs dialogs;
        // Answers are consumed in the order they are queued: first the book dialog, then the
        // message box that follows it. SavedText(0) is the saved message with no duplicate serials
        // to report.
        dialogs.answer(book(u"B-1"_s, 25, u"500100"_s));
        dialogs.answer(MrOk);
        list.NewClick();
        EXPECT_EQ(messages(dialogs).back(), TFDastecheqe::SavedText(0));
    }
    ASSERT_EQ(list.List->rowCount(), 1);
    // UseStatuse 0 marks an unused leaf, so all 25 start free. The 25th serial is 500100 + 24 =
    // 500124.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM D_DCheqe WHERE UseStatuse = 0)sql"_s), 25);
    EXPECT_EQ(year->scalar(uR"sql(SELECT SerialForm FROM D_DCheqe WHERE RowID = 25)sql"_s).toString(),
              u"500124"_s);
    {
        ScriptedDialogs dialogs;
        // Serials from 900 clash with nothing, so the refusal can come only from the repeated book
        // number.
        dialogs.answer(book(u"B-1"_s, 2, u"900"_s));
        dialogs.answer(MrOk);
        list.NewClick();
        EXPECT_EQ(messages(dialogs).back(), u"شماره دسته چك وارد شده براي اين بانك،قبلا استفاده شده است."_s);
        // Two of three serials the bank has already.
        dialogs.answer(book(u"B-2"_s, 3, u"500123"_s));
        dialogs.answer(MrOk);
        list.NewClick();
        EXPECT_EQ(messages(dialogs).back(),
                  u"ثبت دسته چك جديد با موفقيت انجام شد.تعداد 2شماره سريال به علت تكراري بودن ثبت نشد."_s);
    }
    // A payment takes the first leaf: it is offered no more and shows as used.
    EXPECT_EQ(st::freeChequeLeaves(*year, kBookBank, 0).value(0), u"500100"_s);
    issue(u"500100"_s);
    EXPECT_EQ(st::freeChequeLeaves(*year, kBookBank, 0).value(0), u"500101"_s);
    TFDCheqeList leaves;
    leaves.Bank_ID = u"1"_s;
    leaves.InitForm();
    // Only the leaf just issued may appear under this choice; the other 24 leaves of B-1 and the
    // one of B-2 are blank.
    leaves.setChoice(st::LeafChoice::Issued);
    ASSERT_EQ(leaves.List->rowCount(), 1);
    EXPECT_EQ(leaves.List->value(0, u"SerialForm"_s).toString(), u"500100"_s);
    EXPECT_EQ(leaves.List->value(0, u"TypeStatus"_s).toString(), u"خرج شده"_s);

    list.searchChanged(u"B-1"_s);
    ASSERT_EQ(list.List->rowCount(), 1);
    // DeleteClick acts on the grid's current row, so the row has to be made current after the
    // search has refilled the list.
    list.Grid->setCurrentIndex(list.List->index(0, 0));
    ScriptedDialogs dialogs;
    // The yes answers the delete question and the OK closes the refusal. Both books are still
    // counted afterwards, so a refused delete removes nothing.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    list.DeleteClick();
    EXPECT_EQ(messages(dialogs).back(),
              u"بعضي از شماره سريال هاي اين دسته چك استفاده شده اند. امكان حذف وجود ندارد."_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_DCheqe)sql"_s), 2);
    list.searchChanged(u"B-2"_s);
    list.Grid->setCurrentIndex(list.List->index(0, 0));
    // B-2 holds only 500125, which no cheque has used, so the same steps now succeed and one book
    // is left.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    list.DeleteClick();
    EXPECT_EQ(messages(dialogs).back(), u"حذف دسته چك با موفقيت انجام شد."_s);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_DCheqe)sql"_s), 1);

    // Without the create right nothing is asked.
    CurrentAccess.F_DasteCheqe = {TypeItem::TI_View};
    // A single OK is queued, for the permission message. The book dialog is not expected to open
    // at all.
    dialogs.answer(MrOk);
    list.NewClick();
    EXPECT_EQ(messages(dialogs).back(), NoPermissionText());
}

// Checks the book dialog on its own, without a list form behind it. The refusals come in a fixed
// order: the book number first, then the absence of serials.
TEST_P(ChequeBookFormsTest, BookDialogChecksAndTheCloseQuestion)
{
    ScriptedDialogs dialogs;
    TFDasteCheqe_NE dialog;
    dialogs.answer(MrOk);
    EXPECT_FALSE(dialog.OkClick());
    EXPECT_EQ(messages(dialogs).back(), u"شماره دسته چك را وارد نمائيد."_s);
    dialog.EdDCheqeNo->setText(u"7"_s);
    // A number and a leaf count are not enough: until serials have been generated into the grid,
    // OK is refused.
    dialog.EdPageNum->setText(u"3"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(dialog.OkClick());
    EXPECT_EQ(messages(dialogs).back(), u"شما هيچ سريالي براي دسته چك تعريف نكرده ايد."_s);
    dialog.ChPrefix->setChecked(true);
    EXPECT_TRUE(dialog.EdPrefix->isEnabled());
    dialog.EdPrefix->setText(u"18593/"_s);
    dialog.ChSuffix->setChecked(true);
    dialog.EdSuffix->setText(u"/18"_s);
    dialog.EdSerial->setText(u"178010"_s);
    ASSERT_TRUE(dialog.GenerateClick());
    EXPECT_EQ(dialog.GridSerials->rowCount(), 3);
    // The third row keeps its order number as an integer under UserRole in column 0, where the
    // serial itself is the visible text.
    EXPECT_EQ(dialog.GridSerials->item(2, 0)->data(Qt::UserRole).toInt(), 3);
    // A serial typed into the grid with an ampersand would split the book's list: refused.
    dialog.GridSerials->item(1, 0)->setText(u"1&2"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(dialog.OkClick());
    dialog.GridSerials->item(1, 0)->setText(u"18593/178011/18"_s);
    EXPECT_TRUE(dialog.OkClick());
    // The joined list is there once OK succeeds, in the same leading-ampersand form that
    // joinChequeSerials produces.
    EXPECT_EQ(dialog.StrOfSerials, u"&18593/178010/18&18593/178011/18&18593/178012/18"_s);

    TFDasteCheqe_NE other;
    other.EdDCheqeNo->setText(u"8"_s);
    // Something has been typed, so closing asks first. Answering No makes EscClick return false
    // and the dialog stays open.
    dialogs.answer(MrNo);
    EXPECT_FALSE(other.EscClick());
    EXPECT_EQ(messages(dialogs).back(), TFDasteCheqe_NE::CloseQuestionText());
    other.ResetClick();
    EXPECT_FALSE(other.ChPrefix->isChecked());
    // While the help is shown the entry panel is disabled, and going back enables it again.
    other.HelpClick();
    EXPECT_FALSE(other.PnlEntry->isEnabled());
    other.HelpBackClick();
    EXPECT_TRUE(other.PnlEntry->isEnabled());
}

TEST_P(ChequeBookFormsTest, LeafListChoicesAndVoiding)
{
    // The serials travel to the procedure as a table: one SerialForm column and one row per leaf.
    // Calling the procedure directly sets up the book without going through the dialog.
    engine::ResultSet serials;
    serials.columns = {u"SerialForm"_s};
    for (const QString& s : {u"10"_s, u"11"_s, u"12"_s})
        serials.rows.push_back({s});
    ASSERT_EQ(year->call(u"New_DasteCheqe;1"_s, {{u"Bank_ID"_s, u"1"_s},
                                                 {u"DCheqeSerial_ID"_s, u"K"_s},
                                                 {u"PageNum"_s, 3},
                                                 {u"Serials"_s, QVariant::fromValue(serials)}})
                  .returnValue,
              st::ChequeBookCreated);
    // Leaf 11 becomes used, which leaves 10 and 12 as the blank ones. The row counts below rest on
    // this.
    issue(u"11"_s);
    TFDCheqeList list;
    // Setting Bank_ID before InitForm makes the form open with that bank chosen.
    list.Bank_ID = u"1"_s;
    list.InitForm();
    EXPECT_EQ(list.chosenBank(), u"1"_s);
    EXPECT_EQ(list.List->rowCount(), 3);
    list.setChoice(st::LeafChoice::Blank);
    EXPECT_EQ(list.List->rowCount(), 2);
    EXPECT_EQ(list.StrFilter(), u"چك هاي سفيد - بانك ملت"_s);
    EXPECT_FALSE(list.StrFilter().contains(u"where"_s, Qt::CaseInsensitive)) << "a description, not SQL";
    // Typing a serial narrows the list at once, on top of the blank choice: of 10 and 12 only 12
    // remains.
    list.EdSerial->setText(u"12"_s);
    ASSERT_EQ(list.List->rowCount(), 1);

    ScriptedDialogs dialogs;
    // Only the confirmation is scripted here, since a successful void is not followed by a message
    // to close.
    dialogs.answer(MrYes);
    list.VoidClick();
    EXPECT_EQ(count(uR"sql(SELECT LastStatuse FROM D_DCheqe WHERE SerialForm = '12')sql"_s), st::LeafVoided);
    EXPECT_EQ(list.List->rowCount(), 0) << "a voided leaf is no longer blank";
    // The serial box still holds 12, so switching to all leaves shows one row and not three.
    list.setChoice(st::LeafChoice::All);
    ASSERT_EQ(list.List->rowCount(), 1);
    EXPECT_EQ(list.List->value(0, u"TypeStatus"_s).toString(), u"ابطال شده"_s);
    // A leaf that is already voided is refused with the same message as a used one. The question
    // is still asked first, hence two answers.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    list.VoidClick();
    EXPECT_EQ(messages(dialogs).back(), u"اين شماره سريال استفاده شده است . امکان ابطال وجود ندارد."_s);

    // Voiding has a right of its own, separate from the book rights. It is checked before the
    // question, so one OK is enough.
    CurrentAccess.FDelBargeCheqe = false;
    dialogs.answer(MrOk);
    list.VoidClick();
    EXPECT_EQ(messages(dialogs).back(), NoPermissionText());
}

// The bank box shows each bank's name with its current account and a right-to-left mark, its drop-down
// the name and "كد بانك"; a user sees only the banks of his visibility list.
TEST_P(ChequeBookFormsTest, LeafListBankBoxShowsNameAndCodeOfTheVisibleBanks)
{
    // The second bank has no ledger account. It must still be listed, so the box cannot depend on
    // B_Acc_Code being filled.
    year->exec(uR"sql(
        INSERT INTO Bank (B_Code, B_Name, B_Shobe, B_Jary, B_Acc_Code) VALUES ('2', 'صادرات', 'بازار', '88', NULL))sql"_s);
    EXPECT_EQ(TFDCheqeList::BankBoxText(u"ملت"_s, u"77"_s), u"ملت  [ جاري 77] "_s + QChar(0x200F));
    // Covers the three shapes of a visibility list: the word ALL, a single code, and codes
    // separated by commas.
    const struct {
        const char* visible;
        QStringList codes; // after the empty first row
    } cases[] = {{"ALL", {u"1"_s, u"2"_s}}, {"2", {u"2"_s}}, {"1,2", {u"1"_s, u"2"_s}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visible);
        // The list is changed before the form is created, and each case builds a new form, so
        // InitForm fills the box from the value just written.
        year->exec(uR"sql(UPDATE Users SET Vi_Bank = :V WHERE User_code = 1)sql"_s,
                   {{u"V"_s, QString::fromLatin1(c.visible)}});
        TFDCheqeList list;
        list.InitForm();
        const QAbstractItemModel* box = list.CoBank->model();
        ASSERT_EQ(box->columnCount(), 2);
        EXPECT_EQ(box->headerData(0, Qt::Horizontal).toString(), u"نام بانك"_s);
        EXPECT_EQ(box->headerData(1, Qt::Horizontal).toString(), u"كد بانك"_s);
        // The extra entry is the empty first row, so the bank at index i of the expected codes
        // sits at row i + 1.
        ASSERT_EQ(list.CoBank->count(), c.codes.size() + 1);
        EXPECT_TRUE(list.CoBank->itemText(0).isEmpty()) << "no bank: every bank's leaves";
        for (int i = 0; i < c.codes.size(); ++i) {
            const int row = i + 1;
            // The code is held twice: as the item's data, which identifies the chosen bank, and as
            // the visible second column of the drop-down.
            EXPECT_EQ(list.CoBank->itemData(row).toString(), c.codes[i]);
            EXPECT_EQ(box->index(row, 1).data().toString(), c.codes[i]);
            EXPECT_EQ(list.CoBank->itemText(row), c.codes[i] == u"1"_s
                                                      ? TFDCheqeList::BankBoxText(u"ملت"_s, u"77"_s)
                                                      : TFDCheqeList::BankBoxText(u"صادرات"_s, u"88"_s));
        }
    }
    // The printed description keeps the name alone.
    TFDCheqeList list;
    // Bank 2 can be chosen here because the last case left the visibility list at "1,2".
    // Reordering the cases could hide it.
    list.Bank_ID = u"2"_s;
    list.InitForm();
    list.setChoice(st::LeafChoice::Blank);
    EXPECT_EQ(list.StrFilter(), u"چك هاي سفيد - بانك صادرات"_s);
}

// Takes one layout through its whole life: refused while incomplete, saved, refused as a
// duplicate, edited, protected by the missing right and finally deleted. The steps build on each
// other, and the row count of 1 near the end also shows that the duplicate was not stored.
TEST_P(ChequeBookFormsTest, LayoutsMadeEditedAndDeletedWithTheBankRights)
{
    TF_PrintCheqeList list;
    list.BankCode = u"1"_s;
    list.refreshList();
    ScriptedDialogs dialogs;
    // Writes the entries into the editor's boxes from index 1 on. Entry 0 is left alone, and the
    // editor shows the bank's name without the test typing it.
    const auto fill = [](TF_PrintCheqeList_NE& editor, const LayoutEntries& e) {
        for (int i = 1; i < kLayoutEntryCount; ++i)
            editor.entryBox(LayoutEntry(i))->setText(e.values[i]);
    };
    // A partial description keeps the editor open with its message; then a good layout is saved.
    dialogs.answer([&](QDialog& d) {
        auto& editor = dynamic_cast<TF_PrintCheqeList_NE&>(d);
        EXPECT_EQ(editor.T_BankName->text(), u"ملت"_s);
        LayoutEntries e = goodEntries();
        // With the top cleared but length and left still filled, the description is partial and
        // saving is refused. Clearing the other two as well makes it absent, which is allowed.
        e[LayoutEntry::DescTop].clear();
        fill(editor, e);
        EXPECT_FALSE(editor.SaveClick());
        e[LayoutEntry::DescLength].clear();
        e[LayoutEntry::DescLeft].clear();
        // 33 differs from the baseline 10, so reading it back shows that the amount's own top was
        // stored and not a neighbouring box's.
        e[LayoutEntry::PriceTop] = u"33"_s;
        fill(editor, e);
        editor.SetBoxFont(st::ChequeBox::Price, QFont(u"Vazir"_s, 14), false);
        EXPECT_TRUE(editor.SaveClick());
        return editor.result();
    });
    // These are queued before NewClick runs. The editor's answer is taken first, and the
    // description's message box opens inside it, so the first OK is used while the editor is still
    // open and the second after it has saved.
    dialogs.answer(MrOk); // the description's message
    dialogs.answer(MrOk); // saved
    list.NewClick();
    EXPECT_EQ(messages(dialogs)[0], u"لطفا ديگر مشخصات كادر توضيحات را وارد كنيد"_s);
    EXPECT_EQ(messages(dialogs).back(), u"مقدار مورد نظر به درستي ذخيره شد"_s);
    ASSERT_EQ(list.List->rowCount(), 1);
    // The new layout is the list's current row after saving, which is how its id is obtained and
    // why EditClick below works without selecting a row.
    const qint64 cid = list.currentValue(u"CId"_s).toLongLong();
    st::ChequeLayout stored = st::readChequeLayout(*year, cid);
    EXPECT_EQ(stored.box(st::ChequeBox::Price).top, 33);
    EXPECT_EQ(stored.box(st::ChequeBox::Price).fontName, u"Vazir"_s);
    EXPECT_EQ(stored.box(st::ChequeBox::Price).fontSize, 14);
    // An empty description is stored as zeros for length, top and left. Its font was not set in
    // the editor, so the size is the default 10.
    const auto& d = stored.box(st::ChequeBox::DDate);
    EXPECT_EQ(std::tuple(d.length, d.top, d.left, d.fontSize), std::tuple(0, 0, 0, 10));

    // The same name again is the server's −3.
    dialogs.answer([&](QDialog& dlg) {
        auto& editor = dynamic_cast<TF_PrintCheqeList_NE&>(dlg);
        // The baseline uses the same layout name again. SaveClick still succeeds because the
        // editor checks only the entries; the refusal comes after the editor has closed.
        fill(editor, goodEntries());
        EXPECT_TRUE(editor.SaveClick());
        return editor.result();
    });
    dialogs.answer(MrOk);
    list.NewClick();
    EXPECT_EQ(messages(dialogs).back(), u"مدل چاپي چكي با اين نام تعريف شده است ."_s);

    // An edit changes the boxes; the name, size and picture boxes are locked.
    dialogs.answer([&](QDialog& dlg) {
        auto& editor = dynamic_cast<TF_PrintCheqeList_NE&>(dlg);
        EXPECT_FALSE(editor.T_ChName->isEnabled());
        EXPECT_FALSE(editor.BtnPicture->isEnabled());
        // Stored zeros are shown as empty boxes. The layout can therefore be saved again without
        // the user having to fill in a description.
        EXPECT_TRUE(editor.entryBox(LayoutEntry::DescTop)->text().isEmpty())
            << "a description stored as zeros";
        editor.entryBox(LayoutEntry::DateLeft)->setText(u"150"_s);
        // setText works even on a disabled box, so this tries to push a changed name past the
        // lock. The stored name read back afterwards is still the first one, while the date's left
        // has become 150.
        editor.T_ChName->setText(u"ديگر"_s);
        EXPECT_TRUE(editor.SaveClick());
        return editor.result();
    });
    dialogs.answer(MrOk);
    list.EditClick();
    EXPECT_EQ(messages(dialogs).back(), u"اصلاح با موفقيت انجام شد"_s);
    stored = st::readChequeLayout(*year, cid);
    EXPECT_EQ(stored.box(st::ChequeBox::Date).left, 150);
    EXPECT_EQ(stored.name, u"مدل"_s);

    // Without the delete right the layout stays; with it, it goes.
    CurrentAccess.F_Bank = {TypeItem::TI_View};
    // The three buttons are run through member pointers because each has to give the same
    // permission message when F_Bank holds the view right alone.
    for (auto click :
         {&TF_PrintCheqeList::NewClick, &TF_PrintCheqeList::EditClick, &TF_PrintCheqeList::DeleteClick}) {
        dialogs.answer(MrOk);
        (list.*click)();
        EXPECT_EQ(messages(dialogs).back(), NoPermissionText());
    }
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_CheqeChap)sql"_s), 1);
    // The delete right is sufficient by itself: neither view nor edit is granted at this point.
    CurrentAccess.F_Bank = {TypeItem::TI_Delete};
    dialogs.answer(MrYes);
    list.DeleteClick();
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM H_CheqeChap)sql"_s), 0);
    EXPECT_EQ(list.List->rowCount(), 0);
}

// Calls showGuide directly instead of moving the keyboard focus, then checks the frame and the
// line it leaves on the cheque picture.
TEST_P(ChequeBookFormsTest, EditorGuideFollowsTheFocusedEntry)
{
    TF_PrintCheqeList_NE editor;
    // Positions are in pixels. A box entry gets a blinking frame and a line, although the date top
    // case has a frame alone. A size entry such as the width gets a line and no frame. A name, or
    // no entry at all, gets neither. Lines are 2 pixels in one dimension: {370, -6, 2, 87} is
    // vertical, {31, 104, 69, 2} horizontal.
    const struct {
        const char* what;
        std::optional<LayoutEntry> entry;
        QRect frame; // null: none
        QRect line;  // as drawn, two pixels thick; null: none
    } cases[] = {
        {"payee top", LayoutEntry::PayeeTop, {168, 72, 217, 19}, {370, -6, 2, 87}},
        {"date top", LayoutEntry::DateTop, {280, 3, 109, 19}, {}},
        {"amount left", LayoutEntry::PriceLeft, {89, 105, 109, 19}, {31, 104, 69, 2}},
        {"description length", LayoutEntry::DescLength, {285, 26, 132, 19}, {276, 41, 148, 2}},
        {"cheque width", LayoutEntry::ChequeWidth, {}, {415, -6, 2, 153}},
        {"layout name", LayoutEntry::ChequeName, {}, {}},
        {"a button", std::nullopt, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One editor serves all the cases, so each call also has to clear what the previous one
        // drew; the last two rows would fail if an old line or frame stayed.
        editor.showGuide(c.entry);
        EXPECT_EQ(editor.frameShown(), !c.frame.isNull());
        EXPECT_EQ(editor.blinking(), !c.frame.isNull());
        if (!c.frame.isNull())
            EXPECT_EQ(editor.frameGeometry(), c.frame);
        EXPECT_EQ(editor.lineGeometry(), c.line);
    }
    EXPECT_EQ(editor.BlinkTimer->interval(), 1000);
    editor.showGuide(LayoutEntry::PayeeTop);
    const bool before = editor.frameShown();
    QEventLoop loop;
    // Waits one blink period plus 200 ms, long enough for one toggle. Waiting for a second toggle
    // would bring the frame back to its first state and the comparison would fail. The local event
    // loop is needed for the timer to fire at all.
    QTimer::singleShot(kGuideBlinkMs + 200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_NE(editor.frameShown(), before) << "a blink toggles the frame";
    // Letters cannot be typed into a distance box, nor a fourth digit.
    editor.T_ChL->clear();
    // insert() goes through the box's input checks, which setText would bypass. The letter is
    // dropped and the fourth digit refused, so 1, a, 2, 3, 4 leaves 123.
    for (const QString& typed : {u"1"_s, u"a"_s, u"2"_s, u"3"_s, u"4"_s})
        editor.T_ChL->insert(typed);
    EXPECT_EQ(editor.T_ChL->text(), u"123"_s);
}

// Stores a layout and a payment line through the server procedures, then compares each printed
// object with the layout's own numbers.
TEST_P(ChequeBookFormsTest, ChequeRenderedAtTheLayoutsPositionsOrRefusedWithoutItsTemplate)
{
    engine::Params p{{u"C_Name"_s, u"چاپ"_s},
                     {u"C_Length"_s, 175},
                     {u"C_Width"_s, 80},
                     {u"B_Code"_s, u"1"_s},
                     {u"C_Pic"_s, QVariant()}};
    // One row per box in the order of the ChequeBox values, each holding length, top and left in
    // millimetres. The values differ between boxes, so swapped boxes or swapped columns would show
    // up in the checks below.
    const int places[5][3] = {{90, 30, 20}, {40, 8, 130}, {45, 50, 120}, {120, 40, 30}, {100, 18, 60}};
    for (st::ChequeBox b : st::chequeBoxes()) {
        const QString s = st::chequeBoxSuffix(b);
        p.insert(u"W_"_s + s, places[int(b)][0]);
        p.insert(u"T_"_s + s, places[int(b)][1]);
        p.insert(u"L_"_s + s, places[int(b)][2]);
        // The font parameters of the InVajh box are spelled with a small "in", so they cannot be
        // built from the suffix as the W_, T_ and L_ names are.
        p.insert(b == st::ChequeBox::InVajh ? u"FN_inVajh"_s : u"FN_"_s + s, u"DejaVu Sans"_s);
        p.insert(b == st::ChequeBox::InVajh ? u"FS_inVajh"_s : u"FS_"_s + s, 12);
    }
    ASSERT_EQ(year->call(u"New_SetCheqe;1"_s, p).returnValue, st::ChequeLayoutCreated);
    // The procedure's return value is a status and not the id, so the new layout is found as the
    // highest CId. That holds because nothing else adds layouts meanwhile.
    const qint64 cid = count(uR"sql(SELECT MAX(CId) FROM H_CheqeChap)sql"_s);
    // Here the return value is the id of the temporary header, and the line below is attached to
    // it through V_Id.
    const qint64 tmp = year->call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
    // A null that still carries the string type, for the text parameters left without a value.
    const auto null = QVariant(QMetaType::fromType<QString>());
    const auto line = year->call(u"N_TmpVajh_Record;1"_s,
                                 {{u"V_Id"_s, tmp},
                                  {u"V_kind"_s, u"1"_s},
                                  {u"V_No"_s, u"500"_s},
                                  {u"V_Price"_s, QVariant::fromValue(Currency::fromUnits(1250000))},
                                  {u"V_Date"_s, QDateTime(QDate(2025, 6, 21), QTime(0, 0))},
                                  {u"V_Desc"_s, u"شرح"_s},
                                  {u"Se_Acc"_s, kBookBank},
                                  {u"Dt_Acc"_s, kBookChequesIn},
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
                                  {u"T_FS_AutoId"_s, QVariant()}});
    ASSERT_EQ(line.returnValue, 1);
    // V_SysNo is an output of the call. It identifies the line whose amount and date are to be
    // printed.
    const qint64 sysNo = line.output(u"V_SysNo"_s).toLongLong();
    ASSERT_GT(sysNo, 0);

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    report::Report rep;
    const ChequePrintRequest request{cid, sysNo, true, QString(), u"علي رضايي"_s};
    dialogs.answer(MrOk);
    // The folder is still empty, so preparation fails with a message naming the folder and the
    // template file. The same report and request succeed below, which leaves the template as the
    // only difference.
    EXPECT_FALSE(PrepareChequeReport(rep, folder.path(), *year, request));
    EXPECT_EQ(messages(dialogs).back(), ChequeTemplateMissingText(folder.path()));
    EXPECT_TRUE(messages(dialogs).back().endsWith(u"cheqechap.fr3"_s));

    // The shipped template is looked up by its name without extension and written to disk with
    // .fr3 added, the name the refusal message ends with.
    QByteArray shipped;
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == u"cheqechap")
            shipped = t.data;
    ASSERT_FALSE(shipped.isEmpty()) << "the template ships with the program";
    QFile file(folder.filePath(u"cheqechap.fr3"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(shipped);
    // Closing flushes the bytes to disk before the report reads the file.
    file.close();
    ASSERT_TRUE(PrepareChequeReport(rep, folder.path(), *year, request));
    rep.prepare();
    ASSERT_EQ(rep.prepared().pages.size(), 1);
    const report::PreparedPage& page = rep.prepared().pages[0];
    // The page takes its width from the layout's C_Length of 175 mm. Positions are compared in
    // report units, with half a unit allowed for rounding.
    EXPECT_NEAR(page.size.width(), report::unitsFromMm(175), 0.5);
    // Expected texts in box order: the payee from the request, 21 June 2025 as the Persian date
    // 1404/03/31, the amount with separators, then the amount and the date in words.
    const QString texts[5] = {u"علي رضايي"_s, u"1404/03/31"_s, u"1,250,000"_s,
                              AmountToPersianWords(Currency::fromUnits(1250000)),
                              DateToPersianWords(u"1404/03/31"_s)};
    const QString names[5] = {u"Vajh"_s, u"Date"_s, u"Price"_s, u"DPrice"_s, u"DDate"_s};
    // The index b picks the object name, the text and the row of places together, so the three
    // arrays have to stay in the same order.
    for (int b = 0; b < 5; ++b) {
        SCOPED_TRACE(names[b].toStdString());
        const report::PreparedObject* found = nullptr;
        for (const auto& o : page.objects)
            if (o.name == names[b])
                found = &o;
        // Stops here when the object is absent, since the checks below dereference the pointer.
        ASSERT_TRUE(found);
        EXPECT_NEAR(found->rect.left(), report::unitsFromMm(places[b][2]), 0.5);
        EXPECT_NEAR(found->rect.top(), report::unitsFromMm(places[b][1]), 0.5);
        EXPECT_NEAR(found->rect.width(), report::unitsFromMm(places[b][0]), 0.5);
        EXPECT_EQ(found->font.pointSize(), 12);
        EXPECT_EQ(found->text, texts[b]);
    }
    const QString pdf = folder.filePath(u"cheque.pdf"_s);
    report::exportPdf(rep.prepared(), pdf);
    QFile written(pdf);
    // Only the leading %PDF signature is read. This shows that a PDF was written, not that its
    // pages look right.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF")) << "the cheque went to a PDF";
}

// Supplies the engine kinds that GetParam() hands to SetUp, so the same tests run on each of them.
OUTLET_ON_FORM_ENGINES(ChequeBookFormsTest);

} // namespace
