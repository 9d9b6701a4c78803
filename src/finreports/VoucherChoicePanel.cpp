/*
 * Lists vouchers with a tick box each and gives the ticked keys to the owning form. load and
 * loadAll run the same query with and without a range, and both pass the result to fill, which
 * rebuilds the table. The keys and notes live in m_keys and m_notes, matched to the table by row
 * number alone, so the table must not be sorted or have rows moved on its own. The buttons only
 * emit signals; the owner decides what follows and fetches the ticks with takeTicked.
 */
#include "VoucherChoicePanel.h"

#include "ReportFrame.h"

#include "base/Currency.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

// The order must match the header labels and the column keys set in the constructor, as all three
// describe the same five columns.
enum VoucherChoiceColumn { TickColumn, NumberColumn, DateColumn, DebitColumn, CreditColumn };

// The cell shows formatted text and carries the amount itself under MoneyRole, so the value can be
// read without parsing the text.
QTableWidgetItem* moneyItem(qint64 raw)
{
    auto* item = new QTableWidgetItem(Currency::fromRaw(raw).toString(0, true));
    item->setData(gridkit::MoneyRole, QVariant::fromValue(Currency::fromRaw(raw)));
    return item;
}

} // namespace

VoucherChoicePanel::VoucherChoicePanel(TMSConnection* connection, QWidget* parent)
    : QFrame(parent), m_connection(connection)
{
    setObjectName(u"S_Panel"_s);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    resize(560, 420);
    auto* layout = new QGridLayout(this);
    auto* caption = new QLabel(u"انتخاب سند"_s, this);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption, 0, 0, 1, 4);
    layout->addWidget(new QLabel(u"شماره سند :"_s, this), 1, 0);
    CxNum = new QLineEdit(this);
    CxNum->setLayoutDirection(Qt::LeftToRight);
    layout->addWidget(CxNum, 1, 1);
    RzCheckBox1 = new QCheckBox(u"انتخاب همه"_s, this);
    layout->addWidget(RzCheckBox1, 1, 2);
    Tv_Sanad = new QTableWidget(0, 5, this);
    Tv_Sanad->setHorizontalHeaderLabels(
        {u"انتخاب"_s, u"شماره "_s, u"تاريخ سند"_s, u"بدهکار"_s, u"بستانکار"_s});
    gridkit::setColumnKeys(*Tv_Sanad, {u"Tick"_s, u"M_Num"_s, u"S_Date"_s, u"T_BEDEH"_s, u"T_BESTAN"_s});
    Tv_Sanad->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tv_Sanad->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tv_Sanad->setSelectionMode(QAbstractItemView::SingleSelection);
    Tv_Sanad->verticalHeader()->hide();
    Tv_Sanad->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(Tv_Sanad, 2, 0, 1, 4);
    Footer = new gridkit::GridFooter(*Tv_Sanad, this);
    // The sums name their columns by the keys given to setColumnKeys above, so a renamed key has
    // to change in both places.
    Footer->addSum(u"T_BEDEH"_s, gridkit::SumKind::Money);
    Footer->addSum(u"T_BESTAN"_s, gridkit::SumKind::Money);
    layout->addWidget(Footer, 3, 0, 1, 4);
    NoteLabel = new QLabel(this);
    NoteLabel->setWordWrap(true);
    layout->addWidget(NoteLabel, 4, 0, 1, 4);
    BtnConfirm = new QPushButton(u"تایید"_s, this);
    BtnBack = new QPushButton(u"بازگشت"_s, this);
    layout->addWidget(BtnConfirm, 5, 2);
    layout->addWidget(BtnBack, 5, 3);

    connect(BtnConfirm, &QPushButton::clicked, this, &VoucherChoicePanel::confirmRequested);
    connect(BtnBack, &QPushButton::clicked, this, &VoucherChoicePanel::backRequested);
    // Every row takes the box's own state.
    connect(RzCheckBox1, &QCheckBox::clicked, this, [this](bool on) {
        for (int r = 0; r < Tv_Sanad->rowCount(); ++r)
            setTicked(r, on);
    });
    // Jumps while the user types, whenever the text is a whole number. "0012" is read as 12;
    // letters or a number too large for an int fail the conversion and move nothing.
    connect(CxNum, &QLineEdit::textEdited, this, [this](const QString& t) {
        bool ok = false;
        const int number = t.trimmed().toInt(&ok);
        if (ok)
            jumpTo(number);
    });
    connect(CxNum, &QLineEdit::returnPressed, this, [this] { Tv_Sanad->setFocus(); });
    // The row is -1 when no cell is current, and the table can change while the notes are being
    // rebuilt, hence both bounds.
    connect(Tv_Sanad, &QTableWidget::currentCellChanged, this, [this](int row) {
        NoteLabel->setText(row >= 0 && row < m_notes.size() ? m_notes[row] : QString());
    });
    // A child created before its parent is shown would appear together with it; an explicit hide
    // keeps the panel away until showCentred.
    hide();
}

// The range includes both days in full. It runs from the start of the first day up to, but not
// including, the start of the day after the last: for a last day of 2024-03-20 the limit is
// 2024-03-21, so a voucher of 15:30 on the 20th is still listed. A table name cannot be a bound
// parameter, so it is joined into the text, while the dates are bound.
void VoucherChoicePanel::load(const QDate& from, const QDate& to, int sanadKind)
{
    const VoucherTables tables = voucherTables(sanadKind);
    const engine::ResultSet rows = m_connection->engineConnection().query(
        uR"sql(SELECT A_Num, M_Num, User_FDate, Note, T_BEDEH, T_BESTAN FROM )sql"_s + tables.headers +
            uR"sql( WHERE User_Date >= :From AND User_Date < :ToEnd ORDER BY M_Num DESC)sql"_s,
        {{u"From"_s, dayStartParam(from)}, {u"ToEnd"_s, dayStartParam(to.addDays(1))}});
    fill(rows);
}

