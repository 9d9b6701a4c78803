/*
 * Edits a draft document, a proforma or a price inquiry, on top of a temporary invoice whose head
 * and lines lie in TmpHFactor and TmpDFactor under TmpDraftID. The constructor creates that
 * record, the first show asks for the party, and goods then come in through the search line,
 * either straight as "code#quantity" or through the item dialog. Each change of the lines here
 * ends in afterLinesChanged, which reads lines and totals back from the database, so the grid and
 * labels mirror the stored record and are not a source of data. The kind in m_info decides the
 * side, sale or purchase, and with it the parties offered, the prices proposed and the tables of
 * additions.
 */
#include "UPishFactor.h"

#include "FactorKinds.h"
#include "InvoiceLineDetails.h"
#include "LineEntry.h"
#include "USelectKala.h"

#include "base/SolarDate.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/TmpInvoiceTaxes.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/OuPicker.h"
#include "core/ui/StatusPanel.h"
#include "core/ui/VisitorChoice.h"
#include "server/documents/DraftProcedures.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
namespace docs = server::documents;

namespace
{

// Asks for the active year's connection at each call and keeps no copy, so every statement goes to
// the year that is active at that moment.
engine::Connection& draftYear()
{
    return ActiveYearConnection().engineConnection();
}

// Money is stored as whole ten-thousandths of the currency unit: a raw 12500000 stands for 1250. A
// null column converts to 0.
QString grouped(const QVariant& raw)
{
    return Currency::fromRaw(raw.toLongLong()).formatGrouped();
}

} // namespace

// Without FDM1 the kind is 1. m_info is looked up from m_kind in the initializer list, which works
// only while the class declares m_kind before m_info.
TFPishFactor::TFPishFactor(QWidget* owner)
    : QWidget(owner), m_kind(docs::Type_Draft(FDM1 ? int(FDM1->Selected_DraftKind) : 1)),
      m_info(docs::draftKind(m_kind).value_or(*docs::draftKind(docs::SDK_PishFactorForosh)))
{
    // A kind without a description got that of the sale proforma above; copying the kind back
    // keeps m_kind and m_info in agreement.
    m_kind = m_info.kind;
    setObjectName(QString::fromLatin1(kFormName));
    setLayoutDirection(Qt::RightToLeft);
    buildLayout();
    gridkit::applyCurrentGridStyle(*this);
    // The party picker demands the party's account under the heading of the kind's side.
    PCode_Tarafe_Hesab = FDM2 ? (saleSide() ? FDM2->Acc_Bedeh : FDM2->Acc_Bestan) : QString();
    Tb_Visitor->setVisible(saleSide());
    loadWarehouses();
    // Visitors belong to the sale side only. They are read here because NewTmpDraft reloads them
    // only while the box for all visitors is not ticked, and it starts ticked.
    if (saleSide())
        LoadVisitors();
    NewTmpDraft();
    // Two entries mean the blank one and a single warehouse, which is then chosen without asking.
    // With more warehouses the default code of the options is tried.
    if (cxLookupAnbar->count() == 2)
        cxLookupAnbar->setCurrentIndex(1);
    else if (!CoOptions.Def_A_Code.isEmpty())
        SelectWarehouse(CoOptions.Def_A_Code);
    // Setting the box from code does not send the clicked signal, so no tax run starts; the new
    // document has no lines yet anyway.
    Chk_AutoCalcTax->setChecked(CoOptions.TaxIsActive);
    // Set last: if creating the temporary invoice throws, the global pointer never points to a
    // form that was not finished.
    FPishFactor = this;
}

// Another instance may have put itself into the global pointer since, and then it must stay
// untouched.
TFPishFactor::~TFPishFactor()
{
    if (FPishFactor == this)
        FPishFactor = nullptr;
}

