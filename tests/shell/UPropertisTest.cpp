/*
 * Exercises a server settings form and the network probes beneath it, using loopback sockets and a
 * temporary wini.ini. The fixture gives the form a listening server and a settings factory bound
 * to that file; tests replace further hooks, such as the echo or the folder opener, where they
 * need a fixed outcome. B_TestClick writes its steps to a result list and, once the port answers,
 * offers to save, after which the file itself is read back. Dialog answers are scripted before a
 * click, because the boxes come and go before the click returns.
 */
#include "shell/UPropertis.h"

#include "core/ui/Dialogs.h"
#include "support/ScriptedModalRunner.h"

#include <QComboBox>
#include <QFile>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace
{

using testsupport::ScriptedDialogs;

const QString kSaveQuestion = u"اتصال بدرستی برقرار شد. آیا مایل به ذخیره اطلاعات سرور در فایل Wini هستید؟"_s;

// A port on which nothing listens: one the system just gave out and took back.
quint16 closedPort()
{
    // listen() without a port lets the system pick a free one. Nothing reserves it after close(),
    // so the number is fetched right before it is probed.
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

class UPropertisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Message boxes would otherwise play a sound. The player is global to the process, so the
        // old one is kept and TearDown puts it back for the tests that follow.
        m_previous = installMessageSoundPlayer([](MessageSound) {});
        ASSERT_TRUE(folder.isValid());
        iniPath = folder.filePath(u"wini.ini"_s);
        // Each call gives a new QSettings owned by the form's code; its destruction writes pending
        // values to the file, which is where the tests look for them.
        form.OpenSettings = [this] { return std::make_unique<QSettings>(iniPath, QSettings::IniFormat); };
        // No test accepts the connections: the system completes them from the listen backlog,
        // which is all a connect probe needs.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        form.Cx_IP->setText(u"127.0.0.1"_s);
        // The outer spaces are there to be trimmed by the save, and the doubled backslash is a
        // single one in the text.
        form.Cx_ServerName->setText(u"  SRV1\\VEXA_2012 "_s);
        form.Cx_SqlVer->setCurrentText(u"2012"_s);
    }
    void TearDown() override { installMessageSoundPlayer(std::move(m_previous)); }

    QStringList results() const
    {
        QStringList lines;
        for (int i = 0; i < form.CxResualt->count(); ++i)
            lines += form.CxResualt->item(i)->text();
        return lines;
    }

    // The value of Server/key in the file, nullopt when absent.
    std::optional<QString> serverKey(const QString& key) const
    {
        QSettings ini(iniPath, QSettings::IniFormat);
        const QString path = u"Server/"_s + key;
        if (!ini.contains(path))
            return std::nullopt;
        return ini.value(path).toString();
    }

    QTemporaryDir folder;
    QString iniPath;
    QTcpServer server;
    // Declared after folder and server, so the form is destroyed while both still exist.
    TFPropertis form;

private:
    MessageSoundPlayer m_previous;
};

// One run of the connection test: the echo result to force, whether the probed port listens, and
// the exact lines expected in order.
struct ProbeCase {
    const char* name;
    std::optional<netprobe::Echo> echo; // nullopt: the real echo on loopback
    bool listening;
    QStringList results;
};

// The last row has a listening port but just one result line: without an echo reply the test stops
// before trying the port. Unavailable is different, since a TCP connection then takes the place of
// the echo and the port is still tried.
const ProbeCase kProbeCases[] = {
    {"RealEchoOpenPort", std::nullopt, true, {"Ping IS Ok", "Telnet Is Ok"}},
    {"RealEchoClosedPort", std::nullopt, false, {"Ping IS Ok", "TelNet Is Not Ok"}},
    {"TcpStandInOpenPort", netprobe::Echo::Unavailable, true, {"Ping IS Ok", "Telnet Is Ok"}},
    // A refused connection proves the host answers: only the port test fails.
    {"TcpStandInClosedPort", netprobe::Echo::Unavailable, false, {"Ping IS Ok", "TelNet Is Not Ok"}},
    {"NoEchoReply", netprobe::Echo::NoReply, true, {"Ping IS Not Ok"}},
};

class ConnectionTest : public UPropertisTest, public ::testing::WithParamInterface<ProbeCase>
{
};

