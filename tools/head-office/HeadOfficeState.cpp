/*
 * Holds the head office's data in memory and answers each decoded request from it. load() fills
 * the data from JSON, answer() turns a request record into a response record by operation name,
 * and command() sets a stock-count verdict by hand. Calls build on one another: announced row ids
 * select the changes handed out, and a temporary invoice collects batches of lines that later
 * calls refer to by its id. Nothing here locks, so callers on several threads must hold a lock of
 * their own around each use, as Peer does.
 */
#include "HeadOfficeState.h"

#include "outlet/soap/Codec.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>

using namespace Qt::Literals::StringLiterals;
using soap::Record;

namespace headoffice
{

namespace
{

// Ties the kind named in a change entry to the operation that fetches its rows and to the group
// ws_CntObjList filters by.
struct KindOperation {
    const char* kind;
    const char* operation;
    const char* group;
};

// Both directions of lookup, the row types and the JSON loading go through this table. For
// example, a change of kind "GRegion" is fetched by GetGuyRegion and listed under the group
// "Guys". Each operation named here must exist in the SOAP contract with an array as its
// response's first field.
const KindOperation kKinds[] = {
    {"Kala", "ws_GetkalaId", "Kala"},    {"Unit", "ws_GetUnitList", "Kala"},
    {"GIKala", "ws_GIKalaList", "Kala"}, {"Saz", "ws_GetKSazandeh", "Kala"},
    {"Kprp1", "ws_GetKProp1", "Kala"},   {"Kprp2", "ws_GetKProp2", "Kala"},
    {"Kprp3", "ws_GetKProp3", "Kala"},   {"Kprp4", "ws_GetKProp4", "Kala"},
    {"Kprp5", "ws_GetKProp5", "Kala"},   {"Discount", "ws_GetDisCountList", "Kala"},
    {"Guys", "ws_GetGuysId", "Guys"},    {"GGroup", "GetGuyGroup", "Guys"},
    {"GRegion", "GetGuyRegion", "Guys"},
};

// Null for any other operation, which lets answer() use the call itself as a branch condition.
const KindOperation* kindOfOperation(const QString& operation)
{
    for (const KindOperation& k : kKinds)
        if (operation == QLatin1String(k.operation))
            return &k;
    return nullptr;
}

const KindOperation* kindNamed(const QString& kind)
{
    for (const KindOperation& k : kKinds)
        if (kind == QLatin1String(k.kind))
            return &k;
    return nullptr;
}

// The response's first field: the result code or the array.
QString resultField(const Record& response)
{
    return response.type().fields.first().name;
}

// Empty parts are skipped and a part that is no number becomes 0: "5, 7,,9" gives 5, 7 and 9.
QList<qint64> idsOf(const QString& text)
{
    QList<qint64> ids;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts))
        ids << part.trimmed().toLongLong();
    return ids;
}

soap::Rows rowsOf(const QList<Record>& list)
{
    return soap::Rows(list.begin(), list.end());
}

// -8: S1 differs; -16: S2 or S3 differs; -4: the count; -2: a line not of four values.
int checkBatch(const QString& text, QList<QStringList>* lines)
{
    // The text is a header "n,S1,S2,S3" and n lines of four values, all separated by #. For
    // "2,3,50,5#a,1,10,2#b,2,20,3" S1 is 1+2=3, S2 is 1*10+2*20=50 and S3 is 2+3=5, so the result
    // is 1.
    const QStringList parts = text.split(u'#');
    const QStringList header = parts.value(0).split(u',');
    if (header.size() != 4)
        return -4;
    bool ok = false;
    const int n = header[0].toInt(&ok);
    // A batch holds 1 to 20 lines, and the declared number must equal the number that came.
    if (!ok || n < 1 || n > 20 || parts.size() - 1 != n)
        return -4;
    Currency s1, s2Truncated, s2HalfUp, s3c, s3ac;
    for (int i = 1; i < parts.size(); ++i) {
        const QStringList v = parts[i].split(u',');
        if (v.size() != 4)
            return -2;
        const auto a = soap::parseWireDecimal(v[1]), b = soap::parseWireDecimal(v[2]),
                   c = soap::parseWireDecimal(v[3]);
        if (!a || !b || !c)
            return -2;
        // Each product is brought to a whole number before it is added, not the sum afterwards:
        // two lines of 1.5 times 1 give 2 when truncated and 4 when rounded half up, never 3.
        const Currency product = a->multiplied(b->toDouble(), Rounding::Truncate);
        s1 += *a;
        s2Truncated += product.round(0, Rounding::Truncate);
        s2HalfUp += product.round(0, Rounding::HalfUp);
        s3c += *c;
        s3ac += a->multiplied(c->toDouble(), Rounding::HalfUp);
        *lines << v;
    }
    // At this point the caller's list already holds the lines even if a sum fails below, so it may
    // be used only when the result is 1.
    const auto h1 = soap::parseWireDecimal(header[1]), h2 = soap::parseWireDecimal(header[2]),
               h3 = soap::parseWireDecimal(header[3]);
    if (!h1 || *h1 != s1)
        return -8;
    // The head office cannot tell which rule brought a product to a whole number, nor which third sum
    // the document uses: either is accepted.
    if (!h2 || (*h2 != s2Truncated && *h2 != s2HalfUp))
        return -16;
    if (!h3 || (*h3 != s3c && *h3 != s3ac))
        return -16;
    return 1;
}

