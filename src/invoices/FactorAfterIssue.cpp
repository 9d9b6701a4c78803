/*
 * Holds the database statements and texts around an issued invoice, apart from the form, so each
 * routine takes its connection and values as arguments. Before the issue the temporary money
 * voucher gets its date, note and settlement row; afterwards the other routines count prints, mark
 * the answered order and read the sale back for the tax service and the payment link. The invoice
 * kind drives most choices: wording, direction of money, table and report type.
 */
#include "FactorAfterIssue.h"

#include "base/SolarDate.h"
#include "payments/TmpMoneyVoucherStore.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

const char* kindWord(Type_Factors kind)
{
    switch (kind) {
    case F_Fo:
        return "فروش";
    case F_KH:
        return "خريد";
    case F_BFO:
        return "برگشت از فروش";
    case F_BKH:
        break;
    }
    return "برگشت از خريد";
}

// Money comes in on a sale and on a purchase return. This one test picks "از" or "به" in the note,
// the activity text and the R_DV or R_PV refusal, so the three agree.
bool receiptKind(Type_Factors kind)
{
    return kind == F_Fo || kind == F_BKH;
}

} // namespace

QString MoneyVoucherNoteText(Type_Factors kind, const QString& invoiceNumber, const QString& party)
{
    // The four-argument arg() replaces all places in one pass, so a party name that happens to
    // contain "%1" is kept as typed.
    return u"وجه مربوط به فاكتور %1 شماره %2 - %3 %4"_s.arg(QString::fromUtf8(kindWord(kind)),
                                                            invoiceNumber.trimmed(),
                                                            receiptKind(kind) ? u" از "_s : u" به "_s, party);
}

// A voucher of 1,200,000 against an invoice of 1,000,000 settles 1,000,000; one of 700,000 settles
// 700,000.
Currency CappedSettlement(Currency voucherTotal, Currency invoiceTotal)
{
    return voucherTotal.raw() > invoiceTotal.raw() ? invoiceTotal : voucherTotal;
}

bool PrepareInvoiceMoneyVoucher(engine::Connection& db, qint64 tmpVajhId, Type_Factors kind,
                                const QString& invoiceNumber, const QString& solarDate,
                                const QString& typedNote, const QString& party, Currency invoiceTotal)
{
    engine::Transaction tx(db);
    const engine::ResultSet head =
        db.query(uR"sql(SELECT Tot_Vajh FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, tmpVajhId}});
    // Nothing has been written yet, so leaving without a commit changes no data.
    if (head.isEmpty())
        return false;
    const QDateTime date = SolarStrToDate(solarDate);
    // A note of blanks counts as none. The flag also decides below whether the settlement row is
    // rewritten.
    const bool made = typedNote.trimmed().isEmpty();
    const QString note = made ? MoneyVoucherNoteText(kind, invoiceNumber, party) : typedNote;
    // A date that can't be converted is stored as NULL, and the note is cut to its first 250
    // characters.
    db.exec(uR"sql(UPDATE TmpHVajh SET Tarikh_Vajh = :D, Note_Vajh = :N WHERE Id_Vajh = :Id)sql"_s,
            {{u"D"_s, date.isValid() ? QVariant(date.toString(u"yyyy-MM-dd 00:00:00"_s)) : QVariant()},
             {u"N"_s, note.left(250)},
             {u"Id"_s, tmpVajhId}});
    // With a typed note, or for another kind, the rows already in TmpFo_Vajh stay as they are.
    if (kind == F_Fo && made) {
        // WriteTmpFoVajh: the one settlement row, never more than the invoice asks.
        const Currency total = Currency::fromRaw(head.rows[0][0].toLongLong());
        // Deleting before inserting keeps a single settlement row when the issue is tried again
        // with the same temporary voucher.
        db.exec(uR"sql(DELETE FROM TmpFo_Vajh WHERE Id_Vajh = :Id)sql"_s, {{u"Id"_s, tmpVajhId}});
        db.exec(uR"sql(INSERT INTO TmpFo_Vajh (Id_Vajh, Nu_Fo, HowMoney) VALUES (:Id, :Fo, :How))sql"_s,
                {{u"Id"_s, tmpVajhId},
                 {u"Fo"_s, invoiceNumber.trimmed().toLongLong()},
                 {u"How"_s, CappedSettlement(total, invoiceTotal).raw()}});
    }
    tx.commit();
    return true;
}

QString MoneyVoucherIssuedText(qint64 moneyNumber, qint64 voucherNumber)
{
    return u"رسيد وجه مورد نظر صادر شد\rشماره رسيد وجه = "_s + QString::number(moneyNumber) + u"\r"_s +
           u"شماره سند  = "_s + QString::number(voucherNumber) + u"\r"_s;
}

QString MoneyVoucherActivityText(Type_Factors kind)
{
    return receiptKind(kind) ? u"دريافت وجه"_s : u"پرداخت وجه"_s;
}

QString MoneyVoucherRefusedText(Type_Factors kind, int moneyCode)
{
    return u"فاکتور صادر نشد: رسيد وجه آن صادر نمي شود\r"_s +
           payments::MoneyVoucherRefusalText(receiptKind(kind) ? R_DV : R_PV, moneyCode);
}

// Zero or negative numbers, a sale without a link and a link without a tax row all give an empty
// text. With several ids the ordering makes the answer the same one each time.
QString ReturnedSaleTaxUid(engine::Connection& db, qint64 saleNumber)
{
    if (saleNumber <= 0)
        return {};
    return db
        .scalar(uR"sql(
            SELECT LT.InvoiceUid FROM LinkNumber L JOIN LinkNumberTax LT ON L.LinkId = LT.LinkId
            WHERE L.NuFO = :NuFo ORDER BY LT.InvoiceUid LIMIT 1)sql"_s,
                {{u"NuFo"_s, saleNumber}})
        .toString()
        .trimmed();
}

