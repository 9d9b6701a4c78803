// The agreement and commission-range pages of the distribution network dialog: the only pages that store
// their own rows.

#include "URoutesale_NE.h"
#include "URoutesale_NEShared.h"

#include "base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ListRows.h"
#include "server/parties/VisitorAgreements.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

using routesale::amountOf;
using routesale::chooseKey;
using routesale::dateEntered;
using routesale::dateText;
using routesale::fillLookup;
using routesale::keyOf;
using routesale::refuse;
namespace sp = server::parties;

// Pairs the answer codes of New_VisitorAgreemnet with the text shown to the user. The lambda
// singles out the one code that means the agreement was stored. cxButton2Click uses this table
// only for AA_New; the change has its own table because its procedure answers with its own set of
// codes.
const Refusals<> kNewAgreementRefusals{
    {{sp::AgreementOverlaps, u"در این بازه تاریخی برای بازاریاب قرارداد تعریف شده است"_s},
     {sp::AgreementNumberTaken, u"اين کد قبلا استفاده شده است ."_s},
     {sp::AgreementFailed, u"در ایجاد قرارداد بازاریاب خطایی رخ داده است"_s}},
    {},
    [](int code) { return code == sp::AgreementCreated; },
};

// The change knows no "number taken" answer, as the number identifies the agreement being edited
// and is not assigned anew.
const Refusals<> kEditAgreementRefusals{
    {{sp::AgreementChangeOverlaps, u"در این بازه تاریخی برای بازاریاب قرارداد تعریف شده است"_s},
     {sp::AgreementChangeFailed, u"در ایجاد قرارداد بازاریاب خطایی رخ داده است"_s}},
    {},
    [](int code) { return code == sp::AgreementChanged; },
};

// Answers of New_VisitorAgreemnetOC, which tbOCAddCondBtnSaveClick uses for a new range and for a
// changed one alike, so RangeCreated is the success code in both cases.
const Refusals<> kNewRangeRefusals{
    {{sp::RangeOverlaps, u"برای این بازه قیمتی نوع پورسانت مشخص شده است"_s},
     {sp::RangeKindGiven, u"این روش  پورسانت دهی قبلا اختصاص یافته است."_s},
     {sp::RangeFailed, u"در ثبت داده در دیتابیس خطایی رخ داده است"_s}},
    {},
    [](int code) { return code == sp::RangeCreated; },
};

// Passed only with the New_VisitorAgreemnet call, so that an engine error there is introduced as a
// failed insert; the change call gives no such function.
QString agreementInsertErrorText(const engine::EngineError& error)
{
    return ServerErrorText(u"خطا در درج مقدار جديد در بانک اطلاعاتي"_s, error);
}

QRadioButton* agreementRadio(const QString& caption, QWidget* parent, QHBoxLayout* row)
{
    auto* r = new QRadioButton(caption, parent);
    row->addWidget(r);
    return r;
}

// Radio buttons of one parent exclude each other unless grouped: each choice of a page is its own group.
void groupChoices(QWidget* owner, QRadioButton* first, QRadioButton* second)
{
    // The group is a child of the page and is deleted with it. The ids follow the item numbers
    // used elsewhere on the pages: 0 for the first choice, 1 for the second.
    auto* group = new QButtonGroup(owner);
    group->addButton(first, 0);
    group->addButton(second, 1);
}

// The wage kinds of one calculation time into a lookup: name shown, id kept.
void fillWageKinds(QComboBox* box, const QString& time)
{
    // The two numbers are column positions in the SELECT, the key first and the shown name second,
    // so the column order of the query must not change on its own. Two times are in use: "OT"
    // fills L_WageId on the agreement page and "OC" fills Cx_WageOC on the range page. They are
    // the same codes cxButton2Click sends as CalcType.
    fillLookup(box, uR"sql(SELECT WK_ID, WK_Name FROM WageKind WHERE WK_TimeOfCalc = :Time ORDER BY WK_ID)sql"_s, 0, 1,
               {{u"Time"_s, time}});
}

} // namespace

