#pragma once

// TFDasteCheqe_NE, the dialog of a new cheque book: the book number, the leaf count and the serials of its
// leaves generated from a first serial, an optional prefix and an optional suffix (ChequeSerials.h). After
// an OK close the opener reads serials() (and StrOfSerials, the same joined by "&").

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace treasury
{

class TFDasteCheqe_NE : public QDialog
{
    Q_OBJECT
public:
    explicit TFDasteCheqe_NE(QWidget* parent = nullptr);

    // "تولید  F2": false when a check refused (its message shown, the focus in its box).
    bool GenerateClick();
    // "از نو  F3".
    void ResetClick();
    // "راهنما   Ctrl+F1" and the help panel's "بازگشت".
    void HelpClick();
    void HelpBackClick();
    // "تائيد     Ctrl+S": the checks, then StrOfSerials and the OK close.
    bool OkClick();
    // Esc: asks when a book number is typed; true when the dialog closed.
    bool EscClick();

    // The serials of the grid's rows, in order, empty ones left out.
    QStringList serials() const;

    QString StrOfSerials;

    QLabel* PnlTitle = nullptr;
    QWidget* PnlEntry = nullptr;
    QWidget* PnlHelp = nullptr;
    QLineEdit* EdDCheqeNo = nullptr; // book number
    QLineEdit* EdPageNum = nullptr;  // "تــعداد بــــرگه"
    QLineEdit* EdSerial = nullptr;
    QCheckBox* ChPrefix = nullptr; // "شماره قبل از سريال"
    QLineEdit* EdPrefix = nullptr;
    QCheckBox* ChSuffix = nullptr; // "شماره بعد از سريال"
    QLineEdit* EdSuffix = nullptr;
    QTableWidget* GridSerials = nullptr;
    QPushButton* BtnGenerate = nullptr;
    QPushButton* BtnReset = nullptr;
    QPushButton* BtnHelp = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
    QPushButton* BtnHelpBack = nullptr;

    static QString CloseQuestionText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    bool m_closing = false;
};

} // namespace treasury
