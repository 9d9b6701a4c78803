// The secondary codes, web-shop details and tax identity of goods: the forms over a fixture year, the
// import of the authority's list into the local store, and the CSV reading beneath it.
#include "GoodsFormFixture.h"

#include "core/data/OptionReaders.h"
#include "core/data/UDM2.h"
#include "core/ui/PickerRows.h"
#include "goods/CsvText.h"
#include "goods/GoodsForms.h"
#include "goods/TaxKalaImport.h"
#include "goods/UKala.h"
#include "goods/UKalaOCode.h"
#include "goods/UKala_NE.h"
#include "goods/UListTaxKala.h"
#include "goods/UkalaWeb_NE.h"
#include "server/goods/KalaPropertyProcedures.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace
{

using namespace goodstest;

// The two items differ on purpose. The first is marked for the web shop; the second is not and has
// a user code. Their barcodes, 6260001 and 6260002, differ in the last digit only, which the code
// filter and the secondary code refusal make use of.
const QString kDetA = u"10-001-00000001"_s;
const QString kDetB = u"10-001-00000002"_s;

// Encodes a real 2 × 2 picture in memory, so the picture columns and boxes get a complete PNG and
// not just a signature. The buffer writes straight into the returned array.
QByteArray pngBytes(QRgb colour)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Keeps two items in the year's database and, for the tests that ask for it, an open local store
// that holds the authority's list. The store is reached through the global FDM2, so a form and the
// test's own queries work on the same rows.
class GoodsDetailsTest : public GoodsFormTest
{
protected:
    void SetUp() override
    {
        GoodsFormTest::SetUp();
        CurrentUserCode = u"5001"_s;
        addItem(kDetA, u"شیر کم چرب"_s, {{u"Barcode"_s, u"6260001"_s}, {u"K_WebView"_s, 1}});
        addItem(kDetB, u"ماست"_s, {{u"Barcode"_s, u"6260002"_s}, {u"K_CodeUser"_s, u"U-2"_s}});
    }
    void TearDown() override
    {
        // The global is cleared before the object it points to is destroyed; the other way round
        // it would dangle for a moment. The base fixture is taken down last.
        FDM2 = nullptr;
        dm2.reset();
        GoodsFormTest::TearDown();
    }

    // Joins the reference and the description of an activity row as "reference|description". In
    // these tests kind 1 is written for an added code and kind 3 for a deleted one. If no row
    // exists the result is an empty string.
    QString activity(int kind)
    {
        return scalar(uR"sql(SELECT Ref_Nu || '|' || Ac_Desc FROM UsersActivity WHERE Ac_Kind = :A)sql"_s,
                      {{u"A"_s, kind}})
            .toString();
    }
    // The local store of the program folder, open.
    QSqlDatabase openStore()
    {
        // The member owns the module until TearDown, so the connection handle returned here stays
        // usable for the whole test. Call this before building a form that reads the list, since
        // the global is set here.
        dm2 = std::make_unique<TFDM2>();
        dm2->OpenLocalStore();
        EXPECT_TRUE(dm2->LocalStoreOpen());
        FDM2 = dm2.get();
        return dm2->FDConnection1();
    }
    // Writes into the test's program folder and returns the full path, which can go straight to
    // the import.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = ws->appFolder + u"/"_s + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // `where` is pasted into the statement as SQL, with a condition that is true for every row as
    // the default. A failed query gives -1, so it cannot be mistaken for an empty table.
    int storeRows(QSqlDatabase store, const QString& where = u"1 = 1"_s)
    {
        QSqlQuery q(store);
        EXPECT_TRUE(q.exec(uR"sql(SELECT COUNT(*) FROM TaxKalaExcel WHERE )sql"_s + where));
        return q.next() ? q.value(0).toInt() : -1;
    }
    QVariant kalaColumn(const QString& column, const QString& code)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the item code
        // is bound.
        return scalar(uR"sql(SELECT %1 FROM KalaId WHERE K_Code = :K)sql"_s.arg(column), {{u"K"_s, code}});
    }

    // Null until openStore is called; tests that do not need the store leave it so.
    std::unique_ptr<TFDM2> dm2;
};

