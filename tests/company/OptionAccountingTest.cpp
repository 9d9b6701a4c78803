#include "company/UOption_Accounting.h"

#include "core/TestWorkstation.h"
#include "core/access/UAccess.h"
#include "core/data/GeneralUnit.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/data/UDM2.h"
#include "server/Modules.h"
#include "support/ScriptedModalRunner.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

const QString kApplied = u"تغييرات مورد نظر شما اعمال شد"_s;

class OptionAccountingTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(1, u"Shop_1403"_s);
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        IsAdminGroup = 1;
    }
    void TearDown() override
    {
        form.reset();
        IsAdminGroup = 0;
        FDM2 = nullptr;
        dm2.reset();
        y.reset();
        ws.reset();
    }

    TFOption_Accounting& open()
    {
        form = std::make_unique<TFOption_Accounting>();
        return *form;
    }

    QVariant stored(const QString& table, const QString& column)
    {
        return y->year->scalar(uR"sql(SELECT %1 FROM %2)sql"_s.arg(column, table));
    }

    void choose(const QString& column, const QString& code)
    {
        QComboBox* box = form->picker(column);
        ASSERT_NE(box, nullptr) << column.toStdString();
        const int i = code.isEmpty() ? 0 : box->findData(code);
        ASSERT_GE(i, 0) << code.toStdString() << " is not offered for " << column.toStdString();
        box->setCurrentIndex(i);
    }

    QStringList offered(const QString& column)
    {
        QStringList codes;
        QComboBox* box = form->picker(column);
        for (int i = 1; i < box->count(); ++i)
            codes << box->itemData(i).toString();
        return codes;
    }

    static QStringList codes(QTreeWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    }

    void addAccount(const QString& code, const QString& parent, int level, bool canChild)
    {
        y->year->exec(uR"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code,
            Has_Child, Can_Child) VALUES (:C, :N, :L, :P, 0, :CC))sql"_s,
                      {{u"C"_s, code},
                       {u"N"_s, u"  حساب "_s + code},
                       {u"L"_s, level},
                       {u"P"_s, parent},
                       {u"CC"_s, canChild ? 1 : 0}});
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<TFOption_Accounting> form;
};

struct ApplyCase {
    const char* tab;
    const char* column;
    const char* table;
    const char* code;  // empty: the picker is cleared
    const char* other; // a second choice, made and then cancelled
};

TEST_P(OptionAccountingTest, ApplyStoresTheTabsColumnsAndCancelOrLeavingShowsTheStoredValue)
{
    const ApplyCase cases[] = {
        {"TbVijeh", "Acc_Hazine", "AutoCode", "6001", "10010001"},
        {"TbPersonnel", "Acc_KarmozdPersonnel", "AutoCode", "20020001", "20020002"},
        {"TbPersonnel", "Acc_TaxPardakhti", "AutoHesab", "40030002", "30010001"},
        {"TbZayeat", "Acc_Hesabe_Zayeat", "AutoHesab", "10030001", "60010003"},
        {"TbFinal", "TarazeEftetahi", "AutoCode", "", "90010002"},
        {"TbCollapsHesab", "Acc_Fo_Kolly", "AutoHesab", "40030003", ""},
    };
    TFOption_Accounting& f = open();
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.column);
        const QString tab = QLatin1String(c.tab), column = QLatin1String(c.column);
        f.ShowTab(tab);
        choose(column, QLatin1String(c.code));
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f.ApplyTab(tab);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_TRUE(dialogs.shown()[0].labels.join(QString()).contains(kApplied));
        const QVariant value = stored(QLatin1String(c.table), column);
        if (*c.code)
            EXPECT_EQ(value.toString(), QLatin1String(c.code));
        else
            EXPECT_TRUE(value.isNull()) << value.toString().toStdString();

        // Cancel forgets a new choice.
        choose(column, QLatin1String(c.other));
        f.CancelTab(tab);
        EXPECT_EQ(f.picker(column)->currentData().toString(), QLatin1String(c.code));
        // So does leaving the tab without apply.
        choose(column, QLatin1String(c.other));
        f.ShowTab(u"TbTax"_s);
        f.ShowTab(tab);
        EXPECT_EQ(f.picker(column)->currentData().toString(), QLatin1String(c.code));
        EXPECT_EQ(stored(QLatin1String(c.table), column).toString(), QLatin1String(c.code));
    }
}

