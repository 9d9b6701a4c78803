// The bank, cash-box, income and expense procedures on both engines: their codes as tables, the accounts
// and opening lines they write, deletion refusals, two workstations at once and the code proposal.

#include "server/parties/PartiesFixture.h"

#include "server/treasury/TreasuryProcedures.h"
#include "server/treasury/TreasuryServer.h"

#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace server::treasury;

namespace
{

// The static builders return a full parameter set for one procedure, and a test changes single
// values through with(). The tests run against db and inst, which freshYear swaps for new ones, so
// a value read from an earlier year, such as an account code or a line ID, must not be carried
// across that call.
class TreasuryProceduresTest : public PartiesFixture
{
public:
    // Registration comes before the base SetUp, so that whatever the base prepares already finds
    // the treasury's part registered.
    void SetUp() override
    {
        server::treasury::registerTreasuryServer();
        PartiesFixture::SetUp();
    }
    // Each case of a table gets a year database of its own, in an installation of its own: a copy of the
    // test template takes its spare year, where a second year in the same installation built every table.
    void freshYear(int)
    {
        // The name comes from m_years, not from the argument, which is ignored. Callers that
        // restart their own count at 1 still get a new name: after the seven cash-box cases the
        // first income case passes 1 and gets Case_8.
        const QString name = u"Case_%1"_s.arg(++m_years);
        // The connection is let go before the installation it belongs to is replaced and
        // destroyed.
        db.reset();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(name, engine::DatabaseKind::Year);
        db = inst->connect(name);
    }
    // Parameters of New_Bank;1. Office and account number are the same in each set, so two banks
    // built with one name clash unless B_JARY is changed. An opening of 0 means no opening
    // balance.
    static engine::Params bank(const QString& code, const QString& name, qint64 opening = 0)
    {
        return {{u"B_CODE"_s, code},         {u"B_NAME"_s, name},
                {u"B_SHOBE"_s, u"مرکزي"_s},  {u"B_JARY"_s, u"100/1"_s},
                {u"B_NOTE"_s, QVariant()},   {u"B_TEL"_s, QVariant()},
                {u"B_FAX"_s, QVariant()},    {u"B_ADD"_s, QVariant()},
                {u"B_BYMOJODY"_s, opening},  {u"B_L_BALANCE"_s, QVariant()},
                {u"B_NuCard"_s, QVariant()}, {u"B_NuIBAN"_s, QVariant()},
                {u"B_Active"_s, 1}};
    }
    // Parameters of Edit_Bank;1: B_Code finds the bank and the N_B_ values replace what it holds.
    // Since the whole set is sent, an edit meant to keep the opening balance must pass the same
    // amount again; leaving the argument out asks for 0.
    static engine::Params editBank(const QString& code, const QString& name, qint64 opening = 0)
    {
        return {{u"B_Code"_s, code},         {u"N_B_Name"_s, name},         {u"N_B_Shobe"_s, u"مرکزي"_s},
                {u"N_B_Note"_s, QVariant()}, {u"N_B_Jary"_s, u"100/1"_s},   {u"N_B_Tel"_s, QVariant()},
                {u"N_B_Fax"_s, QVariant()},  {u"N_B_Add"_s, QVariant()},    {u"N_B_BYMojody"_s, opening},
                {u"N_B_L_Balance"_s, 0},     {u"N_B_NuCard"_s, QVariant()}, {u"N_B_NuIBAN"_s, QVariant()},
                {u"N_B_Active"_s, 1}};
    }
    static engine::Params sandogh(const QString& code, const QString& name, qint64 opening = 0)
    {
        return {{u"S_CODE"_s, code},
                {u"S_NAME"_s, name},
                {u"S_NOTE"_s, QVariant()},
                {u"S_BYMOJODY"_s, opening},
                {u"S_L_BALANCE"_s, QVariant()}};
    }
    // O_S_Code only finds the cash box; the set has no parameter for a new code. As with editBank,
    // the default opening of 0 is a request to clear the balance, not to keep it.
    static engine::Params editSandogh(const QString& code, const QString& name, qint64 opening = 0)
    {
        return {{u"O_S_Code"_s, code},
                {u"N_S_Name"_s, name},
                {u"N_S_Note"_s, QVariant()},
                {u"N_S_BYMojody"_s, opening}};
    }
    // New_Daramad (prefix "D") or New_Hazineh ("H").
    static engine::Params incomeExpense(const char* prefix, const QString& code, const QString& name)
    {
        // The prefix makes the parameter names, so "D" gives D_CODE and "H" gives H_CODE; it has
        // to match the procedure being called.
        const QString p = QLatin1String(prefix);
        return {{p + u"_CODE"_s, code},
                {p + u"_NAME"_s, name},
                {p + u"_NOTE"_s, u"  "_s},
                {p + u"_L_BALANCE"_s, QVariant()}};
    }
    // Gives the account kept on the bank's own row, the one under the current-account heading
    // 10010002. The accounts under the other two headings are found in Bank_Acc.
    QString bankAccount(const QString& code)
    {
        return db->scalar(uR"sql(SELECT B_Acc_Code FROM Bank WHERE B_Code = :C)sql"_s, {{u"C"_s, code}})
            .toString();
    }
    // The opening voucher is the one numbered -1. Without COALESCE the sum over no lines would be
    // null instead of 0.
    qint64 openingDebit()
    {
        return count(uR"sql(SELECT COALESCE(SUM(BEDEH), 0) FROM Sanad WHERE Num = -1)sql"_s);
    }
    qint64 openingCredit()
    {
        return count(uR"sql(SELECT COALESCE(SUM(BESTAN), 0) FROM Sanad WHERE Num = -1)sql"_s);
    }
    int m_years = 0;
    // A table name can't be bound as a parameter, so it is put into the statement's text; pass
    // only names written in the tests.
    qint64 rows(const char* table)
    {
        return count(uR"sql(SELECT COUNT(*) FROM %1)sql"_s.arg(QLatin1String(table)));
    }
};

// One row of a case table: a state to prepare, the parameters that differ from the table's base
// set, and the answer expected.
struct ProcCase {
    const char* what;
    // May be left empty. An empty std::function throws when called, so the loops test it first.
    std::function<void(TreasuryProceduresTest&)> before;
    engine::Params change;
    int expected;
};

// Runs each case in a new year: prepare, count, call, compare the answer, and after a refusal
// count again. When it returns, db is still connected to the last case's year.
void runCreationCases(TreasuryProceduresTest& t, const char* proc, const engine::Params& base,
                      std::initializer_list<ProcCase> cases, const char* table)
{
    int n = 0;
    for (const ProcCase& c : cases) {
        SCOPED_TRACE(c.what);
        t.freshYear(++n);
        // A failed ASSERT inside the lambda leaves only the lambda, so the call below still runs
        // and may report a second failure that follows from the first.
        if (c.before)
            c.before(t);
        // Counted after the preparation, because that may write rows itself. In "code taken" the
        // first bank is already there, so the refusal must leave one bank, not none.
        const qint64 kept = t.rows(table);
        const qint64 accounts = t.rows("Accounting_Code");
        const qint64 lines = t.rows("Sanad");
        EXPECT_EQ(t.call(QLatin1String(proc), TreasuryProceduresTest::with(base, c.change)), c.expected);
        // An answer above zero means the row was created, so the counts are expected to grow and
        // are not compared.
        if (c.expected > 0)
            continue;
        EXPECT_EQ(t.rows(table), kept);
        EXPECT_EQ(t.rows("Accounting_Code"), accounts);
        EXPECT_EQ(t.rows("Sanad"), lines);
    }
}

TEST_P(TreasuryProceduresTest, NewBankAnswersEachCodeAndARefusalWritesNothing)
{
    // Laid over the base set, whose opening is 0. Only the cases given this amount need the
    // opening voucher and the capital account; a final opening voucher doesn't stop a bank without
    // a balance.
    const engine::Params balance{{u"B_BYMOJODY"_s, qint64(5'000'000)}};
    // Makes a preparation step that creates another bank first. The inner lambda copies what it
    // uses, since it runs long after this call has returned. Names go through fromUtf8 because
    // Persian text can't be read as Latin-1.
    const auto other = [](const char* code, const char* name, engine::Params more = {}) {
        return [=](TreasuryProceduresTest& t) {
            ASSERT_EQ(t.call(u"New_Bank;1"_s, with(bank(QLatin1String(code), QString::fromUtf8(name)), more)),
                      BankCreated);
        };
    };
    // Each case differs from the base in one respect, so that only one refusal can apply. "Code
    // taken" uses another name, and "name taken" another code. The same name at number 200 instead
    // of 100/1 is accepted, so name, office and number count together. The card " 6037 " clashes
    // with "6037", so outer blanks don't make a card different, and two banks with no card don't
    // clash.
    runCreationCases(
        *this, "New_Bank;1", bank(u"1000"_s, u"ملت"_s),
        {
            {"created", {}, {}, BankCreated},
            {"opening voucher final", [](TreasuryProceduresTest& t) { t.finaliseOpeningVoucher(); }, balance,
             BankOpeningFinal},
            {"final opening voucher without a balance",
             [](TreasuryProceduresTest& t) { t.finaliseOpeningVoucher(); },
             {},
             BankCreated},
            {"no capital account",
             [](TreasuryProceduresTest& t) {
                 // An opening balance is posted against the capital account, so without one the
                 // balance has no other side.
                 t.db->exec(uR"sql(UPDATE AutoHesab SET AccCode_Sarmayeh = NULL)sql"_s);
             },
             balance, BankNoCapitalAccount},
            {"code taken", other("1000", "صادرات"), {}, BankCodeTaken},
            {"name, office and number taken", other("1001", "ملت"), {}, BankNameTaken},
            {"same name at another number", other("1001", "ملت"), {{u"B_JARY"_s, u"200"_s}}, BankCreated},
            {"no bank heading",
             [](TreasuryProceduresTest& t) {
                 t.db->exec(uR"sql(UPDATE AutoCode SET Acc_Bank_Jary = NULL)sql"_s);
             },
             {},
             BankNoHeading},
            {"card taken",
             other("1001", "صادرات", {{u"B_NuCard"_s, u"6037"_s}}),
             {{u"B_NuCard"_s, u" 6037 "_s}},
             BankCardTaken},
            {"IBAN taken",
             other("1001", "صادرات", {{u"B_NuIBAN"_s, u"IR01"_s}}),
             {{u"B_NuIBAN"_s, u"IR01"_s}},
             BankIbanTaken},
            {"two banks without a card", other("1001", "صادرات"), {}, BankCreated},
            {"bank heading posted",
             [](TreasuryProceduresTest& t) {
                 // A line posted on the heading 10010002 itself, in an ordinary voucher. A heading
                 // that carries postings can't be split into detail accounts any more.
                 t.db->exec(
                     uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH) VALUES (9, '10010002', 0, 1))sql"_s);
             },
             {},
             BankHeadingPosted},
            {"charges heading takes no details",
             [](TreasuryProceduresTest& t) {
                 // The charges heading is only one of the three a bank needs, yet its failure must
                 // undo the whole creation. The counts in runCreationCases would show an account
                 // left under another heading.
                 t.db->exec(uR"sql(UPDATE AutoCode SET Acc_Bank_Hazineh = '40030001')sql"_s);
             },
             {},
             BankAccountFailed},
        },
        "Bank");
}

