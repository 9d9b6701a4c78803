/*
 * Opens the payment step as a real TFGetVajh over real temporary tables, so a case can drive its
 * controls and then read the outcome from both the form and the store. A case can put lines in
 * with newInvoice, turn the stored header into a request with saleOf, pass that to open, and add
 * money through cash or cheque. The database year is shared by the suite and is not emptied
 * between cases, while rights, hooks and the form are set up and withdrawn around them. Amounts
 * are written in whole rials and scaled by rials.
 */
#pragma once

// The invoice payment step on one year made for the whole suite (SQLite: the step's own statements are
// portable; the procedures it calls have their suites on both engines). Each case makes its own rows: its
// temporary invoice, voucher, marketers and cheques, under names no other case uses.

#include "MoneyFormsFixture.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/TaxReporting.h"
#include "core/data/UDM1.h"
#include "core/ui/InvoicePaymentStep.h"
#include "core/ui/OuPicker.h"
#include "payments/TmpMoneyVoucherStore.h"
#include "payments/UGetVajh.h"

#include <QDateTime>

namespace getvajhtest
{

class GetVajhStepTest : public ::testing::Test
{
protected:
    // Static because GoogleTest builds a new fixture object for each case. The pointer is valid
    // only between SetUpTestSuite and TearDownTestSuite.
    static inline MoneyFormsYear* shared = nullptr;
    static inline const QString kTaxed = QStringLiteral("GV-TAX"); // 9 % tax, 3 % duty
    static inline const QString kUntaxed = QStringLiteral("GV-FREE");

    static void SetUpTestSuite()
    {
        shared = new MoneyFormsYear;
        shared->prepareMoneyYear(engine::EngineKind::Sqlite);
        engine::Connection& db = *shared->y->year;
        // The items below refer to unit 81 and group '81', so those rows go in first.
        db.exec(QStringLiteral("INSERT INTO Unit1 (U_Code1, Name) VALUES (81, 'عدد')"));
        db.exec(QStringLiteral("INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('81', 'گروه', 1)"));
        // The flag also multiplies the rates: 1 stores 9 and 3, 0 stores 0 and 0.
        for (const auto& [code, hasTax] : {std::pair{kTaxed, 1}, {kUntaxed, 0}})
            db.exec(QStringLiteral(R"sql(
                INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, HasTax, TaxRate, DutyRate)
                VALUES (:C, :C, '81', 81, :H, 9 * :H, 3 * :H))sql"),
                    {{QStringLiteral("C"), code}, {QStringLiteral("H"), hasTax}});
    }
    static void TearDownTestSuite()
    {
        shared->releaseMoneyYear();
        delete shared;
        shared = nullptr;
    }

    void SetUp() override
    {
        // Rights are a global that cases change freely; this copy is what TearDown puts back.
        savedAccess = CurrentAccess;
        CurrentAccess.F_ResidVajh_D.insert(TypeAmaliat::FA_New);
        CurrentAccess.F_ResidVajh_P.insert(TypeAmaliat::FA_New);
        FDM1->Selected_ResidVajh_Kind = R_DV;
        // TearDown does not touch this switch, so a case that turns it on relies on this line to
        // clear it for the next one.
        CoOptions.TaxIsActive = false;
        buyer = shared->buyer;
        seller = shared->seller;
    }
    void TearDown() override
    {
        // The form goes first, while the hooks and rights it worked with are still in place.
        form.reset();
        InvoicePaymentStepHook.withdraw();
        OuPickerHook.withdraw();
        CounterPartyPickerHook.withdraw();
        TaxReportingActive = false;
        CurrentAccess = savedAccess;
    }

    static engine::Connection& db() { return *shared->y->year; }
    static void exec(const QString& sql, const engine::Params& p = {}) { db().exec(sql, p); }
    static qint64 count(const QString& sql, const engine::Params& p = {})
    {
        return db().scalar(sql, p).toLongLong();
    }
    static QString text(const QString& sql, const engine::Params& p = {})
    {
        return db().scalar(sql, p).toString();
    }
    // The raw integer holds ten-thousandths: rials(1200) has raw 12,000,000.
    static Currency rials(qint64 r) { return Currency::fromRaw(r * 10000); }
    static QString today() { return DateToSolarStr(QDateTime::currentDateTime()); }

    InvoicePaymentRequest request(Type_Factors kind)
    {
        InvoicePaymentRequest q;
        q.invoiceKind = kind;
        // Sales and purchase returns bring money in and take the buyer; the other kinds take the
        // seller. The request has no tmpFactorId, so a case that checks stored totals starts from
        // saleOf.
        const bool receipt = kind == F_Fo || kind == F_BKH;
        q.partyAccount = receipt ? buyer : seller;
        q.partyName = receipt ? QStringLiteral("خريدار") : QStringLiteral("فروشنده");
        q.date = today();
        q.factorPrice = rials(1200);
        q.noteVajh = QStringLiteral("بابت فاکتور 7");
        return q;
    }
    TFGetVajh& open(const InvoicePaymentRequest& q)
    {
        // Destroys the previous form before building the new one, so a reference from an earlier
        // open must not be used after this. The check below is an EXPECT because ASSERT cannot be
        // used in a function that returns a value.
        form.reset();
        form = std::make_unique<TFGetVajh>(q);
        EXPECT_TRUE(form->FormInit());
        return *form;
    }

