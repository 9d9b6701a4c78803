// The receivables form's actions: the money forms it opens for a sale, settling without money, the due
// date, the debt reminder SMS, the print and the receipts-and-invoices list.

#include "MoneyVoucherEditorOpening.h"
#include "ReceivablesRules.h"
#include "UResidListWithFactors.h"
#include "UResidVajh.h"
#include "UVajhFactor.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/Report.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ListRows.h"
#include "core/ui/MdiHost.h"
#include "core/ui/SmsServices.h"
#include "server/payments/Receivables.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

// The active year is looked up again on each call instead of being kept, so a caller that needs
// one connection for several queries takes the reference once, as SendSmsClick does.
engine::Connection& vajhFactorActionsYear()
{
    return ActiveYearConnection().engineConnection();
}

// Shared by GetVajhClick and VajhWithBalanceClick, which show it after bringing the money form
// that is already open to the front.
const QString kVajhFactorTwoFormsText =
    u"در آن واحد شما نميتوانيد بطور همزمان از دريافت و پرداخت وجه استفاده نماييد"_s;

// Null when no main form has published its hook. Callers must expect that and show their form as a
// window of its own; the ok flag is not passed on to them.
MdiHost* vajhFactorHost()
{
    bool ok = false;
    return MdiHostHook.published() ? MdiHostHook.call(ok) : nullptr;
}

// The opener record for a money form taken for the sale of the row.
void fillOpenerRecord(const gridkit::ListRows& rows, int row, bool partiesOnly)
{
    // ResidVajhCall is shared by the whole program, so it is replaced as a whole first. Otherwise
    // fields not set below would keep the values of an earlier opening.
    ResidVajhCall = PropertyResidVajh();
    ResidVajhCall.TRV_TmpVajhId = 0;
    ResidVajhCall.Nu_CalledForm = rows.value(row, u"Nu_Fo"_s).toInt();
    ResidVajhCall.TmpSerry_CallForm = -1;
    ResidVajhCall.RV_CFAF = A_Yes;
    ResidVajhCall.RV_CFK = CF_VajhFactor;
    ResidVajhCall.TRV_AccCode = rows.value(row, u"Acc_Code"_s).toString().trimmed();
    // The party is worked out from the account code, trimmed on the line before. GetVajhClick
    // passes false for partiesOnly, the ROUTESALE path of VajhWithBalanceClick passes true.
    const payments::OpenerParty party =
        payments::OpenerPartyOfAccount(vajhFactorActionsYear(), ResidVajhCall.TRV_AccCode, partiesOnly);
    ResidVajhCall.RV_TK = party.kind;
    ResidVajhCall.TRV_GuyCode = party.guyCode;
    ResidVajhCall.TRV_PerCode = party.personnelCode;
    ResidVajhCall.Nu_SavedVajh = 0;
    // The whole Fo_Pure goes into the record; an amount already in Fo_Vajh is not subtracted here.
    // With Fo_Pure 900 and Fo_Vajh 200, TRV_Price is 900.
    ResidVajhCall.TRV_Price = gridkit::moneyValueOf(rows.value(row, u"Fo_Pure"_s));
    ResidVajhCall.CalledFromFFo = true;
    // Without FDM1 the record is still complete; just the direction mark on the data module is
    // left out.
    if (FDM1)
        FDM1->Selected_ResidVajh_Kind = R_DV;
}

// The SMS service's mobile rule.
bool vajhFactorMobileAccepted(const QString& mobile)
{
    // An empty answer converts to false, so a number counts as accepted only on an explicit yes
    // from the operation.
    return CallFormOperation(kCheckMobileNumberOperation, {mobile.trimmed()}).toBool();
}

} // namespace

// The edition decides which right counts: ROUTESALE looks at F_CVajhFactor, any other edition at
// F_IVajhFactor. Settling, the due date and the SMS rely on this; ListClick has a stricter test of
// its own that names the editions.
bool TFVajhFactor::MayEditReceivables()
{
    if (EditionIs(u"ROUTESALE"_s))
        return CurrentAccess.F_CVajhFactor.contains(TypeAmaliat::FA_Edit);
    return CurrentAccess.F_IVajhFactor.contains(TypeAmaliat::FA_Edit);
}

