#include "UAlert.h"

#include "UViewCheqe.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/MdiHost.h"
#include "core/ui/ModalRunner.h"
#include "server/accounts/AccountVisibility.h"
#include "server/core/Visibility.h"
#include "server/parties/PartyBalances.h"
#include "server/treasury/ChequeChain.h"
#include "server/treasury/ChequeReviews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace treasury
{

namespace
{

const QString kAlertForm = u"FAlert"_s;

QString stateLabel(int status)
{
    static const QStringList labels{u"موجود"_s,    u"در جريان وصول"_s, u"برگشت شده"_s,  u"وصول شده"_s,
                                    u"عودت شده"_s, u"نقد شده"_s,       u"واگذار شده"_s, u"پاس نشده"_s,
                                    u"وصول شده"_s, u"عودت شده"_s};
    return status >= 0 && status < labels.size() ? labels[status] : QString();
}

QString previousStateLabel(int kind)
{
    switch (kind) {
    case 1:
        return u"در جريان وصول قرار داده شده"_s;
    case 2:
        return u"در جريان وصول "_s;
    case 3:
        return u"دريافتي موجود"_s;
    case 4:
        return u"واگذار شده"_s;
    }
    return {};
}

QString money(Currency c)
{
    return c.toString(0, true);
}

// The year data module's scratch query follows the panel to the cheque's year and comes back on every path.
class ScratchQueryOn
{
public:
    explicit ScratchQueryOn(TMSConnection* connection)
    {
        if (FDM1 && FDM1->TmpQuery)
            FDM1->TmpQuery->setConnection(connection);
    }
    ~ScratchQueryOn()
    {
        if (FDM1 && FDM1->TmpQuery)
            FDM1->TmpQuery->setConnection(FDM1->MSConnection1);
    }
    ScratchQueryOn(const ScratchQueryOn&) = delete;
    ScratchQueryOn& operator=(const ScratchQueryOn&) = delete;
};

engine::ResultSet read(TMSQuery& q, const QString& sql, const engine::Params& params)
{
    q.close();
    q.clearParams();
    q.setSqlText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.rows();
}

void closeMdiForm(QWidget* form)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        frame->close();
    else
        form->close();
}

MdiHost* mdiHost()
{
    bool ok = false;
    MdiHost* host = MdiHostHook.call(ok);
    return ok ? host : nullptr;
}

} // namespace

// ---- links ------------------------------------------------------------------------------------------

void StatusLinkLabel::enterEvent(QEnterEvent* event)
{
    setStyleSheet(u"QLabel { color: blue; font-weight: bold; text-decoration: underline; }"_s);
    QLabel::enterEvent(event);
}

void StatusLinkLabel::leaveEvent(QEvent* event)
{
    setStyleSheet(u"QLabel { color: black; }"_s);
    QLabel::leaveEvent(event);
}

void StatusLinkLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit followed();
}

// ---- the panel --------------------------------------------------------------------------------------

TFAlert::TFAlert(QWidget* parent) : QDialog(parent)
{
    setObjectName(kAlertForm);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    Page_Asly = new QStackedWidget(this);
    Page_Asly->addWidget(buildPartyPage());
    Page_Asly->addWidget(buildChequePage(Received, true));
    Page_Asly->addWidget(buildChequePage(Issued, false));
    Page_Asly->addWidget(buildBankPage());
    Page_Asly->addWidget(buildSearchPage());
    layout->addWidget(Page_Asly);
    auto* buttons = new QHBoxLayout;
    BtSearch = new QPushButton(u"جستچو"_s, this);
    BtOk = new QPushButton(u"تاييد"_s, this);
    BtStop = new QPushButton(u"توقف"_s, this);
    BtOk->setDefault(true);
    buttons->addWidget(BtSearch);
    buttons->addWidget(BtOk);
    buttons->addWidget(BtStop);
    layout->addLayout(buttons);
    connect(BtSearch, &QPushButton::clicked, this, &TFAlert::SearchClick);
    connect(BtOk, &QPushButton::clicked, this, &TFAlert::closeButton);
    connect(BtStop, &QPushButton::clicked, this, &TFAlert::closeButton);
    EdCalcDate->setText(DateToSolarStr(QDate::currentDate()));
    Correct_Calc = false;
    setPage(TAB_SHAKHS);
}

