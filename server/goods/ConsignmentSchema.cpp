/*
 * Creates the four tables of consignment suppliers, booths, agreements and covered goods by
 * handing one SQL text to the schema registry. The tables stand in the order of their foreign
 * keys: BoAgree points to BoExhibitors and BoBooth, BoKala to BoExhibitors, BoAgree and the goods
 * table KalaId. The CHECK clauses hold the one-letter kinds to their lists and refuse an agreement
 * that ends before it starts. registerGoodsServer calls the registration right after it has added
 * the goods module.
 */
#include "ConsignmentSchema.h"

#include "server/engine/SchemaRegistry.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace server::goods
{

namespace
{

// Agreement dates are date-times, so that "in force today" compares with the server's clock; the
// dialog shows them as Solar text.
const char* const kConsignmentSchema = R"sql(
-- Suppliers whose goods the shop sells on consignment or in partnership.
CREATE TABLE BoExhibitors (
    ExhRID   IDENTITY,
    ExhCode  INT NOT NULL,
    ExhName  NVARCHAR(100) NOT NULL
);
CREATE UNIQUE INDEX IX_BoExhibitors ON BoExhibitors (ExhCode);

-- The shop's booths a supplier may rent.
CREATE TABLE BoBooth (
    BoothID  IDENTITY,
    BoName   NVARCHAR(100) NOT NULL,
    BoNu     VARCHAR(20)
);

-- A supplier's agreement: fixed rent "F", percent of sale "P" or both "B"; paid monthly "M" or daily "D".
CREATE TABLE BoAgree (
    BoAg_Id          IDENTITY,
    BoAg_Num         INT NOT NULL,
    ExhID            INT NOT NULL REFERENCES BoExhibitors (ExhRID),
    ExhCode          INT NOT NULL,
    BoothID          INT REFERENCES BoBooth (BoothID),
    AgAzDate         DATETIME NOT NULL,
    AgTaDate         DATETIME NOT NULL,
    BoAgKind         VARCHAR(1) NOT NULL,
    PayPeriodUnit    VARCHAR(1) NOT NULL DEFAULT 'M',
    BoAg_AccDaramad  VARCHAR(20),
    CHECK (BoAgKind IN ('F', 'P', 'B')),
    CHECK (PayPeriodUnit IN ('M', 'D')),
    CHECK (AgTaDate >= AgAzDate)
);
CREATE INDEX IX_BoAgree_ExhID ON BoAgree (ExhID);

-- The goods an agreement covers: the shop's share of their sale, a percent "P" or a fixed amount "F".
CREATE TABLE BoKala (
    BoK_Id       IDENTITY,
    ExhId        INT NOT NULL REFERENCES BoExhibitors (ExhRID),
    BoAg_Id      INT NOT NULL REFERENCES BoAgree (BoAg_Id),
    K_Code       VARCHAR(15) NOT NULL REFERENCES KalaId (K_Code),
    K_ShareKind  VARCHAR(1) NOT NULL DEFAULT 'F',
    K_Share      MONEY NOT NULL DEFAULT 0,
    CHECK (K_ShareKind IN ('P', 'F'))
);
CREATE INDEX IX_BoKala_Kala ON BoKala (K_Code);
)sql";

} // namespace

void registerConsignmentSchema()
{
    // A later call returns without adding the module again; if the first one throws, the flag
    // stays unset and the next call runs the whole block once more.
    static std::once_flag once;
    std::call_once(once, [] {
        // After the goods module (order 60): the contracts name goods.
        engine::schemas().add({u"goods-consignment"_s,
                               engine::DatabaseKind::Year,
                               61,
                               QString::fromUtf8(kConsignmentSchema),
                               {},
                               std::nullopt});
        // These names repeat the CREATE TABLE names of the schema text, so a table added or
        // renamed there needs the same change here.
        engine::schemas().classifyTables(engine::TableClass::Definitions,
                                         {u"BoExhibitors"_s, u"BoBooth"_s, u"BoAgree"_s, u"BoKala"_s});
    });
}

} // namespace server::goods
