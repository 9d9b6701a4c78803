#pragma once

// The goods entry dialog: one item's group, section, code, maker, properties, names, units, codes,
// prices, tax rates, flags, supply source, tax-system identity, picture and starting warehouses. In
// single mode it only checks and closes with 1; in continuous mode it creates each item through
// createKala and stays open for the next one.

#include "GoodsCommon.h"
#include "GoodsCreation.h"

#include "server/engine/ResultSet.h"

#include <QWidget>
#include <array>

class AmountEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace goods
{

// A yes/no radio group; "بله" is the first item.
class YesNoGroup : public QWidget
{
    Q_OBJECT
public:
    YesNoGroup(const QString& caption, QWidget* parent);
    bool yes() const;
    void setYes(bool yes);
    QRadioButton* Yes = nullptr;
    QRadioButton* No = nullptr;
signals:
    void chosen(bool yes);
};

class TFKala_NE : public EntryDialog
{
    Q_OBJECT
public:
    explicit TFKala_NE(QWidget* parent = nullptr);
    ~TFKala_NE() override;

    // Set by the opener before FormInit.
    int FormKind = 1; // 1 new, 2 edit
    bool CreateKalaContinuous = false;
    QString OldBarCode;
    // Company settings the dialog is shaped by; the opener's defaults come from the data core.
    bool UsePackageUnit = true;
    bool TaxReportingOn = false;
    bool OutletWithHeadOffice = false;

    // Opens the group list (FormKind 2 or away from a head-office outlet: every group; else "95" up),
    // then the section, unit and maker lists.
    void FormInit();
    // The business kind's shaping (properties panel, thickness, ISBN captions, pages).
    void applyBusinessKind(int kind);
    // The package-unit setting: off hides the package panel and zeroes it.
    void applyPackageUnitSetting(bool on);

    // Choosing in the lists.
    bool selectGroup(const QString& code);
    bool selectSection(const QString& code);
    bool selectUnit1(int code);
    bool selectUnit2(int code);
    bool selectMaker(const QString& code);
    QString groupCode() const;
    QString sectionCode() const;
    QString makerCode() const;
    int unit1Code() const;
    int unit2Code() const;
    void groupChosen();
    void reloadSections(); // the sections of the chosen group, nothing chosen
    void sectionChosen();
    void unit1Chosen();

    // The code proposal of the chosen section (the full-section message clears the dialog).
    void proposeCode();
    // Name proposal (F2 in the name box, Sp_KalaName); the step is kept in NumOfKeyUp.
    void Sp_KalaNameClick();
    // Print-name cycle (SChangeKalaName).
    void SChangeKalaNameClick();
    // Barcode proposal from the maker (dxButton3, F2 in the user-code box).
    void dxButton3Click();
    // Technical code proposal (cxButton1) when the box is empty.
    void cxButton1Click();

    // The checks in order; false after the first failure's message, with the focus moved.
    bool checkInput();
    void confirmClick() override;
    // Continuous creation of the checked item; true on success (the dialog is cleared for the next).
    bool createItem();
    // Clears for the next item; a full section clears everything and returns to the group.
    void clearForNext();
    // The values the opener (and continuous mode) pass to New_Kala.
    NewKalaValues values() const;
    // The consignment contract chosen on the supply-source page; unset without supplier and agreement.
    KalaContract contract() const;

    // Edit mode (FormKind 2, after FormInit): fills the dialog from the stored item and locks what may
    // not change: code, group and section always; tracking and maker once the item has movements; the
    // supply source once it has stock rows or a contract; deactivation while it has stock; the
    // warehouses. False (with the message shown when there is one) when the item cannot be shown.
    bool fillForEdit(const QString& code);
    // True when the opener's fill found movements (tracking and maker locked).
    bool HasMovements = false;
    QString anbarList() const;

