// The service-invoice editor's correction: Insert copies the shown invoice (Create_View_FS), its lines
// change through the service-item dialogs (N_TmpBillS_Record adds, the rows of TmpD_FS are changed and
// removed in place, the database keeping the copy's totals), the discount, the tax and the party change
// on the copy, and Ctrl+S saves it over the invoice and its voucher (Correction_F_S), which drops the copy.
#include "UEditBill_S.h"
#include "UKalaS.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/LostIssue.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "server/engine/EngineError.h"
#include "server/invoices/services/ServiceInvoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

namespace srv = server::invoices;

// The working copy is read and changed in the active year's database, so every direct query and
// update of TmpH_FS and TmpD_FS below goes through this one connection.
engine::Connection& copyYear()
{
    return ActiveYearConnection().engineConnection();
}

// Blank or whitespace-only text becomes a null that still has the string type, other text is
// trimmed. The reference fields in SaveBillSCorrection depend on the null: their COALESCE would
// store an empty string but passes over a null.
QVariant serviceTextOrNull(const QString& text)
{
    return text.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text.trimmed());
}

// Amounts typed by the user are cut to whole units before they are stored, with halves going up:
// 1250.5 becomes 1251.
Currency serviceWholeRials(Currency c)
{
    return c.round(0, Rounding::HalfUp);
}

// Shared by the local check before a save and by the server's own "no lines" answer, so both tell
// the user the same thing: to drop every line, cancel the invoice instead.
QString noLinesText()
{
    return u"هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام فاکتور لطفا\" از کليد ابطال "
           u"استفاده نماييد"_s;
}

// When the form sits in an MDI frame the frame is closed, and the form goes with it; a form
// standing alone is closed directly.
void closeServiceCopyEditor(QWidget* form)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        frame->close();
    else
        form->close();
}

} // namespace

// Turns the shown invoice into an editable copy. The tests that need no copy come first, so a
// closed year, a missing right or a fixed voucher leaves nothing behind on the server. Only after
// Create_View_FS has answered with a copy number is the form switched over. Returns false with the
// form still in viewing mode on any refusal.
bool TFEditBill_S::StartCorrection()
{
    if (!dxButton3->isEnabled() || m_headerId == 0)
        return false;
    if (FDM0 && !FDM0->ThisYearIsActive) {
        ShowInfoMessage(ClosedYearText());
        return false;
    }
    // Sale and purchase have separate rights, so the kind of the form picks which of the two sets
    // must contain the edit right.
    if (!(sale() ? CurrentAccess.F_FO_Services : CurrentAccess.F_KH_Services)
             .contains(TypeAmaliat::FA_Edit)) {
        ShowInfoMessage(NoRightText());
        return false;
    }
    if (voucherFixed())
        return false;
    const auto outcome = CallServer(
        {QLatin1String(kFormName),
         u"Create_View_FS;1"_s,
         {{u"Nu_FS"_s, Edit1->text().trimmed().toLongLong()}, {u"FS_Kind"_s, Selected_FS_Kind}}},
        Refusals<>{
            {{srv::ServiceCopyFailed, u"خطا در هنگام ايجاد نمايش فاکتور"_s},
             {srv::ServiceCopyVoucherFixed,
              u"سند فاکتور مورد نظر صادر شده است.\rشما قادر به ويرايش اطلاعات اين فاکتور نيستيد!"_s},
             {srv::ServiceCopyNoLines, u"فاکتور مورد نظر فاقد اطلاعات است"_s},
             {srv::ServiceCopyNoInvoice, u"شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"_s}},
            u"خطا در هنگام ايجاد نمايش فاکتور"_s});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        // A refusal by the procedure means the shown invoice can't be corrected as it stands, so
        // the form is emptied and waits for another number. Other failures leave the invoice on
        // screen.
        if (outcome.refused) {
            ClearForm();
            Edit1->setFocus();
        }
        return false;
    }
    // A nonzero TmpID_Edit_FS is what the other methods here take as "a correction is open"; they
    // return at once while it is 0.
    TmpID_Edit_FS = outcome.returnValue();
    Label4->setText(QString::number(TmpID_Edit_FS));
    // The bold font and the hand cursor only show that the party can be changed. The right itself
    // is tested again in Label12DblClick.
    if (HasGroupWorkFlag(GroupWorkFlag::GW_CanChangeTarafFactor)) {
        QFont bold = Label12->font();
        bold.setBold(true);
        Label12->setFont(bold);
        Label12->setCursor(Qt::PointingHandCursor);
    }
    CanSelectGuy = true;
    // Filling the boxes from the copy is not an edit by the user. While m_quiet is set,
    // totalChanged returns early, so ChangeDetail stays as it was and the save button is not
    // enabled by the loading.
    m_quiet = true;
    RefreshTotals();
    // The copy's note and description, once: later re-reads keep what the user typed.
    const engine::ResultSet h = copyYear().query(
        uR"sql(SELECT FS_Note, FS_Desc FROM TmpH_FS WHERE FS_Id = :T)sql"_s, {{u"T"_s, TmpID_Edit_FS}});
    if (!h.isEmpty()) {
        cxTextEdit1->setText(h.rows[0][0].toString());
        cxDesc->setPlainText(h.rows[0][1].toString());
    }
    readCopyLines();
    Edit1Change();
    m_quiet = false;
    setCorrectionControls(true);
    cxTextEdit1->setEnabled(true);
    cxTextEdit1->setFocus();
    dxButton2->setEnabled(true);
    ShowInfoMessage(
        u"هم اکنون شما ميتوانيد محتويات فاکتور را تغيير دهيد\rفراموش نکنيد که بعد از اتمام، تغييرات "
        u"را ذخيره نماييد وگرنه تغييرات لحاظ نميگردد"_s);
    // This button now saves and prints, so it stays off until something has changed; totalChanged
    // or a new party account enables it together with the save button.
    dxButton4->setEnabled(false);
    dxButton4->setText(u"ذخيره و چاپ"_s);
    {
        // The box is set to match the copy: ticked when the copy carries tax. Its signal is
        // blocked because this only shows the stored state; running taxToggled here would
        // overwrite the tax and duty of the copied lines.
        const QSignalBlocker quiet(Chk_AutoCalcTax);
        Chk_AutoCalcTax->setChecked(boxAmount(Cx_Tax) > Currency());
    }
    // SaveBillSCorrection sends the number in this box as the invoice to replace, so it must not
    // change while the copy is open.
    Edit1->setReadOnly(true);
    dxButton3->setEnabled(false);
    return true;
}

