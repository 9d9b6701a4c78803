/*
 * Takes the opening quantity and unit value of one item in one warehouse and posts them through a
 * temporary document on the server. The opener sets the item fields, then prepare creates the
 * document, whose id is kept in TmpId, and lists the warehouses on offer. Models, batches and
 * serials are picked under that id before any line exists, and a flag per variant records whether
 * its split adds up. SaveClick validates, adds the line, links the variants to it, dates the
 * document and posts it; a refused posting removes the line again. Every way out other than a
 * successful posting deletes the document.
 */
#include "UBYearKala_NE.h"

#include "base/Currency.h"
#include "base/SolarDate.h"
#include "core/data/DocumentKinds.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/LinePicker.h"
#include "server/core/Visibility.h"
#include "server/invoices/InvoiceIds.h"
#include "server/invoices/TmpInvoiceProcedures.h"
#include "server/stock/OpeningStock.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kBYearKalaNEForm = u"FBYearKala_NE"_s;

// Two codes count as success: BymPosted, and BymPostedCapitalLeft, where the stock was posted but
// the capital side was left open. SaveClick separates them again to choose the message.
const Refusals<>& sodoreByMojodiRefusals()
{
    using namespace server::stock;
    static const Refusals<> refusals{
        {{BymNotFirstYear, u"موجودي ابتداي دوره را فقط در سال مالي اول مي توان ثبت نمود"_s},
         {BymNoCapitalAccount, u"حساب سرمايه افتتاحيه به سيستم معرفي نشده است"_s},
         {BymNoOpeningBalanceAccount, u"کد حساب تراز افتتاحيه به سيستم معرفي نشده است"_s},
         {BymNoStockAccount, u"کد حساب موجودي ابتداي  دوه به سيستم معرفي نشده است"_s},
         {BymNoTmpHeader, u"شماره تمپ صحيح نيست"_s},
         {BymNothingToPost,
          u"هيچ موردي براي صدور وجود ندارد يعني اطلاحات اين کالا به درستي درون تمپ ذخيره نشده است"_s},
         {BymOpeningVoucherFinal, u"سند افتتاحيه قطعي شده است و نمي توان اطلاعاتي درون آن ذخيره کرد"_s},
         {BymAlreadyPosted, u"براي کالاي مورد نظر شما از قبل موجودي افتتاحيه ثبت شده است\r"
                            u"براي هر کالا در هر انبار ، تنها يکبار ميتوان موجودي افتتاحيه ثبت نمود"_s},
         {BymPostingFailed, u"خطا در انجام پروسه ثبت موجودي ابتداي دوره"_s},
         {BymHeldElsewhere, u"اين سند در ايستگاه ديگري باز است و در حال ويرايش مي باشد"_s}},
        QString(),
        [](int code) { return code == BymPosted || code == BymPostedCapitalLeft; }};
    return refusals;
}

QString postedText()
{
    return u"موجودي ابتداي دوره کالاي مورد نظر به درستي ثبت شد"_s;
}

// Starts with the normal success text, as the stock is posted in this case too, then says that
// with more than one investor the capital credit was not entered and the user has to add it to the
// opening voucher by hand.
QString capitalLeftText()
{
    return postedText() + u"\r"_s +
           u"اما به دليل وجود بيش از يک نفر به عنوان سرمايه گذار شرکت طرف بستانکار سرمايه "_s + u"\r"_s +
           u"در سند افتتاحيه ثبت نگرديده و سند افتتاحيه تراز نميباشد. لطفا طرف بستانکار سرمايه"_s + u"\r"_s +
           u"را خودتان در سند افتتاحيه درج نماييد"_s;
}

// The wide range replaces the spin box default, which ends at 99.99. It also allows negative
// input, which validate then rejects with a message of its own. No decimals are allowed at first;
// prepare raises this for the quantity where the item permits it.
QDoubleSpinBox* amountBox(QWidget* parent, const char* name)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(-1e15, 1e15);
    box->setDecimals(0);
    box->setGroupSeparatorShown(true);
    return box;
}

} // namespace

