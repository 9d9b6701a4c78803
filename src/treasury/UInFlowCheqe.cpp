/*
 * Two cheque lists that work the same way on top of ChequeListForm: readList builds its SQL from
 * the filters on screen, and ActionChanged handles the action chosen for a row. ActionChanged asks
 * for the details in a modal TFInFlow_CSC, then either adds the cheque to m_document with them or
 * removes it and sets the row back to action 0, so the grid and the pending document change
 * together. The first form starts from received cheques of status 0, the second from InFlow rows
 * whose ActionType is '1'. The filter labels hold state: readList takes the giver or bank code
 * from their text.
 */
#include "UInFlowCheqe.h"

#include "ChequeQueries.h"
#include "UInFlow_CSC.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "core/ui/Dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

namespace
{

const QString kSetInFlowForm = u"FSetInFlowCheqe"_s;
const QString kInFlowActionForm = u"FInFlowAction"_s;

// The width is a minimum measured in the label's own font, so 14 means room for fourteen digits at
// whatever font size is in use.
QLabel* codeLabel(QWidget* parent, int chars)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(u"0"_s) * chars);
    return label;
}

} // namespace

// ---- putting into collection -----------------------------------------------------------------------

TFSetInFlowCheqe::TFSetInFlowCheqe(QWidget* parent)
    : ChequeListForm({kSetInFlowForm,
                      u"در جريان وصول قرار دادن چکهاي دريافتي"_s,
                      {kSetInFlowForm, 2, u"Sodore_Csc_Daryaftee;1"_s, true},
                      true,
                      992},
                     parent)
{
    FilterRow->addWidget(new QLabel(u" با مبلغ  :"_s, this));
    CbCompare = new QComboBox(this);
    CbCompare->addItems({u"کوچکتر"_s, u"مساوي"_s, u"بزرگتر"_s});
    // "Equal" is preselected, so an amount typed without touching this box finds cheques of
    // exactly that amount.
    CbCompare->setCurrentIndex(1);
    FilterRow->addWidget(CbCompare);
    EdAmount = new QLineEdit(this);
    EdAmount->setLayoutDirection(Qt::LeftToRight);
    EdAmount->setMinimumWidth(EdAmount->fontMetrics().horizontalAdvance(u"0"_s) * 16);
    FilterRow->addWidget(EdAmount);
    connect(EdAmount, &QLineEdit::returnPressed, this, [this] { RunRange(); });
    FilterRow->addWidget(new QLabel(u" چکهاي دريافت شده از  "_s, this));
    LbGiverCode = codeLabel(this, 14);
    LbGiverName = codeLabel(this, 20);
    FilterRow->addWidget(LbGiverCode);
    FilterRow->addWidget(LbGiverName);
    auto* pick = new QPushButton(u"..."_s, this);
    pick->setToolTip(u"Ctrl+F3"_s);
    connect(pick, &QPushButton::clicked, this, &TFSetInFlowCheqe::ChooseGiver);
    FilterRow->addWidget(pick);
    // Kept last: readList uses EdAmount, CbCompare and LbGiverCode without null checks, so they
    // must exist before the list can be read.
    finishLayout();
}

// The field names must match the column aliases in readList's SELECT. The last two columns name no
// field because the query returns nothing for them; they belong to the row's chosen action and its
// text, which ActionChanged sets through setChoice.
QVector<ChequeListModel::Column> TFSetInFlowCheqe::listColumns() const
{
    return {{u"شماره وجه"_s, u"Nu_Vajh"_s}, {u"شماره چک"_s, u"Ch_No"_s},
            {u"تاريخ"_s, u"Shdate"_s},      {u"شرح چک"_s, u"Ch_Desc"_s},
            {u"مبلغ چک"_s, u"Ch_Price"_s},  {u"نام پرداخت کننده چک"_s, u"TName"_s},
            {u"حالت جديد"_s, {}},           {u"شرح"_s, {}}};
}

// The number is also the form kind handed to TFInFlow_CSC, so 1 has to stay in step with that
// dialog's kind 1. 0 withdraws the cheque from the document.
QVector<QPair<int, QString>> TFSetInFlowCheqe::listActions() const
{
    return {{0, u"بدون تغيير"_s}, {1, u"در جريان وصول قرار دادن"_s}};
}

