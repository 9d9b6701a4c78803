/*
 * Drives the service-invoice editor, its line dialog, the item entry dialog and the item picker
 * against a year database, checking both the texts the widgets show and the rows left in the
 * tables. An invoice test writes its invoices with issue(), loads one through open(), and queues
 * the answers in ScriptedDialogs before the call that raises the dialogs, since those calls do not
 * return until answered. The issued rows hold money as integers of 1/10,000 of a unit, while the
 * widgets show whole units with thousands commas. The forms read shared globals such as
 * CurrentAccess, GroupWorkFlags and the FDM0 year dates, so SetUp gives them known values, and
 * TearDown puts back the year state and clears the flags and the picker hook.
 */
#include "InvoiceFormsFixture.h"

#include "base/SolarDate.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/CounterPartyPicker.h"
#include "core/ui/Dialogs.h"
#include "invoices/UEditBill_S.h"
#include "invoices/UKalaS.h"
#include "server/accounts/DocumentPosting.h"
#include "server/invoices/services/ServiceInvoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace serviceeditortest
{

// Two service items (S1 with 10% tax and 2% duty, S2 none), a party with its debtor account and an
// account of nobody, and sale invoices written as issued, each with its own voucher.
class UEditBill_STest : public InvoiceFormsFixture
{
protected:
    static inline const QString kGuyAccount = u"1002000100001"_s;
    static inline const QString kLoneAccount = u"1002000100002"_s;

    void SetUp() override
    {
        // The base fixture must come first: the inserts below go through y, which this class does
        // not set up itself.
        InvoiceFormsFixture::SetUp();
        // Rights start from an empty set, so nothing granted in an earlier test carries over.
        CurrentAccess = TAccess{};
        for (TypeAmaliat a : {TypeAmaliat::FA_View, TypeAmaliat::FA_Edit, TypeAmaliat::FA_Del})
            CurrentAccess.F_FO_Services.insert(a);
        CurrentAccess.FGM_FOS_ChangeDate = true;
        GroupWorkFlags = 0;
        // The year is made active and spans 30 days either side of today. Invoices issued today,
        // and the date test's today plus 3, therefore fall inside it whatever day the tests run.
        if (FDM0) {
            savedActive = FDM0->ThisYearIsActive;
            FDM0->ThisYearIsActive = true;
            savedBegin = FDM0->BeginYearDate;
            savedEnd = FDM0->EndYearDate;
            FDM0->BeginYearDate = QDateTime(QDate::currentDate().addDays(-30), QTime(0, 0));
            FDM0->EndYearDate = QDateTime(QDate::currentDate().addDays(30), QTime(0, 0));
        }
        FDM1->Ed_Bill_S_Kind = EBS_FO;
        // A Message of 0 means the account was created. A failed ASSERT ends SetUp here and the
        // test body is not run. The 7,000 passed as L_Bedeh is the figure the loading test later
        // expects as the credit of the account that has no party.
        for (const auto& [code, name] : {std::pair{kGuyAccount, u"شخص"_s}, {kLoneAccount, u"حساب تنها"_s}})
            ASSERT_EQ(y->year
                          ->call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, money(7000)},
                                                       {u"L_Bestan"_s, 0},
                                                       {u"Can_Child"_s, false},
                                                       {u"ReadOnly"_s, false},
                                                       {u"Acc_Code"_s, code},
                                                       {u"Acc_Name"_s, name},
                                                       {u"Status"_s, QVariant()},
                                                       {u"Acc_Type"_s, QVariant()}})
                          .output(u"Message"_s)
                          .toInt(),
                      0);
        exec(u"UPDATE AutoHesab SET Acc_Takh_FO_S = Acc_Fo_T_Kolly"_s);
        exec(u"INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'ساعت')"_s);
        exec(u"INSERT INTO Ks_Group (Ks_GCode, Ks_GName) VALUES (1, 'نصب')"_s);
        // Kind '2' is offered for purchases and sales, kind '1' below for sales alone; the picker
        // test's counts of 1 and 2 rest on this. Only this item is given rates, so the correction
        // test's tax comes from its lines alone.
        exec(
            uR"sql(INSERT INTO KalaS (Ks_Code, Ks_Name, Ks_GCode, Ks_UCode, Ks_PrFo, Ks_Kind, Ks_HasTax, Ks_TaxRate,
            Ks_DutyRate) VALUES ('000001', 'نصب', 1, 1, :P, '2', 1, 10, 2))sql"_s,
            {{u"P"_s, money(1000)}});
        exec(uR"sql(INSERT INTO KalaS (Ks_Code, Ks_Name, Ks_GCode, Ks_UCode, Ks_PrFo, Ks_Kind)
            VALUES ('000002', 'حمل', 1, 1, :P, '1'))sql"_s,
             {{u"P"_s, money(500)}});
        exec(uR"sql(INSERT INTO Guys (Guy_Code, G_Name, G_Kind, G_Credit, Tel, Addr)
            VALUES ('00001', 'مشتري', 0, :C, '021', 'تهران'))sql"_s,
             {{u"C"_s, money(0)}});
        exec(u"INSERT INTO Guys_Acc (G_Code, Acc_Code) VALUES ('00001', :A)"_s, {{u"A"_s, kGuyAccount}});
    }
    void TearDown() override
    {
        // Restored under the same condition as they were saved; without FDM0 the saved dates were
        // never filled.
        if (FDM0) {
            FDM0->ThisYearIsActive = savedActive;
            FDM0->BeginYearDate = savedBegin;
            FDM0->EndYearDate = savedEnd;
        }
        // A picker answer published by a test would otherwise still be there for the next one.
        CounterPartyPickerHook.withdraw();
        GroupWorkFlags = 0;
        InvoiceFormsFixture::TearDown();
    }

    // Price and discount are in whole units and are scaled by 10,000 when written. The discount is
    // for the whole line, not for each unit of quantity.
    struct Line {
        QString code;
        double qty;
        double price;
        double takhfif = 0;
    };
    // Sale `number` as issued to `party`, its voucher posted; the header's totals as given (the form
    // recomputes the payable from them).
    qint64 issue(qint64 number, const QString& party, const std::vector<Line>& lines, double discount = 0)
    {
        engine::Connection& db = *y->year;
        // The header, its lines, the voucher and the link back to it are committed together, so a
        // failure that leaves early does not leave an invoice half written.
        engine::Transaction tx(db);
        server::invoices::ServiceAmounts a;
        a.invoiceDiscount = std::llround(discount * 10000);
        for (const Line& l : lines) {
            // The fraction is cut before scaling: 2.5 x 1,001 is 2,502.5, which counts as 2,502
            // and is stored as 25,020,000. Scaling first would keep the half unit.
            a.gross += std::llround(std::trunc(l.qty * l.price) * 10000);
            a.lineDiscount += std::llround(l.takhfif * 10000);
        }
        // The id is set equal to the number, which lets the lines, the posting key and the final
        // UPDATE all use one value. The sum stored here is the gross, before either discount.
        db.exec(
            uR"sql(INSERT INTO H_FS (H_FS_Id, H_FS_Nu, H_FS_Kind, H_FS_Date, H_FS_ShDate, H_FS_AccTarafHesab,
            H_FS_SumPrice, H_FS_KTakhfif, H_FS_Takhfif) VALUES (:Id, :Nu, '1', :D, :S, :P, :G, :Dl, :Di))sql"_s,
            {{u"Id"_s, number},
             {u"Nu"_s, number},
             {u"D"_s, QDateTime(QDate::currentDate(), QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s)},
             {u"S"_s, DateToSolarStr(QDate::currentDate())},
             {u"P"_s, party},
             {u"G"_s, a.gross},
             {u"Dl"_s, a.lineDiscount},
             {u"Di"_s, a.invoiceDiscount}});
        // Line ids are spaced by invoice: number 4 takes 401, 402 and so on, number 5 starts at
        // 501. They stay distinct up to 100 lines an invoice.
        qint64 row = number * 100;
        for (const Line& l : lines)
            db.exec(uR"sql(INSERT INTO D_FS (De_FS_RowID, De_FS_Id, De_FS_KsCode, De_FS_Note, De_FS_KQty,
                De_FS_KPrice, De_FS_Takhfif) VALUES (:R, :Id, :C, 'شرح', :Q, :P, :D))sql"_s,
                    {{u"R"_s, ++row},
                     {u"Id"_s, number},
                     {u"C"_s, l.code},
                     {u"Q"_s, l.qty},
                     {u"P"_s, std::llround(l.price * 10000)},
                     {u"D"_s, std::llround(l.takhfif * 10000)}});
        server::accounts::DocumentPosting doc;
        doc.link = server::accounts::DocumentLink::ServiceSale;
        doc.documentKey = number;
        // If the posting lines cannot be built, an empty list is passed on instead of stopping
        // here; the check on the posted result comes right after.
        doc.lines =
            server::invoices::servicePostingLines(db, server::invoices::ServiceKind::Sale, party, a, number)
                .value_or(QVector<server::accounts::PostingLine>{});
        const server::accounts::PostedDocument posted = server::accounts::postDocument(db, doc);
        EXPECT_TRUE(posted.posted()) << posted.code;
        // Two voucher numbers are in play: the invoice stores aNum, while the caller gets mNum.
        // Tests therefore look in HeadS by M_Num, and reach the articles through A_Num.
        db.exec(uR"sql(UPDATE H_FS SET H_FS_S_A_Num = :A, IdLinkNumber = :L WHERE H_FS_Id = :Id)sql"_s,
                {{u"A"_s, posted.aNum}, {u"L"_s, posted.linkId}, {u"Id"_s, number}});
        tx.commit();
        return posted.mNum;
    }
    // Enters a number the way a user would: text, change handler, then Enter. The form is returned
    // even when the load was refused, and a refusal's message appears during this call, so its
    // answer must be queued beforehand.
    std::unique_ptr<invoices::TFEditBill_S> open(const QString& number)
    {
        auto form = std::make_unique<invoices::TFEditBill_S>();
        form->Edit1->setText(number);
        form->Edit1Change();
        form->Edit1KeyDown(Qt::Key_Return);
        return form;
    }
    // Gives one string per dialog shown, its labels joined by spaces, so that last() is the
    // message of the latest step.
    QStringList texts(const testsupport::ScriptedDialogs& dialogs)
    {
        QStringList out;
        for (const auto& d : dialogs.shown())
            out << d.labels.join(u' ');
        return out;
    }
    // Fills the invoice line dialog from inside a scripted answer. An empty argument leaves that
    // field as the dialog opened with it. The cast is to a reference, so a different dialog
    // turning up throws instead of being filled in silently.
    static int lineDialog(QDialog& d, const QString& qty, const QString& price, const QString& discount)
    {
        auto& line = dynamic_cast<invoices::TFSelectKalaS&>(d);
        if (!qty.isEmpty())
            line.Ks_Qty->setText(qty);
        if (!price.isEmpty())
            line.Ks_Price->setText(price);
        if (!discount.isEmpty())
            line.Ks_Takhfif->setText(discount);
        line.ConfirmClick();
        return line.result();
    }

    bool savedActive = false;
    QDateTime savedBegin, savedEnd;
};

