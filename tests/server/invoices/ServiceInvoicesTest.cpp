/*
 * Takes service invoices through copying, editing, correction and cancelling, and through a
 * correction whose answer never arrives. All tests but the purchase one start from saleSeven,
 * whose figures recur in the expectations: gross 2,500, discounts 300, tax and duty 228, payable
 * 2,428. The id from copyOf ties the steps together, since edits go to the temporary tables and
 * only correct carries them into the issued invoice and its voucher. Several causes share one
 * refusal code, so the tests vary one condition at a time. Conditions set outside the copy, such
 * as a fixed voucher or a closed year, stay until the test resets them.
 */
#include "ServiceFixture.h"
#include "support/LostIssueCuts.h"

namespace servicetest
{

using namespace server::invoices;

class ServiceInvoicesTest : public ServiceFixture
{
public:
    // Sale 7: S1 2 at 1,000 less 100 with 171 tax and 57 duty, S2 1 at 500; invoice discount 200.
    Issued saleSeven() { return issue(Kind::Sale, 7, {{kS1, 2, 1000, 100, 171, 57}, {kS2, 1, 500}}, 200); }
    // Reads the temporary header, not the issued one. The column name is put into the SQL text
    // because it cannot be bound; money columns come back unscaled and need rials.
    QVariant header(qint64 tmpId, const char* column)
    {
        return db->scalar(
            QStringLiteral("SELECT %1 FROM TmpH_FS WHERE FS_Id = :T").arg(QLatin1String(column)),
            {{QStringLiteral("T"), tmpId}});
    }
    // A raw 24,280,000 reads as 2,428. Whole rial amounts of this size are exact in a double,
    // which is why the tests can compare them with plain equality.
    double rials(const QVariant& v) { return double(v.toLongLong()) / 10000.0; }
};

// The steps build on one another: the payable total goes from 2,428 to 4,430, then 5,131, then 0,
// each computed from the rows the step before left.
TEST_P(ServiceInvoicesTest, TheCopyCarriesTheInvoiceAndTheDatabaseKeepsItsTotals)
{
    saleSeven();
    const engine::ProcResult copy = copyOf(7, Kind::Sale);
    ASSERT_GT(copy.returnValue, 0);
    const qint64 t = copy.returnValue;
    EXPECT_EQ(header(t, "FS_Items").toInt(), 2);
    EXPECT_EQ(rials(header(t, "FS_SumPrice")), 2500.0);
    EXPECT_EQ(rials(header(t, "FS_KTakhfif")), 100.0);
    EXPECT_EQ(rials(header(t, "FS_Takhfif")), 200.0);
    EXPECT_EQ(rials(header(t, "Fs_Sum_Tax")), 228.0);
    // Gross less both discounts plus tax and duty: 2,500 - 100 - 200 + 228.
    EXPECT_EQ(rials(header(t, "FS_TotPrice")), 2428.0);
    EXPECT_EQ(header(t, "FS_AccTarafHesab").toString().trimmed(), kDebtor);

    // 2.5 x 1,001 is 2,502 once truncated; less 500.
    const engine::ProcResult added = addLine(t, kS2, 2.5, 1001, 500);
    ASSERT_EQ(added.returnValue, ServiceLineAdded);
    // The id arrives as a floating-point output and is cast back to an integer wherever it is
    // bound as a row key.
    const double rowId = added.output(QStringLiteral("Id_NIR")).toDouble();
    EXPECT_EQ(rials(db->scalar(QStringLiteral("SELECT Ks_SumPrice FROM TmpD_FS WHERE D_FS_RowId = :R"),
                               {{QStringLiteral("R"), qint64(rowId)}})),
              2502.0);
    // The new line bears no tax, so it adds just its net amount, 2,502 - 500 = 2,002.
    EXPECT_EQ(rials(header(t, "FS_TotPrice")), 2428.0 + 2002.0);
    // A line written directly and the header's own discount move the totals; a total written does not stick.
    db->exec(QStringLiteral("UPDATE TmpD_FS SET Ks_Qty = 3 WHERE D_FS_RowId = :R"),
             {{QStringLiteral("R"), qint64(rowId)}});
    db->exec(QStringLiteral("UPDATE TmpH_FS SET FS_Takhfif = 0, FS_TotPrice = 1 WHERE FS_Id = :T"),
             {{QStringLiteral("T"), t}});
    // Three at 1,001 is 3,003 with nothing to cut. The quantity was changed by plain SQL, so the
    // line and header sums follow without the line procedure being called.
    EXPECT_EQ(rials(header(t, "FS_SumPrice")), 2500.0 + 3003.0);
    // The 600 is the line discounts alone, 100 from S1 and 500 from the added line, as the
    // header's 200 is now zero. The 228 still comes from S1, giving 5,131.
    EXPECT_EQ(rials(header(t, "FS_TotPrice")), 2500.0 + 3003.0 - 600.0 + 228.0);
    db->exec(QStringLiteral("DELETE FROM TmpD_FS WHERE D_FS_Id = :T"), {{QStringLiteral("T"), t}});
    EXPECT_EQ(header(t, "FS_Items").toInt(), 0);
    // The header discount was cleared above, so with the lines gone there is nothing left to add
    // or subtract.
    EXPECT_EQ(rials(header(t, "FS_TotPrice")), 0.0);
}

TEST_P(ServiceInvoicesTest, CopyRefusals)
{
    const Issued sale = saleSeven();
    // Purchase 8 exists but has neither lines nor a voucher, so its copy can be refused for the
    // missing lines alone.
    issue(Kind::Purchase, 8, {}, 0, false);
    EXPECT_EQ(copyOf(9, Kind::Sale).returnValue, ServiceCopyNoInvoice);
    EXPECT_EQ(copyOf(7, Kind::Purchase).returnValue, ServiceCopyNoInvoice) << "the number of the other kind";
    // Sends the kind as bare text instead of going through copyOf: number 7 exists as a sale, yet
    // is not found under this text.
    EXPECT_EQ(db->call(QStringLiteral("Create_View_FS;1"),
                       {{QStringLiteral("Nu_FS"), 7}, {QStringLiteral("FS_Kind"), QStringLiteral("2")}})
                  .returnValue,
              ServiceCopyNoInvoice);
    EXPECT_EQ(copyOf(8, Kind::Purchase).returnValue, ServiceCopyNoLines);
    // Comes last because sale 7 cannot be copied once its voucher is fixed, which would hide the
    // other answers.
    fixVoucher(sale.mNum);
    EXPECT_EQ(copyOf(7, Kind::Sale).returnValue, ServiceCopyVoucherFixed);
    // Checked once after all the refusals: none of them may leave a temporary header behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TmpH_FS")), 0);
}

TEST_P(ServiceInvoicesTest, ALineOfNoActiveItemOrNoCopyIsRefused)
{
    saleSeven();
    const qint64 t = copyOf(7, Kind::Sale).returnValue;
    // The item is switched off after the copy was made, so the S2 line already in the copy stays
    // and only a new one is refused.
    db->exec(QStringLiteral("UPDATE KalaS SET Ks_IsActive = 0 WHERE Ks_Code = :C"),
             {{QStringLiteral("C"), kS2}});
    // Four causes share one code: an inactive item, an unknown item, a copy id that does not exist
    // and a negative price. Each call gets just one of them wrong.
    EXPECT_EQ(addLine(t, kS2, 1, 100).returnValue, ServiceLineFailed);
    EXPECT_EQ(addLine(t, QStringLiteral("999999"), 1, 100).returnValue, ServiceLineFailed);
    EXPECT_EQ(addLine(t + 1000, kS1, 1, 100).returnValue, ServiceLineFailed);
    EXPECT_EQ(addLine(t, kS1, 1, -100).returnValue, ServiceLineFailed);
    EXPECT_EQ(header(t, "FS_Items").toInt(), 2);
}

TEST_P(ServiceInvoicesTest, ACorrectionReplacesTheInvoiceAndItsArticlesAndDropsTheCopy)
{
    const Issued sale = saleSeven();
    const QString sales = role("AutoCode", "Acc_FO_S_Kala");
    const QString discounts = role("AutoHesab", "Acc_Takh_FO_S");
    const QString tax = role("AutoHesab", "Acc_MaliatBarArzeshFO");
    // The line discount of 100 and the invoice discount of 200 go to one account. Both sides come
    // to 2,728: 2,428 + 300 against 2,500 + 228.
    EXPECT_EQ(voucherLines(sale.mNum),
              sorted({{kDebtor, 2428, 0}, {discounts, 300, 0}, {sales, 0, 2500}, {tax, 0, 228}}));
    const qint64 t = copyOf(7, Kind::Sale).returnValue;
    // S2 goes, a new S2 line comes, the party changes to the creditor account, the discount is 100.
    db->exec(QStringLiteral("DELETE FROM TmpD_FS WHERE D_FS_Id = :T AND Ks_Code = :C"),
             {{QStringLiteral("T"), t}, {QStringLiteral("C"), kS2}});
    // Three at 400 make 1,200, which with S1's 2,000 gives the new gross of 3,200.
    ASSERT_EQ(addLine(t, kS2, 3, 400).returnValue, ServiceLineAdded);
    // The discount is bound straight into the column, so it has to be scaled by raw first; a bare
    // 100 would be a hundredth of a rial.
    db->exec(QStringLiteral("UPDATE TmpH_FS SET FS_Takhfif = :D, FS_Note = 'اصلاح' WHERE FS_Id = :T"),
             {{QStringLiteral("D"), raw(100)}, {QStringLiteral("T"), t}});
    // The answer is the voucher's old number: the articles are replaced within the same voucher
    // and no new one is opened.
    EXPECT_EQ(correct(t, 7, Kind::Sale, QString::number(sale.mNum), kCreditor), sale.mNum);

    // The party owes 3,200 - 200 + 228 = 3,228. It is still debited although it is now the
    // creditor account, because the side follows from the invoice being a sale.
    EXPECT_EQ(voucherLines(sale.mNum),
              sorted({{kCreditor, 3228, 0}, {discounts, 200, 0}, {sales, 0, 3200}, {tax, 0, 228}}));
    const engine::ResultSet h = db->query(QStringLiteral(
        "SELECT H_FS_AccTarafHesab, H_FS_SumPrice, H_FS_KTakhfif, H_FS_Takhfif, H_FS_Note FROM H_FS "
        "WHERE H_FS_Nu = 7"));
    EXPECT_EQ(h.rows[0][0].toString().trimmed(), kCreditor);
    EXPECT_EQ(rials(h.rows[0][1]), 3200.0);
    EXPECT_EQ(rials(h.rows[0][2]), 100.0);
    EXPECT_EQ(rials(h.rows[0][3]), 100.0);
    EXPECT_EQ(h.rows[0][4].toString(), QStringLiteral("اصلاح"));
    // The quantity of 3 tells the new S2 line from the old one, which had 1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM D_FS D JOIN H_FS H ON H.H_FS_Id = D.De_FS_Id "
                                   "WHERE H.H_FS_Nu = 7 AND D.De_FS_KsCode = :C AND D.De_FS_KQty = 3"),
                    {{QStringLiteral("C"), kS2}}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TmpH_FS")), 0) << "the copy is dropped";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TmpD_FS")), 0);
    // The correction must not add a second link for the same invoice number.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LinkNumber WHERE NuFO_S = 7")), 1);
}