// A total missing from the JSON stays empty, and stockCountVerdict() then works it out from the
// lines received; a missing state keeps the default.
StockCountAnswer answerFromJson(const QJsonObject& o)
{
    StockCountAnswer a;
    a.state = o[u"OzStkState"_s].toString(a.state);
    a.remark = o[u"OzStkDesc"_s].toString();
    for (const auto& [key, total] : {std::pair{u"SumOfAdd"_s, &a.surplus}, {u"SumOfKasr"_s, &a.shortage}})
        if (o.contains(key)) {
            // Amounts may be JSON strings or numbers. A number is written out without an exponent
            // so that the wire parser can read it.
            const QJsonValue v = o[key];
            *total = soap::parseWireDecimal(
                v.isString() ? v.toString() : QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest));
            if (!*total)
                throw soap::FieldError((u"stock-count answer: "_s + key + u" is no amount"_s).toStdString());
        }
    // Throws on any other state, so a wrong word shows when the data is loaded and not when the
    // outlet asks.
    if (a.state != u"NC"_s && a.state != u"AC"_s && a.state != u"NA"_s)
        throw soap::FieldError(("stock-count answer: no state " + a.state).toStdString());
    return a;
}

} // namespace

// Follows the kind to its operation and takes the row type of the array in that operation's
// response. The result is null for an unknown kind, which the caller must test.
const soap::RecordType* rowTypeOfKind(const QString& objKind)
{
    const KindOperation* k = kindNamed(objKind);
    if (!k)
        return nullptr;
    return soap::operation(QLatin1String(k->operation)).response->fields.first().rowType;
}

// Builds a row by field name; a key the type does not have throws, while a field the JSON leaves
// out stays as Record::row() made it.
Record rowFromJson(const QString& rowType, const QJsonObject& object)
{
    Record row = Record::row(rowType);
    for (auto it = object.begin(); it != object.end(); ++it) {
        const int i = row.type().indexOf(it.key());
        if (i < 0)
            throw soap::FieldError((rowType + u"."_s + it.key()).toStdString() + ": no such field");
        const soap::FieldDef& f = row.type().fields[i];
        const QJsonValue v = it.value();
        // JSON null becomes an explicit nil, which is not the same as leaving the field out.
        if (v.isNull()) {
            row.setNil(f.name);
            continue;
        }
        // Each value is first turned into wire text, so parseValue() applies the field's type to
        // JSON input too: true becomes "true" and 30 becomes "30".
        QString text;
        if (v.isBool())
            text = v.toBool() ? u"true"_s : u"false"_s;
        else if (v.isDouble())
            text = QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
        else
            text = v.toString();
        row.storeAt(i, soap::parseValue(f, text));
    }
    return row;
}

// The pointer leads into the outlets list, so it must not be kept across a change of that list.
const Outlet* State::outlet(qint16 code) const
{
    for (const Outlet& o : outlets)
        if (o.code == code)
            return &o;
    return nullptr;
}

// A date set in the State stands still; time is set separately, so a fixed date can go with a
// running clock.
QString State::today() const
{
    return date.isEmpty() ? QDate::currentDate().toString(u"yyyy-MM-dd"_s) : date;
}

QString State::now() const
{
    return time.isEmpty() ? QTime::currentTime().toString(u"HH:mm:ss"_s) : time;
}

