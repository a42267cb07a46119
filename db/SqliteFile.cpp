/*
 * Checks a file before SQLite is pointed at it, and chooses the name SQLite opens it by.
 * checkDatabaseFile throws, through refuse, at the first test that fails. openName builds text and
 * only reads file metadata.
 */
#include "db/SqliteFile.h"

#include "db/SqlError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace db::sqlite {

namespace {

// The 16-byte SQLite header: QByteArrayLiteral keeps the explicit trailing zero byte in the size.
const QByteArray kHeader = QByteArrayLiteral("SQLite format 3\0");

void refuse(const DatabaseSide& side, const QString& cause, const QString& path)
{
    throw SqlError(
        failureMessageWithCause(side, Doing::Connect, cause + QStringLiteral(": ") + QDir::toNativeSeparators(path)),
        failureSentence(side, Doing::Connect));
}

} // namespace

void checkDatabaseFile(const QString& path, const DatabaseSide& side, FileAccess access)
{
    const QFileInfo info(path);
    if (!info.exists())
        refuse(side, QStringLiteral("dosya bulunamadı"), path);
    // Tested before opening, because an empty file has no header; only CreateFromEmpty accepts
    // one.
    if (info.size() == 0) {
        if (access == FileAccess::CreateFromEmpty)
            return;
        refuse(side, QStringLiteral("dosya boş, bir veritabanı değil"), path);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(side, QStringLiteral("dosya okunamadı (%1)").arg(file.errorString()), path);
    // A file shorter than the header reads fewer bytes, so it also fails this comparison.
    if (file.read(kHeader.size()) != kHeader)
        refuse(side, QStringLiteral("dosya bir veritabanı değil"), path);
}

QString openName(const QString& path, FileAccess access)
{
    if (access != FileAccess::ReadOnly)
        return path;
    QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isWritable() && !QFileInfo::exists(path + QStringLiteral("-wal")))
        uri += QStringLiteral("&immutable=1");
    return uri;
}

} // namespace db::sqlite
