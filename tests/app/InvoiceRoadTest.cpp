// The road to a sale invoice in the running program, through the real forms on a company made from the
// seed chart alone: the first start makes the company, the restart logs "Manager" in, the getting-started
// guide opens by itself, the main form's "ورود اطلاعات" brings it forward, its sale step opens the sale
// invoice, whose counter-party picker opens by itself; the party taken shows its name, credit, balance and
// mark. The open sale is kept as a picture, and no caption of the invoice form is clipped.

#include "ProgramRoad.h"

#include "base/ErrorLog.h"
#include "company/UCo_NE.h"
#include "company/UDataPrimary.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/platform/UserSettings.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "invoices/UFactor.h"
#include "parties/USelectTarafHesab.h"
#include "shell/ULogin.h"
#include "shell/UMain.h"
#include "shell/UMainStartup.h"
#include "support/ScriptedModalRunner.h"
#include "tests/support/Pictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kInvoiceRoadPassword = u"Dovvom_1404"_s;

// Captions wider than the control that shows them, by name and text.
QStringList clippedCaptions(QWidget& form)
{
    QStringList clipped;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->wordWrap() ? QString() : l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        if (text.isEmpty())
            continue;
        if (w->width() < w->minimumSizeHint().width() ||
            w->width() < w->fontMetrics().horizontalAdvance(text.remove(u'&')))
            clipped << w->objectName() + u": "_s + text;
    }
    return clipped;
}

class InvoiceRoad : public roadtest::ProgramRoad
{
protected:
    InvoiceRoad() : ProgramRoad(u"invoice-road"_s) {}
};

TEST_F(InvoiceRoad, GuideSaleStepOpensTheSaleInvoiceAndItsPicker)
{
    // ---- A company from the seed chart alone, then the restart and the administrator's login.
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه جاده"_s, u"Jadeh"_s, kInvoiceRoadPassword, messages);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(CurrentUserCode, u"5000"_s);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();

    // ---- The guide opened by itself on the first activation after the login.
    auto* guide = qobject_cast<company::TFDataPrimary*>(main->FindMdiForm(u"FDataPrimary"_s));
    ASSERT_NE(guide, nullptr) << "the guide opens by itself while ShowTutorail is set";
    // "ورود اطلاعات" brings the open guide forward rather than a second one.
    const int children = main->MdiForms().size();
    main->action(u"DataPrimary"_s)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(main->MdiForms().size(), children);
    EXPECT_EQ(main->FindMdiForm(u"FDataPrimary"_s), guide);

    // The party the clerk will take: the head-office party, with a voucher line that leaves it owing.
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    const QString partyAccount =
        year.scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(partyAccount.isEmpty());
    year.exec(uR"sql(INSERT INTO HeadS (A_Num, M_Num, User_FDate) VALUES (9101, 9101, '1403/01/05'))sql"_s);
    year.exec(
        uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (9101, :A, 0, 25000000, 0))sql"_s,
        {{u"A"_s, partyAccount}});

    // ---- The sale step: the invoice form opens and its picker with it; the clerk takes the party.
    int pickers = 0;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* picker = qobject_cast<TFSelectTarafHesab*>(&d)) {
            ++pickers;
            picker->RzRadioGroup1->setItemIndex(PKF_All);
            const int row = picker->MsGuys->findRow(u"Guy_Code"_s, u"1000"_s);
            EXPECT_GE(row, 0);
            if (row < 0)
                return CPR_Cancel;
            picker->G1Tv1->setCurrentIndex(picker->G1Tv1->model()->index(row, 0));
            picker->GuyGridDblClick();
            return picker->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    guide->StepButtons[10]->click();
    guide->ActionButtons[10]->click();
    auto* invoice = qobject_cast<TFFactor*>(main->FindMdiForm(u"FFactor"_s));
    ASSERT_NE(invoice, nullptr);
    ASSERT_TRUE(roadtest::eventsUntil([&] { return pickers > 0; })) << "the picker opens by itself";
    EXPECT_EQ(pickers, 1);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(invoice->windowTitle(), u"ثبت فاکتور فروش"_s);
    EXPECT_EQ(FDM1->Selected_Factor_Kind, F_Fo);
    EXPECT_EQ(invoice->CodeTarafHesabType, Ct_GuyCode);
    EXPECT_EQ(invoice->GuyCodeTarafHesab, u"1000"_s);
    EXPECT_EQ(invoice->Label12->text().trimmed(), u"حساب مرکز"_s);
    EXPECT_EQ(invoice->Label23->text(), u"0"_s) << "a party without a credit limit";
    EXPECT_EQ(invoice->Tashkhis->text(), u"بد"_s);
    EXPECT_EQ(invoice->L_SH_MANDE->text(), u"2,500"_s);
    EXPECT_NE(main->FindMdiForm(u"FDataPrimary"_s), nullptr) << "the guide stays open beside the invoice";

    // ---- As the user sees it: a picture of the open sale, and no caption cut off.
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"sale-invoice.png"_s)));
    EXPECT_TRUE(testsupport::savePicture(*invoice, QDir(artefacts).filePath(u"sale-invoice-form.png"_s)));
    EXPECT_EQ(clippedCaptions(*invoice), QStringList{});
    EXPECT_EQ(clippedCaptions(*guide), QStringList{});

    // ---- The purchase step with the sale open: the sale comes forward and keeps its kind.
    messages.clear();
    guide->ActionButtons[9]->click();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(FDM1->Selected_Factor_Kind, F_Fo);
    EXPECT_EQ(invoice->windowTitle(), u"ثبت فاکتور فروش"_s);
}

} // namespace
