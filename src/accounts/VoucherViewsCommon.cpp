/*
 * Builds the grids and button rows of the voucher views, fills and formats their cells, and sends
 * a voucher to the template printer. Both grid makers end in the same behaviour setup, one over a
 * table widget's own items and the other over a rows model supplied by the caller. A view fills
 * its table widget inside the lifetime of a ViewGridFill, whose constructor sizes the grid and
 * whose destructor announces the cells in one signal. The two print functions differ only in the
 * rows, money fields and name they hand to one shared helper.
 */
#include "VoucherViewsCommon.h"

#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "server/accounts/StandardVoucherLayout.h"
#include "server/accounts/VoucherLineEdit.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QDialog>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace accounts
{

namespace
{

// A scroll area's size hint knows nothing of its columns: a form sized by its hint would open with a grid
// that scrolls sideways. This one asks for every column and a page of rows.
template <class Grid> class ViewGrid : public Grid
{
public:
    using Grid::Grid;
    // The sizes are read at each call, so column widths set after construction count. With columns
    // 800 wide, a scroll bar of 16 and a frame of 1, the width is 800 + 16 + 2 = 818; with a
    // header of 25 and rows of 30, the height is 25 + 15 * 30 + 2 = 477.
    QSize sizeHint() const override
    {
        constexpr int kRowsShown = 15;
        const int frame = 2 * this->frameWidth();
        const int width =
            this->horizontalHeader()->length() + this->verticalScrollBar()->sizeHint().width() + frame;
        const int height = this->horizontalHeader()->sizeHint().height() +
                           kRowsShown * this->verticalHeader()->defaultSectionSize() + frame;
        // The larger value wins in each direction, so the base class's hint remains the minimum.
        return Grid::sizeHint().expandedTo(QSize(width, height));
    }
};

void setViewGridBehaviour(QTableView& grid, const QStringList& keys)
{
    gridkit::setColumnKeys(grid, keys);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.verticalHeader()->hide();
}

} // namespace

// The blocker starts on nullptr, which blocks nothing, because the model's signals must still get
// through while the rows are set.
ViewGridFill::ViewGridFill(QTableWidget& grid, int rows) : m_grid(grid), m_block(nullptr)
{
    // The rows are announced as usual; only the cells' signals are held back.
    grid.setRowCount(0);
    // Going through zero rows first drops the old items, so a cell the caller does not set is
    // empty and not left over from the last fill.
    grid.setRowCount(rows);
    // Move assignment hands the block over to the member, where it lasts until the destructor.
    // Taken before setRowCount, it would hide the new rows from the view.
    m_block = QSignalBlocker(grid.model());
}

ViewGridFill::~ViewGridFill()
{
    // Unblocking must come before the emit, or the one signal that stands for all the held ones
    // would be swallowed too.
    m_block.unblock();
    QAbstractItemModel* model = m_grid.model();
    // An empty grid has no valid index to announce. For 3 rows and 4 columns the range runs from
    // (0, 0) to (2, 3).
    if (model->rowCount() > 0 && model->columnCount() > 0)
        emit model->dataChanged(model->index(0, 0),
                                model->index(model->rowCount() - 1, model->columnCount() - 1));
}

QTableWidget* makeViewGrid(QWidget* parent, const QStringList& captions, const QStringList& keys)
{
    auto* grid = new ViewGrid<QTableWidget>(0, int(captions.size()), parent);
    grid->setHorizontalHeaderLabels(captions);
    setViewGridBehaviour(*grid, keys);
    return grid;
}

QTableView* makeViewTable(QWidget* parent, gridkit::ListRows& rows, const QStringList& keys)
{
    auto* grid = new ViewGrid<QTableView>(parent);
    // The model goes in before the keys, so the grid already has its columns when they are named.
    // The view does not take ownership of the model: `rows` must outlive it or be released by its
    // owner.
    grid->setModel(&rows);
    setViewGridBehaviour(*grid, keys);
    return grid;
}

void installViewGridMenu(QTableView& grid, const QString& formName, const QString& gridSuffix,
                         std::function<QString()> proposedName)
{
    gridkit::GridMenuSpec spec;
    spec.formName = formName;
    spec.gridSuffix = gridSuffix;
    spec.proposedName = std::move(proposedName);
    gridkit::installGridMenu(grid, spec);
}

void closeViewForm(QWidget& form)
{
    // The dialog test comes first, so a form that is a dialog is rejected even when it sits in an
    // MDI frame. A form without a parent falls through to its own close.
    if (auto* dialog = qobject_cast<QDialog*>(&form))
        dialog->reject();
    else if (auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget()))
        sub->close();
    else
        form.close();
}

