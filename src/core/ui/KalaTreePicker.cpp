/*
 * Runs the published goods picker and turns the tree node it answers into one of four records. The
 * result functions look at neither chosen nor available, so the caller tests the choice before
 * reading it. What the node stands for is inferred from its filled columns, and the names of the
 * levels above it come from parentName and grandParentName.
 */
#include "KalaTreePicker.h"

using namespace Qt::Literals::StringLiterals;

KalaTreeChoice PickFromKalaTree(const KalaTreeRequest& request)
{
    bool ok = true;
    KalaTreeChoice choice = KalaTreePickerHook.call(ok, request);
    // The hook's outcome overrides whatever the picker put in available, and a failed call can
    // never pass as a choice.
    choice.available = ok;
    if (!ok)
        choice.chosen = false;
    return choice;
}

namespace
{

// The node's column by name in any case: the variant lists spell some names differently ("Bwar").
QVariant nodeValue(const KalaTreeChoice& choice, const QString& field)
{
    // QVariantMap keys are case-sensitive, hence the scan instead of a direct lookup. A missing
    // column gives an invalid QVariant, which reads as null and as empty text.
    for (auto it = choice.node.cbegin(); it != choice.node.cend(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

QString nodeText(const KalaTreeChoice& choice, const QString& field)
{
    return nodeValue(choice, field).toString();
}

bool nodeHas(const KalaTreeChoice& choice, const QString& field)
{
    const QVariant v = nodeValue(choice, field);
    return !v.isNull() && !v.toString().isEmpty();
}

} // namespace

void GetKalaOnlyValue(const KalaTreeChoice& choice, SKalaOnlyValue& value)
{
    value.A_code = choice.A_code;
    value.A_Name = choice.A_Name;
    // An item chosen in advance takes precedence over the current node, which is then not read at
    // all.
    if (!choice.DefKalaCode.isEmpty()) {
        value.K_code = choice.DefKalaCode;
        value.K_Name = choice.DefKalaName;
        return;
    }
    value.K_code = nodeText(choice, u"K_Code"_s);
    value.K_Name = nodeText(choice, u"Name"_s);
}

void GetKalaModelValue(const KalaTreeChoice& choice, SKalaModelValue& value)
{
    value.A_code = choice.A_code;
    value.A_Name = choice.A_Name;
    value.K_code = nodeText(choice, u"K_Code"_s);
    // Colour is tested before model because a colour node carries M_Code too and would otherwise
    // be taken for a model. A node "Red" with K_Code 10, M_Code 2 and C_Code 5 gives C_Name "Red",
    // M_Name from the parent and K_Name from the grandparent. The other branches clear the deeper
    // levels so a reused record keeps no old colour or model.
    if (nodeHas(choice, u"C_Code"_s)) {
        value.C_code = nodeText(choice, u"C_Code"_s);
        value.C_Name = nodeText(choice, u"Name"_s);
        value.M_code = nodeText(choice, u"M_Code"_s);
        value.M_Name = choice.parentName;
        value.K_Name = choice.grandParentName;
    } else if (nodeHas(choice, u"M_Code"_s)) {
        value.C_code.clear();
        value.C_Name.clear();
        value.M_code = nodeText(choice, u"M_Code"_s);
        value.M_Name = nodeText(choice, u"Name"_s);
        value.K_Name = choice.parentName;
    } else {
        value.C_code.clear();
        value.C_Name.clear();
        value.M_code.clear();
        value.M_Name.clear();
        value.K_Name = nodeText(choice, u"Name"_s);
    }
}

void GetKalaExpValue(const KalaTreeChoice& choice, SKalaExpValue& value)
{
    value.A_code = choice.A_code;
    value.A_Name = choice.A_Name;
    value.K_code = nodeText(choice, u"K_Code"_s);
    // Tests for null only, unlike nodeHas: an empty but non-null BatchNo still marks a batch row.
    // The node's Name is then passed over, and the item's name comes from the parent.
    const bool batch = !nodeValue(choice, u"BatchNo"_s).isNull();
    value.K_Name = batch ? choice.parentName : nodeText(choice, u"Name"_s);
    if (batch) {
        value.BatchNO = nodeText(choice, u"BatchNo"_s);
        value.Exp_Date = nodeText(choice, u"Exp_Date"_s);
        value.Manu_Date = nodeText(choice, u"Manu_Date"_s);
    }
}

void GetKalaSerialValue(const KalaTreeChoice& choice, SKalaSerialValue& value)
{
    value.A_code = choice.A_code;
    value.A_Name = choice.A_Name;
    value.K_code = nodeText(choice, u"K_Code"_s);
    // The node is taken to be a serial without a test, so the item's name is always the parent's.
    value.K_Name = choice.parentName;
    value.SerialNO = nodeText(choice, u"SerialNu"_s);
    value.BWarDate = nodeText(choice, u"BWar"_s);
    value.EWarDate = nodeText(choice, u"EWar"_s);
}