// The ticks are set after fill, which unticks every row. Keys in ticked that the table does not
// hold are passed over, so a later takeTicked will not return them.
void VoucherChoicePanel::loadAll(int sanadKind, const QVector<qint64>& ticked)
{
    const VoucherTables tables = voucherTables(sanadKind);
    fill(m_connection->engineConnection().query(
        uR"sql(SELECT A_Num, M_Num, User_FDate, Note, T_BEDEH, T_BESTAN FROM )sql"_s + tables.headers +
        uR"sql( ORDER BY M_Num DESC)sql"_s));
    for (int r = 0; r < m_keys.size(); ++r)
        if (ticked.contains(m_keys[r]))
            setTicked(r, true);
}

// Reads the columns by position: key, number, date, note, debit, credit. Both queries must keep
// this order.
void VoucherChoicePanel::fill(const engine::ResultSet& rows)
{
    m_keys.clear();
    m_notes.clear();
    // Going through zero rows discards the old items and the current cell, so nothing of the
    // former list remains.
    Tv_Sanad->setRowCount(0);
    Tv_Sanad->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        const auto& row = rows.rows[r];
        m_keys << row[0].toLongLong();
        m_notes << row[3].toString();
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tick->setCheckState(Qt::Unchecked);
        Tv_Sanad->setItem(r, TickColumn, tick);
        Tv_Sanad->setItem(r, NumberColumn, new QTableWidgetItem(QString::number(row[1].toLongLong())));
        Tv_Sanad->setItem(r, DateColumn, new QTableWidgetItem(row[2].toString()));
        Tv_Sanad->setItem(r, DebitColumn, moneyItem(row[4].toLongLong()));
        Tv_Sanad->setItem(r, CreditColumn, moneyItem(row[5].toLongLong()));
    }
    // setChecked emits no clicked signal, so clearing the box does not run the loop that ticks or
    // unticks every row.
    RzCheckBox1->setChecked(false);
    Footer->recompute();
    // Making the first row current also shows its note through currentCellChanged, which is why
    // the notes are filled earlier. An empty list has no current row, so the label is cleared
    // directly.
    if (rows.rowCount() > 0)
        Tv_Sanad->setCurrentCell(0, NumberColumn);
    else
        NoteLabel->clear();
}

void VoucherChoicePanel::clearTicks()
{
    for (int r = 0; r < Tv_Sanad->rowCount(); ++r)
        setTicked(r, false);
    RzCheckBox1->setChecked(false);
}

void VoucherChoicePanel::setTicked(int row, bool ticked)
{
    if (QTableWidgetItem* item = Tv_Sanad->item(row, TickColumn))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool VoucherChoicePanel::isTicked(int row) const
{
    const QTableWidgetItem* item = Tv_Sanad->item(row, TickColumn);
    return item && item->checkState() == Qt::Checked;
}

// In an owner of 800 by 600 the panel of 560 by 420 lands at (120, 90). raise puts it above its
// sibling widgets, which could otherwise cover it.
void VoucherChoicePanel::showCentred()
{
    if (QWidget* owner = parentWidget())
        move((owner->width() - width()) / 2, (owner->height() - height()) / 2);
    show();
    raise();
    CxNum->setFocus();
}

// Writes to selection only on success. With nothing ticked the caller's keys stay untouched and
// the panel stays open for another try.
bool VoucherChoicePanel::takeTicked(QVector<qint64>& selection)
{
    const QVector<qint64> keys = tickedKeys();
    if (keys.isEmpty()) {
        ShowInfoMessage(u"هیچ سندی انتخاب نشده است."_s);
        return false;
    }
    selection = keys;
    hide();
    return true;
}

// The keys come in table order, which is by descending voucher number and not by the order of
// ticking.
QVector<qint64> VoucherChoicePanel::tickedKeys() const
{
    QVector<qint64> keys;
    for (int r = 0; r < Tv_Sanad->rowCount(); ++r)
        if (isTicked(r))
            keys << m_keys.value(r);
    return keys;
}

int VoucherChoicePanel::rowCount() const
{
    return Tv_Sanad->rowCount();
}

// Compares the whole number, so 12 does not stop at 125. Without a match the current row stays and
// false is returned. Every row has a number item from fill, which the direct access relies on.
bool VoucherChoicePanel::jumpTo(int number)
{
    const QString text = QString::number(number);
    for (int r = 0; r < Tv_Sanad->rowCount(); ++r)
        if (Tv_Sanad->item(r, NumberColumn)->text() == text) {
            Tv_Sanad->setCurrentCell(r, NumberColumn);
            return true;
        }
    return false;
}

// Packs the keys as a one-column table with a row for each key: 12 and 15 give two rows under
// NuSanad. An empty list still has its column, so the parameter keeps its shape.
engine::ResultSet voucherListParam(const QVector<qint64>& keys)
{
    engine::ResultSet list;
    list.columns = {u"NuSanad"_s};
    list.rows.reserve(keys.size());
    for (qint64 k : keys)
        list.rows << engine::Row{k};
    return list;
}

} // namespace finreports
