/*
 * Builds and runs the dialog for one invoice line: item, warehouse, quantity, unit price and
 * discount. The labels double as keys: the queries take the item code from Label6 and the
 * warehouse code from Label16, so both must be set before the lists load. Input handlers write to
 * the boxes and end in CalcSumPrice, which works out the line sum from the quantity, packing,
 * price and the hidden discount box cxTakhfif. FormShow sets up pages, rights and lists once,
 * while m_programChange keeps those changes from counting as the user's. Enter walks from quantity
 * to price, discount and the variant pickers, and ends at OkClick or its button.
 */
#include "USelectKala.h"

#include "UHavaleErsalKala.h"

#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ShortageList.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{
// Shown in place of a figure the user may not see. It is never read back, because value() of a
// masked box returns the stored number.
const QString kMaskText = u"#########"_s;
}

// Left to right inside a right-to-left dialog, so signs and decimal points keep their place, with
// the figure aligned to the right.
NumberBox::NumberBox(int decimals, QWidget* parent) : QLineEdit(parent), m_decimals(decimals)
{
    setLayoutDirection(Qt::LeftToRight);
    setAlignment(Qt::AlignRight);
}

// Reads the number from the text, so what the user typed counts at once. Empty or unreadable text
// is 0; callers can't tell it from a typed 0.
double NumberBox::value() const
{
    if (m_masked)
        return m_value;
    bool ok = false;
    const double v = text().trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// Stores the number as given and shows it rounded. Unless the box is masked, the next value()
// reads the text, so the rounded figure is what later sums use. With two decimals, 12.5 is shown
// as 12.50.
void NumberBox::setValue(double value)
{
    m_value = value;
    // Quantities take their exact rounding; a percent box shows its two decimals.
    const double shown =
        m_decimals == 0 || m_decimals == 3 ? itemdetails::roundQuantity(value, m_decimals) : value;
    setText(m_masked ? kMaskText : QString::number(shown, 'f', m_decimals));
}

// The number is read first and written again in the new format. An empty box stays empty instead
// of turning into a typed 0.
void NumberBox::setDecimals(int decimals)
{
    const double v = value();
    m_decimals = decimals;
    if (!isEmptyValue())
        setValue(v);
}

// The value has to be read before the flag changes, because value() looks at the flag. In the
// other order masking would pick up an older stored number and lose what was typed.
void NumberBox::setMasked(bool masked)
{
    const double v = value();
    m_masked = masked;
    // Masking makes the box read-only. Unmasking does not lift that, so a box that was built
    // read-only stays so.
    setReadOnly(masked || isReadOnly());
    setValue(v);
}

MoneyBox::MoneyBox(QWidget* parent) : QLineEdit(parent)
{
    setLayoutDirection(Qt::LeftToRight);
    setAlignment(Qt::AlignRight);
}

// The grouping commas are removed before parsing, so 1,250 is read as 1250. Empty and unreadable
// text both give zero.
Currency MoneyBox::value() const
{
    if (m_masked)
        return m_value;
    QString t = text().trimmed();
    t.remove(u',');
    if (t.isEmpty())
        return {};
    return Currency::parse(t).value_or(Currency());
}

// The amount is stored even while masked, so the sums and the other views can use a price that
// isn't displayed.
void MoneyBox::setValue(Currency value)
{
    m_value = value;
    setText(m_masked ? kMaskText : value.toString());
}

// As in NumberBox, the amount is read under the old state, then written again as mask or figure.
// Read-only is only ever switched on here.
void MoneyBox::setMasked(bool masked)
{
    const Currency v = value();
    m_masked = masked;
    if (masked)
        setReadOnly(true);
    setValue(v);
}

} // namespace invoices

using invoices::MoneyBox;
using invoices::NumberBox;

namespace
{

engine::Connection& kalaYear()
{
    return ActiveYearConnection().engineConnection();
}

QVariant moneyParam(Currency c)
{
    return QVariant::fromValue(c);
}

// A proforma purchase is read like a purchase. A proforma sale has no case of its own and takes
// the default, the same as a sale.
Type_Factors reloadKind(SF_kind kind)
{
    switch (kind) {
    case SF_KH:
    case SF_PishFactor_KH:
        return F_KH;
    case SF_BFO:
        return F_BFO;
    case SF_BKH:
        return F_BKH;
    default:
        return F_Fo;
    }
}

} // namespace

