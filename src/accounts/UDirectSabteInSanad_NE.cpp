/*
 * Edits a stored posting by reusing the entry form's pages. LoadPosting() gathers dynamic
 * properties into a Posting, and Load() opens the page for its kind and fills it through
 * fillExpensePage() or fillTransferPage(). Saving comes back through postInto(), which sends the
 * form's values with DS_ID so the server knows which row to replace. DPrice, m_oldPaying and
 * m_oldCharge describe the posting as stored; balanceAddBack() reads them, so they must change
 * together, on a load and after a successful save.
 */
#include "UDirectSabteInSanad_NE.h"

#include "DirectPostingCommon.h"

#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/UShareForm.h"
#include "server/accounts/DirectPostingReplace.h"
#include "server/accounts/DirectPostings.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

using namespace accounts;

// The filter reaches just the child widgets that exist once the base constructor has run; a box
// added later needs installEventFilter() of its own, or Shift+S typed there is taken as text.
TFDirectSabteInSanad_NE::TFDirectSabteInSanad_NE(TMSConnection* connection, const QString& userCode,
                                                 QWidget* owner)
    : TFDirectSabteInSanad(connection, userCode, owner, Role::Editor)
{
    // The form sees Shift+S before any of its boxes: a box would take it as a letter.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // The global names the newest editor. With editors A and then B open, closing A leaves it
    // pointing at B, and closing B sets it to null even if A is still open.
    FDirectSabteInSanad_NE = this;
    // Only this instance's own entry is forgotten (the pointer is compared, never used).
    connect(this, &QObject::destroyed, [self = this] {
        if (FDirectSabteInSanad_NE == self)
            FDirectSabteInSanad_NE = nullptr;
    });
}

// A refusal by OpenPage() is not reported from here. Load() detects it afterwards from
// activePage() and FormKind.
void TFDirectSabteInSanad_NE::prepare(KindOfFormDirectSabtInSanad kind)
{
    OpenPage(kind);
}

// The Create...Detail() methods differ just in the kind they pass on. They set no posting fields
// such as DS_ID; Load() does that.
void TFDirectSabteInSanad_NE::CreateHazineDetail()
{
    prepare(Fs_Hazineh);
}

void TFDirectSabteInSanad_NE::CreateDaramadDetail()
{
    prepare(Fs_Daramad);
}

void TFDirectSabteInSanad_NE::CreateSandoghBankDetail()
{
    prepare(Fs_VarizS2B);
}

void TFDirectSabteInSanad_NE::CreateBankToBankDetail()
{
    prepare(Fs_VarizB2B);
}

void TFDirectSabteInSanad_NE::CreateBankSandoghDetail()
{
    prepare(Fs_VarizB2S);
}

void TFDirectSabteInSanad_NE::CreateSandoghDetail()
{
    prepare(Fs_VarizS2S);
}

void TFDirectSabteInSanad_NE::CreateHtoHDetail()
{
    prepare(FS_Hesab);
}

// A property that was never set reads as an empty string or 0. The number comes from SelectedNu,
// and Load() copies it to DNU as well.
void TFDirectSabteInSanad_NE::LoadPosting()
{
    const auto text = [this](const char* name) { return property(name).toString().trimmed(); };
    // The property must hold exactly a Currency. A plain integer or a string is not converted and
    // gives a default Currency.
    const auto money = [this](const char* name) {
        const QVariant v = property(name);
        return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>() : Currency();
    };
    Posting p;
    // Clamped before the cast so that the enum stays within the known kinds: -3 becomes 0, and a
    // number past the end becomes kDirectKindCount - 1.
    p.kind = KindOfFormDirectSabtInSanad(qBound(0, property("FormKind").toInt(), kDirectKindCount - 1));
    p.dsId = property("DS_ID").toLongLong();
    p.voucher = property("SelectedSanad").toLongLong();
    p.number = property("SelectedNu").toLongLong();
    p.dKind = text("DKind");
    p.price = money("DPrice");
    p.charge = money("Bank_Cost");
    p.debit = text("Acc_Bedeh");
    p.credit = text("Acc_Bestan");
    p.debitName = text("BedehName");
    p.creditName = text("BestanName");
    p.date = text("D_Date");
    p.sheet = text("D_Nubarge");
    p.note = text("D_Note");
    Load(p);
}

