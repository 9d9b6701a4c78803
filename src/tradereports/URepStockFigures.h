#pragma once

// The stock lists of the moment on the trade-report frame: the sales-to-purchase ratio of the goods' kept
// totals, the total stock of every item, the goods of a warehouse section or shelf, the stock in chosen
// warehouses and the stock by warehouse columns.

#include "StockReportBoxes.h"
#include "TradeReportFrame.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace tradereports
{

// A frame over the stock as it stands: the date boxes, the preview line and the item's remove button
// hidden (the dates filled, so the frame's check passes).
void makeUndated(TTradeReportFrame& frame);
// The spec of such a list: no party or item choice, no preview line, the name searched and counted.
TradeReportSpec undatedSpec(const char* formName, const char* caption, const char* exportName);
// The company's display kinds of the goods code and name (CodeKind, NameKind) added to `p`.
engine::Params displayKinds(engine::Params p = {});
// The print button's drop-down gets the entry before the exports.
QAction* addPrintEntry(TTradeReportFrame& frame, const QString& caption, std::function<void()> action);

class TFRepRelation : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepRelation(TMSConnection* connection, const QString& userCode, QWidget* owner);
    QSpinBox* ED_Num = nullptr; // "تعداد ركورد :"
    QString printBase() const override { return QStringLiteral("RepRelation"); }

protected:
    engine::ResultSet computeRows() override;
    void preparePrint(report::TemplatePrintJob& job) override;
};

class TFRepAlInventory : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepAlInventory(TMSConnection* connection, const QString& userCode, QWidget* owner);
    QLineEdit* cxTextEdit1 = nullptr; // the name search
    // "چاپ گزارش به تفکيک انبار"
    void PrintByWarehouse();
    bool byWarehouse() const { return m_byWarehouse; }
    QString printBase() const override;

protected:
    engine::ResultSet computeRows() override;
    void preparePrint(report::TemplatePrintJob& job) override;

private:
    engine::Params listParams() const;
    bool m_byWarehouse = false;
};

class TFRepPartKala : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepPartKala(TMSConnection* connection, const QString& userCode, QWidget* owner);
    QLabel* LCode_Anbar = nullptr;
    QLabel* LName_Anbar = nullptr;
    QLabel* LCode_Part = nullptr;
    QLabel* LName_Part = nullptr;
    QLabel* LCaptionCode = nullptr; // "کد بخش:" or "کد قفسه:"
    QLabel* LCaptionName = nullptr;
    QFrame* P_Anbar = nullptr;
    QTableView* AnbarGrid = nullptr;
    gridkit::ReportRows* anbarRows() const { return m_anbarRows; }
    bool partHasChild() const { return m_hasChild; }

    // F2: the warehouse picker; its choice; F3: the part picker (the warehouse's first).
    void openWarehousePicker();
    void chooseWarehouse();
    void choosePart();
    // The chosen part (the part picker's answer): its captions, the shelf column, the list.
    void setPart(qint64 id, const QString& name, bool hasChild);
    QString printBase() const override { return QStringLiteral("RepPartKala"); }

protected:
    bool checkFilters() override;
    engine::ResultSet computeRows() override;
    void preparePrint(report::TemplatePrintJob& job) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    WarehousePanel m_panel;
    gridkit::ReportRows* m_anbarRows = nullptr;
    bool m_hasChild = false;
    bool m_opened = false;
};

class TFRepMojodiInAnbars : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepMojodiInAnbars(TMSConnection* connection, const QString& userCode, QWidget* owner);
    QTableWidget* AnbarList = nullptr; // "انتخاب", "کد انبار", "نام انبار"
    QCheckBox* CheckAll = nullptr;     // "انتخاب همه موارد"
    QRadioButton* ModeAll = nullptr;
    QRadioButton* ModePositive = nullptr;
    QLineEdit* Cx_Kala = nullptr;
    QLineEdit* Cx_Filter = nullptr;
    // The ticked codes of the last computation, in list order.
    QStringList StrValue;
    QStringList tickedCodes() const;
    void setTicked(const QString& code, bool ticked);
    // The model report ("موجودي کالا به تفکيک   طرح کالا").
    void PrintModels();
    // What the model report binds, without printing.
    void modelJobOf(report::TemplatePrintJob& job);
    QString printBase() const override { return QStringLiteral("RepMojodiInAnbars"); }

protected:
    bool checkFilters() override;
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void preparePrint(report::TemplatePrintJob& job) override;
};

class TFRepCrossAnbar : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFRepCrossAnbar(TMSConnection* connection, const QString& userCode, QWidget* owner);
    QComboBox* Co_Group = nullptr;
    QComboBox* Co_Item = nullptr;
    // The warehouse columns of the last computation: their codes, in the grid's order.
    QStringList warehouseCodes() const { return m_codes; }
    static QString columnKey(const QString& warehouseCode);
    // Ctrl+P: the grid as shown, over pages.
    void Print(bool sendFax = false) override;
    QString printBase() const override { return {}; }

protected:
    engine::ResultSet computeRows() override;
    void afterCompute() override;
    void preparePrint(report::TemplatePrintJob&) override {}

private:
    QStringList m_codes;
    QStringList m_names;
};

void registerStockFigureForms();

} // namespace tradereports
