// The unfinished-documents dialog on both engines: every temporary invoice listed, choosing one, a header
// without lines offered for deletion, deletion with its question, and a header another workstation holds
// open refused.
#include "InvoiceFormsFixture.h"

#include "core/ui/UnfinishedDocuments.h"
#include "invoices/UNCAction.h"

#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// Drives TFNCAction by calling its click handlers directly, over temporary invoice headers and
// lines put straight into the database. A test inserts its rows, calls open(), queues the answers
// that the modal dialogs will take in order, and then compares the dialog's list and result with
// the tables. Several tests create a header through a second connection, which makes that session
// the holder until the connection is dropped.
class UNCActionTest : public InvoiceFormsFixture
{
protected:
    void TearDown() override
    {
        // Without this reset the dialog would live until the fixture object is destroyed, which is
        // after the base TearDown has run.
        form.reset();
        InvoiceFormsFixture::TearDown();
    }
    void open(UnfinishedKind kind = UnfinishedKind::NCA_Factor)
    {
        form = std::make_unique<TFNCAction>();
        form->SetTypeNCA(kind);
    }
    QString lastMessage(ScriptedDialogs& d)
    {
        // Calling back() on an empty vector is undefined, so a run without dialogs gives an empty
        // string and the comparison fails readably.
        return d.shown().empty() ? QString() : d.shown().back().labels.join(u'\n');
    }
    qint64 headers() { return scalar(uR"sql(SELECT COUNT(*) FROM TmpHFactor)sql"_s).toLongLong(); }

    std::unique_ptr<TFNCAction> form;
};

TEST_P(UNCActionTest, ListsEveryTemporaryInvoiceAndChoosesOneWithLines)
{
    auto other = ws->inst->connect(u"Shop_1403"_s, {u"5001"_s, u"outlet"_s, u"COUNTER-2"_s});
    const qint64 mine = newHeader();
    const qint64 theirs = newHeader(other.get());
    addRawLine(mine, 1, 250);
    // The two amounts give the count 2 and the total 250 + 50 = 300 checked below; the 10 on the
    // other header must not enter either.
    addRawLine(mine, 2, 50);
    addRawLine(theirs, 3, 10);
    open();
    EXPECT_EQ(form->windowTitle(), u"انتخاب فاکتورهاي ناتمام"_s);
    EXPECT_EQ(form->LbTitle->text(), u"انتخاب فاکتورهاي ناتمام جهت صدور فاکتور"_s);
    EXPECT_EQ(form->ListedCount(), 2); // another workstation's too
    ASSERT_TRUE(form->LocateDocument(mine));
    EXPECT_EQ(form->DetailCount(), 2);
    EXPECT_EQ(form->LbItems->text(), u"2"_s);
    EXPECT_EQ(form->LbTotPrice->text(), u"300"_s);
    ScriptedDialogs dialogs;
    // No answer is queued, so an unexpected question would be noticed by the check on shown()
    // below.
    form->ChooseClick();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(form->Action_Id, mine);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_P(UNCActionTest, HeaderAnotherWorkstationHoldsOpenIsRefusedButListed)
{
    auto other = ws->inst->connect(u"Shop_1403"_s, {u"5001"_s, u"outlet"_s, u"COUNTER-2"_s});
    const qint64 theirs = newHeader(other.get());
    addRawLine(theirs, 1, 10);
    open();
    ASSERT_TRUE(form->LocateDocument(theirs));
    ScriptedDialogs dialogs;
    dialogs.answer(1);
    form->ChooseClick();
    EXPECT_NE(form->result(), int(QDialog::Accepted));
    EXPECT_TRUE(lastMessage(dialogs).contains(u"COUNTER-2"_s)) << lastMessage(dialogs).toStdString();
    // Deleting takes two answers: yes to the question, then the acknowledgement of the refusal,
    // which is the last message and names user 5001.
    dialogs.answer(MrYes);
    dialogs.answer(1);
    form->DeleteClick();
    EXPECT_TRUE(lastMessage(dialogs).contains(u"5001"_s));
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(form->ListedCount(), 1);
    // Once that workstation lets it go, it may be taken up here.
    other.reset();
    // Dropping the connection leaves the header row in place, so the dialog can choose the same
    // row without reopening, and the holder becomes this session.
    form->ChooseClick();
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(
        scalar(uR"sql(SELECT Holder_Session FROM TmpHFactor WHERE Id = :H)sql"_s, {{u"H"_s, theirs}}).toInt(),
        FDM1->MSConnection1->engineConnection().sessionId());
}

TEST_P(UNCActionTest, HeaderWithoutLinesOffersDeletionAndTheDialogStays)
{
    const qint64 empty = newHeader();
    const qint64 full = newHeader();
    addRawLine(full, 1, 10);
    open();
    ASSERT_TRUE(form->LocateDocument(empty));
    ScriptedDialogs dialogs;
    dialogs.answer(MrNo);
    form->ChooseClick();
    EXPECT_EQ(headers(), 2);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.join(u'\n').contains(u"امکان انتقال نمي باشد"_s));
    // This time the offer is accepted: the first answer deletes the header, the second closes the
    // success message. The header with lines stays listed.
    dialogs.answer(MrYes);
    dialogs.answer(1);
    form->ChooseClick();
    EXPECT_EQ(lastMessage(dialogs), u"رکورد مورد نظر بدرستي حذف شد."_s);
    EXPECT_EQ(headers(), 1);
    EXPECT_EQ(form->ListedCount(), 1);
    EXPECT_NE(form->result(), int(QDialog::Accepted));
}