// Switches between viewing and correcting. Browsing is the opposite of the rest: it is off during
// a correction, because moving to another invoice would part the screen from the copy being
// edited.
void TFEditBill_S::setCorrectionControls(bool on)
{
    for (QPushButton* b : Browse)
        b->setEnabled(!on);
    for (QWidget* w : std::initializer_list<QWidget*>{LookupMH, CxPersentTakhfif, cxFactorTakhfif,
                                                      Chk_AutoCalcTax, RzToolButton1, cxTextEdit2})
        w->setEnabled(on);
    for (QPushButton* b : LineCommands)
        b->setEnabled(on);
    for (QLineEdit* e : {cx_RefNu, Cx_RefDate, cx_RefNote})
        e->setReadOnly(!on);
}

// Reloads the grid from the copy and picks the selected line. K_SumPrice is the line's net with
// tax and duty: a gross of 1,000 less 100 discount plus 60 tax and 30 duty shows 990. The joins
// are inner, so a line whose item or unit no longer exists is not listed and not counted by
// lineCount.
void TFEditBill_S::readCopyLines(double positionOn)
{
    m_lines->setRows(copyYear().query(uR"sql(
        SELECT D.D_FS_RowId AS K_RowID, D.Ks_Code AS K_Code, D.Ks_Note AS K_Note, U.Name AS UName,
            D.Ks_Qty AS K_Qty, D.Ks_Price AS K_Price, D.Ks_Takhfif AS K_Takhfif, D.Ks_Tax AS K_Tax,
            D.Ks_Duty AS K_Duty, (D.Ks_SumPrice - D.Ks_Takhfif) + D.Ks_Tax + D.Ks_Duty AS K_SumPrice,
            D.Ks_Desc AS K_Desc
        FROM TmpD_FS D JOIN KalaS K ON K.Ks_Code = D.Ks_Code JOIN Unit1 U ON U.U_Code1 = K.Ks_UCode
        JOIN TmpH_FS H ON H.FS_Id = D.D_FS_Id
        WHERE H.FS_Id = :T AND H.FS_Kind = :K ORDER BY D.D_FS_RowId)sql"_s,
                                      {{u"T"_s, TmpID_Edit_FS}, {u"K"_s, Selected_FS_Kind}}));
    // Rows come in row id order, so the default is the last line. A given positionOn moves the
    // selection to that row id if it is found. With an empty grid the index stays -1 and nothing
    // is selected.
    int row = lineCount() - 1;
    if (positionOn != 0)
        for (int r = 0; r < lineCount(); ++r)
            if (qint64(lineValue(r, u"K_RowID"_s).toDouble()) == qint64(positionOn))
                row = r;
    if (row >= 0)
        Tv_S->selectRow(row);
}

