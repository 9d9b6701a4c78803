// The road of an issued sale in the running program, on a company made from the seed chart: one good made
// through the goods routine, bought in on the purchase invoice and sold on the sale invoice, both opened by
// the getting-started guide of the main form, each line typed by its code and confirmed in the item
// dialog, each issued with Ctrl+S; the sale takes part of its price in cash in the payment step. The success
// message names the invoice, voucher and note numbers, the money voucher's message its number; the voucher
// opens in the voucher editor with the articles the posting wrote, the money's beside the sale's; the open
// goods list shows the new stock without being read again, and a new empty invoice follows. Printing the
// sale counts one print.

#include "MoneyRoad.h"
#include "SmsPeer.h"
#include "SmsRoad.h"
#include "TaxPeer.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "accounts/USanad.h"
#include "base/ErrorLog.h"
#include "base/SolarDate.h"
#include "cards/UFraction_Card.h"
#include "cards/UVIPOperation.h"
#include "company/UDataPrimary.h"
#include "core/data/ItemLists.h"
#include "core/data/OptionReaders.h"
#include "core/data/SettingsFile.h"
#include "core/data/StoredSecrets.h"
#include "core/data/TMSConnection.h"
#include "core/data/TaxReporting.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/InvoiceEditorOpening.h"
#include "documents/UEditBill.h"
#include "goods/GoodsCreation.h"
#include "invoices/FactorIssue.h"
#include "invoices/LineEntry.h"
#include "invoices/UFactor.h"
#include "invoices/USelectKala.h"
#include "parties/UOption_Sms.h"
#include "parties/USelectTarafHesab.h"
#include "payments/UGetVajh.h"
#include "payments/UResidVajh.h"
#include "server/cards/CardsServer.h"
#include "shell/UMain.h"
#include "tax/URepInQuery.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace
{

class InvoiceIssueRoad : public roadtest::ProgramRoad
{
protected:
    explicit InvoiceIssueRoad(QString artefacts = u"invoice-issue-road"_s) : ProgramRoad(std::move(artefacts))
    {
    }

    void issueThroughTheForms();
    struct PaymentStepSeen {
        QString caption, factorPrice;
    };
    // `cash`, `cheque`: the amounts typed in the step's cash line and received cheque (none when empty).
    PaymentStepSeen issueConfirmingThePaymentStep(TFFactor* form, QStringList& messages,
                                                  const QString& cash = {}, const QString& cheque = {});

    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }
    static QString errorLogText()
    {
        QFile f(ErrorLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The unit, section and good, the good as the goods forms make it.
    QString makeGoods()
    {
        const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
        EXPECT_FALSE(catalogue) << catalogue.text();
        warehouse = year().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString().trimmed();
        goods::NewKalaValues v;
        v.anbarList = warehouse;
        v.section = u"10023"_s;
        v.name = u"شير پرچرب"_s;
        v.unit1 = 1;
        v.ctrMojodi = true;
        v.pFo2 = Currency::fromUnits(1600);
        const goods::KalaCreation made = goods::createKala(v, u"TFKala_NE"_s);
        EXPECT_TRUE(made.ok()) << made.message.toStdString();
        return made.code;
    }
    // A new company with its getting-started guide and one good made; null, after a failure, when either
    // is missing.
    company::TFDataPrimary* startWithGoods(const QString& name, const QString& user, const QString& db,
                                           QStringList& messages, QString& item)
    {
        mainForm = startWithNewCompany(name, user, db, messages);
        if (!mainForm) {
            ADD_FAILURE() << "no main form";
            return nullptr;
        }
        auto* guide = qobject_cast<company::TFDataPrimary*>(mainForm->FindMdiForm(u"FDataPrimary"_s));
        if (!guide) {
            ADD_FAILURE() << "no getting-started guide";
            return nullptr;
        }
        item = makeGoods();
        return HasFailure() ? nullptr : guide;
    }
    // The guide's invoice step; its picker, which opens by itself, takes party 1000.
    TFFactor* openInvoice(company::TFDataPrimary& guide, int step, QStringList& messages)
    {
        int pickers = 0;
        runner->handler = [&](QDialog& d) -> int {
            if (auto* picker = qobject_cast<TFSelectTarafHesab*>(&d)) {
                ++pickers;
                picker->RzRadioGroup1->setItemIndex(PKF_All);
                const int row = picker->MsGuys->findRow(u"Guy_Code"_s, u"1000"_s);
                EXPECT_GE(row, 0);
                if (row < 0)
                    return CPR_Cancel;
                picker->G1Tv1->setCurrentIndex(picker->G1Tv1->model()->index(row, 0));
                picker->GuyGridDblClick();
                return picker->result();
            }
            messages << roadtest::dialogMessage(d);
            return MrOk;
        };
        guide.StepButtons[step]->click();
        guide.ActionButtons[step]->click();
        auto* invoice = qobject_cast<TFFactor*>(mainForm->FindMdiForm(u"FFactor"_s));
        if (invoice)
            EXPECT_TRUE(roadtest::eventsUntil([&] { return pickers > 0; })) << "the picker opens by itself";
        return invoice;
    }
    // What the item dialog showed before anything was typed.
    struct LineShown {
        Currency lastPurchase, cost, unitPrice;
    };
    // The good's code typed in the code box and the item dialog confirmed with a quantity and a price.
    void typeLine(TFFactor& invoice, const QString& item, double qty, double price, QStringList& messages,
                  LineShown* shown = nullptr)
    {
        runner->handler = [&, qty, price, shown](QDialog& d) -> int {
            if (auto* line = qobject_cast<TFSelectKala*>(&d)) {
                line->FormShow();
                if (shown)
                    *shown = {line->PLastKharid->value(), line->Ed_BahayeTamamShode->value(),
                              line->CxUnitPrice->value()};
                line->CxQuantity->setValue(qty);
                emit line->CxQuantity->textEdited(line->CxQuantity->text());
                line->CxUnitPrice->setValue(Currency::fromUnits(qint64(price)));
                emit line->CxUnitPrice->textEdited(line->CxUnitPrice->text());
                line->CalcSumPrice();
                line->OkClick();
                return line->result();
            }
            messages << roadtest::dialogMessage(d);
            return MrOk;
        };
        invoice.EdCode->setText(item);
        invoices::CodeEntered(invoice);
    }
    // The invoice form closed as its frame's close box closes it, and freed.
    static void closeInvoice(TFFactor& invoice)
    {
        if (auto* frame = invoice.parentWidget())
            frame->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The good's stock in an open shared goods list.
    double listedStock(const QString& item, TMSQuery* list)
    {
        if (!list->active())
            return -1;
        const engine::ResultSet& rows = list->rows();
        const int k = rows.columnIndex(u"K_Code"_s), m = rows.columnIndex(u"Mojodi"_s);
        for (const engine::Row& r : rows.rows)
            if (r.value(k).toString().trimmed() == item)
                return r.value(m).toDouble();
        return -2;
    }

    QString warehouse;
    TMainForm* mainForm = nullptr;
    bool answerSmsQuestion = false; // yes to the SMS question after an issue, else it is closed
};

// The same road on an outlet with several workstations.
class InvoiceIssueRoadOnPostgres : public InvoiceIssueRoad
{
protected:
    InvoiceIssueRoadOnPostgres() : InvoiceIssueRoad(u"invoice-issue-road-postgres"_s) {}
};

TEST_F(InvoiceIssueRoad, ASaleIssuedWithCtrlSNamesItsNumbersOpensItsVoucherAndShowsTheNewStock)
{
    issueThroughTheForms();
}

// On a company just made, with no price setting chosen: the purchase line proposes the good's purchase price
// and the sale line its sale price, as the settings page shows them (the lines stayed empty before).
TEST_F(InvoiceIssueRoad, ANewCompanysLinesProposeTheGoodsOwnPrices)
{
    QStringList messages;
    QString item;
    auto* guide = startWithGoods(u"فروشگاه قيمت"_s, u"Gheymat"_s, u"Gheymat_1405"_s, messages, item);
    ASSERT_NE(guide, nullptr);
    goods::NewKalaValues v;
    v.anbarList = warehouse;
    v.section = u"10023"_s;
    v.name = u"شير کم چرب"_s;
    v.unit1 = 1;
    v.priceKh = Currency::fromUnits(800);
    v.priceFo = Currency::fromUnits(1500);
    const goods::KalaCreation made = goods::createKala(v, u"TFKala_NE"_s);
    ASSERT_TRUE(made.ok()) << made.message.toStdString();
    messages.clear();

    TFFactor* purchase = openInvoice(*guide, 9, messages);
    ASSERT_NE(purchase, nullptr);
    LineShown bought;
    typeLine(*purchase, made.code, 2, 800, messages, &bought);
    EXPECT_EQ(bought.unitPrice, Currency::fromUnits(800)) << messages.join(u" | "_s).toStdString();
    issueConfirmingThePaymentStep(purchase, messages);
    closeInvoice(*purchase);
    messages.clear();
    TFFactor* sale = openInvoice(*guide, 10, messages);
    ASSERT_NE(sale, nullptr);
    LineShown sold;
    typeLine(*sale, made.code, 1, 1500, messages, &sold);
    EXPECT_EQ(sold.unitPrice, Currency::fromUnits(1500)) << messages.join(u" | "_s).toStdString();
}

// A sale issued with the company's automatic SMS for sales and a template: the party's message reaches the
// loopback SOAP gateway after the credit query and is in the year's SMS log; the SMS settings form, opened
// by its main action, shows the gateway's credit for the stored account.
TEST_F(InvoiceIssueRoad, ASaleWithAutomaticSmsReachesTheGatewayAndTheSettingsShowItsCredit)
{
    smspeer::Peer gateway;
    gateway.credit = u"1250"_s;
    gateway.deliveryCode = u"880011"_s;
    ASSERT_TRUE(gateway.listen());
    QStringList messages;
    mainForm = startWithNewCompany(u"فروشگاه پيامک"_s, u"Payamak"_s, u"Payamak_1405"_s, messages);
    ASSERT_NE(mainForm, nullptr);
    auto* guide = qobject_cast<company::TFDataPrimary*>(mainForm->FindMdiForm(u"FDataPrimary"_s));
    ASSERT_NE(guide, nullptr);
    // The account as the settings form stores it, the password sealed; the sales template; the party's
    // mobile.
    roadtest::useSmsGateway(gateway, year());
    if (year().scalar(uR"sql(SELECT COUNT(*) FROM Options_SMS_AutoSend)sql"_s).toInt() == 0)
        year().exec(uR"sql(INSERT INTO Options_SMS_AutoSend (F_Fo_AutoSend) VALUES (0))sql"_s);
    year().exec(uR"sql(
        UPDATE Options_SMS_AutoSend SET F_Fo_AutoSend = 1, F_Fo_SmsText = '{GName} فاکتور {NuAction} مبلغ {Price}')sql"_s);
    year().exec(uR"sql(UPDATE Guys SET mobile = '09121234567' WHERE Guy_Code = '1000')sql"_s);
    FDM1->GetSmsOptions();
    ASSERT_TRUE(CoOptions.F_Fo_AutoSend);
    const QString item = makeGoods();
    ASSERT_FALSE(HasFailure());

    // ---- Two bought in, then one sold: the SMS question answered yes.
    TFFactor* purchase = openInvoice(*guide, 9, messages);
    ASSERT_NE(purchase, nullptr);
    typeLine(*purchase, item, 2, 900, messages);
    issueConfirmingThePaymentStep(purchase, messages);
    closeInvoice(*purchase);
    messages.clear();
    TFFactor* sale = openInvoice(*guide, 10, messages);
    ASSERT_NE(sale, nullptr);
    const QString number = sale->Edit1->text();
    typeLine(*sale, item, 1, 1500, messages);
    ASSERT_EQ(sale->lineCount(), 1) << messages.join(u" | "_s).toStdString();
    answerSmsQuestion = true;
    issueConfirmingThePaymentStep(sale, messages);
    answerSmsQuestion = false;
    EXPECT_TRUE(messages.contains(u"آيا مايل به ارسال پيامک مي باشيد؟"_s))
        << messages.join(u" | "_s).toStdString();

    // The gateway's answers come while the program runs on; the log row follows the send.
    const auto logged = [&] { return year().scalar(uR"sql(SELECT COUNT(*) FROM SendSms)sql"_s).toInt(); };
    EXPECT_TRUE(roadtest::eventsUntil([&] { return logged() > 0; }, 10000))
        << messages.join(u" | "_s).toStdString();
    const QList<smspeer::SoapRequest> asked = gateway.soapRequests();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].operation, u"getCredit"_s);
    EXPECT_EQ(asked[1].operation, u"SendSingleSms"_s);
    EXPECT_EQ(asked[1].fields.value(u"Pass"_s), u"Secret-42"_s);
    EXPECT_EQ(asked[1].fields.value(u"MobileNumber"_s), u"09121234567"_s);
    EXPECT_EQ(asked[1].fields.value(u"SenderNumber"_s), u"3000"_s);
    const QString text = asked[1].fields.value(u"SmsText"_s);
    EXPECT_TRUE(text.endsWith(u" فاکتور "_s + number + u" مبلغ 1500"_s)) << text.toStdString();
    const engine::ResultSet row =
        year().query(uR"sql(SELECT PhoneNum, SmsText, DeliveryCode FROM SendSms)sql"_s);
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, u"PhoneNum"_s).toString(), u"09121234567"_s);
    EXPECT_EQ(row.value(0, u"SmsText"_s).toString(), text);
    EXPECT_EQ(row.value(0, u"DeliveryCode"_s).toString(), u"880011"_s);

    // ---- The SMS settings form shows the gateway's credit for the stored account.
    QString credit;
    messages.clear();
    runner->handler = [&](QDialog& d) -> int {
        if (auto* options = qobject_cast<parties::TFOption_Sms*>(&d)) {
            options->SelectKind(parties::TFOption_Sms::kSendOptions);
            options->CheckGatewayCredit(true);
            credit = options->LbCredit->text();
            EXPECT_TRUE(testsupport::savePicture(*options, QDir(artefacts).filePath(u"sms-settings.png"_s)));
            return QDialog::Rejected;
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    mainForm->action(u"Option_SendSMS"_s)->trigger();
    EXPECT_EQ(credit, u"1,250"_s);
    EXPECT_EQ(messages, QStringList{u"اطلاعات مربوط به سامانه ارسال پيامک صحيح مي باشد"_s})
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(gateway.soapRequests().size(), 3);
    EXPECT_FALSE(errorLogText().contains(u"Secret-42"_s));
}

TEST_F(InvoiceIssueRoadOnPostgres, ASaleIssuedWithCtrlSNamesItsNumbersOpensItsVoucherAndShowsTheNewStock)
{
    if (!usePostgres())
        GTEST_SKIP() << "no PostgreSQL test server";
    issueThroughTheForms();
}

// Ctrl+S on the invoice opens the payment step, which is confirmed with a cash line of `cash` and a
// received cheque of `cheque`, or no money; every other dialog is recorded and closed.
InvoiceIssueRoad::PaymentStepSeen InvoiceIssueRoad::issueConfirmingThePaymentStep(TFFactor* form,
                                                                                  QStringList& messages,
                                                                                  const QString& cash,
                                                                                  const QString& cheque)
{
    PaymentStepSeen seen;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* line = qobject_cast<TFVajhNaghd*>(&d)) {
            line->ChooseKind(false);
            line->CxPrice->setText(cash);
            line->FishNumberExit();
            EXPECT_TRUE(line->SaveClick());
            return QDialog::Rejected;
        }
        if (auto* line = qobject_cast<TFVajhModati*>(&d)) {
            line->SelectHeading();
            line->CxBankName->setText(u"ملت"_s);
            line->CxJary->setText(u"9911"_s);
            line->CxCheqeNo->setText(u"70501"_s);
            line->CxPrice->setText(cheque);
            line->EdTarikh->setText(DateToSolarStr(QDate::currentDate().addDays(30)));
            line->DescriptionEnter();
            EXPECT_TRUE(line->SaveClick());
            return QDialog::Rejected;
        }
        if (auto* step = dynamic_cast<TFGetVajh*>(&d)) {
            seen.caption = step->windowTitle();
            seen.factorPrice = step->Ed_FactorPrice->text();
            if (!cash.isEmpty())
                step->CashClick();
            if (!cheque.isEmpty())
                step->ChequeClick();
            EXPECT_TRUE(testsupport::savePicture(*step, QDir(artefacts).filePath(u"payment-step.png"_s)));
            // A key sent here would reach the invoice form's shortcuts: the step is not the active window.
            step->BtnConfirm->click();
            return step->result();
        }
        messages << roadtest::dialogMessage(d);
        // The question after the issue whether the party is told by SMS.
        if (answerSmsQuestion && messages.last().contains(u"آيا مايل به ارسال پيامک مي باشيد"_s))
            return MrYes;
        return MrClose;
    };
    QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, u"s"_s);
    QApplication::sendEvent(form, &ctrlS);
    return seen;
}

