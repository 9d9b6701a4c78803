/*
 * Asks where a received cheque goes for one chosen action and returns the new status, the
 * destination account and the note for the entry. Prepare stores the cheque and the action, shows
 * the matching page and fills it. User choices and the destinations implied by the cheque itself
 * end in setDestination, which keeps account, name and note in step. ConfirmClick closes the
 * dialog with MrOk only when there are both a note and an account, after which the caller reads
 * GetCSC_Value. DateOfSabt has to be set before Prepare or ShowFrom, since the note contains it.
 */
#include "UCheqeDaryaftee_CSC.h"

#include "ChequeListForm.h"
#include "ChequeQueries.h"

#include "accounts/AccountTreeModel.h"
#include "base/Currency.h"
#include "core/data/OptionReaders.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/accounts/AccountPickerLists.h"
#include "server/accounts/AccountVisibility.h"
#include "server/core/Visibility.h"
#include "server/treasury/ChequeChain.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace st = server::treasury;

namespace treasury
{

namespace
{

// Used as indexes into the stacked widget, so the order must be the order in which the constructor
// adds the pages.
enum ChequeDialogPage { PageParties, PageAccounts, PageCheque, PageBank, PageBox };

} // namespace

TFCheqeDaryaftee_CSC::TFCheqeDaryaftee_CSC(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FCheqeDaryaftee_CSC"_s);
    setWindowTitle(u"تغيير در اسناد دريافتي"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    LbTitle = new QLabel(this);
    layout->addWidget(LbTitle);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages);

    auto* parties = new QWidget(Pages);
    auto* pl = new QVBoxLayout(parties);
    EdPartySearch = new QLineEdit(parties);
    Parties = new gridkit::PickerRows({{u"کد"_s, u"Guy_Code"_s},
                                       {u"نام شخص يا شرکت"_s, u"G_Name"_s},
                                       {u"نوع"_s, u"Guy_Kind"_s},
                                       {u"کد حسابداري"_s, u"Acc_Code"_s}},
                                      this);
    PartyGrid = new QTableView(parties);
    PartyGrid->setModel(Parties);
    PartyGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PartyGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pl->addWidget(EdPartySearch);
    pl->addWidget(PartyGrid);
    connect(EdPartySearch, &QLineEdit::textChanged, this,
            [this](const QString& t) { Parties->setContainsFilter(u"G_Name"_s, t.trimmed()); });
    // Only activating a row chooses a party; moving through the grid does not touch the
    // destination. ConfirmClick deals with the case of a row that is current but was never
    // activated.
    connect(PartyGrid, &QTableView::activated, this, [this](const QModelIndex& i) { ChooseParty(i.row()); });
    Pages->addWidget(parties);

    auto* accounts = new QWidget(Pages);
    auto* al = new QVBoxLayout(accounts);
    auto* boxes = new QHBoxLayout;
    EdAccName = new QLineEdit(accounts);
    EdAccCode = new QLineEdit(accounts);
    boxes->addWidget(new QLabel(u"نام حساب (F6):"_s, accounts));
    boxes->addWidget(EdAccName);
    boxes->addWidget(new QLabel(u"کد حساب :"_s, accounts));
    boxes->addWidget(EdAccCode);
    Accounts = new gridkit::PickerRows(
        {{u"کد حساب"_s, u"Acc_Code"_s}, {u"نام حساب"_s, u"Acc_Name"_s}, {u"نام حساب والد"_s, u"P_Name"_s}},
        this);
    AccountGrid = new QTableView(accounts);
    AccountGrid->setModel(Accounts);
    AccountGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    AccountGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AccountTreeRows = new accounts::AccountTreeModel(this);
    AccountTree = new QTreeView(accounts);
    AccountTree->setModel(AccountTreeRows);
    AccountTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AccountViews = new QTabWidget(accounts);
    AccountViews->addTab(AccountGrid, u"ليست حسابها"_s);
    AccountViews->addTab(AccountTree, u"درختواره حسابها"_s);
    al->addLayout(boxes);
    al->addWidget(AccountViews);
    connect(AccountTree, &QTreeView::activated, this, &TFCheqeDaryaftee_CSC::ChooseTreeAccount);
    // The two boxes filter the flat account list only; the tree beside it is not narrowed by them.
    connect(EdAccName, &QLineEdit::textChanged, this,
            [this](const QString& t) { Accounts->setPatternFilter(u"Acc_Name"_s, t); });
    connect(EdAccCode, &QLineEdit::textChanged, this,
            [this](const QString& t) { Accounts->setPatternFilter(u"Acc_Code"_s, t); });
    connect(AccountGrid, &QTableView::activated, this,
            [this](const QModelIndex& i) { ChooseAccount(i.row()); });
    Pages->addWidget(accounts);

    auto* cheque = new QWidget(Pages);
    auto* cl = new QVBoxLayout(cheque);
    LbCheque = new QLabel(cheque);
    RbStays = new QRadioButton(u"فعلاً چک نزد خودمان مي ماند"_s, cheque);
    RbToOwner = new QRadioButton(u"چک را به صاحبش عودت مي دهيم"_s, cheque);
    // Checked before the connection below is made, so the default does not trigger a load while no
    // cheque has been set.
    RbStays->setChecked(true);
    LbDestCode = new QLabel(cheque);
    LbDestName = new QLabel(cheque);
    cl->addWidget(LbCheque);
    cl->addWidget(RbStays);
    cl->addWidget(RbToOwner);
    cl->addWidget(LbDestCode);
    cl->addWidget(LbDestName);
    // The pair excludes itself, so RbToOwner toggles whichever button is clicked, and one
    // connection loads the cheque once per change.
    connect(RbToOwner, &QRadioButton::toggled, this, [this](bool on) { SetBounceChoice(on ? 1 : 0); });
    Pages->addWidget(cheque);

    auto* bank = new QWidget(Pages);
    auto* bl = new QVBoxLayout(bank);
    CbBank = new QComboBox(bank);
    bl->addWidget(CbBank);
    Pages->addWidget(bank);
    auto* box = new QWidget(Pages);
    auto* xl = new QVBoxLayout(box);
    CbBox = new QComboBox(box);
    xl->addWidget(CbBox);
    Pages->addWidget(box);
    // activated fires for the user's choice only, so filling the boxes and resetting their index
    // from code selects no destination.
    connect(CbBank, &QComboBox::activated, this, [this] { ChooseBankOrBox(); });
    connect(CbBox, &QComboBox::activated, this, [this] { ChooseBankOrBox(); });
    LbDetails = new QLabel(this);
    layout->addWidget(LbDetails);

    AddChequeActionFoot(this, layout, EdNote, BtOk, BtCancel, [this] { ConfirmClick(); });
}

// Maps the action to the status the cheque gets. Only action 5 depends on the kind of cheque. For
// action 3 the choice between keeping the cheque and returning it to its owner does not matter
// here: it changes the destination account, and the status is ChequeBounced either way. Actions
// outside 1 to 7 give 0.
qint16 TFCheqeDaryaftee_CSC::NewStatusOf(int action, TSelectedCheqeKind kind)
{
    switch (action) {
    case 1:
    case 2:
        return st::ChequeEndorsed;
    case 3:
        return st::ChequeBounced;
    case 4:
        return st::ChequeInCollection;
    case 5:
        // An endorsed cheque comes back to us; one in hand or bounced goes back to its owner.
        return kind == DaryafteeVagozarShode ? st::ChequeInHand : st::ChequeReturnedToOwner;
    case 6:
        return st::ChequeCashed;
    case 7:
        return st::ChequeCollected;
    }
    return 0;
}

// Composes the note as verb, cheque number and date in brackets, preposition with destination, and
// booking date in parentheses. Actions 1 and 2 share the verb and differ in the preposition: 2
// says "to the account", 1 plain "to". Actions 6 and 7 both use the default verb for cashing.
QString TFCheqeDaryaftee_CSC::NoteOf(int action, const QString& chequeNo, const QString& chequeDate,
                                     const QString& destName, const QString& dateOfSabt)
{
    QString verb;
    switch (action) {
    case 1:
    case 2:
        verb = u"واگذار کردن چک "_s;
        break;
    case 3:
        verb = u"برگشت کردن چک "_s;
        break;
    case 4:
        verb = u"در جريان وصول چک "_s;
        break;
    case 5:
        verb = u"عودت کردن چک "_s;
        break;
    default:
        verb = u"نقد کردن چک "_s;
    }
    const QString preposition = action == 2 ? u"به حساب "_s : action == 4 ? u"نزد بانک "_s : u"به "_s;
    // The right-to-left mark at the end keeps the closing parenthesis on the proper side when the
    // text is laid out.
    return verb + u"[ "_s + chequeNo + u",به تاريخ"_s + chequeDate + u" ] "_s + preposition + destName +
           u" در ("_s + dateOfSabt + u")"_s + QChar(0x200F);
}

// Resets the dialog for one cheque and one action. The stored fields come first because the page
// loaders read them, and the destination is cleared before the page is opened because loadCheque
// may set it at once. Confirming is enabled beforehand for the same reason: a loader that finds
// nothing to choose from disables it through refuseAll.
void TFCheqeDaryaftee_CSC::Prepare(int formKind, double cheqeId, const QString& chNo, const QString& chDate,
                                   TSelectedCheqeKind kind)
{
    FFormKind = qint16(formKind);
    FSelectedCheqeKind = kind;
    FSelectedCheqeNo = chNo;
    FSelectedCheqeDate = chDate;
    // An id of 0 leaves the id from before in place.
    if (cheqeId != 0)
        SelectedCheqeAutoID = cheqeId;
    FselectedDestAccCode.clear();
    FselectedDestName.clear();
    BtOk->setEnabled(true);
    switch (formKind) {
    case 1:
        LbTitle->setText(u"واگذار کردن چک به يک شخص يا شرکت"_s);
        Pages->setCurrentIndex(PageParties);
        openParties();
        break;
    case 2:
        LbTitle->setText(u"واگذار کردن چک به يک کد حسابداري "_s);
        Pages->setCurrentIndex(PageAccounts);
        openAccounts();
        break;
    case 3:
    // Both actions show the cheque itself and take the destination from its history. Only a
    // bounced cheque offers the choice of keeping it or returning it, so the radio buttons are
    // hidden for action 5.
    case 5:
        if (formKind == 3)
            LbTitle->setText(u"برگشت کردن چک ، اضافه کردن چک به دفتر اسناد برگشتي"_s);
        else
            LbTitle->setText(kind == DaryafteeVagozarShode
                                 ? u"برگرداندن چک به ما - اضافه شدن چک به اسناد دريافتي"_s
                             : kind == DaryafteeBargashtShode ? u"عودت کردن چک برگشتي به صاحبش"_s
                                                              : u"عودت کردن چک به صاحبش"_s);
        RbStays->setVisible(formKind == 3);
        RbToOwner->setVisible(formKind == 3);
        Pages->setCurrentIndex(PageCheque);
        loadCheque();
        break;
    case 4:
    case 7:
        LbTitle->setText(formKind == 4 ? u"در جريان وصول قرار دادن چک"_s : u"نقد کردن چک به بانک"_s);
        Pages->setCurrentIndex(PageBank);
        openBanks(formKind == 7);
        break;
    case 6:
        LbTitle->setText(u"نقد کردن چک به صندوق"_s);
        Pages->setCurrentIndex(PageBox);
        openBoxes();
        break;
    }
}

int TFCheqeDaryaftee_CSC::ShowFrom(QWidget* owner, int formKind, double cheqeId, const QString& chNo,
                                   const QString& chDate, TSelectedCheqeKind kind)
{
    Q_UNUSED(owner);
    Prepare(formKind, cheqeId, chNo, chDate, kind);
    // Returns the code passed to done, so GetCSC_Value is worth reading only after MrOk.
    return ModalRunner::exec(*this);
}

// Leaves the dialog open with cancelling as the way out: the button stays disabled, and
// ConfirmClick tests that state, until Prepare runs again.
void TFCheqeDaryaftee_CSC::refuseAll(const QString& text)
{
    ShowInfoMessage(text);
    BtOk->setEnabled(false);
    BtCancel->setFocus();
}

// Lists the parties the user may see. The Acc_Code shown is just the lowest active account of the
// party and is not used as the destination; ChooseParty asks for the account that fits the party's
// kind. G_Kind has no column but must stay selected, because ChooseParty reads it.
void TFCheqeDaryaftee_CSC::openParties()
{
    Parties->setRows(chequeRowsOf(uR"sql(
        SELECT G.Guy_Code, G.G_Name, G.G_Kind,
               CASE G.G_Kind WHEN 0 THEN 'خريدار' WHEN 1 THEN 'فروشنده' ELSE 'همکار' END AS Guy_Kind,
               (SELECT MIN(A.Acc_Code) FROM Guys_Acc A WHERE A.G_Code = G.Guy_Code AND A.Active = 1) AS Acc_Code
        FROM Guys G WHERE )sql"_s + server::core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s) +
                                      uR"sql( ORDER BY G.G_Name)sql"_s,
                                  {{u"Vi_User"_s, chequeVisibilityUser()}}));
    // Makes the first row current without choosing it; the destination stays empty until a row is
    // activated or ConfirmClick takes the current one.
    if (Parties->rowCount() > 0)
        PartyGrid->selectRow(0);
    EdPartySearch->setFocus();
}

