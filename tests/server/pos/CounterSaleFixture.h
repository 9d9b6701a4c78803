/*
 * Puts a till on top of the issuing fixture: SetUp adds accounts, a cashier and an open shift, and
 * the helpers build a temporary invoice, a temporary receipt and the call that turns both into a
 * sale. The invoice header has to carry station, cashier and shift before the selling call, which
 * takes the ids of both documents. The stage hook and the counter sale hooks are set through free
 * functions and outlive a test object, so TearDown puts them back. State snapshots taken around a
 * call show whether it added or removed rows.
 */
#pragma once

// The issuing fixture (items A and B in stock, the debtor account, an addition of sales) with what a till
// needs: a cashier with an account, a cash box and a card account, an open shift, and temporary sales and
// receipts made through their procedures as the till makes them.

#include "server/invoices/IssuingFixture.h"

#include "server/pos/CounterSales.h"

#include <gtest/gtest.h>

class CounterSaleFixture : public IssuingFixture
{
public:
    // Money lines name the cash box as their account, yet the voucher lines the tests expect put
    // cash and cheques on the cashier's account; the card deduction is expected on the account its
    // line names.
    static inline const QString kCashierAcc = QStringLiteral("1002000100002");
    static inline const QString kCashBox = QStringLiteral("1002000100003");
    static inline const QString kCardAcc = QStringLiteral("1002000100004");
    static inline const QString kStation = QStringLiteral("1");
    static inline const QString kCashierCode = QStringLiteral("7");
    static constexpr int kShift = 1;

