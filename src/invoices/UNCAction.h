#pragma once

// Unfinished temporary documents: the temporary invoices of every user and kind (for the invoice form) or
// the temporary money vouchers of one party and type (for the receipt and payment forms), with their
// lines; choosing one answers its id, and one can be thrown away. A temporary invoice that another
// workstation still holds open is listed but neither chosen nor deleted.

#include "core/ui/UnfinishedDocuments.h"
#include "server/engine/ResultSet.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

class TFNCAction : public QDialog
{
    Q_OBJECT
public:
    explicit TFNCAction(QWidget* owner = nullptr);

    // Sets the kind with its caption, title and page, then opens both lists.
    void SetTypeNCA(UnfinishedKind kind);
    void RefreshLists();

    void ChooseClick(); // "تائید", double-click
    void DeleteClick(); // "حذف", F3

    UnfinishedKind TypeNCA = UnfinishedKind::NCA_Factor;
    qint64 Action_Id = 0;
    QString Taraf_AccCode;
    int TVajh = 0;

    int ListedCount() const;
    int DetailCount() const;
    bool LocateDocument(qint64 id);

    QLabel* LbTitle = nullptr;
    QStackedWidget* Pages = nullptr;
    QTreeWidget* GridFactor = nullptr;
    QTreeWidget* GridFactorLines = nullptr;
    QTreeWidget* GridResid = nullptr;
    QTreeWidget* GridResidLines = nullptr;
    QLabel* LbTotPrice = nullptr;
    QLabel* LbNote = nullptr;
    QLabel* LbTDesc = nullptr;
    QLabel* LbItems = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidget* masterGrid() const;
    int currentRow() const; // index into m_headers; -1 without one
    qint64 currentId() const;
    void readDetails();
    // Deletes the current document after the question (asked unless `confirmed`).
    void deleteCurrent(bool confirmed);
    bool vouchersExist() const;

    engine::ResultSet m_headers;
    engine::ResultSet m_lines;
};

inline TFNCAction* FNCAction = nullptr;