TEST_P(UNCActionTest, DeletingAsksAndTakesTheLinesWithTheHeader)
{
    const qint64 h = newHeader();
    addRawLine(h, 1, 10);
    addRawLine(h, 2, 20);
    open();
    ScriptedDialogs dialogs;
    dialogs.answer(MrNo);
    form->DeleteClick();
    EXPECT_EQ(dialogs.shown()[0].labels.join(u'\n'), u" آيا مطمئن به حذف هستيد؟"_s);
    EXPECT_EQ(headers(), 1);
    dialogs.answer(MrYes);
    dialogs.answer(1);
    form->DeleteClick();
    EXPECT_EQ(lastMessage(dialogs), u"رکورد مورد نظر بدرستي حذف شد."_s);
    EXPECT_EQ(headers(), 0);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM TmpDFactor)sql"_s).toInt(), 0);
    // The list is empty now: deleting does nothing, choosing says there is nothing.
    EXPECT_EQ(form->ListedCount(), 0);
    // No answer is queued for this call; the one queued next belongs to the message of
    // ChooseClick.
    form->DeleteClick();
    dialogs.answer(1);
    form->ChooseClick();
    EXPECT_EQ(lastMessage(dialogs), u"هيچ موردي براي صدور وجود ندارد"_s);
}

TEST_P(UNCActionTest, VoucherPageIsEmptyUntilTheVoucherTablesExist)
{
    // This is an invoice header, so the voucher page must list nothing although the temporary
    // table is not empty.
    newHeader();
    open(UnfinishedKind::NCA_Resid);
    EXPECT_EQ(form->windowTitle(), u"انتخاب رسيدهاي ناتمام"_s);
    EXPECT_EQ(form->ListedCount(), 0);
    ScriptedDialogs dialogs;
    // Runs inside the modal dialog, the one moment when the request's kind and account code can be
    // seen on it. The cast to a reference throws if some other dialog opened.
    dialogs.answer([](QDialog& d) {
        auto& f = dynamic_cast<TFNCAction&>(d);
        EXPECT_EQ(f.TypeNCA, UnfinishedKind::NCA_Resid);
        EXPECT_EQ(f.Taraf_AccCode, u"10020001001"_s);
        return int(QDialog::Rejected);
    });
    UnfinishedRequest r;
    r.kind = UnfinishedKind::NCA_Resid;
    r.tarafAccCode = u"10020001001"_s;
    const UnfinishedAnswer a = PickUnfinishedDocument(r);
    // A rejected dialog still counts as available; the caller tells the two outcomes apart by
    // these two flags.
    EXPECT_TRUE(a.available);
    EXPECT_FALSE(a.chosen);
}

OUTLET_ON_FORM_ENGINES(UNCActionTest);

} // namespace
