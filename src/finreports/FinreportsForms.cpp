/*
 * Fills the form registry with factories that build the accounting report forms from a class name
 * and an owner widget. The factories written here fetch the connection from FDM1 when they run and
 * give back null if there is no data module or no connection. Loops cover the families in which
 * one class or one creating function serves several registered names, and some groups of forms are
 * added by registration functions of their own. Nothing is remembered here between calls; what
 * differs inside a family is captured in its factory.
 */
#include "FinreportsForms.h"

#include "UBankVerify.h"
#include "UBillGuy_Detail.h"
#include "UCompareMonthForAcc.h"
#include "UDeclaration.h"
#include "UFutureCommiment.h"
#include "UHesabGuide.h"
#include "ULap_business.h"
#include "ULedgerBooks.h"
#include "UMonthRep.h"
#include "UNotPayGhests.h"
#include "URepBillList.h"
#include "URepCheqeReturn.h"
#include "URepDaftarHesab.h"
#include "URepGuyCredit.h"
#include "URepLastBillGuy.h"
#include "URepMandeAllKol.h"
#include "URepRozname.h"
#include "URepSoratHesabGuys.h"
#include "URepSoratHesabPersonnel.h"
#include "URepTarazDovree.h"
#include "URepTarazJari.h"
#include "URepTarazName.h"
#include "URep_Vajh.h"
#include "UTarazAzmayesh.h"
#include "UTarazSix.h"
#include "UViewBankVerify.h"

#include "core/access/LoginState.h"
#include "core/data/UDM1.h"
#include "core/ui/FormRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

// A class name can be opened through the registry only after this has run. The connection is
// looked up inside the factories rather than here, so registering does not need an open
// connection.
void registerFinreportsForms()
{
    RegisterFormClass(u"TFHesabGuide"_s, [](QWidget* owner) -> QWidget* {
        // Looked up at each opening instead of being captured, so a form gets the connection that
        // is current at that moment. Whoever asks for the form must be ready for a null result.
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        // UserAccVisibility is also read at this point, so the form is built with the value in
        // force when it is opened, not the one at registration.
        return c ? new TFHesabGuide(c, UserAccVisibility, owner) : nullptr;
    });
    // Four names share one factory body. The level is captured by value because the loop variable
    // is gone by the time a book is opened; a reference would dangle. ledgerLevel must know each
    // level from 1 to 4, since its result is dereferenced without a test.
    for (int level = 1; level <= 4; ++level)
        RegisterFormClass(ledgerLevel(level)->className, [level](QWidget* owner) -> QWidget* {
            TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
            return c ? createLedgerBook(level, c, UserAccVisibility, owner) : nullptr;
        });
    RegisterFormClass(u"TFRepRozname"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepRozname(c, owner) : nullptr;
    });
    RegisterFormClass(u"TFTarazAzmayesh"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFTarazAzmayesh(c, UserAccVisibility, owner) : nullptr;
    });
    // One class serves three names: the member picks both the registered name and the variant the
    // constructor builds. A new member needs its values in periodMemberValues and a place in this
    // list, otherwise it cannot be opened by name.
    for (PeriodMember member :
         {PeriodMember::GroupGeneral, PeriodMember::GeneralSubsidiary, PeriodMember::SubsidiaryDetail})
        RegisterFormClass(periodMemberValues(member).className, [member](QWidget* owner) -> QWidget* {
            TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
            return c ? new TFRepTarazDovree(c, UserAccVisibility, member, owner) : nullptr;
        });
    // The same arrangement as the loop above, with its own enumeration and value table, so a
    // change to one family does not reach the other.
    for (CurrentMember member :
         {CurrentMember::GroupGeneral, CurrentMember::GeneralSubsidiary, CurrentMember::SubsidiaryDetail})
        RegisterFormClass(currentMemberValues(member).className, [member](QWidget* owner) -> QWidget* {
            TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
            return c ? new TFRepTarazJari(c, UserAccVisibility, member, owner) : nullptr;
        });
    RegisterFormClass(u"TFTarazSix"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFTarazSix(c, UserAccVisibility, owner) : nullptr;
    });
    RegisterFormClass(u"TFRepDaftarHesab"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepDaftarHesab(c, UserAccVisibility, owner) : nullptr;
    });
    RegisterFormClass(u"TFRepTarazName"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepTarazName(c, UserAccVisibility, owner) : nullptr;
    });
    RegisterFormClass(u"TFLap_business"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFLap_business(c, UserAccVisibility, owner) : nullptr;
    });
    // This constructor takes no account visibility, so the factory passes only the connection and
    // the owner.
    RegisterFormClass(u"TFRepCheqeReturn"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRepCheqeReturn(c, owner) : nullptr;
    });
    RegisterFormClass(u"TFRep_Vajh"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFRep_Vajh(c, owner) : nullptr;
    });
    // Both names open the same class, told apart by the flag: false registers TFNotPayGhests and
    // true registers TFNotPayLoan. The flag is captured by value, so each factory keeps its own.
    for (const bool loans : {false, true})
        RegisterFormClass(loans ? u"TFNotPayLoan"_s : u"TFNotPayGhests"_s,
                          [loans](QWidget* owner) -> QWidget* {
                              TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
                              return c ? new TFNotPayGhests(c, loans, owner) : nullptr;
                          });
    // From here to registerBillListForms each call adds a group through its own function; dropping
    // one would leave that group's names unregistered by this function.
    registerPartyStatementForms();
    registerCommitmentForms();
    registerPersonnelStatementForms();
    registerPartyDetailStatementForms();
    registerGuyCreditForms();
    registerLastBillForms();
    registerBalanceByAccountForms();
    registerBillListForms();
    RegisterFormClass(u"TFDeclaration"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFDeclaration(c, owner) : nullptr;
    });
    RegisterFormClass(u"TFMonthRep"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFMonthRep(c, owner) : nullptr;
    });
    RegisterFormClass(u"TFCompareMonthForAcc"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFCompareMonthForAcc(c, UserAccVisibility, owner) : nullptr;
    });
    RegisterFormClass(u"TFBankVerify"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFBankVerify(c, owner) : nullptr;
    });
    RegisterFormClass(u"TFViewBankVerify"_s, [](QWidget* owner) -> QWidget* {
        TMSConnection* c = FDM1 ? FDM1->MSConnection1 : nullptr;
        return c ? new TFViewBankVerify(c, owner) : nullptr;
    });
}

} // namespace finreports
