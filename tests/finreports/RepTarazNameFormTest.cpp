// The balance-sheet form: the report date after the latest voucher, the sections and totals of each entry of
// the report page (a section without its header row at 0, nothing accumulated), closing the temporary
// accounts once with the voucher rights and deleting only that voucher, and the drill-down by code length.
#include "TrialBalanceFormFixture.h"

#include "core/data/ServerErrors.h"
#include "finreports/URepTarazName.h"

#include "server/engine/Numbering.h"

#include <QProxyStyle>
#include <QStackedWidget>
#include <QStyleOptionViewItem>
#include <QTableWidget>

namespace
{

using namespace trialbalanceforms;

// Records how each grid cell's text is laid out when the grid paints.
class CellDirections : public QProxyStyle
{
public:
    // Notes the direction and alignment of each item cell, keyed by its text, and then lets the
    // base style paint as usual. Cells with the same text share one entry, so the last one painted
    // wins; the cast gives null for an option of another type, which is passed over.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_ItemViewItem)
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option))
                seen[item->text] = {item->direction, item->displayAlignment};
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable QMap<QString, std::pair<Qt::LayoutDirection, Qt::Alignment>> seen;
};

// Both codes start with 3002, the heading that readyToClose creates before them and adds to
// balance-sheet item 5.
const QString kSummary = u"30020001"_s;
const QString kRetained = u"30020002"_s;

class RepTarazNameFormTest : public TrialBalanceFormFixture
{
protected:
    // A failed ASSERT in the base SetUp returns from that function alone, so the check keeps this
    // one from going on with a half-built fixture. The rights and the active year are shared state
    // that the tests change, so they are set afresh for each test.
    void SetUp() override
    {
        TrialBalanceFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        CurrentAccess.FR_TarazName = true;
        CurrentAccess.FSanad = TAccessForms::FullAccess;
        FDM0->ThisYearIsActive = true;
    }
    // Ready for a closing: every voucher final, the summary and undistributed-profit accounts named.
    void readyToClose()
    {
        // The order matters: heading 3002 comes first, and having four digits it is the one
        // allowed children; the two eight-digit accounts are then created beneath it. An output
        // Message of 0 means the account was accepted.
        for (const auto& [code, name] :
             {std::pair{u"3002"_s, u"سود و زيان"_s}, std::pair{kSummary, u"خلاصه سود و زيان"_s},
              std::pair{kRetained, u"سود و زيان تقسيم نشده"_s}})
            ASSERT_EQ(db().call(u"New_Acc_Code;1"_s, {{u"Acc_Code"_s, code},
                                                      {u"Acc_Name"_s, name},
                                                      {u"Can_Child"_s, code.size() == 4},
                                                      {u"ReadOnly"_s, false},
                                                      {u"L_Bedeh"_s, 0},
                                                      {u"L_Bestan"_s, 0}})
                          .output(u"Message"_s)
                          .toInt(),
                      0);
        // The new equity heading joins the balance sheet's equity item.
        ASSERT_EQ(db().call(u"Add_Rpt_Bill_D;1"_s,
                            {{u"Rep_Kind"_s, u"T"_s}, {u"Item_PCode"_s, u"5"_s}, {u"Acc_Code"_s, u"3002"_s}})
                      .returnValue,
                  1);
        db().exec(u"UPDATE AutoCode SET AccCodeLAP = :S"_s, {{u"S"_s, kSummary}});
        db().exec(u"UPDATE AutoHesab SET Acc_NotDivideSood = :R"_s, {{u"R"_s, kRetained}});
        db().exec(u"UPDATE HeadS SET Fiexd = 1"_s);
        // The fixture's headers were written with their keys: the key counter follows them.
        engine::setNumber(db(), u"HeadS.A_Num"_s,
                          db().scalar(u"SELECT MAX(A_Num) FROM HeadS"_s).toLongLong());
    }
    std::unique_ptr<TFRepTarazName> open()
    {
        auto f = std::make_unique<TFRepTarazName>(FDM1->MSConnection1, u"5001"_s, nullptr);
        // The test owns the form through unique_ptr. Deleting the closing voucher closes the form,
        // and with WA_DeleteOnClose it would be destroyed by Qt and then a second time by the
        // pointer; the test also reads it after it has closed.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->show();
        return f;
    }
    static QStringList lines(const QTableWidget* grid)
    {
        QStringList out;
        // Column 2 holds the code and column 0 the amount, so a line reads 1001 130.
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, 2)->text() + u" "_s + grid->item(r, 0)->text();
        return out;
    }
    // Debit minus credit over the codes that begin with the prefix, in ten-thousandths, so a
    // credit balance is negative: a credit of 180 gives -1800000. COALESCE turns the null sum of
    // no rows into 0.
    qint64 net(const QString& prefix)
    {
        return db()
            .scalar(u"SELECT COALESCE(SUM(BEDEH - BESTAN), 0) FROM Sanad WHERE Acc_Code LIKE :P"_s,
                    {{u"P"_s, prefix + u"%"_s}})
            .toLongLong();
    }
};

