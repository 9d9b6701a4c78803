#include "BulkPriceChange.h"

#include "core/data/ItemLists.h"
#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QProgressDialog>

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
    explicit CallProgress(QWidget* parent)
        : m_dialog(u"در حال تغيير قيمت کالاها ..."_s, QString(), 0, 0, parent)
    {
        m_dialog.setObjectName(u"PriceProgress"_s);
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(0);
        m_dialog.setCancelButton(nullptr);
        m_dialog.show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QProgressDialog m_dialog;
};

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
        CallProgress progress(parent);
        outcome = CallServer({procedure.section(u';', 0, 0), procedure, std::move(params)}, refusals);
    }
    if (outcome.abandoned)
        return -1;
    if (!outcome.succeeded()) {
        ShowInfoMessage(outcome.text);
        return -1;
    }
    return outcome.returnValue();
}

void fillCodeBox(QComboBox* box, const QString& sql, const engine::Params& params = {})
{
    const engine::ResultSet rows = yearRows(sql, params);
    box->clear();
    for (const auto& row : rows.rows)
        box->addItem(row.value(1).toString() + u" - "_s + row.value(0).toString(), row.value(0));
    box->setCurrentIndex(-1);
}

} // namespace

engine::ResultSet yearRows(const QString& sql, const engine::Params& params)
{
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.rows();
}

engine::ResultSet readPriceGoods(const server::goods::PriceGoodsQuery& query,
                                 const server::goods::PriceGoodsFilter& filter)
{
    const bool lists = FDM1 && FDM1->ItemLists;
    engine::Params p =
        server::goods::priceGoodsParams(CurrentUserCode, lists ? FDM1->ItemLists->WhichKalaCode : QString(),
                                        lists ? FDM1->ItemLists->WhichKalaName : QString());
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
    static const char* const names[7] = {"NewPrKh", "NewPrFo", "NewPrRe", "NewPrF2",
                                         "NewPrF3", "NewPrF4", "NewPrF5"};
    engine::Params p{{u"UserCode"_s, CurrentUserCode}, {u"Kalas"_s, codeTable(codes)}};
    for (int i = 0; i < 7; ++i)
        p.insert(QLatin1String(names[i]), QVariant::fromValue(levels[i]));
    Refusals<> refusals;
    refusals.listed.append({-1, u"هیج دادهای برای تغییر وجود ندارد"_s});
    refusals.otherwise = u"وقوع خطا در تغییر قیمت کالا"_s;
    return runCall(parent, u"UpdateKPriceByOne;1"_s, p, refusals);
}

} // namespace goods
