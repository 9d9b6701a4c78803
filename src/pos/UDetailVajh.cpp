/*
 * Shows the receipts of one cashier at one cash box on one account, with their sum, and prints the
 * same rows. Showing the dialog runs the query, so the caller has to fill in the codes and the
 * shift before that, and the names before printing. Both the button and Ctrl+P go through Print,
 * which hands the rows already loaded to the report and doesn't query again.
 */
#include "UDetailVajh.h"

#include "PosGrids.h"

#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridFooter.h"
#include "core/ui/PickerRows.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace detailvajh
{

// :S 0 is every shift.
const QString kReceiptsSql = uR"sql(
    SELECT V.PV_Serial, V.PV_Desc AS PDesc, V.PV_Jary, V.PV_Place, V.PV_Barcode, V.PV_ShDate AS ShDate,
        V.PV_Price AS Price
    FROM Pos_Vajh V JOIN H_Tillery H ON H.R_ID = V.R_Id
    WHERE V.PV_kind = 0 AND V.PV_DtAcc = :DtAcc AND H.Cashier_Code = :Chr_Code AND H.Cash_Code = :Ch_Code
        AND H.Is_Paid = 0 AND (:SHID = 0 OR H.PSh_ID = :SHID)
    ORDER BY V.PV_RowID)sql"_s;

} // namespace detailvajh

TFDetailVajh::TFDetailVajh(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FDetailVajh"_s);
    setWindowTitle(u"وجوه دريافتي"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    Lb_Cash = new QLabel(this);
    Lb_Cashier = new QLabel(this);
    Lb_Acc = new QLabel(this);
    for (QLabel* l : {Lb_Cash, Lb_Cashier, Lb_Acc})
        head->addWidget(l);
    head->addStretch();
    layout->addLayout(head);
    MsDetail = new gridkit::PickerRows({{u"شرح"_s, u"PDesc"_s},
                                        {u"تاربخ"_s, u"ShDate"_s},
                                        {u"مبلغ"_s, u"Price"_s, gridkit::PickerRows::Kind::Money}},
                                       this);
    Grid = posgrid::makeGrid(this, u"cxGrid1"_s, MsDetail);
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid, 1);
    auto* footer = new gridkit::GridFooter(*Grid, this);
    // Column 2 counts from 0 and is Price; a column put in front of it changes this number.
    footer->addSum(2, gridkit::SumKind::Money);
    layout->addWidget(footer);
    auto* bar = new QHBoxLayout;
    auto* print = new QPushButton(u"چاپ   Ctrl+P"_s, this);
    connect(print, &QPushButton::clicked, this, &TFDetailVajh::Print);
    auto* exit = new QPushButton(u"بازگشت   Esc"_s, this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(print);
    bar->addWidget(exit);
    bar->addStretch();
    layout->addLayout(bar);
    resize(560, 420);
}

void TFDetailVajh::OpenQuery()
{
    Lb_Cash->setText(u"صندوق : "_s + ChCode);
    Lb_Cashier->setText(u"صندوقدار : "_s + ChrCode);
    Lb_Acc->setText(u"حساب : "_s + DtAcc);
    // With ShiftID 7 only receipts whose H_Tillery row has PSh_ID 7 come back; 0 drops that
    // condition and leaves those on cashier, cash box and account in force.
    MsDetail->setRows(posgrid::openList(
        detailvajh::kReceiptsSql,
        {{u"DtAcc"_s, DtAcc}, {u"Chr_Code"_s, ChrCode}, {u"Ch_Code"_s, ChCode}, {u"SHID"_s, ShiftID}}));
}

void TFDetailVajh::showEvent(QShowEvent* event)
{
    // Filled before the base class handles the event; each new showing rereads, so changed codes
    // take effect on the next one.
    OpenQuery();
    QDialog::showEvent(event);
}

void TFDetailVajh::Print()
{
    // An empty list ends here with a message, and no report is started.
    if (MsDetail->rows().isEmpty())
        return ShowInfoMessage(report::NothingToPrintText());
    report::PrintWithTemplate(PrintJob());
}

report::TemplatePrintJob TFDetailVajh::PrintJob() const
{
    report::TemplatePrintJob job;
    job.baseReport = u"Detail_DVajh_pos"_s;
    job.dataSets.append({u"Detail"_s, MsDetail->rows(), {u"Price"_s}});
    // The printout carries the names, DtAccName and ChrName, where the labels on screen show the
    // codes.
    job.objectTexts = {
        {u"MAcc"_s, DtAccName}, {u"MCashier"_s, ChrName}, {u"Memo1"_s, u"جزئيات وجوه دريافتي صندوقدار"_s}};
    job.variables = {{u"ShowDate"_s, 0}};
    return job;
}

void TFDetailVajh::keyPressEvent(QKeyEvent* event)
{
    // Returning here keeps Ctrl+P from the base class; other keys, Esc included, are left to
    // QDialog.
    if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier)
        return Print();
    QDialog::keyPressEvent(event);
}
