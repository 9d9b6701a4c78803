/*
 * Keeps the serial numbers chosen for one line and decides which serials may be chosen, entered or
 * generated. SerialSplitStore runs the same code for document lines and stock counts; its policy
 * supplies the table, the key columns and the texts, and `counting` switches the statements where
 * the two differ. Rows are found by header, warehouse, item and line together. Separately,
 * serialPrefix, nextSerialBatch and generatedSerials are used in that order to build new serial
 * numbers, with S_Inventory as the record of those already in use.
 */
#include "SerialSplit.h"

#include "StockCommon.h"

#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/ui/Dialogs.h"
#include "server/stock/VariantLineProcedures.h"

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

SerialSplitPolicy makeDocumentSerialPolicy()
{
    SerialSplitPolicy p;
    p.formName = u"TFFactorSerial"_s;
    p.table = u"Tmp_Serial"_s;
    p.idColumn = u"AutoID"_s;
    p.headerColumn = u"TmpHeader_id"_s;
    p.lineColumn = u"TmpDetail_RowId"_s;
    p.deleteQuestion = u"آيا مطمئن به حذف اين سريال از فاکتور هستيد؟"_s;
    p.unequalCount = u"تعداد سريال هاي انتخاب شده با تعداد کالا برابر نيستند.آيا مايل به خروج هستيد؟"_s;
    return p;
}

SerialSplitPolicy makeCountSerialPolicy()
{
    SerialSplitPolicy p;
    // Switches offered() and add() to the stock-count statements, so it has to agree with the
    // table and columns named below.
    p.counting = true;
    p.formName = u"TFStockTaking_Serial"_s;
    p.table = u"S_StockTaking"_s;
    p.idColumn = u"RowID"_s;
    p.headerColumn = u"ST_Id"_s;
    p.lineColumn = u"D_ST_RowID"_s;
    p.deleteQuestion = u"آيا مطمن به حذف اين سريال از فاکتور هستيد؟"_s;
    p.refuseUnequalCount = true;
    p.unequalCount = u"تعداد سریال ها با تعداد کالا برابر نیست. امکان خروج وجود ندارد."_s;
    p.gridStyle = false;
    return p;
}

// A second row of a serial number in the document names the key; the form says it is chosen already.
QString serialInsertErrorText(const engine::EngineError& e)
{
    // Each policy's table has its own index, and either name means the serial is already there.
    // Other errors keep the general insert text.
    if (ErrorNames(e, u"IX_Tmp_Serial_Key"_s) || ErrorNames(e, u"IX_S_StockTaking"_s))
        return u"اين شماره سريال قبلاً براي کالاي شما انتخاب شده است"_s;
    return ServerErrorText(DbInsertErrorText(), e);
}

} // namespace

const SerialSplitPolicy& documentSerialPolicy()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every store that uses it.
    static const SerialSplitPolicy policy = makeDocumentSerialPolicy();
    return policy;
}

const SerialSplitPolicy& countSerialPolicy()
{
    static const SerialSplitPolicy policy = makeCountSerialPolicy();
    return policy;
}

SerialSplitStore::SerialSplitStore(const SerialSplitPolicy& policy, qint64 header, double line, QString anbar,
                                   QString kala)
    : m_policy(policy), m_header(header), m_line(line), m_anbar(std::move(anbar)), m_kala(std::move(kala))
{
}

engine::ResultSet SerialSplitStore::rows() const
{
    // Table and column names cannot be bound as parameters, so they are filled in from the
    // policy's fixed texts, while the values are bound. The line number is held as a double and
    // cast to match the integer row id.
    return yearRows(uR"sql(
        SELECT %1 AS RowId, SerialNu, BWar, EWar FROM %2
        WHERE %3 = :H AND A_Code = :A AND K_Code = :K AND %4 = :R ORDER BY %1)sql"_s.arg(
                        m_policy.idColumn, m_policy.table, m_policy.headerColumn, m_policy.lineColumn),
                    {{u"H"_s, m_header}, {u"A"_s, m_anbar}, {u"K"_s, m_kala}, {u"R"_s, qint64(m_line)}});
}

