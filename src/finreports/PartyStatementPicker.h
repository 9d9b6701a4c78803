#pragma once

// The party statement's own party picker: a floating panel over the active parties the user may see,
// narrowed on the server by party kind, buyer kind and advertising group and in the loaded rows by name
// words, code and mobile number. Choosing a row hands the party's details to the statement.

#include "ReportFrame.h"

#include "base/Currency.h"
#include "server/engine/Connection.h"

#include <QFrame>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TMSConnection;

namespace finreports
{

// The kinds of the picker's first choice, in its order.
enum class PickerPartyKind { Buyer = 0, Seller = 1, All = 2, Colleague = 3 };
// The buyer kinds, in their order (only with the buyer kind).
enum class PickerBuyerKind { Any = 0, Wholesale = 1, Retail = 2 };

// "خريدار", "فروشنده", "خريدار / فروشنده", "همکار" for G_Kind 0..3, empty otherwise.
QString partyKindText(int gKind);

// The choice as the statement takes it.
struct ChosenParty {
    QString code, name, tel, mobile, address, printTitle, note;
    Currency credit;
    QString guarantorName, guarantorTel, guarantorMobile, guarantorAddress, guarantorNote;
};

class TPartyStatementPicker : public QFrame
{
    Q_OBJECT
public:
    TPartyStatementPicker(TMSConnection* connection, const QString& userCode, QWidget* parent);

    QButtonGroup* RzRadioGroup1 = nullptr;
    QButtonGroup* Rz_Buyer = nullptr;
    QComboBox* CxGroup = nullptr;     // first item: no group
    QLineEdit* cxTextEdit1 = nullptr; // name
    QLineEdit* cxTextEdit2 = nullptr; // code
    QLineEdit* CxMobile = nullptr;
    QTableView* Grid1 = nullptr;
    QPushButton* dxButton6 = nullptr; // choose
    QPushButton* dxButton5 = nullptr; // back
    QPushButton* Sp_RFID = nullptr;

    ReportRows& rows() const { return *m_rows; }

    // The list of groups (at creation) and the parties under the current choices.
    void openGroups();
    void reopen();
    // A click in the kinds, a change of buyer kind or group: the buyer kind only for buyers; reopens.
    void kindChanged();
    // The client filters over the loaded rows (name words, code and mobile patterns).
    void applyFilters();
    // Clears name and code, sets the default buyer kind ("A" any, "M" wholesale, else retail), focuses the
    // name box.
    void prepareForChoice(const QString& defaultBuyerKind);
    // Makes the row of that code current; false when the list does not hold it.
    bool locate(const QString& code);
    // The current row, or an empty list: the message, and false.
    bool choose();
    // The card on the reader: its party's row becomes current (nothing without a reader).
    void readCard();
    // F7: the address column shown or hidden.
    void toggleAddress();

signals:
    void chosen(const finreports::ChosenParty& party);
    void back();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString listStatement(engine::Params& params) const;

    TMSConnection* m_connection;
    QString m_userCode;
    ReportRows* m_rows = nullptr;
    engine::ResultSet m_all;
};

} // namespace finreports
