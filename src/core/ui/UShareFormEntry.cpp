#include "UShareFormEntry.h"
#include "UShareFormWidgets.h"

#include "Dialogs.h"
#include "InputBoxes.h"

#include "core/base/SolarDate.h"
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

namespace
{
using shareform::caption;
using shareform::textBox;

// A new account in this year would be missing from the next one, which was already made from it.
const QString kNextYearExists = QStringLiteral("سال مالي آتي ايجاد شده است\r\nجهت جلوگيري از بروز هرگونه "
                                               "ايراد در هنگام انتقال اطلاعات به سال مالي آتي\r\n"
                                               "ايجاد حساب در اين سال غير ممکن مي باشد");
const QString kInvalidDate = QStringLiteral("لطفاً يک تاريخ صحيح وارد نماييد");
} // namespace

// ---- Cash box, expense, income ----------------------------------------------------------------------

ShareAccountPage::ShareAccountPage(TFShareForm& form, int pageIndex, const QString& suffix,
                                   const QString& missingName, bool withBalance)
    : ShareFormPage(form, pageIndex), m_missingName(missingName)
{
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    CODE = caption(this, {}, QStringLiteral("CODE_") + suffix);
    NAME = textBox(this, QStringLiteral("NAME_") + suffix, 50);
    NAME->setAlignment(Qt::AlignRight);
    NOTE = textBox(this, QStringLiteral("NOTE_") + suffix, 50);
    fields->addRow(caption(this, QStringLiteral("کد :")), CODE);
    fields->addRow(caption(this, QStringLiteral("نام :")), NAME);
    fields->addRow(caption(this, QStringLiteral("توضيحات :")), NOTE);
    QList<QWidget*> chain{NAME, NOTE};
    if (withBalance) {
        BYMOJODY = new AmountEdit(this);
        BYMOJODY->setObjectName(QStringLiteral("BYMOJODY_") + suffix);
        BYMOJODY->installEventFilter(this);
        fields->addRow(caption(this, QStringLiteral("موجودي افتتاحيه :")), BYMOJODY);
        fields->addRow(
            caption(this, QStringLiteral("موجودی افتتاحیه بصورت خوردکار در سند افتتاحیه ثبت می گردد.")));
        chain << BYMOJODY;
    }
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    setEnterChain(chain, false);
}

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
    if (ActiveYearCloseFlags.testFlag(YearCloseFlag::Create_Next_Year)) {
        ShowInfoMessage(kNextYearExists);
        form().done(MrShareCancel);
        return;
    }
    acceptForm();
}

QString ShareAccountPage::closeCheckText() const
{
    return NAME->text();
}

bool ShareAccountPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BYMOJODY && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == QLatin1String("-"))
            return true; // an opening balance is never negative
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

Tb_Sandogh::Tb_Sandogh(TFShareForm& form)
    : ShareAccountPage(form, PageIndex, QStringLiteral("SANDOGH"),
                       QStringLiteral("نام صندوق جديد را وارد کنيد؟"), true)
{
    setObjectName(QStringLiteral("Tb_Sandogh"));
}

Tb_Hazineh::Tb_Hazineh(TFShareForm& form)
    : ShareAccountPage(form, PageIndex, QStringLiteral("HAZINEH"),
                       QStringLiteral("نام هزينه جديد را وارد کنيد؟"), false)
{
    setObjectName(QStringLiteral("Tb_Hazineh"));
}

Tb_Daramad::Tb_Daramad(TFShareForm& form)
    : ShareAccountPage(form, PageIndex, QStringLiteral("DARAMAD"),
                       QStringLiteral("نام درآمد جديد را وارد کنيد؟"), false)
{
    setObjectName(QStringLiteral("Tb_Daramad"));
}

// ---- Counting unit ----------------------------------------------------------------------------------

