#pragma once

#include <QString>

// Alphabetical order of Persian texts as a dictionary lists them. Code-point order puts پ, چ, ژ, گ and ی
// after the Arabic letters and keeps the Arabic forms of ی and ک apart from the Persian ones; lists sorted
// by name must not. The key is cheap to build, so a list of tens of thousands of names is ordered without a
// locale library: build each row's key once, then compare keys.
//
// Letters rank ا آ ء أ إ ئ ؤ ب پ ت ث ج چ ح خ د ذ ر ز ژ س ش ص ض ط ظ ع غ ف ق ک گ ل م ن و ه ی (the Arabic
// ي and ى as ی, ك as ک, ة as ه), then digits (Persian, Arabic-Indic and Latin digits as one), then other
// letters in code-point order. Diacritics and the zero-width non-joiner are ignored except to break ties.
QString PersianSortKey(const QString& text);
// Negative, zero or positive as `a` sorts before, with or after `b`.
int ComparePersian(const QString& a, const QString& b);
