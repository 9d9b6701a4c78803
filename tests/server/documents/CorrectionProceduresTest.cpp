// Correcting issued invoices on both engines: a corrected invoice equals, row by row, the same content
// issued fresh (every kind, posting mode and inventory method), its numbers stay, and every refusal leaves
// the invoice and the copy as they were.
#include "server/invoices/IssuingFixture.h"

#include "server/documents/CorrectionProcedures.h"
#include "server/documents/DocumentsServer.h"
#include "server/invoices/issuing/InvoicePostingLines.h"

#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using server::documents::FactorKind;
using Kind = server::invoices::InvoiceKind;

namespace
{

class CorrectionProceduresTest : public IssuingFixture
{
public:
    void SetUp() override
    {
        server::documents::registerDocumentsServer();
        IssuingFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(receive(doc({at(kC, 4, 3000)})).ok());
        setCompany(1);
    }

    static FactorKind factorKind(Kind kind) { return FactorKind(int(kind)); }
    static QString suffix(Kind kind)
    {
        static const char* const s[] = {"FO", "KH", "BFO", "BKH"};
        return QLatin1String(s[int(kind)]);
    }
    static QString noteParam(Kind kind)
    {
        return kind == Kind::Sale || kind == Kind::PurchaseReturn ? u"Nu_Havaleh"_s : u"Nu_Resid"_s;
    }

    engine::ProcResult createView(Kind kind, qint64 number)
    {
        return db->call(u"Create_View_%1;1"_s.arg(suffix(kind)),
                        {{QLatin1String(numberParam(kind)), number}});
    }
    engine::ProcResult correct(Kind kind, qint64 tmpId, qint64 number, const QString& voucher,
                               engine::Connection* c = nullptr)
    {
        engine::Params p{{u"TmpId"_s, tmpId},
                         {QLatin1String(numberParam(kind)), number},
                         {partyDebit(kind) ? u"Debit_Acc"_s : u"Credit_Acc"_s, partyOf(kind)},
                         {u"Nu_Sanad"_s, voucher},
                         {noteParam(kind), QVariant()}};
        if (kind == Kind::Sale)
            for (const char* name : {"T_Name", "T_Addr", "T_Tel1"})
                p.insert(QLatin1String(name), QVariant());
        return (c ? c : db.get())->call(u"Correction_F_%1;1"_s.arg(suffix(kind)), p);
    }

    // The correction every case makes: B 1 becomes 3, the award line goes, C 2 at 3,000 comes.
    void change(qint64 tmpId)
    {
        db->exec(
            uR"sql(UPDATE TmpDFactor SET K_Qty1 = 3 WHERE Id = :T AND K_Code = :K AND K_Kind = 'F')sql"_s,
            {{u"T"_s, tmpId}, {u"K"_s, kB}});
        db->exec(uR"sql(DELETE FROM TmpDFactor WHERE Id = :T AND K_Kind = 'A')sql"_s, {{u"T"_s, tmpId}});
        addLine(tmpId, at(kC, 2, 3000));
    }

    QStringList rowsOf(const QString& sql, const engine::Params& p = {})
    {
        QStringList out;
        for (const engine::Row& r : db->query(sql, p).rows) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << (v.isNull() ? u"∅"_s : v.toString());
            out << cells.join(u'|');
        }
        out.sort();
        return out;
    }

