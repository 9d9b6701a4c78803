// Issuing from the invoice form on both engines: the checks before the issue, the credit check, the
// header written into the temporary invoice, the issuing procedures' answers on fixtures (a test double of
// the procedure only for the codes a fixture cannot reach), the parameters each issue sends, the
// settlement-period issue, the representative's commission row, and what follows a success.
#include "InvoiceFormsFixture.h"

#include "core/access/UAccess.h"
#include "core/base/SolarDate.h"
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

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

const QString kIssueParty = u"1002000100001"_s;
const QString kIssueSupplier = u"2001000100001"_s;
const QString kIssueItem = u"10-023-00000001"_s;
const QString kIssueGuy = u"501"_s;

QString issuePlain(const QString& text)
{
    return QString(text).remove(u'\r');
}
QString ordinaryIssueText(int code)
{
    return issuePlain(invoices::FindIssueCode(invoices::OrdinaryIssueCodes(), code)->text);
}
QString noteIssueText(int code)
{
    return issuePlain(invoices::FindIssueCode(invoices::NoteIssueCodes(), code)->text);
}

class FactorIssueTest : public InvoiceFormsFixture
{
protected:
    void SetUp() override
    {
        InvoiceFormsFixture::SetUp();
        savedOptions = CoOptions;
        CurrentAccess = TAccess{};
        for (AccessToAmaliat* r : {&CurrentAccess.F_FO_Access, &CurrentAccess.F_KH_Access,
                                   &CurrentAccess.F_BFO_Access, &CurrentAccess.F_BKH_Access})
            r->insert(TypeAmaliat::FA_New);
        FactorCall = TPropertyFactor{};
        CoOptions.SaveEachActionAtSelfSanad = true; // no voucher-date question unless a case asks for it
        CoOptions.ActionOnIllegalCreadit.clear();
        CounterPartyPickerHook.publish(
            [](const CounterPartyPickRequest&, CounterPartyPickAnswer& a) { a.modalResult = CPR_Cancel; });
        ShortageListHook().publish([this](const ShortageListRequest& r) {
            shortageRequests.push_back(r);
            ShortageListAnswer a;
            a.available = true;
            a.modalResult = 1;
            a.Rz_ChangeColor = true;
            a.goods = {{u"100"_s, kIssueItem}};
            return a;
        });
        addGoods();
        UserAnbarVisibility = u"ALL"_s;
        FDM1->ConnectFDM1DataSet();
        if (FDM0) {
            yearBegin = FDM0->BeginYearDate;
            yearEnd = FDM0->EndYearDate;
            FDM0->BeginYearDate = QDateTime(QDate::currentDate().addYears(-1), {});
            FDM0->EndYearDate = QDateTime(QDate::currentDate().addYears(1), {});
        }
    }
    void TearDown() override
    {
        form.reset();
        for (auto it = savedProcedures.cbegin(); it != savedProcedures.cend(); ++it)
            engine::procedures().add(it.key(), it.value());
        savedProcedures.clear();
        ShortageListHook().withdraw();
        CounterPartyPickerHook.withdraw();
        InvoiceSourcePickerHook.withdraw();
        UnfinishedDocumentsHook.withdraw();
        if (FDM0) {
            FDM0->BeginYearDate = yearBegin;
            FDM0->EndYearDate = yearEnd;
        }
        CoOptions = savedOptions;
        CurrentAccess = TAccess{};
        FactorCall = TPropertyFactor{};
        EditionName.clear();
        UserAnbarVisibility.clear();
        InvoiceFormsFixture::TearDown();
    }

    void call(const QString& procedure, const engine::Params& p)
    {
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
        exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES (:C, :A))sql"_s,
             {{u"C"_s, kIssueGuy}, {u"A"_s, kIssueParty}});
    }

    TFFactor& open(Type_Factors kind)
    {
        form.reset();
        FDM1->Selected_Factor_Kind = kind;
        form = std::make_unique<TFFactor>();
        const int at = form->cxLookupAnbar->findData(u"100"_s);
        if (at >= 0)
            form->cxLookupAnbar->setCurrentIndex(at);
        return *form;
    }
    // The counter-party as the picker leaves it: a party with its account and credit limit.
    void takeParty(TFFactor& f, const QString& account, const QString& guy = kIssueGuy,
                   const QString& credit = u"0"_s)
    {
        f.CodeTarafHesabType = Ct_GuyCode;
        f.GuyCodeTarafHesab = f.Label21 = guy;
        f.AccCodeTarafHesab = f.Label27 = account;
        f.NameTarafHesab = u"مشتري اعتباري"_s;
        f.Label23->setText(credit);
    }
    void addLine(TFFactor& f, double qty, double price)
    {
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
        TFFactor& f = open(F_KH);
        takeParty(f, kIssueSupplier);
        f.Edit1->setText(QString::number(number));
        addLine(f, 10, 900);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the payment step's note
        dialogs.answer(MrOk); // the success
        ASSERT_TRUE(f.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    }
    double stock()
    {
        return scalar(uR"sql(SELECT COALESCE(SUM(Mojodi), 0) FROM Inventory WHERE K_Code = :K)sql"_s,
                      {{u"K"_s, kIssueItem}})
            .toDouble();
    }

    // Replaces a procedure for the test; the real one comes back in TearDown.
    void replaceProcedure(const QString& name, engine::Procedure double_)
    {
        if (!savedProcedures.contains(name)) {
            const engine::Procedure* real = engine::procedures().procedure(name);
            ASSERT_NE(real, nullptr) << name.toStdString();
            savedProcedures.insert(name, *real);
        }
        engine::procedures().add(name, std::move(double_));
    }
    // A double of every issuing procedure answering `code` and keeping the call's parameters.
    void answerEveryIssueWith(int code, const QVariant& output = {})
    {
        for (const char* name : {"Sodore_F_FO", "Sodore_F_KH", "Sodore_F_BFO", "Sodore_F_BKH",
                                 "Sodore_F_FO_OnHavaleh", "Sodore_F_KH_OnResid", "Sodore_F_BFO_OnResid",
                                 "Sodore_F_BKH_On_Havaleh", "SodoreMultipleFactor"})
            replaceProcedure(QString::fromLatin1(name), [this, code, output, n = QString::fromLatin1(name)](
                                                            engine::ProcedureContext& ctx) {
                calledProcedure = n;
                sent.clear();
                for (const QString& p :
                     {u"TmpId"_s, u"NuFO"_s, u"NuKH"_s, u"NuBFO"_s, u"NuBKH"_s, u"Debit_Acc"_s,
                      u"Credit_Acc"_s, u"NuSanad"_s, u"Nu_Havaleh"_s, u"Nu_Resid"_s, u"T_Name"_s, u"T_Addr"_s,
                      u"T_Tel1"_s, u"NuGhabz"_s, u"OutPutNUFO"_s})
                    if (ctx.hasParam(p))
                        sent.insert(p, ctx.param(p));
                ctx.setOutput(u"NuGhabz"_s, 77);
                if (output.isValid())
                    ctx.setOutput(u"OutPutNUFO"_s, output);
                return code;
            });
    }

    QStringList messages(const ScriptedDialogs& d)
    {
        QStringList out;
        for (const auto& s : d.shown())
            out << s.labels.join(u'\n').remove(u'\r');
        return out;
    }
    static QString plain(const QString& text) { return QString(text).remove(u'\r'); }

    CompanyOptions savedOptions;
    QDateTime yearBegin, yearEnd;
    std::unique_ptr<TFFactor> form;
    QHash<QString, engine::Procedure> savedProcedures;
    QString calledProcedure;
    QVariantMap sent;
    std::vector<ShortageListRequest> shortageRequests;
};

TEST_P(FactorIssueTest, PureRulesOfNumbersDatesCreditAndReferences)
{
    using namespace invoices;
    const struct {
        QString text;
        FactorNumberProblem problem;
    } numbers[] = {{u""_s, FactorNumberProblem::Empty},
                   {u"  "_s, FactorNumberProblem::Empty},
                   {u"0"_s, FactorNumberProblem::NotPositive},
                   {u"-5"_s, FactorNumberProblem::NotPositive},
                   {u"3000000000"_s, FactorNumberProblem::NotInteger},
                   {u"12a"_s, FactorNumberProblem::NotInteger},
                   {u"2147483647"_s, FactorNumberProblem::None},
                   {u" 42 "_s, FactorNumberProblem::None}};
    for (const auto& c : numbers)
        EXPECT_EQ(CheckFactorNumber(c.text), c.problem) << c.text.toStdString();
    const QDate today(2024, 8, 22), begin(2024, 3, 20), end(2025, 3, 20);
    const auto solar = [&](int days) { return DateToSolarStr(today.addDays(days)); };
    EXPECT_EQ(CheckFactorDate(solar(2), today, begin, end), FactorDateProblem::None);
    EXPECT_EQ(CheckFactorDate(solar(3), today, begin, end), FactorDateProblem::Future);
    EXPECT_EQ(CheckFactorDate(solar(3), today, begin, end, true), FactorDateProblem::None);
    EXPECT_EQ(CheckFactorDate(DateToSolarStr(begin.addDays(-1)), today, begin, end),
              FactorDateProblem::BeforeYear);
    EXPECT_EQ(CheckFactorDate(DateToSolarStr(begin), today, begin, end), FactorDateProblem::None);
    EXPECT_EQ(CheckFactorDate(DateToSolarStr(end.addDays(1)), today, begin, end, true),
              FactorDateProblem::AfterYear);
    EXPECT_EQ(CheckFactorDate(u"1403/13/40"_s, today, begin, end), FactorDateProblem::Unreadable);

    EXPECT_EQ(CreditDecision(1, u"S"_s), CreditStep::Pass);
    EXPECT_EQ(CreditDecision(2, u"S"_s), CreditStep::Pass);
    EXPECT_EQ(CreditDecision(0, u"s "_s), CreditStep::Ask);
    EXPECT_EQ(CreditDecision(0, u"N"_s), CreditStep::Refuse);
    EXPECT_EQ(CreditDecision(0, QString()), CreditStep::Refuse);

    const struct {
        QString edition, ref, stored;
    } refs[] = {{u"tillery"_s, u"77"_s, u"TL;77"_s}, {u"VXPOS"_s, u"77"_s, u"POS;77"_s},
                {u"outlet"_s, u"77"_s, u"BFO;77"_s}, {u"routesale"_s, u"9"_s, u"BFO;9"_s},
                {u"vxpos"_s, u" "_s, QString()},     {u"outlet"_s, QString(), QString()}};
    for (const auto& r : refs)
        EXPECT_EQ(TaxRefWithPrefix(r.edition, r.ref), r.stored) << r.edition.toStdString();
    EXPECT_EQ(WalkInNote(u"علي"_s, u"تحويل فوري"_s), u"(علي)  تحويل فوري"_s);
    EXPECT_EQ(WalkInNote(u"علي"_s, QString()), u"(علي)"_s);

    EXPECT_TRUE(IssueSucceeded(12, 0));
    EXPECT_TRUE(IssueSucceeded(-1, -1));
    EXPECT_FALSE(IssueSucceeded(-1, 0));
    EXPECT_FALSE(IssueSucceeded(0, 0));
    EXPECT_TRUE(VoucherParameter(-2).isNull());
    EXPECT_EQ(VoucherParameter(-1).toLongLong(), -1);
    EXPECT_EQ(VoucherParameter(0).toLongLong(), 0);
    EXPECT_EQ(VoucherParameter(14).toLongLong(), 14);
}

