// The invoice editor's correction: the edit button copies the shown invoice into a temporary invoice
// (Create_View_<kind>), the lines and amounts of the copy change, and the save writes it back over the
// issued invoice (Correction_F_<kind>), which also records the change for the user.
#include "UEditBill.h"

#include "base/Currency.h"
#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ItemLists.h"
#include "core/data/LostIssue.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/TaxReporting.h"
#include "core/data/TmpInvoiceTaxes.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM_Tillery.h"
#include "core/ui/CorrectionLinePicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GoodsPicker.h"
#include "core/ui/ListRows.h"
#include "core/ui/OuPicker.h"
#include "core/ui/ShortageList.h"
#include "core/ui/WarehouseBox.h"
#include "server/documents/CorrectionProcedures.h"
#include "server/engine/Connection.h"
#include "server/engine/EngineError.h"
#include "server/engine/ProcedureArgs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

namespace docs = server::documents;

// Names the control that takes the focus after a refused save. SaveEditedBill maps it to Edit1,
// the goods grid or the costs box; None leaves the focus where it is.
enum class SaveFocus { None, Number, Lines, Costs };

// Raw amounts are integers scaled by Currency::Scale. A null database value reads as 0 here, so an
// empty column is shown as a formatted zero and not as a blank.
QString moneyOf(const QVariant& raw)
{
    return Currency::fromRaw(raw.toLongLong()).formatGrouped();
}

// The amount of a grouped money text ("1,234"), 0 when it is none.
Currency amountOf(const QString& text)
{
    // A copy is needed because remove() changes the string in place. An empty or unreadable box
    // comes out as zero, so the comparisons in CheckBillBeforeSave treat it as no amount at all.
    QString t = text;
    t.remove(u',');
    return Currency::parse(t.trimmed()).value_or(Currency());
}

// Built once and shared, since its texts do not depend on the invoice kind. A code outside the
// list still refuses the edit; it merely carries an empty text, which CanEditBill checks before it
// opens a message.
const Refusals<>& canEditRefusals()
{
    static const Refusals<> refusals{
        {{docs::CanEditBranchReference,
          u"اين فاکتور بعنوان فاکتور مرجع ارسال يا برگشت کالا از شعبه مي باشد\r\nشما نميتوانيد اين فاکتور را "
          u"ابطال يا اصلاح نماييد"_s},
         {docs::CanEditVoucherFinal,
          u"سند حاوي اين فاکتور ثبت شده است\r\rشما نميتوانيد اين فاکتور را ابطال يا اصلاح نماييد"_s},
         {docs::CanEditCommissionsPosted,
          u"پورسانتهاي مربوط به اين فاکتور ثبت شده اند\r\nابتدا بايد پورسانتهاي مربوط به فاکتور را حذف "
          u"نماييد"_s},
         {docs::CanEditYearClosed, TFEditBill::ClosedYearText()}},
        QString(), // any other refusal shows nothing
        [](int code) { return code == docs::CanEditAllowed; },
    };
    return refusals;
}

// The success test matters beyond the message: LoadBillToTemp stores the returned value as
// TmpNumber, and the form reads 0 there as "no correction open".
const Refusals<>& copyRefusals()
{
    static const Refusals<> refusals{
        {{docs::CopyNoInvoice, u"شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"_s},
         {docs::CopyNoLines, u"فاکتور مورد نظر فاقد اطلاعات است"_s},
         {docs::CopyFromCashDesk, u"اين فاکتور برگشت از فروش توسط صندوق صادر شده است و نمي توان آن را اصلاح کرد"_s},
         {docs::CopyFailed, u"خطا در هنگام ايجاد نمايش فاکتور"_s},
         {docs::CopyYearClosed, TFEditBill::ClosedYearText()}},
        u"خطا در هنگام ايجاد نمايش فاکتور"_s,
        // Only a positive value is a temporary header: the store never makes another.
        [](int code) { return code > 0; },
    };
    return refusals;
}

// Gives the account heading that the missing-account message names for a kind. The second form
// differs for a purchase return alone, by its trailing space; the other three kinds ignore the
// flag.
QString headingText(Type_EBill kind, bool second)
{
    switch (kind) {
    case TEB_FO:
        return u"فروش"_s;
    case TEB_KH:
        return u"خريد"_s;
    case TEB_BFO:
        return u"برگشت از فروش"_s;
    case TEB_BKH:
        break;
    }
    return second ? u"برگشت از خريد"_s : u"برگشت از خريد "_s;
}

// Both placeholders are filled by one arg() call. Chained calls would scan the first heading
// again, and a percent sign followed by a digit inside it would be replaced too.
QString missingHeadingText(const QString& first, const QString& second)
{
    return u"سرفصل %1 در جدول کدهاي اطلاعاتي تعريف نشده است\r\n ابتدا بايد از طريق فرم تنظيمات برنامه سرفصل %2 "
           u"را به برنامه معرفي نماييد"_s.arg(first, second);
}

QString shortageText(const QString& what)
{
    return u"با اصلاح اين فاکتور موجودي بعضي از %1 منفي ميشوند. شما قادر به اصلاح اين فاکتور نمي باشيد"_s.arg(what);
}

