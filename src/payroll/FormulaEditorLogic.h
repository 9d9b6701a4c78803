#pragma once

// The salary formula editor without its widgets: the formula and the condition, each held twice (script
// tokens and Persian tokens, one the other's translation), the dictionary that pairs them, the editing
// operations and the state of the controls, which the dialog only mirrors.
//
// A memo's text is its tokens' shown texts one after another; the line-break token "#$D#$A" shows as a
// carriage return and a line feed, two characters. A token's position is the one-based index of its first
// character in that text. Positions and carets here count a line break as two characters; the dialog's
// text boxes count one, and convert with logicalPosition.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace payroll::formula
{

inline const QString kLineBreak = QStringLiteral("#$D#$A");

struct Token {
    QString content;
    int pos = 0; // one-based
};

class TokenList
{
public:
    static QString shownOf(const QString& content);
    QString text() const;
    QList<Token> tokens() const;
    int size() const { return int(m_contents.size()); }
    bool isEmpty() const { return m_contents.isEmpty(); }
    const QString& at(int i) const { return m_contents[i]; }
    int positionOf(int index) const;
    // The token starting at the one-based position; -1 for none.
    int indexAt(int pos) const;
    void append(const QString& content) { m_contents << content; }
    void insert(int index, const QString& content) { m_contents.insert(index, content); }
    void removeAt(int index) { m_contents.removeAt(index); }
    void clear() { m_contents.clear(); }
    const QStringList& contents() const { return m_contents; }

private:
    QStringList m_contents;
};

// A pay element, an employee's element or a system agent, as the trees list them.
struct Agent {
    QString code; // "{ddddd}"
    QString name;
    int kind = 0;        // a pay element's Ag_Kind (1 formula)
    bool system = false; // a system agent
    QString valueList;   // a system agent's value list key; empty for a numeric agent
};

class Dictionary
{
public:
    // The fixed rows, then a row per pay element, per system agent, and per text value (quoted both sides).
    void build(const QList<Agent>& elements, const QList<Agent>& systemAgents, const QStringList& textValues);
    std::optional<QString> persianOf(const QString& script) const;
    std::optional<QString> scriptOf(const QString& persian) const;
    const QList<QPair<QString, QString>>& rows() const { return m_rows; }
    // 'text' with its quotes doubled.
    static QString quoted(const QString& text);

private:
    QList<QPair<QString, QString>> m_rows;
};

// A selection read into tokens, with its counters; `ok` false when the selection was refused.
struct Selection {
    bool ok = true;
    QStringList tokens;
    int operands = 0;
    int operators = 0;
    int comparisons = 0;
    int andOr = 0;
    int opens = 0;
};

// The controls' state the operations set; the dialog enables and captions its widgets from it.
struct Controls {
    // Numbers page ("اعداد و عملگر ها") or the conditions page ("شروط").
    bool conditionPage = false;
    bool formulaMemos = true;
    bool numbersPage = true;          // the keypad and the operator buttons of the formula
    bool agentGroups = true;          // the three agent trees and their insert buttons
    bool insertIntoCondition = false; // the insert buttons read "درج در شرط"
    bool formulaParentheses = true;
    bool formulaDeleteSelection = true;
    bool formulaDeleteAll = true;
    bool formulaTest = true;
    bool confirmFormula = false;
    bool ifElse = true;
    bool ifElseIf = true;
    QString ifElseCaption = QStringLiteral("اگر و در غير اينصورت ");
    QString ifElseIfCaption = QStringLiteral("اگر و در غير اينصورت اگر");
    // The conditions page.
    bool operatorGroup = false;
    bool numberBox = false; // the number box and its add button
    bool valueList = false; // the text values and their add button
    bool yesNo = false;
    bool andOr = false;
    bool conditionTest = false;
    bool confirmCondition = false;
    bool conditionPopup = true;
};

enum class Comparison { Equal, Less, Greater, NotEqual, LessEqual, GreaterEqual };

class FormulaEditor
{
public:
    // A message for the user (the dialog shows it).
    using Tell = std::function<void(const QString&)>;
    // True when the picked formula element uses the element being edited (its refusal follows).
    using UsesEdited = std::function<bool(const Agent& picked)>;
    // True for a system agent number whose value is a text of a list.
    using HasValueList = std::function<bool(int agentNumber)>;

    FormulaEditor(Dictionary dictionary, Tell tell, UsesEdited usesEdited, HasValueList hasValueList);

    const Dictionary& dictionary() const { return m_dict; }
    const TokenList& formulaScript() const { return m_en; }
    const TokenList& formulaPersian() const { return m_fa; }
    const TokenList& conditionScript() const { return m_shartEn; }
    const TokenList& conditionPersian() const { return m_shartFa; }
    QString scriptText() const { return m_en.text(); }
    QString persianText() const { return m_fa.text(); }
    QString conditionText() const { return m_shartFa.text(); }
    QString ShartEnglish() const { return m_shartEn.text(); }
    const Controls& controls() const { return m_controls; }

    // Carets of the formula memos and of the condition memo (0: the start), in this model's positions.
    int persianCaret = 0;
    int scriptCaret = 0;
    int conditionCaret = 0;

    // The state fields.
    bool flagshart = false;
    int shartcount = 0;
    bool flagIfElse = false;
    bool flagIFElseIF = false;
    bool flagOperation = false;
    bool NeedParantezClose = false;
    bool flagAddChar = false;
    bool flagInsertMiddle = false;
    bool DelOrAnd = false;

    // ---- the formula
    void AddToList_Formula(const QString& persian, const QString& script);
    // A tree's agent, picked or dropped: into the condition in condition mode, else into the formula.
    void insertAgent(const Agent& agent);
    // "درج عدد".
    void insertNumber(const QString& number);
    // "+", "-", "*", "/", "%".
    void insertOperator(const QString& sign);
    Selection creatSelTextToArray(const QString& selected) const;
    // The selection of one memo (the script memo when `script`), start 0-based and length in this model's
    // positions.
    void deleteSelection(bool script, int start, int length);
    void parenthesise(bool script, int start, int length);
    void deleteAll();
    // A stored script text, token by token, without the percent rule; then its if/else state.
    void load(const QString& stored);
    void restoreIfElseState(const QString& stored);
    // "آزمايش فرمول": true when the check accepts it.
    bool testFormula();

    // ---- the condition
    bool AddToList(const QString& persian, const QString& script);
    void startIfElse();
    void startIfElseIf();
    void chooseOperator(Comparison op);
    void addConditionNumber(const QString& number);
    void addConditionValue(const QString& valueName);
    void addYesNo(bool yes);
    void addAndOr(bool isAnd);
    bool testCondition();
    void confirmCondition();
    void cancelCondition();
    void deleteCondition();
    void deleteConditionElement(int start, int length);
    void parenthesiseCondition(int start, int length);

    // A text box position (a line break one character) as this model counts it.
    static int logicalPosition(const QString& logicalText, int displayPosition);

private:
    void tell(const QString& text) const;
    TokenList translate(const TokenList& from, bool toPersian) const;
    void insertBefore(TokenList& list, int index, const QString& content);
    void rebuildFrom(bool script);
    void wrapPercent(TokenList& list, int beforeIndex);
    bool removeSelection(TokenList& list, const Selection& selection, int start, int length,
                         int* removedAt = nullptr) const;
    bool parenthesiseList(TokenList& list, const Selection& selection, int start, int length) const;
    void formulaMode();
    void rightHandConstant(const QString& persian, const QString& script);
    void afterConditionStep(const std::function<void()>& change);
    void saveStates();
    void restoreStates();

    Dictionary m_dict;
    Tell m_tell;
    UsesEdited m_usesEdited;
    HasValueList m_hasValueList;
    TokenList m_fa, m_en, m_shartFa, m_shartEn;
    Controls m_controls;
    struct Saved {
        bool operation = false, agent = false, yesno = false, andor = false, execut = false;
    } m_saved;
};

} // namespace payroll::formula
