/*
 * Lists direct postings of one kind at a time within a solar date range, and lets the user delete,
 * correct, reprint or export them. A kind button or shortcut runs ChooseKind, which checks the
 * view right, stores FormKind and has openList fill MSSabt. The view shows that model through
 * FilterRow's proxy, so view rows must be mapped back before the model is read. Each model row
 * carries its full field map on its first item, and the commands work from the map of the current
 * row. No list is read until a kind is chosen, by button, shortcut or FilterSabt.
 */
#include "UView_DirectInsanad.h"

#include "DirectPostingCommon.h"
#include "VoucherViewsCommon.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/MdiHost.h"
#include "server/accounts/DirectPostings.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

namespace sa = server::accounts;

const QString kViewDirectFormName = u"FView_DirectInsanad"_s;
const QString kViewDirectNoRight = u"کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"_s;
const QString kViewDirectYearClosed = u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\n"
                                      "شما قادر به اصلاح اطلاعات در اين سال مالي نمي باشيد"_s;

// Per kind, in the order of the enumeration: the button, the code, the right, the list's title.
struct ViewDirectKind {
    const char* button;
    const char* code;
    // A pointer to a TAccess member, so viewAllowed reads this kind's set of rights from whatever
    // CurrentAccess holds at that moment.
    AccessToAmaliat TAccess::*right;
    const char* title;
};
// Rows are found by the enumeration's value, so a new kind needs its row at the same place here
// and its digit in the next table. A row left out would still compile and leave null texts and a
// null member pointer, which viewAllowed would then follow.
const ViewDirectKind kViewDirectKinds[TFView_DirectInsanad::kKindCount] = {
    {"هزينه   Ctrl+1", "TH", &TAccess::FR_Direct_Hazineh, "ليست ثبت هاي خودکار هزينه"},
    {"درآمد   Ctrl+2 ", "TD", &TAccess::FR_Direct_Daramad, "ليست ثبت هاي خودکار درآمد"},
    {"اتقال وجه از صندوق به بانک   Ctrl+3", "SB", &TAccess::F_SabtS2B,
     "ليست ثبت هاي خودکار انتقال از صندوق به بانک"},
    {"انتقال وجه از بانک به بانک    Ctrl+5", "BB", &TAccess::F_SabtB2B,
     "ليست ثبت هاي خودکار انتقال از بانک به بانک"},
    {"انتقال وجه از بانک به صندوق   Ctrl+4", "BS", &TAccess::F_SabtB2S,
     "ليست ثبت هاي خودکار انتقال از بانک به صندوق"},
    {"انتقال وجه از صندوق به صندوق    Ctrl+6", "SS", &TAccess::F_SabtS2S,
     "ليست ثبت هاي خودکار انتقال از صندوق به صندوق"},
    {"انتقال وجه بين حسابها    Ctrl+7", "HH", &TAccess::F_SabtH2H,
     "ليست ثبت هاي خودکار انتقال از حساب به حساب"},
};
// The number each button shows (its key), by kind: bank to cash box is Ctrl+4, bank to bank Ctrl+5.
const int kViewDirectKeyDigit[TFView_DirectInsanad::kKindCount] = {1, 2, 3, 5, 4, 6, 7};

// The grid's columns, in order: caption, field.
struct ViewDirectColumn {
    const char* caption;
    const char* field;
};
// The first column matters beyond its text: its item holds the whole field map under FieldsRole.
// D_NU differs in case from the D_Nu of the statement, and openList translates it.
const ViewDirectColumn kViewDirectColumns[] = {
    {"شماره فيش", "D_Nubarge"},   {"شرح", "D_Note"},   {"کارمزد", "Bank_Cost"},
    {"مبلغ", "D_Price"},          {"تاريخ", "D_Date"}, {"حساب بستانکار", "BestanName"},
    {"حساب بدهکار", "BedehName"}, {"سند", "M_Num"},    {"ش.ثبت", "D_NU"},
};
// The columns of the list's statement, each kept with its row.
const char* const kViewDirectFields[] = {"Acc_Bedeh", "Acc_Bestan", "BestanName", "BedehName",   "D_Date",
                                         "D_Price",   "D_Note",     "D_Nubarge",  "Sanad_A_Num", "D_Kind",
                                         "D_Nu",      "M_Num",      "DS_ID",      "Bank_Cost"};
