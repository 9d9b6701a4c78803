/*
 * Runs the entry of one stock movement line. Callers fill the public fields, and showEvent lays
 * out the page for the movement kind. From then on the dimension boxes drive the quantity, and a
 * new quantity withdraws the three Correct_Selected flags. Each picker passes the line's keys to
 * PickLineVariants and restores its own flag when the split adds up. ValidateLineDetails gathers
 * everything through values(), lets checkLine judge it and closes with 1, while a cancel passes
 * through mayCancel and closes with 2. RecordId decides what a cancel does: 0 marks a new line, a
 * positive id a stored one.
 */
#include "USelectKalaToGhabz.h"

#include "StockCommon.h"

#include "base/Currency.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/LinePicker.h"

#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

// Both signs are accepted, so a quantity of zero or less can be typed and has to be refused later,
// as stockRefused does.
QDoubleSpinBox* numberBox(QWidget* parent, int decimals)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(-1e12, 1e12);
    box->setDecimals(decimals);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

// The quantity box takes whole numbers until a caller raises the precision through
// setQuantityDecimals.
constexpr int kDefaultDecimals = 0;

} // namespace

// Gives showEvent its heading for the ToFZ page. A value that matches no case yields an empty
// string, which leaves the heading blank.
QString ExpenseHeading(SelectedFzKind kind)
{
    switch (kind) {
    case SelectedFzKind::SFzK_Masraf:
        return u"خروج کالا از انبار جهت حواله مصرف داخلي"_s;
    case SelectedFzKind::SFzK_Zayeat:
        return u"خروج کالا از انبار جهت حواله ضايعات"_s;
    case SelectedFzKind::SFzK_Mafghod:
        return u"خروج کالا از انبار جهت حواله کسري کالا"_s;
    case SelectedFzKind::SFzK_Tovlid:
        return u"خروج کالا از انبار جهت توليد کالا"_s;
    }
    return {};
}

TFSelectKalaToGhabz::TFSelectKalaToGhabz(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FSelectKalaToGhabz"_s);
    setWindowTitle(u"مشخصات کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);

    m_heading = new QLabel(this);
    layout->addWidget(m_heading);
    Pages = new QStackedWidget(this);
    auto* page = new QWidget(Pages);
    auto* form = new QFormLayout(page);
    m_source = new QLabel(page);
    m_dest = new QLabel(page);
    m_code = new QLabel(page);
    m_name = new QLabel(page);
    form->addRow(m_source);
    form->addRow(m_dest);
    form->addRow(m_code);
    form->addRow(m_name);
    Pages->addWidget(page);
    layout->addWidget(Pages);

    DimensionPanel = new QWidget(this);
    auto* dims = new QFormLayout(DimensionPanel);
    LThickness = new QLabel(DimensionPanel);
    CxWidth = numberBox(DimensionPanel, 3);
    CxHeight = numberBox(DimensionPanel, 3);
    CxNum = numberBox(DimensionPanel, 3);
    dims->addRow(u"ضخامت :"_s, LThickness);
    // Names and captions differ here: CxWidth holds the length and CxHeight the width. values()
    // maps them the same way, so keep the two places in step.
    dims->addRow(u"طول :"_s, CxWidth);
    dims->addRow(u"عرض :"_s, CxHeight);
    dims->addRow(u"تعداد :"_s, CxNum);
    layout->addWidget(DimensionPanel);

    auto* qty = new QFormLayout;
    CxQty = numberBox(this, kDefaultDecimals);
    CxArzeshKala = numberBox(this, 0);
    CxArzeshKala->setReadOnly(true);
    qty->addRow(u"مقدار :"_s, CxQty);
    qty->addRow(u"بهاي تمام شده :"_s, CxArzeshKala);
    layout->addLayout(qty);

    cxHeader4 = new QPushButton(u"F10 = ورود طــــــــــــــرح کالا "_s, this);
    cxHeader3 = new QPushButton(u"F11 =  ورود تاريخ انقضا براي کالا"_s, this);
    cxHeader2 = new QPushButton(u"     F12 = ورود شماره سريال براي کالا     "_s, this);
    for (QPushButton* b : {cxHeader4, cxHeader3, cxHeader2})
        layout->addWidget(b);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تاييد"_s, this);
    BtnCancel = new QPushButton(u"انصراف"_s, this);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);

    connect(cxHeader4, &QPushButton::clicked, this, &TFSelectKalaToGhabz::pickModels);
    connect(cxHeader3, &QPushButton::clicked, this, &TFSelectKalaToGhabz::pickExpiry);
    connect(cxHeader2, &QPushButton::clicked, this, &TFSelectKalaToGhabz::pickSerials);
    connect(BtnOk, &QPushButton::clicked, this, &TFSelectKalaToGhabz::ValidateLineDetails);
    connect(BtnCancel, &QPushButton::clicked, this, &TFSelectKalaToGhabz::reject);
    connect(CxQty, &QDoubleSpinBox::valueChanged, this, [this] { quantityChanged(); });
    // valueChanged keeps the quantity in step during typing. editingFinished repeats the
    // calculation even when the box did not change, so a quantity typed over by hand goes back to
    // the product.
    for (QDoubleSpinBox* b : {CxWidth, CxHeight, CxNum}) {
        connect(b, &QDoubleSpinBox::valueChanged, this, [this] { dimensionChanged(); });
        connect(b, &QDoubleSpinBox::editingFinished, this, [this] { dimensionChanged(); });
    }
}

