// The invoice editor's further commands: the transfer file of the lines, the Excel export of the line grid,
// the due-date averaging, the invoice's money receipt, the invoice search, the goods-name search, the payment
// link, the profit view, the column layout and the grid style.
#include "UEditBill.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/PersistedRecordset.h"
#include "core/data/UDM0.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/InvoiceEditorOperations.h"
#include "core/ui/ListRows.h"
#include "core/ui/UShareFormPrint.h"
#include "core/ui/UShareFormSearch.h"
#include "server/engine/Connection.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

using persisted::FieldType;

// A maxLength of 0 means that no length is given; in the table below only the String columns carry
// one.
struct TransferColumn {
    const char* name;
    FieldType type;
    int maxLength = 0;
};

// The file's columns, typed by name.
persisted::Field transferField(const QString& name)
{
    // A name not listed here becomes a Number. A new text column in TransferColumns therefore
    // needs an entry here too, or transferValue would turn its text into a number.
    static const TransferColumn columns[] = {
        {"K_KalaRowId", FieldType::Integer}, {"A_Code", FieldType::String, 5},
        {"K_Code", FieldType::String, 15},   {"K_Desc", FieldType::String, 250},
        {"K_Name1", FieldType::String, 100}, {"Name", FieldType::String, 50},
        {"A_Name", FieldType::String, 50},   {"Price", FieldType::Currency},
        {"Takhfif", FieldType::Currency},    {"Sum_Price", FieldType::Currency},
        {"Hazineh", FieldType::Currency},    {"K_Tax", FieldType::Currency},
        {"K_Duty", FieldType::Currency},     {"K_Profit", FieldType::Currency},
        {"CtrMojodi", FieldType::Boolean},
    };
    for (const TransferColumn& c : columns)
        if (name == QLatin1String(c.name))
            return {name, c.type, c.maxLength};
    return {name, FieldType::Number}; // quantities, sizes, the discount percent
}

// Converts a cell to the form its column type calls for. Null stays null, so a missing amount is
// not written as 0; money goes out as its raw integer, not as formatted text.
QVariant transferValue(FieldType type, const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (type) {
    case FieldType::Integer:
        return v.toLongLong();
    case FieldType::Currency:
        return gridkit::moneyValueOf(v).raw();
    case FieldType::Boolean:
        return v.toInt() != 0;
    case FieldType::Number:
        return v.toDouble();
    case FieldType::String:
        return v.toString();
    // transferField never gives this type; such a value would pass through unconverted.
    case FieldType::DateTime:
        break;
    }
    return v;
}

// TEB_BKH leaves the switch and takes the last return, which also answers for a value outside the
// enum.
const char* transferExtension(Type_EBill kind)
{
    switch (kind) {
    case TEB_FO:
        return "FFO";
    case TEB_KH:
        return "FKH";
    case TEB_BFO:
        return "FBFO";
    case TEB_BKH:
        break;
    }
    return "FBKH";
}

} // namespace

// An open copy and a stored invoice have different column lists. The copy's list is the same for
// every kind and has K_Profit and DTakhfif but no Hazineh. The stored list has Hazineh, adds
// K_Profit for a sale, and DTakhfif for a sale or TEB_KH.
QStringList TFEditBill::TransferColumns() const
{
    const bool sale = Ed_Bill_Kind == TEB_FO;
    QStringList c;
    if (TmpNumber != 0)
        return {u"K_KalaRowId"_s, u"A_Code"_s,   u"K_Code"_s,  u"K_Desc"_s,    u"K_Qty1"_s,
                u"K_Qty2"_s,      u"Price"_s,    u"Takhfif"_s, u"CtrMojodi"_s, u"Sum_Price"_s,
                u"K_Name1"_s,     u"Name"_s,     u"A_Name"_s,  u"K_Profit"_s,  u"K_Tax"_s,
                u"K_Duty"_s,      u"K_Height"_s, u"K_Width"_s, u"K_Num"_s,     u"K_Thickness"_s,
                u"DTakhfif"_s};
    c << u"K_KalaRowId"_s << u"A_Code"_s << u"K_Code"_s << u"K_Qty1"_s << u"K_Qty2"_s << u"Price"_s
      << u"Takhfif"_s << u"CtrMojodi"_s << u"Sum_Price"_s << u"K_Name1"_s << u"Name"_s << u"A_Name"_s
      << u"Hazineh"_s << u"K_Tax"_s << u"K_Duty"_s << u"K_Desc"_s << u"K_Height"_s << u"K_Width"_s
      << u"K_Num"_s << u"K_Thickness"_s;
    if (sale)
        c << u"K_Profit"_s;
    if (sale || Ed_Bill_Kind == TEB_KH)
        c << u"DTakhfif"_s;
    return c;
}

