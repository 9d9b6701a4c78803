/*
 * Writes the commission of a temporary invoice in two steps: delete the invoice's rows from
 * TmpFKarmozd, then call the server procedure that adds the new one. Both steps use the same error
 * translation, so a breach of the unique index gets its own wording wherever it arises. The
 * functions report failure by showing a message and returning false, not by throwing the engine
 * error.
 */
#include "VisitorCommission.h"

#include "ServerCall.h"
#include "ServerErrors.h"

#include "base/ErrorLog.h"
#include "core/ui/Dialogs.h"
#include "server/engine/Connection.h"
#include "server/engine/EngineError.h"
#include "server/invoices/InvoiceCommission.h"

using namespace Qt::Literals::StringLiterals;

namespace
{

QString commissionErrorText(const engine::EngineError& e)
{
    // The index is recognised by its name in the error. An error without a native code shows "0",
    // so the message still ends in a code.
    if (ErrorNames(e, u"IX_TmpFKarmozd_Unique"_s))
        return CommissionTwiceText(e.nativeCode().isEmpty() ? u"0"_s : e.nativeCode());
    return OperationErrorText(e);
}

} // namespace

QString CommissionTwiceText(const QString& errorCode)
{
    return u"براي هر پرسنل فقط يکبار ميتوان کارمزد ايجاد نمود\n"_s + errorCode;
}

QString CommissionRefusedText()
{
    return u"خطا در اضافه کردن کارمزد مورد نظر به فاکتور"_s;
}

bool ClearVisitorCommission(const QString& form, engine::Connection& db, qint64 tmpId)
{
    try {
        // An invoice without commission rows deletes nothing and still counts as success, so the
        // first attempt passes through here like any later one.
        db.exec(uR"sql(DELETE FROM TmpFKarmozd WHERE H_Id = :Id)sql"_s, {{u"Id"_s, tmpId}});
    } catch (const engine::EngineError& e) {
        LogFormError(form, e);
        ShowInfoMessage(commissionErrorText(e));
        return false;
    }
    return true;
}

bool AddVisitorCommission(const QString& form, engine::Connection& db, qint64 tmpId,
                          const QString& visitorCode, qint64 agreeId, const QString& shape,
                          const QString& desc, Currency amount)
{
    // The invoice's rows go first, so a second attempt replaces the row rather than meeting the unique index.
    if (!ClearVisitorCommission(form, db, tmpId))
        return false;
    // Links the procedure's refusal code to the text for the user. This is the answer of a call
    // that ran but declined the row; engine errors go through commissionErrorText, which is passed
    // with the call.
    const Refusals<> refusals{
        {{server::invoices::TmpKarmozdRefused, CommissionRefusedText()}}, {}, [](int) { return true; }};
    // Currency is not a type QVariant has a constructor for, hence the explicit fromValue on the
    // price.
    const auto outcome = CallServer({form,
                                     u"N_TmpBill_Karmozd;1"_s,
                                     {{u"Tmp_Id"_s, tmpId},
                                      {u"V_Code"_s, visitorCode},
                                      {u"V_AgreeID"_s, agreeId},
                                      {u"K_Price"_s, QVariant::fromValue(amount)},
                                      {u"K_SanadDesc"_s, desc},
                                      {u"ShapeOfSabt"_s, shape}},
                                     commissionErrorText},
                                    refusals);
    if (!outcome.succeeded()) {
        // An outcome may carry no text; then no empty message box appears, but the caller still
        // gets false.
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    return true;
}
