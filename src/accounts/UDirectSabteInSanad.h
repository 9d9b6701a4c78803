#pragma once

#include "DirectPostingPages.h"

#include "server/engine/Connection.h"

#include <QWidget>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;
class TMSConnection;

// The automatic accounting operations form (MDI child "FDirectSabteInSanad"): a title page and the pages
// of the seven kinds of posting, each written at once into a new voucher or a chosen one and printed on
// request. The pages are the shared DirectExpensePage and DirectTransferPage in the entry mode.
class TFDirectSabteInSanad : public QWidget
{
    Q_OBJECT
public:
    TFDirectSabteInSanad(TMSConnection* connection, const QString& userCode, QWidget* owner = nullptr);

    accounts::KindOfFormDirectSabtInSanad FormKind = accounts::Fs_Hazineh;
    // No kind is chosen while the title page shows.
    bool kindChosen() const;
    int HelpContext = 1710;

    // The page commands (toolbar, Ctrl+1 .. Ctrl+7): the right, the headings, the page and its lists.
    void OpenPage(accounts::KindOfFormDirectSabtInSanad kind);

    // The three posting commands; each answers whether a posting was written.
    virtual bool Post();          // Ctrl+S, the save buttons, Enter in the note
    bool PostIntoChosenVoucher(); // Shift+Ctrl+S, N1
    bool PostAndPrint();          // Ctrl+P, N2

    // The active page, null on the title page.
    accounts::DirectPage* activePage() const;

    // The sides the last validation gave.
    QString AccBedehkar;
    QString AccBestankar;
    QString HesabName; // the words of the last missing-heading message

    QWidget* Tb_Main = nullptr;
    accounts::DirectExpensePage* Tb_HD = nullptr;
    accounts::DirectTransferPage* Tb_S2B = nullptr;
    accounts::DirectTransferPage* Tb_B2S = nullptr;
    accounts::DirectTransferPage* Tb_B2B = nullptr;
    accounts::DirectTransferPage* Tb_S2S = nullptr;
    accounts::DirectTransferPage* Tb_H2H = nullptr;
    QStackedWidget* Pages = nullptr;
    QLabel* Label8 = nullptr;
    std::array<QToolButton*, accounts::kDirectKindCount> Rz{}; // by kind
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr; // post into a chosen voucher
    QAction* N2 = nullptr; // post and print

protected:
    // The posting editor is the same form in its role: the pages in the editor's mode, no toolbar of kinds,
    // its own keys, no date or close question.
    enum class Role { Entry, Editor };
    TFDirectSabteInSanad(TMSConnection* connection, const QString& userCode, QWidget* owner, Role role);

    void closeEvent(QCloseEvent* event) override;
    // What the balance rule adds back to the paying account's balance before testing it.
    virtual qint64 balanceAddBack(const QString& payingAccount) const;
    // The parameters of a posting of the validated page (the sides of the last validation).
    engine::Params postingParams(qint64 voucherNumber) const;
    Currency postedCharge() const; // the page's charge where the kind takes one
    // Writes the validated page into the voucher (0: as the form decides) and prints on request.
    virtual bool postInto(qint64 voucherNumber, bool print);
    // The voucher-number input: the chosen voucher, 0 when cancelled.
    qint64 askVoucherNumber();
    accounts::DirectPage* pageOf(accounts::KindOfFormDirectSabtInSanad kind) const;
    void closeForm();

    TMSConnection* m_connection;
    QString m_userCode;
    accounts::DirectPageContext m_context;
    Role m_role;

private:
    enum class PostHow { AskDate, ChosenVoucher, Print };
    bool runPosting(PostHow how);
    void readHeadings();
};

inline TFDirectSabteInSanad* FDirectSabteInSanad = nullptr;
