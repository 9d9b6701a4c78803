/*
 * Shows one list of company documents at a time, such as drafts, warehouse notes, stock transfers
 * or cancelled invoices, and views, prints or deletes its rows as far as the kind allows.
 * SetViewKind stores the kind number, buildPage shapes the widgets and creates a new Rows model
 * for it, and Reload fills that model by query; the handlers then branch on the same m_kind. The
 * grid sees Rows through a filter proxy, so a grid row must pass through sourceRow before Rows is
 * read. Deletions run as stored procedures whose return codes choose the messages, and a completed
 * run ends in Reload.
 */
#include "UDel_TempFactor.h"

#include "TempDocumentLists.h"
#include "UViewTmpFactor.h"

#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/report/DraftPrints.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/LinkedDocuments.h"
#include "core/ui/ListRows.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"
#include "core/ui/ShortageList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace company
{

namespace
{

const QString kTempFactorForm = u"FDel_TempFactor"_s;
const QString kConvertedText = u"اين فاکتور به نوع ديگري تبديل شده است. امکان حذف وجود ندارد"_s;
const QString kYearText = u"کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\n"
                          "شما قادر به اصلاح اطلاعات در اين سال مالي نمي باشيد"_s;
// A server error while deleting is a deletion's failure, not an insertion's.
const QString kDeleteErrorText = u"خطا در حذف اطلاعات از بانک اطلاعاتي"_s;

using Col = gridkit::ListRows::Column;
using Money = gridkit::ListRows::Kind;

// Kinds without a case, 0 among them, share the general caption of the default branch.
QString captionOf(int kind)
{
    switch (kind) {
    case 1:
        return u"حذف فاکتور هاي موقت بدون کارايي"_s;
    case 2:
        return u"حذف رسيد و حواله هاي قطعي نشده"_s;
    case 3:
        return u"حذف پيش فاکتورهاي ثبت نشده"_s;
    case 4:
        return u"نمايش اسناد انتقال کالا از يک انبار به انبار ديگر"_s;
    case 5:
        return u"نمايش فاکتورهاي باطل شده"_s;
    case 6:
        return u"نمايش سفارشات فروش"_s;
    case 7:
        return u"نمايش فاکتورهای موقت شعب"_s;
    case 8:
        return u"نمايش سفارشات شعبه"_s;
    default:
        return u"حذف فاکتورهاي موقت"_s;
    }
}

// The second text of each column is the field name in the query's result. Handlers also read
// fields that are no column here, such as D_Type, Id, T_Id or Id_Ghabz, so the list's query has to
// deliver those as well. Kinds 7 and 8 fall to the default and have no columns.
std::vector<Col> columnsOf(int kind)
{
    switch (kind) {
    case 1:
        return {{u"آخرين وضعيت"_s, u"NuLastStatus"_s},
                {u"جمع فاکتور"_s, u"Tot_Price"_s, Money::Money},
                {u"شرح"_s, u"Note"_s},
                {u"تاريخ"_s, u"sh_date"_s},
                {u"شماره"_s, u"NuDraft"_s}};
    case 2:
        return {{u"شرح"_s, u"Note"_s},
                {u"اقلام"_s, u"Items"_s},
                {u"تاريخ"_s, u"sh_Date"_s},
                {u"طرف حساب"_s, u"Taraf"_s},
                {u"شماره"_s, u"NuGhabz"_s}};
    case 3:
        return {{u"آخرين عملکرد"_s, u"NuLastStatus"_s},
                {u"مبلغ نهايي"_s, u"Tot_Price"_s, Money::Money},
                {u"تاريخ"_s, u"sh_date"_s},
                {u"نام طرف حساب"_s, u"Taraf"_s},
                {u"شماره"_s, u"NuDraft"_s},
                {u"نوع"_s, u"P_Type"_s}};
    case 4:
        return {{u"شرح"_s, u"T_Note"_s},
                {u"به انبار"_s, u"Dest"_s},
                {u"رسيد"_s, u"Re_Nu"_s},
                {u"از انبار"_s, u"Source"_s},
                {u"حواله"_s, u"Ha_Nu"_s}};
    case 5:
        return {{u"مبلغ نهايي"_s, u"Tot_Price"_s, Money::Money},
                {u"تاريخ"_s, u"sh_date"_s},
                {u"مرجع"_s, u"NuDelFactor"_s},
                {u"نام طرف حساب"_s, u"Taraf"_s},
                {u"شماره"_s, u"NuDraft"_s},
                {u"نوع"_s, u"P_Type"_s}};
    case 6:
        return {{u"آخرين عملکرد"_s, u"NuLastStatus"_s},
                {u"مبلغ نهايي"_s, u"Tot_Price"_s, Money::Money},
                {u"تاريخ"_s, u"sh_date"_s},
                {u"طرف حساب"_s, u"Taraf"_s},
                {u"شماره"_s, u"NuDraft"_s}};
    default:
        return {};
    }
}

// One deletion page of drafts: its procedure's D_Kind and the texts of its answers.
struct DraftPage {
    // The message texts are UTF-8 bytes and have to be read with fromUtf8; fromLatin1 would garble
    // the Persian. Only this digit string is plain enough for fromLatin1.
    const char* dKind;
    const char* failed;  // -10
    const char* missing; // -1
    const char* done;    // prefix of the number
    const char* empty;
};

// Page kinds and procedure kinds are numbered differently: 1 becomes "0", 3 becomes "1" and 6
// becomes "2". Other kinds give null, which deleteDrafts does not test for, so DeleteClick must
// send only these three there. A further draft kind needs an entry in both places.
const DraftPage* draftPageOf(int kind)
{
    static const DraftPage kInvoices{"0", "خطا در حذف فاکتور موقت", "شماره فاکتور موقت اشتباه مي باشد",
                                     "فاکتور موقت شماره ", "فاکتوري براي حذف وجود ندارد!!"};
    static const DraftPage kProformas{"1", "خطا در حذف پيش فاکتور", "شماره پيش فاکتور اشتباه مي باشد",
                                      " پيش فاکتور شماره ", "موردي براي حذف وجود ندارد!!"};
    static const DraftPage kOrders{"2", "خطا در حذف سفارش فروش  ", "شماره  سفارش فروش اشتباه مي باشد",
                                   "سفارش فروش شماره ", "سفارشي براي حذف وجود ندارد!!"};
    switch (kind) {
    case 1:
        return &kInvoices;
    case 3:
        return &kProformas;
    case 6:
        return &kOrders;
    default:
        return nullptr;
    }
}

// The shortage a note's removal would leave: its message, and the level (goods, models, colours, expiry
// batches, serials) of its list; -1 for any other answer.
int shortageLevel(int code)
{
    // The codes are not consecutive: -3 is level 0, while -6 to -9 are levels 1 to 4. The -5 in
    // between is a general failure that the callers handle themselves, so the level cannot be
    // computed by subtraction.
    switch (code) {
    case -3:
        return 0;
    case -6:
        return 1;
    case -7:
        return 2;
    case -8:
        return 3;
    case -9:
        return 4;
    default:
        return -1;
    }
}

// The level is used directly as an index into five texts, so it must lie between 0 and 4. The
// callers make sure of that by testing for a level of at least 0 first.
QString shortageText(int level)
{
    static const char* const kWhat[] = {"کالاها", "طرح ها", "رنگ ها", "تاريخ انقضا ها", "سريالها"};
    return u"با حذف اين رسيد کالا موجودي بعضي از "_s + QString::fromUtf8(kWhat[level]) +
           u" منفي ميگردد. شما قادر به حذف رسيد نيستيد"_s;
}

// Takes the same levels as shortageText, but speaks of the destination warehouse: removing a
// transfer takes back goods that had arrived there.
QString transferShortageText(int level)
{
    static const char* const kTexts[] = {
        "با حذف اين سند انتقال انبار ، موجودي بعضي از کالاها در انبار مقصد منفي ميگردد. \r\n شما قادر به حذف سند انتقالي نيستيد",
        "با حذف اين سند انتقال انبار ، موجودي بعضي از طرح ها در انبار مقصد منفي ميگردد. \r\nشما قادر به حذف اين سند انتقالي نيستيد",
        "با حذف اين سند انتقال انبار ، موجودي بعضي از رنگ ها در انبار مقصد منفي ميگردد. \r\nشما قادر به حذف اين سند انتقالي نيستيد",
        "با حذف اين سند انتقال انبار ، موجودي بعضي از تاريخ انقضاها در انبار مقصد منفي ميگردد. \r\nشما قادر به حذف اين سند انتقالي نيستيد",
        "با حذف اين سند انتقال انبار ، موجودي بعضي از سريال کالاها در انبار مقصد منفي ميگردد. \r\nشما قادر به حذف اين سند انتقالي نيستيد"};
    return QString::fromUtf8(kTexts[level]);
}

// The shortage list of a receipt note's removal, at the level of the refusal.
void offerShortageList(QWidget* owner, int level, qint64 receiptNumber)
{
    ShortageListRequest request;
    request.owner = owner;
    // The level is added to LK_OnDel, so the enumerators from LK_OnDel on must follow the order of
    // shortageLevel. A refusal with -7, for example, gives level 2 and so LK_OnDel + 2, the
    // colours.
    request.Less_Type = LessType(int(LessType::LK_OnDel) + level);
    request.MsLessOnDel = ShortageStatement{ShortageFamily::OD_ResidAnbar, 0, receiptNumber};
    ShowShortageList(request);
}

// Runs on the connection of the active fiscal year and binds each parameter by its name, so the
// names in the statement's map must match those in its SQL.
engine::ResultSet yearList(const TempListStatement& s)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(s.sql);
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.rows();
}

// The party filter of the proformas: the rows whose Taraf matches the box's pattern.
class PartyFilter : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    // Blank input becomes an empty pattern, which lets all rows pass. Without invalidateFilter the
    // proxy would go on showing the rows chosen by the previous pattern.
    void setText(const QString& text)
    {
        m_pattern = text.trimmed().isEmpty() ? QString() : MakeFilterPattern(text.trimmed());
        invalidateFilter();
    }

protected:
    // The row given here already counts in the source model, so it goes to Rows unmapped. The
    // static cast holds because buildPage sets only a ListRows as the source.
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        const auto* rows = static_cast<const gridkit::ListRows*>(sourceModel());
        return m_pattern.isEmpty() ||
               gridkit::wildcardMatches(rows->value(row, u"Taraf"_s).toString(), m_pattern);
    }

