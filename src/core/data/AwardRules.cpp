/*
 * Finds the award rule that a sold quantity reaches and turns it into free lines of a temporary
 * invoice. The rule from FindAwardRule goes into AddAwardLines, which passes each detail row
 * through a stock check and a cost lookup before writing it. DeleteAwardLines removes the lines of
 * one parent together, while the edit and delete commands change a single line by its own row id.
 * The SQL here runs on the active year's connection.
 */
#include "core/data/AwardRules.h"

#include "core/data/GeneralUnit.h"
#include "core/data/TmpInvoiceStore.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QToolButton>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace lineentry
{

namespace
{

// Asked for on each use and not kept, so a query goes to the year that is active at that moment.
engine::Connection& awardYear()
{
    return ActiveYearConnection().engineConnection();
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

// With targets 10, 20 and 30 and a quantity of 25, the rule of 20 is chosen. A rule with target 0
// passes the quantity test at once and sorts last, so it serves only when no stepped rule fits.
// Comparing dates as text follows the calendar only while their parts are zero-padded.
std::optional<AwardRule> FindAwardRule(const QString& kCode, double quantity, const QString& date)
{
    // Dates are Solar texts, compared as bound texts.
    const engine::ResultSet r = awardYear().query(uR"sql(
        SELECT Awh_RowID, Awh_Fo_Target FROM Kala_AwardH
        WHERE Awh_K_Code = :K AND ((Awh_Fo_Target <> 0 AND Awh_Fo_Target <= :Q) OR Awh_Fo_Target = 0)
          AND Awh_AzDate <= :D AND Awh_TaDate >= :D AND Awh_IsActive = 1 AND Awh_FoKind <> 're'
        ORDER BY Awh_Fo_Target DESC, Awh_AzDate DESC, Awh_RowID LIMIT 1)sql"_s,
                                                  {{u"K"_s, kCode}, {u"Q"_s, quantity}, {u"D"_s, date}});
    if (r.isEmpty())
        return std::nullopt;
    return AwardRule{r.value(0, u"Awh_RowID"_s).toLongLong(), r.value(0, u"Awh_Fo_Target"_s).toDouble()};
}

// The cross join gives a row for an existing item and warehouse even when Inventory has none for
// the pair. The stock then counts as 0, which fails a controlled item but not an uncontrolled one.
bool AwardStockAvailable(const QString& aCode, const QString& kCode, double quantity)
{
    // Controlled for internal supply by the warehouse's or the item's flag; external supply never.
    const engine::ResultSet r = awardYear().query(uR"sql(
        SELECT COALESCE(I.Mojodi, 0) AS KalaMojodi,
               CASE K.K_ProviderKind WHEN 'I' THEN CASE WHEN A.CtrlMojodi = 1 OR K.CtrMojodi = 1 THEN 1 ELSE 0 END
                    ELSE 0 END AS KalaCtrl
        FROM KalaId K CROSS JOIN AnbarId A
        LEFT JOIN Inventory I ON I.A_Code = A.A_Code AND I.K_Code = K.K_Code
        WHERE A.A_Code = :A AND K.K_Code = :K)sql"_s,
                                                  {{u"A"_s, aCode}, {u"K"_s, kCode}});
    if (r.isEmpty())
        return false; // no such item or warehouse
    return !(r.value(0, u"KalaCtrl"_s).toInt() == 1 && r.value(0, u"KalaMojodi"_s).toDouble() < quantity);
}

int AddAwardLines(const AwardTarget& target, const AwardRule& rule, double quantity, double parentRowId)
{
    // Id 0 is the default of AwardRule and stands for no rule.
    if (rule.id == 0)
        return 0;
    // A target of 0 selects detail rows by the range holding the quantity; otherwise all rows of
    // the rule apply. This also keeps the division by the target below away from 0.
    const bool bands = rule.target == 0;
    const QString sql = bands ? uR"sql(
        SELECT Awd_K_Code, Awd_A_Code, Awd_Qty FROM Kala_AwardD
        WHERE Awd_HRowID = :H AND :Q BETWEEN Awh_BOFRange AND Awh_EOFRange ORDER BY Awd_RowID)sql"_s
                              : uR"sql(
        SELECT Awd_K_Code, Awd_A_Code, Awd_Qty FROM Kala_AwardD WHERE Awd_HRowID = :H ORDER BY Awd_RowID)sql"_s;
    const engine::ResultSet rows = awardYear().query(sql, {{u"H"_s, rule.id}, {u"Q"_s, quantity}});
    int added = 0;
    for (int i = 0; i < rows.rowCount(); ++i) {
        QString aCode = rows.value(i, u"Awd_A_Code"_s).toString().trimmed();
        if (aCode.isEmpty())
            aCode = target.defaultWarehouse;
        // With no warehouse on the row or the target, the row is passed over without a message.
        if (aCode.isEmpty())
            continue;
        const QString kCode = rows.value(i, u"Awd_K_Code"_s).toString();
        const double each = rows.value(i, u"Awd_Qty"_s).toDouble();
        // A range row gives its quantity once. A stepped rule gives it for each full step: 25 sold
        // at a target of 10 with 2 per step makes trunc(2.5) * 2 = 4.
        const double qty = bands ? each : std::trunc(quantity / rule.target) * each;
        // Written as a negation so that NaN is skipped along with 0 and negative quantities.
        if (!(qty > 0))
            continue;
        if (!AwardStockAvailable(aCode, kCode, qty)) {
            ShowInfoMessage(AwardStockShortText());
            continue;
        }
        const Currency cost = GetKalaUnitValue(kCode, 1);
        if (cost == Currency()) {
            ShowInfoMessage(AwardZeroCostText());
            continue;
        }
        TmpBillLine l;
        l.tmpId = target.tmpId;
        l.aCode = aCode;
        l.kCode = kCode;
        l.kDesc = u"کالاي جايزه"_s;
        l.qty = qty;
        l.price = cost;
        l.kind = u"A"_s;
        l.awardParent = qint64(parentRowId);
        // Only lines reported as added are counted, so the result can be lower than the number of
        // detail rows.
        if (AddTmpBillRecord(l, false, target.formName).added)
            ++added;
    }
    return added;
}

