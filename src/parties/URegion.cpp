#include "URegion.h"

#include "RowCommands.h"
#include "UAssignRegionToGuys.h"
#include "UGuy_TGroup.h"
#include "URoutesale_NE.h"
#include "U_TGuyGroup.h"

#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/MdiHost.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "server/core/Visibility.h"
#include "server/parties/PartyBalances.h"
#include "server/parties/RegionProcedures.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

namespace
{

bool regionRight(TypeItem item)
{
    return CurrentAccess.F_Region.contains(item);
}

const Refusals<> kNewRegionRefusals{
    {{server::parties::RegionNotCreated, u"ثبت با مشكل مواجه شد"_s}},
    {},
    [](int code) { return code == server::parties::RegionCreated; },
};

const Refusals<> kDelRegionRefusals{
    {{server::parties::RegionDeleteFailed, u"عمل حذف با مشكل مواجه شد"_s},
     {server::parties::RegionHasParties,
      u"اين منطقه در جدول مشتريان استفاده شده است . امكان حذف وجود ندارد"_s},
     {server::parties::RegionHasChildren,
      u"اين منطقه بعنوان والد مناطق ديگر استفاده شده است . امكان حذف وجود ندارد"_s}},
    {},
    [](int code) { return code == server::parties::RegionDeleted; },
};

const QString kRegionNothingToPrint = u"اطلاعاتي براي چاپ وجود ندارد"_s;
const QStringList kRegionListMoney{u"SumBedeh"_s, u"SumBestan"_s, u"Mandeh"_s};

QVariant regionTextOrNull(const QString& text)
{
    return text.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text.trimmed());
}

bool loadRegionTemplate(const QString& baseName)
{
    if (!FDM1 || !FDM1->Reports)
        return false;
    const QString file = FDM1->CreateSelectReport(baseName);
    const QString folder = FDM1->Reports->ReportFolder;
    report::Report& rep = FDM1->Reports->frxReport1;
    rep.clear();
    try {
        rep.loadFromFile(folder + QLatin1Char('/') + file);
    } catch (const std::exception&) {
        ShowInfoMessage(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s + folder + file);
        return false;
    }
    return true;
}

} // namespace

engine::ResultSet regionBalanceRows(qint64 regionId, int listKind)
{
    // One grouped pass over the region's parties' accounts; the side decides who is listed.
    const QString side = listKind == 0 ? u"T.SumBedeh > T.SumBestan"_s : u"T.SumBestan > T.SumBedeh"_s;
    const QString amount = listKind == 0 ? u"T.SumBedeh - T.SumBestan"_s : u"T.SumBestan - T.SumBedeh"_s;
    const QString sql =
        uR"sql(
        SELECT G.Guy_Code, G.G_Name, G.Tel, G.Mobile, G.Addr, T.SumBedeh, T.SumBestan, )sql"_s +
        amount + uR"sql( AS Mandeh
        FROM Guys G INNER JOIN ()sql"_s +
        server::parties::partyTotalsStatement(
            u"GA.G_Code IN (SELECT Guy_Code FROM Guys WHERE G_Region = :Region)"_s) +
        uR"sql() T ON T.G_Code = G.Guy_Code
        WHERE G.G_Region = :Region AND )sql"_s +
        side + u" AND "_s +
        server::core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s, /*nullMeansAll=*/true) +
        u" ORDER BY G.Guy_Code"_s;
    TMSQuery q(ActiveYearConnection());
    return gridkit::openPickerStatement(
        q, sql, server::core::visibilityParams(CurrentUserCode, {{u"Region"_s, regionId}}));
}

engine::ResultSet regionCustomerRows(qint64 regionId)
{
    TMSQuery q(ActiveYearConnection());
    return gridkit::openPickerStatement(
        q,
        uR"sql(
        SELECT G.Guy_Code, G.G_Name, G.Office_name, G.Tel, G.Mobile, G.Addr, R.GR_Name FROM Guys G
        INNER JOIN Guy_Region R ON R.GR_Id = G.G_Region WHERE G.G_Region = :Region AND )sql"_s +
            server::core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s, /*nullMeansAll=*/true) +
            u" ORDER BY G.Guy_Code"_s,
        server::core::visibilityParams(CurrentUserCode, {{u"Region"_s, regionId}}));
}

