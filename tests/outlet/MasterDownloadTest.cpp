// The master data received from the head office, against the stand-in on loopback on both engines: the
// change list's passes, the announcement in batches, the acknowledgement, the apply of each kind with its
// mark, the entries offered again, the alternate codes and the price list.
#include "OutletYearFixture.h"
#include "SyncFaultHarness.h"

#include "base/DataProtection.h"
#include "core/TestWorkstation.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM_Outlet.h"
#include "outlet/sync/MasterDownload.h"
#include "outlet/sync/OutletSyncData.h"
#include "server/Modules.h"
#include "server/core/InstallationKeys.h"
#include "support/TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using engine::EngineKind;
using headoffice::FaultKind;
using testsupport::TestWorkstation;

namespace masterdownloadtest
{

using outlettest::Recorder;

// Later ids change later: 09:mm:ss from the id.
QString clockOf(int id)
{
    // The division gives the minutes and the remainder the seconds, each padded to two digits, so
    // the text sorts like the number: id 75 gives 09:01:15 and id 450 gives 09:07:30. The minutes
    // stay below 60 for ids under 3600.
    return u"09:%1:%2"_s.arg(id / 60, 2, 10, QChar(u'0')).arg(id % 60, 2, 10, QChar(u'0'));
}

// A change-list entry of `kind` with its row; `row` is the row's JSON (RowID added).
QJsonObject change(int id, const char* kind, const QString& code, const char* edtKind, const QJsonObject& row,
                   const QString& time = {})
{
    // The id is written into a copy of the row and into the entry, so the two halves of a change
    // carry the same RowID and can be matched to each other.
    QJsonObject r = row;
    r[u"RowID"_s] = id;
    // The date is the same for all changes, so two entries differ in age by their time alone.
    // Passing `time` gives several entries one moment, which takes that order away.
    return QJsonObject{{u"entry"_s, QJsonObject{{u"RowID"_s, id},
                                                {u"ObjKind"_s, QString::fromLatin1(kind)},
                                                {u"ObjCode"_s, code},
                                                {u"EdtKind"_s, QString::fromLatin1(edtKind)},
                                                {u"EdtDate"_s, u"2026-12-01"_s},
                                                {u"EdtTime"_s, time.isEmpty() ? clockOf(id) : time}}},
                       {u"row"_s, r}};
}

// The unit's id is a number here, while the entry that carries the row names the same unit as text
// in ObjCode. A test has to pass both with the same value.
QJsonObject unitRow(const char* rowKind, int id, const QString& name)
{
    return {{u"RowKind"_s, QString::fromLatin1(rowKind)},
            {u"Unit_ID"_s, id},
            {u"Unit_Name"_s, name},
            {u"Unit_PointFlag"_s, false}};
}

// Level 1 is a group with an empty parent and level 2 a section that names its group in GI_PCode.
// The row is a creation in every use, since RowKind is fixed to "N".
QJsonObject groupRow(const QString& code, int level, const QString& name, const QString& parent)
{
    return {{u"RowKind"_s, u"N"_s},
            {u"GI_Code"_s, code},
            {u"GI_Lvl"_s, level},
            {u"GI_Name"_s, name},
            {u"GI_PCode"_s, parent}};
}

// Whatever the code, the item sits in section 01001 and has unit 1 as both its units, so a change
// list with goods needs the entries of goodsBase() before them. The duty is fixed at 3, which lets
// a test see when it is dropped. Box and tax are text and default to "0".
QJsonObject goodsRow(const char* rowKind, const QString& code, const QString& name,
                     const QString& box = u"0"_s, const QString& tax = u"0"_s)
{
    return {{u"RowKind"_s, QString::fromLatin1(rowKind)},
            {u"K_Code"_s, code},
            {u"K_Name1"_s, name},
            {u"K_GI"_s, u"01001"_s},
            {u"U_Code1"_s, 1},
            {u"U_Code2"_s, 1},
            {u"K_NuInBox"_s, box},
            {u"TaxRate"_s, tax},
            {u"DutyRate"_s, u"3"_s},
            {u"Active"_s, true},
            {u"Point_Flag"_s, false}};
}

// The row kind is called RKind here, unlike the RowKind of units, groups and goods. The password
// travels as plain text, so a test can tell whether the stored value was sealed.
QJsonObject partyRow(const char* rowKind, const QString& code, const QString& name)
{
    return {{u"RKind"_s, QString::fromLatin1(rowKind)},
            {u"Guy_Code"_s, code},
            {u"G_Name"_s, name},
            {u"G_Kind"_s, 1},
            {u"G_Credit"_s, u"0"_s},
            {u"G_RFIDPass"_s, u"1234"_s}};
}

class MasterDownloadTest : public outlettest::OutletYearFixture
{
protected:
    void SetUp() override
    {
        OutletYearFixture::SetUp();
        setChanges({});
        writeOptionsForStandIn();
        // Warehouse '1' is added only when the year lacks it, so the statement does no harm on a
        // year that already has one. The demo list's test counts inventory rows under this code.
        year->exec(uR"sql(
            INSERT INTO AnbarId (A_Code, A_Name) SELECT '1', 'انبار'
            WHERE NOT EXISTS (SELECT 1 FROM AnbarId WHERE A_Code = '1'))sql"_s);
    }

    // The stand-in's outlet, its change list and the extra parts of its state.
    void setChanges(const QJsonArray& changes, QJsonObject more = {})
    {
        // `more` is taken by value, so these two keys are written into a copy. They replace any
        // "outlets" or "changes" the caller passed, which is what lets a whole scenario be handed
        // in as `more`.
        more[u"outlets"_s] = QJsonArray{QJsonObject{{u"code"_s, 1},
                                                    {u"user"_s, u"outlet1"_s},
                                                    {u"password"_s, u"demo-pass"_s},
                                                    {u"config"_s, QJsonObject{{u"OzActState"_s, u"N"_s}}}}};
        more[u"changes"_s] = changes;
        // The state is replaced as a whole, not merged: prices and discount items put in earlier
        // are gone after this call, so a test sets them after setChanges() and not before.
        // acknowledgeAnnouncedOnly is set after load(), so the loaded scenario has no say in it.
        ho().withState([&](headoffice::State& s) {
            s = headoffice::State();
            s.version = engine::kProgramVersion;
            s.load(more);
            s.acknowledgeAnnouncedOnly = true;
        });
    }

    // The unit, group and section goods need.
    static QJsonArray goodsBase()
    {
        // The ids 1 to 3 are taken here, so a test's own entries start at 4. The group 01 comes
        // before its section 01001, because the section names it as parent.
        return {change(1, "Unit", u"1"_s, "New", unitRow("N", 1, u"عدد"_s)),
                change(2, "GIKala", u"01"_s, "New", groupRow(u"01"_s, 1, u"خواربار"_s, {})),
                change(3, "GIKala", u"01001"_s, "New", groupRow(u"01001"_s, 2, u"برنج"_s, u"01"_s))};
    }

    // The batches come back in the order they were received, and that covers both uses of the
    // operation: the announcement before a kind's rows are asked for and the one before an
    // acknowledgement. Skipping empty parts makes an empty id text an empty batch, not a batch
    // with one empty id.
    QList<QStringList> announcedBatches() const
    {
        QList<QStringList> batches;
        for (const headoffice::Received& r : s_ho->peer().received())
            if (r.operation == u"AppendExcludeIDs"_s)
                batches << r.value(u"excludeIDs"_s).split(u',', Qt::SkipEmptyParts);
        return batches;
    }