    // Everything an issued invoice of the number is in the books, without the ids that name rows.
    QStringList content(Kind kind, qint64 number)
    {
        const auto& k = server::invoices::kindInfo(kind);
        const engine::Params nu{{u"Nu"_s, number}};
        const QString h = QLatin1String(k.headerTable), id = QLatin1String(k.idColumn),
                      note = QLatin1String(k.noteColumn), lines = QLatin1String(k.linesTable);
        const bool sale = kind == Kind::Sale;
        QStringList out;
        const auto add = [&](const char* tag, const QStringList& rows) {
            for (const QString& r : rows)
                out << QLatin1String(tag) + u": "_s + r;
        };
        add("header",
            rowsOf(
                u"SELECT %1, %2, %3, SumPrice, SumTakhfif, UnTakhfif, Tot_Ka, Tot_Af, Sum_Tax, "
                u"Tot_Price, Note, Nu_Money, %4, (SELECT M_Num FROM HeadS WHERE A_Num = H.S_A_Num)%5 "
                u"FROM %6 H WHERE %7 = :Nu"_s.arg(QLatin1String(k.numberColumn), QLatin1String(k.dateColumn),
                                                  QLatin1String(k.partyColumn), note,
                                                  sale ? u", Sum_Profit, Sum_Karmozd, Usance"_s : QString(),
                                                  h, QLatin1String(k.numberColumn)),
                nu));
        add("line",
            rowsOf(u"SELECT D.K_Kind, D.A_Code, D.K_Code, D.K_Qty1, D.K_Qty2, D.%1, D.Price_Takhfif, "
                   u"D.%2, D.Tax, D.Duty, D.Hazineh, D.Ctrl_Flag, D.Unit_Cost%3 FROM %4 D JOIN %5 H "
                   u"ON H.%6 = D.%6 WHERE H.%7 = :Nu"_s.arg(
                       QLatin1String(k.priceColumn), QLatin1String(k.sumColumn),
                       sale ? u", D.K_Profit, (SELECT P.K_Code FROM D_FO P WHERE P.RowID = D.KAward_PId)"_s
                            : QString(),
                       lines, h, id, QLatin1String(k.numberColumn)),
                   nu));
        const QString noteLines = k.noteType == server::stock::NoteType::Issue ? u"Havaleh"_s : u"Resid"_s;
        add("note",
            rowsOf(u"SELECT G.NuGhabz, G.Type_ghabz, G.GH_Kind, G.GH_Date, G.Items, G.SenderName, "
                   u"G.ReceiverName, G.Taraf_AccCode, CASE WHEN G.IdLinkNumber = H.IdLinkNumber THEN 1 "
                   u"ELSE 0 END FROM H_Ghabz G JOIN %1 H ON G.NuGhabz = H.%2 WHERE H.%3 = :Nu"_s.arg(
                       h, note, QLatin1String(k.numberColumn)),
                   nu));
        add("note line",
            rowsOf(u"SELECT N.K_Kind, N.A_Code, N.K_Code, N.K_Qty1, N.Unit_Cost, N.Arzesh, N.Cost_Basis, "
                   u"N.K_Desc "
                   u"FROM D_%1 N JOIN H_Ghabz G ON G.Id_Ghabz = N.Id_%1 JOIN %2 H ON G.NuGhabz = H.%3 "
                   u"WHERE H.%4 = :Nu"_s.arg(noteLines, h, note, QLatin1String(k.numberColumn)),
                   nu));
        add("stock", rowsOf(u"SELECT A_Code, K_Code, Mojodi FROM Inventory"_s));
        add("value", rowsOf(u"SELECT K_Code, Qty, Arzesh, Avg_Price FROM Kala_Arzesh"_s));
        add("model", rowsOf(u"SELECT A_Code, K_Code, M_Code, Mojodi FROM Model_Inventory"_s));
        add("batch", rowsOf(u"SELECT A_Code, K_Code, BatchNo, Mojodi FROM Exp_Inventory"_s));
        add("serial", rowsOf(u"SELECT A_Code, K_Code, SerialNu, Mojodi FROM S_Inventory"_s));
        add("saved serial", rowsOf(u"SELECT A_Code, K_Code, SerialNu FROM S_%1"_s.arg(noteLines)));
        add("voucher", rowsOf(u"SELECT M_Num, T_BEDEH, T_BESTAN FROM HeadS"_s));
        add("article", rowsOf(u"SELECT H.M_Num, S.Acc_Code, S.BEDEH, S.BESTAN, S.NOTE FROM Sanad S "
                              u"JOIN HeadS H ON H.A_Num = S.Num"_s));
        add("turnover", rowsOf(u"SELECT Acc_Code, Bedeh, Bestan FROM Accounting_Code "
                               u"WHERE Bedeh <> 0 OR Bestan <> 0"_s));
        add("addition", rowsOf(u"SELECT OU_Id, OU_Price, OU_SanadDesc, OU_DefKind, OU_DefValue, OU_Kind "
                               u"FROM D_OU_F"_s));
        add("commission",
            rowsOf(u"SELECT V_Code, V_AgreeID, K_Price, K_SanadDesc, ShapeOfSabt FROM FKarmozd"_s));
        add("settlement", rowsOf(u"SELECT Nu_Fo, Fo_Pure, Fo_Vajh, Fo_Usance FROM H_Fo_Liqui"_s));
        return out;
    }

