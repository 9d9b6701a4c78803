#pragma once

// The instalments due in a range (TFNotPayGhests: parties' instalments, with the name filter, the print and
// the SMS reminder) and its twin for the loan instalments the business pays (TFNotPayLoan). Both read the
// rows from the server once per compute; the name filter and the print act on the loaded rows.

#include "core/report/TemplatePrint.h"
#include "finreports/ReportFrame.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TMSConnection;

namespace finreports
{

class TFNotPayGhests : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString FromDate READ fromDate WRITE setFromDate)
    Q_PROPERTY(QString ToDate READ toDate WRITE setToDate)
public:
    TFNotPayGhests(TMSConnection* connection, bool loans, QWidget* owner = nullptr);

    QLineEdit* E_Azdate = nullptr; // "از تاريخ :"
    QLineEdit* E_TaDate = nullptr; // "تا تاريخ :"
    QLineEdit* E_Name = nullptr;   // "نام شخص :" (instalments only)
    QPushButton* BtnCompute = nullptr;
    QToolButton* BtnPrint = nullptr;
    QPushButton* BtnSms = nullptr; // "ارسال پيامک" (instalments only)
    QTableView* cxGrid1 = nullptr;

    QString fromDate() const;
    void setFromDate(const QString& solar);
    QString toDate() const;
    void setToDate(const QString& solar);

    // The rows shown (the loaded rows the name filter keeps).
    ReportRows& rows() const { return *m_rows; }
    bool loans() const { return m_loans; }

    // Checks both dates and reads the list; false when refused.
    bool Compute();
    // Keeps the loaded rows whose name contains the trimmed text; empty keeps all.
    void FilterByName(const QString& text);
    void Print();
    // What the print hands the template.
    report::TemplatePrintJob printJob() const;
    bool Export(int format);
    // The reminder to the ticked rows with a usable mobile.
    void SendSms();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TMSConnection* m_connection;
    bool m_loans;
    bool m_shown = false;
    engine::ResultSet m_loaded;
    ReportRows* m_rows = nullptr;
};

} // namespace finreports
