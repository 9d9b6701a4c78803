#include "UGetVajh.h"

#include "MoneyLineLookups.h"
#include "TmpMoneyVoucherStore.h"
#include "UVajhModati.h"
#include "UVajhNaghd.h"

#include "core/access/UAccess.h"
#include "core/base/SolarDate.h"
#include "core/data/GeneralUnit.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

constexpr const char* kStepFormName = "FGetVajh";

engine::Connection& stepYear()
{
    return ActiveYearConnection().engineConnection();
}

QLineEdit* readOnlyAmount(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignLeft);
    e->setMinimumWidth(140);
    return e;
}

// The lines' tabs: cash, term cheques, assigned cheques, card.
const QChar kStepTabKinds[] = {u'0', u'1', u'3', u'4'};

} // namespace

QString TFGetVajh::BadDateText()
{
    return u"تاريخ را بصورت صحيح وارد نمائيد"_s;
}

QString TFGetVajh::CashHeadingMissingText()
{
    return u"سرفصل صندوق در نرم افزار به درستي انتخاب نشده است.\r\nلطفاً در ابتدا در قسمت تنظيمات نرم افزار سرفصل صندوق را انتخاب نماييد"_s;
}

QString TFGetVajh::ChequeHeadingMissingText()
{
    return u"سرفصل اسناد دريافتني و اسناد پرداختني در نرم افزار به درستي انتخاب نشده است.\r\nلطفاً در ابتدا در قسمت تنظيمات نرم افزار سرفصل صندوق را انتخاب نماييد"_s;
}