private:
    QString m_pattern;
};

// Refilling a box makes it report index changes. buildPage calls this while m_building is set, so
// those signals do not start a Reload in the middle of the rebuilding.
void fill(QComboBox* box, const QStringList& items)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(0);
}

} // namespace

// Builds the widgets of all kinds once, without choosing a kind or loading data. Rows is created
// only by buildPage, so SetViewKind has to be called before the page can show anything.
TFDel_TempFactor::TFDel_TempFactor(QWidget* parent) : QWidget(parent)
{
    setObjectName(kTempFactorForm);
    // Closing destroys the page, so a pointer to it must not be used after close(). The methods
    // below that close the page do so as their last step.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(u"حذف فاکتورهاي موقت"_s);
    resize(820, 520);

    auto* box = new QVBoxLayout(this);
    auto* options = new QHBoxLayout;
    CbType = new QComboBox(this);
    CbStatus = new QComboBox(this);
    CbOrigin = new QComboBox(this);
    for (QComboBox* c : {CbType, CbStatus, CbOrigin}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        options->addWidget(c);
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (m_building)
                return;
            // The box is unticked before the new list arrives, or it would claim that all rows are
            // ticked while the fresh ones are not.
            CbAll->setChecked(false);
            Reload();
        });
    }
    m_fromLabel = new QLabel(u"از تاريخ:"_s, this);
    options->addWidget(m_fromLabel);
    EdFrom = new QLineEdit(this);
    options->addWidget(EdFrom);
    m_toLabel = new QLabel(u"تا تاريخ :"_s, this);
    options->addWidget(m_toLabel);
    EdTo = new QLineEdit(this);
    options->addWidget(EdTo);
    for (QLineEdit* e : {EdFrom, EdTo})
        e->setInputMask(u"9999/99/99;_"_s);
    BtFilter = new QPushButton(u"فيلتر"_s, this);
    BtFilter->setToolTip(u"فيلتر گذاري = F6"_s);
    BtClear = new QPushButton(u"حذف فيلتر"_s, this);
    BtClear->setToolTip(u"حذف فيلتر = F5"_s);
    options->addWidget(BtFilter);
    options->addWidget(BtClear);
    options->addStretch();
    box->addLayout(options);
    connect(BtFilter, &QPushButton::clicked, this, &TFDel_TempFactor::FilterClick);
    connect(BtClear, &QPushButton::clicked, this, &TFDel_TempFactor::ClearFilterClick);
    // With an input mask set, Qt reports Enter only when the text satisfies it. Enter therefore
    // moves on, or filters from the second box, only once the date is complete; the filter button
    // works with unfinished dates too.
    connect(EdFrom, &QLineEdit::returnPressed, EdTo, [this] { EdTo->setFocus(); });
    connect(EdTo, &QLineEdit::returnPressed, this, &TFDel_TempFactor::FilterClick);

    auto* search = new QHBoxLayout;
    m_numberLabel = new QLabel(this);
    EdNumber = new QLineEdit(this);
    m_partyLabel = new QLabel(u"طرف حساب :"_s, this);
    EdParty = new QLineEdit(this);
    CbAll = new QCheckBox(u"(انتخاب همه)"_s, this);
    search->addWidget(m_numberLabel);
    search->addWidget(EdNumber);
    search->addWidget(m_partyLabel);
    search->addWidget(EdParty);
    search->addStretch();
    search->addWidget(CbAll);
    box->addLayout(search);
    // The number box searches the field that its label names for the kind: the note number for
    // kind 2, the reference for 5 and the draft number otherwise. textEdited fires only for the
    // user's typing, so clearing a box in code starts no search.
    connect(EdNumber, &QLineEdit::textEdited, this, [this](const QString& text) {
        searchBy(m_kind == 2 ? u"NuGhabz"_s : m_kind == 5 ? u"NuDelFactor"_s : u"NuDraft"_s, text);
    });
    // On the proformas page typing hides the rows that do not match, while on the other pages it
    // only moves to the first match. Grid rows and rows of Rows can therefore differ on page 3,
    // and deleteDrafts leaves out ticked rows that the filter hides.
    connect(EdParty, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_kind == 3)
            static_cast<PartyFilter*>(m_filter)->setText(text);
        else
            searchBy(u"Taraf"_s, text);
    });
    for (QLineEdit* e : {EdNumber, EdParty})
        connect(e, &QLineEdit::returnPressed, this, [this] { Grid->setFocus(); });
    EdParty->installEventFilter(this);
    // The box exists before the first kind is set, when there is no list yet to tick, hence the
    // test.
    connect(CbAll, &QCheckBox::toggled, this, [this](bool on) {
        if (Rows)
            Rows->setAllTicked(on);
    });

    auto* middle = new QHBoxLayout;
    Grid = new QTableView(this);
    Grid->setObjectName(u"Grid"_s);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    middle->addWidget(Grid, 1);
    LbDetails = new QLabel(this);
    LbDetails->setAlignment(Qt::AlignTop | Qt::AlignRight);
    LbDetails->setWordWrap(true);
    LbDetails->setMinimumWidth(260);
    middle->addWidget(LbDetails);
    box->addLayout(middle, 1);
    connect(Grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // A click on the tick column only ticks.
        if (index.column() != 0 || !Rows || !Rows->hasTicks())
            ViewCurrent();
    });

    auto* buttons = new QHBoxLayout;
    BtDelete = new QPushButton(u"حذف  F3"_s, this);
    BtPrint = new QPushButton(u"چاپ"_s, this);
    BtReturn = new QPushButton(u"بازگشت  Esc"_s, this);
    buttons->addWidget(BtDelete);
    buttons->addWidget(BtPrint);
    buttons->addStretch();
    buttons->addWidget(BtReturn);
    box->addLayout(buttons);
    connect(BtDelete, &QPushButton::clicked, this, &TFDel_TempFactor::DeleteClick);
    connect(BtPrint, &QPushButton::clicked, this, &TFDel_TempFactor::PrintClick);
    connect(BtReturn, &QPushButton::clicked, this, &QWidget::close);

    // The grid keeps this proxy as its model for the page's whole life; buildPage exchanges only
    // the source behind it. The grid's selection model therefore also stays the same object from
    // one kind to the next.
    m_filter = new PartyFilter(this);
    Grid->setModel(m_filter);
    gridkit::applyCurrentGridStyle(*this);
}

