#pragma once

// Stock on a date and its value, on the trade-report frame: four reports of one form, each opened by its own
// action of the main form, which chooses the page (PAGE_KOL) before the form is shown:
// 0 the stock per warehouse and item at the end of a date (D_Mojodi_OnDate), with its shelf and package
//   count; 1 its value by a method (Arzesh_Kala); 2 the three methods compared (Arzesh_List); 3 the cost of
//   the stock the vouchers know of (usp_KalaCostList).
// The user cannot change the page; the filters of other pages are hidden.

#include "TradeReportFrame.h"

#include "server/engine/Connection.h"

class QButtonGroup;
class QComboBox;

namespace tradereports
{

class TFRepArzeshKala : public TTradeReportFrame
{
    Q_OBJECT
    Q_PROPERTY(int PAGE_KOL READ page WRITE setPage)
public:
    TFRepArzeshKala(TMSConnection* connection, const QString& userCode, QWidget* owner);

    int page() const { return m_page; }
    void setPage(int page);
    // Makes the chosen page ready to compute: its caption, today's date, its filters and columns.
    Q_INVOKABLE void PAGE_KOLChange();

    QComboBox* LOOKUP_DATE = nullptr;      // warehouse (pages 0 and 1, Co_Anbar on page 1)
    QComboBox* CxGroup = nullptr;          // goods group (CO_Group on page 1)
    QComboBox* CxItem = nullptr;           // its sections (CO_Item)
    QComboBox* CxSazande = nullptr;        // maker (CO_Maker)
    QButtonGroup* RzRadioGroup1 = nullptr; // supplier: 0 the outlet's own, 1 outside
    QComboBox* CxBoExh = nullptr;          // the outside supplier (ExhRID)
    QButtonGroup* RadioGroup1 = nullptr;   // valuation method: 0 "A", 1 "F", 2 "L", 3 "P"
    QLineEdit*& DATE_DATE = TaEdit;
    QString ArzeshKind; // the company's valuation kind (page 2)

    // The method letter of RadioGroup1.
    QString methodLetter() const;
    // The arguments of the page's function.
    engine::Params stockParams() const;
    engine::Params valueParams() const;
    // Units of a package: the stock over K_NuInBox, two decimals; none without a package.
    static QVariant packageCount(double qty, double perBox);

    QString printBase() const override;
    // The template's dataset "Kala" (the computed rows) and, on pages 0 and 1, its filters.
    void preparePrint(report::TemplatePrintJob& job) override;

protected:
    bool checkFilters() override;
    engine::ResultSet computeRows() override;

private:
    engine::ResultSet withGoodsNames(engine::ResultSet rows) const;
    int m_page = 0;
    QWidget* m_stockFilters = nullptr;
    QWidget* m_methodBox = nullptr;
};

// "تاريخ را بصورت صحيح وارد"
QString StockDateRefusalText();
// "تامین کننده را انتخاب نمایید"
QString SupplierMissingText();

void registerArzeshKalaForm();

} // namespace tradereports
