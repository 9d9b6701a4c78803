#pragma once

// Routines many business forms share: the checks that the company's default accounts are set, lookups
// of goods and accounts, the list-filter pattern (GeneralUnit.cpp), and line prices, taxes, duties,
// profits and unit values (GeneralUnit_Prices.cpp). Every routine works on the year connection
// FDM1->MSConnection1 with a scratch query of its own and keeps no state between calls. Database
// errors reach the caller unless a routine says otherwise.

#include "DocumentKinds.h"
#include "TMSDataSet.h"

#include "base/Currency.h"

#include <QString>
#include <QVariant>
#include <QVector>

// Default-account checks: true when every account the documents need is set; otherwise the message is
// shown and the answer is false.
bool CheckFactorAccounts();
bool CheckMoneyAccounts();
bool CheckPersonnelAccounts();
bool CheckServiceFactorAccounts();
bool CheckInternalUseAccount();
bool CheckWasteAccount();
bool CheckShortageAccount();
// Kind 0 cash, 1 term cheques (their accounts are checked); 2, 3, 4 need none. Any other kind (a list
// with nothing chosen gives -1) is refused without a message: there is nothing to receive or pay.
bool CheckVajhAccounts(int kind);

// The message of a missing AutoHesab role, for the role's Persian name.
QString MissingRoleAccountMessage(const QString& roleName);

// uspLockUpKala: true with the item's code when an item of the warehouse matches the search text.
bool LookUpKalaCode(const QString& aCode, const QString& searchText, QString& kCode);
// The account's trimmed name; empty for an unknown code or a NULL name.
QString GetAccName(const QString& accCode);
// An item's tracking flags; when the flag is off and `showMessage` is set, the user is told so.
bool KalaHasModel(const QString& kCode, bool showMessage);
bool KalaHasExpDate(const QString& kCode, bool showMessage);
bool KalaHasSerial(const QString& kCode, bool showMessage);
// True when the voucher is finalised (or its flag is NULL); false when no voucher has the number.
bool IsSanadFixed(int sanadNum);

struct LinkNumberRef {
    QString refNu;
    QString refShDate;
    QString refNote;
    QString taxRef;
};
// The reference of a link row; all empty when there is none.
LinkNumberRef ReadLinkNumber(qint64 linkId);
// The part of a stored tax reference after its first ';' (the whole text without one).
QString TaxRefPart(const QString& storedTaxRef);

QVariant NullToDefault(const QVariant& value, const QVariant& defaultValue);
QString PadLeftChar(const QString& text, QChar c, int width);
// Appends tag, the value's length in three digits and the value to `request`; answers the whole text.
QString AppendTaggedField(QString& request, const QString& tag, const QString& value);
// The wildcard pattern of the list filters: "*text*", or with '+' or '-' each word followed by '*'.
QString MakeFilterPattern(const QString& searchText);
// Deletes the files of TempFolder; each file that stays is reported; false when any stayed.
bool DeleteTempFiles();

// --- Prices, taxes and line values -------------------------------------------------------------------

struct TaxDuty {
    Currency tax;
    Currency duty;
    friend bool operator==(const TaxDuty&, const TaxDuty&) = default;
};

// The arithmetic of the tax routines, on rates in percent: base = quantity x price - discount (to the
// ten-thousandth; the service-group form truncates it to a whole amount first), tax and duty = base x
// rate / 100 truncated to a whole amount, both 0 when the tax rate is 0.
TaxDuty ComputeTaxDuty(double taxRate, double dutyRate, Currency discount, Currency unitPrice,
                       double quantity, bool wholeBase);
// (quantity x price rounded to a whole amount) - quantity x last purchase price - (discount + second
// discount); 0 when there is no last purchase price above 0.
Currency ComputeLineProfit(Currency lastPurchasePrice, Currency secondDiscount, Currency discount,
                           Currency unitPrice, double quantity);
// The unit value of a quantity valued at `value`: value / quantity to a whole amount (halves to even)
// when the value is above 0, else the value itself.
Currency ComputeUnitValue(Currency value, double quantity);

TaxDuty CalcKalaTaxDuty(const QString& kCode, Currency discount, Currency unitPrice, double quantity);
TaxDuty CalcGroupTaxDuty(const QString& ksCode, Currency discount, Currency unitPrice, double quantity);
// `date` as "yyyy-mm-dd hh:mm:ss" or a Solar "yyyy/mm/dd", as the purchase procedure takes it.
Currency CalcLineProfit(const QString& kCode, Currency secondDiscount, Currency discount, const QString& date,
                        Currency unitPrice, double quantity);
