/*
 * Moves the program to another company or fiscal year through a two-step dialog: an explanation
 * page, then a list to pick from. Both sides are built by one lambda and share private methods
 * that take a Mode to choose widgets and query. Disconnect loads the list, takes down the data
 * modules and ends the other sessions; a connect click then has ConnectTo point FDM0 at the pick
 * and rebuild the year connection. In between, m_mayClose is false and the exit paths refuse. The
 * opener sets the installation flags, selects a page, then shows the dialog.
 */
#include "USelect_Company.h"

#include "UYearConnection.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/ServerErrors.h"
#include "core/data/UDM0.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Every company but the active one, with its latest fiscal year.
const QString kCompanyList = uR"sql(
SELECT C.Co_Id, C.Co_Name, C.Co_Manager, C.Co_Logo, Y.Year_Sall AS sal, Y.Year_Id AS Year_ID
FROM Company C
JOIN Years Y ON Y.Co_Id = C.Co_Id
WHERE C.Co_Id <> :Active_Co_Id
  AND Y.Year_Sall = (SELECT MAX(Z.Year_Sall) FROM Years Z WHERE Z.Co_Id = C.Co_Id)
ORDER BY C.Co_Id
)sql"_s;

// Unlike the company list, this one keeps the active entry: the bound company's years all come
// back, newest first. Disconnect counts on that difference when it decides whether there is
// anything to switch to.
const QString kYearList = uR"sql(
SELECT Year_Id, Year_Name, Year_Desc, Year_Sall, Year_BeginDate, Year_LastDate
FROM Years
WHERE Co_Id = :Co_Id
ORDER BY Year_Sall DESC
)sql"_s;

// Fetched once at static initialisation and shared by the catch blocks below, which log the
// exception itself and show the user this general text.
const QString kServerError = DbOperationErrorText();

