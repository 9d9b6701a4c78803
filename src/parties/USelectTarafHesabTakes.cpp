// The account tree's levels and the three takes of the counter-party picker, the choice and its checks.

#include "USelectTarafHesab.h"

#include "base/Currency.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

using parties::picker::PickerRows;

namespace
{

const QString kNoGuyMessage =
    u"هنوز هيچ شخص يا شرکتي براي سيستم ايجاد نشده است. لطفاً ابتدا شخص يا شرکت مورد نظر را ايجاد نماييد."_s;
const QString kNoDemandedAccount = u"براي شخص يا شرکت انتخاب شده کد حسابداري متناسب ايجاد نشده است. "
                                   "لطفاً شخص ديگري را انتخاب نماييد."_s;
const QString kChooseCounterParty = u"لطفاً طرف حساب را انتخاب نماييد."_s;

// Field names are plain Latin-1 literals. The value is not trimmed here, so callers trim codes
// themselves.
QString text(const PickerRows& rows, int row, const char* field)
{
    return rows.value(row, QLatin1String(field)).toString();
}

// A NULL or non-numeric value becomes 0.
int number(const PickerRows& rows, int row, const char* field)
{
    return rows.value(row, QLatin1String(field)).toInt();
}

} // namespace

// ---- The account tree -------------------------------------------------------------------------------

QWidget* TFSelectTarafHesab::treePanel(int level) const
{
    switch (level) {
    case 1:
        return P1;
    case 2:
        return P2;
    case 3:
        return P3;
    case 4:
        return P4;
    default:
        return nullptr;
    }
}

QTableView* TFSelectTarafHesab::treeGrid(int level) const
{
    switch (level) {
    case 1:
        return G1Grid1;
    case 2:
        return G2Tv2;
    case 3:
        return G3Grid1;
    case 4:
        return G4Grid1;
    default:
        return nullptr;
    }
}

// The label numbers do not follow the levels: levels 2, 3 and 4 are Label12, Label10 and Label11.
QLabel* TFSelectTarafHesab::treeLabel(int level) const
{
    switch (level) {
    case 1:
        return Label9;
    case 2:
        return Label12;
    case 3:
        return Label10;
    case 4:
        return Label11;
    default:
        return nullptr;
    }
}

// The tree's position is kept in the panels themselves: OpenTreeLevel shows exactly one. The
// answer is 0 when all are hidden, as between StepTreeLevel and the next OpenTreeLevel.
int TFSelectTarafHesab::visibleTreeLevel() const
{
    // Panels are shown and hidden explicitly; isHidden does not depend on the dialog being on screen.
    for (int level = 1; level <= 4; ++level)
        if (!treePanel(level)->isHidden())
            return level;
    return 0;
}

// Also runs when the same choice is set again, so it must cope with a page that is already
// showing.
void TFSelectTarafHesab::RzRadioGroup2Click()
{
    QWidget* page = RzRadioGroup2->itemIndex() == 0 ? Cx_Tree : Cx_AllCode;
    const bool changed = AccPages->currentWidget() != page;
    AccPages->setCurrentWidget(page);
    // Search text is cleared only on a real change of page; a repeated click keeps what the user
    // typed.
    if (changed) {
        if (page == Cx_Tree) {
            cxTextEdit4->clear();
            cxTextEdit5->clear();
        } else {
            cxTextEdit2->clear();
            cxTextEdit3->clear();
        }
    }
    dxButton3->setVisible(page == Cx_Tree);
    if (page == Cx_Tree) {
        // Coming back to the tree keeps the level and parent reached earlier; only a tree with no
        // visible panel starts at level 1.
        const int level = visibleTreeLevel();
        if (level > 0) {
            // Refreshed where it stands.
            MsAccCode->setRows(fetch(
                parties::picker::treeLevelStatement(CurrentUserCode, exclusions(), level, TreeParentCode)));
            setCurrentRow(treeGrid(level), 0);
        } else {
            OpenTreeLevel(1);
        }
        cxTextEdit4->setFocus();
    } else {
        cxTextEdit2->setFocus();
    }
}

