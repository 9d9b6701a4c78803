#include "UGroup_User.h"

#include "CodeListForm.h"
#include "UGroupUser_NE.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "server/engine/Connection.h"
#include "server/engine/EngineError.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace shell;

namespace
{

constexpr int kAdminGroup = 70000;
constexpr int kTreeDepth = 4;
constexpr int kCodeRole = Qt::UserRole;

void forEachItem(QTreeWidget* tree, const std::function<void(QTreeWidgetItem*)>& visit)
{
    const std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        visit(item);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i));
}

} // namespace

TFGroup_User::TFGroup_User(TMSConnection* year, QWidget* owner) : QDialog(owner), m_year(year)
{
    setObjectName(u"FGroup_User"_s);
    setWindowTitle(u"گروههاي کاربران"_s);
    setLayoutDirection(Qt::RightToLeft);

    const CodeListPage list = BuildCodeListPage(this, {u"نام گروه"_s, u"کد گروه"_s}, u"جستجوي نام گروه :"_s);
    E_Search = list.search;
    Grid = list.grid;
    connect(E_Search, &QLineEdit::textEdited, this, &TFGroup_User::SearchChanged);

    auto* detailPage = new QWidget(this);
    auto* details = new QFormLayout(detailPage);
    L_Name = new QLabel(detailPage);
    L_Note = new QLabel(detailPage);
    L_Hours = new QLabel(detailPage);
    L_FromDate = new QLabel(detailPage);
    L_ToDate = new QLabel(detailPage);
    ViewTree = new QTreeWidget(detailPage);
    ViewTree->setHeaderHidden(true);
    details->addRow(u"نام گروه :"_s, L_Name);
    details->addRow(u"توضيحات :"_s, L_Note);
    details->addRow(u"زمان دسترسي : "_s, L_Hours);
    details->addRow(u"از تاريخ:"_s, L_FromDate);
    details->addRow(u"تا تاريخ:"_s, L_ToDate);
    details->addRow(u"محدوديتهاي دسترسي : "_s, ViewTree);

    Tabs = FinishCodeListForm(
        this, list, detailPage, u"جزئيات گروه"_s, [this] { FillDetails(); },
        {{u"ايجاد    F2"_s, [this] { B_NewClick(); }},
         {u"حذف    F3"_s, [this] { B_DeleteClick(); }},
         {u"اصلاح    F4"_s, [this] { B_EditClick(); }}},
        u"بازگشت  Esc"_s, QSize(640, 480));
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(E_Search, &QLineEdit::returnPressed, Grid, [this] { Grid->setFocus(); });
    gridkit::applyCurrentGridStyle(*this);
    RefreshList();
}

// ---- The rights tree ------------------------------------------------------------------------------------

void TFGroup_User::TREEVIEW_N_E_V(QTreeWidget* NAME_TREEVIEW, bool E_V, const QString& Gw_Code,
                                  Qt::CheckState KOD_STATE)
{
    engine::Connection& db = m_year->engineConnection();
    QSet<int> granted;
    if (!Gw_Code.isEmpty()) {
        const auto rows = db.query(uR"sql(SELECT AC_CODE FROM Group_Access WHERE GW_CODE = :Group)sql"_s,
                                   {{u"Group"_s, Gw_Code.toInt()}});
        for (int r = 0; r < rows.rowCount(); ++r)
            granted.insert(rows.rows[r][0].toString().trimmed().toInt());
    }
    const auto rows = db.query(uR"sql(
        SELECT Ac_Code, ac_name, Ac_P_Code FROM ActionScript WHERE Ac_Visible = 1
        ORDER BY Ac_P_Code, Ac_Component, Ac_Code)sql"_s);
    if (rows.isEmpty())
        return;
    NAME_TREEVIEW->clear();
    struct Node {
        int code;
        QString name;
    };
    QHash<int, QVector<Node>> children; // parent code -> visible children in the database's order
    for (int r = 0; r < rows.rowCount(); ++r)
        children[rows.value(r, u"Ac_P_Code"_s).toInt()].append(
            {rows.value(r, u"Ac_Code"_s).toInt(), rows.value(r, u"ac_name"_s).toString()});

    const Qt::ItemFlags checkable =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate;
    QVector<QTreeWidgetItem*> leaves;
    const std::function<void(QTreeWidgetItem*, int, int)> add = [&](QTreeWidgetItem* parent, int parentCode,
                                                                    int level) {
        for (const Node& node : children.value(parentCode)) {
            // A node whose parent is its own code would loop; the tree has four levels at most.
            if (node.code == parentCode || (E_V && !granted.contains(node.code)))
                continue;
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(NAME_TREEVIEW);
            item->setText(0, node.name);
            item->setData(0, kCodeRole, node.code);
            item->setFlags(checkable);
            item->setCheckState(0, Qt::Unchecked);
            if (level < kTreeDepth)
                add(item, node.code, level + 1);
            if (item->childCount() == 0)
                leaves << item;
        }
    };
    add(nullptr, 0, 1);
    // Inner nodes follow their children (ticked when all are, partly when some are), so only the leaves
    // take their state from the granted codes.
    for (QTreeWidgetItem* leaf : std::as_const(leaves))
        leaf->setCheckState(0, !Gw_Code.isEmpty() && granted.contains(leaf->data(0, kCodeRole).toInt())
                                   ? KOD_STATE
                                   : Qt::Unchecked);
}

