#pragma once

// The item-details dialog "مشخصات کالا": one line of a goods document completed after the item is
// chosen (quantity in the main or package unit, dimensions, unit price and its levels, discount,
// warehouse, description, variant selections). It writes no line: the opener presets the public fields
// and the value controls, runs it through the modal runner and reads the controls back after OK.
// The frame, showing and loads are here and in USelectKala.cpp; the acceptance checks, the variant
// pickers and the closing rules in USelectKalaChecks.cpp; production of a short item in
// USelectKalaProduction.cpp.

#include "ItemDetailsMath.h"

#include "base/Currency.h"
#include "core/data/DocumentKinds.h"

#include <QDialog>
#include <QLineEdit>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QWidget;

namespace invoices
{

// A box carrying a number: the value is what the text says (an empty text is 0); a masked box shows
// "#" characters and keeps its value for the checks.
class NumberBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumberBox(int decimals, QWidget* parent = nullptr);
    double value() const;
    void setValue(double value);
    bool isEmptyValue() const { return text().trimmed().isEmpty(); }
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    void setMasked(bool masked);
    bool isMasked() const { return m_masked; }

private:
    int m_decimals;
    bool m_masked = false;
    double m_value = 0; // kept while masked
};

class MoneyBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit MoneyBox(QWidget* parent = nullptr);
    Currency value() const;
    void setValue(Currency value);
    void setMasked(bool masked);
    bool isMasked() const { return m_masked; }

private:
    bool m_masked = false;
    Currency m_value; // kept while masked
};

} // namespace invoices

// Where a refusal puts the cursor.
enum class KalaField : quint8 { None, Quantity, Price, Discount, Length, Width, Count };

// The three variant sections of cxHeader2, in their section order.
enum KalaSection { SecSerial = 0, SecExp = 1, SecModel = 2 };

// The last-trade lists the dialog opens (the shortage list's kinds).

class TFSelectKala : public QDialog
{
    Q_OBJECT
public:
    explicit TFSelectKala(QWidget* parent = nullptr);
    ~TFSelectKala() override;

    // Public fields, in the caller contract's order.
    bool KalaHasDimension = false;
    qint64 TmpFactorId = 0;
    double RecordId = 0;
    int GroupID = 0;
    QString TarafeFactorCode;
    QString TarafeFactorAccCode;
    bool Correct_Selected_Exp = true;
    bool Correct_Selected_Model = true;
    bool Correct_Selected_Serial = true;
    double SKala_InBox = 0;
    TSKala_Packing SKala_Packing = SP_Kala;
    Currency OldPriceKh;

    // The document kind: TFDM1's S_F_K at creation; the opener may set it.
    SF_kind S_F_K = SF_FO;

    // Controls that carry values in and out.
    QLabel* Label6 = nullptr;  // item code
    QLabel* Label4 = nullptr;  // item name (double-click: the item card)
    QLabel* Label16 = nullptr; // warehouse code
    QLabel* Label17 = nullptr; // warehouse name
    invoices::NumberBox* CxQuantity = nullptr;
    invoices::MoneyBox* CxUnitPrice = nullptr;
    invoices::MoneyBox* cxSumPrice = nullptr;
    invoices::MoneyBox* cxTakhfif = nullptr; // hidden; the discount edits fill it
    invoices::MoneyBox* PriceTakhfif_OnP = nullptr;
    invoices::NumberBox* DarsadeTakhfif_OnD = nullptr;
    invoices::NumberBox* DarsadeTakhfif_OnPD = nullptr;
    invoices::MoneyBox* PriceTakhfif_OnPD = nullptr;
    invoices::NumberBox* cxMojodi = nullptr;
    invoices::MoneyBox* PLastKharid = nullptr;
    invoices::MoneyBox* PLastForosh = nullptr;
    invoices::MoneyBox* Ed_BahayeTamamShode = nullptr;
    QWidget* P_BahayeTamamShode = nullptr;
    QLabel* Label12 = nullptr;               // the caption of the unit cost panel
    invoices::NumberBox* CxWidth = nullptr;  // length
    invoices::NumberBox* CxHeight = nullptr; // width
    invoices::NumberBox* CxNum = nullptr;    // count
    invoices::NumberBox* LThickness = nullptr;
    QComboBox* cxKalaSector = nullptr; // sub-units: data = code, rate
    QComboBox* CxKalaPrice = nullptr;  // price levels: data = price
    QComboBox* Co_Anbar = nullptr;     // warehouses: data = code
    QLineEdit* KalaDesc = nullptr;
    QWidget* PDesc = nullptr;
    QWidget* PEdit = nullptr;
    invoices::MoneyBox* Cx_FOPrice = nullptr;
    invoices::MoneyBox* Cx_RePrice = nullptr;
    invoices::MoneyBox* Cx_Fo2Price = nullptr;
    QToolButton* cxHeader2[3] = {nullptr, nullptr, nullptr}; // SecSerial, SecExp, SecModel
    QToolButton* cxHeader1[2] = {nullptr, nullptr};          // last trades, with this party
    QLabel* L_Order = nullptr;
    QWidget* PPart = nullptr;
    QLabel* LBakhsh = nullptr;
    QLabel* LGHafase = nullptr;
    QLabel* Lb_Pack1 = nullptr;
    QLabel* Lb_Pack2 = nullptr;
    QLabel* Lb_MainUnit = nullptr;
    QLabel* Lb_SelectedPack = nullptr;
    QStackedWidget* P_Takhfif = nullptr; // pages P, D, PD
    QWidget* Tb_Takhfif_P = nullptr;
    QWidget* Tb_Takhfif_D = nullptr;
    QWidget* Tb_Takhfif_PD = nullptr;
    QTabWidget* PageKind = nullptr; // Tb_Normal, Tb_Property
    QWidget* Tb_Normal = nullptr;
    QWidget* Tb_Property = nullptr;
    QToolButton* SpEdit = nullptr;
    QLabel* RzLabel1 = nullptr;
    QLabel* RzLabel2 = nullptr;
    QLabel* Label30 = nullptr;
    QToolButton* SpHelp = nullptr;
    QPushButton* Btn_HavaleErsal = nullptr;
    QPushButton* dxButton3 = nullptr; // OK
    QPushButton* dxButton5 = nullptr; // Cancel