const QVector<RegionActionRow>& regionActionTable()
{
    using T = TFRegion;
    using K = QKeyCombination;
    static const QVector<RegionActionRow> rows{
        {"New", K(Qt::Key_F2), [] { return regionRight(TypeItem::TI_Create); }, false, &T::NewClick},
        {"Edit", K(Qt::Key_F4), [] { return regionRight(TypeItem::TI_Edit); }, false, &T::EditClick},
        {"Delete", K(Qt::Key_F3), [] { return regionRight(TypeItem::TI_Delete); }, false, &T::DeleteClick},
        {"Assign", K(Qt::Key_F5), nullptr, false, &T::AssignClick},
        {"Debtors", K(), [] { return CurrentAccess.Rep_ReginBedehkaran; }, true, &T::DebtorsClick},
        {"Creditors", K(), [] { return CurrentAccess.Rep_ReginBestankaran; }, true, &T::CreditorsClick},
        {"Customers", K(), [] { return CurrentAccess.Rep_GuyRegin; }, true, &T::CustomersClick},
        {"Sales", K(), nullptr, false, &T::SalesClick},
        {"Back", K(Qt::Key_Escape), nullptr, false, &T::BackClick},
    };
    return rows;
}

TFRegion::TFRegion(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"FRegion"_s);
    setWindowTitle(u"ناحيه بندي مشتريان"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"نام ناحیه :"_s, this));
    EdSearch = new QLineEdit(this);
    EdSearch->setObjectName(u"EdSearch"_s);
    search->addWidget(EdSearch, 1);
    layout->addLayout(search);
    cxDBTreeList1 = new QTreeWidget(this);
    cxDBTreeList1->setObjectName(u"cxDBTreeList1"_s);
    cxDBTreeList1->setHeaderLabels(
        {u"كد ناحيه"_s, u"نام ناحيه"_s, u"فاصله زماني هر ويزيت"_s, u"مدير بازاريابي"_s, u"نام ويزيتور"_s});
    // No caption is cut: each column starts at least as wide as its caption.
    for (int c = 0; c < cxDBTreeList1->columnCount(); ++c)
        cxDBTreeList1->header()->resizeSection(c, std::max(cxDBTreeList1->header()->sectionSize(c),
                                                           cxDBTreeList1->header()->sectionSizeHint(c)));
    layout->addWidget(cxDBTreeList1, 1);
    auto* boxes = new QFormLayout;
    for (auto [box, caption, name] : {std::tuple{&Ed_Name, u"نــام ناحيه :"_s, u"Ed_Name"_s},
                                      std::tuple{&Ed_FullName, u"شرح ناحيه :"_s, u"Ed_FullName"_s},
                                      std::tuple{&Ed_Visitor, u"نام ويزيتور :"_s, u"Ed_Visitor"_s}}) {
        *box = new QLineEdit(this);
        (*box)->setObjectName(name);
        (*box)->setReadOnly(true);
        boxes->addRow(caption, *box);
    }
    layout->addLayout(boxes);
    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const QString& caption) {
        return AddFormActionButton(*this, buttons, name, caption);
    };
    BtnNew = button("New", u" جديد     F2"_s);
    BtnEdit = button("Edit", u" اصلاح     F4"_s);
    BtnDelete = button("Delete", u"حذف    F3"_s);
    BtnAssign = button("Assign", u"ارتباط اشخاص با مناطق F5"_s);
    BtnReports = new QToolButton(this);
    BtnReports->setText(u"گزارشات"_s);
    BtnReports->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(BtnReports);
    for (auto [name, caption] : {std::pair{"Debtors", u"ليست بدهکاران يک منطقه"_s},
                                 std::pair{"Creditors", u"ليست بستانکاران يک منطقه"_s},
                                 std::pair{"Customers", u"ليست تمامي مشتريان يک منطقه"_s},
                                 std::pair{"Sales", u"گزارش فروش و برگشت یک منطقه"_s}})
        menu->addAction(caption, this, [this, n = name] { runAction(QString::fromLatin1(n)); });
    BtnReports->setMenu(menu);
    gridkit::makeRoomForMenuArrow(*BtnReports);
    buttons->addWidget(BtnReports);
    BtnBack = button("Back", u"بازگشت    Esc"_s);
    layout->addLayout(buttons);
    m_actions = AddFormActionKeys(*this, regionActionTable());
    connect(cxDBTreeList1, &QTreeWidget::currentItemChanged, this, &TFRegion::currentChanged);
    connect(EdSearch, &QLineEdit::textChanged, this, &TFRegion::searchChanged);
    EdSearch->installEventFilter(this);
    gridkit::applyCurrentGridStyle(*this);
}