void TFCheqeDaryaftee_CSC::openAccounts()
{
    // Purchases and sales are never a cheque's destination: under the perpetual method the accounts under
    // their headings' parents, under the periodic method every account of their first digit.
    const QString kh = chequeHeadingOf(u"Acc_KH"_s);
    const QString fo = chequeHeadingOf(u"Acc_FO"_s);
    const bool perpetual = !CoOptions.Accountingkind;
    // The parent's code is the heading without its last four characters. For example, a heading
    // 60100001 gives the root 6010 under the perpetual method and 6 under the periodic one, so the
    // latter excludes far more accounts. A missing heading gives an empty root, and qMax does the
    // same for one shorter than four characters.
    const QString khRoot = perpetual ? kh.left(qMax(0, kh.size() - 4)) : kh.left(1);
    const QString foRoot = perpetual ? fo.left(qMax(0, fo.size() - 4)) : fo.left(1);
    // Kept for ChooseTreeAccount: the tree is filled by a statement that is not given these roots,
    // so the exclusion has to be applied when an account is picked there.
    m_purchaseRoot = khRoot;
    m_salesRoot = foRoot;
    const server::accounts::PickerStatement tree = server::accounts::accountTreeStatement(CurrentUserCode);
    AccountTreeRows->setRows(chequeRowsOf(tree.sql, tree.params));
    // Only accounts without children from level 3 down are offered. An empty root switches its
    // condition off; otherwise the pattern would shrink to a bare percent sign and exclude the
    // whole list. true_code is a constant that ChooseAccount expects to find as 1.
    Accounts->setRows(
        chequeRowsOf(uR"sql(
        SELECT A.Acc_Code, TRIM(A.Acc_Name) AS Acc_Name, TRIM(P.Acc_Name) AS P_Name, '1' AS true_code
        FROM Accounting_Code A LEFT JOIN Accounting_Code P ON P.Acc_Code = A.P_Code
        WHERE A.Acc_Level >= 3 AND A.Has_Child = 0
          AND (:KhRoot = '' OR A.Acc_Code NOT LIKE :KhRoot || '%')
          AND (:FoRoot = '' OR A.Acc_Code NOT LIKE :FoRoot || '%')
          AND )sql"_s + server::accounts::visibleAccountCondition(u"A.Acc_Code"_s) +
                         uR"sql( ORDER BY A.Acc_Code)sql"_s,
                     {{u"KhRoot"_s, khRoot}, {u"FoRoot"_s, foRoot}, {u"Vi_User"_s, chequeVisibilityUser()}}));
    EdAccName->setFocus();
}

