/*
 * Shows the stock card of one item for a period, as one frame class in three kinds: plain, valued,
 * and over all warehouses. The chosen warehouse and item live in labels, which the queries, the
 * shelf lookup and the print read back, so the labels have to be filled before anything is
 * computed. A computation first fetches the opening balance and the period's totals, then the
 * movements, whose running balance starts from that opening. From a movement, the focused column
 * decides which document opens. The rest opens a card from a stock row or a document line and
 * registers the three kinds by class name.
 */
#include "URepKardexKala.h"

#include "TradeBalance.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/CounterSaleViewer.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/GridFilterRow.h"
#include "core/ui/GridKit.h"
#include "core/ui/KalaTreePicker.h"
#include "core/ui/LinkedDocuments.h"
#include "core/ui/MdiHost.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

QString KardexNoWarehouseText()
{
    return u"ابتدا انبار را وارد کنيد"_s;
}

namespace
{

using K = gridkit::ReportRows::Kind;

// What sets the three kinds apart by name. The caption is read as UTF-8 and the other three as
// Latin-1, so those must stay plain ASCII.
struct KardexMember {
    const char* className;
    const char* formName;
    const char* caption;
    const char* printBase;
};

// The rows are indexed by the number of the kind, so their order must follow KardexKind. A new
// kind without its row here would read past the end of the table.
const KardexMember& kardexMember(KardexKind kind)
{
    static const KardexMember members[] = {
        {"TFRepKardexKala", "FRepKardexKala", "کاردکس کالا", "RepKardex_Kala"},
        {"TFRepRialKardexKala", "FRepRialKardexKala", "کاردکس ريالي کالا", "RepKardexRiali_Kala"},
        // Over all warehouses the plain card's templates print (they then cover every warehouse).
        {"TFRepKardexInAllAnbar", "FRepKardexInAllAnbar", "کاردکس کالا در تمام انبارها", "RepKardex_Kala"},
    };
    return members[int(kind)];
}

// The keys are more than captions: View_Cell compares them to choose a document, and computeRows
// names Vorodi, Khoroji and Mandeh for the running balance. Renaming one here alone breaks those
// uses.
QVector<gridkit::ReportRows::Column> kardexColumns(KardexKind kind)
{
    if (kind == KardexKind::Valued)
        return {{u"Mandeh"_s, u"مانده"_s, K::Quantity},
                {u"P_Khoroji"_s, u"ارزش خروجي"_s, K::Money},
                {u"Khoroji"_s, u"خروجي"_s, K::Quantity},
                {u"P_Vorodi"_s, u"ارزش ورودي"_s, K::Money},
                {u"Vorodi"_s, u"ورودي"_s, K::Quantity},
                {u"NOTE"_s, u"شرح قبض انبار"_s, K::Text},
                {u"ShDate"_s, u"تاريخ قبض"_s, K::Code},
                {u"NubFO"_s, u"ب فروش"_s, K::Integer},
                {u"NuBKH"_s, u"ب خريد"_s, K::Integer},
                {u"NuFO"_s, u"فروش"_s, K::Integer},
                {u"NuKH"_s, u"خريد"_s, K::Integer},
                {u"NuTillery"_s, u"خرده"_s, K::Integer},
                {u"NuGhabz"_s, u"قبض"_s, K::Integer},
                {u"NuManF_H"_s, u"ارسال به توليد"_s, K::Integer},
                {u"NuManF_R"_s, u"رسيد از توليد"_s, K::Integer},
                {u"Taraf_AccName"_s, u"نام طرف حساب"_s, K::Text},
                {u"Taraf_AccCode"_s, u"کد طرف حساب"_s, K::Code}};
    // The plain and all-warehouse cards share this shorter list, without values, party,
    // counter-sale or production numbers. View_Cell therefore tests those extra columns for the
    // valued kind alone.
    return {{u"Mandeh"_s, u"مانده"_s, K::Quantity}, {u"Khoroji"_s, u"خروجي"_s, K::Quantity},
            {u"Vorodi"_s, u"ورودي"_s, K::Quantity}, {u"NOTE"_s, u"شرح قبض انبار"_s, K::Text},
            {u"ShDate"_s, u"تاريخ قبض"_s, K::Code}, {u"NubFO"_s, u"ب فروش"_s, K::Integer},
            {u"NuBKH"_s, u"ب خريد"_s, K::Integer},  {u"NuFO"_s, u"فروش"_s, K::Integer},
            {u"NuKH"_s, u"خريد"_s, K::Integer},     {u"NuGhabz"_s, u"قبض"_s, K::Integer}};
}

// A free function of the kind because its result goes to the base class constructor, which runs
// before m_kind is set.
TradeReportSpec kardexSpec(KardexKind kind)
{
    const KardexMember& m = kardexMember(kind);
    TradeReportSpec spec;
    spec.formName = QLatin1String(m.formName);
    spec.caption = QString::fromUtf8(m.caption);
    spec.exportName = u"گزارش کاردکس کالا"_s;
    spec.dateOptions = reports::ReportOptions::Inventory;
    spec.columns = kardexColumns(kind);
    // No footer sums are asked for: the period's totals stand in the boxes under the grid, filled
    // by Calc_BYear.
    spec.quantitySums = {};
    spec.countField = QString();
    spec.previewField = QString();
    spec.searchField = u"NOTE"_s;
    spec.partyChoice = false;
    // Over all warehouses the item is chosen in the frame's item panel; the other two use the tree picker.
    spec.itemChoice = kind == KardexKind::AllWarehouses;
    return spec;
}

QLabel* selectionLabel(QWidget* parent, int width, const QString& hint)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(width);
    label->setToolTip(hint);
    return label;
}

