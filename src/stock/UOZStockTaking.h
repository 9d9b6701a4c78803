#pragma once

// The outlet's stock-taking form (an MDI child): tags numbered per warehouse, the list of goods to count,
// counts typed, scanned as count lines or read from a workbook, the value report and the closing. Every
// count goes through the server's procedures, which refuse a closed tag; sending the count to the head
// office and reading its verdict are the synchronisation's operations, reached by name.

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QDoubleSpinBox;

namespace gridkit
{
class PickerRows;
}

namespace stock
{

enum class StockTackingState { InCount, FinishCountNotFix, FixNotSendToCnt, SendToCntNotAnswer, FullFinish };

class TFOZStockTaking : public QWidget
{
    Q_OBJECT
public:
    explicit TFOZStockTaking(QWidget* parent = nullptr);

    // The pages by the operations group's items.
    void showTagsPage();
    void showPrintPage();
    void showCountPage();
    void showReportPage();

    void loadActiveTag();
    void refreshTags();
    // "تگ انبارگردانی شماره " and the active tag's number; the caption alone while there is no tag.
    QString tagCaption() const;
    void NewTagClick();
    void DeleteTagClick();
    void PrintListClick();
    void refreshPrintList();
    void refreshLines();
    // Enter in the barcode box.
    void BarcodeEnter();
    void ConfirmCountClick();
    // F4, the count column's button or the header strip: the current line's count asked and saved.
    void EditCountClick();
    void ReadWorkbook(const QString& path);
    void ReadWorkbookClick();
    void RefreshStockClick();
    void FillWithSystemClick();
    void FillWithZeroClick();
    void refreshReport();
    void FinishCountClick();
    void SendToCentreClick();
    void AskResultClick();
    void clearNotFound();

    StockTackingState Actite_State = StockTackingState::FinishCountNotFix;
    qint64 Active_StockID = 0;
    int Active_StockNum = 0;
    QString Active_ACode, Active_AName, Active_CntResultKind, Active_CntResultDesc;
    bool ReadFromBarcodeReader = false;
    bool ReadFromExcel = false;
    int ErrorCountOnPDT = 0;

    QStackedWidget* Pages = nullptr;
    QWidget* Tb_SetInventoryNumber = nullptr;
    QWidget* Tb_PrintList = nullptr;
    QWidget* Tb_SaveTacking = nullptr;
    QWidget* Tb_Rep = nullptr;

    QTableView* GridTags = nullptr;
    gridkit::PickerRows* MTags = nullptr;
    QLabel* LbTagDetails = nullptr;
    QPushButton* BtnNewTag = nullptr;
    QPushButton* BtnDelTag = nullptr;

    QLabel* LbPrintTag = nullptr;
    QCheckBox* ChkMoving = nullptr;
    QCheckBox* ChkPositive = nullptr;
    QComboBox* CbPrintGroup = nullptr;
    QComboBox* CbPrintSection = nullptr;
    QComboBox* CbPrintMaker = nullptr;
    std::array<QComboBox*, 4> CbPrintProp{}; // the goods properties, as the business kind shows them
    QTableView* GridPrint = nullptr;
    gridkit::PickerRows* MPrint = nullptr;
    QPushButton* BtnPrint = nullptr;

    QCheckBox* ChkPrinted = nullptr; // "شمارش کالاهاي چاپ شده": the entry panel
    QWidget* EntryPanel = nullptr;
    QLineEdit* EdBarcode = nullptr;
    QLineEdit* EdKCode = nullptr;
    QLineEdit* EdKName = nullptr;
    QLineEdit* EdStock = nullptr;
    QDoubleSpinBox* EdCount = nullptr;
    QDoubleSpinBox* EdCountRepeat = nullptr;
    QPushButton* BtnConfirm = nullptr;
    QRadioButton* RbReplace = nullptr;
    QRadioButton* RbAdd = nullptr;
    QCheckBox* ChkPdt = nullptr;
    QPushButton* BtnExcel = nullptr;
    QLabel* LbEditStrip = nullptr;
    QLineEdit* EdLineSearch = nullptr;
    QWidget* LineFilterPanel = nullptr;
    QComboBox* CbGroup = nullptr;
    QComboBox* CbSection = nullptr;
    QComboBox* CbMaker = nullptr;
    QTableView* GridLines = nullptr;
    gridkit::PickerRows* MLines = nullptr;
    QPushButton* BtnRefreshStock = nullptr;
    QPushButton* BtnFillSystem = nullptr;
    QPushButton* BtnFillZero = nullptr;

    QComboBox* CbDifKind = nullptr;
    QComboBox* CbValue = nullptr;
    QLineEdit* EdRepSearch = nullptr;
    QTableView* GridRep = nullptr;
    gridkit::PickerRows* MRep = nullptr;
    QPushButton* BtnFinish = nullptr;
    QPushButton* BtnSend = nullptr;
    QPushButton* BtnResult = nullptr;

    QLabel* LbTagCaption = nullptr;
    QLabel* LbVerdict = nullptr;
    QLineEdit* EdRemark = nullptr;
    QWidget* NotFoundPanel = nullptr;
    QTableWidget* GridNotFound = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setState(StockTackingState state);
    void refuseCountLine(const QString& message, const QString& text);
    void emptyEntry();
    void addNotFound(const QString& code);
    bool saveCount(const QString& kCode, double count, bool add);
    void afterCountSaved(const QString& kCode, double count);
    void openVariantCounts(int row);
    bool tillsAllowCount();
    bool fillUncounted(int kind);
    void loadFilterBoxes(QComboBox* group, QComboBox* section, QComboBox* maker);
    QString lineSql() const;
    QString printConditions(QVariantMap& p) const;

    bool m_buttonsFollowState = false;
};

void registerStockTakingForm();

} // namespace stock
