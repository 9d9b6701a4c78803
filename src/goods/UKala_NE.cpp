/*
 * Builds the goods entry dialog and handles its keyboard, focus and dependent-field behaviour. The
 * constructor creates the widgets, sets defaults and installs the event filter; FormInit then
 * fills the combo boxes from the active year's database and hides what the business kind and tax
 * options do not use. User choices in the combo boxes arrive through the activated signal and lead
 * on to code proposals, dependent lists and the next field, while selections made in code skip
 * those steps. Enter and F2 are taken in eventFilter, and Ctrl shortcuts and Escape in
 * FormKeyDown. A combo box at index -1 means nothing is chosen, and the code getters turn that
 * into an empty string or 0.
 */
#include "UKala_NE.h"

#include "UGroupItem_NE.h"

#include "core/data/OptionReaders.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/platform/KeyboardLayout.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "server/goods/GoodsCodes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

// A captioned yes/no question that starts at No and reports changes of the answer through chosen.
YesNoGroup::YesNoGroup(const QString& caption, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(caption, this));
    Yes = new QRadioButton(u"بله"_s, this);
    No = new QRadioButton(u"خير"_s, this);
    auto* group = new QButtonGroup(this);
    group->addButton(Yes);
    group->addButton(No);
    No->setChecked(true);
    row->addWidget(Yes);
    row->addWidget(No);
    row->addStretch();
    // Only the Yes button is watched, because it toggles whichever way the answer goes; watching
    // both would report each change twice. The signal also fires when setYes changes the answer,
    // but not when the answer stays the same.
    connect(Yes, &QRadioButton::toggled, this, [this](bool on) { emit chosen(on); });
}

bool YesNoGroup::yes() const
{
    return Yes->isChecked();
}

// Checks the opposite button instead of unchecking the current one, since an exclusive group does
// not let its checked button be switched off directly.
void YesNoGroup::setYes(bool yes)
{
    (yes ? Yes : No)->setChecked(true);
}

namespace
{

// Shared maker for numeric boxes. The defaults give a percentage from 0 to 100 with one decimal;
// weights and thickness pass a larger maximum and three decimals. The minimum is 0 unless the
// caller changes it afterwards.
QDoubleSpinBox* rateBox(QWidget* parent, double max = 100, int decimals = 1)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(0, max);
    box->setDecimals(decimals);
    return box;
}

// Code boxes take only the characters a code may hold; any other typed character is dropped.
void codeCharsOnly(QLineEdit* box, int maxLength)
{
    box->setMaxLength(maxLength);
    // The pattern ends in * so an empty box remains acceptable. The ^ stands inside the brackets
    // but not first, so it is an allowed character and not a negation; moving it to the front
    // would invert the whole set.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[!$%&()*0-9@A-Za-z^_]*"_s), box));
    box->setLayoutDirection(Qt::LeftToRight);
}

} // namespace

// Both build methods must run before the defaults and the filter lists below, which dereference
// the widgets they create. FormInit has to follow before the combo boxes have database rows.
TFKala_NE::TFKala_NE(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(u"TFKala_NE"_s);
    setWindowTitle(u"ايجاد و اصلاح کالا"_s);
    auto* layout = new QVBoxLayout(this);
    buildHeader(layout);
    buildPages();
    layout->addWidget(Pages);
    auto* buttons = new QHBoxLayout;
    dxButton2 = new QPushButton(u"تاييد Ctrl+S"_s, this);
    dxButton1 = new QPushButton(u"انصراف  Esc"_s, this);
    buttons->addStretch();
    buttons->addWidget(dxButton2);
    buttons->addWidget(dxButton1);
    layout->addLayout(buttons);
    connect(dxButton2, &QPushButton::clicked, this, &TFKala_NE::confirmClick);
    connect(dxButton1, &QPushButton::clicked, this, &TFKala_NE::cancelClick);

    // Both options are read once per dialog and kept. FormInit uses them to restrict the groups
    // and to choose between the tax page and the manual rates.
    OutletWithHeadOffice = outletWorksWithHeadOffice();
    TaxReportingOn = CoOptions.TaxIsActive;
    // The creation defaults: internal supply with its kind page, the rates off until ticked.
    Pages->setCurrentWidget(PagePrice);
    Rz_PKind->button(0)->setChecked(true);
    R_Kind->button(0)->setChecked(true);
    // Id 3 is the fourth caption given to R_Kind in buildPages, the services kind. It stays
    // visible but cannot be picked by the user.
    R_Kind->button(3)->setEnabled(false);
    // Checking a radio button in code does not raise idClicked, so setExternalSource has not run
    // for the default above and the consignment panel is hidden here by hand.
    PConsignment->setVisible(false);
    Ed_TaxRate->setEnabled(false);
    Ed_DutyRate->setEnabled(false);
    // The ids follow the caption order in buildPages: 0 is the dormant state and 1 the active one,
    // so a new item starts active.
    KalaIsActiveGroup->button(1)->setChecked(true);
    Rz_KalaClass->button(0)->setChecked(true);
    // The input mask is cleared so that the regular expression validator alone decides what may be
    // typed.
    cxKalaCode->setInputMask(QString());
    cxKalaCode->setValidator(new QRegularExpressionValidator(
        QRegularExpression(server::goods::kalaCodeMask(QString())), cxKalaCode));
    // These widgets, together with the property boxes, are the ones eventFilter tests by name for
    // F2, apart from a few that need only Enter. A widget missing from both this list and the one
    // below gets neither Enter nor F2 handling from this class's filter.
    for (QWidget* w : std::initializer_list<QWidget*>{LookupGroup, LookupItem, cxKalaName, LookupSazandeh,
                                                      LookupUnit1, cxKalaDesc, CxKalaCodeUser, cxBarCode,
                                                      CxKalaCodeFani, Cx_TaxCode, Cx_TKala, cxCurrencyEdit1})
        w->installEventFilter(this);
    for (QComboBox* box : CoProp)
        box->installEventFilter(this);
    // These need the filter for Enter, and CxKalaName2 also for its keyboard layout. F2 pressed in
    // them is swallowed without any action.
    for (QWidget* w : std::initializer_list<QWidget*>{
             cxKalaCode,  CxThickness,    CxKalaName2,      CxKalaPorsant, Cx_KWeight, Cx_Note,
             K_PriceKh,   K_PriceFo,      K_PriceTillery,   K_PriceFo2,    K_PriceFo3, K_PriceFo4,
             K_PriceFo5,  Cx_SalePeriod,  Ed_TaxRate,       Ed_DutyRate,   Cx_TaxName, LookupUnit2,
             LookUp_BExh, extlBoothAgree, Cx_BoothKalaPrice})
        w->installEventFilter(this);
}

