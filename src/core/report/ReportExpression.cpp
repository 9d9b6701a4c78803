/*
 * Turns expression text into a syntax tree and computes its value against an ExpressionScope,
 * which supplies fields, variables, functions and the rows for aggregates. Parser has tokenize
 * split the text and builds const ExpressionNode trees by recursive descent; Evaluator walks them,
 * with numeric, add, multiply, compare and truthy deciding how mixed value types combine.
 * TextTemplate cuts text at square brackets, parses each bracketed piece as an Expression and
 * joins the results, rendered by valueText or formatNumber. Bad input at any stage leaves through
 * fail as a ReportError, so parsing must succeed before anything is evaluated.
 */
#include "ReportExpression.h"

#include "base/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace report
{

ExpressionScope::~ExpressionScope() = default;

// The default visits no rows, so with a scope that doesn't override it SUM, AVG and COUNT give 0
// and MIN and MAX give null.
void ExpressionScope::forEachAggregateRow(const std::function<void()>&) const {}

FunctionRegistry& FunctionRegistry::global()
{
    // Built on the first call and shared by the whole process, so a function added here is visible
    // to everyone who uses global().
    static FunctionRegistry registry;
    return registry;
}

void FunctionRegistry::add(const QString& name, FunctionInfo info)
{
    // Keys are upper case, which makes lookup ignore case, while m_names keeps the spelling given
    // first. Adding "Round" and later "ROUND" replaces the function but leaves a single "Round" in
    // its old place in the list.
    const QString key = name.toUpper();
    if (!m_functions.contains(key))
        m_names.append(name);
    m_functions.insert(key, std::move(info));
}

void FunctionRegistry::add(const QString& name, ReportFunction function)
{
    FunctionInfo info;
    info.function = std::move(function);
    add(name, std::move(info));
}

void FunctionRegistry::remove(const QString& name)
{
    // m_names holds the original spelling, not the key, so it has to be searched without regard to
    // case. Both containers must change together or names() would list functions that find() can't
    // return.
    if (m_functions.remove(name.toUpper()) > 0)
        m_names.removeIf([&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
}

// The pointer leads into the registry's own table, so a later add or remove can invalidate it; use
// it at once rather than keeping it. Null means the name isn't registered.
const FunctionInfo* FunctionRegistry::find(const QString& name) const
{
    const auto it = m_functions.constFind(name.toUpper());
    return it == m_functions.constEnd() ? nullptr : &it.value();
}

QStringList FunctionRegistry::names() const
{
    return m_names;
}

// ---- values ----

namespace
{

bool isCurrency(const QVariant& v)
{
    // Currency is not one of QMetaType's built-in types, so it is recognised by its registered
    // meta type instead of a constant.
    return v.metaType() == QMetaType::fromType<Currency>();
}
bool isInteger(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}
bool isReal(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}
bool isNumber(const QVariant& v)
{
    return isInteger(v) || isReal(v) || isCurrency(v);
}
// Covers both an invalid variant, which is what the literal null yields, and a typed null. An
// empty text is a value and not null: COUNT counts it and numeric refuses it.
bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}
// Money becomes a double here and loses its exactness, so the callers use this only for division,
// averages, mixed real arithmetic and the test against zero.
double toReal(const QVariant& v)
{
    return isCurrency(v) ? v.value<Currency>().toDouble() : v.toDouble();
}

[[noreturn]] void fail(const QString& message)
{
    throw ReportError(message);
}

// A value read as a number for arithmetic: numbers as they are, null as 0, a text that reads as a
// number as that number; anything else is refused.
QVariant numeric(const QVariant& v, const char* op)
{
    // The type is kept because add and multiply choose exact integer, exact money or floating
    // arithmetic by it.
    if (isNumber(v))
        return v;
    if (isNull(v))
        return QVariant::fromValue<qint64>(0);
    // True counts as 1 and False as 0, so True - False is 1.
    if (v.typeId() == QMetaType::Bool)
        return QVariant::fromValue<qint64>(v.toBool() ? 1 : 0);
    bool ok = false;
    const QString text = v.toString().trimmed();
    // Whole numbers are tried first so that they stay exact integers: ' 12 ' gives the integer 12,
    // '12.5' fails here and becomes a double below, and 'abc' or an empty text ends in the error.
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return QVariant::fromValue(whole);
    const double real = text.toDouble(&ok);
    if (ok)
        return real;
    fail(u"Operator %1 needs numbers, not '%2'"_s.arg(QString::fromLatin1(op), text));
}

// Picks the most exact arithmetic both sides allow. Money with money or an integer stays money,
// two integers stay a 64-bit integer, and a real on either side turns the result into a double.
QVariant add(const QVariant& a, const QVariant& b, bool subtract)
{
    const char* op = subtract ? "-" : "+";
    const QVariant x = numeric(a, op), y = numeric(b, op);
    if (isCurrency(x) || isCurrency(y)) {
        // A real operand has no exact money form, so the result leaves Currency; 10.50 in money
        // plus the real 0.25 gives the double 10.75.
        if (isReal(x) || isReal(y))
            return subtract ? toReal(x) - toReal(y) : toReal(x) + toReal(y);
        const auto money = [](const QVariant& v) {
            return isCurrency(v) ? v.value<Currency>() : Currency::fromUnits(v.toLongLong());
        };
        // Currency reports overflow with its own exception. It is turned into a ReportError so
        // that callers have one error type to handle.
        try {
            return QVariant::fromValue(subtract ? money(x) - money(y) : money(x) + money(y));
        } catch (const CurrencyOverflow&) {
            fail(u"Amount out of range"_s);
        }
    }
    if (isInteger(x) && isInteger(y)) {
        qint64 result = 0;
        // The checked builtins report a result that doesn't fit 64 bits, since signed overflow is
        // undefined in C++ and can't be tested for afterwards.
        const bool overflow = subtract ? __builtin_sub_overflow(x.toLongLong(), y.toLongLong(), &result)
                                       : __builtin_add_overflow(x.toLongLong(), y.toLongLong(), &result);
        if (overflow)
            fail(u"Integer overflow in %1"_s.arg(QString::fromLatin1(op)));
        return QVariant::fromValue(result);
    }
    return subtract ? x.toDouble() - y.toDouble() : x.toDouble() + y.toDouble();
}

// Integer times integer and money times integer stay exact. Money times money, or anything times a
// real, is computed and returned as a double.
QVariant multiply(const QVariant& a, const QVariant& b)
{
    const QVariant x = numeric(a, "*"), y = numeric(b, "*");
    if (isInteger(x) && isInteger(y)) {
        qint64 result = 0;
        if (__builtin_mul_overflow(x.toLongLong(), y.toLongLong(), &result))
            fail(u"Integer overflow in *"_s);
        return QVariant::fromValue(result);
    }
    if (isCurrency(x) && isInteger(y))
        try {
            return QVariant::fromValue(x.value<Currency>() * y.toLongLong());
        } catch (const CurrencyOverflow&) {
            fail(u"Amount out of range"_s);
        }
    // Swaps the operands so that the money case above handles both orders; the second call has
    // money on the left and goes no deeper.
    if (isInteger(x) && isCurrency(y))
        return multiply(y, x);
    return toReal(x) * toReal(y);
}

// Decides conditions for IIF, not, and, or. Null and empty text are false, a number is true unless
// it is zero, and a text must read true or false in any case; 'yes' raises an error instead of
// being guessed at.
bool truthy(const QVariant& v)
{
    if (isNull(v))
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return toReal(v) != 0.0;
    const QString text = v.toString();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.isEmpty() || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    fail(u"'%1' is not a condition (True or False)"_s.arg(text));
}

// <0, 0, >0. Numbers compare as numbers (money exactly), anything else as text; null is the empty text
// or zero, whichever the other side is.
int compare(const QVariant& a, const QVariant& b)
{
    // A null joins the numeric comparison only when the other side is a number, so null = 0 and
    // null = '' are both true. A text against a number doesn't qualify and compares as text: 10
    // comes before '9' because '1' sorts before '9'.
    const bool an = isNumber(a) || (isNull(a) && isNumber(b));
    const bool bn = isNumber(b) || (isNull(b) && isNumber(a));
    if (an && bn) {
        const QVariant x = numeric(a, "="), y = numeric(b, "=");
        if (isInteger(x) && isInteger(y))
            return x.toLongLong() < y.toLongLong() ? -1 : (x.toLongLong() > y.toLongLong() ? 1 : 0);
        // Two integers were dealt with above, so at least one side is money here. Comparing as
        // Currency avoids rounding both to double, which could make unequal amounts look equal.
        if ((isCurrency(x) || isInteger(x)) && (isCurrency(y) || isInteger(y))) {
            const auto money = [](const QVariant& v) {
                return isCurrency(v) ? v.value<Currency>() : Currency::fromUnits(v.toLongLong());
            };
            const auto order = money(x) <=> money(y);
            return order < 0 ? -1 : (order > 0 ? 1 : 0);
        }
        const double dx = toReal(x), dy = toReal(y);
        return dx < dy ? -1 : (dx > dy ? 1 : 0);
    }
    // False sorts before True. A bool against any other type is compared through its text, "True"
    // or "False".
    if (a.typeId() == QMetaType::Bool && b.typeId() == QMetaType::Bool)
        return int(a.toBool()) - int(b.toBool());
    return valueText(a).compare(valueText(b));
}

} // namespace

// The plain text of a value, used for output without a display format, for joining texts and for
// comparing values that aren't both numbers. Null gives an empty text.
QString valueText(const QVariant& value)
{
    if (isNull(value))
        return {};
    if (isCurrency(value))
        return value.value<Currency>().toString();
    if (isInteger(value))
        return QString::number(value.toLongLong());
    if (isReal(value)) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return QString::number(d);
        // Whole reals print without a decimal part, so 6 / 2, which is computed as a double, shows
        // as 3. The limit keeps the conversion to qint64 well inside its range.
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        QString text = QString::number(d, 'f', 10);
        // Ten decimals are written and the idle zeros cut: 2.5 becomes "2.5000000000" and then
        // "2.5". The loop stops at the point, so zeros of the whole part survive, and the point
        // itself goes next.
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text;
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? u"True"_s : u"False"_s;
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(u"yyyy/MM/dd"_s);
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(u"yyyy/MM/dd hh:mm:ss"_s);
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(u"hh:mm:ss"_s);
    return value.toString();
}

// Formats by a pattern in which 0 is a digit that must appear, # an optional one and a comma in
// the whole part asks for groups of three. With "#,##0.00", 1234567.5 gives "1,234,567.50"; text
// before and after the pattern is copied through. Null gives an empty text.
QString formatNumber(const QString& format, const QVariant& value)
{
    if (isNull(value))
        return {};
    const QVariant number = numeric(value, "FormatFloat");
    // Split the format into prefix, the digit pattern and suffix.
    int first = -1, last = -1;
    // The pattern runs from the first to the last of these four characters, and whatever lies
    // between them belongs to it, not to the output. Only what lies outside is kept as prefix and
    // suffix.
    for (int i = 0; i < format.size(); ++i)
        if (format[i] == u'#' || format[i] == u'0' || format[i] == u',' || format[i] == u'.') {
            if (first < 0)
                first = i;
            last = i;
        }
    // A format with no digit place is returned unchanged, without the number.
    if (first < 0)
        return format;
    const QString pattern = format.mid(first, last - first + 1);
    const int point = pattern.indexOf(u'.');
    const QString whole = point < 0 ? pattern : pattern.left(point);
    const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
    const bool grouped = whole.contains(u',');
    // The zeros set how many digits must appear; in the fraction, zeros and # together set how
    // many may. "0.0#" therefore needs one decimal and allows two.
    const int minWhole = int(whole.count(u'0'));
    const int minDecimals = int(fraction.count(u'0'));
    const int maxDecimals = minDecimals + int(fraction.count(u'#'));

    QString digits;
    if (isCurrency(number)) {
        const Currency amount = number.value<Currency>();
        // Money is asked for at most four decimals; a longer pattern gets its remaining places
        // from the zero padding below.
        digits = maxDecimals >= 4 ? amount.toString(4) : amount.toString(maxDecimals);
    } else if (isInteger(number)) {
        // Integers are written from their digits and given zero decimals, because going through
        // double would alter values beyond 2^53.
        digits = QString::number(number.toLongLong());
        if (maxDecimals > 0)
            digits += u'.' + QString(maxDecimals, u'0');
    } else {
        digits = QString::number(number.toDouble(), 'f', maxDecimals);
    }
    // The sign is set aside so that the padding and grouping below count digits only.
    bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    QString intPart = digits.section(u'.', 0, 0);
    QString fracPart = digits.section(u'.', 1);
    while (fracPart.size() < maxDecimals)
        fracPart += u'0';
    // Drops zeros that only # places asked for: with "0.0#", 2.5 starts as "2.50" and ends as
    // "2.5", while 2 keeps one zero and shows "2.0".
    while (fracPart.size() > minDecimals && fracPart.endsWith(u'0'))
        fracPart.chop(1);
    while (intPart.size() > 1 && intPart.startsWith(u'0') && intPart.size() > minWhole)
        intPart.remove(0, 1);
    // Without a 0 before the point the lone zero disappears, so 0.5 under "#.##" shows ".5". It
    // stays when no decimals are left, since the result would otherwise be empty.
    if (intPart == QLatin1String("0") && minWhole == 0 && !fracPart.isEmpty())
        intPart.clear();
    while (intPart.size() < minWhole)
        intPart.prepend(u'0');
    // Works from the right so that earlier insertions don't shift later positions: 1234567 becomes
    // 1234,567 and then 1,234,567. It runs after the padding, so 5 under "0,000" shows "0,005".
    if (grouped)
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3)
            intPart.insert(i, u',');
    // The sign returns only if a nonzero digit is left after rounding, so -0.004 under "0.00"
    // shows "0.00" and not "-0.00". It stands after the prefix: "$0.00" turns -5 into "$-5.00".
    if (negative && (intPart.contains(QRegularExpression(u"[1-9]"_s)) ||
                     fracPart.contains(QRegularExpression(u"[1-9]"_s))))
        intPart.prepend(u'-');
    QString text = intPart;
    if (!fracPart.isEmpty())
        text += u'.' + fracPart;
    return format.left(first) + text + format.mid(last + 1);
}

// ---- syntax tree ----

struct ExpressionNode {
    // The kind tells which of the other members mean something. Literal is the default with an
    // invalid value, so an untouched node already stands for null.
    enum class Kind { Literal, Field, Variable, Unary, Binary, Call };
    Kind kind = Kind::Literal;
    QVariant value; // Literal
    QString name;   // Field: dataset; Variable and Call: the name; Unary and Binary: the operator
    QString field;  // Field
    // Unary has one child, Binary has left then right, and Call has its arguments in order. The
    // nodes are const once linked, so evaluation can't alter a parsed tree.
    std::vector<std::shared_ptr<const ExpressionNode>> children;
};

namespace
{

using NodePtr = std::shared_ptr<const ExpressionNode>;

enum class TokenKind { End, Number, String, QuotedName, Identifier, Symbol };

struct Token {
    TokenKind kind = TokenKind::End;
    QString text;
    QVariant value;
    // Counted from zero; error messages add one.
    int position = 0;
};

bool isIdentifierStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isIdentifierPart(QChar c)
{
    // Marks are accepted inside a name because some scripts write vowels as combining marks, which
    // would otherwise split a word.
    return c.isLetterOrNumber() || c == u'_' || c.isMark();
}

// Splits the whole text before any parsing, so a bad character is reported ahead of a syntax
// error. The list ends with an End token, which means it is never empty; Parser's peek and take
// rely on that.
QVector<Token> tokenize(const QString& text)
{
    QVector<Token> tokens;
    int i = 0;
    const int n = int(text.size());
    auto error = [&](int at, const QString& what) {
        // fail throws, so the code after a call to this lambda doesn't run; the quotation loop
        // depends on it to avoid reading past the end.
        fail(u"Expression \"%1\", at %2: %3"_s.arg(text).arg(at + 1).arg(what));
    };
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token token;
        token.position = i;
        if (c.isDigit() && c.unicode() < 128) {
            int j = i;
            while (j < n && text[j].isDigit() && text[j].unicode() < 128)
                ++j;
            bool real = false;
            // The point belongs to the number only when a digit follows; otherwise it is left to
            // become a symbol. A sign isn't part of a number either, but a unary operator for the
            // parser.
            if (j + 1 < n && text[j] == u'.' && text[j + 1].isDigit()) {
                real = true;
                ++j;
                while (j < n && text[j].isDigit() && text[j].unicode() < 128)
                    ++j;
            }
            const QString digits = text.mid(i, j - i);
            token.kind = TokenKind::Number;
            bool ok = false;
            if (real) {
                token.value = digits.toDouble(&ok);
            } else {
                token.value = QVariant::fromValue(digits.toLongLong(&ok));
                // A whole number too large for 64 bits is kept as a double instead of being
                // refused.
                if (!ok) {
                    token.value = digits.toDouble(&ok);
                }
            }
            token.text = digits;
            i = j;
        } else if (c == u'\'' || c == u'"') {
            const QChar quote = c;
            QString content;
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    error(i, u"unclosed quotation"_s);
                if (text[j] == quote) {
                    // A doubled quote stands for one quote character: 'it''s' yields it's. Either
                    // kind of quotation can hold the other kind unchanged.
                    if (j + 1 < n && text[j + 1] == quote) {
                        content += quote;
                        j += 2;
                        continue;
                    }
                    break;
                }
                content += text[j++];
            }
            token.kind = quote == u'\'' ? TokenKind::String : TokenKind::QuotedName;
            token.text = content;
            token.value = content;
            i = j + 1;
        } else if (isIdentifierStart(c)) {
            int j = i;
            while (j < n && isIdentifierPart(text[j]))
                ++j;
            // System variables may carry a trailing '#' (Page#, TotalPages#, Line#), as designers write them.
            if (j < n && text[j] == u'#')
                ++j;
            token.kind = TokenKind::Identifier;
            token.text = text.mid(i, j - i);
            i = j;
        } else {
            static const QStringList twoChar = {u"<>"_s, u"<="_s, u">="_s};
            const QString pair = text.mid(i, 2);
            token.kind = TokenKind::Symbol;
            // Pairs are tried before single characters, or "<=" would come out as "<" followed by
            // "=".
            if (twoChar.contains(pair)) {
                token.text = pair;
                i += 2;
            } else if (u"+-*/=<>(),."_s.contains(c)) {
                token.text = c;
                ++i;
            } else {
                error(i, u"unexpected character '%1'"_s.arg(c));
            }
        }
        tokens.append(token);
    }
    Token end;
    end.position = n;
    tokens.append(end);
    return tokens;
}