Tb_Unit::Tb_Unit(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(QStringLiteral("Tb_Unit"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    NAME_UNIT = textBox(this, QStringLiteral("NAME_UNIT"), 50);
    RzRadioButton1 = new QRadioButton(QStringLiteral("اين واحد کالا اعشار پذير نمي باشد"), this);
    RzRadioButton1->setObjectName(QStringLiteral("RzRadioButton1"));
    RzRadioButton2 = new QRadioButton(QStringLiteral("اين واحد کالا اعشار پذير است"), this);
    RzRadioButton2->setObjectName(QStringLiteral("RzRadioButton2"));
    RzRadioButton1->setChecked(true);
    Cx_TaxCode = textBox(this, QStringLiteral("Cx_TaxCode"), 100);
    fields->addRow(caption(this, QStringLiteral("نام واحد :")), NAME_UNIT);
    fields->addRow(RzRadioButton1);
    fields->addRow(RzRadioButton2);
    fields->addRow(caption(this, QStringLiteral("شناسه واحد در سامانه مودیان :")), Cx_TaxCode);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    setEnterChain({NAME_UNIT, Cx_TaxCode}, false);
}

void Tb_Unit::FormShow()
{
    NAME_UNIT->setFocus();
}

void Tb_Unit::acceptClick()
{
    if (NAME_UNIT->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("نام واحد جديد را وارد کنيد؟"), NAME_UNIT);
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
    setObjectName(QStringLiteral("Tb_GroupS"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    Name_GroupS = textBox(this, QStringLiteral("Name_GroupS"), 60);
    fields->addRow(caption(this, QStringLiteral("نام گروه :")), Name_GroupS);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    setEnterChain({Name_GroupS});
}

void Tb_GroupS::FormShow()
{
    Name_GroupS->setFocus();
}

void Tb_GroupS::acceptClick()
{
    if (Name_GroupS->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("نام گروه كالاي خدماتي را وارد کنيد؟"), Name_GroupS);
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
    setObjectName(QStringLiteral("Tb_PreFactor"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    cxTextEdit1 = textBox(this, QStringLiteral("cxTextEdit1"), 59);
    cxTextEdit1->setLayoutDirection(Qt::RightToLeft);
    cxTextEdit4 = textBox(this, QStringLiteral("cxTextEdit4"), 14);
    cxTextEdit4->setLayoutDirection(Qt::LeftToRight);
    cxTextEdit2 = textBox(this, QStringLiteral("cxTextEdit2"), 100);
    cxTextEdit2->setLayoutDirection(Qt::RightToLeft);
    cxTextEdit3 = textBox(this, QStringLiteral("cxTextEdit3"), 99);
    cxTextEdit3->setLayoutDirection(Qt::RightToLeft);
    RzCash = new QRadioButton(QStringLiteral("بصورت نقدي"), this);
    RzCash->setObjectName(QStringLiteral("RzCash"));
    RzCredit = new QRadioButton(QStringLiteral("بصورت مدتي تا"), this);
    RzCredit->setObjectName(QStringLiteral("RzCredit"));
    RzRadioGroup1 = new QButtonGroup(this);
    RzRadioGroup1->setObjectName(QStringLiteral("RzRadioGroup1"));
    RzRadioGroup1->addButton(RzCash, 0);
    RzRadioGroup1->addButton(RzCredit, 1);
    cxSpinEdit1 = new QSpinBox(this);
    cxSpinEdit1->setObjectName(QStringLiteral("cxSpinEdit1"));
    cxSpinEdit1->setRange(1, 300);
    cxSpinEdit1->setValue(1);
    PreFactor_Date = new ShareDateEdit(this);
    PreFactor_Date->setObjectName(QStringLiteral("PreFactor_Date"));
    cxDesc = new QPlainTextEdit(this);
    cxDesc->setObjectName(QStringLiteral("cxDesc"));
    Label12 = caption(this, QStringLiteral("تاريخ اعتبار :"), QStringLiteral("Label12"));
    Label19 = caption(this, QStringLiteral("شرايط ضمانت کالا :"), QStringLiteral("Label19"));
    fields->addRow(caption(this, QStringLiteral("نام مشتري :")), cxTextEdit1);
    fields->addRow(caption(this, QStringLiteral("تلفن :")), cxTextEdit4);
    fields->addRow(caption(this, QStringLiteral("آدرس :")), cxTextEdit2);
    fields->addRow(Label19, cxTextEdit3);
    auto* payment = new QHBoxLayout;
    payment->addWidget(RzCash);
    payment->addWidget(RzCredit);
    payment->addWidget(cxSpinEdit1);
    payment->addWidget(caption(this, QStringLiteral("روز")));
    fields->addRow(caption(this, QStringLiteral("نحوه پرداخت :")), payment);
    fields->addRow(Label12, PreFactor_Date);
    fields->addRow(caption(this, QStringLiteral("توضيحات :")), cxDesc);
    layout->addLayout(fields);
    addButtons(layout);
    connect(RzRadioGroup1, &QButtonGroup::idToggled, this,
            [this](int, bool) { cxSpinEdit1->setEnabled(RzCredit->isChecked()); });
    setPaymentChoice(0);
    cxTextEdit2->installEventFilter(this);
    setEnterChain(
        {cxTextEdit1, cxTextEdit4, cxTextEdit2, cxTextEdit3, RzCash, RzCredit, cxSpinEdit1, PreFactor_Date},
        false);
}

int Tb_PreFactor::paymentChoice() const
{
    return RzCredit->isChecked() ? 1 : 0;
}

void Tb_PreFactor::setPaymentChoice(int item)
{
    (item == 1 ? RzCredit : RzCash)->setChecked(true);
    cxSpinEdit1->setEnabled(item == 1);
}

void Tb_PreFactor::FormShow()
{
    setPaymentChoice(0);
    PreFactor_Date->setText(DateToSolarStr(QDate::currentDate().addDays(3)));
    cxTextEdit2->setFocus();
}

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

bool Tb_PreFactor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cxTextEdit2 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Up) {
        cxTextEdit1->setFocus();
        return true;
    }
    return ShareFormPage::eventFilter(watched, event);
}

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
    setObjectName(QStringLiteral("TB_SelectFactor"));
    auto* layout = new QVBoxLayout(this);
    auto* kinds = new QGridLayout;
    auto radio = [this](const QString& text, const QString& name) {
        auto* r = new QRadioButton(text, this);
        r->setObjectName(name);
        return r;
    };
    Rz_Kh = radio(QStringLiteral("خريد"), QStringLiteral("Rz_Kh"));
    Rz_BKh = radio(QStringLiteral("برگشت از خريد"), QStringLiteral("Rz_BKh"));
    Rz_BFo = radio(QStringLiteral("برگشت از فروش"), QStringLiteral("Rz_BFo"));
    Rz_Fo = radio(QStringLiteral("فروش"), QStringLiteral("Rz_Fo"));
    Rz_Kh->setChecked(true);
    kinds->addWidget(Rz_Kh, 0, 0);
    kinds->addWidget(Rz_BKh, 0, 1);
    kinds->addWidget(Rz_Fo, 1, 0);
    kinds->addWidget(Rz_BFo, 1, 1);
    NuFactor = textBox(this, QStringLiteral("NuFactor"), 0);
    NuFactor->setLayoutDirection(Qt::LeftToRight);
    NuFactor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), NuFactor));
    layout->addLayout(kinds);
    auto* fields = new QFormLayout;
    fields->addRow(caption(this, QStringLiteral("شماره فاكتور :")), NuFactor);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    setEnterChain({Rz_Kh, Rz_BKh, Rz_BFo, Rz_Fo, NuFactor});
}

