/*
 * Brings head-office changes of goods and parties into the outlet's database, and separately its
 * price list and new parties created there. A download stores the offered change list in
 * OzEdtObject, fills a temporary work table for each kind, applies the entries by CntID, then
 * acknowledges the applied ones and asks for the list again. The order matters: the apply step
 * needs the work tables, and an acknowledgement sends the date and time last read from the head
 * office. OzEdtObject carries the state between the steps and, when an acknowledgement fails, into
 * the next download.
 */
#include "MasterDownload.h"

#include "OutletSyncData.h"

#include "base/Currency.h"
#include "server/engine/Connection.h"
#include "server/outlet/MasterApply.h"
#include "server/pos/TilleryDiscountProcedures.h"

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace
{

// One kind of the download: the change-list text, the operation, the work table with its columns (all
// held as text; CntID and RowKind first), and the row field each column takes.
struct KindDef {
    // Compared exactly with OzEdtObject.ObjKind when the entries of the kind are counted and
    // announced.
    const char* objKind;
    const char* operation;
    const char* table;
    // Split at single spaces. "KPr_Name=KPr5_Name" fills column KPr_Name from field KPr5_Name; a
    // plain "M_Code" is both column and field.
    const char* columns; // "Column" or "Column=Field"
    // The row field copied into the RowKind column; its spelling differs between operations
    // (RowKind, Rkind, RKind).
    const char* changeField;
    // Logged when the answer does not hold as many rows as there are entries of the kind.
    const char* mismatch;
};

// The position in this table decides both the download order and the group: indexes 0 to 9 are
// goods, 10 to 12 parties. A new goods kind must go before Guys and raise kGoodsKinds, or it is
// downloaded with the parties.
const KindDef kKinds[] = {
    {"Kprp5", "ws_GetKProp5", "TmpKProp5Item", "KPr_Name=KPr5_Name KPr_Desc=KPr5_Desc KPr_ID=KPr5_ID",
     "RowKind", "خطا در دریافت اطلاعات مشخصه پنجم کالا ."},
    {"Kprp4", "ws_GetKProp4", "TmpKProp4Item", "KPr_Name=KPr4_Name KPr_Desc=KPr4_Desc KPr_ID=KPr4_ID",
     "RowKind", "خطا در دریافت اطلاعات مشخصه چهارم کالا."},
    {"Kprp3", "ws_GetKProp3", "TmpKProp3Item", "KPr_Name=KPr3_Name KPr_Desc=KPr3_Desc KPr_ID=KPr3_ID",
     "RowKind", "خطا در دریافت اطلاعات مشخصه سوم کالا."},
    {"Kprp2", "ws_GetKProp2", "TmpKProp2Item", "KPr_Name=KPr2_Name KPr_Desc=KPr2_Desc KPr_ID=KPr2_ID",
     "RowKind", "اطلاعات جدید برای مشخصه دوم کالا وجود ندارد."},
    {"Kprp1", "ws_GetKProp1", "TmpKProp1Item", "KPr_Name=KPr1_Name KPr_Desc=KPr1_Desc KPr_ID=KPr1_ID",
     "RowKind", "خطا در دریافت اطلاعات مشخصه اول کالا."},
    {"Unit", "ws_GetUnitList", "TmpUnitItem", "Unit_ID Unit_Name Unit_PointFlag", "RowKind",
     "خطا در دریافت اطلاعات واحد های کالا ."},
    {"Kala", "ws_GetkalaId", "TmpKalaItem",
     "Active Barcode Color_Flag CtrMojodi DutyRate Exp_Flag K_Code K_CodeFani K_CodeUser K_Desc K_GI K_Name1 "
     "K_Name2 K_NuInBox P_Fo2 K_PropID1 K_PropID2 K_PropID3 K_PropID4 K_PropID5 K_Type M_Code Make_Flag "
     "Model_Flag Point_Flag R_Unit1_2 Serial_flag TaxRate U_Code1 U_Code2",
     "RowKind", "خطا در دریافت اطلاعات مشخصه های کالا."},
    {"Saz", "ws_GetKSazandeh", "TmpMakerItem", "M_Code SZ_Name SZ_B_Name Sz_ID", "RowKind",
     "خطا در دریافت اطلاعات سازندگان کالا "},
    {"GIKala", "ws_GIKalaList", "TmpGIItem", "GI_Code GI_Lvl GI_Name GI_PCode", "RowKind",
     "خطا در دریافت اطلاعات گروه و بخش کالا."},
    {"Discount", "ws_GetDisCountList", "TmpDiscountItem",
     "Dis_Id=OzD_ID Dis_Note=OzD_Note Dis_AzDate=OzD_AzDate Dis_AzTime=OzD_AzTime Dis_TaDate=OzD_TaDate "
     "Dis_TaTime=OzD_TaTime Dis_KindOfKala=OzD_KindOfKala Dis_FreeKind=OzD_FreeKind Dis_FreeQty=OzD_FreeQty "
     "Dis_Priority=OzD_Priority",
     "Rkind", "خطا در دریافت اطلاعات مربوط به تخفیفات کالا از مرکز ."},
    {"Guys", "ws_GetGuysId", "TmpGuysItem",
     "Guy_Code G_Kind G_Name G_Credit Addr Tel Tax_Code Office_name Office_Adr Office_Tel1 Office_Tel2 Fax "
     "Mail "
     "Web Postal_Code National_Code mobile Note Print_Title G_Active G_Group G_Region G_RFIDCode G_RFIDPass "
     "LoyaltySitePass LoyaltyScore G_SMSNumber RecommenderID GurantName GurantTel GurantMobile GurantAddr "
     "GurantDesc Tax_GKind Tax_Skind Tax_PreTelCode Tax_CityCode",
     "RKind", "خطا در دریافت اطلاعات مربوط به اشخاص."},
    {"GGroup", "GetGuyGroup", "TmpGGroupItem",
     "GG_Id GG_Name GG_Formula GG_PFurmula GG_Desc GGP_Id GG_IsPriceGroup", "RowKind",
     "خطا در دریافت اطلاعات مربوط به گروه بندی مشتریان ."},
    {"GRegion", "GetGuyRegion", "TmpGRegionItem",
     "GR_Id GR_Name GR_Desc PGR_Id=PGR_ID GR_HaveChild GR_ManageOfVisit GR_Visitor GR_VisitSchID "
     "GR_VisitPointID",
     "RowKind", "خطا در دریافت اطلاعات مربوط به ناحیه بندی اشخاص ."},
};
constexpr int kGoodsKinds = 10; // the first ten are the goods side, in download order

const QString kGoodsFailed = u"خطا در فراخوانی اطلاعات کالاها از مرکز"_s;
const QString kPartiesFailed = u"خطا در فراخوانی اطلاعات اشخاص از مرکز"_s;

// A received field as the work table keeps it: its text, flags as 1 or 0, decimals as decimal text; an
// absent or nil field is null (a decimal without a value is 0).
QVariant fieldText(const soap::Record& row, const QString& field)
{
    // An operation's row type may lack the field altogether. That gives null even for what would
    // be a decimal, unlike a decimal that is declared but has no value.
    const int i = row.type().indexOf(field);
    if (i < 0)
        return {};
    const soap::FieldDef& f = row.type().fields[i];
    if (row.presence(field) != soap::Presence::Present)
        return f.type == soap::FieldType::Decimal ? QVariant(u"0"_s)
                                                  : QVariant(QMetaType::fromType<QString>());
    // The presence test above is what allows the optional decimal and date to be dereferenced
    // here. Of a date and time only the date is kept: 5 March 2024 14:30 becomes "2024/03/05".
    switch (f.type) {
    case soap::FieldType::Boolean:
        return row.flag(field) ? u"1"_s : u"0"_s;
    case soap::FieldType::Decimal:
        return row.decimal(field)->toString();
    case soap::FieldType::DateTime:
        return row.dateTime(field)->date().toString(u"yyyy/MM/dd"_s);
    case soap::FieldType::String:
        return row.text(field);
    default:
        return QString::number(row.integer(field));
    }
}

// A code without a text of its own is shown as a number, so that the log still tells which one
// came back.
QString applyFailureText(int code)
{
    switch (code) {
    case server::outlet::kApplyNoRow:
        return u"خطا در ثبت تغییرات دریافتی از مرکز"_s;
    case server::outlet::kApplyUnknownKind:
        return u"نوع شی دریافتی از مرکز در این شعبه شناخته شده نیست"_s;
    case server::outlet::kApplyMissing:
        return u"شی مورد نظر در شعبه وجود ندارد"_s;
    case server::outlet::kApplyBadNumber:
        return u"مقدار عددی دریافتی از مرکز معتبر نیست"_s;
    case server::outlet::kApplyBadChange:
        return u"نوع تغییر دریافتی از مرکز معتبر نیست"_s;
    case server::outlet::kApplyNoDate:
        return u"تاریخ شروع یا پایان تخفیف دریافت نشده است"_s;
    case server::outlet::kApplyIdTaken:
        return u"کد دریافتی از مرکز در شعبه به کار رفته است"_s;
    default:
        return u"RETURN_VALUE : "_s + QString::number(code);
    }
}

// A creation primitive's refusal of a received row, as the outlet's procedures answer it: the procedure's
// name, the code's text (followed directly by the row's name or code) and the work-table column that
// names the row. Empty when the kind's creation has no text for the code.
struct CreationRefusal {
    // An empty procedure means the kind has no creation messages. A procedure with an empty text
    // means that only this code has none, and its number is still logged.
    QString procedure, text, nameColumn;
};

CreationRefusal creationRefusal(const QString& kind, int code)
{
    const QString k = kind.trimmed().toUpper();
    // Answers the text listed for the code, or an empty string when the code is not in the list.
    const auto pick = [code](std::initializer_list<std::pair<int, const char*>> texts) {
        for (const auto& [c, t] : texts)
            if (c == code)
                return QString::fromUtf8(t);
        return QString();
    };
    // The same code means different things from kind to kind: -2 is a repeated unit code here but
    // a repeated goods name for KALA. The lists therefore cannot be merged.
    if (k == u"UNIT"_s)
        return {u"New_Unit"_s,
                pick({{-123, "بروز خطا در ثبت واحد جدید : "},
                      {-3, "نام واحد تکراری است : "},
                      {-2, "کد واحد پیشنهادی تکراری است : "}}),
                u"Unit_Name"_s};
    if (k == u"SAZ"_s)
        return {u"New_Sazandeh"_s,
                pick({{-1525, "خطا در ایجاد سازنده کالا:"},
                      {-2, "کد سازنده نمي توان تکراري باشد:"},
                      {-1, "نام سازنده نمي توان تکراري باشد :"}}),
                u"SZ_Name"_s};
    if (k == u"KALA"_s)
        return {u"Error In New_Kala"_s,
                pick({{-1525, "خطا در ساخت کالاي جديد: "},
                      {-1, "خطا در ساخت کالاي جديد: "},
                      {-8, "با کد والدي که براي ايجاد کالا استفاده مي شود کارشده است: "},
                      {-7, "در جدول کدهای فرعی ، کالایی با کد وارد شده وجود دارد. کد کالا نمی تواند تکراری "
                           "باشد.: "},
                      {-6, "کد فني کالاي وارد شده تکراري است. کد فني کالا نمي توان تکراري باشد: "},
                      {-5, "کد کاربر وارد شده تکراري است. کد کاربر براي کالا نمي توان تکراري باشد: "},
                      {-4, "بارکد کالاي وارد شده تکراري است. بارکد کالا نمي توان تکراري باشد: "},
                      {-3, "کد کالاي وارد شده تکراري است. کد کالا نمي توان تکراري باشد: "},
                      {-2, "نام کالاي وارد شده تکراري است. نام کالا نمي توان تکراري باشد: "}}),
                u"K_Code"_s};
    if (k == u"GUYS"_s)
        return {u"New_Guy : "_s,
                pick({{-1525, "خطا در ایجاد شخص یا شرکت جدید:"},
                      {-15, "شماره موبایل وارد شده قبلا برای شخص دیگری تعیین شده است.:"},
                      {-10, "در ساخت کد حسابداري براي شرکت ايرادي رخ داده است:"},
                      {-8, "با کد والدي که براي ايجاد اشخاص استفاده مي شود کارشده است:"},
                      {-5, "کد عضويت در باشگاه مشتريان تکراري مي باشد:"},
                      {-4, "نام شخص يا شرکت تکراري ميباشد:"},
                      {-3, "کد شخص يا شرکت تکراري ميباشد:"}}),
                u"G_Name"_s};
    // No name column here, so the text is logged without a name after it.
    if (k == u"GIKALA"_s)
        return {u"New_Kala_Group"_s, pick({{-2, "بروز خطا در هنگام ايجاد کد جديد"}}), QString()};
    // The prefix covers the five goods properties, Kprp1 to Kprp5, whose work tables share the
    // column KPr_Name.
    if (k.startsWith(u"KPRP"_s))
        return {u"CreateNewProp"_s, pick({{-2, "کد مشخصه دریافتی در شعبه وجود دارد : "}}), u"KPr_Name"_s};
    if (k == u"GGROUP"_s || k == u"GREGION"_s)
        return {k == u"GGROUP"_s ? u"New_GuyGroup"_s : u"New_GuyRegion"_s,
                code == server::outlet::kApplyIdTaken ? u"کد دریافتی از مرکز در شعبه به کار رفته است : "_s
                                                      : QString(),
                k == u"GGROUP"_s ? u"GG_Name"_s : u"GR_Name"_s};
    return {};
}

} // namespace