void addViewButtonRow(QBoxLayout& root, QWidget& form, const QList<QAbstractButton*>& buttons,
                      QAbstractButton* closeButton, bool flush)
{
    auto* row = new QHBoxLayout;
    // The stretch is added before the buttons, so it takes up the free space ahead of them.
    if (flush)
        row->addStretch();
    for (QAbstractButton* b : buttons)
        row->addWidget(b);
    root.addLayout(row);
    // Without a close button, Esc is not bound either.
    if (!closeButton)
        return;
    // `form` is also the connection's context object, so the connection ends with the form and the
    // captured reference is not used after it.
    QObject::connect(closeButton, &QAbstractButton::clicked, &form, [&form] { closeViewForm(form); });
    addFormShortcut(&form, Qt::Key_Escape, [&form] { closeViewForm(form); });
}

void setMoneyCell(QTableWidget& table, int row, int column, Currency amount)
{
    auto* item = new QTableWidgetItem(amount.formatGrouped());
    item->setData(gridkit::MoneyRole, QVariant::fromValue(amount));
    // In a right-to-left layout Qt mirrors AlignLeft, which puts the amount at the right edge.
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The table takes ownership of the item and deletes the one it replaces.
    table.setItem(row, column, item);
}

void setTextCell(QTableWidget& table, int row, int column, const QString& text)
{
    table.setItem(row, column, new QTableWidgetItem(text));
}

Currency moneyOf(const QVariant& value)
{
    return gridkit::moneyValueOf(value);
}

QString solarTextOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    // Only the day counts. SQLite gives the column as text: its date read straight from the digits, since a
    // date-time parse per cell was most of the time a list of 50,000 vouchers took.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        const QStringView v(text);
        bool okY = false, okM = false, okD = false;
        // The length is tested first because the two index accesses depend on it. "2024-03-20
        // 00:00:00" has its dashes at 4 and 7 and gives 2024, 3 and 20; the time is ignored.
        if (v.size() >= 10 && v[4] == u'-' && v[7] == u'-') {
            const QDate day(v.mid(0, 4).toInt(&okY), v.mid(5, 2).toInt(&okM), v.mid(8, 2).toInt(&okD));
            // Text that fails here, such as "2024-02-31", goes on to the slower parsing below and
            // ends as an empty string if that fails too.
            if (okY && okM && okD && day.isValid())
                return DateToSolarStr(day);
        }
    }
    // Values that are not text start here. Each later attempt runs only if the one before failed:
    // 19 characters cut off fractions of a second, and 10 leave the date alone, which QDateTime
    // takes as midnight.
    QDateTime dt = value.toDateTime();
    if (!dt.isValid())
        dt = QDateTime::fromString(value.toString().left(19), u"yyyy-MM-dd HH:mm:ss"_s);
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(value.toString().left(10), u"yyyy-MM-dd"_s), QTime());
    return dt.isValid() ? DateToSolarStr(dt) : QString();
}

namespace
{

void printRowsWithTemplate(const QString& baseReport, engine::ResultSet rows, const QStringList& moneyFields,
                           const QString& nameText)
{
    report::TemplatePrintJob job;
    job.baseReport = baseReport;
    job.dataSets.push_back({u"heads"_s, std::move(rows), moneyFields});
    // With an empty name no text is set for "Name", so that object is left to the template.
    if (!nameText.isEmpty())
        job.objectTexts.insert(u"Name"_s, nameText);
    report::PrintWithTemplate(job);
}

} // namespace

void printVoucherWithTemplate(engine::Connection& db, qint64 aNum, const QString& baseReport,
                              const QString& nameText)
{
    printRowsWithTemplate(baseReport, server::accounts::voucherPrintRows(db, aNum),
                          server::accounts::voucherPrintMoneyFields(), nameText);
}

void printStandardVoucher(engine::Connection& db, qint64 aNum)
{
    // The empty name means that "Name" is not filled for the standard voucher.
    printRowsWithTemplate(u"Repsanad_s"_s, server::accounts::standardVoucherPrintRows(db, int(aNum)),
                          server::accounts::standardVoucherPrintMoneyFields(), QString());
}

} // namespace accounts