    // A temporary invoice with its lines (item, quantity, price, line discount, kind 'F' or 'A').
    struct Line {
        QString item;
        double qty;
        qint64 price;
        qint64 discount = 0;
        QString kind = QStringLiteral("F");
    };
    // Writes the header and its lines but no header sums. saleOf reads those sums afterwards, so
    // it has to be called once the lines are in.
    qint64 newInvoice(const QList<Line>& lines)
    {
        const qint64 h = db().call(QStringLiteral("New_TmpHFactor;1")).returnValue;
        // Line ids are the store's, unique over every header.
        qint64 row = count(QStringLiteral("SELECT COALESCE(MAX(RowID), 0) FROM TmpDFactor"));
        for (const Line& l : lines)
            exec(QStringLiteral(R"sql(
                INSERT INTO TmpDFactor (RowID, Id, K_Kind, A_Code, K_Code, K_Qty1, Price, Takhfif)
                VALUES (:R, :H, :Kind, '100', :K, :Q, :P, :D))sql"),
                 {{QStringLiteral("R"), ++row},
                  {QStringLiteral("H"), h},
                  {QStringLiteral("Kind"), l.kind},
                  {QStringLiteral("K"), l.item},
                  {QStringLiteral("Q"), l.qty},
                  {QStringLiteral("P"), rials(l.price).raw()},
                  {QStringLiteral("D"), rials(l.discount).raw()}});
        return h;
    }
    // The request of a sale of that temporary invoice, as the invoice form fills it.
    InvoicePaymentRequest saleOf(qint64 tmpFactorId, Type_Factors kind = F_Fo)
    {
        InvoicePaymentRequest q = request(kind);
        q.tmpFactorId = tmpFactorId;
        const engine::ResultSet h = db().query(
            QStringLiteral("SELECT Sum_Price, Sum_Takhfif, Tot_Price FROM TmpHFactor WHERE Id = :Id"),
            {{QStringLiteral("Id"), tmpFactorId}});
        // The id must come from an existing header, because the first row is read without a check.
        q.sumPrice = Currency::fromRaw(h.rows[0].value(0).toLongLong());
        q.takhfifKala = Currency::fromRaw(h.rows[0].value(1).toLongLong());
        q.factorPrice = Currency::fromRaw(h.rows[0].value(2).toLongLong());
        return q;
    }
    // The column name is spliced into the statement, since SQL cannot bind an identifier; pass
    // only a literal column name.
    Currency header(const QString& column, qint64 tmpFactorId)
    {
        return Currency::fromRaw(
            db().scalar(QStringLiteral("SELECT %1 FROM TmpHFactor WHERE Id = :Id").arg(column),
                        {{QStringLiteral("Id"), tmpFactorId}})
                .toLongLong());
    }

    bool cash(TFGetVajh& f, qint64 amount)
    {
        payments::CashLineValues v;
        v.account = MoneyFormsYear::kBox;
        v.date = today();
        v.amount = rials(amount);
        v.desc = QStringLiteral("نقد");
        return f.SaveCashLine(v);
    }
    bool cheque(TFGetVajh& f, qint64 amount, const QString& number)
    {
        payments::ChequeLineValues v;
        // The open form decides the direction, so one helper serves both: kChequesIn for a
        // receipt, kChequesOut for a payment.
        v.account = f.lineDirection() == R_DV ? MoneyFormsYear::kChequesIn : MoneyFormsYear::kChequesOut;
        v.number = number;
        v.amount = rials(amount);
        v.dueDate = DateToSolarStr(QDateTime::currentDateTime().addDays(30));
        v.desc = QStringLiteral("چک");
        v.bankName = QStringLiteral("ملت");
        v.jary = QStringLiteral("4455");
        v.bankAccount = MoneyFormsYear::kBank;
        return f.SaveChequeLine(v);
    }
    qint64 vouchers(qint64 id)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM TmpHVajh WHERE Id_Vajh = :Id"),
                     {{QStringLiteral("Id"), id}});
    }
    qint64 lines(qint64 id, QChar kind)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM TmpDVajh WHERE V_Id = :Id AND V_kind = :K"),
                     {{QStringLiteral("Id"), id}, {QStringLiteral("K"), QString(kind)}});
    }

    TAccess savedAccess;
    std::unique_ptr<TFGetVajh> form;
    QString buyer, seller;
};

} // namespace getvajhtest
