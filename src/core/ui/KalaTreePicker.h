#pragma once

#include "FormRegistry.h"

// The warehouse and goods tree picker's calling contract. Item ledger cards, stock reports by model,
// expiry batch or serial and the part items choose a warehouse and an item (and a model or colour, an
// expiry batch or a serial) through PickFromKalaTree(); the picker lives in the goods folder and publishes
// KalaTreePickerHook, so openers never include goods headers. Until it is published the call says the
// function is not available yet and answers "not chosen". After a choice the opener reads it with the
// result function of its kind into its own record: fields a function does not set keep the record's values.

#include <QString>
#include <QVariantMap>

class QWidget;

enum class TCanSelectedType { Kala_Only, Kala_Model, Kala_Exp, Kala_Serial };
enum class TKalaModelFindType { KMFT_None, KMFT_Kala, KMFT_Model, KMFT_Color };

// What the opener asks for. An empty A_code lists the goods of every warehouse the user may see.
struct TShowFormType {
    TCanSelectedType CanSelectedType = TCanSelectedType::Kala_Only;
    TKalaModelFindType Kala_Model_FindType = TKalaModelFindType::KMFT_None;
    QString A_code;
    QString A_Name;
    QString K_code;
    QString M_code;   // not used by the picker
    QString C_code;   // not used by the picker
    QString Exp_Date; // not used by the picker
};

struct SKalaOnlyValue {
    QString A_code, A_Name, K_code, K_Name;
};
struct SKalaModelValue {
    QString A_code, A_Name, K_code, K_Name, M_code, M_Name, C_code, C_Name;
};
struct SKalaExpValue {
    QString A_code, A_Name, K_code, K_Name, BatchNO, Manu_Date, Exp_Date;
};
struct SKalaSerialValue {
    QString A_code, A_Name, K_code, K_Name, SerialNO, BWarDate, EWarDate;
};

struct KalaTreeRequest {
    TShowFormType ShowFormType;
    // True: the user first picks a warehouse (page "ANBAR"); false: the goods page of the kind for
    // ShowFormType.A_code.
    bool startOnAnbarPage = false;
    // An item chosen in advance (goods-only kind).
    QString DefKalaCode;
    QString DefKalaName;
    QWidget* owner = nullptr;
};

// The choice: the warehouse as the goods page showed it, the current node's row (columns of
// TreeListOfKala: K_Code, Name, M_Code, C_Code, BatchNo, Manu_Date, Exp_Date, SerialNu, BWar, EWar) and
// the names of its parent and grandparent nodes.
struct KalaTreeChoice {
    bool chosen = false;
    // False when no picker is published (the user has been told).
    bool available = true;
    QString A_code, A_Name;
    QVariantMap node;
    QString parentName, grandParentName;
    QString DefKalaCode, DefKalaName;
};

inline FormHook<KalaTreeChoice(const KalaTreeRequest&)> KalaTreePickerHook;

// Shows the picker modally and answers the choice.
KalaTreeChoice PickFromKalaTree(const KalaTreeRequest& request);

// The four result functions: each fills the fields its kind sets and leaves the others as they were.
void GetKalaOnlyValue(const KalaTreeChoice& choice, SKalaOnlyValue& value);
void GetKalaModelValue(const KalaTreeChoice& choice, SKalaModelValue& value);
void GetKalaExpValue(const KalaTreeChoice& choice, SKalaExpValue& value);
void GetKalaSerialValue(const KalaTreeChoice& choice, SKalaSerialValue& value);
