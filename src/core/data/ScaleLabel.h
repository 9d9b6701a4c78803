#pragma once

// A scanned text read by the scale's item barcode layout (Options_BAB as TFDM2 holds it). Pure: the
// invoice form and the counter sale call it on the text and the layout they hold.

#include "base/Currency.h"
#include "core/data/UDM2.h"

#include <QString>

#include <optional>

// The layout the workstation read (TFDM2's), or the empty layout (nothing is a label) without one.
ScaleBarcodeLayout CurrentScaleLayout();

// The text (trimmed) is a scale label: reading is on, the prefix matches (or is "255") and the length is
// the label's.
bool IsScaleLabel(const ScaleBarcodeLayout& layout, const QString& text);
// The item's technical code inside the label: BAB_KCodeLen characters from BAB_KCodeSP (1-based).
QString ExtractScaleKalaCode(const ScaleBarcodeLayout& layout, const QString& text);

struct ScaleLabelValues {
    bool hasWeight = false;        // BAB_WeightLen: the label carries a weight (else each scan is 1)
    double weight = 1;             // the weight read (1 when its text is empty)
    std::optional<Currency> price; // in rials; none when the label carries no price
    Currency discount, tax;
};
// The label's weight, price, discount and tax; none when a field the layout names is not a number.
std::optional<ScaleLabelValues> ReadScaleLabel(const ScaleBarcodeLayout& layout, const QString& text);