engine::ResultSet TFSetInFlowCheqe::readList()
{
    // The joins to H_Vajh and Accounting_Code are left joins, so a cheque without a matching
    // voucher or giver account still appears, with those cells blank.
    QString sql = uR"sql(
        SELECT C.Ch_AutoId, H.Nu_Vajh, C.Ch_No, C.Ch_ShDate AS Shdate, C.Ch_Desc, C.Ch_Price,
               LTRIM(A.Acc_Name) AS TName, C.Ch_UserCode
        FROM Cheqe C
        LEFT JOIN H_Vajh H ON H.Id_Vajh = C.Vajh_Id
        LEFT JOIN Accounting_Code A ON A.Acc_Code = C.Ch_SeAcc
        WHERE C.Ch_IsLastStatus = 1 AND C.Ch_Type = 0 AND C.Ch_Status = 0)sql"_s;
    engine::Params params;
    addDueDateRange(sql, params, u"C.Ch_Date"_s);
    // Text that does not parse, zero and negative amounts add no condition, so an empty box leaves
    // the list unfiltered by amount.
    const auto amount = Currency::parse(EdAmount->text().trimmed());
    if (amount && *amount > Currency()) {
        static const QString comparisons[] = {u" AND C.Ch_Price < :Amount"_s, u" AND C.Ch_Price = :Amount"_s,
                                              u" AND C.Ch_Price > :Amount"_s};
        // The bound keeps the index inside the three comparisons: a box with nothing selected
        // gives -1, which becomes 0, "less than".
        sql += comparisons[qBound(0, CbCompare->currentIndex(), 2)];
        params.insert(u"Amount"_s, amount->raw());
    }
    if (!LbGiverCode->text().isEmpty()) {
        sql += uR"sql( AND C.Ch_SeAcc = :Giver)sql"_s;
        params.insert(u"Giver"_s, LbGiverCode->text());
    }
    // Ch_AutoId settles the order of cheques that share a date, so rows do not swap places between
    // two readings.
    sql += uR"sql( ORDER BY C.Ch_ShDate, C.Ch_AutoId)sql"_s;
    return chequeRowsOf(sql, params);
}

// When the picker reports itself unavailable, the present filter stays. Otherwise its result
// replaces the filter, and an empty code removes the giver condition from the next readList.
void TFSetInFlowCheqe::ChooseGiver()
{
    bool available = true;
    const auto [code, name] = PickChequeGiver(this, available);
    if (!available)
        return;
    // The filter takes effect at the next range.
    LbGiverCode->setText(code);
    LbGiverName->setText(name);
}

void TFSetInFlowCheqe::ActionChanged(int row, int action)
{
    if (row < 0 || row >= List->rowCount())
        return;
    setFocus();
    const qint64 cheque = List->value(row, u"Ch_AutoId"_s).toLongLong();
    bool recorded = false;
    if (action != 0) {
        TFInFlow_CSC dialog(this);
        // The dialog takes the id as a double and casts it back to qint64 for its queries; a
        // double holds whole numbers exactly up to 2^53.
        if (dialog.ShowFrom(this, action, double(cheque), List->value(row, u"Ch_No"_s).toString(),
                            SetToInFlow) == MrOk) {
            const TCSCFormValue v = dialog.GetCSC_Value();
            List->setChoice(row, action, v.NameDest);
            m_document.AddChequeWithCollection(v, cheque, false);
            recorded = true;
        }
    }
    // Reached for action 0 and also when the dialog is left without OK. A cheque recorded earlier
    // is then withdrawn too, so the row never shows a choice that the document lacks.
    if (!recorded) {
        m_document.RemoveChequeFromDocument(cheque);
        List->setChoice(row, 0, QString());
    }
    showTotals();
    Grid->setFocus();
    EdSearch->setFocus();
}

bool TFSetInFlowCheqe::formKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3 && (event->modifiers() & Qt::ControlModifier)) {
        ChooseGiver();
        return true;
    }
    return false;
}

// ---- settling collection -----------------------------------------------------------------------------

TFInFlowAction::TFInFlowAction(QWidget* parent)
    : ChequeListForm({kInFlowActionForm,
                      u"تغيير وضعيت چکهاي در جريان وصول"_s,
                      {kInFlowActionForm, 2, u"Sodore_Csc_InFlow;1"_s, false, true},
                      false,
                      899},
                     parent)
{
    TopRow->addWidget(new QLabel(u"انتخاب بانک :"_s, this));
    CbBank = new QComboBox(this);
    CbBank->setMinimumContentsLength(24);
    TopRow->addWidget(CbBank);
    TopRow->addWidget(new QLabel(u"کد بانک :"_s, this));
    LbBankCode = codeLabel(this, 6);
    TopRow->addWidget(LbBankCode);
    TopRow->addWidget(new QLabel(u"تعداد در جريان وصول :"_s, this));
    LbInCount = codeLabel(this, 6);
    TopRow->addWidget(LbInCount);
    TopRow->addWidget(new QLabel(u"مبلغ در جريان وصول :"_s, this));
    LbInSum = codeLabel(this, 16);
    TopRow->addWidget(LbInSum);
    TopRow->addStretch();
    // The signal activated comes only from a choice by the user, so the setCurrentIndex calls in
    // openBanks, ChooseBank and the reset do not start ChooseBank again.
    connect(CbBank, &QComboBox::activated, this, &TFInFlowAction::ChooseBank);
    openBanks();
    finishLayout();
}