TEST_P(UEditBill_STest, TheLineAmountTruncatesAndADiscountOfTheWholeAmountIsRefused)
{
    // 2.5 x 1,001 = 2,502.5, cut to 2,502, less 500 gives 2,002.
    EXPECT_EQ(invoices::ServiceLineAmount(2.5, rials(1001), rials(500)), rials(2002));
    testsupport::ScriptedDialogs dialogs;
    invoices::TFSelectKalaS d(invoices::FS_FO);
    d.setNote(u"نصب"_s);
    d.Ks_Qty->setText(u"2.5"_s);
    d.Ks_Price->setText(u"1001"_s);
    // Exactly the truncated amount. Compared with the uncut 2,502.5 it would be smaller and pass,
    // so this value pins both the truncation and the "or equal" in the refusal.
    d.Ks_Takhfif->setText(u"2502"_s);
    dialogs.answer(MrOk);
    EXPECT_FALSE(d.ConfirmClick());
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.shown()[0].labels.join(u' ').contains(
        u"مبلغ تخفيف نمي توان بيشتر يا برابر با مبلغ كالا باشد"_s));
    // The same dialog goes on after the refusal; the total follows the new text without a further
    // call.
    d.Ks_Takhfif->setText(u"500"_s);
    EXPECT_EQ(d.T_MABLAGH_KOL->text(), u"2,002"_s);
    EXPECT_TRUE(d.ConfirmClick());
}

