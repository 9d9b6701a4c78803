// The lists of shifts sent to the head office and of payment notices with its verdicts: the shifts of the
// period per station and cashier under the three filters, the summary of the selected closing record,
// the date checks and the export right; the notices under their filters, the pending list the status
// query sends, and what each verdict records.
#include "OutletFormsFixture.h"

#include "base/SolarDate.h"
#include "outlet/forms/URepDontSendShift.h"
#include "outlet/forms/URepListPrVajh.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using headoffice::FaultKind;

namespace
{

class OutletListsTest : public outlettest::OutletFormsFixture
{
protected:
    void SetUp() override
    {
        OutletFormsFixture::SetUp();
        optionsForStandIn();
    }
    // Three shifts cover the cases of the list: shift 1 today with two closing records (station 01
    // sent, station 02 not), shift 2 today with none, and shift 3 in 2001, unsent, which would
    // turn up under the unsent filter if the period were ignored.
    void shifts()
    {
        const QString today = QDate::currentDate().toString(u"yyyy-MM-dd"_s);
        year->exec(uR"sql(INSERT INTO Cash (Ch_Code, Ch_Name, Ch_PcName) VALUES ('01', 'صندوق یک', 'pc1'),
            ('02', 'صندوق دو', 'pc2'))sql"_s);
        year->exec(uR"sql(INSERT INTO Cashier (Chr_Code, Chr_Name, Chr_Famil, Chr_Username, Chr_Pass)
            VALUES ('7', 'علی', 'رضایی', 'ali', 'x'), ('8', 'مریم', 'احمدی', 'maryam', 'x'))sql"_s);
        year->exec(
            uR"sql(INSERT INTO Pos_ShiftH (PSh_ID, ShiftDate) VALUES (1, :D), (2, :D), (3, '2001-01-01 00:00:00'))sql"_s,
            {{u"D"_s, today + u" 00:00:00"_s}});
        // Amounts are stored 10,000 times larger than the form shows them, so Tot_FO 10000000
        // reads 1,000. The unsent records leave SToCntDate and both action ids NULL.
        year->exec(
            uR"sql(INSERT INTO Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code, CloseTime, Tot_FO, Tot_BFO, Tot_Takhfif,
                Tot_Af, Tot_Ka, SToCnt, SToCntDate, CntFoActID, CntBFoActID)
            VALUES (1, '01', '7', :T, 10000000, 100000, 10000, 20000, 30000, 1, :T, 41, 42),
                   (1, '02', '8', :T, 20000000, 200000, 40000, 50000, 60000, 0, NULL, NULL, NULL),
                   (3, '01', '7', '2001-01-01 20:00:00', 90000, 0, 0, 0, 0, 0, NULL, NULL, NULL))sql"_s,
            {{u"T"_s, today + u" 21:30:00"_s}});
    }
    // The act argument decides the notice's state: NULL or 0 is pending, a positive number is the
    // head office's id of an accepted notice, and -123 is a refusal. An empty QVariant binds as
    // NULL.
    void notice(qint64 number, const QVariant& act, int sent = 1)
    {
        year->exec(
            uR"sql(INSERT INTO H_Vajh (Nu_Vajh, Type_Vajh, Acc_TarafHesab, Tot_Vajh, Tarikh_Vajh, Note_Vajh,
                IsForCnt, SdToCnt, SdToCntDate, CtnActId)
            VALUES (:N, 1, '1-01-00001', :Amount, '2026-03-01', :Note, 1, :Sent, '2026-03-02', :Act))sql"_s,
            {{u"N"_s, number},
             {u"Amount"_s, number * 1000},
             {u"Note"_s, u"پرداخت %1"_s.arg(number)},
             {u"Sent"_s, sent},
             {u"Act"_s, act}});
    }
    void verdict(qint64 number, const QString& state, std::optional<qint64> headOfficeId = {})
    {
        ho().withState([&](headoffice::State& s) {
            soap::Record r = soap::Record::row(u"PVajhStatus"_s);
            r.setInteger(u"OzCode"_s, 1).setInteger(u"OzPv_Nu"_s, number).setText(u"OzPv_LastState"_s, state);
            if (headOfficeId)
                r.setInteger(u"cntDVajhID"_s, *headOfficeId);
            s.noticeStates.insert({qint16(1), number}, r);
        });
    }
    // Returned as a QVariant because NULL and 0 both become 0 through toLongLong; a test that must
    // tell them apart asks isNull.
    QVariant act(qint64 number)
    {
        return year->scalar(u"SELECT CtnActId FROM H_Vajh WHERE Nu_Vajh = :N"_s, {{u"N"_s, number}});
    }
    // Finds the row by its displayed number, so the checks don't depend on the list's order. Gives
    // -1 when the notice is not listed under the current filter.
    int rowOf(outlet::TFRepListPrVajh& f, qint64 number)
    {
        for (int i = 0; i < f.RowCount(); ++i)
            if (f.Cell(i, u"Nu_Vajh"_s) == QString::number(number))
                return i;
        return -1;
    }
};

