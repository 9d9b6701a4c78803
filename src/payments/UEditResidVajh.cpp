/*
 * Finds one issued money voucher by its number, shows it and starts its correction, printing and
 * date or note changes. LoadVoucher reads the header from H_Vajh, names the counterparty, then
 * splits the lines of D_Vajh over one list per level; Navigate only picks a number and goes the
 * same way. The direction, receipt or payment, is fixed when the form is built and decides the
 * type queried, the visible tabs, the captions and the access rights. m_state (Empty, Viewing,
 * Correcting) and the enabled state of the buttons gate the commands, and keyboard shortcuts test
 * those same buttons. Actions on an issued voucher use FID and the link id left by the last
 * successful load, so they need Viewing first.
 */
#include "UEditResidVajh.h"

#include "MoneyVoucherPrints.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "base/TextUtils.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ListRows.h"
#include "server/accounts/OperationVoucher.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Asks for the active year's connection at each call instead of keeping one, so a query goes to
// whichever year is active at that moment.
engine::Connection& editorYear()
{
    return ActiveYearConnection().engineConnection();
}

// A line's date: the Solar text of an issued line, or the date-time of a copy's line.
QString editorSolarOf(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return DateToSolarStr(v.toDateTime());
    const QString text = v.toString().trimmed();
    // Cutting to 19 characters drops fractions of a second: "2024-03-20 00:00:00.000" still parses
    // and is converted. Text in another form, such as "1403/01/01", fails to parse and comes back
    // trimmed but otherwise unchanged.
    const QDateTime d = QDateTime::fromString(text.left(19), u"yyyy-MM-dd HH:mm:ss"_s);
    return d.isValid() ? DateToSolarStr(d) : text;
}

using Column = gridkit::ListRows::Column;
using Kind = gridkit::ListRows::Kind;

// Pairs each heading with a field name that must exist in the result set given to the list, see
// readIssuedLines. Only the cash and cheque levels use accountCaption, because their account is
// named from a different side in each direction.
std::vector<Column> columnsOf(TFEditResidVajh::Level level, const QString& accountCaption)
{
    switch (level) {
    case TFEditResidVajh::G1L_Naghdi:
        return {{u"شماره فيش"_s, u"V_NO"_s},
                {u"شرح"_s, u"V_Desc"_s},
                {u"تاريخ"_s, u"V_Date"_s, Kind::Text, editorSolarOf},
                {u"مبلغ"_s, u"V_Price"_s, Kind::Money},
                {accountCaption, u"TarafName"_s},
                {u"کارمزد"_s, u"Bank_Cost"_s, Kind::Money}};
    case TFEditResidVajh::G1L_Modati:
        // The order matters here: applyDirection hides columns by position, Ch_Jary being 5 and
        // Ch_P_AccBank 8, counted from 0. A column added before them shifts both numbers.
        return {{u"شماره چک"_s, u"V_NO"_s},
                {u"شرح"_s, u"V_Desc"_s},
                {u"تاريخ سررسيد"_s, u"V_Date"_s, Kind::Text, editorSolarOf},
                {u"مبلغ"_s, u"V_Price"_s, Kind::Money},
                {accountCaption, u"TarafName"_s},
                {u"جاري چک"_s, u"Ch_Jary"_s},
                {u"پشت نمره"_s, u"Ch_UserCode"_s},
                {u"بانک"_s, u"Ch_Place"_s},
                {u"حساب بانکي"_s, u"Ch_P_AccBank"_s},
                {u"شناسه صیادی"_s, u"Ch_Sayad"_s}};
    // Both levels show the two accounts of the line, Se_Acc and Dt_Acc, in place of the single
    // TarafName, so they can share one layout.
    case TFEditResidVajh::G1L_Odati:
    case TFEditResidVajh::G1L_Vosoli:
        return {{u"شرح"_s, u"V_Desc"_s},
                {u"تاريخ"_s, u"V_Date"_s, Kind::Text, editorSolarOf},
                {u"مبلغ چک"_s, u"V_Price"_s, Kind::Money},
                {u"بدهکار"_s, u"Se_Acc"_s},
                {u"بستانکار"_s, u"Dt_Acc"_s},
                {u"شماره چک"_s, u"V_NO"_s},
                {u"جاري چک"_s, u"Ch_Jary"_s},
                {u"پشت نمره"_s, u"Ch_UserCode"_s},
                {u"محل چک"_s, u"Ch_Place"_s}};
    case TFEditResidVajh::G1L_Credit:
        return {{u"شماره کارت"_s, u"V_NO"_s},
                {u"شرح"_s, u"V_Desc"_s},
                {u"جاري"_s, u"Ch_Jary"_s},
                {u"تاريخ"_s, u"V_Date"_s, Kind::Text, editorSolarOf},
                {u"مبلغ"_s, u"V_Price"_s, Kind::Money},
                {u"حساب"_s, u"Se_Acc"_s},
                {u"کارت"_s, u"TarafName"_s}};
    }
    return {};
}

// Position i belongs to Level(i), as buildLayout adds the tabs in this order. Two captions carry
// Ctrl+4 because the direction leaves only one of those two tabs visible.
const char* const kEditorLevelCaptions[] = {"Ctrl+1  نقدي", "Ctrl+2  مدتي", "Ctrl+3  عودت", "Ctrl+4  وصولي",
                                            "Ctrl+4 کسر از کارت"};
const char* const kEditorSumCaptions[] = {"نقدي :", "مدتي :", "عودت :", "وصولي :", "اعتبار:"};
// The position is the step passed to Navigate: 0 first, 1 previous, 2 next, 3 last.
const char* const kNavCaptions[] = {"اولين", "قبلي", "بعدي", "آخرين"};

// The frame and the minimum width keep an empty value visible as a box, which ResetForm relies on
// when it clears the labels.
QLabel* editorValueLabel(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(80);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

QString TFEditResidVajh::NotFoundText(Type_EditResidVajh kind)
{
    // Only E_R_DV gives the receipt wording; a kind with another value gets the payment wording.
    return kind == E_R_DV
               ? u"رسيد دريافت وجهي با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد"_s
               : u"رسيد پرداخت وجهي با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد"_s;
}

QString TFEditResidVajh::NegativeNumberText()
{
    return u"رسيد وجه نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد"_s;
}

QString TFEditResidVajh::BadNumberText()
{
    return u"در ورود داده دقت نمایید"_s;
}

QString TFEditResidVajh::DateChangedText()
{
    return u"اصلاح تاريخ رسيد وجه بدرستي انجام شد."_s;
}

// The order of the steps counts. The direction must be known before buildLayout, which takes a
// column caption from it, and the widgets must exist before applyDirection, ResetForm and
// Edit1Change touch them.
TFEditResidVajh::TFEditResidVajh(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(kFormName));
    setLayoutDirection(Qt::RightToLeft);
    // Without FDM1 there is no selected direction to read, so the form opens as a receipt.
    m_kind = FDM1 ? FDM1->Selected_Edit_ResidVajh : E_R_DV;
    FEditResidVajh = this;
    buildLayout();
    // findChildren goes through the whole tree, but only as it stands now. A widget created later
    // gets no filter, so its key presses would not reach handleKey by this route.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    applyDirection();
    // ResetForm empties the data and sets the state; Edit1Change then disables the commands, most
    // of which ResetForm leaves alone.
    ResetForm();
    Edit1Change();
}

