/*
 * Keeps cheque books as a header row with one D_DCheqe row per leaf, and print layouts as a header
 * row with one row of 25 box columns. The procedures check their input, refuse through ctx.fail,
 * which the code after it expects not to return, and then write. The leaf code turns on
 * UseStatuse: 0 is a leaf that can be offered, voided or deleted with its book, 1 is a used one,
 * and LastStatuse tells how it was used. One fixed order of the five boxes ties together the
 * column suffixes, the bound parameters and the columns read back. The readers need just a
 * connection and run SELECTs.
 */
#include "ChequeBooks.h"

#include "server/engine/ProcedureArgs.h"
#include "server/engine/ProcedureRegistry.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace server::treasury
{

namespace
{

// Serves the books (Bank_ID) and the layouts (B_Code) alike, as both hold the B_Code of Bank.
bool layoutBankExists(engine::Connection& db, const QString& bank)
{
    return db.scalar(uR"sql(SELECT COUNT(*) FROM Bank WHERE B_Code = :B)sql"_s, {{u"B"_s, bank}})
               .toLongLong() > 0;
}

// Checks every serial before the first write, inserts the book to get its Row_ID, then inserts the
// leaves under that id. A malformed serial refuses the whole book, while a repeated one is merely
// left out.
int New_DasteCheqe(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString bank = engine::args::text(ctx, u"Bank_ID"_s);
    const QString number = engine::args::text(ctx, u"DCheqeSerial_ID"_s);
    const engine::ResultSet serials = ctx.table(u"Serials"_s);
    // A negative index means the table has no such column; it has to be ruled out before r[column]
    // is read below.
    const int column = serials.columnIndex(u"SerialForm"_s);
    if (!layoutBankExists(db, bank) || number.isEmpty() || serials.isEmpty() || column < 0)
        ctx.fail(ChequeBookRefused);
    for (const engine::Row& r : serials.rows) {
        const QString s = r[column].toString().trimmed();
        // The length is taken after trimming, and the loop that writes trims the same way. A
        // serial of 20 characters passes, one of 21 refuses the book.
        if (s.isEmpty() || s.size() > kChequeSerialLength || s.contains(u'&'))
            ctx.fail(ChequeBookRefused);
    }
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM H_DCheqe WHERE Bank_ID = :B AND DCheqeSerial_ID = :N)sql"_s,
                  {{u"B"_s, bank}, {u"N"_s, number}})
            .toLongLong() > 0)
        ctx.fail(ChequeBookNumberTaken);
    // PageNum is the caller's figure, not a count of the leaf rows: serials skipped below make the
    // rows fewer than the serials sent. RETURNING hands back the key the leaves need.
    const qint64 book =
        db.scalar(uR"sql(
        INSERT INTO H_DCheqe (Bank_ID, DCheqeSerial_ID, PageNum) VALUES (:B, :N, :P)
        RETURNING Row_ID)sql"_s,
                  {{u"B"_s, bank}, {u"N"_s, number}, {u"P"_s, ctx.param(u"PageNum"_s).toInt()}})
            .toLongLong();
    // A serial the bank already has on a leaf, or given twice, is one cheque number drawn twice on one
    // account: it is skipped and counted.
    QSet<QString> taken;
    // Used and voided leaves are read too, so a number once on a leaf of this bank does not come
    // back in a new book. The book just inserted has no leaves yet and adds nothing.
    for (const engine::Row& r : db.query(uR"sql(
            SELECT D.SerialForm FROM D_DCheqe D JOIN H_DCheqe H ON H.Row_ID = D.H_DCheqeID
            WHERE H.Bank_ID = :B)sql"_s,
                                         {{u"B"_s, bank}})
                                    .rows)
        taken.insert(r[0].toString());
    // rowId advances on an insert alone, so leaf numbers have no gaps. With "101" already at the
    // bank and the serials "101", "102", "102", "103", leaf 1 is "102", leaf 2 is "103" and the
    // count of repeats is 2.
    int rowId = 0;
    int repeated = 0;
    for (const engine::Row& r : serials.rows) {
        const QString s = r[column].toString().trimmed();
        if (taken.contains(s)) {
            ++repeated;
            continue;
        }
        taken.insert(s);
        db.exec(uR"sql(
            INSERT INTO D_DCheqe (H_DCheqeID, RowID, SerialForm, UseStatuse, LastStatuse)
            VALUES (:H, :R, :S, 0, 0))sql"_s,
                {{u"H"_s, book}, {u"R"_s, ++rowId}, {u"S"_s, s}});
    }
    // Repeats do not change the return value, so a caller that wants to tell the user about them
    // has to read this output.
    ctx.setOutput(u"RepetedSerial"_s, repeated);
    return ChequeBookCreated;
}

