#pragma once

// The assistant's alert settings (the one-row table Xman of each year database) and the alert counts
// built from them. Every date is the caller's: the server's clock, read once by the data module.

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace engine
{
class Connection;
}

namespace server::company
{

// Xman's row; the lead days default as a new company's row has them.
struct XmanSettings {
    bool Activate = false;
    bool A_Fix_Sanad = false, A_PCheqe = false, A_DCheqe = false, A_Inflow = false, A_BackUp = false,
         A_AlertKalaMaxMin = false, NotBalanceSanadIsExists = false, A_NotLiquiFactor = false,
         A_GHest = false, A_Loan = false, A_FutureCommiment = false, A_SmsOnBD = false,
         A_ExistsInvoiceToSendForTax = false, A_AlertNegativeChach = false;
    int PCheqeDate = 5, InFlowDate = 25, BackUpDate = 3, DCheqeDate = 5, GhestDate = 3,
        FutureCommimentDate = 5, LoanDate = 5, SmsOnBDDate = 5, NotSendToTax_DayNum = 4;
};

// The row as stored; the defaults when the year has no Xman table or row. A null column reads as its
// default.
XmanSettings readXmanSettings(engine::Connection& c);
// Stores every column of the row in one statement (the row is made when missing).
void writeXmanSettings(engine::Connection& c, const XmanSettings& s);

// One line of the alert list: its topic number (what a click opens), its text and, for alert 1, the
// voucher it announced (what the click opens).
struct AlertTopic {
    int id = 0;
    QString text;
    int voucher = 0;
    bool operator==(const AlertTopic& o) const { return id == o.id && text == o.text; }
};

struct AlertClock {
    QDateTime now;              // the server's clock
    QDateTime lastManualBackup; // invalid: no manual backup was ever taken
};

// The alerts of the switches that are on, in the list's order (1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 14, 13,
// 15), each with a count above 0; nothing while Activate is off. An alert over a table the year does not
// hold is left out.
std::vector<AlertTopic> countAlerts(engine::Connection& c, const XmanSettings& s, const AlertClock& clock);

// The voucher alert 1 announces (its M_Num): the last voucher when it is unfixed, dated before today,
// balanced and not empty. A click on the alert opens this same voucher.
std::optional<int> unfixedLastVoucher(engine::Connection& c, const QDate& today);

// Registers Xman in every year database, made with its row: the assistant and every alert off.
void registerAssistantSettings();

} // namespace server::company
