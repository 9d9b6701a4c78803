/*
 * Shows the stock places of one item in a grid and lets the user narrow the list and choose with
 * the keyboard or the mouse. KalaCode has to be set before InitForm, because the query reads it
 * there and the constructor loads no rows. Both text boxes feed one filter routine, and the grid's
 * current row is the only record of the choice: aCode and aName read it on demand. The OK button,
 * Enter in the grid and a double click all meet in Ok, which closes the dialog only when there is
 * a current row.
 */
#include "USelectAnbar.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/PickerRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

QString NoWarehouseToChooseText()
{
    return u"انباري براي انتخاب وجود ندارد."_s;
}

TFSelectAnbar::TFSelectAnbar(TMSConnection* connection, const QString& userCode, QWidget* parent)
    : QDialog(parent), m_connection(connection), m_userCode(userCode)
{
    setObjectName(u"FSelectAnbar"_s);
    setWindowTitle(u"انتخاب انبار"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QHBoxLayout;
    cx_Code = new QLineEdit(this);
    cx_Code->setObjectName(u"cx_Code"_s);
    Cx_Name = new QLineEdit(this);
    Cx_Name->setObjectName(u"Cx_Name"_s);
    boxes->addWidget(new QLabel(u"کد :"_s, this));
    boxes->addWidget(cx_Code);
    boxes->addWidget(new QLabel(u"نام :"_s, this));
    boxes->addWidget(Cx_Name, 1);
    layout->addLayout(boxes);
    MSAnbar = new gridkit::PickerRows({{u"نام انبار"_s, u"A_Name"_s}, {u"کد انبار"_s, u"A_Code"_s}}, this);
    Grid = new QTableView(this);
    Grid->setModel(MSAnbar);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setColumnWidth(0, 220);
    layout->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تاييد"_s, this);
    BtnCancel = new QPushButton(u"انصراف"_s, this);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    layout->addLayout(buttons);
    setFixedSize(420, 360);

    // Each box passes itself along, so filterBy can tell which column the text belongs to.
    connect(cx_Code, &QLineEdit::textChanged, this, [this] { filterBy(cx_Code); });
    connect(Cx_Name, &QLineEdit::textChanged, this, [this] { filterBy(Cx_Name); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid, &QTableView::doubleClicked, this, [this] { Ok(); });
    // The keys of these three widgets reach eventFilter before the widgets see them; the buttons
    // keep their normal key handling.
    for (QWidget* w :
         {static_cast<QWidget*>(cx_Code), static_cast<QWidget*>(Cx_Name), static_cast<QWidget*>(Grid)})
        w->installEventFilter(this);
}

void TFSelectAnbar::InitForm()
{
    // The blocker keeps clear() from emitting textChanged, which would run filterBy on the
    // previous item's rows just before they are replaced.
    for (QLineEdit* box : {cx_Code, Cx_Name}) {
        const QSignalBlocker quiet(box);
        box->clear();
    }
    MSAnbar->setRows(m_connection->engineConnection().selectFunction(
        u"TradeItemWarehousePicker"_s, {{u"KCode"_s, KalaCode.trimmed()}, {u"User"_s, m_userCode}}));
    // A current row is set at once so that OK works without a click; an empty list has none and
    // ends in the message of Ok.
    if (MSAnbar->rowCount() > 0)
        Grid->setCurrentIndex(MSAnbar->index(0, 0));
}

void TFSelectAnbar::filterBy(QLineEdit* box)
{
    // "%" + the trimmed text + "%" on the box's column; an emptied box removes the filter.
    const QString text = box->text().trimmed();
    // Spaces alone count as empty. Typing " 12 " in the code box keeps the rows whose A_Code
    // contains "12".
    if (text.isEmpty())
        MSAnbar->clearFilter();
    else
        MSAnbar->setContainsFilter(box == cx_Code ? u"A_Code"_s : u"A_Name"_s, text);
    if (MSAnbar->rowCount() > 0)
        Grid->setCurrentIndex(MSAnbar->index(0, 0));
}

QString TFSelectAnbar::aCode() const
{
    // The grid shows MSAnbar directly, so the view's row number is valid in the model without
    // mapping. With no current row the result is an empty string.
    const QModelIndex current = Grid->currentIndex();
    return current.isValid() ? MSAnbar->value(current.row(), u"A_Code"_s).toString().trimmed() : QString();
}

QString TFSelectAnbar::aName() const
{
    const QModelIndex current = Grid->currentIndex();
    return current.isValid() ? MSAnbar->value(current.row(), u"A_Name"_s).toString().trimmed() : QString();
}

void TFSelectAnbar::Ok()
{
    // The list can be empty from the start or filtered down to nothing, and a filled list can
    // still lack a current row; all these cases keep the dialog open.
    if (MSAnbar->rowCount() == 0 || !Grid->currentIndex().isValid()) {
        ShowInfoMessage(NoWarehouseToChooseText());
        Grid->setFocus();
        return;
    }
    accept();
}

bool TFSelectAnbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Returning true consumes the key; otherwise it could travel on to the dialog, where Enter
    // also presses a default button.
    if (watched == Grid && enter) {
        Ok();
        return true;
    }
    if (watched == Cx_Name || watched == cx_Code) {
        auto* box = static_cast<QLineEdit*>(watched);
        // Delete empties the whole box instead of removing one character, and the resulting
        // textChanged lifts the filter.
        if (key == Qt::Key_Delete) {
            box->clear();
            return true;
        }
        // Down walks from the name box to the code box and from there to the grid, while Enter
        // goes from either box straight to the grid. The later Down test is therefore reached only
        // from the name box.
        if (enter || (key == Qt::Key_Down && watched == cx_Code)) {
            Grid->setFocus();
            return true;
        }
        if (key == Qt::Key_Down) { // from the name box
            cx_Code->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void registerSelectAnbarForm()
{
    // The connection and the user code are read when a dialog is created, not at registration;
    // without a connection the caller gets a null pointer.
    RegisterFormClass(u"TFSelectAnbar"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFSelectAnbar(c, CurrentUserCode, owner) : nullptr;
    });
}

} // namespace tradereports
