// The program settings form's desktop, general accounting, card receipt, price checker and tax-reporting
// pages, with the bulk goods changes and the invoice renumbering.
#include "UOption_App.h"
#include "UOption_AppPages.h"

#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/ProgramBackgrounds.h"
#include "server/company/AppOptionProcedures.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Told by ApplyAccounting and ApplyCardReceipt once their readers have run. The desktop, price
// checker and tax-reporting pages end with OptionAppSavedText instead, and BulkGoods with the text
// below.
const QString kOptAppAppliedRight = u"تغييرات مورد نظر به درستي اعمال شد."_s;
const QString kOptAppDoneText = u"تغييرات مورد نظر اعمال شد."_s;

// The colour columns of Options with their captions.
const std::pair<const char*, const char*> kOptAppColours[] = {
    {"F_Fo_Color", "فاکتور فروش (بالا)"},    {"F_Fo_GridColor", "فاکتور فروش (پايين)"},
    {"F_BFo_Color", "برگشت از فروش (بالا)"}, {"F_BFo_GridColor", "برگشت از فروش (پايين)"},
    {"F_KH_Color", "فاکتور خريد (بالا)"},    {"F_KH_GridColor", "فاکتور خريد (پايين)"},
    {"F_BKH_Color", "برگشت از خريد (بالا)"}, {"F_BKH_GridColor", "برگشت از خريد (پايين)"},
};

// One bulk goods button. The action is the key in BulkButtons and also the Action parameter that
// BulkGoods sends to the server, so its spelling is shared by this table, the form and the
// procedure.
struct OptAppBulkDef {
    const char* action;
    const char* caption;
    bool taxQuestion;
};

// The order here is the order on the page: buildAccountingPage lays the buttons in two columns, so
// Duty and Tax share the first row. The first four actions are looked up again by name in
// updateDesktopEnabling, so renaming one here means renaming it there and in BulkGoods too.
const OptAppBulkDef kOptAppBulk[] = {
    {"Duty", "اعمال عوارض", true},
    {"Tax", "اعمال ماليات", true},
    {"Taxable", "تعيين تمامي كالاها به عنوان كالاي ماليات پذير", true},
    {"NotTaxable", "تعيين تمامي كالاها به عنوان كالاي ماليات نا پذير", true},
    {"StockControlOn", "کنترل بر موجودي براي همه کالاها فعال شود", false},
    {"StockControlOff", "کنترل بر موجودي براي همه کالاها غير فعال شود", false},
    {"DecimalOn", "تعيين تمامي كالاها به عنوان كالاي اعشار پذير", false},
    {"DecimalOff", "تعيين تمامي كالاها به عنوان كالاي اعشار ناپذير", false},
};

// The first member serves twice: as the key in SortButtons and as the name of the server procedure
// that SortInvoices calls. A new row gives a working button only when the server has a procedure
// of that name.
const std::pair<const char*, const char*> kOptAppSorts[] = {
    {"SortNuKh", "فاکتورهای خرید"},
    {"SortNuFo", "فاکتورهای فروش"},
    {"SortNuBKh", "فاکتورهای برگشت از خرید"},
    {"SortNuBFo", "فاکتورهای برگشت از فروش"},
};

// A Delphi colour value (0x00BBGGRR); 0 is no colour chosen.
QColor optAppColourOf(int value)
{
    // Red sits in the lowest byte, the reverse of the usual web order. 33023 is 0x0080FF, which
    // gives red 255, green 128, blue 0. Negative values give an invalid QColor as well, which the
    // callers treat as no colour.
    return value <= 0 ? QColor() : QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The inverse of optAppColourOf, used to turn the colour dialog's answer into the stored number.
// Red 255, green 128, blue 0 becomes (0 << 16) | (128 << 8) | 255 = 33023.
int optAppColourValue(const QColor& c)
{
    return c.isValid() ? (c.blue() << 16) | (c.green() << 8) | c.red() : 0;
}

// Keeps the raw number in the button's property and paints the button from it. ApplyDesktop saves
// the property, not the painted colour, so a column the user never touched goes back with exactly
// the number it was loaded with, even one that is not drawn.
void optAppShowColour(QPushButton* b, int value)
{
    b->setProperty("colour", value);
    const QColor c = optAppColourOf(value);
    // An empty style sheet takes away the paint of an earlier colour, so a reload that finds no
    // colour brings the button back to its normal look.
    b->setStyleSheet(c.isValid() ? u"background-color: %1;"_s.arg(c.name()) : QString());
}

// The group box gets its QVBoxLayout at once because optAppRadioIn and optAppLay expect one on the
// parent they are given. The box is placed in the outer layout here, so the caller only fills it.
QGroupBox* optAppGroup(const QString& caption, QWidget* parent, QBoxLayout* outer)
{
    auto* g = new QGroupBox(caption, parent);
    g->setLayout(new QVBoxLayout);
    outer->addWidget(g);
    return g;
}

// The cast is unchecked: the widget must already carry a box layout. Widgets from optAppGroup and
// optAppInnerPage do; a widget with a form or grid layout must not be passed here, nor one without
// a layout, since the callers use the result straight away.
QBoxLayout* optAppLay(QWidget* w)
{
    return static_cast<QBoxLayout*>(w->layout());
}

// The button joins the group before anything checks it, and the group is what makes the choices
// exclusive. That lets one page hold two independent sets, as the discount page does with the way
// of entry and the default kind.
QRadioButton* optAppRadioIn(const QString& caption, QWidget* parent, QButtonGroup* g)
{
    auto* b = new QRadioButton(caption, parent);
    g->addButton(b);
    optAppLay(parent)->addWidget(b);
    return b;
}

QWidget* optAppInnerPage(QTabWidget* tabs, const QString& caption)
{
    auto* w = new QWidget(tabs);
    w->setLayout(new QVBoxLayout);
    tabs->addTab(w, caption);
    return w;
}

// The three price kinds shared by the sale default, the purchase default and the price checker. In
// the sale and checker lists LI has a further effect: updateDesktopEnabling opens the price level
// list for that code alone.
QComboBox* optAppPriceKinds(QWidget* parent)
{
    return optCombo(parent, {{"ZE", "صفر"}, {"LA", "آخرين قيمت"}, {"LI", "قيمت تعريف شده کالا"}});
}

} // namespace

