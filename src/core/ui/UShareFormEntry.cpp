/*
 * Builds the small entry pages of the shared dialog, from account and unit names to stock-taking
 * headers and formula lines. A page is built on its first selection, may be prefilled by the
 * caller, gets its focus and any start values when shown, and ends in acceptClick(), which
 * normally refuses with a message or closes the form with 1. Start values set in FormShow()
 * replace what the caller put in before, as with the proforma's date and payment choice. Two pages
 * read a list through the year connection and offer only a blank entry without one. Keys special
 * to a page are caught in eventFilter() and enterPressed() overrides.
 */
#include "UShareFormEntry.h"
#include "UShareFormWidgets.h"

#include "Dialogs.h"
#include "InputBoxes.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{
using shareform::caption;
using shareform::textBox;

// A new account in this year would be missing from the next one, which was already made from it.
const QString kNextYearExists = u"سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه "
                                "ايراد در هنگام انتقال اطلاعات به سال مالي آتي\r\n"
                                "ايجاد حساب در اين سال غير ممکن مي باشد"_s;
const QString kInvalidDate = u"لطفاً يک تاريخ صحيح وارد نماييد"_s;
} // namespace

// ---- Cash box, expense, income ----------------------------------------------------------------------

ShareAccountPage::ShareAccountPage(TFShareForm& form, int pageIndex, const QString& suffix,
                                   const QString& missingName, bool withBalance)
    : ShareFormPage(form, pageIndex), m_missingName(missingName)
{
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    // The code is a caption, not a box: it is shown to the user but cannot be typed, and it has no
    // place in the Enter chain. The suffix makes the object names differ between the account
    // pages, as in CODE_SANDOGH and CODE_HAZINEH.
    CODE = caption(this, {}, u"CODE_"_s + suffix);
    NAME = textBox(this, u"NAME_"_s + suffix, 50);
    NAME->setAlignment(Qt::AlignRight);
    NOTE = textBox(this, u"NOTE_"_s + suffix, 50);
    fields->addRow(caption(this, u"کد :"_s), CODE);
    fields->addRow(caption(this, u"نام :"_s), NAME);
    fields->addRow(caption(this, u"توضيحات :"_s), NOTE);
    QList<QWidget*> chain{NAME, NOTE};
    // The balance box exists only on pages that ask for it, so any other use of BYMOJODY has to
    // allow for null, as FormShow() does.
    if (withBalance) {
        BYMOJODY = new AmountEdit(this);
        BYMOJODY->setObjectName(u"BYMOJODY_"_s + suffix);
        // Lets eventFilter() see the keys before the amount box does, which the handling of minus
        // and plus depends on.
        BYMOJODY->installEventFilter(this);
        fields->addRow(caption(this, u"موجودي افتتاحيه :"_s), BYMOJODY);
        fields->addRow(caption(this, u"موجودی افتتاحیه بصورت خوردکار در سند افتتاحیه ثبت می گردد."_s));
        chain << BYMOJODY;
    }
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    // With false, Enter in the last box moves to the accept button and does not press it, so
    // saving takes a second Enter.
    setEnterChain(chain, false);
}

// Without FDM0 the balance counts as editable. When it is disabled, Enter passes over it and goes
// from the note to the accept button.
void ShareAccountPage::FormShow()
{
    NAME->setFocus();
    // The opening balance belongs to the first year only: later years carry it from the year before.
    if (BYMOJODY)
        BYMOJODY->setEnabled(!FDM0 || FDM0->ThisYearIsFirst);
}

void ShareAccountPage::acceptClick()
{
    if (NAME->text().trimmed().isEmpty()) {
        refuse(m_missingName, NAME);
        return;
    }
    // Tested after the name, so an empty name is reported first. Nothing typed on the page could
    // lift this refusal, so the form does not stay open: it closes with 2, and the caller sees a
    // cancel and creates no account.
    if (ActiveYearCloseFlags.testFlag(YearCloseFlag::Create_Next_Year)) {
        ShowInfoMessage(kNextYearExists);
        form().done(MrShareCancel);
        return;
    }
    acceptForm();
}

// Only the name counts: with an empty name Esc closes without a question, even if a note or a
// balance was typed.
QString ShareAccountPage::closeCheckText() const
{
    return NAME->text();
}

