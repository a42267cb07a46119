#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace testsupport {

// A file's bytes, empty when it cannot be read: for checking that a run left a file as it was.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of a CSV file the program wrote for a spreadsheet: UTF-8 behind a byte-order mark, CRLF
// line ends. No lines when the file or its mark is missing.
inline QStringList csvLines(const QString& path)
{
    const QByteArray bytes = fileBytes(path);
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return {};
    return QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace testsupport
