// The money voucher form's lines: the five lists over the temporary voucher, the header's sums read
// back, adding lines through the line dialogs and the cheque pickers, deleting and changing them, the
// discount, the net amount and the final balance.

#include "MoneyLineEditing.h"
#include "UResidVajh.h"

#include "TmpMoneyVoucherStore.h"
#include "UVajhModati.h"
#include "UVajhNaghd.h"

#include "base/SolarDate.h"
#include "core/data/GeneralUnit.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"

#include <QComboBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Asked for again on each call, so a statement runs on the year that is active at that moment.
engine::Connection& linesYear()
{
    return ActiveYearConnection().engineConnection();
}

// Indexed by level, which is also the index of the tab, the list and the sum. AddLineOfKind goes
// the other way by subtracting '0', so '3' becomes level 3; the characters have to stay in running
// order from '0'.
const QChar kLevelKinds[] = {u'0', u'1', u'2', u'3', u'4'};

} // namespace

QString TFResidVajh::DeleteLineText()
{
    return u"آيا مطمئن به حذف اين وجه از برگه هستيد؟"_s;
}

// Reads the voucher's lines once and deals them out by V_kind: kinds 0, 1, 0 put the first and
// third rows in list 0 and the second in list 1. A line of some other kind lands in no list. All
// five lists are replaced, even by nothing, and the V_SysNo order carries over into them.
void TFResidVajh::Refresh_Detail()
{
    // One statement for every level: the account named is the cash box's or bank's side of the line.
    const engine::ResultSet all = linesYear().query(uR"sql(
        SELECT L.V_SysNo, L.V_kind, L.V_Date, L.V_Price, L.V_Desc, L.V_No, L.Bank_Cost, L.Ch_Jary, L.Ch_Sayad,
               L.Ch_Place, L.Ch_UserCode, L.Se_Acc, L.Dt_Acc, L.Ch_P_AccBank, L.AutoId_SelectedExistsCheqe,
               TRIM(A.Acc_Name) AS AccName
        FROM TmpDVajh L
        JOIN TmpHVajh H ON H.Id_Vajh = L.V_Id
        LEFT JOIN Accounting_Code A
          ON A.Acc_Code = CASE WHEN H.Type_Vajh = 0 OR L.V_kind = '4' THEN L.Dt_Acc ELSE L.Se_Acc END
        WHERE L.V_Id = :Id
        ORDER BY L.V_SysNo)sql"_s,
                                                    {{u"Id"_s, TmpVajhID}});
    const int kindColumn = all.columnIndex(u"V_kind"_s);
    for (int level = 0; level < 5; ++level) {
        engine::ResultSet rows;
        // The columns are copied for a level without rows too, so its result still knows its
        // fields by name.
        rows.columns = all.columns;
        for (const engine::Row& r : all.rows)
            if (r.value(kindColumn).toString() == QString(kLevelKinds[level]))
                rows.rows.append(r);
        m_lines[level]->setRows(std::move(rows));
        // Leaves the line with the highest V_SysNo selected. An empty list is skipped, since its
        // last row would be -1.
        if (m_lines[level]->rowCount() > 0)
            Views[level]->selectRow(m_lines[level]->rowCount() - 1);
    }
}

// Takes the sums from the stored header rather than adding up the lists, and shows zeros when the
// header row is not found. Values are read by position: 0 to 4 are the sums in level order, 5 the
// discount, 6 the item count and 7 the total, so a change to the SELECT's order must be matched
// here.
void TFResidVajh::AssighHeadeTempToForm()
{
    const engine::ResultSet h = linesYear().query(uR"sql(
        SELECT Sum_Naghd, Sum_Cheqe, Sum_Odat, Sum_Vosol, Sum_Credit, Takhfif, Items_Vajh, Tot_Vajh
        FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s,
                                                  {{u"Id"_s, TmpVajhID}});
    for (int i = 0; i < 5; ++i)
        m_sums[i] = h.isEmpty() ? Currency() : gridkit::moneyValueOf(h.rows[0].value(i));
    m_discount = h.isEmpty() ? Currency() : gridkit::moneyValueOf(h.rows[0].value(5));
    m_total = h.isEmpty() ? Currency() : gridkit::moneyValueOf(h.rows[0].value(7));
    for (int i = 0; i < 5; ++i)
        Sums[i]->setText(m_sums[i].formatGrouped());
    LItems->setText(h.isEmpty() ? u"0"_s : h.rows[0].value(6).toString());
    LTotal->setText(m_total.formatGrouped());
    // The field is left alone while the user is in it. Otherwise the flag marks the new text as
    // the program's own, and DiscountChanged returns at once instead of writing the same value
    // back to the header.
    if (!cxTakhfif->hasFocus()) {
        m_settingDiscount = true;
        cxTakhfif->setText(m_discount.toString(0));
        m_settingDiscount = false;
    }
    // Has to come last, because it computes from the sums, discount and total just read.
    RecomputeTotals();
}

