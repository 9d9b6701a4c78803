#pragma once

// The document kinds an opener hands to a business form, and the call-context records of the invoice
// and money-receipt forms. An opener sets the selected-kind field of FDM1 (or fills a record) and then
// creates the form; the form reads the value in its own creation and show handlers. A value keeps its
// last setting until the next opener changes it.
//
// The ordinals are stored nowhere, with one exception: the draft queries compare Type_Draft by ordinal
// (sale proforma 1, sales order 3), so the declaration order is fixed.

#include "base/Currency.h"

#include <QList>
#include <QString>

// Invoice: sale, purchase, sales return, purchase return.
enum Type_Factors { F_Fo, F_KH, F_BFO, F_BKH };
// Money voucher: received, paid.
enum Type_ResidVajh { R_DV, R_PV };
// Editing an issued receipt, an issued payment.
enum Type_EditResidVajh { E_R_DV, E_R_PV };
// Warehouse note: none, receipt note, issue note.
enum Type_GhbazAnbar { Non_selected, Resid_Kala, Havaleh_Kala };
enum Type_EditGhbazAnbar { ED_Non_selected, ED_Resid_Kala, ED_Havaleh_Kala };
// The year's opening cheques: none, received, issued.
enum Type_BYCheqe { Non_selected_BYCheqe, BYCheqe_DV, BYCheqe_PV };
// Direct posting: expense, income, receipt, payment, deposit.
enum Type_SabtInsanad { S_Hazine, S_DarAmad, S_Daryaft, S_Pardakht, S_Variz };
// Invoice list: sale, purchase, sales return, purchase return, sale proforma, purchase proforma.
enum SF_kind { SF_FO, SF_KH, SF_BFO, SF_BKH, SF_PishFactor_Fo, SF_PishFactor_KH };
// Draft documents: none, sale proforma (stored D_Kind 1, D_Type 1), purchase proforma, sales order
// (stored D_Kind 2, D_Type 1), purchase inquiry, purchase request.
enum Type_Draft {
    SDK_NONE,
    SDK_PishFactorForosh,
    SDK_PishFactorKharid,
    SDK_SefaresheForosh,
    SDK_EstelameKharid,
    SDK_RequestKhaid
};
static_assert(SDK_PishFactorForosh == 1 && SDK_SefaresheForosh == 3,
              "the draft queries compare these ordinals");

// Service invoice: purchase, sale.
enum Type_FactorService { S_FS_KH, S_FS_FO };
// Correcting a service invoice: sale, purchase.
enum Type_EditBillService { EBS_FO, EBS_KH };
// Expense invoice: internal consumption, waste, missing goods; and editing those.
enum Type_FzFactor { SFz_Masraf, SFz_Zayeat, SFz_Mafghod };
enum Type_EditFzFactor { Ed_Fz_Masraf, Ed_Fz_Zayeat, Ed_Fz_Mafghod };
// The party form opened plainly, for a party group, for a region.
enum Type_FGuysOption { FGO_None, FGO_GuyGroup, FGO_GuyRegion };
// The report designer opened for a new or an existing template.
enum Type_DesignerState { DS_New, DS_Edit };

// Who opened the invoice form.
enum CalledFactorFormKind {
    CF_GetVisitOrder,
    CF_SabteForosh,
    CF_None,
    CF_ListDFO,
    CF_ListDBFO,
    CF_SabteBForosh
};
// Who opened the money-receipt form.
enum CalledResidVajhFormKind {
    CF_Factor,
    CF_Factor_S,
    CF_Another,
    CF_VajhFactor,
    CF_ReturnCheqe,
    CF_ChargeForm,
    CF_SabteVajh,
    CF_OZVajh
};
// The kind of counter-party code handed to the money-receipt form.
enum CalledResidVajhTarafKind { CRT_AccCode, CRT_GuyCode, CRT_PersonnelCode };
enum AnswerCalledResidVajhFromAnotherForm { A_No, A_Yes };

// Call context of the money-receipt form.
struct PropertyResidVajh {
    int Nu_CalledForm = 0;         // number of the calling document
    double TmpSerry_CallForm = -1; // temporary series of the caller; -1: none
    AnswerCalledResidVajhFromAnotherForm RV_CFAF = A_No;
    CalledResidVajhFormKind RV_CFK = CF_Factor;
    CalledResidVajhTarafKind RV_TK = CRT_AccCode;
    QString TRV_GuyCode;
    QString TRV_AccCode;
    QString TRV_PerCode;
    int Nu_SavedVajh = 0;       // the voucher the form issued, read back by the caller
    Currency TRV_Price;         // amount proposed
    int TRV_TmpVajhId = 0;      // temporary voucher id
    bool CalledFromFFo = false; // opened from the sale invoice form
};

// Call context of the invoice and proforma forms.
struct TPropertyFactor {
    AnswerCalledResidVajhFromAnotherForm Factor_CFAF = A_No;
    CalledFactorFormKind Factor_CFK = CF_GetVisitOrder;
    double VO_TmpSerry = -1;
    QString VO_VisitorCode; // field representative
    QString G_Code;
    QString G_AccCode;
    QString G_Name;
    QString G_Tel;
    QString G_Add;
    QString G_Credit;
    QString G_Desc;
    int G_Region = 0;
    Currency G_Mandeh; // the party's balance
    QString G_TashKhis;
    int OrderVisitNu = 0; // the representative's order number
    bool CanChangeGuy = false;
};

inline PropertyResidVajh ResidVajhCall; // the money-receipt forms and their openers
inline TPropertyFactor FactorCall;      // the invoice form and its openers
inline TPropertyFactor PishFactorCall;  // the proforma form and the outlet request form

// One invoice line as sent with a payment link.
class FactorDetailItems
{
public:
    FactorDetailItems(Currency Amnt, Currency UnDiscnt, Currency Value, const QString& PrdDesc, int KUnit)
        : _Amnt(Amnt), _Value(Value), _UnDiscnt(UnDiscnt), _PrdDesc(PrdDesc), _KUnit(KUnit)
    {
    }

    Currency _Amnt;     // unit price
    Currency _Value;    // quantity
    Currency _UnDiscnt; // unit discount
    QString _PrdDesc;   // goods name
    int _KUnit = 0;     // unit code
};

// The lines of the invoice whose payment link is being sent. The list holds its lines by value, so
// starting a new invoice's lines frees the previous ones.
inline QList<FactorDetailItems> FactorDetailList;

// Starts the lines of another invoice: the previous invoice's lines are dropped.
void NewFactorDetailList();
