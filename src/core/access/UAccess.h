#pragma once

// The rights record of the logged-in user. Every form tests its rights here, so this header pulls in
// nothing beyond the standard library's integer types and forward declarations of Qt's strings.
//
// A form tests a Boolean field for true, a set field for the member it needs
// (CurrentAccess.F_KH_Access.contains(TypeAmaliat::FA_New)) and a TAccessForms field for FullAccess
// (may edit), ReadOnly (may look) or NoAccess (refused).

#include <QtCore/qcontainerfwd.h>

class QString;

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

enum class TAccessForms : std::uint8_t { FullAccess, NoAccess, ReadOnly };

// The bits of a set of rights, one per member of its enumeration; the typed sets below derive from it
// so the loader can fill any of them from one table.
class TAccessBits
{
public:
    constexpr std::uint32_t bits() const { return bits_; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr void setBits(std::uint32_t bits) { bits_ = bits; }
    friend constexpr bool operator==(const TAccessBits&, const TAccessBits&) = default;

private:
    std::uint32_t bits_ = 0;
};

// A set of the members of one enumeration (at most 32 members).
template <typename E> class TAccessSet : public TAccessBits
{
public:
    constexpr TAccessSet() = default;
    constexpr TAccessSet(std::initializer_list<E> members)
    {
        for (E m : members)
            insert(m);
    }
    constexpr bool contains(E m) const { return (bits() & bit(m)) != 0; }
    constexpr void insert(E m) { setBits(bits() | bit(m)); }
    constexpr void remove(E m) { setBits(bits() & ~bit(m)); }
    friend constexpr bool operator==(const TAccessSet&, const TAccessSet&) = default;

private:
    static constexpr std::uint32_t bit(E m) { return std::uint32_t{1} << static_cast<unsigned>(m); }
};

// ---- enumerations and their sets
enum class TypeAmaliat : std::uint8_t { FA_New, FA_View, FA_Edit, FA_Del };
using AccessToAmaliat = TAccessSet<TypeAmaliat>;

enum class TypeItem : std::uint8_t { TI_Create, TI_Edit, TI_Delete, TI_View };
using AccessToTaarif = TAccessSet<TypeItem>;

enum class TypeloyaltyAccess : std::uint8_t { LU_Award, LU_GiftCard, LU_Bestan, LU_Ghore };
using AccessToLoyalty = TAccessSet<TypeloyaltyAccess>;

enum class TypeCreditCard : std::uint8_t {
    FC_New,
    FC_ChkMande,
    FC_TrancDel,
    FC_RefreshExpDate,
    FC_CreditCharge,
    FC_DeActive,
    FC_ReActive,
    FC_CreditDel,
    FC_GiftCharge,
    FC_GiftDel
};
using AccessToCreditCard = TAccessSet<TypeCreditCard>;

enum class TypeBooth : std::uint8_t {
    FB_BView,
    FB_BNew,
    FB_BEdit,
    FB_BDel,
    FB_BEView,
    FB_BENew,
    FB_BEEdit,
    FB_BEDel,
    FB_AView,
    FB_ANew,
    FB_AEdit,
    FB_ADel,
    FB_ASood,
    FB_RepKala,
    FB_RepFo,
    FB_RepBFO,
    FB_RepDaramad,
    FB_CalcFO
};
using AccessToBooth = TAccessSet<TypeBooth>;

enum class TypeKalaForm : std::uint8_t {
    K_Create,
    K_Edit,
    K_Delete,
    K_Bym,
    K_Print,
    K_Anbar,
    K_Model,
    K_EditPrice,
    K_GroupEdit,
    K_SendKala,
    K_DelWithOut,
    K_DeActive,
    K_WebOption,
    K_ChangeGroup,
    K_ChangePrice
};
using AccessToKalaForm = TAccessSet<TypeKalaForm>;

enum class TypePersonnelForm : std::uint8_t {
    P_Create,
    P_Edit,
    P_Delete,
    P_SabteHoghogh,
    P_SabteMosaede,
    P_PardakhteHoghogh,
    P_SoratHesabInForm,
    P_SoratHesabInAccMenu,
    P_PayaneKar,
    P_DelLastHoghogh,
    P_SabteSanadePorsant,
    P_DetailHoghogh,
    P_RepPorsant,
    P_DetailForosh,
    P_RepMessanger,
    P_AgreeNew,
    P_AgreeEdit,
    P_AgreeDel,
    P_SumWorkNew,
    P_SumWorkEdit
};
using AccessToPersonnelForm = TAccessSet<TypePersonnelForm>;

enum class TypeAssetsForm : std::uint8_t {
    A_Create,
    A_Edit,
    A_Delete,
    A_View,
    A_CalcEstehlakAll,
    A_CalcEstehlakOne,
    A_Forosh,
    A_Gift,
    A_KenarGozari,
    A_RepKarkerd,
    A_DelAmalkard,
    A_DelEstehlak
};
using AccessToAssetsForm = TAccessSet<TypeAssetsForm>;

enum class TypeAghsatForm : std::uint8_t {
    Gh_Create,
    Gh_Edit,
    Gh_Delete,
    Gh_View,
    Gh_GetGhestVajh,
    Gh_DelGhestVajh,
    Gh_StateGhest,
    Gh_NotPayGhest,
    Gh_PrintBook
};
using AccessToAghsatForm = TAccessSet<TypeAghsatForm>;

enum class TypeTilleryAccess : std::uint8_t { FAR_New, FAR_View, FAR_Edit, FAR_Del, FAR_Vajh };
using AccessToTillery = TAccessSet<TypeTilleryAccess>;

// One field per form, report and operation, in the order the loader fills them. A default-made record
// grants nothing at all; ResetAccess gives the documented reset state (four Booleans true).
struct TAccess {
    // Forms of three-way access: view code gives ReadOnly, view and edit code FullAccess.
    TAccessForms FSanad = TAccessForms::NoAccess;
    TAccessForms FSEftetahieh = TAccessForms::NoAccess;
    TAccessForms FSanad2 = TAccessForms::NoAccess;

