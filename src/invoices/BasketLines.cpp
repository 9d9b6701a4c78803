/*
 * Adds a basket's items to the invoice form's temporary lines, either by shortcut key or through
 * the picker, which ends in the same routine. The warehouse must be chosen first, and the form is
 * refreshed, discounted and re-totalled before missing items are told.
 */
#include "BasketLines.h"

#include "LineEntry.h"
#include "UFactor.h"
#include "USearchBasket.h"

#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"

#include <QLineEdit>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

int AddBasketLines(TFFactor& form, const QString& key, qint64 basketId, double count)
{
    if (!CheckAnbarSelected(form))
        return 0;
    lineentry::BasketTarget target;
    target.tmpId = form.TmpFaktorID;
    target.aCode = FormWarehouse(form);
    target.partyPrice = [&form](const QString& kCode) { return FormPartyPrice(form, kCode); };
    target.taxOn = CoOptions.TaxIsActive;
    target.formName = QString::fromLatin1(TFFactor::kFormName);
    const lineentry::BasketAdded added = lineentry::AddBasketLines(target, key, basketId, count);
    // A basket whose items are all missing still passes on, so the user gets the message although
    // nothing was added.
    if (added.added == 0 && added.missing.isEmpty())
        return 0;
    form.EdCode->clear();
    form.EdCode->setFocus();
    form.RefreshLines();
    form.ApplyRoutesaleDiscount();
    form.AssighHeadTemp();
    if (!added.missing.isEmpty())
        ShowInfoMessage(lineentry::BasketItemsMissingMessage(added.missing));
    return added.added;
}

int SelectBasket(TFFactor& form)
{
    // Checked here as well so the picker doesn't open without a warehouse.
    if (!CheckAnbarSelected(form))
        return 0;
    TFSearchBasket picker(&form);
    if (ModalRunner::exec(picker) != QDialog::Accepted)
        return 0;
    return AddBasketLines(form, QString(), picker.SelectedBasketId(), picker.DefualtNum());
}

} // namespace invoices
