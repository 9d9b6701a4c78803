// The voucher editor: its layout, creation, loading, navigation, line filters and orders, finalising and
// closing. The key table and the line commands are USanad_Commands.cpp, the entry panel USanad_Panel.cpp.
#include "USanad.h"
#include "VoucherLineCommands.h"

#include "core/data/ServerCall.h"

#include "VoucherDrillDown.h"
#include "VoucherEditorGrid.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSConnection.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridExport.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridFooter.h"
#include "core/ui/GridKit.h"
#include "core/ui/InputBoxes.h"
#include "server/accounts/VoucherProcedures.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace sa = server::accounts;

namespace accounts
{

// ---- The lines model ---------------------------------------------------------------------------------

const QString kLinesStatement = uR"(
SELECT S.ID, S.Acc_Code, LTRIM(ACC.Acc_Name) AS Acc_Name, S.BEDEH, S.BESTAN, S.NOTE, S.Comment, S.Edit_FLag,
       S.ExpenseCenter, S.Auto_Create, S.Type, S.Act_Code, LN.NuKH, LN.NuFO, LN.NuBKH, LN.NuBFO, LN.NuMoney,
       LN.NuCsc, LN.NuKH_S, LN.NuFO_S, S.tarikh, LN.NuTillery, LN.DS_ID
FROM Sanad S
INNER JOIN Accounting_Code ACC ON S.Acc_Code = ACC.Acc_Code
LEFT JOIN LinkNumber LN ON S.Act_Code = LN.LinkId
WHERE S.Num = :NuSanad &S_Ckind
&S_Order)"_s;

// Shared start of the header queries. It ends with a space after the table name because callers
// append their WHERE or ORDER BY text directly to it; without the space the SQL would run
// together.
const QString kHeaderColumns = uR"sql(
        SELECT A_Num, M_Num, T_BEDEH, T_BESTAN, Balance, Note, Fiexd, AccuntManName, User_Date,
        User_FDate, Tarikh FROM HeadS )sql"_s;

SanadLinesModel::SanadLinesModel(QObject* parent) : QAbstractTableModel(parent) {}

// The order here fixes the model's column numbers, and buildUi hands the same keys to the grid in
// the same order. SelectedRecord has to stay first, because setTicked reports its change on column
// 0. SelectedRecord and SodorKind are not fields of the lines statement: data() makes their cells
// itself. A key added here for a stored value must match a field name of that statement.
const QVector<std::pair<QString, QString>>& SanadLinesModel::columns()
{
    static const QVector<std::pair<QString, QString>> c = {
        {u"SelectedRecord"_s, u"انتخاب رکورد"_s},
        {u"BESTAN"_s, u"بستانکار"_s},
        {u"BEDEH"_s, u"بدهکار"_s},
        {u"NOTE"_s, u"شرح"_s},
        {u"Acc_Name"_s, u"نام حساب"_s},
        {u"Acc_Code"_s, u"کد حساب"_s},
        {u"Comment"_s, u"توضيح حسابدار"_s},
        {u"NuMoney"_s, u"رسيد وجه"_s},
        {u"NuCsc"_s, u"تغيير حالت چک"_s},
        {u"DS_ID"_s, u"ش.عمليات خودکار"_s},
        {u"NuBFO"_s, u"ب.فروش"_s},
        {u"NuBKH"_s, u"ب.خريد"_s},
        {u"NuFO"_s, u"فروش"_s},
        {u"NuKH"_s, u"خريد"_s},
        {u"NuTillery"_s, u"ف.خرده"_s},
        {u"NuFO_S"_s, u"ف.خدمات"_s},
        {u"NuKH_S"_s, u"خ.خدمات"_s},
        {u"SodorKind"_s, u"نوع صدور"_s},
        {u"tarikh"_s, u"تاريخ درج آرتيکل حسابداري"_s},
        {u"Type"_s, QString()},
        {u"ID"_s, QString()},
    };
    return c;
}

// Replaces the whole content in one reset. Ticks belong to the rows they were set on, so they are
// dropped with them, and the field positions are looked up again because they depend on the result
// set that has just arrived.
void SanadLinesModel::setRows(engine::ResultSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_ticked.clear();
    m_columnIndex.clear();
    // One entry is added per column, in the order of columns(), so data() can go from a column
    // number to a result field without searching by name for every cell painted.
    for (const auto& [key, caption] : columns())
        m_columnIndex << m_rows.columnIndex(key);
    endResetModel();
}

// The row counts in this model, not in the grid. A row taken from the grid has to pass through
// TFSanad::sourceRow first, since the filter row can make the two differ.
QVariant SanadLinesModel::value(int row, const QString& field) const
{
    return lineValue(m_rows, row, field);
}

int SanadLinesModel::rowOfId(qint64 id) const
{
    return rowOfLineId(m_rows, id);
}

// The lines form a flat table, so a valid parent, meaning a cell, has no children. The same test
// stands in columnCount.
int SanadLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int SanadLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns().size());
}

QVariant SanadLinesModel::data(const QModelIndex& index, int role) const
{
    // Besides invalid indexes this turns away a row beyond the present result, so the row access
    // at the end of the method stays in range.
    if (!index.isValid() || index.row() >= m_rows.rowCount())
        return {};
    const QString& key = columns()[index.column()].first;
    if (key == u"SelectedRecord") {
        // The tick column answers nothing but the check state, and that only while ticking is
        // switched on; otherwise its cells are blank.
        if (role != Qt::CheckStateRole || !m_tickable)
            return {};
        return isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
    }
    if (key == u"SodorKind") {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        // Only 1 reads as automatic. Anything else, an empty value included, converts to a number
        // other than 1 and reads as manual.
        return value(index.row(), u"Auto_Create"_s).toInt() == 1 ? u"اتوماتيک"_s : u"دستي"_s;
    }
    // A negative position means there is no such field in the result. The cell then gets an empty
    // value but still goes through voucherLineCell, so that function decides the answer for every
    // role of a stored column.
    const int c = m_columnIndex.value(index.column(), -1);
    return voucherLineCell(key, c < 0 ? QVariant() : m_rows.rows[index.row()].value(c), role);
}

// Switching either way starts with no ticks. The full reset makes the view ask again for the flags
// and check boxes of all rows, and it also costs the view its current row, so a caller that needs
// the position has to restore it.
void SanadLinesModel::setTickable(bool on)
{
    beginResetModel();
    m_tickable = on;
    m_ticked.clear();
    endResetModel();
}

