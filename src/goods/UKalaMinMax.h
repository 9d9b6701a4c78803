#pragma once

// TFKalaMinMax: the stock rows of goods in warehouses on two pages. "Tb_KalaMinMax" sets the minimum and
// maximum stock of each row, lists the rows below their minimum or above their maximum and prints the
// list; "Tb_TilleryPrice" sets the counter-sale price of the goods of one warehouse. The opener sets Page
// and the caption (the goods list "Caption", the main form the window title) and, for the price page, the
// heading Panel3.

#include "server/engine/Connection.h"
#include "server/engine/ResultSet.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace gridkit
{
class GridFilterRow;
class PickerRows;
} // namespace gridkit

namespace report
{
struct TemplatePrintJob;
}

namespace goods
{

// The minimum and maximum page's views.
enum class MinMaxView { All = 0, BelowMinimum = 1, AboveMaximum = 2 };

class TFKalaMinMax : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Page READ page WRITE setPage)
    Q_PROPERTY(QString Caption READ windowTitle WRITE setWindowTitle)
    Q_PROPERTY(QString Panel3 READ panel3 WRITE setPanel3)
    Q_PROPERTY(QString Tillery_ACode MEMBER Tillery_ACode)
public:
    explicit TFKalaMinMax(QWidget* parent = nullptr);

    QString page() const;
    void setPage(const QString& page);
    bool onPricePage() const;
    QString panel3() const;
    void setPanel3(const QString& text);

    // The warehouse of the counter-sale price page.
    QString Tillery_ACode;

    // ---- Minimum and maximum ----
    void setAnbar(const QString& aCode); // empty: every warehouse
    void setView(MinMaxView view);
    MinMaxView view() const;
    void openMinMaxList();
    // The list's statement and values as they stand (the printed dataset reads the same).
    QString minMaxSql(engine::Params& params) const;
    const engine::ResultSet& minMaxRows() const { return m_minMaxRows; }
    // F4 and F3 on the current row.
    void EditMaxClick();
    void EditMinClick();
    // The print job of the list: its rows read again as dataset "Kala"; nullopt-like empty base when
    // there is nothing to print.
    report::TemplatePrintJob minMaxPrintJob();
    void PrintMinMaxClick();   // Ctrl+P
    void PrintBelowMinClick(); // the two report buttons
    void PrintAboveMaxClick();

    // ---- Counter-sale prices ----
    void setTilleryAnbar(const QString& aCode);
    void setGroup(const QString& group);     // empty clears the group and the section
    void setSection(const QString& section); // empty clears the section
    void applyNameFilter();                  // Enter, F6
    void removeNameFilter();                 // Delete
    void codeSearchChanged(const QString& text);
    void openPriceList();
    QString priceSql(engine::Params& params) const;
    const engine::ResultSet& priceRows() const { return m_priceRows; }
    void EditPriceClick(); // F4
    report::TemplatePrintJob pricePrintJob();
    void PrintPriceClick(); // Ctrl+P

    QStackedWidget* Pages = nullptr;
    // Minimum and maximum page.
    QComboBox* CbAnbar = nullptr;
    QButtonGroup* RgView = nullptr;
    QTableView* Grid1 = nullptr;
    gridkit::PickerRows* MinMaxRows = nullptr;
    gridkit::GridFilterRow* Filter1 = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnPrintBelowMin = nullptr;
    QPushButton* BtnPrintAboveMax = nullptr;
    // Counter-sale price page.
    QLabel* Panel3Label = nullptr;
    QComboBox* CbTilleryAnbar = nullptr;
    QComboBox* CbGroup = nullptr;
    QComboBox* CbSection = nullptr;
    QLineEdit* EdNameSearch = nullptr;
    QLineEdit* EdCodeSearch = nullptr;
    QTableView* Grid2 = nullptr;
    gridkit::PickerRows* PriceRows = nullptr;
    gridkit::GridFilterRow* Filter2 = nullptr;
    QPushButton* BtnPricePrint = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildMinMaxPage();
    QWidget* buildPricePage();
    void fillAnbarBoxes();
    void fillGroups();
    void fillSections();
    void updatePrintButtons();
    // The current row of a page's grid in its model; -1 without one.
    int currentMinMaxRow() const;
    int currentPriceRow() const;
    void editLimit(bool maximum);
    bool printJob(report::TemplatePrintJob job);

    engine::ResultSet m_minMaxRows;
    engine::ResultSet m_priceRows;
    QString m_nameFilter;
    bool m_shown = false;
    bool m_filling = false;
};

} // namespace goods
