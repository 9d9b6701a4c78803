/*
 * Turns the right codes stored for a user group into the access record, and sets the menus to
 * match. Three constant tables tie a right's name to its field and codes: forms with a view and an
 * edit level, sets with one bit per member, and plain Booleans. LoadGroupRights drives the path:
 * it resets the shared state, reads the group's codes and flags, builds a record from the tables,
 * stores it and then adjusts the menus registered through SetAccessMenus. Lookups by name and the
 * list of codes run over the same tables, so one row serves them all.
 */
#include "UAccess.h"

#include "core/data/UDM0.h"
#include "core/data/UDM1.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

// The right codes of every field. Each right has a code of its own: where two rights once shared a
// code (or a right sat on the inner node of other rights, so that granting any of those granted it
// too), the right was given a leaf code of its own in the rights tree. Members of one set that stand for
// one right of their form (view and open of the temporary-invoice lists) share their code on purpose.

namespace
{

// A right with three levels: none, reading, everything. The two codes are not independent, as the
// members of a set are: the edit code has a meaning only for a group that also holds the view
// code. A group given the edit code alone therefore ends with NoAccess.
struct FormRule {
    // The name AccessGranted searches for, compared as text. It has to name the same field as the
    // pointer beside it. The compiler checks the pointer but not this spelling, so a mismatch
    // would build without complaint and answer a question about one right with the value of
    // another.
    const char* field;
    // A pointer to member is bound to no particular record, so the same row can write into the
    // record that AccessFromRightCodes is building and read from whichever record a caller hands
    // to AccessGranted.
    TAccessForms TAccess::*member;
    // Held without the edit code, it gives ReadOnly. It is also the code AccessRightCodes lists
    // for the ReadOnly level.
    const char* viewCode;
    // Raises ReadOnly to FullAccess. Without the view code it is not even looked up.
    const char* editCode;
};

// One member of a set right. Its position in SetRule::members is its bit number, so it carries no
// number of its own. An entry with a name but no code keeps its position and can be asked about,
// yet no row of a group turns it on. An entry without a name marks the end of the list, which is
// why the name defaults to null.
struct SetMember {
    const char* name = nullptr;
    const char* code = nullptr;    // nullptr: no code grants it
    // Either code is enough, and holding both sets the same bit once. TI_View of F_Sahamdar uses
    // this: 2018047 grants it, and so does 201804.
    const char* altCode = nullptr; // a second code that grants it too
};

// A right made of separate yes/no members kept as bits of one value. No member implies another: a
// group with just the edit code of a set gets the edit bit and no view bit, whereas a FormRule
// demands the view code first. Code that needs both must ask for both.
struct SetRule {
    const char* field;
    const char* setType;
    // Reaches the set's bits inside a given record, for reading as well as for writing. One
    // signature serves both uses and it takes a record that is not const, which is the reason for
    // the cast in AccessGranted.
    TAccessBits& (*bits)(TAccess&);
    // F_Personnel fills all twenty places, so its row has no nameless entry at the end, and loops
    // over the members must stop at the array size as well as at a null name. A longer set needs a
    // larger array here. The bits are gathered in a 32-bit value, so 32 members is the limit of
    // the scheme.
    SetMember members[20]; // in the order of the set's enumeration; unused ones have no name
};

// A right that is either held or not, with a single code. AccessGranted accepts it with an empty
// member name only, and AccessRightCodes lists it with an empty member for the same reason.
struct BoolRule {
    const char* field;
    // Fits plain bool fields of TAccess only. A level or a set of bits cannot be put in this table
    // by mistake, because the pointer type would not match.
    bool TAccess::*member;
    const char* code;
};

// Makes one ordinary function for each set field, with the field fixed at compile time. They all
// have the type stored in SetRule::bits, even where the field's own type is a class derived from
// TAccessBits, since returning a reference converts to the base. A table of member pointers could
// not hold such fields: a pointer to a member of derived type does not convert to a pointer to a
// member of base type.
template <auto Member> TAccessBits& bitsOf(TAccess& a)
{
    return a.*Member;
}

// clang-format off
const FormRule kFormRules[] = {
    {"FSanad", &TAccess::FSanad, "40020101", "40020102"},
    {"FSEftetahieh", &TAccess::FSEftetahieh, "40020501", "40020502"},
    {"FSanad2", &TAccess::FSanad2, "40020901", "40020902"},
};

// The order inside a row decides the bits; the codes do not. AccessToAmaliat rows run new, view,
// edit, delete and AccessToTaarif rows run create, edit, delete, view, so bit 1 is view in the
// first kind and edit in the second. The codes may run otherwise: F_Fz_Masraf has 110804 for view
// and 110802 for edit. A member without a code stays in its row with nullptr, as FA_New of
// F_ViewCheqe does; leaving it out would move FA_View from bit 1 to bit 0.
const SetRule kSetRules[] = {
    {"F_KH_Access", "AccessToAmaliat", bitsOf<&TAccess::F_KH_Access>, {{"FA_New", "101101", nullptr}, {"FA_View", "101102", nullptr}, {"FA_Edit", "101103", nullptr}, {"FA_Del", "101104", nullptr}}},
    {"F_FO_Access", "AccessToAmaliat", bitsOf<&TAccess::F_FO_Access>, {{"FA_New", "101001", nullptr}, {"FA_View", "101002", nullptr}, {"FA_Edit", "101003", nullptr}, {"FA_Del", "101004", nullptr}}},
    {"F_BKH_Access", "AccessToAmaliat", bitsOf<&TAccess::F_BKH_Access>, {{"FA_New", "101301", nullptr}, {"FA_View", "101302", nullptr}, {"FA_Edit", "101303", nullptr}, {"FA_Del", "101304", nullptr}}},
    {"F_BFO_Access", "AccessToAmaliat", bitsOf<&TAccess::F_BFO_Access>, {{"FA_New", "101201", nullptr}, {"FA_View", "101202", nullptr}, {"FA_Edit", "101203", nullptr}, {"FA_Del", "101204", nullptr}}},
    {"F_KH_Services", "AccessToAmaliat", bitsOf<&TAccess::F_KH_Services>, {{"FA_New", "101401", nullptr}, {"FA_View", "101402", nullptr}, {"FA_Edit", "101403", nullptr}, {"FA_Del", "101404", nullptr}}},
    {"F_FO_Services", "AccessToAmaliat", bitsOf<&TAccess::F_FO_Services>, {{"FA_New", "101501", nullptr}, {"FA_View", "101502", nullptr}, {"FA_Edit", "101503", nullptr}, {"FA_Del", "101504", nullptr}}},
    {"F_ResidVajh_D", "AccessToAmaliat", bitsOf<&TAccess::F_ResidVajh_D>, {{"FA_New", "120101", nullptr}, {"FA_View", "120102", nullptr}, {"FA_Edit", "120103", nullptr}, {"FA_Del", "120104", nullptr}}},
    {"F_ResidVajh_P", "AccessToAmaliat", bitsOf<&TAccess::F_ResidVajh_P>, {{"FA_New", "120201", nullptr}, {"FA_View", "120202", nullptr}, {"FA_Edit", "120203", nullptr}, {"FA_Del", "120204", nullptr}}},
    {"F_ResidAnbar", "AccessToAmaliat", bitsOf<&TAccess::F_ResidAnbar>, {{"FA_New", "110101", nullptr}, {"FA_View", "110102", nullptr}, {"FA_Edit", "110103", nullptr}, {"FA_Del", "110104", nullptr}}},
    {"F_HavalehAnbar", "AccessToAmaliat", bitsOf<&TAccess::F_HavalehAnbar>, {{"FA_New", "110201", nullptr}, {"FA_View", "110202", nullptr}, {"FA_Edit", "110203", nullptr}, {"FA_Del", "110204", nullptr}}},
    {"F_Fz_Masraf", "AccessToAmaliat", bitsOf<&TAccess::F_Fz_Masraf>, {{"FA_New", "110801", nullptr}, {"FA_View", "110804", nullptr}, {"FA_Edit", "110802", nullptr}, {"FA_Del", "110803", nullptr}}},
    {"F_Fz_Zayeat", "AccessToAmaliat", bitsOf<&TAccess::F_Fz_Zayeat>, {{"FA_New", "110901", nullptr}, {"FA_View", "110904", nullptr}, {"FA_Edit", "110902", nullptr}, {"FA_Del", "110903", nullptr}}},
    {"F_Fz_Mafghod", "AccessToAmaliat", bitsOf<&TAccess::F_Fz_Mafghod>, {{"FA_New", "110701", nullptr}, {"FA_View", "110704", nullptr}, {"FA_Edit", "110702", nullptr}, {"FA_Del", "110703", nullptr}}},
    {"F_ViewCheqe", "AccessToAmaliat", bitsOf<&TAccess::F_ViewCheqe>, {{"FA_New", nullptr, nullptr}, {"FA_View", "120902", nullptr}, {"FA_Edit", nullptr, nullptr}, {"FA_Del", "120901", nullptr}}},
    {"F_Kh_PishFactor", "AccessToAmaliat", bitsOf<&TAccess::F_Kh_PishFactor>, {{"FA_New", "10160201", nullptr}, {"FA_View", "10160202", nullptr}, {"FA_Edit", "10160204", nullptr}, {"FA_Del", "10160203", nullptr}}},
    {"F_Fo_PishFactor", "AccessToAmaliat", bitsOf<&TAccess::F_Fo_PishFactor>, {{"FA_New", "10160101", nullptr}, {"FA_View", "10160102", nullptr}, {"FA_Edit", "10160104", nullptr}, {"FA_Del", "10160103", nullptr}}},
    {"F_Del_Trans_Anbar", "AccessToAmaliat", bitsOf<&TAccess::F_Del_Trans_Anbar>, {{"FA_New", nullptr, nullptr}, {"FA_View", "110601", nullptr}, {"FA_Edit", nullptr, nullptr}, {"FA_Del", "110602", nullptr}}},
    {"F_Del_TmpFactor", "AccessToAmaliat", bitsOf<&TAccess::F_Del_TmpFactor>, {{"FA_New", "101801", nullptr}, {"FA_View", "101801", nullptr}, {"FA_Edit", "101802", nullptr}, {"FA_Del", "101802", nullptr}}},
    {"F_FoOrder", "AccessToAmaliat", bitsOf<&TAccess::F_FoOrder>, {{"FA_New", "10160301", nullptr}, {"FA_View", "10160302", nullptr}, {"FA_Edit", "10160304", nullptr}, {"FA_Del", "10160303", nullptr}}},
    {"F_Estelam", "AccessToAmaliat", bitsOf<&TAccess::F_Estelam>, {{"FA_New", "10160401", nullptr}, {"FA_View", "10160402", nullptr}, {"FA_Edit", "10160404", nullptr}, {"FA_Del", "10160403", nullptr}}},
    {"F_ConvertKala", "AccessToAmaliat", bitsOf<&TAccess::F_ConvertKala>, {{"FA_New", "1110", nullptr}, {"FA_View", "111101", nullptr}, {"FA_Edit", nullptr, nullptr}, {"FA_Del", "111102", nullptr}}},
    {"F_BankVerification", "AccessToAmaliat", bitsOf<&TAccess::F_BankVerification>, {{"FA_New", nullptr, nullptr}, {"FA_View", "121001", nullptr}, {"FA_Edit", nullptr, nullptr}, {"FA_Del", "121002", nullptr}}},
    {"F_SectorKala", "AccessToAmaliat", bitsOf<&TAccess::F_SectorKala>, {{"FA_New", "21140701", nullptr}, {"FA_View", "21140704", nullptr}, {"FA_Edit", "21140702", nullptr}, {"FA_Del", "21140703", nullptr}}},
    {"FR_Direct_Hazineh", "AccessToAmaliat", bitsOf<&TAccess::FR_Direct_Hazineh>, {{"FA_New", "120301", nullptr}, {"FA_View", "120302", nullptr}, {"FA_Edit", "120304", nullptr}, {"FA_Del", "120303", nullptr}}},
    {"FR_Direct_Daramad", "AccessToAmaliat", bitsOf<&TAccess::FR_Direct_Daramad>, {{"FA_New", "120305", nullptr}, {"FA_View", "120306", nullptr}, {"FA_Edit", "120308", nullptr}, {"FA_Del", "120307", nullptr}}},
    {"F_SabtS2B", "AccessToAmaliat", bitsOf<&TAccess::F_SabtS2B>, {{"FA_New", "120309", nullptr}, {"FA_View", "120310", nullptr}, {"FA_Edit", "120312", nullptr}, {"FA_Del", "120311", nullptr}}},
    {"F_SabtB2S", "AccessToAmaliat", bitsOf<&TAccess::F_SabtB2S>, {{"FA_New", "120313", nullptr}, {"FA_View", "120314", nullptr}, {"FA_Edit", "120316", nullptr}, {"FA_Del", "120315", nullptr}}},
    {"F_SabtB2B", "AccessToAmaliat", bitsOf<&TAccess::F_SabtB2B>, {{"FA_New", "120317", nullptr}, {"FA_View", "120318", nullptr}, {"FA_Edit", "120320", nullptr}, {"FA_Del", "120319", nullptr}}},
    {"F_SabtS2S", "AccessToAmaliat", bitsOf<&TAccess::F_SabtS2S>, {{"FA_New", "120321", nullptr}, {"FA_View", "120322", nullptr}, {"FA_Edit", "120324", nullptr}, {"FA_Del", "120323", nullptr}}},
    {"F_SabtH2H", "AccessToAmaliat", bitsOf<&TAccess::F_SabtH2H>, {{"FA_New", "120325", nullptr}, {"FA_View", "120326", nullptr}, {"FA_Edit", "120328", nullptr}, {"FA_Del", "120327", nullptr}}},
    {"F_SabteOrdervisit", "AccessToAmaliat", bitsOf<&TAccess::F_SabteOrdervisit>, {{"FA_New", "91020101", nullptr}, {"FA_View", "91020104", nullptr}, {"FA_Edit", "91020102", nullptr}, {"FA_Del", "91020103", nullptr}}},
    {"F_SchTask", "AccessToAmaliat", bitsOf<&TAccess::F_SchTask>, {{"FA_New", "91020601", nullptr}, {"FA_View", "91020604", nullptr}, {"FA_Edit", "91020602", nullptr}, {"FA_Del", "91020603", nullptr}}},
    {"F_DeterminPorsant", "AccessToAmaliat", bitsOf<&TAccess::F_DeterminPorsant>, {{"FA_New", "91010601", nullptr}, {"FA_View", "91010604", nullptr}, {"FA_Edit", "91010602", nullptr}, {"FA_Del", "91010603", nullptr}}},
    {"F_ViewGrant", "AccessToAmaliat", bitsOf<&TAccess::F_ViewGrant>, {{"FA_New", nullptr, nullptr}, {"FA_View", "91020501", nullptr}, {"FA_Edit", nullptr, nullptr}, {"FA_Del", "91020502", nullptr}}},
    {"F_Basketkala", "AccessToAmaliat", bitsOf<&TAccess::F_Basketkala>, {{"FA_New", "920301", nullptr}, {"FA_View", "920304", nullptr}, {"FA_Edit", "920302", nullptr}, {"FA_Del", "920303", nullptr}}},
    {"F_TilleryTakhfif", "AccessToAmaliat", bitsOf<&TAccess::F_TilleryTakhfif>, {{"FA_New", "920401", nullptr}, {"FA_View", "920404", nullptr}, {"FA_Edit", "920402", nullptr}, {"FA_Del", "920403", nullptr}}},
    {"F_TransPorsant", "AccessToAmaliat", bitsOf<&TAccess::F_TransPorsant>, {{"FA_New", "91020301", nullptr}, {"FA_View", "91020302", nullptr}, {"FA_Edit", "91020304", nullptr}, {"FA_Del", "91020303", nullptr}}},
    {"F_GetOrderVisit", "AccessToAmaliat", bitsOf<&TAccess::F_GetOrderVisit>, {{"FA_New", "91020201", nullptr}, {"FA_View", "91020205", nullptr}, {"FA_Edit", "91020202", nullptr}, {"FA_Del", "91020203", nullptr}}},
    {"F_CVajhFactor", "AccessToAmaliat", bitsOf<&TAccess::F_CVajhFactor>, {{"FA_New", "91020703", nullptr}, {"FA_View", "91020701", nullptr}, {"FA_Edit", "91020702", nullptr}, {"FA_Del", "91020704", nullptr}}},
    {"F_PosTakhfif", "AccessToAmaliat", bitsOf<&TAccess::F_PosTakhfif>, {{"FA_New", "800401", nullptr}, {"FA_View", "800403", nullptr}, {"FA_Edit", "800402", nullptr}, {"FA_Del", "800404", nullptr}}},
    {"F_ViewDelFactor", "AccessToAmaliat", bitsOf<&TAccess::F_ViewDelFactor>, {{"FA_New", "101901", nullptr}, {"FA_View", "101901", nullptr}, {"FA_Edit", "101902", nullptr}, {"FA_Del", "101902", nullptr}}},
    {"F_IVajhFactor", "AccessToAmaliat", bitsOf<&TAccess::F_IVajhFactor>, {{"FA_New", "12110201", nullptr}, {"FA_View", "121101", nullptr}, {"FA_Edit", "12110203", nullptr}, {"FA_Del", "12110202", nullptr}}},
    {"F_SendHavaleh", "AccessToAmaliat", bitsOf<&TAccess::F_SendHavaleh>, {{"FA_New", "111201", nullptr}, {"FA_View", "111204", nullptr}, {"FA_Edit", "111203", nullptr}, {"FA_Del", "111202", nullptr}}},
    {"F_ViewProduction", "AccessToAmaliat", bitsOf<&TAccess::F_ViewProduction>, {{"FA_New", "620404", nullptr}, {"FA_View", "620401", nullptr}, {"FA_Edit", "620403", nullptr}, {"FA_Del", "620402", nullptr}}},
    {"FTGuyGroup", "AccessToAmaliat", bitsOf<&TAccess::FTGuyGroup>, {{"FA_New", "630301", nullptr}, {"FA_View", "630304", nullptr}, {"FA_Edit", "630302", nullptr}, {"FA_Del", "630303", nullptr}}},
    {"FTilleryGroup", "AccessToAmaliat", bitsOf<&TAccess::FTilleryGroup>, {{"FA_New", "92020101", nullptr}, {"FA_View", "92020104", nullptr}, {"FA_Edit", "92020102", nullptr}, {"FA_Del", "92020103", nullptr}}},
    {"FTilleryUser", "AccessToAmaliat", bitsOf<&TAccess::FTilleryUser>, {{"FA_New", "92020201", nullptr}, {"FA_View", "92020204", nullptr}, {"FA_Edit", "92020202", nullptr}, {"FA_Del", "92020203", nullptr}}},
    {"F_KH_DarKhast", "AccessToAmaliat", bitsOf<&TAccess::F_KH_DarKhast>, {{"FA_New", "91021101", nullptr}, {"FA_View", "91021102", nullptr}, {"FA_Edit", "91021103", nullptr}, {"FA_Del", "91021104", nullptr}}},
    {"FP_Cash", "AccessToAmaliat", bitsOf<&TAccess::FP_Cash>, {{"FA_New", "80010101", nullptr}, {"FA_View", "800101", nullptr}, {"FA_Edit", "80010102", nullptr}, {"FA_Del", "80010103", nullptr}}},
    {"FP_Cashier", "AccessToAmaliat", bitsOf<&TAccess::FP_Cashier>, {{"FA_New", "80010201", nullptr}, {"FA_View", "800102", nullptr}, {"FA_Edit", "80010202", nullptr}, {"FA_Del", "80010203", nullptr}}},
    {"FP_Group", "AccessToAmaliat", bitsOf<&TAccess::FP_Group>, {{"FA_New", "80010301", nullptr}, {"FA_View", "800103", nullptr}, {"FA_Edit", "80010302", nullptr}, {"FA_Del", "80010303", nullptr}}},
    {"FP_Schadule", "AccessToAmaliat", bitsOf<&TAccess::FP_Schadule>, {{"FA_New", "80010401", nullptr}, {"FA_View", "800104", nullptr}, {"FA_Edit", "80010402", nullptr}, {"FA_Del", "80010403", nullptr}}},
    {"FP_Nobat", "AccessToAmaliat", bitsOf<&TAccess::FP_Nobat>, {{"FA_New", "80010407", nullptr}, {"FA_View", "80010404", nullptr}, {"FA_Edit", "80010405", nullptr}, {"FA_Del", "80010406", nullptr}}},
    {"FP_Shift", "AccessToAmaliat", bitsOf<&TAccess::FP_Shift>, {{"FA_New", "800105", nullptr}, {"FA_View", nullptr, nullptr}, {"FA_Edit", nullptr, nullptr}, {"FA_Del", nullptr, nullptr}}},
    {"Fp_Basket", "AccessToAmaliat", bitsOf<&TAccess::Fp_Basket>, {{"FA_New", "80010601", nullptr}, {"FA_View", "800106", nullptr}, {"FA_Edit", "80010602", nullptr}, {"FA_Del", "80010603", nullptr}}},
    {"FP_PayCashier", "AccessToAmaliat", bitsOf<&TAccess::FP_PayCashier>, {{"FA_New", "800802", nullptr}, {"FA_View", "800801", nullptr}, {"FA_Edit", "800803", nullptr}, {"FA_Del", "800804", nullptr}}},
    {"FOz_BYMFactor", "AccessToAmaliat", bitsOf<&TAccess::FOz_BYMFactor>, {{"FA_New", "98020101", nullptr}, {"FA_View", "98020104", nullptr}, {"FA_Edit", nullptr, nullptr}, {"FA_Del", nullptr, nullptr}}},
    {"FOz_FOFactor", "AccessToAmaliat", bitsOf<&TAccess::FOz_FOFactor>, {{"FA_New", "98020201", nullptr}, {"FA_View", "98020204", nullptr}, {"FA_Edit", "98020203", nullptr}, {"FA_Del", "98020202", nullptr}}},
    {"FOz_BFoFactor", "AccessToAmaliat", bitsOf<&TAccess::FOz_BFoFactor>, {{"FA_New", "98020301", nullptr}, {"FA_View", "98020304", nullptr}, {"FA_Edit", "98020303", nullptr}, {"FA_Del", "98020302", nullptr}}},
    {"FOz_DisCount", "AccessToAmaliat", bitsOf<&TAccess::FOz_DisCount>, {{"FA_New", "98010301", nullptr}, {"FA_View", "98010304", nullptr}, {"FA_Edit", "98010303", nullptr}, {"FA_Del", "98010302", nullptr}}},
    {"FOZ_RequestKala", "AccessToAmaliat", bitsOf<&TAccess::FOZ_RequestKala>, {{"FA_New", "13010101", nullptr}, {"FA_View", "13010102", nullptr}, {"FA_Edit", "13010103", nullptr}, {"FA_Del", "13010104", nullptr}}},
    {"FOZ_RequestBKala", "AccessToAmaliat", bitsOf<&TAccess::FOZ_RequestBKala>, {{"FA_New", "13010201", nullptr}, {"FA_View", "13010202", nullptr}, {"FA_Edit", "13010203", nullptr}, {"FA_Del", "13010204", nullptr}}},
    {"F_Guys", "AccessToTaarif", bitsOf<&TAccess::F_Guys>, {{"TI_Create", "201001", nullptr}, {"TI_Edit", "201002", nullptr}, {"TI_Delete", "201003", nullptr}, {"TI_View", "201004", nullptr}}},
    {"F_Bank", "AccessToTaarif", bitsOf<&TAccess::F_Bank>, {{"TI_Create", "201101", nullptr}, {"TI_Edit", "201102", nullptr}, {"TI_Delete", "201103", nullptr}, {"TI_View", "201104", nullptr}}},
    {"F_Sandogh", "AccessToTaarif", bitsOf<&TAccess::F_Sandogh>, {{"TI_Create", "201201", nullptr}, {"TI_Edit", "201202", nullptr}, {"TI_Delete", "201203", nullptr}, {"TI_View", "201204", nullptr}}},
    {"F_Daramad", "AccessToTaarif", bitsOf<&TAccess::F_Daramad>, {{"TI_Create", "201301", nullptr}, {"TI_Edit", "201302", nullptr}, {"TI_Delete", "201303", nullptr}, {"TI_View", "201304", nullptr}}},
    {"F_Hazineh", "AccessToTaarif", bitsOf<&TAccess::F_Hazineh>, {{"TI_Create", "201401", nullptr}, {"TI_Edit", "201402", nullptr}, {"TI_Delete", "201403", nullptr}, {"TI_View", "201404", nullptr}}},
    {"F_ExpenseCenter", "AccessToTaarif", bitsOf<&TAccess::F_ExpenseCenter>, {{"TI_Create", "230101", nullptr}, {"TI_Edit", "230102", nullptr}, {"TI_Delete", "230103", nullptr}, {"TI_View", "230104", nullptr}}},
    {"F_Account", "AccessToTaarif", bitsOf<&TAccess::F_Account>, {{"TI_Create", "201601", nullptr}, {"TI_Edit", "201602", nullptr}, {"TI_Delete", "201603", nullptr}, {"TI_View", "201604", nullptr}}},
    {"F_Sazandeh", "AccessToTaarif", bitsOf<&TAccess::F_Sazandeh>, {{"TI_Create", "211001", nullptr}, {"TI_Edit", "211002", nullptr}, {"TI_Delete", "211003", nullptr}, {"TI_View", "211004", nullptr}}},
    {"F_Anbar", "AccessToTaarif", bitsOf<&TAccess::F_Anbar>, {{"TI_Create", "211101", nullptr}, {"TI_Edit", "211102", nullptr}, {"TI_Delete", "211103", nullptr}, {"TI_View", "211104", nullptr}}},
    {"F_GroupItem", "AccessToTaarif", bitsOf<&TAccess::F_GroupItem>, {{"TI_Create", "211201", nullptr}, {"TI_Edit", "211202", nullptr}, {"TI_Delete", "211203", nullptr}, {"TI_View", "211204", nullptr}}},
    {"F_Unit", "AccessToTaarif", bitsOf<&TAccess::F_Unit>, {{"TI_Create", "211301", nullptr}, {"TI_Edit", "211302", nullptr}, {"TI_Delete", "211303", nullptr}, {"TI_View", "211304", nullptr}}},
    {"F_Model", "AccessToTaarif", bitsOf<&TAccess::F_Model>, {{"TI_Create", "211501", nullptr}, {"TI_Edit", "211502", nullptr}, {"TI_Delete", "211503", nullptr}, {"TI_View", "211504", nullptr}}},
    {"F_Color", "AccessToTaarif", bitsOf<&TAccess::F_Color>, {{"TI_Create", "211601", nullptr}, {"TI_Edit", "211602", nullptr}, {"TI_Delete", "211603", nullptr}, {"TI_View", "211604", nullptr}}},
    {"F_Sahamdar", "AccessToTaarif", bitsOf<&TAccess::F_Sahamdar>, {{"TI_Create", "201801", nullptr}, {"TI_Edit", "201802", nullptr}, {"TI_Delete", "201803", nullptr}, {"TI_View", "2018047", "201804"}}},
    {"F_GroupS", "AccessToTaarif", bitsOf<&TAccess::F_GroupS>, {{"TI_Create", "220101", nullptr}, {"TI_Edit", "220102", nullptr}, {"TI_Delete", "220103", nullptr}, {"TI_View", "2201", nullptr}}},
    {"F_KalaS", "AccessToTaarif", bitsOf<&TAccess::F_KalaS>, {{"TI_Create", "220201", nullptr}, {"TI_Edit", "220202", nullptr}, {"TI_Delete", "220203", nullptr}, {"TI_View", "2202", nullptr}}},
    {"F_Guy_Group", "AccessToTaarif", bitsOf<&TAccess::F_Guy_Group>, {{"TI_Create", "201701", nullptr}, {"TI_Edit", "201702", nullptr}, {"TI_Delete", "201703", nullptr}, {"TI_View", "201704", nullptr}}},
    {"F_Agent", "AccessToTaarif", bitsOf<&TAccess::F_Agent>, {{"TI_Create", "91010101", nullptr}, {"TI_Edit", "91010102", nullptr}, {"TI_Delete", "91010103", nullptr}, {"TI_View", "91010104", nullptr}}},
    {"F_Visitor", "AccessToTaarif", bitsOf<&TAccess::F_Visitor>, {{"TI_Create", "91010501", nullptr}, {"TI_Edit", "91010502", nullptr}, {"TI_Delete", "91010503", nullptr}, {"TI_View", "91010504", nullptr}}},
    {"F_Region", "AccessToTaarif", bitsOf<&TAccess::F_Region>, {{"TI_Create", "91010301", nullptr}, {"TI_Edit", "91010302", nullptr}, {"TI_Delete", "91010303", nullptr}, {"TI_View", "91010304", nullptr}}},
    {"F_Task", "AccessToTaarif", bitsOf<&TAccess::F_Task>, {{"TI_Create", "91010401", nullptr}, {"TI_Edit", "91010402", nullptr}, {"TI_Delete", "91010403", nullptr}, {"TI_View", "91010404", nullptr}}},
    {"F_porsant", "AccessToTaarif", bitsOf<&TAccess::F_porsant>, {{"TI_Create", "91010201", nullptr}, {"TI_Edit", "91010202", nullptr}, {"TI_Delete", "91010203", nullptr}, {"TI_View", "91010204", nullptr}}},
    {"F_FreeTafzil", "AccessToTaarif", bitsOf<&TAccess::F_FreeTafzil>, {{"TI_Create", "230201", nullptr}, {"TI_Edit", "230202", nullptr}, {"TI_Delete", "230203", nullptr}, {"TI_View", "230204", nullptr}}},
    {"F_AssignFreeTafzil", "AccessToTaarif", bitsOf<&TAccess::F_AssignFreeTafzil>, {{"TI_Create", "230301", nullptr}, {"TI_Edit", "230304", nullptr}, {"TI_Delete", "230302", nullptr}, {"TI_View", "230303", nullptr}}},
    {"F_DasteCheqe", "AccessToTaarif", bitsOf<&TAccess::F_DasteCheqe>, {{"TI_Create", "20110501", nullptr}, {"TI_Edit", "20110502", nullptr}, {"TI_Delete", "20110503", nullptr}, {"TI_View", "20110504", nullptr}}},
    {"F_GuyRegion", "AccessToTaarif", bitsOf<&TAccess::F_GuyRegion>, {{"TI_Create", "201901", nullptr}, {"TI_Edit", "201902", nullptr}, {"TI_Delete", "201903", nullptr}, {"TI_View", "201904", nullptr}}},
    {"F_ProductFurmula", "AccessToTaarif", bitsOf<&TAccess::F_ProductFurmula>, {{"TI_Create", "620101", nullptr}, {"TI_Edit", "620102", nullptr}, {"TI_Delete", "620103", nullptr}, {"TI_View", "620104", nullptr}}},
    {"F_FutureCommiment", "AccessToTaarif", bitsOf<&TAccess::F_FutureCommiment>, {{"TI_Create", "500302", nullptr}, {"TI_Edit", "500303", nullptr}, {"TI_Delete", "500304", nullptr}, {"TI_View", "500301", nullptr}}},
    {"F_KalaAward", "AccessToTaarif", bitsOf<&TAccess::F_KalaAward>, {{"TI_Create", "212002", nullptr}, {"TI_Edit", "212003", nullptr}, {"TI_Delete", "212004", nullptr}, {"TI_View", "212001", nullptr}}},
    {"FLu_Point", "AccessToTaarif", bitsOf<&TAccess::FLu_Point>, {{"TI_Create", "940102", nullptr}, {"TI_Edit", "940103", nullptr}, {"TI_Delete", "940104", nullptr}, {"TI_View", "940101", nullptr}}},
    {"FLu_NPoint", "AccessToTaarif", bitsOf<&TAccess::FLu_NPoint>, {{"TI_Create", "940202", nullptr}, {"TI_Edit", "940203", nullptr}, {"TI_Delete", "940204", nullptr}, {"TI_View", "940201", nullptr}}},
    {"FH_SalaryAgent", "AccessToTaarif", bitsOf<&TAccess::FH_SalaryAgent>, {{"TI_Create", "600501", nullptr}, {"TI_Edit", "600502", nullptr}, {"TI_Delete", "600503", nullptr}, {"TI_View", "600504", nullptr}}},
    {"F_ApkUsers", "AccessToTaarif", bitsOf<&TAccess::F_ApkUsers>, {{"TI_Create", "970101", nullptr}, {"TI_Edit", "970102", nullptr}, {"TI_Delete", "970103", nullptr}, {"TI_View", "970104", nullptr}}},
    {"F_ApkBanner", "AccessToTaarif", bitsOf<&TAccess::F_ApkBanner>, {{"TI_Create", "970201", nullptr}, {"TI_Edit", "970202", nullptr}, {"TI_Delete", "970203", nullptr}, {"TI_View", "970204", nullptr}}},
    {"F_ApkVisitor", "AccessToTaarif", bitsOf<&TAccess::F_ApkVisitor>, {{"TI_Create", "91010701", nullptr}, {"TI_Edit", "91010702", nullptr}, {"TI_Delete", "91010703", nullptr}, {"TI_View", "91010704", nullptr}}},
    {"F_Outlet", "AccessToTaarif", bitsOf<&TAccess::F_Outlet>, {{"TI_Create", "98010101", nullptr}, {"TI_Edit", "98010103", nullptr}, {"TI_Delete", "98010102", nullptr}, {"TI_View", "98010104", nullptr}}},
    {"F_OzScadule", "AccessToTaarif", bitsOf<&TAccess::F_OzScadule>, {{"TI_Create", "98010201", nullptr}, {"TI_Edit", "98010203", nullptr}, {"TI_Delete", "98010202", nullptr}, {"TI_View", "98010204", nullptr}}},
    {"F_ApkDraftGuy", "AccessToTaarif", bitsOf<&TAccess::F_ApkDraftGuy>, {{"TI_Create", "970401", nullptr}, {"TI_Edit", nullptr, nullptr}, {"TI_Delete", "970403", nullptr}, {"TI_View", "970404", nullptr}}},
    {"F_OZDraftGuy", "AccessToTaarif", bitsOf<&TAccess::F_OZDraftGuy>, {{"TI_Create", "202001", nullptr}, {"TI_Edit", "202002", nullptr}, {"TI_Delete", "202003", nullptr}, {"TI_View", "202004", nullptr}}},
    {"F_RoutesaleDiscount", "AccessToTaarif", bitsOf<&TAccess::F_RoutesaleDiscount>, {{"TI_Create", "91010801", nullptr}, {"TI_Edit", "91010802", nullptr}, {"TI_Delete", "91010803", nullptr}, {"TI_View", "91010804", nullptr}}},
    {"F_RtsBalance", "AccessToTaarif", bitsOf<&TAccess::F_RtsBalance>, {{"TI_Create", "91010901", nullptr}, {"TI_Edit", "91010902", nullptr}, {"TI_Delete", "91010903", nullptr}, {"TI_View", "91010904", nullptr}}},
    {"F_KalaRtsDiscount", "AccessToTaarif", bitsOf<&TAccess::F_KalaRtsDiscount>, {{"TI_Create", "91011001", nullptr}, {"TI_Edit", "91011002", nullptr}, {"TI_Delete", "91011003", nullptr}, {"TI_View", "91011004", nullptr}}},
    {"F_SaleCondition", "AccessToTaarif", bitsOf<&TAccess::F_SaleCondition>, {{"TI_Create", "800901", nullptr}, {"TI_Edit", "800902", nullptr}, {"TI_Delete", "800903", nullptr}, {"TI_View", "800904", nullptr}}},
    {"FLu_NPointAction", "AccessToLoyalty", bitsOf<&TAccess::FLu_NPointAction>, {{"LU_Award", "940401", nullptr}, {"LU_GiftCard", "940402", nullptr}, {"LU_Bestan", "940403", nullptr}, {"LU_Ghore", "940504", nullptr}}},
    {"FCreditCard", "AccessToCreditCard", bitsOf<&TAccess::FCreditCard>, {{"FC_New", "9501", nullptr}, {"FC_ChkMande", "9502", nullptr}, {"FC_TrancDel", "9503", nullptr}, {"FC_RefreshExpDate", "9504", nullptr}, {"FC_CreditCharge", "9505", nullptr}, {"FC_DeActive", "9506", nullptr}, {"FC_ReActive", "9507", nullptr}, {"FC_CreditDel", "9508", nullptr}, {"FC_GiftCharge", "9509", nullptr}, {"FC_GiftDel", "9510", nullptr}}},
    {"F_Booth", "AccessToBooth", bitsOf<&TAccess::F_Booth>, {{"FB_BView", "212102", nullptr}, {"FB_BNew", "212101", nullptr}, {"FB_BEdit", "212103", nullptr}, {"FB_BDel", "212104", nullptr}, {"FB_BEView", "212106", nullptr}, {"FB_BENew", "212105", nullptr}, {"FB_BEEdit", "212107", nullptr}, {"FB_BEDel", "212108", nullptr}, {"FB_AView", "212110", nullptr}, {"FB_ANew", "212109", nullptr}, {"FB_AEdit", "212111", nullptr}, {"FB_ADel", "212112", nullptr}, {"FB_ASood", "212113", nullptr}, {"FB_RepKala", "212114", nullptr}, {"FB_RepFo", "212115", nullptr}, {"FB_RepBFO", "212116", nullptr}, {"FB_RepDaramad", "212117", nullptr}, {"FB_CalcFO", "212118", nullptr}}},
    {"F_Kala", "AccessToKalaForm", bitsOf<&TAccess::F_Kala>, {{"K_Create", "211401", nullptr}, {"K_Edit", "211402", nullptr}, {"K_Delete", "211403", nullptr}, {"K_Bym", "211404", nullptr}, {"K_Print", "211405", nullptr}, {"K_Anbar", "2119", nullptr}, {"K_Model", "2117", nullptr}, {"K_EditPrice", "211408", nullptr}, {"K_GroupEdit", "211409", nullptr}, {"K_SendKala", "211410", nullptr}, {"K_DelWithOut", "211411", nullptr}, {"K_DeActive", "211412", nullptr}, {"K_WebOption", "211413", nullptr}, {"K_ChangeGroup", "211414", nullptr}, {"K_ChangePrice", "211418", nullptr}}},
    {"F_Personnel", "AccessToPersonnelForm", bitsOf<&TAccess::F_Personnel>, {{"P_Create", "600101", nullptr}, {"P_Edit", "600102", nullptr}, {"P_Delete", "600103", nullptr}, {"P_SabteHoghogh", "600201", nullptr}, {"P_SabteMosaede", "600203", nullptr}, {"P_PardakhteHoghogh", "600204", nullptr}, {"P_SoratHesabInForm", "600301", nullptr}, {"P_SoratHesabInAccMenu", "301102", nullptr}, {"P_PayaneKar", "600206", nullptr}, {"P_DelLastHoghogh", "600205", nullptr}, {"P_SabteSanadePorsant", "600202", nullptr}, {"P_DetailHoghogh", "600302", nullptr}, {"P_RepPorsant", "600303", nullptr}, {"P_DetailForosh", "600304", nullptr}, {"P_RepMessanger", "600305", nullptr}, {"P_AgreeNew", "600401", nullptr}, {"P_AgreeEdit", "600402", nullptr}, {"P_AgreeDel", "600403", nullptr}, {"P_SumWorkNew", "60020701", nullptr}, {"P_SumWorkEdit", "60020702", nullptr}}},
    {"F_Assets", "AccessToAssetsForm", bitsOf<&TAccess::F_Assets>, {{"A_Create", "610101", nullptr}, {"A_Edit", "610102", nullptr}, {"A_Delete", "610103", nullptr}, {"A_View", "6101", nullptr}, {"A_CalcEstehlakAll", "610201", nullptr}, {"A_CalcEstehlakOne", "610202", nullptr}, {"A_Forosh", "610203", nullptr}, {"A_Gift", "610204", nullptr}, {"A_KenarGozari", "610205", nullptr}, {"A_RepKarkerd", "610301", nullptr}, {"A_DelAmalkard", "610206", nullptr}, {"A_DelEstehlak", "610302", nullptr}}},
    {"F_Aghsat", "AccessToAghsatForm", bitsOf<&TAccess::F_Aghsat>, {{"Gh_Create", "121201", nullptr}, {"Gh_Edit", "121202", nullptr}, {"Gh_Delete", "121203", nullptr}, {"Gh_View", "121204", nullptr}, {"Gh_GetGhestVajh", "121205", nullptr}, {"Gh_DelGhestVajh", "121206", nullptr}, {"Gh_StateGhest", "121207", nullptr}, {"Gh_NotPayGhest", "121208", nullptr}, {"Gh_PrintBook", "121209", nullptr}}},
    {"F_Loan", "AccessToAghsatForm", bitsOf<&TAccess::F_Loan>, {{"Gh_Create", "121401", nullptr}, {"Gh_Edit", nullptr, nullptr}, {"Gh_Delete", "121403", nullptr}, {"Gh_View", nullptr, nullptr}, {"Gh_GetGhestVajh", "121405", nullptr}, {"Gh_DelGhestVajh", "121406", nullptr}, {"Gh_StateGhest", "121407", nullptr}, {"Gh_NotPayGhest", "121408", nullptr}, {"Gh_PrintBook", nullptr, nullptr}}},
    {"F_TilleryAccess", "AccessToTillery", bitsOf<&TAccess::F_TilleryAccess>, {{"FAR_New", "920101", nullptr}, {"FAR_View", "920104", nullptr}, {"FAR_Edit", "920102", nullptr}, {"FAR_Del", "920103", nullptr}, {"FAR_Vajh", "920105", nullptr}}},
};

// A code may stand in another table too, and then one row of the group grants both rights. Code
// 2117 sets F_KalaModel here and the K_Model bit of F_Kala; 301102 sets FR_Bill_P here and
// P_SoratHesabInAccMenu of F_Personnel. Changing such a code in one table only would part the two
// rights. A Boolean of TAccess that has no row here keeps its reset value whatever the group
// holds, and AccessGranted throws when asked for its name.
const BoolRule kBoolRules[] = {
    {"FFinal_Sanad", &TAccess::FFinal_Sanad, "40020601"},
    {"DeSodereSanad", &TAccess::DeSodereSanad, "40020106"},
    {"DelEmptySanad", &TAccess::DelEmptySanad, "40020401"},
    {"F_KalaModel", &TAccess::F_KalaModel, "2117"},
    {"F_ModelColor", &TAccess::F_ModelColor, "2118"},
    {"F_KalaAnbar", &TAccess::F_KalaAnbar, "2119"},
    {"FR_AccountGuide", &TAccess::FR_AccountGuide, "301001"},
    {"FR_Asnad_GH", &TAccess::FR_Asnad_GH, "301002"},
    {"FR_Asnad_NO_GH", &TAccess::FR_Asnad_NO_GH, "301003"},
    {"FR_Grouh", &TAccess::FR_Grouh, "301004"},
    {"FR_Koll", &TAccess::FR_Koll, "301005"},
    {"FR_Moein", &TAccess::FR_Moein, "301006"},
    {"FR_Tafzil", &TAccess::FR_Tafzil, "301007"},
    {"FR_Roozname_Es", &TAccess::FR_Roozname_Es, "301008"},
    {"FR_Roozname_Koll", &TAccess::FR_Roozname_Koll, "301009"},
    {"FR_TarazF", &TAccess::FR_TarazF, "301012"},
    {"FR_TarazJari_GK", &TAccess::FR_TarazJari_GK, "301019"},
    {"FR_TarazJari_KM", &TAccess::FR_TarazJari_KM, "301020"},
    {"FR_TarazJari_MT", &TAccess::FR_TarazJari_MT, "301021"},
    {"FR_TarazDovree_GK", &TAccess::FR_TarazDovree_GK, "301022"},
    {"FR_TarazDovree_KM", &TAccess::FR_TarazDovree_KM, "301023"},
    {"FR_TarazDovree_MT", &TAccess::FR_TarazDovree_MT, "301024"},
    {"FR_Roozname_Moein", &TAccess::FR_Roozname_Moein, "301010"},
    {"FR_Roozname_Tafzil", &TAccess::FR_Roozname_Tafzil, "301011"},
    {"FR_TarazS", &TAccess::FR_TarazS, "301013"},
    {"FR_CompareMonthlyAccount", &TAccess::FR_CompareMonthlyAccount, "301014"},
    {"FR_TarazName", &TAccess::FR_TarazName, "301015"},
    {"FR_TarazName2", &TAccess::FR_TarazName2, "301719"},
    {"FR_Lap_Services", &TAccess::FR_Lap_Services, "301016"},
    {"FR_Lap_Beusiness", &TAccess::FR_Lap_Beusiness, "301017"},
    {"FR_Bill_G", &TAccess::FR_Bill_G, "301101"},
    {"FR_Bill_P", &TAccess::FR_Bill_P, "301102"},
    {"FR_Bill_S", &TAccess::FR_Bill_S, "301103"},
    {"FR_KH", &TAccess::FR_KH, "301201"},
    {"FR_FO", &TAccess::FR_FO, "301202"},
    {"FR_BKH", &TAccess::FR_BKH, "301203"},
    {"FR_BFO", &TAccess::FR_BFO, "301204"},
    {"FR_DaftarKh_FO", &TAccess::FR_DaftarKh_FO, "301205"},
    {"FR_PassingFactor", &TAccess::FR_PassingFactor, "301206"},
    {"FR_BedehkaranList", &TAccess::FR_BedehkaranList, "301301"},
    {"FR_BestankaranList", &TAccess::FR_BestankaranList, "301302"},
    {"FR_D_Cheqe", &TAccess::FR_D_Cheqe, "301303"},
    {"FR_P_Cheqe", &TAccess::FR_P_Cheqe, "301304"},
    {"FR_Kala", &TAccess::FR_Kala, "301401"},
    {"FR_Anbar", &TAccess::FR_Anbar, "301402"},
    {"FR_Moj_Date", &TAccess::FR_Moj_Date, "301403"},
    {"FR_ARZESH_Date", &TAccess::FR_ARZESH_Date, "301404"},
    {"FR_Compare_Arzesh_Kala", &TAccess::FR_Compare_Arzesh_Kala, "301405"},
    {"FR_KardexKala", &TAccess::FR_KardexKala, "301406"},
    {"FR_BackUp", &TAccess::FR_BackUp, "5001"},
    {"F_VBank", &TAccess::F_VBank, "1208"},
    {"F_TransKala", &TAccess::F_TransKala, "1103"},
    {"F_TransModelColor", &TAccess::F_TransModelColor, "1104"},
    {"FR_Create_Sanad", &TAccess::FR_Create_Sanad, "400202"},
    {"FR_ES_Sanad", &TAccess::FR_ES_Sanad, "400203"},
    {"F_D_Cheqe", &TAccess::F_D_Cheqe, "1204"},
    {"F_P_Cheqe", &TAccess::F_P_Cheqe, "1205"},
    {"F_InFlowCsc", &TAccess::F_InFlowCsc, "1207"},
    {"F_SetInFlowCheqe", &TAccess::F_SetInFlowCheqe, "1206"},
    {"F_Del_Draft", &TAccess::F_Del_Draft, "10160501"},
    {"F_TransSerial", &TAccess::F_TransSerial, "1113"},
    {"F_Del_Resid_Havaleh", &TAccess::F_Del_Resid_Havaleh, "1105"},
    {"FR_KardexModel", &TAccess::FR_KardexModel, "301407"},
    {"FR_KardexExp", &TAccess::FR_KardexExp, "301408"},
    {"FRep_KalaVaroius", &TAccess::FRep_KalaVaroius, "301409"},
    {"FR_Roozname_All", &TAccess::FR_Roozname_All, "301018"},
    {"FR_FOS", &TAccess::FR_FOS, "301501"},
    {"FR_KHs", &TAccess::FR_KHs, "301502"},
    {"FR_SaleKala", &TAccess::FR_SaleKala, "301412"},
    {"FR_KalaMinMax", &TAccess::FR_KalaMinMax, "301410"},
    {"FR_ModelMinMax", &TAccess::FR_ModelMinMax, "301411"},
    {"User_CanSeePriceKH_InFo", &TAccess::User_CanSeePriceKH_InFo, "900101"},
    {"User_CanSeeKalaMojodi_InFo", &TAccess::User_CanSeeKalaMojodi_InFo, "900102"},
    {"User_CanSeeProfit_InFo", &TAccess::User_CanSeeProfit_InFo, "900103"},
    {"User_CanSeeTakhfifKolli_InFo", &TAccess::User_CanSeeTakhfifKolli_InFo, "900104"},
    {"User_CanSeeAnbarAgent_InFo", &TAccess::User_CanSeeAnbarAgent_InFo, "900105"},
    {"User_CanSeeFactorHazineh_InFo", &TAccess::User_CanSeeFactorHazineh_InFo, "900106"},
    {"User_CanSeeOU_InFo", &TAccess::User_CanSeeOU_InFo, "900107"},
    {"User_CanSeeNote_InFo", &TAccess::User_CanSeeNote_InFo, "900108"},
    {"User_CanSeeSource_InFo", &TAccess::User_CanSeeSource_InFo, "900109"},
    {"User_CanSeeTax_InFo", &TAccess::User_CanSeeTax_InFo, "900110"},
    {"User_CanSeeMojodiInAllAnbar_InFo", &TAccess::User_CanSeeMojodiInAllAnbar_InFo, "900113"},
    {"User_CanSeePriceFo_InKH", &TAccess::User_CanSeePriceFo_InKH, "900201"},
    {"User_CanSeeKalaMojodi_InKH", &TAccess::User_CanSeeKalaMojodi_InKH, "900202"},
    {"User_CanSeeTakhfifKolli_InKH", &TAccess::User_CanSeeTakhfifKolli_InKH, "900203"},
    {"User_CanSeeAnbarAgent_InKH", &TAccess::User_CanSeeAnbarAgent_InKH, "900204"},
    {"User_CanEditSalePriceOnKH", &TAccess::User_CanEditSalePriceOnKH, "900210"},
    {"User_CanSeeFactorHazineh_InKH", &TAccess::User_CanSeeFactorHazineh_InKH, "900205"},
    {"User_CanSeeOU_InKH", &TAccess::User_CanSeeOU_InKH, "900206"},
    {"User_CanSeeNote_InKH", &TAccess::User_CanSeeNote_InKH, "900207"},
    {"User_CanSeeSource_InKh", &TAccess::User_CanSeeSource_InKh, "900208"},
    {"User_CanSeeTax_InKh", &TAccess::User_CanSeeTax_InKh, "900209"},
    {"User_CanSeeMojodiInAllAnbar_InKh", &TAccess::User_CanSeeMojodiInAllAnbar_InKh, "900211"},
    {"User_CanSeePriceFo_InBKH", &TAccess::User_CanSeePriceFo_InBKH, "900301"},
    {"User_CanSeePriceKH_InBKH", &TAccess::User_CanSeePriceKH_InBKH, "900302"},
    {"User_CanSeeKalaMojodi_InBKH", &TAccess::User_CanSeeKalaMojodi_InBKH, "900303"},
    {"User_CanSeeTakhfifKolli_InBKH", &TAccess::User_CanSeeTakhfifKolli_InBKH, "900304"},
    {"User_CanSeeAnbarAgent_InBKH", &TAccess::User_CanSeeAnbarAgent_InBKH, "900305"},
    {"User_CanSeeNote_InBKH", &TAccess::User_CanSeeNote_InBKH, "900306"},
    {"User_CanSeeSource_InBKh", &TAccess::User_CanSeeSource_InBKh, "900307"},
    {"User_CanSeeTax_InBKh", &TAccess::User_CanSeeTax_InBKh, "900308"},
    {"User_CanSeeMojodiInAllAnbar_InBKh", &TAccess::User_CanSeeMojodiInAllAnbar_InBKh, "900309"},
    {"User_CanSeePriceFo_InBFO", &TAccess::User_CanSeePriceFo_InBFO, "900401"},
    {"User_CanSeePriceKH_InBFO", &TAccess::User_CanSeePriceKH_InBFO, "900402"},
    {"User_CanSeeKalaMojodi_InBFO", &TAccess::User_CanSeeKalaMojodi_InBFO, "900403"},
    {"User_CanSeeTakhfifKolli_InBFO", &TAccess::User_CanSeeTakhfifKolli_InBFO, "900404"},
    {"User_CanSeeAnbarAgent_InBFO", &TAccess::User_CanSeeAnbarAgent_InBFO, "900405"},
    {"User_CanSeeNote_InBFO", &TAccess::User_CanSeeNote_InBFO, "900406"},
    {"User_CanSeeSource_InBFo", &TAccess::User_CanSeeSource_InBFo, "900407"},
    {"User_CanSeeTax_InBFo", &TAccess::User_CanSeeTax_InBFo, "900408"},
    {"User_CanSeeMojodiInAllAnbar_InBFo", &TAccess::User_CanSeeMojodiInAllAnbar_InBFo, "900409"},
    {"User_CanSeeTakhfifKolli_InFoS", &TAccess::User_CanSeeTakhfifKolli_InFoS, "930201"},
    {"User_CanSeeOU_InFoS", &TAccess::User_CanSeeOU_InFoS, "930202"},
    {"User_CanSeeSource_InFoS", &TAccess::User_CanSeeSource_InFoS, "930203"},
    {"User_CanSeeTax_InFoS", &TAccess::User_CanSeeTax_InFoS, "930204"},
    {"User_CanSeeTakhfifKolli_InKhS", &TAccess::User_CanSeeTakhfifKolli_InKhS, "930101"},
    {"User_CanSeeOU_InKhS", &TAccess::User_CanSeeOU_InKhS, "930102"},
    {"User_CanSeeSource_InKhS", &TAccess::User_CanSeeSource_InKhS, "930103"},
    {"User_CanSeeTax_InKhS", &TAccess::User_CanSeeTax_InKhS, "930104"},
    {"F_SectionAnbar", &TAccess::F_SectionAnbar, "211105"},
    {"F_MinMaxKala", &TAccess::F_MinMaxKala, "211406"},
    {"FR_AllInventory", &TAccess::FR_AllInventory, "301413"},
    {"FR_BalanceSanad", &TAccess::FR_BalanceSanad, "400208"},
    {"FR_VKh", &TAccess::FR_VKh, "30120701"},
    {"FR_VFo", &TAccess::FR_VFo, "30120702"},
    {"FR_VBFo", &TAccess::FR_VBFo, "30120704"},
    {"FR_VBKh", &TAccess::FR_VBKh, "30120703"},
    {"FR_Havale", &TAccess::FR_Havale, "30141402"},
    {"FR_Resid", &TAccess::FR_Resid, "30141401"},
    {"FR_VHavale", &TAccess::FR_VHavale, "30141502"},
    {"FR_VResid", &TAccess::FR_VResid, "30141501"},
    {"F_BlackList", &TAccess::F_BlackList, "7001"},
    {"F_ReportDesign", &TAccess::F_ReportDesign, "7002"},
    {"F_UserActivity", &TAccess::F_UserActivity, "7003"},
    {"F_VerifyHesab", &TAccess::F_VerifyHesab, "30110101"},
    {"FAcc_TaskReminder", &TAccess::FAcc_TaskReminder, "7005"},
    {"F_Purchasep", &TAccess::F_Purchasep, "7006"},
    {"ShortCutCostomize", &TAccess::ShortCutCostomize, "7007"},
    {"OpenReportInDesign", &TAccess::OpenReportInDesign, "7008"},
    {"F_Feuilleton", &TAccess::F_Feuilleton, "7009"},
    {"F_Grant", &TAccess::F_Grant, "910204"},
    {"F_RepForosh_Visitor", &TAccess::F_RepForosh_Visitor, "910301"},
    {"FRepBForosh_Visitor", &TAccess::FRepBForosh_Visitor, "910302"},
    {"F_Driver", &TAccess::F_Driver, "910310"},
    {"F_RepKala_Visitor", &TAccess::F_RepKala_Visitor, "910303"},
    {"F_RepTask", &TAccess::F_RepTask, "910304"},
    {"F_RepRegion", &TAccess::F_RepRegion, "910305"},
    {"F_RepGrant", &TAccess::F_RepGrant, "910306"},
    {"F_RepBillPorsant", &TAccess::F_RepBillPorsant, "910307"},
    {"F_RepBillVisitor", &TAccess::F_RepBillVisitor, "910308"},
    {"FRep_DailyWork", &TAccess::FRep_DailyWork, "920203"},
    {"F_EditTilleryPrice", &TAccess::F_EditTilleryPrice, "9205"},
    {"F_TilleryShortCut", &TAccess::F_TilleryShortCut, "9206"},
    {"F_EditPosPrice", &TAccess::F_EditPosPrice, "8003"},
    {"F_CloseShift", &TAccess::F_CloseShift, "8005"},
    {"F_RepDraft", &TAccess::F_RepDraft, "1021"},
    {"F_LastBill", &TAccess::F_LastBill, "30130501"},
    {"F_GuyCredit", &TAccess::F_GuyCredit, "30130502"},
    {"F_RelationRep", &TAccess::F_RelationRep, "301209"},
    {"F_FreeTafzilRep", &TAccess::F_FreeTafzilRep, "301025"},
    {"F_AllTafzil", &TAccess::F_AllTafzil, "301026"},
    {"F_MultiTafzil", &TAccess::F_MultiTafzil, "301027"},
    {"F_FZRep", &TAccess::F_FZRep, "301416"},
    {"F_SerialKardex", &TAccess::F_SerialKardex, "301417"},
    {"F_MojodiSerial", &TAccess::F_MojodiSerial, "301418"},
    {"F_DailyWork", &TAccess::F_DailyWork, "301601"},
    {"F_detailWork", &TAccess::F_detailWork, "301602"},
    {"FR_PriceList", &TAccess::FR_PriceList, "30141901"},
    {"FR_PartKala", &TAccess::FR_PartKala, "301420"},
    {"FR_BillGuyDetail", &TAccess::FR_BillGuyDetail, "30110102"},
    {"FR_Amalkard", &TAccess::FR_Amalkard, "910311"},
    {"FR_CanGetTakhfif", &TAccess::FR_CanGetTakhfif, "920701"},
    {"FR_CanChangeKalaPrice", &TAccess::FR_CanChangeKalaPrice, "920702"},
    {"FR_CanSeeKalaMojodi", &TAccess::FR_CanSeeKalaMojodi, "920704"},
    {"FR_CanSeeKHPrice", &TAccess::FR_CanSeeKHPrice, "920705"},
    {"FR_CanExitwithOutTasvie", &TAccess::FR_CanExitwithOutTasvie, "920703"},
    {"FR_CanGetCheqeInVajh", &TAccess::FR_CanGetCheqeInVajh, "920708"},
    {"FR_CanSelectGuy", &TAccess::FR_CanSelectGuy, "920706"},
    {"FR_CanSelectAnbar", &TAccess::FR_CanSelectAnbar, "920707"},
    {"Rep_DasteCheqe", &TAccess::Rep_DasteCheqe, "20110505"},
    {"Rep_MojodiInSelectedAnbar", &TAccess::Rep_MojodiInSelectedAnbar, "301421"},
    {"Rep_BillPersonel", &TAccess::Rep_BillPersonel, "301307"},
    {"Rep_SummeryFactor", &TAccess::Rep_SummeryFactor, "301210"},
    {"Rep_BillAghsat", &TAccess::Rep_BillAghsat, "301306"},
    {"Rep_ReginBedehkaran", &TAccess::Rep_ReginBedehkaran, "201905"},
    {"Rep_ReginBestankaran", &TAccess::Rep_ReginBestankaran, "201906"},
    {"Rep_GuyRegin", &TAccess::Rep_GuyRegin, "201907"},
    {"Rep_AmalkardTafzil", &TAccess::Rep_AmalkardTafzil, "301029"},
    {"Rep_sumAmalKardTafzil", &TAccess::Rep_sumAmalKardTafzil, "301028"},
    {"Rep_TafzilGroup", &TAccess::Rep_TafzilGroup, "301030"},
    {"FR_KH_AKAG", &TAccess::FR_KH_AKAG, "30120101"},
    {"FR_KH_AK1G", &TAccess::FR_KH_AK1G, "30120102"},
    {"FR_KH_1KAG", &TAccess::FR_KH_1KAG, "30120103"},
    {"FR_KH_1K1G", &TAccess::FR_KH_1K1G, "30120104"},
    {"FR_Fo_AKAG", &TAccess::FR_Fo_AKAG, "30120201"},
    {"FR_Fo_AK1G", &TAccess::FR_Fo_AK1G, "30120202"},
    {"FR_Fo_1KAG", &TAccess::FR_Fo_1KAG, "30120203"},
    {"FR_Fo_1K1G", &TAccess::FR_Fo_1K1G, "30120204"},
    {"FR_BKH_AKAG", &TAccess::FR_BKH_AKAG, "30120301"},
    {"FR_BKH_AK1G", &TAccess::FR_BKH_AK1G, "30120302"},
    {"FR_BKH_1KAG", &TAccess::FR_BKH_1KAG, "30120303"},
    {"FR_BKH_1K1G", &TAccess::FR_BKH_1K1G, "30120304"},
    {"FR_BFO_AKAG", &TAccess::FR_BFO_AKAG, "30120401"},
    {"FR_BFO_AK1G", &TAccess::FR_BFO_AK1G, "30120402"},
    {"FR_BFo_1KAG", &TAccess::FR_BFo_1KAG, "30120403"},
    {"FR_BFo_1K1G", &TAccess::FR_BFo_1K1G, "30120404"},
    {"F_StockTacking", &TAccess::F_StockTacking, "1114"},
    {"FVerify_Bank", &TAccess::FVerify_Bank, "201106"},
    {"FVerify_Sandogh", &TAccess::FVerify_Sandogh, "201205"},
    {"FVerify_Daramad", &TAccess::FVerify_Daramad, "201305"},
    {"FVerify_Hazine", &TAccess::FVerify_Hazine, "201405"},
    {"FDelBargeCheqe", &TAccess::FDelBargeCheqe, "20110506"},
    {"Rep_DaftarHesab", &TAccess::Rep_DaftarHesab, "301031"},
    {"Rep_RialKardex", &TAccess::Rep_RialKardex, "301422"},
    {"FR_Grouh2", &TAccess::FR_Grouh2, "301701"},
    {"FR_Kol2", &TAccess::FR_Kol2, "301702"},
    {"FR_Moein2", &TAccess::FR_Moein2, "301703"},
    {"FR_Tafzil2", &TAccess::FR_Tafzil2, "301704"},
    {"FR_Roozname_Es2", &TAccess::FR_Roozname_Es2, "301705"},
    {"FR_Roozname_All2", &TAccess::FR_Roozname_All2, "301709"},
    {"FR_Roozname_Koll2", &TAccess::FR_Roozname_Koll2, "301706"},
    {"FR_Roozname_Moein2", &TAccess::FR_Roozname_Moein2, "301707"},
    {"FR_Roozname_Tafzil2", &TAccess::FR_Roozname_Tafzil2, "301708"},
    {"FR_DaftarHesab2", &TAccess::FR_DaftarHesab2, "301710"},
    {"FR_TarazJari_GK2", &TAccess::FR_TarazJari_GK2, "301713"},
    {"FR_TarazJari_KM2", &TAccess::FR_TarazJari_KM2, "301714"},
    {"FR_TarazJari_MT2", &TAccess::FR_TarazJari_MT2, "301715"},
    {"FR_TarazDoree_GK2", &TAccess::FR_TarazDoree_GK2, "301716"},
    {"FR_TarazDoree_KM2", &TAccess::FR_TarazDoree_KM2, "301717"},
    {"FR_TarazDoree_MT2", &TAccess::FR_TarazDoree_MT2, "301718"},
    {"FR_Azmayeshi2", &TAccess::FR_Azmayeshi2, "301711"},
    {"FR_Doree2", &TAccess::FR_Doree2, "301712"},
    {"F_SortSanad", &TAccess::F_SortSanad, "400210"},
    {"FOptionSms", &TAccess::FOptionSms, "6301"},
    {"FSendSms", &TAccess::FSendSms, "6302"},
    {"Rep_Tolid", &TAccess::Rep_Tolid, "6205"},
    {"Rep_RCashier", &TAccess::Rep_RCashier, "920709"},
    {"FOptionTillery", &TAccess::FOptionTillery, "920106"},
    {"FProductionTo", &TAccess::FProductionTo, "6202"},
    {"FProductionTJ", &TAccess::FProductionTJ, "6203"},
    {"Rep_TavanTolid", &TAccess::Rep_TavanTolid, "6206"},
    {"ShortCutKey", &TAccess::ShortCutKey, "7011"},
    {"FR_BillDetail", &TAccess::FR_BillDetail, "301104"},
    {"F_R_Cheqe", &TAccess::F_R_Cheqe, "1213"},
    {"FR_RCheqe", &TAccess::FR_RCheqe, "301308"},
    {"FCopySanad", &TAccess::FCopySanad, "400211"},
    {"FR_NotAccInGuy", &TAccess::FR_NotAccInGuy, "301033"},
    {"FR_Monthly_buySell", &TAccess::FR_Monthly_buySell, "301211"},
    {"FR_Monthly_Acc", &TAccess::FR_Monthly_Acc, "301032"},
    {"FR_ProfitFactor", &TAccess::FR_ProfitFactor, "301212"},
    {"F_PayInsurance", &TAccess::F_PayInsurance, "600208"},
    {"FR_BillInsurace", &TAccess::FR_BillInsurace, "600306"},
    {"F_Declaration", &TAccess::F_Declaration, "301034"},
    {"F_TelPhone", &TAccess::F_TelPhone, "7010"},
    {"FR_MandeKoll", &TAccess::FR_MandeKoll, "301309"},
    {"Fr_MojodiInSelectAnbar", &TAccess::Fr_MojodiInSelectAnbar, "301423"},
    {"Fr_KardexInAllAnbat", &TAccess::Fr_KardexInAllAnbat, "301424"},
    {"FR_GMandehAllCode", &TAccess::FR_GMandehAllCode, "301035"},
    {"FLu_Report", &TAccess::FLu_Report, "9403"},
    {"FR_EditInPriceList", &TAccess::FR_EditInPriceList, "30141902"},
    {"FC_RadeDarkhst", &TAccess::FC_RadeDarkhst, "91020206"},
    {"FC_DelVisitAction", &TAccess::FC_DelVisitAction, "91020207"},
    {"FC_SabteKhoroji", &TAccess::FC_SabteKhoroji, "910208"},
    {"FC_SabteForosh", &TAccess::FC_SabteForosh, "910209"},
    {"FC_SabteVajh", &TAccess::FC_SabteVajh, "910210"},
    {"FC_SabteDarkhst", &TAccess::FC_SabteDarkhst, "91021105"},
    {"FC_EditDarkhast", &TAccess::FC_EditDarkhast, "910212"},
    {"FC_DelDarkhast", &TAccess::FC_DelDarkhast, "910213"},
    {"FC_BKalaWithVisitor", &TAccess::FC_BKalaWithVisitor, "910312"},
    {"FC_AmalkardForosh", &TAccess::FC_AmalkardForosh, "910313"},
    {"FC_CompareSale", &TAccess::FC_CompareSale, "910314"},
    {"FC_ViewKhoroji", &TAccess::FC_ViewKhoroji, "910315"},
    {"FC_RepDifference", &TAccess::FC_RepDifference, "910316"},
    {"FN_CreateShift", &TAccess::FN_CreateShift, "8006"},
    {"FN_BillCashier", &TAccess::FN_BillCashier, "800701"},
    {"FN_RepCash", &TAccess::FN_RepCash, "800703"},
    {"FN_RepCashier", &TAccess::FN_RepCashier, "800704"},
    {"FN_RepKarkerd", &TAccess::FN_RepKarkerd, "800705"},
    {"FN_RepMaker", &TAccess::FN_RepMaker, "800702"},
    {"FH_DelTaradod", &TAccess::FH_DelTaradod, "600209"},
    {"FGM_ChangeDateOfEftetahie", &TAccess::FGM_ChangeDateOfEftetahie, "40020503"},
    {"FGM_ViewSpecialSanad", &TAccess::FGM_ViewSpecialSanad, "40020402"},
    {"FGM_FO_ChangeDate", &TAccess::FGM_FO_ChangeDate, "101006"},
    {"FGM_FO_ChangeSanad", &TAccess::FGM_FO_ChangeSanad, "101005"},
    {"FGM_KH_ChangeDate", &TAccess::FGM_KH_ChangeDate, "101106"},
    {"FGM_KH_ChangeSanad", &TAccess::FGM_KH_ChangeSanad, "101105"},
    {"FGM_BFO_ChangeDate", &TAccess::FGM_BFO_ChangeDate, "101206"},
    {"FGM_BFO_ChangeSanad", &TAccess::FGM_BFO_ChangeSanad, "101205"},
    {"FGM_BKH_ChangeDate", &TAccess::FGM_BKH_ChangeDate, "101306"},
    {"FGM_BKH_ChangeSanad", &TAccess::FGM_BKH_ChangeSanad, "101305"},
    {"FGM_DV_ChangeDate", &TAccess::FGM_DV_ChangeDate, "120106"},
    {"FGM_DV_ChangeSanad", &TAccess::FGM_DV_ChangeSanad, "120105"},
    {"FGM_PV_ChangeDate", &TAccess::FGM_PV_ChangeDate, "120206"},
    {"FGM_PV_ChangeSanad", &TAccess::FGM_PV_ChangeSanad, "120205"},
    {"FGM_ChangeDateSanad", &TAccess::FGM_ChangeDateSanad, "40020103"},
    {"FGM_ChangeArticleType", &TAccess::FGM_ChangeArticleType, "40020104"},
    {"FGM_SelectSanad", &TAccess::FGM_SelectSanad, "40020504"},
    {"Fo_ViewRavandKharid", &TAccess::Fo_ViewRavandKharid, "900112"},
    {"Fo_ViewLastKharid", &TAccess::Fo_ViewLastKharid, "900111"},
    {"FGM_FKasr_ChangeDate", &TAccess::FGM_FKasr_ChangeDate, "110705"},
    {"FGM_FMasraf_ChangeDate", &TAccess::FGM_FMasraf_ChangeDate, "110805"},
    {"FGM_Zayeat_ChangeDate", &TAccess::FGM_Zayeat_ChangeDate, "110905"},
    {"FGM_FOS_ChangeDate", &TAccess::FGM_FOS_ChangeDate, "101505"},
    {"FGM_KHS_ChangeDate", &TAccess::FGM_KHS_ChangeDate, "101405"},
    {"Rep_Vajh", &TAccess::Rep_Vajh, "301310"},
    {"Rep_ProfitInRegion", &TAccess::Rep_ProfitInRegion, "910317"},
    {"Guy_ImportFromExcel", &TAccess::Guy_ImportFromExcel, "201005"},
    {"Kala_ImportFromExcel", &TAccess::Kala_ImportFromExcel, "211415"},
    {"FV_WebFactor", &TAccess::FV_WebFactor, "9601"},
    {"FV_SendWebFactor", &TAccess::FV_SendWebFactor, "9602"},
    {"FP_Options", &TAccess::FP_Options, "8002"},
    {"Rep_MinMaxMojodi", &TAccess::Rep_MinMaxMojodi, "301425"},
    {"Rep_ViewMinMaxMojodi", &TAccess::Rep_ViewMinMaxMojodi, "30142501"},
    {"Rep_ViewPrInMinMax", &TAccess::Rep_ViewPrInMinMax, "30142502"},
    {"RepRequest", &TAccess::RepRequest, "301214"},
    {"RepCompareFo", &TAccess::RepCompareFo, "30121301"},
    {"RepCompareKh", &TAccess::RepCompareKh, "30121302"},
    {"RepCompareBFO", &TAccess::RepCompareBFO, "30121303"},
    {"RepCompareBKH", &TAccess::RepCompareBKH, "30121304"},
    {"RepEstandardSanads", &TAccess::RepEstandardSanads, "301036"},
    {"F_ApkKalaPic", &TAccess::F_ApkKalaPic, "9703"},
    {"F_ConvertOrderToFactor", &TAccess::F_ConvertOrderToFactor, "1020"},
    {"Rep_Draft", &TAccess::Rep_Draft, "1017"},
    {"OZ_MinMaxKala", &TAccess::OZ_MinMaxKala, "980104"},
    {"Oz_ViewMDraft", &TAccess::Oz_ViewMDraft, "9805"},
    {"Oz_ViewODraft", &TAccess::Oz_ViewODraft, "9806"},
    {"OZ_RepKalaInOutlet", &TAccess::OZ_RepKalaInOutlet, "980701"},
    {"OZ_RepKardex", &TAccess::OZ_RepKardex, "980702"},
    {"OZ_MojodiInAllOutlet", &TAccess::OZ_MojodiInAllOutlet, "980703"},
    {"OZ_RepViewMande", &TAccess::OZ_RepViewMande, "980704"},
    {"OZ_RepOutletForosh", &TAccess::OZ_RepOutletForosh, "980705"},
    {"Oz_RepAutoAtion", &TAccess::Oz_RepAutoAtion, "980706"},
    {"Oz_ListPrice", &TAccess::Oz_ListPrice, "980707"},
    {"Rep_AnalizPCheqe", &TAccess::Rep_AnalizPCheqe, "301311"},
    {"FR_ChangeListPrice", &TAccess::FR_ChangeListPrice, "301426"},
    {"OZ_RepForoshKala", &TAccess::OZ_RepForoshKala, "980708"},
    {"OZ_RepSodZian", &TAccess::OZ_RepSodZian, "980711"},
    {"Oz_RepSendKala", &TAccess::Oz_RepSendKala, "980709"},
    {"Oz_RepReturnKala", &TAccess::Oz_RepReturnKala, "980710"},
    {"Oz_NewApprovePrice", &TAccess::Oz_NewApprovePrice, "9808"},
    {"Oz_ViewApprovePrice", &TAccess::Oz_ViewApprovePrice, "980712"},
    {"Oz_ViewStockTaking", &TAccess::Oz_ViewStockTaking, "9809"},
    {"Oz_GetVajh", &TAccess::Oz_GetVajh, "9810"},
    {"Oz_ViewNewGuys", &TAccess::Oz_ViewNewGuys, "9811"},
    {"OZ_PayVajh", &TAccess::OZ_PayVajh, "1302"},
    {"Oz_VajhState", &TAccess::Oz_VajhState, "1303"},
    {"OZ_CntBill", &TAccess::OZ_CntBill, "1304"},
    {"OZ_OutletMojodi", &TAccess::OZ_OutletMojodi, "130501"},
    {"Oz_OtherOzMojodi", &TAccess::Oz_OtherOzMojodi, "130502"},
    {"Oz_CntMojodi", &TAccess::Oz_CntMojodi, "130503"},
    {"Oz_RepApproveList", &TAccess::Oz_RepApproveList, "130504"},
    {"Oz_ResidList", &TAccess::Oz_ResidList, "1306"},
    {"Oz_HavaleList", &TAccess::Oz_HavaleList, "1307"},
    {"Oz_ShiftList", &TAccess::Oz_ShiftList, "1308"},
    {"B_TouchKey", &TAccess::B_TouchKey, "211416"},
    {"B_ChapBarcode", &TAccess::B_ChapBarcode, "211417"},
    {"Rep_Bahakala", &TAccess::Rep_Bahakala, "301427"},
    {"oz_CompareFoOutlet", &TAccess::oz_CompareFoOutlet, "980713"},
    {"FC_GuyGroup", &TAccess::FC_GuyGroup, "910215"},
    {"Fc_SetCreditUsers", &TAccess::Fc_SetCreditUsers, "910214"},
    {"Fc_ManageOrders", &TAccess::Fc_ManageOrders, "910216"},
    {"FC_VajhWithBalance", &TAccess::FC_VajhWithBalance, "91020705"},
    {"FRepPivot", &TAccess::FRepPivot, "30121501"},
    {"FrepGuyPivot", &TAccess::FrepGuyPivot, "30121502"},
    {"FRepKalaPivot", &TAccess::FRepKalaPivot, "30121503"},
    {"FRepBillGuyWithErsal", &TAccess::FRepBillGuyWithErsal, "30121504"},
    {"FrepForoshDaily", &TAccess::FrepForoshDaily, "30121505"},
    {"FRefreshReport", &TAccess::FRefreshReport, "7012"},
    {"Bank_ImportFromExcel", &TAccess::Bank_ImportFromExcel, "201107"},
    {"F_RepVisitorCheqe", &TAccess::F_RepVisitorCheqe, "910318"},
    {"F_RepVisitorGmande", &TAccess::F_RepVisitorGmande, "910319"},
    {"ViewBahaInProduction", &TAccess::ViewBahaInProduction, "6207"},
    {"FRepDaftarRozname", &TAccess::FRepDaftarRozname, "301037"},
};
// clang-format on

// The Booleans the reset leaves granted; they stay so only for a group without any right row.
const char* const kTrueAfterReset[] = {"FR_KalaMinMax", "FR_ModelMinMax", "User_CanSeeTakhfifKolli_InFoS",
                                       "User_CanSeeOU_InFoS"};

// The menus that the functions below show, hide and enable. The pointer is borrowed: it is never
// deleted here, so whoever registers an object must keep it alive until another one, or null, is
// put in its place. It is null until SetAccessMenus is called, and each function that uses it
// tests for that.
TAccessMenus* g_menus = nullptr;

// Finds the row of a set right by name. The result points into the constant table, so it stays
// valid for the whole run and must not be deleted.
const SetRule* findSet(std::string_view field)
{
    // A plain walk from the first row. Comparing a string_view with the row's text compares
    // characters, not addresses, so a name built at run time is found as well as a literal.
    for (const SetRule& r : kSetRules)
        if (field == r.field)
            return &r;
    // Null means that no set has this name. AccessGranted relies on it to tell an unknown right
    // from a known set with a wrong member.
    return nullptr;
}

} // namespace

