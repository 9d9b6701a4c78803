/*
 * Dialog for the secondary codes of goods, built as two pages in one stack. The first lists the
 * codes of the item held in m_kalaCode, adds one through a server procedure and deletes one with a
 * direct statement, and a successful change is recorded as an activity before the list is read
 * again. The second loads the codes of all goods in one read and then narrows them in the grid's
 * model as the user types. Set the item's code before adding or deleting, since both take it from
 * m_kalaCode. The installed event filter supplies the keyboard shortcuts for both pages.
 */
#include "UKalaOCode.h"

#include "GoodsCreation.h"

#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/PickerRows.h"
#include "core/ui/ReadOnlyList.h"
#include "server/goods/KalaPropertyProcedures.h"

#include "base/ErrorLog.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

// One name serves as object name, error log source and caller of the server procedure.
const QString kKalaOCodeForm = u"TFKalaOCode"_s;

// Maps the result codes of Add_KalaOCode to user messages; KalaOCodeAdded alone counts as success.
// The table is a function static, built on the first call, so the returned reference stays valid.
const Refusals<>& addKalaOCodeRefusals()
{
    using namespace server::goods;
    static const Refusals<> refusals{
        {
            {KalaOCodeIsKalaCode, u"کد وارد شده،بعنوان کد براي کالايي استفاده شده است."_s},
            {KalaOCodeIsCodeFani, u"کد وارد شده،بعنوان کد فني براي کالايي استفاده شده است."_s},
            {KalaOCodeIsCodeUser, u"کد وارد شده،بعنوان کد کاربر براي کالايي استفاده شده است."_s},
            {KalaOCodeIsBarcode, u"کد وارد شده،بعنوان بارکد براي کالايي استفاده شده است."_s},
            {KalaOCodeIsSecondary, u"کد وارد شده،بعنوان کد براي کالايي استفاده شده است."_s},
            {KalaOCodeError, u"اشکال در ايجاد کد کالا"_s},
        },
        u"اشکال در ايجاد کد کالا"_s,
        [](int code) { return code == KalaOCodeAdded; },
    };
    return refusals;
}

// The exception is ignored on purpose of the signature: whatever engine error occurs, the user
// sees the general insert failure text.
QString addKalaOCodeErrorText(const engine::EngineError&)
{
    return DbInsertErrorText();
}

QTableView* readOnlyView(QWidget* parent, const char* name, QAbstractItemModel* model)
{
    QTableView* view = gridkit::newReadOnlyList(parent, QLatin1String(name), model);
    view->verticalHeader()->hide();
    return view;
}

// The query object lives only for this call, so the rows are handed back as a result set of their
// own.
engine::ResultSet kalaOCodeRows(const QString& sql, const engine::Params& params)
{
    TMSQuery q(ActiveYearConnection());
    return gridkit::openPickerStatement(q, sql, params);
}

} // namespace