TEST_P(UEditBill_STest, LoadingRefusesBadNumbersAndShowsThePartyOrTheAccount)
{
    // Gross is 2 x 1,000 + 500 = 2,500 and the discounts are 100 + 200 = 300, leaving 2,200. The
    // lines are written without tax, so the item's rates add nothing on loading.
    issue(4, kGuyAccount, {{u"000001"_s, 2, 1000, 100}, {u"000002"_s, 1, 500}}, 200);
    issue(6, kLoneAccount, {{u"000002"_s, 1, 500}});
    struct Case {
        const char* number;
        const char* message;
    };
    // Covers text that is not a number, zero and a negative sharing one message, and a well-formed
    // number that was never issued.
    const Case refused[] = {
        {"1a", "در ورود داده دقت نمایید"},
        {"0", "فاکتور نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه"},
        {"-3", "فاکتور نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه"},
        {"9", "فاکتور فروش خدماتي با اين شماره ثبت نگرديده است"},
    };
    for (const Case& c : refused) {
        testsupport::ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        auto form = open(QString::fromUtf8(c.number));
        // This has to be an ASSERT, because the next line indexes the first dialog.
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.number;
        EXPECT_TRUE(texts(dialogs)[0].contains(QString::fromUtf8(c.message))) << c.number;
        EXPECT_FALSE(form->dxButton3->isEnabled()) << c.number;
    }
    testsupport::ScriptedDialogs dialogs;
    auto form = open(u"4"_s);
    EXPECT_EQ(form->Label11->text(), u"00001"_s);
    EXPECT_EQ(form->Label12->text(), u"مشتري"_s);
    EXPECT_EQ(form->Label14->text(), u"تهران"_s);
    // The payable: gross less both discounts plus tax, computed here.
    EXPECT_EQ(form->cxSumPrice->text(), u"2,500"_s);
    EXPECT_EQ(form->cxSumTakhfif->text(), u"300"_s);
    EXPECT_EQ(form->cxTotPrice->text(), u"2,200"_s);
    EXPECT_EQ(form->lineCount(), 2);
    EXPECT_TRUE(form->dxButton3->isEnabled());
    // This party has no Guys row, so the name comes from the account and the party code stays
    // empty.
    auto lone = open(u"6"_s);
    EXPECT_EQ(lone->Label12->text(), u"حساب تنها"_s);
    EXPECT_EQ(lone->Label32->text(), u"7,000"_s) << "the account's debit limit stands as the credit";
    EXPECT_TRUE(lone->Label11->text().isEmpty());
}

