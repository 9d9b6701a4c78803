// The print, review and search pages of the shared input dialog: results and keys of each page, the
// invoice print options with their per-user defaults, the cheque layouts of one bank account, and the
// invoice search by party over usp_RepFactor on both engines (the counter-party picker is a fake).

#include "TestWorkstation.h"
#include "support/TestFiles.h"

#include "core/ui/CounterPartyPicker.h"
#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormPrint.h"
#include "core/ui/UShareFormSearch.h"
#include "server/Modules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

using testsupport::kYearDb;

// Collects only message box texts; an empty result means that the page closed without complaint.
QStringList messagesOf(const ScriptedDialogs& dialogs)
{
    QStringList texts;
    for (const testsupport::ShownDialog& shown : dialogs.shown())
        if (shown.className == QLatin1String("TMsgDlgForm"))
            texts += shown.labels;
    return texts;
}

// The event goes straight to the target and is handled before this returns, so neither focus nor
// an event loop is needed.
void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &event);
}

// Shows the form; while it is up, `act` works on it. Answers the form's result.
int showAndDo(TFShareForm& form, ScriptedDialogs& dialogs, std::function<void()> act)
{
    // The handler runs in place of the user. It passes on the result that the action left in the
    // dialog, so an action that closes nothing gives MrNone.
    dialogs.answer([act = std::move(act)](QDialog& d) {
        act();
        return d.result();
    });
    return form.showModal();
}

// For pages that need no database; the only setup is silencing the message sound and restoring it
// afterwards.
class ShareFormPrintPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = installMessageSoundPlayer([](MessageSound) {});
    }
    void TearDown() override { installMessageSoundPlayer(std::move(m_previous)); }

private:
    MessageSoundPlayer m_previous;
};

// Each row pairs a page with one way of leaving it. The same key can mean different things: Ctrl+S
// accepts the invoice page but does nothing on the receipt page, and the insurance page uses
// Ctrl+P.
TEST_F(ShareFormPrintPagesTest, EachPageClosesWithItsResultsAndKeys)
{
    struct Case {
        const char* name;
        std::function<ShareFormPage&(TFShareForm&)> select;
        std::function<void(TFShareForm&, ShareFormPage&)> act;
        int result;
    };
    auto accept = [](TFShareForm&, ShareFormPage& p) { p.acceptButton()->click(); };
    auto cancel = [](TFShareForm&, ShareFormPage& p) { p.cancelButton()->click(); };
    // Shortcuts are sent to the form and not to the page, so these rows also check that the form
    // passes the key on to its selected page.
    auto ctrl = [](int key) {
        return [key](TFShareForm& f, ShareFormPage&) { press(&f, key, Qt::ControlModifier); };
    };
    auto escape = [](TFShareForm& f, ShareFormPage&) { press(&f, Qt::Key_Escape); };
    // The button is looked up by its object name, so renaming it would make this lookup return
    // null.
    auto back = [](TFShareForm&, ShareFormPage& p) { p.findChild<QPushButton*>(u"B_Return"_s)->click(); };
    auto invoice = [](TFShareForm& f) -> ShareFormPage& { return f.selectPage<Tb_FactorPrintOption>(); };
    auto receipt = [](TFShareForm& f) -> ShareFormPage& { return f.selectPage<Tb_ResidPrintFactor>(); };
    auto profit = [](TFShareForm& f) -> ShareFormPage& { return f.selectPage<TB_SodVaZian>(); };
    auto guarantor = [](TFShareForm& f) -> ShareFormPage& { return f.selectPage<TB_Zamen>(); };
    auto insurance = [](TFShareForm& f) -> ShareFormPage& { return f.selectPage<Tb_PayInsurance>(); };
    const Case cases[] = {
        {"invoice accept", invoice, accept, MrShareAccept},
        {"invoice cancel", invoice, cancel, MrShareCancel},
        {"invoice Ctrl+S", invoice, ctrl(Qt::Key_S), MrShareAccept},
        {"receipt accept", receipt, accept, MrShareAccept},
        {"receipt cancel", receipt, cancel, MrShareCancel},
        {"receipt Ctrl+S does nothing", receipt, ctrl(Qt::Key_S), MrNone},
        {"profit return", profit, back, MrShareCancel},
        {"profit Esc", profit, escape, MrShareEscape},
        {"guarantor return", guarantor, back, MrShareCancel},
        {"guarantor Esc", guarantor, escape, MrShareEscape},
        {"insurance pay", insurance, accept, MrShareAccept},
        {"insurance Ctrl+P", insurance, ctrl(Qt::Key_P), MrShareAccept},
        {"insurance cancel", insurance, cancel, MrShareCancel},
    };
    // The form is new for each row, so a result left by the previous row cannot be mistaken for
    // this one's.
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        TFShareForm form;
        ShareFormPage& page = c.select(form);
        EXPECT_EQ(showAndDo(form, dialogs, [&] { c.act(form, page); }), c.result) << c.name;
        EXPECT_TRUE(messagesOf(dialogs).isEmpty()) << c.name;
    }
}