TEST_P(ServiceInvoicesTest, APurchaseWithoutAVoucherAnswersMinusOneAndStaysWithoutOne)
{
    issue(Kind::Purchase, 3, {{kS2, 1, 800}}, 0, false);
    // Counts the articles of all vouchers, so a posting made under any number would show.
    const qint64 before = count(QStringLiteral("SELECT COUNT(*) FROM Sanad"));
    const qint64 t = copyOf(3, Kind::Purchase).returnValue;
    ASSERT_GT(t, 0);
    EXPECT_EQ(correct(t, 3, Kind::Purchase, QStringLiteral("-1"), kCreditor), kServiceNoVoucher);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Sanad")), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TmpH_FS")), 0);
    // With "-1" shown, a number that is no invoice answers -10, not the -1 that would read as success.
    const qint64 t2 = copyOf(3, Kind::Purchase).returnValue;
    // Purchase 4 does not exist. With a real voucher number the same mistake answers
    // ServiceCorrectionNoInvoice, as the first case of the next test shows, so the voucher passed
    // in decides which code comes back.
    EXPECT_EQ(correct(t2, 4, Kind::Purchase, QStringLiteral("-1"), kCreditor), ServiceCorrectionFailed);
}

TEST_P(ServiceInvoicesTest, CorrectionRefusalsLeaveTheInvoiceAsItWas)
{
    const Issued sale = saleSeven();
    const QString voucher = QString::number(sale.mNum);
    // One refusal per entry: prepare spoils the copy or the books, and is left empty where the
    // arguments alone are wrong; code is the answer expected.
    struct Case {
        const char* what;
        std::function<void(qint64 t)> prepare;
        qint64 number;
        QString voucher;
        QString party;
        QVariant centre;
        int code;
    };
    const std::vector<Case> cases = {
        {"an unknown number", {}, 70, voucher, kDebtor, {}, ServiceCorrectionNoInvoice},
        {"a voucher that is not its own",
         {},
         7,
         QString::number(sale.mNum + 5),
         kDebtor,
         {},
         ServiceCorrectionFailed},
        {"a voucher that is no number", {}, 7, QStringLiteral("x"), kDebtor, {}, ServiceCorrectionFailed},
        {"a party that is no account", {}, 7, voucher, QStringLiteral("999"), {}, ServiceCorrectionFailed},
        {"an unknown expense centre", {}, 7, voucher, kDebtor, QStringLiteral("77"), ServiceCorrectionFailed},
        {"no line",
         [&](qint64 t) {
             db->exec(QStringLiteral("DELETE FROM TmpD_FS WHERE D_FS_Id = :T"), {{QStringLiteral("T"), t}});
         },
         7,
         voucher,
         kDebtor,
         {},
         ServiceCorrectionNoLines},
        {"a line without a price",
         [&](qint64 t) {
             // S1 keeps its price, so a single unpriced line is enough to refuse the whole
             // correction.
             db->exec(QStringLiteral("UPDATE TmpD_FS SET Ks_Price = 0 WHERE D_FS_Id = :T AND Ks_Code = :C"),
                      {{QStringLiteral("T"), t}, {QStringLiteral("C"), kS2}});
         },
         7,
         voucher,
         kDebtor,
         {},
         ServiceCorrectionBadLine},
        {"the sales account unset",
         [&](qint64) { db->exec(QStringLiteral("UPDATE AutoCode SET Acc_FO_S_Kala = NULL")); },
         7,
         voucher,
         kDebtor,
         {},
         ServiceCorrectionAccountsMissing},
        {"the voucher fixed",
         [&](qint64) { fixVoucher(sale.mNum); },
         7,
         voucher,
         kDebtor,
         {},
         ServiceCorrectionVoucherFixed},
        {"a change saved since the copy",
         [&](qint64) { db->exec(QStringLiteral("UPDATE H_FS SET Edit_Version = Edit_Version + 1")); },
         7,
         voucher,
         kDebtor,
         {},
         ServiceCorrectionFailed},
        {"a closed year", [&](qint64) { closeYear(); }, 7, voucher, kDebtor, {}, ServiceCorrectionFailed},
    };
    // Taken once before the cases, so a voucher altered by an earlier case would also show up in
    // the later ones.
    const auto before = voucherLines(sale.mNum);
    // Has to be read before the loop, because one case sets this account to NULL and the reset
    // writes the value kept here back.
    const QString sales = role("AutoCode", "Acc_FO_S_Kala");
    for (const Case& c : cases) {
        // Each case gets a fresh copy, made before prepare runs. A fixed voucher would already
        // stop the copying, and the changed-since case needs a copy older than the change.
        const qint64 t = copyOf(7, Kind::Sale).returnValue;
        ASSERT_GT(t, 0) << c.what;
        if (c.prepare)
            c.prepare(t);
        EXPECT_EQ(correct(t, c.number, Kind::Sale, c.voucher, c.party, c.centre), c.code) << c.what;
        EXPECT_EQ(voucherLines(sale.mNum), before) << c.what;
        // Sale 7 has two lines and no other invoice exists, so any other count means the refused
        // correction touched the stored lines.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM D_FS")), 2) << c.what;
        // Undo what the case changed outside the copy.
        db->exec(QStringLiteral("UPDATE AutoCode SET Acc_FO_S_Kala = :A"), {{QStringLiteral("A"), sales}});
        // The resets run after every case, whether or not it changed these values. A flag left set
        // would make the next case fail for a reason that is not its own.
        db->exec(QStringLiteral("UPDATE HeadS SET Fiexd = 0"));
        db->exec(QStringLiteral("UPDATE H_FS SET Edit_Version = 0"));
        inst->connect()->exec(QStringLiteral("DELETE FROM Years"));
        db->exec(QStringLiteral("DELETE FROM TmpH_FS"));
    }
}