TEST_P(UEditBill_STest, BrowsingGoesByNumberFromTheFirstWhenTheBoxIsEmpty)
{
    // Issued out of order, so following insertion order would give a different path from following
    // the numbers.
    for (qint64 n : {9, 3, 5})
        issue(n, kGuyAccount, {{u"000002"_s, 1, 500}});
    testsupport::ScriptedDialogs dialogs;
    invoices::TFEditBill_S form;
    // With the box empty the position counts as the first invoice, 3, so one step on lands on 5.
    // The following calls go to 9, back to 5 and then to 3.
    form.BrowseClick(2);
    EXPECT_EQ(form.Edit1->text(), u"5"_s) << "next of the first";
    form.BrowseClick(3);
    EXPECT_EQ(form.Edit1->text(), u"9"_s);
    form.BrowseClick(1);
    EXPECT_EQ(form.Edit1->text(), u"5"_s);
    form.BrowseClick(0);
    EXPECT_EQ(form.Edit1->text(), u"3"_s);
    // Browsing loads the invoice as well; no Enter is sent here.
    EXPECT_EQ(form.lineCount(), 1);
}

TEST_P(UEditBill_STest, CancellingStopsAtAFixedVoucherAndAnswersEachCode)
{
    const qint64 voucher = issue(4, kGuyAccount, {{u"000002"_s, 1, 500}});
    {
        testsupport::ScriptedDialogs dialogs;
        auto form = open(u"4"_s);
        // The voucher is fixed only after the form has loaded, so the refusal must come from its
        // state at the moment of cancelling.
        exec(u"UPDATE HeadS SET Fiexd = 1 WHERE M_Num = :M"_s, {{u"M"_s, voucher}});
        // Yes answers the confirmation, and OK dismisses the message that reports the outcome.
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        EXPECT_FALSE(form->CancelInvoice());
        EXPECT_TRUE(texts(dialogs).last().contains(u"سند حاوي اين فاکتور ثبت شده است"_s));
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_FS"_s).toInt(), 1) << "the procedure was not called";
        exec(u"UPDATE HeadS SET Fiexd = 0"_s);
    }
    {
        // The invoice gone since it was shown: -1.
        testsupport::ScriptedDialogs dialogs;
        auto form = open(u"4"_s);
        // The form still shows 4 while the row now carries 40, so the user is asked as usual and
        // the number is found missing only afterwards.
        exec(u"UPDATE H_FS SET H_FS_Nu = 40"_s);
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        EXPECT_FALSE(form->CancelInvoice());
        EXPECT_TRUE(
            texts(dialogs).last().contains(u"شماره فاکتور اشتباه است و فاکتوري با اين شماره وجود ندارد"_s));
        // Put back so that the last block can load invoice 4 and really cancel it.
        exec(u"UPDATE H_FS SET H_FS_Nu = 4"_s);
    }
    {
        testsupport::ScriptedDialogs dialogs;
        auto form = open(u"4"_s);
        dialogs.answer(MrYes);
        dialogs.answer(MrOk);
        EXPECT_TRUE(form->CancelInvoice());
        EXPECT_TRUE(texts(dialogs).last().contains(u"فاکتور مورد نظر به درستي حذف شد"_s));
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM H_FS"_s).toInt(), 0);
        // Articles hang on A_Num, while voucher is an M_Num, hence the join through HeadS.
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num WHERE H.M_Num = :M"_s,
                         {{u"M"_s, voucher}})
                      .toInt(),
                  0)
            << "the voucher's articles go with the invoice";
    }
}

