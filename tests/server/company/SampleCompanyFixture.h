#pragma once

// The sample company of CompanyParams.h made by _CreateOfficeAccDB on a fresh installation of each
// engine, with the master connection open and the byte cipher's constants fixed.

#include "CompanyParams.h"

#include "base/ByteCipher.h"
#include "server/company/Companies.h"
#include "server/company/CompanyCreation.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

namespace testsupport
{

class SampleCompanyFixture : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::company::registerCompanyServer();
        saved = cipherSettings();
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}});
        inst = std::make_unique<TempInstallation>(GetParam());
        master = inst->connect();
        const engine::ProcResult made =
            master->call(QStringLiteral("_CreateOfficeAccDB;1"), sampleCompanyParams());
        ASSERT_EQ(made.returnValue, server::company::kCompanyCreated);
        coId = made.outputs.value(QStringLiteral("NewCo_Id")).toInt();
    }
    void TearDown() override
    {
        master.reset();
        inst.reset();
        setCipherSettings(saved);
    }

    std::unique_ptr<TempInstallation> inst;
    std::unique_ptr<engine::Connection> master;
    int coId = 0;
    CipherSettings saved;
};

} // namespace testsupport
