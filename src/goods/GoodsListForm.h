#pragma once

#include "GoodsCommon.h"

#include <QDialog>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace goods
{

// The frame of the master-data lists: filter boxes over a read-only grid, a button row, the keys F2 new,
// F3 delete, F4 edit and Esc close, and the export menu.
class GoodsListForm : public QDialog
{
    Q_OBJECT
public:
    virtual void NewClick() = 0;
    virtual void DeleteClick() = 0;
    virtual void EditClick() = 0;
    virtual void refreshList() = 0;

    GoodsGrid* Grid = nullptr;

    // The export menu's items: "Excel", "Html", "Text", "Xml".
    void exportClick(const QString& kind);

protected:
    GoodsListForm(QWidget* parent, const QString& objectName, const QString& caption);

    // A filter box over a field: each change filters the grid (an empty text removes the filter), Enter
    // and Down focus the grid, Delete empties the box.
    QLineEdit* addFilterBox(const QString& name, const QString& caption, const QString& field, int maxLength);
    // The button row: new, delete, edit, print (no action), export, back.
    void addButtons(const QString& newCaption, const QString& deleteCaption, const QString& editCaption,
                    const QString& printCaption, const QString& backCaption);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString m_exportFileName;

private:
    QVBoxLayout* m_layout = nullptr;
    QHBoxLayout* m_filters = nullptr;
};

} // namespace goods