int SerialSplitStore::count() const
{
    return rows().rowCount();
}

qint64 SerialSplitStore::rowOf(const QString& serial, qint64 except) const
{
    // Looks only at this line's rows and compares the text exactly. `except` lets a row being
    // edited keep its own serial without being reported as a duplicate of itself; 0 means no other
    // row has it.
    const engine::ResultSet r = rows();
    for (int i = 0; i < r.rowCount(); ++i)
        if (r.value(i, u"SerialNu"_s).toString() == serial && r.value(i, u"RowId"_s).toLongLong() != except)
            return r.value(i, u"RowId"_s).toLongLong();
    return 0;
}

engine::ResultSet SerialSplitStore::offered(SerialChoice choice) const
{
    const engine::Params p{{u"H"_s, m_header}, {u"A"_s, m_anbar}, {u"K"_s, m_kala}, {u"R"_s, qint64(m_line)}};
    // A count offers what is in stock in the warehouse and hides only serials already on this same
    // count line. `choice` has no effect here.
    if (m_policy.counting)
        return yearRows(uR"sql(
            SELECT I.SerialNu, I.BWar, I.EWar FROM S_Inventory I
            WHERE I.A_Code = :A AND I.K_Code = :K AND I.Mojodi > 0 AND NOT EXISTS (SELECT 1 FROM S_StockTaking C
                WHERE C.ST_Id = :H AND C.D_ST_RowID = :R AND C.A_Code = I.A_Code AND C.K_Code = I.K_Code
                AND C.SerialNu = I.SerialNu)
            ORDER BY I.SerialNu)sql"_s,
                        p);
    // Sold serials are searched in every warehouse, so the line's own warehouse is not part of the
    // condition. A serial with 0 in one warehouse and 1 in another, with equal BWar and EWar, sums
    // to 1 and is not offered.
    if (choice == SerialChoice::Sold)
        return yearRows(uR"sql(
            SELECT I.SerialNu, I.BWar, I.EWar FROM S_Inventory I
            WHERE I.K_Code = :K AND NOT EXISTS (SELECT 1 FROM Tmp_Serial T
                WHERE T.TmpHeader_id = :H AND T.K_Code = I.K_Code AND T.SerialNu = I.SerialNu)
            GROUP BY I.SerialNu, I.BWar, I.EWar HAVING SUM(I.Mojodi) = 0 ORDER BY I.SerialNu)sql"_s,
                        p);
    // Hides serials taken by any line of the document for this warehouse and item, not just by
    // this line, so two lines cannot both be offered the same one.
    return yearRows(uR"sql(
        SELECT I.SerialNu, I.BWar, I.EWar FROM S_Inventory I
        WHERE I.A_Code = :A AND I.K_Code = :K AND I.Mojodi > 0 AND NOT EXISTS (SELECT 1 FROM Tmp_Serial T
            WHERE T.TmpHeader_id = :H AND T.A_Code = I.A_Code AND T.K_Code = I.K_Code AND T.SerialNu = I.SerialNu)
        ORDER BY I.SerialNu)sql"_s,
                    p);
}

bool SerialSplitStore::choosable(const QString& serial) const
{
    // Needs a stock row above zero in the line's warehouse and no row for the item in the
    // document, whichever line or warehouse that row belongs to.
    return yearScalar(uR"sql(
        SELECT COUNT(*) FROM S_Inventory I
        WHERE I.A_Code = :A AND I.K_Code = :K AND I.SerialNu = :S AND I.Mojodi > 0 AND NOT EXISTS (
            SELECT 1 FROM Tmp_Serial T WHERE T.TmpHeader_id = :H AND T.K_Code = I.K_Code AND T.SerialNu = I.SerialNu))sql"_s,
                      {{u"H"_s, m_header}, {u"A"_s, m_anbar}, {u"K"_s, m_kala}, {u"S"_s, serial}})
               .toLongLong() > 0;
}

