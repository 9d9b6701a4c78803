#pragma once

// The day's details (TFReviewDWork): the documents behind the daily summary, one page each, from one call
// of usp_ReviewDWork for the day in the date box, with the totals panel of the invoice and service pages.
// F5 or Enter computes, Page Down / Page Up and the arrows step a day and compute; an invalid date is told
// and leaves every page as it was.

#include "base/Currency.h"
#include "core/report/TemplatePrint.h"
#include "server/engine/ResultSet.h"

#include <QWidget>

#include <vector>

class QLabel;
class QTabWidget;
class QTableView;
class ShareDateEdit;

namespace gridkit
{
class PickerRows;
}

namespace pos
{

class TFReviewDWork : public QWidget
{
    Q_OBJECT
public:
    explicit TFReviewDWork(QWidget* parent = nullptr);

    ShareDateEdit* EdDate = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TotalsPanel = nullptr;
    // The panel's five figures: "تخفيفات فاکتور:", "ماليات:", "اضافات:", "کسورات:", "هزينه ها:".
    QLabel *Takhfif = nullptr, *Tax = nullptr, *TAf = nullptr, *TKa = nullptr, *Hazine = nullptr;

    bool Compute();
    bool StepDay(int days);
    void Print();
    // What Print hands the report engine: the rows shown, page by page, and the day they were computed for
    // (Print computes first when the box holds another day, so the header never names a day not shown).
    report::TemplatePrintJob printJob() const;

    QTableView* grid(int page) const { return m_grids.at(page); }
    const engine::ResultSet& pageRows(int page) const;
    // A page's total of a column of the totals statement (Takhfif, Tax, TAf, TKa, Hazine); 0 without one.
    Currency total(int page, const QString& column) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pageShown(int page);
    void updateTotals();
    void closeForm();

    std::vector<gridkit::PickerRows*> m_rows;
    std::vector<QTableView*> m_grids;
    std::vector<bool> m_layoutRestored;
    engine::ResultSet m_totals;
    bool m_computed = false;
    QString m_computedDay; // Solar
    bool m_shown = false;
};

} // namespace pos
