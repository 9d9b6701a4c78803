/*
 * Checks formula text without running it: a lexer cuts the text into tokens, and a
 * recursive-descent parser with one token of lookahead works out the types of expressions, not
 * their values. A parsing method is entered with the current token on the first one of its
 * construct and leaves it on the first one after. Precedence comes from the call chain expression,
 * simple, term, factor. The first error throws a Refusal, which checkProgram turns into a result.
 * checkFormula wraps a script into a whole program and rewrites agent codes and percent signs
 * before parsing.
 */
#include "SalaryFormula.h"

#include <QHash>
#include <QList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace salaryformula
{

namespace
{

enum class Kind {
    End,
    Word,   // a name or a key word, lower-cased in `text`
    Number, // `text` as written; `real` when it has a decimal point
    Text,   // a quoted text
    Symbol, // := + - * / ( ) ; : , . = <> < > <= >=
};

struct Token {
    Kind kind = Kind::End;
    QString text;
    bool real = false;
    int line = 1;
    int column = 1;
};

enum class Type { Integer, Double, String, Boolean };

struct Refusal {
    int line;
    int column;
    QString message;
};

const QString kMismatch = u"نوع داده ها با هم سازگار نيست"_s;

bool isKeyWord(const QString& w)
{
    static const QSet<QString> words{u"var"_s,  u"begin"_s, u"end"_s,  u"if"_s,   u"then"_s,
                                     u"else"_s, u"div"_s,   u"mod"_s,  u"not"_s,  u"and"_s,
                                     u"or"_s,   u"xor"_s,   u"true"_s, u"false"_s};
    return words.contains(w);
}

QString shown(const Token& t)
{
    switch (t.kind) {
    case Kind::End:
        return u"پايان متن"_s;
    case Kind::Text:
        return u"'"_s + t.text + u"'"_s;
    default:
        return t.text;
    }
}

class Lexer
{
public:
    explicit Lexer(const QString& text) : m_text(text) {}

    Token next()
    {
        skipBlanks();
        Token t;
        // Taken after the blanks, so an End token points at the end of the text. Once there,
        // further calls give End again.
        t.line = m_line;
        t.column = m_column;
        if (m_at >= m_text.size())
            return t;
        const QChar c = m_text[m_at];
        // Only ASCII letters start a word. A Persian letter outside quotes falls through to the
        // refusal at the end, as does a "{" or "%" that checkIF did not rewrite.
        if (c.isLetter() && c.unicode() < 128) {
            t.kind = Kind::Word;
            while (m_at < m_text.size() && m_text[m_at].unicode() < 128 &&
                   (m_text[m_at].isLetterOrNumber() || m_text[m_at] == u'_'))
                t.text += take();
            t.text = t.text.toLower();
            return t;
        }
        if (c.isDigit() && c.unicode() < 128) {
            t.kind = Kind::Number;
            while (m_at < m_text.size() && m_text[m_at].isDigit() && m_text[m_at].unicode() < 128)
                t.text += take();
            // A decimal point belongs to the number only with a digit after it ("end." stays a symbol).
            if (m_at + 1 < m_text.size() && m_text[m_at] == u'.' && m_text[m_at + 1].isDigit()) {
                t.real = true;
                t.text += take();
                while (m_at < m_text.size() && m_text[m_at].isDigit() && m_text[m_at].unicode() < 128)
                    t.text += take();
            }
            return t;
        }
        if (c == u'\'') {
            t.kind = Kind::Text;
            take();
            // A doubled quote stands for one quote, so 'it''s' yields it's. A line break or the
            // end of the text before the closing quote is refused at the opening quote, whose
            // position `t` already holds.
            for (;;) {
                if (m_at >= m_text.size() || m_text[m_at] == u'\r' || m_text[m_at] == u'\n')
                    throw Refusal{t.line, t.column, u"متن داخل کوتيشن بسته نشده است"_s};
                const QChar d = take();
                if (d == u'\'') {
                    if (m_at < m_text.size() && m_text[m_at] == u'\'') {
                        t.text += take();
                        continue;
                    }
                    break;
                }
                t.text += d;
            }
            return t;
        }
        t.kind = Kind::Symbol;
        // Two-character symbols are tried first; otherwise ":=" would come out as ":" and "=" and
        // no assignment could be recognised.
        static const QStringList pairs{u":="_s, u"<>"_s, u"<="_s, u">="_s};
        for (const QString& p : pairs)
            if (QStringView(m_text).mid(m_at, 2) == p) {
                t.text = take();
                t.text += take();
                return t;
            }
        if (QStringLiteral("+-*/();:,.=<>").contains(c)) {
            t.text = take();
            return t;
        }
        throw Refusal{t.line, t.column, u"نويسه نامعتبر: "_s + c};
    }

private:
    QChar take()
    {
        // Every consumed character must pass through here, or the reported positions drift. A
        // carriage return moves neither counter, so "\r\n" counts as one line break.
        const QChar c = m_text[m_at++];
        if (c == u'\n') {
            ++m_line;
            m_column = 1;
        } else if (c != u'\r') {
            ++m_column;
        }
        return c;
    }
    void skipBlanks()
    {
        while (m_at < m_text.size() && (m_text[m_at] == u' ' || m_text[m_at] == u'\t' ||
                                        m_text[m_at] == u'\r' || m_text[m_at] == u'\n'))
            take();
    }

    // A reference, not a copy: the checked text must outlive the lexer, as it does for the
    // temporary Parser in checkProgram.
    const QString& m_text;
    qsizetype m_at = 0;
    int m_line = 1;
    int m_column = 1;
};

class Parser
{
public:
    explicit Parser(const QString& text) : m_lexer(text) { advance(); }

    void program()
    {
        if (isWord(u"var"_s)) {
            advance();
            while (m_token.kind == Kind::Word && !isKeyWord(m_token.text))
                declaration();
        }
        expectWord(u"begin"_s);
        statements();
        expectWord(u"end"_s);
        expectSymbol(u"."_s);
        // Stops a script that closes the program itself: "result := 1 end." is followed by the
        // wrapper's own ";" and is refused there.
        if (m_token.kind != Kind::End)
            refuse(m_token, u"پس از پايان برنامه متني نبايد باشد"_s);
    }

private:
    void advance() { m_token = m_lexer.next(); }
    bool isWord(const QString& w) const { return m_token.kind == Kind::Word && m_token.text == w; }
    bool isSymbol(const QString& s) const { return m_token.kind == Kind::Symbol && m_token.text == s; }
    [[noreturn]] static void refuse(const Token& at, const QString& message)
    {
        throw Refusal{at.line, at.column, message};
    }
    [[noreturn]] void expected(const QString& what) const
    {
        refuse(m_token, u"در اين محل "_s + what + u" لازم است و "_s + shown(m_token) + u" آمده است"_s);
    }
    void expectWord(const QString& w)
    {
        if (!isWord(w))
            expected(w);
        advance();
    }
    void expectSymbol(const QString& s)
    {
        if (!isSymbol(s))
            expected(u"\""_s + s + u"\""_s);
        advance();
    }

    void declaration()
    {
        // The type comes after the names, so their tokens are kept until it is known, each with
        // its position for the duplicate message. In "x, x: integer" the first x is already
        // inserted when the second is tested and refused.
        QList<Token> names{m_token};
        advance();
        while (isSymbol(u","_s)) {
            advance();
            if (m_token.kind != Kind::Word || isKeyWord(m_token.text))
                expected(u"نام متغير"_s);
            names << m_token;
            advance();
        }
        expectSymbol(u":"_s);
        static const QHash<QString, Type> types{{u"integer"_s, Type::Integer},
                                                {u"double"_s, Type::Double},
                                                {u"string"_s, Type::String},
                                                {u"boolean"_s, Type::Boolean}};
        if (m_token.kind != Kind::Word || !types.contains(m_token.text))
            refuse(m_token, u"نوع ناشناخته: "_s + shown(m_token));
        for (const Token& n : names) {
            if (m_variables.contains(n.text))
                refuse(n, u"نام تکراري: "_s + n.text);
            m_variables.insert(n.text, types.value(m_token.text));
        }
        advance();
        expectSymbol(u";"_s);
    }

    void statements()
    {
        statement();
        // Semicolons separate statements and an empty statement is allowed, so a script that
        // already ends in one still passes after formulaTestText adds another.
        while (isSymbol(u";"_s)) {
            advance();
            statement();
        }
    }

    void statement()
    {
        // Consumes nothing and leaves the token to the caller. This lets "THEN" directly before
        // "end." pass, which conditionTestText relies on. An "else" after a ";" also ends up here,
        // and the enclosing block then refuses it because it wants "end".
        if (isSymbol(u";"_s) || isWord(u"end"_s) || isWord(u"else"_s) || m_token.kind == Kind::End)
            return; // the empty statement
        if (isWord(u"if"_s)) {
            advance();
            const Token at = m_token;
            if (expression() != Type::Boolean)
                refuse(at, u"شرط بايد مقدار درست يا نادرست داشته باشد"_s);
            expectWord(u"then"_s);
            statement();
            if (isWord(u"else"_s)) {
                advance();
                statement();
            }
            return;
        }
        if (isWord(u"begin"_s)) {
            advance();
            statements();
            expectWord(u"end"_s);
            return;
        }
        if (m_token.kind == Kind::Word && !isKeyWord(m_token.text)) {
            const Token target = m_token;
            if (!m_variables.contains(target.text))
                refuse(target, u"واژه ناشناخته: "_s + target.text);
            advance();
            expectSymbol(u":="_s);
            const Token at = m_token;
            const Type value = expression();
            if (!assignable(m_variables.value(target.text), value))
                refuse(at, kMismatch);
            return;
        }
        expected(u"دستور"_s);
    }

    static bool numeric(Type t) { return t == Type::Integer || t == Type::Double; }
    static bool assignable(Type to, Type from)
    {
        // A whole number widens to Double, but not the reverse: with `a` an integer, "a := 5 / 2"
        // is refused, since "/" gives Double.
        return to == from || (to == Type::Double && from == Type::Integer);
    }

    Type expression()
    {
        const Type left = simple();
        static const QStringList comparisons{u"="_s, u"<>"_s, u"<"_s, u">"_s, u"<="_s, u">="_s};
        // Takes one comparison at most and leaves a second one to the caller. In "if a > 5 and a <
        // 10 then" the right side is "5 and a", an Integer, and the "<" is refused where "then" is
        // expected.
        if (m_token.kind != Kind::Symbol || !comparisons.contains(m_token.text))
            return left;
        const Token op = m_token;
        advance();
        const Type right = simple();
        if (!(numeric(left) && numeric(right)) && left != right)
            refuse(op, kMismatch);
        return Type::Boolean;
    }

    Type simple()
    {
        Type left = term();
        for (;;) {
            // A copy, because advance() overwrites m_token while the operator's text and position
            // are still needed.
            const Token op = m_token;
            if (isSymbol(u"+"_s) || isSymbol(u"-"_s)) {
                advance();
                const Type right = term();
                // Texts join with "+" and the result stays String; with any other operator of this
                // level a String is refused.
                if (op.text == u"+"_s && left == Type::String && right == Type::String)
                    continue;
                if (!numeric(left) || !numeric(right))
                    refuse(op, kMismatch);
                left = left == Type::Integer && right == Type::Integer ? Type::Integer : Type::Double;
            } else if (isWord(u"or"_s) || isWord(u"xor"_s)) {
                advance();
                left = logical(op, left, term());
            } else {
                return left;
            }
        }
    }

    Type term()
    {
        Type left = factor();
        for (;;) {
            const Token op = m_token;
            if (isSymbol(u"*"_s) || isSymbol(u"/"_s)) {
                advance();
                const Type right = factor();
                if (!numeric(left) || !numeric(right))
                    refuse(op, kMismatch);
                // Only "*" of two Integers stays Integer; "/" gives Double even for 4 / 2, so a
                // percentage rewritten to "/100" is Double too.
                left = op.text == u"*"_s && left == Type::Integer && right == Type::Integer ? Type::Integer
                                                                                            : Type::Double;
            } else if (isWord(u"div"_s) || isWord(u"mod"_s)) {
                advance();
                // The left side is tested first, so a wrong left operand is refused before the
                // right one is parsed. `left` needs no change, as the result is Integer like both
                // operands.
                if (left != Type::Integer || factor() != Type::Integer)
                    refuse(op, kMismatch);
            } else if (isWord(u"and"_s)) {
                advance();
                left = logical(op, left, factor());
            } else {
                return left;
            }
        }
    }

    static Type logical(const Token& op, Type left, Type right)
    {
        // Booleans with booleans, or whole numbers bit by bit.
        if (left == right && (left == Type::Boolean || left == Type::Integer))
            return left;
        refuse(op, kMismatch);
    }

    Type factor()
    {
        const Token t = m_token;
        switch (t.kind) {
        case Kind::Number:
            advance();
            return t.real ? Type::Double : Type::Integer;
        case Kind::Text:
            advance();
            return Type::String;
        case Kind::Word:
            if (t.text == u"true"_s || t.text == u"false"_s) {
                advance();
                return Type::Boolean;
            }
            // Binds to the next factor alone: "not a > 5" is read as "(not a) > 5".
            if (t.text == u"not"_s) {
                advance();
                const Type operand = factor();
                if (operand != Type::Boolean && operand != Type::Integer)
                    refuse(t, kMismatch);
                return operand;
            }
            if (isKeyWord(t.text))
                expected(u"مقدار"_s);
            if (!m_variables.contains(t.text))
                refuse(t, u"واژه ناشناخته: "_s + t.text);
            advance();
            return m_variables.value(t.text);
        case Kind::Symbol:
            if (t.text == u"("_s) {
                advance();
                // Parentheses restart at the lowest precedence, which is how "(a > 5) and (a <
                // 10)" gets two Booleans for its "and".
                const Type inner = expression();
                expectSymbol(u")"_s);
                return inner;
            }
            if (t.text == u"-"_s || t.text == u"+"_s) {
                advance();
                const Type operand = factor();
                if (!numeric(operand))
                    refuse(t, kMismatch);
                return operand;
            }
            expected(u"مقدار"_s);
        case Kind::End:
            refuse(t, u"متن ناتمام است"_s);
        }
        expected(u"مقدار"_s);
    }

    Lexer m_lexer;
    Token m_token;
    QHash<QString, Type> m_variables;
};

QString joinLines(const QStringList& lines)
{
    return lines.join(u"\r\n"_s);
}

} // namespace

CheckResult checkProgram(const QString& program)
{
    try {
        Parser(program).program();
        return {};
    } catch (const Refusal& r) {
        return {false, r.line, r.column,
                u"خطا در سطر %1 ستون %2: %3"_s.arg(r.line).arg(r.column).arg(r.message)};
    }
}

QString checkIF(const QString& script, const HasValueList& hasValueList)
{
    QString text = script;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The length test comes before text[i + 6], which would otherwise read past the end.
        // Anything but "{", five digits and "}" stays as written, and outside quotes the lexer
        // refuses it.
        if (text[i] != u'{' || i + 7 > text.size() || text[i + 6] != u'}')
            continue;
        const QString code = text.mid(i, 7);
        if (!std::all_of(code.begin() + 1, code.begin() + 6,
                         [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }))
            continue;
        const int number = code.mid(1, 5).toInt();
        // Replaces all occurrences of this code at once, so the callback is not asked again for a
        // repeated one. An empty callback gives "a". Each code shrinks the text by 6 characters,
        // so a refusal's column can differ from the column in the script.
        text.replace(code, hasValueList && hasValueList(number) ? u"b"_s : u"a"_s);
    }
    // A plain text replacement: "200 * 10%" becomes "200 * 10/100".
    text.replace(u"%"_s, u"/100"_s);
    return text;
}

QString formulaTestText(const QString& script)
{
    return joinLines({u"var"_s, u"a:integer;"_s, u"b:string;"_s, u"Result:Double;"_s, u"begin"_s,
                      script + u";"_s, u"end."_s});
}

QString conditionTestText(const QString& condition)
{
    return joinLines(
        {u"var"_s, u"b:string;"_s, u"a:integer;"_s, u"begin"_s, condition + u" THEN"_s, u"end."_s});
}

CheckResult checkFormula(const QString& script, const HasValueList& hasValueList)
{
    return checkProgram(checkIF(formulaTestText(script), hasValueList));
}

bool IsAcceptedSalaryFormula(const QString& script, const HasValueList& hasValueList, QString* message)
{
    const CheckResult r = checkFormula(script, hasValueList);
    // Written on acceptance too, where it becomes empty, so a message from an earlier call does
    // not survive.
    if (message)
        *message = r.message;
    return r.ok;
}

} // namespace salaryformula