// Builds the controls of the desktop page without loading values. Lists with fixed entries are
// filled before their signals are connected, and radio buttons stay unchecked, so no handler runs
// during building. This matters because updateDesktopEnabling reaches controls of the accounting,
// card receipt, price checker and tax pages, which may still be null at this point.
QWidget* TFOption_App::buildDesktopPage()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    PgDesktopPages = new QTabWidget(p);
    l->addWidget(PgDesktopPages);

    QWidget* pick = optAppInnerPage(PgDesktopPages, u"نحوه ي انتخاب كالا"_s);
    auto* pickGroup = new QButtonGroup(pick);
    RbPickInSequence =
        optAppRadioIn(u"انتخاب كالا به صورت متوالي و با تعداد و مبلغ پيش فرض"_s, pick, pickGroup);
    RbPickEach = optAppRadioIn(u"انتخاب تعداد و مبلغ هر كالا به صورت جداگانه "_s, pick, pickGroup);
    auto* pickForm = new QFormLayout;
    CmbSearchKind = optCombo(pick, {{"G", "بر اساس گروه كالا"},
                                    {"N", "بر اساس نام كالا"},
                                    {"C", "بر اساس كد كالا"},
                                    {"F", "بر اساس فيلتر"}});
    CmbKalaCode = optCombo(pick, {{"AC", "كد كالا"}, {"BC", "باركد"}, {"FC", "كد فني"}, {"UC", "كد كاربر"}});
    pickForm->addRow(u"نحوه جستجوي كالا در فاکتورها"_s, CmbSearchKind);
    pickForm->addRow(u"كد مورد استفاده كالا"_s, CmbKalaCode);
    optAppLay(pick)->addItem(pickForm);

    QWidget* discount = optAppInnerPage(PgDesktopPages, u"نحوه ورود تخفيف"_s);
    auto* dg = new QButtonGroup(discount);
    RbDiscAmount = optAppRadioIn(u"بصورت مبلغي"_s, discount, dg);
    RbDiscPercent = optAppRadioIn(u"بصورت درصدي"_s, discount, dg);
    RbDiscBoth = optAppRadioIn(u"بصورت مبلغ و درصد"_s, discount, dg);
    GbDefaultDiscount = optAppGroup(QString(), discount, optAppLay(discount));
    auto* ddg = new QButtonGroup(discount);
    RbDefDiscAmount = optAppRadioIn(u"مبلغ تخفيف"_s, GbDefaultDiscount, ddg);
    RbDefDiscPercent = optAppRadioIn(u"درصد تخفيف"_s, GbDefaultDiscount, ddg);
    // A change of choice sends this signal twice, once for the button going off and once for the
    // one going on. updateDesktopEnabling derives its result from the present state of the
    // controls, so running it twice does no harm.
    connect(dg, &QButtonGroup::buttonToggled, this, [this] { updateDesktopEnabling(); });

    QWidget* repeat = optAppInnerPage(PgDesktopPages, u"امکان ورود كالاي تكراري"_s);
    auto* rg = new QButtonGroup(repeat);
    RbRepeatRefuse = optAppRadioIn(
        u"برنامه از ورود كالاي تكراري جلوگيري کرده و امکان تغيير تعداد كالاي قبلي را بدهد"_s, repeat, rg);
    RbRepeatAccept = optAppRadioIn(u"برنامه كالاي تكراري را بپذيرد"_s, repeat, rg);
    RbRepeatAsk = optAppRadioIn(u"برنامه با يادآوري از کاربر سوال کند"_s, repeat, rg);

    QWidget* units = optAppInnerPage(PgDesktopPages, u"استفاده از واحد دوم كالا"_s);
    auto* ug = new QButtonGroup(units);
    RbOneUnit = optAppRadioIn(u"خريد و فروش كالاها فقط با يک واحد انجام شود"_s, units, ug);
    RbTwoUnits =
        optAppRadioIn(u"خريد و فروش كالاها با واحد دوم (عدد و کارتن و ...) نيز انجام شود"_s, units, ug);

    QWidget* defaults = optAppInnerPage(PgDesktopPages, u"آيتم هاي پيش فرض"_s);
    auto* df = new QFormLayout;
    CmbFoPriceList = optCombo(defaults, {{"LI", "قيمت تعريف کالا"}, {"LA", "آخرين قيمت فروش و خريد"}});
    CmbFoPriceKind = optAppPriceKinds(defaults);
    // These level codes use a leading zero for prices 2 to 5, while the price checker's list names
    // the same levels P2 to P5. The two lists therefore can't share one helper, and a code must
    // not be copied from one column to the other unchanged.
    CmbFoPriceLevel = optCombo(defaults, {{"RE", "قيمت فروش تکي"},
                                          {"FO", "قيمت فروش"},
                                          {"02", "قيمت فروش 2"},
                                          {"03", "قيمت فروش 3"},
                                          {"04", "قيمت فروش 4"},
                                          {"05", "قيمت فروش 5"}});
    CmbKhPriceKind = optAppPriceKinds(defaults);
    EdProfitLabel = new QLineEdit(defaults);
    CbCalcProfit = new QCheckBox(u"محاسبه سود فاکتور در زمان صدور"_s, defaults);
    auto* anbarRow = new QHBoxLayout;
    CmbDefAnbar = new QComboBox(defaults);
    LbDefAnbarCode = new QLabel(defaults);
    anbarRow->addWidget(CmbDefAnbar, 1);
    anbarRow->addWidget(LbDefAnbarCode);
    auto* guyRow = new QHBoxLayout;
    CmbDefGuy = new QComboBox(defaults);
    LbDefGuyCode = new QLabel(defaults);
    guyRow->addWidget(CmbDefGuy, 1);
    guyRow->addWidget(LbDefGuyCode);
    CmbSanadSort = optCombo(defaults, {{"K", "بر اساس ماهيت حسابها"}, {"D", "بر اساس زمان ثبت"}});
    CbCalcMande = new QCheckBox(u"محاسبه مانده اشخاص در انتخاب طرف حساب"_s, defaults);
    CbLogPriceHistory = new QCheckBox(u"نگهداري سابقه تغييرات قيمت كالاها"_s, defaults);
    CmbBuyerKind = optCombo(defaults, {{"A", "همه خريداران"}, {"M", "خريداران عمده"}, {"S", "خريداران جزء"}});
    df->addRow(u"قيمت نمايش در انتخاب كالا"_s, CmbFoPriceList);
    df->addRow(u"قيمت پيش فرض فروش"_s, CmbFoPriceKind);
    df->addRow(u"سطح قيمت"_s, CmbFoPriceLevel);
    df->addRow(u"قيمت پيش فرض خريد"_s, CmbKhPriceKind);
    df->addRow(u"عنوان سود"_s, EdProfitLabel);
    df->addRow(CbCalcProfit);
    df->addRow(u"انبار پيش فرض"_s, anbarRow);
    df->addRow(u"مشتري روزانه"_s, guyRow);
    df->addRow(u"ترتيب اقلام سند"_s, CmbSanadSort);
    df->addRow(CbCalcMande);
    df->addRow(CbLogPriceHistory);
    df->addRow(u"ليست پيش فرض خريداران"_s, CmbBuyerKind);
    optAppLay(defaults)->addItem(df);
    connect(CmbFoPriceKind, &QComboBox::currentIndexChanged, this, [this] { updateDesktopEnabling(); });
    // The label shows the code behind the chosen name. It follows the list's data, so it turns
    // blank on the first, empty entry and also while fillDesktopLists clears the list.
    connect(CmbDefAnbar, &QComboBox::currentIndexChanged, this,
            [this] { LbDefAnbarCode->setText(CmbDefAnbar->currentData().toString()); });
    connect(CmbDefGuy, &QComboBox::currentIndexChanged, this,
            [this] { LbDefGuyCode->setText(CmbDefGuy->currentData().toString()); });

    QWidget* round = optAppInnerPage(PgDesktopPages, u"تنظيمات مربوط به محاسبه خودکار قيمت"_s);
    CbRound = new QCheckBox(u"گرد کردن قيمت محاسبه شده"_s, round);
    optAppLay(round)->addWidget(CbRound);
    SpRoundDigits = new QSpinBox(round);
    // The same limits are tested in loadDesktop, which replaces a stored number outside 1 to 10 by
    // 2. A change of this range has to be made there too.
    SpRoundDigits->setRange(1, 10);
    optAppLay(round)->addWidget(SpRoundDigits);
    auto* rdg = new QButtonGroup(round);
    RbRoundUp = optAppRadioIn(u"به سمت بالا (1666 به 1670)"_s, round, rdg);
    RbRoundDown = optAppRadioIn(u"به سمت پايين (1666 به 1660)"_s, round, rdg);
    connect(CbRound, &QCheckBox::toggled, this, [this] { updateDesktopEnabling(); });

    QWidget* look = optAppInnerPage(PgDesktopPages, u"تنظيم نمايش فرم ها"_s);
    auto* colours = new QGridLayout;
    int i = 0;
    for (const auto& [column, caption] : kOptAppColours) {
        auto* b = new QPushButton(QString::fromUtf8(caption), look);
        const QString name = QString::fromLatin1(column);
        // The column name is the key, so loadDesktop can read each colour from the row and
        // ApplyDesktop can add each as a parameter without naming the columns again. A new row in
        // kOptAppColours also needs its parameter in the server procedure.
        ColourButtons.insert(name, b);
        colours->addWidget(b, i / 2, i % 2);
        ++i;
        // The button is captured by value and carries its own state, so the handler needs no
        // column name. The chosen colour stays in the button's property and reaches the database
        // when ApplyDesktop runs; a cancelled dialog changes nothing.
        connect(b, &QPushButton::clicked, this, [b] {
            QColorDialog dialog(optAppColourOf(b->property("colour").toInt()), b);
            if (ModalRunner::exec(dialog) == QDialog::Accepted)
                optAppShowColour(b, optAppColourValue(dialog.selectedColor()));
        });
    }
    optAppLay(look)->addItem(colours);
    auto* fontRow = new QHBoxLayout;
    EdMenuFont = new QLineEdit(look);
    EdMenuFont->setReadOnly(true);
    BtnMenuFont = new QPushButton(u"..."_s, look);
    PnlFontPreview = new QLabel(u"نمونه قلم منوها"_s, look);
    fontRow->addWidget(new QLabel(u"قلم منوها"_s, look));
    fontRow->addWidget(EdMenuFont, 1);
    fontRow->addWidget(BtnMenuFont);
    optAppLay(look)->addItem(fontRow);
    optAppLay(look)->addWidget(PnlFontPreview);
    // The dialog opens on the preview's font, which is the font loaded or last chosen, and not on
    // the form's own font. MenuFontChosen takes the result apart; nothing is stored until the page
    // is applied.
    connect(BtnMenuFont, &QPushButton::clicked, this, [this] {
        QFontDialog dialog(PnlFontPreview->font(), this);
        if (ModalRunner::exec(dialog) == QDialog::Accepted)
            MenuFontChosen(dialog.selectedFont());
    });
    auto* gg = new QButtonGroup(look);
    RbGridPlain = optAppRadioIn(u"بدون تنظيمات خاص"_s, look, gg);
    RbGridChoose = optAppRadioIn(u"انتخاب از گزينه هاي ذيل :"_s, look, gg);
    CmbGridStyle = new QComboBox(look);
    optAppLay(look)->addWidget(CmbGridStyle);
    GridSample = new QTableView(look);
    m_sampleModel = new QStandardItemModel(GridSample);
    GridSample->setModel(m_sampleModel);
    optAppLay(look)->addWidget(GridSample);
    // Both steps are needed here: the first opens or closes the style list, the second redraws the
    // sample, because moving between plain and chosen changes the look without the list's index
    // moving.
    connect(gg, &QButtonGroup::buttonToggled, this, [this] {
        updateDesktopEnabling();
        previewGridStyle();
    });
    connect(CmbGridStyle, &QComboBox::currentIndexChanged, this, [this] { previewGridStyle(); });

    QWidget* background = optAppInnerPage(PgDesktopPages, u"انتخاب تصوير براي پس زمينه نرم افزار"_s);
    CmbBackground = new QComboBox(background);
    // Each entry's data equals its position: 0 for the main background, then n for picture n.
    // loadDesktop relies on this when it uses the stored BG_Index directly as a list index, so
    // entries can't be inserted or reordered freely.
    CmbBackground->addItem(u"پس زمينه اصلي"_s, 0);
    for (int n = 1; n <= kProgramBackgroundCount; ++n)
        CmbBackground->addItem(u"تصوير %1"_s.arg(n), n);
    ImgBackground = new QLabel(background);
    optAppLay(background)->addWidget(CmbBackground);
    optAppLay(background)->addWidget(ImgBackground, 1);
    connect(CmbBackground, &QComboBox::currentIndexChanged, this, [this] { previewBackground(); });

    QWidget* link = optAppInnerPage(PgDesktopPages, u"تنظيمات درگاه پرداخت"_s);
    CbSendPayLink = new QCheckBox(u"ارسال لينک پرداخت درگاه اينترنتي پس از صدور فاکتور"_s, link);
    CmbGateway = new QComboBox(link);
    CbPayLinkWithKala = new QCheckBox(u"نمايش اقلام فاکتور در لينک پرداخت"_s, link);
    optAppLay(link)->addWidget(CbSendPayLink);
    optAppLay(link)->addWidget(CmbGateway);
    optAppLay(link)->addWidget(CbPayLinkWithKala);
    connect(CbSendPayLink, &QCheckBox::toggled, this, [this] { updateDesktopEnabling(); });
    return p;
}

