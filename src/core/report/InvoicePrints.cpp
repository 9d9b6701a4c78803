/*
 * Reads an invoice or a warehouse note into header and line rows, wraps them with the variables in
 * a TemplatePrintJob and passes that to PrintWithTemplate. The invoice kind is the switch for
 * everything: it selects the SQL, the template base name, the direction of the note and the
 * operation number of the voucher. Voucher prints differ in that their rows come from the caller
 * and no database is touched. The only state that outlives a call is the set of statement texts,
 * built once and not changed afterwards.
 */
#include "InvoicePrints.h"

#include "TemplatePrint.h"

using namespace Qt::Literals::StringLiterals;

namespace report
{

namespace
{

// The kind's statements: the program's own text.
struct PrintStatements {
    // Both statements take the single parameter :Nu, the invoice number, so one parameter set can
    // run either.
    QString header;
    QString lines;
};

// One statement pair serves the four kinds: their tables and columns differ only by the kind's suffix (the
// program's own fixed names, never input) and the account the party stands on. The header's party is named
// as the invoice names it: a sale's typed buyer first, then the account's owner, then the account itself.
PrintStatements statementsFor(const char* suffix, const char* partyAccount, bool typedBuyer)
{
    // Only a sale has the typed buyer name considered. NULLIF turns an empty Fo_T_Name into NULL,
    // so COALESCE moves on to the owner's name instead of printing a blank.
    const QString party = typedBuyer ? u"COALESCE(NULLIF(H.Fo_T_Name, ''), G.G_Name, A.Acc_Name)"_s
                                     : u"COALESCE(G.G_Name, A.Acc_Name)"_s;
    // The suffix is spliced into table and column names, which cannot be bound as parameters: FO
    // gives H_FO, D_FO, NuFO and Price_FO.
    const QString k = QString::fromLatin1(suffix);
    const QString account = QString::fromLatin1(partyAccount);
    // Payable equals SumPrice - TotTakhfif + Extras. With SumPrice 1000, SumTakhfif 50, UnTakhfif
    // 10, Tot_Af 30, Tot_Ka 20 and Sum_Tax 90, TotTakhfif is 60, Extras is 100 and Payable is
    // 1040. A change to one of the three expressions must be carried into the others, or the
    // printed figures no longer add up. The party tables are LEFT JOINed so that an account
    // without an owner still yields its invoice.
    return {uR"sql(
        SELECT H.Nu%1 AS NuFactor, H.%1_Date AS Tarikh, %3 AS PartyName,
               H.SumPrice, H.SumTakhfif + H.UnTakhfif AS TotTakhfif, H.Tot_Af - H.Tot_Ka + H.Sum_Tax AS Extras,
               H.SumPrice - H.SumTakhfif - H.UnTakhfif - H.Tot_Ka + H.Tot_Af + H.Sum_Tax AS Payable, H.Note
        FROM H_%1 H
        LEFT JOIN Guys_Acc GA ON GA.Acc_Code = H.%2
        LEFT JOIN Guys G ON G.Guy_Code = GA.G_Code
        LEFT JOIN Accounting_Code A ON A.Acc_Code = H.%2
        WHERE H.Nu%1 = :Nu)sql"_s.arg(k, account, party),
            uR"sql(
        SELECT K.K_Name1, U.Name, W.A_Name, D.K_Qty1, D.Price_%1 AS Price, D.Price_Takhfif AS Takhfif,
               D.Sum_%1 - D.Price_Takhfif + D.Tax + D.Duty AS Sum_Price
        FROM D_%1 D JOIN H_%1 H ON H.Id_%1 = D.Id_%1
        JOIN KalaId K ON K.K_Code = D.K_Code
        LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        LEFT JOIN AnbarId W ON W.A_Code = D.A_Code
        WHERE H.Nu%1 = :Nu ORDER BY D.RowID)sql"_s.arg(k)};
}

// All four pairs are built on the first call, whichever kind is asked for, and live until the
// program ends, so the returned reference stays valid.
const PrintStatements& statementsOf(InvoicePrintKind kind)
{
    // The account column is the party's side of the entry: the debit account for a sale and a
    // purchase return, the credit account for the other two.
    static const PrintStatements sale = statementsFor("FO", "Debit_AccCode", true);
    static const PrintStatements purchase = statementsFor("KH", "Credit_AccCode", false);
    static const PrintStatements saleReturn = statementsFor("BFO", "Credit_AccCode", false);
    static const PrintStatements purchaseReturn = statementsFor("BKH", "Debit_AccCode", false);
    switch (kind) {
    case InvoicePrintKind::Sale:
        return sale;
    case InvoicePrintKind::Purchase:
        return purchase;
    case InvoicePrintKind::SaleReturn:
        return saleReturn;
    // The last kind leaves the switch and is answered by the final return, so every path returns a
    // value.
    case InvoicePrintKind::PurchaseReturn:
        break;
    }
    return purchaseReturn;
}

} // namespace

