/*
 * Declares three header-and-detail pairs that are read while an invoice line is entered, and
 * registers them as one module of the year databases. In each pair the detail rows name their
 * header by a foreign key with cascade, so removing an award rule, a key or a discount rule
 * removes its details too. Item codes point to KalaId without a cascade, so an item still named by
 * one of these rows cannot be deleted where the engine enforces foreign keys.
 */
#include "LineEntryTables.h"

#include "server/engine/SchemaRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

namespace
{

// An award rule earns its items per Awh_Fo_Target sold, or (target 0) by the band of Kala_AwardD that
// holds the quantity; an empty Awd_A_Code is the invoice's warehouse.
const char* const kLineEntryTables = R"sql(
CREATE TABLE Kala_AwardH (
    Awh_RowID     INT NOT NULL,
    Awh_K_Code    VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    Awh_Fo_Target REAL NOT NULL DEFAULT 0,
    Awh_AzDate    SDATE NOT NULL,
    Awh_TaDate    SDATE NOT NULL,
    Awh_IsActive  FLAG NOT NULL DEFAULT 1,
    Awh_FoKind    VARCHAR(2) NOT NULL DEFAULT 'fo',
    CONSTRAINT PK_Kala_AwardH PRIMARY KEY (Awh_RowID)
);
CREATE INDEX IX_Kala_AwardH_Kala ON Kala_AwardH (Awh_K_Code, Awh_IsActive);

CREATE TABLE Kala_AwardD (
    Awd_RowID    IDENTITY,
    Awd_HRowID   INT NOT NULL REFERENCES Kala_AwardH (Awh_RowID) ON DELETE CASCADE,
    Awd_K_Code   VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    Awd_A_Code   VARCHAR(5),
    Awd_Qty      REAL NOT NULL DEFAULT 0,
    Awh_BOFRange REAL NOT NULL DEFAULT 0,
    Awh_EOFRange REAL NOT NULL DEFAULT 0
);
CREATE INDEX IX_Kala_AwardD_Rule ON Kala_AwardD (Awd_HRowID);

CREATE TABLE Pos_Key_Redifinition (
    Row_Id         INT NOT NULL,
    Pos_KeyTitle   VARCHAR(20),
    Pos_KeyCode    VARCHAR(20),
    P_BasketName   NVARCHAR(50),
    Pos_IsBasket   FLAG NOT NULL DEFAULT 0,
    B_FormaulAble  FLAG NOT NULL DEFAULT 0,
    B_Takhfifable  FLAG NOT NULL DEFAULT 0,
    CONSTRAINT PK_Pos_Key_Redifinition PRIMARY KEY (Row_Id)
);
CREATE INDEX IX_Pos_Key_Title ON Pos_Key_Redifinition (Pos_KeyTitle);

CREATE TABLE Pos_Basket (
    B_RowID   IDENTITY,
    Pr_Row_Id INT NOT NULL REFERENCES Pos_Key_Redifinition (Row_Id) ON DELETE CASCADE,
    K_Code    VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    K_Qty     REAL NOT NULL DEFAULT 0,
    K_Price   MONEY NOT NULL DEFAULT 0
);
CREATE INDEX IX_Pos_Basket_Key ON Pos_Basket (Pr_Row_Id);

CREATE TABLE TilleryDiscount_H (
    RD_ID          INT NOT NULL,
    Dis_Note       NVARCHAR(250) NOT NULL,
    Dis_IsActive   FLAG NOT NULL DEFAULT 1,
    Dis_FromDate   SDATE NOT NULL,
    Dis_ToDate     SDATE NOT NULL,
    Dis_FromTime   VARCHAR(8) NOT NULL DEFAULT '00:01:00',
    Dis_ToTime     VARCHAR(8) NOT NULL DEFAULT '23:59:00',
    Dis_KindOfKala VARCHAR(1) NOT NULL,
    Dis_FreeKind   INT NOT NULL DEFAULT 0,
    Dis_FreeQty    MONEY NOT NULL DEFAULT 0,
    Dis_Priority   INT NOT NULL DEFAULT 0,
    CONSTRAINT PK_TilleryDiscount_H PRIMARY KEY (RD_ID)
);
CREATE INDEX IX_TilleryDiscount_Dates ON TilleryDiscount_H (Dis_FromDate, Dis_ToDate);

CREATE TABLE TilleryDiscount_D (
    RowID       IDENTITY,
    RD_ID       INT NOT NULL REFERENCES TilleryDiscount_H (RD_ID) ON DELETE CASCADE,
    RD_KCode    VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    RD_FreeKind INT NOT NULL DEFAULT 0,
    RD_FreeQty  MONEY NOT NULL DEFAULT 0
);
CREATE INDEX IX_TilleryDiscount_D_Rule ON TilleryDiscount_D (RD_ID);
)sql";

} // namespace

// KalaId is not created in this text, so it must exist before this module runs. Within the text
// each header table precedes its details for the same reason. Header keys are plain INT and come
// from the writer; detail rows number themselves through IDENTITY. The default times 00:01:00 and
// 23:59:00 are fixed-width texts, so comparing them as text gives their order in time.
void registerLineEntryTables()
{
    // After the item-details tables (74).
    engine::schemas().add({u"line-entry"_s,
                           engine::DatabaseKind::Year,
                           75,
                           QString::fromUtf8(kLineEntryTables),
                           {},
                           std::nullopt});
    // Pos_Basket is classed here while its parent is classed as settings below, so anything that
    // fills tables class by class must bring the parent in first, or the basket's foreign key
    // fails.
    engine::schemas().classifyTables(engine::TableClass::Definitions,
                                     {u"Kala_AwardH"_s, u"Kala_AwardD"_s, u"Pos_Basket"_s,
                                      u"TilleryDiscount_H"_s, u"TilleryDiscount_D"_s});
    // Pos_KeyTitle is indexed without being unique, so a lookup by title may return several rows.
    engine::schemas().classifyTables(engine::TableClass::Settings, {u"Pos_Key_Redifinition"_s});
}

} // namespace server::invoices