// Called after lines are stored, changed or deleted. Both halves come from the database, so the
// form shows what was really saved and not what was asked for.
void TFResidVajh::RefreshLines()
{
    Refresh_Detail();
    AssighHeadeTempToForm();
}

Currency TFResidVajh::sumOf(Level level) const
{
    return m_sums[level];
}

Currency TFResidVajh::total() const
{
    return m_total;
}

Currency TFResidVajh::discount() const
{
    return m_discount;
}

// Answers from the lists as last loaded, without a query.
bool TFResidVajh::hasAnyLine() const
{
    for (gridkit::ListRows* l : m_lines)
        if (l->rowCount() > 0)
            return true;
    return false;
}

int TFResidVajh::lineCount(Level level) const
{
    return m_lines[level]->rowCount();
}

// Derives the figures from fields alone. With a total of 1,000 and a discount of 50 the net shows
// 950, while the final balance is worked out from the full 1,000.
void TFResidVajh::RecomputeTotals()
{
    Ed_VajhKhales->setText((m_total - m_discount).formatGrouped());
    const payments::SideBalance after = payments::FinalBalance(m_kind, Balance, m_total);
    Ed_LastMande->setText(after.amount.formatGrouped());
    LastTash->setText(after.side);
    // The remainder counts the five level sums and leaves the discount out: an opener's amount of
    // 500 with lines of 200 and 100 leaves 200.
    Currency sums;
    for (Currency s : m_sums)
        sums += s;
    // The remainder is of the opener's amount: a voucher of the main form has none.
    LRemainder->setText(ResidVajhCall.RV_CFAF == A_Yes ? (ResidVajhCall.TRV_Price - sums).formatGrouped()
                                                       : QString());
}

void TFResidVajh::DiscountChanged()
{
    if (m_settingDiscount)
        return;
    const Currency d = payments::AmountOfText(cxTakhfif->text());
    // Reading the header back shows total and net as stored. A refused write skips this, so the
    // earlier figures stay.
    if (payments::SetTmpVajhHeader(TmpVajhID, {.discount = d}, QString::fromLatin1(kFormName)))
        AssighHeadeTempToForm();
}

// A request for a hidden tab is ignored and the current tab is kept.
void TFResidVajh::ShowLevel(Level level)
{
    if (!Grid->isTabVisible(level))
        return;
    Grid->setCurrentIndex(level);
    // LCredit and LVosoli share the picker's index 3; the other levels use their own number.
    C_V_Kind->setCurrentIndex(level == LCredit || level == LVosoli ? 3 : level);
    showKindPanel(false);
}

TFResidVajh::Level TFResidVajh::activeLevel() const
{
    return Level(Grid->currentIndex());
}

// The picker only decides whether to go on: at -1 the kind panel is opened and nothing is added.
// The line's kind comes from the active tab, so tab and picker must have been set together, as
// ShowLevel does. AddLineOfKind clears the picker again once its dialog has ended, cancelled or
// not.
void TFResidVajh::AddLine()
{
    // 1.
    if (CodeTarafHesabResidVajh == Ct_NonSelected || AccCodeTarafResidVajh.isEmpty()) {
        ShowInfoMessage(ChooseCounterPartyText(m_kind));
        if (BtnTaraf->isEnabled())
            SelectCounterParty();
        return;
    }
    // 2.
    if (C_V_Kind->currentIndex() < 0) {
        showKindPanel(true);
        return;
    }
    // 3.
    const Level level = activeLevel();
    AddLineOfKind(kLevelKinds[level]);
}

// Checks the counter-party itself, so it does not rely on AddLine having done so. The kind must be
// one of '0' to '4', because its number serves as a level before the switch is reached.
void TFResidVajh::AddLineOfKind(QChar kind)
{
    showKindPanel(false);
    if (CodeTarafHesabResidVajh == Ct_NonSelected || AccCodeTarafResidVajh.isEmpty()) {
        ShowInfoMessage(ChooseCounterPartyText(m_kind));
        return;
    }
    const int levelOf = kind.unicode() - u'0';
    ShowLevel(Level(levelOf));
    ResetPrintOptions();
    // A failed check opens no dialog. The picker is cleared so that the next AddLine does not take
    // the abandoned kind for a choice.
    if (!CheckVajhAccounts(levelOf)) {
        C_V_Kind->setCurrentIndex(-1);
        return;
    }
    switch (kind.unicode()) {
    case u'0': {
        TFVajhNaghd dialog(*this, this);
        dialog.EdTarikh->setText(EdTarikh->text());
        ModalRunner::exec(dialog);
        // The dialog's result is not consulted: the lists are read again even after a cancel, so
        // lines stored while it was open appear.
        RefreshLines();
        break;
    }
    case u'1': {
        TFVajhModati dialog(*this, this);
        ModalRunner::exec(dialog);
        RefreshLines();
        break;
    }
    case u'2':
        addReturnLine();
        break;
    case u'3':
        AssignCheques();
        break;
    case u'4': {
        // Starts as false, so the lists are read again only when the operation reports success.
        bool ok = false;
        CallFormOperation(u"DeductFromCard"_s,
                          {QVariant::fromValue(static_cast<QObject*>(this)), TmpVajhID,
                           payments::AutoCodeHeading(linesYear(), u"Acc_Bestan"_s), LGuyName->text(),
                           GuyCodeTarafResidVajh},
                          &ok);
        if (ok)
            RefreshLines();
        break;
    }
    default:
        break;
    }
    // 4.
    C_V_Kind->setCurrentIndex(-1);
}