    // Warehouse list and its header.
    void openAnbarList();
    void tickAllAnbar();
    int anbarCount() const;
    bool anbarTicked(const QString& aCode) const;
    void setAnbarTicked(const QString& aCode, bool ticked);
    void NewAnbarClick();
    void EditAnbarClick();
    void DeleteAnbarClick();
    bool locateAnbar(const QString& aCode);
    QString currentAnbar() const;

    // Quick creation.
    void S_GROUPClick();
    void S_ITEMSClick();
    void S_SAZANDEHClick();
    void PropertyClick(int index);
    void SP_UnitClick();

    // Supply source and consignment.
    void setExternalSource(bool external);
    bool externalSource() const;
    void openSuppliers();
    bool selectSupplier(int exhRid);
    void agreementTicked(bool on);
    bool selectAgreement(int boAgId);
    void shareKindChosen(int index); // 0 percent "P", 1 fixed "F"

    // Tax catalogue of the local store.
    void openTaxCatalogue();
    void filterTaxCatalogue(const QString& text);
    int taxCatalogueShown() const;
    bool chooseTaxRow(int shownRow);

    // Picture: false when refused.
    bool loadPicture(const QString& path);

    // Models yes/no.
    void modelChosen(bool yes);
    void pointFlagChosen(bool yes);

    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The activation focus: the first empty of group, section, maker (new item, box enabled), first
    // property, else the name; an empty code with a chosen section gets its proposal first.
    void focusFirstEmpty();
    // Enter in a box: the next field along the entry order, or the moves and confirmations the
    // dialog gives a few boxes.
    void enterPressed(QWidget* from);

    // Group and section.
    QComboBox* LookupGroup = nullptr;
    QComboBox* LookupItem = nullptr;
    QPushButton* S_GROUP = nullptr;
    QPushButton* S_ITEMS = nullptr;
    QLineEdit* cxKalaCode = nullptr;
    QComboBox* LookupSazandeh = nullptr;
    QPushButton* S_SAZANDEH = nullptr;
    QWidget* PProperty = nullptr;
    std::array<QComboBox*, 5> CoProp{};
    std::array<QPushButton*, 5> SpProp{};
    std::array<QLabel*, 5> LProp{};
    std::array<QWidget*, 5> PropRow{};
    QWidget* PThicknes = nullptr;
    QDoubleSpinBox* CxThickness = nullptr;
    QCheckBox* CxHasDimension = nullptr;
    QLineEdit* cxKalaName = nullptr;
    QPushButton* Sp_KalaName = nullptr;
    QComboBox* LookupUnit1 = nullptr;
    QPushButton* SP_Unit = nullptr;
    QWidget* PPackage = nullptr;
    QLabel* LUnit2 = nullptr;
    QComboBox* LookupUnit2 = nullptr;
    QDoubleSpinBox* cxCurrencyEdit1 = nullptr;
    QLineEdit* cxKalaDesc = nullptr;
    QPushButton* SChangeKalaName = nullptr;
    QLineEdit* CxKalaCodeUser = nullptr;
    QPushButton* dxButton3 = nullptr;
    QCheckBox* Ch_WebView = nullptr;
    QTableWidget* Grid2 = nullptr;
    QPushButton* B_DelAnbar = nullptr;
    QPushButton* B_EditAnbar = nullptr;
    QPushButton* B_NewAnbar = nullptr;
    PictureBox* Image1 = nullptr;

    QTabWidget* Pages = nullptr;
    QWidget* PagePrice = nullptr;
    QWidget* PageFlags = nullptr;
    QWidget* PageSource = nullptr;
    QWidget* PageInfo = nullptr;
    QWidget* PageOtherPrices = nullptr;
    QWidget* PageTax = nullptr;

    AmountEdit* K_PriceKh = nullptr;
    AmountEdit* K_PriceFo = nullptr;
    AmountEdit* K_PriceTillery = nullptr;
    AmountEdit* K_PriceFo2 = nullptr;
    QCheckBox* Ch_KalaHasTax = nullptr;
    QDoubleSpinBox* Ed_TaxRate = nullptr;
    QDoubleSpinBox* Ed_DutyRate = nullptr;

