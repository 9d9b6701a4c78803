/*
 * Creates nine goods list queries and prepares their statements, macros and parameters, so that a
 * form only picks inputs and opens. The constructor makes the queries, then stores both engine
 * variants of each statement in m_statements; openList later picks from that table by the list's
 * position in lists(). Inputs are set before openList, since choosing a warehouse or a transfer
 * closes the list. The full refresh reads the warehouses back from the parameters bound to each
 * list, so no separate record of them is kept.
 */
#include "ItemLists.h"

#include "core/access/LoginState.h"
#include "server/engine/Engine.h"
#include "server/goods/ItemListViews.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

using server::goods::ItemList;

namespace
{

const QString kAnbarId = u"AnbarId"_s;
const QString kGroupCondition = u"GI_Condition"_s;
const QString kFilter = u"Filter"_s;
const QString kOrder = u"ORDER"_s;
const QString kACode = u"A_Code"_s;

} // namespace

TItemLists::TItemLists(TMSConnection& connection, int businessKind, QObject* parent)
    : QObject(parent), m_connection(connection), m_businessKind(businessKind)
{
    // Each entry pairs the address of a member pointer with its object name, so the loop below can
    // fill the members. All of them must be set before BuildItemListQueries, which dereferences
    // them through lists().
    const std::pair<TMSQuery**, const char*> names[] = {
        {&MsKalaExits, "MsKalaExits"},
        {&MsKalaExistsForEdit, "MsKalaExistsForEdit"},
        {&MsKalaExistsForFZ, "MsKalaExistsForFZ"},
        {&MsKalaExistsForEditFZ, "MsKalaExistsForEditFZ"},
        {&MsKalaExistsToGhabz, "MsKalaExistsToGhabz"},
        {&MsKalaExistsForEditGhabz, "MsKalaExistsForEditGhabz"},
        {&MSKalaProMavad, "MSKalaProMavad"},
        {&MsTrans_MC, "MsTrans_MC"},
        {&MsqTransKala, "MsqTransKala"},
    };
    for (const auto& [member, name] : names) {
        *member = new TMSQuery(connection, this);
        (*member)->setObjectName(QLatin1String(name));
    }
    BuildItemListQueries();
}

TItemLists::~TItemLists() = default;

// Position is the key here: entry i takes statement i, and openList turns a list's offset back
// into that index. Reordering the entries would give lists each other's statements.
std::array<TMSQuery*, 9> TItemLists::lists() const
{
    return {MsKalaExits,           MsKalaExistsForEdit, MsKalaExistsForFZ,
            MsKalaExistsForEditFZ, MsKalaExistsToGhabz, MsKalaExistsForEditGhabz,
            MSKalaProMavad,        MsTrans_MC,          MsqTransKala};
}

void TItemLists::BuildItemListQueries()
{
    const auto all = lists();
    for (int i = 0; i < server::goods::kItemListCount; ++i) {
        m_statements[size_t(i)] = {
            server::goods::itemListSql(ItemList(i), m_businessKind, engine::EngineKind::Sqlite),
            server::goods::itemListSql(ItemList(i), m_businessKind, engine::EngineKind::Postgres)};
        TMSQuery* q = all[size_t(i)];
        q->close();
        // engineKind() reports SQLite while the connection has no engine, so this choice can be
        // provisional; openList checks it again.
        q->setSqlText(m_statements[size_t(i)][engineKind() == engine::EngineKind::Postgres ? 1 : 0]);
        // Closed with every input empty: a switched-off fragment contributes nothing.
        q->clearMacros();
        for (const QString& m : {kAnbarId, kGroupCondition, kFilter, kOrder})
            q->setMacro(m, QString());
        q->clearParams();
        q->setParam(kACode, QString());
        q->setParam(u"S_Code"_s, QString());
        q->setParam(u"D_Code"_s, QString());
        q->setParam(u"CodeKind"_s, WhichKalaCode);
        q->setParam(u"NameKind"_s, WhichKalaName);
        setVisibilityUser(q, QString());
    }
}

void TItemLists::setVisibilityUser(TMSQuery* list, const QString& viKCode)
{
    const engine::Params p = server::goods::itemListVisibilityParams(viKCode);
    for (auto it = p.constBegin(); it != p.constEnd(); ++it)
        list->setParam(it.key(), it.value());
}

