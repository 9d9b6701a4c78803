#pragma once

// The floating account picker of the accounting reports ("انتخاب حساب"): the accounts of one level the
// user may see (below the top level, the children of the code chosen a level up), or the accounts of every
// level, narrowed by the name and code boxes, chosen with Enter or a double click and left with Esc.

#include <QFrame>

class QLineEdit;
class QTableView;
class TMSConnection;

namespace gridkit
{
class PickerRows;
}

namespace finreports
{

class AccountPanel : public QFrame
{
    Q_OBJECT
public:
    AccountPanel(TMSConnection* connection, const QString& userCode, QWidget* parent);

    // Rebuilds the list of `level` (children of `parentCode` below level 1, every account of the level when
    // it is empty), positions it on `currentCode`,
    // clears both boxes, shows the panel in front and focuses the name box. `order` is the list's ORDER BY
    // (program text).
    void open(int level, const QString& parentCode, const QString& currentCode,
              const QString& order = QStringLiteral("A.Acc_Code"));
    int level() const { return m_level; }
    // The account book's list: every account the user may see, of every level, in code order, with its
    // parent's name and its level's name; the list is not positioned and both boxes are cleared.
    void openEveryLevel();
    // The row's level of "سطح": "گروه", "کــل", "معين", "تفصيل".
    static QString levelName(int level);

    // Chooses the current row; an empty list answers level 0.
    void select();
    void back();

    QLineEdit* SEdit2 = nullptr; // the name box
    QLineEdit* SEdit3 = nullptr; // the code box
    QTableView* List = nullptr;
    gridkit::PickerRows* rows() const { return m_rows; }

signals:
    void accountChosen(const QString& code, const QString& name, int level);
    void closedWithoutChoice();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMSConnection* m_connection;
    QString m_userCode;
    gridkit::PickerRows* m_rows;
    int m_level = 0;
};

// The panel's colour by level, so the user sees which level he is picking.
QColor accountPanelColour(int level);

} // namespace finreports
