/*
 * Builds the dialog pages that gather print choices, show invoice figures or confirm a payment.
 * Each constructor creates its controls under the page, so Qt deletes them with it, and the caller
 * works with them through the public members. A page ends in acceptForm or cancelClick; neither
 * prints or pays here, so the work itself is left to whoever opened the dialog. The cheque page is
 * the only one that runs a query, in FormShow, with the account code found in ACC at that moment.
 * The invoice page can load and store its choices as user settings, but calls neither method
 * itself.
 */
#include "UShareFormPrint.h"
#include "UShareFormWidgets.h"

#include "core/data/TMSQuery.h"
#include "core/platform/UserSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

namespace
{

using shareform::caption;

// The subkey shared by loadUserDefaults and storeUserDefaults. Renaming it, or one of the value
// names used with it, makes choices stored earlier unreachable.
const QString kPrintDefaults = u"DefPrintFactor"_s;

// The state is set before any caller can connect to the box, so the initial check raises no signal
// that a page would see.
QCheckBox* checkBox(QWidget* parent, const QString& text, const QString& name, bool checked)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

// A read-only box the caller fills.
QLineEdit* shownBox(QWidget* parent, const QString& name, int maxLength = 0)
{
    QLineEdit* box = shareform::textBox(parent, name, maxLength);
    box->setReadOnly(true);
    return box;
}

// The one button of a display page: "بازگشت", closing with 2.
void addReturnButton(ShareFormPage& page, QBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* back = new QPushButton(u"بازگشت"_s, &page);
    back->setObjectName(u"B_Return"_s);
    row->addWidget(back);
    layout->addLayout(row);
    // The page is both the context object and the button's parent, so the connection ends with the
    // page and the captured reference cannot outlive it.
    QObject::connect(back, &QPushButton::clicked, &page, [&page] { page.cancelClick(); });
}

// Tests only the Control bit, so Ctrl+Shift+P counts as well, while a bare P does not.
bool isCtrlP(int key, Qt::KeyboardModifiers modifiers)
{
    return key == Qt::Key_P && (modifiers & Qt::ControlModifier);
}

} // namespace

// ---- Invoice print options --------------------------------------------------------------------------

Tb_FactorPrintOption::Tb_FactorPrintOption(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_FactorPrintOption"_s);
    auto* layout = new QVBoxLayout(this);
    CHK_PrintHeader = checkBox(this, u"سربرگ فاکتور چاپ شود"_s, u"CHK_PrintHeader"_s, true);
    CHK_Print_Summery = checkBox(this, u"مانده حساب پايين فاکتور چاپ شود"_s, u"CHK_Print_Summery"_s, true);
    layout->addWidget(CHK_PrintHeader);
    layout->addWidget(CHK_Print_Summery);
    auto* kinds = new QGroupBox(this);
    kinds->setObjectName(u"RG_PrintKind"_s);
    auto* kindRows = new QVBoxLayout(kinds);
    m_kinds = new QButtonGroup(this);
    // The order of the texts must follow PrintKind: the index becomes both the button's id in
    // m_kinds and its place in RG_PrintKind. The second text, index 1, is therefore PrintNote.
    const QString texts[] = {u"اصل فاکتور چاپ شود"_s, u"قبض انبار مربوط به فاکتور چاپ شود"_s,
                             u"اصل فاکتور به همراه قبض انبار مربوطه چاپ شود"_s};
    for (int i = 0; i < 3; ++i) {
        RG_PrintKind[i] = new QRadioButton(texts[i], kinds);
        m_kinds->addButton(RG_PrintKind[i], i);
        kindRows->addWidget(RG_PrintKind[i]);
    }
    RG_PrintKind[PrintInvoice]->setChecked(true);
    layout->addWidget(kinds);
    auto* copies = new QFormLayout;
    Ed_PrintNu = new QSpinBox(this);
    Ed_PrintNu->setObjectName(u"Ed_PrintNu"_s);
    // The spin box itself enforces 1 to 100, also for values set from code: a stored count of 250
    // shows as 100.
    Ed_PrintNu->setRange(1, 100);
    Ed_PrintNu->setValue(1);
    copies->addRow(caption(this, u"تعداد چاپ هر يک از موارد فوق :"_s), Ed_PrintNu);
    layout->addLayout(copies);
    CHK_BarcodePrint =
        checkBox(this, u" بارکد کالاهاي فاکتور به تعداد خريد چاپ شود"_s, u"CHK_BarcodePrint"_s, false);
    // Hiding does not clear the box: its check state is still loaded and stored with the other
    // defaults.
    CHK_BarcodePrint->setVisible(false);
    layout->addWidget(CHK_BarcodePrint);
    layout->addStretch();
    addButtons(layout);
    setEnterChain({Ed_PrintNu}, false);
}

