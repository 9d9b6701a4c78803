#pragma once

// The bad-debtor current accounts: bank current-account numbers with their bank's name, whose cheques the
// business does not trust (the received-cheque dialog questions a cheque on one of them). Rows are written
// straight to the year's CheqeBlackListJary through the entry panel; duplicates are allowed.

#include "core/ui/GridExport.h"

#include <QDialog>

class BankNameBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QWidget;

namespace gridkit
{
class ListRows;
}

namespace company
{

class TFCheqeBlackListJary : public QDialog
{
    Q_OBJECT
public:
    enum class ActionKind { AK_New, AK_Edit };

    explicit TFCheqeBlackListJary(QWidget* parent = nullptr);

    void ReadList();
    int shownCount() const;
    QVariant shownValue(int row, const QString& field) const;
    bool selectShownRow(int row);
    bool entryOpen() const;

    void NewClick();     // F2
    void EditClick();    // F4
    void DeleteClick();  // F3
    bool ConfirmClick(); // Ctrl+S; true when a row was written
    void CancelClick();  // Esc in the panel
    void FilterChanged(const QString& text);
    bool ExportClick(gridkit::GridExportFormat format);

    static QString NothingToEditText();
    static QString NothingToDeleteText();
    static QString AskDeleteText();
    static QString NoBankNameText();
    static QString NoJaryText();

    QLineEdit* EdFilter = nullptr;
    QTableView* cxGrid1 = nullptr;
    gridkit::ListRows* Rows = nullptr;
    QWidget* PnList = nullptr;
    QWidget* PnEntry = nullptr;
    QLabel* LbEntryTitle = nullptr;
    QLineEdit *EdBankName = nullptr, *EdJary = nullptr;
    BankNameBox* BankName = nullptr;
    QPushButton *BtnPickBank = nullptr, *BtnOk = nullptr, *BtnCancel = nullptr;
    QPushButton *BtnNew = nullptr, *BtnEdit = nullptr, *BtnDel = nullptr, *BtnPrint = nullptr,
                *BtnExport = nullptr, *BtnBack = nullptr;
    ActionKind Kind = ActionKind::AK_New;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 currentRowId() const;
    void openEntry(const QString& title, const QString& bank, const QString& jary);
    void closeEntry();
    QSortFilterProxyModel* m_proxy = nullptr;
};

} // namespace company
