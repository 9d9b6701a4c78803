/*
 * Runs the line dialog on the fields its caller has filled in. FormShow reads the units and resets
 * the variant flags, the text boxes feed CalcSumPrice, and an event filter carries Enter from box
 * to box until FinishingChain opens a picker or calls OkClick. OkClick closes the dialog only when
 * CheckValues passes; other closes go through done and CanCloseWithoutOk. The three Is_Correct
 * flags tie these paths together: after FormShow, OpenVariantChoice sets them by comparing the
 * rows picked into the temporary tables with the requested quantity, and both the chain and the
 * checks read them.
 */
#include "UFR_SelectKala.h"

#include "UDM_POS.h"

#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM_Tillery.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Serves both as the dialog's object name and as the form name passed with its server call, so the
// two stay the same.
const QString kLineDialogForm = u"FR_SelectKala"_s;

// Every query of the dialog goes through this connection. FDM1 and its MSConnection1 must exist
// before FormShow, as neither is tested here.
engine::Connection& dialogYear()
{
    return FDM1->MSConnection1->engineConnection();
}

// Quantities compared as they are shown, to three decimals.
double shown3(double q)
{
    // Sums of quantities carry binary noise, so a plain comparison could call equal amounts
    // different: 0.1 + 0.2 gives 300.00000000000004 thousandths, which rounds to 300 and compares
    // equal to 0.3.
    return std::nearbyint(q * 1000.0) / 1000.0;
}

// Shared by CheckValues and OpenVariantChoice, which both refuse a quantity above the stock.
const QString kStockShort = u"مقدار درخواستي کالا بيشتر از موجودي آن است"_s;

// One row for each kind of variant, so that CheckValues and CanCloseWithoutOk can loop over the
// kinds instead of repeating themselves.
struct VariantTexts {
    LinePickerKind kind;
    const char* deleteProcedure; // of a new line's unconfirmed rows; null: none
    // CheckValues shows mismatch when the flag of that kind is still false. CanCloseWithoutOk
    // shows one of the other two, depending on whether the rows picked match the quantity now
    // entered.
    QString mismatch, changedMatching, changedOther;
};

// The order of the rows is the order in which CheckValues asks for the choices, and it agrees with
// FinishingChain: models, batches, serials. Serials have no delete procedure, which makes
// CanCloseWithoutOk skip them, so their last two texts can stay empty.
const VariantTexts kVariants[] = {
    {LinePickerKind::Models, "Del_Non_Selected_Model;1",
     u"طرح هاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد"_s,
     u"شما تعداد طرح هاي انتخابي را تغيير داده ايد\rبنابراين يا بايد تعداد طرح ها را به حالت قبل در "
     u"آوريد\rيا "
     u"بايد دکمه قبول را فشرده تا تغيير اطلاعات ذخيره گردند"_s,
     u"شما تعداد طرح هاي انتخابي را تغيير داده ايد\rبنا براين قادر به لغو عمليات نمي باشيد و بايد طرح کالاها "
     u"را "
     u"به فرم اوليه باز گردانيد."_s},
    {LinePickerKind::Batches, "Del_Non_Selected_Exp;1",
     u"تاريخ انقضاهاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد"_s,
     u"شما تعداد تاريخ انقضاهاي انتخابي را تغيير داده ايد\rبنابراين يا بايد تعداد تاريخ انقضاها را به حالت "
     u"قبل "
     u"در آوريد\rيا بايد دکمه قبول را فشرده تا تغيير اطلاعات ذخيره گردند"_s,
     u"شما تعداد تاريخ انقضاهاي انتخابي را تغيير داده ايد\rبنا براين قادر به لغو عمليات نمي باشيد و بايد "
     u"تاريخ "
     u"انقضاي کالاها را به فرم اوليه باز گردانيد."_s},
    {LinePickerKind::Serials, nullptr, u"سريال هاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد"_s, {}, {}},
};

} // namespace

double ScaleQuantity(double reading)
{
    // Rounding comes before the sign test, so a reading of 0.4 becomes 0 and gives no quantity,
    // while 1250.4 becomes 1250 and gives 1.25.
    const double thousandths = std::nearbyint(reading);
    return thousandths > 0 ? thousandths / 1000.0 : 0.0;
}

