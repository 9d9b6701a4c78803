#pragma once

// The modal editor of one commitment (TFFutureCommiment_NE): registration date, party (from the
// counter-party picker or typed), its nature, its type (defined values of kind 15), execution date,
// amount and description. The caller fills it or not, shows it and reads its values after an OK.

#include "base/Currency.h"
#include "core/data/ServerCall.h"

#include <QDialog>

class AmountEdit;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TMSConnection;

namespace finreports
{

// A commitment as the editor and the lists hold it.
struct CommitmentValues {
    qint64 rowId = 0;
    QString registered; // FC_RagDate
    QString partyCode;  // FC_GCode, empty when none
    QString partyName;  // FC_GName
    QString kind = QStringLiteral("TU");
    QVariant type; // CommimentType_DefValue, null when none
    QString description;
    QString due; // CommimentDate
    Currency price;
    QString state = QStringLiteral("N"); // DoState
};

// The parameters of the insert (with PreID) or of the update (with FC_RowID): an empty description and
// type go as NULL.
engine::Params commitmentParams(const CommitmentValues& v, bool insert);

class TFFutureCommiment_NE : public QDialog
{
    Q_OBJECT
public:
    TFFutureCommiment_NE(TMSConnection* connection, QWidget* owner);

    QLineEdit* CX_Date = nullptr;
    QLineEdit* BE_GCode = nullptr;
    QToolButton* BE_GCodeButton = nullptr;
    QLineEdit* Cx_GName = nullptr;
    QRadioButton* Rz_TU = nullptr;
    QRadioButton* RZ_TO = nullptr;
    QComboBox* L_Kind = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QLineEdit* Cx_RunDate = nullptr;
    AmountEdit* Cx_Price = nullptr;
    QPlainTextEdit* Cx_Desc = nullptr;
    QPushButton* dxButton2 = nullptr; // OK
    QPushButton* dxButton1 = nullptr; // cancel

    // Fills the boxes from a row (an edit keeps its registration date); a new commitment gets today.
    void fill(const CommitmentValues& v);
    // The party fixed by the statement: both boxes filled and disabled.
    void fixParty(const QString& code, const QString& name);
    CommitmentValues values() const;

    // The checks of the OK button; true and the dialog accepted when they pass.
    bool ValidateCommitment();
    // The counter-party picker (parties only, every kind).
    void chooseParty();
    // A new type through the defined-values picker, chosen on return.
    void newType();
    // The types of kind 15 in the lookup, the chosen one kept.
    void loadTypes();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool leaveDate(QLineEdit* box);
    void enterFrom(QWidget* from);

    TMSConnection* m_connection;
};

} // namespace finreports
