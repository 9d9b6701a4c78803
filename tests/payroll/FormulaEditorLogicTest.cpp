// The salary formula editor's logic without its dialog: tokens and their positions, translation, the
// insertions, selections, loading a stored formula and its if/else state, and the condition builder.

#include "payroll/FormulaEditorLogic.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace payroll::formula;

namespace
{

// Tests FormulaEditor as a plain object, with no window. An edit keeps two token lists in step,
// the stored script such as result:={10001} and its Persian wording, and a Dictionary translates
// between them. Conditions are built in a text of their own and enter the formula at
// confirmCondition(). The fixture collects the editor's messages in told, and the tests call the
// methods in the order a user would click, comparing both texts, the messages and the controls()
// flags. State carries over from step to step, so the order of calls within a test matters.
const Agent kWage{u"{10001}"_s, u"حقوق"_s, 0};
// The 1 sets this agent apart from kWage: when the usesEdited callback answers true, kRent is
// refused while kWage and kBase, both with 0, are still taken.
const Agent kRent{u"{10002}"_s, u"حق مسکن"_s, 1};
const Agent kBase{u"{00001}"_s, u"حقوق پايه"_s, 0, true};
// The last field ties the agent to a list of values. A condition on it accepts only "=" and "<>",
// followed by a quoted value instead of a number.
const Agent kJob{u"{00006}"_s, u"نوع شغل"_s, 0, true, u"JobTypes"_s};

// Holds a fresh editor for a test, along with what its callbacks report and answer.
class FormulaEditorLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Dictionary d;
        d.build({kWage, kRent}, {kBase, kJob}, {u"فروشنده"_s, u"انبار دار"_s});
        // The callbacks capture this and read the members when they are called, so a test may
        // change usesEdited after SetUp(). The first collects messages, the second says whether an
        // agent's formula uses the edited element, and the third is true just for 6, the number in
        // kJob's code.
        editor = std::make_unique<FormulaEditor>(
            d, [this](const QString& t) { told << t; }, [this](const Agent&) { return usesEdited; },
            [](int n) { return n == 6; });
    }
    // The one-based positions of a list's tokens.
    static QList<int> positions(const TokenList& list)
    {
        QList<int> out;
        for (const Token& t : list.tokens())
            out << t.pos;
        return out;
    }
    // A condition "if ( agent op value )" as the builder makes it.
    void compare(const Agent& agent, Comparison op, const QString& number)
    {
        editor->insertAgent(agent);
        editor->chooseOperator(op);
        editor->addConditionNumber(number);
    }

    std::unique_ptr<FormulaEditor> editor;
    // Messages pile up here, across load() and deleteAll() and even a second SetUp(). Tests
    // therefore look at the last one, search the list, or clear it before the step they check.
    QStringList told;
    bool usesEdited = false;
};

TEST_F(FormulaEditorLogicTest, AnAgentStartsAnEmptyFormulaAndPercentWrapsItsOperand)
{
    // The first agent brings "result" and ":=" with it, so one call makes three tokens.
    editor->insertAgent(kWage);
    EXPECT_EQ(editor->formulaScript().contents(), (QStringList{u"result"_s, u":="_s, u"{10001}"_s}));
    EXPECT_EQ(editor->formulaPersian().contents(), (QStringList{u"نتيجه"_s, u"="_s, u"{حقوق}"_s}));
    EXPECT_FALSE(editor->controls().ifElse) << "a plain formula offers no if/else";
    EXPECT_FALSE(editor->controls().ifElseIf);
    // Percent is not simply appended: the operand before it is put in parentheses together with
    // the sign, so {10001} becomes ({10001}%).
    editor->insertOperator(u"%"_s);
    EXPECT_EQ(editor->scriptText(), u"result:=({10001}%)"_s);
    EXPECT_EQ(editor->persianText(), u"نتيجه=({حقوق}%)"_s);
    editor->insertOperator(u"*"_s);
    editor->insertNumber(u"2.5"_s);
    EXPECT_EQ(editor->scriptText(), u"result:=({10001}%)*2.5"_s);
    // A position is one plus the length of what stands before: "result" takes 1 to 6, ":=" 7 and
    // 8, "(" 9, "{10001}" 10 to 16, then "%" 17, ")" 18, "*" 19 and "2.5" starts at 20.
    EXPECT_EQ(positions(editor->formulaScript()), (QList<int>{1, 7, 9, 10, 17, 18, 19, 20}));
    // A number cannot start a formula.
    editor->deleteAll();
    editor->insertNumber(u"5"_s);
    EXPECT_TRUE(editor->scriptText().isEmpty());
    EXPECT_EQ(told.last(), u"فرمول با عامل شروع مي شود"_s);
}

