#pragma once

// Expense invoices of the three kinds on both engines: warehouse 100 holding 20 of A at 1,000 and 20 of B at
// 2,000 rials (received through the stock service), the goods and summary accounts the issue needs, an
// expense centre, a user who sees the warehouse and every item, and the line dialog answering nextQty.

#include "EditBillFixture.h"

#include "core/access/LoginState.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/ExpenseLineDialog.h"
#include "documents/U_FZ.h"
#include "server/stock/StockMovement.h"

#include <QLineEdit>

namespace fztest
{

using namespace Qt::Literals::StringLiterals;
using editbilltest::EditBillFixture;
using editbilltest::messages;
using testsupport::ScriptedDialogs;

inline const QString kFzGoodsAccount = QStringLiteral("1002000100011");
inline const QString kFzSummaryAccount = QStringLiteral("1002000100012");

class ExpenseInvoiceFixture : public EditBillFixture
{
protected:
    void SetUp() override
    {
        EditBillFixture::SetUp();
        if (HasFatalFailure())
            return;
        // 20 of A at 1,000 and 20 of B at 2,000 rials in warehouse 100.
        for (const QString& k : {kA, kB})
            exec(u"INSERT INTO Inventory (A_Code, K_Code, Mojodi) VALUES ('100', :K, 0)"_s, {{u"K"_s, k}});
        const qint64 tmp = y->year->call(u"New_TmpHFactor;1"_s).returnValue;
        for (const auto& [kala, price] : {std::pair{kA, 1000.0}, {kB, 2000.0}})
            ASSERT_EQ(y->year
                          ->call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, tmp},
                                                           {u"A_Code"_s, u"100"_s},
                                                           {u"K_Code"_s, kala},
                                                           {u"K_Qty"_s, 20},
                                                           {u"Price"_s, raw(price)},
                                                           {u"Id_NIR"_s, 0.0}})
                          .returnValue,
                      1);
        server::stock::NoteRequest r;
        r.type = server::stock::NoteType::Receipt;
        r.ghKind = server::stock::GhPurchase;
        r.tmpId = tmp;
        r.date = u"1403/02/01"_s;
        r.cost = server::stock::CostBasis::Priced;
        {
            engine::Transaction t(*y->year);
            ASSERT_TRUE(server::stock::writeNote(*y->year, r).ok());
            t.commit();
        }
        account(kFzGoodsAccount, u"مصرف کالا"_s);
        account(kFzSummaryAccount, u"خلاصه سود و زيان"_s);
        exec(
            u"UPDATE AutoHesab SET Acc_Hesabe_Masraf = :G, Acc_Hesabe_Zayeat = :G, Acc_Hesabe_Mafghod = :G"_s,
            {{u"G"_s, kFzGoodsAccount}});
        exec(u"UPDATE AutoCode SET AccCodeLAP = :S"_s, {{u"S"_s, kFzSummaryAccount}});
        exec(u"INSERT INTO ExpenseCenter (ExC_Code, ExC_Name) VALUES ('C1', 'آشپزخانه')"_s);
        // The warehouse list and the goods lists as a user who sees warehouse 100 and every item.
        savedWarehouses = UserAnbarVisibility;
        savedGoods = UserKalaVisibility;
        UserAnbarVisibility = u"100"_s;
        UserKalaVisibility = u"ALL"_s;
        FDM1->ConnectFDM1DataSet();
        ExpenseLineDialogHook.publish([this](const ExpenseLineRequest& r) {
            requests.push_back(r);
            ExpenseLineAnswer a;
            a.confirmed = true;
            a.qty = nextQty;
            return a;
        });
    }
    void TearDown() override
    {
        fz.reset();
        ExpenseLineDialogHook.withdraw();
        UserAnbarVisibility = savedWarehouses;
        UserKalaVisibility = savedGoods;
        EditBillFixture::TearDown();
    }

    documents::TF_FZ& openFz(Type_FzFactor kind = SFz_Masraf)
    {
        fz.reset();
        FDM1->S_Fz_Kind = kind;
        fz = std::make_unique<documents::TF_FZ>();
        // Inside the fixture's fiscal year.
        fz->EdTarikh->setText(u"1403/06/01"_s);
        return *fz;
    }
    // A line entered by its code in the search box and the line dialog answering `qty`.
    void enter(documents::TF_FZ& f, const QString& text, double qty)
    {
        nextQty = qty;
        f.Ed_LockUpKala->setText(text);
        f.searchEnter();
    }
    QStringList lines(documents::TF_FZ& f)
    {
        QStringList out;
        for (int i = 0; i < f.lineCount(); ++i)
            out << u"%1|%2|%3"_s.arg(f.lineValue(i, u"K_Code"_s).toString(),
                                     f.lineValue(i, u"K_Qty1"_s).toString(),
                                     QString::number(f.lineValue(i, u"Price"_s).toLongLong() / 10000));
        return out;
    }
    qint64 count(const QString& sql) { return scalar(sql).toLongLong(); }

    std::unique_ptr<documents::TF_FZ> fz;
    std::vector<ExpenseLineRequest> requests;
    double nextQty = 1;
    QString savedWarehouses, savedGoods;
};

} // namespace fztest