// Fills the bank list for two actions: with ownAccount the money goes to the bank's own account,
// without it to the bank's in-collection account. The heading that belongs to the action is
// checked first, and a missing one is reported by name instead of showing an empty list.
void TFCheqeDaryaftee_CSC::openBanks(bool ownAccount)
{
    CbBank->clear();
    const QString inflow = chequeHeadingOf(u"Acc_Bank_InFlow"_s);
    if (ownAccount ? chequeHeadingOf(u"Acc_Bank_Jary"_s).isEmpty() : inflow.isEmpty()) {
        const QString name = ownAccount ? u"حساب جاري بانک"_s : u"درجريان وصول"_s;
        refuseAll(chequeHeadingMissingText().arg(name, ownAccount ? name : u"در جريان وصول"_s));
        return;
    }
    const auto banks = chequeRowsOf(uR"sql(
        SELECT B.B_Code, B.B_Name, B.B_Shobe, B.B_Jary, B.B_Acc_Code, BA.Acc_Code AS InFlow,
               COALESCE(A.Bedeh - A.Bestan, 0) AS mandeh
        FROM Bank B JOIN Bank_Acc BA ON BA.B_Code = B.B_Code AND BA.P_Code = :InFlow
        LEFT JOIN Accounting_Code A ON A.Acc_Code = B.B_Acc_Code
        WHERE )sql"_s + server::core::visibleListCondition(u"Vi_Bank"_s, u"B.B_Code"_s) +
                                        uR"sql( ORDER BY B.B_Code)sql"_s,
                                    {{u"InFlow"_s, inflow}, {u"Vi_User"_s, chequeVisibilityUser()}});
    if (banks.isEmpty()) {
        refuseAll(ownAccount ? u"هيچ بانکي به سيستم معرفي نشده است"_s
                             : u"براي هيچيک از بانکهاي شما حساب در جريان وصول ايجاد نشده است"_s);
        return;
    }
    for (const auto& r : banks.rows) {
        const QString shown = r[1].toString().trimmed() + u" "_s + r[2].toString().trimmed() + u" (ج "_s +
                              r[3].toString().trimmed() + u" )"_s + QChar(0x200F); // right-to-left mark
        // ChooseBankOrBox reads these by position: bank code, destination account, balance, own
        // account, in-collection account. Position 1 is where the two actions differ, so the code
        // that reads it need not know which one is running.
        CbBank->addItem(shown, QVariantList{r[0], ownAccount ? r[4] : r[5], r[6], r[4], r[5]});
    }
    // Adding the first item to an empty combo box selects it. Without this reset a bank would look
    // chosen while no destination is set.
    CbBank->setCurrentIndex(-1);
    CbBank->setFocus();
}

