// The invoice editor's change of party during a correction: the party picker chooses the new counter-party,
// whose account the save sends to Correction_F_<kind>.
#include "UEditBill.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "server/parties/PartyBalances.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

// The steps run in a fixed order: the right, the correction mode, the user's yes, then the picker.
// A refusal at one of the first three ends here before anything on the form has changed. Filling
// the form is left to ApplyChosenParty.
void TFEditBill::Label12DblClick()
{
    if (!HasGroupWorkFlag(GroupWorkFlag::GW_CanChangeTarafFactor)) {
        ShowInfoMessage(u"شما دسترسي براي تغيير طرف فاکتور نداريد."_s);
        return;
    }
    if (!CanSelectGuy) {
        ShowInfoMessage(u"بايد ابتدا فاکتور را در حالت اصلاح قرار دهيد."_s);
        return;
    }
    if (AskMessage(u"آيا ميخواهيد طرف مقابل فاكتور  را تغيير دهيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    // GroupId 0 means that no party price is asked: AddScaleLine, AddKeyLines and DefaultLinePrice
    // all test it before they call GetPriceForGuy. Of the kinds ApplyChosenParty handles, only
    // SK_GuyCode sets it again.
    GroupId = 0;
    CounterPartyPickRequest request;
    request.TH_ViewKind = THVK_Guys;
    request.Demand_Code_On = PCode_Tarafe_Hesab;
    // Sellers for purchases and their returns, buyers for sales and theirs.
    request.PartyKindFilter = Ed_Bill_Kind == TEB_KH || Ed_Bill_Kind == TEB_BKH ? PKF_Sellers : PKF_Buyers;
    request.owner = this;
    const CounterPartyPickAnswer answer = PickCounterParty(request);
    if (!answer.available || answer.modalResult != CPR_OK)
        return;
    ApplyChosenParty(answer.Selected_TH);
}

// Fills the party labels by the kind of party picked, then compares the new account with the one
// held. False means the server call for SK_GuyCode was abandoned or failed, and then neither
// AccCode nor the change mark is touched.
bool TFEditBill::ApplyChosenParty(const TTarafHesabValue& th)
{
    // The party's name stands in the receiver box of an issue and the deliverer box of a receipt.
    QLineEdit* nameBox = Ed_Bill_Kind == TEB_FO || Ed_Bill_Kind == TEB_BKH ? CX_Anbar : CX_Ranande;
    switch (th.TH_SelectedKind) {
    case SK_NonSelected:
        ShowInfoMessage(u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s);
        CX_Ranande->clear();
        CX_Anbar->clear();
        TarafCode.clear();
        break;
    case SK_GuyCode: {
        Label27->setText(th.TH_Dem_AccCode);
        Label12->setText(th.TH_Name);
        Label11->setText(th.TH_Code);
        TarafCode = th.TH_Code;
        Label19->setText(th.TH_Tell);
        GroupId = th.TH_Group;
        nameBox->setText(th.TH_Name);
        Label32->setText(th.TH_Credit);
        const auto outcome = RunServerCall(
            {QLatin1String(kFormName), u"usp_Guy_ReView;1"_s, {{u"Guy_Code"_s, Label11->text()}}});
        if (outcome.abandoned)
            return false;
        if (outcome.failed()) {
            ShowInfoMessage(DbOperationErrorText());
            return false;
        }
        // An unexpected return value only warns; the address and the account comparison below
        // still follow.
        if (outcome.returnValue() != server::parties::GuyTotalsRead)
            ShowInfoMessage(u"کد شخص يا شرکت مورد نظر صحيح نمي باشد"_s);
        Label14->setText(th.TH_Addr);
        break;
    }
    case SK_AccCode:
        Label27->setText(th.TH_Dem_AccCode);
        Label12->setText(th.TH_Name);
        TarafCode = th.TH_Code;
        nameBox->setText(th.TH_Name);
        // Cleared so that the former party's phone, address, code and credit do not stand beside
        // the new name.
        for (QLabel* l : {Label19, Label14, Label11, Label32})
            l->clear();
        break;
    case Sk_Personnel:
        Label27->setText(th.TH_Dem_AccCode);
        Label12->setText(th.TH_Name);
        Label11->setText(th.TH_Code);
        TarafCode = th.TH_Code;
        Label19->setText(th.TH_Tell);
        nameBox->setText(th.TH_Name);
        Label14->setText(th.TH_Addr);
        break;
    // Leaves before the comparison below, so AccCode and the change mark stay as they were.
    case Sk_Sahamdaran:
        return true;
    }
    // Only another account is a change the save must write.
    if (!Label27->text().isEmpty() && Label27->text() != AccCode)
        markChanged();
    if (!cxLookupAnbar->currentText().isEmpty())
        PageTabs->setCurrentWidget(Tb_Kala);
    // Must come after the comparison above: stored earlier, it would equal Label27 every time and
    // a new account would never be marked as a change.
    AccCode = Label27->text();
    return true;
}
