// The roads of the opening cheques and of the outlet's payment to its head office in the running program,
// on a company made from the seed chart alone: the opening-voucher editor's key opens the opening cheques,
// two received cheques typed in the cheque dialog are issued and the editor shows their lines; then, the
// company an outlet whose head office is the seed's head-office party, the main form's row opens the
// payment to the head office with the head office as counter-party, and a cash payment is issued and
// marked as a notice to send.

#include "MoneyRoad.h"

#include "accounts/USEftetahieh.h"
#include "base/Currency.h"
#include "core/data/UDM0.h"
#include "payments/OpeningChequesForm.h"
#include "payments/OutletPaymentForm.h"
#include "shell/UMain.h"
#include "tests/support/Pictures.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kOpeningRoadPassword = u"Sevvom_1405"_s;

class OpeningChequesRoad : public roadtest::ProgramRoad
{
protected:
    OpeningChequesRoad() : ProgramRoad(u"opening-cheques-road"_s) {}
};

TEST_F(OpeningChequesRoad, OpeningChequesIntoTheOpeningVoucherAndAPaymentToTheHeadOffice)
{
    QStringList messages;
    TMainForm* main =
        startWithNewCompany(u"فروشگاه افتتاحيه"_s, u"Eftetah"_s, kOpeningRoadPassword, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
    engine::Connection& year = roadtest::yearConnection();
    // The outlet module clears the first-year mark at connect (an outlet's books start from its head
    // office's); the road stands for a company in its own first year.
    EXPECT_FALSE(FDM0->ThisYearIsFirst);
    FDM0->ThisYearIsFirst = true;

    // ---- The opening-voucher editor; Ctrl+F7 opens the received opening cheques.
    int editorLines = -1, issued = 0;
    QString title;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* editor = qobject_cast<TFSEftetahieh*>(&d)) {
            editor->FormActivate();
            EXPECT_TRUE(editor->FormKeyDown(Qt::Key_F7, Qt::ControlModifier));
            editorLines = editor->lineCount();
            return QDialog::Rejected;
        }
        if (auto* cheques = qobject_cast<TFBYearCheqe*>(&d)) {
            cheques->FormShow();
            title = cheques->windowTitle();
            cheques->NewCheque();
            EXPECT_EQ(cheques->lineCount(), 2);
            cheques->resize(900, 500);
            EXPECT_TRUE(testsupport::savePicture(*cheques, QDir(artefacts).filePath(u"opening-cheques.png"_s)));
            issued = cheques->IssueClick() ? 1 : 0;
            return QDialog::Rejected;
        }
        if (auto* cheque = qobject_cast<TFVajhModati*>(&d)) {
            for (const QString& n : {u"5101"_s, u"5102"_s}) {
                cheque->SelectHeading();
                cheque->CxBankName->setText(u"ملت"_s);
                cheque->CxJary->setText(u"9911"_s);
                cheque->CxCheqeNo->setText(n);
                cheque->CxPrice->setText(u"3000"_s);
                cheque->EdTarikh->setText(u"1405/05/10"_s);
                cheque->DescriptionEnter();
                EXPECT_TRUE(cheque->SaveClick());
            }
            return QDialog::Rejected;
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    main->action(u"Sanade_Eftetahie"_s)->trigger();
    EXPECT_TRUE(roadtest::eventsUntil([&] { return editorLines >= 0; }));
    EXPECT_EQ(title, u"ثبت چکهاي دريافتي افتتاحيه"_s);
    EXPECT_EQ(issued, 1);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), u"رسيد وجه مورد نظر صادر شد\rشماره رسيد وجه = -12"_s)
        << messages.join(u" | "_s).toStdString();
    // Seen in the opening voucher: the received cheques against the capital.
    EXPECT_GE(editorLines, 2);
    EXPECT_EQ(
        year.scalar(uR"sql(SELECT SUM(BESTAN) FROM Sanad WHERE Num = -1 AND Acc_Code = '30010001')sql"_s)
            .toLongLong(),
        6000LL * 10000);

    // ---- An outlet whose head office is the party 1000; a cash box with money in it.
    year.exec(uR"sql(INSERT INTO Oz_Option (OzCode, OzName, Oz_CntCode) VALUES ('7', 'شعبه', '1000'))sql"_s);
    ASSERT_EQ(
        year.call(u"New_Sandogh;1"_s, {{u"S_CODE"_s, u"2000"_s},
                                       {u"S_NAME"_s, u"صندوق شعبه"_s},
                                       {u"S_NOTE"_s, QVariant()},
                                       {u"S_BYMOJODY"_s, QVariant::fromValue(Currency::fromUnits(10'000))},
                                       {u"S_L_BALANCE"_s, QVariant()}})
            .returnValue,
        1);
    messages.clear();
    runner->handler = [&](QDialog& d) -> int {
        if (auto* line = qobject_cast<TFVajhNaghd*>(&d)) {
            line->ChooseKind(false);
            line->CxPrice->setText(u"2500"_s);
            line->FishNumberExit();
            EXPECT_TRUE(line->SaveClick());
            return QDialog::Rejected;
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    main->action(u"OzPVajh"_s)->trigger();
    TFOzResidVajh* pay = nullptr;
    EXPECT_TRUE(roadtest::eventsUntil([&] {
        pay = qobject_cast<TFOzResidVajh*>(main->FindMdiForm(u"FOzResidVajh"_s));
        return pay && pay->CodeTarafHesabResidVajh == TFResidVajh::Ct_AccCode;
    })) << messages.join(u" | "_s).toStdString();
    ASSERT_NE(pay, nullptr);
    EXPECT_FALSE(pay->LGuyName->text().isEmpty());
    pay->AddLineOfKind(u'0');
    EXPECT_EQ(pay->lineCount(TFResidVajh::LNaghdi), 1) << messages.join(u" | "_s).toStdString();
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"outlet-payment.png"_s)));
    roadtest::pressCtrlS(pay->EdDesc, *runner, messages);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(u"رسيد وجه مورد نظر صادر شد\rشماره رسيد وجه = 1\r"_s))
        << messages.join(u" | "_s).toStdString();
    const auto marks = year.query(uR"sql(
        SELECT H.IsForCnt, H.SdToCnt, H.Acc_TarafHesab, G.G_Code FROM H_Vajh H
        LEFT JOIN Guys_Acc G ON G.Acc_Code = H.Acc_TarafHesab WHERE H.Nu_Vajh = 1)sql"_s);
    ASSERT_EQ(marks.rowCount(), 1);
    EXPECT_EQ(marks.rows[0][0].toInt(), 1);
    EXPECT_EQ(marks.rows[0][1].toInt(), 0);
    EXPECT_EQ(marks.rows[0][3].toString().trimmed(), u"1000"_s);
}

} // namespace
