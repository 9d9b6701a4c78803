#include "UCashierSignIn.h"

#include "UDM_POS.h"

#include "base/UserNames.h"
#include "core/data/OptionReaders.h"
#include "core/data/PosStation.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM0.h"
#include "core/data/UDM2.h"
#include "core/platform/ComputerName.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/MdiHost.h"
#include "core/ui/ModalRunner.h"
#include "server/pos/CashierSignIn.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace server::pos;

namespace
{

const QString kCashierSignInForm = u"FCashierSignIn"_s;
const QString kTillClass = u"TFTillery_NE"_s;
const QString kTillInstance = u"FTillery_NE"_s;
const QString kOnlyAtTheTill = u"ورود صندوقدار فقط در نسخه هاي صندوق فروشگاهي امکان پذير است"_s;

const Refusals<> kSignInRefusals{
    {{SignInUnknownStation, u"اين کامپيوتر به عنوان صندوق فروشگاهي تعريف نشده است"_s},
     // The login's own words: nothing tells whether the name or the password was wrong.
     {SignInWrongPassword, u"اطلاعات داده شده اشتباه مي باشد!!!"_s},
     {SignInCashierInactive, u"صندوقدار محترم شما در حال حاضر به صورت غير فعال معرفي شده ايد"_s},
     {SignInNoShift, u"براي امروز شيفت کاري باز وجود ندارد"_s},
     {SignInNotAssigned, u"در شيفت هاي باز امروز براي شما در اين صندوق نوبت کاري تعيين نشده است"_s}},
    u"خطا در ورود صندوقدار (%1)"_s,
    [](int code) { return code == CashierSignedIn; },
};

MdiHost* mdiHost()
{
    bool ok = false;
    return MdiHostHook.published() ? MdiHostHook.call(ok) : nullptr;
}

// The context of the accepted sign-in in the chosen shift.
std::unique_ptr<TFDM_POS> contextOf(const CallOutcome& signIn, int shiftRow)
{
    auto c = std::make_unique<TFDM_POS>();
    const engine::ResultSet& shifts = signIn.rows();
    c->PosShiftID = shifts.value(shiftRow, u"PSh_ID"_s).toInt();
    c->PosShiftEndTime = shifts.value(shiftRow, u"Ps_TaTime"_s).toString().trimmed();
    c->PosCashierCode = signIn.output(u"Chr_Code"_s).toString();
    c->PosCashierName =
        (signIn.output(u"Chr_Name"_s).toString() + u' ' + signIn.output(u"Chr_Famil"_s).toString()).trimmed();
    c->PosStationCode = signIn.output(u"Ch_Code"_s).toString();
    c->PosStationName = signIn.output(u"Ch_Name"_s).toString();
    c->PosDefaultAnbar = signIn.output(u"Defult_A_Code"_s).toString();
    c->PosDefaultCustomer = signIn.output(u"Defult_G_Code"_s).toString();
    c->PosPrinter1Name = signIn.output(u"P1_Name"_s).toString();
    c->PosPrinter1Report = signIn.output(u"P1_FileName"_s).toString();
    c->PosPrinter1Copies = quint8(qBound(0, signIn.output(u"P1_Qty"_s).toInt(), 255));
    c->PosPrinter2Name = signIn.output(u"P2_Name"_s).toString();
    c->PosPrinter2Report = signIn.output(u"P2_FileName"_s).toString();
    c->PosPrinter2Copies = quint8(qBound(0, signIn.output(u"P2_Qty"_s).toInt(), 255));
    c->PosPrintHeader = CoOptions.Co_HeaderV;
    // The main form's design switch, as it stands when the cashier signs in.
    c->PosDesignReports = report::ReportDesignMode;
    c->PosAccess = PosAccessFromCapability(signIn.output(u"ChrG_Capability"_s).toString());
    return c;
}

// The row of the shift to work in: the only one, or the cashier's choice; -1 when the choice was cancelled.
int chosenShift(const engine::ResultSet& shifts, QWidget* owner)
{
    if (shifts.rowCount() == 1)
        return 0;
    TFCashierShiftChoice choice(shifts, owner);
    if (ModalRunner::exec(choice) != QDialog::Accepted)
        return -1;
    return choice.L_Shifts->currentRow();
}

} // namespace

