/*
 * Turns the choices of a price form into one procedure call, and the answer into a count or a
 * message. A form finds its goods through the filter boxes and readPriceGoods, and takes value,
 * direction and rounding from PriceChangeChoices, whose fill() copies them into a
 * GroupPriceChange. Neither fill() nor runGroupPriceChange repeats the tests of check(), so
 * check() has to come first. Both run functions end in runCall, which holds the progress dialog,
 * picks the message and folds failures into -1.
 */
#include "BulkPriceChange.h"

#include "core/data/ItemLists.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/InputBoxes.h"
#include "core/ui/PickerRows.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

namespace
{

const QString kParamsMissing = u"پارامترهای رورودی تابع بصورت کامل مقدار دهی نشده اند"_s;
const QString kProcedureFailed = u"خطا در اجرا پروسه"_s;

// A busy indicator while the one call runs: the change is a single statement, so there is no count to step.
class CallProgress
{
public:
    // The caller goes straight on into a blocking call, so the dialog has to be painted here: the
    // zero minimum duration drops Qt's usual delay, and processEvents lets it draw. Leaving user
    // input out of that round keeps a second click from being handled before the first change is
    // sent.
    explicit CallProgress(QWidget* parent)
        : m_dialog(u"در حال تغيير قيمت کالاها ..."_s, QString(), 0, 0, parent)
    {
        m_dialog.setObjectName(u"PriceProgress"_s);
        TitleAfterOwner(m_dialog, parent);
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(0);
        m_dialog.setCancelButton(nullptr);
        m_dialog.show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QProgressDialog m_dialog;
};

// Wraps the codes as a one-column table, so that the whole list travels as a single parameter.
// Repeated codes stay repeated, and an empty list gives a table without rows.
QVariant codeTable(const QStringList& codes)
{
    engine::ResultSet set;
    set.columns = {u"K_Code"_s};
    set.rows.reserve(codes.size());
    for (const QString& c : codes)
        set.rows.append({c});
    return QVariant::fromValue(set);
}

int runCall(QWidget* parent, const QString& procedure, engine::Params params, const Refusals<>& refusals)
{
    Outcome<NoFocus> outcome;
    {
        // The inner block destroys the progress dialog before the outcome is examined; otherwise
        // the busy box would still be up while ShowInfoMessage waits for the user.
        CallProgress progress(parent);
        // The name goes in twice, first without its number: "UpdateKPriceByGroup;1" gives
        // "UpdateKPriceByGroup".
        outcome = CallServer({procedure.section(u';', 0, 0), procedure, std::move(params)}, refusals);
    }
    // An abandoned call gets no message here, yet callers receive the same -1 as for a failed one.
    if (outcome.abandoned)
        return -1;
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        return -1;
    }
    return outcome.returnValue();
}

// The statement must select the code first and the name second, because the caption swaps them: a
// row (12, Tools) shows as "Tools - 12" and carries 12 as its data.
void fillCodeBox(QComboBox* box, const QString& sql, const engine::Params& params = {})
{
    const engine::ResultSet rows = yearRows(sql, params);
    box->clear();
    for (const auto& row : rows.rows)
        box->addItem(row.value(1).toString() + u" - "_s + row.value(0).toString(), row.value(0));
    // Adding an item to an empty combo box makes it current, so the choice is taken back;
    // otherwise chosenCode would report a code that nobody picked.
    box->setCurrentIndex(-1);
}

} // namespace

engine::ResultSet yearRows(const QString& sql, const engine::Params& params)
{
    TMSQuery q(ActiveYearConnection());
    return gridkit::openPickerStatement(q, sql, params);
}

server::goods::PriceGoodsFilter GoodsFilterBoxes::picked() const
{
    server::goods::PriceGoodsFilter f;
    f.group = chosenCode(group);
    f.section = chosenCode(section);
    f.maker = chosenCode(maker);
    return f;
}

// The section box is emptied indirectly: resetting a chosen group fires the handler from
// addGoodsFilterBoxes, which clears and disables it and moves the focus to the maker box. With no
// group chosen there is no signal, but then the section box is empty already.
void GoodsFilterBoxes::clear() const
{
    group->setCurrentIndex(-1);
    maker->setCurrentIndex(-1);
}

