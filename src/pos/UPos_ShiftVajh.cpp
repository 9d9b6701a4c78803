/*
 * Shows the settlement rows of one cashier at one station in one shift, and prints them on a
 * sheet. The caller fills the public key and name fields and then calls FormInit, which copies
 * them to the head boxes and loads the grid. Print hands the same fields to the free functions,
 * which read the rows again through rowsOf, so screen and sheet share one statement but not one
 * result.
 */
#include "UPos_ShiftVajh.h"

#include "PosGrids.h"

#include "core/report/TemplatePrint.h"
#include "core/ui/GridFooter.h"
#include "core/ui/PickerRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace shiftvajh
{

// The left join keeps a settlement row whose account code has no entry in Accounting_Code; its
// name is then null. The grid, kMoney and the sheet refer to the columns by these names.
const QString kShiftVajhSql = uR"sql(
    SELECT V.HandyGetAzChr, V.HandyPayToChr, V.SysNumberGetVajh, V.SysAmountGetVajh, V.SysAmountPayVajh,
        V.SysNumberPayVajh, V.SysFinalValue, V.ChrRealVajh, V.DiffValue, V.Cs_AccCode, TRIM(A.Acc_Name) AS Acc_Name
    FROM Pos_ShiftVajh V LEFT JOIN Accounting_Code A ON A.Acc_Code = V.Cs_AccCode
    WHERE V.PSh_HID = :S AND V.Ch_Code = :Ch AND V.Chr_Code = :Chr ORDER BY V.Cs_AccCode)sql"_s;

// Passed along with the print dataset as its money fields. The two SysNumber columns of the
// statement are not in the list.
const QStringList kMoney{u"HandyGetAzChr"_s, u"HandyPayToChr"_s, u"SysAmountGetVajh"_s, u"SysAmountPayVajh"_s,
                         u"SysFinalValue"_s, u"ChrRealVajh"_s,   u"DiffValue"_s};

// The three keys are bound as parameters, and together they select one cashier's rows. Without a
// match the result has no rows.
engine::ResultSet rowsOf(int shift, const QString& ch, const QString& chr)
{
    return posgrid::openList(kShiftVajhSql, {{u"S"_s, shift}, {u"Ch"_s, ch}, {u"Chr"_s, chr}});
}

} // namespace shiftvajh

// Printing is kept apart from building the job, so SettlementSheetJob can also be called on its
// own without anything being printed.
void PrintSettlementSheet(int shiftId, const QString& chCode, const QString& chrCode, const QString& chName,
                          const QString& chrName)
{
    report::PrintWithTemplate(SettlementSheetJob(shiftId, chCode, chrCode, chName, chrName));
}

// Reads the rows at the time of the call. Both codes come before both names, and all four are
// strings, so a swapped pair would still compile.
report::TemplatePrintJob SettlementSheetJob(int shiftId, const QString& chCode, const QString& chrCode,
                                            const QString& chName, const QString& chrName)
{
    report::TemplatePrintJob job;
    job.baseReport = u"Pos_ShiftVajh"_s;
    job.dataSets.append({u"ShiftVajh"_s, shiftvajh::rowsOf(shiftId, chCode, chrCode), shiftvajh::kMoney});
    // Typed values, never spliced into the template's expressions.
    job.variables = {{u"pShiftID"_s, shiftId},
                     {u"pCHCode"_s, chCode},
                     {u"pChrCode"_s, chrCode},
                     {u"pChName"_s, chName},
                     {u"pChrName"_s, chrName}};
    return job;
}

// Only builds the window; the boxes and the grid stay empty until FormInit.
TFPos_ShiftVajh::TFPos_ShiftVajh(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FPos_ShiftVajh"_s);
    setWindowTitle(u"تائيديه دريافت وجه صندوقداران"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    // Each caption is paired with the address of a member pointer, so the loop can create the box
    // and store it in the right member.
    const std::pair<const char*, QLineEdit**> fields[] = {{"کد ايستگاه :", &Cx_ChCode},
                                                          {"نام ايستگاه :", &Cx_ChName},
                                                          {"کد صندوقدار :", &Cx_ChrCode},
                                                          {"نام صندوقدار :", &Cx_ChrName},
                                                          {"شيفت :", &Cx_Shift}};
    int i = 0;
    for (const auto& [caption, box] : fields) {
        *box = new QLineEdit(this);
        (*box)->setReadOnly(true);
        // Two fields share a grid row, each taking two columns. The third field has i = 2: row 1,
        // caption in column 0 and box in column 1. The fourth has i = 3: row 1, columns 2 and 3.
        head->addWidget(new QLabel(QString::fromUtf8(caption), this), i / 2, (i % 2) * 2);
        head->addWidget(*box, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    layout->addLayout(head);
    constexpr auto money = gridkit::PickerRows::Kind::Money;
    MsVajh = new gridkit::PickerRows({{u"کد حساب"_s, u"Cs_AccCode"_s},
                                      {u"نام حساب"_s, u"Acc_Name"_s},
                                      {u"مبلغ محاسبه شده در سيستم"_s, u"SysAmountGetVajh"_s, money},
                                      {u"پرداخت دستی"_s, u"HandyPayToChr"_s, money},
                                      {u"دریافت دستی"_s, u"HandyGetAzChr"_s, money},
                                      {u"وجه برگشتی"_s, u"SysAmountPayVajh"_s, money},
                                      {u"مبلغ نهايي"_s, u"SysFinalValue"_s, money},
                                      {u"مبلغ صندوقدار"_s, u"ChrRealVajh"_s, money},
                                      {u"تفاوت مبلغ"_s, u"DiffValue"_s, money}},
                                     this);
    Grid = posgrid::makeGrid(this, u"cxGrid1"_s, MsVajh);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(Grid, 1);
    // The footer finds its columns through the field names, so reordering the grid columns above
    // needs no change here.
    auto* footer = new gridkit::GridFooter(*Grid, this);
    for (const QString& f : {u"ChrRealVajh"_s, u"DiffValue"_s, u"SysFinalValue"_s})
        footer->addSum(MsVajh->columnOfField(f), gridkit::SumKind::Money);
    layout->addWidget(footer);
    auto* bar = new QHBoxLayout;
    auto* print = new QPushButton(u"چاپ گزارش Ctrl+P"_s, this);
    connect(print, &QPushButton::clicked, this, &TFPos_ShiftVajh::Print);
    auto* exit = new QPushButton(u"بازگشت"_s, this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(print);
    bar->addWidget(exit);
    bar->addStretch();
    layout->addLayout(bar);
    resize(900, 420);
}

// The public fields must be set before this call. Calling it again after changing them loads the
// new rows.
void TFPos_ShiftVajh::FormInit()
{
    Cx_ChCode->setText(ChCode);
    Cx_ChName->setText(ChName);
    Cx_ChrCode->setText(ChrCode);
    Cx_ChrName->setText(ChrName);
    MsVajh->setRows(shiftvajh::rowsOf(ShiftId, ChCode, ChrCode));
}

void TFPos_ShiftVajh::Print()
{
    PrintSettlementSheet(ShiftId, ChCode, ChrCode, ChName, ChrName);
}

// The modifiers must be exactly Ctrl, so Ctrl+Shift+P does not print. Other keys go on to QDialog,
// where Escape closes the window.
void TFPos_ShiftVajh::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_P && event->modifiers() == Qt::ControlModifier)
        return Print();
    QDialog::keyPressEvent(event);
}
