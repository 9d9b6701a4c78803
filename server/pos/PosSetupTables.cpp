#include "PosSetupProcedures.h"

#include "PosProcedures.h"

#include "server/core/UsageChecks.h"
#include "server/engine/SchemaRegistry.h"
#include "server/goods/KalaEditProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace server::pos
{

namespace
{

// The tables of the set-up around the stations. Codes of other modules (stations by Ch_Code, banks by
// B_Acc_Code, items by K_Code) are checked by the writers, so the module stands without those modules'
// tables; the unique indexes keep one binding, one assignment and one key per item and group true when
// two workstations store at once.
const char* const kPosSetupTables = R"sql(
CREATE TABLE Cash_P2P (
    Chp2p_rID    IDENTITY,
    Ch_Code      VARCHAR(10) NOT NULL,
    B_AccCode    VARCHAR(20) NOT NULL,
    P2P_Kind     VARCHAR(2) NOT NULL,
    P2P_PortKind VARCHAR(1) NOT NULL,
    P2P_PortID   VARCHAR(50) NOT NULL,
    P2P_BaudRate INT,
    P2P_IsActive FLAG NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX IX_Cash_P2P ON Cash_P2P (Ch_Code, B_AccCode);

CREATE TABLE Pos_WorkShift (
    Row_Id      IDENTITY,
    PS_DRowID   INT NOT NULL,
    Chr_Id      INT NOT NULL,
    Ch_Id       INT NOT NULL,
    PS_IsActive FLAG NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX IX_Pos_WorkShift ON Pos_WorkShift (PS_DRowID, Chr_Id, Ch_Id);
CREATE INDEX IX_Pos_WorkShift_Cash ON Pos_WorkShift (Ch_Id);
CREATE INDEX IX_Pos_WorkShift_Cashier ON Pos_WorkShift (Chr_Id);

CREATE TABLE TouchKeyGroup (
    tkg_GID   INT NOT NULL,
    tkg_GName NVARCHAR(50) NOT NULL,
    CONSTRAINT PK_TouchKeyGroup PRIMARY KEY (tkg_GID)
);

CREATE TABLE TouchKeyKala (
    tkk_RID  IDENTITY,
    Group_ID INT NOT NULL REFERENCES TouchKeyGroup (tkg_GID) ON DELETE CASCADE,
    K_Code   VARCHAR(15),
    K_Qty    REAL NOT NULL DEFAULT 0
);
CREATE INDEX IX_TouchKeyKala_Group ON TouchKeyKala (Group_ID);
CREATE UNIQUE INDEX IX_TouchKeyKala_Item ON TouchKeyKala (Group_ID, K_Code);
)sql";

bool hasTable(engine::Connection& db, const QString& table)
{
    const QString sql = db.dialect().kind() == engine::EngineKind::Sqlite ? uR"sql(
        SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(:T))sql"_s
                                                                          : uR"sql(
        SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema()
        AND lower(table_name) = lower(:T))sql"_s;
    return db.scalar(sql, {{u"T"_s, table}}).toInt() > 0;
}

// No form makes the basket keys: one per shortcut letter, its title the lower-case letter the invoice
// forms compare with the key typed.
void seedBasketKeys(engine::Connection& db)
{
    if (!hasTable(db, u"Pos_Key_Redifinition"_s))
        return;
    const QStringList titles = basketKeyTitles();
    for (int i = 0; i < titles.size(); ++i)
        db.exec(uR"sql(
            INSERT INTO Pos_Key_Redifinition (Row_Id, Pos_KeyTitle, Pos_KeyCode, Pos_IsBasket)
            SELECT :Id, :Title, :Code, 1
            WHERE NOT EXISTS (SELECT 1 FROM Pos_Key_Redifinition WHERE Row_Id = :Id))sql"_s,
                {{u"Id"_s, i + 1}, {u"Title"_s, titles[i]}, {u"Code"_s, u"Ctrl+Shift+"_s + titles[i]}});
}

void registerSetupUsageChecks()
{
    using core::registerUsageCheck;
    registerUsageCheck({QLatin1String(kCashUsageSubject), 200, CashInWorkShift,
                        uR"sql(SELECT 1 FROM Pos_WorkShift WHERE Ch_Id = :Key LIMIT 1)sql"_s,
                        u"Pos_WorkShift"_s});
    registerUsageCheck({QLatin1String(kCashUsageSubject), 300, CashHasCardTerminals, uR"sql(
        SELECT 1 FROM Cash_P2P WHERE Ch_Code = (SELECT Ch_Code FROM Cash WHERE Ch_Id = :Key) LIMIT 1)sql"_s,
                        u"Cash_P2P"_s});
    registerUsageCheck({QLatin1String(kCashierUsageSubject), 200, CashierInWorkShift,
                        uR"sql(SELECT 1 FROM Pos_WorkShift WHERE Chr_Id = :Key LIMIT 1)sql"_s,
                        u"Pos_WorkShift"_s});
    registerUsageCheck({QLatin1String(kScheduleUsageSubject), 100, ScheduleTurnsInWorkShift, uR"sql(
        SELECT 1 FROM Pos_WorkShift
        WHERE PS_DRowID IN (SELECT Row_Id FROM D_Pos_Schedule WHERE P_RowId = :Key) LIMIT 1)sql"_s,
                        u"Pos_WorkShift"_s});
    registerUsageCheck({QLatin1String(kTurnUsageSubject), 100, TurnInWorkShift,
                        uR"sql(SELECT 1 FROM Pos_WorkShift WHERE PS_DRowID = :Key LIMIT 1)sql"_s,
                        u"Pos_WorkShift"_s});
    // An item a basket or a touch key puts into invoices stays until it is taken off them.
    const QString kala = QLatin1String(goods::kKalaUsageSubject);
    registerUsageCheck({kala, goods::kalaUsageOrder(goods::KalaHasMovements), goods::KalaHasMovements, uR"sql(
        SELECT 1 FROM Pos_Basket WHERE K_Code = :Key
        UNION ALL SELECT 1 FROM TouchKeyKala WHERE K_Code = :Key)sql"_s,
                        u"Pos_Basket"_s});
}

} // namespace

QStringList basketKeyTitles()
{
    QStringList titles;
    for (char c = 'a'; c <= 'z'; ++c)
        titles << QString(QChar(c));
    // The Persian letters of the keyboard's Windows-1256 codes 129, 141, 142, 144, 152 and 194 to 237
    // (the multiplication sign, the tatweel and the Latin letters among those codes are no keys).
    for (char16_t c : {u'\u067E', u'\u0686', u'\u0698', u'\u06AF', u'\u06A9'})
        titles << QString(QChar(c));
    for (char16_t c = u'\u0622'; c <= u'\u063A'; ++c)
        titles << QString(QChar(c));
    for (char16_t c = u'\u0641'; c <= u'\u064A'; ++c)
        titles << QString(QChar(c));
    return titles;
}

void registerPosSetupTables()
{
    // After the stations (90) and the line-entry module's basket tables (75).
    engine::schemas().add({u"pos-setup"_s, engine::DatabaseKind::Year, 91, QString::fromUtf8(kPosSetupTables),
                           seedBasketKeys, std::nullopt});
    engine::schemas().classifyTables(
        engine::TableClass::Definitions,
        {u"Cash_P2P"_s, u"Pos_WorkShift"_s, u"TouchKeyGroup"_s, u"TouchKeyKala"_s});
    registerSetupUsageChecks();
}

} // namespace server::pos