// A single leaf with UseStatuse 1 keeps the whole book, because deleting it would lose the record
// of a cheque drawn or a leaf voided.
int Del_DasteCheqe(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const engine::Params key{{u"Id"_s, ctx.param(u"Row_ID"_s).toLongLong()}};
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM H_DCheqe WHERE Row_ID = :Id)sql"_s, key).toLongLong() == 0)
        ctx.fail(ChequeBookMissing);
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM D_DCheqe WHERE H_DCheqeID = :Id AND UseStatuse = 1)sql"_s, key)
            .toLongLong() > 0)
        ctx.fail(ChequeBookLeafUsed);
    // Leaves go before their book: the other order would leave them pointing at a missing header
    // for a moment, which a foreign key would refuse.
    db.exec(uR"sql(DELETE FROM D_DCheqe WHERE H_DCheqeID = :Id)sql"_s, key);
    db.exec(uR"sql(DELETE FROM H_DCheqe WHERE Row_ID = :Id)sql"_s, key);
    return ChequeBookDeleted;
}

// Voids one blank leaf, found by its book and its number within the book. The literal 6 in the
// UPDATE is LeafVoided, so the two have to change together.
int Ebtal_DCheqe(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const engine::Params key{{u"H"_s, ctx.param(u"H_DCheqeID"_s).toLongLong()},
                             {u"R"_s, ctx.param(u"RowID"_s).toLongLong()}};
    // This read serves the answer: an UPDATE that changes no row cannot tell a leaf that does not
    // exist from one already used.
    const auto leaf = db.query(uR"sql(
        SELECT UseStatuse FROM D_DCheqe WHERE H_DCheqeID = :H AND RowID = :R)sql"_s,
                               key);
    if (leaf.isEmpty())
        ctx.fail(ChequeLeafMissing);
    // The test and the change are one statement, so two users voiding one leaf cannot both succeed.
    if (db.exec(uR"sql(
            UPDATE D_DCheqe SET UseStatuse = 1, LastStatuse = 6
            WHERE H_DCheqeID = :H AND RowID = :R AND UseStatuse = 0)sql"_s,
                key) != 1)
        ctx.fail(ChequeLeafUsed);
    return ChequeLeafVoided;
}

// The largest distances a box may have, in millimetres and inclusive; the smallest is 0 for all
// three.
struct ChequeBoxLimits {
    int top, left, length;
};
// Equal to the largest cheque New_SetCheqe accepts, 210 long and 100 wide. Being the same for
// every layout, they let Edit_SetCheqe check boxes without reading the layout's size.
constexpr ChequeBoxLimits kBoxLimits{100, 210, 210};

// In the order of the enum ChequeBox, whose value is the index here. A box added or moved in one
// place has to be added or moved in the other.
const char* const kBoxColumns[] = {"InVajh", "Date", "Price", "DPrice", "DDate"};

