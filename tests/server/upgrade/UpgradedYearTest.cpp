#include "LevelFixture.h"

#include "server/core/Installation.h"
#include "server/invoices/MoneyVoucherFixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace upgraded_year
{

// The issuing fixture's installation, whose year is then replaced by a first-level set with documents.
class UpgradedYearTest : public invoice_money_voucher::MoneyVoucherFixture
{
protected:
    void restoreOlderYear()
    {
        db.reset();
        const QString set = testsupport::levels::sourcePath(testsupport::levels::kDocumentsYear);
        const engine::BackupHeader header = inst->engine().readBackupHeader(set);
        ASSERT_LT(header.schemaPatch, server::core::yearLevel() + 1);
        ASSERT_GE(header.schemaPatch, engine::schemas().levels(engine::DatabaseKind::Year).first);
        inst->engine().restore(set, u"Shop_1403"_s);
        db = inst->connect(u"Shop_1403"_s);
    }
    qint64 sum(const engine::ResultSet& r, const QString& column)
    {
        qint64 total = 0;
        const int i = r.columnIndex(column);
        for (const engine::Row& row : r.rows)
            total += row[i].toLongLong();
        return total;
    }
};

// A backup set of an older year with issued invoices, a money voucher and their vouchers restores, is
// brought to the program's level, then issues a sale that posts, and the trial balance agrees with the
// voucher lines.
TEST_P(UpgradedYearTest, AnOlderYearWithDocumentsRestoresUpgradesAndTakesASale)
{
    restoreOlderYear();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(engine::databaseLevel(*db), server::core::yearLevel());
    EXPECT_EQ(db->scalar(u"SELECT PatchNu FROM VerUpdD ORDER BY RID DESC LIMIT 1"_s).toString().trimmed(),
              QString::number(server::core::yearLevel()));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FO"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Vajh"_s), 1);
    const qint64 lines = count(u"SELECT COUNT(*) FROM Sanad"_s);
    EXPECT_GT(lines, 4);
    // The goods rows' stock figures are filled in from the notes the older year holds.
    EXPECT_GT(count(u"SELECT COUNT(*) FROM KalaId WHERE Q_FO > 0"_s), 0);
    for (const engine::Row& d : db->call(u"Check_StockConsistency;1"_s).resultSets.value(0).rows)
        EXPECT_FALSE(d[0].toString().startsWith(u"KalaId."_s))
            << d[0].toString().toStdString() << " " << d[1].toString().toStdString();

    const Doc d = doc({at(kB, 1, 2500)});
    const engine::ProcResult r = issue(Kind::Sale, d.header, 12);
    ASSERT_GT(r.returnValue, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_FO"_s), 3);
    EXPECT_GT(count(u"SELECT COUNT(*) FROM Sanad"_s), lines);
    EXPECT_FALSE(voucherLines(r.returnValue).empty());

    const engine::ResultSet taraz =
        db->call(u"usp_RepTarazF"_s,
                 {{u"Level"_s, 1}, {u"S_Kind"_s, 0}, {u"WithCloseVoucher"_s, 1}, {u"S_Type"_s, 1}})
            .resultSets.value(0);
    const qint64 debit = db->scalar(u"SELECT SUM(BEDEH) FROM Sanad"_s).toLongLong();
    const qint64 credit = db->scalar(u"SELECT SUM(BESTAN) FROM Sanad"_s).toLongLong();
    EXPECT_GT(debit, 0);
    EXPECT_EQ(debit, credit);
    EXPECT_EQ(sum(taraz, u"Bedeh"_s), debit);
    EXPECT_EQ(sum(taraz, u"Bestan"_s), credit);
    EXPECT_EQ(sum(taraz, u"Mandeh_Bedeh"_s), sum(taraz, u"Mandeh_bestan"_s));

    // A step that changes a derived table rebuilds it from the rows it sums, whatever it held.
    const QString day = u"SELECT COUNT(*), SUM(Bedeh), SUM(Bestan) FROM Taraz_Day"_s;
    const engine::Row summed = db->query(day).rows.value(0);
    ASSERT_GT(summed.value(0).toInt(), 0);
    db->exec(u"DELETE FROM Taraz_Day WHERE Bedeh > 0"_s);
    engine::UpgradeOptions options;
    options.levels = engine::schemas().levels(engine::DatabaseKind::Year);
    options.levels.steps << engine::SchemaStep{
        options.levels.newest() + 1, u"rebuilds the day totals"_s, {}, {}, {}, {}, {u"Taraz_Day"_s}};
    db.reset();
    engine::upgradeDatabase(inst->engine(), u"Shop_1403"_s, engine::DatabaseKind::Year, options);
    db = inst->connect(u"Shop_1403"_s);
    EXPECT_EQ(db->query(day).rows.value(0), summed);
}

OUTLET_ON_ALL_ENGINES(UpgradedYearTest);

} // namespace upgraded_year
