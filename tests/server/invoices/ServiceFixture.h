/*
 * Sets up the books for service invoices and drives them through copying, editing, correction and
 * cancelling. SetUp lays down accounts, settings and items; issue then writes an invoice, copyOf
 * turns it into a temporary copy, and the copy's id feeds addLine and correct, while voidInvoice
 * works on the issued number directly. Amounts enter as rials and are held as whole
 * ten-thousandths of a rial, so money and raw scale them on the way in and voucherLines scales
 * them back. The helpers work on the fixture's db unless given another connection, except
 * closeYear, which opens one of its own.
 */
#pragma once

// A year database with every module, a debtor and a creditor account, the service discount accounts set,
// one service group and two sale-and-purchase service items: S1 carrying 9% tax and 3% duty, S2 none. No
// procedure issues a service invoice, so `issue` writes one as issued (header, lines and, unless told
// otherwise, its own voucher through the document-posting routine with the lines the correction posts).

#include "server/goods/GoodsFixture.h"

#include "base/Currency.h"
#include "server/Modules.h"
#include "server/accounts/DocumentPosting.h"
#include "server/engine/Numbering.h"
#include "server/invoices/services/ServiceInvoices.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

namespace servicetest
{

class ServiceFixture : public GoodsFixture
{
public:
    static inline const QString kDebtor = QStringLiteral("1002000100001");
    static inline const QString kCreditor = QStringLiteral("2001000100001");
    static inline const QString kS1 = QStringLiteral("000001");
    static inline const QString kS2 = QStringLiteral("000002");
    using Kind = server::invoices::ServiceKind;

    // The order matters: db is ready only after the base set-up, and the items need their group.
    // The two items take their codes from lastCode in turn, so creating them the other way round
    // would swap what kS1 and kS2 refer to.
    void SetUp() override
    {
        server::registerServerModules();
        GoodsFixture::SetUp();
        // A fatal assertion inside the base set-up leaves only that function, so without this
        // check the calls below would go on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // The procedure reports through its Message output, where 0 is the answer required here;
        // the return value is not looked at.
        for (const QString& code : {kDebtor, kCreditor})
            ASSERT_EQ(db->call(QStringLiteral("New_Acc_Code;1"),
                               {{QStringLiteral("L_Bedeh"), 0},
                                {QStringLiteral("L_Bestan"), 0},
                                {QStringLiteral("Can_Child"), false},
                                {QStringLiteral("ReadOnly"), false},
                                {QStringLiteral("Acc_Code"), code},
                                {QStringLiteral("Acc_Name"), QStringLiteral("طرف")},
                                {QStringLiteral("Status"), QVariant()},
                                {QStringLiteral("Acc_Type"), QVariant()}})
                          .output(QStringLiteral("Message"))
                          .toInt(),
                      0);
        // Both discount roles take over accounts the same row already holds, so an invoice with a
        // discount has an account to post to. Tests read the result back through role instead of
        // naming the account.
        db->exec(QStringLiteral("UPDATE AutoHesab SET Acc_Takh_FO_S = Acc_Fo_T_Kolly, "
                                "Acc_Takh_Kh_S = Acc_Kh_T_Kolly"));
        // serviceParams places its items in group 1, so the group has to exist first and has to
        // come out as number 1.
        ASSERT_EQ(newServiceGroup(QStringLiteral("نصب")), 1);
        // The last two arguments are percentages. On a net amount of 1,900 they come to 171 tax
        // and 57 duty, the amounts the tests then write on the invoice line themselves.
        ASSERT_EQ(newService(QStringLiteral("نصب دستگاه"), true, 9, 3).returnValue, 1);
        ASSERT_EQ(newService(QStringLiteral("حمل"), false, 0, 0).returnValue, 1);
    }

