/*
 * Carries an item from the search box to a line of a temporary invoice. The key handler hands
 * typed input to the caller, a code look-up finds the item, and the quantity dialog is filled from
 * it before the repeat rule may load an earlier line into that dialog. The caller runs the dialog
 * and writes the line, then has the variant choices attached to the new row. No request state is
 * kept here: the invoice id and codes are passed in.
 */
#include "OzRequestLines.h"

#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "stock/StockCommon.h"
#include "stock/USelectKalaToGhabz.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace outlet
{

void keepRequestGridLayout(stock::StockGrid& grid, const QList<stock::StockColumn>& columns,
                           const QString& formName)
{
    static const QString suffix = u"cxGrid1"_s;
    QStringList keys;
    for (const stock::StockColumn& c : columns)
        keys << c.field;
    gridkit::setColumnKeys(grid, keys);
    // Columns are fitted to the grid only when no stored layout was restored, since fitting would
    // override the user's own widths.
    grid.setFitColumns(!gridkit::restoreGridLayout(grid, formName, suffix));
    grid.setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* store = new QAction(u"ذخيره تنظيمات نمايش اطلاعات"_s, &grid);
    // The static suffix needs no capture, while formName is copied because the action outlives
    // this call. With the grid as receiver and parent, the connection ends together with it.
    QObject::connect(store, &QAction::triggered, &grid,
                     [&grid, formName] { gridkit::storeGridLayout(grid, formName, suffix); });
    grid.addAction(store);
}

bool takeRequestSearchKey(const QKeyEvent& key, QWidget& grid, const std::function<void()>& entered,
                          const std::function<void(const QString&)>& letter)
{
    static const QString swallowed = u"!#$%()*+/@\\^|~"_s;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        entered();
        return true;
    }
    if (key.key() == Qt::Key_Up) {
        grid.setFocus();
        return true;
    }
    // Digits fall through to false and reach the box, so 1 then 2 builds "12" there; a letter is
    // handed on without being typed.
    const QString text = key.text();
    if (text.size() == 1 && swallowed.contains(text[0]))
        return true;
    if (text.size() == 1 && text[0].isLetter()) {
        letter(text);
        return true;
    }
    return false;
}

QString findWarehouseItem(const QString& aCode, const QString& code)
{
    // An empty code would otherwise match an item whose user code or barcode is blank.
    if (code.isEmpty())
        return {};
    return stock::yearScalar(uR"sql(
        SELECT I.K_Code FROM Inventory I JOIN KalaId K ON K.K_Code = I.K_Code
        WHERE I.A_Code = :A AND (K.K_Code = :C OR K.K_CodeUser = :C OR K.Barcode = :C) LIMIT 1)sql"_s,
                             {{u"A"_s, aCode}, {u"C"_s, code}})
        .toString()
        .trimmed();
}

bool fillRequestQtyDialog(stock::TFSelectKalaToGhabz& d, qint64 tmpId, stock::SelectedGhabzKind kind,
                          SF_kind documentKind, const QString& aCode, const QString& kCode, bool* inStockList)
{
    // The left join keeps an item that has no stock row and marks it 0 in the last column; an
    // unknown item or warehouse gives no row at all. Both refusals below come before the first
    // write to the dialog.
    const engine::ResultSet item = stock::yearRows(uR"sql(
        SELECT K.K_Name1, K.K_NuInBox, K.Point_Flag, K.Serial_flag, K.Exp_Flag, K.Model_Flag, K.K_HasDimension,
            K.K_Thickness, A.A_Name, CASE WHEN I.K_Code IS NULL THEN 0 ELSE 1 END
        FROM KalaId K JOIN AnbarId A ON A.A_Code = :A
            LEFT JOIN Inventory I ON I.A_Code = A.A_Code AND I.K_Code = K.K_Code
        WHERE K.K_Code = :K)sql"_s,
                                                   {{u"A"_s, aCode}, {u"K"_s, kCode}});
    if (item.isEmpty())
        return false;
    const engine::Row& k = item.rows[0];
    const bool listed = k[9].toInt() == 1;
    if (inStockList)
        *inStockList = listed;
    else if (!listed)
        return false;
    d.SelectedGhabzKind_ = kind;
    d.documentKind = documentKind;
    if (FDM1)
        FDM1->S_F_K = documentKind;
    d.TmpGhabzId = tmpId;
    d.Anbar_Code = aCode;
    d.SourceAnbarName = d.DestAnbarName = k[8].toString();
    d.SelectedKalaCode = kCode;
    d.SelectedKalaName = k[0].toString();
    d.K_NuInBox = k[1].toDouble();
    // Set before callers enter a quantity, so that a fractional value meets the right number of
    // decimals.
    if (k[2].toInt() == 1)
        d.setQuantityDecimals(3);
    d.cxHeader2->setEnabled(k[3].toInt() == 1);
    d.cxHeader3->setEnabled(k[4].toInt() == 1);
    d.cxHeader4->setEnabled(k[5].toInt() == 1);
    d.KalaHasDimension = k[6].toInt() == 1;
    d.setThickness(k[7].toDouble());
    return true;
}