TFBYearKala_NE::TFBYearKala_NE(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TFBYearKala_NE"_s);
    setWindowTitle(u"ايجاد موجودي اوليه کالا در انبار"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* item = new QHBoxLayout;
    Label6 = new QLabel(this);
    Label6->setObjectName(u"Label6"_s);
    Label4 = new QLabel(this);
    Label4->setObjectName(u"Label4"_s);
    item->addWidget(Label6);
    item->addWidget(Label4, 1);
    layout->addLayout(item);

    auto* form = new QFormLayout;
    CbAnbar = new QComboBox(this);
    CbAnbar->setObjectName(u"CbAnbar"_s);
    form->addRow(u"انتخاب انبار :"_s, CbAnbar);
    LbAnbarCode = new QLabel(this);
    form->addRow(u"کد انبار انتخاي شده :"_s, LbAnbarCode);
    CxMojodi = amountBox(this, "CxMojodi");
    form->addRow(u"موجودي کالا در ابتداي دوره :"_s, CxMojodi);
    CxArzesh = amountBox(this, "CxArzesh");
    form->addRow(u"ارزش ريالي واحد کالا :"_s, CxArzesh);
    LbTotal = new QLabel(this);
    LbTotal->setObjectName(u"LbTotal"_s);
    form->addRow(u"کل ارزش ريالي ابتداي دوره :"_s, LbTotal);
    layout->addLayout(form);

    auto* variants = new QHBoxLayout;
    BtnModel = new QPushButton(u"F10=ورود طــــرح کالا "_s, this);
    BtnExp = new QPushButton(u"F11=ورود سري ساخت"_s, this);
    BtnSerial = new QPushButton(u"F12=ورود شماره سريال "_s, this);
    for (QPushButton* b : {BtnModel, BtnExp, BtnSerial}) {
        // Disabled until prepare has read which variants the item uses.
        b->setEnabled(false);
        variants->addWidget(b);
    }
    layout->addLayout(variants);
    auto* buttons = new QHBoxLayout;
    BtnSave = new QPushButton(u"ثبت  Ctrl+S"_s, this);
    BtnCancel = new QPushButton(u"انصراف  Esc"_s, this);
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnCancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(BtnModel, &QPushButton::clicked, this, [this] { ModelClick(); });
    connect(BtnExp, &QPushButton::clicked, this, [this] { ExpClick(); });
    connect(BtnSerial, &QPushButton::clicked, this, [this] { SerialClick(); });
    connect(BtnSave, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    // These shortcuts work even while the matching button is disabled, so each handler tests the
    // item's flag itself.
    addFormShortcut(this, QKeySequence(Qt::Key_F10), [this] { ModelClick(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F11), [this] { ExpClick(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F12), [this] { SerialClick(); });
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveClick(); });
    connect(CxMojodi, &QDoubleSpinBox::valueChanged, this, [this] { quantityChanged(); });
    connect(CxArzesh, &QDoubleSpinBox::valueChanged, this, [this] { updateTotal(); });
    // The activated signal comes from a user's choice only. The setCurrentIndex calls in prepare
    // and chooseWarehouse therefore neither re-enter this handler nor move the focus.
    connect(CbAnbar, &QComboBox::activated, this, [this](int index) {
        chooseWarehouse(CbAnbar->itemData(index).toString());
        CxMojodi->setFocus();
        CxMojodi->selectAll();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{CbAnbar, CxMojodi, CxArzesh})
        w->installEventFilter(this);
    updateTotal();
}

// Enter walks the entry: warehouse (once one is chosen), quantity, unit value, the save button.
bool TFBYearKala_NE::eventFilter(QObject* watched, QEvent* event)
{
    // A handled Enter is consumed with true, because otherwise it could reach QDialog and press a
    // button. Enter in the warehouse box with nothing chosen is passed on as usual.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == CbAnbar && !m_aCode.isEmpty()) {
                CxMojodi->setFocus();
                return true;
            }
            if (watched == CxMojodi) {
                CxArzesh->setFocus();
                return true;
            }
            if (watched == CxArzesh) {
                BtnSave->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// m_closing is set by a successful save and by CancelClick, which have already dealt with the
// document.
TFBYearKala_NE::~TFBYearKala_NE()
{
    // A dialog taken down without closing (its opener gone) still leaves no temporary document.
    if (!m_closing)
        dropTemporaryDocument();
}

// Runs once, though both the opener and showEvent call it; a second run would create a second
// temporary document and lose the id of the first. KalaCode must be set before.
void TFBYearKala_NE::prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    Label6->setText(KalaCode);
    Label4->setText(KalaName);
    TMSQuery item(ActiveYearConnection());
    item.setSqlText(uR"sql(
        SELECT Point_Flag, Model_Flag, Exp_Flag, Serial_flag FROM KalaId WHERE K_Code = :K)sql"_s);
    item.setParam(u"K"_s, KalaCode);
    item.open();
    const engine::ResultSet flags = item.rows();
    if (!flags.isEmpty()) {
        // A Point_Flag of 1 allows quantities such as 2.375; other items take whole numbers only.
        CxMojodi->setDecimals(flags.rows[0][0].toInt() == 1 ? 3 : 0);
        m_model = flags.rows[0][1].toInt() == 1;
        m_exp = flags.rows[0][2].toInt() == 1;
        m_serial = flags.rows[0][3].toInt() == 1;
    }
    BtnModel->setEnabled(m_model);
    BtnExp->setEnabled(m_exp);
    BtnSerial->setEnabled(m_serial);
    // A variant the item does not use counts as done from the start, so validate never asks for
    // it. One that it does use starts as not done.
    m_modelDone = !m_model;
    m_expDone = !m_exp;
    m_serialDone = !m_serial;
    // The serial entry creates serial numbers, as for a purchase.
    if (FDM1)
        FDM1->S_F_K = SF_KH;

    // The procedure's return value is the id of the new document, which the variant pickers, the
    // line, the posting and the clean-up all refer to.
    const CallOutcome made = RunServerCall({kBYearKalaNEForm, u"New_TmpHFactor;1"_s, {}});
    if (made.succeeded())
        TmpId = made.returnValue();

    // Warehouses below "900" the user may see and where the item has no opening stock yet.
    TMSQuery q(ActiveYearConnection());
    // Whether a warehouse still lacks opening stock is judged by the unit value being 0, not by
    // the quantity.
    q.setSqlText(uR"sql(
        SELECT I.A_Code, A.A_Name FROM Inventory I JOIN AnbarId A ON A.A_Code = I.A_Code
        WHERE I.K_Code = :K AND I.A_Code < '900' AND I.BYearArzesh = 0 AND )sql"_s +
                 server::core::visibleListCondition(u"Vi_Anbar"_s, u"I.A_Code"_s) + u" ORDER BY I.A_Code"_s);
    // The visibility condition brings parameters of its own; they come back in one set with K, and
    // all of them are bound in the loop.
    const engine::Params params = server::core::visibilityParams(CurrentUserCode, {{u"K"_s, KalaCode}});
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    m_anbars = q.rows();
    // The combo is filled in the order of m_anbars and must stay so: pickVariants uses the combo
    // index to look up the warehouse name there. The code is stored as item data for findData.
    CbAnbar->clear();
    for (const engine::Row& r : m_anbars.rows)
        CbAnbar->addItem(r[1].toString() + u"  "_s + r[0].toString(), r[0]);
    // A combo box selects its first item by itself when filled. Clearing that keeps the display in
    // step with m_aCode, so a warehouse never looks chosen when it is not.
    CbAnbar->setCurrentIndex(-1);
    // With a single candidate there is nothing to choose, and showEvent then starts at the
    // quantity.
    if (m_anbars.rowCount() == 1)
        chooseWarehouse(m_anbars.rows[0][0].toString());
}

void TFBYearKala_NE::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Has to come before the focus choice below, since it may already have picked the warehouse.
    prepare();
    if (!m_aCode.isEmpty()) {
        CxMojodi->setFocus();
    } else {
        CbAnbar->setFocus();
        CbAnbar->showPopup();
    }
}

// Keeps m_aCode, the combo and the code label in agreement. For a code not in the list findData
// gives -1: the combo goes blank, the label and m_aCode are emptied, and validate will ask for a
// warehouse.
void TFBYearKala_NE::chooseWarehouse(const QString& aCode)
{
    m_aCode = aCode;
    const int index = CbAnbar->findData(aCode);
    CbAnbar->setCurrentIndex(index);
    LbAnbarCode->setText(index >= 0 ? aCode : QString());
    if (index < 0)
        m_aCode.clear();
}

// Converts the entered rials to Currency's integer form, counted in units of 1/Scale. Rounding
// keeps a product that lands just under a whole number from losing a unit.
QVariant TFBYearKala_NE::unitValue() const
{
    return QVariant::fromValue(Currency::fromRaw(std::llround(CxArzesh->value() * Currency::Scale)));
}

// Accepts a Currency or a plain integer, and the integer is taken as already scaled, not as rials.
// The box has no decimals, so a fraction of a rial is rounded away on display.
void TFBYearKala_NE::setUnitValue(const QVariant& money)
{
    const qint64 raw =
        money.userType() == qMetaTypeId<Currency>() ? money.value<Currency>().raw() : money.toLongLong();
    CxArzesh->setValue(double(raw) / Currency::Scale);
}

// The box rounds to its current decimals, which are 0 until prepare has run: 12.375 set before
// that becomes 12.
void TFBYearKala_NE::setQuantity(double qty)
{
    CxMojodi->setValue(qty);
}

// The fraction is dropped, not rounded: 2.375 units at 1001 make 2377.375 and give 2377.
qint64 TFBYearKala_NE::totalRials() const
{
    return std::llround(std::trunc(CxMojodi->value() * CxArzesh->value()));
}

void TFBYearKala_NE::updateTotal()
{
    LbTotal->setText(QLocale(QLocale::English).toString(totalRials()));
}

// Connected to valueChanged, so it also runs for setQuantity, but not when the same number is
// entered again. If 10 was split as 6 and 4 and the quantity becomes 12, the old split no longer
// fits and saving is blocked until it is picked anew.
void TFBYearKala_NE::quantityChanged()
{
    updateTotal();
    // A new quantity needs its split again.
    m_modelDone = !m_model;
    m_expDone = !m_exp;
    m_serialDone = !m_serial;
}

// The pickers compare the split with the requested quantity, so a positive one has to be there
// first.
bool TFBYearKala_NE::quantityChosen()
{
    if (CxMojodi->value() > 0)
        return true;
    ShowInfoAndFocus(u"لطفا\" ابتدا تعداد موجودي ابتداي دوره را تعيين نماييد"_s, CxMojodi);
    return false;
}

// Opens the picker for one kind of variant and records in that kind's flag whether the split
// matches the quantity.
void TFBYearKala_NE::pickVariants(Variant kind)
{
    if (!quantityChosen())
        return;
    LinePickRequest r;
    r.kind = kind == Variant::Models    ? LinePickerKind::Models
             : kind == Variant::Batches ? LinePickerKind::Batches
                                        : LinePickerKind::Serials;
    // The picks are tied to the temporary document, since its line is only added on saving.
    r.header = TmpId;
    r.lineRowId = RecordId;
    r.anbarCode = m_aCode;
    r.anbarName = CbAnbar->currentIndex() >= 0
                      ? m_anbars.rows.value(CbAnbar->currentIndex()).value(1).toString()
                      : QString();
    r.kalaCode = KalaCode;
    r.kalaName = KalaName;
    r.requested = CxMojodi->value();
    r.decimals = CxMojodi->decimals();
    r.documentKind = SF_KH;
    r.page = LinePickPage::New;
    r.owner = this;
    // A reference to the flag that belongs to the kind, so the assignments below change the member
    // itself.
    bool& done = kind == Variant::Models ? m_modelDone : kind == Variant::Batches ? m_expDone : m_serialDone;
    // Cleared before the picker opens: leaving it without confirming means the split is not done,
    // even if an earlier one was complete. A confirmed split of 8 for a quantity of 10 leaves it
    // false too.
    done = false;
    const LinePickAnswer a = PickLineVariants(r);
    if (a.confirmed)
        done = a.addsUp;
}

void TFBYearKala_NE::ModelClick()
{
    if (m_model)
        pickVariants(Variant::Models);
}

void TFBYearKala_NE::ExpClick()
{
    if (m_exp)
        pickVariants(Variant::Batches);
}

void TFBYearKala_NE::SerialClick()
{
    if (m_serial)
        pickVariants(Variant::Serials);
}

// Stops at the first problem, reports it and moves the user to where it can be put right. Variants
// come last because their picker needs the quantity checked above.
bool TFBYearKala_NE::validate()
{
    if (m_aCode.isEmpty()) {
        ShowInfoAndFocus(u"انبار مورد نظر را انتخاب نماييد"_s, CbAnbar);
        CbAnbar->showPopup();
        return false;
    }
    if (CxMojodi->value() == 0) {
        ShowInfoAndFocus(u"لطفا\" تعداد يا مقدار کالا در ابتداي دوره را وارد نماييد"_s, CxMojodi);
        CxMojodi->selectAll();
        return false;
    }
    if (CxMojodi->value() < 0) {
        ShowInfoAndFocus(u"مقدار موجودي ابتداي دوره نمي توان کوچکتر از صفر باشد"_s, CxMojodi);
        return false;
    }
    if (!(CxArzesh->value() > 0)) {
        ShowInfoAndFocus(u"ميانگين ارزش کالا در ابتداي دوره را بطور صحيح وارد نماييد"_s, CxArzesh);
        CxArzesh->selectAll();
        return false;
    }
    // Opens the picker straight away but still returns false, even if the split is completed
    // there; the user has to save again.
    if (!m_modelDone) {
        ShowInfoMessage(u"طرح هاي انتخاب شده صحيح نيست"_s);
        ModelClick();
        return false;
    }
    if (!m_expDone) {
        ShowInfoMessage(u"تاريخ انقضاهاي انتخاب شده صحيح نيست"_s);
        ExpClick();
        return false;
    }
    if (!m_serialDone) {
        ShowInfoMessage(u"سريال هاي انتخاب شده صحيح نيست"_s);
        SerialClick();
        return false;
    }
    return true;
}

// The order matters: the line must exist before variants can be linked to its id, and both links
// and date must be in place before the posting, which consumes the document.
void TFBYearKala_NE::SaveClick()
{
    if (!validate())
        return;
    if (AskMessage(u"آيا از اينکه براي کالاي مورد نظر شما موجودي افتتاحيه ايجاد شود اطمينان داريد\r"
                   u"موجودي افتتاحيه در سند افتتاحيه ثبت شده و قابل اصلاح نمي باشد"_s,
                   MsgWarning, MbYesNo) != MrYes)
        return;
    const double qty = CxMojodi->value();
    // Id_NIR goes in as 0 and comes back as the row id of the new line. The package count is
    // worked out from the quantity and K_NuInBox; discount, tax, duty and the other amounts are
    // zero for opening stock.
    const CallOutcome line = RunServerCall({kBYearKalaNEForm,
                                            u"N_TmpBill_Record;1"_s,
                                            {{u"Tmp_Id"_s, TmpId},
                                             {u"A_Code"_s, m_aCode},
                                             {u"K_Code"_s, KalaCode},
                                             {u"K_Desc"_s, QVariant()},
                                             {u"K_Qty"_s, qty},
                                             {u"K_Qty2"_s, server::invoices::packageCount(qty, K_NuInBox)},
                                             {u"Price"_s, unitValue()},
                                             {u"Takhfif"_s, QVariant::fromValue(Currency())},
                                             {u"K_Profit"_s, QVariant::fromValue(Currency())},
                                             {u"K_Tax"_s, QVariant::fromValue(Currency())},
                                             {u"K_Duty"_s, QVariant::fromValue(Currency())},
                                             {u"Hazineh"_s, QVariant::fromValue(Currency())},
                                             {u"Id_NIR"_s, 0.0},
                                             {u"K_Height"_s, 0},
                                             {u"K_Width"_s, 0},
                                             {u"K_Weight"_s, 0},
                                             {u"K_Num"_s, 0},
                                             {u"KAward_PId"_s, QVariant()}}});
    if (!line.succeeded()) {
        if (!line.text.isEmpty())
            ShowInfoMessage(line.text);
        return;
    }
    if (line.returnValue() == server::invoices::TmpLineRefused) {
        ShowInfoMessage(u"Error In Insert Record To Temp Factor to save B Year Mojodi"_s);
        return;
    }
    const double rowId = line.output(u"Id_NIR"_s).toDouble();
    // A line beyond the limit could not carry its variant rows: it goes back and nothing is posted.
    if (line.returnValue() == server::invoices::TmpLineIdExhausted ||
        server::invoices::lineRowIdBeyondLimit(rowId)) {
        // Only the answer TmpLineAdded means a line was stored, so only then is there one to take
        // back.
        if (line.returnValue() == server::invoices::TmpLineAdded)
            removeAttemptLine(rowId);
        ShowInfoMessage(u"Record Id Is Greater From Two Milyard. Please Empty TmpDetail"_s);
        return;
    }
    if (line.returnValue() != server::invoices::TmpLineAdded)
        return;
    // The variant rows were stored before the line had an id. Each call hands over that id as
    // parent for one kind, found by document, warehouse and item. All three run whichever variants
    // the item uses.
    for (const char* attach :
         {"Set_TmpModelRowId_ToParent;1", "Set_TmpExpRowId_ToParent;1", "Set_TmpSerialRowId_ToParent;1"})
        RunServerCall({kBYearKalaNEForm,
                       QString::fromLatin1(attach),
                       {{u"TmpHeader_id"_s, TmpId},
                        {u"A_Code"_s, m_aCode},
                        {u"K_Code"_s, KalaCode},
                        {u"Parent_RowId"_s, rowId}}});
    TMSQuery date(ActiveYearConnection());
    date.setSqlText(uR"sql(UPDATE TmpHFactor SET Tarikh_faktor = :D WHERE Id = :Id)sql"_s);
    // Opening stock is dated to the first day of the financial year; today's date stands in when
    // that day is not known.
    date.setParam(u"D"_s, FDM0 && FDM0->BeginYearDate.isValid() ? DateToSolarStr(FDM0->BeginYearDate)
                                                                : DateToSolarStr(QDate::currentDate()));
    date.setParam(u"Id"_s, TmpId);
    date.execSql();

    const Outcome<NoFocus> posted =
        CallServer({kBYearKalaNEForm,
                    u"Sodore_BY_Mojodi;1"_s,
                    {{u"TmpId"_s, TmpId}, {u"SBYM_Kind"_s, true}, {u"User_Code"_s, CurrentUserCode}}},
                   sodoreByMojodiRefusals());
    // TmpId is zeroed and m_closing set before done, so neither a later clean-up nor the
    // destructor asks the server to delete a document that is gone.
    if (posted.succeeded()) {
        ShowInfoMessage(posted.returnValue() == server::stock::BymPostedCapitalLeft ? capitalLeftText()
                                                                                    : postedText());
        // The posting took the temporary document with it.
        TmpId = 0;
        m_closing = true;
        done(1);
        return;
    }
    // The attempt's line goes back, its variants kept for the next attempt.
    removeAttemptLine(rowId);
    if (!posted.text.isEmpty())
        ShowInfoMessage(posted.text);
    // Closes the dialog when the server says this item already has opening stock in the warehouse.
    // The failed() test makes sure the code is an answer and not left from a call that went wrong.
    if (posted.returnValue() == server::stock::BymAlreadyPosted && !posted.failed())
        CancelClick();
}

void TFBYearKala_NE::removeAttemptLine(double rowId)
{
    RunServerCall(
        {kBYearKalaNEForm, u"Del_BY_TmpLine;1"_s, {{u"TmpHeader_id"_s, TmpId}, {u"RowID"_s, qint64(rowId)}}});
}

// Does nothing when there is no document, and clears TmpId afterwards, so repeated calls are
// harmless. Without FDM1 no server call is attempted.
void TFBYearKala_NE::dropTemporaryDocument()
{
    if (TmpId == 0 || !FDM1)
        return;
    // The header goes with its lines and every variant row in the one call.
    RunServerCall({kBYearKalaNEForm, u"Del_TmpHFactor;1"_s, {{u"Id"_s, TmpId}}});
    TmpId = 0;
}

// Ends with result 2, where a successful posting ends with 1. Setting m_closing tells the
// destructor that the clean-up is done.
void TFBYearKala_NE::CancelClick()
{
    dropTemporaryDocument();
    m_closing = true;
    done(2);
}

// QDialog sends Esc and the window's close button here. Going through CancelClick deletes the
// document at once and gives the same result as the cancel button.
void TFBYearKala_NE::reject()
{
    CancelClick();
}

} // namespace goods
