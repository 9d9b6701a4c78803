/*
 * Runs two lists over in-memory result sets: the definitions that can be added and the rows
 * already chosen for the document. Open stores the kind, document and totals and must come before
 * the dialog is shown, because showEvent reads the chosen rows with them. List items carry an
 * index into m_available or m_chosen, so a result set and its list are replaced together. Add,
 * edit and remove write to TmpFOU, read the chosen rows again and adjust the running total only
 * after a write that took effect. Keys reach the same handlers through eventFilter for the lists
 * and the filter box, and through keyPressEvent for the rest.
 */
#include "USearchOu.h"

#include "OuKinds.h"
#include "UF_OU_SelectOU.h"

#include "base/ErrorLog.h"
#include "core/data/ItemListFilter.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/OuPicker.h"
#include "server/engine/EngineError.h"
#include "server/invoices/TmpInvoiceProcedures.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Holds an item's index in its result set. The position in the list won't do: with rows 0, 1 and 2
// and a filter that drops row 0, the first item shown carries 1.
constexpr int kOuRowRole = Qt::UserRole + 1;
// The name looked for in a server error to recognise a duplicate. It has to match the index on
// TmpFOU, or a duplicate gets the shared text instead.
const QString kTmpFouIndex = u"IX_TmpFOU_1"_s;

QString ouErrorNumber(const engine::EngineError& e)
{
    // An error without a native code is shown as 0, so the message still ends in a number.
    return e.nativeCode().isEmpty() ? u"0"_s : e.nativeCode();
}

// A duplicate item and description is named; any other server error has the shared text.
QString tmpFouErrorText(const engine::EngineError& e)
{
    if (ErrorNames(e, kTmpFouIndex))
        return u"مورد  انتخاب شده با همين شرح  قبلاً يکبار انتخاب شده است"_s + u'\n' + ouErrorNumber(e);
    return OperationErrorText(e);
}

// Both lists are flat and read-only: amounts and descriptions change only through the dialogs,
// which write to the table as well.
QTreeWidget* makeOuGrid(QWidget* parent, const QStringList& captions)
{
    auto* grid = new QTreeWidget(parent);
    grid->setRootIsDecorated(false);
    grid->setHeaderLabels(captions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->header()->setStretchLastSection(true);
    return grid;
}

} // namespace