TEST_F(FormulaEditorLogicTest, AtACaretTheTokenGoesBeforeAndTheOtherMemoIsTranslatedAgain)
{
    editor->insertAgent(kWage);
    editor->insertOperator(u"+"_s);
    editor->insertAgent(kBase);
    // The Persian caret before "+": "نتيجه={حقوق}" is 12 characters.
    editor->persianCaret = 12;
    editor->insertOperator(u"*"_s);
    EXPECT_EQ(editor->persianText(), u"نتيجه={حقوق}*+{حقوق پايه}"_s);
    EXPECT_EQ(editor->scriptText(), u"result:={10001}*+{00001}"_s);
    // The caret is used up by the insertion. At 0 the next token goes to the end, so the caret has
    // to be set again before another insertion in the middle.
    EXPECT_EQ(editor->persianCaret, 0);
    // The script caret before "+" (result:={10001}* is 16 characters); percent wraps the token before it.
    editor->scriptCaret = 16;
    editor->insertOperator(u"%"_s);
    EXPECT_EQ(editor->scriptText(), u"result:={10001}(*%)+{00001}"_s);
    EXPECT_EQ(editor->persianText(), u"نتيجه={حقوق}(*%)+{حقوق پايه}"_s);
    // An element made after the dictionary was built translates to nothing: reported and left out.
    editor->insertAgent({u"{10077}"_s, u"تازه"_s});
    editor->persianCaret = 12;
    editor->insertOperator(u"-"_s);
    EXPECT_TRUE(told.contains(u"مقدار نامعتبر"_s));
    EXPECT_FALSE(editor->scriptText().contains(u"{10077}"_s));
    // A caret inside a token: the pair goes to the end.
    editor->scriptCaret = 3;
    editor->insertNumber(u"7"_s);
    EXPECT_TRUE(editor->scriptText().endsWith(u"{00001}7"_s));
}

TEST_F(FormulaEditorLogicTest, TranslationTakesTheFirstRowAndLeavesOutWhatHasNone)
{
    const Dictionary& d = editor->dictionary();
    // The sign "=" means different things on the two sides. In the script it is the comparison,
    // written out in words in Persian; in Persian it is the assignment, which is ":=" in the
    // script.
    EXPECT_EQ(d.persianOf(u"="_s), u"برابر است با"_s);
    EXPECT_EQ(d.scriptOf(u"="_s), u":="_s);
    EXPECT_EQ(d.persianOf(u"mod"_s), u"باقيمانده"_s);
    EXPECT_EQ(d.scriptOf(u"باقيمانده"_s), u"mod"_s);
    EXPECT_EQ(d.persianOf(u"'انبار دار'"_s), u"'انبار دار'"_s);
    // An apostrophe inside a value is doubled, so that it does not end the quoted text early.
    EXPECT_EQ(Dictionary::quoted(u"it's"_s), u"'it''s'"_s);
    // Every Persian side leads back to its own script side.
    for (const auto& [script, persian] : d.rows())
        EXPECT_EQ(d.scriptOf(persian), persian == u"="_s ? u":="_s : script) << persian.toStdString();
    // A code of an element deleted since: reported and left out.
    editor->load(u"result:={10001}+{10009}"_s);
    // The "+" stays although its right operand is gone, so what remains of the formula can still
    // be loaded and corrected by the user.
    EXPECT_EQ(editor->scriptText(), u"result:={10001}+"_s);
    EXPECT_EQ(editor->persianText(), u"نتيجه={حقوق}+"_s);
    EXPECT_TRUE(told.contains(u"عامل {10009} نامعتبر است"_s));
}

