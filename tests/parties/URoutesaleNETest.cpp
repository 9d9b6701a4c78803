// The distribution network through its forms: the visitor, agent, task, visit-task and agreement checks
// with their messages, the code and number proposals (kept a proposal: the server takes the number), the
// values the pages hand back and the lists store, the commission-range page, and the sales-by-region report.

#include "PartiesFormFixture.h"

#include "parties/URepFoRegion.h"
#include "parties/URoutesale_NE.h"
#include "parties/UVisitAgents.h"
#include "parties/UVisitors.h"

#include "core/access/UAccess.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridFooter.h"
#include "core/ui/ListRows.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using testsupport::ScriptedDialogs;

namespace
{

using parties::TFRoutesale_NE;

// Fills the pages of the one distribution dialog box by box, runs their checks or confirmations,
// and compares the messages, the proposals and the stored rows. The visitor, agent and report
// forms are driven around it, with queued callbacks acting inside the dialogs they open. Most
// checks are tables in which an empty message stands for success without a dialog. The dialog's
// result tells its state throughout: 0 still open, 1 confirmed, 2 cancelled. Amounts are stored as
// whole numbers of ten-thousandths, so 1,000 typed in a box is 10000000 in a table.
class URoutesaleNETest : public partiestest::PartiesFormTest
{
protected:
    void SetUp() override
    {
        PartiesFormTest::SetUp();
        ResetAccess();
        // Type 1000 shares its nature H with types 1 and 3 but is treated differently: the agent
        // page leaves it out, while the task and visit-task pages offer it. Type 2 is the only one
        // of nature A.
        year->exec(uR"sql(
            INSERT INTO VA_Kind (VAGK_ID, VAGK_Name, VAGK_Kind, VAGK_Type)
            VALUES (1000, 'ويزيت مشتري', 'H', 'V'), (1, 'راننده', 'H', 'D'), (2, 'خودرو', 'A', 'C'),
                   (3, 'انبار دار', 'H', 'S'))sql"_s);
        // Kind 1 is calculated at OT and serves the agreement page; kinds 11 and 12 are calculated
        // at OC and serve the commission ranges.
        year->exec(uR"sql(
            INSERT INTO WageKind (WK_ID, WK_Name, WK_KindOfCalc, WK_BaseOfDecision, WK_ShapeOfCalc, WK_TimeOfCalc)
            VALUES (1, 'درصد فاکتور', 'Y', 'F', 'D', 'OT'), (11, 'پايان دوره الف', 'Y', 'F', 'D', 'OC'),
                   (12, 'پايان دوره ب', 'Y', 'F', 'P', 'OC'))sql"_s);
        // These groups carry the price-group mark and are the ones ticked as a condition of a
        // commission range.
        year->exec(uR"sql(
            INSERT INTO Guy_Group (GG_Id, GG_Name, GG_IsPriceGroup, GG_PFurmula) VALUES (5, 'عمده', 1, NULL),
            (6, 'خرده', 1, NULL), (7, 'همکار', 1, NULL))sql"_s);
    }
    void TearDown() override
    {
        ResetAccess();
        PartiesFormTest::TearDown();
    }
    // The empty string for no dialog at all lets a table row with an empty message prove that the
    // check stayed silent.
    static QString lastText(const ScriptedDialogs& d)
    {
        return d.shown().empty() ? QString() : d.shown().back().labels.join(u" | "_s);
    }
    // Searches all recorded dialogs. It is needed for a message shown inside another dialog,
    // because the outer one closes later and so becomes the last record.
    static bool wasShown(const ScriptedDialogs& d, const QString& text)
    {
        return std::any_of(d.shown().begin(), d.shown().end(),
                           [&](const testsupport::ShownDialog& s) { return s.labels.join(u" | "_s) == text; });
    }
    // Stores a visitor directly, without the form. It serves as existing data and as the other
    // workstation that takes a code in the meantime.
    void addVisitor(const QString& code)
    {
        year->exec(uR"sql(
            INSERT INTO Visitor (V_Code, V_Name, V_Famil, V_NCode, V_Mobile, V_Address) VALUES (:C, 'ب', 'پ', '1', '2', 'آ'))sql"_s,
                   {{u"C"_s, code}});
    }
    // A visitor page holding a complete visitor; each case then spoils one box.
    static void fillVisitor(TFRoutesale_NE& d)
    {
        // This overwrites a proposed code. A test that wants to keep the proposal has to put it
        // back afterwards. The telephone is left alone, as the check does not ask for it.
        d.cx_code->setText(u"1001"_s);
        d.Cx_Name->setText(u"حسن"_s);
        d.Cx_Famil->setText(u"علي"_s);
        d.Cx_NCode->setText(u"0012345678"_s);
        d.Cx_Mobil->setText(u"09120000000"_s);
        d.Cx_Add->setText(u"تهران"_s);
    }
    static void fillAgreement(TFRoutesale_NE& d)
    {
        // Overwrites a proposed number as well. The calculation type is not touched here, so a
        // caller that changed it must set it back itself.
        d.Cx_AgreeCode->setText(u"1001"_s);
        d.setAgreementWageKind(1);
        d.CX_BDate->setText(u"1403/01/01"_s);
        d.Cx_EDate->setText(u"1403/06/31"_s);
        d.Cx_FixPrice->setText(u"1,000,000"_s);
        d.Edt_SaleTarget->setText(u"0"_s);
    }
};

