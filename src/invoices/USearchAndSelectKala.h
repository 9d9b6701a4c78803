#pragma once

// The multi-item picker "انتخاب کالا": many items searched, filtered and chosen with a default quantity in
// one pass over the shared item list MsKalaExits, collected in the edition's selection table of the local
// "MEMORY" database (MultiItemPicker.h) that the opener reads after OK.

#include "base/Currency.h"
#include "core/ui/MultiItemPicker.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QVector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TMSQuery;

namespace gridkit
{
class ListRows;
}

namespace invoices
{

// The item list's rows as the picker shows them: a client-side wildcard filter on one column and a sort.
class SelectKalaRows : public QAbstractTableModel
{
public:
    struct Column {
        QString field;
        QString caption;
    };
    explicit SelectKalaRows(QVector<Column> columns, QObject* parent = nullptr);

    void bind(TMSQuery* list);
    void reload();
    // Rows whose field matches the wildcard pattern (any case); an empty pattern keeps every row.
    void setPatternFilter(const QString& field, const QString& pattern);
    void sortByField(const QString& field);
    // The first shown row whose field starts with the text (case-sensitive); -1 when none.
    int locate(const QString& field, const QString& text) const;
    QVariant value(int row, const QString& field) const;
    const QVector<Column>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void rebuild();
    QVector<Column> m_columns;
    TMSQuery* m_list = nullptr;
    QString m_filterField, m_pattern, m_sortField;
    QVector<int> m_rows;
};

} // namespace invoices

class TFSearchAndSelectKala : public QDialog
{
public:
    explicit TFSearchAndSelectKala(QWidget* parent = nullptr);

    QString AccCode;
    TSK_Kind Kind = TSK_FO; // TSK_Kind of the caller

    // The item list shown (MsKalaExits of the data module unless a test binds another).
    void BindItemList(TMSQuery* list);
    // Showing: panel closed, columns by the kind, the rights and the business kind, the stored layout.
    void FormShow();
    // Every activation: the selection table made anew, the first focus by KindOfSearchKala.
    void Activate();
    QString SelectedTable() const;
    int SelectedCount() const;

    // "انتخاب": the current item added unless it carries batches, models or serials.
    bool dxButton4Click();
    // The item of a shown row added by the repeated-item rule; the price by the party rate, else L_P_Forosh.
    void AddSelectedKala(int row);
    // "ثبت": OK with rows, else told and cancelled.
    void dxButton5Click();
    // Removes the current selected row.
    void DeleteSelectedRow();
    // Side panel: apply (F6) and clear (F5).
    void SB_FilterClick();
    void SB_DelClick();
    void NameFilterChanged();
    void CodeFilterChanged();
    int CurrentItemRow() const;
    void SetCurrentItemRow(int row);
    // The default quantity's bounds for the current item.
    void CurrentItemChanged();

    static QString TrackedItemText();
    static QString RepeatQuestionText();
    static QString CancelQuestionText();
    static QString EmptyText();

    QLineEdit* Edit1 = nullptr;         // name search
    QLineEdit* Edit2 = nullptr;         // code search
    QLineEdit* Ed_Filter = nullptr;     // name filter
    QLineEdit* ED_CodeFilter = nullptr; // code filter
    QDoubleSpinBox* DefualtNum = nullptr;
    QTableView* TvKala = nullptr;
    QTableView* TvSelected = nullptr;
    QLabel* Label16 = nullptr;
    QWidget* P_Factor = nullptr;
    QWidget* PFilter = nullptr; // side panel
    QComboBox* CxGroup = nullptr;
    QComboBox* CxItem = nullptr;
    QComboBox* cxSazande = nullptr;
    QLineEdit* ED_Mojodi = nullptr;
    QCheckBox* RZ_B = nullptr;
    QCheckBox* Rz_E = nullptr;
    QCheckBox* Rz_S = nullptr;
    QPushButton* dxButton4 = nullptr;
    QPushButton* dxButton5 = nullptr;
    QPushButton* dxButton3 = nullptr;

    invoices::SelectKalaRows* Items() const { return m_items; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createSelectedTable();
    void reloadSelected();
    void reopenList();
    void fillFilterLists();
    void groupChosen();
    void setCompare(QCheckBox* box);
    void setPanelOpen(bool open);

    TMSQuery* m_list = nullptr;
    invoices::SelectKalaRows* m_items = nullptr;
    gridkit::ListRows* m_selected = nullptr;
    QString KalaId;
    QString Filter_Cel = QStringLiteral("K_UserCode");
    bool m_shown = false;
};

namespace invoices
{
// Publishes the multi-item picker's hook.
void registerSearchAndSelectKala();
} // namespace invoices
