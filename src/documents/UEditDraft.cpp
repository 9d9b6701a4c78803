/*
 * Runs the form that finds a saved draft by number, shows its party, totals, charges and lines,
 * and lets it be deleted, re-dated, annotated, printed or faxed. A number typed in Edit1 or found
 * by the navigator goes through LoadTypedNumber, which stores it in FID and calls ShowDraft to
 * fill the widgets and m_lines. Ed_Bill_Kind gives the kind and type that select the document
 * together with FID, so it must be settled before loading. A nonzero TmpNumber marks a temporary
 * document under correction, which dropTempDraft deletes on closing or before another draft is
 * loaded.
 */
#include "UEditDraft.h"

#include "base/SolarDate.h"
#include "base/TextUtils.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/report/DraftPrints.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/LineDetailsViewer.h"
#include "core/ui/VisitorChoice.h"
#include "server/documents/OutletRequests.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;
namespace docs = server::documents;

namespace
{

// Asks for the active year's connection on each call instead of keeping a reference, so a
// statement goes to whichever year is active when it runs.
engine::Connection& draftDb()
{
    return ActiveYearConnection().engineConnection();
}

// Amounts arrive as raw 64-bit integers and go through Currency only for display. A NULL column
// converts to 0 and therefore shows as a zero amount, not as blank text.
QString amountText(const QVariant& raw)
{
    return Currency::fromRaw(raw.toLongLong()).formatGrouped();
}

// Picks the rights record that dxButton2Click tests for deletion. TEB_PreFo leaves the switch by
// break and shares the final return with any value no case names, so there is a result for every
// input.
const AccessToAmaliat& rightOf(docs::Type_EDrat kind)
{
    switch (kind) {
    case docs::TEB_RequireKharid:
        return CurrentAccess.F_FoOrder;
    case docs::TEB_PreKH:
        return CurrentAccess.F_Kh_PishFactor;
    case docs::TEB_PreFo:
        break;
    }
    return CurrentAccess.F_Fo_PishFactor;
}

QString closedYearText()
{
    return u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\nشما قادر به اصلاح اطلاعات در اين سال مالي نمي باشيد"_s;
}

QString noRightText()
{
    return u"کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\nلطفاً براي بررسي اختيارات خود با مدير برنامه تماس بگيريد"_s;
}

// Where the cursor goes after a refused deletion: Grid means the goods list, Number means the
// number box, and None leaves the focus where it is.
enum class DelFocus { None, Grid, Number };

} // namespace

QString TFEditDraft::NotNumericText()
{
    return u"در ورود داده دقت نمایید"_s;
}

// Also shown for zero, because LoadTypedNumber refuses every number that is not above 0.
QString TFEditDraft::BadNumberText()
{
    return u"فاکتور نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد"_s;
}

QString TFEditDraft::NotOnFileText()
{
    return u"فاکتور فروشي"_s + u" با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد"_s;
}

QString TFEditDraft::DiscardCorrectionQuestion()
{
    return u"اصلاحات انجام گرفته بر روي فاکتور قبلي ذخيره نشده است\r\rآيا مايل هستيد اصلاحات فاکتور قبلي ناديده گرفته شوند؟"_s;
}

QString TFEditDraft::FixedErrorDetail()
{
    return u"لطفاً دوباره تلاش کنيد و در صورت تکرار با پشتيباني تماس بگيريد"_s;
}

// Widgets are built before the lists are loaded, since both loaders write into combo boxes that
// buildLayout creates. The global FEditDraft is set last, so code reaching the form through it
// finds the lists already filled.
TFEditDraft::TFEditDraft(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(kFormName));
    setLayoutDirection(Qt::RightToLeft);
    buildLayout();
    loadVisitors();
    loadWarehouses();
    FEditDraft = this;
}

// The global is cleared only while it still points here. If a second form has registered itself
// since, destroying the first one must leave that pointer alone.
TFEditDraft::~TFEditDraft()
{
    if (FEditDraft == this)
        FEditDraft = nullptr;
}

// Dereferences the lookup result without testing it, so Ed_Bill_Kind must hold a value that
// editDraftKind recognises. Writers should go through setEdBillKind, which keeps that rule.
docs::EditDraftKind TFEditDraft::kind() const
{
    return *docs::editDraftKind(Ed_Bill_Kind);
}

// A number that editDraftKind does not know becomes TEB_PreFo instead of being stored, because
// kind() relies on the stored value being resolvable.
void TFEditDraft::setEdBillKind(int k)
{
    Ed_Bill_Kind = docs::editDraftKind(k) ? docs::Type_EDrat(k) : docs::TEB_PreFo;
}

QString TFEditDraft::partyCaption() const
{
    return Label13Caption->text();
}

void TFEditDraft::setPartyCaption(const QString& caption)
{
    Label13Caption->setText(caption);
}