    // The counting is done by the SQL; this reads the single value of the answer as a 64-bit
    // number, with optional named parameters.
    qint64 count(const QString& sql, const engine::Params& p = {})
    {
        return year->scalar(sql, p).toLongLong();
    }
};

// Two items cover the two sides of the conversion: one with a box of 12 and a tax of 9, one with
// neither. The rest of the test follows the calls: how often the list and the alternate codes are
// asked for, and that both sides end with nothing pending.
TEST_P(MasterDownloadTest, GoodsArriveInPassesAndTheAlternateCodesOnce)
{
    QJsonArray changes = goodsBase();
    // The name is written with the Arabic yeh and kaf and ends in a quote. The letters have to
    // arrive as their Persian forms, and the quote has to pass through the SQL as part of the
    // name.
    changes << change(4, "Kala", u"01001001"_s, "New",
                      goodsRow("N", u"01001001"_s, u"چاي كيسه"_s + u"'"_s, u"12"_s, u"9"_s));
    // The entry says "Edit" while its row says "N", and the item does not exist yet. That it is
    // there afterwards shows that the row's own kind decides between creating and editing.
    changes << change(5, "Kala", u"01001002"_s, "Edit",
                      goodsRow("N", u"01001002"_s, u"قند"_s, u"0"_s, u"0"_s));
    setChanges(changes, {{u"alternateCodes"_s, QJsonArray{QJsonObject{{u"K_Code"_s, u"01001001"_s},
                                                                      {u"K_OCode"_s, u"ALT-1"_s}}}}});
    year->exec(u"UPDATE Users SET Vi_Kala = 'ALL'"_s);
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    ASSERT_TRUE(master.GetKalaListFromCenter()) << r.bad.join(u" | "_s).toStdString();

    const engine::ResultSet tea = year->query(uR"sql(
        SELECT K_Name1, U_Code2, K_NuInBox, R_Unit1_2, HasTax, TaxRate, DutyRate FROM KalaId
        WHERE K_Code = '01001001')sql"_s);
    ASSERT_EQ(tea.rows.size(), 1);
    // The two letters replaced, the quote kept.
    EXPECT_EQ(tea.value(0, u"K_Name1"_s).toString(), u"چای کیسه'"_s);
    // The second unit is kept because the box holds 12 of the first.
    EXPECT_EQ(tea.value(0, u"U_Code2"_s).toInt(), 1);
    EXPECT_DOUBLE_EQ(tea.value(0, u"K_NuInBox"_s).toDouble(), 12);
    // The ratio is one divided by the box content, rounded to three decimals: 1 / 12 = 0.0833
    // becomes 0.083.
    EXPECT_DOUBLE_EQ(tea.value(0, u"R_Unit1_2"_s).toDouble(), 0.083);
    EXPECT_EQ(tea.value(0, u"HasTax"_s).toInt(), 1);
    EXPECT_DOUBLE_EQ(tea.value(0, u"DutyRate"_s).toDouble(), 3);
    const engine::ResultSet sugar = year->query(uR"sql(
        SELECT U_Code2, K_NuInBox, R_Unit1_2, HasTax, TaxRate, DutyRate FROM KalaId WHERE K_Code = '01001002')sql"_s);
    ASSERT_EQ(sugar.rows.size(), 1);
    // With a box of 0 there is no second unit: the 1 that was sent is stored as NULL, and the
    // ratio is 0 instead of a division by zero.
    EXPECT_TRUE(sugar.value(0, u"U_Code2"_s).isNull());
    EXPECT_DOUBLE_EQ(sugar.value(0, u"R_Unit1_2"_s).toDouble(), 0);
    EXPECT_EQ(sugar.value(0, u"HasTax"_s).toInt(), 0);
    EXPECT_DOUBLE_EQ(sugar.value(0, u"DutyRate"_s).toDouble(), 0); // no tax, no duty either
    // "ALL" stays "ALL".
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Users WHERE Vi_Kala <> 'ALL'"_s), 0);

    EXPECT_EQ(ho().calls(u"ws_CntObjList"_s), 2);       // the list, then the empty one
    EXPECT_EQ(ho().calls(u"ws_GetKalaOCodeList"_s), 1); // once, after the passes
    EXPECT_EQ(ho().calls(u"ws_GetKSazandeh"_s), 0);     // a kind without entries is not asked for
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaOCode WHERE K_OCode = 'ALT-1'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzEdtObject"_s), 0);
    EXPECT_TRUE(ho().withState([](headoffice::State& s) { return s.changes.isEmpty(); }));
}

TEST_P(MasterDownloadTest, AnEmptyListAcknowledgesTheLeftoversFirst)
{
    year->exec(uR"sql(
        INSERT INTO OzEdtObject (CntID, EdtKind, ObjKind, ObjCode, EdDate, EdTime, DoAct)
        VALUES (41, 'New', 'Unit', '7', '2026-12-01', '08:00:00', 1), (42, 'New', 'Unit', '8', '2026-12-01', '08:00:01', 0))sql"_s);
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    ASSERT_TRUE(master.GetKalaListFromCenter());
    EXPECT_EQ(announcedBatches(), (QList<QStringList>{{u"41"_s}})); // only the applied one
    const QList<headoffice::Received> got = ho().received();
    // Both indexes start at -1 for "not seen" and keep the first match only. The assertion on
    // `ack` comes first because -1 would pass the comparison below; a missing list call fails
    // there by itself, since `list` would still be -1.
    qsizetype ack = -1, list = -1;
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (got[i].operation == u"DoUpdateUbject"_s && ack < 0)
            ack = i;
        if (got[i].operation == u"ws_CntObjList"_s && list < 0)
            list = i;
    }
    ASSERT_GE(ack, 0);
    EXPECT_LT(ack, list);
    // Both rows are gone, including 42, which was never announced as applied.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzEdtObject"_s), 0);
    EXPECT_EQ(ho().calls(u"ws_GetKalaOCodeList"_s), 0); // no goods entry came
}

TEST_P(MasterDownloadTest, FourHundredFiftyIdsGoAsThreeBatches)
{
    // All 450 entries carry the same time, so neither their order nor the split into batches can
    // lean on the clock. With 200 ids to a batch, 450 makes two full ones and a rest of 50.
    QJsonArray changes;
    for (int i = 1; i <= 450; ++i)
        changes << change(i, "Unit", QString::number(i), "New", unitRow("N", i, u"واحد %1"_s.arg(i)),
                          u"09:00:00"_s);
    setChanges(changes);
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    ASSERT_TRUE(master.GetKalaListFromCenter()) << r.bad.join(u" | "_s).toStdString();
    const QList<QStringList> batches = announcedBatches();
    // The kind's announcement, then the acknowledgement's: 200, 200, 50 each time.
    ASSERT_GE(batches.size(), 6);
    // The starts of the two announcements: batches 0 to 2 belong to the first and 3 to 5 to the
    // second. The assertion on six batches keeps these indexes in range.
    for (int i : {0, 3}) {
        EXPECT_EQ(batches[i].size(), 200);
        EXPECT_EQ(batches[i + 1].size(), 200);
        EXPECT_EQ(batches[i + 2].size(), 50);
    }
    // Splitting the ids does not split the result: every one of the 450 units is there after the
    // download.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Unit1"_s), 450);
}

