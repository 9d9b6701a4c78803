#pragma once

// The one membership form of parties: a list of containers (marketing sections, customer regions), the
// parties outside the current container and those inside it, with add, add all, remove and remove all.
// Each change is one procedure call over the whole list of parties (one transaction, only parties the
// user may see), so a failure changes nothing and 20,000 parties move in one statement per 500.

#include "core/data/ServerCall.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QPushButton;
class QTableView;

namespace gridkit
{
class PickerRows;
}

namespace parties
{

// What a membership form is about; TFGuy_TGroup and TFAssignRegionToGuys fill one each.
struct MembershipKind {
    QString caption;
    QString containerIdField;   // "GG_Id" / "GR_Id": the id column of the container list
    QString containerNameField; // "GG_Name" / "GR_Name"
    QString containerParam;     // the procedures' parameter naming the container
    std::vector<std::pair<QString, QString>> containerColumns; // caption, field
    // The containers; the name filter (bound as :Name, in a LIKE pattern) is added by the form.
    QString containerSql;
    QString containerNameCondition; // " WHERE ... LIKE '%' || :Name || '%'" or " AND ..."
    QString containerOrder;         // " ORDER BY ..."
    // Parties outside / inside the container bound as :Container; the form adds the visibility condition
    // over G.Guy_Code and the order.
    QString outsideSql, insideSql;
    QString addProcedure, removeProcedure;
    Refusals<> addRefusals, removeRefusals;
    QString codeLabel, nameLabel, searchCaption, outsideCaption, insideCaption;
    QString addedMany, addedOne, addedAll, removedOne, removedAll; // an empty text shows nothing
    QString codeNotFound, nameNotFound;
};

class TFMembership : public QDialog
{
    Q_OBJECT
public:
    TFMembership(MembershipKind kind, QWidget* parent = nullptr);

    // The current container's id; 0 when none.
    qint64 Selected_GID = 0;

    void readContainers();
    // Both party lists read again for the current container (the buttons' enabled rules follow).
    void readParties();
    bool locateContainer(qint64 id);

    // The commands; each changes nothing and answers false when the call failed or was refused.
    bool addClick();
    bool addAllClick();
    bool removeClick();
    bool removeAllClick();
    // Section/region search and filter.
    bool findByCode();
    bool findByName(bool enter);
    void filterContainers();
    void removeFilter();
    void partySearch(const QString& text);

    // The party codes shown in a list.
    QStringList outsideCodes() const;
    QStringList insideCodes() const;
    void selectOutside(const QStringList& codes);

    QLineEdit *EdCode = nullptr, *EdName = nullptr, *EdSearch = nullptr;
    QTableView *GridContainers = nullptr, *GridOutside = nullptr, *GridInside = nullptr;
    gridkit::PickerRows *MsContainers = nullptr, *MsOutside = nullptr, *MsInside = nullptr;
    QPushButton *BtnAdd = nullptr, *BtnAddAll = nullptr, *BtnRemove = nullptr, *BtnRemoveAll = nullptr,
                *BtnFilter = nullptr, *BtnRemoveFilter = nullptr, *BtnBack = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void containerChanged();
    void updateButtons();
    bool change(const QString& procedure, const Refusals<>& refusals, const QStringList& codes);

    MembershipKind m_kind;
    QString FilterStr;
    bool m_shownOnce = false;
};

} // namespace parties
