// The road of a bank reconciliation in the running program, on a company made from the seed chart alone: a
// bank with an opening balance and a voucher of a deposit and a charge; "عمليات رفع مغايرت بانک" lists the
// bank's three lines, one is marked through the line dialog, then all of them, and Ctrl+S finalises the
// operation; "مشاهده و حذف رفع مغايرت بانکي" shows it with its lines and cancels it, and the lines are
// unreconciled again. No temporary row outlives the working form.

#include "MoneyRoad.h"

#include "core/access/UAccess.h"
#include "finreports/UBankVerify.h"
#include "finreports/UVerifyBank_NE.h"
#include "finreports/UViewBankVerify.h"
#include "shell/UMain.h"
#include "tests/support/Pictures.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class BankReconciliationRoad : public roadtest::ProgramRoad
{
protected:
    BankReconciliationRoad() : ProgramRoad(u"bank-reconciliation-road"_s) {}
};

TEST_F(BankReconciliationRoad, LinesMarkedFinalisedShownAndCancelled)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه مغايرت"_s, u"Magh"_s, u"Magh_1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();
    engine::Connection& year = roadtest::yearConnection();
    ASSERT_EQ(roadtest::newBank(u"1000"_s, u"ملت"_s, QVariant::fromValue(Currency::fromUnits(50'000))), 1);
    const QString bank =
        year.scalar(uR"sql(SELECT B_Acc_Code FROM Bank WHERE B_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(bank.isEmpty());
    // The bank form grants a new bank to its maker; made here by its procedure, it is granted here.
    year.exec(uR"sql(UPDATE Users SET Vi_Bank = 'ALL')sql"_s);
    // A voucher of a deposit into the bank and the bank's charge.
    const int a = year.call(u"New_Heads;1"_s, {{u"Sg_NuSanad"_s, 0}}).returnValue;
    ASSERT_GT(a, 0);
    const auto line = [&](const QString& acc, int type, qint64 units, const QString& note) {
        return year
            .call(u"N_Sanad_Record;1"_s, {{u"Num"_s, a},
                                          {u"Acc_Code"_s, acc},
                                          {u"Type"_s, type},
                                          {u"price"_s, QVariant::fromValue(Currency::fromUnits(units))},
                                          {u"Comment"_s, QVariant()},
                                          {u"ExpenseCenter"_s, QVariant()},
                                          {u"NOTE"_s, note},
                                          {u"message"_s, 0}})
            .returnValue;
    };
    ASSERT_GT(line(bank, 0, 7000, u"واريز فروش روز"_s), 0);
    ASSERT_GT(line(u"30010001"_s, 1, 7000, u"واريز فروش روز"_s), 0);
    ASSERT_GT(line(u"60010001"_s, 0, 30, u"کارمزد بانک"_s), 0);
    ASSERT_GT(line(bank, 1, 30, u"کارمزد بانک"_s), 0);

    // ---- The working form: the bank chosen, its three lines listed.
    CurrentAccess.F_VBank = true;
    CurrentAccess.F_BankVerification.insert(TypeAmaliat::FA_View);
    CurrentAccess.F_BankVerification.insert(TypeAmaliat::FA_Del);
    main->action(u"BankVerifyAction"_s)->trigger();
    auto* form = qobject_cast<finreports::TFBankVerify*>(main->FindMdiForm(u"FBankVerify"_s));
    ASSERT_NE(form, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_GE(form->LookupAccCode->findData(bank), 0);
    form->chooseBank(bank);
    ASSERT_EQ(form->rows().rowCount(), 3) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(form->EdAccCode->text(), bank);
    const int voucher =
        year.scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, a}}).toInt();
    EXPECT_EQ(form->rows().value(2, u"Nu_M_Sanad"_s).toInt(), voucher);

    // ---- One line marked through the dialog, with the bank's document number.
    runner->handler = [&](QDialog& d) -> int {
        if (auto* dialog = qobject_cast<finreports::TFVerifyBank_NE*>(&d)) {
            dialog->EdBankNumber->setText(u"7001"_s);
            return QDialog::Accepted;
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    form->setNewState(1, finreports::BankLineState::Reconcile);
    EXPECT_EQ(form->itemsSelected(), 1) << messages.join(u" | "_s).toStdString();
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"bank-reconciliation-marked.png"_s)));

    // ---- All of them marked (the question answered yes), then finalised with Ctrl+S.
    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrYes;
    };
    form->MarkAll();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(form->itemsSelected(), 3);
    EXPECT_EQ(form->priceSelected(), Currency::fromUnits(57'030).raw());
    messages.clear();
    const int temporary = form->ID_TmsVB();
    roadtest::pressCtrlS(form->EdDesc, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].endsWith(u"= 1"_s)) << messages[0].toStdString();
    EXPECT_NE(form->ID_TmsVB(), temporary);
    EXPECT_EQ(form->rows().rowCount(), 0) << "nothing is left unreconciled";
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM D_VB WHERE Verified = 1)sql"_s).toInt(), 3);
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM D_VB WHERE Bank_Sanad_Nu = '7001')sql"_s).toInt(), 0)
        << "marking all recorded the line again, with the bank's date only";
    messages.clear();

    // ---- The operations' form shows it and cancels it.
    main->action(u"Del_BankVerification"_s)->trigger();
    auto* view = qobject_cast<finreports::TFViewBankVerify*>(main->FindMdiForm(u"FViewBankVerify"_s));
    ASSERT_NE(view, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(view->operations().rowCount(), 1);
    EXPECT_EQ(view->lines().rowCount(), 3);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"bank-reconciliation-operations.png"_s)));
    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrYes;
    };
    view->CancelOperation();
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(view->operations().rowCount(), 0);
    EXPECT_EQ(
        year.scalar(uR"sql(SELECT COUNT(*) FROM D_VB WHERE Verified = 0 AND H_ID IS NULL)sql"_s).toInt(), 3);

    // ---- Closing the working form leaves no temporary row.
    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    form->BtnReturn->click();
    roadtest::eventsUntil([&] { return main->FindMdiForm(u"FBankVerify"_s) == nullptr; });
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM TmpH_VB)sql"_s).toInt(), 0);
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM TmpD_VB)sql"_s).toInt(), 0);
}

} // namespace
