#include "Contract.h"

#include <QHash>

#include <deque>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace soap
{

namespace
{

// The table. A field is written "name:type"; a row field that may be nil ends with "?"; a password ends
// with "*"; an array is "name:Row[]". Request and response fields carry no "?": there every string and array
// is nillable and every other field is not.

struct RowText {
    const char* name;
    const char* fields;
};

// Master-data rows, then document, state and stock rows.
const RowText kRows[] = {
    {"KalaId2",
     "Active:boolean? All_Inventory:decimal? Barcode:string? Color_Flag:boolean? CtrMojodi:boolean? "
     "DutyRate:decimal? Exp_Flag:boolean? HasTax:boolean? K_Code:string? K_CodeFani:string? "
     "K_CodeKala_Moshabeh:string? K_CodeUser:string? K_Desc:string? K_GI:string? K_Name1:string? "
     "K_Name2:string? K_NuInBox:decimal? K_PrFo:decimal? K_PrKH:decimal? K_PrRe:decimal? K_PropID1:short? "
     "K_PropID2:short? K_PropID3:short? K_PropID4:short? K_PropID5:short? K_Type:string? M_Code:string? "
     "Make_Flag:boolean? Model_Flag:boolean? P_Fo2:decimal? Point_Flag:boolean? R_Unit1_2:decimal? RowID:int "
     "RowKind:string? Serial_flag:boolean? TaxRate:decimal? U_Code1:short? U_Code2:short? "
     "VisibilityOnFactorSearch:boolean?"},
    {"Guys",
     "Addr:string? Fax:string? G_Active:boolean? G_Credit:decimal? G_Group:int? G_Kind:unsignedByte? "
     "G_Name:string? G_RFIDCode:string? G_RFIDPass:string?* G_Region:int? G_SMSNumber:string? "
     "GurantAddr:string? GurantDesc:string? GurantMobile:string? GurantName:string? GurantTel:string? "
     "Guy_Code:string? LoyaltyScore:int? LoyaltySitePass:string?* Mail:string? National_Code:string? "
     "Note:string? Office_Adr:string? Office_Tel1:string? Office_Tel2:string? Office_name:string? "
     "Postal_Code:string? Print_Title:string? RKind:string? RecommenderID:string? RowID:int "
     "Tax_CityCode:int? Tax_Code:string? Tax_GKind:short? Tax_OstanCode:int? Tax_PreTelCode:string? "
     "Tax_Skind:short? Tel:string? Web:string? mobile:string?"},
    {"GIKala", "GI_Code:string? GI_Lvl:short? GI_Name:string? GI_PCode:string? RowID:int RowKind:string?"},
    {"Units", "RowID:int RowKind:string? Unit_ID:short? Unit_Name:string? Unit_PointFlag:boolean?"},
    {"KalaOCode", "K_Code:string? K_OCode:string?"},
    {"KSazandeh", "M_Code:string? RowID:int RowKind:string? SZ_B_Name:string? SZ_Name:string? Sz_ID:int?"},
    {"KProp1", "KPr1_Desc:string? KPr1_ID:short? KPr1_Name:string? RowID:int RowKind:string?"},
    {"KProp2", "KPr2_Desc:string? KPr2_ID:short? KPr2_Name:string? RowID:int RowKind:string?"},
    {"KProp3", "KPr3_Desc:string? KPr3_ID:short? KPr3_Name:string? RowID:int RowKind:string?"},
    {"KProp4", "KPr4_Desc:string? KPr4_ID:short? KPr4_Name:string? RowID:int RowKind:string?"},
    {"KProp5", "KPr5_Desc:string? KPr5_ID:short? KPr5_Name:string? RowID:int RowKind:string?"},
    {"KPrice", "K_Code:string? K_Price:decimal?"},
    {"Oz_DiscountList",
     "OzD_AzDate:dateTime? OzD_AzTime:string? OzD_FreeKind:unsignedByte? OzD_FreeQty:decimal? OzD_ID:int? "
     "OzD_KindOfKala:string? OzD_Note:string? OzD_Priority:int? OzD_TaDate:dateTime? OzD_TaTime:string? "
     "Rkind:string? RowID:int?"},
    {"Oz_DiscountKala", "OzD_FreeKind:short OzD_FreeQty:decimal OzD_HID:int OzD_KCode:string?"},
    {"GuyGroup",
     "GGP_Id:int? GG_Desc:string? GG_Formula:string? GG_Id:int? GG_IsPriceGroup:boolean? GG_Name:string? "
     "GG_PFurmula:string? RowID:int RowKind:string?"},
    {"D_GuyGroup",
     "GGD_DecisionBase:string? GGD_Formula:string? GGD_Id:int? GGD_K_Code:string? GGD_K_G:string? "
     "GGD_K_I:string? GGD_PFurmula:string?"},
    {"GuyRegion",
     "GR_Desc:string? GR_HaveChild:boolean? GR_Id:int? GR_ManageOfVisit:string? GR_Name:string? "
     "GR_VisitPointID:int? GR_VisitSchID:int? GR_Visitor:string? PGR_ID:int? RowID:int? RowKind:string?"},
    {"CntObjList",
     "EdtDate:string? EdtKind:string? EdtTime:string? ObjCode:string? ObjKind:string? RowID:int"},

    {"OutletConfig",
     "OzActState:string? OzAutoSyncMinute:int? OzCanTransData:boolean? CloseActReason:string?"},
    {"ServerDateTime", "SDate:string? STime:string?"},
    {"Oz_RList", "OZ_RKind:string? Oz_IDR:int Oz_NuR:int Oz_RDate:dateTime Oz_RDesc:string? Oz_RItem:short "
                 "Oz_RNote:string? Oz_RSPrice:decimal Oz_RSTakh:decimal Oz_RUTakh:decimal"},
    {"Oz_DR", "KCode:string? K_Arzesh:decimal K_Hazine:decimal K_Price:decimal K_Qty:decimal K_Takh:decimal "
              "K_Tax:decimal SumPrice:decimal"},
    {"Oz_HList",
     "OZ_HKind:string? Oz_DraftNuInOutlet:int? Oz_HDate:dateTime Oz_HDesc:string? Oz_HItem:short "
     "Oz_HNote:string? Oz_HSPrice:decimal Oz_HSTakh:decimal Oz_HUTakh:decimal Oz_IDH:int Oz_NuH:int"},
    {"Oz_DH", "KCode:string? K_Arzesh:decimal K_Hazine:decimal K_Price:decimal K_Qty:decimal K_Takh:decimal "
              "K_Tax:decimal SumPrice:decimal"},
    {"Oz_ApproveChangePriceH", "Oz_AppDate:dateTime Oz_AppDesc:string? Oz_AppID:int Oz_AppKind:string?"},
    {"Oz_ApproveChangePriceD", "AppID:int K_Code:string? NewPrice:decimal? rID:int"},
    {"Oz_StockTackingStatus",
     "OzCode:short OzStkDesc:string? OzStkState:string? SumOfAdd:decimal SumOfKasr:decimal"},
    {"PVajhStatus",
     "OzActID:int? OzCode:short OzPv_LastState:string? OzPv_Nu:int OzPv_sPrice:decimal cntDVajhID:int?"},
    {"CenterMojodiList", "All_Mojodi:decimal K_Code:string?"},
    {"AnotherOzMojodiList", "K_Code:string? Stock:decimal"},
    {"KalaMojodiOnOtherOz", "OzCode:short OzName:string? Stock:decimal"},
    {"OzList", "OzCode:short OzManager:string? OzName:string?"},
    // The update service's rows.
    {"OrvantisNewVer",
     "DescUrl:string? Description:string? HaveNewDll:boolean HaveNewExe:boolean HaveNewReport:boolean "
     "HaveNewScript:boolean ParentID:int Priority:int VerID:decimal VerName:string? rDate:dateTime rID:int"},
    {"VupaNewVer", "DownPath:string? FileVer:string? VerID:decimal rID:int"},
};

struct OperationText {
    const char* name;
    bool common;
    const char* request;  // after the common three
    const char* response; // the response's fields
};

const OperationText kOperations[] = {
    {"ChkServer", false, "", "ChkServerResult:int"},
    {"SrvVer", false, "", "SrvVerResult:string"},
    {"ChkOzLogin", true, "", "ChkOzLoginResult:int"},
    {"GetOzConfig", true, "", "GetOzConfigResult:OutletConfig[]"},
    {"ClearExcludeIDs", true, "", "ClearExcludeIDsResult:boolean"},
    {"AppendExcludeIDs", true, "excludeIDs:string", "AppendExcludeIDsResult:int"},
    {"GetServerDate", true, "", "GetServerDateResult:ServerDateTime[]"},
    {"ws_GetkalaId", true, "", "ws_GetkalaIdResult:KalaId2[]"},
    {"ws_GetGuysId", true, "", "ws_GetGuysIdResult:Guys[]"},
    {"ws_GIKalaList", true, "", "ws_GIKalaListResult:GIKala[]"},
    {"ws_GetUnitList", true, "", "ws_GetUnitListResult:Units[]"},
    {"ws_GetKalaOCodeList", true, "", "ws_GetKalaOCodeListResult:KalaOCode[]"},
    {"ws_GetKSazandeh", true, "", "ws_GetKSazandehResult:KSazandeh[]"},
    {"ws_GetKProp1", true, "", "ws_GetKProp1Result:KProp1[]"},
    {"ws_GetKProp2", true, "", "ws_GetKProp2Result:KProp2[]"},
    {"ws_GetKProp3", true, "", "ws_GetKProp3Result:KProp3[]"},
    {"ws_GetKProp4", true, "", "ws_GetKProp4Result:KProp4[]"},
    {"ws_GetKProp5", true, "", "ws_GetKProp5Result:KProp5[]"},
    {"ws_GetDisCountList", true, "", "ws_GetDisCountListResult:Oz_DiscountList[]"},
    {"ws_GetDisCountKala", true, "DisCountID:int", "ws_GetDisCountKalaResult:Oz_DiscountKala[]"},
    {"GetGuyGroup", true, "", "GetGuyGroupResult:GuyGroup[]"},
    {"D_GuyGroup", true, "GGD_ID:int", "D_GuyGroupResult:D_GuyGroup[]"},
    {"GetGuyRegion", true, "", "GetGuyRegionResult:GuyRegion[]"},
    {"ws_GetPVajhStatus", true, "excludeIds:string", "ws_GetPVajhStatusResult:PVajhStatus[]"},
    {"ws_GetKPriec", true, "", "ws_GetKPriecResult:KPrice[]"},
    {"GetCntKalaMojodi", true, "", "GetCntKalaMojodiResult:CenterMojodiList[] Result:int"},
    {"GetAnotherOzMojodiList", true, "WhichOzCode:short",
     "GetAnotherOzMojodiListResult:AnotherOzMojodiList[] Result:int"},
    {"GetKalaMojodiOnOtherOz", true, "WhichKCode:string WtihCnt:boolean",
     "GetKalaMojodiOnOtherOzResult:KalaMojodiOnOtherOz[] Result:int"},
    {"ws_CntObjList", true, "ObjKind:string", "ws_CntObjListResult:CntObjList[]"},
    {"GetOzList", true, "", "GetOzListResult:OzList[]"},
    {"GetOz_RList", true, "", "GetOz_RListResult:Oz_RList[]"},
    {"GetOz_DR", true, "OZ_RId:int", "GetOz_DRResult:Oz_DR[]"},
    {"GetOz_HList", true, "", "GetOz_HListResult:Oz_HList[]"},
    {"GetOz_DH", true, "OZ_HId:int", "GetOz_DHResult:Oz_DH[]"},
    {"GetOz_ApproveChangePriceH", true, "", "GetOz_ApproveChangePriceHResult:Oz_ApproveChangePriceH[]"},
    {"GetOz_ApproveChangePriceD", true, "ApproveID:int",
     "GetOz_ApproveChangePriceDResult:Oz_ApproveChangePriceD[]"},
    {"chkOzStockTackingStatus", true, "BtSTK_Num:int",
     "chkOzStockTackingStatusResult:Oz_StockTackingStatus[]"},
    {"New_TmpHFactor", true, "GCode:string FactorDate:string", "New_TmpHFactorResult:int"},
    {"N_TmpBill_Record", true, "Tmp_Id:int streamedParams:string", "N_TmpBill_RecordResult:int Id_NIR:long"},
    {"Update_TmpHFactor", true, "Tmp_Id:int F_Desc:string F_Note:string UnTakhfif:decimal",
     "Update_TmpHFactorResult:int"},
    {"sodore_OzFo", true,
     "Tmp_Id:int OzNuShift:int OzChCode:string OzChrCode:string _Items:decimal _SPrice:decimal "
     "_STakh:decimal _UnTack:decimal _Desc:string",
     "sodore_OzFoResult:int OzActID:int"},
    {"sodore_OzBFo", true,
     "Tmp_Id:int OzNuShift:int OzChCode:string OzChrCode:string _Items:decimal _SPrice:decimal "
     "_STakh:decimal",
     "sodore_OzBFoResult:int OzActID:int"},
    {"OzSetAccMandeh", true, "AccKind:string AccCode:string AccName:string AccDesc:string AccValue:decimal",
     "OzSetAccMandehResult:int"},
    {"OzSetDsInSanad", true,
     "OzDs_Nu:int OzDs_Kind:string Acc_Bedeh:string Acc_Bestan:string AccN_Bedeh:string AccN_Bestan:string "
     "Ds_Date:string Ds_Price:decimal Ds_Note:string D_Nubarge:string",
     "OzSetDsInSanadResult:int"},
    {"Sabte_OzDraft", true,
     "Tmp_Id:int D_Kind:string D_Type:string Desc:string DNote:string Oz_DraftNuInOutlet:int",
     "Sabte_OzDraftResult:int NuDraft:int"},
    {"Sabte_EyMojodi", true, "Tmp_Id:int _Items:decimal Desc:string", "Sabte_EyMojodiResult:int NuDraft:int"},
    {"DoUpdateUbject", true, "ToDate:string ToTime:string", "DoUpdateUbjectResult:int"},
    {"del_OzPrePosShift", true, "PosShiftID:int OzChCode:string OzChrCode:string",
     "del_OzPrePosShiftResult:int"},
    {"SetOzRasidProps", true, "Oz_NuR:int OzNuKh:int OzRefId:long", "SetOzRasidPropsResult:int"},
    {"SetOzHavalehProps", true, "Oz_NuH:int OzNuBKh:int OzRefId:long", "SetOzHavalehPropsResult:int"},
    {"SetOzApproveProps", true, "ApproveID:int TmpId:int OzRefId:long", "SetOzApprovePropsResult:int"},
    {"OzNoticetoPayVajh", true,
     "Oz_NuVajh:int VajhDate:string VajhPrice:decimal NoteVajh:string nuBarge:string",
     "OzNoticetoPayVajhResult:int"},
    {"OzPutStockInCenter", true, "OzShiftID:int lstOzMojodi:string",
     "OzPutStockInCenterResult:int result:int"},
    {"OzUpdateSummary", true,
     "OzShiftID:int OzChCode:string OzChrCode:string ShiftDate:string FoQty:int FoPrice:double BfoQty:int "
     "BfoPrice:double",
     "OzUpdateSummaryResult:int result:int"},
    {"OzSetShiftData", true,
     "OzShiftID:int OzChCode:string OzChrCode:string ShiftDate:string CloseShiftDateInOz:string "
     "ShiftVajhDetail:string TotFoNumber:int TotFoAmount:double TotBfoNumber:int TotBfoAmount:double "
     "TotHazine:double TotDaramad:double",
     "OzSetShiftDataResult:int result:int"},
    {"OzSabteStockTacking", true, "OzSTNumInOz:int TmpId:int OzStkDesc:string",
     "OzSabteStockTackingResult:int"},
    {"SetResultStockTacking", true, "OzSt_Num:int OzGetDate:string NuFactorKasr:int NuFactorAdd:int",
     "SetResultStockTackingResult:int"},
    {"New_Guys", true,
     "GName:string Addr:string Tel:string Mobile:string Fax:string Mail:string Office_Name:string "
     "Office_Adr:string Postal_Code:string National_Code:string GNote:string",
     "New_GuysResult:int pNewGCode:string"},
};

// The update service: a contract of its own on its own address and namespaces (settings section Update),
// read and written by the same codec.
const OperationText kUpdateOperations[] = {
    {"GetLasVer", false, "CurVer:string rDate:string PatchNu:int", "GetLasVerResult:OrvantisNewVer[]"},
    {"GetLstVupa", false, "CurVupaVer:string", "GetLstVupaResult:VupaNewVer[]"},
};

const char* const kCommonFields = "OZCode:short OzUser:string OzPass:string*";

FieldType parseType(const QString& text)
{
    static const QHash<QString, FieldType> kTypes{
        {u"short"_s, FieldType::Short},       {u"unsignedByte"_s, FieldType::UnsignedByte},
        {u"int"_s, FieldType::Int},           {u"long"_s, FieldType::Long},
        {u"boolean"_s, FieldType::Boolean},   {u"double"_s, FieldType::Double},
        {u"string"_s, FieldType::String},     {u"decimal"_s, FieldType::Decimal},
        {u"dateTime"_s, FieldType::DateTime},
    };
    const auto found = kTypes.constFind(text);
    if (found == kTypes.constEnd())
        throw std::logic_error("soap contract: unknown type " + text.toStdString());
    return *found;
}

struct Table {
    std::deque<RecordType> records; // stable addresses
    std::deque<Operation> operationStore;
    QList<const Operation*> operations;
    QList<const Operation*> updateOperations;
    QHash<QString, const Operation*> byName;
    QList<const RecordType*> rows;
    QHash<QString, const RecordType*> rowByName;

    // Fields of a message (`message` true) or a row from the table's text.
    QList<FieldDef> parseFields(const char* text, bool message)
    {
        QList<FieldDef> fields;
        const QStringList parts = QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
        for (QString part : parts) {
            FieldDef f;
            if (part.endsWith(u'*')) {
                f.secret = true;
                part.chop(1);
            }
            bool rowNillable = false;
            if (part.endsWith(u'?')) {
                rowNillable = true;
                part.chop(1);
            }
            const qsizetype colon = part.indexOf(u':');
            f.name = part.left(colon);
            f.wireName = f.name.toUtf8();
            QString type = part.mid(colon + 1);
            if (type.endsWith(u"[]"_s)) {
                type.chop(2);
                f.type = FieldType::Array;
                f.rowType = rowByName.value(type);
                if (!f.rowType)
                    throw std::logic_error("soap contract: unknown row type " + type.toStdString());
            } else {
                f.type = parseType(type);
            }
            f.nillable = message ? (f.type == FieldType::String || f.type == FieldType::Array) : rowNillable;
            fields << f;
        }
        return fields;
    }

    Table()
    {
        for (const RowText& r : kRows) {
            RecordType& t = records.emplace_back();
            t.kind = RecordType::Row;
            t.name = QString::fromLatin1(r.name);
            t.wireName = t.name.toUtf8();
            t.fields = parseFields(r.fields, false);
            rows << &t;
            rowByName.insert(t.name, &t);
        }
        addOperations(kOperations, operations);
        addOperations(kUpdateOperations, updateOperations);
    }

    template <std::size_t N> void addOperations(const OperationText (&texts)[N], QList<const Operation*>& into)
    {
        int number = 0;
        for (const OperationText& o : texts) {
            RecordType& request = records.emplace_back();
            request.kind = RecordType::Request;
            request.name = QString::fromLatin1(o.name);
            request.wireName = request.name.toUtf8();
            if (o.common)
                request.fields = parseFields(kCommonFields, true);
            request.fields += parseFields(o.request, true);
            RecordType& response = records.emplace_back();
            response.kind = RecordType::Response;
            response.name = request.name + u"Response"_s;
            response.wireName = response.name.toUtf8();
            response.fields = parseFields(o.response, true);
            Operation& op = operationStore.emplace_back();
            op.number = ++number;
            op.name = request.name;
            op.common = o.common;
            op.request = &request;
            op.response = &response;
            into << &op;
            byName.insert(op.name, &op);
        }
    }
};

const Table& table()
{
    static const Table t;
    return t;
}

} // namespace

QString typeName(FieldType type)
{
    switch (type) {
    case FieldType::Short:
        return u"short"_s;
    case FieldType::UnsignedByte:
        return u"unsignedByte"_s;
    case FieldType::Int:
        return u"int"_s;
    case FieldType::Long:
        return u"long"_s;
    case FieldType::Boolean:
        return u"boolean"_s;
    case FieldType::Double:
        return u"double"_s;
    case FieldType::String:
        return u"string"_s;
    case FieldType::Decimal:
        return u"decimal"_s;
    case FieldType::DateTime:
        return u"dateTime"_s;
    case FieldType::Array:
        return u"array"_s;
    }
    return {};
}

int RecordType::indexOf(const QString& field) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name == field)
            return i;
    return -1;
}

int RecordType::indexOfWire(QByteArrayView field) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].wireName == field)
            return i;
    return -1;
}

const QList<const Operation*>& operations()
{
    return table().operations;
}

const QList<const Operation*>& updateOperations()
{
    return table().updateOperations;
}

const Operation* findOperation(const QString& name)
{
    return table().byName.value(name);
}

const Operation& operation(const QString& name)
{
    const Operation* op = findOperation(name);
    if (!op)
        throw std::invalid_argument("the head-office service has no operation " + name.toStdString());
    return *op;
}

const QList<const RecordType*>& rowTypes()
{
    return table().rows;
}

const RecordType* findRowType(const QString& name)
{
    return table().rowByName.value(name);
}

} // namespace soap
