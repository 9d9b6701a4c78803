#include "URepOzRecipeChangePr.h"

#include "HeadOfficeQuery.h"
#include "PriceReportParts.h"

#include "base/SolarDate.h"
#include "core/data/TMSConnection.h"
#include "core/report/TemplatePrint.h"
#include "core/ui/DateBoxSelection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/PatternFilter.h"
#include "core/ui/ReadOnlyList.h"
#include "core/ui/ReportRows.h"
#include "server/core/ServerClock.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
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

const QString kDecreeForm = u"FRepOzRecipeChangePr_H"_s;

} // namespace

TFRepOzRecipeChangePr_H::TFRepOzRecipeChangePr_H(TMSConnection& year, QWidget* owner)
    : QWidget(owner), m_year(year)
{
    setObjectName(kDecreeForm);
    setWindowTitle(u"لیست مصوبه های ثبت شده"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    E_AzDate = PriceReportDateBox(this, u"E_AzDate"_s);
    E_TaDate = PriceReportDateBox(this, u"E_TaDate"_s);
    E_KCode = new QLineEdit(this);
    E_KName = new QLineEdit(this);
    top->addWidget(new QLabel(u"محدوده تاريخي "_s, this), 0, 0);
    top->addWidget(new QLabel(u"از تاريخ :"_s, this), 0, 1);
    top->addWidget(E_AzDate, 0, 2);
    top->addWidget(new QLabel(u"تا تاريخ :"_s, this), 0, 3);
    top->addWidget(E_TaDate, 0, 4);
    top->addWidget(new QLabel(u"کد کالا :"_s, this), 1, 1);
    top->addWidget(E_KCode, 1, 2);
    top->addWidget(new QLabel(u"نام کالا :"_s, this), 1, 3);
    top->addWidget(E_KName, 1, 4);
    root->addLayout(top);

    m_headers = new ReportRows({{u"OzActID"_s, u"کد ارسال به مرکز"_s, ReportRows::Kind::Integer},
                                {u"SumEffectedPrice"_s, u"جمع مبلغ"_s, ReportRows::Kind::Money},
                                {u"ShDate"_s, u"تاریخ"_s, ReportRows::Kind::Code},
                                {u"RecipeID"_s, u"ردیف"_s, ReportRows::Kind::Integer}},
                               this);
    cxGrid1 = gridkit::newReadOnlyList(this, u"cxGrid1"_s, m_headers);
    gridkit::setColumnKeys(*cxGrid1, m_headers->fields());
    root->addWidget(cxGrid1, 1);
    root->addWidget(new QLabel(u"لیست کالاهای تغییر یافته در شعبه"_s, this));
    m_lines = new ReportRows({{u"SumPrice"_s, u"جمع قیمت"_s, ReportRows::Kind::Money},
                              {u"EffectedQty"_s, u"تعداد کالا"_s, ReportRows::Kind::Quantity},
                              {u"NewPrice"_s, u"قیمت جدید"_s, ReportRows::Kind::Money},
                              {u"OldPrice"_s, u"قیمت قبلی"_s, ReportRows::Kind::Money},
                              {u"K_Name1"_s, u"نام کالا"_s, ReportRows::Kind::Text},
                              {u"K_UserCode"_s, u"کد کاربر"_s, ReportRows::Kind::Code},
                              {u"rID"_s, u"ردیف"_s, ReportRows::Kind::Integer},
                              {u"K_Code"_s, u"کد کالا"_s, ReportRows::Kind::Code}},
                             this);
    m_lineFilter = new gridkit::PatternFilter(this);
    m_lineFilter->setSourceModel(m_lines);
    cxGrid2 = gridkit::newReadOnlyList(this, u"cxGrid2"_s, m_lineFilter);
    gridkit::setColumnKeys(*cxGrid2, m_lines->fields());
    gridkit::setColumnShown(*cxGrid2, u"K_Code"_s, false);
    root->addWidget(cxGrid2, 1);

    BtnPrint = AddPriceReportButtons(
        this, root, [this] { Compute(); }, [this] { Print(); });
    BtnPrint->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(BtnPrint);
    menu->addAction(u"چاپ بارکد"_s, this, [this] { PrintBarcodes(); });
    BtnPrint->setMenu(menu);
    InstallPriceReportMenus({{cxGrid1, u"cxGrid1"_s}, {cxGrid2, u"cxGrid2"_s}}, kDecreeForm,
                            u"لیست مصوبه های ثبت شده"_s);
    connect(BtnPrint, &QToolButton::clicked, this, [this] { Print(); });
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowLines(); });
    connect(E_AzDate, &QLineEdit::returnPressed, this, [this] { E_TaDate->setFocus(); });
    connect(E_TaDate, &QLineEdit::returnPressed, this, [this] { Compute(); });
    const int codeColumn = int(m_lines->fields().indexOf(u"K_UserCode"_s));
    const int nameColumn = int(m_lines->fields().indexOf(u"K_Name1"_s));
    connect(E_KCode, &QLineEdit::textChanged, this,
            [this, codeColumn](const QString& t) { m_lineFilter->setPattern(codeColumn, t); });
    connect(E_KName, &QLineEdit::textChanged, this,
            [this, nameColumn](const QString& t) { m_lineFilter->setPattern(nameColumn, t); });
    for (QLineEdit* box : {E_AzDate, E_TaDate})
        selectMonthAndDayOnEntry(box);
    E_KCode->installEventFilter(this);
    E_KName->installEventFilter(this);
    gridkit::applyCurrentGridStyle(*this);
}

