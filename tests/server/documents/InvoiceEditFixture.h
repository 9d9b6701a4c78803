/*
 * Drives the correction of an issued invoice from start to end and turns the books into text that
 * can be compared. A test issues a number with `issueOriginal`, brings it back into a temporary
 * document with `copyOf`, edits that with `change` and saves it with `correct`. `content` can be
 * read before and after, and two equal lists mean that nothing it reads has changed. The invoice
 * kind runs through nearly all of it, choosing the procedure, the parameter names and the tables,
 * so one test body can serve sales, purchases and both returns.
 */
#pragma once

// The issuing fixture with the invoice editor's procedures: item C in stock too, the copy and save of a
// correction, and a reader of everything an issued invoice is in the books.

#include "server/invoices/IssuingFixture.h"

#include "server/documents/DocumentsServer.h"
#include "server/documents/EditBillProcedures.h"
#include "server/invoices/issuing/InvoicePostingLines.h"

#include <QStringList>

// The helpers that issue and copy report a refusal with EXPECT and still return the negative or
// zero answer, so a test that goes on to use the value should check it first.
class InvoiceEditFixture : public IssuingFixture
{
public:
    using FactorKind = server::documents::FactorKind;

    void SetUp() override
    {
        server::documents::registerDocumentsServer();
        IssuingFixture::SetUp();
        // A failed ASSERT in the base set-up leaves just that function. Without this check the
        // lines below would run on a fixture that is not ready, and a derived set-up has to repeat
        // the check for the same reason.
        if (HasFatalFailure())
            return;
        // The 4 received cover the 2 of C that `change` adds, so a corrected sale has the goods it
        // needs and leaves 2.
        ASSERT_TRUE(receive(doc({at(kC, 4, 3000)})).ok());
        setCompany(1);
    }

    // The cast holds as long as both enums give the same kind the same number; reordering one of
    // them alone would silently pick another kind.
    static FactorKind factorKind(Kind kind) { return FactorKind(int(kind)); }
    static QString suffix(Kind kind)
    {
        // Indexed by the enum's value, so the order of the texts must follow the order of `Kind`,
        // whose values have to stay within 0 to 3.
        static const char* const s[] = {"FO", "KH", "BFO", "BKH"};
        return QLatin1String(s[int(kind)]);
    }
    static QString noteParam(Kind kind)
    {
        // Sales and purchase returns are tied to an issue note and the other two kinds to a
        // receipt, and the procedures name the parameter accordingly.
        return kind == Kind::Sale || kind == Kind::PurchaseReturn ? QStringLiteral("Nu_Havaleh")
                                                                  : QStringLiteral("Nu_Resid");
    }

    engine::ProcResult createView(Kind kind, qint64 number)
    {
        // Both the procedure and its number parameter depend on the kind: the suffix at index 0,
        // for example, gives "Create_View_FO;1".
        return db->call(QStringLiteral("Create_View_%1;1").arg(suffix(kind)),
                        {{QLatin1String(numberParam(kind)), number}});
    }
    // The party goes in as debit or credit account depending on the kind, and the note number is
    // passed as null. Through `c` a test can save over a second connection; when it is null the
    // fixture's own is used.
    engine::ProcResult correct(Kind kind, qint64 tmpId, qint64 number, const QString& voucher,
                               engine::Connection* c = nullptr)
    {
        engine::Params p{
            {QStringLiteral("TmpId"), tmpId},
            {QLatin1String(numberParam(kind)), number},
            {partyDebit(kind) ? QStringLiteral("Debit_Acc") : QStringLiteral("Credit_Acc"), partyOf(kind)},
            {QStringLiteral("Nu_Sanad"), voucher},
            {noteParam(kind), QVariant()}};
        // These three parameters are added for sales alone, so the other kinds' procedures are
        // called without them.
        if (kind == Kind::Sale)
            for (const char* name : {"T_Name", "T_Addr", "T_Tel1"})
                p.insert(QLatin1String(name), QVariant());
        return (c ? c : db.get())->call(QStringLiteral("Correction_F_%1;1").arg(suffix(kind)), p);
    }

    // The correction every case makes: B 1 becomes 3, the award line goes, C 2 at 3,000 comes.
    void change(qint64 tmpId)
    {
        // The condition on K_Kind keeps award lines, marked 'A', out of the update even when they
        // hold the same item.
        db->exec(
            QStringLiteral(
                R"sql(UPDATE TmpDFactor SET K_Qty1 = 3 WHERE Id = :T AND K_Code = :K AND K_Kind = 'F')sql"),
            {{QStringLiteral("T"), tmpId}, {QStringLiteral("K"), kB}});
        db->exec(QStringLiteral(R"sql(DELETE FROM TmpDFactor WHERE Id = :T AND K_Kind = 'A')sql"),
                 {{QStringLiteral("T"), tmpId}});
        addLine(tmpId, at(kC, 2, 3000));
    }