// Decides where Enter leads from a given widget. Boxes that end a run of input either confirm at
// once or move to the confirm button, so that a second key press is needed; the rest follow the
// normal tab order.
void TFKala_NE::enterPressed(QWidget* from)
{
    if (from == Cx_SalePeriod) {
        confirmClick();
    } else if (from == Cx_Note) {
        // isHidden asks whether the weight box itself was hidden, regardless of which tab is
        // showing. The weight stands above the notes on the page, so Enter goes back up to it
        // before confirming.
        if (Cx_KWeight->isHidden())
            confirmClick();
        else
            Cx_KWeight->setFocus();
    } else if (from == Cx_KWeight) {
        // A weight of 0 or more confirms once the box has validated it (the box allows no negative).
        confirmClick();
    } else if (from == CxKalaPorsant || from == K_PriceFo2 || from == K_PriceFo5 || from == Ed_DutyRate ||
               from == Cx_TaxCode) {
        // Focus only moves to the confirm button here; nothing is saved until that button is
        // pressed.
        dxButton2->setFocus();
    } else if (from == Cx_TKala) {
        TaxGrid->setFocus();
    } else {
        focusNextChild();
    }
}

// The widgets have Qt parents and are deleted with the dialog, so nothing is released by hand.
TFKala_NE::~TFKala_NE() = default;