// Fields and source positions are built side by side, so index i means the same column in both.
// Positions are looked up once, before the rows. A column the result lacks has a negative position
// and yields nulls, so each row keeps as many values as there are fields.
persisted::Recordset TFEditBill::LinesRecordset() const
{
    persisted::Recordset out;
    const engine::ResultSet& rows = m_lines->rows();
    QVector<int> source;
    for (const QString& name : TransferColumns()) {
        out.fields << transferField(name);
        source << rows.columnIndex(name);
    }
    for (const engine::Row& r : rows.rows) {
        QVector<QVariant> row;
        for (int i = 0; i < out.fields.size(); ++i)
            row << (source[i] < 0 ? QVariant() : transferValue(out.fields[i].type, r[source[i]]));
        out.rows << row;
    }
    return out;
}

// Drops the first two characters of the number column's name. With a column named NuFo, a sale
// whose FID is 125 gives "F_Fo_125.FFO".
QString TFEditBill::TransferFileName() const
{
    const QString number = QString::number(FID);
    return u"F_%1_%2.%3"_s.arg(QLatin1String(kind().numberColumn).mid(2), number,
                               QLatin1String(transferExtension(Ed_Bill_Kind)));
}

// False means there were no lines, which is silent, or that the save failed, which shows the
// error. The success message appears only after saveRecordset has reported success.
bool TFEditBill::Xml1Click()
{
    if (m_lines->rowCount() == 0)
        return false;
    // The name is the shown invoice's number, never the typed text.
    const QString folder =
        TransferFileFolder.isEmpty() ? QDir::currentPath() + u"/TransferFile"_s : TransferFileFolder;
    // Creates missing parent folders as well, and does no harm when the folder already exists.
    QDir().mkpath(folder);
    QString error;
    if (!persisted::saveRecordset(QDir(folder).filePath(TransferFileName()), LinesRecordset(), &error)) {
        ShowInfoMessage(u"خطا در ذخيره فايل\r\n"_s + error);
        return false;
    }
    ShowInfoMessage(u"اطلاعات مورد نظر به درستي به فابل منتقل شد"_s);
    return true;
}

// Exports the grid itself, not the recordset that Xml1Click writes.
bool TFEditBill::ExportExlClick()
{
    // The item code is a column of the grid already, so it goes with the export.
    return gridkit::exportGridInteractive(*GvKala, gridkit::GridExportFormat::Spreadsheet,
                                          u" فاکتور فروش "_s + Label4->text(), QLatin1String(kFormName),
                                          this);
}

// Splits the line sums into cash and credit by each item's sale period. A line of 100 with period
// 0 and one of 250 with period 30 give cash 100, credit 250 and one row dated 30 days after the
// invoice. False means only that there are no lines.
bool TFEditBill::FillDueDates(DueDateLines& out) const
{
    // Reset first because the sums below are added up; a struct used before would carry its old
    // amounts along.
    out = {};
    if (m_lines->rowCount() == 0)
        return false;
    const QDate date = SolarStrToDate(Label9->text().trimmed()).date();
    for (int row = 0; row < m_lines->rowCount(); ++row) {
        const Currency sum = gridkit::moneyValueOf(m_lines->value(row, u"Sum_Price"_s));
        // One query per line. A null period reads as 0, so the line counts as cash.
        const int period = year()
                               .scalar(uR"sql(SELECT K_SalePeriod FROM KalaID WHERE K_Code = :K_Code)sql"_s,
                                       {{u"K_Code"_s, m_lines->value(row, u"K_Code"_s)}})
                               .toInt();
        if (period < 1) {
            out.cash += sum;
            continue;
        }
        // The days are added to the calendar date and the result is turned into solar text
        // afterwards, so no month lengths need handling here.
        out.rows.push_back(
            {DateToSolarStr(date.addDays(period)), sum, m_lines->value(row, u"K_Name1"_s).toString()});
        out.credit += sum;
    }
    return true;
}

