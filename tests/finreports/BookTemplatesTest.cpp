// The books' shipped templates: each loads, runs over the dataset its form binds and holds the text
// objects its form fills.
#include "core/report/ReportTemplate.h"
#include "server/core/DefaultTemplates.h"
#include "server/finreports/FinreportsServer.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace
{

TEST(BookTemplates, EachLoadsWithItsDatasetAndTextObjects)
{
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
        if (c.file.startsWith(u"Rep_"_s))
            EXPECT_TRUE(xml.contains("[BED_GHABL]") && xml.contains("[BES_GHABL]"));
    }
}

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
        for (const QString& variable : c.variables)
            EXPECT_TRUE(QString::fromUtf8(xml).contains(variable)) << variable.toStdString();
    }
}

} // namespace
