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

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

const QString kApplied = QStringLiteral("تغييرات مورد نظر شما اعمال شد");

class OptionAccountingTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(1, QStringLiteral("Shop_1403"));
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
        return y->year->scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, table));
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
        y->year->exec(QStringLiteral("INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, "
                                     "Has_Child, Can_Child) VALUES (:C, :N, :L, :P, 0, :CC)"),
                      {{QStringLiteral("C"), code},
                       {QStringLiteral("N"), QStringLiteral("  حساب ") + code},
                       {QStringLiteral("L"), level},
                       {QStringLiteral("P"), parent},
                       {QStringLiteral("CC"), canChild ? 1 : 0}});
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
        {"TbPersonnel", "Acc_TaxPardakhti", "AutoHesab", "40010002", "30010001"},
        {"TbZayeat", "Acc_Hesabe_Zayeat", "AutoHesab", "10030001", "60010003"},
        {"TbFinal", "TarazeEftetahi", "AutoCode", "", "90010002"},
        {"TbCollapsHesab", "Acc_Fo_Kolly", "AutoHesab", "40010001", ""},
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
        f.ShowTab(QStringLiteral("TbTax"));
        f.ShowTab(tab);
        EXPECT_EQ(f.picker(column)->currentData().toString(), QLatin1String(c.code));
        EXPECT_EQ(stored(QLatin1String(c.table), column).toString(), QLatin1String(c.code));
    }
}

TEST_P(OptionAccountingTest, ApplyTouchesOnlyTheTabsColumns)
{
    TFOption_Accounting& f = open();
    f.ShowTab(QStringLiteral("TbFactor"));
    choose(QStringLiteral("Acc_Bank_Jary"), QString()); // on another tab, not applied
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.ApplyTab(QStringLiteral("TbFactor"));
    EXPECT_EQ(stored(QStringLiteral("AutoCode"), QStringLiteral("Acc_Bank_Jary")).toString(),
              QStringLiteral("10010002"));
    EXPECT_EQ(stored(QStringLiteral("AutoCode"), QStringLiteral("Acc_KH")).toString(),
              QStringLiteral("50010001"));
}

TEST_P(OptionAccountingTest, AfterApplyTheDefaultAccountCheckSeesTheEmptyHeading)
{
    TFOption_Accounting& f = open();
    {
        ScriptedDialogs dialogs;
        EXPECT_TRUE(CheckFactorAccounts());
    }
    f.ShowTab(QStringLiteral("TbFactor"));
    choose(QStringLiteral("Acc_KH"), QString());
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.ApplyTab(QStringLiteral("TbFactor"));
    EXPECT_TRUE(stored(QStringLiteral("AutoCode"), QStringLiteral("Acc_KH")).isNull());
    dialogs.answer(MrOk);
    EXPECT_FALSE(CheckFactorAccounts());
    ASSERT_EQ(dialogs.shown().size(), 2u); // the apply message, then the check's refusal
}

TEST_P(OptionAccountingTest, PostableListSkipsAccountsDirectlyUnderAnInvoiceHeading)
{
    addAccount(QStringLiteral("5001000100001"), QStringLiteral("50010001"), 4, false);
    addAccount(QStringLiteral("6001000100001"), QStringLiteral("60010001"), 4, false);
    TFOption_Accounting& f = open();
    const QStringList list = offered(QStringLiteral("Acc_Zayeat_Hazineh"));
    EXPECT_FALSE(list.contains(QStringLiteral("5001000100001")));
    EXPECT_TRUE(list.contains(QStringLiteral("6001000100001")));
    // Headings are never postable.
    EXPECT_FALSE(list.contains(QStringLiteral("60010001")));
    (void)f;
}

