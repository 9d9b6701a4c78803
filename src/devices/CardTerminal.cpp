/*
 * Takes a card payment for a bank account to the terminal bound to it and reports the outcome.
 * SendToCardTerminal checks the account and the amount, reads the binding from the year database
 * and hands it to DispatchCardPayment, which picks the driver and pays. CardTerminalBound follows
 * the same path up to the binding and answers whether a purchase could be sent, without creating a
 * driver. Forms reach both through operations registered by name. Wherever no terminal applies, a
 * default outcome is returned instead of an error.
 */
#include "CardTerminal.h"

#include "JsonTerminal.h"
#include "ProviderTerminals.h"
#include "TaggedTextTerminal.h"

#include "core/data/PosStation.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM_Tillery.h"
#include "core/ui/FormRegistry.h"
#include "server/engine/Connection.h"

using namespace Qt::Literals::StringLiterals;

namespace devices
{

QString TerminalSendErrorText()
{
    return u"خطا در ارسال داده جهت دستگاه POS\r\n"_s;
}

const QList<TerminalKind>& TerminalKinds()
{
    // The last two texts are the refusals for COM and USB links; a null COM text means COM is
    // accepted. The true or false before them says whether the link kind is looked at at all, and
    // the number is the port used when the binding has none. The list is static because
    // FindTerminalKind hands out pointers into it.
    static const QList<TerminalKind> kinds{
        {"MT", "ملت", 0, true, "برای دستگاه ملت ارتباط COM پشتیبانی نمی گردد",
         "برای دستگاه ملت ارتباط USB پشتیبانی نمی گردد"},
        {"PA", "پارسیان", 1010, true, nullptr, "برای دستگاه تجارت پارسیان ارتباط USB پشتیبانی نمی گردد"},
        {"CT", "شهر", 0, true, "برای دستگاه شهر ارتباط COM پشتیبانی نمی گردد",
         "برای دستگاه شهر ارتباط USB پشتیبانی نمی گردد"},
        {"AP", "آسان پرداخت", 17000, true, "برای دستگاه آسان پرداخت ارتباط COM پشتیبانی نمی گردد",
         "برای دستگاه آسان پرداخت ارتباط USB پشتیبانی نمی گردد"},
        {"MI", "بانک ملت - پروتکل 3", 1024, false, nullptr, nullptr},
        {"SA", "ایران کیش", 0, false, nullptr, nullptr},
        {"SK", "", 0, false, nullptr, nullptr},
        {"SP", "پرداخت الکترونیک سپهر", 8020, false, nullptr, nullptr},
        {"SM", "بانک سداد - ملی", 8888, false, nullptr, nullptr},
    };
    return kinds;
}

const TerminalKind* FindTerminalKind(const QString& code)
{
    // The match is exact and case-sensitive; null means the kind is not listed.
    for (const TerminalKind& k : TerminalKinds())
        if (code == QLatin1String(k.code))
            return &k;
    return nullptr;
}

bool IsBankAccount(engine::Connection& year, const QString& accountCode)
{
    return year.scalar(uR"sql(SELECT COUNT(*) FROM Bank_Acc WHERE Acc_Code = :A)sql"_s,
                       {{u"A"_s, accountCode}})
               .toInt() > 0;
}

std::optional<TerminalBinding> ReadTerminalBinding(engine::Connection& year, const QString& edition,
                                                   const QString& stationCode, const QString& accountCode)
{
    // The edition decides where the binding lives: on the account's bank for TILLERY, per station
    // and account for VXPOS. Any other edition leaves the rows empty and so has no binding.
    const QString e = edition.toUpper();
    engine::ResultSet rows;
    if (e == u"TILLERY") {
        // The constant 0 stands in the port's column, so this edition always gets the kind's
        // default port. An inactive binding is still returned, with active false.
        rows = year.query(uR"sql(
            SELECT B.TB_Pos2PcKind, B.TB_Pos2PCPortKind, B.TB_Pos2PCAddr, 0, B.TB_IsPos2PCActive
            FROM Bank_Acc A JOIN Bank B ON B.B_Code = A.B_Code
            WHERE A.Acc_Code = :A AND B.TB_Pos2PCAddr IS NOT NULL)sql"_s,
                          {{u"A"_s, accountCode}});
    } else if (e == u"VXPOS") {
        // Only active rows count, and if several match, the lowest Chp2p_rID wins.
        rows = year.query(uR"sql(
            SELECT P2P_Kind, P2P_PortKind, P2P_PortID, P2P_BaudRate, P2P_IsActive
            FROM Cash_P2P
            WHERE Ch_Code = :C AND B_AccCode = :A AND P2P_IsActive = 1
            ORDER BY Chp2p_rID)sql"_s,
                          {{u"C"_s, stationCode}, {u"A"_s, accountCode}});
    }
    if (rows.isEmpty())
        return std::nullopt;
    const engine::Row& r = rows.rows.first();
    TerminalBinding b;
    // Trimmed because the kind is later compared exactly with the listed codes.
    b.kind = r[0].toString().trimmed();
    b.link = r[1].toString().trimmed();
    b.address = r[2].toString().trimmed();
    b.port = r[3].isNull() ? 0 : r[3].toInt(); // null or 0: the kind's default
    b.active = r[4].toInt() != 0;
    return b;
}

QString CardAmountRefusal(Currency amount)
{
    // The amount must be greater than one unit; exactly one is refused too.
    if (amount > Currency::fromUnits(1))
        return {};
    return u"مبلغ مورد نظر کمتر از مبالغ مورد قبول در دستگاه POS می باشد"_s;
}

namespace
{

TerminalDriverFactory& driverFactory()
{
    // Built on first use, so it can be set or read whatever the order of static initialisation.
    static TerminalDriverFactory factory;
    return factory;
}

} // namespace

