// The till's view mode: an issued counter sale shown by its number, stepped through, reprinted, deleted, or
// corrected in a temporary copy (Create_View_Tillery) that Correction_F_Store issues in its place.

#include "UFTillery_NE.h"

#include "UDM_POS.h"
#include "USearchFactor.h"

#include "base/Currency.h"
#include "base/ErrorLog.h"
#include "core/data/LostIssue.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/MdiHost.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/ShortageList.h"
#include "server/documents/EditBillProcedures.h"
#include "server/pos/CounterSales.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kReviewForm = u"FTillery_NE"_s;

// Direct SQL here runs on this one connection, so FDM1 and its MSConnection1 must exist before a
// sale is loaded, stepped to or corrected.
engine::Connection& reviewYear()
{
    return FDM1->MSConnection1->engineConnection();
}

const QString kYearClosedText = u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\n"
                                u"شما قادر به اصلاح اطلاعات در اين سال مالي نمي باشيد"_s;
// Ours: correcting, deleting and reprinting act for the cashier at his station.
const QString kCashierMustSignIn = u"براي اين کار صندوقدار بايد ابتدا به صندوق فروش وارد شود"_s;

// Without FDM0 the year counts as open. The server can still refuse a closed year with
// SaleYearClosed or DeleteYearClosed, which covers a year closed between this check and the call.
bool yearClosed()
{
    return FDM0 && !FDM0->ThisYearIsActive;
}

// Takes an amount in raw Currency units, as the amount columns of H_Tillery and TmpHFactor are
// read here. StartCorrection has a local variable of the same name that hides this function inside
// it.
QString money(qint64 raw)
{
    return Currency::fromRaw(raw).formatGrouped();
}

// The last member decides what counts as success, here CanEditAllowed alone. A refusal outside the
// list gets the empty text, and StartCorrection then stops without a message because it shows
// non-empty texts only.
const Refusals<> kCanEditRefusals{
    {{server::documents::CanEditBranchReference,
      u"این فاکتور بعنوان فاکتور مرجع ارسال یا برگشت کالا از شعبه می باشد\r\n"
      u"شما نميتوانيد اين فاکتور را ابطال يا اصلاح نماييد"_s},
     {server::documents::CanEditVoucherFinal,
      u"سند حاوي اين فاکتور ثبت شده است\r\rشما نميتوانيد اين فاکتور را ابطال يا اصلاح نماييد"_s},
     {server::documents::CanEditCommissionsPosted,
      u"پورسانتهاي مربوط به اين فاکتور ثبت شده اند\r\nابتدا بايد پورسانتهاي مربوط به فاکتور را حذف نماييد"_s}},
    QString(), // any other refusal stops silently
    [](int code) { return code == server::documents::CanEditAllowed; },
};

// Shared by the two calls that open a correction, Create_View_Tillery and
// New_TmpH_Daryaft_VajhPOS. A refusal outside the list gets the general text at the end, so unlike
// kCanEditRefusals it is not silent.
const Refusals<> kViewRefusals{
    {{server::pos::ViewSaleFailed, u"خطا در هنگام ايجاد نمايش فاکتور"_s},
     {server::pos::ViewSaleSettled, u"وجه مربوط به اين فاکتور با صندوقدار تسويه شده است."_s},
     {server::pos::ViewSaleEmpty, u"فاکتور مورد نظر فاقد اطلاعات است"_s},
     {server::pos::ViewSaleNotFound, u"شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"_s}},
    u"خطا در هنگام ايجاد نمايش فاکتور"_s,
};

// One answer of Correction_F_Store. It is a type of its own because a refusal may carry, besides
// its text, the kind of shortage list that issueCorrection can open.
struct CorrectionRefusal {
    int code;
    QString text;
    // Empty for refusals that have nothing to do with stock; when set, the cashier is asked
    // whether he wants to see the shortages.
    std::optional<LessType> shortage;
};

// Searched by issueCorrection for a negative return value, first match first. A code that is not
// in the table is told with the general database error text, so a new server refusal still stops
// the correction but needs a row here to be explained.
const CorrectionRefusal kCorrectionRefusals[] = {
    {-1, u"شماره فاکتور اصلاحي اشتباه است و قبلا\" فاکتوري با اين شماره ثبت نشده است"_s, {}},
    {-2, u"سند حاوي فاکتور صادر شده است. شما قادر به اصلاح فاکتور نيستيد"_s, {}},
    {-3, u"هيچ موردي براي صدور وجود ندارد"_s, {}},
    {-4, u"سرفصل فروش در جدول کدها خالي است.شما نمي توانيد فاکتور را صادر نماييد"_s, {}},
    {-7, u"تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد "_s, {}},
    {-10, u"خطا در هنگام صدور فاکتور"_s, {}},
    {-12, u"برخي از کالاهاي به مقدار کافي موجودي ندارند"_s, LessType::LK_OnForosh},
    {-13, u"برخي از طرح کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"_s, LessType::LM_OnForosh},
    {-14, u"برخي از رنگ کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"_s, LessType::LC_OnForosh},
    {-15,
     u"کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن صفر است!\rبراي صدور فاکتور تمامي کالاها بايد داراي "
     u"مقدار و "
     u"مبلغ بزرگتر از صفر باشند"_s,
     {}},
    {-17, u"برخي از تاريخ انقضا هايي که جهت فروش انتخاب شده اند موجودي ندارند"_s, LessType::LE_OnForosh},
    {-18, u"تعداد کالاي انتخاب شده با تعداد تاريخ انقضاي انتخاب  شده همخواني ندارد "_s, {}},
    {-20, u"حساب تخفيف کلي فاکتور تعريف نشده است"_s, {}},
    {-21, u"برخي از سريال هايي که جهت فروش انتخاب شده اند موجودي ندارند"_s, LessType::LS_OnForosh},
    {-22, u"تعداد کالاي انتخاب شده با تعداد سريال انتخاب  شده همخواني ندارد "_s, {}},
    {-23, u"شماره موقت جدول دريافت وجه اشتباه است"_s, {}},
    {-24, u"رکوردي در جدول موقت وجود دارد که داراي کدهاي حسابداري صحيحي نمي باشد."_s, {}},
    {-25, u"كد طرف حساب در جدول موقت وجود ندارد"_s, {}},
    {-26, u"تعداد کالای دارای شرایط فروش بیش از مقدار تعیین شده است. "_s, {}},
    {-40, u"در لیست کالاها،کالایی وجود دارد که دارای منبع تامین خارجی می باشد ولی قرارداد ندارد."_s, {}},
    // Ours: the year was closed or the shift ended after the correction began.
    {server::pos::SaleYearClosed, kYearClosedText, {}},
    // The points discount needs the member's points without those the sale itself earned.
    {server::pos::SalePointsShort, u"امتياز اين شخص براي اين روش کافي نمي باشد."_s, {}},
    {server::pos::SaleShiftClosed, CanWorkInShiftMessage(-1), {}},
};

