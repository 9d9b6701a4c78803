#pragma once

// The SMS service against the loopback gateways: a year database for the log and the queue (SQLite; the
// procedures run on both engines in their own suite), the account of the tests, addresses trusted through
// the test authority, and a wait for a single send's outcome.

#include "SmsPeer.h"

#include "sms/SmsService.h"

#include "base/ErrorLog.h"
#include "core/ui/Dialogs.h"
#include "support/ScriptedModalRunner.h"
#include "support/TestInstallation.h"

#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

namespace smstest
{

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

class SmsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        inst = std::make_unique<testsupport::TempInstallation>(engine::EngineKind::Sqlite);
        inst->engine().createDatabase(u"Shop_1403"_s, engine::DatabaseKind::Year);
        db = inst->connect(u"Shop_1403"_s);
        sms::SetSmsYear([this]() -> engine::Connection& { return *db; });
        ASSERT_TRUE(peer.listen());
        addresses.soap = QUrl(peer.address());
        addresses.panel = QUrl(peer.address());
        addresses.extraTrusted = {paylinkpeer::authority()};
        addresses.soapTimeoutMs = 3000;
        addresses.panelTimeoutMs = 3000;
    }
    void TearDown() override { sms::SetSmsYear({}); }

    static sms::SmsSettings soapAccount() { return {u"shop"_s, u"Secret-42"_s, u"3000"_s, u"VexaloomSms"_s}; }
    static sms::SmsSettings panelAccount()
    {
        sms::SmsSettings s = soapAccount();
        s.gateway = u"SmsPanel"_s;
        return s;
    }

    // Starts one message and waits for its outcome; nullopt when the send did not start.
    std::optional<sms::SingleSendOutcome> sendOne(const sms::SmsSettings& s, const QString& mobile,
                                                  const QString& text)
    {
        std::optional<sms::SingleSendOutcome> outcome;
        QEventLoop wait;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &wait, &QEventLoop::quit);
        const bool started =
            sms::SendSingleSms(addresses, s, mobile, text, [&](const sms::SingleSendOutcome& o) {
                outcome = o;
                wait.quit();
            });
        if (!started)
            return std::nullopt;
        if (!outcome) {
            guard.start(10000);
            wait.exec();
        }
        EXPECT_TRUE(outcome) << "the send never ended";
        return outcome;
    }

    int logged() { return db->scalar(u"SELECT COUNT(*) FROM SendSms"_s).toInt(); }

    static QStringList messages(const ScriptedDialogs& d)
    {
        QStringList out;
        for (const auto& s : d.shown())
            out << s.labels.join(u'\n');
        return out;
    }

    static QString errorLog()
    {
        QFile f(ErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<engine::Connection> db;
    smspeer::Peer peer;
    sms::GatewayAddresses addresses;
};

} // namespace smstest
