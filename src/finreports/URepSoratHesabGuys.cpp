/*
 * Shows one business party's account statement over a date range, computed by usp_BillGuy, with
 * opening balance, totals, guarantor data, printing and drill-down to the documents behind a row.
 * Choosing a party leads to the options panel, Accept checks and applies the options, and the
 * frame's Compute brings in computeRows and afterCompute. Rows and totals come from one call and
 * are shown together. Requests made before the form is visible are parked in m_pending and
 * replayed by openFirstPicker. Another fiscal year is read through a second connection,
 * m_otherYear, which replaces the normal one for the statement only.
 */
#include "URepSoratHesabGuys.h"

#include "AccountStatementFrame.h"
#include "PartyStatementTabs.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/data/UDM_Outlet.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FiscalYearBox.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFooter.h"
#include "core/ui/MdiHost.h"
#include "server/engine/Engine.h"
#include "server/engine/ProcedureArgs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

namespace
{

const QString kFormName = u"FRepSoratHesabGugs"_s;

// The field names tie the grid to the rest of the code: documentsOfCell looks up document numbers
// by them and ViewCell finds the clicked field from the column's position in this list.
QVector<ReportRows::Column> statementColumns()
{
    using K = ReportRows::Kind;
    return {{u"RecVerify"_s, u"چك"_s, K::Check},
            {u"RefShDate"_s, u"تاريخ فاكتور مرجع"_s},
            {u"RefNote"_s, u"شرح فاكتور مرجع"_s},
            {u"RefNu"_s, u"شماره فاكتور مرجع"_s},
            {u"Mandeh"_s, u"مانده حساب"_s, K::Money},
            {u"Tashkis"_s, u"تشخيص"_s},
            {u"Bestan"_s, u"بستانکار"_s, K::Money},
            {u"Bedeh"_s, u"بدهکار"_s, K::Money},
            {u"Note"_s, u"شرح سند"_s},
            {u"S_Date"_s, u"تاريخ سند"_s, K::Code},
            {u"M_Num"_s, u"شماره سند"_s, K::Integer},
            {u"NuBFO"_s, u"ب فروش"_s, K::Integer},
            {u"NuBKH"_s, u"ب خريد"_s, K::Integer},
            {u"NuFO"_s, u"فروش"_s, K::Integer},
            {u"NuKH"_s, u"خريد"_s, K::Integer},
            {u"NuTillery"_s, u"خرده فروشي"_s, K::Integer},
            {u"NuMoney"_s, u"وجه"_s, K::Integer},
            {u"Nucsc"_s, u"ت.چک"_s, K::Integer},
            {u"NuKhS"_s, u"خ.خدمات"_s, K::Integer},
            {u"NuFoS"_s, u"ف.خدمات"_s, K::Integer}};
}

// Hands the frame what differs for this report. The spec is passed to the base constructor, so it
// is built without touching a member of the form.
ReportFormSpec statementSpec()
{
    ReportFormSpec s;
    s.formName = kFormName;
    s.caption = u"نمايش صورتحساب  اشخاص تجاري"_s;
    s.exportName = u"صورت حساب "_s;
    s.baseReport = u"Bill_Guy"_s;
    s.stateOrder = VoucherStateOrder::Statement;
    s.dateOptions = ReportOptions::Financial;
    s.columns = statementColumns();
    s.summedMoney = {u"Bedeh"_s, u"Bestan"_s};
    s.debitField = u"Bedeh"_s;
    s.creditField = u"Bestan"_s;
    s.descriptionField = u"Note"_s;
    return s;
}

// Decides two things: ViewCell reacts only on the counter-sale column, and the statement prints
// with its own template.
bool counterSaleEdition()
{
    return EditionIs(u"TILLERY"_s);
}

} // namespace

// Turns the options into the procedure's arguments; printJob uses it too, so the printout gets the
// same search amount and verify filter as the screen. The verify choice is recoded: view 1 sends
// 1, view 2 sends 0, and any other value sends 2.
engine::Params billGuyArguments(const PartyStatementOptions& o)
{
    // A null that still carries the text type, so the argument is sent as a missing text and not
    // as an empty one.
    const QVariant nullText(QMetaType::fromType<QString>());
    engine::Params p{{u"GCode"_s, o.party},
                     {u"AzDate"_s, o.from},
                     {u"TaDate"_s, o.to},
                     {u"SKind"_s, o.voucherKind},
                     {u"FieldKind"_s, o.fieldKind},
                     {u"BillwithAghsat"_s, o.instalments ? 1 : 0},
                     {u"VerifyKind"_s, o.viewVerifyKind == 1 ? 1 : (o.viewVerifyKind == 2 ? 0 : 2)},
                     {u"RepKind"_s, o.allAccounts ? u"All"_s : u"Acc"_s}};
    // Text of blanks alone counts as no search. Other text goes out as typed, with its outer
    // blanks.
    p.insert(u"SearchText"_s, o.searchText.trimmed().isEmpty() ? nullText : QVariant(o.searchText));
    // An emptied box is 0; a typed 0 searches nothing (DEFAULT); a bad amount was refused before.
    QString digits = o.amountText.trimmed();
    // The separators are removed before parsing, so 1,250,000 becomes 1250000.
    digits.remove(u',');
    if (digits.isEmpty()) {
        p.insert(u"SearchPrice"_s, QVariant::fromValue(Currency()));
    } else {
        // Here zero and an unreadable amount both become a typed null; statementOptionsAccepted is
        // what stops unreadable text when the options are confirmed.
        const std::optional<Currency> amount = Currency::parse(digits);
        if (!amount || amount->isZero())
            p.insert(u"SearchPrice"_s, QVariant(QMetaType::fromType<Currency>()));
        else
            p.insert(u"SearchPrice"_s, QVariant::fromValue(*amount));
    }
    return p;
}