void TB_SelectFactor::enterPressed(QWidget* from)
{
    if (from == NuFactor)
        acceptClick();
    else
        NuFactor->setFocus();
}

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

void TB_SelectFactor::acceptClick()
{
    if (NuFactor->text().isEmpty()) {
        refuse(QStringLiteral("لطفا شماره فاكتور مورد نظر خود را وارد كنيد "), NuFactor);
        return;
    }
    acceptForm();
}

// ---- Customer region --------------------------------------------------------------------------------

Tb_GuyRegion_NE::Tb_GuyRegion_NE(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(QStringLiteral("Tb_GuyRegion_NE"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        caption(this, QStringLiteral("ایجاد ناحیه بندي مسير مشتريان"), QStringLiteral("Panel_Region")));
    auto* fields = new QFormLayout;
    Cx_RName = textBox(this, QStringLiteral("Cx_RName"), 0);
    L_ParentRegion = new QComboBox(this);
    L_ParentRegion->setObjectName(QStringLiteral("L_ParentRegion"));
    E_RDsec = textBox(this, QStringLiteral("E_RDsec"), 0);
    fields->addRow(caption(this, QStringLiteral("نام ناحيه :")), Cx_RName);
    fields->addRow(caption(this, QStringLiteral("ناحيه بالاتر :")), L_ParentRegion);
    fields->addRow(caption(this, QStringLiteral("توضيحات :")), E_RDsec);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    setEnterChain({Cx_RName, L_ParentRegion, E_RDsec}, false);
    if (TMSConnection* connection = form.yearConnection()) {
        MSRegion = new TMSQuery(*connection, this);
        MSRegion->setObjectName(QStringLiteral("MSRegion"));
        MSRegion->setSqlText(QStringLiteral("select * From Guy_Region"));
    }
}

void Tb_GuyRegion_NE::FormShow()
{
    L_ParentRegion->clear();
    L_ParentRegion->addItem(QString(), QVariant());
    if (MSRegion) {
        MSRegion->close();
        MSRegion->open();
        for (MSRegion->first(); !MSRegion->eof(); MSRegion->next())
            L_ParentRegion->addItem(MSRegion->fieldByName(QStringLiteral("GR_Name")).asString(),
                                    MSRegion->fieldByName(QStringLiteral("GR_Id")).asInteger());
    }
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
    const int at = id.isNull() ? 0 : L_ParentRegion->findData(id.toInt());
    L_ParentRegion->setCurrentIndex(at < 0 ? 0 : at);
}

void Tb_GuyRegion_NE::acceptClick()
{
    if (Cx_RName->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("نام ناحيه را وارد نمائيد."), Cx_RName);
        return;
    }
    acceptForm();
}