// Returns the reason for a refusal, or an empty string when there is none, as for every operation
// but GetLasVer. Peer asks this before it counts or applies the call.
QString State::updateRefusal(const Record& rq) const
{
    if (rq.type().name != u"GetLasVer"_s)
        return {};
    if (rq.text(u"CurVer"_s).trimmed().isEmpty())
        return u"GetLasVer: no CurVer"_s;
    if (!QDate::fromString(rq.text(u"rDate"_s), u"yyyy-MM-dd"_s).isValid())
        return u"GetLasVer: rDate %1 is no build date"_s.arg(rq.text(u"rDate"_s));
    // The start-up check sends no patch number; the dialog sends the program's.
    if (rq.presence(u"PatchNu"_s) == soap::Presence::Present && rq.integer(u"PatchNu"_s) < 1)
        return u"GetLasVer: no PatchNu"_s;
    return {};
}

// One branch per operation fills either the fields of rs or the list rows; the rows are put into
// the response at the end, and only when its first field is an array. An operation without a
// branch gets the blank response.
Record State::answer(const Record& rq, bool extraRow)
{
    const QString op = rq.type().name;
    Record rs = Record::response(op);
    const QString result = resultField(rs);
    // 0 stands in for requests that carry no outlet code.
    const qint16 oz = rq.type().indexOf(u"OZCode"_s) >= 0 ? qint16(rq.integer(u"OZCode"_s)) : 0;
    // Numbers are given out by the outlets themselves, so each is paired with the outlet code:
    // number 7 of two outlets makes two entries.
    const auto key = [&](const QString& field) { return std::make_pair(oz, rq.integer(field)); };
    soap::Rows rows;
    bool array = rs.type().fields.first().type == soap::FieldType::Array;

    // Kept once per outlet and number: the first answer again for a resend.
    const auto keptOnceBy = [&](auto& kept, const auto& k, const std::function<void(Record&)>& firstAnswer) {
        // On a resend the kept record replaces rs and firstAnswer does not run, so no new number
        // is drawn: a draft first answered with NuDraft 5 gets 5 again. The resent request is not
        // compared with the first one.
        auto found = kept.find(k);
        if (found != kept.end()) {
            ++found->resends;
            rs = found->answer;
            return;
        }
        // Must run before the insert, because the record kept is rs as this call leaves it.
        firstAnswer(rs);
        kept.insert(k, Kept{rq, rs, 0});
    };
    const auto keptOnce = [&](QMap<std::pair<qint16, qint64>, Kept>& kept, const QString& numberField,
                              const std::function<void(Record&)>& firstAnswer) {
        keptOnceBy(kept, key(numberField), firstAnswer);
    };

    if (op == u"ChkServer"_s) {
        rs.setInteger(result, 1);
    } else if (op == u"SrvVer"_s) {
        rs.setText(result, version);
    } else if (op == u"ChkOzLogin"_s) {
        const Outlet* o = outlet(oz);
        // -3 means no such outlet, -4 a wrong user or password, 1 a valid login.
        rs.setInteger(result, !o                                                                         ? -3
                              : (o->user != rq.text(u"OzUser"_s) || o->password != rq.text(u"OzPass"_s)) ? -4
                                                                                                         : 1);
    } else if (op == u"GetOzConfig"_s) {
        if (const Outlet* o = outlet(oz); o && o->hasConfig)
            rows.push_back(o->config);
    } else if (op == u"ClearExcludeIDs"_s) {
        announced[oz].clear();
        rs.setFlag(result, true);
    } else if (op == u"AppendExcludeIDs"_s) {
        // The ids add up over calls until ClearExcludeIDs, and the result is the total so far: 3
        // ids and then 2 more answer 5. A repeated id is counted again.
        announced[oz] += idsOf(rq.text(u"excludeIDs"_s));
        rs.setInteger(result, announced[oz].size());
    } else if (op == u"GetServerDate"_s) {
        Record row = Record::row(u"ServerDateTime"_s);
        row.setText(u"SDate"_s, today()).setText(u"STime"_s, now());
        rows.push_back(row);
    } else if (const KindOperation* kind = kindOfOperation(op)) {
        // Despite the field's name, excludeIDs selects here: a row goes out only if this outlet
        // announced its RowID beforehand. Without an AppendExcludeIDs call the list is empty.
        const QList<qint64> ids = announced.value(oz);
        for (const Change& c : changes)
            if (c.row && ids.contains(c.entry.integer(u"RowID"_s)) &&
                c.entry.text(u"ObjKind"_s) == QLatin1String(kind->kind))
                rows.push_back(*c.row);
    } else if (op == u"ws_CntObjList"_s) {
        // An empty group lists every entry, announced or not; an entry whose kind is not in the
        // table appears only then.
        const QString group = rq.text(u"ObjKind"_s);
        for (const Change& c : changes) {
            const KindOperation* k = kindNamed(c.entry.text(u"ObjKind"_s));
            if (group.isEmpty() || (k && group == QLatin1String(k->group)))
                rows.push_back(c.entry);
        }
    } else if (op == u"DoUpdateUbject"_s) {
        // The moments are compared as text, which follows time only while both sides are
        // zero-padded and year-first: "09:30:00" sorts before "10:00:00", but "9:30:00" would sort
        // after it.
        const QString upTo = rq.text(u"ToDate"_s) + u' ' + rq.text(u"ToTime"_s);
        const QList<qint64> ids = announced.value(oz);
        // There is one list of changes for all outlets, so an entry removed for one is gone for
        // the others too.
        changes.removeIf([&](const Change& c) {
            if (acknowledgeAnnouncedOnly && !ids.contains(c.entry.integer(u"RowID"_s)))
                return false;
            return c.entry.text(u"EdtDate"_s) + u' ' + c.entry.text(u"EdtTime"_s) <= upTo;
        });
        rs.setInteger(result, 1);
    } else if (op == u"ws_GetKalaOCodeList"_s) {
        rows = rowsOf(alternateCodes);
    } else if (op == u"ws_GetKPriec"_s) {
        rows = rowsOf(prices);
    } else if (op == u"ws_GetDisCountKala"_s) {
        rows = rowsOf(discountItems.value(rq.integer(u"DisCountID"_s)));
    } else if (op == u"D_GuyGroup"_s) {
        for (const Record& r : groupDetails)
            if (r.integer(u"GGD_Id"_s) == rq.integer(u"GGD_ID"_s))
                rows.push_back(r);
    } else if (op == u"ws_GetPVajhStatus"_s) {
        // A number without a recorded state gets no row, so the answer may be shorter than the
        // question.
        for (qint64 n : idsOf(rq.text(u"excludeIds"_s))) {
            const auto found = noticeStates.constFind({oz, n});
            if (found != noticeStates.constEnd())
                rows.push_back(*found);
        }
    } else if (op == u"GetCntKalaMojodi"_s) {
        rows = rowsOf(centerStock);
        // The first field takes the rows, so the result code is set in a field of its own.
        rs.setInteger(u"Result"_s, 1);
    } else if (op == u"GetAnotherOzMojodiList"_s) {
        rows = rowsOf(outletStock.value(qint16(rq.integer(u"WhichOzCode"_s))));
        rs.setInteger(u"Result"_s, 1);
    } else if (op == u"GetKalaMojodiOnOtherOz"_s) {
        // The row with OzCode 0 goes out only when the request sets WtihCnt.
        for (const Record& r : itemStock.value(rq.text(u"WhichKCode"_s)))
            if (rq.flag(u"WtihCnt"_s) || r.integer(u"OzCode"_s) != 0)
                rows.push_back(r);
        rs.setInteger(u"Result"_s, 1);
    } else if (op == u"GetLasVer"_s) {
        rows = rowsOf(updateVersions);
    } else if (op == u"GetLstVupa"_s) {
        rows = rowsOf(updaters);
    } else if (op == u"GetOzList"_s) {
        for (const Outlet& o : outlets) {
            Record row = Record::row(u"OzList"_s);
            row.setInteger(u"OzCode"_s, o.code)
                .setText(u"OzManager"_s, o.manager)
                .setText(u"OzName"_s, o.name);
            rows.push_back(row);
        }
    } else if (op == u"GetOz_RList"_s || op == u"GetOz_HList"_s || op == u"GetOz_ApproveChangePriceH"_s) {
        // The three kinds of offer share one structure, and the operation only picks the list. An
        // offer stays listed until its acknowledgement arrives.
        const QList<Offer>& offers = op == u"GetOz_RList"_s   ? sendings
                                     : op == u"GetOz_HList"_s ? takingsBack
                                                              : decrees;
        for (const Offer& o : offers)
            if (!o.acknowledged)
                rows.push_back(o.header);
    } else if (op == u"GetOz_DR"_s || op == u"GetOz_DH"_s || op == u"GetOz_ApproveChangePriceD"_s) {
        const QList<Offer>& offers = op == u"GetOz_DR"_s   ? sendings
                                     : op == u"GetOz_DH"_s ? takingsBack
                                                           : decrees;
        const QString idField = op == u"GetOz_DR"_s   ? u"Oz_IDR"_s
                                : op == u"GetOz_DH"_s ? u"Oz_IDH"_s
                                                      : u"Oz_AppID"_s;
        // In all three requests the id asked for is the last field, whatever its name. Lines are
        // still given after the offer has been acknowledged.
        const QString asked = rq.type().fields.last().name;
        for (const Offer& o : offers)
            if (o.header.integer(idField) == rq.integer(asked))
                rows = rowsOf(o.lines);
    } else if (op == u"SetOzRasidProps"_s || op == u"SetOzHavalehProps"_s || op == u"SetOzApproveProps"_s) {
        QList<Offer>& offers = op == u"SetOzRasidProps"_s     ? sendings
                               : op == u"SetOzHavalehProps"_s ? takingsBack
                                                              : decrees;
        // Sendings and takings back are acknowledged by their number, not by the id that fetches
        // their lines; only decrees use Oz_AppID for both.
        const QString numberField = op == u"SetOzRasidProps"_s     ? u"Oz_NuR"_s
                                    : op == u"SetOzHavalehProps"_s ? u"Oz_NuH"_s
                                                                   : u"Oz_AppID"_s;
        // The first field after the three common ones.
        const QString asked = rq.type().fields[3].name;
        // Success is 123 for a decree and 1 for the other two; -1 means that no offer has the
        // number.
        const int accepted = op == u"SetOzApproveProps"_s ? 123 : 1;
        int answer = -1;
        for (Offer& o : offers)
            if (o.header.integer(numberField) == rq.integer(asked)) {
                o.acknowledged = true;
                // A repeated acknowledgement replaces the earlier one and gets the same answer.
                o.acknowledgement = rq;
                answer = accepted;
            }
        rs.setInteger(result, answer);
    } else if (op == u"chkOzStockTackingStatus"_s) {
        // A stored verdict comes first, then the scripted answers for a count already received; a
        // count never received gives no row.
        const auto found = verdicts.constFind(key(u"BtSTK_Num"_s));
        if (found != verdicts.constEnd())
            rows.push_back(*found);
        else if (stockCounts.contains(key(u"BtSTK_Num"_s)))
            rows.push_back(stockCountVerdict(oz, rq.integer(u"BtSTK_Num"_s)));
    } else if (op == u"New_TmpHFactor"_s) {
        // Opens an invoice without lines. The id returned is what later calls send as their
        // temporary id.
        const int id = nextTmpId++;
        tmpInvoices.insert(id, TmpInvoice{oz, rq.text(u"GCode"_s), rq.text(u"FactorDate"_s), {}, 0});
        rs.setInteger(result, id);
    } else if (op == u"N_TmpBill_Record"_s) {
        const auto found = tmpInvoices.find(int(rq.integer(u"Tmp_Id"_s)));
        const Outlet* o = outlet(oz);
        QList<QStringList> lines;
        // -1 is for a known outlet without a virtual warehouse; an unknown outlet passes this
        // test. -2 stands for an unknown invoice as well as for a malformed line.
        int code = o && !o->virtualWarehouse    ? -1
                   : found == tmpInvoices.end() ? -2
                                                : checkBatch(rq.text(u"streamedParams"_s), &lines);
        // Only a batch accepted as a whole is added; a rejected one leaves the invoice as it was
        // and can be sent again.
        if (code == 1) {
            found->lines += lines;
            ++found->batches;
        }
        rs.setInteger(result, code).setInteger(u"Id_NIR"_s, code == 1 ? found.key() : 0);
    } else if (op == u"Update_TmpHFactor"_s) {
        rs.setInteger(result, tmpInvoices.contains(int(rq.integer(u"Tmp_Id"_s))) ? 1 : -1);
    } else if (op == u"sodore_OzFo"_s || op == u"sodore_OzBFo"_s) {
        const int tmp = int(rq.integer(u"Tmp_Id"_s));
        // The invoice has to exist but is not used up: it stays in the map after the issue.
        if (!tmpInvoices.contains(tmp)) {
            rs.setInteger(result, -1);
        } else {
            ShiftIssue issue;
            issue.returns = op == u"sodore_OzBFo"_s;
            issue.tmpId = tmp;
            issue.actId = nextActId++;
            issue.request = rq;
            // One shift can have several issues, sales and returns together, in the order they
            // came.
            shiftIssues[{rq.integer(u"OzNuShift"_s), rq.text(u"OzChCode"_s), rq.text(u"OzChrCode"_s)}]
                << issue;
            rs.setInteger(result, 1).setInteger(u"OzActID"_s, issue.actId);
        }
    } else if (op == u"del_OzPrePosShift"_s) {
        // Drops every issue kept under the same three values, and answers 1 even when there were
        // none.
        shiftIssues.remove({rq.integer(u"PosShiftID"_s), rq.text(u"OzChCode"_s), rq.text(u"OzChrCode"_s)});
        rs.setInteger(result, 1);
    } else if (op == u"OzSetAccMandeh"_s) {
        balances << rq;
        rs.setInteger(result, 1);
    } else if (op == u"OzSetDsInSanad"_s) {
        // The kind is part of the key, so the same number under another kind is a new posting and
        // not a resend.
        keptOnceBy(postings, std::make_tuple(oz, rq.integer(u"OzDs_Nu"_s), rq.text(u"OzDs_Kind"_s)),
                   [&](Record& r) { r.setInteger(result, 1); });
    } else if (op == u"OzNoticetoPayVajh"_s) {
        keptOnce(notices, u"Oz_NuVajh"_s, [&](Record& r) { r.setInteger(result, 1); });
    } else if (op == u"Sabte_OzDraft"_s) {
        // The invoice is required only for a draft not seen before; one already kept is answered
        // again whatever its Tmp_Id.
        if (!tmpInvoices.contains(int(rq.integer(u"Tmp_Id"_s))) &&
            !drafts.contains(key(u"Oz_DraftNuInOutlet"_s)))
            rs.setInteger(result, -1);
        else
            keptOnce(drafts, u"Oz_DraftNuInOutlet"_s,
                     [&](Record& r) { r.setInteger(result, 1).setInteger(u"NuDraft"_s, nextDraft++); });
    } else if (op == u"Sabte_EyMojodi"_s) {
        // Nothing is kept here, so each call draws a new number, from the same counter as the
        // drafts.
        rs.setInteger(result, 1).setInteger(u"NuDraft"_s, nextDraft++);
    } else if (op == u"OzSabteStockTacking"_s) {
        // A first count needs an invoice with lines: -2 means that there is no invoice, -3 that it
        // is empty. A count already kept skips both tests and gets its first answer again.
        const auto found = tmpInvoices.constFind(int(rq.integer(u"TmpId"_s)));
        if (!stockCounts.contains(key(u"OzSTNumInOz"_s)) &&
            (found == tmpInvoices.constEnd() || found->lines.isEmpty()))
            rs.setInteger(result, found == tmpInvoices.constEnd() ? -2 : -3);
        else
            keptOnce(stockCounts, u"OzSTNumInOz"_s, [&](Record& r) { r.setInteger(result, 123); });
    } else if (op == u"SetResultStockTacking"_s) {
        stockCountResults << rq;
        rs.setInteger(result, 1);
    } else if (op == u"OzPutStockInCenter"_s) {
        // Each list replaces the outlet's previous one.
        stockLists[oz] = rq.text(u"lstOzMojodi"_s);
        rs.setInteger(result, 1).setInteger(u"result"_s, 1);
    } else if (op == u"OzUpdateSummary"_s || op == u"OzSetShiftData"_s) {
        (op == u"OzSetShiftData"_s ? shiftData : shiftSummary)
            .insert({rq.integer(u"OzShiftID"_s), rq.text(u"OzChCode"_s), rq.text(u"OzChrCode"_s)}, rq);
        rs.setInteger(result, 1).setInteger(u"result"_s, 1);
    } else if (op == u"New_Guys"_s) {
        newParties << rq;
        // The code is 90000 plus the counter, so a counter at 3 gives "90003" and the next party
        // "90004".
        rs.setInteger(result, 1).setText(u"pNewGCode"_s, u"%1"_s.arg(90000 + nextParty++));
    }

    // The extra row is a copy of the last one, or a blank row when there is none: 3 rows become 4
    // and 0 become 1. A response without an array ignores the request for it.
    if (array) {
        if (extraRow)
            rows.push_back(rows.empty() ? Record(*rs.type().fields.first().rowType) : rows.back());
        rs.setRows(result, std::move(rows));
    }
    return rs;
}

