#include "URepOutletStock.h"

#include "base/Currency.h"
#include "core/access/LoginState.h"
#include "core/data/MemoryConnection.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/PickerRows.h"
#include "core/ui/ReadOnlyList.h"
#include "core/ui/ReportRows.h"
#include "server/core/Visibility.h"
#include "server/goods/ItemListViews.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace outlet
{

using gridkit::ReportRows;

namespace
{

// Shows what a cut or failed answer left: the rows stay, with the word that they are not all.
void sayIncomplete(const QString& failure)
{
    ShowInfoMessage(querytexts::kIncomplete + failure);
}

} // namespace

TOutletStockForm::TOutletStockForm(TMSConnection& year, const QString& componentName, const QString& caption,
                                   QWidget* owner)
    : QWidget(owner), m_year(year), m_query(year), m_name(componentName)
{
    setObjectName(componentName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    m_toolbar = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_toolbar);
    buttons->setContentsMargins(0, 0, 0, 0);
    BtnCompute = new QPushButton(u"محاسبه مقادیر   F5"_s, m_toolbar);
    BtnCompute->setObjectName(u"BtnCompute"_s);
    BtnPrint = new QToolButton(m_toolbar);
    BtnPrint->setText(u" چاپ گزارش Ctrl+P"_s);
    auto* back = new QPushButton(u"بازگشت   Esc"_s, m_toolbar);
    buttons->addWidget(BtnCompute);
    buttons->addWidget(BtnPrint);
    buttons->addStretch(1);
    buttons->addWidget(back);
    root->addWidget(m_toolbar);
    m_rows = new ReportRows({}, this);
    cxGrid1 = gridkit::newReadOnlyList(this, u"cxGrid1"_s, m_rows);
    root->addWidget(cxGrid1, 1);

    gridkit::GridMenuSpec menu;
    menu.formName = componentName;
    menu.gridSuffix = u"cxGrid1"_s;
    menu.proposedName = [caption] { return caption; };
    gridkit::installGridMenu(*cxGrid1, menu);
    connect(BtnCompute, &QPushButton::clicked, this, [this] { Compute(); });
    connect(back, &QPushButton::clicked, this, [this] { closeForm(); });
    addFormShortcut(this, Qt::Key_F5, [this] { Compute(); });
    // The print stays without a report: nothing is printed.
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [] {});
    addFormShortcut(this, Qt::Key_Escape, [this] { escape(); });
    gridkit::applyCurrentGridStyle(*this);
}

void TOutletStockForm::setResultColumns(const QVector<QPair<QString, QString>>& columns,
                                        const QString& moneyField)
{
    QVector<ReportRows::Column> c;
    for (const auto& [field, caption] : columns)
        c.append({field, caption, field == moneyField ? ReportRows::Kind::Money : ReportRows::Kind::Text});
    m_rows->setColumns(c);
    gridkit::setColumnKeys(*cxGrid1, m_rows->fields());
}

void TOutletStockForm::showTable(const QString& table)
{
    QStringList fields = m_rows->fields();
    // The table and its columns are the form's own names.
    m_rows->setRows(memoryConnection().engineConnection().query(u"SELECT "_s + fields.join(u", "_s) +
                                                                u" FROM "_s + table + u" ORDER BY RID"_s));
}

void TOutletStockForm::askStock(const soap::Record& request, const QString& stockField)
{
    recreateStockTable();
    QString failure;
    const std::optional<soap::Record> answer = m_query.call(request, &failure);
    if (answer) {
        try {
            appendStockRows(m_year.engineConnection(), answer->rows(request.type().name + u"Result"_s),
                            u"K_Code"_s, stockField, goodsCodeKind());
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    showTable(u"RepListOzKala"_s);
    if (!failure.isEmpty())
        sayIncomplete(failure);
}

void TOutletStockForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_layoutRestored) {
        m_layoutRestored = true;
        gridkit::restoreGridLayout(*cxGrid1, m_name, u"cxGrid1"_s);
    }
}

void TOutletStockForm::escape()
{
    closeForm();
}

void TOutletStockForm::closeForm()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// ---- Head-office stock --------------------------------------------------------------------------------

TFRep_CntMojodiKala::TFRep_CntMojodiKala(TMSConnection& year, QWidget* owner)
    : TOutletStockForm(year, u"FRep_CntMojodiKala"_s, u"گزارش موجودی کالاها در مرکز"_s, owner)
{
    setResultColumns({{u"Stock"_s, u"موجودی"_s},
                      {u"KName"_s, u"نام کالا"_s},
                      {u"KCode"_s, u"کد کالا"_s},
                      {u"Barcode"_s, u"کد کاربر"_s}},
                     u"Stock"_s);
}

