/*
 * Walks the user through closing a fiscal year and creating or filling the next one, as a stack of
 * pages. Inputs, options and accounts are gathered first, then a server check runs, then an
 * optional backup, then the closing itself. NextYearExists, read when the window is first shown,
 * decides the route: with a next year already registered, the options, backup and final pages are
 * skipped and the transfer page ends the path. The check and the closing are master procedures
 * called through callInBackground, and what they need is kept in the widgets and a few members
 * filled by earlier pages.
 */
#include "UCloseYear.h"

#include "BackgroundWork.h"
#include "BackupSets.h"
#include "UYearConnection.h"

#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "core/data/DatabaseUpgrade.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridExport.h"
#include "server/company/closing/NextYearCreation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace company
{

namespace
{

const QString kCloseYearForm = u"FCloseYear"_s;
const QString kDbErrorText = u"خطا در هنگام انجام عمليات در بانک اطلاعاتي"_s;
const QString kDateMask = u"9999/99/99;_"_s;

// Gives null unless the year's data module exists and is connected, so callers test the result
// before each use. The pointer belongs to FDM1 and must not be kept across TakeDownFDM1.
engine::Connection* yearDb()
{
    return FDM1 && FDM1->MSConnection1 && FDM1->MSConnection1->connected()
               ? &FDM1->MSConnection1->engineConnection()
               : nullptr;
}

engine::Connection* masterDb()
{
    return FDM0 && FDM0->MDB_Connection && FDM0->MDB_Connection->connected()
               ? &FDM0->MDB_Connection->engineConnection()
               : nullptr;
}

// Joins the general database error text, the server's own code and its message, one per line, for
// the message boxes.
QString serverErrorText(const engine::EngineError& e)
{
    return kDbErrorText + u"\r"_s + e.nativeCode() + u"\r"_s + e.serverMessage();
}

QLineEdit* dateBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // With this mask an untouched box returns "//" from text() and not an empty string, so dates
    // have to be tested with IsValidSolarDate and not with isEmpty.
    box->setInputMask(kDateMask);
    return box;
}

QDate gregorianOf(const QString& solar)
{
    // An invalid or half-typed solar date becomes a null QDate, which then goes to the procedure
    // as it is; callers that need a real date must check the text before.
    return IsValidSolarDate(solar) ? SolarStrToDate(solar).date() : QDate();
}

// The answer of a master procedure run off the main thread, or its server error (logged).
struct BackgroundAnswer {
    engine::ProcResult result;
    // Has to be tested before result is read: when it is set, the call did not finish and result
    // is still in its default state.
    std::optional<engine::EngineError> error;
};

// The check and the closing take minutes on a large year: they run on a connection of the engine's own
// on a worker thread while the window stays painted and its bar moves.
BackgroundAnswer callInBackground(const QString& procedure, const engine::Params& params, QProgressBar* bar,
                                  QWidget* busy)
{
    BackgroundAnswer answer;
    engine::Engine* server = FDM0 ? FDM0->server() : nullptr;
    // Without a server the failure is returned as an ordinary error, so callers have just one
    // failure path to handle.
    if (!server) {
        answer.error = engine::EngineError(engine::Phase::Connect, u"No server."_s);
        return answer;
    }
    // A range of 0 to 0 turns the bar into a moving busy indicator, as the procedure reports no
    // percentage. The range goes back to 0..100 and the bar is hidden after both success and a
    // caught server error.
    bar->setRange(0, 0);
    bar->setVisible(true);
    try {
        RunInBackground(
            [&](const WorkProgress&) {
                // The connection is opened inside the worker and dies with this lambda, so it is
                // never shared with the main thread. The lambda holds answer, procedure and params
                // by reference, which relies on RunInBackground not returning before the work has
                // ended.
                auto master = server->connectWithoutSession(engine::kMasterDb);
                answer.result = master->call(procedure, params);
            },
            nullptr, busy);
    } catch (const engine::EngineError& e) {
        LogFormError(kCloseYearForm, e);
        answer.error = e;
    }
    bar->setRange(0, 100);
    bar->setVisible(false);
    return answer;
}

} // namespace

