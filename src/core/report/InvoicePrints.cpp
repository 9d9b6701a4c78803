#include "InvoicePrints.h"

#include "TemplatePrint.h"

using namespace Qt::Literals::StringLiterals;

namespace report
{

namespace
{

// The kind's statements: the program's own text.
struct PrintStatements {
    QString header;
    QString lines;
};

// The header's party is named as the invoice names it: a sale's typed buyer first, then the account's
// owner, then the account itself.
const PrintStatements& statementsOf(InvoicePrintKind kind)
{
    static const PrintStatements sale{uR"sql(
        SELECT H.NuFO AS NuFactor, H.FO_Date AS Tarikh,
               COALESCE(NULLIF(H.Fo_T_Name, ''), G.G_Name, A.Acc_Name) AS PartyName,
               H.SumPrice, H.SumTakhfif + H.UnTakhfif AS TotTakhfif, H.Tot_Af - H.Tot_Ka + H.Sum_Tax AS Extras,
               H.SumPrice - H.SumTakhfif - H.UnTakhfif - H.Tot_Ka + H.Tot_Af + H.Sum_Tax AS Payable, H.Note
        FROM H_FO H
        LEFT JOIN Guys_Acc GA ON GA.Acc_Code = H.Debit_AccCode
        LEFT JOIN Guys G ON G.Guy_Code = GA.G_Code
        LEFT JOIN Accounting_Code A ON A.Acc_Code = H.Debit_AccCode
        WHERE H.NuFO = :Nu)sql"_s,
                                      uR"sql(
        SELECT K.K_Name1, U.Name, W.A_Name, D.K_Qty1, D.Price_FO AS Price, D.Price_Takhfif AS Takhfif,
               D.Sum_FO - D.Price_Takhfif + D.Tax + D.Duty AS Sum_Price
        FROM D_FO D JOIN H_FO H ON H.Id_FO = D.Id_FO
        JOIN KalaId K ON K.K_Code = D.K_Code
        LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        LEFT JOIN AnbarId W ON W.A_Code = D.A_Code
        WHERE H.NuFO = :Nu ORDER BY D.RowID)sql"_s};
    static const PrintStatements purchase{uR"sql(
        SELECT H.NuKH AS NuFactor, H.KH_Date AS Tarikh, COALESCE(G.G_Name, A.Acc_Name) AS PartyName,
               H.SumPrice, H.SumTakhfif + H.UnTakhfif AS TotTakhfif, H.Tot_Af - H.Tot_Ka + H.Sum_Tax AS Extras,
               H.SumPrice - H.SumTakhfif - H.UnTakhfif - H.Tot_Ka + H.Tot_Af + H.Sum_Tax AS Payable, H.Note
        FROM H_KH H
        LEFT JOIN Guys_Acc GA ON GA.Acc_Code = H.Credit_AccCode
        LEFT JOIN Guys G ON G.Guy_Code = GA.G_Code
        LEFT JOIN Accounting_Code A ON A.Acc_Code = H.Credit_AccCode
        WHERE H.NuKH = :Nu)sql"_s,
                                          uR"sql(
        SELECT K.K_Name1, U.Name, W.A_Name, D.K_Qty1, D.Price_KH AS Price, D.Price_Takhfif AS Takhfif,
               D.Sum_KH - D.Price_Takhfif + D.Tax + D.Duty AS Sum_Price
        FROM D_KH D JOIN H_KH H ON H.Id_KH = D.Id_KH
        JOIN KalaId K ON K.K_Code = D.K_Code
        LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        LEFT JOIN AnbarId W ON W.A_Code = D.A_Code
        WHERE H.NuKH = :Nu ORDER BY D.RowID)sql"_s};
    static const PrintStatements saleReturn{uR"sql(
        SELECT H.NuBFO AS NuFactor, H.BFO_Date AS Tarikh, COALESCE(G.G_Name, A.Acc_Name) AS PartyName,
               H.SumPrice, H.SumTakhfif + H.UnTakhfif AS TotTakhfif, H.Tot_Af - H.Tot_Ka + H.Sum_Tax AS Extras,
               H.SumPrice - H.SumTakhfif - H.UnTakhfif - H.Tot_Ka + H.Tot_Af + H.Sum_Tax AS Payable, H.Note
        FROM H_BFO H
        LEFT JOIN Guys_Acc GA ON GA.Acc_Code = H.Credit_AccCode
        LEFT JOIN Guys G ON G.Guy_Code = GA.G_Code
        LEFT JOIN Accounting_Code A ON A.Acc_Code = H.Credit_AccCode
        WHERE H.NuBFO = :Nu)sql"_s,
                                            uR"sql(
        SELECT K.K_Name1, U.Name, W.A_Name, D.K_Qty1, D.Price_BFO AS Price, D.Price_Takhfif AS Takhfif,
               D.Sum_BFO - D.Price_Takhfif + D.Tax + D.Duty AS Sum_Price
        FROM D_BFO D JOIN H_BFO H ON H.Id_BFO = D.Id_BFO
        JOIN KalaId K ON K.K_Code = D.K_Code
        LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        LEFT JOIN AnbarId W ON W.A_Code = D.A_Code
        WHERE H.NuBFO = :Nu ORDER BY D.RowID)sql"_s};
    static const PrintStatements purchaseReturn{uR"sql(
        SELECT H.NuBKH AS NuFactor, H.BKH_Date AS Tarikh, COALESCE(G.G_Name, A.Acc_Name) AS PartyName,
               H.SumPrice, H.SumTakhfif + H.UnTakhfif AS TotTakhfif, H.Tot_Af - H.Tot_Ka + H.Sum_Tax AS Extras,
               H.SumPrice - H.SumTakhfif - H.UnTakhfif - H.Tot_Ka + H.Tot_Af + H.Sum_Tax AS Payable, H.Note
        FROM H_BKH H
        LEFT JOIN Guys_Acc GA ON GA.Acc_Code = H.Debit_AccCode
        LEFT JOIN Guys G ON G.Guy_Code = GA.G_Code
        LEFT JOIN Accounting_Code A ON A.Acc_Code = H.Debit_AccCode
        WHERE H.NuBKH = :Nu)sql"_s,
                                                uR"sql(
        SELECT K.K_Name1, U.Name, W.A_Name, D.K_Qty1, D.Price_BKH AS Price, D.Price_Takhfif AS Takhfif,
               D.Sum_BKH - D.Price_Takhfif + D.Tax + D.Duty AS Sum_Price
        FROM D_BKH D JOIN H_BKH H ON H.Id_BKH = D.Id_BKH
        JOIN KalaId K ON K.K_Code = D.K_Code
        LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        LEFT JOIN AnbarId W ON W.A_Code = D.A_Code
        WHERE H.NuBKH = :Nu ORDER BY D.RowID)sql"_s};
    switch (kind) {
    case InvoicePrintKind::Sale:
        return sale;
    case InvoicePrintKind::Purchase:
        return purchase;
    case InvoicePrintKind::SaleReturn:
        return saleReturn;
    case InvoicePrintKind::PurchaseReturn:
        break;
    }
    return purchaseReturn;
}

} // namespace

