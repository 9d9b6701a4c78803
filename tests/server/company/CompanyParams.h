#pragma once

// The parameters of _CreateOfficeAccDB;1 for a sample company of the Solar year 1403 ("Shop", the
// administrator "Manager"); tests change what they look at.

#include "server/engine/Connection.h"
#include "server/engine/SchemaRegistry.h"

#include <QDateTime>

namespace testsupport
{

inline const QString kSampleAdminName = QStringLiteral("Manager");
inline const QString kSampleAdminPass = QStringLiteral("s3cret-Admin");

inline engine::Params sampleCompanyParams()
{
    return {{QStringLiteral("Co_Name"), QStringLiteral("فروشگاه نمونه")},
            {QStringLiteral("NewDb_Name"), QStringLiteral(" Shop ")},
            {QStringLiteral("Co_NCode"), QStringLiteral("10101234567")},
            {QStringLiteral("Co_TAx"), QStringLiteral("4111-22")},
            {QStringLiteral("Co_ProvinceName"), QStringLiteral("تهران")},
            {QStringLiteral("Co_RegionName"), QVariant()},
            {QStringLiteral("Co_CityNAme"), QStringLiteral("تهران")},
            {QStringLiteral("Co_Add1"), QStringLiteral("خيابان اول")},
            {QStringLiteral("Co_PostalCode"), QVariant()},
            {QStringLiteral("Co_Tel1"), QStringLiteral("021-5555")},
            {QStringLiteral("Co_Tel2"), QVariant()},
            {QStringLiteral("Co_Fax"), QVariant()},
            {QStringLiteral("Co_www"), QStringLiteral("shop.example")},
            {QStringLiteral("Co_Email"), QVariant()},
            {QStringLiteral("Co_Logo"), QByteArray("BMlogo")},
            {QStringLiteral("Arzesh_Kind"), QStringLiteral("f")},
            {QStringLiteral("AccountingKind"), true},
            {QStringLiteral("AdminUName"), kSampleAdminName},
            {QStringLiteral("AdminUPass"), kSampleAdminPass},
            {QStringLiteral("Co_Sal"), 1403},
            {QStringLiteral("Sal_Name"), QStringLiteral("سال مالي 1403")},
            {QStringLiteral("Sal_BDate"), QDateTime(QDate(2024, 3, 20), QTime(0, 0))},
            {QStringLiteral("Sal_EDate"), QDateTime(QDate(2025, 3, 20), QTime(0, 0))},
            {QStringLiteral("Base_Db_Path"), QString()},
            {QStringLiteral("NewDb_Ver"), QStringLiteral("4.0.4.6")},
            {QStringLiteral("LastVXPatch"), 1},
            {QStringLiteral("lastDBPatch"), engine::schemas().patchNumber(engine::DatabaseKind::Year)},
            {QStringLiteral("IsModelInApp"), true},
            {QStringLiteral("IsExpInApp"), true},
            {QStringLiteral("IsSerialInApp"), true},
            {QStringLiteral("IsOutletInApp"), true}};
}

} // namespace testsupport