TEST_F(FormulaEditorLogicTest, StoredFormulasLoadAndStoreBackUnchanged)
{
    // The samples cover percent, parentheses, line breaks, a quoted list value, true and false, a
    // chain of conditions, and the word operators with their blanks.
    const QString stored[] = {
        u"result:=({10001}%)*0.75+{10002}"_s,
        u"if({10001}>5)then\r\nresult:={10001}\r\nelse\r\nresult:=0"_s,
        u"if({00006}='فروشنده')and\r\n({00001}>=1000)then\r\nresult:={10001}\r\nelse\r\nif({10002}<>false)"
        u"then\r\n"
        u"result:=1\r\nelse\r\nif({10002}=true)then\r\nresult:=2.5"_s,
        u"result:={10001} div 2 mod 3"_s,
    };
    for (const QString& s : stored) {
        SCOPED_TRACE(s.toStdString());
        editor->deleteAll();
        // Cleared so that the check for no messages speaks for this formula alone.
        told.clear();
        editor->load(s);
        EXPECT_EQ(editor->scriptText(), s);
        EXPECT_TRUE(told.isEmpty()) << told.join(u" | "_s).toStdString();
        // One Persian token stands for one script token; carets and selections in either text rely
        // on this pairing.
        EXPECT_EQ(editor->formulaPersian().size(), editor->formulaScript().size());
    }
    editor->deleteAll();
    // The stored text already has its parentheses. Wrapping the percent once more would turn
    // ({10001}%) into (({10001}%)) and change the formula on loading.
    editor->load(u"result:=({10001}%)"_s);
    EXPECT_EQ(editor->persianText(), u"نتيجه=({حقوق}%)"_s) << "no percent rule while loading";
    // A line break counts two characters.
    editor->deleteAll();
    editor->load(u"if({10001}>5)then\r\nresult:=1"_s);
    const QList<Token> tokens = editor->formulaScript().tokens();
    ASSERT_EQ(tokens.size(), 11);
    EXPECT_EQ(tokens[7].content, kLineBreak);
    EXPECT_EQ(tokens[8].content, u"result"_s);
    // "if({10001}>5)then" takes 17 characters and the line break 18 and 19, so "result" starts at
    // 20.
    EXPECT_EQ(tokens[8].pos, 20);
    // The memo has one character for the break, so its offset just after it is 18, while the text
    // with both characters is at 19.
    EXPECT_EQ(FormulaEditor::logicalPosition(editor->scriptText(), 18), 19) << "the memo counts one";
    // An unclosed quote and a character no row covers.
    editor->deleteAll();
    told.clear();
    // The unknown character is dropped and reported once, and reading goes on with the agent
    // behind it.
    editor->load(u"result:=#{10001}"_s);
    EXPECT_EQ(editor->scriptText(), u"result:={10001}"_s);
    EXPECT_EQ(told, QStringList{u"عامل # نامعتبر است"_s});
    editor->deleteAll();
    // A quote that never closes is reported as the single token ERROR instead of the text that was
    // read.
    editor->load(u"if({00006}='x"_s);
    EXPECT_TRUE(told.contains(u"عامل ERROR نامعتبر است"_s));
}