// Collects the document numbers a click on one cell may lead to. A click on a number column fills
// just that document, so a row carrying several opens the one pointed at; any other column offers
// the row's documents together and leaves the choice to statementDrillTarget.
StatementDocuments documentsOfCell(const ReportRows& rows, int row, const QString& field)
{
    // A null cell becomes "0", the value statementDrillTarget treats as no document.
    const auto number = [&rows, row](const char* column) {
        const QVariant v = rows.value(row, QString::fromLatin1(column));
        return v.isNull() ? u"0"_s : QString::number(v.toLongLong());
    };
    StatementDocuments d;
    // The cells hold money in its raw integer form, so it is rebuilt with fromRaw and not parsed
    // as an amount.
    const Currency debit = Currency::fromRaw(rows.value(row, u"Bedeh"_s).toLongLong());
    const Currency credit = Currency::fromRaw(rows.value(row, u"Bestan"_s).toLongLong());
    if (field == u"M_Num"_s) {
        d.voucher = number("M_Num");
    } else if (field == u"NuBFO"_s) {
        d.saleReturn = number("NuBFO");
    } else if (field == u"NuBKH"_s) {
        d.purchaseReturn = number("NuBKH");
    } else if (field == u"NuFO"_s) {
        d.sale = number("NuFO");
    } else if (field == u"NuKH"_s) {
        d.purchase = number("NuKH");
    } else if (field == u"NuMoney"_s) {
        // Debit and credit go along only where a money number does, because they decide between
        // payment and receipt.
        d.money = number("NuMoney");
        d.debit = debit;
        d.credit = credit;
    } else if (field == u"NuKhS"_s) {
        d.servicePurchase = number("NuKhS");
    } else if (field == u"NuFoS"_s) {
        d.serviceSale = number("NuFoS");
    } else if (field == u"NuTillery"_s) {
        d.counterSale = number("NuTillery");
    } else if (field == u"Nucsc"_s) {
        d.cheque = number("Nucsc");
    } else {
        // The voucher number M_Num is not collected here; it is read only when its own column is
        // clicked.
        d.sale = number("NuFO");
        d.purchase = number("NuKH");
        d.saleReturn = number("NuBFO");
        d.purchaseReturn = number("NuBKH");
        d.servicePurchase = number("NuKhS");
        d.serviceSale = number("NuFoS");
        d.counterSale = number("NuTillery");
        d.money = number("NuMoney");
        d.cheque = number("Nucsc");
        d.debit = debit;
        d.credit = credit;
    }
    return d;
}

// Picks one target by fixed priority: trade and service documents first, then money, then voucher,
// counter sale and cheque. A row with sale 12 and money voucher 3 opens sale 12.
StatementDrillTarget statementDrillTarget(const StatementDocuments& d)
{
    using T = StatementDrillTarget;
    const auto document = [](LinkedDocument kind, const QString& number) {
        return T{T::Kind::Document, kind, number};
    };
    const QString none = u"0"_s;
    if (d.sale != none)
        return document(LinkedDocument::Sales, d.sale);
    if (d.purchase != none)
        return document(LinkedDocument::Purchase, d.purchase);
    if (d.saleReturn != none)
        return document(LinkedDocument::SalesReturn, d.saleReturn);
    if (d.purchaseReturn != none)
        return document(LinkedDocument::PurchaseReturn, d.purchaseReturn);
    if (d.servicePurchase != none)
        return document(LinkedDocument::ServicePurchase, d.servicePurchase);
    if (d.serviceSale != none)
        return document(LinkedDocument::ServiceSales, d.serviceSale);
    // A money voucher on a debit row is a payment to the party, on a credit row a receipt from it.
    if (d.money != none && !d.debit.isZero())
        return document(LinkedDocument::Payment, d.money);
    // Reached when there is no payment to open. Without a money number, or with one whose credit
    // is zero as well, the remaining kinds are tried in turn, and an empty target means nothing
    // opens.
    if (d.money == none || d.credit.isZero()) {
        if (d.voucher != none)
            return T{T::Kind::Voucher, LinkedDocument::None, d.voucher};
        if (d.counterSale != none)
            return document(LinkedDocument::CounterSale, d.counterSale);
        if (d.cheque != none)
            return document(LinkedDocument::ChequeChange, d.cheque);
        return {};
    }
    // What is left is a money voucher with no debit and some credit. Number 15 with debit 0 and
    // credit 500 ends here as receipt 15.
    return document(LinkedDocument::Receipt, d.money);
}

