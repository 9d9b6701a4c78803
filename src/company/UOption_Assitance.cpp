#include "UOption_Assitance.h"

#include "core/data/UDM0.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

using S = server::company::XmanSettings;

struct RowSpec {
    const char* column;
    const char* caption;
    bool S::*flag;
    int S::*days;
};

// In the order the panel shows them.
const RowSpec kRowSpecs[] = {
    {"A_Fix_Sanad", "در شروع هر روز، اگر سند روز قبل قطعي نشده باشد يادآوري کن", &S::A_Fix_Sanad, nullptr},
    {"NotBalanceSanadIsExists", "در شروع هر روز، اگر سند ناتراز وجود دارد هشدار بده",
     &S::NotBalanceSanadIsExists, nullptr},
    {"A_PCheqe", "چک هاي پرداختي که تا اين تعداد روز آينده سررسيد مي شوند", &S::A_PCheqe, &S::PCheqeDate},
    {"A_DCheqe", "چک هاي دريافتي که تا اين تعداد روز آينده سررسيد مي شوند", &S::A_DCheqe, &S::DCheqeDate},
    {"A_Inflow", "چک هاي در جريان وصول که اين تعداد روز از سررسيد آنها گذشته است", &S::A_Inflow,
     &S::InFlowDate},
    {"A_BackUp", "اگر اين تعداد روز از آخرين پشتيبان گيري گذشته باشد", &S::A_BackUp, &S::BackUpDate},
    {"A_NotLiquiFactor", "فاکتورهاي تسويه نشده اي که تاريخ تسويه آنها گذشته است", &S::A_NotLiquiFactor,
     nullptr},
    {"A_AlertNegativeChach", "منفي شدن مانده بانک يا صندوق", &S::A_AlertNegativeChach, nullptr},
    {"A_AlertKalaMaxMin", "کالاهايي که موجودي آنها از حد مينيمم کمتر يا از حد ماکزيمم بيشتر است",
     &S::A_AlertKalaMaxMin, nullptr},
    {"A_GHest", "اقساط دريافتي تا اين تعداد روز آينده", &S::A_GHest, &S::GhestDate},
    {"A_FutureCommiment", "تعهدات تا اين تعداد روز آينده", &S::A_FutureCommiment, &S::FutureCommimentDate},
    {"A_Loan", "اقساط پرداختي تا اين تعداد روز آينده", &S::A_Loan, &S::LoanDate},
    {"A_SmsOnBD", "اشخاصي که تا اين تعداد روز آينده تولد آنهاست", &S::A_SmsOnBD, &S::SmsOnBDDate},
    {"A_ExistsInvoiceToSendForTax", "فاکتورهاي ارسال نشده به سامانه موديان، اين تعداد روز پيش از مهلت ارسال",
     &S::A_ExistsInvoiceToSendForTax, &S::NotSendToTax_DayNum},
};

} // namespace