TEST_P(OptionAccountingTest, ApplyTouchesOnlyTheTabsColumns)
{
    TFOption_Accounting& f = open();
    f.ShowTab(u"TbFactor"_s);
    choose(u"Acc_Bank_Jary"_s, QString()); // on another tab, not applied
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.ApplyTab(u"TbFactor"_s);
    EXPECT_EQ(stored(u"AutoCode"_s, u"Acc_Bank_Jary"_s).toString(), u"10010002"_s);
    EXPECT_EQ(stored(u"AutoCode"_s, u"Acc_KH"_s).toString(), u"50010001"_s);
}

TEST_P(OptionAccountingTest, AfterApplyTheDefaultAccountCheckSeesTheEmptyHeading)
{
    TFOption_Accounting& f = open();
    {
        ScriptedDialogs dialogs;
        EXPECT_TRUE(CheckFactorAccounts());
    }
    f.ShowTab(u"TbFactor"_s);
    choose(u"Acc_KH"_s, QString());
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.ApplyTab(u"TbFactor"_s);
    EXPECT_TRUE(stored(u"AutoCode"_s, u"Acc_KH"_s).isNull());
    dialogs.answer(MrOk);
    EXPECT_FALSE(CheckFactorAccounts());
    ASSERT_EQ(dialogs.shown().size(), 2u); // the apply message, then the check's refusal
}

TEST_P(OptionAccountingTest, PostableListSkipsAccountsDirectlyUnderAnInvoiceHeading)
{
    addAccount(u"5001000100001"_s, u"50010001"_s, 4, false);
    addAccount(u"6001000100001"_s, u"60010001"_s, 4, false);
    TFOption_Accounting& f = open();
    const QStringList list = offered(u"Acc_Zayeat_Hazineh"_s);
    EXPECT_FALSE(list.contains(u"5001000100001"_s));
    EXPECT_TRUE(list.contains(u"6001000100001"_s));
    // Headings are never postable.
    EXPECT_FALSE(list.contains(u"60010001"_s));
    (void)f;
}

TEST_P(OptionAccountingTest, EntityHeadingsTabOffersFreeHeadingsAddsAndRefusesToRemoveReadOnly)
{
    addAccount(u"60010017"_s, u"6001"_s, 3, true);
    addAccount(u"60010018"_s, u"6001"_s, 3, true);
    y->year->exec(uR"sql(
        INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH)
        VALUES (1, '60010018', 0, 10000))sql"_s);
    TFOption_Accounting& f = open();
    f.SelectEntity(f.CbEntity->findData(103));
    EXPECT_EQ(f.currentEntity(), 103);
    QStringList exist = codes(f.MsExistCode);
    EXPECT_TRUE(exist.contains(u"60010017"_s));
    EXPECT_FALSE(exist.contains(u"60010018"_s)) << "an account with voucher lines";
    EXPECT_TRUE(codes(f.MsSelectedCode).isEmpty());

    f.MsExistCode->setCurrentItem(f.MsExistCode->topLevelItem(int(exist.indexOf(u"60010017"_s))));
    f.AddHeading();
    EXPECT_EQ(codes(f.MsSelectedCode), QStringList{u"60010017"_s});
    EXPECT_FALSE(codes(f.MsExistCode).contains(u"60010017"_s)) << "already chosen";
    // The assets tab now offers it.
    f.ShowTab(u"TbAssets"_s);
    EXPECT_EQ(offered(u"Acc_Assets_Arzesh"_s), QStringList{u"60010017"_s});

    // Removing an added heading after yes.
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrYes);
        f.MsSelectedCode->setCurrentItem(f.MsSelectedCode->topLevelItem(0));
        f.RemoveHeading();
        EXPECT_TRUE(codes(f.MsSelectedCode).isEmpty());
    }
    // A seeded heading of the goods entity is read-only.
    f.SelectEntity(f.CbEntity->findData(101));
    ASSERT_FALSE(codes(f.MsSelectedCode).isEmpty());
    const int before = y->year->scalar(uR"sql(SELECT COUNT(*) FROM Jary WHERE E_Code = 101)sql"_s).toInt();
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f.MsSelectedCode->setCurrentItem(f.MsSelectedCode->topLevelItem(0));
    f.RemoveHeading();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(dialogs.shown()[1].labels.join(QString()).contains(u"الزامي است"_s));
    EXPECT_EQ(y->year->scalar(uR"sql(SELECT COUNT(*) FROM Jary WHERE E_Code = 101)sql"_s).toInt(), before);
}