    int newServiceGroup(const QString& name, engine::Connection* c = nullptr)
    {
        return (c ? c : db.get())
            ->call(QStringLiteral("New_KalaS_Group;1"),
                   {{QStringLiteral("Ks_GName"), name}, {QStringLiteral("Ks_GCode"), QVariant()}})
            .returnValue;
    }
    // Despite its name, the answer is used as the code of the item about to be created. Ask again
    // after each creation, since the answer moves on with it.
    QString lastCode(engine::Connection* c = nullptr)
    {
        return (c ? c : db.get())
            ->call(QStringLiteral("Last_KalaS_Code;1"), {{QStringLiteral("LastCode"), QString()}})
            .output(QStringLiteral("LastCode"))
            .toString();
    }
    // For procedure parameters: 1,000 rials become the raw value 10,000,000. Rounding rather than
    // cutting keeps a binary fraction just below a whole unit from losing that unit.
    static QVariant money(double rials)
    {
        return QVariant::fromValue(Currency::fromRaw(std::llround(rials * 10000)));
    }
    // The code is fetched while the set is built, so two sets built before either item exists
    // would carry the same code. The list prices of 1,000 and 800 are fixed and do not limit the
    // price on an invoice line.
    engine::Params serviceParams(const QString& name, bool hasTax, double tax, double duty)
    {
        return {{QStringLiteral("Ks_Code"), lastCode()},
                {QStringLiteral("Ks_Name"), name},
                {QStringLiteral("Ks_UCode"), 1},
                {QStringLiteral("Ks_GCode"), 1},
                {QStringLiteral("Ks_Desc"), QVariant()},
                {QStringLiteral("Ks_PrFO"), money(1000)},
                {QStringLiteral("Ks_PrKH"), money(800)},
                {QStringLiteral("Ks_PKarmozd"), 0.0},
                {QStringLiteral("Ks_CodeUser"), QVariant()},
                {QStringLiteral("Ks_Kind"), QStringLiteral("2")},
                {QStringLiteral("Ks_IsActive"), true},
                {QStringLiteral("Ks_HasTax"), hasTax},
                {QStringLiteral("Ks_TaxRate"), tax},
                {QStringLiteral("Ks_DutyRate"), duty}};
    }
    engine::ProcResult newService(const QString& name, bool hasTax, double tax, double duty)
    {
        return db->call(QStringLiteral("New_KalaS;1"), serviceParams(name, hasTax, tax, duty));
    }

    // Price is per unit, but discount, tax and duty are rial amounts for the whole line. Nothing
    // here works tax out from the item's rates; a line that leaves the fields out has none.
    struct Line {
        QString code;
        double qty = 1;
        double price = 0;
        double takhfif = 0;
        double tax = 0;
        double duty = 0;
    };
    // Same scale as money, but a plain integer for values bound straight into SQL or summed in
    // ServiceAmounts.
    static qint64 raw(double rials) { return std::llround(rials * 10000); }
    static QString partyOf(Kind kind) { return kind == Kind::Sale ? kDebtor : kCreditor; }