TFEditResidVajh::~TFEditResidVajh()
{
    // A form freed without closing leaves no copy behind either.
    try {
        // An exception leaving a destructor ends the program, so a failure to drop the copy is
        // logged here and goes no further.
        dropCopy();
    } catch (const std::exception& e) {
        LogFormError(QString::fromLatin1(kFormName), e);
    }
    // A second form may have put itself into this pointer since; only the form still registered
    // there may clear it.
    if (FEditResidVajh == this)
        FEditResidVajh = nullptr;
}

// Creates and wires the widgets once. What depends on the direction is set afterwards by
// applyDirection, except the account caption, which the line lists need when they are constructed.
void TFEditResidVajh::buildLayout()
{
    auto* root = new QVBoxLayout(this);

    auto* header = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setLayoutDirection(Qt::LeftToRight);
    // textEdited fires for the user's typing only, not for setText. Code that changes the number
    // and wants the commands disabled must call Edit1Change itself, as Navigate does.
    connect(Edit1, &QLineEdit::textEdited, this, [this] { Edit1Change(); });
    header->addWidget(new QLabel(u"شماره رسيد وجه :"_s, this));
    header->addWidget(Edit1);
    for (int i = 0; i < 4; ++i) {
        NavButtons[i] = button(this, u"cxHeader2_%1"_s.arg(i), QString::fromUtf8(kNavCaptions[i]));
        connect(NavButtons[i], &QPushButton::clicked, this, [this, i] { Navigate(i); });
        header->addWidget(NavButtons[i]);
    }
    header->addWidget(new QLabel(u"تاريخ :"_s, this));
    Label9 = editorValueLabel(this, u"Label9"_s);
    header->addWidget(Label9);
    ChangeDate_Btn = button(this, u"ChangeDate_Btn"_s, u"..."_s);
    ChangeDate_Btn->setToolTip(u"تعيير تاريخ رسيد"_s);
    connect(ChangeDate_Btn, &QPushButton::clicked, this, [this] { ChangeDate_BtnClick(); });
    header->addWidget(ChangeDate_Btn);
    header->addWidget(new QLabel(u"شماره سند :"_s, this));
    Label23 = editorValueLabel(this, u"Label23"_s);
    // QLabel has no double-click signal, so the action behind this cursor is started from
    // eventFilter.
    Label23->setCursor(Qt::PointingHandCursor);
    header->addWidget(Label23);
    SpeedButton3 = button(this, u"SpeedButton3"_s, u"چاپ سند"_s);
    SpeedButton3->setToolTip(u"چاپ قبض انبار مربوطه"_s);
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    header->addWidget(SpeedButton3);
    header->addWidget(new QLabel(u"تعداد اقلام :"_s, this));
    Label16 = editorValueLabel(this, u"Label16"_s);
    header->addWidget(Label16);
    LTmpId = new QLabel(this);
    LTmpId->setObjectName(u"LTmpId"_s);
    LTmpId->setVisible(false);
    header->addWidget(LTmpId);
    root->addLayout(header);

    auto* note = new QHBoxLayout;
    note->addWidget(new QLabel(u"توضيحات :"_s, this));
    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit1->setObjectName(u"cxTextEdit1"_s);
    note->addWidget(cxTextEdit1);
    SpeedButton4 = button(this, u"SpeedButton4"_s, u"ويرايش"_s);
    // A checkable button flips its checked state before clicked is emitted, so SpeedButton4Click
    // has to uncheck it again when it refuses to open the note.
    SpeedButton4->setCheckable(true);
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    note->addWidget(SpeedButton4);
    root->addLayout(note);

    auto* party = new QFrame(this);
    party->setFrameShape(QFrame::StyledPanel);
    auto* pl = new QGridLayout(party);
    LPartyTitle = new QLabel(party);
    pl->addWidget(LPartyTitle, 0, 0, 1, 4);
    Label12 = editorValueLabel(party, u"Label12"_s);
    Label12->setCursor(Qt::ArrowCursor);
    Label27 = editorValueLabel(party, u"Label27"_s);
    Label19 = editorValueLabel(party, u"Label19"_s);
    Label14 = editorValueLabel(party, u"Label14"_s);
    Label32 = editorValueLabel(party, u"Label32"_s);
    pl->addWidget(new QLabel(u"نام :"_s, party), 1, 0);
    pl->addWidget(Label12, 1, 1);
    pl->addWidget(new QLabel(u"کد حساب :"_s, party), 1, 2);
    pl->addWidget(Label27, 1, 3);
    pl->addWidget(new QLabel(u"تلفن :"_s, party), 2, 0);
    pl->addWidget(Label19, 2, 1);
    pl->addWidget(new QLabel(u"آدرس :"_s, party), 2, 2);
    pl->addWidget(Label14, 2, 3);
    pl->addWidget(new QLabel(u"اعتبار :"_s, party), 3, 0);
    pl->addWidget(Label32, 3, 1);
    root->addWidget(party);

    auto* toolbar = new QHBoxLayout;
    BtnEditLine = button(this, u"cxHeader1_0"_s, u" اصلاح وجه = F4"_s);
    BtnDeleteLine = button(this, u"cxHeader1_1"_s, u"حذف وجه =  F3 "_s);
    BtnNewLine = button(this, u"cxHeader1_2"_s, u"ثبت وجه جديد = F2"_s);
    connect(BtnEditLine, &QPushButton::clicked, this, [this] { EditLine(); });
    connect(BtnDeleteLine, &QPushButton::clicked, this, [this] { DeleteLine(); });
    connect(BtnNewLine, &QPushButton::clicked, this, [this] { AddLine(); });
    for (QPushButton* b : {BtnEditLine, BtnDeleteLine, BtnNewLine})
        toolbar->addWidget(b);
    auto* averaging = button(this, u"cxHeader3"_s, u"راس گيري =F5"_s);
    connect(averaging, &QPushButton::clicked, this, [this] { OpenAveraging(); });
    toolbar->addWidget(averaging);
    root->addLayout(toolbar);

    Grid = new QTabWidget(this);
    Grid->setObjectName(u"Grid"_s);
    const QString accountCaption = receipt() ? u"دريافت به"_s : u"پرداخت از"_s;
    // Tabs are added in level order, which makes the tab index equal to the level number.
    // ShowLevel and activeLevel convert between the two directly, and hiding a tab does not
    // renumber the others.
    for (int i = 0; i < 5; ++i) {
        m_lines[i] = new gridkit::ListRows(columnsOf(Level(i), accountCaption), {}, this);
        Views[i] = new QTableView(Grid);
        Views[i]->setObjectName(u"G1L_%1"_s.arg(i));
        Views[i]->setModel(m_lines[i]);
        Views[i]->setSelectionBehavior(QAbstractItemView::SelectRows);
        Views[i]->setSelectionMode(QAbstractItemView::SingleSelection);
        Grid->addTab(Views[i], QString::fromUtf8(kEditorLevelCaptions[i]));
    }
    root->addWidget(Grid, 1);

    auto* sums = new QGridLayout;
    // A level takes two grid columns, the caption in 2 * i and the amount in 2 * i + 1; level 3,
    // for instance, uses columns 6 and 7.
    for (int i = 0; i < 5; ++i) {
        SumCaptions[i] = new QLabel(QString::fromUtf8(kEditorSumCaptions[i]), this);
        Sums[i] = editorValueLabel(this, u"Sum_%1"_s.arg(i));
        sums->addWidget(SumCaptions[i], 0, 2 * i);
        sums->addWidget(Sums[i], 0, 2 * i + 1);
    }
    LDiscountCaption = new QLabel(this);
    cxTakhfif = new QLineEdit(this);
    cxTakhfif->setObjectName(u"cxTakhfif"_s);
    cxTakhfif->setLayoutDirection(Qt::LeftToRight);
    // The discount is processed before the focus moves on. dxButton4 is created further down, but
    // the lambda reads the member only when Enter is pressed, by which time it is set.
    connect(cxTakhfif, &QLineEdit::returnPressed, this, [this] {
        DiscountEntered();
        dxButton4->setFocus();
    });
    sums->addWidget(LDiscountCaption, 1, 0, 1, 3);
    sums->addWidget(cxTakhfif, 1, 3);
    sums->addWidget(new QLabel(u"جمع کل :"_s, this), 1, 4);
    Ed_TotPrice = editorValueLabel(this, u"Ed_TotPrice"_s);
    sums->addWidget(Ed_TotPrice, 1, 5);
    LNetCaption = new QLabel(this);
    Ed_VajhKhales = editorValueLabel(this, u"Ed_VajhKhales"_s);
    sums->addWidget(LNetCaption, 1, 6, 1, 3);
    sums->addWidget(Ed_VajhKhales, 1, 9);
    root->addLayout(sums);

    P_Refrence = new QFrame(this);
    P_Refrence->setObjectName(u"P_Refrence"_s);
    P_Refrence->setFrameShape(QFrame::Box);
    auto* rl = new QGridLayout(P_Refrence);
    cx_RefNu = new QLineEdit(P_Refrence);
    cx_RefNot = new QLineEdit(P_Refrence);
    cx_RefDate = new QLineEdit(P_Refrence);
    cx_RefDate->setLayoutDirection(Qt::LeftToRight);
    rl->addWidget(new QLabel(u"شماره سند :"_s, P_Refrence), 0, 0);
    rl->addWidget(cx_RefNu, 0, 1);
    rl->addWidget(new QLabel(u"تاريخ :"_s, P_Refrence), 1, 0);
    rl->addWidget(cx_RefDate, 1, 1);
    rl->addWidget(new QLabel(u"شرح :"_s, P_Refrence), 2, 0);
    rl->addWidget(cx_RefNot, 2, 1);
    auto* refOk = button(P_Refrence, u"RefOk"_s, u"تائيد"_s);
    auto* refCancel = button(P_Refrence, u"RefCancel"_s, u"انصراف"_s);
    connect(refOk, &QPushButton::clicked, this, [this] { RefConfirm(); });
    connect(refCancel, &QPushButton::clicked, this, [this] { RefCancel(); });
    rl->addWidget(refOk, 3, 0);
    rl->addWidget(refCancel, 3, 1);
    // The panel takes no room in the layout while it is hidden.
    P_Refrence->setVisible(false);
    root->addWidget(P_Refrence);

    auto* commands = new QHBoxLayout;
    dxButton3 = button(this, u"dxButton3"_s, u"اصلاح   Insert"_s);
    dxButton2 = button(this, u"dxButton2"_s, u"ابطال    Del"_s);
    dxButton5 = button(this, u"dxButton5"_s, u"ذخيره  Ctrl+S"_s);
    dxButton4 = button(this, u"dxButton4"_s, u"چاپ  Ctrl+P"_s);
    BtnPrintSettings = button(this, u"N8"_s, u" چاپ با تنظيمات"_s);
    SpRefrence = button(this, u"SpRefrence"_s, u"سند دستی Shift+F4"_s);
    BtnBack = button(this, u"BtnBack"_s, u"بازگشت   Esc"_s);
    connect(dxButton3, &QPushButton::clicked, this, [this] { dxButton3Click(); });
    connect(dxButton2, &QPushButton::clicked, this, [this] { dxButton2Click(); });
    // Saving from here passes false; the print commands call the same method with true.
    connect(dxButton5, &QPushButton::clicked, this, [this] { SaveEditedVajh(false); });
    connect(dxButton4, &QPushButton::clicked, this, [this] { dxButton4Click(); });
    connect(BtnPrintSettings, &QPushButton::clicked, this, [this] { N8Click(); });
    connect(SpRefrence, &QPushButton::clicked, this, [this] { SpRefrenceClick(); });
    connect(BtnBack, &QPushButton::clicked, this, [this] { closeForm(); });
    for (QPushButton* b : {dxButton3, dxButton2, dxButton5, dxButton4, BtnPrintSettings, SpRefrence, BtnBack})
        commands->addWidget(b);
    root->addLayout(commands);
}

