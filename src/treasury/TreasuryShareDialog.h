#pragma once

// The entry dialog of a cash box, an income or an expense: a page of the shared input dialog over the
// dialog values, for the lists and the quick creations alike.

#include "TreasuryRoutines.h"

#include "core/data/UDM1.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormEntry.h"

#include <QLabel>
#include <QLineEdit>

namespace treasury
{

// Shows the page with `caption` on the values (the code in its label); true on OK, the values read back.
template <class Page> bool runShareAccountPage(QWidget* owner, const QString& caption, TreasuryValues& values)
{
    TFShareForm form(&ActiveYearConnection(), owner);
    Page& page = form.selectPage<Page>();
    form.setWindowTitle(caption);
    page.CODE->setText(values.code);
    page.NAME->setText(values.name);
    page.NOTE->setText(values.note);
    if (page.BYMOJODY)
        page.BYMOJODY->setValue(values.opening);
    if (ModalRunner::exec(form) != MrShareAccept)
        return false;
    values.name = page.NAME->text();
    values.note = page.NOTE->text();
    if (page.BYMOJODY)
        values.opening = page.BYMOJODY->value();
    return true;
}

} // namespace treasury