TFSelectKala::TFSelectKala(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FSelectKala"_s);
    setWindowTitle(u"مشخصات کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    // The invoice kind is copied from the data module when there is one; without it S_F_K keeps
    // the value it already has. FormShow and the handlers choose by it.
    if (FDM1)
        S_F_K = FDM1->S_F_K;
    // The widgets have to exist before buildCommands connects them.
    buildLayout();
    buildCommands();
    KalaDesc->setLayoutDirection(Qt::RightToLeft);
}

TFSelectKala::~TFSelectKala()
{
    // The global is cleared only if it points to this dialog, so closing another instance doesn't
    // drop the pointer to the current one.
    if (FSelectKala == this)
        FSelectKala = nullptr;
}

// Creates the widgets, named and owned by the dialog. Those that react to clicks or Enter also get
// the dialog as their event filter, and a new field needs that line too before eventFilter can see
// it.
void TFSelectKala::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    const auto label = [this](const QString& text, const QString& name = {}) {
        auto* l = new QLabel(text, this);
        if (!name.isEmpty())
            l->setObjectName(name);
        return l;
    };
    const auto money = [this](const QString& name, bool readOnly) {
        auto* b = new MoneyBox(this);
        b->setObjectName(name);
        b->setReadOnly(readOnly);
        return b;
    };
    const auto number = [this](const QString& name, int decimals, bool readOnly) {
        auto* b = new NumberBox(decimals, this);
        b->setObjectName(name);
        b->setReadOnly(readOnly);
        return b;
    };

    // The item and its warehouse.
    auto* head = new QGridLayout;
    Label6 = label({}, u"Label6"_s);
    Label4 = label({}, u"Label4"_s);
    // A label has no click signal. The double-click that opens the item card arrives through
    // eventFilter.
    Label4->installEventFilter(this);
    Label16 = label({}, u"Label16"_s);
    Label17 = label({}, u"Label17"_s);
    head->addWidget(label(u"کالا :"_s), 0, 0);
    head->addWidget(Label6, 0, 1);
    head->addWidget(Label4, 0, 2, 1, 2);
    head->addWidget(label(u"جهت مشاهده کاردکس کالا ، روی نام کالا کلیک کنید."_s, u"Label18"_s), 1, 2, 1, 2);
    Co_Anbar = new QComboBox(this);
    Co_Anbar->setObjectName(u"Co_Anbar"_s);
    head->addWidget(label(u"تعیین انبار:"_s), 2, 0);
    head->addWidget(Co_Anbar, 2, 1);
    head->addWidget(Label16, 2, 2);
    head->addWidget(Label17, 2, 3);
    root->addLayout(head);

    // Stock, prices and the unit cost.
    auto* info = new QGridLayout;
    cxMojodi = number(u"cxMojodi"_s, 3, true);
    PLastKharid = money(u"PLastKharid"_s, true);
    PLastKharid->installEventFilter(this);
    PLastForosh = money(u"PLastForosh"_s, true);
    info->addWidget(label(u"موجودي :"_s), 0, 0);
    info->addWidget(cxMojodi, 0, 1);
    info->addWidget(label(u"آخرين قيمت خريد :"_s), 0, 2);
    info->addWidget(PLastKharid, 0, 3);
    info->addWidget(label(u"آخرين قيمت فروش :"_s), 0, 4);
    info->addWidget(PLastForosh, 0, 5);
    P_BahayeTamamShode = new QWidget(this);
    P_BahayeTamamShode->setObjectName(u"P_BahayeTamamShode"_s);
    auto* pb = new QHBoxLayout(P_BahayeTamamShode);
    pb->setContentsMargins(0, 0, 0, 0);
    Label12 = label(u"بهاي تمام شده :"_s, u"Label12"_s);
    Ed_BahayeTamamShode = money(u"Ed_BahayeTamamShode"_s, true);
    pb->addWidget(Label12);
    pb->addWidget(Ed_BahayeTamamShode);
    P_BahayeTamamShode->hide();
    info->addWidget(P_BahayeTamamShode, 1, 0, 1, 3);
    PPart = new QWidget(this);
    PPart->setObjectName(u"PPart"_s);
    auto* pp = new QHBoxLayout(PPart);
    pp->setContentsMargins(0, 0, 0, 0);
    LBakhsh = label({}, u"LBakhsh"_s);
    LGHafase = label({}, u"LGHafase"_s);
    pp->addWidget(label(u"بخش :"_s));
    pp->addWidget(LBakhsh);
    pp->addWidget(label(u"قفسه :"_s));
    pp->addWidget(LGHafase);
    info->addWidget(PPart, 1, 3, 1, 3);
    root->addLayout(info);

    // Quantity, on the normal page or from the dimensions.
    PageKind = new QTabWidget(this);
    PageKind->setObjectName(u"PageKind"_s);
    Tb_Normal = new QWidget(PageKind);
    Tb_Normal->setObjectName(u"Tb_Normal"_s);
    auto* normal = new QGridLayout(Tb_Normal);
    cxKalaSector = new QComboBox(Tb_Normal);
    cxKalaSector->setObjectName(u"cxKalaSector"_s);
    normal->addWidget(label(u"زير واحد :"_s), 0, 0);
    normal->addWidget(cxKalaSector, 0, 1, 1, 3);
    PageKind->addTab(Tb_Normal, u"عادي"_s);
    Tb_Property = new QWidget(PageKind);
    Tb_Property->setObjectName(u"Tb_Property"_s);
    auto* dims = new QGridLayout(Tb_Property);
    // The names and the captions differ: CxWidth sits beside the caption for length and CxHeight
    // beside the one for width. focusField follows the captions, so KalaField::Length goes to
    // CxWidth.
    CxWidth = number(u"CxWidth"_s, 3, false);
    CxHeight = number(u"CxHeight"_s, 3, false);
    CxNum = number(u"CxNum"_s, 3, false);
    LThickness = number(u"LThickness"_s, 3, true);
    dims->addWidget(label(u"طول :"_s), 0, 0);
    dims->addWidget(CxWidth, 0, 1);
    dims->addWidget(label(u"عرض :"_s), 0, 2);
    dims->addWidget(CxHeight, 0, 3);
    dims->addWidget(label(u"تعداد :"_s), 1, 0);
    dims->addWidget(CxNum, 1, 1);
    dims->addWidget(label(u"ضخامت :"_s), 1, 2);
    dims->addWidget(LThickness, 1, 3);
    PageKind->addTab(Tb_Property, u"ابعاد"_s);
    root->addWidget(PageKind);

    auto* entry = new QGridLayout;
    // Starts with whole quantities. ReloadKala changes the box to three decimals for an item with
    // the point flag.
    CxQuantity = number(u"CxQuantity"_s, 0, false);
    CxQuantity->installEventFilter(this);
    Lb_Pack1 = label({}, u"Lb_Pack1"_s);
    Lb_Pack1->installEventFilter(this);
    Lb_Pack2 = label({}, u"Lb_Pack2"_s);
    Lb_Pack2->installEventFilter(this);
    Lb_Pack2->hide();
    Lb_SelectedPack = label({}, u"Lb_SelectedPack"_s);
    Lb_MainUnit = label({}, u"Lb_MainUnit"_s);
    entry->addWidget(label(u"مقدار :"_s), 0, 0);
    entry->addWidget(CxQuantity, 0, 1);
    entry->addWidget(Lb_SelectedPack, 0, 2);
    entry->addWidget(Lb_Pack1, 0, 3);
    entry->addWidget(Lb_Pack2, 0, 4);
    CxUnitPrice = money(u"CxUnitPrice"_s, false);
    CxUnitPrice->installEventFilter(this);
    entry->addWidget(label(u"قيمت واحد :"_s), 1, 0);
    entry->addWidget(CxUnitPrice, 1, 1);
    entry->addWidget(Lb_MainUnit, 1, 2);
    CxKalaPrice = new QComboBox(this);
    CxKalaPrice->setObjectName(u"CxKalaPrice"_s);
    entry->addWidget(CxKalaPrice, 1, 3, 1, 2);
    SpEdit = new QToolButton(this);
    SpEdit->setObjectName(u"SpEdit"_s);
    SpEdit->setToolTip(u"اصلاح قيمت  Ctrl+F4"_s);
    entry->addWidget(SpEdit, 1, 5);
    cxSumPrice = money(u"cxSumPrice"_s, true);
    entry->addWidget(label(u"جمع :"_s), 2, 0);
    entry->addWidget(cxSumPrice, 2, 1);
    // The line's discount is kept in this hidden box. The pages below are ways to fill it, and
    // CalcSumPrice reads only this one, so an entry that doesn't reach it has no effect on the
    // sum.
    cxTakhfif = money(u"cxTakhfif"_s, true);
    cxTakhfif->hide();
    SpHelp = new QToolButton(this);
    SpHelp->setObjectName(u"SpHelp"_s);
    SpHelp->setText(u"?"_s);
    entry->addWidget(SpHelp, 2, 2);
    root->addLayout(entry);

    // Discount pages.
    P_Takhfif = new QStackedWidget(this);
    P_Takhfif->setObjectName(u"P_Takhfif"_s);
    Tb_Takhfif_P = new QWidget(P_Takhfif);
    auto* tp = new QHBoxLayout(Tb_Takhfif_P);
    PriceTakhfif_OnP = money(u"PriceTakhfif_OnP"_s, false);
    PriceTakhfif_OnP->installEventFilter(this);
    tp->addWidget(label(u"مبلغ تخفيف :"_s));
    tp->addWidget(PriceTakhfif_OnP);
    Tb_Takhfif_D = new QWidget(P_Takhfif);
    auto* td = new QHBoxLayout(Tb_Takhfif_D);
    DarsadeTakhfif_OnD = number(u"DarsadeTakhfif_OnD"_s, 2, false);
    DarsadeTakhfif_OnD->installEventFilter(this);
    td->addWidget(label(u"درصد تخفيف :"_s));
    td->addWidget(DarsadeTakhfif_OnD);
    Tb_Takhfif_PD = new QWidget(P_Takhfif);
    auto* tpd = new QHBoxLayout(Tb_Takhfif_PD);
    DarsadeTakhfif_OnPD = number(u"DarsadeTakhfif_OnPD"_s, 2, false);
    DarsadeTakhfif_OnPD->installEventFilter(this);
    PriceTakhfif_OnPD = money(u"PriceTakhfif_OnPD"_s, false);
    PriceTakhfif_OnPD->installEventFilter(this);
    tpd->addWidget(label(u"درصد :"_s));
    tpd->addWidget(DarsadeTakhfif_OnPD);
    tpd->addWidget(label(u"مبلغ :"_s));
    tpd->addWidget(PriceTakhfif_OnPD);
    // One page takes an amount, one a percent and one both. FormShow picks the page by
    // LineDiscountKind, and the handlers then go by the page that is current.
    P_Takhfif->addWidget(Tb_Takhfif_P);
    P_Takhfif->addWidget(Tb_Takhfif_D);
    P_Takhfif->addWidget(Tb_Takhfif_PD);
    root->addWidget(P_Takhfif);

    // Description and price panels.
    auto* panels = new QHBoxLayout;
    RzLabel1 = label(u"(F4)تغییر قیمت "_s, u"RzLabel1"_s);
    RzLabel2 = label(u"(F6)شرح کالا"_s, u"RzLabel2"_s);
    Label30 = label(u"(F6)"_s, u"Label30"_s);
    Label30->hide();
    panels->addWidget(RzLabel1);
    panels->addWidget(RzLabel2);
    panels->addWidget(Label30);
    PDesc = new QWidget(this);
    PDesc->setObjectName(u"PDesc"_s);
    auto* pd = new QHBoxLayout(PDesc);
    pd->setContentsMargins(0, 0, 0, 0);
    KalaDesc = new QLineEdit(PDesc);
    KalaDesc->setObjectName(u"KalaDesc"_s);
    KalaDesc->installEventFilter(this);
    pd->addWidget(KalaDesc);
    panels->addWidget(PDesc, 1);
    PEdit = new QWidget(this);
    PEdit->setObjectName(u"PEdit"_s);
    auto* pe = new QHBoxLayout(PEdit);
    pe->setContentsMargins(0, 0, 0, 0);
    Cx_FOPrice = money(u"Cx_FOPrice"_s, false);
    Cx_RePrice = money(u"Cx_RePrice"_s, false);
    Cx_Fo2Price = money(u"Cx_Fo2Price"_s, false);
    pe->addWidget(label(u"عمده فروشی :"_s));
    pe->addWidget(Cx_FOPrice);
    pe->addWidget(label(u"خرده فروشی :"_s));
    pe->addWidget(Cx_RePrice);
    pe->addWidget(label(u"مصرف کننده :\r(فروش دوم)  "_s));
    pe->addWidget(Cx_Fo2Price);
    PEdit->hide();
    panels->addWidget(PEdit, 1);
    root->addLayout(panels);

    L_Order = label({}, u"L_Order"_s);
    L_Order->hide();
    root->addWidget(L_Order);

    // Sections and commands.
    auto* sections = new QHBoxLayout;
    const auto section = [&](const QString& text, const QString& name) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setAutoRaise(true);
        sections->addWidget(b);
        return b;
    };
    cxHeader1[0] = section({}, u"cxHeader1_0"_s);
    cxHeader1[1] = section({}, u"cxHeader1_1"_s);
    cxHeader2[SecSerial] = section(u"F12 = ورود شماره سريال کالا "_s, u"cxHeader2_0"_s);
    cxHeader2[SecExp] = section(u"F11 =  ورود سری ساخت کالا"_s, u"cxHeader2_1"_s);
    cxHeader2[SecModel] = section(u"F10 = ورود طــــــــــــــرح کالا "_s, u"cxHeader2_2"_s);
    // Disabled until setSectionTracked finds that the item needs a serial, a batch or a model.
    for (QToolButton* b : cxHeader2)
        b->setEnabled(false);
    root->addLayout(sections);

    auto* buttons = new QHBoxLayout;
    Btn_HavaleErsal = new QPushButton(u"حواله ارسال"_s, this);
    Btn_HavaleErsal->setObjectName(u"Btn_HavaleErsal"_s);
    Btn_HavaleErsal->hide();
    dxButton3 = new QPushButton(u"قبول"_s, this);
    dxButton3->setObjectName(u"dxButton3"_s);
    // In a dialog an auto-default button takes Enter from the edits. Here Enter has to step
    // through the fields, so it is switched off for OK and Cancel.
    dxButton3->setAutoDefault(false);
    dxButton5 = new QPushButton(u"انصراف"_s, this);
    dxButton5->setObjectName(u"dxButton5"_s);
    dxButton5->setAutoDefault(false);
    buttons->addWidget(Btn_HavaleErsal);
    buttons->addStretch();
    buttons->addWidget(dxButton3);
    buttons->addWidget(dxButton5);
    root->addLayout(buttons);
}