TFCashierShiftChoice::TFCashierShiftChoice(const engine::ResultSet& shifts, QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FCashierShiftChoice"_s);
    setWindowTitle(u"انتخاب شيفت کاري"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"شيفت کاري خود را انتخاب نماييد :"_s, this));
    L_Shifts = new QListWidget(this);
    L_Shifts->setObjectName(u"L_Shifts"_s);
    for (int r = 0; r < shifts.rowCount(); ++r)
        L_Shifts->addItem(u"%1  (%2 تا %3)  %4"_s.arg(
            shifts.value(r, u"PS_DName"_s).toString(), shifts.value(r, u"PS_AzTime"_s).toString(),
            shifts.value(r, u"Ps_TaTime"_s).toString(), shifts.value(r, u"ShiftDate"_s).toString()));
    L_Shifts->setCurrentRow(0);
    layout->addWidget(L_Shifts);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(u"قبول"_s, QDialogButtonBox::AcceptRole);
    buttons->addButton(u"بازگشت"_s, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(L_Shifts, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
}

TFCashierSignIn::TFCashierSignIn(QWidget* parent) : QDialog(parent)
{
    setObjectName(kCashierSignInForm);
    setWindowTitle(u"ورود صندوقدار"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    L_Current = new QLabel(this);
    L_Current->setObjectName(u"L_Current"_s);
    layout->addWidget(L_Current);
    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(u"نام کاربري :"_s, this), 0, 0);
    E_UserName = new QLineEdit(this);
    E_UserName->setObjectName(u"E_UserName"_s);
    boxes->addWidget(E_UserName, 0, 1);
    boxes->addWidget(new QLabel(u"کلمه عبور :"_s, this), 1, 0);
    E_Password = new QLineEdit(this);
    E_Password->setObjectName(u"E_Password"_s);
    E_Password->setEchoMode(QLineEdit::Password);
    boxes->addWidget(E_Password, 1, 1);
    layout->addLayout(boxes);
    auto* row = new QHBoxLayout;
    B_Vorod = new QPushButton(u"ورود"_s, this);
    B_Vorod->setObjectName(u"B_Vorod"_s);
    B_Vorod->setDefault(true);
    B_SignOut = new QPushButton(u"خروج صندوقدار"_s, this);
    B_SignOut->setObjectName(u"B_SignOut"_s);
    B_Cancel = new QPushButton(u"انصراف"_s, this);
    B_Cancel->setObjectName(u"B_Cancel"_s);
    row->addWidget(B_Vorod);
    row->addWidget(B_SignOut);
    row->addStretch();
    row->addWidget(B_Cancel);
    layout->addLayout(row);
    // A database error ends the action at the button and goes to the application's handler.
    connect(B_Vorod, &QPushButton::clicked, this, [this] {
        try {
            B_VorodClick();
        } catch (const std::exception& e) {
            AppEventsException(e);
        }
    });
    connect(B_SignOut, &QPushButton::clicked, this, [this] {
        try {
            B_SignOutClick();
        } catch (const std::exception& e) {
            AppEventsException(e);
        }
    });
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    showCurrentCashier();
    if (!CounterSaleEdition()) {
        // Only a till signs a cashier in; elsewhere the dialog says so and offers nothing else.
        L_Current->setText(kOnlyAtTheTill);
        L_Current->setVisible(true);
        for (QWidget* w : std::initializer_list<QWidget*>{E_UserName, E_Password, B_Vorod, B_SignOut})
            w->setEnabled(false);
    }
}

void TFCashierSignIn::showCurrentCashier()
{
    B_SignOut->setEnabled(FDM_POS != nullptr);
    L_Current->setText(
        FDM_POS ? u"صندوقدار فعلي : %1 - صندوق : %2"_s.arg(FDM_POS->PosCashierName, FDM_POS->PosStationName)
                : QString());
    L_Current->setVisible(FDM_POS != nullptr);
}

bool TFCashierSignIn::B_VorodClick()
{
    if (!CounterSaleEdition()) {
        ShowInfoMessage(kOnlyAtTheTill);
        return false;
    }
    const QString name = E_UserName->text().trimmed();
    if (name.isEmpty()) {
        ShowInfoMessage(u"نام کاربر وارد کنيد"_s);
        E_UserName->setFocus();
        return false;
    }
    if (E_Password->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"رمز ورود کاربر وارد کنيد"_s);
        E_Password->setFocus();
        return false;
    }
    // Stored as the cashier dialog stores it: the trimmed name under the installation's cipher.
    const auto signIn = CallServer({kCashierSignInForm,
                                    u"Pos_CashierSignIn;1"_s,
                                    {{u"PcName"_s, platform::computerName()},
                                     {u"Chr_Username"_s, EncipherUserName(name)},
                                     {u"EnteredPass"_s, E_Password->text().trimmed()}}},
                                   kSignInRefusals);
    E_Password->clear();
    if (!signIn.succeeded()) {
        if (!signIn.text.isEmpty())
            ShowInfoMessage(signIn.text);
        E_UserName->setFocus();
        return false;
    }
    const int row = chosenShift(signIn.rows(), this);
    if (row < 0)
        return false;

    std::unique_ptr<TFDM_POS> context = contextOf(signIn, row);
    qint16 status = 0;
    int previous = 0;
    if (!context->CanWorkInShift(status, previous))
        return false;
    // A cashier signed in before leaves first; his open till may refuse to close.
    if (FDM_POS && !B_SignOutClick())
        return false;
    context->setParent(QCoreApplication::instance());
    FDM_POS = context.release();
    ThisPosStationCode = FDM_POS->PosStationCode;
    showCurrentCashier();
    accept();
    OpenTillInSaleMode();
    return true;
}

bool TFCashierSignIn::B_SignOutClick()
{
    if (MdiHost* host = mdiHost())
        if (QWidget* till = host->find(kTillInstance))
            if (!till->close())
                return false;
    ClearCashierContext();
    showCurrentCashier();
    return true;
}

bool CounterSaleEdition()
{
    return EditionIs(u"TILLERY"_s) || EditionIs(u"VXPOS"_s);
}

void OpenTillInSaleMode()
{
    if (!FDM_POS)
        return;
    if (!FDM_POS->PosAccess.CanSell) {
        ShowInfoMessage(u"صندوقدار محترم شما مجوز ثبت فاكتور فروش را نداريد"_s);
        return;
    }
    MdiHost* host = mdiHost();
    if (host)
        if (QWidget* open = host->find(kTillInstance)) {
            // A till closed before keeps its window without a sale: it starts the cashier's sale again.
            open->setProperty("SaleMode", true);
            host->bringForward(open);
            return;
        }
    QWidget* till = CreateFormOrSayUnavailable(kTillClass, host ? host->mainForm() : nullptr);
    if (!till)
        return;
    till->setProperty("SaleMode", true);
    if (host) {
        host->add(till);
        host->show(till);
    } else {
        till->show();
    }
}