TEST_P(RepTarazNameFormTest, TheReportPageShowsTheSectionsOfEachEntryWithoutAccumulating)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = open();
    EXPECT_EQ(f->cxMaskEdit1->text(), u"1403/03/02"_s) << "the day after the latest voucher";
    EXPECT_FALSE(f->cxMaskEdit1->isEnabled());
    EXPECT_EQ(f->Label35->text(), u"روش ميانگين موجودي"_s);
    EXPECT_EQ(f->page(), 0);
    EXPECT_FALSE(f->dxButton2->isEnabled());
    // Taken after opening, so the difference counts entries to the report page: the two calls of
    // Next each log one and the Previous between them logs none.
    const int before = activities(u"گزارش ترازنامه"_s);
    f->Next();
    f->Previous();
    f->Next();
    EXPECT_EQ(activities(u"گزارش ترازنامه"_s), before + 2);
    // Cash 10010011: 100 + 50 − 200 = −50; 10010012: 180. Section 1 takes the level-2 layout lines.
    EXPECT_TRUE(lines(f->sections[0]).contains(u"1001 130"_s))
        << lines(f->sections[0]).join(u", "_s).toStdString();
    EXPECT_EQ(f->sectionTotal(1), Currency::fromUnits(130));
    EXPECT_EQ(f->totals[0]->text(), u"130"_s);
    EXPECT_EQ(f->EdSumDaraee->text(), u"130"_s);
    // sectionTotal counts sections from 1 while the arrays sections and totals start at 0, so
    // section 3 is sections[2] below.
    EXPECT_EQ(f->sectionTotal(3), Currency::fromUnits(-50));
    EXPECT_EQ(f->EdSumBedehi->text(), u"-50"_s);
    EXPECT_TRUE(f->Label11->text().endsWith(u"1403/03/02"_s));
    {
        // A negative amount reads "-50", not "50-", in the right-to-left grid, still on the cell's left.
        CellDirections style;
        QTableWidget* grid = f->sections[2];
        grid->setStyle(&style);
        // grab() paints the grid at once into a pixmap, which sends its cells through the
        // recording style. The style is a local that the widget does not own, so it is taken off
        // again before it goes out of scope.
        grid->grab();
        grid->setStyle(nullptr);
        ASSERT_TRUE(style.seen.contains(u"-50"_s))
            << QStringList(style.seen.keys()).join(u", "_s).toStdString();
        EXPECT_EQ(style.seen[u"-50"_s].first, Qt::LeftToRight);
        EXPECT_TRUE(style.seen[u"-50"_s].second & Qt::AlignRight)
            << "AlignLeft mirrored in a right-to-left grid";
        EXPECT_TRUE(style.seen[u"-50"_s].second & Qt::AlignAbsolute);
        const auto layouts = style.seen.values();
        EXPECT_TRUE(std::any_of(layouts.begin(), layouts.end(), [](const auto& l) {
            return l.first == Qt::RightToLeft;
        })) << "the other columns keep the grid's direction";
    }

    // A section hidden from the items (no header row in the answer) shows 0 whatever its lines.
    db().exec(u"UPDATE Rpt_Bill_H SET visible = 0 WHERE RepKind = 'T' AND Item_PCode = '1'"_s);
    f->Previous();
    f->Next();
    // The lines are still in the grid, as the row count below shows, so the total is not a sum of
    // what the grid lists.
    EXPECT_EQ(f->sectionTotal(1), Currency());
    EXPECT_EQ(f->totals[0]->text(), u"0"_s);
    EXPECT_GT(f->sections[0]->rowCount(), 0);
    f->Next();
    EXPECT_FALSE(f->dxButton3->isEnabled());
    EXPECT_TRUE(dialogs.shown().empty()) << texts(dialogs).join(u", "_s).toStdString();
}