TFSearchOu::TFSearchOu(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FSearchOu"_s);
    setWindowTitle(u"انتخاب موارد کسر شونده و اضافه شونده بر فاکتور"_s);
    setLayoutDirection(Qt::RightToLeft);
    P_T_KOL = new QLabel(this);
    P_T_ANTEKHB = new QLabel(u"موارد انتخاب شده"_s, this);
    Ed_Filter = new QLineEdit(this);
    TvExistsModel = makeOuGrid(this, {u"شرح پيش فرض در سند"_s, u"کد حسابداري"_s});
    TvChosen = makeOuGrid(this, {u"مبلغ"_s, u"شرح در سند"_s, u"نام حساب"_s, u"کد حسابداري"_s});
    EdKolFactor = new QLineEdit(this);
    EdKolFactor->setReadOnly(true);
    EdKolAntekhb = new QLineEdit(this);
    EdKolAntekhb->setReadOnly(true);
    dxButton3 = new QPushButton(u"/\\"_s, this);
    dxButton3->setToolTip(u"اضافه کردن مورد انتخابي"_s);
    dxButton4 = new QPushButton(u"\\/"_s, this);
    dxButton4->setToolTip(u"حذف مورد انتخابي"_s);
    BitBtn1 = new QPushButton(u"ايجاد آيتم جديد   F2"_s, this);
    dxButton1 = new QPushButton(u"تاييد"_s, this);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(u"فيلتر در موارد موجود :"_s, this));
    filterRow->addWidget(Ed_Filter);
    auto* middle = new QHBoxLayout;
    middle->addWidget(dxButton3);
    middle->addWidget(dxButton4);
    middle->addStretch();
    middle->addWidget(new QLabel(u"F4 = اصلاح مورد انتخابي    F3 = حذف مورد انتخابي"_s, this));
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(u"جمع مبلغ کالاها در فاکتور :"_s, this));
    totals->addWidget(EdKolFactor);
    totals->addWidget(new QLabel(u"جمع مبلغ موارد انتخاب شده"_s, this));
    totals->addWidget(EdKolAntekhb);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    buttons->addWidget(dxButton1);
    auto* root = new QVBoxLayout(this);
    root->addWidget(P_T_KOL);
    root->addLayout(filterRow);
    root->addWidget(TvExistsModel);
    root->addLayout(middle);
    root->addWidget(P_T_ANTEKHB);
    root->addWidget(TvChosen);
    root->addLayout(totals);
    root->addLayout(buttons);

    connect(Ed_Filter, &QLineEdit::textChanged, this, &TFSearchOu::FilterChanged);
    connect(dxButton3, &QPushButton::clicked, this, &TFSearchOu::AddClick);
    connect(dxButton4, &QPushButton::clicked, this, &TFSearchOu::RemoveClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFSearchOu::NewItemClick);
    // Closes with 2, which is neither Accepted (1) nor Rejected (0). The changes are in TmpFOU by
    // now, so closing neither confirms nor undoes them; Escape gives the same result in handleKey.
    connect(dxButton1, &QPushButton::clicked, this, [this] { done(2); });
    connect(TvExistsModel, &QTreeWidget::itemDoubleClicked, this, [this] { AddClick(); });
    connect(TvChosen, &QTreeWidget::itemDoubleClicked, this, [this] { EditClick(); });
    // The filter sees keys before these three widgets do. Without it the line edit and the trees
    // would handle keys such as Delete, Right and Enter in their own way.
    for (QWidget* w : {static_cast<QWidget*>(Ed_Filter), static_cast<QWidget*>(TvExistsModel),
                       static_cast<QWidget*>(TvChosen)})
        w->installEventFilter(this);

    // MsExistsAccount: the accounts an item may post to, for the names in the amount dialog.
    TMSQuery q(ActiveYearConnection());
    // Read once for the life of the dialog. An account opened later is missing from m_accounts,
    // and AddClick then leaves the name and code labels of the amount dialog as they were.
    q.setSqlText(uR"sql(
        SELECT Acc_Code, LTRIM(RTRIM(Acc_Name)) AS Acc_Name, Has_Child, P_Code, Desc_In_Sanad
        FROM Accounting_Code WHERE Acc_Level >= 3 AND Has_Child = 0)sql"_s);
    q.open();
    m_accounts = q.rows();
    gridkit::applyCurrentGridStyle(*this);
}

void TFSearchOu::Open(const OuPickRequest& request)
{
    P_T_KOL->setText(request.availableCaption);
    P_T_ANTEKHB->setText(request.chosenCaption);
    // An unknown nJadval loads no definitions. The number is stored all the same, and AddClick and
    // EditClick look it up again and return without doing anything.
    const invoices::OuKind* kind = invoices::FindOuKind(request.nJadval);
    if (kind)
        OpenMsOu(kind->useType, kind->kind);
    // RefreshChosen uses both fields as query parameters. It isn't called here because showEvent
    // does it once the dialog appears.
    N_JADVAL = request.nJadval;
    TMP_FACTOR_ID = request.tmpFactorId;
    SetM_KOL_FACTOR(request.documentAmount);
    SetM_KOL_ANTEKHB(request.chosenTotal);
}

