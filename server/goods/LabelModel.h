#pragma once

#include <QString>

namespace server::goods
{

// A label-sheet page model: the geometry of a sheet or roll of labels and the fonts printed on a label.
// Lengths are millimetres; a page height of -1 is a roll as tall as its rows.
struct LabelModel {
    QString name;
    double pageWidth = 0;
    double pageHeight = 0;
    double labelWidth = 0;
    double labelHeight = 0;
    double top = 0;  // first label from the top of the page
    double left = 0; // first label from the left of the page
    double perRow = 0;
    double columnGap = 0;
    double rowGap = 0;
    QString topFont;
    int topSize = 0;
    QString bottomFont;
    int bottomSize = 0;
    QString nameFont;
    int nameSize = 0;

    static constexpr double RollHeight = -1;
    bool isRoll() const { return pageHeight == RollHeight; }
    // The model as stored: every length and count rounded to whole millimetres (37.5 is 38).
    LabelModel rounded() const;
};

// The checks a model passes before it is stored, in the order they are made; the first that fails is
// the one reported.
enum class LabelModelCheck {
    Valid,
    NoName,
    NoPageWidth,
    NoPageHeight, // neither above 0 nor the roll's -1
    NoPerRow,
    NegativeRowGap,
    NoColumnGap, // a column gap of 0 is refused, a row gap of 0 is not
    NoLabelWidth,
    NoLabelHeight,
    NegativeTop,
    NegativeLeft,
    LabelWiderThanPage,
    LabelTallerThanPage,
    RowTooWide, // the left distance, the labels of a row and the gaps between them exceed the page width
};

LabelModelCheck checkLabelModel(const LabelModel& model);

// The width a row of the model takes from the page's left edge: left distance, labels and the gaps
// between them, each step taken to the nearest whole millimetre.
long long labelRowWidth(const LabelModel& model);

// How many times a line of `quantity` goods is printed as one row of `perRow` labels: once when it fits
// a row, else the quantity divided by the row rounded up (10 on rows of 4 gives 3).
int labelCopies(double quantity, int perRow);

} // namespace server::goods
