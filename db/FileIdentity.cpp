/*
 * Reads the volume and the file number a path leads to. Windows takes them from the handle's
 * information and other platforms from stat, so two readings can show whether the path still leads
 * to the same file.
 */
#include "db/FileIdentity.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace db {

// Qt offers no file number; each platform is asked in its own words.
std::optional<FileIdentity> FileIdentity::of(const QString& path)
{
#ifdef Q_OS_WIN
    // Access 0 asks for no read or write rights, only metadata, and the share flags allow files
    // that others hold open.
    const HANDLE handle =
        CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!known)
        return std::nullopt;
    // The file index is joined from its halves: high 1 and low 2 give 4294967298.
    return FileIdentity{info.dwVolumeSerialNumber, (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
#else
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileIdentity{quint64(info.st_dev), quint64(info.st_ino)};
#endif
}

} // namespace db