bool SerialSplitStore::add(const QString& serial, const QString& start, const QString& end)
{
    // Documents store through the server procedure, which can refuse with a code; counts insert
    // directly and succeed when a row id above 0 comes back.
    if (!m_policy.counting) {
        const Refusals<> refusals{{{server::stock::TmpSerialRefused,
                                    u"خطا در ذخيره اطلاعات در بانک\r\nلطفا با  Vexaloom تماس بگيريد"_s}}};
        const auto outcome = CallServer({m_policy.formName,
                                         u"N_Tmp_FactorSerial;1"_s,
                                         {{u"TmpHeader_id"_s, m_header},
                                          {u"TmpDetail_RowId"_s, m_line},
                                          {u"A_Code"_s, m_anbar},
                                          {u"K_Code"_s, m_kala},
                                          {u"SerialNu"_s, serial},
                                          {u"BWar"_s, start},
                                          {u"EWar"_s, end},
                                          {u"Id_NIR"_s, 0.0}},
                                         serialInsertErrorText},
                                        refusals);
        // The message is shown here, so a caller that gets false need not report the failure
        // again. An empty text shows nothing but still answers false.
        if (!outcome.succeeded() && !outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return outcome.succeeded();
    }
    return yearInsertReturningId(m_policy.formName, uR"sql(
        INSERT INTO S_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, SerialNu, BWar, EWar)
        VALUES (:H, :R, :A, :K, :S, :BW, :EW) RETURNING RowID)sql"_s,
                                 {{u"H"_s, m_header},
                                  {u"R"_s, qint64(m_line)},
                                  {u"A"_s, m_anbar},
                                  {u"K"_s, m_kala},
                                  {u"S"_s, serial},
                                  {u"BW"_s, start},
                                  {u"EW"_s, end}},
                                 {}) > 0;
}

void SerialSplitStore::replace(qint64 row, const QString& serial, const QString& start, const QString& end)
{
    // The row id alone selects the row, so it must come from a store with the same policy: ids of
    // the two tables are unrelated. No duplicate check happens here; rowOf with this row as
    // `except` answers that.
    yearExec(uR"sql(UPDATE %1 SET SerialNu = :S, BWar = :BW, EWar = :EW WHERE %2 = :Id)sql"_s.arg(
                 m_policy.table, m_policy.idColumn),
             {{u"S"_s, serial}, {u"BW"_s, start}, {u"EW"_s, end}, {u"Id"_s, row}});
}

void SerialSplitStore::remove(qint64 row)
{
    yearExec(uR"sql(DELETE FROM %1 WHERE %2 = :Id)sql"_s.arg(m_policy.table, m_policy.idColumn),
             {{u"Id"_s, row}});
}

bool SerialSplitStore::inIssueNotes(const QString& serial, const QString& anbar)
{
    // Without a warehouse any issue note with the serial counts. With one, the note must be from
    // that warehouse and the serial must also have a stock row of exactly 0 there, so a serial
    // that came back into stock is not reported.
    if (anbar.isEmpty())
        return yearScalar(uR"sql(SELECT COUNT(*) FROM S_Havaleh WHERE SerialNu = :S)sql"_s,
                          {{u"S"_s, serial}})
                   .toLongLong() > 0;
    return yearScalar(uR"sql(
        SELECT COUNT(*) FROM S_Havaleh H WHERE H.SerialNu = :S AND H.A_Code = :A AND EXISTS (
            SELECT 1 FROM S_Inventory I WHERE I.SerialNu = :S AND I.A_Code = :A AND I.Mojodi = 0))sql"_s,
                      {{u"S"_s, serial}, {u"A"_s, anbar}})
               .toLongLong() > 0;
}

