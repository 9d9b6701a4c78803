// The road of a cashier reviewing his own sales at the till, in the running program on a company made from
// the seed chart alone: he signs in at the station, sells twice for cash, opens his own sales with F8 on
// the last one and reprints it, finds it again through the advanced search, corrects its quantity with Ins,
// "+3" and F5 (saved with cash and printed), then opens his sales again, steps back to the first and deletes
// it with Del.

#include "ProgramRoad.h"

#include "core/base/UserNames.h"
#include "core/data/PosStation.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/platform/ComputerName.h"
#include "pos/UCashierSignIn.h"
#include "pos/UDM_POS.h"
#include "pos/UFTillery_NE.h"
#include "pos/USearchFactor.h"
#include "server/core/DefaultTemplates.h"
#include "server/core/ServerClock.h"
#include "server/pos/TillSale.h"
#include "tests/support/GoodsThroughProcedures.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace tillreviewroad
{

class TillReviewRoad : public roadtest::ProgramRoad
{
protected:
    TillReviewRoad() : ProgramRoad(u"till-review"_s) {}
    void TearDown() override
    {
        ClearCashierContext();
        ThisPosStationCode.clear();
        server::core::setServerClock({});
        EditionName = edition;
        ProgramRoad::TearDown();
    }
    QString edition = EditionName;
};

void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(w, &e);
}

