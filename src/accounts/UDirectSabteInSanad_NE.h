#pragma once

#include "UDirectSabteInSanad.h"

#include "base/Currency.h"

// The automatic posting editor (MDI child "FDirectSabteInSanad_NE"): the entry form in its editor role,
// showing the page of one posting's kind, loaded by the postings list. A save replaces the posting in one
// transaction (Edit_DirectInSanad) under its number, in its voucher or, with Shift+S, a chosen one; after
// Ctrl+S or a save button that succeeded the editor closes, after a refusal it stays with its input.
// Several editors may be open at once.
class TFDirectSabteInSanad_NE : public TFDirectSabteInSanad
{
    Q_OBJECT
public:
    TFDirectSabteInSanad_NE(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);

    // The posting as the list gives it.
    struct Posting {
        accounts::KindOfFormDirectSabtInSanad kind = accounts::Fs_Hazineh;
        qint64 dsId = 0;
        qint64 voucher = 0; // M_Num
        qint64 number = 0;  // D_Nu
        QString dKind;
        Currency price;
        Currency charge;
        QString debit; // Acc_Bedeh
        QString credit;
        QString debitName;
        QString creditName;
        QString date; // Solar text
        QString sheet;
        QString note;
    };

    // The opener's fields.
    qint64 SelectedSanad = 0;
    qint64 SelectedNu = 0;
    Currency DPrice;
    QString DKind;
    qint64 DNU = 0;
    qint64 DS_ID = 0; // the row loaded; each save takes the new row's

    // The kind preparations: the right, the headings, the page and its lists.
    void CreateHazineDetail();
    void CreateDaramadDetail();
    void CreateSandoghBankDetail();
    void CreateBankToBankDetail();
    void CreateBankSandoghDetail();
    void CreateSandoghDetail();
    void CreateHtoHDetail();

    // Prepares the kind's page and fills it with the posting; a refused preparation leaves the title page.
    void Load(const Posting& posting);
    // The list's loading: the properties it set on the editor ("FormKind", "DS_ID", "SelectedSanad",
    // "SelectedNu", "DPrice", "DKind", "DNU", "Acc_Bedeh", "Acc_Bestan", "BedehName", "BestanName",
    // "D_Date", "D_Nubarge", "D_Note", "Bank_Cost").
    Q_INVOKABLE void LoadPosting();

    bool Post() override; // the editor closes after a save that succeeded

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    qint64 balanceAddBack(const QString& payingAccount) const override;
    bool postInto(qint64 voucherNumber, bool print) override;

private:
    void prepare(accounts::KindOfFormDirectSabtInSanad kind);
    void fillExpensePage(const Posting& p);
    void fillTransferPage(accounts::DirectTransferPage& page, const Posting& p);
    bool isVoucherKey(const QEvent* event) const;

    // What the loaded (or last saved) posting took from its paying account.
    QString m_oldPaying;
    qint64 m_oldCharge = 0;
};

inline TFDirectSabteInSanad_NE* FDirectSabteInSanad_NE = nullptr;