// Typing is followed through textEdited and the combo boxes through activated, which fire for the
// user only. A setValue or a refilled list therefore doesn't call these handlers, and code that
// changes a box has to recalculate by itself.
void TFSelectKala::buildCommands()
{
    connect(dxButton3, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(dxButton5, &QPushButton::clicked, this, [this] { reject(); });
    connect(Btn_HavaleErsal, &QPushButton::clicked, this, [this] { OpenDispatchNotes(); });
    connect(CxQuantity, &QLineEdit::textEdited, this, [this] { QuantityChanged(); });
    // On leaving the quantity the sum is brought up to date first, because the question about sale
    // prices is skipped while the sum is zero.
    connect(CxQuantity, &QLineEdit::editingFinished, this, [this] {
        CalcSumPrice();
        AskSalePriceChange();
    });
    connect(CxUnitPrice, &QLineEdit::textEdited, this, [this] { CalcSumPrice(); });
    connect(CxUnitPrice, &QLineEdit::editingFinished, this, [this] { AskSalePriceChange(); });
    for (NumberBox* b : {CxWidth, CxHeight, CxNum}) {
        connect(b, &QLineEdit::textEdited, this, [this] { DimensionChanged(); });
        connect(b, &QLineEdit::editingFinished, this, [this] { DimensionChanged(); });
    }
    // A percent is turned into an amount when the box is left or Enter is pressed. The loop below
    // also follows the four discount edits key by key.
    connect(DarsadeTakhfif_OnD, &QLineEdit::editingFinished, this, [this] { PercentEntered(false); });
    connect(DarsadeTakhfif_OnPD, &QLineEdit::editingFinished, this, [this] { PercentEntered(true); });
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(PriceTakhfif_OnP), static_cast<QLineEdit*>(PriceTakhfif_OnPD),
          static_cast<QLineEdit*>(DarsadeTakhfif_OnD), static_cast<QLineEdit*>(DarsadeTakhfif_OnPD)})
        connect(e, &QLineEdit::textEdited, this, [this] { SetTakhfifFromEdits(); });
    connect(Co_Anbar, &QComboBox::activated, this, [this] { AnbarChanged(); });
    connect(cxKalaSector, &QComboBox::activated, this, [this] { SectorChanged(); });
    connect(CxKalaPrice, &QComboBox::activated, this, [this] { PriceLevelChosen(); });
    connect(cxHeader1[0], &QToolButton::clicked, this, [this] { ShowLastTrades(0); });
    connect(cxHeader1[1], &QToolButton::clicked, this, [this] { ShowLastTrades(1); });
    for (KalaSection s : {SecSerial, SecExp, SecModel})
        connect(cxHeader2[s], &QToolButton::clicked, this, [this, s] { OpenVariantPicker(s); });
    connect(SpEdit, &QToolButton::clicked, this, [this] { EditPriceLevels(); });
    connect(SpHelp, &QToolButton::clicked, this, [this] { ShowLastPurchases(); });

    addFormShortcut(this, QKeySequence(Qt::Key_F2), [this] { ShowLastTrades(0); });
    addFormShortcut(this, QKeySequence(Qt::Key_F3), [this] { ShowLastTrades(1); });
    // The shortcut checks the label that FormShow shows or hides, so F4 does nothing where the
    // price panel isn't offered.
    addFormShortcut(this, QKeySequence(Qt::Key_F4), [this] {
        if (RzLabel1->isVisibleTo(this))
            ShowPricePanel();
    });
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_F4), [this] {
        if (SpEdit->isVisibleTo(this))
            EditPriceLevels();
    });
    addFormShortcut(this, QKeySequence(Qt::Key_F5), [this] { EnterTotalPrice(false); });
    addFormShortcut(this, QKeySequence(Qt::Key_F6), [this] { ShowDescPanel(); });
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_F7), [this] { ShowPurchaseTrend(); });
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_F8), [this] { ShowLastPurchases(); });
    // Opens the picker only for a tracked section and puts the focus back where it was, so F10 or
    // F11 can be used in the middle of typing.
    const auto sectionKey = [this](KalaSection s) {
        if (!cxHeader2[s]->isEnabled())
            return;
        QWidget* had = focusWidget();
        OpenVariantPicker(s);
        if (had)
            had->setFocus();
    };
    addFormShortcut(this, QKeySequence(Qt::Key_F10), [sectionKey] { sectionKey(SecModel); });
    addFormShortcut(this, QKeySequence(Qt::Key_F11), [sectionKey] { sectionKey(SecExp); });
}