TEST_P(OutletListsTest, AShiftWithoutClosingRecordsIsListedOnlyUnderAll)
{
    shifts();
    outlet::TFRepDontSendShift f;
    struct Case {
        int filter;
        QStringList rows; // shift|station
    };
    // Filter 0 lists all, 1 the sent and 2 the unsent closing records. Shift 2 has no station to
    // show, so its row reads "2|" and appears under filter 0 alone; shift 3 lies outside the
    // period and appears nowhere.
    const Case cases[] = {
        {0, {u"1|صندوق یک"_s, u"1|صندوق دو"_s, u"2|"_s}},
        {1, {u"1|صندوق یک"_s}},
        {2, {u"1|صندوق دو"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        f.RgSent->button(c.filter)->click();
        QStringList rows;
        for (int i = 0; i < f.RowCount(); ++i)
            rows << f.cxGrid1->model()->index(i, 0).data().toString() + u"|"_s +
                        f.cxGrid1->model()->index(i, 4).data().toString();
        EXPECT_EQ(rows, c.rows);
    }
    // The sent record is ticked with its time, the shift's date and close time in the Solar calendar.
    f.RgSent->button(0)->click();
    const QString today = DateToSolarStr(QDate::currentDate());
    EXPECT_EQ(f.cxGrid1->model()->index(0, 1).data().toString(), today);
    EXPECT_EQ(f.cxGrid1->model()->index(0, 2).data().toString(), today + u" 21:30"_s);
    EXPECT_EQ(f.cxGrid1->model()->index(0, 3).data().toString(), u"علی رضایی"_s);
    EXPECT_EQ(f.cxGrid1->model()->index(0, 5).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(f.cxGrid1->model()->index(1, 5).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Row 2 is shift 2: with no closing record its close time must be blank.
    EXPECT_TRUE(f.cxGrid1->model()->index(2, 2).data().toString().isEmpty());
}

TEST_P(OutletListsTest, EachStationOfAShiftShowsItsOwnSummaryAndAShiftWithoutRecordsNone)
{
    shifts();
    outlet::TFRepDontSendShift f;
    ASSERT_TRUE(f.Calculate());
    ASSERT_EQ(f.RowCount(), 3);
    struct Case {
        int row;
        QString station, cashier, sales, salesAct;
    };
    // Selecting a row fills the labels. Station 02 has sales but no action id, so that label is
    // empty; row 2 must clear what row 1 left behind.
    for (const Case& c : {Case{0, u"صندوق یک"_s, u"علی رضایی"_s, u"1,000"_s, u"41"_s},
                          Case{1, u"صندوق دو"_s, u"مریم احمدی"_s, u"2,000"_s, QString()},
                          Case{2, QString(), QString(), QString(), QString()}}) {
        SCOPED_TRACE(c.row);
        f.cxGrid1->setCurrentIndex(f.cxGrid1->model()->index(c.row, 0));
        EXPECT_EQ(f.LStation->text(), c.station);
        EXPECT_EQ(f.LCashier->text(), c.cashier);
        EXPECT_EQ(f.LTotFo->text(), c.sales);
        EXPECT_EQ(f.LFoAct->text(), c.salesAct);
    }
    // The loop ended on the empty row, so station 02 is selected again: 200000 shows as 20 and
    // 60000 as 6.
    f.cxGrid1->setCurrentIndex(f.cxGrid1->model()->index(1, 0));
    EXPECT_EQ(f.LTotBFo->text(), u"20"_s);
    EXPECT_EQ(f.LTotKa->text(), u"6"_s);
}

TEST_P(OutletListsTest, BadDatesAreRefusedAndKeepTheRows)
{
    shifts();
    outlet::TFRepDontSendShift f;
    ASSERT_TRUE(f.Calculate());
    dialogs->shown.clear();
    // Month 13 does not exist.
    f.EdFrom->setText(u"1403/13/01"_s);
    EXPECT_FALSE(f.Calculate());
    // The start date is made valid again, otherwise the second call would stop at it and never
    // reach the end date.
    f.EdFrom->setText(DateToSolarStr(QDate::currentDate()));
    f.EdTo->setText(u"1403/01/40"_s);
    EXPECT_FALSE(f.Calculate());
    EXPECT_EQ(dialogs->texts(),
              (QStringList{u"تاريخ شروع را درست وارد کنيد"_s, u"تاريخ نهايي را درست وارد کنيد"_s}));
    EXPECT_EQ(f.RowCount(), 3);
}

TEST_P(OutletListsTest, ExportWithoutTheRightIsRefused)
{
    shifts();
    // Only the export is refused: Calculate below still succeeds without the right.
    GroupWorkFlags = 0;
    outlet::TFRepDontSendShift f;
    ASSERT_TRUE(f.Calculate());
    ASSERT_EQ(f.BtnPrint->menu()->actions().size(), 4);
    dialogs->shown.clear();
    f.BtnPrint->menu()->actions()[0]->trigger();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->texts()[0], NoPermissionText());
}

TEST_P(OutletListsTest, ThePrintButtonHoldsItsCaptionBesideItsArrow)
{
    outlet::TFRepDontSendShift f;
    f.show();
    // The width is meaningful only once the shown form has been laid out.
    QCoreApplication::processEvents();
    // The instant popup draws its arrow inside the button: the caption needs room beside it.
    const int arrow = f.BtnPrint->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, f.BtnPrint);
    EXPECT_GE(f.BtnPrint->width(),
              f.BtnPrint->fontMetrics().horizontalAdvance(f.BtnPrint->text()) + arrow + 4);
    EXPECT_TRUE(f.BtnPrint->text().contains(u"Ctrl+P"_s));
}

TEST_P(OutletListsTest, TheAcceptedFilterSendsOnlyTheCommaAndVerdictsAreRecorded)
{
    // 101, 102, 106 and 107 start pending, 103 accepted, 104 refused, and 105 was never sent.
    notice(101, QVariant());
    notice(102, 0);
    notice(103, 555);
    notice(104, -123);
    notice(105, QVariant(), /*sent=*/0);
    notice(106, QVariant());
    notice(107, QVariant());
    verdict(101, u"N"_s);
    verdict(102, u"A"_s, 777);
    verdict(106, u"P"_s);
    verdict(107, u"X"_s);

    outlet::TFRepListPrVajh f;
    EXPECT_EQ(f.RowCount(), 6) << "the notice not sent is not listed";
    // Only 103 is accepted so far. The query asks about the pending notices among the listed rows,
    // so here its list is the bare comma.
    f.RgFilter->button(1)->click();
    EXPECT_EQ(f.RowCount(), 1);
    f.QueryStatus();
    EXPECT_EQ(f.SentPendingList(), u","_s);
    EXPECT_TRUE(act(101).isNull()) << "nothing asked, nothing changed";

    f.RgFilter->button(0)->click();
    f.QueryStatus();
    // 103 and 104 already have a verdict and are not asked about again.
    EXPECT_EQ(f.SentPendingList(), u",101,102,106,107,"_s);
    ASSERT_EQ(f.RowCount(), 6);
    struct Case {
        qint64 number;
        QString state, headOffice;
        QVariant stored;
    };
    // N stores -123, A stores the head office's id and P stores 0. X stores nothing, but 107 still
    // reads as 0 here because its NULL converts to 0; the two checks after the loop separate it
    // from 106.
    for (const Case& c :
         {Case{101, u"عدم تایید"_s, QString(), -123}, Case{102, u"تایید شده"_s, u"777"_s, 777},
          Case{103, u"تایید شده"_s, u"555"_s, 555}, Case{104, u"عدم تایید"_s, QString(), -123},
          Case{106, u"در حال بررسی"_s, u"0"_s, 0}, Case{107, u"در حال بررسی"_s, u"0"_s, 0}}) {
        SCOPED_TRACE(c.number);
        const int row = rowOf(f, c.number);
        ASSERT_GE(row, 0);
        EXPECT_EQ(f.Cell(row, u"State"_s), c.state);
        EXPECT_EQ(f.Cell(row, u"CntNumber"_s), c.headOffice);
        EXPECT_EQ(act(c.number).toLongLong(), c.stored.toLongLong());
    }
    EXPECT_FALSE(act(106).isNull()) << "pending again, as 0";
    EXPECT_TRUE(act(107).isNull()) << "another state leaves the notice as it was";

    // Refused are now 101 and 104.
    f.RgFilter->button(2)->click();
    EXPECT_EQ(f.RowCount(), 2);
    f.RgFilter->button(3)->click();
    EXPECT_EQ(f.RowCount(), 2) << "106 and 107";
}

TEST_P(OutletListsTest, AnAcceptedNoticeTheOutletCannotRecordStaysPending)
{
    notice(201, 0);
    verdict(201, u"A"_s); // no head-office id: the outlet's procedure refuses it
    outlet::TFRepListPrVajh f;
    dialogs->shown.clear();
    f.QueryStatus();
    // Looks for the message anywhere among the dialogs, as the query may show others too.
    EXPECT_TRUE(dialogs->texts().contains(u"ثبت وجه با مشکل مواجه شد."_s))
        << dialogs->texts().join(u" || "_s).toStdString();
    EXPECT_EQ(act(201).toLongLong(), 0);
    EXPECT_EQ(f.Cell(rowOf(f, 201), u"State"_s), u"در حال بررسی"_s);
    // Asked again once the head office names its id, it is recorded; and again, it stays recorded.
    verdict(201, u"A"_s, 900);
    f.QueryStatus();
    EXPECT_EQ(act(201).toLongLong(), 900);
}

TEST_P(OutletListsTest, ARefusedLoginStopsTheQueryBeforeTheCredentialsAreSentAgain)
{
    notice(301, 0);
    verdict(301, u"N"_s);
    // The login check answers with code -4, which the form must report as an unknown user or
    // password.
    ho().script({u"ChkOzLogin"_s, 0, FaultKind::Code, -4});
    outlet::TFRepListPrVajh f;
    dialogs->shown.clear();
    f.QueryStatus();
    EXPECT_EQ(dialogs->texts().last(), u"کد کاربری یا رمز ورود در سیستم مرکز تعریف نشده است"_s);
    EXPECT_EQ(ho().calls(u"ws_GetPVajhStatus"_s), 0);
    // The waiting N verdict would have turned this 0 into -123 had the query gone on.
    EXPECT_EQ(act(301).toLongLong(), 0);
}

// TEST_P bodies run only once their suite is instantiated with parameters, so this line must stay
// with the suite.
OUTLET_ON_FORM_ENGINES(OutletListsTest);

} // namespace