// Ticks are kept by line ID and not by row number, so sorting or filtering in the grid cannot move
// a tick to another line.
bool SanadLinesModel::isTicked(int row) const
{
    return m_ticked.contains(value(row, u"ID"_s).toLongLong());
}

// Does nothing while ticking is off or when the row is out of range, so callers may pass a row of
// -1.
void SanadLinesModel::setTicked(int row, bool ticked)
{
    if (!m_tickable || row < 0 || row >= m_rows.rowCount())
        return;
    const qint64 id = value(row, u"ID"_s).toLongLong();
    if (ticked)
        m_ticked.insert(id);
    else
        m_ticked.remove(id);
    // Column 0 is SelectedRecord. Reporting just this cell and this role spares the view a wider
    // repaint.
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

Qt::ItemFlags SanadLinesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_tickable && index.isValid() && columns()[index.column()].first == u"SelectedRecord")
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// The check box is the one thing that can be edited through the model; all other writes are
// refused. Only Qt::Checked ticks the line, any other state clears it.
bool SanadLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !m_tickable || !index.isValid() ||
        columns()[index.column()].first != u"SelectedRecord")
        return false;
    setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant SanadLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columns().size())
        return columns()[section].second;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace accounts

// ---- The editor ----------------------------------------------------------------------------------------

using accounts::kHeaderColumns;
using accounts::kLinesStatement;
using accounts::SanadLinesModel;

namespace
{

// Has to stay above kNewHeadsRefusals, which reads it while being initialised: namespace objects
// of one source file are initialised in the order of their definitions. New_heads uses the same
// text for errors raised by the server.
const QString kNewVoucherFailed = u"خطا در ايجاد سند مورد نظر"_s;

// New_Heads: every refusal reads the same.
const Refusals<> kNewHeadsRefusals{{}, kNewVoucherFailed};

// Sodore_Sanad: a code it does not list (no such voucher) says nothing.
const Refusals<> kFinaliseRefusals{
    {
        {sa::FinaliseEmpty, u"سند مورد نظر خالي مي باشد"_s},
        {sa::FinaliseUnbalanced, u"سند مورد نظر تراز نمي باشد"_s},
        {sa::FinaliseCritical, u"خطا در سيستم(خطاي بحراني) لطفا"_s + u"\""_s + u" با Vexaloom تماس بگيريد"_s},
    },
    {},
    [](int code) { return code == sa::Finalised; },
};

} // namespace

QString TFSanad::NotFoundText()
{
    return u"سند مورد نظر موجود نمي باشد\r\rلطـــفا"_s + u"\""_s + u" شماره ديگري وارد نماييد"_s;
}
QString TFSanad::FinalisedText()
{
    return u"اين سند قطعي شده و غير قابل تغيير است"_s;
}
QString TFSanad::NoEntryRightText()
{
    return u"شما حق ورود داده يا تغيير سند را نداريد"_s;
}
QString TFSanad::FinalNotEditableText()
{
    return u"سند قطعي و غير قابل ويرايش مي باشد"_s;
}
QString TFSanad::NoEditRightText()
{
    return u"براي شما امکان ويرايش سند وجود ندارد"_s;
}

