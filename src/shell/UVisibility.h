#pragma once

// The editor of the users' visibility lists (the eight Vi_ columns of Users) and of the defaults that
// say how a newly created code reaches the lists. A list is "ALL" or codes joined by ","; the editor
// always writes explicit lists.

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class TMSConnection;

class TFUser_Access : public QDialog
{
    Q_OBJECT
public:
    // The kinds in the order of the editor's tabs.
    enum Kind { Anbar, Guys, Kala, Acc, Bank, Sandogh, Daramad, Hazineh, KindCount };

    TFUser_Access(TMSConnection* year, QWidget* owner = nullptr);

    // The column of Users that holds a kind's list.
    static QString listColumn(int kind);
    // False when the kind's master table is not in the year database yet (its subsystem is not built);
    // looked up once, when the editor opens.
    bool KindAvailable(int kind) const;

    // Refills the working list of the tab shown from the selected user's column.
    void LoadWorkingList();
    // The codes on the working list that are still master rows, joined by "," (empty when none).
    QString BuildCodeList(int kind) const;
    // Writes the list of the tab shown for the selected user; false when nothing was written.
    bool WriteList();
    // "+": the ticked offered rows onto the working list; "-": the ticked listed rows off it.
    void AddTicked();
    void RemoveTicked();
    // Another user or another kind, asking first about changes not yet written.
    void SelectUser(int row);
    void SelectKind(int kind);
    // Narrows a grid's rows to names holding the text (letter case ignored); the list written is whole.
    void FilterGrid(QTableWidget* grid, const QString& text);
    // Ticks or clears every row of a grid.
    static void TickAll(QTableWidget* grid, bool ticked);

    // The offered goods narrowed by group, section and maker (each when chosen); none chosen: all.
    void ApplyGoodsFilter();
    void ClearGoodsFilter();

    void ReadDefaults();
    bool WriteDefaults();
    // Ctrl+S: the defaults on the defaults tab, else the list of the kind shown.
    void SaveShown();

    QString SelectedUser() const { return m_selectedUser; }
    int SelectedPage() const { return m_selectedPage; }
    bool UpdateChange() const { return m_updateChange; }
    const QStringList& WorkingList() const { return m_working; }

    QTabWidget* Tabs = nullptr; // 0 the lists, 1 the defaults
    QTableWidget* UsersGrid = nullptr;
    QTabWidget* KindTabs = nullptr;
    std::array<QTableWidget*, KindCount> OfferedGrid{};
    std::array<QTableWidget*, KindCount> ListGrid{};
    std::array<QLabel*, KindCount> L_Unavailable{};
    std::array<QLineEdit*, KindCount> E_SearchOffered{};
    std::array<QLineEdit*, KindCount> E_SearchList{};
    QWidget* P_GoodsFilter = nullptr; // "انتخاب گروه و بخش"
    QComboBox* CB_GoodsGroup = nullptr;
    QComboBox* CB_GoodsSection = nullptr; // enabled only while a group is chosen
    QComboBox* CB_Maker = nullptr;
    QCheckBox* CB_VisActive = nullptr;
    std::array<QButtonGroup*, KindCount> RG_Default{}; // items 0 "N", 1 "A", 2 "Q"

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct MasterRow {
        QString code;
        QString name;
    };
    // The kind's rows; `offered` adds the goods filter.
    QVector<MasterRow> masterRows(int kind, bool offered = false) const;
    void buildGoodsFilter(QWidget* page);
    void refreshUsers();
    void refreshGrids();
    // Yes writes what was shown before the change, No drops it.
    void askAboutChanges();

    TMSConnection* m_year;
    QStringList m_userCodes;
    QString m_selectedUser;
    int m_selectedPage = 0;
    bool m_updateChange = false;
    QStringList m_working;
    std::array<bool, KindCount> m_available{};
    QString m_goodsCondition; // column names and parameter markers only
    QVariantMap m_goodsValues;
};