QString invoiceTemplateOf(InvoicePrintKind kind)
{
    switch (kind) {
    case InvoicePrintKind::Sale:
        return u"F_FO_S"_s;
    case InvoicePrintKind::Purchase:
        return u"F_KH_S"_s;
    case InvoicePrintKind::SaleReturn:
        return u"F_BFO_S"_s;
    case InvoicePrintKind::PurchaseReturn:
        break;
    }
    return u"F_BKH_S"_s;
}

bool invoiceNoteIsReceipt(InvoicePrintKind kind)
{
    return kind == InvoicePrintKind::Purchase || kind == InvoicePrintKind::SaleReturn;
}

QString noteTemplateOf(InvoicePrintKind kind)
{
    return invoiceNoteIsReceipt(kind) ? u"Resid_Kala_M"_s : u"Havaleh_Kala_M"_s;
}

int invoiceActionKindOf(InvoicePrintKind kind)
{
    return int(kind) + 1;
}

QStringList invoiceHeaderMoneyFields()
{
    return {u"SumPrice"_s, u"TotTakhfif"_s, u"Extras"_s, u"Payable"_s};
}

QStringList invoiceLineMoneyFields()
{
    return {u"Price"_s, u"Takhfif"_s, u"Sum_Price"_s};
}

InvoicePrintRows readInvoicePrintRows(engine::Connection& db, InvoicePrintKind kind, qint64 number)
{
    const PrintStatements& s = statementsOf(kind);
    const engine::Params p{{u"Nu"_s, number}};
    return {db.query(s.header, p), db.query(s.lines, p)};
}

