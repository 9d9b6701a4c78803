/*
 * Keeps the values a signed-in cashier works with and finds out whether that cashier may go on in
 * the shift. CanWorkInShift is the central path: it rereads the store options, asks the server
 * with the shift, station and cashier codes held in the object, and turns a refusal into a status
 * and a message. Plain functions translate a capability text, a price level and a refusal code
 * without touching the object. The object and the global FDM_POS belong together: the destructor
 * clears the pointer when it points to the object being destroyed.
 */
#include "UDM_POS.h"

#include "core/data/ServerCall.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/ui/Dialogs.h"
#include "server/pos/CashierSignIn.h"

#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace
{
const QString kPosContextForm = u"TFDM_POS"_s;
} // namespace

TPosAccess PosAccessFromCapability(const QString& capability)
{
    // Items count from 1, characters from 0, and the size is tested before the character is read.
    // The text "101" grants CanSell (1) and CanChangePrice (3); items 4 to 12 lie past its end and
    // stay false. Items 2 and 8 are not read here.
    const auto ticked = [&capability](int item) {
        return capability.size() >= item && capability.at(item - 1) == u'1';
    };
    TPosAccess a;
    a.CanSell = ticked(1);
    a.CanChangePrice = ticked(3);
    a.CanGiveDiscount = ticked(4);
    a.CanSeeStock = ticked(5);
    a.CanTakeCheques = ticked(6);
    a.CanUseOtherCashBoxes = ticked(7);
    a.CanPrintInvoice = ticked(9);
    a.CanDeleteInvoice = ticked(10);
    a.CanEditInvoice = ticked(11);
    a.CanViewInvoices = ticked(12);
    return a;
}

QString PosPriceFieldFor(const QString& posFactorPrice)
{
    // " f3 " becomes "F3", and mid(1) adds its digit to give P_Fo3. An empty text matches no level
    // and ends at List_PrRe.
    const QString level = posFactorPrice.trimmed().toUpper();
    if (level == u"FO"_s)
        return u"List_PrFo"_s;
    for (const QString& f : {u"F2"_s, u"F3"_s, u"F4"_s, u"F5"_s})
        if (level == f)
            return u"P_Fo"_s + f.mid(1);
    return u"List_PrRe"_s;
}

QString CanWorkInShiftMessage(int status)
{
    switch (status) {
    case server::pos::ShiftClosedForCashier:
        return u"کاربر محترم :\r\nجهت شیفت کاری شما سند اختتام صادر شده است  و دیگر نمی توانید در این شیفت فعالیت نمایید\r\nلطفا جهت تحویل شیفت به سوپروایزر مراجعه نمائید."_s;
    case server::pos::ShiftHoursOver:
        return u"کاربر محترم :\r\nساعت کاری شیف شما به پایان رسیده است و دیگر نمی توانید در این شیفت فعالیت نمایید\r\nلطفا جهت تحویل شیفت به سوپروایزر مراجعه نمائید."_s;
    case server::pos::ShiftPreviousUnsettled:
        return u"کاربر محترم :\r\nشما می خواهید در شیفت جدید فعالیت نمایید\r\nاما اطلاعات وجوه دریافتی مربوط به شیفت قبل را وارد ننموده اید\r\nدر ابتدا باید اطلاعات مربوط به شیفت قبل خود را تکمیل نمایید."_s;
    case server::pos::ShiftHeadOfficeRestricts:
        return u"کاربر محترم :\r\nاز سمت مرکز بر روی عملکرد شما محدودیت ایجاد شده است \r\nتا زمان لغو این محدودیت شما نمی توانید از عملیات خرید و فروش و برگشتی استفاده نمایید"_s;
    // CanWorkInShift relies on this empty text to recognise a code it has no message for.
    default:
        return {};
    }
}

TFDM_POS::TFDM_POS(QObject* parent)
    : QObject(parent), TOptionStore(new TMSQuery(this)), TmpQuery(new TMSQuery(this))
{
    setObjectName(u"FDM_POS"_s);
    TOptionStore->setObjectName(u"TOptionStore"_s);
    TOptionStore->setSqlText(uR"sql(SELECT * FROM Options_Store ORDER BY R_ID LIMIT 1)sql"_s);
    TmpQuery->setObjectName(u"TmpQuery"_s);
    // The connection is given only here, so FDM1 has to exist with its connection before the
    // context is made.
    if (FDM1 && FDM1->MSConnection1) {
        TOptionStore->setConnection(FDM1->MSConnection1);
        TmpQuery->setConnection(FDM1->MSConnection1);
    }
}

TFDM_POS::~TFDM_POS()
{
    // Another instance may be the current context; its pointer is then left alone.
    if (FDM_POS == this)
        FDM_POS = nullptr;
}

