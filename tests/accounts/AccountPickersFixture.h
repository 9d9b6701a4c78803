#pragma once

// The account pickers' fixture: the seed chart with the entity headings and posting settings of a new
// company, the parties' tables, a few users with account and party visibility, and helpers that add
// accounts, parties and expense centres directly.

#include "AccountsFormFixture.h"

#include "server/company/Companies.h"
#include "server/parties/PartiesServer.h"

#include <QAbstractItemModel>

class AccountPickersFixture : public AccountsFormFixture
{
protected:
    void SetUp() override
    {
        // Jary, AutoCode and the master's Co_Options belong to the company module, Guys to the parties.
        server::company::registerCompanyServer();
        server::parties::registerPartiesServer();
        AccountsFormFixture::SetUp();
    }

    // An account written as it stands (the creation procedure's rules are not what these tests test);
    // the parent is marked as having children.
    void account(const QString& code, const QString& name, const QString& parent, int level,
                 const QString& desc = {})
    {
        db().exec(QStringLiteral(
                      R"sql(
                          INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, Desc_In_Sanad)
                          VALUES (:C, :N, :L, :P, :D))sql"),
                  {{QStringLiteral("C"), code},
                   {QStringLiteral("N"), name},
                   {QStringLiteral("L"), level},
                   {QStringLiteral("P"), parent},
                   {QStringLiteral("D"), desc}});
        db().exec(QStringLiteral(R"sql(UPDATE Accounting_Code SET Has_Child = 1 WHERE Acc_Code = :P)sql"),
                  {{QStringLiteral("P"), parent}});
    }
    void setVisibility(int user, const QString& column, const QVariant& list)
    {
        db().exec(QStringLiteral(R"sql(UPDATE Users SET %1 = :V WHERE User_code = :U)sql").arg(column),
                  {{QStringLiteral("V"), list}, {QStringLiteral("U"), user}});
    }
    // The codes of a model's column 0 (or a field) in display order, top level only.
    static QStringList column(const QAbstractItemModel& model, int col = 0)
    {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.index(r, col).data().toString();
        return out;
    }
    static QStringList list(std::initializer_list<const char*> items)
    {
        QStringList out;
        for (const char* i : items)
            out << QString::fromUtf8(i);
        return out;
    }
};