void DeleteAwardLines(qint64 tmpId, double parentRowId)
{
    // The parent id is cut to a whole number just as AddAwardLines does when it sets awardParent.
    // The document id keeps the deletion within one temporary document.
    awardYear().exec(uR"sql(DELETE FROM TmpDFactor WHERE KAward_PId = :P AND Id = :H)sql"_s,
                     {{u"P"_s, qint64(parentRowId)}, {u"H"_s, tmpId}});
}

bool EditAwardQuantity(const QFont& font, qint64 awardRowId)
{
    // The box is asked first and the value is tested only if it was accepted. The cast to qint64
    // comes before the multiplication because 2147483647 * 10000 does not fit a 32-bit int.
    Currency value;
    if (!InputAmountBox(font, u"اصلاح جايزه"_s, u"تعداد جايزه را وارد نمائيد."_s, Currency(), Currency(),
                        Currency::fromRaw(qint64(2147483647) * 10000), value) ||
        !(value > Currency()))
        return false;
    // The test on kind 'A' keeps a row id of an ordinary line from being changed. Only the
    // quantity is written; the price stays.
    awardYear().exec(uR"sql(UPDATE TmpDFactor SET K_Qty1 = :Q WHERE RowID = :R AND K_Kind = 'A')sql"_s,
                     {{u"Q"_s, value.toDouble()}, {u"R"_s, awardRowId}});
    ShowInfoMessage(u"جايزه مورد نظر بدرستي اصلاح شد"_s);
    return true;
}

bool DeleteAwardLineAsked(qint64 awardRowId)
{
    // Any answer other than yes leaves the line in place.
    if (AskMessage(u"آيا مطمئن به حذف اين جايزه از فاکتور هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return false;
    awardYear().exec(uR"sql(DELETE FROM TmpDFactor WHERE RowID = :R AND K_Kind = 'A')sql"_s,
                     {{u"R"_s, awardRowId}});
    ShowInfoMessage(u"جايزه مورد نظر بدرستي حذف شد"_s);
    return true;
}

// Each button keeps the row number it was built with, so the buttons must be built again after
// rows are added, removed or reordered. The callback is copied into each connection and may
// outlive the caller's own.
void ShowAwardCommands(QAbstractItemView& grid, QObject* context,
                       std::function<void(int row, int index)> clicked)
{
    QAbstractItemModel* model = grid.model();
    const int column = model->columnCount() - 1;
    for (int row = 0; row < model->rowCount(); ++row) {
        auto* cell = new QWidget;
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        // The order of the captions sets the index handed to the callback, and the object names
        // below follow it.
        const QStringList captions{u"حذف"_s, u"اصلاح"_s};
        for (int index = 0; index < captions.size(); ++index) {
            auto* b = new QToolButton(cell);
            b->setObjectName(index == 0 ? u"AwardDelete"_s : u"AwardEdit"_s);
            b->setText(captions[index]);
            QObject::connect(b, &QToolButton::clicked, context,
                             [clicked, row, index] { clicked(row, index); });
            layout->addWidget(b);
        }
        // The view takes ownership of the cell widget, and with it the buttons; an index widget
        // set earlier on that cell is replaced.
        grid.setIndexWidget(model->index(row, column), cell);
    }
}

} // namespace lineentry
