// The received and the issued cheques forms as members of one cheque-list family, the direction their
// data: the party filter asks the picker for the direction's heading and kinds of party and then lists the
// chosen party's cheques only (a cancel lists them all again), and the description box holds what the
// document's column holds.

#include "IssuedChequesFixture.h"

#include "treasury/UCheqeDaryaftee.h"
#include "treasury/UCheqePardakhty.h"

#include "core/ui/CounterPartyPicker.h"

#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using namespace treasury;

namespace
{

// Opens a cheque form per direction against a scripted party picker, so the tests see both what
// the form asks for and what it lists afterwards.
class ChequeListFamilyTest : public IssuedChequesFixture
{
protected:
    void TearDown() override
    {
        // The published picker refers to locals of the test body, so it is withdrawn before
        // anything else can call it.
        CounterPartyPickerHook.withdraw();
        IssuedChequesFixture::TearDown();
    }
    // The column name is pasted into the statement, so callers pass fixed column names. Trimming
    // lets a padded heading equal the one the form hands to the picker.
    QString heading(const QString& column)
    {
        return year->scalar(u"SELECT TRIM("_s + column + u") FROM AutoCode WHERE R_ID = 1"_s).toString();
    }
    // Keeps the list's own row order, so comparing the result also checks the order of the
    // cheques.
    static QList<qint64> shown(const ChequeListForm& form)
    {
        QList<qint64> rows;
        for (int r = 0; r < form.List->rowCount(); ++r)
            rows << form.List->value(r, u"Ch_AutoId"_s).toLongLong();
        return rows;
    }
};

TEST_P(ChequeListFamilyTest, EachDirectionFiltersByItsOwnKindOfParty)
{
    // Both directions get one cheque of each party, so a working filter has exactly one row to
    // drop.
    const qint64 fromBuyer = receivedCheque(30, u"801"_s);
    const qint64 fromColleague = chequeOfVoucher(true, 20, u"802"_s, colleague);
    const qint64 toColleague = issuedCheque(40, u"901"_s);
    const qint64 toBuyer = chequeOfVoucher(false, 15, u"902"_s, buyer, kBank);
    struct Case {
        const char* what;
        std::function<std::unique_ptr<ChequeListForm>()> open;
        QString heading;
        TPartyKindFilter kinds;
        QString party;
        QList<qint64> all, ofParty;
    };
    const Case cases[] = {
        {"received: the payer among the buyers",
         [] { return std::make_unique<TFCheqeDaryaftee>(); },
         heading(u"Acc_Bestan"_s),
         PKF_Buyers,
         colleague,
         {fromBuyer, fromColleague},
         {fromColleague}},
        {"issued: the payee among the sellers",
         [] { return std::make_unique<TFCheqePardakhty>(); },
         heading(u"Acc_Bedeh"_s),
         PKF_Sellers,
         buyer,
         {toColleague, toBuyer},
         {toBuyer}},
    };
    ScriptedDialogs dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CounterPartyPickRequest> asked;
        CounterPartyPickResult result = CPR_OK;
        // The result is captured by reference: changing it later turns the next pick into a cancel
        // without publishing again.
        CounterPartyPickerHook.publish([&](const CounterPartyPickRequest& r, CounterPartyPickAnswer& a) {
            asked.push_back(r);
            a.modalResult = result;
            a.Selected_TH.TH_SelectedKind = SK_GuyCode;
            a.Selected_TH.TH_Dem_AccCode = c.party;
            a.Selected_TH.TH_Name = u"طرف چک"_s;
        });
        const auto form = c.open();
        form->RunRange();
        EXPECT_EQ(shown(*form), c.all);
        EXPECT_EQ(form->EdDesc->maxLength(), 250) << "the document's description column";

        form->ChooseParty();
        // Stops here unless there was exactly one request, because the next lines read the first
        // element.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Demand_Code_On, c.heading);
        EXPECT_EQ(asked[0].PartyKindFilter, std::optional(c.kinds));
        EXPECT_EQ(form->LbParty->text(), u"طرف چک"_s);
        EXPECT_EQ(shown(*form), c.ofParty) << "the range runs at once on the chosen party";

        // The hook still fills in the party's code and name on this second pick, so the form has
        // to go by the modal result and not by the selection it finds in the answer.
        result = CPR_Cancel;
        form->ChooseParty();
        EXPECT_TRUE(form->LbParty->text().isEmpty());
        form->RunRange();
        EXPECT_EQ(shown(*form), c.all) << "a cancelled pick leaves no party filter";
    }
}

OUTLET_ON_FORM_ENGINES(ChequeListFamilyTest);

} // namespace