void TFEditBill::N2Click()
{
    DueDateLines lines;
    if (!FillDueDates(lines))
        return;
    QVariantList rows;
    // Each line is wrapped in a QVariant of its own. Without that, appending a list to a list
    // would merge its three values into the outer one, and the receiver could not tell the rows
    // apart.
    for (const DueDateLine& l : lines.rows)
        rows << QVariant(QVariantList{l.date, l.price.raw(), l.name});
    CallFormOperation(
        QLatin1String(kInvoiceDueDateAverageOperation),
        {rows, lines.cash.raw(), lines.credit.raw(), QVariant::fromValue(static_cast<QObject*>(this))});
}

// Stops at the first check that fails: a voucher number, the money accounts, then the right to
// view.
void TFEditBill::N3Click()
{
    if (NuVajhFactoe == 0) {
        ShowInfoMessage(u"وجهي صادر نشده است"_s);
        return;
    }
    // Decides both which access set is tested and the first argument passed to the voucher editor,
    // so the two cannot disagree.
    const bool payment = ReceiptIsPayment();
    if (!CheckMoneyAccounts())
        return;
    if (!(payment ? CurrentAccess.F_ResidVajh_P : CurrentAccess.F_ResidVajh_D)
             .contains(TypeAmaliat::FA_View)) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    // An open money-voucher editor comes forward with its own changes kept (the opener says so), never
    // discarded.
    CallFormOperation(u"OpenMoneyVoucherEditor"_s, {payment ? 1 : 0, QString::number(NuVajhFactoe), false,
                                                    QVariant::fromValue(static_cast<QObject*>(nullptr))});
}

// The chosen number is put into Edit1 and Return is simulated, so the invoice opens by the same
// path as a typed number. A cancelled dialog or an empty choice leaves Edit1 alone.
void TFEditBill::N4Click()
{
    // Indexed by the enum's number without a bounds check, so the order must match Type_EBill and
    // a new kind needs an entry.
    static const ParentFormKind kinds[] = {FFo, FKh, FBFo, FBKh}; // by Type_EBill
    TFShareForm dialog(&ActiveYearConnection(), this);
    dialog.setWindowTitle(u"جستجوي فاکتور بر اساس نام شخص"_s);
    dialog.PFKind = kinds[int(Ed_Bill_Kind)];
    auto& page = dialog.selectPage<Tb_SearchFactor>();
    if (dialog.showModal() != MrShareAccept)
        return;
    const QString number = page.selectedNumber().toString().trimmed();
    if (number.isEmpty())
        return;
    Edit1->setText(number);
    Edit1KeyDown(Qt::Key_Return);
}

// Stores the text and sets NewSearch, so the search starts at the top whatever line is current.
// Cancelling keeps the earlier search text.
void TFEditBill::FindClick()
{
    QString text;
    if (!InputTextBox(
            QApplication::font(), u"جستجوي کالا"_s,
            u"نام کالاي مورد نظر را وارد نمائيد.\rپس از انتخاب کالا، براي ادامه جستجو از کليد F6 استفاده "
            u"نمائيد."_s,
            QString(), text))
        return;
    FindKCode = text;
    NewSearch = true;
    FindNextLine();
}

// FindKCode and NewSearch carry the search between calls. With matches in rows 2 and 5, the first
// call selects 2, the second starts at 3 and selects 5, and the third finds nothing, says so and
// sets NewSearch, so a fourth begins at the top again. The match is case-sensitive and may lie
// anywhere in the name.
void TFEditBill::FindNextLine()
{
    if (FindKCode.isEmpty())
        return;
    if (m_lines->rowCount() == 0) {
        ShowInfoMessage(u"هيچ موردي براي جستجو وجود ندارد"_s);
        return;
    }
    const int from = NewSearch ? 0 : GvKala->currentIndex().row() + 1;
    for (int row = std::max(from, 0); row < m_lines->rowCount(); ++row)
        if (m_lines->value(row, u"K_Name1"_s).toString().contains(FindKCode, Qt::CaseSensitive)) {
            // Keeps the current column. With no current cell the column is -1, which would make an
            // invalid index, so 0 is used.
            GvKala->setCurrentIndex(m_lines->index(row, std::max(0, GvKala->currentIndex().column())));
            GvKala->setFocus();
            NewSearch = false;
            return;
        }
    // Read before the flag is reset, because the message differs between "not found" and "no more
    // found".
    const bool first = NewSearch;
    NewSearch = true;
    ShowInfoMessage(first ? u"آيتم مورد نظر يافت نشد"_s : u"آيتم مورد نظر ديگر يافت نشد"_s);
}