// Unlike the two lists above, this one is built anew for each save: its heading texts depend on
// the kind, and SaveEditedBill changes its copy for an invoice without a voucher.
Refusals<SaveFocus> saveRefusals(Type_EBill kind)
{
    // The two return kinds have no freight heading. Their entry then has an empty text, so
    // SaveEditedBill opens no message for it and just moves the focus to the invoice number.
    const QString freight = kind == TEB_FO   ? u"هزينه فروش"_s
                            : kind == TEB_KH ? u"هزينه حمل خريد"_s
                                             : QString();
    return {
        {{docs::CorrectionNoInvoice,
          u"شماره فاکتور اصلاحي اشتباه است و قبلا\" فاکتوري با اين شماره ثبت نشده است"_s, SaveFocus::Number},
         {docs::CorrectionLocked, u"سند حاوي فاکتور صادر شده است. شما قادر به اصلاح فاکتور نيستيد"_s,
          SaveFocus::Number},
         {docs::CorrectionNoLines, TFEditBill::NoLinesText(), SaveFocus::Lines},
         {docs::CorrectionAccountsMissing, missingHeadingText(headingText(kind, false), headingText(kind, true)),
          SaveFocus::Lines},
         {docs::CorrectionFreightAccountMissing,
          freight.isEmpty() ? QString() : missingHeadingText(freight, freight), SaveFocus::Number},
         {docs::CorrectionFreightCounterMissing, u"حساب مقابل هزينه حمل کالا به سيستم معرفي نشده است"_s,
          SaveFocus::Number},
         {docs::CorrectionModelMismatch, u"رنگ ، طرح و يا موجودي کالاهاي انتخاب شده براي فاکتور هم خواني ندارند"_s,
          SaveFocus::Number},
         {docs::CorrectionFailed, u"خطا در هنگام اصلاح فاکتور"_s, SaveFocus::Number},
         {docs::CorrectionGoodsShort, shortageText(u"کالاها"_s), SaveFocus::Lines},
         {docs::CorrectionModelShort, shortageText(u"طرح ها"_s), SaveFocus::Lines},
         {docs::CorrectionColorShort, shortageText(u"رنگ ها"_s), SaveFocus::Lines},
         {docs::CorrectionBadLine,
          u"کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن تعيين نشده است!\rبراي صدور فاکتور تمامي کالاها بايد "
          u"داراي مقدار و مبلغ بزرگتر از صفر باشند"_s,
          SaveFocus::Lines},
         {docs::CorrectionFreightNotSpread,
          u"مبلغ هزينه فاکتور ، بصورتي است که امکان سرشکن کردن آن \rبين اقلام کالاها وجود ندارد.بايد اين مبلغ "
          u"را بصورت رُندتري در نظر بگيريد"_s,
          SaveFocus::Costs},
         {docs::CorrectionExpiryShort, shortageText(u"تاريخهاي انقضا"_s), SaveFocus::Lines},
         {docs::CorrectionExpiryMismatch,
          u"در کالاهاي انتخاب شده جهت فروش تعداد کالا با تعداد تاريخ انقضاهاي انتخاب شده برابري ندارند"_s,
          SaveFocus::Lines},
         {docs::CorrectionDiscountAccountMissing,
          u"در اين فاکتور تخفيف کلي فاکتور تعيين شده است \rولي حساب تخفيف کلي فاکتور در جدول کدهاي حسابداري "
          u"خالي است"_s,
          SaveFocus::Lines},
         {docs::CorrectionSerialShort, shortageText(u"سريال ها"_s), SaveFocus::Lines},
         {docs::CorrectionSerialMismatch,
          u"در کالاهاي انتخاب شده جهت فروش تعداد کالا با تعداد تاريخ سريال هاي انتخاب شده برابري ندارند"_s,
          SaveFocus::Lines},
         {docs::CorrectionNoAgreement,
          u"در ليست کالاها،کالايي وجود دارد که داراي منبع تامين خارجي مي باشد ولي قرارداد ندارد."_s,
          SaveFocus::Lines},
         {docs::CorrectionChanged, TFEditBill::ChangedElsewhereText(), SaveFocus::Number},
         {docs::CorrectionYearClosed, TFEditBill::ClosedYearText(), SaveFocus::Number}},
        DbOperationErrorText(),
        // The voucher's number (a voucher never has a number below 1).
        [](int code) { return code > 0; },
    };
}

// The shortage list of a refusal: its mode and the level of its family.
std::optional<std::pair<LessType, int>> shortageOf(int code)
{
    // Tells which refusals can be explained by a list of missing stock. For other codes the empty
    // result keeps SaveEditedBill from offering that list.
    switch (code) {
    case docs::CorrectionGoodsShort:
        return std::pair{LessType::LK_OnCorrection, 0};
    case docs::CorrectionModelShort:
        return std::pair{LessType::LM_OnCorrection, 1};
    case docs::CorrectionColorShort:
        return std::pair{LessType::LC_OnCorrection, 2};
    case docs::CorrectionExpiryShort:
        return std::pair{LessType::LE_OnCorrection, 3};
    case docs::CorrectionSerialShort:
        return std::pair{LessType::LS_OnCorrection, 4};
    default:
        return std::nullopt;
    }
}

// Picks the statement family that ShowShortageList is given along with the temporary and the
// issued invoice number. The purchase return leaves the switch and is answered by the last line,
// so the function has a result on each path.
ShortageFamily correctionFamily(Type_EBill kind)
{
    switch (kind) {
    case TEB_FO:
        return ShortageFamily::OC_FO;
    case TEB_KH:
        return ShortageFamily::OC_KH;
    case TEB_BFO:
        return ShortageFamily::OC_BFO;
    case TEB_BKH:
        break;
    }
    return ShortageFamily::OC_BKH;
}

} // namespace

// Used both by the check before the save and by the server's CorrectionNoLines refusal, so the
// user reads the same words whichever of them finds the copy empty.
QString TFEditBill::NoLinesText()
{
    return u"هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام فاکتور لطفا\" از کليد ابطال "
           u"استفاده نماييد"_s;
}

QString TFEditBill::ChangedElsewhereText()
{
    return u"اين فاکتور در ايستگاه ديگري تغيير کرده است؛ آن را دوباره براي اصلاح باز کنيد"_s;
}

QString TFEditBill::CorrectionModeText()
{
    return u"هماکنون شما ميتوانيد محتويات فاکتور را تغيير دهيد\rفراموش نکنيد که بعد از اتمام، تغييرات را ذخيره "
           u"نماييد وگرنه تغييرات لحاظ نميگردد"_s;
}

QString TFEditBill::DeleteLineQuestion()
{
    return u"آيا مطمئن به حذف اين کالا از فاکتور هستيد؟"_s;
}

// Opens the correction. The local checks come first, then the server's word on the issued invoice,
// and the copy is made after both have passed. The display steps that follow read the copy through
// TmpNumber, so they cannot run before LoadBillToTemp.
void TFEditBill::dxButton3Click()
{
    // Without FDM0 this check is skipped, and a closed year is then left to the server, whose
    // CanEditYearClosed refusal shows the same text.
    if (FDM0 && !FDM0->ThisYearIsActive) {
        ShowInfoMessage(ClosedYearText());
        return;
    }
    // The kind supplies a member pointer to its own set of rights, so the edit right is tested for
    // the kind being shown and not for invoices in general.
    if (!(CurrentAccess.*(kind().viewRight)).contains(TypeAmaliat::FA_Edit)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    if (!CanEditBill())
        return;
    // When no copy could be made the shown invoice is cleared as well, so the form does not stay
    // filled as though a correction had begun.
    if (!LoadBillToTemp()) {
        ClearBillDisplay();
        return;
    }
    dxButton4->setText(u"ذخيره و چاپ"_s);
    ShowTempHeader();
    OpenTempLines();
    Edit1Change();
    EnterCorrectionMode();
}

// Asks the server whether the issued invoice may still be changed. A number that cannot be parsed
// is sent as 0. The result alone decides, because a refusal may come without a text.
bool TFEditBill::CanEditBill()
{
    const auto outcome =
        CallServer({QLatin1String(kFormName),
                    u"CanED_Factor;1"_s,
                    {{u"F_Kind"_s, docs::factorKindCode(kind().serverKind)},
                     {u"Nu_factor"_s, Edit1->text().trimmed().toLongLong()},
                     {u"CanED"_s, QVariant()}}},
                   canEditRefusals());
    if (!outcome.succeeded() && !outcome.text.isEmpty())
        ShowInfoMessage(outcome.text);
    return outcome.succeeded();
}

// Makes the copy and keeps its id. On refusal TmpNumber stays as it was and the focus goes back to
// the number box; on success the non-zero TmpNumber opens the methods that return at once while it
// is 0.
bool TFEditBill::LoadBillToTemp()
{
    const documents::EditBillKind& k = kind();
    // The procedure name is derived from the column name, here and again in SaveEditedBill. A
    // kind's numberColumn must therefore keep a two-character prefix followed by the suffix used
    // in Create_View_ and Correction_F_.
    const QString suffix = QLatin1String(k.numberColumn).mid(2); // NuFO -> FO
    const auto outcome = CallServer({QLatin1String(kFormName),
                                     u"Create_View_%1;1"_s.arg(suffix),
                                     {{QLatin1String(k.numberColumn), Edit1->text().trimmed().toLongLong()}}},
                                    copyRefusals());
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        Edit1->setFocus();
        return false;
    }
    // The bold type and the hand cursor mark the label for users with this flag; the copy itself
    // is made either way.
    if (HasGroupWorkFlag(GroupWorkFlag::GW_CanChangeTarafFactor)) {
        Label12->setCursor(Qt::PointingHandCursor);
        QFont bold = Label12->font();
        bold.setBold(true);
        Label12->setFont(bold);
    }
    CanSelectGuy = true;
    TmpNumber = outcome.returnValue();
    Label4->setText(QString::number(TmpNumber));
    return true;
}

