#pragma once

// The day's summary (TFReviewDailyWork): one row of usp_Riview_DaylyWork for the day in the date box,
// shown box by box with the group totals added exactly; Page Down and Page Up step a day and compute.

#include "base/Currency.h"
#include "server/engine/ResultSet.h"

#include <QDialog>
#include <QHash>

#include <functional>

class QLineEdit;
class QVBoxLayout;
class ShareDateEdit;

namespace pos
{

// The computed boxes beside the procedure's columns.
inline constexpr const char* kNetSale = "Net_Fo";         // invoice sales less discounts, deductions, returns
inline constexpr const char* kNetCounterSale = "Net_RFo"; // counter sales
inline constexpr const char* kNetPurchase = "Net_Kh";     // purchases
inline constexpr const char* kTotalReceived = "Tot_DV";   // money received outside counter sales
inline constexpr const char* kTotalReceivedCounter = "Tot_DV_Cash"; // money received for counter sales
inline constexpr const char* kTotalPaid = "Tot_PV";                 // money paid

// The day steps of the daily reports: the date box a day forward (or back, days < 0); a box holding no
// valid date is left as it is, so the computation after it tells the user.
void stepDayBox(ShareDateEdit* box, int days);
// Their date row: "تاريخ  روز :", the date box (named EdDate, watched by the form's event filter) between
// the back and forward arrows, which call `step`.
ShareDateEdit* makeDayRow(QWidget* form, QVBoxLayout* root, const std::function<bool(int)>& step);
// Their keys: F5 computes (on the form), Enter computes (in the date box), Page Down / Page Up step a day
// and compute (on both); true when the key was one of them.
bool runDayReportKey(int key, bool inDateBox, const std::function<bool()>& compute,
                     const std::function<bool(int)>& step);

class TFReviewDailyWork : public QDialog
{
    Q_OBJECT
public:
    explicit TFReviewDailyWork(QWidget* parent = nullptr);

    ShareDateEdit* EdDate = nullptr; // "تاريخ  روز :"

    // F5: the date checked, then the day's row into the boxes; false (boxes unchanged) when refused.
    bool Compute();
    // Page Down / Page Up: a day forward or back, then computed.
    bool StepDay(int days);
    void Print();

    // The box of a procedure column or of a computed total; null for an unknown name.
    QLineEdit* box(const QString& name) const { return m_boxes.value(name); }
    // The amount a box shows (0 before the first computation).
    Currency figure(const QString& name) const { return m_figures.value(name); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QString, QLineEdit*> m_boxes;
    QHash<QString, Currency> m_figures;
    engine::ResultSet m_last; // the row computed last, for the print
    bool m_shown = false;
};

} // namespace pos