void TFRep_CntMojodiKala::Compute()
{
    if (!m_query.connectionCheck(false))
        return;
    askStock(m_query.request(u"GetCntKalaMojodi"_s), u"All_Mojodi"_s);
}

// ---- Another outlet's stock ---------------------------------------------------------------------------

TFRep_AnotherOzMojodiList::TFRep_AnotherOzMojodiList(TMSConnection& year, QWidget* owner)
    : TOutletStockForm(year, u"FRep_AnotherOzMojodiList"_s, u"گزارش موجودی شعب"_s, owner)
{
    setResultColumns({{u"Stock"_s, u"موجودی"_s},
                      {u"KName"_s, u"نام کالا"_s},
                      {u"KCode"_s, u"کد کالا"_s},
                      {u"Barcode"_s, u"کد کاربر"_s}},
                     u"Stock"_s);
    auto* root = static_cast<QVBoxLayout*>(layout());
    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(new QLabel(u"انتخاب شعبه"_s, side));
    m_outlets = new ReportRows({{u"Ozmanager"_s, u"مدیریت"_s, ReportRows::Kind::Text},
                                {u"OzName"_s, u"نام"_s, ReportRows::Kind::Text},
                                {u"OZCode"_s, u"کد"_s, ReportRows::Kind::Integer}},
                               this);
    cxGrid2 = gridkit::newReadOnlyList(side, u"cxGrid2"_s, m_outlets);
    gridkit::setColumnKeys(*cxGrid2, m_outlets->fields());
    sideLayout->addWidget(cxGrid2, 1);
    BtnGetOutlets = new QPushButton(u"دریافت لیست شعبه "_s, side);
    sideLayout->addWidget(BtnGetOutlets);
    // The outlets beside the stock list.
    auto* body = new QHBoxLayout;
    root->removeWidget(cxGrid1);
    body->addWidget(side, 1);
    body->addWidget(cxGrid1, 3);
    root->addLayout(body, 1);
    connect(BtnGetOutlets, &QPushButton::clicked, this, [this] { FetchOutlets(); });
    FetchOutlets();
}

void TFRep_AnotherOzMojodiList::FetchOutlets()
{
    // Both tables are closed and the proxy made again, as a fresh start.
    m_rows->clear();
    m_outlets->clear();
    m_query.reset();
    engine::Connection& m = memoryConnection().engineConnection();
    m.exec(u"DROP TABLE IF EXISTS RepListOz"_s);
    m.exec(uR"sql(
        CREATE TABLE RepListOz (
            RID       INTEGER PRIMARY KEY AUTOINCREMENT,
            OZCode    INTEGER,
            OzName    VARCHAR(250),
            Ozmanager VARCHAR(250)
        ))sql"_s);
    if (!m_query.connectionCheck(true))
        return;
    QString failure;
    const std::optional<soap::Record> answer = m_query.call(m_query.request(u"GetOzList"_s), &failure);
    if (answer) {
        QVector<engine::Row> rows;
        for (const soap::Record& r : answer->rows(u"GetOzListResult"_s))
            rows.append(
                {rows.size() + 1, r.integer(u"OzCode"_s), r.text(u"OzName"_s), r.text(u"OzManager"_s)});
        engine::Transaction t(m);
        m.insertRows(u"RepListOz"_s, {u"RID"_s, u"OZCode"_s, u"OzName"_s, u"Ozmanager"_s}, rows);
        t.commit();
    }
    m_outlets->setRows(m.query(u"SELECT Ozmanager, OzName, OZCode FROM RepListOz ORDER BY RID"_s));
    if (m_outlets->rowCount() > 0)
        cxGrid2->setCurrentIndex(m_outlets->index(0, 0));
    if (!failure.isEmpty())
        sayIncomplete(failure);
}

void TFRep_AnotherOzMojodiList::Compute()
{
    const int current = cxGrid2->currentIndex().isValid() ? cxGrid2->currentIndex().row() : 0;
    if (m_outlets->rowCount() == 0) {
        ShowInfoMessage(u"هیج شعبه ای برای انتخاب وجود ندارد.\rلطفا اتصال  به مرکز را بررسی کنید"_s);
        return;
    }
    // The list was fetched through a check of this form; the stock call runs none of its own.
    soap::Record rq = m_query.request(u"GetAnotherOzMojodiList"_s);
    rq.setInteger(u"WhichOzCode"_s, m_outlets->value(current, u"OZCode"_s).toLongLong());
    askStock(rq, u"Stock"_s);
}