// The order matters: buildPage reads m_kind and creates the Rows that Reload fills.
void TFDel_TempFactor::SetViewKind(int kind)
{
    m_kind = kind;
    buildPage();
    Reload();
    if (EdNumber->isVisible())
        EdNumber->setFocus();
    else
        Grid->setFocus();
}

void TFDel_TempFactor::buildPage()
{
    // While this is set, the type, status and origin boxes do not reload the list. Without it,
    // filling them would query with half-changed choices and with the Rows of the previous kind.
    m_building = true;
    setWindowTitle(captionOf(m_kind));
    const bool drafts = m_kind == 1 || m_kind == 3 || m_kind == 5 || m_kind == 6;
    // The order of the entries carries meaning, because other code goes by the index. For kind 2,
    // index 1 means issues; for kind 3, 0 is purchase, 1 is sale and 2 is both. Reordering or
    // inserting texts here would change which right is tested and which procedure deletes.
    switch (m_kind) {
    case 1:
        fill(CbType, {u"فروش   "_s, u"خريد    "_s, u"برگشت از فروش "_s, u"برگشت از خريد  "_s});
        fill(CbStatus, {u"همه موارد  "_s, u"موارد صادر شده  "_s, u"موارد صادر نشده "_s});
        CbType->setToolTip(u" نوع فاکتور موقت "_s);
        break;
    case 2:
        fill(CbType, {u"رسيد کالا             "_s, u"حواله کالا   "_s});
        break;
    case 3:
        fill(CbType, {u"پيش فاکتور خريد         "_s, u"پيش فاکتور فروش"_s, u"هردو"_s});
        fill(CbStatus, {u"همه موارد         "_s, u"مواد صادر شده"_s, u"موارد صادر نشده"_s});
        CbType->setToolTip(u" :فاکتور"_s);
        break;
    case 5:
        fill(CbType,
             {u" خريد         "_s, u"فروش"_s, u"برگشت از خريد"_s, u"برگشت از فروش"_s, u"همه فاکتورها"_s});
        CbType->setToolTip(u" :فاکتور"_s);
        break;
    case 6:
        fill(CbStatus, {u"همه          "_s, u"مواد صادر شده"_s, u"موارد صادر نشده"_s});
        fill(CbOrigin,
             {u"همه موارد"_s, u"صادر شده از برنامه"_s, u"صادر شده از وب"_s, u"صادر شده از اندروید"_s});
        break;
    default:
        break;
    }
    CbType->setVisible(m_kind == 1 || m_kind == 2 || m_kind == 3 || m_kind == 5);
    CbStatus->setVisible(m_kind == 1 || m_kind == 3 || m_kind == 6);
    CbOrigin->setVisible(m_kind == 6);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_fromLabel, EdFrom, m_toLabel, EdTo, BtFilter, BtClear})
        w->setVisible(m_kind == 6);
    m_numberLabel->setText(m_kind == 2   ? u"شماره:"_s
                           : m_kind == 5 ? u"فاکتور شماره:\r    (مرجع)"_s
                                         : u"فاکتور شماره:"_s);
    m_numberLabel->setVisible(drafts || m_kind == 2);
    EdNumber->setVisible(drafts || m_kind == 2);
    m_partyLabel->setVisible(m_kind == 3 || m_kind == 5 || m_kind == 6);
    EdParty->setVisible(m_kind == 3 || m_kind == 5 || m_kind == 6);
    CbAll->setVisible(m_kind == 1 || m_kind == 2 || m_kind == 5);
    // This has to come before Rows is deleted, because unticking the box runs its handler, which
    // calls the current Rows.
    CbAll->setChecked(false);
    BtDelete->setVisible(m_kind == 1 || m_kind == 2 || m_kind == 3 || m_kind == 4 || m_kind == 6 ||
                         m_kind == 7);
    BtPrint->setVisible(m_kind == 3 || m_kind == 4 || m_kind == 6 || m_kind == 7 || m_kind == 8);
    BtPrint->setToolTip(m_kind == 3   ? u"چاپ پيش فاکتور انتخاب شده"_s
                        : m_kind == 4 ? u"چاپ انتقال انبار"_s
                                      : u"چاپ سفارش انتخاب شده"_s);
    LbDetails->setVisible(m_kind == 3 || m_kind == 6);

    // A new model is made for each kind because the columns and the tick column are fixed when it
    // is created. Qt's proxy lets go of a source that is destroyed, so the grid is simply empty
    // until setSourceModel supplies the new one.
    delete Rows;
    // Where ticks are used they occupy column 0 and the data starts at column 1. The remaining
    // kinds have no tick column, and their data starts at column 0.
    const bool ticks = m_kind == 1 || m_kind == 2 || m_kind == 3 || m_kind == 5 || m_kind == 6;
    Rows = new gridkit::ListRows(columnsOf(m_kind), ticks ? u"حذف"_s : QString(), this);
    m_filter->setSourceModel(Rows);
    // The pattern is reset explicitly, because clearing the box in code does not emit textEdited.
    // Otherwise a name typed on the former page would go on hiding rows here.
    static_cast<PartyFilter*>(m_filter)->setText({});
    EdParty->clear();
    // This line runs for each kind that is set, yet the selection model stays the same object. The
    // unique connection prevents showDetails, and its query, from running several times for a
    // single move of the cursor.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFDel_TempFactor::showDetails, Qt::UniqueConnection);
    m_building = false;
}

