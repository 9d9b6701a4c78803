// The year-closing wizard's detail pages: one per error number of the server's check, each listing the
// rows behind the error in one shared read-only grid and offering the remedies the program can apply.

#include "UCloseYear.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/LinkedDocuments.h"
#include "core/ui/MdiHost.h"
#include "server/pos/PosProcedures.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace company
{

namespace
{

const QString kPagesFormName = u"FCloseYear"_s;
// The row's keys for its button column, kept on the first cell.
constexpr int kKeyRole = Qt::UserRole + 1;

// Answers null unless the data module, its connection object and an open connection are all there;
// && tests them in that order, so no null pointer is followed. The pointer belongs to the data
// module: callers use it for one operation and must not delete it.
engine::Connection* detailYearDb()
{
    return FDM1 && FDM1->MSConnection1 && FDM1->MSConnection1->connected()
               ? &FDM1->MSConnection1->engineConnection()
               : nullptr;
}

// The same test for the master connection, which holds the Years table. Pages -55 and -56 look up
// the active year through it and list nothing when it is null.
engine::Connection* detailMasterDb()
{
    return FDM0 && FDM0->MDB_Connection && FDM0->MDB_Connection->connected()
               ? &FDM0->MDB_Connection->engineConnection()
               : nullptr;
}

// Turns one database value into grid text. A money column holds the raw integer form of Currency,
// so it goes through fromRaw and is formatted; formatting it as a plain number would show the raw
// value instead.
QString cellText(const QVariant& v, bool money)
{
    // A null becomes an empty cell, even in a money column, so a missing amount stays distinct
    // from a stored zero.
    if (v.isNull())
        return {};
    if (money)
        return Currency::fromRaw(v.toLongLong()).toString(-1, true);
    return v.toString();
}

// A main-form action by its name, as its menu entry runs it.
void runMainAction(const QString& name)
{
    bool ok = false;
    // Two answers are kept apart: ok tells whether the call went through, the returned value
    // whether the action was found. The message appears only for a call that went through and
    // answered false; with ok false nothing is said.
    const QVariant found = CallFormOperation(u"RunMainAction"_s, {name}, &ok);
    if (ok && !found.toBool())
        SayFunctionNotAvailable();
}

} // namespace

// Builds the one page that the error numbers with a detail view share. It must run before
// ShowYearCheckError or backToErrorList, because clearDetail and addRemedy use the grid, the
// labels and m_remedyRow without testing them for null.
void TFCloseYear::buildDetailPage()
{
    auto* page = new QWidget(Pages);
    auto* box = new QVBoxLayout(page);
    DetailTitle = new QLabel(page);
    DetailTitle->setObjectName(u"DetailTitle"_s);
    DetailTitle->setWordWrap(true);
    DetailText = new QLabel(page);
    DetailText->setObjectName(u"DetailText"_s);
    DetailText->setWordWrap(true);
    box->addWidget(DetailTitle);
    box->addWidget(DetailText);
    DetailGrid = new QTableView(page);
    DetailGrid->setObjectName(u"DetailGrid"_s);
    // The grid owns the model as its QObject parent. Unbinding it with setModel(nullptr) therefore
    // does not delete it, and clearDetail and bindDetail can empty and fill the same model again
    // and again.
    DetailRows = new QStandardItemModel(DetailGrid);
    DetailGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DetailGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DetailGrid->horizontalHeader()->setStretchLastSection(true);
    // The button column is an ordinary cell in the last column, recognised by position. The
    // m_rowOpens test comes first because on a page without that column the last column is plain
    // data and a click on it must do nothing.
    connect(DetailGrid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (m_rowOpens != RowOpens::Nothing && index.column() == DetailRows->columnCount() - 1)
            OpenDetailRow(index.row());
    });
    box->addWidget(DetailGrid, 1);
    auto* exportBtn = new QPushButton(u"استخراج"_s, page);
    auto* menu = new QMenu(exportBtn);
    // One menu entry per format; format is captured by value because the loop variable is gone by
    // the time an entry is chosen. The export works on DetailGrid itself, so it takes whatever
    // page is bound at that moment.
    for (const auto format : {gridkit::GridExportFormat::Spreadsheet, gridkit::GridExportFormat::Html,
                              gridkit::GridExportFormat::Text, gridkit::GridExportFormat::Xml})
        menu->addAction(gridkit::gridExportCaption(format), this, [this, format] {
            gridkit::exportGridInteractive(*DetailGrid, format,
                                           u" گزارش  "_s + gridkit::gridExportCaption(format), kPagesFormName,
                                           this);
        });
    exportBtn->setMenu(menu);
    auto* row = new QHBoxLayout;
    auto* exit = new QPushButton(u"خروج   Esc"_s, page);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    auto* back = new QPushButton(u"بازگشت به لیست خطاها"_s, page);
    connect(back, &QPushButton::clicked, this, [this] { backToErrorList(); });
    row->addWidget(exit);
    row->addWidget(back);
    // The remedies get a layout of their own, so buttons added later still land between the back
    // button and the stretch, whatever page was shown before.
    m_remedyRow = new QHBoxLayout;
    row->addLayout(m_remedyRow);
    row->addStretch();
    row->addWidget(exportBtn);
    box->addLayout(row);
    // The stacked widget finds pages by position, and the page is shown with
    // setCurrentIndex(DetailPage). It must therefore be added as the eighth page, index 7, after
    // those of the seven earlier Page values.
    Pages->addWidget(page);
}

