/*
 * Builds a fresh workstation for each test and publishes its data modules through the globals the
 * forms read, then loads the shared party list for the current user. Rows are written through a
 * separate connection, year, which tests also use to look at the database without going through
 * the forms. The workstation owns the engine that the connections point to, so it is created first
 * and released last.
 */
#pragma once

// A connected year for the parties forms: the master and year connections of FDM0/FDM1/FDM2 on the
// engine of the test's parameter, user 1 who sees parties 1 to 5, party 2 (visible) and 40 (hidden),
// two marketing groups, the parties forms registered.

#include "core/TestWorkstation.h"
#include "support/TestFiles.h"

#include "parties/PartiesForms.h"
#include "parties/PartyRoutines.h"
#include "parties/UPersonnel_NE.h"

#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/FormRegistry.h"
#include "server/Modules.h"

#include <gtest/gtest.h>

namespace partiestest
{

using namespace Qt::Literals::StringLiterals;
using testsupport::kYearDb;

// Tests derive from this class and instantiate it with the engines they want; GetParam() decides
// which engine the workstation starts.
class PartiesFormTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = u"outlet"_s;
        const int coId = ws->addCompany(u"فروشگاه نمونه"_s);
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        dm0 = std::make_unique<TFDM0>();
        // The connection keeps the address of an engine owned by ws, so ws must outlive dm0, dm1
        // and year.
        dm0->MDB_Connection->setEngine(&ws->inst->engine());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->Active_Co_Id = coId;
        dm0->ThisYearIsFirst = true;
        FDM0 = dm0.get();
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(&ws->inst->engine());
        dm1->MSConnection1->setDatabase(kYearDb);
        dm1->MSConnection1->connect();
        FDM1 = dm1.get();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        year = ws->inst->connect(kYearDb);
        // User 1 sees parties 1 to 5 only.
        year->exec(
            uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Guys) VALUES (1, 'a', '1,2,3,4,5'))sql"_s);
        year->exec(uR"sql(
            INSERT INTO Guys (Guy_Code, G_Name, G_Kind) VALUES ('2', 'موجود', 0), ('40', 'پنهان', 0))sql"_s);
        year->exec(uR"sql(
            INSERT INTO Guy_Group (GG_Id, GG_Name, GG_IsPriceGroup) VALUES (1, 'تبليغ الف', 0),
            (2, 'تبليغ ب', 0))sql"_s);
        CurrentUserCode = u"1"_s;
        ActiveYearCloseFlags = {};
        parties::registerPartiesForms();
        // This comes last because the load depends on the current user and on the rows inserted
        // above.
        dm1->ConnectFDM1DataSet();
    }
    void TearDown() override
    {
        UnregisterForm(parties::kCreatePartyOperation);
        ActiveYearCloseFlags = {};
        // The shared codes are globals that would otherwise leak into the parties or personnel
        // created by the next test.
        parties::SharedCodeKind.clear();
        parties::SharedCode.clear();
        parties::PersonnelSharedCodeKind.clear();
        parties::PersonnelSharedCode.clear();
        CurrentUserCode.clear();
        // The globals are emptied before their objects are destroyed, and the connections go
        // before the workstation whose engine they use.
        FDM2 = nullptr;
        FDM1 = nullptr;
        FDM0 = nullptr;
        year.reset();
        dm2.reset();
        dm1.reset();
        dm0.reset();
        ws.reset();
    }

    // A null or non-numeric result reads as 0.
    qint64 count(const QString& sql, const engine::Params& p = {}) { return year->scalar(sql, p).toLongLong(); }

    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<engine::Connection> year;
};

} // namespace partiestest
