#include "UReportPrint.h"

#include "ReportPreview.h"
#include "UReportOutline.h"
#include "USelectReport.h"
#include "USendFax.h"

#include "base/ErrorLog.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/platform/UserSettings.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace report
{

namespace
{

const QString kPrintOption = u"PrintOption"_s;

void showRegistryError(const std::exception& e, const char* when)
{
    ShowInfoMessage(u"UserSettingsError error raised, When %1 Registry : %2"_s.arg(
        QString::fromLatin1(when), QString::fromUtf8(e.what())));
}

} // namespace

void CorrectPrinterSettings(WorkstationPrinterSettings& s, const QStringList& installedPrinters)
{
    if (s.printerName.isEmpty() || !installedPrinters.contains(s.printerName))
        s.printerName = u"Default"_s;
    if (s.copies <= 0)
        s.copies = 1;
    if (s.mode < 1 || s.mode > 3)
        s.mode = 0;
    if (s.onSheet < 0)
        s.onSheet = 0;
}

WorkstationPrinterSettings ReadWorkstationPrinterSettings(const QStringList& installedPrinters)
{
    WorkstationPrinterSettings s;
    try {
        platform::UserSettings store;
        if (auto v = store.read(kPrintOption, SettingKind::Text, u"PrinterName"_s))
            s.printerName = v->toString();
        if (auto v = store.read(kPrintOption, SettingKind::Integer, u"PrintNumOfCopy"_s))
            s.copies = v->toInt();
        if (auto v = store.read(kPrintOption, SettingKind::Integer, u"PrinterMode"_s))
            s.mode = v->toInt();
        if (auto v = store.read(kPrintOption, SettingKind::Integer, u"PrintOnSheet"_s))
            s.onSheet = v->toInt();
    } catch (const UserSettingsError& e) {
        showRegistryError(e, "Reading");
    }
    CorrectPrinterSettings(s, installedPrinters);
    return s;
}

bool IsSafeReportFileName(const QString& name)
{
    if (name.trimmed().isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u':'))
        return false;
    return name != u"."_s && name != u".."_s && !name.startsWith(u".."_s);
}

TReportService::TReportService(QObject* parent) : QObject(parent)
{
    setObjectName(u"FDM1"_s);
    connect(&frxReport1, &Report::afterPrint, this, &TReportService::frxReport1AfterPrintReport);
}

TReportService::~TReportService() = default;

TReportDesignerSave& TReportService::designerSave()
{
    m_designerSave.setMaster(m_master && m_master->connected() ? &m_master->engineConnection() : nullptr,
                             m_companyId, ReportFolder);
    return m_designerSave;
}

void TReportService::setMaster(TMSConnection* master, int companyId, const QString& yearDatabase)
{
    m_master = master;
    m_companyId = companyId;
    m_yearDatabase = yearDatabase;
}

const CompanyOptions& TReportService::options() const
{
    return m_options ? *m_options : CoOptions;
}

QString TReportService::CreateSelectReport(const QString& ReportName)
{
    QString chosen = ReportName;
    if (m_master && m_master->connected()) {
        TFSelectReport chooser(m_master, m_companyId);
        if (chooser.Init(ReportName) == 1) {
            chosen = chooser.ReportName;
            if (!chooser.ChosenPrinter.isEmpty())
                PrinterName = chooser.ChosenPrinter;
        }
    }
    BaseRepFileName = ReportName;
    // A name stored with its extension keeps one.
    return TemplateNameOf(chosen) + u".fr3"_s;
}

bool TReportService::ShowMyReport(bool ShowHeader, bool SendFax)
{
    lastWithLetterhead = ShowHeader;
    try {
        if (ReportDesignMode) {
            // The designer edits the template in place; nothing is printed and no letterhead added. It works
            // on the company's first user root group.
            DesignerRepGroupId = 0;
            if (m_master && m_master->connected())
                DesignerRepGroupId = m_master->engineConnection()
                                         .scalar(uR"sql(
                                             SELECT MIN(RG_RowID) FROM RepGroup WHERE Co_Id = :Co
                                             AND RG_ParentId IS NULL AND IsSystemGroup = 0)sql"_s,
                                                 {{u"Co"_s, m_companyId}})
                                         .toInt();
            if (IsFormOperationRegistered(u"DesignReport"_s)) {
                TReportDesignerSave& save = designerSave();
                save.DesignerState = DS_Edit;
                save.RepGroupId = DesignerRepGroupId;
                save.BaseRepFileName = BaseRepFileName;
                CallFormOperation(u"DesignReport"_s,
                                  {QVariant::fromValue(static_cast<QObject*>(&frxReport1)),
                                   DesignerRepGroupId, QVariant::fromValue(static_cast<QObject*>(this))});
            } else {
                TFReportOutline outline(frxReport1);
                ModalRunner::exec(outline);
            }
            PrinterName.clear();
            return false; // designed, not printed
        }
        if (ShowHeader)
            AddHeadrToReport(frxReport1);
        bool wentOut = false;
        if (SendFax) {
            frxReport1.clearPrepared();
            frxReport1.prepare();
            QString name = QFileInfo(frxReport1.fileName()).fileName();
            const int dot = name.indexOf(u'.');
            if (dot >= 0)
                name.remove(dot, 4);
            if (CreateTifFile(name)) {
                TFSendFax fax;
                fax.setRepName(name);
                ModalRunner::exec(fax);
                wentOut = true;
            }
        } else {
            wentOut = outputReport();
        }
        PrinterName.clear();
        return wentOut;
    } catch (const std::exception& e) {
        LogError(objectName(), u"Print Error: "_s + QString::fromUtf8(e.what()));
        ShowInfoMessage(u"خطا در چاپ\rPrint Error"_s);
        return false;
    }
}

