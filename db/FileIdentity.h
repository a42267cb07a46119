#pragma once

#include <QString>

#include <optional>

namespace db {

// Which file a path leads to: the volume and the file's number on it. A file renamed over the
// path, or deleted and made anew, has another identity although its name is the same.
struct FileIdentity
{
    quint64 volume = 0;
    quint64 file = 0;

    // Nothing when the path leads to no file.
    static std::optional<FileIdentity> of(const QString& path);

    bool operator==(const FileIdentity&) const = default;
};

} // namespace db