// Builds the record that stands before any right of a group is known. It begins with the defaults
// TAccess gives itself and then turns on the Booleans named in kTrueAfterReset. A new record is
// returned and the shared one is not touched, so AccessFromRightCodes can start from it too
// without disturbing the rights in force.
TAccess ResetAccessRecord()
{
    TAccess a;
    // The names are matched against the Boolean table to get from text to field. Each name in
    // kTrueAfterReset therefore needs a row in kBoolRules with the same spelling; one that matches
    // no row is passed over without a message and its Boolean is not turned on.
    for (const BoolRule& r : kBoolRules)
        for (const char* name : kTrueAfterReset)
            if (std::string_view(r.field) == name)
                a.*r.member = true;
    return a;
}

// Replaces the shared record as a whole, so no single right of the previous user can be left
// behind. GroupWorkFlags, IsAdminGroup and the menus are not part of that record and keep their
// state; LoadGroupRights clears the first two itself.
void ResetAccess()
{
    CurrentAccess = ResetAccessRecord();
}

// Works out a record from a list of codes without a query and without touching shared state, so
// the result depends on the list alone. There is one pass for each table, and each pass goes by
// the table's rows, not by the codes. The order of the codes is therefore of no importance, and a
// code that stands in no table has no right to give.
TAccess AccessFromRightCodes(const QStringList& codeList)
{
    // Fields that no table covers keep what they have here, since the passes below write only the
    // fields named in their rows.
    TAccess a = ResetAccessRecord();
    // A group without any code is a case of its own: it keeps the reset record, with its four
    // Booleans on. A single code is enough to leave this case. With just 5001 in the list,
    // FR_BackUp becomes true and FR_KalaMinMax becomes false, because its own code 301410 is not
    // there. Even a code unknown to the tables has that second effect.
    if (codeList.isEmpty())
        return a;
    // The tables ask for hundreds of codes, and a hash set answers each question without walking
    // the list again. A code that occurs twice in the list counts once.
    const QSet<QString> codes(codeList.begin(), codeList.end());
    // A null code is never held, which keeps members marked nullptr ungranted and lets a member
    // without a second code be tested like the others. A code also counts only as a whole:
    // 80010101 grants FA_New of FP_Cash but not its FA_View, although that one's code, 800101, is
    // how the longer one begins. Spaces are not removed, so a code with a space beside it matches
    // nothing.
    const auto has = [&codes](const char* code) { return code && codes.contains(QLatin1String(code)); };

    // For FSanad, a list with 40020101 gives ReadOnly, one with 40020101 and 40020102 gives
    // FullAccess, and one with 40020102 alone gives NoAccess.
    for (const FormRule& r : kFormRules) {
        // The edit code counts only together with the view code.
        TAccessForms v = TAccessForms::NoAccess;
        if (has(r.viewCode))
            v = has(r.editCode) ? TAccessForms::FullAccess : TAccessForms::ReadOnly;
        // Assigned in each case, NoAccess included, so the level comes from the codes alone and
        // not from the record the function started with.
        a.*r.member = v;
    }
    // Each set is built in a local value and handed over in one call. The call is made for a value
    // of zero too, so a set with none of its codes in the list is written as empty instead of
    // being skipped.
    for (const SetRule& r : kSetRules) {
        std::uint32_t bits = 0;
        // The size is tested before the name is read; in the full row of F_Personnel no null name
        // would stop the loop. Shorter rows stop at their first nameless entry. With 101101 and
        // 101103 in the list, F_KH_Access gets bits 0 and 2, which is 1 + 4 = 5: new and edit, but
        // no view.
        for (std::size_t i = 0; i < std::size(r.members) && r.members[i].name; ++i)
            if (has(r.members[i].code) || has(r.members[i].altCode))
                bits |= std::uint32_t{1} << i;
        // The accessor is called with the local record, so the shared one still holds its earlier
        // rights while this runs.
        r.bits(a).setBits(bits);
    }
    // Every Boolean is assigned, so the reset's four true values give way to the group's own rows.
    for (const BoolRule& r : kBoolRules)
        a.*r.member = has(r.code);
    return a;
}

