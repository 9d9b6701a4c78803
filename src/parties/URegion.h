#pragma once

// Customer regions: the tree of regions with their manager, visitor and interval, the region page of the
// distribution dialog for a new or changed region, the parties of regions, and the region lists printed.

#include "core/ui/FormActions.h"
#include "server/engine/ResultSet.h"

#include <QKeyCombination>
#include <QVector>
#include <QWidget>

class QAction;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace parties
{

class TFRegion;

using RegionActionRow = FormActionRow<TFRegion>;
const QVector<RegionActionRow>& regionActionTable();

// The debtors (listKind 0) or creditors (1) of a region, from the parties' grouped balances: party code,
// name, phone, address, debit, credit and the balance's amount. Only parties whose balance lies on that
// side are listed.
engine::ResultSet regionBalanceRows(qint64 regionId, int listKind);
// Every party of the region with its columns as the list of all customers prints them.
engine::ResultSet regionCustomerRows(qint64 regionId);

class TFRegion : public QWidget
{
    Q_OBJECT
public:
    explicit TFRegion(QWidget* parent = nullptr);

    bool runAction(const QString& name);
    void readRegions();
    bool locateRegion(qint64 id);
    qint64 currentId() const; // 0 when none
    QVariant currentValue(const QString& field) const;
    void searchChanged(const QString& text);
    int shownCount() const; // regions the search leaves shown

    void NewClick();
    void EditClick();
    void DeleteClick();
    void AssignClick();
    void DebtorsClick();
    void CreditorsClick();
    void CustomersClick();
    void SalesClick();
    void BackClick();

    QTreeWidget* cxDBTreeList1 = nullptr;
    QLineEdit *EdSearch = nullptr, *Ed_Name = nullptr, *Ed_FullName = nullptr, *Ed_Visitor = nullptr;
    QPushButton *BtnNew = nullptr, *BtnEdit = nullptr, *BtnDelete = nullptr, *BtnAssign = nullptr,
                *BtnBack = nullptr;
    QToolButton* BtnReports = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void currentChanged();
    void printBalanceList(int listKind);
    engine::ResultSet m_rows;
    QHash<QString, QAction*> m_actions;
};

// Registers "TFRegion", "TFAssignRegionToGuys", "TFGuy_TGroup", "TF_TGuyGroup" and the region dialog.
void registerRegionForms();

} // namespace parties
