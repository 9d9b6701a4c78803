// The returned-cheques list: computed when opened, the number compared with its blanks, an amount of 0 no
// condition, the place text, clearing without computing, the picker's cancel and choice, and the footer.

#include "accounts/AccountsFormFixture.h"

#include "core/ui/CounterPartyPicker.h"
#include "finreports/URepCheqeReturn.h"
#include "server/finreports/FinreportsServer.h"
#include "server/parties/PartiesServer.h"
#include "server/payments/PaymentsServer.h"
#include "server/treasury/TreasuryServer.h"

#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;
using namespace finreports;

namespace
{

// Drives the returned-cheques form over three seeded cheques and reads back which numbers its rows
// hold. Opening the form computes once; after that the tests set the filter boxes or the payer's
// code and call Compute, since clearing the ranges or choosing a payer leaves the rows as they
// are. SetUp writes cheques 5001 and 5002 with status 2 and 5003 with status 0, and the last one
// is not listed. The picker is replaced through its global hook, which TearDown withdraws.
class RepCheqeReturnFormTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        server::parties::registerPartiesServer();
        server::treasury::registerTreasuryServer();
        server::payments::registerPaymentsServer();
        server::finreports::registerFinreportsServer();
        AccountsFormFixture::SetUp();
        // Two bounced cheques of one payer's account, one handed back to him, and one cheque in hand.
        for (const auto& [status, number, rials, returned] :
             {std::tuple{2, u"  5001"_s, 40, false}, std::tuple{2, u"5002"_s, 60, true},
              std::tuple{0, u"5003"_s, 70, false}}) {
            // Cheque 5001 is stored with two leading blanks, which the number filter has to match.
            // Amounts are stored in ten-thousandths: 40 becomes 400000, and with the 60 of cheque
            // 5002 the footer shows 100.
            db().exec(
                uR"sql(INSERT INTO Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_No, Ch_Date, Ch_ShDate,
                                                Ch_Price, Ch_SeAcc)
                             VALUES (0, :S, 1, :No, '2025-04-21 00:00:00', '1404/02/01', :P, '200100010001'))sql"_s,
                {{u"S"_s, status}, {u"No"_s, number}, {u"P"_s, rials * 10000}});
            const qint64 row = scalar(u"SELECT MAX(Ch_AutoId) FROM Cheqe"_s);
            db().exec(uR"sql(UPDATE Cheqe SET Ch_Chain = Ch_AutoId WHERE Ch_AutoId = :R)sql"_s,
                      {{u"R"_s, row}});
            // A CheqeReturns row is what makes the place read نزد صاحب چک; cheque 5001 has none
            // and reads نزد ما.
            if (returned)
                db().exec(
                    uR"sql(INSERT INTO CheqeReturns (Ch_AutoID, ChR_Place, ChR_Status) VALUES (:R, 'C', 0))sql"_s,
                    {{u"R"_s, row}});
        }
    }
    // The hook's lambda holds references to locals of the test, so it must not outlive the test.
    void TearDown() override
    {
        CounterPartyPickerHook.withdraw();
        AccountsFormFixture::TearDown();
    }
    // Sorted, so the comparisons do not depend on the order in which the form lists its rows.
    static QStringList numbers(const TFRepCheqeReturn& form)
    {
        QStringList out;
        for (int r = 0; r < form.rows().rowCount(); ++r)
            out << form.rows().value(r, u"Ch_No"_s).toString();
        out.sort();
        return out;
    }
};

TEST_P(RepCheqeReturnFormTest, ListsFiltersAndClears)
{
    TFRepCheqeReturn form(&conn);
    EXPECT_EQ(numbers(form), (QStringList{u"  5001"_s, u"5002"_s}));
    EXPECT_EQ(form.L_Sum->text(), u"100 ريال"_s);
    for (int r = 0; r < form.rows().rowCount(); ++r)
        EXPECT_EQ(form.rows().value(r, u"Place"_s).toString(),
                  form.rows().value(r, u"Ch_No"_s).toString() == u"5002"_s ? u"نزد صاحب چک"_s : u"نزد ما"_s);
    form.E_ChNo->setText(u"5001"_s);
    form.Compute();
    EXPECT_TRUE(numbers(form).isEmpty());
    form.E_ChNo->setText(u"  5001"_s);
    form.E_Price->setText(u"0"_s);
    form.Compute();
    EXPECT_EQ(numbers(form), QStringList{u"  5001"_s});
    // Clearing the ranges keeps the rows until the next compute.
    form.ClearRanges();
    EXPECT_EQ(form.rows().rowCount(), 1);
    form.Compute();
    EXPECT_EQ(form.rows().rowCount(), 2);
    // Cheque 5002 has the amount 60 but the date 1404/02/01, one day before the start, so the two
    // conditions together leave nothing.
    form.E_Price->setText(u"60"_s);
    form.E_AzDate->setText(u"1404/02/02"_s);
    form.Compute();
    EXPECT_TRUE(numbers(form).isEmpty());
    // Unlike ClearRanges, RemoveFilter computes by itself, so the rows are back without a call of
    // Compute.
    form.RemoveFilter();
    EXPECT_EQ(form.rows().rowCount(), 2);
}

TEST_P(RepCheqeReturnFormTest, ThePickerDemandsTheCreditorsAndACancelKeepsTheChoice)
{
    TFRepCheqeReturn form(&conn);
    CounterPartyPickRequest seen;
    bool ok = true;
    CounterPartyPickerHook.publish(
        [&](const CounterPartyPickRequest& request, CounterPartyPickAnswer& answer) {
            seen = request;
            answer.modalResult = ok ? CPR_OK : CPR_Cancel;
            answer.Selected_TH.TH_SelectedKind = SK_AccCode;
            answer.Selected_TH.TH_Code = u"200100010001"_s;
            answer.Selected_TH.TH_Name = u"فروشنده"_s;
        });
    form.ChooseCounterParty();
    EXPECT_EQ(seen.PartyKindFilter, std::optional<TPartyKindFilter>(PKF_All));
    EXPECT_EQ(form.CODE_DAHANDEH_CH_DAR, u"200100010001"_s);
    EXPECT_EQ(form.L_DAHANDEH->text(), u"فروشنده"_s);
    EXPECT_EQ(form.rows().rowCount(), 2); // choosing does not compute
    ok = false;
    form.ChooseCounterParty();
    EXPECT_EQ(form.CODE_DAHANDEH_CH_DAR, u"200100010001"_s);
    // Both listed cheques were written with account 200100010001, so the payer filter keeps the
    // two, while the code 00009 further on leaves none.
    form.Compute();
    EXPECT_EQ(form.rows().rowCount(), 2);
    form.CODE_DAHANDEH_CH_DAR = u"00009"_s;
    form.Compute();
    EXPECT_EQ(form.rows().rowCount(), 0);
}

OUTLET_ON_FORM_ENGINES(RepCheqeReturnFormTest);

} // namespace