// Must run before lines are read: readIssuedLines, AveragingLines and ShowLevel ask the tabs
// whether they are visible, and so take their idea of the direction from what is set here.
void TFEditResidVajh::applyDirection()
{
    const bool r = receipt();
    setWindowTitle(r ? u"اصلاح دريافت وجه"_s : u"اصلاح پرداخت وجه"_s);
    LPartyTitle->setText(r ? u"مشخصات پرداخت کننده:"_s : u"مشخصات دريافت کننده (F7):"_s);
    LDiscountCaption->setText(r ? u"تخفيف در هنگام دريافت وجه (F7):"_s : u"تخفيف در هنگام پرداخت وجه :"_s);
    LNetCaption->setText(r ? u"مبلغ نهايي که از حساب شخص کسر مي شود :"_s
                           : u"مبلغ نهايي که به حساب شخص اضافه مي شود :"_s);
    // A receipt never shows the assigned cheques, a payment never the card deductions.
    Grid->setTabVisible(G1L_Vosoli, !r);
    Grid->setTabVisible(G1L_Credit, r);
    SumCaptions[G1L_Vosoli]->setVisible(!r);
    Sums[G1L_Vosoli]->setVisible(!r);
    SumCaptions[G1L_Credit]->setVisible(r);
    Sums[G1L_Credit]->setVisible(r);
    // The cheque level: the current account for a receipt, the bank account for a payment.
    Views[G1L_Modati]->setColumnHidden(5, !r);
    Views[G1L_Modati]->setColumnHidden(8, r);
}

