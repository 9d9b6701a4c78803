/*
 * Builds two stock reports on the shared report frame and registers both by class name. In each,
 * the frame's Compute leads to computeRows, which turns the filter boxes into named parameters and
 * returns the rows the grid shows, and preparePrint passes the shown rows and the chosen filters
 * to the print template. The first form has two kinds, each with its own saved layout, so its kind
 * is set before Init. The second adds a detail table, filled from the grid's current row when that
 * row's stock is negative.
 */
#include "UMinMaxMojodi.h"

#include "StockReportBoxes.h"
#include "URepStockFigures.h"

#include "core/access/UAccess.h"
#include "core/data/ItemLists.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

using K = gridkit::ReportRows::Kind;

// The field names here are the keys by which the constructor hides columns and preparePrint finds
// the price, so a renamed field must be changed there as well.
TradeReportSpec minMaxSpec()
{
    TradeReportSpec spec =
        undatedSpec("FMinMaxMojodi", "گزارش كالاهايي با موجودي كمتر از حداقل", "لیست کالاها ");
    spec.columns = {{u"L_P_Kharid"_s, u"آخرین قیمت خرید"_s, K::Money},
                    {u"Mojodi"_s, u"موجودي فعلي"_s, K::Quantity},
                    {u"Kala_Max"_s, u"حداکثر"_s, K::Quantity},
                    {u"kala_Min"_s, u"حداقل"_s, K::Quantity},
                    {u"K_Name1"_s, u"نام کالا"_s, K::Text},
                    {u"A_Name"_s, u"نام انبار"_s, K::Text},
                    {u"K_UserCode"_s, u"کد کاربر"_s, K::Code},
                    {u"K_Code"_s, u"کد کالا"_s, K::Code}};
    return spec;
}

// The four KPn_Name columns start with numbered captions, which the constructor replaces with the
// property labels before locking the columns hidden.
TradeReportSpec byPropertiesSpec()
{
    TradeReportSpec spec =
        undatedSpec("FRepKalaMinMax", "گزارش موجودي كالا", "گزارش موجودي کالا بر اساس گروه و بخش");
    spec.columns = {{u"L_P_Omdeh"_s, u"آخرين في خرده فروشي"_s, K::Money},
                    {u"L_P_Forosh"_s, u"آخرين في فروش"_s, K::Money},
                    {u"L_P_Kharid"_s, u"آخرين في خريد"_s, K::Money},
                    {u"Mojodi"_s, u"موجودي"_s, K::Quantity},
                    {u"K_Name1"_s, u"نام كالا"_s, K::Text},
                    {u"KP4_Name"_s, u"ويژگي 4"_s, K::Text},
                    {u"KP3_Name"_s, u"ويژگي 3"_s, K::Text},
                    {u"KP2_Name"_s, u"ويژگي 2"_s, K::Text},
                    {u"KP1_Name"_s, u"ويژگي 1"_s, K::Text},
                    {u"K_UserCode"_s, u"كد كالا"_s, K::Code},
                    {u"A_Code"_s, u"كد انبار"_s, K::Code}};
    // Only the stock is totalled; the last prices belong to single items and have no meaningful
    // sum.
    spec.quantitySums = {u"Mojodi"_s};
    return spec;
}

// Turns "nothing chosen" into a null parameter, so the procedure gets the parameter in every call
// but never an empty code.
QVariant codeOrNull(const QComboBox* box)
{
    const QString code = chosenCode(box);
    return code.isEmpty() ? QVariant() : QVariant(code);
}

} // namespace

// ---- below the minimum, above the maximum