// The picker answers a row number and not a cheque, so MsExistsOdat must stay unchanged between
// that call and the reads below. Preparing the lists therefore comes first and is not repeated in
// between.
void TFResidVajh::addReturnLine()
{
    PrepareChequeLists();
    bool ok = false;
    // The returnable-cheque picker answers the chosen row of the list it is given.
    const QVariant chosen = CallFormOperation(
        u"PickReturnableCheque"_s,
        {QVariant::fromValue(static_cast<QObject*>(this)), QVariant::fromValue(MsExistsOdat),
         LGuyName->text(), m_kind == R_DV ? u"ليست چکهاي پرداختني به :"_s : u"ليست چکهاي دريافتي از :"_s},
        &ok);
    if (!ok || chosen.isNull())
        return;
    const int row = chosen.toInt();
    // The number indexes the list directly, so one outside it is dropped like a cancelled choice.
    if (row < 0 || row >= MsExistsOdat.rowCount())
        return;
    const auto value = [&](const QString& c) { return MsExistsOdat.value(row, c); };
    payments::TmpVajhLine line;
    line.tmpId = TmpVajhID;
    line.kind = u'2';
    line.chequeRow = value(u"Ch_AutoId"_s).toLongLong();
    line.price = gridkit::moneyValueOf(value(u"Ch_Price"_s));
    // The cheque's side comes from its row on the server; the form gives the counter-party's side.
    if (m_kind == R_DV)
        line.seAcc = AccCodeTarafResidVajh;
    else
        line.dtAcc = AccCodeTarafResidVajh;
    payments::AddTmpVajhLine(line, QString::fromLatin1(kFormName));
    RefreshLines();
}

// Hands the entered values on with the voucher's number, its direction and the counter-party's
// account. A result above 0 counts as stored; otherwise the lists stay as they are and the caller
// gets false.
bool TFResidVajh::SaveCashLine(const payments::CashLineValues& v)
{
    const bool saved =
        payments::AddTmpVajhLine(payments::CashLineOf(v, TmpVajhID, m_kind == R_DV, AccCodeTarafResidVajh),
                                 QString::fromLatin1(kFormName)) > 0;
    if (saved)
        RefreshLines();
    return saved;
}

bool TFResidVajh::SaveChequeLine(const payments::ChequeLineValues& v)
{
    const bool saved =
        payments::AddTmpVajhLine(payments::ChequeLineOf(v, TmpVajhID, m_kind == R_DV, AccCodeTarafResidVajh),
                                 QString::fromLatin1(kFormName)) > 0;
    if (saved)
        RefreshLines();
    return saved;
}

void TFResidVajh::DeleteLine()
{
    const Level level = activeLevel();
    Refresh_Detail();
    const QModelIndexList selected =
        Views[level]->selectionModel() ? Views[level]->selectionModel()->selectedRows() : QModelIndexList();
    // An empty list gives 0 - 1 = -1, which ends the method before the question is asked.
    const int row = selected.isEmpty() ? m_lines[level]->rowCount() - 1 : selected.first().row();
    if (row < 0)
        return;
    if (AskMessage(DeleteLineText(), MsgConfirmation, MbYesNo) != MrYes)
        return;
    // The line is deleted by its V_SysNo, as a row number has meaning only inside the loaded list.
    const qint64 sysNo = m_lines[level]->value(row, u"V_SysNo"_s).toLongLong();
    payments::DeleteTmpVajhLine(sysNo, QString::fromLatin1(kFormName));
    RefreshLines();
}

// Cash and dated lines alone open an editor; returned and assigned cheques get a message, and a
// card deduction is passed over silently.
void TFResidVajh::EditLine()
{
    const Level level = activeLevel();
    if (m_lines[level]->rowCount() == 0)
        return;
    switch (level) {
    case LNaghdi:
    case LModati: {
        const QModelIndexList selected = Views[level]->selectionModel()
                                             ? Views[level]->selectionModel()->selectedRows()
                                             : QModelIndexList();
        const int row = selected.isEmpty() ? m_lines[level]->rowCount() - 1 : selected.first().row();
        payments::EditTmpMoneyLine(this, EditVajh::EV_Resid,
                                   m_lines[level]->value(row, u"V_SysNo"_s).toLongLong(), LGuyName->text(),
                                   QString(), QString::fromLatin1(kFormName));
        RefreshLines();
        break;
    }
    case LOdati:
    case LVosoli:
        ShowInfoMessage(
            u"اسناد عودتي يا وصولي قابل اصلاح نميباشند\rشما فقط ميتوانيد آنها را به برگه رسيد وجه تان اضافه يا از آن حذف نماييد"_s);
        break;
    case LCredit:
        break;
    }
}