// Filters the amount box only and leaves other boxes and keys, Enter among them, to the base
// class. On pages without a balance BYMOJODY is null and never equals a watched object.
bool ShareAccountPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BYMOJODY && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == QLatin1String("-"))
            return true; // an opening balance is never negative
        // Each plus multiplies by 1000: 25 becomes 25000, and a second plus makes it 25000000. The
        // key is consumed even when the result overflows, so the sign never reaches the box.
        if (key->text() == QLatin1String("+")) {
            // A quick way to type thousands; an amount beyond the range stays as it was.
            try {
                BYMOJODY->setValue(BYMOJODY->value() * 1000);
            } catch (const CurrencyOverflow&) {
            }
            return true;
        }
    }
    return ShareFormPage::eventFilter(watched, event);
}

// The only one of the three account pages built with the opening balance.
Tb_Sandogh::Tb_Sandogh(TFShareForm& form)
    : ShareAccountPage(form, PageIndex, u"SANDOGH"_s, u"نام صندوق جديد را وارد کنيد؟"_s, true)
{
    setObjectName(u"Tb_Sandogh"_s);
}

// Built without a balance, so BYMOJODY stays null here and on the page below.
Tb_Hazineh::Tb_Hazineh(TFShareForm& form)
    : ShareAccountPage(form, PageIndex, u"HAZINEH"_s, u"نام هزينه جديد را وارد کنيد؟"_s, false)
{
    setObjectName(u"Tb_Hazineh"_s);
}

Tb_Daramad::Tb_Daramad(TFShareForm& form)
    : ShareAccountPage(form, PageIndex, u"DARAMAD"_s, u"نام درآمد جديد را وارد کنيد؟"_s, false)
{
    setObjectName(u"Tb_Daramad"_s);
}

// ---- Counting unit ----------------------------------------------------------------------------------

Tb_Unit::Tb_Unit(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_Unit"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    NAME_UNIT = textBox(this, u"NAME_UNIT"_s, 50);
    RzRadioButton1 = new QRadioButton(u"اين واحد کالا اعشار پذير نمي باشد"_s, this);
    RzRadioButton1->setObjectName(u"RzRadioButton1"_s);
    RzRadioButton2 = new QRadioButton(u"اين واحد کالا اعشار پذير است"_s, this);
    RzRadioButton2->setObjectName(u"RzRadioButton2"_s);
    // A new unit starts as one without decimals; the user has to choose the other kind.
    RzRadioButton1->setChecked(true);
    Cx_TaxCode = textBox(this, u"Cx_TaxCode"_s, 100);
    fields->addRow(caption(this, u"نام واحد :"_s), NAME_UNIT);
    fields->addRow(RzRadioButton1);
    fields->addRow(RzRadioButton2);
    fields->addRow(caption(this, u"شناسه واحد در سامانه مودیان :"_s), Cx_TaxCode);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    // The radio buttons are left out of the chain, so Enter goes straight from the name to the tax
    // code and then to the accept button.
    setEnterChain({NAME_UNIT, Cx_TaxCode}, false);
}

void Tb_Unit::FormShow()
{
    NAME_UNIT->setFocus();
}

// Only the name is required. The tax code may stay empty, and the caller then gets an empty text
// with result 1.
void Tb_Unit::acceptClick()
{
    if (NAME_UNIT->text().trimmed().isEmpty()) {
        refuse(u"نام واحد جديد را وارد کنيد؟"_s, NAME_UNIT);
        return;
    }
    acceptForm();
}

QString Tb_Unit::closeCheckText() const
{
    return NAME_UNIT->text();
}

// ---- Service goods group ----------------------------------------------------------------------------

Tb_GroupS::Tb_GroupS(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_GroupS"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    Name_GroupS = textBox(this, u"Name_GroupS"_s, 60);
    fields->addRow(caption(this, u"نام گروه :"_s), Name_GroupS);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    // The chain has a single box and keeps the default end, so one Enter after the name presses
    // accept.
    setEnterChain({Name_GroupS});
}

void Tb_GroupS::FormShow()
{
    Name_GroupS->setFocus();
}

void Tb_GroupS::acceptClick()
{
    if (Name_GroupS->text().trimmed().isEmpty()) {
        refuse(u"نام گروه كالاي خدماتي را وارد کنيد؟"_s, Name_GroupS);
        return;
    }
    acceptForm();
}

QString Tb_GroupS::closeCheckText() const
{
    return Name_GroupS->text();
}

