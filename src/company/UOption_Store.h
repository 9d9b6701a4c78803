#pragma once

// The store and counter-sale settings of the active year: the cashier headings and posting switches, the
// counter-sale invoice's defaults and receipt texts, the two scale barcode layouts, the cash boxes and
// bank accounts offered to cashiers (CashSandogh) and the additions and deductions of sale invoices. Each
// page is read when it becomes active and written by its own apply in one transaction; cashiers see a
// change when they enter the counter-sale system again, as every apply says.

#include "server/engine/ResultSet.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class TMSConnection;

class TFOption_Store : public QDialog
{
    Q_OBJECT
public:
    enum Page { PgAccounting, PgInvoice, PgPrint, PgScale, PgReceipt, PgDefaults, PgCash, PgOu };

    explicit TFOption_Store(QWidget* owner = nullptr);
    ~TFOption_Store() override;

    void showPage(Page page);
    Page currentPage() const;
    // The page's apply and cancel (the cash-box and additions pages have neither).
    bool Apply(Page page);
    void Cancel(Page page);
    void LoadPage(Page page);

    // Cash boxes.
    void CashAddClick();                // F2: the selection panel
    void CashDeleteClick();             // F3
    void CashEditClick();               // F4
    bool CashRegisterClick();           // Ctrl+S in the panel: New_CashSandogh;1 with the chosen account
    void CashPanelClose();              // Esc in the panel
    void ShowCashSelection(bool banks); // Ctrl+1 banks, Ctrl+2 cash boxes
    bool cashPanelOpen() const;
    int cashRowCount() const;
    QVariant cashValue(int row, const QString& field) const;
    int selectionCount() const; // rows of the selection panel's current list
    QVariant selectionValue(int row, const QString& field) const;
    bool selectSelectionRow(int row);
    bool selectCashRow(int row);

    // Additions and deductions of sale invoices.
    void ChooseOuList(bool additions);
    int ouList() const { return m_ouList; } // 0 before a group is chosen, else 111 or 110
    int ouRowCount() const;
    bool selectOuRow(int row);
    void OuAddClick();
    void OuEditClick();
    void OuDeleteClick();

    static QString AppliedText();
    static QString CashiersMustReenterText();
    static QString ScaleAppliedText();
    static QString BadDailyNumberText();

    QTabWidget* PageControl = nullptr;
    // Accounting.
    QComboBox *Cb_CashierSubAdd = nullptr, *Cb_Cashier = nullptr;
    QCheckBox *Chk_SodoreWithSanad = nullptr, *Chk_CalcTaxIsEnable = nullptr;
    QRadioButton *Rb_AutoGetYes = nullptr, *Rb_AutoGetNo = nullptr;
    // Invoice.
    QComboBox *Cb_DSandogh = nullptr, *Cb_DCheqe = nullptr;
    QLineEdit *Ed_DSandogh = nullptr, *Ed_DCheqe = nullptr, *Ed_NuDaily = nullptr, *Ed_CoEnName = nullptr;
    QCheckBox *Chk_MarketMan = nullptr, *Chk_Touch = nullptr;
    QRadioButton *Rb_TmpServer = nullptr, *Rb_TmpClient = nullptr;
    // Print.
    QLineEdit *Ed_TMotto = nullptr, *Ed_Motto1 = nullptr, *Ed_Motto2 = nullptr, *Ed_BMotto = nullptr;
    QCheckBox *Chk_TMotto = nullptr, *Chk_Motto1 = nullptr, *Chk_Motto2 = nullptr, *Chk_BMotto = nullptr,
              *Chk_PrintTitle = nullptr;
    // Item barcode of a scale: the switches and numbers by column name.
    QCheckBox* Chk_BabActive = nullptr;
    QWidget* Pn_BabLayout = nullptr;
    QHash<QString, QCheckBox*> BabFlags;
    QHash<QString, QSpinBox*> BabNumbers;
    QSpinBox* Ed_ScalePrefix = nullptr;
    // Receipt barcode.
    QCheckBox* Chk_BabtActive = nullptr;
    QComboBox* Cb_ScopKind = nullptr;
    QHash<QString, QSpinBox*> BabtNumbers;
    // Defaults.
    QComboBox *Cb_PosFactorPrice = nullptr, *Cb_Round = nullptr, *Cb_BuyerKind = nullptr;
    QCheckBox *Chk_EnableF5 = nullptr, *Chk_SaveAnonymous = nullptr, *Chk_AlertOnMojodi = nullptr,
              *Chk_AlertOnPrice = nullptr;
    QRadioButton *Rb_RepeatRow = nullptr, *Rb_RepeatSame = nullptr, *Rb_CreditWarn = nullptr,
                 *Rb_CreditRefuse = nullptr, *Rb_RoundUp = nullptr, *Rb_RoundDown = nullptr,
                 *Rb_BarcodeStop = nullptr, *Rb_BarcodeList = nullptr;
    // Cash boxes.
    QTableWidget* Grid_Cash = nullptr;
    QWidget* Pn_Select = nullptr;
    QStackedWidget* Pg_Select = nullptr;
    QTableWidget *Grid_Banks = nullptr, *Grid_Boxes = nullptr;
    QLineEdit *Ed_BankAlias = nullptr, *Ed_BoxAlias = nullptr;
    QRadioButton *Rb_SelActive = nullptr, *Rb_SelInactive = nullptr;
    // Additions and deductions.
    QRadioButton *Rb_OuAdd = nullptr, *Rb_OuSub = nullptr;
    QLabel* Lb_OuTitle = nullptr;
    QTableWidget* Grid_Ou = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildAccountingPage();
    QWidget* buildInvoicePage();
    QWidget* buildPrintPage();
    QWidget* buildScalePage();
    QWidget* buildReceiptPage();
    QWidget* buildDefaultsPage();
    QWidget* buildCashPage();
    QWidget* buildOuPage();
    QWidget* withApplyButtons(QWidget* page, Page which, bool cancelOnEsc);

    void loadAccounting();
    void loadInvoice();
    void loadPrint();
    void loadScale();
    void loadReceipt();
    void loadDefaults();
    void loadCash();
    void loadSelection();
    void loadOu();
    bool applyAccounting();
    bool applyInvoice();
    bool applyPrint();
    bool applyScale();
    bool applyReceipt();
    bool applyDefaults();
    // Runs the writes in one transaction of the year connection; a failure is logged, told and rolled back.
    bool writeInTransaction(const std::function<void(TMSConnection&)>& writes);
    // The Options_Store row as last read.
    void readStore();
    QVariant store(const char* column) const;
    void fillAccounts(QComboBox* box, const engine::ResultSet& rows, const QString& current);
    void showCashiersMessage(const QString& first);
    // After an apply of an Options_Store page: the shared copy read again and the two messages.
    bool storeApplied();

    QHash<int, QPushButton*> m_apply;
    engine::ResultSet m_store, m_cash, m_banks, m_boxes, m_ou;
    int m_ouList = 0;
};

inline TFOption_Store* FOption_Store = nullptr;
