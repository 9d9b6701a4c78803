// The label page of the shared input dialog on both engines: its checks in order with nothing kept or
// queued on a refusal, the label code by the company's code kind, the count following the model, the
// label options kept for the company, and two workstations printing at once each printing their own
// labels. The label report is a fake of the goods folder's hook that records the queue it would print.

#include "TestWorkstation.h"
#include "support/TestFiles.h"

#include "core/ui/UShareForm.h"
#include "core/ui/UShareFormLabel.h"
#include "server/Modules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

using engine::EngineKind;
using testsupport::ScriptedDialogs;
using testsupport::TestWorkstation;

namespace
{

using testsupport::kYearDb;

// The last letter of each code matters: the fixture builds the user code and the technical code
// from it, so this item gets "U-A" and "F-A" and the other one "U-B" and "F-B".
const QString kItem = u"10-023-0000000A"_s;
const QString kOther = u"10-023-0000000B"_s;

class ShareFormLabelTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    // Fills one company, one year and two goods, then puts the fake report in place. The server
    // modules are registered before the workstation is made.
    void SetUp() override
    {
        server::registerServerModules();
        ws = std::make_unique<TestWorkstation>(GetParam());
        coId = ws->addCompany(u"فروشگاه"_s);
        y = ws->connectYear(coId, kYearDb);
        // The stored options start as top off and bottom on, with texts no test types in, so a
        // refused print that saved anything would be noticed.
        y->master->exec(uR"sql(INSERT INTO Co_Options (Co_Id, PLabelUpDesc_Visible, PLabelUpDesc_Text,
                PLabelDownDesc_Visible, PLabelDownDesc_Text) VALUES (:Co, 0, 'old top', 1, 'old bottom'))sql"_s,
                        {{u"Co"_s, coId}});
        y->year->exec(
            uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10', 'لبنيات', '0', 1))sql"_s);
        y->year->exec(
            uR"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10023', 'شير', '10', 2))sql"_s);
        y->year->exec(uR"sql(INSERT INTO Unit1 (U_Code1, Name) VALUES (1, 'عدد'))sql"_s);
        // Each item gets a different value for barcode, user code and technical code, so the
        // printed code tells which column it was taken from.
        for (const auto& [code, barcode] :
             {std::pair{kItem, u"6260000000017"_s}, std::pair{kOther, u"B-2"_s}})
            y->year->exec(uR"sql(
                INSERT INTO KalaId (K_Code, K_Name1, K_GI, U_Code1, K_PrRe, P_Fo2, Barcode, K_CodeUser, K_CodeFani)
                VALUES (:K, :K, '10023', 1, 150000, 140000, :B, :U, :F))sql"_s,
                          {{u"K"_s, code},
                           {u"B"_s, barcode},
                           {u"U"_s, u"U-"_s + code.right(1)},
                           {u"F"_s, u"F-"_s + code.right(1)}});
        // The three-label model goes in first; the tests rely on it being at index 0 of the model
        // list and the single-label one at index 1.
        model(u"سه تايي"_s, 3);
        model(u"تک"_s, 1);
        // Each call stores the print request and a copy of the queue before it runs duringPrint. A
        // nested print started there thus adds a second entry, and the first entry still shows the
        // queue as it was when the first print began.
        LabelReportHook.publish([this](const ShareLabelPrint& p) {
            printed.push_back(p);
            queues.push_back(queued());
            if (duringPrint) {
                auto next = std::move(duringPrint);
                next();
            }
            // As a missing template would: the print ends here, past the queue this fake recorded.
            return false;
        });
    }
    // The hook's function holds a pointer to this fixture, so it is withdrawn before anything it
    // uses is destroyed.
    void TearDown() override
    {
        LabelReportHook.withdraw();
        y.reset();
        ws.reset();
    }

    // perRow goes into L_ColumnNo, the value that the label count on the page follows.
    void model(const QString& name, int perRow)
    {
        y->year->exec(uR"sql(INSERT INTO LabelPrint (L_Name, L_WPage, L_HPage, L_Witdh, L_Height, L_ColumnNo,
                L_ColumnGap) VALUES (:N, 100, 30, 30, 20, :C, 2))sql"_s,
                      {{u"N"_s, name}, {u"C"_s, perRow}});
    }
    // "session:code:barcode:count" of every queued label, in session and row order.
    QStringList queued() const
    {
        // The query has no session filter on purpose: labels left behind by another session must
        // show up too.
        QStringList out;
        for (const auto& r : y->year
                                 ->query(uR"sql(
                SELECT SessionId, L_KCode, L_Barcode, L_Num FROM TmpPrintLabel ORDER BY SessionId, L_Row)sql"_s)
                                 .rows)
            out << u"%1:%2:%3:%4"_s.arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString());
        return out;
    }
    QStringList options() const
    {
        // Flags come back as the texts "0" and "1". A missing company row gives an empty list,
        // which fails the comparison without reading past the end.
        const auto r = y->master->query(uR"sql(SELECT PLabelUpDesc_Visible, PLabelUpDesc_Text,
                PLabelDownDesc_Visible, PLabelDownDesc_Text FROM Co_Options WHERE Co_Id = :Co)sql"_s,
                                        {{u"Co"_s, coId}});
        QStringList out;
        for (const QVariant& v : r.rows.value(0))
            out << v.toString();
        return out;
    }
    // Keeps only the texts of message boxes, so other dialogs shown during a test do not disturb
    // the comparison.
    static QStringList messages(const ScriptedDialogs& dialogs)
    {
        QStringList texts;
        for (const testsupport::ShownDialog& shown : dialogs.shown())
            if (shown.className == QLatin1String("TMsgDlgForm"))
                texts += shown.labels;
        return texts;
    }
    // The queue is keyed by the database session id, so this is the first part of an expected
    // queue entry.
    QString session(TMSConnection& c) const { return QString::number(c.engineConnection().sessionId()); }

    std::unique_ptr<TestWorkstation> ws;
    std::unique_ptr<testsupport::ConnectedYear> y;
    int coId = 0;
    std::vector<ShareLabelPrint> printed;
    std::vector<QStringList> queues;
    std::function<void()> duringPrint;
};

