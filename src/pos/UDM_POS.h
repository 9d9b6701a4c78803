#pragma once

// The cashier context: one cashier working at one station in one shift, held for the run from the
// cashier's sign-in to the sign-out. The counter-sale correction, line, payment and report forms read it;
// no context (FDM_POS null) means that no cashier is signed in here.

#include <QObject>
#include <QString>

class TMSQuery;

// The cashier's counter rights, from the group's capability text (position i '1': item i ticked).
struct TPosAccess {
    bool CanSell = false;              // 1
    bool CanChangePrice = false;       // 3
    bool CanGiveDiscount = false;      // 4
    bool CanSeeStock = false;          // 5
    bool CanTakeCheques = false;       // 6
    bool CanUseOtherCashBoxes = false; // 7
    bool CanPrintInvoice = false;      // 9
    bool CanDeleteInvoice = false;     // 10
    bool CanEditInvoice = false;       // 11
    bool CanViewInvoices = false;      // 12
    bool operator==(const TPosAccess&) const = default;
};

// The rights a capability text gives; a short or missing text grants nothing past its end.
TPosAccess PosAccessFromCapability(const QString& capability);

// The column of the item query holding the counter price of the store's price level: RE List_PrRe, FO
// List_PrFo, F2..F5 P_Fo2..P_Fo5; NULL or anything else is RE.
QString PosPriceFieldFor(const QString& posFactorPrice);

class TFDM_POS : public QObject
{
    Q_OBJECT
public:
    explicit TFDM_POS(QObject* parent = nullptr);
    ~TFDM_POS() override;

    // Rereads the store options into the values below and FDM1's CntCodeInOutlet.
    void LoadStoreOptions();
    // The check every counter-sale correction or deletion runs first. On no, `status` is the refusal
    // (server::pos::CanWorkInShiftResult: -1 closed, -2 hours over, -3 the previous shift's money, -4 the
    // head office) and, with -3, `previousShift` the shift whose money is missing; the message is shown
    // here. A database error is not caught: it goes to the application's handler.
    bool CanWorkInShift(qint16& status, int& previousShift);

    TMSQuery* TOptionStore = nullptr;
    TMSQuery* TmpQuery = nullptr;

    int PosShiftID = 0;
    QString PosShiftEndTime; // "hh:mm:ss"
    QString PosCashierCode;
    QString PosCashierName; // the cashier's name and family name, for the till's title
    QString PosStationCode;
    QString PosStationName;
    QString PosDefaultAnbar;
    QString PosDefaultCustomer;
    QString PosPriceField = QStringLiteral("List_PrRe");
    QString PosPrinter1Name;
    QString PosPrinter1Report;
    quint8 PosPrinter1Copies = 0;
    QString PosPrinter2Name;
    QString PosPrinter2Report;
    quint8 PosPrinter2Copies = 0;
    bool PosDesignReports = false;
    bool PosPrintHeader = true;
    TPosAccess PosAccess;

    // Store options, by their columns.
    QString D_Sandogh;
    QString D_Cheqe;
    QString D_Bon;
    QString D_Credit;
    bool CalcTaxIsEnable = false;
    QString CoEnNameDispaly;
    bool PrintTitleVisible = false;
    bool IsMarketManActiveInStore = false;
    QString PosFactorPrice = QStringLiteral("RE");
    bool EnableF5 = false;
    bool OnRepeatBarcode = false;
    bool IsVisibleTouchOnPOS = false;
    QString P_ActionOnIllegalCreadit;
    bool AutoGetCashierMoneyAfterCloseCash = false;
    bool SaveAnynomusGuysFactor = false;
};

// The one context of the run; null while no cashier is signed in.
inline TFDM_POS* FDM_POS = nullptr;

// The message CanWorkInShift shows for a refusal; empty for any other code.
QString CanWorkInShiftMessage(int status);

// Ends the cashier's context (sign-out): the context module is freed and FDM_POS is null again.
void ClearCashierContext();