TEST_P(UEditBill_STest, ADateBeyondTodayPlusTwoAsksAndYesLetsTheUserCorrectIt)
{
    issue(4, kGuyAccount, {{u"000002"_s, 1, 500}});
    struct Case {
        int days;
        std::optional<int> answer; // the future-date question's answer; none when it is not asked
        bool changed;
    };
    // Two days ahead is accepted without a question. Three days ahead asks: Yes leaves the stored
    // date alone, No goes on and writes it.
    const Case cases[] = {{2, std::nullopt, true}, {3, MrYes, false}, {3, MrNo, true}};
    for (const Case& c : cases) {
        // An old date is set before each case, so a date written by the previous case cannot pass
        // for a change.
        exec(u"UPDATE H_FS SET H_FS_ShDate = '1400/01/01'"_s);
        testsupport::ScriptedDialogs dialogs;
        auto form = open(u"4"_s);
        const QString date = DateToSolarStr(QDate::currentDate().addDays(c.days));
        dialogs.answer(MrYes);
        // Stands in for the user in the date entry dialog: it finds the field by its object name
        // and accepts.
        dialogs.answer([date](QDialog& d) {
            d.findChild<QLineEdit*>(u"Edit"_s)->setText(date);
            return int(QDialog::Accepted);
        });
        if (c.answer)
            dialogs.answer(*c.answer);
        if (c.changed)
            dialogs.answer(MrOk);
        form->ChangeDate_BtnClick();
        EXPECT_EQ(scalar(u"SELECT H_FS_ShDate FROM H_FS"_s).toString() == date, c.changed) << c.days;
        // The confirmation and the date entry always appear. The cases then add one message, one
        // question, or both, giving 3, 3 and 4 dialogs.
        EXPECT_EQ(dialogs.shown().size(), std::size_t(2 + (c.answer ? 1 : 0) + (c.changed ? 1 : 0)))
            << c.days;
    }
}