// The names follow the same suffixes as the tables, so a new kind needs a case here as well as in
// statementsOf.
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
    // A sales return counts as a receipt because its goods come back into the warehouse, just as
    // purchased goods enter it.
    return kind == InvoicePrintKind::Purchase || kind == InvoicePrintKind::SaleReturn;
}

QString noteTemplateOf(InvoicePrintKind kind)
{
    // Derived from the direction test rather than from a list of its own, so template and
    // direction cannot disagree.
    return invoiceNoteIsReceipt(kind) ? u"Resid_Kala_M"_s : u"Havaleh_Kala_M"_s;
}

int invoiceActionKindOf(InvoicePrintKind kind)
{
    // Depends on the order of the enum, which starts at 0: Sale gives 1 and PurchaseReturn, at 3,
    // gives 4. Reordering or inserting kinds would change the numbers templates receive.
    return int(kind) + 1;
}

QStringList invoiceHeaderMoneyFields()
{
    // These are the aliases of the header SELECT, not table columns; renaming an alias there means
    // renaming it here, or the amount is no longer marked as money.
    return {u"SumPrice"_s, u"TotTakhfif"_s, u"Extras"_s, u"Payable"_s};
}

QStringList invoiceLineMoneyFields()
{
    // Same rule for the aliases of the line SELECT. K_Qty1 is left out because it is a quantity.
    return {u"Price"_s, u"Takhfif"_s, u"Sum_Price"_s};
}

InvoicePrintRows readInvoicePrintRows(engine::Connection& db, InvoicePrintKind kind, qint64 number)
{
    const PrintStatements& s = statementsOf(kind);
    const engine::Params p{{u"Nu"_s, number}};
    // Header and lines are two separate queries. A number that matches no invoice gives no rows in
    // either.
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

bool PrintIssuedInvoice(engine::Connection& db, InvoicePrintKind kind, qint64 number, bool sendFax,
                        bool showBalance, std::optional<bool> letterhead)
{
    const InvoicePrintRows rows = readInvoicePrintRows(db, kind, number);
    TemplatePrintJob job;
    job.baseReport = invoiceTemplateOf(kind);
    job.dataSets.push_back({u"Header"_s, rows.header, invoiceHeaderMoneyFields()});
    job.dataSets.push_back({u"Lines"_s, rows.lines, invoiceLineMoneyFields()});
    job.variables.insert(u"NuFactor"_s, number);
    // The same flag goes out in two forms, as the text True or False here and as a boolean in
    // ShowMande, so a template can test either.
    job.variables.insert(u"azghablvisible"_s, showBalance ? u"True"_s : u"False"_s);
    job.variables.insert(u"ShowMande"_s, showBalance);
    job.sendFax = sendFax;
    // Passed on as given, so an unset value stays distinguishable from false.
    job.letterhead = letterhead;
    return PrintWithTemplate(job);
}

bool PrintInvoiceNote(engine::Connection& db, InvoicePrintKind kind, qint64 noteNumber)
{
    return PrintNoteWithTemplate(db, noteTemplateOf(kind), noteNumber);
}

bool PrintNoteWithTemplate(engine::Connection& db, const QString& baseReport, qint64 noteNumber)
{
    const InvoicePrintRows rows = readNotePrintRows(db, noteNumber);
    TemplatePrintJob job;
    job.baseReport = baseReport;
    // The field lists are empty because a note carries names, dates and quantities but no amounts.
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
    // Only translates the invoice kind to its operation number; a sales return goes on as 3.
    return PrintOperationVoucher(invoiceActionKindOf(kind), invoiceNumber, linkId, voucherNumber, voucherRows,
                                 voucherMoneyFields);
}

bool PrintOperationVoucher(int actionKind, const QString& operationNumber, double linkId,
                           const QString& voucherNumber, const engine::ResultSet& voucherRows,
                           const QStringList& voucherMoneyFields)
{
    TemplatePrintJob job;
    job.baseReport = u"FactorSanad"_s;
    job.dataSets.push_back({u"FactorSanad"_s, voucherRows, voucherMoneyFields});
    job.variables.insert(u"LinkId"_s, linkId);
    // Surrounding spaces are removed so that a padded number prints and compares without them.
    job.variables.insert(u"ActionNu"_s, operationNumber.trimmed());
    job.variables.insert(u"ActionKind"_s, actionKind);
    job.variables.insert(u"Num"_s, voucherNumber);
    return PrintWithTemplate(job);
}

} // namespace report
