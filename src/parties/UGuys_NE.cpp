/*
 * Builds the party dialog in code, fills it with stored or picked data, checks what was typed and
 * hands it over as one GuyValues record. The widgets themselves hold the state, and the page shown
 * in Not_Serch decides whether the dialog is creating or editing. A new party goes from showEvent
 * through prepare, which proposes a code, to confirmClick and CheckEntries, and then either to
 * SaveGuy or to a close with result 1. An edit is opened by LoadGuyIntoDialog, which must call
 * setEditing, prepare and setValues in that order before it locks inputs, because prepare tests
 * the mode and fills the lists that setValues searches.
 */
#include "UGuys_NE.h"

#include "UPGS_Code.h"

#include "core/data/CardReader.h"
#include "core/data/FieldValue.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/InputBoxes.h"
#include "server/parties/PartyBalances.h"
#include "server/parties/PartyProcedures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

// Patterns handed to NewLineBox for the characters a box takes. They limit characters, not form:
// the star lets a box stay empty, and the hyphen at the end of a class is a literal one.
const QString kPhoneChars = u"[0-9-]*"_s;
const QString kLatinChars = u"[A-Za-z0-9_.*%#@]*"_s;
const QString kMailChars = u"[A-Za-z0-9_.*@-]*"_s;

// The next fiscal year was made from this one: a new account here would be missing there.
const QString kGuyNextYearExists = u"سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه ايراد در "
                                   "هنگام انتقال اطلاعات به سال مالي آتي\r\nايجاد حساب در اين سال غير ممکن "
                                   "مي باشد"_s;

// No selection reads as 0, so 0 cannot serve as a real id in the lists read through here. Cx_Type
// is read separately because its missing value is -1.
int comboId(const QComboBox* box)
{
    return box->currentIndex() < 0 ? 0 : box->currentData().toInt();
}

// The inverse of comboId: an id of 0 or below clears the selection. An id that is not in the list
// does the same, since findData then gives -1, and such a field reads back as 0.
void selectId(QComboBox* box, int id)
{
    box->setCurrentIndex(id > 0 ? box->findData(id) : -1);
}

} // namespace

QString TFGuys_NE::newCaption()
{
    return u"ايجاد اشخاص"_s;
}

QString TFGuys_NE::editCaption()
{
    return u"اصلاح اشخاص"_s;
}

// The build order matters: setCreating needs the stack and code widgets of buildHeader, and the
// page shortcuts below copy pointers to the pages and inputs, which must exist by then. Data is
// not read here but in prepare.
TFGuys_NE::TFGuys_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FGuys_NE"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    buildHeader(layout);
    buildPages();
    layout->addWidget(Pages);
    buildFooter(layout);
    buildExtras();
    setCreating();

    // F5 and F6 do nothing during an edit, because both overwrite the name, phones, address and
    // national code of the party being edited.
    addFormShortcut(this, QKeySequence(u"F5"_s), [this] {
        if (!editing())
            newEntryClick();
    });
    addFormShortcut(this, QKeySequence(u"F6"_s), [this] {
        if (!editing())
            sharedCodeClick();
    });
    addFormShortcut(this, QKeySequence(u"Ctrl+S"_s), [this] { confirmClick(); });
    const std::pair<QWidget*, QWidget*> pageKeys[] = {{Page1, Ed_Office_Name}, {Page2, Co_Personel},
                                                      {Page3, GName},          {Page4, CX_RFIDCode},
                                                      {Page5, Cx_Kind},        {Page6, MarketingGroups}};
    // The digit follows the index: i = 0 gives Ctrl+1 for Page1 and i = 5 gives Ctrl+6 for Page6.
    // The second shortcut is needed because Qt reports a digit from the numeric keypad with the
    // keypad modifier, which the plain sequence does not match.
    for (int i = 0; i < 6; ++i) {
        const auto [page, focus] = pageKeys[i];
        const auto go = [this, page, focus] { showPage(page, focus); };
        addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + i)), go);
        addFormShortcut(
            this,
            QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key(Qt::Key_1 + i))),
            go);
    }
}

// The stack holds a page with an editable code for a new party and a page with a fixed code label
// for an edit. Adding a third page would affect editing(), which treats everything but PageMod as
// creating.
void TFGuys_NE::buildHeader(QVBoxLayout* layout)
{
    Not_Serch = new QStackedWidget(this);
    Not_Serch->setObjectName(u"Not_Serch"_s);
    PageCreate = new QWidget(Not_Serch);
    PageCreate->setObjectName(u"CREATE"_s);
    auto* create = new QHBoxLayout(PageCreate);
    EdGCode = NewLineBox(PageCreate, u"EdGCode"_s, 5, u"\\d*"_s);
    EdGCode->setLayoutDirection(Qt::LeftToRight);
    cxHeader_CREATE = new QPushButton(u"F5 = اطلاعات شخص جديد"_s, PageCreate);
    cxHeader_CREATE->setObjectName(u"cxHeader_CREATE"_s);
    cxHeader_PGS = new QPushButton(u"F6 =  اطلاعات از پرسنل يا سهامدار"_s, PageCreate);
    cxHeader_PGS->setObjectName(u"cxHeader_PGS"_s);
    create->addWidget(new QLabel(u"کد  :"_s, PageCreate));
    create->addWidget(EdGCode);
    create->addWidget(new QLabel(u"حداکثر کد تا 99999"_s, PageCreate));
    create->addWidget(cxHeader_CREATE);
    create->addWidget(cxHeader_PGS);
    PageMod = new QWidget(Not_Serch);
    PageMod->setObjectName(u"MOD"_s);
    auto* mod = new QHBoxLayout(PageMod);
    T_CODE = new QLabel(PageMod);
    T_CODE->setObjectName(u"T_CODE"_s);
    mod->addWidget(new QLabel(u"کد شخص:"_s, PageMod));
    mod->addWidget(T_CODE);
    Not_Serch->addWidget(PageCreate);
    Not_Serch->addWidget(PageMod);
    layout->addWidget(Not_Serch);
    connect(cxHeader_CREATE, &QPushButton::clicked, this, &TFGuys_NE::newEntryClick);
    connect(cxHeader_PGS, &QPushButton::clicked, this, &TFGuys_NE::sharedCodeClick);

    auto* fields = new QFormLayout;
    EdGName = NewLineBox(this, u"EdGName"_s, 62);
    fields->addRow(new QLabel(u"نام :"_s, this), EdGName);
    // The row number is the stored kind: 0 buyer, 1 seller, 2 both. Reordering the rows would
    // change the meaning of saved values. Row -1 means not chosen yet, which CheckEntries refuses.
    RzTabbedListBox1 = new QListWidget(this);
    RzTabbedListBox1->setObjectName(u"RzTabbedListBox1"_s);
    RzTabbedListBox1->addItems(
        {u"خريــــدار\tبدهكـــار"_s, u"فروشنده\tبستانكار"_s, u"همكــــار\tهـــــردو"_s});
    RzTabbedListBox1->setCurrentRow(-1);
    fields->addRow(new QLabel(u"ماهيت :"_s, this), RzTabbedListBox1);
    // The item data, "M" or "S", is what values() returns, not the caption. The box stays disabled
    // until kindChanged sees the buyer row.
    Rz_KindGUy = new QComboBox(this);
    Rz_KindGUy->setObjectName(u"Rz_KindGUy"_s);
    Rz_KindGUy->addItem(u"خریدار عمده"_s, u"M"_s);
    Rz_KindGUy->addItem(u"خریدار خرده"_s, u"S"_s);
    Rz_KindGUy->setEnabled(false);
    fields->addRow(new QLabel(u"نوع خريدار :"_s, this), Rz_KindGUy);
    cxCheckBox2 = new QCheckBox(u"آيا شخص يا شرکت از قبل مانده حساب دارد ؟"_s, this);
    cxCheckBox2->setObjectName(u"cxCheckBox2"_s);
    // The opening balance beside the name and kind, so that the dialog with its buttons fits a
    // 1366 x 768 screen.
    auto* balance = new QFormLayout;
    balance->addRow(cxCheckBox2);
    // Disabled until the box above is ticked. The event filter gives the plus and minus keys their
    // special meaning here.
    EdMandeh = new AmountEdit(this);
    EdMandeh->setObjectName(u"EdMandeh"_s);
    EdMandeh->setEnabled(false);
    EdMandeh->installEventFilter(this);
    balance->addRow(new QLabel(u"مانده :"_s, this), EdMandeh);
    // The row number is the side of the opening balance, 0 debtor and 1 creditor, and goes into
    // openingSide as it is. The amount itself carries no sign.
    RzListBox1 = new QListWidget(this);
    RzListBox1->setObjectName(u"RzListBox1"_s);
    RzListBox1->addItems({u"بدهكـــــــــــــار"_s, u"بستانكــــــــــار"_s});
    RzListBox1->setCurrentRow(-1);
    RzListBox1->setEnabled(false);
    balance->addRow(new QLabel(u"نوع مانده :"_s, this), RzListBox1);
    EdEtebar = new AmountEdit(this);
    EdEtebar->setObjectName(u"EdEtebar"_s);
    EdEtebar->installEventFilter(this);
    balance->addRow(new QLabel(u"اعتبار :"_s, this), EdEtebar);
    // Index 1 means active and is the default; values() and setValues rely on this order.
    GuyIsActiveGroup = new QComboBox(this);
    GuyIsActiveGroup->setObjectName(u"GuyIsActiveGroup"_s);
    GuyIsActiveGroup->addItems({u"راکد"_s, u"فعال"_s});
    GuyIsActiveGroup->setCurrentIndex(1);
    fields->addRow(new QLabel(u"وضعيت :"_s, this), GuyIsActiveGroup);
    auto* columns = new QHBoxLayout;
    columns->addLayout(fields, 1);
    columns->addLayout(balance, 1);
    layout->addLayout(columns);
    // The lists as tall as their rows.
    for (QListWidget* list : {RzTabbedListBox1, RzListBox1})
        list->setFixedHeight(list->count() * list->sizeHintForRow(0) + 2 * list->frameWidth() + 2);

    connect(RzTabbedListBox1, &QListWidget::currentRowChanged, this, &TFGuys_NE::kindChanged);
    connect(cxCheckBox2, &QCheckBox::toggled, this, &TFGuys_NE::openingToggled);
    connect(EdGCode, &QLineEdit::returnPressed, EdGName, qOverload<>(&QWidget::setFocus));
    // Enter in the name box selects the buyer row when no kind is chosen, which through
    // kindChanged also opens the buyer type. A kind chosen earlier is left alone.
    connect(EdGName, &QLineEdit::returnPressed, this, [this] {
        RzTabbedListBox1->setFocus();
        if (RzTabbedListBox1->currentRow() < 0)
            RzTabbedListBox1->setCurrentRow(0);
    });
}

