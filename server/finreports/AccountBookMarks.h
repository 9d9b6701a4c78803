#pragma once

// The reconciliation marks of the main vouchers' lines (Sanad.RecVerify), as the account book stores
// them: the keys of the book's lines as it computed them, each with its mark, in one call. A line posted
// after the book was computed is not among the keys, so it is never marked unseen.

#include "server/engine/ResultSet.h"

#include <QVector>

namespace server::finreports
{

// Codes of usp_SaveRecVerify, in the order they are checked.
enum SaveRecVerifyResult {
    RecVerifySaved = 0,
    // A key is no line of the main vouchers any more (the line or its voucher was removed): nothing is
    // changed, since a partly stored set of marks would not be the set the user saw.
    RecVerifyLineGone = -1,
};

struct VerifyMark {
    qint64 lineId = 0; // Sanad.ID
    bool mark = false;
};

// The table parameter `Marks` of usp_SaveRecVerify: columns ID and RecVerify.
engine::ResultSet verifyMarksParam(const QVector<VerifyMark>& marks);

// usp_SaveRecVerify (`Marks`): sets RecVerify of every listed line, one set-based update per mark value in
// one transaction; answers the number of lines whose mark changed as the output `Changed`. A key listed
// twice takes its last mark.
void registerAccountBookMarks();

} // namespace server::finreports
