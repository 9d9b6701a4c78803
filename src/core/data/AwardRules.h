#pragma once

// Award lines of a sale, shared by the invoice form and the invoice editor's correction: an item sold under
// an active award rule (Kala_AwardH, Kala_AwardD) brings free items as lines of kind "A" under their parent
// line, priced at the award item's unit cost.

#include <QString>

class QAbstractItemView;
class QFont;
class QObject;

#include <functional>
#include <optional>

namespace lineentry
{

struct AwardRule {
    qint64 id = 0;
    double target = 0; // Awh_Fo_Target: the quantity of one step; 0 = the detail rows' ranges
};
// The rule of the item for the sold quantity on the date (Solar text, both ends inclusive); none when no
// active rule matches. Of several, the largest target not above the quantity wins (a rule by ranges
// counts as target 0), then the latest start date, then the lowest id.
std::optional<AwardRule> FindAwardRule(const QString& kCode, double quantity, const QString& date);

struct AwardTarget {
    qint64 tmpId = 0;
    QString defaultWarehouse; // for award rows without a warehouse of their own
    QString formName;
};
// Adds the award lines of the rule for the parent line; answers how many were added. A row whose stock is
// short in a controlled warehouse (internal supply) or whose unit cost is 0 is told and skipped.
int AddAwardLines(const AwardTarget& target, const AwardRule& rule, double quantity, double parentRowId);
// The award lines of the parent line in the temporary document.
void DeleteAwardLines(qint64 tmpId, double parentRowId);
// False when the warehouse holds less than the quantity and the item's stock is controlled there.
bool AwardStockAvailable(const QString& aCode, const QString& kCode, double quantity);

// The award grid's "اصلاح": the award line's new quantity asked (above 0) and written; false when none.
bool EditAwardQuantity(const QFont& font, qint64 awardRowId);
// The award grid's "حذف": the award line deleted after the question; false when not.
bool DeleteAwardLineAsked(qint64 awardRowId);
// The award grid's buttons in its last column on every row: index 0 "حذف", 1 "اصلاح"; a click calls
// `clicked(row, index)` while `context` lives.
void ShowAwardCommands(QAbstractItemView& grid, QObject* context,
                       std::function<void(int row, int index)> clicked);

QString AwardStockShortText();
QString AwardZeroCostText();

} // namespace lineentry