TEST_F(ShareFormPrintPagesTest, InvoicePrintOptionsStartAsTheyShouldAndKeepTheUsersDefaults)
{
    // Lives for the whole test, so both forms below read and write the same stored settings.
    TestWorkstation ws(EngineKind::Sqlite, false); // the per-user settings in a scratch folder
    TFShareForm form;
    auto& page = form.selectPage<Tb_FactorPrintOption>();
    EXPECT_TRUE(page.CHK_PrintHeader->isChecked());
    EXPECT_TRUE(page.CHK_Print_Summery->isChecked());
    EXPECT_EQ(page.printKind(), Tb_FactorPrintOption::PrintInvoice);
    EXPECT_EQ(page.Ed_PrintNu->value(), 1);
    EXPECT_EQ(page.Ed_PrintNu->minimum(), 1);
    EXPECT_EQ(page.Ed_PrintNu->maximum(), 100);
    // The form has not been shown, so isVisible() would be false for any control. isVisibleTo
    // tells whether this box would appear along with the page.
    EXPECT_FALSE(page.CHK_BarcodePrint->isVisibleTo(&page));
    page.loadUserDefaults(); // nothing stored: the defaults stay
    EXPECT_TRUE(page.CHK_PrintHeader->isChecked());

    // These values differ from the starting ones, while the summary box is left checked, so the
    // second form shows that both changed and unchanged options are stored.
    page.CHK_PrintHeader->setChecked(false);
    page.CHK_BarcodePrint->setChecked(true);
    page.setPrintKind(Tb_FactorPrintOption::PrintBoth);
    page.Ed_PrintNu->setValue(4);
    page.storeUserDefaults();
    QVariant kind;
    // Reads the setting directly, because the stored word is what later sessions depend on: "Both"
    // here, "Factor" and "Ghabz" for the other two kinds.
    ReadSubKeySetting(u"DefPrintFactor"_s, SettingKind::Text, kind, u"Print_PKind"_s);
    EXPECT_EQ(kind.toString(), u"Both"_s);

    // A second form starts from the built-in defaults, so its values can only come from the
    // settings.
    TFShareForm again;
    auto& next = again.selectPage<Tb_FactorPrintOption>();
    next.loadUserDefaults();
    EXPECT_FALSE(next.CHK_PrintHeader->isChecked());
    EXPECT_TRUE(next.CHK_Print_Summery->isChecked());
    EXPECT_TRUE(next.CHK_BarcodePrint->isChecked());
    EXPECT_EQ(next.printKind(), Tb_FactorPrintOption::PrintBoth);
    EXPECT_EQ(next.Ed_PrintNu->value(), 4);
    // A stored count of 0 or less shows as 1; each kind's text reads back as its item.
    WriteSubKeySetting(u"DefPrintFactor"_s, SettingKind::Integer, -3, u"Print_PNu"_s);
    // The count of -3 stays stored through both rounds; loading lifts it to 1, the lowest value
    // the field accepts.
    for (auto k : {Tb_FactorPrintOption::PrintInvoice, Tb_FactorPrintOption::PrintNote}) {
        WriteSubKeySetting(u"DefPrintFactor"_s, SettingKind::Text, Tb_FactorPrintOption::printKindText(k),
                           u"Print_PKind"_s);
        next.loadUserDefaults();
        EXPECT_EQ(next.printKind(), k);
    }
    EXPECT_EQ(next.Ed_PrintNu->value(), 1);
    EXPECT_EQ(Tb_FactorPrintOption::printKindText(Tb_FactorPrintOption::PrintNote), u"Ghabz"_s);
    EXPECT_EQ(Tb_FactorPrintOption::printKindText(Tb_FactorPrintOption::PrintInvoice), u"Factor"_s);
}

