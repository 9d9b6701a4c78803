// The head-office codec: what a record keeps per field (absent, empty, nil), the order fields travel in, the
// refusal of names and types the table lacks, exact decimals and ASCII numbers, and envelopes written by hand
// from the contract.
#include "outlet/soap/Codec.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using soap::Presence;
using soap::Record;

namespace soap_codec_test
{

// The first namespace belongs to the operation element and its fields, the second to the fields
// inside rows, which the hand-written answer of parties prefixes with a. Writer and reader take
// the same pair, so the literals below must agree with it.
const soap::Namespaces kNs{u"http://tempuri.org/"_s, u"http://schemas.datacontract.org/2004/07/HO"_s};

// Both prefixes are declared on the envelope itself, so bodies written after this head can use
// i:nil without declaring it. The golden requests compare whole byte strings, so a changed space
// or attribute order here fails them.
const QByteArray kHead =
    R"(<?xml version="1.0" encoding="UTF-8"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><s:Body>)";
// The closing newline is part of the compared bytes, because the writer ends its envelope with
// one.
const QByteArray kTail = "</s:Body></s:Envelope>\n";

// As a std::string, an envelope is printed by gtest as text when a golden comparison fails.
std::string str(const QByteArray& bytes)
{
    return bytes.toStdString();
}

// Reads an answer as the response of the named operation. The resolver returns null for another
// element name, which the reader has to refuse with a DecodeError. A fault throws a plain
// runtime_error instead, so a test that expects a DecodeError cannot pass because a fault came
// back.
Record readResponse(const QString& operation, const QByteArray& xml)
{
    const soap::Operation& op = soap::operation(operation);
    const soap::Envelope e = soap::readEnvelope(
        xml, kNs, [&](const QString& n) { return n == op.response->name ? op.response : nullptr; },
        soap::ReadMode::Lenient);
    if (!e.body)
        throw std::runtime_error("a fault");
    return *e.body;
}

// The password holds the three characters that need escaping in element text; the golden login
// expects them as p&lt;&amp;&gt;.
Record login()
{
    Record r = Record::request(u"ChkOzLogin"_s);
    r.setInteger(u"OZCode"_s, 1).setText(u"OzUser"_s, u"outlet1"_s).setText(u"OzPass"_s, u"p<&>"_s);
    return r;
}

// A value for every type, every field set (nil where a field may be nil and its index is odd).
Record filled(const soap::RecordType& type, bool withNils)
{
    Record r(type);
    for (int i = 0; i < type.fields.size(); ++i) {
        const soap::FieldDef& f = type.fields[i];
        // The odd index leaves nillable fields at even positions with values, so one record can
        // mix nil and set fields. A field that may not be nil gets its value in both passes.
        if (withNils && f.nillable && i % 2) {
            r.setNil(f.name);
            continue;
        }
        // Values depend on the index, so two swapped fields of one type usually differ and the
        // comparison notices. The integer cases start at or next to a limit of their type and
        // count inward: a short at index 2 is -32766, an unsignedByte 253.
        switch (f.type) {
        case soap::FieldType::Short:
            r.setInteger(f.name, -32768 + i);
            break;
        case soap::FieldType::UnsignedByte:
            r.setInteger(f.name, 255 - i);
            break;
        case soap::FieldType::Int:
            r.setInteger(f.name, -2147483647 + i);
            break;
        case soap::FieldType::Long:
            // Far above 2^53, so a reader or writer that went through a double would lose the last
            // digits and the record would not compare equal.
            r.setInteger(f.name, 9000000000000000000LL + i);
            break;
        case soap::FieldType::Boolean:
            r.setFlag(f.name, i % 3 == 0);
            break;
        case soap::FieldType::Double:
            // For the small indexes used here the sum rounds back to 1e20, since neighbouring
            // doubles lie 16384 apart there. What this tests is a magnitude beyond 64-bit
            // integers.
            r.setNumber(f.name, 1e20 + i);
            break;
        case soap::FieldType::String:
            // Indexes divisible by four get an empty text, which must come back as present and
            // empty. The others mix Persian letters with characters that need escaping.
            r.setText(f.name, i % 4 ? u"متن %1 <&>"_s.arg(i) : u""_s);
            break;
        case soap::FieldType::Decimal:
            // Raw values count ten-thousandths, so index 0 gives -12345.6789: negative and with
            // all four decimals in use.
            r.setDecimal(f.name, Currency::fromRaw(-123456789 - i));
            break;
        case soap::FieldType::DateTime:
            r.setDateTime(f.name, QDateTime(QDate(2026, 12, 18), QTime(10, 11, 12)));
            break;
        case soap::FieldType::Array:
            // One row with nils and one without, whatever the outer record was asked for. The call
            // recurses through the row type, so a row type that contained itself would never end.
            r.appendRow(f.name, filled(*f.rowType, true));
            r.appendRow(f.name, filled(*f.rowType, false));
            break;
        }
    }
    return r;
}

} // namespace soap_codec_test