// Creates every widget, lays them out and connects the signals. The order matters in places:
// buttons are stored in members before their connects, and Edit1Change comes last because it
// touches widgets from all sections.
void TFEditDraft::buildLayout()
{
    Edit1 = new QLineEdit(this);
    Label9 = new QLabel(u"1300/00/00"_s, this);
    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit1->setMaxLength(250);
    cxDesc = new QPlainTextEdit(this);
    // The loop runs over addresses of the members, not their values, so that each new label is
    // stored in the member itself.
    for (QLabel** l : {&Label11, &Label12, &Label13Caption, &Label14, &Label19, &Label27, &Label32, &Label16,
                       &Label4, &cxSumPrice, &cxTotTakhfif, &cxTotPrice, &Cx_Tax})
        *l = new QLabel(this);
    B_E_AZAFE = new QPushButton(u"0"_s, this);
    B_E_KASR = new QPushButton(u"0"_s, this);
    Chk_AutoCalcTax = new QCheckBox(u"محاسبه ماليات"_s, this);
    TB_Personnel = new QWidget(this);
    cxLoockUpVisitor = new QComboBox(TB_Personnel);
    auto* visitorRow = new QHBoxLayout(TB_Personnel);
    visitorRow->addWidget(new QLabel(u"انتخاب بازارياب فاكتور (Shift+5)"_s, TB_Personnel));
    visitorRow->addWidget(cxLoockUpVisitor);
    cxLookupAnbar = new QComboBox(this);
    cxTextEdit2 = new QLineEdit(this);

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(u"شماره :"_s, this), 0, 0);
    head->addWidget(Edit1, 0, 1);
    head->addWidget(new QLabel(u"تاريخ :"_s, this), 0, 2);
    head->addWidget(Label9, 0, 3);
    ChangeDate_Btn = new QPushButton(u"..."_s, this);
    ChangeDate_Btn->setToolTip(u"تعيير تاريخ فاکتور"_s);
    head->addWidget(ChangeDate_Btn, 0, 4);
    head->addWidget(new QLabel(u"شرح :"_s, this), 0, 5);
    head->addWidget(cxTextEdit1, 0, 6);
    SpeedButton4 = new QPushButton(u"شرح"_s, this);
    head->addWidget(SpeedButton4, 0, 7);
    head->addWidget(Label4, 0, 8);
    head->addWidget(Label13Caption, 1, 0);
    head->addWidget(Label11, 1, 1);
    head->addWidget(Label12, 1, 2);
    head->addWidget(Label27, 1, 3);
    head->addWidget(Label19, 1, 4);
    head->addWidget(Label32, 1, 5);
    head->addWidget(Label14, 2, 0, 1, 6);
    head->addWidget(new QLabel(u"انبار :"_s, this), 3, 0);
    head->addWidget(cxLookupAnbar, 3, 1);
    head->addWidget(new QLabel(u"جستجو :"_s, this), 3, 2);
    head->addWidget(cxTextEdit2, 3, 3);
    head->addWidget(TB_Personnel, 3, 4, 1, 3);

    auto* nav = new QHBoxLayout;
    // The position of a caption is the section number handed to cxHeader2SectionClick, where it
    // indexes the query table: 0 first, 1 previous, 2 next, 3 last. Captions and queries must be
    // reordered together.
    const char* const sections[] = {"اولين", "قبلي", "بعدي", "آخرين"};
    for (int i = 0; i < 4; ++i) {
        cxHeader2[i] = new QPushButton(QString::fromUtf8(sections[i]), this);
        nav->addWidget(cxHeader2[i]);
        connect(cxHeader2[i], &QPushButton::clicked, this, [this, i] { cxHeader2SectionClick(i); });
    }

    Pages = new QTabWidget(this);
    auto* goods = new QWidget(Pages);
    auto* goodsBox = new QVBoxLayout(goods);
    GvKala = new QTreeWidget(goods);
    GvKala->setRootIsDecorated(false);
    // showLines fills these columns by position and hides 6, 10 and 11 by number. Inserting or
    // moving a heading means changing the item list and those indexes as well.
    GvKala->setHeaderLabels({u"رديف"_s, u"انبار"_s, u"کد کالا"_s, u"نام کالا"_s, u"واحد"_s, u"مقدار"_s,
                             u"مقدار 2"_s, u"في"_s, u"تخفيف"_s, u"درصد تخفيف"_s, u"ماليات"_s, u"عوارض"_s,
                             u"مبلغ کل"_s, u"طول"_s, u"عرض"_s, u"تعداد"_s, u"ضخامت"_s, u"شرح"_s});
    goodsBox->addWidget(GvKala);
    auto* variants = new QHBoxLayout;
    // The index passed to ShowVariants selects the check and the viewer: 0 model, 1 expiry date, 2
    // serial.
    const char* const variantCaptions[] = {"مدل و رنگ", "تاريخ انقضا", "سريال"};
    for (int i = 0; i < 3; ++i) {
        VariantButtons[i] = new QPushButton(QString::fromUtf8(variantCaptions[i]), goods);
        variants->addWidget(VariantButtons[i]);
        // Enabled while correcting only: a saved draft keeps no variant rows.
        connect(VariantButtons[i], &QPushButton::clicked, this, [this, i] { ShowVariants(i); });
    }
    goodsBox->addLayout(variants);
    // This page must stay at index 0 and the details page at 1. The keyboard handling,
    // LoadTypedNumber and the test at the start of dxButton2Click all use those numbers.
    Pages->addTab(goods, u"Ctrl+1 = مشاهده "_s);
    auto* detail = new QWidget(Pages);
    auto* detailBox = new QGridLayout(detail);
    OuList = new QTreeWidget(detail);
    OuList->setRootIsDecorated(false);
    OuList->setHeaderLabels({u"نوع"_s, u"شرح"_s, u"مبلغ"_s});
    detailBox->addWidget(new QLabel(u"اضافات :"_s, detail), 0, 0);
    // The button was created with the form as its parent; adding it to this layout moves it under
    // the details page, so it is shown and hidden with that page.
    detailBox->addWidget(B_E_AZAFE, 0, 1);
    detailBox->addWidget(new QLabel(u"کسورات :"_s, detail), 0, 2);
    detailBox->addWidget(B_E_KASR, 0, 3);
    detailBox->addWidget(Chk_AutoCalcTax, 0, 4);
    detailBox->addWidget(OuList, 1, 0, 1, 5);
    detailBox->addWidget(new QLabel(u"توضيحات :"_s, detail), 2, 0);
    detailBox->addWidget(cxDesc, 2, 1, 1, 3);
    SpeedButton5 = new QPushButton(u"توضيحات"_s, detail);
    detailBox->addWidget(SpeedButton5, 2, 4);
    Pages->addTab(detail, u"Ctrl+2 = جزئيات"_s);

    auto* totals = new QGridLayout;
    int col = 0;
    for (const auto& [caption, label] : {std::pair<const char*, QLabel*>{"جمع ناخالص :", cxSumPrice},
                                         {"جمع تخفيف : ", cxTotTakhfif},
                                         {"ماليات :", Cx_Tax},
                                         {"قابل پرداخت :", cxTotPrice},
                                         {"تعداد اقلام :", Label16}}) {
        totals->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, col++);
        totals->addWidget(label, 0, col++);
    }

    auto* buttons = new QHBoxLayout;
    dxButton1 = new QPushButton(u"بازگشت   Esc"_s, this);
    dxButton3 = new QPushButton(u"اصلاح   Insert"_s, this);
    dxButton2 = new QPushButton(u"ابطال    Del"_s, this);
    dxButton5 = new QPushButton(u"ذخيره  Ctrl+S"_s, this);
    dxButton4 = new QPushButton(u"چاپ  Ctrl+P"_s, this);
    SpRefrence = new QPushButton(u"امکانات فاکتور  Shift+F4"_s, this);
    RefMenu = new QMenu(this);
    N2 = RefMenu->addAction(u"Ctrl+5 راس گيري کالاهاي فاکتور"_s, this, &TFEditDraft::N2Click);
    N5 = RefMenu->addAction(u"Ctrl+8 ارسال فکس"_s, this, &TFEditDraft::N5Click);
    SpRefrence->setMenu(RefMenu);
    for (QPushButton* b : {dxButton1, dxButton3, dxButton2, dxButton5, dxButton4, SpRefrence})
        buttons->addWidget(b);

    auto* box = new QVBoxLayout(this);
    box->addLayout(head);
    box->addLayout(nav);
    box->addWidget(Pages, 1);
    box->addLayout(totals);
    box->addLayout(buttons);

    // textEdited fires for typing but not for setText, so a number set by code does not disable
    // the commands by itself. The navigator calls Edit1Change explicitly for that reason.
    connect(Edit1, &QLineEdit::textEdited, this, &TFEditDraft::Edit1Change);
    connect(Edit1, &QLineEdit::returnPressed, this, &TFEditDraft::LoadTypedNumber);
    connect(dxButton1, &QPushButton::clicked, this, &TFEditDraft::dxButton1Click);
    connect(dxButton2, &QPushButton::clicked, this, &TFEditDraft::dxButton2Click);
    connect(dxButton3, &QPushButton::clicked, this, &TFEditDraft::dxButton3Click);
    connect(dxButton4, &QPushButton::clicked, this, &TFEditDraft::dxButton4Click);
    // Saving from the button passes false; dxButton4Click passes true when printing is requested
    // with unsaved changes.
    connect(dxButton5, &QPushButton::clicked, this, [this] { dxButton5Click(false); });
    connect(ChangeDate_Btn, &QPushButton::clicked, this, &TFEditDraft::ChangeDate_BtnClick);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFEditDraft::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &TFEditDraft::SpeedButton5Click);
    connect(B_E_AZAFE, &QPushButton::clicked, this, [this] { OpenAdditions(true); });
    connect(B_E_KASR, &QPushButton::clicked, this, [this] { OpenAdditions(false); });
    connect(Chk_AutoCalcTax, &QCheckBox::clicked, this, &TFEditDraft::ApplyTaxChoice);
    connect(cxTextEdit2, &QLineEdit::returnPressed, this, &TFEditDraft::AddLine);
    // Lets eventFilter see a mouse press on the visitor box before the box opens its list.
    cxLoockUpVisitor->installEventFilter(this);
    // Only typing by the user triggers this, so the setText in ShowDraft never writes back to the
    // database.
    connect(cxTextEdit1, &QLineEdit::textEdited, this, [this](const QString& text) {
        // While correcting, the note travels with the temporary document.
        if (TmpNumber == 0)
            return;
        // A note of blanks only is stored as NULL, not as an empty string; SpeedButton4Click
        // follows the same rule for the saved document.
        draftDb().exec(u"UPDATE TmpHFactor SET Note = :N WHERE Id = :Id"_s,
                       {{u"N"_s, text.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                          : QVariant(text.trimmed())},
                        {u"Id"_s, TmpNumber}});
    });
    // Starts the form with the commands disabled, the same state as after a number has been typed
    // but not yet loaded.
    Edit1Change();
}