// The first two cases also leave the model unchosen, so getting the description message proves
// that the descriptions are checked before the model.
TEST_P(ShareFormLabelTest, ChecksInOrderAndKeepsOrQueuesNothingOnARefusal)
{
    struct Case {
        const char* name;
        std::function<void(Tb_ChapBarcode&)> set;
        QString message;
    };
    const Case cases[] = {
        {"top description empty",
         [](Tb_ChapBarcode& p) {
             p.Rz_Top->setChecked(true);
             p.Cx_Top->clear();
             p.Rz_Desc->setChecked(true);
             p.C_Model->setCurrentIndex(-1);
         },
         u"توضيح بالاي برچسب را وارد كنيد"_s},
        {"bottom description empty",
         [](Tb_ChapBarcode& p) {
             p.Rz_Top->setChecked(true);
             p.Cx_Top->setText(u"تخفيف"_s);
             p.Rz_Desc->setChecked(true);
             p.cx_Desc->clear();
             p.C_Model->setCurrentIndex(-1);
         },
         u"توضيح پائين برچسب را وارد كنيد"_s},
        {"no model",
         [](Tb_ChapBarcode& p) {
             p.Rz_Desc->setChecked(false);
             p.C_Model->setCurrentIndex(-1);
         },
         u"لطفا مدل صفحه چاپ باركد را انتخاب كنيد"_s},
        {"no count",
         [](Tb_ChapBarcode& p) {
             p.Rz_Desc->setChecked(false);
             p.cx_Num->clear();
         },
         u"تعداد چاپ را وارد كنيد"_s},
    };
    // Every case gets a new form, while the database is shared; this works because a refusal
    // leaves it unchanged.
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        TFShareForm form(y->dm1->MSConnection1);
        auto& page = form.selectPage<Tb_ChapBarcode>();
        page.setGoods(kItem, u"شير"_s);
        page.openModels();
        page.FormShow();
        // The case's changes come after FormShow, which loads the stored options into the controls
        // and would overwrite them.
        c.set(page);
        // The answer has to be waiting before PrintClick, because the message box opens inside
        // that call.
        dialogs.answer(MrOk);
        EXPECT_FALSE(page.PrintClick()) << c.name;
        EXPECT_EQ(messages(dialogs), QStringList{c.message}) << c.name;
        EXPECT_EQ(options(), (QStringList{u"0"_s, u"old top"_s, u"1"_s, u"old bottom"_s})) << c.name;
        EXPECT_TRUE(queued().isEmpty()) << c.name;
        EXPECT_TRUE(printed.empty()) << c.name;
    }
}