// Looks a right up by name, Booleans first, then forms, then sets, and reads its value through the
// row found. The member has to suit the kind of right: empty for a Boolean, ReadOnly or FullAccess
// for a form, one of the row's names for a set. Other combinations throw std::invalid_argument. A
// misspelt name thus shows itself at once and is not taken for a right the user lacks, so callers
// must not treat the exception as a refusal.
bool AccessGranted(const TAccess& access, std::string_view field, std::string_view member)
{
    auto& a = const_cast<TAccess&>(access); // read only; the table's accessors serve both ways
    // Case counts in the comparison: the table has Fp_Basket among names that begin with FP, and
    // asking for it with a capital P finds nothing. The first row with the name settles the
    // matter, by returning or by throwing.
    for (const BoolRule& r : kBoolRules)
        if (field == r.field) {
            // A Boolean has nothing below it to ask about. FR_BackUp with an empty member returns
            // the value; FR_BackUp with FA_View throws, even when the right is held.
            if (!member.empty())
                throw std::invalid_argument("the right " + std::string(field) + " has no members");
            return a.*r.member;
        }
    // A form is asked about by level, and the level names are fixed words in the code below, not
    // text from the table.
    for (const FormRule& r : kFormRules)
        if (field == r.field) {
            const TAccessForms v = a.*r.member;
            if (member == "FullAccess")
                return v == TAccessForms::FullAccess;
            // The levels are ordered, and FullAccess includes reading. A user with full access
            // therefore passes both questions, one with ReadOnly passes this one only, and one
            // with NoAccess passes neither. Comparing with ReadOnly alone would shut out the users
            // with the most rights.
            if (member == "ReadOnly")
                return v == TAccessForms::FullAccess || v == TAccessForms::ReadOnly;
            // An empty member ends here as well, so a form cannot be asked about without naming a
            // level. NoAccess is no valid question either: a caller that wants to know it asks for
            // ReadOnly and looks for false.
            throw std::invalid_argument("the right " + std::string(field) + " has no member " +
                                        std::string(member));
        }
    // A null result falls through to the last throw, which reports the right as unknown. Inside
    // this block the right exists and only the member can still be wrong.
    if (const SetRule* r = findSet(field)) {
        // The position counted here has to agree with the shift used when AccessFromRightCodes
        // sets the bits; both count from zero along the same row. Take F_KH_Access with the value
        // 5. FA_Edit is at position 2, and 5 >> 2 is 1, so it is granted. FA_View is at position
        // 1, and 5 >> 1 is 2, whose lowest bit is 0, so it is refused.
        for (std::size_t i = 0; i < std::size(r->members) && r->members[i].name; ++i)
            if (member == r->members[i].name)
                return (r->bits(a).bits() >> i) & 1u;
        // Reached when the set has no member of that name, for example TI_View asked of
        // F_KH_Access, whose own word is FA_View. A member that is listed without a code does not
        // get here: it is found above and its bit is returned like the others.
        throw std::invalid_argument("the right " + std::string(field) + " has no member " +
                                    std::string(member));
    }
    // None of the three tables has the name. A field that exists in TAccess but was given no row
    // ends here too, so a new right has to be entered in a table before it can be asked about by
    // name.
    throw std::invalid_argument("no right is called " + std::string(field));
}

