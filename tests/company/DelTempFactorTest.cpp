// The temporary-document window: its lists' statements on the engine, the draft and note deletion passes
// with their answers, rights and single reload, the keys and ticks of the pages, and the line viewer.
#include "company/TempDocumentLists.h"
#include "company/UDel_TempFactor.h"
#include "company/UViewTmpFactor.h"

#include "core/TestWorkstation.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/ListRows.h"
#include "core/ui/ShortageList.h"
#include "server/Modules.h"
#include "server/engine/ProcedureRegistry.h"
#include "support/ScriptedModalRunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using company::TFDel_TempFactor;
using company::TFViewTmpFactor;
using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace deltempfactortest
{

// The refusal text expected for a draft that has already become another document; the order test
// and the temporary-invoice test both compare with it.
const QString kConverted = u"اين فاکتور به نوع ديگري تبديل شده است. امکان حذف وجود ندارد"_s;

// The suite is parameterised by engine kind, so a test body runs once for each engine it is
// instantiated with. The tests work on the rows SetUp writes and quote their numbers literally, so
// another seeded row can change the expected lists. Rights, server procedures and the shortage
// hook outlive a single test, so whatever a test changes there is undone in TearDown.
class DelTempFactorTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(1, u"Shop_1403"_s);
        y->dm0->ThisYearIsActive = true;
        // CurrentAccess is global, so it is copied before the rights below overwrite it; TearDown
        // puts the copy back.
        savedAccess = CurrentAccess;
        // View and delete on six rights, so that a test about refusal only has to narrow one. The
        // transfer right F_Del_Trans_Anbar is not among them, and the transfer test sets it
        // itself.
        const AccessToAmaliat all{TypeAmaliat::FA_View, TypeAmaliat::FA_Del};
        for (AccessToAmaliat* a :
             {&CurrentAccess.F_Del_TmpFactor, &CurrentAccess.F_FoOrder, &CurrentAccess.F_ResidAnbar,
              &CurrentAccess.F_HavalehAnbar, &CurrentAccess.F_Kh_PishFactor, &CurrentAccess.F_Fo_PishFactor})
            *a = all;
        engine::Connection& db = *y->year;
        // P1's name is stored with blanks on both sides on purpose: the list test expects it
        // without them.
        for (const auto& [code, name] : {std::pair{u"P1"_s, u"  مشتري يک "_s}, {u"P2"_s, u"مشتري دو"_s}})
            db.exec(uR"sql(INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
                VALUES (:C, :N, 4, '103'))sql"_s,
                    {{u"C"_s, code}, {u"N"_s, name}});
        // One H_Draft row in short form. A null exporter and an empty last are written as SQL
        // NULL.
        struct Draft {
            int id;
            const char *kind, *type;
            int number;
            const char* party;
            const char* date;
            const char* exporter;
            // Set only on issued drafts. It fills NuLastStatus and also decides whether
            // NextStatusKind is written.
            QVariant last;
        };
        // The ids 1 to 9 differ from the document numbers: the viewer takes an id, while lists and
        // messages show the number, so id 7 is order 41. Only 13 and 43 are issued, which is why
        // the orders filtered with status 2 are 41 and 42.
        const Draft drafts[] = {
            {1, "0", "1", 11, "P1", "1403/01/10", nullptr, {}}, // temporary sale
            {2, "0", "0", 12, "P1", "1403/01/11", nullptr, {}}, // temporary purchase
            {3, "0", "1", 13, "P1", "1403/01/12", nullptr, 5},  // temporary sale, issued
            {4, "1", "0", 21, "P1", "1403/01/13", nullptr, {}}, // purchase proforma
            {5, "1", "1", 22, "P2", "1403/01/14", nullptr, {}}, // sales proforma
            {6, "4", "2", 31, "P1", "1403/01/15", nullptr, {}}, // cancelled sales return
            {7, "2", "0", 41, "P1", "1403/02/01", "APP", {}},   // sales orders
            {8, "2", "0", 42, "P2", "1403/03/15", "WEB", {}},
            {9, "2", "0", 43, "P1", "1403/05/01", "APK", 7},
        };
        // The total follows from the number, so draft 11 costs 11000. Only id 6, the cancelled
        // return, gets a NuDelFactor.
        for (const Draft& d : drafts)
            db.exec(
                uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft, Tot_Price, Draft_ShDate, Draftt_AccCode,
                    Exporter, NuLastStatus, NextStatusKind, NuDelFactor)
                VALUES (:Id, :K, :T, :Nu, :P, :D, :A, :E, :L, :Next, :Del))sql"_s,
                {{u"Id"_s, d.id},
                 {u"K"_s, QString::fromLatin1(d.kind)},
                 {u"T"_s, QString::fromLatin1(d.type)},
                 {u"Nu"_s, d.number},
                 {u"P"_s, 1000 * d.number},
                 {u"D"_s, QString::fromLatin1(d.date)},
                 {u"A"_s, QString::fromLatin1(d.party)},
                 {u"E"_s, d.exporter ? QVariant(QString::fromLatin1(d.exporter)) : QVariant()},
                 {u"L"_s, d.last},
                 // An issued document names the kind it became, as issuing marks it.
                 {u"Next"_s, d.last.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(u"FO"_s)},
                 {u"Del"_s, d.id == 6 ? QVariant(9) : QVariant()}});
        // The goods inserted below carry this group code and the unit code 1, so both rows are
        // written before them.
        db.exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'لبنيات', 1))sql"_s);
        db.exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql"_s);
        // Warehouse 100 is the only one seeded; the transfer test adds 101 as its destination.
        db.exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES ('100', 'انبار اصلي'))sql"_s);
        for (const auto& [code, name] : {std::pair{u"K1"_s, u"شير"_s}, {u"K2"_s, u"ماست"_s}})
            db.exec(
                uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:C, :N, '10', 1))sql"_s,
                {{u"C"_s, code}, {u"N"_s, name}});
        // Notes by hand: 101 a receipt of P1, 102 an issue of P2; 103 a receipt an invoice wrote.
        for (const auto& [id, type, kind, party] :
             {std::tuple{1, 0, 8, u"P1"_s}, {2, 1, 7, u"P2"_s}, {3, 0, 2, u"P1"_s}})
            db.exec(
                uR"sql(INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Taraf_AccCode)
                VALUES (:Id, :Nu, :T, :K, '1403/02/01', '1403/02/01', :P))sql"_s,
                {{u"Id"_s, id}, {u"Nu"_s, 100 + id}, {u"T"_s, type}, {u"K"_s, kind}, {u"P"_s, party}});
    }

    // Undoes the process-wide changes first and only then releases the year and the workstation.
    void TearDown() override
    {
        // A published hook may capture a test's local variables by reference, as the transfer
        // test's does, so it must not outlive the test.
        ShortageListHook().withdraw();
        // The fakes also capture locals of the finished test, so the real procedures are
        // registered again under their names.
        for (const auto& [name, proc] : savedProcedures)
            engine::procedures().add(name, proc);
        CurrentAccess = savedAccess;
        // The connected year was obtained from the workstation and is released before it.
        y.reset();
        ws.reset();
    }

    // Replaces a procedure for one test.
    void fake(const QString& name, engine::Procedure proc)
    {
        // The lookup is dereferenced, so the name must already be registered, which SetUp's module
        // registration provides. The saved copies go back in the order they were taken, so a test
        // should fake a name only once: a second call would save the first fake as if it were the
        // original.
        savedProcedures.emplace_back(name, *engine::procedures().procedure(name));
        engine::procedures().add(name, std::move(proc));
    }

    // Reads the field in display order. Shown rows are translated with sourceRow because Rows is
    // indexed by the unfiltered list; with the party box in use, row 0 on screen need not be row 0
    // in Rows.
    QStringList numbers(const TFDel_TempFactor& f, const QString& field = u"NuDraft"_s) const
    {
        QStringList out;
        for (int r = 0; r < f.shownCount(); ++r)
            out << f.Rows->value(f.sourceRow(r), field).toString();
        return out;
    }

    QStringList listed(int kind, const company::TempListFilter& filter, const QString& field)
    {
        // Runs the statement without a window. The result is dereferenced unchecked, so the kind
        // must be one that has a statement; kind 7, for example, has none.
        const auto s = company::tempListStatement(kind, filter);
        QStringList out;
        const engine::ResultSet rows = y->year->query(s->sql, s->params);
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, field).toString().trimmed();
        return out;
    }

    std::unique_ptr<TFDel_TempFactor> form(int kind)
    {
        auto f = std::make_unique<TFDel_TempFactor>();
        // The unique_ptr owns the window. Were it also deleted on close, the pass that closes it
        // would leave the pointer dangling.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        // Choosing the kind also fills the list, so tests can read rows straight after form()
        // returns.
        f->SetViewKind(kind);
        return f;
    }

    // Declared before the year, so that it is destroyed after it even without the explicit resets.
    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    TAccess savedAccess;
    // Name and original of each faked procedure, in the order they were faked.
    std::vector<std::pair<QString, engine::Procedure>> savedProcedures;
};