TFGetVajh::TFGetVajh(const InvoicePaymentRequest& request, QWidget* parent)
    : QDialog(parent), TmpVajhID(request.tmpVajhId), m_request(request),
      m_direction(payments::DirectionOfInvoice(request.invoiceKind))
{
    setObjectName(QString::fromLatin1(kStepFormName));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(m_direction.caption);
    auto* root = new QVBoxLayout(this);

    RzPanel4 = new QWidget(this);
    auto* money = new QVBoxLayout(RzPanel4);
    auto* party = new QFormLayout;
    Label1 = new QLabel(m_direction.partyLabel, RzPanel4);
    L_TarafHesab = new QLabel(request.partyName, RzPanel4);
    party->addRow(Label1, L_TarafHesab);
    Cx_VajhDesc = new QLineEdit(request.noteVajh, RzPanel4);
    party->addRow(u"شرح :"_s, Cx_VajhDesc);
    money->addLayout(party);

    auto* buttons = new QHBoxLayout;
    Btn_Naghd = new QPushButton(u"وجــه نقدي   F2"_s, RzPanel4);
    Btn_Modati = new QPushButton(u"وجــه مدتي   F3"_s, RzPanel4);
    buttons->addWidget(Btn_Naghd);
    buttons->addWidget(Btn_Modati);
    P_Vosoli = new QWidget(RzPanel4);
    P_Credit = new QWidget(RzPanel4);
    money->addLayout(buttons);

    Pages = new QTabWidget(RzPanel4);
    static const char* const tabs[] = {"Ctrl+1  نقدي", "Ctrl+2  مدتي", "Ctrl+3  واگذاري",
                                       "Ctrl+4 کسر از کارت"};
    for (int i = 0; i < 4; ++i) {
        Grids[i] = new QTableWidget(0, 3, Pages);
        Grids[i]->setHorizontalHeaderLabels(
            {i == 0 || i == 3 ? u"تاريخ"_s : u"تاريخ سررسيد"_s, u"مبلغ"_s, u"شرح"_s});
        Grids[i]->horizontalHeader()->setStretchLastSection(true);
        Grids[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Pages->addTab(Grids[i], QString::fromUtf8(tabs[i]));
    }
    money->addWidget(Pages);

    auto* sums = new QFormLayout;
    ED_SumNaghd = readOnlyAmount(RzPanel4);
    Ed_SumModati = readOnlyAmount(RzPanel4);
    Ed_SumVosoli = readOnlyAmount(RzPanel4);
    Ed_SumCredit = readOnlyAmount(RzPanel4);
    Ed_TotPrice = readOnlyAmount(RzPanel4);
    sums->addRow(u"جمع نقدي :"_s, ED_SumNaghd);
    sums->addRow(u"جمع مدتي :"_s, Ed_SumModati);
    sums->addRow(u"جمع واگذاري :"_s, Ed_SumVosoli);
    sums->addRow(u"جمع کسر از کارت :"_s, Ed_SumCredit);
    Label7 = new QLabel(m_direction.moneyLabel, RzPanel4);
    sums->addRow(Label7, Ed_TotPrice);
    money->addLayout(sums);
    root->addWidget(RzPanel4);

    auto* balance = new QFormLayout;
    Ed_FactorPrice = readOnlyAmount(this);
    Ed_FactorPrice->setText(request.factorPrice.formatGrouped());
    balance->addRow(u"مبلغ فاکتور :"_s, Ed_FactorPrice);
    auto* before = new QLabel(request.balance.formatGrouped() + u"  "_s + request.balanceSide, this);
    balance->addRow(u"مانده قبلي :"_s, before);
    Ed_LastMande = readOnlyAmount(this);
    LastTash = new QLabel(this);
    auto* lastRow = new QHBoxLayout;
    lastRow->addWidget(Ed_LastMande);
    lastRow->addWidget(LastTash);
    balance->addRow(u"مانده نهايي :"_s, lastRow);
    root->addLayout(balance);

    P_Refrence = new QWidget(this);
    auto* refs = new QFormLayout(P_Refrence);
    Rz_Type = new QComboBox(P_Refrence);
    Rz_Type->addItems({u" نوع اول(با مشخصات خریدار)"_s, u"نوع دوم(بدون مشخصات خریدار)"_s});
    Rz_Type->setCurrentIndex(1);
    refs->addRow(u"ارسال صورت حساب "_s, Rz_Type);
    cx_RefNu = new QLineEdit(P_Refrence);
    refs->addRow(u"شماره مرجع :"_s, cx_RefNu);
    cx_RefDate = new QLineEdit(P_Refrence);
    refs->addRow(u"تاريخ مرجع :"_s, cx_RefDate);
    Label56 = new QLabel(u"تاريخ تسويه"_s, P_Refrence);
    cx_MTasvie = new QLineEdit(P_Refrence);
    refs->addRow(Label56, cx_MTasvie);
    cx_RefNot = new QLineEdit(P_Refrence);
    refs->addRow(u"شرح مرجع :"_s, cx_RefNot);
    P_TaxRef = new QWidget(P_Refrence);
    auto* taxRef = new QFormLayout(P_TaxRef);
    taxRef->setContentsMargins(0, 0, 0, 0);
    Cx_taxRef = new QLineEdit(P_TaxRef);
    taxRef->addRow(u"شماره صورت حساب اصلی :"_s, Cx_taxRef);
    refs->addRow(P_TaxRef);
    root->addWidget(P_Refrence);
    for (QLineEdit* date : {cx_RefDate, cx_MTasvie})
        date->installEventFilter(this);
    const bool sale = request.invoiceKind == F_Fo;
    Label56->setVisible(sale);
    cx_MTasvie->setVisible(sale);
    P_TaxRef->setVisible(request.invoiceKind == F_BFO);
    static constexpr bool TAccess::*const referenceRights[] = {
        &TAccess::User_CanSeeSource_InFo, &TAccess::User_CanSeeSource_InKh, &TAccess::User_CanSeeSource_InBFo,
        &TAccess::User_CanSeeSource_InBKh};
    P_Refrence->setVisible(CurrentAccess.*referenceRights[int(request.invoiceKind)]);

    auto* endings = new QHBoxLayout;
    BtnConfirm = new QPushButton(u"تاييد و صدور فاکتور   Ctrl+S"_s, this);
    BtnBack = new QPushButton(u"برگشت به فاکتور   Esc"_s, this);
    BtnDeleteAll = new QPushButton(u"حذف تمام وجوه و برگشت به فاكتور Del "_s, this);
    BtnConfirm->setAutoDefault(false);
    BtnBack->setAutoDefault(false);
    BtnDeleteAll->setAutoDefault(false);
    endings->addWidget(BtnConfirm);
    endings->addWidget(BtnBack);
    endings->addWidget(BtnDeleteAll);
    root->addLayout(endings);

    P_Vosoli->setVisible(m_direction.assignment);
    Pages->setTabVisible(2, m_direction.assignment);
    P_Credit->setVisible(m_direction.card);
    Pages->setTabVisible(3, m_direction.card);

    connect(Btn_Naghd, &QPushButton::clicked, this, &TFGetVajh::CashClick);
    connect(Btn_Modati, &QPushButton::clicked, this, &TFGetVajh::ChequeClick);
    connect(BtnConfirm, &QPushButton::clicked, this, &TFGetVajh::ConfirmClick);
    connect(BtnBack, &QPushButton::clicked, this, &TFGetVajh::BackClick);
    connect(BtnDeleteAll, &QPushButton::clicked, this, &TFGetVajh::DeleteAllClick);
    m_answer = payments::AnswerOfEnding(PaymentStepEnding::Back, entries());
}

bool TFGetVajh::FormInit()
{
    const QString formName = QString::fromLatin1(kStepFormName);
    if (TmpVajhID == 0)
        TmpVajhID = payments::NewTmpMoneyVoucher(m_direction.residKind, formName);
    if (TmpVajhID == 0)
        return false;
    payments::TmpVajhHeader header;
    header.counterParty = m_request.partyAccount.trimmed();
    if (!payments::SetTmpVajhHeader(TmpVajhID, header, formName))
        return false;
    // Without the right to make a voucher of this direction the money side stays frozen.
    const AccessToAmaliat& right =
        m_direction.residKind == R_DV ? CurrentAccess.F_ResidVajh_D : CurrentAccess.F_ResidVajh_P;
    RzPanel4->setEnabled(right.contains(TypeAmaliat::FA_New) && !m_request.multipleInvoices);
    RefreshLines();
    m_answer = payments::AnswerOfEnding(PaymentStepEnding::Back, entries());
    return true;
}

Currency TFGetVajh::sumOfKind(QChar kind) const
{
    static const QString order = u"01234"_s;
    const int i = order.indexOf(kind);
    return i < 0 ? Currency() : m_sums[i];
}

void TFGetVajh::RefreshLines()
{
    engine::Connection& db = stepYear();
    const engine::ResultSet h = db.query(uR"sql(
        SELECT Sum_Naghd, Sum_Cheqe, Sum_Odat, Sum_Vosol, Sum_Credit, Tot_Vajh
        FROM TmpHVajh WHERE Id_Vajh = :Id)sql"_s,
                                         {{u"Id"_s, TmpVajhID}});
    for (int i = 0; i < 5; ++i)
        m_sums[i] = h.isEmpty() ? Currency() : gridkit::moneyValueOf(h.rows[0].value(i));
    m_total = h.isEmpty() ? Currency() : gridkit::moneyValueOf(h.rows[0].value(5));
    ED_SumNaghd->setText(m_sums[0].formatGrouped());
    Ed_SumModati->setText(m_sums[1].formatGrouped());
    Ed_SumVosoli->setText(m_sums[3].formatGrouped());
    Ed_SumCredit->setText(m_sums[4].formatGrouped());
    Ed_TotPrice->setText(m_total.formatGrouped());
    const engine::ResultSet lines = db.query(uR"sql(
        SELECT V_kind, V_Date, V_Price, V_Desc FROM TmpDVajh WHERE V_Id = :Id ORDER BY V_SysNo)sql"_s,
                                             {{u"Id"_s, TmpVajhID}});
    for (int t = 0; t < 4; ++t) {
        QTableWidget* g = Grids[t];
        g->setRowCount(0);
        for (const engine::Row& r : lines.rows) {
            if (r.value(0).toString() != QString(kStepTabKinds[t]))
                continue;
            const int row = g->rowCount();
            g->insertRow(row);
            const QDateTime day = r.value(1).toDateTime();
            g->setItem(row, 0, new QTableWidgetItem(day.isValid() ? DateToSolarStr(day.date()) : QString()));
            g->setItem(row, 1, new QTableWidgetItem(gridkit::moneyValueOf(r.value(2)).formatGrouped()));
            g->setItem(row, 2, new QTableWidgetItem(r.value(3).toString()));
        }
    }
    m_final = payments::StepFinalBalance(m_direction.vajhKind, {m_request.balanceSide, m_request.balance},
                                         m_request.factorPrice, m_total);
    Ed_LastMande->setText(m_final.amount.formatGrouped());
    LastTash->setText(m_final.side);
}