void TFEditDraft::loadVisitors()
{
    FillActiveVisitors(*cxLoockUpVisitor);
}

// Clears first, so a second call does not duplicate entries. The blank entry at index 0 carries an
// empty code and stands for no warehouse chosen; ClearDraft returns to it by index.
void TFEditDraft::loadWarehouses()
{
    cxLookupAnbar->clear();
    cxLookupAnbar->addItem(QString(), QString());
    for (const engine::Row& row :
         draftDb().query(u"SELECT A_Code, A_Name FROM AnbarId ORDER BY A_Code"_s).rows)
        cxLookupAnbar->addItem(row[1].toString(), row[0].toString());
}

// The visitor bar is shown only for TEB_RequireKharid. A title is composed only when none is set,
// so one given by the caller survives, and calling this again does not change it.
void TFEditDraft::SetFactorAccess()
{
    TB_Personnel->setVisible(Ed_Bill_Kind == docs::TEB_RequireKharid);
    setWindowTitle(windowTitle().isEmpty() ? u"اصلاح فاکتور "_s + QString::fromUtf8(kind().kindName)
                                           : windowTitle());
}

// Puts the form into the state where the typed number no longer matches what is displayed:
// commands and editing fields go off, but the old contents stay visible. ShowDraft turns the
// document commands back on once a draft is found, which keeps a half-typed number from being
// acted on.
void TFEditDraft::Edit1Change()
{
    ChangeDetail = false;
    for (QPushButton* b : {dxButton4, dxButton2, dxButton3, dxButton5})
        b->setEnabled(false);
    for (QPushButton* b : VariantButtons)
        b->setEnabled(false);
    ChangeDate_Btn->hide();
    cxLookupAnbar->setEnabled(false);
    cxTextEdit2->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Chk_AutoCalcTax, B_E_AZAFE, B_E_KASR, cxTextEdit1})
        w->setEnabled(false);
    cxDesc->setReadOnly(true);
    SpeedButton5->setEnabled(false);
}

// Resets fields and state to no document. It only forgets TmpNumber and does not delete the
// temporary rows, so dropTempDraft has to run first while the number is still known. It also
// zeroes FID, so a caller must assign the new number afterwards.
void TFEditDraft::ClearDraft()
{
    TmpNumber = 0;
    Label4->clear();
    for (QLabel* l : {Label11, Label12, Label14, Label19, Label27, Label32, Label16, cxSumPrice, cxTotTakhfif,
                      cxTotPrice, Cx_Tax})
        l->clear();
    cxTextEdit1->clear();
    cxDesc->clear();
    GvKala->clear();
    OuList->clear();
    m_lines = {};
    B_E_AZAFE->setText(u"0"_s);
    B_E_KASR->setText(u"0"_s);
    // The placeholder is for display only. The usable date is m_date, which stays empty when there
    // is none, so never read the date back from the label.
    Label9->setText(u"1300/00/00"_s);
    m_date.clear();
    FID = 0;
    AccCode.clear();
    cxLookupAnbar->setCurrentIndex(0);
    cxLookupAnbar->setEnabled(false);
    cxTextEdit2->setEnabled(false);
    // The tax box returns to the company setting, not to unchecked. showLines reads this box when
    // deciding whether the tax and duty columns are visible.
    Chk_AutoCalcTax->setChecked(CoOptions.TaxIsActive);
    // Label12 was emptied above, so both description buttons end up disabled here. ShowDraft
    // repeats the same test after showParty has filled in a name.
    SpeedButton4->setEnabled(!Label12->text().isEmpty());
    SpeedButton5->setEnabled(!Label12->text().isEmpty());
    dxButton3->setEnabled(false);
    dxButton5->setEnabled(false);
    dxButton4->setText(u"چاپ  Ctrl+P"_s);
    Edit1->setReadOnly(false);
    for (QPushButton* b : cxHeader2)
        b->setEnabled(true);
}