TFCloseYear::TFCloseYear(QWidget* owner) : QWidget(owner)
{
    setObjectName(kCloseYearForm);
    // Closing the window also deletes it, so a pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    root->addWidget(Pages);
    Progress = new QProgressBar(this);
    Progress->setVisible(false);
    root->addWidget(Progress);
    // Ends a page with its main button and an exit button. A null main, as on the error list,
    // leaves just the exit. The stretch added before the row pushes the buttons to the bottom, so
    // it has to be called after the page's other content is in place.
    auto footer = [this](QWidget* page, QVBoxLayout* box, QPushButton* main) {
        auto* row = new QHBoxLayout;
        if (main)
            row->addWidget(main);
        auto* exit = new QPushButton(u"خروج   Esc"_s, page);
        connect(exit, &QPushButton::clicked, this, &QWidget::close);
        row->addWidget(exit);
        row->addStretch();
        box->addStretch();
        box->addLayout(row);
    };

    // First page: "اطلاعات اوليه".
    {
        // Pages are shown by index, so the order of the addWidget calls on Pages must match the
        // page constants such as FirstPage and BackupPage. A page inserted in between shifts the
        // ones after it.
        auto* page = new QWidget(Pages);
        auto* box = new QVBoxLayout(page);
        auto* current = new QGroupBox(u" اطلاعات اختتامیه سال جاری "_s, page);
        auto* cf = new QFormLayout(current);
        E_SH_SANAD = new QLineEdit(current);
        E_SH_SANAD->setObjectName(u"E_SH_SANAD"_s);
        edt_CurrentYear_FinalDate = dateBox(current, u"edt_CurrentYear_FinalDate"_s);
        cf->addRow(u"شماره سند اختتاميه سال جاري :"_s, E_SH_SANAD);
        cf->addRow(u"تاريخ سند اختتاميه:"_s, edt_CurrentYear_FinalDate);
        auto* next = new QGroupBox(u"  اطلاعات مربوط به سال آتی"_s, page);
        auto* nf = new QFormLayout(next);
        cmb_NextYearSal = new QComboBox(next);
        cmb_NextYearSal->setObjectName(u"cmb_NextYearSal"_s);
        B_SH_SANAD = new QLineEdit(u"1"_s, next);
        B_SH_SANAD->setObjectName(u"B_SH_SANAD"_s);
        edt_NextYear_BegindDate = dateBox(next, u"edt_NextYear_BegindDate"_s);
        edt_NextYear_FinalDate = dateBox(next, u"edt_NextYear_FinalDate"_s);
        nf->addRow(u"انتخاب سال آتی :"_s, cmb_NextYearSal);
        nf->addRow(u"شماره سند افتتاحيه سال آتــي :"_s, B_SH_SANAD);
        nf->addRow(u"تاريخ سند افتتاحيه:"_s, edt_NextYear_BegindDate);
        nf->addRow(u"تاريخ سند اختتاميه:"_s, edt_NextYear_FinalDate);
        box->addWidget(current);
        box->addWidget(next);
        auto* go = new QPushButton(u"بعدي"_s, page);
        connect(go, &QPushButton::clicked, this, [this] { CheckYearInputs(); });
        footer(page, box, go);
        connect(cmb_NextYearSal, &QComboBox::currentIndexChanged, this, [this] { NextYearChanged(); });
        Pages->addWidget(page);
    }
    // Options page.
    {
        auto* page = new QWidget(Pages);
        auto* box = new QVBoxLayout(page);
        RG2_NoClose = new QRadioButton(u"ايجاد سال مالي آتي بدون بستن حسابها و انتقال اطلاعات"_s, page);
        RG2_Close = new QRadioButton(u"ايجاد سال مالي آتي و انتقال خودکار مانده حسابها به سال آينده"_s, page);
        // Radio buttons exclude each other within one parent. Adding them to the layout of g2 or
        // g1 moves them from the page into that box, which keeps the two questions independent;
        // updateOptionGroups also relies on that parent to hide a whole group.
        auto* g2 = new QGroupBox(page);
        auto* g2l = new QVBoxLayout(g2);
        g2l->addWidget(RG2_NoClose);
        g2l->addWidget(RG2_Close);
        RG1_All = new QRadioButton(u"انتقال مانده تمامي حسابها و اطلاعات به سال مالي بعد"_s, page);
        RG1_Part = new QRadioButton(u"انتقال قسمتي از حسابها و اطــلاعات به سال مالي بعد"_s, page);
        auto* g1 = new QGroupBox(page);
        g1->setObjectName(u"RzRadioGroup1"_s);
        auto* g1l = new QVBoxLayout(g1);
        g1l->addWidget(RG1_All);
        g1l->addWidget(RG1_Part);
        CB_Mandeh = new QCheckBox(u"انتقال مانده حسابها (دارائي، بدهي و سرمايه) به سال بعد"_s, page);
        CB_Cheqe = new QCheckBox(u"انتقال اسناد دريافنتي و پرداختني به سال مالي بعد"_s, page);
        CB_Mojodi = new QCheckBox(u"انتقال موجودي کالا و انبار به سال مالي بعد"_s, page);
        auto* g3 = new QGroupBox(page);
        g3->setObjectName(u"RzCheckGroup2"_s);
        auto* g3l = new QVBoxLayout(g3);
        for (QCheckBox* c : {CB_Mandeh, CB_Cheqe, CB_Mojodi})
            g3l->addWidget(c);
        box->addWidget(g2);
        box->addWidget(g1);
        box->addWidget(g3);
        RG2_Close->setChecked(true);
        RG1_All->setChecked(true);
        // A change of choice fires toggled twice, once for the button going off and once for the
        // one going on. The test on "on" resets the second question to "all" once per change, so a
        // partial choice does not survive switching the first question back and forth.
        for (QRadioButton* r : {RG2_NoClose, RG2_Close})
            connect(r, &QRadioButton::toggled, this, [this](bool on) {
                if (on)
                    RG1_All->setChecked(true);
                updateOptionGroups();
            });
        for (QRadioButton* r : {RG1_All, RG1_Part})
            connect(r, &QRadioButton::toggled, this, [this] { updateOptionGroups(); });
        auto* go = new QPushButton(u"بعدي"_s, page);
        connect(go, &QPushButton::clicked, this, [this] { OptionsNext(); });
        footer(page, box, go);
        Pages->addWidget(page);
        // The default choices were set before the signals were connected, so the visibility of the
        // groups has to be worked out once by hand.
        updateOptionGroups();
    }
    // Accounts page (read-only).
    {
        auto* page = new QWidget(Pages);
        auto* box = new QVBoxLayout(page);
        auto* f = new QFormLayout;
        // The two pointers are taken by reference because the lambda creates the boxes and stores
        // them in the window's own members.
        auto pair = [page, f](const QString& caption, QLineEdit*& code, QLineEdit*& name) {
            code = new QLineEdit(page);
            name = new QLineEdit(page);
            code->setReadOnly(true);
            name->setReadOnly(true);
            auto* row = new QHBoxLayout;
            row->addWidget(code);
            row->addWidget(name, 2);
            f->addRow(caption, row);
        };
        pair(u"حساب خلاصه سود و زيان :"_s, E_LapCode, E_LapName);
        pair(u"حساب تراز اختتاميه:"_s, E_CloseCode, E_CloseName);
        pair(u"حساب تراز افتتاحيه :"_s, E_OpenCode, E_OpenName);
        CB_ArzeshKind = new QComboBox(page);
        // The order of these items must follow the letters "AFLP" in fillAccounts, which picks the
        // item by the letter's position.
        CB_ArzeshKind->addItems({u"ميانگين"_s, u"FIFO"_s, u"LIFO"_s, u"آخرین قیمت خرید"_s});
        CB_ArzeshKind->setEnabled(false);
        f->addRow(u"نوع ارزش گذاري کالا ها:"_s, CB_ArzeshKind);
        box->addLayout(f);
        BtnTest = new QPushButton(u"تست صحت اطلاعات براي بستن سال مالي"_s, page);
        connect(BtnTest, &QPushButton::clicked, this, [this] { CheckYearAccounts(); });
        footer(page, box, BtnTest);
        Pages->addWidget(page);
    }
    // Error list.
    {
        auto* page = new QWidget(Pages);
        auto* box = new QVBoxLayout(page);
        box->addWidget(new QLabel(
            u"لیست خطاهای موجود (برای بسته شدن سال مالی ابتدا باید خطاهای ذیل را رفع نمایید)"_s, page));
        ErrorGrid = new QTableView(page);
        ErrorGrid->setObjectName(u"ErrorGrid"_s);
        // The first three columns come from the check's result rows and RunYearCheck appends the
        // fourth, the detail text. Column 1 must stay the error number, since the click handler
        // below converts it to the number it passes on.
        ErrorRows = new QStandardItemModel(0, 4, ErrorGrid);
        ErrorRows->setHorizontalHeaderLabels({u"ردیف"_s, u"شماره خطا"_s, u"شرح خطا"_s, QString()});
        ErrorGrid->setModel(ErrorRows);
        ErrorGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The button column opens the row's detail page.
        connect(ErrorGrid, &QTableView::clicked, this, [this](const QModelIndex& index) {
            if (index.column() == 3)
                ShowYearCheckError(ErrorRows->item(index.row(), 1)->text().toInt());
        });
        ErrorGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
        box->addWidget(ErrorGrid, 1);
        auto* refresh = new QPushButton(u"تست مجدد"_s, page);
        connect(refresh, &QPushButton::clicked, this, [this] { CheckYearAccounts(); });
        auto* exportBtn = new QPushButton(u"استخراج"_s, page);
        auto* menu = new QMenu(exportBtn);
        for (const auto format : {gridkit::GridExportFormat::Spreadsheet, gridkit::GridExportFormat::Html,
                                  gridkit::GridExportFormat::Text, gridkit::GridExportFormat::Xml})
            menu->addAction(gridkit::gridExportCaption(format), this, [this, format] {
                gridkit::exportGridInteractive(*ErrorGrid, format,
                                               u" گزارش  "_s + gridkit::gridExportCaption(format),
                                               kCloseYearForm, this);
            });
        exportBtn->setMenu(menu);
        auto* row = new QHBoxLayout;
        row->addWidget(refresh);
        row->addWidget(exportBtn);
        row->addStretch();
        box->addLayout(row);
        footer(page, box, nullptr);
        Pages->addWidget(page);
    }
    // Backup page.
    {
        auto* page = new QWidget(Pages);
        auto* box = new QVBoxLayout(page);
        box->addWidget(
            new QLabel(u"پشتيبان گيري از اطلاعات موجود قبل از بستن سال و ايجاد سال مالي جديد"_s, page));
        BtnBackup = new QPushButton(u"پشتيبان گيري از اطلاعات"_s, page);
        connect(BtnBackup, &QPushButton::clicked, this, [this] { BackupBeforeClosing(); });
        auto* skip = new QPushButton(u"ادامه عمليات بدون تهيه پشتيان"_s, page);
        connect(skip, &QPushButton::clicked, this, [this] { SkipBackup(); });
        box->addWidget(BtnBackup);
        footer(page, box, skip);
        Pages->addWidget(page);
    }
    // Final and transfer pages.
    for (const auto& [title, caption] :
         {std::pair{u"بستن سال مالي و ايجاد سال مالي جديد"_s, u"بستن سال مالي"_s},
          std::pair{u"انتقال داده ها به سال آتي"_s, u"بستن حسابها و انتقال مانده حسابها به سال آتي"_s}}) {
        // Both pages run the same CloseFiscalYear and differ in their texts alone. What is really
        // done depends on NextYearExists and the options, which CreateNextYear reads. The list
        // order matters: the final page is added before the transfer page.
        auto* page = new QWidget(Pages);
        auto* box = new QVBoxLayout(page);
        box->addWidget(new QLabel(title, page));
        auto* run = new QPushButton(caption, page);
        connect(run, &QPushButton::clicked, this, [this] { CloseFiscalYear(); });
        footer(page, box, run);
        Pages->addWidget(page);
    }
    buildDetailPage();
}

