// The card register's history and bulk charges in the running program, the card on a simulated reader: a
// card's history, its uncommitted deduction cancelled and the balance back; three marked credit cards
// charged into one voucher; a workbook of four rows charged, the unknown card in the error list.

#include "ProgramRoad.h"

#include "base/SolarDate.h"
#include "cards/UVIPActions.h"
#include "cards/UVIPListForCharge.h"
#include "cards/UVIPOperation.h"
#include "core/data/UDM1.h"
#include "shell/UMain.h"
#include "tests/support/Pictures.h"
#include "tests/support/SimulatedCard.h"

#include <QAction>
#include <QTableWidget>
#include <xlsxwriter.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace card_actions_road
{

// Takes a new company's cards through cancellation, a marked charge and a workbook charge,
// checking the stored balance after each. The helpers create accounts and cards through stored
// procedures and read balances back in whole units. The test is one chain: the reader's card gets
// a deposit and a deduction before the register opens, and the three 910x cards carry their
// balance from the marked charge into the workbook charge, so the steps cannot be reordered. Each
// dialog step installs its own runner->handler beforehand.
class CardActionsRoad : public roadtest::ProgramRoad
{
protected:
    CardActionsRoad() : ProgramRoad(u"card-actions-road"_s) {}
    // The widget is shown and events are run so that it is laid out before the picture is taken.
    // The result of savePicture is ignored, so a failed picture does not fail the test.
    void picture(QWidget& w, const QString& name)
    {
        w.show();
        QCoreApplication::processEvents();
        testsupport::savePicture(w, QDir(artefacts).filePath(name + u".png"_s));
    }
    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }

    void account(const QString& code, const QString& name)
    {
        // Success is a Message output of 0, unlike New_GCard below, which reports success with a
        // return value of 1. A failed ASSERT ends this helper while the calling test carries on.
        ASSERT_EQ(year()
                      .call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, code},
                                                {u"Acc_Name"_s, name},
                                                {u"Can_Child"_s, false},
                                                {u"ReadOnly"_s, false},
                                                {u"L_Bedeh"_s, 0},
                                                {u"L_Bestan"_s, 0}})
                      .output(u"Message"_s)
                      .toInt(),
                  0)
            << code.toStdString();
    }
    void newCard(const QString& sn)
    {
        ASSERT_EQ(
            year()
                .call(u"New_GCard;1"_s, {{u"GuyCode"_s, u"1000"_s},
                                         {u"CardSN"_s, sn},
                                         {u"ExpShDate"_s, DateToSolarStr(QDate::currentDate().addDays(90))},
                                         {u"CardKind"_s, u"C"_s},
                                         {u"CardType"_s, u"M"_s}})
                .returnValue,
            1)
            << sn.toStdString();
    }
    qint64 balance(const QString& sn)
    {
        // LastValue is stored multiplied by Currency::Scale; the integer division gives whole
        // units and drops any fraction.
        return year()
                   .scalar(u"SELECT LastValue FROM GCard WHERE CardSN = :S"_s, {{u"S"_s, sn}})
                   .toLongLong() /
               Currency::Scale;
    }
};

