#pragma once

namespace stock
{

// Registers the stock forms with the form registry by their class names (TFModel_NE, TFColor_NE,
// TFKala_Model, TFModel_Color) and publishes the line pickers of models and colours, for document lines
// and for count lines (core/ui/LinePicker.h), and the shortage list (TFLessMojodi, core/ui/ShortageList.h).
// Safe to call more than once.
void registerStockForms();

} // namespace stock
