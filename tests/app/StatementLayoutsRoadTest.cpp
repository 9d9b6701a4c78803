// The road of the financial statement layouts in the running program: the administrator of a new company
// opens both actions, sees the standard layout, adds a new account of the chart to a balance-sheet item and
// finds it there when the form opens again.

#include "ProgramRoad.h"

#include "accounts/UCreateReport.h"
#include "core/data/TMSConnection.h"
#include "core/data/UDM1.h"
#include "server/accounts/ChartOfAccounts.h"

#include <QAction>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Opens the layout dialogs through their menu actions and records what each opening shows in one
// list, compared as a whole at the end. The callback passed to startWithNewCompany works inside
// each modal dialog, and addTo2 tells it whether to add account 1004 this time. The account must
// be created in the chart before the opening that adds it.
const QString kStatementRoadPassword = u"Taraz_1404"_s;

class StatementLayoutsRoad : public roadtest::ProgramRoad
{
};

QStringList statementDetails(const TFCreateReport& f)
{
    QStringList out;
    for (int r = 0; r < f.detailCount(); ++r)
        out << f.detailCode(r);
    return out;
}

// Codes are compared trimmed. Without a match the current item stays as it was; with several, the
// last one wins.
void chooseStatementItem(TFCreateReport& f, const QString& item)
{
    for (int r = 0; r < f.MsHeader->rows().rowCount(); ++r)
        if (f.MsHeader->rows().value(r, u"Item_PCode"_s).toString().trimmed() == item)
            f.setCurrentItem(r);
}

TEST_F(StatementLayoutsRoad, BothActionsOpenTheLayoutAndAnAddedAccountStays)
{
    QStringList messages;
    QStringList seen;
    bool addTo2 = false;
    const auto forms = [&](QDialog& d) -> std::optional<int> {
        auto* f = qobject_cast<TFCreateReport*>(&d);
        if (!f)
            return std::nullopt;
        seen << f->kind() + u":"_s + statementDetails(*f).join(u","_s);
        if (f->kind() == u"T") {
            chooseStatementItem(*f, u"2"_s);
            if (addTo2) {
                // EXPECT rather than ASSERT, because a fatal assertion returns void and would not
                // compile in a lambda with a result.
                EXPECT_TRUE(f->selectTreeCode(u"1004"_s));
                f->BtnAddClick();
            }
            seen << u"T2:"_s + statementDetails(*f).join(u","_s);
        }
        // The dialog is always rejected, so 1004 can show up in a later opening only if
        // BtnAddClick stored it by itself.
        return QDialog::Rejected;
    };
    TMainForm* main =
        startWithNewCompany(u"فروشگاه ترازنامه"_s, u"Taraz"_s, kStatementRoadPassword, messages, forms);
    ASSERT_NE(main, nullptr);

    main->action(u"CreateReportBill"_s)->trigger();
    main->action(u"CreateReportTaraznameh"_s)->trigger();
    engine::Connection& year = FDM1->MSConnection1->engineConnection();
    ASSERT_EQ(year.call(u"New_Acc_Code;1"_s, {{u"Acc_Code"_s, u"1004"_s},
                                              {u"Acc_Name"_s, u"دارايي هاي ثابت مشهود"_s},
                                              {u"Can_Child"_s, true},
                                              {u"ReadOnly"_s, false},
                                              {u"L_Bedeh"_s, 0},
                                              {u"L_Bestan"_s, 0}})
                  .output(u"Message"_s)
                  .toInt(),
              server::accounts::AccountCreated);
    addTo2 = true;
    main->action(u"CreateReportTaraznameh"_s)->trigger();
    addTo2 = false;
    main->action(u"CreateReportTaraznameh"_s)->trigger();
    // Four openings give 1 + 2 + 2 + 2 = 7 entries. T2 is empty at first, holds 1004 right after
    // the add, and holds it again with addTo2 off, this time read back from storage.
    EXPECT_EQ(seen, (QStringList{u"S:4001,4002,4003"_s, u"T:1001,1002,1003"_s, u"T2:"_s,
                                 u"T:1001,1002,1003"_s, u"T2:1004"_s, u"T:1001,1002,1003"_s, u"T2:1004"_s}))
        << seen.join(u" | "_s).toStdString() << messages.join(u" | "_s).toStdString();
}

} // namespace