TEST_F(TillReviewRoad, TheCashierReprintsCorrectsAndDeletesHisOwnSales)
{
    const QDate today = QDate::currentDate();
    server::core::setServerClock([today] { return QDateTime(today, QTime(10, 0)); });
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه صندوق"_s, u"Review"_s, u"Panjom-1404"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();

    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    // What the store hub would have set up: this computer as a station, a cashier with his account in a
    // group that may sell, a schedule with its morning turn given to him at the station, a cash box.
    for (const auto& [code, name, parent] :
         {std::tuple{"10020009", "صندوقداران", true}, std::tuple{"20010011", "کسورات صندوقداران", true},
          std::tuple{"1001000100001", "صندوق مرکزي", false}})
        ASSERT_EQ(year.call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, QString::fromLatin1(code)},
                                                {u"Acc_Name"_s, QString::fromUtf8(name)},
                                                {u"Can_Child"_s, parent},
                                                {u"ReadOnly"_s, false},
                                                {u"L_Bedeh"_s, 0},
                                                {u"L_Bestan"_s, 0}})
                      .returnValue,
                  0)
            << code;
    year.exec(uR"sql(UPDATE AutoCode SET Acc_Cashier = '10020009', Acc_CashierSubAdd = '20010011')sql"_s);
    // A good with a barcode in the first warehouse, the station's default customer and the till's cash box.
    const auto catalogue = testsupport::addGoodsCatalogue(year, u"لبنيات"_s, u"شير"_s);
    ASSERT_FALSE(catalogue) << catalogue.text();
    const QString warehouse = year.scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString();
    const auto good = testsupport::addGood(year, warehouse, u"شير پرچرب"_s);
    ASSERT_FALSE(good) << good.text();
    year.exec(uR"sql(UPDATE KalaId SET CtrMojodi = 0, Barcode = '6260001', K_PrRe = 500000000)sql"_s);
    year.exec(uR"sql(UPDATE AnbarId SET CtrlMojodi = 0)sql"_s);
    ASSERT_EQ(year.call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, u"1002000100001"_s},
                                            {u"Acc_Name"_s, u"مشتري صندوق"_s},
                                            {u"Can_Child"_s, false},
                                            {u"ReadOnly"_s, false},
                                            {u"L_Bedeh"_s, 0},
                                            {u"L_Bestan"_s, 0}})
                  .returnValue,
              0);
    year.exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name) VALUES ('00010', 'مشتري صندوق'))sql"_s);
    year.exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES ('00010', '1002000100001'))sql"_s);
    year.exec(uR"sql(INSERT INTO Options_Tillery (S_DefCode) VALUES ('1001000100001'))sql"_s);
    year.exec(uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName, Defult_A_Code, Defult_G_Code)
        VALUES ('1', 'صندوق يک', :Pc, :A, '00010'))sql"_s,
              {{u"Pc"_s, platform::computerName()}, {u"A"_s, warehouse}});
    year.exec(uR"sql(INSERT INTO CashierGroup (ChrG_Name, ChrG_Capability, ChrG_Accessibility)
        VALUES ('صندوقداران صبح', '11000000111000000000', '00'))sql"_s);
    const auto cashier = year.call(
        u"New_Cashier"_s, {{u"Chr_Name"_s, u"علي"_s},
                           {u"Chr_Famil"_s, u"رضايي"_s},
                           {u"Chr_Username"_s, EncipherUserName(u"ali"_s)},
                           {u"Chr_Pass"_s, u"sesame"_s},
                           {u"Chr_GroupId"_s, year.scalar(u"SELECT MAX(ChrG_Id) FROM CashierGroup"_s)},
                           {u"Chr_IsActive"_s, 1},
                           {u"Max_FreeOf_Kala"_s, 0}});
    ASSERT_GT(cashier.returnValue, 0);
    const auto midnight = [](const QDate& d) { return d.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s; };
    year.exec(
        uR"sql(INSERT INTO H_Pos_Schedule (PS_HName, PS_AzDate, PS_TaDate) VALUES ('امسال', :F, :T))sql"_s,
        {{u"F"_s, midnight(today.addDays(-10))}, {u"T"_s, midnight(today.addDays(10))}});
    year.exec(uR"sql(INSERT INTO D_Pos_Schedule (P_RowId, PS_DName, PS_AzTime, Ps_TaTime)
        VALUES ((SELECT MAX(Row_Id) FROM H_Pos_Schedule), 'صبح', '08:00:00', '14:00:00'))sql"_s);
    year.exec(uR"sql(INSERT INTO Pos_WorkShift (PS_DRowID, Chr_Id, Ch_Id)
        VALUES ((SELECT MAX(Row_Id) FROM D_Pos_Schedule), :Chr, (SELECT MAX(Ch_Id) FROM Cash)))sql"_s,
              {{u"Chr"_s, cashier.output(u"Chr_Id"_s)}});

    year.exec(uR"sql(INSERT INTO Pos_ShiftH (PSh_ID, PSh_Code, ShiftDate, PS_DRowID)
        VALUES (1, 1, :D, (SELECT MAX(Row_Id) FROM D_Pos_Schedule)))sql"_s,
              {{u"D"_s, midnight(today)}});

    // ---- The cashier signs in at the station and sells twice for cash.
    EditionName = u"tillery"_s;
    bool signedIn = false;
    QString asked;
    int answer = MrYes;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFCashierSignIn*>(&d)) {
            e->E_UserName->setText(u"ali"_s);
            e->E_Password->setText(u"sesame"_s);
            signedIn = e->B_VorodClick();
            return e->result();
        }
        const QString text = roadtest::dialogMessage(d);
        if (text.startsWith(u"آيا"_s)) {
            asked = text;
            return answer;
        }
        messages << text;
        return MrOk;
    };
    main->action(u"TilleryAction"_s)->trigger();
    ASSERT_TRUE(signedIn) << messages.join(u" | "_s).toStdString();
    auto* till = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE"_s));
    ASSERT_NE(till, nullptr);
    for (int units : {1, 2}) {
        for (int i = 0; i < units; ++i) {
            till->Ed_Search->setText(u"6260001"_s);
            press(till->Ed_Search, Qt::Key_Return);
        }
        press(till, Qt::Key_F5);
    }
    ASSERT_EQ(till->LastSaleNumber, 2) << messages.join(u" | "_s).toStdString();
    messages.clear();

    // The receipt printer with the shipped template; its pages go to files.
    FDM_POS->PosPrinter1Name = u"Receipt"_s;
    FDM_POS->PosPrinter1Report = QLatin1String(server::pos::kTilleryFishFile);
    FDM_POS->PosPrinter1Copies = 1;
    QTemporaryDir pages;
    ASSERT_TRUE(pages.isValid());
    if (!QFileInfo::exists(
            QDir(FDM1->ReportFolder).filePath(QLatin1String(server::pos::kTilleryFishFile) + u".fr3"_s)))
        for (const auto& t : server::core::defaultTemplates())
            if (t.fileName == QLatin1String(server::pos::kTilleryFishFile)) {
                QFile f(QDir(FDM1->ReportFolder).filePath(t.fileName + u".fr3"_s));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(t.data);
            }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);

    // ---- F8: his own sales, on the last one; F5 reprints it.
    press(till, Qt::Key_F8);
    auto* review = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE_View"_s));
    ASSERT_NE(review, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(review->windowTitle(), u"مشاهده و حذف فاكتور ها"_s);
    EXPECT_EQ(review->ShownNumber, 2);
    EXPECT_EQ(review->Lines->rowCount(), 1);
    review->PrinterOverride = &printer;
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"till-review.png"_s)));
    printer.setOutputFileName(pages.filePath(u"reprint.pdf"_s));
    press(review, Qt::Key_F5);
    EXPECT_EQ(asked, u"آيا مطمئن هستيد که فاکتور انتخاب شده مجدداً چاپ شود؟"_s);
    EXPECT_GT(QFileInfo(pages.filePath(u"reprint.pdf"_s)).size(), 0) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();

    // ---- The advanced search lists his counter sales; OK on the last row loads it again.
    const auto answering = runner->handler;
    bool searched = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* e = qobject_cast<TFSearchFactor*>(&d)) {
            e->setListSearch(true);
            e->ResetFilter();
            e->show();
            roadtest::eventsUntil([] { return false; }, 30);
            EXPECT_TRUE(testsupport::savePicture(d, QDir(artefacts).filePath(u"till-search.png"_s)));
            e->hide();
            searched = e->MSRep.rowCount() == 2;
            e->OkClick();
            return e->result();
        }
        return answering(d);
    };
    review->Edit1->clear();
    review->cxButton1->click();
    runner->handler = answering;
    EXPECT_TRUE(searched);
    EXPECT_EQ(review->ShownNumber, 2);
    EXPECT_EQ(review->Edit1->text(), u"2"_s);

    // ---- Ins corrects it: three units, saved with cash and printed; the window closes.
    press(review, Qt::Key_Insert);
    ASSERT_TRUE(review->inCorrection()) << messages.join(u" | "_s).toStdString();
    messages.clear();
    review->Ed_Search->setText(u"+3"_s);
    press(review->Ed_Search, Qt::Key_Return);
    EXPECT_EQ(review->Payable, 3 * 500000000LL);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"till-correction.png"_s)));
    printer.setOutputFileName(pages.filePath(u"corrected.pdf"_s));
    press(review, Qt::Key_F5);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(u"فاکتور مورد نظر صادر شد"_s)) << messages[0].toStdString();
    EXPECT_GT(QFileInfo(pages.filePath(u"corrected.pdf"_s)).size(), 0);
    EXPECT_TRUE(roadtest::eventsUntil([&] { return main->FindMdiForm(u"FTillery_NE_View"_s) == nullptr; }));
    EXPECT_EQ(year.scalar(uR"sql(SELECT Tot_Price FROM H_Tillery WHERE R_Nu = 2)sql"_s).toLongLong(),
              3 * 500000000LL);
    EXPECT_EQ(year.scalar(uR"sql(SELECT SUM(D.K_Qty1) FROM D_Tillery D JOIN H_Tillery H ON H.R_ID = D.Id_R
        WHERE H.R_Nu = 2)sql"_s)
                  .toDouble(),
              3);
    messages.clear();

    // ---- His sales again: PageDown steps back to the first, Del deletes it.
    press(till, Qt::Key_F8);
    review = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE_View"_s));
    ASSERT_NE(review, nullptr);
    press(review, Qt::Key_PageDown);
    EXPECT_EQ(review->ShownNumber, 1);
    press(review, Qt::Key_Delete);
    EXPECT_EQ(asked, u"آيا مطمئن به حذف فاکتور هستيد؟"_s);
    EXPECT_EQ(messages, QStringList{u"عمل حذف با موفقيت انجام شد"_s});
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM H_Tillery)sql"_s).toInt(), 1);
    EXPECT_TRUE(roadtest::eventsUntil([&] { return main->FindMdiForm(u"FTillery_NE_View"_s) == nullptr; }));
    EXPECT_NE(main->FindMdiForm(u"FTillery_NE"_s), nullptr) << "the till stays open";
}

} // namespace tillreviewroad