TEST_P(URoutesaleNETest, VisitorCodesAreProposedAndTheCheckNamesTheMissingBox)
{
    {
        TFRoutesale_NE d;
        // Without any visitor the numbering begins at 1001.
        EXPECT_EQ(d.NextVisitorCode(), u"1001");
    }
    addVisitor(u"1001"_s);
    addVisitor(u"1500"_s);
    TFRoutesale_NE d;
    d.setPage(TFRoutesale_NE::TB_Visitor);
    d.setVisitorMode(TFRoutesale_NE::VisitorMode::Create);
    d.showPage();
    // The proposal is the highest code plus one, 1500 + 1 = 1501; the gap after 1001 is not
    // filled.
    EXPECT_EQ(d.cx_code->text(), u"1501");
    EXPECT_TRUE(d.visitorCodeIsProposal());

    const struct {
        // A pointer to a member names the box without tying the table to one dialog; it is applied
        // to the page in the loop.
        QLineEdit* TFRoutesale_NE::* box;
        QString text;
        QString message; // empty: the check passes
    } cases[] = {
        {&TFRoutesale_NE::cx_code, u" "_s, u"کد بازارياب را مشخص نمائيد."_s},
        {&TFRoutesale_NE::cx_code, u"12a"_s, u"کد بازارياب بايد عددي صحيح و بزرگتر از صفر باشد."_s},
        {&TFRoutesale_NE::cx_code, u"1000000"_s, u"کد بازارياب نمي تواند از 999999 بزرگتر باشد."_s},
        {&TFRoutesale_NE::cx_code, u"999999"_s, QString()},
        {&TFRoutesale_NE::Cx_NCode, u""_s, u"کد ملي بازارياب را وارد نمائيد."_s},
        {&TFRoutesale_NE::Cx_Name, u" "_s, u"نام بازارياب را وارد نمائيد."_s},
        {&TFRoutesale_NE::Cx_Famil, u""_s, u"نام پدر بازارياب را وارد نمائيد."_s},
        {&TFRoutesale_NE::Cx_Mobil, u""_s, u"شماره همراه بازارياب را وارد نمائيد."_s},
        {&TFRoutesale_NE::Cx_Add, u""_s, u"آدرس بازارياب را وارد نمائيد."_s},
        {&TFRoutesale_NE::Cx_Tel, u""_s, QString()}, // optional
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Repairs the box that the case before spoiled, so each message comes from one wrong value
        // only. The limit is tested from both sides: 999999 passes and 1000000 is refused.
        fillVisitor(d);
        (d.*c.box)->setText(c.text);
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        // The expected result follows from the message: a refusal has a text and returns false, a
        // pass has none and returns true.
        EXPECT_EQ(d.CHK_Visitor(), c.message.isEmpty());
        EXPECT_EQ(lastText(dialogs), c.message);
    }
}

TEST_P(URoutesaleNETest, ASharedPersonFillsTheVisitorWithoutTheRightToLeftMark)
{
    TFRoutesale_NE d;
    d.setPage(TFRoutesale_NE::TB_Visitor);
    d.Cx_Famil->setText(u"پدر"_s);
    // The name arrives with an invisible U+200F at its end. Left in, it would be stored with the
    // name and make later comparisons with the same visible name fail.
    d.takeSharedPerson({{u"Name"_s, u"مريم رضوي"_s + QChar(0x200F)},
                        {u"Mobile"_s, u"0912"_s},
                        {u"Tel"_s, u"021"_s},
                        {u"Addr"_s, u"قم"_s},
                        {u"NCode"_s, u"99"_s}});
    EXPECT_EQ(d.Cx_Name->text(), u"مريم رضوي");
    EXPECT_EQ((QStringList{d.Cx_Mobil->text(), d.Cx_Tel->text(), d.Cx_Add->text(), d.Cx_NCode->text()}),
              (QStringList{u"0912"_s, u"021"_s, u"قم"_s, u"99"_s}));
    d.takeSharedPerson({{u"Name"_s, u"سارا"_s}});
    EXPECT_EQ(d.Cx_Name->text(), u"سارا");
    // A new person empties what the picker filled but keeps the father's name.
    d.cxHeader_CREATESectionClick();
    EXPECT_TRUE(d.Cx_Name->text().isEmpty());
    EXPECT_EQ(d.Cx_Famil->text(), u"پدر");
    EXPECT_EQ(d.cx_code->text(), u"1001");
}

