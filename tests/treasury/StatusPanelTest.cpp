// The status panel on a connected year: party balances as a table (equal sums give 0 and "بدون مانده
// حساب"), the bank projection (today accepted, yesterday refused, a NULL bank), a received cheque on its
// first row and after a change, an issued cheque, the scratch query pointed back, the phone book's filter
// (bound values, the birthday window across the year's end) and the panel reached through its contract.

#include "IssuedChequesFixture.h"

#include "treasury/UAlert.h"

#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/ui/Dialogs.h"
#include "core/ui/SmsServices.h"
#include "core/ui/StatusPanel.h"

#include <QComboBox>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using namespace treasury;
namespace st = server::treasury;

namespace
{

class StatusPanelTest : public IssuedChequesFixture
{
protected:
    // Posts amounts in whole units, 10000 raw each, with every party line matched by one on
    // kCapital so the voucher balances. For 70 and 20 the party gets a debit of 700000 and a
    // credit of 200000, and capital the reverse. A zero side adds no lines.
    void post(const QString& acc, qint64 debit, qint64 credit)
    {
        QVector<server::accounts::PostingLine> lines;
        if (debit > 0)
            lines += {{acc, false, debit * 10000, u"بد"_s}, {kCapital, true, debit * 10000, u"بس"_s}};
        if (credit > 0)
            lines += {{kCapital, false, credit * 10000, u"بد"_s}, {acc, true, credit * 10000, u"بس"_s}};
        // An ASSERT in a helper leaves only the helper, so after a failed posting the calling test
        // goes on and its balance checks fail too.
        ASSERT_GT(server::accounts::postVoucher(*year, lines), 0);
    }
    // The argument counts whole units, not raw ones: money(50) is the text of the balance that
    // post makes from an amount of 50.
    static QString money(qint64 rials) { return Currency::fromUnits(rials).toString(0, true); }
};

TEST_P(StatusPanelTest, PartyBalanceByItsSide)
{
    struct Case {
        const char* name;
        // The expected balance carries no sign; the side label tells the direction. 10 against 40
        // gives 30 and "بستانکار", 70 against 20 gives 50 and "بدهکار".
        qint64 debit, credit;
        QString balance, side;
    };
    const std::vector<Case> cases{{"equal sums", 50, 50, money(0), u"بدون مانده حساب"_s},
                                  {"the party owes", 70, 20, money(50), u"بدهکار"_s},
                                  {"the outlet owes", 10, 40, money(30), u"بستانکار"_s}};
    int n = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the codes 00010, 00011 and 00012, so each case has its own party and no posting of
        // one case adds to the totals of the next.
        const QString code = u"000"_s + QString::number(n++);
        ASSERT_EQ(newGuy(code, QString::fromUtf8(c.name), 0), 1);
        post(server::parties::partyAccount(*year, code, 0), c.debit, c.credit);
        TFAlert panel;
        panel.setPage(TFAlert::TAB_SHAKHS);
        panel.L_SH_CODE->setText(code);
        panel.Cala_Status_Guy();
        EXPECT_EQ(panel.LbSumBedeh->text(), money(c.debit));
        EXPECT_EQ(panel.LbSumBestan->text(), money(c.credit));
        EXPECT_EQ(panel.LbMandeh->text(), c.balance);
        EXPECT_EQ(panel.LbMandehSide->text(), c.side);
    }
}

TEST_P(StatusPanelTest, PartyChequesShownBesideTheTotals)
{
    receivedCheque(12, u"11"_s);
    issuedCheque(9, u"12"_s);
    TFAlert panel;
    // The code box is the input of Cala_Status_Guy, so it must be filled before the call. The same
    // panel is then used for a second party, which shows that a new calculation replaces the
    // figures of the first.
    panel.L_SH_CODE->setText(u"00001"_s);
    panel.Cala_Status_Guy();
    EXPECT_EQ(panel.LbSumChDar->text(), money(12));
    EXPECT_EQ(panel.LbCountRCheqe->text(), u"0"_s);
    panel.L_SH_CODE->setText(u"00002"_s);
    panel.Cala_Status_Guy();
    EXPECT_EQ(panel.LbSumChPar->text(), money(9));
}