void TFGetVajh::CashClick()
{
    if (!RzPanel4->isEnabled())
        return;
    Pages->setCurrentIndex(0);
    if (!CheckVajhAccounts(0)) {
        ShowInfoMessage(CashHeadingMissingText());
        BtnBack->setFocus();
        return;
    }
    TFVajhNaghd dialog(*this, this);
    dialog.EdTarikh->setText(m_request.date);
    dialog.AccName_Taraf = m_request.partyName;
    ModalRunner::exec(dialog);
    RefreshLines();
}

void TFGetVajh::ChequeClick()
{
    if (!RzPanel4->isEnabled())
        return;
    Pages->setCurrentIndex(1);
    if (!CheckVajhAccounts(1)) {
        ShowInfoMessage(ChequeHeadingMissingText());
        BtnBack->setFocus();
        return;
    }
    TFVajhModati dialog(*this, this);
    dialog.ResidVajhID = TmpVajhID;
    dialog.AccName_Taraf = m_request.partyName;
    ModalRunner::exec(dialog);
    RefreshLines();
}

bool TFGetVajh::SaveCashLine(const payments::CashLineValues& v)
{
    const bool saved =
        payments::AddTmpVajhLine(
            payments::CashLineOf(v, TmpVajhID, m_direction.residKind == R_DV, m_request.partyAccount),
            QString::fromLatin1(kStepFormName)) > 0;
    if (saved)
        RefreshLines();
    return saved;
}

