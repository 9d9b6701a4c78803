#include "ItemDetailsTables.h"

#include "server/engine/SchemaRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace server::invoices
{

namespace
{

// An item's production formula (its expense account) and the production documents' numbers; the saved
// drafts whose open orders the dialog sums (D_Kind '2' and '5' with D_Type '0' are sales orders).
const char* const kItemDetailsTables = R"sql(
CREATE TABLE ManfFormula (
    MFFormula_ID   INT NOT NULL,
    MFF_MasterCode VARCHAR(15) NOT NULL,
    MFF_AccHazineh VARCHAR(20),
    CONSTRAINT PK_ManfFormula PRIMARY KEY (MFFormula_ID)
);
CREATE INDEX IX_ManfFormula_Master ON ManfFormula (MFF_MasterCode);

CREATE TABLE ManFKala (
    Nu_ManF   BIGINT NOT NULL,
    Manf_Kind VARCHAR(2),
    CONSTRAINT PK_ManFKala PRIMARY KEY (Nu_ManF)
);

CREATE TABLE H_Draft (
    D_Id           BIGINT NOT NULL,
    D_Kind         VARCHAR(1) NOT NULL,
    D_Type         VARCHAR(1) NOT NULL,
    IsConfirm      INT NOT NULL DEFAULT 0,
    NextStatusKind VARCHAR(5),
    CONSTRAINT PK_H_Draft PRIMARY KEY (D_Id)
);

CREATE TABLE D_Draft (
    RowID  BIGINT NOT NULL,
    D_Id   BIGINT NOT NULL REFERENCES H_Draft (D_Id) ON DELETE CASCADE,
    A_Code VARCHAR(10) NOT NULL,
    K_Code VARCHAR(15) NOT NULL,
    K_Qty1 REAL NOT NULL DEFAULT 0,
    CONSTRAINT PK_D_Draft PRIMARY KEY (RowID)
);
CREATE INDEX IX_D_Draft_Kala ON D_Draft (K_Code, D_Id);
)sql";

} // namespace

void registerItemDetailsTables()
{
    // After the temporary invoice store (72) and its totals (73).
    engine::schemas().add({u"item-details"_s,
                           engine::DatabaseKind::Year,
                           74,
                           QString::fromUtf8(kItemDetailsTables),
                           {},
                           std::nullopt});
}

} // namespace server::invoices