// Left-to-right direction keeps the sign and digits of a number in reading order inside the
// right-to-left form.
QLineEdit* totalBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setLayoutDirection(Qt::LeftToRight);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(110);
    return box;
}


} // namespace

// Text of a quantity with at most three decimals, with group separators and without trailing
// zeros: 1234.5 gives "1,234.5", 10.05 gives "10.05" and 100 gives "100".
QString KardexQuantityText(double v)
{
    QLocale l(QLocale::English);
    // The fixed three decimals matter to the pattern: in "100.000" the match begins at the point,
    // leaving "100". Formatted without decimals, "100" would itself lose its zeros and become "1".
    return l.toString(roundQuantity3(v), 'f', 3).remove(QRegularExpression(u"\\.?0+$"_s));
}

// Builds the parts each kind needs around the base frame. Choices here use the kind argument,
// while the handlers connected below run later and use m_kind.
TFRepKardexKala::TFRepKardexKala(TMSConnection* connection, const QString& userCode, KardexKind kind,
                                 QWidget* owner)
    : TTradeReportFrame(connection, userCode, kardexSpec(kind), owner), m_kind(kind)
{
    const QString anbarHint = u"F3 =  انتخاب انبار"_s, kalaHint = u"F2 =  انتخاب کالا"_s;
    L_CODE_ANBAR_K = selectionLabel(this, 60, anbarHint);
    L_NAME_ANBAR_K = selectionLabel(this, 140, anbarHint);
    L_Anbar_Part = selectionLabel(this, 100, anbarHint);
    // The all-warehouse card takes over the frame's own item labels, so cardItemCode reads what
    // the frame's item panel wrote. The other kinds get labels of their own, filled by
    // Create_Show.
    L_CODE_KALA_K = kind == KardexKind::AllWarehouses ? Label11 : selectionLabel(this, 100, kalaHint);
    L_NAME_KALA_K = kind == KardexKind::AllWarehouses ? Label9 : selectionLabel(this, 180, kalaHint);
    QHBoxLayout* strip = filterStrip();
    int at = 0;
    // Inserts at a running index from 0, so these widgets stand in call order ahead of what the
    // frame already put in the strip.
    const auto add = [&](QWidget* w, int stretch = 0) { strip->insertWidget(at++, w, stretch); };
    if (kind != KardexKind::AllWarehouses) {
        add(new QLabel(u"کد انبار :"_s, this));
        add(L_CODE_ANBAR_K);
        add(new QLabel(u"نام انبار :"_s, this));
        add(L_NAME_ANBAR_K);
        add(new QLabel(u"نام قفسه :"_s, this));
        add(L_Anbar_Part);
        add(new QLabel(u"کد کالا :"_s, this));
        add(L_CODE_KALA_K);
        add(new QLabel(u"نام کالا :"_s, this));
        add(L_NAME_KALA_K, 1);
    } else {
        // The warehouse labels exist in this kind too and are only hidden, since Create_Show
        // writes to them whatever the kind.
        for (QLabel* l : {L_CODE_ANBAR_K, L_NAME_ANBAR_K, L_Anbar_Part})
            l->hide();
        SB_DelK->hide();
    }
    CheckPreview->hide();

    // The totals of the period under the grid.
    auto* totals = new QHBoxLayout;
    E_MandeAzGhabl_K = totalBox(this);
    EdInput = totalBox(this);
    EdOutPut = totalBox(this);
    EdMandeh = totalBox(this);
    E_MandeAzGhabl_K->setObjectName(u"E_MandeAzGhabl_K"_s);
    EdInput->setObjectName(u"EdInput"_s);
    EdOutPut->setObjectName(u"EdOutPut"_s);
    EdMandeh->setObjectName(u"EdMandeh"_s);
    totals->addWidget(new QLabel(u"مانده کالا از قبل :"_s, this));
    totals->addWidget(E_MandeAzGhabl_K);
    totals->addWidget(new QLabel(u"جمع ورودي :"_s, this));
    totals->addWidget(EdInput);
    totals->addWidget(new QLabel(u"جمع خروجي :"_s, this));
    totals->addWidget(EdOutPut);
    totals->addWidget(new QLabel(u"مانده :"_s, this));
    totals->addWidget(EdMandeh);
    totals->addStretch();
    QVBoxLayout* body = bodyLayout();
    // The totals go directly below Levels and the warehouse table below the totals, hence the
    // offsets 1 and 2 from this index.
    const int gridAt = body->indexOf(Levels);
    body->insertLayout(gridAt + 1, totals);
    if (kind == KardexKind::AllWarehouses) {
        // The item's stock per warehouse. The model is filled by computeRows, together with the
        // movements.
        m_warehouseRows = new gridkit::ReportRows({{u"Mojodi"_s, u"موجودي"_s, K::Quantity},
                                                   {u"A_Name"_s, u"نام انبار"_s, K::Text},
                                                   {u"A_Code"_s, u"کد انبار"_s, K::Code}},
                                                  this);
        AnbarView = new QTableView(this);
        AnbarView->setObjectName(u"AnbarView"_s);
        AnbarView->setModel(m_warehouseRows);
        AnbarView->setEditTriggers(QAbstractItemView::NoEditTriggers);
        AnbarView->verticalHeader()->hide();
        AnbarView->horizontalHeader()->setStretchLastSection(true);
        AnbarView->setMaximumHeight(130);
        body->insertWidget(gridAt + 2, AnbarView);
    } else {
        m_warehouseRows = new gridkit::ReportRows({}, this);
    }
    cxGrid1->setToolTip(u"جهت نمايش فاکتور ها کليد + را فشار دهيد و يا دوبار روي فيلد کليک کنيد."_s);

    // Choosing a warehouse has no meaning over all warehouses, so that kind gets neither F3 nor
    // the double clicks on labels.
    if (kind != KardexKind::AllWarehouses) {
        addHeaderSection(u"F3 = انتخاب انبار"_s, [this] { Select_Anbar(); });
        onDoubleClicks({L_CODE_ANBAR_K, L_NAME_ANBAR_K, L_Anbar_Part}, [this] { Select_Anbar(); });
        onDoubleClicks({L_CODE_KALA_K, L_NAME_KALA_K}, [this] { Select_Kala(); });
        addFormShortcut(this, Qt::Key_F3, [this] { Select_Anbar(); });
    }
    addHeaderSection(u" F2 = انتخاب كالا"_s, [this] { Select_Kala(); });
    addFormShortcut(this, Qt::Key_F2, [this] { Select_Kala(); });
    // A new to-date heads the old rows as much as a new from-date: either makes the print compute first.
    connect(AzEdit, &QLineEdit::textChanged, this, [this] { TEST_MOD = true; });
    connect(TaEdit, &QLineEdit::textChanged, this, [this] { TEST_MOD = true; });
}

