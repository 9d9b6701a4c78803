#pragma once

// The users' and the groups' forms: a list tab (a search box over a grid of rows kept by code) beside a
// details tab, the action buttons with the closing one, F2, F4 and F3, and the check that a new row's
// code is still free when it is stored.

#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QVector>

#include <functional>
#include <vector>

class QDialog;
class QKeyEvent;
class QLineEdit;
class QTabWidget;

namespace shell
{

// The list tab: the search's label and box above the grid with its column headings, one row selected.
struct CodeListPage {
    QWidget* page;
    QLineEdit* search;
    QTableWidget* grid;
};
CodeListPage BuildCodeListPage(QDialog* form, const QStringList& headings, const QString& searchLabel);

struct CodeListAction {
    QString caption;
    std::function<void()> run;
};

// The tabs and the buttons under them, laid out in `form` at `size`. Showing the details tab fills it;
// going back to the list clears the search and puts the cursor in it.
QTabWidget* FinishCodeListForm(QDialog* form, const CodeListPage& list, QWidget* detailPage,
                               const QString& detailsTitle, const std::function<void()>& fillDetails,
                               const std::vector<CodeListAction>& actions, const QString& closeCaption,
                               QSize size);

// F2, F4, F3 run the new, edit and delete actions; false for any other key.
bool RunCodeListKey(QKeyEvent* event, const std::function<void()>& create, const std::function<void()>& edit,
                    const std::function<void()>& remove);

// Asks whether a code another workstation took meanwhile may become `next()`: true with `code` free (or
// changed), false when the user declines. `question` takes the next code as "%1".
bool TakeFreeCode(const QStringList& taken, QString& code, const std::function<QString()>& next,
                  const QString& question);

template <typename Row> const Row* SelectedRow(const QTableWidget* grid, const QVector<Row>& rows)
{
    const int r = grid->currentRow();
    return r >= 0 && r < rows.size() ? &rows.at(r) : nullptr;
}

// The row of the code made current; without it the first row, unless a row of the list is current.
template <typename Row> void SelectCodeRow(QTableWidget* grid, const QVector<Row>& rows, const QString& code)
{
    for (int r = 0; r < rows.size(); ++r)
        if (rows.at(r).code == code) {
            grid->setCurrentCell(r, 0);
            return;
        }
    if (!rows.isEmpty() && (grid->currentRow() < 0 || grid->currentRow() >= rows.size()))
        grid->setCurrentCell(0, 0);
}

// The first row whose `field` begins with the text made current.
template <typename Row>
void SelectRowStarting(QTableWidget* grid, const QVector<Row>& rows, QString Row::*field, const QString& text)
{
    for (int r = 0; r < rows.size(); ++r)
        if ((rows.at(r).*field).startsWith(text)) {
            grid->setCurrentCell(r, 0);
            return;
        }
}

template <typename Row> QStringList RowCodes(const QVector<Row>& rows)
{
    QStringList codes;
    for (const Row& row : rows)
        codes << row.code;
    return codes;
}

} // namespace shell
