#include "UF_OU.h"

#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace
{

// A return definition's description begins with this word; the box keeps it in front of what is typed.
const QString kReturnWord = u"برگشتِ"_s;
const QString kReturnPrefix = kReturnWord + QLatin1Char(' ');

// The lookup of the first tab: its drop-down opening is an event of the dialog.
class LookupBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> onDropDown;
    void showPopup() override
    {
        if (onDropDown)
            onDropDown();
        QComboBox::showPopup();
    }
};

// Words of "تعريف %s %s شونده %s مبلغ فاکتور %s", by kind.
struct KindWords {
    const char* items;
    const char* direction;
    const char* preposition;
    const char* invoice;
};

const KindWords kKindWords[] = {
    {"مواردِ", "اضافه", "بر", "فروش"},       // Ezafe_FO
    {"مواردِ", "اضافه", "بر", "خريد"},       // Ezafe_KH
    {"مواردِ", "کسر", "از", "فروش"},         // Kasre_FO
    {"مواردِ", "کسر", "از", "خريد"},         // Kasre_KH
    {"برگشت مواردِ", "اضافه", "بر", "فروش"}, // Ezafe_BFo
    {"برگشتِ مواردِ", "اضافه", "بر", "خريد"}, // Ezafe_BKh
    {"برگشت مواردِ", "کسر", "از", "فروش"},   // Kasre_BFo
    {"برگشتِ مواردِ", "کسر", "از", "خريد"},   // Kasre_BKh
};

bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TF_OU::TF_OU(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"F_OU"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    cxPageControl1 = new QStackedWidget(this);
    cxPageControl1->setObjectName(u"cxPageControl1"_s);
    root->addWidget(cxPageControl1);

    CreateOU = new QWidget;
    CreateOU->setObjectName(u"CreateOU"_s);
    cxPageControl1->addWidget(CreateOU);
    auto* page = new QVBoxLayout(CreateOU);

    Label5 = new QLabel(CreateOU);
    page->addWidget(Label5);

    GroupBox1 = new QGroupBox(CreateOU);
    auto* groupLayout = new QVBoxLayout(GroupBox1);
    cxPageControl2 = new QTabWidget(GroupBox1);
    groupLayout->addWidget(cxPageControl2);
    page->addWidget(GroupBox1);

    cxTabSheet1 = new QWidget;
    cxTabSheet1->setObjectName(u"cxTabSheet1"_s);
    auto* temporary = new QFormLayout(cxTabSheet1);
    auto* lookup = new LookupBox(cxTabSheet1);
    lookup->onDropDown = [this] { LU_AccNameDropDown(); };
    LU_AccName = lookup;
    LU_AccName->setObjectName(u"LU_AccName"_s);
    auto* lookupView = new QTreeView(LU_AccName);
    lookupView->setRootIsDecorated(false);
    LU_AccName->setView(lookupView);
    LU_AccName->setModel(new QStandardItemModel(0, 2, LU_AccName));
    LbAccCode = new QLabel(cxTabSheet1);
    temporary->addRow(u"حساب :"_s, LU_AccName);
    temporary->addRow(u"کد حسابداري :"_s, LbAccCode);
    cxPageControl2->addTab(cxTabSheet1, u"انتخاب از حسابهاي موقت"_s);

    cxTabSheet2 = new QWidget;
    cxTabSheet2->setObjectName(u"cxTabSheet2"_s);
    auto* permanent = new QFormLayout(cxTabSheet2);
    BtnTarafHesab = new QPushButton(u"انتخاب حساب  "_s, cxTabSheet2);
    BtnTarafHesab->setToolTip(u"Ctrl+F3"_s);
    LbCodeTarafHesab = new QLabel(cxTabSheet2);
    LbNameTarafHesab = new QLabel(cxTabSheet2);
    permanent->addRow(BtnTarafHesab);
    permanent->addRow(u"کد حسابداري :"_s, LbCodeTarafHesab);
    permanent->addRow(u"نام حساب :"_s, LbNameTarafHesab);
    cxPageControl2->addTab(cxTabSheet2, u"انتخاب از حسابهاي دائم"_s);

    auto* descForm = new QFormLayout;
    EdDesc = new QLineEdit(CreateOU);
    EdDesc->setObjectName(u"EdDesc"_s);
    EdDesc->setMaxLength(100); // OU_Def_Desc
    descForm->addRow(u"شرح پيش فرض هنگام ثبت در سند :"_s, EdDesc);
    page->addLayout(descForm);

    cxRadioGroup2 = new QGroupBox(u"  قابل انتخاب در فاکتور  "_s, CreateOU);
    auto* activeLayout = new QHBoxLayout(cxRadioGroup2);
    cxRadioButton1 = new QRadioButton(u"فعال جهت انتخاب  در فاکتور ها"_s, cxRadioGroup2);
    cxRadioButton2 = new QRadioButton(u"غير فعال جهت انتخاب  در فاکتور ها"_s, cxRadioGroup2);
    activeLayout->addWidget(cxRadioButton1);
    activeLayout->addWidget(cxRadioButton2);
    cxRadioButton1->setChecked(true);
    page->addWidget(cxRadioGroup2);

    Ch_Auto = new QCheckBox(u"بصورت اتوماتيک در فاکتور خرده محاسبه گردد"_s, CreateOU);
    page->addWidget(Ch_Auto);
    PAuto = new QGroupBox(CreateOU);
    auto* autoLayout = new QGridLayout(PAuto);
    CXR1 = new QRadioButton(u"درصد پيش فرض"_s, PAuto);
    CXR2 = new QRadioButton(u"مبلغ پيش فرض"_s, PAuto);
    Cx_Percent = new QDoubleSpinBox(PAuto);
    Cx_Percent->setRange(0, 100); // a percent above 100 cannot be entered
    Cx_Percent->setDecimals(2);
    Cx_Percent->setSingleStep(0.5);
    Cx_Price = new QLineEdit(PAuto);
    autoLayout->addWidget(CXR1, 0, 0);
    autoLayout->addWidget(Cx_Percent, 0, 1);
    autoLayout->addWidget(CXR2, 1, 0);
    autoLayout->addWidget(Cx_Price, 1, 1);
    CXR1->setEnabled(false);
    CXR2->setEnabled(false);
    page->addWidget(PAuto);

    auto* buttons = new QHBoxLayout;
    BtnOK = new QPushButton(u"تاييد"_s, this);
    BtnCancel = new QPushButton(u"انصراف"_s, this);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    root->addLayout(buttons);

    connect(LU_AccName, &QComboBox::activated, this, &TF_OU::LU_AccNameCloseUp);
    connect(BtnTarafHesab, &QPushButton::clicked, this, &TF_OU::BtnTarafHesabClick);
    auto* pickKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3), this);
    connect(pickKey, &QShortcut::activated, this, [this] {
        if (!TemporaryTabActive() && BtnTarafHesab->isEnabled())
            BtnTarafHesabClick();
    });
    connect(cxPageControl2, &QTabWidget::currentChanged, this, [this] { ClearAccountChoice(); });
    connect(Ch_Auto, &QCheckBox::toggled, this, &TF_OU::Ch_AutoClick);
    connect(CXR1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Cx_Price->clear();
    });
    connect(CXR2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Cx_Percent->setValue(0);
    });
    connect(BtnOK, &QPushButton::clicked, this, &TF_OU::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(MrCancel); });
    for (QWidget* w : std::initializer_list<QWidget*>{LU_AccName, EdDesc, Ch_Auto, Cx_Percent, Cx_Price})
        w->installEventFilter(this);

    SetForm_OU_Type(Ezafe_FO);
    gridkit::applyCurrentGridStyle(*this);
}

bool TF_OU::IsIncomeKind(TForm_OU_Type kind)
{
    // A sale's additions and a purchase's deductions are income, and so are their returns' counterparts.
    return kind == Ezafe_FO || kind == Kasre_KH || kind == Ezafe_BFo || kind == Kasre_BKh;
}