TEST_P(FactorIssueTest, ValidationRefusesTheFirstFaultAndFocusesIt)
{
    const QDate today = QDate::currentDate();
    struct Case {
        const char* what;
        std::function<void(TFFactor&)> arrange;
        std::vector<int> answers;
        QStringList shown;
        bool passes;
    };
    const auto dated = [](int days) {
        return
            [days](TFFactor& f) { f.EdTarikh->setText(DateToSolarStr(QDate::currentDate().addDays(days))); };
    };
    const auto numbered = [](QString n) { return [n](TFFactor& f) { f.Edit1->setText(n); }; };
    const QString future = plain(invoices::FactorDateProblemText(invoices::FactorDateProblem::Future));
    const Case cases[] = {
        {"today + 2 passes silently", dated(2), {}, {}, true},
        {"today + 3, Yes corrects it", dated(3), {MrYes}, {future}, false},
        {"today + 3, No goes on", dated(3), {MrNo}, {future}, true},
        {"before the year",
         [](TFFactor& f) { f.EdTarikh->setText(DateToSolarStr(FDM0->BeginYearDate.date().addDays(-1))); },
         {MrOk},
         {plain(invoices::FactorDateProblemText(invoices::FactorDateProblem::BeforeYear))},
         false},
        {"after the year",
         [](TFFactor& f) { f.EdTarikh->setText(DateToSolarStr(FDM0->EndYearDate.date().addDays(1))); },
         {MrNo, MrOk},
         {future, plain(invoices::FactorDateProblemText(invoices::FactorDateProblem::AfterYear))},
         false},
        {"no line",
         [this](TFFactor& f) {
             exec(uR"sql(DELETE FROM TmpDFactor)sql"_s);
             f.RefreshLines();
         },
         {MrOk},
         {invoices::NoLinesToIssueText()},
         false},
        {"no counter-party",
         [](TFFactor& f) { f.CodeTarafHesabType = Ct_NonSelected; },
         {MrOk},
         {invoices::ChooseCounterPartyText()},
         false},
        {"no number",
         numbered(u""_s),
         {MrOk},
         {plain(invoices::FactorNumberProblemText(invoices::FactorNumberProblem::Empty))},
         false},
        {"number 0",
         numbered(u"0"_s),
         {MrOk},
         {plain(invoices::FactorNumberProblemText(invoices::FactorNumberProblem::NotPositive))},
         false},
        {"number -5",
         numbered(u"-5"_s),
         {MrOk},
         {plain(invoices::FactorNumberProblemText(invoices::FactorNumberProblem::NotPositive))},
         false},
        {"number beyond 32 bits",
         numbered(u"3000000000"_s),
         {MrOk},
         {plain(invoices::FactorNumberProblemText(invoices::FactorNumberProblem::NotInteger))},
         false},
    };
    (void)today;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFFactor& f = open(F_Fo);
        takeParty(f, kIssueParty);
        addLine(f, 1, 100);
        c.arrange(f);
        ScriptedDialogs dialogs;
        for (int a : c.answers)
            dialogs.answer(a);
        EXPECT_EQ(f.ValidateFactorBeforeIssue(), c.passes);
        EXPECT_EQ(messages(dialogs), c.shown);
    }
}

TEST_P(FactorIssueTest, CreditCheckByKindLimitAndAnswer)
{
    // Party 501's limit is 1,000 rials; a sale of 1,200 is over it, one of 800 is not.
    struct Case {
        const char* what;
        Type_Factors kind;
        QString creditShown, guy, action;
        double price;
        std::vector<int> answers;
        QStringList shown;
        bool passes;
    };
    const Case cases[] = {
        {"no limit shown", F_Fo, u"0"_s, kIssueGuy, u"S"_s, 1200, {}, {}, true},
        {"a purchase is not checked", F_KH, u"1,000"_s, kIssueGuy, QString(), 1200, {}, {}, true},
        {"a sales return is not checked", F_BFO, u"1,000"_s, kIssueGuy, QString(), 1200, {}, {}, true},
        {"inside the limit", F_Fo, u"1,000"_s, kIssueGuy, QString(), 800, {}, {}, true},
        {"over, asked, Yes",
         F_Fo,
         u"1,000"_s,
         kIssueGuy,
         u"S"_s,
         1200,
         {MrYes},
         {plain(invoices::CreditExceededQuestionText())},
         true},
        {"over, asked, No",
         F_Fo,
         u"1,000"_s,
         kIssueGuy,
         u"S"_s,
         1200,
         {MrNo},
         {plain(invoices::CreditExceededQuestionText())},
         false},
        {"over without S",
         F_Fo,
         u"1,000"_s,
         kIssueGuy,
         u"N"_s,
         1200,
         {MrOk},
         {plain(invoices::CreditExceededRefusalText())},
         false},
        {"a purchase return over the limit",
         F_BKH,
         u"1,000"_s,
         kIssueGuy,
         QString(),
         1200,
         {MrOk},
         {plain(invoices::CreditExceededRefusalText())},
         false},
        {"not computable",
         F_Fo,
         u"1,000"_s,
         u"999"_s,
         QString(),
         1200,
         {MrOk},
         {plain(invoices::CreditNotComputableText())},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoOptions.ActionOnIllegalCreadit = c.action;
        TFFactor& f = open(c.kind);
        takeParty(f, kIssueParty, c.guy, c.creditShown);
        addLine(f, 1, c.price);
        ScriptedDialogs dialogs;
        for (int a : c.answers)
            dialogs.answer(a);
        EXPECT_EQ(f.CheckGuyCredit(), c.passes);
        EXPECT_EQ(messages(dialogs), c.shown);
    }
    // An account that is not a party is never checked.
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty, kIssueGuy, u"1,000"_s);
    f.CodeTarafHesabType = Ct_AccCode;
    addLine(f, 1, 5000);
    EXPECT_TRUE(f.CheckGuyCredit());
}

