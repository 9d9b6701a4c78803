#pragma once

// The invoice form's issue path as data: the checks of the number and the dates, the credit decision, the
// tax reference's edition prefix, and the two tables of the issuing procedures' answers (the ordinary issue
// and the issue from a warehouse note), each code with its message, where the cursor goes and what follows.
// The form's steps are TFFactor's methods in FactorIssue.cpp.

#include "base/Currency.h"
#include "core/data/DocumentKinds.h"
#include "core/ui/ShortageList.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

namespace invoices
{

// ---- Validation before the issue.

enum class FactorNumberProblem { None, Empty, NotInteger, NotPositive };
FactorNumberProblem CheckFactorNumber(const QString& text);
QString FactorNumberProblemText(FactorNumberProblem problem);

enum class FactorDateProblem { None, Unreadable, Future, BeforeYear, AfterYear };
// `askedFuture`: the user chose to keep a date more than two days ahead.
FactorDateProblem CheckFactorDate(const QString& solarDate, const QDate& today, const QDate& yearBegin,
                                  const QDate& yearEnd, bool askedFuture = false);
QString FactorDateProblemText(FactorDateProblem problem);

QString NoLinesToIssueText();
QString ChooseCounterPartyText();
QString VisitOrderIssuedText(int invoiceNumber);
QString VoucherDateQuestionText();

// ---- Credit.

enum class CreditStep { Pass, Refuse, Ask };
// What the form does with G_HaveCredit's answer: `action` is the option ActionOnIllegalCreadit.
CreditStep CreditDecision(int haveCredit, const QString& action);
QString CreditNotComputableText();
QString CreditExceededQuestionText();
QString CreditExceededRefusalText();
// The check is made only for a sale or purchase return to a party with a credit limit.
bool CreditCheckNeeded(Type_Factors kind, bool counterPartyIsParty, Currency creditLimit);

// ---- The header.

// NULL (empty) for an empty reference; else "TL;", "POS;" or "BFO;" by the edition (upper-cased).
QString TaxRefWithPrefix(const QString& edition, const QString& taxRef);
// The walk-in customer's note: "(" + name + ")  " + note, trimmed.
QString WalkInNote(const QString& name, const QString& note);

// ---- The procedures' answers.

enum class IssueFocus { None, Number, Lines, Search };

enum class IssueFollowUp {
    None,
    NextNumber,       // -1: the next free number goes into the number box
    CloseForm,        // -2
    AccountsMissing,  // -5: the kind's headings message; the ordinary issue then closes the form
    GoodsShortage,    // -4: the shortage question, the colouring and the order question
    ShortageQuestion, // the shortage question with `shortage`, then the colouring of `kasri`
    BoothQuestion,    // -40: the question, then the list of goods without an agreement
    CorrectionList,   // the note path's -18 to -23: the shortage question on a correction list
    Silent,           // -1525
};

struct IssueCode {
    int code;
    QString text; // empty: none, or made by the follow-up
    IssueFocus focus = IssueFocus::None;
    IssueFollowUp followUp = IssueFollowUp::None;
    std::optional<LessType> shortage = std::nullopt;
    QString kasri = {}; // ViewKasriKala's kind letter
};

const QVector<IssueCode>& OrdinaryIssueCodes();
const QVector<IssueCode>& NoteIssueCodes();
// The row of `code`; none for an unlisted code.
const IssueCode* FindIssueCode(const QVector<IssueCode>& table, int code);
// Whether an answer is an issued invoice: a positive value, or -1 when the voucher passed was -1.
bool IssueSucceeded(int returnValue, qint64 voucherNumber);
// What NuSanad carries: NULL below -1, else the number.
QVariant VoucherParameter(qint64 voucherNumber);

QString UnhandledIssueText();
QString NumberTakenText(const QString& proposal);
QString ShortageQuestionText();
QString OrderShortageQuestionText();
// -5 of the ordinary issue, by kind; -5 and -9 of the note path (empty for the return kinds).
QString AccountsMissingText(Type_Factors kind);
QString NoteAccountsMissingText(Type_Factors kind, int code);
QString CannotIssueText();

// The success message.
QString IssuedText(const QString& invoiceNumbers, qint64 voucher, const QString& note);
QString IssuedMultipleText(const QString& invoiceNumbers);
QString IssuedFromNoteText(const QString& invoiceNumbers, qint64 voucher, const QString& note);
QString IssuedFromNoteMultipleText(const QString& invoiceNumbers);
// What the messages of a lost issue answer (core/data/LostIssue.h) call the document.
QString InvoiceNoun();
// The user-activity description of an issued invoice.
QString IssueActivityText(Type_Factors kind, int sourceKind, int sourceNumber, bool fromNote);

} // namespace invoices
