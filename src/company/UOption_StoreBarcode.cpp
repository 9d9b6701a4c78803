// The two scale barcode pages of the store settings: the item barcode layout (Options_BAB) that the
// invoice forms read through TFDM2, and the receipt barcode layout (Options_TScope).
#include "UOption_Store.h"

#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

// One row of a barcode layout page. The column names do three jobs: they name the spin box or
// switch, key it in the page's hash, and become the column written by writeLayoutRow. A name must
// therefore match its table column exactly and appear only once per page.
struct LayoutPiece {
    const char* caption;
    const char* start;  // column of the start position; null: a single number
    const char* length; // column of the length
    const char* flag;   // a switch shown beside it, or null
};

// The array order is the row order on the page. The column names here must cover those loadScale
// lists, because loadScale looks the boxes up by name and uses the result without a null check.
// The total length and the decimal point place have a single number, so their start is null.
const LayoutPiece kItemPieces[] = {
    {"كٌل طول باركد :", nullptr, "BAB_BarLen", nullptr},
    {"كد كالا :", "BAB_KCodeSP", "BAB_KCodeLen", nullptr},
    {"وزن :", "BAB_WeightSP", "BAB_WeightLen", nullptr},
    {"قسمت صحيح وزن :", "BAB_IntSP", "BAB_IntLen", nullptr},
    {"قسمت اعشار وزن :", "BAB_DecSP", "BAB_DecLen", nullptr},
    {"محل مميز وزن :", nullptr, "BAB_WeightDecimalPoint", "BAB_WeightHaveDecimalChar"},
    {"في واحد كالا :", "BAB_KPriceSP", "BAB_KPriceLen", nullptr},
    {"مبلغ كل :", "BAB_SumPriceSP", "BAB_SumPriceLen", "BAB_HaveSumPrice"},
    {"مبلغ تخفيف :", "BAB_DiscountPriceSP", "BAB_DiscountPriceLen", "BAB_HaveDiscountPrice"},
    {"مبلغ ماليات :", "BAB_TaxPriceSP", "BAB_TaxPriceLen", "BAB_HaveTaxPrice"},
};

// The pieces of the receipt barcode, each with a start and a length. The total length BABT_BarLen
// is not among them; buildReceiptPage makes its box separately and puts it in the same hash.
const LayoutPiece kReceiptPieces[] = {
    {"سريال رسيد :", "BABT_ReceiptSP", "BABT_ReceiptLen", nullptr},
    {"شماره فاکتور :", "BABT_NuFactorSP", "BABT_NuFactorLen", nullptr},
    {"شماره دستگاه :", "BABT_DeviceNuSP", "BABT_DeviceNuLen", nullptr},
    {"شماره غرفه :", "BABT_BoothNuSP", "BABT_BoothNuLen", nullptr},
};

// Positions and lengths take two digits: 0 to 30.
QSpinBox* positionBox(QWidget* parent, const QString& column)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(column);
    box->setRange(0, 30);
    box->setLayoutDirection(Qt::LeftToRight);
    return box;
}

// Lays the pieces out under a heading row: caption in column 0, start in 1, length in 2, switch in
// 3. The boxes it makes are entered in the caller's hashes, through which load and apply reach
// them. The widgets belong to parent, so the hashes only borrow the pointers.
void addPieces(QGridLayout* grid, QWidget* parent, const LayoutPiece* first, const LayoutPiece* last,
               QHash<QString, QSpinBox*>& numbers, QHash<QString, QCheckBox*>* flags)
{
    grid->addWidget(new QLabel(u"شروع"_s, parent), 0, 1);
    grid->addWidget(new QLabel(u"طول"_s, parent), 0, 2);
    int row = 1;
    for (const LayoutPiece* p = first; p != last; ++p, ++row) {
        grid->addWidget(new QLabel(QString::fromUtf8(p->caption), parent), row, 0);
        if (p->start) {
            const QString start = QLatin1String(p->start);
            numbers.insert(start, positionBox(parent, start));
            grid->addWidget(numbers.value(start), row, 1);
        }
        // A piece without a start still puts its number in the length column. BAB_BarLen, for
        // example, leaves column 1 of its row empty.
        const QString length = QLatin1String(p->length);
        numbers.insert(length, positionBox(parent, length));
        grid->addWidget(numbers.value(length), row, 2);
        // The receipt page passes no flags hash, so no switch is made there even if a piece names
        // one.
        if (p->flag && flags) {
            const QString flag = QLatin1String(p->flag);
            auto* box = new QCheckBox(u"دارد"_s, parent);
            box->setObjectName(flag);
            flags->insert(flag, box);
            grid->addWidget(box, row, 3);
        }
    }
}