Tb_FactorPrintOption::PrintKind Tb_FactorPrintOption::printKind() const
{
    // The ids are the enum values, so the checked id converts directly. QButtonGroup gives -1 when
    // no button is checked, and that falls back to PrintInvoice.
    const int id = m_kinds->checkedId();
    return id < 0 ? PrintInvoice : PrintKind(id);
}

// The kind is used as an array index, so it must be one of the three enum values. Checking one
// button unchecks the others, since they share an exclusive group.
void Tb_FactorPrintOption::setPrintKind(PrintKind kind)
{
    RG_PrintKind[kind]->setChecked(true);
}

// These words are the stored form of the choice, not captions. loadUserDefaults compares against
// the same function, so changing a word makes settings saved with the old one go unrecognised.
// PrintInvoice is handled by the default branch.
QString Tb_FactorPrintOption::printKindText(PrintKind kind)
{
    switch (kind) {
    case PrintNote:
        return u"Ghabz"_s;
    case PrintBoth:
        return u"Both"_s;
    default:
        return u"Factor"_s;
    }
}

// Works on top of the state the controls already have: a setting that is absent leaves its control
// alone, so a second call does not bring back the constructor's defaults.
void Tb_FactorPrintOption::loadUserDefaults()
{
    auto readFlag = [](const QString& name, QCheckBox* box) {
        QVariant v;
        ReadSubKeySetting(kPrintDefaults, SettingKind::YesNo, v, name);
        if (v.isValid() && !v.isNull())
            box->setChecked(v.toBool());
    };
    readFlag(u"Print_PHeader"_s, CHK_PrintHeader);
    readFlag(u"Print_PMandeh"_s, CHK_Print_Summery);
    readFlag(u"Print_PBarcode"_s, CHK_BarcodePrint);
    QVariant kind;
    ReadSubKeySetting(kPrintDefaults, SettingKind::Text, kind, u"Print_PKind"_s);
    // The stored text is matched exactly, including case, against each kind's word. "Both" selects
    // PrintBoth; an empty or unknown text matches nothing and the current button stays checked.
    for (PrintKind k : {PrintInvoice, PrintNote, PrintBoth})
        if (kind.toString() == printKindText(k))
            setPrintKind(k);
    QVariant count;
    ReadSubKeySetting(kPrintDefaults, SettingKind::Integer, count, u"Print_PNu"_s);
    if (count.isValid() && !count.isNull())
        Ed_PrintNu->setValue(count.toInt() <= 0 ? 1 : count.toInt());
}

// Writes the same five names, with the same setting kinds, that loadUserDefaults reads; the two
// methods have to change together. The print kind goes out as its word, so renumbering the enum
// would not disturb stored settings.
void Tb_FactorPrintOption::storeUserDefaults() const
{
    WriteSubKeySetting(kPrintDefaults, SettingKind::YesNo, CHK_PrintHeader->isChecked(), u"Print_PHeader"_s);
    WriteSubKeySetting(kPrintDefaults, SettingKind::YesNo, CHK_Print_Summery->isChecked(),
                       u"Print_PMandeh"_s);
    WriteSubKeySetting(kPrintDefaults, SettingKind::YesNo, CHK_BarcodePrint->isChecked(),
                       u"Print_PBarcode"_s);
    WriteSubKeySetting(kPrintDefaults, SettingKind::Text, printKindText(printKind()), u"Print_PKind"_s);
    WriteSubKeySetting(kPrintDefaults, SettingKind::Integer, Ed_PrintNu->value(), u"Print_PNu"_s);
}

void Tb_FactorPrintOption::FormShow()
{
    Ed_PrintNu->setFocus();
}