// Shows the totals as the database holds them for the copy, without computing them from the grid.
// Call it after each change to the lines or the discount. If the copy's header is not found, the
// boxes keep their old values.
void TFEditBill_S::RefreshTotals()
{
    if (TmpID_Edit_FS == 0)
        return;
    const engine::ResultSet h = copyYear().query(uR"sql(
        SELECT FS_Items, FS_SumPrice, FS_Takhfif, Fs_Sum_Tax, FS_KTakhfif, FS_TotPrice FROM TmpH_FS
        WHERE FS_Id = :T AND FS_Kind = :K)sql"_s,
                                                 {{u"T"_s, TmpID_Edit_FS}, {u"K"_s, Selected_FS_Kind}});
    if (h.isEmpty())
        return;
    const engine::Row& r = h.rows[0];
    Label16->setText(r[0].toString());
    cxSumPrice->setText(gridkit::moneyValueOf(r[1]).formatGrouped());
    const Currency discount = gridkit::moneyValueOf(r[2]);
    // The discount box is also where the user types, so it is rewritten only when its amount
    // differs from the stored one; text that already means the same amount is left as typed. The
    // blocked signal keeps this write from counting as a new entry.
    if (boxAmount(cxFactorTakhfif) != discount) {
        const QSignalBlocker quiet(cxFactorTakhfif);
        cxFactorTakhfif->setText(discount.toString());
    }
    Cx_Tax->setText(gridkit::moneyValueOf(r[3]).formatGrouped());
    // Line discounts and the invoice discount are shown as one sum: 300 on the lines and 200 on
    // the invoice give 500.
    cxSumTakhfif->setText((gridkit::moneyValueOf(r[4]) + discount).formatGrouped());
    cxTotPrice->setText(gridkit::moneyValueOf(r[5]).formatGrouped());
}

// Marks the correction as changed and opens both ways of saving. It does nothing when no copy is
// open or while StartCorrection is filling the form.
void TFEditBill_S::totalChanged()
{
    if (TmpID_Edit_FS == 0 || m_quiet)
        return;
    ChangeDetail = true;
    dxButton5->setEnabled(true);
    dxButton4->setEnabled(true);
}

// Returns the tax and hands the duty back through the last parameter. With the automatic tax box
// off both are zero, so changing a line then also writes zero over the tax and duty it had.
Currency TFEditBill_S::lineTax(const QString& code, Currency discount, Currency price, double qty,
                               Currency& duty) const
{
    duty = Currency();
    if (!Chk_AutoCalcTax->isChecked())
        return Currency();
    const TaxDuty t = CalcGroupTaxDuty(code, discount, price, qty);
    duty = t.duty;
    return t.tax;
}

