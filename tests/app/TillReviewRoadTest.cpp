// The road of a cashier reviewing his own sales at the till, in the running program on a company made from
// the seed chart alone: he signs in at the station, sells twice for cash, opens his own sales with F8 on
// the last one and reprints it, finds it again through the advanced search, corrects its quantity with Ins,
// "+3" and F5 (saved with cash and printed), then opens his sales again, steps back to the first and deletes
// it with Del.

#include "TillRoad.h"

#include "base/UserNames.h"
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

class TillReviewRoad : public tillroad::TillRoad
{
protected:
    TillReviewRoad() : TillRoad(u"till-review"_s) {}
};

using tillroad::pressKey;

TEST_F(TillReviewRoad, TheCashierReprintsCorrectsAndDeletesHisOwnSales)
{
    const QDate today = QDate::currentDate();
    server::core::setServerClock([today] { return QDateTime(today, QTime(10, 0)); });
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه صندوق"_s, u"Review"_s, u"Panjom_1404"_s, messages);
    ASSERT_NE(main, nullptr);
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();

    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    tillroad::TillYear station;
    ASSERT_TRUE(tillroad::setUpTillYear(year, today, u"11000000111000000000"_s, station));
    tillroad::openTodaysShift(year, today);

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
            pressKey(till->Ed_Search, Qt::Key_Return);
        }
        pressKey(till, Qt::Key_F5);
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
    pressKey(till, Qt::Key_F8);
    auto* review = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE_View"_s));
    ASSERT_NE(review, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(review->windowTitle(), u"مشاهده و حذف فاكتور ها"_s);
    EXPECT_EQ(review->ShownNumber, 2);
    EXPECT_EQ(review->Lines->rowCount(), 1);
    review->PrinterOverride = &printer;
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"till-review.png"_s)));
    printer.setOutputFileName(pages.filePath(u"reprint.pdf"_s));
    pressKey(review, Qt::Key_F5);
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
    pressKey(review, Qt::Key_Insert);
    ASSERT_TRUE(review->inCorrection()) << messages.join(u" | "_s).toStdString();
    messages.clear();
    review->Ed_Search->setText(u"+3"_s);
    pressKey(review->Ed_Search, Qt::Key_Return);
    EXPECT_EQ(review->Payable, 3 * 500000000LL);
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"till-correction.png"_s)));
    printer.setOutputFileName(pages.filePath(u"corrected.pdf"_s));
    pressKey(review, Qt::Key_F5);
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
    pressKey(till, Qt::Key_F8);
    review = qobject_cast<TFTillery_NE*>(main->FindMdiForm(u"FTillery_NE_View"_s));
    ASSERT_NE(review, nullptr);
    pressKey(review, Qt::Key_PageDown);
    EXPECT_EQ(review->ShownNumber, 1);
    pressKey(review, Qt::Key_Delete);
    EXPECT_EQ(asked, u"آيا مطمئن به حذف فاکتور هستيد؟"_s);
    EXPECT_EQ(messages, QStringList{u"عمل حذف با موفقيت انجام شد"_s});
    EXPECT_EQ(year.scalar(uR"sql(SELECT COUNT(*) FROM H_Tillery)sql"_s).toInt(), 1);
    EXPECT_TRUE(roadtest::eventsUntil([&] { return main->FindMdiForm(u"FTillery_NE_View"_s) == nullptr; }));
    EXPECT_NE(main->FindMdiForm(u"FTillery_NE"_s), nullptr) << "the till stays open";
}

} // namespace tillreviewroad