// Empty over all warehouses, which the queries take as the sign to leave out ACode. For the other
// kinds empty means that nothing is chosen yet, and checkFilters refuses it.
QString TFRepKardexKala::warehouseCode() const
{
    return m_kind == KardexKind::AllWarehouses ? QString() : L_CODE_ANBAR_K->text().trimmed();
}

QString TFRepKardexKala::cardItemCode() const
{
    return L_CODE_KALA_K->text().trimmed();
}

// Picks warehouse and item in one go: the tree starts on its warehouse page and its answer brings
// both, which Create_Show then takes.
void TFRepKardexKala::Select_Anbar()
{
    if (m_kind == KardexKind::AllWarehouses) {
        Select_Kala();
        return;
    }
    KalaTreeRequest request;
    request.ShowFormType.CanSelectedType = TCanSelectedType::Kala_Only;
    request.startOnAnbarPage = true;
    request.DefKalaCode = DefKalaCode;
    if (m_kind == KardexKind::Plain)
        request.DefKalaName = DefKalaName;
    request.owner = this;
    const KalaTreeChoice choice = PickFromKalaTree(request);
    // The preset item code serves one opening of the tree. It is cleared on a cancel as well, so a
    // later F3 does not offer it again.
    DefKalaCode.clear();
    if (!choice.chosen)
        return;
    SKalaOnlyValue v;
    GetKalaOnlyValue(choice, v);
    Create_Show(v.A_code, v.A_Name, v.K_code, v.K_Name);
}

