// Creating, changing and deleting a party from the counter-party picker: the party dialog for the
// inputs, the party routines for the procedures, then the list reloaded on the party.

#include "PartyRoutines.h"
#include "UGuys_NE.h"
#include "USelectTarafHesab.h"

#include "core/ui/ModalRunner.h"

#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

QString highlightedGuyCode(const TFSelectTarafHesab& picker)
{
    const int row = TFSelectTarafHesab::highlightedRow(picker.G1Tv1);
    return row < 0 ? QString() : picker.MsGuys->value(row, u"Guy_Code"_s).toString().trimmed();
}

} // namespace

void TFSelectTarafHesab::CreateGuy()
{
    parties::TFGuys_NE dialog(this);
    dialog.setCreating();
    if (ModalRunner::exec(dialog) != 1)
        return;
    const parties::GuyValues values = dialog.values();
    if (!parties::createGuy(values, parties::GuySource::Picker, objectName()).ok())
        return;
    // The new party is highlighted so that a following choice takes it.
    loadGuys();
    setCurrentRow(G1Tv1, MsGuys->findRow(u"Guy_Code"_s, values.code.trimmed()));
}

void TFSelectTarafHesab::EditGuy()
{
    const QString code = highlightedGuyCode(*this);
    if (code.isEmpty())
        return;
    parties::TFGuys_NE dialog(this);
    if (!parties::LoadGuyIntoDialog(dialog, code) || ModalRunner::exec(dialog) != 1)
        return;
    if (!parties::editGuy(dialog.values(), objectName()).ok())
        return;
    loadGuys();
    setCurrentRow(G1Tv1, MsGuys->findRow(u"Guy_Code"_s, code));
}

void TFSelectTarafHesab::DeleteGuy()
{
    const QString code = highlightedGuyCode(*this);
    if (code.isEmpty())
        return;
    if (parties::deleteGuy(code, objectName()).ok())
        loadGuys();
}
