#include "support/ScriptedModalRunner.h"
#include "support/TestInstallation.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/platform/UserSettings.h"
#include "core/report/ReportPreview.h"
#include "core/report/UReportOutline.h"
#include "core/report/UReportPrint.h"
#include "core/report/USelectReport.h"
#include "core/ui/Dialogs.h"
#include "server/Modules.h"
#include "server/core/DefaultTemplates.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

using report::WorkstationPrinterSettings;

struct PrinterCase {
    WorkstationPrinterSettings stored;
    WorkstationPrinterSettings expected;
};

class PrinterCorrections : public ::testing::TestWithParam<PrinterCase>
{
};

TEST_P(PrinterCorrections, FollowTheWorkstationRules)
{
    WorkstationPrinterSettings s = GetParam().stored;
    report::CorrectPrinterSettings(s, {u"HP-Office"_s, u"Receipt"_s});
    EXPECT_EQ(s.printerName, GetParam().expected.printerName);
    EXPECT_EQ(s.copies, GetParam().expected.copies);
    EXPECT_EQ(s.mode, GetParam().expected.mode);
    EXPECT_EQ(s.onSheet, GetParam().expected.onSheet);
}

INSTANTIATE_TEST_SUITE_P(Table, PrinterCorrections,
                         ::testing::Values(PrinterCase{{"", -1, -1, -1}, {"Default", 1, 0, 0}},
                                           PrinterCase{{"Gone-Printer", 0, 7, 9}, {"Default", 1, 0, 9}},
                                           PrinterCase{{"Receipt", 3, 2, 0}, {"Receipt", 3, 2, 0}},
                                           PrinterCase{{"HP-Office", -4, 3, -2}, {"HP-Office", 1, 3, 0}},
                                           PrinterCase{{"HP-Office", 2, 1, 5}, {"HP-Office", 2, 1, 5}}));

TEST(ReportFileNames, NamesThatWouldLeaveTheReportFolderAreRefused)
{
    for (const char* bad : {"../x", "..", "a/b", "a\\b", "/etc/passwd", "C:x", "", "  ", "..hidden"})
        EXPECT_FALSE(report::IsSafeReportFileName(QString::fromUtf8(bad))) << bad;
    for (const char* good : {"Users", "FactorFo_1", "گزارش فروش"})
        EXPECT_TRUE(report::IsSafeReportFileName(QString::fromUtf8(good))) << good;
}