// The money form opened for a sale: this form stays disabled until it goes, and then reads the list again
// (the sale's settlement changed with the issue).
bool TFVajhFactor::awaitForm(QWidget* form)
{
    // A form that could not be created must leave before setEnabled(false), since no destroyed
    // signal would ever come to enable this form again.
    if (!form)
        return false;
    setEnabled(false);
    // Tied to destruction, not to closing, so the form has to be really deleted for this one to
    // come back to life. With this as the context object, Qt drops the connection if the
    // receivables form goes first.
    connect(form, &QObject::destroyed, this, [this] {
        setEnabled(true);
        RefreshClick();
    });
    if (MdiHost* host = vajhFactorHost()) {
        host->add(form);
        host->show(form);
    } else {
        // Without the main form's frame to free it, the form goes when it is closed.
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    }
    return true;
}

// The checks run from the cheapest to the one with side effects: right, current row, money
// accounts, no other money form open. Only then is the shared record overwritten. True means that
// the form was opened, not that money was received.
bool TFVajhFactor::GetVajhClick()
{
    if (!m_actionBar)
        return false;
    if (!CurrentAccess.F_ResidVajh_D.contains(TypeAmaliat::FA_New)) {
        ShowInfoMessage(NoPermissionText());
        return false;
    }
    const int row = currentRow();
    if (row < 0)
        return false;
    // fillOpenerRecord resets this too, but only after CheckMoneyAccounts has run. Clearing it
    // here keeps an id from an earlier opening out of that check.
    ResidVajhCall.TRV_TmpVajhId = 0;
    if (!CheckMoneyAccounts())
        return false;
    MdiHost* host = vajhFactorHost();
    // With a main form the open windows are searched by form name; without one the global
    // FResidVajh tells whether the form exists, and there is no window frame to bring forward.
    if (QWidget* open = host ? host->find(QString::fromLatin1(TFResidVajh::kFormName)) : FResidVajh) {
        if (host)
            host->bringForward(open);
        ShowInfoMessage(kVajhFactorTwoFormsText);
        return false;
    }
    // The record must be filled before the form is created, so that anything read from it during
    // construction already belongs to this sale.
    fillOpenerRecord(*m_factors, row, false);
    QWidget* form = CreateFormOrSayUnavailable(u"TFResidVajh"_s, host ? host->mainForm() : nullptr);
    // The cast gives null both for a failed creation and for a form of another class, so the
    // preparation is skipped in either case, and awaitForm below deals with the null form.
    if (auto* money = qobject_cast<TFResidVajh*>(form)) {
        money->Opener = this;
        money->BtnTaraf->setEnabled(false);
        money->EdTarikh->setText(DateToSolarStr(QDate::currentDate()));
    }
    return awaitForm(form);
}

