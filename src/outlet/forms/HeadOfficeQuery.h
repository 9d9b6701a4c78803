#pragma once

// The query forms' own link to the head office: they ask at the moment of asking, without the
// synchronisation engine, on the user-interface thread. Each form keeps one.
//
//   outlet::HeadOfficeQuery q(*FDM1->MSConnection1);   // the outlet's identity from the settings row
//   if (q.connectionCheck(false))
//       if (auto answer = q.call(q.request(u"GetCntKalaMojodi"_s))) ...
//
// What it says goes to the information dialog.

#include "outlet/soap/Service.h"

#include "server/engine/ResultSet.h"

#include <optional>

class TMSConnection;

namespace engine
{
class Connection;
}

namespace outlet
{

namespace querytexts
{
inline const QString kReachable = QStringLiteral("ارتباط به سرور به درستی برقرار است");
inline const QString kServerDown = QStringLiteral("ارتباط با سرور وجود ندارد و سرور قطع است");
inline const QString kCallFailed = QStringLiteral("ارتباط با سرور برقرار نمی باشد");
// A list the head office's answer did not bring whole: the rows shown are not all there are.
inline const QString kIncomplete =
    QStringLiteral("دریافت لیست از مرکز کامل نشد و لیست نمایش داده شده ناقص است.\r\n");
} // namespace querytexts

class HeadOfficeQuery
{
public:
    // Reads OzCode, OzUser and OzPass of the settings row of `year` (the password opened with the
    // installation's key); the address is the outlet module's description address.
    explicit HeadOfficeQuery(TMSConnection& year);

    // Reachability, ChkServer and ChkOzLogin, each failure told; `sayReachable` shows the reachable text
    // after ChkServer answered 1.
    bool connectionCheck(bool sayReachable);
    // Makes the proxy again (the outlet list's button does).
    void reset() { m_service.reset(); }

    // A request of the proxy, the outlet's identity set; the proxy must have been made by a check.
    soap::Record request(const QString& operation) const;
    // One call; nullopt when it failed, `failure` its Persian text.
    std::optional<soap::Record> call(const soap::Record& request, QString* failure = nullptr);

    const soap::Identity& identity() const { return m_identity; }

private:
    bool makeService(QString* failure);

    TMSConnection& m_year;
    soap::Identity m_identity;
    int m_timeoutMs = 60000;
    QString m_targetNamespace, m_dataNamespace;
    std::optional<soap::Service> m_service;
};

// The company's kind of goods display code ("AC", "UC", "FC", "BC") the goods lists show.
QString goodsCodeKind();

// The result table of a stock answer in "MEMORY": RepListOzKala (RID, KCode, Stock, KName, Barcode),
// dropped and made again empty.
void recreateStockTable();
// Appends one row per answer row to RepListOzKala: the code and stock of the row, the item's name and
// display code (`codeKind` "AC", "UC", "FC", "BC") from one read of the year's goods, both empty for a
// code the outlet does not know. Answers the rows written.
int appendStockRows(engine::Connection& year, const soap::Rows& rows, const QString& codeField,
                    const QString& stockField, const QString& codeKind);

} // namespace outlet
