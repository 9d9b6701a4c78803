#pragma once

// The price decrees received from the head office and applied here (TFRepOzRecipeChangePr_H): the decrees
// of a date range, the lines of the current one with their item, the decree's print ("RepOzChangePrice")
// and its barcode labels. It writes nothing.

#include <QWidget>

class QLineEdit;
class QTableView;
class QToolButton;
class TMSConnection;

namespace gridkit
{
class PatternFilter;
class ReportRows;
} // namespace gridkit

namespace outlet
{

class TFRepOzRecipeChangePr_H : public QWidget
{
    Q_OBJECT
public:
    explicit TFRepOzRecipeChangePr_H(TMSConnection& year, QWidget* owner = nullptr);

    QLineEdit* E_AzDate = nullptr; // "از تاريخ :"
    QLineEdit* E_TaDate = nullptr; // "تا تاريخ :"
    QLineEdit* E_KCode = nullptr;  // "کد کالا :"
    QLineEdit* E_KName = nullptr;  // "نام کالا :"
    QTableView* cxGrid1 = nullptr; // the decrees
    QTableView* cxGrid2 = nullptr; // "لیست کالاهای تغییر یافته در شعبه"
    QToolButton* BtnPrint = nullptr;
    gridkit::ReportRows& headers() const { return *m_headers; }
    gridkit::ReportRows& lines() const { return *m_lines; }

    // F5: refused with a message when a date is not valid; otherwise the decrees of the range.
    void Compute();
    void ShowLines();
    void Print();
    // "چاپ بارکد": the labels of the current decree's lines.
    void PrintBarcodes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    qint64 currentRecipe() const;

    TMSConnection& m_year;
    gridkit::ReportRows* m_headers = nullptr;
    gridkit::ReportRows* m_lines = nullptr;
    gridkit::PatternFilter* m_lineFilter = nullptr;
    bool m_shown = false;
};

} // namespace outlet
