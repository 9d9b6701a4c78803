/*
 * Sets the taxes and the discount of a temporary invoice through server procedures. The tax call
 * runs on the caller's engine connection and lets errors through; the discount call turns errors
 * and refusals into text for the user.
 */
#include "TmpInvoiceTaxes.h"

#include "server/invoices/TmpInvoiceChoices.h"

using namespace Qt::Literals::StringLiterals;

bool RecomputeTmpTaxes(engine::Connection& db, qint64 tmpId, bool taxed)
{
    // Set_TmpFactorTax answers 1 when it set the lines, -1 when the header is gone.
    return db.call(u"Set_TmpFactorTax;1"_s, {{u"Id"_s, tmpId}, {u"Taxed"_s, taxed ? 1 : 0}}).returnValue == 1;
}

Refusals<> TmpInvoiceDiscountRefusals()
{
    return {{{server::invoices::TmpChoiceNegativeDiscount, u"مبلغ تخفيف فاکتور صحيح نمي باشد"_s},
             {server::invoices::TmpChoiceDiscountAboveTotal, u"مبلغ تخفيف فاکتور از جمع فاکتور بيشتر است"_s}},
            DbInsertErrorText() + u"\r%1"_s,
            [](int code) { return code == server::invoices::TmpChoiceSet; }};
}

std::optional<QString> SetTmpInvoiceDiscount(const QString& form, qint64 tmpId, Currency amount,
                                             TMSConnection* connection)
{
    ServerCall call{form,
                    u"Set_TmpFactorDiscount;1"_s,
                    {{u"Id"_s, tmpId}, {u"Un_Takhfif"_s, QVariant::fromValue(amount)}},
                    [](const engine::EngineError& e) { return ServerErrorText(DbInsertErrorText(), e); }};
    call.connection = connection;
    const auto outcome = CallServer(call, TmpInvoiceDiscountRefusals());
    // No value means the discount was set. An empty text is still a failure, so callers must test
    // for the value, not for emptiness.
    if (outcome.succeeded())
        return std::nullopt;
    return outcome.text;
}
