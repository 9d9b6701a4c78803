#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class QTreeView;
class TMSConnection;
class TMSQuery;

namespace accounts
{
class AccountTreeModel;
} // namespace accounts

// What the form tells the user of a refusal of Add_Rpt_Bill_D or Del_Rpt_Bill_D (empty for another code).
QString CreateReportRefusalText(int code);

// The layout of a financial statement: its items, the accounts of the chart the current item may take,
// and the accounts it adds up. The opener sets KM_FormOption (0 the balance sheet, 1 the profit-and-loss
// statement) before it shows; adding, removing and the standard layout are the server's (Add_Rpt_Bill_D,
// Del_Rpt_Bill_D, Set_Rpt_Bill), which number and check inside one transaction.
class TFCreateReport : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int KM_FormOption READ formOption WRITE setFormOption)
public:
    explicit TFCreateReport(TMSConnection* connection, QWidget* owner = nullptr);

    int KM_FormOption = 0;
    int formOption() const { return KM_FormOption; }
    // The opener's kind: the form reads its items at once, since a modal runner need not show it.
    void setFormOption(int option);

    // 'T' or 'S', from KM_FormOption when the form shows.
    QString kind() const { return m_kind; }

    // The showing: the kind, the band's caption, the items (the first current).
    void FormShow();
    // The current item changed: the tree's accounts and the item's accounts.
    void MsHeaderAfterScroll();
    void setCurrentItem(int row);
    QString currentItemCode() const;
    // The first digits of the accounts the tree offers now.
    QStringList treeGroups() const { return m_groups; }

    bool selectTreeCode(const QString& code);
    QString treeCurrentCode() const;
    int detailCount() const;
    QString detailCode(int row) const;
    void setCurrentDetail(int row);

    void BtnAddClick();       // the tree's account into the item (also a double click on the tree)
    void BtnDeleteClick();    // the current account out of the item
    void BtnDeleteAllClick(); // every removable account of the item
    void BtnStandardClick();  // the standard layout, after the question

    TMSQuery* MsHeader = nullptr;
    TMSQuery* MsCode_Hes = nullptr;
    TMSQuery* MsDeatils = nullptr;
    QTableWidget* GridHeader = nullptr;
    QTreeView* TreeCode = nullptr;
    QLabel* BandCaption = nullptr;
    QTableWidget* GridDetails = nullptr;
    QPushButton* BtnAdd = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnDeleteAll = nullptr;
    QPushButton* BtnStandard = nullptr;
    QPushButton* BtnClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openDetails();
    void updateButtons();
    QString detailAt(int row, const QString& column) const;

    TMSConnection* m_connection;
    accounts::AccountTreeModel* m_tree = nullptr;
    QString m_kind = QStringLiteral("T");
    QStringList m_groups;
    bool m_shown = false;
};