TEST_P(UEditBill_STest, CorrectionLinesDiscountTaxAndTheSave)
{
    const qint64 voucher = issue(4, kGuyAccount, {{u"000002"_s, 1, 500}}, 100);
    testsupport::ScriptedDialogs dialogs;
    auto form = open(u"4"_s);
    dialogs.answer(MrOk); // the correction's message
    ASSERT_TRUE(form->StartCorrection());
    // Label4 shows the number of the working copy, which is above zero once the correction has
    // begun.
    const qint64 copy = form->Label4->text().toLongLong();
    ASSERT_GT(copy, 0);
    EXPECT_TRUE(form->Edit1->isReadOnly());
    // Saving stays disabled until the correction changes something; the added line below enables
    // it.
    EXPECT_FALSE(form->dxButton5->isEnabled());
    EXPECT_EQ(form->cxTotPrice->text(), u"400"_s);

    // Add S1 3 x 1,000 less 200 with the tax box ticked: 10% and 2% of 2,800.
    form->Chk_AutoCalcTax->setChecked(true);
    dialogs.answer([this](QDialog& d) { return lineDialog(d, u"3"_s, u"1000"_s, u"200"_s); });
    form->AddLine(u"000001"_s);
    ASSERT_EQ(form->lineCount(), 2);
    // The base is 3 x 1,000 - 200 = 2,800, so 280 + 56 = 336. The other item has no rates and the
    // invoice discount of 100 does not reduce this base.
    EXPECT_EQ(form->Cx_Tax->text(), u"336"_s);
    EXPECT_EQ(form->cxTotPrice->text(), u"3,536"_s); // 3,500 - 300 + 336
    EXPECT_TRUE(form->dxButton5->isEnabled());
    // Unticked: no tax anywhere; ticked again: only S1 has rates.
    form->Chk_AutoCalcTax->setChecked(false);
    // The handler is called directly with the value just set on the box.
    form->taxToggled(false);
    EXPECT_EQ(form->Cx_Tax->text(), u"0"_s);
    form->Chk_AutoCalcTax->setChecked(true);
    form->taxToggled(true);
    EXPECT_EQ(form->Cx_Tax->text(), u"336"_s);
    // Edit S2 (first line) to a quantity of 2.
    form->Tv_S->selectRow(0);
    // The empty price and discount keep the line at 500 with no discount, so the gross becomes 2 x
    // 500 + 3,000 = 4,000.
    dialogs.answer([this](QDialog& d) { return lineDialog(d, u"2"_s, {}, {}); });
    dialogs.answer(MrOk); // "changed"
    form->EditLine();
    EXPECT_EQ(form->cxSumPrice->text(), u"4,000"_s);
    // The save: the copy goes, the invoice and its voucher take the new content.
    dialogs.answer(MrOk);
    EXPECT_TRUE(form->SaveBillSCorrection(false));
    EXPECT_TRUE(texts(dialogs).last().startsWith(u"فاکتور مورد نظر اصلاح شد"_s));
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpH_FS"_s).toInt(), 0);
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM D_FS"_s).toInt(), 2);
    // The payable is 4,000 - 300 + 336 = 4,036. The 300 of discounts is debited beside it, so the
    // voucher's debit total is 4,336, the gross plus tax.
    EXPECT_EQ(scalar(u"SELECT S.T_BEDEH FROM HeadS S WHERE S.M_Num = :M"_s, {{u"M"_s, voucher}}).toLongLong(),
              (4000LL + 336) * 10000)
        << "party 4,036 + discounts 300";
    Q_UNUSED(copy);
}

TEST_P(UEditBill_STest, TheLastLineRemovedZeroesTheDiscountAndClosingDropsTheCopy)
{
    issue(4, kGuyAccount, {{u"000002"_s, 1, 500}}, 100);
    testsupport::ScriptedDialogs dialogs;
    auto form = open(u"4"_s);
    dialogs.answer(MrOk);
    ASSERT_TRUE(form->StartCorrection());
    form->cxFactorTakhfif->setText(u"50"_s);
    // The discount reaches the copy's header as soon as the text changes, before any save.
    EXPECT_EQ(scalar(u"SELECT FS_Takhfif FROM TmpH_FS"_s).toLongLong(), 50LL * 10000);
    // Yes confirms the removal of the line.
    dialogs.answer(MrYes);
    form->RemoveLine();
    EXPECT_EQ(form->lineCount(), 0);
    EXPECT_EQ(form->cxFactorTakhfif->text(), u"0"_s);
    // The zero must reach the stored copy too, not just the box; otherwise an invoice with no
    // lines would keep a discount of 50.
    EXPECT_EQ(scalar(u"SELECT FS_Takhfif FROM TmpH_FS"_s).toLongLong(), 0);
    // Back with the unsaved change: No closes and the copy goes.
    dialogs.answer(MrNo);
    form->close();
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM TmpH_FS"_s).toInt(), 0);
}

