#pragma once

// TF_FZ: one expense invoice of one kind (internal consumption, waste, missing goods) built in a
// temporary invoice and issued by the kind's procedure (Sodore_Fz_Masraf, _Zayeat, _Mafghod), which
// writes the invoice, its issue note and its voucher. The kind is the data module's S_Fz_Kind when the
// form is made; the main form's actions Factor_Masraf, Factor_Zayeat and Factor_Kasry set it and open the
// form under the one-open-form rule (name "F_FZ").

#include "core/data/DocumentKinds.h"

#include "server/engine/ResultSet.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace gridkit
{
class ListRows;
}

namespace documents
{

class ExpenseLineEntry;

// The issued expense invoice of the kind and number printed from its template ("F_Fz_S"; datasets "Header"
// and "Lines", variables NuFz and Fz_Kind). True when the print went out.
bool PrintExpenseInvoiceOf(Type_FzFactor kind, const QString& number);

class TF_FZ : public QWidget
{
    Q_OBJECT
public:
    explicit TF_FZ(QWidget* parent = nullptr);
    ~TF_FZ() override;

    Type_FzFactor kind() const { return m_kind; }

    qint64 Tmp_FzID = 0;
    QString AccCode;        // the expense account chosen; empty: the kind's default
    bool RepeatKala = true; // the repeated-item rule's decision for the line being entered
    bool edFromCode = false;

    QLabel *Label4, *Label6, *Label8, *Label11, *Label16, *Label17;
    QLineEdit *Ed_NuFactor, *EdTarikh, *cxTextEdit1, *cxTextEdit2, *cxTextEdit3, *Ed_LockUpKala, *cxToArzesh;
    QComboBox *cxLookupAnbar, *LookupMH;
    QTableView* TvKala;
    QPushButton* Sections[6]; // serials, batches, models; change, delete, add a line
    QPushButton *SpeedButton2, *BtnDescription, *BtnIssue, *BtnIssuePrint, *BtnIssueIntoVoucher, *BtnBack;

    // Operations of the form.
    void StartNewExpenseInvoice();
    QString NextExpenseInvoiceNumber();
    QString ExpenseAccountName();
    // A lost answer is asked after and told (core/data/LostIssue.h), an issued invoice then as any other.
    bool IssueExpenseInvoice(bool print, qint64 voucher);
    // The usual steps after an issue: the message, the activity row, the print, a new invoice.
    void issuedExpenseInvoice(bool print, const QString& number, const QString& note);
    bool PrintExpenseInvoice(const QString& number);
    bool CheckExpenseInvoice();
    void ShowExpenseTotals();
    void issueIntoChosenVoucher();

    // Lines.
    int lineCount() const;
    QVariant lineValue(int row, const QString& field) const;
    int currentLine() const;
    void selectLine(int row);
    void warehouseChanged();
    void searchEnter();
    bool searchTyped(const QString& text); // true when the character opened the picker or was dropped
    void openGoodsPicker(const QString& firstTyped = {});
    void PrepareExpenseLine(const QString& aCode, const QString& kCode);
    void AddLineByCode(const QString& aCode, const QString& kCode, const QString& typed);
    void changeCurrentLine();
    void deleteCurrentLine();
    void showVariants(int kind); // 0 models, 1 batches, 2 serials

    // Header texts.
    void descriptionEdited(const QString& text);
    bool descriptionKey(int key); // true when the key was taken
    void pickDescription();
    void pickAccount();

    // Back: true when the form may close (the temporary invoice is gone or kept by the idle lock).
    bool mayClose();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildLayout();
    void makeLineEntry();
    void setKindTexts();
    void readLines();
    QString chosenWarehouse() const;
    void chooseOnlyWarehouse();
    void focusLines();
    void deleteTemporaryInvoice();

    Type_FzFactor m_kind = SFz_Masraf;
    gridkit::ListRows* m_lines = nullptr;
    ExpenseLineEntry* m_entry = nullptr;
    bool m_closing = false;
};

} // namespace documents
