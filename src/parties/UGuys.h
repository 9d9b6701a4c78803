#pragma once

// The party list: the parties the user may see, read from the shared list TGuys of FDM1 (kept current by
// key after every change, so the list never fetches 50,000 rows again for one party), searched over the
// rows held, and the starting point of creating, changing and deleting parties, the phone-book copy, the
// card search, the extra detail accounts, the import, printing and the exports.

#include "server/engine/ResultSet.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QKeyCombination>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TMSDataSet;

namespace parties
{

class TFGuys;

// A read-only model over a dataset's rows (the shared TGuys): no copy of the rows, the region and price
// group names looked up by id, the kind label computed, and the name and code searches narrowing the
// rows shown. The dataset's per-row signals keep it current.
class GuysListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString key; // the field shown ("Guy_Kind", "GR_Name", "GG_Name" are looked up)
        QString caption;
        bool shown; // shown by default
    };
    static const QVector<Column>& columns();
    static int columnOf(const QString& key);
    // "خـریدار", "فروشنده", "همکــار"; any other kind reads as buyer.
    static QString kindLabel(int kind);

    explicit GuysListModel(QObject* parent = nullptr);

    void setDataSet(TMSDataSet* dataset);
    // Region and price-group names by id.
    void setLookups(QHash<qint64, QString> regions, QHash<qint64, QString> groups);
    // MakeFilterPattern between "*" wildcards, case-insensitive; an empty (trimmed) text keeps every row.
    void setNameFilter(const QString& text);
    void setCodeFilter(const QString& text);

    int shownCount() const { return int(m_shown.size()); }
    // The dataset row of a shown row; -1 outside.
    int dataRow(int shownRow) const;
    QVariant value(int shownRow, const QString& field) const;
    int shownRowOf(const QString& guyCode) const;
    // The shown rows with the looked-up columns added (what the list prints).
    engine::ResultSet shownRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const engine::ResultSet* rows() const;
    QVariant fieldValue(int dataRow, const QString& field) const;
    void reset();
    void refilter();
    bool rowMatches(int dataRow) const;
    void rowChanged(int dataRow);

    QPointer<TMSDataSet> m_dataset;
    QHash<qint64, QString> m_regions, m_groups;
    QString m_namePattern, m_codePattern;
    QVector<int> m_shown;
    QVector<int> m_fieldOfColumn;
    int m_codeField = -1, m_nameField = -1, m_kindField = -1, m_regionField = -1, m_groupField = -1;
};

// One command of the list: the keys and the buttons run the same row, so both meet the same right test.
struct GuysActionRow {
    const char* name;
    QKeyCombination key;
    QKeyCombination secondKey;
    bool (*granted)(); // nullptr: no right needed
    void (TFGuys::*run)();
    bool yearBound; // disabled while the year may not be edited or its next year exists
};
const QVector<GuysActionRow>& guysActionTable();

// The New_Tele parameters of the phone-book copy of a party row (the list's columns by name).
QVariantMap phoneBookParams(const std::function<QVariant(const QString&)>& value);

class TFGuys : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FGuys";

    explicit TFGuys(QWidget* parent = nullptr);

    // Runs a command by name: false when it is disabled or refused for want of a right.
    bool runAction(const QString& name);
    QAction* action(const QString& name) const;

    void setNameSearch(const QString& text);
    void setCodeSearch(const QString& text);
    QString currentCode() const;
    QVariant currentValue(const QString& field) const;
    bool locate(const QString& guyCode);
    int shownCount() const;
    // The region and price-group names read again (the rows themselves come from the shared list).
    void refreshLookups();

    // The command handlers.
    void NewClick();
    void ContinuousClick();
    void EditClick();
    void DeleteClick();
    void PhoneBookClick();
    void CardSearchClick();
    void TafzilClick();
    void ImportClick();
    void PrintClick();
    void PrintAddressClick();
    void BackClick();
    void exportClick(const QString& kind);
    void showDetails();

    QTabWidget* Pages = nullptr;
    QWidget *PageList = nullptr, *PageDetails = nullptr;
    QLineEdit *EdName = nullptr, *EdCode = nullptr;
    QTableView* cxGrid1 = nullptr;
    GuysListModel* Model = nullptr;
    QPushButton *BtnNew = nullptr, *BtnEdit = nullptr, *BtnDelete = nullptr, *BtnCard = nullptr,
                *BtnTafzil = nullptr, *BtnImport = nullptr, *BtnPrint = nullptr, *BtnPrintAddress = nullptr,
                *BtnBack = nullptr;
    QToolButton *BtnMore = nullptr, *BtnExport = nullptr;
    QLabel* LbSide = nullptr;
    QHash<QString, QLineEdit*> DetailBoxes; // by field

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildListPage();
    void buildDetailsPage();
    void buildActions();
    void applyYearState();
    bool hasCurrent() const;
    void fillDetails();
    void afterChange(const QString& code);

    QHash<QString, QAction*> m_actions;
    bool m_shownOnce = false;
};

// Registers "TFGuys".
void registerPartyList();

} // namespace parties