// The row's values the form reads besides the shown ones.
enum ViewDirectRole { FieldsRole = Qt::UserRole + 40 };

QString viewDirectDayStart(const QDateTime& day)
{
    return day.toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// Text that SplitDateText rejects gives an invalid QDateTime, and callers test isValid before
// using the result.
QDateTime viewDirectDay(const QString& solar)
{
    quint16 y = 0, m = 0, d = 0;
    if (!SplitDateText(solar, y, m, d))
        return {};
    return EncodeSolarDate(y, m, d);
}

} // namespace

// connection may be null: openList then leaves the list empty and FilterSabt returns at once.
// Construction wires the widgets and sets the period but reads no postings.
TFView_DirectInsanad::TFView_DirectInsanad(TMSConnection* connection, int userId, QWidget* owner)
    : QWidget(owner), m_connection(connection), m_userId(userId)
{
    setObjectName(kViewDirectFormName);
    setWindowTitle(u"مشاهده و حذف ثبت هاي خودکار"_s);
    // Closing destroys the form, so a pointer kept to it is dead after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);

    auto* root = new QVBoxLayout(this);
    // Two rows of kind buttons: seven in one row clip their captions on a 1366-pixel screen.
    auto* kinds = new QGridLayout;
    // k is the enumeration value, which is not the digit shown. For k = 3 (BB) the digit is 5: the
    // button is named Rz5, stands in row 0, column 3, and answers to Ctrl+5. For k = 4 (BS) it is
    // Rz4 in row 1, column 0, with Ctrl+4.
    for (int k = 0; k < kKindCount; ++k) {
        Rz[k] = new QPushButton(QString::fromUtf8(kViewDirectKinds[k].button), this);
        Rz[k]->setObjectName(u"Rz%1"_s.arg(kViewDirectKeyDigit[k]));
        Rz[k]->setCheckable(true);
        kinds->addWidget(Rz[k], k / 4, k % 4);
        connect(Rz[k], &QPushButton::clicked, this,
                [this, k] { ChooseKind(KindOfFormDirectSabtInSanad(k)); });
        addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + kViewDirectKeyDigit[k])),
                        [this, k] { ChooseKind(KindOfFormDirectSabtInSanad(k)); });
        addFormShortcut(this,
                        QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier,
                                                     Qt::Key(Qt::Key_0 + kViewDirectKeyDigit[k]))),
                        [this, k] { ChooseKind(KindOfFormDirectSabtInSanad(k)); });
    }
    root->addLayout(kinds);
    LTitr = new QLabel(this);
    LTitr->setAlignment(Qt::AlignCenter);
    root->addWidget(LTitr);

    auto* range = new QGroupBox(u" [ تعیین محدوده تاريخ   (F6)  ]"_s, this);
    auto* rangeRow = new QHBoxLayout(range);
    AzTarikh = new QLineEdit(range);
    TaTarikh = new QLineEdit(range);
    for (QLineEdit* box : {AzTarikh, TaTarikh}) {
        // In the mask 9 is a required digit and 0 an optional one, so 1403/05/7 is complete for
        // the mask. While a required digit is missing, QLineEdit does not emit returnPressed, and
        // Enter neither moves on nor reloads.
        box->setInputMask(u"9999/99/00;_"_s);
        box->setLayoutDirection(Qt::LeftToRight);
    }
    rangeRow->addWidget(new QLabel(u"از تاريخ:"_s, range));
    rangeRow->addWidget(AzTarikh);
    rangeRow->addWidget(new QLabel(u"تا تاريخ:"_s, range));
    rangeRow->addWidget(TaTarikh);
    SB_Filter = new QToolButton(range);
    SB_Filter->setText(u"فيلتر"_s);
    SB_Filter->setToolTip(u"فيلتر گذاري = F6"_s);
    rangeRow->addWidget(SB_Filter);
    rangeRow->addStretch();
    root->addWidget(range);

    MSSabt = new QStandardItemModel(0, int(std::size(kViewDirectColumns)), this);
    QStringList captions, keys;
    for (const ViewDirectColumn& c : kViewDirectColumns) {
        captions << QString::fromUtf8(c.caption);
        keys << QString::fromUtf8(c.field);
    }
    MSSabt->setHorizontalHeaderLabels(captions);
    cxGrid1DBTableView1 = new QTableView(this);
    cxGrid1DBTableView1->setModel(MSSabt);
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBTableView1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1DBTableView1->verticalHeader()->hide();
    gridkit::setColumnKeys(*cxGrid1DBTableView1, keys);
    FilterRow = new gridkit::GridFilterRow(*cxGrid1DBTableView1, this);
    root->addWidget(FilterRow);
    root->addWidget(cxGrid1DBTableView1, 1);

    auto* buttons = new QHBoxLayout;
    dxButton1 = new QPushButton(u"حذف    Del"_s, this);
    dxButton4 = new QPushButton(u"اصلاح    F4"_s, this);
    dxButton3 = new QPushButton(u"چاپ مجدد    Ctrl+P"_s, this);
    cxButton1 = new QToolButton(this);
    cxButton1->setText(u"استخراج"_s);
    cxButton1->setToolTip(u"استخراج داده ها"_s);
    cxButton1->setPopupMode(QToolButton::InstantPopup);
    auto* exports = new QMenu(cxButton1);
    for (const auto format : {gridkit::GridExportFormat::Spreadsheet, gridkit::GridExportFormat::Html,
                              gridkit::GridExportFormat::Text, gridkit::GridExportFormat::Xml})
        connect(exports->addAction(gridkit::gridExportCaption(format)), &QAction::triggered, this,
                [this, format] { ExportList(format); });
    cxButton1->setMenu(exports);
    gridkit::makeRoomForMenuArrow(*cxButton1);
    dxButton2 = new QPushButton(u" بازگشت   Esc"_s, this);
    for (QWidget* b : std::initializer_list<QWidget*>{dxButton1, dxButton4, dxButton3, cxButton1, dxButton2})
        buttons->addWidget(b);
    root->addLayout(buttons);

    gridkit::applyCurrentGridStyle(*this);
    gridkit::GridMenuSpec spec;
    spec.formName = kViewDirectFormName;
    spec.gridSuffix = u"cxGrid1"_s;
    spec.proposedName = [this] { return LTitr->text(); };
    gridkit::installGridMenu(*cxGrid1DBTableView1, spec);

    connect(SB_Filter, &QToolButton::clicked, this, &TFView_DirectInsanad::Reload);
    connect(AzTarikh, &QLineEdit::returnPressed, TaTarikh, [this] { TaTarikh->setFocus(); });
    connect(TaTarikh, &QLineEdit::returnPressed, this, &TFView_DirectInsanad::Reload);
    connect(dxButton1, &QPushButton::clicked, this, &TFView_DirectInsanad::dxButton1Click);
    connect(dxButton4, &QPushButton::clicked, this, &TFView_DirectInsanad::dxButton4Click);
    connect(dxButton3, &QPushButton::clicked, this, &TFView_DirectInsanad::dxButton3Click);
    connect(dxButton2, &QPushButton::clicked, this, [this] {
        // In an MDI area the form is the inner widget of a sub-window; closing the sub-window
        // takes the frame along with the page. Standing alone, the form closes itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    addFormShortcut(this, Qt::Key_F6, [this] { Reload(); });
    addFormShortcut(this, QKeySequence(u"Ctrl+P"_s), [this] { dxButton3Click(); });
    addFormShortcut(this, Qt::Key_Escape, [this] { dxButton2->click(); });

    // The period is set at creation rather than at the first show, so a FilterSabt before the show
    // widens a period that already holds dates.
    const QDateTime today = QDateTime(QDate::currentDate(), QTime());
    QDateTime from = FDM1 && FDM1->WorkDateFrom.isValid() ? FDM1->WorkDateFrom : today;
    // The BY setting overrides the work date: with RepAccount_DayAgo at 30 the period starts 30
    // days before today. Otherwise it starts at WorkDateFrom, or today when that is missing or
    // invalid.
    if (CoOptions.RepAccount_BdateKind.trimmed() == u"BY"_s)
        from = today.addDays(-CoOptions.RepAccount_DayAgo);
    AzTarikh->setText(DateToSolarStr(from));
    TaTarikh->setText(DateToSolarStr(today));
    LTitr->setText(windowTitle());
}

// Switches the delete and edit commands together. The key handler looks at the buttons, and the
// two click methods test m_yearOpen again, so a direct call is refused as well.
void TFView_DirectInsanad::setYearOpen(bool open)
{
    m_yearOpen = open;
    dxButton1->setEnabled(open);
    dxButton4->setEnabled(open);
}

QString TFView_DirectInsanad::kindCode(KindOfFormDirectSabtInSanad kind)
{
    return QString::fromLatin1(kViewDirectKinds[kind].code);
}

// Knows one code, PV, that has no button on this form. An unlisted code gives an empty text;
// surrounding blanks are dropped before the lookup.
QString TFView_DirectInsanad::activityText(const QString& code)
{
    static const QHash<QString, QString> texts{
        {u"TH"_s, u" ثبت هزينه"_s},
        {u"TD"_s, u" ثبت درآمد"_s},
        {u"SB"_s, u" واريز وجه از صندوق به بانك"_s},
        {u"BB"_s, u" واريز وجه از بانك به بانك"_s},
        {u"BS"_s, u" واريز وجه از بانك به صندوق"_s},
        {u"HH"_s, u" انتقال وجه از يك حساب به حساب ديگر"_s},
        {u"SS"_s, u" واريز وجه از صندوق به صندوق"_s},
        {u"PV"_s, u" اسناد مربوط به دريافت وجوه از صندوقداران"_s},
    };
    return texts.value(code.trimmed());
}

bool TFView_DirectInsanad::viewAllowed(KindOfFormDirectSabtInSanad kind, int right) const
{
    return (CurrentAccess.*(kViewDirectKinds[kind].right)).contains(TypeAmaliat(right));
}

// Returns false, with list and FormKind unchanged, if the user may not view the kind. On success
// the first row becomes current, since 0 asks openList for no particular posting.
bool TFView_DirectInsanad::ChooseKind(KindOfFormDirectSabtInSanad kind)
{
    if (!viewAllowed(kind, int(TypeAmaliat::FA_View))) {
        ShowInfoMessage(kViewDirectNoRight);
        // A click has already toggled the checkable button, so the marks are put back to the kind
        // still listed, or all off when none was chosen yet.
        for (int k = 0; k < kKindCount; ++k)
            Rz[k]->setChecked(m_kindChosen && k == FormKind);
        return false;
    }
    FormKind = kind;
    m_kindChosen = true;
    // Also re-checks the button of the kind already shown, which a second click would have
    // switched off.
    for (int k = 0; k < kKindCount; ++k)
        Rz[k]->setChecked(k == kind);
    LTitr->setText(QString::fromUtf8(kViewDirectKinds[kind].title));
    openList(0);
    return true;
}

// Passes through ChooseKind, so the view right is tested again and the current row returns to the
// first. Does nothing before a kind is chosen.
void TFView_DirectInsanad::Reload()
{
    if (m_kindChosen)
        ChooseKind(FormKind);
}

// Rebuilds MSSabt for FormKind, which the caller must have set, and the period; then makes the
// posting currentDsId current, or the first row if it is not listed. The left joins keep a posting
// whose accounts or voucher are not found, with those cells empty.
void TFView_DirectInsanad::openList(qint64 currentDsId)
{
    const QDateTime from = viewDirectDay(AzTarikh->text());
    // The upper bound sent is the day after To and is exclusive: with To at 2024-07-31 00:00:00 it
    // is 2024-08-01 00:00:00, so a posting of 18:40 on the 31st is listed.
    const QDateTime to = viewDirectDay(TaTarikh->text());
    // Cleared before the dates are tested, so an invalid date shows an empty list instead of rows
    // from another period.
    MSSabt->removeRows(0, MSSabt->rowCount());
    if (!m_connection || !from.isValid() || !to.isValid())
        return;
    // Whole days: a posting dated on the To day at any hour is in.
    const auto rows =
        m_connection->engineConnection().query(uR"sql(
        SELECT D.Acc_Bedeh, D.Acc_Bestan, LTRIM(C.Acc_Name) AS BestanName, LTRIM(B.Acc_Name) AS BedehName,
               D.D_Date, D.D_Price, D.D_Note, D.D_Nubarge, D.Sanad_A_Num, D.D_Kind, D.D_Nu, H.M_Num, D.DS_ID,
               D.Bank_Cost
        FROM DirectInSanad D
        LEFT JOIN Accounting_Code B ON B.Acc_Code = D.Acc_Bedeh
        LEFT JOIN Accounting_Code C ON C.Acc_Code = D.Acc_Bestan
        LEFT JOIN HeadS H ON H.A_Num = D.Sanad_A_Num
        WHERE D.D_Kind = :Kind AND D.D_Date >= :From AND D.D_Date < :AfterTo
        ORDER BY D.DS_ID)sql"_s,
                                               {{u"Kind"_s, kindCode(FormKind)},
                                                {u"From"_s, viewDirectDayStart(from)},
                                                {u"AfterTo"_s, viewDirectDayStart(to.addDays(1))}});
    int current = -1;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // By the names written here: PostgreSQL answers the column names in lower case.
        QVariantMap fields;
        for (const char* name : kViewDirectFields)
            fields.insert(QString::fromLatin1(name), rows.value(r, QString::fromLatin1(name)));
        QList<QStandardItem*> items;
        for (const ViewDirectColumn& col : kViewDirectColumns) {
            const QString field = QString::fromUtf8(col.field);
            // QVariantMap keys are case-sensitive; without this the posting number column, keyed
            // D_NU, would find nothing and stay blank.
            const QVariant v = field == u"D_NU"_s ? fields.value(u"D_Nu"_s) : fields.value(field);
            auto* item = new QStandardItem;
            if (field == u"D_Price"_s || field == u"Bank_Cost"_s) {
                // A null amount stays an empty cell, not a zero. Otherwise the grouped text is for
                // display and MoneyRole keeps the amount itself.
                if (!v.isNull()) {
                    const Currency amount = accounts::moneyOf(v);
                    item->setText(amount.formatGrouped());
                    item->setData(QVariant::fromValue(amount), gridkit::MoneyRole);
                }
            } else if (field == u"D_Date"_s) {
                item->setText(accounts::solarTextOf(v));
            } else {
                item->setText(v.toString());
            }
            items << item;
        }
        items.first()->setData(fields, FieldsRole);
        MSSabt->appendRow(items);
        if (fields.value(u"DS_ID"_s).toLongLong() == currentDsId)
            current = r;
    }
    if (MSSabt->rowCount() > 0) {
        const int sourceRow = current >= 0 ? current : 0;
        // sourceRow counts model rows, while the view needs a proxy index. If the filter hides the
        // wanted row the mapping is invalid and the first visible row is taken; with no visible
        // row that index is invalid too.
        const QModelIndex index = FilterRow->proxy()->mapFromSource(MSSabt->index(sourceRow, 0));
        cxGrid1DBTableView1->setCurrentIndex(index.isValid() ? index
                                                             : cxGrid1DBTableView1->model()->index(0, 0));
    }
}