void TFGroup_User::NEW_GROUP_ACCESS(QTreeWidget* NAME_TREEVIEW, const QString& CODE_GROUP)
{
    engine::Connection& db = m_year->engineConnection();
    forEachItem(NAME_TREEVIEW, [&](QTreeWidgetItem* item) {
        const QVariant state = item->data(0, Qt::CheckStateRole);
        if (!state.isValid() || state.toInt() == Qt::Unchecked)
            return;
        db.exec(uR"sql(INSERT INTO Group_Access (GW_CODE, AC_CODE) VALUES (:Group, :Code))sql"_s,
                {{u"Group"_s, CODE_GROUP.toInt()},
                 {u"Code"_s, QString::number(item->data(0, kCodeRole).toInt())}});
    });
}

// ---- The list -------------------------------------------------------------------------------------------

void TFGroup_User::RefreshList()
{
    const QString keep = SelectedCode();
    m_rows.clear();
    QString columns;
    for (const char* flag : TFGroupUser_NE::flagColumns())
        columns += u", "_s + QLatin1String(flag);
    const auto rows = m_year->engineConnection().query(
        uR"sql(SELECT GW_CODE, GW_NAME, GW_NOTE, GW_STARTTIME, GW_ENDTIME, GW_STARTDATE, GW_ENDDATE)sql"_s +
        columns + u" FROM GroupWorks ORDER BY GW_CODE"_s);
    for (int r = 0; r < rows.rowCount(); ++r) {
        Row row;
        row.code = rows.value(r, u"GW_CODE"_s).toString();
        row.name = rows.value(r, u"GW_NAME"_s).toString();
        row.note = rows.value(r, u"GW_NOTE"_s).toString();
        row.startTime = rows.value(r, u"GW_STARTTIME"_s).toString();
        row.endTime = rows.value(r, u"GW_ENDTIME"_s).toString();
        row.startDate = shell::SolarOfIso(rows.value(r, u"GW_STARTDATE"_s));
        row.endDate = shell::SolarOfIso(rows.value(r, u"GW_ENDDATE"_s));
        for (int i = 0; i < 9; ++i)
            row.flags[i] = rows.value(r, QLatin1String(TFGroupUser_NE::flagColumns()[i])).toInt() != 0;
        m_rows << row;
    }
    Grid->setRowCount(m_rows.size());
    for (int r = 0; r < m_rows.size(); ++r) {
        Grid->setItem(r, 0, new QTableWidgetItem(m_rows.at(r).name));
        Grid->setItem(r, 1, new QTableWidgetItem(m_rows.at(r).code));
    }
    selectCode(keep);
}

void TFGroup_User::selectCode(const QString& code)
{
    SelectCodeRow(Grid, m_rows, code);
}

const TFGroup_User::Row* TFGroup_User::selected() const
{
    return SelectedRow(Grid, m_rows);
}

QString TFGroup_User::SelectedCode() const
{
    const Row* row = selected();
    return row ? row->code : QString();
}

QString TFGroup_User::NextGroupCode() const
{
    const QVariant greatest =
        m_year->engineConnection().scalar(uR"sql(SELECT MAX(GW_CODE) FROM GroupWorks)sql"_s);
    return greatest.isNull() ? QString::number(kAdminGroup) : QString::number(greatest.toInt() + 1);
}