// SaleDeleted is the one code taken as success. An unlisted refusal has no text, so DeleteInvoice
// then returns false without a message and leaves the sale on the form.
const Refusals<> kDeleteRefusals{
    {{server::pos::DeleteSettled, u"وجه فروش مورد نظر با صندوقدار تسويه شده است. امكان ابطال وجود ندارد"_s},
     {server::pos::DeleteVoucherFinal, u"سندي كه فاكتور مورد نظر در آن است . صادر شده است"_s},
     {server::pos::DeleteNotFound, u"شماره فروش فروشگاهي اشتباه است و فاكتوري با اين شماره وجود ندارد"_s},
     {server::pos::DeleteYearClosed, kYearClosedText},
     {server::pos::DeleteFailed, DbOperationErrorText()}},
    QString(),
    [](int code) { return code == server::pos::SaleDeleted; },
};

// Adds a caption and its amount to the row and returns the amount label for later updates. The
// starting "0" is the same text ClearForm puts back.
QLabel* footerAmount(QWidget* parent, QHBoxLayout* row, const QString& caption, const char* name)
{
    row->addWidget(new QLabel(caption, parent));
    auto* value = new QLabel(u"0"_s, parent);
    value->setObjectName(QLatin1String(name));
    value->setMinimumWidth(90);
    row->addWidget(value);
    return value;
}

} // namespace

// Puts the tools and the sale's head above what the layout already holds and the totals below it.
// It ends in ClearForm, which touches Lines, Ed_Search and, outside sale mode, LB_Cash and
// LB_Cashier, so those must be created before this is called.
void TFTillery_NE::buildReviewPanel(QVBoxLayout* layout)
{
    ReviewPanel = new QWidget(this);
    auto* panel = new QVBoxLayout(ReviewPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout;
    // The buttons take no focus, so a click leaves the keyboard in the field the cashier was
    // typing in.
    const auto button = [this, tools](QPushButton*& b, const QString& caption, const char* name) {
        b = new QPushButton(caption, ReviewPanel);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::NoFocus);
        tools->addWidget(b);
    };
    button(RzClose, u"بازگشت"_s, "RzClose");
    button(RzDel, u"حذف فاكتور"_s, "RzDel");
    button(RzPrint, u"چاپ"_s, "RzPrint");
    button(RzEdit, u"اصلاح    Ins"_s, "RzEdit");
    button(RzSave, u"ذخيره    F6"_s, "RzSave");
    tools->addStretch();
    button(cxButton1, u"جستجو پیشرفته"_s, "cxButton1");
    panel->addLayout(tools);

    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel(u"شماره فاکتور :"_s, ReviewPanel));
    Edit1 = new QLineEdit(ReviewPanel);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setLayoutDirection(Qt::LeftToRight);
    Edit1->setMaximumWidth(140);
    number->addWidget(Edit1);
    // Both radio buttons have ReviewPanel as parent, which makes them exclude each other without a
    // button group. ownFilter and ownParams therefore need to look at Rz_ME alone.
    RZ_All = new QRadioButton(u"همه فاکتورها"_s, ReviewPanel);
    RZ_All->setObjectName(u"RZ_All"_s);
    RZ_All->setChecked(true);
    Rz_ME = new QRadioButton(u"فاکتورهاي خودم"_s, ReviewPanel);
    Rz_ME->setObjectName(u"Rz_ME"_s);
    number->addWidget(RZ_All);
    number->addWidget(Rz_ME);
    number->addStretch();
    // The step buttons sit in a widget of their own so that StartCorrection can switch all four
    // off with one call.
    cxHeader2 = new QWidget(ReviewPanel);
    cxHeader2->setObjectName(u"cxHeader2"_s);
    auto* steps = new QHBoxLayout(cxHeader2);
    steps->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char16_t*, StepTo> stepButtons[] = {{u"اولين", StepTo::First},
                                                              {u"قبلي", StepTo::Previous},
                                                              {u"بعدي", StepTo::Next},
                                                              {u"آخرين", StepTo::Last}};
    for (const auto& [caption, to] : stepButtons) {
        auto* b = new QPushButton(QString::fromUtf16(caption), cxHeader2);
        b->setFocusPolicy(Qt::NoFocus);
        steps->addWidget(b);
        // The target is captured by value because the loop variable is gone by the time the button
        // is clicked.
        connect(b, &QPushButton::clicked, this, [this, to] { atTillBoundary([this, to] { Step(to); }); });
    }
    number->addWidget(cxHeader2);
    panel->addLayout(number);

    auto* head = new QHBoxLayout;
    const auto headLabel = [this, head](QLabel*& l, const QString& caption, const char* name) {
        head->addWidget(new QLabel(caption, ReviewPanel));
        l = new QLabel(ReviewPanel);
        l->setObjectName(QLatin1String(name));
        head->addWidget(l);
    };
    headLabel(EdTarikh, u"تاريخ :"_s, "EdTarikh");
    headLabel(Lb_GOrgName, u"طرف حساب :"_s, "Lb_GOrgName");
    head->addWidget(new QLabel(u"انبار :"_s, ReviewPanel));
    cxLookupAnbar = new QComboBox(ReviewPanel);
    cxLookupAnbar->setObjectName(u"cxLookupAnbar"_s);
    cxLookupAnbar->setMinimumWidth(140);
    head->addWidget(cxLookupAnbar);
    headLabel(Label10, u"شماره حواله :"_s, "Label10");
    headLabel(Label12, u"شماره موقت :"_s, "Label12");
    headLabel(Label16, u"تعداد اقلام :"_s, "Label16");
    head->addStretch();
    panel->addLayout(head);

    ReviewFooter = new QWidget(this);
    auto* footer = new QHBoxLayout(ReviewFooter);
    footer->setContentsMargins(0, 0, 0, 0);
    cxKalasPrice = footerAmount(ReviewFooter, footer, u"جمع اقلام :"_s, "cxKalasPrice");
    cxKosorat = footerAmount(ReviewFooter, footer, u"کسورات :"_s, "cxKosorat");
    CxEzafat = footerAmount(ReviewFooter, footer, u"اضافات :"_s, "CxEzafat");
    CxTakhfif = footerAmount(ReviewFooter, footer, u"تخفيف :"_s, "CxTakhfif");
    cxTotPrice = footerAmount(ReviewFooter, footer, u"قابل پرداخت :"_s, "cxTotPrice");
    footer->addStretch();
    layout->insertWidget(0, ReviewPanel);
    layout->addWidget(ReviewFooter);

    // Edit1 is read-only while a correction is open. Without this test Enter would load a sale
    // over the lines of the temporary copy.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] {
        if (!Edit1->isReadOnly())
            atTillBoundary([this] { LoadInvoice(); });
    });
    // textEdited comes from typing and not from setText, so Step and AdvancedSearch can fill in a
    // number without passing here. After typing, the number may differ from the sale on the form,
    // so editing and printing wait until LoadInvoice has run again.
    connect(Edit1, &QLineEdit::textEdited, this, [this] {
        RzEdit->setEnabled(false);
        RzPrint->setEnabled(false);
        RzSave->setEnabled(false);
    });
    connect(RzClose, &QPushButton::clicked, this, [this] { close(); });
    connect(RzDel, &QPushButton::clicked, this, [this] { atTillBoundary([this] { DeleteInvoice(); }); });
    // One button with two jobs. Save is enabled once a correction has changed the amount due; the
    // click then issues the correction with a cash receipt and prints it. Otherwise it prints the
    // shown sale again, marked as repeated.
    connect(RzPrint, &QPushButton::clicked, this, [this] {
        atTillBoundary([this] {
            if (RzSave->isEnabled())
                SaveCorrectionWithCash();
            else
                Reprint(true);
        });
    });
    connect(RzEdit, &QPushButton::clicked, this, [this] { atTillBoundary([this] { StartCorrection(); }); });
    connect(RzSave, &QPushButton::clicked, this,
            [this] { atTillBoundary([this] { SaveCorrectionThroughPayment(); }); });
    // activated answers the cashier's own choice and not setCurrentIndex, so the preselection made
    // in StartCorrection does not run this handler.
    connect(cxLookupAnbar, &QComboBox::activated, this, [this] {
        // New lines come from the chosen warehouse.
        Anbar = cxLookupAnbar->currentData().toString();
        Ed_Search->clear();
        Ed_Search->setFocus();
    });
    connect(cxButton1, &QPushButton::clicked, this, [this] { atTillBoundary([this] { AdvancedSearch(); }); });
    ClearForm();
}