// Downloads the goods kinds only; the change list is asked for with ObjKind "Kala".
bool OutletMasterDownload::GetKalaListFromCenter()
{
    if (!m_sync.ConnectToCenter())
        return false;
    return GetCntEdtObjFromCenter(TCntObjGroup::KalaGroup);
}

// Downloads the party kinds only: persons, their groups and their regions.
bool OutletMasterDownload::GetGuysFromCenter()
{
    if (!m_sync.ConnectToCenter())
        return false;
    return GetCntEdtObjFromCenter(TCntObjGroup::GuyGroup);
}

// Sends the CntIDs of the selected entries to the head office in batches and answers "OK" only
// when the count it reports matches. Both acknowledge() and downloadKind() use it, so each call
// replaces the list announced before. An empty selection sends no batch and is "OK" once
// ClearExcludeID() succeeds.
QString OutletMasterDownload::announce(const QString& selection, const QVariant& key)
{
    // `selection` is one of the two conditions written below, never received text.
    QList<qint64> ids;
    const engine::ResultSet r =
        m_sync.db().query(u"SELECT CntID FROM OzEdtObject WHERE "_s + selection + u" ORDER BY CntID"_s,
                          key.isValid() ? engine::Params{{u"K"_s, key}} : engine::Params{});
    for (const engine::Row& row : r.rows)
        ids << row[0].toLongLong();
    if (!m_sync.ClearExcludeID())
        return u"Not OK"_s;
    qint64 held = 0;
    for (qsizetype from = 0; from < ids.size();) {
        // 450 ids go out as batches of 200, 200 and 50.
        const qsizetype n = std::min<qsizetype>(200, ids.size() - from);
        QString text;
        for (qsizetype i = from; i < from + n; ++i)
            text += QString::number(ids[i]) + u',';
        qint32 answer = 0;
        // An answer of zero or less is a failed batch and is sent again, up to MaxBatchAttempts
        // times in all. A batch that still fails ends the announcement, since a partial list would
        // select the wrong entries.
        for (int attempt = 0; attempt < MaxBatchAttempts && answer <= 0; ++attempt)
            answer = m_sync.AppendExcludeID(text);
        if (answer <= 0)
            return u"Not OK"_s;
        held = answer;
        from += n;
    }
    // Each answer is read as the number of ids held so far, so the last one must equal the whole:
    // 450 ids need a final 450. Another number means that the two sides disagree about the list.
    return held == ids.size() ? u"OK"_s : u"Not OK"_s;
}

