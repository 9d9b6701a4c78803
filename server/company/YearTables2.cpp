#include "YearTables2.h"

#include "server/engine/SchemaRegistry.h"

#include <mutex>

namespace server::company
{

namespace
{

const char* const kCounterSaleOptionsSchema = R"sql(
-- Counter-sale options (one row). ActOnRepeatBarcode 'R': a repeated barcode adds a new line.
CREATE TABLE Options_Tillery (
    R_ID                       IDENTITY,
    SC_DefCode                 VARCHAR(20),
    A_DefCode                  VARCHAR(20),
    S_DefCode                  VARCHAR(20),
    CH_DefCode                 VARCHAR(20),
    ActOnRepeatBarcode         VARCHAR(1),
    CalcTaxIsEnable            FLAG,
    IsMessengerActiveInTillery FLAG,
    IsMarketManActiveInTillery FLAG,
    CSA_SCode                  FLAG,
    PrinterOutput              VARCHAR(1),
    Fp1_PrinterName            VARCHAR(100),
    Fp2_PrinterName            VARCHAR(100),
    Fp3_PrinterName            VARCHAR(100),
    Fp1_FileName               VARCHAR(100),
    Fp2_FileName               VARCHAR(100),
    Fp3_FileName               VARCHAR(100),
    Fp1_NuOfPrint              INT,
    Fp2_NuOfPrint              INT,
    Fp3_NuOfPrint              INT,
    IsVisibleTouchOnTillery    FLAG,
    R_ActionOnIllegalCreadit   VARCHAR(1),
    Top_Motto                  VARCHAR(250),
    BuyerKind_DefShow          VARCHAR(20)
);

-- How a scale prints an item barcode (one row): start positions and lengths of its parts.
CREATE TABLE Options_BAB (
    R_ID                      IDENTITY,
    BAB_IsActive              FLAG,
    BAB_ScalePerfix           INT,
    BAB_BarLen                INT,
    BAB_KCodeSP               INT,
    BAB_KCodeLen              INT,
    BAB_WeightSP              INT,
    BAB_WeightLen             INT,
    BAB_IntSP                 INT,
    BAB_IntLen                INT,
    BAB_DecSP                 INT,
    BAB_DecLen                INT,
    BAB_WeightHaveDecimalChar FLAG,
    BAB_WeightDecimalPoint    INT,
    BAB_KPriceSP              INT,
    BAB_KPriceLen             INT,
    BAB_KPriceIsRial          FLAG,
    BAB_HaveSumPrice          FLAG,
    BAB_SumPriceSP            INT,
    BAB_SumPriceLen           INT,
    BAB_HaveDiscountPrice     FLAG,
    BAB_DiscountPriceSP       INT,
    BAB_DiscountPriceLen      INT,
    BAB_HaveTaxPrice          FLAG,
    BAB_TaxPriceSP            INT,
    BAB_TaxPriceLen           INT
);
)sql";

} // namespace

void registerYearTables2()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add({QStringLiteral("counter-sale-options"),
                               engine::DatabaseKind::Year,
                               31,
                               QString::fromUtf8(kCounterSaleOptionsSchema),
                               {},
                               {}});
    });
}

} // namespace server::company
