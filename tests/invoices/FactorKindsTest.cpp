// The invoice kinds' rows that follow from which way a kind's goods go and who its party is, for the
// items the invoice form's own tests do not read: the kind menu's entries, the note the invoice loads from,
// who the party's name goes to, the drafts' kind code, the averaging of due dates, and the number
// statement's tables.

#include "invoices/FactorKinds.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

TEST(FactorKindsTest, RowsFollowFromTheKindsDirectionAndParty)
{
    struct Case {
        Type_Factors kind;
        QString menuItem, loadFromNote;
        bool nameToReceiver;
        QString code;
        bool averaging;
        QString table, number;
    };
    const QString fromIssueNotes = u"فراخواني اطلاعات فاکتور از حواله هاي ثبت شده"_s;
    const QString fromReceipts = u"فراخواني اطلاعات فاکتور از رسيد هاي ثبت شده"_s;
    const Case cases[] = {
        {F_Fo, u"فاکتور فروش"_s, fromIssueNotes, true, u"1"_s, true, u"FROM H_FO"_s, u"MAX(NuFO)"_s},
        {F_KH, u"فاکتور خريد"_s, fromReceipts, false, u"0"_s, true, u"FROM H_KH"_s, u"MAX(NuKH)"_s},
        {F_BFO, u"فاکتور برگشت از فروش"_s, fromReceipts, false, u"2"_s, false, u"FROM H_BFO"_s,
         u"MAX(NuBFO)"_s},
        {F_BKH, u"فاکتور برگشت از خريد"_s, fromIssueNotes, true, u"3"_s, false, u"FROM H_BKH"_s,
         u"MAX(NuBKH)"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const invoices::FactorKindInfo& k = invoices::factorKind(c.kind);
        EXPECT_EQ(k.kind, c.kind);
        EXPECT_EQ(QString::fromUtf8(k.menuItem), c.menuItem);
        EXPECT_EQ(QString::fromUtf8(k.loadFromNoteCaption), c.loadFromNote);
        EXPECT_EQ(k.nameToReceiver, c.nameToReceiver);
        EXPECT_EQ(QString::fromLatin1(k.saveKindArg), c.code);
        EXPECT_EQ(k.dueDateAveraging, c.averaging);
        const QString number = QString::fromUtf8(k.numberStatement);
        EXPECT_TRUE(number.contains(c.table)) << number.toStdString();
        EXPECT_TRUE(number.contains(c.number)) << number.toStdString();
        EXPECT_TRUE(number.contains(u"D_Type = '"_s + c.code + u"'"_s)) << number.toStdString();
        EXPECT_EQ(invoices::IsReturnKind(c.kind), !c.averaging);
    }
}

} // namespace
