/*
 * Builds the receivables form, fills its two lists and routes its keys. A filter run packs the
 * input boxes into one ReceivablesFilter, loads m_factors from the active year and shows it
 * through a name-search proxy in MSFactor; the current row there decides which settlement lines
 * are loaded into m_lines. Row numbers therefore come in two kinds, visible (proxy) and source
 * (m_factors), and have to be converted before a value is read. m_filtered holds back queries
 * until the first filter, which the opener or the first showing runs. m_actionBar stops the action
 * keys, which a disabled button bar alone would not do.
 */
#include "UVajhFactor.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridKit.h"
#include "core/ui/ListRows.h"
#include "server/accounts/VoucherLineEdit.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

using VajhFactorKind = gridkit::ListRows::Kind;

// Looked up at each call and not kept in the form, so a read goes to whichever year is active at
// that moment.
engine::Connection& vajhFactorYear()
{
    return ActiveYearConnection().engineConnection();
}

// The name search works on the loaded rows: a customer name containing the text, in any case.
class VajhFactorNameFilter : public QSortFilterProxyModel
{
public:
    // The rows are referenced, not owned. Both the proxy and the list are children of the form,
    // which destroys them.
    VajhFactorNameFilter(gridkit::ListRows* rows, QObject* parent)
        : QSortFilterProxyModel(parent), m_rows(rows)
    {
        setSourceModel(rows);
    }
    void setText(const QString& text)
    {
        // Trimmed here, so a search of blanks counts as no search and brings every loaded row
        // back.
        m_text = text.trimmed();
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        // The row passed in is a source row, so it can index m_rows directly without mapping. With
        // the text "ali", "Alireza" is accepted; a row with an empty customer name is accepted
        // only while the search is empty.
        return m_text.isEmpty() ||
               m_rows->value(row, u"Customer"_s).toString().contains(m_text, Qt::CaseInsensitive);
    }

private:
    // The source model again under its own type, because sourceModel() returns a plain item model
    // without value(row, key).
    gridkit::ListRows* m_rows;
    QString m_text;
};

// A box for dates such as 1403/05/20. It is set left to right because the form around it is right
// to left, which would otherwise disturb the order of the parts; the width leaves room for eleven
// digits, one more than the ten characters of a date.
QLineEdit* vajhFactorDateBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setInputMask(u"9999/99/99;_"_s);
    box->setLayoutDirection(Qt::LeftToRight);
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(u"00000000000"_s) + 12);
    return box;
}

// A masked date box reads "____/__/__" when empty.
QString vajhFactorDateText(const QLineEdit* box)
{
    // remove() changes t in place, so the box is read again for the result. With slashes and
    // underscores gone, an untouched box leaves nothing and gives an empty string, which stands
    // for no date condition. A partly typed date, such as 1403 alone, still has digits and is
    // returned as it stands.
    QString t = box->text().trimmed();
    return t.remove(u'/').remove(u'_').trimmed().isEmpty() ? QString() : box->text().trimmed();
}

// Columns hidden when the form is built. The names must match the keys given to setColumnKeys; the
// stored layout is applied later, at the first showing.
const QStringList kVajhFactorHidden{u"NuSanad"_s, u"Note"_s,   u"FO_Desc"_s,  u"Sum_Karmozd"_s,
                                    u"K_VCode"_s, u"V_Name"_s, u"G_Mobile"_s, u"G_Code"_s};

} // namespace

// The order matters: buildLayout creates the date boxes and the action bar that the later lines
// use. Nothing here runs the sales query, since m_filtered is still false.
TFVajhFactor::TFVajhFactor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(u"دريافت وجه مربوط به فاکتورها"_s);
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);
    FVajhFactor = this;
    buildLayout();
    // The form's own opening; the main form's opening replaces these before the first filter.
    AzDate->setText(DateToSolarStr(QDate::currentDate().addDays(-30)));
    TaDate->setText(DateToSolarStr(QDate::currentDate()));
    applyYearState();
}

// A newer form may already have put itself in FVajhFactor; the comparison keeps the closing of the
// older one from clearing that pointer.
TFVajhFactor::~TFVajhFactor()
{
    if (FVajhFactor == this)
        FVajhFactor = nullptr;
}

