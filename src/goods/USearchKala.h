#pragma once

// TFSearchKala: the modal goods picker. It never reads goods itself: every grid shows the item list the
// opener bound (GoodsPickRequest), and choosing leaves that list's current row on the goods. Openers reach
// it through PickGoods() of core/ui/GoodsPicker.h; registerSearchKala() publishes that operation.

#include "USearchKala_Rules.h"

#include "core/ui/GoodsPicker.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <array>

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableView;
class TMSQuery;

namespace goods
{

// The rows of the bound list as one page shows them: its columns, the word filter's rows and the order.
class PickerModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    PickerModel(PickerPage page, QObject* parent);

    void bind(TMSQuery* list);
    void reload(); // after the list was re-opened
    // Keeps only the rows whose field holds every word of the text (empty: every row).
    void setWordFilter(const QString& field, const QString& text);
    // Orders the kept rows by a field, ascending, stable; an empty field leaves the list's order.
    void sortByField(const QString& field);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    int sourceRow(int viewRow) const; // 0-based row of the list
    int viewRow(int sourceRow) const; // -1 when filtered out
    const QString& sortField() const { return m_sortField; }
    void setCaption(int column, const QString& caption);

private:
    void rebuild();

    PickerPage m_page;
    TMSQuery* m_list = nullptr;
    QVector<PickerColumn> m_columns;
    QVector<int> m_fieldIndex; // per column: index in the list's columns or -1
    QVector<int> m_rows;
    QString m_filterField, m_filterText, m_sortField;
};

class TFSearchKala : public QDialog
{
    Q_OBJECT
public:
    explicit TFSearchKala(QWidget* owner = nullptr);

    // The public fields of the calling contract.
    F_kind Factor_Kind = F_kind::FK_FO;
    TMSQuery* DsKala = nullptr;
    bool ShowWarehouseStock = true;

    // Showing: binds the kind's grid and applies the column rights; then activation.
    void FormShow();
    // Activation: page, property columns, first focus and the stored layout.
    void FormActivate();
    // Seeds the first typed character (step 5 of the calling sequence).
    void SeedFirstTyped(const QString& ch);

    // Handlers.
    void Choose();
    void Cancel() { done(2); }
    void SB_FilterClick();
    void SB_DelClick();
    void Ed_FilterChange();
    void ED_CodeFilterChange();
    void Edit1Change();
    void Edit2Change();
    void ClearWordFilterBox(QLineEdit* box); // Delete in a word-filter box
    void SortByCode();                       // Ctrl+1
    void SortByName();                       // Ctrl+2
    void HeaderClick(int column);
    void SaveLayout();                   // MenuItem1
    void NewKala();                      // F2
    void DeleteKala();                   // F3
    void EditKala();                     // F4
    bool RzRadioGroup1Change(int basis); // false when refused
    // The form-wide keys; true when the key was taken.
    bool handleKey(int key, Qt::KeyboardModifiers mods, QObject* target);

    // The condition the filter panel gives now.
    ItemListCondition filterCondition() const;
    QString layoutFile() const;

    std::optional<PickerPage> page() const { return m_page; }
    QTableView* gridOf(PickerPage page) const { return m_grids[size_t(page)]; }
    QTableView* activeGrid() const { return m_page ? gridOf(*m_page) : nullptr; }
    PickerModel* modelOf(PickerPage page) const { return m_models[size_t(page)]; }
    PickerModel* activeModel() const { return m_page ? modelOf(*m_page) : nullptr; }

    QStackedWidget* PageControl = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Ed_Filter = nullptr;
    QLineEdit* ED_CodeFilter = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* RzSizePanel1 = nullptr;
    QComboBox* CxGroup = nullptr;
    QComboBox* CxItem = nullptr;
    QComboBox* cxSazande = nullptr;
    QLineEdit* ED_Mojodi = nullptr;
    QRadioButton* RZ_B = nullptr;
    QRadioButton* Rz_E = nullptr;
    QRadioButton* Rz_S = nullptr;
    std::array<QRadioButton*, 3> RzRadioGroup1{};
    std::array<QComboBox*, 5> CoProp{};
    std::array<QLabel*, 5> LProp{};
    QPushButton* dxButton3 = nullptr; // cancel
    QString Filter_Cel = QStringLiteral("K.K_Name1");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildUi();
    void fillLookups();
    void focusGrid();
    void syncCurrentRow();
    void selectSourceRow(int sourceRow);
    void reopenList();
    void setPanelOpen(bool open);
    void dropDown(QComboBox* box);
    void setCompare(QRadioButton* button);
    void applyPropertyColumns();
    // Goods maintenance: the code of the list's current row (empty on an empty list), and what follows a
    // change of one item: its rows of the shared lists refreshed, the grids rebuilt with their word
    // filters and order, and the current row on the item when it is still listed.
    QString currentKalaCode() const;
    void afterKalaChanged(const QString& code);

    std::optional<PickerPage> m_page;
    std::array<QTableView*, kPickerPageCount> m_grids{};
    std::array<PickerModel*, kPickerPageCount> m_models{};
    QButtonGroup* m_basisGroup = nullptr;
    QRadioButton* m_compare = nullptr;
    int m_basis = 0;
};

// The picker while it is shown (the goods entry dialog is owned by it); null otherwise.
inline TFSearchKala* FSearchKala = nullptr;

// Publishes the picker as GoodsPickerHook.
void registerSearchKala();

} // namespace goods