void TFCloseYear::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events also arrive when a window is restored or shown again. The flag makes FormShow
    // run once, so that the user's entries and the current page are not reset.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

int TFCloseYear::currentPage() const
{
    return Pages->currentIndex();
}

QString TFCloseYear::TomorrowText()
{
    return DateToSolarStr(QDate::currentDate().addDays(1));
}

void TFCloseYear::FormShow()
{
    setWindowTitle(u"تست صحت اطلاعات در پایان سال مالی"_s);
    Pages->setCurrentIndex(FirstPage);
    engine::Connection* year = yearDb();
    engine::Connection* master = masterDb();
    // The lowest closing voucher number allowed: with a highest number of 120 it is 123, which
    // leaves room for the three closing vouchers named in the message of CheckYearInputs. In a
    // year without vouchers MAX is null, null + 3 stays null, and COALESCE gives 1.
    if (year)
        SH_SANAD = year->scalar(uR"sql(SELECT COALESCE(MAX(M_Num) + 3, 1) FROM HeadS)sql"_s).toInt();
    E_SH_SANAD->setText(QString::number(SH_SANAD));
    edt_CurrentYear_FinalDate->setText(DateToSolarStr(QDate::currentDate()));
    edt_NextYear_BegindDate->setText(TomorrowText());
    edt_NextYear_FinalDate->setText(EndOfSolarYear(TomorrowText()));

    // Must be set before the rest of this method and before the other pages are used: it selects
    // the fill below, the route through the pages and the transfer flags sent to the server.
    NextYearExists = ActiveYearCloseFlags.testFlag(YearCloseFlag::Create_Next_Year);
    // Adding the first item to an empty combo makes it current and would call NextYearChanged in
    // the middle of the fill, rewriting the next year's dates. Signals stay blocked until the list
    // is complete.
    cmb_NextYearSal->blockSignals(true);
    cmb_NextYearSal->clear();
    if (master && FDM0) {
        const int sall = master
                             ->scalar(uR"sql(SELECT Year_Sall FROM Years WHERE Year_DbNAme = :Db)sql"_s,
                                      {{u"Db"_s, FDM0->AcitveDbName}})
                             .toInt();
        if (NextYearExists) {
            const auto next = master->query(uR"sql(
                SELECT N.Year_Sall, N.Year_BeginDate, N.Year_LastDate, N.Year_DbNAme FROM Years Y
                INNER JOIN Years N ON N.Year_Id = Y.Next_Year_Id WHERE Y.Year_Id = :Y)sql"_s,
                                            {{u"Y"_s, FDM0->Active_Year_Id}});
            // When the flag is set but no linked year is found, the combo stays empty and
            // disabled, and CheckYearInputs then refuses to go on.
            if (!next.isEmpty()) {
                const auto& r = next.rows[0];
                cmb_NextYearSal->addItem(r.value(0).toString());
                edt_NextYear_BegindDate->setText(DateToSolarStr(r.value(1).toDateTime()));
                edt_NextYear_FinalDate->setText(DateToSolarStr(r.value(2).toDateTime()));
                // The closing writes into the next year as this program's schema has it: a next year made
                // by an earlier build is brought to the program's level first.
                QString refusal;
                // Three outcomes: an existing database that cannot be raised shows the refusal,
                // one that is at the program's level is read for its first voucher number, and a
                // database that does not exist is passed over quietly. In the first and last case
                // the opening voucher number keeps its default of 1.
                if (FDM0->server() && FDM0->server()->databaseExists(r.value(3).toString()) &&
                    !BringDatabaseToProgramLevel(*FDM0->server(), r.value(3).toString(),
                                                 engine::DatabaseKind::Year, AutoBackupFolder, &refusal))
                    ShowInfoMessage(refusal);
                else if (FDM0->server() && FDM0->server()->databaseExists(r.value(3).toString())) {
                    // The next year is not the active one, so it is read through a short-lived
                    // connection of its own that ends with this block.
                    auto nextDb = FDM0->server()->connectWithoutSession(r.value(3).toString());
                    const QVariant first = nextDb->scalar(
                        uR"sql(SELECT FirstSanadNum FROM Options ORDER BY RowId LIMIT 1)sql"_s);
                    B_SH_SANAD->setText(first.isNull() ? u"1"_s : first.toString());
                }
            }
            // These values belong to a year that is already registered, so they are shown but
            // locked. The casts give the list a single element type, which the braces need.
            for (QWidget* w : {static_cast<QWidget*>(cmb_NextYearSal), static_cast<QWidget*>(B_SH_SANAD),
                               static_cast<QWidget*>(edt_NextYear_BegindDate),
                               static_cast<QWidget*>(edt_NextYear_FinalDate)})
                w->setEnabled(false);
        } else {
            // The empty first item makes the user choose a year on purpose, as CheckYearInputs
            // rejects an empty choice.
            cmb_NextYearSal->addItem(QString());
            // Offers the eleven years after the active one, leaving out those the company already
            // has. From 1403 the candidates are 1404 to 1414; if 1404 is registered, the list
            // starts at 1405.
            for (int y = sall + 1; y <= sall + 11; ++y)
                if (master
                        ->query(uR"sql(SELECT 1 FROM Years WHERE Co_Id = :Co AND Year_Sall = :S)sql"_s,
                                {{u"Co"_s, FDM0->Active_Co_Id}, {u"S"_s, y}})
                        .isEmpty())
                    cmb_NextYearSal->addItem(QString::number(y));
        }
    }
    cmb_NextYearSal->blockSignals(false);
    E_SH_SANAD->setFocus();
}