// Accepting does not save the choices as defaults; that takes a separate call of
// storeUserDefaults.
void Tb_FactorPrintOption::acceptClick()
{
    acceptForm();
}

// ---- Money receipt print options --------------------------------------------------------------------

Tb_ResidPrintFactor::Tb_ResidPrintFactor(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_ResidPrintFactor"_s);
    auto* layout = new QVBoxLayout(this);
    Ch_RChapHeader = checkBox(this, u"سربرگ رسيد وجه چاپ شود"_s, u"Ch_RChapHeader"_s, true);
    Ch_RChapRaas = checkBox(this, u"راس گيري چک ها چاپ شود"_s, u"Ch_RChapRaas"_s, true);
    layout->addWidget(Ch_RChapHeader);
    layout->addWidget(Ch_RChapRaas);
    layout->addStretch();
    addButtons(layout);
}

void Tb_ResidPrintFactor::acceptClick()
{
    acceptForm();
}

// ---- Cheque print layout ----------------------------------------------------------------------------

TB_ChapCheqe::TB_ChapCheqe(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"TB_ChapCheqe"_s);
    auto* layout = new QVBoxLayout(this);
    Image_Cheqe = caption(this, u"براي چاپ ، چك را در اين جهت در پرينتر قرار دهيد "_s, u"Image_Cheqe"_s);
    layout->addWidget(Image_Cheqe);
    auto* fields = new QFormLayout;
    L_Cheqe = new QComboBox(this);
    L_Cheqe->setObjectName(u"L_Cheqe"_s);
    CheqeDesc = shareform::textBox(this, u"CheqeDesc"_s, 254);
    fields->addRow(caption(this, u"مدل چاپي دسته چک :"_s), L_Cheqe);
    fields->addRow(caption(this, u"توضيـــــحات وجه چک :"_s), CheqeDesc);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout, u"چاپ   Ctrl+P"_s);
    // Without a year connection MSModel stays null, and FormShow then leaves the list empty, so
    // the page can be shown but not accepted. The query is a child of the page and is deleted with
    // it.
    if (TMSConnection* connection = form.yearConnection()) {
        MSModel = new TMSQuery(*connection, this);
        MSModel->setSqlText(uR"sql(
            SELECT CH.C_Name, B.B_Acc_Code, CH.CId
            FROM H_CheqeChap CH JOIN Bank B ON B.B_Code = CH.B_Code
            WHERE B.B_Acc_Code = :ACC ORDER BY CH.C_Name)sql"_s);
    }
}

// Tells "nothing chosen" apart from a real CId by returning a null QVariant at index -1;
// acceptClick relies on that.
QVariant TB_ChapCheqe::layoutId() const
{
    return L_Cheqe->currentIndex() < 0 ? QVariant() : L_Cheqe->currentData();
}

void TB_ChapCheqe::setLayoutId(const QVariant& id)
{
    // The id is converted to qint64 because FormShow stores the item data in that type. An id that
    // is not in the list makes findData return -1, which clears the selection just as a null id
    // does.
    L_Cheqe->setCurrentIndex(id.isNull() ? -1 : L_Cheqe->findData(id.toLongLong()));
}

QString TB_ChapCheqe::description() const
{
    return CheqeDesc->text();
}

// Rebuilds the list for the present ACC, so ACC must be set first. The selection is dropped too: a
// layout chosen through setLayoutId before this call does not survive it.
void TB_ChapCheqe::FormShow()
{
    L_Cheqe->clear();
    if (MSModel) {
        // The query may still be open from an earlier showing; it is closed so that the new ACC
        // takes effect when it is opened again.
        MSModel->close();
        MSModel->setParam(u"ACC"_s, ACC);
        MSModel->open();
        for (MSModel->first(); !MSModel->eof(); MSModel->next())
            L_Cheqe->addItem(MSModel->fieldByName(u"C_Name"_s).asString(),
                             qint64(MSModel->fieldByName(u"CId"_s).asInteger()));
    }
    // A combo box selects its first item by itself when items are added to an empty list.
    // Resetting to -1 forces a deliberate choice, even when the account has a single layout.
    L_Cheqe->setCurrentIndex(-1);
    L_Cheqe->setFocus();
}

