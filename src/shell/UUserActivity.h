#pragma once

// The viewer of the user-activity log (UsersActivity): filters by user name, date, description and
// document number, and deletes the rows of a date range.

#include <QDialog>

class QLineEdit;
class QTableWidget;
class QWidget;
class TMSConnection;

class TFUserActivity : public QDialog
{
    Q_OBJECT
public:
    TFUserActivity(TMSConnection* year, QWidget* owner = nullptr);

    // Grid columns.
    enum Column { ColTime, ColDate, ColRef, ColDesc, ColKind, ColUser, ColUserId, ColumnCount };

    // Reopens the list under the filter applied last.
    void OpenList();
    // F6: the date, description and number boxes as conditions (bound values).
    void ApplyFilter();
    // F5: empties the boxes and lists every row again.
    void ClearFilter();
    // The user-name box: narrows the loaded rows without a new query.
    void NameFilterChanged(const QString& text);
    // F3: the deletion panel with today's date in both boxes.
    void ShowDeletePanel();
    void HideDeletePanel();
    // "حذف" of the panel.
    void B_DeleteRangeClick();
    // Rows the grid shows (the name filter hides the others).
    int VisibleRows() const;

    QLineEdit* Cx_Name = nullptr;
    QLineEdit* Cx_Date = nullptr;
    QLineEdit* CX_NU = nullptr;
    QLineEdit* CX_Desc = nullptr;
    QTableWidget* Grid = nullptr;
    QWidget* PDel = nullptr;
    QLineEdit* cx_azdate = nullptr;
    QLineEdit* cx_taDate = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TMSConnection* m_year;
    QString m_filter; // column names and parameter markers only
    QVariantMap m_filterValues;
};