TEST_P(FactorIssueTest, PurchaseThenSaleAreIssuedByTheRealProceduresAndANewInvoiceFollows)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    EXPECT_DOUBLE_EQ(stock(), 10);
    TFFactor& f = open(F_Fo);
    const qint64 firstTemp = f.TmpFaktorID;
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 3, 1200);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk); // the payment step's note, once per form
    dialogs.answer(MrOk);
    ASSERT_TRUE(f.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    const qint64 voucher =
        scalar(uR"sql(SELECT H.M_Num FROM H_FO F JOIN HeadS H ON H.A_Num = F.S_A_Num WHERE F.NuFO = 5)sql"_s)
            .toLongLong();
    const QString note = scalar(uR"sql(SELECT Nu_Havaleh FROM H_FO WHERE NuFO = 5)sql"_s).toString();
    ASSERT_GT(voucher, 0);
    EXPECT_EQ(messages(dialogs), (QStringList{TFFactor::PaymentStepMissingText(),
                                              plain(invoices::IssuedText(u"5"_s, voucher, note))}));
    EXPECT_EQ(f.IssuedVoucher, voucher);
    EXPECT_DOUBLE_EQ(stock(), 7);
    // A new empty invoice of the same kind, the next number proposed.
    EXPECT_NE(f.TmpFaktorID, firstTemp);
    EXPECT_EQ(f.lineCount(), 0);
    EXPECT_EQ(f.Edit1->text(), u"6"_s);
    EXPECT_EQ(f.CodeTarafHesabType, Ct_NonSelected);
    EXPECT_EQ(
        scalar(uR"sql(SELECT COUNT(*) FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, firstTemp}}).toInt(),
        0);

    // The number just used: -1 proposes the next one; the invoice stays as it was.
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 1, 1200);
    ScriptedDialogs taken;
    taken.answer(MrOk);
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_EQ(messages(taken), QStringList{plain(invoices::NumberTakenText(u"6"_s))});
    EXPECT_EQ(f.Edit1->text(), u"6"_s);
    EXPECT_EQ(f.lineCount(), 1);

    // More than the stock: -4, the shortage list with its colour box, the lines coloured, the order question.
    exec(uR"sql(UPDATE TmpDFactor SET K_Qty1 = 50 WHERE Id = :Id)sql"_s, {{u"Id"_s, f.TmpFaktorID}});
    f.RefreshLines();
    ScriptedDialogs shortage;
    shortage.answer(MrOk);
    shortage.answer(MrYes); // see the shortage
    shortage.answer(MrNo);  // no order
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_EQ(messages(shortage), (QStringList{ordinaryIssueText(-4), invoices::ShortageQuestionText(),
                                               invoices::OrderShortageQuestionText()}));
    ASSERT_EQ(shortageRequests.size(), 1u);
    EXPECT_EQ(shortageRequests[0].Less_Type, LessType::LK_OnForosh);
    EXPECT_EQ(shortageRequests[0].TempId, f.TmpFaktorID);
    EXPECT_TRUE(shortageRequests[0].showChangeColor);
    EXPECT_TRUE(f.lineIsShort(0));
    EXPECT_DOUBLE_EQ(stock(), 7);

    // The short line moves into a new sales order of the party; nothing is left to issue.
    ScriptedDialogs order;
    order.answer(MrOk);
    order.answer(MrYes);
    order.answer(MrYes);
    order.answer(MrOk);
    order.answer(MrOk);
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_TRUE(messages(order).contains(invoices::NewOrderText(1)))
        << messages(order).join(u" | "_s).toStdString();
    EXPECT_EQ(f.lineCount(), 0);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM H_Draft H JOIN D_Draft D ON D.D_Id = H.Id
                             WHERE H.D_Kind = '2' AND H.NuDraft = 1 AND D.K_Qty1 = 50 AND H.Draftt_AccCode = :A)sql"_s,
                     {{u"A"_s, kIssueParty}})
                  .toInt(),
              1);
    EXPECT_DOUBLE_EQ(stock(), 7);
    addLine(f, 1, 1200);

    // A line without a price: -12 from the procedure.
    exec(uR"sql(UPDATE TmpDFactor SET K_Qty1 = 1, Price = 0 WHERE Id = :Id)sql"_s,
         {{u"Id"_s, f.TmpFaktorID}});
    f.RefreshLines();
    ScriptedDialogs zero;
    zero.answer(MrOk);
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_EQ(messages(zero), QStringList{ordinaryIssueText(-12)});
}

TEST_P(FactorIssueTest, EveryAnswerOfBothTablesShowsItsMessageAndFocus)
{
    struct Case {
        int code;
        bool fromNote;
        std::vector<int> answers;
        QStringList shown;
        const char* focus; // the widget that has the focus after, or "" for none asserted
        bool closes;
        std::optional<LessType> list;
    };
    const QString number = u"Edit1"_s;
    const QString accounts = plain(invoices::AccountsMissingText(F_Fo));
    const QString question = invoices::ShortageQuestionText();
    const Case cases[] = {
        {-2, false, {MrOk}, {ordinaryIssueText(-2)}, "", true, {}},
        {-3, false, {MrOk}, {ordinaryIssueText(-3)}, "EdCode", false, {}},
        {-5, false, {MrOk, MrOk}, {accounts, invoices::CannotIssueText()}, "", true, {}},
        {-6, false, {MrOk, MrYes}, {ordinaryIssueText(-6), question}, "TvKala", false, LessType::LM_OnForosh},
        {-7, false, {MrOk}, {ordinaryIssueText(-7)}, "TvKala", false, {}},
        {-8, false, {MrOk, MrNo}, {ordinaryIssueText(-8), question}, "TvKala", false, {}},
        {-9, false, {MrOk}, {ordinaryIssueText(-9)}, "TvKala", false, {}},
        {-10, false, {MrOk}, {ordinaryIssueText(-10)}, "Edit1", false, {}},
        {-11, false, {MrOk}, {ordinaryIssueText(-11)}, "TvKala", false, {}},
        {-13, false, {MrOk}, {ordinaryIssueText(-13)}, "", false, {}},
        {-14, false, {MrOk}, {ordinaryIssueText(-14)}, "TvKala", false, {}},
        {-15,
         false,
         {MrOk, MrYes},
         {ordinaryIssueText(-15), question},
         "TvKala",
         false,
         LessType::LE_OnForosh},
        {-16, false, {MrOk}, {ordinaryIssueText(-16)}, "TvKala", false, {}},
        {-17, false, {MrOk}, {ordinaryIssueText(-17)}, "TvKala", false, {}},
        {-18, false, {MrOk}, {ordinaryIssueText(-18)}, "TvKala", false, {}},
        {-19,
         false,
         {MrOk, MrYes},
         {ordinaryIssueText(-19), question},
         "TvKala",
         false,
         LessType::LS_OnForosh},
        {-31, false, {MrOk}, {ordinaryIssueText(-31)}, "TvKala", false, {}},
        {-40, false, {MrYes}, {ordinaryIssueText(-40)}, "TvKala", false, LessType::K_Booth},
        {-1525, false, {}, {}, "", false, {}},
        {-77, false, {MrOk}, {invoices::UnhandledIssueText()}, "Edit1", false, {}},
        {0, false, {MrOk}, {invoices::UnhandledIssueText()}, "Edit1", false, {}},
        // The issue from a warehouse note.
        {-5, true, {MrOk}, {plain(invoices::NoteAccountsMissingText(F_Fo, -5))}, "", false, {}},
        {-7, true, {MrOk}, {noteIssueText(-7)}, "Edit1", false, {}},
        {-9, true, {MrOk}, {plain(invoices::NoteAccountsMissingText(F_Fo, -9))}, "", false, {}},
        {-11, true, {MrOk}, {noteIssueText(-11)}, "Edit1", false, {}},
        {-12, true, {MrOk}, {noteIssueText(-12)}, "TvKala", false, {}},
        {-14, true, {MrOk}, {noteIssueText(-14)}, "Edit1", false, {}},
        {-18,
         true,
         {MrOk, MrYes},
         {noteIssueText(-18), question},
         "TvKala",
         false,
         LessType::LK_OnCorrection},
        {-19,
         true,
         {MrOk, MrYes},
         {noteIssueText(-19), question},
         "TvKala",
         false,
         LessType::LM_OnCorrection},
        {-20,
         true,
         {MrOk, MrYes},
         {noteIssueText(-20), question},
         "TvKala",
         false,
         LessType::LC_OnCorrection},
        {-21,
         true,
         {MrOk, MrYes},
         {noteIssueText(-21), question},
         "TvKala",
         false,
         LessType::LE_OnCorrection},
        {-22, true, {MrOk}, {noteIssueText(-22)}, "TvKala", false, {}},
        {-23,
         true,
         {MrOk, MrYes},
         {noteIssueText(-23), question},
         "TvKala",
         false,
         LessType::LS_OnCorrection},
        {-31, true, {MrOk}, {noteIssueText(-31)}, "TvKala", false, {}},
        {-40, true, {MrOk}, {noteIssueText(-40)}, "TvKala", false, {}},
        // An unlisted answer of the note path is no success.
        {-77, true, {MrOk}, {invoices::UnhandledIssueText()}, "Edit1", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.fromNote ? " note" : ""));
        answerEveryIssueWith(c.code);
        TFFactor& f = open(F_Fo);
        f.show();
        takeParty(f, kIssueParty);
        addLine(f, 1, 100);
        if (c.fromNote) {
            f.Source_Kind = SK_OnHavalehFactor;
            f.Source_NU = 31;
        }
        shortageRequests.clear();
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the payment step's note
        for (int a : c.answers)
            dialogs.answer(a);
        if (c.closes)
            dialogs.answer(MrNo); // the closing question: the lines are dropped
        EXPECT_FALSE(f.Sodor_FactorExecute());
        QStringList shown = messages(dialogs);
        shown.removeFirst();
        QStringList expected = c.shown;
        if (c.closes)
            expected << plain(TFFactor::KeepInvoiceText());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(calledProcedure, c.fromNote ? u"Sodore_F_FO_OnHavaleh"_s : u"Sodore_F_FO"_s);
        if (*c.focus) {
            ASSERT_NE(f.focusWidget(), nullptr);
            EXPECT_EQ(f.focusWidget()->objectName(), QString::fromLatin1(c.focus));
        }
        EXPECT_EQ(f.isVisible(), !c.closes);
        if (!c.closes)
            EXPECT_EQ(f.lineCount(), 1) << "a refusal keeps the invoice";
        ASSERT_EQ(shortageRequests.size(), c.list ? 1u : 0u);
        if (c.list) {
            EXPECT_EQ(shortageRequests[0].Less_Type, *c.list);
            EXPECT_EQ(shortageRequests[0].TempId, f.TmpFaktorID);
            if (c.fromNote) {
                ASSERT_TRUE(shortageRequests[0].MsLessOnCorrection.has_value());
                EXPECT_EQ(shortageRequests[0].MsLessOnCorrection->family, ShortageFamily::OC_H);
                EXPECT_EQ(shortageRequests[0].MsLessOnCorrection->tempId, f.TmpFaktorID);
                EXPECT_EQ(shortageRequests[0].MsLessOnCorrection->number, 31);
            }
        }
        if (!c.list && (c.code == -6 || c.code == -8))
            EXPECT_TRUE(f.CheckItemColor) << "the short lines are coloured whatever the answer";
    }
}

