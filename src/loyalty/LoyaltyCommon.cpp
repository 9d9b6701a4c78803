/*
 * Supplies the pieces that the club's list forms and method dialogs are built from. NewListGrid
 * makes a grid, FillGrid loads its texts and keeps the row ids in column 0, and FocusedId reads an
 * id back for editing, deleting and showing prize goods. A method's header passes through
 * AddMethodHeaderRows, ShowMethodHeader, MethodHeaderIsValid and MethodHeaderParams; its days are
 * Solar text in the boxes and Gregorian days in the database. Nothing is remembered here between
 * calls: the forms hold the widgets, and the queries run on year().
 */
#include "LoyaltyCommon.h"

#include "core/ui/FormShortcut.h"

#include "core/access/LoginState.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/ReadOnlyList.h"
#include "core/ui/UShareForm.h"
#include "server/core/Visibility.h"
#include "server/loyalty/LoyaltyServer.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

namespace loyalty
{

void SetUpListView(QTableView& view)
{
    gridkit::setUpReadOnlyList(view);
    view.verticalHeader()->setVisible(false);
}

QTableWidget* NewListGrid(QWidget* parent, const QStringList& headers, const QString& formName,
                          const QString& gridSuffix)
{
    auto* grid = new QTableWidget(0, int(headers.size()), parent);
    grid->setHorizontalHeaderLabels(headers);
    SetUpListView(*grid);
    if (!formName.isEmpty()) {
        // Form name and suffix together identify the grid, so two grids of one form need different
        // suffixes. The title is a callback, so a caption set or changed after this call is still
        // picked up.
        gridkit::installGridMenu(*grid,
                                 {formName, gridSuffix, [grid] { return grid->window()->windowTitle(); }});
        gridkit::restoreGridLayout(*grid, formName, gridSuffix);
    }
    return grid;
}

void KeepColumnsInView(QTableWidget* grid)
{
    // The scroll bar is counted even while it is not showing. With a frame of 1, a bar of 16 and
    // columns of 100 and 200 whose captions need 120 and 80, the minimum is 2 + 16 + 120 + 200 =
    // 338. It is worked out once, so call this after the column widths are set.
    int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid->columnCount(); ++c)
        width += std::max(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c));
    grid->setMinimumWidth(width);
}

void FillGrid(QTableWidget* grid, const QVector<QStringList>& cells, const QVector<QVariant>& ids)
{
    // Read before the rows are cleared, because clearing them loses both the current cell and the
    // ids.
    const QVariant focused = FocusedId(grid);
    grid->setRowCount(0);
    grid->setRowCount(int(cells.size()));
    // Row 0 is the fallback when the old id is gone or its row was hidden; an empty list leaves no
    // current row, which callers see as -1.
    int focus = cells.isEmpty() ? -1 : 0;
    for (int r = 0; r < cells.size(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(cells[r].value(c));
            if (c == 0)
                item->setData(Qt::UserRole, ids.value(r));
            grid->setItem(r, c, item);
        }
        if (focused.isValid() && ids.value(r) == focused)
            focus = r;
    }
    if (focus >= 0)
        grid->setCurrentCell(focus, 0);
}

// Gives an invalid QVariant when no row is current or the current one is filtered out. Hiding a
// row does not move the current cell, so without the hidden test an edit or a delete would act on
// a row the user cannot see.
QVariant FocusedId(const QTableWidget* grid)
{
    const int r = grid->currentRow();
    if (r < 0 || !grid->item(r, 0) || grid->isRowHidden(r))
        return {};
    return grid->item(r, 0)->data(Qt::UserRole);
}

// Matches anywhere in the cell, so " ali " is trimmed to "ali" and keeps "Vali". Rows filled in
// later start visible, so the filter has to be applied again after FillGrid.
void FilterRows(QTableWidget* grid, int column, const QString& text)
{
    const QString t = text.trimmed();
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QTableWidgetItem* item = grid->item(r, column);
        grid->setRowHidden(r, !t.isEmpty() && !(item && item->text().contains(t, Qt::CaseInsensitive)));
    }
}