TEST_F(FormulaEditorLogicTest, ALoadedFormulaRestoresItsIfElseState)
{
    // The expected state after load(): which of the two entries may still be used, the condition
    // count, and the two flags for the kind of formula found.
    struct Case {
        const char* stored;
        bool ifElse, ifElseIf;
        int shartcount;
        bool flagIfElse, flagIFElseIF;
    };
    // A final plain else closes the formula and both entries go off; a chain ending in "else if"
    // can take only another "else if"; a lone "if" can take either. Note that shartcount is 1 for
    // one condition and also for the chain of two. The case without else has to stay last, because
    // the captions are checked on it after the loop.
    const Case cases[] = {
        {"result:={10001}", false, false, 0, false, false},
        {"if({10001}>5)then\r\nresult:=1\r\nelse\r\nresult:=0", false, false, 0, true, false},
        {"if({10001}>5)then\r\nresult:=1\r\nelse\r\nif({10001}>9)then\r\nresult:=2", false, true, 1, false,
         true},
        {"if({10001}>5)then\r\nresult:=1", true, true, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A new editor for the case, since flags restored from the previous formula would
        // otherwise carry over.
        SetUp();
        editor->load(QString::fromUtf8(c.stored));
        EXPECT_EQ(editor->controls().ifElse, c.ifElse);
        EXPECT_EQ(editor->controls().ifElseIf, c.ifElseIf);
        EXPECT_EQ(editor->shartcount, c.shartcount);
        EXPECT_EQ(editor->flagIfElse, c.flagIfElse);
        EXPECT_EQ(editor->flagIFElseIF, c.flagIFElseIF);
    }
    // Without else the entries offer the else parts.
    EXPECT_EQ(editor->controls().ifElseCaption, u"در غير اينصورت"_s);
    EXPECT_EQ(editor->controls().ifElseIfCaption, u"در غير اينصورت اگر"_s);
}

TEST_F(FormulaEditorLogicTest, SelectionsAreSplitCountedAndRefused)
{
    // The doubled apostrophe stays inside its quoted token, and the Persian comparison of three
    // words is one token. The four operands are two agents, a number and the quoted text; opens
    // ends at 0 because the parentheses balance.
    const Selection s = editor->creatSelTextToArray(u"({حقوق}+12.5)*{حقوق پايه}برابر است با'x''y'"_s);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.tokens, (QStringList{u"("_s, u"{حقوق}"_s, u"+"_s, u"12.5"_s, u")"_s, u"*"_s, u"{حقوق پايه}"_s,
                                     u"برابر است با"_s, u"'x''y'"_s}));
    EXPECT_EQ(s.operands, 4);
    EXPECT_EQ(s.operators, 2);
    EXPECT_EQ(s.comparisons, 3);
    EXPECT_EQ(s.opens, 0);
    // The words for "if" and "then" and the start of the assignment are left out of the tokens,
    // while the line break and the blanks around "و" are kept.
    const Selection skipped = editor->creatSelTextToArray(u"اگر({حقوق}>5)بنابراين\r\nنتيجه=1 و 2"_s);
    ASSERT_TRUE(skipped.ok);
    EXPECT_EQ(skipped.tokens, (QStringList{u"("_s, u"{حقوق}"_s, u">"_s, u"5"_s, u")"_s, kLineBreak, u"1"_s,
                                           u" "_s, u"و"_s, u" "_s, u"2"_s}));
    EXPECT_EQ(skipped.andOr, 1);
    // Among the refused texts are an unclosed quote, an unclosed brace, an unclosed parenthesis,
    // one closed before any is opened, and a character that is no token.
    for (const char* refused : {"'x", "{حقوق", "(1+2", "1)+2", "#", "ياي انحصاري"})
        EXPECT_FALSE(editor->creatSelTextToArray(QString::fromUtf8(refused)).ok) << refused;
    // The list stops at 51 tokens, however long the selection is.
    EXPECT_EQ(editor->creatSelTextToArray(QString(60, u'+')).tokens.size(), 51);
}

TEST_F(FormulaEditorLogicTest, DeletingASelectionParenthesesAndDeletingAll)
{
    editor->load(u"if({10001}>5)then\r\nresult:={10001}+{00001}*2"_s);
    // "then" and the line break selected with what follows: the key words stay.
    const QString text = editor->scriptText();
    const int at = int(text.indexOf(u"then"_s));
    // The selection runs from "then" up to the "+". The line break and {10001} are removed from
    // it, while "then", "result" and ":=" survive, and the Persian text loses the same tokens.
    editor->deleteSelection(true, at, int(text.indexOf(u"+"_s)) - at);
    EXPECT_EQ(editor->scriptText(), u"if({10001}>5)thenresult:=+{00001}*2"_s);
    EXPECT_EQ(editor->persianText(), u"اگر({حقوق}>5)بنابرايننتيجه=+{حقوق پايه}*2"_s);
    // "{00001}*2" in parentheses; "+{00001}" is no chain.
    const QString now = editor->scriptText();
    // The length 9 is {00001} with 7 characters, "*" and "2". The selection starts and ends with
    // an operand, which is what makes it a chain.
    editor->parenthesise(true, int(now.indexOf(u"{00001}"_s)), 9);
    EXPECT_EQ(editor->scriptText(), u"if({10001}>5)thenresult:=+({00001}*2)"_s);
    EXPECT_EQ(editor->persianText(), u"اگر({حقوق}>5)بنابرايننتيجه=+({حقوق پايه}*2)"_s);
    told.clear();
    // now is the text before the parentheses went in, but they were added after the "+", so its
    // offset still holds. Eight characters select "+{00001}", which starts with an operator.
    editor->parenthesise(true, int(now.indexOf(u"+"_s)), 8);
    EXPECT_EQ(told, QStringList{u"بخش انتخاب شده صحيح نمي باشد"_s});
    // A selection whose second token is not there in full leaves both memos as they were.
    editor->deleteAll();
    editor->load(u"result:={10001}+12"_s);
    told.clear();
    // "result:={10001}" is 15 characters long, so offset 15 with length 2 covers "+1" and cuts the
    // number 12 in half.
    editor->deleteSelection(true, 15, 2);
    EXPECT_EQ(told, QStringList{u"بخش انتخابي  کامل نيست"_s});
    EXPECT_EQ(editor->scriptText(), u"result:={10001}+12"_s);
    EXPECT_EQ(editor->persianText(), u"نتيجه={حقوق}+12"_s);
    editor->deleteAll();
    EXPECT_TRUE(editor->scriptText().isEmpty());
    // Deleting everything also resets the controls, so that a new condition can be started.
    EXPECT_TRUE(editor->controls().ifElse);
    EXPECT_EQ(editor->controls().ifElseCaption, u"اگر و در غير اينصورت "_s);
    EXPECT_FALSE(editor->controls().confirmFormula);
}