TEST_P(ConnectionTest, ReportsEachStepAndAsksToSaveOnlyWhenThePortAnswers)
{
    const ProbeCase& c = GetParam();
    // The value is copied into the lambda. With nullopt the hook is left as the form set it, which
    // is the real echo.
    if (c.echo)
        form.SendEcho = [echo = *c.echo](const QHostAddress&) { return echo; };
    form.Cx_Port->setText(QString::number(c.listening ? server.serverPort() : closedPort()));
    ScriptedDialogs dialogs;
    // contains() compares whole lines with case, so "TelNet Is Not Ok" does not count and the
    // question is expected only for an open port.
    const bool asks = c.results.contains(u"Telnet Is Ok"_s);
    if (asks)
        dialogs.answer(MrNo);
    form.B_TestClick();
    EXPECT_EQ(results(), c.results);
    ASSERT_EQ(dialogs.shown().size(), asks ? 1u : 0u);
    if (asks) {
        EXPECT_EQ(dialogs.shown()[0].labels, QStringList{kSaveQuestion});
        EXPECT_EQ(dialogs.shown()[0].buttons, (QStringList{u"&بله"_s, u"&خير"_s}));
        EXPECT_EQ(dialogs.shown()[0].title, u" .:[  اخطار  ]:."_s);
    }
    EXPECT_FALSE(QFile::exists(iniPath)) << "nothing is written without a Yes";
}

// The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Probes, ConnectionTest, ::testing::ValuesIn(kProbeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NetProbeTest, LoopbackAnswersTheEchoOrIcmpIsUnavailable)
{
    // A system may forbid the program to send an echo at all, so Unavailable is accepted and only
    // a lost reply fails.
    const netprobe::Echo echo = netprobe::icmpEcho(QHostAddress::LocalHost, 24, 200);
    EXPECT_NE(echo, netprobe::Echo::NoReply) << "loopback always answers an echo that could be sent";
}

TEST(NetProbeTest, TcpConnectTellsRefusalFromConnection)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    EXPECT_EQ(netprobe::tcpConnect(QHostAddress::LocalHost, server.serverPort(), 200),
              netprobe::Tcp::Connected);
    EXPECT_EQ(netprobe::tcpConnect(QHostAddress::LocalHost, closedPort(), 200), netprobe::Tcp::Refused);
    EXPECT_EQ(netprobe::tcpConnect(QHostAddress(u"::1"_s), 80, 200), netprobe::Tcp::NoAnswer) << "IPv4 only";
}

TEST_F(UPropertisTest, YesAfterASuccessfulTestWritesTheServerKeysOnly)
{
    {
        // The block ends the QSettings, and so writes the file, before the form opens it. The old
        // ServerName must be replaced; the port and the Mifare key must come through untouched.
        QSettings ini(iniPath, QSettings::IniFormat);
        ini.setValue(u"Server/ServerPort"_s, u"5432"_s);
        ini.setValue(u"Server/ServerName"_s, u"OLD"_s);
        ini.setValue(u"Mifare/DPort"_s, u"USB"_s);
    }
    form.Cx_Port->setText(QString::number(server.serverPort()));
    ScriptedDialogs dialogs;
    // Yes goes to the save question, Close to the message that reports success.
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.B_TestClick();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].labels, QStringList{u"عملیات بدرستی انجام شد."_s});
    EXPECT_EQ(serverKey(u"Authentication"_s), u"auServer"_s);
    EXPECT_EQ(serverKey(u"ServerName"_s), u"SRV1\\VEXA_2012"_s);
    EXPECT_EQ(serverKey(u"ServerKind"_s), u"2012"_s);
    EXPECT_EQ(serverKey(u"ServerPort"_s), u"5432"_s) << "the tested port is not stored";
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.beginGroup(u"Server"_s);
    // The whole group is compared, so a key written by mistake fails the test as surely as a
    // missing one.
    EXPECT_EQ(ini.childKeys(),
              (QStringList{u"Authentication"_s, u"ServerKind"_s, u"ServerName"_s, u"ServerPort"_s}));
    ini.endGroup();
    EXPECT_EQ(ini.value(u"Mifare/DPort"_s).toString(), u"USB"_s);
}

