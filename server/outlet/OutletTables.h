#pragma once

#include "server/engine/SchemaRegistry.h"

#include <mutex>

namespace server::outlet
{

// The outlet's settings row in every year database (one row), written by the outlet settings form and
// by the configuration the head office sends; the exchange log, one row per failed step of an
// exchange with the head office; the received change list (emptied after each acknowledgement) and
// the journal of every entry applied, which keeps an entry offered again from being applied twice. CrStaticIP
// is the head office's address as four zero-padded three-digit groups; OzPass is kept only in its protected
// form. OzShiftSentAct keeps the head office's operation id of every customer's sales and returns of a
// closing record sent (Pos_ShiftD holds only the last); OzShiftDataDue lists the closing records marked sent
// whose cash-count summary has not been accepted yet, which the next shift upload sends again.
// OzInbox journals every document received from the head office (Source "R" a sending, "H" a taking-back,
// "S" a stock-count verdict; Oz_Id the head office's id, or the tag number) in the transaction that books
// it, with the local numbers; State "B" booked and not yet acknowledged, "A" acknowledged. One there is never
// booked again, only acknowledged again. OzRecipeChangePr_H and _R are the price decrees applied, with the
// stock each change touched and the old and new price; OzStockCountSend names the counts whose sending's
// answer was lost, so that a later "already recorded" is read as recorded. OzDraftSend names the outlet
// requests whose lines are whole in a temporary invoice at the head office and whose recording went
// unanswered: the next upload records that invoice again instead of uploading a second.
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

CREATE TABLE OzEdtObject (
    CntID   INT NOT NULL,
    EdtKind VARCHAR(3),
    ObjKind VARCHAR(20),
    ObjCode VARCHAR(30),
    EdDate  VARCHAR(10),
    EdTime  VARCHAR(8),
    DoAct   INT NOT NULL DEFAULT 0,
    CONSTRAINT PK_OzEdtObject PRIMARY KEY (CntID)
);

CREATE TABLE OzEdtApplied (
    CntID     INT NOT NULL,
    ObjKind   VARCHAR(20),
    ObjCode   VARCHAR(30),
    EdtKind   VARCHAR(3),
    EdDate    VARCHAR(10),
    EdTime    VARCHAR(8),
    CONSTRAINT PK_OzEdtApplied PRIMARY KEY (CntID)
);
CREATE INDEX IX_OzEdtApplied_Object ON OzEdtApplied (ObjKind, ObjCode, EdtKind, EdDate, EdTime);

CREATE TABLE OzShiftSentAct (
    PSh_ID   INT NOT NULL,
    Ch_Code  VARCHAR(10) NOT NULL,
    Chr_Code VARCHAR(10) NOT NULL,
    Doc_Kind VARCHAR(3) NOT NULL,
    Acc_Code VARCHAR(20) NOT NULL,
    G_Code   VARCHAR(5),
    OzActID  BIGINT NOT NULL,
    SentDate DATETIME NOT NULL,
    CONSTRAINT PK_OzShiftSentAct PRIMARY KEY (PSh_ID, Ch_Code, Chr_Code, Doc_Kind, Acc_Code)
);

CREATE TABLE OzShiftDataDue (
    PSh_ID    INT NOT NULL,
    Ch_Code   VARCHAR(10) NOT NULL,
    Chr_Code  VARCHAR(10) NOT NULL,
    ShiftDate VARCHAR(10) NOT NULL,
    DueSince  DATETIME NOT NULL,
    CONSTRAINT PK_OzShiftDataDue PRIMARY KEY (PSh_ID, Ch_Code, Chr_Code)
);

CREATE TABLE OzInbox (
    Source     VARCHAR(1) NOT NULL,
    Oz_Id      INT NOT NULL,
    Doc_Kind   VARCHAR(3) NOT NULL,
    Oz_Nu      INT,
    ContentKey NVARCHAR(100),
    LocalNu    BIGINT,
    LinkNu     BIGINT,
    NuSanad    BIGINT,
    NuGhabz    BIGINT,
    State      VARCHAR(1) NOT NULL,
    BookedAt   DATETIME NOT NULL,
    AckAt      DATETIME,
    CONSTRAINT PK_OzInbox PRIMARY KEY (Source, Oz_Id)
);

CREATE TABLE OzRecipeChangePr_H (
    RecipeID         INT NOT NULL,
    RecipeDate       DATETIME NOT NULL,
    SumEffectedPrice MONEY NOT NULL DEFAULT 0,
    OzActID          BIGINT NOT NULL,
    AppDesc          NVARCHAR(250),
    CONSTRAINT PK_OzRecipeChangePr_H PRIMARY KEY (RecipeID)
);
CREATE INDEX IX_OzRecipeChangePr_H_Date ON OzRecipeChangePr_H (RecipeDate);

CREATE TABLE OzRecipeChangePr_R (
    RecipeID    INT NOT NULL,
    rID         INT NOT NULL,
    K_Code      VARCHAR(15) NOT NULL,
    OldPrice    MONEY NOT NULL,
    NewPrice    MONEY NOT NULL,
    EffectedQty REAL NOT NULL DEFAULT 0,
    SumPrice    MONEY NOT NULL DEFAULT 0,
    CONSTRAINT PK_OzRecipeChangePr_R PRIMARY KEY (RecipeID, rID)
);

CREATE TABLE OzStockCountSend (
    ST_Num INT NOT NULL,
    TmpId  INT,
    SentAt DATETIME NOT NULL,
    CONSTRAINT PK_OzStockCountSend PRIMARY KEY (ST_Num)
);

CREATE TABLE OzDraftSend (
    Id     BIGINT NOT NULL,
    TmpId  INT NOT NULL,
    SentAt DATETIME NOT NULL,
    CONSTRAINT PK_OzDraftSend PRIMARY KEY (Id)
);
)sql";

// The exchange log's procedure (OutletProcedures.cpp).
void registerOutletProcedures();
// The apply of one received change-list entry (MasterApply.cpp).
void registerMasterApplyProcedures();

// The sent marks of the uploads (UploadMarks.cpp).
void registerUploadMarkProcedures();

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
        engine::schemas().classifyTables(engine::TableClass::Documents,
                                         {QStringLiteral("OzEdtObject"), QStringLiteral("OzEdtApplied"),
                                          QStringLiteral("OzShiftSentAct"), QStringLiteral("OzShiftDataDue"),
                                          QStringLiteral("OzInbox"), QStringLiteral("OzRecipeChangePr_H"),
                                          QStringLiteral("OzRecipeChangePr_R"),
                                          QStringLiteral("OzStockCountSend"), QStringLiteral("OzDraftSend")});
        registerOutletProcedures();
        registerMasterApplyProcedures();
        registerUploadMarkProcedures();
    });
}

} // namespace server::outlet