void TFVajhFactor::buildLayout()
{
    auto* main = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    AzDate = vajhFactorDateBox(this);
    TaDate = vajhFactorDateBox(this);
    MAzDate = vajhFactorDateBox(this);
    MTaDate = vajhFactorDateBox(this);
    filters->addWidget(new QLabel(u"از تاريخ فاکتور :"_s, this), 0, 0);
    filters->addWidget(AzDate, 0, 1);
    filters->addWidget(new QLabel(u"تا تاريخ :"_s, this), 0, 2);
    filters->addWidget(TaDate, 0, 3);
    filters->addWidget(new QLabel(u"از موعد تسويه :"_s, this), 1, 0);
    filters->addWidget(MAzDate, 1, 1);
    filters->addWidget(new QLabel(u"تا موعد :"_s, this), 1, 2);
    filters->addWidget(MTaDate, 1, 3);
    RbAll = new QRadioButton(u"تمامي فاکتورها"_s, this);
    RbSettled = new QRadioButton(u"فاکتورهاي تسويه شده"_s, this);
    RbUnsettled = new QRadioButton(u"فاکتورهاي تسويه نشده"_s, this);
    // Checked before the toggled signals are connected, so it starts no handler; the
    // viewModeChanged() call near the end of this method brings the other widgets in line.
    RbUnsettled->setChecked(true);
    filters->addWidget(RbAll, 0, 4);
    filters->addWidget(RbSettled, 1, 4);
    filters->addWidget(RbUnsettled, 2, 4);
    RzTasvie = new QComboBox(this);
    // The position in this list is passed on as settledKind (0, 1 or 2), so the order of the items
    // is part of the filter's meaning.
    RzTasvie->addItems({u"همه"_s, u"تسویه با دریافت وجه"_s, u"تسویه بدون دریافت وجه"_s});
    filters->addWidget(RzTasvie, 1, 5);
    Lc_Visitor = new QComboBox(this);
    // The blank first entry carries an empty code, meaning no visitor chosen; ClearFilter goes
    // back to it by index 0.
    Lc_Visitor->addItem(QString(), QString());
    filters->addWidget(new QLabel(u"بازاریاب :"_s, this), 0, 6);
    filters->addWidget(Lc_Visitor, 0, 7);
    Cx_AnbarExist = new QLineEdit(this);
    filters->addWidget(new QLabel(u"شماره خروجی"_s, this), 1, 6);
    filters->addWidget(Cx_AnbarExist, 1, 7);
    BtnFilter = new QPushButton(u"فيلتر گذاري = F6"_s, this);
    BtnClear = new QPushButton(u"حذف فيلتر = Del"_s, this);
    filters->addWidget(BtnFilter, 2, 6);
    filters->addWidget(BtnClear, 2, 7);
    Cx_GName = new QLineEdit(this);
    filters->addWidget(new QLabel(u"جستجوي نام :"_s, this), 2, 0);
    filters->addWidget(Cx_GName, 2, 1, 1, 3);
    main->addLayout(filters);

    cxHeader1 = new QFrame(this);
    auto* bar = new QHBoxLayout(cxHeader1);
    bar->setContentsMargins(0, 0, 0, 0);
    BtnTasvie = new QPushButton(u"F7 =  تسویه بدون دریافت وجه"_s, cxHeader1);
    BtnUsance = new QPushButton(u"Ctrl+F2 = درج موعد تسویه"_s, cxHeader1);
    BtnEditVajh = new QPushButton(u"F4 = مشاهده و اصلاح وجه"_s, cxHeader1);
    BtnGetVajh = new QPushButton(u"F2 = دريافت وجه "_s, cxHeader1);
    BtnWithBalance = new QPushButton(u"shift+F2 = دریافت وجه با شرایط"_s, cxHeader1);
    for (QPushButton* b : {BtnTasvie, BtnUsance, BtnEditVajh, BtnGetVajh, BtnWithBalance})
        bar->addWidget(b);
    // Only the distribution edition receives under a settlement kind.
    BtnWithBalance->setVisible(EditionIs(u"ROUTESALE"_s));
    main->addWidget(cxHeader1);

    // The tick column comes before the columns listed here, so Nu_Fo is column 1 in the grid.
    m_factors = new gridkit::ListRows({{u"ش.فاکتور"_s, u"Nu_Fo"_s},
                                       {u"تاريخ فاکتور"_s, u"FO_ShDate"_s},
                                       {u"کد مشتری"_s, u"G_Code"_s},
                                       {u"نام مشتري"_s, u"Customer"_s},
                                       {u"موبایل"_s, u"G_Mobile"_s},
                                       {u"مبلغ فاکتور"_s, u"Fo_Pure"_s, VajhFactorKind::Money},
                                       {u"مبلغ دريافتي"_s, u"Fo_Vajh"_s, VajhFactorKind::Money},
                                       {u"نام بازاریاب"_s, u"V_Name"_s},
                                       {u"کد بازاریاب"_s, u"K_VCode"_s},
                                       {u"مبلغ کارمزد"_s, u"Sum_Karmozd"_s, VajhFactorKind::Money},
                                       {u"توصیحات"_s, u"FO_Desc"_s},
                                       {u"شرح فاکتور"_s, u"Note"_s},
                                       {u"شماره سند"_s, u"NuSanad"_s},
                                       {u"موعد تسويه"_s, u"Usance"_s},
                                       {u"نوع تسویه"_s, u"CB_Name"_s},
                                       {u"مانده فعلی"_s, u"G_Mandeh"_s, VajhFactorKind::Money},
                                       {u"وضعیت"_s, u"tash"_s}},
                                      u"انتخاب"_s, this);
    // Sits between the loaded list and the grid, so a name search hides rows without a new query.
    m_nameFilter = new VajhFactorNameFilter(m_factors, this);
    MSFactor = new QTableView(this);
    MSFactor->setModel(m_nameFilter);
    MSFactor->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSFactor->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // One key for each grid column in the order of m_factors, with Select first for the tick
    // column. A column added, removed or moved there needs the same change here, or the keys name
    // the wrong columns.
    gridkit::setColumnKeys(*MSFactor, {u"Select"_s, u"Nu_Fo"_s, u"FO_ShDate"_s, u"G_Code"_s, u"Customer"_s,
                                       u"G_Mobile"_s, u"Fo_Pure"_s, u"Fo_Vajh"_s, u"V_Name"_s, u"K_VCode"_s,
                                       u"Sum_Karmozd"_s, u"FO_Desc"_s, u"Note"_s, u"NuSanad"_s, u"Usance"_s,
                                       u"CB_Name"_s, u"G_Mandeh"_s, u"tash"_s});
    for (const QString& key : kVajhFactorHidden)
        gridkit::setColumnShown(*MSFactor, key, false);
    if (!EditionIs(u"ROUTESALE"_s))
        gridkit::lockHidden(*MSFactor, u"CB_Name"_s);
    main->addWidget(MSFactor, 3);

    auto* linesTitle = new QLabel(u"نحوه تسويه فاکتور"_s, this);
    main->addWidget(linesTitle);
    m_lines =
        new gridkit::ListRows({{u"شماره  دريافت وجه "_s, u"Nu_Vajh"_s},
                               {u"مبلغ کل وجه دريافت شده"_s, u"PureVajh"_s, VajhFactorKind::Money},
                               {u"مبلغ دريافت شده جهت اين  فاکتور"_s, u"HowMoney"_s, VajhFactorKind::Money},
                               {u"مبلغ موثر"_s, u"InAdditionValue"_s, VajhFactorKind::Money},
                               {u"نوع "_s, u"MKind"_s},
                               {u"شرح"_s, u"InAdditionDesc"_s}},
                              {}, this);
    MsVajh = new QTableView(this);
    MsVajh->setModel(m_lines);
    MsVajh->setSelectionBehavior(QAbstractItemView::SelectRows);
    MsVajh->setSelectionMode(QAbstractItemView::SingleSelection);
    main->addWidget(MsVajh, 1);

    LSelectedBede = new QLabel(this);
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(u"جمع بدهکاری رديف هاي انتخابي :"_s, this));
    foot->addWidget(LSelectedBede);
    foot->addStretch(1);
    BtnSms = new QPushButton(u"ارسال پيامک"_s, this);
    BtnPrint = new QPushButton(u"چاپ لیست کالاها"_s, this);
    BtnExport = new QPushButton(u"استخراج داده ها"_s, this);
    BtnList = new QPushButton(u"ليست وجوه دريافتي و فاکتورها"_s, this);
    BtnRefresh = new QPushButton(u" بروزرسانی  F5"_s, this);
    BtnSaveLayout = new QPushButton(u"ذخيره تنظيمات نمايش اطلاعات"_s, this);
    BtnBack = new QPushButton(u"بازگشت       Esc"_s, this);
    // Two rows, so that no caption is squeezed at the standard form size.
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {BtnSms, BtnPrint, BtnExport, BtnList})
        foot->addWidget(b);
    commands->addStretch(1);
    for (QPushButton* b : {BtnRefresh, BtnSaveLayout, BtnBack})
        commands->addWidget(b);
    for (QPushButton* b : {BtnSms, BtnPrint, BtnExport, BtnList, BtnRefresh, BtnSaveLayout, BtnBack})
        b->setMinimumWidth(b->sizeHint().width());
    main->addLayout(foot);
    main->addLayout(commands);
    auto* exportMenu = new QMenu(BtnExport);
    using gridkit::GridExportFormat;
    // The format is captured by value, because the menu action runs long after this loop variable
    // is gone.
    for (GridExportFormat f : {GridExportFormat::Spreadsheet, GridExportFormat::Html, GridExportFormat::Text,
                               GridExportFormat::Xml})
        exportMenu->addAction(gridkit::gridExportCaption(f), this, [this, f] {
            gridkit::exportGridInteractive(*MSFactor, f, u"ليست اشخاص و شرکت ها"_s,
                                           QString::fromLatin1(kFormName), this);
        });
    BtnExport->setMenu(exportMenu);

    // Hidden until needed. Its visibility also serves as state: while it shows, eventFilter holds
    // back F2, F4 and F7, and Esc closes it before the form.
    PTasvie = new QFrame(this);
    PTasvie->setFrameShape(QFrame::Box);
    PTasvie->setAutoFillBackground(true);
    auto* panel = new QGridLayout(PTasvie);
    auto* text = new QLabel(
        u"با انجام این کار، برای مانده مبلغ فاکتور مورد نظر شما ، بدون دریافت وجه ، حالت تسویه ثبت می گردد."_s,
        PTasvie);
    text->setWordWrap(true);
    panel->addWidget(text, 0, 0, 1, 3);
    panel->addWidget(new QLabel(u"شرح :"_s, PTasvie), 1, 0);
    EdTasvieDesc = new QLineEdit(PTasvie);
    panel->addWidget(EdTasvieDesc, 1, 1, 1, 2);
    BtnTasvieOk = new QPushButton(u"قبول"_s, PTasvie);
    BtnTasvieBack = new QPushButton(u"بازگشت"_s, PTasvie);
    panel->addWidget(BtnTasvieOk, 2, 1);
    panel->addWidget(BtnTasvieBack, 2, 2);
    PTasvie->setVisible(false);
    main->addWidget(PTasvie);

    // Read once, while the form is built, and limited to active visitors. The name is displayed
    // and the trimmed code is kept as item data, which currentFilter reads.
    for (const engine::Row& r :
         vajhFactorYear()
             .query(uR"sql(SELECT V_Code, V_Name FROM Visitor WHERE V_IsActive = 1 ORDER BY V_Code)sql"_s)
             .rows)
        Lc_Visitor->addItem(r[1].toString(), r[0].toString().trimmed());

    connect(BtnFilter, &QPushButton::clicked, this, &TFVajhFactor::SB_FilterClick);
    connect(BtnClear, &QPushButton::clicked, this, &TFVajhFactor::ClearFilter);
    connect(BtnRefresh, &QPushButton::clicked, this, &TFVajhFactor::RefreshClick);
    connect(BtnBack, &QPushButton::clicked, this, &TFVajhFactor::closeForm);
    // A change of view toggles two buttons, the one switched off and the one switched on. Acting
    // on the latter alone gives one reading of the list instead of two.
    for (QRadioButton* rb : {RbAll, RbSettled, RbUnsettled})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                viewModeChanged();
        });
    // activated is raised by a user's choice and not by setCurrentIndex, so the reset in
    // viewModeChanged does not start a second filter run.
    connect(RzTasvie, &QComboBox::activated, this, [this] { SB_FilterClick(); });
    // The search can hide the current sale or selected rows, so the settlement lines and the
    // selected debt are worked out again. The cast holds because buildLayout creates m_nameFilter
    // as this very class.
    connect(Cx_GName, &QLineEdit::textChanged, this, [this](const QString& t) {
        static_cast<VajhFactorNameFilter*>(m_nameFilter)->setText(t);
        readLines();
        updateSelectedBede();
    });
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would stay with the old one.
    connect(MSFactor->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { readLines(); });
    connect(MSFactor->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateSelectedBede(); });
    connect(BtnTasvie, &QPushButton::clicked, this, [this] {
        // A click acts only where the rows carry their ticks; F7 opens the panel in every view.
        if (RbUnsettled->isChecked())
            TasvieClick();
    });
    connect(BtnUsance, &QPushButton::clicked, this, [this] { UsanceClick(); });
    connect(BtnEditVajh, &QPushButton::clicked, this, [this] { EditVajhClick(); });
    connect(BtnGetVajh, &QPushButton::clicked, this, [this] { GetVajhClick(); });
    connect(BtnWithBalance, &QPushButton::clicked, this, [this] { VajhWithBalanceClick(); });
    connect(BtnTasvieOk, &QPushButton::clicked, this, [this] { TasvieOkClick(); });
    connect(BtnTasvieBack, &QPushButton::clicked, this, &TFVajhFactor::TasvieBackClick);
    connect(BtnSms, &QPushButton::clicked, this, [this] { SendSmsClick(); });
    connect(BtnPrint, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(BtnList, &QPushButton::clicked, this, [this] { ListClick(); });
    connect(BtnSaveLayout, &QPushButton::clicked, this, &TFVajhFactor::SaveLayoutClick);
    viewModeChanged();
    // The form sees every key first.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    installEventFilter(this);
    gridkit::applyCurrentGridStyle(*this);
}