void TFRegion::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    readRegions();
}

bool TFRegion::runAction(const QString& name)
{
    return RunFormAction(*this, regionActionTable(), name);
}

void TFRegion::readRegions()
{
    const qint64 keep = currentId();
    TMSQuery q(ActiveYearConnection());
    m_rows = gridkit::openPickerStatement(q,
                                          uR"sql(
        SELECT GR.GR_Id, COALESCE(F.FullName, GR.GR_Name) AS FullName, GR.GR_Name, GR.GR_Desc, GR.PGR_Id,
               GR.GR_VisitSchID, GR.GR_VisitPointID, P.P_Name, V.V_Name, GR.GR_Visitor, GR.GR_ManageOfVisit
        FROM Guy_Region GR
        LEFT JOIN Personnel P ON GR.GR_ManageOfVisit = P.P_Code
        LEFT JOIN Visitor V ON GR.GR_Visitor = V.V_Code
        LEFT JOIN ()sql"_s + server::parties::regionFullNamesStatement() +
                                              uR"sql() F ON F.GR_Id = GR.GR_Id
        ORDER BY GR.GR_Id)sql"_s,
                                          {});
    QSignalBlocker quiet(cxDBTreeList1);
    cxDBTreeList1->clear();
    QHash<qint64, QTreeWidgetItem*> byId;
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        auto v = [this, r](const char* f) { return m_rows.value(r, QLatin1String(f)).toString(); };
        auto* item =
            new QTreeWidgetItem({v("GR_Id"), v("GR_Name"), v("GR_VisitSchID"), v("P_Name"), v("V_Name")});
        item->setData(0, Qt::UserRole, r);
        byId.insert(m_rows.value(r, u"GR_Id"_s).toLongLong(), item);
    }
    for (int r = 0; r < m_rows.rowCount(); ++r) {
        QTreeWidgetItem* item = byId.value(m_rows.value(r, u"GR_Id"_s).toLongLong());
        QTreeWidgetItem* parent = byId.value(m_rows.value(r, u"PGR_Id"_s).toLongLong());
        if (parent && parent != item)
            parent->addChild(item);
        else
            cxDBTreeList1->addTopLevelItem(item);
    }
    cxDBTreeList1->expandAll();
    searchChanged(EdSearch->text());
    if (!locateRegion(keep)) {
        for (QTreeWidgetItemIterator it(cxDBTreeList1); *it; ++it)
            if (!(*it)->isHidden()) {
                cxDBTreeList1->setCurrentItem(*it);
                break;
            }
    }
    currentChanged();
}

bool TFRegion::locateRegion(qint64 id)
{
    if (id == 0)
        return false;
    for (QTreeWidgetItemIterator it(cxDBTreeList1); *it; ++it)
        if (m_rows.value((*it)->data(0, Qt::UserRole).toInt(), u"GR_Id"_s).toLongLong() == id) {
            cxDBTreeList1->setCurrentItem(*it);
            return true;
        }
    return false;
}

qint64 TFRegion::currentId() const
{
    return currentValue(u"GR_Id"_s).toLongLong();
}

QVariant TFRegion::currentValue(const QString& field) const
{
    const QTreeWidgetItem* item = cxDBTreeList1->currentItem();
    if (!item || item->isHidden())
        return {};
    const int row = item->data(0, Qt::UserRole).toInt();
    return row < m_rows.rowCount() ? m_rows.value(row, field) : QVariant();
}

void TFRegion::currentChanged()
{
    Ed_Name->setText(currentValue(u"GR_Name"_s).toString());
    Ed_FullName->setText(currentValue(u"FullName"_s).toString());
    Ed_Visitor->setText(currentValue(u"V_Name"_s).toString());
}