TEST_P(FactorIssueTest, ParametersOfEachIssueFollowKindPartyVoucherAndSource)
{
    CoOptions.Def_G_Code = kIssueGuy;
    struct Case {
        const char* what;
        Type_Factors kind;
        TSourceKind source;
        qint64 voucher;
        QString procedure, numberName, partyName;
        QVariant nuSanad;
        bool walkIn;
    };
    const Case cases[] = {
        {"a sale to the walk-in party", F_Fo, SK_GeneralFactor, 0, u"Sodore_F_FO"_s, u"NuFO"_s,
         u"Debit_Acc"_s, 0, true},
        {"a purchase", F_KH, SK_GeneralFactor, 0, u"Sodore_F_KH"_s, u"NuKH"_s, u"Credit_Acc"_s, 0, false},
        {"a sales return", F_BFO, SK_GeneralFactor, 0, u"Sodore_F_BFO"_s, u"NuBFO"_s, u"Credit_Acc"_s, 0,
         false},
        {"a purchase return", F_BKH, SK_GeneralFactor, 0, u"Sodore_F_BKH"_s, u"NuBKH"_s, u"Debit_Acc"_s, 0,
         false},
        {"voucher -1", F_Fo, SK_GeneralFactor, -1, u"Sodore_F_FO"_s, u"NuFO"_s, u"Debit_Acc"_s, -1, true},
        {"voucher -2 goes as NULL", F_Fo, SK_GeneralFactor, -2, u"Sodore_F_FO"_s, u"NuFO"_s, u"Debit_Acc"_s,
         QVariant(), true},
        {"voucher -2 of a draft goes as 0", F_Fo, SK_Draft, -2, u"Sodore_F_FO"_s, u"NuFO"_s, u"Debit_Acc"_s,
         0, true},
        {"a chosen voucher", F_KH, SK_GeneralFactor, 14, u"Sodore_F_KH"_s, u"NuKH"_s, u"Credit_Acc"_s, 14,
         false},
    };
    answerEveryIssueWith(-1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFFactor& f = open(c.kind);
        takeParty(f, c.kind == F_KH || c.kind == F_BKH ? kIssueSupplier : kIssueParty,
                  c.walkIn ? kIssueGuy : u"502"_s);
        f.Label12->setText(u"  علي  "_s);
        f.Label19->setText(u"0912"_s);
        f.cxTextEdit3->setText(u"خيابان يک"_s);
        f.Edit1->setText(u" 9 "_s);
        addLine(f, 1, 100);
        f.Source_Kind = c.source;
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        dialogs.answer(MrOk);
        const qint64 tmp = f.TmpFaktorID;
        const bool issued = c.source == SK_Draft ? f.IssueFactorFromDraft(false, c.voucher)
                                                 : f.IssueFactor(false, c.voucher, false);
        EXPECT_EQ(issued, c.voucher == -1) << "-1 is success only with voucher -1";
        EXPECT_EQ(calledProcedure, c.procedure);
        EXPECT_EQ(sent.value(u"TmpId"_s).toLongLong(), tmp);
        EXPECT_EQ(sent.value(c.numberName).toInt(), 9);
        EXPECT_EQ(sent.value(c.partyName).toString(),
                  c.kind == F_KH || c.kind == F_BKH ? kIssueSupplier : kIssueParty);
        EXPECT_EQ(sent.value(u"NuSanad"_s).isNull(), c.nuSanad.isNull());
        if (!c.nuSanad.isNull())
            EXPECT_EQ(sent.value(u"NuSanad"_s).toLongLong(), c.nuSanad.toLongLong());
        EXPECT_TRUE(sent.contains(u"NuGhabz"_s));
        EXPECT_EQ(sent.contains(u"T_Name"_s), c.kind == F_Fo);
        if (c.kind == F_Fo) {
            EXPECT_EQ(sent.value(u"T_Name"_s).toString(), c.walkIn ? u"علي"_s : QString());
            EXPECT_EQ(sent.value(u"T_Name"_s).isNull(), !c.walkIn);
            EXPECT_EQ(sent.value(u"T_Tel1"_s).isNull(), !c.walkIn);
            EXPECT_EQ(sent.value(u"T_Addr"_s).toString(), c.walkIn ? u"خيابان يک"_s : QString());
        }
        if (c.voucher == -1)
            EXPECT_TRUE(messages(dialogs).last().contains(u"شماره سند  = -1"_s))
                << messages(dialogs).last().toStdString();
    }
    // The walk-in party without a typed name sends the party's name.
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty, kIssueGuy);
    f.Label12->clear();
    addLine(f, 1, 100);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    f.IssueFactor(false, -1, false);
    EXPECT_EQ(sent.value(u"T_Name"_s).toString(), u"مشتري اعتباري"_s);
    // From a note: the note's number, no note out, no walk-in values.
    f.Source_Kind = SK_OnHavalehFactor;
    f.Source_NU = 31;
    addLine(f, 1, 100);
    ScriptedDialogs note;
    note.answer(MrOk);
    f.IssueFactorFromWarehouseNote(false, -1);
    EXPECT_EQ(calledProcedure, u"Sodore_F_FO_OnHavaleh"_s);
    EXPECT_EQ(sent.value(u"Nu_Havaleh"_s).toInt(), 31);
    EXPECT_FALSE(sent.contains(u"NuGhabz"_s));
    EXPECT_FALSE(sent.contains(u"T_Name"_s));
    EXPECT_EQ(messages(note).last(), plain(invoices::IssuedFromNoteText(u"1"_s, -1, u"31"_s)));
}

TEST_P(FactorIssueTest, SettlementPeriodIssueGoesThroughTheSplittingProcedureOnce)
{
    answerEveryIssueWith(12, u"3,4"_s);
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"3"_s);
    addLine(f, 1, 100);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    EXPECT_TRUE(f.N31Click());
    EXPECT_EQ(calledProcedure, u"SodoreMultipleFactor"_s);
    EXPECT_EQ(sent.value(u"NuFO"_s).toInt(), 3);
    EXPECT_TRUE(sent.contains(u"Nu_Havaleh"_s));
    EXPECT_TRUE(sent.value(u"Nu_Havaleh"_s).isNull());
    EXPECT_TRUE(sent.contains(u"OutPutNUFO"_s));
    EXPECT_FALSE(sent.contains(u"NuGhabz"_s));
    EXPECT_EQ(messages(dialogs).last(), plain(invoices::IssuedMultipleText(u"3,4"_s)));
    EXPECT_FALSE(f.SodoreWithMultipleFactor);
    // The next Ctrl+S issues one invoice again.
    takeParty(f, kIssueParty);
    addLine(f, 1, 100);
    ScriptedDialogs again;
    again.answer(MrOk);
    EXPECT_TRUE(f.Sodor_FactorExecute());
    EXPECT_EQ(calledProcedure, u"Sodore_F_FO"_s);
}

TEST_P(FactorIssueTest, TheHeaderTakesTheFieldsTheEditionAndTheWalkInNote)
{
    struct Case {
        const char* what;
        Type_Factors kind;
        QString edition;
        QString taxRef, refNu, stored, storedRef, transName, reciveName;
    };
    const Case cases[] = {
        {"a sale elsewhere", F_Fo, u"outlet"_s, u"T-1"_s, u"R-1"_s, u"BFO;T-1"_s, u"R-1"_s, u"راننده"_s,
         u"انباردار"_s},
        {"a sale of the counter edition", F_Fo, u"tillery"_s, u"T-1"_s, u"R-1"_s, u"TL;T-1"_s, u"R-1"_s,
         u"راننده"_s, u"انباردار"_s},
        {"a purchase of the store edition", F_KH, u"vxpos"_s, u"T-1"_s, u"R-1"_s, u"POS;T-1"_s, u"R-1"_s,
         u"انباردار"_s, u"راننده"_s},
        {"a sales return refers to its code", F_BFO, u"outlet"_s, u"T-1"_s, u"R-1"_s, u"BFO;T-1"_s, u"C-9"_s,
         u"انباردار"_s, u"راننده"_s},
        {"no tax reference", F_BKH, u"outlet"_s, QString(), QString(), QString(), QString(), u"راننده"_s,
         u"انباردار"_s},
    };
    CoOptions.Def_G_Code = kIssueGuy;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFFactor& f = open(c.kind);
        f.AppName = c.edition;
        f.Chr_Code = u"C-9"_s;
        f.CX_Ranande->setText(u" راننده "_s);
        f.CX_Anbar->setText(u"انباردار"_s);
        f.cxTextEdit2->setText(u"يادداشت"_s);
        f.WriteFactorHeaderTemp(true, c.refNu, c.taxRef, rials(40), u"بازاريابي"_s, u"P1"_s, u"1403/07/01"_s,
                                u"1403/06/30"_s, u"مرجع"_s, rials(250));
        const engine::ResultSet h = y->year->query(uR"sql(
            SELECT TaxRef, RefNu, RefNote, Usance, Pr_Haz_Haml, Divided_Kind_Haz_Haml, Note, Trans_Name,
                   Recive_Name, PCode_MarketMan, MarketManPrice FROM TmpHFactor WHERE Id = :Id)sql"_s,
                                                   {{u"Id"_s, f.TmpFaktorID}});
        ASSERT_EQ(h.rowCount(), 1);
        EXPECT_EQ(h.value(0, u"TaxRef"_s).toString(), c.stored);
        EXPECT_EQ(h.value(0, u"TaxRef"_s).isNull(), c.stored.isEmpty());
        EXPECT_EQ(h.value(0, u"RefNu"_s).toString(), c.storedRef);
        EXPECT_EQ(h.value(0, u"RefNote"_s).isNull(), c.kind == F_BFO);
        EXPECT_EQ(h.value(0, u"Usance"_s).toString(), u"1403/07/01"_s);
        EXPECT_EQ(gridkit::moneyValueOf(h.value(0, u"Pr_Haz_Haml"_s)), rials(250));
        EXPECT_EQ(h.value(0, u"Divided_Kind_Haz_Haml"_s).toInt(), 1);
        EXPECT_EQ(h.value(0, u"Note"_s).toString(), u"يادداشت"_s);
        EXPECT_EQ(h.value(0, u"Trans_Name"_s).toString(), c.transName);
        EXPECT_EQ(h.value(0, u"Recive_Name"_s).toString(), c.reciveName);
        EXPECT_EQ(h.value(0, u"PCode_MarketMan"_s).toString(), u"P1"_s);
        EXPECT_EQ(gridkit::moneyValueOf(h.value(0, u"MarketManPrice"_s)), rials(40));
    }
    // The walk-in customer's name goes before the note of a sale.
    TFFactor& f = open(F_Fo);
    f.show();
    takeParty(f, kIssueParty, kIssueGuy);
    f.SetWalkInFields(true);
    f.Label12->setText(u"رضا"_s);
    f.cxTextEdit2->setText(u"فوري"_s);
    f.WriteFactorHeaderTemp(false, {}, {}, {}, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(f.cxTextEdit2->text(), u"(رضا)  فوري"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT Note FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, f.TmpFaktorID}})
                  .toString(),
              u"(رضا)  فوري"_s);
    EXPECT_TRUE(scalar(uR"sql(SELECT TaxRef FROM TmpHFactor WHERE Id = :Id)sql"_s, {{u"Id"_s, f.TmpFaktorID}})
                    .isNull());
}

