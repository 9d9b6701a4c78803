// The financial statement layout form: the kind its opener hands it, the accounts the tree offers each
// item, additions with their refusals, removals, and the standard layout with its question and its failure.
#include "AccountsFormFixture.h"

#include "accounts/AccountTreeModel.h"
#include "accounts/UCreateReport.h"
#include "base/ErrorLog.h"
#include "core/data/ServerErrors.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/accounts/StatementLayouts.h"
#include "support/TestFiles.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeView>

using namespace Qt::Literals::StringLiterals;

namespace sa = server::accounts;

namespace
{

// Compared with the dialog's whole text, so the \r\n and the run of blanks before the second
// sentence are part of what has to match. Reflowing either literal makes the standard layout test
// fail.
const QString kStandardQuestion = u"با انجام اين کار ليست مربوطه حذف و به صورت استاندارد ايجاد مي گردد\r\n"
                                  "                آيا شما مايل هستيد که اين تغييرات انجام شود"_s;

class UCreateReportTest : public AccountsFormFixture
{
protected:
    // The form as the action opens it: the kind set as a property.
    std::unique_ptr<TFCreateReport> open(int option)
    {
        auto f = std::make_unique<TFCreateReport>(&conn);
        // The property is set by name after construction, and setProperty accepts a name the class
        // does not declare. A misspelt name would therefore show up only as a form on the wrong
        // kind. Option 0 gives kind T, option 1 gives kind S.
        f->setProperty("KM_FormOption", option);
        return f;
    }
    // Looks through the header rows in their loaded order and returns the first match, or -1 when
    // the item is not there. The stored code is trimmed before the comparison, so a blank-padded
    // column still matches a bare "2".
    static int rowOfItem(const TFCreateReport& f, const QString& item)
    {
        for (int r = 0; r < f.MsHeader->rows().rowCount(); ++r)
            if (f.MsHeader->rows().value(r, u"Item_PCode"_s).toString().trimmed() == item)
                return r;
        return -1;
    }
    // Makes the item current the way a click on its row would. ASSERT_GE returns from this helper
    // only: with an unknown item the test records the failure and runs on, with the form still on
    // its former item.
    static void chooseItem(TFCreateReport& f, const QString& item)
    {
        const int row = rowOfItem(f, item);
        ASSERT_GE(row, 0) << item.toStdString();
        f.setCurrentItem(row);
    }
    // The accounts as the form lists them, in its order. Tests pair this with storedAccounts,
    // which reads the table, to tell a stale list from a wrong write.
    static QStringList details(const TFCreateReport& f)
    {
        QStringList out;
        for (int r = 0; r < f.detailCount(); ++r)
            out << f.detailCode(r);
        return out;
    }
    // The form's add command on one account of the tree; the message shown, if any.
    QStringList addThroughForm(TFCreateReport& f, const QString& code, bool expectMessage)
    {
        testsupport::ScriptedDialogs dialogs;
        if (expectMessage)
            dialogs.answer(MrOk);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        // The add below thus runs even when the code was not found in the tree.
        EXPECT_TRUE(f.selectTreeCode(code)) << code.toStdString();
        f.BtnAddClick();
        return texts(dialogs);
    }
    // Reads one item's rows past the form. Ordering by Sort_Nu makes the comparisons cover the
    // stored order as well as the set of accounts.
    QStringList storedAccounts(const QString& kind, const QString& item)
    {
        QStringList out;
        for (const auto& row : db().query(uR"sql(
                SELECT Acc_Code FROM Rpt_Bill_D WHERE Rep_Kind = :K AND Item_PCode = :I
                ORDER BY Sort_Nu)sql"_s,
                                          {{u"K"_s, kind}, {u"I"_s, item}})
                                   .rows)
            out << row[0].toString();
        return out;
    }
};