// Each inquiry moves one step along the script, so asking changes the State.
Record State::stockCountVerdict(qint16 outlet, qint64 count)
{
    const std::pair k{outlet, count};
    // The script set for this count goes before the general list.
    const QList<StockCountAnswer> script = stockCountScripts.value(k, stockCountAnswers);
    const int asked = stockCountInquiries.value(k);
    stockCountInquiries[k] = asked + 1;
    // The last answer repeats once the script is used up: with NC and AC, three inquiries get NC,
    // AC and AC. An empty script gives the default answer.
    const StockCountAnswer a = script.isEmpty() ? StockCountAnswer{} : script[qMin(asked, script.size() - 1)];
    // The totals of the lines received: count above book is surplus, below it shortage.
    Currency surplus, shortage;
    const auto sent = stockCounts.constFind(k);
    if (sent != stockCounts.constEnd())
        for (const QStringList& line : tmpInvoices.value(int(sent->request.integer(u"TmpId"_s))).lines) {
            const Currency counted = soap::parseWireDecimal(line.value(1)).value_or(Currency());
            const Currency book = soap::parseWireDecimal(line.value(3)).value_or(Currency());
            // The two totals are not set off against each other: lines counted 7 against book 5
            // and 3 against 4 give a surplus of 2 and a shortage of 1.
            if (counted > book)
                surplus += counted - book;
            else
                shortage += book - counted;
        }
    Record row = Record::row(u"Oz_StockTackingStatus"_s);
    row.setInteger(u"OzCode"_s, outlet).setText(u"OzStkState"_s, a.state).setText(u"OzStkDesc"_s, a.remark);
    // A scripted total replaces the computed one, each independently of the other.
    row.setDecimal(u"SumOfAdd"_s, a.surplus.value_or(surplus))
        .setDecimal(u"SumOfKasr"_s, a.shortage.value_or(shortage));
    return row;
}