    // Documents and operations.
    AccessToAmaliat F_KH_Access;
    AccessToAmaliat F_FO_Access;
    AccessToAmaliat F_BKH_Access;
    AccessToAmaliat F_BFO_Access;
    AccessToAmaliat F_KH_Services;
    AccessToAmaliat F_FO_Services;
    AccessToAmaliat F_ResidVajh_D;
    AccessToAmaliat F_ResidVajh_P;
    AccessToAmaliat F_ResidAnbar;
    AccessToAmaliat F_HavalehAnbar;
    AccessToAmaliat F_Fz_Masraf;
    AccessToAmaliat F_Fz_Zayeat;
    AccessToAmaliat F_Fz_Mafghod;
    AccessToAmaliat F_ViewCheqe;
    AccessToAmaliat F_Kh_PishFactor;
    AccessToAmaliat F_Fo_PishFactor;
    AccessToAmaliat F_Del_Trans_Anbar;
    AccessToAmaliat F_Del_TmpFactor;
    AccessToAmaliat F_FoOrder;
    AccessToAmaliat F_Estelam;
    AccessToAmaliat F_ConvertKala;
    AccessToAmaliat F_BankVerification;
    AccessToAmaliat F_SectorKala;
    AccessToAmaliat FR_Direct_Hazineh;
    AccessToAmaliat FR_Direct_Daramad;
    AccessToAmaliat F_SabtS2B;
    AccessToAmaliat F_SabtB2S;
    AccessToAmaliat F_SabtB2B;
    AccessToAmaliat F_SabtS2S;
    AccessToAmaliat F_SabtH2H;
    AccessToAmaliat F_SabteOrdervisit;
    AccessToAmaliat F_SchTask;
    AccessToAmaliat F_DeterminPorsant;
    AccessToAmaliat F_ViewGrant;
    AccessToAmaliat F_Basketkala;
    AccessToAmaliat F_TilleryTakhfif;
    AccessToAmaliat F_TransPorsant;
    AccessToAmaliat F_GetOrderVisit;
    AccessToAmaliat F_CVajhFactor;
    AccessToAmaliat F_PosTakhfif;
    AccessToAmaliat F_ViewDelFactor;
    AccessToAmaliat F_IVajhFactor;
    AccessToAmaliat F_SendHavaleh;
    AccessToAmaliat F_ViewProduction;
    AccessToAmaliat FTGuyGroup;
    AccessToAmaliat FTilleryGroup;
    AccessToAmaliat FTilleryUser;
    AccessToAmaliat F_KH_DarKhast;
    AccessToAmaliat FP_Cash;
    AccessToAmaliat FP_Cashier;
    AccessToAmaliat FP_Group;
    AccessToAmaliat FP_Schadule;
    AccessToAmaliat FP_Nobat;
    AccessToAmaliat FP_Shift;
    AccessToAmaliat Fp_Basket;
    AccessToAmaliat FP_PayCashier;
    AccessToAmaliat FOz_BYMFactor;
    AccessToAmaliat FOz_FOFactor;
    AccessToAmaliat FOz_BFoFactor;
    AccessToAmaliat FOz_DisCount;
    AccessToAmaliat FOZ_RequestKala;
    AccessToAmaliat FOZ_RequestBKala;