    YesNoGroup* PointFlagGroup = nullptr;
    YesNoGroup* CtrlMojodiGroup = nullptr;
    YesNoGroup* ExpGroup = nullptr;
    YesNoGroup* ModelGroup = nullptr;
    YesNoGroup* SerialGroup = nullptr;
    QButtonGroup* KalaIsActiveGroup = nullptr; // 0 dormant, 1 active

    QButtonGroup* Rz_PKind = nullptr; // 0 internal, 1 external
    QButtonGroup* R_Kind = nullptr;   // 0 goods, 1 product, 2 consumable, 3 service
    QWidget* PKind = nullptr;
    QWidget* PConsignment = nullptr;
    QComboBox* LookUp_BExh = nullptr;
    QCheckBox* RzCheckBox1 = nullptr;
    QWidget* PAgree = nullptr;
    QComboBox* extlBoothAgree = nullptr;
    QLabel* lblAgreeKind = nullptr;
    QComboBox* Cx_BoothKalaValueKind = nullptr;
    QDoubleSpinBox* Cx_BoothKalaPrice = nullptr;

    QLineEdit* CxKalaName2 = nullptr;
    QDoubleSpinBox* CxKalaPorsant = nullptr;
    QLabel* LBarCode = nullptr;
    QLineEdit* cxBarCode = nullptr;
    QLineEdit* CxKalaCodeFani = nullptr;
    QPushButton* cxButton1 = nullptr;
    QDoubleSpinBox* Cx_KWeight = nullptr;
    QPlainTextEdit* Cx_Note = nullptr;

    AmountEdit* K_PriceFo3 = nullptr;
    AmountEdit* K_PriceFo4 = nullptr;
    AmountEdit* K_PriceFo5 = nullptr;
    QSpinBox* Cx_SalePeriod = nullptr;

    QButtonGroup* Rz_KalaClass = nullptr; // 0 goods "P", 1 services "S"
    QLineEdit* Cx_TaxCode = nullptr;
    QLineEdit* Cx_TaxName = nullptr;
    QWidget* PRates = nullptr;
    QWidget* PTax = nullptr;
    QLineEdit* Cx_TKala = nullptr;
    QTableWidget* TaxGrid = nullptr;

    QPushButton* dxButton2 = nullptr; // confirm
    QPushButton* dxButton1 = nullptr; // cancel

    int NumOfKeyUp = 3; // the name proposal starts at the fourth form
    int PrintNameStep = 0;

protected:
    QString closeCheckText() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildHeader(QVBoxLayout* layout);
    void buildPages();
    void loadLookup(QComboBox* box, const QString& sql, const QString& keyField, const QString& nameField,
                    const engine::Params& params = {}, const QString& extraField = {});
    void loadProperties();
    void chooseSingleRows();
    bool refuseOn(const QString& message, QWidget* focus, QWidget* page = nullptr);
    bool checkPrice(AmountEdit* box, const QString& negative, const QString& belowPurchase, QWidget* page);
    bool checkCodeInUse(QLineEdit* box, const QString& roleText, QWidget* page);
    void focusField(KalaField field);
    void refreshAnbarAfterAction();
    QString findKala(const QString& text) const;
    bool agreementNeedsShare() const;
    void refreshUnits();

    engine::ResultSet m_anbar;
    engine::ResultSet m_tax;
    QList<int> m_taxShown;
    engine::ResultSet m_agreements;
    bool m_consignmentReady = false;
};

// The dialog's width as its openers set it: the standard form width when it is at most 800 pixels, else
// 100 narrower.
void applyKalaDialogWidth(TFKala_NE& dialog);
// The values the goods list and the picker send New_Kala and Edit_Kala: the class as chosen on the
// tax-system page.
NewKalaValues kalaDialogValues(const TFKala_NE& dialog);

} // namespace goods
