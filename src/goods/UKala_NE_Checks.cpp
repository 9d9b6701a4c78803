// The goods entry dialog's checks, proposals and continuous creation.

#include "UKala_NE.h"

#include "base/ErrorLog.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/TMSStoredProc.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "server/goods/GoodsCodes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{
const QString kKalaNeChecksForm = u"TFKala_NE"_s;
const QChar kQuote = QLatin1Char('"');
} // namespace

// Gives false each time, so a check can refuse and leave in one statement. The page comes to the
// front before the focus is set, because a box on a hidden tab page cannot show it; a null page
// leaves the tabs alone.
bool TFKala_NE::refuseOn(const QString& message, QWidget* focus, QWidget* page)
{
    if (page)
        Pages->setCurrentWidget(page);
    refuse(message, focus);
    return false;
}

// Zero means that the price is not set and passes uncompared. With a purchase price of 500, 0 and
// 500 pass, 499 is refused with belowPurchase and -1 with negative. The box is read, not changed.
bool TFKala_NE::checkPrice(AmountEdit* box, const QString& negative, const QString& belowPurchase,
                           QWidget* page)
{
    const Currency price = box->value();
    if (price < Currency())
        return refuseOn(negative, box, page);
    if (price != Currency() && K_PriceKh->value() > price)
        return refuseOn(belowPurchase, box, page);
    return true;
}

// Asks the database function which item answers to the text. The first row decides, and no row
// gives an empty string, which checkCodeInUse reads as a free code.
QString TFKala_NE::findKala(const QString& text) const
{
    const engine::ResultSet rows =
        ActiveYearConnection().engineConnection().selectFunction(u"FnFindKala"_s, {{u"Text"_s, text}});
    return rows.isEmpty() ? QString() : rows.value(0, u"Code"_s).toString().trimmed();
}

// An empty box passes. So does a code found on the very item in the dialog, or an item would clash
// with itself. In other cases the message names the item that holds the code.
bool TFKala_NE::checkCodeInUse(QLineEdit* box, const QString& roleText, QWidget* page)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty())
        return true;
    const QString used = findKala(text);
    if (used.isEmpty() || used == cxKalaCode->text().trimmed())
        return true;
    return refuseOn(roleText + u"'"_s + used + u"'"_s + u"\r"_s +
                        u" بعنوان بارکد یا کد فنی یا کد کاربر استفاده شده است."_s,
                    box, page);
}

// The choice in the box is used as a row number of m_agreements, so both must keep the same order.
// An agreement of kind F needs no share, and neither does a dialog without the tick or without a
// chosen agreement.
bool TFKala_NE::agreementNeedsShare() const
{
    if (!RzCheckBox1->isChecked() || extlBoothAgree->currentIndex() < 0)
        return false;
    const int row = extlBoothAgree->currentIndex();
    return row < m_agreements.rowCount() && m_agreements.value(row, u"BoAgKind"_s).toString() != u"F";
}