// Builds the widgets and wires them; nothing is read from the database until FormShow. The order
// of the widgets here is only their layout, as the path of the Enter key is decided in
// eventFilter.
TFR_SelectKala::TFR_SelectKala(QWidget* parent) : QDialog(parent)
{
    setObjectName(kLineDialogForm);
    setWindowTitle(u"انتخاب کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* item = new QHBoxLayout;
    Lb_KalaCode = new QLabel(this);
    Lb_KalaCode->setObjectName(u"Lb_KalaCode"_s);
    Lb_KalaName = new QLabel(this);
    Lb_KalaName->setObjectName(u"Lb_KalaName"_s);
    item->addWidget(Lb_KalaCode);
    item->addWidget(Lb_KalaName, 1);
    layout->addLayout(item);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u"تعداد يا مقدار :"_s, this), 0, 0);
    // The pattern lets in Persian and Arabic digits beside the Latin ones, with at most one point.
    // Quantity has to translate those digits before it can convert the text.
    CxQuantity = NewLineBox(this, u"CxQuantity"_s, 12, u"[0-9۰-۹٠-٩]*[.]?[0-9۰-۹٠-٩]*"_s);
    CxQuantity->setLayoutDirection(Qt::LeftToRight);
    grid->addWidget(CxQuantity, 0, 1);
    Lb_SelectedPack = new QLabel(this);
    Lb_SelectedPack->setObjectName(u"Lb_SelectedPack"_s);
    grid->addWidget(Lb_SelectedPack, 0, 2);
    auto* units = new QHBoxLayout;
    Lb_Pack1 = new QLabel(this);
    Lb_Pack1->setObjectName(u"Lb_Pack1"_s);
    Lb_Pack2 = new QLabel(this);
    Lb_Pack2->setObjectName(u"Lb_Pack2"_s);
    units->addWidget(Lb_Pack1);
    units->addWidget(Lb_Pack2);
    units->addStretch();
    grid->addLayout(units, 1, 1, 1, 2);
    grid->addWidget(new QLabel(u"قيمت واحد :"_s, this), 2, 0);
    CxUnitPrice = new AmountEdit(this);
    CxUnitPrice->setObjectName(u"CxUnitPrice"_s);
    grid->addWidget(CxUnitPrice, 2, 1);
    Lb_MainUnit = new QLabel(this);
    Lb_MainUnit->setObjectName(u"Lb_MainUnit"_s);
    grid->addWidget(Lb_MainUnit, 2, 2);
    layout->addLayout(grid);

    Panel6 = new QWidget(this);
    Panel6->setObjectName(u"Panel6"_s);
    auto* discount = new QHBoxLayout(Panel6);
    discount->setContentsMargins(0, 0, 0, 0);
    discount->addWidget(new QLabel(u"تخفيف اين کالا :"_s, Panel6));
    CxTakhfif = new AmountEdit(Panel6);
    CxTakhfif->setObjectName(u"CxTakhfif"_s);
    discount->addWidget(CxTakhfif, 1);
    layout->addWidget(Panel6);

    auto* sum = new QHBoxLayout;
    sum->addWidget(new QLabel(u"جمع مبلغ:"_s, this));
    cxSumPrice = new AmountEdit(this);
    cxSumPrice->setObjectName(u"cxSumPrice"_s);
    cxSumPrice->setReadOnly(true);
    sum->addWidget(cxSumPrice, 1);
    layout->addLayout(sum);

    Panel9 = new QWidget(this);
    Panel9->setObjectName(u"Panel9"_s);
    auto* desc = new QHBoxLayout(Panel9);
    desc->setContentsMargins(0, 0, 0, 0);
    desc->addWidget(new QLabel(u" شرح کالا :"_s, Panel9));
    KalaDesc = NewLineBox(Panel9, u"KalaDesc"_s, 250);
    desc->addWidget(KalaDesc, 1);
    layout->addWidget(Panel9);

    auto* buttons = new QHBoxLayout;
    B_Ok = new QPushButton(u"قبول"_s, this);
    B_Ok->setObjectName(u"B_Ok"_s);
    // QDialog makes its push buttons auto-default, so an Enter that the event filter does not
    // consume could click one of them.
    B_Ok->setAutoDefault(false);
    B_Cancel = new QPushButton(u"انصراف"_s, this);
    B_Cancel->setObjectName(u"B_Cancel"_s);
    B_Cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(B_Ok);
    buttons->addWidget(B_Cancel);
    layout->addLayout(buttons);

    connect(B_Ok, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(B_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    // cxSumPrice is not in this list: CalcSumPrice writes to it, and listening to it would call
    // the calculation from its own result.
    for (QLineEdit* e :
         {CxQuantity, static_cast<QLineEdit*>(CxUnitPrice), static_cast<QLineEdit*>(CxTakhfif)})
        connect(e, &QLineEdit::textChanged, this, [this] { CalcSumPrice(); });
    // A discount box left empty shows zero again once the cashier leaves it.
    connect(CxTakhfif, &QLineEdit::editingFinished, this, [this] {
        if (CxTakhfif->text().trimmed().isEmpty())
            CxTakhfif->setValue(Currency());
    });
    // The boxes are watched for their keys and the two unit labels for the mouse, since a QLabel
    // has no click signal of its own.
    for (QWidget* w : {static_cast<QWidget*>(CxQuantity), static_cast<QWidget*>(CxUnitPrice),
                       static_cast<QWidget*>(CxTakhfif), static_cast<QWidget*>(KalaDesc),
                       static_cast<QWidget*>(Lb_Pack1), static_cast<QWidget*>(Lb_Pack2)})
        w->installEventFilter(this);
}

// Must run after the caller has set the fields and before the dialog is shown. It clears what an
// earlier line left behind, so the same dialog can serve several lines, but it does not touch the
// price, discount or quantity already in the boxes.
void TFR_SelectKala::FormShow()
{
    Lb_KalaCode->setText(S_KCode);
    Lb_KalaName->setText(S_KName);
    setWindowTitle(u"انتخاب کالا"_s);
    // The units: the first always; the second with the two-unit option, a second unit and a box size.
    const engine::ResultSet u = dialogYear().query(uR"sql(
        SELECT K.U_Code1, U1.Name, K.U_Code2, U2.Name, K.K_NuInBox
        FROM KalaId K JOIN Unit1 U1 ON U1.U_Code1 = K.U_Code1 LEFT JOIN Unit1 U2 ON U2.U_Code1 = K.U_Code2
        WHERE K.K_Code = :K)sql"_s,
                                                   {{u"K"_s, S_KCode}});
    SKalaPakageList.clear();
    SKala_UCode2 = 0;
    Lb_Pack2->hide();
    // Zero stays in force when the item is not found: RequestedQuantity then returns 0 and
    // CheckValues refuses the line.
    SKala_Packing = 0;
    if (!u.isEmpty()) {
        const QString first = u.rows[0][1].toString();
        SKala_UCode1 = u.rows[0][0].toInt();
        SKalaPakageList << first;
        Lb_Pack1->setText(first);
        Lb_SelectedPack->setText(first);
        Lb_MainUnit->setText(u"هر "_s + first);
        SKala_Packing = 1;
        // The box size is taken as a whole number, so a stored 0.4 rounds to 0 and the item is
        // offered in its first unit only.
        const double inBox = std::nearbyint(u.rows[0][4].toDouble());
        if (CoOptions.P_WithR2 && !u.rows[0][2].isNull() && inBox != 0) {
            SKala_UCode2 = u.rows[0][2].toInt();
            // SKala_InBox is overwritten only when the second unit is offered; otherwise it keeps
            // the caller's value, which is not used while SKala_Packing is 1.
            SKala_InBox = inBox;
            SKalaPakageList << u.rows[0][3].toString();
            Lb_Pack2->setText(u" /"_s + u.rows[0][3].toString());
            Lb_Pack2->show();
        }
    }
    // A kind the item does not carry counts as correct from the start. One it does carry starts as
    // wrong, even on an existing line, so its picker has to be confirmed before OK.
    Is_Correct_Selected_Model = !SKala_Have_Model;
    Is_Correct_Selected_Exp = !SKala_Have_Exp;
    Is_Correct_Selected_Serial = !SKala_Have_Serial;
    // A hand-given discount only with the right and no rule in force.
    const bool ruleInForce = !dialogYear().selectFunction(u"TilleryDiscountInForce"_s, {}).isEmpty();
    Panel6->setVisible(!ruleInForce && FDM_POS && FDM_POS->PosAccess.CanGiveDiscount);
    CalcSumPrice();
    CxQuantity->setFocus();
    CxQuantity->selectAll();
}