// Closes the next `n` information messages.
void closeInfos(ScriptedDialogs& d, int n)
{
    // Answers are queued, so this has to be called before the action that raises the messages, and
    // in the order they will appear among other answers.
    for (int i = 0; i < n; ++i)
        d.answer(1);
}

// The event goes straight to the widget, so no focus is needed, and sendEvent returns only after
// it is handled, so effects can be checked on the next line.
void pressKey(QWidget* w, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
}

// Every page's options as bound filters, the incomplete date box ignored and the party name trimmed.
TEST_P(DelTempFactorTest, TheListsFollowTheirOptions)
{
    struct Case {
        int kind;
        company::TempListFilter filter;
        QString field;
        QStringList expected;
    };
    // The type option is a position, not the stored D_Type: on page 1, type 0 finds the sales
    // stored as '1' (11 and 13) and type 1 the purchase stored as '0' (12). Receipt 103 is missing
    // from page 2 because an invoice wrote it. Both date bounds are tested on the orders: up to
    // 1403/03/31 drops 43 of 1403/05/01, while the unfinished 1403/03/ sets no upper bound and 43
    // stays.
    const std::vector<Case> cases{
        {1, {.type = 0}, u"NuDraft"_s, {u"11"_s, u"13"_s}},
        {1, {.type = 0, .status = 1}, u"NuDraft"_s, {u"13"_s}},
        {1, {.type = 0, .status = 2}, u"NuDraft"_s, {u"11"_s}},
        {1, {.type = 1}, u"NuDraft"_s, {u"12"_s}},
        {2, {.type = 0}, u"NuGhabz"_s, {u"101"_s}},
        {2, {.type = 1}, u"NuGhabz"_s, {u"102"_s}},
        {3, {.type = 0}, u"NuDraft"_s, {u"21"_s}},
        {3, {.type = 1}, u"NuDraft"_s, {u"22"_s}},
        {3, {.type = 2}, u"NuDraft"_s, {u"21"_s, u"22"_s}},
        {3, {.type = 1}, u"P_Type"_s, {u"فروش"_s}},
        {5, {.type = 3}, u"NuDraft"_s, {u"31"_s}},
        {5, {.type = 4}, u"P_Type"_s, {u"ب فروش"_s}},
        {5, {.type = 0}, u"NuDraft"_s, {}},
        {6, {}, u"NuDraft"_s, {u"41"_s, u"42"_s, u"43"_s}},
        {6, {.status = 2}, u"NuDraft"_s, {u"41"_s, u"42"_s}},
        {6, {.origin = 2}, u"NuDraft"_s, {u"42"_s}},
        {6, {.fromDate = u"1403/02/01"_s, .toDate = u"1403/03/31"_s}, u"NuDraft"_s, {u"41"_s, u"42"_s}},
        {6,
         {.fromDate = u"1403/02/01"_s, .toDate = u"1403/03/"_s},
         u"NuDraft"_s,
         {u"41"_s, u"42"_s, u"43"_s}},
        {6, {.origin = 1}, u"Taraf"_s, {u"مشتري يک"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(c.kind, c.filter, c.field), c.expected)
            << "kind " << c.kind << " " << c.field.toStdString();
    // The party name comes trimmed by the statement itself.
    const auto s = company::tempListStatement(2, {.type = 0});
    // Queried directly because listed() trims what it reads and would hide blanks left by the
    // statement.
    EXPECT_EQ(y->year->query(s->sql, s->params).value(0, u"Taraf"_s).toString(), u"مشتري يک"_s);
    EXPECT_FALSE(company::tempListStatement(7, {}).has_value());
}

// Three ticked orders, the second converted since the list was read: the first and third go with their
// messages, the second is refused, and the list is read once at the end.
TEST_P(DelTempFactorTest, AConvertedOrderIsRefusedAndTheOthersDeleted)
{
    auto f = form(6);
    ASSERT_EQ(numbers(*f), (QStringList{u"41"_s, u"42"_s, u"43"_s}));
    // Order 43 is seeded as issued; clearing its marks makes it deletable, leaving 42 as the only
    // refusal.
    y->year->exec(
        uR"sql(UPDATE H_Draft SET NuLastStatus = NULL, NextStatusKind = NULL WHERE NuDraft = 43)sql"_s);
    f->Reload();
    f->Rows->setAllTicked(true);
    // Changed after the reload and the ticking, so the window still shows 42 as open and the
    // refusal has to come from the deletion itself.
    y->year->exec(
        uR"sql(UPDATE H_Draft SET NextStatusKind = 'FO', NuLastStatus = 3 WHERE NuDraft = 42)sql"_s);
    // Taken after the explicit Reload above, so the difference counts only what the pass does.
    const int reloads = f->reloadCount();
    ScriptedDialogs d;
    // Three messages for three rows and no question beforehand: draft passes start without asking.
    closeInfos(d, 3);
    f->DeleteClick();
    EXPECT_EQ(TestWorkstation::texts(d), (QStringList{u"سفارش فروش شماره 41 به درستي حذف شد "_s, kConverted,
                                                      u"سفارش فروش شماره 43 به درستي حذف شد "_s}));
    EXPECT_EQ(f->reloadCount(), reloads + 1);
    EXPECT_EQ(numbers(*f), (QStringList{u"42"_s}));
    // The refused order remains listed, but its tick does not survive the reload.
    EXPECT_FALSE(f->Rows->ticked(0));
}

// Temporary invoices go through the draft procedure under D_Kind 0; an issued one is refused.
TEST_P(DelTempFactorTest, TemporaryInvoicesAreDeletedUnlessIssued)
{
    auto f = form(1);
    ASSERT_EQ(numbers(*f), (QStringList{u"11"_s, u"13"_s}));
    f->Rows->setAllTicked(true);
    ScriptedDialogs d;
    closeInfos(d, 2);
    f->DeleteClick();
    EXPECT_EQ(TestWorkstation::texts(d),
              (QStringList{u"فاکتور موقت شماره 11 به درستي حذف شد "_s, kConverted}));
    EXPECT_EQ(numbers(*f), (QStringList{u"13"_s}));
    // Three drafts have D_Kind 0. Only 11 goes: 13 is refused, and 12 belongs to the other type
    // and was never ticked.
    EXPECT_EQ(y->year->scalar(uR"sql(SELECT COUNT(*) FROM H_Draft WHERE D_Kind = '0')sql"_s).toInt(), 2);
}

// A server error stops the pass at its row with the delete-error text; the list is not read again.
TEST_P(DelTempFactorTest, AServerErrorStopsThePassWithoutReload)
{
    int calls = 0;
    // The query on a missing table raises a real engine error inside the procedure, so the return
    // value is never reached.
    fake(u"Del_Draft"_s, [&calls](engine::ProcedureContext& ctx) {
        ++calls;
        ctx.db.exec(u"SELECT NoSuchColumn FROM NoSuchTable"_s);
        return 1;
    });
    auto f = form(6);
    f->Rows->setAllTicked(true);
    const int reloads = f->reloadCount();
    ScriptedDialogs d;
    closeInfos(d, 1);
    f->DeleteClick();
    EXPECT_EQ(TestWorkstation::texts(d), (QStringList{u"خطا در حذف اطلاعات از بانک اطلاعاتي"_s}));
    // One call although three rows are ticked: the pass does not try the remaining rows after the
    // error.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f->reloadCount(), reloads);
    EXPECT_EQ(numbers(*f).size(), 3);
}

// F3 deletes on the delete pages only: the cancelled invoices and the outlets' pages ignore it.
TEST_P(DelTempFactorTest, F3DoesNothingOnTheViewOnlyPages)
{
    int calls = 0;
    // The comma expression counts the call and then answers 1, the success value.
    fake(u"Del_Draft"_s, [&calls](engine::ProcedureContext&) { return ++calls, 1; });
    for (int kind : {5, 7, 8}) {
        auto f = form(kind);
        f->Rows->setAllTicked(true);
        ScriptedDialogs d;
        pressKey(f.get(), Qt::Key_F3);
        EXPECT_TRUE(d.shown().empty()) << kind;
    }
    EXPECT_EQ(calls, 0);
    // The counter-check: the same key on the orders page does reach the procedure, so the silence
    // above is not caused by a key press that went nowhere.
    auto orders = form(6);
    orders->Rows->setTicked(0, true);
    ScriptedDialogs d;
    closeInfos(d, 1);
    pressKey(orders.get(), Qt::Key_F3);
    EXPECT_EQ(calls, 1);
}

// "(انتخاب همه)" ticks every row; another type empties the box and the ticks.
TEST_P(DelTempFactorTest, SelectAllTicksEveryRowAndAnotherTypeClearsThem)
{
    auto f = form(1);
    f->CbAll->setChecked(true);
    ASSERT_EQ(f->shownCount(), 2);
    EXPECT_TRUE(f->Rows->ticked(0) && f->Rows->ticked(1));
    f->CbType->setCurrentIndex(1);
    EXPECT_FALSE(f->CbAll->isChecked());
    EXPECT_EQ(numbers(*f), (QStringList{u"12"_s}));
    EXPECT_FALSE(f->Rows->ticked(0));
    // Going back to the first type does not bring its earlier ticks back.
    f->CbType->setCurrentIndex(0);
    EXPECT_FALSE(f->Rows->ticked(0) || f->Rows->ticked(1));
}

// The proforma right follows the type option: purchase only does not delete sales proformas.
TEST_P(DelTempFactorTest, AProformaNeedsTheRightOfItsChosenType)
{
    // Takes the delete right from sales proformas only; the purchase right F_Kh_PishFactor keeps
    // the one given in SetUp.
    CurrentAccess.F_Fo_PishFactor = {TypeAmaliat::FA_View};
    auto f = form(3);
    f->CbType->setCurrentIndex(1);
    ASSERT_EQ(numbers(*f), (QStringList{u"22"_s}));
    // Ticks are set again after each change of type, because the change clears them.
    f->Rows->setAllTicked(true);
    {
        ScriptedDialogs d;
        closeInfos(d, 1);
        f->DeleteClick();
        EXPECT_EQ(TestWorkstation::texts(d), (QStringList{NoPermissionText()}));
    }
    // Position 2 lists both types. The missing sales right refuses the whole pass, including
    // purchase 21, which is still there to be deleted below.
    f->CbType->setCurrentIndex(2);
    f->Rows->setAllTicked(true);
    {
        ScriptedDialogs d;
        closeInfos(d, 1);
        f->DeleteClick();
        EXPECT_EQ(TestWorkstation::texts(d), (QStringList{NoPermissionText()}));
    }
    f->CbType->setCurrentIndex(0);
    f->Rows->setAllTicked(true);
    ScriptedDialogs d;
    closeInfos(d, 1);
    f->DeleteClick();
    EXPECT_EQ(TestWorkstation::texts(d), (QStringList{u" پيش فاکتور شماره 21 به درستي حذف شد "_s}));
    EXPECT_EQ(numbers(*f), QStringList{});
}

// The proformas' party box filters the list by pattern; Delete empties it and shows every row again, and
// only the rows shown are deleted.
TEST_P(DelTempFactorTest, TheProformaPartyBoxFiltersTheList)
{
    auto f = form(3);
    f->CbType->setCurrentIndex(2);
    f->EdParty->setText(u"دو"_s);
    // QLineEdit emits textEdited only for edits by the user, not for setText, so the signal is
    // raised by hand.
    emit f->EdParty->textEdited(f->EdParty->text());
    EXPECT_EQ(numbers(*f), (QStringList{u"22"_s}));
    // Ticked while the filter hides 21. That 21 is still listed at the end shows that hidden rows
    // are left out of the pass.
    f->Rows->setAllTicked(true);
    {
        ScriptedDialogs d;
        closeInfos(d, 1);
        f->DeleteClick();
        EXPECT_EQ(TestWorkstation::texts(d), (QStringList{u" پيش فاکتور شماره 22 به درستي حذف شد "_s}));
    }
    pressKey(f->EdParty, Qt::Key_Delete);
    EXPECT_TRUE(f->EdParty->text().isEmpty());
    EXPECT_EQ(numbers(*f), (QStringList{u"21"_s}));
}

// Voiding notes tests the delete right of the note's kind before anything is asked.
TEST_P(DelTempFactorTest, NotesNeedTheDeleteRightOfTheirKind)
{
    int calls = 0;
    fake(u"Del_HavalehAnbar"_s, [&calls](engine::ProcedureContext&) { return ++calls, 1; });
    // Only the issues' right is narrowed, hence the switch to type 1 below, which lists issue 102.
    CurrentAccess.F_HavalehAnbar = {TypeAmaliat::FA_View};
    auto f = form(2);
    f->CbType->setCurrentIndex(1);
    f->Rows->setAllTicked(true);
    ScriptedDialogs d;
    // The single answer is for the refusal; a confirmation question before it would show up as a
    // further text.
    closeInfos(d, 1);
    f->DeleteClick();
    EXPECT_EQ(TestWorkstation::texts(d), (QStringList{NoPermissionText()}));
    EXPECT_EQ(calls, 0);
}

// A receipt whose removal would leave a serial short shows the serial message and offers its list; a
// deleted issue is confirmed and logged as an activity.
TEST_P(DelTempFactorTest, NoteAnswersShowTheirMessages)
{
    QVariantList receipts, issues;
    fake(u"Del_ResidAnbar"_s, [&receipts](engine::ProcedureContext& ctx) {
        // Two entries are added per call, so a size of 2 below means the procedure ran exactly
        // once.
        receipts << ctx.param(u"NuResid"_s) << ctx.param(u"CHK_Ctrl"_s);
        return -9;
    });
    fake(u"Del_HavalehAnbar"_s, [&issues](engine::ProcedureContext& ctx) {
        issues << ctx.param(u"NuHavaleh"_s);
        return 1;
    });
    auto f = form(2);
    f->Rows->setAllTicked(true);
    {
        ScriptedDialogs d;
        d.answer(MrYes); // delete the ticked notes?
        closeInfos(d, 1);
        d.answer(MrNo); // show the shortage?
        f->DeleteClick();
        const QStringList shown = TestWorkstation::texts(d);
        // Asserted rather than expected, because the texts are indexed next.
        ASSERT_EQ(shown.size(), 3);
        EXPECT_EQ(shown[1],
                  u"با حذف اين رسيد کالا موجودي بعضي از سريالها منفي ميگردد. شما قادر به حذف رسيد نيستيد"_s);
        EXPECT_EQ(shown[2], u"آيا مايل به مشاهده کسري موجودي بعد از حذف رسيد کالا هستيد؟"_s);
    }
    ASSERT_EQ(receipts.size(), 2);
    EXPECT_EQ(receipts[0].toLongLong(), 101);
    EXPECT_TRUE(receipts[1].toBool());
    f->CbType->setCurrentIndex(1);
    f->Rows->setAllTicked(true);
    ScriptedDialogs d;
    d.answer(MrYes);
    closeInfos(d, 1);
    f->DeleteClick();
    // value(1) gives an empty string when there is no second message, so the comparison fails
    // without reading past the end.
    EXPECT_EQ(TestWorkstation::texts(d).value(1), u"مورد انتخاب شده به درستي حذف شدند"_s);
    EXPECT_EQ(issues, (QVariantList{102}));
    // The faked procedure writes nothing, so this activity row comes from the window's own
    // handling of the answer 1.
    EXPECT_EQ(
        y->year
            ->scalar(uR"sql(SELECT COUNT(*) FROM UsersActivity WHERE Ac_Desc = :D AND Ref_Nu = '102')sql"_s,
                     {{u"D"_s, u"حواله موقت"_s}})
            .toInt(),
        1);
}

// The viewer lists a note's receipt lines for 'R' and its issue lines for 'H', and a draft's lines with
// their net amount; a draft without lines gives an empty grid.
TEST_P(DelTempFactorTest, TheViewerListsTheLinesOfItsPage)
{
    engine::Connection& db = *y->year;
    db.exec(
        uR"sql(INSERT INTO D_Resid (RowID, Id_Resid, A_Code, K_Code, K_Qty1) VALUES (1, 1, '100', 'K1', 4))sql"_s);
    // These lines carry the same note id 1 as the receipt line above, so only GhabzKind decides
    // which table's lines are shown.
    db.exec(
        uR"sql(INSERT INTO D_Havaleh (RowID, Id_Havaleh, A_Code, K_Code, K_Qty1) VALUES (2, 1, '100', 'K2', 2),
        (3, 1, '100', 'K1', 1))sql"_s);
    // Sum 15000 less discount 1000 gives a net amount of 14000, which differs from the gross, so
    // the two checks below can tell them apart.
    db.exec(uR"sql(INSERT INTO D_Draft (RowID, D_Id, A_Code, K_Code, K_Qty1, Price, Takhfif, Sum_Price)
        VALUES (10, 7, '100', 'K2', 3, 5000, 1000, 15000))sql"_s);
    const auto codes = [](const TFViewTmpFactor& v) {
        QStringList out;
        for (int r = 0; r < v.Lines->rowCount(); ++r)
            out << v.Lines->value(r, u"K_Code"_s).toString().trimmed();
        return out;
    };
    TFViewTmpFactor v;
    // The id and the kind letter are read when ShowPage runs, so they are set before each call on
    // this reused viewer.
    v.TempId = 1;
    v.GhabzKind = u'R';
    ASSERT_TRUE(v.ShowPage(TFViewTmpFactor::Tb_Ghabz));
    EXPECT_EQ(codes(v), (QStringList{u"K1"_s}));
    v.GhabzKind = u'H';
    ASSERT_TRUE(v.ShowPage(TFViewTmpFactor::Tb_Ghabz));
    EXPECT_EQ(codes(v), (QStringList{u"K2"_s, u"K1"_s}));
    v.TempId = 7;
    ASSERT_TRUE(v.ShowPage(TFViewTmpFactor::Tb_Temp));
    EXPECT_EQ(codes(v), (QStringList{u"K2"_s}));
    // The net amount is the line's sum less its discount.
    EXPECT_EQ(
        gridkit::moneyValueOf(v.Lines->value(0, u"SumPrice"_s)),
        gridkit::moneyValueOf(db.scalar(u"SELECT Sum_Price - Takhfif FROM D_Draft WHERE RowID = 10"_s)));
    EXPECT_NE(gridkit::moneyValueOf(v.Lines->value(0, u"SumPrice"_s)),
              gridkit::moneyValueOf(db.scalar(u"SELECT Sum_Price FROM D_Draft WHERE RowID = 10"_s)));
    // Draft 8 exists but has no lines. The page still succeeds, and the line shown for draft 7
    // must be gone.
    v.TempId = 8;
    ASSERT_TRUE(v.ShowPage(TFViewTmpFactor::Tb_Temp));
    EXPECT_EQ(v.Lines->rowCount(), 0);
}

// Stock transfers: the list names both warehouses; deleting needs its right, asks, and shows each answer;
// a destination shortage offers the serial list on the receipt's number; -5 closes the window.
TEST_P(DelTempFactorTest, ATransferIsDeletedWithItsAnswers)
{
    engine::Connection& db = *y->year;
    db.exec(uR"sql(INSERT INTO AnbarId (A_Code, A_Name) VALUES ('101', 'انبار فروشگاه'))sql"_s);
    // The issue (201, id 21) and the receipt (202, id 22) differ in number and id, so a mix-up of
    // the two would show in the checks.
    db.exec(uR"sql(INSERT INTO TransAnbar (T_Id, Ha_Nu, Ha_Id, Re_Nu, Re_Id, S_ACode, D_ACode, T_SabtDate, T_Note)
        VALUES (5, 201, 21, 202, 22, '100', '101', '1403/02/05', 'به فروشگاه'))sql"_s);
    QVariantList calls;
    int answer = 1;
    // answer is captured by reference, so each pass below sets what the procedure returns next.
    fake(u"Del_TransAnbar"_s, [&](engine::ProcedureContext& ctx) {
        calls << ctx.param(u"TransId"_s) << ctx.param(u"CHK_Ctrl"_s);
        return answer;
    });
    std::optional<ShortageListRequest> offered;
    ShortageListHook().publish([&](const ShortageListRequest& r) {
        offered = r;
        return ShortageListAnswer{true, 1};
    });
    auto f = form(4);
    ASSERT_EQ(f->shownCount(), 1);
    EXPECT_EQ(f->Rows->value(0, u"Source"_s).toString(), u"انبار اصلي"_s);
    EXPECT_EQ(f->Rows->value(0, u"Dest"_s).toString(), u"انبار فروشگاه"_s);
    // Without ticks, this page deletes a single row per pass.
    EXPECT_FALSE(f->Rows->hasTicks());

    CurrentAccess.F_Del_Trans_Anbar = {TypeAmaliat::FA_View};
    {
        ScriptedDialogs d;
        closeInfos(d, 1);
        pressKey(f.get(), Qt::Key_F3);
        EXPECT_EQ(TestWorkstation::texts(d), (QStringList{NoPermissionText()}));
    }
    CurrentAccess.F_Del_Trans_Anbar = {TypeAmaliat::FA_View, TypeAmaliat::FA_Del};
    {
        ScriptedDialogs d;
        d.answer(MrNo);
        f->DeleteClick();
        EXPECT_TRUE(calls.isEmpty());
    }
    answer = -9;
    {
        ScriptedDialogs d;
        d.answer(MrYes);
        closeInfos(d, 1);
        d.answer(MrYes);
        f->DeleteClick();
        const QStringList shown = TestWorkstation::texts(d);
        ASSERT_EQ(shown.size(), 3);
        EXPECT_TRUE(shown[1].contains(u"سريال کالاها در انبار مقصد منفي ميگردد"_s)) << shown[1].toStdString();
        EXPECT_EQ(shown[2], u"آيا مايل به مشاهده کسري موجودي انبار مقصد بعد از حذف سند انتقالي هستيد؟"_s);
    }
    // Exactly one call so far: the pass without the right and the one answered No never reached
    // the procedure.
    EXPECT_EQ(calls, (QVariantList{5, true}));
    ASSERT_TRUE(offered.has_value());
    EXPECT_EQ(offered->Less_Type, LessType::LS_OnDel);
    ASSERT_TRUE(offered->MsLessOnDel.has_value());
    // The receipt's number and not the issue's 201, because the shortage arises in the destination
    // warehouse that the receipt filled.
    EXPECT_EQ(offered->MsLessOnDel->number, 202);

    answer = 1;
    {
        ScriptedDialogs d;
        d.answer(MrYes);
        closeInfos(d, 1);
        f->DeleteClick();
        EXPECT_EQ(TestWorkstation::texts(d).value(1), u"سند انتقال کالاي انتخاب شده به درستي حذف شد"_s);
    }
    // One activity for each of the two notes. The count of exactly 2 also shows that the refused
    // pass logged neither.
    EXPECT_EQ(db.scalar(uR"sql(SELECT COUNT(*) FROM UsersActivity WHERE (Ac_Desc = :H AND Ref_Nu = '201')
                OR (Ac_Desc = :R AND Ref_Nu = '202'))sql"_s,
                        {{u"H"_s, u"حواله انتقال کالا"_s}, {u"R"_s, u"رسید انتقال کالا"_s}})
                  .toInt(),
              2);

    answer = -5;
    // The window must be visible first, or the final check would hold without anything having
    // closed it.
    f->show();
    ScriptedDialogs d;
    d.answer(MrYes);
    closeInfos(d, 1);
    f->DeleteClick();
    EXPECT_EQ(TestWorkstation::texts(d).value(1), u"بروز خطا در هنگام حذف سند انتقال کالا"_s);
    EXPECT_FALSE(f->isVisible());
}

// A double click on a transfer's note number opens that note, behind the view right of its kind.
TEST_P(DelTempFactorTest, ATransfersNoteNumberOpensItsNoteBehindItsRight)
{
    y->year->exec(uR"sql(INSERT INTO TransAnbar (T_Id, Ha_Nu, Ha_Id, Re_Nu, Re_Id, S_ACode, D_ACode, T_SabtDate)
        VALUES (5, 201, 21, 202, 22, '100', '101', '1403/02/05'))sql"_s);
    auto f = form(4);
    ASSERT_EQ(f->shownCount(), 1);
    // Emptied completely, since opening a note tests the view right and not the delete right.
    CurrentAccess.F_HavalehAnbar = {};
    // Columns: description, destination, receipt, source, issue.
    f->Grid->setCurrentIndex(f->Grid->model()->index(0, 4));
    {
        ScriptedDialogs d;
        closeInfos(d, 1);
        f->ViewCurrent();
        EXPECT_EQ(TestWorkstation::texts(d), (QStringList{NoAccessText()}));
    }
    // The description column opens nothing.
    f->Grid->setCurrentIndex(f->Grid->model()->index(0, 0));
    // No answer is queued because no dialog may appear.
    ScriptedDialogs d;
    f->ViewCurrent();
    EXPECT_TRUE(d.shown().empty());
}

// Supplies the engine kinds that GetParam() returns; a parameterised suite runs no tests until it
// is instantiated.
OUTLET_ON_FORM_ENGINES(DelTempFactorTest);

} // namespace deltempfactortest