// Runs the rules from top to bottom and stops at the first that fails, so the user meets one
// message at a time. It is more than a test: a refusal may also switch stock control on, set a
// price back to zero or open a list.
bool TFKala_NE::checkInput()
{
    if (groupCode().isEmpty())
        return refuseOn(u"گروه کالا را انتخاب نماييد"_s, LookupGroup);
    if (sectionCode().isEmpty())
        return refuseOn(u"بخش کالا را انتخاب نماييد"_s, LookupItem);
    // The length is taken with blanks included, so a code of the right length made of blanks gets
    // past this line and is caught by the next test.
    if (cxKalaCode->text().length() != server::goods::kKalaCodeLength)
        return refuseOn(u"براي صحت عملکرد برنامه بايد طول کد کالا 15 کاراکتر در نظر گرفته شود"_s, cxKalaCode);
    if (cxKalaCode->text().trimmed().isEmpty())
        return refuseOn(u"کد کالا را وارد نماييد"_s, cxKalaCode);
    if (cxKalaName->text().trimmed().isEmpty())
        return refuseOn(u"نام کالا را وارد نماييد"_s, cxKalaName);
    if (cxKalaName->text().length() > 100)
        return refuseOn(u"طول نام کالا نمی تواند بیش از 100 کاراکتر باشد"_s, cxKalaName);
    if (unit1Code() == 0)
        return refuseOn(u"واحد کالا را انتخاب نماييد"_s, LookupUnit1);
    const QString models = u"در صورتي که براي کالا طرح هاي مختلف در نظر گرفته ايد  \r"_s;
    if (ModelGroup->yes() && makerCode().isEmpty())
        return refuseOn(models + u"حتما بايد توليد کننده کالا را مشخص نماييد"_s, LookupSazandeh);
    // Stock control is switched on for the user, yet the entry is still refused, which puts the
    // change before them. The next confirmation passes this rule unless the choice is turned back.
    if (ModelGroup->yes() && !CtrlMojodiGroup->yes()) {
        CtrlMojodiGroup->setYes(true);
        return refuseOn(models + u"حتما باید کنترل بر موجودی کالا فعال باشد"_s, CtrlMojodiGroup->Yes,
                        PageFlags);
    }
    if (anbarCount() == 0)
        return refuseOn(u"هيچ انباري براي سيستم تعريف نشده است\rابتدا بايد انبار هاي مورد نياز را "
                        "به سيستم معرفي نماييد"_s,
                        Grid2);
    if (anbarList().isEmpty())
        return refuseOn(u"هيچ انباري براي ساخت کالا در آن انتخاب نشده است"_s, Grid2);
    // The second unit and the content go together. A second unit with 12 passes and with 0 is
    // refused; without a second unit, 12 is refused and the unit list opens, -1 is refused further
    // down, and 0 passes.
    const double content = cxCurrencyEdit1->value();
    if (unit2Code() != 0 && content <= 0)
        return refuseOn(u"در صورتي که براي کالاي خود واحد دوم تعريف نماييد حتما بايد ارتباط بين "
                        "واحد اول و دوم مشخص باشد\rلطفا"_s +
                            kQuote +
                            u" ارتباط بين واحد اول نسبت به واحد دوم را مشخص نماييد\rدر ضمن مقدار "
                            "اين مقدار ارتباطي نيز نمي توان منفي باشد"_s,
                        cxCurrencyEdit1);
    if (unit2Code() == 0 && content > 0) {
        refuseOn(u"در صورتي که براي کالاي خود مقدار در بسته بندي تعريف نماييد حتما بايد ارتباط "
                 "بين واحد اول و دوم مشخص باشد\rلطفا"_s +
                     kQuote + u" نوع واحد دوم را مشخص نماييد"_s,
                 LookupUnit2);
        dropDown(LookupUnit2);
        return false;
    }
    if (unit2Code() == 0 && content < 0)
        return refuseOn(u"مقدار واحد دوم كالا نمي توان كوچكتر از صفر باشد"_s, cxCurrencyEdit1);

    // The purchase price is settled first, because checkPrice measures the sale prices against it.
    if (K_PriceKh->value() < Currency())
        return refuseOn(u"مبلغ خريد کالا نمي توان کوچکتر از صفر باشد"_s, K_PriceKh, PagePrice);
    if (!checkPrice(K_PriceFo, u"مبلغ فروش عمده کالا نمي توان کوچکتر از صفر باشد"_s,
                    u"مبلغ فروش عمده کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد."_s, PagePrice))
        return false;
    if (!checkPrice(K_PriceTillery, u"مبلغ فروش تکي کالا نمي توان کوچکتر از صفر باشد"_s,
                    u"مبلغ فروش تکي کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد."_s, PagePrice))
        return false;
    if (!checkPrice(K_PriceFo2, u"مبلغ فروش مصرف کننده کالا نمي توان کوچکتر از صفر باشد"_s,
                    u"مبلغ فروش مصرف کننده کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد."_s, PagePrice))
        return false;
    // This price may not lie under K_PriceTillery. With 900 there, 850 is put back to zero and
    // refused; the next confirmation passes this rule, since zero counts as not set.
    if (K_PriceFo2->value() != Currency() && K_PriceFo2->value() < K_PriceTillery->value()) {
        K_PriceFo2->setValue(Currency());
        return refuseOn(u"قيمت فروش  مصرف کننده کالا نمي توان از قیمت فروش کالا کمتر باشد"_s, K_PriceFo2,
                        PagePrice);
    }
    if (!checkPrice(K_PriceFo3, u"مبلغ فروش سوم کالا نمي توان کوچکتر از صفر باشد"_s,
                    u"مبلغ فروش سوم کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد."_s, PageOtherPrices) ||
        !checkPrice(K_PriceFo4, u"مبلغ فروش چهارم کالا نمي توان کوچکتر از صفر باشد"_s,
                    u"مبلغ فروش چهارم کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد."_s, PageOtherPrices) ||
        !checkPrice(K_PriceFo5, u"مبلغ فروش پنجم کالا نمي توان کوچکتر از صفر باشد"_s,
                    u"مبلغ فروش پنجم کالا نمي تواند کوچکتر از مبلغ خريد کالا باشد."_s, PageOtherPrices))
        return false;

    // The shown names are compared, not the codes, so two units with different codes and the same
    // name are refused as well.
    if (unit2Code() != 0 && LookupUnit1->currentText() == LookupUnit2->currentText()) {
        refuseOn(u"واحد اول و دوم براي کالا نمي توان يکسان باشند!"_s, LookupUnit2);
        dropDown(LookupUnit2);
        return false;
    }
    if (!checkCodeInUse(cxBarCode, u"بارکد وارد شده برای کالایی با کد"_s, PageInfo) ||
        !checkCodeInUse(CxKalaCodeUser, u"کد کاربر وارد شده برای کالایی با کد\r"_s, nullptr) ||
        !checkCodeInUse(CxKalaCodeFani, u"کد فنی وارد شده برای کالایی با کد"_s, PageInfo))
        return false;
    if (Ch_KalaHasTax->isChecked() && Ed_TaxRate->value() == 0 && Ed_DutyRate->value() == 0)
        return refuseOn(u"شما گزينه تعريف درصد عوارض و ماليات را انتخاب كرده ايد . لطفا درصد "
                        "ماليات و يا عوارض بر روي كالا را وارد كنيد."_s,
                        Ed_TaxRate, PagePrice);
    // FDM2 is tested before its settings are read. A differing length is a question, not a
    // refusal: Yes goes on to the rules below, and another answer leads back to the code box
    // without a second message.
    if (FDM2 && FDM2->BAB.BAB_IsActive && PointFlagGroup->yes() &&
        CxKalaCodeFani->text().trimmed().length() != FDM2->BAB.BAB_KCodeLen) {
        const int answer = AskMessage(u"تعداد کاراکتر های کد فنی این کالا با تنظیمات کالای وزنی "
                                      "یکسان نیست.آیا مایل به ادامه کار هستید؟"_s,
                                      MsgConfirmation, MbYesNoCancel);
        if (answer != MrYes) {
            Pages->setCurrentWidget(PageInfo);
            CxKalaCodeFani->setFocus();
            return false;
        }
    }
    if (ActiveYearCloseFlags.testFlag(YearCloseFlag::Create_Next_Year))
        return refuseOn(u"سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه ايراد در هنگام "
                        "انتقال اطلاعات به سال مالي آتي\r\nايجاد حساب در اين سال غير ممکن مي "
                        "باشد"_s,
                        cxKalaName);
    if (externalSource() && LookUp_BExh->currentIndex() < 0)
        return refuseOn(u"تامین کننده کالا را مشخص نمایید "_s, LookUp_BExh, PageSource);
    // The share must be above zero, and as a percentage (P) also under 100: 99 passes, 100 does
    // not. A share of another kind has no upper limit here.
    if (agreementNeedsShare()) {
        if (Cx_BoothKalaPrice->value() <= 0)
            return refuseOn(u"درصد و یا مبلغ سهم فروشگاه از فروش کالای تامین کننده را وارد نمایید"_s,
                            Cx_BoothKalaPrice, PageSource);
        if (Cx_BoothKalaValueKind->currentData().toString() == u"P" && Cx_BoothKalaPrice->value() >= 100)
            return refuseOn(u"درصد سهم فروشگاه از فروش کالای تامین کننده را به درستی وارد نمایید"_s,
                            Cx_BoothKalaPrice, PageSource);
    }
    return true;
}