void InvoiceIssueRoad::issueThroughTheForms()
{
    QStringList messages;
    QString item;
    auto* guide = startWithGoods(u"فروشگاه صدور"_s, u"Sodor"_s, u"Sodor_1405"_s, messages, item);
    ASSERT_NE(guide, nullptr);

    // ---- The purchase: ten bought in at 900 rials.
    messages.clear();
    TFFactor* purchase = openInvoice(*guide, 9, messages);
    ASSERT_NE(purchase, nullptr);
    ASSERT_EQ(FDM1->Selected_Factor_Kind, F_KH);
    typeLine(*purchase, item, 10, 900, messages);
    ASSERT_EQ(purchase->lineCount(), 1) << messages.join(u" | "_s).toStdString();
    const PaymentStepSeen paid = issueConfirmingThePaymentStep(purchase, messages);
    // A payment step confirmed with no money leaves no money voucher.
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages[0].startsWith(u"فاکتور مورد نظر صادر شد"_s)) << messages[0].toStdString();
    EXPECT_EQ(paid.caption, u"ثبت پرداخت وجه"_s);
    EXPECT_EQ(paid.factorPrice, u"9,000"_s);
    EXPECT_EQ(purchase->lineCount(), 0) << "a new empty invoice follows";
    closeInvoice(*purchase);

    // ---- The sale, three sold at 1,500 rials, while the warehouse notes' goods list is open elsewhere.
    messages.clear();
    TFFactor* sale = openInvoice(*guide, 10, messages);
    ASSERT_NE(sale, nullptr);
    ASSERT_EQ(FDM1->Selected_Factor_Kind, F_Fo);
    TMSQuery* notesList = FDM1->ItemLists->MsKalaExistsToGhabz;
    FDM1->ItemLists->chooseWarehouse(notesList, warehouse);
    FDM1->ItemLists->openList(notesList);
    EXPECT_DOUBLE_EQ(listedStock(item, notesList), 10);
    const QString number = sale->Edit1->text();
    // The item dialog of the sale shows the purchase's price and the cost it left, and proposes the
    // good's second sale price as the company's settings ask.
    const auto options = CoOptions;
    CoOptions.CalcProfitOnFO = true;
    CoOptions.Fo_DefKindKalaPrice = u"LI"_s;
    CoOptions.Fo_DefValueKalaPrice = u"02"_s;
    LineShown saleLine;
    typeLine(*sale, item, 3, 1500, messages, &saleLine);
    CoOptions = options;
    EXPECT_EQ(saleLine.lastPurchase, Currency::fromUnits(900));
    EXPECT_EQ(saleLine.cost, Currency::fromUnits(900));
    EXPECT_EQ(saleLine.unitPrice, Currency::fromUnits(1600));
    ASSERT_EQ(sale->lineCount(), 1) << messages.join(u" | "_s).toStdString();
    const qint64 firstTemp = sale->TmpFaktorID;
    ASSERT_GT(roadtest::newCashBox(u"1"_s, u"صندوق فروش"_s), 0);
    const PaymentStepSeen received = issueConfirmingThePaymentStep(sale, messages, u"2000"_s, u"1500"_s);
    ASSERT_EQ(messages.size(), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(received.caption, u"ثبت دريافت وجه"_s);
    // The cash received is the sale's money voucher, issued with it and named by it.
    const qint64 money =
        year()
            .scalar(uR"sql(SELECT Nu_Money FROM H_FO WHERE NuFO = :N)sql"_s, {{u"N"_s, number.toInt()}})
            .toLongLong();
    ASSERT_GT(money, 0);
    // The receipt holds the step's cash line and its received cheque.
    const engine::Params moneyNumber{{u"M"_s, money}};
    EXPECT_EQ(year()
                  .scalar(uR"sql(SELECT COUNT(*) FROM D_Vajh D JOIN H_Vajh H ON H.Id_Vajh = D.V_Id
                                 WHERE H.Nu_Vajh = :M)sql"_s,
                          moneyNumber)
                  .toInt(),
              2);
    const QString chequesIn =
        year()
            .scalar(uR"sql(SELECT D.Dt_Acc FROM D_Vajh D JOIN H_Vajh H ON H.Id_Vajh = D.V_Id
                                                 WHERE H.Nu_Vajh = :M AND D.V_kind = '1')sql"_s,
                    moneyNumber)
            .toString()
            .trimmed();
    EXPECT_FALSE(chequesIn.isEmpty());
    EXPECT_TRUE(messages[1].startsWith(u"رسيد وجه مورد نظر صادر شد"_s)) << messages[1].toStdString();
    EXPECT_TRUE(messages[1].contains(u"شماره رسيد وجه = "_s + QString::number(money)))
        << messages[1].toStdString();
    const QString box =
        year().scalar(uR"sql(SELECT S_Acc_Code FROM Sandogh WHERE S_Code = '1')sql"_s).toString().trimmed();
    const QString success = messages[0];
    const int voucher = roadtest::voucherNamedIn(success);
    const QString note = success.section(u"شماره قبض انبار  =  "_s, 1).trimmed();
    EXPECT_EQ(success.section(u"شماره فاکتور = "_s, 1).section(u'\r', 0, 0), number);
    EXPECT_EQ(year()
                  .scalar(uR"sql(
        SELECT H.M_Num FROM H_FO F JOIN HeadS H ON H.A_Num = F.S_A_Num WHERE F.NuFO = :N)sql"_s,
                          {{u"N"_s, number.toInt()}})
                  .toInt(),
              voucher);
    EXPECT_EQ(
        year()
            .scalar(uR"sql(SELECT Nu_Havaleh FROM H_FO WHERE NuFO = :N)sql"_s, {{u"N"_s, number.toInt()}})
            .toString(),
        note);
    ASSERT_GT(voucher, 0);

    // ---- The open list shows the new stock without being read again; the sale's own list, read when its
    // picker opens, too; a new empty invoice waits.
    EXPECT_DOUBLE_EQ(listedStock(item, notesList), 7);
    FDM1->ItemLists->openList(FDM1->ItemLists->MsKalaExits);
    EXPECT_DOUBLE_EQ(listedStock(item, FDM1->ItemLists->MsKalaExits), 7);
    EXPECT_NE(sale->TmpFaktorID, firstTemp);
    EXPECT_EQ(sale->lineCount(), 0);
    EXPECT_EQ(sale->Edit1->text(), QString::number(number.toInt() + 1));
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*mainForm, QDir(artefacts).filePath(u"after-issue.png"_s)));
    // The search page's boxes keep their least heights on this screen: the page scrolls instead.
    for (const QGroupBox* box : {sale->GNote, sale->GAgents, sale->Tb_Driver})
        EXPECT_GE(box->height(), box->minimumSizeHint().height()) << box->objectName().toStdString();

    // ---- The voucher in the voucher editor: the articles the posting wrote, the party owing the sale.
    using Article = std::tuple<QString, qint64, qint64>;
    std::vector<Article> shown;
    messages.clear();
    runner->handler = [&](QDialog& d) -> int {
        if (auto* editor = d.findChild<TFSanad*>()) {
            for (int row = 0; row < editor->Lines->rowCount(); ++row)
                shown.emplace_back(editor->Lines->value(row, u"Acc_Code"_s).toString().trimmed(),
                                   editor->Lines->value(row, u"BEDEH"_s).toLongLong(),
                                   editor->Lines->value(row, u"BESTAN"_s).toLongLong());
            return int(QDialog::Rejected);
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    CallFormOperation(u"ShowSanad"_s, {voucher});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    std::vector<Article> posted;
    const engine::ResultSet articles = year().query(uR"sql(
        SELECT S.Acc_Code, S.BEDEH, S.BESTAN FROM Sanad S JOIN HeadS H ON H.A_Num = S.Num WHERE H.M_Num = :M)sql"_s,
                                                    {{u"M"_s, voucher}});
    qint64 debit = 0, credit = 0;
    for (const engine::Row& r : articles.rows) {
        posted.emplace_back(r.value(0).toString().trimmed(), r.value(1).toLongLong(),
                            r.value(2).toLongLong());
        debit += r.value(1).toLongLong();
        credit += r.value(2).toLongLong();
    }
    std::sort(shown.begin(), shown.end());
    std::sort(posted.begin(), posted.end());
    EXPECT_EQ(shown, posted);
    EXPECT_EQ(debit, credit) << "a balanced voucher";
    const QString partyAccount =
        year()
            .scalar(uR"sql(SELECT Debit_AccCode FROM H_FO WHERE NuFO = :N)sql"_s, {{u"N"_s, number.toInt()}})
            .toString()
            .trimmed();
    // The day's voucher holds the purchase too; the sale's party owes the payable, and pays 2,000 of it
    // into the box in the same voucher.
    EXPECT_NE(std::find(shown.begin(), shown.end(), Article{partyAccount, 4500LL * 10000, 0}), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), Article{box, 2000LL * 10000, 0}), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), Article{partyAccount, 0, 2000LL * 10000}), shown.end());
    // and 1,500 by the received cheque.
    EXPECT_NE(std::find(shown.begin(), shown.end(), Article{chequesIn, 1500LL * 10000, 0}), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), Article{partyAccount, 0, 1500LL * 10000}), shown.end());

    // ---- Printing the sale counts one print.
    const auto prints = [&] {
        return year()
            .scalar(uR"sql(SELECT Fo_PrintNU FROM H_FO WHERE NuFO = :N)sql"_s, {{u"N"_s, number.toInt()}})
            .toInt();
    };
    const int before = prints();
    const quint8 output = CoOptions.PrintOutputKind;
    CoOptions.PrintOutputKind = POK_Screen;
    messages.clear();
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    EXPECT_TRUE(sale->PrintFactorReport(1, number)) << messages.join(u" | "_s).toStdString();
    CoOptions.PrintOutputKind = output;
    EXPECT_EQ(prints(), before + 1);
    if (FDM1->Reports->lastPreview)
        delete FDM1->Reports->lastPreview.data();
}