TEST_P(UEditBill_STest, APartyChangedToTheSamePartyDoesNotEnableSaving)
{
    issue(4, kGuyAccount, {{u"000002"_s, 1, 500}});
    // SetUp clears the flags, so the right to change the party is switched on for this test alone.
    GroupWorkFlags = static_cast<std::uint8_t>(GroupWorkFlag::GW_CanChangeTarafFactor);
    TTarafHesabValue same;
    same.TH_SelectedKind = SK_AccCode;
    same.TH_Code = kGuyAccount;
    same.TH_Name = u"شخص"_s;
    same.TH_Dem_AccCode = kGuyAccount;
    // Answers in place of the real picker. The value is captured by copy, so the hook does not
    // depend on this function's local variable.
    CounterPartyPickerHook.publish([same](const CounterPartyPickRequest&, CounterPartyPickAnswer& a) {
        a.modalResult = CPR_OK;
        a.Selected_TH = same;
    });
    testsupport::ScriptedDialogs dialogs;
    auto form = open(u"4"_s);
    dialogs.answer(MrOk);
    ASSERT_TRUE(form->StartCorrection());
    dialogs.answer(MrYes);
    form->Label12DblClick();
    // The picker was accepted, but with the account the invoice already has, so there is nothing
    // to save.
    EXPECT_FALSE(form->dxButton5->isEnabled());
    TTarafHesabValue other = same;
    // Both codes move to the other account, while the name is left unchanged; the code is what
    // makes this a real change.
    other.TH_Code = other.TH_Dem_AccCode = kLoneAccount;
    CounterPartyPickerHook.publish([other](const CounterPartyPickRequest&, CounterPartyPickAnswer& a) {
        a.modalResult = CPR_OK;
        a.Selected_TH = other;
    });
    dialogs.answer(MrYes);
    form->Label12DblClick();
    EXPECT_TRUE(form->dxButton5->isEnabled());
    // The changed party is unsaved, so closing asks, and No closes without saving.
    dialogs.answer(MrNo);
    form->close();
}

TEST_P(UEditBill_STest, TheEntryDialogResetsPricesByKindAndRefusesATaxBoxWithoutRates)
{
    testsupport::ScriptedDialogs dialogs;
    invoices::TFKalaS_NE d;
    // The next code after the two items from SetUp. The user code carries the same number in five
    // digits instead of six.
    EXPECT_EQ(d.KsCode->text(), u"000003"_s);
    EXPECT_EQ(d.Ks_UserCode->text(), u"00003"_s);
    d.Ks_PrFo->setText(u"700"_s);
    d.Ks_PrKh->setText(u"600"_s);
    // Choosing the kind clears both prices, including the one that stays enabled, so 600 is lost
    // along with 700.
    d.Ks_Kind[0]->setChecked(true);
    EXPECT_EQ(d.Ks_PrFo->text(), u"0"_s);
    EXPECT_EQ(d.Ks_PrKh->text(), u"0"_s);
    EXPECT_FALSE(d.Ks_PrFo->isEnabled());
    EXPECT_TRUE(d.Ks_PrKh->isEnabled());
    d.Ks_Kind[2]->setChecked(true);
    EXPECT_TRUE(d.Ks_PrFo->isEnabled());
    EXPECT_TRUE(d.Ks_PrKh->isEnabled());
    d.LookupGroupS->setCurrentIndex(1);
    d.LookupUnitS->setCurrentIndex(1);
    d.Ks_Name->setText(u"مشاوره"_s);
    // Both rates are still zero at this point, which is what the refusal is about.
    d.Ch_KalaHasTax->setChecked(true);
    dialogs.answer(MrOk);
    EXPECT_FALSE(d.OkClick());
    EXPECT_TRUE(texts(dialogs).last().contains(u"لطفا درصد ماليات و يا عوارض بر روي كالا را وارد كنيد"_s));
    d.Ed_DutyRate->setValue(3);
    EXPECT_TRUE(d.OkClick()) << "one rate is enough";
}

