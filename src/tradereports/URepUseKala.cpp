/*
 * Builds the goods consumption report: the constructor adds account, goods, property, supplier,
 * view and invoice-kind controls to the shared trade-report frame, and the frame's hooks turn them
 * into a query, a grid and a print job. functionParams is the one place where the controls become
 * arguments; computeRows sends them to Rep_FZ and preparePrint copies from them again for the
 * template. Most controls only set TEST_MOD when they change, while the invoice kind and the
 * counter-account also start Compute. The view choice decides both the Tot argument and which
 * columns afterCompute shows.
 */
#include "URepUseKala.h"

#include "TradeGoodsFilters.h"

#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridKit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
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

// These columns describe a single invoice line, so afterCompute hides them in the totals view and
// shows them again for the lines. Each name must match a column field in useKalaSpec.
const char* const kLineColumns[] = {"Price", "A_Name", "shdate", "NuGhabz", "NuFactor", "FzKind"};

// The frame is built from this description before the constructor body adds its own controls. The
// party choice is off because this form puts its own counter-account labels on the filter strip.
TradeReportSpec useKalaSpec()
{
    TradeReportSpec s;
    s.formName = u"FRepUseKala"_s;
    s.caption = u"گزارشات مصرف کالا"_s;
    s.exportName = u"گزارش مصرف کالا"_s;
    s.dateOptions = reports::ReportOptions::Inventory;
    s.columns = {{u"PriceKoll"_s, u"قيمت کل"_s, K::Money}, {u"Price"_s, u"قيمت"_s, K::Money},
                 {u"Qty"_s, u"تعداد"_s, K::Quantity},      {u"K_Name"_s, u"نام کالا"_s, K::Text},
                 {u"A_Name"_s, u"نام انبار"_s, K::Text},   {u"T_Name"_s, u"نام حساب"_s, K::Text},
                 {u"shdate"_s, u"تاريخ"_s, K::Code},       {u"FzKind"_s, u"نوع "_s, K::Text},
                 {u"NuFactor"_s, u"فاکتور"_s, K::Integer}, {u"NuGhabz"_s, u"قبض"_s, K::Integer}};
    s.moneySums = {u"PriceKoll"_s};
    s.quantitySums = {u"Qty"_s};
    s.countField.clear();
    s.previewField.clear();
    s.searchField.clear();
    s.partyChoice = false;
    s.itemKeysFirst = true;
    s.computeOnShow = true;
    return s;
}

QLabel* accountLabel(QWidget* parent, int width)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(width);
    return label;
}

} // namespace

// Several business kinds share a number: 0 and 1 give 1, 4 and 5 give 4, and 6 gives 5. A negative
// kind, or one above 6, gives none, and preparePrint then leaves the Number variable out.
std::optional<int> consumptionNumberOf(int businessKind)
{
    switch (businessKind) {
    case 0:
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 3;
    case 4:
    case 5:
        return 4;
    case 6:
        return 5;
    default:
        return std::nullopt;
    }
}