// Builds the window and reads the account level lengths, but loads no voucher. That is left to
// FormCreate, so the opener can still set Act_Type or Act_Type_Mosh between construction and first
// showing. The connection must already be usable here, because the level lengths are read from it
// at once.
TFSanad::TFSanad(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : QWidget(owner), m_connection(connection), m_userCode(userCode)
{
    setObjectName(u"FSanad"_s);
    setWindowTitle(u"ثبت و صدور سند حسابداري"_s);
    setLayoutDirection(Qt::RightToLeft);
    m_lengths = sa::readLevelLengths(db());
    buildUi();
    // Comes after buildUi because it puts the key filter on the child widgets that exist at that
    // moment. A widget created later would not have its keys seen by eventFilter unless it is
    // given the filter separately.
    installKeys();
}

TFSanad::~TFSanad()
{
    // The voucher shown no longer holds renumbering back.
    if (H_M_Num != 0 && m_connection && m_connection->connected())
        RunServerCall({objectName(),
                       u"Hold_Voucher;1"_s,
                       {{u"Form"_s, u"FSanad"_s}, {u"Hold"_s, 0}},
                       OperationErrorText,
                       m_connection});
}

// Follows m_connection without a null test, so everything that queries through it needs a
// connection object. The destructor, which may run without one, tests the pointer itself.
engine::Connection& TFSanad::db() const
{
    return m_connection->engineConnection();
}

// ---- Layout

void TFSanad::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    PageControl = new QStackedWidget(this);
    auto* normal = new QWidget(PageControl);
    normal->setObjectName(u"Tb_Ghate"_s);
    auto* buttons = new QHBoxLayout(normal);
    buttons->setContentsMargins(0, 0, 0, 0);
    BtnReturn = new QPushButton(u"بازگشت  Esc"_s, normal);
    BtnRefresh = new QPushButton(u"بروز رساني  F5"_s, normal);
    BtnFinalise = new QPushButton(u"قطعي کردن   Ctrl+S"_s, normal);
    for (QPushButton* b : {BtnFinalise, BtnRefresh, BtnReturn})
        buttons->addWidget(b);
    buttons->addStretch();
    PageControl->addWidget(normal);
    buildToolPages();
    PageControl->setMaximumHeight(40);
    root->addWidget(PageControl);
    connect(BtnReturn, &QPushButton::clicked, this, [this] { CloseEditor(); });
    // The button takes the same way as the F5 key, so both stay alike when the key's handling
    // changes.
    connect(BtnRefresh, &QPushButton::clicked, this, [this] { FormKeyDown(Qt::Key_F5, Qt::NoModifier); });
    connect(BtnFinalise, &QPushButton::clicked, this, [this] { FinaliseClick(); });

    // The grid exists before the header, whose line search works on it.
    DBGrid1 = new QTableView(this);
    root->addWidget(buildHeader());

    cxHeader1 = accounts::newVoucherSectionBar(this, cxHeader1Section,
                                               {"Ctrl+P = چاپ سند ", "F4 = ويرايش", "F3 = حذف کردن",
                                                "Ctrl+F2 = ثبت آرتيكل مجدد ", "F2 = اضافه کردن"},
                                               [this](int i) { ShortcutSectionClick(i); });
    cxHeader1->setObjectName(u"cxHeader1"_s);
    cxHeader1->layout()->setSpacing(0);
    root->addWidget(cxHeader1);

    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(22);
    DBGrid1->verticalHeader()->hide();
    Lines = new SanadLinesModel(this);
    // The model is set before the filter row, the footer and the column lookups below, which work
    // on the grid's columns. From here on, code that wants the rows as shown asks
    // DBGrid1->model(), while code that wants the loaded lines asks Lines.
    DBGrid1->setModel(Lines);
    QStringList keys;
    for (const auto& [key, caption] : SanadLinesModel::columns())
        keys << key;
    gridkit::setColumnKeys(*DBGrid1, keys);
    FilterRow = new gridkit::GridFilterRow(*DBGrid1, this);
    FilterRow->setToolTip(u"اینجا را کلیک کنید"_s);
    root->addWidget(FilterRow);
    root->addWidget(DBGrid1, 1);
    Footer = new gridkit::GridFooter(*DBGrid1, this);
    Footer->addSum(u"BEDEH"_s, gridkit::SumKind::Money);
    Footer->addSum(u"BESTAN"_s, gridkit::SumKind::Money);
    root->addWidget(Footer);
    for (const char* hidden : {"SelectedRecord", "Type", "ID"})
        gridkit::lockHidden(*DBGrid1, QString::fromLatin1(hidden));
    DBGrid1->setColumnWidth(gridkit::columnOfKey(*DBGrid1, u"NOTE"_s), 220);
    DBGrid1->setColumnWidth(gridkit::columnOfKey(*DBGrid1, u"Acc_Name"_s), 160);
    // The voucher number is passed as a function, so it is read from the number box when it is
    // needed and not fixed at the empty text the box has now.
    accounts::installVoucherLinesGrid(*this, *DBGrid1,
                                      accounts::voucherEditorGrid([this] { return SEdit1->text(); }));
    // A view gets a new selection model when its model is set, so this connection has to come
    // after the setup above. Made earlier, it would listen to an object the grid no longer uses.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrentLinePath(); });
    // A reset clears the selection model without a currentRowChanged signal, so the account path
    // needs this second trigger or it would go on showing the account of a line that is gone.
    connect(Lines, &QAbstractItemModel::modelReset, this, [this] { showCurrentLinePath(); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });

    root->addWidget(buildPanel());
    root->addWidget(buildFooter());
    // Needs ToolsButton, which buildFooter creates, so it cannot move above that call.
    buildToolsMenu();

    for (QLineEdit* ltr : {SEdit1, Edit1})
        ltr->setLayoutDirection(Qt::LeftToRight);
    // The form runs right to left, which would also turn the number, date and amount boxes; they
    // are set back here. The list includes boxes of the entry panel, so buildPanel must have run
    // before.
    for (AmountEdit* ltr : {EdBedeh, EdBestan, edtBedeh, edtBestan, cxCurrencyEdit1})
        ltr->setLayoutDirection(Qt::LeftToRight);
    // The balance display stays hidden until a header is loaded.
    for (QWidget* w :
         {static_cast<QWidget*>(Label8), static_cast<QWidget*>(cxCurrencyEdit1),
          static_cast<QWidget*>(cxLabel1), static_cast<QWidget*>(cxLabel3), static_cast<QWidget*>(cxLabel4)})
        w->hide();
    resize(980, 640);
}

QWidget* TFSanad::buildHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(u"شماره سند :"_s, header));
    SEdit1 = new QLineEdit(header);
    SEdit1->setObjectName(u"SEdit1"_s);
    SEdit1->setMaximumWidth(90);
    row->addWidget(SEdit1);
    BtnPrior = new QToolButton(header);
    BtnPrior->setText(u"<"_s);
    BtnNext = new QToolButton(header);
    BtnNext->setText(u">"_s);
    // The layout runs right to left, so the button added first stands further right. Adding Next
    // before Prior puts > on the right of <, with the arrows pointing outwards.
    row->addWidget(BtnNext);
    row->addWidget(BtnPrior);
    SpeedButton2 = new QToolButton(header);
    SpeedButton2->setText(u"..."_s);
    SpeedButton2->setToolTip(u"جستجوي سند = Ctrl+Space"_s);
    // Hidden until FormCreate finds the editor opened for viewing or editing; New_heads hides it
    // again once it has made a voucher.
    SpeedButton2->hide();
    row->addWidget(SpeedButton2);
    row->addSpacing(12);
    row->addWidget(new QLabel(u"تاريخ سند :"_s, header));
    Edit1 = new QLineEdit(header);
    Edit1->setObjectName(u"Edit1"_s);
    // In this mask 9 demands a digit and 0 merely allows one. With a mask the slashes stay in
    // text() even when no digit is present, so an empty date cannot be told by isEmpty; the
    // methods that use the date ask IsValidSolarDate instead.
    Edit1->setInputMask(u"9999/99/00;_"_s);
    Edit1->setReadOnly(true);
    Edit1->setEnabled(false);
    // Wide enough for the whole date in the frame of a disabled box.
    Edit1->setFixedWidth(Edit1->fontMetrics().horizontalAdvance(u"0000/00/00"_s) + 24);
    row->addWidget(Edit1);
    BtnChangeDate = new QPushButton(u"..."_s, header);
    BtnChangeDate->setToolTip(u"تغيير تاريخ سند"_s);
    BtnChangeDate->setMaximumWidth(30);
    row->addWidget(BtnChangeDate);
    ImgFinal = new QLabel(header);
    ImgFinal->setObjectName(u"ImgFinal"_s);
    ImgBalance = new QLabel(header);
    ImgBalance->setObjectName(u"ImgBalance"_s);
    row->addWidget(ImgFinal);
    row->addWidget(ImgBalance);
    row->addStretch();
    Search = new accounts::VoucherLineSearch(DBGrid1, header);
    row->addWidget(Search);
    connect(BtnNext, &QToolButton::clicked, this, [this] { NextVoucher(); });
    connect(BtnPrior, &QToolButton::clicked, this, [this] { PriorVoucher(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SearchVoucher(); });
    // A changed search text starts the next search afresh.
    connect(Search->EdSearch, &QLineEdit::textChanged, this, [this] { Search->FindVlaueInRecord = false; });
    connect(BtnChangeDate, &QPushButton::clicked, this, [this] { ChangeDateClick(); });
    return header;
}