// Fills the dialog before asking, so that a No leaves it ready to edit the existing line. With
// action 2, row 7 and quantity 5, a No returns false with RecordId 7 and the old values, while a
// Yes returns true with RecordId 0 and empty boxes.
bool TFSelectKalaToGhabz::offerExistingLine(quint8 action, const std::optional<ExistingLine>& line)
{
    if (action == 0 || !line)
        return true;
    RecordId = line->rowId;
    CxQty->setValue(line->qty);
    SelectedKalaEditQty = line->qty;
    CxHeight->setValue(line->height);
    CxWidth->setValue(line->width);
    CxNum->setValue(line->num);
    // Set after the boxes, because a changed quantity runs quantityChanged, which clears the flag
    // of every enabled variant kind. The stored line's split is taken as correct until the user
    // changes something.
    Correct_Selected_Model = Correct_Selected_Exp = Correct_Selected_Serial = true;
    if (action == 1) {
        ShowInfoMessage(u"اين کالا قبلاََ انتخاب شده بود. بهتره مقادير قبلي را تغيير بدين"_s);
        return false;
    }
    if (AskMessage(u"اين کالا قبلا در فاکتور درج شده است . آيا مايليد دوباره درج کنيد ؟"_s, MsgConfirmation,
                   MbYesNo) != MrYes)
        return false;
    // Added anew: nothing of the line it repeats counts as its own.
    CxQty->setValue(0);
    CxHeight->setValue(0);
    CxWidth->setValue(0);
    CxNum->setValue(0);
    // From here the pickers and mayCancel see a new line, and readKalaStock no longer has an
    // earlier quantity to count.
    RecordId = 0;
    SelectedKalaEditQty = 0;
    return true;
}

void TFSelectKalaToGhabz::setQuantityDecimals(int decimals)
{
    // setDecimals rounds the current value and may emit valueChanged, as when 2.504 becomes 2.50
    // at two decimals. The flag makes quantityChanged ignore that, so splits already marked
    // correct stay so.
    m_settingQty = true;
    CxQty->setDecimals(decimals);
    m_settingQty = false;
}

void TFSelectKalaToGhabz::setThickness(double thickness)
{
    LThickness->setText(QString::number(thickness));
}

// An explicit documentKind wins over the data module's S_F_K, and SF_FO is the fallback when there
// is no FDM1. All three pickers send the result with their request.
SF_kind TFSelectKalaToGhabz::serialKind() const
{
    if (documentKind)
        return *documentKind;
    return FDM1 ? FDM1->S_F_K : SF_FO;
}