// Asks the server again and replaces all rows, so ticks and the cursor position are lost. Callers
// that need values of a row afterwards must read them first.
void TFDel_TempFactor::Reload()
{
    ++m_reloads;
    TempListFilter f;
    // The boxes are passed on as positions, not as texts, so their order must agree with what
    // tempListStatement expects.
    f.type = CbType->currentIndex();
    f.status = CbStatus->currentIndex();
    f.origin = CbOrigin->currentIndex();
    // Because of the input mask an empty date box reads as "//" and not as an empty string.
    f.fromDate = EdFrom->text();
    f.toDate = EdTo->text();
    const std::optional<TempListStatement> s = tempListStatement(m_kind, f);
    // Stock transfers and the outlets' documents list nothing until their tables are built.
    Rows->setRows(s ? yearList(*s) : engine::ResultSet{});
    // Every column readable without scrolling beside the details panel.
    Grid->resizeColumnsToContents();
    // With a tick column the cursor goes to column 1, the first one holding data. For an empty
    // list no index is set, and the call below then clears the details panel.
    if (shownCount() > 0)
        Grid->setCurrentIndex(m_filter->index(0, Rows->hasTicks() ? 1 : 0));
    showDetails();
}

// Translates a row as shown into a row of Rows. A grid row that does not exist gives -1, since the
// proxy maps an invalid index to an invalid one.
int TFDel_TempFactor::sourceRow(int gridRow) const
{
    return m_filter->mapToSource(m_filter->index(gridRow, 0)).row();
}