TEST_F(UPropertisTest, EmptyServerNameRefusesTheSave)
{
    // Spaces alone count as empty. The refusal comes only after the connection test has passed and
    // Yes was given, hence two boxes.
    form.Cx_ServerName->setText(u"   "_s);
    form.Cx_Port->setText(QString::number(server.serverPort()));
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrClose);
    form.B_TestClick();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].labels, QStringList{u"نام سرور را وارد نماييد"_s});
    EXPECT_FALSE(QFile::exists(iniPath));
    EXPECT_EQ(form.focusWidget(), form.Cx_ServerName);
}

TEST_F(UPropertisTest, UnwritableSettingsFileIsReportedNotPraised)
{
    const QString blocker = folder.filePath(u"file"_s);
    // An ordinary file stands where the settings path needs a folder, so wini.ini cannot be
    // created below it.
    ASSERT_TRUE(QFile(blocker).open(QIODevice::WriteOnly));
    // blocker is captured by value because the form belongs to the fixture and outlives this
    // local.
    form.OpenSettings = [blocker] {
        return std::make_unique<QSettings>(blocker + u"/wini.ini"_s, QSettings::IniFormat);
    };
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form.SaveServerSettings();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    // Only the success text is ruled out; the wording of the failure is left open.
    EXPECT_NE(dialogs.shown()[0].labels, QStringList{u"عملیات بدرستی انجام شد."_s});
}

TEST_F(UPropertisTest, FormShowReadsHostAndInternetState)
{
    // Loopback plays the internet host, so the result does not depend on the machine's network.
    form.InternetProbeHost = u"127.0.0.1"_s;
    form.InternetProbePort = server.serverPort();
    form.FormShow();
    EXPECT_EQ(form.LPCName->text(), QHostInfo::localHostName());
    EXPECT_FALSE(form.LPCIP->text().isEmpty());
    EXPECT_FALSE(form.LOs->text().isEmpty());
    EXPECT_EQ(form.LInternet->text(), u" ارتباط با اینترنت برقرار است"_s);

    form.InternetProbePort = closedPort();
    // A second FormShow must probe again and replace the earlier text.
    form.FormShow();
    EXPECT_EQ(form.LInternet->text(), u" ارتباط با اینترنت برقرار نیست"_s);
}

TEST_F(UPropertisTest, FindIPPutsTheNamesIPv4AddressInTheBox)
{
    form.Cx_Name->setText(u"localhost"_s);
    form.B_FindIPClick();
    EXPECT_EQ(form.Cx_IP->text(), u"127.0.0.1"_s);

    form.Cx_Name->clear();
    form.B_FindIPClick();
    EXPECT_EQ(form.Cx_IP->text(), u"..."_s);
}

TEST_F(UPropertisTest, RemoteSupportIsNotAvailable)
{
    ScriptedDialogs dialogs;
    dialogs.answer(MrClose);
    form.B_RemoteSupportClick();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].labels,
              QStringList{u"برنامه پشتیبانی از راه دور در این نسخه در دسترس نیست."_s});
}

TEST_F(UPropertisTest, OpensTheProgramFolderOnlyWhenItExists)
{
    QStringList opened;
    // Records the path instead of opening a window. The second click names a missing folder and
    // must add nothing.
    form.OpenFolder = [&](const QString& f) { opened += f; };
    form.ProgramFolder = folder.path();
    form.B_OpenFolderClick();
    form.ProgramFolder = folder.filePath(u"missing"_s);
    form.B_OpenFolderClick();
    EXPECT_EQ(opened, QStringList{folder.path()});
}

TEST_F(UPropertisTest, CloseAnswersCancelAndDefaultsAreThoseOfTheForm)
{
    // A new form, because SetUp has already changed the boxes of the fixture's own.
    TFPropertis fresh;
    EXPECT_EQ(fresh.windowTitle(), u"ايجاد و اصلاح"_s);
    EXPECT_EQ(fresh.Cx_Port->text(), u"1433"_s);
    EXPECT_EQ(fresh.Cx_IP->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(fresh.CxResualt->layoutDirection(), Qt::LeftToRight);
    // Goes through the button, so the wiring of its signal is tested as well.
    fresh.B_Close->click();
    EXPECT_EQ(fresh.result(), MrCancel);
}

} // namespace