    // Master data.
    AccessToTaarif F_Guys;
    AccessToTaarif F_Bank;
    AccessToTaarif F_Sandogh;
    AccessToTaarif F_Daramad;
    AccessToTaarif F_Hazineh;
    AccessToTaarif F_ExpenseCenter;
    AccessToTaarif F_Account;
    AccessToTaarif F_Sazandeh;
    AccessToTaarif F_Anbar;
    AccessToTaarif F_GroupItem;
    AccessToTaarif F_Unit;
    AccessToTaarif F_Model;
    AccessToTaarif F_Color;
    AccessToTaarif F_Sahamdar;
    AccessToTaarif F_GroupS;
    AccessToTaarif F_KalaS;
    AccessToTaarif F_Guy_Group;
    AccessToTaarif F_Agent;
    AccessToTaarif F_Visitor;
    AccessToTaarif F_Region;
    AccessToTaarif F_Task;
    AccessToTaarif F_porsant;
    AccessToTaarif F_FreeTafzil;
    AccessToTaarif F_AssignFreeTafzil;
    AccessToTaarif F_DasteCheqe;
    AccessToTaarif F_GuyRegion;
    AccessToTaarif F_ProductFurmula;
    AccessToTaarif F_FutureCommiment;
    AccessToTaarif F_KalaAward;
    AccessToTaarif FLu_Point;
    AccessToTaarif FLu_NPoint;
    AccessToTaarif FH_SalaryAgent;
    AccessToTaarif F_ApkUsers;
    AccessToTaarif F_ApkBanner;
    AccessToTaarif F_ApkVisitor;
    AccessToTaarif F_Outlet;
    AccessToTaarif F_OzScadule;
    AccessToTaarif F_ApkDraftGuy;
    AccessToTaarif F_OZDraftGuy;
    AccessToTaarif F_RoutesaleDiscount;
    AccessToTaarif F_RtsBalance;
    AccessToTaarif F_KalaRtsDiscount;
    AccessToTaarif F_SaleCondition;

    AccessToLoyalty FLu_NPointAction;
    AccessToCreditCard FCreditCard;
    AccessToBooth F_Booth;
    AccessToKalaForm F_Kala;
    AccessToPersonnelForm F_Personnel;
    AccessToAssetsForm F_Assets;
    AccessToAghsatForm F_Aghsat;
    AccessToAghsatForm F_Loan;