// Creates the six tabs in the order of their Ctrl digits, then fills them one by one. The widgets
// must all exist before values() or setValues runs, since both touch every page.
void TFGuys_NE::buildPages()
{
    Pages = new QTabWidget(this);
    Pages->setObjectName(u"Pages"_s);
    // Six pages: every tab stays whole in sight (scrolled out, "Ctrl+5  مشخصات مالياتي" showed as "Ctrl+5").
    Pages->setUsesScrollButtons(false);
    const auto page = [this](const QString& name, const QString& caption) {
        auto* w = new QWidget(Pages);
        w->setObjectName(name);
        Pages->addTab(w, caption);
        return w;
    };
    Page1 = page(u"Page1"_s, u"Ctrl+1 ساير مشخصات"_s);
    Page2 = page(u"Page2"_s, u"Ctrl+2 ناحيه بندي "_s);
    Page3 = page(u"Page3"_s, u"Ctrl+3 معرف"_s);
    Page4 = page(u"Page4"_s, u"Ctrl+F4  عضويت در باشگاه مشتريان  "_s);
    Page5 = page(u"Page5"_s, u"Ctrl+5  مشخصات مالياتي"_s);
    Page6 = page(u"Page6"_s, u"Ctrl+6  گروه بندی تبلیغاتی  "_s);

    auto* f1 = new QFormLayout(Page1);
    Ed_Office_Name = NewLineBox(Page1, u"Ed_Office_Name"_s, 62);
    EdAddress = NewLineBox(Page1, u"EdAddress"_s, 150);
    EdHomeTel = NewLineBox(Page1, u"EdHomeTel"_s, 15, kPhoneChars);
    EdMobile = NewLineBox(Page1, u"EdMobile"_s, 15, kPhoneChars);
    EdFax = NewLineBox(Page1, u"EdFax"_s, 15, kPhoneChars);
    EdPostalCode = NewLineBox(Page1, u"EdPostalCode"_s, 20, kPhoneChars);
    L_Group = new QComboBox(Page1);
    L_Group->setObjectName(u"L_Group"_s);
    f1->addRow(u"نام فروشگاه :"_s, Ed_Office_Name);
    f1->addRow(u"آدرس :"_s, EdAddress);
    f1->addRow(u"تلفن :"_s, EdHomeTel);
    f1->addRow(u"موبايل :"_s, EdMobile);
    f1->addRow(u"فکس :"_s, EdFax);
    f1->addRow(u"کد پستي :"_s, EdPostalCode);
    f1->addRow(u"گروه قيمت :"_s, L_Group);
    // Enter follows this order, not the order of the rows on the page: from the shop name to the
    // mobile, the phone, the address, the postal code, the fax and at last the price group.
    const std::pair<QLineEdit*, QWidget*> chain[] = {{Ed_Office_Name, EdMobile}, {EdMobile, EdHomeTel},
                                                     {EdHomeTel, EdAddress},     {EdAddress, EdPostalCode},
                                                     {EdPostalCode, EdFax},      {EdFax, L_Group}};
    for (const auto& [from, to] : chain)
        connect(from, &QLineEdit::returnPressed, to, qOverload<>(&QWidget::setFocus));

    auto* f2 = new QFormLayout(Page2);
    // This box holds the region id as text and is what values() saves; the name beside it is for
    // display. Both must be changed together, as the clear button does, and an empty id reads as
    // region 0.
    L_Region = NewLineBox(Page2, u"L_Region"_s, 0);
    L_Region->setReadOnly(true);
    L_RegionName = NewLineBox(Page2, u"L_RegionName"_s, 0);
    L_RegionName->setReadOnly(true);
    BtnRegion = new QPushButton(u"..."_s, Page2);
    BtnRegion->setObjectName(u"BtnRegion"_s);
    BtnClearRegion = new QPushButton(u"حذف مسير انتخابي"_s, Page2);
    BtnClearRegion->setObjectName(u"BtnClearRegion"_s);
    Co_Personel = new QComboBox(Page2);
    Co_Personel->setObjectName(u"Co_Personel"_s);
    Cx_PCode = NewLineBox(Page2, u"Cx_PCode"_s, 0);
    Cx_PCode->setReadOnly(true);
    f2->addRow(u"ناحيه :"_s, L_Region);
    f2->addRow(u"نام ناحيه :"_s, L_RegionName);
    f2->addRow(BtnRegion, BtnClearRegion);
    f2->addRow(u"پرسنل مرتبط :"_s, Co_Personel);
    f2->addRow(u"کد پرسنل :"_s, Cx_PCode);
    connect(BtnClearRegion, &QPushButton::clicked, this, [this] {
        L_Region->clear();
        L_RegionName->clear();
    });
    // Cx_PCode, not the combo box, is the value saved. It follows the selection here, and
    // setValues writes it once more afterwards so that a code missing from the list survives.
    connect(Co_Personel, &QComboBox::currentIndexChanged, this,
            [this](int i) { Cx_PCode->setText(i < 0 ? QString() : Co_Personel->itemData(i).toString()); });

    auto* f3 = new QFormLayout(Page3);
    GName = NewLineBox(Page3, u"GName"_s, 62);
    GTel = NewLineBox(Page3, u"GTel"_s, 15);
    GMobile = NewLineBox(Page3, u"GMobile"_s, 15);
    GAddr = NewLineBox(Page3, u"GAddr"_s, 62);
    GDesc = NewLineBox(Page3, u"GDesc"_s, 62);
    f3->addRow(u"نام معرف :"_s, GName);
    f3->addRow(u"تلفن :"_s, GTel);
    f3->addRow(u"موبايل :"_s, GMobile);
    f3->addRow(u"آدرس :"_s, GAddr);
    f3->addRow(u"توضيحات :"_s, GDesc);
    connect(GName, &QLineEdit::returnPressed, GTel, qOverload<>(&QWidget::setFocus));
    connect(GTel, &QLineEdit::returnPressed, GMobile, qOverload<>(&QWidget::setFocus));
    connect(GMobile, &QLineEdit::returnPressed, GAddr, qOverload<>(&QWidget::setFocus));
    connect(GAddr, &QLineEdit::returnPressed, GDesc, qOverload<>(&QWidget::setFocus));
    // Enter in the last box of this page confirms the dialog, so it runs the full check and, in
    // continuous mode, the save.
    connect(GDesc, &QLineEdit::returnPressed, this, &TFGuys_NE::confirmClick);

    auto* f4 = new QFormLayout(Page4);
    Ch_Loyalty = new QCheckBox(u"عضويت در باشگاه "_s, Page4);
    Ch_Loyalty->setObjectName(u"Ch_Loyalty"_s);
    CX_RFIDCode = NewLineBox(Page4, u"CX_RFIDCode"_s, 0, kLatinChars);
    cx_LoyaltySitePass = NewLineBox(Page4, u"cx_LoyaltySitePass"_s, 0, kLatinChars);
    cx_RFIDPass = NewLineBox(Page4, u"cx_RFIDPass"_s, 0);
    cx_RFIDPass->setReadOnly(true);
    cx_LoyaltyScore = NewLineBox(Page4, u"cx_LoyaltyScore"_s, 0);
    cx_LoyaltyScore->setReadOnly(true);
    Cx_SMSNumber = NewLineBox(Page4, u"Cx_SMSNumber"_s, 0);
    Cx_RecommenderID = NewLineBox(Page4, u"Cx_RecommenderID"_s, 0);
    Cx_RecommenderID->setReadOnly(true);
    Cx_LName = NewLineBox(Page4, u"Cx_LName"_s, 0);
    Cx_LName->setReadOnly(true);
    for (QLineEdit* box : {CX_RFIDCode, cx_LoyaltySitePass, Cx_SMSNumber, Cx_RecommenderID})
        box->setLayoutDirection(Qt::LeftToRight);
    f4->addRow(Ch_Loyalty);
    f4->addRow(u"کد عضويت :"_s, CX_RFIDCode);
    f4->addRow(u"رمز سايت :"_s, cx_LoyaltySitePass);
    f4->addRow(u"رمز کارت :"_s, cx_RFIDPass);
    f4->addRow(u"امتياز :"_s, cx_LoyaltyScore);
    f4->addRow(u"شماره پيامک :"_s, Cx_SMSNumber);
    f4->addRow(u"معرف :"_s, Cx_RecommenderID);
    f4->addRow(u"نام معرف :"_s, Cx_LName);
    connect(Ch_Loyalty, &QCheckBox::toggled, this, &TFGuys_NE::loyaltyToggled);
    // The check box starts unticked, so no toggled signal comes to set the first state. This call
    // disables the membership boxes at the start; the off branch touches nothing outside this
    // page.
    loyaltyToggled(false);

    auto* f5 = new QFormLayout(Page5);
    Cx_Kind = new QComboBox(Page5);
    Cx_Kind->setObjectName(u"Cx_Kind"_s);
    const QString kinds[] = {u"حقیقی"_s, u"حقوقی"_s, u"مشارکت مدنی"_s, u"اتباع غیر ایرانی"_s,
                             u"مصرف کنند نهایی"_s};
    // The ids run from 1 to 5, leaving 0 free for "not chosen" in comboId. CheckEntries depends on
    // id 5, the last caption, to waive the tax code.
    for (int i = 0; i < 5; ++i)
        Cx_Kind->addItem(kinds[i], i + 1);
    Cx_Kind->setCurrentIndex(-1);
    Cx_Type = new QComboBox(Page5);
    Cx_Type->setObjectName(u"Cx_Type"_s);
    // The ids run against the row order, 8 in the first row down to 5 in the last, so the stored
    // value must be taken from the item data and not from the index.
    Cx_Type->addItem(u"مصرف کننده نهایی"_s, 8);
    Cx_Type->addItem(u"اشخاصی که مشمول ثبت نام در نظام مالیاتی نیستند"_s, 7);
    Cx_Type->addItem(u"مشمولین حقیقی ماده 81"_s, 6);
    Cx_Type->addItem(u"مودی مشمول ثبت نام در نظام مالیاتی"_s, 5);
    Cx_Type->setCurrentIndex(-1);
    Cx_Ostan = new QComboBox(Page5);
    Cx_Ostan->setObjectName(u"Cx_Ostan"_s);
    Cx_City = new QComboBox(Page5);
    Cx_City->setObjectName(u"Cx_City"_s);
    Cx_PreCode = NewLineBox(Page5, u"Cx_PreCode"_s, 0);
    EdTaxCode = NewLineBox(Page5, u"EdTaxCode"_s, 15, kPhoneChars);
    EdMeliCode = NewLineBox(Page5, u"EdMeliCode"_s, 20, kPhoneChars);
    f5->addRow(u"نوع شخص :"_s, Cx_Kind);
    f5->addRow(u"نوع فعاليت :"_s, Cx_Type);
    f5->addRow(u"استان :"_s, Cx_Ostan);
    f5->addRow(u"شهر :"_s, Cx_City);
    f5->addRow(u"پيش شماره :"_s, Cx_PreCode);
    f5->addRow(u"کد اقتصادي :"_s, EdTaxCode);
    f5->addRow(u"کد ملي :"_s, EdMeliCode);
    // Each change of province queries its cities again and drops the chosen city. Code that sets
    // both must therefore set the province first.
    connect(Cx_Ostan, &QComboBox::currentIndexChanged, this, &TFGuys_NE::readCities);
    connect(EdMeliCode, &QLineEdit::returnPressed, EdTaxCode, qOverload<>(&QWidget::setFocus));
    connect(EdTaxCode, &QLineEdit::returnPressed, Cx_Ostan, qOverload<>(&QWidget::setFocus));

    auto* f6 = new QVBoxLayout(Page6);
    // Column 2 holds the group id as text and is read back by values() and setValues, so it is
    // data and not just display. The rows come from openLookups.
    MarketingGroups = new QTableWidget(0, 3, Page6);
    MarketingGroups->setObjectName(u"MarketingGroups"_s);
    MarketingGroups->setHorizontalHeaderLabels({u"انتخاب"_s, u"نام گروه"_s, u"کد گروه"_s});
    f6->addWidget(MarketingGroups);
}