QTableWidget* makeGrid(const QStringList& captions, QWidget* parent)
{
    auto* grid = new QTableWidget(0, captions.size(), parent);
    grid->setHorizontalHeaderLabels(captions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Must stay off: CurrentRecord turns a grid row into a record number by arithmetic alone, so a
    // sorted grid would connect to a different row than the one picked.
    grid->setSortingEnabled(false);
    grid->horizontalHeader()->setSectionsMovable(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    return grid;
}

QLabel* wrapped(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Gives the text of a date column in the year grid. A null field yields an empty cell. Otherwise
// the variant is converted to a date-time, and if that fails its text is parsed with the fixed
// pattern.
QString solarText(const FieldValue& value)
{
    if (value.isNull())
        return {};
    const QVariant v = value.value();
    QDateTime at = v.toDateTime();
    if (!at.isValid())
        at = QDateTime::fromString(v.toString(), u"yyyy-MM-dd HH:mm:ss"_s);
    return DateToSolarStr(at);
}

} // namespace

TFSelect_Company::TFSelect_Company(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"FSelect_Company"_s);
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(u"انتخاب شرکت و سال مالي"_s);

    MsCompany = new TMSQuery(this);
    MsCompany->setObjectName(u"MsCompany"_s);
    MsYearS = new TMSQuery(this);
    MsYearS->setObjectName(u"MsYearS"_s);

    PAGE_ASLY = new QTabWidget(this);
    // With the bar hidden the tabs serve as plain pages, switched by SelectCompanyPage and
    // SelectYearPage.
    PAGE_ASLY->tabBar()->hide();

    // Builds one side and, at its end, stores the widgets in that side's members; the flag picks
    // the captions, grid columns and slots. A widget added here needs a member in both branches
    // below if other methods are to reach it.
    const auto buildPage = [this](bool company) {
        auto* page = new QWidget(PAGE_ASLY);
        auto* layout = new QVBoxLayout(page);
        auto* panel = new QLabel(page);
        layout->addWidget(panel);
        auto* parent = new QStackedWidget(page);
        layout->addWidget(parent, 1);

        // Explanation page: the single-workstation or the network form.
        auto* explanation = new QWidget(parent);
        auto* explanationLayout = new QVBoxLayout(explanation);
        auto* child = new QStackedWidget(explanation);
        explanationLayout->addWidget(child, 1);
        const QString what = company ? u"شرکت"_s : u"سال مالي"_s;
        const QString after = u"پس از اتصال ، اطلاعات %1 انتخاب شده فعال مي شود و هر گونه ورود يا "
                              "تغيير اطلاعات بر روي آن انجام خواهد شد."_s.arg(what);
        auto* single = new QWidget(child);
        (new QVBoxLayout(single))->addWidget(wrapped(after, single));
        auto* network = new QWidget(child);
        auto* networkLayout = new QVBoxLayout(network);
        // The network form puts the demand to end the network connections before the sentence that
        // the single form shows alone.
        networkLayout->addWidget(wrapped(u"ابتدا بايد تمامي ارتباطات شبکه با %1 فعلي قطع شود.\r\n"_s.arg(
                                             company ? u"بانک اطلاعاتي"_s : what) +
                                             after,
                                         network));
        auto* disconnect = new QPushButton(company ? u"قطع تمامي ارتباطات با بانک اطلاعاتي فعلي"_s
                                                   : u"قطع تمامي ارتباطات با سال مالي فعلي"_s,
                                           network);
        disconnect->setMinimumHeight(60);
        networkLayout->addWidget(disconnect);
        // A stacked widget makes its first page current, so the single form shows until one of the
        // Select methods chooses by installation kind.
        child->addWidget(single);
        child->addWidget(network);
        auto* next = new QPushButton(u"بعدي"_s, explanation);
        // FormShow enables this when the single form is current, and Disconnect disables it again
        // on success. On the network form it stays disabled, and the disconnect button, wired to
        // the same slot, does the work.
        next->setEnabled(false);
        explanationLayout->addWidget(next, 0, Qt::AlignLeft);
        // Has to be added before the list page, because the Select methods return to the
        // explanation by index 0.
        parent->addWidget(explanation);

        // List page.
        auto* list = new QWidget(parent);
        auto* listLayout = new QVBoxLayout(list);
        QTableWidget* grid =
            company ? makeGrid({u"نام شرکت"_s, u"مدير مالي"_s, u"آرم"_s, u"سال مالي"_s}, list)
                    : makeGrid({u"نام سال"_s, u"سال"_s, u"شرح"_s, u"شروع سال"_s, u"پايان سال"_s}, list);
        listLayout->addWidget(grid, 1);
        auto* connectButton = new QPushButton(company ? u"اتصال به بانک "_s : u"اتصال به سال مالي"_s, list);
        listLayout->addWidget(connectButton, 0, Qt::AlignLeft);
        parent->addWidget(list);

        auto* exit = new QPushButton(u"خروج"_s, page);
        layout->addWidget(exit, 0, Qt::AlignLeft);
        connect(exit, &QPushButton::clicked, this, &TFSelect_Company::ExitClick);

        PAGE_ASLY->addTab(page, company ? u"شرکت"_s : u"سال مالي"_s);
        if (company) {
            PAGE_COMPANY = page;
            CompanyPanel = panel;
            COMPANY_PARENT = parent;
            COMPANY_CHILD = child;
            COMPANY_SINGLE = single;
            COMPANY_SHABAKE = network;
            COMPANY_ATESAL = list;
            BtnNext = next;
            B_DisconnectCompany = disconnect;
            CompanyGrid = grid;
            B_ConnectCompany = connectButton;
            connect(next, &QPushButton::clicked, this, &TFSelect_Company::BtnNextClick);
            connect(disconnect, &QPushButton::clicked, this, &TFSelect_Company::BtnNextClick);
            connect(connectButton, &QPushButton::clicked, this, &TFSelect_Company::ConnectCompanyClick);
            // The lambda drops the signal's row and column; the slot reads the grid's current row
            // instead.
            connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { ConnectCompanyClick(); });
        } else {
            PAGE_YEAR = page;
            YearPanel = panel;
            YEAR_PARENT = parent;
            YEAR_CHILD = child;
            YEAR_SINGLE = single;
            YEAR_SHABAKE = network;
            YEAR_ATESAL = list;
            B_NEX_YEAR = next;
            B_DisconnectYear = disconnect;
            YearGrid = grid;
            B_ConnectYear = connectButton;
            connect(next, &QPushButton::clicked, this, &TFSelect_Company::B_NEX_YEARClick);
            connect(disconnect, &QPushButton::clicked, this, &TFSelect_Company::B_NEX_YEARClick);
            connect(connectButton, &QPushButton::clicked, this, &TFSelect_Company::ConnectYearClick);
            connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { ConnectYearClick(); });
        }
    };
    buildPage(true);
    buildPage(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PAGE_ASLY);
    resize(620, 420);
}

TFSelect_Company::~TFSelect_Company()
{
    // The global is cleared only by the instance it names, so destroying another instance leaves
    // it pointing at the right dialog.
    if (FSelect_Company == this)
        FSelect_Company = nullptr;
}

