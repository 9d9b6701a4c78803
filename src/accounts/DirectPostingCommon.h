#pragma once

// What the forms of automatic postings share: the balance rule's messages, the success text and the
// refusal table of Sabte_DirectInSanad, and the deletion's refusals of Del_DirectSanad.

#include "core/data/ServerCall.h"
#include "server/accounts/DirectPostings.h"

#include <QString>

class TMSConnection;

namespace accounts
{

// The balance rule for the paying account (server::accounts::checkPayingBalance) as the user is told it:
// empty when the posting may go on.
QString payingBalanceMessage(engine::Connection& db, const server::accounts::PayingBalanceTest& test);
QString balanceCreditText();
QString balanceShortText();

// "ثبت مورد نظر به درستي انجام شد", the voucher number and the kind's title with the posting's number,
// separated by carriage returns.
QString directPostingSuccessText(const QString& kindCode, qint64 voucherNumber, qint64 postingNumber);

const Refusals<>& saveDirectPostingRefusals();
const Refusals<>& deleteDirectPostingRefusals();
// The editor's replacement (Edit_DirectInSanad): the removal's refusals as the deletion tells them (a
// posting sent to the head office as not editable), the write's as the posting tells them.
const Refusals<>& replaceDirectPostingRefusals();

// The posting's sent-to-head-office flag, refused for deletion and for editing.
QString sentPostingDeleteText();
QString sentPostingEditText();

// Prints the posting of row `dsId` on the template the user chooses for the kind's base report (the
// template's query "DirectSanad" keeps its parameter name D_NU and takes the row's DS_ID). A template
// that cannot be loaded is told with its path.
void printDirectPosting(TMSConnection* connection, const QString& kindCode, qint64 dsId);

} // namespace accounts