QString TFEditResidVajh::numberText() const
{
    return Edit1->text();
}

void TFEditResidVajh::setNumberText(const QString& text)
{
    Edit1->setText(text);
}

QString TFEditResidVajh::lineCounterPartyName() const
{
    return Label12->text();
}

// Marks the number in Edit1 as not loaded yet by disabling the commands and withdrawing the date
// button. The voucher on display and m_state stay as they are. LoadVoucher calls it too, as a
// clean start before it enables what viewing allows.
void TFEditResidVajh::Edit1Change()
{
    ChangeTempVajh = false;
    for (QPushButton* b : {BtnNewLine, BtnDeleteLine, BtnEditLine, dxButton2, dxButton3, dxButton5, dxButton4,
                           BtnPrintSettings})
        b->setEnabled(false);
    cxTakhfif->setEnabled(false);
    cxTextEdit1->setEnabled(false);
    SpRefrence->setEnabled(false);
    // A note being edited is given up here without saving, and the button goes back to its "edit"
    // caption.
    m_noteEditing = false;
    SpeedButton4->setChecked(false);
    SpeedButton4->setText(u"ويرايش"_s);
    ChangeDate_Btn->setVisible(false);
}

void TFEditResidVajh::focusNumber()
{
    Edit1->setFocus();
    Edit1->selectAll();
}

// Empties the display and the identity of the loaded voucher. The number field is not touched, so
// a caller that wants it empty clears it itself, as LoadVoucher does for a number not on file.
void TFEditResidVajh::ResetForm()
{
    ETH_Type = ETH_NonSelected;
    PartyCode.clear();
    GuyCodeTarafResidVajh.clear();
    AccCodeTarafResidVajh.clear();
    TmpEditVajhNumber = 0;
    LTmpId->clear();
    m_idVajh = 0;
    FID = 0;
    AccCode.clear();
    for (gridkit::ListRows* l : m_lines)
        l->clear();
    for (QLabel* l : {Label12, Label27, Label19, Label14, Label32, Label23, Label16})
        l->clear();
    for (QLabel* s : Sums)
        s->setText(Currency().formatGrouped());
    m_total = m_discount = Currency();
    Ed_TotPrice->setText(Currency().formatGrouped());
    Ed_VajhKhales->setText(Currency().formatGrouped());
    // The flag is raised only while the code itself writes the discount, so that this write can be
    // told from the user's.
    m_settingDiscount = true;
    cxTakhfif->setText(u"0"_s);
    m_settingDiscount = false;
    cxTextEdit1->clear();
    // Month and day zero stand for "no date"; no real date looks like this.
    Label9->setText(u"1300/00/00"_s);
    SpRefrence->setEnabled(false);
    HavePrintOption = false;
    DoPrintHeader = true;
    DoPrintRaas = false;
    // Label12 was cleared above, so this disables the note button. LoadVoucher repeats the same
    // test after loading: a note can be edited only when a counterparty name is shown.
    SpeedButton4->setEnabled(!Label12->text().isEmpty());
    m_state = State::Empty;
}

// Returns to the default letterhead and no average. A load and the plain print command both end up
// here, so options chosen for one voucher do not carry over to the next.
void TFEditResidVajh::ResetPrintOption()
{
    HavePrintOption = false;
    DoPrintHeader = payments::DefaultMoneyVoucherPrintOptions().letterhead;
    DoPrintRaas = false;
}

void TFEditResidVajh::Edit1KeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // An empty field is passed over silently; LoadVoucher would answer it with the bad-number
    // message.
    if (Edit1->isReadOnly() || Edit1->text().trimmed().isEmpty())
        return;
    LoadVoucher();
}

// Returns true only when a voucher is on display and the state is Viewing; each failure shows its
// message and returns false. A badly written or forbidden number leaves the earlier voucher on
// screen, while a number not on file resets the form.
bool TFEditResidVajh::LoadVoucher()
{
    const QString text = Edit1->text().trimmed();
    // A whole number of the 32-bit range: "-", "1.5", "1a" and "1..2" load nothing.
    bool whole = false;
    // Parsing in 64 bits lets the range test see numbers that are too large: 2147483648 parses,
    // but lies one above the 32-bit maximum and is refused. A sign is accepted, so -5 passes this
    // step.
    const qint64 number = text.toLongLong(&whole);
    if (!whole || number < std::numeric_limits<qint32>::min() ||
        number > std::numeric_limits<qint32>::max()) {
        ShowInfoMessage(BadNumberText());
        Edit1->setFocus();
        return false;
    }
    // Zero and negative numbers can be opened only by a user with DeSodereSanad. The arrows do not
    // reach them, since Navigate looks above 0, so they have to be typed.
    if (number <= 0 && !CurrentAccess.DeSodereSanad) {
        ShowInfoMessage(NegativeNumberText());
        Edit1->clear();
        focusNumber();
        return false;
    }
    // Cash is made current before anything is read, so a voucher without lines opens on that tab.
    // Otherwise showFirstLevelWithLines moves on from it at the end.
    ShowLevel(G1L_Naghdi);
    // The columns are read by position below, r[0] to r[17], so a change in the SELECT list must
    // be followed there. The LEFT JOIN keeps a voucher that has no HeadS row; Nu_Sanad is then
    // null and Label23 stays empty.
    const engine::ResultSet h = editorYear().query(uR"sql(
        SELECT H.Id_Vajh, H.Sum_Naghd, H.Sum_Cheqe, H.Sum_Odat, H.Sum_Vosol, H.Sum_Credit, H.Takhfif_Vajh,
               H.Items_Vajh, H.Tot_Vajh, H.Tarikh_Vajh, H.Note_Vajh, H.Nu_LinkId, TRIM(H.Acc_TarafHesab),
               H.Type_Vajh, H.Nu_Vajh, S.M_Num AS Nu_Sanad, H.IdLinkNumber, H.IsForCnt
        FROM H_Vajh H LEFT JOIN HeadS S ON S.A_Num = H.S_A_Num
        WHERE H.Type_Vajh = :Type AND H.Nu_Vajh = :Nu)sql"_s,
                                                   {{u"Type"_s, receipt() ? 0 : 1}, {u"Nu"_s, number}});
    if (h.isEmpty()) {
        ShowInfoMessage(NotFoundText(m_kind));
        ResetForm();
        Edit1->clear();
        Edit1->setFocus();
        return false;
    }
    const engine::Row& r = h.rows[0];
    // Two identities are kept: FID is the number the user knows, used by the updates and the
    // printing, and m_idVajh is the key by which the lines are found.
    FID = number;
    m_idVajh = r[0].toLongLong();
    ResetPrintOption();
    AccCode = r[12].toString();
    showCounterParty(AccCode);
    Label9->setText(editorSolarOf(r[9]));
    cxTextEdit1->setText(r[10].toString());
    Label23->setText(r[15].isNull() ? QString() : r[15].toString());
    // The order is what setSums expects: the five level sums, then discount, item count and total.
    setSums({r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]});
    SelectedRasideVajhLinkID = r[16].toDouble();
    IsResidForCnt = r[17].toInt() == 1;
    readIssuedLines(m_idVajh);
    // This has to come before the enabling below, since it disables those same buttons. The line
    // buttons, save and discount stay disabled while the voucher is only viewed.
    Edit1Change();
    m_state = State::Viewing;
    dxButton4->setEnabled(true);
    BtnPrintSettings->setEnabled(true);
    dxButton2->setEnabled(true);
    dxButton3->setEnabled(true);
    ChangeDate_Btn->setVisible(true);
    showFirstLevelWithLines();
    SpeedButton4->setEnabled(!Label12->text().isEmpty());
    return true;
}