// The line dialog for `item` (a row of ReadServiceItems); a new line when rowId is 0, else the line `line`
// (a row of the grid) changed. True when a line was written.
bool TFEditBill_S::lineDialog(const engine::Row& item, double rowId, const engine::Row* line)
{
    const TFS_Kind k = sale() ? FS_FO : FS_KH;
    // The dialog works on a row laid out as code, name, group, unit, description, sale price,
    // purchase price (0 to 6). AddLine and searchFieldLetter must build their rows in this order.
    TFSelectKalaS d(k, this);
    d.setWindowTitle(sale() ? u"انتخاب كالا جهت فروش خدمات"_s : u"انتخاب كالا جهت خريد خدمات"_s);
    d.TmpFactorSId = TmpID_Edit_FS;
    d.RecordSId = rowId;
    d.Ks_Code->setText(item.value(0).toString());
    d.Ks_Name->setText(item.value(1).toString());
    d.Ks_Unit->setText(item.value(3).toString());
    // Both prices are shown masked.
    d.Ks_PrFo->setText(QString(gridkit::moneyValueOf(item.value(5)).formatGrouped().size(), u'%'));
    d.Ks_PrKh->setText(QString(gridkit::moneyValueOf(item.value(6)).formatGrouped().size(), u'%'));
    const QString desc = item.value(4).toString();
    // An item without a description gets its name as the line's note, so the note starts filled
    // in.
    d.setNote(desc.isEmpty() ? item.value(1).toString() : desc);
    d.Ks_Price->setText(QString::number(gridkit::moneyValueOf(item.value(sale() ? 5 : 6)).truncatedUnits()));
    // For a change, the line's own values replace the item's defaults just set. They are read from
    // the grid's current row, not from `line`, which only tells that a line is being changed; so
    // the selection must still be on the line that rowId names.
    if (line) {
        const int row = currentLine();
        d.Ks_Qty->setText(lineValue(row, u"K_Qty"_s).toString());
        d.Ks_Price->setText(
            QString::number(gridkit::moneyValueOf(lineValue(row, u"K_Price"_s)).truncatedUnits()));
        d.Ks_Takhfif->setText(
            QString::number(gridkit::moneyValueOf(lineValue(row, u"K_Takhfif"_s)).truncatedUnits()));
        d.setNote(lineValue(row, u"K_Note"_s).toString());
        d.Ks_Desc->setPlainText(lineValue(row, u"K_Desc"_s).toString());
    }
    if (ModalRunner::exec(d) != 1)
        return false;
    const QString code = item.value(0).toString();
    // Price and discount are rounded before the tax is worked out, so the tax belongs to exactly
    // the amounts that are stored.
    const Currency price = serviceWholeRials(d.price()), discount = serviceWholeRials(d.discount());
    const double qty = d.quantity();
    Currency duty;
    const Currency tax = lineTax(code, discount, price, qty, duty);
    if (rowId == 0) {
        // A server error here goes on to the application's handler.
        const CallOutcome added = RunServerCallOrThrow({QLatin1String(kFormName),
                                                        u"N_TmpBillS_Record;1"_s,
                                                        {{u"D_FS_Id"_s, TmpID_Edit_FS},
                                                         {u"Ks_Code"_s, code},
                                                         {u"Ks_Qty"_s, qty},
                                                         {u"Ks_Price"_s, QVariant::fromValue(price)},
                                                         {u"Ks_Takhfif"_s, QVariant::fromValue(discount)},
                                                         {u"Ks_Note"_s, d.Ks_Note->text().trimmed()},
                                                         {u"Ks_Desc"_s, d.Ks_Desc->toPlainText().trimmed()},
                                                         {u"Ks_Tax"_s, QVariant::fromValue(tax)},
                                                         {u"Ks_Duty"_s, QVariant::fromValue(duty)},
                                                         {u"Id_NIR"_s, 0.0}}});
        if (added.returnValue() != srv::ServiceLineAdded) {
            ShowInfoMessage(u"Error In Insert Record To Temp Factor_khadamat"_s);
            readCopyLines();
        } else {
            // Id_NIR comes back with the new line's row id, which puts the selection on the line
            // just added.
            readCopyLines(added.output(u"Id_NIR"_s).toDouble());
        }
        RefreshTotals();
        return added.returnValue() == srv::ServiceLineAdded;
    }
    try {
        // The row id is paired with the copy's id, so the update can reach only a line of this
        // copy.
        copyYear().exec(uR"sql(
            UPDATE TmpD_FS SET Ks_Qty = :Q, Ks_Price = :P, Ks_Takhfif = :D, Ks_Note = :Note, Ks_Desc = :Desc,
                Ks_Tax = :Tax, Ks_Duty = :Duty
            WHERE D_FS_RowId = :R AND D_FS_Id = :T)sql"_s,
                        {{u"Q"_s, qty},
                         {u"P"_s, price.raw()},
                         {u"D"_s, discount.raw()},
                         {u"Note"_s, serviceTextOrNull(d.Ks_Note->text())},
                         {u"Desc"_s, serviceTextOrNull(d.Ks_Desc->toPlainText())},
                         {u"Tax"_s, tax.raw()},
                         {u"Duty"_s, duty.raw()},
                         {u"R"_s, qint64(rowId)},
                         {u"T"_s, TmpID_Edit_FS}});
    } catch (const engine::EngineError& e) {
        LogFormError(QLatin1String(kFormName), e);
        ShowInfoMessage(u"ايجاد خطا\n"_s + e.nativeCode());
        readCopyLines(rowId);
        return false;
    }
    ShowInfoMessage(u"اطلاعات مورد نظر شما اصلاح  گرديد"_s);
    readCopyLines(rowId);
    RefreshTotals();
    return true;
}

// With a code, the item is looked up among the services of this kind and its dialog opens
// directly; the code must match exactly once the stored one is trimmed. An unknown code stays
// selected in the search box for retyping. Without a code the user chooses from the picker.
void TFEditBill_S::AddLine(const QString& code)
{
    if (TmpID_Edit_FS == 0)
        return;
    const TFS_Kind k = sale() ? FS_FO : FS_KH;
    if (!code.isEmpty()) {
        for (const engine::Row& item : ReadServiceItems(k).rows)
            if (item.value(0).toString().trimmed() == code) {
                lineDialog(item, 0, nullptr);
                return;
            }
        ShowInfoMessage(u"كالاي مورد نظر يافت نشد"_s);
        cxTextEdit2->selectAll();
        return;
    }
    TFSearchKalaS picker(k, this);
    if (ModalRunner::exec(picker) != 1)
        return;
    const int row = picker.currentRow();
    engine::Row item;
    for (const char* f : {"Ks_Code", "Ks_Name", "Ks_GName", "Name", "Ks_Desc", "Ks_PrFo", "Ks_PrKh"})
        item << picker.rows().value(row, QLatin1String(f));
    lineDialog(item, 0, nullptr);
}