TEST_F(FormulaEditorLogicTest, AnIfElseFormulaOnAListAgentAndAnElement)
{
    // On an empty formula this opens the condition page, and the formula memos stay off until the
    // condition is confirmed or cancelled.
    editor->startIfElse();
    EXPECT_TRUE(editor->flagshart);
    EXPECT_TRUE(editor->controls().conditionPage);
    EXPECT_FALSE(editor->controls().formulaMemos);
    // A list agent: only "=" and "<>", then one of its values.
    editor->insertAgent(kJob);
    // With an agent in place the builder waits for an operator, so the agent groups are switched
    // off meanwhile.
    EXPECT_TRUE(editor->flagAddChar);
    EXPECT_TRUE(editor->controls().operatorGroup);
    EXPECT_FALSE(editor->controls().agentGroups);
    editor->chooseOperator(Comparison::Greater);
    EXPECT_EQ(told.last(), u"براي اين عامل فقط از عملگر = و <> مي توانيد استفاده کنيد"_s);
    editor->chooseOperator(Comparison::Equal);
    EXPECT_TRUE(editor->controls().valueList);
    EXPECT_FALSE(editor->controls().yesNo);
    editor->addConditionValue(u"فروشنده"_s);
    EXPECT_EQ(editor->ShartEnglish(), u"if({00006}='فروشنده')"_s);
    EXPECT_TRUE(editor->controls().andOr);
    EXPECT_FALSE(editor->controls().confirmCondition);
    // The test reports a small program through the message callback, with the agent replaced by a
    // variable declared as a string because it is compared with a quoted value. Only a passed test
    // switches the confirm control on.
    ASSERT_TRUE(editor->testCondition());
    EXPECT_TRUE(told.contains(u"var\r\nb:string;\r\na:integer;\r\nbegin\r\nif(b='فروشنده') THEN\r\nend."_s));
    EXPECT_TRUE(editor->controls().confirmCondition);
    editor->confirmCondition();
    EXPECT_FALSE(editor->flagshart);
    EXPECT_EQ(editor->scriptText(), u"if({00006}='فروشنده')then\r\nresult:="_s);
    EXPECT_TRUE(editor->controls().ifElse);
    EXPECT_EQ(editor->controls().ifElseCaption, u"در غير اينصورت"_s);
    editor->insertAgent(kWage);
    // The formula now has an "if" without an else, so the same call adds the else part instead of
    // opening another condition, and the next agent lands behind its "result:=".
    editor->startIfElse();
    editor->insertAgent(kBase);
    EXPECT_EQ(editor->scriptText(),
              u"if({00006}='فروشنده')then\r\nresult:={10001}\r\nelse\r\nresult:={00001}"_s);
    EXPECT_EQ(editor->persianText(),
              u"اگر({نوع شغل}برابر است با'فروشنده')بنابراين\r\nنتيجه={حقوق}\r\nوگرنه\r\nنتيجه={حقوق پايه}"_s);
    EXPECT_FALSE(editor->controls().confirmFormula) << "only a tested formula is confirmed";
    ASSERT_TRUE(editor->testFormula());
    EXPECT_TRUE(editor->controls().confirmFormula);
    EXPECT_FALSE(editor->controls().agentGroups);
}