// Reports the first problem found, puts the focus on its box and returns false. The dates are
// judged before the amount.
bool statementOptionsAccepted(const DateCheck& check, QLineEdit* from, QLineEdit* to, QLineEdit* amount)
{
    if (check.failed != DateBox::None) {
        ShowInfoAndFocus(check.message, check.failed == DateBox::Start ? from : to);
        return false;
    }
    // An empty amount is allowed. The comma removal must match billGuyArguments, or a text
    // accepted here could fail to parse there.
    const QString digits = amount->text().trimmed().remove(u',');
    if (!digits.isEmpty() && !Currency::parse(digits)) {
        ShowInfoAndFocus(u"مبلغ جستجو را درست وارد کنيد"_s, amount);
        return false;
    }
    return true;
}

// Carries out the choice made by statementDrillTarget. The form is passed on to the document
// opener, while the voucher editor gets only the number.
void openStatementTarget(QWidget& form, const StatementDrillTarget& target)
{
    switch (target.kind) {
    case StatementDrillTarget::Kind::Nothing:
        return;
    case StatementDrillTarget::Kind::Voucher:
        // Always the main vouchers' editor; without its opener the function is said to be unavailable.
        CallFormOperation(u"OpenVoucherFromReport"_s, {1, target.number.toInt()});
        return;
    case StatementDrillTarget::Kind::Document: {
        // The document opener brings an open correction form of the kind forward with the one-form
        // message rather than dropping its unsaved work.
        bool ok = false;
        LinkedDocumentHook.call(ok, form, target.document, target.number);
        return;
    }
    }
}

