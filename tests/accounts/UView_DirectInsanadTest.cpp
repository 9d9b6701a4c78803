// The automatic postings list: kinds and their rights, FilterSabt, deletion and editing with their refusals.
#include "AccountsFormFixture.h"

#include "accounts/AccountsForms.h"
#include "accounts/DirectPostingCommon.h"
#include "accounts/UDirectSabteInSanad_NE.h"
#include "accounts/UView_DirectInsanad.h"
#include "base/Currency.h"
#include "core/access/UAccess.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/report/UReportPrint.h"
#include "core/ui/FormRegistry.h"
#include "server/accounts/DirectPostings.h"
#include "server/core/DefaultTemplates.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QFileDialog>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace viewdirect_test
{

namespace sa = server::accounts;
using Kind = TFView_DirectInsanad::KindOfFormDirectSabtInSanad;

const QString kNoRight = u"کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"_s;

// Granted in SetUp to each of the seven kinds' fields, so that a test about refusals takes away
// just the right it is about.
const AccessToAmaliat kAllOperations{TypeAmaliat::FA_New, TypeAmaliat::FA_View, TypeAmaliat::FA_Edit,
                                     TypeAmaliat::FA_Del};

// Every test gets three expenses, one income and one cashiers' posting, with the global FDM1 and
// CurrentAccess set for it and cleared afterwards. Postings go in through post(), form() gives a
// list over a fixed period, and listed() and currentDsId() tell which rows it shows.
class UView_DirectInsanadTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, because the data module below connects to the engine instance it
        // provides.
        AccountsFormFixture::SetUp();
        fdm1 = std::make_unique<TFDM1>();
        fdm1->MSConnection1->setEngine(&inst->engine());
        fdm1->MSConnection1->setDatabase(u"Shop_1403"_s);
        fdm1->MSConnection1->connect();
        // The global is set once the module is connected. It points at an object the fixture owns,
        // so TearDown has to clear it.
        FDM1 = fdm1.get();
        // CurrentAccess is global, so it is emptied before the seven rights are granted.
        ResetAccess();
        for (AccessToAmaliat TAccess::*right :
             {&TAccess::FR_Direct_Hazineh, &TAccess::FR_Direct_Daramad, &TAccess::F_SabtS2B,
              &TAccess::F_SabtB2B, &TAccess::F_SabtB2S, &TAccess::F_SabtS2S, &TAccess::F_SabtH2H})
            CurrentAccess.*right = kAllOperations;
        // Against the period of form(), both of these are inside, expense2 on its last day. The
        // posting of January and the income of February lie before its start.
        expense1 = post(u"TH"_s, u"60010001"_s, u"10010001"_s, 100, QDate(2025, 3, 10));
        expense2 = post(u"TH"_s, u"60010001"_s, u"10010001"_s, 200, QDate(2025, 3, 20));
        earlyExpense = post(u"TH"_s, u"60010001"_s, u"10010001"_s, 300, QDate(2025, 1, 5));
        income = post(u"TD"_s, u"10010001"_s, u"40020001"_s, 400, QDate(2025, 2, 1));
        // The cashiers' posting is written straight into the table and not through post(). Its
        // kind, PV, is not one the list offers, which FilterSabt is tested with.
        db().exec(uR"sql(
            INSERT INTO DirectInSanad (D_Kind, D_Nu, Acc_Bedeh, Acc_Bestan, D_Price, D_Date)
            VALUES ('PV', 1, '10010001', '10010002', 10000, '2025-03-15 00:00:00'))sql"_s);
        cashierPosting =
            db().scalar(uR"sql(SELECT DS_ID FROM DirectInSanad WHERE D_Kind = 'PV')sql"_s).toLongLong();
    }
    void TearDown() override
    {
        // The reprint test turns this global on. Clearing it here also covers a run that an ASSERT
        // ended early.
        report::ReportDesignMode = false;
        ResetAccess();
        // The global goes before the object, so that it does not dangle, and the module goes
        // before the base takes down what it is connected to.
        FDM1 = nullptr;
        fdm1.reset();
        AccountsFormFixture::TearDown();
    }

    // Posts through the procedure; its DS_ID.
    qint64 post(const QString& kind, const QString& debit, const QString& credit, qint64 rials, QDate day)
    {
        // The raw currency value has four decimal places, so 100 rials are passed as 1,000,000.
        const auto r = db().call(u"Sabte_DirectInSanad;1"_s,
                                 {{u"Sg_Nu_Sanad"_s, 0},
                                  {u"D_Nu_Sg"_s, 0},
                                  {u"D_Kind"_s, kind},
                                  {u"AccCode_Bedehkar"_s, debit},
                                  {u"AccCode_Bestankar"_s, credit},
                                  {u"Price_Sanad"_s, QVariant::fromValue(Currency::fromRaw(rials * 10000))},
                                  {u"D_NuBarge"_s, u"12"_s},
                                  {u"D_Date"_s, QDateTime(day, QTime(0, 0))},
                                  {u"Note_Sanad"_s, u"شرح"_s},
                                  {u"Bank_Cost"_s, QVariant()}});
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(r.returnValue, sa::DirectPosted);
        return r.output(u"DS_ID"_s).toLongLong();
    }
    // A list over 1403/12/01 .. 1403/12/30 (2025-02-19 .. 2025-03-20).
    std::unique_ptr<TFView_DirectInsanad> form(bool yearOpen = true)
    {
        auto f = std::make_unique<TFView_DirectInsanad>(&conn, 5001);
        // The unique_ptr owns the form. Deletion on close would free it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->setYearOpen(yearOpen);
        // The dates are set before a kind is chosen, so the first ChooseKind already lists this
        // period. A later change of the text needs Reload() or another ChooseKind().
        f->AzTarikh->setText(u"1403/12/01"_s);
        f->TaTarikh->setText(u"1403/12/30"_s);
        return f;
    }
    QList<qint64> listed(const TFView_DirectInsanad& f)
    {
        QList<qint64> out;
        for (int r = 0; r < f.rowCount(); ++r) {
            // The id is read through the current row, so walking the list moves the selection and
            // leaves it on the last row. A test that needs a certain row must select it after this
            // call.
            f.cxGrid1DBTableView1->setCurrentIndex(f.cxGrid1DBTableView1->model()->index(r, 0));
            out << f.currentDsId();
        }
        return out;
    }
    qint64 count(const QString& sql) { return db().scalar(sql).toLongLong(); }
    void press(QWidget& w, int key)
    {
        // The event goes straight to the widget, so the form needs neither focus nor a window on
        // screen.
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    }

    std::unique_ptr<TFDM1> fdm1;
    // The DS_ID values of the postings, which the tests use to tell rows apart.
    qint64 expense1 = 0, expense2 = 0, earlyExpense = 0, income = 0, cashierPosting = 0;
};