// Writes the one row of a layout table (its columns program-made, its values bound); a year made before
// the table had its row gets it on the first apply.
void writeLayoutRow(TMSConnection& c, const QString& table, const engine::Params& values)
{
    // Three parallel lists are built in one pass, so that column n of the INSERT faces parameter
    // mark n.
    QStringList sets, columns, marks;
    for (auto it = values.begin(); it != values.end(); ++it) {
        // Both %1 marks are replaced by the one argument: the key BAB_IntLen gives "BAB_IntLen =
        // :BAB_IntLen".
        sets << u"%1 = :%1"_s.arg(it.key());
        columns << it.key();
        marks << u":"_s + it.key();
    }
    TMSQuery update(c);
    // There is no WHERE, because the table is taken to hold a single row; if it held more, they
    // would all receive these values. Only table and column names go into the text, the values are
    // bound below.
    update.setSqlText(uR"sql(UPDATE %1 SET %2)sql"_s.arg(table, sets.join(u", "_s)));
    for (auto it = values.begin(); it != values.end(); ++it)
        update.setParam(it.key(), it.value());
    update.execSql();
    // No row touched means that the table is empty, and only then is the INSERT run. Both
    // statements use the caller's connection and so fall in the transaction that
    // writeInTransaction opened.
    if (update.rowsAffected() > 0)
        return;
    TMSQuery insert(c);
    insert.setSqlText(
        uR"sql(INSERT INTO %1 (%2) VALUES (%3))sql"_s.arg(table, columns.join(u", "_s), marks.join(u", "_s)));
    for (auto it = values.begin(); it != values.end(); ++it)
        insert.setParam(it.key(), it.value());
    insert.execSql();
}

// Switches are written as the integers 1 and 0 rather than as a boolean.
int layoutFlag(const QCheckBox* box)
{
    return box->isChecked() ? 1 : 0;
}

} // namespace

// Builds the item barcode page: the main switch on top and, in a panel of its own, the pieces, the
// fixed prefix and the price unit switch. The separate panel lets one setEnabled call grey out the
// layout while the main switch stays usable.
QWidget* TFOption_Store::buildScalePage()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    Chk_BabActive = new QCheckBox(
        u"در نرم افزار امكان خواندن باركد تفکیکی (چاپ شده توسط ترازوي ديجيتال) فعال است؟"_s, page);
    Chk_BabActive->setObjectName(u"BAB_IsActive"_s);
    v->addWidget(Chk_BabActive);
    Pn_BabLayout = new QWidget(page);
    auto* grid = new QGridLayout(Pn_BabLayout);
    addPieces(grid, Pn_BabLayout, std::begin(kItemPieces), std::end(kItemPieces), BabNumbers, &BabFlags);
    // The heading and the ten pieces fill rows 0 to 10, so rowCount gives 11: the prefix goes to
    // row 11 and the price unit switch to row 12. Pieces added to the table push both down by
    // themselves.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(u"کد ثابت ابتداي بارکد:"_s, Pn_BabLayout), row, 0);
    // 255 stands for any beginning.
    Ed_ScalePrefix = new QSpinBox(Pn_BabLayout);
    Ed_ScalePrefix->setObjectName(u"BAB_ScalePerfix"_s);
    Ed_ScalePrefix->setRange(0, 999);
    Ed_ScalePrefix->setLayoutDirection(Qt::LeftToRight);
    grid->addWidget(Ed_ScalePrefix, row, 2);
    auto* rial = new QCheckBox(u"آيا نمايش في واحد كالا به ريال است ؟"_s, Pn_BabLayout);
    rial->setObjectName(u"BAB_KPriceIsRial"_s);
    // This switch belongs to no piece, so it is entered by hand; applyScale writes it only because
    // it finds it in BabFlags.
    BabFlags.insert(u"BAB_KPriceIsRial"_s, rial);
    grid->addWidget(rial, row + 1, 0, 1, 4);
    v->addWidget(Pn_BabLayout);
    v->addStretch();
    connect(Chk_BabActive, &QCheckBox::toggled, Pn_BabLayout, &QWidget::setEnabled);
    // The main switch starts unchecked, and toggled is emitted only on a change, so the matching
    // disabled state has to be set here once.
    Pn_BabLayout->setEnabled(false);
    return page;
}