// Tells the head office which entries were applied (DoAct = 1) and then empties OzEdtObject. False
// means that it did not complete; unless the delete was reached, the entries and their marks are
// still here for the next attempt.
bool OutletMasterDownload::acknowledge()
{
    try {
        if (announce(u"DoAct = 1"_s, QVariant()) != u"OK"_s)
            return false;
        soap::Record rq = m_sync.Request(u"DoUpdateUbject"_s);
        rq.setText(u"ToDate"_s, m_sync.CntServerDate).setText(u"ToTime"_s, m_sync.CntServerTime);
        const std::optional<soap::Record> rs = m_sync.CallLogged(rq, u"Update_UoloadedServerData"_s);
        if (!rs)
            return false;
        // Only -1 is treated as a refusal; other results count as done.
        if (rs->integer(u"DoUpdateUbjectResult"_s) == -1) {
            m_sync.report().Message(m_sync, u"خطا در بروزرسانی جدول object  ها در مرکز"_s);
            return false;
        }
        // Runs after the head office has answered, because the marks are the outlet's only note
        // here of what it applied. The delete takes unapplied entries as well; they come back only
        // if a later list offers them.
        m_sync.db().exec(u"DELETE FROM OzEdtObject"_s);
        return true;
    } catch (const std::exception& e) {
        m_sync.LogBadMessage(u"Update_UoloadedServerData"_s, QString::fromUtf8(e.what()));
        return false;
    }
}