bool TFGetVajh::SaveChequeLine(const payments::ChequeLineValues& v)
{
    const bool saved =
        payments::AddTmpVajhLine(
            payments::ChequeLineOf(v, TmpVajhID, m_direction.residKind == R_DV, m_request.partyAccount),
            QString::fromLatin1(kStepFormName)) > 0;
    if (saved)
        RefreshLines();
    return saved;
}

bool TFGetVajh::CheckReferenceDate(QLineEdit* field)
{
    if (payments::ReferenceDateAccepted(field->text()))
        return true;
    ShowInfoMessage(BadDateText());
    field->setFocus();
    return false;
}

bool TFGetVajh::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == cx_RefDate || watched == cx_MTasvie))
        CheckReferenceDate(static_cast<QLineEdit*>(watched));
    return QDialog::eventFilter(watched, event);
}

payments::GetVajhEntries TFGetVajh::entries() const
{
    payments::GetVajhEntries e;
    e.tmpVajhId = TmpVajhID;
    e.vajhDesc = Cx_VajhDesc->text();
    e.rzType = Rz_Type->currentIndex();
    e.refNu = cx_RefNu->text();
    e.refDate = cx_RefDate->text().trimmed();
    e.tasvieDate = cx_MTasvie->isVisibleTo(this) ? cx_MTasvie->text().trimmed() : QString();
    e.refNote = cx_RefNot->text();
    e.taxRef = Cx_taxRef->text();
    // The discount, cost and marketer panels are not on the form yet: what the invoice form
    // remembered goes back unchanged.
    e.takhfifPercent = m_request.takhfifPercent;
    e.costs = m_request.hazine;
    e.costAccount = m_request.hazineAccCode;
    e.calcTax = m_request.calcTaxEnable;
    e.visitorCode = m_request.visitorCode;
    return e;
}