// TreeParentCode must already hold the parent of the level to open, since the fetch reads it;
// StepTreeLevel or dxButton3Click sets it. At level 1 the statement does not use it.
void TFSelectTarafHesab::OpenTreeLevel(int level)
{
    for (int l = 1; l <= 4; ++l)
        treePanel(l)->hide();
    treePanel(level)->show();
    MsAccCode->setRows(
        fetch(parties::picker::treeLevelStatement(CurrentUserCode, exclusions(), level, TreeParentCode)));
    setCurrentRow(treeGrid(level), 0);
    cxTextEdit5->clear();
    cxTextEdit4->clear();
    // A filter left from the previous level would hide rows of this one. The first row is
    // highlighted again afterwards because lifting the filter can change the rows shown.
    MsAccCode->clearFilter();
    setCurrentRow(treeGrid(level), 0);
    cxTextEdit4->setFocus();
}

// Moves the choice from this level into TreeParentCode and the level's label, but does not open
// the next level; the caller does that when the answer is true. Choosing account 11 at level 1
// sets TreeParentCode to 11, and OpenTreeLevel(2) then fetches the accounts whose P_Code is 11.
bool TFSelectTarafHesab::StepTreeLevel(int level)
{
    if (MsAccCode->rowCount() == 0) {
        static const QString messages[3] = {
            u"هنوز هيچ کد حسابداري براي سيستم ايجاد نشده است. شما ابتدا بايد کدينگ حسابداري سيستم را "
            "ايجاد نماييد."_s,
            u"هنوز هيچ حساب کلي براي سيستم ايجاد نشده است. شما ابتدا بايد کدينگ حسابداري سيستم را ايجاد "
            "نماييد."_s,
            u"هنوز هيچ حساب معيني براي سيستم ايجاد نشده است. شما ابتدا بايد کدينگ حسابداري سيستم را "
            "ايجاد نماييد"_s};
        // Levels 1 to 3 map to messages 0 to 2; the bound keeps any other level inside the array.
        ShowInfoMessage(messages[qBound(1, level, 3) - 1]);
        Selected_TH.TH_Dem_AccCode.clear();
        Selected_TH.TH_SelectedKind = SK_NonSelected;
        // The dialog ends here, so a caller must not open another level after false.
        done(CPR_Cancel);
        return false;
    }
    const int row = highlightedRow(treeGrid(level));
    TreeParentCode = MsAccCode->value(row, u"Acc_Code"_s).toString().trimmed();
    treeLabel(level)->setText(MsAccCode->value(row, u"Acc_Name"_s).toString().trimmed());
    // Only after the code and name have been read, because clearing drops the rows they come from.
    MsAccCode->clear();
    treePanel(level)->hide();
    return true;
}

void TFSelectTarafHesab::TreeGridDblClick(int level)
{
    if (level == 1 || level == 2) {
        if (StepTreeLevel(level))
            OpenTreeLevel(level + 1);
        return;
    }
    TakeAccountRow();
    // TakeAccountRow may step from level 3 to level 4 instead of taking a row. The account code
    // tells the two apart, so the choice is completed only when there is one.
    if (!Selected_TH.TH_Dem_AccCode.isEmpty())
        dxButton2Click();
}

void TFSelectTarafHesab::AllCodeGridDblClick()
{
    // With nothing selected yet, the row is taken inside CheckSelection, which calls
    // TakeAccountRow on this page.
    dxButton2Click();
}

void TFSelectTarafHesab::dxButton3Click()
{
    for (int level = 1; level <= 4; ++level)
        treeLabel(level)->clear();
    // The parent returns to the top together with the labels, so no trace of the old path remains
    // when level 1 opens.
    TreeParentCode = u"0"_s;
    OpenTreeLevel(1);
}

// ---- Takes ------------------------------------------------------------------------------------------

