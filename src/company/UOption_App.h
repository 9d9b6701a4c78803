#pragma once

// The program settings of the active company and year: printing, reports, general options, warnings,
// the desktop of invoices, goods valuation and tax with the bulk goods changes, card receipts, the price
// checker and the tax-reporting service. Each page applies its own columns through one server call and
// then runs the readers of the data modules, so this workstation uses the values at once; cancel reloads
// every page. The pages of the desktop and after it are in UOption_App_Desktop.cpp.

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QStandardItemModel;

class TFOption_App : public QDialog
{
    Q_OBJECT
public:
    explicit TFOption_App(QWidget* owner = nullptr);
    ~TFOption_App() override;

    // The pages, by name: PgPrint, PgReport, PgGeneral, PgAlert, PgDesktop, PgAccounting, PgCardReceipt,
    // PgPriceChecker, PgTaxSystem.
    QWidget* page(const QString& name) const;
    QStringList pageNames() const;

    // The loading sequence: every control of every page from the tables.
    void LoadAll();
    // Apply of a page by name (the page's "اعمال تغييرات"); cancel of any page is LoadAll.
    void ApplyPage(const QString& name);
    void ApplyPrint();
    void ApplyReport();
    void ApplyGeneral();
    void ApplyAlert();
    void ApplyDesktop();
    void ApplyAccounting();
    void ApplyCardReceipt();
    void ApplyPriceChecker();
    void ApplyTaxSystem();

    // The bulk buttons of the general accounting page: Duty, Tax, Taxable, NotTaxable, StockControlOn,
    // StockControlOff, DecimalOn, DecimalOff.
    void BulkGoods(const QString& action);
    // The renumbering buttons: SortNuKh, SortNuFo, SortNuBKh, SortNuBFo.
    void SortInvoices(const QString& procedure);
    // The menu font chosen in the font dialog: name, style text and preview (the size is kept).
    void MenuFontChosen(const QFont& font);
    // The folder of "تغيير انتخاب", after the dialog.
    void BackupFolderChosen(const QString& folder);
    // Runs the enabling rules of every page from the controls.
    void UpdateEnabling();

    // Printing.
    QRadioButton* RbHeaderOn = nullptr;
    QRadioButton* RbHeaderOff = nullptr;
    QRadioButton* RbOutPrint = nullptr;  // p
    QRadioButton* RbOutScreen = nullptr; // s
    QRadioButton* RbOutFile = nullptr;   // d
    QGroupBox* GbPrintOption = nullptr;
    QRadioButton* RbShowPrintOption = nullptr;
    QRadioButton* RbNoPrintOption = nullptr;

    // Reports.
    QRadioButton* RbRepDetail = nullptr;
    QRadioButton* RbRepSummary = nullptr;
    QRadioButton* RbRepDateVoucher = nullptr;
    QRadioButton* RbRepDateEntry = nullptr;
    QRadioButton* RbSortByNumber = nullptr; // N
    QRadioButton* RbSortByDate = nullptr;   // D
    QRadioButton* RbPriceLatest = nullptr;  // LA
    QRadioButton* RbPriceListed = nullptr;  // LI
    struct ReportGroup {
        QString column;                    // RepAccount, RepFinance, RepInventory, RepBuySale
        QRadioButton* yearStart = nullptr; // BY
        QRadioButton* daysBack = nullptr;  // BT
        QSpinBox* days = nullptr;
    };
    ReportGroup ReportGroups[4];

    // General.
    QRadioButton* RbFixNone = nullptr; // NO
    QRadioButton* RbFixNew = nullptr;  // NS
    QRadioButton* RbFixLast = nullptr; // FL
    QCheckBox* CbSaveEachAction = nullptr;
    QCheckBox* CbAutoBackUp = nullptr;
    QLineEdit* EdAutoBackDay = nullptr;
    QLineEdit* EdBackupPath = nullptr;
    QPushButton* BtnBackupPath = nullptr;
    QCheckBox* CbCheqeInEtebar = nullptr;
    QRadioButton* RbPassYes = nullptr;
    QRadioButton* RbPassNo = nullptr;
    QSpinBox* SpPassDays = nullptr;
    QCheckBox* CbLock = nullptr;
    QSpinBox* SpLockMinutes = nullptr;
    QCheckBox* CbAutoUpdate = nullptr;
    QCheckBox* CbCheckMifare = nullptr;

    // Warnings.
    QCheckBox* CbAlertOnEtebar = nullptr;
    QCheckBox* CbAlertOnRepeatCheqe = nullptr;
    QCheckBox* CbAlertOnNegativeCash = nullptr;
    QCheckBox* CbAlertOnNegativeBank = nullptr;
    QCheckBox* CbRepeatBackNumber = nullptr;
    QRadioButton* RbReminderOff = nullptr;
    QRadioButton* RbReminderOn = nullptr;
    QRadioButton* RbCreditWarn = nullptr;   // A
    QRadioButton* RbCreditRefuse = nullptr; // S