// The ids are announced before the rows of a kind are fetched, and the answer tells how many the
// head office holds. One id was sent and 0 is answered, so the numbers differ and the download
// stops before asking for the units.
TEST_P(MasterDownloadTest, AnnouncementHeldShortIsNotOk)
{
    setChanges(QJsonArray{change(1, "Unit", u"1"_s, "New", unitRow("N", 1, u"عدد"_s))});
    // The head office says it holds no id: the kind is not downloaded, nothing is applied.
    ho().script({u"AppendExcludeIDs"_s, 0, FaultKind::Code, 0});
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    EXPECT_FALSE(master.GetKalaListFromCenter());
    EXPECT_EQ(ho().calls(u"ws_GetUnitList"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Unit1"_s), 0);
    // The failure is looked for in the error log; the unit list was not called at all, so no later
    // step could have written it.
    EXPECT_TRUE(r.bad.contains(u"بروز خطا در ارسال لیست درخواست جهت مرکز"_s));
}

TEST_P(MasterDownloadTest, FewerRowsThanEntriesApplyNothing)
{
    QJsonArray changes;
    for (int i = 1; i <= 5; ++i)
        changes << change(i, "Unit", QString::number(i), "New", unitRow("N", i, u"واحد %1"_s.arg(i)));
    // The fifth entry stays in the change list but loses its row, so five are announced and four
    // rows come back. toObject() returns a copy, which is why the changed object is written back
    // into the array.
    QJsonObject noRow = changes[4].toObject();
    noRow.remove(u"row"_s);
    changes[4] = noRow;
    setChanges(changes);
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    EXPECT_FALSE(master.GetKalaListFromCenter());
    // The text about the units is expected among the ordinary log lines, not the errors, while the
    // user sees exactly one message about the download as a whole.
    EXPECT_TRUE(r.good.contains(u"خطا در دریافت اطلاعات واحد های کالا ."_s));
    EXPECT_EQ(r.messages, QStringList{u"خطا در فراخوانی اطلاعات کالاها از مرکز"_s});
    // The four rows that did arrive are not applied either: the number is checked before the first
    // row is touched.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Unit1"_s), 0);
}

TEST_P(MasterDownloadTest, RefusedAcknowledgementKeepsTheRowsAndTheirChangeKinds)
{
    // The four entries have different change kinds but all their rows say "N", so four units are
    // created. The change kinds matter only for how they are stored in the outlet's list.
    setChanges(QJsonArray{change(1, "Unit", u"1"_s, "Edit", unitRow("N", 1, u"عدد"_s)),
                          change(2, "Unit", u"2"_s, "N", unitRow("N", 2, u"کیلو"_s)),
                          change(3, "Unit", u"3"_s, "Delete", unitRow("N", 3, u"متر"_s)),
                          change(4, "Unit", u"4"_s, "X", unitRow("N", 4, u"بسته"_s))});
    // The answer of the acknowledgement and the entries it leaves at the outlet: a negative answer
    // is a refusal and keeps all four, while 0 and 1 both count as accepted and clear the list.
    const struct {
        qint64 answer;
        qint64 rowsLeft;
    } cases[] = {{-1, 4}, {0, 0}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Entries kept by an earlier case would be counted in the next one, so the list is emptied
        // before each case. The units are left in place on purpose, since the count after the loop
        // shows that they were created once over the three runs.
        year->exec(u"DELETE FROM OzEdtObject"_s);
        ho().clearScript();
        ho().script({u"DoUpdateUbject"_s, 0, FaultKind::Code, c.answer});
        Recorder r;
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        OutletMasterDownload master(sync);
        // One pass is enough here. With more of them, entries that are still offered could be
        // fetched again, and the table would no longer show what a single acknowledgement left
        // behind.
        master.MaxPasses = 1;
        // The result is not looked at in this test; what counts is the state of the table
        // afterwards.
        master.GetKalaListFromCenter();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzEdtObject"_s), c.rowsLeft);
        if (c.rowsLeft) {
            const engine::ResultSet kinds = year->query(u"SELECT EdtKind FROM OzEdtObject ORDER BY CntID"_s);
            QStringList got;
            for (const engine::Row& row : kinds.rows)
                got << row[0].toString();
            // The stored forms in the order of the ids: "Edit" becomes "Edt", "N" becomes "New",
            // "Delete" becomes "Del", and the unknown "X" is kept as empty. The comparison with
            // QString() holds for NULL and for an empty text alike.
            EXPECT_EQ(got, (QStringList{u"Edt"_s, u"New"_s, u"Del"_s, QString()}));
            EXPECT_TRUE(r.messages.contains(u"خطا در بروزرسانی جدول object  ها در مرکز"_s));
        }
    }
    // Applied once, whatever the acknowledgements answered.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Unit1"_s), 4);
}

// Unit 5 is created, the edit of unit 9 finds no row, and unit 6 comes after it. The pass ends at
// the failure, but what was applied before it is still acknowledged, so the head office does not
// offer entry 1 again.
TEST_P(MasterDownloadTest, AnEditOfAMissingUnitStopsThePassAfterTheEarlierAreAcknowledged)
{
    setChanges(QJsonArray{change(1, "Unit", u"5"_s, "New", unitRow("N", 5, u"عدد"_s)),
                          change(2, "Unit", u"9"_s, "Edit", unitRow("E", 9, u"کیلو"_s)),
                          change(3, "Unit", u"6"_s, "New", unitRow("N", 6, u"متر"_s))});
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    EXPECT_FALSE(master.GetKalaListFromCenter());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Unit1 WHERE U_Code1 = 5"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Unit1 WHERE U_Code1 = 6"_s), 0);
    EXPECT_EQ(announcedBatches().last(), QStringList{u"1"_s}); // the acknowledgement names the applied one
    const QList<int> left = ho().withState([](headoffice::State& s) {
        QList<int> ids;
        for (const headoffice::Change& c : s.changes)
            ids << int(c.entry.integer(u"RowID"_s));
        return ids;
    });
    EXPECT_EQ(left, (QList<int>{2, 3}));
    EXPECT_EQ(ho().calls(u"ws_GetKalaOCodeList"_s), 0);
}

// The same four changes are downloaded twice with different ids. An id check alone would not
// recognise them, so the second round has to find that the item and its visibility are already
// there.
TEST_P(MasterDownloadTest, EntriesOfferedAgainWithNewIdsChangeNothingTwice)
{
    QJsonArray changes = goodsBase();
    changes << change(4, "Kala", u"01001001"_s, "New", goodsRow("N", u"01001001"_s, u"چای"_s));
    setChanges(changes);
    // The column holds a comma-separated list of item codes. Starting from one code shows that the
    // new one is appended, and that it is not appended a second time.
    year->exec(u"UPDATE Users SET Vi_Kala = '01001000'"_s);
    {
        Recorder r;
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        OutletMasterDownload master(sync);
        ASSERT_TRUE(master.GetKalaListFromCenter()) << r.bad.join(u" | "_s).toStdString();
    }
    // The head office lost the acknowledgement and offers the same changes under new ids.
    QJsonArray again;
    for (const QJsonValue& v : changes) {
        QJsonObject c = v.toObject();
        QJsonObject e = c[u"entry"_s].toObject(), row = c[u"row"_s].toObject();
        // Entry 1 becomes 101 and so on. The row must get the same new id as its entry; kind,
        // code, date and time stay as they were, as they would when a lost acknowledgement makes
        // the head office offer the same change.
        e[u"RowID"_s] = e[u"RowID"_s].toInt() + 100;
        row[u"RowID"_s] = e[u"RowID"_s];
        c[u"entry"_s] = e;
        c[u"row"_s] = row;
        again << c;
    }
    setChanges(again);
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    ASSERT_TRUE(master.GetKalaListFromCenter()) << r.bad.join(u" | "_s).toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaId"_s), 1);
    // The number of users with the exact list is compared with the number of users, so one user
    // with a missing or a doubled code fails the test.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Users WHERE Vi_Kala = '01001000,01001001'"_s),
              count(u"SELECT COUNT(*) FROM Users"_s));
    EXPECT_TRUE(ho().withState([](headoffice::State& s) { return s.changes.isEmpty(); }));
}

