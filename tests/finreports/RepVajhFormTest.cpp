// Money received and paid: the range refused with its message and the rows kept, the kinds each direction
// disables, the captions that swap, the kind reset, the columns by kind, the party from the picker (a
// cancel clears it) and the lines listed with their kind's text and details.

#include "accounts/AccountsFormFixture.h"

#include "core/ui/CounterPartyPicker.h"
#include "finreports/URep_Vajh.h"
#include "server/finreports/FinreportsServer.h"
#include "server/parties/PartiesServer.h"
#include "server/payments/PaymentsServer.h"
#include "server/treasury/TreasuryServer.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;
using namespace finreports;

namespace
{

class RepVajhFormTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        server::parties::registerPartiesServer();
        server::treasury::registerTreasuryServer();
        server::payments::registerPaymentsServer();
        server::finreports::registerFinreportsServer();
        AccountsFormFixture::SetUp();
        // A receipt with a cash and a term-cheque line, a payment with a cash line.
        for (const auto& [type, nu, party] :
             {std::tuple{0, 1, u"200100010001"_s}, std::tuple{1, 2, u"200100010002"_s}})
            db().exec(
                uR"sql(INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tarikh_Vajh, ShDate_Vajh, Note_Vajh)
                             VALUES (:Nu, :T, :P, '2025-03-21 10:00:00', '1404/01/01', 'يادداشت'))sql"_s,
                {{u"Nu"_s, nu}, {u"T"_s, type}, {u"P"_s, party}});
        for (const auto& [nu, kind, rials, no] :
             {std::tuple{1, u"0"_s, 100, QString()}, std::tuple{1, u"1"_s, 200, u"7001"_s},
              std::tuple{2, u"0"_s, 300, QString()}})
            db().exec(
                uR"sql(INSERT INTO D_Vajh (V_Id, V_kind, V_Price, V_Date, V_ShDate, Ch_No, Ch_OzName, Se_Acc, Dt_Acc)
                             SELECT Id_Vajh, :K, :P, '2025-04-21 00:00:00', '1404/02/01', :No, 'شعبه مرکزي',
                                    '1001000100001', '1001000100001'
                             FROM H_Vajh WHERE Nu_Vajh = :Nu)sql"_s,
                {{u"Nu"_s, nu}, {u"K"_s, kind}, {u"P"_s, rials * 10000}, {u"No"_s, no}});
    }
    void TearDown() override
    {
        CounterPartyPickerHook.withdraw();
        AccountsFormFixture::TearDown();
    }
    static QString caption(const TFRep_Vajh& form, const QString& field)
    {
        const int c = form.rows().fields().indexOf(field);
        return form.rows().headerData(c, Qt::Horizontal).toString();
    }
};

TEST_P(RepVajhFormTest, ChoicesRangeAndRows)
{
    TFRep_Vajh form(&conn);
    form.E_AzDate->setText(u"1404/01/01"_s);
    form.E_TaDate->setText(u"1404/12/29"_s);
    ASSERT_TRUE(form.Compute());
    ASSERT_EQ(form.rows().rowCount(), 2);
    EXPECT_EQ(form.rows().value(0, u"Vajh_kind"_s).toString(), u"نقدي"_s);
    EXPECT_EQ(form.rows().value(1, u"Vajh_kind"_s).toString(), u"مدتي"_s);
    form.cxGrid1->setCurrentIndex(form.rows().index(1, 0));
    EXPECT_EQ(form.E_OzName->text(), u"شعبه مرکزي"_s);
    EXPECT_EQ(form.E_Note->text(), u"يادداشت"_s);
    EXPECT_FALSE(form.Rz_VKind->button(4)->isEnabled());
    EXPECT_TRUE(form.Rz_VKind->button(5)->isEnabled());
    EXPECT_EQ(caption(form, u"Acc_Name"_s), u"حساب دریافت کننده"_s);

    // The term cheques only; then money paid resets the kind, swaps the captions and the kinds allowed.
    form.Rz_VKind->button(2)->click();
    EXPECT_EQ(form.rows().rowCount(), 1);
    EXPECT_TRUE(form.cxGrid1->isColumnHidden(form.rows().fields().indexOf(u"Vajh_kind"_s)));
    form.Rz_VKind->button(1)->click();
    EXPECT_TRUE(form.cxGrid1->isColumnHidden(form.rows().fields().indexOf(u"Ch_No"_s)));
    form.Rz_Kind->button(1)->click();
    EXPECT_EQ(form.Rz_VKind->checkedId(), 0);
    EXPECT_TRUE(form.Rz_VKind->button(4)->isEnabled());
    EXPECT_FALSE(form.Rz_VKind->button(5)->isEnabled());
    EXPECT_EQ(caption(form, u"Acc_Name"_s), u"حساب پرداخت کننده"_s);
    EXPECT_EQ(caption(form, u"AccTName"_s), u"حساب دریافت کننده"_s);
    ASSERT_EQ(form.rows().rowCount(), 1);
    EXPECT_EQ(form.rows().value(0, u"V_Price"_s).toLongLong(), 300 * 10000);

    // A to date before the from date is refused and the rows stay.
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(0);
    form.E_TaDate->setText(u"1403/12/29"_s);
    EXPECT_FALSE(form.Compute());
    EXPECT_EQ(texts(dialogs), QStringList{u"تاريخ پايان نمي تواند پيش از تاريخ شروع باشد"_s});
    EXPECT_EQ(form.rows().rowCount(), 1);
}

TEST_P(RepVajhFormTest, ThePartyFromThePickerAndACancelClearsIt)
{
    TFRep_Vajh form(&conn);
    form.E_AzDate->setText(u"1404/01/01"_s);
    form.E_TaDate->setText(u"1404/12/29"_s);
    CounterPartyPickRequest seen;
    bool ok = true;
    CounterPartyPickerHook.publish(
        [&](const CounterPartyPickRequest& request, CounterPartyPickAnswer& answer) {
            seen = request;
            answer.modalResult = ok ? CPR_OK : CPR_Cancel;
            answer.Selected_TH.TH_SelectedKind = SK_GuyCode;
            answer.Selected_TH.TH_Code = u"00002"_s;
            answer.Selected_TH.TH_Name = u"همکار"_s;
            answer.Selected_TH.TH_Dem_AccCode = u"200100010002"_s;
        });
    form.Rz_Kind->button(1)->click();
    form.ChooseParty();
    EXPECT_FALSE(seen.TabAccCodeEnabled);
    EXPECT_FALSE(seen.TabPersonnelEnabled);
    EXPECT_EQ(form.GCode, u"200100010002"_s);
    EXPECT_EQ(form.rows().rowCount(), 1); // chosen: computed for the party
    form.Rz_Kind->button(0)->click();
    EXPECT_EQ(form.rows().rowCount(), 0); // the party received nothing
    ok = false;
    form.ChooseParty();
    EXPECT_TRUE(form.GCode.isEmpty());
    EXPECT_TRUE(form.L_GName->text().isEmpty());
    EXPECT_EQ(form.rows().rowCount(), 0); // a cancel does not compute
}

OUTLET_ON_FORM_ENGINES(RepVajhFormTest);

} // namespace