// Deletes the temporary document on the server and reports whether the form is free of one. With
// TmpNumber 0 there is nothing to do and the result is true, so it can be called repeatedly.
bool TFEditDraft::dropTempDraft()
{
    if (TmpNumber == 0)
        return true;
    const CallOutcome out =
        RunServerCall({QLatin1String(kFormName), u"Del_TmpHFactor;1"_s, {{u"Id"_s, TmpNumber}}});
    // On failure TmpNumber is kept, because the rows may still exist and a later call needs the
    // number to remove them. The server's own text is preferred, with a general error text when it
    // is empty.
    if (out.failed()) {
        ShowInfoMessage(out.text.isEmpty() ? OperationErrorText(*out.error) : out.text);
        return false;
    }
    TmpNumber = 0;
    Label4->clear();
    return true;
}

// Takes the number in Edit1 through the checks to display: the form of the text, existence in
// H_Draft, a pending correction, then ShowDraft. It runs on Enter and from the navigator, and does
// nothing while the number box is read-only.
void TFEditDraft::LoadTypedNumber()
{
    if (Edit1->isReadOnly())
        return;
    Pages->setCurrentIndex(0);
    const QString typed = Edit1->text();
    if (typed.isEmpty())
        return;
    bool ok = false;
    const qint64 number = typed.trimmed().toLongLong(&ok);
    // Requires ok so that text which is no number falls through to the next check. For example "0"
    // and "-5" stop here with the number message, while "abc" parses to 0 with ok false and gets
    // the input message instead.
    if (ok && number <= 0) {
        ShowInfoMessage(BadNumberText());
        return;
    }
    // Spaces around a number pass the test above and fail this one.
    if (!IsNumericText(typed)) {
        ShowInfoMessage(NotNumericText());
        Edit1->selectAll();
        return;
    }
    const docs::EditDraftKind k = kind();
    // The number alone does not identify a draft, since each pair of D_Kind and D_Type has its own
    // documents. The added condition leaves out the outlet's requests, which share these pairs.
    const engine::ResultSet found = draftDb().query(
        u"SELECT Id FROM H_Draft WHERE NuDraft = :N AND D_Kind = :K AND D_Type = :T AND "_s +
            docs::notOutletRequestCondition(QString()),
        {{u"N"_s, number}, {u"K"_s, QString::number(k.dKind)}, {u"T"_s, QString::number(k.dType)}});
    if (found.isEmpty()) {
        ShowInfoMessage(NotOnFileText());
        dropTempDraft();
        ClearDraft();
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    // Text in Label4 is the sign that a correction is in progress. dropTempDraft and ClearDraft
    // empty it together with TmpNumber, so the two have to change together.
    if (!Label4->text().isEmpty()) {
        if (AskMessage(DiscardCorrectionQuestion(), MsgWarning, MbYesNo) != MrYes) {
            GvKala->setFocus();
            dxButton2->setEnabled(true);
            dxButton3->setEnabled(true);
            dxButton4->setEnabled(true);
            dxButton5->setEnabled(false);
            return;
        }
        // If the temporary document cannot be deleted, loading stops before ClearDraft, which
        // would otherwise forget the number of rows still on the server.
        if (!dropTempDraft())
            return;
        ClearDraft();
    }
    // Must follow ClearDraft, which sets FID to 0; ShowDraft reads its document by this value.
    FID = number;
    ShowDraft();
    // Has to come after ShowDraft, which enables deletion and correction unconditionally. In an
    // inactive year the draft can still be viewed and printed.
    if (FDM0 && !FDM0->ThisYearIsActive) {
        dxButton2->setEnabled(false);
        dxButton3->setEnabled(false);
    }
}

// Finds whom an account belongs to and fills the party labels. The old party is wiped first, so an
// account without an owner does not show the previous one. The tables are tried in order and the
// first hit wins; if none matches, the name and amount come from the chart of accounts and
// TarafCode stays empty with GroupId 0.
void TFEditDraft::showParty(const QString& account)
{
    AccCode = account;
    TarafCode.clear();
    GroupId = 0;
    Label27->setText(account);
    for (QLabel* l : {Label11, Label12, Label14, Label19, Label32})
        l->clear();
    // Set before the search because it depends on the kind of document only, so it holds for every
    // outcome below, including an account without an owner.
    PCode_Tarafe_Hesab = FDM2 ? (kind().debtors ? FDM2->Acc_Bedeh : FDM2->Acc_Bestan) : QString();
    // The owner of the account, in this order: a party, an employee, a shareholder, the chart itself.
    struct Owner {
        const char* sql;
        bool credit;
    };
    // Each query must return six columns in this order: code, name, telephone, address, credit,
    // group. Tables without a credit or group supply NULL and 0 in those places, so the reading
    // code below is the same for all.
    static const Owner owners[] = {
        {R"sql(SELECT G.Guy_Code, G.G_Name, G.Tel, G.Addr, G.G_Credit, G.G_Group FROM Guys_Acc A
            JOIN Guys G ON G.Guy_Code = A.G_Code WHERE A.Acc_Code = :A)sql",
         true},
        {R"sql(SELECT P.P_Code, P.P_Name, P.P_Tel, P.P_Add, NULL, 0 FROM Personnel_Acc A
            JOIN Personnel P ON P.P_Code = A.Personnel_Code WHERE A.Acc_Code = :A)sql",
         false},
        {R"sql(SELECT S.Sh_Code, S.Sh_Name, S.SH_TEL, S.SH_ADD, NULL, 0 FROM Sahamdaran_Acc A
            JOIN SahamDaran S ON S.Sh_Code = A.Sh_Code WHERE A.Acc_Code = :A)sql",
         false},
    };
    engine::Connection& db = draftDb();
    for (const Owner& o : owners) {
        const engine::ResultSet r = db.query(QString::fromUtf8(o.sql), {{u"A"_s, account}});
        if (r.isEmpty())
            continue;
        const engine::Row& row = r.rows[0];
        TarafCode = row[0].toString().trimmed();
        Label11->setText(TarafCode);
        Label12->setText(row[1].toString());
        Label19->setText(row[2].toString());
        // The label shows at most 70 characters of the address; the tooltip carries the whole
        // text.
        Label14->setText(row[3].toString().left(70));
        Label14->setToolTip(row[3].toString());
        // The limit is shown only for owners that have one. For the others the label stays blank,
        // where formatting their NULL would show a zero amount.
        if (o.credit)
            Label32->setText(amountText(row[4]));
        GroupId = row[5].toInt();
        return;
    }
    const engine::ResultSet acc =
        db.query(u"SELECT Acc_Name, L_Bedeh FROM Accounting_Code WHERE Acc_Code = :A"_s, {{u"A"_s, account}});
    if (!acc.isEmpty()) {
        Label12->setText(acc.rows[0][0].toString().trimmed());
        Label32->setText(amountText(acc.rows[0][1]));
    }
}