TEST_P(UView_DirectInsanadTest, NothingIsListedUntilAKindIsChosenThenItsRowsOfTheRange)
{
    auto f = form();
    EXPECT_FALSE(f->kindChosen());
    EXPECT_EQ(f->rowCount(), 0);
    ASSERT_TRUE(f->ChooseKind(TFView_DirectInsanad::Fs_Hazineh));
    // expense2 is dated 1403/12/30, the end of the period, so the upper limit is included.
    EXPECT_EQ(listed(*f), (QList<qint64>{expense1, expense2})) << "the posting of January is out of range";
    EXPECT_EQ(f->LTitr->text(), u"ليست ثبت هاي خودکار هزينه"_s);
    EXPECT_TRUE(f->Rz[TFView_DirectInsanad::Fs_Hazineh]->isChecked());
    f->AzTarikh->setText(u"1403/10/01"_s);
    f->Reload();
    // The earliest expense comes last, so the rows are not in date order; they stand in the order
    // they were posted.
    EXPECT_EQ(listed(*f), (QList<qint64>{expense1, expense2, earlyExpense}));
    // The income of 1403/11/13 shows because the period now begins at 1403/10/01. With the start
    // that form() sets it would be left out.
    ASSERT_TRUE(f->ChooseKind(TFView_DirectInsanad::Fs_Daramad));
    EXPECT_EQ(listed(*f), QList<qint64>{income});
}