// ---- Proforma terms ---------------------------------------------------------------------------------

Tb_PreFactor::Tb_PreFactor(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_PreFactor"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    cxTextEdit1 = textBox(this, u"cxTextEdit1"_s, 59);
    cxTextEdit1->setLayoutDirection(Qt::RightToLeft);
    cxTextEdit4 = textBox(this, u"cxTextEdit4"_s, 14);
    cxTextEdit4->setLayoutDirection(Qt::LeftToRight);
    cxTextEdit2 = textBox(this, u"cxTextEdit2"_s, 100);
    cxTextEdit2->setLayoutDirection(Qt::RightToLeft);
    cxTextEdit3 = textBox(this, u"cxTextEdit3"_s, 99);
    cxTextEdit3->setLayoutDirection(Qt::RightToLeft);
    RzCash = new QRadioButton(u"بصورت نقدي"_s, this);
    RzCash->setObjectName(u"RzCash"_s);
    RzCredit = new QRadioButton(u"بصورت مدتي تا"_s, this);
    RzCredit->setObjectName(u"RzCredit"_s);
    // The ids 0 for cash and 1 for credit are the same numbers that paymentChoice() returns and
    // setPaymentChoice() takes; change them together.
    RzRadioGroup1 = new QButtonGroup(this);
    RzRadioGroup1->setObjectName(u"RzRadioGroup1"_s);
    RzRadioGroup1->addButton(RzCash, 0);
    RzRadioGroup1->addButton(RzCredit, 1);
    cxSpinEdit1 = new QSpinBox(this);
    cxSpinEdit1->setObjectName(u"cxSpinEdit1"_s);
    // The days of credit can be neither zero nor more than 300, so acceptClick() needs no check of
    // them.
    cxSpinEdit1->setRange(1, 300);
    cxSpinEdit1->setValue(1);
    PreFactor_Date = new ShareDateEdit(this);
    PreFactor_Date->setObjectName(u"PreFactor_Date"_s);
    cxDesc = new QPlainTextEdit(this);
    cxDesc->setObjectName(u"cxDesc"_s);
    Label12 = caption(this, u"تاريخ اعتبار :"_s, u"Label12"_s);
    Label19 = caption(this, u"شرايط ضمانت کالا :"_s, u"Label19"_s);
    fields->addRow(caption(this, u"نام مشتري :"_s), cxTextEdit1);
    fields->addRow(caption(this, u"تلفن :"_s), cxTextEdit4);
    fields->addRow(caption(this, u"آدرس :"_s), cxTextEdit2);
    fields->addRow(Label19, cxTextEdit3);
    auto* payment = new QHBoxLayout;
    payment->addWidget(RzCash);
    payment->addWidget(RzCredit);
    payment->addWidget(cxSpinEdit1);
    payment->addWidget(caption(this, u"روز"_s));
    fields->addRow(caption(this, u"نحوه پرداخت :"_s), payment);
    fields->addRow(Label12, PreFactor_Date);
    fields->addRow(caption(this, u"توضيحات :"_s), cxDesc);
    layout->addLayout(fields);
    addButtons(layout);
    // A switch fires this for both buttons, the one going off and the one going on. The handler
    // ignores its arguments and asks RzCredit, so the last call leaves the days box in the right
    // state.
    connect(RzRadioGroup1, &QButtonGroup::idToggled, this,
            [this](int, bool) { cxSpinEdit1->setEnabled(RzCredit->isChecked()); });
    // Neither button is checked until this call, which also disables the days box.
    setPaymentChoice(0);
    cxTextEdit2->installEventFilter(this);
    // The description is left out because Enter has to start a new line in it; it is reached by
    // Tab or the mouse.
    setEnterChain(
        {cxTextEdit1, cxTextEdit4, cxTextEdit2, cxTextEdit3, RzCash, RzCredit, cxSpinEdit1, PreFactor_Date},
        false);
}

int Tb_PreFactor::paymentChoice() const
{
    return RzCredit->isChecked() ? 1 : 0;
}

// Any item other than 1 selects cash. The days box is set here as well because no toggle fires
// when the button was already checked.
void Tb_PreFactor::setPaymentChoice(int item)
{
    (item == 1 ? RzCredit : RzCash)->setChecked(true);
    cxSpinEdit1->setEnabled(item == 1);
}