// Flattens the three tables into one list of field, member and code. The field and member of an
// entry are the pair AccessGranted accepts, so the list can serve to go through the rights one by
// one. It is built anew on each call, and its order is that of the tables: forms, sets, Booleans.
std::vector<TAccessRightCode> AccessRightCodes()
{
    std::vector<TAccessRightCode> out;
    // Each form gives two entries, one for each level. The FullAccess entry names the edit code
    // only, though that code has no effect without the view code. To give a group full access from
    // this list, both entries of the form are needed.
    for (const FormRule& r : kFormRules) {
        out.push_back({r.field, "ReadOnly", r.viewCode});
        out.push_back({r.field, "FullAccess", r.editCode});
    }
    // A member without a code gives no entry, and one with two codes gives two. F_ViewCheqe thus
    // adds entries for FA_View and FA_Del alone, while F_Sahamdar adds five: three for create,
    // edit and delete, and two for TI_View.
    for (const SetRule& r : kSetRules)
        for (std::size_t i = 0; i < std::size(r.members) && r.members[i].name; ++i)
            for (const char* code : {r.members[i].code, r.members[i].altCode})
                if (code)
                    out.push_back({r.field, r.members[i].name, code});
    // Codes are not unique in the finished list. 2119 comes once for K_Anbar of F_Kala and once
    // for F_KalaAnbar, and 101801 comes for both FA_New and FA_View of F_Del_TmpFactor. Whoever
    // searches the list by code has to expect several hits.
    for (const BoolRule& r : kBoolRules)
        out.push_back({r.field, "", r.code});
    return out;
}

