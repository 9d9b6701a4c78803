#include "FactorKinds.h"

#include "server/engine/Numbering.h"

#include <QByteArray>
#include <QVariant>

#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace invoices
{

namespace
{

// What a kind is: which way its goods go and who its party is. A return is the kind whose goods go the
// other way from its party's trade (a sale's goods go out to a buyer, a sales return's come in from one);
// the rest of a kind's row follows from these and from the kind's own names, rights and colours.
struct FactorKindOwn {
    Type_Factors kind;
    bool goodsOut;       // the goods leave the outlet: sale, purchase return
    bool buyer;          // the party is a buyer: sale, sales return
    const char* trade;   // the kind's name in its captions
    const char* caption; // the form's caption
    const char* table;   // H_<table>, its number Nu<table>
    const char* code;    // the kind's code: the drafts' D_Type, the temporary invoice's kind argument
    int helpContext;
    AccessToAmaliat TAccess::*right;
    bool TAccess::*noteRight;
    bool TAccess::*agentRight;
    int CompanyOptions::*color;
    int CompanyOptions::*gridColor;
};

// In the order of Type_Factors.
const FactorKindOwn kFactorKindsOwn[] = {
    {F_Fo, true, true, "فروش", "ثبت فاکتور فروش", "FO", "1", 161011, &TAccess::F_FO_Access,
     &TAccess::User_CanSeeNote_InFo, &TAccess::User_CanSeeAnbarAgent_InFo, &CompanyOptions::F_Fo_Color,
     &CompanyOptions::F_Fo_GridColor},
    {F_KH, false, false, "خريد", "ثبت و صدور فاکتور خريد", "KH", "0", 161010, &TAccess::F_KH_Access,
     &TAccess::User_CanSeeNote_InKH, &TAccess::User_CanSeeAnbarAgent_InKH, &CompanyOptions::F_Kh_Color,
     &CompanyOptions::F_Kh_GridColor},
    {F_BFO, false, true, "برگشت از فروش", "ثبت و صدور فاکتور برگشت از فروش", "BFO", "2", 161014,
     &TAccess::F_BFO_Access, &TAccess::User_CanSeeNote_InBFO, &TAccess::User_CanSeeAnbarAgent_InBFO,
     &CompanyOptions::F_Bfo_Color, &CompanyOptions::F_Bfo_GridColor},
    {F_BKH, true, false, "برگشت از خريد", "ثبت و صدور فاکتور برگشت از خريد", "BKH", "3", 161013,
     &TAccess::F_BKH_Access, &TAccess::User_CanSeeNote_InBKH, &TAccess::User_CanSeeAnbarAgent_InBKH,
     &CompanyOptions::F_Bkh_Color, &CompanyOptions::F_Bkh_GridColor},
};
constexpr int kFactorKindCount = int(std::size(kFactorKindsOwn));

// The texts a row is made of, kept for the life of the program (the rows point into them).
struct FactorKindTexts {
    QByteArray kindLabel, menuItem, numberStatement;
};

FactorKindInfo derivedKind(const FactorKindOwn& own, FactorKindTexts& texts)
{
    const bool isReturn = own.goodsOut != own.buyer;
    const bool sale = own.goodsOut && own.buyer;
    const QByteArray trade(own.trade), table(own.table), code(own.code);
    texts.kindLabel = "ف." + trade;
    texts.menuItem = "فاکتور " + trade;
    // Program text only: the table and the code are this table's own.
    texts.numberStatement =
        "SELECT COALESCE(MAX(N), 0) + 1 AS NewNum FROM (SELECT MAX(Nu" + table + ") AS N FROM H_" + table +
        "\n         UNION ALL SELECT MAX(NuDelFactor) FROM H_Draft WHERE D_Kind = '4' AND "
        "D_Type = '" +
        code + "') X";
    return {.kind = own.kind,
            .caption = own.caption,
            .partyButton = own.buyer ? "انتخاب خريدار" : "انتخاب فروشنده",
            .kindLabel = texts.kindLabel.constData(),
            .menuItem = texts.menuItem.constData(),
            .numberStatement = texts.numberStatement.constData(),
            .helpContext = own.helpContext,
            // The party owes for goods it takes and is owed for goods it gives.
            .headingRole = own.goodsOut ? "Acc_Bedeh" : "Acc_Bestan",
            .nameToReceiver = own.goodsOut,
            .partyKindFilter = own.buyer ? 0 : 1,
            .saveKindArg = own.code,
            .right = own.right,
            .noteRight = own.noteRight,
            .agentRight = own.agentRight,
            .color = own.color,
            .gridColor = own.gridColor,
            .awardTab = sale,
            .proformaItems = !isReturn,
            .salesOrderItems = sale,
            .dueDateAveraging = !isReturn,
            .settlementIssue = sale,
            .lineDiscounts = !isReturn,
            .transportAgent = sale,
            .loadFromNoteCaption = own.goodsOut ? "فراخواني اطلاعات فاکتور از حواله هاي ثبت شده"
                                                : "فراخواني اطلاعات فاکتور از رسيد هاي ثبت شده"};
}

struct FactorKindTable {
    FactorKindTexts texts[kFactorKindCount];
    FactorKindInfo rows[kFactorKindCount];
    FactorKindTable()
    {
        for (int i = 0; i < kFactorKindCount; ++i)
            rows[i] = derivedKind(kFactorKindsOwn[i], texts[i]);
    }
};

} // namespace

const FactorKindInfo& factorKind(Type_Factors kind)
{
    static const FactorKindTable table;
    const int i = int(kind);
    return table.rows[i >= 0 && i < kFactorKindCount ? i : 0];
}

QString partyButtonWithShortcut(Type_Factors kind)
{
    return QString::fromUtf8(factorKind(kind).partyButton) + u"   Ctrl+F3"_s;
}

bool IsReturnKind(Type_Factors kind)
{
    return kind == F_BFO || kind == F_BKH;
}

PartyBalance BalanceOfTotals(Currency debit, Currency credit)
{
    if (debit < credit)
        return {u"بس"_s, credit - debit};
    if (debit > credit)
        return {u"بد"_s, debit - credit};
    return {QString(), Currency()};
}

PartyBalance BalanceAfterInvoice(const PartyBalance& before, Currency payable)
{
    Currency start;
    if (before.mark == u"بد")
        start = before.amount;
    else if (before.mark == u"بس")
        start = -before.amount;
    const Currency after = start + payable;
    if (after > Currency())
        return {u"بد"_s, after};
    if (after < Currency())
        return {u"بس"_s, -after};
    return {u" "_s, Currency()};
}

qint64 ProposedNumber(const QVariant& answer)
{
    bool ok = false;
    const qlonglong n = answer.toLongLong(&ok);
    if (!ok || n <= 0)
        return 1;
    return n > engine::kMaxDocumentNumber ? 0 : n;
}

QString NumbersRunOutText()
{
    return QStringLiteral("شماره فاکتور به بيشترين مقدار ممکن (%1) رسيده است\r"
                          "شماره اي را که هنوز استفاده نشده است وارد کنيد")
        .arg(engine::kMaxDocumentNumber);
}

} // namespace invoices