// The frame has already built grid, footer, buttons and options panel; this constructor adds to
// their layouts and replaces some of their connections, so its steps rely on the frame's widgets
// being there.
TFRepSoratHesabGugs::TFRepSoratHesabGugs(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TReportFormFrame(connection, userCode, statementSpec(), owner)
{
    setObjectName(kFormName);
    // The body and its vertical layout are taken from the grid's parent. The insertions below need
    // that layout to be a QVBoxLayout, as the cast gives null otherwise.
    QWidget* body = cxGrid1->parentWidget();
    auto* root = qobject_cast<QVBoxLayout*>(body->layout());

    // Party and opening above the grid.
    auto* party = new QGridLayout;
    Label2 = new QLabel(body);
    Label4 = new QLabel(body);
    Label16 = new QLabel(body);
    Label20 = new QLabel(body);
    cxLabel1 = new QLabel(body);
    Label2->setObjectName(u"Label2"_s);
    Label4->setObjectName(u"Label4"_s);
    Label4->setAutoFillBackground(true);
    // The form itself is passed along with the labels, as it handles their double clicks in
    // eventFilter.
    addPartyLabelRow(party, body, this,
                     {{"کد شرکت :", Label2},
                      {"نام شرکت :", Label4},
                      {"تلفن :", Label16},
                      {"موبایل :", cxLabel1},
                      {"آدرس :", Label20}});
    QLineEdit* opening[3];
    // Fills the array with the three opening boxes in the order debit, credit, balance, which the
    // assignments below depend on.
    addOpeningRow(party, 1, body, opening, Label11);
    EdBedehAzGhabl = opening[0];
    EdBestanAzGHabl = opening[1];
    EdMandeAzGhabl = opening[2];
    root->insertLayout(0, party);

    // The tabs below the grid: totals and the guarantor.
    cxPageControl1 = new QTabWidget(body);
    Tb_Mande = new QWidget(cxPageControl1);
    auto* totals = new QFormLayout(Tb_Mande);
    EdBedeh = statementAmountBox(Tb_Mande);
    EdBestan = statementAmountBox(Tb_Mande);
    EdMandeh = statementAmountBox(Tb_Mande);
    totals->addRow(u"بدهکار :"_s, EdBedeh);
    totals->addRow(u"بستانکار :"_s, EdBestan);
    totals->addRow(u"مانده :"_s, EdMandeh);
    cxPageControl1->addTab(Tb_Mande, u"نمايش مانده Ctrl+1"_s);
    Tb_Zamen = new QWidget(cxPageControl1);
    auto* guarantor = new QFormLayout(Tb_Zamen);
    GName = statementAmountBox(Tb_Zamen);
    GTel = statementAmountBox(Tb_Zamen);
    Mobile = statementAmountBox(Tb_Zamen);
    GAddr = statementAmountBox(Tb_Zamen);
    GDesc = statementAmountBox(Tb_Zamen);
    guarantor->addRow(u"نام ضامن :"_s, GName);
    guarantor->addRow(u"تلفن :"_s, GTel);
    guarantor->addRow(u"موبايل :"_s, Mobile);
    guarantor->addRow(u"آدرس :"_s, GAddr);
    guarantor->addRow(u"شرح :"_s, GDesc);
    cxPageControl1->addTab(Tb_Zamen, u"مشخصات ضامن Ctrl+5"_s);
    // The position is taken from the footer and not counted, because the party row inserted at the
    // top has shifted the frame's widgets.
    root->insertWidget(root->indexOf(Footer) + 1, cxPageControl1);

    // The options beside the frame's dates and state; the closing voucher is never in a statement.
    chkWithCloseSanad->setChecked(false);
    chkWithCloseSanad->hide();
    auto* panel = qobject_cast<QGridLayout*>(PSearchOption->layout());
    edit3 = new QLineEdit(PSearchOption);
    sedit1 = new QLineEdit(PSearchOption);
    sedit1->setLayoutDirection(Qt::LeftToRight);
    Cx_FieldKind = new QComboBox(PSearchOption);
    // The index of an entry is sent as FieldKind, with 0 standing for no restriction, so the order
    // of this list is part of the server call.
    Cx_FieldKind->addItems({u"تمام موارد"_s, u"خريد"_s, u"فروش"_s, u"برگشت از خريد"_s, u"برگشت از فروش"_s,
                            u"خريد خدمات"_s, u"فروش خدمات"_s, u"خرده فروشي"_s, u"دريافت و پرداخت"_s});
    CX_Years = new QComboBox(PSearchOption);
    CX_Years->setEnabled(false);
    Ch_Ghest = new QCheckBox(u"اعمال اقساط در صورتحساب"_s, PSearchOption);
    Rz_RepKind = new QComboBox(PSearchOption);
    // options() tests for index 1, the second entry, to ask for all accounts of the party.
    Rz_RepKind->addItems({u"حساب بدهکار و بستانکار"_s, u"همه حساب های شخص"_s});
    // New rows start below what the frame already placed in the panel. OK and back are added again
    // at the end so they stand under the new options.
    int row = panel->rowCount();
    const struct {
        const char* caption;
        QWidget* box;
    } boxes[] = {{"جستجو در شرح :", edit3},
                 {"جستجو در مبلغ :", sedit1},
                 {"نــوع فعاليت :", Cx_FieldKind},
                 {"دوره مـــالي :", CX_Years},
                 {"انتخاب کد حساب ", Rz_RepKind}};
    for (const auto& b : boxes) {
        panel->addWidget(new QLabel(QString::fromUtf8(b.caption), PSearchOption), row, 0);
        panel->addWidget(b.box, row++, 1);
    }
    panel->addWidget(Ch_Ghest, row++, 0, 1, 2);
    panel->addWidget(BtnOk, row, 0);
    panel->addWidget(BtnPanelBack, row, 1);
    PSearchOption->adjustSize();
    // Follows every index change, including those made by code, so resetting the box in SelectGuys
    // also resets SelectedFieldKind.
    connect(Cx_FieldKind, &QComboBox::currentIndexChanged, this, [this](int i) { SelectedFieldKind = i; });
    // The activated signal comes only from the user's choice. Code that sets the index must call
    // yearChosen itself, as SearchOption does.
    connect(CX_Years, &QComboBox::activated, this, [this](int i) { yearChosen(i); });
    connect(edit3, &QLineEdit::returnPressed, sedit1, [this] { sedit1->setFocus(); });
    connect(sedit1, &QLineEdit::returnPressed, Cx_FieldKind, [this] { Cx_FieldKind->setFocus(); });

    // The frame's OK (and its F5) accept the options; the statement's F5 rebuilds what is on screen.
    disconnect(BtnOk, &QPushButton::clicked, nullptr, nullptr);
    connect(BtnOk, &QPushButton::clicked, this, [this] { Accept(); });
    // Qt reports two enabled shortcuts on one key as ambiguous and fires neither normally, so the
    // frame's F5 has to go before the new one is added. findChildren returns a list of its own, so
    // deleting inside the loop does not disturb it.
    for (QShortcut* s : findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::Key_F5))
            delete s;
    addFormShortcut(this, Qt::Key_F5, [this] { Rebuild(); });
    addFormShortcut(this, Qt::Key_F2, [this] { SelectGuys(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+1"_s), [this] { cxPageControl1->setCurrentWidget(Tb_Mande); });
    addFormShortcut(this, QKeySequence(u"Ctrl+5"_s), [this] { cxPageControl1->setCurrentWidget(Tb_Zamen); });
    addHeaderSection(u" F2 = انتخاب شخص"_s, [this] { SelectGuys(); });

    // The print button: the statement, with details, by fax, and the four exports.
    disconnect(BtnPrint, &QToolButton::clicked, nullptr, nullptr);
    gridkit::installPrintButton(
        *BtnPrint, [this] { Print(); }, [this](gridkit::GridExportFormat f) { ExportGrid(f); });
    QMenu* menu = BtnPrint->menu();
    // The first entry is remembered so that the detailed print can be inserted above it, while the
    // fax entry goes to the end.
    QAction* first = menu->actions().value(0);
    auto* detail = new QAction(u"چاپ گزارش با جزئيات"_s, menu);
    menu->insertAction(first, detail);
    connect(detail, &QAction::triggered, this, [this] { PrintDetail(); });
    connect(menu->addAction(u"ارسال فکس گزارش"_s), &QAction::triggered, this, [this] { PrintReport(true); });

    PGuys = new TPartyStatementPicker(connection, userCode, this);
    // The picker reports back only through these two signals: a chosen party continues to the
    // options, back returns to the grid.
    connect(PGuys, &TPartyStatementPicker::chosen, this, [this](const ChosenParty& p) { partyChosen(p); });
    connect(PGuys, &TPartyStatementPicker::back, this, [this] { closePicker(); });
    PGuys->openGroups();
    loadYears();
    // Created last, when the widgets above exist. Other methods test the pointer, which covers
    // calls that arrive before this line.
    Tabs = new PartyStatementTabs(*this, connection);
}

TFRepSoratHesabGugs::~TFRepSoratHesabGugs() = default;

QString TFRepSoratHesabGugs::guyCode() const
{
    return Label2->text();
}

// The code is kept in the label itself, so trimming here spares comparisons from stray blanks. An
// empty code means no party is chosen.
void TFRepSoratHesabGugs::setGuyCode(const QString& code)
{
    Label2->setText(code.trimmed());
}

QString TFRepSoratHesabGugs::guyName() const
{
    return Label4->text();
}

// The export name follows the party, so the name must be set through here and not directly on the
// label.
void TFRepSoratHesabGugs::setGuyName(const QString& name)
{
    Label4->setText(name);
    setExportName(u"صورت حساب "_s + name);
}

// The connection for the statement's own query: the other year's while one is open, else the
// form's normal one.
TMSConnection* TFRepSoratHesabGugs::statementConnection() const
{
    return m_otherYear ? m_otherYear : m_connection;
}

// Starts on the active year, or on 0 when the shared data module does not exist.
void TFRepSoratHesabGugs::loadYears()
{
    SelectedYearsForReport = FDM0 ? FDM0->Active_Year_Id : 0;
    FillFiscalYears(*CX_Years);
}

// Switches the statement to the year behind a list entry and moves the date boxes to that year's
// range. The active year uses the normal connection, another one a connection opened for it.
void TFRepSoratHesabGugs::yearChosen(int index)
{
    const int yearId = CX_Years->itemData(index).toInt();
    if (!FDM0 || yearId == FDM0->Active_Year_Id) {
        SelectedYearsForReport = yearId;
        delete m_otherYear;
        // The pointer is cleared right after the delete, because statementConnection decides by it
        // and would otherwise return a freed connection.
        m_otherYear = nullptr;
        const ReportDates d = defaultReportDates(ReportOptions::Financial);
        AzEdit->setText(FDM0 && FDM0->BeginYearDate.isValid() ? DateToSolarStr(FDM0->BeginYearDate) : d.from);
        TaEdit->setText(d.to);
        return;
    }
    // The year's database name and its first and last date are read through FDM0's connection, not
    // through the statement's own.
    const engine::ResultSet year = FDM0->MDB_Connection->engineConnection().query(uR"sql(
        SELECT Year_DbNAme, Year_BeginDate, Year_LastDate FROM Years WHERE Year_Id = :Id)sql"_s,
                                                                                  {{u"Id"_s, yearId}});
    if (year.isEmpty() || !FDM0->server())
        return;
    openYearDatabase(*FDM0->server(), year.rows[0][0].toString().trimmed(), yearId,
                     DateToSolarStr(year.rows[0][1].toDateTime()),
                     DateToSolarStr(year.rows[0][2].toDateTime()));
}

bool TFRepSoratHesabGugs::openYearDatabase(engine::Engine& engine, const QString& database, int yearId,
                                           const QString& from, const QString& to)
{
    AzEdit->setText(from);
    TaEdit->setText(to);
    // The new connection is opened before the old one is given up, so a failure leaves
    // statementConnection on the one it had.
    std::unique_ptr<TMSConnection> other = OpenYearDatabase(&engine, database, m_connection->sessionInfo());
    if (!other)
        return false;
    // From here the form owns the connection as its Qt parent, so release below only ends the
    // unique_ptr's hold and leaks nothing.
    other->setParent(this);
    delete m_otherYear;
    m_otherYear = other.release();
    SelectedYearsForReport = yearId;
    return true;
}

// A snapshot of the controls, taken for each run and each print. Values from two moments are
// therefore not mixed within one call.
PartyStatementOptions TFRepSoratHesabGugs::options() const
{
    PartyStatementOptions o;
    o.party = Label2->text().trimmed();
    o.from = fromDate();
    o.to = toDate();
    o.voucherKind = RadioGroup1->currentIndex();
    o.searchText = edit3->text();
    o.amountText = sedit1->text();
    o.fieldKind = SelectedFieldKind;
    o.instalments = Ch_Ghest->isChecked();
    o.viewVerifyKind = ViewVerifyKind;
    o.allAccounts = Rz_RepKind->currentIndex() == 1;
    return o;
}

engine::ResultSet TFRepSoratHesabGugs::computeRows()
{
    // Unsaved ticks are asked about before the rows they lie on are replaced.
    if (Tabs)
        Tabs->settleTicks();
    // Cleared before anything can return early or throw, so afterCompute cannot show the totals of
    // an earlier party beside an empty grid.
    m_computed = false;
    m_totals = {};
    if (Label2->text().trimmed().isEmpty())
        return {};
    // Rows, opening and totals come from one call: an error shows and leaves none of them.
    ServerCall call;
    call.form = kFormName;
    call.procedure = u"usp_BillGuy;1"_s;
    call.params = billGuyArguments(options());
    call.connection = statementConnection();
    const CallOutcome outcome = RunServerCallOrThrow(call);
    // An abandoned call leaves m_computed false, and afterCompute then blanks the totals.
    if (outcome.abandoned)
        return {};
    m_totals = statementTotalsOf(outcome);
    m_computed = true;
    return outcome.rows();
}

void TFRepSoratHesabGugs::clearTotals()
{
    clearStatementSums(sumBoxes());
}

// Completes a run after computeRows: m_computed tells whether there are totals to show or the
// boxes must be emptied.
void TFRepSoratHesabGugs::afterCompute()
{
    if (Tabs)
        Tabs->afterBuild();
    if (!m_computed) {
        clearTotals();
        return;
    }
    showStatementSums(sumBoxes(), m_totals);
    // The balance is red when debit is at least credit and dark blue otherwise: 500 against 300
    // gives red, 300 against 500 blue, and an even account red.
    QPalette palette = EdMandeh->palette();
    palette.setColor(QPalette::Text,
                     m_totals.totalDebit >= m_totals.totalCredit ? QColor(Qt::red) : QColor(0, 0, 128));
    EdMandeh->setPalette(palette);
}

// Applies the options panel. When a check fails the panel stays open and labels and rows are
// unchanged.
bool TFRepSoratHesabGugs::Accept()
{
    if (!statementOptionsAccepted(checkReportDates(AzEdit->text(), TaEdit->text()), AzEdit, TaEdit, sedit1))
        return false;
    // The labels hold the applied range. Rebuild tests them and printJob prints them, so they
    // change only after the checks have passed.
    AzLb->setText(AzEdit->text().trimmed());
    TaLb->setText(TaEdit->text().trimmed());
    PSearchOption->hide();
    setPanelOpen(false);
    const bool done = Compute();
    cxGrid1->setFocus();
    return done;
}

// Runs the statement again for the party and dates already applied, without the checks of Accept.
// If one of them is missing it says so and opens the place where it is entered.
void TFRepSoratHesabGugs::Rebuild()
{
    if (Label2->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"شخص مورد نظر را انتخاب کنيد"_s);
        SelectGuys();
        return;
    }
    if (AzLb->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"تاريخ شروع گزارش راوارد کنيد"_s);
        SearchOption();
        return;
    }
    Compute();
    cxGrid1->setFocus();
}