// "AC" and "BC" both give the barcode, "UC" the user code and "FC" the technical code. An unknown
// or empty kind gives an empty code, and the label is still queued and sent to the report.
TEST_P(ShareFormLabelTest, PrintsTheCodeOfTheCompanysKindKeepsTheOptionsAndRemovesItsLabels)
{
    const struct {
        const char* kind;
        QString code;
    } kinds[] = {{"AC", u"6260000000017"_s}, {"BC", u"6260000000017"_s}, {"UC", u"U-A"_s},
                 {"FC", u"F-A"_s},           {"XY", QString()},          {"", QString()}};
    for (const auto& k : kinds) {
        ScriptedDialogs dialogs;
        printed.clear();
        queues.clear();
        TFShareForm form(y->dm1->MSConnection1);
        auto& page = form.selectPage<Tb_ChapBarcode>();
        page.WhichKalaCode = QString::fromLatin1(k.kind);
        page.setGoods(kItem, u"شير"_s);
        page.openModels();
        page.FormShow(); // the stored options: top off, bottom "old bottom"
        EXPECT_EQ(page.cx_Desc->text(), u"old bottom"_s);
        EXPECT_FALSE(page.Cx_Top->isEnabled());
        page.Rz_Top->setChecked(true);
        page.Cx_Top->setText(u"حراج"_s);
        // Two is below the model's maximum of three, which shows that the user's count is used and
        // not the model's.
        page.cx_Num->setValue(2);
        page.PrintClick();
        ASSERT_EQ(queues.size(), 1u) << k.kind;
        // For "UC" in session 7, say, the entry would read "7:10-023-0000000A:U-A:2": one queue
        // row that carries the count, not one row per label.
        EXPECT_EQ(queues[0], QStringList{u"%1:%2:%3:2"_s.arg(session(*y->dm1->MSConnection1), kItem, k.code)})
            << k.kind;
        EXPECT_TRUE(printed[0].showTop && printed[0].showBottom && printed[0].showName);
        EXPECT_EQ(printed[0].topText, u"حراج"_s);
        EXPECT_EQ(printed[0].modelRow, page.modelRow().toLongLong());
        // The fake report answered false, yet the labels are gone, so the queue is cleared
        // whatever the report's outcome.
        EXPECT_TRUE(queued().isEmpty()) << k.kind;
        EXPECT_EQ(options(), (QStringList{u"1"_s, u"حراج"_s, u"1"_s, u"old bottom"_s}));
        // The print has just stored the new top text, and the next round expects to start with the
        // top switched off.
        y->master->exec(uR"sql(UPDATE Co_Options SET PLabelUpDesc_Visible = 0, PLabelUpDesc_Text = 'old top'
            WHERE Co_Id = :Co)sql"_s,
                        {{u"Co"_s, coId}});
    }
    EXPECT_EQ(LabelCodeOfKind(u"ZZ"_s, u"b"_s, u"u"_s, u"f"_s), QString());
}

// The count follows the model in both directions: going from three to one lowers the value with
// the maximum, and going back raises the value again instead of leaving it at 1.
TEST_P(ShareFormLabelTest, AModelOfThreeLabelsARowSetsTheCountAndItsMaximum)
{
    TFShareForm form(y->dm1->MSConnection1);
    auto& page = form.selectPage<Tb_ChapBarcode>();
    page.openModels();
    ASSERT_EQ(page.C_Model->count(), 2);
    EXPECT_EQ(page.C_Model->currentText(), u"سه تايي"_s); // the first model is chosen
    EXPECT_EQ(page.cx_Num->value(), 3);
    EXPECT_EQ(page.cx_Num->maximum(), 3);
    page.C_Model->setCurrentIndex(1);
    EXPECT_EQ(page.cx_Num->value(), 1);
    EXPECT_EQ(page.cx_Num->maximum(), 1);
    page.C_Model->setCurrentIndex(0);
    EXPECT_EQ(page.cx_Num->value(), 3);
    EXPECT_EQ(page.cx_Num->maximum(), 3);
}

TEST_P(ShareFormLabelTest, TwoWorkstationsPrintingAtOnceEachPrintTheirOwnLabels)
{
    ScriptedDialogs dialogs;
    // A connection of its own gives the second page another session id on the same year database,
    // which is what separates the two workstations.
    TMSConnection second;
    second.setEngine(&ws->inst->engine());
    second.setDatabase(kYearDb);
    second.connect();
    TFShareForm first(y->dm1->MSConnection1);
    auto& a = first.selectPage<Tb_ChapBarcode>();
    a.setGoods(kItem, u"شير"_s);
    a.openModels();
    TFShareForm other(&second);
    auto& b = other.selectPage<Tb_ChapBarcode>();
    b.setGoods(kOther, u"ماست"_s);
    b.openModels();
    // The single-label model makes this page's count 1, against 3 for the first page.
    b.C_Model->setCurrentIndex(1);
    // The second workstation prints while the first one's labels wait in the queue.
    duringPrint = [&] { b.PrintClick(); };
    a.PrintClick();
    const QString sa = session(*y->dm1->MSConnection1), sb = session(second);
    ASSERT_NE(sa, sb);
    ASSERT_EQ(queues.size(), 2u);
    // Taken before the nested print started, so only the first workstation's labels are in it.
    EXPECT_EQ(queues[0], QStringList{u"%1:%2:6260000000017:3"_s.arg(sa, kItem)});
    QStringList both{u"%1:%2:6260000000017:3"_s.arg(sa, kItem), u"%1:%2:B-2:1"_s.arg(sb, kOther)};
    // queued() sorts by session id and the engine decides which session has the lower one, so the
    // expected order follows the numbers.
    if (sb.toInt() < sa.toInt())
        std::swap(both[0], both[1]);
    // Both sets of labels are in the queue at this point, each under its own session, so neither
    // print removed or replaced the other's rows.
    EXPECT_EQ(queues[1], both);
    EXPECT_TRUE(queued().isEmpty());
}

OUTLET_ON_FORM_ENGINES(ShareFormLabelTest);

} // namespace
