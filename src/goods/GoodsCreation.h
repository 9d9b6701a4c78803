#pragma once

// The one way a new goods item is created from a screen: the entry dialog's continuous mode, the goods
// list, the picker and the part items all fill NewKalaValues and call createKala, so every caller sends
// New_Kala the same parameters and shows the same messages.

#include "core/base/Currency.h"
#include "server/engine/Connection.h"
#include "server/engine/EngineError.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <array>

namespace goods
{

struct NewKalaValues {
    QString anbarList; // warehouse codes joined with ","
    QString code;      // empty: the procedure allocates the section's next code
    QString section;   // K_GI
    QString name;
    QString name2, desc, barcode, codeFani, codeUser, note;
    QString makerCode; // empty: none
    int unit1 = 0;
    int unit2 = 0; // 0: no package unit
    double nuInBox = 0;
    bool pointFlag = false, ctrMojodi = false, expFlag = false, modelFlag = false, serialFlag = false;
    bool active = true, webView = false, hasDimension = false;
    QByteArray picture;
    double karmozdPer = 0;
    Currency priceKh, priceFo, priceOmdeh, pFo2, pFo3, pFo4, pFo5;
    bool hasTax = false;
    double taxRate = 0, dutyRate = 0;
    // Kind "GO" "PR" "MA" "SE" of an internal item; an external (consignment) item is "EG" from the
    // supplier providerCode.
    QString kind = QStringLiteral("GO");
    bool external = false;
    QString providerCode;
    std::array<int, 5> propIds{}; // 0: no value
    double thickness = 0;
    int salePeriod = 0;
    Currency weight;
    QString taxCode, taxName;
};

// The box a refusal sends the focus to.
enum class KalaField { None, Name, Code, Barcode, CodeUser, CodeFani };

struct KalaCreation {
    int returnValue = 0;
    bool databaseError = false;
    QString code;    // the created item's code
    QString message; // the refusal's or error's text; empty on success
    KalaField focus = KalaField::None;
    bool ok() const { return !databaseError && returnValue == 1; }
};

// New_Kala's parameters from the values: trimmed texts, null for empty optional ones, the package ratio,
// prices 0 unless above 0, rates only with the tax flag.
engine::Params newKalaParams(const NewKalaValues& values);
// The message every caller shows for a New_Kala return code other than 1; empty for 1.
QString newKalaRefusalText(int returnValue);
KalaField newKalaRefusalFocus(int returnValue);
// The message of a database error of the call, by the constraint it names (the most specific first).
QString newKalaErrorText(const engine::EngineError& error);

// Calls New_Kala on the year connection. A database error is logged under formName. Shows nothing.
KalaCreation createKala(const NewKalaValues& values, const QString& formName);

// What follows a creation: the user-activity row, the visibility default of new items (the "Q" default
// asks whether the other users see it too) and the shared item lists refreshed for the new item only.
void afterKalaCreated(const QString& code, const QString& formName);

// The data core's refresh of its shared item lists for one item; nothing is refreshed until one is set.
using ItemListRefresher = void (*)(const QString& code);
void setItemListRefresher(ItemListRefresher refresher);

} // namespace goods