TEST_P(RepTarazNameFormTest, ClosingOnceWithTheVoucherRightAndDeletingOnlyThatVoucher)
{
    testsupport::ScriptedDialogs dialogs;
    auto f = open();
    // Not closed yet: nothing to delete.
    dialogs.answer(MrOk);
    f->DeleteClosingVoucher();
    EXPECT_EQ(texts(dialogs).value(0), u"شما سند بستن حسابهاي موقت را ايجاد نکرده ايد"_s);

    // Open vouchers are refused with the server's reason and nothing is posted.
    const qint64 vouchers = db().scalar(u"SELECT COUNT(*) FROM HeadS"_s).toLongLong();
    // The Yes answers the question and the Ok the refusal that follows. Together with the message
    // of the first delete, the refusal is the third text, index 2.
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->CloseTemporaryAccounts();
    EXPECT_TRUE(texts(dialogs).value(2).startsWith(u"در حسابهاي شما سندي وجود دارد که داراي کارکرد است"_s));
    EXPECT_FALSE(f->FIsCreateCloseTempoaryAccSanad);

    // Kept until here, since it makes every voucher final and the refusal above needs open ones.
    // It adds accounts but no vouchers, so the count taken earlier still serves.
    readyToClose();
    // The report right alone does not post a voucher.
    CurrentAccess.FSanad = TAccessForms::ReadOnly;
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->CloseTemporaryAccounts();
    EXPECT_EQ(texts(dialogs).last(), NoAccessText());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM HeadS"_s).toLongLong(), vouchers);
    CurrentAccess.FSanad = TAccessForms::FullAccess;

    // "No" ends it.
    dialogs.answer(MrNo);
    f->CloseTemporaryAccounts();
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM HeadS"_s).toLongLong(), vouchers);

    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->CloseTemporaryAccounts();
    ASSERT_TRUE(f->FIsCreateCloseTempoaryAccSanad) << texts(dialogs).join(u", "_s).toStdString();
    const qint64 number = f->FClosedTemporarySanadNumber;
    EXPECT_TRUE(texts(dialogs).last().endsWith(QString::number(number)));
    EXPECT_EQ(f->page(), 1) << "the report follows the closing";
    EXPECT_EQ(net(u"4"_s), 0) << "the revenue is closed";
    // The 180 has moved to the undistributed profit account as a credit, hence the minus sign,
    // while section 5 shows the same amount as a positive 180.
    EXPECT_EQ(net(kRetained), -180 * 10000);
    EXPECT_EQ(f->sectionTotal(5), Currency::fromUnits(180)) << "equity holds the period's profit";

    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->CloseTemporaryAccounts();
    EXPECT_TRUE(texts(dialogs).last().startsWith(u"شما يکبار حسابهاي موقت را بسته ايد"_s));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM HeadS"_s).toLongLong(), vouchers + 1);

    f->Next();
    dialogs.answer(MrOk);
    // With the closing voucher gone, the revenue is back at its credit of 180 and the voucher
    // count at its first value.
    f->DeleteClosingVoucher();
    EXPECT_EQ(texts(dialogs).last(), u"سند بسته شدن حسابهاي موقت به درستي حذف شد"_s);
    EXPECT_TRUE(f->FIsDeleteClosedTempoaryAccsanad);
    EXPECT_FALSE(f->isVisible()) << "the form closes after the delete";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM HeadS"_s).toLongLong(), vouchers);
    EXPECT_EQ(net(u"4"_s), -180 * 10000);
}

