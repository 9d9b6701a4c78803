/*
 * Enters the parties subsystem in the server's registries: first the schema and the classes of its
 * tables, then the procedures, the usage checks on personnel and the default print templates. It
 * all runs inside one call_once, so repeated or concurrent calls register once, and a caller that
 * arrives meanwhile waits until the work is done. The schema and template texts come in as extern
 * constants.
 */
#include "PartiesServer.h"

#include "BuyerLists.h"
#include "DistributionProcedures.h"
#include "GuyDraft.h"
#include "GuyExtraAccounts.h"
#include "GuyGroupProcedures.h"
#include "MembershipProcedures.h"
#include "PartyBalances.h"
#include "PartyProcedures.h"
#include "RegionProcedures.h"
#include "RegionSales.h"
#include "TaskReminders.h"
#include "VisitorAgreements.h"

#include "server/core/DefaultTemplates.h"
#include "server/engine/SchemaRegistry.h"
#include "server/payroll/PersonnelProcedures.h"

#include <mutex>

using namespace Qt::Literals::StringLiterals;

// These stand at global scope because inside server::parties the same declarations would name
// different symbols and fail to link. A const at namespace scope has internal linkage by default,
// so the definitions must be extern as well.
extern const char* const kPartiesYearSchema;
extern const char* const kRepPassTemplate;
extern const char* const kGuysTemplate;
extern const char* const kGAddrTemplate;
extern const char* const kRepListGuyTemplate;
extern const char* const kGuyRegionTemplate;
extern const char* const kTelphoneTemplate;

namespace server::parties
{

void registerPartiesServer()
{
    // If a registration throws, call_once leaves the flag unset, and the next call runs the whole
    // body again, including the registrations that had already gone through.
    static std::once_flag once;
    std::call_once(once, [] {
        // After the users (20), the personnel (30) and the accounts (50) the party tables refer to.
        engine::schemas().add({u"parties"_s,
                               engine::DatabaseKind::Year,
                               70,
                               QString::fromUtf8(kPartiesYearSchema),
                               {},
                               std::nullopt});
        engine::schemas().classifyTables(engine::TableClass::Definitions,
                                         {u"Guy_Group"_s, u"Guy_Region"_s, u"TaxCity"_s, u"Guys"_s,
                                          u"Guys_Acc"_s, u"Guy_Group_Member"_s, u"LinkNewItem"_s,
                                          u"TelePhone"_s, u"SahamDaran"_s, u"Sahamdaran_Acc"_s});
        // Its rows tie a party to voucher lines by Sanad_ID, so it goes with the documents and not
        // with the definitions above.
        engine::schemas().classifyTables(engine::TableClass::Documents, {u"Guys_OpenLine"_s});
        registerPartyProcedures();
        registerPartyBalances();
        registerGuyGroupProcedures();
        registerMembershipProcedures();
        registerRegionProcedures();
        registerGuyExtraAccounts();
        registerGuyDraft();
        registerDistributionProcedures();
        registerVisitorAgreements();
        registerRegionSales();
        registerTaskReminders();
        registerBuyerLists();
        // An employee a party or a region names is not deleted.
        const QString personnel = QLatin1String(payroll::kPersonnelUsageSubject);
        // A row returned means a party still carries the employee's code; one hit settles it,
        // hence LIMIT 1.
        core::registerUsageCheck({personnel, payroll::kPersonnelPartyOrder, payroll::PersonnelLinkedToParty,
                                  uR"sql(SELECT 1 FROM Guys WHERE PersonelCode = :Key LIMIT 1)sql"_s,
                                  u"Guys"_s});
        // This has the same subject as the check before it but its own order and result code, so a
        // refusal can tell an employee a region names from one linked to a party.
        core::registerUsageCheck(
            {personnel, payroll::kPersonnelRegionOrder, payroll::PersonnelManagesRegion,
             uR"sql(SELECT 1 FROM Guy_Region WHERE GR_ManageOfVisit = :Key LIMIT 1)sql"_s, u"Guy_Region"_s});
        // The parties' printed forms; their data are datasets the forms bind, never SQL of their own.
        core::registerDefaultTemplate(
            {u"RepPass"_s, u"کارت عضويت باشگاه"_s, u"اشخاص"_s, QByteArray(kRepPassTemplate)});
        // QByteArray copies the text up to its first null byte and does not decode it, so a
        // template must hold no embedded nulls.
        core::registerDefaultTemplate({u"Guys"_s, u"ليست اشخاص"_s, u"اشخاص"_s, QByteArray(kGuysTemplate)});
        core::registerDefaultTemplate({u"GAddr"_s, u"برچسب آدرس"_s, u"اشخاص"_s, QByteArray(kGAddrTemplate)});
        core::registerDefaultTemplate({u"RepList_Guy"_s, u"ليست بدهکاران و بستانکاران منطقه"_s, u"اشخاص"_s,
                                       QByteArray(kRepListGuyTemplate)});
        core::registerDefaultTemplate(
            {u"Guy_Region"_s, u"ليست مشتريان منطقه"_s, u"اشخاص"_s, QByteArray(kGuyRegionTemplate)});
        core::registerDefaultTemplate(
            {u"Telphone"_s, u"دفترچه تلفن"_s, u"اشخاص"_s, QByteArray(kTelphoneTemplate)});
    });
}

} // namespace server::parties
