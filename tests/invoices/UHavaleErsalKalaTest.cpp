// The dispatch loads of a sale line on both engines: the entry's checks, the requested quantity as the
// limit, deletion and the copy into the entry fields, and what reaches TmpGhabzErsal.
#include "ItemDetailsFixture.h"

#include "base/SolarDate.h"
#include "core/ui/Dialogs.h"
#include "invoices/UHavaleErsalKala.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;

namespace
{

// Fills the dispatch dialog's entry fields directly and calls its methods as the buttons would,
// without showing it. Each test starts with a fresh temporary header and a requested quantity of
// 10, and compares the dialog's own totals with the rows stored under that header. fill() gives a
// complete entry, AddLoad() checks and writes it, and selectLoad() must come before EditLoad() or
// DeleteLoad(), which act on the selected load.
class UHavaleErsalKalaTest : public ItemDetailsFixture
{
protected:
    void SetUp() override
    {
        ItemDetailsFixture::SetUp();
        header = newHeader();
        d = std::make_unique<TFHavaleErsalKala>();
        d->TmpFactorId = header;
        // The dialog is opened for a line without a row number of its own; the loads are stored
        // with this 0 and found by their header.
        d->TmpDetailRowID = 0;
        d->Selected_ACode = kCtrl;
        d->Selected_KCode = kUnit;
        d->EdRequest->setValue(10);
        // Comes last, after the ids and the requested quantity have been set.
        d->initFrom();
    }
    void TearDown() override
    {
        d.reset();
        ItemDetailsFixture::TearDown();
    }
    // Sets only the required fields. Call it before each AddLoad(), since a successful one clears
    // the entry.
    void fill(double qty, const QString& bill = u"B-1"_s)
    {
        d->E_date->setText(u"1403/02/15"_s);
        d->edtNuBarName->setText(bill);
        d->E_Driver->setText(u"راننده آزمون"_s);
        d->E_CarNu->setText(u"12 ب 345"_s);
        d->CxQuantity->setValue(qty);
    }
    double stored()
    {
        // The sum over no rows is NULL, which COALESCE turns into 0.
        return scalar(
                   uR"sql(SELECT COALESCE(SUM(K_Qty1), 0) FROM TmpGhabzErsal WHERE TmpHeader_ID = :H)sql"_s,
                   {{u"H"_s, header}})
            .toDouble();
    }