// ---- Outlet stock-taking header ---------------------------------------------------------------------

Tb_StockTacking::Tb_StockTacking(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(QStringLiteral("tb_stocktacking"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    CX_StockDate = new ShareDateEdit(this);
    CX_StockDate->setObjectName(QStringLiteral("CX_StockDate"));
    Cx_StockNum = textBox(this, QStringLiteral("Cx_StockNum"), 9);
    Cx_StockNum->setLayoutDirection(Qt::LeftToRight);
    Cx_StockNum->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), Cx_StockNum));
    LookupAnbar = new QComboBox(this);
    LookupAnbar->setObjectName(QStringLiteral("LookupAnbar"));
    LookupAnbar->setLayoutDirection(Qt::RightToLeft);
    L_ACode = caption(this, {}, QStringLiteral("L_ACode"));
    Cx_WareHouseman1 = textBox(this, QStringLiteral("Cx_WareHouseman1"), 0);
    Cx_WareHouseman2 = textBox(this, QStringLiteral("Cx_WareHouseman2"), 0);
    fields->addRow(caption(this, QStringLiteral("تاريخ شروع :")), CX_StockDate);
    fields->addRow(caption(this, QStringLiteral("شماره انبارگرداني :")), Cx_StockNum);
    auto* warehouse = new QHBoxLayout;
    warehouse->addWidget(LookupAnbar, 1);
    warehouse->addWidget(L_ACode);
    fields->addRow(caption(this, QStringLiteral("انبار :")), warehouse);
    fields->addRow(caption(this, QStringLiteral("شمارشگر اول :")), Cx_WareHouseman1);
    fields->addRow(caption(this, QStringLiteral("شمارشگر دوم :")), Cx_WareHouseman2);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    connect(Cx_StockNum, &QLineEdit::textEdited, this, &Tb_StockTacking::Cx_StockNumChange);
    connect(LookupAnbar, &QComboBox::currentIndexChanged, this, &Tb_StockTacking::LookupAnbarChange);
    Cx_StockNum->installEventFilter(this);
    setEnterChain({CX_StockDate, Cx_StockNum, LookupAnbar, Cx_WareHouseman1, Cx_WareHouseman2});
    if (TMSConnection* connection = form.yearConnection()) {
        MSAnbar = new TMSQuery(*connection, this);
        MSAnbar->setObjectName(QStringLiteral("MSAnbar"));
        // The counted warehouses: codes from 900 up are the system's own, never counted.
        MSAnbar->setSqlText(
            QStringLiteral("SELECT A_Code, A_Name FROM AnbarId WHERE A_Code < '900' ORDER BY A_Code"));
    }
}