// Takes eight values by position: 0 to 4 the level sums in Level order, 5 the discount, 6 the
// number of items, 7 the total. The figures come from the caller and are not added up from the
// lists.
void TFEditResidVajh::setSums(const engine::Row& s)
{
    for (int i = 0; i < 5; ++i)
        Sums[i]->setText(gridkit::moneyValueOf(s.value(i)).formatGrouped());
    m_discount = gridkit::moneyValueOf(s.value(5));
    Label16->setText(s.value(6).toString());
    m_total = gridkit::moneyValueOf(s.value(7));
    Ed_TotPrice->setText(m_total.formatGrouped());
    // While the user is in the discount field its text is left alone, so a refresh does not
    // overwrite the typing. m_discount takes the new value all the same, and the net amount
    // follows it.
    if (!cxTakhfif->hasFocus()) {
        m_settingDiscount = true;
        cxTakhfif->setText(m_discount.toString(0));
        m_settingDiscount = false;
    }
    recomputeNet();
}

void TFEditResidVajh::recomputeNet()
{
    // The discount lowers the total in both directions: a total of 1,000,000 with a discount of
    // 50,000 gives 950,000. Call this after changing either field, as the label does not follow
    // them by itself.
    Ed_VajhKhales->setText((m_total - m_discount).formatGrouped());
}

// Fills the counterparty box from an account code and records in ETH_Type which table knew the
// account. The lookups run in turn and the first hit returns, so an account tied to both a party
// and an employee counts as the party.
void TFEditResidVajh::showCounterParty(const QString& account)
{
    engine::Connection& db = editorYear();
    Label27->setText(account);
    // Cleared before the lookups because the last case sets neither value; otherwise an account
    // without an owner would keep the code and score of the voucher shown before.
    PartyCode.clear();
    GLoyaltyScore = 0;
    const engine::Params acc{{u"Acc"_s, account}};
    // First match wins: a party, an employee, a shareholder, the account itself.
    const auto guy = db.query(uR"sql(
        SELECT G.Guy_Code, G.G_Name, G.Tel, G.Addr, G.G_Credit, G.LoyaltyScore
        FROM Guys_Acc A JOIN Guys G ON G.Guy_Code = A.G_Code WHERE A.Acc_Code = :Acc LIMIT 1)sql"_s,
                              acc);
    if (!guy.isEmpty()) {
        const engine::Row& g = guy.rows[0];
        ETH_Type = ETH_GuyCode;
        PartyCode = g[0].toString();
        Label12->setText(g[1].toString().trimmed());
        Label19->setText(g[2].toString());
        Label14->setText(g[3].toString());
        // Only a party has a credit amount and a loyalty score; the employee and shareholder cases
        // clear this label.
        Label32->setText(gridkit::moneyValueOf(g[4]).formatGrouped());
        GLoyaltyScore = g[5].toInt();
        return;
    }
    const auto person = db.query(uR"sql(
        SELECT P.P_Code, P.P_Name, P.P_Tel, P.P_Add FROM Personnel_Acc A JOIN Personnel P ON P.P_Code = A.Personnel_Code
        WHERE A.Acc_Code = :Acc LIMIT 1)sql"_s,
                                 acc);
    if (!person.isEmpty()) {
        ETH_Type = ETH_PersonnelCode;
        PartyCode = person.rows[0][0].toString();
        Label12->setText(person.rows[0][1].toString().trimmed());
        Label19->setText(person.rows[0][2].toString());
        Label14->setText(person.rows[0][3].toString());
        Label32->clear();
        return;
    }
    const auto holder = db.query(uR"sql(
        SELECT S.Sh_Code, S.Sh_Name, S.Sh_Tel, S.Sh_Add FROM Sahamdaran_Acc A JOIN SahamDaran S ON S.Sh_Code = A.Sh_Code
        WHERE A.Acc_Code = :Acc LIMIT 1)sql"_s,
                                 acc);
    if (!holder.isEmpty()) {
        ETH_Type = ETH_Sahamdar;
        PartyCode = holder.rows[0][0].toString();
        Label12->setText(holder.rows[0][1].toString().trimmed());
        Label19->setText(holder.rows[0][2].toString());
        Label14->setText(holder.rows[0][3].toString());
        Label32->clear();
        return;
    }
    ETH_Type = ETH_AccCode;
    Label12->setText(
        db.scalar(uR"sql(SELECT TRIM(Acc_Name) FROM Accounting_Code WHERE Acc_Code = :Acc)sql"_s, acc)
            .toString());
    Label32->setText(u"L_Bedeh"_s);
    Label19->clear();
    Label14->clear();
}

