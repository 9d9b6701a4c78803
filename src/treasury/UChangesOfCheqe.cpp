/*
 * Shows, in a read-only grid, the cheque rows that one status-change document produced and that
 * have since stopped being current. The constructor builds only the grid and an empty model; the
 * caller sets CscId first and then calls Open, which queries the active year's database and hands
 * the result to the model.
 */
#include "UChangesOfCheqe.h"

#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/PickerRows.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

TFChangesOfCheqe::TFChangesOfCheqe(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FChangesOfCheqe"_s);
    setWindowTitle(u"ايجاد و اصلاح"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    // The second string of each column is the field looked up in the query result, so it has to be
    // a field that Open's SELECT returns.
    Rows = new gridkit::PickerRows({{u"ش چک"_s, u"Ch_No"_s},
                                    {u"سررسيد"_s, u"Ch_ShDate"_s},
                                    {u"مبلغ"_s, u"Ch_Price"_s, gridkit::PickerRows::Kind::Money},
                                    {u"بانک"_s, u"Ch_Place"_s},
                                    {u"جاري"_s, u"Ch_Jary"_s},
                                    {u"پشت نويس"_s, u"Ch_UserCode"_s},
                                    {u"شرح"_s, u"Ch_Desc"_s}},
                                   this);
    Grid = new QTableView(this);
    Grid->setModel(Rows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid);
    auto* back = new QPushButton(u"بازگشت  Esc"_s, this);
    connect(back, &QPushButton::clicked, this, [this] { done(MrCancel); });
    layout->addWidget(back);
}

void TFChangesOfCheqe::Open()
{
    TMSQuery q(ActiveYearConnection());
    // The rows the document made (each superseded the line's old row) that are no longer current.
    q.setSqlText(uR"sql(
        SELECT Ch.* FROM Cheqe Ch
        JOIN D_Csc D ON D.Ch_OldAutoId = Ch.PS_AutoId
        JOIN H_Csc H ON H.Id_Csc = D.CscId
        WHERE Ch.Ch_IsLastStatus = 0 AND H.Nu_Csc = :CscId
        ORDER BY D.D_CscID)sql"_s);
    // CscId is compared with the document's number, Nu_Csc, while the lines hang on Id_Csc;
    // binding the internal id here would pick a different document or none.
    q.setParam(u"CscId"_s, CscId);
    q.open();
    Rows->setRows(q.rows());
}

} // namespace treasury
