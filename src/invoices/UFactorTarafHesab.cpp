// The invoice's counter-party: the picker, a party passed by another form or found from an account
// code, the party's balance and its mark, the walk-in fields, the balance after the invoice and the
// repricing of a sale's lines for a new party.

#include "UFactor.h"

#include "FactorKeys.h"
#include "FactorKinds.h"

#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM1.h"
#include "core/data/UDM_Tillery.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ListRows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace
{

engine::Connection& partyYear()
{
    return ActiveYearConnection().engineConnection();
}

// The reminder colour of a party with a note.
const QColor kReminderColour(200, 0, 0);

} // namespace

QString TFFactor::NoPartyText()
{
    return u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s;
}

QString TFFactor::UnknownPartyText()
{
    return u"کد شخص يا شرکت مورد نظر صحيح نمي باشد"_s;
}

QString TFFactor::RepriceText()
{
    return u"شما طرف حساب فاکتور را تغيير داديد. آيا مي خواهيد قيمت کالاها را تغيير دهيد ؟"_s;
}

QString TFFactor::walkInCode() const
{
    // The counter-sale options' default customer stands for the company's walk-in party once they are read.
    if (FDM_Tillery && !FDM_Tillery->SC_DefCode.trimmed().isEmpty())
        return FDM_Tillery->SC_DefCode.trimmed();
    return CoOptions.Def_G_Code.trimmed();
}

void TFFactor::showBalance(const QString& mark, Currency amount)
{
    m_balance = amount;
    Tashkhis->setText(mark);
    L_SH_MANDE->setText(mark.isEmpty() && amount.isZero() ? QString() : amount.formatGrouped());
    CalcBalanceAfterInvoice();
}

Currency TFFactor::balanceAmount() const
{
    return m_balance;
}