// Puts the payment back to cash and the date to three days from today on every showing, so a
// caller's earlier setting of either is lost. The focus starts on the address, past the customer's
// name and phone.
void Tb_PreFactor::FormShow()
{
    setPaymentChoice(0);
    PreFactor_Date->setText(DateToSolarStr(QDate::currentDate().addDays(3)));
    cxTextEdit2->setFocus();
}

// The plain chain would step from RzCash to RzCredit. Here Enter confirms the choice made: on cash
// it goes to the date and passes over the days box, on credit it goes to the days and from there
// by the chain to the date.
void Tb_PreFactor::enterPressed(QWidget* from)
{
    // From the payment choice: the days when on credit, else the date.
    if (from == RzCash || from == RzCredit) {
        (RzCredit->isChecked() ? static_cast<QWidget*>(cxSpinEdit1) : PreFactor_Date)->setFocus();
        return;
    }
    if (from == PreFactor_Date) {
        acceptButton()->setFocus();
        return;
    }
    ShareFormPage::enterPressed(from);
}

// The focus starts on the address, so Up is the short way back to the name. Returning true ends
// the handling of the key there.
bool Tb_PreFactor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cxTextEdit2 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Up) {
        cxTextEdit1->setFocus();
        return true;
    }
    return ShareFormPage::eventFilter(watched, event);
}

// The validity date is the only input checked; name, phone and address may all be empty on result
// 1.
void Tb_PreFactor::acceptClick()
{
    if (!IsValidSolarDate(PreFactor_Date->dateText())) {
        refuse(kInvalidDate, PreFactor_Date);
        return;
    }
    acceptForm();
}

QString Tb_PreFactor::closeCheckText() const
{
    return cxTextEdit1->text();
}

// ---- Invoice kind and number ------------------------------------------------------------------------

TB_SelectFactor::TB_SelectFactor(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"TB_SelectFactor"_s);
    auto* layout = new QVBoxLayout(this);
    auto* kinds = new QGridLayout;
    // Every button gets the page as parent, and that alone makes the four exclusive; no button
    // group is involved.
    auto radio = [this](const QString& text, const QString& name) {
        auto* r = new QRadioButton(text, this);
        r->setObjectName(name);
        return r;
    };
    Rz_Kh = radio(u"خريد"_s, u"Rz_Kh"_s);
    Rz_BKh = radio(u"برگشت از خريد"_s, u"Rz_BKh"_s);
    Rz_BFo = radio(u"برگشت از فروش"_s, u"Rz_BFo"_s);
    Rz_Fo = radio(u"فروش"_s, u"Rz_Fo"_s);
    Rz_Kh->setChecked(true);
    kinds->addWidget(Rz_Kh, 0, 0);
    kinds->addWidget(Rz_BKh, 0, 1);
    kinds->addWidget(Rz_Fo, 1, 0);
    kinds->addWidget(Rz_BFo, 1, 1);
    NuFactor = textBox(this, u"NuFactor"_s, 0);
    NuFactor->setLayoutDirection(Qt::LeftToRight);
    // Typing is limited to digits, but the pattern also matches an empty text, so acceptClick()
    // still has to test for that. The box owns the validator.
    NuFactor->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), NuFactor));
    layout->addLayout(kinds);
    auto* fields = new QFormLayout;
    fields->addRow(caption(this, u"شماره فاكتور :"_s), NuFactor);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    setEnterChain({Rz_Kh, Rz_BKh, Rz_BFo, Rz_Fo, NuFactor});
}

// Enter on any kind goes straight to the number and not through the other radio buttons, and Enter
// in the number accepts. The order within the chain therefore has no effect on this page.
void TB_SelectFactor::enterPressed(QWidget* from)
{
    if (from == NuFactor)
        acceptClick();
    else
        NuFactor->setFocus();
}

// The buttons are exclusive, so the order of the tests does not matter. Purchase is the fallback
// and needs no test of its own.
SelectedFactorKind TB_SelectFactor::kind() const
{
    if (Rz_BKh->isChecked())
        return SelectedFactorKind::BKh;
    if (Rz_BFo->isChecked())
        return SelectedFactorKind::BFo;
    if (Rz_Fo->isChecked())
        return SelectedFactorKind::Fo;
    return SelectedFactorKind::Kh;
}