// Lays out the part above the tabs: the item form on one side, the warehouse grid and picture on
// the other. The signal connections come last because they need the buttons that withButton
// assigns.
void TFKala_NE::buildHeader(QVBoxLayout* layout)
{
    auto* form = new QFormLayout;
    // Wraps a box and a small button in one row widget. The button is returned through the
    // reference, so the member is valid only after the call. The layout moves the box under the
    // wrapper, so hiding the wrapper hides both the box and its button.
    auto withButton = [this](QWidget* box, QPushButton*& button, const QString& hint) {
        auto* w = new QWidget(this);
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(box, 1);
        button = new QPushButton(u"+"_s, w);
        button->setToolTip(hint);
        row->addWidget(button);
        return w;
    };
    LookupGroup = new QComboBox(this);
    LookupItem = new QComboBox(this);
    form->addRow(u"گروه :"_s, withButton(LookupGroup, S_GROUP, u"ايجاد گروه جديد"_s));
    form->addRow(u"بخش :"_s, withButton(LookupItem, S_ITEMS, u"ايجاد بخش جديد"_s));
    cxKalaCode = new QLineEdit(this);
    cxKalaCode->setLayoutDirection(Qt::LeftToRight);
    form->addRow(u"کد کالا :"_s, cxKalaCode);
    LookupSazandeh = new QComboBox(this);
    form->addRow(u"سازنده :"_s, withButton(LookupSazandeh, S_SAZANDEH, u"ايجاد سازنده جديد"_s));

    PProperty = new QWidget(this);
    auto* props = new QFormLayout(PProperty);
    props->setContentsMargins(0, 0, 0, 0);
    // The row wrappers are kept in PropRow, as applyBusinessKind hides a property by its wrapper
    // and its label, which are separate widgets. The index i is captured by value so each button
    // opens its own property.
    for (int i = 0; i < 5; ++i) {
        CoProp[size_t(i)] = new QComboBox(PProperty);
        LProp[size_t(i)] = new QLabel(PProperty);
        PropRow[size_t(i)] = withButton(CoProp[size_t(i)], SpProp[size_t(i)], QString());
        props->addRow(LProp[size_t(i)], PropRow[size_t(i)]);
        connect(SpProp[size_t(i)], &QPushButton::clicked, this, [this, i] { PropertyClick(i); });
    }
    // The thickness row is a child of PProperty, so it can only appear while that panel is shown.
    PThicknes = new QWidget(PProperty);
    auto* thick = new QHBoxLayout(PThicknes);
    thick->setContentsMargins(0, 0, 0, 0);
    CxThickness = rateBox(PThicknes, 1e6, 3);
    CxHasDimension = new QCheckBox(u"اين کالا بعد پذير است؟"_s, PThicknes);
    thick->addWidget(new QLabel(u"ضخامت :"_s, PThicknes));
    thick->addWidget(CxThickness);
    thick->addWidget(CxHasDimension);
    props->addRow(PThicknes);
    form->addRow(PProperty);

    cxKalaName = new QLineEdit(this);
    cxKalaName->setMaxLength(50);
    cxKalaName->setLayoutDirection(Qt::RightToLeft);
    form->addRow(u"نام کالا :"_s, withButton(cxKalaName, Sp_KalaName, u"پيشنهاد نام کالا"_s));
    LookupUnit1 = new QComboBox(this);
    form->addRow(u"واحد کالا :"_s, withButton(LookupUnit1, SP_Unit, u"ايجاد واحد جديد"_s));
    PPackage = new QWidget(this);
    auto* pack = new QFormLayout(PPackage);
    pack->setContentsMargins(0, 0, 0, 0);
    LookupUnit2 = new QComboBox(PPackage);
    cxCurrencyEdit1 = rateBox(PPackage, 1e9, 3);
    // rateBox starts its range at 0, so the minimum is widened afterwards; this box accepts values
    // from -1e9 to 1e9.
    cxCurrencyEdit1->setMinimum(-1e9);
    LUnit2 = new QLabel(u"نوع بسته بندي :"_s, PPackage);
    pack->addRow(LUnit2, LookupUnit2);
    pack->addRow(u"تعداد كالاي موجود در هر بسته بندي :"_s, cxCurrencyEdit1);
    form->addRow(PPackage);
    cxKalaDesc = new QLineEdit(this);
    cxKalaDesc->setMaxLength(200);
    cxKalaDesc->setLayoutDirection(Qt::RightToLeft);
    form->addRow(u"شرح چاپی :"_s, withButton(cxKalaDesc, SChangeKalaName, u"تغيير شرح کالا"_s));
    CxKalaCodeUser = new QLineEdit(this);
    codeCharsOnly(CxKalaCodeUser, 30);
    dxButton3 = new QPushButton(u"توليد بارکد  F2     "_s, this);
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(CxKalaCodeUser, 1);
    userRow->addWidget(dxButton3);
    Ch_WebView = new QCheckBox(u"فعال در فروش اينترنتي"_s, this);
    userRow->addWidget(Ch_WebView);
    form->addRow(u"کد کاربر :"_s, userRow);

    auto* top = new QHBoxLayout;
    top->addLayout(form, 2);
    auto* side = new QVBoxLayout;
    auto* anbarHeader = new QHBoxLayout;
    B_DelAnbar = new QPushButton(u"حذف انبار"_s, this);
    B_EditAnbar = new QPushButton(u"اصلاح انبار"_s, this);
    B_NewAnbar = new QPushButton(u"ايجاد انبار"_s, this);
    anbarHeader->addWidget(B_DelAnbar);
    anbarHeader->addWidget(B_EditAnbar);
    anbarHeader->addWidget(B_NewAnbar);
    side->addLayout(anbarHeader);
    Grid2 = new QTableWidget(0, 3, this);
    Grid2->setHorizontalHeaderLabels({u"انتخاب"_s, u"کد"_s, u"نام انبار"_s});
    Grid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid2->setSelectionMode(QAbstractItemView::SingleSelection);
    // The tick and the code as wide as their texts, the name the rest: at even widths the side panel cut
    // the name off behind a scroll bar.
    Grid2->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This must follow the call for the whole header, which sets the mode of all sections and
    // would otherwise overwrite the stretch of column 2.
    Grid2->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    side->addWidget(Grid2);
    side->addWidget(new QLabel(u"تصوير کالا : (حداکثر 320*320 پیکسل)"_s, this));
    Image1 = new PictureBox(this);
    side->addWidget(Image1);
    top->addLayout(side, 1);
    layout->addLayout(top);

    connect(S_GROUP, &QPushButton::clicked, this, &TFKala_NE::S_GROUPClick);
    connect(S_ITEMS, &QPushButton::clicked, this, &TFKala_NE::S_ITEMSClick);
    connect(S_SAZANDEH, &QPushButton::clicked, this, &TFKala_NE::S_SAZANDEHClick);
    connect(SP_Unit, &QPushButton::clicked, this, &TFKala_NE::SP_UnitClick);
    connect(Sp_KalaName, &QPushButton::clicked, this, &TFKala_NE::Sp_KalaNameClick);
    connect(SChangeKalaName, &QPushButton::clicked, this, &TFKala_NE::SChangeKalaNameClick);
    connect(dxButton3, &QPushButton::clicked, this, &TFKala_NE::dxButton3Click);
    connect(B_NewAnbar, &QPushButton::clicked, this, &TFKala_NE::NewAnbarClick);
    connect(B_EditAnbar, &QPushButton::clicked, this, &TFKala_NE::EditAnbarClick);
    connect(B_DelAnbar, &QPushButton::clicked, this, &TFKala_NE::DeleteAnbarClick);
    // activated is raised by the user's choice only, not by setCurrentIndex. Code that selects a
    // group, section or unit therefore does not reload lists, propose codes or move the focus, and
    // must do so itself where needed.
    connect(LookupGroup, qOverload<int>(&QComboBox::activated), this, [this] { groupChosen(); });
    connect(LookupItem, qOverload<int>(&QComboBox::activated), this, [this] { sectionChosen(); });
    connect(LookupUnit1, qOverload<int>(&QComboBox::activated), this, [this] { unit1Chosen(); });
}

