// The till's review of issued counter sales on a connected year with a signed-in cashier: loading by
// number, the own-sales choice and stepping by neighbours; a correction's refusals in their order, the
// cash save replacing the sale, each refusal of the correction keeping it open, closing mid-correction;
// deletion's answers; the reprint; the invoice search over the counter sales.

#include "TillFixtures.h"

#include "pos/UFR_SelectKala.h"
#include "pos/UFTillery_NE.h"
#include "pos/USearchFactor.h"

#include "base/Currency.h"
#include "core/data/LostIssue.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/LineDetailsViewer.h"
#include "server/core/DefaultTemplates.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/pos/CounterSales.h"
#include "server/pos/TillSale.h"
#include "support/LostCommit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>

#include <QScopeGuard>

#include <functional>
#include <string_view>

using namespace Qt::Literals::StringLiterals;

namespace tillreview
{

using posfixtures::TillSaleFormsTest;
using posfixtures::useReceiptTemplates;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

// Replaces a server procedure for a scope (a refusal the fixture cannot bring about), then restores it.
class ScopedProcedure
{
public:
    ScopedProcedure(const QString& name, engine::Procedure fake) : m_name(name)
    {
        // The real procedure is copied out before it is replaced. The lookup is dereferenced
        // unchecked, so the name has to be registered already, which the fixture's
        // registerServerModules() sees to.
        m_real = *engine::procedures().procedure(name);
        engine::procedures().add(name, std::move(fake));
    }
    // The registry is process-wide, so the restoring happens in the destructor and also runs when
    // an ASSERT leaves the test early. Nested replacements of one name unwind in reverse order.
    ~ScopedProcedure() { engine::procedures().add(m_name, m_real); }

private:
    QString m_name;
    engine::Procedure m_real;
};

engine::Procedure answering(int code)
{
    // The fake returns its code without touching the database or any output parameter, so a caller
    // sees the bare answer of the procedure.
    return [code](engine::ProcedureContext&) { return code; };
}

// The message texts an action shows, each answered in turn.
QStringList told(const std::function<void()>& action, std::initializer_list<int> answers = {})
{
    // The answers are queued before the action runs and are used in the order the messages appear.
    // The returned texts keep that order too, so a comparison checks which messages came, how many
    // and in what sequence.
    ScriptedDialogs dialogs;
    for (int a : answers)
        dialogs.answer(a);
    action();
    return TestWorkstation::texts(dialogs);
}

const QString kNotRecorded = u" فاکتوري با اين شماره ثبت نشده است"_s;
// Shared by three refusals: starting a correction, deleting, and the correction procedure's own
// answer -50.
const QString kYearClosed = u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\n"
                            u"شما قادر به اصلاح اطلاعات در اين سال مالي نمي باشيد"_s;
const QString kCorrectionOpen =
    u"هماکنون شما ميتوانيد محتويات فاکتور را تغيير دهيد\rفراموش نکنيد که بعد از اتمام، "
    u"تغييرات را ذخيره نماييد وگرنه تغييرات لحاظ نميگردد"_s;

// Three sales of the milk at the station: 1 of two units, 2 of one, 3 of one by another cashier.
class TillReviewFormsTest : public TillSaleFormsTest
{
protected:
    void SetUp() override
    {
        TillSaleFormsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The sales are made through the till itself, so headers, lines, payments and issue notes
        // are those of real sales rather than hand-written rows.
        TFTillery_NE till;
        till.setSaleMode(true);
        // Each scan adds one unit, and repeated scans of the same milk gather on one line. The
        // sales are therefore worth 100,000, 50,000 and 50,000 rials and take the numbers 1, 2 and
        // 3.
        for (int units : {2, 1, 1}) {
            for (int u = 0; u < units; ++u)
                ASSERT_TRUE(till.ScanCode(u"6260001"_s));
            ASSERT_TRUE(till.SaveWithCash());
        }
        till.close();
        // The signed-in cashier has code 7, so code 9 makes sale 3 foreign to him without a second
        // sign-in.
        year->exec(u"UPDATE H_Tillery SET Cashier_Code = '9' WHERE R_Nu = 3"_s);
        // The rights are granted directly on the module, after the base set-up has signed the
        // cashier in, so the tests do not depend on what his group's capability string allows.
        // Single tests switch one off again.
        FDM_POS->PosAccess.CanEditInvoice = true;
        FDM_POS->PosAccess.CanDeleteInvoice = true;
        FDM_POS->PosAccess.CanPrintInvoice = true;
    }
    // A review form showing sale `number`.
    std::unique_ptr<TFTillery_NE> shown(qint64 number)
    {
        // A failed load is recorded without stopping, because a function that returns a value
        // cannot use ASSERT. The form is returned either way.
        auto review = std::make_unique<TFTillery_NE>();
        review->Edit1->setText(QString::number(number));
        EXPECT_TRUE(review->LoadInvoice());
        return review;
    }
    // The correction of sale `number` started; its message answered.
    std::unique_ptr<TFTillery_NE> correcting(qint64 number)
    {
        // The answer to the opening message is used up here, so a test that calls this starts
        // counting messages after it.
        auto review = shown(number);
        EXPECT_EQ(told([&] { EXPECT_TRUE(review->StartCorrection()); }, {MrOk}),
                  QStringList{kCorrectionOpen});
        return review;
    }
    qint64 saleTotal(qint64 number)
    {
        // The amount is in raw units: sale 1 gives 1,000,000,000 for two milks. It is read from
        // the issued sale, not from the form or the working copy.
        return count(u"SELECT Tot_Price FROM H_Tillery WHERE R_Nu = "_s + QString::number(number));
    }
};

TEST_P(TillReviewFormsTest, LoadingByNumberFollowsItsRules)
{
    // The two outcomes of a failure differ. Input that is rejected before any lookup leaves sale 2
    // on the form, while a lookup that finds nothing clears it to 0. 2147483648 is one more than a
    // signed 32-bit number can hold.
    const struct {
        const char* typed;
        bool own;
        const char16_t* message; // null: nothing told
        qint64 shownAfter;       // ShownNumber afterwards
    } cases[] = {
        {"2147483648", false, u"در وارد کردن شماره فاکتور دقت نمائید.", 2},
        {"0", false, u"فاکتور نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد",
         2},
        {"-5", false,
         u"فاکتور نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد", 2},
        {"   ", false, nullptr, 2},
        {"99", false, u" فاکتوري با اين شماره ثبت نشده است", 0},
        {"3", true, u" فاکتوري با اين شماره ثبت نشده است", 0}, // another cashier's sale under "my invoices"
        {"3", false, nullptr, 3},
        {" 1 ", true, nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from a new form already showing sale 2; otherwise an untouched form and
        // a cleared one could not be told apart.
        auto review = shown(2);
        review->Rz_ME->setChecked(c.own);
        review->Edit1->setText(QLatin1String(c.typed));
        // An answer is queued just where a message is expected, so a silent case such as the blank
        // number has none waiting.
        const QStringList texts =
            told([&] { review->LoadInvoice(); },
                 c.message ? std::initializer_list<int>{MrOk} : std::initializer_list<int>{});
        EXPECT_EQ(texts, c.message ? QStringList{QString::fromUtf16(c.message)} : QStringList{});
        EXPECT_EQ(review->ShownNumber, c.shownAfter);
        if (c.shownAfter == 0) {
            EXPECT_EQ(review->Lines->rowCount(), 0);
            EXPECT_EQ(review->EdTarikh->text(), u"1300/00/00"_s);
            EXPECT_FALSE(review->RzEdit->isEnabled());
        }
    }
    // An issued sale's header, footer and lines; the buttons follow the cashier's rights.
    FDM_POS->PosAccess.CanDeleteInvoice = false;
    // The delete right was withdrawn before this load, because loading is what sets the buttons.
    // Deleting is therefore off while correcting and printing stay on, and saving is off because
    // no correction is open.
    auto review = shown(1);
    EXPECT_EQ(review->Lines->rowCount(), 1);
    EXPECT_EQ(review->Lines->item(0, 2)->text(), u"2"_s);
    // Two milks come to 1,000,000,000 raw units, that is 100,000 rials. With no discount on the
    // sale, the total and the sum of the goods are the same figure.
    EXPECT_EQ(review->cxTotPrice->text(), Currency::fromRaw(2 * kMilk).formatGrouped());
    EXPECT_EQ(review->cxKalasPrice->text(), Currency::fromRaw(2 * kMilk).formatGrouped());
    EXPECT_EQ(review->BestanCodeTarafHesab, u"1002000100001"_s);
    EXPECT_EQ(review->GuyCodeTarafHesab, u"00010"_s);
    EXPECT_GT(review->Id_Ghabz, 0);
    EXPECT_TRUE(review->RzEdit->isEnabled());
    EXPECT_TRUE(review->RzPrint->isEnabled());
    EXPECT_FALSE(review->RzDel->isEnabled());
    EXPECT_FALSE(review->RzSave->isEnabled());
    // Typing another number turns the actions off until it is loaded.
    emit review->Edit1->textEdited(u"2"_s);
    // Qt emits textEdited for typing but not for setText, which is why the test sends the signal
    // itself.
    EXPECT_FALSE(review->RzEdit->isEnabled());
    EXPECT_FALSE(review->RzPrint->isEnabled());
}

TEST_P(TillReviewFormsTest, AnIssuedLinesVariantsAreTheIssueNotesRows)
{
    // The flag gives the milk models, and it is set after the sales were made, before the form
    // loads the line.
    year->exec(u"UPDATE KalaId SET Model_Flag = 1"_s);
    auto review = shown(1);
    std::vector<LineDetailsRequest> viewed;
    // The hook is process-wide and its lambda refers to the local vector. The guard below is
    // declared after the vector and so withdraws the hook before the vector is destroyed.
    LineDetailsViewerHook.publish([&viewed](const LineDetailsRequest& r) { viewed.push_back(r); });
    const auto withdraw = qScopeGuard([] { LineDetailsViewerHook.withdraw(); });
    QKeyEvent shiftF6(QEvent::KeyPress, Qt::Key_F6, Qt::ShiftModifier);
    QCoreApplication::sendEvent(review.get(), &shiftF6);
    ASSERT_EQ(viewed.size(), 1u);
    EXPECT_EQ(viewed[0].kind, LineDetailsKind::PerModel_Havaleh);
    EXPECT_EQ(viewed[0].header, review->Id_Ghabz);
    // The request names the line by its row in D_Tillery but the header by the issue note, so the
    // viewer needs both keys from the form.
    EXPECT_EQ(qint64(viewed[0].lineRowId),
              count(uR"sql(SELECT D.RowID FROM D_Tillery D JOIN H_Tillery H ON H.R_ID = D.Id_R
                  WHERE H.R_Nu = 1)sql"_s));
    EXPECT_DOUBLE_EQ(viewed[0].quantity, 2);
    // In a correction, the copy's own rows.
    auto copy = correcting(1);
    // The same view now has to ask for the temporary kind with the copy's number as header. Had it
    // kept the issue note's id, it would show the rows of the sale as issued instead of those
    // being changed.
    EXPECT_TRUE(copy->ViewLineVariant(TFTillery_NE::LineVariant::Models));
    ASSERT_EQ(viewed.size(), 2u);
    EXPECT_EQ(viewed[1].kind, LineDetailsKind::TmpModel);
    EXPECT_EQ(viewed[1].header, copy->TmpNumber);
}

TEST_P(TillReviewFormsTest, F8AtTheTillOpensTheCashiersOwnSalesOnHisLast)
{
    TFTillery_NE till;
    till.setSaleMode(true);
    // The till hands out no pointer to the window it opens, so the test finds it by comparing the
    // top-level widgets before and after the key.
    const auto before = QApplication::topLevelWidgets();
    QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QCoreApplication::sendEvent(&till, &f8);
    // A QPointer turns null when its widget is deleted, which is how the closing is proved at the
    // end of the test.
    QPointer<TFTillery_NE> review;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!before.contains(w))
            review = qobject_cast<TFTillery_NE*>(w);
    ASSERT_FALSE(review.isNull());
    EXPECT_FALSE(review->saleMode());
    EXPECT_NE(review->objectName(), till.objectName()); // the sign-out finds the till, not this
    EXPECT_TRUE(review->Rz_ME->isChecked());
    EXPECT_EQ(review->ShownNumber, 2); // the third sale is another cashier's
    // Ins starts the correction; Esc closes the window and drops the copy.
    const auto key = [&](int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(review.data(), &e);
    };
    EXPECT_EQ(told([&] { key(Qt::Key_Insert); }, {MrOk}), QStringList{kCorrectionOpen});
    ASSERT_TRUE(review->inCorrection());
    key(Qt::Key_Escape);
    // The window is destroyed by a deferred deletion, and no event loop runs here to carry it out,
    // so those events are delivered by hand before the pointer is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(review.isNull());
    // Src_R_ID links a working copy to the issued sale it came from. The condition keeps temporary
    // rows that are not copies of a sale out of the count.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Src_R_ID IS NOT NULL"_s), 0);
}

TEST_P(TillReviewFormsTest, SteppingTakesTheKeyedNeighbours)
{
    TFTillery_NE review;
    // The number in the box is where the step starts from, and the helper returns where it landed.
    // It expects Step to succeed, so it does not suit the case where no sale qualifies.
    const auto step = [&](const char* from, TFTillery_NE::StepTo to) {
        review.Edit1->setText(QLatin1String(from));
        EXPECT_TRUE(review.Step(to));
        return review.ShownNumber;
    };
    using S = TFTillery_NE::StepTo;
    // Nothing is shown yet and the box is empty, and Next lands on 2, as if 1 had been typed.
    EXPECT_EQ(step("", S::Next), 2);
    EXPECT_EQ(step("", S::Previous), 1);
    EXPECT_EQ(step("", S::Last), 3);
    EXPECT_EQ(step("2", S::First), 1);
    EXPECT_EQ(step("3", S::Next), 3); // the last stays the last
    EXPECT_EQ(step("1", S::Previous), 1);
    EXPECT_EQ(step("1", S::Next), 2);
    EXPECT_EQ(step("3", S::Previous), 2);
    // "My invoices": the other cashier's sale is passed over.
    review.Rz_ME->setChecked(true);
    // Sale 3 belongs to cashier 9, so the last of the cashier's own is 2. Stepping on from 2 finds
    // no later one and stays there, still reporting success.
    EXPECT_EQ(step("", S::Last), 2);
    EXPECT_EQ(step("2", S::Next), 2);
    // Nothing of his: nothing happens.
    year->exec(u"UPDATE H_Tillery SET Cashier_Code = '9'"_s);
    // With the own-sales choice still ticked, no sale is left to step to. Step returns false and
    // leaves the typed number alone, unlike a failed load, which clears the form.
    review.Edit1->setText(u"1"_s);
    EXPECT_FALSE(review.Step(S::First));
    EXPECT_EQ(review.Edit1->text(), u"1"_s);
}

TEST_P(TillReviewFormsTest, ACorrectionIsRefusedInItsOrder)
{
    // No sale shown: nothing happens.
    {
        TFTillery_NE review;
        EXPECT_EQ(told([&] { EXPECT_FALSE(review.StartCorrection()); }), QStringList{});
    }
    // One form serves all the refusals below, so a refusal that left something changed behind
    // would disturb the next one.
    auto review = shown(1);
    // Each answer of the shift check, with its message; nothing called after it.
    for (int status : {-1, -2, -3, -4}) {
        // Both replacements live for one pass of the loop. The second fails the test if the edit
        // test is reached although the shift check has already refused.
        SCOPED_TRACE(status);
        ScopedProcedure shift(u"Pos_CanWorkInShift"_s, answering(status));
        ScopedProcedure never(u"CanED_Factor"_s, [](engine::ProcedureContext&) -> int {
            ADD_FAILURE() << "called after a refusal";
            return 1;
        });
        EXPECT_EQ(told([&] { EXPECT_FALSE(review->StartCorrection()); }, {MrOk}),
                  QStringList{CanWorkInShiftMessage(status)});
    }
    // This one stays until the test ends, since the remaining refusals must also come before the
    // edit test. ADD_FAILURE is used because an ASSERT cannot leave a lambda that returns a value.
    ScopedProcedure never(u"CanED_Factor"_s, [](engine::ProcedureContext&) -> int {
        ADD_FAILURE() << "called after a refusal";
        return 1;
    });
    FDM_POS->PosAccess.CanEditInvoice = false;
    EXPECT_EQ(told([&] { review->StartCorrection(); }, {MrOk}),
              QStringList{u"كاربر محترم شما مجوز اصلاح فاکتور را دارا نمي باشيد."_s});
    // The right is given back before the year is closed, so that the next message can have one
    // cause only. The year is reopened below for the same reason.
    FDM_POS->PosAccess.CanEditInvoice = true;
    FDM0->ThisYearIsActive = false;
    EXPECT_EQ(told([&] { review->StartCorrection(); }, {MrOk}), QStringList{kYearClosed});
    FDM0->ThisYearIsActive = true;
    // Settled since it was shown: refused before the edit test is asked.
    year->exec(u"UPDATE H_Tillery SET Is_Paid = 1 WHERE R_Nu = 1"_s);
    // The form was loaded while the sale was still unpaid, so this refusal shows that the state is
    // read from the database again and not taken from the form.
    const QStringList paid = told([&] { review->StartCorrection(); }, {MrOk});
    ASSERT_EQ(paid.size(), 1);
    EXPECT_TRUE(paid[0].startsWith(u" امکان اصلاح فاکتوري با اين شماره وجود ندارد."_s));
    year->exec(u"UPDATE H_Tillery SET Is_Paid = 0"_s);
    // A TmpNumber of 0 means that no copy is held, and the count confirms that none of the
    // refusals left one in the database.
    EXPECT_EQ(review->TmpNumber, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Src_R_ID IS NOT NULL"_s), 0);
}

TEST_P(TillReviewFormsTest, TheEditTestAndTheCopyTellTheirRefusals)
{
    // CanED_Factor is asked whether the sale may be changed, and Create_View_Tillery makes the
    // working copy. The code -50 stands for an edit-test answer without a text: the correction
    // stops without a word.
    const struct {
        const char* procedure;
        int code;
        const char16_t* message; // null: stops silently
    } cases[] = {
        {"CanED_Factor", -4,
         u"این فاکتور بعنوان فاکتور مرجع ارسال یا برگشت کالا از شعبه می باشد\r\nشما نميتوانيد اين "
         u"فاکتور را ابطال يا اصلاح نماييد"},
        {"CanED_Factor", -3,
         u"سند حاوي اين فاکتور ثبت شده است\r\rشما نميتوانيد اين فاکتور را ابطال يا اصلاح نماييد"},
        {"CanED_Factor", -2,
         u"پورسانتهاي مربوط به اين فاکتور ثبت شده اند\r\nابتدا بايد پورسانتهاي مربوط به فاکتور را "
         u"حذف نماييد"},
        {"CanED_Factor", -50, nullptr},
        {"Create_View_Tillery", -5, u"خطا در هنگام ايجاد نمايش فاکتور"},
        {"Create_View_Tillery", -3, u"وجه مربوط به اين فاکتور با صندوقدار تسويه شده است."},
        {"Create_View_Tillery", -2, u"فاکتور مورد نظر فاقد اطلاعات است"},
        {"Create_View_Tillery", -1, u"شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + " " + std::to_string(c.code));
        auto review = shown(1);
        // Wrapped in a string_view because comparing two char pointers with == would compare
        // addresses, not the text.
        const bool edit = std::string_view(c.procedure) == "CanED_Factor";
        // The edit test answers twice, through its return code and through the CanED output, so
        // its fake sets both. The fake for the copy returns its code alone.
        ScopedProcedure fake(QLatin1String(c.procedure), [c, edit](engine::ProcedureContext& ctx) {
            if (edit)
                ctx.setOutput(u"CanED"_s, false);
            return c.code;
        });
        const QStringList texts =
            told([&] { EXPECT_FALSE(review->StartCorrection()); },
                 c.message ? std::initializer_list<int>{MrOk} : std::initializer_list<int>{});
        EXPECT_EQ(texts, c.message ? QStringList{QString::fromUtf16(c.message)} : QStringList{});
        EXPECT_FALSE(review->inCorrection());
        // A refused copy clears the form; a refused edit test leaves it as it was.
        EXPECT_EQ(review->ShownNumber, edit ? 1 : 0);
    }
}

TEST_P(TillReviewFormsTest, ACashSaveReplacesTheSaleWithTheNewLines)
{
    // The user code is a global, so it is put back by a guard even if an ASSERT ends the test. The
    // value 5 is looked for again in the activity row.
    const QString user = CurrentUserCode;
    CurrentUserCode = u"5"_s;
    const auto restore = qScopeGuard([user] { CurrentUserCode = user; });
    auto review = correcting(1);
    ASSERT_TRUE(review->inCorrection());
    // While a correction is open the form shows the copy's number, and the number box and the
    // loading controls are locked so that another sale cannot be loaded over unsaved changes.
    EXPECT_EQ(review->Label12->text(), QString::number(review->TmpNumber));
    EXPECT_TRUE(review->Edit1->isReadOnly());
    EXPECT_FALSE(review->cxHeader2->isEnabled());
    EXPECT_FALSE(review->RzEdit->isEnabled());
    EXPECT_EQ(review->RzPrint->text(), u"ذخيره و چاپ   F5"_s);
    EXPECT_EQ(review->Anbar, u"001"_s);
    EXPECT_FALSE(review->RzSave->isEnabled()); // nothing changed yet
    // The line entry works on the copy: "+5" makes the line five.
    ASSERT_TRUE(review->EnterSearchText(u"+5"_s));
    EXPECT_EQ(review->Lines->item(0, 2)->text(), u"5"_s);
    EXPECT_EQ(review->cxTotPrice->text(), Currency::fromRaw(5 * kMilk).formatGrouped());
    EXPECT_TRUE(review->RzSave->isEnabled());
    EXPECT_EQ(saleTotal(1), 2 * kMilk); // the sale is as it was until it is saved
    // Kept now, because saving ends the correction and the test still has to look for the copy's
    // rows afterwards.
    const qint64 copy = review->TmpNumber;

    // Issued, then the reprint is asked (declined).
    const QStringList texts = told([&] { EXPECT_TRUE(review->SaveCorrectionWithCash()); }, {MrOk, MrNo});
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(u"فاکتور مورد نظر صادر شد\rشماره فاکتور = 1\r"_s));
    // Five milks make 2,500,000,000 raw units, beyond the 2,147,483,647 a 32-bit int can hold.
    EXPECT_EQ(saleTotal(1), 5 * kMilk);
    EXPECT_EQ(count(uR"sql(SELECT D.K_Qty1 FROM D_Tillery D JOIN H_Tillery H ON H.R_ID = D.Id_R
        WHERE H.R_Nu = 1)sql"_s),
              5);
    // Still three sales: the corrected one keeps its number and takes the place of the old one
    // instead of being added as a fourth.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery"_s), 3);
    // One cash line of the whole amount, described as the correction's.
    const auto money = year->query(uR"sql(SELECT V.PV_Price, V.PV_Desc, V.PV_DtAcc FROM Pos_Vajh V
        JOIN H_Tillery H ON H.R_ID = V.R_Id WHERE H.R_Nu = 1)sql"_s);
    ASSERT_EQ(money.rowCount(), 1);
    // The two-unit payment from the original sale is gone. A single row carries 2,500,000,000, so
    // the receipt matches the new total and is not a difference on top of the old amount.
    EXPECT_EQ(money.rows[0][0].toLongLong(), 5 * kMilk);
    EXPECT_TRUE(money.rows[0][1].toString().startsWith(u"دريافت نقدي  1  تاريخ ("_s));
    // This is the account set as S_DefCode in Options_Tillery by the fixture.
    EXPECT_EQ(money.rows[0][2].toString().trimmed(), u"1001000100001"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = "_s + QString::number(copy)), 0);
    EXPECT_FALSE(review->inCorrection());
    // The activity row carries the signed-in user and names the cashier.
    const auto activity = year->query(u"SELECT Db_UserID, Ac_Kind, Ac_Desc, Ref_Nu FROM UsersActivity"_s);
    // Exactly one row: the three sales made in the set-up wrote no activity, so the table holds
    // the correction alone.
    ASSERT_EQ(activity.rowCount(), 1);
    EXPECT_EQ(activity.rows[0][0].toInt(), 5);
    EXPECT_EQ(activity.rows[0][1].toInt(), 2);
    EXPECT_EQ(activity.rows[0][2].toString(), u"اصلاح فاکتور POS - صندوقدار 7"_s);
    EXPECT_EQ(activity.rows[0][3].toString(), u"1"_s);
}

// The connection cut as the correction commits, or just before, the connection's handler not sending it
// again: a correction that stands is told with its sale's number and the usual steps follow; one that does
// not is told so and stays open to be saved again.
TEST_P(TillReviewFormsTest, ACorrectionWhoseAnswerWasLostIsToldAsItStands)
{
    // This local name hides the fixture's member of the same name. It is the connection the forms
    // work on, the one whose loss is being tested, not the separate connection the tests query
    // through.
    TMSConnection& year = *FDM1->MSConnection1;
    const auto handler = year.OnConnectionLost;
    // Raise makes the loss reach the caller at once, so the form itself has to find out whether
    // the correction stands.
    year.OnConnectionLost = [](TMSConnection&, engine::Phase, RetryMode& mode) { mode = RetryMode::Raise; };
    const auto restore = qScopeGuard([&] {
        year.OnConnectionLost = handler;
        server::pos::setSaleStageHook({});
    });
    const auto cutAtTheCorrection = [](testsupport::LostCommit& cutter) {
        // Arming at the moment the sale is written leaves the earlier commits of the save alone.
        // The hook refers to the cutter of its own block, so it may fire only while that block
        // runs, and the second block sets it anew.
        server::pos::setSaleStageHook([&cutter](server::pos::SaleStage stage) {
            if (stage == server::pos::SaleStage::SaleWritten)
                cutter.arm();
        });
    };
    auto review = correcting(1);
    ASSERT_TRUE(review->EnterSearchText(u"+5"_s));
    {
        // With false as the first argument the correction does not reach the database: sale 1
        // remains at two units. The second block passes true, and there the commit stands although
        // its answer is lost.
        testsupport::LostCommit cutter(false, false);
        cutAtTheCorrection(cutter);
        EXPECT_EQ(told([&] { EXPECT_FALSE(review->SaveCorrectionWithCash()); }, {MrOk}),
                  QStringList{LostIssueText({TmpOutcome::State::Temporary}, u"اصلاح فاکتور"_s)});
        EXPECT_TRUE(cutter.happened());
    }
    // Keeping the copy is what lets the second block save the very same change without entering
    // the line again.
    EXPECT_TRUE(review->inCorrection()) << "kept to be saved again";
    EXPECT_EQ(saleTotal(1), 2 * kMilk);
    {
        testsupport::LostCommit cutter(true, false);
        cutAtTheCorrection(cutter);
        // Three messages this time: that the correction stands, the usual notice of issue, and the
        // reprint question, which is declined.
        const QStringList texts =
            told([&] { EXPECT_TRUE(review->SaveCorrectionWithCash()); }, {MrOk, MrOk, MrNo});
        EXPECT_TRUE(cutter.happened());
        ASSERT_EQ(texts.size(), 3);
        EXPECT_EQ(texts[0], LostIssueText({TmpOutcome::State::Issued, 0, u"1"_s}, u"اصلاح فاکتور"_s));
        EXPECT_TRUE(texts[1].startsWith(u"فاکتور مورد نظر صادر شد\rشماره فاکتور = 1\r"_s));
    }
    EXPECT_FALSE(review->inCorrection());
    // The second save is the only one that counted: the line is at five units and the number of
    // sales has not grown.
    EXPECT_EQ(saleTotal(1), 5 * kMilk);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery"_s), 3);
}

TEST_P(TillReviewFormsTest, F4InACorrectionChangesTheCopysLineThroughTheDialog)
{
    auto review = correcting(2);
    EXPECT_FALSE(review->RzSave->isEnabled());
    {
        ScriptedDialogs dialogs;
        // Instead of a fixed answer, this one works on the dialog as a user would. The cast to a
        // reference throws if a different dialog appears, so a wrong window cannot go unnoticed.
        dialogs.answer([](QDialog& shown) {
            auto& d = dynamic_cast<TFR_SelectKala&>(shown);
            EXPECT_EQ(d.TarafeFactorCode, u"00010"_s); // the sale's customer
            EXPECT_EQ(d.CxQuantity->text(), u"1"_s);
            d.CxQuantity->setText(u"4"_s);
            d.OkClick();
            // OkClick sets the dialog's result, and returning that result lets the form see an
            // accepted dialog only if the dialog itself took the quantity.
            return d.result();
        });
        ASSERT_TRUE(review->ChangeLine());
    }
    EXPECT_TRUE(review->RzSave->isEnabled());
    // The form already asks for four units, 2,000,000,000 raw, while the issued sale keeps its one
    // until the save.
    EXPECT_EQ(review->Payable, 4 * kMilk);
    EXPECT_EQ(saleTotal(2), kMilk);
    EXPECT_EQ(told([&] { EXPECT_TRUE(review->SaveCorrectionWithCash()); }, {MrOk, MrNo}).size(), 2);
    EXPECT_EQ(saleTotal(2), 4 * kMilk);
}

TEST_P(TillReviewFormsTest, EveryRefusalOfTheCorrectionKeepsItOpen)
{
    // One correction goes through the whole table, so a refusal that damaged the copy would show
    // in a later case or in the real save at the end.
    auto review = correcting(1);
    ASSERT_TRUE(review->EnterSearchText(u"+3"_s));
    // For the codes marked as a shortage, a second question offers the list of missing stock after
    // the refusal. The rest stop after one message.
    const struct {
        int code;
        QStringView message;
        bool shortage;
    } cases[] = {
        {-1, u"شماره فاکتور اصلاحي اشتباه است و قبلا\" فاکتوري با اين شماره ثبت نشده است", false},
        {-2, u"سند حاوي فاکتور صادر شده است. شما قادر به اصلاح فاکتور نيستيد", false},
        {-3, u"هيچ موردي براي صدور وجود ندارد", false},
        {-4, u"سرفصل فروش در جدول کدها خالي است.شما نمي توانيد فاکتور را صادر نماييد", false},
        {-7, u"تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد ", false},
        {-10, u"خطا در هنگام صدور فاکتور", false},
        {-12, u"برخي از کالاهاي به مقدار کافي موجودي ندارند", true},
        {-13, u"برخي از طرح کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند", true},
        {-14, u"برخي از رنگ کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند", true},
        {-15,
         u"کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن صفر است!\rبراي صدور فاکتور تمامي کالاها بايد داراي "
         u"مقدار و مبلغ بزرگتر از صفر باشند",
         false},
        {-17, u"برخي از تاريخ انقضا هايي که جهت فروش انتخاب شده اند موجودي ندارند", true},
        {-18, u"تعداد کالاي انتخاب شده با تعداد تاريخ انقضاي انتخاب  شده همخواني ندارد ", false},
        {-20, u"حساب تخفيف کلي فاکتور تعريف نشده است", false},
        {-21, u"برخي از سريال هايي که جهت فروش انتخاب شده اند موجودي ندارند", true},
        {-22, u"تعداد کالاي انتخاب شده با تعداد سريال انتخاب  شده همخواني ندارد ", false},
        {-23, u"شماره موقت جدول دريافت وجه اشتباه است", false},
        {-24, u"رکوردي در جدول موقت وجود دارد که داراي کدهاي حسابداري صحيحي نمي باشد.", false},
        {-25, u"كد طرف حساب در جدول موقت وجود ندارد", false},
        {-26, u"تعداد کالای دارای شرایط فروش بیش از مقدار تعیین شده است. ", false},
        {-40, u"در لیست کالاها،کالایی وجود دارد که دارای منبع تامین خارجی می باشد ولی قرارداد ندارد.", false},
        {-50, kYearClosed, false},
        // Unlisted: an operation error, never a success.
        {-99, u"خطا در هنگام انجام عمليات در بانک اطلاعاتي", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The fake goes out of scope with each pass, so the save after the loop runs the real
        // procedure.
        ScopedProcedure fake(u"Correction_F_Store"_s, answering(c.code));
        // The shortage question is declined; the list would open on Yes.
        const QStringList texts =
            told([&] { EXPECT_FALSE(review->SaveCorrectionWithCash()); },
                 c.shortage ? std::initializer_list<int>{MrOk, MrNo} : std::initializer_list<int>{MrOk});
        ASSERT_EQ(texts.size(), c.shortage ? 2 : 1);
        EXPECT_EQ(texts[0], c.message.toString());
        if (c.shortage)
            EXPECT_EQ(texts[1], u"آيا مايل به مشاهده کسري موجودي هستيد؟"_s);
        EXPECT_TRUE(review->inCorrection());
    }
    EXPECT_EQ(saleTotal(1), 2 * kMilk);
    // The correction goes through afterwards.
    EXPECT_EQ(told([&] { EXPECT_TRUE(review->SaveCorrectionWithCash()); }, {MrOk, MrNo}).size(), 2);
    EXPECT_EQ(saleTotal(1), 3 * kMilk);
}

TEST_P(TillReviewFormsTest, ClosingMidCorrectionDropsTheCopyAndKeepsTheSale)
{
    auto review = correcting(2);
    ASSERT_TRUE(review->EnterSearchText(u"+4"_s));
    // Both ids are noted before closing, since the rows are looked up by them once the form has
    // let the correction go.
    const qint64 copy = review->TmpNumber;
    const qint64 receipt = review->TmpFactorVajhID;
    // No answer is queued and no text is expected: closing drops the changes without asking.
    EXPECT_EQ(told([&] { review->close(); }), QStringList{});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = "_s + QString::number(copy)), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpDFactor WHERE Id = "_s + QString::number(copy)), 0);
    // The copy's header, its lines and its temporary receipt sit in three tables, and each has to
    // be cleared.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = "_s + QString::number(receipt)), 0);
    EXPECT_EQ(saleTotal(2), kMilk);
    // The payment form left without paying keeps the correction open.
    auto again = correcting(2);
    ASSERT_TRUE(again->EnterSearchText(u"+2"_s));
    // The dialogs are scripted directly here because the test needs the class of the window shown,
    // not its text.
    ScriptedDialogs dialogs;
    dialogs.answer(QDialog::Rejected);
    EXPECT_FALSE(again->SaveCorrectionThroughPayment());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].className, u"TFR_VajhFactor"_s);
    EXPECT_TRUE(again->inCorrection());
    EXPECT_EQ(saleTotal(2), kMilk);
}

TEST_P(TillReviewFormsTest, DeletionTellsEachAnswer)
{
    // Even the answer 0 does not count as a deletion: nothing is told, but DeleteInvoice returns
    // false and the sale stays on the form.
    const struct {
        int code;
        const char16_t* message; // null: nothing told
    } cases[] = {
        {-3, u"وجه فروش مورد نظر با صندوقدار تسويه شده است. امكان ابطال وجود ندارد"},
        {-2, u"سندي كه فاكتور مورد نظر در آن است . صادر شده است"},
        {-1, u"شماره فروش فروشگاهي اشتباه است و فاكتوري با اين شماره وجود ندارد"},
        {0, nullptr},
    };
    const QString ask = u"آيا مطمئن به حذف فاکتور هستيد؟"_s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto review = shown(2);
        ScopedProcedure fake(u"Del_F_Store"_s, answering(c.code));
        // The question comes before the procedure is called, so it is first in the expected texts
        // of each case.
        const QStringList texts =
            told([&] { EXPECT_FALSE(review->DeleteInvoice()); },
                 c.message ? std::initializer_list<int>{MrYes, MrOk} : std::initializer_list<int>{MrYes});
        QStringList expected{ask};
        if (c.message)
            expected << QString::fromUtf16(c.message);
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(review->ShownNumber, 2);
    }
    auto review = shown(2);
    // No: nothing deleted.
    EXPECT_EQ(told([&] { EXPECT_FALSE(review->DeleteInvoice()); }, {MrNo}), QStringList{ask});
    // A closed year refuses before anything is called.
    {
        ScopedProcedure never(u"Pos_CanWorkInShift"_s, [](engine::ProcedureContext&) -> int {
            ADD_FAILURE() << "called in a closed year";
            return 1;
        });
        // The expected texts hold the refusal alone: a closed year is told before the question is
        // asked, and the shift check is not reached.
        FDM0->ThisYearIsActive = false;
        EXPECT_EQ(told([&] { EXPECT_FALSE(review->DeleteInvoice()); }, {MrOk}), QStringList{kYearClosed});
        FDM0->ThisYearIsActive = true;
    }
    FDM_POS->PosAccess.CanDeleteInvoice = false;
    // A missing right also refuses ahead of the question, so the single answer queued is for the
    // message.
    EXPECT_EQ(told([&] { EXPECT_FALSE(review->DeleteInvoice()); }, {MrOk}),
              QStringList{u"كاربر محترم شما مجوز حذف فاکتور را دارا نمي باشيد."_s});
    FDM_POS->PosAccess.CanDeleteInvoice = true;
    // No replacement is in scope any more, so this deletion runs the real procedure on sale 2.
    EXPECT_EQ(told([&] { EXPECT_TRUE(review->DeleteInvoice()); }, {MrYes, MrOk}),
              (QStringList{ask, u"عمل حذف با موفقيت انجام شد"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery WHERE R_Nu = 2"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery"_s), 2);
    const auto activity = year->query(u"SELECT Ac_Kind, Ac_Desc, Ref_Nu FROM UsersActivity"_s);
    ASSERT_EQ(activity.rowCount(), 1);
    // The kind is what tells a deletion from a correction in the activity table: 3 here and 2 for
    // a correction, while both rows carry the same description.
    EXPECT_EQ(activity.rows[0][0].toInt(), 3);
    EXPECT_EQ(activity.rows[0][1].toString(), u"اصلاح فاکتور POS - صندوقدار 7"_s);
    EXPECT_EQ(activity.rows[0][2].toString(), u"2"_s);
}

TEST_P(TillReviewFormsTest, WithoutASignedInCashierCorrectingAndDeletingRefuse)
{
    auto review = shown(1);
    // The form was loaded while the cashier was signed in, so its buttons stay enabled. The
    // refusals below therefore come from a check made when each action is called.
    ClearCashierContext();
    const QString must = u"براي اين کار صندوقدار بايد ابتدا به صندوق فروش وارد شود"_s;
    EXPECT_TRUE(review->RzEdit->isEnabled());
    EXPECT_EQ(told([&] { EXPECT_FALSE(review->StartCorrection()); }, {MrOk}), QStringList{must});
    EXPECT_EQ(told([&] { EXPECT_FALSE(review->DeleteInvoice()); }, {MrOk}), QStringList{must});
    EXPECT_EQ(told([&] { EXPECT_FALSE(review->Reprint()); }, {MrOk}), QStringList{must});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Tillery"_s), 3);
    // A cashier who signed out in the middle of a correction cannot save it.
    auto d = dialog(u"ali"_s, u"sesame"_s);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(d->B_VorodClick());
    }
    // The edit right given in the set-up went with the cleared context, and signing in again does
    // not bring it back by itself, so it is granted anew.
    FDM_POS->PosAccess.CanEditInvoice = true;
    auto open = correcting(1);
    ASSERT_TRUE(open->EnterSearchText(u"+4"_s));
    ClearCashierContext();
    EXPECT_EQ(told([&] { EXPECT_FALSE(open->SaveCorrectionWithCash()); }, {MrOk}), QStringList{must});
    // The refused save leaves the issued sale at its two units although the copy already holds
    // four.
    EXPECT_EQ(saleTotal(1), 2 * kMilk);
}

