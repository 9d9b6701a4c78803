/*
 * Tests how a user group's right codes become the access record and how loading a group changes
 * the program's state. The RightsRecord tests need no database: they pass codes to
 * AccessFromRightCodes and compare fields, or ask AccessGranted by field and member name. The
 * GroupRights tests store groups in a year database, call LoadGroupRights and read the globals
 * CurrentAccess, GroupWorkFlags and IsAdminGroup, while RecordingMenus notes what was switched on
 * the main form. Those globals and the installed menus outlive a test, so they are put back
 * afterwards.
 */
#include "core/access/UAccess.h"

#include "base/ByteCipher.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "server/shell/ShellServer.h"
#include "server/shell/Users.h"
#include "shell/MainActions.h"
#include "support/TestInstallation.h"

#include <QSet>
#include <QStringList>

#include <map>
#include <set>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace
{

using F = TAccessForms;
using A = TypeAmaliat;
using T = TypeItem;

// One group's codes and what the record must say; a check returns true when the record is right.
struct RightsCase {
    // Printed when the check fails, since the lambda itself gives only true or false.
    const char* what;
    // Passed on as the group's rows, in the order written here; some cases list them out of
    // numeric order on purpose.
    QStringList codes;
    std::function<bool(const TAccess&)> holds;
};

TEST(RightsRecord, FillsEachKindOfFieldFromTheGroupsCodes)
{
    const RightsCase cases[] = {
        {"no rows: the reset state, four Booleans true",
         {},
         [](const TAccess& a) {
             // The single fields are checked besides the comparison with ResetAccessRecord,
             // because that comparison alone would still pass if the reset state itself changed.
             return a.FSanad == F::NoAccess && a.F_KH_Access.empty() && a.F_Guys.empty() &&
                    a.F_Kala.empty() && a.FR_KalaMinMax && a.FR_ModelMinMax &&
                    a.User_CanSeeTakhfifKolli_InFoS && a.User_CanSeeOU_InFoS && !a.FFinal_Sanad &&
                    a == ResetAccessRecord();
         }},
        {"view code only: read-only", {"40020101"}, [](const TAccess& a) { return a.FSanad == F::ReadOnly; }},
        {"view and edit codes: full access",
         {"40020101", "40020102"},
         [](const TAccess& a) { return a.FSanad == F::FullAccess && a.FSanad2 == F::NoAccess; }},
        {"edit code without view code: no access",
         {"40020102"},
         [](const TAccess& a) { return a.FSanad == F::NoAccess; }},
        {"any row assigns every Boolean, so the reset's true values go",
         {"101001"},
         [](const TAccess& a) {
             return a.F_FO_Access == AccessToAmaliat{A::FA_New} && !a.FR_KalaMinMax && !a.FR_ModelMinMax &&
                    !a.User_CanSeeOU_InFoS && a.F_KH_Access.empty();
         }},
        {"an unknown code is ignored, yet it is a row",
         {"99999999"},
         [](const TAccess& a) {
             // Builds the expected record from the reset state by clearing its four true Booleans.
             // The unknown code grants nothing, but its presence as a row is enough to clear them.
             TAccess none = ResetAccessRecord();
             none.FR_KalaMinMax = none.FR_ModelMinMax = false;
             none.User_CanSeeTakhfifKolli_InFoS = none.User_CanSeeOU_InFoS = false;
             return a == none;
         }},
        {"codes compare exactly",
         {" 101001", "1010010"},
         [](const TAccess& a) { return a.F_FO_Access.empty(); }},
        {"a whole document set",
         {"101101", "101102", "101103", "101104"},
         [](const TAccess& a) {
             return a.F_KH_Access == AccessToAmaliat{A::FA_New, A::FA_View, A::FA_Edit, A::FA_Del};
         }},
        {"members whose codes are not in column order",
         {"110804", "110803"},
         [](const TAccess& a) {
             return a.F_Fz_Masraf == AccessToAmaliat{A::FA_View, A::FA_Del};
         }},
        {"one code opens and views the temporary-invoice list",
         {"101801"},
         [](const TAccess& a) {
             return a.F_Del_TmpFactor == AccessToAmaliat{A::FA_New, A::FA_View};
         }},
        {"its second code edits and deletes",
         {"101802"},
         [](const TAccess& a) {
             return a.F_Del_TmpFactor == AccessToAmaliat{A::FA_Edit, A::FA_Del};
         }},
        {"either of two codes views shareholders",
         {"2018047"},
         [](const TAccess& a) { return a.F_Sahamdar == AccessToTaarif{T::TI_View}; }},
        {"the other one too",
         {"201804"},
         [](const TAccess& a) { return a.F_Sahamdar == AccessToTaarif{T::TI_View}; }},
        {"a member without a code is never granted",
         {"120902", "120901"},
         [](const TAccess& a) {
             return a.F_ViewCheqe == AccessToAmaliat{A::FA_View, A::FA_Del};
         }},
        {"viewing a sent note no longer edits it",
         {"111204"},
         [](const TAccess& a) { return a.F_SendHavaleh == AccessToAmaliat{A::FA_View}; }},
        {"editing a sent note has its own code",
         {"111203"},
         [](const TAccess& a) { return a.F_SendHavaleh == AccessToAmaliat{A::FA_Edit}; }},
        {"editing an agent no longer deletes one",
         {"91010102"},
         [](const TAccess& a) { return a.F_Agent == AccessToTaarif{T::TI_Edit}; }},
        {"the price list and editing in it are two rights",
         {"30141901"},
         [](const TAccess& a) { return a.FR_PriceList && !a.FR_EditInPriceList; }},
        {"the inner node of the counter-sale invoice rights is no longer its settings",
         {"9201", "920101"},
         [](const TAccess& a) {
             // 9201 is the parent of 920101. Both are given, and only the child grants something:
             // FAR_New in the set, with FOptionTillery still false.
             return !a.FOptionTillery && a.F_TilleryAccess == AccessToTillery{TypeTilleryAccess::FAR_New};
         }},
        {"the counter-sale settings have their own code",
         {"920106"},
         [](const TAccess& a) { return a.FOptionTillery; }},
        {"one code may fill a Boolean and a set member",
         {"2117"},
         [](const TAccess& a) {
             // The third condition guards the neighbouring right: F_KalaAnbar belongs to code 2119
             // and must stay off here.
             return a.F_KalaModel && a.F_Kala == AccessToKalaForm{TypeKalaForm::K_Model} && !a.F_KalaAnbar;
         }},
        {"the counter-sale set is the record's last field",
         {"920105", "920104"},
         [](const TAccess& a) {
             return a.F_TilleryAccess ==
                    AccessToTillery{TypeTilleryAccess::FAR_View, TypeTilleryAccess::FAR_Vajh};
         }},
        {"a loan has no edit code",
         {"121402"},
         [](const TAccess& a) { return a.F_Loan.empty() && a.F_Aghsat.empty(); }},
    };
    for (const RightsCase& c : cases)
        EXPECT_TRUE(c.holds(AccessFromRightCodes(c.codes))) << c.what;
}

// Goes through the code table in both directions. A record is built from one code at a time, then
// asked for the rights of the whole table, so a right that is missing and a right granted by the
// wrong code both fail.
TEST(RightsRecord, EveryCodeGrantsExactlyTheRightsNamedForIt)
{
    const std::vector<TAccessRightCode> all = AccessRightCodes();
    std::map<std::string, std::set<std::pair<std::string, std::string>>> byCode;
    // Collects a set for each code because one code may name several rights; 2117, for instance,
    // stands for F_Kala.K_Model and also for F_KalaModel.
    for (const TAccessRightCode& r : all)
        byCode[r.code].insert({r.field, r.member});
    // Without this lower bound an empty or truncated table would pass, as the loops below would
    // have little or nothing to check.
    ASSERT_GT(byCode.size(), 700u);
    for (const auto& [code, rights] : byCode) {
        const TAccess a = AccessFromRightCodes({QString::fromStdString(code)});
        for (const TAccessRightCode& r : all) {
            // A single code cannot give FullAccess: the edit code without the view code leaves
            // NoAccess. The one-code records built here therefore say nothing about it.
            if (std::string_view(r.member) == "FullAccess")
                continue; // needs its view code as well
            const bool named = rights.count({r.field, r.member}) != 0;
            EXPECT_EQ(AccessGranted(a, r.field, r.member), named)
                << code << " " << r.field << "." << r.member;
        }
    }
}

TEST(RightsRecord, OnlyTheRightsOfOneFormShareACode)
{
    // A code standing for two rights makes the rights tree grant both or neither; the pairs left are one
    // right read from two places, or one right of a two-member form.
    const std::map<std::string, std::set<std::string>> allowed = {
        {"101801", {"F_Del_TmpFactor"}},          {"101802", {"F_Del_TmpFactor"}},
        {"101901", {"F_ViewDelFactor"}},          {"101902", {"F_ViewDelFactor"}},
        {"2117", {"F_Kala", "F_KalaModel"}},      {"2119", {"F_Kala", "F_KalaAnbar"}},
        {"301102", {"F_Personnel", "FR_Bill_P"}},
    };
    std::map<std::string, std::vector<std::string>> byCode;
    for (const TAccessRightCode& r : AccessRightCodes())
        byCode[r.code].push_back(std::string(r.field) + "." + r.member);
    for (const auto& [code, rights] : byCode) {
        if (rights.size() < 2)
            continue;
        // A shared code that is not in the list stops the test, so a new sharing has to be entered
        // above on purpose.
        const auto it = allowed.find(code);
        ASSERT_NE(it, allowed.end()) << code << " stands for " << rights.front() << " and " << rights.back();
        // Only the field part before the dot is compared: "F_Kala.K_Model" is looked up as
        // "F_Kala". Several members of one allowed field may thus share the code.
        for (const std::string& right : rights)
            EXPECT_TRUE(it->second.count(right.substr(0, right.find('.')))) << code << " " << right;
    }
}

TEST(RightsRecord, GrantedByNameRefusesUnknownNames)
{
    // Three codes for three kinds of field: 211101 a set member, 40020101 an access level and 7001
    // a plain Boolean, which is asked for without a member name.
    TAccess a = AccessFromRightCodes({"211101", "40020101", "7001"});
    EXPECT_TRUE(AccessGranted(a, "F_Anbar", "TI_Create"));
    EXPECT_FALSE(AccessGranted(a, "F_Anbar", "TI_Edit"));
    EXPECT_TRUE(AccessGranted(a, "FSanad", "ReadOnly"));
    EXPECT_FALSE(AccessGranted(a, "FSanad", "FullAccess"));
    EXPECT_TRUE(AccessGranted(a, "F_BlackList"));
    // Wrong names throw instead of answering false, so a misspelling cannot pass for a missing
    // right. The three calls cover an unknown field, a member of another field's type and a member
    // given for a Boolean.
    EXPECT_THROW(AccessGranted(a, "F_Anbr", "TI_Create"), std::invalid_argument);
    EXPECT_THROW(AccessGranted(a, "F_Anbar", "FA_New"), std::invalid_argument);
    EXPECT_THROW(AccessGranted(a, "F_BlackList", "TI_View"), std::invalid_argument);
}

// Records what the rights switch on the main form.
class RecordingMenus : public TAccessMenus
{
public:
    void SetEntryVisible(AccessMenuTarget, std::string_view name, bool visible) override
    {
        // A later call for the same name replaces the earlier value, so the map holds the final
        // state. The tests read it with at(), which throws for an entry that was not switched at
        // all.
        visibleEntries[std::string(name)] = visible;
    }
    void SetEntryEnabled(AccessMenuTarget, std::string_view name, bool enabled) override
    {
        enabledEntries[std::string(name)] = enabled;
    }
    void SetActionCaption(std::string_view action, const QString& caption) override
    {
        captions[std::string(action)] = caption;
    }
    // Visibility and enabling are kept apart, because the same name could be switched in both
    // ways.
    std::map<std::string, bool> visibleEntries, enabledEntries;
    std::map<std::string, QString> captions;
};

// Gives a test a year database with three groups and a connected FDM1, once for each engine kind
// the suite is run with. The recording menus take the place of the installed ones for the length
// of the test.
class GroupRights : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::shell::registerShellServer();
        inst = std::make_unique<testsupport::TempInstallation>(GetParam());
        inst->engine().createDatabase(u"Shop_1404"_s, engine::DatabaseKind::Year);
        auto db = inst->connect(u"Shop_1404"_s);
        // Group 70000 has eight flags set and rights of several kinds, 70001 has two flags and one
        // right, and 70002 has neither. Loading them in this order shows whether something of a
        // larger group survives in a smaller one.
        db->execScript(
            u"INSERT INTO GroupWorks (GW_CODE, GW_NAME, GW_SeeAccReport, GW_SeeOptionMenu, "
            u"GW_CanExporteport, "
            "GW_SeeExportData, GW_SeeChangeYear, GW_SeeUserOption, GW_CanChangeTarafFactor, "
            "GW_CanEditDefalutPriceFo) VALUES (70000, 'admins', 1, 1, 1, 1, 1, 1, 1, 1);"
            "INSERT INTO GroupWorks (GW_CODE, GW_NAME, GW_SeeOptionMenu, GW_CanExporteport) "
            "VALUES (70001, 'clerks', 1, 1);"
            "INSERT INTO GroupWorks (GW_CODE, GW_NAME) VALUES (70002, 'nothing');"
            "INSERT INTO Group_Access (GW_CODE, AC_CODE) VALUES (70000, '40020101'), (70000, '40020102'), "
            "(70000, '101001'), (70000, '7001'), (70001, '101002');"_s);
        dm1 = std::make_unique<TFDM1>();
        dm1->MSConnection1->setEngine(&inst->engine());
        dm1->MSConnection1->setDatabase(u"Shop_1404"_s);
        dm1->MSConnection1->connect();
        // The global only borrows the object; dm1 keeps the ownership.
        FDM1 = dm1.get();
        // The former menus are kept, since TearDown has to install them again before the recording
        // member is destroyed.
        previousMenus = SetAccessMenus(&menus);
    }
    void TearDown() override
    {
        SetAccessMenus(previousMenus);
        // Cleared before the object is deleted, so the global does not point to freed memory in
        // between.
        FDM1 = nullptr;
        dm1.reset();
        // The loaded rights live in globals. Left as they are, they would give the next test the
        // rights of this test's last group.
        CurrentAccess = TAccess{};
        GroupWorkFlags = 0;
        IsAdminGroup = 0;
    }

    std::unique_ptr<testsupport::TempInstallation> inst;
    std::unique_ptr<TFDM1> dm1;
    RecordingMenus menus;
    TAccessMenus* previousMenus = nullptr;
};

