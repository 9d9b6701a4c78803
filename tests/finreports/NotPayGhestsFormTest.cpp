// The instalment lists: the range and its refusals, the name filter on the loaded rows, what the print is
// handed (the filtered rows and the name as a value), the reminder to ticked rows with a usable mobile,
// and the loan list's twin.

#include "accounts/AccountsFormFixture.h"
#include "sms/SmsService.h"

#include "core/ui/FormRegistry.h"
#include "core/ui/SmsServices.h"
#include "finreports/UNotPayGhests.h"
#include "server/company/YearOptionTables.h"
#include "server/finreports/FinreportsServer.h"
#include "server/parties/PartiesServer.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;
using namespace finreports;

namespace
{

class NotPayGhestsFormTest : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        server::company::registerYearOptionTables();
        server::parties::registerPartiesServer();
        server::finreports::registerFinreportsServer();
        AccountsFormFixture::SetUp();
        // The SMS service's mobile rule, which the form puts every number to.
        sms::registerMobileNumberCheck();
        for (const auto& [code, name, mobile] :
             {std::tuple{u"00001"_s, u"علي رضايي"_s, QVariant(u"09121234567"_s)},
              std::tuple{u"00002"_s, u"حسن O'Neil"_s, QVariant()},
              std::tuple{u"00003"_s, u"رضا"_s, QVariant(u"0912"_s)}}) {
            db().exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, mobile) VALUES (:C, :N, :M))sql"_s,
                      {{u"C"_s, code}, {u"N"_s, name}, {u"M"_s, mobile}});
            db().exec(uR"sql(INSERT INTO TGH_HGhest (HGh_Nu, HGh_GuyCode) VALUES (1, :C))sql"_s,
                      {{u"C"_s, code}});
            db().exec(
                uR"sql(INSERT INTO TGH_DGhest (Gh_HRowID, Gh_GhestNu, Gh_GhestFDate, Gh_GhestPrice, Gh_GhestStatus)
                             SELECT MAX(HGh_RowID), 2, '1404/01/10', 15000000000, 'NP' FROM TGH_HGhest)sql"_s);
        }
    }
    void TearDown() override
    {
        UnregisterForm(kSendAllToAllSmsOperation);
        AccountsFormFixture::TearDown();
    }
};

TEST_P(NotPayGhestsFormTest, RangeFilterAndReminder)
{
    TFNotPayGhests form(&conn, false);
    form.setFromDate(u"1404/01/01"_s);
    form.setToDate(u"1404/01/31"_s);
    ASSERT_TRUE(form.Compute());
    EXPECT_EQ(form.rows().rowCount(), 3);
    form.E_Name->setText(u" رضا "_s);
    EXPECT_EQ(form.rows().rowCount(), 2); // the loaded rows, filtered
    form.E_Name->setText(u"O'Neil"_s);
    ASSERT_EQ(form.rows().rowCount(), 1);
    // The print gets the rows as filtered and the name as a value, its quote as typed.
    const report::TemplatePrintJob job = form.printJob();
    ASSERT_EQ(job.dataSets.size(), 1);
    EXPECT_EQ(job.dataSets[0].rows.rowCount(), 1);
    EXPECT_EQ(job.variables.value(u"Filterstr"_s).toString(), u"O'Neil"_s);
    EXPECT_EQ(job.objectTexts.value(u"MAzDate"_s).toString(), u"1404/01/01"_s);
    form.E_Name->clear();
    EXPECT_EQ(form.rows().rowCount(), 3);

    // No template: the message; then the ticked rows with a usable mobile only.
    testsupport::ScriptedDialogs dialogs;
    dialogs.answer(0);
    form.SendSms();
    db().exec(
        uR"sql(INSERT INTO Options_SMS_AutoSend (Rpt_Aghsat_SmsText) VALUES ('{GName} {Tarikh} {Price}{gname}'))sql"_s);
    QVariantList sent;
    RegisterFormOperation(kSendAllToAllSmsOperation, [&sent](const QVariantList& args) {
        sent = args;
        return QVariant(true);
    });
    for (int r = 0; r < form.rows().rowCount(); ++r)
        if (form.rows().value(r, u"G_Name"_s).toString() != u"علي رضايي"_s)
            form.rows().setData(form.rows().index(r, 0), Qt::Checked, Qt::CheckStateRole);
    dialogs.answer(0);
    form.SendSms(); // the ticked rows have no usable mobile
    EXPECT_TRUE(sent.isEmpty());
    form.rows().setData(form.rows().index(0, 0), Qt::Checked, Qt::CheckStateRole);
    for (int r = 0; r < form.rows().rowCount(); ++r)
        form.rows().setData(form.rows().index(r, 0), Qt::Checked, Qt::CheckStateRole);
    dialogs.answer(0);
    form.SendSms();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].toStringList(), QStringList{u"09121234567"_s});
    EXPECT_EQ(sent[1].toStringList(), QStringList{u"علي رضايي 1404/01/10 1500000"_s});
    EXPECT_EQ(texts(dialogs), (QStringList{u"هيچ الگويي براي ارسال پيامک تعريف نشده است."_s,
                                           u"موردي براي ارسال پيامک وجود ندارد!!"_s,
                                           u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s}));

    // A from date after the to date lists nothing; an invalid date is refused and the rows stay.
    form.setFromDate(u"1404/02/01"_s);
    ASSERT_TRUE(form.Compute());
    EXPECT_EQ(form.rows().rowCount(), 0);
    dialogs.answer(0);
    form.setToDate(u"1404/13/01"_s);
    EXPECT_FALSE(form.Compute());
    EXPECT_EQ(texts(dialogs).last(), u"تاريخ پايان را دزست وارد نمائيد."_s);
}

TEST_P(NotPayGhestsFormTest, TheLoanListListsTheUnpaidLoanInstalments)
{
    db().exec(uR"sql(INSERT INTO TLo_HLoan (L_Nu, LenderAcc) VALUES (7, '1001000200001'))sql"_s);
    db().exec(uR"sql(INSERT INTO TLo_DLoan (L_HRowID, L_GhestNu, L_GhestFDate, L_GhestPrice, L_GhestStatus)
                     SELECT MAX(L_HRowID), 1, '1404/01/05', 10000, 'NP' FROM TLo_HLoan)sql"_s);
    TFNotPayGhests form(&conn, true);
    EXPECT_EQ(form.objectName(), u"FNotPayLoan"_s);
    EXPECT_EQ(form.E_Name, nullptr);
    form.setFromDate(u"1404/01/01"_s);
    form.setToDate(u"1404/01/31"_s);
    ASSERT_TRUE(form.Compute());
    ASSERT_EQ(form.rows().rowCount(), 1);
    EXPECT_EQ(form.rows().value(0, u"L_Nu"_s).toInt(), 7);
    // One template for both: the loan rows under the instalment list's names, an empty name.
    const report::TemplatePrintJob job = form.printJob();
    EXPECT_EQ(job.dataSets[0].rows.value(0, u"HGh_Nu"_s).toInt(), 7);
    EXPECT_EQ(job.variables.value(u"Filterstr"_s).toString(), QString());
}

OUTLET_ON_FORM_ENGINES(NotPayGhestsFormTest);

} // namespace