void TFKala_NE::confirmClick()
{
    // The tick column has no editor: a tick is stored the moment it is clicked, so nothing is pending.
    if (!checkInput())
        return;
    // Outside continuous creation the dialog closes with 1, which is QDialog::Accepted, and
    // creates nothing itself. In continuous creation it stays open and createItem does the work.
    if (!CreateKalaContinuous) {
        done(1);
        return;
    }
    createItem();
}

// Joins the codes of the ticked rows in grid order, for example "1,3". The items of columns 0 and
// 1 must exist in each row, as they are used without a null test. An empty result means no tick,
// which checkInput relies on.
QString TFKala_NE::anbarList() const
{
    QStringList codes;
    for (int r = 0; r < Grid2->rowCount(); ++r)
        if (Grid2->item(r, 0)->checkState() == Qt::Checked)
            codes << Grid2->item(r, 1)->text();
    return codes.join(QLatin1Char(','));
}

NewKalaValues TFKala_NE::values() const
{
    NewKalaValues v;
    v.anbarList = anbarList();
    v.code = cxKalaCode->text();
    v.section = sectionCode();
    v.name = cxKalaName->text();
    v.name2 = CxKalaName2->text();
    v.desc = cxKalaDesc->text();
    v.barcode = cxBarCode->text();
    v.codeFani = CxKalaCodeFani->text();
    v.codeUser = CxKalaCodeUser->text();
    v.note = Cx_Note->toPlainText();
    v.makerCode = makerCode();
    v.unit1 = unit1Code();
    v.unit2 = unit2Code();
    v.nuInBox = cxCurrencyEdit1->value();
    v.pointFlag = PointFlagGroup->yes();
    v.ctrMojodi = CtrlMojodiGroup->yes();
    v.expFlag = ExpGroup->yes();
    v.modelFlag = ModelGroup->yes();
    v.serialFlag = SerialGroup->yes();
    // Button 0 stands for inactive. With no button checked the id is -1, which counts as active.
    v.active = KalaIsActiveGroup->checkedId() != 0;
    v.webView = Ch_WebView->isChecked();
    v.hasDimension = CxHasDimension->isChecked();
    v.picture = Image1->bytes();
    v.karmozdPer = CxKalaPorsant->value();
    v.priceKh = K_PriceKh->value();
    v.priceFo = K_PriceFo->value();
    v.priceOmdeh = K_PriceTillery->value();
    v.pFo2 = K_PriceFo2->value();
    v.pFo3 = K_PriceFo3->value();
    v.pFo4 = K_PriceFo4->value();
    v.pFo5 = K_PriceFo5->value();
    v.hasTax = Ch_KalaHasTax->isChecked();
    v.taxRate = Ed_TaxRate->value();
    v.dutyRate = Ed_DutyRate->value();
    static const char* const kinds[] = {"GO", "PR", "MA", "SE"};
    // The array follows the button ids 0 to 3, in the same order as kindChoice on the reading
    // side. No checked button gives -1, which is lifted to 0 and so to GO.
    v.kind = QString::fromLatin1(kinds[std::max(0, R_Kind->checkedId())]);
    v.external = externalSource();
    if (v.external && LookUp_BExh->currentIndex() >= 0)
        v.providerCode = LookUp_BExh->currentData(Qt::UserRole + 1).toString();
    for (int i = 0; i < 5; ++i)
        v.propIds[size_t(i)] =
            CoProp[size_t(i)]->currentIndex() < 0 ? 0 : CoProp[size_t(i)]->currentData().toInt();
    v.thickness = CxThickness->value();
    v.salePeriod = Cx_SalePeriod->value();
    v.weight = Currency::fromDouble(Cx_KWeight->value(), Rounding::HalfUp);
    v.taxCode = Cx_TaxCode->text();
    v.taxName = Cx_TaxName->text();
    return v;
}

