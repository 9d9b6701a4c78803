/*
 * Fills a year database with parties, goods and invoices and drives an invoice editor over it, for
 * tests that derive from EditBillFixture. A test writes its invoices first, row by row with
 * plain() and issue() or through the stored procedures with issueByServer(), then calls open() for
 * a kind and load() for a number. Amounts are given in rials and scaled by raw() on their way to
 * the database. SetUp also changes globals such as the access rights and the active year's dates,
 * which is why derived tests must let SetUp and TearDown run. TestMdiHost and messages() show
 * which windows and message boxes appeared.
 */
#pragma once

// The invoice editor on a year database with every module and its seed chart, the forms' connection as the
// active year of 1403, two goods in warehouse 100, the owners of four kinds of party account (a party, an
// employee, a shareholder and a bare account), and issued invoices written row by row as the issuing
// procedures leave them.

#include "base/Currency.h"
#include "core/TestWorkstation.h"
#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/MdiHost.h"
#include "documents/DocumentsForms.h"
#include "documents/UEditBill.h"
#include "server/Modules.h"
#include "support/ScriptedModalRunner.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>
#include <memory>

// GoogleTest finds PrintTo through the argument's own namespace, so for QString it must stand in
// the global one. With it, a failed comparison prints readable text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace editbilltest
{

inline QString normalised(QString text)
{
    // The pair is replaced before the lone CR. The other way round, "a\r\nb" would turn into
    // "a\n\nb" with an empty line in it.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The texts of the message dialogs shown, line breaks as LF.
inline QStringList messages(const testsupport::ScriptedDialogs& dialogs)
{
    QStringList out;
    // Goes by the class name of the message box, so other dialogs that were shown, such as
    // pickers, are left out. The labels of one box are joined into a single entry.
    for (const testsupport::ShownDialog& d : dialogs.shown())
        if (d.className == QStringLiteral("TMsgDlgForm"))
            out << normalised(d.labels.join(QLatin1Char('\n')));
    return out;
}

// The main form's MDI children over an area of the test's own.
class TestMdiHost : public MdiHost
{
public:
    // Hands out the address of a member, so the host must outlive whatever keeps this pointer.
    QWidget* mainForm() override { return &area; }
    // Matches the object name of the form inside, not of the subwindow around it. A subwindow may
    // have no widget, hence the first test; with no match the answer is null.
    QWidget* find(const QString& instanceName) override
    {
        for (QMdiSubWindow* sub : area.subWindowList())
            if (sub->widget() && sub->widget()->objectName() == instanceName)
                return sub->widget();
        return nullptr;
    }
    // Notes the name before activating, so a test can check the request itself, whatever the
    // window system makes of it.
    void bringForward(QWidget* form) override
    {
        broughtForward << form->objectName();
        area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    }
    // The area wraps the form in a subwindow and owns it. With WA_DeleteOnClose, closing that
    // subwindow deletes the form too, so a pointer kept by a test is dead after the close.
    void add(QWidget* form) override { area.addSubWindow(form)->setAttribute(Qt::WA_DeleteOnClose); }
    // The form's parent is the subwindow only after add(), so add() must come first: without it
    // the cast gives null.
    void show(QWidget* form) override { qobject_cast<QMdiSubWindow*>(form->parentWidget())->show(); }

    QMdiArea area;
    QStringList broughtForward;
};

class EditBillFixture : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    // Both codes belong to group 10023, seeded in SetUp under its parent group 10.
    static inline const QString kA = QStringLiteral("10-023-00000001");
    static inline const QString kB = QStringLiteral("10-023-00000002");
    // The four accounts share the parent 1002, which SetUp also sets as Acc_Bedeh. What tells them
    // apart is the table that links to them.
    static inline const QString kPartyAcc = QStringLiteral("1002000100001");
    static inline const QString kEmployeeAcc = QStringLiteral("1002000100002");
    static inline const QString kHolderAcc = QStringLiteral("1002000100003");
    // No owner table gets a row for this one, so a lookup of its owner finds nobody and the
    // account's own name is what remains.
    static inline const QString kBareAcc = QStringLiteral("1002000100004");

    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<testsupport::TestWorkstation>(GetParam());
        y = ws->connectYear(1, QStringLiteral("Shop_1403"));
        documents::registerDocumentsForms();
        // Kept so that a test may change the options freely; TearDown puts this copy back.
        savedOptions = CoOptions;
        // Starts from no rights, so what a test may do comes from the rights inserted at the end
        // of SetUp or by the test itself.
        CurrentAccess = TAccess{};
        GroupWorkFlags = 0;
        FDM0->ThisYearIsActive = true;
        // The same two dates go into the Years row below. If one is changed, the other must
        // follow, or the active year and its record disagree.
        FDM0->BeginYearDate = QDateTime(QDate(2024, 3, 20), QTime(0, 0));
        FDM0->EndYearDate = QDateTime(QDate(2025, 3, 20), QTime(0, 0));
        // The row left from connecting is removed, so that the year 1403 inserted next is the
        // single one.
        y->master->exec(QStringLiteral("DELETE FROM Years"));
        y->master->exec(QStringLiteral(R"sql(
            INSERT INTO Years (Co_Id, Year_Name, Year_BeginDate, Year_LastDate, Year_DbNAme)
            VALUES (1, '1403', '2024-03-20 00:00:00', '2025-03-20 00:00:00', 'Shop_1403'))sql"));
        exec(QStringLiteral(
            "INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10', 'لبنيات', '0', 1)"));
        exec(QStringLiteral(
            "INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10023', 'شير', '10', 2)"));
        exec(QStringLiteral("INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد')"));
        exec(QStringLiteral("INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('100', 'اصلي', 1)"));
        for (const auto& [code, name] : {std::pair{kA, QStringLiteral("شير")}, {kB, QStringLiteral("ماست")}})
            exec(QStringLiteral(
                     "INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1) VALUES (:K, :N, '10023', 1)"),
                 {{QStringLiteral("K"), code}, {QStringLiteral("N"), name}});
        exec(QStringLiteral("UPDATE AutoCode SET Acc_Bedeh = '1002', Acc_Bestan = '2001'"));
        account(kPartyAcc, QStringLiteral("حساب طرف"));
        account(kEmployeeAcc, QStringLiteral("حساب کارمند"));
        account(kHolderAcc, QStringLiteral("حساب سهامدار"));
        // The blanks around the name are intended test data and should not be tidied away. The
        // opening debit of 2,500,000 is stored as 25,000,000,000, which no longer fits 32 bits.
        account(kBareAcc, QStringLiteral("  حساب آزاد  "), 2500000);
        exec(QStringLiteral(R"sql(
            INSERT INTO Guys (Guy_Code, G_Name, Addr, Tel, mobile, G_Credit, G_Group, G_Region, Print_Title)
            VALUES ('00001', 'شرکت نمونه', 'تهران، خيابان اول', '021-1111', '09120000000', :Credit, 3, 4, ''))sql"),
             {{QStringLiteral("Credit"), raw(50000000)}});
        // Guys and Accounting_Code do not refer to each other; this row is what makes the party
        // the owner of the account. The employee and the shareholder are tied to theirs in the
        // same way below.
        exec(QStringLiteral("INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00001', :A, '1002')"),
             {{QStringLiteral("A"), kPartyAcc}});
        exec(QStringLiteral("INSERT INTO Personnel (P_Code, P_Name, P_Tel, P_Add) VALUES ('000001', 'کارمند "
                            "يک', '021-2222', 'کرج')"));
        exec(
            QStringLiteral(
                "INSERT INTO Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES ('000001', '1002', :A)"),
            {{QStringLiteral("A"), kEmployeeAcc}});
        exec(QStringLiteral("INSERT INTO SahamDaran (Sh_Code, Sh_Name, SH_TEL, SH_ADD) VALUES ('000001', "
                            "'سهامدار يک', '021-3333', 'قم')"));
        exec(QStringLiteral(
                 "INSERT INTO Sahamdaran_Acc (Sh_Code, P_Code, Acc_Code) VALUES ('000001', '1002', :A)"),
             {{QStringLiteral("A"), kHolderAcc}});
        // Viewing is granted for the four invoice kinds and nothing more. A test that edits or
        // deletes has to add that right itself. The loop takes pointers, so it changes
        // CurrentAccess and not copies.
        for (AccessToAmaliat* r : {&CurrentAccess.F_FO_Access, &CurrentAccess.F_KH_Access,
                                   &CurrentAccess.F_BFO_Access, &CurrentAccess.F_BKH_Access})
            r->insert(TypeAmaliat::FA_View);
    }
    void TearDown() override
    {
        // The editor goes while its connection is still there.
        editor.reset();
        // The hook is global, and a host made by a test ends with that test, so it must not stay
        // behind for the next one.
        MdiHostHook.withdraw();
        CoOptions = savedOptions;
        CurrentAccess = TAccess{};
        GroupWorkFlags = 0;
        y.reset();
        ws.reset();
    }

    void exec(const QString& sql, const engine::Params& p = {}) { y->year->exec(sql, p); }
    QVariant scalar(const QString& sql, const engine::Params& p = {}) { return y->year->scalar(sql, p); }
    // Rials to the stored ten-thousandths: 1500 gives 15,000,000 and 12.5 gives 125,000. Rounding
    // to the nearest keeps a product that falls just below a whole number from losing a unit.
    static qint64 raw(double rials) { return std::llround(rials * 10000); }
    // Goes through raw(), so an expected text comes from the same scaled amount that was stored.
    static QString grouped(double rials) { return Currency::fromRaw(raw(rials)).formatGrouped(); }

    // Writes a level 4 account under 1002. The debit is in rials and is scaled here, so callers
    // must not scale it first.
    void account(const QString& code, const QString& name, double debit = 0)
    {
        exec(QStringLiteral(R"sql(
            INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code, L_Bedeh)
            VALUES (:C, :N, 4, '1002', :D))sql"),
             {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}, {QStringLiteral("D"), raw(debit)}});
    }

    // An issued invoice: its header, its lines, its warehouse note and a voucher (the voucher and note
    // numbered after the invoice), and its link row.
    struct Line {
        QString kala;
        // Written as it is, while price and discount are in rials and are scaled by issue().
        double qty = 1;
        double price = 0;
        double discount = 0;
        QString kind = QStringLiteral("F");
        // Goes to the warehouse note's line; the invoice's own line is written without it.
        QString desc;
    };
    struct Invoice {
        Type_EBill kind = TEB_FO;
        qint64 number = 1;
        QString account = kPartyAcc;
        // A date of 1403 in the Persian calendar, inside the active year, written to the header,
        // the voucher and the note as this text.
        QString date = QStringLiteral("1403/05/10");
        std::vector<Line> lines;
        // Keys are column names of the kind's header table and are put into the SQL text, so a key
        // must not be a column that issue() already lists.
        engine::Params header; // further header columns
    };
    qint64 issue(const Invoice& inv)
    {
        const documents::EditBillKind& k = documents::editBillKind(inv.kind);
        // Keeps ids of different kinds apart as long as numbers stay below 1000: number 5 gives
        // 1005 for kind value 0 and 2005 for kind value 1.
        const qint64 id = inv.number + 1000 * (int(inv.kind) + 1);
        // For id 1005 the note is 51005, clear of the invoice ids.
        const qint64 note = id + 50000;
        exec(QStringLiteral("INSERT INTO LinkNumber (RefNu) VALUES ('')"));
        // Reads back the row just inserted as the highest LinkId. This holds because nothing else
        // adds links between the two statements.
        const qint64 link = scalar(QStringLiteral("SELECT MAX(LinkId) FROM LinkNumber")).toLongLong();
        // For id 1005 the voucher has A_Num 1005 and M_Num 1012. The two differ, so a test can
        // tell which of them a form shows.
        exec(QStringLiteral("INSERT INTO HeadS (A_Num, M_Num, User_FDate) VALUES (:A, :M, :D)"),
             {{QStringLiteral("A"), id}, {QStringLiteral("M"), id + 7}, {QStringLiteral("D"), inv.date}});
        // The note's line table decides its direction: kinds that use D_Resid get Type_ghabz 0,
        // the others 1.
        const bool receipt = k.noteLineTable == QLatin1String("D_Resid");
        exec(QStringLiteral(R"sql(
            INSERT INTO H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, SenderName, ReceiverName,
                ShiperId)
            VALUES (:Id, :Nu, :T, :K, :D, :D, 'تحويل دهنده', 'تحويل گيرنده', 2))sql"),
             {{QStringLiteral("Id"), note},
              {QStringLiteral("Nu"), note},
              {QStringLiteral("T"), receipt ? 0 : 1},
              {QStringLiteral("K"), int(inv.kind) + 1},
              {QStringLiteral("D"), inv.date}});
        // Table and column names cannot be bound as parameters, so they come from the kind's
        // record into the text. The order here must match the values listed next.
        QString columns =
            QStringLiteral("%1, %2, %3, %4, S_A_Num, IdLinkNumber, %5")
                .arg(QLatin1String(k.idColumn), QLatin1String(k.numberColumn), QLatin1String(k.dateColumn),
                     QLatin1String(k.partyColumn), QLatin1String(k.noteColumn));
        QString values = QStringLiteral(":Id, :Nu, :D, :Acc, :A, :L, :Note");
        engine::Params p{{QStringLiteral("Id"), id},      {QStringLiteral("Nu"), inv.number},
                         {QStringLiteral("D"), inv.date}, {QStringLiteral("Acc"), inv.account},
                         {QStringLiteral("A"), id},       {QStringLiteral("L"), double(link)},
                         {QStringLiteral("Note"), note}};
        // Each extra column is added to both lists and bound under an H_ name, so a column called
        // Id or Acc cannot overwrite the parameter of that name above.
        for (auto it = inv.header.begin(); it != inv.header.end(); ++it) {
            columns += QStringLiteral(", ") + it.key();
            values += QStringLiteral(", :H_") + it.key();
            p.insert(QStringLiteral("H_") + it.key(), it.value());
        }
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(QLatin1String(k.headerTable), columns, values),
             p);
        // Row ids follow from the invoice: id 1005 gives 100501, 100502 and so on. More than 100
        // lines would run into the rows of id 1006.
        qint64 row = id * 100;
        for (const Line& l : inv.lines) {
            ++row;
            exec(
                QStringLiteral(R"sql(
                INSERT INTO %1 (RowID, %2, K_Kind, A_Code, K_Code, K_Qty1, %3, Price_Takhfif)
                VALUES (:R, :Id, :Kind, '100', :K, :Q, :P, :T))sql")
                    .arg(QLatin1String(k.lineTable), QLatin1String(k.idColumn), QLatin1String(k.priceColumn)),
                {{QStringLiteral("R"), row},
                 {QStringLiteral("Id"), id},
                 {QStringLiteral("Kind"), l.kind},
                 {QStringLiteral("K"), l.kala},
                 {QStringLiteral("Q"), l.qty},
                 {QStringLiteral("P"), raw(l.price)},
                 {QStringLiteral("T"), raw(l.discount)}});
            // The note's line takes the same RowID as the invoice's line, so the two can be
            // matched. It carries quantity and description but no price.
            exec(QStringLiteral(R"sql(
                INSERT INTO %1 (RowID, %2, K_Kind, A_Code, K_Code, K_Qty1, K_Desc)
                VALUES (:R, :N, :Kind, '100', :K, :Q, :Desc))sql")
                     .arg(QLatin1String(k.noteLineTable), QLatin1String(k.noteLineHeader)),
                 {{QStringLiteral("R"), row},
                  {QStringLiteral("N"), note},
                  {QStringLiteral("Kind"), l.kind},
                  {QStringLiteral("K"), l.kala},
                  {QStringLiteral("Q"), l.qty},
                  {QStringLiteral("Desc"), l.desc}});
        }
        return id;
    }
    // An invoice of the kind issued by the issuing procedure under the number, from lines of item,
    // quantity and price in warehouse 100; answers its voucher's number.
    struct ServerLine {
        QString kala;
        double qty = 1;
        double price = 0;
    };
    qint64 issueByServer(Type_EBill kind, qint64 number, const std::vector<ServerLine>& lines)
    {
        // The lines are first gathered under a temporary header; its number ties them together and
        // is then handed to the issuing procedure.
        const qint64 tmp = y->year->call(QStringLiteral("New_TmpHFactor;1"), {}).returnValue;
        for (const ServerLine& l : lines)
            EXPECT_EQ(y->year
                          ->call(QStringLiteral("N_TmpBill_Record;1"),
                                 {{QStringLiteral("Tmp_Id"), tmp},
                                  {QStringLiteral("A_Code"), QStringLiteral("100")},
                                  {QStringLiteral("K_Code"), l.kala},
                                  {QStringLiteral("K_Desc"), QString()},
                                  {QStringLiteral("K_Qty"), l.qty},
                                  {QStringLiteral("K_Qty2"), 0},
                                  {QStringLiteral("Price"), raw(l.price)},
                                  {QStringLiteral("Takhfif"), 0},
                                  {QStringLiteral("K_Profit"), 0},
                                  {QStringLiteral("K_Tax"), 0},
                                  {QStringLiteral("K_Duty"), 0},
                                  {QStringLiteral("Hazineh"), 0},
                                  {QStringLiteral("Id_NIR"), QVariant()},
                                  {QStringLiteral("K_Kind"), QStringLiteral("F")},
                                  {QStringLiteral("K_Width"), 0},
                                  {QStringLiteral("K_Height"), 0},
                                  {QStringLiteral("K_Num"), 0},
                                  {QStringLiteral("K_Weight"), 0},
                                  {QStringLiteral("KAward_PId"), QVariant()}})
                          .returnValue,
                      1);
        const documents::EditBillKind& k = documents::editBillKind(kind);
        // The procedure's name ends in the number column without its first two letters, so NuXY
        // would call Sodore_F_XY. The column itself is also the name of the number's parameter.
        const engine::ProcResult r = y->year->call(
            QStringLiteral("Sodore_F_%1;1").arg(QLatin1String(k.numberColumn).mid(2)),
            {{QStringLiteral("TmpId"), tmp},
             {QLatin1String(k.numberColumn), number},
             {kind == TEB_FO || kind == TEB_BKH ? QStringLiteral("Debit_Acc") : QStringLiteral("Credit_Acc"),
              kPartyAcc},
             {QStringLiteral("NuSanad"), 0},
             {QStringLiteral("NuGhabz"), QVariant()}});
        // A positive value is the voucher's number; 0 or less means the invoice was not issued.
        // The check does not stop the test, so a failed call still returns its value to the
        // caller.
        EXPECT_GT(r.returnValue, 0) << r.returnValue;
        return r.returnValue;
    }

    // A sales return of A 2 at 1,500 and B 1 at 2,500 issued by the issuing procedure under the number;
    // answers its voucher's number.
    qint64 issueReturn(qint64 number)
    {
        // The lines come to 2 * 1,500 + 1 * 2,500 = 5,500 rials.
        return issueByServer(TEB_BFO, number, {{kA, 2, 1500}, {kB, 1, 2500}});
    }

    // Two of the first goods at 1,500, so 3,000 rials. Nothing is written yet: a test can change
    // the result before passing it to issue().
    Invoice plain(Type_EBill kind, qint64 number, const QString& acc = kPartyAcc)
    {
        Invoice inv;
        inv.kind = kind;
        inv.number = number;
        inv.account = acc;
        inv.lines = {{kA, 2, 1500}};
        return inv;
    }

    // A new editor of the kind, as the openers leave it before a number is typed.
    TFEditBill& open(Type_EBill kind)
    {
        // The old editor is destroyed before the new one is built, so two never stand on the same
        // connection. A reference from an earlier open() is no longer valid.
        editor.reset();
        editor = std::make_unique<TFEditBill>();
        // The kind is set by name before SetFactorAccess() is called; keep this order.
        editor->setProperty("Ed_Bill_Kind", QLatin1String(documents::editBillKind(kind).name));
        editor->SetFactorAccess();
        return *editor;
    }
    // Types the number and presses Enter.
    void load(const QString& number)
    {
        // Needs open() first, since there is no editor until then. The editor's handlers are
        // called directly and no key event is sent, so the editor need not be shown or have the
        // focus.
        editor->Edit1->setText(number);
        editor->Edit1Change();
        editor->Edit1KeyDown(Qt::Key_Return);
    }

    // Members are destroyed in reverse order, so editor, year and workstation go in the same order
    // as in TearDown.
    std::unique_ptr<testsupport::TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    std::unique_ptr<TFEditBill> editor;
    CompanyOptions savedOptions;
};

} // namespace editbilltest