// The posting's identity and old amounts are stored whether or not the page opens; the boxes are
// filled only when the page of the right kind is active.
void TFDirectSabteInSanad_NE::Load(const Posting& p)
{
    SelectedSanad = p.voucher;
    SelectedNu = p.number;
    DPrice = p.price;
    DS_ID = p.dsId;
    prepare(p.kind);
    DKind = p.dKind;
    DNU = p.number;
    m_oldPaying = p.credit;
    m_oldCharge = p.charge.raw();
    DirectPage* page = activePage();
    // After a refused preparation there may be no page, or FormKind may not match; filling would
    // then dereference null or put the values under another kind.
    if (!page || FormKind != p.kind)
        return;
    page->dateBox()->setText(p.date);
    page->amountBox()->setValue(p.price);
    page->numberBox()->setText(p.sheet);
    page->noteBox()->setText(p.note);
    // The cast below relies on Tb_HD being the one page that is not a DirectTransferPage. A new
    // page type needs its own branch here.
    if (page == Tb_HD)
        fillExpensePage(p);
    else
        fillTransferPage(*static_cast<DirectTransferPage*>(page), p);
}

// For an expense the debit side is the chosen account and the credit side the counter account; for
// income the two are swapped.
void TFDirectSabteInSanad_NE::fillExpensePage(const Posting& p)
{
    DirectExpensePage& hd = *Tb_HD;
    const bool income = p.kind == Fs_Daramad;
    const QString account = income ? p.credit : p.debit;
    const QString accountName = income ? p.creditName : p.debitName;
    // A detail account under a listed expense or income account shows as that account and its detail.
    QString parent;
    // An account that is not in the list is matched by code prefix: with 501 listed as having
    // children, 50102 gets parent 501. The loop does not stop at a match, so if several listed
    // codes fit, the last one wins.
    if (hd.LU_MoeinCode->findData(account) < 0)
        for (const auto& listed : hd.LU_MoeinCode->accounts())
            if (listed.hasChild && account.startsWith(listed.code))
                parent = listed.code;
    if (!parent.isEmpty()) {
        // The parent has to be in the box before moeinLeft() runs, and the detail is written after
        // it, so nothing that call does to the detail box can replace the loaded account.
        hd.LU_MoeinCode->showLoaded(parent, {});
        hd.moeinLeft();
        hd.LU_TafzilCode->showLoaded(account, accountName);
        hd.LbTafzilCode->setText(account);
    } else {
        hd.LU_MoeinCode->showLoaded(account, accountName);
        hd.LbMoeinCode->setText(account);
    }
    hd.LbCodeTarafHesab->setText(income ? p.debit : p.credit);
    hd.LbNameTarafHesab->setText(income ? p.debitName : p.creditName);
    // Income carries no bank charge here: the panel is hidden and the box reset, so an amount from
    // an earlier load cannot remain in it.
    hd.PBCost->setVisible(!income);
    hd.chargeBox()->setValue(income ? Currency() : p.charge);
}

// Credit is the source and debit the destination. A side without a list has a plain account box
// instead, which takes the name alone; the code goes to its own label.
void TFDirectSabteInSanad_NE::fillTransferPage(DirectTransferPage& page, const Posting& p)
{
    if (page.sourceList)
        page.sourceList->showLoaded(p.credit, p.creditName);
    else
        page.sourceAccount->setText(p.creditName);
    page.sourceCode->setText(p.credit);
    if (page.destinationList) {
        // Bank to bank and cash box to cash box list the destinations without the source.
        if (!page.destinationList->listed())
            page.sourceChanged();
        page.destinationList->showLoaded(p.debit, p.debitName);
    } else {
        page.destinationAccount->setText(p.debitName);
    }
    page.destinationCode->setText(p.debit);
    if (page.chargeBox())
        page.chargeBox()->setValue(p.charge);
}