void TFSelectTarafHesab::TakeAccountRow()
{
    // The kind is set before the other fields, as every take does.
    const auto take = [this](const PickerRows& rows, int row) {
        Selected_TH.TH_SelectedKind = SK_AccCode;
        Selected_TH.TH_Code = rows.value(row, u"Acc_Code"_s).toString().trimmed();
        // An account is its own demanded account, so it needs no lookup under a heading as parties
        // and employees do.
        Selected_TH.TH_Dem_AccCode = Selected_TH.TH_Code;
        Selected_TH.TH_Name = rows.value(row, u"Acc_Name"_s).toString().trimmed();
        Selected_TH.Th_Desc.clear();
    };
    // Accepts only a real row whose true_code is 1; a row of -1, from an empty list, is refused
    // before any value is read.
    const auto postable = [](const PickerRows& rows, int row) {
        return row >= 0 && rows.value(row, u"true_code"_s).toString().trimmed() == u"1";
    };

    // 1. The all-codes list.
    if (AccPages->currentWidget() == Cx_AllCode) {
        if (MSQuery1->rowCount() == 0) {
            ShowInfoMessage(u"هيچ حسابي ايجاد نشده است."_s);
            dxButton3Click();
        } else {
            const int row = highlightedRow(CRDBGrid1DBTableView1);
            if (postable(*MSQuery1, row)) {
                take(*MSQuery1, row);
                return;
            }
        }
    }
    const int level = visibleTreeLevel();
    // 2. The upper levels step down.
    if (level == 1 || level == 2) {
        // Stepping down selects nothing: TH_SelectedKind keeps its value, and a further take is
        // needed on the next level.
        if (StepTreeLevel(level))
            OpenTreeLevel(level + 1);
        return;
    }
    // 3. and 4. The two lowest levels.
    if (level == 3 || level == 4) {
        if (MsAccCode->rowCount() == 0) {
            ShowInfoMessage(level == 3 ? u"در اين حساب معيني ايجاد نشده است. لطفا\" کد ديگري را انتخاب "
                                         "کنيد."_s
                                       : u"اين معين داراي تفصيل نمي باشد لطفا\" کد ديگري را انتخاب کنيد"_s);
            dxButton3Click();
            return;
        }
        const int row = highlightedRow(treeGrid(level));
        // At level 3 a row with Has_Child 0 has true_code 1 and is taken at once. One with
        // Has_Child 1 has true_code 0 and leads on to level 4 below.
        if (postable(*MsAccCode, row)) {
            take(*MsAccCode, row);
            treeLabel(level)->setText(Selected_TH.TH_Name);
            return;
        }
        if (level == 3 && MsAccCode->value(row, u"Has_Child"_s).toInt() == 1) {
            if (StepTreeLevel(3))
                OpenTreeLevel(4);
            return;
        }
    }
    // 5. Anything else: the all-codes list's row when it is postable.
    const int row = highlightedRow(CRDBGrid1DBTableView1);
    if (postable(*MSQuery1, row)) {
        take(*MSQuery1, row);
        Label11->setText(Selected_TH.TH_Name);
        return;
    }
    ShowInfoMessage(u"كد حسابداري انتخاب شده صحيح نمي باشد\rفقط با آخرين كد سطح حساب مي توان كار كرد."_s);
}