bool TFRepOzRecipeChangePr_H::eventFilter(QObject* watched, QEvent* event)
{
    // The item boxes lead to the lines (Enter or Down); Delete empties the box and its filter.
    if (event->type() == QEvent::KeyPress && (watched == E_KCode || watched == E_KName) &&
        gridkit::takeSearchBoxKey(static_cast<QKeyEvent*>(event), static_cast<QLineEdit*>(watched), cxGrid2,
                                  true))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TFRepOzRecipeChangePr_H::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Both dates today at show.
    E_AzDate->setText(server::core::serverNow().solarDate);
    E_TaDate->setText(server::core::serverNow().solarDate);
    gridkit::restoreGridLayout(*cxGrid1, kDecreeForm, u"cxGrid1"_s);
    gridkit::restoreGridLayout(*cxGrid2, kDecreeForm, u"cxGrid2"_s);
    Compute();
}

qint64 TFRepOzRecipeChangePr_H::currentRecipe() const
{
    const QModelIndex i = cxGrid1->currentIndex();
    return i.isValid() ? m_headers->value(i.row(), u"RecipeID"_s).toLongLong() : -1;
}

void TFRepOzRecipeChangePr_H::Compute()
{
    const QString from = E_AzDate->text().trimmed(), to = E_TaDate->text().trimmed();
    if (!IsValidSolarDate(from)) {
        ShowInfoAndFocus(u"تاريخ شروع را درست وارد نمائيد."_s, E_AzDate);
        return;
    }
    if (!IsValidSolarDate(to)) {
        ShowInfoAndFocus(u"تاريخ پايان را درست وارد نمائيد."_s, E_TaDate);
        return;
    }
    // RecipeDate carries the time of the booking: the to-date counts whole, up to its end.
    const QDate first = SolarStrToDate(from).date(), last = SolarStrToDate(to).date();
    engine::ResultSet h = m_year.engineConnection().query(
        uR"sql(
        SELECT RecipeID, RecipeDate, SumEffectedPrice, OzActID, AppDesc FROM OzRecipeChangePr_H
        WHERE RecipeDate >= :AzDate AND RecipeDate < :AfterTaDate ORDER BY RecipeDate, RecipeID)sql"_s,
        {{u"AzDate"_s, first.toString(u"yyyy-MM-dd 00:00:00"_s)},
         {u"AfterTaDate"_s, last.addDays(1).toString(u"yyyy-MM-dd 00:00:00"_s)}});
    h.columns << u"ShDate"_s;
    const int date = h.columnIndex(u"RecipeDate"_s);
    for (engine::Row& r : h.rows)
        r << DateToSolarStr(
            QDateTime::fromString(r.value(date).toString().left(19), u"yyyy-MM-dd HH:mm:ss"_s));
    m_headers->setRows(std::move(h));
    if (m_headers->rowCount() > 0)
        cxGrid1->setCurrentIndex(m_headers->index(0, 0));
    ShowLines();
}

void TFRepOzRecipeChangePr_H::ShowLines()
{
    const qint64 recipe = currentRecipe();
    if (recipe < 0) {
        m_lines->clear();
        return;
    }
    m_lines->setRows(m_year.engineConnection().query(uR"sql(
        SELECT R.SumPrice, R.EffectedQty, R.NewPrice, R.OldPrice, K.K_Name1,
            CASE :CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode
                ELSE K.K_Code END AS K_UserCode,
            R.rID, R.K_Code
        FROM OzRecipeChangePr_R R JOIN KalaId K ON K.K_Code = R.K_Code
        WHERE R.RecipeID = :R ORDER BY R.rID)sql"_s,
                                                     {{u"R"_s, recipe}, {u"CodeKind"_s, goodsCodeKind()}}));
}

void TFRepOzRecipeChangePr_H::Print()
{
    const qint64 recipe = currentRecipe();
    if (m_lines->rowCount() == 0 || recipe < 0) {
        ShowInfoMessage(report::NothingToPrintText());
        return;
    }
    report::TemplatePrintJob job;
    job.baseReport = u"RepOzChangePrice"_s;
    job.dataSets.push_back({u"Lines"_s, m_lines->rows(), {u"SumPrice"_s, u"NewPrice"_s, u"OldPrice"_s}});
    job.variables.insert(u"HID"_s, QString::number(recipe));
    job.variables.insert(u"SaveDate"_s,
                         u"'"_s + m_headers->value(cxGrid1->currentIndex().row(), u"ShDate"_s).toString() +
                             u"'"_s);
    report::PrintWithTemplate(job);
}

void TFRepOzRecipeChangePr_H::PrintBarcodes()
{
    const qint64 recipe = currentRecipe();
    if (m_lines->rowCount() == 0 || recipe < 0)
        return;
    // The decree's lines as the label rows: the goods and their affected quantity as the label count.
    engine::ResultSet rows;
    rows.columns = {u"K_Code"_s, u"K_Qty1"_s};
    for (int r = 0; r < m_lines->rowCount(); ++r)
        rows.rows.append({m_lines->value(r, u"K_Code"_s), m_lines->value(r, u"EffectedQty"_s)});
    CallFormOperation(u"PrintDecreeBarcodes"_s, {recipe, QVariant::fromValue(rows)});
}

} // namespace outlet
