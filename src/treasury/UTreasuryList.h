#pragma once

// The frame the four treasury lists share: the list tab (search box over a read-only grid of the rows the
// user may see), the turnover tab, the toolbar (new F2, delete F3, edit F4, back Esc), exports and keys.
// A member adds its entry dialog; the bank form adds its own tabs.

#include "TreasuryRoutines.h"

#include "core/ui/PickerRows.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace treasury
{

class TreasuryTurnoverTab;

class TreasuryListForm : public QWidget
{
    Q_OBJECT
public:
    TreasuryMember member() const { return m_member; }

    void NewClick();
    void EditClick();
    void DeleteClick();
    // Reads the list again, keeping the current row when it is still there.
    void refreshList();
    // The search box's text: rows whose name contains it, trimmed; blanks remove the filter.
    void searchChanged(const QString& text);
    // "Excel", "Html", "Text", "Xml".
    void exportClick(const QString& kind);
    // The tab change: buttons follow the tab; the list tab empties the search box; the turnover tab loads.
    void PageControl1Change();

    bool hasCurrent() const;
    QVariant currentValue(const QString& field) const;
    QString currentCode() const;
    bool locateCode(const QString& code);
    int shownCount() const;

    // New, delete and edit stay disabled for the form's life in a closed year or once the next year exists.
    bool CanChange = false;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // the list
    QWidget* TabSheet3 = nullptr; // turnover
    TreasuryTurnoverTab* Turnover = nullptr;
    QLineEdit* EdSearch = nullptr;
    QTableView* Grid = nullptr;
    gridkit::PickerRows* List = nullptr;
    QPushButton* dxButton4 = nullptr; // new
    QPushButton* dxButton2 = nullptr; // delete
    QPushButton* dxButton3 = nullptr; // edit
    QPushButton* dxButton1 = nullptr; // back
    QPushButton* ExportButton = nullptr;
    QPushButton* PrintButton = nullptr;

protected:
    TreasuryListForm(TreasuryMember member, const QString& caption,
                     std::vector<gridkit::PickerRows::Column> columns, const QStringList& hiddenFields,
                     const QString& turnoverCaption, QWidget* parent);

    // Shows the member's entry dialog on `values` (the proposed code, or the row's values); true on OK, the
    // values then read back.
    virtual bool runEntryDialog(TreasuryValues& values, bool isNew) = 0;
    // The current row as dialog values.
    virtual TreasuryValues valuesOfCurrent() const;
    // Enter in the grid: the turnover tab (the bank form: its details tab).
    virtual void gridEnter();
    // Buttons the tab leaves enabled.
    virtual bool editTab(int index) const;
    // The list was read again or moved: the bank's detail tabs follow.
    virtual void currentChanged() {}

    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    QWidget* m_toolbar = nullptr;

private:
    void updateButtons();

    TreasuryMember m_member;
    QString m_turnoverCaption;
    bool m_shown = false;
};

} // namespace treasury