// Either condition is enough to switch the actions off. The result is kept in m_actionBar as well
// as on the frame, because disabling the frame stops its buttons but not the keys handled in
// eventFilter.
void TFVajhFactor::applyYearState()
{
    const bool closed = server::accounts::yearIsClosed(vajhFactorYear());
    const bool nextYear = ActiveYearCloseFlags.testFlag(YearCloseFlag::Create_Next_Year);
    m_actionBar = !closed && !nextYear;
    cxHeader1->setEnabled(m_actionBar);
}

bool TFVajhFactor::ActionBarEnabled() const
{
    return m_actionBar;
}

// A form can be shown more than once, so both steps are guarded by flags. If the opener has
// already run the filter, the list is not read a second time; otherwise the dates set in the
// constructor serve for the first reading.
void TFVajhFactor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_filtered)
        SB_FilterClick();
    if (!m_layoutRestored) {
        m_layoutRestored = true;
        // The form name and "cxGrid1" together must equal what SaveLayoutClick stores under, or
        // the saved layout is not found.
        gridkit::restoreGridLayout(*MSFactor, QString::fromLatin1(kFormName), u"cxGrid1"_s);
        AzDate->setFocus();
    }
}

// Inside an MDI area the surrounding subwindow is what has to be closed; standing alone, the form
// closes itself.
void TFVajhFactor::closeForm()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