TEST_P(OptionAccountingTest, NonAdministratorSeesEveryTabDisabled)
{
    for (const bool admin : {false, true}) {
        IsAdminGroup = admin ? 1 : 0;
        TFOption_Accounting& f = open();
        for (const QString& name : f.applyTabs())
            EXPECT_EQ(f.tab(name)->isEnabled(), admin) << name.toStdString();
        EXPECT_EQ(f.tab(u"PG0TbEntity"_s)->isEnabled(), admin);
        // The stored accounts are shown either way.
        f.ShowTab(u"TbVijeh"_s);
        EXPECT_EQ(f.picker(u"Acc_Bedeh"_s)->currentData().toString(), u"10020001"_s);
    }
}

TEST_P(OptionAccountingTest, PostingModeRoundTrip)
{
    EXPECT_FALSE(stored(u"Options"_s, u"Collaps"_s).toBool());
    {
        TFOption_Accounting& f = open();
        EXPECT_TRUE(f.RbDetailed->isChecked());
        f.RbSummary->setChecked(true);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f.ApplyTab(u"TbCollapsOption"_s);
    }
    EXPECT_TRUE(stored(u"Options"_s, u"Collaps"_s).toBool());
    TFOption_Accounting& f = open();
    EXPECT_TRUE(f.RbSummary->isChecked());
    f.RbDetailed->setChecked(true);
    f.CancelTab(u"TbCollapsOption"_s);
    EXPECT_TRUE(f.RbSummary->isChecked());
    f.RbDetailed->setChecked(true);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.ApplyTab(u"TbCollapsOption"_s);
    EXPECT_FALSE(stored(u"Options"_s, u"Collaps"_s).toBool());
}

TEST_P(OptionAccountingTest, BankListFollowsTheUsersVisibility)
{
    for (const char* code : {"1000", "1001", "1002"})
        y->year->exec(uR"sql(INSERT INTO Bank (B_Code, B_Name) VALUES (:C, :C))sql"_s,
                      {{u"C"_s, QLatin1String(code)}});
    const struct {
        const char* list;
        QStringList expected;
    } cases[] = {
        {"ALL", {u"1000"_s, u"1001"_s, u"1002"_s}},
        {"1002, 1000", {u"1000"_s, u"1002"_s}},
        {"100", {}},
        // A user without a Users row: the login leaves the list empty.
        {"", {}},
    };
    const QString saved = UserBankVisibility;
    for (const auto& c : cases) {
        UserBankVisibility = QLatin1String(c.list);
        y->dm1->ConnectFDM1DataSet();
        QStringList shown;
        TMSQuery* banks = y->dm1->Tbank;
        for (banks->first(); !banks->eof(); banks->next())
            shown << banks->fieldByName(u"B_Code"_s).asString();
        EXPECT_EQ(shown, c.expected) << c.list;
    }
    UserBankVisibility = saved;
}

OUTLET_ON_FORM_ENGINES(OptionAccountingTest);

} // namespace
