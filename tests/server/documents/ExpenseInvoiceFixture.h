#pragma once

// Expense invoices over the issuing fixture: the kinds' goods accounts, the profit-and-loss summary, an
// expense centre and item C kept in batches (4 of batch L1); issuing a kind's invoice, its content in the
// books row by row and the counts of everything an issue writes.

#include "server/invoices/IssuingFixture.h"

#include "server/documents/DocumentsServer.h"
#include "server/documents/ExpenseInvoices.h"

namespace expense_fixture
{

using namespace Qt::Literals::StringLiterals;
using namespace server::documents;

const QString kGoodsUse = u"50010012"_s, kGoodsWaste = u"50010013"_s, kGoodsMissing = u"50010014"_s;
const QString kSummary = u"30010002"_s;
const QString kCentre = u"C1"_s;

QString raw(qint64 rials)
{
    return QString::number(rials * 10000);
}

class ExpenseInvoiceFixture : public IssuingFixture
{
public:
    void SetUp() override
    {
        registerDocumentsServer();
        IssuingFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& [code, name] : {std::pair{kGoodsUse, u"مصرف کالا"_s},
                                         {kGoodsWaste, u"ضايعات کالا"_s},
                                         {kGoodsMissing, u"کسري کالا"_s},
                                         {kSummary, u"خلاصه سود و زيان"_s}})
            ASSERT_EQ(db->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                     {u"L_Bestan"_s, 0},
                                                     {u"Can_Child"_s, false},
                                                     {u"ReadOnly"_s, false},
                                                     {u"Acc_Code"_s, code},
                                                     {u"Acc_Name"_s, name},
                                                     {u"Status"_s, QVariant()},
                                                     {u"Acc_Type"_s, QVariant()}})
                          .output(u"Message"_s)
                          .toInt(),
                      0);
        db->exec(
            u"UPDATE AutoHesab SET Acc_Hesabe_Masraf = :U, Acc_Hesabe_Zayeat = :W, Acc_Hesabe_Mafghod = :M"_s,
            {{u"U"_s, kGoodsUse}, {u"W"_s, kGoodsWaste}, {u"M"_s, kGoodsMissing}});
        db->exec(u"UPDATE AutoCode SET AccCodeLAP = :S"_s, {{u"S"_s, kSummary}});
        db->exec(u"INSERT INTO ExpenseCenter (ExC_Code, ExC_Name) VALUES (:C, 'مرکز يک')"_s,
                 {{u"C"_s, kCentre}});
        // Item C is kept in batches: 4 of batch L1 at 3,000 rials.
        setFlags(kC, false, true, false);
        const Doc in = doc({at(kC, 4, 3000)});
        addBatch(in, 0, u"100"_s, kC, u"L1"_s, 4);
        ASSERT_TRUE(receive(in).ok());
        setCompany(1);
    }

    static QString procedure(ExpenseKind kind)
    {
        return QLatin1String(expenseKindInfo(kind).procedure) + u";1"_s;
    }

    engine::ProcResult issueExpense(ExpenseKind kind, qint64 tmpId, const QVariant& number,
                                    const QVariant& voucher = 0, const QVariant& account = QVariant(),
                                    const QVariant& centre = QVariant(), engine::Connection* c = nullptr)
    {
        return (c ? c : db.get())
            ->call(procedure(kind), {{u"TmpId"_s, tmpId},
                                     {u"NuFz"_s, number},
                                     {QLatin1String(expenseKindInfo(kind).accountParameter), account},
                                     {u"ExpenseCenter"_s, centre},
                                     {u"NuSanad"_s, voucher},
                                     {u"NuGhabz"_s, 0}});
    }

    // The fixture invoice: A 2 at 1,100 (its average is 1,000) and C 1 at 3,000 from batch L1.
    Doc expenseDoc()
    {
        const Doc d = doc({at(kA, 2, 1100), at(kC, 1, 3000)});
        addBatch(d, 1, u"100"_s, kC, u"L1"_s, 1);
        setHeader(d.header, u"Tarikh_faktor"_s, u"1403/02/01"_s);
        setHeader(d.header, u"Note"_s, u"مصرف آبدارخانه"_s);
        setHeader(d.header, u"Trans_Name"_s, u"ثبت کننده"_s);
        return d;
    }

    QStringList rowsOf(const QString& sql, const engine::Params& p = {})
    {
        QStringList out;
        for (const engine::Row& r : db->query(sql, p).rows) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << (v.isNull() ? u"∅"_s : v.toString().trimmed());
            out << cells.join(u'|');
        }
        out.sort();
        return out;
    }

    // What the issued invoice of the kind and number is in the books.
    QStringList content(ExpenseKind kind, qint64 number)
    {
        const engine::Params p{{u"K"_s, int(kind)}, {u"N"_s, number}};
        QStringList out;
        const auto add = [&](const char* tag, const QStringList& rows) {
            for (const QString& r : rows)
                out << QLatin1String(tag) + u": "_s + r;
        };
        add("header", rowsOf(uR"sql(
            SELECT H.NuFZ, H.Fz_Kind, H.Acc_Hazineh, H.ExC_Code, H.SumPrice, H.FZ_ShDate, H.Note,
                CASE WHEN G.IdLinkNumber = H.IdLinkNumber AND L.Id_FZ = H.Id_FZ THEN 'linked' ELSE 'unlinked' END
            FROM H_FZ H JOIN H_Ghabz G ON G.NuGhabz = H.Nu_Havaleh JOIN LinkNumber L ON L.LinkId = H.IdLinkNumber
            WHERE H.Fz_Kind = :K AND H.NuFZ = :N)sql"_s,
                             p));
        add("line", rowsOf(uR"sql(
            SELECT D.A_Code, D.K_Code, D.K_Qty1, D.R_Unit1_2, D.Price_Vahed, D.Sum_Price
            FROM D_FZ D JOIN H_FZ H ON H.Id_FZ = D.Id_FZ WHERE H.Fz_Kind = :K AND H.NuFZ = :N)sql"_s,
                           p));
        add("note", rowsOf(uR"sql(
            SELECT G.Type_ghabz, G.GH_Kind, G.GH_Date, G.Items, G.SenderName, G.ReceiverName, G.Taraf_AccCode
            FROM H_Ghabz G JOIN H_FZ H ON H.Nu_Havaleh = G.NuGhabz WHERE H.Fz_Kind = :K AND H.NuFZ = :N)sql"_s,
                           p));
        add("note line", rowsOf(uR"sql(
            SELECT N.K_Code, N.K_Qty1, N.Arzesh FROM D_Havaleh N JOIN D_FZ D ON D.RowID = N.RowID
            JOIN H_FZ H ON H.Id_FZ = D.Id_FZ WHERE H.Fz_Kind = :K AND H.NuFZ = :N)sql"_s,
                                p));
        add("stock", rowsOf(u"SELECT K_Code, Mojodi FROM Inventory WHERE A_Code = '100'"_s));
        add("batch", rowsOf(u"SELECT K_Code, BatchNo, Mojodi FROM Exp_Inventory"_s));
        add("article", rowsOf(uR"sql(
            SELECT S.Acc_Code, S.BEDEH, S.BESTAN, S.ExpenseCenter, S.NOTE FROM Sanad S
            JOIN H_FZ H ON H.S_A_Num = S.Num WHERE H.Fz_Kind = :K AND H.NuFZ = :N)sql"_s,
                              p));
        out.sort();
        return out;
    }

    // Everything an expense issue writes or numbers.
    struct ExpenseWritten {
        Written base;
        qint64 expenseInvoices, expenseLines, idCounter;
        bool operator==(const ExpenseWritten&) const = default;
    };
    ExpenseWritten expenseWritten()
    {
        return {written(), count(u"SELECT COUNT(*) FROM H_FZ"_s), count(u"SELECT COUNT(*) FROM D_FZ"_s),
                counter(u"H_FZ.Id_FZ"_s)};
    }
};

} // namespace expense_fixture
