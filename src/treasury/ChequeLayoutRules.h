#pragma once

// What the cheque print layout editor checks before it closes, and the guide it draws on its sample cheque
// for the focused entry, both as data: the checks in their order, the guide positions in pixels of the
// sample's panel.

#include "server/treasury/ChequeBooks.h"

#include <QRect>
#include <QString>

#include <optional>

namespace treasury
{

// The editor's entries, in no particular order (the checks give theirs).
enum class LayoutEntry {
    BankName,
    ChequeName,
    ChequeLength,
    ChequeWidth,
    PayeeTop,
    PayeeLeft,
    PayeeLength,
    DateTop,
    DateLeft,
    DateLength,
    PriceTop,
    PriceLeft,
    PriceLength,
    WordsTop,
    WordsLeft,
    WordsLength,
    DescTop,
    DescLeft,
    DescLength,
};
constexpr int kLayoutEntryCount = 19;

// The entries of a box's length, top and left.
struct BoxEntries {
    LayoutEntry length, top, left;
};
BoxEntries boxEntries(server::treasury::ChequeBox box);

struct LayoutEntries {
    QString values[kLayoutEntryCount];
    QString& operator[](LayoutEntry e) { return values[int(e)]; }
    const QString& operator[](LayoutEntry e) const { return values[int(e)]; }
};

struct LayoutCheckFailure {
    int number = 0; // 1..35 in the order of the checks
    LayoutEntry entry = LayoutEntry::BankName;
    QString text;
};

// The first check the entries fail; nullopt when all pass. "Empty" is empty after trimming; limits are
// inclusive (210 passes, 211 fails).
std::optional<LayoutCheckFailure> checkChequeLayoutEntries(const LayoutEntries& entries);

// The guide for a focused entry: a frame around the item meant (no frame: the blinking stops) and a
// measuring line (horizontal or vertical) of the distance meant.
struct LayoutGuide {
    std::optional<QRect> frame; // left, top, length and the designed height 19
    std::optional<QRect> line;  // a horizontal line has height 0, a vertical one width 0
};
LayoutGuide layoutGuide(std::optional<LayoutEntry> focused);

// The frame's blink: it toggles its visibility this often.
constexpr int kGuideBlinkMs = 1000;

} // namespace treasury