TEST_P(FactorIssueTest, TheRepresentativesRowIsReplacedAndASecondIsRefused)
{
    TFFactor& f = open(F_Fo);
    const auto rows = [&] {
        return y->year->query(
            uR"sql(SELECT V_Code, K_Price, ShapeOfSabt FROM TmpFKarmozd WHERE H_Id = :H)sql"_s,
            {{u"H"_s, f.TmpFaktorID}});
    };
    ScriptedDialogs dialogs;
    EXPECT_TRUE(f.TakeRepresentative(u"V1"_s, 3, rials(120), u"کارمزد"_s));
    EXPECT_EQ(f.VisitorCode, u"V1"_s);
    EXPECT_EQ(f.VisitorAgreeID, 3);
    // The payment step run again replaces the row.
    EXPECT_TRUE(f.TakeRepresentative(u"V1"_s, 3, rials(80), u"کارمزد"_s));
    auto r = rows();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(gridkit::moneyValueOf(r.value(0, u"K_Price"_s)), rials(80));
    EXPECT_EQ(r.value(0, u"ShapeOfSabt"_s).toString(), u"F"_s);
    // Another representative takes the invoice's row.
    EXPECT_TRUE(f.TakeRepresentative(u"V2"_s, 4, rials(60), u"کارمزد"_s));
    r = rows();
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, u"V_Code"_s).toString(), u"V2"_s);
    EXPECT_TRUE(messages(dialogs).isEmpty());
    // The procedure's refusal and the unique index's error, each with its message; the second row is
    // what a procedure meeting an existing row of the representative answers.
    ScriptedDialogs refused;
    refused.answer(MrOk);
    EXPECT_FALSE(f.WriteVisitorCommission(f.TmpFaktorID, u"V3"_s, u"F"_s, u"x"_s, rials(-5)));
    replaceProcedure(u"N_TmpBill_Karmozd"_s, [](engine::ProcedureContext& ctx) {
        for (int i = 0; i < 2; ++i)
            ctx.db.exec(uR"sql(INSERT INTO TmpFKarmozd (H_Id, V_Code, K_Price) VALUES (:H, 'V9', 0))sql"_s,
                        {{u"H"_s, ctx.param(u"Tmp_Id"_s)}});
        return 1;
    });
    refused.answer(MrOk);
    EXPECT_FALSE(f.WriteVisitorCommission(f.TmpFaktorID, u"V9"_s, u"F"_s, u"x"_s, rials(5)));
    const QStringList shown = messages(refused);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], CommissionRefusedText());
    EXPECT_TRUE(shown[1].startsWith(u"براي هر پرسنل فقط يکبار ميتوان کارمزد ايجاد نمود\n"_s))
        << shown[1].toStdString();
}

TEST_P(FactorIssueTest, AFormOpenedByAnotherFormClosesAfterTheIssueAndAnsweredOrdersAreRefused)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    // A representative's order answered already: refused, the lines kept, nothing issued.
    exec(
        uR"sql(CREATE TABLE VisitorOrder_D (VO_ID INTEGER, Guy_Code VARCHAR(20), AnswerNu INTEGER, AnswerKind VARCHAR(5),
            AnswerID INTEGER, AnswerDesc VARCHAR(50), answerShDate VARCHAR(10)))sql"_s);
    exec(
        uR"sql(INSERT INTO VisitorOrder_D (VO_ID, Guy_Code, AnswerNu, AnswerKind) VALUES (8, :G, 44, 'FO'))sql"_s,
        {{u"G"_s, kIssueGuy}});
    exec(uR"sql(INSERT INTO VisitorOrder_D (VO_ID, Guy_Code) VALUES (9, :G))sql"_s, {{u"G"_s, kIssueGuy}});
    FactorCall.Factor_CFAF = A_Yes;
    FactorCall.OrderVisitNu = 8;
    TFFactor& f = open(F_Fo);
    f.show();
    takeParty(f, kIssueParty);
    addLine(f, 2, 1000);
    ScriptedDialogs refused;
    refused.answer(MrOk);
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_EQ(messages(refused), QStringList{invoices::VisitOrderIssuedText(44)});
    EXPECT_EQ(f.lineCount(), 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_DOUBLE_EQ(stock(), 10);
    // Another order: issued, then the form closes instead of starting a new invoice.
    FactorCall.OrderVisitNu = 9;
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk); // the payment step's note
    dialogs.answer(MrOk); // the success
    FactorCall.VO_TmpSerry = 9;
    FactorCall.G_Code = kIssueGuy;
    EXPECT_TRUE(f.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    EXPECT_FALSE(f.isVisible());
    // The visit order is answered by the sale.
    const engine::ResultSet answered = ActiveYearConnection().engineConnection().query(
        uR"sql(SELECT AnswerKind, AnswerNu, AnswerID, answerShDate FROM VisitorOrder_D WHERE VO_ID = 9)sql"_s);
    ASSERT_EQ(answered.rowCount(), 1);
    EXPECT_EQ(answered.rows[0][0].toString(), u"FO"_s);
    EXPECT_EQ(answered.rows[0][1].toString(), f.IssuedNumbers);
    EXPECT_EQ(answered.rows[0][2].toInt(), 0);
    EXPECT_EQ(answered.rows[0][3].toString(), DateToSolarStr(QDateTime(QDate::currentDate(), QTime(0, 0))));
    EXPECT_DOUBLE_EQ(stock(), 8);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM H_FO)sql"_s).toInt(), 1);
}

TEST_P(FactorIssueTest, IssueIntoAChosenVoucherAsksTheNumberAndPostsThere)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    const qint64 purchaseVoucher =
        scalar(uR"sql(SELECT H.M_Num FROM H_KH F JOIN HeadS H ON H.A_Num = F.S_A_Num WHERE F.NuKH = 1)sql"_s)
            .toLongLong();
    ASSERT_GT(purchaseVoucher, 0);
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    addLine(f, 1, 1000);
    ScriptedDialogs dialogs;
    dialogs.answer([&](QDialog& d) {
        auto* page = d.findChild<Tb_GetSanadNumber*>();
        EXPECT_NE(page, nullptr);
        if (!page)
            return 0;
        page->CxNuSanad->setNumber(purchaseVoucher);
        return MrShareAccept;
    });
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    EXPECT_TRUE(f.N11Click()) << messages(dialogs).join(u" | "_s).toStdString();
    EXPECT_EQ(f.IssuedVoucher, purchaseVoucher);
    EXPECT_EQ(
        scalar(uR"sql(SELECT H.M_Num FROM H_FO F JOIN HeadS H ON H.A_Num = F.S_A_Num)sql"_s).toLongLong(),
        purchaseVoucher);
    // Cancelled: nothing is issued.
    takeParty(f, kIssueParty);
    addLine(f, 1, 1000);
    ScriptedDialogs cancelled;
    cancelled.answer(0);
    EXPECT_FALSE(f.N11Click());
    EXPECT_EQ(f.lineCount(), 1);
}