TEST_P(UCreateReportTest, OpensOnTheKindItsOpenerSets)
{
    auto sheet = open(0);
    EXPECT_EQ(sheet->kind(), u"T"_s);
    EXPECT_EQ(sheet->BandCaption->text(), u"ليست تعيين شده براي ترازنامه"_s);
    ASSERT_EQ(sheet->GridHeader->rowCount(), 5);
    EXPECT_EQ(sheet->GridHeader->item(0, 0)->text(), u"بدهکار"_s);
    // Row 0 and row 2 are sampled because the side changes between them: the first two of the five
    // rows are the asset items, and the liabilities start with the third.
    EXPECT_EQ(sheet->GridHeader->item(2, 0)->text(), u"بستانکار"_s);
    EXPECT_EQ(details(*sheet), (QStringList{u"1001"_s, u"1002"_s, u"1003"_s})) << "the first item is current";
    EXPECT_TRUE(sheet->BtnDeleteAll->isEnabled());

    auto profit = open(1);
    EXPECT_EQ(profit->kind(), u"S"_s);
    EXPECT_EQ(profit->BandCaption->text(), u"ليست تعيين شده براي سود و زيان"_s);
    ASSERT_EQ(profit->GridHeader->rowCount(), 2);
    EXPECT_EQ(profit->GridHeader->item(0, 0)->text(), u"بستانکار"_s);
    // The form opens on its first item, so item 7 has to be chosen before its accounts can be
    // read.
    chooseItem(*profit, u"7"_s);
    EXPECT_EQ(details(*profit), (QStringList{u"5001"_s, u"6001"_s}));
}