// The text starts with AND and names the alias H, so it can only follow a WHERE on H_Tillery H;
// that is why some queries in Step carry WHERE 1 = 1. Its two placeholders are bound by ownParams,
// and the two functions have to be used together.
QString TFTillery_NE::ownFilter() const
{
    return Rz_ME->isChecked() ? u" AND H.Cashier_Code = :OwnChr AND H.Cash_Code = :OwnCh"_s : QString();
}

namespace
{

// Adds the values for ownFilter under the same condition that adds its text, so the placeholders
// in the query and the bound values agree. The caller's own parameters are kept.
engine::Params ownParams(const QRadioButton* own, engine::Params p)
{
    if (own->isChecked()) {
        // Without a signed-in cashier nothing is his own.
        p.insert(u"OwnChr"_s, FDM_POS ? FDM_POS->PosCashierCode : QString());
        p.insert(u"OwnCh"_s, FDM_POS ? FDM_POS->PosStationCode : QString());
    }
    return p;
}

} // namespace

// Puts the form in the state where no sale is shown. ShownNumber 0 is the mark for this, and
// StartCorrection, DeleteInvoice and Reprint refuse on it. Edit1 is left alone, so after a failed
// search the cashier still sees the number he typed.
void TFTillery_NE::ClearForm()
{
    ShownNumber = 0;
    ShownPaid = false;
    GuyCodeTarafHesab.clear();
    BestanCodeTarafHesab.clear();
    GuyEtebar.clear();
    GroupID = 0;
    Id_Ghabz = 0;
    SumTax = 0;
    SumTakhfif = 0;
    for (QLabel* l : {Lb_GOrgName, Label10, Label12, Label16})
        l->clear();
    // In sale mode the two labels do not belong to a viewed sale, so they keep their text.
    if (!m_saleMode) {
        LB_Cash->clear();
        LB_Cashier->clear();
    }
    EdTarikh->setText(u"1300/00/00"_s);
    for (QLabel* l : {cxKalasPrice, cxKosorat, CxEzafat, CxTakhfif, cxTotPrice})
        l->setText(u"0"_s);
    cxLookupAnbar->clear();
    cxLookupAnbar->setEnabled(false);
    Anbar.clear();
    // During a correction the rows are those of the temporary copy and must outlast a reset of the
    // head.
    if (!Correcting)
        Lines->removeRows(0, Lines->rowCount());
    RzEdit->setEnabled(false);
    RzPrint->setEnabled(false);
    RzDel->setEnabled(false);
    RzSave->setEnabled(false);
    // Searching for goods adds lines, which makes sense in a running sale or correction but not
    // while an issued sale is merely viewed.
    Ed_Search->setEnabled(m_saleMode || Correcting);
}

// Checks the typed number, reads the sale's head and then fills in the customer, the lines and the
// warehouse note. A blank or badly typed number returns false and leaves the form as it was, while
// a number that is not found empties it.
bool TFTillery_NE::LoadInvoice()
{
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    // The upper bound is the 32-bit maximum: 2147483647 is still looked up, whereas 2147483648
    // gets the same message as "12a". Zero and negative numbers parse correctly and are refused
    // separately below.
    if (!ok || number > std::numeric_limits<qint32>::max()) {
        ShowInfoMessage(u"در وارد کردن شماره فاکتور دقت نمائید."_s);
        return false;
    }
    if (number <= 0) {
        ShowInfoMessage(
            u"فاکتور نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد"_s);
        return false;
    }
    // The LEFT JOINs keep the sale visible when its account, cashier or station has no matching
    // row. Several customers may share one account, so MIN picks one code and the head stays a
    // single row. With the own-sales filter on, another cashier's sale counts as not found.
    const engine::ResultSet head = reviewYear().query(uR"sql(
        SELECT H.R_ID, H.R_Nu, H.R_FDate, H.R_Date, H.Cash_Code, H.Cashier_Code, H.Debit_AccCode, H.SumPrice,
            H.SumTakhfif, H.UnTakhfif, H.Tot_Af, H.Tot_Ka, H.Sum_Tax, H.Nu_Havaleh, H.Is_Paid, A.Acc_Name,
            C.Chr_Famil, S.Ch_Name,
            (SELECT MIN(G.G_Code) FROM Guys_Acc G WHERE G.Acc_Code = H.Debit_AccCode) AS G_Code
        FROM H_Tillery H LEFT JOIN Accounting_Code A ON A.Acc_Code = H.Debit_AccCode
            LEFT JOIN Cashier C ON C.Chr_Code = H.Cashier_Code LEFT JOIN Cash S ON S.Ch_Code = H.Cash_Code
        WHERE H.R_Nu = :Nu)sql"_s + ownFilter(),
                                                      ownParams(Rz_ME, {{u"Nu"_s, number}}));
    if (head.isEmpty()) {
        ShowInfoMessage(u" فاکتوري با اين شماره ثبت نشده است"_s);
        ClearForm();
        Edit1->selectAll();
        Edit1->setFocus();
        return false;
    }
    // Reads row 0 by column name, which is allowed only after the empty result has been turned
    // away above.
    const auto v = [&head](const char* column) { return head.value(0, QLatin1String(column)); };
    ShownNumber = number;
    // Good for the moment of loading only; StartCorrection reads Is_Paid again before it relies on
    // it.
    ShownPaid = v("Is_Paid").toInt() == 1;
    const bool context = FDM_POS != nullptr;
    // Without a signed-in cashier the buttons stay on, and the actions say that one must sign in.
    RzEdit->setEnabled(!context || FDM_POS->PosAccess.CanEditInvoice);
    RzPrint->setEnabled(!context || FDM_POS->PosAccess.CanPrintInvoice);
    RzDel->setEnabled(!context || FDM_POS->PosAccess.CanDeleteInvoice);
    // Viewing changes nothing, so there is nothing to save until showCorrectionFooter sees the
    // amount due move.
    RzSave->setEnabled(false);
    SumTakhfif = v("SumTakhfif").toLongLong();
    SumTax = v("Sum_Tax").toLongLong();
    const qint64 sumPrice = v("SumPrice").toLongLong();
    const qint64 unTakhfif = v("UnTakhfif").toLongLong();
    const qint64 additions = v("Tot_Af").toLongLong();
    const qint64 deductions = v("Tot_Ka").toLongLong();
    CxTakhfif->setText(money(unTakhfif));
    CxEzafat->setText(money(additions));
    cxKosorat->setText(money(deductions));
    // Line discounts and tax are already inside the goods total. With SumPrice 1000, tax 90 and
    // line discounts 50 it shows 1040.
    cxKalasPrice->setText(money(sumPrice + SumTax - SumTakhfif));
    // Continues from the goods total: with additions 20, deductions 10 and an invoice discount of
    // 30, the 1040 becomes 90 + 1000 + 20 - (10 + 30 + 50) = 1020. The text matters later too,
    // since showCorrectionFooter compares the correction's new amount with it.
    cxTotPrice->setText(money(SumTax + sumPrice + additions - (deductions + unTakhfif + SumTakhfif)));
    Label10->setText(v("Nu_Havaleh").toString());
    EdTarikh->setText(v("R_FDate").toString());
    m_shownDate = v("R_Date").toDateTime();
    GuyCodeTarafHesab = v("G_Code").toString().trimmed();
    Lb_GOrgName->setText(GuyCodeTarafHesab + u" "_s + v("Acc_Name").toString());
    LB_Cash->setText(u"صندوق : "_s + v("Cash_Code").toString().trimmed() + u" "_s + v("Ch_Name").toString());
    LB_Cashier->setText(u"صندوقدار : "_s + v("Chr_Famil").toString());
    m_shownCashier = v("Cashier_Code").toString().trimmed();
    // The sale's own account: a correction is issued on the account the sale was issued on.
    BestanCodeTarafHesab = v("Debit_AccCode").toString().trimmed();
    const engine::ResultSet guy = reviewYear().query(
        uR"sql(SELECT G_Credit, G_Group FROM Guys WHERE Guy_Code = :G)sql"_s, {{u"G"_s, GuyCodeTarafHesab}});
    // An unset credit becomes an empty string and not "0", so the payment form that receives it
    // can tell no limit from a limit of zero. An unset group, or a customer without a row, gives
    // group 0, which counts as belonging to no group.
    GuyEtebar = guy.isEmpty() || guy.rows[0][0].isNull() ? QString() : guy.rows[0][0].toString();
    GroupID = guy.isEmpty() ? 0 : guy.rows[0][1].toInt();
    CustomerInGroup = GroupID != 0;
    // Reads by ShownNumber, so it has to come after that is set.
    showIssuedLines();
    const QVariant note = reviewYear().scalar(uR"sql(SELECT Id_Ghabz FROM H_Ghabz WHERE NuGhabz = :N)sql"_s,
                                              {{u"N"_s, v("Nu_Havaleh").toLongLong()}});
    // Stays 0 when the sale's warehouse note has no row in H_Ghabz.
    Id_Ghabz = note.toLongLong();
    return true;
}

