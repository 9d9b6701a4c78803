#pragma once

// The shared-code picker: the existing party, employee or shareholder a new person is made from, so
// that the two share their detail accounts under the headings they have in common.

#include "server/engine/ResultSet.h"

#include <QDialog>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace parties
{

// The operation the entry dialogs open the picker through.
//   args[0]: the kinds to list, comma separated, of "GUYS", "PERSONNEL", "SAHAM";
//   answer: QVariantMap {"Kind", "Code", "Name", "Mobile", "Tel", "Addr", "NCode", "SalaryRate"
//           (Currency)} of the picked row, or an invalid variant when the user cancelled.
inline const QString kPickSharedPersonOperation = QStringLiteral("PickSharedPerson");

class TFPGS_Code : public QDialog
{
    Q_OBJECT
public:
    enum Level { Saham = 0, Guys = 1, Personnel = 2 };

    explicit TFPGS_Code(QWidget* parent = nullptr);

    void setLevelVisible(Level level, bool visible);
    // The steps of showing: the visible levels' rows read, the texts built from the hidden level.
    void prepare();
    // "تاييد", a double click or Enter on a row: takes the current level's row.
    void choose();
    // The name search: the first row whose name begins with the text (letter case respected).
    void searchName(const QString& text);
    Level currentLevel() const;
    // The picked row in the answer's names.
    QVariantMap pickedRow() const;

    QString PGS_Kind;
    QString PGS_Code;
    engine::ResultSet Ms_Saham, Ms_Guys, Ms_Personnel;

    QTabWidget* Levels = nullptr;
    QTableWidget *G1L_Saham = nullptr, *G1L_Guys = nullptr, *G1L_Personnel = nullptr;
    QLabel* LabelExplain = nullptr;
    QLineEdit* EdSearch = nullptr;
    QPushButton *dxButton2 = nullptr, *dxButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTableWidget* grid(Level level) const;
    const engine::ResultSet& rowsOf(Level level) const;
    int m_pickedRow = -1;
    bool m_prepared = false;
};

void registerSharedCodePicker();

} // namespace parties