// ---- Pages over the year database -----------------------------------------------------------------

class ShareFormDataPagesTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    // Registers the server modules before the workstation is made, then opens the year database
    // through which the pages and the tests share their data.
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(1, kYearDb);
    }
    // The fake picker writes into this fixture, so it is withdrawn before the fixture's data goes.
    void TearDown() override
    {
        CounterPartyPickerHook.withdraw();
        y.reset();
        ws.reset();
    }
    void exec(const QString& sql, const engine::Params& p = {}) { y->year->exec(sql, p); }
    void sale(const char* table, const char* number, const char* date, const char* party, qint64 n,
              const QString& acc)
    {
        // Table and column names cannot be bound, so they are put into the text, and the values
        // that can be are bound. The number serves as id, document number, day and price: 5 gives
        // the date 1403/02/05 and the sum 50000. It must stay a single digit, since the day is
        // written as a zero followed by it.
        exec(
            uR"sql(INSERT INTO %1 (%2, %3, %4, %5, SumPrice, SumTakhfif) VALUES (:N, :N, '1403/02/0%6', :A, :S, 0))sql"_s
                .arg(QLatin1String(table), QLatin1String(table == QLatin1String("H_FO") ? "Id_FO" : "Id_KH"),
                     QLatin1String(number), QLatin1String(date), QLatin1String(party))
                .arg(n),
            {{u"N"_s, n}, {u"A"_s, acc}, {u"S"_s, n * 10000}});
    }
    // The picker answers OK with the party's account, or `result` with nothing chosen.
    void pickerAnswers(int result, TSelectedKind kind, const QString& acc = {}, const QString& name = {})
    {
        // The arguments are captured by value because the picker is called long after this
        // function has returned.
        CounterPartyPickerHook.publish(
            [=, this](const CounterPartyPickRequest& r, CounterPartyPickAnswer& a) {
                // Keeps each request, so that a test can check what the page asked for and how
                // often.
                requests.push_back(r);
                a.modalResult = CounterPartyPickResult(result);
                a.Selected_TH.TH_SelectedKind = kind;
                // The account is filled in even for a cancel or an empty choice, so the page has
                // to go by the result and the kind, not by whether an account is present.
                a.Selected_TH.TH_Dem_AccCode = acc;
                a.Selected_TH.TH_Name = name;
            });
    }
    // Lists the first column of the grid, where the page shows the document number, in row order.
    static QStringList numbers(const Tb_SearchFactor& page)
    {
        QStringList out;
        for (int r = 0; r < page.cxGrid->rowCount(); ++r)
            out << page.cxGrid->item(r, 0)->text();
        return out;
    }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    std::vector<CounterPartyPickRequest> requests;
};

