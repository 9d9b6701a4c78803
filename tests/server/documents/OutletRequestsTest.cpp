// The outlet's requests to its head office on both engines: saved and corrected without a party in the
// proformas' pairs, kept apart from the proformas both ways by their exporter, refused once sent, and the
// whole stock of a warehouse added to a request in one call, all or none.
#include "InvoiceEditFixture.h"

#include "server/documents/DraftEditProcedures.h"
#include "server/documents/DraftProcedures.h"
#include "server/documents/OutletRequests.h"

using namespace Qt::Literals::StringLiterals;
using namespace server::documents;

namespace
{

// Requests and proformas are both drafts of kind 1 with the types 0 and 1. What separates them
// here is the exporter "APP" combined with an empty party, and the helpers are built to vary just
// these two.
class OutletRequestsTest : public InvoiceEditFixture
{
public:
    void SetUp() override
    {
        InvoiceEditFixture::SetUp();
        // The statements below need the connections the base set-up opens, so a failed set-up must
        // end here.
        if (HasFatalFailure())
            return;
        // The year is moved to where the documents' date lies: 1403/02/10 in the Persian calendar
        // is 29 April 2024, inside the range from 20 March 2024 to 20 March 2025.
        inst->connect()->exec(uR"sql(UPDATE Years SET Year_BeginDate = '2024-03-20 00:00:00',
            Year_LastDate = '2025-03-20 00:00:00')sql"_s);
        // Just the row of the fixture's own session is changed, so other connections keep their
        // user.
        inst->connect()->exec(u"UPDATE VX_Session SET UserCode = '7' WHERE SessionId = :S"_s,
                              {{u"S"_s, db->sessionId()}});
    }

    // A temporary document of A 2 and B 30 at the price 1, with a note.
    qint64 requestDoc()
    {
        const qint64 h = newHeader();
        addLine(h, at(kA, 2, 1));
        addLine(h, at(kB, 30, 1));
        db->exec(u"UPDATE TmpHFactor SET Tarikh_faktor = '1403/02/10', Note = 'درخواست' WHERE Id = :Id"_s,
                 {{u"Id"_s, h}});
        return h;
    }
    // Party and exporter are left to the caller, because together they decide whether the draft is
    // a request, a proforma or refused. The number given to it comes back as an output.
    engine::ProcResult save(qint64 tmp, int dType, const QVariant& party, const QVariant& exporter)
    {
        return db->call(u"Sabte_Draft;1"_s, {{u"NuDraft"_s, 0},
                                             {u"TmpId"_s, tmp},
                                             {u"D_Kind"_s, u"1"_s},
                                             {u"D_Type"_s, QString::number(dType)},
                                             {u"D_TarafAccCode"_s, party},
                                             {u"KindOfBalance"_s, QString()},
                                             {u"Customer_Title"_s, u"خريدار"_s},
                                             {u"Exporter"_s, exporter},
                                             {u"IDDraft"_s, 0}});
    }
    qint64 saveRequest(int dType)
    {
        const engine::ProcResult r = save(requestDoc(), dType, QString(), u"APP"_s);
        EXPECT_EQ(r.returnValue, DraftSaved);
        return r.output(u"NuDraft"_s).toLongLong();
    }
    qint64 saveProforma(int dType)
    {
        // The party has to suit the type: type 1 is saved with the debtor and type 0 with the
        // creditor. With a party named, the exporter "APP" does not turn the draft into a request.
        const engine::ProcResult r = save(requestDoc(), dType, dType == 1 ? kDebtor : kCreditor, u"APP"_s);
        EXPECT_EQ(r.returnValue, DraftSaved);
        return r.output(u"NuDraft"_s).toLongLong();
    }
    // The call of a request editor (exporter "APP") or of the proforma editor (none).
    static engine::Params key(int dType, qint64 number, bool request)
    {
        // Whether the Exporter parameter is present decides which side a call looks at: with "APP"
        // the requests are searched, and without it the proformas, so a number from the other side
        // counts as missing.
        engine::Params p{
            {u"NuDraft"_s, number}, {u"D_Kind"_s, u"1"_s}, {u"D_Type"_s, QString::number(dType)}};
        if (request)
            p.insert(u"Exporter"_s, u"APP"_s);
        return p;
    }
    // The return value has two meanings: above zero it is the id of the temporary document holding
    // the copy, otherwise it is the reason for the refusal.
    engine::ProcResult view(int dType, qint64 number, bool request)
    {
        return db->call(u"Create_View_Draft;1"_s, key(dType, number, request));
    }
    engine::ProcResult del(int dType, qint64 number, bool request)
    {
        return db->call(u"Del_Draft;1"_s, key(dType, number, request));
    }
    engine::ProcResult correct(int dType, qint64 number, qint64 tmp, const QString& party)
    {
        // The request's exporter is sent along even when a party is given. The named party then
        // weighs more, and the draft is looked for among the proformas.
        engine::Params p = key(dType, number, true);
        p.insert(u"TmpId"_s, tmp);
        p.insert(u"D_TarafAccCode"_s, party);
        p.insert(u"KindOfBalance"_s, QString());
        return db->call(u"Correction_Draft;1"_s, p);
    }
    QStringList drafts()
    {
        // Takes headers, lines and customer headers together with their ids. Equal snapshots
        // therefore show that nothing was added or removed, and also that no header was deleted
        // and written again under a new id.
        QStringList all = rowsOf(uR"sql(SELECT Id, D_Type, NuDraft, Items, Note, Draftt_AccCode, Exporter
            FROM H_Draft ORDER BY Id)sql"_s);
        all << rowsOf(u"SELECT D_Id, K_Code, K_Qty1, K_Qty2 FROM D_Draft ORDER BY RowID"_s)
            << rowsOf(u"SELECT D_Id FROM H_PreFactor"_s);
        return all;
    }
    QStringList tmpLines(qint64 tmp)
    {
        // The row ids are part of the text, so a test can tell the line that was there before from
        // those added later.
        return rowsOf(uR"sql(SELECT RowID, A_Code, K_Code, K_Qty1, K_Qty2, Price FROM TmpDFactor WHERE Id = :T
            ORDER BY RowID)sql"_s,
                      {{u"T"_s, tmp}});
    }
    engine::ProcResult allStock(qint64 tmp, const QString& anbar)
    {
        // Answers the number of lines added, or one of the AllStock codes when there is nothing to
        // add or no header to add to.
        return db->call(u"Oz_AddAllStock;1"_s, {{u"TmpId"_s, tmp}, {u"A_Code"_s, anbar}});
    }
};