// Builds the boxes first, hands the page to the stack through placePage, and connects the signals
// last, so the presets made while building do not run Rz_CalcTypeClick. The lookup stays empty
// here; openAgreementLookups fills it.
void TFRoutesale_NE::buildAgreementPage()
{
    Tb_AgreementPage = new QWidget(cxPageControl1);
    Tb_AgreementPage->setObjectName(u"Tb_Agreement"_s);
    auto* v = new QVBoxLayout(Tb_AgreementPage);
    auto* form = new QFormLayout;
    Cx_AgreeCode = new QLineEdit(Tb_AgreementPage);
    Cx_AgreeCode->setObjectName(u"Cx_AgreeCode"_s);
    Cx_AgreeCode->setLayoutDirection(Qt::LeftToRight);
    form->addRow(u"شماره قرارداد :"_s, Cx_AgreeCode);
    CX_BDate = routesale::solarDateBox(Tb_AgreementPage, u"CX_BDate"_s);
    form->addRow(u"تاريخ شروع :"_s, CX_BDate);
    Cx_EDate = routesale::solarDateBox(Tb_AgreementPage, u"Cx_EDate"_s);
    form->addRow(u"تاريخ پايان :"_s, Cx_EDate);
    auto* calcRow = new QHBoxLayout;
    Rz_CalcType0 = agreementRadio(u"آنی (محاسبه پورسانت زمان صدور فاکتور)"_s, Tb_AgreementPage, calcRow);
    Rz_CalcType1 = agreementRadio(u"آتی (محاسبه پورسانت در پایان دوره)"_s, Tb_AgreementPage, calcRow);
    Rz_CalcType0->setChecked(true);
    form->addRow(u"نوع محاسبه :"_s, calcRow);
    auto* wageRow = new QHBoxLayout;
    L_WageId = new QComboBox(Tb_AgreementPage);
    L_WageId->setObjectName(u"L_WageId"_s);
    wageRow->addWidget(L_WageId, 1);
    wageRow->addWidget(new QLabel(u"شرایط و نوع پورسانت  را در مرحله بعدی مشخص  نمایید."_s, Tb_AgreementPage));
    form->addRow(u"نوع پورسانت :"_s, wageRow);
    Cx_Note = new QLineEdit(Tb_AgreementPage);
    Cx_Note->setObjectName(u"Cx_Note"_s);
    form->addRow(u"شرح قرارداد :"_s, Cx_Note);
    Cx_FixPrice = routesale::amountBox(Tb_AgreementPage, u"Cx_FixPrice"_s);
    form->addRow(u"مبلغ حقوق ثابت :"_s, Cx_FixPrice);
    // The payment period is fixed: the box is disabled, so the user always sees "M". Its text is
    // still what cxButton2Click sends as PaidPeriodKind, and Chk_Agreement refuses the page if
    // code empties it.
    Cx_Period = new QLineEdit(u"M"_s, Tb_AgreementPage);
    Cx_Period->setObjectName(u"Cx_Period"_s);
    Cx_Period->setEnabled(false);
    form->addRow(u"دوره پرداخت :"_s, Cx_Period);
    // For display only. The stored quantity is the literal 1 in the New_VisitorAgreemnet call, so
    // another text here would not change what is stored.
    Cx_Qty = new QLineEdit(u"1"_s, Tb_AgreementPage);
    Cx_Qty->setObjectName(u"Cx_Qty"_s);
    Cx_Qty->setEnabled(false);
    form->addRow(u"تعداد دوره :"_s, Cx_Qty);
    Edt_SaleTarget = routesale::amountBox(Tb_AgreementPage, u"Edt_SaleTarget"_s);
    form->addRow(u"مبلغ هدف فروش در دوره :"_s, Edt_SaleTarget);
    auto* basisRow = new QHBoxLayout;
    RzRadioGroup1Gross = agreementRadio(u"فقط فروش (ناخالص)"_s, Tb_AgreementPage, basisRow);
    RzRadioGroup1Net = agreementRadio(u"فروش - برگشت از فرش (خالص)"_s, Tb_AgreementPage, basisRow);
    RzRadioGroup1Net->setChecked(true);
    groupChoices(Tb_AgreementPage, Rz_CalcType0, Rz_CalcType1);
    groupChoices(Tb_AgreementPage, RzRadioGroup1Gross, RzRadioGroup1Net);
    form->addRow(u"مبناي فروش :"_s, basisRow);
    v->addLayout(form);
    auto* buttons = new QHBoxLayout;
    cxButton2 = new QPushButton(u"  تاييد      Ctrl+S"_s, Tb_AgreementPage);
    BtnAgreementCancel = new QPushButton(u"  انصراف    Esc"_s, Tb_AgreementPage);
    buttons->addWidget(cxButton2);
    buttons->addWidget(BtnAgreementCancel);
    buttons->addStretch();
    v->addLayout(buttons);
    v->addStretch();
    placePage(Tb_Agreement, Tb_AgreementPage);

    // The button goes straight to cxButton2Click because this page has to store before it closes:
    // done(1) comes only after the server has accepted the row.
    connect(cxButton2, &QPushButton::clicked, this, &TFRoutesale_NE::cxButton2Click);
    connect(BtnAgreementCancel, &QPushButton::clicked, this, [this] { done(2); });
    // One connection is enough: toggled fires when the button goes on and when it goes off, so a
    // switch in either direction updates L_WageId.
    connect(Rz_CalcType0, &QRadioButton::toggled, this, &TFRoutesale_NE::Rz_CalcTypeClick);
    // The dialog watches these boxes for its own key handling, and agreementEnter has a branch for
    // the text boxes and the lookup among them. Cx_Period and Cx_Qty are left out because they are
    // disabled and cannot take the focus.
    for (QWidget* w : std::initializer_list<QWidget*>{Cx_AgreeCode, CX_BDate, Cx_EDate, Rz_CalcType0, Rz_CalcType1,
                                                      L_WageId, Cx_Note, Cx_FixPrice, Edt_SaleTarget})
        w->installEventFilter(this);
}