void TFCheqeDaryaftee_CSC::openBoxes()
{
    CbBox->clear();
    const auto boxes = chequeRowsOf(uR"sql(
        SELECT S.S_Code, S.S_Name, S.S_Acc_Code, COALESCE(A.Bedeh - A.Bestan, 0) AS Mandeh
        FROM Sandogh S LEFT JOIN Accounting_Code A ON A.Acc_Code = S.S_Acc_Code
        WHERE )sql"_s + server::core::visibleListCondition(u"Vi_sandogh"_s, u"S.S_Code"_s) +
                                        uR"sql( ORDER BY S.S_Code)sql"_s,
                                    {{u"Vi_User"_s, chequeVisibilityUser()}});
    if (boxes.isEmpty()) {
        refuseAll(u"هيچ صندوقي به سيستم معرفي نشده است"_s);
        return;
    }
    for (const auto& r : boxes.rows)
        CbBox->addItem(r[1].toString().trimmed(), QVariantList{r[0], r[2], r[3]});
    CbBox->setCurrentIndex(-1);
    CbBox->setFocus();
}

// Shows the cheque's details and derives its destination. F is the first row of the cheque's
// chain: with FS_AutoId 12 it is row 12, with FS_AutoId 0 it is the cheque's own row. The receipt
// number and the original payer come from F, since later rows may name other accounts.
void TFCheqeDaryaftee_CSC::loadCheque()
{
    const auto r = chequeRowsOf(uR"sql(
        SELECT C.Ch_No, C.Ch_ShDate AS Shdate, C.Ch_Price, C.Ch_Desc, C.Ch_UserCode, C.Ch_SeAcc,
               TRIM(SE.Acc_Name) AS SeName, C.Ch_DtAcc, TRIM(DT.Acc_Name) AS DtName, H.Nu_Vajh, C.FS_AutoId,
               F.Ch_SeAcc AS FirstGiver, TRIM(FA.Acc_Name) AS FirstName
        FROM Cheqe C
        LEFT JOIN Cheqe F ON F.Ch_AutoId = CASE WHEN C.FS_AutoId > 0 THEN C.FS_AutoId ELSE C.Ch_AutoId END
        LEFT JOIN H_Vajh H ON H.Id_Vajh = F.Vajh_Id
        LEFT JOIN Accounting_Code SE ON SE.Acc_Code = C.Ch_SeAcc
        LEFT JOIN Accounting_Code DT ON DT.Acc_Code = C.Ch_DtAcc
        LEFT JOIN Accounting_Code FA ON FA.Acc_Code = F.Ch_SeAcc
        WHERE C.Ch_AutoId = :Id AND C.Ch_Type = 0)sql"_s,
                                {{u"Id"_s, qint64(SelectedCheqeAutoID)}});
    m_chequeShown = !r.isEmpty();
    // Without a row the method stops before setting a destination. After Prepare that leaves it
    // empty, and ConfirmClick will not accept the dialog.
    if (!m_chequeShown) {
        LbCheque->clear();
        return;
    }
    // Both givers are kept because impliedDestination needs one or the other: the first giver is
    // the cheque's original payer, the row's giver is the account this particular row came from.
    m_firstGiver = r.value(0, u"FirstGiver"_s).toString().trimmed();
    m_rowGiver = r.value(0, u"Ch_SeAcc"_s).toString().trimmed();
    m_rowGiverName = r.value(0, u"SeName"_s).toString();
    LbCheque->setText((FFormKind == 3 ? u"مشخصات چک برگشت شده :"_s : u"مشخصات چک عودت شده :"_s) + u"\n"_s +
                      u"شماره چک :"_s + r.value(0, u"Ch_No"_s).toString() + u"\n"_s + u"تاريخ چک : "_s +
                      r.value(0, u"Shdate"_s).toString() + u"\n"_s + u"شرح چک :"_s +
                      r.value(0, u"Ch_Desc"_s).toString() + u"\n"_s + u"مبلغ چک :"_s +
                      Currency::fromRaw(r.value(0, u"Ch_Price"_s).toLongLong()).toString() + u"\n"_s +
                      u"شماره پشت نويس :"_s + r.value(0, u"Ch_UserCode"_s).toString() + u"\n"_s +
                      u"کد حسابي که چک نزد آن است :"_s + r.value(0, u"Ch_DtAcc"_s).toString() + u"\n"_s +
                      u"نام حسابي که چک نزد آن است :"_s + r.value(0, u"DtName"_s).toString() + u"\n"_s +
                      u"شماره رسيد وجه دريافت چک :"_s + r.value(0, u"Nu_Vajh"_s).toString() + u"\n"_s +
                      u"نام پرداخت کننده اصلي چک  :"_s + r.value(0, u"FirstName"_s).toString());
    QString code, name;
    impliedDestination(code, name);
    LbDestCode->setText(u"کد حساب دريافت کننده چک :"_s + code);
    LbDestName->setText(u"نام حساب دريافت کننده چک :"_s + name);
    // Only the bounce action reports a missing account here. For action 5 the destination just
    // stays empty and is asked for on confirming.
    if (FFormKind == 3 && (code.isEmpty() || name.isEmpty()))
        ShowInfoMessage(u"حساب مورد نظر براي برگشت چک وجود ندارد"_s);
    setDestination(code, name);
    EdNote->setFocus();
}

