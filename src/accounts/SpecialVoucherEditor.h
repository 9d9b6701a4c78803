#pragma once

// What the opening-voucher editor (TFSEftetahieh) and the grade-2 voucher editor (TFSanadGrade2) share on
// top of the voucher editors' common pieces: the lines grid with its model, filter row, footer, search and
// path labels, the quick-entry panel, the balance display, the closed-year rule and the refusal tables of
// the line procedures they call. Lines change only through the server's line procedures, which answer the
// keys of what they wrote.

#include "VoucherEditorCommon.h"
#include "VoucherEditorGrid.h"
#include "VoucherEditorPanel.h"
#include "VoucherEditorSearch.h"

#include "base/Currency.h"
#include "core/data/ServerCall.h"
#include "server/accounts/ChartOfAccounts.h"
#include "server/engine/ResultSet.h"

#include <QAbstractTableModel>

class AmountEdit;
class QLabel;
class QTabWidget;
class QPushButton;
class QTableView;
class TMSConnection;

namespace gridkit
{
class GridFilterRow;
class GridFooter;
} // namespace gridkit

namespace accounts
{

// The lines of one voucher with the columns a form names (key, caption). Amount cells give their Currency
// at EditRole and gridkit::MoneyRole, debit in maroon and credit in navy.
class VoucherLinesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    VoucherLinesModel(QVector<std::pair<QString, QString>> columns, QObject* parent = nullptr);

    void setRows(engine::ResultSet rows);
    QVariant value(int row, const QString& field) const; // null outside the rows
    int rowOfId(qint64 id) const;                        // -1 when absent
    const QVector<std::pair<QString, QString>>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<std::pair<QString, QString>> m_columns;
    engine::ResultSet m_rows;
};

// True while the active year takes no change: it is not the active year, or it was closed (the next year
// exists and the balances were carried into it). The editors are read-only then however they were opened.
bool voucherYearIsReadOnly();

// The refusals of the line procedures as the two editors show them: N_Sanad_Record(2) and the capital
// pair, D_Sanad_Record(2), Edit_Sanad_Record(2).
const Refusals<>& newLineRefusals();
const Refusals<>& deleteLineRefusals();
const Refusals<>& editLineRefusals();
// Sodore_Sanad(2): success is Finalised; `criticalText` is the form's own wording of the critical error.
Refusals<> finaliseRefusals(const QString& criticalText);

// The editors' section bar over the lines: a flat button per caption into `sections`, out of the tab order,
// each calling `click` with its place.
QWidget* newVoucherSectionBar(QWidget* owner, QPushButton** sections, const QList<const char*>& captions,
                              const std::function<void(int)>& click);

// The lines grid and the panels below it, built into a form by the form's own layout.
class VoucherLinesPane : public QObject
{
    Q_OBJECT
public:
    struct Setup {
        QString gridName; // "cxGrid1", "Grid1"
        QVector<std::pair<QString, QString>> columns;
        QStringList hiddenKeys;
        VoucherGridForm gridForm;
        QuickEntryParams entry;
    };
    VoucherLinesPane(QWidget& form, TMSConnection* connection, const QString& userCode, Setup setup);

    // Reads the lines of the voucher `aNum` with `statement` (parameter NuSanad, macro S_Order) and makes
    // the line `positionOnId` current (else the line that was, else the first).
    void refresh(const QString& statement, qint64 aNum, const QString& order, qint64 positionOnId = 0);
    int lineCount() const;
    QVariant currentLine(const QString& field) const;
    bool setCurrentLineId(qint64 id);
    void setCurrentRow(int viewRow);
    int currentRow() const;
    void showCurrentLinePath();
    void showBalance(Currency debit, Currency credit);
    void hideBalance();

    QTableView* grid = nullptr;
    VoucherLinesModel* lines = nullptr;
    gridkit::GridFilterRow* filterRow = nullptr;
    gridkit::GridFooter* footer = nullptr;
    VoucherLineSearch* search = nullptr;
    QTabWidget* pages = nullptr; // Tb_Detail (the quick-entry panel), Tb_Hesab (the account path)
    VoucherQuickEntry* quickEntry = nullptr;
    QLabel* LbGrohName = nullptr;
    QLabel* LbKollName = nullptr;
    QLabel* LbMoeinName = nullptr;
    QLabel* LbTafzilName = nullptr;
    AmountEdit* EdBedeh = nullptr;
    AmountEdit* EdBestan = nullptr;
    QLabel* Label8 = nullptr;
    AmountEdit* cxCurrencyEdit1 = nullptr;
    QLabel* cxLabel1 = nullptr;
    QLabel* cxLabel3 = nullptr;
    QLabel* cxLabel4 = nullptr;
    QWidget* totals = nullptr; // the totals and the balance display, for the form's layout
    VoucherGridForm gridForm;

private:
    TMSConnection* m_connection;
    QString m_userCode;
    server::accounts::LevelLengths m_lengths;
};

} // namespace accounts