// Fills the form from the copy's header. The values are read by position, so r[0] to r[18] must
// follow the order of the select list: a column inserted in the middle would shift the ones after
// it. The left join keeps the header when it has no HeadS row.
void TFEditBill::ShowTempHeader()
{
    const engine::ResultSet h = year().query(uR"sql(
        SELECT T.Items, T.Sum_Price, T.Tot_Takhfif, T.Tot_Price, T.Tarikh_faktor, T.Note, T.TDesc, T.NuGhabz,
            T.Sum_Tax, T.Pr_Haz_Haml, T.AccCode_HazFactor, T.Divided_Kind_Haz_Haml, T.Un_Takhfif, T.Sum_Takhfif,
            T.Recive_Name, T.Trans_Name, T.Sum_Afzayandeh, T.Sum_Kahandeh, H.M_Num
        FROM TmpHFactor T LEFT JOIN HeadS H ON H.A_Num = T.S_A_Num WHERE T.Id = :Id)sql"_s,
                                             {{u"Id"_s, TmpNumber}});
    // With no header row the display stays as it was, and the boxes below are not enabled.
    if (h.isEmpty())
        return;
    const engine::Row& r = h.rows[0];
    for (QWidget* w : std::initializer_list<QWidget*>{cxLookupDrivery, B_E_AZAFE, B_E_KASR})
        w->setEnabled(true);
    B_E_AZAFE->setText(moneyOf(r[16]));
    B_E_KASR->setText(moneyOf(r[17]));
    Label16->setText(r[0].toString());
    cxSumPrice->setText(moneyOf(r[1]));
    cxTotTakhfif->setText(moneyOf(r[2]));
    cxTotPrice->setText(moneyOf(r[3]));
    Label9->setText(r[4].toString());
    cxTextEdit1->setText(r[5].toString());
    cxDesc->setText(r[6].toString());
    // The text -1 marks an invoice without a voucher. SaveEditedBill compares this label with
    // exactly that text to decide which return codes count as success, so the marker must not be
    // changed in one place alone.
    Label23->setText(r[18].isNull() ? u"-1"_s : r[18].toString());
    Label25->setText(r[7].toString());
    Cx_Tax->setText(moneyOf(r[8]));
    cxHazinehHaml->setText(moneyOf(r[9]));
    Acc_Code->setText(r[10].toString().trimmed());
    AccName->setText(Acc_Code->text().isEmpty() ? QString() : GetAccName(Acc_Code->text()));
    RG_HazHaml->setCurrentIndex(r[11].toInt() != 0 ? 1 : 0);
    CxTAkhfif->setText(moneyOf(r[12]));
    // Works the discount percentage back from the amount: with goods of 1,000, line discounts of
    // 200 and Un_Takhfif of 40, the base is 800 and the box shows 5. Both amounts carry the same
    // scale, so it cancels out.
    const qint64 base = r[1].toLongLong() - r[13].toLongLong();
    // A percentage already in the box is kept, since this method runs again after line changes and
    // would otherwise overwrite what the user typed. The test on the base prevents a division by
    // zero.
    if (RzSpinEdit1->value() == 0 && base != 0)
        RzSpinEdit1->setValue(double(r[12].toLongLong()) * 100.0 / double(base));
    // The note's names: a sale's and a purchase return's deliverer is the sender.
    const bool issue = Ed_Bill_Kind == TEB_FO || Ed_Bill_Kind == TEB_BKH;
    // A null name leaves its box untouched. Which column belongs to which box depends on the
    // direction of the goods, and writeTempHeader applies the same swap in reverse; the two must
    // stay in step.
    if (!r[14].isNull())
        (issue ? CX_Anbar : CX_Ranande)->setText(r[14].toString());
    if (!r[15].isNull())
        (issue ? CX_Ranande : CX_Anbar)->setText(r[15].toString());
}

// Reads the copy's lines and splits them over two grids: rows of kind 'A' go to the awards, the
// rest to the goods. The goods also get a discount percentage, which is computed here and not
// stored.
void TFEditBill::OpenTempLines()
{
    // Sum_Price in the result is not the stored column but the line's net amount. A stored 1,000
    // with tax 60, duty 30 and discount 100 is shown as 990. Sorting by RowID keeps the lines in a
    // steady order between refreshes.
    const engine::ResultSet all = year().query(uR"sql(
        SELECT D.RowID AS K_KalaRowId, D.A_Code, D.K_Code, D.K_Desc, D.K_Qty1, D.K_Qty2, D.Price, D.Takhfif,
            D.CtrMojodi, D.Sum_Price + D.K_Tax + D.K_Duty - D.Takhfif AS Sum_Price, K.K_Name1, U.Name, A.A_Name,
            D.K_Profit, D.K_Tax, D.K_Duty, D.K_Height, D.K_Width, D.K_Num, K.K_Thickness, D.K_Kind
        FROM TmpDFactor D JOIN KalaId K ON K.K_Code = D.K_Code LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        LEFT JOIN AnbarId A ON A.A_Code = D.A_Code WHERE D.Id = :Id ORDER BY D.RowID)sql"_s,
                                               {{u"Id"_s, TmpNumber}});
    engine::ResultSet goods{all.columns, {}}, awards{all.columns, {}};
    // The extra column belongs to the goods alone. Its value is appended to each goods row below,
    // so it must remain the last column; award rows are stored before that step and keep the width
    // of the query.
    goods.columns << u"DTakhfif"_s;
    const int kindC = all.columnIndex(u"K_Kind"_s), qtyC = all.columnIndex(u"K_Qty1"_s),
              priceC = all.columnIndex(u"Price"_s), discC = all.columnIndex(u"Takhfif"_s);
    for (engine::Row row : all.rows) {
        if (row[kindC].toString() == u"A"_s) {
            awards.rows.push_back(row);
            continue;
        }
        row << documents::lineDiscountPercent(row[priceC].toLongLong(), row[qtyC].toDouble(),
                                              row[discC].toLongLong());
        goods.rows.push_back(row);
    }
    m_lines->setRows(goods);
    m_awards->setRows(awards);
    ShowAwardCommands();
}