// Picks an item within the current warehouse. With no warehouse yet it hands over to Select_Anbar;
// the two cannot call each other endlessly, because Select_Anbar comes back here for the
// all-warehouse kind alone, and that kind has already returned above.
void TFRepKardexKala::Select_Kala()
{
    if (m_kind == KardexKind::AllWarehouses) {
        TTradeReportFrame::Select_Kala();
        return;
    }
    if (warehouseCode().isEmpty()) {
        Select_Anbar();
        return;
    }
    KalaTreeRequest request;
    request.ShowFormType.CanSelectedType = TCanSelectedType::Kala_Only;
    request.ShowFormType.A_code = warehouseCode();
    request.ShowFormType.A_Name = L_NAME_ANBAR_K->text();
    request.owner = this;
    const KalaTreeChoice choice = PickFromKalaTree(request);
    if (!choice.chosen)
        return;
    // Starts from the warehouse already on the card, with the item fields empty for the tree's
    // answer.
    SKalaOnlyValue v{warehouseCode(), L_NAME_ANBAR_K->text(), {}, {}};
    GetKalaOnlyValue(choice, v);
    Create_Show(v.A_code, v.A_Name, v.K_code, v.K_Name);
}

// Takes a selection and shows its card. The labels come first because the shelf lookup, the check
// below and the computation all read them back.
void TFRepKardexKala::Create_Show(const QString& aCode, const QString& aName, const QString& kCode,
                                  const QString& kName)
{
    TEST_MOD = true;
    L_CODE_ANBAR_K->setText(aCode);
    L_NAME_ANBAR_K->setText(aName);
    L_CODE_KALA_K->setText(kCode);
    L_NAME_KALA_K->setText(kName);
    fillShelf();
    setDatesForSelection(true);
    // An incomplete selection stops at the labels and dates. Computing without a warehouse would
    // make checkFilters show its message and open the tree.
    if (!cardItemCode().isEmpty() && (m_kind == KardexKind::AllWarehouses || !warehouseCode().isEmpty()))
        Compute();
    AzEdit->setFocus();
}

// Expects the caller to have filled the warehouse and item labels already; with the item left
// empty the card just opens without rows.
void TFRepKardexKala::InitWhenCalledfromForm()
{
    // The plain card called from a document line starts ten days back; the others by the company option.
    fillShelf();
    setDatesForSelection(m_kind != KardexKind::Plain);
    if (!cardItemCode().isEmpty() && (m_kind == KardexKind::AllWarehouses || !warehouseCode().isEmpty()))
        Compute();
    AzEdit->setFocus();
}

