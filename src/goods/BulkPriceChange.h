#pragma once

// What the bulk price panel of the goods list and the selected-goods price change share: the PriceKind
// text of the ticked levels, the one call of UpdateKPriceByGroup (or of UpdateKPriceByOne over a list) with
// a progress dialog while it runs, and the texts of its answers.

#include "core/base/Currency.h"
#include "server/engine/Connection.h"
#include "server/goods/PriceListQuery.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace goods
{

// The levels a percent or amount may change, in the order of PriceKind.
struct ChangeLevels {
    bool kh = false, fo = false, re = false, f3 = false, f4 = false, f5 = false;
    bool any() const { return kh || fo || re || f3 || f4 || f5; }
};
// " KH" + ", " + " Fo" ...; a first token other than " KH" has one more blank before it.
QString priceKindText(const ChangeLevels& levels);

struct GroupPriceChange {
    QString filterKid; // "AL", "KG", "KI", "KN", "KC"
    QString filterValue;
    QStringList codes; // "KC": the ticked goods, sent in one call
    ChangeLevels levels;
    bool add = true;
    int roundNum = 0; // 0 none, 1 tens .. 4 ten-thousands
    bool roundUp = true;
    int percent = 0;
    Currency amount; // used when percent is not chosen
    bool byPercent = true;
};

// Runs the change in one call; the answer's text is shown on failure (a refusal or the shared operation
// error) and the count of goods changed is answered, -1 on failure.
int runGroupPriceChange(QWidget* parent, const GroupPriceChange& change);

// Replaces the ticked levels (the others -1) of the listed goods in one call that keeps their price history;
// the count of goods written, -1 on failure (shown).
int runPriceReplacement(QWidget* parent, const QStringList& codes, const Currency (&levels)[7]);

// The texts of the negative answers of UpdateKPriceByGroup.
QString groupPriceRefusalText(int code);

// The lookups of the price forms' filters, "name - code" with the code as data, nothing chosen: groups,
// the sections of a group, makers.
void fillGroupBox(QComboBox* box);
void fillSectionBox(QComboBox* box, const QString& group);
void fillMakerBox(QComboBox* box);
// The chosen code of such a box; empty when none is chosen.
QString chosenCode(const QComboBox* box);

// A statement's rows on the active year.
engine::ResultSet yearRows(const QString& sql, const engine::Params& params);
// The goods of the price forms (PriceListQuery.h) for the logged-in user and the company's code and name
// kinds, by name.
engine::ResultSet readPriceGoods(const server::goods::PriceGoodsQuery& query,
                                 const server::goods::PriceGoodsFilter& filter);

} // namespace goods
