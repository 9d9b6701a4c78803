#pragma once

// The list of the stored production and conversion documents: for the current one its order data, the
// products received with their cost, the materials issued and the cost and credit lines; a document is
// deleted through del_TabdilKala, opened in the production editor (through the registry) or its batch
// list printed ("ChapExp"). The item cards open it on a document (operation "TFView_ConvertUnit").

#include "core/ui/ReportRows.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace stock
{

class TFView_ConvertUnit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int FormType READ formType WRITE setFormType)

public:
    enum FType { FT_Tolid, FT_Tabdil };

    explicit TFView_ConvertUnit(QWidget* parent = nullptr);

    FType FormType = FT_Tolid;
    int formType() const { return FormType; }
    void setFormType(int type) { FormType = FType(type); }

    // Captions and pages by FormType, then the documents read.
    Q_INVOKABLE void FormInit();
    // Makes the document numbered `number` the current one; false when it is not listed.
    bool LocateDocument(qint64 number);

    void RefreshDocuments();
    void DeleteDocument();
    void EditDocument();
    void PrintDocument();

    // The kind word of the delete messages.
    QString kindWord() const;
    static QString deleteRefusalText(int code, const QString& kindWord);

    // Public for the tests.
    QLineEdit* EdFilter = nullptr;
    QTableView* ViewDocs = nullptr;
    QTableView* ViewProducts = nullptr;
    QTableView* ViewMaterials = nullptr;
    QTableView* ViewCosts = nullptr;
    QTableView* ViewCredits = nullptr;
    QTabWidget* Pages = nullptr;
    QLabel* LbOrderNum = nullptr;
    QLabel* LbOrderDate = nullptr;
    QLabel* LbOrderClient = nullptr;
    QLabel* LbOrderNote = nullptr;
    QLabel* LbTotalCost = nullptr;
    QLabel* LbUnitCost = nullptr;
    QLabel* LbMaterialsCost = nullptr;
    QLabel* LbProductionCost = nullptr;
    QLabel* LbCreditAccounts = nullptr;
    QLabel* LbRightPanel = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnEdit = nullptr;
    gridkit::ReportRows* Documents = nullptr;
    gridkit::ReportRows* Products = nullptr;
    gridkit::ReportRows* Materials = nullptr;
    gridkit::ReportRows* Costs = nullptr;
    gridkit::ReportRows* Credits = nullptr;

    // The document shown, or -1.
    int currentDocument() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyFilter();
    void documentChanged();
    void productChanged();

    engine::ResultSet m_allDocuments;
};

void registerProductionList();

} // namespace stock