// Works out the account without asking the user, in three ways. An endorsed cheque coming back
// goes to the giver of its current row. A bounced cheque that stays with us goes to the
// bounced-cheques account set in AutoHesab. In the remaining cases the first giver's code is
// passed to AccBedehOneHesab, which supplies both code and name. Both results are empty when
// nothing is found, so it relies on loadCheque having filled the giver fields first.
void TFCheqeDaryaftee_CSC::impliedDestination(QString& code, QString& name) const
{
    code.clear();
    name.clear();
    if (FFormKind == 5 && FSelectedCheqeKind == DaryafteeVagozarShode) {
        // An endorsed cheque comes back from the one it was given to, to the account it left.
        code = m_rowGiver;
        name = m_rowGiverName;
        return;
    }
    if (FFormKind == 3 && !RbToOwner->isChecked()) {
        code = chequeRowsOf(uR"sql(SELECT TRIM(Acc_Cheqe_Bargashty) FROM AutoHesab WHERE R_ID = 1)sql"_s, {})
                   .rows.value(0)
                   .value(0)
                   .toString();
    } else if (!m_firstGiver.isEmpty()) {
        const auto r = ActiveYearConnection().engineConnection().selectFunction(
            u"AccBedehOneHesab"_s, {{u"AccCode"_s, m_firstGiver}});
        if (!r.isEmpty()) {
            code = r.rows[0][0].toString().trimmed();
            name = r.rows[0][1].toString().trimmed();
        }
        return;
    }
    // Reached with a code only from the bounced-cheques branch, the one that has no name yet.
    if (!code.isEmpty())
        name = chequeRowsOf(uR"sql(SELECT TRIM(Acc_Name) FROM Accounting_Code WHERE Acc_Code = :A)sql"_s,
                            {{u"A"_s, code}})
                   .rows.value(0)
                   .value(0)
                   .toString();
}

