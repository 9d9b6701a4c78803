// The debtors list's SMS: the counting pass with the service's mobile rule, and the texts of one hand-over;
// the chart's bar lengths.
#include "finreports/PartyListTools.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace finreports;

namespace
{

// The service's rule, each message recorded as shown.
struct RecordingCheck {
    // Messages the service's rule returned, in order; a number refused without a message leaves no
    // entry.
    QStringList shown;
    // Every number handed to the rule, accepted or not, so that a repeated check can be seen.
    QStringList checked;
    // The returned callback holds a pointer to this recorder, so the recorder must live as long as
    // the callback is used.
    MobileNumberCheck check()
    {
        return [this](const QString& mobile) {
            checked << mobile;
            const sms::MobileCheck c = sms::CheckMobileNumberText(mobile);
            if (!c.message.isEmpty())
                shown << c.message;
            return c.ok;
        };
    }
};

// Builds a row whose defaults suit the counting cases. The balance is raw ten-thousandths, so
// 750'0000 is 750 units, and the title stays empty unless given.
DebtorSmsRow row(bool ticked, const QVariant& mobile, const QString& name = u"نام"_s,
                 qint64 balance = 750'0000, const QString& title = {})
{
    return {ticked, mobile, name, title, Currency::fromRaw(balance)};
}

TEST(DebtorSms, TheCountingPassKeepsTickedRowsWithAnAcceptedMobile)
{
    struct Case {
        const char* what;
        QVector<DebtorSmsRow> rows;
        QStringList mobiles;
        int messages;
    };
    // A null that still has the string type, so the row carries no number but the variant is not
    // an invalid one.
    const QVariant none(QMetaType::fromType<QString>());
    // A refusal may be silent or carry a message: ten characters give none, eleven with the wrong
    // start give one. Accepted numbers keep the order of the rows and are not sorted.
    for (const Case& c : {
             Case{"a 10-character number is skipped silently", {row(true, u"0912123456"_s)}, {}, 0},
             Case{
                 "11 characters not starting 09 show the message once", {row(true, u"08121234567"_s)}, {}, 1},
             Case{"no mobile", {row(true, none)}, {}, 0},
             Case{"not ticked", {row(false, u"09121234567"_s)}, {}, 0},
             Case{"in data order",
                  {row(true, u"09120000002"_s), row(false, u"09120000003"_s), row(true, u"09120000001"_s)},
                  {u"09120000002"_s, u"09120000001"_s},
                  0},
         }) {
        // A new recorder for each case, so messages and checked numbers do not add up across
        // cases.
        RecordingCheck rec;
        const DebtorSmsBatch b = DebtorSmsMessages(c.rows, u"x"_s, {}, rec.check());
        EXPECT_EQ(b.mobiles, c.mobiles) << c.what;
        EXPECT_EQ(b.texts.size(), b.mobiles.size()) << c.what;
        EXPECT_EQ(rec.shown.size(), c.messages) << c.what;
        // A set drops repeats, so equal sizes mean no number was checked twice. A second check of
        // a refused number would show its message again.
        EXPECT_EQ(QSet<QString>(rec.checked.cbegin(), rec.checked.cend()).size(), rec.checked.size())
            << c.what << ": each number checked once";
    }
}

TEST(DebtorSms, TheNameIsThePrintTitleOrTheRowsNameAndTheBalanceIsPlain)
{
    RecordingCheck rec;
    StatementSmsValues common;
    common.company = u"شرکت"_s;
    const DebtorSmsBatch b =
        DebtorSmsMessages({row(true, u"09121234567"_s, u"علي"_s, 750'0000),
                           row(true, u"09121234568"_s, u"رضا"_s, 1234567'5000, u"آقاي رضا"_s)},
                          u"{GName} {Mandeh}"_s, common, rec.check());
    ASSERT_EQ(b.texts.size(), 2);
    // This row has no title, so its own name is used; the next row's title replaces its name.
    // Balances have no digit grouping and no trailing zeros: 1234567'5000 raw becomes 1234567.5.
    EXPECT_EQ(b.texts[0], u"علي 750"_s);
    EXPECT_EQ(b.texts[1], u"آقاي رضا 1234567.5"_s);
    // A template without placeholders goes unchanged to every counted party.
    const DebtorSmsBatch same = DebtorSmsMessages({row(true, u"09121234567"_s), row(true, u"09121234568"_s)},
                                                  u"ثابت"_s, common, rec.check());
    EXPECT_EQ(same.texts, (QStringList{u"ثابت"_s, u"ثابت"_s}));
    EXPECT_EQ(DebtorSmsMessages({row(true, u"09121234567"_s)}, u"{CoName}"_s, common, rec.check()).texts,
              QStringList{u"\rشرکت"_s});
}

TEST(PartyListChart, EachBarIsItsBalanceOverTheLargest)
{
    // Shares are taken of the largest balance, not of the total: with 800 the largest, 200 gives
    // 0.25 and 400 gives 0.5. With -100 and 300 the negative one is held at 0 and 300 gives 1.
    const struct {
        QVector<qint64> balances;
        QVector<double> shares;
    } cases[] = {
        {{800'0000, 200'0000, 400'0000}, {1.0, 0.25, 0.5}},
        {{0, 0}, {0.0, 0.0}},      // nothing to draw: no bar, no division by zero
        {{-100, 300}, {0.0, 1.0}}, // a balance below zero draws no bar
        {{}, {}},
    };
    for (const auto& c : cases) {
        engine::ResultSet rows;
        // The balance is column 1, which the last check reads back by position. The share is
        // appended after the existing columns, so their positions do not move.
        rows.columns = {u"G_Name"_s, u"mandeh"_s};
        for (qint64 b : c.balances)
            rows.rows << engine::Row{u"x"_s, b};
        const engine::ResultSet out = chartRows(rows, u"mandeh"_s);
        // The share column is added even when there are no rows, as the empty case requires.
        ASSERT_EQ(out.columns.last(), u"ChartShare"_s);
        ASSERT_EQ(out.rowCount(), c.shares.size());
        for (int i = 0; i < c.shares.size(); ++i) {
            EXPECT_DOUBLE_EQ(out.rows[i].last().toDouble(), c.shares[i]);
            EXPECT_EQ(out.rows[i][1].toLongLong(), c.balances[i]) << "the rows stay as they were";
        }
    }
}

} // namespace
