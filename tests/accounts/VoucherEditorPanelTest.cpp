// The quick line-entry panel of the opening and grade-2 editors: one panel, the form's line procedure and
// header key as parameters.
#include "AccountsFormFixture.h"
#include "support/TestFiles.h"

#include "accounts/VoucherEditorPanel.h"
#include "accounts/VoucherLineChecks.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "server/accounts/VoucherProcedures.h"
#include "server/accounts/YearVouchers.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{
using testsupport::kCash;

// Shared setup for driving the quick entry panel without its form. The fixture plays the form's
// part: it supplies the header key, records the identity reported after a write, and answers the
// account picker through a hook. Tests then press the panel's own buttons and read the result from
// the database.
class VoucherEditorPanelTest : public AccountsFormFixture
{
protected:
    // The base fixture must be up before db() is used. The opening voucher is begun here so that
    // lines can be written under header -1, and a grade-2 header is created whose number is known
    // only at run time. The account picker is set last, to choose the cash account unless a test
    // publishes another answer.
    void SetUp() override
    {
        AccountsFormFixture::SetUp();
        ASSERT_EQ(db().call(u"CR_Heads_BeginYear;1"_s).returnValue, server::accounts::OpeningCreated);
        grade2 = db().call(u"New_Heads2;1"_s, {{u"Sg_NuSanad2"_s, 0}}).returnValue;
        ASSERT_GT(grade2, 0);
        pickAccount(kCash, u"صندوق ها"_s, u"شرح صندوق"_s);
    }
    void TearDown() override
    {
        // The published function captures this fixture, so it is withdrawn before the fixture goes
        // away; a later picker call would otherwise reach a dead object.
        AccountPickerHook.withdraw();
        AccountsFormFixture::TearDown();
    }
    // The account picker answers this account (an empty code: cancelled).
    void pickAccount(const QString& code, const QString& name, const QString& desc)
    {
        // The strings are captured by copy because the function runs after pickAccount has
        // returned. Publishing again replaces the earlier answer, which the cancelled-picker test
        // relies on.
        AccountPickerHook.publish([=, this](const AccountPickRequest& request, AccountPickAnswer& answer) {
            lastRequest = request;
            answer.chosen = !code.isEmpty();
            answer.accCode = code;
            answer.accName = name;
            answer.accDesc = desc;
        });
    }
    std::unique_ptr<accounts::VoucherQuickEntry> panel(const accounts::QuickEntryParams& params,
                                                       qint64 header)
    {
        auto p = std::make_unique<accounts::VoucherQuickEntry>(&conn, params);
        // The header is captured by value, as this function's parameter is gone by the time the
        // panel asks for it.
        p->HeaderKey = [header] { return header; };
        // The callback writes into the fixture, so a panel must not outlive it. The tests keep
        // theirs in a local variable.
        p->AfterWrite = [this](qint64 id) { writtenId = id; };
        p->UserCode = u"5001"_s;
        return p;
    }
    qint64 grade2 = 0;
    // Stays -1 until AfterWrite runs, so a refused or failed write can be told from one that was
    // reported to the form.
    qint64 writtenId = -1;
    AccountPickRequest lastRequest;
};

