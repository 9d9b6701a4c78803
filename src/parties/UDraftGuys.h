#pragma once

// Proposed customers: TFDraftGuys lists this outlet's proposals to head office and adds new ones through
// TFDraftGuys_NE, which refuses a proposal whose name or mobile a party already has.

#include "server/engine/Connection.h"

#include <QDialog>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;

namespace gridkit
{
class PickerRows;
}

namespace parties
{

class TFDraftGuys_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFDraftGuys_NE(QWidget* parent = nullptr);

    bool CheckEntries();
    void confirmClick();
    // Esc: closes with 3, asking first when a name is typed.
    void reject() override;
    // [New_GuyDraft]'s parameters from the inputs (RefKind "OZ" and the outlet's code).
    engine::Params draftParams(const QString& outletCode) const;

    QLineEdit *EdGName = nullptr, *EdMeliCode = nullptr, *EdHomeTel = nullptr, *EdMobile = nullptr,
              *EdPostalCode = nullptr, *EdAddress = nullptr, *EdMail = nullptr, *EdWWW = nullptr;
    QPushButton *BtnOk = nullptr, *BtnCancel = nullptr;
};

class TFDraftGuys : public QWidget
{
    Q_OBJECT
public:
    explicit TFDraftGuys(QWidget* parent = nullptr);

    void loadList();
    // "F2   جــديد ": the dialog, then [New_GuyDraft]; true when a proposal was stored.
    bool newClick();
    void searchName(const QString& text);
    void searchCode(const QString& text);

    QLineEdit *EdSearchName = nullptr, *EdSearchCode = nullptr;
    QTableView* cxGrid1 = nullptr;
    gridkit::PickerRows* MsDraft = nullptr;
    QPushButton *BtnNew = nullptr, *BtnPrint = nullptr, *BtnBack = nullptr;
};

// The outlet's own code (OzCode of its settings row); empty when the outlet is not configured.
QString outletCode();

void registerDraftGuysForms();

} // namespace parties
