#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;
class TMSConnection;

namespace gridkit
{
class PickerRows;
}

// What the voucher line dialog searches: the accounts of one level under the typed prefix, or all.
enum TSearchType { SGoroh, SKoll, SMoein, STafzil, AllCode };

// The row the user chose in TFSearchCode.
struct SearchCodeChoice {
    QString Acc_Code;
    QString Acc_Name;
    int Acc_Level = 0;
    bool Has_Child = false;
};

// The small list the voucher line dialog opens (F5, F6) to look for an account while its code is being
// typed: the accounts of the level that follows the typed prefix, or every account the user sees,
// headings included (the opener refuses a choice that cannot carry a line).
//
// Opening: construct with the search type and the prefix typed so far (the prefix is used only for
// SKoll, SMoein and STafzil, cut to 1, 4 or 8 characters by the opener), place it, call ShowModal();
// on MrOk read Selected(). The list is read at construction.
class TFSearchCode : public QDialog
{
    Q_OBJECT
public:
    TFSearchCode(TMSConnection* connection, const QString& userCode, TSearchType searchType,
                 const QString& searchFilter, QWidget* owner = nullptr);
    ~TFSearchCode() override;

    TSearchType SearchType() const { return m_searchType; }
    QString SearchFilter() const { return m_searchFilter; }

    // The activation (the prefix into the code filter, the focus on the name filter), then the modal
    // runner; MrOk when a row was chosen.
    int ShowModal();
    void FormActivate();

    // The current row of the list as filtered; all empty when the list shows no row.
    SearchCodeChoice Selected() const;
    // Rows the list shows now (after the filter boxes).
    int visibleRowCount() const;
    // Makes a shown row (0-based) current.
    void setCurrentRow(int row);

    // Confirm (button or Ctrl+S): refuses an empty list with its message; true when it closed with OK.
    bool dxButton2Click();

    QLineEdit* Edit1 = nullptr; // code filter
    QLineEdit* Edit2 = nullptr; // name filter
    QTableView* CRDBGrid1 = nullptr;
    QPushButton* dxButton2 = nullptr; // confirm
    QPushButton* dxButton1 = nullptr; // cancel

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyFilter(QLineEdit* box);

    TSearchType m_searchType;
    QString m_searchFilter;
    gridkit::PickerRows* m_model = nullptr;
};