server::payments::ReceivablesFilter TFVajhFactor::currentFilter() const
{
    server::payments::ReceivablesFilter f;
    // The number is cast straight to the enum, so View has to keep the order all, settled,
    // unsettled as 0, 1, 2.
    f.view = server::payments::ReceivablesFilter::View(viewMode());
    // A combo box without a current item reports -1, which is turned into 0, the entry for all
    // kinds. The name search is left out of the filter because the proxy applies it to the loaded
    // rows.
    f.settledKind = RzTasvie->currentIndex() < 0 ? 0 : RzTasvie->currentIndex();
    f.visitor = Lc_Visitor->currentData().toString();
    f.fromDate = vajhFactorDateText(AzDate);
    f.toDate = vajhFactorDateText(TaDate);
    f.fromUsance = vajhFactorDateText(MAzDate);
    f.toUsance = vajhFactorDateText(MTaDate);
    f.exitNote = Cx_AnbarExist->text().trimmed();
    return f;
}

int TFVajhFactor::viewMode() const
{
    return RbAll->isChecked() ? 0 : RbSettled->isChecked() ? 1 : 2;
}

// Checking a button that is already checked raises no signal, so that case calls viewModeChanged
// itself. A number other than 0 or 1, such as 5, selects the unsettled view.
void TFVajhFactor::setViewMode(int view)
{
    QRadioButton* rb = view == 0 ? RbAll : view == 1 ? RbSettled : RbUnsettled;
    if (rb->isChecked())
        viewModeChanged();
    else
        rb->setChecked(true);
}

