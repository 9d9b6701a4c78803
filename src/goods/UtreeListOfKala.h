#pragma once

// TFtreeListOfKala: the warehouse and goods tree picker behind KalaTreePickerHook. Page "ANBAR" chooses a
// warehouse; the goods pages list TreeListOfKala's rows for it (every warehouse the user may see when the
// code is empty): "KALA_ONLY" a flat list, "KALA_MODEL", "KALA_EXP" and "KALA_SERIAL" the item's tree of
// models and colours, expiry batches or serials.

#include "core/ui/KalaTreePicker.h"
#include "server/engine/ResultSet.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTreeWidget;

namespace gridkit
{
class PickerRows;
}

namespace goods
{

class GoodsGrid;

class TFtreeListOfKala : public QDialog
{
    Q_OBJECT
public:
    explicit TFtreeListOfKala(QWidget* parent = nullptr);

    TShowFormType ShowFormType;
    QString ACode;
    QString DefKalaCode;
    QString DefKalaName;

    // Shows the page by name ("ANBAR", "KALA_ONLY", "KALA_MODEL", "KALA_EXP", "KALA_SERIAL"; any case).
    void showPage(const QString& name);
    QString currentPage() const;
    // Prepares the page and shows the picker modally; 1 chosen, 2 cancelled (also without showing, when
    // there is nothing to choose from or the kind is not available).
    int showModal(bool startOnAnbarPage);
    // The choice as the result functions read it.
    KalaTreeChoice choice() const;

    // Loads the goods of the kind for the warehouse (empty: every warehouse); false when the kind is not
    // available (the user has been told).
    bool loadGoods(const QString& aCode, const QString& aName);
    // Page "ANBAR": the current warehouse; its goods page or the message of an empty warehouse.
    void ChooseAnbarClick();
    // A goods page: closes with 1 on a valid node, or says why not.
    void ChooseKalaClick();
    void BackToAnbarClick();
    // The search boxes of the goods pages.
    void codeSearchChanged(const QString& text);
    void nameSearchChanged(const QString& text);
    void setActiveOnly(bool activeOnly);

    QStackedWidget* Pages = nullptr;
    GoodsGrid* AnbarGrid = nullptr;
    QLineEdit* EdAnbarCode = nullptr;
    QLineEdit* EdAnbarName = nullptr;
    QTableView* KalaGrid = nullptr;
    gridkit::PickerRows* KalaRows = nullptr;
    QTreeWidget* KalaTree = nullptr;
    QLineEdit* EdKalaCode = nullptr;
    QLineEdit* EdKalaName = nullptr;
    QLabel* LbACode = nullptr;
    QLabel* LbAName = nullptr;
    QButtonGroup* RgActive = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString goodsPageName() const;
    bool treeKind() const;
    void loadAnbars();
    void fillTree();
    void positionTree();
    // The current node's row, with its parent's and grandparent's names.
    QVariantMap currentNode(QString* parentName, QString* grandParentName) const;
    engine::ResultSet m_goods;
    QString m_aName;
};

} // namespace goods
