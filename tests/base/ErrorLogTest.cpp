#include "base/ErrorLog.h"
#include "base/SolarDate.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace
{

class ErrorLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(u"outlet.log"_s);
        SetErrorLogFileName(path);
        saved = processFormatSettings();
    }
    void TearDown() override
    {
        SetErrorLogFileName({});
        setProcessFormatSettings(saved);
    }
    QByteArray contents() const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString path;
    FormatSettings saved;
};

const QByteArray kSeparator = QByteArray(83, '-') + "\r\n";

TEST_F(ErrorLogTest, CreatesTheLogAndAppendsTwoLineEntries)
{
    FormatSettings s = processFormatSettings();
    s.shortDateFormat = u"YYYY/MM/DD"_s;
    s.longTimeFormat = u"hh:nn:ss"_s;
    setProcessFormatSettings(s);

    const QDateTime before = QDateTime::currentDateTime();
    LogFormError(u"TFKala"_s, std::runtime_error("کالا تکراری است"));
    LogError(u"FDM1.MSConnection"_s, u"line one\r\nline two"_s);
    LogFormError(kUnhandledErrorSource, u"boom"_s);
    const QDateTime after = QDateTime::currentDateTime();

    const QByteArray log = contents();
    // Stamps are read back and must lie between the two clock readings.
    static const QRegularExpression entryPattern(
        u"^Occure an error in (Form )?:\\((.*?)\\) On:(\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}):"_s);
    QList<QByteArray> entries;
    for (qsizetype from = 0; from < log.size();) {
        const qsizetype end = log.indexOf(kSeparator, from);
        ASSERT_GE(end, 0) << "an entry without its separator";
        entries << log.mid(from, end + kSeparator.size() - from);
        from = end + kSeparator.size();
    }
    ASSERT_EQ(entries.size(), 3);
    const QString stamp =
        QString::fromUtf8(entries[0]).mid(u"Occure an error in Form :(TFKala) On:"_s.size(), 19);
    const QDateTime when = QDateTime::fromString(stamp, u"yyyy/MM/dd HH:mm:ss"_s);
    ASSERT_TRUE(when.isValid()) << qPrintable(stamp);
    EXPECT_LE(when, after);
    EXPECT_GE(when.addSecs(1), before);

    const QByteArray s8 = stamp.toUtf8();
    EXPECT_EQ(entries[0], "Occure an error in Form :(TFKala) On:" + s8.left(19) + ":" +
                              u"کالا تکراری است"_s.toUtf8() + "\r\n" + kSeparator);
    EXPECT_TRUE(QString::fromUtf8(entries[1]).contains(entryPattern));
    EXPECT_TRUE(entries[1].startsWith("Occure an error in :(FDM1.MSConnection) On:"));
    EXPECT_TRUE(entries[1].endsWith(":line one\r\nline two\r\n" + kSeparator));
    EXPECT_TRUE(entries[2].startsWith("Occure an error in Form :(-----------------------------) On:"));
}

TEST_F(ErrorLogTest, AFailedWriteRaises)
{
    SetErrorLogFileName(dir.filePath(u"missing-folder/outlet.log"_s));
    EXPECT_THROW(LogError(u"x"_s, u"y"_s), ErrorLogFailure);
}

TEST_F(ErrorLogTest, DefaultsToTheExecutableNameWithLogSuffix)
{
    SetErrorLogFileName({});
    const QString exe = QCoreApplication::applicationFilePath();
    EXPECT_EQ(ErrorLogFileName(),
              exe.left(exe.lastIndexOf(u'/') + 1) + QFileInfo(exe).completeBaseName() + u".log"_s);
}

// Two processes writing many long entries at once: every entry stays whole.
TEST_F(ErrorLogTest, EntriesOfTwoProcessesNeverInterleave)
{
    constexpr int kEntries = 200;
    constexpr int kBody = 6000; // far beyond what one pipe write keeps whole
    if (qEnvironmentVariableIsSet("OUTLET_ERRORLOG_WRITER")) {
        // The child's part: write entries to the parent's log and leave.
        const QString who = qEnvironmentVariable("OUTLET_ERRORLOG_WRITER");
        SetErrorLogFileName(qEnvironmentVariable("OUTLET_ERRORLOG_PATH"));
        for (int i = 0; i < kEntries; ++i)
            LogError(who, QString(kBody, who.at(0)));
        return;
    }
    QProcess writers[2];
    const char* names[2] = {"A", "B"};
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"OUTLET_ERRORLOG_WRITER"_s, QString::fromLatin1(names[i]));
        env.insert(u"OUTLET_ERRORLOG_PATH"_s, path);
        // The writer runs this one case, whichever shard of the suite started it.
        env.remove(u"GTEST_TOTAL_SHARDS"_s);
        env.remove(u"GTEST_SHARD_INDEX"_s);
        writers[i].setProcessEnvironment(env);
        writers[i].start(QCoreApplication::applicationFilePath(),
                         {u"--gtest_filter=ErrorLogTest.EntriesOfTwoProcessesNeverInterleave"_s});
    }
    for (QProcess& w : writers) {
        ASSERT_TRUE(w.waitForFinished(120000));
        ASSERT_EQ(w.exitCode(), 0) << w.readAllStandardError().constData();
    }

    const QByteArray log = contents();
    int counts[2] = {0, 0};
    for (qsizetype from = 0; from < log.size();) {
        const qsizetype end = log.indexOf(kSeparator, from);
        ASSERT_GE(end, 0);
        const QByteArray entry = log.mid(from, end - from);
        from = end + kSeparator.size();
        ASSERT_TRUE(entry.startsWith("Occure an error in :(A) On:") ||
                    entry.startsWith("Occure an error in :(B) On:"));
        const char who = entry[21];
        ASSERT_TRUE(entry.endsWith(":" + QByteArray(kBody, who) + "\r\n")) << "a torn entry of " << who;
        ++counts[who - 'A'];
    }
    EXPECT_EQ(counts[0], kEntries);
    EXPECT_EQ(counts[1], kEntries);
}

} // namespace