// Reads the voucher's lines once and deals them out in memory, keeping the V_SysNo order within a
// level. The CASE picks the account to name: Dt_Acc for a receipt or a line of kind 4, otherwise
// Se_Acc, so a cash line of a payment names Se_Acc.
void TFEditResidVajh::readIssuedLines(qint64 idVajh)
{
    // One statement for every level; the account named is the money or cheque side of the line.
    const engine::ResultSet all = editorYear().query(uR"sql(
        SELECT D.V_SysNo, D.V_kind, D.Ch_No AS V_NO, D.V_Desc, D.V_ShDate AS V_Date, D.V_Price, D.Bank_Cost,
               D.Se_Acc, D.Dt_Acc, D.Ch_Jary, D.Ch_UserCode, D.Ch_Place, D.Ch_P_AccBank, D.Ch_Sayad,
               TRIM(A.Acc_Name) AS TarafName
        FROM D_Vajh D JOIN H_Vajh H ON H.Id_Vajh = D.V_Id
        LEFT JOIN Accounting_Code A
          ON A.Acc_Code = CASE WHEN H.Type_Vajh = 0 OR D.V_kind = '4' THEN D.Dt_Acc ELSE D.Se_Acc END
        WHERE D.V_Id = :Id ORDER BY D.V_SysNo)sql"_s,
                                                     {{u"Id"_s, idVajh}});
    // V_kind is compared as text with the level number: a line of kind "1" goes to level 1. A kind
    // outside 0 to 4 matches no level and appears in no list.
    const int kindColumn = all.columnIndex(u"V_kind"_s);
    for (int level = 0; level < 5; ++level) {
        engine::ResultSet rows;
        rows.columns = all.columns;
        // A level hidden for this direction gets an empty set. That replaces the rows of an
        // earlier load and keeps hidden lines out of the count in PrintLoaded.
        if (Grid->isTabVisible(level))
            for (const engine::Row& r : all.rows)
                if (r.value(kindColumn).toString() == QString::number(level))
                    rows.rows.append(r);
        m_lines[level]->setRows(std::move(rows));
    }
}

// When no visible level has lines the current tab stays, which during a load is the cash tab.
void TFEditResidVajh::showFirstLevelWithLines()
{
    for (int level = 0; level < 5; ++level)
        if (Grid->isTabVisible(level) && m_lines[level]->rowCount() > 0) {
            ShowLevel(Level(level));
            return;
        }
}

void TFEditResidVajh::ShowLevel(Level level)
{
    // A request for a level hidden in this direction is ignored, so the current index does not
    // land on a hidden tab.
    if (Grid->isTabVisible(level))
        Grid->setCurrentIndex(level);
}

TFEditResidVajh::Level TFEditResidVajh::activeLevel() const
{
    return Level(Grid->currentIndex());
}

// Falls back in steps: the selected row, then the current index, then the last row. An empty list
// gives 0 - 1 = -1, so callers must rule out an empty list first, as PrintChequeLine does.
int TFEditResidVajh::selectedRow(Level level) const
{
    if (const QItemSelectionModel* m = Views[level]->selectionModel(); m && !m->selectedRows().isEmpty())
        return m->selectedRows().first().row();
    const QModelIndex i = Views[level]->currentIndex();
    return i.isValid() ? i.row() : m_lines[level]->rowCount() - 1;
}

// Moves within one direction by asking the database for the neighbouring number. With 3, 5 and 9
// on file, "previous" from 5 gives 3 and from 3 stays at 3, and "next" from 9 stays at 9. From 7,
// which is not on file, both give 3.
void TFEditResidVajh::Navigate(int step)
{
    // Moving away would replace the voucher under correction, so the request is dropped without a
    // message.
    if (m_state == State::Correcting)
        return;
    engine::Connection& db = editorYear();
    const engine::Params p{{u"Type"_s, receipt() ? 0 : 1}, {u"Nu"_s, Edit1->text().trimmed().toLongLong()}};
    // Keyed reads of the neighbours among numbers above 0; a number not on file counts as the first.
    const QString shown = Edit1->text().trimmed();
    bool known = false;
    shown.toLongLong(&known);
    // The text must parse as a number before the count is asked for. Zero and negative numbers
    // never count as known, so from them "previous" and "next" go to the first voucher.
    known = known && db.scalar(uR"sql(
                         SELECT COUNT(*) FROM H_Vajh WHERE Type_Vajh = :Type AND Nu_Vajh = :Nu AND Nu_Vajh > 0)sql"_s,
                               p)
                             .toInt() > 0;
    QVariant target;
    const auto first = [&] {
        return db.scalar(
            uR"sql(SELECT MIN(Nu_Vajh) FROM H_Vajh WHERE Type_Vajh = :Type AND Nu_Vajh > 0)sql"_s, p);
    };
    const auto last = [&] {
        return db.scalar(
            uR"sql(SELECT MAX(Nu_Vajh) FROM H_Vajh WHERE Type_Vajh = :Type AND Nu_Vajh > 0)sql"_s, p);
    };
    switch (step) {
    case 0:
        target = first();
        break;
    case 1:
        target = known ? db.scalar(uR"sql(
                             SELECT MAX(Nu_Vajh) FROM H_Vajh WHERE Type_Vajh = :Type AND Nu_Vajh > 0 AND Nu_Vajh < :Nu)sql"_s,
                                   p)
                       : first();
        // MIN and MAX over no rows give null: there is nothing before the first voucher, so the
        // first is loaded again. The next step handles the other end in the same way with the
        // last.
        if (known && target.isNull())
            target = first();
        break;
    case 2:
        target = known ? db.scalar(uR"sql(
                             SELECT MIN(Nu_Vajh) FROM H_Vajh WHERE Type_Vajh = :Type AND Nu_Vajh > :Nu)sql"_s,
                                   p)
                       : first();
        if (known && target.isNull())
            target = last();
        break;
    default:
        target = last();
        break;
    }
    // Still null means this direction has no voucher numbered above 0; the field and the display
    // are left alone.
    if (target.isNull())
        return;
    Edit1->setText(QString::number(target.toLongLong()));
    // setText does not emit textEdited, so the commands are disabled by hand before loading. If
    // the load fails, they are not left enabled.
    Edit1Change();
    LoadVoucher();
}

// One button with two roles, told apart by m_noteEditing. The first click runs the checks and
// opens the field; the second writes the text, closes the field and restores the caption.
void TFEditResidVajh::SpeedButton4Click()
{
    if (!m_noteEditing) {
        if (m_state != State::Viewing)
            return;
        // Changing the note is a change of the issued voucher: the direction's edit right, an open year and
        // the lock test.
        const AccessToAmaliat& right = receipt() ? CurrentAccess.F_ResidVajh_D : CurrentAccess.F_ResidVajh_P;
        if (!FDM0 || !FDM0->ThisYearIsActive) {
            ShowInfoMessage(ClosedYearText());
            SpeedButton4->setChecked(false);
            return;
        }
        if (!right.contains(TypeAmaliat::FA_Edit)) {
            ShowInfoMessage(NoAccessText());
            SpeedButton4->setChecked(false);
            return;
        }
        if (!CanChangeIssuedVajh(QString::number(FID), true)) {
            SpeedButton4->setChecked(false);
            return;
        }
        m_noteEditing = true;
        cxTextEdit1->setEnabled(true);
        SpeedButton4->setChecked(true);
        SpeedButton4->setText(u"ذخيره"_s);
        cxTextEdit1->setFocus();
        return;
    }
    editorYear().exec(uR"sql(UPDATE H_Vajh SET Note_Vajh = :Note WHERE Nu_Vajh = :Nu)sql"_s,
                      {{u"Note"_s, cxTextEdit1->text()}, {u"Nu"_s, FID}});
    m_noteEditing = false;
    cxTextEdit1->setEnabled(false);
    SpeedButton4->setChecked(false);
    SpeedButton4->setText(u"ويرايش"_s);
}