std::optional<QString> refusedNewSerial(const QString& serial, const QString& kala, SF_kind kind)
{
    const engine::ResultSet known = yearRows(
        uR"sql(SELECT K_Code, Mojodi FROM S_Inventory WHERE SerialNu = :S)sql"_s, {{u"S"_s, serial}});
    // For SF_BFO the test is reversed: the serial has to be known, belong to the item and be sold.
    // For the other kinds a serial known under any item is refused as a duplicate.
    if (kind != SF_BFO) {
        if (!known.isEmpty())
            return u"اين شماره سريال قبلا در سيستم وارد شده است و تکراري مي باشد."_s;
        return std::nullopt;
    }
    if (known.isEmpty())
        return u"شماره سريال وارد شده در سيستم موجود نمي باشد."_s;
    // Sold needs a zero row of this item and no row above zero. Rows of 0 and 1 set `sold` in the
    // first loop and clear it in the second, so the serial is refused.
    bool ofItem = false, sold = false;
    for (int i = 0; i < known.rowCount(); ++i)
        if (known.value(i, u"K_Code"_s).toString() == kala) {
            ofItem = true;
            sold = sold || known.value(i, u"Mojodi"_s).toDouble() == 0;
        }
    if (!ofItem)
        return u"شماره سريال وارد شده مربوط به اين کالا نمي باشد."_s;
    // A serial still in stock somewhere was not sold.
    for (int i = 0; i < known.rowCount(); ++i)
        if (known.value(i, u"Mojodi"_s).toDouble() > 0)
            sold = false;
    if (!sold)
        return u"اين شماره سريال داراي موجودي مي باشد"_s;
    return std::nullopt;
}

std::optional<QString> serialPrefix(const QString& kalaCode, const QDate& day)
{
    // Takes characters 0-1, 3-5 and 11-14 of the code and skips the rest. A shorter code simply
    // gives fewer digits.
    const QString digits = kalaCode.mid(0, 2) + kalaCode.mid(3, 3) + kalaCode.mid(11, 4);
    bool ok = !digits.isEmpty();
    // Checked by hand because toULongLong would ignore surrounding blanks. Empty or non-digit text
    // leaves ok false, and no prefix is given.
    for (const QChar c : digits)
        ok = ok && c >= u'0' && c <= u'9';
    const qulonglong item = ok ? digits.toULongLong(&ok) : 0;
    if (!ok)
        return std::nullopt;
    // Digits 010020004 are 10020004, in hex 98E4A4, padded to 098E4A4. On 5 March 2024 the letters
    // F and C and the day 0E follow, giving 098E4A4FC0E.
    QString prefix = QString::number(item, 16).toUpper().rightJustified(7, u'0');
    // One letter a year from 2019 on, so one year's serial numbers never meet the next year's.
    const int year = day.year() - 2019;
    // Covers 2019 (A) to 2044 (Z); for other years the letter is left out and the prefix is one
    // character shorter.
    if (year >= 0 && year < 26)
        prefix += QChar(u'A' + year);
    prefix += QChar(u'A' + day.month() - 1);
    // Days 1 to 26 are 0A to 0Z and days 27 to 31 are 1A to 1E, which keeps the day at two
    // characters.
    prefix += day.day() <= 26 ? u"0"_s + QChar(u'A' + day.day() - 1) : u"1"_s + QChar(u'A' + day.day() - 27);
    return prefix;
}

QChar nextSerialBatch(const QString& prefix)
{
    // The largest serial number of the prefix: the batches of one day follow each other.
    const QString last = yearScalar(uR"sql(
        SELECT MAX(SerialNu) FROM S_Inventory WHERE SUBSTR(SerialNu, 1, :N) = :P)sql"_s,
                                    {{u"N"_s, int(prefix.size())}, {u"P"_s, prefix}})
                             .toString();
    // No serial with this prefix gives an empty text, and one equal to the prefix has no batch
    // character; both start at A.
    if (last.size() <= prefix.size())
        return u'A';
    // The batch letter stands right after the prefix and so outweighs the running number in the
    // text order of MAX. After B0007 the next batch is C.
    return QChar(last.at(prefix.size()).unicode() + 1);
}

QStringList generatedSerials(const QString& prefix, QChar batch, int count)
{
    QStringList out;
    // Batch B with a count of 2 gives B0001 and B0002 after the prefix; a count of 0 or less gives
    // an empty list. Nothing is stored here, so nextSerialBatch moves on only once such serials
    // are in S_Inventory.
    for (int i = 1; i <= count; ++i)
        out << prefix + batch + QString::number(i).rightJustified(4, u'0');
    return out;
}

} // namespace stock