    // The id is the key of H_FS and differs from the invoice number the caller chose. The mNum is
    // what correct, fixVoucher and voucherLines work with.
    struct Issued {
        qint64 id = 0;
        qint64 mNum = -1; // -1: no voucher
    };
    // An issued invoice of `kind` and `number`, dated 1404/01/01, with its own voucher unless told.
    Issued issue(Kind kind, qint64 number, const std::vector<Line>& lines, double discount = 0,
                 bool voucher = true)
    {
        // Header, lines, voucher and the link written back to the header are committed together,
        // so no other connection meets a half-written invoice.
        engine::Transaction tx(*db);
        const qint64 id = engine::allocateNumber(*db, QStringLiteral("H_FS.Test"));
        server::invoices::ServiceAmounts a;
        a.invoiceDiscount = raw(discount);
        for (const Line& l : lines) {
            // Each line is cut to whole rials before scaling: 2.5 at 1,001 is 2,502.5 and counts
            // as 2,502. Cutting only the sum would give another total once several lines have
            // fractions.
            const qint64 gross = raw(std::trunc(l.qty * l.price));
            a.gross += gross;
            a.lineDiscount += raw(l.takhfif);
            // The header and the voucher carry tax and duty as one sum, 171 + 57 = 228 for
            // example, while D_FS keeps them in separate columns.
            a.tax += raw(l.tax + l.duty);
        }
        db->exec(QStringLiteral(R"sql(
            INSERT INTO H_FS (H_FS_Id, H_FS_Nu, H_FS_Kind, H_FS_Date, H_FS_ShDate, H_FS_AccTarafHesab,
                H_FS_SumPrice, H_FS_KTakhfif, H_FS_Takhfif, H_FS_Sum_Tax, H_FS_Note)
            VALUES (:Id, :Nu, :K, '2025-03-21 00:00:00', '1404/01/01', :Party, :G, :Dl, :Di, :T, :Note))sql"),
                 {{QStringLiteral("Id"), id},
                  {QStringLiteral("Nu"), number},
                  {QStringLiteral("K"), server::invoices::serviceKindText(kind)},
                  {QStringLiteral("Party"), partyOf(kind)},
                  {QStringLiteral("G"), a.gross},
                  {QStringLiteral("Dl"), a.lineDiscount},
                  {QStringLiteral("Di"), a.invoiceDiscount},
                  {QStringLiteral("T"), a.tax},
                  {QStringLiteral("Note"), QStringLiteral("قرارداد")}});
        // Row ids derive from the invoice id, so invoice 3 gets 301, 302 and so on. This keeps
        // invoices apart up to 100 lines; a further line would take the first id of the next
        // invoice.
        qint64 row = id * 100;
        for (const Line& l : lines)
            db->exec(QStringLiteral(R"sql(
                INSERT INTO D_FS (De_FS_RowID, De_FS_Id, De_FS_KsCode, De_FS_Note, De_FS_KQty, De_FS_KPrice,
                    De_FS_Takhfif, De_FS_Tax, De_FS_Duty)
                VALUES (:R, :Id, :C, :Note, :Q, :P, :D, :T, :Du))sql"),
                     {{QStringLiteral("R"), ++row},
                      {QStringLiteral("Id"), id},
                      {QStringLiteral("C"), l.code},
                      {QStringLiteral("Note"), QStringLiteral("شرح ") + l.code},
                      {QStringLiteral("Q"), l.qty},
                      {QStringLiteral("P"), raw(l.price)},
                      {QStringLiteral("D"), raw(l.takhfif)},
                      {QStringLiteral("T"), raw(l.tax)},
                      {QStringLiteral("Du"), raw(l.duty)}});
        Issued out{id, -1};
        if (voucher) {
            const auto posting = server::invoices::servicePostingLines(*db, kind, partyOf(kind), a, number);
            EXPECT_TRUE(posting.has_value());
            server::accounts::DocumentPosting doc;
            doc.date = QDateTime(QDate(2025, 3, 21), QTime(0, 0));
            doc.link = kind == Kind::Sale ? server::accounts::DocumentLink::ServiceSale
                                          : server::accounts::DocumentLink::ServicePurchase;
            // The voucher is tied to the invoice number, not to H_FS_Id, and the link type set
            // above tells which kind of invoice that number belongs to.
            doc.documentKey = number;
            // The expectation above does not end the function, so a missing result becomes an
            // empty list here instead of being read without a value.
            doc.lines = posting.value_or(QVector<server::accounts::PostingLine>{});
            const server::accounts::PostedDocument posted = server::accounts::postDocument(*db, doc);
            EXPECT_TRUE(posted.posted()) << posted.code;
            db->exec(
                QStringLiteral("UPDATE H_FS SET H_FS_S_A_Num = :A, IdLinkNumber = :L WHERE H_FS_Id = :Id"),
                {{QStringLiteral("A"), posted.aNum},
                 {QStringLiteral("L"), posted.linkId},
                 {QStringLiteral("Id"), id}});
            // The header stores aNum, which joins HeadS to Sanad, while callers get mNum, the
            // number voucherLines searches by.
            out.mNum = posted.mNum;
        }
        tx.commit();
        return out;
    }