// Switches the form from viewing to editing. It runs after ShowTempHeader and OpenTempLines
// because it takes some of its starting state from the boxes they fill.
void TFEditBill::EnterCorrectionMode()
{
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton2, SpeedButton3})
        w->setEnabled(false);
    dxButton2->setEnabled(true);
    ShowInfoMessage(CorrectionModeText());
    cxHeader2->setEnabled(false);
    Edit1->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             cxHazinehHaml, RG_HazHaml,      CxTAkhfif,    RzSpinEdit1,     SpeedButton1,     Chk_AutoCalcTax,
             CX_Ranande,    CX_Anbar,        B_E_AZAFE,    B_E_KASR,        AddAdditions,     AddDeductions,
             SpeedButton5,  cxLookupDrivery, LookupMH,     AccNameButton,   cxLoockUpVisitor, cxCheckBox1,
             Co_MarketMan,  RzSpinEdit2,     SpeedButton6, Cx_PorsantPrice, Cx_MarketManDesc})
        w->setEnabled(true);
    // The edit button is switched off while a copy is open; another click would make a second copy
    // and replace TmpNumber, losing the first one's id.
    dxButton3->setEnabled(false);
    N4->setEnabled(false);
    N6->setVisible(Ed_Bill_Kind == TEB_FO);
    ChangeDate_Btn->setVisible(false);
    // The box starts ticked when the copy already carries tax. That is read from the text
    // ShowTempHeader has just written, so calling this method earlier would see an older amount.
    Chk_AutoCalcTax->setChecked(amountOf(Cx_Tax->text()) > Currency());
    for (QLineEdit* e : {cxDesc, cx_RefDate, cx_RefNu, Cx_taxRef, cx_MTasvie})
        e->setReadOnly(false);
    // For a sales return the reference note stays closed to typing and Sp_Reason is enabled; for
    // the other kinds it is the other way round.
    cx_RefNote->setReadOnly(Ed_Bill_Kind == TEB_BFO);
    Sp_Reason->setEnabled(Ed_Bill_Kind == TEB_BFO);
    // The warehouse of added goods: the default one, or the only one there is.
    LoadWarehouseBox(cxLookupAnbar);
    cxLookupAnbar->setEnabled(true);
    const QString chosen = CoOptions.Def_A_Code.trimmed();
    // findData() gives -1 when the default warehouse is not in the box. Raising that to 0 selects
    // the first entry instead of leaving the box with no selection.
    if (!chosen.isEmpty())
        cxLookupAnbar->setCurrentIndex(std::max(0, cxLookupAnbar->findData(chosen)));
    // Two entries mean one real warehouse after the leading entry, so it is selected without
    // asking. This runs after the default, and so also covers a default that was not found.
    if (cxLookupAnbar->count() == 2)
        cxLookupAnbar->setCurrentIndex(1);
    // These are the sections that cxHeader1SectionClick maps to changing, deleting and adding a
    // line. Section 6, the basket, is not touched here.
    for (int section : {4, 5, 7})
        LineSections[section]->setEnabled(true);
    SetLineEntryEnabled(true);
    ShowTempCommissions();
    GvKala->setFocus();
}

QString TFEditBill::NoWarehouseText()
{
    return u"لطفا\" انبار را انتخاب نماييد."_s;
}

// Routes the header's commands to the line methods. Outside a correction there is no copy to
// change, so a click is ignored.
void TFEditBill::cxHeader1SectionClick(int section)
{
    if (TmpNumber == 0)
        return;
    switch (section) {
    case 4:
        ChangeTempLine();
        break;
    case 5:
        DeleteTempLine();
        break;
    case 6:
        AddBasketFromSearch();
        break;
    case 7:
        AddTempGoods();
        break;
    default:
        break;
    }
}

// Adds one goods line to the copy: the user picks from the chosen warehouse's stock list,
// EnterCorrectionLine asks for the details, and awards and totals follow if a line was written. An
// empty warehouse choice stops it early, because the list is opened per warehouse.
void TFEditBill::AddTempGoods(const QString& firstTyped)
{
    if (TmpNumber == 0)
        return;
    const QString aCode = cxLookupAnbar->currentData().toString();
    if (aCode.isEmpty()) {
        ShowInfoMessage(NoWarehouseText());
        cxLookupAnbar->setFocus();
        return;
    }
    if (!FDM1 || !FDM1->ItemLists)
        return;
    TItemLists& lists = *FDM1->ItemLists;
    TMSQuery* list = lists.MsKalaExits;
    // The shared stock list is reopened only when the warehouse changes.
    if (TItemLists::chosenWarehouse(list) != aCode || !list->active()) {
        lists.chooseWarehouse(list, aCode);
        lists.openList(list);
    }
    // Indexed by the numeric value of Ed_Bill_Kind, so the entries must stay in the order sale,
    // purchase, sales return, purchase return. The caption tables in OpenOuPicker rely on the same
    // order.
    static constexpr F_kind kinds[] = {F_kind::FK_FO, F_kind::FK_KH, F_kind::FK_BFO, F_kind::FK_BKH};
    GoodsPickRequest request;
    request.kind = kinds[int(Ed_Bill_Kind)];
    request.list = list;
    request.owner = this;
    request.firstTyped = firstTyped;
    if (PickGoods(request).chosen()) {
        // The picker hands over its choice through the shared list's current row, so both codes
        // are read right after it closes, before anything can move that row.
        CorrectionLineRequest r =
            lineRequest(list->fieldByName(u"A_Code"_s).asString(), list->fieldByName(u"K_Code"_s).asString());
        // A cancelled entry changes nothing. After a written one the award lines are worked out
        // before the totals are refreshed, so that the refresh reads the goods and their awards
        // together.
        const CorrectionLineAnswer answer = EnterCorrectionLine(r);
        if (answer.written) {
            markChanged();
            AwardLinesForLine(answer.rowId);
            RefreshTempTotals();
        }
    }
    GvKala->setFocus();
}