TEST_F(CardActionsRoad, HistoryCancellationMarkedCardsAndAWorkbook)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه کارت ها"_s, u"CardRoad"_s, u"Card-1405"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
    messages.clear();

    // The party and its two credit-card control accounts.
    // Party 1000 of the new company's seed.
    ASSERT_EQ(year().scalar(u"SELECT COUNT(*) FROM Guys WHERE Guy_Code = '1000'"_s).toInt(), 1);
    account(u"1001000100008"_s, u"کنترل کارت 1000"_s);
    account(u"1001000100009"_s, u"کنترل موقت کارت 1000"_s);
    // The codes HC3 and HC4 tie the settings to the party's accounts: the Guys_Acc rows below
    // carry the same codes in P_Code.
    year().exec(u"UPDATE AutoCode SET Acc_ControlCreditCard = 'HC3', Acc_TControlCreditCard = 'HC4'"_s);
    year().exec(u"INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('1000', '1001000100008', 'HC3')"_s);
    year().exec(u"INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('1000', '1001000100009', 'HC4')"_s);

    // The chip is declared before the reader that holds its address, so it is destroyed after it.
    testsupport::SimulatedCard chip;
    testsupport::WorkstationCardReader held(*FDM1, &chip);
    ASSERT_TRUE(FDM1->MyCreditCard);
    // The serial is read from the simulated reader and then used for the new card, so the database
    // and the chip agree on which card is held.
    const QString onReader = FDM1->MyCreditCard->GetCardID().trimmed();
    ASSERT_FALSE(onReader.isEmpty());
    for (const QString& sn : {onReader, u"9100"_s, u"9101"_s, u"9102"_s})
        newCard(sn);
    // What the card holds, and a deduction whose receipt was never issued.
    auto act = [&](const QString& kind, qint64 rials, QVariant link) {
        return year()
            .call(u"GCard_NewAction;1"_s, {{u"CardSN"_s, onReader},
                                           {u"TA_NU"_s, 0},
                                           {u"TA_ActionKind"_s, kind},
                                           {u"TA_ActionType"_s, u"C"_s},
                                           {u"TA_Value"_s, QVariant::fromValue(Currency::fromUnits(rials))},
                                           {u"LinkID"_s, link}})
            .output(u"TA_NU"_s)
            .toLongLong();
    };
    act(u"C"_s, 5000, qint64(999999));
    // The empty link is what sets this deduction apart from the deposit. The balance counts it all
    // the same: 5,000 - 1,200 = 3,800.
    const qint64 open = act(u"F"_s, 1200, QVariant());
    ASSERT_GT(open, 0);
    ASSERT_EQ(balance(onReader), 3800);

    // ---- The register from the main form: the card's history, and the deduction cancelled.
    main->action(u"VIPOperation"_s)->trigger();
    cards::TF_VIPOperation* reg = nullptr;
    // The register may be a child of an MDI form or the form itself, so both are tried.
    for (QWidget* w : main->MdiForms())
        if (auto* r = w->findChild<cards::TF_VIPOperation*>();
            r || (r = qobject_cast<cards::TF_VIPOperation*>(w)))
            reg = r;
    ASSERT_NE(reg, nullptr) << messages.join(u" | "_s).toStdString();
    // Column 7 holds the serial. The row is made current before the history page is shown, since
    // that page is expected to list this card's two actions.
    for (int r = 0; r < reg->Grid->rowCount(); ++r)
        if (reg->Grid->item(r, 7)->text() == onReader)
            reg->Grid->setCurrentCell(r, 0);
    reg->showPage(1);
    ASSERT_EQ(reg->History->Grid->rowCount(), 2);
    picture(*main, u"history"_s);
    EXPECT_EQ(reg->History->Cx_SystemMande->text(), u"3,800"_s);
    // The row is found by the action's number, so the order of the history does not matter; -1
    // stops the test if it is absent.
    int openRow = -1;
    for (int r = 0; r < 2; ++r)
        if (reg->History->Grid->item(r, cards::TCardHistoryPage::ColNu)->text() == QString::number(open))
            openRow = r;
    ASSERT_GE(openRow, 0);
    messages.clear();
    runner->handler = [&](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    ASSERT_TRUE(reg->History->CancelRow(openRow)) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(messages, QStringList{u"لغو تراکنش با موفقيت انجام شد."_s});
    // Cancelling gives the deduction back: 3,800 + 1,200 = 5,000, in the table and on the page
    // alike.
    EXPECT_EQ(balance(onReader), 5000);
    EXPECT_EQ(reg->History->Cx_SystemMande->text(), u"5,000"_s);
    reg->showPage(2);
    reg->Pending->Refresh();
    picture(*main, u"uncommitted"_s);

    // ---- Three marked credit cards charged, all into the run's one voucher.
    reg->showPage(0);
    messages.clear();
    runner->handler = [&](QDialog& d) -> int {
        if (auto* list = qobject_cast<cards::TF_VIPListForCharge*>(&d)) {
            // The price is entered before saving, and applies to each marked row. Rows are picked
            // by the serial prefix 910, which the three extra cards share.
            list->Cx_Price->setText(u"700"_s);
            for (int r = 0; r < list->GridCharge->rowCount(); ++r)
                if (list->GridCharge->item(r, cards::TF_VIPListForCharge::ColSerial)
                        ->text()
                        .startsWith(u"910"_s))
                    list->markRow(r, true);
            picture(*list, u"marked-cards"_s);
            list->SaveCharge();
            return list->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    reg->ChargeListed();
    EXPECT_EQ(messages.size(), 4) << messages.join(u" | "_s).toStdString();
    // value(3) yields an empty string when fewer messages came, so a short list fails the
    // comparison instead of going out of range.
    EXPECT_EQ(messages.value(3), u"شارژ کارت با موفقيت انجام شد"_s);
    for (const QString& sn : {u"9100"_s, u"9101"_s, u"9102"_s})
        EXPECT_EQ(balance(sn), 700) << sn.toStdString();
    // Follows each action through its link to the voucher number; DISTINCT leaves one row if the
    // three charges share a voucher. It has to run before the workbook step, which adds further
    // charges to the same cards.
    const auto vouchers = year().query(uR"sql(
        SELECT DISTINCT D.Sanad_A_Num FROM GCard_TAction A JOIN LinkNumber L ON L.LinkId = A.DVajh_LinkID
        JOIN DirectInSanad D ON D.DS_ID = L.DS_ID WHERE A.CardSN LIKE '910%')sql"_s);
    EXPECT_EQ(vouchers.rowCount(), 1);

    // ---- A workbook of four rows: one names no card of the list.
    const QString file = scratch.filePath(u"charges.xlsx"_s);
    lxw_workbook* wb = workbook_new(QFile::encodeName(file).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(wb, nullptr);
    // There is no heading row: the data starts at row 0, with the serial as text in the first
    // column and the amount as a number in the second. The unknown 8888 stands second, so the rows
    // after it show that the import carries on past an error.
    const char* rows[4][2] = {{"9100", "300"}, {"8888", "300"}, {"9101", "400"}, {"9102", "500"}};
    for (int r = 0; r < 4; ++r) {
        worksheet_write_string(sheet, r, 0, rows[r][0], nullptr);
        worksheet_write_number(sheet, r, 1, QByteArray(rows[r][1]).toDouble(), nullptr);
    }
    // Closing writes the file and frees the workbook, so this must come before the import, and
    // neither wb nor sheet may be used afterwards.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    messages.clear();
    QStringList errors;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* excel = qobject_cast<cards::TF_CChargeOFExcel*>(&d)) {
            excel->Cx_File->setText(file);
            excel->ImportClick();
            picture(*excel, u"workbook"_s);
            // The errors are copied while the dialog is still open, serial first and then the
            // reason.
            for (int r = 0; r < excel->GridErrors->rowCount(); ++r)
                errors << excel->GridErrors->item(r, 1)->text() + u": "_s +
                              excel->GridErrors->item(r, 0)->text();
            return 2;
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    reg->ChargeFromWorkbook();
    EXPECT_EQ(messages, QStringList{u"عملیات ورود اطلاعات به اتمام رسید."_s});
    EXPECT_EQ(errors, QStringList{u"8888: عدم وجود کارت در لیست مربوطه"_s});
    // The charges add to the 700 already on each card: 700 + 300 = 1,000, 700 + 400 = 1,100 and
    // 700 + 500 = 1,200.
    EXPECT_EQ(balance(u"9100"_s), 1000);
    EXPECT_EQ(balance(u"9101"_s), 1100);
    EXPECT_EQ(balance(u"9102"_s), 1200);
}

} // namespace card_actions_road
