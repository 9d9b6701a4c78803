#pragma once

// Shared pieces of the program's read-only grids: the stored column layout (visibility and width of each
// column, per user and grid) and columns that rights lock hidden, which no restored layout can show; the
// forms' layout store; the shared grid style sheets and highlight. The filter row, the footer sums and the
// exports with the grid's context menu are GridFilterRow.h, GridFooter.h and GridExport.h.
//
// A layout is stored in an INI file named by layoutName() below the repository folder, one group per
// user code, one key per column (its stable key, not its position).

#include <QColor>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QAbstractItemView;
class QTableView;
class QWidget;

namespace gridkit
{

// "<form>[R]<grid>": the "R" marks the two counter-sale editions, whose layouts are kept apart.
QString layoutName(const QString& formName, const QString& edition, const QString& gridName);
bool isCounterSaleEdition(const QString& edition);

// The columns of a view, by key (the field each shows); set once when the view is built.
void setColumnKeys(QTableView& view, const QStringList& keys);
QStringList columnKeys(const QTableView& view);
int columnOfKey(const QTableView& view, const QString& key); // -1 when absent

// Hides a column for good: a right the user lacks. It stays hidden through restoreLayout.
void lockHidden(QTableView& view, const QString& key);
void unlockAll(QTableView& view);
bool isLockedHidden(const QTableView& view, const QString& key);
// Shows or hides a column unless it is locked hidden.
void setColumnShown(QTableView& view, const QString& key, bool shown);

// Writes every column's visibility and width for the user to the file.
void saveLayout(const QTableView& view, const QString& file, const QString& userCode);
// Applies a stored layout; columns without a stored value keep the design layout; locked columns stay
// hidden. False when nothing was stored for the user.
bool restoreLayout(QTableView& view, const QString& file, const QString& userCode);

} // namespace gridkit

// ---- The layout store of the forms' grids -------------------------------------------------------------

namespace gridkit
{

// The layout file of a form's grid: the grid-settings folder (RepositoryFolder), the form's component
// name and the grid's suffix, as "<RepositoryFolder>/<form><suffix>.ini" ("FSEftetahieh" + "cxGrid1").
QString gridLayoutFile(const QString& formName, const QString& gridSuffix);

// Restores the current user's stored layout of the grid (call when the form is shown); false when
// nothing was stored. Columns without keys are keyed by position ("Col0", "Col1"...).
bool restoreGridLayout(QTableView& view, const QString& formName, const QString& gridSuffix);
// Stores visibility and width of every column for the current user: "ذخيره تنظيمات نمايش اطلاعات".
void storeGridLayout(const QTableView& view, const QString& formName, const QString& gridSuffix);

// ---- Shared grid style sheets ----------------------------------------------------------------------

// A predefined look of a table view, listed by caption.
struct GridStyleSheet {
    QString caption;
    QColor background;
    QColor text;
    QColor alternateBackground; // invalid: no alternating rows
    QColor headerBackground;
    QColor headerText;
    QColor selectionBackground;
    QColor selectionText;
    QColor gridLine;
};

// The repository of predefined sheets, in the order offered to the user.
const QVector<GridStyleSheet>& predefinedGridStyles();
QStringList predefinedGridStyleNames();
// The sheet of that caption; nullptr when none has it.
const GridStyleSheet* findGridStyle(const QString& caption);
// Fills GridStyleNames (OptionReaders.h) from the repository; run before the desktop options are read.
void registerGridStyles();

// Applies a sheet to one view.
void applyGridStyle(QTableView& view, const GridStyleSheet& sheet);
// Applies the company's chosen sheet (CoOptions.DefaultGridStyle) to every table view of the form;
// nothing when none is chosen or no sheet has that caption. Answers the number of views styled. Every
// view's columns are first widened to their whole captions (fitColumnsToCaptions), sheet or none.
int applyCurrentGridStyle(QWidget& form);
// Widens each resizable column narrower than its caption, so no caption is cut; wider columns stay.
void fitColumnsToCaptions(QTableView& view);
// Widens each shown resizable column narrower than its widest cell or than its footer's text (when a
// footer is given), so no figure or sum is cut; wider columns stay, a width the user chose included.
class GridFooter;
void fitColumnsToFigures(QTableView& view, const GridFooter* footer = nullptr);

// The shared highlight style of rows that need attention: pink background, dark red text.
QColor highlightBackground(); // 255, 179, 217
QColor highlightText();       // 145, 0, 0
// For a model's data(): the highlight colour of BackgroundRole or ForegroundRole, else an invalid value.
QVariant highlightRole(int role);

// Lays a column's text out left to right, where it stays where the cell's alignment puts it: a negative
// amount in a right-to-left grid otherwise reads "50-".
void showColumnLeftToRight(QAbstractItemView& view, int column);

} // namespace gridkit