bool TF_OU::IsAdditionKind(TForm_OU_Type kind)
{
    return kind == Ezafe_FO || kind == Ezafe_KH || kind == Ezafe_BFo || kind == Ezafe_BKh;
}

bool TF_OU::IsReturnKind(TForm_OU_Type kind)
{
    return kind == Ezafe_BFo || kind == Ezafe_BKh || kind == Kasre_BFo || kind == Kasre_BKh;
}

void TF_OU::SetForm_OU_Type(TForm_OU_Type kind)
{
    m_kind = kind;
    GroupBox1->setTitle(IsIncomeKind(kind) ? u" ليست درآمد هاي تعريف شده : "_s
                                           : u" ليست هزينه هاي تعريف شده : "_s);
    const KindWords& w = kKindWords[kind];
    Label5->setText(u"تعريف %1 %2 شونده %3 مبلغ فاکتور %4"_s.arg(
        QString::fromUtf8(w.items), QString::fromUtf8(w.direction), QString::fromUtf8(w.preposition),
        QString::fromUtf8(w.invoice)));
    // The automatic calculation belongs to counter-sale invoices, which are sales.
    const bool offered = kind == Ezafe_FO || kind == Kasre_FO;
    PAuto->setHidden(!offered);
    Ch_Auto->setHidden(!offered);
    if (!offered)
        Ch_Auto->setChecked(false);
    if (IsReturnKind(kind)) {
        EdDesc->setValidator(
            new QRegularExpressionValidator(QRegularExpression(u"^"_s + kReturnWord + u".*"_s), EdDesc));
        if (!EdDesc->text().startsWith(kReturnWord))
            EdDesc->setText(kReturnPrefix + EdDesc->text().trimmed());
    } else {
        EdDesc->setValidator(nullptr);
    }
}

void TF_OU::SetAccountList(const engine::ResultSet& rows)
{
    m_accounts = rows;
    auto* model = static_cast<QStandardItemModel*>(LU_AccName->model());
    model->clear();
    model->setHorizontalHeaderLabels({u"نام"_s, u"کد حسابداري"_s});
    const int codeColumn = rows.columnIndex(u"Acc_CODE"_s);
    const int nameColumn = rows.columnIndex(u"Acc_Name"_s);
    for (const engine::Row& r : rows.rows) {
        const QString code = codeColumn >= 0 ? r.value(codeColumn).toString().trimmed() : QString();
        auto* name = new QStandardItem(nameColumn >= 0 ? r.value(nameColumn).toString() : QString());
        name->setData(code, Qt::UserRole);
        model->appendRow({name, new QStandardItem(code)});
    }
    LU_AccName->setCurrentIndex(-1);
}

void TF_OU::PresetDefinition(const QString& accCode, const QString& accName, const QString& desc, bool active,
                             bool autoCalc, Currency percent, Currency price)
{
    const int index = LU_AccName->findData(accCode.trimmed(), Qt::UserRole);
    QSignalBlocker noClearing(cxPageControl2);
    const bool temporary = index >= 0;
    cxPageControl2->setCurrentWidget(temporary ? cxTabSheet1 : cxTabSheet2);
    cxPageControl2->setTabVisible(cxPageControl2->indexOf(cxTabSheet1), temporary);
    cxPageControl2->setTabVisible(cxPageControl2->indexOf(cxTabSheet2), !temporary);
    if (temporary) {
        LU_AccName->setCurrentIndex(index);
        LbAccCode->setText(accCode.trimmed());
        LU_AccName->setEnabled(false);
    } else {
        LbCodeTarafHesab->setText(accCode.trimmed());
        LbNameTarafHesab->setText(accName.trimmed());
        BtnTarafHesab->setEnabled(false);
    }
    EdDesc->setText(desc);
    (active ? cxRadioButton1 : cxRadioButton2)->setChecked(true);
    if (!PAuto->isHidden()) {
        Ch_Auto->setChecked(autoCalc);
        if (autoCalc && percent > Currency()) {
            CXR1->setChecked(true);
            Cx_Percent->setValue(percent.toDouble());
        } else if (autoCalc && price > Currency()) {
            CXR2->setChecked(true);
            Cx_Price->setText(price.toString());
        }
    }
}

