/*
 * Starts a test workstation for the engine kind given as the test parameter, connects a company
 * year on it and gives the tests helpers that work beside the editor. The helpers write vouchers
 * through the server's stored procedures and read tables back with plain SQL on the same engine
 * connection the editor is built on, so a test can compare what the editor shows with what is
 * stored. SetUp also fills process-wide state such as the access rights, user code, close flags,
 * picker hook and server clock, and TearDown puts it back. A derived fixture must call both and
 * destroy its editors before the base TearDown runs.
 */
#pragma once

// The voucher editor on a connected year of a test workstation: FDM0 and FDM1 on a company's year
// database with the seed chart, two users, the rights of a full-access accountant, and a fake account
// picker that answers from a queue and records what it was asked.

#include "core/TestWorkstation.h"

#include "accounts/USanad.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/AccountPicker.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/accounts/AccountsServer.h"
#include "server/accounts/VoucherLineEdit.h"
#include "server/core/ServerClock.h"
#include "server/shell/ShellServer.h"

#include <QApplication>
#include <QKeyEvent>
#include <deque>

namespace sanadtest
{

inline const QString kCash = QStringLiteral("10010001");
inline const QString kBank = QStringLiteral("10010002");
inline const QString kSales = QStringLiteral("40010001");
inline const QString kYearDb = QStringLiteral("Shop_1403");

// Amounts are passed and stored as integers with four implied decimals, so units(7) is 70000 and
// units(1500) is 15000000. Expected strings in the tests show these scaled numbers.
inline qint64 units(qint64 n)
{
    return n * 10000;
}

struct Line {
    QString acc;
    int type; // 0 debit, 1 credit
    qint64 amount;
    QString note = QStringLiteral("شرح");
};

class SanadFixture : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        server::shell::registerShellServer();
        server::accounts::registerAccountsServer();
        server::accounts::registerVoucherLineEdit();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        const int co = ws->addCompany(QStringLiteral("فروشگاه"));
        yearId = ws->addYear(co, 1403, kYearDb, false);
        year = ws->connectYear(co, kYearDb);
        FDM0->Active_Year_Id = yearId;
        FDM0->ThisYearIsActive = true;
        ActiveYearCloseFlags = {};
        setToday(QDate(2025, 3, 21));
        for (const auto& [code, list] : {std::pair{5001, "ALL"}, std::pair{5003, "1,2"}})
            db().exec(QStringLiteral(
                          R"sql(INSERT INTO Users (User_code, User_Name, Vi_Acc) VALUES (:C, :N, :V))sql"),
                      {{QStringLiteral("C"), code},
                       {QStringLiteral("N"), QStringLiteral("u%1").arg(code)},
                       {QStringLiteral("V"), QString::fromLatin1(list)}});
        CurrentAccess = TAccess{};
        CurrentAccess.FSanad = TAccessForms::FullAccess;
        CurrentAccess.DeSodereSanad = true;
        CurrentUserCode = QStringLiteral("5001");
        // Requests are recorded even when no answer is queued; in that case the answer object
        // stays as the caller passed it. Queued answers are used up first in, first out.
        AccountPickerHook.publish([this](const AccountPickRequest& request, AccountPickAnswer& answer) {
            pickRequests.push_back(request);
            if (!pickAnswers.empty()) {
                answer = pickAnswers.front();
                pickAnswers.pop_front();
            }
        });
    }
    void TearDown() override
    {
        // The hook's lambda captures this fixture, so it has to be withdrawn before the fixture
        // dies. The year connection is released before the workstation it was made from, the
        // reverse of SetUp.
        AccountPickerHook.withdraw();
        CurrentAccess = TAccess{};
        CurrentUserCode.clear();
        ActiveYearCloseFlags = {};
        CoOptions = CompanyOptions{};
        server::core::setServerClock({});
        year.reset();
        ws.reset();
    }

    // The day is captured by value because the clock function outlives this call. The server's
    // time then stands still at 10:00 on that day until the clock is set again.
    static void setToday(QDate day)
    {
        server::core::setServerClock([day] { return QDateTime(day, QTime(10, 0)); });
    }
    engine::Connection& db() { return FDM1->MSConnection1->engineConnection(); }
    qint64 scalar(const QString& sql, const engine::Params& p = {})
    {
        return db().scalar(sql, p).toLongLong();
    }

    // A voucher with the lines given; its M_Num.
    qint64 voucher(const QVector<Line>& lines = {})
    {
        // A voucher has two keys: the return value is its A_Num, under which lines are stored, and
        // the output M_Num is the number that users and the editor work with. Lines need the
        // first, callers get the second. The check is an EXPECT because gtest's ASSERT macros
        // cannot be used in a function that returns a value.
        const auto head = db().call(QStringLiteral("New_Heads;1"), {{QStringLiteral("Sg_NuSanad"), 0}});
        EXPECT_GT(head.returnValue, 0);
        for (const Line& l : lines)
            lastLineId = addLine(head.returnValue, l);
        return head.output(QStringLiteral("M_Num")).toLongLong();
    }
    // Takes the header's A_Num, not the M_Num that voucher() returns; aNumOf() converts. The
    // result is the new line's ID.
    qint64 addLine(qint64 aNum, const Line& l)
    {
        const auto r = db().call(QStringLiteral("N_Sanad_Record;1"), {{QStringLiteral("Num"), aNum},
                                                                      {QStringLiteral("Acc_Code"), l.acc},
                                                                      {QStringLiteral("Type"), l.type},
                                                                      {QStringLiteral("price"), l.amount},
                                                                      {QStringLiteral("NOTE"), l.note},
                                                                      {QStringLiteral("message"), 0}});
        EXPECT_GT(r.returnValue, 0) << l.acc.toStdString();
        return r.output(QStringLiteral("ID")).toLongLong();
    }
    qint64 aNumOf(qint64 mNum)
    {
        return scalar(QStringLiteral(R"sql(SELECT A_Num FROM HeadS WHERE M_Num = :M)sql"),
                      {{QStringLiteral("M"), mNum}});
    }
    bool finalised(qint64 mNum)
    {
        return scalar(QStringLiteral(R"sql(SELECT Fiexd FROM HeadS WHERE M_Num = :M)sql"),
                      {{QStringLiteral("M"), mNum}}) == 1;
    }
    qint64 headerCount() { return scalar(QStringLiteral(R"sql(SELECT COUNT(*) FROM HeadS)sql")); }
    qint64 activityCount(int kind, const QString& desc, const QString& ref)
    {
        return scalar(QStringLiteral(
                          R"sql(
                    SELECT COUNT(*) FROM UsersActivity WHERE Ac_Kind = :K AND Ac_Desc = :D
                    AND Ref_Nu = :R)sql"),
                      {{QStringLiteral("K"), kind}, {QStringLiteral("D"), desc}, {QStringLiteral("R"), ref}});
    }

    // An editor opened by the main form's voucher action.
    std::unique_ptr<TFSanad> openFromMainForm(const QString& actType = QStringLiteral("Edit_Sanad"))
    {
        // Act_Type is set before FormCreate and Show_Form run, so both can already see it.
        auto f = std::make_unique<TFSanad>(FDM1->MSConnection1, CurrentUserCode);
        f->Act_Type = actType;
        f->FormCreate();
        f->Show_Form();
        return f;
    }
    // An editor opened by another form on a voucher number.
    std::unique_ptr<TFSanad> openOnNumber(qint64 mNum)
    {
        auto f = std::make_unique<TFSanad>(FDM1->MSConnection1, CurrentUserCode);
        f->ShowVoucherNumber(int(mNum));
        return f;
    }

    static void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                      const QString& text = {})
    {
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the key's effects are complete when press() returns.
        QKeyEvent e(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &e);
    }
    // Gives one string per message box, its non-empty labels joined with " | ", and skips other
    // dialogs such as the destination page. The list grows over the life of the script object,
    // which is why many tests look at back().
    static QStringList texts(const testsupport::ScriptedDialogs& dialogs)
    {
        QStringList out;
        for (const auto& d : dialogs.shown())
            if (d.className == QLatin1String("TMsgDlgForm")) {
                QStringList shown = d.labels;
                shown.removeAll(QString());
                out << shown.join(QStringLiteral(" | "));
            }
        return out;
    }

    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> year;
    int yearId = 0;
    qint64 lastLineId = 0;
    std::deque<AccountPickAnswer> pickAnswers;
    std::vector<AccountPickRequest> pickRequests;
};

} // namespace sanadtest
