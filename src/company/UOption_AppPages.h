#pragma once

// Shared pieces of the program settings form's two files.

#include <QComboBox>
#include <QVariantHash>

class TFOption_App;

// Values of a loaded row, by column name in any case.
QVariant optValue(const QVariantHash& row, const char* column);
QString optText(const QVariantHash& row, const char* column);
int optInt(const QVariantHash& row, const char* column);
bool optFlag(const QVariantHash& row, const char* column);

// Selects the entry carrying `data`; the first entry when none does.
void optSelect(QComboBox* box, const QVariant& data);
// A list of codes with their captions.
QComboBox* optCombo(QWidget* parent, std::initializer_list<std::pair<const char*, const char*>> items);
QString optCode(const QComboBox* box);
