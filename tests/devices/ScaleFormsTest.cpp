// The scale forms on a connected year: a scale made through its dialog after the dialog's checks, another
// scale's name refused on edit, goods put into slots through the slot dialog (offline, and online through a
// fake scale link that takes or refuses the slot), the PLU file written and read back, and the messages of
// an empty list.
#include "core/TestWorkstation.h"

#include "devices/DevicesForms.h"
#include "devices/ScaleLinks.h"
#include "devices/UScale.h"

#include "base/UserNames.h"
#include "core/access/UAccess.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/PickerRows.h"
#include "server/Modules.h"
#include "support/ScriptedModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalRunner;
using testsupport::TestWorkstation;

namespace
{

// Stands in for a scale: it writes down what it was asked to send and returns a set result. Both
// calls share one answer and one list, so a test reads the list to see the exact text and the
// order of the calls.
struct FakeLink : devices::ScaleLink {
    // Returned by both calls. The online test pairs 0 with the success message and 3 with the
    // failure message.
    int answer = 0;
    // One entry per call: M for a message or P for a single slot, then address, port and text
    // parted by blanks. It grows until a test clears it.
    QStringList sent;
    int sendMessage(const QString& address, int port, const QString& text) override
    {
        // Each arg() fills the lowest place marker still left, so address, port and text must
        // follow in this order.
        sent << u"M %1 %2 %3"_s.arg(address).arg(port).arg(text);
        return answer;
    }
    int sendSinglePlu(const QString& address, int port, const QString& pluText) override
    {
        sent << u"P %1 %2 %3"_s.arg(address).arg(port).arg(pluText);
        return answer;
    }
};

// Runs each case once per engine kind given as the parameter, on a workstation and a year built
// afresh in SetUp, so slots and scales of one case do not reach the next.
class ScaleFormsTest : public ::testing::TestWithParam<engine::EngineKind>
{
protected:
    // The server modules are registered before the workstation and its year are made, and the
    // forms before a case asks for one by name. The seed rows go in through y, so the year must be
    // connected by then.
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        y = ws->connectYear(1, u"Shop_1403"_s);
        y->dm1->ConnectFDM1DataSet();
        // The user whose row is inserted at the end of SetUp. The goods picker is limited by that
        // row's Vi_Kala, so the two must carry the same code.
        CurrentUserCode = u"7"_s;
        // Both folders are globals. Pointing them at the workstation's own folders keeps the PLU
        // file written by a case there.
        TempFolder = ws->inst->filePath(u"Program/Tmp/"_s);
        AppFolder = ws->appFolder;
        devices::registerDevicesForms();
        exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name, PointFlag) VALUES (1, 'کيلو', 1))sql"_s);
        exec(uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('10', 'لبنيات', 1))sql"_s);
        // Prices are stored in ten-thousandths of a rial.
        exec(
            uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_PrRe, Point_Flag, K_CodeFani, HasTax)
                    VALUES ('K1', 'پنير, تبريزي', '10', 1, 850000000, 1, '10001', 1))sql"_s);
        // K2 has a barcode and no K_CodeFani, so its slot shows 6260001 as the ItemCode, while K1
        // shows its K_CodeFani 10001. The price 420000000 is 42,000 rials.
        exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_PrRe, Barcode)
                    VALUES ('K2', 'ماست', '10', 1, 420000000, '6260001'))sql"_s);
        // K3 is complete goods that the user's list leaves out. It is there so that a picker
        // showing two rows proves the limit and not just an empty table.
        exec(uR"sql(INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_PrRe, Barcode)
                    VALUES ('K3', 'پنهان', '10', 1, 10000000, '999'))sql"_s);
        // Vi_Kala names K1 and K2, which makes two the expected row count wherever the unfiltered
        // picker is checked.
        exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (7, 'a', 'K1,K2'))sql"_s);
    }
    void TearDown() override
    {
        // The link is shared by the whole process. Without this, a fake set by one case would
        // still answer in the next.
        devices::setScaleLink(nullptr);
        CurrentUserCode.clear();
        // The year was connected by the workstation, so it is released first.
        y.reset();
        ws.reset();
    }
    // The messages shown, without the scale dialog itself.
    static QStringList messages(const ScriptedDialogs& dialogs)
    {
        QStringList out;
        // The scale dialog is known by its address label, spelled with the Arabic kaf. The address
        // messages spell the word with the Persian kaf, so they do not match and stay in the list.
        // Evening out the two letters would drop those messages as well.
        for (const QString& t : TestWorkstation::texts(dialogs))
            if (!t.contains(u"آدرس شبكه"_s))
                out << t;
        return out;
    }
    void exec(const QString& sql) { y->year->exec(sql); }
    // Also used to read a single value such as a Scale_ID. A null result comes back as 0.
    int count(const QString& sql) { return y->year->scalar(sql).toInt(); }

    // The scale dialog's answer: the values typed, then OK (its checks' messages answered in turn).
    static ScriptedModalRunner::Answer typed(const QString& name, const QString& ip, const QString& port)
    {
        // Captures by value, because the answer runs later, inside the click, when the arguments
        // of typed() are gone. The cast is to a reference: if another dialog opens in its place,
        // it throws instead of typing into the wrong form.
        return [=](QDialog& d) {
            auto& dialog = dynamic_cast<devices::TFScale_NE&>(d);
            dialog.Cx_Name->setText(name);
            dialog.Cx_IP->setText(ip);
            dialog.Cx_port->setText(port);
            dialog.Cx_Location->setText(u"لبنيات"_s);
            // A message raised by validate() opens while this answer is still running and takes
            // the next scripted answer. That is why an MrOk is queued after each typed().
            return dialog.validate() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }

    // Declared before y, so that plain member destruction also lets the year go first.
    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
};