// Builds the texts from the public fields at the moment of showing, so fields set afterwards do
// not reach the labels until the next show.
void TFSelectKalaToGhabz::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    const QString code = u"کد کالا : "_s + SelectedKalaCode;
    const QString name = u"نام کالا : "_s + SelectedKalaName;
    m_code->setText(code);
    m_name->setText(name);
    // Start from a known state, since the cases below hide or show just what differs for their
    // kind; otherwise a second show with another kind would inherit hidden labels.
    m_source->setVisible(true);
    m_dest->setVisible(true);
    CxArzeshKala->setVisible(false);
    switch (SelectedGhabzKind_) {
    case SelectedGhabzKind::ToHavaleh:
        m_heading->setText(u"حواله کالا از انبار"_s);
        m_source->setText(u"نــــام انبار مبدا: "_s + SourceAnbarName);
        m_dest->setVisible(false);
        break;
    case SelectedGhabzKind::ToResid:
        m_heading->setText(u"رسيد کالا به انبار"_s);
        m_dest->setText(u"نــــام انبار مقصد : "_s + DestAnbarName);
        m_source->setVisible(false);
        break;
    case SelectedGhabzKind::ToTrans:
        m_heading->setText(u"جابجايي کالا بين انبار ها"_s);
        m_source->setText(u" از انبار : "_s + SourceAnbarName);
        m_dest->setText(u" به انبار : "_s + DestAnbarName);
        break;
    case SelectedGhabzKind::ToFZ:
        m_heading->setText(ExpenseHeading(SelectedFzKind_));
        m_source->setText(u"نــــام انباري که کالا از آن خارج مي شود: "_s + SourceAnbarName);
        m_dest->setVisible(false);
        CxArzeshKala->setVisible(true);
        // The raw value counts ten-thousandths, so 1250000 is shown as 125. The box has no
        // decimals and rounds any fraction, and values() later reads the rounded figure.
        CxArzeshKala->setValue(Currency::fromRaw(SelectedKalaArzesh).toDouble());
        break;
    case SelectedGhabzKind::ToOutlet:
        // The receipt page as designed, its fields empty.
        m_heading->setText(u"رسيد کالا به انبار"_s);
        m_source->setVisible(false);
        m_dest->clear();
        m_code->clear();
        m_name->clear();
        break;
    }
    // The same condition is repeated in values(), dimensionChanged and ValidateLineDetails; change
    // them together, or the panel and the checks will disagree.
    DimensionPanel->setVisible((BusinessKind == 4 || BusinessKind == 5) && KalaHasDimension);
    CxQty->setFocus();
}

// Reads the database on each call, so the answer reflects the stock at the time of the check. An
// item without an Inventory row in this warehouse gives quantity 0 and counts as not controlled.
TFSelectKalaToGhabz::Stock TFSelectKalaToGhabz::readKalaStock() const
{
    const engine::ResultSet r = yearRows(uR"sql(
        SELECT I.Mojodi, A.CtrlMojodi, K.CtrMojodi, K.K_ProviderKind FROM Inventory I
        JOIN AnbarId A ON A.A_Code = I.A_Code JOIN KalaId K ON K.K_Code = I.K_Code
        WHERE I.A_Code = :A AND I.K_Code = :K)sql"_s,
                                         {{u"A"_s, Anbar_Code}, {u"K"_s, SelectedKalaCode}});
    Stock s;
    if (r.isEmpty())
        return s;
    const engine::Row& row = r.rows[0];
    // When OwnQtyCountsAsStock is set, the line's earlier quantity counts as available, so
    // correcting a line is not refused for goods it already holds.
    s.qty = availableStock(row[0].toDouble(), SelectedKalaEditQty, OwnQtyCountsAsStock);
    // Control needs provider kind "I" plus a flag of 1 on either the warehouse or the item.
    // Warehouse 0 and item 1 is controlled for "I", but not for another kind.
    s.controlled = row[3].toString().trimmed() == u"I" && (row[1].toInt() == 1 || row[2].toInt() == 1);
    return s;
}

// Takes a snapshot of the boxes, flags and stock for the line rules. It includes a query, so take
// it once per check and reuse it, as stockRefused does.
LineValues TFSelectKalaToGhabz::values() const
{
    LineValues v;
    v.kind = SelectedGhabzKind_;
    v.quantity = CxQty->value();
    v.length = CxWidth->value();
    v.width = CxHeight->value();
    v.count = CxNum->value();
    v.thickness = LThickness->text().toDouble();
    // True for exactly three decimals, not for any fractional setting; dimensionChanged derives
    // its flag the same way.
    v.decimals = CxQty->decimals() == 3;
    v.dimensionPanel = (BusinessKind == 4 || BusinessKind == 5) && KalaHasDimension;
    const Stock s = readKalaStock();
    v.stock = s.qty;
    v.controlled = s.controlled;
    v.modelsCorrect = Correct_Selected_Model;
    v.expiryCorrect = Correct_Selected_Exp;
    v.serialsCorrect = Correct_Selected_Serial;
    v.cost = CxArzeshKala->value();
    return v;
}

void TFSelectKalaToGhabz::focusField(LineField f)
{
    switch (f) {
    case LineField::Quantity:
        CxQty->setFocus();
        CxQty->selectAll();
        break;
    case LineField::Length:
        CxWidth->setFocus();
        break;
    case LineField::Width:
        CxHeight->setFocus();
        break;
    case LineField::Count:
        CxNum->setFocus();
        break;
    // The variant kinds have no box to focus; ValidateLineDetails opens their pickers instead.
    default:
        break;
    }
}