// Builds the valuation, tax, bulk change and renumbering groups. The first two are stored together
// by ApplyAccounting, whereas the buttons of the last two act on the server as soon as they are
// pressed and don't wait for an apply.
QWidget* TFOption_App::buildAccountingPage()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    QGroupBox* value = optAppGroup(u"ارزش گذاري كالا"_s, p, l);
    auto* vg = new QButtonGroup(p);
    RbValueFromYear = optAppRadioIn(u"کليه خريدهاي ابتداي سال مالي"_s, value, vg);
    RbValueFromZero = optAppRadioIn(u"خريدهاي پس از آخرين صفر شدن موجودي در کارت کالا"_s, value, vg);
    CmbCostOnZero = optCombo(value, {{"LK", "آخرين قيمت خريد"}, {"PL", "ليست قيمت خريد"}, {"ZE", "صفر"}});
    optAppLay(value)->addWidget(new QLabel(u"ارزش واحد براي محاسبه سود در زمان صفر بودن موجودي"_s, value));
    optAppLay(value)->addWidget(CmbCostOnZero);

    QGroupBox* tax = optAppGroup(u"ماليات و عوارض"_s, p, l);
    CbTaxIsActive = new QCheckBox(u"عوارض و ماليات بر ارزش افزوده در فاکتورهاي خريد و فروش اعمال شود"_s, tax);
    optAppLay(tax)->addWidget(CbTaxIsActive);
    auto* rates = new QFormLayout;
    // The loop takes the addresses of the two member pointers, so both boxes are created here with
    // the same limits. One decimal is kept: a stored rate of 8.27 is shown as 8.3, and 8.3 is what
    // the next apply writes.
    for (QDoubleSpinBox** box : {&SpDuty, &SpTax}) {
        *box = new QDoubleSpinBox(tax);
        (*box)->setRange(0, 100);
        (*box)->setSingleStep(0.5);
        (*box)->setDecimals(1);
    }
    rates->addRow(u"درصد عوارض"_s, SpDuty);
    rates->addRow(u"درصد ماليات"_s, SpTax);
    optAppLay(tax)->addItem(rates);
    connect(CbTaxIsActive, &QCheckBox::toggled, this, [this] { updateDesktopEnabling(); });

    QGroupBox* bulk = optAppGroup(u"تغييرات گروهي کالاها"_s, p, l);
    auto* grid = new QGridLayout;
    int i = 0;
    for (const OptAppBulkDef& b : kOptAppBulk) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), bulk);
        const QString action = QString::fromLatin1(b.action);
        // updateDesktopEnabling fetches the tax buttons from this hash and uses the result without
        // testing it, so each action named there must have been inserted here.
        BulkButtons.insert(action, button);
        grid->addWidget(button, i / 2, i % 2);
        ++i;
        // The action is captured as a copy because the click comes long after the loop has ended.
        connect(button, &QPushButton::clicked, this, [this, action] { BulkGoods(action); });
    }
    optAppLay(bulk)->addItem(grid);

    QGroupBox* sort = optAppGroup(u"مرتب سازی فاکتورها بر اساس تاریخ"_s, p, l);
    auto* sortRow = new QHBoxLayout;
    for (const auto& [procedure, caption] : kOptAppSorts) {
        auto* button = new QPushButton(QString::fromUtf8(caption), sort);
        const QString name = QString::fromLatin1(procedure);
        SortButtons.insert(name, button);
        sortRow->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, name] { SortInvoices(name); });
    }
    optAppLay(sort)->addItem(sortRow);
    l->addStretch();
    return p;
}

