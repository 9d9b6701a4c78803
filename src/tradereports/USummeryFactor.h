#pragma once

// The purchase and sales totals by party (TFSummeryFactor, "گزارش سرجمع خريد و فروش"): for one invoice kind
// and a date range, a row per party account with the totals of its invoices (Rep_SummeryFactor), the
// party's identity and address, its province and city names and the net amount; the party search narrows
// the rows by the words of the party's name.

#include "TradeReportFrame.h"

class QButtonGroup;
class QLineEdit;

namespace tradereports
{

class TFSummeryFactor : public TTradeReportFrame
{
    Q_OBJECT
public:
    TFSummeryFactor(TMSConnection* connection, const QString& userCode, QWidget* owner);

    // RzFo, RzKh, RzBFo, RzBKh by Rep_SummeryFactor's kind (0 purchase, 1 sale, 2 purchase return, 3 sales
    // return).
    QButtonGroup* KindGroup = nullptr;
    QLineEdit* cxTextEdit1 = nullptr; // "نام شخص :"

    int kind() const;
    void setKind(int kind);

    QString printBase() const override { return QStringLiteral("RepSummaryFactor"); }
    QString fixedPrintFile() const override { return QStringLiteral("RepSummaryFactor.fr3"); }

protected:
    engine::ResultSet computeRows() override;
    void preparePrint(report::TemplatePrintJob& job) override;
};

// The kind's totals per party account (Rep_SummeryFactor) joined with the accounts' parties and their
// province and city names, and Khales; a party of several accounts has a row per account with totals.
engine::ResultSet partyTotalsRows(engine::Connection& db, int kind, const QDate& from, const QDate& to);

void registerSummeryFactorForm();

} // namespace tradereports