// No step can apply the "Planet" entry, so it is never acknowledged and comes back with each list.
// The download has to notice that it makes no progress and end, while the known unit beside it is
// still created.
TEST_P(MasterDownloadTest, AnUnknownKindInEveryListEndsTheDownload)
{
    setChanges(QJsonArray{change(1, "Unit", u"1"_s, "New", unitRow("N", 1, u"عدد"_s)),
                          QJsonObject{{u"entry"_s, QJsonObject{{u"RowID"_s, 2},
                                                               {u"ObjKind"_s, u"Planet"_s},
                                                               {u"ObjCode"_s, u"9"_s},
                                                               {u"EdtKind"_s, u"New"_s},
                                                               {u"EdtDate"_s, u"2026-12-01"_s},
                                                               {u"EdtTime"_s, u"09:00:00"_s}}}}});
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    // An entry of an unknown kind is not a failure: the download reports success and leaves it
    // unapplied.
    EXPECT_TRUE(master.GetCntEdtObjFromCenter(TCntObjGroup::AllGroup));
    EXPECT_LE(ho().calls(u"ws_CntObjList"_s), 3);
    EXPECT_EQ(r.bad.filter(u"Planet"_s).size(), 1); // said once
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Unit1"_s), 1);
}

// Both received names are already held by other parties, so each one gets its own code appended.
// 'مشتری' becomes the name followed by 00901; the long name is cut first, 60 letters plus the 5
// digits of 00902, which makes 65.
TEST_P(MasterDownloadTest, PartiesAreCreatedVisibleAndTheirPasswordsSealed)
{
    year->exec(u"UPDATE Users SET Vi_Guys = NULL"_s);
    // Seventy times one letter, longer than the 60 that are kept when a code has to be appended.
    const QString longName = QString(70, QChar(0x0628));
    // The parties 00900 and 00903 hold the two names in advance. They are written directly and not
    // downloaded, so their codes must not show up in the users' lists below.
    year->exec(
        uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Kind) VALUES ('00900', 'مشتری', 1), ('00903', :L, 1))sql"_s,
        {{u"L"_s, longName}});
    setChanges(QJsonArray{change(1, "Guys", u"00901"_s, "New", partyRow("N", u"00901"_s, u"مشتری"_s)),
                          change(2, "Guys", u"00902"_s, "New", partyRow("N", u"00902"_s, longName))});
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    ASSERT_TRUE(master.GetGuysFromCenter()) << r.bad.join(u" | "_s).toStdString();
    // A name another party holds gets the code after it.
    EXPECT_EQ(year->scalar(u"SELECT G_Name FROM Guys WHERE Guy_Code = '00901'"_s).toString(),
              u"مشتری00901"_s);
    // Cut to 60 before the code.
    EXPECT_EQ(year->scalar(u"SELECT G_Name FROM Guys WHERE Guy_Code = '00902'"_s).toString(),
              longName.left(60) + u"00902"_s);
    // The row brought the password as plain "1234"; what is stored must be in the protected form.
    const QString pass = year->scalar(u"SELECT G_RFIDPass FROM Guys WHERE Guy_Code = '00901'"_s).toString();
    EXPECT_TRUE(platform::DataProtection::isProtected(pass)) << pass.toStdString();
    // The list starts as NULL and ends as '00901,00902': no leading comma, the codes in the order
    // of the entries, and nothing about the two parties that were there before.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Users WHERE Vi_Guys = '00901,00902'"_s),
              count(u"SELECT COUNT(*) FROM Users"_s));
}