TEST_P(ScaleFormsTest, TheDialogsChecksInOrder)
{
    struct Case {
        QString name, ip, port, message;
    } cases[] = {
        {u""_s, u"192.168.001.010"_s, u"5001"_s, u"نام ترازو را وارد نمائيد"_s},
        {u"ترازو"_s, u"192.168.001.010"_s, u""_s, u"پورت اتصال را وارد نمائيد."_s},
        {u"ترازو"_s, u""_s, u"5001"_s, u"آدرس شبکه را وارد نماييد."_s},
        {u"ترازو"_s, u"192.168.001.300"_s, u"5001"_s, u"آدرس شبکه صحيح نمي باشد"_s},
    };
    for (const Case& c : cases) {
        devices::TFScale_NE d;
        d.Cx_Name->setText(c.name);
        d.Cx_IP->setText(c.ip);
        d.Cx_port->setText(c.port);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_FALSE(d.validate());
        // Compared with a list of one entry, so a second message after the first would fail the
        // case too.
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{c.message});
    }
    devices::TFScale_NE d;
    d.Cx_IP->setText(u"19216801"_s);
    // Eight digits typed still give the full width: four groups of three and three dots, 4 * 3 + 3
    // = 15.
    EXPECT_EQ(d.ipText().size(), 15);
}

