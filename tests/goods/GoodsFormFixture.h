/*
 * Builds a fresh workstation, master connection and year database for one test, points the global
 * data modules at them, and fills tables through short insert helpers. Forms under test reach the
 * data through the globals FDM0 and FDM1, while the helpers and checks go through a separate
 * connection, year. Rights and the current user are also globals, so set-up resets and fills them
 * and tear-down clears them again. Dialogs are answered by scripts; confirmWith makes such an
 * answer for an entry dialog. A derived fixture has to run this set-up first, because the helpers
 * need year.
 */
#pragma once

// A year database with the goods, personnel and user tables, the data modules the forms reach it
// through, and every right of the goods forms granted (tests take single rights away).

#include "core/TestWorkstation.h"

#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "server/Modules.h"

#include <QDialog>
#include <gtest/gtest.h>

// Readable failure output for texts.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
// A null prints without quotes, so a failed comparison shows null and an empty text ("") as
// different values.
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << (v.isNull() ? std::string("null") : '"' + v.toString().toStdString() + '"');
}

namespace goodstest
{

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

// The same name is used to create the database and to open both connections to it, so they must
// stay in step.
inline const QString kYearDb = QStringLiteral("Shop_1403");

// Writes straight into the global CurrentAccess, so it has to follow ResetAccess; a test that
// takes a right away does so after SetUp.
inline void grantGoodsRights()
{
    const AccessToTaarif all{TypeItem::TI_Create, TypeItem::TI_Edit, TypeItem::TI_Delete, TypeItem::TI_View};
    CurrentAccess.F_GroupItem = all;
    CurrentAccess.F_Sazandeh = all;
    CurrentAccess.F_Unit = all;
    CurrentAccess.F_Anbar = all;
    CurrentAccess.F_Kala = {TypeKalaForm::K_Create, TypeKalaForm::K_Edit, TypeKalaForm::K_Delete};
    CurrentAccess.F_SectionAnbar = true;
    // The warehouse dialog's new keeper.
    CurrentAccess.F_Personnel = {TypePersonnelForm::P_Create};
}

class GoodsFormTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    // The order matters: the workstation supplies the engine, the databases come next, then the
    // modules that connect to them, and the rights last.
    void SetUp() override
    {
        server::registerServerModules(); // before the installation's databases are made
        ws = std::make_unique<TestWorkstation>(GetParam());
        AppFolder = ws->appFolder;
        EditionName = QStringLiteral("orvantis");
        const int coId = ws->addCompany(QStringLiteral("فروشگاه نمونه"));
        ws->inst->engine().createDatabase(kYearDb, engine::DatabaseKind::Year);
        dm0 = std::make_unique<TFDM0>();
        // Engine and database are set before connect, which uses both; the year module below
        // follows the same order.
        dm0->MDB_Connection->setEngine(&ws->inst->engine());
        dm0->MDB_Connection->setDatabase(engine::kMasterDb);
        dm0->MDB_Connection->connect();
        dm0->Active_Co_Id = coId;
        // The global only borrows the pointer; dm0 keeps ownership, and TearDown resets the global
        // before the object goes.
        FDM0 = dm0.get();
        fdm1 = std::make_unique<TFDM1>();
        fdm1->MSConnection1->setEngine(&ws->inst->engine());
        fdm1->MSConnection1->setDatabase(kYearDb);
        fdm1->MSConnection1->connect();
        FDM1 = fdm1.get();
        // The tests' own connection, apart from the one in fdm1, so checks read the stored rows
        // and not a form's loaded copy.
        year = ws->inst->connect(kYearDb);
        ResetAccess();
        grantGoodsRights();
        CurrentUserCode.clear();
        UserAnbarVisibility = QStringLiteral("ALL");
    }

    // Globals are emptied first so that none points to a destroyed module. The connections and
    // modules go next, and ws last, because it owns the engine they were given.
    void TearDown() override
    {
        ResetAccess();
        CurrentUserCode.clear();
        UserAnbarVisibility.clear();
        FDM1 = nullptr;
        FDM0 = nullptr;
        year.reset();
        fdm1.reset();
        dm0.reset();
        ws.reset();
    }

