#include "UCloseShift.h"

#include "PosGrids.h"
#include "U_Tasvie.h"

#include "core/base/Currency.h"
#include "core/base/SolarDate.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "core/ui/UShareForm.h"
#include "server/pos/CashierShifts.h"
#include "server/pos/ShiftClosing.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

const QString kCloseShiftForm = u"FCloseShift"_s;

QString amountText(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().formatGrouped();
    return Currency::fromRaw(v.toLongLong()).formatGrouped();
}

QDate closeShiftToday()
{
    return FDM2 && FDM2->ServerDate.isValid() ? FDM2->ServerDate.date() : QDate::currentDate();
}

} // namespace

TFCloseShift::TFCloseShift(QWidget* parent) : QWidget(parent)
{
    setObjectName(kCloseShiftForm);
    setWindowTitle(u"بستن شيفت"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"تاريخ :"_s, this));
    E_Date = new ShareDateEdit(this);
    E_Date->setObjectName(u"E_Date"_s);
    E_Date->setMaximumWidth(110);
    connect(E_Date, &QLineEdit::returnPressed, this, &TFCloseShift::LoadDay);
    bar->addWidget(E_Date);
    const struct {
        const char* caption;
        void (TFCloseShift::*action)();
    } actions[] = {
        {"اختتام و تسویه ", &TFCloseShift::CloseStationClick},
        {"بستن شيفت بصورت کامل", &TFCloseShift::CloseShiftClick},
    };
    for (const auto& a : actions) {
        auto* b = new QPushButton(QString::fromUtf8(a.caption), this);
        connect(b, &QPushButton::clicked, this, a.action);
        bar->addWidget(b);
    }
    Chk_Auto = new QCheckBox(u"بروزرساني خودکار"_s, this);
    bar->addWidget(Chk_Auto);
    auto* exit = new QPushButton(u"بازگشت   Esc"_s, this);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    bar->addWidget(exit);
    bar->addStretch();
    layout->addLayout(bar);

    MsShift = new gridkit::PickerRows({{u"نام نوبت"_s, u"PS_DName"_s},
                                       {u"کد"_s, u"PSh_Code"_s},
                                       {u"تاريخ ايجاد"_s, u"OpentAtDate"_s},
                                       {u"تاريخ بستن شيفت"_s, u"CloseAtDate"_s}},
                                      this);
    ShiftGrid = posgrid::makeGrid(this, u"GridShift"_s, MsShift);
    ShiftGrid->setMaximumHeight(140);
    connect(ShiftGrid, &QTableView::doubleClicked, this, [this] {
        Chk_Auto->setChecked(false);
        LoadDashboard();
    });
    layout->addWidget(ShiftGrid);

    MSRep = new gridkit::PickerRows({{u"ايستگاه"_s, u"Ch_Name"_s},
                                     {u"صندوقدار"_s, u"Chr_Famil"_s},
                                     {u"تعداد"_s, u"_FoCount"_s},
                                     {u"جمع فروش"_s, u"Tot_Fo"_s},
                                     {u"تعداد"_s, u"_BFOCount"_s},
                                     {u"جمع برگشتي"_s, u"Tot_Bfo"_s},
                                     {u"دريافت نقدي"_s, u"Tot_Naghd"_s},
                                     {u"دريافت مدتي"_s, u"Tot_Cheqe"_s},
                                     {u"بدهکاران"_s, u"Bedeh"_s}},
                                    this);
    Grid = posgrid::makeGrid(this, u"cxGrid1"_s, MSRep);
    Grid->horizontalHeader()->setStretchLastSection(true);
    gridkit::applyCurrentGridStyle(*this);
    layout->addWidget(Grid, 1);
    resize(1000, 560);

    // Auto refresh: a countdown of CxTime seconds, the dashboard read again at zero.
    Timer = new QTimer(this);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, [this] {
        if (--CxTime > 0)
            return;
        CxTime = 60;
        LoadDashboard();
    });
    connect(Chk_Auto, &QCheckBox::toggled, this, [this](bool on) {
        CxTime = 60;
        if (on)
            Timer->start();
        else
            Timer->stop();
    });

    E_Date->setText(DateToSolarStr(closeShiftToday()));
    LoadDay();
}

int TFCloseShift::currentShift() const
{
    return posgrid::currentValue(ShiftGrid, u"PSh_ID"_s).toInt();
}

void TFCloseShift::LoadDay()
{
    if (!IsValidSolarDate(E_Date->dateText())) {
        ShowInfoMessage(u"تاريخ را بدرستي انتخاب نمائيد."_s);
        E_Date->setText(DateToSolarStr(closeShiftToday()));
        E_Date->setFocus();
        return;
    }
    const QString day = SolarStrToDate(E_Date->dateText()).date().toString(u"yyyy-MM-dd 00:00:00"_s);
    posgrid::reload(
        ShiftGrid, MsShift, u"PSh_ID"_s,
        posgrid::openList(shiftListSql(ShiftState::All, true), {{u"From"_s, day}, {u"To"_s, day}}));
    if (MsShift->rows().isEmpty())
        return;
    Chk_Auto->setChecked(false);
    LoadDashboard();
}

void TFCloseShift::LoadDashboard()
{
    posgrid::reload(Grid, MSRep, u"Cash_Code"_s,
                    posgrid::openList(shiftDashboardSql(), {{u"S"_s, currentShift()}}));
}