QWidget* TFSanad::buildFooter()
{
    auto* footer = new QWidget(this);
    auto* grid = new QGridLayout(footer);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(u"مبلغ بدهکار "_s, footer), 0, 0);
    EdBedeh = new AmountEdit(footer);
    EdBedeh->setReadOnly(true);
    grid->addWidget(EdBedeh, 0, 1);
    grid->addWidget(new QLabel(u"مبلغ بستانکار "_s, footer), 0, 2);
    EdBestan = new AmountEdit(footer);
    EdBestan->setReadOnly(true);
    grid->addWidget(EdBestan, 0, 3);
    Label8 = new QLabel(u"مانده تا تراز سند :"_s, footer);
    grid->addWidget(Label8, 0, 4);
    cxCurrencyEdit1 = new AmountEdit(footer);
    cxCurrencyEdit1->setReadOnly(true);
    grid->addWidget(cxCurrencyEdit1, 0, 5);
    cxLabel1 = new QLabel(u"تــــــــراز اسـت"_s, footer);
    cxLabel3 = new QLabel(u"بدهکار +"_s, footer);
    cxLabel4 = new QLabel(u"بستانکار +"_s, footer);
    grid->addWidget(cxLabel1, 0, 6);
    grid->addWidget(cxLabel3, 0, 7);
    grid->addWidget(cxLabel4, 0, 8);
    grid->addWidget(new QLabel(u"شرح سند :"_s, footer), 1, 0);
    cxBlobEdit1 = new QPlainTextEdit(footer);
    cxBlobEdit1->setReadOnly(true);
    cxBlobEdit1->setMaximumHeight(40);
    grid->addWidget(cxBlobEdit1, 1, 1, 1, 4);
    ToolsButton = new QToolButton(footer);
    ToolsButton->setText(u"امکانات سند"_s);
    ToolsButton->setPopupMode(QToolButton::InstantPopup);
    grid->addWidget(ToolsButton, 1, 5);
    auto* path = new QWidget(footer);
    auto* pathRow = new QHBoxLayout(path);
    pathRow->setContentsMargins(0, 0, 0, 0);
    pathRow->addWidget(new QLabel(u"    درختواره حساب   "_s, path));
    // Holds the addresses of the member pointers, so the loop can create each label and store it
    // in its member. The order runs from group down to detail and must match the array in
    // showCurrentLinePath, which fills the labels by position.
    QLabel** labels[4] = {&LbGrohName, &LbKollName, &LbMoeinName, &LbTafzilName};
    const char* marks[4] = {"گ", "ک", "م", "ت"};
    for (int i = 0; i < 4; ++i) {
        pathRow->addWidget(new QLabel(QString::fromUtf8(marks[i]), path));
        *labels[i] = new QLabel(path);
        pathRow->addWidget(*labels[i], 1);
    }
    grid->addWidget(path, 2, 0, 1, 9);
    return footer;
}

void TFSanad::buildToolsMenu()
{
    ToolsMenu = new QMenu(this);
    ToolsButton->setMenu(ToolsMenu);
    gridkit::makeRoomForMenuArrow(*ToolsButton);
    // An action group is exclusive by default, so checking one of the filter items unchecks the
    // other two. SetLineFilter relies on that and sets only the chosen one.
    auto* filters = new QActionGroup(this);
    MenuAllLines = ToolsMenu->addAction(u"تمامي رکوردهاي سند"_s);
    MenuAutoLines = ToolsMenu->addAction(u"فقط رکوردهايي با ثبت خودکار"_s);
    MenuManualLines = ToolsMenu->addAction(u"فقط رکوردهايي با ثبت دستي"_s);
    const std::pair<QAction*, LineFilter> filterItems[] = {
        {MenuAllLines, AllLines}, {MenuAutoLines, AutomaticLines}, {MenuManualLines, ManualLines}};
    for (const auto& [item, filter] : filterItems) {
        item->setCheckable(true);
        filters->addAction(item);
        // The filter is copied into the handler, as the local array is gone when the click comes.
        // The signal is triggered, which setChecked does not emit, so SetLineFilter can check the
        // item without being called again.
        connect(item, &QAction::triggered, this, [this, f = filter] { SetLineFilter(f); });
    }
    MenuAllLines->setChecked(true);
    ToolsMenu->addSeparator();
    accounts::addLineOrderItems(ToolsMenu, this, MenuOrderNature, MenuOrderEntry,
                                [this](bool byEntry) { SetLineOrder(byEntry); });

    ToolsMenu->addSeparator();
    MenuPrint = ToolsMenu->addAction(u"(Ctrl+P)چاپ سند"_s);
    connect(MenuPrint, &QAction::triggered, this, [this] { FormKeyDown(Qt::Key_P, Qt::ControlModifier); });
    accounts::addVoucherExportItems(ToolsMenu->addMenu(u"استخراج داده هاي سند"_s),
                                    accounts::voucherEditorGrid([this] { return SEdit1->text(); }), this,
                                    [this](gridkit::GridExportFormat format) { ExportLines(format); });

    ToolsMenu->addSeparator();
    MenuDescription = ToolsMenu->addAction(u"تنظيم توضيحات سند"_s);
    MenuMerge = ToolsMenu->addAction(u" ادغام داده هاي سند با سند ديگر"_s);
    MenuCopyLines = ToolsMenu->addAction(u"امکان انتخاب آرتيکل جهت کپي داده هاي سند"_s);
    MenuToGrade2 = ToolsMenu->addAction(u"امکان انتخاب آرتيکل جهت انتقال به اسناد جايگزين"_s);
    MenuNewNumbered = ToolsMenu->addAction(u"(Ctrl+N) ايجاد سند حسابداري جديد"_s);
    MenuImport = ToolsMenu->addAction(u"ورود اطلاعات از اکسل"_s);
    // The two mode items show whether their mode is on.
    MenuCopyLines->setCheckable(true);
    MenuToGrade2->setCheckable(true);
    connect(MenuDescription, &QAction::triggered, this, [this] { DescriptionClick(); });
    connect(MenuMerge, &QAction::triggered, this, [this] { MergeClick(); });
    connect(MenuCopyLines, &QAction::triggered, this, [this] { CopyModeClick(); });
    connect(MenuToGrade2, &QAction::triggered, this, [this] { MoveModeClick(); });
    connect(MenuNewNumbered, &QAction::triggered, this, [this] { NewNumberedVoucher(); });
    connect(MenuImport, &QAction::triggered, this, [this] { ImportClick(); });
}