void TF_OU::LU_AccNameDropDown()
{
    LbAccCode->clear();
}

void TF_OU::LU_AccNameCloseUp(int index)
{
    if (index < 0)
        return;
    LbAccCode->setText(LU_AccName->itemData(index, Qt::UserRole).toString());
    const QString name = LU_AccName->itemText(index);
    const QString free = freeDescription();
    setFreeDescription(free.trimmed().isEmpty() ? name + QLatin1Char(' ')
                                                : free + QLatin1Char(' ') + name + QLatin1Char(' '));
    EdDesc->setCursorPosition(EdDesc->text().size());
    EdDesc->setFocus();
}

void TF_OU::LU_AccNameExit()
{
    const int index = LU_AccName->currentIndex();
    LbAccCode->setText(index >= 0 ? LU_AccName->itemData(index, Qt::UserRole).toString() : QString());
}

void TF_OU::ClearAccountChoice()
{
    LbCodeTarafHesab->clear();
    LbNameTarafHesab->clear();
    LU_AccName->setCurrentIndex(-1);
    LbAccCode->clear();
    setFreeDescription(QString());
}

QStringList TF_OU::parentFirstDigits() const
{
    // A company that keeps its stock periodically posts additions only to balance-sheet accounts of
    // groups 1 and 2; a perpetual one also to equity and revenue. A company without its option row
    // counts as periodic.
    bool periodic = true;
    if (FDM0 && FDM0->MDB_Connection && FDM0->MDB_Connection->connected()) {
        TMSQuery q(*FDM0->MDB_Connection);
        q.setSqlText(uR"sql(SELECT Accountingkind FROM Co_Options WHERE Co_Id = :Co)sql"_s);
        q.setParam(u"Co"_s, FDM0->Active_Co_Id);
        q.open();
        if (!q.isEmpty()) {
            const FieldValue kind = q.fieldByName(u"Accountingkind"_s);
            periodic = kind.isNull() || kind.asBoolean();
        }
    }
    return periodic ? QStringList{u"1"_s, u"2"_s} : QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s};
}

void TF_OU::BtnTarafHesabClick()
{
    ClearAccountChoice();
    AccountPickRequest request;
    request.view = AccountPickView::Tree;
    request.lockView = true;
    request.parentFirstDigits = parentFirstDigits();
    request.owner = this;
    const AccountPickAnswer answer = PickAccount(request);
    if (answer.chosen && !answer.accCode.trimmed().isEmpty()) {
        LbCodeTarafHesab->setText(answer.accCode.trimmed());
        LbNameTarafHesab->setText(answer.accName.trimmed());
        const QString text = answer.accDesc.trimmed().isEmpty() ? answer.accName.trimmed() : answer.accDesc;
        const QString free = freeDescription();
        setFreeDescription(free.trimmed().isEmpty() ? text : free + QLatin1Char(' ') + text);
        BtnOK->setFocus();
    } else {
        BtnTarafHesab->setFocus();
    }
}

void TF_OU::Ch_AutoClick()
{
    Cx_Percent->setValue(0);
    Cx_Price->clear();
    CXR1->setChecked(true);
    CXR1->setEnabled(Ch_Auto->isChecked());
    CXR2->setEnabled(Ch_Auto->isChecked());
}