void TFGuys_NE::buildFooter(QVBoxLayout* layout)
{
    auto* fields = new QFormLayout;
    EdMemo = new QPlainTextEdit(this);
    EdMemo->setObjectName(u"EdMemo"_s);
    EdMail = NewLineBox(this, u"EdMail"_s, 0, kMailChars);
    EdWWW = NewLineBox(this, u"EdWWW"_s, 0, kMailChars);
    for (QLineEdit* box : {EdMail, EdWWW})
        box->setLayoutDirection(Qt::LeftToRight);
    Ed_Print_Title = NewLineBox(this, u"Ed_Print_Title"_s, 100);
    // The filter catches the Up key, which cycles the forms of address through printTitleUp.
    Ed_Print_Title->installEventFilter(this);
    EdMemo->setFixedHeight(3 * EdMemo->fontMetrics().lineSpacing() + 12); // three lines, then it scrolls
    fields->addRow(u"توضيحات :"_s, EdMemo);
    // The addresses beside the memo, as the header's balance beside the name.
    auto* addresses = new QFormLayout;
    addresses->addRow(u"پست الکترونيک :"_s, EdMail);
    addresses->addRow(u"وب سايت :"_s, EdWWW);
    addresses->addRow(u"استفاده از اين عنوان در هنگام چاپ :"_s, Ed_Print_Title);
    auto* columns = new QHBoxLayout;
    columns->addLayout(fields, 1);
    columns->addLayout(addresses, 1);
    layout->addLayout(columns);
    connect(EdWWW, &QLineEdit::returnPressed, EdMail, qOverload<>(&QWidget::setFocus));
    connect(EdMail, &QLineEdit::returnPressed, Ed_Print_Title, qOverload<>(&QWidget::setFocus));
    // Enter in the last footer box leads back up to the first tab, so the keyboard can walk from
    // the footer into the pages.
    connect(Ed_Print_Title, &QLineEdit::returnPressed, this, [this] { showPage(Page1, Ed_Office_Name); });
    // Stored office columns the dialog does not show: carried unchanged through an edit.
    EdOfficeAdd = NewLineBox(this, u"EdOfficeAdd"_s, 0);
    EdOfficeTel1 = NewLineBox(this, u"EdOfficeTel1"_s, 0);
    EdOfficeTel2 = NewLineBox(this, u"EdOfficeTel2"_s, 0);
    for (QLineEdit* box : {EdOfficeAdd, EdOfficeTel1, EdOfficeTel2})
        box->hide();
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"  تاييد      Ctrl+S"_s, this);
    BtnOk->setObjectName(u"BtnOk"_s);
    BtnCancel = new QPushButton(u"  انصراف    Esc"_s, this);
    BtnCancel->setObjectName(u"BtnCancel"_s);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFGuys_NE::confirmClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFGuys_NE::cancelClick);
}