TEST_P(RepTarazNameFormTest, ADatabaseErrorOfTheClosingIsToldAndWritesNothing)
{
    testsupport::ScriptedDialogs dialogs;
    // Everything else must be in order, or the closing would be refused before it reached the
    // failing write.
    readyToClose();
    // The closing's last write fails.
    db().exec(u"DROP TABLE Special_Voucher"_s);
    const qint64 vouchers = db().scalar(u"SELECT COUNT(*) FROM HeadS"_s).toLongLong();
    auto f = open();
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    f->CloseTemporaryAccounts();
    ASSERT_EQ(texts(dialogs).size(), 2);
    EXPECT_TRUE(texts(dialogs)[1].startsWith(DbOperationErrorText())) << texts(dialogs)[1].toStdString();
    EXPECT_FALSE(f->FIsCreateCloseTempoaryAccSanad);
    EXPECT_EQ(f->page(), 0);
    // Writes that came before the failing one must not remain: no voucher is added and the revenue
    // keeps its balance.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM HeadS"_s).toLongLong(), vouchers);
    EXPECT_EQ(net(u"4"_s), -180 * 10000) << "the revenue is left open";
}

TEST_P(RepTarazNameFormTest, AnInactiveYearDisablesTheClosingAndRowsDrillDownByCodeLength)
{
    testsupport::ScriptedDialogs dialogs;
    // Set before open(), because the closing buttons are checked right after the form is shown;
    // the report page itself can still be reached in an inactive year.
    FDM0->ThisYearIsActive = false;
    auto f = open();
    EXPECT_FALSE(f->dxButton4->isEnabled());
    EXPECT_FALSE(f->dxButton5->isEnabled());
    f->Next();
    ASSERT_GT(f->sections[0]->rowCount(), 0);

    QVector<QVariantList> calls;
    RegisterFormOperation(u"OpenLedgerBook"_s, [&calls](const QVariantList& a) {
        calls << a;
        return QVariant();
    });
    // A group code opens nothing; a general one the general ledger at the book's own dates.
    f->sections[0]->item(0, 2)->setText(u"1"_s);
    // The section is counted from 1 and the row from 0. The code is read from column 2 of the
    // grid, so writing to that cell is enough to try another length.
    f->DrillDown(1, 0);
    EXPECT_TRUE(calls.isEmpty());
    f->sections[0]->item(0, 2)->setText(u"1001"_s);
    f->DrillDown(1, 0);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], (QVariantList{2, u"1001"_s, QString(), QString(), 1, true}));
    f->sections[0]->item(0, 2)->setText(u"10010011"_s);
    // The eight-digit code leads to a book with its own right, FR_Moein; without it the message
    // appears and the number of calls stays at 1.
    CurrentAccess.FR_Moein = false;
    dialogs.answer(MrOk);
    f->DrillDown(1, 0);
    EXPECT_EQ(calls.size(), 1);
    EXPECT_EQ(texts(dialogs).last(), NoAccessText());

    // Printing without the template in the folder says so.
    QTemporaryDir folder;
    // A new temporary folder is empty, so the template cannot be found there, whatever the machine
    // has installed.
    FDM1->Reports->ReportFolder = folder.path();
    dialogs.answer(MrOk);
    f->Print();
    EXPECT_TRUE(texts(dialogs).last().startsWith(u"فايل گزارش در مسير مورد نظر يافت نشد"_s));
}

OUTLET_ON_FORM_ENGINES(RepTarazNameFormTest);

} // namespace
