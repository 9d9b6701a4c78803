#pragma once

// A workstation whose program runs on real data modules: FDM0 connected to the master database, FDM1
// and FDM2 to the active year, and the main form's operations recorded instead of a main form.

#include "core/TestWorkstation.h"

#include "base/ByteCipher.h"
#include "company/CompanyForms.h"
#include "company/UYearConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/FormRegistry.h"

#include <QImage>

namespace testsupport
{

class CompanyFixture : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = QStringLiteral("outlet");
        company::registerCompanyForms();
        RegisterFormOperation(kSetCompanyPropOperation, [this](const QVariantList&) {
            ++companyPropCalls;
            return QVariant();
        });
        RegisterFormOperation(kSetMainLogoOperation, [this](const QVariantList& args) {
            mainLogo = args.value(0).value<QImage>();
            return QVariant();
        });
        RegisterFormOperation(kLockAppOperation, [this](const QVariantList&) {
            ++lockCalls;
            return QVariant();
        });
    }

    void TearDown() override
    {
        for (const QString& op : {kSetCompanyPropOperation, kSetMainLogoOperation, kLockAppOperation})
            UnregisterForm(op);
        FDM2 = nullptr;
        dm2.reset();
        FDM1 = nullptr;
        dm1.reset();
        FDM0 = nullptr;
        dm0.reset();
        ws.reset();
        CoOptions = CompanyOptions{};
    }

    // A company with its option row and one year database per Solar year; its Active_Year names the
    // first of them.
    int addCompany(const QString& name, const QString& prefix, std::initializer_list<int> years,
                   QByteArray logo = {})
    {
        const int co = ws->addCompany(name, false, logo);
        ws->master()->exec(QStringLiteral(R"sql(INSERT INTO Co_Options (Co_Id) VALUES (:Co))sql"),
                           {{QStringLiteral("Co"), co}});
        QVector<int> ids;
        for (int sall : years)
            ids << ws->addYear(co, sall, QStringLiteral("%1_%2").arg(prefix).arg(sall));
        // Open years: an ended year's connection tells the user so, which no test here is about.
        ws->master()->exec(
            QStringLiteral(
                R"sql(UPDATE Years SET Year_LastDate = '2999-03-20 00:00:00' WHERE Co_Id = :Co)sql"),
            {{QStringLiteral("Co"), co}});
        ws->master()->exec(QStringLiteral(R"sql(
            INSERT INTO Active_Year (Co_Id, A_Year, F_Year, L_Year)
            VALUES (:Co, :A, :F, :L))sql"),
                           {{QStringLiteral("Co"), co},
                            {QStringLiteral("A"), ids.front()},
                            {QStringLiteral("F"), ids.front()},
                            {QStringLiteral("L"), ids.back()}});
        yearIds[name] = ids;
        return co;
    }

    void makeActive(int coId, int yearId)
    {
        auto m = ws->master();
        m->exec(QStringLiteral(R"sql(DELETE FROM Active_Co)sql"));
        m->exec(QStringLiteral(R"sql(INSERT INTO Active_Co (Co_Id) VALUES (:Co))sql"),
                {{QStringLiteral("Co"), coId}});
        m->exec(QStringLiteral(R"sql(UPDATE Active_Year SET A_Year = :Y WHERE Co_Id = :Co)sql"),
                {{QStringLiteral("Co"), coId}, {QStringLiteral("Y"), yearId}});
    }

    // The program's start: the master module, then the year modules on the active year.
    void startProgram()
    {
        dm0 = ws->createFDM0();
        ASSERT_TRUE(dm0->MDB_Connection->connected());
        FDM0 = dm0.get();
        dm1 = std::make_unique<TFDM1>();
        FDM1 = dm1.get();
        dm1->DataModuleCreate();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        dm2->DataModuleCreate();
    }

    QString connectedYear() const
    {
        return dm1 && dm1->MSConnection1->connected() ? dm1->MSConnection1->database() : QString();
    }

    int masterInt(const QString& sql, const engine::Params& params = {})
    {
        return ws->master()->scalar(sql, params).toInt();
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    QHash<QString, QVector<int>> yearIds;
    int companyPropCalls = 0;
    int lockCalls = 0;
    QImage mainLogo;
};

} // namespace testsupport