QWidget* TFAlert::buildPartyPage()
{
    auto* box = new QGroupBox(u"خلاصه وضعيت حساب شخص :  "_s, this);
    auto* g = new QGridLayout(box);
    L_SH_CODE = new QLabel(box);
    L_SH_NAME = new QLabel(box);
    L_SH_CODE_HES = new QLabel(box);
    L_SH_ATEBAR = new QLabel(box);
    L_SH_ADRESS = new QLabel(box);
    LbSumChDar = new QLabel(box);
    LbSumChPar = new QLabel(box);
    LbSumBedeh = new QLabel(box);
    LbSumBestan = new QLabel(box);
    LbSumRCheqe = new QLabel(box);
    LbCountRCheqe = new QLabel(box);
    LbMandeh = new QLabel(box);
    LbMandehSide = new QLabel(box);
    const QPair<QString, QLabel*> rows[] = {{u"کد :"_s, L_SH_CODE},
                                            {u"نام :"_s, L_SH_NAME},
                                            {u"کد حساب :"_s, L_SH_CODE_HES},
                                            {u"اعتبار :"_s, L_SH_ATEBAR},
                                            {u"آدرس :"_s, L_SH_ADRESS},
                                            {u"چکهاي دريافتي وصول نشده:"_s, LbSumChDar},
                                            {u"چکهاي پرداختي پاس نشده:"_s, LbSumChPar},
                                            {u"جمع بدهکاري:"_s, LbSumBedeh},
                                            {u"جمع بستانکاري:"_s, LbSumBestan},
                                            {u"چک هاي برگشتي :"_s, LbSumRCheqe},
                                            {u"تعداد چک هاي برگشتي:"_s, LbCountRCheqe},
                                            {u"مانده حساب :"_s, LbMandeh}};
    int r = 0;
    for (const auto& [caption, label] : rows) {
        g->addWidget(new QLabel(caption, box), r, 0);
        g->addWidget(label, r++, 1);
    }
    g->addWidget(LbMandehSide, r - 1, 2);
    return box;
}

QWidget* TFAlert::buildChequePage(ChequePage& p, bool received)
{
    auto* box = new QGroupBox(received ? u"خلاصه وضعيت چک دريافتي :  "_s : u"خلاصه وضعيت چک پرداختي"_s, this);
    auto* g = new QGridLayout(box);
    p.date = new QLabel(box);
    p.vajh = new StatusLinkLabel(box);
    p.firstName = new QLabel(box);
    p.voucher = new StatusLinkLabel(box);
    p.due = new QLabel(box);
    p.number = new QLabel(box);
    p.price = new QLabel(box);
    p.userCode = new QLabel(box);
    p.bank = new QLabel(box);
    p.jary = new QLabel(box);
    p.sayad = new QLabel(box);
    p.state = new QLabel(box);
    QList<QPair<QString, QLabel*>> rows;
    if (received) {
        p.lastCsc = new StatusLinkLabel(box);
        p.previous = new QLabel(box);
        p.finalName = new QLabel(box);
        rows = {{u"تاريخ دريـــــــافت :"_s, p.date},
                {u"شماره رسيد وجه :"_s, p.vajh},
                {u"نام اولين پرداخت کننده :"_s, p.firstName},
                {u"آخــــــرين تغيير حالت چك:"_s, p.lastCsc},
                {u"حالت قبلي :"_s, p.previous},
                {u"نام دريافت کننده نهايي  :"_s, p.finalName},
                {u"سند آخرين تغيير وضعيت :"_s, p.voucher},
                {u"تاريخ سررسيد:"_s, p.due},
                {u"شماره چک :"_s, p.number},
                {u"مبلغ چک :"_s, p.price},
                {u"پشت نويس :"_s, p.userCode},
                {u"نام بــانک :"_s, p.bank},
                {u"جــاري چک :"_s, p.jary},
                {u"شماره صیادی:"_s, p.sayad},
                {u"وضعيت فعلي :"_s, p.state}};
        connect(p.lastCsc, &StatusLinkLabel::followed, this, &TFAlert::OpenDocumentLink);
    } else {
        rows = {{u"تاريخ پـــرداخت:"_s, p.date},
                {u"شماره رسيد پرداخت وجه حاوي چک پرداختي:"_s, p.vajh},
                {u"نام دريافت کننده :"_s, p.firstName},
                {u"شماره سند حاوي اطلاعات آخرين تغيير وضعيت :"_s, p.voucher},
                {u"تاريخ سررسيد:"_s, p.due},
                {u"شماره چک :"_s, p.number},
                {u"مبلغ چـک :"_s, p.price},
                {u"پشت نويس :"_s, p.userCode},
                {u"نام بــــانک :"_s, p.bank},
                {u"جــاري چک:"_s, p.jary},
                {u"شماره صیادی:"_s, p.sayad},
                {u"وضعيت فعلي :"_s, p.state}};
    }
    int r = 0;
    for (const auto& [caption, label] : rows) {
        g->addWidget(new QLabel(caption, box), r, 0);
        g->addWidget(label, r++, 1);
    }
    connect(p.vajh, &StatusLinkLabel::followed, this, &TFAlert::OpenMoneyVoucherLink);
    connect(p.voucher, &StatusLinkLabel::followed, this, &TFAlert::OpenVoucherLink);
    return box;
}