// IsSingleStation must already hold its final value, as it is read here and not at show time. Call
// this before showing the dialog: FormShow looks at the child page chosen here to decide on the
// next button.
void TFSelect_Company::SelectCompanyPage()
{
    PAGE_ASLY->setCurrentWidget(PAGE_COMPANY);
    COMPANY_PARENT->setCurrentIndex(0);
    COMPANY_CHILD->setCurrentWidget(IsSingleStation ? COMPANY_SINGLE : COMPANY_SHABAKE);
}

void TFSelect_Company::SelectYearPage()
{
    PAGE_ASLY->setCurrentWidget(PAGE_YEAR);
    YEAR_PARENT->setCurrentIndex(0);
    YEAR_CHILD->setCurrentWidget(IsSingleStation ? YEAR_SINGLE : YEAR_SHABAKE);
}

bool TFSelect_Company::onCompanyPage() const
{
    return PAGE_ASLY->currentWidget() == PAGE_COMPANY;
}

void TFSelect_Company::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Starts from the connected state: leaving is allowed, and both panels describe what FDM0 holds
// now, although one side is on display. The next buttons are switched on here but not off;
// Disconnect does that.
void TFSelect_Company::FormShow()
{
    m_mayClose = true;
    YearPanel->setText(u"شما در حال حاضر به  "_s + FDM0->Co_A_Year + u" متصل هستيد."_s);
    if (YEAR_CHILD->currentWidget() == YEAR_SINGLE)
        B_NEX_YEAR->setEnabled(true);
    CompanyPanel->setText(u"شما در حال حاضر به بانک اطلاعاتي شرکت "_s + FDM0->Co_Name + u" متصل هستيد."_s);
    if (COMPANY_CHILD->currentWidget() == COMPANY_SINGLE)
        BtnNext->setEnabled(true);
}

void TFSelect_Company::BtnNextClick()
{
    Disconnect(Mode::Company);
}

void TFSelect_Company::B_NEX_YEARClick()
{
    Disconnect(Mode::Year);
}

// Reruns one list from scratch and refills its grid. The old result and parameters are dropped
// first, so the same query object can be opened again with fresh bindings. Exceptions pass through
// to Disconnect, which reports them.
void TFSelect_Company::OpenList(Mode mode)
{
    TMSQuery* list = mode == Mode::Company ? MsCompany : MsYearS;
    list->close();
    list->setConnection(FDM0->MDB_Connection);
    list->clearParams();
    // Active_Co_Id plays opposite parts: the company query leaves that company out, the year query
    // returns its years alone. With companies 1, 2 and 3 and 3 active, the company list holds 1
    // and 2, provided each has a row in Years, since the inner join drops a company without one.
    if (mode == Mode::Company) {
        list->setSqlText(kCompanyList);
        list->setParam(u"Active_Co_Id"_s, FDM0->Active_Co_Id);
    } else {
        list->setSqlText(kYearList);
        list->setParam(u"Co_Id"_s, FDM0->Active_Co_Id);
    }
    list->open();
    FillGrid(mode);
}

// Copies the query into the grid by walking its cursor, then puts the cursor back. The grid is
// emptied before the activity check, so calling this after close() is how Disconnect clears a
// list.
void TFSelect_Company::FillGrid(Mode mode)
{
    QTableWidget* grid = mode == Mode::Company ? CompanyGrid : YearGrid;
    TMSQuery* list = mode == Mode::Company ? MsCompany : MsYearS;
    grid->setRowCount(0);
    if (!list->active())
        return;
    const int current = list->recNo();
    grid->setRowCount(list->recordCount());
    // Records count from 1 and grid rows from 0, so record 1 lands in row 0 and record 5 in row 4.
    // CurrentRecord reverses this.
    for (int row = 1; row <= list->recordCount(); ++row) {
        list->setRecNo(row);
        const auto text = [&](const char* field) {
            return list->fieldByName(QLatin1String(field)).asString();
        };
        QStringList cells;
        if (mode == Mode::Company) {
            // The order must follow the captions given to makeGrid. The empty third cell is the
            // logo's place: it needs an item for the picture to be attached to below.
            cells = {text("Co_Name"), text("Co_Manager"), QString(), text("sal")};
        } else {
            // The calculated Solar texts of the two dates.
            cells = {text("Year_Name"), text("Year_Sall"), text("Year_Desc"),
                     solarText(list->fieldByName(u"Year_BeginDate"_s)),
                     solarText(list->fieldByName(u"Year_LastDate"_s))};
        }
        for (int col = 0; col < cells.size(); ++col)
            grid->setItem(row - 1, col, new QTableWidgetItem(cells[col]));
        if (mode == Mode::Company) {
            const FieldValue logo = list->fieldByName(u"Co_Logo"_s);
            if (!logo.isNull()) {
                auto* item = grid->item(row - 1, 2);
                // The picture is scaled to fit a 48 by 32 box with its proportions kept, so a 96
                // by 96 logo is drawn at 32 by 32. A null logo leaves the cell blank.
                item->setData(Qt::DecorationRole,
                              QPixmap::fromImage(QImage::fromData(logo.value().toByteArray()))
                                  .scaled(48, 32, Qt::KeepAspectRatio));
            }
        }
    }
    if (current > 0) {
        list->setRecNo(current);
        grid->setCurrentCell(current - 1, 0);
    }
}

