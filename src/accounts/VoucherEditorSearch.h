#pragma once

// The search inside a voucher's lines that the voucher editors share: the search box, the choice of where
// a search starts, and the absolute (F7) and relative (F8) search over the lines grid.

#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QRadioButton;
class QTableView;

namespace accounts
{

enum class LineSearchKind : quint8 { Absolute, Relative };

// The texts of one line the search reads, in the order Acc_Code, Acc_Name, NOTE, BEDEH, BESTAN (amounts
// as plain number texts).
using LineSearchTexts = QStringList;

// Absolute: one of the texts equals the trimmed search text, letters without regard to case. Relative: the
// untrimmed text occurs, case counting, in the texts joined with a blank after each.
bool lineMatches(LineSearchKind kind, const LineSearchTexts& texts, const QString& searched);

// The grid's column keys the search reads.
QStringList lineSearchKeys();

// EdSearch and cxRadioGroup1 of an editor, bound to its lines grid. The grid's columns are found by their
// keys (gridkit::setColumnKeys); amount cells may hold Currency values, read as plain number texts.
class VoucherLineSearch : public QWidget
{
    Q_OBJECT
public:
    explicit VoucherLineSearch(QTableView* grid, QWidget* parent = nullptr);

    // Runs one search; true when a line was found (it is then current and its matching cell selected).
    bool search(LineSearchKind kind);

    QLineEdit* EdSearch = nullptr;
    QRadioButton* FromStart = nullptr;   // "از اول سند" (item 0)
    QRadioButton* FromCurrent = nullptr; // "از محل فعلي" (item 1)
    bool FindVlaueInRecord = false;

    static QString NotFoundText();

private:
    LineSearchTexts rowTexts(int row) const;
    void FindValueInFields(int row, const QString& trimmed);
    QTableView* m_grid;
};

} // namespace accounts