    qint64 header = 0;
    std::unique_ptr<TFHavaleErsalKala> d;
};

TEST_P(UHavaleErsalKalaTest, LoadsStayWithinTheRequestedQuantity)
{
    fill(4);
    ASSERT_TRUE(d->AddLoad());
    fill(6);
    // 4 + 6 = 10 reaches the limit exactly and is still accepted; the 1 tried next would make 11.
    ASSERT_TRUE(d->AddLoad());
    EXPECT_EQ(d->EdSelected->value(), 10);
    EXPECT_EQ(d->loadCount(), 2);

    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    fill(1);
    EXPECT_FALSE(d->AddLoad());
    EXPECT_EQ(messages(dialogs), QStringList{u"تعداد وارد شده بیش از تعداد درخواستی است."_s});
    EXPECT_EQ(stored(), 10);

    dialogs.answer(MrYes);
    // Loads are counted from 0, so this is the second one, of 6. Deleting it leaves 4 and makes
    // room again.
    d->selectLoad(1);
    d->DeleteLoad();
    EXPECT_EQ(d->EdSelected->value(), 4);
    fill(1);
    EXPECT_TRUE(d->AddLoad());
    EXPECT_EQ(stored(), 5);
    // The entry is cleared for the next load, dated today.
    EXPECT_TRUE(d->edtNuBarName->text().isEmpty());
    EXPECT_EQ(d->E_date->text(), DateToSolarStr(QDate::currentDate()));
}

TEST_P(UHavaleErsalKalaTest, EntryChecksInOrder)
{
    // Each case spoils a single field of a good entry, so the message can only come from that
    // field's check. The date has a month 13, and the bill of lading is just spaces, which count
    // as empty.
    struct Case {
        const char* what;
        std::function<void(TFHavaleErsalKala&)> spoil;
        QString message;
    } cases[] = {
        {"a date that is not a Solar date", [](TFHavaleErsalKala& x) { x.E_date->setText(u"1403/13/01"_s); },
         u"تاريخ ارسال را درست وارد نمائيد."_s},
        {"no bill of lading", [](TFHavaleErsalKala& x) { x.edtNuBarName->setText(u"  "_s); },
         u"شماره بارنامه را وارد نمایید"_s},
        {"no driver", [](TFHavaleErsalKala& x) { x.E_Driver->clear(); }, u"نام راننده را وارد نمایید"_s},
        {"no vehicle number", [](TFHavaleErsalKala& x) { x.E_CarNu->clear(); },
         u"شماره ماشین را وارد نمایید."_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes every required field good again before the next one is spoiled.
        fill(2);
        c.spoil(*d);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(d->AddLoad());
        EXPECT_EQ(messages(dialogs), QStringList{c.message});
        // A refused entry must not leave a row behind.
        EXPECT_EQ(stored(), 0);
    }
}

TEST_P(UHavaleErsalKalaTest, OptionalFieldsAndRepeatedBillsAreAccepted)
{
    fill(2, u"B-7"_s);
    // The quote and the semicolon must be stored as plain text, and the outer spaces removed.
    d->E_Driver->setText(u"  O'Neil; DROP TABLE X  "_s);
    ASSERT_TRUE(d->AddLoad());
    fill(3, u"B-7"_s);
    d->edtDriverTel->setText(u"0912"_s);
    d->edtBaskool->setText(u"W-9"_s);
    d->E_CarName->setText(u"وانت"_s);
    d->edtOther->setText(u"ساير"_s);
    d->E_Desc->setText(u"شرح"_s);
    ASSERT_TRUE(d->AddLoad());
    // Ordered by AutoID, so row 0 is the load added first, without the optional fields.
    const auto rows = y->year->query(uR"sql(
        SELECT DriverName, Extra1, Extra2, Extra3, Baskoll_Nu, CarName, Note, TmpDetail_RowID, HDate
        FROM TmpGhabzErsal WHERE TmpHeader_ID = :H ORDER BY AutoID)sql"_s,
                                     {{u"H"_s, header}});
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, u"DriverName"_s).toString(), u"O'Neil; DROP TABLE X"_s); // trimmed, bound
    // Optional fields left blank are stored as NULL and not as empty text.
    EXPECT_TRUE(rows.value(0, u"Extra1"_s).isNull());
    EXPECT_TRUE(rows.value(0, u"Note"_s).isNull());
    EXPECT_EQ(rows.value(0, u"Extra2"_s).toString(), u"B-7"_s);
    EXPECT_EQ(rows.value(1, u"Extra2"_s).toString(), u"B-7"_s);
    EXPECT_EQ(rows.value(1, u"Extra1"_s).toString(), u"0912"_s);
    EXPECT_EQ(rows.value(1, u"Extra3"_s).toString(), u"ساير"_s);
    EXPECT_EQ(rows.value(1, u"Baskoll_Nu"_s).toString(), u"W-9"_s);
    EXPECT_EQ(rows.value(0, u"TmpDetail_RowID"_s).toLongLong(), 0);
    // Only the first 19 characters are parsed, which is the date and time without any fraction of
    // a second.
    EXPECT_EQ(DateToSolarStr(QDateTime::fromString(rows.value(0, u"HDate"_s).toString().left(19),
                                                   u"yyyy-MM-dd hh:mm:ss"_s)),
              u"1403/02/15"_s);
}

TEST_P(UHavaleErsalKalaTest, EditCopiesTheLoadAndCancelKeepsTheLoads)
{
    fill(2, u"B-3"_s);
    d->edtDriverTel->setText(u"0935"_s);
    ASSERT_TRUE(d->AddLoad());
    d->selectLoad(0);
    // Copies the load into the entry fields and neither removes nor changes its row.
    d->EditLoad();
    EXPECT_EQ(d->edtNuBarName->text(), u"B-3"_s);
    EXPECT_EQ(d->edtDriverTel->text(), u"0935"_s);
    EXPECT_EQ(d->E_date->text(), u"1403/02/15"_s);
    EXPECT_EQ(d->CxQuantity->value(), 2);
    EXPECT_EQ(stored(), 2); // the row itself is unchanged
    // AddLoad() has already written the row, so closing the dialog with Cancel does not take it
    // back.
    d->reject();
    EXPECT_EQ(stored(), 2);

    // Deleting asks first; No keeps the load.
    ScriptedDialogs dialogs;
    dialogs.answer(MrNo);
    d->selectLoad(0);
    d->DeleteLoad();
    EXPECT_EQ(stored(), 2);
}

OUTLET_ON_FORM_ENGINES(UHavaleErsalKalaTest);

} // namespace
