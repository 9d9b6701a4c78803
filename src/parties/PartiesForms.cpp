#include "PartiesForms.h"

#include "PartyRoutines.h"
#include "UFindRegion.h"
#include "UGuys_NE.h"
#include "UPGS_Code.h"
#include "USelectTarafHesab.h"
#include "U_GuyGroup.h"

#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace parties
{

GuyValues guyValuesFromParams(const QVariantMap& p)
{
    const auto text = [&p](const char* name) { return p.value(QLatin1String(name)).toString(); };
    const auto number = [&p](const char* name) { return p.value(QLatin1String(name)).toInt(); };
    const auto money = [&p](const char* name) {
        const QVariant v = p.value(QLatin1String(name));
        return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>()
                                                               : Currency::fromRaw(v.toLongLong());
    };
    GuyValues v;
    v.code = text("G_Code");
    v.name = text("G_Name");
    v.kind = number("G_Kind");
    if (p.contains(u"BuyerKind"_s))
        v.buyerKind = text("BuyerKind");
    v.credit = money("G_Credit");
    v.opening = money("BYPrice");
    v.openingSide = number("BYKind") == 1 ? 1 : 0;
    v.addr = text("Addr");
    v.tel = text("Tel");
    v.mobile = text("mobile");
    v.fax = text("Fax");
    v.taxCode = text("Tax_Code");
    v.officeName = text("Office_Name");
    v.officeAdr = text("Office_Adr");
    v.officeTel1 = text("Office_Tel1");
    v.officeTel2 = text("Office_Tel2");
    v.mail = text("Mail");
    v.web = text("Web");
    v.postalCode = text("Postal_Code");
    v.nationalCode = text("National_Code");
    v.note = text("Note");
    v.printTitle = text("Print_Title");
    v.group = number("G_Group");
    v.region = number("G_Region");
    v.personelCode = text("PersonelCode");
    v.gurantName = text("GurantName");
    v.gurantTel = text("GurantTel");
    v.gurantMobile = text("GurantMobile");
    v.gurantAddr = text("GurantAddr");
    v.gurantDesc = text("GurantDesc");
    v.rfidCode = text("G_RFIDCode");
    v.rfidPass = text("G_RFIDPass");
    v.sitePass = text("LuyalitySitePass");
    v.smsNumber = text("G_SMSNumber");
    v.recommenderId = text("RecommenderID");
    v.taxGKind = number("Tax_GKind");
    v.taxSKind = p.value(u"Tax_Skind"_s).isNull() ? -1 : number("Tax_Skind");
    v.taxOstan = number("Tax_OstanCode");
    v.taxCity = number("Tax_CityCode");
    v.taxPreTelCode = text("Tax_PreTelCode");
    for (const QString& id : text("GG_MemList").split(u',', Qt::SkipEmptyParts))
        v.memberGroups.append(id.trimmed().toInt());
    return v;
}

void registerPartiesForms()
{
    registerCounterPartyPicker();
    registerSharedCodePicker();
    RegisterFormClass(u"TFGuys_NE"_s, [](QWidget* owner) { return new TFGuys_NE(owner); });
    RegisterFormOperation(kCreatePartyOperation, [](const QVariantList& args) -> QVariant {
        const QString caller = args.value(1).toString();
        GuySource source = GuySource::Entry;
        if (caller == u"CompanyCreation")
            source = GuySource::CompanyCreation;
        else if (caller == u"Import" || caller == u"Synchronisation")
            source = GuySource::Import;
        const GuyOutcome out =
            createGuy(guyValuesFromParams(args.value(0).toMap()), source, args.value(2).toString());
        return QVariantMap{{u"ReturnValue"_s, out.returnValue},
                           {u"DatabaseError"_s, out.databaseError},
                           {u"Message"_s, out.message}};
    });
    RegisterFormClass(u"TF_GuyGroup"_s, [](QWidget* owner) { return new TF_GuyGroup(owner); });
    registerRegionPicker();
}

} // namespace parties