// Updates the date and time that acknowledge() sends. On a failure or an empty answer the earlier
// values stay in place, and the caller is not told.
void OutletMasterDownload::refreshCenterDateTime()
{
    QString failure;
    const std::optional<soap::Record> r = m_sync.Call(m_sync.Request(u"GetServerDate"_s), &failure);
    if (!r) {
        m_sync.LogBadMessage(u"GetServerDate"_s, failure);
        return;
    }
    const soap::Rows& rows = r->rows(u"GetServerDateResult"_s);
    if (!rows.empty()) {
        m_sync.CntServerDate = rows.front().text(u"SDate"_s);
        m_sync.CntServerTime = rows.front().text(u"STime"_s);
    }
}

// Fills the work table of one kind: announces the kind's entries, fetches their rows and stores
// them as text. True also when there was nothing to fetch.
bool OutletMasterDownload::downloadKind(int k)
{
    const KindDef& d = kKinds[k];
    const QString objKind = QString::fromUtf8(d.objKind);
    engine::Connection& db = m_sync.db();
    const qint64 count =
        db.scalar(u"SELECT COUNT(*) FROM OzEdtObject WHERE ObjKind = :K"_s, {{u"K"_s, objKind}}).toLongLong();
    // Without entries there is no call to the head office, and the work table is left as it is.
    if (count <= 0)
        return true;
    if (announce(u"ObjKind = :K"_s, objKind) != u"OK"_s) {
        m_sync.LogBadMessage(u"بروز خطا در ارسال لیست درخواست جهت مرکز"_s);
        return false;
    }
    const QString op = QString::fromUtf8(d.operation);
    const std::optional<soap::Record> rs = m_sync.CallLogged(m_sync.Request(op), op);
    if (!rs)
        return false;
    const soap::Rows& rows = rs->rows(op + u"Result"_s);
    // One row is expected per entry. With fewer, an entry would reach the apply step without its
    // data; with more, the answer would not belong to the announced list. Either way the kind is
    // refused before its work table is touched.
    if (qint64(rows.size()) != count) {
        m_sync.LogGoodMessage(QString::fromUtf8(d.mismatch));
        return false;
    }
    // Columns and the table name are the program's own; every value is bound.
    QStringList columns{u"CntID"_s, u"RowKind"_s}, fields{u"RowID"_s, QString::fromLatin1(d.changeField)};
    // columns and fields grow in step: the same index names the work-table column and the received
    // field that fills it. The insert loop relies on this.
    for (const QString& c : QString::fromLatin1(d.columns).split(u' ')) {
        const qsizetype eq = c.indexOf(u'=');
        columns << (eq < 0 ? c : c.left(eq));
        fields << (eq < 0 ? c : c.mid(eq + 1));
    }
    const QString table = QString::fromLatin1(d.table);
    QStringList defs, markers;
    // CntID alone is numeric, as it is compared with the entry's id; the values stay text until
    // they are applied.
    for (const QString& c : columns) {
        defs << c + (c == u"CntID"_s ? u" BIGINT"_s : u" TEXT"_s);
        markers << u":"_s + c;
    }
    // Only the connection's own temporary table is dropped, never a table of the database.
    db.exec(u"DROP TABLE IF EXISTS "_s +
            (db.dialect().kind() == engine::EngineKind::Sqlite ? u"temp."_s : u"pg_temp."_s) + table);
    db.exec(u"CREATE TEMP TABLE "_s + table + u" ("_s + defs.join(u", "_s) + u")"_s);
    const QString insert = u"INSERT INTO "_s + table + u" ("_s + columns.join(u", "_s) + u") VALUES ("_s +
                           markers.join(u", "_s) + u")"_s;
    // One transaction for all rows, so the work table is filled completely or left empty.
    engine::Transaction tx(db);
    for (const soap::Record& row : rows) {
        engine::Params p;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            QVariant v = fieldText(row, fields[i]);
            // These name columns go through persianLetters(); a null stays null instead of turning
            // into an empty text.
            if (columns[i] == u"K_Name1"_s || columns[i] == u"K_Name2"_s || columns[i] == u"G_Name"_s)
                v = v.isNull() ? v : QVariant(server::outlet::persianLetters(v.toString()));
            p.insert(columns[i], v);
        }
        db.exec(insert, p);
    }
    tx.commit();
    return true;
}