// Both receipt rows come from one local function that takes the member pointers by reference and
// fills them in, so the two switches and their copy counts behave alike.
QWidget* TFOption_App::buildCardReceiptPage()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    const auto row = [p, l, this](const QString& caption, QCheckBox*& sw, QSpinBox*& copies) {
        auto* r = new QHBoxLayout;
        sw = new QCheckBox(caption, p);
        copies = new QSpinBox(p);
        copies->setRange(0, 100);
        r->addWidget(sw);
        r->addWidget(new QLabel(u"تعداد نسخه"_s, p));
        r->addWidget(copies);
        r->addStretch();
        l->addLayout(r);
        // The slot keeps this copy of the pointer, since the reference parameter belongs to a call
        // that has returned by the time the switch is used.
        QSpinBox* box = copies;
        // Switching a receipt off sets its copies to 0, so ApplyCardReceipt then stores 0 copies
        // for it. Switching it on again leaves the 0 for the user to raise. loadOtherPages has to
        // set the switch before the count because of this handler.
        connect(sw, &QCheckBox::toggled, this, [this, box](bool on) {
            if (!on)
                box->setValue(0);
            updateDesktopEnabling();
        });
    };
    row(u"چاپ فيش پس از شارژ کارت"_s, CbChargeReceipt, SpChargeCopies);
    row(u"چاپ فيش پس از کسر مبلغ از کارت"_s, CbFractionReceipt, SpFractionCopies);
    l->addStretch();
    return p;
}

QWidget* TFOption_App::buildPriceCheckerPage()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* f = new QFormLayout;
    CmbCheckerPrice = optAppPriceKinds(p);
    // The level codes as loadOtherPages expects them after its conversion: P2 to P5 where the
    // desktop page has 02 to 05.
    CmbCheckerLevel = optCombo(p, {{"RE", "قيمت فروش تکي"},
                                   {"FO", "قيمت فروش"},
                                   {"P2", "قيمت فروش 2"},
                                   {"P3", "قيمت فروش 3"},
                                   {"P4", "قيمت فروش 4"},
                                   {"P5", "قيمت فروش 5"}});
    f->addRow(u"قيمت نمايش داده شده"_s, CmbCheckerPrice);
    f->addRow(u"سطح قيمت"_s, CmbCheckerLevel);
    l->addLayout(f);
    connect(CmbCheckerPrice, &QComboBox::currentIndexChanged, this, [this] { updateDesktopEnabling(); });
    l->addStretch();
    return p;
}

// Builds the middleware address, the choice of tax memory, the group for adding one, and the two
// automatic sending switches. The switches depend on each other in a chain: no memory means no
// automatic sending, and no automatic sending means no question before it.
QWidget* TFOption_App::buildTaxSystemPage()
{
    auto* p = new QWidget(this);
    auto* l = new QVBoxLayout(p);
    auto* f = new QFormLayout;
    // Where the tax middleware listens: plain HTTP on the local network; it signs for the authority itself.
    EdTaxHost = new QLineEdit(p);
    EdTaxHost->setObjectName(u"EdTaxHost"_s);
    EdTaxHost->setMaxLength(200);
    // A host name reads from left to right even though the form's captions are Persian, so the
    // direction is set on the box itself. The port and the memory id get the same treatment.
    EdTaxHost->setLayoutDirection(Qt::LeftToRight);
    EdTaxPort = new QLineEdit(p);
    EdTaxPort->setObjectName(u"EdTaxPort"_s);
    EdTaxPort->setMaxLength(5);
    EdTaxPort->setLayoutDirection(Qt::LeftToRight);
    // The pattern and the length of 5 admit digits only, but they still let through an empty text
    // or 99999. ApplyTaxSystem hands this box to save, so that a port the server refuses is told
    // against it.
    EdTaxPort->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), EdTaxPort));
    f->addRow(u"آدرس سرويس سامانه مودیان"_s, EdTaxHost);
    f->addRow(u"پورت سرويس"_s, EdTaxPort);
    CmbTaxMemory = new QComboBox(p);
    f->addRow(u"حافظه مالياتي"_s, CmbTaxMemory);
    l->addLayout(f);
    auto* add = new QGroupBox(u"افزودن حافظه مالياتي"_s, p);
    auto* af = new QFormLayout(add);
    EdNewMemId = new QLineEdit(add);
    EdNewMemId->setObjectName(u"EdNewMemId"_s);
    EdNewMemId->setMaxLength(50);
    EdNewMemId->setLayoutDirection(Qt::LeftToRight);
    EdNewMemName = new QLineEdit(add);
    EdNewMemName->setObjectName(u"EdNewMemName"_s);
    EdNewMemName->setMaxLength(100);
    BtnAddTaxMemory = new QPushButton(u"افزودن"_s, add);
    af->addRow(u"شناسه حافظه"_s, EdNewMemId);
    af->addRow(u"نام حافظه"_s, EdNewMemName);
    af->addRow(QString(), BtnAddTaxMemory);
    connect(BtnAddTaxMemory, &QPushButton::clicked, this, [this] { AddTaxMemoryClick(); });
    CbTaxAutoSend = new QCheckBox(u"ارسال خودکار فاکتور به سامانه پس از صدور"_s, p);
    CbTaxAutoSendAsk = new QCheckBox(u"قبل از هر ارسال خودکار از کاربر سوال شود"_s, p);
    l->addWidget(CbTaxAutoSend);
    l->addWidget(CbTaxAutoSendAsk);
    l->addWidget(add);
    // Going back to the empty entry clears automatic sending, which in turn clears the question
    // switch through the next handler. With a memory set, both switches keep their state. The
    // clearing comes first so that updateDesktopEnabling sees the final values.
    connect(CmbTaxMemory, &QComboBox::currentIndexChanged, this, [this] {
        if (optCode(CmbTaxMemory).isEmpty())
            CbTaxAutoSend->setChecked(false);
        updateDesktopEnabling();
    });
    // The question has a meaning only together with automatic sending, so it is cleared with it.
    // Otherwise ApplyTaxSystem would store a 1 from a box the user can no longer change.
    connect(CbTaxAutoSend, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            CbTaxAutoSendAsk->setChecked(false);
        updateDesktopEnabling();
    });
    l->addStretch();
    return p;
}