TEST_P(TreasuryProceduresTest, ABankGetsAnAccountUnderEachBankHeadingAndItsOpeningBalance)
{
    ASSERT_EQ(call(u"New_Bank;1"_s, with(bank(u"1000"_s, u"ملت"_s, 5'000'000), {{u"B_NuCard"_s, u""_s}})),
              BankCreated);
    const QString current = bankAccount(u"1000"_s);
    // The account code is the heading followed by a five-digit number: 10010002 and 00001 give
    // 1001000200001.
    EXPECT_EQ(current, u"1001000200001"_s);
    EXPECT_EQ(
        column(uR"sql(SELECT P_Code || ':' || Acc_Code FROM Bank_Acc WHERE B_Code = '1000'
                            ORDER BY P_Code)sql"_s),
        (QStringList{u"10010002:1001000200001"_s, u"10020003:1002000300001"_s, u"60010005:6001000500001"_s}));
    EXPECT_EQ(column(uR"sql(SELECT Acc_Name FROM Accounting_Code WHERE Acc_Code = '1002000300001')sql"_s),
              QStringList{u"ملت"_s});
    EXPECT_TRUE(db->scalar(uR"sql(SELECT B_NuCard FROM Bank)sql"_s).isNull());
    // The opening voucher holds the balance on the bank against the capital account, balanced.
    EXPECT_EQ(
        column(uR"sql(SELECT Acc_Code || ':' || Type || ':' || (BEDEH + BESTAN) FROM Sanad WHERE Num = -1
                            ORDER BY Type)sql"_s),
        (QStringList{current + u":0:5000000"_s, kCapital + u":1:5000000"_s}));
    EXPECT_EQ(openingDebit(), openingCredit());

    // The same amount leaves the lines alone; a new one replaces them.
    const QStringList ids = column(uR"sql(SELECT ID FROM Sanad WHERE Num = -1 ORDER BY ID)sql"_s);
    // The edit changes the name and keeps the amount. Comparing line IDs shows that the lines were
    // not touched; lines deleted and written again with equal amounts would pass a check on sums.
    ASSERT_EQ(call(u"Edit_Bank;1"_s, editBank(u"1000"_s, u"ملت 2"_s, 5'000'000)), BankEdited);
    EXPECT_EQ(column(uR"sql(SELECT ID FROM Sanad WHERE Num = -1 ORDER BY ID)sql"_s), ids);
    // DISTINCT gives a single row only if all the bank's accounts took the new name.
    EXPECT_EQ(column(uR"sql(SELECT DISTINCT Acc_Name FROM Accounting_Code WHERE Acc_Code IN
                            (SELECT Acc_Code FROM Bank_Acc))sql"_s),
              QStringList{u"ملت 2"_s});
    ASSERT_EQ(call(u"Edit_Bank;1"_s, editBank(u"1000"_s, u"ملت 2"_s, 7'000'000)), BankEdited);
    EXPECT_NE(column(uR"sql(SELECT ID FROM Sanad WHERE Num = -1 ORDER BY ID)sql"_s), ids);
    // The total is 7,000,000 and not 12,000,000, so the old lines were removed before or as the
    // new ones were written.
    EXPECT_EQ(openingDebit(), 7'000'000);
    EXPECT_EQ(openingCredit(), 7'000'000);

    // A final opening voucher refuses a new amount, not an edit that keeps it.
    db->exec(uR"sql(UPDATE HeadS SET Fiexd = 1 WHERE A_Num = -1)sql"_s);
    EXPECT_EQ(call(u"Edit_Bank;1"_s, editBank(u"1000"_s, u"ملت 3"_s, 1'000)), EditBankOpeningFinal);
    EXPECT_EQ(call(u"Edit_Bank;1"_s, editBank(u"1000"_s, u"ملت 3"_s, 7'000'000)), BankEdited);
    // The bank still has its 7,000,000 in the opening voucher, and deleting it would have to take
    // those lines out of a final voucher.
    EXPECT_EQ(call(u"del_Bank;1"_s, {{u"B_CODE"_s, u"1000"_s}}), DelBankOpeningFinal);
}

TEST_P(TreasuryProceduresTest, EditBankAnswersEachCode)
{
    // Bank 1001 owns the name, card and IBAN that the cases try to give to bank 1000. Its office
    // and number equal those of 1000, so taking over the name alone is enough for a clash.
    const auto seed = [](TreasuryProceduresTest& t) {
        ASSERT_EQ(t.call(u"New_Bank;1"_s, bank(u"1000"_s, u"ملت"_s)), BankCreated);
        ASSERT_EQ(t.call(u"New_Bank;1"_s, with(bank(u"1001"_s, u"صادرات"_s),
                                               {{u"B_NuCard"_s, u"6037"_s}, {u"B_NuIBAN"_s, u"IR01"_s}})),
                  BankCreated);
    };
    const engine::Params dormant{{u"N_B_Active"_s, 0}};
    const ProcCase cases[] = {
        {"edited", {}, {}, BankEdited},
        {"no such bank", {}, {{u"B_Code"_s, u"4000"_s}}, EditBankMissing},
        {"name, office and number of another bank", {}, {{u"N_B_Name"_s, u"صادرات"_s}}, EditBankNameTaken},
        {"card of another bank", {}, {{u"N_B_NuCard"_s, u"6037"_s}}, EditBankCardTaken},
        {"IBAN of another bank", {}, {{u"N_B_NuIBAN"_s, u"IR01"_s}}, EditBankIbanTaken},
        {"dormant without a balance", {}, dormant, BankEdited},
        {"dormant with a balance",
         [](TreasuryProceduresTest& t) { t.post(t.bankAccount(u"1000"_s), u"40020001"_s, 10'000); }, dormant,
         BankDormantWithBalance},
        {"dormant while a shareholder keeps shares there",
         [](TreasuryProceduresTest& t) {
             // Only the link is written, with no posting, so the account's balance stays zero and
             // the refusal can come only from the shareholder.
             t.db->exec(uR"sql(INSERT INTO SahamDaran (Sh_Code, Sh_Name) VALUES ('1', 'سهامدار'))sql"_s);
             t.db->exec(
                 uR"sql(INSERT INTO Sahamdaran_Acc (Sh_Code, P_Code, Acc_Code) VALUES ('1', '10010002', :A))sql"_s,
                 {{u"A"_s, t.bankAccount(u"1000"_s)}});
         },
         dormant, BankDormantShareholder},
    };
    int n = 0;
    for (const ProcCase& c : cases) {
        SCOPED_TRACE(c.what);
        freshYear(++n);
        // The banks are created again for each case, as freshYear leaves a year without them.
        seed(*this);
        if (c.before)
            c.before(*this);
        EXPECT_EQ(call(u"Edit_Bank;1"_s, with(editBank(u"1000"_s, u"ملت"_s), c.change)), c.expected);
        if (c.expected != BankEdited) {
            // Name and active flag are read as one text, "ملت" followed by 1. A refused edit must
            // have changed neither, even when the refusal concerns another field.
            EXPECT_EQ(column(uR"sql(SELECT B_Name || B_Active FROM Bank WHERE B_Code = '1000')sql"_s),
                      QStringList{u"ملت1"_s});
        }
    }
}

TEST_P(TreasuryProceduresTest, DeletionsAnswerTurnoverAndEachUse)
{
    const auto shareholder = [](TreasuryProceduresTest& t, const QString& account) {
        t.db->exec(uR"sql(INSERT INTO SahamDaran (Sh_Code, Sh_Name) VALUES ('1', 'سهامدار'))sql"_s);
        t.db->exec(uR"sql(INSERT INTO Sahamdaran_Acc (Sh_Code, P_Code, Acc_Code) VALUES ('1', 'x', :A))sql"_s,
                   {{u"A"_s, account}});
    };
    // There is no WHERE, so this relies on the table holding one row, which is so because each
    // case creates one record in a new year.
    const auto accountOf = [](TreasuryProceduresTest& t, const char* table, const char* column) {
        return t.db->scalar(uR"sql(SELECT %1 FROM %2)sql"_s.arg(QLatin1String(column), QLatin1String(table)))
            .toString();
    };
    // One row of the deletion table. A null create means that nothing is made first. The key names
    // the code parameter in both procedures, so the code to delete is read from the creation's own
    // parameters.
    struct DelCase {
        const char* what;
        const char* create;
        engine::Params params;
        const char* del;
        const char* key;
        std::function<void(TreasuryProceduresTest&)> before;
        int expected;
    };
    // The account is looked up when the step runs, not when the table is built, since no record
    // exists at that time.
    const auto post = [&](const char* table, const char* column) {
        return [=](TreasuryProceduresTest& t) { t.post(accountOf(t, table, column), u"30010001"_s, 10'000); };
    };
    // Puts the account into an invoice addition without posting to it, so the refusal comes from
    // that use and not from turnover.
    const auto ou = [&](const char* table, const char* column) {
        return [=](TreasuryProceduresTest& t) {
            t.db->exec(
                uR"sql(INSERT INTO OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) VALUES (0, 0, :A, 'x'))sql"_s,
                {{u"A"_s, accountOf(t, table, column)}});
        };
    };
    // Bank and cash box start with 50,000, so their deletion has opening lines to remove. Opening
    // lines don't count as turnover: the plain deletion succeeds with them, while a posting made
    // by post() refuses it.
    const engine::Params b = bank(u"1000"_s, u"ملت"_s, 50'000), s = sandogh(u"2000"_s, u"صندوق"_s, 50'000),
                         d = incomeExpense("D", u"30000"_s, u"درآمد"_s),
                         h = incomeExpense("H", u"25000"_s, u"هزينه"_s);
    const DelCase cases[] = {
        {"bank deleted with its opening balance", "New_Bank;1", b, "del_Bank;1", "B_CODE", {}, BankDeleted},
        {"bank with turnover", "New_Bank;1", b, "del_Bank;1", "B_CODE", post("Bank", "B_Acc_Code"),
         DelBankTurnover},
        {"bank of a shareholder", "New_Bank;1", b, "del_Bank;1", "B_CODE",
         [&](TreasuryProceduresTest& t) { shareholder(t, accountOf(t, "Bank", "B_Acc_Code")); },
         DelBankShareholder},
        {"bank that is a store cash box", "New_Bank;1", b, "del_Bank;1", "B_CODE",
         [&](TreasuryProceduresTest& t) {
             // Makes the bank's account a store cash box. Deletion has no code of its own for this
             // use and answers with the general failure.
             ASSERT_EQ(t.call(u"New_CashSandogh;1"_s, {{u"Cs_AccCode"_s, accountOf(t, "Bank", "B_Acc_Code")},
                                                       {u"Cs_Alias"_s, u"ملت"_s},
                                                       {u"Cs_IsActive"_s, 1}}),
                       1);
         },
         DelBankFailed},
        {"cash box deleted", "New_Sandogh;1", s, "del_Sandogh;1", "S_CODE", {}, SandoghDeleted},
        {"cash box with turnover", "New_Sandogh;1", s, "del_Sandogh;1", "S_CODE",
         post("Sandogh", "S_Acc_Code"), DelSandoghTurnover},
        {"cash box opening final", "New_Sandogh;1", s, "del_Sandogh;1", "S_CODE",
         [](TreasuryProceduresTest& t) { t.finaliseOpeningVoucher(); }, DelSandoghOpeningFinal},
        {"cash box of a shareholder", "New_Sandogh;1", s, "del_Sandogh;1", "S_CODE",
         [&](TreasuryProceduresTest& t) { shareholder(t, accountOf(t, "Sandogh", "S_Acc_Code")); },
         DelSandoghShareholder},
        {"income deleted", "New_Daramad;1", d, "del_Daramad;1", "D_CODE", {}, IncomeExpenseDeleted},
        {"income with turnover", "New_Daramad;1", d, "del_Daramad;1", "D_CODE", post("Daramad", "D_Acc_Code"),
         DelIncomeExpenseTurnover},
        {"income in an invoice addition", "New_Daramad;1", d, "del_Daramad;1", "D_CODE",
         ou("Daramad", "D_Acc_Code"), IncomeExpenseInOu},
        {"expense deleted", "New_Hazineh;1", h, "del_Hazineh;1", "H_CODE", {}, IncomeExpenseDeleted},
        {"expense with turnover", "New_Hazineh;1", h, "del_Hazineh;1", "H_CODE",
         post("Hazineh", "H_Acc_Code"), DelIncomeExpenseTurnover},
        {"expense in an invoice addition", "New_Hazineh;1", h, "del_Hazineh;1", "H_CODE",
         ou("Hazineh", "H_Acc_Code"), IncomeExpenseInOu},
        {"no such income", nullptr, {}, "del_Daramad;1", "D_CODE", {}, DelIncomeExpenseFailed},
    };
    int n = 0;
    for (const DelCase& c : cases) {
        SCOPED_TRACE(c.what);
        freshYear(++n);
        // Counted before the record is created, so a successful deletion must bring the chart back
        // to this number.
        const qint64 chart = rows("Accounting_Code");
        // Used only by the case that creates nothing; no income has this code in a new year.
        QString code = u"9"_s;
        if (c.create) {
            ASSERT_GT(call(QLatin1String(c.create), c.params), 0);
            code = c.params.value(QLatin1String(c.key)).toString();
        }
        if (c.before)
            c.before(*this);
        // Counted after the preparation, so the posted lines are included, and a refusal that had
        // already removed the opening lines would show.
        const qint64 lines = rows("Sanad");
        EXPECT_EQ(call(QLatin1String(c.del), {{QLatin1String(c.key), code}}), c.expected);
        if (c.expected == 1) {
            // The row, its accounts and its opening lines are gone.
            EXPECT_EQ(rows("Accounting_Code"), chart);
            // Counts can't be negative, so a sum of 0 means that each table is empty.
            EXPECT_EQ(rows("Bank") + rows("Bank_Acc") + rows("Sandogh") + rows("Daramad") + rows("Hazineh"),
                      0);
            EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Num = -1)sql"_s), 0);
        } else {
            EXPECT_EQ(rows("Sanad"), lines);
        }
    }
}

TEST_P(TreasuryProceduresTest, CashBoxIncomeAndExpenseCreationAnswerEachCode)
{
    const engine::Params balance{{u"S_BYMOJODY"_s, qint64(10'000)}};
    runCreationCases(
        *this, "New_Sandogh;1", sandogh(u"2000"_s, u"صندوق"_s),
        {
            {"created", {}, {}, SandoghCreated},
            {"opening final", [](TreasuryProceduresTest& t) { t.finaliseOpeningVoucher(); }, balance,
             SandoghOpeningFinal},
            {"no capital account",
             [](TreasuryProceduresTest& t) {
                 t.db->exec(uR"sql(UPDATE AutoHesab SET AccCode_Sarmayeh = NULL)sql"_s);
             },
             balance, SandoghNoCapitalAccount},
            {"code taken",
             [](TreasuryProceduresTest& t) {
                 ASSERT_EQ(t.call(u"New_Sandogh;1"_s, sandogh(u"2000"_s, u"ديگر"_s)), 1);
             },
             {},
             SandoghCodeTaken},
            {"name taken",
             [](TreasuryProceduresTest& t) {
                 ASSERT_EQ(t.call(u"New_Sandogh;1"_s, sandogh(u"2001"_s, u"صندوق"_s)), 1);
             },
             {},
             SandoghNameTaken},
            {"no heading",
             [](TreasuryProceduresTest& t) {
                 t.db->exec(uR"sql(UPDATE AutoCode SET Acc_Sandogh = NULL)sql"_s);
             },
             {},
             SandoghNoHeading},
            {"heading posted",
             [](TreasuryProceduresTest& t) {
                 // The same state as in the bank's table, but on the cash-box heading 10010001.
                 // New_Bank has a separate answer for it, BankHeadingPosted; here it comes back as
                 // SandoghAccountFailed.
                 t.db->exec(
                     uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH) VALUES (9, '10010001', 0, 1))sql"_s);
             },
             {},
             SandoghAccountFailed},
        },
        "Sandogh");
    // Both procedures share the same answers, so one table serves them. The tuple holds what
    // differs: the procedure, its parameter prefix, the heading's column in AutoCode and the table
    // written.
    for (const auto& [proc, prefix, column, table] :
         {std::tuple{"New_Daramad;1", "D", "Acc_Daramad", "Daramad"},
          std::tuple{"New_Hazineh;1", "H", "Acc_Hazine", "Hazineh"}}) {
        SCOPED_TRACE(proc);
        const QString p = QLatin1String(prefix);
        // Creates a first record with the given code and name; each case repeats only one of the
        // two, 500 or the name, so that code and name refusals can't be confused.
        const auto again = [=](const char* code, const char* name) {
            return [=](TreasuryProceduresTest& t) {
                ASSERT_EQ(t.call(QLatin1String(proc),
                                 incomeExpense(prefix, QLatin1String(code), QString::fromUtf8(name))),
                          IncomeExpenseCreated);
            };
        };
        runCreationCases(*this, proc, incomeExpense(prefix, u"500"_s, u"اجاره"_s),
                         {
                             {"created", {}, {}, IncomeExpenseCreated},
                             {"code taken", again("500", "ديگر"), {}, IncomeExpenseCodeTaken},
                             {"name taken", again("501", "اجاره"), {}, IncomeExpenseNameTaken},
                             {"no heading",
                              [=](TreasuryProceduresTest& t) {
                                  t.db->exec(
                                      uR"sql(UPDATE AutoCode SET %1 = NULL)sql"_s.arg(QLatin1String(column)));
                              },
                              {},
                              IncomeExpenseNoHeading},
                         },
                         table);
        // A note of blanks is stored as none.
        EXPECT_TRUE(db->scalar(uR"sql(SELECT %1_Note FROM %2)sql"_s.arg(p, QLatin1String(table))).isNull());
    }
}

// All steps share one year and build on each other, so their order matters.
TEST_P(TreasuryProceduresTest, EditSandoghAnswersEachCodeAndRepostsOnlyANewAmount)
{
    ASSERT_EQ(call(u"New_Sandogh;1"_s, sandogh(u"2000"_s, u"صندوق"_s, 20'000)), SandoghCreated);
    ASSERT_EQ(call(u"New_Sandogh;1"_s, sandogh(u"2001"_s, u"ديگر"_s)), SandoghCreated);
    EXPECT_EQ(call(u"Edit_Sandogh;1"_s, editSandogh(u"2009"_s, u"x"_s)), EditSandoghMissing);
    // The amount stays at 20,000, which leaves the name as the only thing to refuse.
    EXPECT_EQ(call(u"Edit_Sandogh;1"_s, editSandogh(u"2000"_s, u"ديگر"_s, 20'000)), EditSandoghNameTaken);
    const QStringList ids = column(uR"sql(SELECT ID FROM Sanad WHERE Num = -1 ORDER BY ID)sql"_s);
    EXPECT_EQ(call(u"Edit_Sandogh;1"_s, editSandogh(u"2000"_s, u"اصلي"_s, 20'000)), SandoghEdited);
    EXPECT_EQ(column(uR"sql(SELECT ID FROM Sanad WHERE Num = -1 ORDER BY ID)sql"_s), ids);
    // An amount of 0 removes both opening lines instead of writing lines of zero.
    EXPECT_EQ(call(u"Edit_Sandogh;1"_s, editSandogh(u"2000"_s, u"اصلي"_s, 0)), SandoghEdited);
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM Sanad WHERE Num = -1)sql"_s), 0);
    // Has to follow the edit to 0, which needs an open voucher. The balance is now 0, so the 5
    // below is a new amount and is refused.
    finaliseOpeningVoucher();
    EXPECT_EQ(call(u"Edit_Sandogh;1"_s, editSandogh(u"2000"_s, u"اصلي"_s, 5)), EditSandoghOpeningFinal);
}

TEST_P(TreasuryProceduresTest, TwoConnectionsCreatingOneCodeOneGetsCodeTaken)
{
    // Each thread writes only the element with its own number and the vectors are not resized, so
    // no lock is needed. They are read after both joins.
    std::vector<int> answers(2);
    std::vector<std::string> errors(2);
    auto station = [this, &answers, &errors](int which) {
        // An exception that leaves a thread's function ends the whole process, so its text is kept
        // and checked on the main thread.
        try {
            auto c = inst->connect(u"Shop_1403"_s);
            // Each thread has its own connection. Names and account numbers differ, 0 and 1, so
            // the two calls can clash only on code 1000 and the loser can't answer with
            // BankNameTaken.
            answers[size_t(which)] = c->call(u"New_Bank;1"_s, with(bank(u"1000"_s, u"بانک %1"_s.arg(which)),
                                                                   {{u"B_JARY"_s, QString::number(which)}}))
                                         .returnValue;
        } catch (const std::exception& e) {
            errors[size_t(which)] = e.what();
        }
    };
    std::thread t1(station, 0);
    std::thread t2(station, 1);
    t1.join();
    t2.join();
    ASSERT_EQ(errors[0], "");
    ASSERT_EQ(errors[1], "");
    // Either thread may win, so the answers are sorted before they are compared.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<int>{BankCodeTaken, BankCreated}));
    // Three accounts are those of one bank: the refused call left none behind.
    EXPECT_EQ(rows("Bank_Acc"), 3);
}

TEST_P(TreasuryProceduresTest, ProposedCodeIsTheLargestNumberPlusOne)
{
    // The starting number applies only to an empty table and is no lower limit: a single cash box
    // 7 gives 8, not 2000. As text "999" would sort after "1000" and lead to 1000, which is taken;
    // as numbers the largest is 1000 and the answer 1001. "9A" is skipped, so 12 gives 13.
    const struct {
        const char* what;
        Member member;
        QStringList codes;
        const char* expected;
    } cases[] = {
        {"no bank", Member::Bank, {}, "1000"},
        {"no cash box", Member::Sandogh, {}, "2000"},
        {"no income", Member::Daramad, {}, "30000"},
        {"no expense", Member::Hazineh, {}, "25000"},
        {"compared as numbers", Member::Bank, {u"999"_s, u"1000"_s}, "1001"},
        {"a low code alone", Member::Sandogh, {u"7"_s}, "8"},
        {"codes that are not numbers passed over", Member::Hazineh, {u"12"_s, u"9A"_s}, "13"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshYear(++n);
        for (const QString& code : c.codes) {
            // Income has no branch here: its case lists no codes, so this loop doesn't run for it.
            // An income case with codes would need its own table and prefix.
            const char* table = c.member == Member::Bank      ? "Bank"
                                : c.member == Member::Sandogh ? "Sandogh"
                                                              : "Hazineh";
            const char* prefix = c.member == Member::Bank ? "B" : c.member == Member::Sandogh ? "S" : "H";
            // Written straight to the table with only code and name, so a case can hold any code
            // without the accounts that the creation procedures would add.
            db->exec(uR"sql(INSERT INTO %1 (%2_Code, %2_Name) VALUES (:C, :C))sql"_s.arg(
                         QLatin1String(table), QLatin1String(prefix)),
                     {{u"C"_s, code}});
        }
        EXPECT_EQ(proposedCode(*db, c.member), QLatin1String(c.expected));
        const char* kind = c.member == Member::Bank      ? "B"
                           : c.member == Member::Sandogh ? "S"
                           : c.member == Member::Daramad ? "D"
                                                         : "H";
        // The procedure must propose the same code as the C++ function above; it takes the member
        // as a letter and returns the code as an output parameter.
        EXPECT_EQ(db->call(u"VX_Treasury_NextCode;1"_s, {{u"Kind"_s, QLatin1String(kind)}})
                      .output(u"Code"_s)
                      .toString(),
                  QLatin1String(c.expected));
    }
}

// Runs the tests above once for each engine; freshYear reads the engine from GetParam().
OUTLET_ON_ALL_ENGINES(TreasuryProceduresTest);

} // namespace