// Fetches the goods of one discount into TmpKalaTillery_Discount just before the discount is
// applied. It needs the row that downloadKind() put into TmpDiscountItem, which gives the
// discount's number for the entry. applyPass() drops the table after the apply call.
bool OutletMasterDownload::fetchDiscountGoods(qint64 cntId)
{
    engine::Connection& db = m_sync.db();
    const QVariant rule =
        db.scalar(u"SELECT Dis_Id FROM TmpDiscountItem WHERE CntID = :C"_s, {{u"C"_s, cntId}});
    soap::Record rq = m_sync.Request(u"ws_GetDisCountKala"_s);
    rq.setInteger(u"DisCountID"_s, rule.toLongLong());
    const std::optional<soap::Record> rs = m_sync.CallLogged(rq, u"GetDisCountKala"_s);
    if (!rs)
        return false;
    server::pos::prepareTmpKalaTilleryDiscount(db);
    m_sync.LogGoodMessage(u"لیست کالاهای تخفیف دار:"_s);
    // K_Price holds the received OzD_FreeQty here, as the raw value of a Currency, and 0 when the
    // field has no value. Kind is reduced to 0 or 1.
    for (const soap::Record& item : rs->rows(u"ws_GetDisCountKalaResult"_s))
        db.exec(
            u"INSERT INTO TmpKalaTillery_Discount (K_Code, K_Name, K_Price, Kind) VALUES (:C, '', :P, :K)"_s,
            {{u"C"_s, item.text(u"OzD_KCode"_s)},
             {u"P"_s, item.decimal(u"OzD_FreeQty"_s).value_or(Currency()).raw()},
             {u"K"_s, item.integer(u"OzD_FreeKind"_s) != 0 ? 1 : 0}});
    m_sync.LogGoodMessage(u"لیست کالاهای مربوط به یک تخفیف به درستی فراخوانی شد."_s);
    return true;
}

// Answers a code that can be used: the given value when the table has it, otherwise the table's
// first code in ascending order. If K_GI "12" is missing and the lowest GI_Code is "01", the
// answer is "01". Codes are cut to ten characters, and an unknown objectType gives an empty
// string.
QString OutletMasterDownload::CheckObjectExists(const QString& objectType, const QString& value)
{
    QString table, column;
    if (objectType == u"M_Code"_s) {
        table = u"Sazandeh"_s;
        column = u"M_Code"_s;
    } else if (objectType == u"K_GI"_s) {
        table = u"GI_Kala"_s;
        column = u"GI_Code"_s;
    } else {
        return {};
    }
    // The names are the two pairs above; the value is bound.
    engine::Connection& db = m_sync.db();
    if (db.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = :V"_s.arg(table, column), {{u"V"_s, value}})
            .toLongLong() > 0)
        return value.left(10);
    return db.scalar(u"SELECT %2 FROM %1 ORDER BY %2 LIMIT 1"_s.arg(table, column)).toString().left(10);
}

// Asks the head office to create a party and passes its new code back in NewGCode. Nothing is
// written to the outlet's database here; the party's row is not added by this call.
bool OutletMasterDownload::CreateNewGuyInCenter(const QString& GName, const QString& GTel,
                                                const QString& GAddr, const QString& GMobile,
                                                const QString& GFax, const QString& GMail,
                                                const QString& GOfficeName, const QString& GOfficeAddr,
                                                const QString& PostalCode, const QString& NationalCode,
                                                const QString& GNote, QString& NewGCode)
{
    // Cleared before anything can fail, so a caller never sees a code left from an earlier call.
    NewGCode.clear();
    if (!m_sync.ConnectToCenter())
        return false;
    soap::Record rq = m_sync.Request(u"New_Guys"_s);
    rq.setText(u"GName"_s, GName)
        .setText(u"Addr"_s, GAddr)
        .setText(u"Tel"_s, GTel)
        .setText(u"Mobile"_s, GMobile)
        .setText(u"Fax"_s, GFax)
        .setText(u"Mail"_s, GMail)
        .setText(u"Office_Name"_s, GOfficeName)
        .setText(u"Office_Adr"_s, GOfficeAddr)
        .setText(u"Postal_Code"_s, PostalCode)
        .setText(u"National_Code"_s, NationalCode)
        .setText(u"GNote"_s, GNote);
    QString failure;
    const std::optional<soap::Record> rs = m_sync.Call(rq, &failure);
    if (!rs) {
        m_sync.LogBadMessage(u"New_Guys"_s, failure, u"Error in Exec New_Guys"_s);
        return false;
    }
    const qint64 result = rs->integer(u"New_GuysResult"_s);
    // A positive result is success, and only then is pNewGCode read. Zero and negative results are
    // refusals.
    if (result > 0) {
        NewGCode = rs->text(u"pNewGCode"_s);
        return true;
    }
    static const QHash<qint64, QString> texts = {
        {-15, u"شماره موبایل وارد شده قبلا برای شخص دیگری تعیین شده است."_s},
        {-10, u"در ساخت کد حسابداري براي شرکت ايرادي رخ داده است"_s},
        {-8, u"با کد والدي که براي ايجاد اشخاص استفاده مي شود کارشده است"_s},
        {-5, u"کد عضويت در باشگاه مشتريان تکراري مي باشد"_s},
        {-4, u"نام شخص يا شرکت تکراري ميباشد"_s},
        {-3, u"کد شخص يا شرکت تکراري ميباشد"_s},
        {-2, u"براي ثبت مانده حساب شخص،ابتدا بايد کد حساب سرمايه افتتاحيه شرکت را به سيستم معرفي نمائيد"_s},
        {-1, u"براي شخص مورد نظر مانده حساب بايد ثبت گردد\r اما سند افتتاحيه قطعي شده است"_s},
    };
    // A refusal without a listed text still answers false, but logs nothing.
    if (texts.contains(result))
        m_sync.LogBadMessage(u"New_Guys:"_s + QString::number(result), texts.value(result));
    return false;
}

