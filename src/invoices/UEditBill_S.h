#pragma once

// TFEditBill_S "اصلاح فاکتور": the editor of issued service invoices of one kind (sale or purchase of
// services, from the data module's Ed_Bill_S_Kind when the form is made), one MDI instance "FEditBill_S"
// opened by the voucher editor's and the party statement's drill-down. It loads an invoice by number with
// bound values, shows its party, totals, lines and voucher, browses the kind's invoices by number, prints
// it ("Factor_S") and its voucher ("FactorSanad"), writes the note, the reference data and the date, and
// cancels the invoice (Del_F_S). UEditBill_S.cpp holds that; UEditBill_SCorrection.cpp the correction
// mode: a copy made by Create_View_FS, its lines through the service-item dialogs and N_TmpBillS_Record,
// the discount, the tax recompute, the party change, and the save through Correction_F_S, which replaces the
// invoice and its voucher articles and drops the copy.

#include "base/Currency.h"
#include "core/data/DocumentKinds.h"

#include "server/engine/ResultSet.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace gridkit
{
class ListRows;
}

namespace invoices
{

class TFEditBill_S : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Edit1 READ numberText WRITE setNumberText)
    Q_PROPERTY(QString Label13 READ partyCaption WRITE setPartyCaption)
public:
    static constexpr const char* kFormName = "FEditBill_S";

    explicit TFEditBill_S(QWidget* parent = nullptr);
    ~TFEditBill_S() override;

    Type_EditBillService kind = EBS_FO;
    QString Selected_FS_Kind; // "1" sale, "0" purchase: H_FS_Kind / FS_Kind
    bool sale() const { return kind == EBS_FO; }

    int TmpID_Edit_FS = 0;
    double SelectedFactorSLinkID = 0;
    QString AccCode;
    QString PCode_Tarafe_Hesab;
    bool CanSelectGuy = false;
    bool ChangeDetail = false;

    QLineEdit* Edit1 = nullptr;
    QPushButton* Browse[4] = {}; // first, previous, next, last
    QLabel *Label9 = nullptr, *Label23 = nullptr, *Label4 = nullptr, *Label13 = nullptr;
    QLabel *Label11 = nullptr, *Label12 = nullptr, *Label19 = nullptr, *Label14 = nullptr, *Label27 = nullptr,
           *Label32 = nullptr, *Label16 = nullptr;
    QToolButton *ChangeDate_Btn = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                *RzToolButton1 = nullptr;
    QLineEdit* cxTextEdit1 = nullptr; // the note
    QLineEdit *cxSumPrice = nullptr, *cxSumTakhfif = nullptr, *cxTotPrice = nullptr;
    QTabWidget* Pages = nullptr;
    QLineEdit *CxPersentTakhfif = nullptr, *cxFactorTakhfif = nullptr, *Cx_Tax = nullptr;
    QCheckBox* Chk_AutoCalcTax = nullptr;
    QLineEdit *cx_RefNu = nullptr, *Cx_RefDate = nullptr, *cx_RefNote = nullptr;
    QPlainTextEdit* cxDesc = nullptr;
    QLineEdit* cxTextEdit2 = nullptr; // the item search
    QComboBox* LookupMH = nullptr;
    QPushButton* LineCommands[3] = {}; // edit (F4), remove (F3), add (F2)
    QTableView* Tv_S = nullptr;
    QPushButton *dxButton1 = nullptr, *dxButton2 = nullptr, *dxButton3 = nullptr, *dxButton4 = nullptr,
                *dxButton5 = nullptr; // back, cancel, edit, print, save

    QString numberText() const;
    void setNumberText(const QString& text);
    QString partyCaption() const;
    void setPartyCaption(const QString& text);

    Q_INVOKABLE void Edit1Change();
    Q_INVOKABLE void Edit1KeyDown(int key);

    // Viewing (UEditBill_S.cpp).
    bool LoadNumber(); // true when an invoice is shown
    void ClearForm();
    void showParty(const QString& account);
    void readIssuedLines();
    void BrowseClick(int section); // 0 first, 1 previous, 2 next, 3 last
    void Label23DblClick();
    void SpeedButton3Click();
    bool PrintInvoice();
    void dxButton4Click();
    void SpeedButton4Click();
    void RzToolButton1Click();
    void ChangeDate_BtnClick();
    bool CancelInvoice(); // true when cancelled (the form then closes)
    bool voucherFixed();  // true (after its message) when the invoice's voucher is fixed
    int lineCount() const;
    QVariant lineValue(int row, const QString& field) const;
    int currentLine() const;

    // Correcting (UEditBill_SCorrection.cpp).
    bool StartCorrection();
    void readCopyLines(double positionOn = 0);
    void RefreshTotals();
    void AddLine(const QString& code = {});
    void RemoveLine();
    void EditLine();
    void searchFieldEnter();
    void searchFieldLetter(const QString& letter);
    void percentChanged();
    void discountChanged();
    void taxToggled(bool on);
    void Label12DblClick();
    bool SaveBillSCorrection(bool print); // true when saved (the form then closes)
    bool CheckPartyCredit();

    static Currency boxAmount(const QLineEdit* box);
    static QString NoRightText();
    static QString ClosedYearText();
    static QString FixedVoucherText();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildLayout();
    void setCorrectionControls(bool on);
    void totalChanged();
    void deleteCopy();
    bool lineDialog(const engine::Row& item, double rowId, const engine::Row* line);
    Currency lineTax(const QString& code, Currency discount, Currency price, double qty,
                     Currency& duty) const;
    QString kindName() const;

    gridkit::ListRows* m_lines = nullptr;
    qint64 m_headerId = 0;
    bool m_refEditing = false;
    bool m_closing = false;
    bool m_quiet = false;
    Currency m_shownTotal;
};

} // namespace invoices