    QStringList rowsOf(const QString& sql, const engine::Params& p = {})
    {
        QStringList out;
        for (const engine::Row& r : db->query(sql, p).rows) {
            QStringList cells;
            // NULL gets a sign of its own, because as plain text it would look the same as an
            // empty string and a change from one to the other would go unnoticed.
            for (const QVariant& v : r)
                cells << (v.isNull() ? QStringLiteral("∅") : v.toString());
            out << cells.join(u'|');
        }
        // Sorting makes the result independent of the order in which an engine returns rows. It
        // also overrides an ORDER BY in the query, and it sorts as text: a row starting with "10|"
        // comes before one starting with "2|".
        out.sort();
        return out;
    }

    // Everything an issued invoice of the number is in the books, without the ids that name rows.
    QStringList content(Kind kind, qint64 number)
    {
        // Table and column names come from the kind's description, which is what lets the same
        // queries read all kinds.
        const auto& k = server::invoices::kindInfo(kind);
        const engine::Params nu{{QStringLiteral("Nu"), number}};
        const QString h = QLatin1String(k.headerTable), id = QLatin1String(k.idColumn),
                      note = QLatin1String(k.noteColumn), lines = QLatin1String(k.linesTable);
        const bool sale = kind == Kind::Sale;
        QStringList out;
        // The tag in front of each row tells in a failed comparison which table the difference is
        // in.
        const auto add = [&](const char* tag, const QStringList& rows) {
            for (const QString& r : rows)
                out << QLatin1String(tag) + QStringLiteral(": ") + r;
        };
        // The voucher is shown by its M_Num, looked up through the internal A_Num, so a voucher
        // rewritten under another A_Num still compares equal. All names are filled in by one `arg`
        // call, whose order must match %1 to %7.
        add("header",
            rowsOf(QStringLiteral(
                       "SELECT %1, %2, %3, SumPrice, SumTakhfif, UnTakhfif, Tot_Ka, Tot_Af, Sum_Tax, "
                       "Tot_Price, Note, Nu_Money, %4, (SELECT M_Num FROM HeadS WHERE A_Num = H.S_A_Num)%5 "
                       "FROM %6 H WHERE %7 = :Nu")
                       .arg(QLatin1String(k.numberColumn), QLatin1String(k.dateColumn),
                            QLatin1String(k.partyColumn), note,
                            sale ? QStringLiteral(", Sum_Profit, Sum_Karmozd, Usance") : QString(), h,
                            QLatin1String(k.numberColumn)),
                   nu));
        // For a sale, an award line's link is turned from the parent's RowID into the parent's
        // item code, so lines written again under new row ids can still be compared.
        add("line",
            rowsOf(
                QStringLiteral(
                    "SELECT D.K_Kind, D.A_Code, D.K_Code, D.K_Qty1, D.K_Qty2, D.%1, D.Price_Takhfif, "
                    "D.%2, D.Tax, D.Duty, D.Hazineh, D.Ctrl_Flag, D.Unit_Cost%3 FROM %4 D JOIN %5 H "
                    "ON H.%6 = D.%6 WHERE H.%7 = :Nu")
                    .arg(QLatin1String(k.priceColumn), QLatin1String(k.sumColumn),
                         sale
                             ? QStringLiteral(
                                   ", D.K_Profit, (SELECT P.K_Code FROM D_FO P WHERE P.RowID = D.KAward_PId)")
                             : QString(),
                         lines, h, id, QLatin1String(k.numberColumn)),
                nu));
        const QString noteLines = k.noteType == server::stock::NoteType::Issue ? QStringLiteral("Havaleh")
                                                                               : QStringLiteral("Resid");
        // The link between note and invoice is reported as 1 or 0 instead of its value. A NULL on
        // either side makes the comparison fail and gives 0.
        add("note",
            rowsOf(QStringLiteral(
                       "SELECT G.NuGhabz, G.Type_ghabz, G.GH_Kind, G.GH_Date, G.Items, G.SenderName, "
                       "G.ReceiverName, G.Taraf_AccCode, CASE WHEN G.IdLinkNumber = H.IdLinkNumber THEN 1 "
                       "ELSE 0 END FROM H_Ghabz G JOIN %1 H ON G.NuGhabz = H.%2 WHERE H.%3 = :Nu")
                       .arg(h, note, QLatin1String(k.numberColumn)),
                   nu));
        add("note line",
            rowsOf(QStringLiteral(
                       "SELECT N.K_Kind, N.A_Code, N.K_Code, N.K_Qty1, N.Unit_Cost, N.Arzesh, N.Cost_Basis, "
                       "N.K_Desc "
                       "FROM D_%1 N JOIN H_Ghabz G ON G.Id_Ghabz = N.Id_%1 JOIN %2 H ON G.NuGhabz = H.%3 "
                       "WHERE H.%4 = :Nu")
                       .arg(noteLines, h, note, QLatin1String(k.numberColumn)),
                   nu));
        // From here on the queries are not limited to the invoice's number but read whole tables.
        // A side effect on another document shows up too, but nothing else may be booked between
        // two readings that are meant to be equal.
        add("stock", rowsOf(QStringLiteral("SELECT A_Code, K_Code, Mojodi FROM Inventory")));
        add("value", rowsOf(QStringLiteral("SELECT K_Code, Qty, Arzesh, Avg_Price FROM Kala_Arzesh")));
        add("model", rowsOf(QStringLiteral("SELECT A_Code, K_Code, M_Code, Mojodi FROM Model_Inventory")));
        add("batch", rowsOf(QStringLiteral("SELECT A_Code, K_Code, BatchNo, Mojodi FROM Exp_Inventory")));
        add("serial", rowsOf(QStringLiteral("SELECT A_Code, K_Code, SerialNu, Mojodi FROM S_Inventory")));
        add("saved serial",
            rowsOf(QStringLiteral("SELECT A_Code, K_Code, SerialNu FROM S_%1").arg(noteLines)));
        add("voucher", rowsOf(QStringLiteral("SELECT M_Num, T_BEDEH, T_BESTAN FROM HeadS")));
        add("article",
            rowsOf(QStringLiteral("SELECT H.M_Num, S.Acc_Code, S.BEDEH, S.BESTAN, S.NOTE FROM Sanad S "
                                  "JOIN HeadS H ON H.A_Num = S.Num")));
        // Accounts without turnover are left out, so one that was posted to and brought back to
        // zero looks the same as one never touched.
        add("turnover", rowsOf(QStringLiteral("SELECT Acc_Code, Bedeh, Bestan FROM Accounting_Code "
                                              "WHERE Bedeh <> 0 OR Bestan <> 0")));
        add("addition",
            rowsOf(QStringLiteral("SELECT OU_Id, OU_Price, OU_SanadDesc, OU_DefKind, OU_DefValue, OU_Kind "
                                  "FROM D_OU_F")));
        add("commission", rowsOf(QStringLiteral(
                              "SELECT V_Code, V_AgreeID, K_Price, K_SanadDesc, ShapeOfSabt FROM FKarmozd")));
        add("settlement",
            rowsOf(QStringLiteral("SELECT Nu_Fo, Fo_Pure, Fo_Vajh, Fo_Usance FROM H_Fo_Liqui")));
        return out;
    }

