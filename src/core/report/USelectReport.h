#pragma once

// The chooser of a template for a base report: the base and the user's copies of it, and a printer for
// this one print.

#include <QDialog>

class QComboBox;
class QTableWidget;
class TMSConnection;

namespace report
{

class TFSelectReport : public QDialog
{
    Q_OBJECT
public:
    TFSelectReport(TMSConnection* master, int companyId, QWidget* owner = nullptr);

    // Looks the base up and runs the chooser when it has copies (modal result 1 when one was chosen,
    // 0 when the chooser was not shown). Without a RepItem row ReportName is RepName.
    int Init(const QString& RepName);

    // Choosing: the selected row's RepFileName, and the printer when one is named.
    void B_SelectClick();
    // Enter in the grid drops the printer list; Escape cancels (modal result 2).
    void GridKey(int key);

    QString ReportName;
    int MasterRepId = 0;
    QString ChosenPrinter; // empty: none chosen

    QTableWidget* Grid = nullptr;
    QComboBox* CB_Printer = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMSConnection* m_master;
    int m_companyId;
    QStringList m_fileNames;
};

} // namespace report
