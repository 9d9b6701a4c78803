/*
 * Runs one invoice report form for four kinds: purchase, sale and the returns of each. A row of
 * kVariousMembers holds what differs between them, m_member points to the current row, and Init
 * applies it to the title, club option, columns and saved layout. A computation reads the lines or
 * totals per the view choice, then a separate summary for the invoice total boxes, and keeps that
 * summary in m_summary for the print. Making a grid row current loads its serials into the detail
 * level below. After setKindFactor, Init must run so that the form matches the new kind.
 */
#include "URepVariousFactor.h"

#include "TradeGoodsFilters.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridDetailLevels.h"
#include "core/ui/GridKit.h"
#include "core/ui/LinkedDocuments.h"

#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

using K = gridkit::ReportRows::Kind;
using server::stock::TradeKind;

// The rows must stay in the order of the VariousKind values, because variousMember uses the value
// as an index. Row 1, the sale, is also the start state that variousSpec and the constructor take
// by position. The number after the trade kind becomes FKind and goes to the summary call; it does
// not follow the row order, as the purchase in row 0 has 2 and the sale in row 1 has 1.
const VariousMember kVariousMembers[] = {
    {VariousKind::K_Kh, "K_Kh", u"گزارش خريد برحسب گروه، بخش، سازنده كالا"_s, TradeKind::Purchase, 2,
     "Rep_VKharid", "Rep_VKharid", "cxGrid1_K_Kh", u"گزارش خريد کالا "_s, InvoiceEditorKind::Purchase, true,
     false},
    {VariousKind::K_Fo, "K_Fo", u"گزارش فروش برحسب گروه، بخش، سازنده كالا"_s, TradeKind::Sale, 1,
     "Rep_VForosh", "Rep_VForoshAll", "cxGrid1_K_Fo", u"گزارش فروش کالا "_s, InvoiceEditorKind::Sale, false,
     true},
    {VariousKind::K_BKh, "K_BKh", u"گزارش برگشت از خريد برحسب گروه، بخش، سازنده كالا"_s,
     TradeKind::PurchaseReturn, 4, "Rep_VBKH", "Rep_VBKH", "cxGrid1_K_BKh", u"گزارش برگشت از خريد کالا"_s,
     InvoiceEditorKind::PurchaseReturn, false, false},
    {VariousKind::K_BFo, "K_BFo", u"گزارش برگشت از فروش برحسب گروه، بخش، سازنده كالا"_s,
     TradeKind::SaleReturn, 3, "Rep_VBFo", "Rep_VBFo", "cxGrid1_K_BFo", u"گزارش برگشت از فروش کالا "_s,
     InvoiceEditorKind::SaleReturn, true, true},
};

// The caption and export name are those of the sale. Init later replaces the window title with the
// current kind's caption.
TradeReportSpec variousSpec()
{
    TradeReportSpec s;
    s.formName = u"FRepVariousFactor"_s;
    s.caption = kVariousMembers[1].caption;
    s.exportName = kVariousMembers[1].exportName;
    s.columns = {{u"NuGhabz"_s, u"ش قبض"_s, K::Integer}, {u"NuFactor"_s, u"ش فاکتور"_s, K::Integer},
                 {u"NuSanad"_s, u"ش سند"_s, K::Integer}, {u"shdate"_s, u"تاريخ"_s, K::Code},
                 {u"A_Name"_s, u"نام انبار"_s, K::Text}, {u"K_Code"_s, u"کد کالا"_s, K::Code},
                 {u"K_Name"_s, u"نام کالا"_s, K::Text},  {u"KDesc"_s, u"شرح کالا"_s, K::Text},
                 {u"T_Name"_s, u"نام شخص"_s, K::Text},   {u"Note"_s, u"شرح"_s, K::Text},
                 {u"Qty"_s, u"تعداد"_s, K::Quantity},    {u"Price"_s, u"في"_s, K::Money},
                 {u"Takhfif"_s, u"تخفيف"_s, K::Money},   {u"PriceKoll"_s, u"جمع مبلغ"_s, K::Money}};
    s.moneySums = {u"PriceKoll"_s, u"Takhfif"_s};
    s.quantitySums = {u"Qty"_s};
    s.itemChoice = false;
    s.partyPreset = PKF_Buyers;
    return s;
}

QComboBox* variousBox(QWidget* parent, QHBoxLayout* row, QLabel* label, const QString& name)
{
    row->addWidget(label);
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumWidth(120);
    row->addWidget(box);
    return box;
}