TEST_P(ServiceInvoicesTest, CancellingTakesTheArticlesAndOpenCopiesWithTheInvoice)
{
    const Issued sale = saleSeven();
    // The second sale shows how far a cancellation reaches: its header, line and voucher have to
    // outlive invoice 7.
    issue(Kind::Sale, 8, {{kS2, 1, 500}});
    // The copy is left open through all the refusals, so that the cancellation that succeeds has
    // one to remove.
    ASSERT_GT(copyOf(7, Kind::Sale).returnValue, 0);
    EXPECT_EQ(voidInvoice(70, Kind::Sale), ServiceVoidNoInvoice);
    EXPECT_EQ(voidInvoice(7, Kind::Purchase), ServiceVoidNoInvoice);
    fixVoucher(sale.mNum);
    EXPECT_EQ(voidInvoice(7, Kind::Sale), ServiceVoidVoucherFixed);
    // Released before the year is closed, so the closed year alone accounts for the next refusal.
    db->exec(QStringLiteral("UPDATE HeadS SET Fiexd = 0"));
    closeYear();
    EXPECT_EQ(voidInvoice(7, Kind::Sale), ServiceVoidFailed);
    inst->connect()->exec(QStringLiteral("DELETE FROM Years"));

    EXPECT_EQ(voidInvoice(7, Kind::Sale), ServiceVoided);
    EXPECT_EQ(voucherLines(sale.mNum), std::vector<Article>{}) << "invoice 8 has a voucher of its own";
    // What remains is invoice 8 with its single line.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM H_FS")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM D_FS")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TmpH_FS")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LinkNumber WHERE NuFO_S = 7")), 0);
}