// Counts the rows the filter leaves, not those in MSSabt.
int TFView_DirectInsanad::rowCount() const
{
    return cxGrid1DBTableView1->model()->rowCount();
}

int TFView_DirectInsanad::sourceRowOf(int viewRow) const
{
    return FilterRow->sourceRow(viewRow);
}

int TFView_DirectInsanad::currentSourceRow() const
{
    const QModelIndex current = cxGrid1DBTableView1->currentIndex();
    if (!current.isValid())
        return -1;
    return sourceRowOf(current.row());
}

// Takes a name from kViewDirectFields, including ones without a column such as DS_ID. No current
// row or an unknown name gives an empty string.
QString TFView_DirectInsanad::rowValue(const QString& field) const
{
    const int row = currentSourceRow();
    if (row < 0)
        return {};
    return MSSabt->item(row, 0)->data(FieldsRole).toMap().value(field).toString();
}

// 0 stands for no current row, because an empty string converts to 0; the commands test for it
// before they act.
qint64 TFView_DirectInsanad::currentDsId() const
{
    return rowValue(u"DS_ID"_s).toLongLong();
}

// Asks the database each time, since the flag is not among the listed fields. NULL counts as not
// sent. m_connection is used unchecked: callers come with the id of a listed row, and openList
// adds rows only when it has a connection.
bool TFView_DirectInsanad::sentToCentre(qint64 dsId) const
{
    return m_connection->engineConnection()
               .scalar(uR"sql(SELECT COALESCE(SDtoCnt, 0) FROM DirectInSanad WHERE DS_ID = :ID)sql"_s,
                       {{u"ID"_s, dsId}})
               .toInt() == 1;
}