    // Desktop.
    QTabWidget* PgDesktopPages = nullptr;
    QRadioButton* RbPickInSequence = nullptr; // SearchKalaForm N
    QRadioButton* RbPickEach = nullptr;       // O
    QComboBox* CmbSearchKind = nullptr;       // G, N, C, F
    QComboBox* CmbKalaCode = nullptr;         // AC, BC, FC, UC
    QRadioButton* RbDiscAmount = nullptr;     // P
    QRadioButton* RbDiscPercent = nullptr;    // D
    QRadioButton* RbDiscBoth = nullptr;       // PD
    QGroupBox* GbDefaultDiscount = nullptr;
    QRadioButton* RbDefDiscAmount = nullptr;  // P
    QRadioButton* RbDefDiscPercent = nullptr; // D
    QRadioButton* RbRepeatRefuse = nullptr;   // N
    QRadioButton* RbRepeatAccept = nullptr;   // A
    QRadioButton* RbRepeatAsk = nullptr;      // Q
    QRadioButton* RbOneUnit = nullptr;
    QRadioButton* RbTwoUnits = nullptr;
    QComboBox* CmbFoPriceList = nullptr;  // LI, LA
    QComboBox* CmbFoPriceKind = nullptr;  // ZE, LA, LI
    QComboBox* CmbFoPriceLevel = nullptr; // RE, FO, 02 .. 05
    QComboBox* CmbKhPriceKind = nullptr;  // ZE, LA, LI
    QLineEdit* EdProfitLabel = nullptr;
    QCheckBox* CbCalcProfit = nullptr;
    QComboBox* CmbDefAnbar = nullptr; // data: A_Code
    QLabel* LbDefAnbarCode = nullptr;
    QComboBox* CmbDefGuy = nullptr; // data: Guy_Code
    QLabel* LbDefGuyCode = nullptr;
    QComboBox* CmbSanadSort = nullptr; // K, D
    QCheckBox* CbCalcMande = nullptr;
    QCheckBox* CbLogPriceHistory = nullptr;
    QComboBox* CmbBuyerKind = nullptr; // A, M, S
    QCheckBox* CbRound = nullptr;
    QSpinBox* SpRoundDigits = nullptr;
    QRadioButton* RbRoundUp = nullptr;
    QRadioButton* RbRoundDown = nullptr;
    QHash<QString, QPushButton*> ColourButtons; // by Options column; the colour in property "colour"
    QLineEdit* EdMenuFont = nullptr;
    QPushButton* BtnMenuFont = nullptr;
    QLabel* PnlFontPreview = nullptr;
    QRadioButton* RbGridPlain = nullptr;
    QRadioButton* RbGridChoose = nullptr;
    QComboBox* CmbGridStyle = nullptr;
    QTableView* GridSample = nullptr;   // the warehouses
    QComboBox* CmbBackground = nullptr; // 0 main, 1 to 38 the pictures
    QLabel* ImgBackground = nullptr;
    QCheckBox* CbSendPayLink = nullptr;
    QComboBox* CmbGateway = nullptr; // data: Bank_EPayment.RowID
    QCheckBox* CbPayLinkWithKala = nullptr;

    // General accounting.
    QRadioButton* RbValueFromYear = nullptr; // FY
    QRadioButton* RbValueFromZero = nullptr; // LZ
    QComboBox* CmbCostOnZero = nullptr;      // LK, PL, ZE
    QCheckBox* CbTaxIsActive = nullptr;
    QDoubleSpinBox* SpDuty = nullptr;
    QDoubleSpinBox* SpTax = nullptr;
    QHash<QString, QPushButton*> BulkButtons; // by action
    QHash<QString, QPushButton*> SortButtons; // by procedure

    // Card receipts.
    QCheckBox* CbChargeReceipt = nullptr;
    QSpinBox* SpChargeCopies = nullptr;
    QCheckBox* CbFractionReceipt = nullptr;
    QSpinBox* SpFractionCopies = nullptr;

    // Price checker.
    QComboBox* CmbCheckerPrice = nullptr; // ZE, LA, LI
    QComboBox* CmbCheckerLevel = nullptr; // RE, FO, P2 .. P5

    // Tax-reporting service.
    QComboBox* CmbTaxMemory = nullptr; // data: uMemID; the first entry is none
    QCheckBox* CbTaxAutoSend = nullptr;
    QCheckBox* CbTaxAutoSendAsk = nullptr;
    QLineEdit* EdTaxHost = nullptr; // the middleware's host and port (master Options)
    QLineEdit* EdTaxPort = nullptr;
    QLineEdit* EdNewMemId = nullptr; // a tax memory to add: its id at the service and a name
    QLineEdit* EdNewMemName = nullptr;
    QPushButton* BtnAddTaxMemory = nullptr;
    void AddTaxMemoryClick();

    QPushButton* B_Return = nullptr;

    // The menu font's size and style as loaded or chosen.
    int MenuFontSize = 0;
    QString MenuFontStyle;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildPrintPage();
    QWidget* buildReportPage();
    QWidget* buildGeneralPage();
    QWidget* buildAlertPage();
    QWidget* buildDesktopPage();
    QWidget* buildAccountingPage();
    QWidget* buildCardReceiptPage();
    QWidget* buildPriceCheckerPage();
    QWidget* buildTaxSystemPage();
    void addPage(const QString& name, const QString& caption, QWidget* page, bool withButtons = true);
    void fillLists();
    // The warehouses, parties, grid styles and gateways the desktop page picks from.
    void fillDesktopLists();
    void loadCompanyRow();
    void loadYearRow();
    void loadDesktop(const QVariantHash& co, const QVariantHash& opt);
    void loadOtherPages(const QVariantHash& co, const QVariantHash& opt);
    void updateDesktopEnabling();
    void previewGridStyle();
    void previewBackground();
    // Runs the page's procedure; false when it refused (the user was told why).
    // `boxes`: the box each column was read from, so a value the server refuses is told by the box's
    // caption and the box takes the focus.
    bool save(const QString& procedure, const QVariantHash& params,
              const QHash<QString, QWidget*>& boxes = {});

    QTabWidget* m_pages = nullptr;
    QHash<QString, QWidget*> m_pageByName;
    QStringList m_pageOrder;
    QStandardItemModel* m_sampleModel = nullptr;
};

inline TFOption_App* FOption_App = nullptr;
inline const QString kOptionAppForm = QStringLiteral("TFOption_App");

// The saved message of the pages.
QString OptionAppSavedText();