// Zero can stand for "none" because records count from 1. A closed or empty list, no current row
// (-1) and a row past the last record all give 0; row 2 of a five-record list gives 3. Both
// connect handlers do nothing on 0.
int TFSelect_Company::CurrentRecord(Mode mode) const
{
    const QTableWidget* grid = mode == Mode::Company ? CompanyGrid : YearGrid;
    const TMSQuery* list = mode == Mode::Company ? MsCompany : MsYearS;
    if (!list->active() || list->isEmpty())
        return 0;
    const int row = grid->currentRow();
    return row >= 0 && row < list->recordCount() ? row + 1 : 0;
}

// Loads the list while the old connection still stands, then takes that connection down, then
// either opens the list page or goes back. The early exits come before the take-down, so a failed
// query or a lack of alternatives leaves the program connected as it was.
void TFSelect_Company::Disconnect(Mode mode)
{
    const bool company = mode == Mode::Company;
    TMSQuery* list = company ? MsCompany : MsYearS;
    try {
        OpenList(mode);
    } catch (const std::exception& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(kServerError);
        return;
    }

    // The tests differ because the company list omits the active entry and the year list includes
    // it. With one company the list has 0 rows, with two it has 1 and the switch goes on. With one
    // year the list has 1 row, with two it has 2.
    if ((company && list->isEmpty()) || (!company && list->recordCount() == 1)) {
        AskMessage(company ? u"شما فقط داراي يک شرکت هستيد پس قادر به تغيير شرکت نخواهيد بود"_s
                           : u"شما فقط داراي يک سال مالي هستيد پس قادر به تغيير سال مالي نخواهيد بود"_s,
                   MsgWarning, MbOK);
        // Closing first makes FillGrid stop right after emptying the grid.
        list->close();
        FillGrid(mode);
        return;
    }

    // From here the year connection is gone until BuildYearConnection runs again, either in the
    // failure branch below or through ConnectTo.
    TakeDownFDM1();
    TakeDownFDM2();
    // The take-down closed this workstation's own year session; what is left on the year database are
    // the other users' sessions, which must end before the data modules move.
    if (FDM0->KillActiveDbUser(-1)) {
        ShowInfoMessage(u"ارتباط تمامي کاربران از برنامه به درستي انجام شد"_s);
        try {
            list->close();
            OpenList(mode);
        } catch (const std::exception& e) {
            LogFormError(objectName(), e);
            ShowInfoMessage(kServerError);
        }
        // The user now has to connect: the exit button, Esc and the close box refuse while this is
        // false.
        m_mayClose = false;
        (company ? COMPANY_PARENT : YEAR_PARENT)->setCurrentWidget(company ? COMPANY_ATESAL : YEAR_ATESAL);
        (company ? BtnNext : B_NEX_YEAR)->setEnabled(false);
        return;
    }

    // The other sessions may still be there: the program goes back onto the year it had (FDM0 still
    // names it), so that closing the dialog leaves it working as before.
    BuildYearConnection();
    ShowInfoMessage(u"خطا در قطع ارتباط کاربر از برنامه"_s);
    list->close();
    FillGrid(mode);
    m_mayClose = true;
}

// The order matters: ReadActiveCoProp loads the target into FDM0, and BuildYearConnection works
// from what FDM0 names. On false the callers return with the dialog still open, so another row can
// be picked. Exceptions are left to their catch blocks.
bool TFSelect_Company::ConnectTo(int coId, int yearId)
{
    FDM0->ReadActiveCoProp(coId, yearId);
    return BuildYearConnection();
}

