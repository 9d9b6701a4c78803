#pragma once

// Bank reconciliation, the working form (TFBankVerify): the user picks a bank, lists its lines (every line,
// the unreconciled or the reconciled ones, narrowed by a range filter), gives lines the new state "to be
// reconciled" through the line dialog (or all the listed ones at once), and finalises the temporary
// operation into a numbered one. The temporary header and its lines are removed when the form goes.

#include "server/engine/Connection.h"
#include "server/engine/ResultSet.h"

#include <QAbstractTableModel>
#include <QVector>
#include <QWidget>

class AmountEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TMSConnection;

namespace gridkit
{
class GridFilterRow;
}

namespace finreports
{

// The new state of a listed row (the grid's column only).
enum class BankLineState : int { None = 0, Reconcile = 1, NoChange = 2 };

// The listed lines with their new state; only the new-state column may be edited, and an edit is handed
// to the form as a request (the form records it and then sets the state).
class BankVerifyRows : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        int band; // 0 reconciliation, 1 the system's lines, 2 the bank's
    };
    static const QVector<Column>& columns();

    explicit BankVerifyRows(QObject* parent = nullptr);

    void setRows(engine::ResultSet rows);
    const engine::ResultSet& rows() const { return m_rows; }
    QVariant value(int row, const QString& field) const;
    BankLineState state(int row) const { return m_states.value(row); }
    void setState(int row, BankLineState state);
    void setStateEditable(bool editable) { m_stateEditable = editable; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void stateRequested(int row, int state);

private:
    engine::ResultSet m_rows;
    QVector<int> m_index; // result column of each shown column
    QVector<BankLineState> m_states;
    bool m_stateEditable = true;
};

class TFBankVerify : public QWidget
{
    Q_OBJECT
public:
    enum DisplayMode { AllLines = 0, Unreconciled = 1, Reconciled = 2 };

    explicit TFBankVerify(TMSConnection* connection, QWidget* owner = nullptr);
    ~TFBankVerify() override;

    QComboBox* LookupAccCode = nullptr; // the bank
    QLineEdit* EdAccCode = nullptr;     // "شماره حساب بانک :"
    QLineEdit* EdMandeh = nullptr;      // "مانده  :"
    QLabel* LbTmpNumber = nullptr;      // the temporary number beside "شماره :"
    QComboBox* R_MOGH = nullptr;        // the display mode
    QLineEdit* cxMaskEdit1 = nullptr;   // from
    QLineEdit* cxMaskEdit2 = nullptr;   // to
    QCheckBox* R_TYPE_Deposit = nullptr;
    QCheckBox* R_TYPE_Withdrawal = nullptr;
    AmountEdit* EdPrice = nullptr;
    QLineEdit* EdNoteFilter = nullptr; // the filter's text, captioned "شماره :"
    QToolButton* BtnFilter = nullptr;
    QToolButton* BtnClearFilter = nullptr;
    QPushButton* BtnRun = nullptr; // "اجراي محدوده" F5
    QTableView* TvVirifyBank = nullptr;
    QLabel* Band0 = nullptr;
    QLabel* Band1 = nullptr;
    QLabel* Band2 = nullptr;
    QLineEdit* EdSearch = nullptr; // "جستجو در شرح :"
    QToolButton* BtnSearch = nullptr;
    QLabel* LbItems = nullptr;           // "تعداد چکهاي انتخاي شده :"
    QLabel* LbPrice = nullptr;           // "مبلغ چکهاي انتخاب شده :"
    QLineEdit* cxMaskEdit3 = nullptr;    // "تاريخ رفع مغايرت :"
    QLineEdit* EdDesc = nullptr;         // "توضيحات :"
    QPushButton* BtnMarkAll = nullptr;   // F4
    QPushButton* BtnUnmarkAll = nullptr; // F3
    QPushButton* BtnFinalise = nullptr;  // Ctrl+S
    QPushButton* BtnReturn = nullptr;    // Esc

    BankVerifyRows& rows() const { return *m_rows; }
    int ID_TmsVB() const { return m_tmpId; }
    int itemsSelected() const { return m_items; }
    qint64 priceSelected() const { return m_price; } // ten-thousandths

    // The banks of the picker (Acc_Code, Acc_Name, BMandeh), the user's visible ones.
    void loadBanks();
    // Chooses the bank of this account code (none for an empty code) and lists its lines.
    void chooseBank(const QString& accCode);
    // F5: the bank's lines with the display mode's condition only.
    void RunList();
    // The range panel's filter and its clearing.
    void RunFilter();
    void ClearFilter();
    // A change of the display mode as the user makes it; false when it was kept.
    bool setDisplayMode(DisplayMode mode);
    // The user's change of a row's new state.
    void setNewState(int row, BankLineState state);
    void MarkAll();
    void UnmarkAll();
    void SearchNext();
    void Finalise();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void NewTmpVBHeader();
    void RefreshTmpVBTotals();
    bool SaveTmpVBLine(qint64 autoId, const QString& bankDate, const QString& bankDesc,
                       const QString& bankNumber, const QString& note);
    void RemoveTmpVBLine(qint64 autoId);
    bool CheckVerifyDate();
    bool CheckFilterInput();
    void applyMode(DisplayMode mode);
    void listLines(bool withFilter);
    void dropTmpHeader();
    bool hasBank() const;
    void askForBank();
    QString bankCode() const;
    engine::Params listedRows() const;

    TMSConnection* m_connection;
    BankVerifyRows* m_rows = nullptr;
    gridkit::GridFilterRow* m_filterRow = nullptr;
    int m_tmpId = 0;
    int m_items = 0;
    qint64 m_price = 0;
    DisplayMode m_mode = Unreconciled;
    engine::Params m_listChoice; // the last listing's parameters
};

} // namespace finreports
