// The books' shipped templates: each loads, runs over the dataset its form binds and holds the text
// objects its form fills.
#include "core/report/Report.h"
#include "core/report/ReportTemplate.h"
#include "finreports/PartyListTools.h"
#include "server/core/DefaultTemplates.h"
#include "server/finreports/FinreportsServer.h"

#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

// Only the stored design is read here; nothing is bound or prepared. The object names differ in
// spelling from template to template (AzDate, AzDAte, azdate) and are looked up exactly as written
// in the table, so a name must not be tidied on one side alone.
TEST(BookTemplates, EachLoadsWithItsDatasetAndTextObjects)
{
    // Runs at the start of each test in this file, before the template list is read, so no test
    // depends on another having run first. Repeated calls in one process therefore have to stay
    // harmless.
    server::finreports::registerFinreportsServer();
    const struct {
        QString file;
        QString dataSet;
        QStringList objects;
    } cases[] = {
        {u"Rep_Goroh"_s, u"Goroh"_s, {u"AzDate"_s, u"TaDate"_s, u"GHName"_s, u"GHCode"_s}},
        {u"Rep_Koll"_s, u"KOL"_s, {u"AzDate"_s, u"TaDate"_s, u"KName"_s, u"KCode"_s}},
        {u"Rep_Moien"_s, u"Moien"_s, {u"AzDAte"_s, u"TaDate"_s, u"MName"_s, u"MCode"_s}},
        {u"Rep_Tafzil"_s, u"Tafzil"_s, {u"AzDate"_s, u"TaDate"_s, u"TName"_s, u"TCode"_s}},
        {u"RepRozname"_s, u"Factor"_s, {u"AzDate"_s, u"TaDate"_s}},
        {u"RepTarazJ"_s, u"FrxTaraz"_s, {u"STash"_s}},
        {u"RepTarazS"_s, u"Taraz"_s, {u"azdate"_s, u"TAdate"_s}},
        {u"Bill_Guy"_s, u"Karkard"_s, {u"Azdate"_s, u"TAdate"_s}},
        {u"TilleryBill_Guy"_s, u"Karkard"_s, {u"Azdate"_s, u"TAdate"_s}},
        {u"Bill_Guy_Detail"_s, u"Karkard"_s, {u"Azdate"_s, u"TAdate"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Stays empty when no template has the name, which the assertion below turns into a
        // failure. The loop does not stop at a match, so of two entries with one name the last
        // would count, while shippedTemplate returns the first.
        QByteArray xml;
        for (const auto& t : server::core::defaultTemplates())
            if (t.fileName == c.file)
                xml = t.data;
        ASSERT_FALSE(xml.isEmpty());
        report::ReportTemplate design = report::ReportTemplate::fromXml(xml);
        report::Band* data = design.findBand(u"MasterData1"_s);
        // Guards the dereference below. An ASSERT leaves the whole test, so the cases after a
        // failing one are not run.
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->dataSet, c.dataSet);
        // EXPECT rather than ASSERT, so one run lists all the missing objects of a template.
        for (const QString& object : c.objects)
            EXPECT_NE(design.findObject(object), nullptr) << object.toStdString();
        // The underscore matters: Rep_Goroh, Rep_Koll, Rep_Moien and Rep_Tafzil take this check,
        // while RepRozname, RepTarazJ and RepTarazS do not start with "Rep_" and pass it by.
        if (c.file.startsWith(u"Rep_"_s))
            EXPECT_TRUE(xml.contains("[BED_GHABL]") && xml.contains("[BES_GHABL]"));
    }
}

// Besides text objects this table names bracketed variables, which are looked for in the
// template's text and not as objects. CheqeReturn has an empty object list, so only its band and
// variables are checked.
TEST(BookTemplates, TheMoneyListsTemplatesLoadWithTheDatasetTheirFormsBind)
{
    server::finreports::registerFinreportsServer();
    const struct {
        QString file, dataSet;
        QStringList objects, variables;
    } cases[] = {
        {u"RepNPayGhest"_s, u"Aghsat"_s, {u"MAzDate"_s, u"MTaDate"_s}, {u"[Filterstr]"_s}},
        {u"CheqeReturn"_s, u"Cheqe"_s, {}, {u"[AzDate]"_s, u"[G_Name]"_s}},
        {u"Rep_Vajh"_s, u"Vajh"_s, {u"azDate"_s, u"TaDate"_s}, {u"[PartyName]"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        QByteArray xml;
        for (const auto& t : server::core::defaultTemplates())
            if (t.fileName == c.file)
                xml = t.data;
        ASSERT_FALSE(xml.isEmpty());
        report::ReportTemplate design = report::ReportTemplate::fromXml(xml);
        report::Band* data = design.findBand(u"MasterData1"_s);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->dataSet, c.dataSet);
        for (const QString& object : c.objects)
            EXPECT_NE(design.findObject(object), nullptr) << object.toStdString();
        // Finds the expression anywhere in the decoded XML: it shows that the template uses the
        // variable, not which object prints it.
        for (const QString& variable : c.variables)
            EXPECT_TRUE(QString::fromUtf8(xml).contains(variable)) << variable.toStdString();
    }
}

// Gives the bytes of the first template with this file name, or an empty array when there is none,
// so a wrong name has to be caught by the caller's own check.
QByteArray shippedTemplate(const QString& file)
{
    for (const auto& t : server::core::defaultTemplates())
        if (t.fileName == file)
            return t.data;
    return {};
}

TEST(BookTemplates, ThePartyListsTemplatesPrepareOverTheRowsTheirFormsBind)
{
    server::finreports::registerFinreportsServer();
    engine::ResultSet list;
    list.columns = {u"G_Code"_s, u"G_Name"_s, u"mandeh"_s, u"Tel"_s,
                    u"mobile"_s, u"Addr"_s,   u"NOTE"_s,   u"View1Select"_s};
    // Money is held in ten-thousandths: 750'0000 is the integer 7,500,000 and prints as 750. The
    // null NOTE shows that an empty cell does not stop the page.
    list.rows = {{u"10"_s, u"علي"_s, 750'0000LL, u"021"_s, u"0912"_s, u"تهران"_s, QVariant(), false}};
    engine::ResultSet credit;
    credit.columns = {u"Guy_Code"_s,    u"G_Name"_s, u"mandeh"_s, u"Credit"_s, u"InFlowCheqe"_s,
                      u"ExistsCheqe"_s, u"Addr"_s,   u"mobile"_s, u"Tel"_s,    u"Note"_s};
    credit.rows = {{u"10"_s, u"علي"_s, 750'0000LL, 500'0000LL, 0LL, 100'0000LL, QVariant(), QVariant(),
                    QVariant(), QVariant()}};
    engine::ResultSet detailed;
    detailed.columns = {u"Guy_Code"_s,  u"Acc_Code"_s, u"Acc_Name"_s, u"P_Name"_s,  u"SumBedeh"_s,
                        u"SumBestan"_s, u"G_Name"_s,   u"Mande"_s,    u"Tashkhis"_s};
    detailed.rows = {{u"10"_s, u"1001000100001"_s, u"علي"_s, u"بدهکاران"_s, 750'0000LL, 0LL, u"علي"_s,
                      750'0000LL, u"بد"_s}};
    // The same row with columns 7 and 8, Mande and Tashkhis, emptied. The 750 expected of
    // bed&bes_kol can then only come from SumBedeh.
    engine::ResultSet summary = detailed;
    summary.rows[0][7] = QVariant();
    summary.rows[0][8] = QVariant();
    engine::ResultSet last;
    last.columns = {u"Guy_Code"_s, u"G_Name"_s, u"mandeh"_s, u"tash"_s, u"L_ActDate"_s,
                    u"Tel"_s,      u"Addr"_s,   u"mobile"_s, u"Note"_s};
    last.rows = {{u"10"_s, u"علي"_s, 750'0000LL, u"بد"_s, u"1404/01/12"_s, QVariant(), QVariant(), QVariant(),
                  QVariant()}};
    const struct {
        QString file, dataSet;
        engine::ResultSet rows;
        QStringList money;
        QString expected; // a text the page must show
    } cases[] = {
        {u"RepList"_s, u"MS_ListKind"_s, list, {u"mandeh"_s}, u"750"_s},
        {u"CH_List"_s, u"MS_ListKind"_s, finreports::chartRows(list, u"mandeh"_s), {u"mandeh"_s}, u"علي"_s},
        {u"RepGuyCredit"_s,
         u"Report"_s,
         credit,
         {u"mandeh"_s, u"Credit"_s, u"InFlowCheqe"_s, u"ExistsCheqe"_s},
         u"500"_s},
        {u"bed&bes_details"_s, u"Report"_s, detailed, {u"SumBedeh"_s, u"SumBestan"_s, u"Mande"_s}, u"بد"_s},
        {u"bed&bes_kol"_s, u"Report"_s, summary, {u"SumBedeh"_s, u"SumBestan"_s, u"Mande"_s}, u"750"_s},
        {u"RepLastBill"_s, u"MS_ListKind"_s, last, {u"mandeh"_s}, u"1404/01/12"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QByteArray xml = shippedTemplate(c.file);
        ASSERT_FALSE(xml.isEmpty());
        // A new report for each case, so a dataset bound for one template cannot serve the next.
        // The order is load, bind, prepare: the pages are built from what is bound by then.
        report::Report rep;
        rep.loadFromXml(xml);
        rep.bindTable(c.dataSet, c.rows, c.money);
        ASSERT_NO_THROW(rep.prepare());
        ASSERT_GE(rep.prepared().pageCount(), 1);
        EXPECT_TRUE(rep.prepared().pages[0].containsText(c.expected));
    }
}

// The journal's names carry blanks ("k" ten on each side, "e" four a level before): the account cell prints
// them on one line, the blanks kept and the row as high as any other, whatever the name's width.
TEST(BookTemplates, TheJournalPrintsEachAccountNameOnOneLine)
{
    server::finreports::registerFinreportsServer();
    const QByteArray xml = shippedTemplate(u"RepRozname"_s);
    ASSERT_FALSE(xml.isEmpty());
    report::ReportTemplate design = report::ReportTemplate::fromXml(xml);
    // This separately parsed design supplies the font and the size to measure against; the report
    // below loads its own copy from the same XML.
    const report::ReportObject* cell = design.findObject(u"AccName"_s);
    ASSERT_NE(cell, nullptr);
    const QString padded = QString(10, u' ') + u"بانک ملت شعبه مرکزي خيابان آزادي"_s + QString(10, u' ');
    // Eight blanks are the indent of two levels at four each. Unlike the padded name, this one has
    // none at its end.
    const QString indented = QString(8, u' ') + u"حساب جاري بانک ملت شعبه مرکزي تهران، خيابان آزادي"_s;
    // The case shows the fault only where the names do not fit their cell.
    QImage device(1, 1, QImage::Format_RGB32);
    // Sets the device to the report's own units, so text widths compare directly with the cell's
    // rectangle. An inch is 0.0254 m: 96 units to the inch, for example, would give 96 / 0.0254,
    // rounded to 3780 dots per metre.
    device.setDotsPerMeterX(qRound(report::UnitsPerInch / 0.0254));
    device.setDotsPerMeterY(qRound(report::UnitsPerInch / 0.0254));
    const QFontMetricsF metrics(cell->font, &device);
    const double room = cell->rect.width() - 4;
    ASSERT_GT(metrics.horizontalAdvance(padded), room);
    ASSERT_GT(metrics.horizontalAdvance(indented), room);

    engine::ResultSet rows;
    rows.columns = {u"M_Num"_s, u"User_Date"_s, u"Acc_Code"_s, u"Acc_Name"_s,
                    u"Note"_s,  u"Bedeh"_s,     u"Bestan"_s};
    rows.rows = {{1, u"1403/01/05"_s, u"1001"_s, padded, u"نقل از سند شماره 1"_s, 750'0000LL, 0LL},
                 {1, u"1403/01/05"_s, u"10010001"_s, indented, u"نقل از سند شماره 1"_s, 0LL, 750'0000LL}};
    report::Report rep;
    rep.loadFromXml(xml);
    rep.bindTable(u"Factor"_s, rows, {u"Bedeh"_s, u"Bestan"_s});
    ASSERT_NO_THROW(rep.prepare());
    ASSERT_GE(rep.prepared().pageCount(), 1);
    QStringList printed;
    // Debit is checked along with AccName because a wrapped name could stretch its neighbours in
    // the row as well as its own cell.
    for (const report::PreparedObject& o : rep.prepared().pages[0].objects) {
        if (o.name != u"AccName"_s && o.name != u"Debit"_s)
            continue;
        EXPECT_DOUBLE_EQ(o.rect.height(), cell->rect.height()) << o.name.toStdString();
        if (o.name == u"AccName"_s) {
            EXPECT_FALSE(o.wordWrap);
            printed << o.text;
        }
    }
    // Compares whole strings in row order, so a trimmed blank, a missing row or a row printed
    // twice fails here.
    EXPECT_EQ(printed, (QStringList{padded, indented}));
}

// The balances are 800 and 200, so the second bar has to be 200 / 800, a quarter, of the first.
TEST(BookTemplates, TheListChartDrawsEachBalanceAsABarOfTheLargest)
{
    server::finreports::registerFinreportsServer();
    engine::ResultSet list;
    list.columns = {u"G_Code"_s, u"G_Name"_s, u"mandeh"_s};
    list.rows = {{u"10"_s, u"علي"_s, 800'0000LL}, {u"11"_s, u"رضا"_s, 200'0000LL}};
    report::Report rep;
    rep.loadFromXml(shippedTemplate(u"CH_List"_s));
    rep.bindTable(u"MS_ListKind"_s, finreports::chartRows(list, u"mandeh"_s), {u"mandeh"_s});
    rep.prepare();
    // Collects the widths of the page's shapes in the order they were prepared, which makes
    // bars[0] the first row's. The count is asserted before either is indexed.
    QVector<double> bars;
    for (const auto& o : rep.prepared().pages[0].objects)
        if (o.kind == report::ObjectKind::Shape)
            bars << o.rect.width();
    ASSERT_EQ(bars.size(), 2);
    EXPECT_NEAR(bars[1], bars[0] / 4, 0.01);
    // The ratio alone would also hold for two bars of no width, so the largest must have a real
    // length too.
    EXPECT_GT(bars[0], 400);
}

} // namespace