// Only ROUTESALE has a settlement form by balance kind; in other editions the button does the same
// as GetVajhClick, including its rights and messages.
bool TFVajhFactor::VajhWithBalanceClick()
{
    if (!m_actionBar)
        return false;
    if (!EditionIs(u"ROUTESALE"_s))
        return GetVajhClick();
    if (!CurrentAccess.FC_VajhWithBalance) {
        ShowInfoMessage(NoPermissionText());
        return false;
    }
    const int row = currentRow();
    if (row < 0)
        return false;
    // Any amount already received blocks this way of settling, even a partial one: with Fo_Vajh 1
    // against Fo_Pure 500 the sale is refused. EditVajhClick tests the opposite condition.
    if (gridkit::moneyValueOf(m_factors->value(row, u"Fo_Vajh"_s)) > Currency()) {
        ShowInfoMessage(u"برای این فاکتور قبلا دریافت وجه انجام شده است"_s);
        return false;
    }
    // 1. A kind the party's group may use.
    const QVariant kind = m_factors->value(row, u"RtsBalanceKind"_s);
    const QVariant group = m_factors->value(row, u"G_Group"_s);
    // A null kind fails before the database is asked. A kind with GG_ID NULL is open to every
    // group; a sale without a group is sent as -1 and so gets just those kinds, as long as no kind
    // carries GG_ID -1.
    const bool kindValid =
        !kind.isNull() &&
        vajhFactorActionsYear()
                .scalar(uR"sql(SELECT COUNT(*) FROM Rts_BalanceKind
                               WHERE CB_ID = :K AND (GG_ID IS NULL OR GG_ID = :G))sql"_s,
                        {{u"K"_s, kind.toLongLong()}, {u"G"_s, group.isNull() ? QVariant(-1) : group}})
                .toLongLong() > 0;
    if (!kindValid) {
        ShowInfoMessage(u"نوع تسویه در فاکتور شما مشخص نشده است"_s);
        return false;
    }
    // 2.
    ResidVajhCall.TRV_TmpVajhId = 0;
    // The account check comes before the right to create a money form, the reverse of
    // GetVajhClick, so a user lacking both meets the account check first.
    if (!CheckMoneyAccounts())
        return false;
    if (!CurrentAccess.F_ResidVajh_D.contains(TypeAmaliat::FA_New)) {
        ShowInfoMessage(NoAccessText());
        return false;
    }
    // 3.
    MdiHost* host = vajhFactorHost();
    // Without a main form there is nothing to search, so the test for an open form is skipped
    // here.
    if (QWidget* open = host ? host->find(u"FRts_DVajh"_s) : nullptr) {
        host->bringForward(open);
        ShowInfoMessage(kVajhFactorTwoFormsText);
        return false;
    }
    // 4, 5.
    fillOpenerRecord(*m_factors, row, true);
    QWidget* form = CreateFormOrSayUnavailable(u"TFRts_DVajh"_s, host ? host->mainForm() : nullptr);
    if (form) {
        // The form is known only as a QWidget, so its inputs are passed as properties by name.
        // setProperty accepts a name the class does not declare and merely adds a dynamic
        // property, so these names must match exactly what the form reads.
        form->setProperty("Opener", QVariant::fromValue<QObject*>(this));
        form->setProperty("EdTarikh", DateToSolarStr(QDate::currentDate()));
        form->setProperty("L_Shape", kind);
    }
    return awaitForm(form);
}

// Opens a voucher already issued for the sale in the voucher editor. It needs two rights on
// F_ResidVajh_D, FA_Edit at the start and FA_View just before opening, each with its own message.
bool TFVajhFactor::EditVajhClick()
{
    if (!m_actionBar)
        return false;
    if (!CurrentAccess.F_ResidVajh_D.contains(TypeAmaliat::FA_Edit)) {
        ShowInfoMessage(NoPermissionText());
        return false;
    }
    const int row = currentRow();
    if (row < 0)
        return false;
    if (gridkit::moneyValueOf(m_factors->value(row, u"Fo_Vajh"_s)) <= Currency()) {
        ShowInfoMessage(u"وجهي براي اين فاکتور صادر نشده است."_s);
        return false;
    }
    if (!CheckMoneyAccounts())
        return false;
    if (!CurrentAccess.F_ResidVajh_D.contains(TypeAmaliat::FA_View)) {
        ShowInfoMessage(NoAccessText());
        return false;
    }
    QModelIndex line = MsVajh->currentIndex();
    // With no current line in MsVajh the first line is taken, so a sale with a single voucher
    // opens without a selection.
    const int lineRow = line.isValid() ? line.row() : 0;
    // The record is not reset here as fillOpenerRecord does: these four fields are written and the
    // others keep what the last opening left in them.
    ResidVajhCall.Nu_CalledForm = -1;
    ResidVajhCall.TmpSerry_CallForm = -1;
    ResidVajhCall.RV_CFAF = A_Yes;
    ResidVajhCall.RV_CFK = CF_VajhFactor;
    if (FDM1)
        FDM1->Selected_Edit_ResidVajh = E_R_DV;
    payments::MoneyVoucherEditorOpening opening;
    opening.kind = E_R_DV;
    opening.number = m_lines->value(lineRow, u"Nu_Vajh"_s).toString();
    // The receivables form is handed over as the opener to be disabled, which is why awaitForm is
    // not used; this method just enables it again and reads the list when the editor is destroyed.
    opening.disabledOpener = this;
    QWidget* editor = payments::OpenMoneyVoucherEditor(opening);
    if (!editor)
        return false;
    connect(editor, &QObject::destroyed, this, [this] {
        setEnabled(true);
        RefreshClick();
    });
    return true;
}