// The number is handed over as text and only has to be non-empty, so "0" and "007" both pass.
void TB_SelectFactor::acceptClick()
{
    if (NuFactor->text().isEmpty()) {
        refuse(u"لطفا شماره فاكتور مورد نظر خود را وارد كنيد "_s, NuFactor);
        return;
    }
    acceptForm();
}

// ---- Customer region --------------------------------------------------------------------------------

Tb_GuyRegion_NE::Tb_GuyRegion_NE(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_GuyRegion_NE"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption(this, u"ایجاد ناحیه بندي مسير مشتريان"_s, u"Panel_Region"_s));
    auto* fields = new QFormLayout;
    Cx_RName = textBox(this, u"Cx_RName"_s, 0);
    L_ParentRegion = new QComboBox(this);
    L_ParentRegion->setObjectName(u"L_ParentRegion"_s);
    E_RDsec = textBox(this, u"E_RDsec"_s, 0);
    fields->addRow(caption(this, u"نام ناحيه :"_s), Cx_RName);
    fields->addRow(caption(this, u"ناحيه بالاتر :"_s), L_ParentRegion);
    fields->addRow(caption(this, u"توضيحات :"_s), E_RDsec);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    setEnterChain({Cx_RName, L_ParentRegion, E_RDsec}, false);
    // MSRegion stays null without a year connection, and FormShow() tests for that. The page is
    // the query's parent and frees it. Only the SQL text is set here; nothing is read until the
    // page is shown.
    if (TMSConnection* connection = form.yearConnection()) {
        MSRegion = new TMSQuery(*connection, this);
        MSRegion->setObjectName(u"MSRegion"_s);
        MSRegion->setSqlText(u"select * From Guy_Region"_s);
    }
}

void Tb_GuyRegion_NE::FormShow()
{
    L_ParentRegion->clear();
    // Row 0 stands for "no parent region" and carries a null value, which parentRegionId() then
    // returns. setParentRegionId() relies on it being first.
    L_ParentRegion->addItem(QString(), QVariant());
    if (MSRegion) {
        // Closing first makes open() run the query again, so regions added since the last showing
        // appear in the list.
        MSRegion->close();
        MSRegion->open();
        for (MSRegion->first(); !MSRegion->eof(); MSRegion->next())
            L_ParentRegion->addItem(MSRegion->fieldByName(u"GR_Name"_s).asString(),
                                    MSRegion->fieldByName(u"GR_Id"_s).asInteger());
    }
    // Has to follow the filling, since the id can only be found among loaded rows. It restores the
    // id last given by the caller, not a choice the user made in an earlier showing.
    setParentRegionId(m_wantedParent);
    Cx_RName->setFocus();
}

QVariant Tb_GuyRegion_NE::parentRegionId() const
{
    return L_ParentRegion->currentData();
}

void Tb_GuyRegion_NE::setParentRegionId(const QVariant& id)
{
    // Kept for FormShow, which fills the list: a caller editing a region sets it before showing.
    m_wantedParent = id;
    // A null id and an id not in the list both end at the blank row. With rows blank, 3 and 7, id
    // 7 gives index 2, while id 9 gives -1 and so 0. toInt() lets an id held as text match the
    // integers stored in the list.
    const int at = id.isNull() ? 0 : L_ParentRegion->findData(id.toInt());
    L_ParentRegion->setCurrentIndex(at < 0 ? 0 : at);
}

void Tb_GuyRegion_NE::acceptClick()
{
    if (Cx_RName->text().trimmed().isEmpty()) {
        refuse(u"نام ناحيه را وارد نمائيد."_s, Cx_RName);
        return;
    }
    acceptForm();
}

// ---- Outlet stock-taking header ---------------------------------------------------------------------