int TFDel_TempFactor::shownCount() const
{
    return m_filter->rowCount();
}

// Moves to the first shown row whose field begins with the text, ignoring case. Typing "12" over
// the numbers 312, 120 and 1250 stops at 120. An empty text or one without a match leaves the
// cursor where it is.
void TFDel_TempFactor::searchBy(const QString& field, const QString& text)
{
    if (text.isEmpty())
        return;
    for (int r = 0; r < shownCount(); ++r)
        if (Rows->value(sourceRow(r), field).toString().trimmed().startsWith(text, Qt::CaseInsensitive)) {
            Grid->setCurrentIndex(m_filter->index(r, Rows->hasTicks() ? 1 : 0));
            return;
        }
}

// Runs with each change of the current row and queries the server for that one document. It clears
// the panel when the kind has no details, no row is current or the query finds nothing, so the
// text of another document does not linger.
void TFDel_TempFactor::showDetails()
{
    if (m_kind != 3 && m_kind != 6) {
        LbDetails->clear();
        return;
    }
    const int row = Grid->currentIndex().isValid() ? sourceRow(Grid->currentIndex().row()) : -1;
    if (row < 0) {
        LbDetails->clear();
        return;
    }
    // The 1 and 2 passed here are the same numbers that draftPageOf holds as D_Kind for proformas
    // and orders.
    const engine::ResultSet d =
        yearList(draftDetailsStatement(m_kind == 3 ? 1 : 2, Rows->value(row, u"NuDraft"_s).toLongLong()));
    if (d.isEmpty()) {
        LbDetails->clear();
        return;
    }
    static const std::pair<const char*, const char*> kFields[] = {
        {"جمع مبلغ فـــــــــــاکتور :", "Sum_Price"},        {"جمع تخفيف فــــــــاکتور :", "Sum_Takhfif"},
        {"عنوان مشتـــــــــــــري :", "Customer_Title"},     {"آدرس مشتــــــــــــــري :", "Customer_Addr"},
        {"تـــــــــــــــلفن مشتري :", "Customer_Tel"},      {"نحوه ي تسويه فــــاکتور :", "KindOfBalance"},
        {"شرايط گارانتي کـــالا ها :", "GarantySharayet"},    {"شــــــــــرح پيش فاکتور :", "DescRiption"},
        {"تاريخ انقضاء پيش فاکتور :", "Exp_PreFactor_ShDate"}};
    QStringList lines;
    for (const auto& [caption, field] : kFields) {
        const QVariant v = d.value(0, QString::fromLatin1(field));
        const QString name = QString::fromLatin1(field);
        // The field name decides the format: names beginning with "Sum_" are shown as grouped
        // money, the rest as plain text. A further amount in the table above needs that prefix to
        // be formatted.
        const QString text = name.startsWith(u"Sum_"_s) ? gridkit::moneyValueOf(v).formatGrouped() : v.toString();
        lines << QString::fromUtf8(caption) + u' ' + text.trimmed();
    }
    LbDetails->setText(lines.join(u'\n'));
}

// Without a data module the year counts as closed, so a deletion is refused rather than attempted.
bool TFDel_TempFactor::checkYear() const
{
    if (FDM0 && FDM0->ThisYearIsActive)
        return true;
    ShowInfoMessage(kYearText);
    return false;
}

void TFDel_TempFactor::F3Pressed()
{
    // The cancelled invoices and the outlets' pages have no delete key.
    if (m_kind == 1 || m_kind == 2 || m_kind == 3 || m_kind == 4 || m_kind == 6)
        DeleteClick();
}

