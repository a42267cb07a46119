#pragma once

#include <QString>
#include <QVariant>

namespace report {

// How a value is written on a report, always in the Turkish locale. Formats:
//   "tutar"  an amount: two decimals with grouping, 1.234,50
//   "tarih"  a date: dd.MM.yyyy
//   "0".."9" a number with that many decimals, with grouping, 1.234,500
//   ""       numbers as they are (12,5; whole numbers without grouping, so codes stay codes),
//            dates as dd.MM.yyyy (with HH:mm when a time is set), texts as they are
class FieldFormat
{
public:
    static bool isKnown(const QString& format);
    static QString apply(const QVariant& value, const QString& format);
    // The format of the first field or sum in a report text ("" when none), and the text with
    // every field and sum given format (none when format is empty).
    static QString formatOf(const QString& text);
    static QString withFormat(const QString& text, const QString& format);
};

} // namespace report
