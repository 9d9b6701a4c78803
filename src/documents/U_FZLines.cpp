// The expense invoice form's lines: the shared line entry over the form's temporary invoice, with the
// issuing rules (the picker for an unknown code, "code#n", a changed line priced again).
#include "U_FZ.h"

#include "ExpenseLineEntry.h"

#include "core/data/ItemLists.h"
#include "core/data/UDM1.h"

#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace documents
{

// Needs the grid, the row model, the warehouse box, the search box and Sections[5] to exist
// already, since their pointers are handed over here. Until this has run, the line methods below
// cannot be called: they use m_entry without a null check.
void TF_FZ::makeLineEntry()
{
    ExpenseLineEntry::Rules rules;
    rules.formName = u"F_FZ"_s;
    // The rules are functions, so their values are read at the moment of use. When Tmp_FzID
    // changes for a new invoice, the same entry follows it without being rebuilt. The item list is
    // null while the data module or its lists are absent.
    rules.itemList = [] { return FDM1 && FDM1->ItemLists ? FDM1->ItemLists->MsKalaExistsForFZ : nullptr; };
    rules.tmpId = [this] { return Tmp_FzID; };
    rules.expenseKind = [this] { return int(kind()); };
    m_entry = new ExpenseLineEntry({this, TvKala, m_lines, cxLookupAnbar, Ed_LockUpKala, Sections[5]},
                                   std::move(rules), this);
    // Totals are refreshed after a reading of the lines, so code that changes lines need not call
    // ShowExpenseTotals itself.
    connect(m_entry, &ExpenseLineEntry::linesRead, this, &TF_FZ::ShowExpenseTotals);
}

int TF_FZ::lineCount() const
{
    return m_entry->lineCount();
}

QVariant TF_FZ::lineValue(int row, const QString& field) const
{
    return m_entry->lineValue(row, field);
}

int TF_FZ::currentLine() const
{
    return m_entry->currentLine();
}

void TF_FZ::selectLine(int row)
{
    m_entry->selectLine(row);
}

void TF_FZ::readLines()
{
    m_entry->readLines();
}

QString TF_FZ::chosenWarehouse() const
{
    return m_entry->chosenWarehouse();
}

void TF_FZ::chooseOnlyWarehouse()
{
    m_entry->chooseOnlyWarehouse();
}

void TF_FZ::warehouseChanged()
{
    m_entry->warehouseChanged();
}

void TF_FZ::searchEnter()
{
    m_entry->searchEnter();
}

bool TF_FZ::searchTyped(const QString& text)
{
    return m_entry->searchTyped(text);
}

void TF_FZ::openGoodsPicker(const QString& firstTyped)
{
    m_entry->openGoodsPicker(firstTyped);
}

void TF_FZ::PrepareExpenseLine(const QString& aCode, const QString& kCode)
{
    m_entry->PrepareExpenseLine(aCode, kCode);
    // The entry settles the repeated-item decision while preparing the line. Copying it before the
    // call would leave the form's public field with the previous line's decision.
    RepeatKala = m_entry->RepeatKala;
}

void TF_FZ::AddLineByCode(const QString& aCode, const QString& kCode, const QString& typed)
{
    m_entry->AddLineByCode(aCode, kCode, typed);
}

void TF_FZ::changeCurrentLine()
{
    m_entry->changeCurrentLine();
}

void TF_FZ::deleteCurrentLine()
{
    m_entry->deleteCurrentLine();
}

void TF_FZ::showVariants(int variant)
{
    m_entry->showVariants(variant);
}

} // namespace documents
