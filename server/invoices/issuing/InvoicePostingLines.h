#pragma once

// What an invoice posts (the posting table of docs/design/accounts.md, "Document posting"): the kinds' tables
// and roles, the temporary invoice's amounts, the accounting settings, and the voucher lines in summary or
// line-by-line mode under periodic or perpetual inventory.

#include "InvoiceIssuing.h"

#include "server/accounts/DocumentPosting.h"
#include "server/stock/StockMovement.h"

#include <QHash>
#include <optional>

namespace server::invoices
{

struct KindInfo {
    const char* headerTable;
    const char* linesTable;
    const char* idColumn;
    const char* numberColumn;
    const char* dateColumn;
    const char* timeColumn;
    const char* descColumn;
    const char* partyColumn;
    const char* priceColumn;
    const char* sumColumn;
    const char* noteColumn;
    const char* freightColumn; // null: the kind carries no freight
    const char* freightAccColumn;
    const char* linkColumn;
    bool partyDebit; // the party is debited (sale, purchase return)
    stock::NoteType noteType;
    int ghKind;
    stock::CostBasis cost;
    stock::LastPrice lastPrice;
    accounts::DocumentLink link;
    QString name; // the voucher lines' description
    // Roles (AutoHesab columns for summary posting, AutoCode headings for line-by-line posting).
    const char* grossSummary;
    const char* grossHeading;
    const char* discountSummary; // also the invoice discount's account in both modes
    const char* discountHeading;
    const char* taxRole;
    const char* freightRole;
    const char* freightCounterRole;
};

const KindInfo& kindInfo(InvoiceKind kind);

// The header fields of the temporary invoice issuing reads.
struct TmpHeader {
    QString date; // Solar text; empty: today
    QVariant note, desc, expenseCentre, moneyVoucher, receiveName, transName, usance, refNu, refNote, refDate,
        taxRef, shiper, marketMan, marketManDesc, user;
    qint64 marketManPrice = 0;
    QString freightAccount; // AccCode_HazFactor
    QString freightCounter; // the account credited with the freight
    bool spread = false;
};
std::optional<TmpHeader> readTmpHeader(engine::Connection& db, qint64 tmpId);

// Money of the invoice (ten-thousandths), computed from its rows (the header's own rule).
struct Amounts {
    // badLines: no quantity, no price, or a quantity finer than the thousandths its value is computed on
    qint64 lines = 0, badLines = 0;
    qint64 badAmounts = 0; // lines and header amounts that no invoice may carry (IssueBadAmount)
    qint64 gross = 0, lineDiscount = 0, invoiceDiscount = 0, tax = 0, additions = 0, deductions = 0;
    qint64 payable = 0, freight = 0, profit = 0, commission = 0;
    qint64 cost = 0; // what the note moved, once written
};
Amounts readAmounts(engine::Connection& db, qint64 tmpId);

struct Settings {
    bool summary = false;   // Options.Collaps
    bool perpetual = false; // Accountingkind 0
    QHash<QString, QString> roles;
    // Column names as either engine reports them.
    QString role(const char* column) const { return roles.value(QString::fromLatin1(column).toLower()); }
};
Settings readSettings(engine::Connection& db);

// Where a plan reads the rows it posts: the item lines (RowID, K_Kind, K_Code, gross, discount, the value
// their note line moved), the accounts of the additions and deductions, and those rows (account, OU_Kind,
// amount), each statement bound with `params`. A temporary invoice by default; a counter sale posts from
// its issued rows, so a sale posted later by the settlement posts the same articles.
struct PostingSource {
    QString itemLines;
    QString additionAccounts;
    QString additions;
    engine::Params params;
};
PostingSource temporarySource(const KindInfo& k, qint64 tmpId);

class PostingPlan
{
public:
    PostingPlan(const KindInfo& k, const Settings& s, InvoiceKind kind, qint64 tmpId, const Amounts& a,
                const TmpHeader& h)
        : PostingPlan(k, s, kind, temporarySource(k, tmpId), a, h)
    {
    }
    PostingPlan(const KindInfo& k, const Settings& s, InvoiceKind kind, PostingSource source,
                const Amounts& a, const TmpHeader& h)
        : k(k), s(s), kind(kind), src(std::move(source)), a(a), h(h)
    {
    }
    // The refusal of a role the invoice needs and does not have (or whose item accounts cannot be made), 0
    // when every account is there. Line-by-line posting makes the items' accounts here.
    int checkAccounts(engine::Connection& db);
    // The voucher lines, once the note is written (its line values are the cost).
    QVector<accounts::PostingLine> lines(engine::Connection& db, const QString& party,
                                         const QString& note) const;

private:
    const KindInfo& k;
    const Settings& s;
    InvoiceKind kind;
    PostingSource src;
    const Amounts& a;
    const TmpHeader& h;
    QString itemAccount(engine::Connection& db, const QString& heading, const QString& kCode);
    QString accountOf(const QString& heading, const QString& kCode) const;
    QHash<QString, QString> itemAccounts; // heading + "/" + item → account
};

} // namespace server::invoices