    // Issues the fixture invoice under the number and answers its voucher's M_Num.
    qint64 issueOriginal(Kind kind, qint64 number)
    {
        const Doc d = fixtureInvoice();
        addCommission(d.header);
        const engine::ProcResult r = issue(kind, d.header, number);
        EXPECT_GT(r.returnValue, 0) << r.returnValue;
        return r.returnValue;
    }
    void addCommission(qint64 tmpId)
    {
        db->exec(uR"sql(INSERT INTO TmpFKarmozd (H_Id, V_Code, K_Price, K_SanadDesc, ShapeOfSabt)
            VALUES (:T, 'V1', 0, 'کارمزد', 'F'))sql"_s,
                 {{u"T"_s, tmpId}});
    }
    qint64 copyOf(Kind kind, qint64 number)
    {
        const engine::ProcResult r = createView(kind, number);
        EXPECT_GT(r.returnValue, 0) << r.returnValue;
        return r.returnValue;
    }
    qint64 headerValue(Kind kind, const QString& column, qint64 number)
    {
        const auto& k = server::invoices::kindInfo(kind);
        return db
            ->scalar(u"SELECT %1 FROM %2 WHERE %3 = :Nu"_s.arg(column, QLatin1String(k.headerTable),
                                                               QLatin1String(k.numberColumn)),
                     {{u"Nu"_s, number}})
            .toLongLong();
    }
    void closeYear() { inst->connect()->exec(u"UPDATE Years SET Create_Next_Year = 1, Trans_Hesab = 1"_s); }
};

struct ModeCase {
    const char* what;
    Kind kind;
    bool summary;
    bool perpetual;
};

const ModeCase kModeCases[] = {
    {"sale, summary, periodic", Kind::Sale, true, false},
    {"sale, lines, perpetual", Kind::Sale, false, true},
    {"sale, summary, perpetual", Kind::Sale, true, true},
    {"sale, lines, periodic", Kind::Sale, false, false},
    {"purchase, summary, periodic", Kind::Purchase, true, false},
    {"purchase, lines, perpetual", Kind::Purchase, false, true},
    {"sales return, summary, perpetual", Kind::SaleReturn, true, true},
    {"sales return, lines, periodic", Kind::SaleReturn, false, false},
    {"purchase return, summary, periodic", Kind::PurchaseReturn, true, false},
    {"purchase return, lines, perpetual", Kind::PurchaseReturn, false, true},
};

