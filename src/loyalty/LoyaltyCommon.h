#pragma once

// What the club's forms share: the year connection, a read-only grid filled from a result, the right
// checks with their message, and Solar dates of the stored days.

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"

#include <QTableWidget>

class QComboBox;
class QDialog;
class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class ShareDateEdit;

#include <functional>

namespace loyalty
{

inline engine::Connection& year()
{
    return FDM1->MSConnection1->engineConnection();
}

// A list's view as the club's lists have it: whole rows, one selected at a time, nothing edited in place,
// the last column stretched, no row numbers.
void SetUpListView(QTableView& view);

// A grid of whole rows, one selected at a time, nothing edited in place. With a form name the grid gets
// the grid kit's menu (the layout stored for the user, the column chooser, the four exports titled by the
// form's caption) and the user's stored layout of the form's grid `gridSuffix`.
QTableWidget* NewListGrid(QWidget* parent, const QStringList& headers, const QString& formName = {},
                          const QString& gridSuffix = {});
// Fills the grid: one cell per column of `cells` (a row's texts); the first column's value kept as the
// row's id (Qt::UserRole) and the focused id focused again.
void FillGrid(QTableWidget* grid, const QVector<QStringList>& cells, const QVector<QVariant>& ids);
QVariant FocusedId(const QTableWidget* grid);
// A picker's grid kept at least as wide as its columns, so every caption reads whole in a dialog its
// layout sizes (a grid's own width shows two and a half columns).
void KeepColumnsInView(QTableWidget* grid);
// Hides the rows whose `column` does not hold the trimmed text (case-insensitive); empty shows all.
void FilterRows(QTableWidget* grid, int column, const QString& text);

// The no-right message when the set lacks the right.
bool Granted(const AccessToTaarif& set, TypeItem right);
bool Granted(TypeloyaltyAccess right);

// The club's members within the user's party visibility list: `columns` of Guys (the program's own text),
// by party code.
engine::ResultSet MemberRows(const QString& columns);

// The prize goods of redemption method `method` (quantity, goods name, warehouse name); empty without one.
void FillPrizeGoods(QTableWidget* grid, const QVariant& method);
// The list forms' keys: F2 create, F4 edit, F3 delete, Esc close; false for any other key.
bool ListFormKey(QWidget* form, int key, const std::function<void()>& create,
                 const std::function<void()>& edit, const std::function<void()>& remove);

// A method's name and its days in force, checked as both method dialogs check them: a name, two valid
// Solar dates, the last not before the first. False, with the message and the box focused, at the first
// fault.
bool MethodHeaderIsValid(QLineEdit* name, ShareDateEdit* from, ShareDateEdit* to);

// The boxes both method dialogs open with: the name, the description, the state (0 active, 1 dormant)
// and the days in force, added to `form` as its first four rows.
struct MethodHeaderBoxes {
    QLineEdit* name;
    QPlainTextEdit* desc;
    QComboBox* state;
    ShareDateEdit* from;
    ShareDateEdit* to;
};
MethodHeaderBoxes AddMethodHeaderRows(QDialog* dialog, QFormLayout* form);
// A method dialog's own names for the header boxes it made.
template <class Dialog> void NameMethodHeaderBoxes(Dialog& d, const MethodHeaderBoxes& boxes)
{
    d.Ed_Name = boxes.name;
    d.Ed_Desc = boxes.desc;
    d.Cx_State = boxes.state;
    d.Ed_AzDate = boxes.from;
    d.Ed_TaDate = boxes.to;
}
// The stored header (name, description, active flag, first and last day) shown in the boxes.
void ShowMethodHeader(const MethodHeaderBoxes& boxes, const QVariant& name, const QVariant& desc,
                      const QVariant& active, const QVariant& from, const QVariant& to);
// The header's values as an edit writes them: N, D, A (1 active), Az and Ta (stored days).
engine::Params MethodHeaderParams(const MethodHeaderBoxes& boxes);
// The confirm (Ctrl+S) and cancel (Esc) buttons, the last row of a method dialog.
void AddConfirmButtons(QDialog* dialog, QFormLayout* form, const std::function<void()>& confirm);
// A list form's bar: the name search box, then the new (F2), edit (F4) and delete (F3) buttons; the
// caller adds what follows and the stretch.
QLineEdit* AddListBar(QWidget* form, QHBoxLayout* bar, const std::function<void()>& create,
                      const std::function<void()>& edit, const std::function<void()>& remove);

// Deletes the method focused in `grid` after the user's yes, as both method lists do: the procedure's
// answer told (in use, failed, deleted); true when it was deleted.
struct MethodDeletion {
    QString procedure; // "Del_LayalPoint;1" and the like
    QString param;     // the method id's parameter
    int usedCode;
    QString usedText;
    int failedCode;
    QString deletedText;
};
bool DeleteFocusedMethod(QTableWidget* grid, const AccessToTaarif& rights, const MethodDeletion& deletion);

// A stored day as Solar text; empty for none.
QString SolarOf(const QVariant& stored);

} // namespace loyalty