// First of two steps: it asks for confirmation and opens the description panel, but writes
// nothing. TasvieOkClick does the settling, and TasvieBackClick closes the panel again.
bool TFVajhFactor::TasvieClick()
{
    if (!m_actionBar)
        return false;
    if (!MayEditReceivables()) {
        ShowInfoMessage(NoPermissionText());
        return false;
    }
    if (AskMessage(
            u"تمام فاکتورهای انتخاب شده، با انجام این عمل به حالت تسویه شده تغییر پیدا می کنند.\rآیا مطمئن به انجام این کار هستید ؟"_s,
            MsgConfirmation, MbYesNo) != MrYes)
        return false;
    PTasvie->setVisible(true);
    // The list and its header stay locked while the description is typed, so the ticks the user
    // confirmed are the ones TasvieOkClick reads.
    MSFactor->setEnabled(false);
    cxHeader1->setEnabled(false);
    EdTasvieDesc->setFocus();
    return true;
}

bool TFVajhFactor::TasvieOkClick()
{
    const QString desc = EdTasvieDesc->text().trimmed();
    const QString noDesc = u"شرح مورد نظر را وارد کنید"_s;
    if (desc.isEmpty()) {
        ShowInfoMessage(noDesc);
        EdTasvieDesc->setFocus();
        return false;
    }
    // The sale numbers travel as a one-column table in a single parameter, which is what lets the
    // server treat all of them in one call.
    engine::ResultSet factors;
    factors.columns = QStringList{u"Nu_Fo"_s};
    // Ticked sales with something left to receive are sent. Fo_Pure 1000 with Fo_Vajh 400 goes in;
    // with Fo_Vajh 1000 it is left out. The loop runs over all loaded rows, unlike SendSmsClick,
    // which goes by the visible ones.
    for (int r = 0; r < m_factors->rowCount(); ++r)
        if (m_factors->ticked(r) && gridkit::moneyValueOf(m_factors->value(r, u"Fo_Pure"_s)) >
                                        gridkit::moneyValueOf(m_factors->value(r, u"Fo_Vajh"_s)))
            factors.rows.append(engine::Row{m_factors->value(r, u"Nu_Fo"_s)});
    if (!factors.rows.isEmpty()) {
        // One call for every ticked sale: a failure leaves none of them settled.
        const QString failed = u"خطا در ثبت داد ها"_s;
        // Only ReceivablesDone counts as success. The server's own refusal for a missing
        // description is given the same text as the check above, and a database error gets the
        // server message appended after the general one.
        const auto outcome = CallServer(
            {QString::fromLatin1(kFormName),
             u"Settle_Fo_WithoutVajh;1"_s,
             {{u"InAdditionDesc"_s, desc}, {u"Factors"_s, QVariant::fromValue(factors)}},
             [failed](const engine::EngineError& e) { return failed + u"\r"_s + e.serverMessage(); }},
            Refusals<>{{{server::payments::ReceivablesNoDesc, noDesc}}, failed, [](int code) {
                           return code == server::payments::ReceivablesDone;
                       }});
        if (!outcome.succeeded()) {
            // On failure the panel and the typed description stay, so the user can try again; an
            // outcome without text is passed over silently.
            if (!outcome.text.isEmpty())
                ShowInfoMessage(outcome.text);
            return false;
        }
    }
    ShowInfoMessage(u"عملیات با موفقیت انجام شد "_s);
    TasvieBackClick();
    return true;
}

// Closes the panel both on going back and after a successful settlement, and reads the list again
// in either case. It undoes exactly what TasvieClick switched.
void TFVajhFactor::TasvieBackClick()
{
    PTasvie->setVisible(false);
    MSFactor->setEnabled(true);
    // The header comes back only if this form has its action bar at all.
    cxHeader1->setEnabled(m_actionBar);
    EdTasvieDesc->clear();
    readList();
    MSFactor->setFocus();
}