// Gives the number as typed, in whichever unit is selected. Each digit is replaced by its Latin
// form first, so "۱۲.۵" reads as 12.5. An empty box or a lone point does not convert and gives 0,
// which CheckValues reports as a missing quantity.
double TFR_SelectKala::Quantity() const
{
    QString t = CxQuantity->text().trimmed();
    for (QChar& c : t)
        if (c.isDigit())
            c = QChar(u'0' + c.digitValue());
    return t.toDouble();
}

Currency TFR_SelectKala::UnitPrice() const
{
    return CxUnitPrice->value();
}

Currency TFR_SelectKala::Discount() const
{
    return CxTakhfif->value();
}

// Stock checks, pickers and the comparisons with picked rows use this value rather than Quantity.
// With a box size of 12, typing 3 in the second unit asks for 36.
double TFR_SelectKala::RequestedQuantity() const
{
    switch (SKala_Packing) {
    case 1:
        return Quantity();
    case 2:
        return Quantity() * SKala_InBox;
    default:
        return 0;
    }
}

// Ignores a unit the item does not have, so SKala_Packing stays a valid position in
// SKalaPakageList plus one.
void TFR_SelectKala::ChooseUnit(int unit)
{
    if (unit == 2 && SKalaPakageList.size() < 2)
        return;
    if (unit != 1 && unit != 2)
        return;
    SKala_Packing = unit;
    Lb_SelectedPack->setText(SKalaPakageList.value(unit - 1));
}