// One long path in which each block needs the state left by the one before: no scale, two scales,
// a refused rename, two filled slots, then the file. The blocks cannot be reordered or run alone.
TEST_P(ScaleFormsTest, AScaleItsSlotsAndItsFile)
{
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    QWidget* form = CreateRegisteredForm(u"TFSCale"_s, owner.get());
    auto* scales = dynamic_cast<devices::TFSCale*>(form);
    ASSERT_NE(scales, nullptr);
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        // No scale exists yet, so the click must end in the message asking for one.
        scales->WritePluClick(false);
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"در ابتدا بابد ترازو را انتخاب نمایید"_s});
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answer(typed(u"ترازوي يک"_s, u"010.000.001.255"_s, u"5001"_s));
        dialogs.answer(MrOk);
        // Each click uses two answers, the dialog's and the message's, and they must be queued
        // before it because the dialogs run inside the click. The third scale has its own address
        // and port, so the repeated name is what gets it refused.
        scales->NewScaleClick();
        dialogs.answer(typed(u"ترازوي دو"_s, u"192.168.001.010"_s, u"5002"_s));
        dialogs.answer(MrOk);
        scales->NewScaleClick();
        dialogs.answer(typed(u"ترازوي يک"_s, u"192.168.001.011"_s, u"5003"_s));
        dialogs.answer(MrOk);
        scales->NewScaleClick();
        EXPECT_EQ(messages(dialogs),
                  (QStringList{u"ايجاد ترازو بدرستي انجام شد."_s, u"ايجاد ترازو بدرستي انجام شد."_s,
                               u"نام ترازو تکراري مي باشد."_s}));
    }
    // Two rows after three clicks: the refused scale left nothing in the list.
    ASSERT_EQ(scales->MScale->rowCount(), 2);
    scales->GridScale->setCurrentIndex(scales->MScale->index(1, 0));
    {
        // The second scale renamed as the first: refused, nothing changed.
        ScriptedDialogs dialogs;
        // Address and port are the ones the scale already has, so the name is the one change being
        // refused.
        dialogs.answer(typed(u"ترازوي يک"_s, u"192.168.001.010"_s, u"5002"_s));
        dialogs.answer(MrOk);
        scales->EditScaleClick();
        EXPECT_EQ(messages(dialogs), QStringList{u"نام ترازو تکراري مي باشد."_s});
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM Scale WHERE Scale_Name = 'ترازوي دو'"_s), 1);
    }
    scales->GridScale->setCurrentIndex(scales->MScale->index(0, 0));
    {
        // Slots 1 and 2 get the two goods the user may see, offline.
        ScriptedDialogs dialogs;
        dialogs.answer([](QDialog& d) {
            auto& slotDialog = dynamic_cast<devices::TFScale_PluList&>(d);
            EXPECT_EQ(slotDialog.CbScale->currentText(), u"ترازوي يک"_s);
            // Opened once before the loop just to count the goods: K1 and K2, without K3.
            slotDialog.ShowPicker();
            EXPECT_EQ(slotDialog.MGoods->rowCount(), 2);
            for (int slot = 0; slot < 2; ++slot) {
                // The current row of the slot grid is the slot that ChooseGoods fills, so it is
                // set before the goods are picked.
                slotDialog.GridSlots->setCurrentIndex(slotDialog.MSlots->index(slot, 0));
                slotDialog.ShowPicker();
                // Looked up by code, so the case does not depend on how the picker sorts its
                // goods.
                const int goods = slotDialog.MGoods->findRow(u"K_Code"_s, slot == 0 ? u"K1"_s : u"K2"_s);
                slotDialog.GridGoods->setCurrentIndex(slotDialog.MGoods->index(goods, 0));
                slotDialog.ChooseGoods();
            }
            // The dialog closes as rejected and the slots still hold the goods afterwards:
            // ChooseGoods stores each choice at once, not on leaving the dialog.
            return int(QDialog::Rejected);
        });
        scales->AssignClick();
    }
    EXPECT_EQ(scales->MPlu->value(0, u"ItemCode"_s).toString(), u"10001"_s);
    EXPECT_EQ(scales->MPlu->value(1, u"ItemCode"_s).toString(), u"6260001"_s);
    {
        // The slots' grid: a price where goods stand, none for an empty slot; the tax flag as a check mark.
        int price = -1, tax = -1;
        // Columns are found by caption, so moving one does not break the case. A caption that is
        // missing leaves -1, and the assertions below stop before it is used as an index.
        for (int c = 0; c < scales->MPlu->columnCount(); ++c) {
            const QString caption = scales->MPlu->headerData(c, Qt::Horizontal).toString();
            price = caption == u"قيمت"_s ? c : price;
            tax = caption == u"ماليات پذير"_s ? c : tax;
        }
        ASSERT_GE(price, 0);
        ASSERT_GE(tax, 0);
        // Stored as 850000000, divided by 10,000 and grouped: 85,000. Row 2 is the third slot,
        // which nothing filled, and its price must be blank rather than 0.
        EXPECT_EQ(scales->MPlu->index(0, price).data().toString(), u"85,000"_s);
        EXPECT_EQ(scales->MPlu->index(2, price).data().toString(), QString());
        EXPECT_EQ(scales->MPlu->index(0, tax).data().toString(), QString());
        // The tax column carries its state in the check role and no text. The expected state is
        // read from the same row's HasTax value.
        EXPECT_EQ(scales->MPlu->index(0, tax).data(Qt::CheckStateRole).toInt(),
                  scales->MPlu->value(0, u"HasTax"_s).toBool() ? int(Qt::Checked) : int(Qt::Unchecked));
        EXPECT_EQ(scales->MPlu->index(2, tax).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        scales->WritePluClick(false);
        EXPECT_EQ(TestWorkstation::texts(dialogs), QStringList{u"ساخت فایل ترازو به درستی به پایان رسید"_s});
    }
    QFile file(PluFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ToAnsiBytes(u"[IP]\r\n10.0.1.255\r\n[DATA]\r\n"
                                          u"1,10001,پنير، تبريزي,0,85000,0,1,0,0,TRUE,W\r\n"
                                          u"2,0,ماست,6260001,42000,0,0,0,0,TRUE,Q\r\n[END]\r\n"_s));
    // Deleted before its owner goes out of scope. A QObject that is deleted leaves its parent's
    // list of children, so it is not deleted twice.
    delete form;
}

