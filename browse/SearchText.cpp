#include "browse/SearchText.h"

namespace browse {

QString turkishUpper(const QString& text)
{
    QString dotted = text;
    dotted.replace(QChar(u'i'), QChar(u'İ')).replace(QChar(u'ı'), QChar(u'I'));
    return dotted.toUpper();
}

QString startsWithPattern(const QString& text)
{
    return text + QLatin1Char('%');
}

QString containsPattern(const QString& text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

} // namespace browse