// Replaces the grid with the lines as issued, in the order they were stored. It serves a freshly
// loaded sale and also issueCorrection, where it swaps the rows of the copy for those of the
// corrected sale.
void TFTillery_NE::showIssuedLines()
{
    Lines->removeRows(0, Lines->rowCount());
    // appendLineRows receives the columns by position, so their order here is part of the
    // contract. The computed one is the line's final amount: a price of 500 with a discount of 50,
    // tax 30 and duty 15 gives 495.
    const engine::ResultSet rows = reviewYear().query(uR"sql(
        SELECT D.K_Code, K.K_Name1, D.K_Qty1, D.Price_Tillery, D.Sum_Takhfif,
            D.Sum_Price - D.Sum_Takhfif + D.Tax + D.Duty, D.RowID, A.A_Name, U.Name, D.Tax, D.Duty
        FROM D_Tillery D JOIN H_Tillery H ON H.R_ID = D.Id_R LEFT JOIN KalaId K ON K.K_Code = D.K_Code
            LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1 LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
        WHERE H.R_Nu = :Nu ORDER BY D.RowID)sql"_s,
                                                      {{u"Nu"_s, ShownNumber}});
    appendLineRows(*Lines, rows);
    if (Lines->rowCount() > 0)
        Grid->setCurrentIndex(Lines->index(0, 0));
    Label16->setText(QString::number(Lines->rowCount()));
    // Columns 8 and 9 are hidden when tax calculation is off, and also when no cashier is signed
    // in. Hiding affects the view alone; the values stay in the model.
    const bool taxes = FDM_POS && FDM_POS->CalcTaxIsEnable;
    Grid->setColumnHidden(8, !taxes);
    Grid->setColumnHidden(9, !taxes);
}

// Moves from the number in Edit1, which need not exist, and not from ShownNumber. With sales 5, 8
// and 12 and 9 typed, next goes to 12 and previous to 8. The number found is written to Edit1 and
// loaded the ordinary way, with the same own-sales filter.
bool TFTillery_NE::Step(StepTo where)
{
    const QString filter = ownFilter();
    // Each query gets the filter's values here, so the branches below pass only what is their own.
    const auto one = [&](const QString& sql, engine::Params p) {
        return reviewYear().scalar(sql, ownParams(Rz_ME, std::move(p)));
    };
    // Asked first for every direction: when the filter leaves no sale, the form and the typed
    // number remain untouched. The answer is also the target for First and the fallback for
    // Previous.
    const QVariant first = one(u"SELECT MIN(H.R_Nu) FROM H_Tillery H WHERE 1 = 1"_s + filter, {});
    if (first.isNull())
        return false; // nothing to step through
    bool ok = false;
    // Fails for a blank field as well as for text that is no number, and both then count as
    // standing on the first sale.
    const qlonglong typed = Edit1->text().trimmed().toLongLong(&ok);
    QVariant to;
    switch (where) {
    case StepTo::First:
        to = first;
        break;
    case StepTo::Last:
        to = one(u"SELECT MAX(H.R_Nu) FROM H_Tillery H WHERE 1 = 1"_s + filter, {});
        break;
    case StepTo::Next:
        // A blank number stands on the first sale, so the next is the second.
        to = ok ? one(u"SELECT MIN(H.R_Nu) FROM H_Tillery H WHERE H.R_Nu > :N"_s + filter, {{u"N"_s, typed}})
                : one(u"SELECT H.R_Nu FROM H_Tillery H WHERE 1 = 1"_s + filter +
                          u" ORDER BY H.R_Nu LIMIT 1 OFFSET 1"_s,
                      {});
        // Nothing lies beyond the last sale, so the step stays there: from 12 in the example, next
        // gives 12 again. A blank number with a single sale also ends here, because skipping one
        // row leaves none.
        if (to.isNull())
            to = one(u"SELECT MAX(H.R_Nu) FROM H_Tillery H WHERE 1 = 1"_s + filter, {});
        break;
    case StepTo::Previous:
        to = ok ? one(u"SELECT MAX(H.R_Nu) FROM H_Tillery H WHERE H.R_Nu < :N"_s + filter, {{u"N"_s, typed}})
                : first;
        // Stepping back from the first sale, or from a number below it, ends on the first sale.
        if (to.isNull())
            to = first;
        break;
    }
    Edit1->setText(QString::number(to.toLongLong()));
    return LoadInvoice();
}