// Usp_KalaRate; any failure gives 0.
Currency GetKalaRate(const QString& kCode, const QString& partyAccount, Type_Factors kind);
Currency GetKalaRateByKind(const QString& kCode, const QString& partyAccount, Type_Draft kind);
// CalcPriceForGuy: the party's price, 0 when none; a server error is shown and gives 0.
Currency GetPriceForGuy(const QString& guyCode, const QString& kCode);
Currency CalcTilleryDiscount(const QString& kCode, Currency unitPrice, double quantity);
Currency GetKalaUnitValue(const QString& kCode, double quantity);

struct KalaInAnbar {
    QString name;
    double mojodi = 0;
    double nuInBox = 0;
    QVariant thickness;
    Currency purchasePrice;
    Currency salePrice;
    Currency rate;
    QVariant ctrl; // stock control of the item in that warehouse; null when it has no rule
    bool serial = false, expiry = false, point = false, model = false, dimension = false;
};
// The item in a warehouse (active items only); false when it has no stock row there.
bool GetKalaInAnbar(const QString& aCode, const QString& kCode, const QString& partyAccount,
                    Type_Factors kind, KalaInAnbar& out);

// One line of a document being priced: the invoice forms hand their lines over and take the prices back.
struct PriceLine {
    QString K_Code;
    Currency Price;
};
// Prices every line by the party's price, then the edition's or the company's price source.
void SetLinePrices(QVector<PriceLine>& lines, const QString& guyCode, const QString& priceFieldName,
                   bool useGuyPrice);

// Writes the seven list prices through UpdateKPriceByOne, keeps the old ones in the price history and
// records the user's activity; false when something failed (logged) or the update was refused (shown).
bool UpdateKalaPrices(const QString& kCode, Currency prKh, Currency prFo, Currency prRe, Currency f2,
                      Currency f3, Currency f4, Currency f5);

// Rewrites K_Tax and K_Duty, or K_Profit, of the goods lines of a temporary invoice.
void RecalcTmpFactorTax(qint64 id);
void RecalcTmpFactorProfit(qint64 id);

// --- Visitor wage and the tax-submission check (GeneralUnit_Wage.cpp) ---------------------------------

// The step rates of a wage kind: rate j for an amount up to threshold j.
struct WageSteps {
    Currency ST[10];
    double PP[10] = {};
};
// The step rate of an amount: the first step whose threshold is not below it; a step with no next
// threshold (0) covers every amount above it; above a tenth threshold the tenth rate.
double StepRateOf(const WageSteps& steps, Currency amount);
// The wage of an invoice-decided kind (base 'F') by its shape ('D' percent of the amount, 'P' a fixed
// amount) and kind ('Y' the one rate, 'P' the step rate), rounded to a whole amount, halves to even; 0 for
// any other combination.
Currency InvoiceWageOf(QChar shape, QChar kind, Currency amount, double oneRate, double stepRate);
// The wage of the visitor on the temporary invoice `tmpId` dated `invoiceDate` (Solar): 0 when the visitor
// has no wage kind; else `description` becomes "محاسبه كارمزد مربوطه". A goods-decided kind is computed by
// CalcVisitPrice;1 (its failures are shown and give 0).
Currency CalcVisitorWage(qint64 tmpId, const QString& visitorCode, const QString& invoiceDate,
                         QString& description);

// The result record of the tax-submission check: seven entries of a title and a detail.
struct TaxCheckEntry {
    QString title;
    QString detail;
};
enum TaxCheckEntryIndex {
    TaxNoReference = 0,
    TaxNoPartyKind = 1,
    TaxNoEconomicCode = 2,
    TaxNoGoodsId = 3,
    TaxAmountMismatch = 4,
    TaxNoUnitId = 5,
    TaxReceiptSharedWithAnother = 6,
};
struct TaxSendCheck {
    TaxCheckEntry entries[7];
};
// Whether the issued invoice `number` of `kind` ("FO" sale, "BFO" sales return, "RE" counter sale) may
// be sent to the tax service: 1 yes, 0 no with the reasons in `result` (cleared first). `checkParty` 1
// checks the party's kind and economic code. For a sales return `refNumber` must be given and becomes the
// reference of its link. An invoice without lines (or none of that number) may not be sent.
int CheckFactorForTaxSend(const QString& number, const QString& kind, int checkParty, QString& refNumber,
                          TaxSendCheck& result);
// The refusal of an invoice the check did not pass: "بعضی از کالاها ... دارای ایراد می باشد " and, a line
// each, every reason found, its title (the field at fault) and its detail (the goods' codes, or why).
QString TaxSendRefusalText(const TaxSendCheck& check);
