#pragma once

#include "core/report/Report.h"

#include <QString>

namespace reportfixture
{

// Rows "Sales": Category, Item ("Item 1"...), Amount (row number x 10). Categories run in blocks of
// `perCategory` rows: "A", "B", "C"...
inline engine::ResultSet salesTable(int rows, int perCategory = 1000000)
{
    engine::ResultSet table;
    table.columns = {QStringLiteral("Category"), QStringLiteral("Item"), QStringLiteral("Amount")};
    for (int i = 1; i <= rows; ++i)
        table.rows.append({QString(QChar(u'A' + (i - 1) / perCategory)), QStringLiteral("Item %1").arg(i),
                           QVariant::fromValue<qint64>(i * 10)});
    return table;
}

// A page 100 mm high with 10 mm margins (302 units of room): a 40-unit title, 20-unit page header and
// footer, 20-unit master rows: 11 rows fit on the first page and 13 on each later one.
inline QByteArray pagedTemplate()
{
    return R"xml(<report name="Sales list">
  <page name="Page1" width="210" height="100" left="10" top="10" right="10" bottom="10">
    <band kind="ReportTitle" name="Title" height="40">
      <text name="TitleText" left="0" top="0" width="700" height="40" align="center">[ReportTitle]</text>
    </band>
    <band kind="PageHeader" name="Header" height="20">
      <text name="HeaderItem" left="400" top="0" width="300" height="20" bold="true">Item</text>
      <text name="HeaderAmount" left="0" top="0" width="200" height="20" bold="true">Amount</text>
    </band>
    <band kind="MasterData" name="Rows" dataset="Sales" height="20">
      <text name="RowItem" left="400" top="0" width="300" height="20">[Sales."Item"]</text>
      <text name="RowAmount" left="0" top="0" width="200" height="20" format="#,##0">[Sales."Amount"]</text>
    </band>
    <band kind="PageFooter" name="Footer" height="20">
      <text name="PageNumber" left="0" top="0" width="700" height="20" align="center">Page [Page] of [TotalPages]</text>
    </band>
  </page>
</report>)xml";
}

// Groups by Category with a header, a footer holding the group's sum and count, and a summary.
inline QByteArray groupedTemplate()
{
    return R"xml(<report name="Grouped">
  <page name="Page1" width="210" height="297">
    <band kind="GroupHeader" name="ByCategory" height="20" condition="Sales.&quot;Category&quot;">
      <text name="GroupTitle" left="0" top="0" width="700" height="20">Category [Sales."Category"]</text>
    </band>
    <band kind="MasterData" name="Rows" dataset="Sales" height="20">
      <text name="RowItem" left="0" top="0" width="700" height="20">[Sales."Item"]</text>
    </band>
    <band kind="GroupFooter" name="CategoryTotal" height="20">
      <text name="GroupSum" left="0" top="0" width="700" height="20">Sum [Sales."Category"] = [SUM(Sales."Amount")] in [COUNT()]</text>
    </band>
    <band kind="Summary" name="Total" height="20">
      <text name="GrandTotal" left="0" top="0" width="700" height="20" format="#,##0">Total [SUM(Sales."Amount")]</text>
    </band>
  </page>
</report>)xml";
}

} // namespace reportfixture