void TF_OU::BtnOKClick()
{
    if (TemporaryTabActive()) {
        if (LU_AccName->currentText().trimmed().isEmpty() || LbAccCode->text().trimmed().isEmpty()) {
            ShowInfoMessage(u"لطفاً حساب مربوط به %1 را انتخاب نماييد"_s.arg(accountNature()));
            LU_AccName->setFocus();
            if (LU_AccName->isVisible())
                LU_AccName->showPopup();
            return;
        }
    } else if (LbCodeTarafHesab->text().trimmed().isEmpty() || LbNameTarafHesab->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"لطفاً حساب مربوط به آيتم کسر يا اضافه شونده را انتخاب نماييد"_s);
        BtnTarafHesabClick();
        return;
    }
    if (freeDescription().trimmed().isEmpty()) {
        ShowInfoMessage(u"شرح پيش فرض سند مربوط به اين %1 را وارد کنيد"_s.arg(
            IsAdditionKind(m_kind) ? u"آيتم اضافات"_s : u"آيتم کسورات"_s));
        EdDesc->setFocus();
        return;
    }
    // The box keeps the word in front of what is typed, but a preset or pasted text is checked here too.
    if (IsReturnKind(m_kind) && !Description().startsWith(kReturnWord)) {
        ShowInfoMessage(u"شرح موارد برگشتي بايد با کلمه \"%1\" شروع شود"_s.arg(kReturnWord));
        EdDesc->setFocus();
        return;
    }
    if (Ch_Auto->isChecked()) {
        if (!CXR1->isChecked() && !CXR2->isChecked()) {
            ShowInfoMessage(u"مقدار پيش فرض را معين نمائيد."_s);
            return;
        }
        if (CXR1->isChecked() && DefaultPercent().isZero()) {
            ShowInfoMessage(u"درصد پيش فرض را مشخص نمائيد."_s);
            Cx_Percent->setFocus();
            return;
        }
        // A negative amount is no default either: the invoice would add the opposite of what it names.
        if (CXR2->isChecked() && !(DefaultPrice() > Currency())) {
            ShowInfoMessage(u"مبلغ پيش فرض را مشخص نمائيد"_s);
            Cx_Price->setFocus();
            return;
        }
    }
    done(MrOk);
}

bool TF_OU::TemporaryTabActive() const
{
    return cxPageControl2->currentWidget() == cxTabSheet1;
}

QString TF_OU::ChosenAccountCode() const
{
    return (TemporaryTabActive() ? LbAccCode : LbCodeTarafHesab)->text().trimmed();
}

QString TF_OU::Description() const
{
    return EdDesc->text().trimmed();
}

bool TF_OU::IsActiveChosen() const
{
    return cxRadioButton1->isChecked();
}

bool TF_OU::AutoCalcChosen() const
{
    return Ch_Auto->isChecked() && !PAuto->isHidden();
}

bool TF_OU::PercentChosen() const
{
    return CXR1->isChecked();
}

Currency TF_OU::DefaultPercent() const
{
    return Currency::fromDouble(Cx_Percent->value(), Rounding::HalfEven);
}

Currency TF_OU::DefaultPrice() const
{
    return Currency::parse(Cx_Price->text()).value_or(Currency());
}

QString TF_OU::accountNature() const
{
    return IsIncomeKind(m_kind) ? u"درآمد"_s : u"هزينه"_s;
}

QString TF_OU::freeDescription() const
{
    const QString text = EdDesc->text();
    if (IsReturnKind(m_kind) && text.startsWith(kReturnWord))
        return text.mid(kReturnWord.size()).trimmed();
    return text;
}

void TF_OU::setFreeDescription(const QString& text)
{
    EdDesc->setText(IsReturnKind(m_kind) ? kReturnPrefix + text : text);
}

bool TF_OU::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LU_AccName && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        LU_AccNameExit();
    if (!isEnter(event))
        return QDialog::eventFilter(watched, event);
    if (watched == LU_AccName) {
        if (LU_AccName->currentIndex() < 0)
            return false;
        EdDesc->setFocus();
    } else if (watched == EdDesc) {
        (Ch_Auto->isHidden() ? static_cast<QWidget*>(BtnOK) : Ch_Auto)->setFocus();
    } else if (watched == Ch_Auto) {
        (Ch_Auto->isChecked() ? static_cast<QWidget*>(Cx_Percent) : BtnOK)->setFocus();
    } else if (watched == Cx_Percent) {
        Cx_Price->setFocus();
    } else if (watched == Cx_Price) {
        BtnOK->setFocus();
    } else {
        return QDialog::eventFilter(watched, event);
    }
    return true;
}

void TF_OU::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (TemporaryTabActive() && LU_AccName->isEnabled())
        LU_AccName->setFocus();
    else
        EdDesc->setFocus();
}

void TF_OU::reject()
{
    done(MrCancel);
}