    void SetUp() override
    {
        IssuingFixture::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function alone, so without this
        // check the code below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // New_Acc_Code answers through its Message output, 0 for success; the first account that
        // fails ends SetUp here.
        for (const QString& code : {kCashierAcc, kCashBox, kCardAcc})
            ASSERT_EQ(db->call(QStringLiteral("New_Acc_Code;1"),
                               {{QStringLiteral("L_Bedeh"), 0},
                                {QStringLiteral("L_Bestan"), 0},
                                {QStringLiteral("Can_Child"), false},
                                {QStringLiteral("ReadOnly"), false},
                                {QStringLiteral("Acc_Code"), code},
                                {QStringLiteral("Acc_Name"), QStringLiteral("صندوق")},
                                {QStringLiteral("Status"), QVariant()},
                                {QStringLiteral("Acc_Type"), QVariant()}})
                          .output(QStringLiteral("Message"))
                          .toInt(),
                      0);
        db->exec(QStringLiteral(R"sql(
            INSERT INTO Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Username, Chr_Pass, Chr_AccCode)
            VALUES (:C, 'صندوقدار', 'يک', 'u7', 'x', :A))sql"),
                 {{QStringLiteral("C"), kCashierCode}, {QStringLiteral("A"), kCashierAcc}});
        // CloseAtDate is not set, which leaves the shift open for sales.
        db->exec(QStringLiteral(R"sql(
            INSERT INTO Pos_ShiftH (PSh_ID, PSh_Code, ShiftDate) VALUES (:S, '1', '2025-03-21 00:00:00'))sql"),
                 {{QStringLiteral("S"), kShift}});
        setCompany(QVariant());
        setSummary(true);
        setSaleStage({});
        registeredHooks = server::pos::counterSaleHooks();
    }
    // The routines registered by the program (the customer cards'), put back after a test replaced them.
    QVector<server::pos::CounterSaleHooks> registeredHooks;
    void TearDown() override
    {
        // A test can leave early on a failed ASSERT with its own hook still set; clearing it here
        // keeps it from firing in the next test.
        server::pos::setSaleStageHook({});
        server::pos::setCounterSaleHooks(registeredHooks);
        IssuingFixture::TearDown();
    }
    // A hook that throws or exits at a stage stops the issue there; an empty function, written {},
    // removes it.
    static void setSaleStage(std::function<void(server::pos::SaleStage)> hook)
    {
        server::pos::setSaleStageHook(std::move(hook));
    }

    // A temporary sale of the till: the station, cashier and shift on its header.
    Doc tillSale(const std::vector<Line>& lines)
    {
        Doc d = doc(lines);
        // The header is stamped once the document exists. Shift, station and cashier are also the
        // keys the settlement's posting is called with.
        db->exec(QStringLiteral(
                     "UPDATE TmpHFactor SET Ch_Code = :Ch, Chr_Code = :Chr, PSh_ID = :S WHERE Id = :Id"),
                 {{QStringLiteral("Ch"), kStation},
                  {QStringLiteral("Chr"), kCashierCode},
                  {QStringLiteral("S"), kShift},
                  {QStringLiteral("Id"), d.header}});
        return d;
    }
    // The fixture invoice of the issuing tests at the till (G 5,500, P 5,150).
    Doc fixtureSale()
    {
        // The payable 5,150 is 5,500 less discounts of 300 and 200, plus 100 tax and 50 for the
        // addition.
        Doc d = fixtureInvoice();
        db->exec(QStringLiteral(
                     "UPDATE TmpHFactor SET Ch_Code = :Ch, Chr_Code = :Chr, PSh_ID = :S WHERE Id = :Id"),
                 {{QStringLiteral("Ch"), kStation},
                  {QStringLiteral("Chr"), kCashierCode},
                  {QStringLiteral("S"), kShift},
                  {QStringLiteral("Id"), d.header}});
        return d;
    }

    // The kind is 0 for cash, 1 for a cheque and 4 for a card deduction. The price is in whole
    // units, which money() converts, and the last member is the cheque's number, empty for the
    // other kinds used here.
    struct Money {
        QString kind;
        double price;
        QString account;
        QString no;
    };
    // Runs on the given connection, or on the fixture's own when c is null, and returns the new
    // receipt's id.
    qint64 newReceipt(engine::Connection* c = nullptr)
    {
        engine::Connection& on = c ? *c : *db;
        const qint64 id = on.call(QStringLiteral("New_TmpH_Daryaft_Vajh;1")).returnValue;
        on.exec(QStringLiteral("UPDATE TmpHVajh SET Acc_TarafHesab = :A WHERE Id_Vajh = :Id"),
                {{QStringLiteral("A"), kDebtor}, {QStringLiteral("Id"), id}});
        return id;
    }
    void addMoney(qint64 receipt, const Money& m, engine::Connection* c = nullptr)
    {
        engine::Connection& on = c ? *c : *db;
        // Only a cheque gets a date, its due date, and an empty number is passed as null. A
        // failing ASSERT leaves this helper but not the calling test.
        ASSERT_EQ(on.call(QStringLiteral("N_TmpVajh_Record;1"),
                          {{QStringLiteral("V_Id"), receipt},
                           {QStringLiteral("V_kind"), m.kind},
                           {QStringLiteral("V_Price"), money(m.price)},
                           {QStringLiteral("V_Date"), m.kind == QStringLiteral("1")
                                                          ? QVariant(QStringLiteral("2025-04-20 00:00:00"))
                                                          : QVariant()},
                           {QStringLiteral("V_Desc"), QStringLiteral("وجه ") + m.kind},
                           {QStringLiteral("V_No"), m.no.isEmpty() ? QVariant() : QVariant(m.no)},
                           {QStringLiteral("Se_Acc"), kDebtor},
                           {QStringLiteral("Dt_Acc"), m.account}})
                      .returnValue,
                  1);
    }
    // The fixture sale's money: cash, a cheque and a card deduction.
    qint64 fixtureReceipt()
    {
        // 3,000 + 1,150 + 1,000 makes 5,150, exactly what the fixture sale comes to.
        const qint64 r = newReceipt();
        addMoney(r, {QStringLiteral("0"), 3000, kCashBox, {}});
        addMoney(r, {QStringLiteral("1"), 1150, kCashBox, QStringLiteral("885511")});
        addMoney(r, {QStringLiteral("4"), 1000, kCardAcc, {}});
        return r;
    }

    // Tests read a negative return value as a refusal, 0 as a sale issued without a voucher and a
    // positive value as the voucher's number. The sale's own numbers go in as null and come back
    // as outputs.
    engine::ProcResult sell(qint64 tmpId, qint64 receipt, QVariant withSanad = QVariant(),
                            engine::Connection* c = nullptr)
    {
        return (c ? c : db.get())
            ->call(QStringLiteral("Sodore_F_Store;1"), {{QStringLiteral("TmpId"), tmpId},
                                                        {QStringLiteral("V_TmpID"), receipt},
                                                        {QStringLiteral("Debit_Acc"), kDebtor},
                                                        {QStringLiteral("WithSanad"), withSanad},
                                                        {QStringLiteral("NuSanad"), 0},
                                                        {QStringLiteral("B_Name"), QStringLiteral("مشتري")},
                                                        {QStringLiteral("B_Addr"), QVariant()},
                                                        {QStringLiteral("B_Tel1"), QVariant()},
                                                        {QStringLiteral("B_Tel2"), QVariant()},
                                                        {QStringLiteral("R_Nu"), QVariant()},
                                                        {QStringLiteral("R_NuOnDAte"), QVariant()},
                                                        {QStringLiteral("Nu_Havaleh"), QVariant()}});
    }

    // The articles of a sale's voucher (its link row's lines), sorted.
    std::vector<Article> saleArticles(qint64 rNu)
    {
        // A sale that has not been posted has no voucher lines on its link row, so the result is
        // then empty.
        const engine::ResultSet r = db->query(QStringLiteral(R"sql(
            SELECT S.Acc_Code, S.BEDEH, S.BESTAN FROM Sanad S JOIN H_Tillery H ON S.Act_Code = H.IdLinkNumber
            WHERE H.R_Nu = :Nu)sql"),
                                              {{QStringLiteral("Nu"), rNu}});
        std::vector<Article> out;
        // Amounts are stored in ten-thousandths: a stored 51,500,000 becomes 5,150.
        for (const engine::Row& row : r.rows)
            out.emplace_back(row[0].toString().trimmed(), double(row[1].toLongLong()) / 10000.0,
                             double(row[2].toLongLong()) / 10000.0);
        // The query sets no order, so both sides of a comparison are sorted.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Everything a sale writes, to compare a state before and after.
    struct SaleState {
        // The defaulted comparison takes in each member, so a count added to this struct is
        // compared without further code.
        Written issued;
        qint64 sales, saleLines, money, links, receipts;
        bool operator==(const SaleState&) const = default;
    };
    SaleState saleState()
    {
        // The values fill SaleState by position and must keep the order of its members. The five
        // counts see rows added or removed, not a value changed in place.
        return {written(),
                count(QStringLiteral("SELECT COUNT(*) FROM H_Tillery")),
                count(QStringLiteral("SELECT COUNT(*) FROM D_Tillery")),
                count(QStringLiteral("SELECT COUNT(*) FROM Pos_Vajh")),
                count(QStringLiteral("SELECT COUNT(*) FROM LinkNumber WHERE NuTillery IS NOT NULL")),
                count(QStringLiteral("SELECT COUNT(*) FROM TmpHVajh"))};
    }
};