void TFSanad::installKeys()
{
    // The form sees every key first, as the key table works whichever box has the focus.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Keys are offered from the most particular handler to the most general: Shift+S, the panel's
// boxes, the number box, the search box, the grid, and last the key table in FormKeyDown.
// Returning true keeps the key from the widget, so a branch that handles a key must return true or
// the key acts twice. Moving a test changes which handler wins.
bool TFSanad::eventFilter(QObject* watched, QEvent* event)
{
    // The selection waits for the next turn of the event loop, since the box has not yet handled
    // this focus event, and a mouse click that follows it would place the cursor and undo the
    // selection. Naming the box as context drops the call if the box is destroyed first.
    if (event->type() == QEvent::FocusIn && watched == edtNoteHesab && !edtNoteHesab->text().isEmpty())
        QTimer::singleShot(0, edtNoteHesab, [box = edtNoteHesab] { box->selectAll(); });
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad mark is taken off so that a keypad key matches the same entry as its twin on the
    // main keyboard. The untouched modifiers are still used for panelKey and for the keypad plus
    // further down.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // Shift+S of a finalised voucher reaches the form from any box.
    if (key->key() == Qt::Key_S && mods == Qt::ShiftModifier && FormKeyDown(key->key(), mods))
        return true;
    // The boxes' own keys that the key table does not name.
    if (panelKey(watched, key->key(), key->modifiers(), key->text()))
        return true;
    if (watched == SEdit1) {
        // Compared by typed text, so the signs work from the main keyboard and the keypad alike.
        // Selecting the text afterwards lets the next digit replace the number instead of being
        // added to it.
        const QString t = key->text();
        if (t == u"+" || t == u"-") {
            t == u"+" ? NextVoucher() : PriorVoucher();
            SEdit1->selectAll();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down) {
            SEdit1KeyDown(key->key(), mods);
            return true;
        }
        // Swallowed characters do not reach the key table below, which is one reason Shift+S is
        // tested earlier. Ctrl combinations are let through because the key table needs them, and
        // so are keys without printable text, such as Backspace and the arrows.
        if (!t.isEmpty() && t[0].isPrint() && !t[0].isDigit() && !(mods & Qt::ControlModifier))
            return true; // only digits are typed into the number box
    }
    if (watched == Search->EdSearch) {
        // Enter in an empty search box is not taken here and goes on to the key table.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !Search->EdSearch->text().trimmed().isEmpty()) {
            SearchLines(accounts::LineSearchKind::Relative);
            return true;
        }
        if (key->key() == Qt::Key_Up) {
            DBGrid1->setFocus();
            return true;
        }
    }
    // Needs the modifiers with the keypad mark still in them; the stripped copy could not tell
    // this key from the main keyboard's plus.
    if (watched == DBGrid1 && key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier)) {
        DBGrid1DblClick();
        return true;
    }
    if (FormKeyDown(key->key(), mods))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TFSanad::DBGrid1DblClick()
{
    if (!hasLines())
        return;
    accounts::OpenLineDocument(db(), *this,
                               accounts::lineDocumentOf([this](const QString& f) { return currentLine(f); }));
}

// ---- Opening

void TFSanad::FormCreate()
{
    // Runs once, from whichever comes first: Show_Form, LoadVoucherNumber, ShowVoucherNumber or
    // the first show event. It settles the read-only state and the number in SEdit1 but loads
    // nothing; loading is left to the caller.
    if (m_created)
        return;
    m_created = true;
    H_A_Num = 0;
    H_M_Num = 0;
    // Creation step 7's rule covers every way of opening the editor, and nothing is created in such a year.
    m_readOnly =
        FDM0 && (!FDM0->ThisYearIsActive || (ActiveYearCloseFlags.testFlag(YearCloseFlag::Create_Next_Year) &&
                                             ActiveYearCloseFlags.testFlag(YearCloseFlag::Trans_Hesab)));
    const auto last = db().query(kHeaderColumns + u"ORDER BY M_Num DESC LIMIT 1"_s);
    // With no voucher at all a first one is made, whatever the opening mode. If that fails or the
    // year is read-only, the number box stays empty.
    if (last.isEmpty()) {
        if (!m_readOnly) {
            if (const qint64 made = New_heads())
                SEdit1->setText(QString::number(made));
        }
        applyReadOnlyRule();
        return;
    }
    // When viewing, the number box is left alone, because the opener puts its own number there
    // after this returns.
    if (Act_Type_Mosh == u"View") {
        SpeedButton2->show();
        applyReadOnlyRule();
        return;
    }
    qint64 newest = last.value(0, u"M_Num"_s).toLongLong();
    if (Act_Type == u"New_Sanad" && !m_readOnly) {
        // The totals are added, not subtracted: a voucher with 500 debit and 500 credit gives 1000
        // and counts as used, while a difference would give 0 and make it look empty. Only 0 and 0
        // gives 0 for amounts that are not negative, and then that voucher is offered for use
        // instead of a new one.
        const qint64 mandeh =
            last.value(0, u"T_BEDEH"_s).toLongLong() + last.value(0, u"T_BESTAN"_s).toLongLong();
        if (mandeh == 0) {
            ShowInfoMessage(u"آخرين سند شما خالي است.\rبهتر است داده هاي خود را در آن وارد نموده و از آن "
                            "استفاده نماييد"_s);
        } else if (AskMessage(u"آيا مايل به ايجاد سند خالي جديد مي باشد؟\r\nبا انجام اين کار، سندهاي "
                              "حسابداري مر بوط به  عمليات شما در اين سند جديد ذخيره ثبت مي گردد "_s,
                              MsgConfirmation, MbYesNo) == MrYes) {
            // If the user declines or the creation fails, newest keeps the last existing voucher,
            // so the editor still opens on something.
            if (const qint64 made = New_heads())
                newest = made;
        }
    }
    SEdit1->setText(QString::number(newest));
    if (Act_Type == u"Edit_Sanad")
        SpeedButton2->show();
    applyReadOnlyRule();
}

void TFSanad::applyReadOnlyRule()
{
    if (!m_readOnly)
        return;
    // Takes away the tools that add or change lines or make vouchers. LoadHeader sets the date
    // button on every load, so it tests m_readOnly again; without that the first voucher loaded
    // would enable the button once more.
    cxHeader1->setEnabled(false);
    // The import writes lines, so it goes with the other changing tools.
    for (QAction* item :
         {MenuNewNumbered, MenuToGrade2, MenuCopyLines, MenuMerge, MenuDescription, MenuImport})
        item->setVisible(false);
    PNewRecord->setEnabled(false);
    BtnChangeDate->setEnabled(false);
    btnSaveNewArtice->setEnabled(false);
}

