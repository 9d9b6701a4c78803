#pragma once

// The issuing fixture with a cash box account and temporary money vouchers: an invoice issued with the
// payment step's money voucher in its transaction.

#include "IssuingFixture.h"

#include "base/Currency.h"
#include "server/payments/MoneyVoucherIssue.h"

using namespace Qt::Literals::StringLiterals;

namespace invoice_money_voucher
{

using server::invoices::InvoiceKind;

inline const QString kBox = u"1001000100001"_s;

class MoneyVoucherFixture : public IssuingFixture
{
public:
    void SetUp() override
    {
        IssuingFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(db->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                                 {u"L_Bestan"_s, 0},
                                                 {u"Can_Child"_s, false},
                                                 {u"ReadOnly"_s, false},
                                                 {u"Acc_Code"_s, kBox},
                                                 {u"Acc_Name"_s, u"صندوق"_s},
                                                 {u"Status"_s, QVariant()},
                                                 {u"Acc_Type"_s, QVariant()}})
                      .output(u"Message"_s)
                      .toInt(),
                  0);
    }

    // A temporary money voucher of the kind's direction with one cash line (none when rials is 0) between
    // the box and `party`, linked to sale `saleNumber` for `settles` rials.
    // On `c` when given (another workstation), else on the fixture's connection.
    qint64 cashVoucher(InvoiceKind kind, const QString& party, qint64 rials, qint64 saleNumber = 0,
                       qint64 settles = 0, engine::Connection* c = nullptr)
    {
        engine::Connection* const on = c ? c : db.get();
        const bool receipt = kind == InvoiceKind::Sale || kind == InvoiceKind::PurchaseReturn;
        const qint64 tmp =
            on->call(receipt ? u"New_TmpH_Daryaft_Vajh;1"_s : u"New_TmpH_Pardakhte_Vajh;1"_s).returnValue;
        EXPECT_GT(tmp, 0);
        const QVariant none(QMetaType::fromType<QString>());
        if (rials > 0)
            EXPECT_EQ(on->call(u"N_TmpVajh_Record;1"_s,
                               {{u"V_Id"_s, tmp},
                                {u"V_kind"_s, u"0"_s},
                                {u"V_No"_s, none},
                                {u"V_Price"_s, QVariant::fromValue(Currency::fromRaw(rials * 10000))},
                                {u"V_Date"_s, QDateTime(QDate(2025, 4, 21), QTime(0, 0))},
                                {u"V_Desc"_s, u"نقد"_s},
                                {u"Se_Acc"_s, receipt ? party : kBox},
                                {u"Dt_Acc"_s, receipt ? kBox : party},
                                {u"Ch_Jary"_s, none},
                                {u"Ch_Place"_s, none},
                                {u"Ch_UserCode"_s, none},
                                {u"Ch_P_AccBank"_s, none},
                                {u"Ch_Sayad"_s, none},
                                {u"Ch_City"_s, none},
                                {u"Ch_OzName"_s, none},
                                {u"Ch_OzCode"_s, none},
                                {u"AutoId_SelectedExistsCheqe"_s, QVariant()},
                                {u"Bank_Cost"_s, QVariant()},
                                {u"T_PS_AutoId"_s, QVariant()},
                                {u"T_FS_AutoId"_s, QVariant()}})
                          .returnValue,
                      1);
        EXPECT_EQ(
            on->call(u"Set_TmpHVajh;1"_s, {{u"Id_Vajh"_s, tmp}, {u"Acc_TarafHesab"_s, party}}).returnValue,
            1);
        if (saleNumber > 0)
            on->exec(u"INSERT INTO TmpFo_Vajh (Id_Vajh, Nu_Fo, HowMoney) VALUES (:Id, :Fo, :How)"_s,
                     {{u"Id"_s, tmp}, {u"Fo"_s, saleNumber}, {u"How"_s, settles * 10000}});
        return tmp;
    }

    engine::ProcResult issueWith(InvoiceKind kind, qint64 tmpId, qint64 number, qint64 tmpVajh,
                                 engine::Connection* c = nullptr)
    {
        engine::Params p = issueParams(kind, tmpId, number);
        p.insert(u"TmpVajhId"_s, tmpVajh);
        p.insert(u"Nu_Vajh"_s, QVariant(QMetaType::fromType<qint64>()));
        p.insert(u"Vajh_Result"_s, QVariant(QMetaType::fromType<int>()));
        return (c ? c : db.get())->call(QLatin1String(procedure(kind)), p);
    }

    QVariant nuMoney(InvoiceKind kind, qint64 number)
    {
        static const char* const tables[] = {"H_FO", "H_KH", "H_BFO", "H_BKH"};
        return db->scalar(u"SELECT Nu_Money FROM %1 WHERE %2 = :N"_s.arg(QLatin1String(tables[int(kind)]),
                                                                         QLatin1String(numberParam(kind))),
                          {{u"N"_s, number}});
    }
};

} // namespace invoice_money_voucher