// The settlement kind applies to the settled view, so it is reset and disabled elsewhere; the tick
// column and BtnTasvie belong to the unsettled view.
void TFVajhFactor::viewModeChanged()
{
    const bool unsettled = RbUnsettled->isChecked();
    RzTasvie->setCurrentIndex(0);
    RzTasvie->setEnabled(RbSettled->isChecked());
    BtnTasvie->setEnabled(unsettled);
    MSFactor->setColumnHidden(0, !unsettled);
    // Before the first filter a change of view just adjusts the widgets. The opener can thus set
    // dates and view one after another and cause a single query with RunFilter().
    if (m_filtered)
        SB_FilterClick();
}

QString TFVajhFactor::fromUsance() const
{
    return vajhFactorDateText(MAzDate);
}

QString TFVajhFactor::toUsance() const
{
    return vajhFactorDateText(MTaDate);
}

// Clears the invoice dates because the constructor's last 30 days would otherwise still narrow the
// settlement range. It reads nothing by itself; a filter run has to follow.
void TFVajhFactor::setFromDate(const QString& date)
{
    MAzDate->setText(date);
    AzDate->clear();
    TaDate->clear();
}

void TFVajhFactor::setToDate(const QString& date)
{
    MTaDate->setText(date);
}

void TFVajhFactor::SB_FilterClick()
{
    // From here on F5 and a change of view read the list again.
    m_filtered = true;
    readList();
    MSFactor->setFocus();
}