TEST_P(CorrectionProceduresTest, ACorrectionEqualsTheCorrectedContentIssuedFresh)
{
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.what);
        setCompany(c.perpetual ? 0 : 1);
        // Each case runs in a transaction of its own, rolled back at its end.
        engine::Transaction whole(*db);
        setSummary(c.summary);
        QStringList fresh;
        {
            engine::Transaction freshIssue(*db);
            const Doc d = fixtureInvoice();
            addCommission(d.header);
            change(d.header);
            ASSERT_GT(issue(c.kind, d.header, 41).returnValue, 0);
            fresh = content(c.kind, 41);
        }
        const qint64 voucher = issueOriginal(c.kind, 41);
        const qint64 headerId =
            headerValue(c.kind, QLatin1String(server::invoices::kindInfo(c.kind).idColumn), 41);
        const qint64 link = headerValue(c.kind, u"IdLinkNumber"_s, 41);
        const QStringList before = content(c.kind, 41);
        const qint64 tmp = copyOf(c.kind, 41);
        change(tmp);
        const engine::ProcResult r = correct(c.kind, tmp, 41, QString::number(voucher));
        ASSERT_EQ(r.returnValue, voucher);
        EXPECT_NE(before, fresh); // the case changes something
        EXPECT_EQ(content(c.kind, 41), fresh);
        EXPECT_EQ(headerValue(c.kind, QLatin1String(server::invoices::kindInfo(c.kind).idColumn), 41),
                  headerId);
        EXPECT_EQ(headerValue(c.kind, u"IdLinkNumber"_s, 41), link);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor WHERE Id = "_s + QString::number(tmp)), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM Tmp_Correction"_s), 0);
        expectConsistent();
    }
}

TEST_P(CorrectionProceduresTest, TheCopyCarriesTheIssuedTotalsLinesAndRows)
{
    const qint64 voucher = issueOriginal(Kind::Sale, 5);
    const qint64 tmp = copyOf(Kind::Sale, 5);
    const Totals copied = totals(tmp);
    EXPECT_EQ(copied.sumPrice, 5500);
    EXPECT_EQ(copied.totPrice, 5150);
    EXPECT_EQ(copied.unTakhfif, 200);
    EXPECT_EQ(copied.afzayandeh, 50);
    EXPECT_EQ(copied.items, 2);
    // The award hangs on the copied A line, not on the issued one.
    EXPECT_EQ(count(uR"sql(SELECT COUNT(*) FROM TmpDFactor A JOIN TmpDFactor P ON P.RowID = A.KAward_PId
        WHERE A.K_Kind = 'A' AND P.Id = A.Id AND P.K_Code = ')sql"_s +
                    kA + u"' AND A.Id = "_s + QString::number(tmp)),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpFKarmozd WHERE H_Id = "_s + QString::number(tmp)), 1);
    EXPECT_EQ(db->scalar(uR"sql(SELECT H.M_Num FROM TmpHFactor T JOIN HeadS H ON H.A_Num = T.S_A_Num
        WHERE T.Id = :T)sql"_s,
                         {{u"T"_s, tmp}})
                  .toLongLong(),
              voucher);
    // Saving the copy unchanged leaves the invoice as it was issued.
    const QStringList before = content(Kind::Sale, 5);
    ASSERT_EQ(correct(Kind::Sale, tmp, 5, QString::number(voucher)).returnValue, voucher);
    EXPECT_EQ(content(Kind::Sale, 5), before);
    // The sale as it was is kept, by its number.
    EXPECT_EQ(
        count(uR"sql(SELECT COUNT(*) FROM H_Draft WHERE D_Kind = '6' AND D_Type = '1' AND NuDelFactor = 5
        AND Tot_Price = 51500000)sql"_s),
        1);
}