using namespace soap_codec_test;

TEST(SoapCodecTest, TheTableHasTheOperationsOfThePortTypeInOrder)
{
    const auto& ops = soap::operations();
    // The count and three fixed positions pin the order: an operation inserted before
    // N_TmpBill_Record moves it off index 38, and one added anywhere breaks the count.
    ASSERT_EQ(ops.size(), 58);
    EXPECT_EQ(ops.first()->name, u"ChkServer"_s);
    EXPECT_EQ(ops[38]->name, u"N_TmpBill_Record"_s);
    EXPECT_EQ(ops.last()->name, u"New_Guys"_s);
    for (const soap::Operation* op : ops) {
        SCOPED_TRACE(op->name.toStdString());
        EXPECT_EQ(op->response->name, op->name + u"Response"_s);
        // Common operations begin with the outlet's credentials, the third field being checked by
        // its secret mark and not by its name. The remaining operations take no request fields at
        // all.
        if (op->common) {
            ASSERT_GE(op->request->fields.size(), 3);
            EXPECT_EQ(op->request->fields[0].name, u"OZCode"_s);
            EXPECT_EQ(op->request->fields[1].name, u"OzUser"_s);
            EXPECT_TRUE(op->request->fields[2].secret);
        } else {
            EXPECT_TRUE(op->request->fields.isEmpty());
        }
    }
    // Row fields keep their own marks; message strings are nillable, message numbers are not.
    const soap::RecordType* guys = soap::findRowType(u"Guys"_s);
    ASSERT_NE(guys, nullptr);
    EXPECT_EQ(guys->fields.last().name, u"mobile"_s);
    EXPECT_FALSE(guys->fields[guys->indexOf(u"RowID"_s)].nillable);
    EXPECT_TRUE(guys->fields[guys->indexOf(u"G_Credit"_s)].nillable);
    const soap::RecordType* kala = soap::findRowType(u"Oz_DiscountKala"_s);
    EXPECT_FALSE(kala->fields[kala->indexOf(u"OzD_FreeQty"_s)].nillable);
    const soap::Operation& shift = soap::operation(u"OzSetShiftData"_s);
    EXPECT_TRUE(shift.request->fields[shift.request->indexOf(u"ShiftDate"_s)].nillable);
    EXPECT_FALSE(shift.request->fields[shift.request->indexOf(u"TotFoAmount"_s)].nillable);
}

