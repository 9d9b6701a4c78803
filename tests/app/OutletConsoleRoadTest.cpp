// The road of a new outlet to its head office in the running program, against the stand-in's demo
// scenario: the settings open at the first start; the head office's party entered, the settings are typed,
// the connection tested (login accepted) and saved from the test's question; the console connects, the
// goods and the parties arrive, a closed shift and a payment notice go out; then everything at once: the
// decree changes a price, the sending is booked as a purchase and the taking-back as its return; the shift
// list shows the shift sent, and the payment list's status query records the notice accepted. What the head
// office sent is seen where the user looks for it: the viewer of each kind with a line's button, the decree
// list, and the price history, whose row button approves the decree's change.

#include "HeadOfficePeer.h"
#include "ProgramRoad.h"
#include "StockRoad.h"
#include "tests/support/Pictures.h"

#include "base/Currency.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM_Outlet.h"
#include "core/ui/GridRowButtons.h"
#include "core/ui/ReportRows.h"
#include "outlet/forms/UGetDataFromCenter.h"
#include "outlet/forms/UOutletOption.h"
#include "outlet/forms/UOzViewResidKala.h"
#include "outlet/forms/URepChangePrice.h"
#include "outlet/forms/URepDontSendShift.h"
#include "outlet/forms/URepListPrVajh.h"
#include "outlet/forms/URepOzRecipeChangePr.h"
#include "server/parties/PartyAccounts.h"
#include "shell/UMain.h"
#include "tests/support/MouseClick.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

class OutletConsoleRoad : public roadtest::ProgramRoad
{
protected:
    OutletConsoleRoad() : ProgramRoad(u"outlet-console-road"_s) {}
    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }
    qint64 count(const QString& sql) { return year().scalar(sql).toLongLong(); }
};