// Brings one posting into view from its DS_ID by finding its kind, widening the period and listing
// that kind with the row current. An unknown id, or a kind code absent from the table, leaves the
// form as it was.
void TFView_DirectInsanad::FilterSabt(qint64 dsId)
{
    if (!m_connection)
        return;
    const auto row = m_connection->engineConnection().query(
        uR"sql(SELECT D_Kind, D_Date FROM DirectInSanad WHERE DS_ID = :ID)sql"_s, {{u"ID"_s, dsId}});
    if (row.isEmpty())
        return;
    const QString code = row.rows[0][0].toString().trimmed();
    int kind = -1;
    for (int k = 0; k < kKindCount; ++k)
        if (code == QLatin1String(kViewDirectKinds[k].code))
            kind = k;
    if (kind < 0)
        return;
    // The period grows to hold the posting's date, so its row is listed.
    const QString day = accounts::solarTextOf(row.rows[0][1]);
    // Going through the solar text drops the time of day, so a posting of 18:40 on the To day does
    // not count as later than To. With 1403/05/01 to 1403/05/10 and a posting of 1403/04/20, From
    // becomes 1403/04/20 and To stays.
    const QDateTime date = viewDirectDay(day);
    if (date.isValid()) {
        const QDateTime from = viewDirectDay(AzTarikh->text());
        const QDateTime to = viewDirectDay(TaTarikh->text());
        if (!from.isValid() || date < from)
            AzTarikh->setText(day);
        if (!to.isValid() || date > to)
            TaTarikh->setText(day);
    }
    if (!viewAllowed(KindOfFormDirectSabtInSanad(kind), int(TypeAmaliat::FA_View))) {
        ShowInfoMessage(kViewDirectNoRight);
        return;
    }
    FormKind = KindOfFormDirectSabtInSanad(kind);
    m_kindChosen = true;
    for (int k = 0; k < kKindCount; ++k)
        Rz[k]->setChecked(k == kind);
    LTitr->setText(QString::fromUtf8(kViewDirectKinds[kind].title));
    openList(dsId);
}