TFOption_Assitance::TFOption_Assitance(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FOption_Assitance"_s);
    setWindowTitle(u"تنظيمات دستيار برنامه"_s);
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* outer = new QVBoxLayout(this);

    PageControl = new QTabWidget(this);
    TsCharacter = new QWidget;
    TsCharacter->setObjectName(u"TsCharacter"_s);
    TsSettings = new QWidget;
    TsSettings->setObjectName(u"TsSettings"_s);
    PageControl->addTab(TsCharacter, u"انتخاب شخصيت دستيار برنامه"_s);
    PageControl->addTab(TsSettings, u"تنظيمات دستيار برنامه"_s);
    outer->addWidget(PageControl);

    // The character page offers one character and no action.
    auto* characterPage = new QVBoxLayout(TsCharacter);
    PnlCharacter = new QWidget(TsCharacter);
    auto* characterBox = new QVBoxLayout(PnlCharacter);
    auto* character = new QRadioButton(u"آقاي ايکس"_s, PnlCharacter);
    character->setChecked(true);
    characterBox->addWidget(character);
    characterBox->addStretch();
    characterPage->addWidget(PnlCharacter);

    auto* settings = new QVBoxLayout(TsSettings);
    auto* question = new QHBoxLayout;
    question->addWidget(new QLabel(u"  آيا ميخواهيد آقاي ايکس فعال باشد؟"_s, TsSettings));
    RbYes = new QRadioButton(u"حتــــــــــــــــــــــماً"_s, TsSettings);
    RbNo = new QRadioButton(u"اصــــــــــــــــــــــــلاً"_s, TsSettings);
    auto* answers = new QButtonGroup(this);
    answers->addButton(RbYes);
    answers->addButton(RbNo);
    question->addWidget(RbYes);
    question->addWidget(RbNo);
    question->addStretch();
    settings->addLayout(question);

    PnlAlerts = new QWidget(TsSettings);
    PnlAlerts->setObjectName(u"PnlAlerts"_s);
    auto* grid = new QGridLayout(PnlAlerts);
    int line = 0;
    for (const RowSpec& spec : kRowSpecs) {
        Row row{spec.column, spec.flag, spec.days};
        row.box = new QCheckBox(QString::fromUtf8(spec.caption), PnlAlerts);
        row.box->setObjectName(u"Cb_"_s + QLatin1String(spec.column));
        grid->addWidget(row.box, line, 0);
        if (spec.days) {
            row.count = new QSpinBox(PnlAlerts);
            row.count->setObjectName(u"Se_"_s + QLatin1String(spec.column));
            row.count->setRange(1, 50);
            row.count->setValue(1);
            grid->addWidget(row.count, line, 1);
            connect(row.box, &QCheckBox::toggled, this, &TFOption_Assitance::ApplyEnabling);
        }
        m_rows.push_back(row);
        ++line;
    }
    CbShowDayDocuments =
        new QCheckBox(u"در شروع برنامه ليست اسناد دريافتي روز را به من نشون بده"_s, PnlAlerts);
    grid->addWidget(CbShowDayDocuments, line, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    settings->addWidget(PnlAlerts);
    settings->addStretch();
    connect(RbYes, &QRadioButton::toggled, this, &TFOption_Assitance::ApplyEnabling);

    auto* buttons = new QHBoxLayout;
    B_Apply = new QPushButton(u"اعمال تغييرات"_s, this);
    B_Cancel = new QPushButton(u"لغو تغييرات"_s, this);
    B_Return = new QPushButton(u"بازگشت  Esc"_s, this);
    for (QPushButton* b : {B_Apply, B_Cancel, B_Return}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    outer->addLayout(buttons);
    connect(B_Apply, &QPushButton::clicked, this, &TFOption_Assitance::B_ApplyClick);
    connect(B_Cancel, &QPushButton::clicked, this, &TFOption_Assitance::B_CancelClick);
    connect(B_Return, &QPushButton::clicked, this, &TFOption_Assitance::B_ReturnClick);
    // Loading happens whenever the settings page becomes the active one.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl->currentWidget() == TsSettings)
            LoadSettings();
    });
    PageControl->blockSignals(true);
    PageControl->setCurrentWidget(TsSettings);
    PageControl->blockSignals(false);
}

TFOption_Assitance::~TFOption_Assitance() = default;

QCheckBox* TFOption_Assitance::switchOf(const QString& column) const
{
    for (const Row& r : m_rows)
        if (column == QLatin1String(r.column))
            return r.box;
    return nullptr;
}

QSpinBox* TFOption_Assitance::daysOf(const QString& column) const
{
    for (const Row& r : m_rows)
        if (column == QLatin1String(r.column))
            return r.count;
    return nullptr;
}

void TFOption_Assitance::LoadSettings()
{
    if (!FDM2)
        return;
    FDM2->RefreshXman();
    const S& s = FDM2->XmanOptions;
    (s.Activate ? RbYes : RbNo)->setChecked(true);
    for (const Row& r : m_rows) {
        const QSignalBlocker quiet(r.box);
        r.box->setChecked(s.*r.flag);
        if (r.count)
            r.count->setValue(s.*r.days);
    }
    ApplyEnabling();
}

void TFOption_Assitance::ApplyEnabling()
{
    const bool active = RbYes->isChecked();
    for (QWidget* w : PnlAlerts->findChildren<QWidget*>())
        w->setEnabled(active);
    for (QWidget* w : PnlCharacter->findChildren<QWidget*>())
        w->setEnabled(active);
    if (!active)
        return;
    if (EditionIs(u"OUTLET"_s))
        switchOf(u"A_AlertKalaMaxMin"_s)->setEnabled(false);
    for (const Row& r : m_rows)
        if (r.count && r.flag != &S::A_SmsOnBD)
            r.count->setEnabled(r.box->isChecked());
}

void TFOption_Assitance::B_ApplyClick()
{
    if (!FDM2)
        return;
    // Disabled switches keep the value they were loaded with, so a "no" leaves every alert as it was.
    S s = FDM2->XmanOptions;
    s.Activate = RbYes->isChecked();
    for (const Row& r : m_rows) {
        s.*r.flag = r.box->isChecked();
        if (r.count)
            s.*r.days = r.count->value();
    }
    try {
        FDM2->PostXman(s);
    } catch (const std::exception& e) {
        AppEventsException(e);
        return;
    }
    ShowInfoMessage(u"تغييرات مورد نظر به درستي اعمال شد"_s);
    LoadSettings();
}

void TFOption_Assitance::B_CancelClick()
{
    LoadSettings();
}

void TFOption_Assitance::B_ReturnClick()
{
    close();
}

void TFOption_Assitance::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (PageControl->currentWidget() == TsSettings)
        LoadSettings();
}

void TFOption_Assitance::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        B_ReturnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