TEST_P(OptionAccountingTest, EntityHeadingsTabOffersFreeHeadingsAddsAndRefusesToRemoveReadOnly)
{
    addAccount(QStringLiteral("60010005"), QStringLiteral("6001"), 3, true);
    addAccount(QStringLiteral("60010006"), QStringLiteral("6001"), 3, true);
    y->year->exec(
        QStringLiteral("INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH) VALUES (1, '60010006', 0, 10000)"));
    TFOption_Accounting& f = open();
    f.SelectEntity(f.CbEntity->findData(103));
    EXPECT_EQ(f.currentEntity(), 103);
    QStringList exist = codes(f.MsExistCode);
    EXPECT_TRUE(exist.contains(QStringLiteral("60010005")));
    EXPECT_FALSE(exist.contains(QStringLiteral("60010006"))) << "an account with voucher lines";
    EXPECT_TRUE(codes(f.MsSelectedCode).isEmpty());

    f.MsExistCode->setCurrentItem(
        f.MsExistCode->topLevelItem(int(exist.indexOf(QStringLiteral("60010005")))));
    f.AddHeading();
    EXPECT_EQ(codes(f.MsSelectedCode), QStringList{QStringLiteral("60010005")});
    EXPECT_FALSE(codes(f.MsExistCode).contains(QStringLiteral("60010005"))) << "already chosen";
    // The assets tab now offers it.
    f.ShowTab(QStringLiteral("TbAssets"));
    EXPECT_EQ(offered(QStringLiteral("Acc_Assets_Arzesh")), QStringList{QStringLiteral("60010005")});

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
    const int before =
        y->year->scalar(QStringLiteral("SELECT COUNT(*) FROM Jary WHERE E_Code = 101")).toInt();
    ScriptedDialogs dialogs;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f.MsSelectedCode->setCurrentItem(f.MsSelectedCode->topLevelItem(0));
    f.RemoveHeading();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_TRUE(dialogs.shown()[1].labels.join(QString()).contains(QStringLiteral("الزامي است")));
    EXPECT_EQ(y->year->scalar(QStringLiteral("SELECT COUNT(*) FROM Jary WHERE E_Code = 101")).toInt(),
              before);
}

TEST_P(OptionAccountingTest, NonAdministratorSeesEveryTabDisabled)
{
    for (const bool admin : {false, true}) {
        IsAdminGroup = admin ? 1 : 0;
        TFOption_Accounting& f = open();
        for (const QString& name : f.applyTabs())
            EXPECT_EQ(f.tab(name)->isEnabled(), admin) << name.toStdString();
        EXPECT_EQ(f.tab(QStringLiteral("PG0TbEntity"))->isEnabled(), admin);
        // The stored accounts are shown either way.
        f.ShowTab(QStringLiteral("TbVijeh"));
        EXPECT_EQ(f.picker(QStringLiteral("Acc_Bedeh"))->currentData().toString(),
                  QStringLiteral("10020001"));
    }
}

TEST_P(OptionAccountingTest, PostingModeRoundTrip)
{
    EXPECT_FALSE(stored(QStringLiteral("Options"), QStringLiteral("Collaps")).toBool());
    {
        TFOption_Accounting& f = open();
        EXPECT_TRUE(f.RbDetailed->isChecked());
        f.RbSummary->setChecked(true);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        f.ApplyTab(QStringLiteral("TbCollapsOption"));
    }
    EXPECT_TRUE(stored(QStringLiteral("Options"), QStringLiteral("Collaps")).toBool());
    TFOption_Accounting& f = open();
    EXPECT_TRUE(f.RbSummary->isChecked());
    f.RbDetailed->setChecked(true);
    f.CancelTab(QStringLiteral("TbCollapsOption"));
    EXPECT_TRUE(f.RbSummary->isChecked());
    f.RbDetailed->setChecked(true);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    f.ApplyTab(QStringLiteral("TbCollapsOption"));
    EXPECT_FALSE(stored(QStringLiteral("Options"), QStringLiteral("Collaps")).toBool());
}

TEST_P(OptionAccountingTest, BankListFollowsTheUsersVisibility)
{
    for (const char* code : {"1000", "1001", "1002"})
        y->year->exec(QStringLiteral("INSERT INTO Bank (B_Code, B_Name) VALUES (:C, :C)"),
                      {{QStringLiteral("C"), QLatin1String(code)}});
    const struct {
        const char* list;
        QStringList expected;
    } cases[] = {
        {"ALL", {QStringLiteral("1000"), QStringLiteral("1001"), QStringLiteral("1002")}},
        {"1002, 1000", {QStringLiteral("1000"), QStringLiteral("1002")}},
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
            shown << banks->fieldByName(QStringLiteral("B_Code")).asString();
        EXPECT_EQ(shown, c.expected) << c.list;
    }
    UserBankVisibility = saved;
}

OUTLET_ON_ALL_ENGINES(OptionAccountingTest);

} // namespace
