#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TMSConnection;
class TMSQuery;

// The list of the year's vouchers (MDI child "FFixSanad"): four views, finalising many unfinalised vouchers
// in one run, and deleting the temporary-account closing vouchers. It registers itself as holding the year's
// numbers for its connection, so no renumbering runs while it is open.
class TFFixSanad : public QWidget
{
    Q_OBJECT
public:
    enum View { AllVouchers, FinalVouchers, OpenVouchers, SpecialVouchers };

    TFFixSanad(TMSConnection* connection, int userId, QWidget* owner = nullptr);
    ~TFFixSanad() override;

    // Set by the opener: the year takes changes; the user may change vouchers (FSanad = FullAccess).
    bool YearOpen = true;
    bool CanChange = false;
    bool SelectedAll = false;

    void cxComboBox1Change(int view);
    View view() const;
    void SearchTextChanged(const QString& text); // locate the typed number on the visible page
    void SetRowTicked(int row, bool ticked);     // voucher grid
    void SetSpecialTicked(int row, bool ticked); // special grid
    void dxButton5Click();                       // finalise the ticked vouchers
    void B_SelectClick();
    void dxButton2Click(); // delete the ticked special vouchers
    void B_PISH_KClick();  // re-read the list when it holds a row

    TMSQuery* MSSanad = nullptr;
    TMSQuery* MSVije = nullptr;
    QStackedWidget* Pages = nullptr;
    QTableWidget* Tv_Ghate = nullptr;
    QTableWidget* Tv_Vije = nullptr;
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

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openVouchers();
    void openSpecial();
    void fillVouchers();
    bool refuseChange();
    void hold(bool on);

    TMSConnection* m_connection;
    int m_userId;
};