// Fills the lists that come from tables or from the grid styles. It must run before loadDesktop,
// which looks the stored codes up in these lists: a code that is not found there falls to the
// first entry. Each list is cleared first, so running it again gives no duplicates.
void TFOption_App::fillDesktopLists()
{
    TFOption_App& f = *this;
    f.CmbDefAnbar->clear();
    // The empty entry stands for no default warehouse. It must stay first, because loadDesktop
    // falls back to index 0 when the stored code is not in the list, and ApplyDesktop then stores
    // an empty code.
    f.CmbDefAnbar->addItem(QString(), QString());
    f.CmbDefGuy->clear();
    f.CmbDefGuy->addItem(QString(), QString());
    f.m_sampleModel->clear();
    f.m_sampleModel->setHorizontalHeaderLabels({u"کد انبار"_s, u"نام انبار"_s});
    // The warehouses offered for choice: codes before "900".
    TMSQuery anbar(ActiveYearConnection());
    anbar.setSqlText(uR"sql(SELECT A_Code, A_Name FROM AnbarId WHERE A_Code < '900' ORDER BY A_Code)sql"_s);
    anbar.open();
    for (anbar.first(); !anbar.eof(); anbar.next()) {
        const QString code = anbar.fieldByName(u"A_Code"_s).asString().trimmed();
        const QString name = anbar.fieldByName(u"A_Name"_s).asString().trimmed();
        f.CmbDefAnbar->addItem(name, code);
        // The sample grid gets the same rows as the warehouse list, so previewGridStyle has real
        // data to show a style on.
        f.m_sampleModel->appendRow({new QStandardItem(code), new QStandardItem(name)});
    }
    // When the parties are already open in the data module they are walked there, which saves a
    // second query but moves the cursor of that shared query to its end. Otherwise a query of its
    // own reads just the code and name, sorted by name.
    if (FDM1->TGuys && FDM1->TGuys->active()) {
        TMSQuery& g = *FDM1->TGuys;
        for (g.first(); !g.eof(); g.next())
            f.CmbDefGuy->addItem(g.fieldByName(u"G_Name"_s).asString().trimmed(),
                                 g.fieldByName(u"Guy_Code"_s).asString().trimmed());
    } else {
        TMSQuery g(ActiveYearConnection());
        g.setSqlText(uR"sql(SELECT Guy_Code, G_Name FROM Guys ORDER BY G_Name)sql"_s);
        g.open();
        for (g.first(); !g.eof(); g.next())
            f.CmbDefGuy->addItem(g.fieldByName(u"G_Name"_s).asString().trimmed(),
                                 g.fieldByName(u"Guy_Code"_s).asString().trimmed());
    }

    // The caption is both the text and the data, so DefaultGridStyleName holds captions. Changing
    // the caption of a predefined style makes the rows that stored the old one load as plain.
    f.CmbGridStyle->clear();
    for (const gridkit::GridStyleSheet& s : gridkit::predefinedGridStyles())
        f.CmbGridStyle->addItem(s.caption, s.caption);

    // The active gateway accounts: bank name and link name.
    f.CmbGateway->clear();
    f.CmbGateway->addItem(QString(), QVariant());
    TMSConnection& year = ActiveYearConnection();
    // A year database may lack this table. The list then keeps its empty entry alone, and the rest
    // of the page still loads instead of failing on the query.
    if (year.engine()->tableNames(year.database()).contains(u"Bank_EPayment"_s, Qt::CaseInsensitive)) {
        TMSQuery q(year);
        // The left join keeps an active gateway whose bank row is missing, and COALESCE turns
        // missing names into empty text. The RowID is the entry's data and is what PGetWayActiveID
        // stores.
        q.setSqlText(uR"sql(
            SELECT E.RowID, COALESCE(B.B_Name, '') AS B_Name, COALESCE(E.PayLinkName, '') AS PayLinkName
            FROM Bank_EPayment E LEFT JOIN Bank B ON B.B_Code = E.B_Code WHERE E.Active = 1
            ORDER BY E.RowID)sql"_s);
        q.open();
        for (q.first(); !q.eof(); q.next())
            f.CmbGateway->addItem(u"%1 - %2"_s.arg(q.fieldByName(u"B_Name"_s).asString().trimmed(),
                                                   q.fieldByName(u"PayLinkName"_s).asString().trimmed()),
                                  q.fieldByName(u"RowID"_s).asInteger());
    }
}

// Sets the desktop controls from two loaded rows: c for the bulk of the settings, o for the buyer
// list, the colours and the payment link. The lists must be filled by then. Each radio set gets
// exactly one button checked, and unknown codes fall to a fixed choice, so ApplyDesktop has a
// defined value to send from each set.
void TFOption_App::loadDesktop(const QVariantHash& c, const QVariantHash& o)
{
    (optText(c, "SearchKalaForm") == u"N" ? RbPickInSequence : RbPickEach)->setChecked(true);
    // An empty column counts as G, and the code is put in capitals first, so "n" selects the same
    // entry as "N". The goods code below is treated likewise, with AC for empty.
    const QString search = optText(c, "KindOfSearchKala").toUpper();
    optSelect(CmbSearchKind, search.isEmpty() ? u"G"_s : search);
    const QString code = optText(c, "KalaCodeInUse").toUpper();
    optSelect(CmbKalaCode, code.isEmpty() ? u"AC"_s : code);

    const QString discount = optText(c, "KindOfKalaTakhfif").toUpper();
    (discount == u"D" ? RbDiscPercent : discount == u"PD" ? RbDiscBoth : RbDiscAmount)->setChecked(true);
    (optText(c, "DefaultKalaTakhfif").toUpper() == u"D" ? RbDefDiscPercent : RbDefDiscAmount)
        ->setChecked(true);
    const QString repeat = optText(c, "SysActionOnRepeatKala").toUpper();
    (repeat == u"A" ? RbRepeatAccept : repeat == u"Q" ? RbRepeatAsk : RbRepeatRefuse)->setChecked(true);
    (optFlag(c, "P_WithR2") ? RbTwoUnits : RbOneUnit)->setChecked(true);

    // Anything but LI counts as LA here, although LI is the first entry of the list. Leaving it to
    // optSelect would choose LI for an empty column.
    optSelect(CmbFoPriceList, optText(c, "Fo_DefPriceList") == u"LI" ? u"LI"_s : u"LA"_s);
    optSelect(CmbFoPriceKind, optText(c, "Fo_DefKindKalaPrice"));
    optSelect(CmbFoPriceLevel, optText(c, "Fo_DefValueKalaPrice"));
    optSelect(CmbKhPriceKind, optText(c, "Kh_DefKindKalaPrice"));
    const QString label = optText(c, "Profit_Label_Name");
    EdProfitLabel->setText(label.isEmpty() ? u"سود ویژه"_s : label);
    CbCalcProfit->setChecked(optFlag(c, "CalcProfitOnFO"));
    CmbDefAnbar->setCurrentIndex(qMax(0, CmbDefAnbar->findData(optText(c, "Def_A_Code"))));
    CmbDefGuy->setCurrentIndex(qMax(0, CmbDefGuy->findData(optText(c, "Def_G_Code"))));
    // The labels are set directly too, because setCurrentIndex sends no signal when the index is
    // already the wanted one.
    LbDefAnbarCode->setText(optCode(CmbDefAnbar));
    LbDefGuyCode->setText(optCode(CmbDefGuy));
    optSelect(CmbSanadSort, optText(c, "Sanad_DefSort") == u"D" ? u"D"_s : u"K"_s);
    CbCalcMande->setChecked(optFlag(c, "CalcMandeInSelectTaraf"));
    CbLogPriceHistory->setChecked(optFlag(c, "LogPriceHistory"));
    optSelect(CmbBuyerKind, optText(o, "BuyerKind_DefShow"));

    CbRound->setChecked(optText(c, "CalcFormulaIsRound") == u"1");
    // A number outside 1 to 10 is replaced by 2 and not cut to the nearest limit: 0 and 15 both
    // show 2. Left to the spin box, they would have become 1 and 10.
    const int digits = optInt(c, "CalcFormulaRoundChar");
    SpRoundDigits->setValue(digits >= 1 && digits <= 10 ? digits : 2);
    (optText(c, "CalcFormulaRoundKind") == u"D" ? RbRoundDown : RbRoundUp)->setChecked(true);

    for (auto it = ColourButtons.cbegin(); it != ColourButtons.cend(); ++it)
        optAppShowColour(it.value(), optValue(o, it.key().toLatin1().constData()).toInt());
    // Name, size and style all come from the row, so an untouched font is stored back as it was.
    EdMenuFont->setText(optText(c, "MenuFontName"));
    MenuFontSize = optInt(c, "MenuFontSize");
    MenuFontStyle = optText(c, "MenuFontStyle");
    // Starts from the label's present font, so a missing name or a size of 0 keeps what the label
    // already shows.
    QFont preview = PnlFontPreview->font();
    if (!EdMenuFont->text().isEmpty())
        preview.setFamily(EdMenuFont->text());
    if (MenuFontSize > 0)
        preview.setPointSize(MenuFontSize);
    // The letters are those MenuFontChosen writes, tested one by one in any order. "BU" gives bold
    // and underlined, with italic switched off.
    preview.setBold(MenuFontStyle.contains(u'B'));
    preview.setItalic(MenuFontStyle.contains(u'I'));
    preview.setUnderline(MenuFontStyle.contains(u'U'));
    PnlFontPreview->setFont(preview);
    const QString style = optText(c, "DefaultGridStyleName");
    // A style counts as chosen only when its stored name is not empty and is still in the list; in
    // the other cases the plain button is checked. The list is then put on the program's default
    // style where possible, so choosing a style starts from there.
    const int styleIndex = CmbGridStyle->findData(style);
    (style.isEmpty() || styleIndex < 0 ? RbGridPlain : RbGridChoose)->setChecked(true);
    if (styleIndex >= 0)
        CmbGridStyle->setCurrentIndex(styleIndex);
    else if (CmbGridStyle->count() > 0)
        CmbGridStyle->setCurrentIndex(qMax(0, CmbGridStyle->findData(CoOptions.DefaultGridStyle)));
    // The stored number is used as an index into the background list, with 0 for anything outside
    // 0 to 38. That limit is written out here, while the list is built from
    // kProgramBackgroundCount, so both must change together.
    const int bg = optInt(c, "BG_Index");
    CmbBackground->setCurrentIndex(bg >= 0 && bg <= 38 ? bg : 0);
    // Called directly because a list that already stands on the loaded index sends no signal, and
    // the picture's visibility would then not be set.
    previewBackground();

    CbSendPayLink->setChecked(optFlag(o, "Send_PGatewayLink"));
    CmbGateway->setCurrentIndex(qMax(0, CmbGateway->findData(optValue(o, "PGetWayActiveID").toInt())));
    CbPayLinkWithKala->setChecked(false);
}

