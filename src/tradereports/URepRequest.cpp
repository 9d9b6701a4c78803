/*
 * Shows the order suggestion that the stored procedure Guess_Order works out for a date range, an
 * order factor and optional goods filters. The six known fields are declared once in
 * requestFields, and orderColumns turns them into grid columns in reverse order, both for the
 * frame's specification and for deciding what to show after a computation. computeRows remembers
 * the fields of the latest answer in m_fields, and afterCompute then hides the columns that answer
 * did not bring. Printing goes through the grid's own page preview rather than a template.
 */
#include "URepRequest.h"

#include "StockReportBoxes.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"
#include "core/ui/GridPages.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

using RequestKind = gridkit::ReportRows::Kind;

// The fields Guess_Order answers, as the grid stands them: the last field first.
const QStringList& requestFields()
{
    // The order matters: orderColumns captions the first two entries by position, so K_Code and
    // K_Name have to stay in front. Reversed, the grid's columns run Request, All_Inventory, _Sum,
    // T_Name, K_Name, K_Code.
    static const QStringList fields{u"K_Code"_s, u"K_Name"_s,        u"T_Name"_s,
                                    u"_Sum"_s,   u"All_Inventory"_s, u"Request"_s};
    return fields;
}

TradeReportSpec requestSpec()
{
    TradeReportSpec s;
    s.formName = u"FRepRequest"_s;
    s.caption = u"گزارش سفارش کالا"_s;
    s.exportName = u"مقايسه ماهيانه خريد و فروش"_s;
    s.partyPreset = PKF_All;
    s.previewField.clear();
    // Building the columns through orderColumns keeps captions, order and sums in one place. Of
    // the six fields, Request, All_Inventory and _Sum are quantities with a total; the other three
    // are text without one.
    for (const TFRepRequest::OrderColumn& c : TFRepRequest::orderColumns(requestFields())) {
        const bool text = c.field == u"K_Name" || c.field == u"T_Name" || c.field == u"K_Code";
        s.columns.push_back({c.field, c.caption, text ? RequestKind::Text : RequestKind::Quantity});
        if (c.summed)
            s.quantitySums << c.field;
    }
    return s;
}

} // namespace

QVector<TFRepRequest::OrderColumn> TFRepRequest::orderColumns(const QStringList& fields)
{
    static const QHash<QString, QString> captions{{u"Request"_s, u"تعداد مورد سفارش"_s},
                                                  {u"All_Inventory"_s, u"موجودی فعلی"_s},
                                                  {u"_Sum"_s, u"جمع فروش"_s}};
    static const QStringList unsummed{u"K_Name"_s, u"T_Name"_s, u"K_Code"_s, u"KalaCode"_s};
    QVector<OrderColumn> out;
    // Counting down reverses the list while i remains the field's position in the answer, which
    // the caption rules below depend on.
    for (qsizetype i = fields.size() - 1; i >= 0; --i) {
        const QString& f = fields[i];
        // A field without a known caption falls back to its own name, as T_Name does. KalaCode is
        // neither summed nor shown.
        OrderColumn c{f, captions.value(f, f), !unsummed.contains(f), f == u"KalaCode"};
        // The position overrides the caption table: entry 0 is captioned as the goods code and
        // entry 1 as the goods name, whatever the fields are called.
        if (i == 0)
            c.caption = u"کد کالا"_s;
        else if (i == 1)
            c.caption = u"نام کالا"_s;
        out << c;
    }
    return out;
}

TFRepRequest::TFRepRequest(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, requestSpec(), owner)
{
    setLayoutSuffix(u"cxGrid1"_s);
    auto* row = new QHBoxLayout;
    CxGroup = addChoiceBox(this, row, u"گروه :"_s);
    CxItem = addChoiceBox(this, row, u"بخش :"_s);
    CxSazande = addChoiceBox(this, row, u"سازنده :"_s);
    SpeedButton8 = new QToolButton(this);
    SpeedButton8->setText(u"X"_s);
    SpeedButton8->setToolTip(u"حذف فيلتر = Delete"_s);
    row->addWidget(SpeedButton8);
    row->addWidget(new QLabel(u"ضریب سفارش :"_s, this));
    Cx_Zarib = new QDoubleSpinBox(this);
    Cx_Zarib->setDecimals(2);
    Cx_Zarib->setMinimum(1.0);
    Cx_Zarib->setMaximum(1000000.0);
    Cx_Zarib->setValue(1.0);
    row->addWidget(Cx_Zarib);
    row->addStretch();
    // The row takes the present position of Levels in the body layout, which pushes Levels down
    // and puts the filters directly above it.
    bodyLayout()->insertLayout(bodyLayout()->indexOf(Levels), row);

    engine::Connection& db = m_connection->engineConnection();
    loadGroupChoices(CxGroup, db);
    loadSectionChoices(CxItem, db, QVariant());
    loadMakerChoices(CxSazande, db);
    // The boxes are linked only after all three have been filled. The sections are first loaded
    // with a null group.
    followGroup(CxGroup, CxItem, CxSazande, m_connection);
    // The rows are marked stale before computing, since the cleared filters no longer match what
    // the grid holds.
    connect(SpeedButton8, &QToolButton::clicked, this, [this] {
        clearGoodsFilters();
        TEST_MOD = true;
        Compute();
    });
    // The grid is empty until the first computation.
    for (int c = 0; c < rows().columnCount(); ++c)
        cxGrid1->setColumnHidden(c, true);
}

