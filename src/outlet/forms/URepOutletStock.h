#pragma once

// The stock queries at the head office, asked at the moment of asking through the forms' own link
// (HeadOfficeQuery): the head office's stock of every item (TFRep_CntMojodiKala), the outlets and the stock
// of one of them (TFRep_AnotherOzMojodiList), and one item in every outlet (TFRep_KalaMojodiOnOderOz). The
// answers go into tables of "MEMORY" and are shown read-only; nothing is written to the year database.
// An answer that did not arrive whole keeps what it brought and says that the list is incomplete.

#include "HeadOfficeQuery.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TMSConnection;

namespace gridkit
{
class PickerRows;
class ReportRows;
} // namespace gridkit

namespace outlet
{

// What the three forms share: the buttons, the grid over a result table of "MEMORY", the keys and the
// layout store.
class TOutletStockForm : public QWidget
{
    Q_OBJECT
public:
    TOutletStockForm(TMSConnection& year, const QString& componentName, const QString& caption,
                     QWidget* owner);

    QPushButton* BtnCompute = nullptr; // "محاسبه مقادیر   F5"
    QToolButton* BtnPrint = nullptr;   // " چاپ گزارش Ctrl+P": no report behind it
    QTableView* cxGrid1 = nullptr;
    gridkit::ReportRows& rows() const { return *m_rows; }
    HeadOfficeQuery& query() { return m_query; }

    // F5.
    virtual void Compute() = 0;

protected:
    void setResultColumns(const QVector<QPair<QString, QString>>& columns, const QString& moneyField);
    // A stock list into RepListOzKala: the call, its rows with their local names, the table shown; a failed
    // or cut answer keeps what arrived and says that the list is incomplete.
    void askStock(const soap::Record& request, const QString& stockField);
    // Shows the result table of "MEMORY" in its order of arrival.
    void showTable(const QString& table);
    // Esc: closes the form (the one-item form first closes its picker).
    virtual void escape();
    void closeForm();
    void showEvent(QShowEvent* event) override;

    TMSConnection& m_year;
    HeadOfficeQuery m_query;
    QString m_name;
    gridkit::ReportRows* m_rows = nullptr;
    QWidget* m_toolbar = nullptr;
    bool m_layoutRestored = false;
};

class TFRep_CntMojodiKala : public TOutletStockForm
{
    Q_OBJECT
public:
    explicit TFRep_CntMojodiKala(TMSConnection& year, QWidget* owner = nullptr);
    void Compute() override;
};

class TFRep_AnotherOzMojodiList : public TOutletStockForm
{
    Q_OBJECT
public:
    explicit TFRep_AnotherOzMojodiList(TMSConnection& year, QWidget* owner = nullptr);

    QPushButton* BtnGetOutlets = nullptr; // "دریافت لیست شعبه "
    QTableView* cxGrid2 = nullptr;        // the outlets, "انتخاب شعبه"
    gridkit::ReportRows& outlets() const { return *m_outlets; }

    // At creation and on the button: the outlet list fetched again after a new proxy.
    void FetchOutlets();
    void Compute() override;

private:
    gridkit::ReportRows* m_outlets = nullptr;
};

class TFRep_KalaMojodiOnOderOz : public TOutletStockForm
{
    Q_OBJECT
public:
    explicit TFRep_KalaMojodiOnOderOz(TMSConnection& year, QWidget* owner = nullptr);

    QLabel* LKCode = nullptr;           // under "کد کالا :"
    QLabel* LKName = nullptr;           // under "نام کالا :"
    QCheckBox* ChkWithCenter = nullptr; // "نمایش موجودی کالا در مرکز"
    QFrame* PnlPicker = nullptr;        // "انتخاب کالا"
    QLineEdit* EdCode = nullptr;        // the picker's code box
    QLineEdit* EdName = nullptr;        // the picker's name box
    QTableView* GrdGoods = nullptr;     // the picker's list
    gridkit::PickerRows& goods() const { return *m_goods; }
    QString ChosenKCode;

    void OpenPicker();
    // Takes the picker's current row (or tells that there are no goods) and closes the panel.
    void ChoosePicked();
    void ClosePicker();
    void Compute() override;

protected:
    void escape() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePicker();
    bool eventFilter(QObject* watched, QEvent* event) override;
    gridkit::PickerRows* m_goods = nullptr;
};

} // namespace outlet
