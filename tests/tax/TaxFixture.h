#pragma once

// The tax client against the stand-in middleware on loopback: a year database (SQLite; the ledger's
// procedures run on both engines in their own suite) that the peer writes its records into, the service
// address of the peer, short waits, and this workstation's name in the ledger.

#include "TaxPeer.h"

#include "tax/TaxSending.h"

#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/ui/Dialogs.h"
#include "server/Modules.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestInstallation.h"

#include <gtest/gtest.h>

namespace taxtest
{

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

inline const QString kSendFo = QStringLiteral("SendInVoice/SendOneFoInvoiceToServer");
inline const QString kYear = QStringLiteral("Shop_1403");

class TaxFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        inst = std::make_unique<testsupport::TempInstallation>(engineKind());
        inst->engine().createDatabase(kYear, engine::DatabaseKind::Year);
        db = inst->connect(kYear);
        tax::SetTaxYear([this]() -> engine::Connection& { return *db; });
        tax::SetTaxWorkstation(u"till-1"_s);
        peer = std::make_unique<taxpeer::Peer>(&inst->engine());
        ASSERT_TRUE(peer->listen());
        service = {peer->host(), QString::number(peer->port()), kYear, 3000};
    }
    // SQLite; a suite whose own statements run on both engines says otherwise.
    virtual engine::EngineKind engineKind() const { return engine::EngineKind::Sqlite; }
    void TearDown() override
    {
        tax::SetTaxYear({});
        tax::SetTaxWorkstation({});
    }

    // An issued sale's link row, as the issue writes it.
    void sale(qint64 number) { db->exec(u"INSERT INTO LinkNumber (NuFO) VALUES (:N)"_s, {{u"N"_s, number}}); }
    static tax::TaxDocument saleDocument(qint64 number)
    {
        tax::TaxDocument d;
        d.kind = u"FO"_s;
        d.number = number;
        d.operation = u'P';
        d.invoiceType = 1;
        return d;
    }
    QString ledgerState(qint64 number)
    {
        return db->scalar(u"SELECT State FROM TaxSend WHERE DocNumber = :N"_s, {{u"N"_s, number}}).toString();
    }
    int links() { return db->scalar(u"SELECT COUNT(*) FROM LinkNumberTax"_s).toInt(); }
    qsizetype posts() const { return peer->posts().size(); }

    static QStringList messages(const ScriptedDialogs& d)
    {
        QStringList out;
        for (const auto& s : d.shown())
            out << s.labels.join(u'\n');
        return out;
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
    std::unique_ptr<taxpeer::Peer> peer;
    tax::TaxService service;
};

} // namespace taxtest