TEST(SoapCodecTest, AFieldIsAbsentEmptyOrNilAndTravelsSo)
{
    Record r = Record::request(u"Sabte_OzDraft"_s);
    // Sets up the three states side by side: an empty text, a nil and, with Desc, a field never
    // touched. On the wire they become an open and close tag, an i:nil element and no element.
    r.setInteger(u"OZCode"_s, 1).setText(u"OzUser"_s, u""_s).setNil(u"OzPass"_s);
    r.setText(u"D_Kind"_s, QString()); // a null text is still set: empty
    EXPECT_EQ(r.presence(u"OzUser"_s), Presence::Present);
    EXPECT_EQ(r.presence(u"OzPass"_s), Presence::Nil);
    EXPECT_EQ(r.presence(u"Desc"_s), Presence::Absent);
    EXPECT_EQ(r.presence(u"D_Kind"_s), Presence::Present);
    const QByteArray xml = soap::writeEnvelope(r, kNs);
    EXPECT_TRUE(xml.contains("<OzUser></OzUser>")) << xml.constData();
    EXPECT_TRUE(xml.contains(R"(<OzPass i:nil="true"/>)")) << xml.constData();
    EXPECT_FALSE(xml.contains("<Desc")) << xml.constData();

    // The strict reader must rebuild the same states, so nil does not collapse into empty nor
    // absent into either. The final comparison of whole records covers the fields not named here.
    const soap::Envelope back = soap::readEnvelope(
        xml, kNs, [](const QString&) { return soap::operation(u"Sabte_OzDraft"_s).request; },
        soap::ReadMode::Strict);
    ASSERT_TRUE(back.body);
    EXPECT_EQ(back.body->presence(u"OzUser"_s), Presence::Present);
    EXPECT_EQ(back.body->presence(u"OzPass"_s), Presence::Nil);
    EXPECT_EQ(back.body->presence(u"Desc"_s), Presence::Absent);
    EXPECT_EQ(back.body->presence(u"Oz_DraftNuInOutlet"_s), Presence::Absent);
    EXPECT_EQ(*back.body, r);

    // Clearing takes a field back to absent, which is not the same as nil: it would no longer be
    // written.
    r.clear(u"OzPass"_s);
    EXPECT_EQ(r.presence(u"OzPass"_s), Presence::Absent);
    EXPECT_THROW(r.setNil(u"Tmp_Id"_s), soap::FieldError); // a number may not be nil
}

TEST(SoapCodecTest, FieldsGoOutInTableOrderWhateverTheOrderTheyWereSet)
{
    Record r = Record::request(u"N_TmpBill_Record"_s);
    // The fields are set in a jumbled order, the last of the table first, so an envelope in
    // setting order would fail the search below.
    r.setText(u"streamedParams"_s, u"x"_s).setInteger(u"Tmp_Id"_s, 4).setText(u"OzPass"_s, u"p"_s);
    r.setText(u"OzUser"_s, u"u"_s).setInteger(u"OZCode"_s, 2);
    const QByteArray xml = soap::writeEnvelope(r, kNs);
    const QList<QByteArray> order{"<OZCode>", "<OzUser>", "<OzPass>", "<Tmp_Id>", "<streamedParams>"};
    // Each tag must start after the one before it. A missing tag fails too: indexOf then gives -1,
    // which is not greater than even the starting value.
    qsizetype at = -1;
    for (const QByteArray& tag : order) {
        const qsizetype next = xml.indexOf(tag);
        EXPECT_GT(next, at) << tag.constData();
        at = next;
    }
}

TEST(SoapCodecTest, ANameOrATypeTheTableLacksThrows)
{
    Record r = Record::request(u"ChkOzLogin"_s);
    EXPECT_THROW(r.setText(u"OzPassword"_s, u"x"_s), soap::FieldError);
    EXPECT_THROW(r.setText(u"ozuser"_s, u"x"_s), soap::FieldError); // names are case-sensitive
    // The value would parse as a number, but a text is not converted for a short field.
    EXPECT_THROW(r.setText(u"OZCode"_s, u"1"_s), soap::FieldError);
    EXPECT_THROW(r.setInteger(u"OZCode"_s, 40000), soap::FieldError); // a short
    // Reading an unknown name throws just as setting it does, so a misspelt name cannot pass for
    // an absent field.
    EXPECT_THROW((void)r.text(u"Nope"_s), soap::FieldError);
    // An unknown operation is a different error from an unknown field: there is no record yet to
    // hold one.
    EXPECT_THROW(Record::request(u"ChkOzLogon"_s), std::invalid_argument);
    Record g = Record::row(u"Guys"_s);
    EXPECT_THROW(g.setInteger(u"G_Kind"_s, 256), soap::FieldError); // an unsignedByte
    Record rs = Record::response(u"ws_GetGuysId"_s);
    // The result field holds rows of Guys, so a row of another type is refused when it is appended
    // and not first when the envelope is written.
    EXPECT_THROW(rs.appendRow(u"ws_GetGuysIdResult"_s, Record::row(u"Units"_s)), soap::FieldError);
}