TFMinMaxMojodi::TFMinMaxMojodi(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, minMaxSpec(), owner)
{
    makeUndated(*this);
    // Matches the starting value of m_kind, so a form opened without setTypRep already uses the
    // TMin layout.
    setLayoutSuffix(u"cxGrid1_TMin"_s);
    cxLookupAnbar = new QComboBox(this);
    cxLookupAnbar->setToolTip(u"Ctrl+F2"_s);
    cxLookupAnbar->setMinimumWidth(160);
    loadWarehouseChoices(cxLookupAnbar, connection->engineConnection(), userCode);
    filterStrip()->insertWidget(0, new QLabel(u"نام انبار :"_s, this));
    filterStrip()->insertWidget(1, cxLookupAnbar);
    // The activated signal comes from a user's choice and not from a change made in code, so
    // filling the box above computes nothing.
    connect(cxLookupAnbar, &QComboBox::activated, this, [this] { Init(); });
    onKeys(cxLookupAnbar, {{Qt::Key_Return, [this] { cxGrid1->setFocus(); }}});
    gridkit::setColumnShown(*cxGrid1, u"K_UserCode"_s, false);
    // The last purchase price only for who may see it; not even from the column chooser.
    if (!pricesShown())
        gridkit::lockHidden(*cxGrid1, u"L_P_Kharid"_s);
    // Connections from the button to this form are dropped first, so that a click runs Init alone
    // and the rows are not computed twice. Init is wanted here because it also restores the layout
    // of the kind.
    disconnect(BtnCompute, nullptr, this, nullptr);
    connect(BtnCompute, &QPushButton::clicked, this, [this] { Init(); });
}

// The one test of the price right, used for the column, the WithPrice parameter and the printed
// rows. It reads the access record at each call and keeps no copy.
bool TFMinMaxMojodi::pricesShown() const
{
    return CurrentAccess.Rep_ViewPrInMinMax;
}

void TFMinMaxMojodi::setTypRep(const QString& kind)
{
    // Case and outer spaces are ignored, and whatever is not TMax counts as TMin: " tmax " gives
    // TMax, while an empty text gives TMin.
    m_kind = kind.trimmed().compare(u"TMax"_s, Qt::CaseInsensitive) == 0 ? TMax : TMin;
    // The suffix has to change with the kind, so that the restoreLayout in Init picks the layout
    // of the list about to be shown.
    setLayoutSuffix(m_kind == TMax ? u"cxGrid1_TMax"_s : u"cxGrid1_TMin"_s);
    TEST_MOD = true;
}

void TFMinMaxMojodi::Init()
{
    // The layout is restored only after a successful Compute; otherwise the grid stays as it was.
    if (Compute())
        restoreLayout();
}

engine::ResultSet TFMinMaxMojodi::computeRows()
{
    // The kind goes as its enum number, 0 for TMin and 1 for TMax, so the enum values are part of
    // the call and must not be renumbered. WithPrice tells the server side whether this user may
    // see prices.
    engine::Params p = displayKinds(
        {{u"Kind"_s, int(m_kind)}, {u"WithPrice"_s, pricesShown() ? 1 : 0}, {u"User"_s, m_userCode}});
    // Without a chosen warehouse ACode is left out of the call altogether, unlike the second form,
    // which sends a null.
    if (const QString a = chosenCode(cxLookupAnbar); !a.isEmpty())
        p.insert(u"ACode"_s, a);
    return m_connection->engineConnection().selectFunction(u"TradeMinMaxStock"_s, p);
}

void TFMinMaxMojodi::preparePrint(report::TemplatePrintJob& job)
{
    // A copy is taken, so removing the price below changes the printout and leaves the grid's rows
    // alone.
    engine::ResultSet rows = shownRows();
    // Without the right the bound rows carry no price at all.
    if (!pricesShown()) {
        // The name and the value are removed at the same index, which keeps every later column in
        // line with its name. An index below 0 means the answer has no such column and there is
        // nothing to remove.
        if (const int at = rows.columnIndex(u"L_P_Kharid"_s); at >= 0) {
            rows.columns.removeAt(at);
            for (engine::Row& r : rows.rows)
                r.removeAt(at);
        }
    }
    // The purchase price is listed only if the column was left in the rows above.
    job.dataSets.push_back(
        {u"Kala"_s, rows,
         pricesShown() ? QStringList{u"L_P_Kharid"_s, u"L_P_Omdeh"_s} : QStringList{u"L_P_Omdeh"_s}});
    job.variables.insert(u"TypRep"_s, typRep());
}

// ---- stock by group, section, maker and properties

