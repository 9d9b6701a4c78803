#pragma once

// The region picker: every region as a tree under its parent, with its full name, a code search, a name
// search as the text is typed and a contained-text search by F6 that walks on to the next match. The
// opener shows it modally and, on 1, reads the chosen region.

#include "server/engine/ResultSet.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace parties
{

class TFFindRegion : public QDialog
{
    Q_OBJECT
public:
    explicit TFFindRegion(QWidget* parent = nullptr);

    // The current region's columns (the opener reads GR_Id and GR_Name, trimmed).
    qint64 chosenId() const;
    QString chosenName() const;
    QString chosenFullName() const;
    bool locateRegion(qint64 id);
    int regionCount() const { return int(m_order.size()); }

    void readRegions();
    void codeSearchChanged(const QString& text);
    void nameSearchChanged(const QString& text);
    // F6: the next region after the current one whose name contains the name box's text.
    void findNext();
    void confirmClick();

    QLineEdit* EdCode = nullptr;
    QLineEdit* EdName = nullptr;
    QTreeWidget* Tree = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int currentPosition() const;
    void setCurrent(int position);

    engine::ResultSet m_rows;
    QVector<QTreeWidgetItem*> m_order; // the tree's regions from top to bottom
    bool m_newSearch = true;
};

// Registers the picker by class name and the operation "FindRegion": no arguments; answers
// {"chosen": bool, "GR_Id": integer, "GR_Name": text, "FullName": text}.
void registerRegionPicker();

} // namespace parties