// ---- Opening ----------------------------------------------------------------------------------------

void TFGuys_NE::setCreating()
{
    setWindowTitle(newCaption());
    // Showing this page is what puts the dialog in creating mode. The code box is not filled here;
    // prepare proposes the code.
    Not_Serch->setCurrentWidget(PageCreate);
    EdGCode->setEnabled(true);
    T_CODE->clear();
}

// Must run before prepare, which tests editing() to decide on the opening balance, the active
// choice and the proposed code. The code goes into the hidden EdGCode as well as the label,
// because CheckEntries reads it from there in both modes.
void TFGuys_NE::setEditing(const QString& code)
{
    setWindowTitle(editCaption());
    Not_Serch->setCurrentWidget(PageMod);
    EdGCode->setEnabled(false);
    EdGCode->setText(code.trimmed());
    T_CODE->setText(code.trimmed());
}

// There is no separate mode flag; the page on top of the stack is the answer.
bool TFGuys_NE::editing() const
{
    return Not_Serch->currentWidget() == PageMod;
}

QString TFGuys_NE::partyCode() const
{
    return editing() ? T_CODE->text().trimmed() : EdGCode->text().trimmed();
}

// The dialog prepares itself at its first showing unless that was done before. A second run after
// LoadGuyIntoDialog would enable the active choice again and undo its locks, which m_prepared
// prevents.
void TFGuys_NE::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_prepared)
        prepare();
}

void TFGuys_NE::prepare()
{
    m_prepared = true;
    SharedCodeKind.clear();
    SharedCode.clear();
    // For a new party an opening balance is possible in the company's first year. In an edit it is
    // off at this point, and LoadGuyIntoDialog decides again once the party's row is known.
    cxCheckBox2->setEnabled(FDM0 && FDM0->ThisYearIsFirst && !editing());
    // A new party keeps the default, active; dormant can be chosen in an edit.
    GuyIsActiveGroup->setEnabled(editing());
    openLookups();
    Pages->setCurrentWidget(Page1);
    // A code box that has been disabled keeps the code it holds. The proposed code is selected so
    // that typing replaces it, and it is empty when the server gave none.
    if (!editing() && EdGCode->isEnabled()) {
        EdGCode->setText(GetNewGuyCode());
        EdGCode->selectAll();
    }
    ArrangeTabOrder(this);
    EdGName->setFocus();
    // Setting the same row again would raise no signal, so the buyer type is brought into line
    // with the kind by a direct call.
    kindChanged(RzTabbedListBox1->currentRow());
}

// Refills the lists from the active year's database while keeping the choices made. It must run
// before setValues, because selecting an id that is not loaded yet clears the box.
void TFGuys_NE::openLookups()
{
    // The old selection is remembered by its key, since positions may shift between reads; a key
    // that has gone leaves the box empty. Clearing and filling raise the index signals too, so
    // refilling the provinces reloads and unselects the city, and refilling the personnel rewrites
    // Cx_PCode.
    const auto fill = [](QComboBox* box, const QString& sql, const QString& key, const QString& shown) {
        const QVariant keep = box->currentData();
        box->clear();
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(sql);
        q.open();
        const auto& rows = q.rows();
        for (int r = 0; r < rows.rowCount(); ++r)
            box->addItem(rows.value(r, shown).toString(), rows.value(r, key));
        box->setCurrentIndex(keep.isValid() ? box->findData(keep) : -1);
    };
    // Price groups and marketing groups share the table Guy_Group and are told apart by
    // GG_IsPriceGroup: 1 fills this box, 0 the table further down.
    fill(L_Group, uR"sql(SELECT * FROM Guy_Group WHERE GG_IsPriceGroup = 1 ORDER BY GG_Id)sql"_s, u"GG_Id"_s,
         u"GG_Name"_s);
    // Inactive personnel are left out, so a party may carry a personnel code that has no entry
    // here; setValues deals with that case.
    fill(Co_Personel, uR"sql(SELECT P_Code, P_Name FROM Personnel WHERE P_IsActice = 1 ORDER BY P_Code)sql"_s,
         u"P_Code"_s, u"P_Name"_s);
    // TaxCity holds both levels: a row without OstanCode is a province, and a city names its
    // province there.
    fill(Cx_Ostan,
         uR"sql(SELECT CityCode, CityName FROM TaxCity WHERE OstanCode IS NULL ORDER BY CityCode)sql"_s,
         u"CityCode"_s, u"CityName"_s);

    // The ticks are taken before the rows are rebuilt, otherwise a second read would lose them. At
    // the first call the table has no rows and the list is empty.
    QList<int> ticked = values().memberGroups;
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT GG_Id, GG_Name FROM Guy_Group WHERE GG_IsPriceGroup = 0 ORDER BY GG_Id)sql"_s);
    q.open();
    const auto& rows = q.rows();
    MarketingGroups->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        const int id = rows.value(r, u"GG_Id"_s).toInt();
        auto* tick = new QTableWidgetItem;
        // Leaving out the editable flag lets the user tick the cell but not type in it.
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        tick->setCheckState(ticked.contains(id) ? Qt::Checked : Qt::Unchecked);
        MarketingGroups->setItem(r, 0, tick);
        MarketingGroups->setItem(r, 1, new QTableWidgetItem(rows.value(r, u"GG_Name"_s).toString()));
        MarketingGroups->setItem(r, 2, new QTableWidgetItem(QString::number(id)));
    }
}