// Copies the highlighted party into Selected_TH and, when the caller demands an account, looks
// that up too. With choose set it goes on to dxButton2Click, which does not take the row again
// because the kind is already set. True means the take succeeded, not that the dialog closed.
bool TFSelectTarafHesab::TakeGuyRow(bool choose)
{
    if (MsGuys->rowCount() == 0) {
        ShowInfoMessage(kNoGuyMessage);
        Selected_TH.TH_SelectedKind = SK_NonSelected;
        Selected_TH.TH_Code.clear();
        return false;
    }
    const int row = highlightedRow(G1Tv1);
    TTarafHesabValue& v = Selected_TH;
    v.TH_SelectedKind = SK_GuyCode;
    v.TH_Code = text(*MsGuys, row, "Guy_Code").trimmed();
    v.TH_Name = text(*MsGuys, row, "G_Name");
    v.TH_Tell = text(*MsGuys, row, "Tel");
    v.TH_Addr = text(*MsGuys, row, "Addr");
    const Currency credit = Currency::fromRaw(MsGuys->value(row, u"G_Credit"_s).toLongLong());
    // A zero or negative credit is passed on as empty text, not as 0.
    v.TH_Credit = credit.raw() > 0 ? credit.toString() : QString();
    v.TH_Group = number(*MsGuys, row, "G_Group");
    v.TH_Region = number(*MsGuys, row, "G_Region");
    v.TH_LoyaltyScore = number(*MsGuys, row, "LoyaltyScore");
    v.Th_Desc = text(*MsGuys, row, "Note");
    v.TH_PrintTiltel = text(*MsGuys, row, "Print_Title");
    v.TH_Mobile = text(*MsGuys, row, "Mobile");
    v.TH_NationalCode = text(*MsGuys, row, "National_Code");
    v.TH_Tax_GKind = number(*MsGuys, row, "Tax_GKind");
    v.TH_Tax_SKind = number(*MsGuys, row, "Tax_Skind");
    // Cleared before the lookup, so the account of an earlier pick cannot stay with this party.
    v.TH_Dem_AccCode.clear();

    // A demanded account of a party is always the one under the heading of the party's own kind.
    const int kind = number(*MsGuys, row, "G_Kind");
    // Whether Demand_Code_On is filled decides if an account is wanted; its value is replaced
    // here. Kinds 0 and 2 get Acc_Bedeh and kind 1 gets Acc_Bestan, while another kind keeps the
    // caller's heading.
    if (!Demand_Code_On.isEmpty() && FDM2) {
        if (kind == 0 || kind == 2)
            Demand_Code_On = FDM2->Acc_Bedeh;
        else if (kind == 1)
            Demand_Code_On = FDM2->Acc_Bestan;
    }
    if (!Demand_Code_On.isEmpty() && FDM1 && FDM1->MSConnection1) {
        // Stays null when the function returns no row, which the test below treats like an empty
        // code.
        QVariant account;
        FDM1->MSConnection1->run(engine::Phase::Open, [&](engine::Connection& c) {
            const engine::ResultSet r = c.selectFunction(
                u"Guy_AccCode"_s, {{u"GCode"_s, v.TH_Code}, {u"GKind"_s, QString::number(kind)}});
            if (!r.isEmpty() && !r.rows[0].isEmpty())
                account = r.rows[0][0];
        });
        // The kind remains SK_GuyCode after this failure. While it does, the choose button goes
        // straight to CheckSelection, which refuses the empty account code.
        if (account.isNull() || account.toString().trimmed().isEmpty()) {
            ShowInfoMessage(kNoDemandedAccount);
            v.TH_Dem_AccCode.clear();
            return false;
        }
        v.TH_Dem_AccCode = account.toString().trimmed();
    }
    if (choose)
        dxButton2Click();
    return true;
}

bool TFSelectTarafHesab::TakePersonnelRow(bool choose)
{
    if (MsPersonnel->rowCount() == 0) {
        ShowInfoMessage(kNoGuyMessage);
        Selected_TH.TH_SelectedKind = SK_NonSelected;
        Selected_TH.TH_Code.clear();
        return false;
    }
    const int row = highlightedRow(cxGridDBPersonnel);
    TTarafHesabValue& v = Selected_TH;
    v.TH_SelectedKind = Sk_Personnel;
    v.TH_Code = text(*MsPersonnel, row, "P_Code").trimmed();
    v.TH_Name = text(*MsPersonnel, row, "P_Name");
    v.TH_Tell = text(*MsPersonnel, row, "P_Tel");
    v.TH_Addr = text(*MsPersonnel, row, "P_Add");
    // The personnel list has no columns for these fields, so they are reset to keep values of a
    // previously taken party from showing through.
    v.TH_Credit.clear();
    v.TH_Dem_AccCode.clear();
    v.Th_Desc.clear();
    v.TH_Group = 0;
    v.TH_Region = 0;
    v.TH_LoyaltyScore = 0;
    if (Demand_Code_On.isEmpty()) {
        if (choose)
            dxButton2Click();
        return true;
    }
    // Unlike for a party, the caller's heading is used unchanged. The account also stays empty
    // without a connection, which ends in the same refusal as a missing account.
    QString account;
    if (FDM1 && FDM1->MSConnection1)
        FDM1->MSConnection1->run(engine::Phase::Open, [&](engine::Connection& c) {
            account = parties::picker::personnelAccount(c, v.TH_Code, Demand_Code_On);
        });
    if (account.isEmpty()) {
        ShowInfoMessage(kNoDemandedAccount);
        return false;
    }
    v.TH_Dem_AccCode = account;
    if (choose)
        dxButton2Click();
    return true;
}