void TFR_SelectKala::ToggleUnit()
{
    if (SKalaPakageList.size() < 2)
        return;
    ChooseUnit(SKala_Packing == 2 ? 1 : 2);
}

void TFR_SelectKala::CalcSumPrice()
{
    // Half-even rounding of the product comes before the discount is taken off. The result may be
    // negative while the cashier types; CheckValues is what refuses it.
    const Currency sum = UnitPrice().multiplied(Quantity(), Rounding::HalfEven) - CxTakhfif->value();
    cxSumPrice->setValue(sum);
}

// Opens at most one picker for each call. The cashier returns to the dialog after it, and the next
// Enter goes on to the next wrong kind or to OK.
void TFR_SelectKala::FinishingChain()
{
    if (!Is_Correct_Selected_Model)
        OpenVariantChoice(LinePickerKind::Models);
    else if (!Is_Correct_Selected_Exp)
        OpenVariantChoice(LinePickerKind::Batches);
    else if (Is_Correct_Selected_Serial)
        OkClick();
    else
        OpenVariantChoice(LinePickerKind::Serials);
}

// The item must have provider kind 'I', and either the warehouse or the item itself must ask for
// stock control. Callers compare the quantity with the stock first, so the query runs only for a
// quantity that exceeds it.
bool TFR_SelectKala::stockControlled() const
{
    return dialogYear()
               .scalar(uR"sql(
        SELECT CASE WHEN K.K_ProviderKind = 'I' AND (COALESCE(A.CtrlMojodi, 0) = 1 OR K.CtrMojodi = 1)
            THEN 1 ELSE 0 END
        FROM Inventory I JOIN AnbarId A ON A.A_Code = I.A_Code JOIN KalaId K ON K.K_Code = I.K_Code
        WHERE I.A_Code = :A AND I.K_Code = :K)sql"_s,
                       {{u"A"_s, S_ACode}, {u"K"_s, S_KCode}})
               .toInt() == 1;
}

// True when the item is the master of at least one KalaSector row of kind 'TO'; CheckValues then
// offers to produce the shortfall.
bool TFR_SelectKala::hasRecipe() const
{
    return dialogYear()
               .scalar(
                   uR"sql(SELECT COUNT(*) FROM KalaSector WHERE MasterCode = :K AND ChangeKind = 'TO')sql"_s,
                   {{u"K"_s, S_KCode}})
               .toInt() > 0;
}