void TFSelectKala::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs FormShow at the first showing only. FormShow sets the flag too, so calling it before
    // the dialog appears doesn't make it run twice.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// ---- Showing --------------------------------------------------------------------------------------

void TFSelectKala::FormShow()
{
    m_shown = true;
    // While this is set, QuantityChanged keeps the picker flags and AskSalePriceChange asks
    // nothing. It is released after the first CalcSumPrice, before the focus is set.
    m_programChange = true;
    // 1. The discount page of the company's mode.
    if (!P_Takhfif->isHidden()) {
        // isHidden is true only if the pages were hidden on purpose, so the test above also works
        // while the dialog itself isn't visible yet.
        switch (CoOptions.LineDiscountKind) {
        case 1:
            P_Takhfif->setCurrentWidget(Tb_Takhfif_D);
            break;
        case 2:
            P_Takhfif->setCurrentWidget(Tb_Takhfif_PD);
            break;
        default:
            P_Takhfif->setCurrentWidget(Tb_Takhfif_P);
            break;
        }
    }
    // 2. Values the user may not see.
    applyRights();
    // 3. Sale prices are the company's unless the group may change them.
    const bool priceOpen = !isSaleKind() || HasGroupWorkFlag(GroupWorkFlag::GW_CanEditDefalutPriceFo);
    // A sale without the group right locks both the price and the price levels. priceEnabled reads
    // this state later for the focus, the levels and the total entry.
    CxUnitPrice->setEnabled(priceOpen);
    CxKalaPrice->setEnabled(priceOpen);
    // 4. An edited line's discount in the edits.
    if (cxTakhfif->value() > Currency()) {
        // Both forms of the discount are filled, whatever page is shown. The percent is worked out
        // of the amount: 500 on 10 pieces at 1000 is 5 percent.
        const Currency d = cxTakhfif->value();
        const double percent =
            invoices::itemdetails::discountPercent(d, CxUnitPrice->value(), requestedQuantity());
        PriceTakhfif_OnP->setValue(d);
        DarsadeTakhfif_OnD->setValue(percent);
        PriceTakhfif_OnPD->setValue(d);
        DarsadeTakhfif_OnPD->setValue(percent);
    }
    // 5. Price levels for sale kinds only.
    CxKalaPrice->setVisible(isSaleKind());
    // 6. The price editor and panel for a purchase with the right.
    const bool priceEditor = S_F_K == SF_KH && CurrentAccess.User_CanEditSalePriceOnKH;
    SpEdit->setVisible(priceEditor);
    RzLabel1->setVisible(priceEditor);
    if (!priceEditor) {
        RzLabel2->hide();
        Label30->show();
    }
    // 7. The dimensions page.
    const bool dimensions = (BusinessKind == 4 || BusinessKind == 5) && KalaHasDimension;
    // The dimensions page needs both a fitting kind of business and an item that has dimensions.
    // The same condition decides at the end which box gets the focus.
    PageKind->setCurrentWidget(dimensions ? Tb_Property : Tb_Normal);
    // 8. Section and shelf.
    PPart->show();
    ShowAnbarPart();
    // 9. Last purchases and the price trend for sale kinds.
    SpHelp->setVisible(isSaleKind());
    // 10. The lists.
    LoadKalaSectors();
    LoadKalaUnits();
    FillKalaPriceList();
    LoadKalaAnbars();
    ShowKalaOrders();
    // The price the dialog opened with is what AskSalePriceChange compares later entries to, so it
    // is taken before the user can type.
    OldPriceKh = CxUnitPrice->value();
    CalcSumPrice();
    m_programChange = false;
    if (dimensions)
        CxWidth->setFocus();
    else
        CxQuantity->setFocus();
}

// The three flags start as true, and each invoice kind turns off only what its own rights forbid.
// A sale has no rule for the sale price, nor a purchase for the purchase price. Masking hides the
// figure but leaves it usable in calculations.
void TFSelectKala::applyRights()
{
    const TAccess& a = CurrentAccess;
    bool seePurchase = true, seeSale = true, seeStock = true;
    switch (S_F_K) {
    case SF_FO:
    case SF_PishFactor_Fo:
        seePurchase = a.User_CanSeePriceKH_InFo;
        seeStock = a.User_CanSeeKalaMojodi_InFo;
        // On a sale the unit cost is hidden together with the purchase price, as it would give
        // that price away.
        Ed_BahayeTamamShode->setMasked(!seePurchase);
        break;
    case SF_KH:
    case SF_PishFactor_KH:
        seeSale = a.User_CanSeePriceFo_InKH;
        seeStock = a.User_CanSeeKalaMojodi_InKH;
        break;
    case SF_BFO:
        seePurchase = a.User_CanSeePriceKH_InBFO;
        seeSale = a.User_CanSeePriceFo_InBFO;
        seeStock = a.User_CanSeeKalaMojodi_InBFO;
        break;
    case SF_BKH:
        seePurchase = a.User_CanSeePriceKH_InBKH;
        seeSale = a.User_CanSeePriceFo_InBKH;
        seeStock = a.User_CanSeeKalaMojodi_InBKH;
        break;
    }
    PLastKharid->setMasked(!seePurchase);
    PLastForosh->setMasked(!seeSale);
    cxMojodi->setMasked(!seeStock);
}

int TFSelectKala::quantityDecimals() const
{
    return CxQuantity->decimals();
}

// The quantity to use with a price or a percent, with the chosen packing and box size applied.
// Reading CxQuantity directly would miss the packing on a package line.
double TFSelectKala::requestedQuantity() const
{
    return invoices::itemdetails::requestedQuantity(SKala_Packing, CxQuantity->value(), SKala_InBox);
}

bool TFSelectKala::sectionTracked(KalaSection section) const
{
    return m_sectionTracked[section];
}

// The flag and the button change together: sectionKey goes by the button, while QuantityChanged
// and focusNextVariantOrOk go by the flag.
void TFSelectKala::setSectionTracked(KalaSection section, bool tracked)
{
    m_sectionTracked[section] = tracked;
    cxHeader2[section]->setEnabled(tracked);
}

bool TFSelectKala::priceEnabled() const
{
    return CxUnitPrice->isEnabled();
}

