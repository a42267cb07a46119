#pragma once

#include <QList>
#include <QStringList>

namespace db {

// A table saved for a spreadsheet: UTF-8 with a byte-order mark, cells separated by ";" (a Turkish
// spreadsheet reads "," as the decimal comma), a cell in double quotes where it holds one of ";", a
// quote or a line break.
class CsvFile
{
public:
    static QByteArray text(const QStringList& headers, const QList<QStringList>& rows);
    // Whole or not at all (db::SafeFile); throws db::FileError when the file cannot be written.
    static void write(const QString& path, const QStringList& headers, const QList<QStringList>& rows);
};

} // namespace db