TEST_P(UCreateReportTest, TheTreeOffersEachItemItsGroups)
{
    struct Case {
        const char* what;
        int option;
        const char* item;
        QStringList groups;
    } const cases[] = {
        {"current assets", 0, "1", {u"1"_s}},
        {"non-current assets", 0, "2", {u"1"_s}},
        {"current liabilities", 0, "3", {u"2"_s}},
        {"non-current liabilities", 0, "4", {u"2"_s}},
        {"equity", 0, "5", {u"3"_s}},
        {"revenue", 1, "6", {u"4"_s}},
        {"cost of sales and expenses", 1, "7", {u"5"_s, u"6"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = open(c.option);
        chooseItem(*f, QString::fromLatin1(c.item));
        EXPECT_EQ(f->treeGroups(), c.groups);
        const auto& rows = f->MsCode_Hes->rows();
        // The distinct first digits are compared with the groups as sets, so both a group too many
        // and a group without a single row fail. For item 7 the set must be exactly 5 and 6.
        QSet<QString> firstDigits;
        for (int r = 0; r < rows.rowCount(); ++r)
            firstDigits.insert(rows.value(r, u"Acc_Code"_s).toString().left(1));
        EXPECT_EQ(firstDigits, QSet<QString>(c.groups.begin(), c.groups.end()));
        // The expected size comes from the chart itself, so new seed accounts need no change here.
        // For item 7 it is the count of '5%' plus the count of '6%'; an account has one first
        // digit and is never counted twice.
        qint64 expected = 0;
        for (const QString& g : c.groups)
            expected += db().scalar(uR"sql(SELECT COUNT(*) FROM Accounting_Code WHERE Acc_Code LIKE :G)sql"_s,
                                    {{u"G"_s, g + u"%"_s}})
                            .toLongLong();
        EXPECT_EQ(rows.rowCount(), expected) << "every account of the groups, every level";
    }
    // An item outside the seven keeps the list it had.
    db().exec(uR"sql(INSERT INTO Rpt_Bill_H (RepKind, Item_PCode, Item_Name, Mandeh_Kind, visible)
                     VALUES ('S', '8', 'x', 0, 1))sql"_s);
    auto f = open(1);
    // Item 7 comes first to give the form a known list. Item 8 then has to leave groups 5 and 6
    // standing.
    chooseItem(*f, u"7"_s);
    chooseItem(*f, u"8"_s);
    EXPECT_EQ(f->treeGroups(), (QStringList{u"5"_s, u"6"_s}));
}

TEST_P(UCreateReportTest, AddingShowsEachRefusalAndStoresTheAccount)
{
    auto f = open(0);
    chooseItem(*f, u"2"_s);
    // This row also sets up the third case below: with 10010001 under item 2, adding 1001 there
    // would put a parent over its own child.
    EXPECT_EQ(addThroughForm(*f, u"10010001"_s, false), QStringList{});
    EXPECT_EQ(details(*f), QStringList{u"10010001"_s});
    struct Case {
        const char* what;
        const char* item;
        const char* code;
        int refusal;
    } const cases[] = {
        {"a group", "2", "1", sa::StatementAccountIsGroup},
        {"an account already there", "1", "1002", sa::StatementAccountThere},
        {"a level-2 account over one of its level-3 children", "2", "1001", sa::StatementDescendantThere},
        {"a level-3 account under its level-2 parent", "1", "10020001", sa::StatementAncestorThere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chooseItem(*f, QString::fromLatin1(c.item));
        // Taken anew for each case, since the cases use different items. A refusal must leave the
        // rows and their order as they were.
        const QStringList before = storedAccounts(u"T"_s, QString::fromLatin1(c.item));
        EXPECT_EQ(addThroughForm(*f, QString::fromLatin1(c.code), true),
                  QStringList{CreateReportRefusalText(c.refusal)});
        // Keeps the comparison above from passing on nothing: a refusal code without a text would
        // otherwise match an equally empty message.
        EXPECT_FALSE(CreateReportRefusalText(c.refusal).isEmpty());
        EXPECT_EQ(storedAccounts(u"T"_s, QString::fromLatin1(c.item)), before);
    }

    // A new account of the chart, added to an item, is there when the form opens again.
    ASSERT_EQ(db().call(u"New_Acc_Code;1"_s, {{u"Acc_Code"_s, u"1004"_s},
                                              {u"Acc_Name"_s, u"دارايي هاي ثابت"_s},
                                              {u"Can_Child"_s, true},
                                              {u"ReadOnly"_s, false},
                                              {u"L_Bedeh"_s, 0},
                                              {u"L_Bestan"_s, 0}})
                  .output(u"Message"_s)
                  .toInt(),
              server::accounts::AccountCreated);
    // A new form, because the first one was opened before 1004 existed in the chart.
    auto again = open(0);
    chooseItem(*again, u"2"_s);
    EXPECT_EQ(addThroughForm(*again, u"1004"_s, false), QStringList{});
    auto reopened = open(0);
    chooseItem(*reopened, u"2"_s);
    EXPECT_EQ(details(*reopened), (QStringList{u"10010001"_s, u"1004"_s}));
    EXPECT_EQ(reopened->GridDetails->item(1, 0)->text(), u"دارايي هاي ثابت"_s);
}

TEST_P(UCreateReportTest, RemovingKeepsTheStandardRows)
{
    auto f = open(1);
    chooseItem(*f, u"6"_s);
    EXPECT_EQ(addThroughForm(*f, u"40030001"_s, true),
              QStringList{CreateReportRefusalText(sa::StatementAncestorThere)});
    chooseItem(*f, u"7"_s);
    EXPECT_FALSE(f->selectTreeCode(u"40030001"_s)) << "the tree of item 7 does not hold revenue";
    EXPECT_EQ(details(*f), (QStringList{u"5001"_s, u"6001"_s}));
    // Written through the procedure, since the tree of item 7 offers only groups 5 and 6 and the
    // form could not select a code starting with 9. These two are the removable rows beside the
    // standard 5001 and 6001.
    db().call(u"Add_Rpt_Bill_D;1"_s,
              {{u"Rep_Kind"_s, u"S"_s}, {u"Item_PCode"_s, u"7"_s}, {u"Acc_Code"_s, u"90010001"_s}});
    db().call(u"Add_Rpt_Bill_D;1"_s,
              {{u"Rep_Kind"_s, u"S"_s}, {u"Item_PCode"_s, u"7"_s}, {u"Acc_Code"_s, u"90010002"_s}});
    // Chosen again although it is already current: the rows were added behind the form, and
    // choosing the item makes it read them. Two standard rows plus two new ones give 4.
    chooseItem(*f, u"7"_s);
    ASSERT_EQ(f->detailCount(), 4);
    {
        // The script lives in its own block because only this removal is to show a message; the
        // one after the block expects none.
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f->setCurrentDetail(0);
        f->BtnDeleteClick();
        EXPECT_EQ(texts(dialogs), QStringList{CreateReportRefusalText(sa::StatementRowKept)});
    }
    // Index 2 of 5001, 6001, 90010001, 90010002 is 90010001, so 90010002 remains for the removal
    // of all.
    f->setCurrentDetail(2);
    f->BtnDeleteClick();
    EXPECT_EQ(details(*f), (QStringList{u"5001"_s, u"6001"_s, u"90010002"_s}));
    addThroughForm(*f, u"60010001"_s, true); // under 6001: refused
    f->BtnDeleteAllClick();
    EXPECT_EQ(details(*f), (QStringList{u"5001"_s, u"6001"_s}));
    EXPECT_EQ(storedAccounts(u"S"_s, u"7"_s), (QStringList{u"5001"_s, u"6001"_s}));
}

TEST_P(UCreateReportTest, StandardLayoutOnlyOnYesAndAFailureLeavesTheLayout)
{
    QTemporaryDir logDir;
    // The log goes to a temporary folder so that the failure below can be read back from a file
    // that holds this test's entries.
    SetErrorLogFileName(logDir.filePath(u"outlet.log"_s));
    auto f = open(0);
    chooseItem(*f, u"2"_s);
    addThroughForm(*f, u"10010001"_s, false);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrNo);
        f->BtnStandardClick();
        EXPECT_EQ(texts(dialogs), QStringList{kStandardQuestion});
        EXPECT_EQ(storedAccounts(u"T"_s, u"2"_s), QStringList{u"10010001"_s});
    }

    // Made to fail after it has deleted the rows and written the first ones: nothing of it stays.
    db().exec(uR"sql(CREATE UNIQUE INDEX IX_Test_Rpt_Bill_Name ON Rpt_Bill_D (Rep_Kind, Item_Name))sql"_s);
    // 1004 takes over the name of 1001. With the index allowing a name once per kind, a layout
    // that writes both accounts for kind T breaks at the second of them.
    db().exec(uR"sql(INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
                     SELECT '1004', Acc_Name, 2, '1' FROM Accounting_Code WHERE Acc_Code = '1001')sql"_s);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        f->BtnStandardClick();
        const QStringList shown = texts(dialogs);
        // Fatal, because shown[1] below would be out of range if the question or the error message
        // were missing.
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown[1].startsWith(DbDeleteErrorText())) << shown[1].toStdString();
        // Item 2 has no account in the standard layout, so finding 10010001 there shows that the
        // deletion was undone too, not just the insertions. The form's list must agree with the
        // table.
        EXPECT_EQ(storedAccounts(u"T"_s, u"2"_s), QStringList{u"10010001"_s});
        EXPECT_EQ(details(*f), QStringList{u"10010001"_s});
        EXPECT_TRUE(
            QString::fromUtf8(testsupport::readFile(ErrorLogFileName())).contains(u"FCreateReport"_s));
    }
    // Index and copied account both go before the next run, which has to succeed on the ordinary
    // chart.
    db().exec(uR"sql(DROP INDEX IX_Test_Rpt_Bill_Name)sql"_s);
    db().exec(uR"sql(DELETE FROM Accounting_Code WHERE Acc_Code = '1004')sql"_s);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        f->BtnStandardClick();
        EXPECT_EQ(texts(dialogs), (QStringList{kStandardQuestion, u"تغييرات به صورت صحيح انجام شد"_s}));
        EXPECT_EQ(details(*f), QStringList{}) << "the item's accounts read again";
        EXPECT_EQ(storedAccounts(u"T"_s, u"1"_s), (QStringList{u"1001"_s, u"1002"_s, u"1003"_s}));
    }
    // The log name is global, while the folder behind it goes away with logDir at the end of this
    // test.
    SetErrorLogFileName({});
}

OUTLET_ON_FORM_ENGINES(UCreateReportTest);

} // namespace