TEST_P(OutletRequestsTest, ARequestIsSavedWithoutPartyAndAProformaStillNeedsOne)
{
    struct Case {
        const char* name;
        int dType;
        QVariant party;
        QVariant exporter;
        int answer;
    };
    // The last two cases mark the limit of the exception: neither a missing exporter nor a
    // different one such as "WEB" allows a draft without a party.
    const Case cases[] = {
        {"purchase request", 0, QString(), u"APP"_s, DraftSaved},
        {"return request", 1, QString(), u"APP"_s, DraftSaved},
        {"proforma without party", 0, QString(), QVariant(), DraftNoParty},
        {"proforma of another exporter without party", 1, QString(), u"WEB"_s, DraftNoParty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 tmp = requestDoc();
        // Read after the temporary document is made and just before the save, so any difference
        // comes from the save itself.
        const QStringList before = drafts();
        const engine::ProcResult r = save(tmp, c.dType, c.party, c.exporter);
        ASSERT_EQ(r.returnValue, c.answer);
        if (c.answer != DraftSaved) {
            EXPECT_EQ(drafts(), before);
            continue;
        }
        // The customer header is counted in the same query, so one row shows both how the request
        // was saved and that its H_PreFactor entry is absent.
        const engine::ResultSet row =
            db->query(uR"sql(SELECT Exporter, Draftt_AccCode, Note, Items,
            (SELECT COUNT(*) FROM H_PreFactor P WHERE P.D_Id = H.Id) FROM H_Draft H
            WHERE D_Kind = '1' AND D_Type = :T AND NuDraft = :N)sql"_s,
                      {{u"T"_s, QString::number(c.dType)}, {u"N"_s, r.output(u"NuDraft"_s)}});
        ASSERT_EQ(row.rows.size(), 1u);
        EXPECT_EQ(row.rows[0][0].toString(), u"APP"_s);
        // Accepts NULL as well as an empty string, since both read as empty text.
        EXPECT_TRUE(row.rows[0][1].toString().isEmpty());
        EXPECT_EQ(row.rows[0][2].toString(), u"درخواست"_s);
        EXPECT_EQ(row.rows[0][3].toInt(), 2);
        EXPECT_EQ(row.rows[0][4].toInt(), 0) << "a request has no customer header";
    }
}