void TFCloseYear::NextYearChanged()
{
    const QString y = cmb_NextYearSal->currentText().trimmed();
    // Choosing 1404 proposes 1404/01/01 and the end of that solar year. With no choice, the dates
    // fall back to tomorrow and the end of tomorrow's year, the same defaults FormShow sets.
    if (!y.isEmpty() && y != u"0"_s) {
        edt_NextYear_BegindDate->setText(y + u"/01/01"_s);
        edt_NextYear_FinalDate->setText(EndOfSolarYear(y + u"/01/01"_s));
    } else {
        edt_NextYear_BegindDate->setText(TomorrowText());
        edt_NextYear_FinalDate->setText(EndOfSolarYear(TomorrowText()));
    }
}

bool TFCloseYear::CheckYearInputs()
{
    if (engine::Connection* master = masterDb(); master && FDM0) {
        const auto prev = master->query(uR"sql(
            SELECT Close_TmpAcc, Close_PerAcc FROM Years WHERE Co_Id = :Co AND Next_Year_Id = :Y)sql"_s,
                                        {{u"Co"_s, FDM0->Active_Co_Id}, {u"Y"_s, FDM0->Active_Year_Id}});
        // The year before this one must have both its temporary and its permanent accounts closed.
        // A null flag converts to 0 and counts as not closed. A year with no predecessor gives no
        // row and passes.
        if (!prev.isEmpty() && (prev.rows[0][0].toInt() != 1 || prev.rows[0][1].toInt() != 1)) {
            ShowInfoMessage(u"سال مالی قبل بصورت موقت بسته شده است . امکان ادامه کار وجود ندارد."_s);
            return false;
        }
    }
    const QString next = cmb_NextYearSal->currentText().trimmed();
    if (next.isEmpty() || next == u"0"_s) {
        ShowInfoAndFocus(u"لطفاٌ شماره سال آتی را انتخاب نمایید"_s, cmb_NextYearSal);
        cmb_NextYearSal->showPopup();
        return false;
    }
    if (E_SH_SANAD->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"شماره سند را وارد کنيد!!!"_s, E_SH_SANAD);
        return false;
    }
    // Text that is not a number converts to 0, so it is refused here too whenever SH_SANAD is 1 or
    // more. The box is then put back to the lowest allowed number.
    if (E_SH_SANAD->text().trimmed().toInt() < SH_SANAD) {
        ShowInfoMessage(
            u"در هنگام بستن حسابهاي سال مالي سيستم بصورت پيش فرض سه سندبراي بستن حسابهاي ذيل استفاده مي کند\rسند محاسبه استهلاک دارائي هاي ثابت\rسند بستن حسابهاي موقت\rسند بستن حسابهاي دائم\rلذا شماره مورد نظر شما بايد با مد نظر قراردادن اين سه سند باشد."_s);
        E_SH_SANAD->setText(QString::number(SH_SANAD));
        return false;
    }
    for (QLineEdit* box : {edt_CurrentYear_FinalDate, edt_NextYear_BegindDate})
        if (!IsValidSolarDate(box->text())) {
            ShowInfoMessage(u"يک تاريخ منطقي وارد کنيد؟"_s);
            // The rejected date is replaced by tomorrow and the step ends, so the user sees the
            // new value and has to press the button again.
            box->setText(TomorrowText());
            return false;
        }
    // With an existing next year the options page is skipped, and so is the fill in OptionsNext;
    // the accounts page must therefore be filled here.
    fillAccounts();
    if (AskMessage(
            u"تست صحت اطلاعات باعث می گردد اطلاعات مربوط به عملیات در حال انجام حذف گردد\r\nبنابراین در صورتی که همزمان کاربران دیگر در شبکه در حال انجام فعالیت می باشند\r\nاز این قسمت استفاده ننمایید\r\nآیا مایل به ادامه عملیات می باشید؟"_s,
            MsgWarning, MbYesNo) != MrYes)
        return false;
    // On the route that skips the options page its defaults stay in force: close the year and
    // transfer everything.
    Pages->setCurrentIndex(NextYearExists ? AccountsPage : OptionsPage);
    return true;
}