// Each kind opens only with the view right of its own field.
TEST_P(UView_DirectInsanadTest, EachKindNeedsTheViewRightOfItsOwnField)
{
    // Pairs each kind with the field that governs it. The test reads the table twice, once for the
    // right granted and once for the kind asked for, which makes 49 combinations.
    const std::pair<Kind, AccessToAmaliat TAccess::*> rights[] = {
        {TFView_DirectInsanad::Fs_Hazineh, &TAccess::FR_Direct_Hazineh},
        {TFView_DirectInsanad::Fs_Daramad, &TAccess::FR_Direct_Daramad},
        {TFView_DirectInsanad::Fs_VarizS2B, &TAccess::F_SabtS2B},
        {TFView_DirectInsanad::Fs_VarizB2B, &TAccess::F_SabtB2B},
        {TFView_DirectInsanad::Fs_VarizB2S, &TAccess::F_SabtB2S},
        {TFView_DirectInsanad::Fs_VarizS2S, &TAccess::F_SabtS2S},
        {TFView_DirectInsanad::FS_Hesab, &TAccess::F_SabtH2H},
    };
    for (const auto& [kind, right] : rights) {
        SCOPED_TRACE(int(kind));
        // With everything cleared, the single view right below is the only one in force, so a kind
        // that tested another kind's field would show up.
        ResetAccess();
        CurrentAccess.*right = {TypeAmaliat::FA_View};
        for (const auto& [other, otherRight] : rights) {
            // A new form for each pair, because a kind chosen earlier would keep kindChosen()
            // true.
            auto f = form();
            testsupport::ScriptedDialogs dialogs;
            // An answer is queued just where a refusal is due. The matching kind must open without
            // any dialog.
            if (other != kind)
                dialogs.answer(MrOk);
            EXPECT_EQ(f->ChooseKind(other), other == kind);
            EXPECT_EQ(texts(dialogs), other == kind ? QStringList{} : QStringList{kNoRight});
            EXPECT_EQ(f->kindChosen(), other == kind);
        }
    }
}

TEST_P(UView_DirectInsanadTest, DeletionAsksThenRemovesThePostingAndWritesTheActivityRow)
{
    auto f = form();
    ASSERT_TRUE(f->ChooseKind(TFView_DirectInsanad::Fs_Hazineh));
    // Read now, because the row is gone after the deletion and the activity row must carry the
    // same number.
    const QString number = f->rowValue(u"D_Nu"_s);
    {
        // The block ends this script before the one for Yes begins.
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        f->dxButton1Click();
        EXPECT_EQ(f->rowCount(), 2) << "No keeps it";
    }
    testsupport::ScriptedDialogs dialogs;
    // Yes answers the question, and Ok closes the message of success.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->dxButton1Click();
    EXPECT_EQ(texts(dialogs),
              (QStringList{u"آيا مطمئن به حذف هستيد ؟"_s, u"حذف ثبت مستقيم در سند با موفقيت انجام شد "_s}));
    // No row was selected by the test, so the deletion fell on the first one, which is current
    // after the list is filled.
    EXPECT_EQ(listed(*f), QList<qint64>{expense2});
    // The voucher lines of a posting are reached through LinkNumber: its DS_ID leads to a LinkId,
    // which the lines hold as Act_Code.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad WHERE Act_Code IN (SELECT LinkId FROM LinkNumber "
                    u"WHERE DS_ID = %1)"_s.arg(expense1)),
              0);
    const auto activity = db().query(uR"sql(SELECT Ac_Kind, Ac_Desc, Ref_Nu FROM UsersActivity)sql"_s);
    // The query has no condition, so the one row also shows that the posting calls of SetUp and
    // the deletion answered with No wrote nothing here.
    ASSERT_EQ(activity.rowCount(), 1);
    EXPECT_EQ(activity.rows[0][0].toInt(), 3);
    EXPECT_EQ(activity.rows[0][1].toString(), u" ثبت هزينه"_s);
    EXPECT_EQ(activity.rows[0][2].toString(), number);
}

