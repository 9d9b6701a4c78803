/*
 * Keeps a salary formula as two parallel token lists, one Persian and one script, and a condition
 * under construction as a second such pair. Edits go through AddToList_Formula or AddToList, which
 * append to both lists, or insert into one at its caret and translate the other from it through
 * the dictionary. Selections arrive as character ranges of the shown text, are cut into tokens by
 * creatSelTextToArray and then matched by position. An "if" is started, built in the condition
 * pair, tested, and copied into the formula when confirmed. The flags and m_controls carry the
 * state between calls and say which inputs are open next.
 */
#include "FormulaEditorLogic.h"

#include "base/SalaryFormula.h"
#include "base/TextUtils.h"

using namespace Qt::Literals::StringLiterals;

namespace payroll::formula
{

namespace
{

const QString kWrongPlace = u"بايد مکان درست انتخاب کنيد"_s;
// For a selection that cannot be read or does not form a group; kIncomplete is for one that reads
// well but whose tokens are not all found in the list.
const QString kBadSelection = u"بخش انتخاب شده صحيح نمي باشد"_s;
const QString kIncomplete = u"بخش انتخابي  کامل نيست"_s;

// `at` must lie inside the text, since text[at] is read unchecked. `length` is written only when
// the answer is true.
bool isLineBreakAt(const QString& text, qsizetype at, qsizetype* length)
{
    // The pair is tested before the single characters; otherwise "\r\n" would count as two breaks
    // and give two tokens.
    if (text.mid(at, 2) == u"\r\n"_s) {
        *length = 2;
        return true;
    }
    if (text[at] == u'\n' || text[at] == u'\r' || text[at] == QChar(0x2029)) {
        *length = 1;
        return true;
    }
    return false;
}

// Tighter than QChar::isDigit, which also accepts Persian and Arabic digits; those do not start a
// number here.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A run of digits with an optional decimal point, from `at`; its length, 0 for none.
qsizetype numberLength(const QString& text, qsizetype at)
{
    qsizetype i = at;
    bool point = false;
    // A second point ends the run: "12.5.3" gives 4, the length of "12.5".
    while (i < text.size() && (isAsciiDigit(text[i]) || (text[i] == u'.' && !point))) {
        point = point || text[i] == u'.';
        ++i;
    }
    // A lone "." is no number, while ".5" gives 2 and "5." gives 2.
    return (i - at == 1 && text[at] == u'.') ? 0 : i - at;
}

} // namespace

// ---- tokens

QString TokenList::shownOf(const QString& content)
{
    return content == kLineBreak ? u"\r\n"_s : content;
}

// The text that all positions refer to: a line break token counts as two characters in it, so a
// selection's start and length must be measured on this text.
QString TokenList::text() const
{
    QString out;
    for (const QString& c : m_contents)
        out += shownOf(c);
    return out;
}

// The 1-based position of the token's first character. With "result" and ":=" the positions are 1
// and 7; an index past the end gives the position just after the last character, 9 here.
int TokenList::positionOf(int index) const
{
    int pos = 1;
    for (int i = 0; i < index && i < m_contents.size(); ++i)
        pos += int(shownOf(m_contents[i]).size());
    return pos;
}

QList<Token> TokenList::tokens() const
{
    QList<Token> out;
    int pos = 1;
    for (const QString& c : m_contents) {
        out.append({c, pos});
        pos += int(shownOf(c).size());
    }
    return out;
}

// The reverse of positionOf, for exact token starts only: a position inside a token, or just after
// the last one, gives -1. Callers read that -1 as "no place to insert" and append instead.
int TokenList::indexAt(int pos) const
{
    int at = 1;
    for (int i = 0; i < m_contents.size(); ++i) {
        if (at == pos)
            return i;
        at += int(shownOf(m_contents[i]).size());
    }
    return -1;
}

// ---- the dictionary

QString Dictionary::quoted(const QString& text)
{
    // Doubles the inner quotes, so a'b becomes 'a''b'. The scanners in creatSelTextToArray and
    // load rely on this to find the closing quote.
    QString inner = text;
    inner.replace(u"'"_s, u"''"_s);
    return u"'"_s + inner + u"'"_s;
}

// Replaces all rows. Lookups take the first match, so the order matters when two rows share a
// side: the fixed words win over elements, elements over system agents, and those over text
// values.
void Dictionary::build(const QList<Agent>& elements, const QList<Agent>& systemAgents,
                       const QStringList& textValues)
{
    // "mod" reads "باقيمانده": a Persian side no other row has, so the way back is unambiguous.
    m_rows = {{u";"_s, u";"_s},
              {u"if"_s, u"اگر"_s},
              {u"begin"_s, u"شروع"_s},
              {u"end"_s, u"پايان"_s},
              {u"then"_s, u"بنابراين"_s},
              {u"else"_s, u"وگرنه"_s},
              {u"result"_s, u"نتيجه"_s},
              {u"true"_s, u"بله"_s},
              {u"false"_s, u"خير"_s},
              {u"+"_s, u"+"_s},
              {u"-"_s, u"-"_s},
              {u"*"_s, u"*"_s},
              {u"/"_s, u"/"_s},
              {u"%"_s, u"%"_s},
              {u"^"_s, u"^"_s},
              {u"div"_s, u"تقسيم صحيح"_s},
              {u"mod"_s, u"باقيمانده"_s},
              {u"not"_s, u"نقيض"_s},
              {u"and"_s, u"و"_s},
              {u"or"_s, u"يا"_s},
              {u"xor"_s, u"ياي انحصاري"_s},
              {u"="_s, u"برابر است با"_s},
              {u"<>"_s, u"مخالف است با"_s},
              {u"<"_s, u"<"_s},
              {u">"_s, u">"_s},
              {u"<="_s, u"<="_s},
              {u">="_s, u">="_s},
              {u"("_s, u"("_s},
              {u")"_s, u")"_s},
              {u":="_s, u"="_s},
              {u" "_s, u" "_s},
              {kLineBreak, kLineBreak}};
    // Agents read as their name in braces on the Persian side. The braces let creatSelTextToArray
    // take a name with spaces as one token.
    for (const Agent& a : elements)
        m_rows.append({a.code, u"{"_s + a.name + u"}"_s});
    for (const Agent& a : systemAgents)
        m_rows.append({a.code, u"{"_s + a.name + u"}"_s});
    // Text values are the same on both sides, so translating them changes nothing, but they need a
    // row or translate would drop them.
    for (const QString& v : textValues)
        m_rows.append({quoted(v), quoted(v)});
}

std::optional<QString> Dictionary::persianOf(const QString& script) const
{
    for (const auto& [s, p] : m_rows)
        if (s == script)
            return p;
    return std::nullopt;
}

// The sign "=" is the Persian side of ":=", while the script's "=" has a wording of its own. So
// scriptOf("=") gives ":=" and the comparison never gets mixed up with the assignment.
std::optional<QString> Dictionary::scriptOf(const QString& persian) const
{
    for (const auto& [s, p] : m_rows)
        if (p == persian)
            return s;
    return std::nullopt;
}

// ---- the editor

FormulaEditor::FormulaEditor(Dictionary dictionary, Tell tell, UsesEdited usesEdited,
                             HasValueList hasValueList)
    : m_dict(std::move(dictionary)), m_tell(std::move(tell)), m_usesEdited(std::move(usesEdited)),
      m_hasValueList(std::move(hasValueList))
{
}

// The callback may be empty; messages are then dropped and the editing goes on.
void FormulaEditor::tell(const QString& text) const
{
    if (m_tell)
        m_tell(text);
}

// Turns a caret position of a display that counts a line break as one character into one of
// text(), which counts two. For "ab\r\ncd", display position 3 gives 4, the index of "c".
// Positions past the end give the text's size.
int FormulaEditor::logicalPosition(const QString& logicalText, int displayPosition)
{
    int shown = 0;
    for (qsizetype i = 0; i < logicalText.size(); ++i) {
        if (shown >= displayPosition)
            return int(i);
        if (logicalText.mid(i, 2) == u"\r\n"_s)
            ++i;
        ++shown;
    }
    return int(logicalText.size());
}

TokenList FormulaEditor::translate(const TokenList& from, bool toPersian) const
{
    TokenList out;
    for (const QString& t : from.contents()) {
        // Numbers and line breaks read the same on both sides and skip the dictionary; numbers
        // could have no rows there.
        if (IsNumericText(t) || t == kLineBreak) {
            out.append(t);
            continue;
        }
        const auto other = toPersian ? m_dict.persianOf(t) : m_dict.scriptOf(t);
        // A token without a row is reported and left out, so the result can be shorter than the
        // source and the indexes of the two lists then no longer match.
        if (other)
            out.append(*other);
        else
            tell(u"مقدار نامعتبر"_s);
    }
    return out;
}

void FormulaEditor::rebuildFrom(bool script)
{
    // The changed memo stands; the other is its translation again, and both carets go to the start.
    if (script)
        m_fa = translate(m_en, true);
    else
        m_en = translate(m_fa, false);
    // Zero means "no place chosen", so the next token is appended.
    persianCaret = scriptCaret = 0;
}

void FormulaEditor::insertBefore(TokenList& list, int index, const QString& content)
{
    list.insert(index, content);
}

// Wraps a single token, not the expression before it: for a + b with beforeIndex 3, x is 2 and the
// result is a + ( b % ). With nothing before the place the list stays as it is.
void FormulaEditor::wrapPercent(TokenList& list, int beforeIndex)
{
    // X is the token before the place: "(" X "%" ")".
    const int x = beforeIndex - 1;
    if (x < 0 || x >= list.size())
        return;
    // Both go in at x + 1, so the later "%" ends up before ")". The "(" comes last because it
    // moves everything from x on by one.
    list.insert(x + 1, u")"_s);
    list.insert(x + 1, u"%"_s);
    list.insert(x, u"("_s);
}

// The one entry for adding to the formula. A caret is the number of characters before it, so the
// token after it starts at caret + 1: with "result" and ":=", caret 6 finds ":=" at 7 and inserts
// before it. A caret at the end or inside a token finds nothing, and the token is appended to both
// lists.
void FormulaEditor::AddToList_Formula(const QString& persian, const QString& script)
{
    const bool percent = script == u"%"_s;
    int faAt = -1, enAt = -1;
    // The Persian caret wins when both are set; the script caret is looked at only when the
    // Persian one is 0.
    if (persianCaret > 0)
        faAt = m_fa.indexAt(persianCaret + 1);
    else if (scriptCaret > 0)
        enAt = m_en.indexAt(scriptCaret + 1);
    if (faAt >= 0) {
        if (percent)
            wrapPercent(m_fa, faAt);
        else
            insertBefore(m_fa, faAt, persian);
        // Only one list was edited at a known place; the other is translated whole, as its own
        // index for that place is not worked out.
        m_en = translate(m_fa, false);
    } else if (enAt >= 0) {
        if (percent)
            wrapPercent(m_en, enAt);
        else
            insertBefore(m_en, enAt, script);
        m_fa = translate(m_en, true);
    } else if (percent) {
        // At the end each list can be wrapped on its own, because both take the same change on
        // their last token.
        wrapPercent(m_fa, m_fa.size());
        wrapPercent(m_en, m_en.size());
    } else {
        m_fa.append(persian);
        m_en.append(script);
    }
    // A caret serves one insertion. Calls that write several tokens in a row therefore append from
    // the second one on.
    persianCaret = scriptCaret = 0;
}

// Does one of two jobs, by flagshart: the agent becomes a side of a comparison in the condition,
// or a term of the formula itself.
void FormulaEditor::insertAgent(const Agent& agent)
{
    // Refuses a formula agent that leads back to the one being edited, before anything is added;
    // system agents and other kinds are not asked about.
    if (!agent.system && agent.kind == 1 && m_usesEdited && m_usesEdited(agent)) {
        tell(u"در فرمول عامل "_s + agent.name + u" از عامل در حال ويرايش استفاده شده است "_s + u"\r\n"_s +
             u"نمي توانيد از آن استفاده کنيد"_s);
        return;
    }
    const QString persian = u"{"_s + agent.name + u"}"_s;
    if (flagshart) {
        afterConditionStep([&] {
            // Set for a system agent with a list of values; chooseOperator then allows only
            // equality and opens the value list for the right side.
            flagAddChar = agent.system && !agent.valueList.isEmpty();
            // The first element brings "if" and "(" with it, so no other step has to open the
            // condition.
            if (m_shartFa.isEmpty()) {
                NeedParantezClose = true;
                AddToList(u"اگر"_s, u"if"_s);
                AddToList(u"("_s, u"("_s);
            }
            AddToList(persian, agent.code);
            // With an operator already chosen the agent is the right side and ends the comparison;
            // without one it is the left side and only the operators are opened.
            if (flagOperation) {
                if (NeedParantezClose) {
                    AddToList(u")"_s, u")"_s);
                    m_controls.operatorGroup = m_controls.numberBox = m_controls.agentGroups = false;
                    m_controls.yesNo = m_controls.valueList = false;
                    m_controls.andOr = m_controls.conditionTest = true;
                } else {
                    // No ")" is due here: the controls go back to what deleteConditionElement
                    // saved.
                    restoreStates();
                }
                NeedParantezClose = true;
            } else {
                m_controls.operatorGroup = true;
                m_controls.agentGroups = m_controls.yesNo = m_controls.numberBox = m_controls.valueList =
                    false;
            }
        });
        return;
    }
    // A formula opened by an agent is a plain assignment: "result" and ":=" come first, and with
    // both flags cleared the two "if" buttons are turned off below.
    if (m_en.isEmpty()) {
        AddToList_Formula(u"نتيجه"_s, u"result"_s);
        AddToList_Formula(u"="_s, u":="_s);
        flagIfElse = flagIFElseIF = false;
    }
    if (!flagIfElse)
        m_controls.ifElse = false;
    if (!flagIFElseIF)
        m_controls.ifElseIf = false;
    AddToList_Formula(persian, agent.code);
}

void FormulaEditor::insertNumber(const QString& number)
{
    if (number.isEmpty())
        return;
    // A number cannot open the formula, as insertAgent is what writes the leading "result" and
    // ":=".
    if (m_en.isEmpty()) {
        tell(u"فرمول با عامل شروع مي شود"_s);
        return;
    }
    AddToList_Formula(number, number);
}

// The sign is the same on both sides. For "%" AddToList_Formula does not add the bare sign but
// wraps the token before the place.
void FormulaEditor::insertOperator(const QString& sign)
{
    AddToList_Formula(sign, sign);
}

// Cuts a selection into tokens and counts operands, operators, comparisons and joiners, which the
// callers use to judge whether it forms a group. The order of the tests matters: longer words and
// signs come before those they begin with. Text that fits no test, an unclosed quote or brace, or
// parentheses that do not balance refuse the whole selection.
Selection FormulaEditor::creatSelTextToArray(const QString& selected) const
{
    Selection s;
    // Clears what was gathered so far too, so a refused selection carries no tokens or counts.
    const auto refuse = [&s] {
        s = Selection{};
        s.ok = false;
        return s;
    };
    // These words are passed over without a token, so deleting a selection that covers them leaves
    // them in the formula.
    static const QStringList skipped{u"بنابراين"_s, u"نتيجه"_s, u"وگرنه"_s,  u"اگر"_s, u"if"_s,
                                     u"then"_s,     u"else"_s,  u"result"_s, u":="_s};
    // Matched before the single signs, or "<=" would be read as "<" followed by "=".
    static const QStringList comparisons{u"برابر است با"_s, u"مخالف است با"_s, u"<="_s, u">="_s, u"<>"_s};
    static const QStringList plain{u"and"_s, u"or"_s,  u"true"_s, u"false"_s,
                                   u"بله"_s, u"خير"_s, u"%"_s,    u" "_s};
    qsizetype at = 0;
    const auto starts = [&](const QString& w) { return QStringView(selected).mid(at).startsWith(w); };
    while (at < selected.size()) {
        // At most 51 tokens are taken; the rest of a longer selection is not read.
        if (s.tokens.size() >= 51)
            break;
        qsizetype length = 0;
        if (isLineBreakAt(selected, at, &length)) {
            s.tokens << kLineBreak;
            at += length;
            continue;
        }
        bool matched = false;
        for (const QString& w : skipped)
            if (starts(w)) {
                at += w.size();
                matched = true;
                break;
            }
        if (matched)
            continue;
        for (const QString& w : comparisons)
            if (starts(w)) {
                s.tokens << w;
                ++s.comparisons;
                at += w.size();
                matched = true;
                break;
            }
        if (matched)
            continue;
        const QChar c = selected[at];
        if (c == u'=') {
            ++at; // the assignment's Persian side
            continue;
        }
        // "<" and ">" raise both counts, as a sign between two operands and as a comparison.
        if (QStringLiteral("*+-/<>").contains(c)) {
            s.tokens << QString(c);
            ++s.operators;
            ++s.comparisons;
            ++at;
            continue;
        }
        // "و" and "يا" as whole words: "وگرنه" was skipped above.
        if (starts(u"يا"_s) || c == u'و') {
            const QString w = c == u'و' ? u"و"_s : u"يا"_s;
            s.tokens << w;
            ++s.andOr;
            at += w.size();
            continue;
        }
        for (const QString& w : plain)
            if (starts(w)) {
                s.tokens << w;
                at += w.size();
                matched = true;
                break;
            }
        if (matched)
            continue;
        if (c == u'(') {
            s.tokens << u"("_s;
            ++s.opens;
            ++at;
            continue;
        }
        if (c == u')') {
            // opens is the current depth, not a total: it drops with each ")", and a ")" with
            // nothing open is refused at once.
            if (s.opens <= 0)
                return refuse();
            --s.opens;
            s.tokens << u")"_s;
            ++at;
            continue;
        }
        if (c == u'\'' || c == u'{') {
            const QChar close = c == u'{' ? u'}' : u'\'';
            qsizetype end = selected.indexOf(close, at + 1);
            // A quoted text's doubled quotes are inside it.
            while (c == u'\'' && end >= 0 && end + 1 < selected.size() && selected[end + 1] == u'\'')
                end = selected.indexOf(close, end + 2);
            if (end < 0)
                return refuse();
            s.tokens << selected.mid(at, end - at + 1);
            ++s.operands;
            at = end + 1;
            continue;
        }
        // Signs were taken above, so "-5" gives "-" and "5".
        if (const qsizetype n = numberLength(selected, at); n > 0) {
            s.tokens << selected.mid(at, n);
            ++s.operands;
            at += n;
            continue;
        }
        return refuse();
    }
    // An "(" left open means the selection cuts through a group.
    if (s.opens > 0)
        return refuse();
    return s;
}

// Removes the selection's tokens one by one, each the first equal one in the selected range.
// `start` counts characters from 0 while token positions count from 1, hence start + 1. Positions
// are worked out anew for each token, as a removal moves those behind it. `removedAt` gets the
// position of the last token removed.
bool FormulaEditor::removeSelection(TokenList& list, const Selection& selection, int start, int length,
                                    int* removedAt) const
{
    TokenList work = list;
    int upper = start + length + 1;
    for (const QString& token : selection.tokens) {
        int found = -1;
        const QList<Token> tokens = work.tokens();
        for (int i = 0; i < tokens.size(); ++i)
            if (tokens[i].content == token && tokens[i].pos >= start + 1 && tokens[i].pos <= upper) {
                found = i;
                break;
            }
        if (found < 0)
            return false;
        if (removedAt)
            *removedAt = tokens[found].pos;
        // The text has become shorter by the token, so the range's end moves back with it and
        // later equal tokens outside the selection do not slip in.
        upper -= int(TokenList::shownOf(token).size());
        work.removeAt(found);
    }
    list = work;
    return true;
}

void FormulaEditor::deleteSelection(bool script, int start, int length)
{
    if (length <= 0)
        return;
    TokenList& list = script ? m_en : m_fa;
    const Selection s = creatSelTextToArray(list.text().mid(start, length));
    if (!s.ok) {
        tell(kBadSelection);
        return;
    }
    // Only what the selection shows goes: on a copy, so a missing token leaves both memos as they were.
    if (!removeSelection(list, s, start, length)) {
        tell(kIncomplete);
        return;
    }
    rebuildFrom(script);
}

// Puts parentheses around the tokens that start inside the range. The selection must hold a token,
// as its first one is read; callers check that. The opening one goes before the first token equal
// to it, so skipped words ahead, such as "result" and ":=", stay outside.
bool FormulaEditor::parenthesiseList(TokenList& list, const Selection& selection, int start, int length) const
{
    const QList<Token> tokens = list.tokens();
    int first = -1, last = -1;
    for (int i = 0; i < tokens.size(); ++i) {
        const bool inside = tokens[i].pos >= start + 1 && tokens[i].pos <= start + length;
        if (inside && first < 0 && tokens[i].content == selection.tokens.first())
            first = i;
        if (inside && first >= 0)
            last = i;
    }
    if (first < 0)
        return false;
    // The later index first: inserting "(" before it would shift `last` by one.
    list.insert(last + 1, u")"_s);
    list.insert(first, u"("_s);
    return true;
}

void FormulaEditor::parenthesise(bool script, int start, int length)
{
    TokenList& list = script ? m_en : m_fa;
    const Selection s = creatSelTextToArray(list.text().mid(start, length));
    if (!s.ok) {
        tell(kBadSelection);
        return;
    }
    // Nothing but skipped words or an empty selection; there is nothing to enclose and no message
    // is given.
    if (s.tokens.isEmpty())
        return;
    // Operands must be one more than operators: {a}+5 has 2 and 1 and passes, {a}+ has 1 and 1 and
    // is refused. The count is tested first because parenthesiseList changes the list.
    if (s.operands != s.operators + 1 || !parenthesiseList(list, s, start, length)) {
        tell(kBadSelection);
        return;
    }
    rebuildFrom(script);
}

// Back to an empty formula: shartcount 0 makes the next "if" open a condition, and both buttons
// get their first captions. It also lifts the lock that a successful testFormula puts on the
// inputs.
void FormulaEditor::deleteAll()
{
    m_fa.clear();
    m_en.clear();
    shartcount = 0;
    flagIfElse = flagIFElseIF = false;
    m_controls.ifElseCaption = u"اگر و در غير اينصورت "_s;
    m_controls.ifElseIfCaption = u"اگر و در غير اينصورت اگر"_s;
    m_controls.ifElse = m_controls.ifElseIf = true;
    m_controls.agentGroups = m_controls.numbersPage = true;
    m_controls.formulaParentheses = m_controls.formulaDeleteSelection = true;
    m_controls.formulaTest = true;
    m_controls.confirmFormula = false;
    persianCaret = scriptCaret = 0;
}

// Scans a stored script and fills both lists. Nothing is cleared first, so the tokens come after
// those already held. An unclosed quote or brace stops the scan and the "if" state is then not
// restored.
void FormulaEditor::load(const QString& stored)
{
    qsizetype at = 0;
    const auto hand = [this](const QString& token) {
        // A lone "-" is kept out of the number path and gets its row from the dictionary.
        if (IsNumericText(token) && token != u"-"_s) {
            AddToList_Formula(token, token);
            return;
        }
        const auto persian =
            token == kLineBreak ? std::optional<QString>(kLineBreak) : m_dict.persianOf(token);
        // An unknown token is reported and left out of both lists, so they stay in step, and the
        // scan continues.
        if (!persian) {
            tell(u"عامل "_s + token + u" "_s + u"نامعتبر است"_s);
            return;
        }
        // Stored as it stands: no percent rule while loading.
        m_fa.append(*persian);
        m_en.append(token);
    };
    // Numbers go through AddToList_Formula, which would insert at a caret left from earlier
    // editing.
    persianCaret = scriptCaret = 0;
    while (at < stored.size()) {
        const QChar c = stored[at];
        qsizetype length = 0;
        if (isLineBreakAt(stored, at, &length)) {
            hand(kLineBreak);
            at += length;
        } else if (c == u'\'') {
            qsizetype end = stored.indexOf(u'\'', at + 1);
            while (end >= 0 && end + 1 < stored.size() && stored[end + 1] == u'\'')
                end = stored.indexOf(u'\'', end + 2);
            if (end < 0) {
                hand(u"ERROR"_s);
                return;
            }
            hand(stored.mid(at, end - at + 1));
            // Two-character signs come before single ones, or "<=" would be split. ":=" is
            // recognised only here, as ":" is not among the single signs.
            at = end + 1;
        } else if (const QString two = stored.mid(at, 2);
                   two == u"<="_s || two == u">="_s || two == u"<>"_s || two == u":="_s) {
            hand(two);
            at += 2;
        } else if (QStringLiteral("%()*+-/;<=>^ ").contains(c)) {
            hand(QString(c));
            ++at;
        } else if (c == u'{') {
            const qsizetype end = stored.indexOf(u'}', at);
            if (end < 0) {
                hand(stored.mid(at));
                return;
            }
            hand(stored.mid(at, end - at + 1));
            // A run of ASCII letters is one token, so "else" and "result" are looked up whole.
            at = end + 1;
        } else if (c.unicode() < 128 && c.isLetter()) {
            qsizetype end = at;
            while (end < stored.size() && stored[end].unicode() < 128 && stored[end].isLetter())
                ++end;
            hand(stored.mid(at, end - at));
            at = end;
        } else if (const qsizetype n = numberLength(stored, at); n > 0) {
            hand(stored.mid(at, n));
            at += n;
        } else {
            // A character no row covers is left out, as an unknown token is.
            hand(QString(c));
            ++at;
        }
    }
    restoreIfElseState(stored);
}

// Finds from the script how far the "if" chain has got, so that the buttons match after loading.
// The first letter tells: "r" for a plain "result", "i" for "if"; any other start leaves the
// controls as they are.
void FormulaEditor::restoreIfElseState(const QString& stored)
{
    if (stored.startsWith(u'r')) {
        m_controls.ifElse = m_controls.ifElseIf = false;
        return;
    }
    if (!stored.startsWith(u'i'))
        return;
    const qsizetype elseAt = stored.indexOf(u"else"_s);
    // An "if" still without its "else". With shartcount 1 startIfElse writes the "else" straight
    // away instead of opening a new condition.
    if (elseAt < 0) {
        shartcount = 1;
        m_controls.ifElseCaption = u"در غير اينصورت"_s;
        m_controls.ifElseIfCaption = u"در غير اينصورت اگر"_s;
        flagIfElse = flagIFElseIF = false;
        return;
    }
    QString after = stored.mid(elseAt + 4);
    while (after.startsWith(u'\r') || after.startsWith(u'\n') || after.startsWith(u' '))
        after.remove(0, 1);
    // The first "else" decides: followed by "result" the chain is closed and both buttons go off,
    // followed by "if" only the "else if" button stays on.
    if (after.startsWith(u'r')) {
        m_controls.ifElse = m_controls.ifElseIf = false;
        flagIfElse = true;
        flagIFElseIF = false;
    } else if (after.startsWith(u'i')) {
        m_controls.ifElse = false;
        m_controls.ifElseIf = true;
        m_controls.ifElseIfCaption = u"در غير اينصورت اگر"_s;
        shartcount = 1;
        flagIfElse = false;
        flagIFElseIF = true;
    }
}

// Shows the text built for the check first, then the verdict. Failure leaves the controls alone so
// editing can go on; success closes the inputs and opens confirming, so the formula confirmed is
// the one tested.
bool FormulaEditor::testFormula()
{
    tell(salaryformula::checkIF(salaryformula::formulaTestText(scriptText()), m_hasValueList));
    const salaryformula::CheckResult r = salaryformula::checkFormula(scriptText(), m_hasValueList);
    if (!r.ok) {
        tell(r.message);
        return false;
    }
    tell(u"فرمول صحيح است"_s);
    m_controls.agentGroups = m_controls.numbersPage = false;
    m_controls.formulaDeleteSelection = m_controls.formulaParentheses = false;
    m_controls.ifElse = m_controls.ifElseIf = false;
    m_controls.confirmFormula = true;
    return true;
}

// ---- the condition

void FormulaEditor::saveStates()
{
    // Filled by position: the order must be that of m_saved's fields, which restoreStates reads
    // back by name. The number box and the value list are not saved.
    m_saved = {m_controls.operatorGroup, m_controls.agentGroups, m_controls.yesNo, m_controls.andOr,
               m_controls.conditionTest};
}

void FormulaEditor::restoreStates()
{
    m_controls.operatorGroup = m_saved.operation;
    m_controls.agentGroups = m_saved.agent;
    m_controls.yesNo = m_saved.yesno;
    m_controls.andOr = m_saved.andor;
    m_controls.conditionTest = m_saved.execut;
}

// Runs one step of the condition builder. After an insertion in the middle the controls set by the
// step are discarded, except confirmCondition, and the five saved ones are put back over the
// earlier state. Flags changed by the step, such as flagOperation, keep their new values.
void FormulaEditor::afterConditionStep(const std::function<void()>& change)
{
    const Controls before = m_controls;
    change();
    if (flagInsertMiddle) {
        // An element put back in place of a deleted one: the builder returns to where it stood.
        const Controls after = m_controls;
        m_controls = before;
        m_controls.confirmCondition = after.confirmCondition;
        restoreStates();
        flagInsertMiddle = false;
        conditionCaret = 0;
    }
}

// Adds to the condition, at conditionCaret if one is set, else at the end. Returns false only for
// a refused ")".
bool FormulaEditor::AddToList(const QString& persian, const QString& script)
{
    if (conditionCaret == 0) {
        m_shartFa.append(persian);
        m_shartEn.append(script);
        return true;
    }
    flagInsertMiddle = true;
    // A replaced element still has its old ")" behind it, so the one that the step tries to add is
    // reported and not inserted.
    if (script == u")"_s) {
        tell(kWrongPlace);
        return false;
    }
    const int at = m_shartFa.indexAt(conditionCaret + 1);
    if (at < 0) {
        m_shartFa.append(persian);
        m_shartEn.append(script);
        conditionCaret = 0;
        return true;
    }
    m_shartFa.insert(at, persian);
    m_shartEn = translate(m_shartFa, false);
    // Any value but 0 would do: it makes a ")" later in the same step be refused.
    // afterConditionStep then resets it.
    conditionCaret = 1;
    return true;
}

// The button has two meanings, by shartcount: 0 opens the condition builder for a first "if", 1
// writes the closing "else" with its "result" and ":=". The count goes up either way, so a third
// press does neither.
void FormulaEditor::startIfElse()
{
    flagOperation = false;
    flagIFElseIF = false;
    m_controls.ifElseIf = false;
    flagIfElse = true;
    if (shartcount == 1) {
        // The "else" belongs at the end, wherever the carets stand.
        persianCaret = scriptCaret = 0;
        AddToList_Formula(kLineBreak, kLineBreak);
        AddToList_Formula(u"وگرنه"_s, u"else"_s);
        AddToList_Formula(kLineBreak, kLineBreak);
        AddToList_Formula(u"نتيجه"_s, u"result"_s);
        AddToList_Formula(u"="_s, u":="_s);
        m_controls.ifElse = false;
    } else if (shartcount == 0) {
        m_controls.conditionPage = true;
        m_controls.operatorGroup = m_controls.numberBox = false;
        m_controls.agentGroups = true;
        m_controls.formulaParentheses = m_controls.formulaDeleteSelection = m_controls.formulaTest = false;
        m_controls.andOr = m_controls.conditionTest = false;
        m_controls.conditionPopup = true;
        m_controls.formulaDeleteAll = true;
        m_controls.insertIntoCondition = true;
        flagshart = true;
        m_controls.ifElse = m_controls.confirmCondition = false;
        m_controls.formulaMemos = false;
    }
    ++shartcount;
}

// Opens the condition builder for a further "if". Unless it is the first one, the line break and
// "else" are written to the formula now; the "if" itself follows with confirmCondition.
void FormulaEditor::startIfElseIf()
{
    m_controls.formulaMemos = false;
    flagOperation = flagIfElse = false;
    flagIFElseIF = true;
    if (shartcount != 0) {
        AddToList_Formula(kLineBreak, kLineBreak);
        AddToList_Formula(u"وگرنه"_s, u"else"_s);
    }
    m_controls.operatorGroup = m_controls.numberBox = false;
    ++shartcount;
    m_controls.conditionPage = true;
    m_controls.insertIntoCondition = true;
    flagshart = true;
    m_controls.conditionPopup = true;
    m_controls.ifElse = m_controls.ifElseIf = false;
    m_controls.formulaParentheses = m_controls.formulaDeleteSelection = m_controls.formulaDeleteAll = false;
    m_controls.formulaTest = m_controls.andOr = m_controls.conditionTest = m_controls.confirmCondition =
        false;
    m_controls.agentGroups = true;
}

void FormulaEditor::chooseOperator(Comparison op)
{
    // Indexed by int(op), so the pairs must keep the order of the Comparison values.
    static const QPair<QString, QString> pairs[] = {
        {u"برابر است با"_s, u"="_s},  {u"<"_s, u"<"_s},   {u">"_s, u">"_s},
        {u"مخالف است با"_s, u"<>"_s}, {u"<="_s, u"<="_s}, {u">="_s, u">="_s}};
    // No left side yet, so there is nothing to compare.
    if (m_shartFa.isEmpty()) {
        if (op == Comparison::Equal)
            m_controls.operatorGroup = false;
        else
            tell(u"روي چه عاملي تمايل داريد شرط قرار دهيد؟"_s);
        return;
    }
    const bool equality = op == Comparison::Equal || op == Comparison::NotEqual;
    if (flagAddChar && !equality) {
        tell(u"براي اين عامل فقط از عملگر = و <> مي توانيد استفاده کنيد"_s);
        return;
    }
    afterConditionStep([&] {
        const auto& [persian, script] = pairs[int(op)];
        if (!AddToList(persian, script))
            return;
        flagOperation = true;
        if (flagAddChar) {
            m_controls.valueList = true;
        } else {
            // Yes and no make sense only with = and <>; a number or another agent can stand on the
            // right of any of the signs.
            m_controls.yesNo = equality;
            m_controls.numberBox = m_controls.agentGroups = true;
        }
        m_controls.operatorGroup = false;
    });
}

// Shared end of addConditionNumber, addConditionValue and addYesNo. For a constant put back in the
// middle the ")" is refused by AddToList, and the controls set here give way to the saved ones.
void FormulaEditor::rightHandConstant(const QString& persian, const QString& script)
{
    // A constant ends the comparison: its pair, the closing parenthesis, then "and"/"or" or the test.
    afterConditionStep([&] {
        if (!AddToList(persian, script))
            return;
        AddToList(u")"_s, u")"_s);
        m_controls.operatorGroup = m_controls.agentGroups = m_controls.yesNo = m_controls.numberBox = false;
        m_controls.valueList = false;
        m_controls.andOr = m_controls.conditionTest = true;
    });
}

void FormulaEditor::addConditionNumber(const QString& number)
{
    if (m_shartFa.isEmpty()) {
        m_controls.numberBox = false;
        return;
    }
    if (number.isEmpty() || !IsNumericText(number))
        return;
    rightHandConstant(number, number);
}

void FormulaEditor::addConditionValue(const QString& valueName)
{
    // Quoted as in Dictionary::build, so the token equals its row when translate works out the
    // script side again.
    const QString q = Dictionary::quoted(valueName);
    rightHandConstant(q, q);
}

void FormulaEditor::addYesNo(bool yes)
{
    rightHandConstant(yes ? u"بله"_s : u"خير"_s, yes ? u"true"_s : u"false"_s);
}

// Joins the next comparison: after the word come a line break and "(", which the right side later
// closes, as in (a<5) and (b=2).
void FormulaEditor::addAndOr(bool isAnd)
{
    afterConditionStep([&] {
        if (!AddToList(isAnd ? u"و"_s : u"يا"_s, isAnd ? u"and"_s : u"or"_s))
            return;
        // Set when only the joiner was deleted: the break and "(" after it still stand, so adding
        // them again would double them.
        if (!DelOrAnd) {
            AddToList(kLineBreak, kLineBreak);
            AddToList(u"("_s, u"("_s);
        }
        DelOrAnd = false;
        m_controls.yesNo = m_controls.operatorGroup = m_controls.numberBox = false;
        m_controls.agentGroups = true;
        flagOperation = false;
        m_controls.andOr = m_controls.conditionTest = m_controls.valueList = false;
    });
}

// Checks the condition inside a small test program and opens confirming on success. Joining is
// closed then, as a further "and" would make the tested condition incomplete again.
bool FormulaEditor::testCondition()
{
    const QString text =
        salaryformula::checkIF(salaryformula::conditionTestText(ShartEnglish()), m_hasValueList);
    if (!salaryformula::checkProgram(text).ok) {
        tell(u"شرط معتبر نمي باشد"_s);
        return false;
    }
    tell(text);
    tell(u"شرط صحيح مي باشد"_s);
    m_controls.confirmCondition = true;
    m_controls.andOr = false;
    return true;
}

// Leaves the condition builder: with flagshart off, insertAgent writes to the formula again. The
// condition's tokens are not touched, so callers clear them themselves.
void FormulaEditor::formulaMode()
{
    m_controls.conditionPage = false;
    m_controls.insertIntoCondition = false;
    flagshart = false;
    m_controls.formulaMemos = true;
}

// Completes the condition with "then", a line break, "result" and ":=", then copies it token by
// token to the formula, giving for example if(a<5)then and result:= on the next line, ready for
// the first term.
void FormulaEditor::confirmCondition()
{
    if (m_shartFa.isEmpty()) {
        tell(u"شرط را تعيين کنيد"_s);
        return;
    }
    // Puts the "if" on a line of its own when an "else" or other text stands before it.
    if (!m_en.isEmpty())
        AddToList_Formula(kLineBreak, kLineBreak);
    formulaMode();
    m_controls.andOr = m_controls.yesNo = false;
    if (flagIfElse) {
        m_controls.ifElse = true;
        m_controls.ifElseCaption = u"در غير اينصورت"_s;
    } else if (flagIFElseIF) {
        m_controls.ifElseIf = true;
        m_controls.ifElseIfCaption = u"در غير اينصورت اگر"_s;
    }
    m_controls.confirmCondition = false;
    // The ending must go last; a caret left from a deletion would send it into the middle.
    conditionCaret = 0;
    AddToList(u"بنابراين"_s, u"then"_s);
    AddToList(kLineBreak, kLineBreak);
    AddToList(u"نتيجه"_s, u"result"_s);
    AddToList(u"="_s, u":="_s);
    // Stops at the shorter list, so a pair is never read past the end of either.
    for (int i = 0; i < m_shartFa.size() && i < m_shartEn.size(); ++i)
        AddToList_Formula(m_shartFa.at(i), m_shartEn.at(i));
    m_shartFa.clear();
    m_shartEn.clear();
    m_controls.formulaParentheses = m_controls.formulaDeleteSelection = m_controls.formulaDeleteAll = true;
    m_controls.formulaTest = m_controls.agentGroups = true;
}

void FormulaEditor::cancelCondition()
{
    m_controls.andOr = m_controls.conditionTest = false;
    flagOperation = false;
    // Takes back the count that startIfElse or startIfElseIf added, so the next press acts as this
    // one did.
    --shartcount;
    formulaMode();
    m_controls.yesNo = false;
    m_shartFa.clear();
    m_shartEn.clear();
    conditionCaret = 0;
    m_controls.ifElse = m_controls.ifElseIf = true;
    m_controls.formulaParentheses = m_controls.formulaDeleteSelection = m_controls.formulaDeleteAll = true;
    m_controls.formulaTest = m_controls.agentGroups = m_controls.conditionPopup = true;
    m_controls.valueList = false;
    flagAddChar = false;
}

// Empties the condition but stays in the builder: flagshart and shartcount are kept, and the next
// agent writes "if" and "(" again because the list is empty.
void FormulaEditor::deleteCondition()
{
    DelOrAnd = false;
    m_shartFa.clear();
    m_shartEn.clear();
    conditionCaret = 0;
    m_controls.yesNo = m_controls.andOr = m_controls.conditionTest = m_controls.operatorGroup = false;
    m_controls.numberBox = m_controls.valueList = false;
    m_controls.agentGroups = true;
    flagOperation = flagAddChar = false;
    m_controls.confirmCondition = false;
    m_controls.conditionPopup = true;
}

// Takes one element out of the condition and opens just the inputs that can replace it. In
// اگر({a}<5) the 5 stands at 9; once removed, ")" is at 9, so conditionCaret becomes 8 and the new
// number goes before ")".
void FormulaEditor::deleteConditionElement(int start, int length)
{
    if (length <= 0)
        return;
    Selection s = creatSelTextToArray(m_shartFa.text().mid(start, length));
    if (!s.ok) {
        tell(kBadSelection);
        return;
    }
    // Spaces around the element do not count towards the limit of one.
    s.tokens.removeAll(u" "_s);
    if (s.tokens.isEmpty())
        return;
    if (s.tokens.size() > 1) {
        tell(u"فقط يک عنصر را براي حذف انتخاب کنيد"_s);
        return;
    }
    const QString token = s.tokens.first();
    TokenList work = m_shartFa;
    int removedAt = 0;
    if (!removeSelection(work, s, start, length, &removedAt)) {
        tell(kIncomplete);
        return;
    }
    // Before the controls change below: these are the states the builder returns to once the
    // replacement is in.
    saveStates();
    DelOrAnd = false;
    static const QStringList operators{
        u"برابر است با"_s, u"مخالف است با"_s, u"<"_s, u">"_s, u"<="_s, u">="_s};
    auto& c = m_controls;
    if (operators.contains(token)) {
        c.operatorGroup = true;
        c.agentGroups = c.yesNo = c.numberBox = c.valueList = c.andOr = c.conditionTest = false;
    } else if (IsNumericText(token) || token == u"بله"_s || token == u"خير"_s || token.startsWith(u'{')) {
        // The replacement is taken as a right side, so insertAgent ends the step instead of asking
        // for an operator.
        flagOperation = true;
        c.numberBox = c.agentGroups = true;
        c.operatorGroup = c.andOr = c.conditionTest = false;
    } else if (token.startsWith(u'\'')) {
        if (flagAddChar) {
            c.valueList = true;
        } else {
            c.yesNo = c.agentGroups = c.numberBox = true;
        }
    } else if (token == u"و"_s || token == u"يا"_s) {
        c.andOr = c.conditionTest = true;
        DelOrAnd = true;
    }
    // Something now stands where the element was, so it was not the last one.
    const bool tokensFollow = work.indexAt(removedAt) >= 0;
    m_shartFa = work;
    // Read by insertAgent: true makes it finish the comparison with ")", false makes it only bring
    // back the saved controls.
    if (tokensFollow)
        NeedParantezClose = true;
    else if (!m_saved.agent)
        NeedParantezClose = false;
    m_shartEn = translate(m_shartFa, false);
    // The next element goes where this one stood.
    conditionCaret = tokensFollow ? removedAt - 1 : 0;
}

void FormulaEditor::parenthesiseCondition(int start, int length)
{
    const Selection s = creatSelTextToArray(m_shartFa.text().mid(start, length));
    if (!s.ok) {
        tell(kBadSelection);
        return;
    }
    if (s.tokens.isEmpty())
        return;
    // Comparisons must be one more than the joiners: (a<5) and (b=2) has 2 and 1 and passes, while
    // a selection ending in the joiner has 1 and 1 and is refused.
    if (s.andOr + 1 != s.comparisons || !parenthesiseList(m_shartFa, s, start, length)) {
        tell(kBadSelection);
        return;
    }
    m_shartEn = translate(m_shartFa, false);
}

} // namespace payroll::formula