TEST_P(OutletRequestsTest, RequestsAndProformasAreNotFoundByEachOther)
{
    for (const int dType : {0, 1}) {
        SCOPED_TRACE(dType);
        const qint64 request = saveRequest(dType);
        const qint64 proforma = saveProforma(dType);
        // Both sides draw from one sequence for each type, for example 1 for the request and then
        // 2 for the proforma. If the numbers were equal, the lookups below would find the side's
        // own draft and prove nothing.
        ASSERT_NE(request, proforma) << "one numbering scope";
        const QStringList before = drafts();
        // Each side is asked for the other's number, first to view and then to delete. The answer
        // is "missing", the same as for a number that was never given out, and the snapshot shows
        // that both drafts outlive the delete.
        EXPECT_EQ(view(dType, request, false).returnValue, ViewDraftMissing);
        EXPECT_EQ(view(dType, proforma, true).returnValue, ViewDraftMissing);
        EXPECT_EQ(del(dType, request, false).returnValue, DelDraftMissing);
        EXPECT_EQ(del(dType, proforma, true).returnValue, DelDraftMissing);
        EXPECT_EQ(drafts(), before);
        // The proforma editor's correction names its party: a request's number is not its draft.
        const qint64 tmp = requestDoc();
        // The temporary document is given the request's number as well, so the party is what sets
        // this call apart from a proper correction of the request.
        db->exec(u"UPDATE TmpHFactor SET NuFactor = :N WHERE Id = :Id"_s,
                 {{u"N"_s, request}, {u"Id"_s, tmp}});
        EXPECT_EQ(correct(dType, request, tmp, dType == 1 ? kDebtor : kCreditor).returnValue,
                  CorrectDraftMissing);
        EXPECT_EQ(drafts(), before);
        // Each side finds its own.
        EXPECT_GT(view(dType, request, true).returnValue, 0);
        EXPECT_GT(view(dType, proforma, false).returnValue, 0);
    }
}

TEST_P(OutletRequestsTest, ACorrectionWithoutPartyKeepsTheRequestAndSavesTheEditedNote)
{
    const qint64 nu = saveRequest(1);
    // The view's answer is used as the temporary document's id, hence the check that it is above
    // zero before anything is edited.
    const int tmp = view(1, nu, true).returnValue;
    ASSERT_GT(tmp, 0);
    // Changes A from 2 to 7 and leaves B alone, so the result shows both that an edit is saved and
    // that an untouched line is kept.
    db->exec(u"UPDATE TmpDFactor SET K_Qty1 = 7 WHERE Id = :T AND K_Code = :K"_s,
             {{u"T"_s, tmp}, {u"K"_s, kA}});
    db->exec(u"UPDATE TmpHFactor SET Note = 'اصلاح شده' WHERE Id = :T"_s, {{u"T"_s, tmp}});
    ASSERT_EQ(correct(1, nu, tmp, QString()).returnValue, DraftCorrected);
    const engine::ResultSet h = db->query(uR"sql(SELECT Exporter, Draftt_AccCode, Note, Id FROM H_Draft
        WHERE D_Kind = '1' AND D_Type = '1' AND NuDraft = :N)sql"_s,
                                          {{u"N"_s, nu}});
    // One row under the old number means the correction replaced the request instead of saving a
    // second one. Its id, the fourth column, then leads to the lines.
    ASSERT_EQ(h.rows.size(), 1u);
    EXPECT_EQ(h.rows[0][0].toString(), u"APP"_s);
    EXPECT_TRUE(h.rows[0][1].toString().isEmpty());
    EXPECT_EQ(h.rows[0][2].toString(), u"اصلاح شده"_s);
    // A now has 7, while B keeps its 30 and the 2.5 in its second quantity.
    EXPECT_EQ(rowsOf(u"SELECT K_Code, K_Qty1, K_Qty2 FROM D_Draft WHERE D_Id = :D ORDER BY RowID"_s,
                     {{u"D"_s, h.rows[0][3]}}),
              (QStringList{kA + u"|7|0"_s, kB + u"|30|2.5"_s}));
}

