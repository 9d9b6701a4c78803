#pragma once

// The party lists of the bulk SMS form, one per criterion, and the texts it sends: what the form shows is
// read here so that the rules stay apart from the widgets.

#include "server/engine/ResultSet.h"

#include <QStringList>
#include <QVariant>

namespace engine
{
class Connection;
}

namespace sms
{

struct BulkSmsQuery {
    int criterion = 1;       // 1 to 5
    bool onlyBuyers = false; // criterion 1: "اشخاصی که خرید داشته اند "
    // Null for no choice.
    QVariant advertisingGroup, priceGroup, region, maker, goodsGroup, goodsSection;
    QString from, to;          // Solar texts; criterion 2 takes an invalid one as none
    qint64 minAmount = 0;      // criterion 3, whole rials; 0 or less: none
    qint64 maxAmount = 0;      // 0 or less: none
    int count = 1;             // criteria 3 and 4: the first so many rows
    QString item;              // criterion 5: K_Code
    double leastQty = 1;       // criterion 5
    QString userCode;          // whose party visibility applies
    bool noPriceGroup = false; // the price-group assignment: parties without a price group only
};

// The rows of the criterion: Guy_Code, G_Name, Print_Title, mobile (criteria 3 and 4 add SPrice, 5
// SumQty), each party once.
engine::ResultSet bulkSmsRows(engine::Connection& db, const BulkSmsQuery& q);

// The rows picked for a message, grid order kept.
struct BulkSmsRecipient {
    QVariant mobile;
    QString printTitle, name;
};
struct BulkSmsMessages {
    QStringList mobiles, texts;
};
// Rows without a mobile or whose mobile fails `mobileOk` are left out; each text is the message with
// every "{GName}" the print title, or the name when the print title is empty.
BulkSmsMessages buildBulkSmsMessages(const QString& message, const QList<BulkSmsRecipient>& rows,
                                     const std::function<bool(const QString&)>& mobileOk);

} // namespace sms
