// The salary formula check: the programs the editor's tests build, accepted or refused with the line and
// column of the fault, and the rewriting of agents and percentages before the check.

#include "base/SalaryFormula.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace salaryformula;

namespace
{

// Agent 6 has a value list; every other number is a plain one.
bool listAgent(int number)
{
    return number == 6;
}

struct ProgramCase {
    const char* formula; // the formula's script text, as the editor stores it
    bool accepted;
    int line =
        0; // of the refusal in the checked text: the formula starts on line 6, its agents one letter each
    int column = 0;
    const char* words = ""; // a piece of the message
};

TEST(SalaryFormulaCheck, TheFormulaTestOverATableOfPrograms)
{
    const ProgramCase cases[] = {
        {"result:={10001}", true},
        {"result:={10001}+{10002}*2", true},
        {"result:=({10001}%)", true},
        {"result:=-{10001} div 3 mod 2", true},
        {"result:=2.5*{10001}/7", true},
        {"if({00006}='کارگر')then\r\nresult:={10001}\r\nelse\r\nresult:=0", true},
        {"if({10001}>5)and\r\n({10002}<10)then\r\nresult:=1\r\nelse\r\nif({00006}<>'x')then\r\nresult:="
         "2\r\nelse\r\n"
         "result:=3",
         true},
        {"if(not({10001}=5))or({10002}>=1)xor({00003}<=2)then\r\nresult:=1", true},
        {"if(({10001}>5)=true)then\r\nresult:={10001}", true},
        {"Result := {10001}; RESULT := 1", true},
        {"", true},
        // A text agent compared with a number, and a text assigned to the result.
        {"if({00006}>5)then\r\nresult:=1", false, 6, 5, "سازگار"},
        {"result:={00006}", false, 6, 9, "سازگار"},
        {"result:={10001}>5", false, 6, 9, "سازگار"},
        // "and" binds tighter than the comparisons: "5 and a" is a number, then a second comparison.
        {"if {10001}>5 and {10002}<10 then\r\nresult:=1", false, 6, 13, "then"},
        {"if({10001}>5)then\r\nresult:=", false, 7, 9, "مقدار"},
        {"result:={10001}+", false, 6, 11, "مقدار"},
        {"result:={10001}+'x'", false, 6, 10, "سازگار"},
        {"if({10001})then\r\nresult:=1", false, 6, 3, "شرط"},
        {"result:=salary", false, 6, 9, "salary"},
        {"total:=1", false, 6, 1, "total"},
        {"if 1 = 1 = 1 then\r\nresult:=1", false, 6, 10, "then"},
        {"if({00006}='کارگر)then\r\nresult:=1", false, 6, 6, "کوتيشن"},
        {"result:={1000}", false, 6, 9, "نويسه"},
        {"result:=1;\r\nelse result:=2", false, 7, 1, "else"},
        {"result:=3 div 1.5", false, 6, 11, "سازگار"},
        {"result:=5.", false, 6, 10, "end"},
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE(c.formula);
        const CheckResult r = checkFormula(QString::fromUtf8(c.formula), listAgent);
        EXPECT_EQ(r.ok, c.accepted) << r.message.toStdString();
        if (c.accepted)
            continue;
        EXPECT_EQ(r.line, c.line) << r.message.toStdString();
        EXPECT_EQ(r.column, c.column) << r.message.toStdString();
        EXPECT_TRUE(r.message.startsWith(u"خطا در سطر %1 ستون %2: "_s.arg(c.line).arg(c.column)))
            << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.words))) << r.message.toStdString();
    }
}

TEST(SalaryFormulaCheck, TheConditionTestAndItsThen)
{
    const QString text = conditionTestText(u"if({10001}>5)"_s);
    EXPECT_TRUE(text.contains(u"if({10001}>5) THEN"_s));
    EXPECT_TRUE(checkIF(text, listAgent).contains(u"if(a>5) THEN"_s));
    EXPECT_TRUE(checkProgram(checkIF(text, listAgent)).ok);
    for (const char* refused : {"if {10001}>5 and {10002}<10", "if({00006}>5)", "if({10001}+1)"})
        EXPECT_FALSE(checkProgram(checkIF(conditionTestText(QString::fromUtf8(refused)), listAgent)).ok)
            << refused;
    EXPECT_TRUE(checkProgram(checkIF(conditionTestText(u"if({10001}>5) and ({10001}<10)"_s), listAgent)).ok);
}

TEST(SalaryFormulaCheck, AgentsBecomeTheirDeclaredNamesAndPercentsADivision)
{
    EXPECT_EQ(checkIF(u"result:=({10001}%)+{00006}+{10001}"_s, listAgent), u"result:=(a/100)+b+a"_s);
    // Only a whole code is an agent: a lone brace stays for the check to refuse.
    EXPECT_EQ(checkIF(u"{1000}+{x0001}"_s, listAgent), u"{1000}+{x0001}"_s);
    EXPECT_EQ(formulaTestText(u"result:=1"_s),
              u"var\r\na:integer;\r\nb:string;\r\nResult:Double;\r\nbegin\r\nresult:=1;\r\nend."_s);
    QString message;
    EXPECT_FALSE(IsAcceptedSalaryFormula(u"result:={00006}"_s, listAgent, &message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(IsAcceptedSalaryFormula(u"result:={00006}"_s, {}, &message)) << "no list: a number";
}

} // namespace