// Creates the tabs in a fixed order. Other methods look a tab up with indexOf on its page widget,
// so they do not depend on the position.
void TFKala_NE::buildPages()
{
    Pages = new QTabWidget(this);
    // Creates a page, stores it in the member passed by reference and returns its form layout.
    // Widgets made with the page member as parent must come after this call.
    auto page = [this](QWidget*& w, const QString& caption) {
        w = new QWidget(Pages);
        Pages->addTab(w, caption);
        return new QFormLayout(w);
    };
    QFormLayout* f = page(PagePrice, u"1 -فی کالا"_s);
    K_PriceKh = new AmountEdit(PagePrice);
    K_PriceFo = new AmountEdit(PagePrice);
    K_PriceTillery = new AmountEdit(PagePrice);
    K_PriceFo2 = new AmountEdit(PagePrice);
    f->addRow(u"مبلغ خريد :"_s, K_PriceKh);
    f->addRow(u"مبلغ فروش عمده :"_s, K_PriceFo);
    f->addRow(u"مبلغ فروش تکي :"_s, K_PriceTillery);
    f->addRow(u"مبلغ فروش مصرف کننده :"_s, K_PriceFo2);
    PRates = new QWidget(PagePrice);
    auto* rates = new QHBoxLayout(PRates);
    Ch_KalaHasTax = new QCheckBox(u"تعريف درصد ماليات و عوارض"_s, PRates);
    Ed_TaxRate = rateBox(PRates);
    Ed_DutyRate = rateBox(PRates);
    rates->addWidget(Ch_KalaHasTax);
    rates->addWidget(new QLabel(u"ماليات :"_s, PRates));
    rates->addWidget(Ed_TaxRate);
    rates->addWidget(new QLabel(u"عوارض :"_s, PRates));
    rates->addWidget(Ed_DutyRate);
    f->addRow(PRates);
    // toggled also fires when code ticks the box, so loading a stored item enables the rates as a
    // click does. Unticking only disables the two boxes; their values stay in them.
    connect(Ch_KalaHasTax, &QCheckBox::toggled, this, [this](bool on) {
        Ed_TaxRate->setEnabled(on);
        Ed_DutyRate->setEnabled(on);
    });

    f = page(PageFlags, u"2 -مشخصات "_s);
    PointFlagGroup = new YesNoGroup(u" آيا واحد کالا اعشار پذير است ؟"_s, PageFlags);
    CtrlMojodiGroup = new YesNoGroup(u"آيا اين کالا کنترل موجودي دارد؟"_s, PageFlags);
    ExpGroup = new YesNoGroup(u"اين کالا سري ساخت دارد؟"_s, PageFlags);
    ModelGroup = new YesNoGroup(u"اين کالا طرحهاي متفاوت دارد؟"_s, PageFlags);
    SerialGroup = new YesNoGroup(u"اين کالا شماره سريال و گارانتي دارد؟"_s, PageFlags);
    for (QWidget* w :
         std::initializer_list<QWidget*>{PointFlagGroup, CtrlMojodiGroup, ExpGroup, ModelGroup, SerialGroup})
        f->addRow(w);
    auto* active = new QWidget(PageFlags);
    auto* activeRow = new QHBoxLayout(active);
    activeRow->addWidget(new QLabel(u"وضعيت فعال بودن کالا "_s, active));
    KalaIsActiveGroup = new QButtonGroup(this);
    // Button ids are handed out in caption order from 0, and other code addresses the buttons by
    // id. Reordering the captions would change what each id means. The same holds for the other
    // radio groups on these pages.
    int id = 0;
    for (const QString& c : {u"راکد"_s, u"فعال"_s}) {
        auto* b = new QRadioButton(c, active);
        KalaIsActiveGroup->addButton(b, id++);
        activeRow->addWidget(b);
    }
    f->addRow(active);
    // No answer may change before this method has finished: pointFlagChosen reads CxKalaCodeFani,
    // which is created further down for another page. The groups start at No, so building them
    // raises no signal.
    connect(ModelGroup, &YesNoGroup::chosen, this, &TFKala_NE::modelChosen);
    connect(PointFlagGroup, &YesNoGroup::chosen, this, &TFKala_NE::pointFlagChosen);

    f = page(PageSource, u"3 -منبع تامین"_s);
    auto* source = new QWidget(PageSource);
    auto* sourceRow = new QHBoxLayout(source);
    Rz_PKind = new QButtonGroup(this);
    id = 0;
    for (const QString& c : {u"داخلی"_s, u"خارجی(مشارکتی/امانی)"_s}) {
        auto* b = new QRadioButton(c, source);
        Rz_PKind->addButton(b, id++);
        sourceRow->addWidget(b);
    }
    f->addRow(u"منبع تامین کالا"_s, source);
    PKind = new QWidget(PageSource);
    auto* kindRow = new QHBoxLayout(PKind);
    R_Kind = new QButtonGroup(this);
    id = 0;
    for (const QString& c : {u"کالا"_s, u"محصول"_s, u"مواد مصرفی"_s, u"خدماتی"_s}) {
        auto* b = new QRadioButton(c, PKind);
        R_Kind->addButton(b, id++);
        kindRow->addWidget(b);
    }
    f->addRow(u"نوع کالا"_s, PKind);
    PConsignment = new QWidget(PageSource);
    auto* cons = new QFormLayout(PConsignment);
    LookUp_BExh = new QComboBox(PConsignment);
    cons->addRow(u"تامین کننده :"_s, LookUp_BExh);
    RzCheckBox1 = new QCheckBox(u"تعیین قرارداد متناظر :"_s, PConsignment);
    cons->addRow(RzCheckBox1);
    PAgree = new QWidget(PConsignment);
    auto* agree = new QFormLayout(PAgree);
    extlBoothAgree = new QComboBox(PAgree);
    lblAgreeKind = new QLabel(PAgree);
    Cx_BoothKalaValueKind = new QComboBox(PAgree);
    // The item data carries the one-letter kind, P for a percentage of sales and F for a fixed
    // amount. Adding the first item to an empty combo box also selects it, so the percentage is
    // the initial choice.
    Cx_BoothKalaValueKind->addItem(u"درصد از فروش"_s, u"P"_s);
    Cx_BoothKalaValueKind->addItem(u"مبلغ ثابت"_s, u"F"_s);
    Cx_BoothKalaPrice = rateBox(PAgree, 100, 1);
    agree->addRow(u"قرارداد :"_s, extlBoothAgree);
    agree->addRow(u"غرفه :"_s, lblAgreeKind);
    agree->addRow(u"نوع سهم :"_s, Cx_BoothKalaValueKind);
    agree->addRow(u"سهم فروشگاه :"_s, Cx_BoothKalaPrice);
    PAgree->setEnabled(false);
    cons->addRow(PAgree);
    f->addRow(PConsignment);
    // Id 1 is the external source, id 0 the internal one.
    connect(Rz_PKind, &QButtonGroup::idClicked, this, [this](int i) { setExternalSource(i == 1); });
    // A newly chosen supplier drops the agreement picked before. The check box is wired to
    // clicked, which setChecked does not raise, so agreementTicked has to be called explicitly.
    connect(LookUp_BExh, qOverload<int>(&QComboBox::activated), this, [this] {
        RzCheckBox1->setChecked(false);
        agreementTicked(false);
    });
    connect(RzCheckBox1, &QCheckBox::clicked, this, &TFKala_NE::agreementTicked);
    connect(extlBoothAgree, qOverload<int>(&QComboBox::activated), this,
            [this] { selectAgreement(extlBoothAgree->currentData().toInt()); });
    connect(Cx_BoothKalaValueKind, qOverload<int>(&QComboBox::activated), this, &TFKala_NE::shareKindChosen);

    f = page(PageInfo, u"اطلاعات- 4  "_s);
    CxKalaName2 = new QLineEdit(PageInfo);
    CxKalaName2->setMaxLength(100);
    CxKalaName2->setLayoutDirection(Qt::LeftToRight);
    CxKalaPorsant = rateBox(PageInfo);
    cxBarCode = new QLineEdit(PageInfo);
    codeCharsOnly(cxBarCode, 30);
    CxKalaCodeFani = new QLineEdit(PageInfo);
    codeCharsOnly(CxKalaCodeFani, 30);
    cxButton1 = new QPushButton(u"تولید کد فنی"_s, PageInfo);
    Cx_KWeight = rateBox(PageInfo, 1e9, 3);
    Cx_Note = new QPlainTextEdit(PageInfo);
    Cx_Note->setLayoutDirection(Qt::RightToLeft);
    f->addRow(u"نام لاتين :"_s, CxKalaName2);
    f->addRow(u"درصد پورسانت پرسنل :"_s, CxKalaPorsant);
    LBarCode = new QLabel(u"بارکد :"_s, PageInfo);
    f->addRow(LBarCode, cxBarCode);
    auto* fani = new QHBoxLayout;
    fani->addWidget(CxKalaCodeFani, 1);
    fani->addWidget(cxButton1);
    f->addRow(u"کد فنی :"_s, fani);
    f->addRow(u"وزن :"_s, Cx_KWeight);
    f->addRow(u"توضيحات :"_s, Cx_Note);
    connect(cxButton1, &QPushButton::clicked, this, &TFKala_NE::cxButton1Click);

    f = page(PageOtherPrices, u"ساير مبالغ فروش- 5"_s);
    K_PriceFo3 = new AmountEdit(PageOtherPrices);
    K_PriceFo4 = new AmountEdit(PageOtherPrices);
    K_PriceFo5 = new AmountEdit(PageOtherPrices);
    Cx_SalePeriod = new QSpinBox(PageOtherPrices);
    // Counted in days; as the label below tells the user, 1 stands for a cash sale.
    Cx_SalePeriod->setRange(0, 100000);
    f->addRow(u"مبلغ فروش سوم :"_s, K_PriceFo3);
    f->addRow(u"مبلغ فروش چهارم :"_s, K_PriceFo4);
    f->addRow(u"مبلغ فروش پنجم :"_s, K_PriceFo5);
    f->addRow(u"مدت فروش به همکار (تعداد به روز):"_s, Cx_SalePeriod);
    f->addRow(new QLabel(u"  (عدد يک = فروش نقدي)"_s, PageOtherPrices));

    f = page(PageTax, u"6-اطلاعات سامانه مودیان"_s);
    auto* cls = new QWidget(PageTax);
    auto* clsRow = new QHBoxLayout(cls);
    Rz_KalaClass = new QButtonGroup(this);
    id = 0;
    for (const QString& c : {u"کـالا"_s, u"خـدمـات"_s}) {
        auto* b = new QRadioButton(c, cls);
        Rz_KalaClass->addButton(b, id++);
        clsRow->addWidget(b);
    }
    f->addRow(cls);
    Cx_TaxCode = new QLineEdit(PageTax);
    Cx_TaxName = new QLineEdit(PageTax);
    auto* plus = new QPushButton(u"+"_s, PageTax);
    auto* taxRow = new QHBoxLayout;
    taxRow->addWidget(Cx_TaxCode, 1);
    taxRow->addWidget(plus);
    f->addRow(u"شناسه کالا :"_s, taxRow);
    f->addRow(u"نام کالا در سامانه :"_s, Cx_TaxName);
    PTax = new QWidget(PageTax);
    auto* taxPanel = new QVBoxLayout(PTax);
    Cx_TKala = new QLineEdit(PTax);
    TaxGrid = new QTableWidget(0, 4, PTax);
    TaxGrid->setHorizontalHeaderLabels({u"شناسه مالیاتی"_s, u"نام مالیاتی"_s, u"مالیات پذیر"_s, u"مالیات"_s});
    // Cells are not editable, which leaves the double click free to choose a row.
    TaxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TaxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* choose = new QPushButton(u"انتخاب"_s, PTax);
    auto* back = new QPushButton(u"بازگشت"_s, PTax);
    taxPanel->addWidget(Cx_TKala);
    taxPanel->addWidget(TaxGrid);
    auto* taxButtons = new QHBoxLayout;
    taxButtons->addWidget(choose);
    taxButtons->addWidget(back);
    taxPanel->addLayout(taxButtons);
    // The catalogue panel lies on the tax page itself and stays hidden until it is asked for; the
    // back button hides it again without choosing a row.
    PTax->setVisible(false);
    f->addRow(PTax);
    connect(plus, &QPushButton::clicked, this, &TFKala_NE::openTaxCatalogue);
    connect(Cx_TKala, &QLineEdit::textChanged, this, &TFKala_NE::filterTaxCatalogue);
    // currentRow is -1 when no row is current, so chooseTaxRow can be called with -1 from here,
    // while a double click passes a real row.
    connect(choose, &QPushButton::clicked, this, [this] { chooseTaxRow(TaxGrid->currentRow()); });
    connect(TaxGrid, &QTableWidget::cellDoubleClicked, this, [this](int row) { chooseTaxRow(row); });
    connect(back, &QPushButton::clicked, this, [this] { PTax->setVisible(false); });
}