// Adds the creation procedure's own message to the log before applyPass() writes the general one.
// It changes nothing in the database or in the outcome.
void OutletMasterDownload::logCreationRefusal(const QString& kind, qint64 cntId, int code)
{
    // Only a new row's refusal is the creation's; its work table is one of the program's own names.
    const CreationRefusal refusal = creationRefusal(kind, code);
    if (refusal.procedure.isEmpty())
        return;
    const QString table = server::outlet::workTableOf(kind);
    engine::Connection& db = m_sync.db();
    // The entry's received row is read from its work table, both for its kind of change and for
    // the name that completes the message.
    const engine::ResultSet row =
        db.query(u"SELECT * FROM %1 WHERE CntID = :C"_s.arg(table), {{u"C"_s, cntId}});
    if (row.isEmpty())
        return;
    // Only "N" (new) goes on. For an edit or a delete the same code number would carry a different
    // meaning from the creation texts.
    const int change = row.columnIndex(u"RowKind"_s);
    if (change < 0 || row.rows[0][change].toString().trimmed().toUpper() != u"N"_s)
        return;
    // Two log lines: the procedure with the bare code, then the text with the row's name. The
    // second is left out when the code has no text.
    m_sync.LogBadMessage(refusal.procedure, u"RETURN_VALUE : "_s + QString::number(code));
    if (!refusal.text.isEmpty())
        m_sync.LogBadMessage(refusal.text + (refusal.nameColumn.isEmpty()
                                                 ? QString()
                                                 : row.value(0, refusal.nameColumn).toString().trimmed()));
}

// Applies the stored entries one by one and answers 1 when none of them stopped the pass. The
// first refusal ends it with that entry's code, and later entries are not tried. *appliedSomething
// is set as soon as one entry is newly applied, even if the pass fails afterwards.
int OutletMasterDownload::applyPass(bool* appliedSomething)
{
    engine::Connection& db = m_sync.db();
    // Ascending CntID is the order of application, so a later change to the same object comes
    // after an earlier one with a lower id.
    const engine::ResultSet entries = db.query(u"SELECT CntID, ObjKind FROM OzEdtObject ORDER BY CntID"_s);
    for (const engine::Row& e : entries.rows) {
        const QString kind = e[1].toString().trimmed();
        if (!server::outlet::isAppliedKind(kind)) {
            // Neither applied nor acknowledged; said once, and it does not fail the download.
            if (!m_unknownReported.contains(kind)) {
                m_unknownReported << kind;
                m_sync.LogBadMessage(u"Unknown object kind"_s, kind);
            }
            continue;
        }
        engine::ProcResult r;
        try {
            // A discount needs its goods list before the procedure runs. If that cannot be
            // fetched, the pass ends here without applying the entry.
            const bool discount = kind.toUpper() == u"DISCOUNT"_s;
            if (discount && !fetchDiscountGoods(e[0].toLongLong()))
                return server::outlet::kApplyRefused;
            // The inner try exists for the temporary goods table: it is dropped before the error
            // travels on to the outer handler, so it does not stay behind for the next discount.
            try {
                r = db.call(u"Oz_ApplyEdtObject"_s, {{u"CntID"_s, e[0]}, {u"AnbarList"_s, m_sync.FOzAnbar}});
            } catch (...) {
                if (discount)
                    server::pos::dropTmpKalaTilleryDiscount(db);
                throw;
            }
            if (discount)
                server::pos::dropTmpKalaTilleryDiscount(db);
            // This case is logged with the discount's number and returns at once, instead of the
            // general message below.
            if (discount && r.returnValue == server::outlet::kApplyNoDate) {
                // The rule is named, so that head office can mend it.
                const QVariant rule =
                    db.scalar(u"SELECT Dis_Id FROM TmpDiscountItem WHERE CntID = :C"_s, {{u"C"_s, e[0]}});
                m_sync.LogBadMessage(
                    u"GetDisCountKala"_s,
                    u"تاریخ شروع یا پایان تخفیف شماره %1 دریافت نشده است"_s.arg(rule.toString()));
                return r.returnValue;
            }
        } catch (const std::exception& error) {
            // Rolled back whole; the entries applied before it are still acknowledged.
            m_sync.LogBadMessage(u"بروز خطا در ثبت تغییرات دریافتی از مرکز : "_s + kind + u" : "_s +
                                     e[0].toString(),
                                 QString::fromUtf8(error.what()));
            return server::outlet::kApplyRefused;
        }
        // kApplied counts as progress. kApplyAgain neither counts nor stops the pass, so a pass
        // made only of such entries leaves the flag false and ends the download.
        if (r.returnValue == server::outlet::kApplied)
            *appliedSomething = true;
        else if (r.returnValue != server::outlet::kApplyAgain) {
            logCreationRefusal(kind, e[0].toLongLong(), r.returnValue);
            m_sync.LogBadMessage(u"بروز خطا در ثبت تغییرات دریافتی از مرکز : "_s + kind + u" : "_s +
                                     e[0].toString(),
                                 applyFailureText(r.returnValue));
            return r.returnValue;
        }
    }
    return 1;
}