void TFCloseYear::updateOptionGroups()
{
    const bool close = RG2_Close->isChecked();
    // parentWidget() is the group box around the buttons, so the frame disappears along with its
    // choices.
    RG1_All->parentWidget()->setVisible(close);
    const bool part = close && RG1_Part->isChecked();
    CB_Mandeh->parentWidget()->setVisible(part);
    // Hidden check boxes are cleared, so returning to the partial transfer later starts from
    // nothing ticked and not from an old selection.
    if (!part)
        for (QCheckBox* c : {CB_Mandeh, CB_Cheqe, CB_Mojodi})
            c->setChecked(false);
}

void TFCloseYear::OptionsNext()
{
    fillAccounts();
    // Without closing, CheckYearAccounts skips the server check and moves to the backup page, so
    // the button is not labelled as a test.
    BtnTest->setText(RG2_Close->isChecked() ? u"تست صحت اطلاعات براي بستن سال مالي"_s : u"مرحله بعدي"_s);
    Pages->setCurrentIndex(AccountsPage);
}

TFCloseYear::Transfers TFCloseYear::transfers() const
{
    // The order of the checks matters: not closing means no transfer at all, "all" overrides the
    // three boxes, and the boxes count in the partial case alone. CreateNextYear sets the three
    // flags itself when the next year already exists.
    if (!RG2_Close->isChecked())
        return {};
    if (RG1_All->isChecked())
        return {true, true, true};
    return {CB_Mandeh->isChecked(), CB_Cheqe->isChecked(), CB_Mojodi->isChecked()};
}

