// The persisted-recordset format of the invoice transfer files: a file as ADO writes it is read with its
// types and values, what the writer writes reads back equal, and a text that is no such file is refused.
#include "core/data/PersistedRecordset.h"
#include "support/TransferFileFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;
using persisted::FieldType;

namespace
{

// Reads the shared fixture text and checks the schema first, then the two rows. Row values are
// found by position, so the order of the fields is part of what is checked.
TEST(PersistedRecordsetTest, AnAdoFileIsReadWithItsTypesAndValues)
{
    QString error;
    const auto r = persisted::readRecordset(QByteArray(kTransferFileFixture), &error);
    ASSERT_TRUE(r.has_value()) << error.toStdString();
    // A fatal check, because the loop below indexes six fields without testing the size again.
    ASSERT_EQ(r->fields.size(), 6);
    const std::pair<const char*, FieldType> expected[] = {
        {"K_KalaRowId", FieldType::Integer}, {"K_Code", FieldType::String},
        {"K_Qty1", FieldType::Number},       {"Price", FieldType::Currency},
        {"CtrMojodi", FieldType::Boolean},   {"K_Desc", FieldType::String}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(r->fields[i].name, QLatin1String(expected[i].first));
        EXPECT_EQ(r->fields[i].type, expected[i].second);
    }
    EXPECT_EQ(r->fields[1].maxLength, 15);
    ASSERT_EQ(r->rows.size(), 2);
    EXPECT_EQ(r->rows[0][0].toLongLong(), 1);
    EXPECT_EQ(r->rows[0][1].toString(), u"10-023-00000001"_s);
    // Currency is held as a whole number of ten-thousandths: 15000000 stands for 1500, and
    // 25002500 in the next row for 2500.25.
    EXPECT_EQ(r->rows[0][3].toLongLong(), 15000000); // ten-thousandths
    EXPECT_TRUE(r->rows[0][4].toBool());
    // The ampersand and the quotes are special characters in XML and must come back as plain text.
    EXPECT_EQ(r->rows[0][5].toString(), u"شير & 'ماست'"_s);
    EXPECT_DOUBLE_EQ(r->rows[1][2].toDouble(), 1.5);
    EXPECT_EQ(r->rows[1][3].toLongLong(), 25002500);
    EXPECT_FALSE(r->rows[1][4].toBool());
    EXPECT_TRUE(r->rows[1][5].isNull()); // left out: null
}

TEST(PersistedRecordsetTest, WhatIsWrittenReadsBackEqual)
{
    const auto fixture = persisted::readRecordset(QByteArray(kTransferFileFixture));
    ASSERT_TRUE(fixture.has_value());
    const QByteArray written = persisted::writeRecordset(*fixture);
    // A round trip alone would also pass if writer and reader shared a private format, so the
    // written bytes are searched for marks of the ADO schema.
    EXPECT_TRUE(written.contains("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882"));
    EXPECT_TRUE(written.contains("RowsetSchema"));
    const auto again = persisted::readRecordset(written);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *fixture);
    // Through a file too, with a value of every type.
    persisted::Recordset all;
    // One field of each type; the 10 is the maximum length of the text field.
    all.fields = {{u"S"_s, FieldType::String, 10}, {u"I"_s, FieldType::Integer},
                  {u"N"_s, FieldType::Number},     {u"C"_s, FieldType::Currency},
                  {u"D"_s, FieldType::DateTime},   {u"B"_s, FieldType::Boolean}};
    // The first row holds markup characters, negative numbers and a time of day. The second is
    // null in every column, so a null must survive for each type. The currency value -12345 stands
    // for -1.2345.
    all.rows = {
        {u"<\"a\">"_s, qint64(-7), 0.125, qint64(-12345), QDateTime(QDate(2024, 3, 20), QTime(8, 30)), true},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}};
    QTemporaryDir dir;
    const QString path = dir.filePath(u"F_FO_1.FFO"_s);
    ASSERT_TRUE(persisted::saveRecordset(path, all));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto read = persisted::readRecordset(file.readAll());
    ASSERT_TRUE(read.has_value());
    // Compares the whole recordset, so field names, types and the nulls have to match as well as
    // the values.
    EXPECT_EQ(*read, all);
}

TEST(PersistedRecordsetTest, ATextThatIsNoSuchFileIsRefused)
{
    // The four texts are an empty one, one with another root element, one cut off inside a tag,
    // and one with the right root but nothing in it. Each must also leave a message in error.
    for (const char* text : {"", "<root/>", "<xml><s:Schema", "<xml></xml>"}) {
        SCOPED_TRACE(text);
        QString error;
        EXPECT_FALSE(persisted::readRecordset(QByteArray(text), &error).has_value());
        EXPECT_FALSE(error.isEmpty());
    }
    // A value of no column, and a value its type cannot hold.
    QByteArray bad(kTransferFileFixture);
    // Works on a copy of the fixture. If the fixture no longer held this exact text, nothing would
    // be replaced, the file would be read normally and the check would fail.
    bad.replace("K_Qty1='2'", "K_Qty1='two'");
    EXPECT_FALSE(persisted::readRecordset(bad).has_value());
    QByteArray stray(kTransferFileFixture);
    // The schema declares no K_Qty9, so the whole file is refused rather than the value being
    // dropped.
    stray.replace("K_Qty1='2'", "K_Qty9='2'");
    EXPECT_FALSE(persisted::readRecordset(stray).has_value());
}

} // namespace
