#include "db/CsvFile.h"

#include "db/Error.h"

#include <QDir>
#include <QSaveFile>

namespace db {

using namespace Qt::StringLiterals;

namespace {

QString cell(QString text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text(headers, rows)) < 0 || !file.commit())
        throw db::FileError(u"Dosya yazılamadı: %1 (%2)"_s.arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace db