GoodsFilterBoxes addGoodsFilterBoxes(QWidget* parent, QBoxLayout* row, const QString& makerCaption)
{
    GoodsFilterBoxes boxes{new QComboBox(parent), new QComboBox(parent), new QComboBox(parent)};
    const std::pair<QString, QComboBox*> parts[] = {
        {u"گروه کالا :"_s, boxes.group}, {u"بخش کالا :"_s, boxes.section}, {makerCaption, boxes.maker}};
    // Matched to `parts` by position, so both arrays must keep the same order.
    const char* const names[] = {"CxGroup", "CxItem", "CxSazande"};
    int i = 0;
    for (const auto& [caption, box] : parts) {
        box->setObjectName(QLatin1String(names[i++]));
        row->addWidget(new QLabel(caption, parent));
        row->addWidget(box, 1);
    }
    boxes.section->setEnabled(false);
    // Loaded before the handler is connected: filling selects the first group and then none, and
    // the handler would answer with a needless section query and focus changes.
    fillGroupBox(boxes.group);
    fillMakerBox(boxes.maker);
    // The struct is captured by copy, since the local one ends with this function while the boxes
    // live on under `parent`.
    QObject::connect(boxes.group, &QComboBox::currentIndexChanged, parent, [boxes] {
        const QString group = chosenCode(boxes.group);
        // The old sections go first, so picked() can't pair a new group with a section of the
        // previous one.
        boxes.section->clear();
        boxes.section->setEnabled(!group.isEmpty());
        if (!group.isEmpty()) {
            fillSectionBox(boxes.section, group);
            boxes.section->setFocus();
        } else {
            boxes.maker->setFocus();
        }
    });
    return boxes;
}

void addFilterButtons(QWidget* parent, QBoxLayout* row, const QString& clearText, const QString& clearHint,
                      const std::function<void()>& apply, const std::function<void()>& clear)
{
    // F6 is only the caption here; this function binds clicks, not the key.
    auto* filter = new QPushButton(u"F6"_s, parent);
    filter->setToolTip(u"فيلتر گذاري = F6"_s);
    auto* unfilter = new QPushButton(clearText, parent);
    unfilter->setToolTip(clearHint);
    // In a dialog push buttons are auto-default, so Enter in another field could press one of
    // these.
    for (QPushButton* b : {filter, unfilter})
        b->setAutoDefault(false);
    QObject::connect(filter, &QPushButton::clicked, parent, apply);
    QObject::connect(unfilter, &QPushButton::clicked, parent, clear);
    row->addWidget(filter);
    row->addWidget(unfilter);
}

PriceChangeChoices::PriceChangeChoices(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto radio = [this](const QString& caption, const char* name) {
        auto* b = new QRadioButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    RbPercent = radio(u"درصد"_s, "RbPercent");
    RbAmount = radio(u"مبلغ"_s, "RbAmount");
    SpPercent = new QSpinBox(this);
    SpPercent->setObjectName(u"SpPercent"_s);
    SpPercent->setRange(0, 100);
    SpPercent->setSuffix(u"%"_s);
    EdAmount = new AmountEdit(this);
    EdAmount->setObjectName(u"EdAmount"_s);
    RbAdd = radio(u"اضافه شود"_s, "RbAdd");
    RbSub = radio(u"کسر شود"_s, "RbSub");
    RbUp = radio(u"به بالا رند شوند"_s, "RbUp");
    RbDown = radio(u"به پایین رند شوند"_s, "RbDown");
    // Each pair is its own choice.
    for (const auto& [a, b] :
         {std::pair{RbPercent, RbAmount}, std::pair{RbAdd, RbSub}, std::pair{RbUp, RbDown}}) {
        // Radio buttons under one parent exclude each other by default; without these groups,
        // ticking RbAdd would untick RbPercent.
        auto* group = new QButtonGroup(this);
        group->addButton(a);
        group->addButton(b);
    }
    layout->addWidget(RbPercent, 0, 0);
    layout->addWidget(SpPercent, 0, 1);
    layout->addWidget(RbAmount, 1, 0);
    layout->addWidget(EdAmount, 1, 1);
    layout->addWidget(new QLabel(u"   [نوع تغییر]  "_s, this), 2, 0);
    layout->addWidget(RbAdd, 3, 0);
    layout->addWidget(RbSub, 3, 1);
    layout->addWidget(new QLabel(u"  رند شدن ارقام "_s, this), 0, 2);
    RgRound = new QButtonGroup(this);
    const QString captions[5] = {u"ارقام اصلاً رند نشوند"_s, u"ارقام کمتر از 10 رند شوند"_s,
                                 u"ارقام کمتر از 100 رند شوند"_s, u"ارقام کمتر از 1000 رند شوند"_s,
                                 u"ارقام کمتر از 10000 رند شوند"_s};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(captions[i], this);
        // The id is the index in `captions` and goes out unchanged as roundNum: id 2 is the choice
        // "below 100". The heading takes row 0, so the five choices fill rows 1 to 5 and the up
        // and down pair follows from row 6.
        RgRound->addButton(b, i);
        layout->addWidget(b, i + 1, 2);
    }
    layout->addWidget(RbUp, 6, 2);
    layout->addWidget(RbDown, 7, 2);
    // Watching RbPercent covers both kinds, because choosing RbAmount unticks it and toggled fires
    // either way.
    connect(RbPercent, &QRadioButton::toggled, this, &PriceChangeChoices::kindChanged);
    // idClicked comes from user clicks, not from setChecked. While an amount is being entered, a
    // click on a rounding choice therefore returns the focus to the amount box.
    connect(RgRound, &QButtonGroup::idClicked, this, &PriceChangeChoices::kindChanged);
    reset();
}