Tb_StockTacking::Tb_StockTacking(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"tb_stocktacking"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    CX_StockDate = new ShareDateEdit(this);
    CX_StockDate->setObjectName(u"CX_StockDate"_s);
    Cx_StockNum = textBox(this, u"Cx_StockNum"_s, 9);
    Cx_StockNum->setLayoutDirection(Qt::LeftToRight);
    // The minus sign is let through on purpose: Cx_StockNumChange() can then answer it with a
    // message, where a digits-only pattern would just swallow the key.
    Cx_StockNum->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"-?[0-9]*"_s), Cx_StockNum));
    LookupAnbar = new QComboBox(this);
    LookupAnbar->setObjectName(u"LookupAnbar"_s);
    LookupAnbar->setLayoutDirection(Qt::RightToLeft);
    L_ACode = caption(this, {}, u"L_ACode"_s);
    Cx_WareHouseman1 = textBox(this, u"Cx_WareHouseman1"_s, 0);
    Cx_WareHouseman2 = textBox(this, u"Cx_WareHouseman2"_s, 0);
    fields->addRow(caption(this, u"تاريخ شروع :"_s), CX_StockDate);
    fields->addRow(caption(this, u"شماره انبارگرداني :"_s), Cx_StockNum);
    auto* warehouse = new QHBoxLayout;
    warehouse->addWidget(LookupAnbar, 1);
    warehouse->addWidget(L_ACode);
    fields->addRow(caption(this, u"انبار :"_s), warehouse);
    fields->addRow(caption(this, u"شمارشگر اول :"_s), Cx_WareHouseman1);
    fields->addRow(caption(this, u"شمارشگر دوم :"_s), Cx_WareHouseman2);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    // textEdited fires for the user's typing only. The handler itself calls setText() to restore
    // the number, and with textChanged that would call it again.
    connect(Cx_StockNum, &QLineEdit::textEdited, this, &Tb_StockTacking::Cx_StockNumChange);
    connect(LookupAnbar, &QComboBox::currentIndexChanged, this, &Tb_StockTacking::LookupAnbarChange);
    Cx_StockNum->installEventFilter(this);
    setEnterChain({CX_StockDate, Cx_StockNum, LookupAnbar, Cx_WareHouseman1, Cx_WareHouseman2});
    // Without a year connection MSAnbar stays null and the list offers just its blank row, so
    // acceptClick() cannot succeed.
    if (TMSConnection* connection = form.yearConnection()) {
        MSAnbar = new TMSQuery(*connection, this);
        MSAnbar->setObjectName(u"MSAnbar"_s);
        // The counted warehouses: codes from 900 up are the system's own, never counted.
        MSAnbar->setSqlText(
            uR"sql(SELECT A_Code, A_Name FROM AnbarId WHERE A_Code < '900' ORDER BY A_Code)sql"_s);
    }
}

// Reloads the warehouses, which drops an earlier choice, and sets the date to today whatever the
// caller had entered. A number filled in by the caller is kept.
void Tb_StockTacking::FormShow()
{
    LookupAnbar->clear();
    LookupAnbar->addItem(QString(), QString());
    if (MSAnbar) {
        MSAnbar->close();
        MSAnbar->open();
        for (MSAnbar->first(); !MSAnbar->eof(); MSAnbar->next())
            LookupAnbar->addItem(MSAnbar->fieldByName(u"A_Name"_s).asString(),
                                 MSAnbar->fieldByName(u"A_Code"_s).asString());
    }
    // Starts on the blank row so that the warehouse is a deliberate choice: its empty code is
    // refused by acceptClick().
    LookupAnbar->setCurrentIndex(0);
    // Takes over the number filled in before showing, so the first rejected edit has a value to go
    // back to.
    m_lastNumber = Cx_StockNum->text();
    CX_StockDate->setText(DateToSolarStr(QDate::currentDate()));
    CX_StockDate->setFocus();
}

// Undoes an edit that makes the number negative: with 12 in the box, a minus typed in front gives
// -12, the message appears and 12 returns. A lone "-" converts to 0 and needs its own test. An
// emptied box passes here and is caught on accept.
void Tb_StockTacking::Cx_StockNumChange(const QString& text)
{
    if (text.toLongLong() < 0 || text == QLatin1String("-")) {
        ShowInfoMessage(u"شماره انبارگرداني نمي تواند کوچکتر از صفر باشد."_s);
        Cx_StockNum->setText(m_lastNumber);
        return;
    }
    m_lastNumber = text;
}

QString Tb_StockTacking::warehouseCode() const
{
    return LookupAnbar->currentData().toString();
}

// Also runs while FormShow() clears and refills the list; the blank row's empty code then empties
// the label.
void Tb_StockTacking::LookupAnbarChange()
{
    L_ACode->setText(warehouseCode());
}

void Tb_StockTacking::openWarehouseList()
{
    LookupAnbar->setFocus();
    // Before the dialog is on screen the box only takes the focus; a popup opened then would have
    // no visible box to belong to.
    if (LookupAnbar->isVisible())
        LookupAnbar->showPopup();
}

