#pragma once

// What the bulk price panel of the goods list and the selected-goods price change share: the PriceKind
// text of the ticked levels, the one call of UpdateKPriceByGroup (or of UpdateKPriceByOne over a list) with
// a progress dialog while it runs, and the texts of its answers.

#include "base/Currency.h"
#include "server/engine/Connection.h"
#include "server/goods/PriceListQuery.h"

#include <QString>
#include <QStringList>

#include <QWidget>

#include <functional>

class AmountEdit;
class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QRadioButton;
class QSpinBox;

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

// The group, section and maker boxes of a price form's filter strip, added to `row` with their labels and
// loaded; choosing a group fills and enables the section box and moves the focus on.
struct GoodsFilterBoxes {
    QComboBox* group = nullptr;
    QComboBox* section = nullptr;
    QComboBox* maker = nullptr;
    server::goods::PriceGoodsFilter picked() const;
    void clear() const;
};
GoodsFilterBoxes addGoodsFilterBoxes(QWidget* parent, QBoxLayout* row, const QString& makerCaption);
// The strip's filter button ("فيلتر گذاري = F6") and remove-filter button.
void addFilterButtons(QWidget* parent, QBoxLayout* row, const QString& clearText, const QString& clearHint,
                      const std::function<void()>& apply, const std::function<void()>& clear);

// How a percent or amount change is made: percent or amount with its value, add or subtract, rounding.
class PriceChangeChoices : public QWidget
{
    Q_OBJECT
public:
    explicit PriceChangeChoices(QWidget* parent = nullptr);

    // Percent chosen and 0, add, no rounding, up.
    void reset();
    // The checks of the values: an empty percent, a zero amount (the message shown, the box focused).
    bool check() const;
    // The choices into a change.
    void fill(GroupPriceChange& change) const;

    QRadioButton* RbPercent = nullptr;
    QRadioButton* RbAmount = nullptr;
    QSpinBox* SpPercent = nullptr;
    AmountEdit* EdAmount = nullptr;
    QRadioButton* RbAdd = nullptr;
    QRadioButton* RbSub = nullptr;
    QButtonGroup* RgRound = nullptr; // ids 0 (none) to 4 (below 10000)
    QRadioButton* RbUp = nullptr;
    QRadioButton* RbDown = nullptr;

private:
    void kindChanged();
};

// A statement's rows on the active year.
engine::ResultSet yearRows(const QString& sql, const engine::Params& params);
// The goods of the price forms (PriceListQuery.h) for the logged-in user and the company's code and name
// kinds, by name.
engine::ResultSet readPriceGoods(const server::goods::PriceGoodsQuery& query,
                                 const server::goods::PriceGoodsFilter& filter);

} // namespace goods
