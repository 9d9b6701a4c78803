#pragma once

// The chart-of-accounts guide: the accounts the user may see, of every level or of one level alone or
// with the levels above it, to read, print and export. A modal window opened from the main form.

#include "core/ui/GridExport.h"
#include "server/engine/ResultSet.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class TMSConnection;

class TFHesabGuide : public QDialog
{
    Q_OBJECT
public:
    // `userCode`: the user whose Vi_Acc list decides which accounts are listed.
    TFHesabGuide(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);

    // Level index: 0 every level, 1 group, 2 general, 3 subsidiary, 4 detail. Scope: 0 with the levels
    // above, 1 this level only.
    void setSelection(int levelIndex, int scopeIndex);
    // Rebuilds the list from the two choices.
    void RefreshList();
    void Print();
    bool ExportList(gridkit::GridExportFormat format);

    // The description of the selection the printed report carries in its memo "memo9".
    static QString selectionText(int levelIndex, int scopeIndex);

    QComboBox* ComboBox1 = nullptr;
    QRadioButton* WithUpperLevels = nullptr; // " انتخاب سطح ": "با سطوح بالاتر"
    QRadioButton* OnlyThisLevel = nullptr;   // "فقط اين سطح"
    QTableWidget* cxGrid1DBTableView1 = nullptr;
    QToolButton* BtnPrint = nullptr;
    QPushButton* BtnBack = nullptr;

private:
    int scopeIndex() const;
    QString levelCondition() const;

    TMSConnection* m_connection;
    QString m_userCode;
    engine::ResultSet m_list; // the listed accounts, names as stored
};