// Leads the user to the field that createKala named. For boxes on PageInfo the page comes first,
// or the focus would go to a box out of view; None leaves the focus where it is.
void TFKala_NE::focusField(KalaField field)
{
    switch (field) {
    case KalaField::Name:
        cxKalaName->setFocus();
        break;
    case KalaField::Code:
        cxKalaCode->setFocus();
        break;
    case KalaField::Barcode:
        Pages->setCurrentWidget(PageInfo);
        cxBarCode->setFocus();
        break;
    case KalaField::CodeUser:
        CxKalaCodeUser->setFocus();
        break;
    case KalaField::CodeFani:
        Pages->setCurrentWidget(PageInfo);
        CxKalaCodeFani->setFocus();
        break;
    case KalaField::None:
        break;
    }
}

// On success the follow-up work for the new code runs before the boxes are cleared. After a
// failure the entries stay, so the user can correct them and confirm again.
bool TFKala_NE::createItem()
{
    const KalaCreation made = createKala(values(), kKalaNeChecksForm);
    if (!made.ok()) {
        if (!made.message.isEmpty())
            ShowInfoMessage(made.message);
        focusField(made.focus);
        return false;
    }
    ShowInfoMessage(u"کالاي جديد به درستي ايجاد شد."_s);
    afterKalaCreated(made.code, kKalaNeChecksForm);
    clearForNext();
    return true;
}