// A master database with one company of one year and its templates.
class ReportService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        inst = std::make_unique<testsupport::TempInstallation>();
        master.setEngine(&inst->engine());
        master.setDatabase(engine::kMasterDb);
        master.connect();
        engine::Connection& c = master.engineConnection();
        c.exec(uR"sql(
                INSERT INTO Company (Co_Name, Co_DbName, Co_TaxCode, Co_Tel1)
                VALUES ('فروشگاه', 'Shop', '123', '0211'))sql"_s);
        coId = c.scalar(uR"sql(SELECT Co_Id FROM Company)sql"_s).toInt();
        c.exec(uR"sql(INSERT INTO Years (Co_Id, Year_DbNAme) VALUES (:Co, 'Shop_1403'))sql"_s,
               {{u"Co"_s, coId}});
        service.setMaster(&master, coId, u"Shop_1403"_s);
        settingsFile = inst->filePath(u"user.ini"_s);
        platform::UserSettings::setFilePath(settingsFile);
        TempFolder = inst->folder() + u"/"_s;
    }
    void TearDown() override
    {
        platform::UserSettings::setFilePath({});
        TempFolder.clear();
    }

    int addTemplate(const QString& name, int baseOn = 0)
    {
        engine::Connection& c = master.engineConnection();
        c.exec(uR"sql(
                INSERT INTO RepItem (Co_ID, RepFileName, RepUserName, BaseOnID)
                VALUES (:Co, :Name, :Name, :Base))sql"_s,
               {{u"Co"_s, coId}, {u"Name"_s, name}, {u"Base"_s, baseOn ? QVariant(baseOn) : QVariant()}});
        return c
            .scalar(uR"sql(SELECT RepId FROM RepItem WHERE RepFileName = :Name)sql"_s, {{u"Name"_s, name}})
            .toInt();
    }

    // A template with one page of this width and one master band.
    static report::ReportTemplate page(double widthMm)
    {
        report::ReportTemplate t;
        report::PageTemplate p;
        p.widthMm = widthMm;
        report::Band b;
        b.kind = report::BandKind::MasterData;
        b.name = u"MasterData1"_s;
        p.bands << b;
        t.pages << p;
        return t;
    }

    void addLetterhead(double leftOfTel1 = 500, const QString& alignOfTel1 = u"Left"_s, bool credit = true)
    {
        engine::Connection& c = master.engineConnection();
        c.exec(uR"sql(
                INSERT INTO PHeader (Co_Id, T_Tel1, L_Tel1, W_Tel1, H_Tel1, FN_Tel1, FS_Tel1, A_Tel1, B_Tel1,
                L_Name, T_Name, L_Image, T_Image, W_Image, H_Image)
                VALUES (:Co, 30, :L, 120, 20, 'Nazli', 11, :A, 1, 10, 5, 700, 4, 80, 80))sql"_s,
               {{u"Co"_s, coId}, {u"L"_s, leftOfTel1}, {u"A"_s, alignOfTel1}});
        c.exec(u"INSERT INTO Co_POptions (Co_Id, Co_HBandHeight, Co_VexaLogoV, Co_Tel1V, Co_TaxV, "
               u"Co_Tel1Lbl, Co_AddrLbl) "
               "VALUES (:Co, 140, :Credit, 1, 0, '', '')"_s,
               {{u"Co"_s, coId}, {u"Credit"_s, credit}});
    }

    const report::ReportObject* memoWithText(const report::Band& band, const QString& part)
    {
        for (const report::ReportObject& o : band.objects)
            if (o.text.contains(part))
                return &o;
        return nullptr;
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    TMSConnection master;
    report::TReportService service;
    int coId = 0;
    QString settingsFile;
};

TEST_F(ReportService, BaseWithoutRowOrWithoutCopiesPrintsTheBaseWithoutAsking)
{
    testsupport::ScriptedDialogs dialogs;
    EXPECT_EQ(service.CreateSelectReport(u"NoSuchReport"_s), u"NoSuchReport.fr3"_s);
    addTemplate(u"Users"_s);
    EXPECT_EQ(service.CreateSelectReport(u"Users"_s), u"Users.fr3"_s);
    EXPECT_EQ(service.BaseRepFileName, u"Users"_s);
    EXPECT_TRUE(dialogs.runner().shown().empty());
}

TEST_F(ReportService, ChosenCopyAndPrinterApplyCancelPrintsTheBase)
{
    const int base = addTemplate(u"Users"_s);
    addTemplate(u"Users_Mine"_s, base);

    testsupport::ScriptedDialogs dialogs;
    dialogs.runner().answer([](QDialog& d) {
        auto& chooser = dynamic_cast<report::TFSelectReport&>(d);
        EXPECT_EQ(chooser.Grid->rowCount(), 2);
        chooser.Grid->setCurrentCell(1, 0);
        chooser.CB_Printer->addItem(u"Receipt"_s);
        chooser.CB_Printer->setCurrentText(u"Receipt"_s);
        chooser.B_SelectClick();
        return chooser.result();
    });
    EXPECT_EQ(service.CreateSelectReport(u"Users"_s), u"Users_Mine.fr3"_s);
    EXPECT_EQ(service.PrinterName, u"Receipt"_s);

    service.PrinterName.clear();
    dialogs.runner().answer(2);
    EXPECT_EQ(service.CreateSelectReport(u"Users"_s), u"Users.fr3"_s);
    EXPECT_TRUE(service.PrinterName.isEmpty());
}

