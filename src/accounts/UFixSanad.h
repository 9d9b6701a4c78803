#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QGroupBox;
class QRadioButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class TMSConnection;
class TMSQuery;

namespace gridkit
{
class ListRows;
}

// The list of the year's vouchers (MDI child "FFixSanad"): four views, viewing a voucher in the editor or in
// the standard layout, finalising many unfinalised vouchers in one run, printing the ticked ones, and
// deleting the temporary-account closing vouchers. It registers itself as holding the year's
// numbers for its connection, so no renumbering runs while it is open.
class TFFixSanad : public QWidget
{
    Q_OBJECT
public:
    enum View { AllVouchers, FinalVouchers, OpenVouchers, SpecialVouchers };
    enum DisplayForm { NormalForm, StandardForm };

    TFFixSanad(TMSConnection* connection, int userId, QWidget* owner = nullptr);
    ~TFFixSanad() override;

    // Set by the opener: the year takes changes; the user may change vouchers (FSanad = FullAccess).
    bool YearOpen = true;
    bool CanChange = false;
    bool CanSeeStandard = false; // FR_ES_Sanad: the standard-layout viewer
    bool SelectedAll = false;
    // Prints one voucher (A_Num) with a "Repsanad" template; tests record the calls instead.
    std::function<void(qint64 aNum)> PrintVoucher;

    void cxComboBox1Change(int view);
    View view() const;
    void SearchTextChanged(const QString& text); // locate the typed number on the visible page
    void SetRowTicked(int row, bool ticked);     // voucher grid
    void SetSpecialTicked(int row, bool ticked); // special grid
    void dxButton5Click();                       // finalise the ticked vouchers
    void B_SelectClick();
    void dxButton2Click(); // delete the ticked special vouchers
    void B_PISH_KClick();  // re-read the list when it holds a row
    void BtnChapClick();   // print the ticked vouchers, in grid order

    // A voucher (M_Num) for viewing: the voucher editor for the normal display form or an unfinalised
    // voucher, else the standard-layout viewer, modally.
    void View_Sanad(int NuSanad, bool SanadIsFix);
    void ViewRow(int row); // View_Sanad of a row of the visible page (Enter or double click)
    DisplayForm displayForm() const;
    void setDisplayForm(DisplayForm form); // Shift+N, Shift+S

    TMSQuery* MSSanad = nullptr;
    TMSQuery* MSVije = nullptr;
    QStackedWidget* Pages = nullptr;
    QTableView* Tv_Ghate = nullptr;
    QTableView* Tv_Vije = nullptr;
    gridkit::ListRows* GhateRows = nullptr; // the voucher grid's rows, the tick in column 0
    gridkit::ListRows* VijeRows = nullptr;
    QComboBox* cxComboBox1 = nullptr;
    QLineEdit* Ed_Search = nullptr;
    QLabel* NoteLabel = nullptr;
    QLabel* VijeNoteLabel = nullptr;
    QLabel* Footer = nullptr;
    QPushButton* B_Select = nullptr;
    QPushButton* BtnChap = nullptr;
    QPushButton* dxButton5 = nullptr;
    QPushButton* B_PISH_K = nullptr;
    QPushButton* dxButton1 = nullptr;
    QPushButton* dxButton2 = nullptr;
    QGroupBox* RzRadioGroup1 = nullptr;
    QRadioButton* RzRadioItem0 = nullptr; // "شکل معمولي (Shift + N)"
    QRadioButton* RzRadioItem1 = nullptr; // "شکل استاندارد (Shift + S)"

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void openVouchers();
    void openSpecial();
    void fillVouchers();
    void applyViewColumns();
    bool refuseChange();
    void hold(bool on);

    TMSConnection* m_connection;
    int m_userId;
    bool m_shown = false;
};