void TFSearchOu::OpenMsOu(int useType, int kind)
{
    // Kept so that NewItemClick can repeat this query after a definition is added.
    m_useType = useType;
    m_kind = kind;
    TMSQuery q(ActiveYearConnection());
    // The columns are read by position later on: 0 is the id sent to the server, 3 the account
    // code and 4 the default description. A change to the SELECT order has to be carried to
    // fillAvailable, LocateAvailable and AddClick.
    q.setSqlText(uR"sql(
        SELECT OU_Id, OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc, OU_IsActive, OU_Amalkard, OU_TIS FROM OU
        WHERE OU_Use_Type = :UseType AND OU_Kind = :Kind AND OU_IsActive = 1 ORDER BY OU_Id)sql"_s);
    q.setParam(u"UseType"_s, useType);
    q.setParam(u"Kind"_s, kind);
    q.open();
    m_available = q.rows();
    fillAvailable();
}

// Rebuilds the list from m_available without asking the server, so it can run at each change of
// the filter text. Only the description in column 4 is matched.
void TFSearchOu::fillAvailable()
{
    const QStringList words = wordFilterWords(Ed_Filter->text().trimmed());
    TvExistsModel->clear();
    for (int i = 0; i < m_available.rowCount(); ++i) {
        const engine::Row& r = m_available.rows[i];
        if (!wordFilterMatches(r.value(4).toString(), words))
            continue;
        auto* item = new QTreeWidgetItem(TvExistsModel, {r.value(4).toString(), r.value(3).toString()});
        // The index is that of the unfiltered row, which lets currentAvailable lead back to the
        // right definition while a filter is on.
        item->setData(0, kOuRowRole, i);
    }
    // The first match becomes current, so Enter in the list adds it straight away. With no match
    // there is no current item and AddClick returns.
    if (TvExistsModel->topLevelItemCount() > 0)
        TvExistsModel->setCurrentItem(TvExistsModel->topLevelItem(0));
}

void TFSearchOu::FilterChanged(const QString&)
{
    fillAvailable();
}

void TFSearchOu::RefreshChosen()
{
    // The current row has to be remembered by its RowID before m_chosen is replaced, since the
    // indexes of the old result mean nothing in the new one. -1 stands for no current row.
    const int before = currentChosen();
    const qint64 current = before >= 0 ? m_chosen.rows[before].value(0).toLongLong() : -1;
    const invoices::OuKind* kind = invoices::FindOuKind(N_JADVAL);
    TMSQuery q(ActiveYearConnection());
    // Every row of the kind is shown, a definition made inactive since included: the header counts it.
    q.setSqlText(uR"sql(
        SELECT T.RowID, T.OU_SanadDesc, LTRIM(A.Acc_Name) AS AccName, T.OU_Price, O.OU_AccCode
        FROM TmpFOU T JOIN OU O ON O.OU_Id = T.OU_Id
        LEFT JOIN Accounting_Code A ON A.Acc_Code = O.OU_AccCode
        WHERE T.H_Id = :TmpFactorId AND O.OU_Use_Type = :UseType AND O.OU_Kind = :Kind
        ORDER BY T.RowID)sql"_s);
    // The document is matched by H_Id, and the kind through the joined definition. The LEFT JOIN
    // on the accounts keeps a chosen row in the list even when its account is not found; its name
    // is then blank.
    q.setParam(u"TmpFactorId"_s, TMP_FACTOR_ID);
    // An unknown kind is asked for as -1 in both parameters instead of skipping the query, so the
    // list is still cleared and refilled.
    q.setParam(u"UseType"_s, kind ? kind->useType : -1);
    q.setParam(u"Kind"_s, kind ? kind->kind : -1);
    q.open();
    m_chosen = q.rows();
    TvChosen->clear();
    for (int i = 0; i < m_chosen.rowCount(); ++i) {
        const engine::Row& r = m_chosen.rows[i];
        // Column 3 holds the price as the raw integer of Currency, so it goes through fromRaw
        // before it is formatted. Reading it as a plain number would show the wrong amount.
        auto* item = new QTreeWidgetItem(
            TvChosen, {Currency::fromRaw(r.value(3).toLongLong()).formatGrouped(), r.value(1).toString(),
                       r.value(2).toString(), r.value(4).toString()});
        item->setData(0, kOuRowRole, i);
    }
    // Falls back to the first row when the former one is gone, for example after RemoveClick. F3
    // and F4 then still have a row to act on.
    if (!LocateChosen(current) && TvChosen->topLevelItemCount() > 0)
        TvChosen->setCurrentItem(TvChosen->topLevelItem(0));
}

