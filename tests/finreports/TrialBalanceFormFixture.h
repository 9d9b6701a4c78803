/*
 * Builds a workstation with one company and one connected year for each test, fills the year with
 * accounts and vouchers, and offers helpers that open a period form and read back its rows,
 * messages and logged activities. Much of the state is global: the access rights, the visible
 * user, the sound player, the form registry and the connection behind FDM1. SetUp therefore
 * registers the servers and forms first, connects the year next and only then writes data.
 * TearDown deletes the open windows before it drops the year and the workstation. Amounts go in as
 * whole units and are stored times 10000.
 */
#pragma once

// A connected year with a few named accounts and four vouchers for the trial-balance forms' tests: before
// the range 100 on 10010011; inside it 50 more and 200 back (closing credit 50); 300/120 on 10010012.
#include "core/TestWorkstation.h"

#include "base/SolarDate.h"
#include "core/access/LoginState.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/GridFooter.h"
#include "core/ui/PickerRows.h"
#include "finreports/AccountPanel.h"
#include "finreports/FinreportsForms.h"
#include "finreports/URepTarazDovree.h"
#include "finreports/URepTarazJari.h"
#include "finreports/UTarazAzmayesh.h"
#include "finreports/VoucherChoicePanel.h"
#include "server/accounts/AccountsServer.h"
#include "server/core/DefaultTemplates.h"
#include "server/finreports/FinreportsServer.h"
#include "server/shell/ShellServer.h"
#include "support/ScriptedModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