// Gathers what the line dialog needs to know about the copy, the party and the kind. It does not
// set rowId, which marks a request for a new line; ChangeTempLine sets it to edit an existing one.
CorrectionLineRequest TFEditBill::lineRequest(const QString& aCode, const QString& kCode) const
{
    CorrectionLineRequest r;
    r.kind = int(Ed_Bill_Kind);
    r.tmpId = TmpNumber;
    r.aCode = aCode;
    r.kCode = kCode;
    r.partyAccount = Label27->text();
    r.partyCode = TarafCode;
    r.partyGroup = GroupId;
    r.invoiceDate = Label9->text();
    r.issuedId = FactorID;
    r.autoTax = Chk_AutoCalcTax->isChecked();
    // The discount is hidden for both return kinds, and for a sale in the one edition tested here.
    // A purchase shows it in any edition.
    r.hideDiscount = Ed_Bill_Kind == TEB_BFO || Ed_Bill_Kind == TEB_BKH ||
                     (Ed_Bill_Kind == TEB_FO && AppName.toUpper() == u"ROUTESALE"_s);
    // The method is const while the request wants a plain pointer to its owner, hence the cast.
    r.owner = const_cast<TFEditBill*>(this);
    return r;
}

// Lets the server recalculate discounts in the copy. Both the business kind and the edition must
// match; otherwise it returns without a call.
void TFEditBill::ApplyRoutesaleDiscount()
{
    // The edition is compared upper-cased, as every other edition test, so the build's "routesale" gets it.
    if (BusinessKind != 9 || AppName.toUpper() != u"ROUTESALE"_s)
        return;
    RunServerCall({QLatin1String(kFormName),
                   u"CalcRoutesaleDiscount;1"_s,
                   {{u"TmpHID"_s, TmpNumber}, {u"GAccCode"_s, Label27->text()}}});
}

// Brings the form level with the copy after a change. The server's discount runs first, so that
// the header and lines read afterwards include it. Reading before it would show totals that are
// already out of date.
void TFEditBill::RefreshTempTotals()
{
    ApplyRoutesaleDiscount();
    // The old texts must be taken before ShowTempHeader overwrites them. Callers that changed a
    // line call markChanged themselves, because such a change can leave all three totals equal.
    const QString before = cxSumPrice->text() + cxTotTakhfif->text() + cxTotPrice->text();
    ShowTempHeader();
    OpenTempLines();
    // A change of the totals is a change of the correction.
    if (cxSumPrice->text() + cxTotTakhfif->text() + cxTotPrice->text() != before)
        markChanged();
}

// Records that the copy differs from the issued invoice and enables dxButton4 and dxButton5.
// SaveEditedBill clears the flag again once the correction stands.
void TFEditBill::markChanged()
{
    ChangeDetail = true;
    dxButton4->setEnabled(true);
    dxButton5->setEnabled(true);
}

// Returns the RowID of the selected line in the copy, or 0 when nothing valid is selected. Callers
// use this key because a grid position loses its meaning once OpenTempLines refills the rows.
qint64 TFEditBill::currentLineRowId() const
{
    const QModelIndex current = GvKala->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    return row < 0 || row >= m_lines->rowCount() ? 0 : m_lines->value(row, u"K_KalaRowId"_s).toLongLong();
}

// Opens the selected line for editing. The codes are read by grid position first; after the
// refresh has replaced the rows, the line is found again by its RowID and selected, so the user
// stays on it.
void TFEditBill::ChangeTempLine()
{
    const qint64 rowId = currentLineRowId();
    if (TmpNumber == 0 || rowId == 0)
        return;
    const int row = GvKala->currentIndex().row();
    CorrectionLineRequest r =
        lineRequest(m_lines->value(row, u"A_Code"_s).toString(), m_lines->value(row, u"K_Code"_s).toString());
    r.rowId = rowId;
    if (!EnterCorrectionLine(r).written)
        return;
    markChanged();
    AwardLinesForLine(rowId);
    RefreshTempTotals();
    const int again = m_lines->findRow(u"K_KalaRowId"_s, QString::number(rowId));
    if (again >= 0)
        GvKala->setCurrentIndex(m_lines->index(again, 0));
}

// Removes the selected line from the copy after a confirmation; the issued invoice is not changed
// until the save. Award lines point to their goods line through KAward_PId and are deleted first.
// The Id condition keeps both statements within this copy.
void TFEditBill::DeleteTempLine()
{
    const qint64 rowId = currentLineRowId();
    if (TmpNumber == 0 || rowId == 0)
        return;
    if (AskMessage(DeleteLineQuestion(), MsgWarning, MbYesNo) != MrYes)
        return;
    GvKala->setFocus();
    // A line takes its award lines and its variant rows with it.
    year().exec(uR"sql(DELETE FROM TmpDFactor WHERE Id = :T AND KAward_PId = :R)sql"_s,
                {{u"T"_s, TmpNumber}, {u"R"_s, rowId}});
    year().exec(uR"sql(DELETE FROM TmpDFactor WHERE RowID = :R AND Id = :T)sql"_s,
                {{u"T"_s, TmpNumber}, {u"R"_s, rowId}});
    markChanged();
    RefreshTempTotals();
}

// Checks what can be judged without the server, and returns false at the first problem with the
// focus on the control concerned. The lines are read again first, so the count comes from the
// table and not from an older grid. Award lines alone do not make an invoice.
bool TFEditBill::CheckBillBeforeSave()
{
    OpenTempLines();
    if (m_lines->rowCount() == 0) {
        ShowInfoMessage(NoLinesText());
        GvKala->setFocus();
        return false;
    }
    if (Label27->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"فاکتوري که براي اصلاح انتخاب کرديد طرف حساب نداره؟ مگه ميشه؟"_s);
        return false;
    }
    if (Edit1->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"لطفا\" شماره فاکتور را وارد نماييد"_s);
        Edit1->setFocus();
        return false;
    }
    const Currency costs = amountOf(cxHazinehHaml->text());
    // Equality is refused too: goods of 1,000 with a discount of 1,000 do not pass, and neither
    // does a copy whose goods come to zero. With 999 of discount the check passes.
    if (amountOf(cxTotTakhfif->text()) >= amountOf(cxSumPrice->text())) {
        ShowInfoMessage(u"مبلغ تخفيف نمي توان برابر يا بيشتر از مبلغ کالاها باشد"_s);
        PageTabs->setCurrentWidget(Tb_Detail);
        CxTAkhfif->setFocus();
        return false;
    }
    // Costs equal to the invoice total are accepted; one unit more is refused.
    if (costs > amountOf(cxTotPrice->text())) {
        ShowInfoMessage(u"هزينه فاکتور نمي تواند از خود مبلغ فاکتور بيشتر باشد"_s);
        PageTabs->setCurrentWidget(Tb_Detail);
        cxHazinehHaml->setFocus();
        return false;
    }
    // The limit is 1,000 whole units, written in raw form by multiplying with the scale. Costs of
    // 999 are refused and 1,000 pass. Zero is let through because it means that the invoice has no
    // costs.
    if (costs != Currency() && costs < Currency::fromRaw(1000 * Currency::Scale)) {
        ShowInfoMessage(u"مبلغ هزينه اينقدر کمه که نميشه باهاش سند صادر کرد"_s);
        PageTabs->setCurrentWidget(Tb_Detail);
        cxHazinehHaml->setFocus();
        return false;
    }
    return true;
}