TFRepKalaMinMax::TFRepKalaMinMax(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, byPropertiesSpec(), owner)
{
    makeUndated(*this);
    engine::Connection& db = connection->engineConnection();
    // Each filter row is inserted at the current index of Levels, which moves Levels down by one.
    // The rows therefore stand in the order they are added: choice boxes, comparison, properties,
    // then Levels.
    auto* boxes = new QHBoxLayout;
    Co_Anbar = addChoiceBox(this, boxes, u"نام انبار :"_s);
    addClearButton(this, boxes, Co_Anbar, [this] { Compute(); });
    Co_Group = addChoiceBox(this, boxes, u"گروه كالا :"_s);
    addClearButton(this, boxes, Co_Group, [this] { Compute(); });
    Co_Item = addChoiceBox(this, boxes, u"بخش كالا :"_s);
    addClearButton(this, boxes, Co_Item, [this] { Compute(); });
    Co_Sazande = addChoiceBox(this, boxes, u"سازنده كالا :"_s);
    addClearButton(this, boxes, Co_Sazande, [this] { Compute(); });
    loadWarehouseChoices(Co_Anbar, db, userCode);
    loadGroupChoices(Co_Group, db);
    // No group is chosen yet, so the sections are loaded with a null group; followGroup, connected
    // further down, ties this box to the group box.
    loadSectionChoices(Co_Item, db, QVariant());
    loadMakerChoices(Co_Sazande, db);
    boxes->addStretch();
    bodyLayout()->insertLayout(bodyLayout()->indexOf(Levels), boxes);

    auto* amounts = new QHBoxLayout;
    amounts->addWidget(new QLabel(u"  موجودي "_s, this));
    Comparison = new QButtonGroup(this);
    // The ids follow the order of the captions and are later used as indexes into the letters of
    // comparison(): 0 greater is "M", 1 equal is "E", 2 less is "L". Reordering the captions alone
    // would send the wrong letter.
    int id = 0;
    for (const QString& caption : {u"بــزرگتر از ( > )"_s, u"مــساوي ( = )"_s, u"كوچكتر از ( < )"_s}) {
        auto* b = new QRadioButton(caption, this);
        Comparison->addButton(b, id++);
        amounts->addWidget(b);
        // The amount box does not exist yet at this point. The lambda captures this and reads the
        // member only when the key is pressed, by which time it is set.
        onKeys(b, {{Qt::Key_Return, [this] { ED_Mojodi->setFocus(); }}});
    }
    ED_Mojodi = new QLineEdit(u"0"_s, this);
    ED_Mojodi->setMaximumWidth(100);
    amounts->addWidget(ED_Mojodi);
    auto* clear = new QToolButton(this);
    clear->setText(u"×"_s);
    clear->setToolTip(u"پاك كردن مقادير "_s);
    amounts->addWidget(clear);
    connect(clear, &QToolButton::clicked, this, [this] { clearComparison(); });
    // Qt reports the main Return key and the keypad Enter as different keys, so both are bound.
    onKeys(ED_Mojodi, {{Qt::Key_Return, [this] { Compute(); }}, {Qt::Key_Enter, [this] { Compute(); }}});
    amounts->addStretch();
    bodyLayout()->insertLayout(bodyLayout()->indexOf(Levels), amounts);
    auto* properties = new QHBoxLayout;
    Props = addPropertyBoxes(this, *properties, db);
    properties->addStretch();
    bodyLayout()->insertLayout(bodyLayout()->indexOf(Levels), properties);

    // Choosing a warehouse, group, maker or property value computes; a section or the comparison does not.
    followGroup(Co_Group, Co_Item, ED_Mojodi, m_connection, [this] { Compute(); });
    for (QComboBox* box : {Co_Anbar, Co_Sazande})
        connect(box, &QComboBox::activated, this, [this] { Compute(); });
    // A property may have no box, so each pointer is tested before it is connected.
    for (QComboBox* box : Props.CoProp)
        if (box)
            connect(box, &QComboBox::activated, this, [this] { Compute(); });
    // These three only raise TEST_MOD. Their new values reach the procedure at the next Compute,
    // when computeRows reads the boxes again.
    connect(Co_Item, &QComboBox::activated, this, [this] { TEST_MOD = true; });
    connect(Comparison, &QButtonGroup::idClicked, this, [this] { TEST_MOD = true; });
    connect(ED_Mojodi, &QLineEdit::textEdited, this, [this] { TEST_MOD = true; });

    // The property columns: captioned by the company's titles, hidden for good.
    QVector<gridkit::ReportRows::Column> columns = rows().columns();
    // Pairs label 0 with KP1_Name and so on up to label 3 with KP4_Name. A property without a
    // label keeps the numbered caption from the spec.
    for (auto& c : columns)
        for (int i = 0; i < 4; ++i)
            if (c.field == u"KP%1_Name"_s.arg(i + 1) && Props.LProp[std::size_t(i)])
                c.caption = Props.LProp[std::size_t(i)]->text();
    rows().setColumns(columns);
    // The column keys are set again from the new column list before lockHidden looks for columns
    // by field name.
    gridkit::setColumnKeys(*cxGrid1, rows().fields());
    for (int i = 1; i <= 4; ++i)
        gridkit::lockHidden(*cxGrid1, u"KP%1_Name"_s.arg(i));

    cxCheckBox1 = new QCheckBox(u"نمایش مرجع کالاها یا موجودی منفی"_s, this);
    m_detail = new gridkit::ReportRows({{u"G_Name"_s, u"نام خریدار"_s, K::Text},
                                        {u"K_Qty1"_s, u"تعداد "_s, K::Quantity},
                                        {u"Fo_ShDate"_s, u"تاریخ"_s, K::Code},
                                        {u"_Sum"_s, u"_Sum"_s, K::Quantity},
                                        {u"NuFo"_s, u"شماره فاکتور"_s, K::Integer}},
                                       this);
    ViewDetail = new QTableView(this);
    ViewDetail->setModel(m_detail);
    ViewDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ViewDetail->verticalHeader()->hide();
    ViewDetail->horizontalHeader()->setStretchLastSection(true);
    // Index 3 is the _Sum column in the list above; moving or adding a column before it means
    // changing this number.
    ViewDetail->setColumnHidden(3, true);
    ViewDetail->setMaximumHeight(160);
    ViewDetail->hide();
    QVBoxLayout* body = bodyLayout();
    // Both positions are counted from Levels, so the check box lands directly beneath it and the
    // detail table beneath the check box.
    body->insertWidget(body->indexOf(Levels) + 1, cxCheckBox1);
    body->insertWidget(body->indexOf(Levels) + 2, ViewDetail);
    // Switching on computes again, so the list and the detail start afresh. Switching off only
    // hides the table; its rows stay until the next Compute clears them.
    connect(cxCheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        ViewDetail->setVisible(on);
        if (on)
            Compute();
    });
    // The connection belongs to the grid's present selection model. A later setModel on the view
    // would create another one, and this connection would have to be made again.
    connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    showSourcesOf(rowOf(current));
            });
}