// The added rows go into the body layout at positions 1 to 4 in turn, so an extra row in between
// means renumbering the later ones. Signals are connected at the end, after the boxes are filled
// and the default buttons checked, so building the form does not set TEST_MOD through these
// handlers.
TFRepUseKala::TFRepUseKala(TMSConnection* connection, const QString& userCode, QWidget* owner)
    : TTradeReportFrame(connection, userCode, useKalaSpec(), owner)
{
    engine::Connection& db = connection->engineConnection();
    // The counter-account beside the item.
    filterStrip()->insertWidget(0, new QLabel(u"کد حساب:"_s, this));
    // The labels hold the chosen account themselves: functionParams reads the code back from
    // Label3, and an empty text means every account.
    Label3 = accountLabel(this, 90);
    Label3->setObjectName(u"Label3"_s);
    filterStrip()->insertWidget(1, Label3);
    filterStrip()->insertWidget(2, new QLabel(u"نام حساب :"_s, this));
    LabelAccName = accountLabel(this, 160);
    LabelAccName->setObjectName(u"Label2"_s);
    filterStrip()->insertWidget(3, LabelAccName, 1);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(u"×"_s);
    SpeedButton1->setToolTip(u"حذف شخص"_s);
    filterStrip()->insertWidget(4, SpeedButton1);
    onDoubleClicks({Label3, LabelAccName}, [this] { Select_Account(); });
    onDoubleClicks({Label11, Label9}, [this] { Select_Kala(); });

    auto* goods = new QHBoxLayout;
    Filters = new TradeGoodsFilters(db, this, *goods, {.groups = true, .maker = true, .clearButton = false});
    goods->addStretch();
    bodyLayout()->insertLayout(1, goods);
    auto* properties = new QHBoxLayout;
    Props = addPropertyBoxes(this, *properties, db);
    properties->addStretch();
    bodyLayout()->insertLayout(2, properties);

    auto* views = new QHBoxLayout;
    Supplier = addSupplierChoice(this, *views, db);
    views->addSpacing(20);
    RadioGroup1 = new QButtonGroup(this);
    for (const auto& [caption, id] : {std::pair{u"همه داده ها"_s, 0}, std::pair{u"بصورت سرجمع"_s, 1}}) {
        auto* b = new QRadioButton(caption, this);
        RadioGroup1->addButton(b, id);
        views->addWidget(b);
    }
    RadioGroup1->button(0)->setChecked(true);
    auto* kinds = new QGroupBox(u" انتخاب از فاکتورهاي  "_s, this);
    auto* kindRow = new QHBoxLayout(kinds);
    kindRow->setContentsMargins(4, 0, 4, 0);
    FzKindGroup = new QButtonGroup(this);
    const struct {
        const char* name;
        QString caption;
        int kind;
    } buttons[] = {{"Rz_M", u"مصرف کالا"_s, 1},
                   {"Rz_Z", u"ضايعات کالا"_s, 2},
                   {"Rz_K", u"کسري کالا"_s, 3},
                   {"Rz_All", u"همه فاکتورها"_s, 0}};
    // The kind becomes the button's id, which fzKind returns and the query receives as Fz_Kind.
    // The button for all invoices stands last in the row but has id 0, so button(0) below checks
    // that one.
    for (const auto& b : buttons) {
        auto* radio = new QRadioButton(b.caption, kinds);
        radio->setObjectName(QLatin1String(b.name));
        FzKindGroup->addButton(radio, b.kind);
        kindRow->addWidget(radio);
    }
    FzKindGroup->button(0)->setChecked(true);
    views->addStretch();
    bodyLayout()->insertLayout(3, views);
    auto* kindLine = new QHBoxLayout;
    kindLine->addWidget(kinds);
    kindLine->addStretch();
    bodyLayout()->insertLayout(4, kindLine);
    setLayoutSuffix(u"cxGrid1"_s);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { removeAccount(); });
    // idClicked comes from a user's click, not from setChecked, so a kind set by code neither
    // marks the form nor computes.
    connect(FzKindGroup, &QButtonGroup::idClicked, this, [this] {
        TEST_MOD = true;
        Compute();
    });
    for (QButtonGroup* g : {RadioGroup1, Supplier.RzRadioGroup1})
        connect(g, &QButtonGroup::idClicked, this, [this] { TEST_MOD = true; });
    connect(Filters, &TradeGoodsFilters::changed, this, [this] { TEST_MOD = true; });
    for (QComboBox* box : Props.CoProp)
        connect(box, &QComboBox::currentIndexChanged, this, [this] { TEST_MOD = true; });
    connect(Supplier.CxBoExh, &QComboBox::currentIndexChanged, this, [this] { TEST_MOD = true; });
    connect(AzEdit, &QLineEdit::textChanged, this, [this] { TEST_MOD = true; });
    connect(TaEdit, &QLineEdit::textChanged, this, [this] { TEST_MOD = true; });
}

int TFRepUseKala::fzKind() const
{
    return FzKindGroup->checkedId();
}

bool TFRepUseKala::totalsView() const
{
    return RadioGroup1->checkedId() == 1;
}

