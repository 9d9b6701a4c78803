#pragma once

// The goods master list: the goods the user may see, filtered by group and section, supplier kind and
// supplier, name and code; and the starting point of every action on goods: creating, editing and
// deleting items, deactivating, activating and regrouping them, printing the list and labels, and the
// actions of later forms (opening stock, warehouses, prices, models, part items, secondary codes, web
// shop, scales, imports, tax identity), reached through the form registry.

#include "GoodsCreation.h"

#include "server/engine/ResultSet.h"

#include <QAbstractTableModel>
#include <QKeySequence>
#include <QSet>
#include <QVector>
#include <QWidget>
#include <optional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

namespace goods
{

class TFKala;
class TFKala_NE;

// The rows of the list held in memory, shown through the name and code searches (which narrow the
// rows already read) and with the selection column of selection mode.
class KalaListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString key; // the field shown, or "Select", "LabelButton", "BarcodeButton"
        QString caption;
        bool shown; // shown by default
        bool flag;  // a yes/no column
    };
    static const QVector<Column>& columns();
    static int columnOf(const QString& key);

    explicit KalaListModel(QObject* parent = nullptr);

    void setRows(engine::ResultSet rows);
    const engine::ResultSet& rows() const { return m_rows; }
    // Narrowing of the rows read: a name pattern (MakeFilterPattern's wildcards), a code text (user
    // code, barcode or technical code containing it) and one item code; empty ones keep every row.
    void setNameFilter(const QString& text);
    void setCodeFilter(const QString& text);
    void setOnlyCode(const QString& kCode);
    // The data row of a shown row; -1 past the end.
    int dataRow(int shownRow) const;
    int shownCount() const { return int(m_shown.size()); }
    QVariant value(int shownRow, const QString& field) const;
    // The shown row of an item code; -1 when it is not shown.
    int shownRowOf(const QString& kCode) const;

    // The selection column.
    void setSelectionShown(bool shown);
    void setChecked(const QString& kCode, bool checked);
    bool isChecked(const QString& kCode) const { return m_checked.contains(kCode); }
    void checkAllShown(bool checked);
    // The ticked codes in the order shown.
    QStringList checkedCodes() const;
    int checkedCount() const { return int(m_checked.size()); }
    void clearChecked();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void checkedChanged(int count);

private:
    void refilter();

    engine::ResultSet m_rows;
    QVector<int> m_fieldOfColumn;
    QVector<int> m_shown;
    QString m_namePattern;
    QString m_codeText;
    QString m_onlyCode;
    QSet<QString> m_checked;
    bool m_selectionShown = false;
    int m_codeField = -1, m_nameField = -1, m_userField = -1, m_barcodeField = -1, m_faniField = -1,
        m_providerField = -1;
};

// One action of the list: its caption, key, right and the form (or operation) it opens. The keys and the
// menu entries run the same row, so both meet the same right test.
struct KalaActionRow {
    const char* name;
    const char* caption;
    QKeyCombination key;
    bool (*granted)();  // nullptr: no right needed
    const char* target; // the form or operation it opens; nullptr: the list itself
    void (TFKala::*run)();
    bool needsOperations; // only while the operations button is enabled
};
const QVector<KalaActionRow>& kalaActionTable();
const KalaActionRow* kalaAction(const QString& name);

// The list's statement: the goods the user bound as :Vi_User may see (a NULL list is every item, a user
// without a row sees none), narrowed by a group or section condition of the program (its values bound),
// by the supply source (0 all, 1 external, 2 internal) and, for external goods, by the supplier bound as
// :BO_Code; ordered by code.
QString kalaListSql(const QString& giCondition, int providerKind, bool supplierChosen);

// The rows the label template "ChapEtiket" prints for the codes, each code a bound value.
engine::ResultSet kalaLabelRows(const QStringList& codes);

// The message of a Del_Kala code below 0; empty from 0 up (deleted).
QString delKalaText(int returnValue);
// Runs Del_Kala for one item and answers its code; a database error is logged under formName, shown and
// answers nothing.
std::optional<int> callDelKala(const QString& code, const QString& formName);