TEST_F(FormulaEditorLogicTest, TheConditionBuilderOffersWhatMayFollow)
{
    editor->startIfElseIf();
    // With an empty condition only "=" is taken, and it only closes the group.
    editor->chooseOperator(Comparison::Less);
    EXPECT_EQ(told.last(), u"روي چه عاملي تمايل داريد شرط قرار دهيد؟"_s);
    editor->insertAgent(kWage);
    editor->chooseOperator(Comparison::Greater);
    EXPECT_FALSE(editor->controls().yesNo) << "yes and no only after = or <>";
    EXPECT_TRUE(editor->controls().numberBox);
    editor->addConditionNumber(u"5"_s);
    EXPECT_EQ(editor->ShartEnglish(), u"if({10001}>5)"_s);
    // "and" goes on on a new line with an opening parenthesis.
    editor->addAndOr(true);
    EXPECT_EQ(editor->ShartEnglish(), u"if({10001}>5)and\r\n("_s);
    editor->insertAgent(kRent);
    editor->chooseOperator(Comparison::NotEqual);
    EXPECT_TRUE(editor->controls().yesNo);
    editor->addYesNo(false);
    EXPECT_EQ(editor->ShartEnglish(), u"if({10001}>5)and\r\n({10002}<>false)"_s);
    // "و" deleted and put back: no second line break or parenthesis.
    const QString text = editor->conditionText();
    // The search is for ")و" because the letter also occurs inside {حقوق}; adding 1 then skips the
    // parenthesis, so that just the connecting word is selected.
    editor->deleteConditionElement(int(text.indexOf(u")و"_s)) + 1, 1);
    // The editor remembers the gap. The next addAndOr() fills it and clears the flag, instead of
    // starting another comparison at the end.
    EXPECT_TRUE(editor->DelOrAnd);
    EXPECT_EQ(editor->ShartEnglish(), u"if({10001}>5)\r\n({10002}<>false)"_s);
    EXPECT_TRUE(editor->controls().andOr);
    editor->addAndOr(false);
    EXPECT_EQ(editor->ShartEnglish(), u"if({10001}>5)or\r\n({10002}<>false)"_s);
    EXPECT_FALSE(editor->DelOrAnd);
    EXPECT_EQ(editor->conditionCaret, 0);
    // Two elements at once are not deleted.
    editor->deleteConditionElement(0, int(editor->conditionText().size()));
    EXPECT_EQ(told.last(), u"فقط يک عنصر را براي حذف انتخاب کنيد"_s);
    // A pay element is a number: the test refuses comparing it with yes or no.
    EXPECT_FALSE(editor->testCondition());
    EXPECT_EQ(told.last(), u"شرط معتبر نمي باشد"_s);
    // The condition's parentheses need one more comparison than and/or.
    const QString whole = editor->conditionText();
    // The selection reaches from the first parenthesis to the end and holds two comparisons joined
    // by one "or", so the counts fit and an outer pair is put around them.
    editor->parenthesiseCondition(int(whole.indexOf(u"(")), int(whole.size() - whole.indexOf(u"(")));
    EXPECT_EQ(editor->ShartEnglish(), u"if(({10001}>5)or\r\n({10002}<>false))"_s);
    // Confirming in a non-empty formula starts the condition on a new line.
    editor->cancelCondition();
    EXPECT_EQ(editor->shartcount, 0);
    EXPECT_TRUE(editor->conditionText().isEmpty());
    editor->insertAgent(kWage);
    editor->deleteAll();
    editor->startIfElseIf();
    compare(kWage, Comparison::Greater, u"5"_s);
    // No testCondition() comes before this: the test governs the confirm control, and the method
    // itself does not ask for it.
    editor->confirmCondition();
    editor->insertAgent(kBase);
    EXPECT_TRUE(editor->controls().ifElseIf);
    // The formula already has a condition, so confirming this one puts "else" and a line break
    // before its "if".
    editor->startIfElseIf();
    compare(kWage, Comparison::LessEqual, u"1"_s);
    editor->confirmCondition();
    editor->insertNumber(u"3"_s);
    EXPECT_EQ(editor->scriptText(),
              u"if({10001}>5)then\r\nresult:={00001}\r\nelse\r\nif({10001}<=1)then\r\nresult:=3"_s);
    EXPECT_TRUE(editor->testFormula());
}

TEST_F(FormulaEditorLogicTest, AFormulaElementUsingTheEditedOneIsRefused)
{
    // Set after SetUp(), this still takes effect because the callback reads the member at the time
    // of the call.
    usesEdited = true;
    editor->insertAgent(kRent);
    // The refusal comes before anything is written, so not even "result:=" is left behind.
    EXPECT_TRUE(editor->scriptText().isEmpty());
    EXPECT_EQ(
        told.last(),
        u"در فرمول عامل حق مسکن از عامل در حال ويرايش استفاده شده است \r\nنمي توانيد از آن استفاده کنيد"_s);
    // A fixed element and a system agent are never refused.
    editor->insertAgent(kWage);
    editor->insertAgent(kBase);
    EXPECT_EQ(editor->scriptText(), u"result:={10001}{00001}"_s);
}

} // namespace