TEST_F(ReportService, LetterheadKeepsItsDistanceFromTheRightEdge)
{
    addLetterhead();
    for (const auto& [widthMm, shift] : {std::pair{210.0, 0.0}, std::pair{297.0, 329.0}}) {
        service.frxReport1.clear();
        service.frxReport1.setDesign(page(widthMm));
        service.AddHeadrToReport(service.frxReport1);
        const report::PageTemplate& p = service.frxReport1.design().pages.first();
        ASSERT_EQ(p.bands.size(), 3);
        const report::Band& title = p.bands.first();
        EXPECT_EQ(title.kind, report::BandKind::ReportTitle);
        EXPECT_DOUBLE_EQ(title.height, 140.0);
        EXPECT_TRUE(title.locked);
        EXPECT_EQ(p.bands.at(1).kind, report::BandKind::Child);
        EXPECT_DOUBLE_EQ(p.bands.at(1).height, 5.0);

        const report::ReportObject* tel = memoWithText(title, u"Co_Tel1"_s);
        ASSERT_NE(tel, nullptr);
        EXPECT_EQ(tel->text, u"Tel1 :[.\"Co_Tel1\"]"_s); // empty label: the built-in one
        EXPECT_DOUBLE_EQ(tel->rect.left(), 500.0 + shift);
        EXPECT_TRUE(tel->font.bold());
        EXPECT_TRUE(tel->alignment & Qt::AlignLeft);
        EXPECT_TRUE(tel->visible);
        const report::ReportObject* tax = memoWithText(title, u"Co_TaxCode"_s);
        ASSERT_NE(tax, nullptr);
        EXPECT_FALSE(tax->visible);
        const report::ReportObject* address = memoWithText(title, u"Co_Add1"_s);
        ASSERT_NE(address, nullptr);
        EXPECT_EQ(address->text, u"[.\"Co_Add1\"]"_s);
        EXPECT_TRUE(address->rightToLeft);

        // Items below 40 are held at 40; the logo and the credit do not move with the page.
        for (const report::ReportObject& o : title.objects) {
            if (o.dataField == u"co_name") {
                EXPECT_DOUBLE_EQ(o.rect.left(), std::max(40.0, 10.0 + shift));
            }
            if (o.kind == report::ObjectKind::Picture) {
                EXPECT_DOUBLE_EQ(o.rect.left(), 690.0);
            }
            if (o.text == u"Orvantis") {
                EXPECT_DOUBLE_EQ(o.rect.left(), 8.0);
            }
        }
    }
}

TEST_F(ReportService, LetterheadAlignmentOtherThanTheThreeWordsKeepsRightAndCreditCanBeOff)
{
    addLetterhead(20, u"right"_s, false);
    service.frxReport1.setDesign(page(210));
    service.AddHeadrToReport(service.frxReport1);
    const report::Band& title = service.frxReport1.design().pages.first().bands.first();
    const report::ReportObject* tel = memoWithText(title, u"Co_Tel1"_s);
    ASSERT_NE(tel, nullptr);
    EXPECT_TRUE(tel->alignment & Qt::AlignRight);
    EXPECT_DOUBLE_EQ(tel->rect.left(), 40.0);
    for (const report::ReportObject& o : title.objects)
        EXPECT_NE(o.text, u"Orvantis"_s);
}

TEST_F(ReportService, CompanyWithoutLayoutOrOptionsPrintsWithoutLetterhead)
{
    service.frxReport1.setDesign(page(210));
    service.AddHeadrToReport(service.frxReport1);
    EXPECT_EQ(service.frxReport1.design().pages.first().bands.size(), 1);
}

TEST_F(ReportService, LetterheadTextsPrintTheCompanyRow)
{
    addLetterhead();
    service.frxReport1.setDesign(page(210));
    service.AddHeadrToReport(service.frxReport1);
    service.frxReport1.prepare();
    QStringList texts;
    for (const report::PreparedPage& p : service.frxReport1.prepared().pages)
        for (const report::PreparedObject& o : p.objects)
            texts << o.text;
    EXPECT_TRUE(texts.contains(u"Tel1 :0211"_s)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u"فروشگاه"_s)) << texts.join(u'|').toStdString();
}