// A file of the authority's layout: a header, then identifier, three other columns, status, percent, one
// more column and the description.
const QByteArray kTaxFile = "شناسه,نوع,واحد,گروه,وضعیت,نرخ,کد,شرح\r\n"
                            "2710000001,a,b,c,مشمول,10,x,\"شير کم چرب, پاستوريزه\"\r\n"
                            "2710000002,a,b,c,معاف,0,x,ماست\r\n"
                            "2710000003,a,b,c,مشمول,9,x,نان\r\n";

// ---- Secondary codes ----

TEST_P(GoodsDetailsTest, SecondaryCodesAreAddedAndDeletedWithTheirActivityRows)
{
    // The item and the page reach the form as dynamic properties, the way a caller that knows only
    // a widget would pass them.
    goods::TFKalaOCode form;
    form.setProperty("KalaCode", kDetA);
    form.setProperty("KalaName", u"شیر کم چرب"_s);
    form.setProperty("Page", u"Tb_New"_s);
    ScriptedDialogs dialogs;

    // An empty box calls nothing.
    dialogs.answer(MrOk);
    form.AddClick();
    EXPECT_EQ(lastText(dialogs), u"کد مورد نظر را وارد نمائيد."_s);

    // Another item's barcode is refused with the barcode text; the box keeps it.
    form.EdNewCode->setText(u"6260002"_s);
    // Each message box takes one scripted answer, so the answer is queued before the click that
    // opens the box.
    dialogs.answer(MrOk);
    form.AddClick();
    EXPECT_EQ(lastText(dialogs), u"کد وارد شده،بعنوان بارکد براي کالايي استفاده شده است."_s);
    EXPECT_EQ(form.EdNewCode->text(), u"6260002"_s);
    EXPECT_EQ(count(u"KalaOCode"_s), 0);

    form.EdNewCode->setText(u"OC-7"_s);
    dialogs.answer(MrOk);
    form.AddClick();
    EXPECT_EQ(lastText(dialogs), u"ايجاد کد کالا بدرستي انجام شد."_s);
    EXPECT_TRUE(form.EdNewCode->text().isEmpty());
    ASSERT_EQ(form.Codes->rowCount(), 1);
    EXPECT_EQ(form.Codes->value(0, u"K_OCode"_s).toString(), u"OC-7"_s);
    // The reference holds the secondary code with the item's code in brackets, so the row still
    // tells which item it was after the code is deleted.
    EXPECT_EQ(activity(1), u"OC-7(10-001-00000001)|کد فرعی"_s);

    // Answering no ends the deletion without a further message, so one answer is enough and the
    // row stays. Yes is followed by a result message, which needs the second answer.
    dialogs.answer(MrNo);
    form.DeleteCode(0);
    EXPECT_EQ(count(u"KalaOCode"_s), 1);
    dialogs.answer(MrYes);
    dialogs.answer(MrOk);
    form.DeleteCode(0);
    EXPECT_EQ(lastText(dialogs), u"حذف بدرستي انجام شد."_s);
    EXPECT_EQ(count(u"KalaOCode"_s), 0);
    EXPECT_EQ(form.Codes->rowCount(), 0);
    EXPECT_EQ(activity(3), u"OC-7(10-001-00000001)|حذف کد فرعی"_s);
}