TEST_F(OutletConsoleRoad, ANewOutletIsSetUpConnectsExchangesAndSeesWhatWasSent)
{
    headoffice::PeerThread ho;
    {
        QFile f(QStringLiteral(HEAD_OFFICE_SCENARIOS "/demo.json"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        headoffice::State demo;
        demo.load(QJsonDocument::fromJson(f.readAll()).object());
        demo.date = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        // The demo as shipped: only what the outlet reported applied is forgotten, so the parties step
        // still finds its entries after the goods step acknowledged.
        ho->withState([&](headoffice::State& s) { s = demo; });
    }
    QStringList messages;
    int settingsOpened = 0;
    bool typeSettings = false;
    QStringList noticeStates;
    const auto other = [&](QDialog& d) -> std::optional<int> {
        if (auto* f = qobject_cast<outlet::TFOutletOption*>(&d)) {
            ++settingsOpened;
            if (!typeSettings)
                return int(QDialog::Rejected); // no head office's party yet
            testsupport::typeKeys(f->Ed_Code, u"1"_s);
            testsupport::typeKeys(f->Ed_Name, u"شعبه یک"_s);
            f->Ed_CIp->setText(u"127.000.000.001"_s);
            testsupport::typeKeys(f->Ed_Port, QString::number(ho->port()));
            testsupport::typeKeys(f->cx_User, u"outlet1"_s);
            testsupport::typeKeys(f->Cx_Pass, u"demo-pass"_s);
            testsupport::typeKeys(f->Cx_RePass, u"demo-pass"_s);
            f->L_Anbar->setCurrentIndex(1);
            f->L_Coustomer->setCurrentIndex(f->L_Coustomer->findData(u"00900"_s));
            f->show();
            testsupport::savePicture(*f, QDir(artefacts).filePath(u"settings.png"_s));
            f->cxButton1->click(); // test, and save from its question
            return f->result();
        }
        if (auto* list = qobject_cast<outlet::TFRepListPrVajh*>(&d)) {
            list->QueryStatus();
            list->show();
            testsupport::savePicture(*list, QDir(artefacts).filePath(u"notices.png"_s));
            for (int i = 0; i < list->RowCount(); ++i)
                noticeStates << list->Cell(i, u"Nu_Vajh"_s) + u" "_s + list->Cell(i, u"State"_s) + u" "_s +
                                    list->Cell(i, u"CntNumber"_s);
            return int(QDialog::Rejected);
        }
        const QString text = roadtest::dialogMessage(d);
        if (text.startsWith(u"آیا مطمئن به تایید آیتم مورد نظر هستید؟"_s)) {
            messages << text;
            return MrYes;
        }
        if (text.startsWith(u"امکان اتصال به مرکز برقرار است."_s) ||
            text.startsWith(u"ارتباط رایانه شما با مرکز برقرار شد"_s)) {
            messages << text;
            return MrYes;
        }
        return std::nullopt;
    };
    TMainForm* main = startWithNewCompany(u"شعبه مرکز"_s, u"OzCon"_s, u"OzCon_1405"_s, messages, other);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(settingsOpened, 1) << "an outlet without its settings is asked for them at the start";
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();

    // ---- The head office's party, then the settings typed, tested and saved.
    year().exec(u"INSERT INTO Guys (Guy_Code, G_Name) VALUES ('00900', 'دفتر مرکزی')"_s);
    {
        // Its accounts in the outlet's books, which a document from the head office is booked on.
        engine::Transaction tx(year());
        ASSERT_EQ(server::parties::layOutPartyAccounts(year(), u"00900"_s, u"دفتر مرکزی"_s, 2), 0);
        tx.commit();
    }
    typeSettings = true;
    messages.clear();
    main->action(u"OptionOutlet"_s)->trigger();
    ASSERT_EQ(settingsOpened, 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Oz_Option"_s), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(ho->calls(u"ChkOzLogin"_s), 1);
    EXPECT_TRUE(messages.contains(u"ثبت با موفقیت انجام شد."_s)) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(OutletServiceURL, u"http://127.0.0.1:%1/Service.svc?wsdl"_s.arg(ho->port()));

    // A closed shift and a payment notice for the head office, as the till and the payment form leave them.
    const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    year().exec(u"INSERT INTO Pos_ShiftH (PSh_ID, ShiftDate) VALUES (1, :D)"_s,
                {{u"D"_s, today + u" 07:00:00"_s}});
    year().exec(uR"sql(INSERT INTO Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code, CloseTime, Tot_FO, P_Bedehkar)
        VALUES (1, '1', '1', :T, 0, 0))sql"_s,
                {{u"T"_s, today + u" 22:00:00"_s}});
    year().exec(
        uR"sql(INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tot_Vajh, Tarikh_Vajh, Note_Vajh,
        IsForCnt, SdToCnt) VALUES (71, 1, '1', 500000, :D, 'واریز به مرکز', 1, 0))sql"_s,
        {{u"D"_s, today}});

    // ---- The console: connect, the parties, the shift and the notice, one button each.
    const qint64 partiesBefore = count(u"SELECT COUNT(*) FROM Guys"_s);
    main->action(u"GetDataFromServer"_s)->trigger();
    outlet::TFGetDataFromCenter* console = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<outlet::TFGetDataFromCenter*>(w))
            console = c;
    ASSERT_NE(console, nullptr) << messages.join(u" | "_s).toStdString();
    messages.clear();
    console->BEtesal->click();
    ASSERT_TRUE(console->btnSyncAllData->isEnabled()) << messages.join(u" | "_s).toStdString();
    console->Rz_Auto->click();
    // The goods side first, as the fresh company has none of it: the unit, group and section, then the goods.
    console->btnGetKalaList->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaId WHERE K_Code IN ('1001', '1002') AND K_GI = '01001'"_s), 2)
        << (console->memMessageLog->toPlainText() + u" || "_s + console->memErr->toPlainText()).toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM GI_Kala WHERE GI_Code = '01001' AND GI_Lvl = 2"_s), 1);
    console->btnGetGuyList->click();
    EXPECT_GT(count(u"SELECT COUNT(*) FROM Guys"_s), partiesBefore)
        << (console->memMessageLog->toPlainText() + u" || "_s + console->memErr->toPlainText()).toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Guys WHERE Guy_Code = '2001'"_s), 1);
    console->btnSendCloseShift->click();
    EXPECT_EQ(count(u"SELECT SToCnt FROM Pos_ShiftD WHERE PSh_HID = 1"_s), 1)
        << console->memErr->toPlainText().toStdString();
    console->btnSendPVajhList->click();
    EXPECT_EQ(count(u"SELECT SdToCnt FROM H_Vajh WHERE Nu_Vajh = 71"_s), 1)
        << console->memErr->toPlainText().toStdString();
    // ---- Then everything at once, as the demo head office offers it: the decree changes a price, the
    // sending is booked as a purchase and the taking-back as its return, and the uploads go out.
    // The company keeps its price history, so the decree's change is in it.
    FDM0->MDB_Connection->engineConnection().exec(u"UPDATE Co_Options SET LogPriceHistory = 1"_s);
    const qint64 purchasesBefore = count(u"SELECT COUNT(*) FROM H_KH"_s);
    console->btnSyncAllData->click();
    EXPECT_TRUE(console->memMessageLog->toPlainText().endsWith(
        u"ارسال و دریافت تمامی داده ها با موفقیت به پایان رسید"_s))
        << (console->memMessageLog->toPlainText() + u" || "_s + console->memErr->toPlainText()).toStdString();
    EXPECT_EQ(console->memErr->toPlainText(), QString());
    EXPECT_EQ(count(u"SELECT K_PrRe FROM KalaId WHERE K_Code = '1001'"_s), 1300000LL * 10000);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_KH"_s), purchasesBefore + 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzInbox WHERE Source = 'R' AND Oz_Id = 301 AND State = 'A'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzInbox WHERE Source = 'H' AND Oz_Id = 401 AND State = 'A'"_s), 1);
    // Nine of the ten units sent remain after the one taken back.
    EXPECT_EQ(roadtest::stockOf(year(),
                                year().scalar(u"SELECT Oz_AnbarID FROM Oz_Option"_s).toString().trimmed(),
                                u"1001"_s),
              9);
    const QString log = console->memMessageLog->toPlainText() + u" || "_s + console->memErr->toPlainText();
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM H_KH"_s), 1) << log.toStdString();
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM H_BKH"_s), 1) << log.toStdString();
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM OzRecipeChangePr_H"_s), 1) << log.toStdString();
    testsupport::savePicture(*console, QDir(artefacts).filePath(u"console.png"_s));
    console->close();

    // ---- The sending in its viewer, by its number; a line's button tests the line's item.
    const qint64 received = count(u"SELECT NuKH FROM H_KH"_s);
    main->action(u"OzViewResid"_s)->trigger();
    auto* viewer = qobject_cast<outlet::TFOzViewResidKala*>(main->FindMdiForm(u"FOzViewResidKala"_s));
    ASSERT_NE(viewer, nullptr) << messages.join(u" | "_s).toStdString();
    testsupport::typeKeys(viewer->Edit1, QString::number(received));
    testsupport::pressKey(viewer->Edit1, Qt::Key_Return);
    ASSERT_EQ(viewer->lines().rowCount(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(viewer->lines().value(0, u"K_Code"_s).toString(), u"1001"_s);
    EXPECT_TRUE(viewer->BtnPrint->isEnabled());
    EXPECT_FALSE(viewer->LSanad->text().isEmpty()) << "the booking's voucher";
    messages.clear();
    const QRect model = gridkit::rowButtonRect(*viewer->cxGrid1, 0, u"KalaDetail"_s, 0);
    ASSERT_FALSE(model.isEmpty());
    testsupport::clickAt(viewer->cxGrid1->viewport(), model.center());
    testsupport::savePicture(*main, QDir(artefacts).filePath(u"received.png"_s));
    // Esc closes it, as the return button does; one viewer of either kind at a time.
    testsupport::activateShortcut(*viewer, QKeySequence(Qt::Key_Escape));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The taking-back in the other kind's viewer.
    main->action(u"OzViewHavaleh"_s)->trigger();
    viewer = qobject_cast<outlet::TFOzViewResidKala*>(main->FindMdiForm(u"FOzViewResidKala"_s));
    ASSERT_NE(viewer, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(viewer->kind(), u"TEB_OZBKH"_s);
    testsupport::typeKeys(viewer->Edit1, QString::number(count(u"SELECT NuBKH FROM H_BKH"_s)));
    testsupport::pressKey(viewer->Edit1, Qt::Key_Return);
    ASSERT_EQ(viewer->lines().rowCount(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(viewer->lines().value(0, u"K_Code"_s).toString(), u"1001"_s);
    viewer->close();
    QCoreApplication::processEvents();

    // ---- The decree in the decree list, from a range that holds its date.
    main->action(u"RepOzChangePrice"_s)->trigger();
    auto* decrees =
        qobject_cast<outlet::TFRepOzRecipeChangePr_H*>(main->FindMdiForm(u"FRepOzRecipeChangePr_H"_s));
    ASSERT_NE(decrees, nullptr) << messages.join(u" | "_s).toStdString();
    decrees->E_AzDate->setFocus();
    decrees->E_AzDate->selectAll();
    testsupport::typeKeys(decrees->E_AzDate, u"14000101"_s);
    testsupport::pressKey(decrees->E_AzDate, Qt::Key_Return);
    testsupport::pressKey(decrees->E_TaDate, Qt::Key_Return);
    ASSERT_EQ(decrees->headers().rowCount(), 1) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(decrees->lines().rowCount(), 1);
    EXPECT_EQ(decrees->lines().value(0, u"K_Code"_s).toString(), u"1001"_s);
    testsupport::savePicture(*main, QDir(artefacts).filePath(u"decrees.png"_s));
    decrees->close();
    QCoreApplication::processEvents();

    // ---- The decree's change in the price history, opened on today; its row's button approves it.
    main->action(u"RepChangePrice"_s)->trigger();
    auto* history = qobject_cast<outlet::TFRepChangePrice*>(main->FindMdiForm(u"FRepChangePrice"_s));
    ASSERT_NE(history, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(history->headers().rowCount(), 1) << messages.join(u" | "_s).toStdString();
    // The decree's line: the retail price of the item it names, at the decree's new price.
    ASSERT_EQ(history->lines().rowCount(), 1);
    EXPECT_EQ(history->lines().value(0, u"K_UserCode"_s).toString(), u"1001"_s);
    EXPECT_EQ(history->lines().value(0, u"KindText"_s).toString(), u"خرده فروشی"_s);
    EXPECT_EQ(Currency::fromRaw(history->lines().value(0, u"NewPr"_s).toLongLong()),
              Currency::fromUnits(1300000));
    messages.clear();
    const QRect approve = gridkit::rowButtonRect(*history->cxGrid1, 0, u"Approve"_s, 0);
    ASSERT_FALSE(approve.isEmpty());
    testsupport::clickAt(history->cxGrid1->viewport(), approve.center());
    EXPECT_EQ(messages.size(), 1) << "the approval's question";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM PHistory_H WHERE Chk_Staus = 'A'"_s), 1);
    EXPECT_EQ(history->headers().value(0, u"Chk_Staus"_s).toString(), u"A"_s);
    testsupport::savePicture(*main, QDir(artefacts).filePath(u"history.png"_s));
    history->close();
    QCoreApplication::processEvents();

    // ---- The shift list shows the shift sent.
    main->action(u"RepDontSendShift"_s)->trigger();
    auto* shifts = qobject_cast<outlet::TFRepDontSendShift*>(main->FindMdiForm(u"FRepDontSendShift"_s));
    ASSERT_NE(shifts, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_TRUE(shifts->Calculate());
    ASSERT_EQ(shifts->RowCount(), 1);
    testsupport::savePicture(*main, QDir(artefacts).filePath(u"shifts.png"_s));
    EXPECT_EQ(shifts->cxGrid1->model()->index(0, 5).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // ---- The head office accepts the notice; the payment list's query records it.
    ho->withState([](headoffice::State& s) {
        soap::Record r = soap::Record::row(u"PVajhStatus"_s);
        r.setInteger(u"OzCode"_s, 1).setInteger(u"OzPv_Nu"_s, 71).setText(u"OzPv_LastState"_s, u"A"_s);
        r.setInteger(u"cntDVajhID"_s, 9001);
        s.noticeStates.insert({qint16(1), 71}, r);
    });
    main->action(u"ListPVajhStatus"_s)->trigger();
    EXPECT_EQ(noticeStates, QStringList{u"71 تایید شده 9001"_s}) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(count(u"SELECT CtnActId FROM H_Vajh WHERE Nu_Vajh = 71"_s), 9001);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
}

} // namespace
