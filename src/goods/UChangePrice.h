#pragma once

// TFChangePrice ("تغییر قیمت کالاهای انتخابی"): the active goods the user may see, filtered and ticked, and
// either chosen levels replaced by new prices or raised or lowered by a percent or an amount. Either way
// the ticked goods go to the server in one call, one transaction: all change or none.

#include "BulkPriceChange.h"

#include <QDialog>

class AmountEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSortFilterProxyModel;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace gridkit
{
class ListRows;
}

namespace goods
{

class TFChangePrice : public QDialog
{
    Q_OBJECT
public:
    explicit TFChangePrice(QWidget* parent = nullptr);
    ~TFChangePrice() override;

    // Reads the list again with the pickers' condition.
    void applyFilter();
    void clearFilter();
    void setCodeSearch(const QString& text);
    void setNameSearch(const QString& text);
    // The rows shown, and ticking them.
    int shownCount() const;
    QString shownCode(int row) const;
    void setTicked(const QString& kCode, bool ticked);
    void tickAllShown(bool ticked);
    // The ticked rows among those shown, in the order shown.
    QStringList tickedShownCodes() const;

    // The apply button of the change panel.
    void apply();

    QComboBox* CxGroup = nullptr;
    QComboBox* CxItem = nullptr;
    QComboBox* CxSazande = nullptr;
    QLineEdit* EdCode = nullptr;
    QLineEdit* EdName = nullptr;
    QCheckBox* ChSelectAll = nullptr;
    QTableView* Grid = nullptr;
    QTabWidget* Pages = nullptr; // 0 "جایگزینی قیمت", 1 "اصلاح قیمت"
    // The replacement page: per level a switch and a new price (purchase .. fifth).
    QCheckBox* ReplaceTicks[7] = {};
    AmountEdit* ReplacePrices[7] = {};
    // The change page.
    QCheckBox* ChangeTicks[6] = {}; // purchase, wholesale, counter-sale, third, fourth, fifth
    PriceChangeChoices* Choices = nullptr;
    QPushButton* BtnApply = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool checkReplacement();
    bool checkChange();
    void clearPanel();
    bool refuseReplacement(int level, const QString& text);

    GoodsFilterBoxes m_boxes;
    gridkit::ListRows* m_rows = nullptr;
    QSortFilterProxyModel* m_shown = nullptr;
    bool m_shownOnce = false;
};

} // namespace goods
