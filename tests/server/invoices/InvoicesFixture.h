#pragma once

// A year database with every module (the store, the chart, the definitions of additions and deductions)
// and the goods of GoodsFixture: item A without a box size, item B in boxes of 12 and item C in boxes of
// 3, all held in warehouses 100 and 101.

#include "server/goods/GoodsFixture.h"

#include "base/Currency.h"
#include "server/Modules.h"
#include "server/invoices/InvoiceIds.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include <cmath>

class InvoicesFixture : public GoodsFixture
{
public:
    static inline const QString kA = QStringLiteral("10-023-00000001");
    static inline const QString kB = QStringLiteral("10-023-00000002");
    static inline const QString kC = QStringLiteral("10-023-00000003");

    void SetUp() override
    {
        server::registerServerModules();
        GoodsFixture::SetUp();
        if (HasFatalFailure())
            return;
        engine::Params a = kala(QStringLiteral("کالا الف"));
        a.insert(QStringLiteral("AnbarList"), QStringLiteral("100,101"));
        ASSERT_EQ(newKala(a).returnValue, 1);
        for (const auto& [name, box] :
             {std::pair{QStringLiteral("کالا ب"), 12}, {QStringLiteral("کالا ج"), 3}}) {
            engine::Params b = kala(name);
            b.insert(QStringLiteral("AnbarList"), QStringLiteral("100,101"));
            b.insert(QStringLiteral("U_Code2"), 2);
            b.insert(QStringLiteral("K_NuInBox"), box);
            b.insert(QStringLiteral("R_Unit1_2"), box);
            ASSERT_EQ(newKala(b).returnValue, 1);
        }
    }

    static QVariant money(double rials)
    {
        return QVariant::fromValue(Currency::fromRaw(std::llround(rials * 10000)));
    }

    qint64 newHeader(engine::Connection* c = nullptr)
    {
        return (c ? c : db.get())->call(QStringLiteral("New_TmpHFactor;1")).returnValue;
    }

    struct Line {
        QString kala;
        double qty = 1;
        double price = 0;
        double takhfif = 0;
        double tax = 0;
        double duty = 0;
        double profit = 0;
        QVariant kind; // null: an item line
        QVariant awardParent;
        QString anbar = QStringLiteral("100");
    };
    engine::Params lineParams(qint64 header, const Line& l) const
    {
        return {{QStringLiteral("Tmp_Id"), header},
                {QStringLiteral("A_Code"), l.anbar},
                {QStringLiteral("K_Code"), l.kala},
                {QStringLiteral("K_Desc"), QVariant()},
                {QStringLiteral("K_Qty"), l.qty},
                {QStringLiteral("K_Qty2"), 0},
                {QStringLiteral("Price"), money(l.price)},
                {QStringLiteral("Takhfif"), money(l.takhfif)},
                {QStringLiteral("K_Profit"), money(l.profit)},
                {QStringLiteral("K_Tax"), money(l.tax)},
                {QStringLiteral("K_Duty"), money(l.duty)},
                {QStringLiteral("Hazineh"), money(0)},
                {QStringLiteral("K_Kind"), l.kind},
                {QStringLiteral("K_Width"), 0},
                {QStringLiteral("K_Height"), 0},
                {QStringLiteral("K_Num"), 0},
                {QStringLiteral("K_Weight"), 0},
                {QStringLiteral("KAward_PId"), l.awardParent},
                {QStringLiteral("Id_NIR"), 0.0}};
    }
    engine::ProcResult addLineResult(qint64 header, const Line& l, engine::Connection* c = nullptr)
    {
        return (c ? c : db.get())->call(QStringLiteral("N_TmpBill_Record;1"), lineParams(header, l));
    }
    // The new line's RowID; fails the test when the line is not added.
    qint64 addLine(qint64 header, const Line& l)
    {
        const engine::ProcResult r = addLineResult(header, l);
        EXPECT_EQ(r.returnValue, server::invoices::TmpLineAdded);
        return qint64(r.output(QStringLiteral("Id_NIR")).toDouble());
    }

    // One header's totals in rials, in a fixed order for comparisons.
    struct Totals {
        qint64 items = 0;
        double sumPrice = 0, sumTakhfif = 0, unTakhfif = 0, totTakhfif = 0, sumTax = 0, sumProfit = 0,
               afzayandeh = 0, kahandeh = 0, karmozd = 0, totPrice = 0;
        bool operator==(const Totals&) const = default;
    };
    Totals totals(qint64 header)
    {
        const engine::ResultSet r = db->query(QStringLiteral(R"sql(
            SELECT Items, Sum_Price, Sum_Takhfif, Un_Takhfif, Tot_Takhfif, Sum_Tax, Sum_Profit, Sum_Afzayandeh,
                Sum_Kahandeh, Sum_Karmozd, Tot_Price FROM TmpHFactor WHERE Id = :Id)sql"),
                                              {{QStringLiteral("Id"), header}});
        if (r.isEmpty())
            return {-1};
        const auto m = [&r](int c) { return double(r.rows[0][c].toLongLong()) / 10000.0; };
        return {r.rows[0][0].toLongLong(), m(1), m(2), m(3), m(4), m(5), m(6), m(7), m(8), m(9), m(10)};
    }

    // An addition (true) or deduction of sales, posted to other income; its OU_Id.
    qint64 newOu(const QString& desc, bool addition)
    {
        EXPECT_EQ(call(QStringLiteral("New_OU;1"), {{QStringLiteral("Use_Type"), 1},
                                                    {QStringLiteral("Kind"), addition},
                                                    {QStringLiteral("AccCode"), QStringLiteral("40020001")},
                                                    {QStringLiteral("Def_Desc"), desc},
                                                    {QStringLiteral("IsActive"), true},
                                                    {QStringLiteral("OU_DefPercent"), money(0)},
                                                    {QStringLiteral("OU_DefPrice"), money(0)},
                                                    {QStringLiteral("OU_AutoCalc"), 0}}),
                  1);
        return db
            ->scalar(QStringLiteral("SELECT OU_Id FROM OU WHERE OU_Def_Desc = :D"),
                     {{QStringLiteral("D"), desc}})
            .toLongLong();
    }
    int addOu(qint64 header, qint64 ou, double price, const QString& desc)
    {
        return call(QStringLiteral("N_TmpBill_OU;1"), {{QStringLiteral("Tmp_Id"), header},
                                                       {QStringLiteral("OU_Id"), ou},
                                                       {QStringLiteral("OU_Price"), money(price)},
                                                       {QStringLiteral("OU_SanadDesc"), desc}});
    }
};
