#pragma once

// The statements of the counter-party picker and the rows it shows. The party, account and employee
// lists are fetched once per filter choice and narrowed on the client as the user types (name words,
// code and mobile patterns), so a keystroke never reaches the server. Every value that comes from a user
// or a filter (the user code, the group id, the tree's parent code, the exclusion prefixes) is bound.

#include "server/engine/Connection.h"
#include "server/engine/ResultSet.h"

#include <QAbstractTableModel>
#include <QVector>

#include <optional>
#include <vector>

namespace parties::picker
{

struct ListStatement {
    QString sql;
    engine::Params params;
};

// The party-kind choice (RzRadioGroup1): 0 buyers and colleagues, 1 sellers and colleagues, 2 all,
// 3 colleagues. The buyer-kind choice (Rz_Buyer) applies only to buyers: 1 wholesale "M", 2 small-lot
// "S", 0 any. The marketing group, when set, keeps the members of that group.
struct PartyFilters {
    int partyKind = 2;
    int buyerKind = 0;
    std::optional<int> groupId;
};

// The party list of the user (Vi_Guys; an existing user's NULL list sees all, a user without a row sees
// none) without dormant parties. With `withBalance` the columns Gmandeh (the absolute balance) and mandeh
// (the same for a buyer, 0 for other kinds), from the parties' one grouped balance statement.
ListStatement partyListStatement(const QString& userCode, bool withBalance, const PartyFilters& filters);

// The code prefixes the account lists leave out: the sales and purchase accounts' parents (accounting
// kind 0) or first characters (kind 1). An empty prefix excludes nothing.
struct AccountExclusions {
    QString salesPrefix;
    QString purchasePrefix;
};
AccountExclusions accountExclusions(engine::Connection& db, int accountingKind);
// The accounting kind of the company whose year database `yearDbName` is: 0 or 1; NULL or no row is 1.
int companyAccountingKind(engine::Connection& db, const QString& yearDbName);

// Every visible postable account outside the excluded prefixes, with its parent's trimmed name P_Name.
ListStatement allAccountsStatement(const QString& userCode, const AccountExclusions& exclusions);
// One level of the account tree: level 1 the groups, a deeper level the children of `parentCode`.
ListStatement treeLevelStatement(const QString& userCode, const AccountExclusions& exclusions, int level,
                                 const QString& parentCode);

// Active employees.
ListStatement personnelStatement();
// Marketing groups and sections of the group filter.
ListStatement marketingGroupsStatement();
// The employee's detail account under a heading; empty when none.
QString personnelAccount(engine::Connection& db, const QString& personnelCode, const QString& heading);

// True when the value matches the wildcard pattern ("*" any run of characters, "?" one character),
// letters compared without case.
bool wildcardMatches(const QString& value, const QString& pattern);

// The fetched rows of one list and the rows shown after the client-side filter.
class PickerRows : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Kind : quint8 { Text, Money };
    struct Column {
        QString caption;
        QString field;
        Kind kind = Kind::Text;
    };

    explicit PickerRows(std::vector<Column> columns, QObject* parent = nullptr);

    // New rows; the filter is removed.
    void setRows(engine::ResultSet rows);
    void clear();
    const engine::ResultSet& rows() const { return m_rows; }

    // Rows whose field holds every word of the text (blanks, "+" and "-" separate words), in any case.
    void setWordFilter(const QString& field, const QString& text);
    // Rows whose field matches "*" + MakeFilterPattern(text) + "*".
    void setPatternFilter(const QString& field, const QString& text);
    void clearFilter();
    bool filtered() const { return m_filtered; }

    // A field of a shown row (0-based); null outside the shown rows or for an unknown field.
    QVariant value(int row, const QString& field) const;
    // The shown row of the first row whose field equals the text; -1 when none is shown.
    int findRow(const QString& field, const QString& text) const;
    int columnOfField(const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The texts of a field, cached once per load so that filtering converts nothing.
    const QVector<QString>& texts(const QString& field);
    template <typename Keep> void filterBy(const QString& field, Keep keep);

    std::vector<Column> m_columns;
    QVector<int> m_columnIndex;
    engine::ResultSet m_rows;
    QHash<QString, QVector<QString>> m_texts;
    QVector<int> m_shown;
    bool m_filtered = false;
};

} // namespace parties::picker