// Two layouts belong to account 10010001 and one to another bank, so the list also shows that the
// account is turned into its bank and the layouts are filtered by it.
TEST_P(ShareFormDataPagesTest, ChequePageListsTheLayoutsOfTheBankAccountAndRefusesNone)
{
    exec(uR"sql(INSERT INTO Bank (B_Code, B_Name, B_Acc_Code) VALUES ('1', 'ملي', '10010001'))sql"_s);
    exec(uR"sql(INSERT INTO Bank (B_Code, B_Name, B_Acc_Code) VALUES ('2', 'ملت', '10010002'))sql"_s);
    for (const auto& [bank, name] : {std::pair{"1", "افقي"}, std::pair{"1", "عمودي"}, std::pair{"2", "ديگر"}})
        exec(
            uR"sql(INSERT INTO H_CheqeChap (B_Code, C_Name, C_Length, C_Width) VALUES (:B, :N, 170, 80))sql"_s,
            {{u"B"_s, QString::fromLatin1(bank)}, {u"N"_s, QString::fromUtf8(name)}});
    ScriptedDialogs dialogs;
    TFShareForm form(y->dm1->MSConnection1);
    auto& page = form.selectPage<TB_ChapCheqe>();
    // Set before the form is shown, so that the list is already complete when the handler reads
    // it.
    page.ACC = u"10010001"_s;
    QStringList listed;
    // Prints twice in one showing. The first attempt, without a layout, brings up the message and
    // leaves the form open; the second has layout 1 selected and closes it.
    dialogs.answer([&](QDialog& d) {
        for (int i = 0; i < page.L_Cheqe->count(); ++i)
            listed << page.L_Cheqe->itemText(i);
        press(&form, Qt::Key_P, Qt::ControlModifier); // no layout chosen
        page.L_Cheqe->setCurrentIndex(1);
        page.CheqeDesc->setText(u"بابت اجاره"_s);
        press(&form, Qt::Key_P, Qt::ControlModifier);
        return d.result();
    });
    // Answers the message box that opens while the form's own handler is still running, so it has
    // to be queued second.
    dialogs.answer(MrOk);
    EXPECT_EQ(form.showModal(), MrShareAccept);
    EXPECT_EQ(listed, (QStringList{u"افقي"_s, u"عمودي"_s}));
    EXPECT_EQ(messagesOf(dialogs), QStringList{u"لطفا مدل چاپ چك را انتخاب كنيد"_s});
    // The database assigns the layout's id, so it is looked up by name instead of being written
    // here as a number.
    const qint64 chosen =
        y->year->scalar(uR"sql(SELECT CId FROM H_CheqeChap WHERE C_Name = 'عمودي')sql"_s).toLongLong();
    EXPECT_EQ(page.layoutId().toLongLong(), chosen);
    EXPECT_EQ(page.description(), u"بابت اجاره"_s);
    EXPECT_EQ(page.CheqeDesc->maxLength(), 254);
}

// Invoices 5 and 7 belong to the party and 8 to another one. Number 6 is the same party's counter
// sale, kept in H_Tillery, and must not be listed. The second case repeats the search on H_KH,
// where the party stands on the credit side.
TEST_P(ShareFormDataPagesTest, InvoiceSearchListsThePartysInvoicesOfTheKind)
{
    sale("H_FO", "NuFO", "FO_Date", "Debit_AccCode", 5, u"10020001001"_s);
    sale("H_FO", "NuFO", "FO_Date", "Debit_AccCode", 7, u"10020001001"_s);
    sale("H_FO", "NuFO", "FO_Date", "Debit_AccCode", 8, u"10020001002"_s);
    exec(uR"sql(INSERT INTO H_Tillery (R_ID, R_Nu, R_NuOnDAte, R_Date, R_FDate, Tmp_Id, Debit_AccCode)
        VALUES (1, 6, 1, '2024-05-01 10:00:00', '1403/02/06', 1, '10020001001'))sql"_s);
    sale("H_KH", "NuKH", "KH_Date", "Credit_AccCode", 3, u"20010001001"_s);
    sale("H_KH", "NuKH", "KH_Date", "Credit_AccCode", 4, u"20010001001"_s);

    struct Case {
        ParentFormKind kind;
        QString acc;
        QStringList rows;
    } cases[] = {
        {FFo, u"10020001001"_s, {u"5"_s, u"7"_s}}, // the counter sale 6 left out
        {FKh, u"20010001001"_s, {u"3"_s, u"4"_s}},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        TFShareForm form(y->dm1->MSConnection1);
        // The form's kind is set before the page is selected; it decides which documents the
        // search lists.
        form.PFKind = c.kind;
        auto& page = form.selectPage<Tb_SearchFactor>();
        pickerAnswers(CPR_OK, SK_GuyCode, c.acc, u"علي"_s);
        const int result = showAndDo(form, dialogs, [&] {
            // F2 on the account field opens the picker, and its answer fills the account, the name
            // and the grid in one go.
            press(page.BE_GCode, Qt::Key_F2);
            EXPECT_EQ(page.BE_GCode->text(), c.acc);
            EXPECT_EQ(page.Cx_GName->text(), u"علي"_s);
            EXPECT_EQ(numbers(page), c.rows);
            // The last row is current after loading, so Return without moving takes the highest
            // number listed: 7 in the first case and 4 in the second.
            EXPECT_EQ(page.cxGrid->currentRow(), int(c.rows.size()) - 1); // the last row
            press(page.cxGrid, Qt::Key_Return);
        });
        EXPECT_EQ(result, MrShareAccept);
        EXPECT_EQ(page.selectedNumber().toString(), c.rows.last());
        ASSERT_FALSE(requests.empty());
        // The page asks for persons and companies only, and without narrowing them by party kind.
        EXPECT_EQ(requests.back().TH_ViewKind, THVK_Guys);
        EXPECT_EQ(requests.back().PartyKindFilter, PKF_All);
    }
    // The numbers the stored procedure expects do not follow from the names, so all four are
    // pinned here; swapping two would list another kind of document without any error.
    EXPECT_EQ(Tb_SearchFactor::procedureKind(FFo), 1);
    EXPECT_EQ(Tb_SearchFactor::procedureKind(FKh), 0);
    EXPECT_EQ(Tb_SearchFactor::procedureKind(FBKh), 2);
    EXPECT_EQ(Tb_SearchFactor::procedureKind(FBFo), 3);
}