// Shdate is not selected by the query; readList appends it afterwards. Vajh_Id is an alias that
// carries the voucher's number, Nu_Vajh, not its id.
QVector<ChequeListModel::Column> TFInFlowAction::listColumns() const
{
    return {{u"شماره وجه"_s, u"Vajh_Id"_s}, {u"شماره چک"_s, u"Ch_No"_s},
            {u"تاريخ برات"_s, u"Shdate"_s}, {u"شرح چک"_s, u"Ch_Desc"_s},
            {u"مبلغ چک"_s, u"Ch_Price"_s},  {u"نام بانک"_s, u"BName"_s},
            {u"حالت جديد"_s, {}},           {u"شرح"_s, {}}};
}

// 2, 3 and 4 go unchanged to TFInFlow_CSC as its form kind, so they cannot be renumbered here
// alone.
QVector<QPair<int, QString>> TFInFlowAction::listActions() const
{
    return {{0, u"بدون تغيير"_s}, {2, u"پاس شدن چک"_s}, {3, u"برگشت شدن چک"_s}, {4, u"عودت چک از بانک"_s}};
}

engine::ResultSet TFInFlowAction::readList()
{
    // The voucher number comes from the cheque's first row, FR. A row with FS_AutoId 12 shows the
    // voucher of row 12, while one with 0 or NULL there falls to the ELSE branch and shows its
    // own.
    QString sql = uR"sql(
        SELECT F.Ch_AutoId, C.Ch_No, SUBSTR(F.IF_Date, 1, 10) AS IF_Day, C.Ch_ShDate, C.Ch_Desc, C.Ch_Price,
               C.Ch_DtAcc, LTRIM(A.Acc_Name) AS BName, V.Nu_Vajh AS Vajh_Id, C.Ch_UserCode, F.BankCode
        FROM InFlow F
        JOIN Cheqe C ON C.Ch_AutoId = F.Ch_AutoId
        LEFT JOIN Accounting_Code A ON A.Acc_Code = C.Ch_DtAcc
        LEFT JOIN Cheqe FR ON FR.Ch_AutoId = CASE WHEN C.FS_AutoId > 0 THEN C.FS_AutoId ELSE C.Ch_AutoId END
        LEFT JOIN H_Vajh V ON V.Id_Vajh = FR.Vajh_Id
        WHERE F.ActionType = '1' AND C.Ch_IsLastStatus = 1)sql"_s;
    engine::Params params;
    addDueDateRange(sql, params, u"C.Ch_Date"_s);
    if (!LbBankCode->text().isEmpty()) {
        sql += uR"sql( AND F.BankCode = :Bank)sql"_s;
        params.insert(u"Bank"_s, LbBankCode->text());
    }
    sql += uR"sql( ORDER BY C.Ch_ShDate, C.Ch_AutoId)sql"_s;
    engine::ResultSet rows = chequeRowsOf(sql, params);
    // The collection date as Solar text, as the list shows it.
    rows.columns << u"Shdate"_s;
    const int day = rows.columnIndex(u"IF_Day"_s);
    // Each row gains exactly one value, to match the column added above. A date that cannot be
    // read gives an empty text, because skipping the row would leave it one value short.
    for (engine::Row& r : rows.rows) {
        const QDate d = QDate::fromString(r[day].toString(), u"yyyy-MM-dd"_s);
        r << (d.isValid() ? DateToSolarStr(d) : QString());
    }
    return rows;
}