TEST_P(UView_DirectInsanadTest, DeletionRefusals)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // Whether the question comes before the refusal. A missing right and a sent posting are
        // refused at once, while a finalised voucher is refused after Yes.
        bool asks;
        QString message;
    };
    const Case cases[] = {
        {"no delete right", [] { CurrentAccess.FR_Direct_Hazineh = {TypeAmaliat::FA_View}; }, false,
         kNoRight},
        {"a finalised voucher",
         [this] {
             // The finalised mark stands on the voucher's header, so the posting's Sanad_A_Num is
             // used to find it.
             db().exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE A_Num =
                                (SELECT Sanad_A_Num FROM DirectInSanad WHERE DS_ID = :ID))sql"_s,
                       {{u"ID"_s, expense1}});
         },
         true, u"سند حاوي ثبت مورد نظر قطعي شده است."_s},
        {"sent to the head office",
         [this] {
             db().exec(uR"sql(UPDATE DirectInSanad SET SDtoCnt = 1 WHERE DS_ID = :ID)sql"_s,
                       {{u"ID"_s, expense1}});
         },
         false, accounts::sentPostingDeleteText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // The form is made after the case is arranged, so it reads the changed rows and rights. In
        // the first case the view right is kept, since without it ChooseKind would fail before the
        // deletion is reached.
        auto f = form();
        ASSERT_TRUE(f->ChooseKind(TFView_DirectInsanad::Fs_Hazineh));
        testsupport::ScriptedDialogs dialogs;
        if (c.asks)
            dialogs.answer(MrYes);
        // The last answer closes the refusal. If the case asks first, it is the second one used.
        dialogs.answer(MrOk);
        f->dxButton1Click();
        const QStringList shown = texts(dialogs);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last(), c.message);
        EXPECT_EQ(shown.size(), c.asks ? 2 : 1);
        // All three expenses must still be there, the one outside the period included.
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM DirectInSanad WHERE D_Kind = 'TH'"_s), 3);
        // Every arrangement is undone here, whichever case ran, so that the next case meets one
        // obstacle and not two.
        db().exec(uR"sql(UPDATE HeadS SET Fiexd = 0)sql"_s);
        db().exec(uR"sql(UPDATE DirectInSanad SET SDtoCnt = NULL)sql"_s);
        CurrentAccess.FR_Direct_Hazineh = kAllOperations;
    }
}