// Recursive descent with one method per precedence level, loosest first: or, and, not, comparison,
// + and -, then * / div mod, then signs, then primaries. Each method leaves m_pos on the first
// token it didn't use.
class Parser
{
public:
    Parser(const QString& text) : m_text(text), m_tokens(tokenize(text)) {}

    NodePtr parseAll()
    {
        if (peek().kind == TokenKind::End)
            error(u"empty expression"_s);
        NodePtr root = parseOr();
        // The grammar stops quietly at a token it can't continue with, so leftovers have to be
        // caught here; "1 2" would otherwise pass as 1.
        if (peek().kind != TokenKind::End)
            error(u"unexpected '%1'"_s.arg(peek().text));
        return root;
    }

private:
    // Looking past the end gives the End token, so callers need no bounds check.
    const Token& peek(int ahead = 0) const { return m_tokens[qMin(m_pos + ahead, int(m_tokens.size()) - 1)]; }
    // Returns a copy and stays on End once there, so repeated calls can't run off the list.
    Token take() { return m_tokens[m_pos < m_tokens.size() - 1 ? m_pos++ : m_pos]; }
    bool isSymbol(const char* s, int ahead = 0) const
    {
        return peek(ahead).kind == TokenKind::Symbol && peek(ahead).text == QLatin1String(s);
    }
    // Keywords are ordinary identifiers recognised by position, in any case. That is why a field
    // may be called Mod: after a point fieldNode takes the name without asking here.
    bool isKeyword(const char* word) const
    {
        return peek().kind == TokenKind::Identifier &&
               peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    void expectSymbol(const char* s)
    {
        if (!isSymbol(s))
            error(u"expected '%1'"_s.arg(QString::fromLatin1(s)));
        take();
    }
    [[noreturn]] void error(const QString& what) const
    {
        fail(u"Expression \"%1\", at %2: %3"_s.arg(m_text).arg(peek().position + 1).arg(what));
    }

    static NodePtr binary(const QString& op, NodePtr a, NodePtr b)
    {
        auto node = std::make_shared<ExpressionNode>();
        node->kind = ExpressionNode::Kind::Binary;
        node->name = op;
        node->children = {std::move(a), std::move(b)};
        return node;
    }

    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        while (isKeyword("or")) {
            take();
            left = binary(u"or"_s, left, parseAnd());
        }
        return left;
    }
    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (isKeyword("and")) {
            take();
            left = binary(u"and"_s, left, parseNot());
        }
        return left;
    }
    // not binds looser than comparison, so not a = b means not (a = b).
    NodePtr parseNot()
    {
        if (isKeyword("not")) {
            take();
            auto node = std::make_shared<ExpressionNode>();
            node->kind = ExpressionNode::Kind::Unary;
            node->name = u"not"_s;
            node->children = {parseNot()};
            return node;
        }
        return parseComparison();
    }
    NodePtr parseComparison()
    {
        NodePtr left = parseAdditive();
        for (const char* op : {"=", "<>", "<=", ">=", "<", ">"})
            if (isSymbol(op)) {
                take();
                // Takes one comparison and doesn't loop, so a < b < c is refused at the second
                // "<"; parentheses are needed to compare a comparison's result.
                return binary(QString::fromLatin1(op), left, parseAdditive());
            }
        return left;
    }
    NodePtr parseAdditive()
    {
        NodePtr left = parseMultiplicative();
        while (isSymbol("+") || isSymbol("-")) {
            const QString op = take().text;
            // Folding into left makes the operators group from the left: 10 - 3 - 2 is (10 - 3) -
            // 2, which is 5. Recursing on the right side would give 9.
            left = binary(op, left, parseMultiplicative());
        }
        return left;
    }
    NodePtr parseMultiplicative()
    {
        NodePtr left = parseUnary();
        for (;;) {
            if (isSymbol("*") || isSymbol("/")) {
                const QString op = take().text;
                left = binary(op, left, parseUnary());
            } else if (isKeyword("div") || isKeyword("mod")) {
                // Stored in lower case because binaryOp matches operator names exactly, while the
                // text may say DIV or Mod.
                const QString op = take().text.toLower();
                left = binary(op, left, parseUnary());
            } else {
                return left;
            }
        }
    }
    NodePtr parseUnary()
    {
        if (isSymbol("-") || isSymbol("+")) {
            const QString op = take().text;
            auto node = std::make_shared<ExpressionNode>();
            node->kind = ExpressionNode::Kind::Unary;
            node->name = op;
            node->children = {parseUnary()};
            return node;
        }
        return parsePrimary();
    }

    // Expects the dataset name to be consumed already and the point to come next. An empty dataset
    // name stands for a reference written as .Field, and the scope receives it as it is.
    NodePtr fieldNode(const QString& dataSet)
    {
        expectSymbol(".");
        const Token name = take();
        if (name.kind != TokenKind::QuotedName && name.kind != TokenKind::Identifier)
            error(u"expected a field name after '.'"_s);
        auto node = std::make_shared<ExpressionNode>();
        node->kind = ExpressionNode::Kind::Field;
        node->name = dataSet;
        node->field = name.text;
        return node;
    }

    NodePtr parsePrimary()
    {
        const Token& token = peek();
        auto node = std::make_shared<ExpressionNode>();
        switch (token.kind) {
        case TokenKind::Number:
        case TokenKind::String:
            node->value = take().value;
            return node;
        case TokenKind::QuotedName:
            // "Dataset"."Field": a dataset name may need quotes when it holds spaces.
            if (isSymbol(".", 1))
                return fieldNode(take().text);
            error(u"a quoted name must be followed by .\"Field\"; texts use single quotes"_s);
        case TokenKind::Identifier: {
            const QString name = take().text;
            if (name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                node->value = true;
                return node;
            }
            if (name.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                node->value = false;
                return node;
            }
            // The fresh node is already a Literal holding an invalid value, which is how null is
            // represented.
            if (name.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
                return node;
            if (isSymbol("."))
                return fieldNode(name);
            if (isSymbol("(")) {
                take();
                node->kind = ExpressionNode::Kind::Call;
                node->name = name;
                // An empty pair of parentheses gives a call without children, which COUNT() uses.
                // After a comma another argument is required, so f(a,) fails on the closing
                // parenthesis.
                if (!isSymbol(")")) {
                    for (;;) {
                        node->children.push_back(parseOr());
                        if (!isSymbol(","))
                            break;
                        take();
                    }
                }
                expectSymbol(")");
                return node;
            }
            node->kind = ExpressionNode::Kind::Variable;
            node->name = name;
            return node;
        }
        case TokenKind::Symbol:
            if (token.text == QLatin1String("(")) {
                take();
                NodePtr inner = parseOr();
                expectSymbol(")");
                return inner;
            }
            if (token.text == QLatin1String("."))
                return fieldNode(QString());
            // A "<" can only open a reference here, where an operand is due; after an operand
            // parseComparison takes it as less-than.
            if (token.text == QLatin1String("<")) {
                // <Name> or <Dataset."Field">, as scripts write references.
                take();
                NodePtr inner;
                // The name counts as a variable only if no point follows; with one it is a dataset
                // name and goes to fieldNode.
                if (peek().kind == TokenKind::Identifier && !isSymbol(".", 1)) {
                    node->kind = ExpressionNode::Kind::Variable;
                    node->name = take().text;
                    inner = node;
                } else if (peek().kind == TokenKind::Identifier || peek().kind == TokenKind::QuotedName) {
                    inner = fieldNode(take().text);
                } else if (isSymbol(".")) {
                    inner = fieldNode(QString());
                } else {
                    error(u"expected a name after '<'"_s);
                }
                expectSymbol(">");
                return inner;
            }
            error(u"unexpected '%1'"_s.arg(token.text));
        case TokenKind::End:
            error(u"unexpected end of expression"_s);
        }
        error(u"unexpected token"_s);
    }

    QString m_text;
    QVector<Token> m_tokens;
    int m_pos = 0;
};

