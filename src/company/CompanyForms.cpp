/*
 * Connects the company folder's dialogs to the form registry, so that they can be opened by name.
 * Classes are registered with a factory that makes a form for a given owner; operations take a
 * list of arguments, run a dialog or a restore and answer with a QVariant. runNewCompany and
 * runChooser keep their dialog on the stack and publish it through a global pointer while it is
 * open. registerCompanyForms has to run before these names are asked for.
 */
#include "CompanyForms.h"

#include "FullRestore.h"
#include "UBackRes.h"
#include "UCheqeBlackListJary.h"
#include "UCloseYear.h"
#include "UCo.h"
#include "UCo_NE.h"
#include "UCompanyHeader.h"
#include "UContact.h"
#include "UDataPrimary.h"
#include "UDbMainTenance.h"
#include "UDel_TempFactor.h"
#include "UOU.h"
#include "UOption_Accounting.h"
#include "UOption_App.h"
#include "UOption_Assitance.h"
#include "UOption_Store.h"
#include "USelect_Company.h"
#include "UShortCut.h"

#include "core/data/UDM0.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"

using namespace Qt::Literals::StringLiterals;

namespace company
{

namespace
{

// Accepting the dialog is not enough for true: FDM0 must exist and have a database name in
// AcitveDbName. FCo_NE points at a local object, so it is cleared before the function returns.
QVariant runNewCompany()
{
    TFCo_NE dialog;
    FCo_NE = &dialog;
    dialog.SelectNewCompanyPage();
    const int result = ModalRunner::exec(dialog);
    FCo_NE = nullptr;
    return result == QDialog::Accepted && FDM0 && !FDM0->AcitveDbName.isEmpty();
}

QVariant runChooser(const QVariantList& args, bool company)
{
    TFSelect_Company dialog;
    FSelect_Company = &dialog;
    // Missing arguments have defaults: an empty list gives true for IsSingleStation and false for
    // IsClientStation.
    dialog.IsSingleStation = args.value(0, true).toBool();
    dialog.IsClientStation = args.value(1, false).toBool();
    company ? dialog.SelectCompanyPage() : dialog.SelectYearPage();
    const int result = ModalRunner::exec(dialog);
    FSelect_Company = nullptr;
    return result == QDialog::Accepted;
}

} // namespace

void registerCompanyForms()
{
    RegisterFormClass(u"TFSelect_Company"_s, [](QWidget* owner) { return new TFSelect_Company(owner); });
    RegisterFormClass(u"TFCo_NE"_s, [](QWidget* owner) { return new TFCo_NE(owner); });
    registerCompanyHeaderForm();
    RegisterFormClass(u"TFCo"_s, [](QWidget* owner) { return new TFCo(owner); });
    RegisterFormClass(u"TFCloseYear"_s, [](QWidget* owner) { return new TFCloseYear(owner); });
    RegisterFormClass(u"TFOption_Accounting"_s,
                      [](QWidget* owner) { return new TFOption_Accounting(owner); });
    RegisterFormClass(u"TFOption_Assitance"_s, [](QWidget* owner) { return new TFOption_Assitance(owner); });
    RegisterFormClass(u"TFOU"_s, [](QWidget* owner) { return new TFOU(owner); });
    RegisterFormClass(u"TFDbMaintenance"_s, [](QWidget* owner) { return new TFDbMaintenance(owner); });

    // This name and the next lead to the same function, so a change to runNewCompany changes both
    // operations.
    RegisterFormOperation(kCreateFirstCompanyOperation, [](const QVariantList&) { return runNewCompany(); });
    RegisterFormOperation(u"CreateNewCompany"_s, [](const QVariantList&) { return runNewCompany(); });
    RegisterFormOperation(u"ChangeCompany"_s,
                          [](const QVariantList& args) { return runChooser(args, true); });
    RegisterFormOperation(u"ChangeYear"_s, [](const QVariantList& args) { return runChooser(args, false); });
    RegisterFormOperation(kNewOuDefinitionOperation, [](const QVariantList& args) -> QVariant {
        // A missing list number arrives as 0 and a missing form name as an empty text.
        return DefineNewOu(args.value(0).toInt(), nullptr, args.value(1).toString());
    });
    RegisterFormOperation(u"ShowCompanyDetails"_s, [](const QVariantList&) -> QVariant {
        if (FCo) {
            FCo->raise();
            FCo->activateWindow();
            return true;
        }
        auto* form = new TFCo(); // frees itself when closed
        // Set before exec, so a second call while the form is open takes the branch above.
        FCo = form;
        ModalRunner::exec(*form);
        return true;
    });
    RegisterFormClass(u"TFDataPrimary"_s, [](QWidget* owner) { return new TFDataPrimary(owner); });
    RegisterFormClass(u"TFContact"_s, [](QWidget* owner) { return new TFContact(owner); });
    RegisterFormClass(u"TFOption_App"_s, [](QWidget* owner) { return new TFOption_App(owner); });
    RegisterFormClass(u"TFOption_Store"_s, [](QWidget* owner) {
        auto* form = new TFOption_Store(owner);
        // The factory also sets the global FOption_Store, so a later form made here takes the
        // pointer over from an earlier one.
        FOption_Store = form;
        return form;
    });
    RegisterFormClass(u"TFShortCut"_s, [](QWidget* owner) { return new TFShortCut(owner); });
    RegisterFormClass(u"TFCheqeBlackListJary"_s,
                      [](QWidget* owner) { return new TFCheqeBlackListJary(owner); });
    RegisterFormClass(u"TFDel_TempFactor"_s, [](QWidget* owner) { return new TFDel_TempFactor(owner); });
    RegisterFormClass(u"TFBackRes"_s, [](QWidget* owner) { return new TFBackRes(owner); });
    RegisterFormOperation(kCreateCompanyFromFullBackupOperation, [](const QVariantList&) -> QVariant {
        // runNewCompany sets FCo_NE while its dialog is open, so a restore started from there gets
        // that dialog.
        TFullRestore restore(FCo_NE);
        // A restore that ran but set ReportsNotMoved also answers false.
        return restore.ChooseAndRun() && !restore.ReportsNotMoved;
    });
}

} // namespace company
