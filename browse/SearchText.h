#pragma once

#include <QString>

namespace browse {

// Upper case by the Turkish rule: "i" becomes "İ" and "ı" becomes "I", whatever the system's locale.
QString turkishUpper(const QString& text);

// LIKE patterns around a typed text. The text keeps its own "%" and "_" as wildcards; it is bound as
// a parameter, so an apostrophe is an ordinary letter.
QString startsWithPattern(const QString& text);
QString containsPattern(const QString& text);

} // namespace browse