// Matches Variable nodes only, so a field, function or quoted text with the same name doesn't
// count. A trailing # is part of the name: Page and Page# are different.
bool mentionsName(const ExpressionNode& node, const QString& name)
{
    if (node.kind == ExpressionNode::Kind::Variable && node.name.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    for (const auto& child : node.children)
        if (mentionsName(*child, name))
            return true;
    return false;
}

class Evaluator
{
public:
    // Holds the scope by reference, so the scope must outlive the evaluator; evaluate() keeps to
    // this by using a temporary.
    explicit Evaluator(const ExpressionScope& scope) : m_scope(scope) {}

    QVariant eval(const ExpressionNode& node) const
    {
        using K = ExpressionNode::Kind;
        switch (node.kind) {
        case K::Literal:
            return node.value;
        case K::Field:
            return m_scope.field(node.name, node.field);
        case K::Variable: {
            auto value = m_scope.variable(node.name);
            // An empty optional means the scope doesn't know the name and is an error, while a
            // known variable may still hold null.
            if (!value)
                fail(u"Unknown variable \"%1\""_s.arg(node.name));
            return *value;
        }
        case K::Unary: {
            const QVariant v = eval(*node.children[0]);
            if (node.name == QLatin1String("not"))
                return !truthy(v);
            if (node.name == QLatin1String("+"))
                return numeric(v, "+");
            // Negation is 0 - v, which keeps integers and money exact, checks overflow and reads
            // '5' as a number.
            return add(QVariant::fromValue<qint64>(0), v, true);
        }
        case K::Binary:
            return binaryOp(node);
        case K::Call:
            return call(node);
        }
        return {};
    }

private:
    QVariant binaryOp(const ExpressionNode& node) const
    {
        const QString& op = node.name;
        // and and or evaluate the right side only when the left hasn't decided, so n <> 0 and 10 /
        // n > 1 doesn't divide when n is 0. The other operators evaluate both sides first.
        if (op == QLatin1String("and"))
            return truthy(eval(*node.children[0])) && truthy(eval(*node.children[1]));
        if (op == QLatin1String("or"))
            return truthy(eval(*node.children[0])) || truthy(eval(*node.children[1]));
        const QVariant a = eval(*node.children[0]);
        const QVariant b = eval(*node.children[1]);
        if (op == QLatin1String("+")) {
            // One text or date makes + join instead of add: 1 + '2' is "12", whereas 5 - '2' is 3.
            // Null and bools don't trigger joining, so null + 'a' is "a" and null + null is 0.
            const auto textual = [](const QVariant& v) {
                return !isNumber(v) && !isNull(v) && v.typeId() != QMetaType::Bool;
            };
            if (textual(a) || textual(b))
                return valueText(a) + valueText(b);
            return add(a, b, false);
        }
        if (op == QLatin1String("-"))
            return add(a, b, true);
        if (op == QLatin1String("*"))
            return multiply(a, b);
        if (op == QLatin1String("/")) {
            // Division is done in double even for integers and money, so 7 / 2 is 3.5. The divisor
            // is checked first, which turns a zero into an error instead of an infinity.
            const double divisor = toReal(numeric(b, "/"));
            if (divisor == 0.0)
                fail(u"Division by zero"_s);
            return toReal(numeric(a, "/")) / divisor;
        }
        if (op == QLatin1String("div") || op == QLatin1String("mod")) {
            const QVariant x = numeric(a, "div"), y = numeric(b, "div");
            // Reals and money are refused even when their value is whole. The quotient is cut
            // toward zero and the remainder takes the sign of the left side: -7 div 2 is -3 and -7
            // mod 2 is -1.
            if (!isInteger(x) || !isInteger(y))
                fail(u"%1 needs whole numbers"_s.arg(op));
            if (y.toLongLong() == 0)
                fail(u"Division by zero"_s);
            return QVariant::fromValue<qint64>(op == QLatin1String("div") ? x.toLongLong() / y.toLongLong()
                                                                          : x.toLongLong() % y.toLongLong());
        }
        const int order = compare(a, b);
        if (op == QLatin1String("="))
            return order == 0;
        if (op == QLatin1String("<>"))
            return order != 0;
        if (op == QLatin1String("<"))
            return order < 0;
        if (op == QLatin1String(">"))
            return order > 0;
        if (op == QLatin1String("<="))
            return order <= 0;
        return order >= 0;
    }

    void needArguments(const ExpressionNode& node, int least, int most) const
    {
        const int n = int(node.children.size());
        if (n < least || n > most)
            fail(least == most
                     ? u"%1 takes %2 argument(s), not %3"_s.arg(node.name).arg(least).arg(n)
                     : u"%1 takes %2 to %3 arguments, not %4"_s.arg(node.name).arg(least).arg(most).arg(n));
    }

    // Evaluates the argument once per row from inside the scope's callback, so the scope has to
    // present that row's values through field and variable while the callback runs.
    QVariant aggregate(const ExpressionNode& node, const QString& upper) const
    {
        needArguments(node, upper == QLatin1String("COUNT") ? 0 : 1, 1);
        QVariant result;
        qint64 count = 0;
        m_scope.forEachAggregateRow([&] {
            // COUNT() counts rows; COUNT(x) counts only rows where x isn't null.
            if (node.children.empty()) {
                ++count;
                return;
            }
            const QVariant v = eval(*node.children[0]);
            // Nulls are left out of the count as well, so AVG over 10, null and 20 is 30 / 2 = 15,
            // not 10.
            if (isNull(v))
                return;
            ++count;
            if (upper == QLatin1String("SUM") || upper == QLatin1String("AVG"))
                result = isNull(result) ? numeric(v, "SUM") : add(result, v, false);
            else if (upper == QLatin1String("MIN"))
                result = isNull(result) || compare(v, result) < 0 ? v : result;
            else if (upper == QLatin1String("MAX"))
                result = isNull(result) || compare(v, result) > 0 ? v : result;
        });
        if (upper == QLatin1String("COUNT"))
            return QVariant::fromValue(count);
        if (upper == QLatin1String("SUM"))
            return isNull(result) ? QVariant::fromValue<qint64>(0) : result;
        // Guards against dividing by zero when no row gave a value. The average is a double, even
        // for money.
        if (upper == QLatin1String("AVG"))
            return count == 0 ? QVariant::fromValue<qint64>(0) : QVariant(toReal(result) / double(count));
        // MIN and MAX return the value in its own type, so they work on texts and dates too, and
        // null when there was nothing to compare.
        return result;
    }

    QVariant call(const ExpressionNode& node) const
    {
        const QString upper = node.name.toUpper();
        // Handled before the arguments are evaluated, so only the chosen branch runs: IIF(n = 0,
        // 0, x / n) doesn't fail on zero. IIF and the aggregates are matched before the scope is
        // asked, so a registered function can't replace them.
        if (upper == QLatin1String("IIF")) {
            needArguments(node, 3, 3);
            return truthy(eval(*node.children[0])) ? eval(*node.children[1]) : eval(*node.children[2]);
        }
        if (upper == QLatin1String("SUM") || upper == QLatin1String("COUNT") ||
            upper == QLatin1String("AVG") || upper == QLatin1String("MIN") || upper == QLatin1String("MAX"))
            return aggregate(node, upper);

        // The program's functions may replace the other built-ins.
        QVariantList arguments;
        for (const auto& child : node.children)
            arguments.append(eval(*child));
        // The scope comes before builtIn, so its function wins over a built-in of the same name.
        // Argument counts aren't checked on this path; the function receives whatever was written.
        if (const FunctionInfo* info = m_scope.function(node.name)) {
            try {
                return info->function(arguments);
            } catch (const ReportError& error) {
                // Puts the function's name in front of its message. The throw leaves from inside a
                // handler, so the handler below doesn't catch it and add the name twice.
                fail(u"%1: %2"_s.arg(node.name, error.message()));
            } catch (const std::exception& error) {
                fail(u"%1: %2"_s.arg(node.name, QString::fromUtf8(error.what())));
            }
        }
        return builtIn(node, upper, arguments);
    }

    QVariant builtIn(const ExpressionNode& node, const QString& upper, const QVariantList& args) const
    {
        // Reads an argument without a bounds check, so each branch calls needArguments first.
        const auto text = [&](int i) { return valueText(args[i]); };
        if (upper == QLatin1String("FORMATFLOAT")) {
            needArguments(node, 2, 2);
            return formatNumber(text(0), args[1]);
        }
        if (upper == QLatin1String("COPY")) {
            needArguments(node, 3, 3);
            const qint64 from = numeric(args[1], "Copy").toLongLong(),
                         count = numeric(args[2], "Copy").toLongLong();
            // Positions count from 1: Copy('abcdef', 2, 3) gives "bcd". A start below 1 begins at
            // the first character, a negative count gives nothing, and a count past the end takes
            // what is there.
            return text(0).mid(qMax<qint64>(from - 1, 0), qMax<qint64>(count, 0));
        }
        if (upper == QLatin1String("LENGTH")) {
            needArguments(node, 1, 1);
            return QVariant::fromValue<qint64>(text(0).size());
        }
        if (upper == QLatin1String("TRIM")) {
            needArguments(node, 1, 1);
            return text(0).trimmed();
        }
        if (upper == QLatin1String("UPPERCASE")) {
            needArguments(node, 1, 1);
            return text(0).toUpper();
        }
        if (upper == QLatin1String("LOWERCASE")) {
            needArguments(node, 1, 1);
            return text(0).toLower();
        }
        if (upper == QLatin1String("INTTOSTR") || upper == QLatin1String("FLOATTOSTR") ||
            upper == QLatin1String("STR")) {
            needArguments(node, 1, 1);
            // Str gives a value's text as it stands, while the other two insist on a number:
            // Str('007') is "007" and IntToStr('007') is "7".
            return upper == QLatin1String("STR") ? text(0) : valueText(numeric(args[0], "IntToStr"));
        }
        if (upper == QLatin1String("ROUND")) {
            needArguments(node, 1, 1);
            const QVariant v = numeric(args[0], "Round");
            // Integers return unchanged and money stays money. A real becomes an integer with
            // halves going away from zero, so 2.5 gives 3 and -2.5 gives -3.
            if (isInteger(v))
                return v;
            if (isCurrency(v))
                return QVariant::fromValue(v.value<Currency>().round(0, Rounding::HalfUp));
            return QVariant::fromValue<qint64>(qint64(std::llround(v.toDouble())));
        }
        if (upper == QLatin1String("ABS")) {
            needArguments(node, 1, 1);
            const QVariant v = numeric(args[0], "Abs");
            return compare(v, QVariant::fromValue<qint64>(0)) < 0
                       ? add(QVariant::fromValue<qint64>(0), v, true)
                       : v;
        }
        fail(u"Unknown function \"%1\""_s.arg(node.name));
    }

    const ExpressionScope& m_scope;
};

} // namespace