bool Granted(const AccessToTaarif& set, TypeItem right)
{
    if (set.contains(right))
        return true;
    ShowInfoMessage(NoPermissionText());
    return false;
}

bool Granted(TypeloyaltyAccess right)
{
    if (CurrentAccess.FLu_NPointAction.contains(right))
        return true;
    ShowInfoMessage(NoPermissionText());
    return false;
}

engine::ResultSet MemberRows(const QString& columns)
{
    return year().query(
        u"SELECT %1 FROM Guys WHERE G_Active = 1 AND G_RFIDCode IS NOT NULL AND %2 ORDER BY Guy_Code"_s.arg(
            columns, server::core::visibleListCondition(u"Vi_Guys"_s, u"Guy_Code"_s)),
        server::core::visibilityParams(UserGuysVisibility));
}

void FillPrizeGoods(QTableWidget* grid, const QVariant& method)
{
    QVector<QStringList> cells;
    QVector<QVariant> ids;
    if (method.isValid())
        for (const engine::Row& r : year()
                                        .query(uR"sql(SELECT D.NPD_RowID, D.Gained_KQty, K.K_Name1, A.A_Name
                                                      FROM Lu_NPointD D LEFT JOIN KalaId K ON K.K_Code = D.Gained_KCode
                                                      LEFT JOIN AnbarId A ON A.A_Code = D.Gained_KAnbar
                                                      WHERE D.NPH_ID = :N ORDER BY D.NPD_RowID)sql"_s,
                                               {{u"N"_s, method}})
                                        .rows) {
            // Going through a double drops trailing zeros: 2.500 shows as 2.5 and 3.000 as 3.
            cells.append({QString::number(r[1].toDouble()), r[2].toString(), r[3].toString()});
            ids.append(r[0]);
        }
    FillGrid(grid, cells, ids);
}

bool ListFormKey(QWidget* form, int key, const std::function<void()>& create,
                 const std::function<void()>& edit, const std::function<void()>& remove)
{
    switch (key) {
    case Qt::Key_F2:
        create();
        return true;
    case Qt::Key_F4:
        edit();
        return true;
    case Qt::Key_F3:
        remove();
        return true;
    case Qt::Key_Escape:
        closeFormWindow(form);
        return true;
    default:
        return false;
    }
}

QString SolarOf(const QVariant& stored)
{
    // The first ten characters decide, so 2024-03-20 and 2024-03-20 00:00:00 give the same day.
    // Text that is not an ISO date is shown as it stands.
    const QString t = stored.toString().trimmed();
    if (t.isEmpty())
        return {};
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d.isValid() ? DateToSolarStr(d) : t;
}

// The last check compares the two boxes as text, so it needs both to have passed the date checks
// before it and relies on year-first text of fixed width. Equal dates pass, which allows a method
// of one day.
bool MethodHeaderIsValid(QLineEdit* name, ShareDateEdit* from, ShareDateEdit* to)
{
    if (name->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"نام روش را وارد نمائيد"_s, name);
        return false;
    }
    if (!IsValidSolarDate(from->dateText())) {
        ShowInfoAndFocus(u"تاريخ شروع را درست وارد نمائيد"_s, from);
        return false;
    }
    if (!IsValidSolarDate(to->dateText())) {
        ShowInfoAndFocus(u"تاريخ پايان را درست وارد نمائيد"_s, to);
        return false;
    }
    // A method whose last day comes before its first would never be in force.
    if (to->dateText() < from->dateText()) {
        ShowInfoAndFocus(server::loyalty::kDatesReversedText, to);
        return false;
    }
    return true;
}