// The group box is reset last, after the section and maker boxes that followGroup ties to it.
void TFRepRequest::clearGoodsFilters()
{
    CxSazande->setCurrentIndex(0);
    CxItem->setCurrentIndex(0);
    CxGroup->setCurrentIndex(0);
}

engine::Params TFRepRequest::orderParams() const
{
    // A filter left empty is a parameter not given; the factor as typed, not rounded.
    engine::Params p{
        {u"AzDate"_s, fromDate()}, {u"TaDate"_s, toDate()}, {u"RequestParam"_s, Cx_Zarib->value()}};
    if (!partyCode().isEmpty())
        p.insert(u"G_Code"_s, partyCode());
    if (!itemCode().isEmpty())
        p.insert(u"K_Code"_s, itemCode());
    // Each box is paired with its parameter name, so a further goods filter needs just one more
    // pair here. A box whose code is empty adds no parameter.
    for (const auto& [name, box] : {std::pair{"K_Group", CxGroup}, std::pair{"K_GroupItem", CxItem},
                                    std::pair{"K_Sazandeh", CxSazande}})
        if (!chosenCode(box).isEmpty())
            p.insert(QLatin1String(name), chosenCode(box));
    return p;
}

engine::ResultSet TFRepRequest::computeRows()
{
    const engine::ProcResult r = m_connection->engineConnection().call(u"Guess_Order;1"_s, orderParams());
    // If the call returns no result set, value(0) yields an empty one; m_fields is then empty too,
    // and afterCompute hides all six columns.
    engine::ResultSet rows = r.resultSets.value(0);
    m_fields = rows.columns;
    return rows;
}

// This relies on computeRows having stored the fields of the same computation in m_fields.
void TFRepRequest::afterCompute()
{
    // The columns of the answer's fields; the others stay hidden.
    QSet<QString> shown;
    for (const OrderColumn& c : orderColumns(m_fields))
        if (!c.hidden)
            shown.insert(c.field);
    for (const QString& field : requestFields())
        cxGrid1->setColumnHidden(gridkit::columnOfKey(*cxGrid1, field), !shown.contains(field));
    // The saved layout can bring back a column this answer lacks, so the missing ones are hidden
    // again afterwards. The second pass never shows anything, so a column the layout keeps hidden
    // stays hidden.
    restoreLayout();
    for (const QString& field : requestFields())
        if (!shown.contains(field))
            cxGrid1->setColumnHidden(gridkit::columnOfKey(*cxGrid1, field), true);
}

void TFRepRequest::Print(bool)
{
    if (!readyToPrint())
        return;
    // The order report's own paper: 210.82 x 297.18 mm, 12.7 mm margins, a 2.54 mm header and a 5.08 mm
    // footer, in a maximized preview.
    gridkit::GridPageSetup setup;
    // The setup works in millimetres, and the window title serves both as page header and as
    // preview title.
    setup.widthMm = 210.82;
    setup.heightMm = 297.18;
    setup.headerMm = 2.54;
    setup.footerMm = 5.08;
    setup.header = windowTitle();
    gridkit::showGridPagesPreview(*cxGrid1, setup, windowTitle(), true);
}

void registerRequestForm()
{
    RegisterFormClass(u"TFRepRequest"_s, [](QWidget* owner) -> QWidget* {
        // Opening the form needs a live data module; otherwise the factory answers nullptr and
        // nothing is constructed.
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepRequest(c, CurrentUserCode, owner) : nullptr;
    });
}

} // namespace tradereports
