// The road to the instalments due, the returned cheques and the money received and paid in the running
// program: the instalment list from the assistant's reminder operation, a name filter, print, ticked rows
// and the SMS (or "not available yet"); "چک هاي برگشتي" with a party and a range, print, export; "گزارش
// وجوه دريافتي و پرداختي" for received and paid, print, export.

#include "ProgramRoad.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/SmsServices.h"
#include "finreports/UNotPayGhests.h"
#include "finreports/URepCheqeReturn.h"
#include "finreports/URep_Vajh.h"
#include "shell/UMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Named: the program tests build as one unit.
namespace money_lists_road
{

// Starts the program through the base class and adds what this road needs for its exports: a
// dialog handler that knows the target file, and a reader for the result.
class MoneyListsRoad : public roadtest::ProgramRoad
{
protected:
    MoneyListsRoad() : ProgramRoad(u"money-lists-road"_s) {}

    // Replaces the runner's handler, so it is called again whenever the next export needs another
    // file name. A file dialog is given that name and accepted; any other dialog has its text
    // recorded and is answered with OK. The list is held by reference and must outlive the
    // handler's use, while the file name is copied.
    void answer(QStringList& messages, const QString& file)
    {
        runner->handler = [&messages, file](QDialog& d) -> int {
            if (auto* save = qobject_cast<QFileDialog*>(&d)) {
                save->selectFile(file);
                return QDialog::Accepted;
            }
            messages << roadtest::dialogMessage(d);
            return MrOk;
        };
    }
    // A file that can't be opened gives an empty text, so a contains check on it simply fails.
    static QString exported(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(MoneyListsRoad, InstalmentsReturnedChequesAndMoneyReceivedAndPaid)
{
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه وجوه"_s, u"Vojuh"_s, u"Vojuh_1404"_s, messages);
    ASSERT_NE(main, nullptr);
    messages.clear();
    // Granted after the start and before the two reports are opened through their actions.
    CurrentAccess.FR_RCheqe = true;
    CurrentAccess.Rep_Vajh = true;

    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    // MIN gives a single value even when the party has several accounts, and NULL when it has
    // none. NULL becomes an empty string, which the assertion below catches before any row is
    // written with it.
    const QString party =
        year.scalar(uR"sql(SELECT MIN(Acc_Code) FROM Guys_Acc WHERE G_Code = '1000')sql"_s).toString();
    ASSERT_FALSE(party.isEmpty());
    // Read once and used for both the Gregorian and the solar texts, so the two stay on the same
    // day even if midnight passes during the test.
    const QDate today = QDate::currentDate();
    const QString todaySolar = DateToSolarStr(today);
    const QString todayText = today.toString(u"yyyy-MM-dd"_s) + u" 09:00:00"_s;
    // The number the SMS is expected to go to further down.
    year.exec(u"UPDATE Guys SET mobile = '09121234567' WHERE Guy_Code = '1000'"_s);
    year.exec(u"INSERT INTO TGH_HGhest (HGh_Nu, HGh_GuyCode) VALUES (31, '1000')"_s);
    // Takes the header inserted just above by its highest row id. Amounts are stored multiplied by
    // 10000: 15000000000 here is the 1500000 that the SMS text must end with.
    year.exec(
        uR"sql(INSERT INTO TGH_DGhest (Gh_HRowID, Gh_GhestNu, Gh_GhestFDate, Gh_GhestDesc, Gh_GhestPrice, Gh_GhestStatus)
                     SELECT MAX(HGh_RowID), 1, :D, 'road-instalment', 15000000000, 'NP' FROM TGH_HGhest)sql"_s,
        {{u"D"_s, todaySolar}});
    year.exec(
        uR"sql(INSERT INTO Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_No, Ch_Date, Ch_ShDate, Ch_Price,
                                        Ch_Desc, Ch_SeAcc)
                     VALUES (0, 2, 1, 'R-77', :D, :S, 4000000, 'road-cheque', :A))sql"_s,
        {{u"D"_s, todayText}, {u"S"_s, todaySolar}, {u"A"_s, party}});
    // A chain starts with the cheque's own id, which is known only after the insert, so it is
    // filled in by a second statement; cheques that already have a chain are left alone.
    year.exec(u"UPDATE Cheqe SET Ch_Chain = Ch_AutoId WHERE Ch_Chain IS NULL"_s);
    // One document of each type with different amounts, so that a list showing the wrong type is
    // noticed: type 0 gets (0 + 1) * 1000 * 10000 = 10000000, type 1 gets 20000000.
    for (const auto& [type, nu] : {std::pair{0, 9301}, std::pair{1, 9302}}) {
        year.exec(
            uR"sql(INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tarikh_Vajh, ShDate_Vajh)
                         VALUES (:Nu, :T, :P, :D, :S))sql"_s,
            {{u"Nu"_s, nu}, {u"T"_s, type}, {u"P"_s, party}, {u"D"_s, todayText}, {u"S"_s, todaySolar}});
        // The header's id is generated, so the detail row looks it up by the document number.
        year.exec(uR"sql(INSERT INTO D_Vajh (V_Id, V_kind, V_Price, V_Date, V_Desc)
                         SELECT Id_Vajh, '0', :P, :D, :Desc FROM H_Vajh WHERE Nu_Vajh = :Nu)sql"_s,
                  {{u"Nu"_s, nu},
                   {u"P"_s, (type + 1) * 1000 * 10000},
                   {u"D"_s, todayText},
                   {u"Desc"_s, type == 0 ? u"road-received"_s : u"road-paid"_s}});
    }

    // ---- The instalment list from the reminder operation: a name filter, print, ticks and the SMS.
    answer(messages, scratch.filePath(u"unused.txt"_s));
    CallFormOperation(u"ShowNotPayGhest"_s, {30});
    auto* ghests = qobject_cast<finreports::TFNotPayGhests*>(main->FindMdiForm(u"FNotPayGhests"_s));
    ASSERT_NE(ghests, nullptr);
    // The rows may arrive only after events have been processed, hence a wait and not a direct
    // check.
    ASSERT_TRUE(roadtest::eventsUntil([&] { return ghests->rows().rowCount() == 1; }));
    // A name nobody has empties the list and clearing it brings the row back; the filter follows
    // the text with no further call.
    ghests->E_Name->setText(u"ناموجود"_s);
    EXPECT_EQ(ghests->rows().rowCount(), 0);
    ghests->E_Name->clear();
    ASSERT_EQ(ghests->rows().rowCount(), 1);
    ghests->Print();
    EXPECT_FALSE(messages.join(u" "_s).contains(u"يافت نشد"_s)) << messages.join(u" | "_s).toStdString();
    // Makes sure there is a row for the update below to change, without adding a second one where
    // the options already exist.
    year.exec(uR"sql(INSERT INTO Options_SMS_AutoSend (F_Fo_AutoSend) SELECT 0
                     WHERE NOT EXISTS (SELECT 1 FROM Options_SMS_AutoSend))sql"_s);
    year.exec(u"UPDATE Options_SMS_AutoSend SET Rpt_Aghsat_SmsText = '{GName} {Price}'"_s);
    // SendSms works on ticked rows, and the tick is the check state of the first column.
    ASSERT_TRUE(ghests->rows().setData(ghests->rows().index(0, 0), Qt::Checked, Qt::CheckStateRole));
    messages.clear();
    QVariantList sent;
    const bool serviceThere = IsFormOperationRegistered(kSendAllToAllSmsOperation);
    if (!serviceThere)
        RegisterFormOperation(kSendAllToAllSmsOperation, [&sent](const QVariantList& a) {
            sent = a;
            return QVariant(true);
        });
    ghests->SendSms();
    if (!serviceThere) {
        // An ASSERT, because the next lines index both arguments: the numbers first, the texts
        // second.
        ASSERT_EQ(sent.size(), 2);
        EXPECT_EQ(sent[0].toStringList(), QStringList{u"09121234567"_s});
        // The template ends in the price, so the text does too: 15000000000 / 10000 = 1500000.
        // value(0) gives an empty string if no text was sent, which fails the check without
        // reading past the end.
        EXPECT_TRUE(sent[1].toStringList().value(0).endsWith(u" 1500000"_s));
        EXPECT_EQ(messages, QStringList{u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s});
        UnregisterForm(kSendAllToAllSmsOperation);
        messages.clear();
        ghests->SendSms();
        EXPECT_EQ(messages.size(), 1) << "the function is not available yet";
    }

    // ---- The returned cheques with a party and a range: print and export.
    messages.clear();
    main->action(u"CheqeReturn"_s)->trigger();
    auto* cheques = qobject_cast<finreports::TFRepCheqeReturn*>(main->FindMdiForm(u"FRepCheqeReturn"_s));
    ASSERT_NE(cheques, nullptr);
    ASSERT_EQ(cheques->rows().rowCount(), 1);
    // The party is chosen by its code; the label only carries the name shown. The range runs from
    // yesterday to today, so today's cheque has to remain after Compute.
    cheques->CODE_DAHANDEH_CH_DAR = u"1000"_s;
    cheques->L_DAHANDEH->setText(u"مرکز"_s);
    cheques->E_AzDate->setText(DateToSolarStr(today.addDays(-1)));
    cheques->E_TaDate->setText(todaySolar);
    cheques->Compute();
    ASSERT_EQ(cheques->rows().rowCount(), 1);
    EXPECT_EQ(cheques->rows().value(0, u"Place"_s).toString(), u"نزد ما"_s);
    cheques->Print();
    EXPECT_FALSE(messages.join(u" "_s).contains(u"يافت نشد"_s)) << messages.join(u" | "_s).toStdString();
    answer(messages, scratch.filePath(u"cheques.txt"_s));
    // Either the export succeeds or a message has been recorded. The content is checked only when
    // a file was written, and then the cheque number must be in it.
    ASSERT_TRUE(cheques->Export(int(gridkit::GridExportFormat::Text)) || !messages.isEmpty());
    if (QFile::exists(scratch.filePath(u"cheques.txt"_s)))
        EXPECT_TRUE(exported(scratch.filePath(u"cheques.txt"_s)).contains(u"R-77"_s));

    // ---- Money received and paid: print and export of each.
    messages.clear();
    main->action(u"Rep_Vajh"_s)->trigger();
    auto* money = qobject_cast<finreports::TFRep_Vajh*>(main->FindMdiForm(u"FRep_Vajh"_s));
    ASSERT_NE(money, nullptr);
    money->E_AzDate->setText(DateToSolarStr(today.addDays(-1)));
    money->E_TaDate->setText(todaySolar);
    ASSERT_TRUE(money->Compute());
    // The report opens on the received side, so of the two documents only 9301 is listed, with its
    // 10000000.
    ASSERT_EQ(money->rows().rowCount(), 1);
    EXPECT_EQ(money->rows().value(0, u"V_Price"_s).toLongLong(), 1000 * 10000);
    money->Print();
    EXPECT_FALSE(messages.join(u" "_s).contains(u"يافت نشد"_s)) << messages.join(u" | "_s).toStdString();
    // Switches to the paid side; the click alone reloads the list, now holding 9302 with 20000000.
    money->Rz_Kind->button(1)->click();
    ASSERT_EQ(money->rows().rowCount(), 1);
    EXPECT_EQ(money->rows().value(0, u"V_Price"_s).toLongLong(), 2000 * 10000);
    money->Print();
    EXPECT_FALSE(messages.join(u" "_s).contains(u"يافت نشد"_s)) << messages.join(u" | "_s).toStdString();
    // The paid side is still chosen, so the exported file has to hold the paid document's
    // description.
    answer(messages, scratch.filePath(u"paid.txt"_s));
    ASSERT_TRUE(money->Export(int(gridkit::GridExportFormat::Text)) || !messages.isEmpty());
    if (QFile::exists(scratch.filePath(u"paid.txt"_s)))
        EXPECT_TRUE(exported(scratch.filePath(u"paid.txt"_s)).contains(u"road-paid"_s));
}

} // namespace money_lists_road
