/*
 * Turns typed text into LIKE parameters: upper-cases it the Turkish way and escapes "\" and "["
 * before the "%" wildcards are added.
 */
#include "browse/SearchText.h"

namespace browse {

namespace {

QString literalBrackets(const QString& text)
{
    QString escaped = text;
    // The backslash is escaped first, so the backslashes added before "[" are not doubled again:
    // "a[b" becomes "a\[b".
    return escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('['), QStringLiteral("\\["));
}

} // namespace

QString turkishUpper(const QString& text)
{
    QString dotted = text;
    // The dotted and dotless letters are mapped before toUpper, which would otherwise turn both of
    // them into "I".
    dotted.replace(QChar(u'i'), QChar(u'İ')).replace(QChar(u'ı'), QChar(u'I'));
    return dotted.toUpper();
}

QString startsWithPattern(const QString& text)
{
    return literalBrackets(text) + QLatin1Char('%');
}

QString containsPattern(const QString& text)
{
    return QLatin1Char('%') + literalBrackets(text) + QLatin1Char('%');
}

} // namespace browse