// Packs eight yes/no columns of the group's row into one byte, the first column in bit 0 and the
// last in bit 7. A group with only GW_SeeOptionMenu and GW_SeeChangeYear set gets bits 1 and 4,
// which is 2 + 16 = 18. The list of columns and the GroupWorkFlag enumeration must change
// together, or one permission would be read as another. The result is only returned; storing it is
// left to LoadGroupRights.
std::uint8_t LoadGroupWorkFlags(const QString& groupCode)
{
    // Bit order of GroupWorkFlag.
    static const char* const kColumns[] = {
        "GW_SeeAccReport",  "GW_SeeOptionMenu", "GW_CanExporteport",       "GW_SeeExportData",
        "GW_SeeChangeYear", "GW_SeeUserOption", "GW_CanChangeTarafFactor", "GW_CanEditDefalutPriceFo"};
    // FDM1 must exist and its year connection must be up before this is called. The rights belong
    // to the year database that is open, so after a change of year they have to be loaded from the
    // new one.
    TMSQuery q(*FDM1->MSConnection1);
    // The columns are fetched by name further down, so their order in the table does not matter,
    // but their names have to stay as they are listed above.
    q.setSqlText(uR"sql(SELECT * FROM GroupWorks WHERE GW_CODE = :GroupCode)sql"_s);
    // The code arrives as text and is bound as a number. Text that is not a number becomes 0
    // through toInt, so the query then looks for group 0.
    q.setParam(u"GroupCode"_s, groupCode.toInt());
    q.open();
    // Eight flags fill this type completely. A ninth needs a wider type here, in the return value
    // and wherever the result is stored, besides a higher loop limit.
    std::uint8_t flags = 0;
    // A group without a row gets 0, that is, no flag at all. This differs from the right codes,
    // where a group without rows keeps four Booleans. If the query gave several rows, only the one
    // it stands on after opening would count, since the loop moves over columns and not over rows.
    if (!q.isEmpty())
        for (int bit = 0; bit < 8; ++bit)
            if (q.fieldByName(QLatin1String(kColumns[bit])).asBoolean())
                flags |= std::uint8_t(1u << bit);
    return flags;
}