    // Yes/no rights: forms, reports, operations and the columns shown in invoice forms.
    bool FFinal_Sanad = false;
    bool DeSodereSanad = false;
    bool DelEmptySanad = false;
    bool F_KalaModel = false;
    bool F_ModelColor = false;
    bool F_KalaAnbar = false;
    bool FR_AccountGuide = false;
    bool FR_Asnad_GH = false;
    bool FR_Asnad_NO_GH = false;
    bool FR_Grouh = false;
    bool FR_Koll = false;
    bool FR_Moein = false;
    bool FR_Tafzil = false;
    bool FR_Roozname_Es = false;
    bool FR_Roozname_Koll = false;
    bool FR_TarazF = false;
    bool FR_TarazJari_GK = false;
    bool FR_TarazJari_KM = false;
    bool FR_TarazJari_MT = false;
    bool FR_TarazDovree_GK = false;
    bool FR_TarazDovree_KM = false;
    bool FR_TarazDovree_MT = false;
    bool FR_Roozname_Moein = false;
    bool FR_Roozname_Tafzil = false;
    bool FR_TarazS = false;
    bool FR_CompareMonthlyAccount = false;
    bool FR_TarazName = false;
    bool FR_TarazName2 = false;
    bool FR_Lap_Services = false;
    bool FR_Lap_Beusiness = false;
    bool FR_Bill_G = false;
    bool FR_Bill_P = false;
    bool FR_Bill_S = false;
    bool FR_KH = false;
    bool FR_FO = false;
    bool FR_BKH = false;
    bool FR_BFO = false;
    bool FR_DaftarKh_FO = false;
    bool FR_PassingFactor = false;
    bool FR_BedehkaranList = false;
    bool FR_BestankaranList = false;
    bool FR_D_Cheqe = false;
    bool FR_P_Cheqe = false;
    bool FR_Kala = false;
    bool FR_Anbar = false;
    bool FR_Moj_Date = false;
    bool FR_ARZESH_Date = false;
    bool FR_Compare_Arzesh_Kala = false;
    bool FR_KardexKala = false;
    bool FR_BackUp = false;
    bool F_VBank = false;
    bool F_TransKala = false;
    bool F_TransModelColor = false;
    bool FR_Create_Sanad = false;
    bool FR_ES_Sanad = false;
    bool F_D_Cheqe = false;
    bool F_P_Cheqe = false;
    bool F_InFlowCsc = false;
    bool F_SetInFlowCheqe = false;
    bool F_Del_Draft = false;
    bool F_TransSerial = false;
    bool F_Del_Resid_Havaleh = false;
    bool FR_KardexModel = false;
    bool FR_KardexExp = false;
    bool FRep_KalaVaroius = false;
    bool FR_Roozname_All = false;
    bool FR_FOS = false;
    bool FR_KHs = false;
    bool FR_SaleKala = false;
    bool FR_KalaMinMax = false;
    bool FR_ModelMinMax = false;
    bool User_CanSeePriceKH_InFo = false;
    bool User_CanSeeKalaMojodi_InFo = false;
    bool User_CanSeeProfit_InFo = false;
    bool User_CanSeeTakhfifKolli_InFo = false;
    bool User_CanSeeAnbarAgent_InFo = false;
    bool User_CanSeeFactorHazineh_InFo = false;
    bool User_CanSeeOU_InFo = false;
    bool User_CanSeeNote_InFo = false;
    bool User_CanSeeSource_InFo = false;
    bool User_CanSeeTax_InFo = false;
    bool User_CanSeeMojodiInAllAnbar_InFo = false;
    bool User_CanSeePriceFo_InKH = false;
    bool User_CanSeeKalaMojodi_InKH = false;
    bool User_CanSeeTakhfifKolli_InKH = false;
    bool User_CanSeeAnbarAgent_InKH = false;
    bool User_CanEditSalePriceOnKH = false;
    bool User_CanSeeFactorHazineh_InKH = false;
    bool User_CanSeeOU_InKH = false;
    bool User_CanSeeNote_InKH = false;
    bool User_CanSeeSource_InKh = false;
    bool User_CanSeeTax_InKh = false;
    bool User_CanSeeMojodiInAllAnbar_InKh = false;
    bool User_CanSeePriceFo_InBKH = false;
    bool User_CanSeePriceKH_InBKH = false;
    bool User_CanSeeKalaMojodi_InBKH = false;
    bool User_CanSeeTakhfifKolli_InBKH = false;
    bool User_CanSeeAnbarAgent_InBKH = false;
    bool User_CanSeeNote_InBKH = false;
    bool User_CanSeeSource_InBKh = false;
    bool User_CanSeeTax_InBKh = false;
    bool User_CanSeeMojodiInAllAnbar_InBKh = false;
    bool User_CanSeePriceFo_InBFO = false;
    bool User_CanSeePriceKH_InBFO = false;
    bool User_CanSeeKalaMojodi_InBFO = false;
    bool User_CanSeeTakhfifKolli_InBFO = false;
    bool User_CanSeeAnbarAgent_InBFO = false;
    bool User_CanSeeNote_InBFO = false;
    bool User_CanSeeSource_InBFo = false;
    bool User_CanSeeTax_InBFo = false;
    bool User_CanSeeMojodiInAllAnbar_InBFo = false;
    bool User_CanSeeTakhfifKolli_InFoS = false;
    bool User_CanSeeOU_InFoS = false;
    bool User_CanSeeSource_InFoS = false;
    bool User_CanSeeTax_InFoS = false;
    bool User_CanSeeTakhfifKolli_InKhS = false;
    bool User_CanSeeOU_InKhS = false;
    bool User_CanSeeSource_InKhS = false;
    bool User_CanSeeTax_InKhS = false;
    bool F_SectionAnbar = false;
    bool F_MinMaxKala = false;
    bool FR_AllInventory = false;
    bool FR_BalanceSanad = false;
    bool FR_VKh = false;
    bool FR_VFo = false;
    bool FR_VBFo = false;
    bool FR_VBKh = false;
    bool FR_Havale = false;
    bool FR_Resid = false;
    bool FR_VHavale = false;
    bool FR_VResid = false;
    bool F_BlackList = false;
    bool F_ReportDesign = false;
    bool F_UserActivity = false;
    bool F_VerifyHesab = false;
    bool FAcc_TaskReminder = false;
    bool F_Purchasep = false;
    bool ShortCutCostomize = false;
    bool OpenReportInDesign = false;
    bool F_Feuilleton = false;
    bool F_Grant = false;
    bool F_RepForosh_Visitor = false;
    bool FRepBForosh_Visitor = false;
    bool F_Driver = false;
    bool F_RepKala_Visitor = false;
    bool F_RepTask = false;
    bool F_RepRegion = false;
    bool F_RepGrant = false;
    bool F_RepBillPorsant = false;
    bool F_RepBillVisitor = false;
    bool FRep_DailyWork = false;
    bool F_EditTilleryPrice = false;
    bool F_TilleryShortCut = false;
    bool F_EditPosPrice = false;
    bool F_CloseShift = false;
    bool F_RepDraft = false;
    bool F_LastBill = false;
    bool F_GuyCredit = false;
    bool F_RelationRep = false;
    bool F_FreeTafzilRep = false;
    bool F_AllTafzil = false;
    bool F_MultiTafzil = false;
    bool F_FZRep = false;
    bool F_SerialKardex = false;
    bool F_MojodiSerial = false;
    bool F_DailyWork = false;
    bool F_detailWork = false;
    bool FR_PriceList = false;
    bool FR_PartKala = false;
    bool FR_BillGuyDetail = false;
    bool FR_Amalkard = false;
    bool FR_CanGetTakhfif = false;
    bool FR_CanChangeKalaPrice = false;
    bool FR_CanSeeKalaMojodi = false;
    bool FR_CanSeeKHPrice = false;
    bool FR_CanExitwithOutTasvie = false;
    bool FR_CanGetCheqeInVajh = false;
    bool FR_CanSelectGuy = false;
    bool FR_CanSelectAnbar = false;
    bool Rep_DasteCheqe = false;
    bool Rep_MojodiInSelectedAnbar = false;
    bool Rep_BillPersonel = false;
    bool Rep_SummeryFactor = false;
    bool Rep_BillAghsat = false;
    bool Rep_ReginBedehkaran = false;
    bool Rep_ReginBestankaran = false;
    bool Rep_GuyRegin = false;
    bool Rep_AmalkardTafzil = false;
    bool Rep_sumAmalKardTafzil = false;
    bool Rep_TafzilGroup = false;
    bool FR_KH_AKAG = false;
    bool FR_KH_AK1G = false;
    bool FR_KH_1KAG = false;
    bool FR_KH_1K1G = false;
    bool FR_Fo_AKAG = false;
    bool FR_Fo_AK1G = false;
    bool FR_Fo_1KAG = false;
    bool FR_Fo_1K1G = false;
    bool FR_BKH_AKAG = false;
    bool FR_BKH_AK1G = false;
    bool FR_BKH_1KAG = false;
    bool FR_BKH_1K1G = false;
    bool FR_BFO_AKAG = false;
    bool FR_BFO_AK1G = false;
    bool FR_BFo_1KAG = false;
    bool FR_BFo_1K1G = false;
    bool F_StockTacking = false;
    bool FVerify_Bank = false;
    bool FVerify_Sandogh = false;
    bool FVerify_Daramad = false;
    bool FVerify_Hazine = false;
    bool FDelBargeCheqe = false;
    bool Rep_DaftarHesab = false;
    bool Rep_RialKardex = false;
    bool FR_Grouh2 = false;
    bool FR_Kol2 = false;
    bool FR_Moein2 = false;
    bool FR_Tafzil2 = false;
    bool FR_Roozname_Es2 = false;
    bool FR_Roozname_All2 = false;
    bool FR_Roozname_Koll2 = false;
    bool FR_Roozname_Moein2 = false;
    bool FR_Roozname_Tafzil2 = false;
    bool FR_DaftarHesab2 = false;
    bool FR_TarazJari_GK2 = false;
    bool FR_TarazJari_KM2 = false;
    bool FR_TarazJari_MT2 = false;
    bool FR_TarazDoree_GK2 = false;
    bool FR_TarazDoree_KM2 = false;
    bool FR_TarazDoree_MT2 = false;
    bool FR_Azmayeshi2 = false;
    bool FR_Doree2 = false;
    bool F_SortSanad = false;
    bool FOptionSms = false;
    bool FSendSms = false;
    bool Rep_Tolid = false;
    bool Rep_RCashier = false;
    bool FOptionTillery = false;
    bool FProductionTo = false;
    bool FProductionTJ = false;
    bool Rep_TavanTolid = false;
    bool ShortCutKey = false;
    bool FR_BillDetail = false;
    bool F_R_Cheqe = false;
    bool FR_RCheqe = false;
    bool FCopySanad = false;
    bool FR_NotAccInGuy = false;
    bool FR_Monthly_buySell = false;
    bool FR_Monthly_Acc = false;
    bool FR_ProfitFactor = false;
    bool F_PayInsurance = false;
    bool FR_BillInsurace = false;
    bool F_Declaration = false;
    bool F_TelPhone = false;
    bool FR_MandeKoll = false;
    bool Fr_MojodiInSelectAnbar = false;
    bool Fr_KardexInAllAnbat = false;
    bool FR_GMandehAllCode = false;
    bool FLu_Report = false;
    bool FR_EditInPriceList = false;
    bool FC_RadeDarkhst = false;
    bool FC_DelVisitAction = false;
    bool FC_SabteKhoroji = false;
    bool FC_SabteForosh = false;
    bool FC_SabteVajh = false;
    bool FC_SabteDarkhst = false;
    bool FC_EditDarkhast = false;
    bool FC_DelDarkhast = false;
    bool FC_BKalaWithVisitor = false;
    bool FC_AmalkardForosh = false;
    bool FC_CompareSale = false;
    bool FC_ViewKhoroji = false;
    bool FC_RepDifference = false;
    bool FN_CreateShift = false;
    bool FN_BillCashier = false;
    bool FN_RepCash = false;
    bool FN_RepCashier = false;
    bool FN_RepKarkerd = false;
    bool FN_RepMaker = false;
    bool FH_DelTaradod = false;
    bool FGM_ChangeDateOfEftetahie = false;
    bool FGM_ViewSpecialSanad = false;
    bool FGM_FO_ChangeDate = false;
    bool FGM_FO_ChangeSanad = false;
    bool FGM_KH_ChangeDate = false;
    bool FGM_KH_ChangeSanad = false;
    bool FGM_BFO_ChangeDate = false;
    bool FGM_BFO_ChangeSanad = false;
    bool FGM_BKH_ChangeDate = false;
    bool FGM_BKH_ChangeSanad = false;
    bool FGM_DV_ChangeDate = false;
    bool FGM_DV_ChangeSanad = false;
    bool FGM_PV_ChangeDate = false;
    bool FGM_PV_ChangeSanad = false;
    bool FGM_ChangeDateSanad = false;
    bool FGM_ChangeArticleType = false;
    bool FGM_SelectSanad = false;
    bool Fo_ViewRavandKharid = false;
    bool Fo_ViewLastKharid = false;
    bool FGM_FKasr_ChangeDate = false;
    bool FGM_FMasraf_ChangeDate = false;
    bool FGM_Zayeat_ChangeDate = false;
    bool FGM_FOS_ChangeDate = false;
    bool FGM_KHS_ChangeDate = false;
    bool Rep_Vajh = false;
    bool Rep_ProfitInRegion = false;
    bool Guy_ImportFromExcel = false;
    bool Kala_ImportFromExcel = false;
    bool FV_WebFactor = false;
    bool FV_SendWebFactor = false;
    bool FP_Options = false;
    bool Rep_MinMaxMojodi = false;
    bool Rep_ViewMinMaxMojodi = false;
    bool Rep_ViewPrInMinMax = false;
    bool RepRequest = false;
    bool RepCompareFo = false;
    bool RepCompareKh = false;
    bool RepCompareBFO = false;
    bool RepCompareBKH = false;
    bool RepEstandardSanads = false;
    bool F_ApkKalaPic = false;
    bool F_ConvertOrderToFactor = false;
    bool Rep_Draft = false;
    bool OZ_MinMaxKala = false;
    bool Oz_ViewMDraft = false;
    bool Oz_ViewODraft = false;
    bool OZ_RepKalaInOutlet = false;
    bool OZ_RepKardex = false;
    bool OZ_MojodiInAllOutlet = false;
    bool OZ_RepViewMande = false;
    bool OZ_RepOutletForosh = false;
    bool Oz_RepAutoAtion = false;
    bool Oz_ListPrice = false;
    bool Rep_AnalizPCheqe = false;
    bool FR_ChangeListPrice = false;
    bool OZ_RepForoshKala = false;
    bool OZ_RepSodZian = false;
    bool Oz_RepSendKala = false;
    bool Oz_RepReturnKala = false;
    bool Oz_NewApprovePrice = false;
    bool Oz_ViewApprovePrice = false;
    bool Oz_ViewStockTaking = false;
    bool Oz_GetVajh = false;
    bool Oz_ViewNewGuys = false;
    bool OZ_PayVajh = false;
    bool Oz_VajhState = false;
    bool OZ_CntBill = false;
    bool OZ_OutletMojodi = false;
    bool Oz_OtherOzMojodi = false;
    bool Oz_CntMojodi = false;
    bool Oz_RepApproveList = false;
    bool Oz_ResidList = false;
    bool Oz_HavaleList = false;
    bool Oz_ShiftList = false;
    bool B_TouchKey = false;
    bool B_ChapBarcode = false;
    bool Rep_Bahakala = false;
    bool oz_CompareFoOutlet = false;
    bool FC_GuyGroup = false;
    bool Fc_SetCreditUsers = false;
    bool Fc_ManageOrders = false;
    bool FC_VajhWithBalance = false;
    bool FRepPivot = false;
    bool FrepGuyPivot = false;
    bool FRepKalaPivot = false;
    bool FRepBillGuyWithErsal = false;
    bool FrepForoshDaily = false;
    bool FRefreshReport = false;
    bool Bank_ImportFromExcel = false;
    bool F_RepVisitorCheqe = false;
    bool F_RepVisitorGmande = false;
    bool ViewBahaInProduction = false;
    bool FRepDaftarRozname = false;

