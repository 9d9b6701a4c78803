#pragma once

// The production document editor ("اصلاح توليد محصول"): the list opens it on a document with a formula;
// it loads the document into the temporary tables (Create_View_Tabdil), lets the user change the header,
// the produced quantity (the formula's materials and costs rescaled), the material quantities and the
// cost lines, and saves the whole through Correction_TabdileKala, which values the product itself.

#include "base/Currency.h"

#include <QDialog>

class AmountEdit;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace gridkit
{
class ReportRows;
}

namespace stock
{

class TFProductionTO_NE : public QDialog
{
    Q_OBJECT

public:
    explicit TFProductionTO_NE(QWidget* parent = nullptr);

    qint64 FormulaID = 0;
    qint64 NuSanad = 0;

    // Loads the document whose number is in Cx_NuTolid; false (with the message) when there is none.
    bool FormInitial();
    // The opener's steps after FormInitial: the order fields and the voucher of the cost lines.
    void LoadOrder(qint64 number);

    // The produced quantity changed: the formula's materials and its wage and overhead lines rescaled;
    // lines added by hand are kept. False (with a message) when the formula has no batch to scale by.
    bool ChangeProductQuantity(double quantity);
    // A material line's new quantity; a raised line mixes its price with the added units' value.
    void ChangeMaterialQuantity(qint64 rowId, double quantity);
    // A cost line of kind W, O or A; a W or O account already in its list is refused.
    bool AddCostLine(QChar kind, const QString& account, Currency price, const QString& desc);
    // A W or O account already in its list: told, true.
    bool costAccountTaken(QChar kind, const QString& account);
    void DeleteCostLine(qint64 rowId);
    void RecalcProductionTotals();
    // The checks before a save; the first failure's message, empty when the header passes.
    QString CheckProductionHeader();
    // Runs the correction into `voucher`; true on success (the message shown), otherwise its text shown.
    bool SaveProductionCorrection(qint64 voucher);
    // Ctrl+S: the product line from the header, the checks, the save into NuSanad; closes only on success.
    void PlainSave();
    // Shift+P: a chosen voucher; Ctrl+P: voucher 0. The form stays open.
    void SaveIntoChosenVoucher();
    void SaveIntoVoucherZero();

    static QString CorrectionText(int code);

    // The party that ordered the run, through the counter-party picker on the debtors' heading.
    void PickOrderClient();
    // Materials: F2 adds one from the chosen warehouse through the goods picker and the line dialog, F3
    // deletes the current one, Shift+F6/F7/F8 show its models, batches and serials.
    void AddMaterial();
    void DeleteMaterial();
    // F4: the current material's quantity through the line dialog, its own quantity counted as available.
    void EditMaterial();
    // The current material's warehouse through the warehouse picker: every line of the item moves there,
    // with the models, batches and serials chosen for them.
    void ChangeMaterialWarehouse();
    void ShowMaterialVariants(int kind); // 0 models, 1 batches, 2 serials
    // The other credit accounts' panel: the account through the counter-party picker on the creditors'
    // heading, recorded as a new line or into the line taken for editing.
    void PickCreditAccount();
    void RecordCreditLine();
    void CancelCreditLine();
    void EditCreditLine();
    void DeleteCreditLine();
    // The refresh of a wage ('W') or overhead ('O') estimate: the formula's lines of that kind take their
    // share of it.
    void RefreshFromEstimate(QChar kind);
    enum HesabActionKind { HA_Edit, HA_New };
    HesabActionKind HesabAction = HA_New;
    qint64 EditHesabID = 0;

    qint64 issueTmpId() const { return m_issueTmp; }
    qint64 receiptTmpId() const { return m_receiptTmp; }
    double countOfProduct() const { return m_countOfProduct; }

    // Public for the tests.
    QLineEdit* Cx_NuTolid = nullptr;
    QLineEdit* EDTarikh = nullptr;
    QComboBox* Co_Anbar = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label17 = nullptr;
    QLineEdit* OrderNum = nullptr;
    QLineEdit* OrderDate = nullptr;
    QLineEdit* OrderDesc = nullptr;
    QLabel* L_KCode = nullptr;
    QLabel* L_KName = nullptr;
    QDoubleSpinBox* Cx_PNum = nullptr;
    QPushButton* BtnPNum = nullptr;
    QLineEdit* Cx_Note = nullptr;
    QLabel* SumKala = nullptr;
    QLabel* SumWage = nullptr;
    QLabel* SumOverLoad = nullptr;
    QLabel* SumOther = nullptr;
    QLabel* SumHazineh = nullptr;
    QLineEdit* cxCurrencyEdit1 = nullptr;
    QLineEdit* Cx_Baha = nullptr;
    QTabWidget* Pages = nullptr;
    QTableView* GridMaterials = nullptr;
    QTableView* GridWage = nullptr;
    QTableView* GridOverLoad = nullptr;
    QTableView* GridOther = nullptr;
    gridkit::ReportRows* Materials = nullptr;
    gridkit::ReportRows* Wages = nullptr;
    gridkit::ReportRows* OverLoads = nullptr;
    gridkit::ReportRows* Others = nullptr;
    QPushButton* SpSelectOderClient = nullptr;
    QComboBox* cxLookupAnbar = nullptr; // the warehouse new materials come from
    QPushButton* BtnLineAnbar = nullptr;
    AmountEdit* Cx_UnitWage = nullptr;
    AmountEdit* Cx_UnitOverload = nullptr;
    QWidget* TbAnotherHesab = nullptr;
    QLineEdit* LU_Hesab = nullptr;
    QPushButton* BtnLU_Hesab = nullptr;
    QLabel* LB_Hesab = nullptr;
    QLineEdit* Cx_TPrice = nullptr;
    QLineEdit* EdTNote = nullptr;
    QPushButton* SpTOk = nullptr;
    QPushButton* SpTCancel = nullptr;
    QPushButton* BtnSave = nullptr;
    QPushButton* BtnBack = nullptr;
    QString lastMessage; // the last text shown, for the tests

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tell(const QString& text);
    void reloadLines();
    void rebuildFormulaCosts(QChar kind, Currency unit, double ratio);
    void askQuantity();
    void addHandCost(QChar kind);
    void editCurrentCost();
    bool askCostLine(QChar kind, bool editing, Currency& price, QString& desc);
    void deleteCurrentCost();
    QTableView* currentCostGrid() const;
    void buildCreditPanel();
    QWidget* costPage(QTableView* grid, const QString& caption, AmountEdit*& estimate, const char* name);
    void emptyCreditPanel();
    bool hasCreditRow(qint64 rowId) const;

    qint64 m_issueTmp = 0, m_receiptTmp = 0;
    // The product line the header shows; a conversion receives several parts, the others stay as they are.
    qint64 m_productRow = 0;
    double m_countOfProduct = 0;
    Currency m_unitWage, m_unitOverLoad;
    bool m_productPointFlag = false;
    Currency m_totPrice;
};

void registerProductionEditor();

} // namespace stock