// Loads a number that was put into Edit1 before the form became visible, which is how
// OpenOwnInvoices gets its sale on screen. Spontaneous events, such as restoring a minimised
// window, are ignored, and a sale or correction in progress is not loaded over.
void TFTillery_NE::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous() && !m_saleMode && !inCorrection() && !Edit1->text().trimmed().isEmpty())
        atTillBoundary([this] { LoadInvoice(); });
}

// A correction goes on with the customer of the original sale. In other cases, or if that sale has
// no customer code, the station's default customer is used, and the result is empty without a
// signed-in cashier.
QString TFTillery_NE::partyCode() const
{
    if (Correcting && !GuyCodeTarafHesab.isEmpty())
        return GuyCodeTarafHesab;
    return FDM_POS ? FDM_POS->PosDefaultCustomer : QString();
}

// Has to be passed before FDM_POS is dereferenced in the correcting, deleting and printing
// methods. It tells the cashier itself, so callers just return false.
bool TFTillery_NE::cashierContextOrSay() const
{
    if (FDM_POS)
        return true;
    ShowInfoMessage(kCashierMustSignIn);
    return false;
}

// Runs the local checks first, then asks the server whether the sale may be edited, and only then
// creates the temporary copy and its receipt. The form changes to correction mode when both exist.
// The issued sale itself is not changed here; issueCorrection does that.
bool TFTillery_NE::StartCorrection()
{
    // The test for a running correction prevents a second copy, whose number would replace the
    // first one in TmpNumber.
    if (ShownNumber == 0 || Lines->rowCount() == 0 || inCorrection())
        return false;
    if (!cashierContextOrSay())
        return false;
    qint16 status = 0;
    int previous = 0;
    if (!FDM_POS->CanWorkInShift(status, previous))
        return false;
    if (!FDM_POS->PosAccess.CanEditInvoice) {
        ShowInfoMessage(u"كاربر محترم شما مجوز اصلاح فاکتور را دارا نمي باشيد."_s);
        return false;
    }
    if (yearClosed()) {
        ShowInfoMessage(kYearClosedText);
        return false;
    }
    // Read again: the sale may have been settled since it was shown.
    ShownPaid =
        reviewYear()
            .scalar(uR"sql(SELECT Is_Paid FROM H_Tillery WHERE R_Nu = :Nu)sql"_s, {{u"Nu"_s, ShownNumber}})
            .toInt() == 1;
    if (ShownPaid) {
        ShowInfoMessage(
            u" امکان اصلاح فاکتوري با اين شماره وجود ندارد.\r\nيا وجه فاکتور مورد نظر با صندوقدار تسويه "
            u"شده است\r\nو يا فاکتوري با اين شماره ثبت نشده است"_s);
        return false;
    }
    // CanED goes in empty and comes back as the server's answer. Both the return code and this
    // output have to agree before the correction goes on.
    const auto canEdit = CallServer({kReviewForm,
                                     u"CanED_Factor;1"_s,
                                     {{u"F_Kind"_s, server::documents::kCounterSaleKindCode},
                                      {u"Nu_factor"_s, ShownNumber},
                                      {u"CanED"_s, QVariant()}}},
                                    kCanEditRefusals);
    if (!canEdit.succeeded() || !canEdit.output(u"CanED"_s).toBool()) {
        if (!canEdit.text.isEmpty())
            ShowInfoMessage(canEdit.text);
        return false;
    }
    // Station and cashier are needed by both calls below, so the two parameter sets start from
    // this one.
    const engine::Params who{{u"Ch_Code"_s, FDM_POS->PosStationCode},
                             {u"Chr_Code"_s, FDM_POS->PosCashierCode}};
    engine::Params view = who;
    view.insert(u"R_Nu"_s, ShownNumber);
    view.insert(u"CallForBfo"_s, 0);
    // If the copy cannot be made, the sale on the form can no longer be relied on and is cleared
    // away. This differs from a failing receipt further down, which leaves the sale shown.
    const auto copy = CallServer({kReviewForm, u"Create_View_Tillery;1"_s, view}, kViewRefusals);
    if (!copy.succeeded()) {
        if (!copy.text.isEmpty())
            ShowInfoMessage(copy.text);
        ClearForm();
        return false;
    }
    // On success the return value is the copy's id. The receipt, the line amounts, the shortage
    // list and the final issue all refer to the copy through it.
    TmpNumber = copy.returnValue();
    Label12->setText(QString::number(TmpNumber));
    engine::Params receipt = who;
    receipt.insert(u"TmpHFoID"_s, TmpNumber);
    const auto money = CallServer({kReviewForm, u"New_TmpH_Daryaft_VajhPOS;1"_s, receipt}, kViewRefusals);
    // A successful call without a positive id is treated as a failure too, because the payment
    // rows need an id to hang on. The copy just made is then deleted so that it does not stay
    // behind without a receipt.
    if (!money.succeeded() || money.returnValue() <= 0) {
        // No receipt for the copy: the copy goes and the sale stays as shown.
        RunServerCallOrThrow({kReviewForm, u"Del_TmpHFactor;1"_s, {{u"Id"_s, TmpNumber}}});
        TmpNumber = 0;
        Label12->clear();
        ShowInfoMessage(money.text.isEmpty() ? u"خطا در هنگام ايجاد نمايش فاکتور"_s : money.text);
        return false;
    }
    TmpFactorVajhID = money.returnValue();
    // Set only now that copy and receipt both exist, so a start that failed leaves ClearForm and
    // partyCode working as in plain viewing.
    Correcting = true;
    RzPrint->setText(u"ذخيره و چاپ   F5"_s);
    refreshLines();
    ShowInfoMessage(
        u"هماکنون شما ميتوانيد محتويات فاکتور را تغيير دهيد\rفراموش نکنيد که بعد از اتمام، تغييرات را "
        u"ذخيره نماييد وگرنه تغييرات لحاظ نميگردد"_s);
    cxLookupAnbar->clear();
    const engine::ResultSet stores =
        reviewYear().query(uR"sql(SELECT A_Code, A_Name FROM AnbarId ORDER BY A_Code)sql"_s);
    // The code is trimmed when stored as item data, since findData below compares it with Anbar.
    for (const engine::Row& r : stores.rows)
        cxLookupAnbar->addItem(r[1].toString(), r[0].toString().trimmed());
    Anbar = FDM_POS->PosDefaultAnbar;
    // With no default warehouse the choice is made for the cashier only if there is exactly one.
    // Otherwise Anbar stays empty, findData gives -1 and the box shows no selection.
    if (Anbar.isEmpty() && stores.rowCount() == 1)
        Anbar = stores.rows[0][0].toString().trimmed();
    cxLookupAnbar->setCurrentIndex(cxLookupAnbar->findData(Anbar));
    cxLookupAnbar->setEnabled(true);
    // Stepping and the number field are locked together so that ShownNumber and Edit1 keep naming
    // the sale under correction. issueCorrection sends the first to the server and shows the
    // second to the cashier.
    cxHeader2->setEnabled(false);
    Edit1->setReadOnly(true);
    // The footer takes a disabled RzEdit as the sign of a running correction. Switching it off
    // after refreshLines means that a footer update made before this point cannot enable Save
    // while the button was still on.
    RzEdit->setEnabled(false);
    Ed_Search->setEnabled(true);
    Ed_Search->setFocus();
    return true;
}

