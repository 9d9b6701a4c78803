#include "AwardLines.h"

#include "TmpInvoiceStore.h"
#include "UFactor.h"

#include "core/data/GeneralUnit.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ListRows.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

engine::Connection& awardYear()
{
    return ActiveYearConnection().engineConnection();
}

// Short when the warehouse holds less than the award and the item's stock is controlled there (internal
// supply with the warehouse's or the item's control; external supply never).
bool awardStockShort(const QString& aCode, const QString& kCode, double quantity)
{
    const engine::ResultSet r = awardYear().query(uR"sql(
        SELECT COALESCE(I.Mojodi, 0) AS KalaMojodi,
               CASE K.K_ProviderKind WHEN 'I' THEN CASE WHEN A.CtrlMojodi = 1 OR K.CtrMojodi = 1 THEN 1 ELSE 0 END
                    ELSE 0 END AS KalaCtrl
        FROM KalaId K CROSS JOIN AnbarId A
        LEFT JOIN Inventory I ON I.A_Code = A.A_Code AND I.K_Code = K.K_Code
        WHERE A.A_Code = :A AND K.K_Code = :K)sql"_s,
                                                  {{u"A"_s, aCode}, {u"K"_s, kCode}});
    if (r.isEmpty())
        return true; // no such item or warehouse
    return r.value(0, u"KalaCtrl"_s).toInt() == 1 && r.value(0, u"KalaMojodi"_s).toDouble() < quantity;
}

void showAwards(TFFactor& form)
{
    form.RefreshLines();
    if (form.awardCount() > 0)
        form.TvAward->setCurrentIndex(form.TvAward->model()->index(form.awardCount() - 1, 0));
}

} // namespace

QString AwardStockShortText()
{
    return u"براي کالاي مورد نظر جايزه تعريف شده است. ولي موجودي جايزه به تعداد کافي نمي باشد."_s;
}

QString AwardZeroCostText()
{
    return u"بهاي تمام شده کالاي جايزه صفر مي باشد . امکان اضافه نمودن کالاي جايزه نمي باشد."_s;
}

qint64 FindKalaAward(TFFactor& form, const QString& kCode, double quantity)
{
    // Dates are Solar texts, compared as bound texts.
    const engine::ResultSet r =
        awardYear().query(uR"sql(
        SELECT Awh_RowID, Awh_Fo_Target FROM Kala_AwardH
        WHERE Awh_K_Code = :K AND ((Awh_Fo_Target <> 0 AND Awh_Fo_Target <= :Q) OR Awh_Fo_Target = 0)
          AND Awh_AzDate <= :D AND Awh_TaDate >= :D AND Awh_IsActive = 1 AND Awh_FoKind <> 're'
        ORDER BY Awh_RowID)sql"_s,
                          {{u"K"_s, kCode}, {u"Q"_s, quantity}, {u"D"_s, form.EdTarikh->text()}});
    if (r.isEmpty())
        return 0;
    form.AwardTargetQty = r.value(0, u"Awh_Fo_Target"_s).toDouble();
    return r.value(0, u"Awh_RowID"_s).toLongLong();
}

int AddKalaAwardLines(TFFactor& form, qint64 rule, double quantity, double parentRowId)
{
    if (rule == 0)
        return 0;
    const bool bands = form.AwardTargetQty == 0;
    const QString sql = bands ? uR"sql(
        SELECT Awd_K_Code, Awd_A_Code, Awd_Qty FROM Kala_AwardD
        WHERE Awd_HRowID = :H AND :Q BETWEEN Awh_BOFRange AND Awh_EOFRange ORDER BY Awd_RowID)sql"_s
                              : uR"sql(
        SELECT Awd_K_Code, Awd_A_Code, Awd_Qty FROM Kala_AwardD WHERE Awd_HRowID = :H ORDER BY Awd_RowID)sql"_s;
    const engine::ResultSet rows = awardYear().query(sql, {{u"H"_s, rule}, {u"Q"_s, quantity}});
    int added = 0;
    for (int i = 0; i < rows.rowCount(); ++i) {
        QString aCode = rows.value(i, u"Awd_A_Code"_s).toString().trimmed();
        if (aCode.isEmpty())
            aCode = form.cxLookupAnbar->currentData().toString();
        if (aCode.isEmpty())
            continue;
        const QString kCode = rows.value(i, u"Awd_K_Code"_s).toString();
        const double each = rows.value(i, u"Awd_Qty"_s).toDouble();
        const double qty = bands ? each : std::trunc(quantity / form.AwardTargetQty) * each;
        if (!(qty > 0))
            continue;
        if (awardStockShort(aCode, kCode, qty)) {
            ShowInfoMessage(AwardStockShortText());
            continue;
        }
        const Currency cost = GetKalaUnitValue(kCode, 1);
        if (cost == Currency()) {
            ShowInfoMessage(AwardZeroCostText());
            continue;
        }
        TmpBillLine l;
        l.tmpId = form.TmpFaktorID;
        l.aCode = aCode;
        l.kCode = kCode;
        l.kDesc = u"کالاي جايزه"_s;
        l.qty = qty;
        l.price = cost;
        l.kind = u"A"_s;
        l.awardParent = qint64(parentRowId);
        if (AddTmpBillRecord(l, false, QString::fromLatin1(TFFactor::kFormName)).added)
            ++added;
    }
    showAwards(form);
    return added;
}