// Shows the difference between the two kinds of code: an untouched proposal gives way to the next
// free number, while a typed code is either taken as it is or refused.
TEST_P(URoutesaleNETest, TheVisitorListStoresTheProposalAsTheNextFreeCode)
{
    CurrentAccess.F_Visitor = {TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete, TypeItem::TI_View};
    parties::TFVisitors f;
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    ScriptedDialogs dialogs;
    dialogs.answer([this](QDialog& shown) {
        auto& d = dynamic_cast<TFRoutesale_NE&>(shown);
        // Puts the proposal into the code box, so it has to run before that box is read.
        d.showPage();
        EXPECT_EQ(d.cx_code->text(), u"1001");
        QString code = d.cx_code->text();
        fillVisitor(d);
        // Writing the proposed text back keeps it a proposal: the server is then free to store
        // 1002 when 1001 turns out to be taken.
        d.cx_code->setText(code);
        d.setVisitorActive(false);
        // Another workstation takes 1001 while this dialog is open.
        addVisitor(u"1001"_s);
        d.confirmActivePage();
        return d.result();
    });
    dialogs.answer(MrOk);
    f.NewVisitorClick();
    EXPECT_EQ(lastText(dialogs), u"بازارياب با كد 1002 ثبت شد"_s);
    EXPECT_EQ(f.currentVisitor(), u"1002");
    // Joins name and active mark into one value. The 0 shows that the cleared active mark reached
    // the row.
    EXPECT_EQ(year->scalar(uR"sql(SELECT V_Name || ':' || V_IsActive FROM Visitor WHERE V_Code = '1002')sql"_s)
                  .toString(),
              u"حسن:0"_s);
    // A code typed by the user is its own: taken, it is refused.
    dialogs.answer([](QDialog& shown) {
        auto& d = dynamic_cast<TFRoutesale_NE&>(shown);
        fillVisitor(d);
        // Code 1002 belongs to the visitor just stored, so this is a clash the user has to solve
        // and no other number is chosen.
        d.cx_code->setText(u"1002"_s);
        d.confirmActivePage();
        return d.result();
    });
    dialogs.answer(MrOk);
    f.NewVisitorClick();
    EXPECT_EQ(lastText(dialogs), u"اين کد قبلا استفاده شده است ."_s);
    // The two are the other workstation's 1001 and the 1002 stored from the proposal; the refused
    // one left nothing behind.
    EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM Visitor)sql"_s).toInt(), 2);
}

TEST_P(URoutesaleNETest, AgentPageOffersTheNaturesTypesAndHandsBackItsValues)
{
    TFRoutesale_NE d;
    d.setPage(TFRoutesale_NE::TB_Agent);
    d.setAgentKind(u"H"_s);
    QStringList types;
    for (int i = 0; i < d.L_Type->count(); ++i)
        types << d.L_Type->itemData(i).toString();
    EXPECT_EQ(types, (QStringList{u"1"_s, u"3"_s})); // never type 1000

    // The check goes through nature, type, name and code in this order. The last message depends
    // on the nature: people need a national code, equipment a plate number.
    const struct {
        QString kind;
        qint64 type;
        QString name, code;
        QString message;
    } cases[] = {
        {QString(), 0, u"x"_s, u"1"_s, u"ماهيت عامل را مشخص کنيد."_s},
        {u"H"_s, 0, u"x"_s, u"1"_s, u"نوع عامل را مشخص کنيد."_s},
        {u"H"_s, 1, QString(), u"1"_s, u"نام عامل را مشخص کنيد ."_s},
        {u"H"_s, 1, u"x"_s, QString(), u"کد ملي عامل را مشخص کنيد ."_s},
        {u"A"_s, 2, QString(), u"1"_s, u"نام عامل را مشخص کنيد ."_s},
        {u"A"_s, 2, u"x"_s, QString(), u"شماره پلاک عامل را مشخص نمایید."_s},
        {u"A"_s, 2, u"x"_s, u"1"_s, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // The nature comes before the type because it decides which types the list offers.
        d.setAgentKind(c.kind);
        d.setAgentTypeId(c.type);
        // Both sub-pages get the same text, so a case does not depend on which of them is in
        // front.
        for (QLineEdit* name : {d.Cx_HName, d.Cx_MName})
            name->setText(c.name);
        d.Cx_HNCode->setText(c.code);
        d.Cx_MNCode->setText(c.code);
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        EXPECT_EQ(d.CHK_Agent(), c.message.isEmpty());
        EXPECT_EQ(lastText(dialogs), c.message);
    }

    // Equipment leaves telephone and mobile empty though the people's boxes were filled first.
    CurrentAccess.F_Agent = {TypeItem::TI_Create, TypeItem::TI_View};
    parties::TFVisitAgents f;
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& shown) {
        auto& a = dynamic_cast<TFRoutesale_NE&>(shown);
        a.setAgentKind(u"H"_s);
        a.Cx_Htel->setText(u"021"_s);
        a.Cx_HMobile->setText(u"0912"_s);
        // Changing the nature switches the sub-page, but the telephone and mobile typed before are
        // still in their boxes. They must not be handed back for a vehicle.
        a.setAgentKind(u"A"_s);
        EXPECT_EQ(a.AgentSubPages->currentWidget(), a.TBA);
        a.setAgentTypeId(2);
        a.Cx_MName->setText(u"وانت"_s);
        a.Cx_MNCode->setText(u"12ب345"_s);
        a.Cx_MShCode->setText(u"BODY9"_s);
        a.confirmActivePage();
        EXPECT_TRUE(a.Ag_Tel.isEmpty());
        EXPECT_TRUE(a.Ag_Mob.isEmpty());
        EXPECT_EQ(a.Ag_NCode, u"12ب345");
        return a.result();
    });
    dialogs.answer(MrOk);
    f.NewClick();
    // COALESCE shows a null as "-", while an empty string would leave nothing between the colons.
    // The two dashes at the end thus prove that telephone and mobile are stored as null.
    EXPECT_EQ(year->scalar(uR"sql(
        SELECT VA_Name || ':' || VA_NCode || ':' || VA_ShCode || ':' || COALESCE(VA_Tel, '-') || ':' ||
               COALESCE(VA_Mob, '-') FROM VisitAgent)sql"_s)
                  .toString(),
              u"وانت:12ب345:BODY9:-:-"_s);
}

