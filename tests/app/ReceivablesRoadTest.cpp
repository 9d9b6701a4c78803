// The road through receivables by sales invoice in the running program, on a company made from the seed
// chart alone with two sales of the head-office party: the main form's unsettled-invoices view opens the
// list; F2 on the first sale opens the money voucher form for it, a cash receipt of the sale's amount is
// issued with Ctrl+S and the list, enabled again, shows the sale settled; F7 settles the second without
// money. The list, the receipt and the settling panel are kept as pictures.

#include "MoneyRoad.h"

#include "base/SolarDate.h"
#include "core/ui/ListRows.h"
#include "payments/UVajhFactor.h"
#include "server/payments/Settlement.h"
#include "shell/MainViews.h"
#include "shell/UMain.h"
#include "tests/support/Pictures.h"

#include <QDir>
#include <QFrame>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace receivables_road
{

const QString kReceivablesRoadPassword = u"Sevvom_1404"_s;

class ReceivablesRoad : public roadtest::ProgramRoad
{
protected:
    ReceivablesRoad() : ProgramRoad(u"receivables-road"_s) {}

    // An issued sale of `amount` (in the form's units) to `account`, dated and due today (the main form lists
    // the sales due from the year's start to today), with its settlement row.
    static void sale(qint64 nuFo, const QString& account, qint64 amount)
    {
        engine::Connection& year = roadtest::yearConnection();
        year.exec(uR"sql(INSERT INTO H_FO (Id_FO, NuFO, FO_Date, Debit_AccCode, Note, Usance)
                         VALUES (:Id, :Fo, :D, :Acc, 'فروش', :D))sql"_s,
                  {{u"Id"_s, nuFo + 100},
                   {u"Fo"_s, nuFo},
                   {u"D"_s, DateToSolarStr(QDate::currentDate())},
                   {u"Acc"_s, account}});
        engine::Transaction tx(year);
        server::payments::openSaleSettlement(year, nuFo, amount * 10000,
                                             DateToSolarStr(QDate::currentDate()));
        tx.commit();
    }
    static void pressKey(QWidget* target, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    void picture(TMainForm& main, const QString& name)
    {
        roadtest::eventsUntil([] { return false; }, 50);
        EXPECT_TRUE(testsupport::savePicture(main, QDir(artefacts).filePath(name)));
    }
};

TEST_F(ReceivablesRoad, UnsettledSaleIsSettledByACashReceiptAndAnotherWithoutMoney)
{
    // ---- A company from the seed chart alone, then the restart and the administrator's login.
    QStringList messages;
    TMainForm* main =
        startWithNewCompany(u"فروشگاه مطالبات"_s, u"Receivables"_s, kReceivablesRoadPassword, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close(); // the getting-started guide
    QCoreApplication::processEvents();

    engine::Connection& year = roadtest::yearConnection();
    ASSERT_EQ(roadtest::newCashBox(u"2000"_s, u"صندوق فروشگاه"_s), 1);
    const QString party =
        year.scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(party.isEmpty());
    sale(1, party, 1500);
    sale(2, party, 700);

    // ---- The main form's unsettled invoices: both sales, the action bar on.
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    shell::ShowNotLiquidFactor(*main);
    auto* list = qobject_cast<TFVajhFactor*>(main->FindMdiForm(QString::fromLatin1(TFVajhFactor::kFormName)));
    ASSERT_NE(list, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(list->viewMode(), 2);
    EXPECT_TRUE(list->ActionBarEnabled());
    const auto rowOf = [list](qint64 nuFo) {
        return list->factors()->findRow(u"Nu_Fo"_s, QString::number(nuFo));
    };
    ASSERT_GE(rowOf(1), 0);
    ASSERT_GE(rowOf(2), 0);
    picture(*main, u"receivables-unsettled.png"_s);

    // ---- F2 on the first sale: the money voucher form for it, the party fixed, the list disabled.
    list->SelectRow(rowOf(1));
    pressKey(list->MSFactor, Qt::Key_F2);
    auto* receipt = qobject_cast<TFResidVajh*>(main->FindMdiForm(u"FResidVajh"_s));
    ASSERT_NE(receipt, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    roadtest::eventsUntil([] { return false; }, 100);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(receipt->BtnTaraf->isEnabled());
    EXPECT_EQ(receipt->AccCodeTarafResidVajh, party);

    // ---- A cash line of the sale's amount, then Ctrl+S.
    roadtest::addReceiptLines(*receipt, *runner, messages, u"1500"_s, {});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(receipt->lineCount(TFResidVajh::LNaghdi), 1);
    picture(*main, u"receivables-receipt.png"_s);
    roadtest::pressCtrlS(receipt->EdDesc, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"رسيد وجه مورد نظر صادر شد\rشماره رسيد وجه = 1\r"_s))
        << messages[0].toStdString();
    messages.clear();

    // The receipt is linked to the sale and the sale marked; the list, enabled again, read again.
    EXPECT_TRUE(roadtest::eventsUntil([&] { return main->FindMdiForm(u"FResidVajh"_s) == nullptr; }));
    EXPECT_TRUE(roadtest::eventsUntil([&] { return list->isEnabled(); }));
    EXPECT_EQ(year.scalar(u"SELECT Nu_Money FROM H_FO WHERE NuFO = 1"_s).toLongLong(), 1);
    EXPECT_EQ(year.scalar(u"SELECT Fo_Vajh FROM H_Fo_Liqui WHERE Nu_Fo = 1"_s).toLongLong(), 1500LL * 10000);
    EXPECT_EQ(year.scalar(u"SELECT COUNT(*) FROM D_Fo_Liqui WHERE Nu_Fo = 1 AND Nu_Vajh = 1"_s).toInt(), 1);
    EXPECT_EQ(rowOf(1), -1) << "a settled sale leaves the unsettled view";
    ASSERT_GE(rowOf(2), 0);

    // ---- F7 on the second, ticked: the question, the panel, a description and "قبول".
    list->factors()->setTicked(rowOf(2), true);
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrYes;
    };
    pressKey(list->MSFactor, Qt::Key_F7);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    messages.clear();
    ASSERT_FALSE(list->PTasvie->isHidden());
    list->EdTasvieDesc->setText(u"بخشودگی مانده فاکتور"_s);
    picture(*main, u"receivables-settle-panel.png"_s);
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    list->BtnTasvieOk->click();
    EXPECT_EQ(messages, QStringList{u"عملیات با موفقیت انجام شد "_s});
    messages.clear();
    EXPECT_TRUE(list->PTasvie->isHidden());
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM D_Fo_Liqui
                                 WHERE Nu_Fo = 2 AND Nu_Vajh = 0 AND HowMoney = :M)sql"_s,
                          {{u"M"_s, 700LL * 10000}})
                  .toInt(),
              1);
    EXPECT_EQ(rowOf(2), -1);

    // ---- The settled view lists both sales.
    list->setViewMode(1);
    list->RunFilter();
    EXPECT_GE(rowOf(1), 0);
    EXPECT_GE(rowOf(2), 0);
    picture(*main, u"receivables-settled.png"_s);
}

} // namespace receivables_road