// The 25 box values as parameters; false when a distance is out of its limits or, for a box other than
// the description, missing. The description's three distances are given together or not at all.
bool boxParams(const engine::ProcedureContext& ctx, engine::Params& out)
{
    for (ChequeBox b : chequeBoxes()) {
        const QString s = chequeBoxSuffix(b);
        const QVariant w = engine::args::optionalInt(ctx, u"W_"_s + s);
        const QVariant t = engine::args::optionalInt(ctx, u"T_"_s + s);
        const QVariant l = engine::args::optionalInt(ctx, u"L_"_s + s);
        // The description passes with 0 or 3 distances and is refused with 1 or 2; another box
        // passes with 3 alone.
        const int given = int(!w.isNull()) + int(!t.isNull()) + int(!l.isNull());
        if (b == ChequeBox::DDate ? (given != 0 && given != 3) : given != 3)
            return false;
        // A null converts to 0, so a description left out altogether passes the limits and is
        // stored as 0, 0, 0, not as NULL.
        const int wv = w.toInt(), tv = t.toInt(), lv = l.toInt();
        if (wv < 0 || wv > kBoxLimits.length || tv < 0 || tv > kBoxLimits.top || lv < 0 ||
            lv > kBoxLimits.left)
            return false;
        // The map fills box by box, so after a false it may already hold earlier boxes. Both
        // callers then fail without using it.
        out.insert(u"W_"_s + s, wv);
        out.insert(u"T_"_s + s, tv);
        out.insert(u"L_"_s + s, lv);
        // The font parameters of InVajh arrive with a small "i" (FN_inVajh, FS_inVajh), unlike its
        // W_, T_ and L_. They are put in the map with the capital, which is how the placeholders
        // of both statements are spelled.
        const QString fontParam = (b == ChequeBox::InVajh ? u"FN_inVajh"_s : u"FN_"_s + s);
        out.insert(u"FN_"_s + s, ctx.param(fontParam).isNull() ? QVariant(QString()) : ctx.param(fontParam));
        const QString sizeParam = (b == ChequeBox::InVajh ? u"FS_inVajh"_s : u"FS_"_s + s);
        const QVariant fs = engine::args::optionalInt(ctx, sizeParam);
        // A size that is missing, 0 or negative becomes 10, the default of ChequeBoxPlace too; 12
        // stays 12.
        out.insert(u"FS_"_s + s, fs.isNull() || fs.toInt() <= 0 ? 10 : fs.toInt());
    }
    return true;
}

// Writes the header row and then the box row. Bank, name, size and boxes are refused with one
// code, and the name is compared with the bank's other layouts after that.
int New_SetCheqe(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const QString bank = engine::args::text(ctx, u"B_Code"_s);
    const QString name = engine::args::text(ctx, u"C_Name"_s);
    const int length = ctx.param(u"C_Length"_s).toInt();
    const int width = ctx.param(u"C_Width"_s).toInt();
    engine::Params boxes;
    // Sizes run from 1 to 210 and from 1 to 100. A size that is null or not a number becomes 0
    // through toInt and is refused by the same test.
    if (!layoutBankExists(db, bank) || name.isEmpty() || name.size() > 50 || length <= 0 || length > 210 ||
        width <= 0 || width > 100 || !boxParams(ctx, boxes))
        ctx.fail(ChequeLayoutRefused);
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM H_CheqeChap WHERE B_Code = :B AND C_Name = :N)sql"_s,
                  {{u"B"_s, bank}, {u"N"_s, name}})
            .toLongLong() > 0)
        ctx.fail(ChequeLayoutNameTaken);
    const QVariant pic = ctx.param(u"C_Pic"_s);
    // A null and an empty picture are both stored as NULL, so "no picture" has one form in the
    // table. The null is given the byte array type to match the column's other values.
    const qint64 cid = db.scalar(uR"sql(
        INSERT INTO H_CheqeChap (B_Code, C_Name, C_Length, C_Width, C_Pic) VALUES (:B, :N, :L, :W, :P)
        RETURNING CId)sql"_s,
                                 {{u"B"_s, bank},
                                  {u"N"_s, name},
                                  {u"L"_s, length},
                                  {u"W"_s, width},
                                  {u"P"_s, pic.isNull() || pic.toByteArray().isEmpty()
                                               ? QVariant(QMetaType::fromType<QByteArray>())
                                               : QVariant(pic.toByteArray())}})
                           .toLongLong();
    // The box row is keyed by the header's CId, which is known just after the header is inserted,
    // so the two inserts cannot change places.
    boxes.insert(u"Id"_s, cid);
    db.exec(uR"sql(
        INSERT INTO D_CheqeChap (CId,
            W_InVajh, T_InVajh, L_InVajh, FN_inVajh, FS_inVajh, W_Date, T_Date, L_Date, FN_Date, FS_Date,
            W_Price, T_Price, L_Price, FN_Price, FS_Price, W_DPrice, T_DPrice, L_DPrice, FN_DPrice, FS_DPrice,
            W_DDate, T_DDate, L_DDate, FN_DDate, FS_DDate)
        VALUES (:Id,
            :W_InVajh, :T_InVajh, :L_InVajh, :FN_InVajh, :FS_InVajh, :W_Date, :T_Date, :L_Date, :FN_Date, :FS_Date,
            :W_Price, :T_Price, :L_Price, :FN_Price, :FS_Price, :W_DPrice, :T_DPrice, :L_DPrice, :FN_DPrice,
            :FS_DPrice, :W_DDate, :T_DDate, :L_DDate, :FN_DDate, :FS_DDate))sql"_s,
            boxes);
    return ChequeLayoutCreated;
}