TEST_P(MasterDownloadTest, TheAlternateCodesStayWhenTheirDownloadFails)
{
    QJsonArray changes = goodsBase();
    changes << change(4, "Kala", u"01001001"_s, "New", goodsRow("N", u"01001001"_s, u"چای"_s));
    // The first download stores NEW-1, which is the list that has to survive the failed second
    // one.
    setChanges(changes, {{u"alternateCodes"_s, QJsonArray{QJsonObject{{u"K_Code"_s, u"01001001"_s},
                                                                      {u"K_OCode"_s, u"NEW-1"_s}}}}});
    {
        Recorder r;
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        OutletMasterDownload master(sync);
        ASSERT_TRUE(master.GetKalaListFromCenter());
    }
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM KalaOCode WHERE K_OCode = 'NEW-1'"_s), 1);
    // The edit of an item is needed because the alternate codes are asked for only when a goods
    // entry came. This state has no alternate codes of its own, so NEW-1 can still be there
    // afterwards only if the old list was left alone.
    setChanges(
        QJsonArray{change(5, "Kala", u"01001001"_s, "Edit", goodsRow("E", u"01001001"_s, u"چای سبز"_s))});
    ho().script({u"ws_GetKalaOCodeList"_s, 0, FaultKind::SoapFault});
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    // The download fails as a whole because of the codes, yet the new name checked next stays: the
    // goods were applied before the codes were asked for and are not taken back.
    EXPECT_FALSE(master.GetKalaListFromCenter());
    EXPECT_EQ(year->scalar(u"SELECT K_Name1 FROM KalaId WHERE K_Code = '01001001'"_s).toString(),
              u"چای سبز"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaOCode WHERE K_OCode = 'NEW-1'"_s), 1); // the old list stays
    EXPECT_TRUE(r.bad.contains(u"خطا در فراخوانی کدهای فرعی"_s)) << r.bad.join(u" | "_s).toStdString();
}

TEST_P(MasterDownloadTest, PricesAreSetItemByItemAndStopAtTheFirstRefused)
{
    QJsonArray changes = goodsBase();
    // Three items, 01001001 to 01001003, with the entry ids 4 to 6 behind the three of
    // goodsBase().
    for (int i = 1; i <= 3; ++i)
        changes << change(3 + i, "Kala", u"0100100%1"_s.arg(i), "New",
                          goodsRow("N", u"0100100%1"_s.arg(i), u"کالا %1"_s.arg(i)));
    setChanges(changes);
    {
        Recorder r;
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        OutletMasterDownload master(sync);
        ASSERT_TRUE(master.GetKalaListFromCenter()) << r.bad.join(u" | "_s).toStdString();
    }
    const auto price = [](const char* code, const char* amount) {
        return QJsonObject{{u"K_Code"_s, QString::fromLatin1(code)},
                           {u"K_Price"_s, QString::fromLatin1(amount)}};
    };
    // The cases build on each other, because the prices stay in the year between them. 01001003
    // gets 7 in the first case and keeps it in the other two, and the 50 that the second case sets
    // on 01001001 is still there in the third.
    const struct {
        const char* what;
        QJsonArray prices;
        bool ok;
        // The percentages reported, one for each price that was set. Four prices give 25, 50, 75
        // and 100; with three prices the first is 33.3, reported as 34, so the value is rounded
        // up. The refused price reports nothing.
        QList<qint16> progress;
        // The K_PrRe expected afterwards for 01001001 and for 01001003. In the first case 01001001
        // is in the list twice, and the later 1300 replaces the 1250.
        qint64 thirdOfFirst, thirdOfThird; // rials
    } cases[] = {
        {"all four",
         {price("01001001", "1250"), price("01001002", "980.5"), price("01001003", "7"),
          price("01001001", "1300")},
         true,
         {25, 50, 75, 100},
         1300,
         7},
        {"stops at a missing item",
         {price("01001001", "50"), price("99999999", "1"), price("01001003", "60")},
         false,
         {34},
         50,
         7},
        {"no prices", {}, true, {}, 50, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ho().withState([&](headoffice::State& s) {
            s.prices.clear();
            for (const QJsonValue& v : c.prices)
                s.prices << headoffice::rowFromJson(u"KPrice"_s, v.toObject());
        });
        // A new recorder for each case, so its progress list holds the steps of this run alone.
        Recorder r;
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        OutletMasterDownload master(sync);
        // The second list stops at 99999999, which is no item of the year: the 50 before it stays
        // set and the 60 after it is never reached. An empty list counts as success and changes
        // nothing.
        EXPECT_EQ(master.GetKalaPriceListFromCenter(), c.ok);
        EXPECT_EQ(r.progress, c.progress);
        // The column is read as a plain integer, so the expected amount is brought to the same
        // stored form with raw() before comparing.
        EXPECT_EQ(year->scalar(u"SELECT K_PrRe FROM KalaId WHERE K_Code = '01001001'"_s).toLongLong(),
                  Currency::fromUnits(c.thirdOfFirst).raw());
        EXPECT_EQ(year->scalar(u"SELECT K_PrRe FROM KalaId WHERE K_Code = '01001003'"_s).toLongLong(),
                  Currency::fromUnits(c.thirdOfThird).raw());
        // The price list writes one price of the item; this other one is still 0 after all three
        // cases.
        EXPECT_EQ(year->scalar(u"SELECT K_PrFo FROM KalaId WHERE K_Code = '01001001'"_s).toLongLong(), 0);
    }
    EXPECT_GT(count(u"SELECT COUNT(*) FROM Pr_HistoryLog WHERE K_Code = '01001001'"_s), 0);
}

// The entries come in pairs that depend on their order: 41 is created and then edited, 40 is
// created and then deleted, and region 21 needs region 20 as its parent. The checks then show that
// the ids are the head office's and not ones the outlet gave out.
TEST_P(MasterDownloadTest, PropertyValuesGroupsAndRegionsKeepTheReceivedIds)
{
    // The list number is part of the field names: list 3 gives KPr3_ID, KPr3_Name and KPr3_Desc.
    // The same number has to stand in the entry's kind, here "Kprp3".
    const auto prop = [](int list, const char* rowKind, int id, const QString& name) {
        return QJsonObject{{u"RowKind"_s, QString::fromLatin1(rowKind)},
                           {u"KPr%1_ID"_s.arg(list), id},
                           {u"KPr%1_Name"_s.arg(list), name},
                           {u"KPr%1_Desc"_s.arg(list), u"شرح"_s}};
    };
    // The empty description is sent as an empty text; the check below expects it in the table as
    // NULL.
    const auto group = [](const char* rowKind, int id, int parent, const QString& name) {
        return QJsonObject{{u"RowKind"_s, QString::fromLatin1(rowKind)},
                           {u"GG_Id"_s, id},
                           {u"GGP_Id"_s, parent},
                           {u"GG_Name"_s, name},
                           {u"GG_Desc"_s, u""_s},
                           {u"GG_IsPriceGroup"_s, false}};
    };
    const auto region = [](const char* rowKind, int id, int parent, const QString& name) {
        return QJsonObject{{u"RowKind"_s, QString::fromLatin1(rowKind)},
                           {u"GR_Id"_s, id},
                           {u"PGR_ID"_s, parent},
                           {u"GR_Name"_s, name},
                           {u"GR_Desc"_s, u"شمال"_s}};
    };
    setChanges(QJsonArray{change(1, "Kprp3", u"40"_s, "New", prop(3, "N", 40, u"قرمز"_s)),
                          change(2, "Kprp3", u"41"_s, "New", prop(3, "N", 41, u"آبی"_s)),
                          change(3, "Kprp3", u"41"_s, "Edit", prop(3, "E", 41, u"سبز"_s)),
                          change(4, "Kprp3", u"40"_s, "Delete", prop(3, "D", 40, u"قرمز"_s)),
                          change(5, "GGroup", u"30"_s, "New", group("N", 30, 0, u"عمده"_s)),
                          change(6, "GGroup", u"30"_s, "Edit", group("E", 30, 0, u"عمده فروشان"_s)),
                          change(7, "GRegion", u"20"_s, "New", region("N", 20, 0, u"تهران"_s)),
                          change(8, "GRegion", u"21"_s, "New", region("N", 21, 20, u"شمیران"_s)),
                          change(9, "GRegion", u"21"_s, "Edit", region("E", 21, 20, u"تجریش"_s))});
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    ASSERT_TRUE(master.GetCntEdtObjFromCenter(TCntObjGroup::AllGroup)) << r.bad.join(u" | "_s).toStdString();
    // One value is left of the two that were created, because 40 was deleted again.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Kala_Prop3"_s), 1);
    EXPECT_EQ(year->scalar(u"SELECT KPr_Name FROM Kala_Prop3 WHERE KPr3_ID = 41"_s).toString(), u"سبز"_s);
    EXPECT_EQ(year->scalar(u"SELECT KPr_Desc FROM Kala_Prop3 WHERE KPr3_ID = 41"_s).toString(), u"شرح"_s);
    // The list's own numbering goes past the received ids.
    EXPECT_EQ(year->call(u"New_KProp3"_s, {{u"Sn_PropID"_s, 41}, {u"KPr_Name"_s, u"x"_s}}).returnValue, -2);
    // This insert names no id and leaves it to the table. If the numbering had not moved along
    // with the received ids, it could run into 41 later.
    year->exec(u"INSERT INTO Kala_Prop3 (KPr_Name) VALUES ('زرد')"_s);
    EXPECT_GT(year->scalar(u"SELECT KPr3_ID FROM Kala_Prop3 WHERE KPr_Name = 'زرد'"_s).toLongLong(), 41);

    const engine::ResultSet g =
        year->query(u"SELECT GG_Name, GG_Desc, GG_Formula FROM Guy_Group WHERE GG_Id = 30"_s);
    ASSERT_EQ(g.rows.size(), 1);
    EXPECT_EQ(g.value(0, u"GG_Name"_s).toString(), u"عمده فروشان"_s);
    EXPECT_TRUE(g.value(0, u"GG_Desc"_s).isNull());
    EXPECT_TRUE(g.value(0, u"GG_Formula"_s).isNull());
    // The edit renamed the region itself, not its parent.
    EXPECT_EQ(year->scalar(u"SELECT GR_Name FROM Guy_Region WHERE GR_Id = 21"_s).toString(), u"تجریش"_s);
    EXPECT_EQ(year->scalar(u"SELECT GR_Name FROM Guy_Region WHERE GR_Id = 20"_s).toString(), u"تهران"_s);
    EXPECT_EQ(year->scalar(u"SELECT PGR_Id FROM Guy_Region WHERE GR_Id = 21"_s).toLongLong(), 20);
}

// First a rule and its item are created, then three edits of the same rule are tried. Two of them
// fail and must leave the rule and its item exactly as created, which works only if removing the
// old rule and creating the new one stand or fall together.
TEST_P(MasterDownloadTest, DiscountRulesAndTheirEditInOneTransaction)
{
    QJsonArray changes = goodsBase();
    changes << change(4, "Kala", u"01001001"_s, "New", goodsRow("N", u"01001001"_s, u"چای"_s));
    // The first date is a QJsonValue and not a text, so that a case can pass a null and leave the
    // rule without it. Both times are sent empty.
    const auto rule = [](const char* rowKind, int id, const QString& note, const QJsonValue& from) {
        return QJsonObject{{u"Rkind"_s, QString::fromLatin1(rowKind)},
                           {u"OzD_ID"_s, id},
                           {u"OzD_Note"_s, note},
                           {u"OzD_AzDate"_s, from},
                           {u"OzD_TaDate"_s, u"2027-01-01T00:00:00"_s},
                           {u"OzD_AzTime"_s, u""_s},
                           {u"OzD_TaTime"_s, u""_s},
                           {u"OzD_KindOfKala"_s, u"L"_s},
                           {u"OzD_FreeKind"_s, 2},
                           {u"OzD_FreeQty"_s, u"0"_s}};
    };
    changes << change(5, "Discount", u"7"_s, "New", rule("N", 7, u"زمستانی"_s, u"2026-12-01T00:00:00"_s));
    const auto item = [](const char* code, const char* qty) {
        return QJsonObject{{u"OzD_HID"_s, 7},
                           {u"OzD_KCode"_s, QString::fromLatin1(code)},
                           {u"OzD_FreeKind"_s, 1},
                           {u"OzD_FreeQty"_s, QString::fromLatin1(qty)}};
    };
    setChanges(changes);
    // This has to follow setChanges(), which replaces the state and with it any discount items.
    ho().withState([&](headoffice::State& s) {
        s.discountItems[7] = {headoffice::rowFromJson(u"Oz_DiscountKala"_s, item("01001001", "10"))};
    });
    {
        Recorder r;
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        OutletMasterDownload master(sync);
        ASSERT_TRUE(master.GetKalaListFromCenter()) << r.bad.join(u" | "_s).toStdString();
    }
    const engine::ResultSet h =
        year->query(u"SELECT Dis_Note, Dis_FromTime, Dis_ToTime FROM TilleryDiscount_H WHERE RD_ID = 7"_s);
    ASSERT_EQ(h.rows.size(), 1);
    // Empty times are stored as a rule for the whole day, from 00:01:00 to 23:59:00.
    EXPECT_EQ(h.value(0, u"Dis_FromTime"_s).toString(), u"00:01:00"_s);
    EXPECT_EQ(h.value(0, u"Dis_ToTime"_s).toString(), u"23:59:00"_s);
    EXPECT_EQ(year->scalar(u"SELECT RD_FreeQty FROM TilleryDiscount_D WHERE RD_ID = 7"_s).toLongLong(),
              Currency::fromUnits(10).raw());

    // The order of the cases matters. The two failures come first and are compared with the rule
    // from the first download, its old note and the reward of 10; the successful edit comes last
    // because it replaces both.
    const struct {
        const char* what;
        QJsonObject row;
        QJsonArray items;
        bool ok;
        QString note;        // the rule's note afterwards
        qint64 qty;          // its item's reward afterwards
        QString badContains; // a text the error log holds
    } cases[] = {
        {"an edit whose creation is refused keeps the old rule",
         rule("E", 7, u"بهاری"_s, u"2026-12-01T00:00:00"_s),
         QJsonArray{item("99999999", "5")},
         false,
         u"زمستانی"_s,
         10,
         {}},
        {"a rule without its first date stops and names the rule", rule("E", 7, u"بهاری"_s, QJsonValue()),
         QJsonArray{item("01001001", "5")}, false, u"زمستانی"_s, 10, u"شماره 7"_s},
        {"an edit replaces the rule and its goods",
         rule("E", 7, u"بهاری"_s, u"2026-12-01T00:00:00"_s),
         QJsonArray{item("01001001", "5")},
         true,
         u"بهاری"_s,
         5,
         {}},
    };
    // Each case gets an id that was not used before, 11 to 13, so that its entry cannot be taken
    // for one that was already applied.
    int id = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        setChanges(QJsonArray{change(id, "Discount", u"7"_s, "Edit", c.row)});
        // setChanges() has just emptied the discount items, so they are filled in again for every
        // case. In the first one the item 99999999 does not exist, which is what makes the
        // creation fail.
        ho().withState([&](headoffice::State& s) {
            s.discountItems[7].clear();
            for (const QJsonValue& v : c.items)
                s.discountItems[7] << headoffice::rowFromJson(u"Oz_DiscountKala"_s, v.toObject());
        });
        Recorder r;
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        OutletMasterDownload master(sync);
        EXPECT_EQ(master.GetKalaListFromCenter(), c.ok) << r.bad.join(u" | "_s).toStdString();
        EXPECT_EQ(year->scalar(u"SELECT Dis_Note FROM TilleryDiscount_H WHERE RD_ID = 7"_s).toString(),
                  c.note);
        EXPECT_EQ(year->scalar(u"SELECT RD_FreeQty FROM TilleryDiscount_D WHERE RD_ID = 7"_s).toLongLong(),
                  Currency::fromUnits(c.qty).raw());
        // A case without a text skips this check, since an empty filter would match every line.
        // Where a text is given, exactly one error line has to hold it.
        if (!c.badContains.isEmpty()) {
            EXPECT_EQ(r.bad.filter(c.badContains).size(), 1) << r.bad.join(u" | "_s).toStdString();
        }
    }
}

// One call for all groups brings makers and parties together, and a party is created and edited
// within the same download. The second half then edits and deletes the makers by the ids they were
// stored with.
TEST_P(MasterDownloadTest, MakersAndPartyEditsReachTheirRows)
{
    const auto maker = [](const char* rowKind, int id, const QString& code, const QString& name) {
        return QJsonObject{{u"RowKind"_s, QString::fromLatin1(rowKind)},
                           {u"Sz_ID"_s, id},
                           {u"M_Code"_s, code},
                           {u"SZ_Name"_s, name},
                           {u"SZ_B_Name"_s, u""_s}};
    };
    // The new name is written with the Arabic yeh, so the edit is checked for the same letter
    // replacement as a creation. The mobile number and the password are changed with it.
    QJsonObject edited = partyRow("E", u"00901"_s, u"مشتري جديد"_s);
    edited[u"mobile"_s] = u"09121112233"_s;
    edited[u"G_RFIDPass"_s] = u"9876"_s;
    setChanges(
        QJsonArray{change(1, "Saz", u"10000001"_s, "New", maker("N", 71, u"10000001"_s, u"سازنده یک"_s)),
                   change(2, "Saz", u"10000002"_s, "New", maker("N", 72, u"10000002"_s, u"سازنده دو"_s)),
                   change(3, "Guys", u"00901"_s, "New", partyRow("N", u"00901"_s, u"مشتری"_s)),
                   change(4, "Guys", u"00901"_s, "Edit", edited)});
    Recorder r;
    {
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        OutletMasterDownload master(sync);
        ASSERT_TRUE(master.GetCntEdtObjFromCenter(TCntObjGroup::AllGroup))
            << r.bad.join(u" | "_s).toStdString();
    }
    const engine::ResultSet g =
        year->query(u"SELECT G_Name, mobile, G_RFIDPass FROM Guys WHERE Guy_Code = '00901'"_s);
    ASSERT_EQ(g.rows.size(), 1);
    EXPECT_EQ(g.value(0, u"G_Name"_s).toString(), u"مشتری جدید"_s);
    EXPECT_EQ(g.value(0, u"mobile"_s).toString(), u"09121112233"_s);
    const QString pass = g.value(0, u"G_RFIDPass"_s).toString();
    EXPECT_TRUE(platform::DataProtection::isProtected(pass));
    // Being sealed is not enough: the value must open with the key of this installation and give
    // 9876, the password of the edit and not the 1234 from the creation.
    EXPECT_EQ(platform::DataProtection::openForInstallation(server::core::installationSecretKey(*year), pass),
              u"9876"_s);

    // The makers took the head office's ids; an edit and a deletion go by them, whatever the code says.
    const qint64 first = year->scalar(u"SELECT Sz_ID FROM Sazandeh WHERE M_Code = '10000001'"_s).toLongLong();
    const qint64 second =
        year->scalar(u"SELECT Sz_ID FROM Sazandeh WHERE M_Code = '10000002'"_s).toLongLong();
    EXPECT_EQ(first, 71);
    EXPECT_EQ(second, 72);
    // A maker added at the outlet without an id has to be numbered above 72, clear of the ids that
    // were received.
    year->exec(u"INSERT INTO Sazandeh (M_Code, SZ_Name) VALUES ('10000003', 'محلی')"_s);
    EXPECT_GT(year->scalar(u"SELECT Sz_ID FROM Sazandeh WHERE M_Code = '10000003'"_s).toLongLong(), 72);
    // The deletion carries the code 99999999, which no maker has, together with the id 72. That
    // maker 10000002 is gone afterwards shows that the id alone picks the row.
    setChanges(QJsonArray{
        change(5, "Saz", u"10000001"_s, "Edit", maker("E", int(first), u"10000001"_s, u"سازنده اول"_s)),
        change(6, "Saz", u"99999999"_s, "Delete", maker("D", int(second), u"99999999"_s, u"?"_s))});
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    ASSERT_TRUE(master.GetKalaListFromCenter()) << r.bad.join(u" | "_s).toStdString();
    EXPECT_EQ(
        year->scalar(u"SELECT SZ_Name FROM Sazandeh WHERE Sz_ID = :Id"_s, {{u"Id"_s, first}}).toString(),
        u"سازنده اول"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sazandeh WHERE Sz_ID = :Id"_s, {{u"Id"_s, second}}), 0);
}

TEST_P(MasterDownloadTest, AnObjectThatDoesNotExistIsAnsweredByTheFirstThereIs)
{
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    EXPECT_EQ(master.CheckObjectExists(u"K_GI"_s, u"01"_s), QString()); // no group yet
    // 07 is inserted before 05 on purpose: the answer for an unknown code is 05, so "first" means
    // the lowest code and not the oldest row.
    year->exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('07', 'گروه', '0', 1),
                                                                                 ('05', 'گروه ۲', '0', 1))sql"_s);
    EXPECT_EQ(master.CheckObjectExists(u"K_GI"_s, u"07"_s), u"07"_s);
    // The quotes are part of the code that is asked for. No group has such a code, so the answer
    // is the first group there is.
    EXPECT_EQ(master.CheckObjectExists(u"K_GI"_s, u"01' OR '1'='1"_s), u"05"_s);
    // A field name the method does not know is answered with an empty text, although a group 07
    // exists.
    EXPECT_EQ(master.CheckObjectExists(u"Other"_s, u"07"_s), QString());
}

TEST_P(MasterDownloadTest, APartyCreatedAtHeadOfficeAnswersItsCode)
{
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    // The variable starts with a value so that the check can tell a code that was written from one
    // that was left alone.
    QString code = u"stale"_s;
    ASSERT_TRUE(master.CreateNewGuyInCenter(u"مشتری تازه"_s, u"021"_s, u"تهران"_s, u"0912"_s, {}, {}, {}, {},
                                            {}, {}, {}, code));
    EXPECT_FALSE(code.isEmpty());
    const QList<headoffice::Received> got = ho().received();
    // The list must not be empty before last() is used on it.
    ASSERT_FALSE(got.isEmpty());
    EXPECT_EQ(got.last().operation, u"New_Guys"_s);
    EXPECT_EQ(got.last().value(u"GName"_s), u"مشتری تازه"_s);
    EXPECT_EQ(got.last().value(u"Addr"_s), u"تهران"_s);

    // The second call is refused with -4. `code` still holds the answer of the first call, so
    // finding it empty shows that a refusal clears it. The log line joins the operation, the
    // number and the text that belongs to it.
    ho().script({u"New_Guys"_s, 0, FaultKind::Code, -4});
    EXPECT_FALSE(master.CreateNewGuyInCenter(u"مشتری تازه"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, code));
    EXPECT_TRUE(code.isEmpty());
    EXPECT_TRUE(r.bad.contains(u"New_Guys:-4نام شخص يا شرکت تکراري ميباشد"_s))
        << r.bad.join(u" | "_s).toStdString();
}

// The process dies while it fetches the items of the discount, entry 5. The unit, the group, the
// section and the first item are applied by then; entry 6 is not, although it is an item too, so
// entries are applied in their own order and not kind by kind.
TEST_P(MasterDownloadTest, KilledInAPassLeavesEveryRecordWithItsMarkAndNothingTwice)
{
    QJsonArray changes = goodsBase();
    changes << change(4, "Kala", u"01001001"_s, "New", goodsRow("N", u"01001001"_s, u"چای"_s));
    changes << change(5, "Discount", u"7"_s, "New",
                      QJsonObject{{u"Rkind"_s, u"N"_s},
                                  {u"OzD_ID"_s, 7},
                                  {u"OzD_Note"_s, u"زمستانی"_s},
                                  {u"OzD_AzDate"_s, u"2026-12-01T00:00:00"_s},
                                  {u"OzD_TaDate"_s, u"2027-01-01T00:00:00"_s},
                                  {u"OzD_KindOfKala"_s, u"L"_s}});
    changes << change(6, "Kala", u"01001002"_s, "New", goodsRow("N", u"01001002"_s, u"قند"_s));
    setChanges(changes);
    ho().withState([&](headoffice::State& s) {
        s.discountItems[7] = {
            headoffice::rowFromJson(u"Oz_DiscountKala"_s, QJsonObject{{u"OzD_HID"_s, 7},
                                                                      {u"OzD_KCode"_s, u"01001001"_s},
                                                                      {u"OzD_FreeKind"_s, 1},
                                                                      {u"OzD_FreeQty"_s, u"5"_s}})};
    });
    // The list of visible items starts as NULL, so the text expected at the end holds the codes
    // added by the two downloads and nothing else.
    year->exec(u"UPDATE Users SET Vi_Kala = NULL"_s);
    {
        // The download that is killed runs in a process of its own, since the test has to outlive
        // it and look at the database afterwards.
        syncharness::SyncChild child(ws->inst->config(), ws->appFolder, ErrorLogFileName(), u"goods"_s);
        ASSERT_TRUE(child.ready());
        // The outlet dies in the middle of the pass, after four entries were applied.
        ho().script({u"ws_GetDisCountKala"_s, 1, FaultKind::ApplyThenKill, 0, child.pid()});
        child.go();
        // The tables are read only after the process is gone, so nothing is written any more while
        // they are counted.
        ASSERT_TRUE(child.waitForDeath());
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaId"_s), 1);
    // Every record applied has its mark and its journal row; no mark without its record.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzEdtObject WHERE DoAct = 1"_s), 4);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzEdtApplied"_s), 4);
    // Equal totals could still belong to different entries. The join shows that the four marks and
    // the four journal rows carry the same ids.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM OzEdtObject E JOIN OzEdtApplied A ON A.CntID = E.CntID
                          WHERE E.DoAct = 1)sql"_s),
              4);

    // The scripted fault is removed so that the second download, which runs in the test's own
    // process, meets a head office that answers normally.
    ho().clearScript();
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    ASSERT_TRUE(master.GetKalaListFromCenter()) << r.bad.join(u" | "_s).toStdString();
    // The second download adds what was missing, the rule and the item 01001002. The unit count of
    // 1 and the two codes in the users' lists show that the four earlier entries were not applied
    // again.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM KalaId"_s), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Unit1"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TilleryDiscount_H"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Users WHERE Vi_Kala = '01001001,01001002'"_s),
              count(u"SELECT COUNT(*) FROM Users"_s));
    EXPECT_TRUE(ho().withState([](headoffice::State& s) { return s.changes.isEmpty(); }));
}

