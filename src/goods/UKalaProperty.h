#pragma once

#include "GoodsCommon.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace goods
{

enum TKalaPropertyType { KPT1 = 1, KPT2, KPT3, KPT4, KPT5 };

// The values of one of the five goods properties (Kala_Prop1 ... Kala_Prop5): search, add, rename,
// delete, and pick one. The opener sets KalaProperty_Type, calls FormShow() and shows it; on OK the
// chosen value's key is SelectedKey.
class TFKalaProperty : public QDialog
{
    Q_OBJECT
public:
    explicit TFKalaProperty(QWidget* parent = nullptr);

    TKalaPropertyType KalaProperty_Type = KPT1;
    QVariant SelectedKey;

    // Opens the property's table and takes its caption; run before showing.
    void FormShow();
    int showModal();
    void refreshList();

    void searchChanged(const QString& text);
    void ChooseClick();
    void NewClick();    // F2, Insert
    void EditClick();   // F4
    void DeleteClick(); // F3, Delete
    void PanelOkClick();
    void PanelCancelClick();

    QString tableName() const;
    QString keyField() const;
    QString propertyCaption() const;

    QLineEdit* EdSearch = nullptr;
    GoodsGrid* Grid = nullptr;
    QGroupBox* Panel = nullptr;
    QLineEdit* EdName = nullptr;

protected:
    // Escape closes the open panel first, the form after.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_renaming = false;
    QVariant m_editKey;
};

} // namespace goods