void TFVajhFactor::readList()
{
    // The sale number is taken before setRows replaces the rows, since a row number means nothing
    // in the new list.
    const qint64 current = currentRow() < 0 ? -1 : m_factors->value(currentRow(), u"Nu_Fo"_s).toLongLong();
    m_factors->setRows(server::payments::readReceivables(vajhFactorYear(), currentFilter()));
    // Falls back to the first visible row, or -1 for an empty list. If sale 120 was at row 4 and
    // is now at row 2, row 2 becomes current; if it has dropped out, row 0 does.
    int keep = m_nameFilter->rowCount() > 0 ? 0 : -1;
    for (int r = 0; current >= 0 && r < m_nameFilter->rowCount(); ++r)
        if (m_factors->value(sourceRow(r), u"Nu_Fo"_s).toLongLong() == current) {
            keep = r;
            break;
        }
    // Column 1 is used because column 0, the ticks, is hidden outside the unsettled view.
    if (keep >= 0)
        MSFactor->setCurrentIndex(m_nameFilter->index(keep, 1));
    // Called directly and not left to the row-change signal: an empty list sets no current row,
    // and the lines of the earlier sale would stay on display.
    readLines();
    updateSelectedBede();
}

// Without a current sale the lines are emptied, so the lower grid never shows money belonging to a
// sale no longer listed. Otherwise the first line is made current, giving F4 a line to work on.
void TFVajhFactor::readLines()
{
    const int row = currentRow();
    if (row < 0) {
        m_lines->clear();
        return;
    }
    m_lines->setRows(server::payments::readSettlementLines(vajhFactorYear(),
                                                           m_factors->value(row, u"Nu_Fo"_s).toLongLong()));
    if (m_lines->rowCount() > 0)
        MsVajh->setCurrentIndex(m_lines->index(0, 0));
}

// The view, the settlement kind and the name search stay as they are. The cleared date boxes reach
// the query as empty strings, and the list is read even if no filter has run before.
void TFVajhFactor::ClearFilter()
{
    for (QLineEdit* e : {AzDate, TaDate, MAzDate, MTaDate, Cx_AnbarExist})
        e->clear();
    Lc_Visitor->setCurrentIndex(0);
    m_filtered = true;
    readList();
    MSFactor->setFocus();
}

void TFVajhFactor::RefreshClick()
{
    if (m_filtered)
        readList();
}

// When the grid has no current cell, the first visible row stands in for it. The result is a
// source row, fit for m_factors and not for the proxy or the grid.
int TFVajhFactor::currentRow() const
{
    QModelIndex i = MSFactor->currentIndex();
    if (!i.isValid() && m_nameFilter->rowCount() > 0)
        i = m_nameFilter->index(0, 0);
    return i.isValid() ? m_nameFilter->mapToSource(i).row() : -1;
}

int TFVajhFactor::visibleRows() const
{
    return m_nameFilter->rowCount();
}