TFKalaOCode::TFKalaOCode(QWidget* parent) : QDialog(parent)
{
    setObjectName(kKalaOCodeForm);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages, 1);

    auto* item = new QWidget(Pages);
    item->setObjectName(u"Tb_New"_s);
    auto* itemLayout = new QVBoxLayout(item);
    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(u"کد کالا :"_s, item));
    LbKalaCode = new QLabel(item);
    header->addWidget(LbKalaCode);
    header->addWidget(new QLabel(u"نام کالا :"_s, item));
    LbKalaName = new QLabel(item);
    header->addWidget(LbKalaName, 1);
    itemLayout->addLayout(header);
    // Column order matters: the click handler takes column 1, "Del", as the delete cell.
    Codes = new gridkit::PickerRows({{u"کد فرعي"_s, u"K_OCode"_s}, {u"حذف"_s, u"Del"_s}}, this);
    GridCodes = readOnlyView(item, "GridCodes", Codes);
    GridCodes->setToolTip(u"F3"_s);
    itemLayout->addWidget(GridCodes, 1);
    auto* add = new QHBoxLayout;
    add->addWidget(new QLabel(u"کد جديد :"_s, item));
    EdNewCode = new QLineEdit(item);
    EdNewCode->setObjectName(u"EdNewCode"_s);
    // Typing stops at the length constant shared with the server procedures, so a longer code
    // can't be entered here.
    EdNewCode->setMaxLength(server::goods::kKalaOCodeLength);
    EdNewCode->setLayoutDirection(Qt::LeftToRight);
    add->addWidget(EdNewCode, 1);
    BtnAdd = new QPushButton(u"افزودن"_s, item);
    add->addWidget(BtnAdd);
    itemLayout->addLayout(add);
    // Pages are added in a fixed order, item page at index 0 and search page at 1, which setPage
    // relies on.
    Pages->addWidget(item);

    auto* all = new QWidget(Pages);
    all->setObjectName(u"Tb_Search"_s);
    auto* allLayout = new QVBoxLayout(all);
    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(u"نام کالا :"_s, all));
    EdNameFilter = new QLineEdit(all);
    EdNameFilter->setObjectName(u"EdNameFilter"_s);
    filters->addWidget(EdNameFilter, 2);
    filters->addWidget(new QLabel(u"کد فرعي :"_s, all));
    EdCodeFilter = new QLineEdit(all);
    EdCodeFilter->setObjectName(u"EdCodeFilter"_s);
    EdCodeFilter->setLayoutDirection(Qt::LeftToRight);
    filters->addWidget(EdCodeFilter, 1);
    allLayout->addLayout(filters);
    AllCodes = new gridkit::PickerRows(
        {{u"نام کالا"_s, u"K_Name1"_s}, {u"کد کالا"_s, u"K_Code"_s}, {u"کد فرعي"_s, u"K_OCode"_s}}, this);
    GridAll = readOnlyView(all, "GridAll", AllCodes);
    allLayout->addWidget(GridAll, 1);
    Pages->addWidget(all);

    auto* back = new QPushButton(u"بازگشت   Esc"_s, this);
    layout->addWidget(back, 0, Qt::AlignLeft);
    // Closes with result 2, which differs from QDialog's Rejected (0) and Accepted (1).
    connect(back, &QPushButton::clicked, this, [this] { done(2); });
    connect(BtnAdd, &QPushButton::clicked, this, &TFKalaOCode::AddClick);
    connect(GridCodes, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == 1)
            DeleteCode(index.row());
    });
    // textChanged also fires when code clears a box, so the Delete key needs no extra call to
    // reset the filter.
    connect(EdNameFilter, &QLineEdit::textChanged, this, &TFKalaOCode::NameFilterChange);
    connect(EdCodeFilter, &QLineEdit::textChanged, this, &TFKalaOCode::CodeFilterChange);
    for (QWidget* w : {static_cast<QWidget*>(EdNewCode), static_cast<QWidget*>(GridCodes),
                       static_cast<QWidget*>(EdNameFilter), static_cast<QWidget*>(EdCodeFilter)})
        w->installEventFilter(this);
    resize(560, 420);
}

// Reads the list at once, so the shown codes follow the item without a further call.
void TFKalaOCode::setKalaCode(const QString& code)
{
    m_kalaCode = code;
    LbKalaCode->setText(code);
    refreshCodes();
}

void TFKalaOCode::setKalaName(const QString& name)
{
    m_kalaName = name;
    LbKalaName->setText(name);
}

QString TFKalaOCode::page() const
{
    return Pages->currentWidget()->objectName();
}

// "Tb_Search" selects the search page and reads its rows afresh; any other text, even an unknown
// one, selects the item page.
void TFKalaOCode::setPage(const QString& page)
{
    const bool all = page == u"Tb_Search";
    Pages->setCurrentIndex(all ? 1 : 0);
    if (all) {
        openAllCodes();
        EdNameFilter->setFocus();
    } else {
        EdNewCode->setFocus();
    }
}

void TFKalaOCode::refreshCodes()
{
    // With no item there is nothing to ask the server, so the list is just emptied.
    if (m_kalaCode.isEmpty()) {
        Codes->clear();
        return;
    }
    try {
        Codes->setRows(kalaOCodeRows(uR"sql(
            SELECT K_OCode, 'حذف' AS Del FROM KalaOCode WHERE K_Code = :KCode ORDER BY K_OCode)sql"_s,
                                     {{u"KCode"_s, m_kalaCode}}));
    } catch (const std::exception& e) {
        LogFormError(kKalaOCodeForm, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
    }
}

// The text is trimmed for the empty check and the activity record, while the procedure receives it
// exactly as typed.
void TFKalaOCode::AddClick()
{
    const QString typed = EdNewCode->text();
    if (typed.trimmed().isEmpty()) {
        ShowInfoMessage(u"کد مورد نظر را وارد نمائيد."_s);
        EdNewCode->setFocus();
        return;
    }
    const auto outcome = CallServer({kKalaOCodeForm,
                                     u"Add_KalaOCode;1"_s,
                                     {{u"K_Code"_s, m_kalaCode}, {u"K_OCode"_s, typed}},
                                     addKalaOCodeErrorText},
                                    addKalaOCodeRefusals());
    // Ends without a message and leaves the typed code in the box.
    if (outcome.abandoned)
        return;
    if (outcome.succeeded()) {
        ShowInfoMessage(u"ايجاد کد کالا بدرستي انجام شد."_s);
        // For code "A12" of item "1005" the record reads "A12(1005)". Kind 1 goes with adding,
        // kind 3 with deleting.
        writeKalaActivity(1, u"کد فرعی"_s, typed.trimmed() + u"("_s + m_kalaCode + u")"_s);
        refreshCodes();
        EdNewCode->clear();
    } else {
        ShowInfoMessage(outcome.text);
    }
    EdNewCode->setFocus();
    // After a refusal the rejected code is selected, so the next keystroke replaces it; after
    // success the box is already empty.
    EdNewCode->selectAll();
}