void setTerminalDriverFactory(TerminalDriverFactory factory)
{
    driverFactory() = std::move(factory);
}

std::unique_ptr<TerminalDriver> MakeTerminalDriver(const QString& kind)
{
    // A factory that has been set answers for every kind; the built-in drivers are used only while
    // it is empty.
    if (driverFactory())
        return driverFactory()(kind);
    if (kind == u"PA")
        return MakeTaggedTextDriver();
    if (kind == u"MI")
        return MakeJsonTerminalDriver();
    return MakeProviderDriver(kind);
}

QVariantMap TerminalOutcomeMap(const TerminalOutcome& o)
{
    return {{u"message"_s, o.message},
            {u"tick"_s, o.tick},
            {u"sent"_s, o.sent},
            {u"approved"_s, o.approved},
            {u"answer"_s, o.answer}};
}

QString TerminalAnswerText(const QList<std::pair<QString, QString>>& fields)
{
    QStringList parts;
    // The pair is copied, so stripping the separators leaves the caller's list untouched. A value
    // "12;3=4" named "Amount" becomes "Amount=1234", which keeps the text splittable at ';' and
    // '='.
    for (auto [name, value] : fields) {
        value.remove(u';');
        value.remove(u'=');
        parts << name + u'=' + value;
    }
    return parts.join(u';');
}

bool BindingTakesPurchases(const std::optional<TerminalBinding>& binding)
{
    // These tests mirror those of DispatchCardPayment and must change together with them, or a
    // form would offer a terminal that then takes no payment. SK is left out because nothing is
    // sent for it.
    if (!binding || !binding->active)
        return false;
    const TerminalKind* kind = FindTerminalKind(binding->kind);
    if (!kind || binding->kind == u"SK")
        return false;
    if (!kind->readsLink)
        return true;
    const QChar link = binding->link.isEmpty() ? QChar() : binding->link.at(0);
    // With a 'C' link PA passes, as it has no COM refusal, while MT does not.
    if (link == u'C')
        return !kind->refusedCom;
    return link == u'L';
}

TerminalOutcome DispatchCardPayment(const std::optional<TerminalBinding>& binding, Currency amount,
                                    const IranKishSettings& irKish)
{
    if (!binding || !binding->active)
        return {};
    const TerminalKind* kind = FindTerminalKind(binding->kind);
    if (!kind)
        return {};
    // An empty link text is an unlisted link kind.
    const QChar link = binding->link.isEmpty() ? QChar() : binding->link.at(0);
    // The refusals come before any driver is made, so the user gets a message and no connection is
    // tried. A link that is neither 'C', 'U' nor 'L' ends quietly; kinds that do not read the link
    // skip all of this.
    if (kind->readsLink) {
        if (link == u'C' && kind->refusedCom)
            return {QString::fromUtf8(kind->refusedCom), false};
        if (link == u'U')
            return {QString::fromUtf8(kind->refusedUsb), false};
        if (link != u'C' && link != u'L')
            return {};
    }
    TerminalPurchase p;
    p.link = link;
    p.linkText = binding->link;
    p.address = binding->address;
    // For AP a binding port of 0 becomes 17000, while 5000 stays 5000.
    p.port = binding->port == 0 ? kind->defaultPort : binding->port;
    p.amount = amount.toString();
    p.irKish = irKish;
    std::unique_ptr<TerminalDriver> driver = MakeTerminalDriver(binding->kind);
    // No driver for this kind counts as no terminal.
    if (!driver)
        return {};
    TerminalOutcome outcome = driver->pay(p);
    // Kind SK puts nothing to a terminal.
    outcome.sent = binding->kind != u"SK";
    // An approval counts only for a purchase that was sent, whatever the driver reported.
    outcome.approved = outcome.sent && outcome.approved;
    return outcome;
}

TerminalOutcome SendToCardTerminal(const QString& accountCode, Currency amount)
{
    if (!FDM1)
        return {};
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    // Tested before the amount, so a small amount on an account that is no bank account brings no
    // refusal message.
    if (!IsBankAccount(year, accountCode))
        return {};
    if (const QString refusal = CardAmountRefusal(amount); !refusal.isEmpty())
        return {refusal};
    IranKishSettings irKish;
    // Without FDM_Tillery the settings keep their defaults.
    if (FDM_Tillery)
        irKish = {FDM_Tillery->IRKishSerialNu, FDM_Tillery->IRKishAcceptorID, FDM_Tillery->IRKishTerminalID};
    return DispatchCardPayment(ReadTerminalBinding(year, EditionName, ThisPosStationCode, accountCode),
                               amount, irKish);
}

bool CardTerminalBound(const QString& accountCode)
{
    if (!FDM1)
        return false;
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    return IsBankAccount(year, accountCode) &&
           BindingTakesPurchases(ReadTerminalBinding(year, EditionName, ThisPosStationCode, accountCode));
}

void registerCardTerminalOperations()
{
    // Expects the account code, then the amount as a Currency; with fewer arguments the answer is
    // an empty map, without the keys of TerminalOutcomeMap.
    RegisterFormOperation(QString::fromUtf16(kSendToCardTerminalOperation), [](const QVariantList& args) {
        if (args.size() < 2)
            return QVariant(QVariantMap());
        return QVariant(
            TerminalOutcomeMap(SendToCardTerminal(args.at(0).toString(), args.at(1).value<Currency>())));
    });
    RegisterFormOperation(QString::fromUtf16(kCardTerminalBoundOperation), [](const QVariantList& args) {
        // A call without an account code answers false.
        return QVariant(!args.isEmpty() && CardTerminalBound(args.at(0).toString()));
    });
}

} // namespace devices