// If the name search leaves source rows 3 and 7, visible row 1 gives 7. A visible row out of range
// gives -1.
int TFVajhFactor::sourceRow(int visibleRow) const
{
    return m_nameFilter->mapToSource(m_nameFilter->index(visibleRow, 0)).row();
}

// Takes a source row, and leaves the grid as it is when the name search hides that row.
void TFVajhFactor::SelectRow(int source)
{
    const QModelIndex i = m_nameFilter->mapFromSource(m_factors->index(source, 1));
    if (i.isValid())
        MSFactor->setCurrentIndex(i);
}

// Counts the highlighted rows, not the ticked ones. Rows of 1,000,000 with 400,000 received and
// 500,000 with 500,000 received give 600,000; a row with more received than its price lowers the
// sum.
Currency TFVajhFactor::SelectedBede() const
{
    Currency sum;
    for (const QModelIndex& i : MSFactor->selectionModel()->selectedRows()) {
        const int r = m_nameFilter->mapToSource(i).row();
        sum += gridkit::moneyValueOf(m_factors->value(r, u"Fo_Pure"_s)) -
               gridkit::moneyValueOf(m_factors->value(r, u"Fo_Vajh"_s));
    }
    return sum;
}

void TFVajhFactor::updateSelectedBede()
{
    LSelectedBede->setText(SelectedBede().formatGrouped());
}

void TFVajhFactor::SaveLayoutClick()
{
    gridkit::storeGridLayout(*MSFactor, QString::fromLatin1(kFormName), u"cxGrid1"_s);
}

// Runs before the watched widget gets the key; returning true consumes it. The form and its
// children share this filter, so a key that a child ignores can come through again as Qt passes it
// up to the parent.
bool TFVajhFactor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Other flags, such as the keypad one, are masked out so that the F2 comparisons below match
    // exactly.
    const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool panel = PTasvie->isVisible();
    switch (key->key()) {
    case Qt::Key_Escape:
        if (panel)
            TasvieBackClick();
        else
            closeForm();
        return true;
    case Qt::Key_F6:
        SB_FilterClick();
        return true;
    case Qt::Key_F5:
        RefreshClick();
        return true;
    case Qt::Key_Delete:
        // In the name search Delete empties that box alone. In the other filter boxes it clears
        // the whole filter instead of deleting a character.
        if (watched == Cx_GName) {
            Cx_GName->clear();
            return true;
        }
        // Returning false lets the key through, so Delete still edits the description while the
        // panel is open.
        if (panel || watched == EdTasvieDesc)
            return false;
        ClearFilter();
        return true;
    case Qt::Key_F2:
        // The key is consumed even when the action is barred, so it does nothing at all. F4 and F7
        // below follow the same rule.
        if (!m_actionBar || panel)
            return true;
        // Exact modifiers are needed for the two special cases. Any other combination, including
        // Shift+F2 outside ROUTESALE, ends in GetVajhClick.
        if (mods == Qt::ControlModifier)
            UsanceClick();
        else if (mods == Qt::ShiftModifier && EditionIs(u"ROUTESALE"_s))
            VajhWithBalanceClick();
        else
            GetVajhClick();
        return true;
    case Qt::Key_F4:
        if (m_actionBar && !panel)
            EditVajhClick();
        return true;
    case Qt::Key_F7:
        if (m_actionBar && !panel)
            TasvieClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter walks through the filter boxes in order: invoice dates, settlement dates, then the
        // visitor list, opened at once. Enter on the visitor runs the filter, as it does on the
        // last date when the visitor box is not visible.
        if (watched == AzDate) {
            TaDate->setFocus();
        } else if (watched == TaDate) {
            MAzDate->setFocus();
        } else if (watched == MAzDate) {
            MTaDate->setFocus();
        } else if (watched == MTaDate) {
            if (Lc_Visitor->isVisible()) {
                Lc_Visitor->setFocus();
                Lc_Visitor->showPopup();
            } else {
                SB_FilterClick();
            }
        } else if (watched == Lc_Visitor) {
            SB_FilterClick();
        } else if (watched == Cx_GName) {
            MSFactor->setFocus();
        } else {
            return QWidget::eventFilter(watched, event);
        }
        return true;
    case Qt::Key_Down:
        // Down leads from the search box into the found rows; elsewhere the key keeps its normal
        // effect.
        if (watched == Cx_GName) {
            MSFactor->setFocus();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