TEST_P(MasterDownloadTest, AnAcknowledgementCutAfterTheHeadOfficeActedIsSentAgain)
{
    setChanges(QJsonArray{change(1, "Unit", u"1"_s, "New", unitRow("N", 1, u"عدد"_s)),
                          change(2, "Unit", u"2"_s, "New", unitRow("N", 2, u"کیلو"_s))});
    // The head office removes the entries, and the answer never comes.
    ho().script({u"DoUpdateUbject"_s, 2, FaultKind::ApplyThenCut});
    {
        Recorder r;
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        OutletMasterDownload master(sync);
        // Without an answer the outlet cannot know that the head office acted, so the download
        // counts as failed.
        EXPECT_FALSE(master.GetKalaListFromCenter());
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzEdtObject WHERE DoAct = 1"_s), 2);
    EXPECT_TRUE(ho().withState([](headoffice::State& s) { return s.changes.isEmpty(); }));

    // The batches of the first download are dropped, so that index 0 below is the first one of the
    // second download.
    ho().clearReceived();
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    EXPECT_TRUE(master.GetKalaListFromCenter());
    // The leftovers are acknowledged first, then the list is empty.
    EXPECT_EQ(announcedBatches().value(0), (QStringList{u"1"_s, u"2"_s}));
    // Acknowledging entries the head office no longer has is accepted, and the outlet's list is
    // cleared. The units are still two, so nothing was applied again.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzEdtObject"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Unit1"_s), 2);
}

// The head office's own demo list on a year that has nothing but a warehouse: the unit, the group, the
// section and the goods arrive in one download, and the goods are in their section.
TEST_P(MasterDownloadTest, TheStandInsGoodsReachAYearWithoutGoodsBasics)
{
    // The scenario is read in a block of its own, which closes the file before the download
    // starts. HEAD_OFFICE_SCENARIOS is joined with the file name at compile time, so it has to be
    // a string literal.
    QJsonObject demo;
    {
        QFile f(QStringLiteral(HEAD_OFFICE_SCENARIOS "/demo.json"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        demo = QJsonDocument::fromJson(f.readAll()).object();
    }
    // The whole scenario is handed over as the extra state, so its discount items come along with
    // the changes. Its outlets are replaced by the one outlet the tests use.
    setChanges(demo.value(u"changes"_s).toArray(), demo);
    // Units and groups the year may already hold are removed, so the ones the goods need can only
    // have come from the download.
    year->exec(u"DELETE FROM Unit1"_s);
    year->exec(u"DELETE FROM GI_Kala"_s);
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    ASSERT_TRUE(master.GetKalaListFromCenter()) << r.bad.join(u" | "_s).toStdString();
    const engine::ResultSet goods =
        year->query(u"SELECT K_Code, K_GI FROM KalaId WHERE K_Code IN ('1001', '1002') ORDER BY K_Code"_s);
    ASSERT_EQ(goods.rows.size(), 2) << r.bad.join(u" | "_s).toStdString();
    // The join counts an item only if its section exists and is of level 2; an item pointing at a
    // missing section or at a main group would lower the number.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM KalaId K JOIN GI_Kala G ON G.GI_Code = K.K_GI
                           WHERE K.K_Code IN ('1001', '1002') AND G.GI_Lvl = 2)sql"_s),
              2);
    // Each item also has its inventory row in warehouse '1', the one SetUp() makes sure of.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Inventory WHERE K_Code IN ('1001', '1002') AND A_Code = '1'"_s),
              2);
    // The rule on the first of them came with it.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TilleryDiscount_D WHERE RD_ID = 7 AND RD_KCode = '1001'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzEdtObject"_s), 0);
}