void TFRegion::searchChanged(const QString& text)
{
    const QString t = text.trimmed();
    // A region shows when its name holds the text, or when one of its sub-regions shows.
    std::function<bool(QTreeWidgetItem*)> apply = [&](QTreeWidgetItem* item) {
        bool any = false;
        for (int i = 0; i < item->childCount(); ++i)
            any = apply(item->child(i)) || any;
        const bool own = t.isEmpty() || item->text(1).contains(t, Qt::CaseInsensitive);
        item->setHidden(!(own || any));
        return own || any;
    };
    for (int i = 0; i < cxDBTreeList1->topLevelItemCount(); ++i)
        apply(cxDBTreeList1->topLevelItem(i));
    currentChanged();
}

int TFRegion::shownCount() const
{
    int n = 0;
    for (QTreeWidgetItemIterator it(cxDBTreeList1); *it; ++it)
        n += (*it)->isHidden() ? 0 : 1;
    return n;
}

void TFRegion::NewClick()
{
    readRegions();
    TFRoutesale_NE dialog(this);
    dialog.setPage(TFRoutesale_NE::TB_Region);
    dialog.setWindowTitle(u"ايجاد نواحي اشخاص وشركت ها"_s);
    dialog.openRegionLookups();
    if (ModalRunner::exec(dialog) != 1)
        return;
    const QString name = dialog.Cx_RName->text().trimmed();
    const auto outcome = CallServer({objectName(),
                                     u"New_GuyRegion;1"_s,
                                     {{u"GR_Name"_s, name},
                                      {u"PGR_Id"_s, dialog.parentRegionId()},
                                      {u"GR_Desc"_s, dialog.E_RDsec->text().trimmed()},
                                      {u"GR_ManageOfVisit"_s, regionTextOrNull(dialog.managerCode())},
                                      {u"GR_Visitor"_s, regionTextOrNull(dialog.visitorCode())},
                                      {u"GR_VisitSchID"_s, dialog.intervalEntered() ? dialog.interval() : 0},
                                      {u"GR_Id"_s, QVariant()}}},
                                    kNewRegionRefusals);
    TakeNewRow(
        outcome, u"GR_Id"_s, [this] { readRegions(); }, [this](qint64 id) { locateRegion(id); });
}

void TFRegion::EditClick()
{
    readRegions();
    const qint64 id = currentId();
    if (id == 0) {
        ShowInfoMessage(nothingToEditText());
        return;
    }
    TFRoutesale_NE dialog(this);
    dialog.setPage(TFRoutesale_NE::TB_Region);
    dialog.setWindowTitle(u"اصلاح نواحي اشخاص وشركت ها"_s);
    dialog.openRegionLookups();
    dialog.Cx_RName->setText(currentValue(u"GR_Name"_s).toString());
    dialog.E_RDsec->setText(currentValue(u"GR_Desc"_s).toString());
    bool number = false;
    const QString manager = currentValue(u"GR_ManageOfVisit"_s).toString().trimmed();
    manager.toLongLong(&number);
    if (number)
        dialog.setManagerCode(manager);
    dialog.setVisitorCode(currentValue(u"GR_Visitor"_s).toString());
    {
        // The stored parent is shown; what it fixes is not taken over again by a change.
        const QSignalBlocker quiet(dialog.L_ParentRegion);
        dialog.setParentRegionId(currentValue(u"PGR_Id"_s).toLongLong());
    }
    dialog.L_ParentRegion->setEnabled(false);
    dialog.CX_Sch->setText(QString::number(currentValue(u"GR_VisitSchID"_s).toInt()));
    const int result = ModalRunner::exec(dialog);
    if (result == 1) {
        readRegions();
        if (!locateRegion(id)) {
            ShowInfoMessage(rowGoneText());
        } else {
            // The one region; its sub-regions keep their own manager, visitor and interval.
            TMSQuery u(ActiveYearConnection());
            u.setSqlText(uR"sql(
                UPDATE Guy_Region SET GR_Name = :Name, GR_Desc = :Desc, GR_Visitor = :Visitor,
                GR_ManageOfVisit = :Manager, GR_VisitSchID = :Interval WHERE GR_Id = :Id)sql"_s);
            u.setParam(u"Name"_s, dialog.Cx_RName->text().trimmed());
            u.setParam(u"Desc"_s, dialog.E_RDsec->text().trimmed());
            u.setParam(u"Visitor"_s, regionTextOrNull(dialog.visitorCode()));
            u.setParam(u"Manager"_s, regionTextOrNull(dialog.managerCode()));
            u.setParam(u"Interval"_s, dialog.intervalEntered() ? dialog.interval() : 0);
            u.setParam(u"Id"_s, id);
            u.execSql();
            ShowInfoMessage(editedText());
        }
    }
    readRegions();
}