// A valid from-date is kept and only an invalid or empty one is replaced, so a caller can set its
// own start beforehand, as OpenKardexFromStockRow does. The to-date is always moved to today.
// Changing either text also marks the rows stale through the connections made in the constructor.
void TFRepKardexKala::setDatesForSelection(bool byCompanyOption)
{
    if (!IsValidSolarDate(AzEdit->text().trimmed()))
        AzEdit->setText(byCompanyOption ? reports::defaultReportDates(reports::ReportOptions::Inventory).from
                                        : DateToSolarStr(QDate::currentDate().addDays(-10)));
    TaEdit->setText(DateToSolarStr(QDate::currentDate()));
}

// Shows the shelf of the item in the chosen warehouse. When no row is found the label is emptied,
// so that the shelf of the item before does not stay beside the new one.
void TFRepKardexKala::fillShelf()
{
    if (m_kind == KardexKind::AllWarehouses || !m_connection)
        return;
    const engine::ResultSet r = m_connection->engineConnection().selectFunction(
        u"TradeItemShelf"_s, {{u"ACode"_s, warehouseCode()}, {u"KCode"_s, cardItemCode()}});
    L_Anbar_Part->setText(r.rowCount() > 0 ? r.value(0, u"AP_Name"_s).toString() : QString());
}

// Over all warehouses there is nothing to check here; the other kinds need a warehouse.
bool TFRepKardexKala::checkFilters()
{
    if (m_kind != KardexKind::AllWarehouses && warehouseCode().isEmpty()) {
        ShowInfoMessage(KardexNoWarehouseText());
        // A choice made here runs its own Compute through Create_Show, so the computation that was
        // asked for returns false even when the user has picked a warehouse.
        Select_Anbar();
        return false;
    }
    return true;
}

// Fetches the opening balance, incoming and outgoing sums and writes the four boxes. m_opening is
// kept as well: computeRows starts the running balance from it and the print passes it on.
void TFRepKardexKala::Calc_BYear()
{
    engine::Params p{{u"KCode"_s, cardItemCode()}, {u"AzDAte"_s, fromDate()}, {u"TaDAte"_s, toDate()}};
    if (!warehouseCode().isEmpty())
        p.insert(u"ACode"_s, warehouseCode());
    const engine::ProcResult r = m_connection->engineConnection().call(u"MandehKala;1"_s, p);
    m_opening = r.output(u"MandehAzGhabl"_s).toDouble();
    const double in = r.output(u"Sum_Enter"_s).toDouble(), out = r.output(u"Sum_Exit"_s).toDouble();
    E_MandeAzGhabl_K->setText(KardexQuantityText(m_opening));
    EdInput->setText(KardexQuantityText(in));
    EdOutPut->setText(KardexQuantityText(out));
    // With an opening of 10, incoming 5 and outgoing 3 the box shows 12.
    EdMandeh->setText(KardexQuantityText((m_opening + in) - out));
}

// Calc_BYear has to run before fillRunningBalance: it sets m_opening, and in the other order the
// balance column would start from the previous item's or period's opening.
engine::ResultSet TFRepKardexKala::computeRows()
{
    // The totals boxes are filled before the rows, from the same reader.
    Calc_BYear();
    engine::Params p{{u"KCode"_s, cardItemCode()}, {u"AzDate"_s, fromDate()}, {u"TaDate"_s, toDate()}};
    if (!warehouseCode().isEmpty())
        p.insert(u"ACode"_s, warehouseCode());
    engine::ResultSet rows = m_connection->engineConnection().selectFunction(u"Kardex_Kala"_s, p);
    fillRunningBalance(rows, m_opening, u"Vorodi"_s, u"Khoroji"_s, u"Mandeh"_s);
    // The stock per warehouse is asked by item alone, without the period, so changing the dates
    // does not change what is asked.
    if (m_kind == KardexKind::AllWarehouses)
        m_warehouseRows->setRows(m_connection->engineConnection().selectFunction(
            u"TradeItemWarehouses"_s, {{u"KCode"_s, cardItemCode()}}));
    return rows;
}

