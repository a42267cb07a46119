/*
 * Turns a field value into report text under a format name, and reads or rewrites the |format
 * suffix of the bracketed field and sum parts in a report text. apply tests the value in a fixed
 * order: amount and decimals formats first, then dates, then plain numbers, booleans and lastly
 * text. The helpers share one Turkish locale, and formatOf and withFormat share one pattern, so
 * they agree on what counts as a field part.
 */
#include "report/FieldFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace report {

namespace {

// Built once on first use and shared, so every format writes the same decimal point and grouping.
const QLocale& turkish()
{
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

bool isDecimals(const QString& format)
{
    // Only a single digit counts, so "12" is not a decimals format and isKnown rejects it.
    return format.size() == 1 && format.at(0).isDigit();
}

bool isNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant& value)
{
    return value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate;
}

QString plainNumber(double number)
{
    // Whole values below 1e15 go through qint64 so they print with no decimal part or exponent:
    // 1234.0 gives "1234"; the bound keeps the cast inside qint64's range. Other values keep 15
    // significant digits with the locale's decimal point: 12.5 gives "12,5".
    if (number == double(qint64(number)) && qAbs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15).replace(u'.', turkish().decimalPoint());
}

QString plainDate(const QDateTime& dateTime)
{
    // Midnight is taken as no time set, so a date-only value prints as dd.MM.yyyy.
    if (dateTime.time() == QTime(0, 0))
        return dateTime.toString(u"dd.MM.yyyy"_s);
    return dateTime.toString(u"dd.MM.yyyy HH:mm"_s);
}

} // namespace

bool FieldFormat::isKnown(const QString& format)
{
    return format.isEmpty() || format == u"tutar"_s || format == u"tarih"_s || isDecimals(format);
}

QString FieldFormat::apply(const QVariant& value, const QString& format)
{
    // Null or invalid values print as nothing, whatever the format.
    if (value.isNull() || !value.isValid())
        return {};
    bool numeric = isNumber(value);
    double number = numeric ? value.toDouble() : 0;
    const bool wantsNumber = format == u"tutar"_s || isDecimals(format);
    // Text under an amount or decimals format is parsed as a number: "12.5" with tutar becomes
    // "12,50". When parsing fails, numeric stays false and the text falls through unchanged.
    if (!numeric && wantsNumber)
        number = value.toString().toDouble(&numeric);
    if (numeric && wantsNumber)
        return turkish().toString(number, 'f', format == u"tutar"_s ? 2 : format.toInt());
    if (isDate(value)) {
        const QDateTime dateTime = value.toDateTime();
        // tarih drops any time; other formats, unknown ones included, fall back to plainDate.
        return format == u"tarih"_s ? dateTime.toString(u"dd.MM.yyyy"_s) : plainDate(dateTime);
    }
    if (numeric)
        return plainNumber(number);
    // Bool is not in isNumber's list, so it reaches this point and prints as 1 or 0.
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? u"1"_s : u"0"_s;
    return value.toString();
}

namespace {

// A bracketed field or sum: [Dataset.Field], [Toplam(Dataset.Field)], each with an optional |format.
const QRegularExpression& fieldPart()
{
    // Group 1 is the text before the | and must hold a dot, so [A.B] and [Toplam(A.B)] match and
    // [Sayfa] does not; group 2 is the format.
    static const QRegularExpression pattern(u"\\[([^\\]|]*\\.[^\\]|]*)(?:\\|([^\\]]*))?\\]"_s);
    return pattern;
}

} // namespace

QString FieldFormat::formatOf(const QString& text)
{
    const QRegularExpressionMatch match = fieldPart().match(text);
    // Only the first field part is read; a part with no format and no match at all both give "".
    return match.hasMatch() ? match.captured(2) : QString();
}

QString FieldFormat::withFormat(const QString& text, const QString& format)
{
    QString result;
    qsizetype from = 0;
    // Text between matches is copied as it stands, and each match is rebuilt from group 1 with the
    // new format, replacing any old one: "[A.B|tarih] x" with "tutar" gives "[A.B|tutar] x", and
    // with "" gives "[A.B] x".
    for (QRegularExpressionMatchIterator it = fieldPart().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += text.mid(from, match.capturedStart() - from);
        result += u'[' + match.captured(1) + (format.isEmpty() ? QString() : u'|' + format) + u']';
        from = match.capturedEnd();
    }
    return result + text.mid(from);
}

} // namespace report