void PriceChangeChoices::reset()
{
    SpPercent->setValue(0);
    EdAmount->setValue(Currency());
    RbPercent->setChecked(true);
    RbAdd->setChecked(true);
    RgRound->button(0)->setChecked(true);
    RbUp->setChecked(true);
    // setChecked emits nothing when RbPercent is ticked already, so the boxes are brought into
    // line explicitly.
    kindChanged();
}

// Keeps exactly one value box enabled. The disabled one keeps its figure, which is why the run
// function chooses by byPercent and not by what the boxes hold.
void PriceChangeChoices::kindChanged()
{
    const bool percent = RbPercent->isChecked();
    SpPercent->setEnabled(percent);
    EdAmount->setEnabled(!percent);
    if (!percent)
        EdAmount->setFocus();
}

// Tests only the box of the chosen kind. cleanText() leaves out the "%" suffix, so an emptied box
// gives an empty string, whereas value() returns a number in any case.
bool PriceChangeChoices::check() const
{
    // A percent of 0 is a percent; only an emptied box is refused.
    if (RbPercent->isChecked() && SpPercent->cleanText().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"مقدار درصد را وارد نمائيد."_s, SpPercent);
        return false;
    }
    if (RbAmount->isChecked() && EdAmount->value().isZero()) {
        ShowInfoAndFocus(u"مقدار مبلغ را وارد نمائيد."_s, EdAmount);
        return false;
    }
    return true;
}

// Copies both values whichever kind is chosen, and leaves the filter, codes and levels to the
// caller. checkedId() would be -1 with nothing ticked; reset() prevents that by ticking id 0
// during construction.
void PriceChangeChoices::fill(GroupPriceChange& change) const
{
    change.add = RbAdd->isChecked();
    change.roundNum = RgRound->checkedId();
    change.roundUp = RbUp->isChecked();
    change.byPercent = RbPercent->isChecked();
    change.percent = SpPercent->value();
    change.amount = EdAmount->value();
}

engine::ResultSet readPriceGoods(const server::goods::PriceGoodsQuery& query,
                                 const server::goods::PriceGoodsFilter& filter)
{
    const bool lists = FDM1 && FDM1->ItemLists;
    engine::Params p =
        server::goods::priceGoodsParams(CurrentUserCode, lists ? FDM1->ItemLists->WhichKalaCode : QString(),
                                        lists ? FDM1->ItemLists->WhichKalaName : QString());
    // The ordering relies on the alias T, which the text from priceGoodsSql must keep. The code as
    // second key gives goods of the same name a steady order.
    const QString sql = server::goods::priceGoodsSql(query) + server::goods::priceGoodsCondition(filter, p) +
                        u" ORDER BY T.K_Name1, T.K_Code"_s;
    return yearRows(sql, p);
}

void fillGroupBox(QComboBox* box)
{
    fillCodeBox(box, uR"sql(SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code)sql"_s);
}