// Returns the text to show the operator, which is empty for a blank line. Nothing changes unless
// the whole command reads.
QString State::command(const QString& line)
{
    const QStringList w = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (w.isEmpty())
        return {};
    const QString usage = u"verdict <outlet> <count> NC|AC|NA [<surplus> <shortage>] [remark]"_s;
    if (w[0] != u"verdict"_s)
        return u"unknown command %1; known: %2"_s.arg(w[0], usage);
    bool okOutlet = false, okCount = false;
    // The size tests keep the indexing within the list; a missing word leaves its flag false and
    // ends in the refusal below.
    const qint16 outletCode = w.size() > 1 ? qint16(w[1].toInt(&okOutlet)) : 0;
    const qint64 count = w.size() > 2 ? w[2].toLongLong(&okCount) : 0;
    if (w.size() < 4 || !okOutlet || !okCount)
        return u"refused: "_s + usage;
    StockCountAnswer a;
    a.state = w[3].toUpper();
    if (a.state != u"NC"_s && a.state != u"AC"_s && a.state != u"NA"_s)
        return u"refused: the verdict is NC, AC or NA"_s;
    qsizetype next = 4;
    // The two words count as amounts only if both read as decimals, otherwise they belong to the
    // remark. "verdict 5 12 AC 10 0 checked" sets surplus 10, shortage 0 and the remark "checked",
    // while "verdict 5 12 NC two boxes missing" keeps all three words as the remark.
    if (w.size() >= 6) {
        const auto surplus = soap::parseWireDecimal(w[4]), shortage = soap::parseWireDecimal(w[5]);
        if (surplus && shortage) {
            a.surplus = surplus;
            a.shortage = shortage;
            next = 6;
        }
    }
    a.remark = w.mid(next).join(u' ');
    const std::pair k{outletCode, count};
    // A stored verdict would win over the script in chkOzStockTackingStatus, so it has to go.
    verdicts.remove(k);
    stockCountScripts[k] = {a};
    // The next inquiry then starts at the first answer of the new script.
    stockCountInquiries.remove(k);
    return u"count %1 of outlet %2: %3%4"_s.arg(count).arg(outletCode).arg(
        a.state, stockCounts.contains(k) ? QString() : u" (not received yet)"_s);
}