// Opens the party picker over the form and locks the rest until a party is chosen or the picker is
// closed.
void TFRepSoratHesabGugs::SelectGuys()
{
    // Placing the panel needs the form's real size, so a call on a hidden form is only noted and
    // repeated by openFirstPicker.
    if (!isVisible()) {
        m_pending = Pending::Picker;
        return;
    }
    // Ticks belong to the statement on screen, so they are settled before another party can
    // replace it.
    if (Tabs)
        Tabs->settleTicks();
    QToolTip::hideText();
    PGuys->reopen();
    PSearchOption->hide();
    centrePanels();
    PGuys->move((width() - PGuys->width()) / 2, (height() - PGuys->height()) / 2);
    PGuys->show();
    PGuys->raise();
    setPanelOpen(true);
    // A new choice starts without an activity restriction; the connected signal carries the reset
    // into SelectedFieldKind.
    Cx_FieldKind->setCurrentIndex(0);
    PGuys->prepareForChoice(FDM2 ? FDM2->BuyerKind_DefShow : QString());
}

void TFRepSoratHesabGugs::closePicker()
{
    PGuys->hide();
    setPanelOpen(false);
    cxGrid1->setFocus();
}

// Takes over the picked party's data and goes on to the options. The rows on screen stay until
// Accept runs the statement.
void TFRepSoratHesabGugs::partyChosen(const ChosenParty& p)
{
    setGuyCode(p.code);
    setGuyName(p.name);
    GuyEtebar = p.credit;
    Label16->setText(p.tel);
    GMobile = p.mobile;
    cxLabel1->setText(p.mobile);
    GPrintName = p.printTitle;
    GName->setText(p.guarantorName);
    GTel->setText(p.guarantorTel);
    GAddr->setText(p.guarantorAddress);
    Mobile->setText(p.guarantorMobile);
    GDesc->setText(p.guarantorNote);
    Label20->setText(p.address);
    // A party with a note shows it by colour; a double click on the name shows the note.
    QPalette palette = Label4->palette();
    // DescGuy is empty for a missing or blank note, and that one test decides colour, cursor and
    // what a double click on the name does.
    DescGuy = p.note.trimmed().isEmpty() ? QString() : p.note;
    palette.setColor(QPalette::Window, DescGuy.isEmpty() ? QColor(255, 255, 242) : QColor(255, 202, 228));
    Label4->setPalette(palette);
    Label4->setCursor(DescGuy.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    PGuys->hide();
    SearchOption();
}

// Opens the options with empty searches and the active year. A call on a hidden form is put off
// like in SelectGuys.
void TFRepSoratHesabGugs::SearchOption()
{
    if (!isVisible()) {
        m_pending = Pending::Options;
        return;
    }
    PGuys->hide();
    if (CX_Years->count() > 0 && FDM0) {
        // findData gives -1 when the active year is not in the list; the selection is then left
        // alone.
        const int active = CX_Years->findData(FDM0->Active_Year_Id);
        if (active >= 0 && CX_Years->currentIndex() != active) {
            CX_Years->setCurrentIndex(active);
            // Setting the index by code does not raise activated, so the switch of connection and
            // dates has to be called here.
            yearChosen(active);
        }
    }
    edit3->clear();
    sedit1->clear();
    openDatePanel();
}

// Shows a known party's statement without picker or options panel. An empty date leaves the label
// as it is, so the range already applied stays in force on that side.
void TFRepSoratHesabGugs::OpenStatement(const QString& code, const QString& name, const QString& from,
                                        const QString& to)
{
    setGuyCode(code);
    setGuyName(name);
    // Kept for the case that the form is still hidden; openFirstPicker passes them back to this
    // method later.
    m_pendingFrom = from;
    m_pendingTo = to;
    if (!isVisible()) {
        m_pending = Pending::Statement;
        return;
    }
    if (!from.trimmed().isEmpty())
        AzLb->setText(from.trimmed());
    if (!to.trimmed().isEmpty())
        TaLb->setText(to.trimmed());
    Compute();
    cxGrid1->setFocus();
}

// Opens the statement for the party code stored in the outlet options, over the current work
// dates. A date that is not set is passed on empty.
void TFRepSoratHesabGugs::ShowHeadOfficeStatement()
{
    QString code;
    if (FDM_Outlet && FDM_Outlet->MsOZOption && FDM_Outlet->MsOZOption->active())
        code = FDM_Outlet->MsOZOption->fieldByName(u"Oz_CntCode"_s).asString().trimmed();
    QString name;
    if (!code.isEmpty()) {
        const engine::ResultSet g = m_connection->engineConnection().query(
            uR"sql(SELECT G_Name FROM Guys WHERE Guy_Code = :Code)sql"_s, {{u"Code"_s, code}});
        // A code without a matching party is dropped. OpenStatement then gets an empty code, and
        // computeRows returns no rows for it.
        if (g.isEmpty())
            code.clear();
        else
            name = g.rows[0][0].toString();
    }
    const QString from =
        FDM1 && FDM1->WorkDateFrom.isValid() ? DateToSolarStr(FDM1->WorkDateFrom) : QString();
    const QString to = FDM1 && FDM1->WorkDateTo.isValid() ? DateToSolarStr(FDM1->WorkDateTo) : QString();
    OpenStatement(code, name, from, to);
}

// Replays the one request that was made while the form was hidden. Only the latest is kept, since
// each overwrites m_pending.
void TFRepSoratHesabGugs::openFirstPicker()
{
    // Emptied before the call, because the replayed method may itself set m_pending again if the
    // form is still not visible.
    const Pending pending = std::exchange(m_pending, Pending::Nothing);
    switch (pending) {
    case Pending::Nothing:
        return;
    case Pending::Picker:
        SelectGuys();
        return;
    case Pending::Options:
        SearchOption();
        return;
    case Pending::Statement:
        OpenStatement(Label2->text(), Label4->text(), m_pendingFrom, m_pendingTo);
        return;
    }
}

// Leaves one level at a time: an open picker closes first, and only without one is the back button
// pressed.
void TFRepSoratHesabGugs::Back()
{
    if (PGuys->isVisible()) {
        closePicker();
        return;
    }
    BtnBack->click();
}

// Opens the document behind the current cell: documentsOfCell gathers the candidates,
// statementDrillTarget picks one and openStatementTarget opens it.
void TFRepSoratHesabGugs::ViewCell()
{
    // Documents open only from the active year's statement; the counter-sale edition opens only its own.
    if (!activeYear() || rows().rowCount() == 0)
        return;
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid())
        return;
    // The grid's column number is the index into the column list, so the field is found even if
    // the user has moved columns on screen.
    const QString field = rows().columns().value(current.column()).field;
    if (counterSaleEdition() && field != u"NuTillery"_s)
        return;
    openStatementTarget(*this, statementDrillTarget(documentsOfCell(rows(), current.row(), field)));
}