TEST_P(FactorIssueTest, ATemporarySaveAndItsLoadGiveBackTheSameLinesAndTotals)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    addLine(f, 3, 1200);
    addLine(f, 2, 1000);
    f.AssighHeadTemp();
    const QString lines = f.LItems->text(), total = f.cxTotPrice->text(), sum = f.cxSumPrice->text();
    const QString lineSql =
        u"SELECT K_Code, K_Qty1, Price, Takhfif FROM TmpDFactor WHERE Id = :Id ORDER BY RowID"_s;
    const auto linesOf = [&](qint64 id) {
        QStringList out;
        for (const engine::Row& r : y->year->query(lineSql, {{u"Id"_s, id}}).rows)
            out << r.value(0).toString() + u' ' + r.value(1).toString() + u' ' + r.value(2).toString() +
                       u' ' + r.value(3).toString();
        return out;
    };
    const QStringList before = linesOf(f.TmpFaktorID);
    const qint64 firstTemp = f.TmpFaktorID;

    ScriptedDialogs saved;
    saved.answer(MrOk);
    f.OtherMenu->findChild<QAction*>(u"N12"_s)->trigger();
    EXPECT_EQ(messages(saved), QStringList{plain(invoices::DraftKeptText(u"0"_s, 1))});
    EXPECT_NE(f.TmpFaktorID, firstTemp);
    EXPECT_EQ(f.lineCount(), 0);
    EXPECT_EQ(f.CodeTarafHesabType, Ct_NonSelected);
    // Kept as a sale's temporary invoice, without its party.
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM H_Draft WHERE NuDraft = 1 AND D_Kind = '0' AND D_Type = '1'
                             AND Draftt_AccCode IS NULL)sql"_s)
                  .toInt(),
              1);

    std::vector<InvoiceSourceRequest> asked;
    InvoiceSourcePickerHook.publish([&](const InvoiceSourceRequest& r, InvoiceSourceAnswer& a) {
        asked.push_back(r);
        a.chosen = true;
        a.row = {{u"NuDraft"_s, 1}, {u"Taraf_AccCode"_s, QString()}, {u"Taraf_name"_s, QString()}};
        a.deleteSource = true;
    });
    ScriptedDialogs loaded;
    loaded.answer(MrOk);
    f.OtherMenu->findChild<QAction*>(u"N21"_s)->trigger();
    EXPECT_EQ(messages(loaded), QStringList{plain(invoices::DraftLoadedText())});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].source, TCDF::CDF_Draft);
    EXPECT_EQ(asked[0].movaghat, TPM::TPM_Forosh);
    EXPECT_EQ(linesOf(f.TmpFaktorID), before);
    EXPECT_EQ(f.LItems->text(), lines);
    EXPECT_EQ(f.cxSumPrice->text(), sum);
    EXPECT_EQ(f.cxTotPrice->text(), total);
    EXPECT_EQ(f.Source_Kind, SK_Draft);
    EXPECT_EQ(f.Source_NU, 1);
    EXPECT_TRUE(f.Del_SourceAfterSave);
    EXPECT_TRUE(f.AccCodeTarafHesab.isEmpty());

    // A second load into an invoice with lines asks first; No leaves it as it is.
    ScriptedDialogs full;
    full.answer(MrNo);
    f.OtherMenu->findChild<QAction*>(u"N21"_s)->trigger();
    EXPECT_EQ(messages(full), QStringList{plain(invoices::EnsureEmptyQuestionText())});
    EXPECT_EQ(linesOf(f.TmpFaktorID), before);

    // Issued with the source to be deleted: the temporary draft goes.
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"9"_s);
    ScriptedDialogs issued;
    issued.answer(MrOk);
    issued.answer(MrOk);
    ASSERT_TRUE(f.Sodor_FactorExecute()) << messages(issued).join(u" | "_s).toStdString();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_Draft WHERE D_Kind = '0'"_s).toInt(), 0);
}

// The year closing's purchase for negative stock: a purchase draft of that number loaded by its number,
// to be deleted once the invoice is issued; an unknown number is refused with the draft's text.
TEST_P(FactorIssueTest, APurchaseDraftLoadsByItsNumberForTheYearClosing)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    TFFactor& f = open(F_KH);
    addLine(f, 3, 1200);
    f.AssighHeadTemp();
    const QString total = f.cxTotPrice->text();
    ScriptedDialogs saved;
    saved.answer(MrOk);
    f.OtherMenu->findChild<QAction*>(u"N12"_s)->trigger();
    ASSERT_EQ(scalar(u"SELECT COUNT(*) FROM H_Draft WHERE NuDraft = 1 AND D_Kind = '0' AND D_Type = '0'"_s)
                  .toInt(),
              1)
        << messages(saved).join(u" | "_s).toStdString();
    ASSERT_EQ(f.lineCount(), 0);
    {
        ScriptedDialogs missing;
        missing.answer(MrOk);
        EXPECT_FALSE(f.LoadFactorFromDraftNumber(7));
        EXPECT_EQ(messages(missing), QStringList{u"شماره پيش فاکتور انتخابي اشتباه است"_s});
        EXPECT_EQ(f.lineCount(), 0);
    }
    ScriptedDialogs loaded;
    loaded.answer(MrOk);
    ASSERT_TRUE(f.LoadFactorFromDraftNumber(1)) << messages(loaded).join(u" | "_s).toStdString();
    EXPECT_EQ(f.lineCount(), 1);
    EXPECT_EQ(f.cxTotPrice->text(), total);
    EXPECT_EQ(f.Source_Kind, SK_Draft);
    EXPECT_EQ(f.Source_NU, 1);
    EXPECT_TRUE(f.Del_SourceAfterSave);
}

TEST_P(FactorIssueTest, SavingWhileTheApplicationLocksShowsNothingAndTheClosingYesKeepsTheInvoice)
{
    TFFactor& f = open(F_KH);
    takeParty(f, kIssueSupplier);
    addLine(f, 2, 900);
    // The application's second data module, as the main window keeps it.
    TFDM2 dm2;
    TFDM2* const savedDm2 = FDM2;
    FDM2 = &dm2;
    dm2.AutoLock = true;
    ScriptedDialogs locked;
    f.OtherMenu->findChild<QAction*>(u"N12"_s)->trigger();
    EXPECT_TRUE(messages(locked).isEmpty());
    EXPECT_EQ(
        scalar(u"SELECT COUNT(*) FROM H_Draft WHERE NuDraft = 1 AND D_Kind = '0' AND D_Type = '0'"_s).toInt(),
        1);
    dm2.AutoLock = false;
    FDM2 = savedDm2;

    // Yes on closing keeps the invoice as the next temporary purchase and lets the form close.
    addLine(f, 1, 900);
    ScriptedDialogs closing;
    closing.answer(MrYes);
    closing.answer(MrOk);
    EXPECT_TRUE(f.FormClose());
    EXPECT_EQ(messages(closing),
              (QStringList{plain(TFFactor::KeepInvoiceText()), plain(invoices::DraftKeptText(u"0"_s, 2))}));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_Draft WHERE D_Kind = '0' AND D_Type = '0'"_s).toInt(), 2);
}

TEST_P(FactorIssueTest, TheColourAnswerRefusesOnlyTheTemporarySave)
{
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    addLine(f, 1, 1200);
    replaceProcedure(u"Sabte_Draft"_s, [](engine::ProcedureContext&) { return -3; });
    ScriptedDialogs colour;
    colour.answer(MrOk);
    EXPECT_FALSE(f.SaveFactorAsDraft(u"0"_s, u"1"_s, true, false));
    EXPECT_EQ(messages(colour),
              QStringList{u"رنگ ، طرح و يا موجودي کالاهاي انتخاب شده براي فاکتور هم خواني ندارند"_s});
    EXPECT_EQ(f.lineCount(), 1);
}

TEST_P(FactorIssueTest, AProformaIsIssuedWithItsCustomerPageAndTheColourAnswerCountsAsDone)
{
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    f.Label19->setText(u"021-555"_s);
    addLine(f, 1, 1200);
    ScriptedDialogs issued;
    issued.answer(MrShareAccept); // the customer page
    issued.answer(MrOk);
    f.ActIssueProforma->trigger();
    EXPECT_EQ(messages(issued).last(), plain(invoices::DraftKeptText(u"1"_s, 1)))
        << messages(issued).join(u" | "_s).toStdString();
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM H_Draft H JOIN H_PreFactor P ON P.D_Id = H.Id
                             WHERE H.D_Kind = '1' AND H.D_Type = '1' AND H.NuDraft = 1 AND H.Draftt_AccCode = :A
                             AND P.Customer_Tel = '021-555')sql"_s,
                     {{u"A"_s, kIssueParty}})
                  .toInt(),
              1);
    EXPECT_EQ(f.lineCount(), 0);

    // -3 from the proforma command is a success: its message, a new invoice.
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 1, 1200);
    replaceProcedure(u"Sabte_Draft"_s, [](engine::ProcedureContext& ctx) {
        ctx.setOutput(u"NuDraft"_s, 8);
        return -3;
    });
    const qint64 before = f.TmpFaktorID;
    ScriptedDialogs colour;
    colour.answer(MrShareAccept);
    colour.answer(MrOk);
    f.ActIssueProforma->trigger();
    EXPECT_EQ(messages(colour).last(), plain(invoices::DraftKeptText(u"1"_s, 8)));
    EXPECT_NE(f.TmpFaktorID, before);
}