void fillSectionBox(QComboBox* box, const QString& group)
{
    fillCodeBox(box, uR"sql(
        SELECT GI_Code, GI_Name FROM GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :G ORDER BY GI_Code)sql"_s,
                {{u"G"_s, group}});
}

void fillMakerBox(QComboBox* box)
{
    fillCodeBox(box, uR"sql(SELECT M_Code, SZ_Name FROM Sazandeh ORDER BY M_Code)sql"_s);
}

QString chosenCode(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}

// Each token brings its own leading blank on top of the separator. With kh and fo the text is "
// KH,  Fo"; with fo and re it is "  Fo,  Re". No ticked level gives an empty text.
QString priceKindText(const ChangeLevels& levels)
{
    QString text;
    QString separator = u" "_s;
    const std::pair<bool, const char*> tokens[] = {{levels.kh, " KH"}, {levels.fo, " Fo"},
                                                   {levels.re, " Re"}, {levels.f3, " F3"},
                                                   {levels.f4, " F4"}, {levels.f5, " F5"}};
    for (const auto& [ticked, token] : tokens) {
        if (!ticked)
            continue;
        if (text.isEmpty() && QLatin1String(token) == " KH"_L1)
            text = QLatin1String(token);
        else
            text += separator + QLatin1String(token);
        separator = u", "_s;
    }
    return text;
}

// A new code with its own text must also join the list in runGroupPriceChange, or the general
// failure text is shown for it.
QString groupPriceRefusalText(int code)
{
    if (code == -1 || code == -2)
        return kParamsMissing;
    if (code == -10)
        return u"هیج دادهای برای تغییر وجود ندارد"_s;
    return kProcedureFailed;
}

int runGroupPriceChange(QWidget* parent, const GroupPriceChange& change)
{
    // Only one of the two values is live: 15 percent goes out as 15 with an empty amount, and an
    // amount of 500 as percent 0 with 500. A figure left in the disabled box is thus not sent. An
    // empty filter value becomes a null variant.
    engine::Params p{
        {u"FilterKid"_s, change.filterKid},
        {u"FilterValue"_s, change.filterValue.isEmpty() ? QVariant() : QVariant(change.filterValue)},
        {u"PriceKind"_s, priceKindText(change.levels)},
        {u"OPKind"_s, change.add ? u"+"_s : u"-"_s},
        {u"RoundNum"_s, change.roundNum},
        {u"RoundKind"_s, change.roundUp ? u"UP"_s : u"DN"_s},
        {u"RValue_Percent"_s, change.byPercent ? change.percent : 0},
        {u"RValue_Price"_s, QVariant::fromValue(change.byPercent ? Currency() : change.amount)},
        {u"UserCode"_s, CurrentUserCode}};
    // For the other filter kinds `codes` is ignored and the parameter is left out altogether.
    if (change.filterKid == u"KC")
        p.insert(u"Kalas"_s, codeTable(change.codes));
    Refusals<> refusals;
    for (int code : {-1, -2, -10, -123})
        refusals.listed.append({code, groupPriceRefusalText(code)});
    refusals.otherwise = kProcedureFailed;
    return runCall(parent, u"UpdateKPriceByGroup;1"_s, p, refusals);
}

int runPriceReplacement(QWidget* parent, const QStringList& codes, const Currency (&levels)[7])
{
    // The position in `levels` picks the parameter. F2 has a place here but none in ChangeLevels,
    // so F3 is index 4 in this array and only the fourth flag, index 3, there.
    static const char* const names[7] = {"NewPrKh", "NewPrFo", "NewPrRe", "NewPrF2",
                                         "NewPrF3", "NewPrF4", "NewPrF5"};
    engine::Params p{{u"UserCode"_s, CurrentUserCode}, {u"Kalas"_s, codeTable(codes)}};
    // All seven levels are sent, so the caller must have put -1 in the unticked ones.
    for (int i = 0; i < 7; ++i)
        p.insert(QLatin1String(names[i]), QVariant::fromValue(levels[i]));
    Refusals<> refusals;
    refusals.listed.append({-1, u"هیج دادهای برای تغییر وجود ندارد"_s});
    refusals.otherwise = u"وقوع خطا در تغییر قیمت کالا"_s;
    return runCall(parent, u"UpdateKPriceByOne;1"_s, p, refusals);
}

} // namespace goods