void TFKalaOCode::DeleteCode(int row)
{
    const QString oCode = Codes->value(row, u"K_OCode"_s).toString();
    if (oCode.isEmpty())
        return;
    // No, Cancel or any answer other than Yes leaves the code in place.
    if (AskMessage(u"آيا مطمئن به حذف هستيد؟"_s, MsgConfirmation, MbYesNoCancel) != MrYes)
        return;
    try {
        TMSQuery q(ActiveYearConnection());
        // Both columns are matched, so an equal secondary code under another item is not touched.
        q.setSqlText(uR"sql(DELETE FROM KalaOCode WHERE K_Code = :KCode AND K_OCode = :OCode)sql"_s);
        q.setParam(u"KCode"_s, m_kalaCode);
        q.setParam(u"OCode"_s, oCode);
        q.execSql();
    } catch (const engine::EngineError& e) {
        LogFormError(kKalaOCodeForm, e);
        ShowInfoMessage(ServerErrorText(DbDeleteErrorText(), e));
        // Leaves before the success message, the activity record and the refresh, which belong to
        // a completed delete.
        return;
    }
    ShowInfoMessage(u"حذف بدرستي انجام شد."_s);
    writeKalaActivity(3, u"حذف کد فرعی"_s, oCode + u"("_s + m_kalaCode + u")"_s);
    refreshCodes();
}

// The inner join drops codes whose item has no row in KalaId. If the read fails, the rows already
// in the list remain.
void TFKalaOCode::openAllCodes()
{
    try {
        AllCodes->setRows(kalaOCodeRows(uR"sql(
            SELECT K.K_Name1, K.K_Code, O.K_OCode FROM KalaOCode O
            JOIN KalaId K ON K.K_Code = O.K_Code ORDER BY K.K_Name1, O.K_OCode)sql"_s,
                                        {}));
    } catch (const std::exception& e) {
        LogFormError(kKalaOCodeForm, e);
        ShowInfoMessage(QString::fromUtf8(e.what()));
    }
    // Applies whatever the filter boxes still hold to the newly read rows.
    NameFilterChange();
}

// Each handler passes its own column's pattern, but gives way when its box is blank and the other
// is not. With name "ab" and code "12", clearing the name leads to CodeFilterChange, which filters
// K_OCode by "12". The two can't call each other endlessly, because the one called has text in its
// box. With both blank, the empty pattern goes to the handler's own column.
void TFKalaOCode::NameFilterChange()
{
    if (EdNameFilter->text().trimmed().isEmpty() && !EdCodeFilter->text().trimmed().isEmpty())
        return CodeFilterChange();
    AllCodes->setPatternFilter(u"K_Name1"_s, EdNameFilter->text());
}

void TFKalaOCode::CodeFilterChange()
{
    if (EdCodeFilter->text().trimmed().isEmpty() && !EdNameFilter->text().trimmed().isEmpty())
        return NameFilterChange();
    AllCodes->setPatternFilter(u"K_OCode"_s, EdCodeFilter->text());
}

// Returning true consumes the key. Otherwise Enter would go on to the dialog, which may press a
// default button, and Delete would remove a single character instead of emptying the filter box.
bool TFKalaOCode::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == EdNewCode && enter) {
        AddClick();
        return true;
    }
    if (watched == GridCodes && key == Qt::Key_F3) {
        // The row is -1 when the grid has no current cell.
        DeleteCode(GridCodes->currentIndex().row());
        return true;
    }
    if (watched == EdNameFilter || watched == EdCodeFilter) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (key == Qt::Key_Delete) {
            box->clear();
            return true;
        }
        // Down moves from the name box to the code box and from there to the grid. The code box is
        // tested here first, so the later Down branch is left to the name box.
        if (enter || (key == Qt::Key_Down && box == EdCodeFilter)) {
            GridAll->setFocus();
            return true;
        }
        if (key == Qt::Key_Down) {
            EdCodeFilter->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace goods