TEST_P(FactorIssueTest, AShortSalesOrderOffersANewOrderAndNoKeepsEveryLine)
{
    buyIn(); // 10 in stock
    ASSERT_FALSE(HasFailure());
    // An order of 15 kept through the order's own path: a sale's temporary invoice saved as (2, 0).
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    addLine(f, 15, 1200);
    ScriptedDialogs saved;
    saved.answer(MrOk);
    ASSERT_TRUE(f.SaveFactorAsDraft(u"2"_s, u"0"_s, true, false));
    EXPECT_EQ(messages(saved), QStringList{plain(invoices::DraftKeptText(u"2"_s, 1))});

    InvoiceSourcePickerHook.publish([&](const InvoiceSourceRequest&, InvoiceSourceAnswer& a) {
        a.chosen = true;
        a.row = {{u"NuDraft"_s, 1}, {u"Taraf_AccCode"_s, kIssueParty}, {u"Taraf"_s, u"مشتري"_s}};
    });
    ScriptedDialogs no;
    no.answer(MrOk);
    no.answer(MrNo);
    ASSERT_TRUE(f.LoadFactorFromSalesOrder());
    EXPECT_EQ(messages(no),
              (QStringList{plain(invoices::DraftLoadedText()), invoices::OrderShortGoodsQuestionText()}));
    EXPECT_EQ(f.lineCount(), 1);
    EXPECT_EQ(f.Source_Kind, SK_Sefaresh);
    EXPECT_EQ(f.AccCodeTarafHesab, kIssueParty);
    EXPECT_EQ(f.Label12->text(), u"مشتري"_s);

    // Yes: the short line moves into order 2 and the invoice has no goods left.
    ScriptedDialogs empty;
    empty.answer(MrYes);
    ASSERT_TRUE(f.EnsureFactorEmpty());
    ScriptedDialogs yes;
    yes.answer(MrOk);
    yes.answer(MrYes);
    yes.answer(MrOk);
    yes.answer(MrOk);
    ASSERT_TRUE(f.LoadFactorFromSalesOrder());
    EXPECT_EQ(messages(yes),
              (QStringList{plain(invoices::DraftLoadedText()), invoices::OrderShortGoodsQuestionText(),
                           invoices::NewOrderText(2), invoices::NoGoodsLeftText()}));
    EXPECT_EQ(f.lineCount(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_Draft WHERE D_Kind = '2' AND NuDraft = 2"_s).toInt(), 1);
}

TEST_P(FactorIssueTest, AnUnfinishedInvoiceIsTakenUpInPlaceOfTheCurrentOne)
{
    TFFactor& f = open(F_KH);
    addLine(f, 4, 900);
    const qint64 left = f.TmpFaktorID;
    exec(u"UPDATE TmpHFactor SET Note = 'نيمه کاره' WHERE Id = :Id"_s, {{u"Id"_s, left}});
    // The form forgets it, as a closed workstation would.
    f.TmpFaktorID = 0;
    f.NewTmpFactor();
    const qint64 current = f.TmpFaktorID;
    addLine(f, 1, 900);
    UnfinishedDocumentsHook.publish([&](const UnfinishedRequest& r, UnfinishedAnswer& a) {
        EXPECT_EQ(r.kind, UnfinishedKind::NCA_Factor);
        a.chosen = true;
        a.actionId = left;
    });
    ScriptedDialogs no;
    no.answer(MrNo);
    EXPECT_FALSE(f.LoadUnfinishedFactor());
    EXPECT_EQ(f.TmpFaktorID, current);

    ScriptedDialogs yes;
    yes.answer(MrYes);
    yes.answer(MrOk);
    f.OtherMenu->findChild<QAction*>(u"N24"_s)->trigger();
    EXPECT_EQ(messages(yes),
              (QStringList{plain(invoices::EnsureEmptyQuestionText()), plain(invoices::DraftLoadedText())}));
    EXPECT_EQ(f.TmpFaktorID, left);
    EXPECT_EQ(f.lineCount(), 1);
    EXPECT_EQ(f.cxTextEdit2->text(), u"نيمه کاره"_s);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = :Id"_s, {{u"Id"_s, current}}).toInt(), 0);
}

TEST_P(FactorIssueTest, TheIssueTakesBackWhatThePaymentStepAnswers)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 2, 1500);
    f.NoteVajh = u"قبلي"_s;
    f.Hazine = Currency::fromUnits(7000);
    // The voucher is remembered only for a user who may make receipts.
    const TAccess access = CurrentAccess;
    CurrentAccess.F_ResidVajh_D.insert(TypeAmaliat::FA_New);
    // The step is another folder's: the test answers as it would, first going back, then confirming.
    InvoicePaymentRequest seen;
    InvoicePaymentAnswer reply;
    InvoicePaymentStepHook.publish([&](const InvoicePaymentRequest& q, InvoicePaymentAnswer& a) {
        seen = q;
        a = reply;
    });
    reply.ending = PaymentStepEnding::Back;
    reply.tmpFactorVajhId = 77;
    reply.noteVajh = u"بابت فاکتور"_s;
    ScriptedDialogs back;
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_TRUE(messages(back).isEmpty()) << messages(back).join(u" | "_s).toStdString();
    EXPECT_EQ(seen.invoiceKind, F_Fo);
    EXPECT_EQ(seen.tmpFactorId, f.TmpFaktorID);
    EXPECT_EQ(seen.partyAccount, kIssueParty);
    EXPECT_EQ(seen.factorPrice, Currency::fromUnits(3000));
    EXPECT_EQ(seen.sumPrice, Currency::fromUnits(3000));
    EXPECT_EQ(seen.noteVajh, u"قبلي"_s);
    EXPECT_EQ(seen.hazine, Currency::fromUnits(7000));
    EXPECT_EQ(f.TmpFactorVajhID, 77);
    EXPECT_EQ(f.NoteVajh, u"بابت فاکتور"_s);
    EXPECT_EQ(f.Hazine, Currency::fromUnits(7000)) << "an unset value keeps the remembered one";
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM H_FO WHERE NuFO = 5)sql"_s).toInt(), 0);

    // Confirmed with no money voucher: the invoice is issued on credit with the step's reference.
    reply = InvoicePaymentAnswer{};
    reply.ending = PaymentStepEnding::Confirmed;
    reply.tmpFactorVajhId = 0;
    reply.hazine = Currency();
    reply.refNu = u"R-9"_s;
    ScriptedDialogs ok;
    ok.answer(MrOk);
    EXPECT_TRUE(f.Sodor_FactorExecute()) << messages(ok).join(u" | "_s).toStdString();
    EXPECT_EQ(seen.tmpVajhId, 77);
    EXPECT_EQ(f.TmpFactorVajhID, 0);
    EXPECT_EQ(f.Hazine, Currency());
    EXPECT_EQ(f.F_RefNu, u"R-9"_s);
    EXPECT_EQ(scalar(uR"sql(SELECT COUNT(*) FROM H_FO WHERE NuFO = 5)sql"_s).toInt(), 1);

    // Without that right the remembered voucher is forgotten before the step opens.
    CurrentAccess = access;
    f.TmpFactorVajhID = 55;
    takeParty(f, kIssueParty);
    addLine(f, 1, 1500);
    reply = InvoicePaymentAnswer{};
    reply.ending = PaymentStepEnding::Back;
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_EQ(seen.tmpVajhId, 0);
    InvoicePaymentStepHook.withdraw();
}

// The money voucher the payment step prepared is issued with the invoice: described and settled (capped
// at the invoice's total) before the call, issued in the invoice's transaction, reported after it. A voucher
// that cannot be issued refuses the invoice and leaves the form as it was.
TEST_P(FactorIssueTest, ThePaymentStepsMoneyVoucherIsIssuedWithTheInvoice)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    const QString box = u"1001000100001"_s;
    call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
                               {u"L_Bestan"_s, 0},
                               {u"Can_Child"_s, false},
                               {u"ReadOnly"_s, false},
                               {u"Acc_Code"_s, box},
                               {u"Acc_Name"_s, u"صندوق"_s},
                               {u"Status"_s, QVariant()},
                               {u"Acc_Type"_s, QVariant()}});
    CurrentAccess.F_ResidVajh_D.insert(TypeAmaliat::FA_New);
    // The step's part: a receipt of 5,000 cash from the party, more than the invoice asks.
    QString counterParty = kIssueParty;
    InvoicePaymentStepHook.publish([&](const InvoicePaymentRequest&, InvoicePaymentAnswer& a) {
        const qint64 tmp = y->year->call(u"New_TmpH_Daryaft_Vajh;1"_s).returnValue;
        const QVariant none(QMetaType::fromType<QString>());
        EXPECT_EQ(
            y->year
                ->call(u"N_TmpVajh_Record;1"_s, {{u"V_Id"_s, tmp},
                                                 {u"V_kind"_s, u"0"_s},
                                                 {u"V_No"_s, none},
                                                 {u"V_Price"_s, money(5000)},
                                                 {u"V_Date"_s, QDateTime(QDate(2025, 4, 21), QTime(0, 0))},
                                                 {u"V_Desc"_s, none},
                                                 {u"Se_Acc"_s, kIssueParty},
                                                 {u"Dt_Acc"_s, box},
                                                 {u"Ch_Jary"_s, none},
                                                 {u"Ch_Place"_s, none},
                                                 {u"Ch_UserCode"_s, none},
                                                 {u"Ch_P_AccBank"_s, none},
                                                 {u"Ch_Sayad"_s, none},
                                                 {u"Ch_City"_s, none},
                                                 {u"Ch_OzName"_s, none},
                                                 {u"Ch_OzCode"_s, none},
                                                 {u"AutoId_SelectedExistsCheqe"_s, QVariant()},
                                                 {u"Bank_Cost"_s, QVariant()},
                                                 {u"T_PS_AutoId"_s, QVariant()},
                                                 {u"T_FS_AutoId"_s, QVariant()}})
                .returnValue,
            1);
        y->year->call(u"Set_TmpHVajh;1"_s, {{u"Id_Vajh"_s, tmp}, {u"Acc_TarafHesab"_s, counterParty}});
        a.ending = PaymentStepEnding::Confirmed;
        a.tmpFactorVajhId = tmp;
    });

    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 2, 1500);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk); // the invoice
    dialogs.answer(MrOk); // its money voucher
    ASSERT_TRUE(f.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    const engine::ResultSet issued = y->year->query(uR"sql(
        SELECT F.Nu_Money, V.Nu_Vajh, V.Note_Vajh, V.Tot_Vajh FROM H_FO F JOIN H_Vajh V ON V.Nu_Vajh = F.Nu_Money
        WHERE F.NuFO = 5)sql"_s);
    ASSERT_EQ(issued.rowCount(), 1);
    EXPECT_EQ(issued.rows[0][2].toString(), invoices::MoneyVoucherNoteText(F_Fo, u"5"_s, u"مشتري اعتباري"_s));
    EXPECT_EQ(scalar(u"SELECT HowMoney FROM D_Fo_Liqui WHERE Nu_Fo = 5 AND Nu_Vajh = :V"_s,
                     {{u"V"_s, issued.rows[0][1]}})
                  .toLongLong(),
              qint64(3000) * 10000)
        << "the settlement is capped at the invoice's total";
    const QStringList shown = messages(dialogs);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1],
              plain(invoices::MoneyVoucherIssuedText(issued.rows[0][1].toLongLong(), f.IssuedVoucher)));
    EXPECT_EQ(f.TmpFactorVajhID, 0);

    // A counter-party the voucher cannot post to: the invoice is refused with the voucher's reason.
    counterParty = u"4003"_s;
    const qint64 vouchers = scalar(u"SELECT COUNT(*) FROM H_Vajh"_s).toLongLong();
    const double before = stock();
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"6"_s);
    addLine(f, 1, 1500);
    ScriptedDialogs refused;
    refused.answer(MrOk);
    EXPECT_FALSE(f.Sodor_FactorExecute());
    EXPECT_EQ(
        messages(refused),
        QStringList{plain(invoices::MoneyVoucherRefusedText(F_Fo, server::payments::IssueBadCounterParty))});
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_FO WHERE NuFO = 6"_s).toInt(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_Vajh"_s).toLongLong(), vouchers);
    EXPECT_DOUBLE_EQ(stock(), before);
    EXPECT_EQ(f.lineCount(), 1);
    InvoicePaymentStepHook.withdraw();
}