// Refills the list without losing the choice. The key is remembered instead of the row position,
// since a wage kind added or removed meanwhile would shift the rows and the old position could
// then point to another kind.
void TFRoutesale_NE::openAgreementLookups()
{
    const QString kept = keyOf(L_WageId);
    fillWageKinds(L_WageId, u"OT"_s);
    chooseKey(L_WageId, kept);
}

// Asks the server for the next agreement number through the output parameter AgreeCode, which goes
// in as null. If the call does not succeed the answer is 1001, so the caller gets a number either
// way and cannot tell the two cases apart.
qint64 TFRoutesale_NE::FindLasAgreeId()
{
    const auto outcome = RunServerCall({objectName(), u"VX_NextAgreeCode;1"_s, {{u"AgreeCode"_s, QVariant()}}});
    return outcome.succeeded() ? outcome.output(u"AgreeCode"_s).toLongLong() : 1001;
}

// Compares texts, not whether the box was touched. With a proposal of 1007, leaving it alone or
// retyping 1007 both count as the proposal, while 1010 is the user's own number and is sent as
// typed. An edited agreement never counts as a proposal, nor does an empty one.
bool TFRoutesale_NE::agreementCodeIsProposal() const
{
    return AgreementAction == AA_New && !m_proposedAgreeCode.isEmpty() &&
           Cx_AgreeCode->text().trimmed() == m_proposedAgreeCode;
}

// The wage kind of the agreement itself applies only to immediate calculation; for the end of the
// period the kinds are given per range on the commission-range page. Disabling the box does not
// clear it, so an earlier choice stays selected.
void TFRoutesale_NE::Rz_CalcTypeClick()
{
    L_WageId->setEnabled(Rz_CalcType0->isChecked());
}

void TFRoutesale_NE::setCalcType(int item)
{
    (item == 1 ? Rz_CalcType1 : Rz_CalcType0)->setChecked(true);
    // Called directly as well because toggled stays silent when the button already had this state,
    // and L_WageId must match the choice in that case too.
    Rz_CalcTypeClick();
}

// Only a checked Rz_CalcType1 gives 1; any other state reads as immediate. The check, the stored
// CalcType and the Enter order all rely on this method.
int TFRoutesale_NE::calcType() const
{
    return Rz_CalcType1->isChecked() ? 1 : 0;
}

void TFRoutesale_NE::setNetBasis(bool net)
{
    (net ? RzRadioGroup1Net : RzRadioGroup1Gross)->setChecked(true);
}

bool TFRoutesale_NE::netBasis() const
{
    return RzRadioGroup1Net->isChecked();
}