// The permission, the open year and the lock are tested before the date is asked for, so nobody
// types a date only to be refused. Cancelling the input box ends the method with nothing changed.
void TFEditResidVajh::ChangeDate_BtnClick()
{
    if (m_state != State::Viewing)
        return;
    if (!(receipt() ? CurrentAccess.FGM_DV_ChangeDate : CurrentAccess.FGM_PV_ChangeDate)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    // The date is a change of the issued voucher too: an open year and the lock test.
    if (!FDM0 || !FDM0->ThisYearIsActive) {
        ShowInfoMessage(ClosedYearText());
        return;
    }
    if (!CanChangeIssuedVajh(QString::number(FID), true))
        return;
    QString date;
    if (!InputDateBox(Label9->font(), u"ورود تاريخ"_s, u"تاريخ رسيد وجه را وارد نماييد"_s, date))
        return;
    // An invalid date ends the change without a message, and it must not reach SolarStrToDate
    // below.
    if (!IsValidSolarDate(date.trimmed()))
        return;
    const QDate day = SolarStrToDate(date.trimmed()).date();
    // The first and last day of the financial year are themselves allowed, as only an earlier or
    // later day is refused. A year bound that is not set is not tested.
    if (FDM0->BeginYearDate.isValid() && day < FDM0->BeginYearDate.date()) {
        ShowInfoMessage(u"تاريخ رسيد وجه نميتوان قبل از تاريخ شروع سال مالي باشد"_s);
        return;
    }
    if (FDM0->EndYearDate.isValid() && day > FDM0->EndYearDate.date()) {
        ShowInfoMessage(u"تاريخ رسيد وجه نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s);
        return;
    }
    // Up to two days ahead passes unasked: on the 10th, the 12th goes through and the 13th raises
    // the question. It asks whether to correct the date, so Yes leaves without saving and No
    // carries on.
    if (day > QDate::currentDate().addDays(2) &&
        AskMessage(u"شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟"_s,
                   0, MbYesNo) == MrYes)
        return;
    // The day is stored twice, as a date-time at midnight and as Solar text. Both are written in
    // one statement so that they cannot disagree.
    editorYear().exec(uR"sql(
        UPDATE H_Vajh SET Tarikh_Vajh = :Date, ShDate_Vajh = :ShDate WHERE Nu_Vajh = :Nu)sql"_s,
                      {{u"Date"_s, QDateTime(day, QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s)},
                       {u"ShDate"_s, DateToSolarStr(QDateTime(day, QTime(0, 0)))},
                       {u"Nu"_s, FID}});
    Label9->setText(DateToSolarStr(QDateTime(day, QTime(0, 0))));
    ShowInfoMessage(DateChangedText());
}

void TFEditResidVajh::Label23DblClick()
{
    if (Label23->text().isEmpty() || m_state != State::Viewing)
        return;
    // The smart pointer deletes the window when this method returns, although the form is also its
    // parent; deleting a child first takes it off the parent's list.
    const std::unique_ptr<QWidget> view(CreateFormOrSayUnavailable(u"TFReviewActionSanad"_s, this));
    if (!view)
        return;
    const bool right = receipt() ? CurrentAccess.FGM_DV_ChangeSanad : CurrentAccess.FGM_PV_ChangeSanad;
    // The tests stop at the first failure, so the lock is asked about only for a user with the
    // right in an open year. A failed test does not prevent viewing, it only withholds editing.
    const bool canEdit =
        right && FDM0 && FDM0->ThisYearIsActive && CanChangeIssuedVajh(QString::number(FID), false);
    // Set before the call below, so that the window already has its answer when it is asked to
    // show.
    view->setProperty("CanEditSanad", canEdit);
    // The method is called by name, so its name and argument types must match an invokable method
    // of the window exactly; a mismatch shows up only at run time. The action kind is 5 for a
    // receipt and 6 for a payment, as in SpeedButton3Click.
    QMetaObject::invokeMethod(view.get(), "Show_ReViewActionSanad",
                              Q_ARG(qint64, qint64(SelectedRasideVajhLinkID)), Q_ARG(int, receipt() ? 5 : 6),
                              Q_ARG(int, int(FID)));
}

// An empty Label23 means the voucher has no accounting document number, so there is nothing to
// print. The lines are fetched by the link id, while the voucher number and action kind go along
// as report variables.
void TFEditResidVajh::SpeedButton3Click()
{
    if (Label23->text().isEmpty() || m_state != State::Viewing)
        return;
    report::TemplatePrintJob job;
    job.baseReport = u"FactorSanad"_s;
    job.dataSets.push_back(
        {u"FactorSanad"_s,
         server::accounts::operationVoucherLines(editorYear(), qint64(SelectedRasideVajhLinkID)),
         server::accounts::operationVoucherMoneyFields()});
    job.variables.insert(u"LinkId"_s, SelectedRasideVajhLinkID);
    job.variables.insert(u"ActionNu"_s, QString::number(FID));
    job.variables.insert(u"ActionKind"_s, receipt() ? 5 : 6);
    job.variables.insert(u"Num"_s, Label23->text());
    report::PrintWithTemplate(job);
}

// Dates pass through the same conversion as the grid, so they come out as Solar text in whichever
// form the line stores them. The lists are read as they stand, without a new query, and the result
// may be empty.
QVector<DatedAmount> TFEditResidVajh::AveragingLines() const
{
    QVector<DatedAmount> out;
    // The visible cash, term-cheque, returned- and assigned-cheque lists; card deductions take no part.
    for (Level level : {G1L_Naghdi, G1L_Modati, G1L_Odati, G1L_Vosoli}) {
        if (!Grid->isTabVisible(level))
            continue;
        const gridkit::ListRows* rows = m_lines[level];
        for (int r = 0; r < rows->rowCount(); ++r)
            out.append({editorSolarOf(rows->value(r, u"V_Date"_s)),
                        gridkit::moneyValueOf(rows->value(r, u"V_Price"_s))});
    }
    return out;
}

void TFEditResidVajh::OpenAveraging()
{
    if (!IsFormOperationRegistered(u"TFPurchasep"_s)) {
        SayFunctionNotAvailable();
        return;
    }
    QVariantList table;
    const QVector<DatedAmount> lines = AveragingLines();
    for (const DatedAmount& a : lines)
        table.append(QVariantMap{{u"DATE_CH"_s, a.date}, {u"PRICE_CH"_s, QVariant::fromValue(a.amount)}});
    // The cast fixes the type held in the variant as QObject*, which the receiver must ask for. An
    // empty table is still passed on, with false as the flag beside it.
    CallFormOperation(u"TFPurchasep"_s, {QVariant::fromValue(static_cast<QObject*>(this)), table,
                                         !lines.isEmpty(), Label9->text().trimmed()});
}

// Prints the voucher on display, taking options from the print fields, so a caller sets those
// first. The lines of the level lists are added up to give the count.
bool TFEditResidVajh::PrintLoaded()
{
    int count = 0;
    for (gridkit::ListRows* l : m_lines)
        count += l->rowCount();
    const payments::MoneyVoucherPrintOptions options{HavePrintOption, DoPrintHeader, DoPrintRaas};
    // The average is worked out only when options were chosen and the average was among them;
    // otherwise an empty one is passed. The voucher's own date is the base date given to the
    // calculation.
    const DueDateAverage average = HavePrintOption && DoPrintRaas
                                       ? AverageDueDate(AveragingLines(), Label9->text().trimmed())
                                       : DueDateAverage{};
    return payments::PrintMoneyVoucher(editorYear(), receipt() ? R_DV : R_PV, FID, options, average, count);
}

// With unsaved changes under correction the voucher must be saved before it can be printed, so the
// request goes to SaveEditedVajh. That path returns before the reset, leaving the print options
// alone. In Viewing the voucher is printed directly.
void TFEditResidVajh::dxButton4Click()
{
    if (m_state == State::Correcting && ChangeTempVajh) {
        SaveEditedVajh(true);
        return;
    }
    if (m_state == State::Viewing)
        PrintLoaded();
    ResetPrintOption();
}

// The chosen options hold for one print. They are put into the fields before saving or printing,
// which read them there, and are put back afterwards, also when the dialog is cancelled.
void TFEditResidVajh::N8Click()
{
    const auto chosen = payments::AskMoneyVoucherPrintSettings(this);
    if (chosen) {
        HavePrintOption = true;
        DoPrintHeader = chosen->letterhead;
        DoPrintRaas = chosen->average;
        if (m_state == State::Correcting && ChangeTempVajh)
            SaveEditedVajh(true);
        else if (m_state == State::Viewing)
            PrintLoaded();
    }
    HavePrintOption = false;
    DoPrintHeader = true;
    DoPrintRaas = false;
}

// Prints one cheque of a payment. A receipt or an empty cheque list is turned away first, which
// also ensures that selectedRow returns a real row. With nothing selected the last cheque is
// taken.
void TFEditResidVajh::PrintChequeLine()
{
    const gridkit::ListRows* rows = m_lines[G1L_Modati];
    if (receipt() || rows->rowCount() == 0) {
        ShowInfoMessage(u"چکي براي چاپ وجود ندارد."_s);
        return;
    }
    const int row = selectedRow(G1L_Modati);
    const QString party = Label12->text().trimmed();
    const auto choice =
        payments::AskChequePrintLayout(this, rows->value(row, u"Ch_P_AccBank"_s).toString(), party);
    if (!choice)
        return;
    // The first argument is false during a correction, when the row comes from the working copy,
    // so that V_SysNo is looked up among the right lines.
    payments::PrintChequeOfLine(m_state != State::Correcting, rows->value(row, u"V_SysNo"_s).toLongLong(),
                                *choice, party);
}

void TFEditResidVajh::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again when the form is hidden and reopened; the focus is set the first time
    // only. A number already filled in through setNumberText leaves the focus where it is.
    if (m_shown)
        return;
    m_shown = true;
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setFocus();
}