TEST_P(OutletRequestsTest, ASentRequestIsRefusedAsConvertedByViewCorrectionAndCancel)
{
    const qint64 nu = saveRequest(0);
    // The copy has to be made before the request is marked as sent, because afterwards the view is
    // refused and there would be no document to try the correction with.
    const int tmp = view(0, nu, true).returnValue;
    ASSERT_GT(tmp, 0);
    // The upload fills the head office's number and the next kind.
    for (const char* column : {"NuLastStatus", "NextStatusKind"}) {
        SCOPED_TRACE(column);
        // Both marks are cleared at the start of each round, so each column is tested alone and
        // has to be enough by itself to refuse the three calls.
        db->exec(u"UPDATE H_Draft SET NuLastStatus = NULL, NextStatusKind = NULL"_s);
        // The value is put in as an SQL literal, a bare number for the first column and a quoted
        // text for the second, while the draft's number is bound.
        db->exec(
            u"UPDATE H_Draft SET %1 = %2 WHERE NuDraft = :N AND D_Kind = '1' AND D_Type = '0'"_s.arg(
                QLatin1String(column), QLatin1String(qstrcmp(column, "NuLastStatus") == 0 ? "4711" : "'FO'")),
            {{u"N"_s, nu}});
        // Taken after the mark is set, so the comparison covers just what the three refused calls
        // might have written.
        const QStringList before = drafts();
        EXPECT_EQ(view(0, nu, true).returnValue, ViewDraftConverted);
        EXPECT_EQ(correct(0, nu, tmp, QString()).returnValue, CorrectDraftConverted);
        EXPECT_EQ(del(0, nu, true).returnValue, DelDraftConverted);
        EXPECT_EQ(drafts(), before);
    }
}

