#pragma once

#include "SpecialVoucherEditor.h"

#include "base/Currency.h"
#include "core/ui/GridExport.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TMSConnection;

// The grade-2 (substitute) voucher editor: one voucher of the second book at a time, its lines, the date,
// finalising and the return to the editable state, navigation, printing and export. An MDI child, one at
// a time (instance "FSanadGrade2"). Read-only in a closed year however it was opened.
//
// Opening contract (the form registry name is "TFSanadGrade2"; the grade-2 ledgers open it on a number):
// ShowVoucherNumber(n) on a new editor (that voucher, then the showing), LoadVoucherNumber(n) on an open one.
// The creation (a first header when the book is empty) runs in the constructor.
class TFSanadGrade2 : public QWidget
{
    Q_OBJECT
public:
    TFSanadGrade2(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);

    Q_INVOKABLE void Show_Form();
    Q_INVOKABLE void ShowVoucherNumber(int number);
    Q_INVOKABLE void LoadVoucherNumber(int number);

    qint64 H_A_Num = 0;
    qint64 H_M_Num = 0;
    bool Fixed = false;
    QString Last_Note;
    Currency Last_price;

    bool LoadVoucher();           // Enter in the number box; false when no voucher has the number
    bool LoadHeader(qint64 mNum); // false when no header has the number
    void RefreshLines(qint64 positionOnId = 0);
    void NextVoucher();
    void PriorVoucher();
    void SetLineOrder(bool byEntry);
    bool FormKeyDown(int key, Qt::KeyboardModifiers mods);
    void ShortcutSectionClick(int section);
    void AddLine();      // F2
    void ReRecordLine(); // Ctrl+F2
    void DeleteLine();   // F3
    void EditLine();     // F4
    bool Finalise();     // Ctrl+S; true when the voucher was finalised
    void Unfinalise();   // Shift+S
    void ChangeDate_BtnClick();
    void PrintVoucher(); // Ctrl+P
    bool ExportLines(gridkit::GridExportFormat format);
    bool FormCloseQuery();
    bool readOnly() const { return m_readOnly; }
    int lineCount() const { return Pane->lineCount(); }

    accounts::VoucherLinesPane* Pane = nullptr;
    QLineEdit* SEdit1 = nullptr;
    QPushButton* cxButton1 = nullptr; // next
    QPushButton* cxButton2 = nullptr; // previous
    QLineEdit* Edit1 = nullptr;       // the date
    QPushButton* ChangeDate_Btn = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // finalise
    QPushButton* BitBtn2 = nullptr;   // return
    QPushButton* dxButton3 = nullptr; // refresh
    QPlainTextEdit* cxBlobEdit1 = nullptr;
    QToolButton* RzMenuButton1 = nullptr;
    QAction* N7 = nullptr; // by account nature
    QAction* N8 = nullptr; // by entry
    QAction* N13 = nullptr;
    QWidget* cxHeader1 = nullptr;
    QPushButton* cxHeader1Section[5] = {}; // Ctrl+P, F4, F3, Ctrl+F2, F2

    static QString NotFoundText();
    static QString NotEditableText();
    static QString NoEditRightText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool writable(bool say = true);
    bool editable();
    bool fullRight();
    // Not a closed year, the voucher not finalised, the right, a line: else the refusal is said.
    bool lineMayChange();
    bool runDialogLine(bool copyCurrent);
    bool writeLine(const QString& code, int side, Currency amount, const QString& comment,
                   const QString& note);
    qint64 newHeader(); // New_Heads2: the M_Num it made, 0 when none
    void activity(int kind, const QString& description, const QString& reference);
    engine::Connection& db() const;

    TMSConnection* m_connection;
    QString m_userCode;
    QString m_order = QStringLiteral("ORDER BY S.Type, S.Acc_Code");
    bool m_readOnly = false;
    bool m_linesOpen = false;
    bool m_shown = false;
    accounts::RenumberingHold m_hold;
};