TEST_F(ReportService, AfterPrintStoresThePrinterAndTheDialogChoices)
{
    report::PrintResult r;
    r.printed = true;
    r.printerName = u"Receipt"_s;
    r.options.copies = 4;
    service.frxReport1AfterPrintReport(r);
    platform::UserSettings store;
    EXPECT_EQ(store.read(u"PrintOption"_s, SettingKind::Text, u"PrinterName"_s)->toString(), u"Receipt"_s);
    EXPECT_FALSE(store.read(u"PrintOption"_s, SettingKind::Integer, u"PrintNumOfCopy"_s));

    r.dialogShown = true;
    r.options.mode = report::PrintMode::Scale;
    service.frxReport1AfterPrintReport(r);
    EXPECT_EQ(store.read(u"PrintOption"_s, SettingKind::Integer, u"PrintNumOfCopy"_s)->toInt(), 4);
    EXPECT_EQ(store.read(u"PrintOption"_s, SettingKind::Integer, u"PrinterMode"_s)->toInt(), 3);

    const WorkstationPrinterSettings read = report::ReadWorkstationPrinterSettings({u"Receipt"_s});
    EXPECT_EQ(read.printerName, u"Receipt"_s);
    EXPECT_EQ(read.copies, 4);
}

TEST_F(ReportService, FaxWritesTheTiffWithTheLetterheadAndTheFaxFormDeletesIt)
{
    addLetterhead();
    service.frxReport1.setDesign(page(210));
    const QString file = inst->filePath(u"Users.fr3"_s);
    service.frxReport1.saveToFile(file);
    service.frxReport1.loadFromFile(file);

    testsupport::ScriptedDialogs dialogs;
    bool sawTiff = false;
    dialogs.runner().answer([&](QDialog&) {
        sawTiff = QFile::exists(TempFolder + u"Users.tif"_s);
        return 0;
    });
    service.ShowMyReport(true, true);
    EXPECT_TRUE(sawTiff);
    EXPECT_FALSE(QFile::exists(TempFolder + u"Users.tif"_s));
    EXPECT_EQ(service.frxReport1.design().pages.first().bands.first().kind, report::BandKind::ReportTitle);
}

TEST_F(ReportService, DesignModeOpensNoPrintAndAddsNoLetterhead)
{
    addLetterhead();
    service.frxReport1.setDesign(page(210));
    service.PrinterName = u"Receipt"_s;
    master.engineConnection().exec(uR"sql(
            INSERT INTO RepGroup (Co_Id, RG_Name, IsSystemGroup)
            VALUES (:Co, 'سيستم', 1))sql"_s,
                                   {{u"Co"_s, coId}});
    master.engineConnection().exec(uR"sql(
            INSERT INTO RepGroup (Co_Id, RG_Name, IsSystemGroup)
            VALUES (:Co, 'من', 0))sql"_s,
                                   {{u"Co"_s, coId}});
    report::ReportDesignMode = true;
    testsupport::ScriptedDialogs dialogs;
    int bands = 0;
    dialogs.runner().answer([&](QDialog& d) { // the outline until the designer exists
        bands = dynamic_cast<report::TFReportOutline&>(d).Tree->topLevelItem(0)->childCount();
        return 0;
    });
    service.ShowMyReport(true, false);
    report::ReportDesignMode = false;
    EXPECT_EQ(bands, 1);
    EXPECT_EQ(service.frxReport1.design().pages.first().bands.size(), 1);
    EXPECT_TRUE(service.PrinterName.isEmpty());
    EXPECT_EQ(service.DesignerRepGroupId,
              master.engineConnection()
                  .scalar(uR"sql(SELECT RG_RowID FROM RepGroup WHERE IsSystemGroup = 0)sql"_s)
                  .toInt());
}

