#pragma once

// The window of documents that never became final: temporary invoices (kind 1), unfinalised warehouse
// notes (2), proformas (3), cancelled invoices (5, view only) and sales orders (6) are listed, filtered,
// ticked, viewed line by line, printed and deleted through the server's deletion procedures. The opener
// chooses the kind by the property ViewKind. Stock transfers (4) and the outlets' documents (7, 8) say
// that the function is not available yet.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace gridkit
{
class ListRows;
}

namespace company
{

class TFDel_TempFactor : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int ViewKind READ ViewKind WRITE SetViewKind)
public:
    explicit TFDel_TempFactor(QWidget* parent = nullptr);

    int ViewKind() const { return m_kind; }
    // Shows the page of the kind with its list loaded.
    void SetViewKind(int kind);

    // Reads the list again by the page's options; every tick is cleared.
    void Reload();
    int reloadCount() const { return m_reloads; }

    // The page's delete command (F3 and the delete button).
    void DeleteClick();
    // F3: the delete command on the pages that have one.
    void F3Pressed();
    // The lines of the current row in the viewer.
    void ViewCurrent();
    void PrintClick();
    // Applies the sales orders' date boxes, or empties them; both reload.
    void FilterClick();
    void ClearFilterClick();

    // The list row shown at a grid row (the party filter may hide rows).
    int sourceRow(int gridRow) const;
    int shownCount() const;

    QComboBox* CbType = nullptr;   // the type option (kinds 1, 2, 3, 5)
    QComboBox* CbStatus = nullptr; // the issued option (kinds 1, 3, 6)
    QComboBox* CbOrigin = nullptr; // kind 6
    QLineEdit* EdFrom = nullptr;
    QLineEdit* EdTo = nullptr;
    QPushButton* BtFilter = nullptr;
    QPushButton* BtClear = nullptr;
    QLineEdit* EdNumber = nullptr; // the number search box
    QLineEdit* EdParty = nullptr;  // kinds 5, 6: search; kind 3: filter
    QCheckBox* CbAll = nullptr;    // "(انتخاب همه)", kinds 1, 2, 5
    QTableView* Grid = nullptr;
    QPushButton* BtDelete = nullptr;
    QPushButton* BtPrint = nullptr;
    QPushButton* BtReturn = nullptr;
    QLabel* LbDetails = nullptr; // the header details of proformas and orders
    gridkit::ListRows* Rows = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildPage();
    void deleteDrafts();
    void deleteNotes();
    void deleteTransfer();
    void openTransferNote(int row, int column);
    void searchBy(const QString& field, const QString& text);
    void showDetails();
    bool checkYear() const;

    int m_kind = 0;
    int m_reloads = 0;
    bool m_building = false;
    QSortFilterProxyModel* m_filter = nullptr;
    QLabel* m_fromLabel = nullptr;
    QLabel* m_toLabel = nullptr;
    QLabel* m_numberLabel = nullptr;
    QLabel* m_partyLabel = nullptr;
};

} // namespace company