TEST_P(CorrectionProceduresTest, ASerialSplitChangedMovesTheSerials)
{
    setFlags(kC, false, false, true);
    {
        Doc in = doc({at(kC, 2, 3000)});
        addSerials(in, 0, u"100"_s, kC, {u"S1"_s, u"S2"_s});
        ASSERT_TRUE(receive(in).ok());
    }
    QStringList fresh;
    {
        engine::Transaction freshIssue(*db);
        Doc d = doc({at(kC, 1, 3000)});
        addSerials(d, 0, u"100"_s, kC, {u"S2"_s});
        ASSERT_GT(issue(Kind::Sale, d.header, 9).returnValue, 0);
        fresh = content(Kind::Sale, 9);
    }
    Doc d = doc({at(kC, 1, 3000)});
    addSerials(d, 0, u"100"_s, kC, {u"S1"_s});
    const qint64 voucher = issue(Kind::Sale, d.header, 9).returnValue;
    ASSERT_GT(voucher, 0);
    const qint64 tmp = copyOf(Kind::Sale, 9);
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM Tmp_Serial WHERE SerialNu = 'S1' AND TmpHeader_id = "_s +
                    QString::number(tmp)),
              1);
    db->exec(u"UPDATE Tmp_Serial SET SerialNu = 'S2' WHERE TmpHeader_id = :T"_s, {{u"T"_s, tmp}});
    ASSERT_EQ(correct(Kind::Sale, tmp, 9, QString::number(voucher)).returnValue, voucher);
    EXPECT_EQ(content(Kind::Sale, 9), fresh);
    expectConsistent();
}

struct RefusalCase {
    const char* what;
    int code;
    std::function<void(engine::Connection&, qint64 tmp)> arrange;
    QString voucher; // empty: the invoice's own
    qint64 number = 3;
};

TEST_P(CorrectionProceduresTest, EachRefusalChangesNothing)
{
    using namespace server::documents;
    const std::vector<RefusalCase> cases = {
        {"a voucher number that is not the invoice's", CorrectionFailed, {}, u"99"_s},
        {"a voucher argument of 0", CorrectionFailed, {}, u"0"_s},
        {"no invoice of the number", CorrectionNoInvoice, {}, {}, 77},
        {"no invoice with the voucher -1", CorrectionFailed, {}, u"-1"_s, 77},
        {"the voucher finalised since the copy", CorrectionLocked,
         [](engine::Connection& db, qint64) { db.exec(u"UPDATE HeadS SET Fiexd = 1"_s); }},
        {"the invoice changed on another workstation", CorrectionChanged,
         [](engine::Connection& db, qint64) {
             db.call(u"Change_Factor_Date;1"_s,
                     {{u"F_Kind"_s, 1}, {u"Nu_factor"_s, 3}, {u"NewDate"_s, u"1403/02/01"_s}});
         }},
        {"no line left", CorrectionNoLines,
         [](engine::Connection& db, qint64 tmp) {
             db.exec(u"DELETE FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, tmp}});
         }},
        {"a line without price", CorrectionBadLine,
         [](engine::Connection& db, qint64 tmp) {
             db.exec(u"UPDATE TmpDFactor SET Price = 0 WHERE Id = :T AND K_Kind = 'F'"_s, {{u"T"_s, tmp}});
         }},
        {"goods short after the old lines give way", CorrectionGoodsShort,
         [](engine::Connection& db, qint64 tmp) {
             db.exec(u"UPDATE TmpDFactor SET K_Qty1 = 7 WHERE Id = :T AND K_Code = :K"_s,
                     {{u"T"_s, tmp}, {u"K"_s, kB}});
         }},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Transaction whole(*db);
        const qint64 voucher = issueOriginal(Kind::Sale, 3);
        const qint64 tmp = copyOf(Kind::Sale, 3);
        db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 4 WHERE Id = :T AND K_Code = :K"_s,
                 {{u"T"_s, tmp}, {u"K"_s, kB}});
        if (c.arrange)
            c.arrange(*db, tmp);
        const QStringList before = content(Kind::Sale, 3);
        const Written w = written();
        const QStringList copy = rowsOf(u"SELECT K_Code, K_Qty1, Price FROM TmpDFactor"_s);
        const engine::ProcResult r =
            correct(Kind::Sale, tmp, c.number, c.voucher.isEmpty() ? QString::number(voucher) : c.voucher);
        EXPECT_EQ(r.returnValue, c.code);
        EXPECT_EQ(content(Kind::Sale, 3), before);
        EXPECT_EQ(written(), w);
        EXPECT_EQ(rowsOf(u"SELECT K_Code, K_Qty1, Price FROM TmpDFactor"_s), copy);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM H_Draft"_s), 0);
    }
}

