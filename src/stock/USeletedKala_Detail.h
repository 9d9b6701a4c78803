#pragma once

// TFSeletedKala_Detail: shows, read-only, the models with their colours, the batches or the serial
// numbers chosen for one line of a temporary document, an issued note or the opening stock; or the five
// property values of one item. The caller fills the header labels, sets SKD_FormKind and calls one show
// operation; a kind the operation does not serve leaves the properties page with every pair hidden.

#include "core/ui/LineDetailsViewer.h"
#include "server/engine/Connection.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTreeWidget;

namespace stock
{

class StockGrid;

class TFSeletedKala_Detail : public QDialog
{
    Q_OBJECT
public:
    explicit TFSeletedKala_Detail(QWidget* parent = nullptr);

    LineDetailsKind SKD_FormKind = LineDetailsKind::TmpModel;

    void ShowKalaDetail(double KalaRowId, qint64 HeaderId);
    void ShowKalaDetail_BYM(const QString& KalaCode, double KalaRowId);
    void ShowKalaPropertise(const QString& KalaCode);

    QLabel* LbKalaName = nullptr;
    QLabel* LbAnbarName = nullptr;
    QLabel* LbKalaQty = nullptr;
    QLabel* Label1 = nullptr;
    QStackedWidget* Pages = nullptr;
    QWidget* TbModel = nullptr;
    QWidget* TbExp = nullptr;
    QWidget* TbSerial = nullptr;
    QWidget* TbDetail = nullptr;
    QTreeWidget* ModelTree = nullptr; // models, their colours beneath
    StockGrid* ExpGrid = nullptr;
    StockGrid* SerialGrid = nullptr;
    QLabel* LProp[5] = {};
    QLineEdit* TProp[5] = {};
    QPushButton* BtnBack = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showModels(const QString& modelSql, const QString& colourSql, const engine::Params& p);
};

// Shows the viewer for a request, as the hook does.
void showLineDetails(const LineDetailsRequest& request);

} // namespace stock