// Lists are added to, so a second load extends them, while single values change only when the JSON
// names them. A wrong field throws soap::FieldError and leaves in place what was loaded before it.
void State::load(const QJsonObject& s)
{
    if (s.contains(u"version"_s))
        version = s[u"version"_s].toString();
    date = s[u"date"_s].toString(date);
    time = s[u"time"_s].toString(time);
    acknowledgeAnnouncedOnly = s[u"acknowledgeAnnouncedOnly"_s].toBool(acknowledgeAnnouncedOnly);
    for (const QJsonValue& v : s[u"outlets"_s].toArray()) {
        const QJsonObject o = v.toObject();
        Outlet outlet;
        outlet.code = qint16(o[u"code"_s].toInt());
        outlet.user = o[u"user"_s].toString();
        outlet.password = o[u"password"_s].toString();
        outlet.name = o[u"name"_s].toString();
        outlet.manager = o[u"manager"_s].toString();
        // True unless stated, since N_TmpBill_Record answers -1 to an outlet without it.
        outlet.virtualWarehouse = o[u"virtualWarehouse"_s].toBool(true);
        // Defaults for the configuration row; keys given in the JSON replace them one by one, and
        // a key the row type does not have throws.
        QJsonObject config{{u"OzActState"_s, u"N"_s},
                           {u"OzAutoSyncMinute"_s, 30},
                           {u"OzCanTransData"_s, true},
                           {u"CloseActReason"_s, u""_s}};
        const QJsonObject given = o[u"config"_s].toObject();
        for (auto it = given.begin(); it != given.end(); ++it)
            config[it.key()] = it.value();
        outlet.config = rowFromJson(u"OutletConfig"_s, config);
        outlets << outlet;
    }
    for (const QJsonValue& v : s[u"changes"_s].toArray()) {
        const QJsonObject c = v.toObject();
        Change change;
        change.entry = rowFromJson(u"CntObjList"_s, c[u"entry"_s].toObject());
        // A change without a row is still listed by ws_CntObjList but yields nothing when its kind
        // is fetched.
        if (c.contains(u"row"_s)) {
            // The entry's kind decides the type of the row, so the entry has to be read first.
            const soap::RecordType* t = rowTypeOfKind(change.entry.text(u"ObjKind"_s));
            if (!t)
                throw soap::FieldError("unknown object kind " +
                                       change.entry.text(u"ObjKind"_s).toStdString());
            change.row = rowFromJson(t->name, c[u"row"_s].toObject());
        }
        changes << change;
    }
    // A missing key reads as an empty array and so adds nothing.
    const auto rowList = [&](const QString& key, const QString& type) {
        QList<Record> list;
        for (const QJsonValue& v : s[key].toArray())
            list << rowFromJson(type, v.toObject());
        return list;
    };
    prices += rowList(u"prices"_s, u"KPrice"_s);
    alternateCodes += rowList(u"alternateCodes"_s, u"KalaOCode"_s);
    centerStock += rowList(u"centerStock"_s, u"CenterMojodiList"_s);
    // Grouped by OzD_HID, the value that ws_GetDisCountKala looks up with its DisCountID.
    for (const Record& r : rowList(u"discountItems"_s, u"Oz_DiscountKala"_s))
        discountItems[r.integer(u"OzD_HID"_s)] << r;
    const auto offers = [&](const QString& key, const QString& headerType, const QString& lineType) {
        QList<Offer> list;
        for (const QJsonValue& v : s[key].toArray()) {
            const QJsonObject o = v.toObject();
            // An offer starts unacknowledged, so it is listed from the first inquiry on.
            Offer offer{rowFromJson(headerType, o[u"header"_s].toObject()), {}, false, std::nullopt};
            for (const QJsonValue& line : o[u"lines"_s].toArray())
                offer.lines << rowFromJson(lineType, line.toObject());
            list << offer;
        }
        return list;
    };
    sendings += offers(u"sendings"_s, u"Oz_RList"_s, u"Oz_DR"_s);
    takingsBack += offers(u"takingsBack"_s, u"Oz_HList"_s, u"Oz_DH"_s);
    decrees += offers(u"decrees"_s, u"Oz_ApproveChangePriceH"_s, u"Oz_ApproveChangePriceD"_s);
    const auto answers = [](const QJsonValue& list) {
        QList<StockCountAnswer> out;
        for (const QJsonValue& v : list.toArray())
            out << answerFromJson(v.toObject());
        return out;
    };
    // Replaces the general list instead of adding to it, and does so even when the given array is
    // empty.
    if (s.contains(u"stockCountAnswers"_s))
        stockCountAnswers = answers(s[u"stockCountAnswers"_s]);
    for (const QJsonValue& v : s[u"stockCountVerdicts"_s].toArray()) {
        const QJsonObject o = v.toObject();
        // Replaces the script of this outlet and count, which stockCountVerdict() prefers to the
        // general list.
        stockCountScripts[{qint16(o[u"outlet"_s].toInt()), o[u"count"_s].toInteger()}] = answers(o[u"answers"_s]);
    }
}

} // namespace headoffice
