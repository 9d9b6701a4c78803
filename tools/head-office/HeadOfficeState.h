#pragma once

// What the stand-in head office remembers between calls, and how it answers each operation from it. The
// state is plain data a test may read and change (under the peer's lock, see HeadOfficePeer::withState).

#include "outlet/soap/Record.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>
#include <tuple>

namespace headoffice
{

struct Outlet {
    qint16 code = 0;
    QString user, password;
    QString name, manager;
    bool virtualWarehouse = true; // false: N_TmpBill_Record answers -1
    soap::Record config = soap::Record::row(QStringLiteral("OutletConfig"));
    bool hasConfig = true; // false: GetOzConfig answers no row
};

// A change-list entry and the row that answers it (a row of the kind's row type).
struct Change {
    soap::Record entry = soap::Record::row(QStringLiteral("CntObjList"));
    std::optional<soap::Record> row;
};

struct TmpInvoice {
    qint16 outlet = 0;
    QString party, date;
    QList<QStringList> lines; // code, a, b, c as received
    int batches = 0;
};

// One issue of a shift's sales (or returns) per (shift, station, cashier).
struct ShiftKey {
    qint64 shift = 0;
    QString station, cashier;
    friend bool operator<(const ShiftKey& a, const ShiftKey& b)
    {
        return std::tie(a.shift, a.station, a.cashier) < std::tie(b.shift, b.station, b.cashier);
    }
};
struct ShiftIssue {
    bool returns = false;
    int tmpId = 0;
    int actId = 0;
    soap::Record request = soap::Record::request(QStringLiteral("sodore_OzFo"));
};

// A document offered to the outlet until it is acknowledged.
struct Offer {
    soap::Record header;
    QList<soap::Record> lines;
    bool acknowledged = false;
    std::optional<soap::Record> acknowledgement;
};

// One answer of the head office to an inquiry about a stock count: "NC" not yet reviewed, "AC" accepted,
// "NA" not accepted. Accepted with totals of its own is the head office correcting the outlet's totals;
// without them it answers the totals of the lines it received (surplus and shortage quantities).
struct StockCountAnswer {
    QString state = QStringLiteral("NC");
    QString remark;
    std::optional<Currency> surplus, shortage;
};

struct State {
    QString version = QStringLiteral("4.0.4.6");
    QString date; // "yyyy-mm-dd"; empty: today
    QString time; // "hh:mm:ss"; empty: now
    QList<Outlet> outlets;

    QList<Change> changes;
    // DoUpdateUbject removes only the entries announced before it (an entry the outlet did not report
    // applied is offered again); otherwise every entry up to the date and time given.
    bool acknowledgeAnnouncedOnly = false;
    QHash<qint16, QList<qint64>> announced; // the id list per outlet

    QList<soap::Record> prices;                       // KPrice
    QList<soap::Record> alternateCodes;               // KalaOCode
    QHash<qint64, QList<soap::Record>> discountItems; // Oz_DiscountKala per rule id
    QList<soap::Record> groupDetails;                 // D_GuyGroup
    QList<soap::Record> centerStock;                  // CenterMojodiList
    QHash<qint16, QList<soap::Record>> outletStock;   // AnotherOzMojodiList per outlet
    QHash<QString, QList<soap::Record>> itemStock;    // KalaMojodiOnOtherOz per item code

    // The update service: the versions GetLasVer offers, the updaters GetLstVupa offers (the last is the
    // newest), and the files the peer serves at /files/<name>.
    QList<soap::Record> updateVersions; // OrvantisNewVer
    QList<soap::Record> updaters;       // VupaNewVer
    QHash<QString, QByteArray> files;

    int nextTmpId = 1;
    QMap<int, TmpInvoice> tmpInvoices;
    int nextActId = 1000;
    QMap<ShiftKey, QList<ShiftIssue>> shiftIssues;
    QMap<ShiftKey, soap::Record> shiftData;    // the last OzSetShiftData per shift
    QMap<ShiftKey, soap::Record> shiftSummary; // the last OzUpdateSummary per shift
    QList<soap::Record> balances;              // OzSetAccMandeh requests
    QHash<qint16, QString> stockLists;         // the last lstOzMojodi per outlet

    // Kept once per outlet and number: the first request and the first answer; a resend answers the same.
    struct Kept {
        soap::Record request;
        soap::Record answer;
        int resends = 0;
    };
    QMap<std::pair<qint16, qint64>, Kept> notices, drafts, stockCounts;
    // Postings are numbered per kind: kept once per outlet, number and kind.
    QMap<std::tuple<qint16, qint64, QString>, Kept> postings;
    QMap<std::pair<qint16, qint64>, soap::Record> verdicts;     // Oz_StockTackingStatus per count
    QMap<std::pair<qint16, qint64>, soap::Record> noticeStates; // PVajhStatus per notice
    QList<soap::Record> stockCountResults;                      // SetResultStockTacking requests
    // The answers played to the inquiries about a count received: a count's own list, else the common
    // one; each inquiry takes the next answer and the last one repeats. No answers: "NC" for ever. A
    // verdict set in `verdicts` comes before both.
    QList<StockCountAnswer> stockCountAnswers;
    QMap<std::pair<qint16, qint64>, QList<StockCountAnswer>> stockCountScripts;
    QMap<std::pair<qint16, qint64>, int> stockCountInquiries;
    QList<soap::Record> newParties;                             // New_Guys requests
    int nextParty = 1;
    int nextDraft = 500;

    QList<Offer> sendings, takingsBack, decrees;

    const Outlet* outlet(qint16 code) const;
    QString today() const;
    QString now() const;

    // The answer of an operation, its effects applied. extraRow adds one row to an array answer.
    soap::Record answer(const soap::Record& request, bool extraRow = false);

    // Why an update-service request is refused: GetLasVer needs a version, a build date "yyyy-mm-dd" and a
    // patch number above 0. Empty when it is in order.
    QString updateRefusal(const soap::Record& request) const;

    // A scenario file's content (see the README).
    void load(const QJsonObject& scenario);

    // A line typed at the running stand-in (see the README): "verdict <outlet> <count> NC|AC|NA
    // [<surplus> <shortage>] [remark]" sets the answers of one count to that one verdict. Answers the
    // text to print: what was set, or why the line was refused.
    QString command(const QString& line);

    // The row an inquiry about the count is answered with (the next answer of its script).
    soap::Record stockCountVerdict(qint16 outlet, qint64 count);
};

// The row type of a change-list object kind ("Kala" -> KalaId2...); nullptr for an unknown kind.
const soap::RecordType* rowTypeOfKind(const QString& objKind);
// A row from a JSON object: each key a field, each value its wire text (a string, a number or a boolean);
// null is nil. Throws soap::FieldError or soap::DecodeError.
soap::Record rowFromJson(const QString& rowType, const QJsonObject& object);

} // namespace headoffice