// Enter walks the entry dialog in its order: the rates only while the tax box is ticked, a disabled price
// skipped, and OK last.
TEST_P(UEditBill_STest, EnterWalksTheEntryDialogInItsOrder)
{
    testsupport::ScriptedDialogs dialogs;
    invoices::TFKalaS_NE d;
    // Records where each Enter leads, leaving out the starting widget. It ends at OK, or after 20
    // steps so that a circular order fails the comparison instead of hanging. A step that leads
    // nowhere is noted as "none", which makes a dead end visible.
    const auto walk = [&d](QWidget* from) {
        QStringList visited;
        for (QWidget* at = from; at && at != d.dxButton2 && visited.size() < 20;) {
            at = d.enterNext(at);
            d.LookupUnitS->hidePopup();
            visited << (at ? at->objectName() : u"none"_s);
        }
        return visited;
    };
    d.show();
    d.LookupUnitS->hidePopup();
    d.LookupGroupS->hidePopup();
    // The names exist only so that a failed comparison can be read; the walk recognises OK by its
    // pointer.
    for (auto [w, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {d.LookupGroupS, "group"}, {d.Ks_UserCode, "user"}, {d.LookupUnitS, "unit"}, {d.Ks_Name, "name"},
             {d.Ks_Note, "note"}, {d.Ch_KalaHasTax, "tax"}, {d.Ed_TaxRate, "rate"}, {d.Ed_DutyRate, "duty"},
             {d.Ks_Porsant, "commission"}, {d.Ks_PrFo, "sale"}, {d.Ks_PrKh, "purchase"}, {d.dxButton2, "ok"}})
        w->setObjectName(QString::fromLatin1(name));
    // The tax box is unticked here, so the path runs from it straight to the commission, past both
    // rates.
    const QStringList plain = walk(d.LookupGroupS);
    EXPECT_EQ(plain, (QStringList{u"user"_s, u"unit"_s, u"name"_s, u"note"_s, u"tax"_s, u"commission"_s,
                                  u"sale"_s, u"purchase"_s, u"ok"_s}));
    d.Ch_KalaHasTax->setChecked(true);
    d.Ks_Kind[0]->setChecked(true); // a purchase service: no sale price
    // Started from the note, this covers just the part that changed: both rates appear and the
    // disabled sale price drops out.
    EXPECT_EQ(walk(d.Ks_Note), (QStringList{u"tax"_s, u"rate"_s, u"duty"_s, u"commission"_s, u"purchase"_s,
                                            u"ok"_s}));
}

TEST_P(UEditBill_STest, ThePickerOffersTheKindsItemsAndAnEmptyListCancels)
{
    testsupport::ScriptedDialogs dialogs;
    invoices::TFSearchKalaS purchase(invoices::FS_KH);
    EXPECT_EQ(purchase.rows().rowCount(), 1) << "the sale-only item is not offered for a purchase";
    invoices::TFSearchKalaS sale(invoices::FS_FO);
    EXPECT_EQ(sale.rows().rowCount(), 2);
    // The filter works as the text changes, and these two letters occur only in the second item's
    // name.
    sale.Ed_Filter->setText(u"حم"_s);
    EXPECT_EQ(sale.rows().rowCount(), 1);
    exec(u"UPDATE KalaS SET Ks_IsActive = 0"_s);
    // The items are made inactive before this picker is built, so it opens with an empty list.
    invoices::TFSearchKalaS none(invoices::FS_FO);
    dialogs.answer(MrOk);
    none.ChooseClick();
    // A dialog that was never finished has result 0, so 2 shows that ChooseClick itself closed it.
    EXPECT_EQ(none.result(), 2);
    EXPECT_TRUE(texts(dialogs).last().contains(u"هيچ کالايي براي انتخاب وجود ندارد"_s));
}

// An invoice without a voucher loads too (its voucher shown as "-1"), and its correction saves with the
// procedure's -1, which is that invoice's success.
TEST_P(UEditBill_STest, AnInvoiceWithoutAVoucherLoadsAndItsCorrectionSaves)
{
    issue(4, kGuyAccount, {{u"000002"_s, 1, 500}});
    // Only the invoice's link is cleared; the voucher posted by issue() is still in its own
    // tables.
    exec(u"UPDATE H_FS SET H_FS_S_A_Num = NULL"_s);
    testsupport::ScriptedDialogs dialogs;
    auto form = open(u"4"_s);
    ASSERT_EQ(form->lineCount(), 1);
    EXPECT_EQ(form->Label23->text(), u"-1"_s);
    dialogs.answer(MrOk);
    ASSERT_TRUE(form->StartCorrection());
    form->cxFactorTakhfif->setText(u"20"_s);
    dialogs.answer(MrOk);
    EXPECT_TRUE(form->SaveBillSCorrection(false));
    // The success message gives the voucher number last, so the ending shows that -1 was reported
    // as a number and not as a failure.
    EXPECT_TRUE(texts(dialogs).last().endsWith(u"شماره سند  = -1"_s)) << texts(dialogs).last().toStdString();
    // The discount was typed into the copy; finding it in H_FS shows that the save carried it
    // over.
    EXPECT_EQ(scalar(u"SELECT H_FS_Takhfif FROM H_FS"_s).toLongLong(), 20LL * 10000);
}

// Parameterised tests run only for a suite that has been instantiated, so the cases above depend
// on this line.
OUTLET_ON_FORM_ENGINES(UEditBill_STest);

} // namespace serviceeditortest