QWidget* TFAlert::buildBankPage()
{
    auto* box = new QGroupBox(u"  موازنه نسبي موجودي بانک در تاريخ خاص  "_s, this);
    auto* g = new QGridLayout(box);
    CbBank = new QComboBox(box);
    LbBankCode = new QLabel(box);
    EdCalcDate = new QLineEdit(box);
    EdCalcDate->setLayoutDirection(Qt::LeftToRight);
    LbBankMojodi = new QLabel(box);
    LbBankInFlow = new QLabel(box);
    LbSandogh = new QLabel(box);
    LbDar = new QLabel(box);
    LbPar = new QLabel(box);
    LbEstimate = new QLabel(box);
    g->addWidget(new QLabel(u"بانک :"_s, box), 0, 0);
    g->addWidget(CbBank, 0, 1);
    g->addWidget(LbBankCode, 0, 2);
    g->addWidget(new QLabel(u"تــاريخ محاسبه  "_s, box), 1, 0);
    g->addWidget(EdCalcDate, 1, 1);
    auto* again = new QPushButton(u"محاسبه مجدد"_s, box);
    g->addWidget(again, 1, 2);
    const QPair<QString, QLabel*> rows[] = {
        {u"موجودي بانک :"_s, LbBankMojodi}, {u"مبلع اسناد در جريان وصول نزد بانک :"_s, LbBankInFlow},
        {u"موجودي صندوق:"_s, LbSandogh},    {u"اسناد دريافتي"_s, LbDar},
        {u"اسناد پرداختي"_s, LbPar},        {u"موجودي تخميني"_s, LbEstimate}};
    int r = 2;
    for (const auto& [caption, label] : rows) {
        g->addWidget(new QLabel(caption, box), r, 0);
        g->addWidget(label, r++, 1);
    }
    connect(again, &QPushButton::clicked, this, [this] { Cala_Status_Bank(); });
    connect(CbBank, &QComboBox::activated, this, &TFAlert::chooseBank);
    return box;
}

QWidget* TFAlert::buildSearchPage()
{
    auto* box = new QGroupBox(u" جستجوي مشخصات خاص در دفترچه تلفن "_s, this);
    auto* g = new QGridLayout(box);
    EdName = new QLineEdit(box);
    EdMail = new QLineEdit(box);
    EdTel1 = new QLineEdit(box);
    EdTel2 = new QLineEdit(box);
    EdSite = new QLineEdit(box);
    const QPair<QString, QLineEdit*> rows[] = {{u"نــــام :"_s, EdName},
                                               {u"E-mail :"_s, EdMail},
                                               {u"تلفن 1 :"_s, EdTel1},
                                               {u"تلفن 2 :"_s, EdTel2},
                                               {u"Site :"_s, EdSite}};
    int r = 0;
    QLineEdit* previous = nullptr;
    for (const auto& [caption, edit] : rows) {
        g->addWidget(new QLabel(caption, box), r, 0);
        g->addWidget(edit, r++, 1);
        if (previous)
            connect(previous, &QLineEdit::returnPressed, edit, qOverload<>(&QWidget::setFocus));
        previous = edit;
    }
    connect(EdSite, &QLineEdit::returnPressed, this, [this] { BtSearch->setFocus(); });
    ChkBirthday =
        new QCheckBox(u"نمایش تمام اشخاصی که تاریخ تولدشان تا                   روز آینده است "_s, box);
    SpDays = new QSpinBox(box);
    SpDays->setRange(1, 50);
    SpDays->setValue(1);
    g->addWidget(ChkBirthday, r, 0);
    g->addWidget(SpDays, r, 1);
    return box;
}

