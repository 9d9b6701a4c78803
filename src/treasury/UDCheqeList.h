#pragma once

// TFDCheqeList, every cheque-book leaf with its last status: the bank and status choices are bound values
// of the leaf list (chequeLeafList), read again when either changes; the serial search narrows the loaded
// rows locally. Voids a blank leaf (Ebtal_DCheqe), prints "CheqeStatus" with a description of the filter,
// exports, keeps its grid layout, and opens the issued-cheques report on a written leaf.

#include "core/ui/PickerRows.h"
#include "server/treasury/ChequeBooks.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace treasury
{

class TFDCheqeList : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Bank_ID MEMBER Bank_ID)
public:
    explicit TFDCheqeList(QWidget* parent = nullptr);

    // The bank chosen when the list opens.
    QString Bank_ID;

    // The bank lookup, Bank_ID chosen in it, the leaves listed, the focus in the serial search.
    Q_INVOKABLE void InitForm();
    // "محاسبه مقادیر F5": the leaves of the choices.
    void ComputeClick();
    // "F3 = ابطال سريال چک".
    void VoidClick();
    // "چاپ گزارش   Ctrl+P".
    void PrintClick();
    void exportClick(const QString& kind);
    // Double click on a written leaf.
    void OpenChequeReport();
    void serialChanged(const QString& text);

    server::treasury::LeafChoice choice() const;
    void setChoice(server::treasury::LeafChoice choice);
    QString chosenBank() const;
    bool chooseBank(const QString& bankCode);
    QVariant currentValue(const QString& field) const;

    // What the printed list says of its filter ("چك هاي سفيد - بانك ملت").
    static QString FilterDescription(server::treasury::LeafChoice choice, const QString& bankName);
    // A bank as its box shows it: name, two blanks, "[ جاري " account "] " and a right-to-left mark; the
    // drop-down's second column "كد بانك" holds its code.
    static QString BankBoxText(const QString& name, const QString& jary);
    QString StrFilter() const { return m_filter; }

    QComboBox* CoBank = nullptr;
    QRadioButton* Choices[5] = {};
    QLineEdit* EdSerial = nullptr; // "شماره سريال چك :"
    QTableView* Grid = nullptr;
    gridkit::PickerRows* List = nullptr;
    QPushButton* BtnCompute = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnBack = nullptr;
    QLabel* LblVoid = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_filter;
};

} // namespace treasury
