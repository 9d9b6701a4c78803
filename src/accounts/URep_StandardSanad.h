#pragma once

#include "core/ui/GridExport.h"

#include <QWidget>

class QPushButton;
class QTableWidget;
class QToolButton;
class TMSConnection;

// The standard-layout rows of vouchers the user chooses: the chosen list (A_Num, M_Num per row, a voucher
// chosen twice listed twice) is passed as one table to Rep_Standard_Sanad;1, whose rows are shown,
// previewed for printing and exported.
class TFRep_StandardSanad : public QWidget
{
    Q_OBJECT
public:
    explicit TFRep_StandardSanad(TMSConnection* connection, QWidget* owner = nullptr);

    struct Chosen {
        int idsanad; // A_Num
        int Nusanad; // M_Num
    };
    const QList<Chosen>& chosen() const { return m_chosen; }

    void AddSanad(); // F2
    void DelSanad(); // F3: the current chosen row
    bool Compute();  // F5; false when the call failed (told)
    void Print();    // Ctrl+P: the preview of the result grid
    bool ExportResult(gridkit::GridExportFormat format);
    // The voucher finder's multiple choice, "M_Num,A_Num#" per voucher, appended to the list.
    void AppendSelected(const QString& selected);

    static QString ClearQuestionText();
    static QString DeleteQuestionText();

    QTableWidget* grdSelectSanad = nullptr;
    QTableWidget* cxGridDBTableView1 = nullptr; // result rows
    QPushButton* btnAddSanad = nullptr;
    QPushButton* btnDelSanad = nullptr;
    QPushButton* dxButton1 = nullptr; // compute
    QPushButton* dxButton2 = nullptr; // close
    QToolButton* BitBtn4 = nullptr;   // print, with the exports

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showChosen();
    TMSConnection* m_connection;
    QList<Chosen> m_chosen;
    bool m_formShown = false;
};