void TFSanad::Show_Form()
{
    // FormCreate returns at once if it has already run, so this is valid both as the first call
    // and after ShowVoucherNumber has prepared the number.
    FormCreate();
    if (!m_linesOpen)
        LoadVoucher();
    // Comes after loading, so SetLineOrder finds the lines open and reads them again in the
    // preferred order. If loading failed, it just remembers the order for the next load. A setting
    // other than D or K leaves the order as it is.
    if (CoOptions.Sanad_DefSort == u"D")
        SetLineOrder(true);
    else if (CoOptions.Sanad_DefSort == u"K")
        SetLineOrder(false);
    if (SEdit1->isEnabled())
        SEdit1->setFocus();
    else
        DBGrid1->setFocus();
}

void TFSanad::LoadVoucherNumber(int number)
{
    // On an editor not yet created, the view mode makes FormCreate leave the number box alone and
    // ask nothing about a new voucher.
    if (!m_created) {
        Act_Type_Mosh = u"View"_s;
        FormCreate();
    }
    SEdit1->setText(QString::number(number));
    SEdit1KeyDown(Qt::Key_Return);
}

void TFSanad::ShowVoucherNumber(int number)
{
    if (m_created) {
        LoadVoucherNumber(number);
        return;
    }
    Act_Type_Mosh = u"View"_s;
    FormCreate();
    // Set between the two calls on purpose: FormCreate is done and will not run again, so
    // Show_Form loads this number.
    SEdit1->setText(QString::number(number));
    Show_Form();
}

void TFSanad::FormShow()
{
    accounts::restoreVoucherLinesLayout(*DBGrid1,
                                        accounts::voucherEditorGrid([this] { return SEdit1->text(); }));
}

void TFSanad::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_created)
        FormCreate();
    // A widget gets a show event each time it is shown again, so the flag keeps the saved column
    // layout from being put back over changes made since the first time.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// Asks the server for a new voucher and returns its number, or 0 if none was made. Callers test
// the result as a condition and keep their previous number on 0. It does not load the voucher; the
// number still has to go into SEdit1 and through LoadVoucher.
qint64 TFSanad::New_heads()
{
    const auto outcome =
        CallServer({objectName(),
                    u"New_Heads;1"_s,
                    {{u"Sg_NuSanad"_s, 0}},
                    [](const engine::EngineError& e) { return ServerErrorText(kNewVoucherFailed, e); },
                    m_connection},
                   kNewHeadsRefusals);
    if (!outcome.succeeded()) {
        // An abandoned call ends without a message; any other failure shows the text worked out
        // for it.
        if (!outcome.abandoned)
            ShowInfoMessage(outcome.text);
        return 0;
    }
    SpeedButton2->hide();
    // The procedure answers the number it gave: another workstation may have made a later one meanwhile.
    return outcome.output(u"M_Num"_s).toLongLong();
}

// ---- Loading

void TFSanad::SEdit1KeyDown(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        LoadVoucher();
    else if (key == Qt::Key_Down)
        DBGrid1->setFocus();
}

// Loads the voucher whose number stands in SEdit1, header first, then lines. Text that is no
// number, such as an empty box or 12a, never reaches the database and gets the same message as a
// number that does not exist.
bool TFSanad::LoadVoucher()
{
    bool ok = false;
    const qint64 number = SEdit1->text().trimmed().toLongLong(&ok);
    if (!ok || !LoadHeader(number)) {
        ShowInfoMessage(NotFoundText());
        // Loading can also be asked for before the form is on screen, where moving the focus has
        // no use.
        if (isVisible())
            SEdit1->setFocus();
        return false;
    }
    // Has to follow LoadHeader, which sets the H_A_Num the lines are selected by.
    RefreshLines();
    return true;
}

bool TFSanad::LoadHeader(qint64 mNum)
{
    Search->EdSearch->clear();
    const auto r = db().query(kHeaderColumns + u"WHERE M_Num = :M"_s, {{u"M"_s, mNum}});
    // Leaves before any member is changed, so after a number that was not found the former
    // voucher, its totals and its lines stay loaded, although the number box shows the new text.
    if (r.isEmpty())
        return false;
    // The two numbers are not interchangeable: A_Num links the header to its lines in Sanad, while
    // M_Num is the number the user types and moves by, and the one finalising sends.
    H_A_Num = r.value(0, u"A_Num"_s).toLongLong();
    H_M_Num = r.value(0, u"M_Num"_s).toLongLong();
    // The shown number holds renumbering back for this connection until another voucher or none is shown.
    RunServerCall({objectName(),
                   u"Hold_Voucher;1"_s,
                   {{u"Form"_s, u"FSanad"_s}, {u"M_Num"_s, H_M_Num}, {u"Hold"_s, 1}},
                   OperationErrorText,
                   m_connection});
    Fixed = CheckBox2 = r.value(0, u"Fiexd"_s).toInt() == 1;
    CheckBox1 = r.value(0, u"Balance"_s).toInt() == 1;
    // The date stored as text is preferred. Only when it is blank is it worked out from User_Date,
    // which must then carry date and time in the pattern given.
    QString date = r.value(0, u"User_FDate"_s).toString().trimmed();
    if (date.isEmpty())
        date = DateToSolarStr(
            QDateTime::fromString(r.value(0, u"User_Date"_s).toString(), u"yyyy-MM-dd HH:mm:ss"_s));
    Edit1->setText(date);
    const Currency debit = Currency::fromRaw(r.value(0, u"T_BEDEH"_s).toLongLong());
    const Currency credit = Currency::fromRaw(r.value(0, u"T_BESTAN"_s).toLongLong());
    // Kept apart from EdBedeh, because showFilterTotals may replace the amount in that box with
    // the total of some of the lines. FinaliseClick needs the debit of the whole voucher.
    m_headerDebit = debit;
    EdBedeh->setValue(debit);
    EdBestan->setValue(credit);
    cxBlobEdit1->setPlainText(r.value(0, u"Note"_s).toString());
    accounts::ShowVoucherBalance({Label8, cxCurrencyEdit1, cxLabel1, cxLabel3, cxLabel4}, debit, credit);
    BtnChangeDate->setEnabled(!Fixed && !m_readOnly);
    BtnFinalise->setEnabled(!Fixed);
    BtnRefresh->setEnabled(!Fixed);
    ImgBalance->setText(CheckBox1 ? u"تراز"_s : u"غير تراز"_s);
    ImgBalance->setStyleSheet(CheckBox1 ? u"color: green"_s : u"color: red"_s);
    ImgFinal->setText(CheckBox2 ? u"قطعي"_s : u"غير قطعي"_s);
    ImgFinal->setStyleSheet(CheckBox2 ? u"color: navy"_s : u"color: gray"_s);
    // Must stay after the boxes are filled, as it overwrites the two totals with those of the
    // filtered lines. The balance display above keeps describing the whole voucher.
    if (m_lineFilter != AllLines)
        showFilterTotals();
    return true;
}