    // Issues the fixture invoice under the number and answers its voucher's M_Num.
    qint64 issueOriginal(Kind kind, qint64 number)
    {
        const Doc d = fixtureInvoice();
        // The commission belongs to the temporary document, so it has to be there before the
        // invoice is issued from it.
        addCommission(d.header);
        const engine::ProcResult r = issue(kind, d.header, number);
        EXPECT_GT(r.returnValue, 0) << r.returnValue;
        return r.returnValue;
    }
    void addCommission(qint64 tmpId)
    {
        db->exec(
            QStringLiteral(R"sql(INSERT INTO TmpFKarmozd (H_Id, V_Code, K_Price, K_SanadDesc, ShapeOfSabt)
            VALUES (:T, 'V1', 0, 'کارمزد', 'F'))sql"),
            {{QStringLiteral("T"), tmpId}});
    }
    qint64 copyOf(Kind kind, qint64 number)
    {
        const engine::ProcResult r = createView(kind, number);
        EXPECT_GT(r.returnValue, 0) << r.returnValue;
        return r.returnValue;
    }
    // The column name is put into the statement as text while the number is bound. An unknown
    // number and a value that is not numeric both come back as 0.
    qint64 headerValue(Kind kind, const QString& column, qint64 number)
    {
        const auto& k = server::invoices::kindInfo(kind);
        return db
            ->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :Nu")
                         .arg(column, QLatin1String(k.headerTable), QLatin1String(k.numberColumn)),
                     {{QStringLiteral("Nu"), number}})
            .toLongLong();
    }
    void closeYear()
    {
        // Runs on a connection of its own, not on `db`, and marks all rows of Years, so it closes
        // whichever year the test works in.
        inst->connect()->exec(QStringLiteral("UPDATE Years SET Create_Next_Year = 1, Trans_Hesab = 1"));
    }
};
