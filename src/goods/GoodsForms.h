#pragma once

namespace goods
{

// Registers the goods and warehouse master-data forms with the form registry by their class names:
// TFGroupItem, TFGroupItem_NE, TFSazandeh, TFSazandeh_NE, TFunit, TFKalaProperty, TFAnbarId,
// TFAnbarId_NE, TF_AnbarPart, TF_AnbarPart_NE, TFKala_NE, TFKala (the goods master list), TFChangeGIKala.
// Safe to call more than once.
void registerGoodsForms();

} // namespace goods