TEST_P(GoodsDetailsTest, GoodsListOpensTheSecondaryCodesOnEitherPage)
{
    // The forms are registered before the list is asked to open one of them.
    goods::registerGoodsForms();
    // The row has the code SetUp gives to the current user, with no visibility list.
    year->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (5001, 'u', NULL))sql"_s);
    dm0->ThisYearIsActive = true;
    goods::TFKala list;
    // The list lives on the stack. With delete on close left on, closing it would delete an object
    // that was not made with new.
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.FormActivate();
    ASSERT_TRUE(list.locate(kDetA));
    // Both actions open the same form. Adding takes the code of the current row; the list of all
    // codes must come without one even though a row is selected.
    const struct {
        const char* action;
        QString page, caption, code;
    } cases[] = {
        {"NewOCode", u"Tb_New"_s, u"افزودن کد فرعي به کالا"_s, kDetA},
        {"OCodeList", u"Tb_Search"_s, u"ليست کدهاي فرعي"_s, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ScriptedDialogs dialogs;
        dialogs.answer([&c](QDialog& d) {
            // The cast to a reference throws if another kind of dialog was opened, so a wrong form
            // cannot slip through.
            auto& form = dynamic_cast<goods::TFKalaOCode&>(d);
            EXPECT_EQ(form.page(), c.page);
            EXPECT_EQ(form.windowTitle(), c.caption);
            EXPECT_EQ(form.kalaCode(), c.code);
            return 2;
        });
        EXPECT_TRUE(list.runAction(QString::fromLatin1(c.action)));
    }
}

// The filters act as the text changes; no button is clicked. In the last case the name belongs to
// the second item and MILK-2 to the first, so applying both filters together would show 0 rows.
// The expected 1 shows that the code filter stands alone.
TEST_P(GoodsDetailsTest, ListOfEveryCodeFiltersByNameOrByCode)
{
    year->exec(uR"sql(INSERT INTO KalaOCode (K_Code, K_OCode) VALUES (:A, 'MILK-1'), (:A, 'MILK-2'),
                      (:B, 'YOG-1'))sql"_s,
               {{u"A"_s, kDetA}, {u"B"_s, kDetB}});
    goods::TFKalaOCode form;
    form.setProperty("Page", u"Tb_Search"_s);
    EXPECT_EQ(form.page(), u"Tb_Search"_s);
    const struct {
        const char* what;
        QString name, code;
        int shown;
    } cases[] = {
        {"no filter", {}, {}, 3},
        {"a name", u"ماست"_s, {}, 1},
        {"a code pattern, in any case", {}, u"milk"_s, 2},
        {"the code filter replaces the name filter", u"ماست"_s, u"MILK-2"_s, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both boxes are set on each pass, so no text is left over from the case before.
        form.EdNameFilter->setText(c.name);
        form.EdCodeFilter->setText(c.code);
        EXPECT_EQ(form.AllCodes->rowCount(), c.shown);
    }
}

// ---- Web-shop details ----

TEST_P(GoodsDetailsTest, WebDetailsSavedWithEveryPictureRemoved)
{
    // The item starts with a saved description and three pictures, so the test can tell a removed
    // picture from one that was never there.
    year->exec(uR"sql(
        INSERT INTO Kala_WebProp (K_Code, K_WDesc, K_SPic, K_SPic_ImgType, K_MPic, K_MPic_ImgType, K_LPic,
            K_LPic_ImgType)
        VALUES (:K, 'قدیم', :P, 'png', :P, 'png', :P, 'png'))sql"_s,
               {{u"K"_s, kDetA}, {u"P"_s, pngBytes(0xff0000)}});
    ScriptedDialogs dialogs;
    // The dialog is worked from inside its scripted answer, while editKalaWeb is waiting for it:
    // first the loaded values are checked, then they are changed and confirmed.
    dialogs.answer([](QDialog& d) {
        auto& web = dynamic_cast<goods::TFkalaWeb_NE&>(d);
        EXPECT_EQ(web.Cx_Desc->toPlainText(), u"قدیم"_s);
        EXPECT_FALSE(web.Image2->isEmpty());
        web.Cx_Desc->setPlainText(u"   "_s); // spaces are a description
        web.Cx_Rate->setValue(3);
        for (goods::PictureBox* box : {web.Image1, web.Image2, web.Image3})
            box->clear();
        // The result is set to 0 and then left to confirmClick, so the value returned to the
        // caller is the form's own decision.
        web.setResult(0);
        web.confirmClick();
        return web.result();
    });
    dialogs.answer(MrOk);
    goods::editKalaWeb(nullptr, kDetA, u"شیر کم چرب"_s, true, u"FKala"_s);
    EXPECT_EQ(lastText(dialogs), u"ثبت بدرستی انجام شد"_s);
    // The spaces come back unchanged, so the description is not trimmed. The row itself stays,
    // with its three picture columns null.
    EXPECT_EQ(scalar(uR"sql(SELECT K_WDesc FROM Kala_WebProp WHERE K_Code = :K)sql"_s, {{u"K"_s, kDetA}}),
              QVariant(u"   "_s));
    EXPECT_EQ(count(u"Kala_WebProp"_s, u"K_SPic IS NULL AND K_MPic IS NULL AND K_LPic IS NULL"_s), 1);
    // The rating is a column of the item, not of the web details, so it is a separate write.
    EXPECT_EQ(kalaColumn(u"K_WebRate"_s, kDetA).toInt(), 3);
}