// Creates and connects the widgets without reading data. It has to run before the loading methods
// and NewTmpDraft, which write into these widgets, and after m_info is settled, which supplies the
// captions.
void TFPishFactor::buildLayout()
{
    setWindowTitle(QString::fromUtf8(m_info.caption));
    Edit1 = new QLineEdit(this);
    EdTarikh = new QLineEdit(this);
    EdTarikh->setMaxLength(10);
    cxTextEdit2 = new QLineEdit(this);
    cxTextEdit2->setMaxLength(250);
    cxDesc = new QPlainTextEdit(this);
    cxLookupAnbar = new QComboBox(this);
    Label12 = new QLabel(this);
    Label21 = new QLabel(this);
    Label27 = new QLabel(this);
    Label19 = new QLabel(this);
    Label23 = new QLabel(this);
    Tashkhis = new QLabel(this);
    L_SH_MANDE = new QLabel(this);
    L_SH_MANDE->setLayoutDirection(Qt::LeftToRight); // the balance reads left to right
    Label12->installEventFilter(this);
    Label16 = new QLabel(this);
    Label4 = new QLabel(this);
    cxTextEdit1 = new QLineEdit(this);
    dxButton6 = new QPushButton(QString::fromUtf8(m_info.partyButton), this);
    auto* head = new QGridLayout;
    int col = 0;
    for (const auto& [caption, w] : {std::pair<QString, QWidget*>{u"شماره :"_s, Edit1},
                                     {u"تاريخ :"_s, EdTarikh},
                                     {u"انبار :"_s, cxLookupAnbar},
                                     {u"شرح :"_s, cxTextEdit2}}) {
        head->addWidget(new QLabel(caption, this), 0, col++);
        head->addWidget(w, 0, col++);
    }
    head->addWidget(dxButton6, 1, 0);
    head->addWidget(Label12, 1, 1);
    head->addWidget(Label21, 1, 2);
    head->addWidget(Label27, 1, 3);
    head->addWidget(Label19, 1, 4);
    head->addWidget(Label4, 1, 5);
    head->addWidget(new QLabel(u"اعتبار :"_s, this), 2, 0);
    head->addWidget(Label23, 2, 1);
    head->addWidget(new QLabel(u"مانده :"_s, this), 2, 2);
    head->addWidget(L_SH_MANDE, 2, 3);
    head->addWidget(Tashkhis, 2, 4);

    // The line toolbar, its sections by index as the keys name them.
    static constexpr const char* kSections[6] = {"Ctrl+F7 = مشاهده سريال کالا",
                                                 "F8 = مشاهده انقضا کالا",
                                                 "F7 = مشاهده طرح کالا",
                                                 "F4 = اصــــلاح",
                                                 " F3 = حذف کالا",
                                                 " F2 = جستجوي کالا"};
    auto* toolbar = new QHBoxLayout;
    // Counts down so that the F2 section is laid out first, while each button keeps the index by
    // which it is known in cxHeader1.
    for (int i = 5; i >= 0; --i) {
        cxHeader1[i] = new QPushButton(QString::fromUtf8(kSections[i]), this);
        // A click on a section must not take the focus away from the search line or the grid.
        cxHeader1[i]->setFocusPolicy(Qt::NoFocus);
        toolbar->addWidget(cxHeader1[i]);
    }
    toolbar->addStretch();

    TvKala = new QTreeWidget(this);
    TvKala->setRootIsDecorated(false);
    TvKala->setHeaderLabels({u"نام انبار"_s, u"کد کالا"_s, u"نام کالا"_s, u"تعداد"_s, u"تعداد در جعبه"_s,
                             u"في"_s, u"درصد تخفيف"_s, u"تخفيف"_s, u"ماليات"_s, u"عوارض"_s, u"جمع"_s,
                             u"جزئيات"_s});
    TvKala->setColumnHidden(4, !CoOptions.P_WithR2);

    cxSumPrice = new QLabel(this);
    cxTotTakhfif = new QLabel(this);
    cxTotPrice = new QLabel(this);
    Cx_Tax = new QLabel(this);
    LAfzayandeh = new QLabel(this);
    LKahandeh = new QLabel(this);
    B_E_AZAFE = new QPushButton(u"اضافات"_s, this);
    B_E_KASR = new QPushButton(u"کسورات"_s, this);
    Chk_AutoCalcTax = new QCheckBox(u"محاسبه ماليات"_s, this);
    auto* totals = new QHBoxLayout;
    for (const auto& [caption, w] : {std::pair<QString, QWidget*>{u"جمع :"_s, cxSumPrice},
                                     {u"تخفيف :"_s, cxTotTakhfif},
                                     {u"ماليات :"_s, Cx_Tax},
                                     {u"اضافات :"_s, LAfzayandeh},
                                     {u"کسورات :"_s, LKahandeh},
                                     {u"قابل پرداخت :"_s, cxTotPrice},
                                     {u"تعداد اقلام :"_s, Label16}}) {
        totals->addWidget(new QLabel(caption, this));
        totals->addWidget(w);
    }
    totals->addStretch();
    // The additions and the tax switch on a row of their own, so the totals keep their room.
    auto* additions = new QHBoxLayout;
    additions->addWidget(B_E_AZAFE);
    additions->addWidget(B_E_KASR);
    additions->addWidget(Chk_AutoCalcTax);
    additions->addStretch();

    Tb_Visitor = new QWidget(this);
    Tb_Visitor->setObjectName(u"Tb_Visitor"_s);
    L_Visitor = new QComboBox(Tb_Visitor);
    L_Visitor->setMinimumContentsLength(20);
    cxCheckBox1 = new QCheckBox(u"نمايش همه بازاريابان تعريف شده"_s, Tb_Visitor);
    // Ticked before the toggled signal is connected further down, so building the form does not
    // read the visitors yet.
    cxCheckBox1->setChecked(true);
    auto* visitor = new QHBoxLayout(Tb_Visitor);
    visitor->addWidget(new QLabel(u"ويزيتور :"_s, Tb_Visitor));
    visitor->addWidget(L_Visitor);
    visitor->addWidget(cxCheckBox1);
    visitor->addStretch();

    dxButton4 = new QPushButton(u"صدور Ctrl+S"_s, this);
    AdvGlowButton1 = new QPushButton(u"صدور و چاپ Ctrl+P"_s, this);
    dxButton1 = new QPushButton(u"بازگشت  Esc"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(dxButton4);
    buttons->addWidget(AdvGlowButton1);
    buttons->addStretch();
    buttons->addWidget(dxButton1);

    auto* root = new QVBoxLayout(this);
    root->addLayout(head);
    root->addLayout(toolbar);
    root->addWidget(cxTextEdit1);
    root->addWidget(TvKala);
    root->addLayout(totals);
    root->addLayout(additions);
    root->addWidget(new QLabel(u"توضيحات :"_s, this));
    root->addWidget(cxDesc);
    root->addWidget(Tb_Visitor);
    root->addLayout(buttons);

    connect(dxButton6, &QPushButton::clicked, this, &TFPishFactor::ChooseParty);
    connect(dxButton4, &QPushButton::clicked, this, [this] { Save(false); });
    connect(AdvGlowButton1, &QPushButton::clicked, this, [this] { Save(true); });
    connect(dxButton1, &QPushButton::clicked, this, &QWidget::close);
    connect(B_E_AZAFE, &QPushButton::clicked, this, [this] { OpenAdditions(true); });
    connect(B_E_KASR, &QPushButton::clicked, this, [this] { OpenAdditions(false); });
    // Connected to clicked and not to toggled, so only the user's own change recomputes the taxes,
    // not the initial setting in the constructor.
    connect(Chk_AutoCalcTax, &QCheckBox::clicked, this, &TFPishFactor::ApplyTaxChoice);
    connect(cxTextEdit1, &QLineEdit::returnPressed, this, &TFPishFactor::SearchEntered);
    // A text typed for the former warehouse is dropped, since SearchEntered looks codes up in the
    // chosen one. Filling the list can fire this too, so the search line has to exist by then.
    connect(cxLookupAnbar, &QComboBox::currentIndexChanged, this, [this] { cxTextEdit1->clear(); });
    connect(cxCheckBox1, &QCheckBox::toggled, this, &TFPishFactor::LoadVisitors);
    installLineEntry();
}

// The first entry is blank and carries an empty code, so Warehouse() stays empty until a real
// warehouse is chosen.
void TFPishFactor::loadWarehouses()
{
    cxLookupAnbar->clear();
    cxLookupAnbar->addItem(QString(), QString());
    const engine::ResultSet r =
        draftYear().query(uR"sql(SELECT A_Code, A_Name FROM AnbarId ORDER BY A_Code)sql"_s);
    for (int i = 0; i < r.rowCount(); ++i)
        cxLookupAnbar->addItem(r.rows[i][1].toString(), r.rows[i][0].toString());
}

// With the box ticked all active visitors are listed, otherwise those for GuyRegion. The list
// therefore has to be loaded again whenever the party, and with it the region, changes while the
// box is not ticked.
void TFPishFactor::LoadVisitors()
{
    if (cxCheckBox1->isChecked())
        FillActiveVisitors(*L_Visitor);
    else
        FillActiveVisitors(*L_Visitor, GuyRegion);
}

// Starts an empty document in the same form. The server call comes first and throws on failure, so
// the fields of the document on screen are then still unchanged.
void TFPishFactor::NewTmpDraft()
{
    const CallOutcome created =
        RunServerCallOrThrow({QString::fromLatin1(kFormName), u"New_TmpHFactor;1"_s, {}});
    TmpDraftID = created.returnValue();
    Label4->setText(QString::number(TmpDraftID));
    // Only a proposal, placed in a line the user can edit.
    Edit1->setText(QString::number(docs::proposeDraftNumber(draftYear(), m_kind)));
    EdTarikh->setText(DateToSolarStr(QDate::currentDate()));
    cxTextEdit2->clear();
    cxDesc->clear();
    cxTextEdit1->clear();
    clearParty();
    // Has to follow clearParty, which sets the region back to 0; otherwise the list would still be
    // filtered by the former party's region.
    if (!cxCheckBox1->isChecked())
        LoadVisitors();
    // Reads with the new TmpDraftID, which removes the former document's rows and totals from the
    // screen.
    RefreshLines();
}

// Resets the party fields and their labels together and leaves the warehouse and the lines alone.
// takeReminder comes last because it judges by DescGuy, which is empty by then.
void TFPishFactor::clearParty()
{
    CodeTarafHesabType = Ct_NonSelected;
    GuyCodeTarafHesab.clear();
    AccCodeTarafHesab.clear();
    TarafePishFactorAddr.clear();
    GuyMobile.clear();
    GuyPrintTitle.clear();
    GuyTel.clear();
    GuyName.clear();
    GuyCredit.clear();
    DescGuy.clear();
    GroupId = 0;
    GuyRegion = 0;
    for (QLabel* l : {Label12, Label21, Label27, Label19, Label23, Tashkhis, L_SH_MANDE})
        l->clear();
    takeReminder();
}

void TFPishFactor::ChooseParty()
{
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.Demand_Code_On = PCode_Tarafe_Hesab;
    // A purchase inquiry may go to any party, so it sets no filter; the other kinds offer buyers
    // on the sale side and sellers on the purchase side.
    if (m_kind != docs::SDK_EstelameKharid)
        request.PartyKindFilter = saleSide() ? PKF_Buyers : PKF_Sellers;
    request.owner = this;
    QToolTip::hideText(); // the reminder balloon of the party before
    GroupId = 0;
    if (FDM1 && FDM1->TOptions && FDM1->TOptions->active())
        FDM1->TOptions->refresh();
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    if (!answer.available || answer.modalResult != CPR_OK)
        return;
    SetParty(answer.Selected_TH);
}

// Takes over the picked party, fills the labels and moves the focus to the next thing missing: the
// warehouse while none is chosen, otherwise the search line.
void TFPishFactor::SetParty(const TTarafHesabValue& th)
{
    if (th.TH_SelectedKind == SK_NonSelected) {
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        clearParty();
        return;
    }
    // The fields below are filled only for some kinds of party. Without this reset, a plain
    // account chosen after a person would keep that person's code, phone and region.
    clearParty();
    CodeTarafHesabType = th.TH_SelectedKind == SK_GuyCode   ? Ct_GuyCode
                         : th.TH_SelectedKind == SK_AccCode ? Ct_AccCode
                                                            : Ct_PersonnelCode;
    AccCodeTarafHesab = th.TH_Dem_AccCode;
    GuyName = th.TH_Name;
    // A party picked as a bare account brings only its account code, name and print title; code,
    // phone, address and credit stay empty.
    if (CodeTarafHesabType != Ct_AccCode) {
        GuyCodeTarafHesab = th.TH_Code;
        GuyTel = th.TH_Tell;
        TarafePishFactorAddr = th.TH_Addr;
        GuyCredit = th.TH_Credit;
    }
    // Mobile, group, region and note are taken for this kind alone. For the others GroupId stays
    // 0, which also keeps DefaultDraftLinePrice from asking for a price of their own.
    if (CodeTarafHesabType == Ct_GuyCode) {
        GuyMobile = th.TH_Mobile;
        GroupId = th.TH_Group;
        GuyRegion = th.TH_Region;
        DescGuy = th.Th_Desc;
    }
    // A print title of blanks counts as missing, and the name stands in for it.
    GuyPrintTitle = th.TH_PrintTiltel.trimmed().isEmpty() ? th.TH_Name : th.TH_PrintTiltel;
    Label12->setText(GuyName);
    Label21->setText(GuyCodeTarafHesab);
    Label27->setText(AccCodeTarafHesab);
    Label19->setText(GuyTel);
    Label23->setText(GuyCredit);
    // The balance is read for this kind only; for the others its two labels stay blank from
    // clearParty.
    if (CodeTarafHesabType == Ct_GuyCode && !ReadPartyBalance())
        return;
    takeReminder();
    if (!cxCheckBox1->isChecked())
        LoadVisitors();
    (Warehouse().isEmpty() ? static_cast<QWidget*>(cxLookupAnbar) : cxTextEdit1)->setFocus();
}

// Returns false only when the call was abandoned or failed. A code the server does not know,
// returned as -1, is reported but still counts as done, with debit and credit left at their
// starting values.
bool TFPishFactor::ReadPartyBalance()
{
    const CallOutcome outcome =
        RunServerCall({QString::fromLatin1(kFormName),
                       u"usp_Guy_ReView;1"_s,
                       {{u"Guy_Code"_s, GuyCodeTarafHesab.trimmed()}},
                       [](const engine::EngineError&) { return DbOperationErrorText(); }});
    if (outcome.abandoned)
        return false;
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return false;
    }
    Currency debit, credit;
    if (outcome.returnValue() == -1)
        ShowInfoMessage(u"کد شخص يا شرکت مورد نظر صحيح نمي باشد"_s);
    else if (outcome.returnValue() == 0) {
        debit = gridkit::moneyValueOf(outcome.output(u"_SumBedeh"_s));
        credit = gridkit::moneyValueOf(outcome.output(u"_SumBestan"_s));
    }
    // Splits the difference of the two totals into an amount and a separate mark for its side,
    // shown in two labels.
    const invoices::PartyBalance b = invoices::BalanceOfTotals(debit, credit);
    Tashkhis->setText(b.mark);
    L_SH_MANDE->setText(b.amount.formatGrouped());
    return true;
}