// Sets the controls of the accounting, card receipt, price checker and tax-reporting pages. The
// order inside each page matters, since several switches have handlers that clear the controls
// depending on them.
void TFOption_App::loadOtherPages(const QVariantHash& c, const QVariantHash& o)
{
    (optText(c, "BaseOfCalcKalaArzesh").isEmpty() || optText(c, "BaseOfCalcKalaArzesh") == u"FY"
         ? RbValueFromYear
         : RbValueFromZero)
        ->setChecked(true);
    // An empty column is read as ZE, the last entry of the list; without this optSelect would fall
    // to LK, the first.
    const QString cost = optText(c, "CalcCostOnZeroKala");
    optSelect(CmbCostOnZero, cost.isEmpty() ? u"ZE"_s : cost);
    CbTaxIsActive->setChecked(optFlag(c, "TaxIsActive"));
    SpDuty->setValue(optValue(o, "VDefAvarez").toDouble());
    SpTax->setValue(optValue(o, "VDefTax").toDouble());

    // The switch goes first: if it turns off here, its handler sets the copies to 0, and the count
    // from the row has to come after that to be kept.
    CbChargeReceipt->setChecked(optFlag(o, "DoRepGActionCharge"));
    SpChargeCopies->setValue(optInt(o, "GActionChargeNuPrint"));
    CbFractionReceipt->setChecked(optFlag(o, "DoRepGActionFraction"));
    SpFractionCopies->setValue(optInt(o, "GActionFractionNuPrint"));

    optSelect(CmbCheckerPrice, optText(o, "PriceChecker_Pr1"));
    // Rows written before the level was stored as the station reads it hold the goods-picker codes.
    QString level = optText(o, "PriceChecker_Pr2").toUpper();
    // Only two-character codes with a leading zero are changed: "02" becomes "P2", while "FO" and
    // "RE" pass as they are. The row itself keeps the old code until ApplyPriceChecker writes the
    // new one.
    if (level.size() == 2 && level.startsWith(u'0'))
        level[0] = u'P';
    optSelect(CmbCheckerLevel, level);

    // The memory is set before the switches, because choosing the empty entry clears automatic
    // sending. A stored memory that is no longer listed selects that entry, and both switches then
    // load as off whatever the row says.
    CmbTaxMemory->setCurrentIndex(qMax(0, CmbTaxMemory->findData(optText(c, "TaxSys_ActiveMemID"))));
    // The address comes from the data module and not from the two rows, so it is as fresh as the
    // last ReadTaxServiceAddress, which ApplyTaxSystem runs after saving.
    EdTaxHost->setText(FDM0->VexaTaxServiceURL.trimmed());
    EdTaxPort->setText(FDM0->VexaTaxServicePort.trimmed());
    CbTaxAutoSend->setChecked(!optCode(CmbTaxMemory).isEmpty() && optFlag(c, "TaxSys_AutoSendAfterInvoice"));
    CbTaxAutoSendAsk->setChecked(CbTaxAutoSend->isChecked() && optFlag(c, "TaxSys_AutoSendWithAlarm"));
}

// Works out the state of the dependent controls on the desktop page and the pages after it, from
// the controls alone. It can be called at any moment once those pages are built. Disabling does
// not empty a control: the apply methods still send its value, for example the price level while
// the price kind is ZE.
void TFOption_App::updateDesktopEnabling()
{
    // The default kind matters only when both amount and percent may be entered, so the group is
    // hidden otherwise. Its radio buttons keep their choice, and ApplyDesktop saves it even while
    // hidden.
    GbDefaultDiscount->setVisible(RbDiscBoth->isChecked());
    CmbFoPriceLevel->setEnabled(optCode(CmbFoPriceKind) == u"LI");
    SpRoundDigits->setEnabled(CbRound->isChecked());
    RbRoundUp->setEnabled(CbRound->isChecked());
    RbRoundDown->setEnabled(CbRound->isChecked());
    CmbGridStyle->setEnabled(RbGridChoose->isChecked());
    CmbGateway->setEnabled(CbSendPayLink->isChecked());
    // Nothing in the program permits item lists in payment links.
    CbPayLinkWithKala->setChecked(false);
    CbPayLinkWithKala->setEnabled(false);
    const bool tax = CbTaxIsActive->isChecked();
    SpDuty->setEnabled(tax);
    SpTax->setEnabled(tax);
    // These names must match the actions in kOptAppBulk letter for letter: the hash gives a null
    // button for an unknown key, and the call on it would crash. The stock control and decimal
    // buttons are left out because they don't depend on tax.
    for (const char* action : {"Duty", "Tax", "Taxable", "NotTaxable"})
        BulkButtons.value(QLatin1String(action))->setEnabled(tax);
    SpChargeCopies->setEnabled(CbChargeReceipt->isChecked());
    SpFractionCopies->setEnabled(CbFractionReceipt->isChecked());
    CmbCheckerLevel->setEnabled(optCode(CmbCheckerPrice) == u"LI");
    // Automatic sending opens once a memory is chosen, and the question switch needs automatic
    // sending as well. A chosen memory with sending off leaves the first enabled and the second
    // disabled.
    const bool memory = !optCode(CmbTaxMemory).isEmpty();
    CbTaxAutoSend->setEnabled(memory);
    CbTaxAutoSendAsk->setEnabled(memory && CbTaxAutoSend->isChecked());
}