TEST_P(GroupRights, ASmallGroupAfterTheAdministratorsKeepsNothingOfThem)
{
    LoadGroupRights(u"70000"_s);
    EXPECT_EQ(CurrentAccess.FSanad, F::FullAccess);
    EXPECT_TRUE(CurrentAccess.F_BlackList);
    // Eight flags, one bit each, add up to 255.
    EXPECT_EQ(GroupWorkFlags, 255);
    EXPECT_EQ(IsAdminGroup, 1);
    EXPECT_TRUE(menus.visibleEntries.at("Restore"));
    EXPECT_TRUE(menus.visibleEntries.at(std::string(kMultiCompanyMenu)));
    EXPECT_TRUE(menus.enabledEntries.at("change_Year"));
    EXPECT_EQ(menus.captions.at("actSynReportToServer"), u"ذخیره آخرین تغییرات گزارشات در پایگاه داده ها"_s);

    LoadGroupRights(u"70001"_s);
    // Comparing the whole record catches a leftover in a field that the single checks do not name.
    EXPECT_EQ(CurrentAccess, AccessFromRightCodes({"101002"}));
    EXPECT_EQ(CurrentAccess.F_FO_Access, AccessToAmaliat{A::FA_View});
    // The two flags set for this group are worth 2 and 4, so the sum is 6. GW_SeeChangeYear is not
    // among them, which is why change_Year is disabled below.
    EXPECT_EQ(GroupWorkFlags, 2 | 4);
    EXPECT_TRUE(HasGroupWorkFlag(GroupWorkFlag::GW_CanExporteport));
    EXPECT_FALSE(HasGroupWorkFlag(GroupWorkFlag::GW_SeeChangeYear));
    EXPECT_EQ(IsAdminGroup, 0);
    for (const char* entry : {"Restore", "CloseYear", "GetLastUpdate", "MultiCompanyMenu", "OptionOutlet",
                              "GetDataFromServer", "Options_Acc", "Options_Tillery", "DataBaseMaintenance"})
        EXPECT_FALSE(menus.visibleEntries.at(entry)) << entry;
    EXPECT_TRUE(menus.enabledEntries.at(std::string(kProgramOptionsMenu)));
    EXPECT_FALSE(menus.enabledEntries.at(std::string(kUserOptionsMenu)));
    EXPECT_FALSE(menus.enabledEntries.at(std::string(kFinancialStatementsMenu)));
    EXPECT_FALSE(menus.enabledEntries.at("change_Year"));

    LoadGroupRights(u"70002"_s);
    EXPECT_EQ(CurrentAccess, ResetAccessRecord());
    EXPECT_EQ(GroupWorkFlags, 0);
}