// Sets the due date of the current row only; ticks play no part here, unlike in settling and in
// the SMS.
bool TFVajhFactor::UsanceClick()
{
    if (!m_actionBar)
        return false;
    if (!MayEditReceivables()) {
        ShowInfoMessage(NoPermissionText());
        return false;
    }
    const int row = currentRow();
    if (row < 0)
        return false;
    const QString now = m_factors->value(row, u"Usance"_s).toString().trimmed();
    const QString prompt = now.isEmpty() ? u"لطفا موعد تسویه فاکتور را وارد نمایید."_s
                                         : u"لطفا موعد تسویه فاکتور را وارد نمایید.موعد تسویه فعلی :"_s + now;
    QString date;
    // Cancelling and entering an invalid date both end here without a message and without a
    // change.
    if (!InputDateBox(font(), u"موعد تسویه"_s, prompt, date) || !IsValidSolarDate(date.trimmed()))
        return false;
    const auto outcome =
        CallServer({QString::fromLatin1(kFormName),
                    u"Set_Fo_Usance;1"_s,
                    {{u"Nu_Fo"_s, m_factors->value(row, u"Nu_Fo"_s)}, {u"Usance"_s, date.trimmed()}}},
                   Refusals<>{{}, DbOperationErrorText(), [](int code) {
                                  return code == server::payments::ReceivablesDone;
                              }});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // Read before the message is shown, so the new date is already in the list behind it.
    readList();
    ShowInfoMessage(u"موعد تسویه بدرستی ثبت شد"_s);
    return true;
}

bool TFVajhFactor::SendSmsClick()
{
    if (!MayEditReceivables()) {
        ShowInfoMessage(NoPermissionText());
        return false;
    }
    engine::Connection& db = vajhFactorActionsYear();
    // Only the row with the lowest R_ID supplies the template; a missing row and a blank text are
    // both treated as no template.
    const auto t =
        db.query(uR"sql(SELECT Rpt_BedehList_SmsText FROM Options_SMS_AutoSend ORDER BY R_ID LIMIT 1)sql"_s);
    const QString smsTemplate = t.isEmpty() ? QString() : t.rows[0][0].toString().trimmed();
    if (smsTemplate.isEmpty()) {
        ShowInfoMessage(u"هيچ الگويي براي ارسال پيامک تعريف نشده است."_s);
        return false;
    }
    const QString none = u"موردي براي ارسال پيامک وجود ندارد!!"_s;
    if (m_factors->rowCount() == 0) {
        ShowInfoMessage(none);
        return false;
    }
    // The counting pass first: each number is checked once, before any text is made.
    QVector<int> rows;
    for (int v = 0; v < visibleRows(); ++v) {
        // Visible positions differ from positions in m_factors once the list is sorted or
        // filtered, so each is translated first. A sale that is ticked but filtered out gets no
        // message, and the number check is called for ticked rows with a number only.
        const int r = sourceRow(v);
        const QVariant mobile = m_factors->value(r, u"G_Mobile"_s);
        if (m_factors->ticked(r) && !mobile.isNull() && vajhFactorMobileAccepted(mobile.toString()))
            rows << r;
    }
    if (rows.isEmpty()) {
        ShowInfoMessage(none);
        return false;
    }
    // The print titles are fetched in one query instead of one per message. The codes are trimmed
    // here, and the lookup below must trim as well or it would miss them.
    QHash<QString, QString> titles;
    for (const engine::Row& r :
         db.query(u"SELECT Guy_Code, Print_Title FROM Guys WHERE Print_Title IS NOT NULL"_s).rows)
        titles.insert(r[0].toString().trimmed(), r[1].toString());
    payments::DebtSmsValues values;
    values.date = DateToSolarStr(QDate::currentDate());
    if (FDM0) {
        values.company = FDM0->Co_Name;
        values.tel = FDM0->Co_Tel;
    }
    // The two lists are parallel: the text at an index belongs to the number at the same index, so
    // both must grow together in each round.
    QStringList mobiles, texts;
    for (int r : rows) {
        const QString title = titles.value(m_factors->value(r, u"G_Code"_s).toString().trimmed()).trimmed();
        // A blank or missing print title falls back to the customer name shown in the list.
        values.name = title.isEmpty() ? m_factors->value(r, u"Customer"_s).toString() : title;
        values.balance =
            QString::number(gridkit::moneyValueOf(m_factors->value(r, u"G_Mandeh"_s)).truncatedUnits());
        mobiles << m_factors->value(r, u"G_Mobile"_s).toString().trimmed();
        texts << payments::DebtSmsText(smsTemplate, values);
    }
    bool ok = false;
    // Both the answer and the ok flag must be true; otherwise the method returns false without a
    // message of its own.
    if (CallFormOperation(kSendAllToAllSmsOperation, {mobiles, texts}, &ok).toBool() && ok) {
        ShowInfoMessage(u"پيامکهاي مورد نظر به درستي ارسال گرديد"_s);
        return true;
    }
    return false;
}