// Kinds 1, 3 and 6 share one procedure, while notes and transfers each have their own way. Kind 7
// has a delete button that only gives a notice, and other kinds do nothing.
void TFDel_TempFactor::DeleteClick()
{
    switch (m_kind) {
    case 1:
    case 3:
    case 6:
        deleteDrafts();
        return;
    case 2:
        deleteNotes();
        return;
    case 4:
        deleteTransfer();
        return;
    case 7:
        SayFunctionNotAvailable();
        return;
    default:
        return;
    }
}

// Tests the right, the list and the year, then sends the shown and ticked rows one by one, each
// with its own message. A refused row does not stop the ones after it; an abandoned or failed call
// ends the run at once.
void TFDel_TempFactor::deleteDrafts()
{
    const DraftPage& page = *draftPageOf(m_kind);
    bool allowed = true;
    if (m_kind == 1)
        allowed = CurrentAccess.F_Del_TmpFactor.contains(TypeAmaliat::FA_Del);
    else if (m_kind == 6)
        allowed = CurrentAccess.F_FoOrder.contains(TypeAmaliat::FA_Del);
    else {
        const int option = CbType->currentIndex();
        const bool purchase = CurrentAccess.F_Kh_PishFactor.contains(TypeAmaliat::FA_Del);
        const bool sale = CurrentAccess.F_Fo_PishFactor.contains(TypeAmaliat::FA_Del);
        // The right must cover what the list may contain: purchase for index 0, sale for index 1,
        // and both when the page shows the two together. A user holding only the sale right can
        // delete after choosing index 1, but not on "both".
        allowed = option == 0 ? purchase : option == 1 ? sale : purchase && sale;
    }
    if (!allowed) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    // Answers whether the list is empty and shows the message itself, so each use in the
    // conditions below can return without a further word.
    const auto empty = [&] {
        if (shownCount() > 0)
            return false;
        ShowInfoMessage(QString::fromUtf8(page.empty));
        return true;
    };
    // The two branches make the same tests in a different order. It matters only when the year is
    // closed and the list is empty too: proformas then report the year, the other kinds the empty
    // list.
    if (m_kind == 3) {
        if (!checkYear() || empty())
            return;
    } else if (empty() || !checkYear())
        return;

    for (int r = 0; r < shownCount(); ++r) {
        const int row = sourceRow(r);
        if (!Rows->ticked(row))
            continue;
        const qint64 number = Rows->value(row, u"NuDraft"_s).toLongLong();
        // Orders are sent with the fixed type "0", the same type that PrintClick passes for them;
        // the other drafts send the type stored in their row.
        const QString type = m_kind == 6 ? u"0"_s : Rows->value(row, u"D_Type"_s).toString().trimmed();
        ServerCall call{
            kTempFactorForm,
            u"Del_Draft;1"_s,
            {{u"NuDraft"_s, number}, {u"D_Kind"_s, QString::fromLatin1(page.dKind)}, {u"D_Type"_s, type}},
            [](const engine::EngineError&) { return kDeleteErrorText; }};
        const CallOutcome out = RunServerCall(call);
        if (out.abandoned)
            return;
        if (out.failed()) {
            // Rows already deleted stay listed until the next reload.
            ShowInfoMessage(out.text);
            return;
        }
        // The procedure writes the deletion's activity row with the deletion.
        switch (out.returnValue()) {
        case 1:
            ShowInfoMessage(QString::fromUtf8(page.done) + QString::number(number) + u" به درستي حذف شد "_s);
            break;
        case -1:
            ShowInfoMessage(QString::fromUtf8(page.missing));
            break;
        case -2:
            ShowInfoMessage(kConvertedText);
            break;
        case -3:
            // Goods already left a warehouse against the order: refused, and the user is told why.
            ShowInfoMessage(u"براي اين درخواست قبلا خروجي از انبار صادر شده است"_s);
            break;
        case -10:
            ShowInfoMessage(QString::fromUtf8(page.failed));
            break;
        default:
            break;
        }
    }
    Reload();
}