TEST(SoapCodecTest, DecimalsAreExactAndNumbersAsciiWhateverTheLocale)
{
    // The default locale is shared by the whole process, so it is kept here and put back once both
    // envelopes are written; otherwise later tests would run under the Persian one.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    Record r = Record::request(u"OzSetShiftData"_s);
    // 1e20 must go out with all its digits and no exponent, and 0.1 in its short form, without the
    // tail of its binary value.
    r.setInteger(u"OZCode"_s, 12).setInteger(u"TotFoNumber"_s, 1234567).setNumber(u"TotFoAmount"_s, 1e20);
    r.setNumber(u"TotBfoAmount"_s, 0.1).setNumber(u"TotHazine"_s, -2.5);
    Record m = Record::request(u"OzSetAccMandeh"_s);
    // In doubles 2.3 * 100 gives 229.99999999999997. As a Currency it is raw 23000 * 100 =
    // 2300000, which is exactly 230.
    m.setDecimal(u"AccValue"_s, *soap::parseWireDecimal(u"2.3") * 100);
    const QByteArray xml = soap::writeEnvelope(r, kNs) + soap::writeEnvelope(m, kNs);
    QLocale::setDefault(before);
    EXPECT_TRUE(xml.contains("<OZCode>12</OZCode>"));
    EXPECT_TRUE(xml.contains("<TotFoNumber>1234567</TotFoNumber>"));
    EXPECT_TRUE(xml.contains("<TotFoAmount>100000000000000000000</TotFoAmount>")) << xml.constData();
    EXPECT_TRUE(xml.contains("<TotBfoAmount>0.1</TotBfoAmount>"));
    EXPECT_TRUE(xml.contains("<TotHazine>-2.5</TotHazine>"));
    EXPECT_TRUE(xml.contains("<AccValue>230</AccValue>")) << xml.constData();

    // The expected raw value is in ten-thousandths; nullopt marks a text that must be refused.
    struct Case {
        const char* text;
        std::optional<qint64> raw;
    };
    // Digits past the fourth place are rounded: 0.00005 is half a unit and becomes 1, while
    // -0.00004 becomes 0. Outer spaces, a plus sign and a bare leading or trailing point are
    // accepted. Grouping commas, exponents, Persian digits and a value too large for 64 bits are
    // not.
    const Case cases[] = {
        {"2.3", 23000},
        {"-0.0005", -5},
        {"1250.5", 12505000},
        {"+7", 70000},
        {"2.500000", 25000},
        {"0.00005", 1},
        {"-0.00004", 0},
        {".5", 5000},
        {"5.", 50000},
        {" 12 ", 120000},
        {"1,000", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"۱۲", std::nullopt},
        {"1.2.3", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = soap::parseWireDecimal(QString::fromUtf8(c.text));
        // Stops at a mismatch, so the raw values are compared only when both sides have one.
        ASSERT_EQ(v.has_value(), c.raw.has_value());
        if (v)
            EXPECT_EQ(v->raw(), *c.raw);
    }
    // The whole part is zero and carries no sign of its own, so the minus has to be written
    // separately. In the next case the four zero decimals are dropped together with the point.
    EXPECT_EQ(soap::decimalText(Currency::fromRaw(-5)), u"-0.0005"_s);
    EXPECT_EQ(soap::decimalText(Currency::fromRaw(12345670000)), u"1234567"_s);
}

TEST(SoapCodecTest, ValuesThatAreNotOfTheirTypeDoNotRead)
{
    // The field definitions are built by hand, so single values are parsed without an operation or
    // an envelope around them.
    const soap::FieldDef shortField{u"OZCode"_s, "OZCode", soap::FieldType::Short};
    const soap::FieldDef flag{u"F"_s, "F", soap::FieldType::Boolean};
    const soap::FieldDef date{u"D"_s, "D", soap::FieldType::DateTime};
    // A short ends at 32767. The two lines after it refuse a Persian digit and a decimal point,
    // even where the value would be whole.
    EXPECT_THROW(soap::parseValue(shortField, u"40000"_s), soap::DecodeError);
    EXPECT_THROW(soap::parseValue(shortField, u"۱"_s), soap::DecodeError);
    EXPECT_THROW(soap::parseValue(shortField, u"1.0"_s), soap::DecodeError);
    EXPECT_THROW(soap::parseValue(flag, u"yes"_s), soap::DecodeError);
    EXPECT_EQ(std::get<bool>(soap::parseValue(flag, u"1"_s)), true);
    // A service's seven places of seconds and its zone are read.
    const auto t = std::get<QDateTime>(soap::parseValue(date, u"2026-12-18T10:11:12.1234567"_s));
    // The fraction .1234567 is cut to 123 milliseconds, the finest step a QTime holds.
    EXPECT_EQ(t, QDateTime(QDate(2026, 12, 18), QTime(10, 11, 12, 123)));
    // Midnight at +03:30 is 20:30 of the previous day in UTC, so the date changes as well; a
    // reader that dropped the zone would fail here.
    EXPECT_EQ(std::get<QDateTime>(soap::parseValue(date, u"2026-12-18T00:00:00+03:30"_s)).toUTC(),
              QDateTime(QDate(2026, 12, 17), QTime(20, 30), Qt::UTC));
    EXPECT_THROW(soap::parseValue(date, u"18/12/2026"_s), soap::DecodeError);
}

TEST(SoapCodecTest, GoldenRequests)
{
    // An operation without fields is written as one self-closing element, unlike an empty text
    // field, which gets an open and a close tag.
    const QByteArray chkServer = kHead + R"(<ChkServer xmlns="http://tempuri.org/"/>)" + kTail;
    EXPECT_EQ(str(soap::writeEnvelope(Record::request(u"ChkServer"_s), kNs)), str(chkServer));

    const QByteArray chkOzLogin = kHead +
                                  R"(<ChkOzLogin xmlns="http://tempuri.org/"><OZCode>1</OZCode>)"
                                  R"(<OzUser>outlet1</OzUser><OzPass>p&lt;&amp;&gt;</OzPass></ChkOzLogin>)" +
                                  kTail;
    EXPECT_EQ(str(soap::writeEnvelope(login(), kNs)), str(chkOzLogin));

    Record shift = Record::request(u"OzSetShiftData"_s);
    shift.setInteger(u"OZCode"_s, 1).setText(u"OzUser"_s, u"u"_s).setText(u"OzPass"_s, u"p"_s);
    shift.setInteger(u"OzShiftID"_s, 77).setText(u"OzChCode"_s, u"01"_s).setText(u"OzChrCode"_s, u"5"_s);
    shift.setText(u"ShiftDate"_s, u"1405/09/27"_s).setText(u"ShiftVajhDetail"_s, u"1101,صندوق,10,10,10"_s);
    shift.setInteger(u"TotFoNumber"_s, 3)
        .setNumber(u"TotFoAmount"_s, 3750000)
        .setInteger(u"TotBfoNumber"_s, 0);
    shift.setNumber(u"TotBfoAmount"_s, 0).setNumber(u"TotHazine"_s, 0).setNumber(u"TotDaramad"_s, 0);
    // The line with the Persian word is an ordinary literal because escapes do not work inside a
    // raw one. Its bytes are the UTF-8 form of the word set above, so the text must go out as
    // UTF-8 and not as character references.
    const QByteArray setShift =
        kHead +
        R"(<OzSetShiftData xmlns="http://tempuri.org/"><OZCode>1</OZCode><OzUser>u</OzUser><OzPass>p</OzPass>)"
        R"(<OzShiftID>77</OzShiftID><OzChCode>01</OzChCode><OzChrCode>5</OzChrCode><ShiftDate>1405/09/27</ShiftDate>)"
        "<ShiftVajhDetail>1101,\xD8\xB5\xD9\x86\xD8\xAF\xD9\x88\xD9\x82,10,10,10</ShiftVajhDetail>"
        R"(<TotFoNumber>3</TotFoNumber><TotFoAmount>3750000</TotFoAmount><TotBfoNumber>0</TotBfoNumber>)"
        R"(<TotBfoAmount>0</TotBfoAmount><TotHazine>0</TotHazine><TotDaramad>0</TotDaramad></OzSetShiftData>)" +
        kTail;
    EXPECT_EQ(str(soap::writeEnvelope(shift, kNs)), str(setShift));

    Record bill = Record::request(u"N_TmpBill_Record"_s);
    bill.setInteger(u"OZCode"_s, 1).setText(u"OzUser"_s, u"u"_s).setText(u"OzPass"_s, u"p"_s);
    // The codec treats the packed list as a single text: its commas and # marks pass through
    // unchanged.
    bill.setInteger(u"Tmp_Id"_s, 9).setText(u"streamedParams"_s, u"1,2,2501000,0#1001,2,1250500,0"_s);
    const QByteArray nBill =
        kHead +
        R"(<N_TmpBill_Record xmlns="http://tempuri.org/"><OZCode>1</OZCode><OzUser>u</OzUser><OzPass>p</OzPass>)"
        R"(<Tmp_Id>9</Tmp_Id><streamedParams>1,2,2501000,0#1001,2,1250500,0</streamedParams></N_TmpBill_Record>)" +
        kTail;
    EXPECT_EQ(str(soap::writeEnvelope(bill, kNs)), str(nBill));
}

TEST(SoapCodecTest, GoldenAnswerOfPartiesWithNilAndAbsentFields)
{
    // This answer differs from what the writer produces: there is no XML declaration, and the
    // prefixes a and i are declared on the result element. It also carries a field the table
    // lacks, which the lenient reader must skip without losing the one after it.
    const QByteArray answer =
        R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)"
        R"(<ws_GetGuysIdResponse xmlns="http://tempuri.org/"><ws_GetGuysIdResult )"
        R"(xmlns:a="http://schemas.datacontract.org/2004/07/HO" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)"
        R"(<a:Guys><a:Addr i:nil="true"/><a:G_Credit>1500000.0000</a:G_Credit><a:G_Kind>2</a:G_Kind>)"
        R"(<a:G_Name>علي</a:G_Name><a:Guy_Code>2001</a:Guy_Code><a:Note></a:Note><a:RKind>E</a:RKind>)"
        R"(<a:RowID>17</a:RowID><a:Unknown>skipped</a:Unknown><a:mobile>0912</a:mobile></a:Guys>)"
        R"(<a:Guys><a:G_Credit i:nil="true"/><a:RowID>18</a:RowID></a:Guys>)"
        R"(</ws_GetGuysIdResult></ws_GetGuysIdResponse></s:Body></s:Envelope>)";
    const Record r = readResponse(u"ws_GetGuysId"_s, answer);
    const soap::Rows& rows = r.rows(u"ws_GetGuysIdResult"_s);
    ASSERT_EQ(rows.size(), 2u);
    const Record& a = rows[0];
    EXPECT_EQ(a.presence(u"Addr"_s), Presence::Nil);
    // Qt compares a null and an empty QString as equal, so this line alone could not tell nil from
    // empty; the presence check above does that.
    EXPECT_EQ(a.text(u"Addr"_s), QString());
    EXPECT_EQ(a.decimal(u"G_Credit"_s), Currency::fromUnits(1500000));
    EXPECT_EQ(a.integer(u"G_Kind"_s), 2);
    EXPECT_EQ(a.text(u"G_Name"_s), u"علي"_s);
    EXPECT_EQ(a.presence(u"Note"_s), Presence::Present);
    EXPECT_EQ(a.presence(u"Fax"_s), Presence::Absent);
    EXPECT_EQ(a.integer(u"RowID"_s), 17);
    // The phone number is a text, so its leading zero survives.
    EXPECT_EQ(a.text(u"mobile"_s), u"0912"_s);
    EXPECT_EQ(rows[1].presence(u"G_Credit"_s), Presence::Nil);
    EXPECT_FALSE(rows[1].decimal(u"G_Credit"_s).has_value()); // no object: the caller writes 0
    EXPECT_EQ(rows[1].integer(u"RowID"_s), 18);
}

