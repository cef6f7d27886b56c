#pragma once

#include <QByteArray>
#include <QStringView>

// The form in which place names are compared: case, accents and punctuation do not count, so
// "Saint-Étienne", "saint etienne" and "SAINT ÉTIENNE" are one name. The gazetteer builder
// stores its index in this form and searches fold their text the same way, so both sides must
// use this one function.
namespace SearchText {

// Lower case, accents removed (compatibility decomposition without combining marks, plus the
// few Latin letters that do not decompose: ø ł đ ß æ œ þ ı), every run of characters other than
// letters and digits turned into one blank, no blank at either end. UTF-8.
QByteArray fold(QStringView text);

} // namespace SearchText