// ---- One item in every outlet -------------------------------------------------------------------------

TFRep_KalaMojodiOnOderOz::TFRep_KalaMojodiOnOderOz(TMSConnection& year, QWidget* owner)
    : TOutletStockForm(year, u"FRep_KalaMojodiOnOderOz"_s, u"گزارش موجودی شعب"_s, owner)
{
    setResultColumns({{u"Stock"_s, u"موچودی"_s}, {u"OZname"_s, u"نام شعبه"_s}, {u"OZCode"_s, u"کد شعبه"_s}},
                     u"Stock"_s);
    auto* root = static_cast<QVBoxLayout*>(layout());
    auto* item = new QGridLayout;
    LKCode = new QLabel(this);
    LKCode->setObjectName(u"LKCode"_s);
    LKName = new QLabel(this);
    LKName->setObjectName(u"LKName"_s);
    for (QLabel* l : {LKCode, LKName}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(160);
        l->setToolTip(u"برای انتخاب کالا دوبار کلیک کنید"_s);
        l->installEventFilter(this);
    }
    ChkWithCenter = new QCheckBox(u"نمایش موجودی کالا در مرکز"_s, this);
    item->addWidget(new QLabel(u"کد کالا :"_s, this), 0, 0);
    item->addWidget(LKCode, 0, 1);
    item->addWidget(new QLabel(u"نام کالا :"_s, this), 0, 2);
    item->addWidget(LKName, 0, 3);
    item->addWidget(ChkWithCenter, 0, 4);
    item->setColumnStretch(3, 1);
    root->insertLayout(1, item);

    PnlPicker = new QFrame(this);
    PnlPicker->setObjectName(u"PnlPicker"_s);
    PnlPicker->setFrameShape(QFrame::Box);
    PnlPicker->setAutoFillBackground(true);
    auto* p = new QGridLayout(PnlPicker);
    p->addWidget(new QLabel(u"انتخاب کالا"_s, PnlPicker), 0, 0, 1, 4);
    EdCode = new QLineEdit(PnlPicker);
    EdName = new QLineEdit(PnlPicker);
    p->addWidget(new QLabel(u"کد کالا :"_s, PnlPicker), 1, 0);
    p->addWidget(EdCode, 1, 1);
    p->addWidget(new QLabel(u"نام کالا :"_s, PnlPicker), 1, 2);
    p->addWidget(EdName, 1, 3);
    m_goods = new gridkit::PickerRows({{u"کد کالا"_s, u"K_UserCode"_s}, {u"نام کالا"_s, u"K_Name1"_s}}, this);
    GrdGoods = gridkit::newReadOnlyList(PnlPicker, u"GrdGoods"_s, m_goods);
    p->addWidget(GrdGoods, 2, 0, 1, 4);
    auto* close = new QPushButton(u"بازگشت"_s, PnlPicker);
    p->addWidget(close, 3, 3);
    PnlPicker->resize(520, 360);
    PnlPicker->hide();
    for (QWidget* w :
         {static_cast<QWidget*>(EdCode), static_cast<QWidget*>(EdName), static_cast<QWidget*>(GrdGoods)})
        w->installEventFilter(this);
    connect(EdCode, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_goods->setPatternFilter(u"K_UserCode"_s, t); });
    connect(EdName, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_goods->setPatternFilter(u"K_Name1"_s, t); });
    connect(GrdGoods, &QTableView::doubleClicked, this, [this] { ChoosePicked(); });
    connect(close, &QPushButton::clicked, this, [this] { ClosePicker(); });
}

void TFRep_KalaMojodiOnOderOz::OpenPicker()
{
    placePicker();
    PnlPicker->show();
    PnlPicker->raise();
    m_toolbar->setEnabled(false);
    cxGrid1->setEnabled(false);
    // The active goods the user may see; the display code and name by the company's kinds.
    engine::Params p = server::core::visibilityParams(UserKalaVisibility);
    p.insert(u"CodeKind"_s, goodsCodeKind());
    // "FN": the stored name with the names of the item's property values.
    p.insert(u"NameKind"_s, FDM1 && FDM1->ItemLists ? FDM1->ItemLists->WhichKalaName : u"KN"_s);
    m_goods->setRows(m_year.engineConnection().query(
        uR"sql(
        SELECT K.K_Code,
            CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
                ELSE K.K_Code END AS K_UserCode,
            CASE :NameKind WHEN 'FN' THEN )sql"_s +
            server::goods::kalaFullNameSql(5) + uR"sql( ELSE K.K_Name1 END AS K_Name1
        FROM KalaId K)sql"_s +
            server::goods::kalaPropertyJoins(5) + u" WHERE K.Active = 1 AND "_s +
            server::core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s, true) +
            uR"sql( ORDER BY K.K_Name1)sql"_s,
        p));
    EdCode->clear();
    EdName->clear();
    if (m_goods->rowCount() > 0)
        GrdGoods->setCurrentIndex(m_goods->index(0, 0));
    EdName->setFocus();
}