void TFInFlowAction::openBanks()
{
    CbBank->clear();
    // Only active banks with an account under the Acc_Bank_InFlow heading are offered, and of
    // those only the ones the visibility condition lets through for Vi_User.
    const auto banks = chequeRowsOf(uR"sql(
        SELECT B.B_Code, B.B_Name, B.B_Shobe, B.B_Jary, BA.Acc_Code
        FROM Bank B JOIN Bank_Acc BA ON BA.B_Code = B.B_Code
        JOIN AutoCode H ON TRIM(H.Acc_Bank_InFlow) = BA.P_Code
        WHERE B.b_Active = 1 AND )sql"_s +
                                        server::core::visibleListCondition(u"Vi_Bank"_s, u"B.B_Code"_s) +
                                        uR"sql( ORDER BY B.B_Code)sql"_s,
                                    {{u"Vi_User"_s, chequeVisibilityUser()}});
    // The item data is the bank code at 0 and the account at 1; ChooseBank reads position 0. The
    // closing right-to-left mark keeps the bracket at the correct end of the text.
    for (const auto& r : banks.rows)
        CbBank->addItem(r[1].toString().trimmed() + u" "_s + r[2].toString().trimmed() + u" [ج "_s +
                            r[3].toString().trimmed() + u" ]"_s + QChar(0x200F),
                        QVariantList{r[0], r[4]});
    // Adding the first item to an empty combo box selects it, so the selection is taken back here
    // to leave no bank chosen.
    CbBank->setCurrentIndex(-1);
}

void TFInFlowAction::showBankTotals()
{
    // The due-date range is not applied, so the figures cover the bank's whole stock in collection
    // and can exceed the rows listed. SUM over no rows is NULL, which COALESCE turns into 0.
    QString sql = uR"sql(
        SELECT COUNT(*), COALESCE(SUM(C.Ch_Price), 0) FROM InFlow F JOIN Cheqe C ON C.Ch_AutoId = F.Ch_AutoId
        WHERE F.ActionType = '1')sql"_s;
    engine::Params params;
    if (!LbBankCode->text().isEmpty()) {
        sql += uR"sql( AND F.BankCode = :Bank)sql"_s;
        params.insert(u"Bank"_s, LbBankCode->text());
    }
    const auto r = chequeRowsOf(sql, params);
    LbInCount->setText(r.isEmpty() ? u"0"_s : r.rows[0][0].toString());
    LbInSum->setText(Currency::fromRaw(r.isEmpty() ? 0 : r.rows[0][1].toLongLong()).toString(0, true));
}

void TFInFlowAction::ResetStatusChangeDocument()
{
    // The reset shows every cheque in collection, at whichever bank.
    CbBank->setCurrentIndex(-1);
    LbBankCode->clear();
    showBankTotals();
    // The base runs last, so any list read from it already finds LbBankCode empty and adds no bank
    // condition.
    ChequeListForm::ResetStatusChangeDocument();
}

void TFInFlowAction::ChooseBank(int index)
{
    CbBank->setCurrentIndex(index);
    // Set before the two calls below, since both the totals and readList filter by this label and
    // not by the combo box.
    LbBankCode->setText(index >= 0 ? CbBank->itemData(index).toList().value(0).toString() : QString());
    showBankTotals();
    RunRange();
    EdSearch->setFocus();
}

void TFInFlowAction::ActionChanged(int row, int action)
{
    if (row < 0 || row >= List->rowCount())
        return;
    setFocus();
    const qint64 cheque = List->value(row, u"Ch_AutoId"_s).toLongLong();
    bool recorded = false;
    // 2 cleared, 3 bounced, 4 taken back: the dialog's kinds.
    if (action >= 2 && action <= 4) {
        TFInFlow_CSC dialog(this);
        if (dialog.ShowFrom(this, action, double(cheque), List->value(row, u"Ch_No"_s).toString(),
                            ActionOnInFlow) == MrOk) {
            const TCSCFormValue v = dialog.GetCSC_Value();
            List->setChoice(row, action, v.NameDest);
            m_document.AddChequeWithCollection(v, cheque, true);
            recorded = true;
        }
    }
    // Action 0 and a cancelled dialog both end here, and an earlier record of this cheque is
    // dropped with them.
    if (!recorded) {
        m_document.RemoveChequeFromDocument(cheque);
        List->setChoice(row, 0, QString());
    }
    showTotals();
    Grid->setFocus();
    EdSearch->setFocus();
}

void TFInFlowAction::IssueClick()
{
    issue(false, 0, false);
}

bool TFInFlowAction::formKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2 && (event->modifiers() & Qt::ControlModifier)) {
        CbBank->setFocus();
        // A bank picked from this popup raises activated, so the keyboard route ends in ChooseBank
        // just as the mouse does.
        CbBank->showPopup();
        return true;
    }
    return false;
}

} // namespace treasury