void Tb_StockTacking::FormShow()
{
    LookupAnbar->clear();
    LookupAnbar->addItem(QString(), QString());
    if (MSAnbar) {
        MSAnbar->close();
        MSAnbar->open();
        for (MSAnbar->first(); !MSAnbar->eof(); MSAnbar->next())
            LookupAnbar->addItem(MSAnbar->fieldByName(QStringLiteral("A_Name")).asString(),
                                 MSAnbar->fieldByName(QStringLiteral("A_Code")).asString());
    }
    LookupAnbar->setCurrentIndex(0);
    m_lastNumber = Cx_StockNum->text();
    CX_StockDate->setText(DateToSolarStr(QDate::currentDate()));
    CX_StockDate->setFocus();
}

void Tb_StockTacking::Cx_StockNumChange(const QString& text)
{
    if (text.toLongLong() < 0 || text == QLatin1String("-")) {
        ShowInfoMessage(QStringLiteral("شماره انبارگرداني نمي تواند کوچکتر از صفر باشد."));
        Cx_StockNum->setText(m_lastNumber);
        return;
    }
    m_lastNumber = text;
}

QString Tb_StockTacking::warehouseCode() const
{
    return LookupAnbar->currentData().toString();
}

void Tb_StockTacking::LookupAnbarChange()
{
    L_ACode->setText(warehouseCode());
}

void Tb_StockTacking::openWarehouseList()
{
    LookupAnbar->setFocus();
    if (LookupAnbar->isVisible())
        LookupAnbar->showPopup();
}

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
        refuse(QStringLiteral("تاريخ شروع انبارگرداني را صحيح وارد نمائيد."), CX_StockDate);
        return;
    }
    if (Cx_StockNum->text().toLongLong() <= 0) {
        refuse(QStringLiteral("شماره انبارگرداني را وارد نمائيد."), Cx_StockNum);
        return;
    }
    if (warehouseCode().isEmpty()) {
        ShowInfoMessage(QStringLiteral("انبار مورد نظر را جهت انبارگرداني انتخاب نمائيد."));
        openWarehouseList();
        return;
    }
    acceptForm();
}

// ---- Payroll element value --------------------------------------------------------------------------