// To be called after each change of DescGuy. It sets colour and cursor in both directions, so the
// highlight of the former party disappears when the new one has no note.
void TFPishFactor::takeReminder()
{
    // A party with a note: its name is highlighted and a double-click shows the note.
    const bool note = !DescGuy.trimmed().isEmpty();
    QPalette p = Label12->palette();
    p.setColor(QPalette::WindowText, note ? QColor(200, 0, 0) : palette().color(QPalette::WindowText));
    Label12->setPalette(p);
    Label12->setCursor(note ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QToolTip::hideText();
}

// Empty when the note is missing or consists of blanks, which ShowReminder takes as the sign to
// show nothing.
QString TFPishFactor::ReminderText() const
{
    if (DescGuy.trimmed().isEmpty())
        return {};
    return u"يادآوري :"_s + u'\n' + DescGuy;
}

void TFPishFactor::ShowReminder()
{
    const QString text = ReminderText();
    if (text.isEmpty())
        return;
    // The balloon hangs from the middle of the label's lower edge: for a label 120 wide and 20
    // high that is the point (60, 20), turned into screen coordinates.
    QToolTip::showText(Label12->mapToGlobal(QPoint(Label12->width() / 2, Label12->height())), text, Label12);
}

// Needs a party with a code, so a bare account is also sent to the picker. After the picker the
// method returns, and the statement has to be asked for again.
void TFPishFactor::PartyStatement()
{
    if (GuyCodeTarafHesab.trimmed().isEmpty()) {
        ShowInfoMessage(u"لطفا\" طرف حساب فاکتور را انتخاب نماييد"_s);
        ChooseParty();
        return;
    }
    StatusPanelRequest r;
    r.page = StatusPanelPage::Party;
    r.party = {GuyCodeTarafHesab, GuyName, AccCodeTarafHesab, GuyCredit, TarafePishFactorAddr};
    r.owner = this;
    ShowStatusPanel(r);
}

// A code that is not in the list, such as a default warehouse since removed, leaves the selection
// as it is.
void TFPishFactor::SelectWarehouse(const QString& aCode)
{
    const int i = cxLookupAnbar->findData(aCode);
    if (i >= 0)
        cxLookupAnbar->setCurrentIndex(i);
}

QString TFPishFactor::Warehouse() const
{
    return cxLookupAnbar->currentData().toString();
}

// Decides the tax of lines as they are written; lines already stored change only through
// ApplyTaxChoice.
bool TFPishFactor::lineTaxed() const
{
    return Chk_AutoCalcTax->isChecked();
}

Currency TFPishFactor::DefaultDraftLinePrice(const lineentry::LineItem& item) const
{
    // The form's own side decides (not the invoice kind another form left in FDM1).
    const Type_Factors side = saleSide() ? F_Fo : F_KH;
    // A price agreed with the party is looked up only on the sale side and only for a party that
    // belongs to a group; otherwise an empty amount is passed on.
    const Currency partyPrice =
        saleSide() && GroupId != 0 ? GetPriceForGuy(GuyCodeTarafHesab, item.kCode) : Currency();
    const QString kCode = item.kCode;
    std::optional<Currency> price;
    // A purchase inquiry skips the general price rules: without an account it proposes the last
    // purchase price, with one the item's rate for that account and this kind of draft.
    if (m_kind == docs::SDK_EstelameKharid)
        price = AccCodeTarafHesab.isEmpty()
                    ? item.prices.lastKh
                    : GetKalaRateByKind(kCode, AccCodeTarafHesab, ::Type_Draft(int(m_kind)));
    else
        price = lineentry::ProposedKalaPrice(side, partyPrice, lineentry::CurrentPriceSettings(),
                                             AccCodeTarafHesab, item.prices,
                                             [&kCode](const QString& account, Type_Factors kind) {
                                                 return GetKalaRate(kCode, account, kind);
                                             });
    // A whole currency value.
    return Currency::fromRaw(std::llround(double(price.value_or(Currency()).raw()) / 10000.0) * 10000);
}

// Enter in the search line. "1001#2.5" adds 2.5 of item 1001 directly, while "1001" alone opens
// the item dialog. After a refused quantity or an unknown item the text stays for correction.
void TFPishFactor::SearchEntered()
{
    const QString text = cxTextEdit1->text().trimmed();
    if (!CheckWarehouseChosen() || text.isEmpty())
        return;
    const int hash = text.indexOf(u'#');
    QString code = hash >= 0 ? text.left(hash).trimmed() : text;
    // A barcode or a user code names the item as well as its code does.
    QString kCode;
    // When nothing is found, the text as typed is still tried as an item code by the read below.
    if (LookUpKalaCode(Warehouse(), code, kCode))
        code = kCode;
    const std::optional<lineentry::LineItem> item = invoices::ReadLineItem(Warehouse(), code);
    if (!item) {
        SearchGoods(); // not found: the search form
        return;
    }
    if (hash >= 0) {
        bool ok = false;
        const double qty = text.mid(hash + 1).trimmed().toDouble(&ok);
        if (!ok || !(qty > 0)) {
            ShowInfoMessage(invoices::BadQuantityText(text.mid(hash + 1).trimmed()));
            return;
        }
        InsertBarcodeReaderValueIntoTemp(code, qty);
    } else {
        EnterItem(code);
    }
    // Also reached when the item dialog was cancelled, so the line is then empty for the next
    // code.
    cxTextEdit1->clear();
}

// Adds a quantity without a dialog: to the line that already has this item in this warehouse, or
// else as a new line at the proposed price and without discount.
bool TFPishFactor::InsertBarcodeReaderValueIntoTemp(const QString& kCode, double quantity)
{
    const std::optional<lineentry::LineItem> item = invoices::ReadLineItem(Warehouse(), kCode);
    if (!item)
        return false;
    if (const auto line = invoices::FindInvoiceLine(TmpDraftID, item->aCode, item->kCode)) {
        // A line of 3 that gets 2.5 more becomes 5.5. Its price and discount stay, and the tax is
        // computed anew for the whole 5.5, not added up per entry.
        const double qty = line->qty + quantity;
        const TaxDuty t = lineTaxed() ? CalcKalaTaxDuty(kCode, line->takhfif, line->price, qty) : TaxDuty{};
        // The second quantity and the dimensions described the former quantity and no longer fit
        // the sum, so they are set to zero.
        draftYear().exec(uR"sql(
            UPDATE TmpDFactor SET K_Qty1 = :Q, K_Qty2 = 0, K_Width = 0, K_Height = 0, K_Num = 0, K_Tax = :Tax,
                K_Duty = :Duty
            WHERE RowID = :R)sql"_s,
                         {{u"Q"_s, qty},
                          {u"Tax"_s, QVariant::fromValue(t.tax)},
                          {u"Duty"_s, QVariant::fromValue(t.duty)},
                          {u"R"_s, line->rowId}});
        afterLinesChanged();
        return true;
    }
    lineentry::TmpBillLine l;
    l.tmpId = TmpDraftID;
    l.aCode = item->aCode;
    l.kCode = item->kCode;
    l.qty = quantity;
    l.price = DefaultDraftLinePrice(*item);
    if (lineTaxed()) {
        const TaxDuty t = CalcKalaTaxDuty(kCode, Currency(), l.price, quantity);
        l.tax = t.tax;
        l.duty = t.duty;
    }
    const lineentry::TmpBillAdded added =
        lineentry::AddTmpBillRecord(l, false, QString::fromLatin1(kFormName));
    // Reloads even when the line was not added, so the grid shows what is really stored; the
    // return value tells the caller the result.
    afterLinesChanged();
    return added.added;
}