// Returns silently unless a payment gateway is active and the invoice is a sale; a missing mobile
// number is reported.
void TFEditBill::N7Click()
{
    if (!FDM2 || FDM2->PGetWayActiveID <= 0 || Ed_Bill_Kind != TEB_FO)
        return;
    if (GuyMobile.trimmed().isEmpty()) {
        ShowInfoMessage(u"شماره موبایل صحیح نمی باشد ."_s);
        return;
    }
    // The amount comes from the displayed total, so its grouping commas go first: "1,250,000"
    // becomes "1250000". Text that cannot be parsed counts as zero.
    QString amount = cxTotPrice->text();
    amount.remove(u',');
    bool ok = false;
    const QVariantList answer =
        CallFormOperation(QLatin1String(kSendPaymentLinkOperation),
                          {FDM2->PGetWayActiveID, QString::number(FID), GuyPrintTitle, GuyMobile.trimmed(),
                           Currency::parse(amount.trimmed()).value_or(Currency()).raw()},
                          &ok)
            .toList();
    // The answer needs two entries: whether the link was sent, and a text for when it was not. A
    // text of "0" brings the general failure message, and any other text is shown as it is.
    if (!ok || answer.size() < 2)
        return;
    if (answer[0].toBool())
        ShowInfoMessage(u"لینک پرداخت مستقیم ارسال شد . "_s);
    else if (answer[1].toString() == u"0"_s)
        ShowInfoMessage(u"ارسال پیامک لینک پرداخت با خطا مواجه شد "_s);
    else
        ShowInfoMessage(answer[1].toString());
}

// Works for sales only and reads the stored invoice by the number in Edit1, not the lines in the
// grid. False means another kind, no right to see profit, or no such invoice, and no message is
// shown for any of them.
bool TFEditBill::ShowBillProfit()
{
    if (Ed_Bill_Kind != TEB_FO)
        return false;
    // The number is bound: the typed text never becomes statement text.
    const engine::ResultSet h =
        year().query(uR"sql(SELECT Sum_Profit, UnTakhfif, Pr_Haz_Haml_FO FROM H_FO WHERE NuFo = :Nu)sql"_s,
                     {{u"Nu"_s, Edit1->text().trimmed().toLongLong()}});
    if (!CurrentAccess.User_CanSeeProfit_InFo || h.isEmpty())
        return false;
    // Calculated on raw integers, so no rounding enters: a Sum_Profit of 500 with 40 and 10 in the
    // other two columns gives 450. The page shows both the 450 and the 500.
    const qint64 sum = gridkit::moneyValueOf(h.rows[0][0]).raw();
    const qint64 profit =
        sum - (gridkit::moneyValueOf(h.rows[0][1]).raw() + gridkit::moneyValueOf(h.rows[0][2]).raw());
    TFShareForm dialog(&ActiveYearConnection(), this);
    dialog.setWindowTitle(u"مشاهده سود و زيان"_s);
    auto& page = dialog.selectPage<TB_SodVaZian>();
    page.Profit->setText(Currency::fromRaw(profit).formatGrouped());
    page.F_Profit->setText(Currency::fromRaw(sum).formatGrouped());
    const QString name = CoOptions.Profit_Label_Name.trimmed();
    // A name set by the company replaces both captions; a blank one leaves the page's own.
    if (!name.isEmpty()) {
        page.Label52->setText(name + u":"_s);
        page.Label50->setText(u"ن."_s + name + u":"_s);
    }
    dialog.showModal();
    return true;
}

// The layout is stored under the form name and "cxGrid1"; whatever restores it must use the same
// pair.
void TFEditBill::MenuItem1Click()
{
    gridkit::storeGridLayout(*GvKala, QLatin1String(kFormName), u"cxGrid1"_s);
}

// Hands over the whole form, not just the line grid.
void TFEditBill::ApplyGridStyle()
{
    gridkit::applyCurrentGridStyle(*this);
}
