#pragma once

// The parties' balances by account (TFRepMandeAllKol): per party and account (detailed) or one line per
// party (summary), for every party or a chosen one, from the table function GuyMandeh_AllCode; a row opens
// the party's statement from the year's start to the default report end.

#include "ReportFormFrame.h"

class QButtonGroup;

namespace finreports
{

enum class BalanceListMode { Detailed = 0, Summary = 1 };

// Mande and Tashkhis of a detailed row: the magnitude of debit − credit and its marker ("بد", "-" for
// zero, "بس").
struct AccountBalanceMark {
    Currency mande;
    QString tashkhis;
};
AccountBalanceMark accountBalanceMark(Currency debit, Currency credit);

class TFRepMandeAllKol : public TReportFormFrame
{
    Q_OBJECT
public:
    TFRepMandeAllKol(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);

    QButtonGroup* RzCheck = nullptr; // 0 "نمايش مشروح", 1 "نمايش سرجمع"
    QLabel* Label2 = nullptr;        // the chosen party's code; empty: every party
    QLabel* Label4 = nullptr;
    QPushButton* BtnClearParty = nullptr; // "حذف شخص"

    BalanceListMode mode() const;
    void setMode(BalanceListMode mode);
    // F2: the counter-party picker on its parties page over every kind; computed after OK or cancel.
    void ChooseParty();
    void ClearParty();
    void DrillDown() override;

protected:
    engine::ResultSet computeRows() override;
    void openFirstPicker() override;
    void preparePrint(report::TemplatePrintJob& job) override;

private:
    // The mode's columns shown and the others hidden; after a restored layout only the hiding, so the
    // layout's own hidden columns stay hidden.
    void showModeColumns(bool onlyHide = false);
};

// "TFRepMandeAllKol" on the year connection.
void registerBalanceByAccountForms();

} // namespace finreports
