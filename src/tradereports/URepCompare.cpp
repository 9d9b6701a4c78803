/*
 * Builds one comparison form that serves four invoice kinds, with a table row supplying the
 * captions, function number and template names that differ. The constructor turns the row into a
 * report spec for the base frame and adds the choice of basis. A click on a basis starts Compute,
 * for which computeRows asks the kind's database function for the totals. The chart and the print
 * job both take their figures from the computed rows. The registration at the end gives each table
 * row its own form class name.
 */
#include "URepCompare.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "server/tradereports/TradeComparisons.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tradereports
{

namespace
{

using K = gridkit::ReportRows::Kind;

// The order must match CompareKind, because compareMember indexes by position. The fifth value,
// the kind number of the database function, is separate from the enum value: Sale is 0 in the enum
// and 1 here. The two closing flags are partyOnCtrl3 and saleCaptions.
const CompareMember kCompareMembers[] = {
    {CompareKind::Sale, "TFRep_FoComapre", "FRep_FoComapre", u"مقایسه فروش بر اساس گروه و بخش"_s, 1,
     "Compare_foroush", "FO", u"نمودار فروش"_s, true, true},
    {CompareKind::Purchase, "TFRep_KhCompare", "FRep_KhCompare", u"مقایسه خرید بر اساس گروه و بخش"_s, 2,
     "Compare_Kharid", "KH", u"نمودار خرید"_s, false, false},
    {CompareKind::SaleReturn, "TFRep_BFOCompare", "FRep_BFOCompare",
     u"مقایسه برگشت از فروش بر اساس گروه و بخش"_s, 3, "Compare_Bfo", "BFO", u"نمودار برگشت از فروش"_s, true,
     false},
    {CompareKind::PurchaseReturn, "TFRep_BKhCompare", "FRep_BKhCompare",
     u"مقایسه برگشت از خرید بر اساس گروه و بخش"_s, 4, "Compare_BKh", "BKH", u"نمودار برگشت از خرید"_s, false,
     false},
};

// Translates a member row into the frame's settings. The column names Code, Name and SumPrice have
// to match the result of the comparison function, and the chart and the print job use Name and
// SumPrice again.
TradeReportSpec compareSpec(const CompareMember& m)
{
    TradeReportSpec s;
    s.formName = QLatin1String(m.componentName);
    s.caption = m.caption;
    s.exportName = u"مقايسه ماهيانه خريد و فروش"_s;
    s.columns = {{u"Code"_s, m.saleCaptions ? u"کد "_s : u"کد کالا"_s, K::Code},
                 {u"Name"_s, m.saleCaptions ? u"نام "_s : u"نام کالا"_s, K::Text},
                 {u"SumPrice"_s, u"جمع مبلغ"_s, K::Money}};
    s.countField.clear();
    s.previewField.clear();
    s.searchField.clear();
    // A row is the total of a group, section or maker, so there is no single item to pick.
    s.itemChoice = false;
    s.charts = true;
    s.partyPreset = PKF_All;
    return s;
}

} // namespace

const CompareMember& compareMember(CompareKind kind)
{
    // The kind is the index itself, so it must be one of the four enumerators.
    return kCompareMembers[int(kind)];
}

QString compareBasisCode(int basis)
{
    static const char* const codes[] = {"KG", "KI", "KM"};
    // Clamping keeps the index inside the table. With no button checked, checkedId gives -1, which
    // ends as "KG"; a 7 would end as "KM".
    return QLatin1String(codes[std::clamp(basis, 0, 2)]);
}

// The member row is looked up twice because the base class needs its spec before m_member is
// initialised.
TFRepCompare::TFRepCompare(TMSConnection* connection, const QString& userCode, CompareKind kind,
                           QWidget* owner)
    : TTradeReportFrame(connection, userCode, compareSpec(compareMember(kind)), owner),
      m_member(compareMember(kind))
{
    setLayoutSuffix(u"cxGrid1"_s);
    auto* box = new QGroupBox(u"انتخاب مبناي گزارش"_s, this);
    auto* row = new QHBoxLayout(box);
    RZ_GKind = new QButtonGroup(this);
    for (const auto& [caption, id] :
         {std::pair{u"گروه"_s, 0}, std::pair{u"بخش"_s, 1}, std::pair{u"سازنده"_s, 2}}) {
        // The button ids are the basis numbers that compareBasisCode takes, so a new basis needs
        // the same place in both lists.
        auto* b = new QRadioButton(caption, box);
        RZ_GKind->addButton(b, id);
        row->addWidget(b);
    }
    // Checked from code, which does not emit idClicked, so building the form starts no computation
    // here.
    RZ_GKind->button(0)->setChecked(true);
    // Puts the box before the last two entries of the strip: with six entries it lands at index 4.
    filterStrip()->insertWidget(filterStrip()->count() - 2, box);
    // A new basis is computed at once, with the same dates and party.
    connect(RZ_GKind, &QButtonGroup::idClicked, this, [this] {
        TEST_MOD = true;
        Compute();
    });
    if (m_member.partyOnCtrl3) {
        addFormShortcut(this, QKeySequence(int(Qt::CTRL) | Qt::Key_3), [this] { Select_Guys(); });
        // Qt marks keypad digits with a modifier of their own, so Ctrl+3 on the keypad needs a
        // second shortcut.
        addFormShortcut(this, QKeySequence(int(Qt::CTRL) | int(Qt::KeypadModifier) | Qt::Key_3),
                        [this] { Select_Guys(); });
    }
    // The chart stands under the grid whatever the filter: its status bar is always there.
    Charts->setStatusText(m_member.caption);
}

int TFRepCompare::basis() const
{
    return RZ_GKind->checkedId();
}

void TFRepCompare::setBasis(int basis)
{
    // A click, unlike setChecked, emits idClicked, so setting the basis from code also recomputes
    // the rows. Out-of-range values go to the nearest basis.
    RZ_GKind->button(std::clamp(basis, 0, 2))->click();
}

engine::ResultSet TFRepCompare::computeRows()
{
    // Two different kinds meet here: the "Kind" argument carries the basis text, while the invoice
    // kind selects the function by its number.
    engine::Params p{
        {u"AzDate"_s, fromDate()}, {u"TaDate"_s, toDate()}, {u"Kind"_s, compareBasisCode(basis())}};
    // Without a chosen party the argument is left out altogether instead of being sent empty.
    if (!partyCode().isEmpty())
        p.insert(u"TCode"_s, partyCode());
    return m_connection->engineConnection().selectFunction(
        server::tradereports::compareFunctionName(m_member.summaryKind), p);
}

std::optional<TradeChartSpec> TFRepCompare::chartSpec() const
{
    return TradeChartSpec{u"Name"_s, u"SumPrice"_s, m_member.seriesCaption};
}

QString TFRepCompare::printBase() const
{
    return QLatin1String(m_member.baseName);
}

void TFRepCompare::preparePrint(report::TemplatePrintJob& job)
{
    // The computed rows under the template's query name; the dates typed, never a date read from digits.
    job.dataSets.push_back({QLatin1String(m_member.dataset), rows().rows(), {u"SumPrice"_s}});
    job.objectTexts.insert(u"AzDate"_s, AzEdit->text());
    job.objectTexts.insert(u"TaDate"_s, TaEdit->text());
    job.variables.insert(u"AzDate"_s, fromDate());
    job.variables.insert(u"TaDate"_s, toDate());
    if (!partyCode().isEmpty())
        job.variables.insert(u"TCode"_s, partyCode());
    // The same basis text that computeRows sends, so the template and the function speak of the
    // basis in one code.
    job.variables.insert(u"Kind"_s, compareBasisCode(basis()));
}

void registerCompareForms()
{
    for (const CompareMember& m : kCompareMembers) {
        // Copied so that the stored factory keeps its own value after the loop has ended.
        const CompareKind kind = m.kind;
        RegisterFormClass(QLatin1String(m.className), [kind](QWidget* owner) -> QWidget* {
            // The connection is looked up when a form is opened, not at registration; without one
            // the factory returns null.
            TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
            return c ? new TFRepCompare(c, CurrentUserCode, kind, owner) : nullptr;
        });
    }
}

} // namespace tradereports