InvoicePrintRows readNotePrintRows(engine::Connection& db, qint64 noteNumber)
{
    const engine::Params p{{u"Nu"_s, noteNumber}};
    InvoicePrintRows rows;
    rows.header = db.query(uR"sql(
        SELECT NuGhabz, GH_Date, SenderName, ReceiverName, Note FROM H_Ghabz WHERE NuGhabz = :Nu)sql"_s,
                           p);
    // A note's lines are in one of the two tables by its direction.
    rows.lines = db.query(uR"sql(
        SELECT K.K_Name1, U.Name, W.A_Name, L.K_Qty1 FROM H_Ghabz H
        JOIN D_Havaleh L ON L.Id_Havaleh = H.Id_Ghabz
        JOIN KalaId K ON K.K_Code = L.K_Code
        LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        LEFT JOIN AnbarId W ON W.A_Code = L.A_Code
        WHERE H.NuGhabz = :Nu
        UNION ALL
        SELECT K.K_Name1, U.Name, W.A_Name, L.K_Qty1 FROM H_Ghabz H
        JOIN D_Resid L ON L.Id_Resid = H.Id_Ghabz
        JOIN KalaId K ON K.K_Code = L.K_Code
        LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        LEFT JOIN AnbarId W ON W.A_Code = L.A_Code
        WHERE H.NuGhabz = :Nu)sql"_s,
                          p);
    return rows;
}

bool PrintIssuedInvoice(engine::Connection& db, InvoicePrintKind kind, qint64 number, bool sendFax)
{
    const InvoicePrintRows rows = readInvoicePrintRows(db, kind, number);
    TemplatePrintJob job;
    job.baseReport = invoiceTemplateOf(kind);
    job.dataSets.push_back({u"Header"_s, rows.header, invoiceHeaderMoneyFields()});
    job.dataSets.push_back({u"Lines"_s, rows.lines, invoiceLineMoneyFields()});
    job.variables.insert(u"NuFactor"_s, number);
    job.variables.insert(u"azghablvisible"_s, u"False"_s);
    job.sendFax = sendFax;
    return PrintWithTemplate(job);
}

bool PrintInvoiceNote(engine::Connection& db, InvoicePrintKind kind, qint64 noteNumber)
{
    const InvoicePrintRows rows = readNotePrintRows(db, noteNumber);
    TemplatePrintJob job;
    job.baseReport = noteTemplateOf(kind);
    job.dataSets.push_back({u"Header"_s, rows.header, {}});
    job.dataSets.push_back({u"Lines"_s, rows.lines, {}});
    job.variables.insert(u"NuGhabz"_s, noteNumber);
    job.variables.insert(u"Basic"_s, 1);
    return PrintWithTemplate(job);
}

bool PrintInvoiceVoucher(InvoicePrintKind kind, const QString& invoiceNumber, double linkId,
                         const QString& voucherNumber, const engine::ResultSet& voucherRows,
                         const QStringList& voucherMoneyFields)
{
    TemplatePrintJob job;
    job.baseReport = u"FactorSanad"_s;
    job.dataSets.push_back({u"FactorSanad"_s, voucherRows, voucherMoneyFields});
    job.variables.insert(u"LinkId"_s, linkId);
    job.variables.insert(u"ActionNu"_s, invoiceNumber.trimmed());
    job.variables.insert(u"ActionKind"_s, invoiceActionKindOf(kind));
    job.variables.insert(u"Num"_s, voucherNumber);
    return PrintWithTemplate(job);
}

} // namespace report
