// The road of the label scales in the running program: the goods list's scale entry opens the scale list, a
// new scale is made in its dialog, two goods go into two of its slots in the slot dialog, the PLU file is
// written and read back from the loading folder; then the goods list's export entry gives the weighed goods
// six-digit codes and copies them into the scale software's database (a file database through the SQLite
// ODBC driver, named in the settings file's Dibal section).

#include "ProgramRoad.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "base/UserNames.h"
#include "core/data/SettingsFile.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "devices/UScale.h"
#include "goods/UKala.h"
#include "shell/UMain.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Carries two weighed goods from the database to a label scale by two routes that share one set of
// codes. The export dialog runs first: it numbers the goods 100001 and 100002 and copies them into
// a vendor database that the test builds itself. The scale list then makes a scale, fills two
// slots and writes a PLU file in which those same codes turn up again. A dialog handler does the
// clicking on both routes, and it is replaced between them because different dialogs appear.
class ScaleRoad : public roadtest::ProgramRoad
{
protected:
    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }
};

TEST_F(ScaleRoad, GoodsIntoScaleSlotsTheirFileAndTheScaleSoftwaresDatabase)
{
    // The vendor database is reached through ODBC, so without the driver the test is skipped
    // before a company is created.
    if (!QSqlDatabase::isDriverAvailable(u"QODBC"_s))
        GTEST_SKIP() << "the Qt ODBC driver is not installed (scripts/setup)";
    QStringList messages;
    TMainForm* main = startWithNewCompany(u"فروشگاه ترازو"_s, u"ScaleRoad"_s, u"Scale-1404"_s, messages);
    ASSERT_NE(main, nullptr);
    // Closes the windows that the start opened; processEvents then lets pending close work finish
    // before the goods list is looked up by name.
    for (QWidget* w : main->MdiForms())
        w->close();
    QCoreApplication::processEvents();
    messages.clear();
    ASSERT_FALSE(testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s));
    // The goods need an existing second-level group and a unit; the lowest code of each is read
    // back, so the test does not depend on how the catalogue numbers them.
    const QString section = year().scalar(u"SELECT MIN(GI_Code) FROM GI_Kala WHERE GI_Lvl = 2"_s).toString();
    const QString unit = year().scalar(u"SELECT MIN(U_Code1) FROM Unit1"_s).toString();
    // Prices are stored as rials times 10000: 850000 becomes 8,500,000,000, which no longer fits
    // 32 bits, hence qint64.
    for (const auto& [code, name, rials] : {std::tuple{u"W1"_s, u"پنير تبريزي"_s, qint64(850000)},
                                            std::tuple{u"W2"_s, u"گوشت گوساله"_s, qint64(4500000)}})
        year().exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, Point_Flag, K_PrRe)
                           VALUES (:C, :N, :G, :U, 1, :P))sql"_s,
                    {{u"C"_s, code},
                     {u"N"_s, name},
                     {u"G"_s, section},
                     {u"U"_s, unit.toInt()},
                     {u"P"_s, rials * 10000}});

    main->action(u"NewKala"_s)->trigger();
    auto* goods = qobject_cast<goods::TFKala*>(main->FindMdiForm(u"FKala"_s));
    ASSERT_NE(goods, nullptr) << messages.join(u" | "_s).toStdString();

    // ---- Six-digit codes, then the weighed goods into the scale software's database.
    const QString vendorFile = scratch.filePath(u"OnlineSales.db"_s);
    {
        // The block ends the life of the connection and query objects before removeDatabase, since
        // Qt warns and leaves queries unusable when a connection is removed while still in use. It
        // also frees the name for the second opening below.
        QSqlDatabase v = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"road-vendor"_s);
        v.setDatabaseName(vendorFile);
        ASSERT_TRUE(v.open());
        QSqlQuery q(v);
        for (const char* t : {"Sales", "SalesCopy", "SalesView", "Items_Back"})
            ASSERT_TRUE(q.exec(u"CREATE TABLE %1 (Id INTEGER)"_s.arg(QLatin1StringView(t))));
        ASSERT_TRUE(q.exec(u"CREATE TABLE Items (Id INTEGER, Code INTEGER, Barcode VARCHAR(30), Name1 "
                           u"NVARCHAR(120), Price INTEGER, Type INTEGER)"_s));
        v.close();
    }
    QSqlDatabase::removeDatabase(u"road-vendor"_s);
    {
        // QSettings writes its pending changes when it is destroyed, so the block puts the Dibal
        // section on disk before the export reads it.
        QSettings ini(SettingsFileLocation(), QSettings::IniFormat);
        ini.setValue(u"Dibal/DataBase"_s, vendorFile);
        ini.setValue(u"Dibal/User"_s, u"scale"_s);
        ini.setValue(u"Dibal/DBKind"_s, u"2008"_s);
        ini.setValue(u"Dibal/Driver"_s, u"SQLite3"_s);
    }
    // Plays the user in the export dialog. The codes button is disabled until a kind is chosen,
    // and the transfer button must be enabled once the codes are given. Both jobs are done by the
    // clicks, so closing with Rejected undoes nothing.
    runner->handler = [&messages](QDialog& d) -> int {
        if (d.objectName() == u"FExportToDataTarazo"_s) {
            auto* kind = d.findChild<QComboBox*>(u"CbKind"_s);
            auto* codes = d.findChild<QPushButton*>(u"BtnCodes"_s);
            auto* transfer = d.findChild<QToolButton*>(u"BtnTransfer"_s);
            EXPECT_FALSE(codes->isEnabled());
            kind->setCurrentIndex(0);
            codes->click();
            EXPECT_TRUE(transfer->isEnabled());
            transfer->click();
            return QDialog::Rejected;
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    ASSERT_TRUE(goods->runAction(u"SendScale"_s));
    EXPECT_EQ(messages, (QStringList{u"بروزرساني بدرستي انجام شد."_s, u"انتقال کالاها بدرستي انجام شد."_s}));
    // Codes are given in goods order from 100001, so W2, the second, gets 100002.
    EXPECT_EQ(year().scalar(u"SELECT K_CodeFani FROM KalaId WHERE K_Code = 'W2'"_s).toString(), u"100002"_s);
    {
        QSqlDatabase v = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"road-vendor"_s);
        v.setDatabaseName(vendorFile);
        ASSERT_TRUE(v.open());
        QStringList rows;
        {
            // The query sits in its own block so that it is gone before the connection closes.
            // Prices arrive as plain rials: the stored 8,500,000,000 is 850000 here. The ids start
            // at 2 although the table began empty.
            QSqlQuery q(u"SELECT Id, Code, Name1, Price, Type FROM Items ORDER BY Id"_s, v);
            while (q.next())
                rows << u"%1 %2 %3 %4 %5"_s.arg(q.value(0).toString(), q.value(1).toString(),
                                                q.value(2).toString(), q.value(3).toString(),
                                                q.value(4).toString());
        }
        v.close();
        EXPECT_EQ(rows,
                  (QStringList{u"2 100001 پنير تبريزي 850000 1"_s, u"3 100002 گوشت گوساله 4500000 1"_s}))
            << rows.join(u" | "_s).toStdString();
    }
    QSqlDatabase::removeDatabase(u"road-vendor"_s);

    // ---- A scale, two goods in its slots, its file.
    messages.clear();
    ASSERT_TRUE(goods->runAction(u"Scale"_s));
    QCoreApplication::processEvents();
    devices::TFSCale* scales = nullptr;
    // The scale list is searched for among all widgets of the application by type, not by name
    // among the main window's MDI forms.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* s = qobject_cast<devices::TFSCale*>(w))
            scales = s;
    ASSERT_NE(scales, nullptr) << messages.join(u" | "_s).toStdString();
    // Serves both dialogs of the scale list: the scale's own data, accepted only if validate
    // agrees, and the slots. Anything else is kept as a message.
    runner->handler = [&messages](QDialog& d) -> int {
        if (auto* dialog = qobject_cast<devices::TFScale_NE*>(&d)) {
            dialog->Cx_Name->setText(u"ترازوي لبنيات"_s);
            // Typed with padded groups; the file below must show 192.168.1.10.
            dialog->Cx_IP->setText(u"192.168.001.010"_s);
            dialog->Cx_port->setText(u"5001"_s);
            return dialog->validate() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        }
        // Rows 0 and 1 of the slot grid take W1 and W2. The slot is made current before the picker
        // opens, and the goods row before ChooseGoods, which works on the current rows. The
        // choices outlast the Rejected result, as the file shows.
        if (auto* slotDialog = qobject_cast<devices::TFScale_PluList*>(&d)) {
            for (int slot = 0; slot < 2; ++slot) {
                slotDialog->GridSlots->setCurrentIndex(slotDialog->MSlots->index(slot, 0));
                slotDialog->ShowPicker();
                const int row = slotDialog->MGoods->findRow(u"K_Code"_s, slot == 0 ? u"W1"_s : u"W2"_s);
                EXPECT_GE(row, 0) << slotDialog->MGoods->rowCount();
                slotDialog->GridGoods->setCurrentIndex(slotDialog->MGoods->index(row, 0));
                slotDialog->ChooseGoods();
            }
            return QDialog::Rejected;
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    // The order matters: slots need a scale, and the file needs filled slots.
    scales->NewScaleClick();
    scales->AssignClick();
    scales->WritePluClick(false);
    EXPECT_EQ(messages,
              (QStringList{u"ايجاد ترازو بدرستي انجام شد."_s, u"ساخت فایل ترازو به درستی به پایان رسید"_s}));
    QFile file(PluFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << PluFilePath().toStdString();
    // Compared byte for byte in the ANSI code page with CRLF line ends. A data line starts with
    // the slot number counted from 1, the six-digit code and the name, and carries the price in
    // rials: slot row 0 gives 1,100001 and 850000.
    EXPECT_EQ(file.readAll(), ToAnsiBytes(u"[IP]\r\n192.168.1.10\r\n[DATA]\r\n"
                                          u"1,100001,پنير تبريزي,0,850000,0,0,0,0,TRUE,W\r\n"
                                          u"2,100002,گوشت گوساله,0,4500000,0,0,0,0,TRUE,W\r\n[END]\r\n"_s));
    scales->close();
    goods->close();
    QCoreApplication::processEvents();
}

} // namespace