// Issue and print: each print of an invoice adds one to its count, a note's print none; with special
// settings the copies repeat the invoice and "both" prints its note after it; several invoices print left
// to right.
TEST_P(FactorIssueTest, PrintingAfterTheIssueCountsEachPrintOfTheInvoice)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    QTemporaryDir folder;
    FDM1->Reports->ReportFolder = folder.path();
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == u"F_FO_S"_s || t.fileName == u"Havaleh_Kala_M"_s) {
            QFile file(QDir(folder.path()).filePath(t.fileName + u".fr3"_s));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(t.data);
        }
    CoOptions.PrintOutputKind = POK_Screen;
    report::Report& rep = FDM1->Reports->frxReport1;
    const auto printed = [this](int number) {
        return scalar(u"SELECT Fo_PrintNU FROM H_FO WHERE NuFO = :N"_s, {{u"N"_s, number}}).toInt();
    };
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 1, 1500);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the payment step's note
        dialogs.answer(MrOk); // the success
        ASSERT_TRUE(f.Sodor_ChapExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    }
    EXPECT_EQ(printed(5), 1);
    EXPECT_EQ(rep.variable(u"NuFactor"_s).toLongLong(), 5);

    takeParty(f, kIssueParty);
    f.Edit1->setText(u"6"_s);
    addLine(f, 1, 1500);
    f.PrintOption.specialSettings = true;
    f.PrintOption.kind = Tb_FactorPrintOption::PrintInvoice;
    f.PrintOption.copies = 2;
    // The settings' letterhead box, against the company's setting.
    f.PrintOption.letterhead = !CoOptions.Co_HeaderV;
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f.Sodor_ChapExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    }
    EXPECT_EQ(FDM1->Reports->lastWithLetterhead, !CoOptions.Co_HeaderV);
    EXPECT_EQ(printed(6), 2) << "two copies";
    // Each issue's settings are its own: they are given again.
    f.PrintOption.specialSettings = true;
    f.PrintOption.kind = Tb_FactorPrintOption::PrintBoth;
    f.PrintOption.copies = 2;
    f.PrintOption.letterhead = CoOptions.Co_HeaderV;
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"9"_s);
    addLine(f, 1, 1500);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f.Sodor_ChapExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    }
    EXPECT_EQ(printed(9), 2) << "two copies, the note not counted";
    EXPECT_EQ(rep.variable(u"NuGhabz"_s).toLongLong(), f.IssuedNote.toLongLong()) << "the note printed last";
    EXPECT_EQ(printed(5), 1);

    // Several invoices at once: each printed once, the last of the list last.
    for (int n : {7, 8})
        exec(u"INSERT INTO H_FO (Id_FO, NuFO, FO_Date) VALUES (:Id, :N, '1403/01/01')"_s,
             {{u"Id"_s, 1000 + n}, {u"N"_s, n}});
    answerEveryIssueWith(12, u"7,8"_s);
    f.PrintOption = TFactorPrintOption{};
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"7"_s);
    addLine(f, 1, 100);
    f.SodoreWithMultipleFactor = true;
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f.Sodor_ChapExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    }
    EXPECT_EQ(printed(7), 1);
    EXPECT_EQ(printed(8), 1);
    EXPECT_EQ(rep.variable(u"NuFactor"_s).toLongLong(), 8);
    EXPECT_EQ(invoices::InvoiceNumbersToPrint(u"7,8,"_s), (QStringList{u"7"_s, u"8"_s}));
    if (FDM1->Reports->lastPreview)
        delete FDM1->Reports->lastPreview.data();
}

// The issued sale's line list for the payment link, and a sales order answered by the invoice its form
// issued, every value bound.
TEST_P(FactorIssueTest, TheIssuedSalesLinesAndTheAnsweredSalesOrder)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    exec(uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft) VALUES (900, '2', '0', 31))sql"_s);
    exec(uR"sql(INSERT INTO H_Draft (Id, D_Kind, D_Type, NuDraft) VALUES (901, '2', '2', 31))sql"_s);
    FactorCall.Factor_CFAF = A_Yes;
    FactorCall.Factor_CFK = CF_SabteForosh;
    FactorCall.VO_TmpSerry = 31;
    FactorCall.VO_VisitorCode = u"V7"_s;
    CurrentUserCode = u"3"_s;
    TFFactor& f = open(F_Fo);
    f.show();
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 2, 1500);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    dialogs.answer(MrOk);
    ASSERT_TRUE(f.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    CurrentUserCode.clear();
    const engine::ResultSet order = y->year->query(uR"sql(
        SELECT NextStatusKind, NextStatusLinkId, NuLastStatus, Convert_UserID, V_Code, D_Type FROM H_Draft
        WHERE NuDraft = 31 ORDER BY Id)sql"_s);
    ASSERT_EQ(order.rowCount(), 2);
    EXPECT_EQ(order.rows[0][0].toString(), u"FO"_s);
    EXPECT_EQ(order.rows[0][1].toLongLong(),
              scalar(u"SELECT IdLinkNumber FROM H_FO WHERE NuFO = 5"_s).toLongLong());
    EXPECT_EQ(order.rows[0][2].toLongLong(), 5);
    EXPECT_EQ(order.rows[0][3].toString(), u"3"_s);
    EXPECT_EQ(order.rows[0][4].toString(), u"V7"_s);
    EXPECT_TRUE(order.rows[1][0].isNull()) << "a sales-return order of that number is another order";

    const invoices::FactorItems items = invoices::FillArrayKala(*y->year, 5);
    ASSERT_TRUE(items.found);
    ASSERT_EQ(items.items.size(), 1);
    EXPECT_EQ(items.items[0].amount, rials(1500));
    EXPECT_DOUBLE_EQ(items.items[0].value, 2);
    EXPECT_FALSE(items.items[0].prdDesc.isEmpty());
    EXPECT_EQ(items.deductions, Currency());
    EXPECT_FALSE(invoices::FillArrayKala(*y->year, 999).found);
}

// A sales return whose sale was never reported is not sent, and the user is told so (it waits for the tax
// status inquiry); one whose sale was reported goes on to the submission.
TEST_P(FactorIssueTest, ASalesReturnOfAnUnreportedSaleSaysItWasNotSent)
{
    buyIn();
    ASSERT_FALSE(HasFailure());
    InvoicePaymentStepHook.publish([](const InvoicePaymentRequest&, InvoicePaymentAnswer& a) {
        a.ending = PaymentStepEnding::Confirmed;
        a.taxRef = u"5"_s;
    });
    TFFactor& f = open(F_Fo);
    takeParty(f, kIssueParty);
    f.Edit1->setText(u"5"_s);
    addLine(f, 2, 1500);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        ASSERT_TRUE(f.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
    }
    exec(uR"sql(UPDATE KalaId SET K_TaxCode = '2710000000001', TaxRate = 0, DutyRate = 0)sql"_s);
    exec(uR"sql(UPDATE Unit1 SET Tax_UnitID = '164')sql"_s);
    CoOptions.TaxSys_ActiveMemID = u"M1"_s;
    CoOptions.TaxSys_AutoSendAfterInvoice = true;
    CoOptions.TaxSys_AutoSendWithAlarm = false;
    TFFactor& r = open(F_BFO);
    takeParty(r, kIssueParty);
    r.Edit1->setText(u"1"_s);
    addLine(r, 1, 1500);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the success
        dialogs.answer(MrOk); // not sent
        ASSERT_TRUE(r.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
        EXPECT_EQ(messages(dialogs).last(), plain(TFFactor::TaxNotSentText()));
    }
    exec(uR"sql(CREATE TABLE LinkNumberTax (LinkId BIGINT, InvoiceUid VARCHAR(40)))sql"_s);
    exec(uR"sql(INSERT INTO LinkNumberTax (LinkId, InvoiceUid)
        SELECT LinkId, 'A1B2' FROM LinkNumber WHERE NuFO = 5)sql"_s);
    takeParty(r, kIssueParty);
    r.Edit1->setText(u"2"_s);
    addLine(r, 1, 1500);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk); // the success
        dialogs.answer(MrOk); // the submission is not available yet
        ASSERT_TRUE(r.Sodor_FactorExecute()) << messages(dialogs).join(u" | "_s).toStdString();
        EXPECT_EQ(messages(dialogs).last(), FunctionNotAvailableText());
    }
    EXPECT_EQ(invoices::ReturnedSaleTaxUid(*y->year, true, 5), u"A1B2"_s);
    EXPECT_EQ(invoices::ReturnedSaleTaxUid(*y->year, false, 5), QString());
    InvoicePaymentStepHook.withdraw();
}

OUTLET_ON_ALL_ENGINES(FactorIssueTest);

} // namespace
