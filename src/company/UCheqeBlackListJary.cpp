/*
 * Keeps a list of account numbers with their bank names in the CheqeBlackListJary table, with a
 * filter on the bank name and an entry panel for adding or changing one row. ReadList fills Rows
 * from the database, m_proxy narrows that to the matching bank names and cxGrid1 shows the proxy,
 * so row numbers taken from the grid go through shownValue to reach the data. NewClick and
 * EditClick set Kind and open the panel, and ConfirmClick later reads Kind to choose between
 * INSERT and UPDATE. List and panel are never usable together: opening the panel disables the
 * list, which holds the current row still until the edit is saved or cancelled.
 */
#include "UCheqeBlackListJary.h"

#include "core/data/GeneralUnit.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/BankNameBox.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/PickerRows.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace company
{

namespace
{

// Serves both as the dialog's object name and as the form name handed to the grid export.
const QString kBlackListForm = u"FCheqeBlackListJary"_s;
const QString kBlackListTitle = u"ليست جاري هاي بد حساب"_s;

// The bank-name filter over the rows already read (column 1 of the list).
class BankNameFilter : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Blank or all-space text becomes an empty pattern, which filterAcceptsRow takes as "show
    // everything". The filter has to be invalidated after the pattern changes, or the rows would
    // stay as the previous pattern left them.
    void setText(const QString& text)
    {
        m_pattern = text.trimmed().isEmpty() ? QString() : MakeFilterPattern(text.trimmed());
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        // Column 1 is the bank name because the constructor gives Rows its columns in the order
        // JaryCode, Ch_BankName. Reordering them there would make this filter on the account
        // number.
        return m_pattern.isEmpty() ||
               gridkit::wildcardMatches(sourceModel()->index(row, 1, parent).data().toString(), m_pattern);
    }

private:
    QString m_pattern;
};

} // namespace

QString TFCheqeBlackListJary::NothingToEditText()
{
    return u"داده اي براي اصلاح وجود ندارد."_s;
}

QString TFCheqeBlackListJary::NothingToDeleteText()
{
    return u"داده اي براي حذف وجود ندارد"_s;
}

QString TFCheqeBlackListJary::AskDeleteText()
{
    return u"آيا مطمئن به حذف هستيد؟"_s;
}

QString TFCheqeBlackListJary::NoBankNameText()
{
    return u"نام بانک مورد نظر را وارد نمائيد."_s;
}

QString TFCheqeBlackListJary::NoJaryText()
{
    return u"شماره جاري مورد نظر را وارد نمائيد."_s;
}