// The single place where the destination changes, so code, name and note cannot drift apart. An
// empty code clears the note as well. Otherwise the note is composed anew and replaces whatever
// the user had typed.
void TFCheqeDaryaftee_CSC::setDestination(const QString& code, const QString& name)
{
    FselectedDestAccCode = code;
    FselectedDestName = name;
    if (code.isEmpty()) {
        EdNote->clear();
        return;
    }
    EdNote->setText(NoteOf(FFormKind, FSelectedCheqeNo, FSelectedCheqeDate, name, DateOfSabt));
    EdNote->setFocus();
    // The cursor goes to the end with nothing selected, so further typing extends the note instead
    // of overwriting it.
    EdNote->deselect();
    EdNote->setCursorPosition(EdNote->text().size());
}

// Serves both the radio signal and direct calls. The comparisons keep it from setting a button
// that is already right, which ends the recursion when setChecked emits toggled and comes back
// here. The cheque is loaded again because the choice decides which account is implied.
void TFCheqeDaryaftee_CSC::SetBounceChoice(int choice)
{
    if (RbToOwner->isChecked() != (choice == 1))
        RbToOwner->setChecked(choice == 1);
    if (RbStays->isChecked() != (choice == 0))
        RbStays->setChecked(choice == 0);
    loadCheque();
}

