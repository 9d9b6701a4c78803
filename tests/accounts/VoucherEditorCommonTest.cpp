// The behaviours the voucher editors share: the balance display, the account path and the line search.
#include "AccountsFormFixture.h"

#include "accounts/VoucherEditorCommon.h"
#include "accounts/VoucherEditorSearch.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

using accounts::LineSearchKind;

// Checks the shared voucher editor code with three kinds of setup. The balance display needs only
// bare widgets, the account lookup reads rows that each test first inserts or updates through
// db(), and the line search runs on an in-memory model with its own fixture. The lookup tests are
// parameterized and get their database from the base fixture. In the search tests state carries
// over from one call to the next, through the current index and the "from current" button, so
// their steps depend on order.
class VoucherEditorCommonTest : public AccountsFormFixture
{
};

TEST(VoucherBalanceDisplay, ShowsWhichSideMustGrow)
{
    QWidget form;
    QLabel label8(&form), equal(&form), debitPlus(&form), creditPlus(&form);
    AmountEdit difference(&form);
    const accounts::BalanceWidgets w{&label8, &difference, &equal, &debitPlus, &creditPlus};
    struct Case {
        const char* what;
        qint64 debit, credit;
        bool label8, difference, equal, debitPlus, creditPlus;
        qint64 shown;
    };
    // The two plus labels name the side that is short, not the larger one. With debit 501 and
    // credit 500 the credit must grow, so creditPlus shows with 1; with 200 and 700 debitPlus
    // shows with 500. The amount has no sign.
    const Case cases[] = {
        {"balanced", 500, 500, false, false, true, false, false, 0},
        {"debit one more", 501, 500, true, true, false, false, true, 1},
        {"credit larger", 200, 700, true, true, false, true, false, 500},
        {"empty voucher", 0, 0, false, false, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        accounts::ShowVoucherBalance(w, Currency::fromUnits(c.debit), Currency::fromUnits(c.credit));
        // The form is never shown, so isVisible() would be false for every label. isVisibleTo()
        // tells whether the widget would appear if the form did.
        EXPECT_EQ(label8.isVisibleTo(&form), c.label8);
        EXPECT_EQ(difference.isVisibleTo(&form), c.difference);
        EXPECT_EQ(equal.isVisibleTo(&form), c.equal);
        EXPECT_EQ(debitPlus.isVisibleTo(&form), c.debitPlus);
        EXPECT_EQ(creditPlus.isVisibleTo(&form), c.creditPlus);
        EXPECT_EQ(difference.value(), Currency::fromUnits(c.shown));
    }
}

TEST_P(VoucherEditorCommonTest, PathNamesEachLevelTheCodeReaches)
{
    // The name is stored with two leading spaces, while the path is expected without them. The row
    // gives the path a fourth level below 10010001.
    db().exec(uR"sql(
        INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
        VALUES ('1001000100001', '  صندوق مرکزي', 4, '10010001'))sql"_s);
    const auto lengths = server::accounts::readLevelLengths(db());
    struct Case {
        const char* code;
        std::array<const char*, 4> path;
        bool found;
    };
    // The path and the found flag are independent. "100" is no account, yet its first digit still
    // names level one; "1001" ends at level two and is found.
    const Case cases[] = {
        {"1001000100001", {"دارايي ها", "موجودي نقد و بانک", "صندوق ها", "صندوق مرکزي"}, true},
        {"10010001", {"دارايي ها", "موجودي نقد و بانک", "صندوق ها", ""}, true},
        {"1001", {"دارايي ها", "موجودي نقد و بانک", "", ""}, true}, // shorter than L3
        {"100", {"دارايي ها", "", "", ""}, false},
        {"8001", {"", "", "", ""}, false}, // a group without an account row
        {"", {"", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto a = accounts::lookupTypedAccount(db(), lengths, QString::fromUtf8(c.code), u"5001"_s);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(a.path[size_t(i)], QString::fromUtf8(c.path[size_t(i)])) << "level " << i + 1;
        EXPECT_EQ(a.found, c.found);
    }
    // The labels show them, with hints when asked.
    QLabel l1, l2, l3, l4;
    QLabel* const labels[4] = {&l1, &l2, &l3, &l4};
    // No user code is given here, since only the path of the result is used.
    accounts::ShowAccountPath(labels, accounts::lookupTypedAccount(db(), lengths, u"10010001"_s, {}).path,
                              true);
    EXPECT_EQ(l3.text(), u"صندوق ها"_s);
    EXPECT_EQ(l3.toolTip(), u"صندوق ها"_s);
    EXPECT_TRUE(l4.text().isEmpty());
}

TEST_P(VoucherEditorCommonTest, TypedAccountTellsPostableVisibleAndTurnover)
{
    // The stored 70000 and 20000 are expected back as 7 and 2 units, so the columns hold amounts
    // multiplied by 10000.
    db().exec(uR"sql(
        UPDATE Accounting_Code SET Bedeh = 70000, Bestan = 20000, Desc_In_Sanad = 'نقد'
        WHERE Acc_Code = '10010001')sql"_s);
    const auto lengths = server::accounts::readLevelLengths(db());
    const auto all = accounts::lookupTypedAccount(db(), lengths, u"10010001"_s, u"5001"_s);
    EXPECT_TRUE(all.found);
    EXPECT_TRUE(all.postable);
    EXPECT_TRUE(all.visible);
    EXPECT_EQ(all.level, 3);
    EXPECT_EQ(all.debit, Currency::fromUnits(7));
    EXPECT_EQ(all.credit, Currency::fromUnits(2));
    EXPECT_EQ(all.descInSanad, u"نقد"_s);
    // User 5003 sees only the codes 1 and 2.
    EXPECT_FALSE(accounts::lookupTypedAccount(db(), lengths, u"10010001"_s, u"5003"_s).visible);
    // Visible and postable are separate answers: the group "1" is open to this user but, being a
    // group, takes no postings.
    const auto group = accounts::lookupTypedAccount(db(), lengths, u"1"_s, u"5003"_s);
    EXPECT_TRUE(group.visible);
    EXPECT_FALSE(group.postable);
}

// ---- Line search

class LineSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setColumnCount(5);
        view.setModel(&model);
        gridkit::setColumnKeys(view, accounts::lineSearchKeys());
        // The text 1500 occurs in all four lines but in different places: as a debit, inside a
        // credit of 15000, inside a debit of 15000, and within a note. Changing a line shifts the
        // expected rows and columns below.
        add("10010001", "صندوق ها", "فروش روز", 1500, 0);       // 0
        add("40010001", "فروش", "Sales of day", 0, 15000);      // 1
        add("10010002", "بانک ها", "واريز", 15000, 0);          // 2
        add("20010001", "بستانکاران", "خريد 1500 عدد", 0, 700); // 3
        search = std::make_unique<accounts::VoucherLineSearch>(&view);
        // Starts on the second line, so that a search which finds row 0 proves it began at the top
        // and not at the current line.
        view.setCurrentIndex(model.index(1, 0));
    }
    void add(const char* code, const char* name, const char* note, qint64 debit, qint64 credit)
    {
        QList<QStandardItem*> row;
        row << new QStandardItem(QString::fromUtf8(code)) << new QStandardItem(QString::fromUtf8(name))
            << new QStandardItem(QString::fromUtf8(note));
        for (qint64 amount : {debit, credit}) {
            auto* item = new QStandardItem;
            // Amounts are stored as Currency values, not text, so a reader of the model must
            // convert them before comparing. The row's items belong to the model once appended.
            item->setData(QVariant::fromValue(Currency::fromUnits(amount)), Qt::EditRole);
            row << item;
        }
        model.appendRow(row);
    }
    // Sets the text and searches in one step. To continue with the same text, the tests call
    // search() directly.
    bool find(LineSearchKind kind, const QString& text)
    {
        search->EdSearch->setText(text);
        return search->search(kind);
    }
    QStandardItemModel model;
    QTableView view;
    // Declared after the view and the model, so it is destroyed before the view it points to.
    std::unique_ptr<accounts::VoucherLineSearch> search;
};

TEST_F(LineSearchTest, AbsoluteMatchesWholeTextsRelativeAnyPart)
{
    struct Case {
        LineSearchKind kind;
        const char* text;
        bool matches[4];
    };
    // In the last case the words span two columns: the note of row 0 ends with the first word and
    // its debit is 1500, so the texts must be joined in column order with a space between them.
    // Absolute "1500" leaves out row 3, whose note has other words around the number.
    const Case cases[] = {
        {LineSearchKind::Absolute, "1500", {true, false, false, false}},
        {LineSearchKind::Relative, "1500", {true, true, true, true}},
        {LineSearchKind::Absolute, " sales of day ", {false, true, false, false}}, // trimmed, without case
        {LineSearchKind::Relative, "sales", {false, false, false, false}},         // case counts
        {LineSearchKind::Relative, "روز 1500", {true, false, false, false}},       // across the joined texts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (int row = 0; row < 4; ++row) {
            QStringList texts;
            for (int col = 0; col < 5; ++col) {
                const QVariant v = model.index(row, col).data(Qt::EditRole);
                texts << (v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().toString()
                                                                          : v.toString());
            }
            EXPECT_EQ(accounts::lineMatches(c.kind, texts, QString::fromUtf8(c.text)), c.matches[row]) << row;
        }
    }
}

