/*
 * Shows the lines of one temporary document in a read-only grid. The caller first sets the public
 * id and kind fields, then calls ShowPage, which picks the statement for the page, reads it over
 * the active year's connection, adds a net amount to the rows of a draft and hands them to a new
 * list model. A page that cannot be shown is refused before any reading.
 */
#include "UViewTmpFactor.h"

#include "TempDocumentLists.h"

#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace company
{

namespace
{

using Col = gridkit::ListRows::Column;
using Kind = gridkit::ListRows::Kind;

// Field names here must match the columns of the result. SumPrice is the one ShowPage appends
// itself, so both places have to use the same name. The note page takes the default branch,
// without amounts.
std::vector<Col> columnsOf(TFViewTmpFactor::Page page)
{
    switch (page) {
    case TFViewTmpFactor::Tb_Temp:
        return {{u"جمع مبلغ"_s, u"SumPrice"_s, Kind::Money},
                {u"تخفبف"_s, u"Takhfif"_s, Kind::Money},
                {u"مبلغ"_s, u"Price"_s, Kind::Money},
                {u"تعداد"_s, u"K_Qty1"_s},
                {u"نام کالا"_s, u"K_Name1"_s},
                {u"کد کالا"_s, u"K_Code"_s},
                {u"نام انبار"_s, u"A_Name"_s}};
    default:
        return {{u"تعداد"_s, u"K_Qty1"_s},
                {u"نام کالا"_s, u"K_Name1"_s},
                {u"کد کالا"_s, u"K_Code"_s},
                {u"نام انبار"_s, u"A_Name"_s}};
    }
}

} // namespace

TFViewTmpFactor::TFViewTmpFactor(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FViewTmpFactor"_s);
    setLayoutDirection(Qt::RightToLeft);
    resize(640, 360);
    auto* box = new QVBoxLayout(this);
    Grid = new QTableView(this);
    Grid->setObjectName(u"Grid"_s);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->hide();
    box->addWidget(Grid);
    auto* buttons = new QHBoxLayout;
    auto* back = new QPushButton(u"بازگشت  Esc"_s, this);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(back);
    box->addLayout(buttons);
    gridkit::applyCurrentGridStyle(*this);
}

// TempId, with OwnerKind for a draft or GhabzKind for a note, must be set before the call. The
// page is stored first, so page() names the requested one even after a refusal.
bool TFViewTmpFactor::ShowPage(Page page)
{
    m_page = page;
    if (page == Tb_OzDraft) {
        // The outlets' document lines come with the synchronisation tables.
        SayFunctionNotAvailable();
        return false;
    }
    if (page == Tb_Temp)
        setWindowTitle(OwnerKind == 3   ? u"مشاهده جزئيات پيش فاکتور"_s
                       : OwnerKind == 5 ? u"مشاهده جزئيات فاکتور حذف شده"_s
                                        : QString());
    const TempListStatement s =
        page == Tb_Temp ? draftLinesStatement(TempId) : noteLinesStatement(TempId, GhabzKind);
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(s.sql);
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    engine::ResultSet rows = q.rows();
    if (page == Tb_Temp) {
        // The line's amount after its discount, shown beside the stored columns.
        const int sum = rows.columnIndex(u"Sum_Price"_s), off = rows.columnIndex(u"Takhfif"_s);
        rows.columns << u"SumPrice"_s;
        for (engine::Row& r : rows.rows) {
            // A line of 500,000 with a discount of 20,000 gets 480,000. The cell goes at the end
            // of the row, as its column name did above.
            Currency net = gridkit::moneyValueOf(r.value(sum));
            net -= gridkit::moneyValueOf(r.value(off));
            r << QVariant::fromValue(net);
        }
    }
    // Null on the first call, which delete accepts; later calls free the old model here instead of
    // keeping it as long as the dialog.
    delete Lines;
    Lines = new gridkit::ListRows(columnsOf(page), {}, this);
    Lines->setRows(std::move(rows));
    Grid->setModel(Lines);
    Grid->setFocus();
    return true;
}

void TFViewTmpFactor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace company