// The enabled state of the three header buttons tells which variant kinds the item has. With
// models enabled and the other two disabled, a new quantity leaves the model flag false and the
// expiry and serial flags true.
void TFSelectKalaToGhabz::quantityChanged()
{
    if (m_settingQty)
        return;
    // A changed quantity must be split again over each variant kind the item has.
    Correct_Selected_Model = !cxHeader4->isEnabled();
    Correct_Selected_Exp = !cxHeader3->isEnabled();
    Correct_Selected_Serial = !cxHeader2->isEnabled();
}

void TFSelectKalaToGhabz::dimensionChanged()
{
    // isVisible is false until the dialog is shown, so the second test lets boxes filled
    // beforehand, as in offerExistingLine, still set the quantity.
    if (!DimensionPanel->isVisible() && !((BusinessKind == 4 || BusinessKind == 5) && KalaHasDimension))
        return;
    const double product = dimensionProduct(CxWidth->value(), CxHeight->value(), CxNum->value(),
                                            LThickness->text().toDouble(), CxQty->decimals() == 3);
    // Setting the quantity triggers quantityChanged and so withdraws the variant flags. An equal
    // product is skipped, and one that rounds to the value already shown emits no signal, so the
    // flags survive both.
    if (CxQty->value() != product)
        CxQty->setValue(product);
}

// Guards the model and expiry pickers, which split a quantity and so need a positive one that the
// stock allows. It shows the message and moves the focus itself; callers just return on true.
bool TFSelectKalaToGhabz::stockRefused()
{
    const LineValues v = values();
    if (v.quantity <= 0) {
        ShowInfoMessage(u"لطفا\" ابتدا مقدار کالاي درخواستي را تعيين نماييد"_s);
        focusField(LineField::Quantity);
        return true;
    }
    if (const std::optional<LineRefusal> r = checkStock(v)) {
        ShowInfoMessage(r->text);
        focusField(r->focus);
        return true;
    }
    return false;
}

void TFSelectKalaToGhabz::pickModels()
{
    if (stockRefused())
        return;
    LinePickRequest r;
    r.kind = LinePickerKind::Models;
    r.header = TmpGhabzId;
    r.lineRowId = RecordId;
    r.anbarCode = Anbar_Code;
    r.anbarName = SourceAnbarName;
    r.kalaCode = SelectedKalaCode;
    r.kalaName = SelectedKalaName;
    r.requested = CxQty->value();
    r.decimals = CxQty->decimals();
    r.documentKind = serialKind();
    r.owner = this;
    // Cleared before the picker opens, so cancelling it leaves the flag false even if an earlier
    // split was correct. The user must then confirm the picker again.
    Correct_Selected_Model = false;
    const LinePickAnswer a = PickLineVariants(r);
    if (a.confirmed)
        Correct_Selected_Model = a.addsUp;
}

void TFSelectKalaToGhabz::pickExpiry()
{
    if (stockRefused())
        return;
    LinePickRequest r;
    r.kind = LinePickerKind::Batches;
    r.header = TmpGhabzId;
    r.lineRowId = RecordId;
    r.anbarCode = Anbar_Code;
    r.anbarName = SourceAnbarName;
    r.kalaCode = SelectedKalaCode;
    r.kalaName = SelectedKalaName;
    r.requested = CxQty->value();
    r.decimals = CxQty->decimals();
    r.documentKind = serialKind();
    // Movements that take goods out of a warehouse choose among existing batches, while a receipt
    // enters new ones. ToOutlet keeps the request's default page.
    switch (SelectedGhabzKind_) {
    case SelectedGhabzKind::ToHavaleh:
    case SelectedGhabzKind::ToTrans:
    case SelectedGhabzKind::ToFZ:
        r.page = LinePickPage::Choice;
        break;
    case SelectedGhabzKind::ToResid:
        r.page = LinePickPage::New;
        break;
    case SelectedGhabzKind::ToOutlet:
        break;
    }
    r.owner = this;
    Correct_Selected_Exp = false;
    const LinePickAnswer a = PickLineVariants(r);
    if (a.confirmed)
        Correct_Selected_Exp = a.addsUp;
}