// Reads the field afresh on each call, so a changed closing date takes effect on the next page
// opened. Text that is not a valid Solar date gives a null QDate, which callers can test with
// isValid().
QDate TFCloseYear::closingDate() const
{
    const QString solar = edt_CurrentYear_FinalDate->text();
    return IsValidSolarDate(solar) ? SolarStrToDate(solar).date() : QDate();
}

// Leaves the detail page: its rows and remedies are dropped, and m_shownError returns to 0, which
// means no error is shown. The rows of the error list itself are left as they are; this does not
// run the server's check again.
void TFCloseYear::backToErrorList()
{
    clearDetail();
    m_shownError = 0;
    setWindowTitle(u"تست صحت اطلاعات در پایان سال مالی"_s);
    Pages->setCurrentIndex(ErrorListPage);
}

// Returns the shared page to a blank state. Each new page must start here, since bindDetail
// appends rows and addRemedy appends buttons: without it the previous error's rows and remedies
// would stay beside the new ones.
void TFCloseYear::clearDetail()
{
    // The grid is unbound while another page's rows are read, so that no stale rows show.
    DetailGrid->setModel(nullptr);
    // Removes the headings and columns along with the rows, so the next page may have a different
    // number of columns. Pages that bind nothing, such as -11 or -18, are left with an unbound
    // grid.
    DetailRows->clear();
    DetailTitle->clear();
    DetailText->clear();
    m_rowOpens = RowOpens::Nothing;
    // A remedy can lead back here while its own button is still delivering the click, so the
    // buttons are deleted later, from the event loop, and not at once. Deletion also takes them
    // out of the layout.
    for (QPushButton* b : std::as_const(m_remedies))
        b->deleteLater();
    // The list is emptied at once, so remedyButton cannot return a button that is waiting for its
    // deletion.
    m_remedies.clear();
}