TEST_P(URoutesaleNETest, TaskAndVisitTaskChecksAndTheirLookups)
{
    TFRoutesale_NE d;
    d.setPage(TFRoutesale_NE::TB_Task);
    d.openTaskLookups();
    // All four types are offered for a task, whatever their nature and including 1000.
    EXPECT_EQ(d.L_Agent->count(), 4);
    const struct {
        QString name;
        qint64 type;
        QString message;
    } tasks[] = {
        {u" "_s, 1, u"نام وظيفه را وارد نمائيد."_s},
        {u"تحويل"_s, 0, u"نوع عامل مربوطه را مشخص نمائيد."_s},
        {u"تحويل"_s, 1000, QString()},
    };
    for (const auto& c : tasks) {
        d.Cx_TName->setText(c.name);
        d.setTaskAgentTypeId(c.type);
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        EXPECT_EQ(d.CHK_Task(), c.message.isEmpty()) << c.message.toStdString();
        EXPECT_EQ(lastText(dialogs), c.message);
    }

    // The agent and the task both belong to type 1000, so they can be chosen only after that type
    // has been set on the visit-task page.
    year->exec(uR"sql(INSERT INTO VisitAgent (VA_ID, VAGK_ID, VA_Name, VA_NCode) VALUES (4, 1000, 'رضا', '1'))sql"_s);
    year->exec(uR"sql(INSERT INTO VA_Task (Task_ID, VAGK_ID, Task_Name) VALUES (8, 1000, 'ويزيت'))sql"_s);
    d.setPage(TFRoutesale_NE::TB_TaskSh);
    d.setVisitTaskKind(u"H"_s);
    ASSERT_EQ(d.L_TType->count(), 3); // type 1000 offered here
    EXPECT_TRUE(d.setVisitAgentTypeId(1000));
    // The entry's data is the letter V and not the id 1000, so the id of the chosen type cannot be
    // read back from here.
    EXPECT_EQ(d.L_TType->currentData().toString(), u"V"); // the lookup keeps VAGK_Type
    ASSERT_TRUE(d.setVisitAgentId(4));
    ASSERT_TRUE(d.setVisitTaskId(8));
    EXPECT_EQ(d.Label42->text(), u"4");
    EXPECT_EQ(d.Label41->text(), u"8");
    const struct {
        QString date;
        qint64 agent, task;
        QString message;
    } visits[] = {
        {QString(), 4, 8, u" لطفا  تاريخ  کار را وارد كنيد "_s},
        {u"1403/13/01"_s, 4, 8, u"تاريخ  کار را اشتباه وارد کرده ايد."_s},
        {u"1403/02/01"_s, 0, 8, u"عامل مربوطه را مشخص نمائيد."_s},
        {u"1403/02/01"_s, 4, 0, u"وظيفه را مشخص نمائيد."_s},
        {u"1403/02/01"_s, 4, 8, QString()},
    };
    for (const auto& c : visits) {
        d.cxMaskEdit1->setText(c.date);
        // Agent 0 stands for no choice. The other branch is needed as well, since it restores the
        // agent that an earlier case removed.
        if (c.agent == 0)
            d.L_TAgent->setCurrentIndex(-1);
        else
            d.setVisitAgentId(c.agent);
        if (c.task == 0)
            d.L_Task->setCurrentIndex(-1);
        else
            d.setVisitTaskId(c.task);
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        EXPECT_EQ(d.CHL_TaskVisit(), c.message.isEmpty()) << c.message.toStdString();
        EXPECT_EQ(lastText(dialogs), c.message);
    }
    // The page keeps the customer's code separately and shows the name in the box.
    EXPECT_TRUE(d.takeVisitCustomer(u"2"_s, u"موجود"_s));
    EXPECT_EQ(d.visitCustomerCode(), u"2");
    EXPECT_EQ(d.CX_Guy->text(), u"موجود");
}