void TFGroup_User::SearchChanged(const QString& text)
{
    SelectRowStarting(Grid, m_rows, &Row::name, text);
}

void TFGroup_User::FillDetails()
{
    const Row* row = selected();
    if (!row)
        return;
    const Row current = *row;
    L_Name->setText(current.name);
    L_Note->setText(current.note);
    L_Hours->setText(current.startTime + u" - "_s + current.endTime);
    L_FromDate->setText(current.startDate);
    L_ToDate->setText(current.endDate);
    ViewTree->clear();
    TREEVIEW_N_E_V(ViewTree, true, current.code, Qt::Checked);
    // The granted rights as a plain tree: no check boxes.
    forEachItem(ViewTree, [](QTreeWidgetItem* item) {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setData(0, Qt::CheckStateRole, QVariant());
    });
    ViewTree->expandAll();
}

void TFGroup_User::writeActivity(int kind, const QString& text, const QString& code) const
{
    if (FDM1 && !CurrentUserCode.isEmpty())
        FDM1->SabteUserActivity(CurrentUserCode.toInt(), kind, text, code);
}

bool TFGroup_User::writeGroup(const TFGroupUser_NE& dialog, const QString& code, bool creating)
{
    const QString note = dialog.E_Note->text().trimmed();
    engine::Params p{{u"Code"_s, code.toInt()},
                     {u"Name"_s, dialog.E_Name->text().trimmed()},
                     {u"Note"_s, note.isEmpty() ? QVariant() : QVariant(note)},
                     {u"StartTime"_s, dialog.E_StartTime->text().trimmed()},
                     {u"EndTime"_s, dialog.E_EndTime->text().trimmed()},
                     {u"StartDate"_s, shell::IsoOfSolar(dialog.E_StartDate->text())},
                     {u"EndDate"_s, shell::IsoOfSolar(dialog.E_EndDate->text())}};
    QStringList flagNames, flagParams, flagSets;
    for (int i = 0; i < 9; ++i) {
        const QString column = QLatin1String(TFGroupUser_NE::flagColumns()[i]);
        flagNames << column;
        flagParams << QLatin1Char(':') + column;
        flagSets << column + u" = :"_s + column;
        p.insert(column, dialog.CB_Flags[i]->isChecked() ? 1 : 0);
    }
    engine::Connection& db = m_year->engineConnection();
    try {
        engine::Transaction transaction(db);
        if (creating)
            db.exec(uR"sql(
                INSERT INTO GroupWorks (GW_CODE, GW_NAME, GW_NOTE, GW_STARTTIME, GW_ENDTIME,
                GW_STARTDATE, GW_ENDDATE, )sql"_s +
                        flagNames.join(u", "_s) +
                        u") VALUES (:Code, :Name, :Note, :StartTime, :EndTime, :StartDate, :EndDate, "_s +
                        flagParams.join(u", "_s) + u")"_s,
                    p);
        else {
            // Another workstation may have deleted the group meanwhile: rights of no group are not written.
            const qint64 changed = db.exec(uR"sql(
                    UPDATE GroupWorks SET GW_NAME = :Name, GW_NOTE = :Note, GW_STARTTIME = :StartTime,
                    GW_ENDTIME = :EndTime, GW_STARTDATE = :StartDate, GW_ENDDATE = :EndDate, )sql"_s +
                                               flagSets.join(u", "_s) + u" WHERE GW_CODE = :Code"_s,
                                           p);
            if (changed != 1) {
                ShowInfoMessage(u"گروه کاربران مورد نظر در بانک اطلاعاتي وجود ندارد"_s);
                RefreshList();
                return false;
            }
            db.exec(uR"sql(DELETE FROM Group_Access WHERE GW_CODE = :Code)sql"_s,
                    {{u"Code"_s, code.toInt()}});
        }
        NEW_GROUP_ACCESS(dialog.Tree, code);
        transaction.commit();
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(DbInsertErrorText());
        RefreshList();
        return false;
    }
    return true;
}