void DeleteAwardLines(TFFactor& form, double parentRowId)
{
    awardYear().exec(uR"sql(DELETE FROM TmpDFactor WHERE KAward_PId = :P AND Id = :H)sql"_s,
                     {{u"P"_s, qint64(parentRowId)}, {u"H"_s, form.TmpFaktorID}});
}

void AwardLinesForLine(TFFactor& form, const QString& kCode, double quantity, double rowId)
{
    if (form.kind() != F_Fo || !form.ShowLAward)
        return;
    DeleteAwardLines(form, rowId);
    AddKalaAwardLines(form, FindKalaAward(form, kCode, quantity), quantity, rowId);
}

void CalcAwardKalaFromDraftFactor(TFFactor& form)
{
    const engine::ResultSet lines = awardYear().query(
        uR"sql(SELECT RowID, K_Code, K_Qty1 FROM TmpDFactor WHERE Id = :H AND K_Kind = 'F' ORDER BY RowID)sql"_s,
        {{u"H"_s, form.TmpFaktorID}});
    for (int i = 0; i < lines.rowCount(); ++i) {
        const double qty = lines.value(i, u"K_Qty1"_s).toDouble();
        const double rowId = lines.value(i, u"RowID"_s).toDouble();
        AddKalaAwardLines(form, FindKalaAward(form, lines.value(i, u"K_Code"_s).toString(), qty), qty, rowId);
    }
}

static qint64 currentAwardRow(const TFFactor& form)
{
    const int row = form.TvAward->currentIndex().row();
    auto* rows = qobject_cast<gridkit::ListRows*>(form.TvAward->model());
    if (!rows || row < 0 || row >= rows->rowCount())
        return 0;
    return rows->value(row, u"RowID"_s).toLongLong();
}

bool EditAwardLine(TFFactor& form)
{
    const qint64 rowId = currentAwardRow(form);
    if (rowId == 0)
        return false;
    Currency value;
    if (!InputAmountBox(form.font(), u"اصلاح جايزه"_s, u"تعداد جايزه را وارد نمائيد."_s, Currency(),
                        Currency(), Currency::fromRaw(qint64(2147483647) * 10000), value) ||
        !(value > Currency()))
        return false;
    awardYear().exec(uR"sql(UPDATE TmpDFactor SET K_Qty1 = :Q WHERE RowID = :R AND K_Kind = 'A')sql"_s,
                     {{u"Q"_s, value.toDouble()}, {u"R"_s, rowId}});
    ShowInfoMessage(u"جايزه مورد نظر بدرستي اصلاح شد"_s);
    showAwards(form);
    return true;
}

bool DeleteAwardLine(TFFactor& form)
{
    const qint64 rowId = currentAwardRow(form);
    if (rowId == 0)
        return false;
    if (AskMessage(u"آيا مطمئن به حذف اين جايزه از فاکتور هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return false;
    awardYear().exec(uR"sql(DELETE FROM TmpDFactor WHERE RowID = :R AND K_Kind = 'A')sql"_s,
                     {{u"R"_s, rowId}});
    ShowInfoMessage(u"جايزه مورد نظر بدرستي حذف شد"_s);
    showAwards(form);
    return true;
}

void ShowAwardCommands(TFFactor& form)
{
    QAbstractItemModel* model = form.TvAward->model();
    const int column = model->columnCount() - 1;
    for (int row = 0; row < model->rowCount(); ++row) {
        auto* cell = new QWidget;
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        // Index 0 "حذف", index 1 "اصلاح", as the column's buttons stand.
        const QStringList captions{u"حذف"_s, u"اصلاح"_s};
        for (int index = 0; index < captions.size(); ++index) {
            auto* b = new QToolButton(cell);
            b->setObjectName(index == 0 ? u"AwardDelete"_s : u"AwardEdit"_s);
            b->setText(captions[index]);
            QObject::connect(b, &QToolButton::clicked, &form,
                             [&form, row, index] { form.TvAwardColumn1PropertiesButtonClick(row, index); });
            layout->addWidget(b);
        }
        form.TvAward->setIndexWidget(model->index(row, column), cell);
    }
}

} // namespace invoices