TEST(SoapCodecTest, GoldenFault)
{
    const QByteArray fault =
        R"(<?xml version="1.0" encoding="UTF-8"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">)"
        R"(<s:Body><s:Fault><faultcode>s:Server</faultcode><faultstring>خطا</faultstring>)"
        R"(</s:Fault></s:Body></s:Envelope>)"
        "\n";
    EXPECT_EQ(str(soap::writeFault(u"s:Server"_s, u"خطا"_s)), str(fault));
    // The resolver knows no element at all, so the fault has to be recognised before an
    // operation's type is looked up.
    const soap::Envelope e = soap::readEnvelope(
        fault, kNs, [](const QString&) { return nullptr; }, soap::ReadMode::Lenient);
    ASSERT_TRUE(e.fault);
    // A fault leaves the body unset, which is the condition readResponse tests.
    EXPECT_FALSE(e.body);
    EXPECT_EQ(e.fault->code, u"s:Server"_s);
    EXPECT_EQ(e.fault->text, u"خطا"_s);
}

TEST(SoapCodecTest, EveryRequestResponseAndRowRoundTripsWithEveryFieldSet)
{
    // Each of the 58 operations gives two record types, and each type is tried with and without
    // nils: 232 envelopes in total. The trace names the type, since a failure would otherwise not
    // show which one broke.
    for (const soap::Operation* op : soap::operations()) {
        for (const soap::RecordType* type : {op->request, op->response}) {
            for (bool nils : {false, true}) {
                SCOPED_TRACE(type->name.toStdString() + (nils ? " with nils" : ""));
                const Record r = filled(*type, nils);
                const QByteArray xml = soap::writeEnvelope(r, kNs);
                // Strict mode also checks that the writer put the fields in the order the reader
                // demands.
                const soap::Envelope back = soap::readEnvelope(
                    xml, kNs, [&](const QString& n) { return n == type->name ? type : nullptr; },
                    soap::ReadMode::Strict);
                ASSERT_TRUE(back.body);
                EXPECT_EQ(*back.body, r);
            }
        }
    }
}

