// The details tab of a correction: the visitor whose wage the save computes, the market-man's commission
// written straight into the copy, the cost account chosen through the counter-party picker and the
// expense centre.
#include "UEditBill.h"

#include "base/SolarDate.h"
#include "core/data/GeneralUnit.h"
#include "core/data/VisitorCommission.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ListRows.h"
#include "core/ui/VisitorChoice.h"
#include "server/engine/Connection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The amount of a grouped money text ("1,234"), 0 when it is none.
Currency detailAmountOf(const QString& text)
{
    QString t = text;
    t.remove(u',');
    return Currency::parse(t.trimmed()).value_or(Currency());
}

// Selects the row of `code` in the box; a code the list lacks is added with its name and data, so what
// the copy holds is shown (and kept by a save) even when the list no longer offers it.
void selectOrAdd(QComboBox& box, const QString& code, const QString& name, int role = 0,
                 const QVariant& extra = {})
{
    // An empty code picks row 0, which loadMarketMen keeps as the blank row, so the box has to be
    // filled before this runs.
    if (code.isEmpty()) {
        box.setCurrentIndex(0);
        return;
    }
    int at = box.findData(code);
    // A row already listed keeps its own data; name and extra go to an added row alone. That row
    // lands at the end, outside the list's order, and shows the code when the name is empty.
    if (at < 0) {
        box.addItem(name.isEmpty() ? code : name, code);
        at = box.count() - 1;
        if (role != 0)
            box.setItemData(at, extra, role);
    }
    box.setCurrentIndex(at);
}

} // namespace

QString TFEditBill::NoGoodsYetText()
{
    return u"در ابتدا کالاهاي فاکتور خود را انتخاب نماييد"_s;
}

void TFEditBill::loadExpenseCentres()
{
    // clear() drops the selection, so the chosen code is noted first and looked up again among the
    // fresh rows.
    const QString current = LookupMH->currentData().toString();
    LookupMH->clear();
    LookupMH->addItem(QString(), QString());
    for (const engine::Row& r :
         year().query(uR"sql(SELECT ExC_Code, ExC_Name FROM ExpenseCenter ORDER BY ExC_Code)sql"_s).rows)
        LookupMH->addItem(r[1].toString(), r[0].toString().trimmed());
    // The first row added to an empty box becomes current by itself, so "nothing chosen" is set
    // back to -1. A code no longer in the table ends at -1 too, since findData returns that when
    // it finds nothing.
    LookupMH->setCurrentIndex(current.isEmpty() ? -1 : LookupMH->findData(current));
}

void TFEditBill::loadMarketMen()
{
    Co_MarketMan->clear();
    Co_MarketMan->addItem(QString(), QString());
    for (const engine::Row& r : year()
                                    .query(uR"sql(
        SELECT P_Code, P_Name, P_MarketManDefValue FROM Personnel WHERE P_IsActice = 1 AND P_IsMarketMan = 1
        ORDER BY P_Name)sql"_s)
                                    .rows) {
        Co_MarketMan->addItem(r[1].toString(), r[0].toString().trimmed());
        // The default percent travels with the row under its own role; Co_MarketManChange reads it
        // from there when a man is picked.
        Co_MarketMan->setItemData(Co_MarketMan->count() - 1, r[2], Qt::UserRole + 1);
    }
}

void TFEditBill::ShowExpenseCentres()
{
    loadExpenseCentres();
    Tb_MarkazeHazineh->setFocus();
    if (LookupMH->isEnabled())
        LookupMH->setFocus();
}

void TFEditBill::cxCheckBox1Click()
{
    // The agreements are asked for as of today, not as of the invoice date in Label9.
    FillAgreementVisitors(*cxLoockUpVisitor, RegionId, cxCheckBox1->isChecked(),
                          DateToSolarStr(QDate::currentDate()));
}