void TFSelectTarafHesab::GuyGridDblClick()
{
    TakeGuyRow(true);
}

void TFSelectTarafHesab::PersonnelGridDblClick()
{
    TakePersonnelRow(true);
}

// ---- Choosing ---------------------------------------------------------------------------------------

void TFSelectTarafHesab::dxButton2Click()
{
    // A take that already ran (successfully or not) is not repeated: once the kind is set the button only
    // checks what is there.
    if (Selected_TH.TH_SelectedKind == SK_NonSelected) {
        // An empty list skips the take, so CheckSelection answers with its request to choose a
        // counter-party. A failed take has already shown its own message.
        if (guysPageCurrent() && highlightedRow(G1Tv1) >= 0 && !TakeGuyRow(false)) {
            afterCheckFailed();
            return;
        }
        if (personnelPageCurrent() && highlightedRow(cxGridDBPersonnel) >= 0 && !TakePersonnelRow(false)) {
            afterCheckFailed();
            return;
        }
    }
    // The accounts page has no take above; CheckSelection does it.
    if (CheckSelection())
        done(CPR_OK);
}

// The tests run from general to specific: something selected, code and name present, demanded
// account present, then the head office's code. Each refusal puts the focus back through
// afterCheckFailed.
bool TFSelectTarafHesab::CheckSelection()
{
    const auto fail = [this] {
        afterCheckFailed();
        return false;
    };
    if (accountsPageCurrent() && Selected_TH.TH_SelectedKind == SK_NonSelected) {
        TakeAccountRow();
        // No message here, since TakeAccountRow either showed one or moved the tree a level down.
        // In the latter case the dialog stays open for the next pick.
        if (Selected_TH.TH_SelectedKind == SK_NonSelected)
            return fail();
    }
    if (Selected_TH.TH_SelectedKind == SK_NonSelected) {
        ShowInfoMessage(kChooseCounterParty);
        return fail();
    }
    if (Selected_TH.TH_Code.isEmpty() || Selected_TH.TH_Name.isEmpty()) {
        ShowInfoMessage(kChooseCounterParty);
        return fail();
    }
    if (!Demand_Code_On.isEmpty() && Selected_TH.TH_Dem_AccCode.isEmpty()) {
        if (guysPageCurrent()) {
            ShowInfoMessage(u"کد حسابداري طرف حساب انتخاب شده صحيح نيست.\rلطفاً دوباره سعي نماييد."_s);
        } else {
            RzRadioGroup2->setItemIndex(0);
            TakeAccountRow();
        }
        return fail();
    }
    // An empty CntCodeInOutlet switches this test off.
    if (!CntCodeInOutlet.isEmpty() && Selected_TH.TH_Code == CntCodeInOutlet) {
        ShowInfoMessage(u"کد انتخاب شده مربوط به مرکز می باشد . امکان انتخاب وجود ندارد."_s);
        return fail();
    }
    return true;
}

void TFSelectTarafHesab::afterCheckFailed()
{
    if (guysPageCurrent()) {
        cxTextEdit1->setFocus();
    } else if (accountsPageCurrent()) {
        // The tree must be showing before its name box can take the focus. The choice is set only
        // when it differs, because setting it runs the click step, which would fetch the level
        // again.
        if (RzRadioGroup2->itemIndex() != 0)
            RzRadioGroup2->setItemIndex(0);
        cxTextEdit4->setFocus();
    } else if (personnelPageCurrent()) {
        PersonnelName->setFocus();
    }
}
