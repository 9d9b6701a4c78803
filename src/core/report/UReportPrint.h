#pragma once

// How every form prints: the template chosen for a base report (the base itself or a user's copy), the
// one shared report object, the company letterhead, and the output by the company's printing option and
// the workstation's printer settings. The year connection's data module owns one TReportService.

#include "DesignerSave.h"
#include "Report.h"

#include "core/data/OptionReaders.h"

#include <QObject>
#include <QPointer>

class QMdiArea;
class QWidget;
class TMSConnection;

namespace report
{

// When on, every ShowMyReport opens the designer instead of printing (the operation "DesignReport",
// arguments the Report, the template group and the printing desk whose save handler it saves through;
// without the designer, an outline of the template). Toggled from the main form.
inline bool ReportDesignMode = false;

// The workstation's printer settings: subkey "PrintOption" of the per-user settings.
struct WorkstationPrinterSettings {
    QString printerName;
    int copies = -1;
    int mode = -1;
    int onSheet = -1;
};

// The corrections applied after reading: an empty printer or one not installed becomes "Default",
// copies of 0 or less become 1, a mode other than 1..3 becomes 0, a negative on-sheet value becomes 0.
void CorrectPrinterSettings(WorkstationPrinterSettings& settings, const QStringList& installedPrinters);
// Reads and corrects. A damaged value shows "<kind> error raised, When Reading Registry : <message>" and
// the values read so far are kept.
WorkstationPrinterSettings ReadWorkstationPrinterSettings(const QStringList& installedPrinters);

// A template's file name as stored in RepItem.RepFileName: a plain name inside the report folder, no
// folder part, no "..", not absolute.
bool IsSafeReportFileName(const QString& name);

class TReportService : public QObject
{
    Q_OBJECT
public:
    explicit TReportService(QObject* parent = nullptr);
    ~TReportService() override;

    // Where it reads RepItem/RepGroup/PHeader/Company: the master connection and the active company.
    void setMaster(TMSConnection* master, int companyId, const QString& yearDatabase);
    // The MDI area previews open in (the main form's); null: a window of their own.
    void setPreviewArea(QMdiArea* area) { m_previewArea = area; }
    // The company options the printing path reads (the year connection's readers fill them).
    void setOptions(const CompanyOptions* options) { m_options = options; }

    // The file name, with ".fr3", of the template to print for the base report: the user's choice in
    // TFSelectReport when the base has copies, else the base itself.
    QString CreateSelectReport(const QString& ReportName);
    // Outputs frxReport1: the designer in design mode; else with the letterhead when ShowHeader; as a
    // TIFF and the fax form when SendFax; else printed, previewed or exported by the company option.
    // True when the report went out; false when the user cancelled the print or save dialog, or it failed.
    bool ShowMyReport(bool ShowHeader, bool SendFax);
    // Writes frxReport1 as TempFolder + name + ".tif" (200 dpi, every page). False when it failed.
    bool CreateTifFile(const QString& ReportName);
    // Builds the company letterhead band on the report (unchanged when the company has no layout or
    // no printing options row).
    Report& AddHeadrToReport(Report& MyRep);

    Report frxReport1;
    // A printer chosen for the next ShowMyReport only; empty: the workstation's.
    QString PrinterName;
    QString BaseRepFileName;
    // The template group the designer saves into (the company's first user root group).
    int DesignerRepGroupId = 0;
    QString ReportFolder;
    // Set while a preview is open (tests close it).
    QPointer<QWidget> lastPreview;
    bool lastWithLetterhead = false; // what the last ShowMyReport was asked
    // The next previews are modal windows of their own, not MDI children: for a print from a modal dialog.
    bool PreviewModal = false;

    // The designer's save handler, on the master connection, the active company and the report folder as
    // they are now.
    TReportDesignerSave& designerSave();

    // Stores the printer the pages went to, and the dialog's choices when it was shown.
    void frxReport1AfterPrintReport(const PrintResult& result);

private:
    const CompanyOptions& options() const;
    bool outputReport();
    // Opens the preview of frxReport1 (modal when PreviewModal); false when it failed, said as such.
    bool showPreview();

    TMSConnection* m_master = nullptr;
    int m_companyId = 0;
    QString m_yearDatabase;
    QMdiArea* m_previewArea = nullptr;
    const CompanyOptions* m_options = nullptr;
    TReportDesignerSave m_designerSave;
};

} // namespace report