// Reads the lines again with the present filter and order and puts the cursor back. A given ID
// asks for that line; 0 asks for the line that is current now. If that line is no longer shown, or
// another voucher was loaded, the first line becomes current.
void TFSanad::RefreshLines(qint64 positionOnId)
{
    // Read before setRows, since the model reset takes the current row away. With no current row
    // the empty value converts to 0, meaning nothing to keep.
    const qint64 keep = positionOnId ? positionOnId : currentLine(u"ID"_s).toLongLong();
    TMSQuery q(*m_connection);
    q.setSqlText(kLinesStatement);
    q.setParam(u"NuSanad"_s, H_A_Num);
    // The two macros are put into the statement as SQL text, while the voucher number is bound as
    // a parameter. They should therefore hold fixed fragments like those of SetLineFilter and
    // SetLineOrder, not typed text.
    q.setMacro(u"S_Ckind"_s, m_filter);
    q.setMacro(u"S_Order"_s, m_order);
    q.open();
    // Painting is held until the cursor is back, so the grid does not show the moment without a
    // current row. An early return added before the matching call would leave the grid frozen.
    DBGrid1->setUpdatesEnabled(false);
    Lines->setRows(q.rows());
    m_linesOpen = true;
    if (!keep || !setCurrentLineId(keep)) {
        if (lineCount() > 0)
            DBGrid1->setCurrentIndex(
                DBGrid1->model()->index(0, gridkit::columnOfKey(*DBGrid1, u"Acc_Code"_s)));
    }
    DBGrid1->setUpdatesEnabled(true);
    showCurrentLinePath();
}

// Counts the rows shown after the filter row has done its work, which can be fewer than the
// voucher's lines.
int TFSanad::lineCount() const
{
    return DBGrid1->model() ? DBGrid1->model()->rowCount() : 0;
}

int TFSanad::sourceRow(int viewRow) const
{
    return FilterRow ? FilterRow->sourceRow(viewRow) : viewRow;
}

// Gives an empty value when no row is current. Callers convert it directly, so they get 0 for a
// number and an empty string for text.
QVariant TFSanad::currentLine(const QString& field) const
{
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid())
        return {};
    return Lines->value(sourceRow(current.row()), field);
}

// Works in two steps: it finds the line among those loaded, then looks for the shown row that maps
// to it. It returns false if the line is not loaded or is filtered out, and the cursor then stays
// where it was.
bool TFSanad::setCurrentLineId(qint64 id)
{
    const int source = Lines->rowOfId(id);
    if (source < 0)
        return false;
    QAbstractItemModel* shown = DBGrid1->model();
    for (int r = 0; r < shown->rowCount(); ++r)
        if (sourceRow(r) == source) {
            // The account code column is used because the first column, SelectedRecord, is hidden.
            DBGrid1->setCurrentIndex(shown->index(r, gridkit::columnOfKey(*DBGrid1, u"Acc_Code"_s)));
            return true;
        }
    return false;
}

void TFSanad::showCurrentLinePath()
{
    QLabel* const labels[4] = {LbGrohName, LbKollName, LbMoeinName, LbTafzilName};
    const QString code = currentLine(u"Acc_Code"_s).toString().trimmed();
    std::array<QString, 4> path;
    // Without a current line the path stays empty and the four labels are cleared. With one, the
    // lookup goes to the database, so this costs a lookup for each change of the current row.
    if (!code.isEmpty())
        path = accounts::lookupTypedAccount(db(), m_lengths, code, m_userCode).path;
    accounts::ShowAccountPath(labels, path, true);
}

// ---- Navigation

namespace
{

enum class Step { Prior, Next };

} // namespace

// Finds the voucher number to move to, or 0 for staying put. With vouchers 1, 2 and 5, Next from 2
// gives 5, as gaps are skipped. Next from 5 gives 5 again, so the caller reloads it. From 3, which
// does not exist, or from text that is no number, either direction gives 5, the newest. Headers
// with A_Num -1 are left out throughout.
static qint64 neighbour(engine::Connection& db, const QString& text, Step step)
{
    // At most one voucher to move between: nothing happens.
    if (db.scalar(uR"sql(
        SELECT COUNT(*)
        FROM (SELECT A_Num FROM HeadS WHERE A_Num <> -1 LIMIT 2) T)sql"_s)
            .toInt() <= 1)
        return 0;
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    const engine::Params p{{u"M"_s, number}};
    if (ok &&
        db.scalar(uR"sql(SELECT COUNT(*) FROM HeadS WHERE M_Num = :M AND A_Num <> -1)sql"_s, p).toInt() > 0) {
        const QVariant next = db.scalar(step == Step::Next ? uR"sql(
                SELECT M_Num FROM HeadS WHERE A_Num <> -1 AND M_Num > :M
                ORDER BY M_Num LIMIT 1)sql"_s
                                                           : uR"sql(
                                             SELECT M_Num FROM HeadS WHERE A_Num <> -1 AND M_Num < :M
                                             ORDER BY M_Num DESC LIMIT 1)sql"_s,
                                        p);
        // No row on that side means the voucher is the first or the last, and its own number is
        // returned.
        return next.isNull() ? number : next.toLongLong();
    }
    return db.scalar(uR"sql(SELECT M_Num FROM HeadS WHERE A_Num <> -1 ORDER BY M_Num DESC LIMIT 1)sql"_s)
        .toLongLong();
}

void TFSanad::NextVoucher()
{
    if (const qint64 target = neighbour(db(), SEdit1->text(), Step::Next)) {
        SEdit1->setText(QString::number(target));
        LoadVoucher();
    }
}