bool TFVajhFactor::PrintClick()
{
    if (m_factors->rowCount() == 0) {
        ShowInfoMessage(u"اطلاعاتي براي چاپ وجود ندارد"_s);
        return false;
    }
    if (!FDM1 || !FDM1->Reports) {
        SayFunctionNotAvailable();
        return false;
    }
    const QString file = FDM1->CreateSelectReport(u"D_Vajh_Factors"_s);
    // No report chosen ends the action quietly.
    if (file.isEmpty())
        return false;
    const QString folder = FDM1->Reports->ReportFolder;
    report::Report& rep = FDM1->Reports->frxReport1;
    // frxReport1 belongs to FDM1 and is reused, so whatever an earlier print left in it is cleared
    // before loading.
    rep.clear();
    try {
        rep.loadFromFile(folder + QLatin1Char('/') + file);
    } catch (const std::exception&) {
        ShowInfoMessage(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s + folder + file);
        return false;
    }
    // The rows are queried afresh with the current filter instead of being copied from m_factors,
    // so ticks have no influence on the print.
    rep.bindTable(u"Factor"_s,
                  vajhFactorActionsYear().query(server::payments::receivablesPrintStatement(),
                                                server::payments::receivablesParams(currentFilter())),
                  {u"Fo_Pure"_s, u"Fo_Vajh"_s, u"Fo_Rest"_s, u"Sum_Karmozd"_s});
    rep.setVariable(u"Pony_kind"_s, viewMode());
    rep.setObjectText(u"FAzDate"_s, AzDate->text());
    rep.setObjectText(u"FTaDate"_s, TaDate->text());
    rep.setObjectText(u"TAzDate"_s, MAzDate->text());
    rep.setObjectText(u"TTaDate"_s, MTaDate->text());
    return FDM1->ShowMyReport(CoOptions.Co_HeaderV, false);
}

bool TFVajhFactor::ListClick()
{
    // The editions are named one by one, so an edition outside these three is refused whatever
    // rights the user has.
    const bool allowed =
        ((EditionIs(u"ORVANTIS"_s) || EditionIs(u"OUTLET"_s)) &&
         CurrentAccess.F_IVajhFactor.contains(TypeAmaliat::FA_Edit)) ||
        (EditionIs(u"ROUTESALE"_s) && CurrentAccess.F_CVajhFactor.contains(TypeAmaliat::FA_Edit));
    if (!allowed) {
        ShowInfoMessage(NoAccessText());
        return false;
    }
    MdiHost* host = vajhFactorHost();
    // A list that is already open is only brought forward; the customer name is not passed to it,
    // so its own search stays as it was.
    if (QWidget* open = host ? host->find(QString::fromLatin1(TFResidListWithFactors::kFormName)) : nullptr) {
        host->bringForward(open);
        return true;
    }
    QWidget* form =
        CreateFormOrSayUnavailable(u"TFResidListWithFactors"_s, host ? host->mainForm() : nullptr);
    auto* list = qobject_cast<TFResidListWithFactors*>(form);
    if (!list)
        return false;
    if (!Cx_GName->text().trimmed().isEmpty())
        list->EdReceiptName->setText(Cx_GName->text().trimmed());
    // awaitForm is not used: this list is opened beside the receivables form, which stays enabled
    // and is not read again when the list goes.
    if (host) {
        host->add(list);
        host->show(list);
    } else {
        list->show();
    }
    return true;
}