// Makes the given group the one whose rights are in force. It clears the shared state, reads both
// tables, stores the results and only then changes the menus. A later call for another group
// replaces the record, the flags, the admin mark and the menu states set by the earlier one, so no
// separate clean-up is needed between two users. FDM1 and its connection have to be ready, as for
// LoadGroupWorkFlags.
void LoadGroupRights(const QString& groupCode)
{
    // Cleared before the first query, so a query that fails cannot leave the rights of the group
    // loaded before. The menus are not changed at this point; they follow only when both reads are
    // done.
    ResetAccess();
    GroupWorkFlags = 0;
    IsAdminGroup = 0;

    TMSQuery q(*FDM1->MSConnection1);
    // A row is the grant itself: no yes/no column is read, and a right is taken from a group by
    // having no row for its code.
    q.setSqlText(uR"sql(SELECT AC_CODE FROM Group_Access WHERE GW_CODE = :GroupCode)sql"_s);
    q.setParam(u"GroupCode"_s, groupCode.toInt());
    q.open();
    QStringList codes;
    // Codes are taken as text because the tables hold text and compare it exactly. A null cell
    // becomes an empty string, which equals no code in the tables but still makes the list count
    // as not empty.
    for (const auto& row : q.rows().rows)
        codes << row.value(0).toString();
    const std::uint8_t flags = LoadGroupWorkFlags(groupCode);
    // Built aside and assigned once everything is read, so a failure leaves the reset record and no
    // flags, never part of the group's rights.
    CurrentAccess = AccessFromRightCodes(codes);
    // The flags are stored after the record and before the menu calls at the end, which depend on
    // them.
    GroupWorkFlags = flags;

    // The group is compared as text, with spaces at both ends ignored. Being the admin group adds
    // nothing to CurrentAccess: its rights come from Group_Access rows like those of other groups.
    // What it brings here is the extra menu entries and the IsAdminGroup mark.
    const bool admin = groupCode.trimmed() == QString::number(kAdminGroupCode);
    // Called for each group, with false as well as true. Entries shown for an administrator are
    // thereby hidden again when an ordinary user logs in later in the same run.
    SetAdminMenusVisible(admin);
    IsAdminGroup = admin ? 1 : 0;
    // The caption is set for any group, not only for the admin group. It says that the latest
    // changes to the reports are saved in the databases. This call uses the pointer directly and
    // so needs its own test; the two functions around it make the same test themselves.
    if (g_menus)
        g_menus->SetActionCaption("actSynReportToServer", u"ذخیره آخرین تغییرات گزارشات در پایگاه داده ها"_s);
    // Comes last because GroupWorkFlags must already hold the new group's value. Called before
    // that assignment, it would work from the 0 set at the start and disable the entries it
    // handles.
    ApplyGroupWorkFlags();
}