    AccessToTillery F_TilleryAccess;
    friend bool operator==(const TAccess&, const TAccess&) = default;
};

// The logged-in user's rights; no rights before the first login.
inline TAccess CurrentAccess;

// Group-wide permissions, one bit per flag column of the group's GroupWorks row.
enum class GroupWorkFlag : std::uint8_t {
    GW_SeeAccReport = 1,
    GW_SeeOptionMenu = 2,
    GW_CanExporteport = 4,
    GW_SeeExportData = 8,
    GW_SeeChangeYear = 16,
    GW_SeeUserOption = 32,
    GW_CanChangeTarafFactor = 64,
    GW_CanEditDefalutPriceFo = 128,
};
inline std::uint8_t GroupWorkFlags = 0;
inline bool HasGroupWorkFlag(GroupWorkFlag flag)
{
    return (GroupWorkFlags & static_cast<std::uint8_t>(flag)) != 0;
}

// 1 when the user's group is the administrators' group 70000.
inline std::uint8_t IsAdminGroup = 0;
inline constexpr int kAdminGroupCode = 70000;

// ---- Filling the record

// The reset state: every TAccessForms field NoAccess, every set empty, every Boolean false except
// FR_KalaMinMax, FR_ModelMinMax, User_CanSeeTakhfifKolli_InFoS and User_CanSeeOU_InFoS.
TAccess ResetAccessRecord();
void ResetAccess(); // CurrentAccess := ResetAccessRecord()

// The two refusals of a right: no access to a part of the program, and no permission for an operation.
QString NoAccessText();
QString NoPermissionText();

// The record a group holding exactly these right codes receives (codes compared exactly). No code:
// the reset state. A code that names no field is ignored.
TAccess AccessFromRightCodes(const QStringList& codes);

// The GroupWorkFlags byte of the group's GroupWorks row on the year connection (0 when no row).
std::uint8_t LoadGroupWorkFlags(const QString& groupCode);

// At every login: CurrentAccess from the group's Group_Access rows on the year connection,
// GroupWorkFlags, IsAdminGroup, the administration menus and the menus of the group flags. Nothing of
// an earlier login survives. A database error propagates (the login then does not complete).
void LoadGroupRights(const QString& groupCode);

// True when the named field (and, for a set, the named member) grants the right: a Boolean when true; a
// set when it holds `member`; a TAccessForms field when member is "ReadOnly" and the field is ReadOnly or
// FullAccess, or member is "FullAccess" and the field is FullAccess. For callers that keep their rights
// in tables by name; an unknown field or member throws std::invalid_argument.
bool AccessGranted(const TAccess& access, std::string_view field, std::string_view member = {});

// One right code the record reads: the field, the member (a set's member name, "ReadOnly" or
// "FullAccess" for a three-way field, empty for a Boolean) and the code. The rights tree must offer
// every one of them.
struct TAccessRightCode {
    const char* field;
    const char* member;
    const char* code;
};
std::vector<TAccessRightCode> AccessRightCodes();

// ---- The main form's side

// Where the main form's entries are switched. The main form registers itself when it is created;
// without it (tests, start-up) the switches go nowhere.
enum class AccessMenuTarget : std::uint8_t {
    Action,     // the action itself: every menu entry and ribbon button of it
    ActionMenu, // only the main menu's entry of the action
    Menu,       // a submenu of the main menu, by the names below
};
// Names of the submenus the rights switch.
inline constexpr std::string_view kMultiCompanyMenu = "MultiCompanyMenu";     // "چند شرکتي"
inline constexpr std::string_view kProgramOptionsMenu = "ProgramOptionsMenu"; // "تنظيمات برنامه"
inline constexpr std::string_view kUserOptionsMenu = "UserOptionsMenu"; // "تنظيم کاربران برنامه"
inline constexpr std::string_view kFinancialStatementsMenu =
    "FinancialStatementsMenu"; // "صورتهاي مالي و اساسي"

class TAccessMenus
{
public:
    virtual ~TAccessMenus() = default;
    virtual void SetEntryVisible(AccessMenuTarget target, std::string_view name, bool visible) = 0;
    virtual void SetEntryEnabled(AccessMenuTarget target, std::string_view name, bool enabled) = 0;
    virtual void SetActionCaption(std::string_view action, const QString& caption) = 0;
};
// Returns the previous one; nullptr: none.
TAccessMenus* SetAccessMenus(TAccessMenus* menus);

// The administration entries (Restore, CloseYear, GetLastUpdate, the multi-company menu, OptionOutlet,
// GetDataFromServer, Options_Acc, Options_Tillery except in the TILLERY edition, DataBaseMaintenance).
void SetAdminMenusVisible(bool visible);
// Enables the entries that depend on GroupWorkFlags.
void ApplyGroupWorkFlags();
