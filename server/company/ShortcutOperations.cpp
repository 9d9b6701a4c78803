/*
 * Holds the fixed table of shortcut operations in memory and hands it out in two forms: as a view
 * for code that needs the action names, and as rows written into a new year database. Both read
 * the same array, so an entry added there reaches both. Only the number and the caption are
 * stored; the action name stays in the program and is found again through the number. The seeding
 * is the last step of seedAccountingOptions in YearOptionTables.cpp, whose schema creates the
 * ShortCut table it fills.
 */
#include "ShortcutOperations.h"

#include "server/engine/Connection.h"

using namespace Qt::Literals::StringLiterals;

namespace server::company
{

namespace
{

// Numbers are fixed: a row's number is all a year database keeps of its operation. Two numbers may run
// one action (58 and 61, 60 and 62).
const ShortcutOperation kShortcutOperations[] = {
    {3, "VajhSelect", "مديريت وجوه"},
    {4, "EditVajhSelect", "مديريت اصلاح وجوه"},
    {5, "RepDaftarHesab", "گزارش دفتر حساب"},
    {6, "Bill_Guy", "صورتحساب اشخاص تجاري"},
    {7, "Rep_PriceList", "ليست قيمت كالاهاي موجود"},
    {8, "Kardex_Kala", "کاردکس کالا"},
    {9, "ExitApp", "خروج از برنامه"},
    {10, "NewGuys", "تعريف اشخاص و شرکتها"},
    {11, "NewBank", "تعريف بانکها و مشاهده صورتحساب"},
    {12, "NewCash", "تعريف صندوقها و مشاهده صورتحساب"},
    {13, "NewDaramad", "تعريف درامدها و مشاهده صورتحساب"},
    {14, "NewHazineh", "تعريف هزينه ها و مشاهده صورتحساب"},
    {15, "NewKala", "تعريف کالاها"},
    {17, "EditSanad", "ورود داده - ويرايش سند"},
    {18, "NewSanad", "ايجاد سند حسابداري جديـــد"},
    {19, "FixSanad", "ليست جامع اسناد حسابداري"},
    {20, "EstandardSanad", "شکل استاندارد اسناد قطعي"},
    {21, "Sanade_Eftetahie", "مشاهده و تنظيم سند افتتاحيه"},
    {27, "New_PishFactorForosh", "ثبت پيش فاکتور فروش"},
    {28, "AutoAmaliat", "عمليات حسابداري خودکار"},
    {31, "D_Cheqe", "عمليات بر روي اسناد دريافتــــــي"},
    {32, "P_Cheqe", "عمليات بر روي اسناد پرداختـــــي"},
    {33, "SetInFlow", "در جريان وصول گذاشتن چک"},
    {34, "CSC_InFlow", "وصول چکهاي در جريان وصول"},
    {35, "NewPersonell", "امور مربوط به پرسنل و کارکنان"},
    {36, "Assest", "تعريف دارايي هاي ثابت"},
    {39, "SendSmsToGroup", "ارسال پيام كوتاه براي مخاطبين"},
    {40, "backup", "پشتيبان گيري از اطلاعات"},
    {41, "Options_App", "تنظيمات برنامه"},
    {42, "Tele", "دفترچه تلفن"},
    {43, "About", "در باره برنامه"},
    {44, "LockApp", "قفل کردن برنامه"},
    {45, "Rep_TarazDovree_MT", "تراز دوره اي معين - تفصيل"},
    {46, "SoodVaZiane_businessCo", "سود و زيان شرکتهاي بازرگاني"},
    {47, "RepTafzil", "دفتر تفضيلي"},
    {48, "Forosh_AtA", "گزارشات فروش"},
    {49, "Kharid_AfA", "گزارشات خريد"},
    {50, "BFO_AfA", "گزارشات برگشت از فروش"},
    {51, "BKH_AtA", "گزارشات برگشت از خريد"},
    {52, "RepListBedehKaran", "ليست بدهکاران"},
    {53, "RepListBestankaran", "ليست بستانکاران"},
    {54, "Rep_D_Cheqe", "گزارش اسناد دريافتي"},
    {55, "Rep_P_Cheqe", "گزارش اسناد پرداختي"},
    {56, "RialKardex_Kala", "کاردکس ريالي کالا"},
    {57, "RepArzeshOnDate", "گزارش ارزش ريالي کالا در يک تاريخ خاص"},
    {58, "MojodiInOneAnbar", "موجودي کالاهاي يک انبار"},
    {59, "MojodiInAllAnbar", "موجودي يک کالا در تمام انبار ها"},
    {60, "RepKardexInAllAnbar", "کاردکس کالا در تمام انبارها"},
    {61, "MojodiInAllAnbar", "موجودي يک کالا در تمام انبار ها"},
    {62, "RepKardexInAllAnbar", "کاردکس کالا در تمام انبارها"},
    {63, "Taraz_Azmayeshi", "تراز هاي آزمايشي"},
    {64, "Taraz_Dovree", "تراز هاي دوره اي"},
};

} // namespace

// The span views the static array without copying it, so it stays valid while the program runs.
// Positions are not operation numbers: index 0 holds number 3, and number 16 has no entry, so a
// caller looks for shortId.
std::span<const ShortcutOperation> ShortcutOperations()
{
    return kShortcutOperations;
}

// Meant for a ShortCut table without rows: ShortID is the primary key, so a second run fails at
// its first insert.
void seedShortcuts(engine::Connection& c)
{
    // KeyChar and KeyValue are left out and so stay NULL. Numbers 60 and 62 share one caption,
    // which the table accepts because only ShortID must be unique.
    for (const ShortcutOperation& op : kShortcutOperations)
        c.exec(uR"sql(
            INSERT INTO ShortCut (ShortID, MenuName, IsCtrl, IsShift, IsAlt, IsReadOnly)
            VALUES (:Id, :Name, 0, 0, 0, 0))sql"_s,
               {{u"Id"_s, op.shortId}, {u"Name"_s, QString::fromUtf8(op.menuName)}});
}

} // namespace server::company