// Rewrites all 25 box columns, so the caller has to send the whole set: a font size left out is
// not kept but becomes 10, and a font name left out becomes empty.
int Edit_SetCheqe(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const qint64 cid = ctx.param(u"cid"_s).toLongLong();
    // Tested before the boxes, so an unknown layout is answered as missing even when its boxes are
    // wrong as well.
    if (db.scalar(uR"sql(SELECT COUNT(*) FROM H_CheqeChap WHERE CId = :Id)sql"_s, {{u"Id"_s, cid}})
            .toLongLong() == 0)
        ctx.fail(ChequeLayoutMissing);
    engine::Params boxes;
    if (!boxParams(ctx, boxes))
        ctx.fail(ChequeLayoutBoxRefused);
    boxes.insert(u"Id"_s, cid);
    // Only the boxes change: the name, size, bank and picture stay as the layout was made.
    db.exec(uR"sql(
        UPDATE D_CheqeChap SET
            W_InVajh = :W_InVajh, T_InVajh = :T_InVajh, L_InVajh = :L_InVajh, FN_inVajh = :FN_InVajh,
            FS_inVajh = :FS_InVajh, W_Date = :W_Date, T_Date = :T_Date, L_Date = :L_Date, FN_Date = :FN_Date,
            FS_Date = :FS_Date, W_Price = :W_Price, T_Price = :T_Price, L_Price = :L_Price, FN_Price = :FN_Price,
            FS_Price = :FS_Price, W_DPrice = :W_DPrice, T_DPrice = :T_DPrice, L_DPrice = :L_DPrice,
            FN_DPrice = :FN_DPrice, FS_DPrice = :FS_DPrice, W_DDate = :W_DDate, T_DDate = :T_DDate,
            L_DDate = :L_DDate, FN_DDate = :FN_DDate, FS_DDate = :FS_DDate
        WHERE CId = :Id)sql"_s,
            boxes);
    return ChequeLayoutChanged;
}

// The box row goes first and its count is not looked at; the header's count decides. A layout
// without a box row can therefore still be deleted, and an unknown cid is answered as missing.
int Del_SetCheqe(engine::ProcedureContext& ctx)
{
    engine::Connection& db = ctx.db;
    const engine::Params key{{u"Id"_s, ctx.param(u"cid"_s).toLongLong()}};
    db.exec(uR"sql(DELETE FROM D_CheqeChap WHERE CId = :Id)sql"_s, key);
    if (db.exec(uR"sql(DELETE FROM H_CheqeChap WHERE CId = :Id)sql"_s, key) != 1)
        ctx.fail(ChequeLayoutMissing);
    return ChequeLayoutChanged;
}

} // namespace

QString chequeBoxSuffix(ChequeBox box)
{
    return QLatin1String(kBoxColumns[int(box)]);
}

// The same order as the enum, the boxes array of ChequeLayout and the column groups in the SELECT
// of readChequeLayout.
QVector<ChequeBox> chequeBoxes()
{
    return {ChequeBox::InVajh, ChequeBox::Date, ChequeBox::Price, ChequeBox::DPrice, ChequeBox::DDate};
}

