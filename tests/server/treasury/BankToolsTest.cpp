// Gateways, payment tools and store cash boxes of a bank on both engines: every procedure's codes, the
// terminal number kept as text, a stored password kept by an empty value.

#include "server/parties/PartiesFixture.h"

#include "server/treasury/BankTools.h"
#include "server/treasury/TreasuryProcedures.h"
#include "server/treasury/TreasuryServer.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::treasury;

namespace
{

// A bank with code 1000 is created first, and the tests then hang gateways, terminals and a store
// cash box on it through the stored procedures. gateway() and terminal() build a complete,
// acceptable parameter set, and a case replaces just the values it is about. The tables run in
// order against one database, so a later case may need the rows of an earlier one. After each
// table the stored rows are read back as text, which shows that the refused calls left nothing
// behind.
class BankToolsTest : public PartiesFixture
{
public:
    void SetUp() override
    {
        // The treasury server is registered ahead of the base SetUp, and New_Bank is called after
        // both.
        server::treasury::registerTreasuryServer();
        PartiesFixture::SetUp();
        // A fatal check, because the later cases name this bank and their codes would mean nothing
        // without it.
        ASSERT_EQ(call(u"New_Bank;1"_s, {{u"B_CODE"_s, u"1000"_s},
                                         {u"B_NAME"_s, u"ملت"_s},
                                         {u"B_SHOBE"_s, u"مرکزي"_s},
                                         {u"B_JARY"_s, u"1"_s},
                                         {u"B_BYMOJODY"_s, 0},
                                         {u"B_Active"_s, 1}}),
                  BankCreated);
    }
    static engine::Params gateway(const QString& id, engine::Params more = {})
    {
        // The second map wins over the first: gateway("G2", {B_Code: "9"}) keeps the valid name,
        // user and password and differs in the bank alone, so a refusal can be put down to that
        // one value.
        return with({{u"B_Code"_s, u"1000"_s},
                     {u"PayLinkID"_s, id},
                     {u"PayLinkName"_s, u"درگاه"_s},
                     {u"PayLinkKind"_s, u"ESP"_s},
                     {u"UserName"_s, u"shop"_s},
                     {u"Pass"_s, u"vxdp2:sealed"_s},
                     {u"Desc"_s, QVariant()},
                     {u"Active"_s, true}},
                    more);
    }
    static engine::Params terminal(const QString& tid, engine::Params more = {})
    {
        // Unlike the gateway set, the key here is TID, the number whose text form the tests watch.
        // A case that renumbers a tool adds O_TID for the old number, while TID carries the new
        // one.
        return with({{u"B_Code"_s, u"1000"_s},
                     {u"TID"_s, tid},
                     {u"TAcceptorNu"_s, u""_s},
                     {u"TKind"_s, u"1"_s},
                     {u"TUserName"_s, u"u"_s},
                     {u"TPass"_s, u"vxdp2:first"_s},
                     {u"TIinn"_s, QVariant()}},
                    more);
    }
};

TEST_P(BankToolsTest, GatewayCreationAnswersEachCode)
{
    // Order matters. "Code taken" needs the G1 made just before it. G2 is refused three times and
    // then created with the same code, so none of those refusals can have reserved it.
    const struct {
        const char* what;
        engine::Params params;
        int expected;
    } cases[] = {
        {"created", gateway(u"G1"_s), GatewayCreated},
        {"code taken", gateway(u"G1"_s, {{u"PayLinkName"_s, u"ديگر"_s}}), GatewayCodeTaken},
        {"no such bank", gateway(u"G2"_s, {{u"B_Code"_s, u"9"_s}}), GatewayRefused},
        {"no user name", gateway(u"G2"_s, {{u"UserName"_s, u" "_s}}), GatewayRefused},
        {"no password", gateway(u"G2"_s, {{u"Pass"_s, QVariant()}}), GatewayRefused},
        {"a second code", gateway(u"G2"_s), GatewayCreated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(u"New_BankEPaymenr;1"_s, c.params), c.expected);
    }
    // Two rows in creation order are the whole table. The text also shows that the password is
    // stored exactly as handed over and that the boolean true reads back as 1 on both engines.
    EXPECT_EQ(column(uR"sql(SELECT PayLinkID || ':' || Pass || ':' || PayLinkKind || ':' || Active
                            FROM Bank_EPayment ORDER BY RowID)sql"_s),
              (QStringList{u"G1:vxdp2:sealed:ESP:1"_s, u"G2:vxdp2:sealed:ESP:1"_s}));
}

TEST_P(BankToolsTest, PaymentToolsAnswerEachCodeAndKeepTheNumberAsText)
{
    // The rows build on each other. "007" and "7" are both created, so a numeric comparison would
    // already fail the second case. Moving "007" onto "7" is refused because "7" exists. Deleting
    // "7" must then leave "007" in place, and deleting it again finds nothing, which comparing the
    // numbers by value would get wrong as well.
    const struct {
        const char* what;
        const char* proc;
        engine::Params params;
        int expected;
    } cases[] = {
        {"created", "New_Bank_Terminal;1", terminal(u"007"_s), TerminalDone},
        {"another number that reads the same", "New_Bank_Terminal;1", terminal(u"7"_s), TerminalDone},
        {"number taken", "New_Bank_Terminal;1", terminal(u"007"_s), TerminalRefused},
        {"no such bank", "New_Bank_Terminal;1", terminal(u"8"_s, {{u"B_Code"_s, u"9"_s}}), TerminalRefused},
        {"no number", "New_Bank_Terminal;1", terminal(u" "_s), TerminalRefused},
        {"changed, password kept", "Edit_Bank_Terminal;1",
         terminal(u"007"_s, {{u"TPass"_s, QVariant()}, {u"TIinn"_s, u"55"_s}}), TerminalDone},
        {"change of a missing tool", "Edit_Bank_Terminal;1", terminal(u"9"_s), TerminalRefused},
        {"renumbered onto another tool", "Edit_Bank_Terminal;1", terminal(u"7"_s, {{u"O_TID"_s, u"007"_s}}),
         TerminalRefused},
        {"deleted as text",
         "Del_Bank_Terminal;1",
         {{u"B_Code"_s, u"1000"_s}, {u"TID"_s, u"7"_s}},
         TerminalDone},
        {"delete of a missing tool",
         "Del_Bank_Terminal;1",
         {{u"B_Code"_s, u"1000"_s}, {u"TID"_s, u"7"_s}},
         TerminalRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(QLatin1String(c.proc), c.params), c.expected);
    }
    // Empty acceptor and switch numbers are stored as none; the stored password survived the change.
    EXPECT_EQ(column(uR"sql(SELECT TID || ':' || TKind || ':' || COALESCE(TAcceptorNu, '-') || ':' ||
                            COALESCE(TIinn, '-') || ':' || TPass FROM Bank_Terminal)sql"_s),
              QStringList{u"007:1:-:55:vxdp2:first"_s});
    // The counterpart of the kept password: a value that is given does replace the stored one.
    ASSERT_EQ(call(u"Edit_Bank_Terminal;1"_s, terminal(u"007"_s, {{u"TPass"_s, u"vxdp2:second"_s}})),
              TerminalDone);
    EXPECT_EQ(column(uR"sql(SELECT TPass FROM Bank_Terminal)sql"_s), QStringList{u"vxdp2:second"_s});
}

TEST_P(BankToolsTest, StoreCashBoxAnswersEachCode)
{
    // No condition is needed, since the bank made in SetUp is the one whose account is wanted. The
    // account code is read from the row instead of being written out, because the procedure chose
    // it.
    const QString account = db->scalar(uR"sql(SELECT B_Acc_Code FROM Bank)sql"_s).toString();
    // The second case repeats the first call unchanged, so only the row already stored can turn
    // the answer from created to taken.
    const struct {
        const char* what;
        QString account;
        int expected;
    } cases[] = {
        {"registered", account, CashSandoghCreated},
        {"already a store cash box", account, CashSandoghTaken},
        {"a heading", u"10010002"_s, CashSandoghRefused},
        {"no account", QString(), CashSandoghRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call(u"New_CashSandogh;1"_s,
                       {{u"Cs_AccCode"_s, c.account}, {u"Cs_Alias"_s, u"ملت"_s}, {u"Cs_IsActive"_s, 1}}),
                  c.expected);
    }
    // One row after four calls: neither the repeat nor the two refusals added a cash box.
    EXPECT_EQ(
        column(uR"sql(SELECT Cs_AccCode || ':' || Cs_Alias || ':' || Cs_IsActive FROM CashSandogh)sql"_s),
        QStringList{account + u":ملت:1"_s});
}

OUTLET_ON_ALL_ENGINES(BankToolsTest);

} // namespace