void TFGetVajh::end(PaymentStepEnding ending)
{
    m_answer = payments::AnswerOfEnding(ending, entries());
    if (ending == PaymentStepEnding::Confirmed)
        accept();
    else
        reject();
}

void TFGetVajh::ConfirmClick()
{
    engine::Connection& db = stepYear();
    if (payments::VoucherChequesMoved(db, TmpVajhID)) {
        ShowInfoMessage(
            u"برخي از چکهايي که جهت واگذاري يا عودت انتخاب شده اند در شبکه دچار تغيير وضعيت شده اند\rشما نمي توانيد آن چکها را خرج کرده يا عودت نماييد"_s);
        return;
    }
    if (m_direction.residKind == R_PV &&
        !db.selectFunction(u"dbo.LessPVajhMojodi"_s, {{u"TmpId"_s, TmpVajhID}, {u"Kind"_s, 0}}).isEmpty()) {
        ShowInfoMessage(
            u"موجودي بعضي از حسابهاي شما در پرداخت وجه كافي نمي باشند\r\nشما نمي توانيد از صندوق يا بانك بدون موجودي وجه پرداخت نماييد"_s);
        if (AskMessage(u"آيا مايل به مشاهده ليست حسابهايي كه كسري موجودي دارند مي باشيد؟"_s, MsgConfirmation,
                       MbYesNo) == MrYes)
            CreateFormOrSayUnavailable(u"TFLessMojodi"_s, this);
        return;
    }
    end(PaymentStepEnding::Confirmed);
}

void TFGetVajh::BackClick()
{
    end(PaymentStepEnding::Back);
}

void TFGetVajh::DeleteAllClick()
{
    if (AskMessage(u"آيا مطمئن به حذف تمام وجوه وارد شده هستيد ؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (!payments::DropTmpMoneyVoucher(TmpVajhID, QString::fromLatin1(kStepFormName)))
        return;
    TmpVajhID = 0;
    end(PaymentStepEnding::DeleteAll);
}

void TFGetVajh::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_F5:
        ConfirmClick();
        return;
    case Qt::Key_S:
        if (ctrl) {
            ConfirmClick();
            return;
        }
        break;
    case Qt::Key_Escape:
        BackClick();
        return;
    case Qt::Key_F2:
        CashClick();
        return;
    case Qt::Key_F3:
        ChequeClick();
        return;
    case Qt::Key_Delete:
        DeleteAllClick();
        return;
    case Qt::Key_1:
    case Qt::Key_2:
        if (ctrl && RzPanel4->isEnabled()) {
            Pages->setCurrentIndex(event->key() - Qt::Key_1);
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

namespace payments
{

void registerInvoicePaymentStep()
{
    InvoicePaymentStepHook.publish([](const InvoicePaymentRequest& request, InvoicePaymentAnswer& answer) {
        Type_ResidVajh& selected = FDM1->Selected_ResidVajh_Kind;
        const Type_ResidVajh previous = selected;
        TFGetVajh form(request, request.owner);
        selected = form.lineDirection();
        if (!form.FormInit()) {
            selected = previous;
            answer.ending = PaymentStepEnding::Back;
            return;
        }
        ModalRunner::exec(form);
        selected = previous;
        answer = form.answer();
    });
}

} // namespace payments
