#pragma once

// The one way a goods item is created or edited from a screen: the entry dialog's continuous mode, the
// goods list, the picker and the part items all fill NewKalaValues and call createKala (or editKala), so
// every caller sends New_Kala and Edit_Kala the same parameters and shows the same messages.

#include "base/Currency.h"
#include "core/data/ServerCall.h"
#include "server/engine/Connection.h"
#include "server/engine/EngineError.h"
#include "server/goods/KalaProcedures.h"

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
    // Offered by the item search of documents; part items are not.
    bool visibleOnFactorSearch = true;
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
    // "P" goods or "S" services; empty: "S" for the service kind, else "P".
    QString kClass;
};

// The consignment contract of an external item (a BoKala row): the supplier's code, the agreement, the
// shop's share kind ("P" percent of sale, "F" fixed amount; empty counts as "F") and the share.
struct KalaContract {
    QString exhCode;
    int agreementId = 0;
    QString shareKind;
    Currency share;
    bool isSet() const { return !exhCode.trimmed().isEmpty() && agreementId > 0; }
};

// The box a refusal sends the focus to.
enum class KalaField { None, Name, Code, Barcode, CodeUser, CodeFani };

struct KalaCreation {
    int returnValue = 0;
    bool databaseError = false;
    QString code;    // the created item's code
    QString message; // the refusal's or error's text; empty on success
    KalaField focus = KalaField::None;
    bool ok() const { return !databaseError && returnValue == server::goods::KalaCreated; }
    // An edit is saved with any value from 0 up.
    bool editSaved() const { return !databaseError && returnValue >= 0; }
};

// New_Kala's parameters from the values: trimmed texts, null for empty optional ones, the package ratio,
// prices 0 unless above 0, rates only with the tax flag.
engine::Params newKalaParams(const NewKalaValues& values);
// New_Kala's refusals by the server's codes: the message every caller shows for a code other than
// KalaCreated and the box the cursor goes to.
const Refusals<KalaField>& newKalaRefusals();
// The table's message for a code; empty for KalaCreated.
QString newKalaRefusalText(int returnValue);
KalaField newKalaRefusalFocus(int returnValue);
// The message of a database error of the call, by the constraint it names (the most specific first).
QString newKalaErrorText(const engine::EngineError& error);

// Calls New_Kala on the year connection. A database error is logged under formName. Shows nothing.
KalaCreation createKala(const NewKalaValues& values, const QString& formName);

// Edit_Kala's parameters: the code, barcode, note and description as typed (null when empty), the other
// texts trimmed, no section and no warehouses (neither changes by editing), thickness and weight 0 when 0,
// the picture and the contract (written in the procedure's transaction) and the user's code.
engine::Params editKalaParams(const NewKalaValues& values, const KalaContract& contract,
                              const QString& userCode);
// The message for an Edit_Kala return code below 0; empty from 0 up.
QString editKalaRefusalText(int returnValue);
// The message of a database error of the edit, by the constraint it names (the most specific first).
QString editKalaErrorText(const engine::EngineError& error);
// Calls Edit_Kala on the year connection with the logged-in user's code. A database error is logged under
// formName. Shows nothing. The message is empty when the edit was saved.
KalaCreation editKala(const NewKalaValues& values, const KalaContract& contract, const QString& formName);

// Adds the contract row of a newly created external item and says how it went; a database error is
// logged. False when it failed.
bool addKalaContract(const QString& code, const KalaContract& contract);

// What follows a creation: the user-activity row, the visibility default of new items (the "Q" default
// asks whether the other users see it too) and the shared item lists refreshed for the new item only.
void afterKalaCreated(const QString& code, const QString& formName);
// Its steps, for callers that run them in another order: the visibility default of new items, the
// user-activity row (when a user is logged in) and the shared item lists' refresh.
void applyNewKalaVisibility(const QString& code, const QString& formName);
void writeKalaActivity(int kind, const QString& text, const QString& code);
void refreshItemLists(const QString& code);

// The data core's refresh of its shared item lists for one item; nothing is refreshed until one is set.
using ItemListRefresher = void (*)(const QString& code);
void setItemListRefresher(ItemListRefresher refresher);

} // namespace goods
