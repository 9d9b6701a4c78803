#pragma once

// The default templates of the stock on a date, its value, the methods compared and the cost list
// ("RepKala_Mojody", "RepKala_Arzesh", "RepKala_Moghaese", "RepKalaCostList"), reading the report's rows as
// the dataset "Kala".

namespace server::tradereports
{

void registerStockValueTemplates();

} // namespace server::tradereports