// Adds one footer button that runs the given action. The action is kept for as long as the button
// lives, so it must capture its values by copy; a reference to a local of ShowYearCheckError would
// dangle by the time of the click.
void TFCloseYear::addRemedy(const QString& caption, std::function<void()> run)
{
    auto* button = new QPushButton(caption, DetailGrid->parentWidget());
    connect(button, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
    m_remedyRow->addWidget(button);
    // The page may be on screen already: a new child is shown only when told.
    button->show();
    m_remedies.append(button);
}

// The caption must match exactly, spaces included: some captions given to addRemedy end in a
// space, and the same text without it finds nothing. With equal captions the first one added is
// returned.
QPushButton* TFCloseYear::remedyButton(const QString& caption) const
{
    for (QPushButton* b : m_remedies)
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Fills the shared grid from a result set whose first captions.size() columns are shown and whose
// further columns are hidden keys. It expects an empty model, so page() has to be called first.
// The numbers in moneyColumns count from 0 among the shown columns.
void TFCloseYear::bindDetail(const QStringList& captions, const engine::ResultSet& rows, RowOpens opens,
                             const QString& openCaption, const QSet<int>& moneyColumns)
{
    m_rowOpens = opens;
    QStringList headers = captions;
    if (opens != RowOpens::Nothing)
        headers << openCaption;
    // The columns are set up before any row, so an empty result still shows its headings, and the
    // click handler's column count includes the button column.
    DetailRows->setColumnCount(int(headers.size()));
    DetailRows->setHorizontalHeaderLabels(headers);
    for (const engine::Row& r : rows.rows) {
        QList<QStandardItem*> items;
        for (int c = 0; c < captions.size(); ++c)
            items << new QStandardItem(cellText(r.value(c), moneyColumns.contains(c)));
        // The columns after the shown ones are the keys the button column opens.
        QVariantList keys;
        // Page -2 has 4 captions and selects 6 columns, so columns 4 and 5, Type_ghabz and
        // NuGhabz, become keys 0 and 1. OpenDetailRow reads them by these positions: a changed
        // SELECT list or caption count must keep the two in step.
        for (qsizetype c = captions.size(); c < r.size(); ++c)
            keys << r[c];
        if (!items.isEmpty())
            items.front()->setData(keys, kKeyRole);
        if (opens != RowOpens::Nothing)
            items << new QStandardItem(openCaption);
        DetailRows->appendRow(items);
    }
    // Bound again only after the last row is in, so the view takes the finished model in one step.
    // clearDetail had unbound it.
    DetailGrid->setModel(DetailRows);
}

// Shows the page of one error number. Without an open year connection it returns before touching
// anything. The usual order in a case is page(), then bindDetail, then addRemedy, because page()
// clears rows and buttons. Numbers -30 and -54 only show a message, and -40 runs its remedy
// directly, so these leave the current page and m_shownError alone.
void TFCloseYear::ShowYearCheckError(int errNum)
{
    engine::Connection* year = detailYearDb();
    if (!year)
        return;
    const QString voucherCaption = u"مشاهده سند"_s;
    const auto page = [&](const QString& title, const QString& text = QString()) {
        clearDetail();
        m_shownError = errNum;
        DetailTitle->setText(title);
        DetailText->setText(text);
        Pages->setCurrentIndex(DetailPage);
    };
    // Shared by -6, -7 and -8. The account code is copied into both buttons, so they keep acting
    // on the account the page was opened for, even if the field on the accounts page changes
    // later.
    const auto accountPage = [&](const QString& title, const QString& code) {
        page(title);
        addRemedy(u"مشاهده دفتر حساب "_s, [code] { CallFormOperation(u"OpenAccountBook"_s, {code, 0}); });
        addRemedy(u"انتقال مانده حساب به سود و زیان تقسیم نشده"_s, [this, code] { TransferBalance(code); });
    };
    // The bound is the day after closing and is compared with >=, so a time of day on the closing
    // date does not count as late. For a closing date of 2024-03-19 it is 2024-03-20: a voucher of
    // the 19th at 23:00 is not listed, one of the 20th at 00:00 is.
    const engine::Params endParam{{u"End"_s, closingDate().addDays(1).toString(u"yyyy-MM-dd"_s)}};
    const QString goodsCheck31 =
        u"در کالاهايي که بايد به سال مالي بعد انتقال داده شود خطايي وجود دارد. \r\n"_s;

    switch (errNum) {
    case -1:
        page(u"اسنادي که قطعي نشده اند"_s);
        // M_Num is selected twice: the first is shown, the last lies beyond the five captions and
        // becomes the key of the voucher button. Vouchers whose two totals add up to zero, such as
        // empty ones, are left out.
        bindDetail({u"شماره سند"_s, u"بدهکار"_s, u"بستانکار"_s, u"تراز"_s, u"مانده تراز"_s},
                   year->query(uR"sql(
            SELECT M_Num, T_BEDEH, T_BESTAN, Balance, T_BEDEH - T_BESTAN AS Mandeh, M_Num
            FROM HeadS WHERE Fiexd = 0 AND T_BEDEH + T_BESTAN <> 0 ORDER BY M_Num DESC)sql"_s),
                   RowOpens::Voucher, voucherCaption, {1, 2, 4});
        addRemedy(u"قطعی کردن تمامی اسناد"_s, [this] { FinaliseAllVouchers(); });
        addRemedy(u"لیست جامع اسناد"_s, [] { runMainAction(u"FixSanad"_s); });
        return;
    case -2:
        page(u"رسيد يا حواله هايي که ثبت نشده اند"_s);
        bindDetail({u"شماره"_s, u"تاريخ"_s, u"شرح"_s, u"نوع"_s},
                   year->query(uR"sql(
            SELECT NuGhabz, HG_ShDate, Note, CASE GH_Kind WHEN 7 THEN :K7 ELSE :K8 END, Type_ghabz, NuGhabz
            FROM H_Ghabz WHERE GH_Kind IN (7, 8) ORDER BY NuGhabz)sql"_s,
                               {{u"K7"_s, u"حواله بدون فاکتور"_s}, {u"K8"_s, u"رسيد بدون فاکتور"_s}}),
                   RowOpens::Note, u"مشاهده"_s, {});
        addRemedy(u"لیست رسید و حواله های قطعی نشده"_s, [] { runMainAction(u"Delete_GhabzAnbar"_s); });
        return;
    case -3:
        page(u"فاکتورهاي موقتي که ثبت نشده اند"_s);
        bindDetail({u"شماره"_s, u"تاريخ"_s, u"نوع"_s, u"شرح"_s, u"جمع فاکتور"_s},
                   year->query(uR"sql(
            SELECT NuDraft, Draft_ShDate,
                CASE D_Type WHEN '0' THEN :T0 WHEN '1' THEN :T1 WHEN '2' THEN :T2 WHEN '3' THEN :T3 END,
                Note, Tot_Price
            FROM H_Draft WHERE D_Kind = '0' ORDER BY NuDraft)sql"_s,
                               {{u"T0"_s, u"فاکتور خريد"_s},
                                {u"T1"_s, u"فاکتور فروش"_s},
                                {u"T2"_s, u"فاکتور برگشت از فروش"_s},
                                {u"T3"_s, u"فاکتور برگشت از خريد"_s}}),
                   RowOpens::Nothing, {}, {4});
        addRemedy(u"لیست فاکتورهای موقت"_s, [] { runMainAction(u"Delete_TmpFactor"_s); });
        addRemedy(u"حذف فاکتور های موقت"_s, [this] { DeleteAllDrafts(); });
        return;
    case -4:
        page(u"سند هايي که تاريخ آنها از تاريخ سند اختتاميه بزرگتر مي باشند"_s);
        bindDetail({u"شماره سند"_s, u"تاريخ"_s, u"بدهکار"_s, u"بستانکار"_s, u"تراز"_s, u"قطعي"_s},
                   year->query(uR"sql(
            SELECT M_Num, PDate(User_Date), T_BEDEH, T_BESTAN, Balance, Fiexd, M_Num
            FROM HeadS WHERE User_Date >= :End ORDER BY M_Num)sql"_s,
                               endParam),
                   RowOpens::Voucher, voucherCaption, {2, 3});
        addRemedy(u"تغییر تاریخ اسناد به قبل از تاریخ بستن حسابها"_s, [this] { RedateVouchers(); });
        return;
    case -5:
    case -14:
    case -15:
        // These three are put right on the accounts page, so no detail page is built. The old
        // detail is still cleared and the number recorded, and the focus goes to the test button,
        // ready for a new test.
        clearDetail();
        m_shownError = errNum;
        Pages->setCurrentIndex(AccountsPage);
        BtnTest->setFocus();
        return;
    case -6:
        // The account fields are filled before their text is read, since the code for the page and
        // its two buttons comes from them. Cases -7 and -8 depend on the same order.
        fillAccounts();
        accountPage(u"حساب سود و زيان داراي مقدار مي باشد"_s, E_LapCode->text());
        return;
    case -7:
        fillAccounts();
        accountPage(u"کد حساب تراز افتتاحيه داراي مقدار مي باشد"_s, E_OpenCode->text());
        return;
    case -8:
        fillAccounts();
        accountPage(u"کد حساب تراز اختتاميه داراي مقدار مي باشد"_s, E_CloseCode->text());
        return;
    case -10:
        page(u"سندهايي که تراز نمي باشند"_s);
        bindDetail({u"شماره سند"_s, u"تاريخ"_s, u"بدهکار"_s, u"بستانکار"_s}, year->query(uR"sql(
            SELECT M_Num, User_FDate, T_BEDEH, T_BESTAN, M_Num
            FROM HeadS WHERE T_BEDEH - T_BESTAN <> 0 ORDER BY M_Num)sql"_s),
                   RowOpens::Voucher, voucherCaption, {2, 3});
        return;
    case -11:
        page(u"اسناد دريافتي"_s);
        return;
    case -12:
        page(u"اسناد پرداختي"_s);
        return;
    case -13:
        page(u"اسناد در جريان وصول"_s);
        return;
    case -16:
        page(u"حقوقهاي ثبت نشده"_s);
        bindDetail({u"کد پرسنل"_s, u"نام پرسنل"_s},
                   year->call(u"P_UnsettledPersonnel;1"_s, {{u"FDate"_s, DateToSolarStr(closingDate())}})
                       .resultSets.value(0),
                   RowOpens::Nothing, {}, {});
        addRemedy(u"تغییر تاریخ اتمام قرارداد "_s, [this] { UpdateContractDates(); });
        return;
    case -17:
        page(u"تطبيق نبودن مانده حسابها با ماهيت آنها"_s);
        // Only accounts of type 2 without child accounts are tested. Status '0' is listed when
        // Bestan exceeds Bedeh, Status '1' in the opposite case. With Bedeh 100 and Bestan 300 a
        // '0' account is listed and a '1' account is not; equal sides are not listed for either.
        bindDetail({u"کد حساب"_s, u"نام حساب"_s, u"بدهکار"_s, u"بستانکار"_s}, year->query(uR"sql(
            SELECT A.Acc_Code, A.Acc_Name, A.Bedeh, A.Bestan, A.Acc_Code FROM Accounting_Code A
            WHERE A.Acc_Type = 2 AND NOT EXISTS (SELECT 1 FROM Accounting_Code C WHERE C.P_Code = A.Acc_Code)
            AND ((A.Status = '0' AND A.Bedeh < A.Bestan) OR (A.Status = '1' AND A.Bedeh > A.Bestan))
            ORDER BY A.Acc_Code)sql"_s),
                   RowOpens::AccountBook, u"مشاهده دفتر حساب"_s, {2, 3});
        return;
    case -18:
        page(u"رفع مغايرت بانکها"_s);
        addRemedy(u"رفع مغایرت تمامی حسابهای بانکی"_s, [this] { ReconcileAllBanks(); });
        return;
    case -19:
        // The fixed-asset register is not in the year database yet: nothing to list.
        page(u"دارايي هاي ثابتي كه استهلاك آنها محاسبه نشده است"_s);
        bindDetail({u"كد دارايي"_s, u"نام"_s, u"بهاي تمام شده"_s, u"ارزش فعلي"_s, u"تعداد روز استهلاك"_s}, {},
                   RowOpens::Nothing, {}, {});
        addRemedy(u"مشاهده لیست دارایی های ثابت"_s, [] { runMainAction(u"Assest"_s); });
        return;
    case -20:
        page(
            u"در اطلاعات شما كالاهايي وجود دارد كه تعداد موجودي آن ها با تعداد خريد و فروش ( عملكرد ) برابري ندارد."_s);
        bindDetail({u"كد كالا"_s, u"باركد"_s, u"نام كالا"_s, u"موجودي واقعي"_s, u"موجودي داراي ثبت سند"_s,
                    u"فعال"_s},
                   year->query(uR"sql(
            SELECT K_Code, Barcode, K_Name1, RealInventory, FixInventory, Active
            FROM KalaId WHERE FixInventory <> RealInventory ORDER BY K_Code)sql"_s),
                   RowOpens::Nothing, {}, {});
        return;
    case -22:
        page(
            u"در اطلاعات شما كالاهايي وجود دارد كه تعداد آن ها بيش از صفر ، ولي ارزش ريالي آن ها  صفر مي باشد."_s);
        bindDetail({u"كد انبار"_s, u"نام انبار"_s, u"كد كالا"_s, u"نام كالا"_s, u"موجودي"_s, u"ریالی ارزش"_s},
                   year->query(uR"sql(
            SELECT I.A_Code, A.A_Name, I.K_Code, K.K_Name1, I.Mojodi, I.Arzesh_FIFO
            FROM Inventory I INNER JOIN KalaId K ON K.K_Code = I.K_Code INNER JOIN AnbarId A ON A.A_Code = I.A_Code
            WHERE I.Mojodi > 0 AND I.Arzesh_FIFO = 0 ORDER BY I.A_Code, I.K_Code)sql"_s),
                   RowOpens::Nothing, {}, {5});
        addRemedy(u"مشاهده کاردکس ریالی کالا"_s, [] { runMainAction(u"RialKardex_Kala"_s); });
        return;
    case -30:
        ShowInfoMessage(u"خظا در انتقال اطلاعات به تمپ"_s);
        return;
    case -31:
        // The check's temporary invoice of the goods carried over is named by the master options; this
        // installation's check fills none, so the page lists nothing.
        page(u"خطا در لیست کالاهای آماده انتقال به سال بعد"_s,
             goodsCheck31 + u"مبلغ و يا تعداد کالا تعيين نشده است"_s);
        bindDetail({u"رج"_s, u"انبار"_s, u"کالا"_s, u"تعداد"_s, u"مبلغ"_s, u"جمع مبلغ"_s},
                   year->query(uR"sql(
            SELECT RowID, A_Code, K_Code, K_Qty1, Price, Sum_Price FROM TmpDFactor
            WHERE Id = :Tmp AND (K_Qty1 = 0 OR Price = 0 OR Sum_Price = 0) ORDER BY RowID)sql"_s,
                               {{u"Tmp"_s, -1}}),
                   RowOpens::Nothing, {}, {4, 5});
        return;
    case -32:
        page(u"خطا در لیست کالاهای آماده انتقال به سال بعد"_s,
             goodsCheck31 + u"طرح و رنگ کالاها با همديگر همخواني ندارند"_s);
        return;
    case -33:
        page(u"خطا در لیست کالاهای آماده انتقال به سال بعد"_s,
             goodsCheck31 + u"سري ساخت و تاريخ توليد و انقضاي کالاها با همديگر همخواني ندارند"_s);
        return;
    case -34:
        page(u"خطا در لیست کالاهای آماده انتقال به سال بعد"_s,
             goodsCheck31 + u"شماره سريال کالا با همديگر همخواني ندارند"_s);
        return;
    case -40:
        // No page and no list: choosing this error runs the deletion straight away.
        DeleteCommissions();
        return;
    case -41:
        // The visit orders are not in the year database yet: nothing to list.
        page(u"لیست دستور ویزیت هایی که هیچ جوابی برای آنها ثبت نشده است"_s);
        bindDetail(
            {u"شماره دستور ویزیت"_s, u"تاریخ دستور ویزیت"_s, u"کد ویزیتور"_s, u"نام ویزیتور"_s, u"نام پدر"_s},
            {}, RowOpens::Nothing, {}, {});
        addRemedy(u"حذف دستور ویزیت"_s, [this] { DeleteVisitOrders(); });
        return;
    case -42:
        page(u"لیست امتیازاتی که برای بازاریاب ثبت شده اند ولی در حساب آنها عمل نشده است."_s);
        return;
    case -43:
        page(u"در سال مالی قبل ، فاکتورهایی وجود دارد که  توسط صندوقدار صادر کننده آن ها تسویه نشده است"_s);
        // The last column is the invoice total: price less the three deductions, plus tax and
        // Tot_Af. With 1000, deductions of 50, 30 and 20, tax 90 and Tot_Af 60 it is 1000 - 100 +
        // 90 + 60 = 1050. The left joins keep an invoice whose cashier or till has no record, with
        // those names blank.
        bindDetail({u"شماره فاکتور"_s, u"تاریخ"_s, u"کد صندوقدار"_s, u"نام صندوقدار"_s, u"نام صندوق"_s,
                    u"کل مبلغ فاکتور"_s},
                   year->query(uR"sql(
            SELECT T.R_Nu, T.R_FDate, T.Cashier_Code, R.Chr_Name || ' ' || R.Chr_Famil, C.Ch_Name,
                T.SumPrice - (T.SumTakhfif + T.UnTakhfif + T.Tot_Ka) + T.Sum_Tax + T.Tot_Af
            FROM H_Tillery T LEFT JOIN Cashier R ON R.Chr_Code = T.Cashier_Code
            LEFT JOIN Cash C ON C.Ch_Code = T.Cash_Code
            WHERE T.Is_Paid = 0 AND T.Cash_Code <> :Main ORDER BY T.R_Nu)sql"_s,
                               {{u"Main"_s, QString::fromLatin1(server::pos::kMainCashCode)}}),
                   RowOpens::Nothing, {}, {5});
        addRemedy(u"تغییر وضعیت تمامی شیفتهای باز به بسته شده"_s, [this] { SettleCounterSales(); });
        return;
    case -51:
        page(u"حسابهايي که گردش بدهکار يا بستانکار آنها کمتر از صفر است"_s);
        bindDetail({u"کد حساب"_s, u"نام حساب"_s}, year->query(uR"sql(
            SELECT Acc_Code, Acc_Name FROM Accounting_Code WHERE Bedeh < 0 OR Bestan < 0 ORDER BY Acc_Code)sql"_s),
                   RowOpens::Nothing, {}, {});
        return;
    case -52:
        page(u"در انبار، برخی از کالاها دارای موجودی کمتر از صفر می باشند"_s);
        // Stock is judged per warehouse, not in total: goods with 10 in one warehouse and -3 in
        // another are listed once, for the second. Goods below zero in several warehouses take one
        // row for each.
        bindDetail({u"كد كالا"_s, u"نام كالا"_s, u"كد انبار"_s, u"نام انبار"_s, u"موجودي"_s},
                   year->query(uR"sql(
            SELECT I.K_Code, K.K_Name1, A.A_Code, A.A_Name, I.Mojodi, I.K_Code
            FROM Inventory I INNER JOIN KalaId K ON K.K_Code = I.K_Code INNER JOIN AnbarId A ON A.A_Code = I.A_Code
            WHERE I.Mojodi < 0 ORDER BY I.K_Code, A.A_Code)sql"_s),
                   RowOpens::Kardex, u"کاردکس کالا"_s, {});
        addRemedy(u"ثبت فاکتور خرید برای اقلام با موجودی کمتر از صفر"_s,
                  [this] { PurchaseForNegativeStock(); });
        return;
    case -54:
        ShowInfoMessage(
            u"سال مالی شما از قبل بسته شده و سال آتی ایجاد شده است ولی \r\nدسترسی به بانک اطلاعاتی سال آتی وجود ندارد \r\n\r\nلطفا برای بررسی و حذف مشکل با پشتیانی تماس بگیرید"_s);
        return;
    case -55: {
        page(
            u"حسابهای شما بصور موقت بسته شده اند ولی\rدر سال مالی جاری حساب هایی وجود دارد که در سال مالی آتی حذف شده اند."_s);
        engine::ResultSet missing;
        engine::Connection* master = detailMasterDb();
        // Joins Years to itself to get from the active year to the database name of the year after
        // it. When no name or no such database is found, the page keeps its headings and lists no
        // accounts.
        const QString nextDb = master && FDM0 ? master
                                                    ->scalar(uR"sql(
                SELECT N.Year_DbNAme FROM Years Y INNER JOIN Years N ON N.Year_Id = Y.Next_Year_Id
                WHERE Y.Year_Id = :Y AND Y.Next_Year_Id > 0)sql"_s,
                                                             {{u"Y"_s, FDM0->Active_Year_Id}})
                                                    .toString()
                                              : QString();
        // The name comes from the master table of registered years, and only opens that database.
        if (!nextDb.isEmpty() && FDM0->server() && FDM0->server()->databaseExists(nextDb)) {
            auto next = FDM0->server()->connectWithoutSession(nextDb);
            // The two years lie in different databases, so they are compared here and not in one
            // query. If this year has 101, 102 and 205 and the next has 101 and 205, only 102 is
            // listed.
            QSet<QString> kept;
            for (const engine::Row& r : next->query(u"SELECT Acc_Code FROM Accounting_Code"_s).rows)
                kept.insert(r.value(0).toString());
            for (const engine::Row& r :
                 year->query(u"SELECT Acc_Code, Acc_Name FROM Accounting_Code ORDER BY Acc_Code"_s).rows)
                if (!kept.contains(r.value(0).toString()))
                    missing.rows.append(r);
        }
        bindDetail({u"کد حساب"_s, u"نام حساب"_s}, missing, RowOpens::Nothing, {}, {});
        return;
    }
    case -56: {
        page(u"لیست عملیاتی که تاریخ آنها خارج از محدوده سال مالی می باشد"_s);
        // Both stay empty when the active year cannot be read, and then the search is skipped and
        // the grid shows headings only. A document dated exactly on the first or last day counts
        // as inside the year.
        QString first, last;
        if (engine::Connection* master = detailMasterDb(); master && FDM0) {
            const engine::ResultSet y = master->query(
                uR"sql(SELECT Year_BeginDate, Year_LastDate FROM Years WHERE Year_Id = :Y)sql"_s,
                {{u"Y"_s, FDM0->Active_Year_Id}});
            if (!y.isEmpty()) {
                first = DateToSolarStr(y.rows[0].value(0).toDateTime());
                last = DateToSolarStr(y.rows[0].value(1).toDateTime());
            }
        }
        engine::ResultSet rows;
        if (!first.isEmpty() && !last.isEmpty()) {
            // Every document table keeps its day as Solar text, which orders as the days do.
            const engine::ResultSet found = year->query(uR"sql(
                SELECT K, Nu, D FROM (
                    SELECT 1 AS K, NuKH AS Nu, KH_Date AS D FROM H_KH WHERE KH_Date < :F OR KH_Date > :L
                    UNION ALL SELECT 2, NuFO, FO_Date FROM H_FO WHERE FO_Date < :F OR FO_Date > :L
                    UNION ALL SELECT 3, NuBKH, BKH_Date FROM H_BKH WHERE BKH_Date < :F OR BKH_Date > :L
                    UNION ALL SELECT 4, NuBFO, BFO_Date FROM H_BFO WHERE BFO_Date < :F OR BFO_Date > :L
                    UNION ALL SELECT 5 + Type_ghabz, NuGhabz, GH_Date FROM H_Ghabz
                        WHERE GH_Kind IN (7, 8) AND (GH_Date < :F OR GH_Date > :L)
                    UNION ALL SELECT 7 + Type_Vajh, Nu_Vajh, ShDate_Vajh FROM H_Vajh
                        WHERE Type_Vajh IN (0, 1) AND (ShDate_Vajh < :F OR ShDate_Vajh > :L)
                ) O ORDER BY K, Nu)sql"_s,
                                                        {{u"F"_s, first}, {u"L"_s, last}});
            // The order must follow the K numbers of the query, which start at 1 while the list
            // starts at 0. A H_Vajh row with Type_Vajh 1 gets K = 7 + 1 = 8 and so takes entry 7,
            // the last caption. A kind added to the query needs its caption at the matching place.
            static const QStringList kinds{
                u"فاکتور خرید"_s,   u"فاکتور فروش"_s,    u"فاکتور برگشت از خرید"_s, u"فاکتور برگشت از فروش"_s,
                u"رسید به انبار"_s, u"حواله از انبار"_s, u"دریافت وجه"_s,           u"پرداخت وجه"_s};
            int rid = 0;
            for (const engine::Row& r : found.rows)
                rows.rows.append({++rid, kinds.value(r.value(0).toInt() - 1), r.value(1), r.value(2)});
        }
        bindDetail({u"ردیف"_s, u"نوع"_s, u"شماره"_s, u"تاریخ"_s}, rows, RowOpens::Nothing, {}, {});
        return;
    }
    default:
        return;
    }
}