void TFRep_KalaMojodiOnOderOz::ChoosePicked()
{
    const QModelIndex current = GrdGoods->currentIndex();
    if (m_goods->rowCount() > 0 && current.isValid()) {
        ChosenKCode = m_goods->value(current.row(), u"K_Code"_s).toString();
        LKCode->setText(ChosenKCode);
        LKName->setText(m_goods->value(current.row(), u"K_Name1"_s).toString());
    } else {
        ShowInfoMessage(u"هيچ کالايي تعريف نشده است. لطفا ابتدا براي سيستم کالا ايجاد نمائيد"_s);
    }
    ClosePicker();
}

void TFRep_KalaMojodiOnOderOz::ClosePicker()
{
    PnlPicker->hide();
    PnlPicker->lower();
    m_toolbar->setEnabled(true);
    cxGrid1->setEnabled(true);
    EdCode->clear();
    EdName->clear();
}

void TFRep_KalaMojodiOnOderOz::escape()
{
    if (PnlPicker->isVisible())
        ClosePicker();
    else
        closeForm();
}

void TFRep_KalaMojodiOnOderOz::placePicker()
{
    PnlPicker->move((width() - PnlPicker->width()) / 2, (height() - PnlPicker->height()) / 2);
}

void TFRep_KalaMojodiOnOderOz::resizeEvent(QResizeEvent* event)
{
    TOutletStockForm::resizeEvent(event);
    placePicker();
}

bool TFRep_KalaMojodiOnOderOz::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == LKCode || watched == LKName)) {
        OpenPicker();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == EdCode) {
        if (enter || key == Qt::Key_Down) {
            GrdGoods->setFocus();
            return true;
        }
        if (key == Qt::Key_Delete) {
            EdCode->clear();
            return true;
        }
    } else if (watched == EdName) {
        if (key == Qt::Key_Down) {
            EdCode->setFocus();
            return true;
        }
        if (enter) {
            GrdGoods->setFocus();
            return true;
        }
        if (key == Qt::Key_Delete) {
            EdName->clear();
            return true;
        }
    } else if (watched == GrdGoods && enter) {
        ChoosePicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFRep_KalaMojodiOnOderOz::Compute()
{
    if (ChosenKCode.isEmpty()) {
        ShowInfoMessage(u"هیچ کالایی انتخاب نشده است"_s);
        return;
    }
    if (!m_query.connectionCheck(false))
        return;
    engine::Connection& m = memoryConnection().engineConnection();
    m.exec(u"DROP TABLE IF EXISTS RepKalaMojodiOnOutlet"_s);
    m.exec(uR"sql(
        CREATE TABLE RepKalaMojodiOnOutlet (
            RID    INTEGER PRIMARY KEY AUTOINCREMENT,
            OZCode VARCHAR(10),
            OZname VARCHAR(250),
            Stock  MONEY
        ))sql"_s);
    soap::Record rq = m_query.request(u"GetKalaMojodiOnOtherOz"_s);
    rq.setText(u"WhichKCode"_s, ChosenKCode).setFlag(u"WtihCnt"_s, ChkWithCenter->isChecked());
    QString failure;
    const std::optional<soap::Record> answer = m_query.call(rq, &failure);
    if (answer) {
        QVector<engine::Row> rows;
        for (const soap::Record& r : answer->rows(u"GetKalaMojodiOnOtherOzResult"_s))
            rows.append({rows.size() + 1, QString::number(r.integer(u"OzCode"_s)), r.text(u"OzName"_s),
                         r.decimal(u"Stock"_s).value_or(Currency()).raw()});
        engine::Transaction t(m);
        m.insertRows(u"RepKalaMojodiOnOutlet"_s, {u"RID"_s, u"OZCode"_s, u"OZname"_s, u"Stock"_s}, rows);
        t.commit();
    }
    showTable(u"RepKalaMojodiOnOutlet"_s);
    if (!failure.isEmpty())
        sayIncomplete(failure);
}

} // namespace outlet