// Expects the key in the first column and the name in the second. The blank entry put in front
// takes index 0, which variousKey reads as nothing chosen, so three rows give indexes 0 to 3 with
// the first real row at 1.
void fillVariousBox(QComboBox& box, const engine::ResultSet& rows)
{
    box.clear();
    box.addItem(QString(), QVariant());
    for (const engine::Row& r : rows.rows)
        box.addItem(r[1].toString().trimmed(), r[0]);
}

// A disabled box counts as not chosen even when an entry is selected in it, and so does a missing
// box or one without entries, whose index is -1.
std::optional<QVariant> variousKey(const QComboBox* box)
{
    if (!box || !box->isEnabled() || box->currentIndex() <= 0)
        return std::nullopt;
    return box->currentData();
}

} // namespace

// There is no range check, so the kind must be one that has a row in the table.
const VariousMember& variousMember(VariousKind kind)
{
    return kVariousMembers[int(kind)];
}

// The match is exact, including case; an unknown code gives null, which setKindFactor takes as
// leave the kind alone.
const VariousMember* variousMemberOf(const QString& code)
{
    for (const VariousMember& m : kVariousMembers)
        if (code == QLatin1String(m.code))
            return &m;
    return nullptr;
}

TFRepVariousFactor::TFRepVariousFactor(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, variousSpec(), owner), m_member(&kVariousMembers[1])
{
    engine::Connection& db = connection->engineConnection();
    auto* goods = new QHBoxLayout;
    Filters = new TradeGoodsFilters(db, this, *goods, {.groups = true, .maker = true, .clearButton = false});
    goods->addStretch();
    bodyLayout()->insertLayout(1, goods);
    auto* suppliers = new QHBoxLayout;
    auto* provider = new QGroupBox(u" تامین کننده "_s, this);
    auto* providerRow = new QHBoxLayout(provider);
    providerRow->setContentsMargins(4, 0, 4, 0);
    ProviderKind = new QButtonGroup(this);
    for (const auto& [caption, id] :
         {std::pair{u"همــــه"_s, 0}, std::pair{u"خارجی"_s, 1}, std::pair{u"داخـلی"_s, 2}}) {
        auto* b = new QRadioButton(caption, provider);
        ProviderKind->addButton(b, id);
        providerRow->addWidget(b);
    }
    ProviderKind->button(0)->setChecked(true);
    provider->setMinimumWidth(provider->sizeHint().width());
    suppliers->addWidget(provider);
    CxBoExh = variousBox(this, suppliers, new QLabel(u"نام تامین کننده :"_s, this), u"CxBoExh"_s);
    fillVariousBox(*CxBoExh,
                   db.query(u"SELECT ExhCode, ExhName FROM BoExhibitors ORDER BY ExhName, ExhCode"_s));
    // Starts disabled because the checked provider button is the one for all. The handler of
    // ProviderKind enables it for id 1.
    CxBoExh->setEnabled(false);
    Co_GuyGroup = variousBox(this, suppliers, new QLabel(u"گروه بازاریابی :"_s, this), u"Co_GuyGroup"_s);
    fillVariousBox(*Co_GuyGroup, db.query(uR"sql(SELECT GG_Id, GG_Name FROM Guy_Group
                                                 WHERE GG_IsPriceGroup = 0 AND GGP_Id > 0
                                                 ORDER BY GG_Name)sql"_s));
    suppliers->addStretch();
    bodyLayout()->insertLayout(2, suppliers);

    auto* more = new QHBoxLayout;
    // The captions come from FDM0 when it exists; otherwise a numbered default is used, so the
    // form can be built without that module.
    for (int i = 0; i < 4; ++i) {
        PropLabels[i] = new QLabel(
            (FDM0 ? FDM0->KalaPropertyCaptions[std::size_t(i)] : u"ویژگی %1"_s.arg(i + 1)) + u" :"_s, this);
        CoProp[i] = variousBox(this, more, PropLabels[i], u"CoProp%1"_s.arg(i + 1));
        fillVariousBox(
            *CoProp[i],
            db.query(u"SELECT KPr%1_ID, KPr_Name FROM Kala_Prop%1 ORDER BY KPr_Name"_s.arg(i + 1)));
    }
    more->addStretch();
    bodyLayout()->insertLayout(3, more);

    auto* views = new QHBoxLayout;
    RadioGroup1 = new QButtonGroup(this);
    for (const auto& [caption, id] : {std::pair{u"همه داده ها"_s, 0}, std::pair{u"بصورت سرجمع"_s, 1}}) {
        auto* b = new QRadioButton(caption, this);
        RadioGroup1->addButton(b, id);
        views->addWidget(b);
    }
    RadioGroup1->button(0)->setChecked(true);
    ClubMembers = new QCheckBox(u"نمایش فروش به اعضا باشگاه مشتریان"_s, this);
    views->addWidget(ClubMembers);
    views->addStretch();
    // Placed by the position of Levels rather than by a fixed number, so this row lands directly
    // above it however many rows were added before.
    bodyLayout()->insertLayout(bodyLayout()->indexOf(Levels), views);

    // Enter walks the filters: group, section, maker, then the first property (also from the supplier),
    // each property to the next, the last to the compute button.
    Filters->setKeyOrder(CoProp[0], false);
    // These boxes pass their key presses through eventFilter, which moves the focus on Enter.
    CxBoExh->installEventFilter(this);
    for (QComboBox* box : CoProp)
        box->installEventFilter(this);

    const InvoiceTotalBoxes totals = addInvoiceTotalBoxes(true);
    Ed_FactorTakhfif = totals.discount;
    Ed_Tax = totals.tax;
    Ed_Af = totals.additions;
    Ed_Ka = totals.deductions;
    Ed_Hazine = totals.expenses;

    Details = new gridkit::GridDetailLevels(this);
    Details->addLevel(u"سریال"_s,
                      {{u"EWar"_s, u"تاریخ پایان گارانتی"_s, K::Code},
                       {u"BWar"_s, u"تاریخ شروع گارانتی"_s, K::Code},
                       {u"SerialNu"_s, u"شماره سریال "_s, K::Code}},
                      u"LineRow"_s);
    // Right under the grid, above the invoice totals; small, so the grid keeps its rows on a 768-line screen.
    Details->setMaximumHeight(96);
    // The position is looked up again here, since inserting the views row has moved Levels down by
    // one.
    bodyLayout()->insertWidget(bodyLayout()->indexOf(Levels) + 1, Details);
    // With no current row the handler gets -1, which empties the serial level.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showLineSerials(current.isValid() ? rowOf(current) : -1); });

    for (const char* hidden : {"K_Code", "KDesc"})
        gridkit::setColumnShown(*cxGrid1, QLatin1String(hidden), false);
    if (QMenu* menu = BtnPrint->menu()) {
        ChartPrint = menu->addAction(u"چاپ نموداری"_s);
        ChartPrint->setVisible(false);
        connect(ChartPrint, &QAction::triggered, this, [this] { PrintChart(); });
    }

    // Only the foreign kind names a supplier.
    connect(ProviderKind, &QButtonGroup::idClicked, this, [this](int id) {
        CxBoExh->setEnabled(id == 1);
        // Leaving the foreign kind also drops the chosen supplier, so coming back to it requires a
        // new choice before checkFilters lets the report run.
        if (id != 1)
            CxBoExh->setCurrentIndex(0);
        TEST_MOD = true;
    });
    connect(Filters, &TradeGoodsFilters::changed, this, [this] { TEST_MOD = true; });
    connect(ClubMembers, &QCheckBox::toggled, this, [this] {
        TEST_MOD = true;
        Compute();
    });
    // The view mode shows the chart print; the rows change at the next computation.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int id) {
        if (ChartPrint)
            ChartPrint->setVisible(id == 1);
        TEST_MOD = true;
    });
    // Comes last because it uses the club box and the grid, which have to exist by then.
    Init();
}