// The LEFT JOIN keeps a layout whose box row is missing: it is returned with its name and size,
// distances of 0, empty font names and font size 10.
ChequeLayout readChequeLayout(engine::Connection& db, qint64 cid)
{
    ChequeLayout layout;
    const auto rows = db.query(uR"sql(
        SELECT H.CId, H.B_Code, H.C_Name, H.C_Length, H.C_Width, H.C_Pic,
            D.W_InVajh, D.T_InVajh, D.L_InVajh, D.FN_inVajh, D.FS_inVajh,
            D.W_Date, D.T_Date, D.L_Date, D.FN_Date, D.FS_Date,
            D.W_Price, D.T_Price, D.L_Price, D.FN_Price, D.FS_Price,
            D.W_DPrice, D.T_DPrice, D.L_DPrice, D.FN_DPrice, D.FS_DPrice,
            D.W_DDate, D.T_DDate, D.L_DDate, D.FN_DDate, D.FS_DDate
        FROM H_CheqeChap H LEFT JOIN D_CheqeChap D ON D.CId = H.CId
        WHERE H.CId = :Id)sql"_s,
                               {{u"Id"_s, cid}});
    if (rows.isEmpty())
        return layout;
    const engine::Row& r = rows.rows[0];
    layout.cid = r[0].toLongLong();
    layout.bankCode = r[1].toString();
    layout.name = r[2].toString();
    layout.length = r[3].toInt();
    layout.width = r[4].toInt();
    layout.picture = r[5].toByteArray();
    for (int b = 0; b < 5; ++b) {
        // Six header columns come first, then five for each box. Price is box 2, so it starts at
        // column 16 and its font size is column 20. A header column added to the SELECT shifts the
        // 6.
        const int at = 6 + b * 5;
        // The values follow the field order of ChequeBoxPlace: length, top, left, font name, font
        // size.
        layout.boxes[b] = {r[at].toInt(), r[at + 1].toInt(), r[at + 2].toInt(), r[at + 3].toString(),
                           r[at + 4].isNull() ? 10 : r[at + 4].toInt()};
    }
    return layout;
}

// The account leads to the layouts through B_Acc_Code of Bank. CId as the second sort key gives
// layouts of equal name, which two banks sharing an account could have, a fixed order.
engine::ResultSet chequeLayoutsOfBankAccount(engine::Connection& db, const QString& bankAccount)
{
    return db.query(uR"sql(
        SELECT H.CId, H.C_Name FROM H_CheqeChap H JOIN Bank B ON B.B_Code = H.B_Code
        WHERE B.B_Acc_Code = :Acc ORDER BY H.C_Name, H.CId)sql"_s,
                    {{u"Acc"_s, bankAccount}});
}

// The IS NOT NULL in the subquery is needed: a NULL in a NOT IN list keeps the test from ever
// being true, so one voucher line without a number would empty the whole list.
QStringList freeChequeLeaves(engine::Connection& db, const QString& bankAccount, qint64 tmpVoucher)
{
    QStringList leaves;
    for (const engine::Row& r : db.query(uR"sql(
            SELECT D.SerialForm FROM D_DCheqe D
            JOIN H_DCheqe H ON H.Row_ID = D.H_DCheqeID
            JOIN Bank B ON B.B_Code = H.Bank_ID
            WHERE B.B_Acc_Code = :Acc AND D.UseStatuse = 0
              AND D.SerialForm NOT IN (SELECT V_No FROM TmpDVajh WHERE V_Id = :Tmp AND V_No IS NOT NULL)
            ORDER BY H.Row_ID, D.RowID)sql"_s,
                                         {{u"Acc"_s, bankAccount}, {u"Tmp"_s, tmpVoucher}})
                                    .rows)
        leaves << r[0].toString();
    return leaves;
}

// An unknown status gives an empty text, not an error. The states from LeafIssued on are copied
// from the cheque's Ch_Status by the cheque chain, so their numbers have to agree with the cheque
// states.
QString chequeLeafStatusText(int status)
{
    switch (status) {
    case LeafBlank:
        return u"سفيد"_s;
    case LeafVoided:
        return u"ابطال شده"_s;
    case LeafIssued:
        return u"خرج شده"_s;
    case LeafCleared:
        return u"پاس شده"_s;
    case LeafReturned:
        return u"عودت شده"_s;
    }
    return QString();
}

