#pragma once

// TFSearchFactor: the counter-sale invoice search behind the review's advanced-search button. Either the
// typed sequence number, or the counter sales of a date range and a party listed by usp_RepFactor and one
// picked; the caller reads the number from Edit1 after OK.

#include "server/engine/ResultSet.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

class TFSearchFactor : public QDialog
{
    Q_OBJECT
public:
    explicit TFSearchFactor(QWidget* parent = nullptr);

    // The list of the dates and party (a blank or "1300/00/00" date and no party: no bound), the counter
    // sales only, on its last row. A server error goes to the application's handler.
    void Compute();
    // Both dates "1300/00/00", no party, computed again.
    void ResetFilter();
    // The party picker for parties under the debtors heading.
    void PickParty();
    // With the list search on, Edit1 takes the current row's number (empty with no list or no row).
    void OkClick();
    void setListSearch(bool on);

    QLineEdit* Edit1 = nullptr;
    QCheckBox* cxCheckBox1 = nullptr;
    QWidget* PSearch = nullptr;
    QLineEdit* Az_date = nullptr;
    QLineEdit* Ta_Date = nullptr;
    QLineEdit* BE_GCode = nullptr;
    QLineEdit* Cx_GName = nullptr;
    QTableWidget* Grid = nullptr;
    engine::ResultSet MSRep; // the listed rows, with Mande computed

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void atBoundary(const std::function<void()>& action);
    void showRows();
};