// Clears what belongs to one item and keeps what a series shares, such as group, section, maker
// and units. The name stays too and gets the focus, ready to be altered.
void TFKala_NE::clearForNext()
{
    cxKalaCode->clear();
    // The mask for an empty section replaces the last one until proposeCode sets it anew. The box
    // is the validator's parent and deletes it with itself.
    cxKalaCode->setValidator(new QRegularExpressionValidator(
        QRegularExpression(server::goods::kalaCodeMask(QString())), cxKalaCode));
    cxBarCode->clear();
    CxKalaCodeUser->clear();
    cxKalaDesc->clear();
    CxKalaCodeFani->clear();
    Cx_Note->clear();
    cxCurrencyEdit1->setValue(0);
    K_PriceKh->setValue(Currency());
    K_PriceFo->setValue(Currency());
    K_PriceTillery->setValue(Currency());
    // The focus is set before the proposal, because proposeCode moves it to the group when the
    // section is full.
    cxKalaName->setFocus();
    proposeCode();
}

void TFKala_NE::proposeCode()
{
    const QString section = sectionCode();
    if (section.isEmpty() || FormKind != 1)
        return;
    const auto outcome = RunServerCallOrThrow({{}, u"Last_Kala_Code"_s, {{u"GI_Code"_s, section}}});
    if (outcome.abandoned)
        return;
    const QString serial = outcome.output(u"RETURN_VALUE"_s).toString();
    // An empty return value is treated like the mark for a used-up section, while an abandoned
    // call has already left above with the boxes unchanged.
    if (serial.isEmpty() || serial == server::goods::kNoSerialLeft) {
        ShowInfoMessage(u"کد کالاي مورد نظر از حد مجاز بيشتر شده است. ديگر نميتوانيد در اين بخش "
                        "کالايي ايجاد کنيد"_s);
        // A full section takes no item: the whole dialog starts over from the group.
        LookupGroup->setCurrentIndex(-1);
        LookupItem->clear();
        cxKalaCode->clear();
        cxKalaName->clear();
        LookupSazandeh->setCurrentIndex(-1);
        for (QComboBox* box : CoProp)
            box->setCurrentIndex(-1);
        LookupUnit1->setCurrentIndex(-1);
        LookupUnit2->setCurrentIndex(-1);
        CxKalaName2->clear();
        K_PriceFo2->setValue(Currency());
        K_PriceFo3->setValue(Currency());
        K_PriceFo4->setValue(Currency());
        K_PriceFo5->setValue(Currency());
        LookupGroup->setFocus();
        return;
    }
    cxKalaCode->setValidator(new QRegularExpressionValidator(
        QRegularExpression(server::goods::kalaCodeMask(section)), cxKalaCode));
    cxKalaCode->setText(server::goods::kalaCode(section, serial.toLongLong()));
}