TEST_P(CorrectionProceduresTest, AFailureBeforeTheVoucherLeavesTheOldInvoiceWhole)
{
    const qint64 voucher = issueOriginal(Kind::Purchase, 4);
    const qint64 tmp = copyOf(Kind::Purchase, 4);
    change(tmp);
    const QStringList before = content(Kind::Purchase, 4);
    server::invoices::setIssueStageHook([](server::invoices::IssueStage stage) {
        if (stage == server::invoices::IssueStage::NoteWritten)
            throw std::runtime_error("stopped");
    });
    EXPECT_ANY_THROW(correct(Kind::Purchase, tmp, 4, QString::number(voucher)));
    server::invoices::setIssueStageHook({});
    EXPECT_EQ(content(Kind::Purchase, 4), before);
    // The copy stays for another try, which succeeds.
    EXPECT_EQ(correct(Kind::Purchase, tmp, 4, QString::number(voucher)).returnValue, voucher);
}

// A workstation killed in the middle of a save, its voucher lines written again but not committed, leaves
// the old invoice whole and the copy for another try.
TEST_P(CorrectionProceduresTest, AProcessKilledMidSaveLeavesTheOldInvoiceWhole)
{
    // On PostgreSQL the forked child's server session outlives it in this fixture (its socket stays open in
    // the parent), so the parent would wait on the child's locks; the rollback itself is the server's.
    if (GetParam() == engine::EngineKind::Postgres)
        GTEST_SKIP() << "a forked workstation's session outlives it on PostgreSQL in this fixture";
    const qint64 voucher = issueOriginal(Kind::Sale, 15);
    const qint64 tmp = copyOf(Kind::Sale, 15);
    change(tmp);
    const QStringList before = content(Kind::Sale, 15);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto c = inst->connect(u"Shop_1403"_s);
        server::invoices::setIssueStageHook([](server::invoices::IssueStage at) {
            if (at == server::invoices::IssueStage::VoucherPosted)
                _exit(0);
        });
        correct(Kind::Sale, tmp, 15, QString::number(voucher), c.get());
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child stopped inside the save";
    EXPECT_EQ(content(Kind::Sale, 15), before);
    EXPECT_EQ(correct(Kind::Sale, tmp, 15, QString::number(voucher)).returnValue, voucher);
}