void TFAlert::setPage(Page page)
{
    Page_Asly->setCurrentIndex(int(page));
    BtSearch->setVisible(page == TAB_TEL);
    if (page == TAB_BANK && CbBank->count() == 0)
        openBanks();
}

TFAlert::Page TFAlert::page() const
{
    return Page(Page_Asly->currentIndex());
}

void TFAlert::closeButton()
{
    done(page() == TAB_TEL ? MrCancel : MrOk);
}

void TFAlert::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (page() == TAB_TEL)
        EdName->setFocus();
    else if (page() == TAB_BANK)
        CbBank->setFocus();
}

void TFAlert::keyPressEvent(QKeyEvent* event)
{
    // Esc closes any page with OK (the search page with an empty filter).
    if (event->key() == Qt::Key_Escape) {
        done(MrOk);
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- party ------------------------------------------------------------------------------------------

void TFAlert::Cala_Status_Guy()
{
    const auto outcome =
        CallServer({kAlertForm,
                    u"usp_Guy_ReView;1"_s,
                    {{u"Guy_Code"_s, L_SH_CODE->text().trimmed()}},
                    OperationErrorText},
                   Refusals<>{{{-1, u"کد شخص يا شرکت مورد نظر صحيح نمي باشد"_s}}, QString(), [](int code) {
                                  return code == server::parties::GuyTotalsRead;
                              }});
    if (outcome.failed() || outcome.abandoned) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    if (outcome.succeeded()) {
        const auto cur = [&](const char* name) {
            return outcome.output(QString::fromLatin1(name)).value<Currency>();
        };
        LbSumChDar->setText(money(cur("_SumCh_Dar")));
        LbSumChPar->setText(money(cur("_SumCh_Par")));
        m_debit = cur("_SumBedeh");
        m_credit = cur("_SumBestan");
        LbSumBedeh->setText(money(m_debit));
        LbSumBestan->setText(money(m_credit));
        LbSumRCheqe->setText(money(cur("_SumRCheqe")));
        LbCountRCheqe->setText(QString::number(outcome.output(u"_CountRCheqe"_s).toInt()));
    } else if (!outcome.text.isEmpty()) {
        ShowInfoMessage(outcome.text);
    }
    // The balance from what is shown.
    if (m_debit > m_credit) {
        LbMandeh->setText(money(m_debit - m_credit));
        LbMandehSide->setText(u"بدهکار"_s);
    } else if (m_credit > m_debit) {
        LbMandeh->setText(money(m_credit - m_debit));
        LbMandehSide->setText(u"بستانکار"_s);
    } else {
        LbMandeh->setText(money(Currency()));
        LbMandehSide->setText(u"بدون مانده حساب"_s);
    }
}

// ---- bank -------------------------------------------------------------------------------------------

void TFAlert::openBanks()
{
    CbBank->clear();
    TMSQuery q(ActiveYearConnection());
    const QString heading =
        read(q, uR"sql(SELECT TRIM(Acc_Bank_Jary) AS H FROM AutoCode ORDER BY R_ID LIMIT 1)sql"_s, {})
            .rows.value(0)
            .value(0)
            .toString();
    if (heading.isEmpty())
        return;
    const auto rows = read(
        q,
        uR"sql(
        SELECT A.Acc_Code, LTRIM(A.Acc_Name) AS Acc_Name FROM Accounting_Code A
        WHERE A.Acc_Code LIKE :Heading || '%' AND A.Acc_Code <> :Heading AND A.Has_Child = 0 AND A.Acc_Level >= 3
          AND )sql"_s +
            server::accounts::visibleAccountCondition(u"A.Acc_Code"_s) + uR"sql( ORDER BY A.Acc_Code)sql"_s,
        {{u"Heading"_s, heading},
         {u"Vi_User"_s, server::core::visibilityParams(CurrentUserCode).value(u"Vi_User"_s)}});
    for (const auto& r : rows.rows)
        CbBank->addItem(r[1].toString().trimmed() + u" ("_s + r[0].toString().trimmed() + u")"_s,
                        r[0].toString().trimmed());
    CbBank->setCurrentIndex(-1);
}

void TFAlert::chooseBank(int index)
{
    CbBank->setCurrentIndex(index);
    Correct_Calc = false;
    Cala_Status_Bank();
}

bool TFAlert::Cala_Status_Bank()
{
    const QString bank = CbBank->currentIndex() >= 0 ? CbBank->currentData().toString() : QString();
    LbBankCode->setText(bank);
    const QString text = EdCalcDate->text().trimmed();
    if (!IsValidSolarDate(text)) {
        ShowInfoMessage(u"يک تاريخ معتبر وارد نماييد"_s);
        EdCalcDate->setFocus();
        return false;
    }
    const QDate date = SolarStrToDate(text).date();
    if (date < QDate::currentDate()) {
        ShowInfoMessage(u"تاريخ مورد نظر نمي توان از تاريخ امروز کوچکتر باشد!"_s);
        EdCalcDate->setFocus();
        return false;
    }
    const auto outcome = CallServer(
        {kAlertForm,
         u"usp_VajhNaghd_ReView;1"_s,
         {{u"AtDAte"_s, QDateTime(date, QTime(0, 0))},
          {u"AccCodeBAnk"_s, bank.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(bank)}},
         OperationErrorText},
        Refusals<>{{{st::BankReviewUnknownBank, u"کد بانک مورد نظر صحيح نمي باشد"_s}},
                   QString(),
                   [](int code) { return code == st::BankReviewRead; }});
    if (outcome.failed() || outcome.abandoned) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return true;
    }
    if (outcome.succeeded()) {
        const auto cur = [&](const char* name) {
            return outcome.output(QString::fromLatin1(name)).value<Currency>();
        };
        m_bank = cur("_BankMojodi");
        m_inFlow = cur("_BankInFlow");
        m_boxes = cur("_SandoghMojodi");
        m_receivable = cur("_SumCh_Dar");
        m_payable = cur("_SumCh_Par");
        LbBankMojodi->setText(money(m_bank));
        LbBankInFlow->setText(money(m_inFlow));
        LbSandogh->setText(money(m_boxes));
        LbDar->setText(money(m_receivable));
        LbPar->setText(money(m_payable));
    } else if (!outcome.text.isEmpty()) {
        ShowInfoMessage(outcome.text);
    }
    LbEstimate->setText(money(m_bank + m_inFlow + m_boxes + m_receivable - m_payable));
    Correct_Calc = true;
    return true;
}