void TFKala_NE::Sp_KalaNameClick()
{
    const QString g =
        LookupGroup->currentIndex() < 0 ? QString() : LookupGroup->currentData(Qt::UserRole + 1).toString();
    const QString s = LookupItem->currentText();
    // Counts 1 to 6 and back to 1. Each step orders group and section anew and leaves a gap for
    // further words at the front, at the end or in the middle. The old name is overwritten.
    NumOfKeyUp = NumOfKeyUp % 6 + 1;
    QString name;
    int caret = 0;
    switch (NumOfKeyUp) {
    case 1:
        name = u" "_s + g + u" "_s + s;
        break;
    case 2:
        name = u" "_s + s + u" "_s + g;
        break;
    case 3:
        name = g + u" "_s + s + u" "_s;
        caret = -1;
        break;
    case 4:
        name = g + u"  "_s + s;
        // Two blanks part the words and the caret goes between them: with "Tea" and "Green" the
        // text is "Tea  Green" and the caret stands at 3 + 1 = 4.
        caret = int(g.length()) + 1;
        break;
    case 5:
        name = s + u"  "_s + g;
        caret = int(s.length()) + 1;
        break;
    default:
        name = s + u" "_s + g + u" "_s;
        caret = -1;
        break;
    }
    cxKalaName->setText(name);
    cxKalaName->setCursorPosition(caret < 0 ? int(cxKalaName->text().length()) : caret);
    cxKalaName->setFocus();
}

void TFKala_NE::SChangeKalaNameClick()
{
    // Before the first step a description that is already there is left alone. Once the steps have
    // begun, each click writes over the text.
    if (PrintNameStep == 0 && !cxKalaDesc->text().isEmpty())
        return;
    const QString g =
        LookupGroup->currentIndex() < 0 ? QString() : LookupGroup->currentData(Qt::UserRole + 1).toString();
    const QString s = LookupItem->currentText();
    const QString n = cxKalaName->text().trimmed();
    const QString sp = u" "_s;
    // Steps 1, 2, 3: group name section; group section name; name group section; then 1 again.
    PrintNameStep = PrintNameStep % 3 + 1;
    switch (PrintNameStep) {
    case 1:
        cxKalaDesc->setText(g + sp + n + sp + s);
        break;
    case 2:
        cxKalaDesc->setText(g + sp + s + sp + n);
        break;
    default:
        cxKalaDesc->setText(n + sp + g + sp + s);
        break;
    }
}

void TFKala_NE::dxButton3Click()
{
    const QString maker = makerCode();
    // The barcode search below needs the maker code. When fillForEdit has disabled the maker box
    // because of movements, picking a maker is no way out, so the other message is shown.
    if (maker.isEmpty()) {
        if (LookupSazandeh->isEnabled()) {
            ShowInfoMessage(u"لطفا ابتدا سازنده کالا را انتخاب نماييد."_s);
            dropDown(LookupSazandeh);
        } else {
            ShowInfoMessage(u"کالاي شما داراي کارکرد است ،\rپس از ثبت عمليات ورود و خروج کالا ديگر "
                            "نمي توان مشخصات آن را تغيير داد"_s);
            cxBarCode->setFocus();
        }
        return;
    }
    TMSQuery q(ActiveYearConnection());
    // The first 8 characters are compared with the maker code, so a match needs a code of 8
    // characters. MAX gives one row even when no barcode matches, so the field is read without a
    // test for an empty result.
    q.setSqlText(uR"sql(SELECT MAX(Barcode) AS B FROM KalaId WHERE substr(Barcode, 1, 8) = :M)sql"_s);
    q.setParam(u"M"_s, maker);
    q.open();
    const QString proposal = server::goods::proposeBarcode(maker, q.fieldByName(u"B"_s).asString());
    if (proposal.isEmpty())
        return;
    cxBarCode->setText(proposal);
    CxKalaCodeUser->setText(proposal);
}

void TFKala_NE::cxButton1Click()
{
    // A code that is already there is never replaced; even a single blank counts as one.
    if (!CxKalaCodeFani->text().isEmpty())
        return;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT MAX(K_CodeFani) AS F FROM KalaId)sql"_s);
    q.open();
    CxKalaCodeFani->setText(server::goods::proposeCodeFani(q.fieldByName(u"F"_s).asString()));
}

} // namespace goods