// The index is taken from the grid's own model, because a view accepts a current index of its own
// model only. An empty card keeps no current row.
void TFRepKardexKala::afterCompute()
{
    // The latest movement is the current row.
    QAbstractItemModel* shown = cxGrid1->model();
    if (shown->rowCount() > 0)
        cxGrid1->setCurrentIndex(shown->index(shown->rowCount() - 1, 0));
}

// A form can be shown many times, for instance after being hidden, so m_opened limits the item
// panel to the first time. The queued call lets this show event finish before the panel opens.
void TFRepKardexKala::showEvent(QShowEvent* event)
{
    const bool first = !m_opened;
    m_opened = true;
    TTradeReportFrame::showEvent(event);
    // The all-warehouse card opens on its item panel.
    if (first && m_kind == KardexKind::AllWarehouses)
        QMetaObject::invokeMethod(
            this, [this] { Select_Kala(); }, Qt::QueuedConnection);
}

// Opens the document behind the current cell by passing its number in the matching place and "0"
// in the others.
void TFRepKardexKala::View_Cell()
{
    const QModelIndex current = cxGrid1->currentIndex();
    if (!current.isValid() || rows().rowCount() == 0)
        return;
    // The column is known by its key and not by its position, which differs between the kinds.
    const QString key = gridkit::columnKeys(*cxGrid1).value(current.column());
    const int row = rowOf(current);
    // A null or blank number becomes "0", the mark OpenKardexDocument reads as no document. An
    // empty text would pass its tests and be opened as a number.
    const auto number = [&](const char* field) {
        const QVariant v = rows().value(row, QLatin1String(field));
        return v.isNull() || v.toString().trimmed().isEmpty() ? u"0"_s : v.toString().trimmed();
    };
    const QString zero = u"0"_s;
    // By the focused column; every other column opens the note.
    if (key == u"NubFO")
        showCardDocument(zero, zero, number("NubFO"), zero, zero, zero, zero, 0, 0);
    else if (key == u"NuBKH")
        showCardDocument(zero, zero, zero, number("NuBKH"), zero, zero, zero, 0, 0);
    else if (key == u"NuFO")
        showCardDocument(number("NuFO"), zero, zero, zero, zero, zero, zero, 0, 0);
    else if (key == u"NuKH")
        showCardDocument(zero, number("NuKH"), zero, zero, zero, zero, zero, 0, 0);
    else if (m_kind == KardexKind::Valued && key == u"NuTillery")
        showCardDocument(zero, zero, zero, zero, number("NuTillery"), zero, zero, 0, 0);
    else if (m_kind == KardexKind::Valued && (key == u"NuManF_H" || key == u"NuManF_R"))
        showCardDocument(zero, zero, zero, zero, zero, number(key == u"NuManF_H" ? "NuManF_H" : "NuManF_R"),
                         zero, 0, 0);
    else
        showCardDocument(zero, zero, zero, zero, zero, zero, number("NuGhabz"),
                         rows().value(row, u"Vorodi"_s).toDouble(),
                         rows().value(row, u"Khoroji"_s).toDouble());
}

void TFRepKardexKala::showCardDocument(const QString& SH_FOROSH, const QString& SH_KHARID,
                                       const QString& SH_B_FOROSH, const QString& SH_B_KHARID,
                                       const QString& SH_Tillery, const QString& SH_ManF,
                                       const QString& SH_GHABZ, double VORODY, double KHOROJY)
{
    OpenKardexDocument(SH_FOROSH, SH_KHARID, SH_B_FOROSH, SH_B_KHARID, SH_Tillery, SH_ManF, SH_GHABZ, VORODY,
                       KHOROJY, this);
}