// Opens what the button column of one row stands for, using the keys bindDetail stored on the
// first cell. It is public and can be called without a click, so the row is checked first: with no
// rows, item() would return null.
void TFCloseYear::OpenDetailRow(int row)
{
    if (row < 0 || row >= DetailRows->rowCount())
        return;
    const QVariantList keys = DetailRows->item(row, 0)->data(kKeyRole).toList();
    switch (m_rowOpens) {
    case RowOpens::Voucher:
        CallFormOperation(u"ShowVoucherInEditor"_s, {keys.value(0).toInt()});
        break;
    // Key 0 is Type_ghabz and key 1 the note's number. Type 1 passes false as the first argument,
    // every other type true; the number is passed as text.
    case RowOpens::Note:
        // An open editor is taken over for the note, as the page's other openers do.
        documents::OpenWarehouseNoteEditor(keys.value(0).toInt() != 1, keys.value(1).toString(), true);
        break;
    case RowOpens::AccountBook:
        CallFormOperation(u"OpenAccountBook"_s, {keys.value(0).toString(), 0});
        break;
    case RowOpens::Kardex:
        ShowInfoMessage(u"OK"_s);
        runMainAction(u"RepKardexInAllAnbar"_s);
        break;
    case RowOpens::Nothing:
        break;
    }
}

} // namespace company