// Builds the print job from the rows and totals of the last run and the applied dates. Nothing is
// computed again.
report::TemplatePrintJob TFRepSoratHesabGugs::printJob(bool detail) const
{
    report::TemplatePrintJob job;
    const QString code = Label2->text().trimmed();
    const QStringList money{u"Bedeh"_s, u"Bestan"_s, u"Mandeh"_s};
    // The same rows are supplied under two data set names, Report and Karkard, with the same money
    // columns.
    job.dataSets.push_back({u"Report"_s, rows().rows(), money});
    job.dataSets.push_back({u"Karkard"_s, rows().rows(), money});
    job.variables.insert(u"GCode"_s, code);
    bindStatementTotals(job, m_totals);
    job.variables.insert(u"AzDate"_s, statementPrintDate(AzLb->text()));
    job.variables.insert(u"TaDate"_s, statementPrintDate(TaLb->text()));
    job.variables.insert(u"GName"_s, Label4->text());
    // Only a valid date is put into the template's text object; the AzDate and TaDate variables
    // above are set in either case.
    if (IsValidSolarDate(AzLb->text().trimmed()))
        job.objectTexts.insert(u"Azdate"_s, AzLb->text().trimmed());
    if (IsValidSolarDate(TaLb->text().trimmed()))
        job.objectTexts.insert(u"TAdate"_s, TaLb->text().trimmed());
    // The detailed template gets party, dates and totals only; the search and filter variables
    // below belong to the plain statement.
    if (detail) {
        job.baseReport = u"Bill_Guy_Detail"_s;
        return job;
    }
    job.baseReport = counterSaleEdition() ? u"TilleryBill_Guy"_s : u"Bill_Guy"_s;
    const PartyStatementOptions o = options();
    // The text is passed as a quoted literal with inner quotes doubled: a'b becomes 'a''b', and an
    // empty search becomes two quotes.
    QString quoted = o.searchText;
    quoted.replace(u'\'', u"''"_s);
    job.variables.insert(u"SText"_s, u"'"_s + quoted + u"'"_s);
    const engine::Params args = billGuyArguments(o);
    // The null that stands for no amount search would not convert to a useful amount, so the
    // template gets zero instead.
    const QVariant price = args.value(u"SearchPrice"_s);
    job.variables.insert(u"SPrice"_s,
                         QVariant::fromValue(price.isNull() ? Currency() : price.value<Currency>()));
    job.variables.insert(u"SKind"_s, QString::number(o.voucherKind));
    job.variables.insert(u"FieldKind"_s, o.fieldKind);
    job.variables.insert(u"RepKind"_s, o.allAccounts ? u"ALL"_s : u"ACC"_s);
    job.variables.insert(u"BillWithAghsat"_s, o.instalments ? 1 : 0);
    job.variables.insert(u"VerifyKind"_s, QString::number(args.value(u"VerifyKind"_s).toInt()));
    return job;
}