bool TReportService::outputReport()
{
    const WorkstationPrinterSettings ws = ReadWorkstationPrinterSettings(installedPrinters());
    PrintOptions& po = frxReport1.printOptions();
    po.printerName = PrinterName.isEmpty() ? ws.printerName : PrinterName;
    po.copies = ws.copies;
    po.mode = static_cast<PrintMode>(ws.mode);
    po.printOnSheet = ws.onSheet;

    switch (options().PrintOutputKind) {
    case POK_Print: {
        po.showDialog = options().P_ShowPrintOption;
        frxReport1.clearPrepared();
        frxReport1.prepare();
        // A workstation with no printer shows the report instead: it can be read there and its print
        // goes to a PDF file.
        if (installedPrinters().isEmpty())
            return showPreview();
        const PrintResult r = frxReport1.print();
        // A print dialog the user cancelled is no failed print.
        if (!r.printed && !r.cancelled)
            ShowInfoMessage(u"پروسه چاپ به درستي انجام نشد"_s);
        return r.printed;
    }
    case POK_Screen:
        frxReport1.clearPrepared();
        return showPreview();
    default: {
        frxReport1.clearPrepared();
        frxReport1.prepare();
        QFileDialog save(nullptr, u"ذخيره گزارش"_s, TempFolder, exportFormatFilter(ExportFormat::ExcelXml));
        save.setAcceptMode(QFileDialog::AcceptSave);
        save.setOption(QFileDialog::DontUseNativeDialog);
        save.setDefaultSuffix(exportFormatSuffix(ExportFormat::ExcelXml));
        save.selectFile(QFileInfo(frxReport1.fileName()).completeBaseName());
        if (ModalRunner::exec(save) == QDialog::Accepted && !save.selectedFiles().isEmpty()) {
            frxReport1.exportTo(ExportFormat::ExcelXml, save.selectedFiles().first());
            return true;
        }
        return false;
    }
    }
}

bool TReportService::showPreview()
{
    try {
        if (PreviewModal) {
            lastPreview = frxReport1.showPreview(nullptr);
            // Modality applies from the next show: shown again as a modal window.
            lastPreview->hide();
            lastPreview->setWindowModality(Qt::ApplicationModal);
            lastPreview->show();
        } else {
            lastPreview = frxReport1.showPreview(m_previewArea);
        }
        return true;
    } catch (const std::exception&) {
        ShowInfoMessage(u"خطا در چاپ گزارش"_s);
    }
    return false;
}

bool TReportService::CreateTifFile(const QString& ReportName)
{
    try {
        ExportOptions o;
        o.dpi = 200.0;
        frxReport1.exportTo(ExportFormat::Tiff, TempFolder + ReportName + u".tif"_s, o);
        return true;
    } catch (const std::exception& e) {
        LogError(objectName(), u"TIFF: "_s + QString::fromUtf8(e.what()));
        return false;
    }
}

void TReportService::frxReport1AfterPrintReport(const PrintResult& result)
{
    try {
        platform::UserSettings store;
        store.write(kPrintOption, SettingKind::Text, u"PrinterName"_s, result.printerName);
        if (result.dialogShown) {
            store.write(kPrintOption, SettingKind::Integer, u"PrintNumOfCopy"_s, result.options.copies);
            store.write(kPrintOption, SettingKind::Integer, u"PrinterMode"_s, int(result.options.mode));
            store.write(kPrintOption, SettingKind::Integer, u"PrintOnSheet"_s, result.options.printOnSheet);
        }
    } catch (const UserSettingsError& e) {
        showRegistryError(e, "Writing");
    }
}

} // namespace report