// The editor closes only after the base class reports success, and closeForm() comes last, so no
// member is touched after it.
bool TFDirectSabteInSanad_NE::Post()
{
    if (!TFDirectSabteInSanad::Post())
        return false;
    closeForm();
    return true;
}

// Returns raw Currency units. With a stored price of 1000 and a charge of 50, the same account
// gets 1050 back and any other account 0. Only the argument is trimmed, so m_oldPaying must be
// stored without padding.
qint64 TFDirectSabteInSanad_NE::balanceAddBack(const QString& payingAccount) const
{
    // What the posting took from its paying account comes back only to that account.
    return !m_oldPaying.isEmpty() && payingAccount.trimmed() == m_oldPaying ? DPrice.raw() + m_oldCharge : 0;
}

// Returning false leaves DS_ID and the old amounts untouched, so the next attempt still replaces
// the same row.
bool TFDirectSabteInSanad_NE::postInto(qint64 voucherNumber, bool print)
{
    DirectPage* page = activePage();
    const QString code = directKindCode(FormKind);
    const auto kind = server::accounts::directKind(code);
    engine::Params params = postingParams(voucherNumber);
    params.insert(u"DS_ID"_s, DS_ID);
    const auto outcome =
        CallServer({objectName(), u"Edit_DirectInSanad;1"_s, params, OperationErrorText, m_connection},
                   replaceDirectPostingRefusals());
    // An abandoned call ends silently; a refusal shows its text if it has one.
    if (!outcome.succeeded()) {
        // The old posting stays as it was; the editor keeps its input for a correction.
        if (!outcome.abandoned && !outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    // The voucher, number and row id are read from the server's answer, not from the request,
    // because they identify the row as it now stands.
    const qint64 voucher = outcome.output(u"Sg_Nu_Sanad"_s).toLongLong();
    const qint64 number = outcome.output(u"D_Nu_Sg"_s).toLongLong();
    const qint64 dsId = outcome.output(u"DS_ID"_s).toLongLong();
    ShowInfoMessage(directPostingSuccessText(code, voucher, number));
    if (FDM1)
        FDM1->SabteUserActivity(m_userCode.toInt(), 2, kind ? kind->title : QString(),
                                QString::number(number));
    // A later save from this editor replaces the posting as it is now.
    DS_ID = dsId;
    SelectedSanad = voucher;
    SelectedNu = number;
    DNU = number;
    // These three values feed balanceAddBack(). If a price of 1000 was saved as 1500, the next
    // save must add back 1500, not 1000.
    DPrice = page->amount();
    m_oldPaying = AccBestankar;
    m_oldCharge = postedCharge().raw();
    if (print)
        printDirectPosting(m_connection, code, dsId);
    return true;
}

// The type is tested before the cast, since other events are not QKeyEvents. The modifiers must
// equal Shift exactly, so Ctrl+Shift+S does not match.
bool TFDirectSabteInSanad_NE::isVoucherKey(const QEvent* event) const
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_S && key->modifiers() == Qt::ShiftModifier;
}

// Returning true consumes the key press, so the box never inserts the letter.
bool TFDirectSabteInSanad_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (isVoucherKey(event)) {
        PostIntoChosenVoucher();
        return true;
    }
    return TFDirectSabteInSanad::eventFilter(watched, event);
}

// The filter is installed on the children and not on the form, so a key press sent to the form
// itself is caught here.
void TFDirectSabteInSanad_NE::keyPressEvent(QKeyEvent* event)
{
    if (isVoucherKey(event)) {
        PostIntoChosenVoucher();
        return;
    }
    TFDirectSabteInSanad::keyPressEvent(event);
}