// Changes only the pointer. Title, FKind, column and layout still belong to the former kind until
// Init runs.
void TFRepVariousFactor::setKindFactor(const QString& code)
{
    if (const VariousMember* m = variousMemberOf(code))
        m_member = m;
}

// FKind is set before the club box is touched, because clearing a ticked box fires toggled, whose
// handler starts Compute. The layout suffix differs per kind and is set before restoreLayout, so
// that the layout restored is that of the current kind.
void TFRepVariousFactor::Init()
{
    setWindowTitle(m_member->caption);
    FKind = m_member->FKind;
    ClubMembers->setVisible(m_member->kind == VariousKind::K_Fo);
    if (m_member->kind != VariousKind::K_Fo)
        ClubMembers->setChecked(false);
    gridkit::setColumnShown(*cxGrid1, u"KDesc"_s, false);
    setLayoutSuffix(QLatin1String(m_member->layoutSuffix));
    restoreLayout();
}

// Enter moves to the next property box that is visible and enabled, or to the compute button when
// none is left. From CoProp[1] the search starts at 2; from the supplier, which is not in the
// array and so gives at = 4, it starts at 0. While a box has its list open, Enter is passed on so
// that it can still pick an entry. Returning true keeps the key from the box itself.
bool TFRepVariousFactor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* box = qobject_cast<QComboBox*>(watched);
        const int at = int(std::find(CoProp.begin(), CoProp.end(), box) - CoProp.begin());
        if (box && (box == CxBoExh || at < 4) && !box->view()->isVisible() &&
            (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            QWidget* next = BtnCompute;
            for (int i = box == CxBoExh ? 0 : at + 1; i < 4; ++i)
                if (CoProp[std::size_t(i)]->isVisible() && CoProp[std::size_t(i)]->isEnabled()) {
                    next = CoProp[std::size_t(i)];
                    break;
                }
            next->setFocus();
            return true;
        }
    }
    return TTradeReportFrame::eventFilter(watched, event);
}