// The amount is kept in m_factor and the box only displays it. The grouped text is never parsed
// back.
void TFSearchOu::SetM_KOL_FACTOR(Currency amount)
{
    m_factor = amount;
    EdKolFactor->setText(amount.formatGrouped());
}

// Takes the whole new total, not a difference. The callers work out the sum from m_chosenTotal
// first, so the field and the box change together.
void TFSearchOu::SetM_KOL_ANTEKHB(Currency amount)
{
    m_chosenTotal = amount;
    EdKolAntekhb->setText(amount.formatGrouped());
}

int TFSearchOu::AvailableCount() const
{
    return TvExistsModel->topLevelItemCount();
}

int TFSearchOu::ChosenCount() const
{
    return TvChosen->topLevelItemCount();
}

// Returns an index into m_available, or -1 when nothing is current. Callers must check for -1
// before they index the rows.
int TFSearchOu::currentAvailable() const
{
    const QTreeWidgetItem* item = TvExistsModel->currentItem();
    return item ? item->data(0, kOuRowRole).toInt() : -1;
}

int TFSearchOu::currentChosen() const
{
    const QTreeWidgetItem* item = TvChosen->currentItem();
    return item ? item->data(0, kOuRowRole).toInt() : -1;
}

// Searches only the items in the list, so a definition hidden by the filter is reported as not
// found and the current item stays where it was.
bool TFSearchOu::LocateAvailable(qint64 ouId)
{
    for (int i = 0; i < TvExistsModel->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = TvExistsModel->topLevelItem(i);
        if (m_available.rows[item->data(0, kOuRowRole).toInt()].value(0).toLongLong() == ouId) {
            TvExistsModel->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

// Looks the row up by RowID in the list as last loaded. EditClick relies on this right after
// RefreshChosen to learn whether the row still exists.
bool TFSearchOu::LocateChosen(qint64 rowId)
{
    for (int i = 0; i < TvChosen->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = TvChosen->topLevelItem(i);
        if (m_chosen.rows[item->data(0, kOuRowRole).toInt()].value(0).toLongLong() == rowId) {
            TvChosen->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

void TFSearchOu::showWriteError(const std::exception& e)
{
    // Logged whatever the type of the exception. Only a server error can be examined for the
    // duplicate index; anything else gets the general text.
    LogFormError(objectName(), e);
    const auto* error = dynamic_cast<const engine::EngineError*>(&e);
    ShowInfoMessage(error ? tmpFouErrorText(*error) : DbOperationErrorText());
}

void TFSearchOu::AddClick()
{
    const int row = currentAvailable();
    const invoices::OuKind* kind = invoices::FindOuKind(N_JADVAL);
    if (row < 0 || !kind)
        return;
    // A copy of the row, so its id and texts stay the same while the amount dialog runs its own
    // event loop.
    const engine::Row ou = m_available.rows[row];
    TF_OU_SelectOU dialog(this);
    dialog.SetFactorPrice(m_factor);
    dialog.setWindowTitle(kind->addCaption);
    // Turns the definition's account code into a name for the dialog. The description starts as
    // the definition's default and can be edited there; the edited text is what gets stored.
    for (const engine::Row& a : m_accounts.rows)
        if (a.value(0).toString() == ou.value(3).toString()) {
            dialog.LbNameOu->setText(a.value(1).toString());
            dialog.LbAccOu->setText(a.value(0).toString());
        }
    dialog.LbDefDescOu->setText(ou.value(4).toString());
    dialog.EdDescOu->setText(ou.value(4).toString());
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;

    // The chosen list takes no input while the call runs. It is enabled again before the outcome
    // is looked at, so the early returns below can't leave it disabled.
    TvChosen->setEnabled(false);
    const Currency amount = dialog.Price();
    const auto outcome =
        RunServerCall({objectName(),
                       u"N_TmpBill_OU;1"_s,
                       {{u"Tmp_Id"_s, TMP_FACTOR_ID},
                        {u"OU_Id"_s, ou.value(0).toLongLong()},
                        {u"OU_Price"_s, QVariant::fromValue(amount.round(0, Rounding::HalfEven))},
                        {u"OU_SanadDesc"_s, dialog.Description()}},
                       tmpFouErrorText});
    TvChosen->setEnabled(true);
    // A failure shows its message and rereads the list. An abandoned call ends quietly, and in
    // both cases the total is not touched.
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        RefreshChosen();
        return; // the focus stays where it was
    }
    if (outcome.abandoned)
        return;
    // Only this return code raises the total: with 1000 chosen so far, adding 300 makes it 1300. A
    // refusal is reported and leaves list and total alone.
    if (outcome.returnValue() == server::invoices::TmpOuAdded) {
        ShowInfoMessage(u"کسري يا اضافي مورد نظر به درستي به فاکتور اضافه شد"_s);
        RefreshChosen();
        SetM_KOL_ANTEKHB(m_chosenTotal + amount);
    } else if (outcome.returnValue() == server::invoices::TmpOuRefused) {
        ShowInfoMessage(u"خطا در اضافه کردن کسري يا اضافي خواسته شده به فاکتور"_s);
    }
    // Back to the filter, ready for the next item to be searched.
    Ed_Filter->setFocus();
}

void TFSearchOu::EditClick()
{
    const int row = currentChosen();
    const invoices::OuKind* kind = invoices::FindOuKind(N_JADVAL);
    if (row < 0 || !kind)
        return;
    const engine::Row chosen = m_chosen.rows[row];
    // The id and the old amount are taken before the dialog opens, because RefreshChosen replaces
    // m_chosen afterwards. The old amount is needed later to correct the total.
    const qint64 rowId = chosen.value(0).toLongLong();
    const Currency oldAmount = Currency::fromRaw(chosen.value(3).toLongLong()).round(0, Rounding::HalfEven);
    TF_OU_SelectOU dialog(this);
    dialog.setWindowTitle(kind->editCaption);
    dialog.LbNameOu->setText(chosen.value(2).toString());
    dialog.LbAccOu->setText(chosen.value(4).toString());
    dialog.LbDefDescOu->setText(chosen.value(1).toString());
    dialog.EdDescOu->setText(chosen.value(1).toString());
    dialog.SetFactorPrice(m_factor);
    dialog.SetPrice(Currency::fromRaw(chosen.value(3).toLongLong()));
    const int result = ModalRunner::exec(dialog);
    // Reread even after a cancel, so the list shows what is in the table now. An accepted edit
    // then checks that its row is still listed before anything is written.
    RefreshChosen();
    if (result != QDialog::Accepted)
        return;
    if (!LocateChosen(rowId)) {
        ShowInfoMessage(u"مورد اصلاح شما در شبکه حذف شده است"_s);
        return;
    }
    const Currency amount = dialog.Price();
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(
        uR"sql(UPDATE TmpFOU SET OU_Price = :Price, OU_SanadDesc = :Desc WHERE RowID = :RowID)sql"_s);
    q.setParam(u"Price"_s, QVariant::fromValue(amount));
    q.setParam(u"Desc"_s, dialog.Description());
    q.setParam(u"RowID"_s, rowId);
    try {
        q.execSql();
    } catch (const std::exception& e) {
        showWriteError(e);
        RefreshChosen();
        return;
    }
    // Found and written by one statement: a deletion in between is seen here too.
    if (q.rowsAffected() == 0) {
        ShowInfoMessage(u"مورد اصلاح شما در شبکه حذف شده است"_s);
        RefreshChosen();
        return;
    }
    // The total moves by the difference: 1000 with one item changed from 300 to 450 gives 1000 +
    // 450 - 300 = 1150. It is reached only when the UPDATE found its row.
    SetM_KOL_ANTEKHB(m_chosenTotal + amount - oldAmount);
    RefreshChosen();
    ShowInfoMessage(u"اطلاعات مورد نظر به درستي اصلاح شد"_s);
}

void TFSearchOu::RemoveClick()
{
    const int row = currentChosen();
    if (row < 0)
        return;
    const engine::Row chosen = m_chosen.rows[row];
    // Nothing is deleted or reread unless the answer is yes. Either way the focus ends in the
    // chosen list, so F3 can be pressed again for the next row.
    if (AskMessage(u"مطمئن به حذف اين مورد هستيد؟"_s, MsgWarning, MbYesNo) == MrYes) {
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(uR"sql(DELETE FROM TmpFOU WHERE RowID = :RowID)sql"_s);
        q.setParam(u"RowID"_s, chosen.value(0).toLongLong());
        try {
            q.execSql();
            // A row another workstation removed first is not subtracted twice.
            if (q.rowsAffected() > 0)
                SetM_KOL_ANTEKHB(
                    m_chosenTotal -
                    Currency::fromRaw(chosen.value(3).toLongLong()).round(0, Rounding::HalfEven));
        } catch (const std::exception& e) {
            showWriteError(e);
        }
        // Runs after a failed delete too, which brings the list back in line with the table.
        RefreshChosen();
    }
    TvChosen->setFocus();
}

void TFSearchOu::NewItemClick()
{
    // The definition is stored at once and not added to the document; the list shows it.
    CallFormOperation(u"NewOUDefinition"_s, {N_JADVAL, objectName()});
    // m_useType is -1 until OpenMsOu has run, and then there is no list to reload. Otherwise the
    // same query is repeated and the filter text still applies to the result.
    if (m_useType >= 0)
        OpenMsOu(m_useType, m_kind);
}

void TFSearchOu::showEvent(QShowEvent* event)
{
    // The base class comes first, then the rows are read on each showing, also when the dialog was
    // hidden and is shown again.
    QDialog::showEvent(event);
    RefreshChosen();
    TvExistsModel->setFocus();
}

// The keys shared by the dialog and its filtered widgets. True means the key was used and must go
// no further.
bool TFSearchOu::handleKey(int key)
{
    switch (key) {
    case Qt::Key_F2:
        NewItemClick();
        return true;
    case Qt::Key_F3:
        RemoveClick();
        return true;
    case Qt::Key_F4:
        EditClick();
        return true;
    case Qt::Key_Escape:
        // Handled here because QDialog would turn Escape into reject and return 0 instead of 2.
        done(2);
        return true;
    default:
        return false;
    }
}

// Reached for keys pressed elsewhere, for example while a button has the focus.
void TFSearchOu::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event->key()))
        QDialog::keyPressEvent(event);
}

bool TFSearchOu::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The shared keys are tried first, so F2, F3, F4 and Escape work the same in the filter box
    // and in both lists.
    if (handleKey(key))
        return true;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == Ed_Filter) {
        // Enter moves on to the list instead of adding. Returning true also keeps it from the
        // dialog, where Enter would press a default button.
        if (enter || key == Qt::Key_Down) {
            TvExistsModel->setFocus();
            return true;
        }
        // Delete empties the whole filter, not one character. The textChanged signal then refills
        // the list.
        if (key == Qt::Key_Delete) {
            Ed_Filter->clear();
            return true;
        }
    }
    if (watched == TvExistsModel) {
        if (enter) {
            AddClick();
            return true;
        }
        // Right goes back to the filter with its text selected, so the next typed word replaces
        // the old one.
        if (key == Qt::Key_Right) {
            Ed_Filter->setFocus();
            Ed_Filter->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