// Works through the shown and ticked notes, which are receipts or issues depending on the type
// box. The question is asked once for the whole run, before the list and the year are tested.
void TFDel_TempFactor::deleteNotes()
{
    const bool issues = CbType->currentIndex() == 1;
    // Voiding a note needs the delete right of its kind, as the other pages test theirs.
    if (!(issues ? CurrentAccess.F_HavalehAnbar : CurrentAccess.F_ResidAnbar).contains(TypeAmaliat::FA_Del)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    if (AskMessage(u"آيا مايل به حذف موارد انتخاب شده هستيد؟"_s, MsgConfirmation, MbYesNo) != MrYes)
        return;
    if (shownCount() == 0) {
        ShowInfoMessage(u"موردي براي حذف وجود ندارد!!"_s);
        return;
    }
    if (!checkYear())
        return;
    // An answer of -5 only notes that the page is to close. The remaining ticked notes are still
    // tried, and closing waits until the loop and the reload are over.
    bool closeAfter = false;
    for (int r = 0; r < shownCount(); ++r) {
        const int row = sourceRow(r);
        if (!Rows->ticked(row))
            continue;
        const qint64 number = Rows->value(row, u"NuGhabz"_s).toLongLong();
        const CallOutcome out =
            issues ? RunServerCall({kTempFactorForm, u"Del_HavalehAnbar;1"_s, {{u"NuHavaleh"_s, number}}})
                   : RunServerCall({kTempFactorForm,
                                    u"Del_ResidAnbar;1"_s,
                                    {{u"NuResid"_s, number}, {u"CHK_Ctrl"_s, true}}});
        if (out.abandoned)
            return;
        if (out.failed()) {
            ShowInfoMessage(out.text);
            return;
        }
        const int code = out.returnValue();
        // The level is -1 for -1, -2 and -5, so those answers are caught by their own branches and
        // the last one takes only real shortages. A code of -8, for example, gives level 3 and the
        // text about expiry dates.
        const int level = shortageLevel(code);
        if (code == 1) {
            ShowInfoMessage(u"مورد انتخاب شده به درستي حذف شدند"_s);
            // The activity entry is written here, after the procedure has answered with success.
            // Without FDM1 the note is still deleted, but no entry is made.
            if (FDM1)
                FDM1->SabteUserActivity(CurrentUserCode.toInt(), 3, issues ? u"حواله موقت"_s : u"رسید موقت"_s,
                                        QString::number(number));
        } else if (code == -1) {
            ShowInfoMessage(issues
                                ? u"شماره حواله از انبار  اشتباه است و حواله اي با اين شماره وجود ندارد"_s
                                : u"شماره رسيد کالا به انبار اشتباه است و رسيدي با اين شماره وجود ندارد"_s);
        } else if (code == -2) {
            ShowInfoMessage(issues ? u"حواله مورد نظر بصورت خودکار صادر شده و شما قادر به حدف آن نمي باشيد"_s
                                   : u"رسيد مورد نظر بصورت خودکار صادر شده و شما قادر به حدف آن نمي باشيد"_s);
        } else if (code == -5) {
            ShowInfoMessage(u"بروز خطا در هنگام حذف قبض انبار"_s);
            closeAfter = true;
        } else if (level >= 0) {
            ShowInfoMessage(shortageText(level));
            if (AskMessage(u"آيا مايل به مشاهده کسري موجودي بعد از حذف رسيد کالا هستيد؟"_s, MsgConfirmation,
                           MbYesNo) == MrYes) {
                offerShortageList(this, level, number);
                Grid->setFocus();
            }
        }
    }
    Reload();
    if (closeAfter)
        close();
}

// Deletes the transfer in the grid's current row, not a ticked set, as this page has no ticks. The
// procedure receives T_Id; the issue and receipt numbers serve the activity entries and the
// shortage list.
void TFDel_TempFactor::deleteTransfer()
{
    if (!CurrentAccess.F_Del_Trans_Anbar.contains(TypeAmaliat::FA_Del)) {
        ShowInfoMessage(NoPermissionText());
        return;
    }
    if (shownCount() == 0 || !Grid->currentIndex().isValid()) {
        ShowInfoMessage(u"داده اي براي حذف وجود ندارد"_s);
        return;
    }
    if (!checkYear())
        return;
    if (AskMessage(u"آيا مطمئن هستيد که ميخواهيد اين سند انتقال کالا از انباري به انبار ديگر حذف شود؟\r\n"
                   "با حذف اين سند، حواله و رسيدي را که بابت انتقال کالا صادر شده بود حذف مي گردد."_s,
                   MsgConfirmation, MbYesNo) != MrYes)
        return;
    // The row and both numbers are fixed here because Reload below replaces the contents of Rows.
    const int row = sourceRow(Grid->currentIndex().row());
    const qint64 issueNumber = Rows->value(row, u"Ha_Nu"_s).toLongLong();
    const qint64 receiptNumber = Rows->value(row, u"Re_Nu"_s).toLongLong();
    const CallOutcome out = RunServerCall({kTempFactorForm,
                                           u"Del_TransAnbar;1"_s,
                                           {{u"TransId"_s, Rows->value(row, u"T_Id"_s).toLongLong()},
                                            {u"CHK_Ctrl"_s, true}}});
    if (out.abandoned)
        return;
    if (out.failed()) {
        ShowInfoMessage(out.text);
        return;
    }
    const int code = out.returnValue();
    const int level = shortageLevel(code);
    bool closeAfter = false;
    if (code == 1) {
        ShowInfoMessage(u"سند انتقال کالاي انتخاب شده به درستي حذف شد"_s);
        if (FDM1) {
            // A transfer consists of an issue from one warehouse and a receipt into another, so
            // its deletion is logged as two entries, each with its own number.
            FDM1->SabteUserActivity(CurrentUserCode.toInt(), 3, u"حواله انتقال کالا"_s,
                                    QString::number(issueNumber));
            FDM1->SabteUserActivity(CurrentUserCode.toInt(), 3, u"رسید انتقال کالا"_s,
                                    QString::number(receiptNumber));
        }
    } else if (code == -1) {
        ShowInfoMessage(u"شماره سند انتقال کالا بين انبار ، اشتباه است و انتقالي با اين شماره وجود ندارد"_s);
    } else if (code == -5) {
        ShowInfoMessage(u"بروز خطا در هنگام حذف سند انتقال کالا"_s);
        closeAfter = true;
    } else if (level >= 0) {
        ShowInfoMessage(transferShortageText(level));
        if (AskMessage(u"آيا مايل به مشاهده کسري موجودي انبار مقصد بعد از حذف سند انتقالي هستيد؟"_s,
                       MsgConfirmation, MbYesNo) == MrYes) {
            // The shortage would arise in the destination warehouse, so the list is asked for by
            // the receipt's number and not by the issue's.
            offerShortageList(this, level, receiptNumber);
            Grid->setFocus();
        }
    }
    Reload();
    if (closeAfter)
        close();
}

// Expects a row and a column of Rows, not of the grid. Only the two number columns open something:
// column 2, Re_Nu, opens the receipt and column 4, Ha_Nu, the issue. A click elsewhere does
// nothing. If the columns of kind 4 are reordered, this follows, because it goes by field name.
void TFDel_TempFactor::openTransferNote(int row, int column)
{
    // The transfer page has no tick column: the grid's columns are the page's fields.
    const std::vector<Col> columns = columnsOf(m_kind);
    if (column < 0 || column >= int(columns.size()))
        return;
    const QString field = columns[size_t(column)].field;
    if (field != u"Ha_Nu"_s && field != u"Re_Nu"_s)
        return;
    documents::OpenWarehouseNoteEditor(field == u"Re_Nu"_s, Rows->value(row, field).toString());
}

// Called by a double click on a row. Transfers open the note whose number was clicked, kinds 7 and
// 8 show a notice, and the remaining kinds use the modal viewer.
void TFDel_TempFactor::ViewCurrent()
{
    if (shownCount() == 0 || !Grid->currentIndex().isValid())
        return;
    const int row = sourceRow(Grid->currentIndex().row());
    if (m_kind == 4) {
        openTransferNote(row, m_filter->mapToSource(Grid->currentIndex()).column());
        return;
    }
    if (m_kind == 7 || m_kind == 8) {
        SayFunctionNotAvailable();
        return;
    }
    TFViewTmpFactor viewer(this);
    viewer.OwnerKind = m_kind;
    bool shown = false;
    if (m_kind == 2) {
        viewer.TempId = Rows->value(row, u"Id_Ghabz"_s).toLongLong();
        // Issues are marked H and receipts R. The id and this letter have to be set before
        // ShowPage, which is called on the next line; the viewer opens only if ShowPage answers
        // true.
        viewer.GhabzKind = CbType->currentIndex() == 1 ? u'H' : u'R';
        shown = viewer.ShowPage(TFViewTmpFactor::Tb_Ghabz);
    } else {
        viewer.TempId = Rows->value(row, u"Id"_s).toLongLong();
        shown = viewer.ShowPage(TFViewTmpFactor::Tb_Temp);
    }
    if (shown)
        ModalRunner::exec(viewer);
}

// Prints the current row only and ignores ticks. Transfers and proformas are printed only when the
// output is set to the screen; orders go to the print routine whatever that setting is.
void TFDel_TempFactor::PrintClick()
{
    if (m_kind == 7 || m_kind == 8) {
        SayFunctionNotAvailable();
        return;
    }
    if (m_kind == 4) {
        // Transfers print only to the screen.
        if (shownCount() == 0 || !Grid->currentIndex().isValid() || CoOptions.PrintOutputKind != POK_Screen)
            return;
        const int row = sourceRow(Grid->currentIndex().row());
        report::PrintStockTransfer(ActiveYearConnection().engineConnection(),
                                   {Rows->value(row, u"Re_Nu"_s).toLongLong(), Rows->value(row, u"Re_Id"_s).toLongLong(),
                                    Rows->value(row, u"Ha_Nu"_s).toLongLong(), Rows->value(row, u"Source"_s).toString(),
                                    Rows->value(row, u"Dest"_s).toString()});
        return;
    }
    if (m_kind != 3 && m_kind != 6)
        return;
    if (shownCount() == 0 || !Grid->currentIndex().isValid()) {
        if (m_kind == 3)
            ShowInfoMessage(u"اطلاعاتي براي چاپ وجود ندارد"_s);
        return;
    }
    const int row = sourceRow(Grid->currentIndex().row());
    const qint64 number = Rows->value(row, u"NuDraft"_s).toLongLong();
    if (m_kind == 6) {
        // The 2 and 0 are the draft kind and type of an order, matching what deleteDrafts sends
        // for it.
        report::PrintDraftDocument(ActiveYearConnection().engineConnection(), 2, 0, number);
        return;
    }
    // Proformas print only to the screen.
    if (CoOptions.PrintOutputKind != POK_Screen)
        return;
    report::PrintDraftDocument(ActiveYearConnection().engineConnection(), 1,
                               Rows->value(row, u"D_Type"_s).toString().trimmed().toInt(), number);
}

void TFDel_TempFactor::FilterClick()
{
    Reload();
}

// Clearing the boxes does not reload by itself, so a single query runs after both are empty.
void TFDel_TempFactor::ClearFilterClick()
{
    EdFrom->clear();
    EdTo->clear();
    Reload();
}

// Watches the party box, and acts only on the proformas page. Returning true stops the key there:
// Delete empties the whole box instead of removing one character. Other keys and other kinds are
// handled as usual.
bool TFDel_TempFactor::eventFilter(QObject* watched, QEvent* event)
{
    // The proformas' party box: Down moves to the list, Delete empties the box and drops the filter.
    if (watched == EdParty && m_kind == 3 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down) {
            Grid->setFocus();
            return true;
        }
        if (key == Qt::Key_Delete) {
            EdParty->clear();
            // Needed in addition to clear(), which does not emit textEdited; otherwise the box
            // would be empty while the list stayed filtered.
            static_cast<PartyFilter*>(m_filter)->setText({});
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The page receives only keys that the focused child has not used up. F5 and F6 work for orders
// alone, the one kind whose date filter is visible; elsewhere they go on to the base class.
void TFDel_TempFactor::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_F3:
        F3Pressed();
        return;
    case Qt::Key_F5:
        if (m_kind == 6) {
            ClearFilterClick();
            return;
        }
        break;
    case Qt::Key_F6:
        if (m_kind == 6) {
            FilterClick();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

} // namespace company