// Fills the item dialog from the stored item and the party, runs it and writes the line. Returns
// false for an unknown item, a cancelled dialog or a line that was not written.
bool TFPishFactor::EnterItem(const QString& kCode)
{
    const std::optional<lineentry::LineItem> item = invoices::ReadLineItem(Warehouse(), kCode);
    if (!item)
        return false;
    TFSelectKala d(this);
    invoices::PrepareSelectKala(d, saleSide() ? SF_PishFactor_Fo : SF_PishFactor_KH, GuyName);
    d.TarafeFactorAccCode = AccCodeTarafHesab;
    d.GroupID = GroupId;
    d.TarafeFactorCode = GuyCodeTarafHesab;
    d.TmpFactorId = TmpDraftID;
    d.RecordId = 0;
    d.Label16->setText(item->aCode);
    d.Label17->setText(cxLookupAnbar->currentText());
    d.Label4->setText(item->name);
    d.Label6->setText(item->kCode);
    d.cxMojodi->setValue(item->mojodi);
    d.SKala_InBox = item->nuInBox;
    d.SKala_Packing = SP_Kala;
    d.PLastKharid->setValue(item->prices.lastKh);
    d.PLastForosh->setValue(item->prices.lastFo);
    d.CxUnitPrice->setValue(DefaultDraftLinePrice(*item));
    d.setSectionTracked(SecSerial, item->serial);
    d.setSectionTracked(SecExp, item->expiry);
    d.setSectionTracked(SecModel, item->model);
    d.KalaHasDimension = item->dimension;
    // Items that allow fractions take three decimals, such as 1.250; the others only whole
    // quantities.
    d.CxQuantity->setDecimals(item->point ? 3 : 0);
    // The invoice editor's repeated-item rule, on this document.
    RepeatKala = invoices::ApplyRepeatedItemRule(d, TmpDraftID, *item);
    if (ModalRunner::exec(d) != QDialog::Accepted)
        return false;
    const bool taxed = lineTaxed();
    // The writer gets a function instead of finished amounts, because discount, price and quantity
    // are known only from the dialog. With tax off the function returns an untouched
    // LineTaxProfit.
    const auto written = invoices::WriteSelectedKalaLine(
        d, TmpDraftID, RepeatKala,
        [taxed](const QString& code, Currency discount, Currency price, double qty) {
            invoices::LineTaxProfit tp;
            if (taxed) {
                const TaxDuty t = CalcKalaTaxDuty(code, discount, price, qty);
                tp.tax = t.tax;
                tp.duty = t.duty;
            }
            return tp;
        },
        QString::fromLatin1(kFormName));
    afterLinesChanged();
    return written.has_value();
}