TEST_P(ScaleFormsTest, SearchBoxesClearOnDeleteAndMoveToTheirLists)
{
    // The scale is made through the procedure to skip the dialog; a return value of 1 means it was
    // created.
    ASSERT_EQ(y->year
                  ->call(u"New_Scale;1"_s, {{u"Scale_Name"_s, u"ترازو"_s},
                                            {u"Scale_IP"_s, u"192.168.001.010"_s},
                                            {u"Scale_Port"_s, 5001}})
                  .returnValue,
              1);
    // Delivers the key straight to the widget and returns once it is handled, so the next line can
    // check the outcome. The widget gets it whether or not it has the focus.
    const auto press = [](QWidget* w, Qt::Key key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    // The dialog takes a scale's id. One scale exists here, so the query without a condition finds
    // it.
    devices::TFScale_PluList d(count(u"SELECT Scale_ID FROM Scale"_s));
    d.show();
    d.ShowPicker();
    ASSERT_EQ(d.MGoods->rowCount(), 2);
    EXPECT_EQ(d.focusWidget(), d.EdName);
    d.EdName->setText(u"ماست"_s);
    EXPECT_EQ(d.MGoods->rowCount(), 1);
    // One Delete empties the whole box, not just a character, and the list is back to both goods.
    press(d.EdName, Qt::Key_Delete);
    EXPECT_TRUE(d.EdName->text().isEmpty());
    EXPECT_EQ(d.MGoods->rowCount(), 2);
    // Down in the name box goes on to the code box, in the code box to the goods; Enter to the goods.
    press(d.EdName, Qt::Key_Down);
    EXPECT_EQ(d.focusWidget(), d.EdCode);
    press(d.EdCode, Qt::Key_Down);
    EXPECT_EQ(d.focusWidget(), d.GridGoods);
    // The focus is put back first; otherwise it would already be in the goods grid and the next
    // check would prove nothing.
    d.EdName->setFocus();
    press(d.EdName, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.GridGoods);
    EXPECT_TRUE(d.isVisible()) << "Enter in a search box is not the dialog's default button";
    d.EdCode->setText(u"zzz"_s);
    EXPECT_EQ(d.MGoods->rowCount(), 0);
    press(d.EdCode, Qt::Key_Delete);
    EXPECT_EQ(d.MGoods->rowCount(), 2);

    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    std::unique_ptr<QWidget> form(CreateRegisteredForm(u"TFSCale"_s, owner.get()));
    auto* scales = dynamic_cast<devices::TFSCale*>(form.get());
    ASSERT_NE(scales, nullptr);
    scales->show();
    // A name that no scale has empties the list; Delete must bring the one scale back.
    scales->EdScaleSearch->setText(u"ناموجود"_s);
    EXPECT_EQ(scales->MScale->rowCount(), 0);
    press(scales->EdScaleSearch, Qt::Key_Delete);
    EXPECT_EQ(scales->MScale->rowCount(), 1);
    scales->EdScaleSearch->setFocus();
    press(scales->EdScaleSearch, Qt::Key_Down);
    EXPECT_EQ(scales->focusWidget(), scales->GridScale);
    scales->EdPluSearch->setFocus();
    press(scales->EdPluSearch, Qt::Key_Return);
    EXPECT_EQ(scales->focusWidget(), scales->GridPlu);
}

// Measures the buttons as laid out, with the style and font in use, rather than against fixed
// sizes.
TEST_P(ScaleFormsTest, TheExportButtonKeepsItsCaptionClearOfTheArrow)
{
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    std::unique_ptr<QWidget> form(CreateRegisteredForm(u"TFSCale"_s, owner.get()));
    ASSERT_NE(form, nullptr);
    form->show();
    // Lets the pending layout events run; before that the widths may not be the final ones.
    QCoreApplication::processEvents();
    // Counts the buttons checked. Without it the case would pass if the form had no such button at
    // all.
    int seen = 0;
    for (QToolButton* b : form->findChildren<QToolButton*>()) {
        if (!b->menu() || b->popupMode() != QToolButton::InstantPopup)
            continue;
        ++seen;
        // The arrow is drawn inside the button: the caption needs its width beside it.
        const int arrow = b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, b);
        // With a caption 60 pixels wide and an arrow of 12, the button must be at least 76 wide.
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + arrow + 4)
            << qPrintable(b->text());
    }
    EXPECT_GT(seen, 0);
}