// "12, 13,,14" gives 12, 13 and 14: blanks are trimmed and empty parts dropped, while repeated
// numbers stay.
QStringList InvoiceNumbersToPrint(const QString& outputNumbers)
{
    QStringList out;
    for (const QString& n : outputNumbers.split(u','))
        if (!n.trimmed().isEmpty())
            out << n.trimmed();
    return out;
}

void IncFactorPrintCount(engine::Connection& db, Type_Factors kind, qint64 number)
{
    // Indexed by the numeric value of Type_Factors, so the order here must follow that enum.
    // PrintDocumentType numbers the kinds differently (0 is a purchase there, the sale's statement
    // here) and can't be used as the index.
    static const char* const statements[] = {
        "UPDATE H_FO SET Fo_PrintNU = COALESCE(Fo_PrintNU, 0) + 1 WHERE NuFO = :Nu",
        "UPDATE H_KH SET Kh_PrintNU = COALESCE(Kh_PrintNU, 0) + 1 WHERE NuKH = :Nu",
        "UPDATE H_BFO SET BFo_PrintNU = COALESCE(BFo_PrintNU, 0) + 1 WHERE NuBFO = :Nu",
        "UPDATE H_BKH SET BKH_PrintNU = COALESCE(BKH_PrintNU, 0) + 1 WHERE NuBKH = :Nu"};
    db.exec(QString::fromLatin1(statements[int(kind)]), {{u"Nu"_s, number}});
}

// kindOfDocumentType in the form's steps turns these numbers back into kinds; change both
// together.
int PrintDocumentType(Type_Factors kind)
{
    switch (kind) {
    case F_KH:
        return 0;
    case F_Fo:
        return 1;
    case F_BKH:
        return 2;
    case F_BFO:
        break;
    }
    return 3;
}

int PrintNoteType(Type_Factors kind)
{
    // Goods enter the warehouse on a purchase and on a sales return, hence the receipt note.
    return kind == F_KH || kind == F_BFO ? 0 : 1;
}