// Stops at the first failing check, tells the cashier and moves the focus to the box to correct.
// It can also change state: it may reset the discount, start a production or open a picker, so it
// is more than a query.
bool TFR_SelectKala::CheckValues()
{
    const double q = RequestedQuantity();
    if (q == 0) {
        ShowInfoMessage(u"لطفا\" تعداد يا مقدار کالا را وارد نماييد"_s);
        CxQuantity->setFocus();
        return false;
    }
    if (q < 0) {
        ShowInfoMessage(
            u"لطفاً مقدار کالاي انتخابي جهت فاکتور را تصحيح نماييد\r\nاين مقدار بايد بزرگتر از صفر باشد"_s);
        CxQuantity->setFocus();
        return false;
    }
    if (UnitPrice().raw() < 0) {
        ShowInfoMessage(u"قيمت کالا نمي توان کوچکتر از صفر باشد"_s);
        CxUnitPrice->setFocus();
        return false;
    }
    // Recalculated here so that the sign test below never depends on an earlier text change having
    // done it.
    CalcSumPrice();
    if (cxSumPrice->value().raw() < 0) {
        ShowInfoMessage(u"سرجمع قيمت کالا نمي توان کوچکتر از صفر باشد"_s);
        // The discount is put back to zero, which is enough to lift the sum again because the unit
        // price has already passed the sign test.
        CxTakhfif->setValue(Currency());
        CxTakhfif->setFocus();
        return false;
    }
    // Comes before the zero-price check, so with this option on and a known purchase price, a
    // price of 0 gets this message instead of the next one.
    if (CoOptions.RPBarcode_AlertOnPrice && S_K_LPKharid > UnitPrice()) {
        ShowInfoMessage(u"در انتخاب قيمت کالا دقت نماييد. \r\nقيمت فروش نمي تواند کمتر از قيمت خريد باشد!"_s);
        CxUnitPrice->setFocus();
        return false;
    }
    // A disabled price box means the cashier cannot enter a price himself, so the message says the
    // item is not priced instead of asking for one.
    if (UnitPrice().raw() == 0) {
        ShowInfoMessage(
            CxUnitPrice->isEnabled()
                ? u"لطفا\" قيمت واحد کالا را تعيين نماييد"_s
                : u"کالاي مورد نظر هنوز قيمت گذاري نشده است\r\nشما نمي توانيد اين کالا را فاکتور نماييد."_s);
        CxUnitPrice->setFocus();
        return false;
    }
    if (q > S_KMojodi && stockControlled()) {
        // Production is offered only once the variants are settled; until then a shortage is
        // simply refused.
        const bool allChosen =
            Is_Correct_Selected_Model && Is_Correct_Selected_Exp && Is_Correct_Selected_Serial;
        if (hasRecipe() && allChosen) {
            // The item-details dialog's production, published for the till; the stock is read again after.
            if (AskMessage(u"كالاي شما به اندازه كافي موجودي  ندارد. آيا ميخواهيد كالا را توليد نماييد؟"_s,
                           MsgConfirmation, MbYesNo) == MrYes) {
                // Only the missing part is produced: a request of 10 with 7 in stock asks for 3.
                CallFormOperation(u"ProduceShortfall"_s, {S_KCode, S_ACode, q - S_KMojodi});
                // The new stock lets the next OK pass the comparison. This call still ends in
                // false below, so the cashier confirms the line once more after a production.
                S_KMojodi =
                    dialogYear()
                        .scalar(uR"sql(SELECT Mojodi FROM Inventory WHERE A_Code = :A AND K_Code = :K)sql"_s,
                                {{u"A"_s, S_ACode}, {u"K"_s, S_KCode}})
                        .toDouble();
            }
        } else {
            ShowInfoMessage(kStockShort);
        }
        CxQuantity->setFocus();
        CxQuantity->selectAll();
        return false;
    }
    // Reached only with a valid price and enough stock. The first wrong kind opens its picker, and
    // even a successful choice there needs another OK, because the function returns false.
    for (const VariantTexts& v : kVariants) {
        const bool correct = v.kind == LinePickerKind::Models    ? Is_Correct_Selected_Model
                             : v.kind == LinePickerKind::Batches ? Is_Correct_Selected_Exp
                                                                 : Is_Correct_Selected_Serial;
        if (!correct) {
            ShowInfoMessage(v.mismatch);
            OpenVariantChoice(v.kind);
            return false;
        }
    }
    return true;
}

