/*
 * Seeds a search and passes account requests to the registered picker, reporting through the
 * answer whether one was there.
 */
#include "AccountPicker.h"

#include "FormRegistry.h"
#include "base/TextUtils.h"

void AccountPickRequest::SeedSearch(const QString& typed)
{
    // Both filters are cleared first, so a reused request never searches by an old name and a new
    // code together.
    listNameFilter.clear();
    listCodeFilter.clear();
    if (IsNumericText(typed))
        listCodeFilter = typed;
    else
        listNameFilter = typed;
}

AccountPickAnswer PickAccount(const AccountPickRequest& request)
{
    AccountPickAnswer answer;
    bool ok = true;
    AccountPickerHook.call(ok, request, answer);
    answer.available = ok;
    // Without a picker nothing can have been chosen, whatever the answer holds.
    if (!ok)
        answer.chosen = false;
    return answer;
}