TEST_P(UView_DirectInsanadTest, EditRefusesASentPostingAndOpensTheEditorThroughTheRegistry)
{
    auto f = form();
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        dialogs.answer(MrOk);
        // No posting of this kind exists, so the list opens empty and both buttons have nothing to
        // work on. Edit is pressed first, then delete, and the texts are expected in that order.
        ASSERT_TRUE(f->ChooseKind(TFView_DirectInsanad::Fs_VarizS2S));
        f->dxButton4Click();
        f->dxButton1Click();
        EXPECT_EQ(texts(dialogs),
                  (QStringList{u"داده اي براي اصلاح وجود ندارد"_s, u"داده اي براي حذف وجود ندارد"_s}));
    }
    ASSERT_TRUE(f->ChooseKind(TFView_DirectInsanad::Fs_Hazineh));
    // The mark is set after the list was filled and without a Reload(), so the refusal must hold
    // for a posting sent while the list is open.
    db().exec(uR"sql(UPDATE DirectInSanad SET SDtoCnt = 1 WHERE DS_ID = :ID)sql"_s, {{u"ID"_s, expense1}});
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f->dxButton4Click();
        EXPECT_EQ(texts(dialogs), QStringList{accounts::sentPostingEditText()});
    }
    // Without the class in the registry the same button has to report that the function is not
    // available.
    UnregisterForm(u"TFDirectSabteInSanad_NE"_s);
    // Row 1 is expense2, which is not marked as sent, so the check above does not stop the edit.
    f->cxGrid1DBTableView1->setCurrentIndex(f->cxGrid1DBTableView1->model()->index(1, 0));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f->dxButton4Click();
        EXPECT_EQ(texts(dialogs), QStringList{FunctionNotAvailableText()});
    }
    // Registered, the editor opens on the row, loaded.
    accounts::registerAccountsForms();
    // The editor needs the second data module with its account codes loaded. It is a local object,
    // and since it is declared before the editor it is destroyed after it.
    TFDM2 dm2;
    FDM2 = &dm2;
    FDM2->RefReshSarfaslCode();
    {
        testsupport::ScriptedDialogs none; // the editor opens without a message
        f->dxButton4Click();
    }
    // Cleared before the ASSERT that follows, because a return from there would leave the global
    // pointing at a destroyed local.
    FDM2 = nullptr;
    ASSERT_NE(FDirectSabteInSanad_NE, nullptr);
    // The test takes over the editor that the button left in its global pointer, so deletion on
    // close has to be off here too.
    std::unique_ptr<TFDirectSabteInSanad_NE> editor(FDirectSabteInSanad_NE);
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(editor->DS_ID, f->currentDsId());
    // The editor has a kind enumeration of its own in `accounts`, separate from the one of the
    // list.
    EXPECT_EQ(editor->FormKind, accounts::Fs_Hazineh);
    EXPECT_EQ(editor->activePage(), editor->Tb_HD);
    EXPECT_EQ(editor->DKind, u"TH"_s);
    EXPECT_EQ(editor->DNU, f->rowValue(u"D_Nu"_s).toLongLong());
    EXPECT_EQ(editor->windowTitle(), u"اصلاح عمليات حسابداري خودکار"_s);
}

TEST_P(UView_DirectInsanadTest, ClosedYearDisablesDeleteAndEditAndTheirKeysDoNothing)
{
    auto f = form(false);
    ASSERT_TRUE(f->ChooseKind(TFView_DirectInsanad::Fs_Hazineh));
    EXPECT_FALSE(f->dxButton1->isEnabled());
    EXPECT_FALSE(f->dxButton4->isEnabled());
    testsupport::ScriptedDialogs dialogs; // any dialog would fail the test
    // The keys are sent to the form itself and so pass by the disabled buttons. The form has to
    // refuse them on its own.
    press(*f, Qt::Key_Delete);
    press(*f, Qt::Key_F4);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(f->rowCount(), 2);
    // The same form in an open year shows that the year, and not the kind or the rights, disabled
    // the buttons.
    auto open = form(true);
    EXPECT_TRUE(open->dxButton1->isEnabled());
    EXPECT_TRUE(open->dxButton4->isEnabled());
}