// A service invoice's correction whose answer was lost at the commit: the look-up tells the invoice, the
// save sent again writes nothing, the books change as by one clean correction.
TEST_P(ServiceInvoicesTest, AServiceCorrectionWhoseAnswerWasLostIsToldAsItStands)
{
    const Issued sale = saleSeven();
    // Describes one round: make a changed copy, send the correction, then the look-up function,
    // the state it should report, the answer to a repeated save and the number the invoice is
    // known by.
    const testsupport::LostIssueKind kind{
        "service sale",
        [this] {
            // The discount changes; the lines stay, so every round writes the same rows.
            const qint64 t = copyOf(7, Kind::Sale).returnValue;
            // A copy starts from the invoice as it stands, so the first round raises the discount
            // from 200 to 210 and lowers the payable total from 2,428 to 2,418.
            db->exec(QStringLiteral("UPDATE TmpH_FS SET FS_Takhfif = FS_Takhfif + :D WHERE FS_Id = :T"),
                     {{QStringLiteral("D"), raw(10)}, {QStringLiteral("T"), t}});
            return t;
        },
        [this, &sale](qint64 t) {
            // Calls the procedure directly because the whole result has to be handed on, while
            // correct passes back only the return value. Voucher and party stay the same, so the
            // discount alone moves the books.
            return db->call(QStringLiteral("Correction_F_S;1"),
                            {{QStringLiteral("FS_Id"), t},
                             {QStringLiteral("Nu_FS"), 7},
                             {QStringLiteral("FS_Kind"), server::invoices::serviceKindText(Kind::Sale)},
                             {QStringLiteral("Nu_Sanad"), QString::number(sale.mNum)},
                             {QStringLiteral("Acc_Taraf_FS"), kDebtor},
                             {QStringLiteral("ExpenseCenter"), QVariant()}});
        },
        QStringLiteral("TmpServiceOutcome"),
        server::core::TmpBecameServiceCorrection,
        ServiceCorrectionDoneAlready,
        [](const engine::ProcResult&) { return QStringLiteral("7"); }};
    // The tables cover the issued invoice, its articles, the temporary copy and the record of what
    // that copy became.
    testsupport::runLostIssueCuts(*db, {kind},
                                  {QStringLiteral("H_FS"), QStringLiteral("D_FS"), QStringLiteral("Sanad"),
                                   QStringLiteral("TmpH_FS"), QStringLiteral("TmpD_FS"),
                                   QStringLiteral("Tmp_Issued")});
}

// TEST_P only defines the tests; none of them runs until the suite is instantiated with its
// parameters.
OUTLET_ON_ALL_ENGINES(ServiceInvoicesTest);

} // namespace servicetest
