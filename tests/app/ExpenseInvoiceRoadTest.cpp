// The road of an internal-use expense invoice in the running program, on a company made from the seed chart:
// two goods made by the goods routine and received at a price by the stock service (no form enters the
// receipt here), the goods and summary accounts an issue needs named in the settings; the main form's
// "ثبت فاکتور مصرف کالا" opens the expense form, a warehouse is chosen, two lines are typed by their codes
// and confirmed in the line dialog, Ctrl+S issues them. The message names the invoice and note numbers, the
// stock falls, the invoice prints from its default template to a preview, and the voucher editor shows the
// expense voucher (the new company keeps perpetual inventory, posted line by line).

#include "MoneyRoad.h"
#include "StockRoad.h"
#include "tests/support/GoodsThroughProcedures.h"

#include "accounts/USanad.h"
#include "base/SolarDate.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/report/UReportPrint.h"
#include "core/ui/FormRegistry.h"
#include "documents/UEditFz.h"
#include "documents/U_FZ.h"
#include "server/stock/StockMovement.h"
#include "shell/UMain.h"
#include "stock/USelectKalaToGhabz.h"
#include "tests/support/Pictures.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace
{

class ExpenseInvoiceRoad : public roadtest::ProgramRoad
{
protected:
    ExpenseInvoiceRoad() : ProgramRoad(u"expense-invoice-road"_s) {}

    engine::Connection& year() { return FDM1->MSConnection1->engineConnection(); }

    QString goodsCode(const QString& name) { return roadtest::goodsCodeByName(year(), name); }
    double stock(const QString& item) { return roadtest::stockOf(year(), warehouse, item); }
    // Ten of each good received at its price.
    void receive(const std::vector<std::pair<QString, double>>& goods)
    {
        std::vector<std::tuple<QString, double, double>> lines;
        for (const auto& [item, price] : goods)
            lines.emplace_back(item, 10, price);
        roadtest::receiveAtPrice(year(), warehouse, lines);
    }
    void account(const QString& code, const QString& name)
    {
        EXPECT_EQ(year()
                      .call(u"New_Acc_Code;1"_s, {{u"L_Bedeh"_s, 0},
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
    }

    // A company made from the seed chart with two goods received at a price and the accounts an issue
    // needs named in the settings.
    TMainForm* prepareCompany(QStringList& messages)
    {
        TMainForm* main = startWithNewCompany(u"فروشگاه مصرف"_s, u"Masraf"_s, u"Masraf_1405"_s, messages);
        if (!main) {
            ADD_FAILURE() << "no main form";
            return nullptr;
        }
        for (QWidget* w : main->MdiForms())
            w->close(); // the getting-started guide
        QCoreApplication::processEvents();
        const auto catalogue = testsupport::addGoodsCatalogue(year(), u"لبنيات"_s, u"شير"_s);
        EXPECT_FALSE(catalogue) << catalogue.text();
        warehouse = year().scalar(uR"sql(SELECT MIN(A_Code) FROM AnbarId)sql"_s).toString().trimmed();
        for (const QString& name : {u"شير پرچرب"_s, u"ماست"_s}) {
            const auto good = testsupport::addGood(year(), warehouse, name);
            EXPECT_FALSE(good) << good.text();
        }
        milk = goodsCode(u"شير پرچرب"_s);
        yoghurt = goodsCode(u"ماست"_s);
        receive({{milk, 1000}, {yoghurt, 2500}});
        // The goods account of internal use and the profit-and-loss summary, as the accounting settings name
        // them.
        account(u"50010012"_s, u"مصرف کالا"_s);
        account(u"30010002"_s, u"خلاصه سود و زيان"_s);
        year().exec(u"UPDATE AutoHesab SET Acc_Hesabe_Masraf = '50010012'"_s);
        year().exec(u"UPDATE AutoCode SET AccCodeLAP = '30010002'"_s);
        return HasFailure() ? nullptr : main;
    }

    QString warehouse, milk, yoghurt;
};

TEST_F(ExpenseInvoiceRoad, AnInternalUseInvoiceIssuedWithCtrlSLowersTheStockAndPostsItsVoucher)
{
    QStringList messages;
    TMainForm* main = prepareCompany(messages);
    ASSERT_NE(main, nullptr);

    // ---- The main form's action opens the form of the kind.
    messages.clear();
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    main->action(u"Factor_Masraf"_s)->trigger();
    auto* form = qobject_cast<documents::TF_FZ*>(main->FindMdiForm(u"F_FZ"_s));
    ASSERT_NE(form, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(form->windowTitle(), u"فاکتور مصرف داخلي کالا"_s);
    const QString number = form->Ed_NuFactor->text();
    EXPECT_EQ(number, u"1"_s);
    form->cxLookupAnbar->setCurrentIndex(form->cxLookupAnbar->findData(warehouse));

    // ---- Two lines typed by their codes, each confirmed in the line dialog.
    for (const auto& [item, qty] : {std::pair{milk, 3.0}, {yoghurt, 2.0}}) {
        runner->handler = [&messages, qty](QDialog& d) -> int {
            if (auto* line = qobject_cast<stock::TFSelectKalaToGhabz*>(&d)) {
                line->CxQty->setValue(qty);
                line->ValidateLineDetails();
                return line->result();
            }
            messages << roadtest::dialogMessage(d);
            return MrOk;
        };
        form->Ed_LockUpKala->setText(item);
        form->searchEnter();
    }
    ASSERT_EQ(form->lineCount(), 2) << messages.join(u" | "_s).toStdString();
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"expense-lines.png"_s)));

    // ---- Ctrl+S: the message names the numbers; the stock falls.
    messages.clear();
    roadtest::pressCtrlS(form, *runner, messages);
    ASSERT_EQ(messages.size(), 1) << messages.join(u" | "_s).toStdString();
    const QString success = messages[0];
    EXPECT_TRUE(success.startsWith(u"فاکتور مصرف مورد نظر به درستي صادر شد"_s)) << success.toStdString();
    EXPECT_EQ(success.section(u"شماره فاکتور = "_s, 1).section(u'\r', 0, 0), number);
    const QString note = success.section(u"شماره حواله از انبار  =  "_s, 1).trimmed();
    EXPECT_EQ(
        year().scalar(uR"sql(SELECT Nu_Havaleh FROM H_FZ WHERE Fz_Kind = 1 AND NuFZ = 1)sql"_s).toString(),
        note);
    EXPECT_EQ(stock(milk), 7);
    EXPECT_EQ(stock(yoghurt), 8);
    EXPECT_EQ(form->lineCount(), 0) << "a fresh invoice follows";
    EXPECT_EQ(form->Ed_NuFactor->text(), u"2"_s);

    // ---- The issued invoice prints from the template every company starts with, to a preview.
    messages.clear();
    CoOptions.PrintOutputKind = POK_Screen;
    if (FDM1->Reports->lastPreview)
        delete FDM1->Reports->lastPreview.data();
    EXPECT_TRUE(form->PrintExpenseInvoice(number)) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(FDM1->Reports->lastPreview) << messages.join(u" | "_s).toStdString();
    if (FDM1->Reports->lastPreview)
        delete FDM1->Reports->lastPreview.data();

    // ---- The voucher in the voucher editor: 3 x 1,000 and 2 x 2,500 charged to the kind's expense account.
    const int voucher =
        year()
            .scalar(
                uR"sql(SELECT H.M_Num FROM H_FZ F JOIN HeadS H ON H.A_Num = F.S_A_Num WHERE F.NuFZ = 1)sql"_s)
            .toInt();
    ASSERT_GT(voucher, 0);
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
    std::sort(shown.begin(), shown.end());
    // The new company keeps perpetual inventory line by line: the goods leave each item's own inventory
    // account at what the books valued them, the expense taking the same amounts.
    const auto itemAccount = [this](const QString& item) {
        return year()
            .scalar(uR"sql(SELECT A.Acc_Code FROM KalaAcc A JOIN AutoCode C ON C.Acc_KH = A.P_Code
                WHERE A.K_Code = :K)sql"_s,
                    {{u"K"_s, item}})
            .toString()
            .trimmed();
    };
    std::vector<Article> expected{{u"60010002"_s, 3000LL * 10000, 0},
                                  {u"60010002"_s, 5000LL * 10000, 0},
                                  {itemAccount(milk), 0, 3000LL * 10000},
                                  {itemAccount(yoghurt), 0, 5000LL * 10000}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
}

// The editor of issued invoices from the main form's "مشاهده و اصلاح فاکتور مصرف": an issued number and
// Enter (the outlet edition stops there: it shows and prints only; the full-accounting edition goes on),
// Insert, F4 on a line with a new quantity in the line dialog, Ctrl+S; the message names the voucher, the
// stock moves by the difference and the voucher editor shows the new amount. Opened again, Delete voids the
// invoice: the stock comes back and the voucher stays without the invoice's lines.
TEST_F(ExpenseInvoiceRoad, AnIssuedInvoiceCorrectedInTheEditorAndThenVoided)
{
    QStringList messages;
    TMainForm* main = prepareCompany(messages);
    ASSERT_NE(main, nullptr);
    const auto answerMessages = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return MrOk;
    };
    const auto lineQuantity = [&messages](double qty) {
        return [&messages, qty](QDialog& d) -> int {
            if (auto* line = qobject_cast<stock::TFSelectKalaToGhabz*>(&d)) {
                line->CxQty->setValue(qty);
                line->ValidateLineDetails();
                return line->result();
            }
            messages << roadtest::dialogMessage(d);
            return MrOk;
        };
    };
    const auto press = [](QWidget* target, Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, m);
        QApplication::sendEvent(target, &e);
    };
    // The voucher's articles as the voucher editor shows them: account, debit, credit.
    using Article = std::tuple<QString, qint64, qint64>;
    const auto voucherShown = [&](int voucher) {
        std::vector<Article> shown;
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
        std::sort(shown.begin(), shown.end());
        return shown;
    };

    // ---- An internal-use invoice of 3 milk issued.
    runner->handler = answerMessages;
    main->action(u"Factor_Masraf"_s)->trigger();
    auto* form = qobject_cast<documents::TF_FZ*>(main->FindMdiForm(u"F_FZ"_s));
    ASSERT_NE(form, nullptr) << messages.join(u" | "_s).toStdString();
    form->cxLookupAnbar->setCurrentIndex(form->cxLookupAnbar->findData(warehouse));
    runner->handler = lineQuantity(3);
    form->Ed_LockUpKala->setText(milk);
    form->searchEnter();
    ASSERT_EQ(form->lineCount(), 1) << messages.join(u" | "_s).toStdString();
    roadtest::pressCtrlS(form, *runner, messages);
    ASSERT_EQ(stock(milk), 7) << messages.join(u" | "_s).toStdString();
    form->close();
    QCoreApplication::processEvents();

    // ---- The editor from the main form: the number, Enter.
    messages.clear();
    runner->handler = answerMessages;
    main->action(u"Edit_Factor_Masraf"_s)->trigger();
    auto* editor = qobject_cast<documents::TFEditFz*>(main->FindMdiForm(u"FEditFz"_s));
    ASSERT_NE(editor, nullptr) << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(editor->windowTitle(), u"ويرايش و ابطال فاکتور مصرف کالا"_s);
    editor->EdFzNu->setText(u"1"_s);
    press(editor->EdFzNu, Qt::Key_Return);
    ASSERT_EQ(editor->lineCount(), 1) << messages.join(u" | "_s).toStdString();
    const QString voucherText = editor->Lb_SanadNu->text();
    const int voucher = voucherText.toInt();
    ASSERT_GT(voucher, 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"editor-shown.png"_s)));

    // The outlet edition shows and prints the invoice but neither corrects nor voids it: the road goes on
    // as the full-accounting edition.
    EXPECT_TRUE(editor->BtnPrint->isEnabled());
    EXPECT_FALSE(editor->BtnEslah->isEnabled());
    EXPECT_FALSE(editor->BtnEbtal->isEnabled());
    const QString edition = EditionName;
    EditionName = u"orvantis"_s;
    struct RestoreEdition {
        QString name;
        ~RestoreEdition() { EditionName = name; }
    } restore{edition};
    press(editor->EdFzNu, Qt::Key_Return);
    ASSERT_TRUE(editor->BtnEslah->isEnabled());

    // ---- Insert opens the correction; F4 on the line, a new quantity; Ctrl+S.
    press(editor, Qt::Key_Insert);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(u"هماکنون شما ميتوانيد محتويات   فاکتور مصرف قبلي را تغيير دهيد"_s))
        << messages[0].toStdString();
    ASSERT_GT(editor->TmpFzID, 0);
    messages.clear();
    runner->handler = lineQuantity(5);
    editor->selectLine(0);
    press(editor, Qt::Key_F4);
    EXPECT_EQ(editor->lineValue(0, u"K_Qty1"_s).toDouble(), 5) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(editor->BtnSave->isEnabled());
    roadtest::eventsUntil([] { return false; }, 50);
    EXPECT_TRUE(testsupport::savePicture(*main, QDir(artefacts).filePath(u"editor-correcting.png"_s)));
    messages.clear();
    roadtest::pressCtrlS(editor, *runner, messages);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(u"فاکتور مورد نظر اصلاح شد"_s)) << messages[0].toStdString();
    EXPECT_EQ(roadtest::voucherNamedIn(messages[0]), voucher) << "the voucher keeps its number";
    QCoreApplication::processEvents();
    EXPECT_EQ(main->FindMdiForm(u"FEditFz"_s), nullptr) << "a saved correction closes the editor";
    EXPECT_EQ(stock(milk), 5);
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM Tmp_Correction"_s).toInt(), 0);

    // ---- The voucher editor shows the new amount: 5 x 1,000 charged to the kind's expense account.
    messages.clear();
    const auto itemAccount =
        year()
            .scalar(uR"sql(SELECT A.Acc_Code FROM KalaAcc A JOIN AutoCode C ON C.Acc_KH = A.P_Code
                WHERE A.K_Code = :K)sql"_s,
                    {{u"K"_s, milk}})
            .toString()
            .trimmed();
    std::vector<Article> expected{{u"60010002"_s, 5000LL * 10000, 0}, {itemAccount, 0, 5000LL * 10000}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(voucherShown(voucher), expected);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | "_s).toStdString();

    // ---- Opened again, Delete voids it: the stock comes back, the voucher stays without its lines.
    runner->handler = answerMessages;
    main->action(u"Edit_Factor_Masraf"_s)->trigger();
    editor = qobject_cast<documents::TFEditFz*>(main->FindMdiForm(u"FEditFz"_s));
    ASSERT_NE(editor, nullptr);
    editor->EdFzNu->setText(u"1"_s);
    press(editor->EdFzNu, Qt::Key_Return);
    ASSERT_EQ(editor->lineCount(), 1);
    messages.clear();
    runner->handler = [&messages](QDialog& d) -> int {
        messages << roadtest::dialogMessage(d);
        return messages.size() == 1 ? MrYes : MrOk;
    };
    press(editor, Qt::Key_Delete);
    EXPECT_EQ(messages, (QStringList{u"آيا مطمئن به ابطال فاکتور هزينه هستيد؟"_s,
                                     u"فاکتور مورد نظر به درستي حذف شد"_s}));
    QCoreApplication::processEvents();
    EXPECT_EQ(stock(milk), 10);
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM H_FZ"_s).toInt(), 0);
    messages.clear();
    EXPECT_TRUE(voucherShown(voucher).empty());
    EXPECT_EQ(year().scalar(u"SELECT COUNT(*) FROM HeadS WHERE M_Num = :M"_s, {{u"M"_s, voucher}}).toInt(),
              1);
}

} // namespace