TEST_P(GoodsDetailsTest, WebRatingWrittenOnlyWhenTheDetailsAreSaved)
{
    // Another workstation takes the item off the web shop while the dialog is open: the procedure refuses
    // and the rating stays unwritten.
    ScriptedDialogs dialogs;
    dialogs.answer([this](QDialog& d) {
        auto& web = dynamic_cast<goods::TFkalaWeb_NE&>(d);
        web.Cx_Desc->setPlainText(u"شیر تازه"_s);
        web.Cx_Rate->setValue(5);
        web.Image1->setStored(pngBytes(0x00ff00), u"png"_s);
        // The caller was told that the item is on the web shop, and the dialog opened on that
        // basis. Changing the row now means only the check made while saving can notice it.
        year->exec(uR"sql(UPDATE KalaId SET K_WebView = 0 WHERE K_Code = :K)sql"_s, {{u"K"_s, kDetA}});
        web.setResult(0);
        web.confirmClick();
        return web.result();
    });
    dialogs.answer(MrOk);
    goods::editKalaWeb(nullptr, kDetA, u"شیر کم چرب"_s, true, u"FKala"_s);
    EXPECT_EQ(lastText(dialogs), u"ثبت با مشکل واجه شد"_s);
    // The item was added without a rating, so null shows that the second write was not reached.
    EXPECT_TRUE(kalaColumn(u"K_WebRate"_s, kDetA).isNull());
    EXPECT_EQ(count(u"Kala_WebProp"_s), 0);

    // Without a description the dialog stays open.
    goods::TFkalaWeb_NE web;
    ScriptedDialogs refused;
    refused.answer(MrOk);
    // A result still at 0 after the click means the form did not close itself.
    web.setResult(0);
    web.confirmClick();
    EXPECT_EQ(web.result(), 0);
    EXPECT_EQ(lastText(refused), u"شرح کالا را وارد نمائيد."_s);
}

TEST_P(GoodsDetailsTest, WebDetailsOfAnItemNotMarkedForTheWebShopAreRefused)
{
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    // The fourth argument says whether the item is marked for the web shop. A single text in the
    // script also shows that the details dialog was not opened.
    goods::editKalaWeb(nullptr, kDetB, u"ماست"_s, false, u"FKala"_s);
    EXPECT_EQ(texts(dialogs), QStringList{u"اين کالا جهت نمايش در وب سايت غير فعال است."_s});
}

