/*
 * Puts the application's global state into a known shape before each test, lets the test drive a
 * real invoice form against a real year database, and puts the state back afterwards. A test
 * usually calls open, takeParty and addLine, then issues the form and compares the collected
 * dialog texts with the issue code tables. Rights, options, form hooks and the procedure registry
 * live outside the fixture, so whatever a test changes there outlives it unless TearDown undoes
 * it. For cases about a particular answer code, the stored issuing procedures can be swapped for
 * doubles that note their input and return the chosen code.
 */
#pragma once

// The invoice form fixture of the issuing tests: a company with a party, a supplier and an item, the
// issuing procedures replaceable per test, the shortage list and the payment step recorded.
#include "InvoiceFormsFixture.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/ServerErrors.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM2.h"
#include "core/data/VisitorCommission.h"
#include "core/report/UReportPrint.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InvoicePaymentStep.h"
#include "core/ui/InvoiceSourcePicker.h"
#include "core/ui/ListRows.h"
#include "core/ui/ShortageList.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormPrint.h"
#include "core/ui/UShareFormVoucher.h"
#include "core/ui/UnfinishedDocuments.h"
#include "invoices/FactorAfterIssue.h"
#include "invoices/FactorDrafts.h"
#include "invoices/FactorIssue.h"
#include "invoices/UFactor.h"
#include "server/core/DefaultTemplates.h"
#include "server/engine/EngineError.h"
#include "server/engine/ProcedureRegistry.h"
#include "server/invoices/InvoiceCommission.h"
#include "server/payments/MoneyVoucherIssue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

namespace factorissue
{

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

inline const QString kIssueParty = u"1002000100001"_s;
inline const QString kIssueSupplier = u"2001000100001"_s;
// addGoods passes no code for the item, so this has to equal the code New_Kala;1 gives to the
// first item of group 10023. addLine and stock both find the item by it.
inline const QString kIssueItem = u"10-023-00000001"_s;
inline const QString kIssueGuy = u"501"_s;

inline QString issuePlain(const QString& text)
{
    // remove works in place, so it runs on a copy. messages strips carriage returns too, which
    // lets the two sides be compared directly.
    return QString(text).remove(u'\r');
}
inline QString ordinaryIssueText(int code)
{
    // The lookup result is dereferenced at once, so the code has to be one the table lists.
    return issuePlain(invoices::FindIssueCode(invoices::OrdinaryIssueCodes(), code)->text);
}
inline QString noteIssueText(int code)
{
    return issuePlain(invoices::FindIssueCode(invoices::NoteIssueCodes(), code)->text);
}

class FactorIssueTest : public InvoiceFormsFixture
{
protected:
    void SetUp() override
    {
        InvoiceFormsFixture::SetUp();
        // Copied before the first change below; TearDown writes this copy back.
        savedOptions = CoOptions;
        // Starting from a default object drops rights left by an earlier test. FA_New is then
        // added for the four invoice kinds; a case that needs another right inserts it itself.
        CurrentAccess = TAccess{};
        for (AccessToAmaliat* r : {&CurrentAccess.F_FO_Access, &CurrentAccess.F_KH_Access,
                                   &CurrentAccess.F_BFO_Access, &CurrentAccess.F_BKH_Access})
            r->insert(TypeAmaliat::FA_New);
        FactorCall = TPropertyFactor{};
        CoOptions.SaveEachActionAtSelfSanad = true; // no voucher-date question unless a case asks for it
        CoOptions.ActionOnIllegalCreadit.clear();
        // The picker always answers with a cancel, so a case that needs a counter-party sets it
        // through takeParty or publishes its own hook.
        CounterPartyPickerHook.publish(
            [](const CounterPartyPickRequest&, CounterPartyPickAnswer& a) { a.modalResult = CPR_Cancel; });
        // The request is stored before the answer is built, so a test can inspect what the form
        // asked for. The answer is fixed: result 1 and one pair, warehouse 100 with the fixture's
        // item. The lambda holds this, so the hook must be withdrawn before the fixture is
        // destroyed.
        ShortageListHook().publish([this](const ShortageListRequest& r) {
            shortageRequests.push_back(r);
            ShortageListAnswer a;
            a.available = true;
            a.modalResult = 1;
            a.Rz_ChangeColor = true;
            a.goods = {{u"100"_s, kIssueItem}};
            return a;
        });
        // Needs the year database made by the base SetUp. It runs before the data sets are
        // connected, so whatever they load on connecting already includes the goods.
        addGoods();
        UserAnbarVisibility = u"ALL"_s;
        FDM1->ConnectFDM1DataSet();
        // The financial year is stretched to one year either side of today, so today's date lies
        // inside it on whatever day the tests run. The original bounds are kept for TearDown.
        if (FDM0) {
            yearBegin = FDM0->BeginYearDate;
            yearEnd = FDM0->EndYearDate;
            FDM0->BeginYearDate = QDateTime(QDate::currentDate().addYears(-1), {});
            FDM0->EndYearDate = QDateTime(QDate::currentDate().addYears(1), {});
        }
    }
    void TearDown() override
    {
        // The form goes first, while the hooks, options and procedures it was built with are still
        // in place.
        form.reset();
        // The registry outlives the fixture and the doubles from answerEveryIssueWith capture
        // this, so a double left behind would be called with a dangling pointer.
        for (auto it = savedProcedures.cbegin(); it != savedProcedures.cend(); ++it)
            engine::procedures().add(it.key(), it.value());
        savedProcedures.clear();
        ShortageListHook().withdraw();
        CounterPartyPickerHook.withdraw();
        // SetUp publishes neither this hook nor the next one; withdrawing them here covers the
        // cases that do.
        InvoiceSourcePickerHook.withdraw();
        UnfinishedDocumentsHook.withdraw();
        if (FDM0) {
            FDM0->BeginYearDate = yearBegin;
            FDM0->EndYearDate = yearEnd;
        }
        CoOptions = savedOptions;
        CurrentAccess = TAccess{};
        FactorCall = TPropertyFactor{};
        // This and the next global are emptied, not restored to an earlier value, so a case that
        // needs them filled sets them each time.
        EditionName.clear();
        UserAnbarVisibility.clear();
        InvoiceFormsFixture::TearDown();
    }