// A sale issued while the company reports to the tax service, against the stand-in middleware: the issue
// says the invoice was sent, the invoice editor's tax tab shows the id the middleware gave it, Alt+S opens
// the status inquiry on its row and F5 asks the middleware, which turns the row green. The sale corrected in
// the editor sends its corrected copy under that id, and the corrected sale cancelled sends its cancellation
// under the draft it is kept as, naming the corrected copy's record.
TEST_F(InvoiceIssueRoad, ASaleSentToTheTaxServiceShowsItsIdAndItsInquiryTurnsGreen)
{
    QStringList messages;
    mainForm = startWithNewCompany(u"فروشگاه مودیان"_s, u"Moadian"_s, u"Moadian_1405"_s, messages);
    ASSERT_NE(mainForm, nullptr);
    auto* guide = qobject_cast<company::TFDataPrimary*>(mainForm->FindMdiForm(u"FDataPrimary"_s));
    ASSERT_NE(guide, nullptr);
    const QString item = makeGoods();
    ASSERT_FALSE(HasFailure());
    // The good and its unit as the tax data pages name them; the company's memory and the middleware.
    year().exec(uR"sql(UPDATE KalaId SET K_TaxCode = '2710000000001', TaxRate = 0, DutyRate = 0)sql"_s);
    year().exec(uR"sql(UPDATE Unit1 SET Tax_UnitID = '164')sql"_s);
    taxpeer::Peer middleware(&year().engine());
    ASSERT_TRUE(middleware.listen());
    engine::Connection& master = FDM0->MDB_Connection->engineConnection();
    master.exec(
        uR"sql(INSERT INTO TaxMemory (uMemID, Co_Id, Mem_Name) VALUES ('MEM-1', :Co, 'فروشگاه'))sql"_s,
        {{u"Co"_s, FDM0->Active_Co_Id}});
    master.exec(uR"sql(UPDATE Co_Options SET TaxSys_ActiveMemID = 'MEM-1', TaxSys_AutoSendAfterInvoice = 1,
                           TaxSys_AutoSendWithAlarm = 0 WHERE Co_Id = :Co)sql"_s,
                {{u"Co"_s, FDM0->Active_Co_Id}});
    master.exec(uR"sql(UPDATE Options SET VexaTaxServiceURL = '127.0.0.1', VexaTaxServicePort = :P)sql"_s,
                {{u"P"_s, QString::number(middleware.port())}});
    FDM0->ReadTaxServiceAddress();
    FDM1->GetDesktopOption();
    ASSERT_TRUE(TaxReportingActive);

    // ---- Two bought in, one sold: the sale goes to the middleware once.
    TFFactor* purchase = openInvoice(*guide, 9, messages);
    ASSERT_NE(purchase, nullptr);
    typeLine(*purchase, item, 2, 900, messages);
    issueConfirmingThePaymentStep(purchase, messages);
    closeInvoice(*purchase);
    messages.clear();
    TFFactor* sale = openInvoice(*guide, 10, messages);
    ASSERT_NE(sale, nullptr);
    const QString number = sale->Edit1->text();
    typeLine(*sale, item, 1, 1500, messages);
    issueConfirmingThePaymentStep(sale, messages);
    EXPECT_TRUE(messages.contains(u"ارسال صورتحساب به سامانه مودیان با موفقیت انجام شد ."_s))
        << messages.join(u" | "_s).toStdString();
    const QList<taxpeer::Request> posted = middleware.posts();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].path, u"SendInVoice/SendOneFoInvoiceToServer"_s);
    EXPECT_EQ(posted[0].value(u"NuFo"_s), number);
    EXPECT_EQ(posted[0].value(u"yearDBName"_s), u"Moadian_1405"_s);
    ASSERT_EQ(middleware.uids.size(), 1);
    const QString uid = middleware.uids[0];
    if (auto* frame = sale->parentWidget())
        frame->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // ---- The editor's tax tab shows the id; Alt+S opens the inquiry on its row.
    messages.clear();
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    auto* editor = qobject_cast<TFEditBill*>(
        OpenInvoiceEditor({InvoiceEditorKind::Sale, number, OpenEditorRule::Refuse, QString()}));
    ASSERT_NE(editor, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_FALSE(editor->Tb_Tax->isHidden());
    EXPECT_EQ(editor->Cx_InvoiceID->text(), uid);
    EXPECT_EQ(editor->Cx_VKind->text(), u"اصلی"_s);
    editor->Cx_InvoiceIDClick(); // Alt+S's and a click's handler
    auto* inquiry = qobject_cast<tax::TFRepInQuery*>(mainForm->FindMdiForm(u"FRepInQuery"_s));
    ASSERT_NE(inquiry, nullptr) << messages.join(u" | "_s).toStdString();
    ASSERT_GE(inquiry->currentRow(), 0);
    EXPECT_EQ(inquiry->MSInQuery->value(inquiry->currentRow(), u"InvoiceUid"_s).toString(), uid);
    const auto background = [&] {
        return inquiry->MSInQuery->index(inquiry->currentRow(), 2).data(Qt::BackgroundRole);
    };
    EXPECT_FALSE(background().isValid());

    // ---- F5 asks the middleware about the waiting row; the row turns green.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(inquiry, &f5);
    EXPECT_TRUE(messages.contains(u"استعلام از سامانه مودیان بدرستی انجام شد "_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(background().value<QColor>(), QColor(217, 253, 230));
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*mainForm, QDir(artefacts).filePath(u"tax-inquiry.png"_s)));
    if (auto* frame = inquiry->parentWidget())
        frame->close();

    // ---- The sale corrected in the editor (Insert, one more unit by its code, Ctrl+S): the corrected copy
    //      goes to the middleware once, naming the id the sale was given.
    messages.clear();
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QApplication::sendEvent(editor->GvKala, &insert);
    ASSERT_GT(editor->TmpNumber, 0) << messages.join(u" | "_s).toStdString();
    editor->cxLookupAnbar->setCurrentIndex(editor->cxLookupAnbar->findData(warehouse));
    editor->cxTextEdit2->setText(item + u"#1"_s);
    ASSERT_TRUE(editor->cxTextEdit2KeyDown(Qt::Key_Return));
    ASSERT_TRUE(editor->SaveEnabled()) << messages.join(u" | "_s).toStdString();
    messages.clear();
    roadtest::pressCtrlS(editor->GvKala, *runner, messages);
    EXPECT_TRUE(messages.contains(u"ارسال صورتحساب به سامانه مودیان با موفقیت انجام شد ."_s))
        << messages.join(u" | "_s).toStdString();
    QList<taxpeer::Request> sent = middleware.posts();
    ASSERT_EQ(sent.size(), 2) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(sent[1].path, u"SendInVoice/SendOneEditedFoInvoiceToServer"_s);
    EXPECT_EQ(sent[1].value(u"NuEditedFO"_s), number);
    EXPECT_EQ(sent[1].value(u"refrenceTaxIDForThisInVoice"_s), uid);
    EXPECT_EQ(sent[1].value(u"yearDBName"_s), u"Moadian_1405"_s);
    EXPECT_EQ(year()
                  .scalar(u"SELECT State FROM TaxSend WHERE Operation = 'E' AND DocNumber = :N"_s,
                          {{u"N"_s, number.toLongLong()}})
                  .toString(),
              u"accepted"_s);
    roadtest::eventsUntil([&] { return mainForm->FindMdiForm(u"FEditBill"_s) == nullptr; });
    if (QWidget* open = mainForm->FindMdiForm(u"FEditBill"_s))
        if (auto* frame = open->parentWidget())
            frame->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(middleware.uids.size(), 2);
    const QString correctedUid = middleware.uids[1];

    // ---- The corrected sale cancelled (Del, Yes): the cancellation goes under the draft it is kept as,
    //      naming the middleware's newest record of the sale, the corrected copy's.
    messages.clear();
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrYes;
    };
    editor = qobject_cast<TFEditBill*>(
        OpenInvoiceEditor({InvoiceEditorKind::Sale, number, OpenEditorRule::Refuse, QString()}));
    ASSERT_NE(editor, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(editor->Cx_InvoiceID->text(), uid); // the tab names the sale's first record
    messages.clear();
    editor->dxButton2Click();
    EXPECT_TRUE(messages.contains(TFEditBill::CancelledText())) << messages.join(u" | "_s).toStdString();
    sent = middleware.posts();
    ASSERT_EQ(sent.size(), 3) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(sent[2].path, u"SendInVoice/SendOneDeletedFoInvoiceToServer"_s);
    EXPECT_EQ(sent[2].value(u"refrenceTaxIDForThisInVoice"_s), correctedUid);
    const QVariant draft = year().scalar(u"SELECT MAX(CopyId) FROM TaxSend WHERE Operation = 'D'"_s);
    EXPECT_EQ(sent[2].value(u"DraftID_DeletedFo"_s), draft.toString());
    EXPECT_EQ(year()
                  .scalar(u"SELECT COUNT(*) FROM H_Draft WHERE Id = :D AND Id_LinkNumberTax IS NOT NULL"_s,
                          {{u"D"_s, draft}})
                  .toInt(),
              1);
    EXPECT_EQ(year().scalar(u"SELECT State FROM TaxSend WHERE Operation = 'D'"_s).toString(), u"accepted"_s);
    EXPECT_EQ(year()
                  .scalar(u"SELECT COUNT(*) FROM H_FO WHERE NuFO = :N"_s, {{u"N"_s, number.toLongLong()}})
                  .toInt(),
              0);
}