// True means the statement was run, not that a row matched: an order number that isn't found still
// answers true.
bool UpdateAnsweredOrder(engine::Connection& db, const AnsweredOrder& order)
{
    const QString today = DateToSolarStr(QDateTime(order.today, QTime(0, 0)));
    switch (order.callKind) {
    case CF_SabteForosh:
    case CF_ListDFO:
    case CF_ListDBFO:
    case CF_SabteBForosh: {
        const bool saleReturn = order.callKind == CF_ListDBFO || order.callKind == CF_SabteBForosh;
        // The link id is read from the issued invoice's header, so the invoice must already be
        // stored. A missing header or empty link is written as NULL; a numeric one is rounded to a
        // whole number.
        const QVariant link =
            db.scalar(saleReturn ? uR"sql(SELECT IdLinkNumber FROM H_BFO WHERE NuBFO = :Nu)sql"_s
                                 : uR"sql(SELECT IdLinkNumber FROM H_FO WHERE NuFO = :Nu)sql"_s,
                      {{u"Nu"_s, order.invoiceNumber}});
        db.exec(uR"sql(
            UPDATE H_Draft SET NextStatusKind = :Next, NextStatusLinkId = :Link, NuLastStatus = :Last,
                ConvertDate = :Date, Convert_UserID = :User, V_Code = :Visitor
            WHERE NuDraft = :Draft AND D_Kind = :Kind AND D_Type = :Type)sql"_s,
                {{u"Next"_s, saleReturn ? u"BFO"_s : u"FO"_s},
                 {u"Link"_s, link.isNull() ? QVariant() : QVariant(qint64(std::llround(link.toDouble())))},
                 {u"Last"_s, order.invoiceNumber},
                 {u"Date"_s, QDateTime(order.today, QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                 {u"User"_s, order.userId},
                 {u"Visitor"_s, order.visitorCode},
                 {u"Draft"_s, order.orderNumber},
                 {u"Kind"_s, u"2"_s},
                 {u"Type"_s, saleReturn ? u"2"_s : u"0"_s}});
        return true;
    }
    case CF_GetVisitOrder:
        // Tested before the update because the statement would fail in a year without the
        // VisitorOrder_D table.
        if (!order.visitOrdersExist)
            return false;
        db.exec(uR"sql(
            UPDATE VisitorOrder_D SET AnswerKind = 'FO', AnswerNu = :Nu, AnswerID = 0, AnswerDesc = '',
                answerShDate = :Date
            WHERE VO_ID = :Order AND Guy_Code = :Party)sql"_s,
                {{u"Nu"_s, order.invoiceNumber},
                 {u"Date"_s, today},
                 {u"Order"_s, order.orderNumber},
                 {u"Party"_s, order.partyCode}});
        return true;
    case CF_None:
        break;
    }
    return false;
}

FactorItems FillArrayKala(engine::Connection& db, qint64 saleNumber)
{
    // Columns are read by position below, so a change in the SELECT order must be carried into the
    // r[] and h[] indexes. The header's totals repeat on each line's row.
    const engine::ResultSet rows = db.query(uR"sql(
        SELECT D.K_Qty1, D.Price_FO, K.U_Code1, D.Price_Takhfif, K.K_Name1, H.Sum_Tax, H.Tot_Af, H.Tot_Ka,
            H.UnTakhfif
        FROM H_FO H JOIN D_FO D ON D.Id_FO = H.Id_FO JOIN KalaId K ON K.K_Code = D.K_Code
        WHERE H.NuFO = :Nu ORDER BY D.RowID)sql"_s,
                                            {{u"Nu"_s, saleNumber}});
    FactorItems out;
    for (const engine::Row& r : rows.rows) {
        FactorDetailItem item;
        item.value = r[0].toDouble();
        item.amount = Currency::fromRaw(r[1].toLongLong());
        item.unit = r[2].toString().trimmed();
        item.discount = Currency::fromRaw(r[3].toLongLong());
        item.prdDesc = r[4].toString().trimmed();
        out.items << item;
    }
    if (!rows.isEmpty()) {
        // The first row is enough for the totals. Deductions join two header columns: Tot_Ka
        // 30,000 and UnTakhfif 20,000 give 50,000. A sale that yields no rows leaves found false
        // and the totals unset.
        const engine::Row& h = rows.rows[0];
        out.found = true;
        out.tax = Currency::fromRaw(h[5].toLongLong());
        out.additions = Currency::fromRaw(h[6].toLongLong());
        out.deductions = Currency::fromRaw(h[7].toLongLong() + h[8].toLongLong());
    }
    return out;
}

} // namespace invoices