TEST_P(GroupRights, AdministratorsFieldsComeOnlyFromTheirOwnRows)
{
    // With the rows gone the group still counts as the administrators'. Its number decides
    // IsAdminGroup and the maintenance menus, while the fields of the record depend on the rows
    // alone.
    inst->connect(u"Shop_1404"_s)->exec(uR"sql(DELETE FROM Group_Access WHERE GW_CODE = 70000)sql"_s);
    LoadGroupRights(u"70000"_s);
    EXPECT_EQ(CurrentAccess, ResetAccessRecord());
    EXPECT_EQ(IsAdminGroup, 1);
    EXPECT_TRUE(menus.visibleEntries.at("DataBaseMaintenance"));
}

TEST_P(GroupRights, ADatabaseErrorLeavesNoRights)
{
    // Loads the full rights first, so that there is something to lose when the next load fails.
    LoadGroupRights(u"70000"_s);
    inst->connect(u"Shop_1404"_s)->exec(uR"sql(DROP TABLE GroupWorks)sql"_s);
    EXPECT_ANY_THROW(LoadGroupRights(u"70000"_s));
    // After the exception the state must be that of no rights, not that of the group loaded
    // before.
    EXPECT_EQ(CurrentAccess.FSanad, F::NoAccess);
    EXPECT_EQ(GroupWorkFlags, 0);
    EXPECT_EQ(IsAdminGroup, 0);
}