// Refills a combo box from a query: nameField is shown, keyField is kept as the item data, and
// extraField, if given, goes under the role after it. The previous choice is kept when its key
// still occurs in the new rows.
void TFKala_NE::loadLookup(QComboBox* box, const QString& sql, const QString& keyField,
                           const QString& nameField, const engine::Params& params, const QString& extraField)
{
    // Must be read before the box is cleared, since clearing loses the selected key.
    const QVariant current = box->currentData();
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    const engine::ResultSet rows = q.rows();
    // Starting from an empty box makes the item index equal to the row number r, which setItemData
    // relies on.
    box->clear();
    for (int r = 0; r < rows.rowCount(); ++r) {
        box->addItem(rows.value(r, nameField).toString(), rows.value(r, keyField));
        if (!extraField.isEmpty())
            box->setItemData(r, rows.value(r, extraField), Qt::UserRole + 1);
    }
    // The index is set even when nothing was chosen, because adding the first item to an empty box
    // selects it. A key that has disappeared gives -1 from findData, so the box ends up without a
    // choice and not on some other row.
    box->setCurrentIndex(current.isValid() ? box->findData(current) : -1);
}

// Both unit boxes list the same table, so they are refreshed together; each keeps its own
// selection.
void TFKala_NE::refreshUnits()
{
    loadLookup(LookupUnit1, uR"sql(SELECT U_Code1, Name FROM Unit1 ORDER BY U_Code1)sql"_s, u"U_Code1"_s,
               u"Name"_s);
    loadLookup(LookupUnit2, uR"sql(SELECT U_Code1, Name FROM Unit1 ORDER BY U_Code1)sql"_s, u"U_Code1"_s,
               u"Name"_s);
}