// Exchanges the registered menus and returns the earlier ones, so a caller can put them back
// afterwards. Null is allowed and detaches the menus; rights can still be loaded then. Neither
// object is deleted. The new menus are not brought up to date here: rights loaded earlier show in
// them only after SetAdminMenusVisible and ApplyGroupWorkFlags have been called again.
TAccessMenus* SetAccessMenus(TAccessMenus* menus)
{
    TAccessMenus* old = g_menus;
    g_menus = menus;
    return old;
}

// Shows or hides the entries meant for the admin group. It changes what is seen in the menus and
// nothing in CurrentAccess. It works on visibility only, while ApplyGroupWorkFlags works on the
// enabled state, so for the names used here neither call undoes the other.
void SetAdminMenusVisible(bool visible)
{
    // With no menus registered there is nothing to change, and loading the rights goes on as
    // usual.
    if (!g_menus)
        return;
    using T = AccessMenuTarget;
    // A name goes together with its target kind: Restore is passed as an Action, CloseYear as an
    // ActionMenu, the multi-company entry as a Menu. A new entry needs both, in the form the
    // registered menus know it by.
    g_menus->SetEntryVisible(T::Action, "Restore", visible);
    g_menus->SetEntryVisible(T::ActionMenu, "CloseYear", visible);
    g_menus->SetEntryVisible(T::ActionMenu, "GetLastUpdate", visible);
    g_menus->SetEntryVisible(T::Menu, kMultiCompanyMenu, visible);
    g_menus->SetEntryVisible(T::ActionMenu, "OptionOutlet", visible);
    g_menus->SetEntryVisible(T::ActionMenu, "GetDataFromServer", visible);
    g_menus->SetEntryVisible(T::Action, "Options_Acc", visible);
    // The counter-sale edition's own settings stay as its main form put them.
    if (!EditionIs(u"TILLERY"_s))
        g_menus->SetEntryVisible(T::Action, "Options_Tillery", visible);
    // Stands outside the edition test, so this entry follows the admin group in the counter-sale
    // edition too.
    g_menus->SetEntryVisible(T::Action, "DataBaseMaintenance", visible);
}