void TFR_SelectKala::OkClick()
{
    if (!CheckValues())
        return;
    // Set before accept, since accept runs into done, and cleared there again.
    m_closingWithOk = true;
    accept();
}

// Adds up the rows the pickers wrote for this line, warehouse and item. Models and batches carry a
// quantity on each row, while a serial counts as one piece, so three serial rows give 3.
double TFR_SelectKala::chosenQuantity(LinePickerKind kind) const
{
    const QString sql =
        kind == LinePickerKind::Models    ? uR"sql(SELECT COALESCE(SUM(Qty), 0) FROM Tmp_Model)sql"_s
        : kind == LinePickerKind::Batches ? uR"sql(SELECT COALESCE(SUM(Qty), 0) FROM Tmp_Exp)sql"_s
                                          : uR"sql(SELECT COUNT(SerialNu) FROM Tmp_Serial)sql"_s;
    return dialogYear()
        .scalar(
            sql +
                uR"sql( WHERE TmpHeader_id = :H AND TmpDetail_RowId = :R AND A_Code = :A AND K_Code = :K)sql"_s,
            {{u"H"_s, TmpFactorId}, {u"R"_s, qint64(RecordId)}, {u"A"_s, S_ACode}, {u"K"_s, S_KCode}})
        .toDouble();
}

// The quantity stored on the temporary invoice line before this dialog changed anything, in first
// units like the picked rows it is compared with.
double TFR_SelectKala::savedQuantity() const
{
    return dialogYear()
        .scalar(uR"sql(SELECT K_Qty1 FROM TmpDFactor WHERE Id = :H AND RowID = :R)sql"_s,
                {{u"H"_s, TmpFactorId}, {u"R"_s, qint64(RecordId)}})
        .toDouble();
}

// Repeats the quantity and stock checks of CheckValues because FinishingChain comes here without
// them, and a picker needs a positive quantity to fill.
void TFR_SelectKala::OpenVariantChoice(LinePickerKind kind)
{
    const double q = RequestedQuantity();
    if (q <= 0) {
        ShowInfoMessage(u"لطفا\" ابتدا تعداد کالاي درخواستي را تعيين نماييد"_s);
        CxQuantity->setFocus();
        return;
    }
    if (q > S_KMojodi && stockControlled()) {
        ShowInfoMessage(kStockShort);
        CxQuantity->setFocus();
        return;
    }
    bool& correct = kind == LinePickerKind::Models    ? Is_Correct_Selected_Model
                    : kind == LinePickerKind::Batches ? Is_Correct_Selected_Exp
                                                      : Is_Correct_Selected_Serial;
    // Cleared before the picker opens, so a cancelled or unavailable picker leaves the kind as
    // wrong and OK stays blocked.
    correct = false;
    LinePickRequest request;
    request.kind = kind;
    request.header = TmpFactorId;
    request.lineRowId = RecordId;
    request.anbarCode = S_ACode;
    request.anbarName = S_AName;
    request.kalaCode = S_KCode;
    request.kalaName = S_KName;
    request.requested = q;
    request.decimals = PointFlag ? 3 : 0;
    request.documentKind = SF_FO;
    request.owner = this;
    const LinePickAnswer answer = PickLineVariants(request);
    // A confirmed picker is not believed by itself: the rows are read back from the server and
    // must equal the request, so 4 picked out of 5 leaves the flag false.
    if (answer.available && answer.confirmed)
        correct = shown3(chosenQuantity(kind)) == shown3(q);
}

// Replaces the quantity with the weight on the scale. Setting the text also recalculates the sum
// through textChanged.
void TFR_SelectKala::ReadScale()
{
    const QString port = FDM_Tillery ? FDM_Tillery->ZavarPort.trimmed().toUpper() : u"COM1"_s;
    static const QStringList ports{u"COM1"_s, u"COM2"_s, u"COM3"_s, u"COM4"_s};
    // The position in the list plus one is the port number: "com3 " is trimmed and raised to
    // "COM3", found at index 2, and gives 3. A name outside the list gives 0 and the key does
    // nothing.
    const int number = int(ports.indexOf(port)) + 1;
    if (number == 0)
        return;
    // The scale's driver belongs to the devices; until it is there the cashier is told.
    if (!IsFormOperationRegistered(u"ReadScale"_s)) {
        SayFunctionNotAvailable();
        return;
    }
    const QVariant reading = CallFormOperation(u"ReadScale"_s, {number});
    if (reading.isNull())
        return; // no reading present
    CxQuantity->setText(QString::number(ScaleQuantity(reading.toDouble()), 'f', 3));
}