// With nothing chosen the key is empty and converts to 0, so 0 stands for "no wage kind" here.
// setAgreementWageKind follows the same convention and turns 0 back into an empty key.
qint64 TFRoutesale_NE::agreementWageKind() const
{
    return keyOf(L_WageId).toLongLong();
}

bool TFRoutesale_NE::setAgreementWageKind(qint64 id)
{
    return chooseKey(L_WageId, id == 0 ? QString() : QString::number(id));
}

// Stops at the first failing box: refuse gives the message for that box and its result is returned
// at once. The order matters, because each date is tested for being entered before it is tested
// for being valid, and the two are compared only when both are valid.
bool TFRoutesale_NE::Chk_Agreement()
{
    if (Cx_AgreeCode->text().trimmed().isEmpty())
        return refuse(u"شماره قرارداد را مشخص نمائيد."_s, Cx_AgreeCode);
    // Required only for immediate calculation. With calculation at the end of the period the box
    // is disabled, and the user could not satisfy the check.
    if (calcType() == 0 && L_WageId->currentText().trimmed().isEmpty())
        return refuse(u"نوع محاسبه پورسانت بازارياب را مشخص نمائيد."_s, L_WageId);
    if (!dateEntered(CX_BDate))
        return refuse(u" لطفا  تاريخ شروع کار را وارد كنيد "_s, CX_BDate);
    if (!IsValidSolarDate(dateText(CX_BDate)))
        return refuse(u"تاريخ شروع کار را اشتباه وارد کرده ايد."_s, CX_BDate);
    if (!dateEntered(Cx_EDate))
        return refuse(u" لطفا  تاريخ پايان کار را وارد كنيد "_s, Cx_EDate);
    if (!IsValidSolarDate(dateText(Cx_EDate)))
        return refuse(u"تاريخ پايان کار را اشتباه وارد کرده ايد."_s, Cx_EDate);
    // Equal dates pass, so an agreement may last a single day. The comparison works on what
    // dateText returns, so that form has to sort in date order.
    if (dateText(CX_BDate) > dateText(Cx_EDate))
        return refuse(u"تاريخ پايان كار نمي تواند از تاريخ شروع كار كوچكتر باشد"_s, CX_BDate);
    // An unreadable amount counts as below 0: it cannot be stored either.
    if (!Cx_FixPrice->text().trimmed().isEmpty() && amountOf(Cx_FixPrice).value_or(Currency::fromRaw(-1)).raw() < 0)
        return refuse(u"مزد ثابت پرداختی نمی توان کوچکتر از صفر باشد."_s, Cx_FixPrice);
    // A blank target is allowed and is stored as 0. Text that cannot be read becomes raw -1
    // through value_or and is refused by the same test as a negative amount.
    if (!Edt_SaleTarget->text().trimmed().isEmpty() &&
        amountOf(Edt_SaleTarget).value_or(Currency::fromRaw(-1)).raw() < 0)
        return refuse(u"مبلغ هدف فروش نمی توان کوچکتر از صفر باشد ."_s, Edt_SaleTarget);
    if (Cx_Period->text().trimmed().isEmpty())
        return refuse(u"دوره پرداخت حقوق و پورسانت را مشخص نمایید."_s, Cx_Period);
    return true;
}