// The job prepared by the frame is replaced as a whole, so settings already in it do not carry
// over.
void TFRepSoratHesabGugs::preparePrint(report::TemplatePrintJob& job)
{
    job = printJob(false);
}

void TFRepSoratHesabGugs::Print()
{
    // An empty statement prints nothing and says nothing.
    if (rows().rowCount() == 0)
        return;
    PrintReport(false);
}

// Common path for printer and fax. Ticks are settled first, before the rows are copied into the
// job.
void TFRepSoratHesabGugs::PrintReport(bool sendFax)
{
    if (Tabs)
        Tabs->settleTicks();
    repaint();
    report::TemplatePrintJob job = printJob(false);
    job.sendFax = sendFax;
    report::PrintWithTemplate(job);
}

void TFRepSoratHesabGugs::PrintDetail()
{
    // The right is tested before ticks are settled, so a user without it is not asked about them
    // for nothing.
    if (!CurrentAccess.FR_BillGuyDetail) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    if (Tabs)
        Tabs->settleTicks();
    repaint();
    report::PrintWithTemplate(printJob(true));
}

// A double click on a watched label opens the picker, except on the name of a party with a note,
// where the note pops up below the label. Returning true ends the event there; everything else
// goes to the frame.
bool TFRepSoratHesabGugs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QLabel*>(watched)) {
        if (watched == Label4 && !DescGuy.isEmpty())
            QToolTip::showText(Label4->mapToGlobal(QPoint(0, Label4->height())), u"يادآوري :\n"_s + DescGuy,
                               Label4);
        else
            SelectGuys();
        return true;
    }
    return TReportFormFrame::eventFilter(watched, event);
}