    // What showing does, in order (the opener has filled the fields); called by the first show.
    void FormShow();
    // Reads the item again in the warehouse (a sub-unit choice, after conversion or production);
    // nothing changes when the item has no stock row there.
    void ReloadKala(const QString& kCode);
    // The warehouse box chose another warehouse.
    void AnbarChanged();
    // The sub-unit list chose another code.
    void SectorChanged();
    // The price level chosen.
    void PriceLevelChosen();

    // Quantity, price and discount changes.
    void QuantityChanged();
    void CalcSumPrice();
    // A purchase price other than the last one, once the quantity or the price is left: the offer to
    // change the sale prices.
    void AskSalePriceChange();
    void ToggleUnit();             // "/" in the quantity
    void ChooseUnit(bool package); // Lb_Pack1 / Lb_Pack2
    void DimensionChanged();
    void PercentEntered(bool combined); // exit or Enter of a percent edit
    void AmountEntered();               // Enter in an amount edit
    void SetTakhfifFromEdits();
    // F5 / the popup item: the line total typed in.
    void EnterTotalPrice(bool fromPopup);
    // F4: the price panel; F6: the description.
    void ShowPricePanel();
    void ShowDescPanel();
    // Side views (through the registry).
    void ShowLastTrades(int section);
    void ShowLastPurchases();
    void ShowPurchaseTrend();
    void ShowKardex();
    void EditPriceLevels();
    void CreateConvertKalaForm();
    void OpenDispatchNotes();

    // Acceptance (USelectKalaChecks.cpp).
    bool CheckKalaValues();
    void SaveChangedPrices();
    void OkClick();
    // The variant picker of a cxHeader2 section.
    void OpenVariantPicker(KalaSection section);
    // Cancel and Esc.
    void reject() override;
    // Every close passes here: a close other than OK only when the closing rules allow it.
    void done(int result) override;
    // The closing rules when the dialog closes any other way than OK: true when it may close.
    bool CanCloseWithoutOk();
    // KalaWasSoldToTaraf: the last sale of the item to the party; false when there is none. A
    // discounted last sale sets the last-sale discount and quantity.
    bool KalaWasSoldToTaraf();
    bool IsKalaCtrlMojodi() const;
    bool KalaHasSector() const;
    bool KalaHasFormula() const;
    double GetTmpDetailQty() const;
    double GetSelectedQty(KalaSection section) const;

    // Production of the shortfall (USelectKalaProduction.cpp).
    void ProductionKala();

    // Values the checks use.
    double requestedQuantity() const;
    int quantityDecimals() const;
    bool sectionTracked(KalaSection section) const;
    void setSectionTracked(KalaSection section, bool tracked);
    bool isSaleKind() const { return S_F_K == SF_FO || S_F_K == SF_PishFactor_Fo; }
    bool isPurchaseKind() const { return S_F_K == SF_KH || S_F_K == SF_PishFactor_KH; }
    bool isProformaKind() const { return S_F_K == SF_PishFactor_Fo || S_F_K == SF_PishFactor_KH; }
    bool priceEnabled() const;
    void focusField(KalaField field);
    QWidget* discountEdit() const; // the discount edit of the active mode
    Currency LastSaleTakhfif() const { return m_lastSaleDiscount; }
    double LastSaleQty() const { return m_lastSaleQty; }
    QStringList SKalaPakageList() const { return m_units; }

    // Texts the dialog shows.
    static QString StockShortText();
    static QString ConvertOfferText();
    static QString ProduceOfferText();
    static QString NeverSoldText();
    static QString LastSaleDiscountText();
    static QString NoPartyText();
    static QString ProductionDoneText(qint64 number, qint64 voucher);
    static QString ProductionRefusalText(int code);
    static QString MaterialShortText(const QString& materialName);
    static QString BadFormulaText();
    static QString ChangedSelectionText(KalaSection section, bool quantityMatches);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildCommands();
    void LoadKalaUnits();
    void LoadKalaSectors();
    void LoadKalaAnbars();
    void FillKalaPriceList();
    void ShowKalaOrders();
    void ShowAnbarPart();
    void applyRights();
    void enterFromQuantity();
    void enterFromPrice();
    void enterFromDiscount();
    void focusNextVariantOrOk(bool pressOk);
    void selectAll(QWidget* w);

    QStringList m_units; // SKalaPakageList: the main unit, then the package unit when there is one
    Currency m_lastSaleDiscount;
    double m_lastSaleQty = 0;
    bool m_shown = false;
    bool m_closingWithOk = false;
    bool m_programChange = false; // a change the program makes resets no flag
    Currency m_priceAskedAbout;   // the purchase price the sale-price question last offered to follow
    bool m_sectionTracked[3] = {false, false, false};
    QString m_sectorCode; // the code the sub-unit list shows selected
};

inline TFSelectKala* FSelectKala = nullptr;

// Produces `shortfall` of `product` into warehouse `aCode` from its formula: the materials, the product,
// the production call and its message; true when it was produced. Both the item-details dialog and the
// till's line dialog (through the operation "ProduceShortfall") run it.
bool ProduceShortfall(const QString& product, const QString& aCode, double shortfall);
void RegisterProduceShortfall();