// ---- cheque -----------------------------------------------------------------------------------------

QString TFAlert::nameOf(TMSQuery& q, const QString& code, QString* jary)
{
    if (jary)
        jary->clear();
    if (code.trimmed().isEmpty())
        return {};
    const auto bank = read(q, uR"sql(SELECT B_Name, B_Jary FROM Bank WHERE B_Acc_Code = :Code)sql"_s,
                           {{u"Code"_s, code.trimmed()}});
    if (!bank.isEmpty()) {
        if (jary)
            *jary = bank.rows[0][1].toString().trimmed();
        return bank.rows[0][0].toString().trimmed();
    }
    return read(q, uR"sql(SELECT LTRIM(Acc_Name) FROM Accounting_Code WHERE Acc_Code = :Code)sql"_s,
                {{u"Code"_s, code.trimmed()}})
        .rows.value(0)
        .value(0)
        .toString()
        .trimmed();
}

void TFAlert::Cala_Status_Cheqe(double ch_AutoId, TMSConnection* ActiveYearsConnection)
{
    TMSConnection* year = ActiveYearsConnection ? ActiveYearsConnection : &ActiveYearConnection();
    const ScratchQueryOn pointed(year);
    TMSQuery q(*year);
    const bool received = page() != TAB_Havale;
    ChequePage& p = received ? Received : Issued;
    m_receiptVoucher = received;
    for (QLabel* l : {p.date, static_cast<QLabel*>(p.vajh), p.firstName, static_cast<QLabel*>(p.voucher),
                      p.due, p.number, p.price, p.userCode, p.bank, p.jary, p.sayad, p.state})
        l->clear();
    if (received)
        for (QLabel* l : {static_cast<QLabel*>(p.lastCsc), p.previous, p.finalName})
            l->clear();
    CscKind = 0;
    const auto row = read(q, uR"sql(
        SELECT Ch_Sayad, Ch_No, Vajh_Id, Ch_ShDate, Ch_SeAcc, Ch_DtAcc, Ch_Status, PS_AutoId, FS_AutoId,
               CSC_S_A_Num AS CSC_SanadSave, Ch_P_AccBank, Ch_Price, Ch_UserCode, Ch_Jary, Ch_Place
        FROM Cheqe WHERE Ch_AutoId = :Id)sql"_s,
                          {{u"Id"_s, qint64(ch_AutoId)}});
    if (row.isEmpty())
        return;
    const auto v = [&](const char* f) { return row.value(0, QString::fromLatin1(f)); };
    const qint64 self = qint64(ch_AutoId);
    const qint64 firstId = v("FS_AutoId").toLongLong() > 0 ? v("FS_AutoId").toLongLong() : self;
    const auto first = read(q, uR"sql(
        SELECT F.Ch_SeAcc, F.Ch_DtAcc, H.Nu_Vajh, H.Tarikh_Vajh FROM Cheqe F
        LEFT JOIN H_Vajh H ON H.Id_Vajh = F.Vajh_Id WHERE F.Ch_AutoId = :Id)sql"_s,
                            {{u"Id"_s, firstId}});
    if (!first.isEmpty() && !first.rows[0][2].isNull()) {
        const QString stamp = first.rows[0][3].toString();
        const QDate d = QDate::fromString(stamp.left(10), u"yyyy-MM-dd"_s);
        p.date->setText(d.isValid() ? DateToSolarStr(d) : QString());
        p.vajh->setText(first.rows[0][2].toString());
    }
    const QVariant sanad = v("CSC_SanadSave");
    if (!sanad.isNull())
        p.voucher->setText(read(q, uR"sql(SELECT M_Num FROM HeadS WHERE A_Num = :A)sql"_s, {{u"A"_s, sanad}})
                               .rows.value(0)
                               .value(0)
                               .toString());
    p.due->setText(v("Ch_ShDate").toString());
    p.number->setText(v("Ch_No").toString());
    p.price->setText(money(Currency::fromRaw(v("Ch_Price").toLongLong())));
    p.userCode->setText(v("Ch_UserCode").toString());
    p.sayad->setText(v("Ch_Sayad").toString());
    p.state->setText(stateLabel(v("Ch_Status").toInt()));
    if (received) {
        p.firstName->setText(first.isEmpty() ? QString() : nameOf(q, first.rows[0][0].toString()));
        const auto doc = read(q, uR"sql(
            SELECT H.Nu_Csc, H.CscKind FROM D_Csc D JOIN H_Csc H ON H.Id_Csc = D.CscId
            WHERE D.Ch_NewAutoId = :Row)sql"_s,
                              {{u"Row"_s, self}});
        if (!doc.isEmpty()) {
            p.lastCsc->setText(doc.rows[0][0].toString());
            CscKind = quint8(doc.rows[0][1].toInt());
            p.previous->setText(previousStateLabel(CscKind));
        }
        p.finalName->setText(nameOf(q, v("Ch_DtAcc").toString()));
        p.bank->setText(v("Ch_Place").toString());
        p.jary->setText(v("Ch_Jary").toString());
    } else {
        p.firstName->setText(first.isEmpty() ? QString() : nameOf(q, first.rows[0][1].toString()));
        QString jary;
        p.bank->setText(nameOf(q, v("Ch_P_AccBank").toString(), &jary));
        p.jary->setText(jary);
    }
}