TEST_F(LineSearchTest, SearchFromTheCurrentPlaceContinuesAfterEachMatch)
{
    testsupport::ScriptedDialogs dialogs;
    ASSERT_TRUE(find(LineSearchKind::Relative, u"1500"_s));
    EXPECT_EQ(view.currentIndex().row(), 0);    // from the start, whatever line was current
    EXPECT_EQ(view.currentIndex().column(), 3); // the first column holding the text: the debit
    // A match switches the search to "from current", which is why the repeated calls below move on
    // to rows 1, 2 and 3 instead of finding row 0 again.
    EXPECT_TRUE(search->FromCurrent->isChecked());
    ASSERT_TRUE(search->search(LineSearchKind::Relative));
    EXPECT_EQ(view.currentIndex().row(), 1);
    ASSERT_TRUE(search->search(LineSearchKind::Relative));
    EXPECT_EQ(view.currentIndex().row(), 2);
    ASSERT_TRUE(search->search(LineSearchKind::Relative));
    EXPECT_EQ(view.currentIndex().row(), 3);
    EXPECT_EQ(view.currentIndex().column(), 2); // found in the description

    // After the last match: the message, and the grid back on the line it was on.
    dialogs.answer(MrOk);
    EXPECT_FALSE(search->search(LineSearchKind::Relative));
    EXPECT_EQ(view.currentIndex().row(), 3);
    // Clearing this flag is what sends the next search back to row 0, although the current line is
    // still row 3.
    EXPECT_FALSE(search->FindVlaueInRecord);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.contains(accounts::VoucherLineSearch::NotFoundText()));
    // The text stays selected after a failure, so typing replaces it.
    EXPECT_EQ(search->EdSearch->selectedText(), u"1500"_s);

    // The failed search cleared the found flag: the next one starts from the top again.
    ASSERT_TRUE(search->search(LineSearchKind::Relative));
    EXPECT_EQ(view.currentIndex().row(), 0);
}

TEST_F(LineSearchTest, NotFoundKeepsTheCurrentLineAndEmptyTextDoesNothing)
{
    testsupport::ScriptedDialogs dialogs;
    view.setCurrentIndex(model.index(2, 1));
    dialogs.answer(MrOk);
    // 150 is part of 1500 but is no whole text in any line, so the absolute search fails.
    EXPECT_FALSE(find(LineSearchKind::Absolute, u"150"_s));
    EXPECT_EQ(view.currentIndex(), model.index(2, 1));
    EXPECT_FALSE(search->FromCurrent->isChecked()); // stays on "from the start"

    // Only one answer was scripted, and the count of shown dialogs stays at the one from the
    // failed search above.
    EXPECT_FALSE(find(LineSearchKind::Absolute, QString())); // no message either
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

// Parameterized tests run only when instantiated; the plain TEST and TEST_F cases above do not
// depend on this line.
OUTLET_ON_FORM_ENGINES(VoucherEditorCommonTest);

} // namespace