// The agreement and range pages are stored by their own buttons, so the general confirmation must
// do nothing there even when the page is completely filled.
TEST_P(URoutesaleNETest, AgreementPagesIgnoreCtrlSAndEscCancelsEveryPage)
{
    for (auto page : {TFRoutesale_NE::Tb_Agreement, TFRoutesale_NE::Tb_AddOCAgreeConditon}) {
        TFRoutesale_NE d;
        d.setPage(page);
        fillAgreement(d);
        d.confirmActivePage();
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(year->scalar(uR"sql(SELECT COUNT(*) FROM Visitor_Agreement)sql"_s).toInt(), 0);
    }
    // Page values double as tab positions, so the order of the enumeration has to match the order
    // of the tabs.
    for (int page = TFRoutesale_NE::TB_Visitor; page <= TFRoutesale_NE::Tb_Agreement; ++page) {
        TFRoutesale_NE d;
        ASSERT_TRUE(d.setPage(TFRoutesale_NE::Page(page)));
        EXPECT_EQ(d.cxPageControl1->currentIndex(), page);
        d.reject();
        // Cancelling gives 2 and not Qt's usual 0, which here means that the page is still open.
        EXPECT_EQ(d.result(), 2);
    }
}

TEST_P(URoutesaleNETest, AgreementCheckAndItsStoringKeepTheProposalAProposal)
{
    addVisitor(u"1001"_s);
    TFRoutesale_NE d;
    d.setPage(TFRoutesale_NE::Tb_Agreement);
    d.openAgreementLookups();
    EXPECT_EQ(d.FindLasAgreeId(), 1001);
    const struct {
        // Each case is a function that changes a completely filled page, because some need more
        // than one box: a missing wage kind is an error with calculation type 0 but passes with
        // type 1.
        std::function<void(TFRoutesale_NE&)> spoil;
        QString message;
    } cases[] = {
        {[](TFRoutesale_NE& a) { a.Cx_AgreeCode->clear(); }, u"شماره قرارداد را مشخص نمائيد."_s},
        {[](TFRoutesale_NE& a) { a.L_WageId->setCurrentIndex(-1); }, u"نوع محاسبه پورسانت بازارياب را مشخص نمائيد."_s},
        {[](TFRoutesale_NE& a) {
             a.L_WageId->setCurrentIndex(-1);
             a.setCalcType(1);
         },
         QString()}, // an end-of-period agreement needs no kind here
        {[](TFRoutesale_NE& a) { a.CX_BDate->clear(); }, u" لطفا  تاريخ شروع کار را وارد كنيد "_s},
        {[](TFRoutesale_NE& a) { a.CX_BDate->setText(u"1403/13/01"_s); }, u"تاريخ شروع کار را اشتباه وارد کرده ايد."_s},
        {[](TFRoutesale_NE& a) { a.Cx_EDate->clear(); }, u" لطفا  تاريخ پايان کار را وارد كنيد "_s},
        {[](TFRoutesale_NE& a) { a.Cx_EDate->setText(u"1403/06/32"_s); }, u"تاريخ پايان کار را اشتباه وارد کرده ايد."_s},
        {[](TFRoutesale_NE& a) { a.Cx_EDate->setText(u"1402/12/29"_s); },
         u"تاريخ پايان كار نمي تواند از تاريخ شروع كار كوچكتر باشد"_s},
        {[](TFRoutesale_NE& a) { a.Cx_EDate->setText(u"1403/01/01"_s); }, QString()}, // the same day
        {[](TFRoutesale_NE& a) { a.Cx_FixPrice->setText(u"-1"_s); }, u"مزد ثابت پرداختی نمی توان کوچکتر از صفر باشد."_s},
        {[](TFRoutesale_NE& a) { a.Edt_SaleTarget->setText(u"-1"_s); }, u"مبلغ هدف فروش نمی توان کوچکتر از صفر باشد ."_s},
        {[](TFRoutesale_NE& a) { a.Cx_FixPrice->setText(u"0"_s); }, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Undoes the type that an earlier case set to 1; the filling below does not reset it, and
        // later cases would run as end-of-period agreements.
        d.setCalcType(0);
        fillAgreement(d);
        c.spoil(d);
        ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.answer(MrOk);
        EXPECT_EQ(d.Chk_Agreement(), c.message.isEmpty());
        EXPECT_EQ(lastText(dialogs), c.message);
    }

    // A proposal left untouched is stored as the next free number, though another took it meanwhile.
    TFRoutesale_NE n;
    n.setPage(TFRoutesale_NE::Tb_Agreement);
    // Visitor and action are set before the page is shown, since showing it prepares the new
    // agreement together with its proposed number.
    n.VisitorCode = u"1001"_s;
    n.AgreementAction = TFRoutesale_NE::AA_New;
    n.showPage();
    ASSERT_EQ(n.Cx_AgreeCode->text(), u"1001");
    const QString proposal = n.Cx_AgreeCode->text();
    fillAgreement(n);
    // The filling wrote its own number, so the proposal is put back to count as untouched.
    n.Cx_AgreeCode->setText(proposal);
    n.setNetBasis(false);
    // Takes number 1001 with dates in the year before, so that only the number collides. With
    // overlapping dates the storing would be refused for a different reason.
    year->exec(uR"sql(
        INSERT INTO Visitor_Agreement (AgreeID, V_Code, AgreeCode, AzDate, TaDate, CalcType)
        VALUES (50, '1001', '1001', '1402/01/01', '1402/01/31', 'OT'))sql"_s);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    n.cxButton2Click();
    EXPECT_EQ(lastText(dialogs), u"قرارداد بازاریاب به درستي ايجاد شد"_s);
    EXPECT_EQ(n.result(), 1);
    EXPECT_EQ(n.storedAgreeCode(), u"1002");
    // The fixed wage typed as 1,000,000 is stored times 10,000, which gives 10000000000. The 0 in
    // second place comes from the switched-off net basis.
    EXPECT_EQ(year->scalar(uR"sql(
        SELECT CalcType || ':' || CAST(OC_ValueKind AS TEXT) || ':' || CAST(V_KindOfWageID AS TEXT) || ':' ||
               CAST(fixWage AS TEXT) || ':' || AzDate || ':' || TaDate
        FROM Visitor_Agreement WHERE AgreeCode = '1002')sql"_s)
                  .toString(),
              u"OT:0:1:10000000000:1403/01/01:1403/06/31"_s);
    // The next number is read from the stored agreements, so even the page opened earlier sees
    // 1002 and returns 1003.
    EXPECT_EQ(d.FindLasAgreeId(), 1003);

    // Overlapping dates stay open with the server's message.
    TFRoutesale_NE o;
    o.setPage(TFRoutesale_NE::Tb_Agreement);
    o.VisitorCode = u"1001"_s;
    o.openAgreementLookups();
    fillAgreement(o);
    o.Cx_AgreeCode->setText(u"2000"_s);
    // Begins on the last day of the agreement just stored. A single shared day already counts as
    // an overlap, and the typed number 2000 is free, so the dates are the only reason for the
    // refusal.
    o.CX_BDate->setText(u"1403/06/31"_s);
    o.Cx_EDate->setText(u"1403/07/30"_s);
    dialogs.answer(MrOk);
    o.cxButton2Click();
    EXPECT_EQ(lastText(dialogs), u"در این بازه تاریخی برای بازاریاب قرارداد تعریف شده است"_s);
    EXPECT_EQ(o.result(), 0);
}

TEST_P(URoutesaleNETest, RangePageSendsItsConditionsAndPreparesTheNextRange)
{
    addVisitor(u"1001"_s);
    year->exec(uR"sql(
        INSERT INTO Visitor_Agreement (AgreeID, V_Code, AgreeCode, AzDate, TaDate, CalcType)
        VALUES (1, '1001', '1001', '1403/01/01', '1403/12/29', 'OC'))sql"_s);
    // Prepares a page for ranges of agreement 1001. The agreement has to be given by hand here, as
    // no list opens the dialog.
    auto rangePage = [](TFRoutesale_NE& d) {
        d.setPage(TFRoutesale_NE::Tb_AddOCAgreeConditon);
        d.AgreeCode = 1001;
        d.openRangeLookups();
    };
    auto stored = [this] {
        QStringList out;
        for (const auto& r : year->query(uR"sql(
                 SELECT CAST(AzValue AS TEXT) || '-' || CAST(TaValue AS TEXT) || ':' || CAST(WageID AS TEXT) || ':' ||
                        COALESCE(GuyGroupList, '<none>')
                 FROM Visitor_AgreementOC ORDER BY VaOc_rid)sql"_s)
                                 .rows)
            out << r[0].toString();
        return out;
    };
    ScriptedDialogs dialogs;
    {
        // No amount condition: 0 and 0, for every customer.
        TFRoutesale_NE d;
        rangePage(d);
        d.setRangeWageKind(11);
        dialogs.answer(MrOk);
        d.tbOCAddCondBtnSaveClick();
        EXPECT_EQ(d.result(), 1);
    }
    EXPECT_EQ(stored(), QStringList{u"0-0:11:ALL"_s});
    // Clears the first range, so that the next blocks are neither refused because of it nor find
    // it in the stored list.
    year->exec(uR"sql(DELETE FROM Visitor_AgreementOC)sql"_s);
    {
        TFRoutesale_NE d;
        rangePage(d);
        // The amount boxes can be used only once this condition is on; without it both limits are
        // sent as 0.
        d.RzValue1->setChecked(true);
        EXPECT_TRUE(d.AmountGroup->isEnabled());
        d.Cx_AzValue->setText(u"1,000,000"_s);
        d.Cx_TaVAlue->setText(u"5,000,000"_s);
        d.rzrdgrp1_1->setChecked(true);
        d.setGroupTicked(5, true);
        d.setGroupTicked(7, true);
        EXPECT_EQ(d.groupListText(), u"5,7");
        d.setRangeWageKind(12);
        dialogs.answer(MrOk);
        d.tbOCAddCondBtnSaveClick();
        EXPECT_EQ(lastText(dialogs), u"ثبت داده به درستی انجام شد"_s);
        // After storing, the page prepares the range that follows without a gap or an overlap:
        // 5,000,000 + 1 = 5,000,001. The upper limit, the wage kind and the ticks are emptied,
        // because they must be chosen anew.
        EXPECT_EQ(d.Cx_AzValue->text(), u"5,000,001");
        EXPECT_TRUE(d.Cx_TaVAlue->text().isEmpty());
        EXPECT_EQ(d.rangeWageKind(), 0);
        EXPECT_TRUE(d.groupListText().isEmpty());
    }
    {
        // The group condition on with no group marked sends an empty list.
        TFRoutesale_NE d;
        rangePage(d);
        d.rzrdgrp1_1->setChecked(true);
        d.setRangeWageKind(11);
        dialogs.answer(MrOk);
        d.tbOCAddCondBtnSaveClick();
        EXPECT_EQ(d.result(), 1);
    }
    // The first row holds both limits times 10,000 and the ticked groups 5 and 7. The second has
    // no limits and a null group list, which is different from ALL.
    EXPECT_EQ(stored(), (QStringList{u"10000000000-50000000000:12:5,7"_s, u"0-0:11:<none>"_s}));

    TFRoutesale_NE d;
    rangePage(d);
    d.RzValue1->setChecked(true);
    const struct {
        QString from, to;
        qint64 wage;
        QString message;
    } checks[] = {
        {QString(), u"100"_s, 11, u"مبلغ شروع بازه را مشخص نمایید."_s},
        {u"-5"_s, u"100"_s, 11, u"مبلغ شروع بازه را مشخص نمایید."_s},
        {u"100"_s, QString(), 11, u"مبلغ پایان بازه را مشخص نمایید"_s},
        {u"101"_s, u"100"_s, 11, u"مبلغ شروع باره نمی تواند از مبلغ پایان بازه بیشتر باشد"_s},
        {u"100"_s, u"100"_s, 0, u"نوع پورسانت دهی را مشخص نمایید."_s},
        {u"100"_s, u"100"_s, 11, QString()},
    };
    for (const auto& c : checks) {
        d.Cx_AzValue->setText(c.from);
        d.Cx_TaVAlue->setText(c.to);
        // Wage 0 means no choice, and the case after it relies on the other branch to set the kind
        // again.
        if (c.wage == 0)
            d.Cx_WageOC->setCurrentIndex(-1);
        else
            d.setRangeWageKind(c.wage);
        ScriptedDialogs checkDialogs;
        if (!c.message.isEmpty())
            checkDialogs.answer(MrOk);
        EXPECT_EQ(d.CheckAgreementRange(), c.message.isEmpty()) << c.from.toStdString();
        EXPECT_EQ(lastText(checkDialogs), c.message);
    }
}

// The old row must survive a refusal. A change carried out as a deletion followed by an insertion
// would lose the range here if the second step failed on its own.
TEST_P(URoutesaleNETest, ARefusedRangeChangeFromTheListKeepsTheOldRow)
{
    CurrentAccess.F_Visitor = {TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_View};
    addVisitor(u"1001"_s);
    year->exec(uR"sql(
        INSERT INTO Visitor_Agreement (AgreeID, V_Code, AgreeCode, AzDate, TaDate, CalcType)
        VALUES (1, '1001', '1001', '1403/01/01', '1403/12/29', 'OC'))sql"_s);
    // In typed amounts the ranges are 0 to 1,000 for everyone and 2,000 to 3,000 for group 5, so
    // at first they do not touch.
    year->exec(uR"sql(
        INSERT INTO Visitor_AgreementOC (VaOc_rid, VAgreeCode, AzValue, TaValue, WageID, GuyGroupList)
        VALUES (1, 1001, 0, 10000000, 11, 'ALL'), (2, 1001, 20000000, 30000000, 12, '5'))sql"_s);
    parties::TFVisitors f;
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    ASSERT_TRUE(f.locateVisitor(u"1001"_s));
    ASSERT_EQ(f.currentAgreement(), u"1001");
    ASSERT_EQ(f.RangeRows->rowCount(), 2);
    f.GridRanges->setCurrentIndex(f.RangeRows->index(1, 0));
    ASSERT_EQ(f.currentRange(), 2);
    ScriptedDialogs dialogs;
    dialogs.answer([](QDialog& shown) {
        auto& d = dynamic_cast<TFRoutesale_NE&>(shown);
        EXPECT_EQ(d.AgreeOcCode, 2);
        EXPECT_EQ(d.Cx_AzValue->text(), u"2,000");
        EXPECT_EQ(d.groupListText(), u"5");
        // Moved onto the first range's amounts, for every customer: refused.
        d.Cx_AzValue->setText(u"500"_s);
        d.rzrdgrp1_0->setChecked(true);
        d.tbOCAddCondBtnSaveClick();
        return d.result();
    });
    // Queued last but used inside the dialog: the save click in the callback above shows the
    // refusal and takes this answer.
    dialogs.answer(MrOk);
    f.EditRangeClick();
    // The message was shown inside the dialog, which is recorded when it closes.
    EXPECT_TRUE(wasShown(dialogs, u"برای این بازه قیمتی نوع پورسانت مشخص شده است"_s));
    EXPECT_EQ(year->scalar(uR"sql(
        SELECT CAST(AzValue AS TEXT) || '-' || CAST(TaValue AS TEXT) || ':' || GuyGroupList FROM Visitor_AgreementOC
        WHERE VaOc_rid = 2)sql"_s)
                  .toString(),
              u"20000000-30000000:5"_s);
}

// Both pages share one region and one compute button, but each has its own dates and rows. The
// button works on the active page only.
TEST_P(URoutesaleNETest, RegionReportChecksItsInputAndKeepsEachPagesRows)
{
    year->exec(uR"sql(INSERT INTO Guy_Region (GR_Id, GR_Name, PGR_Id) VALUES (1, 'تهران', 0), (2, 'شمال', 1))sql"_s);
    year->exec(uR"sql(UPDATE Guys SET G_Region = 2 WHERE Guy_Code = '2')sql"_s);
    year->exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES ('2', '100200010002'))sql"_s);
    year->exec(uR"sql(
        INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, SumPrice, Tot_Price)
        VALUES (1, 7, '1403/02/01', '100200010002', 15000000, 15000000),
               (2, 8, '1403/02/02', '100200010002', 5000000, 5000000))sql"_s);
    year->exec(uR"sql(
        INSERT INTO H_BFO (Id_BFO, NuBFO, BFO_Date, Credit_AccCode, SumPrice, Tot_Price)
        VALUES (1, 3, '1403/02/05', '100200010002', 2000000, 2000000))sql"_s);
    parties::TFRepFoRegion f;
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(f.Rz_Child->isChecked());
    EXPECT_TRUE(f.Ch_DoChild->isChecked());
    ScriptedDialogs dialogs;
    // A month of 13 is refused before the to date and the region are looked at.
    f.AzEdit->setText(u"1403/13/01"_s);
    // This date is wrong as well, which shows the order of the checks: the message about the start
    // comes first, and this one is reported only after the start has been corrected.
    f.TaEdit->setText(u"1403/00/00"_s);
    dialogs.answer(MrOk);
    f.computeClick();
    EXPECT_EQ(lastText(dialogs), u"تاريخ شروع را درست وارد کنيد"_s);
    f.AzEdit->setText(u"1403/01/01"_s);
    dialogs.answer(MrOk);
    f.computeClick();
    EXPECT_EQ(lastText(dialogs), u"تاريخ نهايي را درست وارد کنيد"_s);
    f.TaEdit->setText(u"1403/06/31"_s);
    dialogs.answer(MrOk);
    dialogs.answer(2); // the picker the message opens is cancelled
    f.computeClick();
    // Stops the test if fewer than two dialogs were recorded; the unsigned size minus 2 below
    // would otherwise wrap round to a huge index.
    ASSERT_GE(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[dialogs.shown().size() - 2].labels.join(u""_s), u"مسیر مورد نظر را انتخاب نمایید"_s);
    EXPECT_EQ(dialogs.shown().back().className, u"parties::TFFindRegion"_s);

    f.setRegion(1, u"تهران"_s);
    f.computeClick();
    ASSERT_EQ(f.page(parties::TFRepFoRegion::SalesPage).rows->rowCount(), 2);
    // The footer adds the two invoices, 15000000 + 5000000 = 20000000 in stored units.
    EXPECT_EQ(f.page(parties::TFRepFoRegion::SalesPage).footer->money(u"KollPrice"_s),
              std::optional<Currency>(Currency::fromRaw(20000000)));
    // The only customer with invoices is in region 2, beneath region 1. Without the child regions,
    // region 1 itself has nothing to show.
    f.Rz_Child->setChecked(false);
    f.computeClick();
    EXPECT_EQ(f.page(parties::TFRepFoRegion::SalesPage).rows->rowCount(), 0);
    // Fills the sales page again, because the last check of the test needs its two rows.
    f.Rz_Child->setChecked(true);
    f.computeClick();

    f.setActivePage(parties::TFRepFoRegion::ReturnsPage);
    f.setRegion(2, u"شمال"_s);
    EXPECT_EQ(f.L_RCode->text(), u"2");
    EXPECT_EQ(f.L_Region->text(), u"1");
    f.AzBFoEdit->setText(u"1403/01/01"_s);
    f.TaBfoEdit->setText(u"1403/06/31"_s);
    f.computeClick();
    ASSERT_EQ(f.page(parties::TFRepFoRegion::ReturnsPage).rows->rowCount(), 1);
    // The return's number 3 is stored as NuBFO but appears under NuFO, the column name the sales
    // rows use too.
    EXPECT_EQ(f.page(parties::TFRepFoRegion::ReturnsPage).rows->value(0, u"NuFO"_s).toInt(), 3);
    // The sales page keeps its rows.
    EXPECT_EQ(f.page(parties::TFRepFoRegion::SalesPage).rows->rowCount(), 2);
}

OUTLET_ON_FORM_ENGINES(URoutesaleNETest);

} // namespace