void TFCloseShift::OpenSettlement(const QString& station, const QString& cashier)
{
    TF_Tasvie dialog(this, currentShift(), cashier, station);
    dialog.Cx_TotPrice->setText(amountText(posgrid::currentValue(Grid, u"Tot_Fo"_s)));
    dialog.Cx_Mande->setText(amountText(posgrid::currentValue(Grid, u"Bedeh"_s)));
    dialog.InitForm();
    ModalRunner::exec(dialog);
    LoadDashboard();
}

void TFCloseShift::CloseStationClick()
{
    const QString station = posgrid::currentValue(Grid, u"Cash_Code"_s).toString();
    const QString cashier = posgrid::currentValue(Grid, u"Cashier_Code"_s).toString();
    if (station.isEmpty() && cashier.isEmpty())
        return;
    // Settled already: the dashboard's own state says so (a fresh closing row is no settlement).
    if (posgrid::currentValue(Grid, u"_Close"_s).toString() == u"Ghatee"_s) {
        ShowInfoMessage(u"براي اين صندوق و صندوقدار در شيفت مورد نظر تاريخ اختتاميه صادر شده است."_s);
        return;
    }
    const QVariantMap who{{u"S"_s, currentShift()}, {u"Ch"_s, station}, {u"Chr"_s, cashier}};
    const bool tillClosed = !posgrid::openList(uR"sql(SELECT 1 FROM Pos_ShiftVajh WHERE PSh_HID = :S
        AND Ch_Code = :Ch AND Chr_Code = :Chr LIMIT 1)sql"_s,
                                               who)
                                 .isEmpty();
    if (!tillClosed &&
        AskMessage(u"اختتامیه ایستگاه فروش، توسط صندوقدار صادر نشده است"_s + u'\n' +
                       u"در صورت ادامه کار ٍ صندوقدار دیگر قادر به ادامه صدور فاکتور نخواهد بود."_s + u'\n' +
                       u" آیا مایل به  ادامه کار هستید؟"_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    const auto outcome = CallServer<>(
        {kCloseShiftForm,
         u"Close_Cash"_s,
         {{u"PSh_ID"_s, currentShift()},
          {u"Chr_Code"_s, cashier},
          {u"Ch_Code"_s, station},
          {u"SayByCashier"_s, QVariant()}},
         [](const engine::EngineError& e) { return u"DB__err in Close_Cash : "_s + e.serverMessage(); }},
        {{{CashAlreadySettled, u"برای این صندوق قبلاً اختتامیه صادر شده است"_s},
          {CashCloseFailed, u"اختتامیه ایستگاه فروش با مشکل مواجه شد."_s}},
         u"اختتامیه ایستگاه فروش با مشکل مواجه شد."_s + u'\n' + u"RETURN_VALUE : %1"_s});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    if (outcome.returnValue() != CashClosed)
        return;
    if (AskMessage(
            u"عملیات اختتام صندوق به درستی انجام شد"_s + u'\n' +
                u"آیا مایل هستید هماکنون عملیات مربوط به دریافت وجه صندوقدار و صدور سند حسابداری را انجام دهید؟"_s,
            MsgConfirmation, MbYesNo) == MrYes)
        OpenSettlement(station, cashier);
}

void TFCloseShift::CloseShiftClick()
{
    if (MSRep->rows().isEmpty())
        return;
    if (!posgrid::currentValue(ShiftGrid, u"CloseAtDate"_s).toString().trimmed().isEmpty())
        return ShowInfoMessage(u"اين شيفت قبلا بسته شده است."_s);
    if (AskMessage(
            u"توجه نمایید پس از بسته شدن شیفت دیگر هیچکدام از صندوقهای فروش شما در این شیفت کاری تمی توانند عملیات فروش را انجام دهند"_s +
                u'\n' + u"آيا مطمئن به بستن شيفت مي باشيد ؟"_s,
            MsgConfirmation, MbYesNo) != MrYes)
        return;
    const auto outcome = CallServer<>({kCloseShiftForm, u"Close_PosShift"_s, {{u"PSh_ID"_s, currentShift()}}},
                                      {{}, QString(), [](int code) { return code == PosShiftClosedNow; }});
    if (outcome.failed() || outcome.abandoned) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    switch (outcome.returnValue()) {
    case PosShiftClosedNow:
        ShowInfoMessage(u"بستن شيفت با موفقيت انجام شد."_s);
        LoadDay();
        return;
    case PosShiftAlreadyClosed:
        return ShowInfoMessage(u"اين شيفت قبلا بسته شده است."_s);
    case PosShiftStationOpen: {
        const QString station = outcome.output(u"Ch_Code"_s).toString();
        const QString cashier = outcome.output(u"Chr_Code"_s).toString();
        QString stationName = station, cashierName = cashier;
        for (int r = 0; r < int(MSRep->rows().rowCount()); ++r) {
            const engine::Row& row = MSRep->rows().rows[r];
            if (row[0].toString() == station && row[2].toString() == cashier) {
                stationName = row[1].toString();
                cashierName = row[3].toString();
                Grid->selectRow(r);
            }
        }
        return ShowInfoMessage(u"سند اختتاميه کارکرد مربوط به "_s + u"\n\n"_s + u" صندوق: "_s + stationName +
                               u'\n' + u"صندوقدار: "_s + cashierName + u"\n\n"_s +
                               u"صادر نشده است. امکان بستن شيفت وجود ندارد"_s);
    }
    default:
        return;
    }
}

void TFCloseShift::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F6:
        return LoadDay();
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