// Shows the chosen style on the warehouse sample. With the plain button checked, or with a name
// findGridStyle does not know, the sheet is null and the sample returns to its default look.
void TFOption_App::previewGridStyle()
{
    const gridkit::GridStyleSheet* sheet =
        RbGridChoose->isChecked() ? gridkit::findGridStyle(optCode(CmbGridStyle)) : nullptr;
    if (sheet)
        gridkit::applyGridStyle(*GridSample, *sheet);
    else {
        // The grid, its header and the palette are reset separately, so nothing of a style shown
        // before remains in the plain sample.
        GridSample->setStyleSheet(QString());
        GridSample->horizontalHeader()->setStyleSheet(QString());
        GridSample->setPalette(QPalette());
    }
}

// Shows picture n at once, before anything is stored. Entry 0 has no picture of its own here, so
// the label is emptied and hidden.
void TFOption_App::previewBackground()
{
    const int n = CmbBackground->currentData().toInt();
    ImgBackground->setVisible(n >= 1);
    if (n >= 1)
        ImgBackground->setPixmap(QPixmap::fromImage(ProgramBackgroundPicture(n)));
    else
        ImgBackground->clear();
}

// Turns the dialog's font into the name and letters that ApplyDesktop stores. Bold and italic give
// "BI", an ordinary font gives an empty text. The letters must stay the ones loadDesktop looks
// for.
void TFOption_App::MenuFontChosen(const QFont& font)
{
    EdMenuFont->setText(font.family());
    QString style;
    if (font.bold())
        style += u'B';
    if (font.italic())
        style += u'I';
    if (font.underline())
        style += u'U';
    MenuFontStyle = style;
    // The preview takes the size kept in MenuFontSize and not the one picked in the dialog, so it
    // shows the font as it will be stored. Only when no size is known does the dialog's own size
    // show, and it is not saved.
    QFont preview = font;
    if (MenuFontSize > 0)
        preview.setPointSize(MenuFontSize);
    PnlFontPreview->setFont(preview);
}

// Collects the whole page into one save, then refreshes the data modules, the main form and this
// form. The parameter names are those of the columns read in loadDesktop, with the same codes, so
// a new setting needs a line in both methods and in the server procedure.
void TFOption_App::ApplyDesktop()
{
    QVariantHash p{
        {u"P_WithR2"_s, RbTwoUnits->isChecked() ? 1 : 0},
        {u"KindOfKalaTakhfif"_s, RbDiscBoth->isChecked()      ? u"PD"_s
                                 : RbDiscPercent->isChecked() ? u"D"_s
                                                              : u"P"_s},
        {u"DefaultKalaTakhfif"_s, RbDefDiscPercent->isChecked() ? u"D"_s : u"P"_s},
        {u"KindOfSearchKala"_s, optCode(CmbSearchKind)},
        {u"SysActionOnRepeatKala"_s, RbRepeatAccept->isChecked() ? u"A"_s
                                     : RbRepeatAsk->isChecked()  ? u"Q"_s
                                                                 : u"N"_s},
        {u"SearchKalaForm"_s, RbPickInSequence->isChecked() ? u"N"_s : u"O"_s},
        {u"KalaCodeInUse"_s, optCode(CmbKalaCode)},
        {u"Def_G_Code"_s, optCode(CmbDefGuy)},
        {u"Def_A_Code"_s, optCode(CmbDefAnbar)},
        {u"Profit_Label_Name"_s, EdProfitLabel->text()},
        {u"Fo_DefPriceList"_s, optCode(CmbFoPriceList)},
        {u"Fo_DefKindKalaPrice"_s, optCode(CmbFoPriceKind)},
        {u"Fo_DefValueKalaPrice"_s, optCode(CmbFoPriceLevel)},
        {u"Kh_DefKindKalaPrice"_s, optCode(CmbKhPriceKind)},
        {u"Sanad_DefSort"_s, optCode(CmbSanadSort)},
        {u"CalcFormulaIsRound"_s, CbRound->isChecked() ? 1 : 0},
        {u"CalcFormulaRoundChar"_s, SpRoundDigits->value()},
        {u"CalcFormulaRoundKind"_s, RbRoundDown->isChecked() ? u"D"_s : u"U"_s},
        {u"CalcProfitOnFO"_s, CbCalcProfit->isChecked() ? 1 : 0},
        // An empty list of styles leaves nothing to name: no style.
        {u"DefaultGridStyleName"_s, RbGridChoose->isChecked() ? optCode(CmbGridStyle) : QString()},
        {u"MenuFontName"_s, EdMenuFont->text()},
        {u"MenuFontSize"_s, MenuFontSize > 0 ? QVariant(MenuFontSize) : QVariant()},
        {u"MenuFontStyle"_s, MenuFontStyle},
        {u"BG_Index"_s, CmbBackground->currentData().toInt()},
        {u"CalcMandeInSelectTaraf"_s, CbCalcMande->isChecked() ? 1 : 0},
        {u"LogPriceHistory"_s, CbLogPriceHistory->isChecked() ? 1 : 0},
        {u"BuyerKind_DefShow"_s, optCode(CmbBuyerKind)},
        {u"Send_PGatewayLink"_s, CbSendPayLink->isChecked() ? 1 : 0},
        {u"PGetWayActiveID"_s, CmbGateway->currentData()},
    };
    // The colours are added by column name from the buttons' properties. A button without a colour
    // sends 0.
    for (auto it = ColourButtons.cbegin(); it != ColourButtons.cend(); ++it)
        p.insert(it.key(), it.value()->property("colour").toInt());
    // After a refusal nothing below runs: the controls keep what the user entered, and the program
    // goes on with the old settings.
    if (!save(u"OptionApp_Desktop"_s, p))
        return;
    // The readers run after the save so that they pick up the new values, and before the main form
    // is told to show the font and background.
    FDM1->GetDesktopOption();
    FDM1->ReadYearOptions();
    if (FDM2)
        FDM2->GetGetWayLinkOption();
    // The main form shows the chosen font and background at once; without one there is nothing to show.
    if (IsFormOperationRegistered(u"ApplyMenuFontAndBackground"_s))
        CallFormOperation(u"ApplyMenuFontAndBackground"_s);
    // Reads every control again from the tables, so the form shows what was stored and not merely
    // what was typed.
    LoadAll();
    ShowInfoMessage(OptionAppSavedText());
}