void TFDM_POS::LoadStoreOptions()
{
    // Switched off before the query, so an error on opening it leaves these two false while the
    // others keep their earlier values.
    AutoGetCashierMoneyAfterCloseCash = false;
    SaveAnynomusGuysFactor = false;

    TOptionStore->close();
    TOptionStore->open();
    const TMSQuery& o = *TOptionStore;
    D_Sandogh = o.fieldByName(u"D_Sandogh"_s).asString().trimmed();
    D_Cheqe = o.fieldByName(u"D_cheqe"_s).asString().trimmed();
    D_Bon = o.fieldByName(u"D_Bon"_s).asString().trimmed();
    D_Credit = o.fieldByName(u"D_Credit"_s).asString().trimmed();
    CalcTaxIsEnable = o.fieldByName(u"CalcTaxIsEnable"_s).asBoolean();
    CoEnNameDispaly = o.fieldByName(u"CoEnNameDispaly"_s).asString();
    PrintTitleVisible = o.fieldByName(u"PrintTitleVisible"_s).asBoolean();
    IsMarketManActiveInStore = o.fieldByName(u"IsMarketManActiveInStore"_s).asBoolean();
    const FieldValue level = o.fieldByName(u"PosFactorPrice"_s);
    PosFactorPrice = level.isNull() ? u"RE"_s : level.asString().trimmed();
    PosPriceField = PosPriceFieldFor(PosFactorPrice);
    EnableF5 = o.fieldByName(u"EnableF5"_s).asBoolean();
    // Exactly "R": "r" and the other codes keep the same line.
    OnRepeatBarcode = o.fieldByName(u"OnRepeatBarcode"_s).asString() == u"R"_s;
    IsVisibleTouchOnPOS = o.fieldByName(u"IsVisibleTouchOnPOS"_s).asBoolean();
    P_ActionOnIllegalCreadit = o.fieldByName(u"P_ActionOnIllegalCreadit"_s).asString();
    AutoGetCashierMoneyAfterCloseCash = o.fieldByName(u"AutoGetCashierMoneyAfterCloseCash"_s).asBoolean();
    SaveAnynomusGuysFactor = o.fieldByName(u"SaveAnynomusGuysFactor"_s).asBoolean();
    TOptionStore->close();

    // The counter-sale edition keeps its default cash box and cheque account in its own options.
    if (EditionIs(u"TILLERY"_s)) {
        TmpQuery->close();
        TmpQuery->setSqlText(
            uR"sql(SELECT S_DefCode, CH_DefCode FROM Options_Tillery ORDER BY R_ID LIMIT 1)sql"_s);
        TmpQuery->open();
        D_Sandogh = TmpQuery->fieldByName(u"S_DefCode"_s).asString().trimmed();
        D_Cheqe = TmpQuery->fieldByName(u"CH_DefCode"_s).asString().trimmed();
        TmpQuery->close();
    }

    TmpQuery->close();
    TmpQuery->setSqlText(uR"sql(SELECT Oz_CntCode FROM Oz_Option ORDER BY R_ID LIMIT 1)sql"_s);
    TmpQuery->open();
    const QString headOffice =
        TmpQuery->isEmpty() ? QString() : TmpQuery->fieldByName(u"Oz_CntCode"_s).asString();
    TmpQuery->close();
    if (FDM1)
        FDM1->CntCodeInOutlet = headOffice;
}

bool TFDM_POS::CanWorkInShift(qint16& status, int& previousShift)
{
    LoadStoreOptions();
    const CallOutcome check = RunServerCallOrThrow(
        {kPosContextForm,
         u"Pos_CanWorkInShift;1"_s,
         {{u"PSh_ID"_s, PosShiftID}, {u"Ch_Code"_s, PosStationCode}, {u"Chr_Code"_s, PosCashierCode}}});
    // status and previousShift keep the caller's values here, so a false result alone doesn't
    // prove that they were filled.
    if (check.abandoned)
        return false; // nothing ran, and the user was told
    const QString serverTime = check.output(u"ServerTime"_s).toString();
    if (FDM2 && !serverTime.isEmpty())
        FDM2->ServerTime = serverTime;
    const int code = check.returnValue();
    if (code == server::pos::ShiftWorkAllowed)
        return true;
    // The outputs are set before the message or the exception. Answer -2, say, gives status -2,
    // leaves previousShift alone, shows the text and returns false.
    status = qint16(code);
    if (code == server::pos::ShiftPreviousUnsettled)
        previousShift = check.output(u"PrevShift"_s).toInt();
    const QString message = CanWorkInShiftMessage(code);
    if (!message.isEmpty())
        ShowInfoMessage(message);
    else
        throw std::runtime_error("unexpected answer of Pos_CanWorkInShift: " + std::to_string(code));
    return false;
}

void ClearCashierContext()
{
    // A null context is allowed, as delete ignores it. Pointers copied from FDM_POS earlier become
    // invalid here, and so do those to the two queries, which have the context as parent.
    delete FDM_POS;
    FDM_POS = nullptr;
}