void TFFactor::takeReminder(const QString& desc)
{
    DescGuy = desc;
    QPalette p = Label12->palette();
    p.setColor(QPalette::Text, desc.isEmpty() ? palette().color(QPalette::Text) : kReminderColour);
    Label12->setPalette(p);
    Label12->setCursor(desc.isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
}

void TFFactor::SetWalkInFields(bool on)
{
    PAdd->setVisible(on);
    BtnPhoneBook->setVisible(on);
    Label12->setReadOnly(!on);
    Label19->setEnabled(on);
    QPalette p = Label12->palette();
    p.setColor(QPalette::Base, on ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
    Label12->setPalette(p);
}

bool TFFactor::ReadPartyBalance(const QString& guyCode)
{
    const CallOutcome outcome =
        RunServerCall({QString::fromLatin1(kFormName),
                       u"usp_Guy_ReView;1"_s,
                       {{u"Guy_Code"_s, guyCode}},
                       [](const engine::EngineError&) { return DbOperationErrorText(); }});
    if (outcome.abandoned)
        return false;
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return false;
    }
    Currency debit, credit;
    if (outcome.returnValue() == -1) {
        ShowInfoMessage(UnknownPartyText());
    } else if (outcome.returnValue() == 0) {
        debit = gridkit::moneyValueOf(outcome.output(u"_SumBedeh"_s));
        credit = gridkit::moneyValueOf(outcome.output(u"_SumBestan"_s));
    }
    const invoices::PartyBalance b = invoices::BalanceOfTotals(debit, credit);
    showBalance(b.mark, b.amount);
    return true;
}

void TFFactor::CalcBalanceAfterInvoice()
{
    if (kind() != F_Fo || Label21.isEmpty() || m_payable.isZero())
        return;
    const invoices::PartyBalance after =
        invoices::BalanceAfterInvoice({Tashkhis->text(), m_balance}, m_payable);
    Mandeh = after.amount;
    last_Tashkhis = after.mark;
}

void TFFactor::SelectCounterParty()
{
    invoices::FreeAssistant(*this);
    // 1.
    showBalance(QString(), Currency());
    GroupId = 0;
    if (FDM1 && FDM1->TOptions && FDM1->TOptions->active())
        FDM1->TOptions->refresh();
    // 2.
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.Demand_Code_On = PCode_Tarafe_Hesab;
    request.PartyKindFilter = TPartyKindFilter(invoices::factorKind(kind()).partyKindFilter);
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    if (!answer.available || answer.modalResult != CPR_OK) {
        focusEntry();
        return;
    }
    // 3.
    const TTarafHesabValue& th = answer.Selected_TH;
    const bool receiver = invoices::factorKind(kind()).nameToReceiver;
    QLineEdit* keeper = receiver ? CX_Anbar : CX_Ranande;
    bool balanceFailed = false;
    switch (th.TH_SelectedKind) {
    case SK_NonSelected:
        ShowInfoMessage(NoPartyText());
        CodeTarafHesabType = Ct_NonSelected;
        GuyCodeTarafHesab.clear();
        AccCodeTarafHesab.clear();
        NameTarafHesab.clear();
        Label21.clear();
        Label27.clear();
        CX_Ranande->clear();
        CX_Anbar->clear();
        ActPartyStatement->setEnabled(false);
        break;
    case SK_GuyCode:
        CodeTarafHesabType = Ct_GuyCode;
        GuyCodeTarafHesab = th.TH_Code;
        AccCodeTarafHesab = Label27 = th.TH_Dem_AccCode;
        Label12->setText(th.TH_Name);
        NameTarafHesab = th.TH_Name;
        Label21 = th.TH_Code;
        Label19->setText(th.TH_Tell);
        cxTextEdit3->setText(th.TH_Addr);
        GroupId = th.TH_Group;
        FactorCall.G_Region = th.TH_Region;
        GuyMobile = th.TH_Mobile;
        GuyPrintTitle = th.TH_PrintTiltel.isEmpty() ? th.TH_Name : th.TH_PrintTiltel;
        keeper->setText(th.TH_Name);
        Label23->setText(th.TH_Credit.isEmpty() ? u"0"_s : th.TH_Credit); // no credit limit reads 0
        ActPartyStatement->setEnabled(true);
        balanceFailed = !ReadPartyBalance(th.TH_Code);
        break;
    case SK_AccCode:
        CodeTarafHesabType = Ct_AccCode;
        GuyCodeTarafHesab.clear();
        AccCodeTarafHesab = Label27 = th.TH_Dem_AccCode;
        Label12->setText(th.TH_Name);
        NameTarafHesab = th.TH_Name;
        keeper->setText(th.TH_Name);
        Label19->clear();
        Label21.clear();
        Label23->clear();
        cxTextEdit3->clear();
        ActPartyStatement->setEnabled(false);
        break;
    case Sk_Personnel:
        CodeTarafHesabType = Ct_PersonnelCode;
        GuyCodeTarafHesab = Label21 = th.TH_Code;
        AccCodeTarafHesab = Label27 = th.TH_Dem_AccCode;
        Label12->setText(th.TH_Name);
        NameTarafHesab = th.TH_Name;
        Label19->setText(th.TH_Tell);
        cxTextEdit3->setText(th.TH_Addr);
        keeper->setText(th.TH_Name);
        Label23->setText(th.TH_Credit);
        ActPartyStatement->setEnabled(true);
        break;
    case Sk_Sahamdaran:
        // A shareholder is not an invoice's counter-party: nothing is taken.
        focusEntry();
        return;
    }
    if (balanceFailed)
        return; // the database error was shown; no repricing question
    // 4-6.
    takeReminder(th.Th_Desc);
    SetWalkInFields(kind() == F_Fo && !walkInCode().isEmpty() && th.TH_Code == walkInCode());
    focusEntry();
    // 7.
    if (kind() != F_Fo || lineCount() == 0)
        return;
    if (AskMessage(RepriceText(), MsgConfirmation, MbYesNo) != MrYes)
        return;
    const engine::ResultSet& rows = m_lines->rows();
    QVector<PriceLine> prices;
    const int rowId = rows.columnIndex(u"RowID"_s), code = rows.columnIndex(u"K_Code"_s);
    QVector<QVariant> ids;
    for (const engine::Row& r : rows.rows) {
        prices.append({r.value(code).toString(), Currency()});
        ids.append(r.value(rowId));
    }
    // The party's own price applies when the party belongs to a price group.
    SetLinePrices(prices, Label21, QString(), GroupId != 0);
    for (int i = 0; i < prices.size(); ++i)
        partyYear().exec(uR"sql(UPDATE TmpDFactor SET Price = :Price WHERE RowID = :RowID AND Id = :Id)sql"_s,
                         {{u"Price"_s, QVariant::fromValue(prices[i].Price)},
                          {u"RowID"_s, ids[i]},
                          {u"Id"_s, TmpFaktorID}});
    RefreshLines();
    ApplyRoutesaleDiscount();
    AssighHeadTemp();
}

QString TFFactor::ResolveTarafHesab(const QString& accCode)
{
    engine::Connection& db = partyYear();
    const engine::Params p{{u"AccCode"_s, accCode}};
    const QVariant guy = db.scalar(uR"sql(SELECT G_Code FROM Guys_Acc WHERE Acc_Code = :AccCode)sql"_s, p);
    if (!guy.isNull()) {
        CodeTarafHesabType = Ct_GuyCode;
        const QString code = guy.toString().trimmed();
        FactorCall.G_Region =
            db.scalar(uR"sql(SELECT G_Region FROM Guys WHERE Guy_Code = :GCode)sql"_s, {{u"GCode"_s, code}})
                .toInt();
        ReadPartyBalance(code);
        return code;
    }
    const QVariant personnel =
        db.scalar(uR"sql(SELECT Personnel_Code FROM Personnel_Acc WHERE Acc_Code = :AccCode)sql"_s, p);
    if (!personnel.isNull()) {
        CodeTarafHesabType = Ct_PersonnelCode;
        return personnel.toString().trimmed();
    }
    const QVariant holder =
        db.scalar(uR"sql(SELECT Sh_Code FROM Sahamdaran_Acc WHERE Acc_Code = :AccCode)sql"_s, p);
    if (!holder.isNull()) {
        CodeTarafHesabType = CT_Sahamdar;
        return holder.toString().trimmed();
    }
    CodeTarafHesabType = Ct_AccCode;
    return QString();
}

void TFFactor::FillFromPropertyFactor()
{
    AccCodeTarafHesab = Label27 = FactorCall.G_AccCode;
    GuyCodeTarafHesab = ResolveTarafHesab(FactorCall.G_AccCode);
    Label12->setText(FactorCall.G_Name);
    NameTarafHesab = FactorCall.G_Name;
    Label21 = FactorCall.G_Code;
    Label19->setText(FactorCall.G_Tel);
    cxTextEdit3->setText(FactorCall.G_Add);
    VisitorCode = FactorCall.VO_VisitorCode;
    const std::optional<Currency> credit = Currency::parse(FactorCall.G_Credit.trimmed());
    Label23->setText(credit.value_or(Currency()).formatGrouped());
    ActPartyStatement->setEnabled(true);
    showBalance(FactorCall.G_TashKhis, FactorCall.G_Mandeh);
    takeReminder(FactorCall.G_Desc);
}

void TFFactor::PickKeeperName(QLineEdit* field)
{
    CounterPartyPickRequest request;
    request.PartyKindFilter = PKF_All;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    if (!answer.available || answer.modalResult != CPR_OK)
        return;
    if (answer.Selected_TH.TH_SelectedKind == SK_NonSelected) {
        ShowInfoMessage(NoPartyText());
        field->clear();
        return;
    }
    field->setText(answer.Selected_TH.TH_Name);
}