void TFSelectKala::selectAll(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

// Puts the focus on a field and selects its text, so the next typed figure replaces it. None
// leaves the focus alone.
void TFSelectKala::focusField(KalaField field)
{
    QWidget* w = nullptr;
    switch (field) {
    case KalaField::None:
        return;
    case KalaField::Quantity:
        w = CxQuantity;
        break;
    case KalaField::Price:
        // A locked price can't take the focus, so the quantity gets it instead.
        w = priceEnabled() ? static_cast<QWidget*>(CxUnitPrice) : CxQuantity;
        break;
    case KalaField::Discount:
        w = discountEdit();
        break;
    case KalaField::Length:
        w = CxWidth;
        break;
    case KalaField::Width:
        w = CxHeight;
        break;
    case KalaField::Count:
        w = CxNum;
        break;
    }
    w->setFocus();
    selectAll(w);
}

// Follows the same setting as the page choice in FormShow, so the edit returned is on the page
// being shown. On the combined page a second setting decides between percent and amount.
QWidget* TFSelectKala::discountEdit() const
{
    switch (CoOptions.LineDiscountKind) {
    case 1:
        return DarsadeTakhfif_OnD;
    case 2:
        return CoOptions.DefaultLineDiscountKind == 1 ? static_cast<QWidget*>(DarsadeTakhfif_OnPD)
                                                      : PriceTakhfif_OnPD;
    default:
        return PriceTakhfif_OnP;
    }
}

// ---- Loads ----------------------------------------------------------------------------------------

void TFSelectKala::LoadKalaUnits()
{
    // The package unit is joined with LEFT JOIN, so an item without one is still found. If the
    // item itself isn't found, only the package label is hidden and the unit list emptied.
    const engine::ResultSet r = kalaYear().query(uR"sql(
        SELECT U1.Name AS MainName, U2.Name AS PackName, K.U_Code2, K.K_NuInBox
        FROM KalaId K JOIN Unit1 U1 ON U1.U_Code1 = K.U_Code1
        LEFT JOIN Unit1 U2 ON U2.U_Code1 = K.U_Code2
        WHERE K.K_Code = :K)sql"_s,
                                                 {{u"K"_s, Label6->text()}});
    m_units.clear();
    Lb_Pack2->hide();
    if (r.rowCount() == 0)
        return;
    const QString main = r.value(0, u"MainName"_s).toString();
    Lb_Pack1->setText(main);
    Lb_SelectedPack->setText(main);
    Lb_MainUnit->setText(u"هر "_s + main);
    m_units << main;
    // Loading the units always returns to single pieces, also when another item is loaded into the
    // open dialog.
    SKala_Packing = SP_Kala;
    const double inBox = r.value(0, u"K_NuInBox"_s).toDouble();
    // A package is offered only with the company option, a second unit and a box size other than
    // 0. Only then does m_units get a second entry, and ToggleUnit and ChooseUnit test for it by
    // the size.
    if (CoOptions.P_WithR2 && !r.value(0, u"U_Code2"_s).isNull() && inBox != 0) {
        SKala_InBox = inBox;
        const QString pack = r.value(0, u"PackName"_s).toString();
        m_units << pack;
        Lb_Pack2->setText(u" /"_s + pack + u"( تعداد کالا در بسته بندی :"_s + QString::number(inBox) +
                          u")"_s);
        Lb_Pack2->show();
    }
}

void TFSelectKala::LoadKalaSectors()
{
    const QString code = Label6->text();
    // Lists the item's sub-units with their rates. The second half adds the item itself with rate
    // 1, but only if it has sub-units, so a plain item gives an empty list and not a single
    // useless entry.
    const engine::ResultSet r = kalaYear().query(uR"sql(
        SELECT S.SectorCode AS K_Code, K.K_Name1, U.Name AS UnitName, S.SectorRate AS K_Rate
        FROM KalaSector S JOIN KalaId K ON K.K_Code = S.SectorCode JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        WHERE S.MasterCode = :K AND UPPER(S.ChangeKind) = 'SE'
        UNION ALL
        SELECT K.K_Code, K.K_Name1, U.Name, 1 FROM KalaId K JOIN Unit1 U ON U.U_Code1 = K.U_Code1
        WHERE K.K_Code = :K AND EXISTS (
            SELECT 1 FROM KalaSector S WHERE S.MasterCode = :K AND UPPER(S.ChangeKind) = 'SE')
        ORDER BY K_Rate)sql"_s,
                                                 {{u"K"_s, code}});
    cxKalaSector->clear();
    m_sectorCode = code;
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString c = r.value(i, u"K_Code"_s).toString();
        cxKalaSector->addItem(c + u" - "_s + r.value(i, u"K_Name1"_s).toString() + u" ("_s +
                                  r.value(i, u"UnitName"_s).toString() + u" × "_s +
                                  QString::number(r.value(i, u"K_Rate"_s).toDouble()) + u")"_s,
                              c);
        // The item itself is preselected, so the box opens on the unit in use.
        if (c == code)
            cxKalaSector->setCurrentIndex(i);
    }
    cxKalaSector->setEnabled(r.rowCount() > 0);
}

// Lists the warehouses that hold the item and that the user may see. Commas are put around both
// the list and the code so that only whole codes match: with '1, 3' the text becomes ',1,3,',
// which contains ',3,' but not ',13,'.
void TFSelectKala::LoadKalaAnbars()
{
    const engine::ResultSet r =
        kalaYear().query(uR"sql(
        SELECT I.A_Code, A.A_Name, I.Mojodi FROM Inventory I JOIN AnbarId A ON A.A_Code = I.A_Code
        WHERE I.K_Code = :K AND (UPPER(:Vis) = 'ALL' OR
              (',' || REPLACE(:Vis, ' ', '') || ',') LIKE ('%,' || I.A_Code || ',%'))
        ORDER BY I.A_Code)sql"_s,
                         {{u"K"_s, Label6->text()}, {u"Vis"_s, UserAnbarVisibility.trimmed()}});
    Co_Anbar->clear();
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString a = r.value(i, u"A_Code"_s).toString();
        Co_Anbar->addItem(a + u" - "_s + r.value(i, u"A_Name"_s).toString(), a);
        if (a == Label16->text())
            Co_Anbar->setCurrentIndex(i);
    }
}

void TFSelectKala::FillKalaPriceList()
{
    CxKalaPrice->clear();
    if (!isSaleKind())
        return;
    // The levels are kept in the list itself: nothing needs to live on the server between two fills.
    const engine::ResultSet r = kalaYear().query(
        uR"sql(SELECT K_PrFo, K_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5 FROM KalaId WHERE K_Code = :K)sql"_s,
        {{u"K"_s, Label6->text()}});
    if (r.rowCount() == 0)
        return;
    static const std::pair<const char*, const char*> levels[] = {{"K_PrFo", "عمده"}, {"K_PrRe", "خرده"},
                                                                 {"P_Fo2", "مصرف"},  {"P_Fo3", "سوم"},
                                                                 {"P_Fo4", "چهارم"}, {"P_Fo5", "پنجم"}};
    for (const auto& [column, word] : levels) {
        const Currency price = gridkit::moneyValueOf(r.value(0, QString::fromLatin1(column)));
        // The price travels with the entry as data, so PriceLevelChosen takes the exact amount and
        // needn't read it out of the caption.
        CxKalaPrice->addItem(price.toString() + u"  "_s + u"قيمت فروش  "_s + QString::fromUtf8(word),
                             QVariant::fromValue(price));
    }
    // No level is preselected, since the price in the box may come from none of them.
    CxKalaPrice->setCurrentIndex(-1);
}

// Copies the chosen level into the unit price. The sum is recalculated here because setValue
// doesn't raise textEdited.
void TFSelectKala::PriceLevelChosen()
{
    if (CxKalaPrice->currentIndex() < 0)
        return;
    CxUnitPrice->setValue(CxKalaPrice->currentData().value<Currency>());
    CalcSumPrice();
    if (priceEnabled()) {
        CxUnitPrice->setFocus();
        CxUnitPrice->selectAll();
    }
}

void TFSelectKala::ShowKalaOrders()
{
    // COALESCE gives 0 when there are no matching drafts, so the label appears only for a positive
    // quantity.
    const double ordered = kalaYear()
                               .scalar(uR"sql(
        SELECT COALESCE(SUM(D.K_Qty1), 0) FROM D_Draft D JOIN H_Draft H ON H.Id = D.D_Id
        WHERE D.K_Code = :K AND ((H.D_Kind = '2' AND H.D_Type = '0') OR (H.D_Kind = '5' AND H.D_Type = '0'))
          AND H.IsConfirm > -1 AND H.NextStatusKind IS NULL)sql"_s,
                                       {{u"K"_s, Label6->text()}})
                               .toDouble();
    L_Order->setVisible(ordered > 0);
    if (ordered > 0)
        L_Order->setText(u"از اين کالا به مقدار"_s + QString::number(ordered) + u"عدد سفارش گرفته ايد."_s);
}