// Enables or disables four entries by the group's work flags; an entry that is refused stays in
// its place and is not hidden. It sets both states, so a call for a new group also brings back
// what the previous group was denied. The other four flags, on export, the party of an invoice and
// the default sale price, have no menu entry here and must be asked for where they matter.
void ApplyGroupWorkFlags()
{
    // The flags themselves are already stored, so code that asks for them directly works without
    // any menus.
    if (!g_menus)
        return;
    using T = AccessMenuTarget;
    // The bit comes from GW_SeeOptionMenu, the second column read by LoadGroupWorkFlags. With the
    // flag value 18 from the example there, this entry and change_Year are enabled, while the user
    // options and the financial statements are disabled.
    g_menus->SetEntryEnabled(T::Menu, kProgramOptionsMenu, HasGroupWorkFlag(GroupWorkFlag::GW_SeeOptionMenu));
    g_menus->SetEntryEnabled(T::Menu, kUserOptionsMenu, HasGroupWorkFlag(GroupWorkFlag::GW_SeeUserOption));
    // Governs the menu as a whole. The separate report rights in CurrentAccess are neither read
    // nor changed here, so enabling the menu grants none of them.
    g_menus->SetEntryEnabled(T::Menu, kFinancialStatementsMenu,
                             HasGroupWorkFlag(GroupWorkFlag::GW_SeeAccReport));
    // This one is addressed as an action, whereas the three before it are menus.
    g_menus->SetEntryEnabled(T::Action, "change_Year", HasGroupWorkFlag(GroupWorkFlag::GW_SeeChangeYear));
}

// The message for a part of the program the user may not open. It tells the user so and nothing
// more; the text for a refused operation is the one below, which also says whom to turn to.
QString NoAccessText()
{
    return u"کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"_s;
}

// The message for an operation the user may not carry out, as opposed to a part that may not be
// opened. Its second line asks the user to contact the program's manager about the rights.
QString NoPermissionText()
{
    // The two literals are joined into one when compiled, so the u of the first and the _s of the
    // second hold for the whole text. The line break is part of the message, and a place that
    // shows it must have room for two lines.
    return u"کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\n"
           "لطفاً براي بررسي اختيارات خود با مدير برنامه تماس بگيريد"_s;
}