TEST_P(GroupRights, TheAdministratorOfANewCompanyPassesEveryRightAndEveryMainAction)
{
    // As the company creation makes them: the group with the first user, in a database of its own.
    inst->engine().createDatabase(u"Tazeh_1404"_s, engine::DatabaseKind::Year);
    {
        struct Restore {
            CipherSettings saved;
            // The destructor puts the cipher settings back when the block is left, also by an
            // exception from the database calls.
            ~Restore() { setCipherSettings(saved); }
        } restore{cipherSettings()};
        setCipherSettings({ByteCipherKey{40503, 52845, 22719}, {}}); // the stored name is enciphered
        auto db = inst->connect(u"Tazeh_1404"_s);
        engine::Transaction tx(*db);
        server::shell::createFirstUser(*db, u"Manager"_s, u"first"_s, u"مدير نرم افزار"_s);
        // The rights are read later over another connection, that of dm1, so the new group and
        // user must be committed first.
        tx.commit();
    }
    // The connection still points to Shop_1404 and is closed before it is moved to the new
    // database.
    dm1->MSConnection1->disconnect();
    dm1->MSConnection1->setDatabase(u"Tazeh_1404"_s);
    dm1->MSConnection1->connect();

    LoadGroupRights(QString::number(server::shell::kAdministratorsGroup));
    // Unlike the test with single codes, this one leaves out no right: the group holds view and
    // edit codes together, so FullAccess must be granted too.
    for (const TAccessRightCode& right : AccessRightCodes())
        EXPECT_TRUE(AccessGranted(CurrentAccess, right.field, right.member))
            << right.field << " " << right.member << " " << right.code;
    EXPECT_EQ(IsAdminGroup, 1);
    EXPECT_EQ(GroupWorkFlags, 255);
    for (const shell::MainActionRow& row : shell::MainActionTable())
        EXPECT_TRUE(shell::MainActionAllowed(row)) << row.name;
}

TEST(AdminMenus, TheCounterSaleEditionKeepsItsOwnSettingsEntry)
{
    RecordingMenus menus;
    TAccessMenus* previous = SetAccessMenus(&menus);
    for (const char* edition : {"outlet", "tillery"}) {
        EditionName = QLatin1String(edition);
        // Entries recorded for the first edition would otherwise be counted for the second.
        menus.visibleEntries.clear();
        SetAdminMenusVisible(false);
        // A count of 0 means that the entry was not touched, which differs from being hidden. In
        // the tillery edition the call must leave its settings entry alone, while the outlet
        // edition switches it.
        EXPECT_EQ(menus.visibleEntries.count("Options_Tillery"), std::string(edition) == "outlet" ? 1u : 0u)
            << edition;
        EXPECT_FALSE(menus.visibleEntries.at("Options_Acc")) << edition;
    }
    EditionName.clear();
    SetAccessMenus(previous);
}

OUTLET_ON_FORM_ENGINES(GroupRights);

} // namespace