// Right, row and open year are checked locally, then the database is asked whether the posting was
// sent. The user is asked last, so a deletion refused by these checks never reaches the question.
void TFView_DirectInsanad::dxButton1Click()
{
    if (!m_kindChosen || !viewAllowed(FormKind, int(TypeAmaliat::FA_Del))) {
        ShowInfoMessage(kViewDirectNoRight);
        return;
    }
    if (rowCount() == 0 || currentDsId() == 0) {
        ShowInfoMessage(u"داده اي براي حذف وجود ندارد"_s);
        return;
    }
    if (!m_yearOpen) {
        ShowInfoMessage(kViewDirectYearClosed);
        return;
    }
    const qint64 dsId = currentDsId();
    if (sentToCentre(dsId)) {
        ShowInfoMessage(accounts::sentPostingDeleteText());
        return;
    }
    if (AskMessage(u"آيا مطمئن به حذف هستيد ؟"_s, MsgWarning, MbYes | MbNo) != MrYes)
        return;
    // Kept in locals because Reload below moves the current row to the first posting, and the
    // activity log still needs the deleted one's kind and number.
    const QString kind = rowValue(u"D_Kind"_s).trimmed();
    const QString number = rowValue(u"D_Nu"_s);
    const auto outcome = CallServer({objectName(),
                                     u"Del_DirectSanad;1"_s,
                                     {{u"D_Kind"_s, kind}, {u"D_Nu"_s, number.toInt()}},
                                     OperationErrorText,
                                     m_connection},
                                    accounts::deleteDirectPostingRefusals());
    if (!outcome.succeeded()) {
        // A server error was logged by the call; the list stays as it was.
        if (!outcome.abandoned && !outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    ShowInfoMessage(u"حذف ثبت مستقيم در سند با موفقيت انجام شد "_s);
    Reload();
    if (FDM1)
        FDM1->SabteUserActivity(m_userId, 3, activityText(kind), number);
}

// Runs the same order of checks as deletion, with the edit right in place of the delete right. It
// does not wait for the editor; the list is read again when this window is next activated.
void TFView_DirectInsanad::dxButton4Click()
{
    if (!m_kindChosen || !viewAllowed(FormKind, int(TypeAmaliat::FA_Edit))) {
        ShowInfoMessage(kViewDirectNoRight);
        return;
    }
    if (rowCount() == 0 || currentDsId() == 0) {
        ShowInfoMessage(u"داده اي براي اصلاح وجود ندارد"_s);
        return;
    }
    if (!m_yearOpen) {
        ShowInfoMessage(kViewDirectYearClosed);
        return;
    }
    if (sentToCentre(currentDsId())) {
        ShowInfoMessage(accounts::sentPostingEditText());
        return;
    }
    // An MDI child of the main form where there is one; the editor frees itself when closed.
    bool hosted = false;
    MdiHost* host = MdiHostHook.published() ? MdiHostHook.call(hosted) : nullptr;
    QWidget* editor =
        CreateFormOrSayUnavailable(u"TFDirectSabteInSanad_NE"_s, host ? host->mainForm() : nullptr);
    if (!editor)
        return;
    if (host)
        host->add(editor);
    // The editor fills its page from these (its own contract); its save replaces the posting.
    const int row = currentSourceRow();
    const QVariantMap fields = MSSabt->item(row, 0)->data(FieldsRole).toMap();
    editor->setWindowTitle(u"اصلاح عمليات حسابداري خودکار"_s);
    // The editor is known here by its registered name alone, so values go over as named
    // properties. setProperty turns an undeclared name into a dynamic property, so these names
    // must match the editor's exactly. Amounts cross as Currency, the date as solar text.
    editor->setProperty("SelectedSanad", fields.value(u"M_Num"_s).toLongLong());
    editor->setProperty("SelectedNu", fields.value(u"D_Nu"_s).toLongLong());
    editor->setProperty("DPrice", QVariant::fromValue(accounts::moneyOf(fields.value(u"D_Price"_s))));
    editor->setProperty("FormKind", int(FormKind));
    for (const char* field : {"Acc_Bedeh", "Acc_Bestan", "BedehName", "BestanName", "D_Note", "D_Nubarge"})
        editor->setProperty(field, fields.value(QString::fromLatin1(field)).toString().trimmed());
    editor->setProperty("D_Date", accounts::solarTextOf(fields.value(u"D_Date"_s)));
    editor->setProperty("Bank_Cost", QVariant::fromValue(accounts::moneyOf(fields.value(u"Bank_Cost"_s))));
    editor->setProperty("DKind", fields.value(u"D_Kind"_s).toString().trimmed());
    editor->setProperty("DNU", fields.value(u"D_Nu"_s).toLongLong());
    editor->setProperty("DS_ID", currentDsId());
    // Must follow the properties, which it loads from, and come before show; the direct connection
    // runs it to the end before the next line.
    QMetaObject::invokeMethod(editor, "LoadPosting", Qt::DirectConnection);
    if (host)
        host->show(editor);
    else
        editor->show();
}

void TFView_DirectInsanad::dxButton3Click()
{
    if (rowCount() == 0 || currentDsId() == 0) {
        ShowInfoMessage(u"داده اي براي چاپ وجود ندارد"_s);
        return;
    }
    accounts::printDirectPosting(m_connection, kindCode(FormKind), currentDsId());
}

bool TFView_DirectInsanad::ExportList(gridkit::GridExportFormat format)
{
    return gridkit::exportGridInteractive(*cxGrid1DBTableView1, format, LTitr->text(), kViewDirectFormName,
                                          this);
}

void TFView_DirectInsanad::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event comes again after a hide; restoring the stored layout once leaves column
    // changes made since then in place.
    if (m_shown)
        return;
    m_shown = true;
    gridkit::restoreGridLayout(*cxGrid1DBTableView1, kViewDirectFormName, u"cxGrid1"_s);
}

// Activation re-reads the list, so corrections made in the editor show.
bool TFView_DirectInsanad::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_kindChosen) {
        // Taken before openList clears the model. Calling openList directly keeps this row
        // current, where ChooseKind would go to the first.
        const qint64 current = currentDsId();
        openList(current);
    }
    return QWidget::event(event);
}

// Sees keys that the focused child left unhandled, so Del inside a date box edits the text and
// does not delete a posting. Both keys stop here even when their button is disabled.
void TFView_DirectInsanad::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        if (dxButton1->isEnabled())
            dxButton1Click();
        return;
    }
    if (event->key() == Qt::Key_F4) {
        if (dxButton4->isEnabled())
            dxButton4Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// With a width of 1000 each button gets 1000 / 4 - 8 = 242; below 192 the floor of 40 takes over.
void TFView_DirectInsanad::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The kind buttons share the width, four to a row.
    const int buttonWidth = qMax(40, width() / 4 - 8);
    for (QPushButton* b : Rz)
        b->setFixedWidth(buttonWidth);
}