TFCheqeBlackListJary::TFCheqeBlackListJary(QWidget* parent) : QDialog(parent)
{
    setObjectName(kBlackListForm);
    setWindowTitle(kBlackListTitle);
    setLayoutDirection(Qt::RightToLeft);
    resize(620, 480);
    auto* root = new QVBoxLayout(this);

    PnList = new QWidget(this);
    auto* list = new QVBoxLayout(PnList);
    list->setContentsMargins(0, 0, 0, 0);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(u"نـــام بـــانک :"_s, PnList));
    EdFilter = new QLineEdit(PnList);
    EdFilter->setObjectName(u"EdFilter"_s);
    filter->addWidget(EdFilter, 1);
    list->addLayout(filter);

    // RowID is read with the rows but gets no column, so the user doesn't see it while shownValue
    // can still fetch it by field name.
    Rows = new gridkit::ListRows({{u" شماره جاري"_s, u"JaryCode"_s}, {u"نام بانک"_s, u"Ch_BankName"_s}}, {},
                                 this);
    m_proxy = new BankNameFilter(this);
    m_proxy->setSourceModel(Rows);
    cxGrid1 = new QTableView(PnList);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->setModel(m_proxy);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The keys follow the column order of Rows.
    gridkit::setColumnKeys(*cxGrid1, {u"JaryCode"_s, u"Ch_BankName"_s});
    list->addWidget(cxGrid1, 1);

    auto* bar = new QHBoxLayout;
    BtnNew = new QPushButton(u"ايجاد    F2"_s, PnList);
    BtnEdit = new QPushButton(u"اصلاح    F4"_s, PnList);
    BtnDel = new QPushButton(u"حذف    F3"_s, PnList);
    BtnPrint = new QPushButton(u"چاپ"_s, PnList);
    BtnPrint->setEnabled(false);
    BtnExport = new QPushButton(u"استخراج"_s, PnList);
    BtnExport->setToolTip(u"استخراج داده ها"_s);
    auto* exportMenu = new QMenu(BtnExport);
    // The format is captured by value, so each menu action keeps its own one after the loop has
    // moved on.
    for (const gridkit::GridExportFormat format :
         {gridkit::GridExportFormat::Spreadsheet, gridkit::GridExportFormat::Html,
          gridkit::GridExportFormat::Text, gridkit::GridExportFormat::Xml})
        exportMenu->addAction(gridkit::gridExportCaption(format), this,
                              [this, format] { ExportClick(format); });
    BtnExport->setMenu(exportMenu);
    BtnBack = new QPushButton(u"بازگشت    Esc"_s, PnList);
    for (QPushButton* b : {BtnNew, BtnEdit, BtnDel, BtnPrint, BtnExport, BtnBack}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line
        // edit would then click one of them. Here Enter moves the focus instead, through
        // eventFilter.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch();
    list->addLayout(bar);
    root->addWidget(PnList, 1);

    PnEntry = new QWidget(this);
    PnEntry->setObjectName(u"PnEntry"_s);
    auto* entry = new QVBoxLayout(PnEntry);
    LbEntryTitle = new QLabel(PnEntry);
    entry->addWidget(LbEntryTitle);
    auto* bankRow = new QHBoxLayout;
    bankRow->addWidget(new QLabel(u"نـام بـــانک :"_s, PnEntry));
    EdBankName = new QLineEdit(PnEntry);
    EdBankName->setObjectName(u"EdBankName"_s);
    bankRow->addWidget(EdBankName, 1);
    BtnPickBank = new QPushButton(u"..."_s, PnEntry);
    BtnPickBank->setAutoDefault(false);
    bankRow->addWidget(BtnPickBank);
    entry->addLayout(bankRow);
    auto* jaryRow = new QHBoxLayout;
    jaryRow->addWidget(new QLabel(u"جاري چک :"_s, PnEntry));
    EdJary = new QLineEdit(PnEntry);
    EdJary->setObjectName(u"EdJary"_s);
    EdJary->setMaxLength(22);
    EdJary->setLayoutDirection(Qt::LeftToRight);
    jaryRow->addWidget(EdJary, 1);
    entry->addLayout(jaryRow);
    auto* entryBar = new QHBoxLayout;
    BtnOk = new QPushButton(u"تائيد   Ctrl+S"_s, PnEntry);
    BtnCancel = new QPushButton(u"انصراف    Esc"_s, PnEntry);
    for (QPushButton* b : {BtnOk, BtnCancel}) {
        b->setAutoDefault(false);
        entryBar->addWidget(b);
    }
    entryBar->addStretch();
    entry->addLayout(entryBar);
    PnEntry->hide();
    root->addWidget(PnEntry);
    // Has to come before the connections, since BtnPickBank uses this object as its receiver.
    BankName = BankNameBox::attach(EdBankName, EdJary);

    connect(EdFilter, &QLineEdit::textChanged, this, &TFCheqeBlackListJary::FilterChanged);
    connect(BtnNew, &QPushButton::clicked, this, &TFCheqeBlackListJary::NewClick);
    connect(BtnEdit, &QPushButton::clicked, this, &TFCheqeBlackListJary::EditClick);
    connect(BtnDel, &QPushButton::clicked, this, &TFCheqeBlackListJary::DeleteClick);
    connect(BtnBack, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnPickBank, &QPushButton::clicked, BankName, &BankNameBox::pick);
    connect(BtnOk, &QPushButton::clicked, this, &TFCheqeBlackListJary::ConfirmClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFCheqeBlackListJary::CancelClick);
    // Wraps a list action so that its key does nothing while the entry panel is open. The
    // shortcuts call the handlers directly rather than through the buttons, so disabling PnList
    // alone would not hold them back.
    const auto listKey = [this](void (TFCheqeBlackListJary::*run)()) {
        return [this, run] {
            if (!entryOpen())
                (this->*run)();
        };
    };
    addFormShortcut(this, Qt::Key_F2, listKey(&TFCheqeBlackListJary::NewClick));
    addFormShortcut(this, Qt::Key_F4, listKey(&TFCheqeBlackListJary::EditClick));
    addFormShortcut(this, Qt::Key_F3, listKey(&TFCheqeBlackListJary::DeleteClick));
    addFormShortcut(this, QKeySequence(Qt::ControlModifier | Qt::Key_S), [this] {
        if (entryOpen())
            ConfirmClick();
    });
    // Escape steps back one level: with the panel open it drops the entry, and from the list it
    // closes the dialog.
    addFormShortcut(this, Qt::Key_Escape, [this] {
        if (entryOpen())
            CancelClick();
        else
            reject();
    });
    for (QWidget* w :
         {static_cast<QWidget*>(EdFilter), static_cast<QWidget*>(EdBankName), static_cast<QWidget*>(EdJary)})
        w->installEventFilter(this);

    gridkit::applyCurrentGridStyle(*this);
    // Without an open connection the dialog still comes up, with an empty list.
    if (FDM1 && FDM1->MSConnection1->connected())
        ReadList();
    EdFilter->setFocus();
}