TEST(SoapCodecTest, AnswersThatDoNotReadAreRefused)
{
    struct Case {
        const char* what;
        QByteArray xml;
    };
    // Each case spoils one thing about a login answer. The nil case can use the i prefix because
    // kHead declares it, so it is refused for the field, whose type allows no nil, and not for an
    // undeclared prefix.
    const Case cases[] = {
        {"not XML", "HTTP is fine"},
        {"cut short", kHead + R"(<ChkOzLoginResponse xmlns="http://tempuri.org/"><ChkOzLoginResult>1)"},
        {"another operation's answer",
         kHead +
             R"(<ChkServerResponse xmlns="http://tempuri.org/"><ChkServerResult>1</ChkServerResult></ChkServerResponse>)" +
             kTail},
        {"another namespace",
         kHead +
             R"(<ChkOzLoginResponse xmlns="urn:other"><ChkOzLoginResult>1</ChkOzLoginResult></ChkOzLoginResponse>)" +
             kTail},
        {"a result that is no number",
         kHead +
             R"(<ChkOzLoginResponse xmlns="http://tempuri.org/"><ChkOzLoginResult>one</ChkOzLoginResult></ChkOzLoginResponse>)" +
             kTail},
        {"nil where no nil may be",
         kHead +
             R"(<ChkOzLoginResponse xmlns="http://tempuri.org/"><ChkOzLoginResult i:nil="true"/></ChkOzLoginResponse>)" +
             kTail},
        {"no body", R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"></s:Envelope>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The exact type matters: a missing body must end as a DecodeError, not as the
        // runtime_error that readResponse throws for a fault.
        EXPECT_THROW(readResponse(u"ChkOzLogin"_s, c.xml), soap::DecodeError);
    }
}

TEST(SoapCodecTest, TheStrictReaderNamesTheFieldOutOfOrder)
{
    // OzUser stands before OZCode, the reverse of the table's order; otherwise the request is well
    // formed.
    const QByteArray xml = kHead +
                           R"(<ChkOzLogin xmlns="http://tempuri.org/"><OzUser>u</OzUser><OZCode>1</OZCode>)"
                           R"(<OzPass>p</OzPass></ChkOzLogin>)" +
                           kTail;
    const auto type = [](const QString&) { return soap::operation(u"ChkOzLogin"_s).request; };
    try {
        soap::readEnvelope(xml, kNs, type, soap::ReadMode::Strict);
        // Reached only if the strict reader accepted the envelope.
        FAIL() << "read";
    } catch (const soap::DecodeError& e) {
        // The error names the field that comes too late, OZCode, and not OzUser, which stood ahead
        // of its turn.
        EXPECT_EQ(e.field(), u"OZCode"_s);
    }
    // The same bytes must read in lenient mode, so the order is the sole reason for the refusal
    // above.
    EXPECT_NO_THROW(soap::readEnvelope(xml, kNs, type, soap::ReadMode::Lenient));
}

TEST(SoapCodecTest, TheReaderTakesTheXmlAServiceMaySend)
{
    // The header before the body holds an element the codec does not know, and the reader has to
    // pass over it in each case.
    const QByteArray open =
        R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Header><x>1</x></s:Header>)"
        R"(<s:Body><SrvVerResponse xmlns="http://tempuri.org/">)";
    const QByteArray close = "</SrvVerResponse></s:Body></s:Envelope>";
    struct Case {
        const char* what;
        QByteArray field;
        const char* text;
    };
    // The two numeric references are one decimal and one hexadecimal. CDATA text joins the text
    // around it, and the comment leaves no gap: x, <&> and y read as x<&>y. The prefixed element
    // counts by its namespace, not by its prefix.
    const Case cases[] = {
        {"entities and references", "<SrvVerResult>a&lt;b&amp;c&gt;&quot;&apos;&#1575;&#x628;</SrvVerResult>",
         "a<b&c>\"'اب"},
        {"CDATA and a comment", "<SrvVerResult>x<![CDATA[<&>]]><!-- note -->y</SrvVerResult>", "x<&>y"},
        {"a prefix of its own", R"(<t:SrvVerResult xmlns:t="http://tempuri.org/">4.0</t:SrvVerResult>)",
         "4.0"},
        {"single quotes and spaces", "<SrvVerResult \n a = '1' >v</SrvVerResult >", "v"},
        {"an empty element", "<SrvVerResult/>", ""},
    };
    const soap::Operation& op = soap::operation(u"SrvVer"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs bare and again behind a UTF-8 byte order mark and an XML declaration.
        for (const QByteArray& prolog : {QByteArray(), QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n")}) {
            const Record r = readResponse(u"SrvVer"_s, prolog + open + c.field + close);
            EXPECT_EQ(r.text(u"SrvVerResult"_s), QString::fromUtf8(c.text));
            // This matters for the empty element: its text is empty, yet the field counts as set.
            EXPECT_TRUE(r.isSet(u"SrvVerResult"_s));
        }
    }
    // The text member is not used here, since none of these may read. An empty field marks the
    // document type case, which is put together in the loop.
    const Case refused[] = {
        {"a document type", "", ""},
        {"an undefined entity", "<SrvVerResult>&nbsp;</SrvVerResult>", ""},
        {"an undeclared prefix", "<q:SrvVerResult>1</q:SrvVerResult>", ""},
        {"crossed tags", "<SrvVerResult>1</SrvVerResponse></SrvVerResult>", ""},
        {"an element inside a text field", "<SrvVerResult>1<b/></SrvVerResult>", ""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        QByteArray xml = open + c.field + close;
        // The declaration must stand before the envelope, so it cannot come from the field. Its
        // entity is never used: declaring a document type is enough to be refused.
        if (c.field.isEmpty())
            xml = R"(<!DOCTYPE s:Envelope [<!ENTITY e "x">]>)" + xml;
        // The resolver returns the response type for whatever name it is given, so a refusal
        // cannot come from an unknown operation.
        EXPECT_THROW(soap::readEnvelope(
                         xml, kNs, [&](const QString&) { return op.response; }, soap::ReadMode::Lenient),
                     soap::DecodeError);
    }
}