// Removes the selected line from the copy after a confirmation; the issued invoice is untouched
// until the save. The row id must be read before readCopyLines, which reloads the grid and moves
// the selection to the last line.
void TFEditBill_S::RemoveLine()
{
    const int row = currentLine();
    if (TmpID_Edit_FS == 0 || row < 0)
        return;
    if (AskMessage(u"آيا مطمئن به حذف اين کالا از فاکتور هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    copyYear().exec(uR"sql(DELETE FROM TmpD_FS WHERE D_FS_RowId = :R AND D_FS_Id = :T)sql"_s,
                    {{u"R"_s, qint64(lineValue(row, u"K_RowID"_s).toDouble())}, {u"T"_s, TmpID_Edit_FS}});
    readCopyLines();
    // No line left: no invoice discount either.
    if (lineCount() == 0 && boxAmount(cxFactorTakhfif) != Currency())
        cxFactorTakhfif->setText(u"0"_s);
    RefreshTotals();
}

// The line stores only its item's code, so the item is looked up again for the dialog's name, unit
// and prices. If the item is no longer among the services of this kind, the line can't be changed
// here, though RemoveLine still works on it.
void TFEditBill_S::EditLine()
{
    const int row = currentLine();
    if (TmpID_Edit_FS == 0 || row < 0)
        return;
    const QString code = lineValue(row, u"K_Code"_s).toString().trimmed();
    for (const engine::Row& item : ReadServiceItems(sale() ? FS_FO : FS_KH).rows)
        if (item.value(0).toString().trimmed() == code) {
            // An empty row is enough: lineDialog tests only whether the pointer is set and takes
            // the values from the grid.
            const engine::Row line;
            lineDialog(item, lineValue(row, u"K_RowID"_s).toDouble(), &line);
            return;
        }
    ShowInfoMessage(u"گزينه مورد اصلاح حذف شده است"_s);
}

void TFEditBill_S::searchFieldEnter()
{
    const QString code = cxTextEdit2->text().trimmed();
    if (code.isEmpty())
        return;
    AddLine(code);
}

// Opens the picker when a letter is typed in the search field. The ItemSearchKind option decides
// where the letter goes: 1 searches by name, 3 fills the filter box, and with other values the
// picker opens without it.
void TFEditBill_S::searchFieldLetter(const QString& letter)
{
    if (TmpID_Edit_FS == 0)
        return;
    const TFS_Kind k = sale() ? FS_FO : FS_KH;
    TFSearchKalaS picker(k, this);
    // KindOfSearchKala: G 0, N 1, C 2, F 3.
    const quint8 how = CoOptions.ItemSearchKind;
    if (how == 1) {
        picker.Edit1->setText(letter);
        picker.searchBy(u"Ks_Name"_s, letter);
    } else if (how == 3) {
        picker.Ed_Filter->setText(letter);
    }
    if (ModalRunner::exec(picker) == 1) {
        const int row = picker.currentRow();
        engine::Row item;
        for (const char* f : {"Ks_Code", "Ks_Name", "Ks_GName", "Name", "Ks_Desc", "Ks_PrFo", "Ks_PrKh"})
            item << picker.rows().value(row, QLatin1String(f));
        lineDialog(item, 0, nullptr);
    }
    picker.rows().clearFilter();
    // The field is emptied and gets the focus back whether or not an item was chosen, ready for
    // the next search.
    cxTextEdit2->clear();
    cxTextEdit2->setFocus();
}

// Turns a percentage into an invoice discount on the gross sum. Text that is no number, or one
// outside 0 to 100, is reset to 0 with a message. An empty box, a zero percentage or a zero gross
// leaves the discount amount as it is.
void TFEditBill_S::percentChanged()
{
    bool ok = false;
    const double percent = CxPersentTakhfif->text().trimmed().toDouble(&ok);
    if (!CxPersentTakhfif->text().trimmed().isEmpty() && (!ok || percent < 0 || percent > 100)) {
        CxPersentTakhfif->setText(u"0"_s);
        ShowInfoMessage(u"محدوديت درصد مابين 0 و99.9 مي باشد"_s);
        return;
    }
    const Currency gross = boxAmount(cxSumPrice);
    if (percent == 0 || gross == Currency())
        return;
    // Rounded to a whole amount, halves up: 7.5 percent of 1,234,567 is 92,592.525 and gives
    // 92,593.
    const Currency amount =
        Currency::fromDouble(gross.toDouble() * percent / 100.0, Rounding::HalfUp).round(0, Rounding::HalfUp);
    cxFactorTakhfif->setText(amount.toString(0));
}

// Writes the typed discount to the copy's header at once and shows the resulting totals. The box
// is enabled only while correcting, so text put there during viewing is ignored. A negative amount
// is refused and the copy keeps its last discount.
void TFEditBill_S::discountChanged()
{
    if (!cxFactorTakhfif->isEnabled() || TmpID_Edit_FS == 0)
        return;
    const Currency amount = boxAmount(cxFactorTakhfif);
    if (amount.isNegative()) {
        ShowInfoMessage(u"مبلغ تخفيف نمي توان کوچکتر از صفر باشد"_s);
        return;
    }
    copyYear().exec(uR"sql(UPDATE TmpH_FS SET FS_Takhfif = :D WHERE FS_Id = :T)sql"_s,
                    {{u"D"_s, serviceWholeRials(amount).raw()}, {u"T"_s, TmpID_Edit_FS}});
    RefreshTotals();
}

// Shows or hides the tax and duty columns, then rebuilds both values for the whole copy. With no
// copy or no lines only the columns change.
void TFEditBill_S::taxToggled(bool on)
{
    Tv_S->setColumnHidden(2, !on);
    Tv_S->setColumnHidden(3, !on);
    if (TmpID_Edit_FS == 0 || lineCount() == 0)
        return;
    const engine::Params copy{{u"T"_s, TmpID_Edit_FS}};
    // Everything is set to zero first. That alone is the result when the box is turned off, and
    // when it is turned on it leaves untaxed items at zero, since the loop below visits only items
    // marked as taxed.
    copyYear().exec(uR"sql(UPDATE TmpD_FS SET Ks_Tax = 0, Ks_Duty = 0 WHERE D_FS_Id = :T)sql"_s, copy);
    if (on) {
        // Only items with their own rates, on the line's net value, each truncated to whole rials.
        const engine::ResultSet lines = copyYear().query(uR"sql(
            SELECT D.D_FS_RowId, D.Ks_SumPrice - D.Ks_Takhfif, K.Ks_TaxRate, K.Ks_DutyRate
            FROM TmpD_FS D JOIN KalaS K ON K.Ks_Code = D.Ks_Code
            WHERE D.D_FS_Id = :T AND K.Ks_HasTax = 1)sql"_s,
                                                         copy);
        for (const engine::Row& l : lines.rows) {
            const Currency net = gridkit::moneyValueOf(l[1]);
            // Truncated, not rounded: a net of 1,255 at 9 percent is 112.95 and gives 112. Tax and
            // duty are cut separately, each from its own rate.
            const auto part = [&](const QVariant& rate) {
                return Currency::fromUnits(qint64(std::trunc(net.toDouble() * rate.toDouble() / 100.0)));
            };
            copyYear().exec(
                uR"sql(UPDATE TmpD_FS SET Ks_Tax = :Tax, Ks_Duty = :Duty WHERE D_FS_RowId = :R)sql"_s,
                {{u"Tax"_s, part(l[2]).raw()}, {u"Duty"_s, part(l[3]).raw()}, {u"R"_s, l[0]}});
        }
    }
    readCopyLines();
    RefreshTotals();
}