// Turns a party into its account. Kind 1, a seller, needs the creditors' heading, other kinds the
// debtors' heading; the heading is tested before the account is looked up, so the message can say
// what is missing.
void TFCheqeDaryaftee_CSC::ChooseParty(int row)
{
    if (row < 0 || row >= Parties->rowCount()) {
        EdNote->clear();
        return;
    }
    const QString name = Parties->value(row, u"G_Name"_s).toString().trimmed();
    const int kind = Parties->value(row, u"G_Kind"_s).toInt();
    if (chequeHeadingOf(kind == 1 ? u"Acc_Bestan"_s : u"Acc_Bedeh"_s).isEmpty()) {
        ShowInfoMessage(chequeHeadingMissingText().arg(kind == 1 ? u"بستانکاران"_s : u"بدهکاران"_s,
                                                       kind == 1 ? u"بستانکاران"_s : u"بدهکاران"_s));
        // An earlier choice is dropped together with the refused one; otherwise the dialog could
        // be confirmed with the account of the previous party.
        setDestination({}, {});
        return;
    }
    const auto r = ActiveYearConnection().engineConnection().selectFunction(
        u"Guy_AccCode"_s,
        {{u"GCode"_s, Parties->value(row, u"Guy_Code"_s)}, {u"GKind"_s, QString::number(kind)}});
    const QString acc = r.isEmpty() ? QString() : r.rows[0][0].toString().trimmed();
    if (acc.isEmpty()) {
        ShowInfoMessage(
            u"براي شخص يا شرکت انتخاب شده کد حسابداري متناسب ايجاد نشده است. لطفاً شخص ديگري را انتخاب نماييد."_s);
        setDestination({}, {});
        return;
    }
    setDestination(acc, name);
}

// Rows not marked 1 in true_code are ignored and the earlier destination stays in force.
void TFCheqeDaryaftee_CSC::ChooseAccount(int row)
{
    if (row < 0 || row >= Accounts->rowCount() || Accounts->value(row, u"true_code"_s).toString() != u"1"_s)
        return;
    setDestination(Accounts->value(row, u"Acc_Code"_s).toString().trimmed(),
                   Accounts->value(row, u"Acc_Name"_s).toString().trimmed());
}