engine::ResultSet chequeLeafList(engine::Connection& db, LeafChoice choice, const QString& bankCode)
{
    // The choice is a bound value: blank leaves, or used leaves of one last status; voided leaves show
    // only under "every leaf".
    int last = -1;
    // All and Blank leave `last` at -1. All passes by the first branch of the WHERE; for Blank the
    // third branch then asks for a status of -1, which none of the leaf statuses has, so used
    // leaves stay out.
    switch (choice) {
    case LeafChoice::All:
    case LeafChoice::Blank:
        break;
    case LeafChoice::Issued:
        last = LeafIssued;
        break;
    case LeafChoice::Cleared:
        last = LeafCleared;
        break;
    case LeafChoice::Returned:
        last = LeafReturned;
        break;
    }
    // The LEFT JOINs keep leaves that have no cheque, such as blank and voided ones. T_Na is the
    // name of the cheque's own Ch_DtAcc while its row is the first (PS_AutoId 0), and that of the
    // row before it once the cheque has moved. A blank bank code sets :AllBanks to 1, which makes
    // :Bank irrelevant.
    engine::ResultSet rows = db.query(uR"sql(
        SELECT D.SerialForm, H.DCheqeSerial_ID, B.B_Name, H.Bank_ID, D.LastStatuse, '' AS TypeStatus, D.RowID,
            D.H_DCheqeID, D.UseStatuse, D.CheqeLastAutoId, C.Ch_ShDate AS shdate, C.Ch_Price, C.Ch_Desc,
            C.Ch_DtAcc,
            LTRIM(CASE WHEN COALESCE(C.PS_AutoId, 0) = 0 THEN A.Acc_Name ELSE PA.Acc_Name END) AS T_Na
        FROM D_DCheqe D
        JOIN H_DCheqe H ON H.Row_ID = D.H_DCheqeID
        JOIN Bank B ON B.B_Code = H.Bank_ID
        LEFT JOIN Cheqe C ON C.Ch_AutoId = D.CheqeLastAutoId
        LEFT JOIN Accounting_Code A ON A.Acc_Code = C.Ch_DtAcc
        LEFT JOIN Cheqe P ON P.Ch_AutoId = C.PS_AutoId
        LEFT JOIN Accounting_Code PA ON PA.Acc_Code = P.Ch_DtAcc
        WHERE (:Choice = 0 OR (:Choice = 1 AND D.UseStatuse = 0) OR (D.UseStatuse = 1 AND D.LastStatuse = :Last))
          AND (:AllBanks = 1 OR H.Bank_ID = :Bank)
        ORDER BY B.B_Name, H.Row_ID, D.RowID)sql"_s,
                                      {{u"Choice"_s, int(choice)},
                                       {u"Last"_s, last},
                                       {u"AllBanks"_s, bankCode.trimmed().isEmpty() ? 1 : 0},
                                       {u"Bank"_s, bankCode.trimmed()}});
    const int status = rows.columnIndex(u"LastStatuse"_s);
    // The SELECT returns TypeStatus as an empty text just to make room for the label written here,
    // so the wording lives in chequeLeafStatusText and not in the SQL.
    const int text = rows.columnIndex(u"TypeStatus"_s);
    for (engine::Row& r : rows.rows)
        r[text] = chequeLeafStatusText(r[status].toInt());
    return rows;
}

// The readers above are not registered: they are called as C++ functions with a connection, while
// these run by name with a procedure context.
void registerChequeBookProcedures()
{
    auto& reg = engine::procedures();
    reg.add(u"New_DasteCheqe"_s, New_DasteCheqe);
    reg.add(u"Del_DasteCheqe"_s, Del_DasteCheqe);
    reg.add(u"Ebtal_DCheqe"_s, Ebtal_DCheqe);
    reg.add(u"New_SetCheqe"_s, New_SetCheqe);
    reg.add(u"Edit_SetCheqe"_s, Edit_SetCheqe);
    reg.add(u"Del_SetCheqe"_s, Del_SetCheqe);
}

} // namespace server::treasury