// Changes the party on the form only: the labels and AccCode. The copy is not written; the new
// account reaches the server when SaveBillSCorrection sends Label27. Cancelling the picker or
// failing a check leaves the old party in place.
void TFEditBill_S::Label12DblClick()
{
    if (!HasGroupWorkFlag(GroupWorkFlag::GW_CanChangeTarafFactor) || !CanSelectGuy) {
        ShowInfoMessage(u"شما دسترسي براي تغيير طرف فاکتور نداريد."_s);
        return;
    }
    if (AskMessage(u"آيا ميخواهيد طرف مقابل فاكتور  را تغيير دهيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.Demand_Code_On = PCode_Tarafe_Hesab;
    request.PartyKindFilter = sale() ? PKF_Buyers : PKF_Sellers;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    if (!answer.available || answer.modalResult != CPR_OK)
        return;
    const TTarafHesabValue& th = answer.Selected_TH;
    switch (th.TH_SelectedKind) {
    case SK_NonSelected:
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        return;
    case SK_GuyCode: {
        // A chosen person is checked on the server before any label changes, so an unknown code or
        // a failed call can't leave a half-changed party on screen.
        const auto review = RunServerCallWithLog(
            {QLatin1String(kFormName), u"usp_Guy_ReView;1"_s, {{u"Guy_Code"_s, th.TH_Code}}},
            [](const engine::EngineError& e) { LogFormError(QLatin1String(kFormName), e); });
        if (review.failed()) {
            ShowInfoMessage(DbOperationErrorText());
            return;
        }
        if (review.returnValue() == -1) {
            ShowInfoMessage(u"کد شخص يا شرکت مورد نظر صحيح نمي باشد"_s);
            return;
        }
        Label27->setText(th.TH_Dem_AccCode);
        Label12->setText(th.TH_Name);
        Label11->setText(th.TH_Code);
        Label19->setText(th.TH_Tell);
        Label32->setText(th.TH_Credit);
        Label14->setText(th.TH_Addr);
        break;
    }
    // A plain account has no person behind it, so the code, phone, address and credit are cleared.
    // Old values left here would make CheckPartyCredit test the previous party.
    case SK_AccCode:
        Label27->setText(th.TH_Dem_AccCode);
        Label12->setText(th.TH_Name);
        for (QLabel* l : {Label11, Label19, Label14, Label32})
            l->clear();
        break;
    default:
        Label27->setText(th.TH_Dem_AccCode);
        Label12->setText(th.TH_Name);
        Label11->setText(th.TH_Code);
        Label19->setText(th.TH_Tell);
        Label32->clear();
        Label14->setText(th.TH_Addr);
        break;
    }
    // The comparison must come before AccCode is overwritten. Choosing the same account again does
    // not enable the save buttons.
    if (Label27->text().trimmed() != AccCode) {
        dxButton5->setEnabled(true);
        dxButton4->setEnabled(true);
    }
    AccCode = Label27->text().trimmed();
}

// Tells whether the save may go on. Only a sale to a party with a code and a nonzero credit is
// tested; a purchase, or an empty, zero or unreadable credit, passes at once. The test uses the
// total on screen, so RefreshTotals must have run first.
bool TFEditBill_S::CheckPartyCredit()
{
    const QString creditText = Label32->text().trimmed();
    const Currency shown = Currency::parse(creditText).value_or(Currency());
    if (!sale() || creditText.isEmpty() || shown == Currency() || Label11->text().trimmed().isEmpty())
        return true;
    engine::ResultSet rows;
    try {
        rows =
            copyYear().selectFunction(u"G_HaveCredit"_s, {{u"G_Code"_s, Label11->text().trimmed()},
                                                          {u"Today"_s, DateToSolarStr(QDate::currentDate())},
                                                          {u"NewBedeh"_s, boxAmount(cxTotPrice).raw()}});
    } catch (const engine::EngineError& e) {
        LogFormError(QLatin1String(kFormName), e);
        rows = {};
    }
    // A failed call and an empty result both count as 2, "could not be worked out", which lets the
    // save go on after a message. An answer of 0 means the credit is too small and leaves the
    // decision to the user; other answers pass silently.
    const int answer = rows.isEmpty() ? 2 : rows.value(0, u"HaveCredit"_s).toInt();
    if (answer == 2) {
        ShowInfoMessage(
            u"خطا در محاسبه اعتبار اشخاص\rبخاطر رويکرد خطا در محاسبه اعتبار ، شخص با اعتبار در نظر "
            u"گرفته ميشود"_s);
        return true;
    }
    if (answer == 0)
        return AskMessage(
                   u"اعتبار شخص مورد نظر کمتر از مبلغ بدهي او پس از ثبت اين فاکتور است\rايا هنوز هم مايل "
                   u"به ثبت فاکتور هستيد"_s,
                   MsgConfirmation, MbYesNo) == MrYes;
    return true;
}

// Saves in three steps: check the form, write the header fields to the copy, then have
// Correction_F_S put the copy in place of the invoice. A false return leaves TmpID_Edit_FS set, so
// the correction can usually go on after the cause is put right.
bool TFEditBill_S::SaveBillSCorrection(bool print)
{
    if (TmpID_Edit_FS == 0)
        return false;
    if (lineCount() == 0) {
        ShowInfoMessage(noLinesText());
        return false;
    }
    if (Label27->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"فاکتوري که براي اصلاح انتخاب کرديد طرف حساب نداره؟ مگه ميشه؟"_s);
        return false;
    }
    if (Edit1->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"لطفا\" شماره فاکتور را وارد نماييد"_s);
        return false;
    }
    const Currency discount = boxAmount(cxFactorTakhfif);
    // Equality is refused too: a discount of 5,000 on a gross of 5,000 does not pass, and neither
    // does a zero gross with no discount.
    if (discount >= boxAmount(cxSumPrice)) {
        ShowInfoMessage(u"تخفيف فاکتور نمي تواند از خود مبلغ فاکتور بيشتر باشد"_s);
        return false;
    }
    const QString refDate = Cx_RefDate->text().trimmed();
    // Note and description are replaced even when emptied, but the reference fields are kept when
    // their box is blank: COALESCE falls back to the stored value. A date that is not a valid
    // solar date is sent as null and so keeps the old one as well.
    copyYear().exec(uR"sql(
        UPDATE TmpH_FS SET FS_Takhfif = :D, FS_Note = :Note, FS_Desc = :Desc,
            RefNu = COALESCE(:RefNu, RefNu), RefNote = COALESCE(:RefNote, RefNote),
            RefDate = COALESCE(:RefDate, RefDate)
        WHERE FS_Id = :T)sql"_s,
                    {{u"D"_s, discount > Currency() ? serviceWholeRials(discount).raw() : qint64(0)},
                     {u"Note"_s, serviceTextOrNull(cxTextEdit1->text())},
                     {u"Desc"_s, serviceTextOrNull(cxDesc->toPlainText())},
                     {u"RefNu"_s, serviceTextOrNull(cx_RefNu->text())},
                     {u"RefNote"_s, serviceTextOrNull(cx_RefNote->text())},
                     {u"RefDate"_s, IsValidSolarDate(refDate) ? QVariant(refDate)
                                                              : QVariant(QMetaType::fromType<QString>())},
                     {u"T"_s, TmpID_Edit_FS}});
    // The discount just written changes the copy's total, and the credit check reads that total
    // from its box.
    RefreshTotals();
    if (!CheckPartyCredit()) {
        // With this flag off, Label12DblClick refuses a further change of party.
        CanSelectGuy = false;
        return false;
    }
    const QString voucher = Label23->text().trimmed();
    const QString centre = LookupMH->currentData().toString().trimmed();
    const int session = LostIssueSession(ActiveYearConnection());
    // The procedure's refusal codes pass through this call as successes, so the switch further
    // down can give each its own message and focus. An outcome that did not succeed is therefore a
    // failure of the call itself.
    const auto outcome =
        CallServer({QLatin1String(kFormName),
                    u"Correction_F_S;1"_s,
                    {{u"FS_Id"_s, TmpID_Edit_FS},
                     {u"Nu_FS"_s, Edit1->text().trimmed().toLongLong()},
                     {u"FS_Kind"_s, Selected_FS_Kind},
                     {u"Nu_Sanad"_s, voucher},
                     {u"Acc_Taraf_FS"_s, Label27->text().trimmed()},
                     {u"ExpenseCenter"_s, centre.isEmpty() ? QVariant() : QVariant(centre)}}},
                   Refusals<>{{}, QString(), [](int) { return true; }});
    // A lost answer is no failure to tell: the server says whether the correction stands.
    const std::optional<TmpOutcome> lost = TellLostIssue(
        outcome, srv::ServiceCorrectionDoneAlready,
        {u"TmpServiceOutcome"_s, TmpID_Edit_FS, session, QLatin1String(kFormName), u"اصلاح فاکتور"_s});
    if (lost && !lost->issued())
        return false;
    if (!lost && !outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // Past this point a recovered answer is an issued one, so its voucher number stands in for the
    // return value that never arrived.
    const int code = lost ? lost->voucher.toInt() : outcome.returnValue();
    // Success is a voucher number, or -1 for an invoice without one; every other answer is a refusal.
    const bool saved = lost || code > 0 || (code == srv::kServiceNoVoucher && voucher == u"-1"_s);
    if (!saved) {
        CanSelectGuy = false;
        switch (code) {
        case srv::ServiceCorrectionFailed:
            ShowInfoAndFocus(u"خطا در هنگام اصلاح فاکتور"_s, Edit1);
            break;
        case srv::ServiceCorrectionBadLine:
            ShowInfoAndFocus(
                u"کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن صفر است!\rبراي صدور فاکتور تمامي "
                u"کالاها بايد داراي مقدار و مبلغ بزرگتر از صفر باشند"_s,
                Tv_S);
            break;
        case srv::ServiceCorrectionHeldElsewhere:
            ShowInfoAndFocus(u"اين فاکتور در ايستگاه ديگري باز است و در حال ويرايش مي باشد"_s, Edit1);
            break;
        case srv::ServiceCorrectionAccountsMissing:
            ShowInfoMessage(u"کدهاي حسابداري جهت صدور فاکتور خدمات به درستي براي سيستم تعريف نشده است\rلطفاً "
                            u"ابتدا کدهاي مورد نياز را در قسمت تنظيمات برنامه به سيستم معرفي نماييد."_s);
            // The form closes without asking again; closing drops the copy.
            dxButton5->setEnabled(false);
            // With m_closing set the form is already on its way out, so it is not told to close a
            // second time.
            if (!m_closing)
                closeServiceCopyEditor(this);
            break;
        case srv::ServiceCorrectionNoLines:
            ShowInfoAndFocus(noLinesText(), Tv_S);
            break;
        case srv::ServiceCorrectionVoucherFixed:
            ShowInfoAndFocus(u"سند حاوي فاکتور صادر شده است. شما قادر به حذف فاکتور نيستيد"_s, Edit1);
            break;
        case srv::ServiceCorrectionNoInvoice:
            ShowInfoAndFocus(u"شماره فاکتور اصلاحي اشتباه است و قبلا\" فاکتوري با اين شماره ثبت نشده است"_s,
                             Edit1);
            break;
        default:
            ShowInfoAndFocus(u"خطا در هنگام اصلاح فاکتور"_s, Edit1);
            break;
        }
        return false;
    }
    ShowInfoMessage(u"فاکتور مورد نظر اصلاح شد\rشماره سند  = "_s + QString::number(code));
    // The procedure dropped the copy with the save and wrote the activity row.
    ChangeDetail = false;
    TmpID_Edit_FS = 0;
    Label4->clear();
    dxButton5->setEnabled(false);
    if (print)
        PrintInvoice();
    if (!m_closing)
        closeServiceCopyEditor(this);
    return true;
}

} // namespace invoices