// Checks the page, gathers the values both calls share, then creates or changes the agreement
// according to AgreementAction. A refusal leaves the dialog open with the boxes untouched, so the
// user can correct them and try again; only success closes it with 1.
void TFRoutesale_NE::cxButton2Click()
{
    if (!Chk_Agreement())
        return;
    // After Chk_Agreement only a blank box can still lack an amount, so the fallback to zero never
    // hides unreadable text.
    const Currency fixWage = amountOf(Cx_FixPrice).value_or(Currency());
    // The target is sent in whole units, while the fixed wage keeps its fraction as a Currency.
    // The integer division drops the rest: an entry of 12.5 is sent as 12.
    const qint64 target = amountOf(Edt_SaleTarget).value_or(Currency()).raw() / Currency::Scale;
    // No selection must go out as null, not as the 0 that agreementWageKind would give, since 0 is
    // not a key of the list.
    const QVariant kind = L_WageId->currentIndex() >= 0 ? QVariant(agreementWageKind()) : QVariant();
    const QString note = Cx_Note->text().trimmed();
    if (AgreementAction == AA_New) {
        // The untouched proposal is sent as no number: the server takes the next one while it stores.
        const QString number = agreementCodeIsProposal() ? QString() : Cx_AgreeCode->text().trimmed();
        const auto outcome = CallServer({objectName(),
                                         u"New_VisitorAgreemnet;1"_s,
                                         {{u"VCode"_s, VisitorCode},
                                          {u"AgreeCode"_s, number.isEmpty() ? QVariant() : QVariant(number)},
                                          {u"AzDate"_s, dateText(CX_BDate)},
                                          {u"TaDate"_s, dateText(Cx_EDate)},
                                          {u"V_KindOfWageID"_s, kind},
                                          {u"AgreeNote"_s, note.isEmpty() ? QVariant() : QVariant(note)},
                                          {u"fixWage"_s, QVariant::fromValue(fixWage)},
                                          {u"PaidPeriodKind"_s, Cx_Period->text().trimmed()},
                                          {u"PaidPeriodQty"_s, 1},
                                          {u"CalcType"_s, calcType() == 0 ? u"OT"_s : u"OC"_s},
                                          {u"SaleTargetInPeriod"_s, target},
                                          {u"OC_TargetTerm"_s, u"FO"_s},
                                          {u"OC_TermValue"_s, QVariant()},
                                          {u"OC_ValueKind"_s, netBasis() ? 1 : 0}},
                                         agreementInsertErrorText},
                                        kNewAgreementRefusals);
        // A failure may come without a text; then no empty message box is shown, but the dialog
        // stays open all the same.
        if (!outcome.succeeded()) {
            if (!outcome.text.isEmpty())
                ShowInfoMessage(outcome.text);
            return;
        }
        // The number has to be read from the answer: when the proposal was sent as null, the
        // server may have taken a different one than the box shows. The opener reads it through
        // storedAgreeCode after the dialog closes.
        m_storedAgreeCode = outcome.output(u"AgreeCode"_s).toString();
        Cx_AgreeCode->setText(m_storedAgreeCode);
        ShowInfoMessage(u"قرارداد بازاریاب به درستي ايجاد شد"_s);
        done(1);
        return;
    }
    // The number from the box only identifies the agreement here. Payment period and calculation
    // type are not sent, so this call cannot pass on a change to them. For calculation at the end
    // of the period the wage kind goes as null, even if the disabled lookup still holds a choice.
    const auto outcome = CallServer(
        {objectName(),
         u"VX_Edit_VisitorAgreemnet;1"_s,
         {{u"AgreeCode"_s, Cx_AgreeCode->text().trimmed()},
          {u"AzDate"_s, dateText(CX_BDate)},
          {u"TaDate"_s, dateText(Cx_EDate)},
          {u"V_KindOfWageID"_s, calcType() == 0 ? kind : QVariant()},
          {u"AgreeNote"_s, calcType() == 0 ? QVariant(note) : QVariant(QString())},
          {u"fixWage"_s, QVariant::fromValue(fixWage)},
          {u"SaleTargetInPeriod"_s, target},
          {u"OC_ValueKind"_s, netBasis() ? 1 : 0}}},
        kEditAgreementRefusals);
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    // The change call returns no number to take over, so the one from the box is kept;
    // storedAgreeCode then works for the opener in both modes.
    m_storedAgreeCode = Cx_AgreeCode->text().trimmed();
    ShowInfoMessage(u"اصلاح بدرستی انجام شد"_s);
    done(1);
}

