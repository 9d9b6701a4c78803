#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class TMSQuery;

// The company and fiscal-year chooser: ends the connections to the active year database, lets the user
// pick another company (its latest year) or another year of the active company, and rebuilds the year
// connection on it. Its queries run on the master connection of FDM0.
class TFSelect_Company : public QDialog
{
    Q_OBJECT
public:
    explicit TFSelect_Company(QWidget* owner = nullptr);
    ~TFSelect_Company() override;

    // The installation kind, read by the opener before it selects a page.
    bool IsSingleStation = true;
    bool IsClientStation = false;

    // The opener's choice: the company or the year page, on its explanation page for the installation
    // kind (the single-workstation text, or the network text with its disconnect button).
    void SelectCompanyPage();
    void SelectYearPage();

    // Showing: the may-close flag, the panels naming what is connected, the "next" buttons.
    void FormShow();
    // Disconnection (the "next" buttons and the network pages' disconnect buttons).
    void BtnNextClick();
    void B_NEX_YEARClick();
    // Connect buttons and double clicks on the lists.
    void ConnectCompanyClick();
    void ConnectYearClick();
    // The exit button; the close box takes the same rule.
    void ExitClick();

    bool mayClose() const { return m_mayClose; }
    bool onCompanyPage() const;

    QTabWidget* PAGE_ASLY = nullptr;
    QWidget* PAGE_COMPANY = nullptr;
    QWidget* PAGE_YEAR = nullptr;
    QStackedWidget* COMPANY_PARENT = nullptr; // explanation page, list page
    QStackedWidget* YEAR_PARENT = nullptr;
    QStackedWidget* COMPANY_CHILD = nullptr; // COMPANY_SINGLE, COMPANY_SHABAKE
    QStackedWidget* YEAR_CHILD = nullptr;
    QWidget* COMPANY_SINGLE = nullptr;
    QWidget* COMPANY_SHABAKE = nullptr;
    QWidget* YEAR_SINGLE = nullptr;
    QWidget* YEAR_SHABAKE = nullptr;
    QWidget* COMPANY_ATESAL = nullptr;
    QWidget* YEAR_ATESAL = nullptr;
    QLabel* CompanyPanel = nullptr;
    QLabel* YearPanel = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* B_NEX_YEAR = nullptr;
    QPushButton* B_DisconnectCompany = nullptr;
    QPushButton* B_DisconnectYear = nullptr;
    QPushButton* B_ConnectCompany = nullptr;
    QPushButton* B_ConnectYear = nullptr;
    QTableWidget* CompanyGrid = nullptr;
    QTableWidget* YearGrid = nullptr;
    TMSQuery* MsCompany = nullptr;
    TMSQuery* MsYearS = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    enum class Mode { Company, Year };
    void Disconnect(Mode mode);
    void OpenList(Mode mode);
    void FillGrid(Mode mode);
    // The list row of the grid's current row; 0 when none.
    int CurrentRecord(Mode mode) const;
    bool ConnectTo(int coId, int yearId);
    void RefuseClose();

    bool m_mayClose = true;
};

inline TFSelect_Company* FSelect_Company = nullptr;