// Throws a ReportError on bad text, so an Expression returned from here has a tree.
Expression Expression::parse(const QString& text)
{
    Expression expression;
    expression.m_text = text;
    expression.m_root = Parser(text).parseAll();
    return expression;
}

QVariant Expression::evaluate(const ExpressionScope& scope) const
{
    // Needs an expression that came from parse, since the tree is used without a check. mentions()
    // accepts an empty one and answers false.
    return Evaluator(scope).eval(*m_root);
}

bool Expression::mentions(const QString& name) const
{
    return m_root && mentionsName(*m_root, name);
}

// Splits "Page [Page#] of" into the literal "Page ", the expression Page# and the literal " of".
// Expressions are parsed here, so a mistake shows when the template is read and not when it is
// printed. A "]" outside brackets is ordinary text.
TextTemplate TextTemplate::parse(const QString& text)
{
    TextTemplate result;
    QString literal;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        if (text[i] != u'[') {
            literal += text[i++];
            continue;
        }
        // Find the closing bracket, skipping brackets inside quotes and nested ones.
        int depth = 0;
        int j = i;
        QChar quote;
        for (; j < n; ++j) {
            const QChar c = text[j];
            // Inside quotes only the same quote character matters, so ['a]b'] ends at the last
            // bracket. A doubled quote closes and reopens at once, which leaves the state right.
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'\'' || c == u'"') {
                quote = c;
            } else if (c == u'[') {
                ++depth;
            } else if (c == u']' && --depth == 0) {
                break;
            }
        }
        // Reached for a missing bracket and also for an unclosed quote, which hides the closing
        // bracket from the scan.
        if (j >= n)
            fail(u"Text \"%1\": '[' at %2 is not closed"_s.arg(text).arg(i + 1));
        if (!literal.isEmpty()) {
            result.m_parts.append({literal, std::nullopt});
            literal.clear();
        }
        result.m_parts.append({QString(), Expression::parse(text.mid(i + 1, j - i - 1))});
        i = j + 1;
    }
    if (!literal.isEmpty())
        result.m_parts.append({literal, std::nullopt});
    return result;
}

QString TextTemplate::expand(const ExpressionScope& scope, const QString& displayFormat) const
{
    QString out;
    for (const auto& part : m_parts) {
        if (!part.expression) {
            out += part.literal;
            continue;
        }
        const QVariant value = part.expression->evaluate(scope);
        // The display format applies to number values only; a text that looks like a number, a
        // date or a bool keeps its plain form. One format serves all expressions of the template.
        out += !displayFormat.isEmpty() && isNumber(value) ? formatNumber(displayFormat, value)
                                                           : valueText(value);
    }
    return out;
}

bool TextTemplate::hasExpressions() const
{
    return std::any_of(m_parts.begin(), m_parts.end(),
                       [](const Part& p) { return p.expression.has_value(); });
}

bool TextTemplate::mentions(const QString& name) const
{
    return std::any_of(m_parts.begin(), m_parts.end(),
                       [&](const Part& p) { return p.expression && p.expression->mentions(name); });
}

} // namespace report