// Fills the five property boxes, one table per property, and sets their captions when the data
// module exists.
void TFKala_NE::loadProperties()
{
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        // Table names cannot be bound as parameters, so the number is put into the text, and arg
        // replaces both occurrences of %1. For i = 0 the query reads KPr1_ID from Kala_Prop1, for
        // i = 4 KPr5_ID from Kala_Prop5.
        loadLookup(CoProp[size_t(i)],
                   uR"sql(SELECT KPr%1_ID AS Id, KPr_Name FROM Kala_Prop%1 ORDER BY KPr_Name)sql"_s.arg(n),
                   u"Id"_s, u"KPr_Name"_s);
        if (FDM0)
            LProp[size_t(i)]->setText(FDM0->KalaPropertyCaptions[size_t(i)]);
    }
}

// Preselects the only possible row where nothing is chosen yet. It does not raise activated, so a
// unit picked here does not bring its decimal flag along, and a section picked here gets its code
// proposal later, from focusFirstEmpty.
void TFKala_NE::chooseSingleRows()
{
    for (QComboBox* box : {LookupItem, LookupSazandeh, LookupUnit1})
        if (box->count() == 1 && box->currentIndex() < 0)
            box->setCurrentIndex(0);
}

// Loads the lists and applies the options. The lists come first, since chooseSingleRows counts
// their rows and applyPackageUnitSetting may clear a selection in them.
void TFKala_NE::FormInit()
{
    // An outlet with a head office makes new items only in its own groups, from "95" up.
    const bool ownGroups = FormKind != 2 && OutletWithHeadOffice;
    // With Own = 0 the first half of the condition is true and all level 1 groups are listed; with
    // Own = 1 only codes from 95 up remain. The list shows name and code together, and the plain
    // name is stored as the extra data.
    loadLookup(LookupGroup, uR"sql(
                   SELECT GI_Code, GI_Name, GI_Name || ' - ' || GI_Code AS Shown FROM GI_Kala
                   WHERE GI_Lvl = 1 AND (:Own = 0 OR GI_Code >= '95') ORDER BY GI_Code)sql"_s,
               u"GI_Code"_s, u"Shown"_s, {{u"Own"_s, ownGroups ? 1 : 0}}, u"GI_Name"_s);
    if (!groupCode().isEmpty())
        loadLookup(LookupItem, uR"sql(
                       SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :G
                       ORDER BY GI_Code)sql"_s,
                   u"GI_Code"_s, u"GI_Name"_s, {{u"G"_s, groupCode()}});
    refreshUnits();
    loadLookup(LookupSazandeh, uR"sql(SELECT M_Code, SZ_Name FROM Sazandeh ORDER BY SZ_Name)sql"_s,
               u"M_Code"_s, u"SZ_Name"_s);
    loadProperties();
    chooseSingleRows();
    // A single warehouse leaves no choice, so it is ticked straight away.
    openAnbarList();
    if (anbarCount() == 1)
        tickAllAnbar();
    openSuppliers();
    applyBusinessKind(BusinessKind);
    applyPackageUnitSetting(UsePackageUnit);
    // With reporting to the tax service on, the rates come from the catalogue only.
    PageTax->setEnabled(true);
    // The tab and the manual rates exclude each other: when reporting is on, the tab shows and
    // PRates is disabled. Disabling the panel also keeps the rate boxes inside it disabled, even
    // if the tick box enables them individually.
    Pages->setTabVisible(Pages->indexOf(PageTax), TaxReportingOn);
    PRates->setEnabled(!TaxReportingOn);
}