// The first number other than "0" wins, in the order of the tests below, and the rest are ignored.
// The two quantities matter for a warehouse note only, where they decide its direction.
void OpenKardexDocument(const QString& SH_FOROSH, const QString& SH_KHARID, const QString& SH_B_FOROSH,
                        const QString& SH_B_KHARID, const QString& SH_Tillery, const QString& SH_ManF,
                        const QString& SH_GHABZ, double VORODY, double KHOROJY, QWidget* parent)
{
    const auto invoice = [](InvoiceEditorKind kind, const QString& number) {
        OpenInvoiceEditor({kind, number, OpenEditorRule::Replace, {}});
    };
    if (SH_FOROSH != u"0")
        return invoice(InvoiceEditorKind::Sale, SH_FOROSH);
    if (SH_KHARID != u"0")
        return invoice(InvoiceEditorKind::Purchase, SH_KHARID);
    if (SH_B_FOROSH != u"0")
        return invoice(InvoiceEditorKind::SaleReturn, SH_B_FOROSH);
    if (SH_B_KHARID != u"0")
        return invoice(InvoiceEditorKind::PurchaseReturn, SH_B_KHARID);
    if (SH_Tillery != u"0") {
        // The counter-sale viewer asks no right.
        ShowCounterSaleInvoice(SH_Tillery.toLongLong(), parent);
        return;
    }
    // The right to view production is asked before looking for the form, so a user without it gets
    // the no-access message in either case.
    if (SH_ManF != u"0") {
        if (!CurrentAccess.F_ViewProduction.contains(TypeAmaliat::FA_View)) {
            ShowInfoMessage(NoAccessText());
            return;
        }
        // The production form is reached through the registry by name; without this test there
        // would be no message when it is not registered.
        if (!IsFormOperationRegistered(u"TFView_ConvertUnit"_s)) {
            SayFunctionNotAvailable();
            return;
        }
        CallFormOperation(u"TFView_ConvertUnit"_s, {SH_ManF.toLongLong()});
        return;
    }
    if (SH_GHABZ == u"0")
        return;
    // A movement with an incoming quantity opens the note editor with true, otherwise one with an
    // outgoing quantity opens it with false. When both are 0 the direction is unknown and nothing
    // opens.
    if (VORODY != 0)
        documents::ReplaceWarehouseNoteEditor(true, SH_GHABZ);
    else if (KHOROJY != 0)
        documents::ReplaceWarehouseNoteEditor(false, SH_GHABZ);
}

QString TFRepKardexKala::printBase() const
{
    return QLatin1String(kardexMember(m_kind).printBase);
}

// The names given here are those the template looks up, so they have to match it letter for
// letter. As the all-warehouse card shares the plain card's template, it blanks memo1 and memo8
// instead of giving a warehouse name.
void TFRepKardexKala::preparePrint(report::TemplatePrintJob& job)
{
    // The card's own rows, balance included, as the template's "Kardex" query read them.
    QStringList money;
    if (m_kind == KardexKind::Valued)
        money = {u"P_Vorodi"_s, u"P_Khoroji"_s};
    // The money list names the value columns and stays empty for the kinds that have none.
    job.dataSets.push_back({u"Kardex"_s, rows().rows(), money});
    job.objectTexts.insert(u"AzDate"_s, AzEdit->text());
    job.objectTexts.insert(u"TaDate"_s, TaEdit->text());
    job.objectTexts.insert(u"NKala"_s, L_NAME_KALA_K->text());
    if (m_kind != KardexKind::AllWarehouses)
        job.objectTexts.insert(u"NAnbar"_s, L_NAME_ANBAR_K->text());
    else {
        job.objectTexts.insert(u"memo1"_s, QString());
        job.objectTexts.insert(u"memo8"_s, QString());
    }
    job.objectTexts.insert(u"MGhabl"_s, E_MandeAzGhabl_K->text());
    // The raw number, beside the formatted text passed as MGhabl above; the names differ only in
    // case but go into separate maps.
    job.variables.insert(u"mghabl"_s, m_opening);
    job.variables.insert(u"KCode"_s, cardItemCode());
    if (m_kind != KardexKind::AllWarehouses)
        job.variables.insert(u"ACode"_s, warehouseCode());
    job.variables.insert(u"AzDate"_s, fromDate());
    job.variables.insert(u"TaDate"_s, toDate());
}

// 31 May gives the last day of February. The months are Gregorian, so the day in the Solar text
// may differ from today's.
QDate KardexStartFromStockRow(const QDate& today)
{
    // Three calendar months back; addMonths keeps the day, cut to the target month's last day.
    return today.addMonths(-3);
}