// Fills the page from the shared layout in FDM2 after having it read again, so edits not yet
// applied are overwritten. Without FDM2 the widgets keep what they show.
void TFOption_Store::loadScale()
{
    if (!FDM2)
        return;
    FDM2->RefreshOptionBAB();
    const ScaleBarcodeLayout& b = FDM2->BAB;
    Chk_BabActive->setChecked(b.BAB_IsActive);
    // Set explicitly as well, since setChecked emits no toggled signal when the state stays the
    // same.
    Pn_BabLayout->setEnabled(b.BAB_IsActive);
    const std::pair<const char*, bool> flags[] = {{"BAB_WeightHaveDecimalChar", b.BAB_WeightHaveDecimalChar},
                                                  {"BAB_KPriceIsRial", b.BAB_KPriceIsRial},
                                                  {"BAB_HaveSumPrice", b.BAB_HaveSumPrice},
                                                  {"BAB_HaveDiscountPrice", b.BAB_HaveDiscountPrice},
                                                  {"BAB_HaveTaxPrice", b.BAB_HaveTaxPrice}};
    // The lookup returns a null pointer for an unknown name, so a column added to this list needs
    // its switch made in buildScalePage first.
    for (const auto& [column, on] : flags)
        BabFlags.value(QLatin1String(column))->setChecked(on);
    // The eighteen numbers match the start and length columns of kItemPieces. The spin boxes clamp
    // to 0 to 30: a stored 35 would be shown as 30, and the next apply would write 30.
    const std::pair<const char*, qint16> numbers[] = {{"BAB_BarLen", b.BAB_BarLen},
                                                      {"BAB_KCodeSP", b.BAB_KCodeSP},
                                                      {"BAB_KCodeLen", b.BAB_KCodeLen},
                                                      {"BAB_WeightSP", b.BAB_WeightSP},
                                                      {"BAB_WeightLen", b.BAB_WeightLen},
                                                      {"BAB_IntSP", b.BAB_IntSP},
                                                      {"BAB_IntLen", b.BAB_IntLen},
                                                      {"BAB_DecSP", b.BAB_DecSP},
                                                      {"BAB_DecLen", b.BAB_DecLen},
                                                      {"BAB_WeightDecimalPoint", b.BAB_WeightDecimalPoint},
                                                      {"BAB_KPriceSP", b.BAB_KPriceSP},
                                                      {"BAB_KPriceLen", b.BAB_KPriceLen},
                                                      {"BAB_SumPriceSP", b.BAB_SumPriceSP},
                                                      {"BAB_SumPriceLen", b.BAB_SumPriceLen},
                                                      {"BAB_DiscountPriceSP", b.BAB_DiscountPriceSP},
                                                      {"BAB_DiscountPriceLen", b.BAB_DiscountPriceLen},
                                                      {"BAB_TaxPriceSP", b.BAB_TaxPriceSP},
                                                      {"BAB_TaxPriceLen", b.BAB_TaxPriceLen}};
    for (const auto& [column, value] : numbers)
        BabNumbers.value(QLatin1String(column))->setValue(value);
    // The prefix is converted to a number for the spin box; text that is not a number gives 0.
    Ed_ScalePrefix->setValue(b.BAB_ScalePerfix.toInt());
    Chk_BabActive->setFocus();
}

// Writes the page to Options_BAB and, once that has succeeded, tells the user and refreshes the
// shared layout. Returns false with the shared layout untouched when the write fails.
bool TFOption_Store::applyScale()
{
    // The layout's values are stored even while reading is off.
    const bool written = writeInTransaction([this](TMSConnection& c) {
        engine::Params values{{u"BAB_IsActive"_s, layoutFlag(Chk_BabActive)},
                              {u"BAB_ScalePerfix"_s, Ed_ScalePrefix->value()}};
        // The two hashes supply the remaining columns, five switches and eighteen numbers, so a
        // new piece is saved without a change here.
        for (auto it = BabFlags.begin(); it != BabFlags.end(); ++it)
            values.insert(it.key(), layoutFlag(it.value()));
        for (auto it = BabNumbers.begin(); it != BabNumbers.end(); ++it)
            values.insert(it.key(), it.value()->value());
        writeLayoutRow(c, u"Options_BAB"_s, values);
    });
    if (!written)
        return false;
    ShowInfoMessage(ScaleAppliedText());
    // The shared copy is read again only after the write has succeeded, so that users of FDM2->BAB
    // in this program get the new layout.
    if (FDM2)
        FDM2->RefreshOptionBAB();
    return true;
}

