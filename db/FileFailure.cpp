/*
 * Turns a file error into a cause the operator can read. First the error text is compared with the
 * text of each known system code. Next the free space on the file's volume is checked. Otherwise
 * the system text is kept, or replaced by a placeholder when it says nothing.
 */
#include "db/FileFailure.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace db {

namespace {

struct KnownCause
{
    int code;
    const char* cause;
};

// The system's error codes behind a file's error text (Qt keeps the text, not the code).
#ifdef Q_OS_WIN
const KnownCause kKnownCauses[] = {
    {ERROR_DISK_FULL, "disk dolu"},
    {ERROR_HANDLE_DISK_FULL, "disk dolu"},
    {ERROR_ACCESS_DENIED, "erişim izni yok"},
    {ERROR_WRITE_PROTECT, "disk yazmaya karşı korumalı"},
    {ERROR_SHARING_VIOLATION, "dosya başka bir programda açık"},
    {ERROR_PATH_NOT_FOUND, "klasör yok"},
};
#else
const KnownCause kKnownCauses[] = {
    {ENOSPC, "disk dolu"},
    {EDQUOT, "disk kotası dolu"},
    {EFBIG, "dosya boyutu sınırı aşıldı"},
    {EACCES, "erişim izni yok"},
    {EPERM, "erişim izni yok"},
    {EROFS, "disk salt okunur"},
    {EIO, "disk okuma/yazma hatası"},
    {ENOENT, "klasör ya da dosya yok"},
};
#endif

QString causeOf(const QString& systemText, const QString& path)
{
    for (const KnownCause& known : kKnownCauses) {
        // The comparison is of whole texts: Qt's text for each code is rebuilt, so a text that
        // differs in any way falls through.
        if (systemText == qt_error_string(known.code))
            return QString::fromUtf8(known.cause);
    }
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    // A volume with no bytes free is reported as full even when the text named no known code.
    if (storage.isValid() && storage.bytesAvailable() == 0)
        return QStringLiteral("disk dolu");
    // A device that failed without saying why keeps Qt's placeholder text.
    if (systemText.isEmpty() || systemText == QFile().errorString())
        return QStringLiteral("nedeni bilinmiyor");
    return systemText;
}

} // namespace

QString fileFailureCause(const QFileDevice& file)
{
    return causeOf(file.errorString(), file.fileName());
}

QString shortWriteCause(const QString& path)
{
    // The no-argument call reads the system's current last error, so any call made between the
    // write and this one can replace it.
    return causeOf(qt_error_string(), path);
}

} // namespace db