Tb_EditPayrollAgent::Tb_EditPayrollAgent(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(QStringLiteral("Tb_EditPayrollAgent"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption(this, QStringLiteral("تغيير مقادير يک عامل حقوقي")));
    auto* fields = new QFormLayout;
    Lb_AgentName = caption(this, {}, QStringLiteral("Lb_AgentName"));
    Ed_AgentValue = new AmountEdit(this);
    Ed_AgentValue->setObjectName(QStringLiteral("Ed_AgentValue"));
    RzCheckBox1 = new QCheckBox(QStringLiteral("تعيين نام جايگزين :"), this);
    RzCheckBox1->setObjectName(QStringLiteral("RzCheckBox1"));
    Ed_AgentDesc = textBox(this, QStringLiteral("Ed_AgentDesc"), 0);
    Ed_AgentDesc->setEnabled(false);
    fields->addRow(caption(this, QStringLiteral("عامل :")), Lb_AgentName);
    fields->addRow(caption(this, QStringLiteral("مقدار :")), Ed_AgentValue);
    fields->addRow(RzCheckBox1, Ed_AgentDesc);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    connect(RzCheckBox1, &QCheckBox::toggled, Ed_AgentDesc, &QWidget::setEnabled);
    setEnterChain({Ed_AgentValue, RzCheckBox1, Ed_AgentDesc});
}

void Tb_EditPayrollAgent::FormShow()
{
    Ed_AgentValue->setFocus();
}

void Tb_EditPayrollAgent::acceptClick()
{
    if (Ed_AgentValue->value() <= Currency{}) {
        refuse(QStringLiteral("مقدار عامل نمي توان برابر يا کوچکتر از صفر باشد"), Ed_AgentValue);
        return;
    }
    acceptForm();
}

// ---- Production formula line ------------------------------------------------------------------------

Tb_DataOfFormula::Tb_DataOfFormula(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(QStringLiteral("Tb_DataOfFormula"));
    auto* layout = new QVBoxLayout(this);
    cxPage_Hazine = new QStackedWidget(this);
    cxPage_Hazine->setObjectName(QStringLiteral("cxPage_Hazine"));
    Tb_New = new QWidget(cxPage_Hazine);
    Tb_New->setObjectName(QStringLiteral("Tb_New"));
    auto* newLine = new QFormLayout(Tb_New);
    Cx_FHazine = new QDoubleSpinBox(Tb_New);
    Cx_FHazine->setObjectName(QStringLiteral("Cx_FHazine"));
    Cx_FHazine->setRange(0, 100);
    Cx_FHazine->setDecimals(2);
    Label56 = caption(Tb_New, QStringLiteral("درصد پيش فرض هزينه :"), QStringLiteral("Label56"));
    newLine->addRow(Label56, Cx_FHazine);
    Tb_Edit = new QWidget(cxPage_Hazine);
    Tb_Edit->setObjectName(QStringLiteral("Tb_Edit"));
    auto* editLine = new QFormLayout(Tb_Edit);
    Cx_HPrice = new AmountEdit(Tb_Edit);
    Cx_HPrice->setObjectName(QStringLiteral("Cx_HPrice"));
    editLine->addRow(caption(Tb_Edit, QStringLiteral("مبلغ :")), Cx_HPrice);
    cxPage_Hazine->addWidget(Tb_New);
    cxPage_Hazine->addWidget(Tb_Edit);
    Rz_FHazine = new QCheckBox(QStringLiteral("آيتم  مورد نظر در فرمول فعال است"), this);
    Rz_FHazine->setObjectName(QStringLiteral("Rz_FHazine"));
    Rz_FHazine->setChecked(true);
    Cx_FDesc = textBox(this, QStringLiteral("Cx_FDesc"), 0);
    layout->addWidget(cxPage_Hazine);
    layout->addWidget(Rz_FHazine);
    auto* fields = new QFormLayout;
    fields->addRow(caption(this, QStringLiteral("توضيحات :")), Cx_FDesc);
    layout->addLayout(fields);
    addButtons(layout);
    // Boxes of the inner page not shown are skipped, so one chain serves both.
    setEnterChain({Cx_FHazine, Cx_HPrice, Rz_FHazine, Cx_FDesc});
}

void Tb_DataOfFormula::enterPressed(QWidget* from)
{
    // A new line walks percentage, check box, description; an edited one amount, description.
    if (from == Cx_HPrice)
        Cx_FDesc->setFocus();
    else
        ShareFormPage::enterPressed(from);
}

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

void Tb_DataOfFormula::FormShow()
{
    (newLineShown() ? static_cast<QWidget*>(Cx_FHazine) : Cx_HPrice)->setFocus();
}

void Tb_DataOfFormula::acceptClick()
{
    acceptForm();
}

// ---- Commitment execution ---------------------------------------------------------------------------

Tb_FutureCommiment::Tb_FutureCommiment(TFShareForm& form) : ShareFormPage(form, PageIndex)
{
    setObjectName(QStringLiteral("Tb_FutureCommiment"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    Cx_RunDate = new ShareDateEdit(this);
    Cx_RunDate->setObjectName(QStringLiteral("Cx_RunDate"));
    // Empty, it shows the century of the Solar years in use ("14  /  /  "), so only the rest is typed.
    Cx_RunDate->setInputMask(QStringLiteral("0000/00/00; "));
    Cx_RunDate->setText(QStringLiteral("14"));
    Cx_FCDesc = textBox(this, QStringLiteral("Cx_FCDesc"), 0);
    fields->addRow(caption(this, QStringLiteral("تاريخ اجرا :")), Cx_RunDate);
    fields->addRow(caption(this, QStringLiteral("توضيحات :")), Cx_FCDesc);
    layout->addLayout(fields);
    layout->addStretch();
    addButtons(layout);
    setEnterChain({Cx_RunDate, Cx_FCDesc});
}

void Tb_FutureCommiment::FormShow()
{
    Cx_RunDate->setFocus();
}

void Tb_FutureCommiment::acceptClick()
{
    acceptForm();
}