// Adapts the form to the kind of business: how many properties it has, whether thickness applies,
// how the barcode is called and which tabs appear.
void TFKala_NE::applyBusinessKind(int kind)
{
    int shown = 5;
    bool thickness = false;
    // Kinds up to 1 and 8 to 11 have no properties, kind 3 has two, kinds 4 and 5 have one plus
    // thickness. Whatever is not named here, such as 2, 6, 7 or 12, keeps all five.
    if (kind <= 1 || (kind >= 8 && kind <= 11)) {
        shown = 0;
    } else if (kind == 3) {
        shown = 2;
    } else if (kind == 4 || kind == 5) {
        shown = 1;
        thickness = true;
    }
    PProperty->setVisible(shown > 0);
    for (int i = 0; i < 5; ++i)
        PropRow[size_t(i)]->setVisible(i < shown), LProp[size_t(i)]->setVisible(i < shown);
    PThicknes->setVisible(thickness);
    const bool isbn = kind == 6;
    LBarCode->setText(isbn ? u"شابک :"_s : u"بارکد :"_s);
    dxButton3->setText(isbn ? u"توليد شابک F2 "_s : u"توليد بارکد  F2     "_s);
    // The two tabs have different limits: kind 0 hides both, kind 1 shows the other prices but not
    // the source page, and kind 2 shows both.
    Pages->setTabVisible(Pages->indexOf(PageOtherPrices), kind != 0);
    Pages->setTabVisible(Pages->indexOf(PageSource), kind > 1);
}

void TFKala_NE::applyPackageUnitSetting(bool on)
{
    PPackage->setVisible(on);
    LookupUnit2->setEnabled(on);
    cxCurrencyEdit1->setEnabled(on);
    LUnit2->setText(u"نوع بسته بندي :"_s);
    // Values in a hidden panel would otherwise still be read by unit2Code and the quantity box.
    // Switching the setting back on does not bring them back.
    if (!on) {
        LookupUnit2->setCurrentIndex(-1);
        cxCurrencyEdit1->setValue(0);
    }
}

// Selects by code and tells whether it was found; an unknown code clears the choice. The section
// list is not reloaded, so reloadSections has to run before selectSection can find a section of
// the new group.
bool TFKala_NE::selectGroup(const QString& code)
{
    LookupGroup->setCurrentIndex(LookupGroup->findData(code));
    return LookupGroup->currentIndex() >= 0;
}
bool TFKala_NE::selectSection(const QString& code)
{
    LookupItem->setCurrentIndex(LookupItem->findData(code));
    return LookupItem->currentIndex() >= 0;
}
bool TFKala_NE::selectUnit1(int code)
{
    LookupUnit1->setCurrentIndex(LookupUnit1->findData(code));
    return LookupUnit1->currentIndex() >= 0;
}
// A code of 0 or less means no package unit: the box is cleared and the result is true. Only a
// positive code that is not in the list returns false.
bool TFKala_NE::selectUnit2(int code)
{
    LookupUnit2->setCurrentIndex(code > 0 ? LookupUnit2->findData(code) : -1);
    return code <= 0 || LookupUnit2->currentIndex() >= 0;
}
// The maker is optional here, so an empty code clears the box and counts as success, while an
// unknown code returns false.
bool TFKala_NE::selectMaker(const QString& code)
{
    LookupSazandeh->setCurrentIndex(code.isEmpty() ? -1 : LookupSazandeh->findData(code));
    return LookupSazandeh->currentIndex() >= 0 || code.isEmpty();
}
QString TFKala_NE::groupCode() const
{
    return LookupGroup->currentIndex() < 0 ? QString() : LookupGroup->currentData().toString();
}
QString TFKala_NE::sectionCode() const
{
    return LookupItem->currentIndex() < 0 ? QString() : LookupItem->currentData().toString();
}
QString TFKala_NE::makerCode() const
{
    return LookupSazandeh->currentIndex() < 0 ? QString() : LookupSazandeh->currentData().toString();
}
// Returns 0 for no choice, which callers must read as "none" and not as a unit.
int TFKala_NE::unit1Code() const
{
    return LookupUnit1->currentIndex() < 0 ? 0 : LookupUnit1->currentData().toInt();
}
int TFKala_NE::unit2Code() const
{
    return LookupUnit2->currentIndex() < 0 ? 0 : LookupUnit2->currentData().toInt();
}

// Lists the level 2 rows under the chosen group. A section of another group is not among them, so
// loadLookup drops it; choosing the same group again keeps the section.
void TFKala_NE::reloadSections()
{
    loadLookup(LookupItem, uR"sql(
                   SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :G
                   ORDER BY GI_Code)sql"_s,
               u"GI_Code"_s, u"GI_Name"_s, {{u"G"_s, groupCode()}});
}

// Without a section there is nothing to build a code on, so the section list opens and the method
// stops. If the section survived the reload, the code is proposed again and the focus goes to the
// first property or, with no properties shown, to the name.
void TFKala_NE::groupChosen()
{
    reloadSections();
    if (sectionCode().isEmpty()) {
        dropDown(LookupItem);
        return;
    }
    proposeCode();
    (PProperty->isVisible() ? static_cast<QWidget*>(CoProp[0]) : cxKalaName)->setFocus();
}

// Proposes the code first, then moves on to the maker if there are makers to choose from,
// otherwise to the first property or the name.
void TFKala_NE::sectionChosen()
{
    proposeCode();
    if (LookupSazandeh->count() > 0)
        LookupSazandeh->setFocus();
    else if (PProperty->isVisible())
        CoProp[0]->setFocus();
    else
        cxKalaName->setFocus();
}