// Reads the table again and puts the selection back on the row that was current. If that row is
// gone or hidden by the filter, the first shown row is taken. With RowIDs 3, 5 and 8 and row 5
// just deleted, keep is 5, no source row is found, and the selection lands on 3.
void TFCheqeBlackListJary::ReadList()
{
    // Must be taken before setRows, because it is looked up through the rows that are about to be
    // replaced.
    const qint64 keep = currentRowId();
    TMSQuery q(*FDM1->MSConnection1);
    q.setSqlText(uR"sql(SELECT RowID, JaryCode, Ch_BankName FROM CheqeBlackListJary ORDER BY RowID)sql"_s);
    q.open();
    Rows->setRows(q.rows());
    const int source = keep > 0 ? Rows->findRow(u"RowID"_s, QString::number(keep)) : -1;
    const QModelIndex shown = source >= 0 ? m_proxy->mapFromSource(Rows->index(source, 0)) : QModelIndex();
    selectShownRow(shown.isValid() ? shown.row() : 0);
}

int TFCheqeBlackListJary::shownCount() const
{
    return m_proxy->rowCount();
}

// Takes a row as shown in the grid, after filtering, and gives an empty QVariant when there is no
// such row.
QVariant TFCheqeBlackListJary::shownValue(int row, const QString& field) const
{
    const QModelIndex source = m_proxy->mapToSource(m_proxy->index(row, 0));
    return source.isValid() ? Rows->value(source.row(), field) : QVariant();
}

// Returns false and leaves the selection alone when the row is out of range, so callers may pass 0
// or count - 1 on an empty list.
bool TFCheqeBlackListJary::selectShownRow(int row)
{
    if (row < 0 || row >= m_proxy->rowCount())
        return false;
    cxGrid1->setCurrentIndex(m_proxy->index(row, 0));
    return true;
}

bool TFCheqeBlackListJary::entryOpen() const
{
    // isHidden tells whether the panel itself was hidden. isVisible would also be false whenever
    // the dialog is not on screen.
    return !PnEntry->isHidden();
}

// Gives 0 when no row is current, and callers treat anything not above 0 as "no row".
qint64 TFCheqeBlackListJary::currentRowId() const
{
    const QModelIndex index = cxGrid1->currentIndex();
    return index.isValid() ? shownValue(index.row(), u"RowID"_s).toLongLong() : 0;
}

void TFCheqeBlackListJary::FilterChanged(const QString& text)
{
    // The cast holds because the constructor puts nothing but a BankNameFilter in m_proxy.
    static_cast<BankNameFilter*>(m_proxy)->setText(text);
    // A pattern that matches nothing leaves no current row. Once rows come back, the first is
    // selected so that edit and delete have one to act on.
    if (!cxGrid1->currentIndex().isValid())
        selectShownRow(0);
}

void TFCheqeBlackListJary::openEntry(const QString& title, const QString& bank, const QString& jary)
{
    LbEntryTitle->setText(title);
    EdBankName->setText(bank);
    EdJary->setText(jary);
    PnList->setEnabled(false);
    PnEntry->show();
    EdBankName->setFocus();
}