// Shows the header amounts, computing the payable sum for a saved document and reading it for a
// temporary one. Columns are taken by position, so a query feeding this must keep the order given
// below.
void TFEditDraft::showTotals(const engine::Row& h, bool temp)
{
    // h: Sum_Price, discount, Sum_Kahandeh, Sum_Afzayandeh, Sum_Tax, payable (temp) or nothing (saved).
    const qint64 sum = h[0].toLongLong(), discount = h[1].toLongLong(), kahandeh = h[2].toLongLong(),
                 afzayandeh = h[3].toLongLong(), tax = h[4].toLongLong();
    // For a saved draft with sum 1,000,000, discount 50,000, deductions 20,000, additions 30,000
    // and tax 90,000, the payable amount is 1,050,000. The sum is taken before discount, and
    // integers keep it free of rounding.
    const qint64 payable = temp ? h[5].toLongLong() : sum - discount - kahandeh + afzayandeh + tax;
    cxSumPrice->setText(amountText(sum));
    cxTotTakhfif->setText(amountText(discount));
    cxTotPrice->setText(amountText(payable));
    Cx_Tax->setText(amountText(tax));
    B_E_AZAFE->setText(amountText(afzayandeh));
    B_E_KASR->setText(amountText(kahandeh));
}

// Reads the document named by FID and the current kind, then fills header, party, visitor, charges
// and lines. Without a matching header it returns before touching anything, so the buttons stay as
// the caller left them.
void TFEditDraft::ShowDraft()
{
    const docs::EditDraftKind k = kind();
    engine::Connection& db = draftDb();
    const engine::ResultSet head =
        db.query(uR"sql(
        SELECT Sum_Price, Sum_Takhfif, Sum_Kahandeh, Sum_Afzayandeh, Sum_Tax, Id, Draftt_AccCode, Note, TDesc,
            D_Tarikh, Draft_ShDate, V_Code
        FROM H_Draft WHERE NuDraft = :N AND D_Kind = :K AND D_Type = :T AND )sql"_s +
                     docs::notOutletRequestCondition(QString()),
                 {{u"N"_s, FID}, {u"K"_s, QString::number(k.dKind)}, {u"T"_s, QString::number(k.dType)}});
    if (head.isEmpty())
        return;
    const engine::Row& h = head.rows[0];
    showParty(h[6].toString().trimmed());
    // The flag must be false for this row: its sixth column is the document's Id, which would be
    // displayed as the payable amount if read as a temporary header.
    showTotals(h, false);
    cxTextEdit1->setText(h[7].toString());
    cxDesc->setPlainText(h[8].toString());
    // Only the first ten characters are parsed, so a time part after the date does no harm:
    // "2024-03-20 00:00:00" is read as 2024-03-20. If that yields no valid date, the stored solar
    // text in Draft_ShDate is used.
    const QDate day = QDate::fromString(h[9].toString().left(10), u"yyyy-MM-dd"_s);
    m_date = day.isValid() ? DateToSolarStr(day) : h[10].toString();
    Label9->setText(m_date.isEmpty() ? u"1300/00/00"_s : m_date);
    // The document's visitor shows even when its agreement has run out since.
    const QString visitor = h[11].toString().trimmed();
    if (!visitor.isEmpty() && cxLoockUpVisitor->findData(visitor) < 0)
        cxLoockUpVisitor->addItem(visitor, visitor);
    // findData gives -1 for a code not in the list, which would leave the box without a selection;
    // the lower bound of 0 picks the first entry instead.
    cxLoockUpVisitor->setCurrentIndex(std::max(0, cxLoockUpVisitor->findData(visitor)));
    OuList->clear();
    const engine::ResultSet ous = db.query(uR"sql(
        SELECT COALESCE(O.OU_Kind, 0), D.OU_SanadDesc, D.OU_Price FROM D_Draft_OU D
        LEFT JOIN OU O ON O.OU_Id = D.OU_Id WHERE D.HDraft_ID = :D ORDER BY D.RowID)sql"_s,
                                           {{u"D"_s, h[5]}});
    // Kind 1 is shown as an addition and everything else as a deduction. That includes a charge
    // whose OU row no longer exists, since the query turns the missing kind into 0.
    for (const engine::Row& o : ous.rows)
        new QTreeWidgetItem(OuList,
                            {o[0].toInt() == 1 ? u"اضافه"_s : u"کســر"_s, o[1].toString(), amountText(o[2])});
    // The outer joins keep a line visible even when its item, unit or warehouse is not found; the
    // names are then empty. showLines, ShowVariants and N2Click read this result by column
    // position, so new columns belong at the end.
    m_lines = db.query(uR"sql(
        SELECT D.RowID, D.A_Code, D.K_Code, K.K_Name1, U.Name, D.K_Qty1, D.K_Qty2, D.Price, D.Takhfif,
            D.Sum_Price, COALESCE(D.Tax, 0), COALESCE(D.Duty, 0), D.K_Height, D.K_Width, D.K_Num, D.K_Weight,
            D.K_Desc, A.A_Name
        FROM D_Draft D LEFT JOIN KalaId K ON K.K_Code = D.K_Code LEFT JOIN Unit1 U ON U.U_Code1 = K.U_Code1
            LEFT JOIN AnbarId A ON A.A_Code = D.A_Code
        WHERE D.D_Id = :D ORDER BY D.RowID)sql"_s,
                       {{u"D"_s, h[5]}});
    showLines();
    GvKala->setFocus();
    dxButton4->setEnabled(true);
    dxButton2->setEnabled(true);
    dxButton3->setEnabled(true);
    ChangeDate_Btn->show();
    dxButton5->setEnabled(false);
    SpeedButton4->setEnabled(!Label12->text().isEmpty());
    SpeedButton5->setEnabled(!Label12->text().isEmpty());
}