bool TFRepVariousFactor::totalsView() const
{
    return RadioGroup1->checkedId() == 1;
}

// Refuses only the foreign kind without a supplier, and puts the focus on the box to fill. The
// other two kinds need no name.
bool TFRepVariousFactor::checkFilters()
{
    if (ProviderKind->checkedId() == 1 && !variousKey(CxBoExh)) {
        ShowInfoAndFocus(u"تامین کننده را انتخاب نمایید"_s, CxBoExh);
        return false;
    }
    return true;
}

// Serves both calls of computeRows. With lines true it adds Tot, the marketing group and, for
// sales only, the club option; with false these are left out, so the summary call gets only the
// dates, party, goods, property and supplier filters.
engine::Params TFRepVariousFactor::lineParams(bool lines) const
{
    // A filter not chosen is an argument not given.
    engine::Params p{{u"AzDate"_s, fromDate()}, {u"TaDate"_s, toDate()}};
    if (lines)
        p.insert(u"Tot"_s, totalsView() ? u"1"_s : u"0"_s);
    if (!partyCode().isEmpty())
        p.insert(u"TCode"_s, partyCode());
    Filters->addArguments(p);
    for (int i = 0; i < 4; ++i)
        if (const auto v = variousKey(CoProp[std::size_t(i)]))
            p.insert(u"K_Prop%1"_s.arg(i + 1), v->toInt());
    // The foreign supplier is the code its goods carry, for the lines and the totals alike.
    if (ProviderKind->checkedId() == 1) {
        p.insert(u"ProKind"_s, u"E"_s);
        if (const auto v = variousKey(CxBoExh))
            p.insert(u"ProCode"_s, v->toString());
    } else if (ProviderKind->checkedId() == 2) {
        p.insert(u"ProKind"_s, u"I"_s);
    }
    if (lines) {
        if (const auto v = variousKey(Co_GuyGroup))
            p.insert(u"GG_ID"_s, v->toInt());
        if (m_member->kind == VariousKind::K_Fo && ClubMembers->isChecked())
            p.insert(u"Club"_s, 1);
    }
    return p;
}

// The summary is stored in a member because afterCompute and preparePrint need it later, while the
// lines go back to the frame as the result.
engine::ResultSet TFRepVariousFactor::computeRows()
{
    engine::Connection& db = m_connection->engineConnection();
    engine::ResultSet r =
        db.selectFunction(server::stock::tradeFunctionName(m_member->lines), lineParams(true));
    // The totals cover every party whatever the club option, as the invoices' own totals.
    engine::Params s = lineParams(false);
    s.insert(u"Kind"_s, FKind);
    m_summary = db.call(u"Summary_Rep_Factor;1"_s, s).resultSets.value(0);
    return r;
}

// The serials are loaded again here because the current row's number may stay the same while its
// content is new, and the grid's signal alone would not cover that.
void TFRepVariousFactor::afterCompute()
{
    showInvoiceTotals({Ed_FactorTakhfif, Ed_Tax, Ed_Af, Ed_Ka, Ed_Hazine}, m_summary);
    applyViewColumns();
    const QModelIndex current = cxGrid1->currentIndex();
    showLineSerials(current.isValid() ? rowOf(current) : -1);
}

// The columns are checked first because a result may lack RowID or NuGhabz, and without both a
// line cannot be identified. The note number and line together select the serials, and the level
// is keyed by LineRow, so showKey gets the same line value after the rows are in place.
void TFRepVariousFactor::showLineSerials(int row)
{
    // The totals have no lines, so no serials; a line's serials are read when it becomes current.
    if (row < 0 || totalsView() || rows().rows().columnIndex(u"RowID"_s) < 0 ||
        rows().rows().columnIndex(u"NuGhabz"_s) < 0) {
        Details->setLevelRows(0, {});
        return;
    }
    const QVariant line = rows().value(row, u"RowID"_s);
    Details->setLevelRows(0, m_connection->engineConnection().selectFunction(
                                 u"TradeLineSerials"_s,
                                 {{u"NuGhabz"_s, rows().value(row, u"NuGhabz"_s)}, {u"LineRow"_s, line}}));
    Details->showKey(line);
}

