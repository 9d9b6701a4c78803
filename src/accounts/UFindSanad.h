#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TMSConnection;
class TMSQuery;

// The voucher search dialog: five pages, each a list of voucher headers for one purpose (search any
// voucher, choose an unfinalised voucher of either grade, list the unbalanced ones, delete empty ones).
// The opener picks the page by name, shows the dialog and reads the current row of the page's query (or
// find_kol_sanad_Selected) after OK. Only the empty-voucher page changes data.
class TFFindSanad : public QDialog
{
    Q_OBJECT
public:
    enum PageIndex {
        find_kol_sanad,
        find_clear_sanad,
        find_open_sanad,
        find_NotBalanced_Sanad,
        find_open_sanad2
    };

    explicit TFFindSanad(TMSConnection* connection, QWidget* owner = nullptr);

    // Case-insensitive page name; false when no page has it.
    bool setActivePageByName(const QString& name);
    PageIndex activePage() const;
    void setSelectColumnVisible(bool visible); // View1Select and chckSelectAll
    bool selectColumnVisible() const;

    // May list opening and closing vouchers among the unfinalised ones (the FGM_ViewSpecialSanad right).
    bool ViewSpecialSanad = false;
    // After a multiple choice on page 0: "M_Num,A_Num#" per ticked row, in grid order.
    QString find_kol_sanad_Selected;
    bool SelectedAll = false;

    int ShowModal();
    void FormShow();

    // The chosen voucher's number: the current row of the page's query; 0 when it has none.
    int SelectedMNum() const;

    // Handlers.
    void SearchTextChanged(const QString& text); // locate the typed number on the page's list
    void BitBtn1Click();                         // choose on page 0
    void dxButton2Click();                       // choose on page 2
    void dxButton5Click();                       // choose on page 4
    void chckSelectAllClick(bool checked);
    void SetRowTicked(int row, bool ticked); // page 0
    void cxComboBox1Change(int month);       // month of the computer's Solar year
    void setMonthPeriod(int month, int solarYear);
    void SB_FilterClick();
    void SB_DelClick();
    void B_SelectClick();
    void SetEmptyRowTicked(int row, bool ticked); // page 1
    void BitBtn3Click();                          // delete the ticked empty vouchers

    // Pages' queries and controls.
    TMSQuery* MSQuery1 = nullptr;
    TMSQuery* MSQuery2 = nullptr;
    TMSQuery* Ms_Find_Open = nullptr;
    TMSQuery* MsNotBalanced = nullptr;
    TMSQuery* MSSanad2 = nullptr;
    QStackedWidget* Notebook1 = nullptr;
    QTableWidget* Grid[5] = {};
    QLineEdit* SearchBox[5] = {};
    QLabel* NoteBox[5] = {}; // the current voucher's description
    QLabel* Footer[5] = {};  // debit and credit sums
    QLabel* Label6 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label12 = nullptr;
    QCheckBox* chckSelectAll = nullptr;
    QComboBox* cxComboBox1 = nullptr;
    QLineEdit* E_Azdate = nullptr;
    QLineEdit* E_TaDate = nullptr;
    QPushButton* SB_Filter = nullptr;
    QPushButton* SB_Del = nullptr;
    QPushButton* B_Select = nullptr;
    QPushButton* BitBtn3 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TMSQuery* queryOf(int page) const;
    void openPage(int page);
    void openFindAll(bool filtered);
    void fillGrid(int page);
    void rowChanged(int page, int row);
    int tickedCount(int page) const;

    TMSConnection* m_connection;
    QPushButton* m_choose[5] = {}; // the choose button of pages 0, 2 and 4
    bool m_filling = false;
};