// Returns true when the key is used up. A shortcut whose button is disabled is mostly used up too
// but does nothing, so the enabled state set by Edit1Change and LoadVoucher covers the keyboard as
// well.
bool TFEditResidVajh::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool navigating = m_state != State::Correcting;
    if (ctrl && key >= Qt::Key_1 && key <= Qt::Key_4) {
        const int n = key - Qt::Key_1;
        // Ctrl+1 to Ctrl+3 give levels 0 to 2 directly. For Ctrl+4, n is 3 and the direction
        // decides: card deductions for a receipt, assigned cheques for a payment.
        ShowLevel(n < 3 ? Level(n) : (receipt() ? G1L_Credit : G1L_Vosoli));
        return true;
    }
    if (ctrl && key == Qt::Key_S) {
        if (dxButton5->isEnabled())
            SaveEditedVajh(false);
        return true;
    }
    if (ctrl && key == Qt::Key_P) {
        if (dxButton4->isEnabled())
            dxButton4Click();
        return true;
    }
    // Must stay ahead of the switch, whose F4 case ignores modifiers: Shift+F4 would otherwise
    // start editing a line.
    if ((shift && key == Qt::Key_F4) || (ctrl && key == Qt::Key_F6)) {
        if (SpRefrence->isEnabled())
            SpRefrenceClick();
        return true;
    }
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_End:
        // In the note field these keys move the cursor, so they are passed on to it; the same
        // happens during a correction, when moving between vouchers is blocked.
        if (!navigating || cxTextEdit1->hasFocus())
            return false;
        // PageDown goes to the previous number and PageUp to the next: from voucher 5 with 3 and 9
        // beside it, PageDown loads 3 and PageUp 9.
        Navigate(key == Qt::Key_Home ? 0 : key == Qt::Key_PageDown ? 1 : key == Qt::Key_PageUp ? 2 : 3);
        return true;
    case Qt::Key_F2:
        if (BtnNewLine->isEnabled())
            AddLine();
        return true;
    case Qt::Key_F3:
        if (BtnDeleteLine->isEnabled())
            DeleteLine();
        return true;
    case Qt::Key_F4:
        if (BtnEditLine->isEnabled())
            EditLine();
        return true;
    case Qt::Key_F5:
        OpenAveraging();
        return true;
    case Qt::Key_F7:
        if (cxTakhfif->isEnabled())
            cxTakhfif->setFocus();
        return true;
    case Qt::Key_Insert:
        if (dxButton3->isEnabled())
            dxButton3Click();
        return true;
    case Qt::Key_Delete:
        // Delete in the note field has to erase text and not cancel the voucher. Unlike the other
        // command keys it is passed on when its button is disabled, so it still works for editing
        // in a text field.
        if (dxButton2->isEnabled() && !cxTextEdit1->hasFocus()) {
            dxButton2Click();
            return true;
        }
        return false;
    case Qt::Key_Escape:
        closeForm();
        return true;
    default:
        return false;
    }
}

// Sees the events of the child widgets before they do; returning true keeps the event from the
// widget. This makes the shortcuts work wherever the focus is among the children present at
// construction.
bool TFEditResidVajh::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter is taken only in the number field and is used up even when Edit1KeyDown does
        // nothing. In the discount field it passes through, so returnPressed still fires there.
        if (watched == Edit1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            Edit1KeyDown(key->key());
            return true;
        }
        if (handleKey(key->key(), key->modifiers()))
            return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Label23) {
            Label23DblClick();
            return true;
        }
        if (watched == Label12) {
            ChangeCounterParty();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