void TFEditBill::ShowTempCommissions()
{
    // The group is hidden for the kinds without commissions (the tab itself may be off screen).
    if (!TB_Personnel->isHidden())
        PG_PosrantKind->setCurrentWidget(Tb_NewPorsant);
    cxCheckBox1Click();
    // The visitor of the invoice's commission list, with the agreement the copy carries.
    const QString visitor = m_commissions->rowCount() > 0
                                ? m_commissions->value(0, u"K_VCode"_s).toString().trimmed()
                                : QString();
    if (!visitor.isEmpty()) {
        const engine::ResultSet copied = year().query(uR"sql(
            SELECT K.V_AgreeID, V.V_Name FROM TmpFKarmozd K LEFT JOIN Visitor V ON V.V_Code = K.V_Code
            WHERE K.H_Id = :T AND K.V_Code = :V)sql"_s,
                                                      {{u"T"_s, TmpNumber}, {u"V"_s, visitor}});
        selectOrAdd(*cxLoockUpVisitor, visitor, copied.isEmpty() ? QString() : copied.rows[0][1].toString(),
                    kVisitorAgreementRole, copied.isEmpty() ? QVariant() : copied.rows[0][0]);
    }
    // The left join keeps the heading row even when its man is no longer in Personnel; selectOrAdd
    // then shows the bare code.
    const engine::ResultSet h = year().query(uR"sql(
        SELECT T.PCode_MarketMan, T.MarketManPrice, T.MarketManDesc, P.P_Name FROM TmpHFactor T
        LEFT JOIN Personnel P ON P.P_Code = T.PCode_MarketMan WHERE T.Id = :T)sql"_s,
                                             {{u"T"_s, TmpNumber}});
    if (h.isEmpty())
        return;
    const engine::Row& r = h.rows[0];
    selectOrAdd(*Co_MarketMan, r[0].toString().trimmed(), r[3].toString());
    // setText clears the modified flag, so showing the stored amount and description does not make
    // the editingFinished handlers write them back.
    Cx_PorsantPrice->setText(Currency::fromRaw(r[1].toLongLong()).formatGrouped());
    Cx_MarketManDesc->setText(r[2].toString());
    RzSpinEdit2->setValue(0);
}

// False means the user has been told to pick goods first and the focus has moved to the goods
// grid, so the caller should stop.
bool TFEditBill::haveLinesForCommission(bool marketMan)
{
    if (m_lines->rowCount() > 0)
        return true;
    ShowInfoMessage(NoGoodsYetText());
    if (marketMan)
        PageTabs->setCurrentWidget(Tb_Kala);
    GvKala->setFocus();
    return false;
}

void TFEditBill::cxLoockUpVisitorChange()
{
    if (TmpNumber != 0)
        markChanged();
}

QString TFEditBill::MarketManDescText() const
{
    return u"حق العمل "_s + Co_MarketMan->currentText() + u" بابت بازاريابي فاکتور "_s +
           Edit1->text().trimmed();
}

void TFEditBill::Co_MarketManChange()
{
    if (TmpNumber == 0)
        return;
    const double percent = Co_MarketMan->currentData(Qt::UserRole + 1).toDouble();
    if (percent > 0 && !Co_MarketMan->currentText().isEmpty()) {
        RzSpinEdit2->setValue(percent);
        SpeedButton6Click();
    }
    // SpeedButton6Click returns without writing when the computed amount equals the one shown,
    // though the man has changed; this write stores the new man in that case. It also covers a man
    // without a default percent, who takes over the amount in the box.
    if (detailAmountOf(Cx_PorsantPrice->text()) > Currency())
        WriteMarketManCommission();
}