TEST_P(UView_DirectInsanadTest, FilterSabtChoosesThePostingsKindAndRow)
{
    auto f = form();
    // PV is not a kind of this list, so the call must leave the kind and the period as they were.
    // The unknown id that follows must do the same.
    f->FilterSabt(cashierPosting);
    EXPECT_FALSE(f->kindChosen()) << "a cashiers' posting changes nothing";
    EXPECT_EQ(f->AzTarikh->text(), u"1403/12/01"_s);
    f->FilterSabt(999999);
    EXPECT_FALSE(f->kindChosen());

    f->FilterSabt(income); // dated 2025-02-01 = 1403/11/13, before the period
    EXPECT_TRUE(f->kindChosen());
    EXPECT_EQ(f->FormKind, TFView_DirectInsanad::Fs_Daramad);
    EXPECT_TRUE(f->Rz[TFView_DirectInsanad::Fs_Daramad]->isChecked());
    EXPECT_FALSE(f->Rz[TFView_DirectInsanad::Fs_Hazineh]->isChecked());
    // The start moved back from 1403/12/01 to the day of the posting. Without that the row would
    // fall outside the list and could not be made current.
    EXPECT_EQ(f->AzTarikh->text(), u"1403/11/13"_s) << "the period holds the posting's date";
    EXPECT_EQ(f->currentDsId(), income);

    // From income back to expenses in the same form: the kind changes again, and the second of the
    // rows is picked, not the first.
    f->FilterSabt(expense2);
    EXPECT_EQ(f->FormKind, TFView_DirectInsanad::Fs_Hazineh);
    EXPECT_EQ(f->currentDsId(), expense2);
}

TEST_P(UView_DirectInsanadTest, ReprintBindsTheCurrentPostingToTheKindsTemplate)
{
    auto f = form();
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // No kind has been chosen yet, so there is no current posting to print.
        f->dxButton3Click();
        EXPECT_EQ(texts(dialogs), QStringList{u"داده اي براي چاپ وجود ندارد"_s});
    }
    QTemporaryDir folder;
    // The folder is empty at first, which gives the message about a missing file. The template is
    // written into it further down.
    FDM1->Reports->ReportFolder = folder.path();
    ASSERT_TRUE(f->ChooseKind(TFView_DirectInsanad::Fs_Hazineh));
    // The second expense is chosen so that its date and amount on the page show that the current
    // row was bound and not the first.
    f->cxGrid1DBTableView1->setCurrentIndex(f->cxGrid1DBTableView1->model()->index(1, 0));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f->dxButton3Click();
        EXPECT_TRUE(texts(dialogs).value(0).startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s));
    }
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == QLatin1String("Rep_DirectSanad_Hazine")) {
            // The file object is local to this block. Leaving the block closes it, so the template
            // is complete on disk before the button is pressed again.
            QFile file(QDir(folder.path()).filePath(u"Rep_DirectSanad_Hazine.fr3"_s));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(t.data);
        }
    // In design mode the printing desk shows the template instead of printing it.
    report::ReportDesignMode = true;
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f->dxButton3Click();
    report::Report& rep = FDM1->Reports->frxReport1;
    ASSERT_TRUE(rep.isBound(u"DirectSanad"_s));
    // The binding is made by the button. Preparing the report here lays out the pages, so that
    // their text can be checked without a printer.
    rep.prepare();
    ASSERT_EQ(rep.prepared().pageCount(), 1);
    EXPECT_TRUE(rep.prepared().pages[0].containsText(u"ثبت هزينه"_s));
    EXPECT_TRUE(rep.prepared().pages[0].containsText(u"1403/12/30"_s)) << "the second expense's date";
    EXPECT_TRUE(rep.prepared().pages[0].containsText(u"200"_s));
}

TEST_P(UView_DirectInsanadTest, ExportNeedsTheGroupsFlagAndProposesTheTitle)
{
    auto f = form();
    // The income is dated 1403/11/13, so the start is moved back a month for the list to have a
    // row to export.
    f->AzTarikh->setText(u"1403/11/01"_s);
    ASSERT_TRUE(f->ChooseKind(TFView_DirectInsanad::Fs_Daramad));
    ASSERT_EQ(f->rowCount(), 1);
    // The flags are global. They are put back after the export, and no ASSERT stands between the
    // change and that point, so a failing check does not skip the restoring.
    const std::uint8_t previous = GroupWorkFlags;
    GroupWorkFlags = 0;
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(f->ExportList(gridkit::GridExportFormat::Text));
        EXPECT_EQ(texts(dialogs), QStringList{NoPermissionText()});
    }
    GroupWorkFlags = std::uint8_t(GroupWorkFlag::GW_CanExporteport);
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(u"income.txt"_s);
    testsupport::ScriptedDialogs dialogs;
    // The answer stands in for the user at the save dialog: it checks the proposed name first,
    // then points the dialog at the temporary file and accepts. Another kind of dialog would make
    // the reference cast throw.
    dialogs.answer([&](QDialog& d) {
        auto& save = dynamic_cast<QFileDialog&>(d);
        EXPECT_TRUE(save.selectedFiles().value(0).endsWith(u"ليست ثبت هاي خودکار درآمد.txt"_s))
            << save.selectedFiles().value(0).toStdString();
        save.selectFile(file);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(f->ExportList(gridkit::GridExportFormat::Text));
    GroupWorkFlags = previous;
    // The file is read back as UTF-8, and the amount and the date are looked for in the form the
    // list shows them.
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.contains(u"400"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"1403/11/13"_s)) << text.toStdString();
}