MethodHeaderBoxes AddMethodHeaderRows(QDialog* dialog, QFormLayout* form)
{
    MethodHeaderBoxes b{new QLineEdit(dialog), new QPlainTextEdit(dialog), new QComboBox(dialog),
                        new ShareDateEdit(dialog), new ShareDateEdit(dialog)};
    b.name->setMaxLength(100);
    b.desc->setMaximumHeight(60);
    // The index runs against the stored flag: index 0 is stored as 1 and index 1 as 0. Code that
    // reads or sets this index depends on the order.
    b.state->addItems({u"فعال"_s, u"راکد"_s});
    // A new method's range starts at the century; entering a box selects from the year's third digit.
    for (ShareDateEdit* box : {b.from, b.to})
        box->startAtCentury(2, 9);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(u"از تاريخ :"_s, dialog));
    dates->addWidget(b.from);
    dates->addWidget(new QLabel(u"تا تاريخ :"_s, dialog));
    dates->addWidget(b.to);
    form->addRow(u"نام روش :"_s, b.name);
    form->addRow(u"توضيحات :"_s, b.desc);
    form->addRow(u"وضعيت :"_s, b.state);
    form->addRow(u"محدوده اعتبار :"_s, dates);
    return b;
}

void ShowMethodHeader(const MethodHeaderBoxes& boxes, const QVariant& name, const QVariant& desc,
                      const QVariant& active, const QVariant& from, const QVariant& to)
{
    boxes.name->setText(name.toString());
    boxes.desc->setPlainText(desc.toString());
    boxes.state->setCurrentIndex(active.toInt() == 1 ? 0 : 1);
    boxes.from->setText(SolarOf(from));
    boxes.to->setText(SolarOf(to));
}

engine::Params MethodHeaderParams(const MethodHeaderBoxes& boxes)
{
    const auto stored = [](const ShareDateEdit* box) {
        return SolarStrToDate(box->dateText()).date().toString(u"yyyy-MM-dd 00:00:00"_s);
    };
    // These keys are the placeholders of the UPDATE an edit runs, so a key renamed here must be
    // renamed there too.
    return {{u"N"_s, boxes.name->text().trimmed()},
            {u"D"_s, boxes.desc->toPlainText()},
            {u"A"_s, boxes.state->currentIndex() == 0 ? 1 : 0},
            {u"Az"_s, stored(boxes.from)},
            {u"Ta"_s, stored(boxes.to)}};
}

void AddConfirmButtons(QDialog* dialog, QFormLayout* form, const std::function<void()>& confirm)
{
    auto* ok = new QPushButton(u"تاييد   Ctrl+S"_s, dialog);
    auto* cancel = new QPushButton(u"انصراف   Esc"_s, dialog);
    // Wired to the callback and not to accept, so a failed check leaves the dialog open. The
    // Ctrl+S in the caption binds nothing; the dialog's own keyPressEvent has to handle it.
    QObject::connect(ok, &QPushButton::clicked, dialog, confirm);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    form->addRow(buttons);
}

QLineEdit* AddListBar(QWidget* form, QHBoxLayout* bar, const std::function<void()>& create,
                      const std::function<void()>& edit, const std::function<void()>& remove)
{
    auto* search = new QLineEdit(form);
    bar->addWidget(new QLabel(u"جستجوي نام :"_s, form));
    bar->addWidget(search);
    for (const auto& [caption, slot] : {std::pair{u"جديد  F2"_s, create}, std::pair{u"اصلاح  F4"_s, edit},
                                        std::pair{u"حذف  F3"_s, remove}}) {
        auto* b = new QPushButton(caption, form);
        QObject::connect(b, &QPushButton::clicked, form, slot);
        bar->addWidget(b);
    }
    return search;
}

bool DeleteFocusedMethod(QTableWidget* grid, const AccessToTaarif& rights, const MethodDeletion& deletion)
{
    if (!Granted(rights, TypeItem::TI_Delete))
        return false;
    const QVariant id = FocusedId(grid);
    if (!id.isValid() || AskMessage(u"آيا مطمئن به حذف اين روش هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return false;
    const int code = year().call(deletion.procedure, {{deletion.param, id}}).returnValue;
    // The caller brings the codes for "in use" and "failed", while the code for success is shared.
    // Any other code shows no message and counts as not deleted.
    if (code == deletion.usedCode)
        ShowInfoMessage(deletion.usedText);
    else if (code == deletion.failedCode)
        ShowInfoMessage(u"عمليات حذف با مشکل مواجه شد."_s);
    else if (code == server::loyalty::MethodDeleted) {
        ShowInfoMessage(deletion.deletedText);
        return true;
    }
    return false;
}

} // namespace loyalty