void TFSanad::PriorVoucher()
{
    if (const qint64 target = neighbour(db(), SEdit1->text(), Step::Prior)) {
        SEdit1->setText(QString::number(target));
        LoadVoucher();
    }
}

// ---- Filters and orders

void TFSanad::SetLineFilter(LineFilter filter)
{
    m_lineFilter = filter;
    // The fragment is appended to a WHERE that already has a condition, hence the leading AND; for
    // all lines it is empty. m_lineFilter must change along with it, because the totals are chosen
    // by that member and not by this text.
    m_filter = filter == AllLines         ? QString()
               : filter == AutomaticLines ? u" AND (S.Auto_Create = 1)"_s
                                          : u" AND (S.Auto_Create = 0)"_s;
    (filter == AllLines         ? MenuAllLines
     : filter == AutomaticLines ? MenuAutoLines
                                : MenuManualLines)
        ->setChecked(true);
    RefreshLines();
    // Skipped while no voucher is loaded. The header is read again because the total boxes may
    // still hold the sums of the former filter.
    if (H_M_Num)
        LoadHeader(H_M_Num); // the whole voucher's totals, or those of the lines shown
}

// Meant for the automatic and manual filters only: anything but AutomaticLines is summed as
// manual, so LoadHeader calls it only when a filter is on. When no line matches, SUM yields nulls,
// which convert to 0.
void TFSanad::showFilterTotals()
{
    const auto r = db().query(uR"sql(
        SELECT SUM(BEDEH) AS S_Bedeh, SUM(BESTAN) AS S_Bestan FROM Sanad S
        WHERE S.Num = :A AND S.Auto_Create = :Auto)sql"_s,
                              {{u"A"_s, H_A_Num}, {u"Auto"_s, m_lineFilter == AutomaticLines ? 1 : 0}});
    EdBedeh->setValue(Currency::fromRaw(r.isEmpty() ? 0 : r.rows[0][0].toLongLong()));
    EdBestan->setValue(Currency::fromRaw(r.isEmpty() ? 0 : r.rows[0][1].toLongLong()));
}

void TFSanad::SetLineOrder(bool byEntry)
{
    // Entry order goes by line ID, the other by type and then account code. The order is stored
    // even if no lines are open, and the first RefreshLines then uses it.
    m_order = byEntry ? u"ORDER BY S.ID"_s : u"ORDER BY S.Type, S.Acc_Code"_s;
    (byEntry ? MenuOrderEntry : MenuOrderNature)->setChecked(true);
    if (m_linesOpen)
        RefreshLines();
}

// ---- Finalising

void TFSanad::FinaliseClick()
{
    // Finalising is a change of the voucher like any other.
    if (!FullAccessTest() || !H_M_Num)
        return;
    // Reads the header again so that the checks below judge the balance, the final mark and the
    // debit total as they are in the database now, not as they were when the voucher was opened.
    LoadHeader(H_M_Num);
    // A balanced voucher without amounts has no lines: every line carries a positive amount.
    if (!accounts::finaliseMayGo(CheckBox1, CheckBox2, m_headerDebit.isZero(), DBGrid1, u"\r"_s))
        return;
    const engine::Params params{
        {u"M_Num"_s, H_M_Num},
        {u"S_Date"_s, IsValidSolarDate(Edit1->text()) ? QVariant(SolarStrToDate(Edit1->text())) : QVariant()},
        {u"Locked_User"_s, m_userCode},
    };
    const auto outcome = CallServer(
        {objectName(), u"Sodore_Sanad;1"_s, params, OperationErrorText, m_connection}, kFinaliseRefusals);
    // There are three ways out. A failed call shows its text and leaves the voucher on screen.
    // Success is reported and recorded. A refusal by the procedure shows its text, if it has one,
    // and then goes on to the newest voucher just as success does.
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return;
    }
    if (outcome.succeeded()) {
        ShowInfoMessage(u"سند جاري با شماره "_s + QString::number(H_M_Num) + u" صادر شد"_s);
        activity(2, u"قطعی کردن سند"_s, QString::number(H_A_Num));
    } else if (!outcome.text.isEmpty()) {
        ShowInfoMessage(outcome.text);
    }
    // The newest voucher comes back; when it is final a new empty one follows it.
    const auto newest = db().query(kHeaderColumns + u"ORDER BY M_Num DESC LIMIT 1"_s);
    // The newest voucher need not be the one just finalised. Finalising 7 while 9 is open moves
    // the editor to 9; finalising 9 as the newest makes a new voucher and moves there. If that
    // creation fails, target remains 9 and the final voucher is shown.
    qint64 target = newest.isEmpty() ? 0 : newest.value(0, u"M_Num"_s).toLongLong();
    if (!newest.isEmpty() && newest.value(0, u"Fiexd"_s).toInt() == 1 && !m_readOnly)
        if (const qint64 made = New_heads())
            target = made;
    if (target) {
        SEdit1->setText(QString::number(target));
        LoadVoucher();
    }
}

// ---- Closing

bool TFSanad::FormCloseQuery()
{
    if (!H_M_Num)
        return true; // nothing loaded: no date to check
    const bool dateOk = IsValidSolarDate(Edit1->text());
    if (!dateOk)
        ShowInfoMessage(u"تاريخ را بصورت صحيح وارد نماييد"_s);
    if (!CheckBox1)
        return AskMessage(u"اين سند تراز نمي باشد . آيا مايل به خروج هستيد؟"_s, MsgConfirmation, MbYesNo) ==
               MrYes;
    // Reached for a balanced voucher only, which may close just when its date is valid.
    return dateOk;
}

void TFSanad::CloseEditor()
{
    // Inside a dialog the question is asked here, because reject() hides the dialog without
    // sending this widget a close event. In the two cases below closing does reach closeEvent,
    // which asks, so asking here as well would put the question twice.
    if (auto* host = qobject_cast<QDialog*>(window()); host && host != static_cast<QWidget*>(this)) {
        if (FormCloseQuery())
            host->reject();
        return;
    }
    // Closing the sub-window closes the widget in it, and if closeEvent refuses, the sub-window
    // stays open too.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
        return;
    }
    close();
}

void TFSanad::closeEvent(QCloseEvent* event)
{
    // Ignoring the event is what keeps the window open when the user answers No or the date is
    // refused.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
}

// ---- Shared

void TFSanad::activity(int kind, const QString& description, const QString& reference)
{
    accounts::recordVoucherActivity(m_userCode, kind, description, reference);
}
