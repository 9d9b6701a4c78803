/*
 * Adds the bank-specific parts to the shared treasury list: extra toolbar actions, a read-only
 * details tab, and tabs for payment terminals and gateways. The constructor builds the widgets,
 * and currentChanged then fills them from the row selected in the list, which is the state the
 * tabs and the toolbar actions share. Editing passes a TreasuryValues record from valuesOfCurrent
 * through runEntryDialog and back. Printing copies the shown rows into a result set, while cheque
 * layouts, cheque books and the Excel import are reached by registered name, so their classes are
 * not included here.
 */
#include "UBank.h"

#include "UBank_NE.h"

#include "core/access/UAccess.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace treasury
{

namespace
{

const QString kNoBankText = u"هيچ بانکي تعريف نشده است"_s;

// The first string does three jobs: object name of the box, key in Details and column read by
// currentValue, so it must match the list's column name exactly. It is decoded as Latin-1 and the
// caption as UTF-8.
const char* const kDetailFields[][2] = {
    {"B_Code", "کد بانک:"},       {"B_Name", "نام بانک:"},
    {"B_Shobe", "نام شعبه:"},     {"B_Jary", "شماره حساب:"},
    {"B_NuCard", "شماره کارت :"}, {"B_NuIBAN", "شماره شبا:"},
    {"B_Tel", "تلفن:"},           {"B_Fax", "فاکس:"},
    {"B_Add", "آدرس:"},           {"B_BYMojody", "موجودي اوليه:"},
    {"B_Note", "شرح:"},
};

} // namespace

// The constructor asks this once, so a changed setting shows when the bank form is next created,
// not in one already open.
bool taxPaymentToolsShown()
{
    TMSQuery q(ActiveYearConnection());
    // The ordering makes the choice definite if Options holds several rows: with rowIDs 1 and 2,
    // row 1 decides.
    q.setSqlText(uR"sql(SELECT TaxPaymentToolsOn FROM Options ORDER BY rowID LIMIT 1)sql"_s);
    try {
        q.open();
    } catch (const engine::EngineError&) {
        return false; // a year database without the settings tables
    }
    return q.fieldByName(u"TaxPaymentToolsOn"_s).asBoolean();
}

TFBank::TFBank(QWidget* parent)
    : TreasuryListForm(TreasuryMember::Bank, u"تعريف و کارکرد بانک"_s,
                       {{u"کد حسابداري جاري بانک"_s, u"B_Acc_Code"_s},
                        {u"شماره حساب"_s, u"B_Jary"_s},
                        {u"نام شعبه"_s, u"B_Shobe"_s},
                        {u"موجودي اوليه"_s, u"B_BYMojody"_s, gridkit::PickerRows::Kind::Money},
                        {u"نام بانک"_s, u"B_Name"_s},
                        {u"کد بانک"_s, u"B_Code"_s}},
                       {u"B_BYMojody"_s}, u"صورت حساب بانک"_s, parent)
{
    N1 = new QPushButton(u"معرفي شکل چاپي چک   F7"_s, m_toolbar);
    N1->setObjectName(u"N1"_s);
    N3 = new QPushButton(u"معرفي دسته چك   F8"_s, m_toolbar);
    N3->setObjectName(u"N3"_s);
    ImportButton = new QPushButton(u"فراخواني از اکسل"_s, m_toolbar);
    ImportButton->setObjectName(u"ImportButton"_s);
    ImportButton->setToolTip(u"فراخواني ليست اشخاص از فايل اکسل"_s);
    for (QPushButton* b : {N1, N3, ImportButton})
        m_toolbar->layout()->addWidget(b);
    // The F7 and F8 handling tests these buttons' enabled state, so this also governs the keys.
    // ImportButton stays enabled, and its right is tested on the click.
    N1->setEnabled(CanChange);
    N3->setEnabled(CanChange);
    connect(N1, &QPushButton::clicked, this, &TFBank::N1Click);
    connect(N3, &QPushButton::clicked, this, &TFBank::N3Click);
    connect(ImportButton, &QPushButton::clicked, this, &TFBank::ImportClick);
    connect(PrintButton, &QPushButton::clicked, this, &TFBank::PrintClick);

    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(u"TabSheet2"_s);
    auto* details = new QFormLayout(TabSheet2);
    for (const auto& [field, caption] : kDetailFields) {
        auto* box = new QLineEdit(TabSheet2);
        box->setObjectName(QLatin1String(field));
        box->setEnabled(false);
        const QString f = QLatin1String(field);
        // Phone numbers and amounts are laid out left to right, whatever direction the form uses.
        if (f == u"B_Tel" || f == u"B_Fax" || f == u"B_BYMojody")
            box->setLayoutDirection(Qt::LeftToRight);
        details->addRow(new QLabel(QString::fromUtf8(caption), TabSheet2), box);
        Details.insert(f, box);
    }
    PageControl1->insertTab(1, TabSheet2, u"جزئيات"_s);

    Tb_Tax = makeToolTab(u"Tb_Tax"_s, TerminalGrid, Terminals,
                         {{u"نوع"_s, u"TKind"_s},
                          {u"شماره پذیرنده"_s, u"TAcceptorNu"_s},
                          {u"شماره سوئیچ"_s, u"TIinn"_s},
                          {u"شماره پایانه"_s, u"TID"_s}},
                         &TFBank::NewTerminalClick, &TFBank::EditTerminalClick, &TFBank::DeleteTerminalClick);
    auto* taxHead = new QHBoxLayout;
    LbTaxBankCode = new QLabel(Tb_Tax);
    LbTaxBankName = new QLabel(Tb_Tax);
    taxHead->addWidget(new QLabel(u"کد بانک :"_s, Tb_Tax));
    taxHead->addWidget(LbTaxBankCode);
    taxHead->addWidget(new QLabel(u"نام بانک :"_s, Tb_Tax));
    taxHead->addWidget(LbTaxBankName);
    taxHead->addStretch();
    // The cast is unchecked, so the layout makeToolTab gives the page must remain a QVBoxLayout.
    // Index 0 puts the bank's code and name above the rest of the tab.
    static_cast<QVBoxLayout*>(Tb_Tax->layout())->insertLayout(0, taxHead);
    // The page is built even when the setting is off, because currentChanged writes to its labels
    // and refreshes the terminals regardless. Only its place among the tabs is conditional.
    if (taxPaymentToolsShown())
        PageControl1->addTab(Tb_Tax, u"ابزارهای پرداخت در سامانه مودیان"_s);
    else
        Tb_Tax->hide();
    // This must come after the details and terminal tabs: currentChanged tests Gateways alone and
    // takes it as proof that the other widgets exist too.
    TabSheet4 = makeToolTab(u"TabSheet4"_s, GatewayGrid, Gateways,
                            {{u"فعال"_s, u"Active"_s},
                             {u"نوع درگاه"_s, u"PayLinkKind"_s},
                             {u"شرح"_s, u"BDesc"_s},
                             {u"نام درگاه"_s, u"PayLinkName"_s},
                             {u"کد درگاه"_s, u"PayLinkID"_s},
                             {u"شماره "_s, u"RowID"_s}},
                            &TFBank::NewGatewayClick, &TFBank::EditGatewayClick, &TFBank::DeleteGatewayClick);
    PageControl1->addTab(TabSheet4, u"درگاه های پرداخت "_s);
    // Calls made while the base was being constructed could not fill these tabs, so the first row
    // is shown here.
    currentChanged();
}

// On any result but MrOk the function returns false and leaves values as the caller passed it.
bool TFBank::runEntryDialog(TreasuryValues& values, bool isNew)
{
    TFBank_NE dialog(this);
    dialog.setWindowTitle(isNew ? u"ايجاد بانک"_s : u"تغيير بانک"_s);
    dialog.setValues(values);
    if (ModalRunner::exec(dialog) != MrOk)
        return false;
    values = dialog.values();
    return true;
}

// The base supplies the common part and this adds the bank's columns. A null cell becomes empty
// text, a zero opening balance or an inactive account, since QVariant converts null to 0.
TreasuryValues TFBank::valuesOfCurrent() const
{
    TreasuryValues v = TreasuryListForm::valuesOfCurrent();
    const auto text = [this](const char* f) { return currentValue(QLatin1String(f)).toString(); };
    v.office = text("B_Shobe");
    v.number = text("B_Jary");
    v.tel = text("B_Tel");
    v.fax = text("B_Fax");
    v.address = text("B_Add");
    v.card = text("B_NuCard");
    v.iban = text("B_NuIBAN");
    // The column holds the raw integer form of Currency, so it goes through fromRaw, with no
    // detour through floating point.
    v.opening = Currency::fromRaw(currentValue(u"B_BYMojody"_s).toLongLong());
    v.active = currentValue(u"B_Active"_s).toInt() != 0;
    return v;
}

void TFBank::gridEnter()
{
    PageControl1->setCurrentWidget(TabSheet2);
}

// Pages are compared by pointer because positions vary: the gateway tab sits one place further
// along when the terminal tab is shown.
bool TFBank::editTab(int index) const
{
    QWidget* page = PageControl1->widget(index);
    return page == TabSheet1 || page == TabSheet2;
}

void TFBank::currentChanged()
{
    if (!Gateways)
        return; // the frame reads the list before the bank's own tabs exist
    for (auto it = Details.cbegin(); it != Details.cend(); ++it) {
        const QVariant v = currentValue(it.key());
        // The opening balance arrives as a raw integer and must be formatted as Currency; the
        // other columns are shown as plain text.
        it.value()->setText(it.key() == u"B_BYMojody" ? Currency::fromRaw(v.toLongLong()).toString()
                                                      : v.toString());
    }
    LbTaxBankCode->setText(currentCode());
    LbTaxBankName->setText(currentValue(u"B_Name"_s).toString());
    refreshGateways();
    refreshTerminals();
}

void TFBank::PrintClick()
{
    if (!CurrentAccess.F_Kala.contains(TypeKalaForm::K_Print)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    if (shownCount() == 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    // The rows as the list shows them, without the hidden accounts' other columns.
    engine::ResultSet rows;
    // This list also drives the loop that copies the cells, so headings and values stay in the
    // same order when a column is added.
    rows.columns = {u"B_Code"_s,   u"B_Name"_s,   u"B_Shobe"_s, u"B_Jary"_s,    u"B_Acc_Code"_s,
                    u"B_NuCard"_s, u"B_NuIBAN"_s, u"B_Tel"_s,   u"B_BYMojody"_s};
    for (int r = 0; r < List->rowCount(); ++r) {
        QVariantList row;
        for (const QString& c : rows.columns)
            row << List->value(r, c);
        rows.rows.push_back(row);
    }
    report::PrintWithTemplate({u"Bank"_s, {{u"Bank"_s, rows, {u"B_BYMojody"_s}}}, {}, {}});
}

void TFBank::N1Click()
{
    if (shownCount() == 0) {
        ShowInfoMessage(kNoBankText);
        return;
    }
    QWidget* form = CreateFormOrSayUnavailable(u"TF_PrintCheqeList"_s, this);
    if (!form)
        return;
    // Set before exec, which blocks until the dialog closes. A form that is not a QDialog is not
    // run at all, just released below.
    form->setProperty("BankCode", currentCode());
    if (auto* dialog = qobject_cast<QDialog*>(form))
        ModalRunner::exec(*dialog);
    // The form is created with this window as parent, so without this each click would leave
    // another one alive until the list itself is destroyed.
    form->deleteLater();
}

// The cheque-book right is tested separately from CanChange, which merely enables the button.
void TFBank::N3Click()
{
    if (!CurrentAccess.F_DasteCheqe.contains(TypeItem::TI_View)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    if (shownCount() == 0) {
        ShowInfoMessage(kNoBankText);
        return;
    }
    bool ok = false;
    CallFormOperation(u"ShowChequeBooks"_s, {currentCode(), currentValue(u"B_Name"_s).toString()}, &ok);
}

void TFBank::ImportClick()
{
    if (!CurrentAccess.Bank_ImportFromExcel) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    QWidget* form = CreateFormOrSayUnavailable(u"TFImportExcel"_s, this);
    if (!form)
        return;
    form->setProperty("Page", u"Tb_Bank"_s);
    auto* dialog = qobject_cast<QDialog*>(form);
    // The list is reloaded and the completion message shown only after MrOk; a cancelled import
    // leaves the current rows and selection alone.
    if (dialog && ModalRunner::exec(*dialog) == MrOk) {
        refreshList();
        ShowInfoMessage(u"عملیات فراخوانی به اتمام رسید"_s);
    }
    form->deleteLater();
}

// Plain F7 and F8 are consumed even when their button is disabled, so the base does not see them.
// With a modifier, as in Shift+F7, the key goes on to the base.
void TFBank::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F7) {
        if (N1->isEnabled())
            N1Click();
        return;
    }
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F8) {
        if (N3->isEnabled())
            N3Click();
        return;
    }
    TreasuryListForm::keyPressEvent(event);
}

} // namespace treasury
