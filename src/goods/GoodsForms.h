#pragma once

namespace goods
{

// Registers the goods and warehouse master-data forms with the form registry by their class names:
// TFGroupItem, TFGroupItem_NE, TFSazandeh, TFSazandeh_NE, TFunit, TFKalaProperty, TFAnbarId,
// TFAnbarId_NE, TF_AnbarPart, TF_AnbarPart_NE. Safe to call more than once.
void registerGoodsForms();

} // namespace goods
