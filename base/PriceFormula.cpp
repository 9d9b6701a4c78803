/*
 * Parses a stored price formula into postfix operations and evaluates them on a stack of exact
 * fractions, rounding only at a rounding suffix and when the result becomes a Currency.
 * FormulaParser writes the operations and works out the stack depth they need, and evaluate relies
 * on that depth instead of checking bounds. BuildPFormula and CheckFormula work on the text alone;
 * a formula is accepted only when both CheckFormula and the parser agree. The cache keeps parse
 * results by group and text behind one mutex, refused texts included. The rounding functions at
 * the end serve plain amounts and need no formula.
 */
#include "PriceFormula.h"

using namespace Qt::Literals::StringLiterals;

namespace priceformula
{

// Exact arithmetic; named, because the parsed formula holds its values.
namespace detail
{

struct TokenInfo {
    const char16_t* text;
    const char16_t* words;
    const char16_t* caption;
};

// The rows must stand in the order of PriceToken: a row's index is cast to the enum, stored in a
// Price operation and used to index ItemPrices.
const TokenInfo kPriceTokens[PriceTokenCount] = {
    {u"{PKH}", u"قيمت خريد هر كالا", u"آخرين مبلغ خريد هر كالا"},
    {u"{PFO1}", u"قيمت فروش عمده هر كالا", u"مبلغ فروش عمده طبق ليست"},
    {u"{PRE}", u"قيمت فروش خرده هر كالا", u"مبلغ فروش خرده طبق ليست"},
    {u"{PFO2}", u"قيمت فروش دوم هر كالا", u"فروش مصرف کننده"},
    {u"{PFO3}", u"قيمت فروش سوم هر كالا", u"مبلغ فروش سوم"},
    {u"{PFO4}", u"قيمت فروش چهارم هر كالا", u"مبلغ فروش چهام"},
    {u"{PFO5}", u"قيمت فروش  پنجم هر كالا", u"مبلغ فروش پنجم"},
};

using Int = __int128;

// The largest power of ten an exact value is scaled by (10^38 is the last below 2^127).
constexpr int kMaxPower = 38;
// The most digits a rounding suffix may name.
constexpr int kMaxRoundDigits = 18;

// `n` must lie in 0..kMaxPower, or the product overflows; callers bound it before they call.
Int pow10(int n)
{
    Int p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

Int absOf(Int v)
{
    return v < 0 ? -v : v;
}

// Euclid's algorithm on the absolute values. With a zero on one side the other is the answer, so a
// fraction 0 / d reduces to 0 / 1.
Int gcdOf(Int a, Int b)
{
    a = absOf(a);
    b = absOf(b);
    while (b != 0) {
        const Int t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// An exact value n / d with d > 0, kept reduced. Every operation answers false when a result would leave
// the 128-bit range; nothing is ever rounded on the way.
struct Exact {
    Int n = 0;
    Int d = 1;

    // `den` must not be zero. The sign moves to the numerator, which keeps d > 0 for
    // roundedQuotient and lets a negative divisor be inverted: 3 / -6 becomes -1 / 2.
    static Exact of(Int num, Int den)
    {
        if (den < 0) {
            num = -num;
            den = -den;
        }
        const Int g = gcdOf(num, den);
        return g > 1 ? Exact{num / g, den / g} : Exact{num, den};
    }
};

bool mul128(Int a, Int b, Int* out)
{
    return !__builtin_mul_overflow(a, b, out);
}

// Uses the least common denominator to keep the products small: for 1/6 + 1/4, g is 2, d is 12,
// and 2 + 3 gives 5/12. `out` may be one of the operands, since it is written only after both have
// been read.
bool addExact(const Exact& a, const Exact& b, bool subtract, Exact* out)
{
    const Int g = gcdOf(a.d, b.d);
    Int d = 0, left = 0, right = 0;
    if (!mul128(a.d / g, b.d, &d) || !mul128(a.n, b.d / g, &left) || !mul128(b.n, a.d / g, &right))
        return false;
    Int n = 0;
    if (subtract ? __builtin_sub_overflow(left, right, &n) : __builtin_add_overflow(left, right, &n))
        return false;
    *out = Exact::of(n, d);
    return true;
}

// Cancels across the two fractions before multiplying, so a product that fits once reduced does
// not overflow on the way: 2/3 × 3/4 has g1 = 2 and g2 = 3 and multiplies only 1 × 1 over 1 × 2.
// `out` may be an operand here too.
bool mulExact(const Exact& a, const Exact& b, Exact* out)
{
    const Int g1 = a.n == 0 ? 1 : gcdOf(a.n, b.d);
    const Int g2 = b.n == 0 ? 1 : gcdOf(b.n, a.d);
    Int n = 0, d = 0;
    if (!mul128(a.n / g1, b.n / g2, &n) || !mul128(a.d / g2, b.d / g1, &d))
        return false;
    *out = Exact::of(n, d);
    return true;
}

// The nearest integer to n / d, halves away from zero.
Int roundedQuotient(Int n, Int d)
{
    // Division truncates toward zero, so the remainder decides whether to step outward. Comparing
    // r with d - r avoids doubling r, which could overflow: -5 / 2 gives q = -2, r = 1, and 1 >= 1
    // makes it -3.
    Int q = n / d;
    const Int r = absOf(n % d);
    if (r >= d - r)
        q += n < 0 ? -1 : 1;
    return q;
}

// ROUND(value, digits): digits decimals, or a multiple of 10^-digits when negative.
bool roundExact(const Exact& v, int digits, Exact* out)
{
    // The parser already limits its suffixes to kMaxRoundDigits, but RoundDecimal hands its
    // caller's digits straight on, and pow10 must not get more than kMaxPower.
    if (digits > kMaxPower || digits < -kMaxPower)
        return false;
    if (digits >= 0) {
        // For 1234.567 and 2 digits: times 100 is 123456.7, rounded to 123457, and over 100 again
        // gives 1234.57.
        const Int p = pow10(digits);
        Int scaled = 0;
        if (!mul128(v.n, p, &scaled))
            return false;
        *out = Exact::of(roundedQuotient(scaled, v.d), p);
        return true;
    }
    // For 1250 and -2 digits: 1250 / 100 leaves 50, a half, so the quotient becomes 13 and the
    // result 1300.
    const Int p = pow10(-digits);
    Int den = 0, n = 0;
    if (!mul128(v.d, p, &den) || !mul128(roundedQuotient(v.n, den), p, &n))
        return false;
    *out = Exact{n, 1};
    return true;
}

// Scales to Currency's raw units and rounds once, so 1/3 becomes 0.3333. The range is tested while
// the value is still 128 bits wide, because the cast to qint64 would lose the upper bits.
bool toCurrency(const Exact& v, Currency* out)
{
    Int scaled = 0;
    if (!mul128(v.n, Currency::Scale, &scaled))
        return false;
    const Int raw = roundedQuotient(scaled, v.d);
    if (raw > Int(Currency::max().raw()) || raw < Int(Currency::min().raw()))
        return false;
    *out = Currency::fromRaw(qint64(raw));
    return true;
}

// A decimal number of digits and at most one "."; at least one digit. `pos` moves past it.
std::optional<Exact> readNumber(const QString& s, qsizetype* pos)
{
    Int n = 0;
    int decimals = 0, digits = 0;
    bool point = false;
    qsizetype i = *pos;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'.') {
            if (point)
                return std::nullopt;
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        // Leading zeros add no size; anything beyond the exact range is no number we take.
        if (n != 0 || c != u'0')
            ++digits;
        // Both limits are needed: the digit count keeps n in range, while the decimals count,
        // which includes zeros such as those of 0.0001, keeps pow10 in range.
        if (digits > kMaxPower - 4 || (point && ++decimals > kMaxPower - 4))
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    // Refuses no characters at all and a lone "."; "5." and ".5" both pass. `pos` is left
    // untouched on failure.
    if (i == *pos || (i - *pos == 1 && point))
        return std::nullopt;
    *pos = i;
    return Exact::of(n, pow10(decimals));
}

} // namespace detail

using namespace detail;

struct PriceFormula::Op {
    enum Kind { Constant, Price, Add, Sub, Mul, Div, Percent, Negate, Round } kind;
    int arg = 0; // the price token, or the digits of a Round
    Exact value;
};

// The header only declares Op, and a vector of it can be copied or destroyed only where Op is
// complete, so these are defaulted here, after its definition.
PriceFormula::PriceFormula() = default;
PriceFormula::~PriceFormula() = default;
PriceFormula::PriceFormula(const PriceFormula&) = default;
PriceFormula::PriceFormula(PriceFormula&&) noexcept = default;
PriceFormula& PriceFormula::operator=(const PriceFormula&) = default;
PriceFormula& PriceFormula::operator=(PriceFormula&&) noexcept = default;

namespace
{

// Recursive descent over the stored form, writing postfix operations:
//   expr  := term (("+" | "-") term)*
//   term  := unary (("*" | "/" | "%") unary)*
//   unary := ("-" | "+") unary | primary
//   primary := number | token | "(" expr [("$" | "^") digits] ")"
// A rounding suffix stands after a ")" and before its group's own ")", and rounds the group's content.
class FormulaParser
{
public:
    using Op = PriceFormula::Op;

    explicit FormulaParser(const QString& s) : m_s(s) {}

    bool parse()
    {
        // The whole text must be consumed. No rule skips blanks, so a space anywhere makes the
        // parse fail. `ops` and `maxDepth` are meaningful only after true.
        if (!expr() || m_pos != m_s.size())
            return false;
        return true;
    }
    std::vector<Op> ops;
    int maxDepth = 0;

private:
    // Past the end this is a null character, which matches nothing in the grammar, so the rules
    // need no end tests of their own.
    QChar peek() const { return m_pos < m_s.size() ? m_s[m_pos] : QChar(); }
    // Replays the evaluation stack while writing: an operand adds one slot, a two-sided operator
    // turns two into one, Negate and Round work in place. "1+2*3" is written 1 2 3 * + and needs 3
    // slots; "(1+2)*3" needs 2. A new kind of operation must be counted here, or evaluate overruns
    // its stack.
    void push(Op op)
    {
        const Op::Kind k = op.kind;
        if (k == Op::Constant || k == Op::Price)
            maxDepth = std::max(maxDepth, ++m_depth);
        else if (k != Op::Negate && k != Op::Round)
            --m_depth;
        ops.push_back(op);
    }

    bool expr()
    {
        if (!term())
            return false;
        while (peek() == u'+' || peek() == u'-') {
            const Op::Kind k = peek() == u'+' ? Op::Add : Op::Sub;
            ++m_pos;
            if (!term())
                return false;
            // Pushed after its right-hand term and before the next one is read, which makes the
            // chain run left to right: 8-3-2 is 8 3 - 2 - and gives 3.
            push({k});
        }
        return true;
    }
    bool term()
    {
        if (!unary())
            return false;
        while (peek() == u'*' || peek() == u'/' || peek() == u'%') {
            const QChar c = peek();
            ++m_pos;
            if (!unary())
                return false;
            push({c == u'*' ? Op::Mul : c == u'/' ? Op::Div : Op::Percent});
        }
        return true;
    }
    // A sign binds tighter than "*", and "+" writes no operation. CheckFormula refuses a leading
    // operator and two in a row, so in an accepted formula a sign can stand only right after "(",
    // as in "(-5+{PRE})".
    bool unary()
    {
        if (peek() == u'-' || peek() == u'+') {
            const bool negate = peek() == u'-';
            ++m_pos;
            if (!unary())
                return false;
            if (negate)
                push({Op::Negate});
            return true;
        }
        return primary();
    }
    bool primary()
    {
        const QChar c = peek();
        if (c == u'(') {
            ++m_pos;
            // The limit bounds the recursion, as each open parenthesis adds another round of
            // nested calls.
            if (++m_nesting > 200 || !expr())
                return false;
            if (peek() == u'$' || peek() == u'^') {
                // The suffix must follow an inner ")", yet it rounds everything in the outer
                // group: "(1+(7/3)$2)" rounds 3.333... to 3.33, while "(5$2)" is refused.
                if (m_s[m_pos - 1] != u')')
                    return false;
                const bool decimals = peek() == u'$';
                ++m_pos;
                int n = 0, count = 0;
                // Three digits at most keep n small; a fourth is left unread and fails the test
                // for ")" below.
                while (peek() >= u'0' && peek() <= u'9' && count < 3) {
                    n = n * 10 + (peek().unicode() - u'0');
                    ++m_pos;
                    ++count;
                }
                if (count == 0 || n > kMaxRoundDigits)
                    return false;
                // "$" and "^" share one operation and differ in sign: "$2" keeps two decimals,
                // "^2" rounds to hundreds.
                push({Op::Round, decimals ? n : -n});
            }
            if (peek() != u')')
                return false;
            ++m_pos;
            --m_nesting;
            return true;
        }
        if (c == u'{') {
            for (int t = 0; t < PriceTokenCount; ++t) {
                const QString text = tokenText(PriceToken(t));
                if (QStringView(m_s).mid(m_pos).startsWith(text)) {
                    m_pos += text.size();
                    push({Op::Price, t});
                    return true;
                }
            }
            return false;
        }
        if ((c >= u'0' && c <= u'9') || c == u'.') {
            const auto v = readNumber(m_s, &m_pos);
            if (!v)
                return false;
            push({Op::Constant, 0, *v});
            return true;
        }
        return false;
    }

    // A reference, so the text must outlive the parser.
    const QString& m_s;
    qsizetype m_pos = 0;
    int m_depth = 0;
    int m_nesting = 0;
};

} // namespace

QString tokenText(PriceToken token)
{
    return QString::fromUtf16(kPriceTokens[token].text);
}

QString tokenWords(PriceToken token)
{
    return QString::fromUtf16(kPriceTokens[token].words);
}

QString tokenCaption(PriceToken token)
{
    return QString::fromUtf16(kPriceTokens[token].caption);
}

bool isFormulaOperator(QChar c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'%';
}

std::optional<QString> BuildPFormula(const QString& stored)
{
    QString s = stored;
    const QString round = u"رند"_s;
    for (const QChar suffix : {QChar(u'$'), QChar(u'^')}) {
        const qsizetype at = s.indexOf(suffix);
        if (at >= 0)
            s.replace(at, 1, round);
    }
    // Each pass replaces one token, and the words contain no braces, so the loop ends; a token
    // used twice takes two passes. A pass that finds none means the remaining "{" starts no token.
    while (s.contains(u'{')) {
        bool found = false;
        for (int t = 0; t < PriceTokenCount && !found; ++t) {
            const QString text = tokenText(PriceToken(t));
            const qsizetype at = s.indexOf(text);
            if (at >= 0) {
                s.replace(at, text.size(), tokenWords(PriceToken(t)));
                found = true;
            }
        }
        if (!found)
            return std::nullopt;
    }
    return s;
}

bool CheckFormula(const QString& s)
{
    const auto count = [&s](QChar a, QChar b) { return s.count(a) + s.count(b); };
    // Opening and closing signs are counted together, so "((" passes here and is left to the
    // parser to refuse.
    if (count(u'(', u')') % 2 != 0 || count(u'{', u'}') % 2 != 0)
        return false;
    if (!s.isEmpty() && isFormulaOperator(s[0]))
        return false;
    // Outside the text this gives a null character, so the neighbour rules simply do not match at
    // either end.
    const auto at = [&s](qsizetype i) { return i >= 0 && i < s.size() ? s[i] : QChar(); };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i], p = at(i - 1), n = at(i + 1);
        if (c == u'}' && (p == u')' || p == u'(' || n == u'('))
            return false;
        if (c == u'{') {
            if (n == u'(' || n == u'}' || p == u')' || p == u'}')
                return false;
            const qsizetype close = s.indexOf(u'}', i);
            const QString piece = close < 0 ? s.mid(i) : s.mid(i, close - i + 1);
            bool known = false;
            for (int t = 0; t < PriceTokenCount; ++t)
                known = known || piece == tokenText(PriceToken(t));
            if (!known)
                return false;
            // Lands on the token's "}", and the loop's own step then passes it, so the rule for
            // "}" above sees only a brace that closes no token.
            i += piece.size() - 1;
            continue;
        }
        if (isFormulaOperator(c) && (n == u' ' || isFormulaOperator(n) || n == u')' || n == u'}'))
            return false;
        if (c >= u'0' && c <= u'9' && (p == u')' || p == u'{'))
            return false;
        // Looks at one character only: "/0.5" is refused as well, while "/.5" passes. A divisor
        // that works out to zero is caught by evaluate.
        if (c == u'/' && n == u'0')
            return false;
    }
    return true;
}

std::optional<PriceFormula> PriceFormula::parse(const QString& stored)
{
    FormulaParser parser(stored);
    if (stored.isEmpty() || !parser.parse())
        return std::nullopt;
    PriceFormula f;
    f.m_ops = std::move(parser.ops);
    f.m_depth = parser.maxDepth;
    return f;
}

// Every operation leaves its result in the slot of its left operand, so a parsed formula ends with
// one value in stack[0]. A default-constructed formula has no operations and gives zero with Ok.
EvalResult PriceFormula::evaluate(const ItemPrices& prices) const
{
    // Formulas are short; a deep one takes the heap.
    Exact small[16];
    std::vector<Exact> large;
    Exact* stack = small;
    if (m_depth > 16) {
        large.resize(m_depth);
        stack = large.data();
    }
    int top = 0;
    const EvalResult outOfRange{EvalStatus::OutOfRange, {}};
    for (const Op& op : m_ops) {
        switch (op.kind) {
        case Op::Constant:
            stack[top++] = op.value;
            break;
        case Op::Price:
            // The raw amount over Scale is the exact price: 12.5 is 125000 / 10000, reduced to
            // 25/2.
            stack[top++] = Exact::of(prices[op.arg].raw(), Currency::Scale);
            break;
        case Op::Negate:
            stack[top - 1].n = -stack[top - 1].n;
            break;
        case Op::Round:
            if (!roundExact(stack[top - 1], op.arg, &stack[top - 1]))
                return outOfRange;
            break;
        case Op::Add:
        case Op::Sub:
            --top;
            if (!addExact(stack[top - 1], stack[top], op.kind == Op::Sub, &stack[top - 1]))
                return outOfRange;
            break;
        case Op::Mul:
        case Op::Percent:
            --top;
            if (!mulExact(stack[top - 1], stack[top], &stack[top - 1]))
                return outOfRange;
            // a % b is b percent of a.
            if (op.kind == Op::Percent && !mulExact(stack[top - 1], Exact{1, 100}, &stack[top - 1]))
                return outOfRange;
            break;
        case Op::Div:
            --top;
            // Must come before the division, which multiplies by the reciprocal and would
            // otherwise build a fraction with a zero denominator.
            if (stack[top].n == 0)
                return {EvalStatus::DivisionByZero, {}};
            if (!mulExact(stack[top - 1], Exact::of(stack[top].d, stack[top].n), &stack[top - 1]))
                return outOfRange;
            break;
        }
    }
    Currency value;
    if (!toCurrency(stack[0], &value))
        return outOfRange;
    return {EvalStatus::Ok, value};
}

bool IsAcceptedFormula(const QString& stored)
{
    return !stored.trimmed().isEmpty() && CheckFormula(stored) && PriceFormula::parse(stored).has_value();
}

std::optional<Currency> RoundDecimal(const QString& number, int digits)
{
    QString s = number.trimmed();
    // readNumber takes no sign, so the minus is removed here and put back on the numerator. Halves
    // still round outward: -1.005 to 2 digits gives -1.01.
    const bool negative = s.startsWith(u'-');
    if (negative)
        s.remove(0, 1);
    qsizetype pos = 0;
    auto v = readNumber(s, &pos);
    if (!v || pos != s.size())
        return std::nullopt;
    if (negative)
        v->n = -v->n;
    Exact rounded;
    Currency out;
    if (!roundExact(*v, digits, &rounded) || !toCurrency(rounded, &out))
        return std::nullopt;
    return out;
}

Currency RoundAfterCalculation(Currency price, int digits, bool up)
{
    if (digits < 1 || digits > 10)
        return price;
    qint64 step = Currency::Scale;
    for (int i = 0; i < digits; ++i)
        step *= 10;
    const qint64 raw = price.raw();
    // Truncation rounds a negative amount up, so the next lines move it one step lower: -1666 with
    // one digit gives -1660, then -1670. Rounding up adds the step back and returns -1660.
    qint64 floor = raw / step * step;
    if (raw < 0 && floor != raw)
        floor -= step;
    if (floor == raw || !up)
        return Currency::fromRaw(floor);
    qint64 ceiling = 0;
    if (__builtin_add_overflow(floor, step, &ceiling))
        throw CurrencyOverflow("RoundAfterCalculation: amount out of range");
    return Currency::fromRaw(ceiling);
}

std::shared_ptr<const PriceFormula> PriceFormulaCache::formula(qint64 groupId, const QString& stored)
{
    // Held during the parse too, so threads asking for the same new text at once parse it once.
    // The mutex is not recursive: nothing called from here may use the cache.
    std::lock_guard lock(m_mutex);
    auto& group = m_groups[groupId];
    const auto it = group.constFind(stored);
    if (it != group.constEnd())
        return it.value();
    // A group holds a formula per line; a process that sees that many texts of one group keeps no history.
    if (group.size() >= 4096)
        group.clear();
    // Stays null for a refused text and is stored all the same, so a bad formula is not parsed
    // again on each request.
    std::shared_ptr<const PriceFormula> parsed;
    if (auto f = PriceFormula::parse(stored); f && CheckFormula(stored))
        parsed = std::make_shared<const PriceFormula>(std::move(*f));
    group.insert(stored, parsed);
    return parsed;
}

// Callers that already hold a formula of the group keep it alive through their shared pointer.
void PriceFormulaCache::dropGroup(qint64 groupId)
{
    std::lock_guard lock(m_mutex);
    m_groups.remove(groupId);
}

void PriceFormulaCache::clear()
{
    std::lock_guard lock(m_mutex);
    m_groups.clear();
}

int PriceFormulaCache::size() const
{
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const auto& g : m_groups)
        n += int(g.size());
    return n;
}

PriceFormulaCache& priceFormulaCache()
{
    static PriceFormulaCache cache;
    return cache;
}

} // namespace priceformula