TEST_P(GoodsDetailsTest, TaxReportingFollowsTheCompanyOptionInTheListAndTheEntryDialog)
{
    year->exec(uR"sql(INSERT INTO Users (User_code, User_Name, Vi_Kala) VALUES (5001, 'u', NULL))sql"_s);
    dm0->ThisYearIsActive = true;
    // The list and the dialog are built anew on each pass, after the option has been set, because
    // they take it up while being built or initialised.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        CoOptions.TaxIsActive = on;
        goods::TFKala list;
        EXPECT_EQ(list.TaxReportingOn, on);
        EXPECT_EQ(list.action(u"TaxKala"_s)->isVisible(), on);
        goods::TFKala_NE dialog;
        dialog.FormInit();
        // The tax page is hidden and not removed from the tabs, so its index can still be looked
        // up when the option is off.
        EXPECT_EQ(dialog.Pages->isTabVisible(dialog.Pages->indexOf(dialog.PageTax)), on);
    }
    // The option is global and the loop leaves it on, so it is switched off before going on.
    CoOptions.TaxIsActive = false;
    // The list's web-shop action refuses an item not marked for the web shop.
    CurrentAccess.F_Kala.insert(TypeKalaForm::K_WebOption);
    goods::TFKala list;
    list.setAttribute(Qt::WA_DeleteOnClose, false);
    list.FormActivate();
    ASSERT_TRUE(list.locate(kDetB));
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_TRUE(list.runAction(u"WebOption"_s));
    EXPECT_EQ(texts(dialogs), QStringList{u"اين کالا جهت نمايش در وب سايت غير فعال است."_s});
}

// ---- CSV reading ----