// Follows the same pattern as buildAgreementPage. The amount boxes and the price group grid start
// disabled and are opened by the second choice of their radio pair; the lookup is filled later by
// openRangeLookups.
void TFRoutesale_NE::buildRangePage()
{
    Tb_AddOCAgreeConditonPage = new QWidget(cxPageControl1);
    Tb_AddOCAgreeConditonPage->setObjectName(u"Tb_AddOCAgreeConditon"_s);
    QWidget* page = Tb_AddOCAgreeConditonPage;
    auto* v = new QVBoxLayout(page);
    RzValue0 = new QRadioButton(u"بدون شرط در سرجمع مبلغ فروش"_s, page);
    RzValue1 = new QRadioButton(u"در صورتی که سرجمع مبلغ فروش طبق شرط ذیل باشد:"_s, page);
    RzValue0->setChecked(true);
    v->addWidget(RzValue0);
    v->addWidget(RzValue1);
    AmountGroup = new QGroupBox(u"بازه مبلغ هدف"_s, page);
    auto* amounts = new QFormLayout(AmountGroup);
    Cx_AzValue = routesale::amountBox(AmountGroup, u"Cx_AzValue"_s);
    Cx_TaVAlue = routesale::amountBox(AmountGroup, u"Cx_TaVAlue"_s);
    // CheckAgreementRange reads both amounts even when no amount condition is chosen, so the
    // disabled boxes need a readable value; 0 to 0 passes.
    Cx_AzValue->setText(u"0"_s);
    Cx_TaVAlue->setText(u"0"_s);
    amounts->addRow(u"از مبلغ :"_s, Cx_AzValue);
    amounts->addRow(u"تا مبلغ :"_s, Cx_TaVAlue);
    AmountGroup->setEnabled(false);
    v->addWidget(AmountGroup);
    rzrdgrp1_0 = new QRadioButton(u"بدون شرط فروش برای مشتریان خاص (فروش به تمام مشتریان)"_s, page);
    rzrdgrp1_1 = new QRadioButton(u"در صورتی که فروش به مشتریان گروههای ذیل باشد پورسانت لحاظ شود"_s, page);
    rzrdgrp1_0->setChecked(true);
    groupChoices(page, RzValue0, RzValue1);
    groupChoices(page, rzrdgrp1_0, rzrdgrp1_1);
    v->addWidget(rzrdgrp1_0);
    v->addWidget(rzrdgrp1_1);
    // The model is a child of the page, because a table view does not take ownership of its model.
    // The column GG_Id must stay: setGroupTicked finds rows by it and groupListText reads the ids
    // from it.
    PriceGroupRows = new gridkit::ListRows(
        {{u"فرمول"_s, u"GG_PFurmula"_s}, {u"نام گروه"_s, u"GG_Name"_s}, {u"کد"_s, u"GG_Id"_s}}, u"انتخاب"_s, page);
    PriceGroupGrid = new QTableView(page);
    PriceGroupGrid->setObjectName(u"PriceGroupGrid"_s);
    PriceGroupGrid->setModel(PriceGroupRows);
    PriceGroupGrid->horizontalHeader()->setStretchLastSection(true);
    PriceGroupGrid->setEnabled(false);
    v->addWidget(PriceGroupGrid, 1);
    auto* wageRow = new QFormLayout;
    Cx_WageOC = new QComboBox(page);
    Cx_WageOC->setObjectName(u"Cx_WageOC"_s);
    wageRow->addRow(u"نوع پورسانت :"_s, Cx_WageOC);
    v->addLayout(wageRow);
    auto* buttons = new QHBoxLayout;
    tbOCAddCondBtnSave = new QPushButton(u"ثبت"_s, page);
    BtnRangeCancel = new QPushButton(u"  بازگشت    Esc"_s, page);
    buttons->addWidget(tbOCAddCondBtnSave);
    buttons->addWidget(BtnRangeCancel);
    buttons->addStretch();
    v->addLayout(buttons);
    placePage(Tb_AddOCAgreeConditon, page);

    connect(tbOCAddCondBtnSave, &QPushButton::clicked, this, &TFRoutesale_NE::tbOCAddCondBtnSaveClick);
    connect(BtnRangeCancel, &QPushButton::clicked, this, [this] { done(2); });
    // Listening to the second button alone covers both directions, since it toggles on and off
    // with the choice. Each switch therefore runs the handler once, with 1 or 0.
    connect(RzValue1, &QRadioButton::toggled, this, [this](bool on) { RzValueChanging(on ? 1 : 0); });
    connect(rzrdgrp1_1, &QRadioButton::toggled, this, [this](bool on) { rzrdgrp1Changing(on ? 1 : 0); });
    for (QWidget* w : std::initializer_list<QWidget*>{Cx_AzValue, Cx_TaVAlue, Cx_WageOC})
        w->installEventFilter(this);
}