// True means the save may go on. Purchases and sales returns skip the check, as do parties without
// a code or with a blank or zero credit amount.
bool TFEditBill::CheckPartyCredit()
{
    const Currency credit = amountOf(Label32->text());
    if (Label32->text().trimmed().isEmpty() || Ed_Bill_Kind == TEB_KH || Ed_Bill_Kind == TEB_BFO ||
        credit == Currency() || Label11->text().trimmed().isEmpty())
        return true;
    engine::ResultSet rows;
    try {
        rows = year().selectFunction(u"G_HaveCredit"_s,
                                     {{u"G_Code"_s, Label11->text().trimmed()},
                                      {u"Today"_s, DateToSolarStr(QDate::currentDate())},
                                      {u"NewBedeh"_s, amountOf(cxTotPrice->text()).raw()}});
    } catch (const engine::EngineError& e) {
        // A failed query is logged and leaves an empty result, which the next step turns into
        // answer 2. The error therefore does not leave this method.
        LogFormError(QLatin1String(kFormName), e);
        rows = {};
    }
    // Three cases follow: 2 is a failed calculation, which informs the user and lets the save
    // continue; 0 is too little credit, where the user decides; any other answer passes silently.
    const int answer = rows.isEmpty() ? 2 : rows.value(0, u"HaveCredit"_s).toInt();
    if (answer == 2) {
        ShowInfoMessage(u"خطا در محاسبه اعتبار اشخاص\rبخاطر رويکرد خطا در محاسبه اعتبار ، شخص با اعتبار در نظر "
                        u"گرفته ميشود"_s);
        return true;
    }
    if (answer == 0)
        return AskMessage(u"اعتبار شخص مورد نظر کمتر از مبلغ بدهي او پس از ثبت اين فاکتور است\rايا هنوز هم مايل "
                          u"به ثبت فاکتور هستيد"_s,
                          MsgWarning, MbYesNo) == MrYes;
    return true;
}

// Stores the form's header fields in the copy. It must run before Correction_F_, which receives
// the copy's id but not these fields. A null keeps the old value in columns wrapped in COALESCE,
// while costs, note, description, ExC_Code and TaxRef are overwritten, so emptying their boxes
// clears them.
void TFEditBill::writeTempHeader()
{
    const QString date = Label9->text().trimmed();
    // Costs that are not above zero are stored as 0 together with an empty account code, so no
    // account stays behind for costs that were removed.
    const Currency costs = amountOf(cxHazinehHaml->text());
    const bool sale = Ed_Bill_Kind == TEB_FO, purchaseReturn = Ed_Bill_Kind == TEB_BKH;
    // The deliverer box is the note's transferor on an issue (sale, purchase return), its receiver on a
    // receipt.
    const bool issue = sale || purchaseReturn;
    const QString trans = (issue ? CX_Ranande : CX_Anbar)->text().trimmed();
    const QString receive = (issue ? CX_Anbar : CX_Ranande)->text().trimmed();
    const QString refDate = cx_RefDate->text().trimmed(), usance = cx_MTasvie->text().trimmed();
    // The prefix depends on the edition, and blanks inside the typed reference are dropped. In an
    // edition that matches neither name, "12 34" is stored as "BFO;1234"; an empty box stores null
    // and not a bare prefix.
    const QString taxPrefix = AppName.toUpper() == u"TILLERY"_s ? u"RE;"_s
                              : AppName.toUpper() == u"VXPOS"_s ? u"POS;"_s
                                                                : u"BFO;"_s;
    QString taxRef = Cx_taxRef->text().trimmed();
    // The shown text only decides whether a driver is set; what gets stored is the data of the
    // current entry. An empty text keeps the copy's value.
    const QString driver = cxLookupDrivery->currentText().trimmed();
    // "Unchanged" values keep the column as it is: COALESCE of a null parameter.
    year().exec(uR"sql(
        UPDATE TmpHFactor SET Tarikh_faktor = COALESCE(:Date, Tarikh_faktor), Pr_Haz_Haml = :Costs,
            AccCode_HazFactor = :CostAcc, Divided_Kind_Haz_Haml = :Spread, Note = :Note, TDesc = :Desc,
            ExC_Code = :ExC, Trans_Name = COALESCE(:Trans, Trans_Name), Recive_Name = COALESCE(:Receive, Recive_Name),
            RefNu = COALESCE(:RefNu, RefNu), RefNote = COALESCE(:RefNote, RefNote),
            RefShDate = COALESCE(:RefDate, RefShDate), Usance = COALESCE(:Usance, Usance),
            Number_bar = COALESCE(:Driver, Number_bar), TaxRef = :TaxRef
        WHERE Id = :Id)sql"_s,
                {{u"Date"_s, IsValidSolarDate(date) ? QVariant(date) : QVariant(QMetaType::fromType<QString>())},
                 {u"Costs"_s, costs > Currency() ? costs.raw() : qint64(0)},
                 {u"CostAcc"_s, costs > Currency() ? Acc_Code->text().trimmed() : QString()},
                 {u"Spread"_s, RG_HazHaml->currentIndex() == 1 ? 1 : 0},
                 {u"Note"_s, engine::args::textOrNull(cxTextEdit1->text())},
                 {u"Desc"_s, engine::args::textOrNull(cxDesc->text())},
                 {u"ExC"_s, engine::args::textOrNull(LookupMH->currentData().toString())},
                 {u"Trans"_s, engine::args::textOrNull(trans)},
                 {u"Receive"_s, engine::args::textOrNull(receive)},
                 {u"RefNu"_s, engine::args::textOrNull(cx_RefNu->text())},
                 {u"RefNote"_s, engine::args::textOrNull(cx_RefNote->text())},
                 {u"RefDate"_s, IsValidSolarDate(refDate) ? QVariant(refDate) : QVariant(QMetaType::fromType<QString>())},
                 {u"Usance"_s, IsValidSolarDate(usance) ? QVariant(usance) : QVariant(QMetaType::fromType<QString>())},
                 {u"Driver"_s, driver.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                : QVariant(cxLookupDrivery->currentData().toString())},
                 {u"TaxRef"_s, taxRef.isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                : QVariant(taxPrefix + taxRef.remove(u' '))},
                 {u"Id"_s, TmpNumber}});
}

