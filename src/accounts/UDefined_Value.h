#pragma once

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;
class TMSConnection;
class TMSQuery;

namespace gridkit
{
class PickerRows;
}

// The kinds of user-defined values, in the order of their numbers (DFT_Article is 22).
enum TDefined_Value_Type {
    DFT_Bank,
    DFT_City,
    DFT_Hazineh,
    DFT_Daramad,
    DFT_GVajhBeSandogh,
    DFT_PVajhAzSandogh,
    DFT_Kh_Khadamat,
    DFT_Fo_Khadamat,
    DFT_Kh_Factor,
    DFT_Fo_Factor,
    DFT_BFo_Factor,
    DFT_BKh_Factor,
    DFT_Reminder,
    DFT_GVajhResid,
    DFT_PVajhResid,
    DFT_R_Anbar,
    DFT_H_Anbar,
    DFT_E_Anbar,
    DFT_BankSanad,
    DFT_M_Kala,
    DFT_K_Kala,
    DFT_Z_Kala,
    DFT_Article,
    DFT_FKH_Khadamat,
    DFT_FFo_Khadamat,
    DFT_Guys_Asnaf,
    DFT_FutureCommiment,
    DFT_ReasonOfReturn,
};
inline constexpr int kDefinedValueTypeCount = 28;

// One kind: the stored pair and the texts of its picker.
struct DefinedValueKind {
    TDefined_Value_Type type;
    int Kind;
    int Typ;
    const char* caption;  // window caption
    const char* adding;   // edit panel heading when adding
    const char* renaming; // edit panel heading when renaming
};
const DefinedValueKind& DefinedValueKindOf(TDefined_Value_Type type);

// The picker over the values of one kind: search, choose, add, rename, delete. The chosen value's text
// goes back into the opener's box.
//
// Opening: construct, set Defined_Value_Type, optionally put the opener's text into cxTextEdit1 (the
// list opens filtered by it), ShowModal(); on MrOk GetSelectedNote() is the chosen text.
class TFDefined_Value : public QDialog
{
    Q_OBJECT
public:
    enum TActionType { NoneAction, NewValue, EditValue };

    explicit TFDefined_Value(TMSConnection* connection, QWidget* owner = nullptr);
    ~TFDefined_Value() override;

    TDefined_Value_Type Defined_Value_Type = DFT_Bank;
    // While false (the year is closed) nothing is added, renamed or deleted. Taken from the year
    // connection's flag at construction.
    bool YearIsEditable = true;

    int ShowModal();
    // The showing: caption and pair from the kind, the search applied, the focus in the search box.
    void FormShow();

    // The Note of the current row; empty when the list shows no row.
    QString GetSelectedNote() const;

    // Handlers.
    void ApplySearch();    // every change of the search box, and F6
    bool btnSetClick();    // choose; true when the picker closed with OK
    void btnAddClick();    // F2
    void btnEditClick();   // F4
    void BtnDelClick();    // F3
    void dxButton3Click(); // confirm the edit panel
    void dxButton2Click(); // close the edit panel

    TActionType ActionType() const { return m_actionType; }
    bool editPanelShown() const;
    int visibleRowCount() const;
    void setCurrentRow(int row); // 0-based, among the rows shown

    QLineEdit* cxTextEdit1 = nullptr; // search box
    QTableView* Grid1 = nullptr;
    QWidget* Panel3 = nullptr;        // edit panel
    QLabel* Label2 = nullptr;         // its heading
    QLineEdit* cxTextEdit2 = nullptr; // name box
    QPushButton* btnSet = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* BtnDel = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* dxButton3 = nullptr;
    QPushButton* dxButton2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reread();
    void showEditPanel(bool shown);
    bool refuseWhenClosed();
    void refreshSharedDataset();
    bool currentIsReadOnly() const;
    bool containsId(qint64 id) const;
    QVariant currentId() const;
    void selectId(const QVariant& id);

    TMSConnection* m_connection;
    TMSQuery* m_query = nullptr; // MsDefValue
    std::vector<QWidget*> m_mainControls;
    gridkit::PickerRows* m_model = nullptr;
    TActionType m_actionType = NoneAction;
    qint64 m_selectedNum = -1; // ID of the value being renamed or deleted
    QString m_filterStr;
    bool m_showing = false;
};