// ---- links ------------------------------------------------------------------------------------------

void TFAlert::OpenMoneyVoucherLink()
{
    const ChequePage& p = m_receiptVoucher ? Received : Issued;
    const QString number = p.vajh->text().trimmed();
    if (number.isEmpty())
        return;
    // The money headings must be set first; the check says what is missing and the panel stays.
    if (!CheckMoneyAccounts())
        return;
    const AccessToAmaliat& right =
        m_receiptVoucher ? CurrentAccess.F_ResidVajh_D : CurrentAccess.F_ResidVajh_P;
    if (right.contains(TypeAmaliat::FA_View)) {
        if (MdiHost* host = mdiHost()) {
            if (QWidget* open = host->find(u"FEditResidVajh"_s))
                closeMdiForm(open);
            OpenMoneyVoucherEditor(*host, number, m_receiptVoucher);
        }
    }
    done(MrOk);
}

void TFAlert::OpenVoucherLink()
{
    const ChequePage& p = page() == TAB_Havale ? Issued : Received;
    const QString number = p.voucher->text().trimmed();
    if (!number.isEmpty() && CurrentAccess.FSanad != TAccessForms::NoAccess)
        CallFormOperation(u"ShowVoucherInEditor"_s, {number.toInt()});
    done(MrOk);
}

