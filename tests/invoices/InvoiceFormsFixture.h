#pragma once

// The invoice forms on a year database with every module and the seed chart, the forms' connection as
// the active year, and two temporary invoices' worth of helpers.

#include "base/Currency.h"
#include "core/TestWorkstation.h"
#include "invoices/InvoicesForms.h"
#include "server/Modules.h"
#include "support/ScriptedModalRunner.h"

#include <cmath>

class InvoiceFormsFixture : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        y = ws->connectYear(1, QStringLiteral("Shop_1403"));
        invoices::registerInvoicesForms();
    }
    void TearDown() override
    {
        y.reset();
        ws.reset();
    }

    void exec(const QString& sql, const engine::Params& p = {}) { y->year->exec(sql, p); }
    QVariant scalar(const QString& sql, const engine::Params& p = {}) { return y->year->scalar(sql, p); }
    static QVariant money(double rials)
    {
        return QVariant::fromValue(Currency::fromRaw(std::llround(rials * 10000)));
    }
    static Currency rials(double r) { return Currency::fromRaw(std::llround(r * 10000)); }

    qint64 newHeader(engine::Connection* c = nullptr)
    {
        return (c ? c : y->year.get())->call(QStringLiteral("New_TmpHFactor;1")).returnValue;
    }
    // A line written directly (no goods are needed for what the lists show).
    void addRawLine(qint64 header, qint64 rowId, double price)
    {
        exec(QStringLiteral(R"sql(
            INSERT INTO TmpDFactor (RowID, Id, A_Code, K_Code, K_Qty1, Price) VALUES (:R, :H, '100', 'K', 1, :P))sql"),
             {{QStringLiteral("R"), rowId},
              {QStringLiteral("H"), header},
              {QStringLiteral("P"), money(price)}});
    }
    // A definition of use type and direction posted to other income.
    qint64 define(int useType, int kind, const QString& desc)
    {
        exec(QStringLiteral(R"sql(
            INSERT INTO OU (OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) VALUES (:U, :K, '40020001', :D))sql"),
             {{QStringLiteral("U"), useType}, {QStringLiteral("K"), kind}, {QStringLiteral("D"), desc}});
        return scalar(QStringLiteral("SELECT OU_Id FROM OU WHERE OU_Def_Desc = :D"),
                      {{QStringLiteral("D"), desc}})
            .toLongLong();
    }

    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
};
