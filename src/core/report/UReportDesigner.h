#pragma once

// The report designer: a template of our format on a page canvas with a property panel, the commands to
// add bands and objects, delete, undo and redo, page setup, a preview of the prepared pages, save and
// save-as. Saving goes through the printing desk's save handler (file and RepItem row together); a
// designer opened without one writes the report's own file.

#include "DesignDocument.h"
#include "DesignProperties.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;

namespace report
{

class DesignCanvas;
class Report;
class TReportDesignerSave;

class TFReportDesigner : public QDialog
{
    Q_OBJECT
public:
    // Edits the report's template; `saver` (may be null) is the handler its save commands call.
    TFReportDesigner(Report& report, TReportDesignerSave* saver, QWidget* owner = nullptr);
    ~TFReportDesigner() override;

    DesignDocument& document() { return m_doc; }
    DesignCanvas* canvas() const { return m_canvas; }
    DesignProperties* properties() const { return m_properties; }

    // The commands (toolbar, menu and keys call these; tests too).
    DesignRef addBand(BandKind kind);
    // Adds an object to the selected band (or the first data band, else the first band).
    DesignRef addObject(ObjectKind kind);
    bool deleteSelected();
    bool undo();
    bool redo();
    // Page size and margins in millimetres; false when the values are not a page.
    bool setPageSetup(double widthMm, double heightMm, double left, double top, double right, double bottom);
    void pageSetupDialog();
    // Prepares the design with the report's data and shows the pages; false (told) when it cannot.
    bool preview();
    // Writes through the handler (or the report's file); true when something was written.
    bool save(bool saveAs);

    // What the expression pick list offers for this report.
    static ExpressionChoices choicesFor(const Report& report);

protected:
    void done(int result) override;

private:
    void documentChanged();
    void updateCommands();

    Report& m_report;
    TReportDesignerSave* m_save;
    DesignDocument m_doc;
    DesignCanvas* m_canvas = nullptr;
    DesignProperties* m_properties = nullptr;
    QScrollArea* m_scroll = nullptr;
    QComboBox* m_pageBox = nullptr;
    QLabel* m_status = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
};

// Prepares the report and shows its pages in a modal window; false (told) when it cannot be prepared.
bool ShowPreviewModal(Report& report, QWidget* owner = nullptr);

// Registers the operation "DesignReport" (arguments: the Report, the template group, optionally the
// printing desk whose save handler is used): the designer, modal.
void registerReportDesigner();

} // namespace report
