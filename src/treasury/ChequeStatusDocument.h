#pragma once

// The status-change document a cheque form builds: one temporary header from the form's start to its
// close, a line per cheque recorded on the server, the checks before issuing, the issue with its answer,
// printing "Csc" and the question on closing. The received, issued, bounced and collection forms all build
// their documents through this one routine; each gives its settings.

#include "base/Currency.h"

#include <QDateTime>
#include <QString>

class TMSConnection;

namespace treasury
{

// What a status-change dialog answers (GetCSC_Value). The received and issued dialogs fill the first six
// fields, the collection dialog all of them.
struct TCSCFormValue {
    QString DestAccCode;
    qint16 NewCheqeStatus = 0;
    QString CodeDest;
    QString NoteInSanad;
    QString NameDest;
    Currency TransExpense;
    QString IF_NuResid;
    QDateTime IF_Date;
    bool IF_chPlace = false;
    QString IF_BankCode;
    QDateTime ActionDate;
    Currency ActionExpense;
    QString ExpenseDesc;
};

// The list a received cheque comes from.
enum TSelectedCheqeKind { Daryaftee_Mojod = 0, DaryafteeVagozarShode = 1, DaryafteeBargashtShode = 2 };

struct StatusChangeSettings {
    QString form;             // the form's name, for the log
    int typeTemp = 1;         // NewHeadTemp's TypeTemp: 1 received and bounced, 2 issued and collection
    QString issueProcedure;   // Sodore_Csc_Daryaftee;1, Sodore_Csc_Pardakhty;1, ...
    bool receivedKind = true; // the issue takes CscD_Kind
    // The settlement of cheques in collection (Sodore_Csc_InFlow): no registration date is checked or
    // written (the server dates it by the bank's action), and the procedure's own codes are answered.
    bool settlesCollection = false;
};

// Where the cursor goes after a refused check or issue.
enum class StatusChangeFocus { None, Date, Back };

class ChequeStatusDocument
{
public:
    explicit ChequeStatusDocument(StatusChangeSettings settings, TMSConnection* connection = nullptr);

    // A new temporary document (the previous one, if any, is deleted first). False when the server failed.
    bool Start();
    // Deletes the temporary document (switching lists, closing).
    void Drop();
    qint64 id() const { return m_id; }

    // N_TmpCsc_Record for one cheque; a refusal and a server error are shown. True when recorded.
    bool AddChequeToDocument(int newStatus, const QString& destAccCode, const QString& note, qint64 cheque);
    // N_TmpCscInFlow_Record: the line with its collection details in one call, those of putting the cheque
    // into collection or, with `settling`, of the bank's action and its charge. True when recorded.
    bool AddChequeWithCollection(const TCSCFormValue& value, qint64 cheque, bool settling);
    bool RemoveChequeFromDocument(qint64 cheque);
    bool RemoveAllLines();
    // Reads the header's count and amount again.
    void RefreshDocumentTotals();
    Currency sumPrice() const { return m_sum; }
    int items() const { return m_items; }

    // Running a range: with lines on the document, asks whether to drop them (No keeps them and answers
    // false); then the lines go. True when the range may run.
    bool ConfirmNewRange();

    // The four checks before issuing, on the registration date text. True when issuing may go on.
    bool ValidateStatusChangeIssue(const QString& dateText);
    StatusChangeFocus focus() const { return m_focus; }

    // Whether the plain issue asks for a chosen voucher instead: the date is not today and the company
    // does not post every action into a voucher of its own. Asks the question; true on Yes.
    static bool WantsChosenVoucher(const QString& dateText);

    struct Issued {
        bool issued = false;
        qint64 nuCsc = 0;
        qint64 voucher = 0;
        int refusal = 0; // the issuing procedure's code when it refused (the issued cheques' −6 asks more)
    };
    // Checks, writes the header's date and description (blank: NULL), issues; the answer is shown. On success
    // prints when asked; the caller then starts a new document with its list read again.
    Issued IssueStatusChange(bool print, qint64 voucherNumber, const QString& dateText, const QString& desc,
                             int listKind = 0);

    // Prints an issued document through the "Csc" template (dataset "Ms_Assets" from usp_ReviewCsc).
    static bool PrintStatusChangeDocument(const QString& nuCsc, TMSConnection* connection = nullptr);

    // Closing with lines on the document asks; false keeps the form open.
    bool CanClose() const;

private:
    // The first three checks, on the registration date.
    bool validRegistrationDate(const QString& dateText);

    StatusChangeSettings m_settings;
    TMSConnection* m_connection;
    qint64 m_id = 0;
    Currency m_sum;
    int m_items = 0;
    StatusChangeFocus m_focus = StatusChangeFocus::None;
};

// The message of a successful issue (the same wording in every cheque form).
QString StatusChangeIssuedText(qint64 nuCsc, qint64 voucher);

} // namespace treasury