// Replaces the cities with those of the chosen province. It runs from the province's signal and is
// also called by setValues.
void TFGuys_NE::readCities()
{
    Cx_City->clear();
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(
        uR"sql(SELECT CityCode, CityName FROM TaxCity WHERE OstanCode = :Ostan ORDER BY CityCode)sql"_s);
    q.setParam(u"Ostan"_s, comboId(Cx_Ostan));
    q.open();
    const auto& rows = q.rows();
    for (int r = 0; r < rows.rowCount(); ++r)
        Cx_City->addItem(rows.value(r, u"CityName"_s).toString(), rows.value(r, u"CityCode"_s));
    // Qt selects the first item added to an empty combo box. Resetting it keeps the first city
    // from being saved as if the user had picked it.
    Cx_City->setCurrentIndex(-1);
}

// Asks the server for a free code and does not reserve it in this dialog, so SaveGuy must still
// handle a code that was taken meanwhile. A failed call or another return value gives an empty
// text, and CheckEntries then demands a code.
QString TFGuys_NE::GetNewGuyCode() const
{
    const auto outcome = RunServerCall({objectName(), u"Last_Guy_Code;1"_s, {}});
    if (!outcome.succeeded() || outcome.returnValue() != server::parties::GuyCodeProposed)
        return {};
    return outcome.output(u"G_Code"_s).toString().trimmed();
}

// ---- Inputs -----------------------------------------------------------------------------------------

void TFGuys_NE::kindChanged(int row)
{
    // Row 0 is the buyer. For the other kinds, and for row -1, the type goes back to its first
    // entry, so values() returns "M" for a seller.
    const bool buyer = row == 0;
    Rz_KindGUy->setEnabled(buyer);
    if (!buyer)
        Rz_KindGUy->setCurrentIndex(0);
}

// Unticking also clears the amount and side, because values() reads the boxes even when they are
// disabled and would otherwise pass on a balance the user has withdrawn.
void TFGuys_NE::openingToggled(bool on)
{
    EdMandeh->setEnabled(on);
    RzListBox1->setEnabled(on);
    if (!on) {
        EdMandeh->setValue(Currency());
        RzListBox1->setCurrentRow(-1);
    }
}

// Turning membership off empties the card code, which setValues takes as the sign of a member.
// Turning it on fills blanks with defaults and keeps text already there, so callers with stored
// values must write them after this call.
void TFGuys_NE::loyaltyToggled(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(CX_RFIDCode), static_cast<QWidget*>(cx_LoyaltySitePass),
                       static_cast<QWidget*>(Cx_SMSNumber), static_cast<QWidget*>(Cx_RecommenderID)})
        w->setEnabled(on);
    if (!on) {
        CX_RFIDCode->clear();
        cx_LoyaltySitePass->clear();
        Cx_SMSNumber->clear();
        return;
    }
    CX_RFIDCode->setFocus();
    // The party's own code is the default membership number: party 125 gets 125 when the box is
    // blank.
    if (CX_RFIDCode->text().trimmed().isEmpty())
        CX_RFIDCode->setText(partyCode());
    // The site password comes from the card reader when the devices subsystem publishes one.
    if (cx_LoyaltySitePass->text().isEmpty() && IsFormOperationRegistered(kCardRandomStringOperation))
        cx_LoyaltySitePass->setText(CallFormOperation(kCardRandomStringOperation, {9}).toString());
    // The mobile number is copied once; a later change of the mobile does not follow through to
    // here.
    if (Cx_SMSNumber->text().trimmed().isEmpty())
        Cx_SMSNumber->setText(EdMobile->text());
}

// Each press replaces the whole title with the next form of address plus the current name, so text
// typed by hand is lost.
void TFGuys_NE::printTitleUp()
{
    static const QString titles[] = {u"جناب آقاي "_s, u"سرکارخانم "_s, u"مديريت محترم "_s};
    // Keeps the counter between 1 and 3: after 1 comes 1 % 3 + 1 = 2, and after 3 comes 3 % 3 + 1
    // = 1. The index into titles is therefore one less.
    m_numOfKeyUp = m_numOfKeyUp % 3 + 1;
    Ed_Print_Title->setText(titles[m_numOfKeyUp - 1] + EdGName->text());
    Ed_Print_Title->setCursorPosition(Ed_Print_Title->text().size());
}