// With a line of RowID 7 and quantity 5, action 1 answers 7 with `repeat` false and the dialog at
// 5. Action 2 answered Yes also gives 7, but `repeat` is true and the dialog is emptied, so
// callers must test `repeat` before using the answered row.
double applyRequestRepeatRule(stock::TFSelectKalaToGhabz& d, qint64 tmpId, const QString& aCode,
                              const QString& kCode, bool& repeat)
{
    repeat = true;
    const quint8 action = CoOptions.RepeatedItemAction; // A 0, N 1, Q 2
    if (action == 0)
        return 0;
    const engine::ResultSet line = stock::yearRows(uR"sql(
        SELECT RowID, K_Qty1, K_Height, K_Width, K_Num FROM TmpDFactor
        WHERE Id = :T AND A_Code = :A AND K_Code = :K AND K_Kind = 'F' ORDER BY RowID LIMIT 1)sql"_s,
                                                   {{u"T"_s, tmpId}, {u"A"_s, aCode}, {u"K"_s, kCode}});
    if (line.isEmpty())
        return 0;
    const engine::Row& l = line.rows[0];
    const double existingRow = l[0].toDouble();
    d.RecordId = existingRow;
    d.CxQty->setValue(l[1].toDouble());
    d.SelectedKalaEditQty = l[1].toDouble();
    d.CxHeight->setValue(l[2].toDouble());
    d.CxWidth->setValue(l[3].toDouble());
    d.CxNum->setValue(l[4].toDouble());
    d.Correct_Selected_Model = d.Correct_Selected_Exp = d.Correct_Selected_Serial = true;
    if (action == 1) {
        ShowInfoMessage(u"اين کالا قبلاَ انتخاب شده بود. بهتره مقادير قبلي را تغيير بدين"_s);
        repeat = false;
    } else if (AskMessage(u"اين کالا قبلا در فاکتور درج شده است . آيا مايليد دوباره درج کنيد ؟"_s, MsgWarning,
                          MbYesNo) == MrYes) {
        // The old line was loaded above, so its values, row id and variant marks are taken out
        // again for a fresh line.
        d.CxQty->setValue(0);
        d.CxHeight->setValue(0);
        d.CxWidth->setValue(0);
        d.CxNum->setValue(0);
        d.RecordId = 0;
        d.SelectedKalaEditQty = 0;
        d.Correct_Selected_Model = d.Correct_Selected_Exp = d.Correct_Selected_Serial = false;
    } else {
        repeat = false;
    }
    return existingRow;
}

// Needs the line to be inserted already, because its RowID is the parent that the choices are tied
// to.
void attachRequestLineVariants(const QString& formName, qint64 tmpId, const QString& aCode,
                               const QString& kCode, double rowId)
{
    for (const char* attach :
         {"Set_TmpModelRowId_ToParent;1", "Set_TmpExpRowId_ToParent;1", "Set_TmpSerialRowId_ToParent;1"})
        RunServerCall({formName,
                       QString::fromLatin1(attach),
                       {{u"TmpHeader_id"_s, tmpId},
                        {u"A_Code"_s, aCode},
                        {u"K_Code"_s, kCode},
                        {u"Parent_RowId"_s, rowId}}});
}

} // namespace outlet
