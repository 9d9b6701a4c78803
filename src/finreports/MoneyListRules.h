#pragma once

// The rules of the instalment lists, the returned-cheques list and the money received and paid that need
// no form: the reminder SMS, the list's name filter, the cheque's place, the money report's choices and the
// arguments they give.

#include "base/Currency.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

namespace finreports
{

// One instalment as the reminder reads it.
struct GhestSmsRow {
    bool ticked = false;
    QVariant mobile; // NULL when the party has none
    QString name, date, number;
    Currency price;
};

// The reminder text: {GName} the party's name, {Tarikh} the due date as stored, {NuAction} the
// instalment's number, {Price} the amount in plain digits, {CoName} and {CoTel} after a carriage return;
// any other name nothing (names compared with their case).
QString FillGhestSmsText(const QString& smsTemplate, const GhestSmsRow& row, const QString& company,
                         const QString& tel);

struct SmsBatch {
    QStringList mobiles, texts;
};
// The ticked rows, in order, with a mobile that `mobileOk` accepts, each with its text.
SmsBatch GhestSmsBatch(const QVector<GhestSmsRow>& rows, const QString& smsTemplate, const QString& company,
                       const QString& tel, const std::function<bool(const QString&)>& mobileOk);

// Whether a party's name passes the list's name filter (the trimmed text; empty keeps every row).
bool GhestNameMatches(const QString& name, const QString& filter);

// A date box's trimmed text when it is a valid Solar date, else empty (a box left blank or half typed).
QString SolarTextOrEmpty(const QString& text);

// The returned cheque's place: "نزد صاحب چک" for "U", "نزد ما" for any other value.
QString ReturnedChequePlace(const QString& chrPlace);

// The money report's choices, as the radio groups' indexes.
struct MoneyReportChoices {
    int direction = 0;  // Rz_Kind: 0 received, 1 paid
    int kind = 0;       // Rz_VKind: 0 all, 1 cash, 2 term, 3 returned, 4 collected, 5 credit
    int comparison = 1; // RzPrice: 0 at most, 1 equal, 2 at least
    int dateKind = 0;   // Rz_Date: 0 due date, 1 voucher date
};
struct MoneyReportArguments {
    int typeVajh = 0, vKind = -1, priceStatus = 5, dateType = 0;
};
MoneyReportArguments moneyReportArguments(const MoneyReportChoices& c);

// Whether a line kind's choice is enabled: "وجوه وصولي" (4) only for money paid, "وجوه اعتباري" (5) only
// for money received.
bool moneyKindEnabled(int direction, int kind);

// The captions of Acc_Name, Acc_Code, AccTName, AccTCode for the direction.
QStringList moneyAccountCaptions(int direction);

// "نوع وجه": 0..4 their names, an empty value empty, any other value unchanged.
QString moneyKindText(const QVariant& kind);

// Whether a line kind shows the cheque columns and the panel's bank fields (not cash nor credit).
bool moneyKindShowsCheque(int kind);

// The range check of a compute: the message and whether the from box (else the to box) takes the focus.
struct RangeRefusal {
    QString message;
    bool fromBox = true;
};
std::optional<RangeRefusal> checkMoneyReportRange(const QString& from, const QString& to);

} // namespace finreports