// A cancelled pick leaves both labels as they were but still computes, because the picker was
// available. When the picker is not available, only TEST_MOD is set and no computation starts.
void TFRepUseKala::Select_Account()
{
    AccountPickRequest request;
    request.view = AccountPickView::List;
    request.owner = this;
    const AccountPickAnswer answer = PickAccount(request);
    if (answer.chosen) {
        Label3->setText(answer.accCode);
        LabelAccName->setText(answer.accName);
    }
    TEST_MOD = true;
    if (answer.available)
        Compute();
}

void TFRepUseKala::removeAccount()
{
    Label3->clear();
    LabelAccName->clear();
    TEST_MOD = true;
    Compute();
}

bool TFRepUseKala::checkFilters()
{
    return Supplier.checked();
}

// Tot, the dates, ProKind and Fz_Kind are sent in every call, with Fz_Kind 0 for all invoices. The
// account, item, properties and supplier are added only when chosen, so an absent key means no
// filter rather than an empty value.
engine::Params TFRepUseKala::functionParams() const
{
    engine::Params p{{u"Tot"_s, totalsView() ? 1 : 0},
                     {u"AzDate"_s, fromDate()},
                     {u"TaDate"_s, toDate()},
                     {u"ProKind"_s, Supplier.kindCode()},
                     {u"Fz_Kind"_s, fzKind()}};
    if (const QString code = Label3->text().trimmed(); !code.isEmpty())
        p.insert(u"TCode"_s, code);
    if (!itemCode().isEmpty())
        p.insert(u"KCode"_s, itemCode());
    Filters->addArguments(p);
    // Box indexes start at 0 and argument names at 1: a choice in the third box, i = 2, is sent as
    // K_Prop3.
    for (int i = 0; i < 4; ++i)
        if (const auto v = Props.chosen(i))
            p.insert(u"K_Prop%1"_s.arg(i + 1), *v);
    if (const auto e = Supplier.supplier())
        p.insert(u"ExhRID"_s, *e);
    return p;
}

engine::ResultSet TFRepUseKala::computeRows()
{
    return m_connection->engineConnection().selectFunction(u"Rep_FZ"_s, functionParams());
}

// Visibility is set both ways after each computation, so going back from totals to lines brings
// the columns back.
void TFRepUseKala::afterCompute()
{
    for (const char* field : kLineColumns)
        gridkit::setColumnShown(*cxGrid1, QLatin1String(field), !totalsView());
}

void TFRepUseKala::preparePrint(report::TemplatePrintJob& job)
{
    // The template gets the rows from shownRows, with the two price fields named beside them.
    job.dataSets.push_back({u"Fz"_s, shownRows(), {u"PriceKoll"_s, u"Price"_s}});
    job.variables.insert(u"Tot"_s, totalsView() ? 1 : 0);
    job.variables.insert(u"AzDate"_s, fromDate());
    job.variables.insert(u"TaDate"_s, toDate());
    job.objectTexts.insert(u"AzDate"_s, AzEdit->text().trimmed());
    job.objectTexts.insert(u"TaDate"_s, TaEdit->text().trimmed());
    // The arguments are built anew from the controls as they stand at print time. A filter that is
    // not chosen is missing from them, so its variable is not set at all and the template has to
    // cope with that.
    const engine::Params p = functionParams();
    for (const char* name : {"KCode", "TCode", "K_Group", "K_GroupItem", "K_Sazandeh", "K_Prop1", "K_Prop2",
                             "K_Prop3", "K_Prop4"})
        if (p.contains(QLatin1String(name)))
            job.variables.insert(QLatin1String(name), p.value(QLatin1String(name)));
    // The variables above carry the property keys; these texts carry the names the user sees,
    // under Prop1 to Prop4.
    for (int i = 0; i < 4; ++i)
        if (Props.chosen(i))
            job.objectTexts.insert(u"Prop%1"_s.arg(i + 1), Props.CoProp[std::size_t(i)]->currentText());
    if (const auto number = consumptionNumberOf(BusinessKind))
        job.variables.insert(u"Number"_s, *number);
    job.variables.insert(u"Kind"_s, fzKind());
}

// Without a data module or its connection the factory returns null instead of a form, so whoever
// creates the form by name must expect that.
void registerUseKalaForm()
{
    RegisterFormClass(u"TFRepUseKala"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepUseKala(c, CurrentUserCode, owner) : nullptr;
    });
}

} // namespace tradereports