// Writes the same Filter macro that chooseWarehouse blanks for a single warehouse, so it has to be
// called after the warehouse is chosen.
void TItemLists::setOnlyInStock(TMSQuery* list, bool on)
{
    list->setMacro(kFilter, on ? QLatin1String(server::goods::kOnlyInStock) : QString());
}

QString TItemLists::chosenWarehouse(const TMSQuery* list)
{
    return list->param(kACode).toString();
}

void TItemLists::chooseWarehouse(TMSQuery* list, const QString& aCode)
{
    list->close();
    list->setParam(kACode, aCode);
    if (!aCode.isEmpty()) {
        list->setMacro(kAnbarId, QLatin1String(server::goods::kOneWarehouse));
        list->setMacro(kOrder, QLatin1String(server::goods::kOrderOneWarehouse));
        list->setMacro(kGroupCondition, QString());
        list->setMacro(kFilter, QString());
    } else {
        // Each row's stock control comes from its own warehouse, so no stand-in warehouse is named.
        list->setMacro(kAnbarId, QString());
        list->setMacro(kOrder, QLatin1String(server::goods::kOrderAllWarehouses));
    }
    setVisibilityUser(list, UserKalaVisibility);
}

void TItemLists::chooseTransfer(const QString& sCode, const QString& dCode)
{
    MsqTransKala->close();
    MsqTransKala->setParam(u"S_Code"_s, sCode);
    MsqTransKala->setParam(u"D_Code"_s, dCode);
    MsqTransKala->setMacro(kGroupCondition, QString());
    MsqTransKala->setMacro(kFilter, QString());
    setVisibilityUser(MsqTransKala, UserKalaVisibility);
}

engine::EngineKind TItemLists::engineKind() const
{
    return m_connection.engine() ? m_connection.engine()->kind() : engine::EngineKind::Sqlite;
}

void TItemLists::openList(TMSQuery* list)
{
    const auto all = lists();
    // A query that is not one of the nine keeps its own statement and only gets the display kinds
    // bound. For the nine, the text is replaced only when it differs, as after a change of engine.
    const auto at = std::find(all.begin(), all.end(), list);
    if (at != all.end()) {
        const QString& wanted =
            m_statements[size_t(at - all.begin())][engineKind() == engine::EngineKind::Postgres ? 1 : 0];
        if (list->sql().text() != wanted)
            list->setSqlText(wanted);
    }
    list->setParam(u"CodeKind"_s, WhichKalaCode);
    list->setParam(u"NameKind"_s, WhichKalaName);
    list->open();
}

void TItemLists::RefreshItem(const QString& kCode)
{
    for (TMSQuery* q : lists()) {
        // A closed list has no open rows to update, and one without K_Code has no key to find the
        // item's row by.
        if (!q->active() || !q->hasField(u"K_Code"_s))
            continue;
        // The extra condition goes in through the Filter macro and relies on the alias K in each
        // list's statement.
        const engine::ResultSet fresh =
            q->fetchNarrowed(kFilter, u" AND K.K_Code = :RefreshKCode"_s, {{u"RefreshKCode"_s, kCode}});
        q->refreshRowByKey(u"K_Code"_s, kCode, fresh);
    }
}

void TItemLists::RefreshMsKalaInFDM1()
{
    // Only the lists some form holds open are read again: a closed list gets current rows when a form opens
    // it, and opening every list over all warehouses would read each goods row once per warehouse and list.
    for (TMSQuery* q : {MsKalaExits, MsKalaExistsForEdit, MsKalaExistsToGhabz, MsKalaExistsForEditGhabz,
                        MsKalaExistsForFZ, MsKalaExistsForEditFZ}) {
        if (!q->active())
            continue;
        // The warehouse is read back from the list's own A_Code; an empty one leads to the
        // all-warehouses branch again.
        chooseWarehouse(q, chosenWarehouse(q));
        openList(q);
    }
    // This list depends on two warehouses, S_Code and D_Code, so its inputs are set again through
    // chooseTransfer instead of A_Code.
    if (MsqTransKala->active()) {
        chooseTransfer(MsqTransKala->param(u"S_Code"_s).toString(),
                       MsqTransKala->param(u"D_Code"_s).toString());
        openList(MsqTransKala);
    }
    if (MsTrans_MC->active()) {
        chooseWarehouse(MsTrans_MC, chosenWarehouse(MsTrans_MC));
        openList(MsTrans_MC);
    }
}
