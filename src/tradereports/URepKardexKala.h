#pragma once

// The item ledger cards on the trade-report frame: the card of one item in one warehouse, the valued card
// (the value each movement moved, its counter-party, counter sales and production documents) and the card
// over all warehouses (the item chosen in the frame's item panel, its stock per warehouse under the grid).
// The movements are the server's Kardex_Kala; the opening stock and the period's totals its MandehKala, so
// rows and totals always agree; the running balance is the frame's (TradeBalance).

#include "TradeReportFrame.h"

#include <functional>

class QLineEdit;

namespace tradereports
{

enum class KardexKind { Plain, Valued, AllWarehouses };

class TFRepKardexKala : public TTradeReportFrame
{
    Q_OBJECT
    Q_PROPERTY(QString DefKalaCode MEMBER DefKalaCode)
    Q_PROPERTY(QString DefKalaName MEMBER DefKalaName)
public:
    TFRepKardexKala(TMSConnection* connection, const QString& userCode, KardexKind kind, QWidget* owner);

    KardexKind kind() const { return m_kind; }

    // An item handed to the tree picker by Select_Anbar (emptied after every warehouse choice).
    QString DefKalaCode, DefKalaName;

    QLabel* L_CODE_ANBAR_K = nullptr;
    QLabel* L_NAME_ANBAR_K = nullptr;
    QLabel* L_Anbar_Part = nullptr;
    QLabel* L_CODE_KALA_K = nullptr;
    QLabel* L_NAME_KALA_K = nullptr;
    QLineEdit* E_MandeAzGhabl_K = nullptr;
    QLineEdit* EdInput = nullptr;
    QLineEdit* EdOutPut = nullptr;
    QLineEdit* EdMandeh = nullptr;
    QTableView* AnbarView = nullptr; // the card over all warehouses: the item's stock per warehouse
    gridkit::ReportRows& warehouseRows() const { return *m_warehouseRows; }

    // The warehouse page of the tree picker (with DefKalaCode), then Create_Show; over all warehouses the
    // item panel.
    Q_INVOKABLE void Select_Anbar();
    // The goods page of the tree picker for the card's warehouse (over all warehouses: the item panel).
    Q_INVOKABLE void Select_Kala();
    // After a caller wrote the selection labels: the dates (an invalid from-date by the rule of the kind),
    // then the card when its codes are known.
    Q_INVOKABLE void InitWhenCalledfromForm();
    // Takes a warehouse and an item: labels, shelf, the dates, the card when both are known.
    void Create_Show(const QString& aCode, const QString& aName, const QString& kCode, const QString& kName);
    // The opening stock and the period's totals of the selection into the four boxes.
    void Calc_BYear();
    double openingStock() const { return m_opening; }

    void View_Cell() override;
    // Opens the document of the first number that is not "0" (a note also needs its quantity).
    void showCardDocument(const QString& SH_FOROSH, const QString& SH_KHARID, const QString& SH_B_FOROSH,
                          const QString& SH_B_KHARID, const QString& SH_Tillery, const QString& SH_ManF,
                          const QString& SH_GHABZ, double VORODY, double KHOROJY);

    QString printBase() const override;

protected:
    bool checkFilters() override;
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void preparePrint(report::TemplatePrintJob& job) override;
    void showEvent(QShowEvent* event) override;

private:
    QString warehouseCode() const;
    QString cardItemCode() const;
    void fillShelf();
    void setDatesForSelection(bool byCompanyOption);

    KardexKind m_kind;
    bool m_opened = false;
    double m_opening = 0;
    gridkit::ReportRows* m_warehouseRows = nullptr;
};

// A card's quantity at three decimals without trailing zeros ("7.5", "8").
QString KardexQuantityText(double v);
// Opens the document of the first number that is not "0" (a note also needs its quantity), as the item
// cards' rows do.
void OpenKardexDocument(const QString& SH_FOROSH, const QString& SH_KHARID, const QString& SH_B_FOROSH,
                        const QString& SH_B_KHARID, const QString& SH_Tillery, const QString& SH_ManF,
                        const QString& SH_GHABZ, double VORODY, double KHOROJY, QWidget* parent);

// "ابتدا انبار را وارد کنيد"
QString KardexNoWarehouseText();

// The start of a card opened from a stock row: three calendar months before `today`, the day cut to the
// target month's end.
QDate KardexStartFromStockRow(const QDate& today);
// A stock row's card (FR_KardexKala; an open card gives way): three months back to today, computed, shown.
void OpenKardexFromStockRow(const QString& aCode, const QString& aName, const QString& kCode,
                            const QString& kName);

void registerKardexForms();

} // namespace tradereports