// Shows the totals of the temporary copy in the labels that LoadInvoice filled for the issued
// sale. The line amounts come from the server and the invoice-level amounts from the copy's head,
// while the amount due is taken from Payable.
void TFTillery_NE::showCorrectionFooter()
{
    const CallOutcome amounts =
        RunServerCallOrThrow({kReviewForm, u"Pos_TmpSaleAmounts;1"_s, {{u"TmpId"_s, TmpNumber}}});
    const engine::ResultSet head = reviewYear().query(
        uR"sql(SELECT Un_Takhfif, Sum_Kahandeh, Sum_Afzayandeh FROM TmpHFactor WHERE Id = :T)sql"_s,
        {{u"T"_s, TmpNumber}});
    const qint64 gross = amounts.output(u"Gross"_s).toLongLong();
    const qint64 lineDiscount = amounts.output(u"LineDiscount"_s).toLongLong();
    const qint64 tax = amounts.output(u"Tax"_s).toLongLong();
    SumTax = tax;
    SumTakhfif = lineDiscount;
    // Same make-up as in LoadInvoice: goods plus tax less line discounts, so the figures before
    // and during a correction can be compared.
    cxKalasPrice->setText(money(gross + tax - lineDiscount));
    CxTakhfif->setText(money(head.isEmpty() ? 0 : head.rows[0][0].toLongLong()));
    cxKosorat->setText(money(head.isEmpty() ? 0 : head.rows[0][1].toLongLong()));
    CxEzafat->setText(money(head.isEmpty() ? 0 : head.rows[0][2].toLongLong()));
    const QString due = money(Payable);
    // Compared as formatted text, against whatever the label last showed. At first that is the
    // issued sale's amount: if 1020 was shown and a line of 200 is added, 1220 differs and Save
    // comes on. Later calls with an equal amount leave the buttons as they are.
    const bool changed = cxTotPrice->text() != due;
    cxTotPrice->setText(due);
    Label16->setText(QString::number(Lines->rowCount()));
    // Once the amount due moves in a correction it may be saved.
    if (changed && !RzEdit->isEnabled() && FDM_POS && FDM_POS->PosAccess.CanEditInvoice) {
        RzSave->setEnabled(true);
        RzPrint->setEnabled(FDM_POS->PosAccess.CanPrintInvoice);
    }
}