// Touches only the columns that belong to a single line. It runs after a computation, not on the
// click, so the columns keep matching the rows on screen.
void TFRepVariousFactor::applyViewColumns()
{
    const bool totals = totalsView();
    for (const char* field : {"Takhfif", "Price", "Note", "shdate"})
        gridkit::setColumnShown(*cxGrid1, QLatin1String(field), !totals);
}

// Only the sale has a separate name for totals, Rep_VForoshAll beside Rep_VForosh; for the other
// kinds both table entries are equal.
QString TFRepVariousFactor::printBase() const
{
    return QLatin1String(totalsView() ? m_member->totalsBaseName : m_member->baseName);
}

// Factor must stay the first data set, because PrintChart replaces the rows of dataSets[0]. The
// arguments are taken from the controls at print time, while the rows and m_summary are those of
// the last computation.
void TFRepVariousFactor::preparePrint(report::TemplatePrintJob& job)
{
    job.dataSets.push_back(
        {u"Factor"_s, rows().rows(), {u"Price"_s, u"Takhfif"_s, u"PriceKoll"_s, u"Tax"_s}});
    job.dataSets.push_back(
        {u"Sum"_s, m_summary, {u"S_FactorTaKhfif"_s, u"S_Tax"_s, u"S_Af"_s, u"S_Ka"_s, u"S_Hazine"_s}});
    job.objectTexts.insert(u"AzDate"_s, AzEdit->text());
    job.objectTexts.insert(u"TaDate"_s, TaEdit->text());
    const engine::Params p = lineParams(true);
    // Tot is skipped because the choice between lines and totals already reaches the print through
    // printBase.
    for (auto it = p.begin(); it != p.end(); ++it)
        if (it.key() != u"Tot")
            job.variables.insert(it.key(), it.value());
    // The group and section codes are put in single quotes, so a group 12 arrives as '12' with the
    // quotes in the value; the maker below is passed as it is.
    if (const auto g = Filters->group())
        job.variables.insert(u"GCode"_s, u"'%1'"_s.arg(*g));
    if (const auto s = Filters->section())
        job.variables.insert(u"ICode"_s, u"'%1'"_s.arg(*s));
    if (const auto m = Filters->maker())
        job.variables.insert(u"MCode"_s, *m);
    for (int i = 0; i < 4; ++i)
        if (variousKey(CoProp[std::size_t(i)]))
            job.objectTexts.insert(u"Prop%1"_s.arg(i + 1), CoProp[std::size_t(i)]->currentText());
}

// Uses the normal print job, then fixes the template file and swaps the first data set for chart
// rows built on PriceKoll. The swap has to come after preparePrint, which creates that data set.
void TFRepVariousFactor::PrintChart()
{
    if (!readyToPrint())
        return;
    report::TemplatePrintJob job;
    preparePrint(job);
    job.fixedFile = u"CH_VFactor.fr3"_s;
    job.dataSets[0].rows = report::chartRows(rows().rows(), u"PriceKoll"_s);
    report::PrintWithTemplate(job);
}

// The first number that is not the text 0 decides what opens: the invoice, then the warehouse
// note, and otherwise the frame's own handling. A sale row whose F_Kind is not the wholesale kind
// stops at the invoice step, so its note is not opened instead.
void TFRepVariousFactor::show_Details(const QString& SH_Factor, const QString& SH_Ghabz,
                                      const QString& SH_SANAD, int row)
{
    if (SH_Factor != u"0") {
        // A counter sale has no viewer on this form.
        if (m_member->kind == VariousKind::K_Fo &&
            rows().value(row, u"F_Kind"_s).toString() != WholesaleSaleKind())
            return;
        OpenInvoiceEditor({m_member->invoice, SH_Factor, OpenEditorRule::Replace, {}});
        return;
    }
    if (SH_Ghabz != u"0") {
        // noteIsReceipt is true for purchases and sale returns, where goods come in, and false for
        // sales and purchase returns, where they go out.
        documents::OpenWarehouseNoteEditor(m_member->noteIsReceipt, SH_Ghabz, true);
        return;
    }
    TTradeReportFrame::show_Details(SH_Factor, SH_Ghabz, SH_SANAD, row);
}

// A form made here starts as the sale report; another kind needs setKindFactor and then Init.
// Without a connection the factory returns null.
void registerVariousFactorForms()
{
    RegisterFormClass(u"TFRepVariousFactor"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepVariousFactor(c, CurrentUserCode, owner) : nullptr;
    });
}

} // namespace tradereports
