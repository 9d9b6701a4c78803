#include "UDirectSabteInSanad.h"

#include "DirectPostingCommon.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormVoucher.h"
#include "server/accounts/DirectPostings.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

using namespace accounts;

namespace
{

namespace sa = server::accounts;

const QString kDirectFormName = u"FDirectSabteInSanad"_s;

// The seven page commands, by kind.
struct DirectCommand {
    const char* button;
    int key; // Ctrl + this digit
    const char* title;
    AccessToAmaliat TAccess::*right;
    int help;
};
const DirectCommand kDirectCommands[kDirectKindCount] = {
    {"ثبت هزينه Ctrl+1", 1, "ثبت هزينه", &TAccess::FR_Direct_Hazineh, 171010},
    {"ثبت درآمد Ctrl+2", 2, "ثبت درآمد", &TAccess::FR_Direct_Daramad, 171011},
    {"انتقال وجه از صندوق به بانک Ctrl+3", 3, "انتقال وجه از صندوق به بانك", &TAccess::F_SabtS2B, 171012},
    {"انتقال وجه از بانک به بانک Ctrl+5", 5, "انتقال وجه از بانك به بانك", &TAccess::F_SabtB2B, 1710},
    {"انتقال وجه از بانک به صندوق Ctrl+4", 4, "انتقال وجه از بانك به صندوق", &TAccess::F_SabtB2S, 1710},
    {"انتقال وجه از صندوق به صندوق  Ctrl+6", 6, "انتقال وجه از صندوق به صندوق", &TAccess::F_SabtS2S, 1710},
    {"انتقال وجه بين حسابها Ctrl+7", 7, "انتقال وجه بين حساب ها", &TAccess::F_SabtH2H, 171013},
};
// The toolbar's order: Ctrl+1 .. Ctrl+7.
const KindOfFormDirectSabtInSanad kDirectToolbarOrder[kDirectKindCount] = {
    Fs_Hazineh, Fs_Daramad, Fs_VarizS2B, Fs_VarizB2S, Fs_VarizB2B, Fs_VarizS2S, FS_Hesab};

} // namespace