// Keeps the chosen kind by its key across the refill, as openAgreementLookups does, but offers the
// kinds calculated at the end of the period.
void TFRoutesale_NE::openRangeLookups()
{
    const QString kept = keyOf(Cx_WageOC);
    fillWageKinds(Cx_WageOC, u"OC"_s);
    chooseKey(Cx_WageOC, kept);
}

// Both amounts go back to 0 on every switch, in either direction. Code that presets a range must
// therefore check RzValue1 first and write the amounts afterwards; the other way round they would
// be wiped.
void TFRoutesale_NE::RzValueChanging(int item)
{
    Cx_AzValue->setText(u"0"_s);
    Cx_TaVAlue->setText(u"0"_s);
    AmountGroup->setEnabled(item == 1);
    // Presets made before the dialog is shown run through here too; the focus moves only when the
    // user can see the page.
    if (item == 1 && isVisible())
        Cx_AzValue->setFocus();
}

// The group list is loaded only while the condition is on, and read anew each time it is switched
// on. Switching it off clears the rows and with them the ticks, so a later switch back starts with
// a fresh list.
void TFRoutesale_NE::rzrdgrp1Changing(int item)
{
    if (item == 1) {
        TMSQuery q(ActiveYearConnection());
        q.setSqlText(uR"sql(
            SELECT GG_PFurmula, GG_Name, GG_Id FROM Guy_Group WHERE GG_IsPriceGroup = 1 ORDER BY GG_Id)sql"_s);
        q.open();
        PriceGroupRows->setRows(q.rows());
        PriceGroupGrid->setEnabled(true);
        PriceGroupGrid->setFocus();
    } else {
        PriceGroupRows->clear();
        PriceGroupGrid->setEnabled(false);
    }
}

int TFRoutesale_NE::amountCondition() const
{
    return RzValue1->isChecked() ? 1 : 0;
}

int TFRoutesale_NE::groupCondition() const
{
    return rzrdgrp1_1->isChecked() ? 1 : 0;
}

void TFRoutesale_NE::setGroupTicked(qint64 groupId, bool ticked)
{
    // Rows exist only after the group condition has been switched on, so ticks must be preset
    // after rzrdgrp1_1 is checked. Before that, or for an id that is not a price group, no row is
    // found and the call does nothing.
    const int row = PriceGroupRows->findRow(u"GG_Id"_s, QString::number(groupId));
    if (row >= 0)
        PriceGroupRows->setTicked(row, ticked);
}

qint64 TFRoutesale_NE::rangeWageKind() const
{
    return keyOf(Cx_WageOC).toLongLong();
}

bool TFRoutesale_NE::setRangeWageKind(qint64 id)
{
    return chooseKey(Cx_WageOC, id == 0 ? QString() : QString::number(id));
}

// Checks the lower end, the upper end, their order and then the wage kind, stopping at the first
// refusal. Equal ends are accepted, so 500 to 500 is a valid range of one amount, while 501 to 500
// is refused at the upper box.
bool TFRoutesale_NE::CheckAgreementRange()
{
    const auto from = amountOf(Cx_AzValue);
    const auto to = amountOf(Cx_TaVAlue);
    if (!from || from->raw() < 0)
        return refuse(u"مبلغ شروع بازه را مشخص نمایید."_s, Cx_AzValue);
    if (!to || to->raw() < 0)
        return refuse(u"مبلغ پایان بازه را مشخص نمایید"_s, Cx_TaVAlue);
    if (*from > *to)
        return refuse(u"مبلغ شروع باره نمی تواند از مبلغ پایان بازه بیشتر باشد"_s, Cx_TaVAlue);
    if (keyOf(Cx_WageOC).isEmpty())
        return refuse(u"نوع پورسانت دهی را مشخص نمایید."_s, Cx_WageOC);
    return true;
}

// Walks the rows in grid order, which the query sorts by GG_Id: with groups 2, 5 and 9 listed and
// 9 and 2 ticked, in whatever order, the text is "2,9".
QString TFRoutesale_NE::groupListText() const
{
    QStringList ids;
    for (int row = 0; row < PriceGroupRows->rowCount(); ++row)
        if (PriceGroupRows->ticked(row))
            ids << QString::number(PriceGroupRows->value(row, u"GG_Id"_s).toLongLong());
    return ids.join(u',');
}

