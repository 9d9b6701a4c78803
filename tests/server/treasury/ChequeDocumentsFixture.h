/*
 * Brings cheques into a test database with money vouchers and moves them with status-change
 * documents. A cheque is handled by the id of its current row, and a move makes a new row, so a
 * test must carry on with the id that change returns. change goes through newDoc, record and
 * issueDoc in that order; tests that expect a refusal or need the document's number call those
 * steps themselves. state and postedLines read back what a document did, and writtenByDocuments
 * gives a snapshot to compare around a refused call. Helpers with a connection parameter use the
 * fixture's own connection when it is null.
 */
#pragma once

// A year database with the money vouchers' books, a bounced-cheques account and a bank's in-collection
// account, and helpers that bring cheques in and move them by status-change documents.

#include "server/payments/PaymentsFixture.h"

#include "server/engine/Numbering.h"
#include "server/treasury/ChequeChain.h"
#include "server/treasury/ChequeDocuments.h"

#include <map>
#include <tuple>

namespace cheque_documents_fixture
{

using namespace Qt::Literals::StringLiterals;
using namespace server::treasury;

// The helpers that return values check with EXPECT, so a failed step is reported but the helper
// still returns. A row or document id that follows such a failure means nothing.
class ChequeDocumentsFixture : public PaymentsFixture
{
public:
    static inline const QString kBounced = u"1002000200002"_s; // the bounced-cheques account
    static inline const QString kInFlow = u"1002000300001"_s;  // the bank's in-collection account
    // Serves as a destination that recording accepts and issuing refuses.
    static inline const QString kHeading = u"10010002"_s;      // not postable

    void SetUp() override
    {
        PaymentsFixture::SetUp();
        for (const QString& code : {kBounced, kInFlow})
            ASSERT_EQ(newAccount(code), server::accounts::AccountCreated) << code.toStdString();
        // There is no WHERE, so every AutoHesab row gets the account. It is set only after the
        // account has been created above.
        db->exec(uR"sql(UPDATE AutoHesab SET Acc_Cheqe_Bargashty = :B)sql"_s, {{u"B"_s, kBounced}});
    }

    // The voucher is found by number and direction together, and V_kind 1 picks its cheque line.
    // The helpers here put one cheque on a voucher; with more, only one of the rows would come
    // back.
    qint64 chequeOf(const engine::ProcResult& issued, server::payments::MoneyDirection d)
    {
        EXPECT_EQ(issued.returnValue, server::payments::MoneyVoucherIssued);
        return db
            ->scalar(uR"sql(
                SELECT D.Ch_AutoId FROM D_Vajh D JOIN H_Vajh H ON H.Id_Vajh = D.V_Id
                WHERE H.Nu_Vajh = :N AND H.Type_Vajh = :T AND D.V_kind = '1')sql"_s,
                     {{u"N"_s, issued.output(u"Nu_Vajh"_s)}, {u"T"_s, int(d)}})
            .toLongLong();
    }
    // A received cheque in hand from the buyer, on the received-cheques account.
    qint64 receivedCheque(qint64 rials, engine::Connection* on = nullptr)
    {
        // The line runs from the buyer to the received-cheques account, which is therefore the
        // holder a first move credits. All these cheques bear the number 5001, so tests tell them
        // apart by row id.
        const qint64 tmp = newTmp(server::payments::Receipt, on);
        EXPECT_EQ(addLine(tmp, {u"1"_s, rials, buyer, kChequesIn, u"5001"_s}, on).returnValue, 1);
        setHeader(tmp, {{u"Acc_TarafHesab"_s, buyer}}, on);
        return chequeOf(issue(server::payments::Receipt, tmp, 0, 0, on), server::payments::Receipt);
    }
    // An issued cheque to the colleague, drawn on the first bank.
    qint64 issuedCheque(qint64 rials)
    {
        // Posted from the issued-cheques account to the colleague. The bank is only named on the
        // line; its money is needed later, when the cheque clears.
        const qint64 tmp = newTmp(server::payments::Payment);
        EXPECT_EQ(addLine(tmp, {u"1"_s, rials, kChequesOut, colleague, u"9001"_s, 0, 0, kBank}).returnValue,
                  1);
        setHeader(tmp, {{u"Acc_TarafHesab"_s, colleague}});
        return chequeOf(issue(server::payments::Payment, tmp), server::payments::Payment);
    }