void TFRepKalaMinMax::clearComparison()
{
    // Setting the text in code does not emit textEdited, and setChecked does not emit idClicked,
    // which is why TEST_MOD is raised by hand at the end.
    ED_Mojodi->setText(u"0"_s);
    // An exclusive button group does not let its checked button be unchecked, so exclusivity is
    // lifted for the loop and put back afterwards.
    Comparison->setExclusive(false);
    for (QAbstractButton* b : Comparison->buttons())
        b->setChecked(false);
    Comparison->setExclusive(true);
    TEST_MOD = true;
}

std::optional<std::pair<QString, qint64>> TFRepKalaMinMax::comparison()
{
    // An empty box is filled with 0 on screen too, so the user sees the amount that is used. This
    // write is why the method is not const.
    if (ED_Mojodi->text().trimmed().isEmpty())
        ED_Mojodi->setText(u"0"_s);
    // checkedId gives -1 when no button is checked, which means no comparison at all, whatever the
    // amount says.
    const int id = Comparison->checkedId();
    if (id < 0)
        return std::nullopt;
    static const char* const letters[] = {"M", "E", "L"};
    // The amount is cut to a whole number: "12.7" with the third button checked gives the pair "L"
    // and 12. Text that does not parse as a number gives 0.
    return std::pair{QString::fromLatin1(letters[id]), qint64(ED_Mojodi->text().trimmed().toDouble())};
}