TEST_P(UView_DirectInsanadTest, ActivityTextsByCode)
{
    // The texts begin with a space, which is part of the comparison. PV has a text although the
    // list does not offer that kind, and an unknown code gives an empty string.
    const std::pair<const char*, QString> cases[] = {
        {"TH", u" ثبت هزينه"_s},
        {"TD", u" ثبت درآمد"_s},
        {"SB", u" واريز وجه از صندوق به بانك"_s},
        {"BB", u" واريز وجه از بانك به بانك"_s},
        {"BS", u" واريز وجه از بانك به صندوق"_s},
        {"HH", u" انتقال وجه از يك حساب به حساب ديگر"_s},
        {"SS", u" واريز وجه از صندوق به صندوق"_s},
        {"PV", u" اسناد مربوط به دريافت وجوه از صندوقداران"_s},
        {"XX", QString()},
    };
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(TFView_DirectInsanad::activityText(QString::fromLatin1(code)), text);
    }
}

TEST_P(UView_DirectInsanadTest, SuccessTextAndBalanceMessages)
{
    // The first number is the voucher's and the second the posting's. The lines are parted by a
    // bare carriage return, and the wording for SB differs from its activity text.
    EXPECT_EQ(accounts::directPostingSuccessText(u"TH"_s, 12, 3),
              u"ثبت مورد نظر به درستي انجام شد\rشماره سند = 12\r شماره   ثبت هزينه = 3"_s);
    EXPECT_EQ(accounts::directPostingSuccessText(u"SB"_s, 4, 1),
              u"ثبت مورد نظر به درستي انجام شد\rشماره سند = 4\r شماره  ثبت انتقال از صندوق به بانک = 1"_s);
    // The alert is an option of the company, kept in the master database. The Years row ties
    // Shop_1403 to company 1, and the Co_Options row turns the alert on for that company.
    auto master = inst->connect();
    master->exec(
        uR"sql(INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme) VALUES (1, '1403', 'Shop_1403'))sql"_s);
    master->exec(uR"sql(INSERT INTO Co_Options (Co_Id, AlertOnNegativeChash) VALUES (1, 1))sql"_s);
    // The cash box paid 600 of expenses and received 400: it is 200 in credit.
    EXPECT_EQ(accounts::payingBalanceMessage(db(), {u"SS"_s, u"10010001"_s, 10000}),
              accounts::balanceCreditText());
    // The debit side is set exactly 50000 above the credit side. A payment of 50000 uses up the
    // balance and passes without a message, and 50001 is one too many.
    db().exec(uR"sql(UPDATE Accounting_Code SET Bedeh = Bestan + 50000 WHERE Acc_Code = '10010001')sql"_s);
    EXPECT_EQ(accounts::payingBalanceMessage(db(), {u"SS"_s, u"10010001"_s, 50000}), QString());
    EXPECT_EQ(accounts::payingBalanceMessage(db(), {u"SS"_s, u"10010001"_s, 50001}),
              accounts::balanceShortText());
}

OUTLET_ON_FORM_ENGINES(UView_DirectInsanadTest);

} // namespace viewdirect_test