void TFCloseYear::fillAccounts()
{
    engine::Connection* year = yearDb();
    if (engine::Connection* master = masterDb(); master && FDM0) {
        const QString kind = master
                                 ->scalar(uR"sql(SELECT Arzesh_Kind FROM Co_Options WHERE Co_Id = :Co)sql"_s,
                                          {{u"Co"_s, FDM0->Active_Co_Id}})
                                 .toString()
                                 .trimmed()
                                 .toUpper();
        // Just the first letter, in upper case, is kept: "fifo" becomes "F". An empty setting
        // counts as "A", the average. Without a master connection the earlier value stays.
        Co_ArzeshKind = kind.isEmpty() ? u"A"_s : kind.left(1);
    }
    // "L" is at position 2 and selects LIFO. An unknown letter gives -1, which qMax turns into the
    // first item; this affects the display alone, as CreateNextYear sends Co_ArzeshKind itself.
    CB_ArzeshKind->setCurrentIndex(qMax(0, u"AFLP"_s.indexOf(Co_ArzeshKind)));
    const std::pair<const char*, std::pair<QLineEdit*, QLineEdit*>> rows[] = {
        {"AccCodeLAP", {E_LapCode, E_LapName}},
        {"TarazeEkhtetami", {E_CloseCode, E_CloseName}},
        {"TarazeEftetahi", {E_OpenCode, E_OpenName}}};
    for (const auto& [column, boxes] : rows) {
        // Boxes are emptied before the query, so an account that is unset, or whose code has no
        // match in Accounting_Code, leaves them blank. CheckYearAccounts depends on that to detect
        // a missing account.
        boxes.first->clear();
        boxes.second->clear();
        if (!year)
            continue;
        // The column is one of the three names above.
        const auto r =
            year->query(u"SELECT A.Acc_Code, A.Acc_Name FROM AutoCode C INNER JOIN Accounting_Code A "
                        u"ON A.Acc_Code = C.%1 ORDER BY C.R_ID LIMIT 1"_s.arg(QLatin1String(column)));
        if (!r.isEmpty()) {
            boxes.first->setText(r.rows[0][0].toString());
            boxes.second->setText(r.rows[0][1].toString());
        }
    }
}

