#pragma once

// The balance sheet at the day after the latest voucher: an introduction page with the valuation method and
// the closing of the temporary accounts, the report page with the five sections and their totals (the
// server's figures of this call, never the shared layout tables' stored ones), and a last page that may
// delete the closing voucher this form made.

#include "base/Currency.h"
#include "server/engine/ResultSet.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TMSConnection;

namespace finreports
{

// The caption of a valuation method letter; empty for a letter of no method.
QString valuationCaption(QChar letter);

class TFRepTarazName : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind MEMBER Sanad_Kind)
public:
    TFRepTarazName(TMSConnection* connection, const QString& userCode, QWidget* owner);

    int Sanad_Kind = 1;
    QString Co_ArzeshKind;
    bool FIsCreateCloseTempoaryAccSanad = false;
    bool FIsDeleteClosedTempoaryAccsanad = false;
    qint64 FClosedTemporarySanadNumber = 0;

    QStackedWidget* cxPageControl1 = nullptr;
    QLineEdit* cxMaskEdit1 = nullptr; // the report date, disabled
    QLabel* Label35 = nullptr;        // the valuation method
    QLabel* Label11 = nullptr;
    QPushButton* dxButton2 = nullptr; // previous
    QPushButton* dxButton3 = nullptr; // next
    QPushButton* dxButton4 = nullptr; // close the temporary accounts
    QPushButton* dxButton5 = nullptr; // delete the closing voucher
    QPushButton* BitBtn4 = nullptr;   // print
    // Sections 1..5 and their totals; EdSumDaraee = 1 + 2, EdSumBedehi = 3 + 4 + 5.
    QTableWidget* sections[5] = {};
    QLineEdit* totals[5] = {};
    QLineEdit* EdSumDaraee = nullptr;
    QLineEdit* EdSumBedehi = nullptr;

    int page() const;
    void setPage(int page);
    void Next() { setPage(page() + 1); }
    void Previous() { setPage(page() - 1); }
    void CloseTemporaryAccounts();
    void DeleteClosingVoucher();
    void Print();
    void DrillDown(int section, int row);

    Currency sectionTotal(int section) const { return m_totals[section - 1]; }

    // Closes the form, and its window inside the main form.
    void closeForm();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool computeReport();
    bool closingAllowed() const;

    TMSConnection* m_connection;
    QString m_userCode;
    Currency m_totals[5];
    engine::ResultSet m_lines;
    bool m_shown = false;
};

} // namespace finreports