    void call(const QString& procedure, const engine::Params& p)
    {
        // A negative return value counts as failure; zero and above pass. The assertion leaves
        // only this helper, so addGoods carries on after a failed step and the first reported
        // failure is the one to look at.
        const auto r = y->year->call(procedure, p);
        ASSERT_GE(r.returnValue, 0) << procedure.toStdString();
    }
    // One item in warehouse 100 that controls its stock, the two party accounts, and party 501 with a
    // credit limit of 1,000 rials on the customer's account.
    void addGoods()
    {
        call(u"New_Unit"_s, {{u"Sn_UnitID"_s, 0},
                             {u"U_Name"_s, u"عدد"_s},
                             {u"U_PointFlag"_s, false},
                             {u"Tax_UnitID"_s, QString()}});
        call(u"New_Kala_Group;1"_s, {{u"GI_Name"_s, u"گروه"_s},
                                     {u"Readonly"_s, false},
                                     {u"NewCode"_s, u"10"_s},
                                     {u"GI_Pic"_s, QVariant()},
                                     {u"GI_PicType"_s, QVariant()}});
        // The new code 10023 starts with its parent group 10, and the item code shows the same
        // digits split as 10-023.
        call(u"New_Kala_Item;1"_s, {{u"KG_Code"_s, u"10"_s},
                                    {u"KI_Name"_s, u"بخش"_s},
                                    {u"NewCode"_s, u"10023"_s},
                                    {u"KI_Pic"_s, QVariant()},
                                    {u"KI_PicType"_s, QVariant()}});
        call(u"New_Sazandeh"_s, {{u"SZ_Name"_s, u"سازنده"_s},
                                 {u"SZ_B_Name"_s, QVariant()},
                                 {u"M_Code"_s, u"12345678"_s},
                                 {u"sz_Pic"_s, QVariant()},
                                 {u"sz_PicType"_s, QVariant()}});
        call(u"Create_Anbar;1"_s, {{u"A_Name"_s, u"انبار"_s},
                                   {u"A_Code"_s, u"100"_s},
                                   {u"Ctrl"_s, true},
                                   {u"PCode_IM"_s, QVariant()}});
        // Refers to rows created above, so the order matters: warehouse 100, maker 12345678, group
        // 10023 and unit 1. The last relies on the unit added first getting number 1.
        call(u"New_Kala;1"_s, {{u"AnbarList"_s, u"100"_s},
                               {u"K_Code"_s, QVariant()},
                               {u"Barcode"_s, QVariant()},
                               {u"K_Name1"_s, u"شير"_s},
                               {u"K_Name2"_s, QVariant()},
                               {u"M_Code"_s, u"12345678"_s},
                               {u"U_Code1"_s, 1},
                               {u"K_GI"_s, u"10023"_s},
                               {u"K_Desc"_s, QVariant()},
                               {u"U_Code2"_s, QVariant()},
                               {u"K_NuInBox"_s, 0},
                               {u"R_Unit1_2"_s, 0},
                               {u"Point_Flag"_s, false},
                               {u"CtrMojodi"_s, true},
                               {u"K_Active"_s, true},
                               {u"VisibilityOnFactorSearch"_s, true},
                               {u"K_CodeFani"_s, QVariant()},
                               {u"K_CodeUser"_s, QVariant()},
                               {u"K_PriceKh"_s, 0},
                               {u"K_PriceFo"_s, 0},
                               {u"K_PriceOmdeh"_s, 0},
                               {u"HasTax"_s, false},
                               {u"K_Type"_s, u"GO"_s},
                               {u"K_ProviderKind"_s, u"I"_s},
                               {u"K_Pic"_s, QVariant()},
                               {u"ImgType"_s, QVariant()}});
        for (const QString& code : {kIssueParty, kIssueSupplier})
            call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                                       {u"L_Bestan"_s, 0},
                                       {u"Can_Child"_s, false},
                                       {u"ReadOnly"_s, false},
                                       {u"Acc_Code"_s, code},
                                       {u"Acc_Name"_s, u"طرف حساب"_s},
                                       {u"Status"_s, QVariant()},
                                       {u"Acc_Type"_s, QVariant()}});
        exec(
            uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Credit) VALUES (:C, 'مشتري اعتباري', :Credit))sql"_s,
            {{u"C"_s, kIssueGuy}, {u"Credit"_s, money(1000)}});
        // Party 501 is linked to the customer's account only; the supplier's account gets no such
        // row. The account has to exist before this link.
        exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES (:C, :A))sql"_s,
             {{u"C"_s, kIssueGuy}, {u"A"_s, kIssueParty}});
    }

    TFFactor& open(Type_Factors kind)
    {
        // Destroys the previous form, so a reference returned by an earlier open is dead from here
        // on. The kind is set before construction because the constructor takes no argument for
        // it.
        form.reset();
        FDM1->Selected_Factor_Kind = kind;
        form = std::make_unique<TFFactor>();
        // findData gives -1 when warehouse 100 is not in the list, and the form then keeps its own
        // selection.
        const int at = form->cxLookupAnbar->findData(u"100"_s);
        if (at >= 0)
            form->cxLookupAnbar->setCurrentIndex(at);
        return *form;
    }
    // The counter-party as the picker leaves it: a party with its account and credit limit.
    void takeParty(TFFactor& f, const QString& account, const QString& guy = kIssueGuy,
                   const QString& credit = u"0"_s)
    {
        // Writes the form's fields directly, without running the picker. The credit label is
        // independent of the 1000 stored in Guys: it reads 0 unless the caller passes another
        // text.
        f.CodeTarafHesabType = Ct_GuyCode;
        f.GuyCodeTarafHesab = f.Label21 = guy;
        f.AccCodeTarafHesab = f.Label27 = account;
        f.NameTarafHesab = u"مشتري اعتباري"_s;
        f.Label23->setText(credit);
    }
    void addLine(TFFactor& f, double qty, double price)
    {
        // The line goes straight into the temporary bill under the form's own TmpFaktorID,
        // bypassing the entry fields. The form learns of it only through RefreshLines below.
        const auto r = y->year->call(u"N_TmpBill_Record;1"_s, {{u"Tmp_Id"_s, f.TmpFaktorID},
                                                               {u"A_Code"_s, u"100"_s},
                                                               {u"K_Code"_s, kIssueItem},
                                                               {u"K_Desc"_s, QVariant()},
                                                               {u"K_Qty"_s, qty},
                                                               {u"K_Qty2"_s, 0},
                                                               {u"Price"_s, money(price)},
                                                               {u"Takhfif"_s, money(0)},
                                                               {u"K_Profit"_s, money(0)},
                                                               {u"K_Tax"_s, money(0)},
                                                               {u"K_Duty"_s, money(0)},
                                                               {u"Hazineh"_s, money(0)},
                                                               {u"K_Kind"_s, QVariant()},
                                                               {u"K_Width"_s, 0},
                                                               {u"K_Height"_s, 0},
                                                               {u"K_Num"_s, 0},
                                                               {u"K_Weight"_s, 0},
                                                               {u"KAward_PId"_s, QVariant()},
                                                               {u"Id_NIR"_s, 0.0}});
        EXPECT_EQ(r.returnValue, 1);
        f.RefreshLines();
    }
    // Ten items bought in at 900 rials through the form.
    void buyIn(int number = 1)
    {
        // Replaces the current form, so a test buys in first and opens its own form afterwards. It
        // also has to come before answerEveryIssueWith, whose doubles cover Sodore_F_KH and write
        // no stock.
        TFFactor& f = open(F_KH);
        takeParty(f, kIssueSupplier);
        f.Edit1->setText(QString::number(number));
        addLine(f, 10, 900);
        // The answers are queued before issuing starts and are used in the order given. If issuing
        // fails, the texts of the dialogs shown become the failure message.
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the payment step's note
        dialogs.answer(MrOk); // the success
        ASSERT_TRUE(f.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    }
    double stock()
    {
        // Sums the item over all its inventory rows, whatever the warehouse. SUM over no rows is
        // NULL, which COALESCE turns into 0.
        return scalar(uR"sql(SELECT COALESCE(SUM(Mojodi), 0) FROM Inventory WHERE K_Code = :K)sql"_s,
                      {{u"K"_s, kIssueItem}})
            .toDouble();
    }

    // Replaces a procedure for the test; the real one comes back in TearDown.
    void replaceProcedure(const QString& name, engine::Procedure double_)
    {
        // Only the first replacement saves the registered procedure. If a test replaces the same
        // name twice, saving again would store the first double as the real one and TearDown would
        // restore that.
        if (!savedProcedures.contains(name)) {
            const engine::Procedure* real = engine::procedures().procedure(name);
            // An unknown name fails here, before anything is registered under it.
            ASSERT_NE(real, nullptr) << name.toStdString();
            savedProcedures.insert(name, *real);
        }
        engine::procedures().add(name, std::move(double_));
    }
    // A double of every issuing procedure answering `code` and keeping the call's parameters.
    void answerEveryIssueWith(int code, const QVariant& output = {})
    {
        // Every double carries its own name, so calledProcedure tells which issuing path the form
        // chose.
        for (const char* name : {"Sodore_F_FO", "Sodore_F_KH", "Sodore_F_BFO", "Sodore_F_BKH",
                                 "Sodore_F_FO_OnHavaleh", "Sodore_F_KH_OnResid", "Sodore_F_BFO_OnResid",
                                 "Sodore_F_BKH_On_Havaleh", "SodoreMultipleFactor"})
            replaceProcedure(QString::fromLatin1(name), [this, code, output, n = QString::fromLatin1(name)](
                                                            engine::ProcedureContext& ctx) {
                calledProcedure = n;
                // Cleared on each call, so after several calls only the last one's parameters
                // remain.
                sent.clear();
                // Only names in this list are kept, and only if the call carried them;
                // sent.contains therefore shows whether the form passed a parameter. A parameter
                // to be checked in a new case must be added here.
                for (const QString& p :
                     {u"TmpId"_s, u"NuFO"_s, u"NuKH"_s, u"NuBFO"_s, u"NuBKH"_s, u"Debit_Acc"_s,
                      u"Credit_Acc"_s, u"NuSanad"_s, u"Nu_Havaleh"_s, u"Nu_Resid"_s, u"T_Name"_s, u"T_Addr"_s,
                      u"T_Tel1"_s, u"NuGhabz"_s, u"OutPutNUFO"_s})
                    if (ctx.hasParam(p))
                        sent.insert(p, ctx.param(p));
                ctx.setOutput(u"NuGhabz"_s, 77);
                // With the default empty variant the output is left unset; a case that needs an
                // invoice number back passes one.
                if (output.isValid())
                    ctx.setOutput(u"OutPutNUFO"_s, output);
                return code;
            });
    }

    QStringList messages(const ScriptedDialogs& d)
    {
        // Gives one string per dialog in the order shown, its labels joined by line breaks.
        QStringList out;
        for (const auto& s : d.shown())
            out << s.labels.join(u'\n').remove(u'\r');
        return out;
    }
    static QString plain(const QString& text) { return QString(text).remove(u'\r'); }

    CompanyOptions savedOptions;
    // Filled only when FDM0 exists, and read back under the same condition.
    QDateTime yearBegin, yearEnd;
    std::unique_ptr<TFFactor> form;
    QHash<QString, engine::Procedure> savedProcedures;
    QString calledProcedure;
    QVariantMap sent;
    std::vector<ShortageListRequest> shortageRequests;
};

} // namespace factorissue
