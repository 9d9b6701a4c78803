#pragma once

#include "SpecialVoucherEditor.h"

#include "base/Currency.h"
#include "core/ui/GridExport.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TMSConnection;

// The editor of the year's opening voucher: its lines (optionally with a counter-line on the company's
// capital account, written with it in one call), the opening cheques, printing, the date, finalising and
// the return to the editable state. Modal; the main form sets H_M_Num to the year's first voucher number
// and shows it. Read-only in a closed year however it was opened.
class TFSEftetahieh : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int H_M_Num READ hMNum WRITE setHMNum)
public:
    // `userCode`: the user whose rights and Vi_Acc list apply and whose activity rows are written.
    TFSEftetahieh(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);

    int hMNum() const { return int(H_M_Num); }
    void setHMNum(int number) { H_M_Num = number; }

    qint64 H_M_Num = 0;
    qint64 H_A_Num = 0;
    QString Last_Note;
    Currency Last_price;
    bool Fixed = false;

    void FormActivate(); // header, lines, grid focus
    bool AssignHeadS();  // false when no header has H_M_Num
    void RefreshLines(qint64 positionOnId = 0);
    bool FormKeyDown(int key, Qt::KeyboardModifiers mods);
    void ShortcutSectionClick(int section);
    void AddLine();                 // F2
    void DeleteLine();              // F3
    void EditLine();                // F4
    void OpeningCheques(bool paid); // Ctrl+F6 paid, Ctrl+F7 received
    void PrintVoucher();            // Ctrl+P
    void Unfinalise();              // Alt+F12
    bool BitBtn1Click();            // finalise (Ctrl+S); true when finalised (the form then closes)
    void ChangeDate_BtnClick();     // the voucher date
    void DescriptionLeft();         // leaving the memo
    bool ExportLines(gridkit::GridExportFormat format);
    bool readOnly() const { return m_readOnly; }
    int lineCount() const { return Pane->lineCount(); }

    accounts::VoucherLinesPane* Pane = nullptr;
    QLabel* LblCreated = nullptr;  // beside "تاريخ ايجاد سند:"
    QLabel* LblUserDate = nullptr; // beside "تاريخ سند :"
    QPushButton* ChangeDate_Btn = nullptr;
    QCheckBox* CheckBox1 = nullptr; // balanced
    QCheckBox* CheckBox2 = nullptr; // finalised
    QLabel* cxLabel2 = nullptr;
    QPlainTextEdit* DBRichEdit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // finalise
    QPushButton* BitBtn2 = nullptr;   // return
    QPushButton* dxButton3 = nullptr; // refresh
    QToolButton* BitBtn4 = nullptr;   // "استخراج سند"
    QWidget* cxHeader1 = nullptr;
    QPushButton* cxHeader1Section[6] = {}; // Ctrl+P, Ctrl+F7, Ctrl+F6, F4, F3, F2

    static QString FinalisedText();
    static QString NoEntryRightText();
    static QString AutomaticLineText();
    static QString CapitalQuestionText();
    static QString FirstYearOnlyText();
    static QString OpeningFinalisedText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool writable();
    bool notFinalised();
    bool fullRight();
    bool manualLine();
    bool writeLine(const QString& code, int side, Currency amount, const QString& comment,
                   const QString& center, const QString& note, const QString& accountName, bool withCapital);
    void activity(int kind, const QString& description, const QString& reference);
    engine::Connection& db() const;

    TMSConnection* m_connection;
    QString m_userCode;
    QString m_order;
    QVariant m_userDate;
    bool m_readOnly = false;
    bool m_shown = false;
    accounts::RenumberingHold m_hold;
};