TEST_P(CorrectionProceduresTest, AnInvoiceWithoutAVoucherIsCorrectedWithMinusOne)
{
    const Doc d = fixtureInvoice();
    ASSERT_EQ(issue(Kind::SaleReturn, d.header, 6, -1).returnValue, -1);
    const qint64 tmp = copyOf(Kind::SaleReturn, 6);
    change(tmp);
    // A positive number names no voucher of this invoice.
    EXPECT_EQ(correct(Kind::SaleReturn, tmp, 6, u"1"_s).returnValue, server::documents::CorrectionFailed);
    EXPECT_EQ(correct(Kind::SaleReturn, tmp, 6, u"-1"_s).returnValue, -1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Sanad"_s), 0);
    EXPECT_EQ(count(u"SELECT SUM(K_Qty1) FROM D_BFO WHERE K_Code = '"_s + kB + u"'"_s), 3);
}

TEST_P(CorrectionProceduresTest, TheCopyAnswersItsRefusals)
{
    using namespace server::documents;
    EXPECT_EQ(createView(Kind::Sale, 0).returnValue, CopyNoInvoice);
    EXPECT_EQ(createView(Kind::Sale, 12).returnValue, CopyNoInvoice);
    issueOriginal(Kind::Sale, 12);
    EXPECT_EQ(createView(Kind::Purchase, 12).returnValue, CopyNoInvoice);
    const qint64 headers = count(u"SELECT COUNT(*) FROM TmpHFactor"_s);
    db->exec(u"DELETE FROM D_FO"_s);
    EXPECT_EQ(createView(Kind::Sale, 12).returnValue, CopyNoLines);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM TmpHFactor"_s), headers);
}

// A closed year's books are carried into the next: neither a copy nor a save touches them.
TEST_P(CorrectionProceduresTest, AClosedYearRefusesTheCopyAndTheSave)
{
    const qint64 voucher = issueOriginal(Kind::Sale, 12);
    const qint64 tmp = copyOf(Kind::Sale, 12);
    change(tmp);
    const QStringList before = content(Kind::Sale, 12);
    closeYear();
    EXPECT_EQ(createView(Kind::Sale, 12).returnValue, server::documents::CopyYearClosed);
    EXPECT_EQ(correct(Kind::Sale, tmp, 12, QString::number(voucher)).returnValue,
              server::documents::CorrectionYearClosed);
    EXPECT_EQ(content(Kind::Sale, 12), before);
}

TEST_P(CorrectionProceduresTest, TwoWorkstationsSavingCopiesOfOneInvoiceOneIsRefused)
{
    const qint64 voucher = issueOriginal(Kind::Sale, 8);
    auto other = inst->connect(u"Shop_1403"_s);
    const qint64 mine = copyOf(Kind::Sale, 8);
    const qint64 theirs = copyOf(Kind::Sale, 8);
    change(mine);
    ASSERT_EQ(correct(Kind::Sale, mine, 8, QString::number(voucher)).returnValue, voucher);
    EXPECT_EQ(correct(Kind::Sale, theirs, 8, QString::number(voucher), other.get()).returnValue,
              server::documents::CorrectionChanged);
    EXPECT_EQ(count(u"SELECT SUM(K_Qty1) FROM D_FO WHERE K_Code = '"_s + kB + u"'"_s), 3);
}

TEST_P(CorrectionProceduresTest, TheSaveRecordsTheCallersActivityAndTheShortageListReadsTheInvoice)
{
    const qint64 voucher = issueOriginal(Kind::Sale, 14);
    inst->connect()->exec(u"UPDATE VX_Session SET UserCode = '7' WHERE SessionId = :S"_s,
                          {{u"S"_s, db->sessionId()}});
    const qint64 tmp = copyOf(Kind::Sale, 14);
    // B: 5 in stock before the sale, 1 on it; a correction to 7 leaves it 2 short.
    db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 7 WHERE Id = :T AND K_Code = :K AND K_Kind = 'F'"_s,
             {{u"T"_s, tmp}, {u"K"_s, kB}});
    const engine::ResultSet shortage =
        db->selectFunction(u"LessK_OC_FO"_s, {{u"TempId"_s, tmp}, {u"NuFO"_s, 14}});
    ASSERT_EQ(shortage.rowCount(), 1);
    EXPECT_EQ(shortage.value(0, u"K_Code"_s).toString(), kB);
    EXPECT_EQ(correct(Kind::Sale, tmp, 14, QString::number(voucher)).returnValue,
              server::documents::CorrectionGoodsShort);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM UsersActivity"_s), 0);

    db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 5 WHERE Id = :T AND K_Code = :K AND K_Kind = 'F'"_s,
             {{u"T"_s, tmp}, {u"K"_s, kB}});
    EXPECT_TRUE(db->selectFunction(u"LessK_OC_FO"_s, {{u"TempId"_s, tmp}, {u"NuFO"_s, 14}}).isEmpty());
    ASSERT_EQ(correct(Kind::Sale, tmp, 14, QString::number(voucher)).returnValue, voucher);
    EXPECT_EQ(rowsOf(u"SELECT Db_UserID, Ac_Kind, Ac_Desc, Ref_Nu FROM UsersActivity"_s),
              QStringList{u"7|2|فاکتور فروش|14"_s});
}

INSTANTIATE_TEST_SUITE_P(Engines, CorrectionProceduresTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