// Runs the same click sequence for both editors. The parameters, the header, the target table and
// the effect on the account's credit total are what differ.
TEST_P(VoucherEditorPanelTest, WritesTheLineThroughEachFormsProcedure)
{
    struct Case {
        const char* form;
        accounts::QuickEntryParams params;
        qint64 header;
        const char* table;
        qint64 turnover; // Bedeh/Bestan the line adds to the account
    };
    // An opening line of 250 raises the account's credit total by 250, while a grade-2 line leaves
    // it at 0.
    const Case cases[] = {
        {"opening", accounts::openingVoucherEntry(), -1, "Sanad", 250},
        {"grade 2", accounts::grade2VoucherEntry(), grade2, "Sanad2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // Sets the credit total back to zero so each pass measures its own line alone, not what
        // the pass before it added.
        db().exec(uR"sql(UPDATE Accounting_Code SET Bestan = 0 WHERE Acc_Code = :C)sql"_s, {{u"C"_s, kCash}});
        auto p = panel(c.params, c.header);
        p->ChangeCode_BtnClick();
        EXPECT_EQ(lastRequest.view, AccountPickView::Tree);
        EXPECT_TRUE(lastRequest.lockView);
        EXPECT_EQ(p->Cx_Desc->text(), u"شرح صندوق"_s);
        // The surrounding spaces are deliberate: the stored note and Last_Note are both expected
        // without them.
        p->Cx_Desc->setText(u"  افتتاح  "_s);
        // Row 1 is the credit side: the stored Type is 1 and the amount lands in Bestan.
        p->ListBox1->setCurrentRow(1);
        p->OEdit1->setValue(Currency::fromUnits(250));
        testsupport::ScriptedDialogs dialogs;
        // Replies are queued before the click because the dialogs open inside it: Yes goes to the
        // confirmation, OK to the message that the line was written.
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        ASSERT_TRUE(p->cxButton3Click());
        EXPECT_EQ(texts(dialogs), (QStringList{accounts::VoucherQuickEntry::ConfirmText(),
                                               accounts::VoucherQuickEntry::WrittenText()}));
        const auto rows =
            db().query(uR"sql(SELECT ID, Num, Acc_Code, Type, BESTAN, NOTE, Comment FROM )sql"_s +
                       QLatin1String(c.table));
        ASSERT_EQ(rows.rowCount(), 1);
        const auto& row = rows.rows[0];
        EXPECT_EQ(writtenId, row[0].toLongLong()); // the form is told the new line
        EXPECT_EQ(row[1].toLongLong(), c.header);
        EXPECT_EQ(row[2].toString(), kCash);
        EXPECT_EQ(row[3].toInt(), 1);
        EXPECT_EQ(row[4].toLongLong(), Currency::fromUnits(250).raw());
        EXPECT_EQ(row[5].toString(), u"افتتاح"_s);
        EXPECT_TRUE(row[6].isNull());
        EXPECT_EQ(scalar(uR"sql(SELECT Bestan FROM Accounting_Code WHERE Acc_Code = '10010001')sql"_s),
                  Currency::fromUnits(c.turnover).raw());
        // The last note and price outlive the clearing of the input boxes checked below.
        EXPECT_EQ(p->Last_Note, u"افتتاح"_s);
        EXPECT_EQ(p->Last_price, Currency::fromUnits(250));
        // The panel is cleared for the next line.
        EXPECT_TRUE(p->cx_AccCode->text().isEmpty());
        EXPECT_TRUE(p->Cx_AccName->text().isEmpty());
        EXPECT_TRUE(p->Cx_Desc->text().isEmpty());
        EXPECT_EQ(p->ListBox1->currentRow(), 0);
    }
}

// A code typed by hand leaves the account name empty, and the line checks refuse that even though
// the code itself is postable.
TEST_P(VoucherEditorPanelTest, HandTypedCodeIsRefusedBecauseNoNameWasShown)
{
    auto p = panel(accounts::openingVoucherEntry(), -1);
    p->cx_AccCode->setText(kCash); // postable, but typed without the picker
    p->Cx_Desc->setText(u"x"_s);
    p->OEdit1->setValue(Currency::fromUnits(5));
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    EXPECT_FALSE(p->cxButton3Click());
    // The refusal is the second dialog, after the question. value(1) gives an empty string if it
    // never appeared, so the comparison fails without an index out of range.
    EXPECT_EQ(texts(dialogs).value(1), accounts::MissingAccountNameText());
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s), 0);
    EXPECT_EQ(writtenId, -1);
}

TEST_P(VoucherEditorPanelTest, GuardAndQuestionComeFirst)
{
    auto p = panel(accounts::openingVoucherEntry(), -1);
    p->ChangeCode_BtnClick();
    p->OEdit1->setValue(Currency::fromUnits(5));
    bool guarded = false;
    // The guard reads the flag by reference, so one panel can be tried first with the guard open
    // and then with it closed.
    p->NewLineGuard = [&guarded] { return !guarded; };
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrNo);
    EXPECT_FALSE(p->cxButton3Click()); // No to the question: nothing checked or written
    guarded = true;
    EXPECT_FALSE(p->cxButton3Click()); // the form's guard refuses before asking
    // One question for two clicks proves that the guarded click stopped before asking.
    EXPECT_EQ(texts(dialogs), QStringList{accounts::VoucherQuickEntry::ConfirmText()});
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM Sanad)sql"_s), 0);
    EXPECT_EQ(p->cx_AccCode->text(), kCash); // the values stay for another try
}

TEST_P(VoucherEditorPanelTest, DatabaseErrorGivesTheInsertFailureMessage)
{
    auto p = panel(accounts::grade2VoucherEntry(), grade2);
    p->ChangeCode_BtnClick();
    p->OEdit1->setValue(Currency::fromUnits(5));
    // Dropped only after the panel is filled, so the checks pass and the failure comes from the
    // write itself.
    db().exec(uR"sql(DROP TABLE Sanad2)sql"_s);
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    EXPECT_FALSE(p->cxButton3Click());
    ASSERT_EQ(texts(dialogs).size(), 2);
    // Only the start is compared; what follows the line break is left open.
    EXPECT_TRUE(texts(dialogs)[1].startsWith(u"خطا در درج مقدار جديد در بانک اطلاعاتي\r\n"_s));
    EXPECT_EQ(writtenId, -1);
    EXPECT_EQ(p->cx_AccCode->text(), kCash);
}

TEST_P(VoucherEditorPanelTest, CancelledPickerEmptiesTheAccount)
{
    auto p = panel(accounts::openingVoucherEntry(), -1);
    p->ChangeCode_BtnClick();
    // Moves the side off row 0 first, otherwise the reset expected at the end would prove nothing.
    p->ListBox1->setCurrentRow(1);
    pickAccount({}, {}, {});
    p->ChangeCode_BtnClick();
    EXPECT_TRUE(p->cx_AccCode->text().isEmpty());
    EXPECT_TRUE(p->Cx_AccName->text().isEmpty());
    EXPECT_TRUE(p->Cx_Desc->text().isEmpty());
    EXPECT_EQ(p->ListBox1->currentRow(), 0);
}

// Supplies the engine parameter for the TEST_P cases above; without an instantiation they would
// have nothing to run on.
OUTLET_ON_FORM_ENGINES(VoucherEditorPanelTest);

} // namespace