// The outlet's unit and the offered one share the code but differ in name and in PointFlag, so an
// overwrite would show in either column.
TEST_P(MasterDownloadTest, ANewUnitUnderAnExistingCodeIsRefusedAndTheOutletsUnitStays)
{
    // The outlet weighs in kilograms under unit 1; the head office offers its own "1" as new.
    year->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name, PointFlag) VALUES (1, 'کیلوگرم', 1))sql"_s);
    setChanges(QJsonArray{change(1, "Unit", u"1"_s, "New", unitRow("N", 1, u"عدد"_s)),
                          change(2, "Unit", u"2"_s, "New", unitRow("N", 2, u"متر"_s))});
    Recorder r;
    TOutletSyncData sync(*y->dm1->MSConnection1, r);
    OutletMasterDownload master(sync);
    EXPECT_FALSE(master.GetKalaListFromCenter());
    const engine::ResultSet unit = year->query(u"SELECT Name, PointFlag FROM Unit1 WHERE U_Code1 = 1"_s);
    ASSERT_EQ(unit.rowCount(), 1);
    EXPECT_EQ(unit.value(0, u"Name"_s).toString(), u"کیلوگرم"_s);
    EXPECT_EQ(unit.value(0, u"PointFlag"_s).toInt(), 1);
    // The pass stops there: nothing after it is applied and the refused entry is not acknowledged.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Unit1"_s), 1);
    // The refused entry has no mark of being applied, which is what would let it into an
    // acknowledgement.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM OzEdtObject WHERE CntID = 1 AND DoAct = 1"_s), 0);
    const QString said = r.bad.join(u" | "_s);
    // The log has to hold both the number the creation returned, -2, and the text for it, which
    // ends with the offered name.
    EXPECT_TRUE(said.contains(u"RETURN_VALUE : -2"_s)) << said.toStdString();
    EXPECT_TRUE(said.contains(u"کد واحد پیشنهادی تکراری است : عدد"_s)) << said.toStdString();
}

