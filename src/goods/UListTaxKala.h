#pragma once

// TFListTaxKala: the goods with their tax identity (the authority's identifier and name, the tax flag and
// the two percents), set item by item by choosing a row of the authority's goods list imported into the
// local store, or by typing it. The goods list opens it through the registry while tax reporting is on.

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace gridkit
{
class PickerRows;
}

namespace goods
{

// What an item carries for the tax authority.
struct TaxIdentity {
    QString taxCode, taxName;
    bool hasTax = false;
    double taxRate = 0, dutyRate = 0;
    friend bool operator==(const TaxIdentity&, const TaxIdentity&) = default;
};

// The identity an item gets from a row of the authority's list: its identifier and name; the flag set
// when the row is taxable (kept as it was otherwise); the row's percent as tax with no duty unless the
// item's tax and duty already add up to it. An item left without the flag carries no percents.
TaxIdentity taxIdentityFromCatalogue(const TaxIdentity& current, const QString& id, const QString& desc,
                                     bool taxable, double tax);

class TFListTaxKala : public QDialog
{
    Q_OBJECT
public:
    explicit TFListTaxKala(QWidget* parent = nullptr);

    // The goods list with the filters of the boxes (every item, active or not).
    void openList();
    void FilterClick();
    void ClearFilterClick();
    // The goods list's rows and current row.
    int shownCount() const;
    QString codeAt(int row) const;
    bool locate(const QString& kCode);

    // The tax-list panel for the row's item ("انتخاب" of the row).
    void ChooseClick(int row);
    void SearchChange();
    int taxRowsShown() const;
    // Gives the panel's item the shown tax row; false when there is none.
    bool ChooseTaxRow(int shownRow);
    void ImportClick();
    // The import without its question and file dialog (what ImportClick runs once they are answered).
    bool importFile(const QString& path);
    void TaxBackClick();

    // The manual-entry panel for the current item.
    void ManualClick();
    void ManualChooseClick();
    void ManualBackClick();

    // Escape: closes the tax-list panel when it is shown, otherwise the form.
    void EscapePressed();

    QComboBox* CxGroup = nullptr;
    QComboBox* CxItem = nullptr;
    QComboBox* CxMaker = nullptr;
    QLineEdit* EdCode = nullptr;
    QLineEdit* EdName = nullptr;
    QTableView* GridKala = nullptr;
    gridkit::PickerRows* Kala = nullptr;
    QPushButton* BtnManual = nullptr;

    QFrame* PanelTax = nullptr;
    QLabel* LbTaxCaption = nullptr;
    QLineEdit* EdSearch = nullptr;
    QTableView* GridTax = nullptr;
    gridkit::PickerRows* TaxRows = nullptr;
    QLabel* LbTaxDesc = nullptr;
    QToolButton* BtnImport = nullptr;
    QAction* ActReplace = nullptr; // "بروزرسانی جدول با حذف اطلاعات قبلی"

    QFrame* PanelManual = nullptr;
    QLabel* LbManualCaption = nullptr;
    QLineEdit* EdTaxCode = nullptr;
    QLineEdit* EdTaxName = nullptr;
    QCheckBox* ChHasTax = nullptr;
    QDoubleSpinBox* EdTaxRate = nullptr;
    QDoubleSpinBox* EdDutyRate = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void loadLookups();
    void openTaxRows();
    void setPanel(QFrame* panel);
    TaxIdentity identityAt(int row) const;
    // Writes the item's identity; false (told and logged) when the database refused.
    bool saveIdentity(const QString& kCode, const TaxIdentity& identity);
    void afterSaved(const QString& kCode);

    QString m_panelItem;
};

} // namespace goods