// Leaves Kind as it is, because ConfirmClick still reads it afterwards. The list is enabled again
// here, before the callers move the focus to the grid, since a disabled widget can't take it.
void TFCheqeBlackListJary::closeEntry()
{
    EdBankName->clear();
    EdJary->clear();
    PnEntry->hide();
    PnList->setEnabled(true);
}

void TFCheqeBlackListJary::NewClick()
{
    Kind = ActionKind::AK_New;
    openEntry(u"ايجاد جاري بدحساب"_s, {}, {});
}

void TFCheqeBlackListJary::EditClick()
{
    // An invalid index has row -1, which the next check catches.
    const int row = cxGrid1->currentIndex().row();
    if (shownCount() == 0 || row < 0) {
        ShowInfoMessage(NothingToEditText());
        return;
    }
    Kind = ActionKind::AK_Edit;
    openEntry(u"اصلاح جاري بدحساب"_s, shownValue(row, u"Ch_BankName"_s).toString(),
              shownValue(row, u"JaryCode"_s).toString());
}

void TFCheqeBlackListJary::DeleteClick()
{
    const qint64 id = currentRowId();
    if (shownCount() == 0 || id <= 0) {
        ShowInfoMessage(NothingToDeleteText());
        return;
    }
    if (AskMessage(AskDeleteText(), MsgWarning, MbYesNo) != MrYes)
        return;
    TMSQuery q(*FDM1->MSConnection1);
    q.setSqlText(uR"sql(DELETE FROM CheqeBlackListJary WHERE RowID = :Id)sql"_s);
    q.setParam(u"Id"_s, id);
    q.execSql();
    ReadList();
}

// Checks the bank name first, then the account number, both trimmed, so spaces alone count as
// empty. A false return leaves the panel open with what was typed; true means the row was written
// and the list read again.
bool TFCheqeBlackListJary::ConfirmClick()
{
    const QString bank = EdBankName->text().trimmed();
    const QString jary = EdJary->text().trimmed();
    if (bank.isEmpty()) {
        ShowInfoAndFocus(NoBankNameText(), EdBankName);
        return false;
    }
    if (jary.isEmpty()) {
        ShowInfoAndFocus(NoJaryText(), EdJary);
        return false;
    }
    TMSQuery q(*FDM1->MSConnection1);
    qint64 keep = 0;
    if (Kind == ActionKind::AK_New) {
        q.setSqlText(
            uR"sql(INSERT INTO CheqeBlackListJary (JaryCode, Ch_BankName) VALUES (:Jary, :Bank))sql"_s);
    } else {
        // The row being edited is not stored when the panel opens. It is still the grid's current
        // row, as the list has been disabled since then.
        keep = currentRowId();
        if (keep <= 0)
            return false;
        q.setSqlText(
            uR"sql(UPDATE CheqeBlackListJary SET JaryCode = :Jary, Ch_BankName = :Bank WHERE RowID = :Id)sql"_s);
        q.setParam(u"Id"_s, keep);
    }
    // Both statements use these two parameters; Id belongs to the UPDATE alone and is set in its
    // branch.
    q.setParam(u"Jary"_s, jary);
    q.setParam(u"Bank"_s, bank);
    q.execSql();
    closeEntry();
    ReadList();
    if (Kind == ActionKind::AK_New) // the new row is the last
        selectShownRow(shownCount() - 1);
    cxGrid1->setFocus();
    return true;
}

void TFCheqeBlackListJary::CancelClick()
{
    closeEntry();
    cxGrid1->setFocus();
}

bool TFCheqeBlackListJary::ExportClick(gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(*cxGrid1, format, kBlackListTitle, kBlackListForm, this);
}

// Enter leads from the filter to the grid, and from the bank name to the account number and on to
// BtnOk. Delete in the filter box clears the whole text, not one character. Returning true
// consumes the key, so neither the edit nor the dialog handles it again.
bool TFCheqeBlackListJary::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == EdFilter) {
        if (enter) {
            cxGrid1->setFocus();
            return true;
        }
        if (key == Qt::Key_Delete) {
            EdFilter->clear();
            return true;
        }
    } else if (watched == EdBankName && enter) {
        EdJary->setFocus();
        return true;
    } else if (watched == EdJary && enter) {
        BtnOk->setFocus();
        return true;
    }
    return false;
}

} // namespace company