    // A voucher's lines as (account, debit, credit) in rials, sorted.
    using Article = std::tuple<QString, double, double>;
    // The query sets no order and codes may be padded, so codes are trimmed and the lines sorted
    // before comparison. A voucher without lines gives an empty vector.
    std::vector<Article> voucherLines(qint64 mNum)
    {
        const engine::ResultSet r = db->query(QStringLiteral(R"sql(
            SELECT S.Acc_Code, S.BEDEH, S.BESTAN FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num
            WHERE H.M_Num = :M)sql"),
                                              {{QStringLiteral("M"), mNum}});
        std::vector<Article> out;
        for (const engine::Row& row : r.rows)
            out.emplace_back(row[0].toString().trimmed(), double(row[1].toLongLong()) / 10000.0,
                             double(row[2].toLongLong()) / 10000.0);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Expected lists need the same sorting, because the accounts read through role have no order
    // known when the test is written.
    static std::vector<Article> sorted(std::vector<Article> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
    // Table and column names cannot be bound as parameters and are put into the SQL text, so pass
    // fixed names only.
    QString role(const char* table, const char* column)
    {
        return db
            ->scalar(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(column), QLatin1String(table)))
            .toString()
            .trimmed();
    }

    // A positive return value is the id of the temporary copy; a refusal comes back as a code in
    // the same place.
    engine::ProcResult copyOf(qint64 number, Kind kind, engine::Connection* c = nullptr)
    {
        return (c ? c : db.get())
            ->call(QStringLiteral("Create_View_FS;1"),
                   {{QStringLiteral("Nu_FS"), number},
                    {QStringLiteral("FS_Kind"), server::invoices::serviceKindText(kind)}});
    }
    // Changes the temporary copy, not the issued invoice. Id_NIR goes in as 0 and comes back as an
    // output holding the new row's id.
    engine::ProcResult addLine(qint64 tmpId, const QString& code, double qty, double price,
                               double takhfif = 0, double tax = 0, double duty = 0)
    {
        return db->call(QStringLiteral("N_TmpBillS_Record;1"),
                        {{QStringLiteral("D_FS_Id"), tmpId},
                         {QStringLiteral("Ks_Code"), code},
                         {QStringLiteral("Ks_Qty"), qty},
                         {QStringLiteral("Ks_Price"), money(price)},
                         {QStringLiteral("Ks_Takhfif"), money(takhfif)},
                         {QStringLiteral("Ks_Note"), QStringLiteral("شرح")},
                         {QStringLiteral("Ks_Desc"), QString()},
                         {QStringLiteral("Ks_Tax"), money(tax)},
                         {QStringLiteral("Ks_Duty"), money(duty)},
                         {QStringLiteral("Id_NIR"), 0.0}});
    }
    // The voucher travels as text, with "-1" for an invoice that has none. Success answers the
    // voucher number, so callers compare the result with mNum. The default centre is a null value,
    // meaning no expense centre is given.
    int correct(qint64 tmpId, qint64 number, Kind kind, const QString& voucher, const QString& party,
                const QVariant& centre = {})
    {
        return db
            ->call(QStringLiteral("Correction_F_S;1"),
                   {{QStringLiteral("FS_Id"), tmpId},
                    {QStringLiteral("Nu_FS"), number},
                    {QStringLiteral("FS_Kind"), server::invoices::serviceKindText(kind)},
                    {QStringLiteral("Nu_Sanad"), voucher},
                    {QStringLiteral("Acc_Taraf_FS"), party},
                    {QStringLiteral("ExpenseCenter"), centre}})
            .returnValue;
    }
    // The kind is part of the key: a sale and a purchase may carry the same number, and only the
    // one named is cancelled.
    int voidInvoice(qint64 number, Kind kind)
    {
        return db
            ->call(QStringLiteral("Del_F_S;1"),
                   {{QStringLiteral("NuF_S"), number},
                    {QStringLiteral("FS_Kind"), server::invoices::serviceKindText(kind)}})
            .returnValue;
    }
    qint64 count(const QString& sql, const engine::Params& p = {}) { return db->scalar(sql, p).toLongLong(); }
    void fixVoucher(qint64 mNum)
    {
        db->exec(QStringLiteral("UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M"),
                 {{QStringLiteral("M"), mNum}});
    }
    // Years is reached through a connection opened without a year name. Older rows go first,
    // leaving this one row to describe Shop_1403. The state outlasts the call, so a test that
    // needs the year open again has to empty Years.
    void closeYear()
    {
        auto master = inst->connect();
        master->exec(QStringLiteral("DELETE FROM Years"));
        master->exec(QStringLiteral("INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme, Create_Next_Year, "
                                    "Trans_Hesab) VALUES (1, '1403', 'Shop_1403', 1, 1)"));
    }
};

} // namespace servicetest