// Opens the plain card for a stock row as a window of the main form. It needs the card's right and
// a running host, and without the host it returns silently.
void OpenKardexFromStockRow(const QString& aCode, const QString& aName, const QString& kCode,
                            const QString& kName)
{
    if (!CurrentAccess.FR_KardexKala) {
        ShowInfoMessage(NoAccessText());
        return;
    }
    bool hosted = false;
    MdiHost* host = MdiHostHook.call(hosted);
    if (!hosted || !host)
        return;
    // One card at a time: an open one gives way to the new one.
    if (QWidget* open = host->find(QLatin1String(kardexMember(KardexKind::Plain).formName)))
        open->close();
    // Created through the registry, by the factory that registerKardexForms set up; an unavailable
    // form or another class ends here.
    auto* card = qobject_cast<TFRepKardexKala*>(CreateFormOrSayUnavailable(
        QLatin1String(kardexMember(KardexKind::Plain).className), host->mainForm()));
    if (!card)
        return;
    // The dates go in before Create_Show, which computes at once: its date step keeps a valid
    // from-date, so the three months remain.
    card->TaEdit->setText(DateToSolarStr(QDate::currentDate()));
    card->AzEdit->setText(DateToSolarStr(KardexStartFromStockRow(QDate::currentDate())));
    card->Create_Show(aCode, aName, kCode, kName);
    host->add(card);
    host->show(card);
}

// Must run before OpenKardexFromStockRow can create a card, since that looks the class up by name.
void registerKardexForms()
{
    // The kind is captured by value because the factory runs long after this loop has ended. The
    // connection and user code are read when a form is created, not at registration.
    for (const KardexKind kind : {KardexKind::Plain, KardexKind::Valued, KardexKind::AllWarehouses})
        RegisterFormClass(QLatin1String(kardexMember(kind).className), [kind](QWidget* owner) -> QWidget* {
            TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
            return c ? new TFRepKardexKala(c, CurrentUserCode, kind, owner) : nullptr;
        });
    // The goods-details dialog of a document line: the card of the line's warehouse and item, modal over
    // the dialog (warehouse code and name, item code and name).
    RegisterFormOperation(u"ShowKardexKala"_s, [](const QVariantList& args) -> QVariant {
        if (!CurrentAccess.FR_KardexKala) {
            ShowInfoMessage(NoAccessText());
            return false;
        }
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        if (!c) {
            SayFunctionNotAvailable();
            return false;
        }
        // The host is optional here: if there is one, its open plain card is closed, and the
        // dialog is shown in any case.
        bool hosted = false;
        MdiHost* host = MdiHostHook.call(hosted);
        if (hosted && host)
            if (QWidget* open = host->find(QLatin1String(kardexMember(KardexKind::Plain).formName)))
                open->close();
        // The dialog lives on the stack and owns the card, so both are destroyed when this
        // operation returns.
        QDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(QString::fromUtf8(kardexMember(KardexKind::Plain).caption));
        dialog.setLayoutDirection(Qt::RightToLeft);
        auto* layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* card = new TFRepKardexKala(c, CurrentUserCode, KardexKind::Plain, &dialog);
        layout->addWidget(card);
        // Inside the dialog the card's back button has to end the dialog as well, or its empty
        // frame could stay open.
        QObject::connect(card->BtnBack, &QPushButton::clicked, &dialog, &QDialog::accept);
        // value() gives an empty variant for an argument that is not there, so a short list leaves
        // labels empty and InitWhenCalledfromForm then skips the computation. The labels are set
        // before that call because it reads them.
        card->L_CODE_ANBAR_K->setText(args.value(0).toString());
        card->L_NAME_ANBAR_K->setText(args.value(1).toString());
        card->L_CODE_KALA_K->setText(args.value(2).toString());
        card->L_NAME_KALA_K->setText(args.value(3).toString());
        card->InitWhenCalledfromForm();
        dialog.resize(1100, 620);
        dialog.exec();
        // True says that the card was shown, however the dialog was closed; the early exits above
        // return false.
        return true;
    });
}

} // namespace tradereports