// Takes the decimal setting over from the unit. If that changes the answer to yes, pointFlagChosen
// runs at once and may generate a technical code. When the unit has no row, the present answer is
// left alone.
void TFKala_NE::unit1Chosen()
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(SELECT PointFlag FROM Unit1 WHERE U_Code1 = :U)sql"_s);
    q.setParam(u"U"_s, unit1Code());
    q.open();
    if (!q.isEmpty())
        PointFlagGroup->setYes(q.fieldByName(u"PointFlag"_s).asInteger() != 0);
    if (PPackage->isVisible() && LookupUnit2->isEnabled())
        LookupUnit2->setFocus();
    else
        CxKalaCodeUser->setFocus();
}

// Items with different designs require stock control, so yes sets it and locks the answer. Going
// back to no only unlocks it; the yes stays until the user changes it.
void TFKala_NE::modelChosen(bool yes)
{
    if (yes)
        CtrlMojodiGroup->setYes(true);
    CtrlMojodiGroup->setEnabled(!yes);
}

// Generates the technical code only into an empty box, so one already typed is not replaced, and
// only once the item has a name that is not just blanks.
void TFKala_NE::pointFlagChosen(bool yes)
{
    if (yes && CxKalaCodeFani->text().isEmpty() && !cxKalaName->text().trimmed().isEmpty())
        cxButton1Click();
}

// Places the cursor on the first field still to be filled, in the order group, section, maker,
// first property, name. The maker is asked for only when FormKind is 1.
void TFKala_NE::focusFirstEmpty()
{
    // Covers a section that was selected in code, where sectionChosen did not run. A code already
    // in the box is kept.
    if (cxKalaCode->text().trimmed().isEmpty() && !sectionCode().isEmpty())
        proposeCode();
    if (groupCode().isEmpty())
        LookupGroup->setFocus();
    else if (sectionCode().isEmpty())
        LookupItem->setFocus();
    else if (FormKind == 1 && LookupSazandeh->isEnabled() && makerCode().isEmpty())
        LookupSazandeh->setFocus();
    else if (!PProperty->isHidden() && CoProp[0]->currentIndex() < 0)
        CoProp[0]->setFocus();
    else
        cxKalaName->setFocus();
}

// Runs at each showing, so the dialog opens on the price page again even if another tab was left
// in front. Focus is set after the base class has handled the event.
void TFKala_NE::showEvent(QShowEvent* event)
{
    EntryDialog::showEvent(event);
    Pages->setCurrentWidget(PagePrice);
    focusFirstEmpty();
}

// Blanks around the code are cut, so a box holding only spaces gives an empty text.
QString TFKala_NE::closeCheckText() const
{
    return cxKalaCode->text().trimmed();
}

// Focus events are observed and passed on, whereas Enter and F2 key presses are consumed here.
// Moving from the Latin name to the technical code asks for Persian on leaving and then English on
// entering, so English is in force at the end.
bool TFKala_NE::eventFilter(QObject* watched, QEvent* event)
{
    // The Latin name and the technical code are typed in Latin letters: entering them asks for the English
    // layout, leaving them for the Persian one (a desktop without program-chosen layouts records the wish).
    if ((watched == CxKalaName2 || watched == CxKalaCodeFani) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        platform::KeyboardLayout::activate(event->type() == QEvent::FocusIn ? kEnglishKeyboardLayout
                                                                            : kPersianKeyboardLayout);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the notes box moves on instead of breaking the line.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched->isWidgetType()) {
            // Returning true keeps Enter away from the watched widget and from the dialog's own
            // key handling, so enterPressed alone decides what happens.
            enterPressed(static_cast<QWidget*>(watched));
            return true;
        }
    }
    // F2 does what the button beside the field does. From the barcode, the print description and
    // the package quantity it only moves the focus to the generate button.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (watched == LookupGroup)
            S_GROUPClick();
        else if (watched == LookupItem)
            S_ITEMSClick();
        else if (watched == LookupSazandeh)
            S_SAZANDEHClick();
        else if (watched == LookupUnit1)
            SP_UnitClick();
        else if (watched == cxKalaName)
            Sp_KalaNameClick();
        else if (watched == CxKalaCodeUser)
            dxButton3Click();
        else if (watched == cxBarCode || watched == cxKalaDesc || watched == cxCurrencyEdit1)
            dxButton3->setFocus();
        else if (watched == Cx_TaxCode)
            openTaxCatalogue();
        else
            for (int i = 0; i < 5; ++i)
                if (watched == CoProp[size_t(i)])
                    PropertyClick(i);
        // Reached for any watched widget, including those without an F2 action, so the key goes no
        // further.
        return true;
    }
    return EntryDialog::eventFilter(watched, event);
}

// Handles the dialog-wide keys and returns true when a key is used up. Ctrl may be combined with
// other modifiers, so Ctrl+Shift+S confirms too.
bool TFKala_NE::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier) {
        if (key == Qt::Key_S) {
            confirmClick();
            return true;
        }
        // The order must match the numbers in the tab captions, because the key's distance from
        // Key_1 is the index: Ctrl+3 gives index 2, the source page. The tax page has no entry, so
        // Ctrl+6 is not handled here.
        const QList<QWidget*> pages{PagePrice, PageFlags, PageSource, PageInfo, PageOtherPrices};
        if (key >= Qt::Key_1 && key <= Qt::Key_5) {
            QWidget* p = pages[key - Qt::Key_1];
            // The shortcut of a hidden tab is used up without effect, so it cannot bring up a page
            // that applyBusinessKind removed.
            if (!Pages->isTabVisible(Pages->indexOf(p)))
                return true;
            Pages->setCurrentWidget(p);
            // Takes the widget right after the page in the focus chain, which follows creation
            // order unless changed, so the widgets created first on a page are the ones reached.
            if (QWidget* first = p->nextInFocusChain())
                first->setFocus();
            return true;
        }
    }
    if (key == Qt::Key_Escape) {
        pressEscape();
        return true;
    }
    return false;
}

} // namespace goods
