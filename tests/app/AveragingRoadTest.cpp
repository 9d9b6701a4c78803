// The road of the averaging tool in the running program: the additional-facilities menu's entry opens it
// on the cheque page, two items typed give one equivalent item, and the shipped print of the page loads
// from the company's report folder with the results.

#include "ProgramRoad.h"

#include "core/data/UDM1.h"
#include "core/report/Report.h"
#include "core/report/UReportPrint.h"
#include "invoices/UPurchasep.h"

#include <QAction>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace
{

class AveragingRoad : public roadtest::ProgramRoad
{
};

TEST_F(AveragingRoad, TheMenuEntryAveragesTypedChequesAndPrintsThem)
{
    QStringList messages;
    int shown = 0;
    QString days, date, printedDay;
    bool printed = false;
    const auto answers = [&](QDialog& d) -> std::optional<int> {
        auto* form = qobject_cast<TFPurchasep*>(&d);
        if (!form)
            return std::nullopt;
        ++shown;
        EXPECT_EQ(form->ActivePage(), TFPurchasep::Pages::Cheqe);
        form->M_M_RAS->setText(u"1402/01/01"_s);
        form->M_DATE->setText(u"1402/01/11"_s);
        form->T_MABLAGH->setText(u"1,000"_s);
        form->CreateClick();
        form->M_DATE->setText(u"1402/01/21"_s);
        form->T_MABLAGH->setText(u"3,000"_s);
        form->CreateClick();
        days = form->L_T_ROZ->text();
        date = form->M_DATE_RAS->text();
        report::Report rep;
        printed = form->PrepareReport(rep, FDM1->Reports->ReportFolder);
        if (printed)
            printedDay = rep.design().findObject(u"Day"_s)->text;
        return int(QDialog::Rejected);
    };
    TMainForm* main = startWithNewCompany(u"فروشگاه راس"_s, u"Raas"_s, u"Raas_1404"_s, messages, answers);
    ASSERT_NE(main, nullptr);
    messages.clear();
    main->action(u"RaasGiry"_s)->trigger();
    EXPECT_EQ(shown, 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(days, u"18"_s);
    EXPECT_EQ(date, u"1402/01/19"_s);
    EXPECT_TRUE(printed) << FDM1->Reports->ReportFolder.toStdString();
    EXPECT_EQ(printedDay, u"18"_s);
}

} // namespace
