// The level search: the accounts of each level under the typed prefix, every account, its filter
// patterns and the refusal of an empty list.
#include "AccountPickersFixture.h"

#include "accounts/USearchCode.h"

#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

class USearchCodeTest : public AccountPickersFixture
{
protected:
    std::unique_ptr<TFSearchCode> search(TSearchType type, const QString& prefix,
                                         const QString& user = u"5001"_s)
    {
        return std::make_unique<TFSearchCode>(&conn, user, type, prefix);
    }
    static QStringList codes(const TFSearchCode& s) { return column(*s.CRDBGrid1->model()); }
};

TEST_P(USearchCodeTest, EachTypeListsItsLevelUnderThePrefix)
{
    account(u"1001000100001"_s, u"صندوق"_s, u"10010001"_s, 4);
    account(u"1001000200001"_s, u"بانک"_s, u"10010002"_s, 4);
    struct Case {
        TSearchType type;
        const char* prefix;
        const char* user;
        QStringList codes;
    } cases[] = {
        {SGoroh, "", "5001", list({"1", "2", "3", "4", "5", "6", "9"})},
        {SGoroh, "", "5003", list({"1", "2"})},
        {SKoll, "1", "5001", list({"1001", "1002", "1003"})},
        {SKoll, "7", "5001", {}},
        {SMoein, "2002", "5001", list({"20020001", "20020002", "20020003"})},
        {STafzil, "10010001", "5001", list({"1001000100001"})},
        {SKoll, "1", "7777", {}}, // no Users row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " " + c.user);
        EXPECT_EQ(codes(*search(c.type, QString::fromLatin1(c.prefix), QString::fromLatin1(c.user))),
                  c.codes);
    }
    const QStringList all = codes(*search(AllCode, {}));
    EXPECT_EQ(all.size(), scalar(uR"sql(SELECT COUNT(*) FROM Accounting_Code)sql"_s));
    EXPECT_TRUE(all.contains(u"1"_s) && all.contains(u"1001000200001"_s)) << "headings and details alike";
}

TEST_P(USearchCodeTest, APrefixIsAValueNeverStatementText)
{
    EXPECT_TRUE(codes(*search(SKoll, u"1' OR '1'='1"_s)).isEmpty());
}

TEST_P(USearchCodeTest, FiltersMatchTheirPatternWithoutCase)
{
    account(u"1001000100001"_s, u"Bank Melli Branch"_s, u"10010001"_s, 4);
    account(u"1001000100002"_s, u"melli bank"_s, u"10010001"_s, 4);
    account(u"1001000100003"_s, u"Bank  Melli"_s, u"10010001"_s, 4);
    struct Case {
        const char* name;
        const char* code;
        QStringList codes;
    } cases[] = {
        {"bank+melli", "", list({"1001000100001", "1001000100003"})}, // the first word, later the second
        {"melli-bank", "", list({"1001000100002"})},
        {"bank melli", "", list({"1001000100001"})},    // a blank is part of the text
        {"  MELLI bank ", "", list({"1001000100002"})}, // trimmed
        {"", "100002", list({"1001000100002"})},
        {"", "", list({"1001000100001", "1001000100002", "1001000100003"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = search(STafzil, u"10010001"_s);
        s->Edit1->setText(QString::fromLatin1(c.code));
        s->Edit2->setText(QString::fromLatin1(c.name));
        if (!*c.name)
            s->Edit1->setText(QString::fromLatin1(c.code)); // the code box changed last
        EXPECT_EQ(codes(*s), c.codes);
    }
}

TEST_P(USearchCodeTest, ActivationPutsThePrefixInTheCodeBox)
{
    auto s = search(SMoein, u"2001"_s);
    s->FormActivate();
    EXPECT_EQ(s->Edit1->text(), u"2001"_s);
    EXPECT_EQ(codes(*s), list({"20010001", "20010002", "20010008", "20010009"}));
}

TEST_P(USearchCodeTest, ConfirmRefusesAnEmptyListAndAnswersTheCurrentRow)
{
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    auto empty = search(SKoll, u"8"_s);
    EXPECT_FALSE(empty->dxButton2Click());
    EXPECT_EQ(empty->result(), 0);
    EXPECT_EQ(texts(dialogs), QStringList{u"سطح حسابداري مورد نظر شما حاوي هيچ حسابي نمي باشد."_s});

    auto s = search(SKoll, u"2"_s);
    s->setCurrentRow(1);
    EXPECT_TRUE(s->dxButton2Click());
    EXPECT_EQ(s->result(), MrOk);
    const SearchCodeChoice c = s->Selected();
    EXPECT_EQ(c.Acc_Code, u"2002"_s);
    EXPECT_EQ(c.Acc_Name, u"حقوق و مزاياي پرسنل"_s);
    EXPECT_EQ(c.Acc_Level, 2);
    EXPECT_TRUE(c.Has_Child);
}

} // namespace

OUTLET_ON_FORM_ENGINES(USearchCodeTest);