// Sees the keys of the watched boxes before they do. Returning true swallows a key, so the plus
// sign multiplies the amount and is not typed as well.
bool TFGuys_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // While the recommender panel is open it gets the first say on a key, ahead of the
        // shortcuts of the single boxes.
        if (RecommenderPanel && RecommenderPanel->isVisible() && recommenderKey(watched, key->key()))
            return true;
        if (watched == Ed_Print_Title && key->key() == Qt::Key_Up) {
            printTitleUp();
            return true;
        }
        if (watched == EdMandeh) {
            // The minus key is dropped because the side of the opening balance is chosen in
            // RzListBox1, and the amount is meant to stay unsigned.
            if (key->key() == Qt::Key_Minus)
                return true;
            if (key->key() == Qt::Key_Plus) {
                // Plus adds three zeros: 25 becomes 25,000, and a second press makes it
                // 25,000,000.
                EdMandeh->setValue(EdMandeh->value() * 1000);
                return true;
            }
        }
        if (watched == EdEtebar && key->key() == Qt::Key_Plus) {
            EdEtebar->setValue(EdEtebar->value() * 1000);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Takes a snapshot of the inputs without checking them; an unchosen kind or side comes out as -1.
// Apart from the code and the region, texts are passed on untrimmed. A new field must be added
// both here and in setValues, or an edit would lose it.
GuyValues TFGuys_NE::values() const
{
    GuyValues v;
    v.code = partyCode();
    v.name = EdGName->text();
    v.kind = RzTabbedListBox1->currentRow();
    v.buyerKind = Rz_KindGUy->currentData().toString();
    v.credit = EdEtebar->value();
    v.opening = EdMandeh->value();
    v.openingSide = RzListBox1->currentRow();
    v.active = GuyIsActiveGroup->currentIndex() == 1;
    v.addr = EdAddress->text();
    v.tel = EdHomeTel->text();
    v.mobile = EdMobile->text();
    v.fax = EdFax->text();
    v.taxCode = EdTaxCode->text();
    v.officeName = Ed_Office_Name->text();
    v.officeAdr = EdOfficeAdd->text();
    v.officeTel1 = EdOfficeTel1->text();
    v.officeTel2 = EdOfficeTel2->text();
    v.mail = EdMail->text();
    v.web = EdWWW->text();
    v.postalCode = EdPostalCode->text();
    v.nationalCode = EdMeliCode->text();
    v.note = EdMemo->toPlainText();
    v.printTitle = Ed_Print_Title->text();
    v.group = comboId(L_Group);
    v.region = L_Region->text().trimmed().toInt();
    v.personelCode = Cx_PCode->text();
    v.gurantName = GName->text();
    v.gurantTel = GTel->text();
    v.gurantMobile = GMobile->text();
    v.gurantAddr = GAddr->text();
    v.gurantDesc = GDesc->text();
    v.rfidCode = CX_RFIDCode->text();
    v.rfidPass = cx_RFIDPass->text();
    v.sitePass = cx_LoyaltySitePass->text();
    v.smsNumber = Cx_SMSNumber->text();
    v.recommenderId = Cx_RecommenderID->text();
    v.taxGKind = comboId(Cx_Kind);
    // Here -1 stands for no choice, unlike the neighbouring lists, which use 0; setValues tests
    // for the same limit.
    v.taxSKind = Cx_Type->currentIndex() < 0 ? -1 : Cx_Type->currentData().toInt();
    v.taxOstan = comboId(Cx_Ostan);
    v.taxCity = comboId(Cx_City);
    v.taxPreTelCode = Cx_PreCode->text();
    // Relies on openLookups having put an item in every cell of these rows; a row added without
    // them would dereference null.
    for (int r = 0; r < MarketingGroups->rowCount(); ++r)
        if (MarketingGroups->item(r, 0)->checkState() == Qt::Checked)
            v.memberGroups.append(MarketingGroups->item(r, 2)->text().toInt());
    return v;
}

// Writes a record into the inputs, except for the code, which setEditing places. The lists and
// group rows must be loaded first, and the order of the steps matters because several of these
// setters trigger handlers that change other boxes.
void TFGuys_NE::setValues(const GuyValues& v)
{
    EdGName->setText(v.name);
    RzTabbedListBox1->setCurrentRow(v.kind);
    // Comes after the kind, whose signal resets this box for anyone but a buyer. A stored type
    // that is not in the list gives -1, which qMax raises to the first entry.
    Rz_KindGUy->setCurrentIndex(qMax(0, Rz_KindGUy->findData(v.buyerKind)));
    EdEtebar->setValue(v.credit);
    EdMandeh->setValue(v.opening);
    // A zero opening has no side, so whatever side is stored with it is not shown.
    RzListBox1->setCurrentRow(v.opening.isZero() ? -1 : v.openingSide);
    GuyIsActiveGroup->setCurrentIndex(v.active ? 1 : 0);
    const std::pair<QLineEdit*, const QString*> texts[] = {{EdAddress, &v.addr},
                                                           {EdHomeTel, &v.tel},
                                                           {EdMobile, &v.mobile},
                                                           {EdFax, &v.fax},
                                                           {EdTaxCode, &v.taxCode},
                                                           {Ed_Office_Name, &v.officeName},
                                                           {EdOfficeAdd, &v.officeAdr},
                                                           {EdOfficeTel1, &v.officeTel1},
                                                           {EdOfficeTel2, &v.officeTel2},
                                                           {EdMail, &v.mail},
                                                           {EdWWW, &v.web},
                                                           {EdPostalCode, &v.postalCode},
                                                           {EdMeliCode, &v.nationalCode},
                                                           {Ed_Print_Title, &v.printTitle},
                                                           {Cx_PCode, &v.personelCode},
                                                           {GName, &v.gurantName},
                                                           {GTel, &v.gurantTel},
                                                           {GMobile, &v.gurantMobile},
                                                           {GAddr, &v.gurantAddr},
                                                           {GDesc, &v.gurantDesc},
                                                           {cx_RFIDPass, &v.rfidPass},
                                                           {Cx_RecommenderID, &v.recommenderId},
                                                           {Cx_PreCode, &v.taxPreTelCode}};
    for (const auto& [box, text] : texts)
        box->setText(*text);
    EdMemo->setPlainText(v.note);
    L_Region->setText(v.region > 0 ? QString::number(v.region) : QString());
    // Membership is not stored as a flag of its own in the record; a card code that is not blank
    // makes the party a member.
    const bool member = !v.rfidCode.trimmed().isEmpty();
    {
        // setChecked raises its signal just when the state changes. Blocking it and calling
        // loyaltyToggled by hand makes the handler run exactly once, whatever the tick was before.
        const QSignalBlocker block(Ch_Loyalty);
        Ch_Loyalty->setChecked(member);
    }
    loyaltyToggled(member);
    // These three lines must follow loyaltyToggled, which may have filled the blanks with defaults
    // or emptied the boxes. They put the stored texts back, including those stored empty.
    CX_RFIDCode->setText(v.rfidCode);
    cx_LoyaltySitePass->setText(v.sitePass);
    Cx_SMSNumber->setText(v.smsNumber);
    selectId(L_Group, v.group);
    selectId(Cx_Kind, v.taxGKind);
    Cx_Type->setCurrentIndex(v.taxSKind >= 0 ? Cx_Type->findData(v.taxSKind) : -1);
    selectId(Cx_Ostan, v.taxOstan);
    // The signal loads the cities when the province changes, but not when it was already selected.
    // This call covers that case, and the city can be found just after it.
    readCities();
    selectId(Cx_City, v.taxCity);
    // The list's signal writes its own code into Cx_PCode, so the stored text goes in last. If
    // code 17 belongs to someone no longer active, the search gives -1 and the box shows nobody,
    // yet Cx_PCode still reads 17 and is saved unchanged.
    const int personnel = Co_Personel->findData(v.personelCode.trimmed().toInt());
    Co_Personel->setCurrentIndex(personnel);
    Cx_PCode->setText(v.personelCode);
    for (int r = 0; r < MarketingGroups->rowCount(); ++r)
        MarketingGroups->item(r, 0)->setCheckState(
            v.memberGroups.contains(MarketingGroups->item(r, 2)->text().toInt()) ? Qt::Checked
                                                                                 : Qt::Unchecked);
}

// ---- Shared code ------------------------------------------------------------------------------------

void TFGuys_NE::newEntryClick()
{
    // Lets go of a person taken over by applySharedPerson: the link, the tint on the name and the
    // personal fields are cleared, while the party code stays.
    SharedCodeKind.clear();
    SharedCode.clear();
    EdGName->setPalette(QPalette());
    for (QLineEdit* box :
         {EdGName, EdMeliCode, EdMobile, EdHomeTel, EdAddress, Ed_Office_Name, Ed_Print_Title})
        box->clear();
    EdGCode->setFocus();
}

void TFGuys_NE::sharedCodeClick()
{
    bool ok = false;
    const QVariant picked = CallFormOperation(kPickSharedPersonOperation, {u"PERSONNEL,SAHAM"_s}, &ok);
    // When the operation reports failure or nothing was picked, the dialog stays exactly as it
    // was.
    if (!ok || !picked.isValid())
        return;
    const QVariantMap row = picked.toMap();
    SharedPerson person;
    person.kind = row.value(u"Kind"_s).toString();
    person.code = row.value(u"Code"_s).toString();
    person.name = row.value(u"Name"_s).toString();
    person.mobile = row.value(u"Mobile"_s).toString();
    person.tel = row.value(u"Tel"_s).toString();
    person.addr = row.value(u"Addr"_s).toString();
    person.nationalCode = row.value(u"NCode"_s).toString();
    person.salaryRate = row.value(u"SalaryRate"_s).value<Currency>();
    applySharedPerson(person);
}

// Copies another person's details into the dialog and remembers the kind and code they came from.
// Existing text is overwritten, even with empty values. The link lasts until newEntryClick or
// prepare clears it.
void TFGuys_NE::applySharedPerson(const SharedPerson& person)
{
    // The tint shows that the name comes from a shared person; newEntryClick removes it by setting
    // a default palette.
    QPalette tinted = EdGName->palette();
    tinted.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
    EdGName->setPalette(tinted);
    SharedCodeKind = person.kind;
    SharedCode = person.code;
    QString name = person.name;
    if (name.contains(QChar(0x200F)))
        name.chop(1);
    EdGName->setText(name);
    EdMobile->setText(person.mobile);
    EdHomeTel->setText(person.tel);
    EdAddress->setText(person.addr);
    EdMeliCode->setText(person.nationalCode);
    // For personnel the salary rate becomes the credit limit. For other kinds the credit already
    // entered stays.
    if (person.kind == u"PERSONNEL")
        EdEtebar->setValue(person.salaryRate);
    EdGName->setFocus();
}

// ---- Checks and saving ------------------------------------------------------------------------------

bool TFGuys_NE::visiblePartyHas(const QString& column, const QString& text, const QString& exceptCode) const
{
    // Searches the rows already in memory, so a missing or closed list finds no duplicate. The
    // result is an early hint; the server decides when saving and can still answer that a name or
    // code is taken.
    if (!FDM1 || !FDM1->TGuys || !FDM1->TGuys->active())
        return false;
    const auto& rows = FDM1->TGuys->rows();
    const int col = rows.columnIndex(column);
    const int codeCol = rows.columnIndex(u"Guy_Code"_s);
    if (col < 0)
        return false;
    // The cell is trimmed but the text is not, so callers pass it trimmed; the comparison is
    // case-sensitive. An edit passes its own code: with "120" excepted, party 120 does not count
    // as a duplicate of itself.
    for (const auto& row : rows.rows)
        if (row[col].toString().trimmed() == text &&
            (exceptCode.isEmpty() || row[codeCol].toString().trimmed() != exceptCode))
            return true;
    return false;
}

// A hidden tab is refused before anything changes, so the focus is not sent to an input the user
// cannot see. The focus may be null.
void TFGuys_NE::showPage(QWidget* page, QWidget* focus)
{
    if (!Pages->isTabVisible(Pages->indexOf(page)))
        return;
    Pages->setCurrentWidget(page);
    if (focus)
        focus->setFocus();
}

// Shows at most one message per attempt: the first broken rule sends the user to its input and
// ends the check. Nothing is saved here.
bool TFGuys_NE::CheckEntries()
{
    const QString code = EdGCode->text().trimmed();
    const QString name = EdGName->text().trimmed();
    const bool creating = !editing();
    struct Rule {
        std::function<bool()> fails;
        std::function<QString()> message;
        std::function<void()> place; // the page and the input at fault
    };
    const auto focusOn = [](QWidget* w) { return [w] { w->setFocus(); }; };
    // The order of the rules is the order in which the user meets the messages. Messages are
    // functions so that the server is asked for a new code just when the duplicate code rule
    // fails. The lambdas refer to the locals above, so the table must not outlive this call.
    const Rule rules[] = {
        {[&] { return code.isEmpty(); }, [] { return u"کد شرکت را مشخص نماييد"_s; }, focusOn(EdGCode)},
        {[&] { return name.isEmpty(); }, [] { return u"نام شرکت را مشخص نماييد"_s; }, focusOn(EdGName)},
        {[&] { return creating && visiblePartyHas(u"Guy_Code"_s, code, {}); },
         [this] { return u"کد شرکت نمي توان تکراري باشد\rکد پيشنهادي براي اين شخص : "_s + GetNewGuyCode(); },
         [this] {
             EdGCode->setFocus();
             EdGCode->selectAll();
         }},
        {[&] { return creating && visiblePartyHas(u"G_Name"_s, name, {}); },
         [] { return u"نام شرکت نمي توان تکراري باشد"_s; },
         [this] {
             EdGName->setFocus();
             EdGName->selectAll();
         }},
        {[this] { return EdMandeh->value() > Currency() && RzListBox1->currentRow() < 0; },
         [] { return u"لطفاً نوع مانده حساب شرکت جديد را مشخص نماييد"_s; },
         [this] {
             // Row 0 is selected along with the focus, so a second confirm without a change goes
             // through as debtor.
             RzListBox1->setFocus();
             RzListBox1->setCurrentRow(0);
         }},
        {[this] { return RzTabbedListBox1->currentRow() < 0; },
         [] { return u"لطفاً نوع ماهيت شخص جديد را انتخاب نماييد"_s; },
         [this] {
             // As with the side of the balance, the first kind is preselected, and confirming
             // again accepts buyer.
             RzTabbedListBox1->setFocus();
             RzTabbedListBox1->setCurrentRow(0);
         }},
        {[&] { return code.toLongLong() > 99999; },
         [] { return u"کد شخص نميتوان از حداکثر ذکر شده بيشتر گردد"_s; }, focusOn(EdGCode)},
        {[&] { return !creating && visiblePartyHas(u"G_Name"_s, name, T_CODE->text().trimmed()); },
         [] { return u"نام شخص تکراري مي باشد"_s; },
         [this] {
             // In an edit the duplicate name is erased, whereas for a new party it is selected and
             // stays readable.
             EdGName->clear();
             EdGName->setFocus();
         }},
        {[this] { return Ch_Loyalty->isChecked() && CX_RFIDCode->text().trimmed().isEmpty(); },
         [] { return u"کد عضويت را وارد نمائيد"_s; }, [this] { showPage(Page4, CX_RFIDCode); }},
        {[this] { return Cx_Kind->currentIndex() < 0; }, [] { return u"لطفا نوع شخص را مشخص نمایید."_s; },
         [this] {
             // The tab may be hidden, in which case showPage does nothing; the test keeps the list
             // from popping up without its page.
             showPage(Page5, Cx_Kind);
             if (Cx_Kind->isVisible())
                 Cx_Kind->showPopup();
         }},
        {[this] {
             // The tax code is optional for person kind 5 or activity type 8. Kind 1 with type 5
             // and no code fails, kind 1 with type 8 passes, and an unchosen type counts as -1 and
             // so demands the code.
             const int tradeKind = Cx_Type->currentIndex() < 0 ? -1 : Cx_Type->currentData().toInt();
             return comboId(Cx_Kind) != 5 && EdTaxCode->text().trimmed().isEmpty() && tradeKind != 8;
         },
         [] { return u"لطفا کد اقتصادی را وارد نمایید."_s; }, [this] { showPage(Page5, EdTaxCode); }},
        {[] { return ActiveYearCloseFlags.testFlag(YearCloseFlag::Create_Next_Year); },
         [] { return kGuyNextYearExists; }, [this] { EdGName->setFocus(); }},
    };
    for (const Rule& rule : rules) {
        if (!rule.fails())
            continue;
        ShowInfoMessage(rule.message());
        rule.place();
        return false;
    }
    return true;
}

// Creates the party from the current inputs and returns true just for GuyCreated. After a refusal
// the typed values stay, and the focus goes to the input the server objected to.
bool TFGuys_NE::SaveGuy()
{
    const GuyOutcome out = createGuy(values(), GuySource::Entry, objectName());
    if (out.databaseError)
        return false;
    switch (out.returnValue) {
    case server::parties::GuyMembershipTaken:
        showPage(Page4, CX_RFIDCode);
        break;
    case server::parties::GuyNameTaken:
        EdGName->setFocus();
        break;
    case server::parties::GuyCodeTaken:
        EdGCode->setFocus();
        break;
    case server::parties::GuyNoCapitalAccount:
    case server::parties::GuyOpeningFinal:
        // These two outcomes end the dialog with result 2. The method still returns false, so
        // confirmClick does not clear the inputs for another party.
        done(2);
        break;
    default:
        break;
    }
    return out.returnValue == server::parties::GuyCreated;
}

// Readies the open dialog for another party in continuous mode. Choices it does not reset, such as
// the kind and the price group, carry over to the next party.
void TFGuys_NE::ClearForNextGuy()
{
    // The search covers boxes at every depth, including the hidden office boxes, so a new line box
    // is cleared without further work. The code and the two amounts are left out because they are
    // set explicitly below.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (box != EdGCode && box != EdMandeh && box != EdEtebar)
            box->clear();
    EdMemo->clear();
    {
        const QSignalBlocker block(Ch_Loyalty);
        Ch_Loyalty->setChecked(false);
    }
    loyaltyToggled(false);
    EdEtebar->setValue(Currency());
    EdMandeh->setValue(Currency());
    Co_Personel->setCurrentIndex(-1);
    const QString next = GetNewGuyCode();
    EdGCode->setText(next);
    CX_RFIDCode->setText(next);
    for (int r = 0; r < MarketingGroups->rowCount(); ++r)
        MarketingGroups->item(r, 0)->setCheckState(Qt::Unchecked);
    EdGName->setFocus();
}

// In continuous mode the party is saved here and the dialog stays open. Otherwise nothing is
// saved: the dialog ends with result 1, and its inputs can still be read through values().
void TFGuys_NE::confirmClick()
{
    if (!CheckEntries())
        return;
    if (!CreateGuysContinuous) {
        done(1);
        return;
    }
    if (SaveGuy())
        ClearForNextGuy();
}

// Qt also calls this for Esc and the window's close button, so those ask the same question. A
// blank name counts as nothing to lose. Result 3 sets leaving apart from 1, confirmed, and 2,
// ended after a refusal by the server.
void TFGuys_NE::reject()
{
    if (!EdGName->text().trimmed().isEmpty() &&
        AskMessage(u"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    done(3);
}

// ---- Filling for an edit ----------------------------------------------------------------------------

bool LoadGuyIntoDialog(TFGuys_NE& dialog, const QString& code, GuyEditOpener opener)
{
    // The opener decides what may be changed: the party list can offer the opening balance and the
    // kind lock, the other opener hides the balance question. False comes back just when the
    // balance call at the end does not succeed.
    const bool fromList = opener == GuyEditOpener::PartyList;
    // The list's duplicate checks read the shared list: it is read again first.
    if (fromList && FDM1 && FDM1->TGuys && FDM1->TGuys->active())
        refreshSharedGuy(code);
    // The left joins keep the party's row when it has no region or recommender. Linked counts its
    // entries in LinkNewItem, and Postings the document rows on its accounts; both steer the locks
    // below.
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT G.*, GR.GR_Name, R.G_Name AS Recommender_Name,
        (SELECT COUNT(*) FROM LinkNewItem L WHERE L.G_Code = G.Guy_Code) AS Linked,
        (SELECT COUNT(*) FROM Sanad S INNER JOIN Guys_Acc GA ON GA.Acc_Code = S.Acc_Code
         WHERE GA.G_Code = G.Guy_Code) AS Postings
        FROM Guys G
        LEFT JOIN Guy_Region GR ON GR.GR_Id = G.G_Region
        LEFT JOIN Guys R ON R.Guy_Code = G.RecommenderID
        WHERE G.Guy_Code = :Code)sql"_s);
    q.setParam(u"Code"_s, code.trimmed());
    q.open();
    // The mode must be set before prepare, and prepare must come before setValues, which needs the
    // loaded lists and the rows of the group table.
    dialog.setEditing(code);
    dialog.prepare();
    if (q.isEmpty())
        return true; // nothing to fill: the edit's procedure will say the party is gone
    const auto& rows = q.rows();
    const auto text = [&rows](const char* column) { return rows.value(0, QLatin1String(column)).toString(); };
    // A column the row lacks (the marketing groups) reads as absent.
    GuyValues v = guyValuesFrom(
        [&rows](const QString& name) {
            return rows.columnIndex(name) < 0 ? QVariant() : rows.value(0, name);
        },
        GuyValuesFrom::GuysRow);
    // Memberships lie in a table of their own, one row per group, so they are added to the record
    // after the party's row has been read.
    TMSQuery members(ActiveYearConnection());
    members.setSqlText(uR"sql(SELECT GG_ID FROM Guy_Group_Member WHERE Guy_Code = :Code)sql"_s);
    members.setParam(u"Code"_s, code.trimmed());
    members.open();
    for (const auto& row : members.rows().rows)
        v.memberGroups.append(row[0].toInt());
    dialog.setValues(v);
    // These three texts are for display and not part of GuyValues. They come after setValues,
    // which does not write them.
    dialog.L_RegionName->setText(text("GR_Name"));
    dialog.Cx_LName->setText(text("Recommender_Name"));
    dialog.cx_LoyaltyScore->setText(text("LoyaltyScore"));
    if (fromList) {
        // The list offers the opening balance to a party listed for it, or in the company's first year.
        dialog.cxCheckBox2->setEnabled(rows.value(0, u"Linked"_s).toInt() > 0 ||
                                       (FDM0 && FDM0->ThisYearIsFirst));
        {
            // With the signal let through, ticking would enable the amount even where the box
            // itself is locked. The state of the inputs is set by the lines below instead.
            const QSignalBlocker block(dialog.cxCheckBox2);
            dialog.cxCheckBox2->setChecked(!v.opening.isZero());
        }
        // The amount needs both conditions. A party with an opening of 500,000 that is not linked,
        // outside the first year, shows the tick and the amount, but both are locked.
        dialog.EdMandeh->setEnabled(dialog.cxCheckBox2->isEnabled() && dialog.cxCheckBox2->isChecked());
        dialog.RzListBox1->setEnabled(dialog.EdMandeh->isEnabled());
        // A party with postings keeps its kind: its accounts lie under its kind's headings.
        dialog.RzTabbedListBox1->setEnabled(rows.value(0, u"Postings"_s).toLongLong() == 0);
    } else {
        // The opening amount and its side stay disabled as buildHeader left them, since nothing
        // here enables them.
        dialog.cxCheckBox2->hide();
    }

    // A party whose totals differ keeps its active choice: a dormant party with a balance would vanish.
    const auto balance =
        RunServerCall({dialog.objectName(), u"usp_Guy_ReView;1"_s, {{u"Guy_Code"_s, code.trimmed()}}});
    // An abandoned call ends silently, while a failed one shows its text. Either way false tells
    // the caller that the dialog is not completely set up, because the lock on the active choice
    // could not be decided.
    if (balance.failed() || balance.abandoned) {
        if (balance.failed())
            ShowInfoMessage(balance.text);
        return false;
    }
    // Debit and credit totals are compared as currency, not as text: 300,000 against 120,000
    // differs, equal totals do not. A return value other than GuyTotalsRead counts as no
    // difference and leaves the active choice open.
    const bool totalsDiffer = balance.returnValue() == server::parties::GuyTotalsRead &&
                              FieldValue(u"_SumBedeh"_s, balance.output(u"_SumBedeh"_s)).asCurrency() !=
                                  FieldValue(u"_SumBestan"_s, balance.output(u"_SumBestan"_s)).asCurrency();
    // From the list a dormant party with a balance may be made active again; the picker locks both.
    if (totalsDiffer && (!fromList || v.active))
        dialog.GuyIsActiveGroup->setEnabled(false);
    return true;
}

// The party list's way in: it fixes the opener, so the list's refresh and locks apply.
bool AssignValueToNE(TFGuys_NE& dialog, const QString& code)
{
    return LoadGuyIntoDialog(dialog, code, GuyEditOpener::PartyList);
}

} // namespace parties