// From the date and from the number alike, Enter opens the warehouse list. On the list it moves on
// only once a warehouse is chosen; on the blank row the focus stays where it is.
void Tb_StockTacking::enterPressed(QWidget* from)
{
    if (from == CX_StockDate || from == Cx_StockNum) {
        openWarehouseList();
        return;
    }
    if (from == LookupAnbar && warehouseCode().isEmpty())
        return;
    ShareFormPage::enterPressed(from);
}

// In the number box Down opens the warehouse list and Up returns to the date, matching the order
// of the rows on screen.
bool Tb_StockTacking::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Cx_StockNum && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down) {
            openWarehouseList();
            return true;
        }
        if (key == Qt::Key_Up) {
            CX_StockDate->setFocus();
            return true;
        }
    }
    return ShareFormPage::eventFilter(watched, event);
}

void Tb_StockTacking::acceptClick()
{
    if (!IsValidSolarDate(CX_StockDate->dateText())) {
        refuse(u"تاريخ شروع انبارگرداني را صحيح وارد نمائيد."_s, CX_StockDate);
        return;
    }
    // An empty box converts to 0, so this one test catches a missing number as well as "0" and
    // "000".
    if (Cx_StockNum->text().toLongLong() <= 0) {
        refuse(u"شماره انبارگرداني را وارد نمائيد."_s, Cx_StockNum);
        return;
    }
    if (warehouseCode().isEmpty()) {
        // refuse() would only set the focus. The list has to drop down too, so the message is
        // shown directly and the list opened after it.
        ShowInfoMessage(u"انبار مورد نظر را جهت انبارگرداني انتخاب نمائيد."_s);
        openWarehouseList();
        return;
    }
    acceptForm();
}

// ---- Payroll element value --------------------------------------------------------------------------

Tb_EditPayrollAgent::Tb_EditPayrollAgent(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_EditPayrollAgent"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption(this, u"تغيير مقادير يک عامل حقوقي"_s));
    auto* fields = new QFormLayout;
    Lb_AgentName = caption(this, {}, u"Lb_AgentName"_s);
    Ed_AgentValue = new AmountEdit(this);
    Ed_AgentValue->setObjectName(u"Ed_AgentValue"_s);
    RzCheckBox1 = new QCheckBox(u"تعيين نام جايگزين :"_s, this);
    RzCheckBox1->setObjectName(u"RzCheckBox1"_s);
    Ed_AgentDesc = textBox(this, u"Ed_AgentDesc"_s, 0);
    // Matches the unchecked box at the start, since toggled() fires only on a change.
    Ed_AgentDesc->setEnabled(false);
    fields->addRow(caption(this, u"عامل :"_s), Lb_AgentName);
    fields->addRow(caption(this, u"مقدار :"_s), Ed_AgentValue);
    fields->addRow(RzCheckBox1, Ed_AgentDesc);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    // Unticking disables the replacement name but does not clear it, so a caller has to look at
    // RzCheckBox1 before using the text.
    connect(RzCheckBox1, &QCheckBox::toggled, Ed_AgentDesc, &QWidget::setEnabled);
    // While the replacement name is disabled, the check box is the last usable stop and Enter on
    // it presses accept.
    setEnterChain({Ed_AgentValue, RzCheckBox1, Ed_AgentDesc});
}

void Tb_EditPayrollAgent::FormShow()
{
    Ed_AgentValue->setFocus();
}

// The value has to be above zero, so an empty amount that reads as zero is refused as well.
void Tb_EditPayrollAgent::acceptClick()
{
    if (Ed_AgentValue->value() <= Currency{}) {
        refuse(u"مقدار عامل نمي توان برابر يا کوچکتر از صفر باشد"_s, Ed_AgentValue);
        return;
    }
    acceptForm();
}

// ---- Production formula line ------------------------------------------------------------------------