TEST_F(ReportService, WithNoPrinterTheReportOpensInThePreviewAndPrintsIntoAPdfFile)
{
    if (!report::installedPrinters().isEmpty())
        GTEST_SKIP() << "this workstation has a printer";
    report::ReportTemplate t = page(210);
    t.pages.first().bands.first().kind = report::BandKind::ReportTitle; // one page, no data
    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "with the print dialog" : "printed at once");
        CompanyOptions options;
        options.PrintOutputKind = POK_Print;
        options.P_ShowPrintOption = dialog;
        service.setOptions(&options);
        service.frxReport1.setDesign(t);
        testsupport::ScriptedDialogs dialogs;
        EXPECT_TRUE(service.ShowMyReport(false, false));
        service.setOptions(nullptr);
        EXPECT_TRUE(dialogs.shown().empty()) << testsupport::shownTexts(dialogs).join(u" / "_s).toStdString();
        ASSERT_TRUE(service.lastPreview);
        auto* preview = qobject_cast<report::ReportPreview*>(service.lastPreview.data());
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->pageCount(), 1);

        // Its print asks for a file and writes the pages there as a PDF; a cancelled file dialog writes none.
        const QString pdf = inst->filePath(dialog ? u"with-dialog.pdf"_s : u"at-once.pdf"_s);
        dialogs.answer(QDialog::Rejected);
        EXPECT_FALSE(preview->print().printed);
        EXPECT_FALSE(QFile::exists(pdf));
        dialogs.answer([&pdf](QDialog& d) {
            auto& files = dynamic_cast<QFileDialog&>(d);
            files.setOption(QFileDialog::DontUseNativeDialog);
            files.selectFile(pdf);
            return int(QDialog::Accepted);
        });
        EXPECT_TRUE(preview->print().printed);
        QFile written(pdf);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.read(5) == "%PDF-");
        delete service.lastPreview.data();
    }
}

TEST_F(ReportService, NewCompanysUsersTemplatePrintsTheUsers)
{
    engine::Connection& c = master.engineConnection();
    server::core::storeDefaultTemplates(c, coId);
    server::core::storeDefaultTemplates(c, coId); // a second run adds nothing
    const auto rows = c.query(uR"sql(
            SELECT RepFileData, RepFileSize, GroupID FROM RepItem WHERE Co_ID = :Co
            AND RepFileName = 'Users')sql"_s,
                              {{u"Co"_s, coId}});
    ASSERT_EQ(rows.rowCount(), 1);
    const QByteArray data = rows.value(0, u"RepFileData"_s).toByteArray();
    EXPECT_EQ(rows.value(0, u"RepFileSize"_s).toInt(), data.size());
    EXPECT_EQ(c.scalar(uR"sql(SELECT IsSystemGroup FROM RepGroup WHERE RG_RowID = :G)sql"_s,
                       {{u"G"_s, rows.value(0, u"GroupID"_s)}})
                  .toInt(),
              1);

    engine::ResultSet users;
    users.columns = {u"User_code"_s, u"User_famil"_s, u"GW_NAME"_s};
    users.rows = {{5001, u"زهرا کریمی"_s, u"فروش"_s}, {5002, u"علی رضایی"_s, u"انبار"_s}};
    service.frxReport1.loadFromXml(data);
    service.frxReport1.bindTable(u"Users"_s, users);
    service.frxReport1.prepare();
    QStringList texts;
    for (const report::PreparedPage& p : service.frxReport1.prepared().pages)
        for (const report::PreparedObject& o : p.objects)
            texts << o.text;
    EXPECT_TRUE(texts.contains(u"علی رضایی"_s));
    EXPECT_TRUE(texts.contains(u"5001"_s));
    EXPECT_TRUE(texts.contains(u"تعداد کاربران: 2"_s)) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(u"صفحه 1 از 1"_s));
}

} // namespace