    // The id of the temporary document comes back as the procedure's return value. Tests pass type
    // 1 for documents of received cheques, and 2 for issued cheques and bank settlements.
    qint64 newDoc(int typeTemp = 1, engine::Connection* on = nullptr)
    {
        return (on ? *on : *db)
            .call(u"NewHeadTemp;1"_s, {{u"KindofTmp"_s, 4}, {u"TypeTemp"_s, typeTemp}})
            .returnValue;
    }
    // Returns the code unchecked, so that refusals can be tested as well. The costs are null: a
    // plain line has no charge and no bank details.
    int record(qint64 doc, qint64 row, int status, const QString& dest, engine::Connection* on = nullptr,
               const QString& note = u"يادداشت"_s)
    {
        return (on ? *on : *db)
            .call(u"N_TmpCsc_Record;1"_s, {{u"CscID"_s, doc},
                                           {u"ch_AutoId"_s, double(row)},
                                           {u"New_Status"_s, status},
                                           {u"Ch_DtAccCode"_s, dest},
                                           {u"ch_CSC_Note"_s, note},
                                           {u"CscCostPrice"_s, QVariant()},
                                           {u"CscCostDesc"_s, QVariant()},
                                           {u"CscCostAcc"_s, QVariant()}})
            .returnValue;
    }
    // A number of 0 takes the next in sequence, and a typed one is used as given: after a typed 7
    // the next 0 yields 8. A voucher of 0 means none was chosen.
    engine::ProcResult issueDoc(qint64 doc, int list, bool received = true, qint64 number = 0,
                                qint64 voucher = 0, engine::Connection* on = nullptr)
    {
        engine::Params p{{u"TmpCscID"_s, doc}, {u"Nu_Csc"_s, number}, {u"Sg_Nu_Sanad"_s, voucher}};
        // Only the procedure for received cheques takes a source list, so the value of list has no
        // effect for issued ones.
        if (received)
            p.insert(u"CscD_Kind"_s, list);
        return (on ? *on : *db).call(received ? u"Sodore_Csc_Daryaftee;1"_s : u"Sodore_Csc_Pardakhty;1"_s, p);
    }
    // One cheque moved by a document of its own; the new row.
    qint64 change(qint64 row, int list, int status, const QString& dest, bool received = true)
    {
        // The new row replaces the one passed in, which stays in the table as superseded.
        const qint64 doc = newDoc(received ? 1 : 2);
        EXPECT_EQ(record(doc, row, status, dest), TmpChequeLineRecorded);
        const auto r = issueDoc(doc, list, received);
        EXPECT_EQ(r.returnValue, ChequeDocumentIssued);
        return newRowOf(r.output(u"Nu_Csc"_s).toLongLong());
    }
    // Meant for a document with one line; with several, just one of the new rows would be
    // returned.
    qint64 newRowOf(qint64 nuCsc)
    {
        return count(uR"sql(
            SELECT D.Ch_NewAutoId FROM D_Csc D JOIN H_Csc H ON H.Id_Csc = D.CscId WHERE H.Nu_Csc = :N)sql"_s,
                     {{u"N"_s, nuCsc}});
    }
    // The order is status, current flag, credited account, debited account. A row that does not
    // exist gives -1, -1 and empty strings, which lets a test assert that a cancelled document's
    // row is gone.
    std::tuple<int, int, QString, QString> state(qint64 row)
    {
        const auto r = db->query(uR"sql(
            SELECT Ch_Status, Ch_IsLastStatus, Ch_SeAcc, Ch_DtAcc FROM Cheqe WHERE Ch_AutoId = :Id)sql"_s,
                                 {{u"Id"_s, row}});
        if (r.isEmpty())
            return {-1, -1, {}, {}};
        return {r.rows[0][0].toInt(), r.rows[0][1].toInt(), r.rows[0][2].toString(), r.rows[0][3].toString()};
    }
    // Debit and credit in rials of each account over the lines linked to document `nuCsc`.
    std::map<QString, std::pair<qint64, qint64>> postedLines(qint64 nuCsc)
    {
        // Stored amounts are divided by 10000, so 400000 reads as 40. An account without lines is
        // absent from the map, and a document without postings gives an empty one.
        std::map<QString, std::pair<qint64, qint64>> out;
        const auto rows = db->query(uR"sql(
            SELECT S.Acc_Code, SUM(S.BEDEH), SUM(S.BESTAN) FROM Sanad S JOIN LinkNumber L ON L.LinkId = S.Act_Code
            WHERE L.NuCsc = :N AND S.Auto_Create = 1 GROUP BY S.Acc_Code)sql"_s,
                                    {{u"N"_s, nuCsc}});
        for (const auto& r : rows.rows)
            out[r[0].toString()] = {r[1].toLongLong() / 10000, r[2].toLongLong() / 10000};
        return out;
    }
    // Compare two results only by equality; the position of a value is its sole label.
    QList<qint64> writtenByDocuments()
    {
        QList<qint64> out = written();
        for (const char* table : {"H_Csc", "D_Csc", "CheqeReturns", "TmpDCsc"})
            out << count(u"SELECT COUNT(*) FROM "_s + QLatin1String(table));
        // Catches a change of current row. If row 5 gives way to row 6, the sum goes from 5 to 6,
        // even where a count of current rows stays at 1. COALESCE covers a table with no cheques.
        out << count(uR"sql(SELECT COALESCE(SUM(Ch_IsLastStatus * Ch_AutoId), 0) FROM Cheqe)sql"_s);
        // Shows a number used up by a refused issue, which would leave no other trace.
        out << engine::currentNumber(*db, u"H_Csc.Nu_Csc"_s);
        return out;
    }
};

} // namespace cheque_documents_fixture

using cheque_documents_fixture::ChequeDocumentsFixture;
