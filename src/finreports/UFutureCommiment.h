#pragma once

// The commitments register (TFFutureCommiment): every commitment, filtered by execution date and by the
// party's name, with new, edit, delete and the record of an execution (only while the year is the
// active one) and the grid's exports. The main form's ShowFutureCommiment opens it through its
// properties FromDate, ToDateTime and RunFilter().

#include "CommitmentActions.h"

#include "core/ui/GridExport.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace finreports
{

class TFFutureCommiment : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString FromDate READ fromDate WRITE setFromDate)
    Q_PROPERTY(QString ToDateTime READ toDateTime WRITE setToDateTime)
public:
    TFFutureCommiment(TMSConnection* connection, QWidget* owner = nullptr);

    QLineEdit* cxTextEdit1 = nullptr; // name search
    QLineEdit* E_Azdate = nullptr;
    QLineEdit* E_TaDate = nullptr;
    QToolButton* SpeedButton1 = nullptr; // filter (F6)
    QToolButton* SpeedButton2 = nullptr; // clear (F5)
    QPushButton* dxButton4 = nullptr;    // new (F2)
    QPushButton* dxButton3 = nullptr;    // edit (F4)
    QPushButton* dxButton2 = nullptr;    // delete (F3)
    QPushButton* dxButton5 = nullptr;    // record the execution
    QPushButton* dxButton1 = nullptr;    // back (Esc)
    QToolButton* BtnExport = nullptr;
    QTableView* View1 = nullptr;

    ReportRows& rows() const { return *m_rows; }

    QString fromDate() const;
    void setFromDate(const QString& solar);
    QString toDateTime() const;
    // An ISO date-time ("yyyy-MM-dd hh:mm:ss") or a date: its Solar day goes into the end box.
    void setToDateTime(const QString& iso);

    // The date filter: both boxes must hold dates; false, with the message and the focus, when not.
    Q_INVOKABLE bool RunFilter();
    void ClearFilter();
    // Reads the list again with the filter in force, the name search applied over it.
    void refresh();
    void applyNameSearch();

    void NewClick();
    void EditClick();
    void DeleteClick();
    void RecordClick();
    bool ExportGrid(gridkit::GridExportFormat format);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int currentRow() const;

    TMSConnection* m_connection;
    ReportRows* m_rows = nullptr;
    CommitmentActions m_actions;
    engine::ResultSet m_all;
    CommitmentFilter m_filter;
};

void registerCommitmentForms();

} // namespace finreports
