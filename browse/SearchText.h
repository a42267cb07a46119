#pragma once

#include <QString>

namespace browse {

// Upper case by the Turkish rule: "i" becomes "İ" and "ı" becomes "I", whatever the system's locale.
QString turkishUpper(const QString& text);

// LIKE patterns around a typed text, for statements that name "\" as the escape character. The text
// keeps its own "%" and "_" as wildcards; "[" (which starts a character set on SQL Server) and "\"
// match themselves. The pattern is bound as a parameter, so an apostrophe is an ordinary letter.
QString startsWithPattern(const QString& text);
QString containsPattern(const QString& text);

} // namespace browse