engine::ResultSet TFRepKalaMinMax::computeRows()
{
    engine::Params p = displayKinds({{u"A_Code"_s, codeOrNull(Co_Anbar)},
                                     {u"KalaGroup"_s, codeOrNull(Co_Group)},
                                     {u"KalaMaker"_s, codeOrNull(Co_Sazande)}});
    // The section goes by its last three characters.
    const QString section = chosenCode(Co_Item);
    // A code of "0102003" is sent as "003", and one of three characters or fewer goes whole. The
    // empty case is tested first so that it becomes null and not an empty text.
    p.insert(u"KalaItem"_s, section.isEmpty() ? QVariant() : QVariant(section.right(3)));
    // Box 0 fills K_Prop1 and box 3 fills K_Prop4; a property without a choice is sent as null.
    for (int i = 0; i < 4; ++i) {
        const auto v = Props.chosen(i);
        p.insert(u"K_Prop%1"_s.arg(i + 1), v ? QVariant(*v) : QVariant());
    }
    // Letter and amount come from one optional, so they are either both set or both null.
    const auto c = comparison();
    p.insert(u"MeghdarKind"_s, c ? QVariant(c->first) : QVariant());
    p.insert(u"Meghdar"_s, c ? QVariant(c->second) : QVariant());
    // The detail belongs to a row of the old list, so it is emptied before the new rows are
    // fetched.
    m_detail->clear();
    // If the procedure returns no result set, value(0) yields an empty one and the grid is simply
    // empty.
    return m_connection->engineConnection().call(u"RPT_Mojodi;1"_s, p).resultSets.value(0);
}

void TFRepKalaMinMax::showSourcesOf(int row)
{
    // Called on every change of the current row, so it leaves early when the detail is switched
    // off or the row lies outside the list.
    if (!cxCheckBox1->isChecked() || row < 0 || row >= rows().rowCount())
        return;
    const double stock = rows().value(row, u"Mojodi"_s).toDouble();
    if (!(stock < 0))
        return;
    // The stock is passed with its sign: a row at -5 asks for K_Request -5, while a row at 0 has
    // already returned above. Warehouse and item come from the row itself, not from the filter
    // boxes.
    m_detail->setRows(m_connection->engineConnection().selectFunction(
        u"fn_NegativebalanceSource"_s, {{u"A_Code"_s, rows().value(row, u"A_Code"_s)},
                                        {u"K_Code"_s, rows().value(row, u"K_Code"_s)},
                                        {u"K_Request"_s, stock}}));
}

void TFRepKalaMinMax::preparePrint(report::TemplatePrintJob& job)
{
    job.dataSets.push_back({u"Kala"_s, shownRows(), {u"L_P_Omdeh"_s, u"L_P_Forosh"_s, u"L_P_Kharid"_s}});
    // A filter reaches the template in two forms, its code as a variable and its visible text as
    // the content of a memo. With nothing chosen neither is set, and the template keeps its own
    // content.
    const auto bind = [&job](const char* variable, const char* memo, const QComboBox* box,
                             const QString& value) {
        if (chosenCode(box).isEmpty())
            return;
        job.variables.insert(QLatin1String(variable), value);
        job.objectTexts.insert(QLatin1String(memo), box->currentText());
    };
    bind("A_Code", "Kanabar", Co_Anbar, chosenCode(Co_Anbar));
    bind("KalaGroup", "Kgoroh", Co_Group, chosenCode(Co_Group));
    // The same last three characters that computeRows sends, so the printed variable agrees with
    // the query.
    bind("KalaItem", "KBakhsh", Co_Item, chosenCode(Co_Item).right(3));
    bind("KalaMaker", "KSazande", Co_Sazande, chosenCode(Co_Sazande));
    if (const auto c = comparison()) {
        job.variables.insert(u"MeghdarKind"_s, c->first);
        job.variables.insert(u"Meghdar"_s, c->second);
    }
    // The template's names are Prop1 to Prop4, without the K_ prefix of the procedure's
    // parameters.
    for (int i = 0; i < 4; ++i)
        if (const auto v = Props.chosen(i))
            job.variables.insert(u"Prop%1"_s.arg(i + 1), QString::number(*v));
}

void registerMinMaxForms()
{
    // Without the data module or its connection the factory returns null, so whoever opens the
    // form must be ready to get none.
    RegisterFormClass(u"TFMinMaxMojodi"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFMinMaxMojodi(c, CurrentUserCode, owner) : nullptr;
    });
    RegisterFormClass(u"TFRepKalaMinMax"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepKalaMinMax(c, CurrentUserCode, owner) : nullptr;
    });
}

} // namespace tradereports