TEST_P(GoodsDetailsTest, CsvTextIsReadInEitherEncodingWithQuotedCells)
{
    // In the first case the literal is split after the mark because a hex escape takes in all hex
    // digits that follow, and the "a" would become part of it. The same case covers a comma inside
    // quotes and doubled quotes, which are read as one.
    const struct {
        const char* what;
        QByteArray bytes;
        goods::CsvEncoding encoding;
        QList<QStringList> rows;
    } cases[] = {
        {"UTF-8 with its mark",
         "\xEF\xBB\xBF"
         "a,\"b,c\"\r\nd,\"e \"\"q\"\"\"\n",
         goods::CsvEncoding::Utf8,
         {{u"a"_s, u"b,c"_s}, {u"d"_s, u"e \"q\""_s}}},
        {"the Windows Persian code page",
         "1,\xD4\xED\xD1,\xE3\xD4\xE3\xE6\xE1\r\n",
         goods::CsvEncoding::Windows1256,
         {{u"1"_s, u"شير"_s, u"مشمول"_s}}},
        {"a quoted line break",
         "x,\"two\r\nlines\"\r\n",
         goods::CsvEncoding::Utf8,
         {{u"x"_s, u"two\r\nlines"_s}}},
        {"semicolons", "a;b;c\n", goods::CsvEncoding::Utf8, {{u"a"_s, u"b"_s, u"c"_s}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        goods::CsvEncoding used{};
        // The three steps depend on each other: the bytes are decoded first, the separator is then
        // found in the text, and the cells are split by it. The encoding chosen is reported back
        // through the second argument.
        const QString text = goods::decodeCsvText(c.bytes, &used);
        EXPECT_EQ(used, c.encoding);
        EXPECT_EQ(goods::parseCsv(text, goods::csvSeparator(text)), c.rows);
    }
}

// ---- The authority's goods list ----

TEST_P(GoodsDetailsTest, ImportOfTheAuthoritysList)
{
    QSqlDatabase store = openStore();
    const QString file = writeFile(u"tax.csv"_s, kTaxFile);
    QByteArray codePage =
        "id,a,b,c,status,rate,x,desc\r\n2710000009,a,b,c,\xE3\xD4\xE3\xE6\xE1,9,x,\xD4\xED\xD1\r\n";
    const QString codePageFile = writeFile(u"tax1256.csv"_s, codePage);

    // The cases run in order on one store, and each builds on the rows left by the one before: 3
    // rows, still 3, then 3 + 1 = 4, and 3 again once the table is emptied first. Moving a case
    // changes the expected counts of those after it. The header is not an error: its first cell is
    // no number, so it is counted in notANumber and skipped.
    const struct {
        const char* what;
        QString path;
        bool replace;
        int added, existing, notANumber, rowsAfter;
    } cases[] = {
        {"the first import skips the header", file, false, 3, 0, 1, 3},
        {"the same file again adds nothing", file, false, 0, 3, 1, 3},
        {"a code-page file adds its row", codePageFile, false, 1, 0, 1, 4},
        {"replacing empties the table first", file, true, 3, 0, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const goods::TaxImportResult r = goods::importTaxKalaFile(store, c.path, c.replace);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.added, c.added);
        EXPECT_EQ(r.existing, c.existing);
        EXPECT_EQ(r.notANumber, c.notANumber);
        EXPECT_EQ(storeRows(store), c.rowsAfter);
        EXPECT_EQ(storeRows(store, uR"sql(ID = 'شناسه')sql"_s), 0);
    }
    // The status word becomes the Taxable flag, and the comma inside the quoted description stays
    // in the text instead of starting a new cell.
    EXPECT_EQ(storeRows(store, uR"sql(ID = '2710000001' AND Taxable = 1 AND Tax = 10
                                      AND "Desc" = 'شير کم چرب, پاستوريزه')sql"_s),
              1);
    EXPECT_EQ(storeRows(store, uR"sql(ID = '2710000002' AND Taxable = 0)sql"_s), 1);

    // The replacing import removed this row, so the file is read once more before its decoded
    // texts are checked.
    goods::importTaxKalaFile(store, codePageFile, false);
    EXPECT_EQ(storeRows(store, uR"sql(ID = '2710000009' AND Taxable = 1 AND "Desc" = 'شير')sql"_s), 1);
}

TEST_P(GoodsDetailsTest, AnUnreadableFileIsReportedAndChangesNothing)
{
    QSqlDatabase store = openStore();
    // Fills the list with three rows, so that there is something to lose.
    goods::importTaxKalaFile(store, writeFile(u"tax.csv"_s, kTaxFile), false);
    goods::TFListTaxKala form;
    // Replacing is switched on because that is the dangerous case: emptying the table before the
    // file is known to be readable would leave 0 rows and not 3.
    form.ActReplace->setChecked(true);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    EXPECT_FALSE(form.importFile(ws->appFolder + u"/missing.csv"_s));
    ASSERT_EQ(texts(dialogs).size(), 1);
    EXPECT_TRUE(texts(dialogs).constFirst().startsWith(u"فایل انتخاب شده خوانده نشد"_s));
    EXPECT_FALSE(texts(dialogs).constFirst().contains(u"با موفقیت"_s));
    EXPECT_EQ(storeRows(store), 3);
}

// The item's tax and duty are added and compared with the row's percent. 9 + 1 equals 10, so the
// split of 9 and 1 is kept; 9 + 0 does not, so the tax becomes 10 and the duty 0. A taxable row
// sets the item's flag, but a row that is not taxable does not take it away. An item that ends up
// without the flag gets no rates, although the row says 10.
TEST_P(GoodsDetailsTest, ChoosingACatalogueRowSetsTheIdentityByTheRates)
{
    QSqlDatabase store = openStore();
    QSqlQuery q(store);
    ASSERT_TRUE(q.exec(uR"sql(
        INSERT INTO TaxKalaExcel (ID, Taxable, Tax, "Desc") VALUES
        ('T10', 1, 10, 'شير ده'), ('N10', 0, 10, 'معاف ده'))sql"_s));
    const struct {
        const char* what;
        int hasTax;
        double tax, duty;
        QString row;
        int hasTaxAfter;
        double taxAfter, dutyAfter;
    } cases[] = {
        {"9 and 0 against 10", 1, 9, 0, u"T10"_s, 1, 10, 0},
        {"9 and 1 against 10", 1, 9, 1, u"T10"_s, 1, 9, 1},
        {"an untaxed item takes the flag of a taxable row", 0, 0, 0, u"T10"_s, 1, 10, 0},
        {"a row not taxable leaves the flag set", 1, 9, 0, u"N10"_s, 1, 10, 0},
        {"a row not taxable gives an untaxed item no rates", 0, 0, 0, u"N10"_s, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rates are written before the form is built, so that it loads the values of this
        // case.
        year->exec(uR"sql(UPDATE KalaId SET HasTax = :H, TaxRate = :T, DutyRate = :D WHERE K_Code = :K)sql"_s,
                   {{u"H"_s, c.hasTax}, {u"T"_s, c.tax}, {u"D"_s, c.duty}, {u"K"_s, kDetA}});
        goods::TFListTaxKala form;
        ASSERT_TRUE(form.locate(kDetA));
        form.ChooseClick(form.GridKala->currentIndex().row());
        // isHidden is used because the form is never shown: isVisible would be false for a panel
        // inside an unshown window whatever its own state.
        EXPECT_FALSE(form.PanelTax->isHidden());
        EXPECT_FALSE(form.GridKala->isEnabled());
        // The search narrows the list to one row, which makes row 0 below the intended one.
        form.EdSearch->setText(c.row == u"T10" ? u"شير"_s : u"معاف"_s);
        ASSERT_EQ(form.taxRowsShown(), 1);
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        EXPECT_TRUE(form.ChooseTaxRow(0));
        EXPECT_EQ(lastText(dialogs), u"انتساب شناسه کالا بدرستی انجام شد ."_s);
        // The identifier is assigned in each case, even where the rates stay as they were.
        EXPECT_EQ(kalaColumn(u"K_TaxCode"_s, kDetA).toString(), c.row);
        EXPECT_EQ(kalaColumn(u"HasTax"_s, kDetA).toInt(), c.hasTaxAfter);
        EXPECT_DOUBLE_EQ(kalaColumn(u"TaxRate"_s, kDetA).toDouble(), c.taxAfter);
        EXPECT_DOUBLE_EQ(kalaColumn(u"DutyRate"_s, kDetA).toDouble(), c.dutyAfter);
        EXPECT_TRUE(form.PanelTax->isHidden());
    }
}

TEST_P(GoodsDetailsTest, TaxListFiltersTheGoodsByGroupMakerCodeAndName)
{
    addMaker(u"12345678"_s, u"لبنیات نمونه"_s);
    // The second item gets the maker and is made inactive at once, so the first case also shows
    // that this list does not leave out inactive items.
    year->exec(uR"sql(UPDATE KalaId SET M_Code = '12345678', Active = 0 WHERE K_Code = :K)sql"_s,
               {{u"K"_s, kDetB}});
    goods::TFListTaxKala form;
    // The part 0001 is found in the barcode 6260001 but not in 6260002, and the item codes end the
    // same way, so exactly one item is left.
    const struct {
        const char* what;
        QString group, maker, code, name;
        int shown;
    } cases[] = {
        {"every item, an inactive one too", {}, {}, {}, {}, 2},
        {"a group", u"10"_s, {}, {}, {}, 2},
        {"a maker", {}, u"12345678"_s, {}, {}, 1},
        {"a barcode's part", {}, {}, u"0001"_s, {}, 1},
        {"a name's part", {}, {}, {}, u"چرب"_s, 1},
        {"a name no item holds", {}, {}, {}, u"قهوه"_s, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The filters are cleared first, so each case starts from the full list. Setting the boxes
        // is followed by FilterClick, which applies them together.
        form.ClearFilterClick();
        form.CxGroup->setCurrentIndex(form.CxGroup->findData(c.group));
        form.CxMaker->setCurrentIndex(form.CxMaker->findData(c.maker));
        form.EdCode->setText(c.code);
        form.EdName->setText(c.name);
        form.FilterClick();
        EXPECT_EQ(form.shownCount(), c.shown);
    }
}

TEST_P(GoodsDetailsTest, TaxListWordSearchWithPlusFindsDescriptionsHoldingBothWords)
{
    QSqlDatabase store = openStore();
    QSqlQuery q(store);
    ASSERT_TRUE(q.exec(uR"sql(
        INSERT INTO TaxKalaExcel (ID, Taxable, Tax, "Desc") VALUES
        ('1', 1, 10, 'شير کم چرب'), ('2', 1, 10, 'چرب و شير'), ('3', 1, 10, 'شير'), ('4', 1, 10, 'کره چرب'))sql"_s));
    goods::TFListTaxKala form;
    ASSERT_TRUE(form.locate(kDetA));
    form.ChooseClick(form.GridKala->currentIndex().row());
    // Three rows hold the first word and three the second, but only rows 1 and 2 hold both, in
    // opposite order. So 2 is expected whichever word is typed first, and a word that no row holds
    // brings the count to 0.
    const struct {
        const char* typed;
        int shown;
    } cases[] = {{"", 4}, {"شير", 3}, {"شير+چرب", 2}, {"چرب+شير", 2}, {"شير+چای", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        form.EdSearch->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(form.taxRowsShown(), c.shown);
    }
}

TEST_P(GoodsDetailsTest, ManualEntryChecksInOrderAndSavesNoRatesWithoutTheFlag)
{
    goods::TFListTaxKala form;
    ASSERT_TRUE(form.locate(kDetB));
    form.ManualClick();
    EXPECT_FALSE(form.PanelManual->isHidden());
    // Each case fills in what the one before lacked, so a single message is expected each time.
    // With the flag on, percents that are all 0 count as missing; with the flag off they are not
    // asked for.
    const struct {
        const char* what;
        QString code, name;
        bool hasTax;
        double tax;
        QString expected;
    } refusals[] = {
        {"no identifier", {}, u"ماست پرچرب"_s, false, 0, u"شناسه مالیاتی کالا را وارد نمایید"_s},
        {"no name", u"2710000002"_s, {}, false, 0, u"نام مالیاتی کالا را وارد نمایید"_s},
        {"the flag without percents", u"2710000002"_s, u"ماست پرچرب"_s, true, 0,
         u"مقدار مالیات و عوارض کالا را وارد نمایید"_s},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        form.EdTaxCode->setText(c.code);
        form.EdTaxName->setText(c.name);
        form.ChHasTax->setChecked(c.hasTax);
        form.EdTaxRate->setValue(c.tax);
        // A new script for each case, so the texts read below belong to this click only.
        ScriptedDialogs dialogs;
        dialogs.answer(MrOk);
        form.ManualChooseClick();
        EXPECT_EQ(texts(dialogs), QStringList{c.expected});
        // The identifier must still be null after each refusal, so nothing is half saved.
        EXPECT_TRUE(kalaColumn(u"K_TaxCode"_s, kDetB).isNull());
    }
    // Percents typed and the flag taken off: the item carries none.
    form.EdTaxCode->setText(u"2710000002"_s);
    form.EdTaxName->setText(u"ماست پرچرب"_s);
    form.ChHasTax->setChecked(true);
    form.EdTaxRate->setValue(9);
    // The 9 is typed while the flag is on and the flag is taken off afterwards. The saved rate
    // must follow the flag as it stands at the click: 0, not the 9 typed earlier.
    form.ChHasTax->setChecked(false);
    ScriptedDialogs dialogs;
    dialogs.answer(MrOk);
    form.ManualChooseClick();
    EXPECT_EQ(lastText(dialogs), u"انتساب شناسه کالا بدرستی انجام شد ."_s);
    EXPECT_EQ(kalaColumn(u"K_TaxName"_s, kDetB).toString(), u"ماست پرچرب"_s);
    EXPECT_EQ(kalaColumn(u"HasTax"_s, kDetB).toInt(), 0);
    EXPECT_DOUBLE_EQ(kalaColumn(u"TaxRate"_s, kDetB).toDouble(), 0);
    EXPECT_TRUE(form.PanelManual->isHidden());
}

} // namespace

// The TEST_P bodies of this suite run only once it is instantiated with parameters.
OUTLET_ON_FORM_ENGINES(GoodsDetailsTest);