void TFRepSoratHesabGugs::closeEvent(QCloseEvent* event)
{
    // Done before the frame handles the close, while the rows and their ticks still exist.
    if (Tabs)
        Tabs->settleTicks();
    TReportFormFrame::closeEvent(event);
}

// Makes the form available by name to the menus and offers the operation other forms use to open a
// party's statement. Without a main connection the creators return null.
void registerPartyStatementForms()
{
    RegisterFormClass(u"TFRepSoratHesabGugs"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepSoratHesabGugs(c, UserAccVisibility, owner) : nullptr;
    });
    // The head office's statement: the same form under the name its action looks for.
    RegisterFormClass(u"TFOZRepSoratHesabCnt"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        QWidget* form = c ? new TFRepSoratHesabGugs(c, UserAccVisibility, owner) : nullptr;
        // The constructor has already set the usual object name, so the other one can only be
        // given afterwards.
        if (form)
            form->setObjectName(u"FOZRepSoratHesabCnt"_s);
        return form;
    });
    // A known party over a range: one statement form at a time, an open one makes way for the new one.
    RegisterFormOperation(u"OpenPartyStatement"_s, [](const QVariantList& a) -> QVariant {
        bool ok = false;
        // Without a main window to hold the form the operation ends quietly with an empty result.
        MdiHost* host = MdiHostHook.call(ok);
        if (!ok || !host)
            return {};
        if (QWidget* open = host->find(kFormName)) {
            // Renamed first: the closed form is freed later and must not count as the open one.
            open->setObjectName(QString());
            if (auto* frame = qobject_cast<QMdiSubWindow*>(open->parentWidget()))
                frame->close();
            else
                open->close();
        }
        QWidget* form = CreateFormOrSayUnavailable(u"TFRepSoratHesabGugs"_s, host->mainForm());
        auto* statement = qobject_cast<TFRepSoratHesabGugs*>(form);
        // Creation can yield null, for instance without a connection; the open statement has been
        // closed by then.
        if (!statement)
            return {};
        host->add(statement);
        // Arguments are code, name, start and end; value() gives an empty text for missing ones.
        // The form is not shown until the next step, so while it is hidden this call only stores
        // the request.
        statement->OpenStatement(a.value(0).toString(), a.value(1).toString(), a.value(2).toString(),
                                 a.value(3).toString());
        host->show(statement);
        return {};
    });
}

} // namespace finreports