void TFSelectKala::ShowAnbarPart()
{
    // Cleared first, so an item without a part in this warehouse doesn't keep the texts of the one
    // before.
    LBakhsh->clear();
    LGHafase->clear();
    const engine::ResultSet r = kalaYear().query(uR"sql(
        SELECT P.AP_Name, P.AP_Under, U.AP_Name AS UnderName
        FROM Inventory I JOIN AnbarPart P ON P.AP_ID = I.AP_ID LEFT JOIN AnbarPart U ON U.AP_ID = P.AP_Under
        WHERE I.A_Code = :A AND I.K_Code = :K)sql"_s,
                                                 {{u"A"_s, Label16->text()}, {u"K"_s, Label6->text()}});
    if (r.rowCount() == 0)
        return;
    // A part with no parent is a section by itself and the shelf stays blank. Otherwise the part
    // is the shelf and its parent the section.
    if (r.value(0, u"AP_Under"_s).isNull()) {
        LBakhsh->setText(r.value(0, u"AP_Name"_s).toString());
    } else {
        LGHafase->setText(r.value(0, u"AP_Name"_s).toString());
        LBakhsh->setText(r.value(0, u"UnderName"_s).toString());
    }
}

// Replaces the item in the open dialog and keeps the warehouse and the typed quantity. If the item
// can't be read in this warehouse it returns before any box has changed.
void TFSelectKala::ReloadKala(const QString& kCode)
{
    KalaInAnbar k;
    if (!GetKalaInAnbar(Label16->text(), kCode, TarafeFactorAccCode, reloadKind(S_F_K), k))
        return;
    m_programChange = true;
    // The unit cost is looked up only for a sale and only if the company calculates the profit on
    // it; otherwise the box is set to zero.
    Ed_BahayeTamamShode->setValue(S_F_K == SF_FO && CoOptions.CalcProfitOnFO ? GetKalaUnitValue(kCode, 1)
                                                                             : Currency());
    Label4->setText(k.name);
    // The new code has to be in Label6 before the loads below, which take their item from it.
    Label6->setText(kCode);
    cxMojodi->setValue(k.mojodi);
    SKala_InBox = k.nuInBox;
    PLastKharid->setValue(k.purchasePrice);
    PLastForosh->setValue(k.salePrice);
    CxUnitPrice->setValue(k.rate);
    setSectionTracked(SecSerial, k.serial);
    setSectionTracked(SecExp, k.expiry);
    setSectionTracked(SecModel, k.model);
    KalaHasDimension = k.dimension;
    LThickness->setValue(k.thickness.toDouble());
    // Changing the decimals also rewrites the quantity already typed, so it comes before the sum
    // is calculated.
    CxQuantity->setDecimals(k.point ? 3 : 0);
    ShowAnbarPart();
    LoadKalaUnits();
    LoadKalaSectors();
    FillKalaPriceList();
    CalcSumPrice();
    m_programChange = false;
    CxQuantity->setFocus();
}

void TFSelectKala::AnbarChanged()
{
    const QString a = Co_Anbar->currentData().toString();
    // Choosing the warehouse already in use does nothing.
    if (a.isEmpty() || a == Label16->text())
        return;
    if (FDM1 && FDM1->ItemLists)
        FDM1->ItemLists->chooseWarehouse(FDM1->ItemLists->MsKalaExits, a);
    const engine::ResultSet r = kalaYear().query(uR"sql(
        SELECT I.Mojodi, A.A_Name FROM Inventory I JOIN AnbarId A ON A.A_Code = I.A_Code
        WHERE I.A_Code = :A AND I.K_Code = :K)sql"_s,
                                                 {{u"A"_s, a}, {u"K"_s, Label6->text()}});
    // The labels change only after the item was found in the new warehouse. Label16 must be set
    // before ShowAnbarPart, which looks up the section and shelf by it.
    if (r.rowCount() == 0)
        return;
    cxMojodi->setValue(r.value(0, u"Mojodi"_s).toDouble());
    Label16->setText(a);
    Label17->setText(r.value(0, u"A_Name"_s).toString());
    ShowAnbarPart();
}

void TFSelectKala::SectorChanged()
{
    const QString c = cxKalaSector->currentData().toString();
    if (c.isEmpty() || c == Label6->text())
        return;
    // The sub-unit is an item with its own code, so the whole line is loaded again and not just
    // the unit name.
    ReloadKala(c);
}

// ---- Quantity, price, discount ----------------------------------------------------------------------

void TFSelectKala::QuantityChanged()
{
    // A section that isn't tracked counts as settled and a tracked one as open again, so
    // focusNextVariantOrOk will bring up its picker. Proformas keep their flags, as Enter there
    // goes straight to OkClick.
    if (!m_programChange && !isProformaKind()) {
        // A new quantity no longer matches what the pickers chose.
        Correct_Selected_Model = !sectionTracked(SecModel);
        Correct_Selected_Exp = !sectionTracked(SecExp);
        Correct_Selected_Serial = !sectionTracked(SecSerial);
    }
    CalcSumPrice();
}

// Works out the line sum from the boxes and writes it to cxSumPrice. Handlers call it after they
// have stored the quantity, the price or the discount, because it reads only what the boxes hold
// at that moment.
void TFSelectKala::CalcSumPrice()
{
    const Currency before = cxSumPrice->value();
    const Currency sum = invoices::itemdetails::lineSum(SKala_Packing, CxQuantity->value(), SKala_InBox,
                                                        CxUnitPrice->value(), cxTakhfif->value());
    cxSumPrice->setValue(sum);
    // An unchanged sum leaves the unit cost alone. With a discount the cost box takes the net
    // price of one piece: a sum of 9500 for 10 pieces gives 950. The test for a positive quantity
    // keeps the division from running on 0.
    if (sum == before)
        return;
    const double qty = requestedQuantity();
    if (cxTakhfif->value() > Currency() && qty > 0)
        Ed_BahayeTamamShode->setValue(sum.divided(qty, Rounding::HalfEven));
}

void TFSelectKala::AskSalePriceChange()
{
    // Asked when the figure is left, not at each keystroke: a question raised by the first digit took the
    // keys typed after it, so a price of 550000 came out as 5 (and the rest went into the sale prices).
    const Currency price = CxUnitPrice->value();
    // Asks only on a purchase, for a price that differs from a known earlier one, and once the
    // line has a positive sum. From 1000, entering 1200 asks once; leaving the box again with 1200
    // doesn't, but 1300 does.
    if (!isPurchaseKind() || m_programChange || OldPriceKh <= Currency() || price == OldPriceKh ||
        price == m_priceAskedAbout || cxSumPrice->value() <= Currency())
        return;
    // Set before asking: the question takes the focus, which leaves the box once more.
    m_priceAskedAbout = price;
    if (AskMessage(
            u"قیمت خریدی که شما وارد کرده اید با قیمت خرید قبلی شما متفاوت است\r\nقیمت خرید قبلی شما ["_s +
                OldPriceKh.toString() + u"]"_s + u"ریال می باشد"_s + u"\r\n"_s +
                u"آیا مایل به تغییر قیمت فروش هستید؟"_s,
            MsgConfirmation, MbYesNo) == MrYes)
        ShowPricePanel();
}

// Switches between pieces and packages. The typed number stays and only its meaning changes: 3
// pieces become 3 packages, so the sum has to be calculated again.
void TFSelectKala::ToggleUnit()
{
    if (!CoOptions.P_WithR2 || m_units.size() < 2)
        return;
    SKala_Packing = SKala_Packing == SP_Pack ? SP_Kala : SP_Pack;
    Lb_SelectedPack->setText(m_units.value(SKala_Packing == SP_Pack ? 1 : 0));
    CalcSumPrice();
}

// Sets the unit named by the clicked label, so a second click on it changes nothing, unlike
// ToggleUnit. A package that isn't available is ignored.
void TFSelectKala::ChooseUnit(bool package)
{
    if (package && (!CoOptions.P_WithR2 || m_units.size() < 2))
        return;
    SKala_Packing = package ? SP_Pack : SP_Kala;
    Lb_SelectedPack->setText(m_units.value(package ? 1 : 0));
    if (CxQuantity->value() > 0)
        CalcSumPrice();
}