// Run by both ways of saving before any payment is recorded. It stops at the first failing check
// and tells the cashier which one it was.
bool TFTillery_NE::checksBeforeSave()
{
    if (FDM0 && m_shownDate.isValid()) {
        // Compared by day without the time, so a sale made in the afternoon of the year's last day
        // still passes. A year limit that is not set is not checked.
        const QDate day = m_shownDate.date();
        if (FDM0->BeginYearDate.isValid() && day < FDM0->BeginYearDate.date()) {
            ShowInfoMessage(u"تاريخ فاکتور نميتوان قبل از تاريخ شروع سال مالي باشد"_s);
            return false;
        }
        if (FDM0->EndYearDate.isValid() && day > FDM0->EndYearDate.date()) {
            ShowInfoMessage(u"تاريخ فاکتور نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s);
            return false;
        }
    }
    if (Lines->rowCount() == 0) {
        ShowInfoMessage(u"هيچ مقداري براي صدور وجود ندارد"_s);
        return false;
    }
    // This account becomes the debit account of the corrected sale and the account on its receipt,
    // so nothing can be issued without it.
    if (BestanCodeTarafHesab.isEmpty()) {
        ShowInfoMessage(u"لطفا\" طرف حساب فاکتور را انتخاب نماييد"_s);
        return false;
    }
    const QString number = Edit1->text().trimmed();
    if (number.isEmpty()) {
        ShowInfoMessage(u"لطفا\" شماره فاکتور را وارد نماييد"_s);
        return false;
    }
    // toLongLong gives 0 for text that is no number, so such text is refused here as well.
    if (number.toLongLong() <= 0) {
        ShowInfoMessage(
            u"همينطوريش هم دو ميليارد و خرده اي شماره فاکتور مثبت براي انتخاب وجود دارد\rميشه بي خيال "
            u"شماره فاکتور کوچکتر از صفر بشين"_s);
        return false;
    }
    return true;
}

// Brings the temporary head and receipt in line with the original sale. It works on TmpNumber and
// TmpFactorVajhID, so it has to run before issueCorrection sets them back to 0.
bool TFTillery_NE::prepareCorrectionHeaders()
{
    // The copy keeps the sale's date; the receipt takes the customer, the date and the sale's note.
    reviewYear().exec(uR"sql(UPDATE TmpHFactor SET Tarikh_faktor = :D WHERE Id = :T)sql"_s,
                      {{u"D"_s, EdTarikh->text()}, {u"T"_s, TmpNumber}});
    // Without a valid sale date the receipt's date is stored as null. The note carries the sale's
    // number so that the receipt can be traced to it.
    reviewYear().exec(
        uR"sql(UPDATE TmpHVajh SET Acc_TarafHesab = :A, Tarikh_Vajh = :D, Note_Vajh = :N WHERE Id_Vajh = :V)sql"_s,
        {{u"A"_s, BestanCodeTarafHesab},
         {u"D"_s,
          m_shownDate.isValid() ? QVariant(m_shownDate.toString(u"yyyy-MM-dd HH:mm:ss"_s)) : QVariant()},
         {u"N"_s, u"وجه فاکتور خرده فروشي شماره "_s + Edit1->text().trimmed()},
         {u"V"_s, TmpFactorVajhID}});
    // The cash takes the sale's date; a cheque keeps its due date. Date-times go as the store's text: a
    // bound date-time reached PostgreSQL's text columns with its zone.
    if (m_shownDate.isValid())
        reviewYear().exec(
            uR"sql(UPDATE TmpDVajh SET V_Date = :D WHERE V_Id = :V AND V_kind = '0')sql"_s,
            {{u"D"_s, m_shownDate.toString(u"yyyy-MM-dd HH:mm:ss"_s)}, {u"V"_s, TmpFactorVajhID}});
    return true;
}

// The short way to save: the whole amount due is recorded as a single cash payment into the
// station's default cash account, then the correction is issued and printed. Each failing step
// returns false and leaves the correction open.
bool TFTillery_NE::SaveCorrectionWithCash()
{
    if (!inCorrection() || !cashierContextOrSay())
        return false;
    // Comes before the checks and the payment, since those use the grid's row count and Payable.
    refreshLines();
    if (!checksBeforeSave())
        return false;
    // The default cash account may not have been read yet, so the options are loaded once on
    // demand. If it is still empty there is no account to receive the cash and the save stops.
    if (FDM_POS->D_Sandogh.isEmpty())
        FDM_POS->LoadStoreOptions();
    if (FDM_POS->D_Sandogh.isEmpty()) {
        ShowInfoMessage(u"براي صدور خودكار فروش، حتماً بايد صندوق پيش فرض را براي سيستم خود تعيين نماييد"_s);
        return false;
    }
    // Removes payment rows left by an earlier attempt. Without this, a correction of 1020 that was
    // refused and then saved again would carry two cash rows, 2040 in all.
    reviewYear().exec(uR"sql(DELETE FROM TmpDVajh WHERE V_Id = :V)sql"_s, {{u"V"_s, TmpFactorVajhID}});
    prepareCorrectionHeaders();
    const QString day = FDM2 ? FDM2->ServerSHDate : QString();
    // Writes the cash row with kind '0', the same kind prepareCorrectionHeaders selects as cash.
    // Only a return of 1 counts as success; -1 has its own text, and a database error is turned
    // into text by the function passed with the call.
    const auto cash = CallServer(
        {kReviewForm,
         u"N_TmpVajh_Record;1"_s,
         {{u"V_Id"_s, TmpFactorVajhID},
          {u"V_kind"_s, u"0"_s},
          {u"V_No"_s, QVariant()},
          {u"V_Price"_s, QVariant::fromValue(Currency::fromRaw(Payable))},
          {u"V_Date"_s, FDM2 && FDM2->ServerDate.isValid() ? QVariant(FDM2->ServerDate) : QVariant()},
          {u"Ch_UserCode"_s, QVariant()},
          {u"V_Desc"_s,
           u" دريافت نقدي  "_s + Edit1->text().trimmed() + u" "_s + u" تاريخ ("_s + day + u")"_s},
          {u"Ch_Jary"_s, QVariant()},
          {u"Ch_Place"_s, QVariant()},
          {u"Se_Acc"_s, BestanCodeTarafHesab},
          {u"Dt_Acc"_s, FDM_POS->D_Sandogh},
          {u"Ch_P_AccBank"_s, QVariant()},
          {u"AutoId_SelectedExistsCheqe"_s, QVariant()}},
         [](const engine::EngineError& e) { return ServerErrorText(DbInsertErrorText(), e); }},
        Refusals<>{{{-1, u"خطا در ثبت وجه نقد"_s}}, QString(), [](int code) { return code == 1; }});
    if (!cash.succeeded()) {
        if (!cash.text.isEmpty())
            ShowInfoMessage(cash.text);
        return false;
    }
    return issueCorrection(true);
}

// The longer way to save: the payment form records how the amount is paid against the same
// temporary receipt, and the correction is issued without printing once that form is accepted.
bool TFTillery_NE::SaveCorrectionThroughPayment()
{
    if (!inCorrection() || !cashierContextOrSay())
        return false;
    refreshLines();
    if (!checksBeforeSave())
        return false;
    // The counter-sale payment form; until it exists the cashier is told and the correction stays open.
    QWidget* pay = CreateFormOrSayUnavailable(u"TFR_VajhFactor"_s, this);
    if (!pay)
        return false;
    // The form is created by name, so its input travels as dynamic properties. Their names are
    // plain strings that the compiler does not check, and a renamed one would go unnoticed here.
    pay->setProperty("FromCorrection", true);
    pay->setProperty("FR_TmpVajhID", TmpFactorVajhID);
    pay->setProperty("FR_TmpHFID", TmpNumber);
    pay->setProperty("FR_TmpVajhDate", m_shownDate);
    pay->setProperty("FR_BestanCodeTarafHesab", BestanCodeTarafHesab);
    pay->setProperty("FR_GuyCode", GuyCodeTarafHesab);
    pay->setProperty("FR_GuyEtebar", GuyEtebar);
    bool confirmed = false;
    // A form that is no QDialog cannot be accepted, so confirmed stays false and the correction is
    // not issued.
    if (auto* dialog = qobject_cast<QDialog*>(pay))
        confirmed = ModalRunner::exec(*dialog) == QDialog::Accepted;
    // Deleted before either path continues, so another attempt builds a new form with the current
    // values.
    delete pay;
    if (!confirmed) {
        refreshLines();
        return false;
    }
    // Done after the payment form has closed, because the cash rows entered there should take the
    // sale's date as well.
    prepareCorrectionHeaders();
    return issueCorrection(false);
}

// Sends the copy and its receipt to replace the sale and sorts the answer into four cases: a lost
// answer, a failed call, a refusal with a negative code, or success with the voucher number.
// Except on success, TmpNumber and TmpFactorVajhID keep their values so the cashier can try again.
bool TFTillery_NE::issueCorrection(bool print)
{
    const QString number = Edit1->text().trimmed();
    // Read before the call, so that it belongs to the attempt TellLostIssue may have to ask about
    // afterwards.
    const int session = LostIssueSession(ActiveYearConnection());
    // Every return code is accepted as an answer here. The negative ones are looked up below,
    // because a plain refusal text could not carry the shortage kind.
    const auto issued = CallServer({kReviewForm,
                                    u"Correction_F_Store;1"_s,
                                    {{u"R_Nu"_s, ShownNumber},
                                     {u"F_TmpID"_s, TmpNumber},
                                     {u"V_TmpID"_s, TmpFactorVajhID},
                                     {u"Debit_Acc"_s, BestanCodeTarafHesab},
                                     {u"R_NuOnDAte"_s, QVariant()},
                                     {u"Nu_Havaleh"_s, QVariant()},
                                     {u"NuSanad"_s, QVariant()}},
                                    OperationErrorText},
                                   Refusals<>{{}, QString(), [](int) { return true; }});
    // A lost answer is no failure to tell: the server says whether the correction stands. Sent again, the
    // correction answers "nothing to issue" naming the sale.
    const bool savedBefore =
        issued.returnValue() == server::pos::SaleNothingToIssue && !issued.output(u"R_Nu"_s).isNull();
    // An empty result means the answer did arrive and is judged below. If it was lost, the outcome
    // says whether the correction was issued after all; if it was not, the copy stays open.
    const std::optional<TmpOutcome> lost = TellLostIssue(
        issued, savedBefore ? std::optional<int>(server::pos::SaleNothingToIssue) : std::nullopt,
        {u"TmpSaleCorrectionOutcome"_s, TmpNumber, session, kReviewForm, u"اصلاح فاکتور"_s});
    if (lost && !lost->issued())
        return false;
    if (!lost && (issued.failed() || issued.abandoned)) {
        if (!issued.text.isEmpty())
            ShowInfoMessage(issued.text);
        return false;
    }
    // A correction found to be issued must not fall into the refusal branch, so its voucher is
    // held at 0 or above: a missing voucher reads as 0, and a negative value becomes 0 as well.
    const int code = lost ? std::max(0, lost->voucher.toInt()) : issued.returnValue();
    if (code < 0) {
        // A refusal keeps the correction open for another attempt; an unlisted one is no success.
        const auto* listed = std::find_if(std::begin(kCorrectionRefusals), std::end(kCorrectionRefusals),
                                          [code](const CorrectionRefusal& r) { return r.code == code; });
        if (listed == std::end(kCorrectionRefusals)) {
            ShowInfoMessage(DbOperationErrorText());
            return false;
        }
        ShowInfoMessage(listed->text);
        // The list is opened for the temporary copy, whose lines caused the shortage. Code -12,
        // for example, opens it with LK_OnForosh, whereas -3 has no shortage kind and asks
        // nothing.
        if (listed->shortage &&
            AskMessage(u"آيا مايل به مشاهده کسري موجودي هستيد؟"_s, MsgConfirmation, MbYesNo) == MrYes) {
            ShortageListRequest request;
            request.Less_Type = *listed->shortage;
            request.TempId = TmpNumber;
            request.owner = this;
            ShowShortageList(request);
        }
        return false;
    }
    ShowInfoMessage(u"فاکتور مورد نظر صادر شد\rشماره فاکتور = "_s + number + u"\r"_s + u"شماره سند  = "_s +
                    QString::number(code));
    if (FDM1)
        FDM1->SabteUserActivity(
            CurrentUserCode.toInt(), 2,
            u"اصلاح فاکتور POS - صندوقدار "_s + (FDM_POS ? FDM_POS->PosCashierCode : QString()), number);
    // The copy and its receipt were issued in the sale's place.
    TmpNumber = 0;
    TmpFactorVajhID = 0;
    // Correction mode ends before the reload and the print. ShownNumber is kept, since
    // showIssuedLines reads the corrected lines by it and Reprint prints that sale.
    Correcting = false;
    Label12->clear();
    showIssuedLines();
    // Reprint also returns false when the cashier declines its question or no printer is set up,
    // and the form then stays open too. The result is still true, because the correction itself
    // has been issued.
    if (print && !Reprint(false))
        return true; // the print failed: the form stays open on the corrected sale
    close();
    return true;
}

// Checks sign-in, right, year, shift and the shown sale before asking the cashier, so he is not
// asked to confirm something that would be refused at once. The server then decides for itself and
// can still refuse, for example a settled sale.
bool TFTillery_NE::DeleteInvoice()
{
    if (!cashierContextOrSay())
        return false;
    if (!FDM_POS->PosAccess.CanDeleteInvoice) {
        ShowInfoMessage(u"كاربر محترم شما مجوز حذف فاکتور را دارا نمي باشيد."_s);
        return false;
    }
    // A closed year refuses before anything is called.
    if (yearClosed()) {
        ShowInfoMessage(kYearClosedText);
        return false;
    }
    qint16 status = 0;
    int previous = 0;
    if (!FDM_POS->CanWorkInShift(status, previous))
        return false;
    // The empty form is told here with a message, unlike in StartCorrection and Reprint, which
    // simply return.
    if (ShownNumber == 0 || Lines->rowCount() == 0) {
        ShowInfoMessage(u"فاكتوري براي ابطال وجود ندارد"_s);
        return false;
    }
    if (AskMessage(u"آيا مطمئن به حذف فاکتور هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return false;
    const auto deleted =
        CallServer({kReviewForm, u"Del_F_Store;1"_s, {{u"R_Nu"_s, ShownNumber}}}, kDeleteRefusals);
    if (!deleted.succeeded()) {
        if (!deleted.text.isEmpty())
            ShowInfoMessage(deleted.text);
        return false;
    }
    ShowInfoMessage(u"عمل حذف با موفقيت انجام شد"_s);
    if (FDM1)
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), 3,
                                u"اصلاح فاکتور POS - صندوقدار "_s + FDM_POS->PosCashierCode,
                                QString::number(ShownNumber));
    // Emptied before closing so that nothing can act on the number of a sale that no longer
    // exists.
    ShownNumber = 0;
    Lines->removeRows(0, Lines->rowCount());
    close();
    return true;
}

// Prints the shown sale after a confirmation, both from the print button and after a correction.
// The parameter is handed on to printOn: true for a second print of a sale, false for the first
// print of a corrected one.
bool TFTillery_NE::Reprint(bool repeated)
{
    if (ShownNumber == 0 || Lines->rowCount() == 0)
        return false;
    if (!cashierContextOrSay())
        return false;
    if (AskMessage(u"آيا مطمئن هستيد که فاکتور انتخاب شده مجدداً چاپ شود؟"_s, MsgConfirmation,
                   MbYesNoCancel) != MrYes)
        return false;
    // The station's first printer with both a name and a template.
    const int printer =
        !FDM_POS->PosPrinter1Name.trimmed().isEmpty() && !FDM_POS->PosPrinter1Report.trimmed().isEmpty() ? 1
        : !FDM_POS->PosPrinter2Name.trimmed().isEmpty() && !FDM_POS->PosPrinter2Report.trimmed().isEmpty()
            ? 2
            : 0;
    // A printer with a name but no template is passed over: if the first is like that and the
    // second has both, the second is used. If neither is complete, the method ends without a
    // message.
    if (printer == 0)
        return false;
    // An exception is logged and told here and goes no further. When the print follows a
    // correction, the sale is already issued by then, and issueCorrection must still be able to
    // report that.
    try {
        switch (printOn(printer, ShownNumber, repeated, true)) {
        case PrintOutcome::Printed:
            return true;
        case PrintOutcome::Failed:
            ShowInfoMessage(u"پروسه چاپ به درستي انجام نشد"_s);
            return false;
        // Unlike Failed, this outcome gets no message at this point.
        case PrintOutcome::NotLoaded:
            return false;
        }
    } catch (const std::exception& e) {
        LogFormError(kReviewForm, u" Erro in Chap "_s + QString::fromUtf8(e.what()));
        ShowInfoMessage(u"خطا در چاپ فاکتور"_s);
    }
    return false;
}

// The dialog lives on the stack, so its number is read before the method returns. Loading goes
// through LoadInvoice, which applies the own-sales filter to the found number too.
bool TFTillery_NE::AdvancedSearch()
{
    TFSearchFactor search(this);
    if (ModalRunner::exec(search) != QDialog::Accepted)
        return false;
    Edit1->setText(search.Edit1->text());
    return LoadInvoice();
}

// Opens a separate form on the signed-in cashier's latest sale at this station, and returns null
// when nobody is signed in. The form deletes itself when closed, so a caller must not keep the
// pointer beyond that.
TFTillery_NE* OpenOwnInvoices(QWidget* owner)
{
    if (!FDM_POS)
        return nullptr;
    auto* review = new TFTillery_NE(owner ? owner->window() : nullptr);
    review->setAttribute(Qt::WA_DeleteOnClose);
    review->setWindowFlag(Qt::Window);
    // Set before the form is shown, because the load in showEvent already applies this filter.
    review->Rz_ME->setChecked(true);
    // Uses the same two codes as ownFilter, so the number found here also passes the filter when
    // it is loaded. A cashier without sales gets an empty form.
    const QVariant last = reviewYear().scalar(
        uR"sql(SELECT MAX(R_Nu) FROM H_Tillery WHERE Cashier_Code = :Chr AND Cash_Code = :Ch)sql"_s,
        {{u"Chr"_s, FDM_POS->PosCashierCode}, {u"Ch"_s, FDM_POS->PosStationCode}});
    if (!last.isNull())
        review->Edit1->setText(QString::number(last.toLongLong())); // loaded when it is shown
    bool hosted = false;
    // With a published host that returns a window the form is placed inside it, otherwise it opens
    // as a window of its own. Either way, showing it is what starts the load.
    if (MdiHost* host = MdiHostHook.published() ? MdiHostHook.call(hosted) : nullptr) {
        host->add(review);
        host->show(review);
    } else {
        review->show();
    }
    return review;
}