Tb_DataOfFormula::Tb_DataOfFormula(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_DataOfFormula"_s);
    auto* layout = new QVBoxLayout(this);
    cxPage_Hazine = new QStackedWidget(this);
    cxPage_Hazine->setObjectName(u"cxPage_Hazine"_s);
    Tb_New = new QWidget(cxPage_Hazine);
    Tb_New->setObjectName(u"Tb_New"_s);
    auto* newLine = new QFormLayout(Tb_New);
    Cx_FHazine = new QDoubleSpinBox(Tb_New);
    Cx_FHazine->setObjectName(u"Cx_FHazine"_s);
    Cx_FHazine->setRange(0, 100);
    Cx_FHazine->setDecimals(2);
    Label56 = caption(Tb_New, u"درصد پيش فرض هزينه :"_s, u"Label56"_s);
    newLine->addRow(Label56, Cx_FHazine);
    Tb_Edit = new QWidget(cxPage_Hazine);
    Tb_Edit->setObjectName(u"Tb_Edit"_s);
    auto* editLine = new QFormLayout(Tb_Edit);
    Cx_HPrice = new AmountEdit(Tb_Edit);
    Cx_HPrice->setObjectName(u"Cx_HPrice"_s);
    editLine->addRow(caption(Tb_Edit, u"مبلغ :"_s), Cx_HPrice);
    // The first widget added becomes the current one, so the page is in new-line mode unless the
    // caller calls showEditLine().
    cxPage_Hazine->addWidget(Tb_New);
    cxPage_Hazine->addWidget(Tb_Edit);
    Rz_FHazine = new QCheckBox(u"آيتم  مورد نظر در فرمول فعال است"_s, this);
    Rz_FHazine->setObjectName(u"Rz_FHazine"_s);
    Rz_FHazine->setChecked(true);
    Cx_FDesc = textBox(this, u"Cx_FDesc"_s, 0);
    layout->addWidget(cxPage_Hazine);
    layout->addWidget(Rz_FHazine);
    auto* fields = new QFormLayout;
    fields->addRow(caption(this, u"توضيحات :"_s), Cx_FDesc);
    layout->addLayout(fields);
    addButtons(layout);
    // Boxes of the inner page not shown are skipped, so one chain serves both.
    setEnterChain({Cx_FHazine, Cx_HPrice, Rz_FHazine, Cx_FDesc});
}

// Only the step from the amount is special: the chain would go to the check box next, which an
// edited line passes over.
void Tb_DataOfFormula::enterPressed(QWidget* from)
{
    // A new line walks percentage, check box, description; an edited one amount, description.
    if (from == Cx_HPrice)
        Cx_FDesc->setFocus();
    else
        ShareFormPage::enterPressed(from);
}

// Choose the mode before the form is shown, because FormShow() sets the focus according to the
// inner page that is current at that moment.
void Tb_DataOfFormula::showNewLine()
{
    cxPage_Hazine->setCurrentWidget(Tb_New);
}

void Tb_DataOfFormula::showEditLine()
{
    cxPage_Hazine->setCurrentWidget(Tb_Edit);
}

bool Tb_DataOfFormula::newLineShown() const
{
    return cxPage_Hazine->currentWidget() == Tb_New;
}

// The two boxes are of unrelated pointer types; the cast gives both branches of the choice the
// common type QWidget.
void Tb_DataOfFormula::FormShow()
{
    (newLineShown() ? static_cast<QWidget*>(Cx_FHazine) : Cx_HPrice)->setFocus();
}

// Accepts without a check. The percentage is held within 0 to 100 by its own box, and the amount
// goes to the caller as it stands.
void Tb_DataOfFormula::acceptClick()
{
    acceptForm();
}

// ---- Commitment execution ---------------------------------------------------------------------------

Tb_FutureCommiment::Tb_FutureCommiment(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_FutureCommiment"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    Cx_RunDate = new ShareDateEdit(this);
    Cx_RunDate->setObjectName(u"Cx_RunDate"_s);
    // Empty, it shows the century of the Solar years in use ("14  /  /  "), so only the rest is typed.
    Cx_RunDate->setInputMask(u"0000/00/00; "_s);
    // Comes after the mask so that the two digits are laid into its first two places; the other
    // six stay blank.
    Cx_RunDate->setText(u"14"_s);
    Cx_FCDesc = textBox(this, u"Cx_FCDesc"_s, 0);
    fields->addRow(caption(this, u"تاريخ اجرا :"_s), Cx_RunDate);
    fields->addRow(caption(this, u"توضيحات :"_s), Cx_FCDesc);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    setEnterChain({Cx_RunDate, Cx_FCDesc});
}

void Tb_FutureCommiment::FormShow()
{
    Cx_RunDate->setFocus();
}

// The date is passed on unchecked, so result 1 does not mean it is complete: "14  /  /  " gets
// through too, and the caller has to judge dateText() itself.
void Tb_FutureCommiment::acceptClick()
{
    acceptForm();
}
