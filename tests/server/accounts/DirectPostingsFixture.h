/*
 * Prepares the funded year that the direct posting tests share and wraps the procedure calls they
 * repeat. SetUp must create the accounts before the bank rows and the funding voucher that refer
 * to them. Tests give amounts in whole rials, and units scales them on the way in; what the
 * reading helpers return is still scaled. post and remove hand back the procedure's answer
 * unjudged, so a test can expect a refusal as easily as a success.
 */
#pragma once

// A year with two cash boxes, two banks (the first with a charge account), an expense and an income, each
// cash box and bank funded with 1,000 against capital; the calls of the two automatic-posting procedures.

#include "AccountsFixture.h"

#include "base/Currency.h"
#include "server/accounts/DirectPostings.h"
#include "server/accounts/DocumentPosting.h"
#include "server/accounts/VoucherProcedures.h"

namespace directpostings_test
{

using namespace Qt::Literals::StringLiterals;
using namespace server::accounts;

// Detail accounts under the seed chart's headings (levels 1, 4, 8, 13).
inline const QString kBox1 = u"1001000100001"_s;
inline const QString kBox2 = u"1001000100002"_s;
inline const QString kBank1 = u"1001000200001"_s; // bank 1, which has a charge account
inline const QString kBank2 = u"1001000200002"_s; // bank 2, without one
inline const QString kExpense = u"6001000100001"_s;
inline const QString kCharge1 = u"6001000100002"_s; // bank 1's charges, under Acc_Bank_Hazineh
inline const QString kIncome = u"4002000100001"_s;
// This account, kCreditors and kCapital have eight digits, which is level 3, and SetUp does not
// create them: they have to come with the seeded chart.
inline const QString kDebtors = u"10020001"_s;
inline const QString kCreditors = u"20010001"_s;
inline const QString kCapital = u"30010001"_s;

// Gives the raw value of a Currency, which carries four decimal places: 5 rials become 50000.
inline qint64 units(qint64 rials)
{
    return rials * 10000;
}

class DirectPostingsTest : public AccountsFixture
{
public:
    // Public because the arrange steps in DeletionRefusals reach the year through a
    // DirectPostingsTest reference, which does not open protected members to a derived test class.
    engine::Connection& year() { return *db; }

protected:
    // Set in the constructor because GoogleTest runs it before SetUp, where the base fixture
    // prepares the year. The account codes above need headings that a blank chart would lack.
    DirectPostingsTest() { blankChart = false; }

    void SetUp() override
    {
        AccountsFixture::SetUp();
        for (const QString& code : {kBox1, kBox2, kBank1, kBank2, kExpense, kCharge1, kIncome})
            ASSERT_EQ(newAccount(code, false), AccountCreated) << code.toStdString();
        db->exec(uR"sql(INSERT INTO Bank (B_Code, B_Name, B_Acc_Code) VALUES ('1', 'بانک يک', :A))sql"_s,
                 {{u"A"_s, kBank1}});
        db->exec(uR"sql(INSERT INTO Bank (B_Code, B_Name, B_Acc_Code) VALUES ('2', 'بانک دو', :A))sql"_s,
                 {{u"A"_s, kBank2}});
        // Ties each account to its bank and its heading. Bank 2 gets no row under 60010001, and
        // the tests of a missing charge account depend on that.
        for (const auto& [acc, bank, heading] :
             {std::tuple{kBank1, u"1"_s, u"10010002"_s}, std::tuple{kCharge1, u"1"_s, u"60010001"_s},
              std::tuple{kBank2, u"2"_s, u"10010002"_s}})
            db->exec(uR"sql(INSERT INTO Bank_Acc (Acc_Code, B_Code, P_Code) VALUES (:A, :B, :P))sql"_s,
                     {{u"A"_s, acc}, {u"B"_s, bank}, {u"P"_s, heading}});
        // Must name the heading that kCharge1 was filed under in the loop above.
        db->exec(uR"sql(UPDATE AutoCode SET Acc_Bank_Hazineh = '60010001')sql"_s);
        fund({{kBox1, 1000}, {kBox2, 1000}, {kBank1, 1000}, {kBank2, 1000}});
    }