TEST_P(TillReviewFormsTest, AReprintGoesToTheFirstConfiguredPrinter)
{
    const QString ask = u"آيا مطمئن هستيد که فاکتور انتخاب شده مجدداً چاپ شود؟"_s;
    // At this point no receipt printer has been set, so even a Yes leads to no print and no
    // further message.
    auto review = shown(1);
    // No printer configured: nothing after the question; No and Cancel stop.
    EXPECT_EQ(told([&] { EXPECT_FALSE(review->Reprint()); }, {MrYes}), QStringList{ask});
    EXPECT_EQ(told([&] { EXPECT_FALSE(review->Reprint()); }, {MrNo}), QStringList{ask});
    QTemporaryDir folder;
    useReceiptTemplates(folder);
    // The helper's ASSERTs end the helper alone, so its outcome is checked here before anything is
    // printed.
    ASSERT_FALSE(HasFatalFailure());
    // Only the order printer is configured: it is the first.
    FDM_POS->PosPrinter2Name = u"Kitchen"_s;
    FDM_POS->PosPrinter2Report = QLatin1String(server::pos::kTilleryFishFile);
    // The job is sent to a PDF file, so the test needs no printer and can prove the output by the
    // file's size. The form is given a plain pointer, so this object has to exist for each reprint
    // that follows.
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(folder.filePath(u"again.pdf"_s));
    review->PrinterOverride = &pdf;
    EXPECT_EQ(told([&] { EXPECT_TRUE(review->Reprint()); }, {MrYes}), QStringList{ask});
    EXPECT_GT(QFileInfo(folder.filePath(u"again.pdf"_s)).size(), 0);
    // A template that does not load is told.
    FDM_POS->PosPrinter2Report = u"Missing"_s;
    // The question is still asked first and answered Yes; the missing template is found
    // afterwards, and Reprint reports failure.
    const QStringList missing = told([&] { EXPECT_FALSE(review->Reprint()); }, {MrYes, MrOk});
    ASSERT_EQ(missing.size(), 2);
    EXPECT_TRUE(missing[1].startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد"_s));
}

TEST_P(TillReviewFormsTest, TheSearchListsCounterSalesByDateAndParty)
{
    // The clock puts all three sales on 21 March 2025, which is 1404/01/01. Sale 3 is moved to 25
    // March, 1404/01/05, in both its date columns, so a date bound can separate it from the
    // others.
    year->exec(
        u"UPDATE H_Tillery SET R_FDate = '1404/01/05', R_Date = '2025-03-25 00:00:00' WHERE R_Nu = 3"_s);
    TFSearchFactor search;
    // The list search off: OK gives what is typed, also nothing.
    search.Edit1->setText(u"17"_s);
    // With the list search off, no list is consulted: 17 is accepted although no such sale exists.
    search.OkClick();
    EXPECT_EQ(search.Edit1->text(), u"17"_s);
    search.setListSearch(true);
    EXPECT_FALSE(search.Edit1->isEnabled());
    // Nothing computed: an empty number.
    search.OkClick();
    EXPECT_EQ(search.Edit1->text(), QString());
    // Reads the listed numbers in row order, so the comparisons below check the sorting as well as
    // the selection.
    const auto numbers = [&] {
        QStringList n;
        for (int r = 0; r < search.MSRep.rowCount(); ++r)
            n << search.MSRep.value(r, u"NuFactor"_s).toString();
        return n;
    };
    search.ResetFilter();
    EXPECT_EQ(numbers(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    // The first row is sale 1 with its two units, 1,000,000,000 in raw units.
    EXPECT_EQ(search.MSRep.value(0, u"Mande"_s).toLongLong(), 2 * kMilk);
    // On the last row: OK takes its number.
    search.OkClick();
    EXPECT_EQ(search.Edit1->text(), u"3"_s);
    // The lower bound of 1404/01/02 leaves out the two sales of 1404/01/01 and keeps the one of
    // 1404/01/05.
    search.Az_date->setText(u"1404/01/02"_s);
    search.Compute();
    EXPECT_EQ(numbers(), QStringList{u"3"_s});
    // The value 1300/00/00 stands for no bound, so now only the upper one applies and the
    // selection is reversed.
    search.Az_date->setText(u"1300/00/00"_s);
    search.Ta_Date->setText(u"1404/01/02"_s);
    search.Compute();
    EXPECT_EQ(numbers(), (QStringList{u"1"_s, u"2"_s}));
    // A party's account is a bound value: a quote in it lists nothing and breaks nothing.
    search.Ta_Date->setText(u"1300/00/00"_s);
    // All three sales were made to the station's default customer, whose account this is, so with
    // both dates open the party filter still lists every one.
    search.BE_GCode->setText(u"1002000100001"_s);
    search.Compute();
    EXPECT_EQ(numbers().size(), 3);
    search.BE_GCode->setText(u"1' OR '1'='1"_s);
    search.Compute();
    EXPECT_EQ(numbers(), QStringList{});
    // The list is empty again, so OK gives an empty number, just as it did before anything was
    // computed.
    search.OkClick();
    EXPECT_EQ(search.Edit1->text(), QString());
}

// The tests above are written once and take their engine from GetParam() in the fixture's set-up,
// so they need this line to be given the engines to run on.
OUTLET_ON_FORM_ENGINES(TillReviewFormsTest);

} // namespace tillreview
