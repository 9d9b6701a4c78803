#pragma once

// The invoice-source picker: the candidate documents of one source (issue or receipt notes, temporary or
// cancelled invoices, proformas, sales orders) with the lines of the current one, read per document. The
// party, kinds and exporter reach its statements as bound values.

#include "core/ui/InvoiceSourcePicker.h"
#include "server/engine/ResultSet.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;

class TFCDF : public QDialog
{
    Q_OBJECT
public:
    explicit TFCDF(QWidget* owner = nullptr);

    TCDF TypeCDF = TCDF::CDF_Havaleh;
    TPM TypeMovaghat = TPM::TPM_Forosh;
    TPF TypePish = TPF::TPF_Forosh;
    QString Taraf_AccCode; // emptied at creation; empty = every party

    void FormShow();
    void BuildInvoiceSourceSql();
    bool HasSourceRows();
    void dxButton2Click(); // OK, and a double click on a document
    void dxButton1Click(); // cancel, Esc
    // The orders page's exporter filter: "" every order, or "APP", "WEB", "APK".
    void RzRadioButton2Click();

    // The current document's row (empty without one) and its lines.
    QVariantMap CurrentRow() const;
    const engine::ResultSet& Documents() const { return m_docs; }
    const engine::ResultSet& Lines() const { return m_lines; }
    bool LocateRow(const QString& column, const QVariant& value);

    // Headings and delete-box captions of the sources (empty for a source without one).
    static QString HeadingText(TCDF source);
    static QString DeleteBoxText(TCDF source);
    static QString NothingToIssueText();

    QLabel* Label1 = nullptr;
    QStackedWidget* cxPageControl1 = nullptr;
    QTreeWidget* GridNotes = nullptr;
    QTreeWidget* GridNoteLines = nullptr;
    QTreeWidget* GridDrafts = nullptr;
    QTreeWidget* GridDraftLines = nullptr;
    QLabel* LSender = nullptr;
    QLabel* LReceiver = nullptr;
    QLabel* LNoteText = nullptr;
    QLabel* LNote = nullptr;
    QLabel* LTDesc = nullptr;
    QLabel* LItems = nullptr;
    QLabel* LTotPrice = nullptr;
    QWidget* ExporterBox = nullptr;
    QRadioButton* RzAll = nullptr;
    QRadioButton* RzApp = nullptr;
    QRadioButton* RzWeb = nullptr;
    QRadioButton* RzApk = nullptr;
    QCheckBox* Chk_DelResource = nullptr;
    QPushButton* dxButton2 = nullptr;
    QPushButton* dxButton1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool notes() const;
    QTreeWidget* documentGrid() const;
    void fillDocuments();
    void readLines();
    QString exporterFilter() const;

    engine::ResultSet m_docs;
    engine::ResultSet m_lines;
};

inline TFCDF* FCDF = nullptr;
