#pragma once

// What the suites of the outlet's settings, console and lists share: the year of OutletYearFixture with
// a user who sees everything, the outlet warehouse, the head office's party and the outlet module, the
// stand-in loaded with its demo scenario, and dialogs answered without a script: every message is
// recorded and closed, every question takes the next answer queued (No when none is left).

#include "OutletYearFixture.h"

#include "core/access/UAccess.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/ModalRunner.h"
#include "support/ScriptedModalRunner.h"

#include <deque>

namespace outlettest
{

class AnsweringRunner : public ModalRunner
{
public:
    std::deque<int> answers;
    std::vector<testsupport::ShownDialog> shown;
    // Called with each dialog before it is answered (a test may act in between).
    std::function<void(const testsupport::ShownDialog&)> onShow;
    QStringList texts() const
    {
        QStringList t;
        for (const auto& d : shown)
            t << d.labels.join(QStringLiteral(" | "));
        return t;
    }

protected:
    int run(QDialog& dialog) override
    {
        shown.push_back(testsupport::ScriptedModalRunner::describe(dialog));
        if (onShow)
            onShow(shown.back());
        if (shown.back().buttons.size() > 1) {
            if (answers.empty())
                return 7; // No
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        return 1;
    }
};

class OutletFormsFixture : public OutletYearFixture
{
protected:
    void SetUp() override
    {
        OutletYearFixture::SetUp();
        const headoffice::State demo = demoScenario();
        ho().withState([&](headoffice::State& s) {
            s = demo;
            s.date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        });
        auto runner = std::make_unique<AnsweringRunner>();
        dialogs = runner.get();
        m_scope = std::make_unique<ScopedModalRunner>(std::move(runner));
        ResetAccess();
        CurrentUserCode = QStringLiteral("1");
        UserAnbarVisibility = QStringLiteral("ALL");
        year->exec(QStringLiteral(
            "INSERT INTO Users (User_code, User_Name, Vi_Guys, Vi_Anbar) VALUES (1, 'u', 'ALL', 'ALL')"));
        year->exec(
            QStringLiteral("INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('1', 'انبار شعبه', 0)"));
        year->exec(
            QStringLiteral("INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('2', 'انبار دوم', 0)"));
        year->exec(QStringLiteral("INSERT INTO Guys (Guy_Code, G_Name) VALUES ('00001', 'دفتر مرکزی')"));
        year->exec(QStringLiteral("INSERT INTO Guys (Guy_Code, G_Name) VALUES ('00002', 'مشتری')"));
        year->exec(QStringLiteral("INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES ('00001', '1-01-00001')"));
        m_module = std::make_unique<TFDM_Outlet>();
        FDM_Outlet = m_module.get();
    }
    void TearDown() override
    {
        FDM_Outlet = nullptr;
        m_module.reset();
        m_scope.reset();
        CurrentUserCode.clear();
        UserAnbarVisibility.clear();
        OutletServiceURL.clear();
        ResetAccess();
        OutletYearFixture::TearDown();
    }
    // The settings row pointing at the stand-in, read into the module as at start-up.
    void optionsForStandIn(const QString& password = QStringLiteral("demo-pass"))
    {
        writeOptions(QStringLiteral("127.000.000.001"), QString::number(ho().port()), password);
        year->exec(QStringLiteral("UPDATE Oz_Option SET Oz_CntCode = '00001'"));
        FDM_Outlet->DataModuleCreate();
    }
    qint64 count(const QString& sql) { return year->scalar(sql).toLongLong(); }

    AnsweringRunner* dialogs = nullptr;
    std::unique_ptr<TFDM_Outlet> m_module;

private:
    std::unique_ptr<ScopedModalRunner> m_scope;
};

} // namespace outlettest