// A pick that ends without a party does not keep the earlier one: account, name, list and selected
// number are all emptied. A cancel does this silently, while an OK with nothing chosen also shows
// a message.
TEST_P(ShareFormDataPagesTest, ACancelledOrEmptyPickEmptiesThePartyAndTheList)
{
    sale("H_FO", "NuFO", "FO_Date", "Debit_AccCode", 5, u"10020001001"_s);
    struct Case {
        const char* name;
        int result;
        TSelectedKind kind;
        QStringList messages;
    } cases[] = {
        {"cancel", CPR_Cancel, SK_GuyCode, {}},
        {"nothing chosen",
         CPR_OK,
         SK_NonSelected,
         {u"لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد"_s}},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        TFShareForm form(y->dm1->MSConnection1);
        auto& page = form.selectPage<Tb_SearchFactor>();
        // A successful pick comes first, so there is something to clear; otherwise the empty
        // fields below would prove nothing.
        pickerAnswers(CPR_OK, SK_GuyCode, u"10020001001"_s, u"علي"_s);
        page.BE_GCodePropertiesButtonClick();
        ASSERT_EQ(numbers(page), QStringList{u"5"_s}) << c.name;
        pickerAnswers(c.result, c.kind, u"10020001001"_s, u"علي"_s);
        // Only the second case opens a message box, so only that one needs an answer waiting.
        if (!c.messages.isEmpty())
            dialogs.answer(MrOk);
        // The plus key of the number pad opens the picker just as F2 does.
        press(page.BE_GCode, Qt::Key_Plus, Qt::KeypadModifier);
        // One request for the button and one for the key, which shows that the key really reached
        // the picker.
        EXPECT_EQ(requests.size(), 2u) << c.name;
        EXPECT_TRUE(page.BE_GCode->text().isEmpty()) << c.name;
        EXPECT_TRUE(page.Cx_GName->text().isEmpty()) << c.name;
        EXPECT_EQ(page.cxGrid->rowCount(), 0) << c.name;
        EXPECT_TRUE(page.selectedNumber().isNull()) << c.name;
        EXPECT_EQ(messagesOf(dialogs), c.messages) << c.name;
        // The list belongs to the fixture and outlives the round, so it is emptied to let the next
        // case count from zero.
        requests.clear();
        // Nothing to take: accepting keeps the form open.
        EXPECT_EQ(showAndDo(form, dialogs, [&] { page.acceptButton()->click(); }), MrNone) << c.name;
    }
}

OUTLET_ON_FORM_ENGINES(ShareFormDataPagesTest);

} // namespace