void TFPishFactor::DeleteLine()
{
    QTreeWidgetItem* current = TvKala->currentItem();
    if (!current)
        return;
    if (AskMessage(u"آيا مطمئن به حذف اين کالا از فاکتور هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    // The document id in the condition makes sure that a row id can only ever remove a line of
    // this draft.
    draftYear().exec(uR"sql(DELETE FROM TmpDFactor WHERE RowID = :R AND Id = :Id)sql"_s,
                     {{u"R"_s, current->data(0, Qt::UserRole)}, {u"Id"_s, TmpDraftID}});
    afterLinesChanged();
}

void TFPishFactor::OpenAdditions(bool additions)
{
    // An inquiry asks for prices only: it has no additions or deductions.
    if (!m_info.addCaption)
        return;
    // The account is required as well as the party, so a party without one is also sent back to
    // the picker.
    if (CodeTarafHesabType == Ct_NonSelected || AccCodeTarafHesab.isEmpty()) {
        ShowInfoMessage(u"لطفا\" ابتدا طرف حساب فاکتور را انتخاب نماييد"_s);
        ChooseParty();
        return;
    }
    const engine::ResultSet h = draftYear().query(
        uR"sql(SELECT Sum_Price, Sum_Afzayandeh, Sum_Kahandeh FROM TmpHFactor WHERE Id = :Id)sql"_s,
        {{u"Id"_s, TmpDraftID}});
    if (h.isEmpty())
        return;
    OuPickRequest request;
    request.tmpFactorId = TmpDraftID;
    // The sale side's tables for every kind but the purchase proforma.
    const int base = m_kind == docs::SDK_PishFactorKharid ? 100 : 110;
    // Gives 101 for additions and 100 for deductions of a purchase proforma, and 111 and 110 for
    // the other kinds that come this far.
    request.nJadval = base + (additions ? 1 : 0);
    request.documentAmount = Currency::fromRaw(h.rows[0][0].toLongLong());
    // Column 1 of the query holds the additions and column 2 the deductions, so the order of the
    // SELECT matters here.
    request.chosenTotal = Currency::fromRaw(h.rows[0][additions ? 1 : 2].toLongLong());
    request.availableCaption = QString::fromUtf8(additions ? m_info.addCaption : m_info.subCaption);
    request.chosenCaption = u"موارد انتخاب شده"_s;
    request.owner = this;
    PickInvoiceAdditions(request);
    // Additions and deductions change only the head's totals, so the lines need no reload.
    AssighHeadTemp();
}

// Runs for switching on as well as off: clicked arrives after the box has changed, so lineTaxed
// already gives the new state for all stored lines.
void TFPishFactor::ApplyTaxChoice()
{
    RecomputeTmpTaxes(draftYear(), TmpDraftID, lineTaxed());
    afterLinesChanged();
}

void TFPishFactor::afterLinesChanged()
{
    RefreshLines();
}

// Rebuilds the grid from the stored lines. A line whose item is missing from KalaId drops out
// through the inner join, while one without a known warehouse stays with an empty name.
void TFPishFactor::RefreshLines()
{
    m_lines = draftYear().query(uR"sql(
        SELECT T.RowID, A.A_Name, T.K_Code, K.K_Name1, T.K_Qty1, T.K_Qty2, T.Price, T.Takhfif, T.K_Tax, T.K_Duty,
            T.Sum_Price, T.A_Code
        FROM TmpDFactor T JOIN KalaId K ON K.K_Code = T.K_Code LEFT JOIN AnbarId A ON A.A_Code = T.A_Code
        WHERE T.Id = :Id AND T.K_Kind = 'F' ORDER BY T.RowID)sql"_s,
                                {{u"Id"_s, TmpDraftID}});
    TvKala->clear();
    for (const auto& r : m_lines.rows) {
        const qint64 price = r[6].toLongLong(), discount = r[7].toLongLong();
        const double qty = r[4].toDouble();
        // The discount as a percentage of price times quantity, with two decimals: 500 off 3
        // pieces at 1000 gives 10000 x 500 / 3000, rounded to 1667 and shown as 16.67. A price of
        // 0 shows 0 instead of dividing.
        const double percent =
            price == 0 ? 0 : std::round(10000.0 * double(discount) / (double(price) * qty)) / 100.0;
        // The total column is the line sum less discount plus tax and duty: 3000 - 500 + 150 + 75
        // gives 2725. It is computed for display only.
        auto* item = new QTreeWidgetItem(
            TvKala,
            {r[1].toString(), r[2].toString(), r[3].toString(), QString::number(qty), r[5].toString(),
             grouped(price), QString::number(percent), grouped(discount), grouped(r[8]), grouped(r[9]),
             grouped(r[10].toLongLong() - discount + r[8].toLongLong() + r[9].toLongLong())});
        // The row id travels with the tree row; DeleteLine finds the stored line by it.
        item->setData(0, Qt::UserRole, r[0]);
        addDetailButtons(item);
    }
    AssighHeadTemp();
}

// Shows the sums kept in the head record and adds up nothing itself. The columns are read by
// position, so the SELECT order and the labels below have to change together. Without a head
// record the labels keep their texts.
void TFPishFactor::AssighHeadTemp()
{
    const engine::ResultSet h = draftYear().query(uR"sql(
        SELECT Items, Sum_Price, Tot_Takhfif, Tot_Price, Sum_Tax, Sum_Afzayandeh, Sum_Kahandeh
        FROM TmpHFactor WHERE Id = :Id)sql"_s,
                                                  {{u"Id"_s, TmpDraftID}});
    if (h.isEmpty())
        return;
    const auto& r = h.rows[0];
    Label16->setText(r[0].toString());
    cxSumPrice->setText(grouped(r[1]));
    cxTotTakhfif->setText(grouped(r[2]));
    cxTotPrice->setText(grouped(r[3]));
    Cx_Tax->setText(grouped(r[4]));
    LAfzayandeh->setText(grouped(r[5]));
    LKahandeh->setText(grouped(r[6]));
}