void TFGroup_User::B_NewClick()
{
    TFGroupUser_NE dialog(this);
    dialog.setWindowTitle(u"ايجاد گروه کاربران"_s);
    QString code = NextGroupCode();
    dialog.E_Code->setText(code);
    if (FDM0) {
        dialog.E_StartDate->setText(DateToSolarStr(FDM0->BeginYearDate));
        dialog.E_EndDate->setText(DateToSolarStr(FDM0->EndYearDate));
    }
    TREEVIEW_N_E_V(dialog.Tree, false, QString(), Qt::Unchecked);
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    RefreshList();
    const QString name = dialog.E_Name->text().trimmed();
    for (const Row& row : std::as_const(m_rows))
        if (row.name == name) {
            ShowInfoMessage(u"نام گروه تکراري مي باشد"_s);
            return;
        }
    // Another workstation may have taken the code meanwhile.
    if (!TakeFreeCode(
            RowCodes(m_rows), code, [this] { return NextGroupCode(); },
            u"کد گروه تکراري مي باشد.آيا مايل مي باشيد که اين گروه با کد %1 ايجاد شود؟"_s))
        return;
    if (!writeGroup(dialog, code, true))
        return;
    RefreshList();
    selectCode(code);
    FillDetails();
    ShowInfoMessage(u"گروه کاربران جديد به درستي ايجاد شد"_s);
    writeActivity(1, u"ايجاد گروه کاربران"_s, code);
}

void TFGroup_User::B_EditClick()
{
    const Row* row = selected();
    if (!row)
        return;
    const Row current = *row;
    if (current.code.toInt() == kAdminGroup) {
        ShowInfoMessage(u"گروه مديران قابل اصلاح شدن نمي باشد"_s);
        return;
    }
    TFGroupUser_NE dialog(this);
    dialog.setWindowTitle(u"اصلاح گروه کاربران"_s);
    dialog.E_Code->setText(current.code);
    dialog.E_Name->setText(current.name);
    dialog.E_Note->setText(current.note);
    dialog.E_StartTime->setText(current.startTime);
    dialog.E_EndTime->setText(current.endTime);
    dialog.E_StartDate->setText(current.startDate);
    dialog.E_EndDate->setText(current.endDate);
    for (int i = 0; i < 9; ++i)
        dialog.CB_Flags[i]->setChecked(current.flags[i]);
    TREEVIEW_N_E_V(dialog.Tree, false, current.code, Qt::Checked);
    if (ModalRunner::exec(dialog) != QDialog::Accepted)
        return;
    if (!writeGroup(dialog, current.code, false))
        return;
    RefreshList();
    FillDetails();
    ShowInfoMessage(u"اطلاعات به درستي اصلاح گرديد"_s);
    writeActivity(2, u"اصلاح گروه کاربران"_s, current.code);
}

void TFGroup_User::B_DeleteClick()
{
    const Row* row = selected();
    if (!row)
        return;
    const QString code = row->code;
    if (AskMessage(u"مطمئن به حذف اين گروه کاربران هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (code.toInt() == kAdminGroup) {
        ShowInfoMessage(u"گروه مديران قابل حذف شدن نمي باشد"_s);
        return;
    }
    engine::Connection& db = m_year->engineConnection();
    // Deleted users keep their rows, and with them their group.
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM Users WHERE Gw_Code = :Code)sql"_s, {{u"Code"_s, code.toInt()}})
            .toInt()) {
        ShowInfoMessage(u"اين گروه داراي زير مجموعه اي از کاربران مي باشد و قابل حذف نمي باشد"_s);
        return;
    }
    try {
        engine::Transaction transaction(db);
        db.exec(uR"sql(DELETE FROM Group_Access WHERE GW_CODE = :Code)sql"_s, {{u"Code"_s, code.toInt()}});
        db.exec(uR"sql(DELETE FROM GroupWorks WHERE GW_CODE = :Code)sql"_s, {{u"Code"_s, code.toInt()}});
        transaction.commit();
    } catch (const engine::EngineError& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(DbDeleteErrorText());
        return;
    }
    ShowInfoMessage(u"گروه کاربران مورد نظر به درستي حذف شد"_s);
    writeActivity(3, u"حذف گروه کاربران"_s, code);
    RefreshList();
    FillDetails();
}

void TFGroup_User::keyPressEvent(QKeyEvent* event)
{
    // Down in the search box, which it does not use, goes to the list as Enter does.
    if (event->key() == Qt::Key_Down && focusWidget() == E_Search) {
        Grid->setFocus();
        return;
    }
    if (!RunCodeListKey(
            event, [this] { B_NewClick(); }, [this] { B_EditClick(); }, [this] { B_DeleteClick(); }))
        QDialog::keyPressEvent(event);
}