// Connects to the picked company at the latest year the list pairs with it. A refusal or an
// exception returns before the refresh and leaves m_mayClose as it was, so after a disconnection
// the dialog still holds the user.
void TFSelect_Company::ConnectCompanyClick()
{
    const int rec = CurrentRecord(Mode::Company);
    if (rec == 0)
        return;
    MsCompany->setRecNo(rec);
    const int coId = MsCompany->fieldByName(u"Co_Id"_s).asInteger();
    const int yearId = MsCompany->fieldByName(u"Year_ID"_s).asInteger();
    const QString name = MsCompany->fieldByName(u"Co_Name"_s).asString();
    try {
        // The master row is written once the connection stands, so that a refused connection leaves the
        // installation's active company as it was.
        if (!ConnectTo(coId, yearId))
            return;
        // True on a single workstation and on a network station that is not a client. A network
        // client (false, true) changes its own connection but does not rewrite the stored choice.
        if (IsSingleStation || !IsClientStation) {
            TMSQuery& q = *FDM0->MSQuery1;
            q.close();
            q.clearParams();
            q.setSqlText(uR"sql(UPDATE Active_Co SET Co_Id = :NewCoID)sql"_s);
            q.setParam(u"NewCoID"_s, coId);
            q.execSql();
        }
    } catch (const std::exception& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(kServerError);
        return;
    }
    RefreshMainForm();
    CallFormOperation(kSetMainLogoOperation, {QVariant::fromValue(FDM0->MainLogo)});
    // Emptied only after the image has been passed to the main form by the call above.
    FDM0->MainLogo = QImage();
    ShowInfoMessage(u"اتصال به شرکت "_s + name + u" به درستي انجام شد"_s);
    m_mayClose = true;
    // The dialog is hidden and its result set before the lock operation runs, so it no longer
    // stands in front of whatever that operation shows.
    hide();
    accept();
    CallFormOperation(kLockAppOperation);
}

void TFSelect_Company::ConnectYearClick()
{
    const int rec = CurrentRecord(Mode::Year);
    if (rec == 0)
        return;
    MsYearS->setRecNo(rec);
    const int yearId = MsYearS->fieldByName(u"Year_Id"_s).asInteger();
    const QString sall = MsYearS->fieldByName(u"Year_Sall"_s).asString();
    // Taken before ConnectTo reloads FDM0: a change of year keeps the company, and the UPDATE
    // below must name that same one.
    const int coId = FDM0->Active_Co_Id;
    try {
        if (!ConnectTo(coId, yearId))
            return;
        if (IsSingleStation || !IsClientStation) {
            TMSQuery& q = *FDM0->MSQuery1;
            q.close();
            q.clearParams();
            // Limited to one company: picking year 12 in company 3 sets A_Year to 12 where Co_Id
            // is 3 and leaves the other companies' rows alone.
            q.setSqlText(uR"sql(UPDATE Active_Year SET A_Year = :Year_Id WHERE Co_Id = :Co_Id)sql"_s);
            q.setParam(u"Year_Id"_s, yearId);
            q.setParam(u"Co_Id"_s, coId);
            q.execSql();
        }
    } catch (const std::exception& e) {
        LogFormError(objectName(), e);
        ShowInfoMessage(kServerError);
        return;
    }
    RefreshMainForm();
    ShowInfoMessage(u"اتصال به سال مالي "_s + sall + u" به درستي انجام شد"_s);
    m_mayClose = true;
    accept();
}

void TFSelect_Company::RefuseClose()
{
    ShowInfoMessage(onCompanyPage()
                        ? u"قبل از خروج براي به وجود نيامدن مشکل ، بايد به شرکت متصل شويد"_s
                        : u"قبل از خروج براي به وجود نيامدن مشکل ، بايد به يک سال مالي متصل شويد"_s);
}

void TFSelect_Company::ExitClick()
{
    if (!m_mayClose) {
        RefuseClose();
        return;
    }
    // The base class is named on purpose: a plain reject() would reach the override below, which
    // calls this method again without end.
    QDialog::reject();
}

// QDialog sends Esc here, so the key obeys the same rule as the exit button.
void TFSelect_Company::reject()
{
    ExitClick();
}

void TFSelect_Company::closeEvent(QCloseEvent* event)
{
    if (m_mayClose) {
        // The base handler calls the virtual reject(), which passes through ExitClick and succeeds
        // because the flag is true.
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    RefuseClose();
}