namespace trialbalanceforms
{

using namespace Qt::Literals::StringLiterals;
using namespace finreports;

inline QDate solarDay(int y, int m, int d)
{
    return EncodeSolarDate(y, m, d).date();
}

class TrialBalanceFormFixture : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    void SetUp() override
    {
        // Keeps the tests silent; the player that was in place is held in m_sounds until TearDown
        // puts it back.
        m_sounds = installMessageSoundPlayer([](MessageSound) {});
        server::shell::registerShellServer();
        server::accounts::registerAccountsServer();
        server::finreports::registerFinreportsServer();
        registerFinreportsForms();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        const int co = ws->addCompany(u"فروشگاه"_s);
        ws->addYear(co, 1403, u"Shop_1403"_s, false);
        year = ws->connectYear(co, u"Shop_1403"_s);
        db().exec(
            uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Acc) VALUES (5001, 'u5001', 'ALL'))sql"_s);
        // Matches the user row inserted above, whose Vi_Acc is ALL, so the account lists are not
        // narrowed by the user's rights.
        UserAccVisibility = u"5001"_s;
        // Starts from no rights at all and grants only those set below, so a test can withdraw one
        // without depending on what an earlier test left behind.
        CurrentAccess = TAccess{};
        CurrentAccess.FR_TarazDovree_GK = CurrentAccess.FR_TarazDovree_KM = CurrentAccess.FR_TarazDovree_MT =
            true;
        CurrentAccess.FR_Koll = CurrentAccess.FR_Moein = CurrentAccess.FR_Tafzil = true;
        // Named accounts under cash (10010001 and 10010002 are the seed's).
        for (const auto& [code, name] :
             {std::pair{u"10010011"_s, u"ABC store"_s}, std::pair{u"10010012"_s, u"xabcx"_s},
              std::pair{u"10010013"_s, u"حساب دیگر"_s}})
            db().exec(uR"sql(INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code)
                             VALUES (:C, :N, 3, '1001'))sql"_s,
                      {{u"C"_s, code}, {u"N"_s, name}});
        // Before the range: 100 on 10010011; inside: 50 more and 200 back (closing credit 50); 300/120 on
        // 10010012 inside.
        addVoucher(1, solarDay(1403, 1, 15), {{u"10010011"_s, 100, 0}, {u"20010001"_s, 0, 100}});
        // This voucher and the two after it fall on or after 1403/02/01, where openPeriod starts
        // its range; voucher 1 falls before it and can only count as an opening amount.
        addVoucher(2, solarDay(1403, 2, 10), {{u"10010011"_s, 50, 0}, {u"20010001"_s, 0, 50}});
        addVoucher(3, solarDay(1403, 2, 20), {{u"10010011"_s, 0, 200}, {u"20010001"_s, 200, 0}});
        // Two lines on the same account, so its turnover (300 and 120) differs from its balance
        // (180). The 180 on 40010001 makes the voucher balance: 300 = 120 + 180.
        addVoucher(4, solarDay(1403, 3, 1),
                   {{u"10010012"_s, 300, 0}, {u"10010012"_s, 0, 120}, {u"40010001"_s, 0, 180}});
    }
    void TearDown() override
    {
        report::ReportDesignMode = false;
        UnregisterForm(u"OpenLedgerBook"_s);
        // The windows are collected first and held by QPointer, because deleting one may delete
        // another with it. The pointer to that one then becomes null, and deleting null does
        // nothing.
        QList<QPointer<QWidget>> opened;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFRepTarazDovree*>(w) || qobject_cast<TFRepTarazJari*>(w) ||
                qobject_cast<QMdiArea*>(w))
                opened << w;
        for (const QPointer<QWidget>& w : opened)
            delete w.data();
        CurrentAccess = TAccess{};
        // The year came from the workstation, so it is released first.
        year.reset();
        ws.reset();
        installMessageSoundPlayer(std::move(m_sounds));
    }

    // Goes through the global FDM1, so SetUp calls it only after the year is connected.
    engine::Connection& db() { return FDM1->MSConnection1->engineConnection(); }

    // A line carries one side and leaves the other at 0; addVoucher takes the line's type from
    // whichever is set.
    struct VoucherLine {
        QString acc;
        qint64 debit, credit; // whole units
    };
    // The lines must balance: the header is stored as balanced, with the debit total on both
    // sides. For voucher 4 that is 300 * 10000 = 3000000 in T_BEDEH and in T_BESTAN.
    void addVoucher(int aNum, const QDate& day, const QVector<VoucherLine>& lines)
    {
        qint64 debit = 0, credit = 0;
        for (const auto& l : lines) {
            debit += l.debit * 10000;
            credit += l.credit * 10000;
        }
        db().exec(
            uR"sql(INSERT INTO HeadS (A_Num, M_Num, User_Date, User_FDate, Note, Fiexd, Balance, T_BEDEH, T_BESTAN)
                         VALUES (:A, :M, :D, :F, :Note, 0, 1, :T, :T))sql"_s,
            {{u"A"_s, aNum},
             {u"M"_s, aNum + 100},
             {u"D"_s, day.toString(u"yyyy-MM-dd"_s) + u" 10:00:00"_s},
             {u"F"_s, DateToSolarStr(QDateTime(day, QTime(10, 0)))},
             {u"Note"_s, u"سند %1"_s.arg(aNum)},
             {u"T"_s, debit}});
        // Lines are tied to the header by A_Num and not by M_Num, which is 100 higher. Type is 1
        // for a credit line and 0 for a debit line.
        for (const auto& l : lines)
            db().exec(
                uR"sql(INSERT INTO Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (:N, :C, :T, :D, :S))sql"_s,
                {{u"N"_s, aNum},
                 {u"C"_s, l.acc},
                 {u"T"_s, l.credit > 0 ? 1 : 0},
                 {u"D"_s, l.debit * 10000},
                 {u"S"_s, l.credit * 10000}});
    }

    // A period form as an opener makes it: codes and labels set, shown, InitForm.
    TFRepTarazDovree* openPeriod(PeriodMember member, const QString& g, const QString& k = {},
                                 const QString& m = {})
    {
        // The caller does not delete the form; TearDown finds it among the top-level windows. The
        // codes not passed stay empty.
        OpenPeriodForm(nullptr, member, 1, g, k, m, u"1403/02/01"_s, u"1403/12/29"_s);
        return FindPeriodForm(member);
    }
    static QStringList codes(const ReportRows& rows)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, u"Acc_Code"_s).toString();
        return out;
    }
    // Returns the stored amount, so 50 units read as 500000. The first row with the code wins, and
    // -1 means that no row has it; a null field reads as 0.
    static qint64 rawAt(const ReportRows& rows, const QString& code, const QString& field)
    {
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.value(r, u"Acc_Code"_s).toString() == code)
                return rows.value(r, field).toLongLong();
        return -1;
    }
    // One entry for each dialog shown, with its empty labels dropped and the rest joined by a bar.
    static QStringList texts(const testsupport::ScriptedDialogs& dialogs)
    {
        QStringList out;
        for (const auto& d : dialogs.shown()) {
            QStringList labels = d.labels;
            labels.removeAll(QString());
            out << labels.join(u" | "_s);
        }
        return out;
    }
    // Counts the log rows whose description matches exactly, so a test can check that an action
    // was logged once and not twice.
    int activities(const QString& description)
    {
        return db()
            .scalar(uR"sql(SELECT COUNT(*) FROM UsersActivity WHERE Ac_Kind = 4 AND Ac_Desc = :D)sql"_s,
                    {{u"D"_s, description}})
            .toInt();
    }

    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> year;

private:
    MessageSoundPlayer m_sounds;
};

} // namespace trialbalanceforms