TEST_P(StatusPanelTest, BankProjectionTodayYesterdayAndEveryBank)
{
    fund(kBank, 100);
    fund(kBox, 30);
    issuedCheque(40, u"21"_s);
    receivedCheque(25, u"22"_s);
    ScriptedDialogs dialogs;
    TFAlert panel;
    panel.setPage(TFAlert::TAB_BANK);
    // With exactly one bank in the lookup, index 0 in the cases is kBank, and the projection over
    // every bank must give the same sums as the one for that bank.
    ASSERT_EQ(panel.CbBank->count(), 1);
    EXPECT_EQ(panel.CbBank->itemData(0).toString(), kBank);
    struct Case {
        const char* name;
        int bank; // the lookup's index, -1 none
        int days; // from today
        bool accepted;
    };
    const std::vector<Case> cases{{"today, the bank", 0, 0, true},
                                  {"yesterday", 0, -1, false},
                                  {"tomorrow, no bank (every bank)", -1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The label still holds the estimate of the case before. Without clearing it, the refused
        // date could not be shown to have computed nothing.
        panel.LbEstimate->clear();
        panel.CbBank->setCurrentIndex(c.bank);
        // The dates are counted from the current day, so the cases hold on whatever day the test
        // runs.
        panel.EdCalcDate->setText(DateToSolarStr(QDate::currentDate().addDays(c.days)));
        if (!c.accepted)
            dialogs.answer(MrOk);
        EXPECT_EQ(panel.Cala_Status_Bank(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(messages(dialogs).back(), u"تاريخ مورد نظر نمي توان از تاريخ امروز کوچکتر باشد!"_s);
            EXPECT_TRUE(panel.LbEstimate->text().isEmpty()) << "nothing computed";
            continue;
        }
        EXPECT_EQ(panel.LbBankCode->text(), c.bank < 0 ? QString() : kBank);
        EXPECT_EQ(panel.LbBankMojodi->text(), money(100));
        EXPECT_EQ(panel.LbSandogh->text(), money(30));
        EXPECT_EQ(panel.LbDar->text(), money(25));
        EXPECT_EQ(panel.LbPar->text(), money(40));
        // Bank and cash box plus the cheques to collect, less the cheques to pay: 100 + 30 + 25 -
        // 40 = 115. Tomorrow gives the same figure, as all the amounts fall inside both
        // projections.
        EXPECT_EQ(panel.LbEstimate->text(), money(100 + 30 + 25 - 40));
    }
    // Month 13 and day 40 do not exist in the calendar. Such text gets its own message, not the
    // one about a date before today, and the calculation again returns false.
    panel.EdCalcDate->setText(u"1403/13/40"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(panel.Cala_Status_Bank());
    EXPECT_EQ(messages(dialogs).back(), u"يک تاريخ معتبر وارد نماييد"_s);
}

TEST_P(StatusPanelTest, ReceivedChequeOnItsFirstRowAndAfterAChange)
{
    const qint64 row = receivedCheque(15, u"31"_s);
    // The receipt number is given out by the server, so the expected value is read back through
    // the cheque's Vajh_Id and not written into the test.
    const QString voucher =
        year->scalar(
                uR"sql(SELECT H.Nu_Vajh FROM H_Vajh H JOIN Cheqe C ON C.Vajh_Id = H.Id_Vajh WHERE C.Ch_AutoId = :R)sql"_s,
                {{u"R"_s, row}})
            .toString();
    TFAlert panel;
    panel.setPage(TFAlert::TAB_CHECK);
    panel.Cala_Status_Cheqe(double(row), nullptr);
    EXPECT_EQ(panel.Received.vajh->text(), voucher);
    EXPECT_EQ(panel.Received.date->text(), DateToSolarStr(QDate::currentDate()));
    EXPECT_EQ(panel.Received.firstName->text(), u"خريدار اول"_s);
    EXPECT_EQ(panel.Received.state->text(), u"موجود"_s);
    EXPECT_EQ(panel.Received.number->text(), u"31"_s);
    EXPECT_EQ(panel.Received.sayad->text(), u"S-31"_s);
    EXPECT_TRUE(panel.Received.lastCsc->text().isEmpty());
    // Endorsed to the colleague: the document, the previous state and the holder; the first payer stays.
    const qint64 nu = moveOnServer(row, st::ChequeEndorsed, colleague, true, st::ListInHand);
    // The endorsement leaves the first row in place and adds another, so the panel must be given
    // the new id to show the changed state.
    const qint64 moved = count(uR"sql(SELECT MAX(Ch_AutoId) FROM Cheqe WHERE Ch_No = '31')sql"_s);
    // The same panel is loaded a second time. Fields that were empty for the first row, such as
    // lastCsc, must now be filled, while the first payer and the receipt number must come out
    // unchanged.
    panel.Cala_Status_Cheqe(double(moved), nullptr);
    EXPECT_EQ(panel.Received.lastCsc->text(), QString::number(nu));
    EXPECT_EQ(panel.Received.previous->text(), u"دريافتي موجود"_s);
    EXPECT_EQ(panel.Received.finalName->text(), u"همکار"_s);
    EXPECT_EQ(panel.Received.firstName->text(), u"خريدار اول"_s);
    EXPECT_EQ(panel.Received.vajh->text(), voucher);
    EXPECT_EQ(panel.Received.state->text(), u"واگذار شده"_s);
    EXPECT_FALSE(panel.Received.voucher->text().isEmpty()) << "the voucher of the change";
}

TEST_P(StatusPanelTest, IssuedChequeAndTheScratchQueryPointedBack)
{
    const qint64 row = issuedCheque(18, u"41"_s);
    // A second connection object to the same database. The data is the same either way, so only
    // comparing the connection pointers can tell whether the scratch query was put back.
    TMSConnection other;
    other.setEngine(&ws->inst->engine());
    other.setDatabase(testsupport::kYearDb);
    other.connect();
    TFAlert panel;
    panel.setPage(TFAlert::TAB_Havale);
    // The missing id comes second on purpose of the checks below: the page was filled by the real
    // row, so an empty number proves that the old values were wiped. It also covers the return of
    // the query when no row is found.
    for (qint64 id : {row, qint64(999999)}) {
        SCOPED_TRACE(id);
        panel.Cala_Status_Cheqe(double(id), &other);
        // The connection is a local of this test while FDM1's query lives on. Left pointing at it,
        // the query would later use a destroyed connection.
        EXPECT_EQ(FDM1->TmpQuery->connection(), FDM1->MSConnection1) << "pointed back";
    }
    EXPECT_TRUE(panel.Issued.number->text().isEmpty()) << "no row: the page is empty";
    panel.Cala_Status_Cheqe(double(row), &other);
    EXPECT_EQ(panel.Issued.bank->text(), u"ملت"_s);
    EXPECT_EQ(panel.Issued.jary->text(), u"77"_s);
    EXPECT_EQ(panel.Issued.firstName->text(), u"همکار"_s);
    EXPECT_EQ(panel.Issued.state->text(), u"پاس نشده"_s);
    EXPECT_EQ(panel.Issued.price->text(), money(18));
}

TEST_P(StatusPanelTest, PhoneBookFilterBindsWhatWasTypedAndTakesTheYearsEnd)
{
    // Only day and month count for the birthday window; the birth years differ from the years of
    // the cases. 10 January lies just outside the window across the year's end, and the two June
    // dates are neighbours.
    const struct {
        const char* name;
        const char* birthday;
    } people[] = {{"دي", "1990-12-31 00:00:00"},
                  {"ژانويه", "1985-01-02 00:00:00"},
                  {"دور", "1985-01-10 00:00:00"},
                  {"تابستان", "1970-06-15 00:00:00"},
                  {"O'Brien", "1970-06-16 00:00:00"}};
    for (const auto& p : people)
        year->exec(uR"sql(INSERT INTO TelePhone (Name, BierthDate) VALUES (:N, :B))sql"_s,
                   {{u"N"_s, QString::fromUtf8(p.name)}, {u"B"_s, QString::fromLatin1(p.birthday)}});
    // Uses the filter the way a list would: the text goes in as a macro and the values are bound.
    // "1 = 1" lets the condition start with AND or be empty, and the order by AutoID makes the
    // result follow the insert order, which the expected lists rely on.
    const auto namesOf = [&](const PhoneBookFilter& f) {
        TMSQuery q(*FDM1->MSConnection1);
        q.setSqlText(uR"sql(SELECT Name FROM TelePhone WHERE 1 = 1 &Condition ORDER BY AutoID)sql"_s);
        q.setMacro(u"Condition"_s, f.condition);
        for (auto it = f.params.cbegin(); it != f.params.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QStringList out;
        for (const auto& r : q.rows().rows)
            out << r[0].toString();
        return out;
    };
    struct Case {
        const char* name;
        QString typed;
        bool birthdays;
        // Days added to today, with both ends inside the window. From 30 December, 5 days reach 4
        // January, which takes 31 December and 2 January; from 15 June, 1 day takes both the 15th
        // and the 16th.
        int days;
        QDate today;
        QStringList found;
    };
    const std::vector<Case> cases{
        {"across the year's end", {}, true, 5, QDate(2025, 12, 30), {u"دي"_s, u"ژانويه"_s}},
        {"inside one year", {}, true, 1, QDate(2025, 6, 15), {u"تابستان"_s, u"O'Brien"_s}},
        {"a quote is a value", u"O'Brien"_s, false, 1, QDate(2025, 6, 15), {u"O'Brien"_s}},
        {"contains", u"ور"_s, false, 1, QDate(2025, 6, 15), {u"دور"_s}},
        {"an injection finds nothing", u"x' OR '1'='1"_s, false, 1, QDate(2025, 6, 15), {}},
        {"nothing typed: no filter",
         {},
         false,
         1,
         QDate(2025, 6, 15),
         {u"دي"_s, u"ژانويه"_s, u"دور"_s, u"تابستان"_s, u"O'Brien"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PhoneBookFilter f = BuildPhoneBookFilter(c.typed, {}, {}, {}, {}, c.birthdays, c.days, c.today);
        // Every string contains the empty string, so this check would fail for the cases with
        // nothing typed.
        if (!c.typed.isEmpty())
            EXPECT_FALSE(f.condition.contains(c.typed)) << "typed text only as a bound value";
        EXPECT_EQ(namesOf(f), c.found);
    }
}

TEST_P(StatusPanelTest, ReachedThroughItsContract)
{
    ScriptedDialogs dialogs;
    // The search page: typed, searched, answered with the filter; Esc gives OK and no filter.
    dialogs.answer([](QDialog& d) {
        // The cast to a reference throws if another dialog comes up, so the script cannot go on
        // with the wrong one.
        auto& panel = dynamic_cast<TFAlert&>(d);
        EXPECT_EQ(panel.page(), TFAlert::TAB_TEL);
        panel.EdName->setText(u"علي"_s);
        panel.SearchClick();
        return panel.result();
    });
    StatusPanelRequest search;
    search.page = StatusPanelPage::PhoneBook;
    const StatusPanelAnswer found = ShowStatusPanel(search);
    EXPECT_EQ(found.modalResult, MrOk);
    // The condition names the parameter and the value comes apart from it, already wrapped in %
    // for a match anywhere in the name. A caller has to take both, or the query has an unbound
    // parameter.
    EXPECT_EQ(found.phoneCondition, u" AND Name LIKE :PfName"_s);
    EXPECT_EQ(found.phoneParams.value(u"PfName"_s).toString(), u"%علي%"_s);
    dialogs.answer([](QDialog& d) {
        d.done(MrCancel); // "توقف" on the search page
        return d.result();
    });
    EXPECT_EQ(ShowStatusPanel(search).modalResult, MrCancel);
    // The party page through the hook.
    dialogs.answer(MrOk);
    StatusPanelRequest request;
    request.page = StatusPanelPage::Party;
    request.party.code = u"00001"_s;
    const StatusPanelAnswer answer = ShowStatusPanel(request);
    EXPECT_TRUE(answer.available);
    EXPECT_EQ(answer.modalResult, MrOk);
    // back() on an empty list is undefined, so the test stops here if no dialog was shown.
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().objectName, u"FAlert"_s);
}

OUTLET_ON_FORM_ENGINES(StatusPanelTest);

} // namespace