// Unlike the other two pickers, this one opens without the stockRefused test, so it can also be
// reached while the quantity is still zero.
void TFSelectKalaToGhabz::pickSerials()
{
    LinePickRequest r;
    r.kind = LinePickerKind::Serials;
    r.header = TmpGhabzId;
    r.lineRowId = RecordId;
    r.anbarCode = Anbar_Code;
    r.anbarName = SourceAnbarName;
    // The name is shown on the receipt page only.
    r.kalaName = SelectedGhabzKind_ == SelectedGhabzKind::ToResid ? SelectedKalaName : QString();
    r.kalaCode = SelectedKalaCode;
    r.requested = CxQty->value();
    r.decimals = CxQty->decimals();
    const SF_kind k = serialKind();
    r.documentKind = k;
    // The page follows the document kind rather than the movement kind: SF_KH and SF_PishFactor_KH
    // enter new serials, and other kinds choose from existing ones.
    r.page = k == SF_KH || k == SF_PishFactor_KH ? LinePickPage::New : LinePickPage::Choice;
    r.owner = this;
    Correct_Selected_Serial = false;
    const LinePickAnswer a = PickLineVariants(r);
    if (a.confirmed)
        Correct_Selected_Serial = a.addsUp;
}

void TFSelectKalaToGhabz::ValidateLineDetails()
{
    // Recalculated before the check, so the dimensions win over a quantity typed by hand.
    if ((BusinessKind == 4 || BusinessKind == 5) && KalaHasDimension)
        dimensionChanged();
    // An expense line without a cost gets one now, for the final quantity, and must have it before
    // values() reads the box. A zero quantity is left for checkLine to judge.
    if (CxArzeshKala->value() <= 0 && CxQty->value() != 0 && SelectedGhabzKind_ == SelectedGhabzKind::ToFZ)
        CxArzeshKala->setValue(GetKalaUnitValue(SelectedKalaCode, CxQty->value()).toDouble());
    const std::optional<LineRefusal> r = checkLine(values());
    if (!r) {
        done(1);
        return;
    }
    ShowInfoMessage(r->text);
    // A refusal over a variant opens that kind's picker at once. The line is not checked again
    // afterwards, so the user has to confirm once more.
    switch (r->focus) {
    case LineField::Models:
        pickModels();
        break;
    case LineField::Expiry:
        pickExpiry();
        break;
    case LineField::Serials:
        pickSerials();
        break;
    default:
        focusField(r->focus);
    }
}