void TFCheqeDaryaftee_CSC::ChooseTreeAccount(const QModelIndex& index)
{
    if (!index.isValid() || !AccountTreeRows->postable(index))
        return;
    const QString code = AccountTreeRows->code(index).trimmed();
    // Repeats for the tree the exclusion that the flat list makes in its query. The test for an
    // empty root is needed because startsWith is true for an empty string, which would refuse each
    // account. A refused account leaves the earlier destination unchanged and shows no message.
    for (const QString& root : {m_purchaseRoot, m_salesRoot})
        if (!root.isEmpty() && code.startsWith(root))
            return;
    setDestination(code, AccountTreeRows->name(index).trimmed());
}

void TFCheqeDaryaftee_CSC::ChooseBankOrBox()
{
    // Actions 4 and 7 share the bank box; only action 6 uses the cash boxes.
    QComboBox* box = FFormKind == 6 ? CbBox : CbBank;
    if (box->currentIndex() < 0) {
        LbDetails->clear();
        return;
    }
    const QVariantList v = box->currentData().toList();
    if (FFormKind == 6) {
        LbDetails->setText(u"کد صندوق : "_s + v.value(0).toString() + u"  مانده : "_s +
                           Currency::fromRaw(v.value(2).toLongLong()).toString() + u"  کد حساب : "_s +
                           v.value(1).toString());
    } else {
        // Counts the current cheques in collection at the bank's in-collection account, which is
        // position 4 whichever action is running. It is shown for information and does not limit
        // the choice.
        const qint64 inCollection = chequeRowsOf(uR"sql(
                SELECT COUNT(*) FROM Cheqe
                WHERE Ch_Type = 0 AND Ch_Status = 1 AND Ch_IsLastStatus = 1 AND Ch_DtAcc = :InFlow)sql"_s,
                                                 {{u"InFlow"_s, v.value(4)}})
                                        .rows.value(0)
                                        .value(0)
                                        .toLongLong();
        LbDetails->setText(u"کد بانک : "_s + v.value(0).toString() + u"  مانده : "_s +
                           Currency::fromRaw(v.value(2).toLongLong()).toString() + u"  حساب بانک : "_s +
                           v.value(3).toString() + u"  حساب در جريان وصول : "_s + v.value(4).toString() +
                           u"\nتعداد چکهاي در جريان وصول نزد بانک :"_s + QString::number(inCollection));
    }
    setDestination(v.value(1).toString().trimmed(), box->currentText());
}

// Collects the result as it stands, without checking it: the note is the edited text, while the
// account and name are those of the last setDestination. ConfirmClick is what ensures that note
// and account are filled.
TCSCFormValue TFCheqeDaryaftee_CSC::GetCSC_Value() const
{
    TCSCFormValue v;
    v.NoteInSanad = EdNote->text();
    v.NewCheqeStatus = NewStatusOf(FFormKind, FSelectedCheqeKind);
    v.DestAccCode = FselectedDestAccCode;
    v.NameDest = FselectedDestName;
    return v;
}

void TFCheqeDaryaftee_CSC::ConfirmClick()
{
    // Keeps a dialog stopped by refuseAll from being confirmed, however this handler is reached.
    if (!BtOk->isEnabled())
        return;
    if (EdNote->text().trimmed().isEmpty()) {
        ShowInfoMessage(u"لطفاً شرح سند عمليات جديد بر روي چک را وارد نماييد"_s);
        EdNote->setFocus();
        return;
    }
    // A party never double-clicked: the current row is taken through the same kind rule as a choice, so
    // a party without an account of its kind is refused rather than given an account of another kind.
    if (FFormKind == 1 && FselectedDestAccCode.isEmpty() && PartyGrid->currentIndex().isValid()) {
        // ChooseParty replaces the note with a composed one, so the user's own text is saved here
        // and put back once an account has been found.
        const QString note = EdNote->text();
        ChooseParty(PartyGrid->currentIndex().row());
        if (!FselectedDestAccCode.isEmpty())
            EdNote->setText(note);
    }
    if (FselectedDestAccCode.isEmpty()) {
        ShowInfoMessage(u"لطقاً حساب مقصد چک را انتخاب نماييد"_s);
        return;
    }
    done(MrOk);
}

} // namespace treasury