// Rebuilds the goods list from m_lines without querying again. Tree row i corresponds to
// m_lines.rows[i], and ShowVariants depends on that, so the list must not be sorted or filtered on
// its own.
void TFEditDraft::showLines()
{
    GvKala->clear();
    qint64 taxes = 0;
    for (const engine::Row& r : m_lines.rows) {
        const qint64 price = r[7].toLongLong(), discount = r[8].toLongLong(), gross = r[9].toLongLong();
        const qint64 tax = r[10].toLongLong(), duty = r[11].toLongLong();
        taxes += tax + duty;
        const double qty = r[5].toDouble();
        // Discount as a percentage of price times quantity, rounded to two decimals. With price
        // 200,000, quantity 3 and discount 50,000 it is 10000 * 50,000 / 600,000 = 833.33, rounded
        // to 833 and shown as 8.33. Price and discount are in the same raw unit, so the scale
        // cancels out. A zero price or quantity gives 0 instead of a division by zero.
        const double percent = price == 0 || qty == 0
                                   ? 0.0
                                   : std::round(10000.0 * double(discount) / (double(price) * qty)) / 100.0;
        // The line total is gross less discount plus tax and duty: 1,000,000 - 50,000 + 60,000 +
        // 30,000 = 1,040,000. The same sum is used in N2Click, so both places must change
        // together.
        new QTreeWidgetItem(
            GvKala, {r[0].toString(), r[17].toString(), r[2].toString(), r[3].toString(), r[4].toString(),
                     QString::number(qty), QString::number(r[6].toDouble()), amountText(price),
                     amountText(discount), QString::number(percent), amountText(tax), amountText(duty),
                     amountText(gross - discount + tax + duty), QString::number(r[12].toDouble()),
                     QString::number(r[13].toDouble()), QString::number(r[14].toDouble()),
                     QString::number(r[15].toDouble()), r[16].toString()});
    }
    Label16->setText(QString::number(m_lines.rowCount()));
    // The tax and duty columns only for a taxed document.
    GvKala->setColumnHidden(10, taxes <= 0 && !Chk_AutoCalcTax->isChecked());
    GvKala->setColumnHidden(11, taxes <= 0 && !Chk_AutoCalcTax->isChecked());
    GvKala->setColumnHidden(6, !CoOptions.P_WithR2);
    // Selects the first line so that commands working on the current line, such as ShowVariants,
    // have one right after loading.
    if (GvKala->topLevelItemCount() > 0)
        GvKala->setCurrentItem(GvKala->topLevelItem(0));
}

// Finds the neighbouring or outermost number of the same kind and loads it through
// LoadTypedNumber, as if it had been typed. A read-only number box blocks it.
void TFEditDraft::cxHeader2SectionClick(int section)
{
    if (Edit1->isReadOnly())
        return;
    const docs::EditDraftKind k = kind();
    const engine::Params p{
        {u"N"_s, FID}, {u"K"_s, QString::number(k.dKind)}, {u"T"_s, QString::number(k.dType)}};
    // Comparing with MIN and MAX steps over gaps: with 10, 12 and 15 on file and FID 12, previous
    // gives 10 and next gives 15. The first and last queries mention :N in a condition that does
    // not narrow the result, so one parameter set fits all four.
    static const char* const queries[] = {
        "SELECT MIN(NuDraft) FROM H_Draft WHERE D_Kind = :K AND D_Type = :T AND :N = :N",
        "SELECT MAX(NuDraft) FROM H_Draft WHERE D_Kind = :K AND D_Type = :T AND NuDraft < :N",
        "SELECT MIN(NuDraft) FROM H_Draft WHERE D_Kind = :K AND D_Type = :T AND NuDraft > :N",
        "SELECT MAX(NuDraft) FROM H_Draft WHERE D_Kind = :K AND D_Type = :T AND :N = :N",
    };
    if (section < 0 || section > 3)
        return;
    // The outlet's requests share these pairs: the navigator passes over them.
    const QVariant next = draftDb().scalar(
        QString::fromUtf8(queries[section]) + u" AND "_s + docs::notOutletRequestCondition(QString()), p);
    // Before the first or after the last there is none: the current document stays.
    if (next.isNull() || next.toLongLong() == 0)
        return;
    Edit1->setText(QString::number(next.toLongLong()));
    // Needed because setText does not raise textEdited. It disables the commands before loading,
    // so they stay off if the load stops early.
    Edit1Change();
    LoadTypedNumber();
}

// Opens the viewer for the models, expiry dates or serials of the current line. It works only on a
// temporary document with a line selected, and returns silently if the item does not use that kind
// of detail.
void TFEditDraft::ShowVariants(int which)
{
    QTreeWidgetItem* item = GvKala->currentItem();
    if (TmpNumber == 0 || !item)
        return;
    // The position in the tree is used directly as the index into m_lines.
    const int row = GvKala->indexOfTopLevelItem(item);
    const QString kCode = m_lines.rows[row][2].toString();
    const bool has = which == 0   ? KalaHasModel(kCode, true)
                     : which == 1 ? KalaHasExpDate(kCode, true)
                                  : KalaHasSerial(kCode, true);
    if (!has)
        return;
    LineDetailsRequest r;
    r.kind = which == 0   ? LineDetailsKind::TmpModel
             : which == 1 ? LineDetailsKind::TmpExp
                          : LineDetailsKind::TmpSerial;
    r.header = TmpNumber;
    r.lineRowId = m_lines.rows[row][0].toDouble();
    r.kalaName = m_lines.rows[row][3].toString();
    r.anbarName = m_lines.rows[row][17].toString();
    r.quantity = m_lines.rows[row][5].toDouble();
    r.owner = this;
    ShowLineDetails(r);
}

// An empty text means there is nothing to tell the user, so no blank message box appears.
void TFEditDraft::showRefusal(const QString& text)
{
    if (!text.isEmpty())
        ShowInfoMessage(text);
}