// Stores the valuation and tax choices in one call. The two rates are sent even when tax is
// switched off, so they are still there when it is switched on again. Unlike ApplyDesktop it does
// not reload the form afterwards.
void TFOption_App::ApplyAccounting()
{
    if (!save(u"OptionApp_Valuation"_s,
              {{u"BaseOfCalcKalaArzesh"_s, RbValueFromZero->isChecked() ? u"LZ"_s : u"FY"_s},
               {u"TaxIsActive"_s, CbTaxIsActive->isChecked() ? 1 : 0},
               {u"CalcCostOnZeroKala"_s, optCode(CmbCostOnZero)},
               {u"VDefAvarez"_s, SpDuty->value()},
               {u"VDefTax"_s, SpTax->value()}}))
        return;
    FDM1->GetGeneralOption();
    FDM0->MSQuery1->close();
    FDM1->ReadYearOptions();
    ShowInfoMessage(kOptAppAppliedRight);
}

// Changes goods in bulk through one server procedure. It asks first, calls, then refreshes the
// goods in the data module so that open lists don't work on old values. The rate comes from the
// box on the page, so an edited rate counts even before the page is applied: Duty with 6.0 in the
// box sends Rate 6.0.
void TFOption_App::BulkGoods(const QString& action)
{
    const bool rate = action == u"Duty" || action == u"Tax";
    // Actions other than Duty take the tax box's value, and it is sent with them too, so the Rate
    // parameter is always present. The procedure has to decide by Action whether it applies.
    const double value = action == u"Duty" ? SpDuty->value() : SpTax->value();
    // A rate above 100 does nothing and says nothing.
    if (rate && value > 100)
        return;
    // Chooses the wording of the question: for the four tax actions it also warns that the changes
    // can't be undone.
    const bool taxButton = rate || action == u"Taxable" || action == u"NotTaxable";
    const QString question =
        taxButton
            ? u"آیا از انجام درخواست خود اطمینان دارید\r\nدر نظر داشته باشید تغییرات انجام شده قابل بازگشت نمی باشند"_s
            : u"آيا مطمئن به انجام اين کار هستيد؟"_s;
    if (AskMessage(question, MsgConfirmation, MbYesNo) != MrYes)
        return;
    const CallOutcome outcome = RunServerCallOrThrow(
        {kOptionAppForm, u"OptionApp_BulkGoods;1"_s, {{u"Action"_s, action}, {u"Rate"_s, value}}});
    // An abandoned call or a negative return value ends here without a message of this form and
    // without refreshing the goods.
    if (outcome.abandoned || outcome.returnValue() < 0)
        return;
    FDM1->RefreshMsKalaInFDM1();
    ShowInfoMessage(kOptAppDoneText);
}

// Runs one of the renumbering procedures, which takes no parameters: the name from the button gets
// ";1" appended, so "SortNuKh" is called as "SortNuKh;1". The form's own lists and settings don't
// depend on the result, so nothing is reloaded.
void TFOption_App::SortInvoices(const QString& procedure)
{
    const CallOutcome outcome = RunServerCall({kOptionAppForm, procedure + u";1"_s, {}});
    if (outcome.abandoned)
        return;
    // The outcome is examined here because this call reports a failure in its result, whereas
    // BulkGoods uses the call that throws. An abandoned call was left above without any message.
    if (outcome.failed()) {
        ShowInfoMessage(u"خطا در هنگام انجام عمليات در بانک اطلاعاتي"_s);
        return;
    }
    ShowInfoMessage(u"عملیات با موفقیت انجام شد ."_s);
}

// Stores both receipt switches with their copy counts, then rereads the year options so the next
// receipt on this workstation follows them.
void TFOption_App::ApplyCardReceipt()
{
    if (!save(u"OptionApp_CardReceipt"_s,
              {{u"DoRepGActionCharge"_s, CbChargeReceipt->isChecked() ? 1 : 0},
               {u"GActionChargeNuPrint"_s, SpChargeCopies->value()},
               {u"DoRepGActionFraction"_s, CbFractionReceipt->isChecked() ? 1 : 0},
               {u"GActionFractionNuPrint"_s, SpFractionCopies->value()}}))
        return;
    FDM1->ReadYearOptions();
    ShowInfoMessage(kOptAppAppliedRight);
}

// Stores the price kind and level of the checker. The level is sent even when its list is
// disabled, and in the P2 to P5 form, which replaces an older "02" style code in the row. No
// reader of the data modules runs here.
void TFOption_App::ApplyPriceChecker()
{
    if (!save(u"OptionApp_PriceChecker"_s, {{u"PriceChecker_Pr1"_s, optCode(CmbCheckerPrice)},
                                            {u"PriceChecker_Pr2"_s, optCode(CmbCheckerLevel)}}))
        return;
    ShowInfoMessage(OptionAppSavedText());
}

// Adds a tax memory at once, without waiting for the page's apply, and puts it in the list without
// a reload, so other unsaved edits on the page survive. Choosing it as the active memory is a
// separate matter that ApplyTaxSystem stores.
void TFOption_App::AddTaxMemoryClick()
{
    const QString id = EdNewMemId->text().trimmed();
    // An id of blanks alone counts as missing, since the text is trimmed first. The name may stay
    // empty.
    if (id.isEmpty()) {
        ShowInfoAndFocus(u"شناسه حافظه مالياتي را وارد نمائيد"_s, EdNewMemId);
        return;
    }
    // On a refusal both boxes keep their text, so the user can correct it and press the button
    // again.
    if (!save(u"OptionApp_AddTaxMemory"_s,
              {{u"uMemID"_s, id}, {u"Mem_Name"_s, EdNewMemName->text().trimmed()}}))
        return;
    const QString name = EdNewMemName->text().trimmed();
    // The entry's data is the id, whatever the caption. Name "Main" with id "A1" shows as "Main
    // (A1)"; without a name the id itself is shown.
    CmbTaxMemory->addItem(name.isEmpty() ? id : u"%1 (%2)"_s.arg(name, id), id);
    // The new memory is selected only when none was chosen, so adding a second one does not
    // silently replace the memory in use. Selecting it runs the list's handler, which opens the
    // automatic sending switch.
    if (optCode(CmbTaxMemory).isEmpty())
        CmbTaxMemory->setCurrentIndex(CmbTaxMemory->count() - 1);
    EdNewMemId->clear();
    EdNewMemName->clear();
    ShowInfoMessage(u"حافظه مالياتي افزوده شد"_s);
}

// Stores the memory, the two switches and the middleware address together. The handlers of the
// page have already cleared switches that have no memory or no automatic sending behind them, so
// the values sent agree with each other.
void TFOption_App::ApplyTaxSystem()
{
    if (!save(u"OptionApp_TaxSystem"_s,
              {{u"TaxSys_ActiveMemID"_s, optCode(CmbTaxMemory)},
               {u"TaxSys_AutoSendAfterInvoice"_s, CbTaxAutoSend->isChecked() ? 1 : 0},
               {u"TaxSys_AutoSendWithAlarm"_s, CbTaxAutoSendAsk->isChecked() ? 1 : 0},
               {u"VexaTaxServiceURL"_s, EdTaxHost->text().trimmed()},
               {u"VexaTaxServicePort"_s, EdTaxPort->text().trimmed()}},
              {{u"VexaTaxServiceURL"_s, EdTaxHost}, {u"VexaTaxServicePort"_s, EdTaxPort}}))
        return;
    // The address and the memory decide whether invoices are reported from now on.
    FDM0->ReadTaxServiceAddress();
    // Runs after the address has been read again, so both halves of the reporting settings are new
    // before the user is told that they are saved.
    FDM1->GetDesktopOption();
    ShowInfoMessage(OptionAppSavedText());
}