// Runs passes of list, work tables, apply and acknowledge until the head office offers nothing
// more or a pass applies nothing new. Changes applied in earlier passes stay even when a later one
// fails, so false does not mean that nothing changed.
bool OutletMasterDownload::GetCntEdtObjFromCenter(TCntObjGroup group)
{
    if (!m_sync.OzConnectingIsOK && !m_sync.ConnectToCenter())
        return false;
    // Clears what an earlier download applied but could not acknowledge. The result is not tested:
    // if it fails again the entries stay in OzEdtObject, and the insert below leaves them and
    // their marks alone.
    acknowledge();
    bool goodsSeen = false;
    m_unknownReported.clear();
    try {
        // MaxPasses keeps the loop finite, as each pass may bring a new list.
        for (int pass = 0; pass < MaxPasses; ++pass) {
            soap::Record rq = m_sync.Request(u"ws_CntObjList"_s);
            rq.setText(u"ObjKind"_s, group == TCntObjGroup::AllGroup    ? QString()
                                     : group == TCntObjGroup::KalaGroup ? u"Kala"_s
                                                                        : u"Guys"_s);
            const std::optional<soap::Record> list = m_sync.CallLogged(rq, u"GetServerDate"_s);
            if (!list) {
                m_sync.report().Message(m_sync, u"خطا در دریافت دادها از مرکز"_s);
                return false;
            }
            const soap::Rows& rows = list->rows(u"ws_CntObjListResult"_s);
            // An empty list is the normal end. If goods entries came by in any pass, success then
            // depends on the alternate codes as well.
            if (rows.empty())
                return !goodsSeen || downloadAlternateCodes();
            engine::Connection& db = m_sync.db();
            {
                // An entry still here from a download whose acknowledgement did not complete keeps its
                // row and its mark.
                engine::Transaction tx(db);
                for (const soap::Record& r : rows) {
                    // Only the first letter of EdtKind decides, in either case: "delete" and "D"
                    // both become "Del". A letter other than D, E or N stores null.
                    const QString first = r.text(u"EdtKind"_s).left(1).toUpper();
                    db.exec(uR"sql(
                        INSERT INTO OzEdtObject (CntID, EdtKind, ObjKind, ObjCode, EdDate, EdTime)
                        SELECT :C, :E, :K, :O, :D, :T
                        WHERE NOT EXISTS (SELECT 1 FROM OzEdtObject WHERE CntID = :C))sql"_s,
                            {{u"C"_s, r.integer(u"RowID"_s)},
                             {u"E"_s, first == u"D"_s   ? u"Del"_s
                                      : first == u"E"_s ? u"Edt"_s
                                      : first == u"N"_s ? u"New"_s
                                                        : QString()},
                             {u"K"_s, r.text(u"ObjKind"_s)},
                             {u"O"_s, r.text(u"ObjCode"_s)},
                             {u"D"_s, r.text(u"EdtDate"_s)},
                             {u"T"_s, r.text(u"EdtTime"_s)}});
                }
                tx.commit();
            }
            // The half-open range from..to selects the kinds: 0 to 10 for goods, 10 to 13 for
            // parties, 0 to 13 for both.
            const int from = group == TCntObjGroup::GuyGroup ? kGoodsKinds : 0;
            const int to = group == TCntObjGroup::KalaGroup ? kGoodsKinds : int(std::size(kKinds));
            // Goods entries make the alternate codes be read again after the passes.
            if (from < kGoodsKinds)
                goodsSeen =
                    goodsSeen ||
                    db.scalar(u"SELECT COUNT(*) FROM OzEdtObject WHERE ObjKind = 'Kala'"_s).toLongLong() > 0;
            // Every work table of the group is filled before the first entry is applied. A kind
            // that fails to download therefore stops the pass before any of its changes reach the
            // outlet's own tables.
            for (int k = from; k < to; ++k) {
                if (!downloadKind(k)) {
                    m_sync.report().Message(m_sync, k < kGoodsKinds ? kGoodsFailed : kPartiesFailed);
                    return false;
                }
            }
            bool applied = false;
            const int outcome = applyPass(&applied);
            // The time is read before the acknowledgement because DoUpdateUbject carries it. Both
            // steps run even after a refused entry, so that the entries applied before it are
            // still reported.
            refreshCenterDateTime();
            const bool acknowledged = acknowledge();
            // An acknowledgement that did not complete ends the download: what the head office holds is
            // not known, and the next download acknowledges the applied entries first.
            if (outcome != 1 || !acknowledged)
                return false;
            // A pass that applied nothing new ends the passes: what remains is of kinds this outlet does
            // not apply, or was applied before and is now acknowledged again.
            if (!applied)
                return !goodsSeen || downloadAlternateCodes();
        }
    } catch (const std::exception& e) {
        m_sync.LogBadMessage(u"GetServerDate"_s, QString::fromUtf8(e.what()));
        m_sync.report().Message(m_sync, u"خطا در دریافت دادها از مرکز"_s);
        return false;
    }
    // The bound on passes was reached: the head office kept offering new entries.
    return false;
}