// The customer card's road, without a reader: a purchase card issued from the register to party 1000 by
// its typed number, charged with a money receipt, the sale's payment step paid from it, the sale issued:
// the deduction is committed by the receipt the sale issued and the register shows the new balance.
TEST_F(InvoiceIssueRoad, ASalePaidByACustomerCardCommitsItsDeduction)
{
    QStringList messages;
    QString item;
    auto* guide = startWithGoods(u"فروشگاه کارت"_s, u"Kart"_s, u"Kart_1405"_s, messages, item);
    ASSERT_NE(guide, nullptr);
    messages.clear();
    TFFactor* purchase = openInvoice(*guide, 9, messages);
    ASSERT_NE(purchase, nullptr);
    typeLine(*purchase, item, 10, 900, messages);
    issueConfirmingThePaymentStep(purchase, messages);
    closeInvoice(*purchase);
    ASSERT_GT(roadtest::newCashBox(u"1"_s, u"صندوق فروش"_s), 0);

    // The party's card account: what its purchase cards hold.
    const QString cardAcc = u"1001000100009"_s;
    ASSERT_EQ(year()
                  .call(u"New_Acc_Code"_s, {{u"Acc_Code"_s, cardAcc},
                                            {u"Acc_Name"_s, u"کارت خريد 1000"_s},
                                            {u"Can_Child"_s, false},
                                            {u"ReadOnly"_s, false},
                                            {u"L_Bedeh"_s, 0},
                                            {u"L_Bestan"_s, 0}})
                  .output(u"Message"_s)
                  .toInt(),
              0);
    year().exec(u"UPDATE AutoCode SET Acc_GCreditCard = 'HCARD'"_s);
    year().exec(uR"sql(INSERT INTO Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('1000', :A, 'HCARD'))sql"_s,
                {{u"A"_s, cardAcc}});

    // ---- Issued from the register: the main form's action opens it.
    QWidget* registerForm = CreateRegisteredForm(u"TF_VIPOperation"_s, mainForm);
    auto* reg = qobject_cast<cards::TF_VIPOperation*>(registerForm);
    ASSERT_NE(reg, nullptr);
    messages.clear();
    runner->handler = [&](QDialog& d) -> int {
        if (auto* card = qobject_cast<cards::TFGuysCard_NE*>(&d)) {
            card->L_SNCard->setText(u"8800120"_s);
            card->CX_GName->setText(u"1000"_s);
            card->LGCode->setText(u"1000"_s);
            card->Ch_Pass->setChecked(true);
            card->Cx_PassUser->setText(u"4455"_s);
            card->Cx_ConfirmPass->setText(u"4455"_s);
            return card->validate() ? 1 : 2;
        }
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    reg->NewCard();
    ASSERT_EQ(messages.value(0), u"ثبت کارت با موفقيت انجام شد."_s) << messages.join(u" | "_s).toStdString();
    ASSERT_EQ(reg->Grid->rowCount(), 1);

    // ---- Charged from the register's charge dialog with a money receipt of 10,000 into the cash box: the
    // receipt form built on the main form hands its receipt back to the dialog, which issues it.
    reg->Grid->setCurrentCell(0, 0);
    reg->ChargeCredit(false);
    QPointer<cards::TF_VIPOperation_NE> charge = reg->chargeDialog();
    ASSERT_TRUE(charge) << messages.join(u" | "_s).toStdString();
    charge->Cx_Price->setText(u"10000"_s);
    charge->Cx_PassUser->setText(u"4455"_s);
    ASSERT_TRUE(charge->ReceiveMoney()) << messages.join(u" | "_s).toStdString();
    QCoreApplication::processEvents();
    QPointer<TFResidVajh> money = FResidVajh;
    ASSERT_TRUE(money);
    const QString box =
        year().scalar(u"SELECT S_Acc_Code FROM Sandogh WHERE S_Code = '1'"_s).toString().trimmed();
    ASSERT_EQ(
        year()
            .call(u"N_TmpVajh_Record;1"_s, {{u"V_Id"_s, money->TmpVajhID},
                                            {u"V_kind"_s, u"0"_s},
                                            {u"V_Price"_s, QVariant::fromValue(Currency::fromUnits(10000))},
                                            {u"V_Date"_s, QDateTime::currentDateTime()},
                                            {u"V_Desc"_s, u"شارژ"_s},
                                            {u"Se_Acc"_s, cardAcc},
                                            {u"Dt_Acc"_s, box}})
            .returnValue,
        1);
    money->Refresh_Detail();
    money->AssighHeadeTempToForm();
    money->ConfirmClick();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(charge->CX_GetVajh->text(), u"10,000"_s);
    messages.clear();
    ASSERT_TRUE(charge->SaveCharge()) << messages.join(u" | "_s).toStdString();
    EXPECT_GT(
        year()
            .scalar(
                u"SELECT Vajh_Nu FROM GCard_TAction WHERE CardSN = '8800120' AND DVajh_LinkID IS NOT NULL"_s)
            .toLongLong(),
        0);
    charge->close();

    // ---- The sale of three at 1,500, its payment step paid by the card.
    messages.clear();
    TFFactor* sale = openInvoice(*guide, 10, messages);
    ASSERT_NE(sale, nullptr);
    typeLine(*sale, item, 3, 1500, messages);
    ASSERT_EQ(sale->lineCount(), 1) << messages.join(u" | "_s).toStdString();
    bool deducted = false;
    runner->handler = [&](QDialog& d) -> int {
        if (auto* card = qobject_cast<cards::TFFraction_Card*>(&d)) {
            card->Cx_SNCard->setText(u"8800120"_s);
            EXPECT_TRUE(card->IdentifyCard());
            card->Cx_PassUser->setText(u"4455"_s);
            card->Cx_CValue->setText(u"4500"_s);
            deducted = card->DeductFromCard();
            return 1;
        }
        if (auto* step = dynamic_cast<TFGetVajh*>(&d)) {
            step->CardClick();
            step->BtnConfirm->click();
            return step->result();
        }
        messages << roadtest::dialogMessage(d);
        return MrClose;
    };
    QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, u"s"_s);
    QApplication::sendEvent(sale, &ctrlS);
    ASSERT_TRUE(deducted) << messages.join(u" | "_s).toStdString();
    const engine::ResultSet action = year().query(
        uR"sql(SELECT DVajh_LinkID, AftCardValue FROM GCard_TAction WHERE CardSN = '8800120' AND TA_ActionKind = 'F')sql"_s);
    ASSERT_EQ(action.rowCount(), 1);
    EXPECT_FALSE(action.rows[0][0].isNull()) << "the issued receipt commits the deduction";
    EXPECT_EQ(action.rows[0][1].toLongLong(), Currency::fromUnits(5500).raw());
    EXPECT_EQ(year().selectFunction(u"GCardNotCommitRec"_s, {{u"CardID"_s, u"8800120"_s}}).rowCount(), 0);
    reg->RefreshList();
    EXPECT_EQ(reg->Grid->item(0, 2)->text(), u"5,500"_s);
}

} // namespace