// A new row of each code-keyed kind under a code the outlet already defines: its creation refuses with
// its own code and text, and the outlet's definition is as it was.
struct ExistingCodeCase {
    // Used as the entry's kind and also to choose the row's shape and the download method in the
    // loop below.
    const char* kind;
    const char* code;
    const char* seed;  // the outlet's own definition
    const char* check; // SQL reading what must not change
    const char* kept;  // its value
    // This is the beginning of the text only; the test adds the offered name to it, since the
    // refusal ends with that name.
    const char* said;  // the refusal's text
};

TEST_P(MasterDownloadTest, ANewRowUnderAnExistingCodeChangesNothing)
{
    const ExistingCodeCase cases[] = {
        {"Saz", "10000001", "INSERT INTO Sazandeh (SZ_Name, M_Code) VALUES ('محلی', '10000001')",
         "SELECT SZ_Name FROM Sazandeh WHERE M_Code = '10000001'", "محلی", "کد سازنده نمي توان تکراري باشد:"},
        {"Guys", "00901", "INSERT INTO Guys (Guy_Code, G_Name, G_Kind) VALUES ('00901', 'محلی', 1)",
         "SELECT G_Name FROM Guys WHERE Guy_Code = '00901'", "محلی", "کد شخص يا شرکت تکراري ميباشد:"},
    };
    for (const ExistingCodeCase& c : cases) {
        SCOPED_TRACE(c.kind);
        year->exec(QString::fromUtf8(c.seed));
        QJsonObject row;
        // The kinds are plain character pointers, so one side is wrapped in a QByteArray to
        // compare the text and not the addresses. The maker's id 77 is not the outlet's own, which
        // leaves the code as the reason for the refusal.
        if (QByteArray(c.kind) == "Saz")
            row = {{u"RowKind"_s, u"N"_s},
                   {u"M_Code"_s, QString::fromLatin1(c.code)},
                   {u"SZ_Name"_s, u"مرکزی"_s},
                   {u"Sz_ID"_s, 77}};
        else
            row = partyRow("N", QString::fromLatin1(c.code), u"مرکزی"_s);
        setChanges(QJsonArray{change(1, c.kind, QString::fromLatin1(c.code), "New", row)});
        Recorder r;
        TOutletSyncData sync(*y->dm1->MSConnection1, r);
        OutletMasterDownload master(sync);
        // Parties have a download of their own, while makers arrive with the goods, so the method
        // follows the kind.
        if (QByteArray(c.kind) == "Guys")
            EXPECT_FALSE(master.GetGuysFromCenter());
        else
            EXPECT_FALSE(master.GetKalaListFromCenter());
        EXPECT_EQ(year->scalar(QString::fromUtf8(c.check)).toString(), QString::fromUtf8(c.kept));
        EXPECT_TRUE(r.bad.join(u" | "_s).contains(QString::fromUtf8(c.said) + u"مرکزی"_s))
            << r.bad.join(u" | "_s).toStdString();
        // Entries of this case would be leftovers in the next one, so the list is emptied between
        // the two.
        year->exec(u"DELETE FROM OzEdtObject"_s);
    }
}

// A TEST_P body does not run by itself; this line creates the instances, so the tests above run on
// each engine.
OUTLET_ON_ALL_ENGINES(MasterDownloadTest);

} // namespace masterdownloadtest