// The same choice is made with no link, with a link that refuses and with one that accepts. The
// slot must be filled in all three; what differs is the message and what the link received.
TEST_P(ScaleFormsTest, OnlineSlotsGoThroughTheLinkOrStayToBeSentLater)
{
    ASSERT_EQ(y->year
                  ->call(u"New_Scale;1"_s, {{u"Scale_Name"_s, u"ترازو"_s},
                                            {u"Scale_IP"_s, u"192.168.001.010"_s},
                                            {u"Scale_Port"_s, 5001}})
                  .returnValue,
              1);
    const int id = count(u"SELECT Scale_ID FROM Scale"_s);
    // Shared between the case and the installed link, so the case can still change the answer and
    // read the list.
    auto link = std::make_shared<FakeLink>();
    struct Case {
        bool linked;
        int answer;
        QString message;
        bool sent;
    } cases[] = {
        {false, 0, devices::NoScaleLinkText(), false},
        {true, 3,
         u"ناتواني در ارسال اطلاعات کالا براي ترازو\r\nلطفاً از ارتباط نر افزار با ترازو مطمئن شويد"_s, false},
        {true, 0, u"ارسال به درستي انجام شد."_s, true},
    };
    for (const Case& c : cases) {
        devices::setScaleLink(c.linked ? link : nullptr);
        link->answer = c.answer;
        link->sent.clear();
        // Empties the slots left by the previous case, so that the count of 1 below speaks for
        // this case's choice.
        y->year->exec(u"UPDATE Scale_PluList SET ItemCode = NULL"_s);
        devices::TFScale_PluList d(id);
        d.ChOffline->setChecked(false);
        d.ShowPicker();
        // No slot is picked here, and the goods go to the first one: the text sent starts with 1.
        d.GridGoods->setCurrentIndex(d.MGoods->index(d.MGoods->findRow(u"K_Code"_s, u"K1"_s), 0));
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        d.ChooseGoods();
        // Line breaks are removed here and from the expected texts, so the comparison does not
        // depend on where a message is broken.
        const QString shown = TestWorkstation::texts(dialogs).join(u' ').remove(u'\r').remove(u'\n');
        EXPECT_TRUE(shown.contains(QString(c.message).remove(u'\r').remove(u'\n'))) << shown.toStdString();
        // Sent or not, the choice is kept in its slot; a failure says so.
        EXPECT_EQ(count(u"SELECT COUNT(ItemCode) FROM Scale_PluList"_s), 1);
        EXPECT_EQ(
            shown.contains(QString(devices::TFScale_PluList::SlotKeptText()).remove(u'\r').remove(u'\n')),
            !c.sent)
            << shown.toStdString();
        // A refused slot was still handed to the link, so cases 3 and 0 expect the same entry.
        // Unlike the file, the online text keeps the comma in the name, and the address goes out
        // with its zeros.
        if (c.linked)
            EXPECT_EQ(link->sent, QStringList{u"P 192.168.001.010 5001 1|10001|پنير, تبريزي|0|85000|1"_s});
    }
}

// A TEST_P case runs only for parameter values given to its suite; this line supplies the engine
// kinds.
OUTLET_ON_FORM_ENGINES(ScaleFormsTest);

} // namespace