TEST_P(OutletRequestsTest, TheWholeStockIsAddedInOneCallBesideExistingLines)
{
    // C is set to zero so that it must be skipped, and B to a fraction so that it must arrive
    // unrounded as 2.5.
    db->exec(u"UPDATE Inventory SET Mojodi = 0 WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, kC}});
    db->exec(u"UPDATE Inventory SET Mojodi = 2.5 WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, kB}});
    const qint64 tmp = newHeader();
    const qint64 first = addLine(tmp, at(kA, 1, 1));
    const engine::ProcResult r = allStock(tmp, u"100"_s);
    ASSERT_EQ(r.returnValue, 2) << "C has no stock";
    // The price is read back from the existing line as text, so the expected rows use the engine's
    // own way of writing the number.
    const QString one = rowsOf(u"SELECT Price FROM TmpDFactor WHERE RowID = :R"_s, {{u"R"_s, first}}).first();
    // A keeps its line and gets a second one of its whole stock; lines in the item list's name order.
    const auto id = [&](int i) { return QString::number(first + i) + u"|100|"_s; };
    // The stock is added in full next to what is already on the document: A keeps its line of 1
    // and gets a second with 10, not with the remaining 9.
    EXPECT_EQ(tmpLines(tmp), (QStringList{id(0) + kA + u"|1|0|"_s + one, id(1) + kA + u"|10|0|"_s + one,
                                          id(2) + kB + u"|2.5|0|"_s + one}));
    EXPECT_EQ(db->scalar(u"SELECT Items FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, tmp}}).toInt(), 3);
}

TEST_P(OutletRequestsTest, TheWholeStockTotalsItsHeaderOnceExactlyAndAttachesWaitingVariants)
{
    const qint64 tmp = newHeader();
    // A line of 1.5 x 700 puts a fractional quantity among the rows, which makes the comparison of
    // the totals below more telling than whole numbers would.
    const qint64 first = addLine(tmp, at(kA, 1.5, 700));
    // A model chosen for B and not yet attached, one already on A's line, one of another document.
    const qint64 other = newHeader();
    // A TmpDetail_RowId of 0 marks a model that still waits for its line. Of the three rows just
    // 9001 may change: 9002 already has a line, and 9003 waits in another document.
    db->exec(uR"sql(INSERT INTO Tmp_Model (AutoId, TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty)
        VALUES (9001, :T, 0, '100', :B, 'M1', 2), (9002, :T, :First, '100', :A, 'M2', 1),
            (9003, :O, 0, '100', :B, 'M3', 1))sql"_s,
             {{u"T"_s, tmp}, {u"O"_s, other}, {u"First"_s, first}, {u"A"_s, kA}, {u"B"_s, kB}});
    const QString header = uR"sql(SELECT Items, Sum_Price, Sum_Takhfif, Sum_Profit, Sum_Tax, Tot_Takhfif,
        Tot_Price FROM TmpHFactor WHERE Id = :T)sql"_s;
    ASSERT_EQ(allStock(tmp, u"100"_s).returnValue, 3);
    const QStringList once = rowsOf(header, {{u"T"_s, tmp}});
    // What the per-line recompute gives: the header recomputed from its rows now.
    db->exec(u"UPDATE TmpHFactor SET Items = Items WHERE Id = :T"_s, {{u"T"_s, tmp}});
    EXPECT_EQ(once, rowsOf(header, {{u"T"_s, tmp}}));
    const qint64 gross = rowsOf(u"SELECT SUM(Sum_Price) FROM TmpDFactor WHERE Id = :T"_s, {{u"T"_s, tmp}})
                             .first()
                             .toLongLong();
    // The line from before plus three new ones make 4 items. The separator after the gross sum
    // keeps a longer number with the same first digits from matching.
    EXPECT_TRUE(once.first().startsWith(u"4|"_s + QString::number(gross) + u'|')) << qPrintable(once.first());
    // B has a single line in this document, so the first row found is the one the waiting model
    // must now point to.
    const QString bLine =
        rowsOf(u"SELECT RowID FROM TmpDFactor WHERE Id = :T AND K_Code = :B"_s, {{u"T"_s, tmp}, {u"B"_s, kB}})
            .first();
    EXPECT_EQ(rowsOf(u"SELECT AutoId, TmpDetail_RowId FROM Tmp_Model ORDER BY AutoId"_s),
              (QStringList{u"9001|"_s + bLine, u"9002|"_s + QString::number(first), u"9003|0"_s}));
    // Nothing stays deferred: the next line totals its header at once.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM TmpTotalsDeferred"_s).toInt(), 0);
    addLine(tmp, at(kC, 1, 1));
    // The count goes from 4 to 5, which it would not do if the header's totals were still being
    // held back.
    EXPECT_EQ(db->scalar(u"SELECT Items FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, tmp}}).toInt(), 5);
}

TEST_P(OutletRequestsTest, TheWholeStockAddsNothingWhenThereIsNoneOrWhenARowFails)
{
    const qint64 tmp = newHeader();
    EXPECT_EQ(allStock(tmp, u"101"_s).returnValue, AllStockNone);
    // No header exists 1,000 ids further on, so the call is refused for that and not for lack of
    // stock, which warehouse 100 has.
    EXPECT_EQ(allStock(tmp + 1000, u"100"_s).returnValue, AllStockNoHeader);
    EXPECT_TRUE(tmpLines(tmp).isEmpty());
    // A stock whose line amount is past what 64 bits hold fails the statement: not even A's line stays.
    db->exec(u"UPDATE Inventory SET Mojodi = 1e15 WHERE A_Code = '100' AND K_Code = :K"_s, {{u"K"_s, kB}});
    db->exec(u"UPDATE TmpHFactor SET Items = Items WHERE Id = :T"_s, {{u"T"_s, tmp}});
    // This failure arrives as an exception and not as a return code, unlike the two refusals
    // above. The checks that follow show that the lines already added were rolled back with it.
    EXPECT_THROW(allStock(tmp, u"100"_s), engine::EngineError);
    EXPECT_TRUE(tmpLines(tmp).isEmpty());
    // The deferral mark has to vanish with the failed call. If it stayed, the line added next
    // would not be totalled and the item count would remain 0 instead of 1.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM TmpTotalsDeferred"_s).toInt(), 0);
    addLine(tmp, at(kA, 1, 1));
    EXPECT_EQ(db->scalar(u"SELECT Items FROM TmpHFactor WHERE Id = :T"_s, {{u"T"_s, tmp}}).toInt(), 1);
}

// Both engines run the same tests, which matters most for the failing statement, where each has
// its own way of reporting an overflow and undoing the work.
INSTANTIATE_TEST_SUITE_P(Engines, OutletRequestsTest,
                         ::testing::Values(engine::EngineKind::Sqlite, engine::EngineKind::Postgres));

} // namespace