void TFAlert::OpenDocumentLink()
{
    const QString number = Received.lastCsc->text().trimmed();
    if (number.isEmpty())
        return;
    if (CurrentAccess.F_ViewCheqe.contains(TypeAmaliat::FA_View))
        OpenChequeChangeDocument(number, QLatin1Char('D'), TFViewCheqe::ItemOfKind(CscKind));
    done(MrOk);
}

// ---- search -----------------------------------------------------------------------------------------

void TFAlert::SearchClick()
{
    filter =
        BuildPhoneBookFilter(EdName->text(), EdMail->text(), EdTel1->text(), EdTel2->text(), EdSite->text(),
                             ChkBirthday->isChecked(), SpDays->value(), QDate::currentDate());
    s = filter.condition;
    done(MrOk);
}

// ---- the calls other forms make ---------------------------------------------------------------------

StatusPanelAnswer RunStatusPanel(const StatusPanelRequest& request)
{
    TFAlert panel(request.owner);
    static const TFAlert::Page pages[] = {TFAlert::TAB_SHAKHS, TFAlert::TAB_CHECK, TFAlert::TAB_Havale,
                                          TFAlert::TAB_BANK, TFAlert::TAB_TEL};
    panel.setPage(pages[int(request.page)]);
    switch (request.page) {
    case StatusPanelPage::Party:
        panel.L_SH_CODE->setText(request.party.code);
        panel.L_SH_NAME->setText(request.party.name);
        panel.L_SH_CODE_HES->setText(request.party.accountCode);
        panel.L_SH_ATEBAR->setText(request.party.credit);
        panel.L_SH_ADRESS->setText(request.party.address);
        panel.Cala_Status_Guy();
        break;
    case StatusPanelPage::ReceivedCheque:
    case StatusPanelPage::IssuedCheque:
        panel.Cala_Status_Cheqe(double(request.cheque), request.yearConnection);
        // Another year's cheque: its documents are not this year's, so no link is followed.
        if (request.yearConnection && FDM1 && request.yearConnection != FDM1->MSConnection1)
            panel.Page_Asly->setEnabled(false);
        break;
    case StatusPanelPage::Bank:
        panel.Cala_Status_Bank();
        break;
    case StatusPanelPage::PhoneBook:
        break;
    }
    StatusPanelAnswer answer;
    answer.available = true;
    answer.modalResult = ModalRunner::exec(panel);
    answer.phoneCondition = panel.filter.condition;
    answer.phoneParams = panel.filter.params;
    return answer;
}

QWidget* OpenMoneyVoucherEditor(MdiHost& host, const QString& number, bool receipt)
{
    if (FDM1)
        FDM1->Selected_Edit_ResidVajh = receipt ? E_R_DV : E_R_PV;
    QWidget* form = CreateFormOrSayUnavailable(u"TFEditResidVajh"_s, host.mainForm());
    if (!form)
        return nullptr;
    if (form->objectName().isEmpty())
        form->setObjectName(u"FEditResidVajh"_s);
    host.add(form);
    form->setWindowTitle(receipt ? u"اصلاح رسيد دريافت وجه"_s : u"اصلاح رسيد پرداخت وجه"_s);
    form->setProperty("Edit1", number);
    if (form->metaObject()->indexOfMethod("Edit1Change()") >= 0)
        QMetaObject::invokeMethod(form, "Edit1Change");
    if (form->metaObject()->indexOfMethod("Edit1KeyDown(int)") >= 0)
        QMetaObject::invokeMethod(form, "Edit1KeyDown", Q_ARG(int, Qt::Key_Return));
    host.show(form);
    return form;
}

void OpenChequeChangeDocument(const QString& number, QChar side, int item)
{
    MdiHost* host = mdiHost();
    if (!host)
        return;
    if (QWidget* open = host->find(u"FViewCheqe"_s))
        closeMdiForm(open);
    QWidget* form = CreateFormOrSayUnavailable(u"TFViewCheqe"_s, host->mainForm());
    if (!form)
        return;
    host->add(form);
    if (auto* browser = qobject_cast<TFViewCheqe*>(form))
        browser->InitFromAnotherForm(number, side, item);
    host->show(form);
}

} // namespace treasury