    // A hand voucher giving each account a debit balance, against capital.
    void fund(const QVector<std::pair<QString, qint64>>& balances)
    {
        QVector<PostingLine> lines;
        // One credit line for the sum balances the voucher: four accounts at 1000 give four debit
        // lines and a credit of 4000, five lines in all.
        qint64 total = 0;
        for (const auto& [acc, rials] : balances) {
            lines << PostingLine{acc, false, units(rials), u"موجودي"_s};
            total += units(rials);
        }
        lines << PostingLine{kCapital, true, total, u"سرمايه"_s};
        ASSERT_GT(postVoucher(*db, lines), 0);
    }

    // A voucher of 0 leaves the choice of voucher to the procedure, and a number of 0 asks for the
    // kind's next number.
    struct Post {
        QString kind;
        QString debit;
        QString credit;
        qint64 rials = 0;
        qint64 chargeRials = 0;
        qint64 voucher = 0;
        qint64 number = 0;
    };
    // DS_ID goes in as null and is read from the outputs afterwards. A charge of 0 is sent as
    // null, not as a zero amount. Threads pass their own connection; otherwise the fixture's is
    // used.
    engine::ProcResult post(const Post& p, engine::Connection* on = nullptr)
    {
        return (on ? *on : *db)
            .call(u"Sabte_DirectInSanad;1"_s,
                  {{u"Sg_Nu_Sanad"_s, p.voucher},
                   {u"D_Nu_Sg"_s, p.number},
                   {u"DS_ID"_s, QVariant()},
                   {u"D_Kind"_s, p.kind},
                   {u"AccCode_Bedehkar"_s, p.debit},
                   {u"AccCode_Bestankar"_s, p.credit},
                   {u"Price_Sanad"_s, QVariant::fromValue(Currency::fromRaw(units(p.rials)))},
                   {u"D_NuBarge"_s, u"77"_s},
                   {u"D_Date"_s, QDateTime(QDate(2025, 3, 20), QTime(0, 0))},
                   {u"Note_Sanad"_s, u"پرداخت قبض"_s},
                   {u"ExpenseCenter"_s, QVariant()},
                   {u"Bank_Cost"_s, p.chargeRials > 0
                                        ? QVariant::fromValue(Currency::fromRaw(units(p.chargeRials)))
                                        : QVariant()}});
    }
    int remove(const QString& kind, qint64 number)
    {
        return db->call(u"Del_DirectSanad;1"_s, {{u"D_Kind"_s, kind}, {u"D_Nu"_s, number}}).returnValue;
    }
    qint64 scalar(const QString& sql, const engine::Params& p = {})
    {
        return db->scalar(sql, p).toLongLong();
    }
    // Debit turnover less credit turnover.
    qint64 balanceOf(const QString& acc)
    {
        return scalar(uR"sql(SELECT Bedeh - Bestan FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                      {{u"A"_s, acc}});
    }
    // Row counts of the four tables a posting writes to. Equal values before and after a call show
    // that no row was added or removed on balance, but not that existing rows kept their contents.
    std::tuple<qint64, qint64, qint64, qint64> written()
    {
        return {count(u"DirectInSanad"_s), count(u"Sanad"_s), count(u"LinkNumber"_s), count(u"HeadS"_s)};
    }
    // The options live in the master database, and the Years row connects them to Shop_1403. Old
    // rows are deleted first, so a test can call this repeatedly with other settings.
    void setAlerts(bool cash, bool bank)
    {
        auto master = inst->connect();
        master->exec(uR"sql(DELETE FROM Years)sql"_s);
        master->exec(uR"sql(DELETE FROM Co_Options)sql"_s);
        master->exec(uR"sql(
            INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme) VALUES (1, '1403', 'Shop_1403'))sql"_s);
        master->exec(uR"sql(
            INSERT INTO Co_Options (Co_Id, AlertOnNegativeChash, AlertOnNegativeBank) VALUES (1, :C, :B))sql"_s,
                     {{u"C"_s, cash ? 1 : 0}, {u"B"_s, bank ? 1 : 0}});
    }
};

} // namespace directpostings_test