// Turns the percent into an amount of the payable total: 2.5 percent of 2,000,000 gives 50,000.
// Percent 0 sets the amount to zero, while a percent on a total of zero leaves the old amount
// alone.
void TFEditBill::SpeedButton6Click()
{
    if (TmpNumber == 0)
        return;
    const Currency payable = detailAmountOf(cxTotPrice->text());
    const double percent = RzSpinEdit2->value();
    Currency amount;
    if (payable > Currency() && percent > 0)
        amount = documents::percentOfHalfEven(payable, percent);
    else if (percent != 0)
        return;
    const QString text = amount.formatGrouped();
    // An unchanged amount is not written again, so a repeated click does not mark the invoice as
    // changed.
    if (text == Cx_PorsantPrice->text())
        return;
    Cx_PorsantPrice->setText(text);
    WriteMarketManCommission();
    if (PageTabs->currentWidget() == Tb_Detail && PG_PosrantKind->currentWidget() == Tb_NewPersonel)
        Cx_PorsantPrice->setFocus();
}

// Price, man and description go into the copy's heading together, so each caller must have the
// controls in their final state first. An empty description is stored as the generated sentence.
// The price is stored raw, the form ShowTempCommissions reads back with fromRaw.
void TFEditBill::WriteMarketManCommission()
{
    if (TmpNumber == 0)
        return;
    const QString desc = Cx_MarketManDesc->text().trimmed();
    year().exec(uR"sql(
        UPDATE TmpHFactor SET MarketManPrice = :Price, PCode_MarketMan = :Code, MarketManDesc = :Desc
        WHERE Id = :T)sql"_s,
                {{u"Price"_s, detailAmountOf(Cx_PorsantPrice->text()).raw()},
                 {u"Code"_s, Co_MarketMan->currentData().toString()},
                 {u"Desc"_s, desc.isEmpty() ? MarketManDescText() : desc},
                 {u"T"_s, TmpNumber}});
    // With the flags cleared, the editingFinished handlers of both boxes do not write the same
    // values again when the focus leaves.
    Cx_PorsantPrice->setModified(false);
    Cx_MarketManDesc->setModified(false);
    RefreshTempTotals();
    markChanged();
}

void TFEditBill::AccNameButtonClick()
{
    if (TmpNumber == 0)
        return;
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_AccCode;
    request.TabGyysEnabled = false;
    request.TabPersonnelEnabled = false;
    // Read afresh: the heading may have been set since the form opened.
    request.Demand_Code_On = headingOf(false);
    request.PartyKindFilter = std::nullopt;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    // A cancelled or unavailable picker leaves the account and the changed state as they were.
    if (!answer.available || answer.modalResult != CPR_OK)
        return;
    const TTarafHesabValue& th = answer.Selected_TH;
    switch (th.TH_SelectedKind) {
    // An answer without a party empties both labels and still counts as a change, so it falls
    // through to markChanged.
    case SK_NonSelected:
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        AccName->clear();
        Acc_Code->clear();
        break;
    case SK_GuyCode:
    case SK_AccCode:
    case Sk_Personnel:
    case Sk_Sahamdaran:
        AccName->setText(th.TH_Name);
        // The party's own account code wins; its plain code is the fallback when there is none.
        Acc_Code->setText(th.TH_Dem_AccCode.isEmpty() ? th.TH_Code : th.TH_Dem_AccCode);
        break;
    default:
        return;
    }
    // The account reaches the copy at save, with the costs.
    markChanged();
}

// Replaces the visitor's commission in the copy by one computed from the present lines and the
// date in Label9. No visitor chosen means the commission is cleared. desc starts empty, is handed
// to CalcVisitorWage with the wage request and then goes on to the writer.
void TFEditBill::RefreshVisitorCommission()
{
    const QString visitor = cxLoockUpVisitor->currentData().toString().trimmed();
    if (visitor.isEmpty()) {
        ClearVisitorCommission(QLatin1String(kFormName), year(), TmpNumber);
        return;
    }
    QString desc;
    const Currency wage = CalcVisitorWage(TmpNumber, visitor, Label9->text().trimmed(), desc);
    // A refusal is shown by the writer; the save goes on, as it does after a server error there.
    AddVisitorCommission(QLatin1String(kFormName), year(), TmpNumber, visitor,
                         cxLoockUpVisitor->currentData(kVisitorAgreementRole).toLongLong(), u"F"_s, desc,
                         wage);
}