// Writes the copy back over the issued invoice. The header goes into the copy first, then come the
// credit question and the commission, and the server call last. True is returned once the
// correction stands and the form is closing; on false the copy remains, so the user can mend it
// and save again.
bool TFEditBill::SaveEditedBill(bool PrintAfter)
{
    if (TmpNumber == 0 || !CheckBillBeforeSave())
        return false;
    writeTempHeader();
    if (!CheckPartyCredit()) {
        CanSelectGuy = false;
        return false;
    }
    // The visitor's wage on the corrected content; the procedure posts it with the issuing writers.
    RefreshVisitorCommission();
    const documents::EditBillKind& k = kind();
    const bool sale = Ed_Bill_Kind == TEB_FO;
    // A sale and a purchase return take goods out, so the party account goes as Debit_Acc and the
    // note number as Nu_Havaleh. A purchase and a sales return send Credit_Acc and Nu_Resid
    // instead.
    const bool debit = sale || Ed_Bill_Kind == TEB_BKH;
    const QString number = Edit1->text().trimmed();
    engine::Params p{{u"TmpId"_s, TmpNumber},
                     {QLatin1String(k.numberColumn), number.toLongLong()},
                     {debit ? u"Debit_Acc"_s : u"Credit_Acc"_s, Label27->text()},
                     {u"Nu_Sanad"_s, Label23->text()},
                     {debit ? u"Nu_Havaleh"_s : u"Nu_Resid"_s, Label25->text().toLongLong()}};
    if (sale) {
        if (FDM_Tillery)
            FDM_Tillery->GetTilleryOption();
        // The name, address and telephone on the form are sent when the party is the default
        // customer set in the options. For any other party, or without FDM_Tillery, the three
        // parameters are sent as null.
        const bool counterCustomer = FDM_Tillery && !Label11->text().isEmpty() &&
                                     Label11->text().trimmed() == FDM_Tillery->SC_DefCode.trimmed();
        const QVariant none(QMetaType::fromType<QString>());
        p.insert(u"T_Name"_s, counterCustomer ? QVariant(Label12->text()) : none);
        p.insert(u"T_Addr"_s, counterCustomer ? QVariant(Label14->text()) : none);
        p.insert(u"T_Tel1"_s, counterCustomer ? QVariant(Label19->text()) : none);
    }
    const QString suffix = QLatin1String(k.numberColumn).mid(2);
    Refusals<SaveFocus> refusals = saveRefusals(Ed_Bill_Kind);
    // An invoice without a voucher is corrected with -1, which is then its success.
    const bool noVoucher = Label23->text().trimmed() == u"-1"_s;
    // Replaces the rule of saveRefusals for this save. With a voucher, 57 succeeds and -1 is
    // refused; without one, -1 succeeds as well.
    refusals.succeeds = [noVoucher](int code) { return code > 0 || (noVoucher && code == -1); };
    // The entry for a wrong invoice number is taken out too, so that its text cannot be matched to
    // the code that now means success.
    if (noVoucher)
        refusals.listed.removeIf([](const auto& r) { return r.code == docs::CorrectionNoInvoice; });
    // Taken before the call, so that TellLostIssue can still name this session if the answer is
    // lost along with the connection.
    const int session = LostIssueSession(ActiveYearConnection());
    const auto outcome =
        CallServer({QLatin1String(kFormName), u"Correction_F_%1;1"_s.arg(suffix), p}, refusals);
    // A lost answer is no failure to tell: the server says whether the correction stands.
    const std::optional<TmpOutcome> lost = TellLostIssue(
        outcome, docs::CorrectionDoneAlready,
        {u"TmpCorrectionOutcome"_s, TmpNumber, session, QLatin1String(kFormName), u"اصلاح فاکتور"_s});
    // An empty result means the answer did arrive and is judged below. A result that says the
    // correction was not issued ends the save here and keeps the copy.
    if (lost && !lost->issued())
        return false;
    // Tells the user what went wrong. A refusal by the procedure is kept apart from a call that
    // failed: the shortage list is offered for a refusal alone, since its return value is then a
    // real answer.
    if (!lost && !outcome.succeeded()) {
        if (outcome.refused)
            CanSelectGuy = false;
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        switch (outcome.focus) {
        case SaveFocus::Number:
            Edit1->setFocus();
            break;
        case SaveFocus::Lines:
            GvKala->setFocus();
            break;
        case SaveFocus::Costs:
            cxHazinehHaml->setFocus();
            break;
        case SaveFocus::None:
            break;
        }
        if (outcome.refused)
            if (const auto shortage = shortageOf(outcome.returnValue());
                shortage && AskMessage(u"آيا مايل به مشاهده کسري موجودي هستيد؟"_s, MsgConfirmation, MbYesNo) == MrYes) {
                // The list is worked out from the copy and the issued number together. That is
                // possible because a refused save leaves TmpNumber and the copy in place.
                ShortageListRequest r;
                r.Less_Type = shortage->first;
                r.MsLessOnCorrection = ShortageStatement{correctionFamily(Ed_Bill_Kind), TmpNumber, number.toLongLong()};
                r.owner = this;
                ShowShortageList(r);
            }
        return false;
    }
    // The voucher number comes from the server's later report if the answer was lost, and from the
    // call itself otherwise.
    const qint64 voucher = lost ? lost->voucher.toLongLong() : outcome.returnValue();
    ShowInfoMessage(u"فاکتور مورد نظر اصلاح شد\rشماره سند  = "_s + QString::number(voucher) + u"\r"_s +
                    u"شماره قبض انبار  =  "_s + Label25->text());
    // Sending and printing wait until the correction stands, because both go by the issued number
    // and would otherwise deal with the old content.
    if (sale)
        ResendCorrectedSale(number.toLongLong());
    if (PrintAfter)
        PrintBillByNumber(number);
    // The change flag is cleared before close(), so the form closes with no change marked as
    // pending.
    ChangeDetail = false;
    dxButton5->setEnabled(false);
    // The procedure consumed the copy: nothing is left for closing to delete.
    Label4->clear();
    TmpNumber = 0;
    close();
    return true;
}

// Recalculates the taxes of the whole copy when the automatic tax is switched. Clearing comes
// first in both directions: CalcLineTaxes writes taxable lines alone, so an amount on any other
// line would remain.
void TFEditBill::ApplyAutoTax(bool on)
{
    if (TmpNumber == 0 || m_lines->rowCount() == 0)
        return;
    ClearLineTaxes();
    if (on)
        CalcLineTaxes();
    RefreshTempTotals();
}

// Sets the taxes to zero on the lines and in the header. There is no condition on the line kind,
// so award lines are cleared as well, although CalcLineTaxes later skips them.
void TFEditBill::ClearLineTaxes()
{
    const engine::Params t{{u"T"_s, TmpNumber}};
    year().exec(uR"sql(UPDATE TmpDFactor SET K_Tax = 0, K_Duty = 0 WHERE Id = :T)sql"_s, t);
    year().exec(uR"sql(UPDATE TmpHFactor SET Sum_Tax = 0 WHERE Id = :T)sql"_s, t);
}