bool TFCloseYear::CheckYearAccounts()
{
    // Read again on each run, so accounts set in the program's options since the page was opened
    // are taken into account. The retest button on the error list comes through here as well.
    fillAccounts();
    if (E_LapCode->text().isEmpty()) {
        ShowInfoMessage(u"حساب خلاصه سود و زيان بايد مشخص باشد آنرا در قسمت تنظيمات برنامه مشخص کنيد!!!"_s);
        return false;
    }
    if (E_CloseCode->text().isEmpty()) {
        ShowInfoMessage(u"حساب تراز اختتاميه بايد مشخص باشد آنرا در قسمت تنظيمات برنامه مشخص کنيد!!!"_s);
        return false;
    }
    if (E_OpenCode->text().isEmpty()) {
        ShowInfoMessage(u"حساب تراز افتتاحيه بايد مشخص باشد آنرا در قسمت تنظيمات برنامه مشخص کنيد!!!"_s);
        return false;
    }
    // Read now, while the year connection is up: CloseFiscalYear takes that connection down before
    // CreateNextYear sends this value.
    if (engine::Connection* year = yearDb())
        FGetAccDCheqe =
            year->scalar(uR"sql(SELECT Acc_Cheqe_Daryafty FROM AutoHesab ORDER BY R_ID LIMIT 1)sql"_s)
                .toString();
    if (RG2_Close->isChecked() || NextYearExists)
        RunYearCheck();
    else
        Pages->setCurrentIndex(BackupPage);
    // True means that the three accounts are present. It does not tell whether the year check ran,
    // was declined or found errors; the current page shows that.
    return true;
}

void TFCloseYear::RunYearCheck()
{
    // Only Yes goes on: the check ends the other workstations' connections.
    if (AskMessage(
            u"در زمان تست صحت داده ها ارتباط سیستمهای کلاینت با سرور قطع میگردد\r\nهمچینین داده های موقت مربوط به صدور فاکتور و دیگر موارد حذف می گردد\r\n\r\nآیا تست صحت اطلاعات انجام گردد؟"_s,
            MsgWarning, MbYesNo) != MrYes)
        return;
    // The temporary invoice and money rows go first, as at start-up.
    if (FDM1 && YearConnectionUp()) {
        try {
            FDM1->CleanTemporaryRows();
        } catch (const engine::EngineError& e) {
            ShowInfoMessage(serverErrorText(e));
            return;
        }
    }
    const BackgroundAnswer outcome =
        callInBackground(u"_CheckOldYearToCloes;1"_s,
                         {{u"OldYear_Db"_s, FDM0 ? FDM0->AcitveDbName : QString()},
                          {u"Close_Year_Date"_s, gregorianOf(edt_CurrentYear_FinalDate->text())}},
                         Progress, Pages);
    if (outcome.error) {
        ShowInfoMessage(serverErrorText(*outcome.error));
        return;
    }
    // A return of -1 means the check found errors, listed in the first result set. Any other value
    // lets the closing go on.
    if (outcome.result.returnValue == -1) {
        // Removes the rows of the previous run but keeps the headers, which clear() would have
        // dropped too.
        ErrorRows->setRowCount(0);
        if (!outcome.result.resultSets.isEmpty())
            for (const auto& row : outcome.result.resultSets.front().rows) {
                QList<QStandardItem*> items;
                for (const QVariant& v : row)
                    items << new QStandardItem(v.toString());
                items << new QStandardItem(u"مشاهده جزییات"_s);
                ErrorRows->appendRow(items);
            }
        Pages->setCurrentIndex(ErrorListPage);
        return;
    }
    // An existing next year goes straight to the transfer page; the backup and final pages belong
    // to the route that creates one.
    if (NextYearExists) {
        Pages->setCurrentIndex(TransferPage);
    } else {
        Pages->setCurrentIndex(BackupPage);
        BtnBackup->setFocus();
    }
}

bool TFCloseYear::BackupBeforeClosing()
{
    engine::Engine* server = FDM0 ? FDM0->server() : nullptr;
    if (!server)
        return false;
    try {
        QDir().mkpath(AutoBackupFolder);
        const QString base =
            backupsets::FreeBaseName(AutoBackupFolder, u"FinalBackup_"_s + FDM0->AcitveDbName, {u"Bak"_s});
        engine::BackupOptions options;
        options.name = u"FinalBackup"_s;
        options.description = u"this is last backup before Close year From "_s + FDM0->Co_A_Year;
        server->backup(FDM0->AcitveDbName, QDir(AutoBackupFolder).filePath(base + u".Bak"_s), options);
    } catch (const engine::EngineError& e) {
        // After a failed backup the user decides. Yes gives up and stays on this page; No moves on
        // to the final page without a backup. Both return false, so the result tells whether a
        // backup was made and not whether the closing continues.
        ShowInfoMessage(serverErrorText(e));
        if (AskMessage(
                u"بروز خطا در هنگام تهيه فايل پشتيبانآيا مايل به انصراف از روند بستن سال مالي و بررسي علت بروز خطا هستيد؟"_s,
                MsgWarning, MbYesNo) == MrYes)
            return false;
        Pages->setCurrentIndex(FinalPage);
        return false;
    }
    ShowInfoMessage(
        u"عمليات تهيه پشتيباني به درستي انجام شد\rفراموش نکنيد فايل پشتيباني خود را در محل محفوضي نگهداري نماييد\r\rفايل پشتيان برنامه در فولدر AutoBack در مسير برنامه ايجاد شده است. "_s);
    Pages->setCurrentIndex(FinalPage);
    return true;
}

void TFCloseYear::SkipBackup()
{
    Pages->setCurrentIndex(FinalPage);
}

