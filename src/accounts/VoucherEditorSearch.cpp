/*
 * Searches the voucher lines top to bottom, one match per call, and moves the grid's current cell
 * to it. Each row is turned into a fixed list of texts, lineMatches judges that list, and
 * FindValueInFields then picks the cell to show. FindVlaueInRecord carries the last result from
 * one search to the next and, with the radio buttons, decides where the next walk starts.
 */
#include "VoucherEditorSearch.h"

#include "base/Currency.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"

#include <QAbstractItemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace accounts
{

bool lineMatches(LineSearchKind kind, const LineSearchTexts& texts, const QString& searched)
{
    // Searching " 1101 " absolutely finds the field "1101" but not "11011".
    if (kind == LineSearchKind::Absolute) {
        const QString wanted = searched.trimmed();
        for (const QString& t : texts)
            if (t.compare(wanted, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    // Joining lets a search run across neighbouring fields: "1101" and "Cash" become "1101 Cash ",
    // so "1 C" matches although neither field contains it.
    QString joined;
    for (const QString& t : texts)
        joined += t + QLatin1Char(' ');
    return joined.contains(searched, Qt::CaseSensitive);
}

QStringList lineSearchKeys()
{
    return {u"Acc_Code"_s, u"Acc_Name"_s, u"NOTE"_s, u"BEDEH"_s, u"BESTAN"_s};
}

QString VoucherLineSearch::NotFoundText()
{
    return u"مقدار مورد جستجو پيدا نشد"_s;
}

VoucherLineSearch::VoucherLineSearch(QTableView* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(u"جستجو در سند "_s, this));
    EdSearch = new QLineEdit(this);
    EdSearch->setObjectName(u"EdSearch"_s);
    row->addWidget(EdSearch);
    row->addWidget(new QLabel(u"(F6)"_s, this));
    auto* group = new QGroupBox(u"شرايط جستجو"_s, this);
    group->setObjectName(u"cxRadioGroup1"_s);
    auto* choices = new QVBoxLayout(group);
    FromStart = new QRadioButton(u"از اول سند"_s, group);
    FromCurrent = new QRadioButton(u"از محل فعلي"_s, group);
    choices->addWidget(FromStart);
    choices->addWidget(FromCurrent);
    FromStart->setChecked(true);
    row->addWidget(group);
}

LineSearchTexts VoucherLineSearch::rowTexts(int row) const
{
    LineSearchTexts texts;
    const QAbstractItemModel* model = m_grid->model();
    // A key without a column still adds an empty text. This keeps position i in the result aligned
    // with key i, which FindValueInFields relies on.
    for (const QString& key : lineSearchKeys()) {
        const int column = gridkit::columnOfKey(*m_grid, key);
        const QVariant v = column >= 0 ? model->index(row, column).data(Qt::EditRole) : QVariant();
        texts << (v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().toString()
                                                                  : v.toString());
    }
    return texts;
}

bool VoucherLineSearch::search(LineSearchKind kind)
{
    const QString searched = EdSearch->text();
    QAbstractItemModel* model = m_grid->model();
    if (searched.isEmpty() || !model)
        return false;
    const QModelIndex remembered = m_grid->currentIndex();
    // Painting is off during the walk, so both exits have to turn it on again or the grid would
    // stay frozen.
    m_grid->setUpdatesEnabled(false);
    // Continuing needs both the radio choice and a previous hit. With the current cell in row 4
    // the walk starts at row 5; after a failed search it starts again at row 0. With no current
    // cell, row() is -1, which also gives 0.
    int row = FromCurrent->isChecked() && FindVlaueInRecord ? remembered.row() + 1 : 0;
    int found = -1;
    for (; row < model->rowCount(); ++row) {
        FindVlaueInRecord = lineMatches(kind, rowTexts(row), searched);
        if (FindVlaueInRecord) {
            found = row;
            break;
        }
    }
    if (found >= 0) {
        m_grid->setUpdatesEnabled(true);
        FindValueInFields(found, searched.trimmed());
        // The two buttons share a parent and exclude each other, so checking this one unchecks the
        // other.
        if (FromStart->isChecked())
            FromCurrent->setChecked(true); // the next search goes on after this match
        return true;
    }
    // Nothing from here on, also when the walk had no line left to test.
    FindVlaueInRecord = false;
    ShowInfoMessage(NotFoundText());
    EdSearch->setFocus();
    EdSearch->selectAll();
    m_grid->setCurrentIndex(remembered);
    m_grid->setUpdatesEnabled(true);
    return false;
}

void VoucherLineSearch::FindValueInFields(int row, const QString& trimmed)
{
    m_grid->setFocus();
    const LineSearchTexts texts = rowTexts(row);
    const QStringList keys = lineSearchKeys();
    int column = -1;
    // Takes the first key, in list order, whose text contains the search text with case counting.
    // The empty test matters because every string contains the empty one: a relative search for a
    // single blank matches a line but must not pick a cell. A match across two fields, or one that
    // differs in case, also leaves the column at -1.
    for (int i = 0; i < keys.size() && column < 0; ++i)
        if (!trimmed.isEmpty() && texts[i].contains(trimmed))
            column = gridkit::columnOfKey(*m_grid, keys[i]);
    QAbstractItemModel* model = m_grid->model();
    if (column >= 0) {
        m_grid->setCurrentIndex(model->index(row, column));
    } else {
        // The line becomes current with no cell chosen.
        m_grid->selectionModel()->setCurrentIndex(model->index(row, 0), QItemSelectionModel::Clear);
    }
}

} // namespace accounts