    QVariant scalar(const QString& sql, const engine::Params& params = {})
    {
        return year->scalar(sql, params);
    }
    // Table and condition are pasted into the SQL text, so values belong in p as named parameters.
    // The default condition 1 = 1 keeps the WHERE clause valid when all rows are counted.
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"),
              const engine::Params& p = {})
    {
        return scalar(QStringLiteral(R"sql(SELECT COUNT(*) FROM %1 WHERE %2)sql").arg(table, where), p)
            .toInt();
    }

    // A group is a level 1 row with parent '0'; sections share the table at level 2.
    void addGroup(const QString& code, const QString& name, bool readOnly = false)
    {
        year->exec(QStringLiteral(R"sql(
            INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly)
            VALUES (:C, :N, '0', 1, :R))sql"),
                   {{QStringLiteral("C"), code},
                    {QStringLiteral("N"), name},
                    {QStringLiteral("R"), readOnly ? 1 : 0}});
    }
    // The parent is the first two characters of the code: 10001 goes under group 10. The group
    // itself is not created here, so the caller adds it first.
    void addSection(const QString& code, const QString& name, bool readOnly = false)
    {
        year->exec(QStringLiteral(R"sql(
            INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly)
            VALUES (:C, :N, :P, 2, :R))sql"),
                   {{QStringLiteral("C"), code},
                    {QStringLiteral("N"), name},
                    {QStringLiteral("P"), code.left(2)},
                    {QStringLiteral("R"), readOnly ? 1 : 0}});
    }
    void addUnit(int code, const QString& name, bool decimal = false)
    {
        year->exec(
            QStringLiteral(R"sql(INSERT INTO Unit1 (U_Code1, Name, PointFlag) VALUES (:C, :N, :P))sql"),
            {{QStringLiteral("C"), code},
             {QStringLiteral("N"), name},
             {QStringLiteral("P"), decimal ? 1 : 0}});
    }
    void addMaker(const QString& mCode, const QString& name)
    {
        year->exec(QStringLiteral(R"sql(INSERT INTO Sazandeh (M_Code, SZ_Name) VALUES (:C, :N))sql"),
                   {{QStringLiteral("C"), mCode}, {QStringLiteral("N"), name}});
    }
    // An item of section 10001, unit 1 (both made when missing).
    void addItem(const QString& kCode, const QString& name, const engine::Params& extra = {})
    {
        // Each parent row is made only when its count is 0, so addItem can be called repeatedly,
        // or after a test has added group 10 itself.
        if (count(QStringLiteral("GI_Kala"), QStringLiteral("GI_Code = '10'")) == 0)
            addGroup(QStringLiteral("10"), QStringLiteral("گروه نمونه"));
        if (count(QStringLiteral("GI_Kala"), QStringLiteral("GI_Code = '10001'")) == 0)
            addSection(QStringLiteral("10001"), QStringLiteral("بخش نمونه"));
        if (count(QStringLiteral("Unit1"), QStringLiteral("U_Code1 = 1")) == 0)
            addUnit(1, QStringLiteral("عدد"));
        QString columns = QStringLiteral("K_Code, K_Name1, K_GI, U_Code1");
        QString values = QStringLiteral(":K, :N, '10001', 1");
        engine::Params p{{QStringLiteral("K"), kCode}, {QStringLiteral("N"), name}};
        // Each key of extra serves as column name and as parameter name: a key X adds ", X" to the
        // columns and ", :X" to the values. The four columns already listed must not be passed,
        // since an INSERT may not name a column twice.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
            columns += QStringLiteral(", ") + it.key();
            values += QStringLiteral(", :") + it.key();
            p.insert(it.key(), it.value());
        }
        year->exec(QStringLiteral(R"sql(INSERT INTO KalaId (%1) VALUES (%2))sql").arg(columns, values), p);
    }
    // Without a keeper the default QVariant is null, which leaves M_PCode empty.
    void addWarehouse(const QString& code, const QString& name, bool control = false,
                      const QVariant& keeper = {})
    {
        year->exec(QStringLiteral(
                       R"sql(
                           INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi, M_PCode)
                           VALUES (:C, :N, :K, :P))sql"),
                   {{QStringLiteral("C"), code},
                    {QStringLiteral("N"), name},
                    {QStringLiteral("K"), control ? 1 : 0},
                    {QStringLiteral("P"), keeper}});
    }
    void addPersonnel(const QString& code, const QString& name, bool active = true)
    {
        year->exec(
            QStringLiteral(R"sql(INSERT INTO Personnel (P_Code, P_Name, P_IsActice) VALUES (:C, :N, :A))sql"),
            {{QStringLiteral("C"), code},
             {QStringLiteral("N"), name},
             {QStringLiteral("A"), active ? 1 : 0}});
    }

    static QStringList texts(const ScriptedDialogs& dialogs) { return TestWorkstation::texts(dialogs); }
    // Gives an empty text when no dialog was shown, so a comparison fails readably instead of
    // reading past an empty list.
    static QString lastText(const ScriptedDialogs& dialogs)
    {
        const QStringList t = texts(dialogs);
        return t.isEmpty() ? QString() : t.constLast();
    }

    // Members are destroyed in reverse order of declaration, so ws stays first: the others depend
    // on its engine.
    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> fdm1;
    std::unique_ptr<engine::Connection> year;
};

// A scripted answer that fills an entry dialog of type D and presses its confirmation; the dialog's
// own result is the answer (a refused confirmation leaves it open: 0).
template <class D, class Fill> testsupport::ScriptedModalRunner::Answer confirmWith(Fill fill)
{
    // fill is captured by copy because the answer runs later, when the dialog opens. A wrong
    // dialog type is reported with EXPECT, as ASSERT cannot be used in a lambda that returns a
    // value.
    return [fill](QDialog& d) {
        auto* dialog = dynamic_cast<D*>(&d);
        EXPECT_NE(dialog, nullptr) << d.metaObject()->className();
        if (!dialog)
            return 0;
        fill(*dialog);
        // Clears any earlier result, so that a refused confirmation yields 0 and not a stale
        // value.
        dialog->setResult(0);
        dialog->confirmClick();
        return dialog->result();
    };
}

} // namespace goodstest