bool TFCloseYear::CreateNextYear()
{
    const Transfers t = transfers();
    // Runs with the year's data modules already taken down, so every value comes from widgets and
    // members filled earlier, and FDM0 must still be alive to supply the server. An existing next
    // year forces the closing and all three transfers on. Creating a year without closing sends
    // false for all four.
    const bool all = NextYearExists || RG2_Close->isChecked();
    const engine::Params params{
        {u"WithCloseOldYear"_s, all},
        {u"Final_Date"_s, gregorianOf(edt_CurrentYear_FinalDate->text())},
        {u"Final_Arzesh_Kind"_s, Co_ArzeshKind},
        {u"Final_Nu"_s, E_SH_SANAD->text().trimmed().toInt()},
        {u"AccAsnadDaryaftee"_s, FGetAccDCheqe},
        {u"TransMandeh"_s, NextYearExists || t.mandeh},
        {u"TransCheqe"_s, NextYearExists || t.cheqe},
        {u"TransMojodi"_s, NextYearExists || t.mojodi},
        {u"NYear_FDate"_s, QDateTime(gregorianOf(edt_NextYear_BegindDate->text()), QTime(0, 0))},
        {u"NYear_LDate"_s, QDateTime(gregorianOf(edt_NextYear_FinalDate->text()), QTime(0, 0))},
        {u"NYear_BNuSanad"_s, B_SH_SANAD->text().trimmed().toInt()},
        {u"NYear_DBSall"_s, cmb_NextYearSal->currentText().trimmed().toInt()},
        {u"ErrDetailCode"_s, 0}};
    // ErrDetailCode goes in as 0 and comes back as an output value, which is read below when the
    // check has failed.
    const BackgroundAnswer outcome = callInBackground(u"_Create_New_Years;1"_s, params, Progress, Pages);
    if (outcome.error) {
        ShowInfoMessage(serverErrorText(*outcome.error));
        return false;
    }
    // Just kNewYearCreated counts as success. Each other code shows its own reason and returns
    // false, and an unknown code is shown as a number so that it can be reported.
    switch (outcome.result.returnValue) {
    case server::company::kNewYearCreated:
        ShowInfoMessage(u"سال مالي جديد بدرستي ايجاد شد."_s);
        return true;
    case server::company::kNewYearAccountMissing:
        ShowInfoMessage(u"حسابي در سال گذشته وجود دارد که در سال جديد حذف گرديده است"_s);
        return false;
    case server::company::kNewYearDatabaseMissing:
        ShowInfoMessage(u"سال مالي از قبل رجيستر شده است ولي بانک اطلاعاتي مربوط به سال مالي وجود ندارد"_s);
        return false;
    case server::company::kNewYearCheckFailed:
        ShowInfoMessage(u"ايجاد سال مالي جديد با خطا مواجه گرديد"_s);
        ShowInfoMessage(u"بروز خطا در عملیات بستن سال مالی \r\nشماره خطای رخ داده برابر است با : "_s +
                        outcome.result.output(u"ErrDetailCode"_s).toString());
        return false;
    default:
        ShowInfoMessage(u"بروز خطای مدیریت نشده در بسته نشدن سال مالی\r\nReturn_Value : "_s +
                        QString::number(outcome.result.returnValue));
        return false;
    }
}

void TFCloseYear::CloseFiscalYear()
{
    // Both questions come before anything is changed, so a No to either leaves the connections and
    // the window as they were.
    if (AskMessage(u"آيا مطمئن هستيد که سال مالي بسته شود؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    if (AskMessage(
            u"جهت انجام صحيح عمليات بستن سال مالي ابتدا بايد تمامي ارتباط ها از بانک اطلاعاتي قطع گردد \rآيا مايل به قطع ارتباط ها و ادامه عمليات ميباشيد؟"_s,
            MsgConfirmation, MbYesNo) != MrYes)
        return;
    // The program's own year connections have to go before the closing starts, as the question
    // above tells the user. From here until BuildYearConnection, yearDb() must not be relied on.
    TakeDownFDM2();
    TakeDownFDM1();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = CreateNextYear();
    QApplication::restoreOverrideCursor();
    ShowInfoMessage(
        done
            ? u"عمليات بستن سال مالي با موفقيت انجام شد\r\nلطفاً تا پايان انجام عمليات انتقال داده به سال مالي جديد منتظر بمانيد\r\n\r\nبخاطر داشته باشيد که حتماً بعد از ايجاد سال مالي جديد از داده هاي سال\r\nگذشته نسخه پشتيباني تهيه نموده  تا در صورت تعويض سيستم عامل بتوانيد از\r\nآن اسفاده کنيد."_s
            : u"خطا در هنگام بستن سال مالي"_s);
    // Done after failure as well as success, since the year modules were taken down in both cases
    // and the main window needs a working connection again. The active company's properties are
    // read first, then the connection is built, then the main form is refreshed.
    if (FDM0) {
        FDM0->ReadActiveCoProp(-1, -1);
        BuildYearConnection();
        RefreshMainForm();
    }
    // Deletes the window through WA_DeleteOnClose, so nothing that touches its members should be
    // added after this call.
    close();
}

} // namespace company
