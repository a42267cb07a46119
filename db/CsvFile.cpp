/*
 * Builds the spreadsheet text one line at a time, quoting each cell only where needed. Cells are
 * joined by ";" and each line ends with CRLF. The UTF-8 bytes get a byte-order mark in front and
 * are written through SafeFile.
 */
#include "db/CsvFile.h"

#include "db/SafeFile.h"

namespace db {

using namespace Qt::StringLiterals;

namespace {

QString cell(QString text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    // Each inner quote is doubled before the cell is wrapped, so a"b becomes "a""b".
    text.replace(u"\""_s, u"\"\""_s);
    return u'"' + text + u'"';
}

QString line(const QStringList& cells)
{
    QStringList quoted;
    for (const QString& text : cells)
        quoted.append(cell(text));
    return quoted.join(u';') + u"\r\n"_s;
}

} // namespace

QByteArray CsvFile::text(const QStringList& headers, const QList<QStringList>& rows)
{
    QString all = line(headers);
    for (const QStringList& row : rows)
        all += line(row);
    return "\xEF\xBB\xBF" + all.toUtf8();
}

void CsvFile::write(const QString& path, const QStringList& headers, const QList<QStringList>& rows)
{
    db::SafeFile::write(path, text(headers, rows));
}

} // namespace db