// Keeps the picked variant rows and the line's quantity in step when the dialog is left without
// OK. A new line's rows are deleted; an existing line whose rows no longer add up to its saved
// quantity holds the dialog open.
bool TFR_SelectKala::CanCloseWithoutOk()
{
    bool canClose = true;
    for (const VariantTexts& v : kVariants) {
        if (!v.deleteProcedure)
            continue;
        const bool carries = v.kind == LinePickerKind::Models ? SKala_Have_Model : SKala_Have_Exp;
        if (!carries)
            continue;
        if (RecordId == 0) {
            // A new line's rows chosen in this dialog go with it.
            RunServerCallOrThrow({kLineDialogForm,
                                  QString::fromLatin1(v.deleteProcedure),
                                  {{u"TmpHeader_id"_s, TmpFactorId},
                                   {u"TmpDetail_RowId"_s, 0},
                                   {u"A_Code"_s, S_ACode},
                                   {u"K_Code"_s, S_KCode}}});
            // Nothing is left to compare for a new line, as it has no saved quantity.
            continue;
        }
        const double chosen = shown3(chosenQuantity(v.kind));
        // Rows that still match the saved line allow the close, whatever has been typed into the
        // quantity box since.
        if (shown3(savedQuantity()) == chosen)
            continue;
        // With 5 saved and 3 picked, an entered 3 gets the text that also offers OK as a way out,
        // while an entered 4 gets the text that only asks for the old choice back.
        ShowInfoMessage(shown3(RequestedQuantity()) == chosen ? v.changedMatching : v.changedOther);
        canClose = false;
    }
    return canClose;
}

// Cancel, Escape and the window's close button all arrive here in a QDialog, and done then applies
// the close check to them.
void TFR_SelectKala::reject()
{
    done(QDialog::Rejected);
}

// The single gate for closing. When the check refuses, the base class is not called, so the dialog
// stays open with its values.
void TFR_SelectKala::done(int result)
{
    if (result != QDialog::Accepted && !m_closingWithOk && !CanCloseWithoutOk())
        return;
    m_closingWithOk = false;
    QDialog::done(result);
}

// Returns true for each key it has handled, so the box never sees it; the rest goes on to the base
// class.
bool TFR_SelectKala::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Lb_Pack1)
            ChooseUnit(1);
        else if (watched == Lb_Pack2)
            ChooseUnit(2);
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (key->key() == Qt::Key_F6) {
        KalaDesc->setFocus();
        return true;
    }
    if (watched == CxQuantity) {
        // Consumed here, so the slash switches the unit and never becomes part of the quantity.
        if (key->text() == u"/"_s) {
            ToggleUnit();
            return true;
        }
        if (key->key() == Qt::Key_F5) {
            ReadScale();
            return true;
        }
        if (enter) {
            // Enter skips boxes the cashier may not use: a disabled price, then a hidden discount.
            // With neither open to him it goes straight to the finishing chain.
            if (CxUnitPrice->isEnabled())
                CxUnitPrice->setFocus();
            else if (Panel6->isVisibleTo(this))
                CxTakhfif->setFocus();
            else
                FinishingChain();
            return true;
        }
    } else if (watched == CxUnitPrice && enter) {
        // isVisibleTo asks whether the panel itself was hidden, independent of whether the dialog
        // is on screen.
        if (Panel6->isVisibleTo(this))
            CxTakhfif->setFocus();
        else
            FinishingChain();
        return true;
    } else if (watched == CxTakhfif && enter) {
        FinishingChain();
        return true;
    } else if (watched == KalaDesc && enter) {
        // Goes straight to OK rather than through the chain; CheckValues opens a missing variant
        // choice by itself.
        OkClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
