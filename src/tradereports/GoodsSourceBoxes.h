#pragma once

// The boxes of the goods' source that the consumption and draft reports share: the supplier choice
// (" تامین کننده ": the outlet's own goods or an outside supplier's, the supplier box enabled only for the
// latter, its entries keyed by ExhRID) and the four goods-property boxes captioned with the company's
// property titles, keyed by the values' ids. Each box starts with an empty entry: no condition.

#include "server/engine/Connection.h"

#include <array>
#include <optional>

class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace tradereports
{

struct SupplierChoice {
    QButtonGroup* RzRadioGroup1 = nullptr; // 0 "داخلی", 1 "خارجی"
    QComboBox* CxBoExh = nullptr;

    bool outside() const;
    // The outside supplier's ExhRID; none for the outlet's goods or an empty box.
    std::optional<qint64> supplier() const;
    // "E" for an outside supplier, else "I".
    QString kindCode() const;
    // False, after telling the user and focusing the box, when the outside supplier is not named.
    bool checked() const;
};

// Laid into `row`; the outlet's own goods chosen.
SupplierChoice addSupplierChoice(QWidget* parent, QHBoxLayout& row, engine::Connection& db);

struct PropertyBoxes {
    std::array<QLabel*, 4> LProp{};
    std::array<QComboBox*, 4> CoProp{};

    // The chosen value's id of property i (0 to 3); none for the empty entry.
    std::optional<int> chosen(int i) const;
};

PropertyBoxes addPropertyBoxes(QWidget* parent, QHBoxLayout& row, engine::Connection& db);

} // namespace tradereports