void TB_ChapCheqe::acceptClick()
{
    if (layoutId().isNull()) {
        refuse(u"لطفا مدل چاپ چك را انتخاب كنيد"_s, L_Cheqe);
        return;
    }
    acceptForm();
}

bool TB_ChapCheqe::pageKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!isCtrlP(key, modifiers))
        return false;
    // Goes through acceptClick and not straight to acceptForm, so the shortcut is also refused
    // while no layout is chosen.
    acceptClick();
    return true;
}

// ---- Invoice profit ---------------------------------------------------------------------------------

TB_SodVaZian::TB_SodVaZian(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"TB_SodVaZian"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    F_Profit = shownBox(this, u"F_Profit"_s);
    Profit = shownBox(this, u"Profit"_s);
    F_Mandeh = shownBox(this, u"F_Mandeh"_s);
    last_Tashkhis = shownBox(this, u"last_Tashkhis"_s);
    Label50 = caption(this, u"سود ناخالص:"_s, u"Label50"_s);
    Label52 = caption(this, u"سود خالص:"_s, u"Label52"_s);
    fields->addRow(Label50, F_Profit);
    fields->addRow(Label52, Profit);
    fields->addRow(caption(this, u"مانده نهايي با احتساب اين فاکتور:"_s), F_Mandeh);
    // Added without a caption, so this box spans the full width of the form row.
    fields->addRow(last_Tashkhis);
    layout->addLayout(fields);
    layout->addStretch();
    addReturnButton(*this, layout);
}

void TB_SodVaZian::acceptClick()
{
    // A display page accepts nothing: its one button returns.
    cancelClick();
}

// ---- Guarantor --------------------------------------------------------------------------------------

TB_Zamen::TB_Zamen(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"TB_Zamen"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    GName = shownBox(this, u"GName"_s, 62);
    GTel = shownBox(this, u"GTel"_s, 62);
    GMobile = shownBox(this, u"GMobile"_s, 62);
    GAddr = shownBox(this, u"GAddr"_s);
    GDesc = shownBox(this, u"GDesc"_s);
    fields->addRow(caption(this, u"نام ضامن :"_s), GName);
    fields->addRow(caption(this, u"تلفن :"_s), GTel);
    fields->addRow(caption(this, u"موبايل :"_s), GMobile);
    fields->addRow(caption(this, u"آدرس :"_s), GAddr);
    fields->addRow(caption(this, u"شرح :"_s), GDesc);
    layout->addLayout(fields);
    layout->addStretch();
    addReturnButton(*this, layout);
}

void TB_Zamen::acceptClick()
{
    // As on the profit page, there is nothing to confirm, so an accept ends the page the same way
    // as its return button.
    cancelClick();
}

// ---- Insurance payment ------------------------------------------------------------------------------

Tb_PayInsurance::Tb_PayInsurance(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(u"Tb_PayInsurance"_s);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    Cx_AccCode = shownBox(this, u"Cx_AccCode"_s);
    Cx_AccName = shownBox(this, u"Cx_AccName"_s);
    Cx_Mande = shownBox(this, u"Cx_Mande"_s);
    Cx_Tash = shownBox(this, u"Cx_Tash"_s);
    // Code and name share one form row, as do the balance and Cx_Tash below, so each pair stands
    // behind a single caption.
    auto* account = new QHBoxLayout;
    account->addWidget(Cx_AccCode);
    account->addWidget(Cx_AccName);
    fields->addRow(caption(this, u"حساب مربوط به پرداخت حق بيمه:"_s), account);
    auto* balance = new QHBoxLayout;
    balance->addWidget(Cx_Mande);
    balance->addWidget(Cx_Tash);
    fields->addRow(caption(this, u"مانده حساب :"_s), balance);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout, u"پرداخت وجه   Ctrl+P"_s);
}

void Tb_PayInsurance::FormShow()
{
    // All four boxes are read-only, so the focus starts on the accept button instead of a field.
    acceptButton()->setFocus();
}

void Tb_PayInsurance::acceptClick()
{
    acceptForm();
}

bool Tb_PayInsurance::pageKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!isCtrlP(key, modifiers))
        return false;
    acceptClick();
    return true;
}