// The quantity is rounded to the decimals the item allows. QuantityChanged is called by hand
// because a setValue raises no textEdited, and the picker choices must be reset for the new
// quantity.
void TFSelectKala::DimensionChanged()
{
    const double q = invoices::itemdetails::dimensionQuantity(
        CxWidth->value(), CxHeight->value(), CxNum->value(), LThickness->value(), quantityDecimals());
    CxQuantity->setValue(q);
    QuantityChanged();
}

// Turns the percent into an amount and stores that as the discount: 5 percent on 10 pieces at 1000
// is 500. Zero clears the discount, a negative percent changes nothing. On the combined page the
// amount box follows the percent.
void TFSelectKala::PercentEntered(bool combined)
{
    NumberBox* edit = combined ? DarsadeTakhfif_OnPD : DarsadeTakhfif_OnD;
    const double percent = edit->value();
    if (combined && percent < 0)
        return;
    const Currency amount =
        percent > 0
            ? invoices::itemdetails::percentDiscount(percent, CxUnitPrice->value(), requestedQuantity())
            : Currency();
    if (!combined && percent < 0)
        return;
    cxTakhfif->setValue(amount);
    if (combined)
        PriceTakhfif_OnPD->setValue(amount);
    CalcSumPrice();
}

// On Enter the amount is taken as it stands, so an emptied box sets the discount to zero.
void TFSelectKala::AmountEntered()
{
    const bool combined = P_Takhfif->currentWidget() == Tb_Takhfif_PD;
    cxTakhfif->setValue(combined ? PriceTakhfif_OnPD->value() : PriceTakhfif_OnP->value());
    CalcSumPrice();
}

void TFSelectKala::SetTakhfifFromEdits()
{
    // The percent is taken of the requested quantity's value, so a package line needs no second factor.
    const Currency price = CxUnitPrice->value();
    const double qty = requestedQuantity();
    QWidget* page = P_Takhfif->currentWidget();
    // Starts from the stored discount and replaces it only with a different, non-zero entry. An
    // edit that is empty for a moment while typing thus keeps the former amount.
    Currency discount = cxTakhfif->value();
    if (page == Tb_Takhfif_P) {
        const Currency a = PriceTakhfif_OnP->value();
        if (!a.isZero() && a != discount)
            discount = a;
    } else if (page == Tb_Takhfif_D) {
        const double p = DarsadeTakhfif_OnD->value();
        const Currency a = invoices::itemdetails::percentDiscount(p, price, qty);
        if (p != 0 && a != discount)
            discount = a;
    } else {
        const Currency a = PriceTakhfif_OnPD->value();
        const double p = DarsadeTakhfif_OnPD->value();
        // On the combined page a typed amount has priority. The percent counts only while the
        // amount is zero, and its result is then shown in the amount box.
        if (a.isZero() && p != 0) {
            discount = invoices::itemdetails::percentDiscount(p, price, qty);
            PriceTakhfif_OnPD->setValue(discount);
        } else if (!a.isZero() && a != discount) {
            discount = a;
        }
    }
    cxTakhfif->setValue(discount);
    CalcSumPrice();
}

void TFSelectKala::EnterTotalPrice(bool fromPopup)
{
    const bool returns = S_F_K == SF_BFO || S_F_K == SF_BKH;
    // Called by key, this is closed for returns and for sales without the price right. A call from
    // the popup skips this test, but a locked price still stops it below.
    if (!fromPopup &&
        (returns || (isSaleKind() && !HasGroupWorkFlag(GroupWorkFlag::GW_CanEditDefalutPriceFo))))
        return;
    if (!priceEnabled())
        return;
    const double qty = requestedQuantity();
    // The total is spread over the quantity, so there has to be one first.
    if (CxQuantity->value() <= 0) {
        ShowInfoMessage(u"ابتدا مقدار کالا را وارد نمائيد."_s);
        focusField(KalaField::Quantity);
        return;
    }
    Currency total;
    // A cancelled entry returns before any box is changed.
    if (!InputAmountBox(font(), u"مقدار جمع مبلغ"_s, u"کل مبلغ کالا را وارد نمائيد."_s, Currency(),
                        Currency::min(), Currency(), total))
        return;
    // Gives a unit price and the excess that this price makes over the entered total. The excess
    // becomes the line's discount, which brings the sum back to what was typed.
    const auto split = invoices::itemdetails::splitTotal(total, qty);
    CxUnitPrice->setValue(split.unitPrice);
    if (!P_Takhfif->isHidden()) {
        QWidget* page = P_Takhfif->currentWidget();
        const Currency gross = invoices::itemdetails::lineSum(SP_Kala, qty, 0, split.unitPrice, Currency());
        if (page == Tb_Takhfif_P) {
            PriceTakhfif_OnP->setValue(split.excess);
            PriceTakhfif_OnP->setFocus();
        } else if (page == Tb_Takhfif_D) {
            DarsadeTakhfif_OnD->setValue(
                invoices::itemdetails::discountPercent(split.excess, split.unitPrice, qty));
            DarsadeTakhfif_OnD->setFocus();
            Q_UNUSED(gross);
        } else {
            PriceTakhfif_OnPD->setValue(split.excess);
            PriceTakhfif_OnPD->setFocus();
        }
        // Set directly, since filling the page's edit by code doesn't reach the stored discount.
        cxTakhfif->setValue(split.excess);
        CalcSumPrice();
    } else {
        CalcSumPrice();
        // Without discount pages there is nowhere to put the excess on the line, so the user is
        // told the amount and can enter it as a discount on the invoice.
        ShowInfoMessage(u"مبلغ سرجع وارد شده باید بصورت رند باشد.\rمبلغ اضاقه "_s + split.excess.toString() +
                        u"  ریال می باشد"_s + u"شما می توانید این مبلغ را در تخفیف فاکتور اعمال کنید"_s);
    }
}

void TFSelectKala::ShowPricePanel()
{
    // The price and description panels share one row, so showing one hides the other.
    PEdit->show();
    PDesc->hide();
    Cx_FOPrice->setFocus();
}

void TFSelectKala::ShowDescPanel()
{
    PEdit->hide();
    PDesc->show();
    KalaDesc->setFocus();
}

// ---- Side views -------------------------------------------------------------------------------------

QString TFSelectKala::NoPartyText()
{
    return u"براي استفاده از اين امکان ابتدا بايد طرف فاکتور را مشخص نماييد"_s;
}

namespace
{

// The shortage list (last trades, price trend) is the stock subsystem's form, reached through its contract.
void openTradeList(QWidget* owner, const QString& kCode, const QString& tCode, LessType type,
                   const QString& caption)
{
    ShortageListRequest request;
    request.Less_Type = type;
    request.K_Code = kCode;
    request.T_Code = tCode;
    request.caption = caption;
    request.owner = owner;
    ShowShortageList(request);
}

// Runs a server function by its name and returns the account from the first row, or an empty text
// if there is none.
QString ownerAccount(const char* function, const QString& accCode)
{
    const engine::ResultSet r =
        kalaYear().selectFunction(QString::fromLatin1(function), {{u"AccCode"_s, accCode}});
    return r.rowCount() > 0 ? r.value(0, u"AccCode"_s).toString() : QString();
}

} // namespace