// Builds the receipt barcode page. Unlike the item page it has no panel tied to the main switch,
// so the numbers stay editable while reading is off.
QWidget* TFOption_Store::buildReceiptPage()
{
    auto* page = new QWidget(this);
    auto* v = new QVBoxLayout(page);
    Chk_BabtActive = new QCheckBox(
        u"در نرم افزار امكان خواندن باركد تجميعي (چاپ شده توسط ترازوي ديجيتال) فعال است؟"_s, page);
    Chk_BabtActive->setObjectName(u"BABT_IsActive"_s);
    v->addWidget(Chk_BabtActive);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u"نوع ترازو :"_s, page), 0, 0);
    Cb_ScopKind = new QComboBox(page);
    Cb_ScopKind->addItems({u"رادین"_s, u"دیبال"_s, u"دیجی"_s});
    Cb_ScopKind->setEnabled(false);
    grid->addWidget(Cb_ScopKind, 0, 1, 1, 2);
    grid->addWidget(new QLabel(u"كٌل طول باركد تجميعي :"_s, page), 1, 0);
    // Entered in BabtNumbers before the pieces are added, so that loading and applying treat the
    // total length like the other numbers.
    BabtNumbers.insert(u"BABT_BarLen"_s, positionBox(page, u"BABT_BarLen"_s));
    grid->addWidget(BabtNumbers.value(u"BABT_BarLen"_s), 1, 2);
    // The pieces get a grid of their own because addPieces starts at row 0 and would overlap the
    // rows placed above.
    auto* pieces = new QGridLayout;
    addPieces(pieces, page, std::begin(kReceiptPieces), std::end(kReceiptPieces), BabtNumbers, nullptr);
    v->addLayout(grid);
    v->addLayout(pieces);
    v->addStretch();
    return page;
}

// The counterpart of loadScale for the receipt layout: refreshes FDM2->BABT, then copies it to the
// widgets. It does nothing without FDM2.
void TFOption_Store::loadReceipt()
{
    if (!FDM2)
        return;
    FDM2->RefreshOPtionBABFactor();
    const ReceiptScaleLayout& b = FDM2->BABT;
    Chk_BabtActive->setChecked(b.BABT_IsActive);
    Cb_ScopKind->setCurrentIndex(0);
    const std::pair<const char*, qint16> numbers[] = {
        {"BABT_BarLen", b.BABT_BarLen},           {"BABT_ReceiptSP", b.BABT_ReceiptSP},
        {"BABT_ReceiptLen", b.BABT_ReceiptLen},   {"BABT_NuFactorSP", b.BABT_NuFactorSP},
        {"BABT_NuFactorLen", b.BABT_NuFactorLen}, {"BABT_DeviceNuSP", b.BABT_DeviceNuSP},
        {"BABT_DeviceNuLen", b.BABT_DeviceNuLen}, {"BABT_BoothNuSP", b.BABT_BoothNuSP},
        {"BABT_BoothNuLen", b.BABT_BoothNuLen}};
    // The nine names are BABT_BarLen and the eight columns of kReceiptPieces; one without a box
    // would lead to a null pointer here.
    for (const auto& [column, value] : numbers)
        BabtNumbers.value(QLatin1String(column))->setValue(value);
    Chk_BabtActive->setFocus();
}

// Works as applyScale does, on Options_TScope: one transaction for the row, then the message and
// the refresh of the shared copy. The numbers are written whether or not reading is switched on.
bool TFOption_Store::applyReceipt()
{
    const bool written = writeInTransaction([this](TMSConnection& c) {
        engine::Params values{{u"BABT_IsActive"_s, layoutFlag(Chk_BabtActive)},
                              {u"BABT_ScopKind"_s, u"RD"_s}};
        for (auto it = BabtNumbers.begin(); it != BabtNumbers.end(); ++it)
            values.insert(it.key(), it.value()->value());
        writeLayoutRow(c, u"Options_TScope"_s, values);
    });
    if (!written)
        return false;
    ShowInfoMessage(ScaleAppliedText());
    if (FDM2)
        FDM2->RefreshOPtionBABFactor();
    return true;
}
