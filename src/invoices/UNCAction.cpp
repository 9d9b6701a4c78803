/*
 * Shows the unfinished invoices or money vouchers of the active year as a master list with the
 * lines of the current row below it, and lets the user take one up or delete it. SetTypeNCA picks
 * the page and starts RefreshLists, which keeps the headers in m_headers and gives each tree row
 * its index there; a change of the current row then runs readDetails, which fills m_lines.
 * ChooseClick and deleteCurrent work on that current row, and the chosen id is left in Action_Id
 * when the dialog is accepted. For vouchers, Taraf_AccCode and TVajh have to be set before
 * SetTypeNCA, because the first read already uses them.
 */
#include "UNCAction.h"

#include "base/Currency.h"
#include "base/ErrorLog.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/invoices/TmpInvoiceQueries.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Holds the row's index in m_headers, not the document id, so it means something only together
// with the m_headers of the same refresh.
constexpr int kNcaRowRole = Qt::UserRole + 1;

// The captions fix the number and order of the columns, so the code that adds rows has to list its
// texts in exactly the same order.
QTreeWidget* makeNcaGrid(QWidget* parent, const QStringList& captions)
{
    auto* grid = new QTreeWidget(parent);
    grid->setRootIsDecorated(false);
    grid->setHeaderLabels(captions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

// The refusals of taking up or deleting a temporary invoice (ours: the documents let one workstation take
// another's invoice).
QString heldElsewhereText(const CallOutcome& outcome)
{
    // The station and user come from the call's outputs Host and UserCode, so this text fits only
    // an outcome whose return value says that the invoice is held elsewhere.
    return u"اين فاکتور موقت در ايستگاه «%1» (کاربر %2) هنوز باز است و تا بسته نشود قابل انتخاب يا حذف نيست"_s
        .arg(outcome.output(u"Host"_s).toString(), outcome.output(u"UserCode"_s).toString());
}

const QString kNcaGoneText = u"اين فاکتور موقت در شبکه حذف شده است"_s;

} // namespace

// Builds both pages but reads nothing, so the lists stay empty until SetTypeNCA is called. This
// leaves the caller room to set the party and the voucher type first.
TFNCAction::TFNCAction(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FNCAction"_s);
    setLayoutDirection(Qt::RightToLeft);
    LbTitle = new QLabel(this);
    Pages = new QStackedWidget(this);

    auto* factorPage = new QWidget(Pages);
    GridFactor = makeNcaGrid(factorPage,
                             {u"جمع تخفيف"_s, u"جمع ماليات"_s, u"جمع مبلغ"_s, u"شماره مرجع"_s, u"تاريخ"_s});
    GridFactorLines = makeNcaGrid(factorPage, {u"نام كالا"_s, u"تعداد "_s, u"تعداد در جعبه"_s, u"قيمت"_s,
                                               u"تخفيف"_s, u"جمع مبلغ"_s, u"ماليات"_s, u"نام انبار"_s});
    // The box count is shown only when the company works with second units.
    GridFactorLines->setColumnHidden(2, !CoOptions.P_WithR2);
    LbTotPrice = new QLabel(factorPage);
    LbNote = new QLabel(factorPage);
    LbTDesc = new QLabel(factorPage);
    LbItems = new QLabel(factorPage);
    auto* factorLayout = new QVBoxLayout(factorPage);
    factorLayout->addWidget(GridFactor);
    auto* info = new QHBoxLayout;
    for (const auto& [caption, label] : {std::pair{u"جمع فاکتور :"_s, LbTotPrice},
                                         {u"توضيح :"_s, LbNote},
                                         {u"شرح :"_s, LbTDesc},
                                         {u"تعداد کالا ها :"_s, LbItems}}) {
        info->addWidget(new QLabel(caption, factorPage));
        info->addWidget(label);
    }
    factorLayout->addLayout(info);
    factorLayout->addWidget(GridFactorLines);

    auto* residPage = new QWidget(Pages);
    GridResid =
        makeNcaGrid(residPage, {u"جمع وجه نقد"_s, u"جمع مدتي"_s, u"جمع وصولي"_s, u"جمع عودتي"_s,
                                u"تعداد وجوه :"_s, u"تاريخ"_s, u"شرح :"_s, u"جمع وجوه:"_s, u"تخفيف"_s});
    GridResidLines = makeNcaGrid(
        residPage, {u"نوع وجه"_s, u"مبلغ"_s, u"شرح"_s, u"شماره جاري"_s, u"تاريخ"_s, u"Ch_Place"_s});
    auto* residLayout = new QVBoxLayout(residPage);
    residLayout->addWidget(GridResid);
    residLayout->addWidget(GridResidLines);
    // The order of these two calls gives the pages their indexes, 0 for invoices and 1 for
    // vouchers, which SetTypeNCA uses as plain numbers.
    Pages->addWidget(factorPage);
    Pages->addWidget(residPage);

    BtnOK = new QPushButton(u"تائید"_s, this);
    BtnDelete = new QPushButton(u"حذف"_s, this);
    BtnDelete->setToolTip(u"F3"_s);
    BtnCancel = new QPushButton(u"انصراف  Esc"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnDelete);
    buttons->addStretch();
    buttons->addWidget(BtnCancel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(LbTitle);
    root->addWidget(Pages);
    root->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, &TFNCAction::ChooseClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TFNCAction::DeleteClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QTreeWidget* g : {GridFactor, GridResid}) {
        connect(g, &QTreeWidget::itemDoubleClicked, this, [this] { ChooseClick(); });
        // Moving through the master list rereads the lines from the database for each row reached,
        // so the lower grid follows the keyboard as well as the mouse.
        connect(g, &QTreeWidget::currentItemChanged, this, [this] { readDetails(); });
    }
    gridkit::applyCurrentGridStyle(*this);
}

void TFNCAction::SetTypeNCA(UnfinishedKind kind)
{
    // Set before anything else, since masterGrid, RefreshLists and readDetails all decide by
    // TypeNCA which grid and which tables they work on.
    TypeNCA = kind;
    if (kind == UnfinishedKind::NCA_Factor) {
        setWindowTitle(u"انتخاب فاکتورهاي ناتمام"_s);
        LbTitle->setText(u"انتخاب فاکتورهاي ناتمام جهت صدور فاکتور"_s);
        Pages->setCurrentIndex(0);
    } else {
        setWindowTitle(u"انتخاب رسيدهاي ناتمام"_s);
        LbTitle->setText(u"انتخاب رسيدهاي ناتمام جهت صدور وجه"_s);
        Pages->setCurrentIndex(1);
    }
    RefreshLists();
}

// Row lookups and counts go through this choice, so they concern the visible page and ignore the
// other page's grid.
QTreeWidget* TFNCAction::masterGrid() const
{
    return TypeNCA == UnfinishedKind::NCA_Factor ? GridFactor : GridResid;
}

// Both tables are required, because RefreshLists reads the headers from one and readDetails the
// lines from the other. The names are compared without regard to case.
bool TFNCAction::vouchersExist() const
{
    TMSConnection& c = ActiveYearConnection();
    const QStringList tables = c.engine()->tableNames(c.database());
    return tables.contains(u"TmpHVajh"_s, Qt::CaseInsensitive) &&
           tables.contains(u"TmpDVajh"_s, Qt::CaseInsensitive);
}

void TFNCAction::RefreshLists()
{
    // Read before the grid and m_headers are emptied, because the id is found through both. It is
    // 0 when no row is current, as on the first call.
    const qint64 current = currentId();
    QTreeWidget* grid = masterGrid();
    grid->clear();
    m_headers = {};
    TMSQuery q(ActiveYearConnection());
    if (TypeNCA == UnfinishedKind::NCA_Factor) {
        q.setSqlText(server::invoices::unfinishedInvoicesStatement());
        q.open();
        m_headers = q.rows();
        for (int i = 0; i < m_headers.rowCount(); ++i) {
            const auto v = [&](const char* c) { return m_headers.value(i, QLatin1String(c)); };
            auto* item = new QTreeWidgetItem(grid, {Currency::groupedFromRaw(v("Tot_Takhfif").toLongLong()), Currency::groupedFromRaw(v("Sum_Tax").toLongLong()),
                                                    Currency::groupedFromRaw(v("Sum_Price").toLongLong()), v("RefNu").toString(),
                                                    v("Tarikh").toString()});
            // The index links the tree row to its header record; currentRow, currentId and
            // LocateDocument all rely on it.
            item->setData(0, kNcaRowRole, i);
        }
    } else if (vouchersExist()) {
        // The voucher tables come with the money vouchers; until then the page stays empty.
        q.setSqlText(uR"sql(
            SELECT Id_Vajh, Nu_Vajh, Sum_Naghd, Sum_Cheqe, Sum_Vosol, Sum_Odat, Items_Vajh,
                PDate(Tarikh_Vajh) AS Tarikh, Note_Vajh, Tot_Vajh, Takhfif, RefNu
            FROM TmpHVajh WHERE Acc_TarafHesab = :Acc AND Type_Vajh = :Type ORDER BY Id_Vajh DESC)sql"_s);
        // Party and type are bound from the public fields on every refresh, so a change to them
        // takes effect only with the next RefreshLists.
        q.setParam(u"Acc"_s, Taraf_AccCode);
        q.setParam(u"Type"_s, TVajh);
        q.open();
        m_headers = q.rows();
        for (int i = 0; i < m_headers.rowCount(); ++i) {
            const auto v = [&](const char* c) { return m_headers.value(i, QLatin1String(c)); };
            auto* item = new QTreeWidgetItem(
                grid, {Currency::groupedFromRaw(v("Sum_Naghd").toLongLong()), Currency::groupedFromRaw(v("Sum_Cheqe").toLongLong()), Currency::groupedFromRaw(v("Sum_Vosol").toLongLong()),
                       Currency::groupedFromRaw(v("Sum_Odat").toLongLong()), v("Items_Vajh").toString(), v("Tarikh").toString(),
                       v("Note_Vajh").toString(), Currency::groupedFromRaw(v("Tot_Vajh").toLongLong()), Currency::groupedFromRaw(v("Takhfif").toLongLong())});
            item->setData(0, kNcaRowRole, i);
        }
    }
    // Puts the user back on the document that was current before the refresh. If it has gone, for
    // example after its own deletion, the first row becomes current instead.
    if (!LocateDocument(current) && grid->topLevelItemCount() > 0)
        grid->setCurrentItem(grid->topLevelItem(0));
    // An empty list never gets a current row here and so sends no change signal; without this call
    // the lines and labels of the former document would stay on screen.
    readDetails();
}

// Rereads the lines of the current document. The grid, m_lines and the labels are emptied first,
// so with no current row the method leaves a blank detail area and a DetailCount of 0.
void TFNCAction::readDetails()
{
    const int row = currentRow();
    QTreeWidget* grid = TypeNCA == UnfinishedKind::NCA_Factor ? GridFactorLines : GridResidLines;
    grid->clear();
    m_lines = {};
    for (QLabel* l : {LbTotPrice, LbNote, LbTDesc, LbItems})
        l->clear();
    if (row < 0)
        return;
    TMSQuery q(ActiveYearConnection());
    if (TypeNCA == UnfinishedKind::NCA_Factor) {
        // The labels are filled from m_headers and so are as old as the last RefreshLists, while
        // the lines below are read afresh.
        LbTotPrice->setText(Currency::groupedFromRaw(m_headers.value(row, u"Tot_Price"_s).toLongLong()));
        LbNote->setText(m_headers.value(row, u"Note"_s).toString());
        LbTDesc->setText(m_headers.value(row, u"TDesc"_s).toString());
        LbItems->setText(m_headers.value(row, u"Items"_s).toString());
        q.setSqlText(server::invoices::unfinishedInvoiceLinesStatement());
        q.setParam(u"Id"_s, currentId());
        q.open();
        m_lines = q.rows();
        for (int i = 0; i < m_lines.rowCount(); ++i) {
            const auto v = [&](const char* c) { return m_lines.value(i, QLatin1String(c)); };
            new QTreeWidgetItem(grid,
                                {v("K_Name1").toString(), v("K_Qty1").toString(), v("K_Qty2").toString(),
                                 Currency::groupedFromRaw(v("Price").toLongLong()), Currency::groupedFromRaw(v("Takhfif").toLongLong()), Currency::groupedFromRaw(v("Sum_Price").toLongLong()),
                                 Currency::groupedFromRaw(v("K_Tax").toLongLong()), v("A_Name").toString()});
        }
    } else {
        q.setSqlText(uR"sql(
            SELECT V_kind, V_Price, V_Desc, Ch_Jary, PDate(V_Date) AS Date, Ch_Place FROM TmpDVajh
            WHERE V_ID = :Id)sql"_s);
        q.setParam(u"Id"_s, currentId());
        q.open();
        m_lines = q.rows();
        // V_kind is the index into this array: 2 shows the third text, while a value outside 0 to
        // 3, such as 4, is shown as the number itself rather than read past the end.
        const QString kinds[] = {u"نقد"_s, u"مدتي"_s, u"عودتي"_s, u"وصولي"_s};
        for (int i = 0; i < m_lines.rowCount(); ++i) {
            const auto v = [&](const char* c) { return m_lines.value(i, QLatin1String(c)); };
            const int k = v("V_kind").toInt();
            new QTreeWidgetItem(grid,
                                {k >= 0 && k < 4 ? kinds[k] : QString::number(k), Currency::groupedFromRaw(v("V_Price").toLongLong()),
                                 v("V_Desc").toString(), v("Ch_Jary").toString(), v("Date").toString(),
                                 v("Ch_Place").toString()});
        }
    }
}

int TFNCAction::currentRow() const
{
    const QTreeWidgetItem* item = masterGrid()->currentItem();
    return item ? item->data(0, kNcaRowRole).toInt() : -1;
}

// Takes the id from the first column of the header record. Both header queries must therefore keep
// the id as their first column; LocateDocument depends on the same position.
qint64 TFNCAction::currentId() const
{
    const int row = currentRow();
    return row < 0 ? 0 : m_headers.rows[row].value(0).toLongLong();
}

int TFNCAction::ListedCount() const
{
    return masterGrid()->topLevelItemCount();
}

// Counts the lines of the last readDetails, not those in the database now, which is why
// ChooseClick rereads before it asks.
int TFNCAction::DetailCount() const
{
    return m_lines.rowCount();
}

// Searches only the rows already listed and reads no new headers. A hit makes the row current,
// which also brings its lines through the change signal; a miss leaves the current row as it was.
bool TFNCAction::LocateDocument(qint64 id)
{
    QTreeWidget* grid = masterGrid();
    for (int i = 0; i < grid->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = grid->topLevelItem(i);
        if (m_headers.rows[item->data(0, kNcaRowRole).toInt()].value(0).toLongLong() == id) {
            grid->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

void TFNCAction::ChooseClick()
{
    if (currentRow() < 0) {
        ShowInfoMessage(u"هيچ موردي براي صدور وجود ندارد"_s);
        return;
    }
    // Already set when one of the refusals below returns, so a caller may use Action_Id only after
    // the dialog was accepted.
    Action_Id = currentId();
    readDetails(); // lines removed meanwhile count
    if (DetailCount() == 0) {
        // A document without lines cannot be taken up. The user has agreed to the deletion here,
        // so deleteCurrent is told not to ask a second time.
        if (AskMessage(
                u"بدليل عدم وجود جزئيات رکورد انتخاب شده،امکان انتقال نمي باشد.\r آيا مايل به حذف اين رکورد مي باشيد.؟"_s,
                MsgInformation, MbYesNo) == MrYes)
            deleteCurrent(true);
        return;
    }
    if (TypeNCA == UnfinishedKind::NCA_Factor) {
        // Taking it up holds it for this connection, so no other workstation takes it meanwhile.
        const auto outcome =
            RunServerCall({objectName(), u"Hold_TmpHFactor;1"_s, {{u"Id"_s, Action_Id}, {u"Hold"_s, 1}}});
        // The call may end without a text of its own; then the method returns silently and the
        // dialog stays open with the same row current.
        if (outcome.failed() || outcome.abandoned) {
            if (!outcome.text.isEmpty())
                ShowInfoMessage(outcome.text);
            return;
        }
        // The invoice still exists, so the list is left as it is; only the case of a vanished
        // invoice below needs a refresh.
        if (outcome.returnValue() == server::invoices::TmpFactorHeldElsewhere) {
            ShowInfoMessage(heldElsewhereText(outcome));
            return;
        }
        if (outcome.returnValue() == server::invoices::TmpFactorNotFound) {
            ShowInfoMessage(kNcaGoneText);
            RefreshLists();
            return;
        }
    }
    // Vouchers come here straight after the line check, without any hold. An invoice comes here
    // only when the hold call went through and returned neither of the two refusals.
    accept();
}

void TFNCAction::DeleteClick()
{
    deleteCurrent(false);
}

// Invoices are deleted by a server procedure that can refuse, vouchers by two statements in a
// transaction here. Both ways end in the same success message and a refresh.
void TFNCAction::deleteCurrent(bool confirmed)
{
    if (currentRow() < 0)
        return;
    if (!confirmed && AskMessage(u" آيا مطمئن به حذف هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    const qint64 id = currentId();
    if (TypeNCA == UnfinishedKind::NCA_Factor) {
        const auto outcome = RunServerCall({objectName(), u"Del_TmpHFactor;1"_s, {{u"Id"_s, id}}});
        if (outcome.failed() || outcome.abandoned) {
            if (!outcome.text.isEmpty())
                ShowInfoMessage(outcome.text);
            RefreshLists();
            return;
        }
        if (outcome.returnValue() == server::invoices::TmpFactorDeleteHeldElsewhere) {
            ShowInfoMessage(heldElsewhereText(outcome));
            return;
        }
        if (outcome.returnValue() == server::invoices::TmpFactorDeleteNotFound) {
            ShowInfoMessage(kNcaGoneText);
            RefreshLists();
            return;
        }
    } else {
        TMSConnection& c = ActiveYearConnection();
        c.startTransaction();
        try {
            // The lines go before their header, and both in one transaction, so a failure at the
            // second statement also brings the lines back.
            for (const QString& sql : {uR"sql(DELETE FROM TmpDVajh WHERE V_Id = :Id)sql"_s,
                                       uR"sql(DELETE FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s}) {
                TMSQuery q(c);
                q.setSqlText(sql);
                q.setParam(u"Id"_s, id);
                q.execSql();
            }
            c.commit();
        } catch (const std::exception& e) {
            // The transaction may already have ended when the exception arrives, and then there is
            // nothing left to roll back.
            if (c.inTransaction())
                c.rollback();
            LogFormError(objectName(), e);
            ShowInfoMessage(DbDeleteErrorText());
            RefreshLists();
            return;
        }
    }
    ShowInfoMessage(u"رکورد مورد نظر بدرستي حذف شد."_s);
    // The deleted id is no longer found, so the refresh moves to the first remaining document and
    // shows its lines.
    RefreshLists();
}

// F3 takes the same path as the delete button, including the question. Other keys go on to
// QDialog, where Escape rejects the dialog.
void TFNCAction::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3) {
        DeleteClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
