#pragma once

// The price-formula language of party price groups: its stored form (tokens such as "{PFO1}", numbers,
// "+ - * / %", parentheses and the rounding suffixes "$n" and "^n"), its Persian display form, the
// dialog's check, and one parser and evaluator that the dialog and the server share.
//
// Evaluation is exact: every number and price is a fraction of 128-bit integers, so 1/3 stays a third
// until the result is made an amount (half away from zero, to the ten-thousandth). "*", "/" and "%" bind
// tighter than "+" and "-", left to right; a "%" b is a × b ÷ 100.

#include "Currency.h"

#include <QHash>
#include <QString>

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace priceformula
{

// The seven prices of an item a formula reads, in the order of the token table.
enum PriceToken { PKH, PFO1, PRE, PFO2, PFO3, PFO4, PFO5, PriceTokenCount };

// "{PKH}" ... "{PFO5}".
QString tokenText(PriceToken token);
// The display words of a token ("قيمت خريد هر كالا" ...).
QString tokenWords(PriceToken token);
// The caption of the dialog's button that inserts the token.
QString tokenCaption(PriceToken token);

// True for "+", "-", "*", "/" and "%".
bool isFormulaOperator(QChar c);

// The display form of a stored form: the first "$" and the first "^" become "رند", each token its words.
// nullopt when a "{" is left that starts none of the seven tokens.
std::optional<QString> BuildPFormula(const QString& stored);

// The dialog's character rules (even parenthesis and brace counts, no leading operator, the neighbours
// of braces, operators and digits, no "/0"). An operator as the last character passes them.
bool CheckFormula(const QString& stored);

// The item's prices a formula reads, in ten-thousandths.
using ItemPrices = std::array<Currency, PriceTokenCount>;

enum class EvalStatus {
    Ok,
    DivisionByZero,
    OutOfRange, // an intermediate or the result left the exact range
};

struct EvalResult {
    EvalStatus status = EvalStatus::Ok;
    Currency value; // the result made an amount; zero unless Ok
    bool ok() const { return status == EvalStatus::Ok; }
};

// A parsed formula, ready to evaluate many times.
class PriceFormula
{
public:
    PriceFormula();
    ~PriceFormula();
    PriceFormula(const PriceFormula&);
    PriceFormula(PriceFormula&&) noexcept;
    PriceFormula& operator=(const PriceFormula&);
    PriceFormula& operator=(PriceFormula&&) noexcept;

    // nullopt when the text is not a complete formula of the language: an operator at the end, a ")"
    // before its "(", a lone brace, a suffix not inside a group, two operands in a row, any other
    // character.
    static std::optional<PriceFormula> parse(const QString& stored);

    EvalResult evaluate(const ItemPrices& prices) const;

    struct Op;

private:
    std::vector<Op> m_ops; // postfix order
    int m_depth = 0;       // the evaluation stack it needs
};

// What the dialog and the server accept as a formula: not blank, passes CheckFormula and parses.
bool IsAcceptedFormula(const QString& stored);

// ROUND of SQL Server on an exact decimal text (the help panel's tables): `digits` decimals, or tens,
// hundreds... for negative digits, halves away from zero. nullopt when the text is no decimal number.
std::optional<Currency> RoundDecimal(const QString& number, int digits);

// Rounding after calculation: to a multiple of 10 to the power `digits` (1666 → 1670 up, 1660 down).
// Digits outside 1..10 leave the price as it is.
Currency RoundAfterCalculation(Currency price, int digits, bool up);

// Parsed formulas of price groups, shared by every connection of the process. An entry is found by group
// and by the stored text itself, so a formula another workstation changed is parsed again rather than
// evaluated stale; a group's entries are dropped when this process changes the group or its lines.
class PriceFormulaCache
{
public:
    // The parsed formula of the text, parsed once; null when the text is no formula.
    std::shared_ptr<const PriceFormula> formula(qint64 groupId, const QString& stored);
    void dropGroup(qint64 groupId);
    void clear();
    // Entries held, over all groups.
    int size() const;

private:
    mutable std::mutex m_mutex;
    QHash<qint64, QHash<QString, std::shared_ptr<const PriceFormula>>> m_groups;
};

PriceFormulaCache& priceFormulaCache();

} // namespace priceformula