void TFRegion::DeleteClick()
{
    DeleteCurrentRow(this, currentId(), u"Del_GuyRegion;1"_s, u"GR_Id"_s, kDelRegionRefusals,
                     [this] { readRegions(); }, {MsgWarning});
}

void TFRegion::AssignClick()
{
    TFAssignRegionToGuys form(this);
    ModalRunner::exec(form);
}

void TFRegion::printBalanceList(int listKind)
{
    const qint64 id = currentId();
    if (id == 0) {
        ShowInfoMessage(kRegionNothingToPrint);
        return;
    }
    if (!loadRegionTemplate(u"RepList_Guy"_s))
        return;
    report::Report& rep = FDM1->Reports->frxReport1;
    rep.bindTable(u"MS_ListKind"_s, regionBalanceRows(id, listKind), kRegionListMoney);
    rep.setVariable(u"List_Kind"_s, listKind);
    rep.setVariable(u"Guy_Region"_s, id);
    rep.setObjectText(u"Title"_s,
                      (listKind == 0 ? u"ليست بدهکاران منطقه : "_s : u"ليست بستانکاران منطقه : "_s) +
                          currentValue(u"FullName"_s).toString());
    FDM1->ShowMyReport(CoOptions.Co_HeaderV, false);
}

void TFRegion::DebtorsClick()
{
    printBalanceList(0);
}

void TFRegion::CreditorsClick()
{
    printBalanceList(1);
}

void TFRegion::CustomersClick()
{
    const qint64 id = currentId();
    if (!loadRegionTemplate(u"Guy_Region"_s))
        return;
    report::Report& rep = FDM1->Reports->frxReport1;
    rep.setVariable(u"GRID"_s, id);
    rep.bindTable(u"Guys"_s, regionCustomerRows(id));
    rep.setObjectText(u"Title"_s, u"ليست مشتريان منطقه : "_s + currentValue(u"FullName"_s).toString());
    FDM1->ShowMyReport(true, false);
}

void TFRegion::SalesClick()
{
    // One report at a time: an open one comes to the front; without a main form it opens as a window.
    bool ok = false;
    MdiHost* host = MdiHostHook.call(ok);
    if (ok && host) {
        if (QWidget* open = host->find(u"FRepFoRegion"_s)) {
            host->bringForward(open);
            return;
        }
        QWidget* form = CreateFormOrSayUnavailable(u"TFRepFoRegion"_s, host->mainForm());
        if (!form)
            return;
        host->add(form);
        host->show(form);
        return;
    }
    QWidget* form = CreateFormOrSayUnavailable(u"TFRepFoRegion"_s, window());
    if (!form)
        return;
    form->setWindowFlag(Qt::Window);
    form->show();
}

void TFRegion::BackClick()
{
    close();
}

bool TFRegion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == EdSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            cxDBTreeList1->setFocus();
            return true;
        }
        if (key == Qt::Key_Delete) {
            EdSearch->clear();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void registerRegionForms()
{
    RegisterFormClass(u"TFRegion"_s, [](QWidget* owner) { return new TFRegion(owner); });
    RegisterFormClass(u"TFAssignRegionToGuys"_s,
                      [](QWidget* owner) { return new TFAssignRegionToGuys(owner); });
    RegisterFormClass(u"TF_TGuyGroup"_s, [](QWidget* owner) { return new TF_TGuyGroup(owner); });
    RegisterFormClass(u"TFGuy_TGroup"_s, [](QWidget* owner) { return new TFGuy_TGroup(owner); });
    registerRoutesaleDialog();
}

} // namespace parties