TFDirectSabteInSanad::TFDirectSabteInSanad(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TFDirectSabteInSanad(connection, userCode, owner, Role::Entry)
{
}

TFDirectSabteInSanad::TFDirectSabteInSanad(TMSConnection* connection, const QString& userCode, QWidget* owner,
                                           Role role)
    : QWidget(owner), m_connection(connection), m_userCode(userCode), m_role(role)
{
    const bool entry = role == Role::Entry;
    setObjectName(entry ? kDirectFormName : u"FDirectSabteInSanad_NE"_s);
    setWindowTitle(entry ? u"عمليات حسابداري خودکار"_s : u"اصلاح عمليات حسابداري خودکار"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    m_context.connection = connection;
    m_context.userCode = userCode;
    m_context.mode = entry ? DirectPageMode::entry() : DirectPageMode::editor();

    auto* root = new QVBoxLayout(this);
    // Two rows of commands: seven in one row clip their captions on a narrow screen. The editor's kind is
    // fixed by its opener.
    auto* toolbar = new QGridLayout;
    for (int i = 0; entry && i < kDirectKindCount; ++i) {
        const KindOfFormDirectSabtInSanad kind = kDirectToolbarOrder[i];
        const DirectCommand& c = kDirectCommands[kind];
        auto* b = new QToolButton(this);
        b->setObjectName(u"Rz%1"_s.arg(kind == Fs_VarizB2S ? 5 : kind == Fs_VarizB2B ? 4 : c.key));
        b->setText(QString::fromUtf8(c.button));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        toolbar->addWidget(b, i / 4, i % 4);
        Rz[kind] = b;
        connect(b, &QToolButton::clicked, this, [this, kind] { OpenPage(kind); });
        const auto key = Qt::Key(Qt::Key_0 + c.key);
        addFormShortcut(this, QKeySequence(Qt::CTRL | key), [this, kind] { OpenPage(kind); });
        addFormShortcut(this, QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key)),
                        [this, kind] { OpenPage(kind); });
    }
    root->addLayout(toolbar);
    Label8 = new QLabel(this);
    Label8->setObjectName(u"Label8"_s);
    Label8->setAlignment(Qt::AlignCenter);
    root->addWidget(Label8);

    PopupMenu1 = new QMenu(this);
    N2 = PopupMenu1->addAction(u"ثبت همراه با چاپ    Ctrl+P"_s);
    N2->setObjectName(u"N2"_s);
    connect(N2, &QAction::triggered, this, [this] { PostAndPrint(); });
    if (entry) {
        N1 = PopupMenu1->addAction(u"ثبت  در شماره سند مورد نظر  "_s);
        N1->setObjectName(u"N1"_s);
        connect(N1, &QAction::triggered, this, [this] { PostIntoChosenVoucher(); });
    }

    Pages = new QStackedWidget(this);
    Tb_Main = new QWidget(Pages);
    Tb_Main->setObjectName(u"Tb_Main"_s);
    auto* mainLayout = new QVBoxLayout(Tb_Main);
    auto* caption = new QLabel(u"عمليات حسابداري خودکار "_s, Tb_Main);
    caption->setAlignment(Qt::AlignCenter);
    mainLayout->addWidget(caption);
    Pages->addWidget(Tb_Main);
    Tb_HD = new DirectExpensePage(m_context, Pages);
    Tb_S2B = new DirectTransferPage(Fs_VarizS2B, m_context, Pages);
    Tb_B2S = new DirectTransferPage(Fs_VarizB2S, m_context, Pages);
    Tb_B2B = new DirectTransferPage(Fs_VarizB2B, m_context, Pages);
    Tb_S2S = new DirectTransferPage(Fs_VarizS2S, m_context, Pages);
    Tb_H2H = new DirectTransferPage(FS_Hesab, m_context, Pages);
    for (DirectPage* page :
         std::initializer_list<DirectPage*>{Tb_HD, Tb_S2B, Tb_B2S, Tb_B2B, Tb_S2S, Tb_H2H}) {
        Pages->addWidget(page);
        page->saveButton()->setMenu(PopupMenu1);
        page->cancelButton()->setMenu(PopupMenu1);
        connect(page->saveButton(), &QToolButton::clicked, this, [this] { Post(); });
        connect(page->cancelButton(), &QToolButton::clicked, this, &TFDirectSabteInSanad::closeForm);
        connect(page, &DirectPage::saveRequested, this, [this] { Post(); });
        connect(page, &DirectPage::moneyAccountCreated, this, [this](bool bank) {
            for (DirectPage* p :
                 std::initializer_list<DirectPage*>{Tb_HD, Tb_S2B, Tb_B2S, Tb_B2B, Tb_S2S, Tb_H2H})
                p->refreshMoneyLists(bank);
        });
    }
    Pages->setCurrentWidget(Tb_Main);
    root->addWidget(Pages, 1);

    addFormShortcut(this, QKeySequence(u"Ctrl+S"_s), [this] { Post(); });
    addFormShortcut(this, Qt::Key_Escape, [this] { closeForm(); });
    // The editor's voucher key is its own; printing is the save buttons' menu only.
    if (!entry)
        return;
    addFormShortcut(this, QKeySequence(u"Shift+Ctrl+S"_s), [this] { PostIntoChosenVoucher(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { PostAndPrint(); });
    FDirectSabteInSanad = this;
    // Only this instance's own entry is forgotten (the pointer is compared, never used).
    connect(this, &QObject::destroyed, [self = this] {
        if (FDirectSabteInSanad == self)
            FDirectSabteInSanad = nullptr;
    });
}

bool TFDirectSabteInSanad::kindChosen() const
{
    return Pages->currentWidget() != Tb_Main;
}

DirectPage* TFDirectSabteInSanad::activePage() const
{
    return kindChosen() ? static_cast<DirectPage*>(Pages->currentWidget()) : nullptr;
}

DirectPage* TFDirectSabteInSanad::pageOf(KindOfFormDirectSabtInSanad kind) const
{
    switch (kind) {
    case Fs_Hazineh:
    case Fs_Daramad:
        return Tb_HD;
    case Fs_VarizS2B:
        return Tb_S2B;
    case Fs_VarizB2S:
        return Tb_B2S;
    case Fs_VarizB2B:
        return Tb_B2B;
    case Fs_VarizS2S:
        return Tb_S2S;
    case FS_Hesab:
        break;
    }
    return Tb_H2H;
}

void TFDirectSabteInSanad::readHeadings()
{
    DirectHeadings& h = m_context.headings;
    h = {};
    if (!FDM2)
        return;
    h.cashBoxes = FDM2->Acc_Sandogh.trimmed();
    h.banks = FDM2->Acc_Bank_Jary.trimmed();
    h.expenses = FDM2->Acc_Hazine.trimmed();
    h.incomes = FDM2->Acc_Daramad.trimmed();
    h.debtors = FDM2->Acc_Bedeh.trimmed();
    h.creditors = FDM2->Acc_Bestan.trimmed();
}

void TFDirectSabteInSanad::OpenPage(KindOfFormDirectSabtInSanad kind)
{
    const DirectCommand& c = kDirectCommands[kind];
    const bool expenseOrIncome = kind == Fs_Hazineh || kind == Fs_Daramad;
    // The expense and income commands change the title (and income the charge) before their right test.
    if (expenseOrIncome) {
        Label8->setText(QString::fromUtf8(c.title));
        if (kind == Fs_Daramad) {
            Tb_HD->chargeBox()->setValue(Currency());
            Tb_HD->PBCost->hide();
        }
    }
    if (!(CurrentAccess.*(c.right)).contains(TypeAmaliat::FA_New)) {
        ShowInfoMessage(u"کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"_s);
        HelpContext = c.help;
        return;
    }
    readHeadings();
    const DirectHeadings& h = m_context.headings;
    bool cashMissing = false, bankMissing = false;
    HesabName.clear();
    switch (kind) {
    case Fs_Hazineh:
        if (h.expenses.isEmpty())
            HesabName = u"هزينه "_s;
        break;
    case Fs_Daramad:
        if (h.incomes.isEmpty())
            HesabName = u"درآمد "_s;
        break;
    case Fs_VarizS2B:
    case Fs_VarizB2S:
        cashMissing = h.cashBoxes.isEmpty();
        bankMissing = h.banks.isEmpty();
        break;
    case Fs_VarizB2B:
        bankMissing = h.banks.isEmpty();
        break;
    case Fs_VarizS2S:
        cashMissing = h.cashBoxes.isEmpty();
        break;
    case FS_Hesab:
        break;
    }
    if (!expenseOrIncome)
        HesabName = missingTransferHeadingName(cashMissing, bankMissing);
    // Every command begins with the shared lists closed, so a refused command leaves none open.
    Tb_HD->LU_MoeinCode->closeList();
    Tb_HD->LU_TafzilCode->closeList();
    for (DirectTransferPage* p : {Tb_S2B, Tb_B2S, Tb_B2B, Tb_S2S})
        for (DirectChooser* list : {p->sourceList, p->destinationList})
            if (list && !(list == p->destinationList && (p == Tb_B2B || p == Tb_S2S)))
                list->closeList();
    DirectPage* page = pageOf(kind);
    if (!HesabName.isEmpty()) {
        ShowInfoMessage(missingHeadingText(HesabName));
        if (expenseOrIncome) {
            // Nothing enables it again while the form is open; Ctrl+F3 still opens the picker.
            Tb_HD->BtnTarafHesab->setEnabled(false);
        } else if (kind == Fs_VarizB2B || kind == Fs_VarizS2S) {
            // These two show their page with its lists closed, so any posting fails validation.
            Pages->setCurrentWidget(page);
            FormKind = kind;
            page->setKind(kind);
            Label8->setText(QString::fromUtf8(c.title));
        }
        return;
    }
    Pages->setCurrentWidget(page);
    FormKind = kind;
    page->setKind(kind);
    Label8->setText(QString::fromUtf8(c.title));
    page->openLists();
    page->reset();
    HelpContext = c.help;
}

bool TFDirectSabteInSanad::Post()
{
    return runPosting(PostHow::AskDate);
}

bool TFDirectSabteInSanad::PostIntoChosenVoucher()
{
    return runPosting(PostHow::ChosenVoucher);
}

bool TFDirectSabteInSanad::PostAndPrint()
{
    return runPosting(PostHow::Print);
}

qint64 TFDirectSabteInSanad::askVoucherNumber()
{
    TFShareForm form(m_connection, this);
    form.setWindowTitle(u"انتخاب شماره سند"_s);
    auto& page = form.selectPage<Tb_GetSanadNumber>();
    if (form.showModal() != MrShareAccept)
        return 0;
    return page.CxNuSanad->number();
}

bool TFDirectSabteInSanad::runPosting(PostHow how)
{
    DirectPage* page = activePage();
    if (!page || !m_connection)
        return false;
    if (!page->validate(AccBedehkar, AccBestankar))
        return false;
    const QString code = directKindCode(FormKind);
    const auto kind = sa::directKind(code);
    const QString paying = page->payingAccount();
    if (kind && kind->balanceTested && !paying.isEmpty()) {
        sa::PayingBalanceTest test;
        test.kind = code;
        test.payingAccount = paying;
        test.amount = page->amount().raw();
        test.charge = kind->charge ? page->postedCharge().raw() : 0;
        test.addBack = balanceAddBack(paying);
        const QString refusal = payingBalanceMessage(m_connection->engineConnection(), test);
        if (!refusal.isEmpty()) {
            ShowInfoMessage(refusal);
            return false;
        }
    }
    qint64 voucher = 0;
    if (how == PostHow::ChosenVoucher) {
        voucher = askVoucherNumber();
        if (voucher == 0)
            return false;
    } else if (how == PostHow::AskDate && m_role == Role::Entry &&
               page->dateText() != DateToSolarStr(QDate::currentDate()) &&
               !CoOptions.SaveEachActionAtSelfSanad) {
        if (AskMessage(
                u"تاريخ وجه با تاريخ روز يکسان نمي باشد\r. آيا مايل به انتخاب سند با تاريخ فاکتور هستيد؟"_s,
                MsgConfirmation, MbYes | MbNo) == MrYes) {
            voucher = askVoucherNumber();
            if (voucher == 0)
                return false;
        }
    }
    return postInto(voucher, how == PostHow::Print);
}

Currency TFDirectSabteInSanad::postedCharge() const
{
    const auto kind = sa::directKind(directKindCode(FormKind));
    DirectPage* page = activePage();
    return page && kind && kind->charge ? page->postedCharge() : Currency();
}

engine::Params TFDirectSabteInSanad::postingParams(qint64 voucherNumber) const
{
    DirectPage* page = activePage();
    const Currency charge = postedCharge();
    return {{u"Sg_Nu_Sanad"_s, voucherNumber},
            {u"D_Kind"_s, directKindCode(FormKind)},
            {u"AccCode_Bedehkar"_s, AccBedehkar},
            {u"AccCode_Bestankar"_s, AccBestankar},
            {u"Price_Sanad"_s, QVariant::fromValue(page->amount())},
            {u"D_NuBarge"_s, page->documentNumber()},
            {u"D_Date"_s, SolarStrToDate(page->dateText())},
            {u"Note_Sanad"_s, page->noteText().trimmed()},
            {u"ExpenseCenter"_s, QVariant()},
            {u"Bank_Cost"_s, charge > Currency() ? QVariant::fromValue(charge) : QVariant()}};
}

bool TFDirectSabteInSanad::postInto(qint64 voucherNumber, bool print)
{
    DirectPage* page = activePage();
    const QString code = directKindCode(FormKind);
    const auto kind = sa::directKind(code);
    engine::Params params = postingParams(voucherNumber);
    params.insert(u"D_Nu_Sg"_s, 0);
    params.insert(u"DS_ID"_s, QVariant());
    const auto outcome =
        CallServer({objectName(), u"Sabte_DirectInSanad;1"_s, params, OperationErrorText, m_connection},
                   saveDirectPostingRefusals());
    if (!outcome.succeeded()) {
        // A server error was logged and phrased by the call; a refusal keeps the input for a correction.
        if (!outcome.abandoned && !outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    const qint64 voucher = outcome.output(u"Sg_Nu_Sanad"_s).toLongLong();
    const qint64 number = outcome.output(u"D_Nu_Sg"_s).toLongLong();
    const qint64 dsId = outcome.output(u"DS_ID"_s).toLongLong();
    ShowInfoMessage(directPostingSuccessText(code, voucher, number));
    if (FDM1)
        FDM1->SabteUserActivity(m_userCode.toInt(), 1, kind ? kind->title : QString(),
                                QString::number(number));
    if (print)
        printDirectPosting(m_connection, code, dsId);
    page->reset();
    return true;
}

void TFDirectSabteInSanad::closeForm()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

qint64 TFDirectSabteInSanad::balanceAddBack(const QString&) const
{
    return 0;
}

void TFDirectSabteInSanad::closeEvent(QCloseEvent* event)
{
    DirectPage* page = activePage();
    if (m_role == Role::Entry && page && !page->closeTestText().isEmpty() &&
        AskMessage(u"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"_s,
                   MsgConfirmation, MbYes | MbNo) != MrYes) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
