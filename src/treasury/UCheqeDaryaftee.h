#pragma once

// The received cheques form: the cheques in hand or endorsed, a new action picked per row, the picked
// changes issued as one status-change document; a second page corrects the written details of a cheque in
// hand. A member of the cheque-list family (ChequeListForm).

#include "ChequeListForm.h"

class QComboBox;
class QRadioButton;
class QTabWidget;

namespace treasury
{

class TFCheqeDaryaftee : public ChequeListForm
{
    Q_OBJECT
    // What the main form's due-cheques topic sets before it runs the range.
    Q_PROPERTY(int RadioIndex READ listItem WRITE SwitchList)
public:
    explicit TFCheqeDaryaftee(QWidget* parent = nullptr);

    // The list shown: 0 in hand, 1 endorsed (F2, F3, the radio group). A switch drops the document's lines
    // without a question and starts a new document.
    void SwitchList(int item);
    int listItem() const { return m_list; }
    // Step 3 of the document: an action picked on a row (the dialog for it, then the line).
    void ActionChanged(int row, int action) override;
    // Searching by number or endorsement number, from the first row or going on.
    void SearchClick();
    // The correction page.
    void ShowCorrection();
    // Makes the row of the cheque current; false when the list does not show it.
    bool LocateCheque(qint64 cheque);
    void EditClick();
    void ConfirmCorrectionClick();
    void CancelCorrectionClick();

    QTabWidget* Pages = nullptr;
    QRadioButton* RbInHand = nullptr;
    QRadioButton* RbEndorsed = nullptr;
    QComboBox* CbSearchField = nullptr;
    // The correction page.
    QLineEdit* EdNo = nullptr;
    QLineEdit* EdDate = nullptr;
    QLineEdit* EdJary = nullptr;
    QLineEdit* EdUserCode = nullptr;
    QLineEdit* EdPlace = nullptr;
    QLabel* LbName = nullptr;
    QLabel* LbPrice = nullptr;
    QPushButton* BtEdit = nullptr;
    QPushButton* BtConfirm = nullptr;
    QPushButton* BtCancel = nullptr;

    double CheqeID_ForUpdate = -1;
    bool NewSearch = true;

protected:
    engine::ResultSet readList() override;
    QVector<ChequeListModel::Column> listColumns() const override;
    QVector<QPair<int, QString>> listActions() const override;
    bool formKey(QKeyEvent* event) override;
    void SearchEnter() override { SearchClick(); }
    int listKind() const override { return m_list; }
    void ResetStatusChangeDocument() override;

private:
    void fillCorrection(bool enabled);
    void clearCorrection();
    // The list read again with the cheque of the correction current.
    void reopenAtCorrection();

    int m_list = 0;
};

} // namespace treasury