// Stores one range of the agreement given in AgreeCode, which the opener has to set beforehand.
// For AA_Edit, AgreeOcCode must be set as well, since it names the row to replace; a new range
// sends null there. Without a group condition the group list is the word ALL.
void TFRoutesale_NE::tbOCAddCondBtnSaveClick()
{
    if (!CheckAgreementRange())
        return;
    const bool bounded = amountCondition() == 1;
    // The amounts can be dereferenced because CheckAgreementRange has already refused boxes that
    // hold none. Without an amount condition both ends are sent as zero, whatever the boxes show.
    const Currency from = bounded ? *amountOf(Cx_AzValue) : Currency();
    const Currency to = bounded ? *amountOf(Cx_TaVAlue) : Currency();
    // A change replaces its row inside the server's one transaction, so a refusal keeps the old one.
    const auto outcome = CallServer(
        {objectName(),
         u"New_VisitorAgreemnetOC;1"_s,
         {{u"VAgreeCode"_s, AgreeCode},
          {u"AzValue"_s, QVariant::fromValue(from)},
          {u"TaValue"_s, QVariant::fromValue(to)},
          {u"WageID"_s, rangeWageKind()},
          {u"GuyGroupList"_s, groupCondition() == 1 ? groupListText() : u"ALL"_s},
          {u"VaOc_rid"_s, AgreementAction == AA_Edit ? QVariant(AgreeOcCode) : QVariant()}}},
        kNewRangeRefusals);
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    ShowInfoMessage(u"ثبت داده به درستی انجام شد"_s);
    // Runs before the dialog closes so that the boxes are ready if the same dialog is shown again
    // for the following range.
    PrepareNextRange(to);
    done(1);
}

// Proposes the range that follows without overlapping: after a stored range up to 5000 the next
// one starts at 5001. The upper end, the wage kind and the group ticks are emptied for new input,
// while the two radio choices stay as they were.
void TFRoutesale_NE::PrepareNextRange(Currency storedTo)
{
    routesale::setAmount(Cx_AzValue, storedTo + Currency::fromUnits(1));
    Cx_TaVAlue->clear();
    Cx_WageOC->setCurrentIndex(-1);
    PriceGroupRows->setAllTicked(false);
}

// Serves the Enter key of both pages in one chain, told apart by the box the key came from. The
// result true means the key was used; for widgets not named here, such as the radio buttons, it is
// false and the caller decides.
bool TFRoutesale_NE::agreementEnter(QWidget* from)
{
    // Moves the focus and opens the list when the next box is a lookup, so its values show without
    // another key. The list is opened only on a visible box, as a popup needs a place on the
    // screen.
    auto to = [](QWidget* next) {
        next->setFocus();
        if (auto* lookup = qobject_cast<QComboBox*>(next); lookup && lookup->isVisible())
            lookup->showPopup();
        return true;
    };
    if (from == Cx_AgreeCode)
        return to(CX_BDate);
    if (from == CX_BDate)
        return to(Cx_EDate);
    if (from == Cx_EDate)
        return to(calcType() == 0 ? Rz_CalcType0 : Rz_CalcType1);
    // Enter does not leave the lookup while nothing is chosen: it opens the list instead, and the
    // key still counts as taken.
    if (from == L_WageId) {
        if (L_WageId->currentIndex() >= 0)
            return to(CX_BDate);
        if (L_WageId->isVisible())
            L_WageId->showPopup();
        return true;
    }
    if (from == Cx_Note)
        return to(Cx_FixPrice);
    if (from == Cx_FixPrice)
        return to(Edt_SaleTarget);
    if (from == Edt_SaleTarget)
        return to(cxButton2);
    if (from == Cx_AzValue)
        return to(Cx_TaVAlue);
    if (from == Cx_TaVAlue)
        return to(Cx_WageOC);
    // The last box of the range page: Enter here saves at once, with the same check as the button,
    // and closes the dialog when the server accepts the row.
    if (from == Cx_WageOC) {
        tbOCAddCondBtnSaveClick();
        return true;
    }
    return false;
}

} // namespace parties
