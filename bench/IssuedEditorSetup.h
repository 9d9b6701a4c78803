#pragma once

// A year with a few 500-line invoices issued once and the data modules an editor form reads, on the year's
// engine: what the invoice editors' benchmarks open their invoices in.

#include "IssueBenchSetup.h"

#include "documents/DocumentsForms.h"

#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"

#include <functional>
#include <memory>

namespace bench
{

struct IssuedEditorSetup {
    // `count` invoices numbered 1 .. count issued by `issue` into the year `dbName`, after `prepare` (the
    // accounts the kind needs) when given.
    IssuedEditorSetup(engine::EngineKind kind, const QString& dbName, int count, IssueCall issue,
                      const std::function<void(engine::Connection&)>& prepare = {})
        : issued(kind, dbName)
    {
        if (prepare)
            prepare(*issued.conn);
        for (int n = 1; n <= count; ++n) {
            const qint64 tmp = issued.buildInvoice(1);
            const int r = issue(*issued.conn, tmp, n);
            if (r <= 0)
                qFatal("invoice %d was refused: %d", n, r);
        }
        dm0 = std::make_unique<TFDM0>();
        dm0->MDB_Connection->setEngine(issued.eng.get());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->ThisYearIsActive = true;
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(issued.eng.get());
        dm1->MSConnection1->setDatabase(dbName);
        dm1->MSConnection1->connect();
        documents::registerDocumentsForms();
    }

    // The data modules made the program's own, with no right but what `grant` gives.
    void activate(const std::function<void()>& grant)
    {
        FDM0 = dm0.get();
        FDM1 = dm1.get();
        CurrentAccess = TAccess{};
        grant();
    }

    IssueBenchSetup issued;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
};

} // namespace bench