// Goes through each variant kind the item has. A new line drops its provisional rows and never
// holds the dialog; a stored line holds it while the variant total differs from the saved
// quantity.
bool TFSelectKalaToGhabz::mayCancel()
{
    // One row per variant kind: its button, the call that discards rows, the query for the total
    // and two messages. Models and batches sum Qty, while serials count rows, one unit each.
    struct Kind {
        QPushButton* section;
        const char* discard;
        const char* total;
        const char* changedKeep;
        const char* changedRestore;
    };
    const Kind kinds[] = {
        {cxHeader4, "Del_Non_Selected_Model;1",
         "SELECT COALESCE(SUM(Qty), 0) FROM Tmp_Model WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R AND "
         "A_Code = :A AND K_Code = :K",
         "شما تعداد طرح هاي انتخابي را تغيير داده ايد\rبنابراين يا بايد تعداد طرح ها را به حالت قبل در "
         "آوريد\rيا "
         "بايد دکمه قبول را فشرده تا تغيير اطلاعات ذخيره گردند",
         "شما تعداد طرح هاي انتخابي را تغيير داده ايد\rبنا براين قادر به لغو عمليات نمي باشيد و بايد طرح "
         "کالاها را به "
         "فرم اوليه باز گردانيد."},
        {cxHeader3, "Del_Non_Selected_Exp;1",
         "SELECT COALESCE(SUM(Qty), 0) FROM Tmp_Exp WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R AND "
         "A_Code = :A AND K_Code = :K",
         "شما تعداد تاريخ انقضاهاي انتخابي را تغيير داده ايد\rبنابراين يا بايد تعداد تاريخ انقضاها را به "
         "حالت قبل در "
         "آوريد\rيا بايد دکمه قبول را فشرده تا تغيير اطلاعات ذخيره گردند",
         "شما تعداد تاريخ انقضاهاي انتخابي را تغيير داده ايد\rبنا براين قادر به لغو عمليات نمي باشيد و بايد "
         "تاريخ "
         "انقضا کالاها را به فرم اوليه باز گردانيد."},
        {cxHeader2, "Del_Non_Selected_Serial;1",
         "SELECT COUNT(SerialNu) FROM Tmp_Serial WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R AND "
         "A_Code = :A AND K_Code = :K",
         "شما تعداد سريال هاي انتخابي را تغيير داده ايد\rبنابراين يا بايد تعداد سريال ها را به حالت قبل در "
         "آوريد\rيا "
         "بايد دکمه قبول را فشرده تا تغيير اطلاعات ذخيره گردند",
         "شما تعداد سريال هاي انتخابي را تغيير داده ايد\rبنا براين قادر به لغو عمليات نمي باشيد و بايد سريال "
         "کالاها "
         "را به فرم اوليه باز گردانيد."},
    };
    const engine::Params keys{
        {u"H"_s, TmpGhabzId}, {u"R"_s, RecordId}, {u"A"_s, Anbar_Code}, {u"K"_s, SelectedKalaCode}};
    bool held = false;
    for (const Kind& k : kinds) {
        if (!k.section->isEnabled())
            continue;
        // The variant rows of an unsaved line are filed under row id 0, so they are removed here
        // before the dialog closes.
        if (RecordId == 0) {
            RunServerCall({u"FSelectKalaToGhabz"_s,
                           QString::fromLatin1(k.discard),
                           {{u"TmpHeader_id"_s, TmpGhabzId},
                            {u"TmpDetail_RowId"_s, 0.0},
                            {u"A_Code"_s, Anbar_Code},
                            {u"K_Code"_s, SelectedKalaCode}}});
            continue;
        }
        if (RecordId < 0)
            continue;
        const double stored =
            yearScalar(uR"sql(SELECT K_Qty1 FROM TmpDFactor WHERE Id = :H AND RowID = :R AND A_Code = :A
                AND K_Code = :K)sql"_s,
                       keys)
                .toDouble();
        const double total = yearScalar(QString::fromLatin1(k.total), keys).toDouble();
        // Compared in whole thousandths, so floating-point noise does not block a cancel:
        // 2.4999999 and 2.5 both give 2500.
        if (std::llround(stored * 1000) == std::llround(total * 1000))
            continue;
        // Picks the advice. With 5 stored and variants totalling 7, a box showing 7 may also be
        // confirmed to save the change, while a box showing 5 leaves restoring the variants as the
        // way out.
        const bool boxEqualsTotal = std::llround(CxQty->value() * 1000) == std::llround(total * 1000);
        ShowInfoMessage(QString::fromUtf8(boxEqualsTotal ? k.changedKeep : k.changedRestore));
        // The loop goes on after a mismatch, so the user sees a message for each kind that still
        // has to be put right.
        held = true;
    }
    return !held;
}

// Esc and the window's close button also arrive here through QDialog. It ends with 2 instead of
// QDialog's usual 0, and simply returns to keep the dialog open.
void TFSelectKalaToGhabz::reject()
{
    if (mayCancel())
        done(2);
}

// Enter walks through length, width, count and quantity, and is consumed at each step so that
// QDialog does not press a default button instead.
void TFSelectKalaToGhabz::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && CxWidth->hasFocus()) {
        CxHeight->setFocus();
        return;
    }
    if (enter && CxHeight->hasFocus()) {
        CxNum->setFocus();
        return;
    }
    if (enter && CxNum->hasFocus()) {
        CxQty->setFocus();
        return;
    }
    if (enter && CxQty->hasFocus()) {
        // Commits the typed text first, because a changed value may clear the flags tested next.
        CxQty->interpretText();
        // At most one picker opens here, in the order models, expiry, serials. Kinds still
        // unsettled are left to the validation that follows.
        if (!Correct_Selected_Model && cxHeader4->isEnabled())
            pickModels();
        else if (!Correct_Selected_Exp && cxHeader3->isEnabled())
            pickExpiry();
        else if (!Correct_Selected_Serial && cxHeader2->isEnabled())
            pickSerials();
        ValidateLineDetails();
        return;
    }
    switch (e->key()) {
    case Qt::Key_F10:
        if (cxHeader4->isEnabled())
            pickModels();
        return;
    case Qt::Key_F11:
        if (cxHeader3->isEnabled())
            pickExpiry();
        return;
    case Qt::Key_F12:
        if (cxHeader2->isEnabled())
            pickSerials();
        return;
    // Other keys must reach QDialog, which turns Esc into reject().
    default:
        QDialog::keyPressEvent(e);
    }
}

} // namespace stock
