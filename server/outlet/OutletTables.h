#pragma once

#include "server/engine/SchemaRegistry.h"

#include <mutex>

namespace server::outlet
{

// The outlet's settings row in every year database (one row), written by the outlet settings form and
// by the configuration the head office sends; and the exchange log, one row per failed step of an
// exchange with the head office. CrStaticIP is the head office's address as four
// zero-padded three-digit groups; OzPass is kept only in its protected form.
inline const char* const kOutletYearSchema = R"sql(
CREATE TABLE Oz_Option (
    R_ID               IDENTITY,
    OzCode             VARCHAR(20),
    OzName             VARCHAR(100),
    OzUser             VARCHAR(50),
    OzPass             VARCHAR(250),
    CrStaticIP         VARCHAR(15),
    CrPort             VARCHAR(10),
    ATrOnStart         FLAG,
    ATrOnFinish        FLAG,
    Oz_AnbarID         VARCHAR(20),
    Oz_CntCode         VARCHAR(20),
    OzLastState        VARCHAR(1),
    OzLStateReason     VARCHAR(250),
    OzAutoSyncMinute   INT,
    OzCanTransData     FLAG,
    OzLastAutoSyncTime DATETIME
);

CREATE TABLE OzActLog (
    LogID        IDENTITY,
    LogDate      DATETIME NOT NULL,
    PrcName      NVARCHAR(250),
    PrcResult    VARCHAR(1),
    ResultDec    TEXT,
    OzUser       NVARCHAR(50),
    LogDesc      TEXT,
    ErrParamList TEXT
);
CREATE INDEX IX_OzActLog_Date ON OzActLog (LogDate);
)sql";

// The exchange log's procedure (OutletProcedures.cpp).
void registerOutletProcedures();

// Registers the outlet tables of the year database and their procedures; safe to call more than once.
inline void registerOutletTables()
{
    static std::once_flag once;
    std::call_once(once, [] {
        engine::schemas().add({QStringLiteral("outlet"),
                               engine::DatabaseKind::Year,
                               40,
                               QString::fromUtf8(kOutletYearSchema),
                               {},
                               {}});
        engine::schemas().classifyTables(engine::TableClass::Settings, {QStringLiteral("Oz_Option")});
        engine::schemas().classifyTables(engine::TableClass::Documents, {QStringLiteral("OzActLog")});
        engine::schemas().protectColumns(QStringLiteral("Oz_Option"), {QStringLiteral("OzPass")});
        registerOutletProcedures();
    });
}

} // namespace server::outlet