// Replaces the outlet's alternate goods codes with the head office's full list. False when the
// call fails or when even one row is refused, and that also makes the whole download answer false.
bool OutletMasterDownload::downloadAlternateCodes()
{
    refreshCenterDateTime();
    const std::optional<soap::Record> rs =
        m_sync.CallLogged(m_sync.Request(u"ws_GetKalaOCodeList"_s), u"GetKalaOCodeList"_s);
    if (!rs) {
        m_sync.LogBadMessage(u"خطا در فراخوانی کدهای فرعی"_s);
        return false;
    }
    const soap::Rows& rows = rs->rows(u"ws_GetKalaOCodeListResult"_s);
    // An empty answer is read as no news, not as an empty list: the stored codes stay.
    if (rows.empty()) {
        m_sync.LogGoodMessage(u"اطلاعات جدید برای کد فرعی کالا وجود ندارد."_s);
        return true;
    }
    m_sync.LogGoodMessage(u"شروع فرایند دریافت لیست کدهای فرعی :"_s);
    // The whole list is replaced in one transaction once it has arrived: the till scans by these codes,
    // so a failed download keeps the old list rather than none.
    engine::Connection& db = m_sync.db();
    bool every = true;
    try {
        engine::Transaction tx(db);
        db.exec(u"DELETE FROM KalaOCode"_s);
        for (const soap::Record& r : rows) {
            // Each row has a transaction of its own inside the large one, so a refused row is
            // undone alone and the outer transaction can go on. Without it, one bad row could cost
            // the whole list. Errors other than EngineError go to the outer handler, and the new
            // list is not committed.
            try {
                engine::Transaction one(db);
                db.exec(u"INSERT INTO KalaOCode (K_Code, K_OCode) VALUES (:K, :O)"_s,
                        {{u"K"_s, r.text(u"K_Code"_s)}, {u"O"_s, r.text(u"K_OCode"_s)}});
                one.commit();
            } catch (const engine::EngineError&) {
                every = false; // that row is left out; the others go in
            }
        }
        tx.commit();
    } catch (const std::exception& e) {
        m_sync.LogBadMessage(u"GetKalaOCodeList"_s, QString::fromUtf8(e.what()));
        return false;
    }
    m_sync.LogGoodMessage(every ? u"اتمام فراخوانی اطلاعات کدهای فرعی  کالا"_s
                                : u"بروز خطا در ثبت کدهای فرعی کالاها"_s);
    if (!every)
        m_sync.LogBadMessage(u"خطا در فراخوانی کدهای فرعی"_s);
    return every;
}

// Fetches the price list and stores it one goods code at a time through UpdateKPriceByOne;1. No
// transaction is opened around the loop, so prices stored before a refusal are not undone here. An
// empty list is a success.
bool OutletMasterDownload::GetKalaPriceListFromCenter()
{
    if (!m_sync.ConnectToCenter())
        return false;
    const std::optional<soap::Record> rs =
        m_sync.CallLogged(m_sync.Request(u"ws_GetKPriec"_s), u"Update Kala Price"_s);
    if (!rs) {
        m_sync.LogGoodMessage(u"بروز خطا در دریافت داده های لیست قیمت کالاها"_s);
        return false;
    }
    const soap::Rows& rows = rs->rows(u"ws_GetKPriecResult"_s);
    if (rows.empty()) {
        m_sync.LogGoodMessage(u"لیست قیمت جدیدی وجود ندارد"_s);
        return true;
    }
    m_sync.LogGoodMessage(u"شروع فرایند دریافت لیست قیمت کالاها"_s);
    m_sync.ReportProgressStart();
    bool result = true;
    // -1 is passed for each price that this list does not bring; the received price goes into one
    // of the seven only.
    const Currency keep = Currency::fromUnits(-1);
    try {
        // The first refused row clears result and so ends the loop; the remaining rows are not
        // tried.
        for (size_t i = 0; i < rows.size() && result; ++i) {
            const QString code = rows[i].text(u"K_Code"_s);
            m_sync.LogGoodMessage(QString::number(i), u" : "_s, code);
            // The procedure takes its goods as a table, so each code is wrapped in a result set of
            // one column and one row.
            engine::ResultSet one;
            one.columns = {u"K_Code"_s};
            one.rows.append({code});
            engine::Params p{{u"UserCode"_s, UserCode}, {u"Kalas"_s, QVariant::fromValue(one)}};
            static const char* const names[7] = {"NewPrKh", "NewPrFo", "NewPrRe", "NewPrF2",
                                                 "NewPrF3", "NewPrF4", "NewPrF5"};
            // Index 2, NewPrRe, receives K_Price, or zero when the row has no price; the other six
            // receive -1.
            for (int k = 0; k < 7; ++k)
                p.insert(
                    QLatin1String(names[k]),
                    QVariant::fromValue(k == 2 ? rows[i].decimal(u"K_Price"_s).value_or(Currency()) : keep));
            // A return value below 1 is a refusal. Progress moves on only for rows that were
            // stored.
            const engine::ProcResult r = m_sync.db().call(u"UpdateKPriceByOne;1"_s, p);
            if (r.returnValue < 1)
                result = false;
            else
                m_sync.ReportProgressStep(int(rows.size()));
        }
    } catch (const std::exception& e) {
        m_sync.LogBadMessage(u"Update Kala Price"_s, QString::fromUtf8(e.what()));
        m_sync.LogGoodMessage(u"بروز خطا در دریافت داده های لیست قیمت کالاها"_s);
        return false;
    }
    m_sync.LogGoodMessage(result ? u"لیست قیمتها به درستی بروز شد"_s
                                 : u"بروز خطا در ثبت داده های لیست قیمت کالاها"_s);
    return result;
}
