#pragma once

// The stock forms on a year database with every module: maker 12345678, warehouses 100 (controlling
// stock) and 101, item A traded by model in both, item B traded by model in 100 only, the forms'
// connection as the active year, every right of the model forms granted and the stock forms registered.

#include "core/TestWorkstation.h"

#include "core/access/UAccess.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "server/Modules.h"
#include "server/stock/ModelProcedures.h"
#include "stock/StockForms.h"
#include "support/ScriptedModalRunner.h"

#include <QDialog>

class StockFormsFixture : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    static inline const QString kMaker = QStringLiteral("12345678");
    static inline const QString kA = QStringLiteral("10-001-00000001");
    static inline const QString kB = QStringLiteral("10-001-00000002");

    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        y = ws->connectYear(1, QStringLiteral("Shop_1403"));
        stock::registerStockForms();
        ResetAccess();
        CurrentAccess.F_Model = {TypeItem::TI_Create};
        CurrentAccess.F_Color = {TypeItem::TI_Create};
        CurrentAccess.F_KalaModel = true;
        CurrentAccess.F_ModelColor = true;
        CurrentUserCode = QStringLiteral("1");
        exec(QStringLiteral("INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (1, 'u', 'ALL')"));
        exec(QStringLiteral("INSERT INTO Unit1 (U_Code1, Name, PointFlag) VALUES (1, 'عدد', 0)"));
        exec(QStringLiteral("INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly) VALUES "
                            "('10', 'گروه', '0', 1, 0)"));
        exec(QStringLiteral("INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl, ReadOnly) VALUES "
                            "('10001', 'بخش', '10', 2, 0)"));
        exec(QStringLiteral("INSERT INTO Sazandeh (M_Code, SZ_Name) VALUES (:M, 'سازنده')"),
             {{QStringLiteral("M"), kMaker}});
        exec(QStringLiteral(
            "INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'انبار اصلي', 1)"));
        exec(QStringLiteral(
            "INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار دوم', 0)"));
        addItem(kA, QStringLiteral("پيراهن"), {QStringLiteral("100"), QStringLiteral("101")});
        addItem(kB, QStringLiteral("شلوار"), {QStringLiteral("100")});
    }
    void TearDown() override
    {
        ResetAccess();
        CurrentUserCode.clear();
        y.reset();
        ws.reset();
    }

    void exec(const QString& sql, const engine::Params& p = {}) { y->year->exec(sql, p); }
    QVariant scalar(const QString& sql, const engine::Params& p = {}) { return y->year->scalar(sql, p); }
    qint64 count(const QString& sql, const engine::Params& p = {}) { return scalar(sql, p).toLongLong(); }
    int call(const QString& proc, const engine::Params& p) { return y->year->call(proc, p).returnValue; }

    void addItem(const QString& code, const QString& name, const QStringList& anbars)
    {
        exec(QStringLiteral(R"sql(
            INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, M_Code, Model_Flag, CtrMojodi)
            VALUES (:K, :N, '10001', 1, :M, 1, 0))sql"),
             {{QStringLiteral("K"), code}, {QStringLiteral("N"), name}, {QStringLiteral("M"), kMaker}});
        for (const QString& a : anbars)
            exec(QStringLiteral("INSERT INTO Inventory (A_Code, K_Code) VALUES (:A, :K)"),
                 {{QStringLiteral("A"), a}, {QStringLiteral("K"), code}});
    }
    // A model of the maker (assigned to the item when given); its code.
    QString model(const QString& name, bool colours, const QString& kala = {})
    {
        const engine::ProcResult r =
            y->year->call(QStringLiteral("New_Model;1"), {{QStringLiteral("Maker_code"), kMaker},
                                                          {QStringLiteral("M_Name"), name},
                                                          {QStringLiteral("M_Desc"), QVariant()},
                                                          {QStringLiteral("Has_Color"), colours}});
        EXPECT_EQ(r.returnValue, server::stock::ModelCreated);
        const QString code = r.output(QStringLiteral("M_Code")).toString();
        if (!kala.isEmpty())
            EXPECT_EQ(call(QStringLiteral("Create_Kala_Model;1"),
                           {{QStringLiteral("K_Code"), kala}, {QStringLiteral("M_Code"), code}}),
                      server::stock::KalaModelAssigned);
        return code;
    }
    QString color(const QString& name, const QString& model = {})
    {
        const engine::ProcResult r =
            y->year->call(QStringLiteral("New_Color;1"),
                          {{QStringLiteral("C_Name"), name}, {QStringLiteral("C_Desc"), QVariant()}});
        EXPECT_EQ(r.returnValue, server::stock::ColorCreated);
        const QString code = r.output(QStringLiteral("C_Code")).toString();
        if (!model.isEmpty())
            EXPECT_EQ(call(QStringLiteral("Create_Model_Color;1"),
                           {{QStringLiteral("M_Code"), model}, {QStringLiteral("C_Code"), code}}),
                      server::stock::ModelColorAssigned);
        return code;
    }
    void setStock(const QString& kala, const QString& model, double qty,
                  const QString& anbar = QStringLiteral("100"))
    {
        exec(QStringLiteral(
                 "UPDATE Model_Inventory SET Mojodi = :Q WHERE A_Code = :A AND K_Code = :K AND M_Code = :M"),
             {{QStringLiteral("Q"), qty},
              {QStringLiteral("A"), anbar},
              {QStringLiteral("K"), kala},
              {QStringLiteral("M"), model}});
    }
    qint64 newHeader() { return y->year->call(QStringLiteral("New_TmpHFactor;1")).returnValue; }

    static QStringList texts(const testsupport::ScriptedDialogs& d)
    {
        return testsupport::TestWorkstation::texts(d);
    }
    static QString shownText(const QString& text)
    {
        // A message's label shows its line breaks as line feeds.
        QString t = text;
        return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    static bool wasShown(const testsupport::ScriptedDialogs& d, const QString& text)
    {
        for (const QString& t : texts(d))
            if (t.contains(text) || t.contains(shownText(text)))
                return true;
        return false;
    }

    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
};

// A scripted answer for a dialog of type D: `act` works the dialog and the dialog's own result is the
// answer (0 while it stays open).
template <class D, class Act> testsupport::ScriptedModalRunner::Answer workWith(Act act)
{
    return [act](QDialog& d) {
        auto* dialog = dynamic_cast<D*>(&d);
        EXPECT_NE(dialog, nullptr) << d.metaObject()->className();
        if (!dialog)
            return 0;
        dialog->setResult(0);
        act(*dialog);
        return dialog->result();
    };
}