class TFKala : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FKala";

    explicit TFKala(QWidget* parent = nullptr);
    ~TFKala() override;

    // Company state the form is shaped by, read from the data core on creation.
    bool TaxReportingOn = false;

    // Opening: every activation switches the code narrowing off and re-reads the list.
    void FormActivate();
    // Re-reads the list with the filters of the form; the current item stays current when it is listed.
    void refreshList();

    // Filters that re-read the list.
    bool chooseGroup(const QString& code);
    void clearGroup();
    bool chooseSection(const QString& code);
    void clearSection();
    // 0 all, 1 external, 2 internal.
    void setSupplierKind(int kind);
    bool chooseSupplier(int exhCode);
    // Searches over the rows read.
    void setNameSearch(const QString& text);
    // The code search; a text no listed code contains is looked up among the secondary codes.
    void setCodeSearch(const QString& text);

    QString currentCode() const;
    QVariant currentValue(const QString& field) const;
    bool locate(const QString& kCode);
    int shownCount() const;

    // Runs an action of the table by name: false when it is disabled or refused for want of a right.
    bool runAction(const QString& name);
    QAction* action(const QString& name) const;

    // The handlers of the table.
    void NewClick();
    void ContinuousClick();
    void DeleteClick();
    void EditClick();
    void BackClick();
    void OpeningStockClick();
    void AnbarClick();
    void MinMaxClick();
    void ModelClick();
    void SectorClick();
    void EditPriceClick();
    void GroupPriceClick();
    void ChangePriceClick();
    void KalaPricesClick();
    void WebOptionClick();
    void NewOCodeClick();
    void OCodeListClick();
    void SendScaleClick();
    void ScaleClick();
    void SelectionModeClick();
    void GroupLabelClick();
    void DeActiveAllClick();
    void DeActiveSelectedClick();
    void ActiveAllClick();
    void ActiveSelectedClick();
    void DelAllClick();
    void DelSelectedClick();
    void ChangeGroupClick();
    void TaxKalaClick();
    void ImportPriceClick();
    void ImportKalaClick();
    void PrintClick();
    void FocusNameClick();

    // Opening stock of an item (the action and the offer after a creation).
    void openingStock(const QString& kCode);
    // The row buttons.
    void printLabel(const QString& kCode);
    void printBarcode(const QString& kCode);
    void exportClick(const QString& kind);

    // Selection mode.
    void setSelectionMode(bool on);
    bool selectionMode() const { return m_selectionMode; }
    void setChecked(const QString& kCode, bool checked);
    void selectAll(bool checked);
    QStringList selectedCodes() const;

    // Saving from the entry dialog: creation (true when saved) and edit.
    bool saveNew(TFKala_NE& dialog);
    bool saveEdit(TFKala_NE& dialog);

    QComboBox* CxGroup = nullptr;
    QComboBox* CxItem = nullptr;
    QButtonGroup* RgProvider = nullptr; // 0 all, 1 external, 2 internal
    QComboBox* CxSupplier = nullptr;
    QLineEdit* EdName = nullptr;
    QLineEdit* EdCode = nullptr;
    QTableView* cxGrid1 = nullptr;
    KalaListModel* Model = nullptr;
    QPushButton* BtnNew = nullptr;
    QPushButton* BtnContinuous = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnEdit = nullptr;
    QPushButton* BtnBack = nullptr;
    QToolButton* BtnOperations = nullptr;
    QPushButton* BtnPrint = nullptr;
    QToolButton* BtnExport = nullptr;
    QPushButton* BtnImportKala = nullptr;
    QPushButton* BtnOCodeList = nullptr;
    QCheckBox* ChSelectAll = nullptr;
    QLabel* LbSelected = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildActions();
    void applyYearState();
    void loadLookups();
    void openList();
    QString listSql(engine::Params& params) const;
    bool hasCurrent() const;
    void afterCreated(const QString& code, const KalaContract& contract, bool external, bool models);
    // A later form: created through the registry (which says when it is not available yet), given the
    // item's fields as properties and shown (modally when it is a dialog).
    QWidget* openLater(const char* target, const QVariantMap& properties, bool needsItem);
    void setItemListsChanged();
    // The bulk updates: every statement of the run in one transaction with a progress dialog.
    bool bulkUpdate(const QStringList& codes, const QString& sql, const engine::Params& extra,
                    bool logOutlets, int activityKind, const QString& activityText);
    void deleteWithoutMovements(const QStringList& codes, const QString& activityText);
    void leaveSelectionAndReread();
    void setActiveAll(bool active);
    void setActiveSelected(bool active);
    bool loadTemplate(const QString& baseName);

    QString m_giCondition;
    engine::Params m_giParams;
    bool m_selectionMode = false;
    bool m_operationsEnabled = true;
    bool m_editAllowed = true; // the year may be edited
    bool m_activationHooked = false;
    QHash<QString, QAction*> m_actions;
    QMenu* m_operations = nullptr;
};

} // namespace goods