// Deletes the displayed draft after checking, in this order, the button state, the active year,
// the user's right and a confirmation. The button state is tested here too because the method can
// be called without a click.
void TFEditDraft::dxButton2Click()
{
    if (!dxButton2->isEnabled() || (Pages->currentIndex() == 1 && !dxButton3->isEnabled()))
        return;
    if (FDM0 && !FDM0->ThisYearIsActive) {
        ShowInfoMessage(closedYearText());
        return;
    }
    if (!rightOf(Ed_Bill_Kind).contains(TypeAmaliat::FA_Del)) {
        ShowInfoMessage(noRightText());
        return;
    }
    if (AskMessage(u"آيا مطمئن به ابطال فاکتور هستيد ؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    const docs::EditDraftKind k = kind();
    // Ties each result code of the procedure to its message and to the place the cursor should go;
    // the final function names the one code that counts as success.
    const Refusals<DelFocus> refusals{
        {{docs::DelDraftFailed, u"خطا در حذف فاکتور موقت"_s, DelFocus::Grid},
         {docs::DelDraftGoodsIssued, u"براي اين درخواست قبلا خروجي از انبار صادر شده است"_s, DelFocus::None},
         {docs::DelDraftConverted, u"اين فاکتور به نوع ديگري تبديل شده است. امکان حذف وجود ندارد"_s,
          DelFocus::Number},
         {docs::DelDraftMissing, u"شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"_s,
          DelFocus::Number}},
        QString(),
        [](int code) { return code == docs::DraftDeleted; }};
    const auto out = CallServer({QLatin1String(kFormName),
                                 u"Del_Draft;1"_s,
                                 {{u"NuDraft"_s, FID}, {u"D_Kind"_s, k.dKind}, {u"D_Type"_s, k.dType}}},
                                refusals);
    if (!out.succeeded()) {
        showRefusal(out.text);
        if (out.focus == DelFocus::Grid)
            GvKala->setFocus();
        else if (out.focus == DelFocus::Number)
            Edit1->setFocus();
        return;
    }
    // The activity row is written by the procedure with the deletion.
    ShowInfoMessage(u"فاکتور مورد نظر به درستي حذف شد"_s);
    // Closing goes through closeEvent, which also removes a temporary document if there is one.
    close();
}

// Prints the number standing in Edit1, or does nothing if the text is not a number. SendFax is
// reset either way, so a fax request applies to one call only and the next print goes out
// normally.
void TFEditDraft::PrintDraft()
{
    const docs::EditDraftKind k = kind();
    bool ok = false;
    const qint64 number = Edit1->text().trimmed().toLongLong(&ok);
    if (ok)
        report::PrintDraftDocument(draftDb(), k.dKind, k.dType, number, SendFax);
    SendFax = false;
}

void TFEditDraft::dxButton4Click()
{
    if (!dxButton4->isEnabled())
        return;
    // An enabled save button means unsaved changes, so the request goes through saving with the
    // flag true and PrintDraft is not called directly from here.
    if (dxButton5->isEnabled()) {
        dxButton5Click(true);
        return;
    }
    PrintDraft();
}

void TFEditDraft::N5Click()
{
    if (m_lines.isEmpty())
        return;
    // Must be set just before PrintDraft, which passes it on and then clears it.
    SendFax = true;
    PrintDraft();
}

// Splits the document into a cash sum and a table of due amounts, one row for each line with a
// sale period, and hands both to the averaging form. Nothing happens without lines.
void TFEditDraft::N2Click()
{
    if (m_lines.isEmpty())
        return;
    // Each line falls due after its item's sale period; a period below one day is cash.
    Currency cash, term;
    QVariantList table;
    const QDate base = SolarStrToDate(m_date).date();
    for (const engine::Row& r : m_lines.rows) {
        const int period =
            draftDb()
                .scalar(u"SELECT K_SalePeriod FROM KalaId WHERE K_Code = :K"_s, {{u"K"_s, r[2]}})
                .toInt();
        const Currency total = Currency::fromRaw(r[9].toLongLong() - r[8].toLongLong() + r[10].toLongLong() +
                                                 r[11].toLongLong());
        if (period < 1) {
            cash += total;
            continue;
        }
        // The running sum takes the exact amount, while the table row is rounded to a multiple of
        // 10000 raw units. A line of raw 1,234,567 with period 30 adds 1,234,567 here and enters
        // the table as 1,230,000, due 30 days after the document date.
        term += total;
        table.append(QVariantMap{{u"DATE_CH"_s, DateToSolarStr(base.addDays(period))},
                                 {u"PRICE_CH"_s, QVariant::fromValue(Currency::fromRaw(
                                                     std::llround(double(total.raw()) / 10000.0) * 10000))},
                                 {u"Name"_s, r[3]}});
    }
    // Stored before checking that the averaging form is available, so the figures are kept in the
    // member even when the function ends with the message below.
    m_averaging = {table, cash, term};
    // The averaging form belongs to the invoice commands; it computes by AverageDueDate against its base.
    if (!IsFormOperationRegistered(u"TFPurchasep"_s)) {
        SayFunctionNotAvailable();
        return;
    }
    CallFormOperation(u"TFPurchasep"_s,
                      {QVariant::fromValue(static_cast<QObject*>(this)), table, !table.isEmpty(), m_date,
                       QVariant::fromValue(cash), QVariant::fromValue(term)});
}

// Asks for a date and lets the server change it on the stored document. The limits of the
// financial year are judged by the procedure, whose codes are turned into messages here.
void TFEditDraft::ChangeDate_BtnClick()
{
    QString text;
    // The validity test runs only after the dialog has returned true. Either failure leaves
    // quietly with the old date in place.
    if (!InputDateBox(font(), u"ورود تاريخ"_s, u"تاريخ فاکتور را وارد نماييد"_s, text) ||
        !IsValidSolarDate(text))
        return;
    const docs::EditDraftKind k = kind();
    const Refusals<NoFocus> refusals{
        {{docs::DraftDateBeforeYear,
          u"تاريخ %1 نميتوان قبل از تاريخ شروع سال مالي باشد"_s.arg(QString::fromUtf8(k.kindName))},
         {docs::DraftDateAfterYear,
          u"تاريخ %1 نميتوان بزرگتر از تاريخ پايان سال مالي باشد"_s.arg(QString::fromUtf8(k.kindName))},
         {docs::DraftDateYearClosed, closedYearText()},
         {docs::DraftDateInvalid, u"تاريخ را بصورت صحيح وارد"_s},
         {docs::DraftDateMissing, u"شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"_s}},
        DbOperationErrorText(),
        [](int code) { return code == docs::DraftDateChanged; }};
    const auto out = CallServer({QLatin1String(kFormName),
                                 u"Change_Draft_Date;1"_s,
                                 {{u"NuDraft"_s, FID},
                                  {u"D_Kind"_s, QString::number(k.dKind)},
                                  {u"D_Type"_s, QString::number(k.dType)},
                                  {u"Draft_Date"_s, text}}},
                                refusals);
    if (!out.succeeded()) {
        showRefusal(out.text);
        return;
    }
    // Updated only after the server has accepted the change, so the form never shows a refused
    // date. N2Click counts its due dates from this value.
    m_date = text;
    Label9->setText(text);
    ShowInfoMessage(u"اصلاح تاريخ فاکتور بدرستي انجام شد."_s);
}

// One button with two steps: the first click opens the note for editing, the next one writes it to
// the saved document and locks the field again. The enabled state of the field is what tells the
// steps apart.
void TFEditDraft::SpeedButton4Click()
{
    if (!cxTextEdit1->isEnabled()) {
        cxTextEdit1->setEnabled(true);
        cxTextEdit1->setFocus();
        return;
    }
    const docs::EditDraftKind k = kind();
    const QString note = cxTextEdit1->text().trimmed();
    // The kind, type and outlet condition are repeated here because NuDraft alone could match
    // drafts of other kinds, and all of them would be updated.
    draftDb().exec(u"UPDATE H_Draft SET Note = :V WHERE NuDraft = :N AND D_Kind = :K AND D_Type = :T"_s +
                       u" AND "_s + docs::notOutletRequestCondition(QString()),
                   {{u"V"_s, note.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(note)},
                    {u"N"_s, FID},
                    {u"K"_s, QString::number(k.dKind)},
                    {u"T"_s, QString::number(k.dType)}});
    cxTextEdit1->setEnabled(false);
}

// Works in two steps like the note button, but uses the read-only flag instead of the enabled
// state, so a long description can still be scrolled and copied while locked.
void TFEditDraft::SpeedButton5Click()
{
    if (Edit1->text().trimmed().isEmpty())
        return;
    if (cxDesc->isReadOnly()) {
        cxDesc->setReadOnly(false);
        cxDesc->setFocus();
        return;
    }
    // Locked before the test for a temporary document, so the second click ends editing in both
    // cases.
    cxDesc->setReadOnly(true);
    if (TmpNumber != 0)
        return; // a correction writes the description with the document
    const docs::EditDraftKind k = kind();
    const QString desc = cxDesc->toPlainText().trimmed();
    draftDb().exec(u"UPDATE H_Draft SET TDesc = :V WHERE NuDraft = :N AND D_Kind = :K AND D_Type = :T"_s +
                       u" AND "_s + docs::notOutletRequestCondition(QString()),
                   {{u"V"_s, desc.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(desc)},
                    {u"N"_s, FID},
                    {u"K"_s, QString::number(k.dKind)},
                    {u"T"_s, QString::number(k.dType)}});
}

bool TFEditDraft::dxButton1Click()
{
    // An enabled save button is what marks unsaved changes; without it the form closes with no
    // question.
    if (dxButton5->isEnabled() &&
        AskMessage(u"اصلاحات شما ذخيره نشده است. آيا مايل به ذخيره اطلاعات اصلاح شده هستيد ؟"_s, MsgWarning,
                   MbYesNo) == MrYes) {
        if (dxButton5Click(false))
            return true; // a saved correction closes the form
    }
    close();
    return true;
}

// Closing from the back button, after a deletion or by the window frame all passes through here,
// so the temporary document is dropped in one place. The result is not consulted, and a refused
// deletion does not hold the window open.
void TFEditDraft::closeEvent(QCloseEvent* event)
{
    dropTempDraft();
    event->accept();
}

// The first page and the focus are set on the first showing only. Later show events, for example
// when the window returns after being hidden, leave the user's page and cursor alone.
void TFEditDraft::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    Pages->setCurrentIndex(0);
    Edit1->setFocus();
}

// Maps keys to the same methods the buttons call and returns true when the key is used up. An
// assigned key is generally reported as used even if its button is disabled, so it does not travel
// on to another handler.
bool TFEditDraft::handleKey(QKeyCombination key)
{
    // Keys on the numeric pad carry an extra modifier. Without masking it, Insert, Delete or Home
    // from the pad would fail the comparison with NoModifier.
    const Qt::KeyboardModifiers mods = key.keyboardModifiers() & ~Qt::KeypadModifier;
    const int k = key.key();
    if (mods == Qt::NoModifier) {
        switch (k) {
        case Qt::Key_Escape:
            dxButton1Click();
            return true;
        case Qt::Key_Insert:
            if (dxButton3->isEnabled())
                dxButton3Click();
            return true;
        case Qt::Key_Delete:
            // While the note has the focus, Delete belongs to text editing and must not start
            // cancelling the document.
            if (!cxTextEdit1->hasFocus() && dxButton2->isEnabled())
                dxButton2Click();
            return true;
        case Qt::Key_F3:
            DeleteLine();
            return true;
        case Qt::Key_F4:
            EditLine();
            return true;
        case Qt::Key_Home:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
            // In the note these keys move the cursor, so they are passed back unhandled instead of
            // switching documents.
            if (cxTextEdit1->hasFocus())
                return false;
            cxHeader2SectionClick(k == Qt::Key_Home       ? 0
                                  : k == Qt::Key_PageUp   ? 1
                                  : k == Qt::Key_PageDown ? 2
                                                          : 3);
            return true;
        default:
            return false;
        }
    }
    if (mods == Qt::ControlModifier) {
        switch (k) {
        case Qt::Key_S:
            if (dxButton5->isEnabled())
                dxButton5Click(false);
            return true;
        case Qt::Key_P:
            // Called without testing the button because dxButton4Click does that itself.
            dxButton4Click();
            return true;
        case Qt::Key_1:
            Pages->setCurrentIndex(0);
            return true;
        case Qt::Key_2:
            Pages->setCurrentIndex(1);
            return true;
        case Qt::Key_5:
            N2Click();
            return true;
        case Qt::Key_8:
            N5Click();
            return true;
        case Qt::Key_F3:
            ChangeParty();
            return true;
        default:
            return false;
        }
    }
    if (mods == Qt::ShiftModifier && k == Qt::Key_F4) {
        SpRefrence->showMenu();
        return true;
    }
    // Shift+3 / Shift+4 on the details page: the additions box / the tax box.
    if (Pages->currentIndex() == 1 && (k == Qt::Key_NumberSign || k == Qt::Key_Dollar)) {
        (k == Qt::Key_NumberSign ? static_cast<QWidget*>(B_E_AZAFE) : Chk_AutoCalcTax)->setFocus();
        return true;
    }
    return false;
}

bool TFEditDraft::eventFilter(QObject* watched, QEvent* event)
{
    // A visitor is chosen for a document's goods: none yet, none to choose.
    if (watched == cxLoockUpVisitor && event->type() == QEvent::MouseButtonPress && m_lines.isEmpty()) {
        ShowInfoMessage(u"در ابتدا کالاهاي فاکتور خود را انتخاب نماييد"_s);
        cxTextEdit1->setFocus();
        // Returning true swallows the press, so the list does not open behind the message. Other
        // events, and presses once there are lines, go on as usual.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Receives keys that the focused child widget did not accept. What handleKey does not use goes to
// the base class, so it can travel on to the parent.
void TFEditDraft::keyPressEvent(QKeyEvent* event)
{
    if (handleKey(event->keyCombination()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}