// Section 0 shows the item's trades with anyone, section 1 those with the invoice's party, which
// therefore has to be chosen first. Sales, sale returns and sale proformas look at sales, the
// other kinds at purchases.
void TFSelectKala::ShowLastTrades(int section)
{
    if (section == 1 && TarafeFactorAccCode.trimmed().isEmpty()) {
        ShowInfoMessage(NoPartyText());
        return;
    }
    const bool sale = S_F_K == SF_FO || S_F_K == SF_BFO || S_F_K == SF_PishFactor_Fo;
    QString tCode;
    LessType type = sale ? LessType::SK_ForoshOtA : LessType::SK_KharidOtA;
    if (section == 1) {
        type = sale ? LessType::SK_ForoshOtO : LessType::SK_KharidOtO;
        // For returns the party's account is first translated by a server function, a different
        // one for each direction. The other kinds use it as it is.
        if (S_F_K == SF_BFO)
            tCode = ownerAccount("AccBedehOneHesab", TarafeFactorAccCode);
        else if (S_F_K == SF_BKH)
            tCode = ownerAccount("AccBestanOneHesab", TarafeFactorAccCode);
        else
            tCode = TarafeFactorAccCode;
    }
    openTradeList(this, Label6->text(), tCode, type,
                  cxHeader1[section]->text() + u" ( "_s + Label4->text() + u" )"_s);
}

void TFSelectKala::ShowLastPurchases()
{
    // The right is tested before the invoice kind, so a user without it is told so, while a
    // purchase ends without a message.
    if (!CurrentAccess.Fo_ViewLastKharid) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    if (!isSaleKind())
        return;
    openTradeList(this, Label6->text(), {}, LessType::SK_KharidOtA,
                  u"مشاهده چند خريد آخر ( "_s + Label4->text() + u" )"_s);
}

void TFSelectKala::ShowPurchaseTrend()
{
    // Same order of tests as in ShowLastPurchases. The request carries no party, so the trend
    // covers the item as a whole.
    if (!CurrentAccess.Fo_ViewRavandKharid) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    if (!isSaleKind())
        return;
    openTradeList(this, Label6->text(), {}, LessType::K_FlowPrice, Label4->text());
}

void TFSelectKala::ShowKardex()
{
    if (!CurrentAccess.FR_KardexKala) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    // The card is opened by the name of the operation, and the texts are passed by position:
    // warehouse code and name, then item code and name.
    CallFormOperation(u"ShowKardexKala"_s,
                      {Label16->text(), Label17->text(), Label6->text(), Label4->text()});
}

void TFSelectKala::EditPriceLevels()
{
    // Tested here as well as through the button's visibility, so a direct call is covered too.
    if (!CurrentAccess.User_CanEditSalePriceOnKH)
        return;
    bool ok = false;
    const QVariant answer = CallFormOperation(
        u"EditKalaPrices"_s, {Label6->text(), Label4->text(), moneyParam(CxUnitPrice->value())}, &ok);
    // Goes on only if the operation ran and answered true. The prices are then read from the
    // table, so the boxes show what was stored and not what was typed.
    if (!ok || !answer.toBool())
        return;
    const engine::ResultSet r = kalaYear().query(
        uR"sql(SELECT K_PrFo, K_PrRe, P_Fo2 FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, Label6->text()}});
    if (r.rowCount() > 0) {
        Cx_FOPrice->setValue(gridkit::moneyValueOf(r.value(0, u"K_PrFo"_s)));
        Cx_RePrice->setValue(gridkit::moneyValueOf(r.value(0, u"K_PrRe"_s)));
        Cx_Fo2Price->setValue(gridkit::moneyValueOf(r.value(0, u"P_Fo2"_s)));
    }
    dxButton3->setFocus();
    ShowInfoMessage(u"اصلاح شما انجام شد"_s);
}

void TFSelectKala::CreateConvertKalaForm()
{
    // Looks for the master item of which this one is a sub-unit and hands its code to the
    // conversion form. LIMIT 1 keeps it to one master.
    const QString master =
        kalaYear()
            .scalar(uR"sql(SELECT MasterCode FROM KalaSector WHERE SectorCode = :K LIMIT 1)sql"_s,
                    {{u"K"_s, Label6->text()}})
            .toString();
    CallFormOperation(u"ConvertUnit"_s, {master});
}

void TFSelectKala::OpenDispatchNotes()
{
    TFHavaleErsalKala dialog(this);
    // The global points to a dialog on the stack, so it is valid only while exec runs and has to
    // be reset right after.
    FHavaleErsalKala = &dialog;
    dialog.TmpFactorId = TmpFactorId;
    dialog.TmpDetailRowID = RecordId;
    dialog.Selected_ACode = Label16->text();
    dialog.Selected_KCode = Label6->text();
    dialog.LAnbarName->setText(Label17->text());
    dialog.LKalaName->setText(Label4->text());
    dialog.EdRequest->setValue(requestedQuantity());
    // Called last, after the line, the warehouse, the item and the requested quantity have been
    // handed over.
    dialog.initFrom();
    ModalRunner::exec(dialog);
    FHavaleErsalKala = nullptr;
}

// ---- Keys -------------------------------------------------------------------------------------------

bool TFSelectKala::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here. That matters most for Enter, which would otherwise
    // travel on to the dialog.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Label4) {
            ShowKardex();
            return true;
        }
        if (watched == PLastKharid) {
            ShowLastPurchases();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Lb_Pack1) {
            ChooseUnit(false);
            return true;
        }
        if (watched == Lb_Pack2) {
            ChooseUnit(true);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The slash switches the unit and is not typed into the quantity. Comparing the text
        // covers the main keyboard and the number pad alike.
        if (watched == CxQuantity && key->text() == u"/"_s) {
            ToggleUnit();
            return true;
        }
        if (enter && watched == CxQuantity) {
            // The sum is brought up to date before the focus moves on, so the next step works with
            // the entered figure.
            CalcSumPrice();
            enterFromQuantity();
            return true;
        }
        if (enter && watched == CxUnitPrice) {
            CalcSumPrice();
            enterFromPrice();
            return true;
        }
        if (enter && (watched == DarsadeTakhfif_OnD || watched == DarsadeTakhfif_OnPD)) {
            // The discount is stored first because the next call may end in OkClick. The amount
            // boxes below follow the same order.
            PercentEntered(watched == DarsadeTakhfif_OnPD);
            enterFromDiscount();
            return true;
        }
        if (enter && (watched == PriceTakhfif_OnP || watched == PriceTakhfif_OnPD)) {
            AmountEntered();
            enterFromDiscount();
            return true;
        }
        if (enter && watched == KalaDesc) {
            OkClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFSelectKala::enterFromQuantity()
{
    // With a locked price the next stop is the OK button.
    CxUnitPrice->isEnabled() ? CxUnitPrice->setFocus() : dxButton3->setFocus();
}

void TFSelectKala::enterFromPrice()
{
    if (isProformaKind()) {
        OkClick();
        return;
    }
    // Sales and purchase returns go past the discount, as do lines whose discount pages are
    // hidden. The field can still be reached by mouse or Tab.
    const bool skipDiscount = S_F_K == SF_FO || S_F_K == SF_BKH || P_Takhfif->isHidden();
    if (!skipDiscount) {
        discountEdit()->setFocus();
        return;
    }
    // From the price Enter only moves to the OK button, so the line takes one more key to accept.
    // From the discount it is accepted at once.
    focusNextVariantOrOk(false);
}

void TFSelectKala::enterFromDiscount()
{
    if (isProformaKind()) {
        OkClick();
        return;
    }
    focusNextVariantOrOk(true);
}

// Opens the first picker still due, in the order model, batch, serial, and stops there. With the
// model settled and the batch tracked but open, SecExp comes up. Only when none is due does it
// press OK or move the focus to it.
void TFSelectKala::focusNextVariantOrOk(bool pressOk)
{
    const std::pair<bool, KalaSection> order[] = {{Correct_Selected_Model, SecModel},
                                                  {Correct_Selected_Exp, SecExp},
                                                  {Correct_Selected_Serial, SecSerial}};
    for (const auto& [flag, section] : order) {
        if (!flag && sectionTracked(section)) {
            OpenVariantPicker(section);
            return;
        }
    }
    if (pressOk)
        OkClick();
    else
        dxButton3->setFocus();
}