void TFEditBill::CalcLineTaxes()
{
    // The taxed lines read once, each line's tax by the shared truncating routine, written together.
    engine::Connection& db = year();
    const engine::ResultSet lines = db.query(uR"sql(
        SELECT D.RowID, D.K_Qty1, D.Price, D.Takhfif, K.TaxRate, K.DutyRate FROM TmpDFactor D
        JOIN KalaId K ON K.K_Code = D.K_Code
        WHERE D.Id = :T AND D.K_Kind <> 'A' AND K.HasTax = 1)sql"_s,
                                             {{u"T"_s, TmpNumber}});
    // The updates share one transaction and become visible together at commit, so other sessions
    // do not find a copy with half of its lines taxed.
    engine::Transaction tx(db);
    for (const engine::Row& r : lines.rows) {
        // The arguments do not follow the order of the select list: the two rates come first, then
        // the line discount r[3], the price r[2] and the quantity r[1]. Discount and price have
        // the same type, so swapping them would still compile.
        const TaxDuty t =
            ComputeTaxDuty(r[4].toDouble(), r[5].toDouble(), Currency::fromRaw(r[3].toLongLong()),
                           Currency::fromRaw(r[2].toLongLong()), r[1].toDouble(), false);
        db.exec(uR"sql(UPDATE TmpDFactor SET K_Tax = :Tax, K_Duty = :Duty WHERE RowID = :R)sql"_s,
                {{u"Tax"_s, t.tax.raw()}, {u"Duty"_s, t.duty.raw()}, {u"R"_s, r[0]}});
    }
    tx.commit();
}

// Turns the percentage into an amount for the whole invoice. It is taken from the goods after
// their line discounts: with 1,000 of goods, 200 of line discounts and 5 percent, the amount is
// 40. ShowTempHeader does the same sum backwards.
void TFEditBill::SpeedButton1Click()
{
    if (TmpNumber == 0)
        return;
    Currency lineDiscounts;
    for (int i = 0; i < m_lines->rowCount(); ++i)
        lineDiscounts += Currency::fromRaw(m_lines->value(i, u"Takhfif"_s).toLongLong());
    const Currency gross = amountOf(cxSumPrice->text());
    const double percent = RzSpinEdit1->value();
    // The amount starts at zero, and a percentage of 0 sends just that, which removes the
    // discount. A negative percentage, or one on goods worth nothing, returns before the server is
    // asked.
    Currency amount;
    if (gross > Currency() && percent > 0)
        amount = documents::percentOfHalfEven(gross - lineDiscounts, percent);
    else if (percent != 0)
        return;
    // The server checks the amount against what the copy comes to; a refused one leaves it as it was.
    if (const std::optional<QString> refused =
            SetTmpInvoiceDiscount(QLatin1String(kFormName), TmpNumber, amount);
        refused && !refused->isEmpty())
        ShowInfoMessage(*refused);
    // Runs after a refusal as well, so the boxes go back to the amounts that the copy really
    // holds.
    RefreshTempTotals();
    if (PageTabs->currentWidget() == Tb_Detail)
        RzSpinEdit1->setFocus();
}

// Sends a corrected sale to the tax service again. Reporting must be active, a memory id must be
// set and automatic sending must be switched on; otherwise the correction is left unsent without a
// message.
void TFEditBill::ResendCorrectedSale(qint64 number)
{
    if (!TaxReportingActive || CoOptions.TaxSys_ActiveMemID.trimmed().isEmpty() ||
        !CoOptions.TaxSys_AutoSendAfterInvoice)
        return;
    // Only a sale the service has received is sent again: its kept copy carries the tax link.
    const QVariant link = year().scalar(uR"sql(
        SELECT MAX(Id_LinkNumberTax) FROM H_Draft WHERE NuDelFactor = :N AND Id_LinkNumberTax IS NOT NULL
          AND D_Kind = :K AND D_Type = :T)sql"_s,
                                        {{u"N"_s, number},
                                         {u"K"_s, QString::number(docs::kCorrectedSaleDraftKind)},
                                         {u"T"_s, QString::number(docs::kCorrectedSaleDraftType)}});
    // MAX returns one row even when nothing matches, and its value is then null, which means that
    // there is no link to send under. With several matching rows the highest link is used.
    if (link.isNull())
        return;
    // The tax-service client resends the corrected sale under the link and shows its own texts.
    CallFormOperation(u"SendEditedFoToTaxService"_s, {number, link.toLongLong()});
}

// Lets the user choose the additions or the deductions of the invoice. The direction selects the
// captions, the table number and the box that holds the current total, so these three must be
// switched together.
void TFEditBill::OpenOuPicker(bool additions)
{
    if (TmpNumber == 0)
        return;
    struct Captions {
        QString available, chosen;
    };
    // By kind (sale, purchase, sales return, purchase return) and direction.
    static const Captions kAdditions[] = {
        {u"مواردِ اضافه شده به فاکتور فروش"_s, u"درآمد هاي انتخاب شده"_s},
        {u"مواردِ اضافه شده به فاکتور خريد"_s, u"هزينه هاي انتخاب شده"_s},
        {u"برگشت موارد اضافه شونده بر مبلغ فاکتور فروش"_s, u"موارد انتخاب شده"_s},
        {u"برگشت موارد اضافه شونده بر مبلغ فاکتور خريد"_s, u"موارد انتخاب شده"_s}};
    static const Captions kDeductions[] = {
        {u"مواردِ کسر شونده از فاکتور فروش"_s, u"هزينه هاي انتخاب شده"_s},
        {u"مواردِ کسر شونده از فاکتور خريد"_s, u"درآمد هاي انتخاب شده"_s},
        {u"برگشتِ مواردِ کسر شونده از مبلغ فاکتور فروش"_s, u"موارد انتخاب شده"_s},
        {u"برگشتِ مواردِ کسر شونده از مبلغ فاکتور خريد"_s, u"موارد انتخاب شده"_s}};
    const Captions& c = (additions ? kAdditions : kDeductions)[int(Ed_Bill_Kind)];
    Currency lineDiscounts;
    for (int i = 0; i < m_lines->rowCount(); ++i)
        lineDiscounts += Currency::fromRaw(m_lines->value(i, u"Takhfif"_s).toLongLong());
    OuPickRequest r;
    r.tmpFactorId = TmpNumber;
    // The last digit carries the direction and the tens carry the kind. A kind code of 2, for
    // instance, gives 120 for deductions and 121 for additions.
    r.nJadval = 100 + 10 * docs::factorKindCode(kind().serverKind) + (additions ? 1 : 0);
    // The base is the goods after their line discounts, as in SpeedButton1Click; the discount on
    // the whole invoice is not taken off.
    r.documentAmount = amountOf(cxSumPrice->text()) - lineDiscounts;
    r.chosenTotal = amountOf((additions ? B_E_AZAFE : B_E_KASR)->text());
    r.availableCaption = c.available;
    r.chosenCaption = c.chosen;
    r.owner = this;
    // With no picker available nothing was changed and no refresh is needed. Otherwise the totals
    // are read again even if the user chose nothing new; RefreshTempTotals marks a change by
    // itself when they differ.
    if (!PickInvoiceAdditions(r).available)
        return;
    RefreshTempTotals();
}