// Opens the named form when its class is registered, and otherwise only says that the function is
// not available.
void TFPishFactor::notAvailable(const QString& name)
{
    if (IsFormClassRegistered(name))
        CreateFormOrSayUnavailable(name, this);
    else
        SayFunctionNotAvailable();
}

void TFPishFactor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The event comes again each time the form is shown anew, but the party is asked for only the
    // first time.
    if (m_shown)
        return;
    m_shown = true;
    // A new document starts with its party.
    QTimer::singleShot(0, this, [this] {
        // Runs from the event loop after the show event has returned, so the modal picker does not
        // block the form's own appearance. With the form as context, the call is dropped if the
        // form is destroyed before.
        ChooseParty();
        (Warehouse().isEmpty() ? static_cast<QWidget*>(cxLookupAnbar) : cxTextEdit1)->setFocus();
    });
}

// Receives the keys that the focused child has not used itself. Without Ctrl, S and P are passed
// on to the base class; a key handled here returns without it.
void TFPishFactor::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_S:
        if (ctrl)
            return Save(false);
        break;
    case Qt::Key_P:
        if (ctrl)
            return Save(true);
        break;
    case Qt::Key_F2:
        if (ctrl) {
            cxLookupAnbar->setFocus();
            cxLookupAnbar->showPopup();
            return;
        }
        SearchGoods();
        return;
    case Qt::Key_F3:
        if (ctrl)
            return ChooseParty();
        return DeleteLine();
    case Qt::Key_F4:
        if (shift)
            return PartyStatement(); // the reference menu holds the statement only
        EditLine();
        return;
    case Qt::Key_F7:
        // Ctrl+F7 shows the serials of the line and F7 alone its models, matching the texts of the
        // toolbar sections.
        return ViewLineVariant(ctrl ? LineDetailsKind::TmpSerial : LineDetailsKind::TmpModel);
    case Qt::Key_F8:
        return ViewLineVariant(LineDetailsKind::TmpExp);
    case Qt::Key_Escape:
        // A plain QWidget does nothing on Escape, unlike a QDialog, so closing is done here, the
        // same way as by the return button.
        close();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}
