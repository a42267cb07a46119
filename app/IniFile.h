#pragma once

#include "db/Error.h"

#include <QString>
#include <QStringList>

namespace app {

// A settings value could not be written; what() is the UTF-8 text shown to the operator: the
// file's full path and what to do about it.
class SettingsWriteError : public db::SettingsError
{
public:
    SettingsWriteError(const QString& fullPath, const QString& advice);

    const QString& fullPath() const { return m_fullPath; }

private:
    QString m_fullPath;
};

// A settings file of the Windows private-profile kind: "[Section]" lines and "Key=Value" lines,
// text in code page 1254 with CRLF line ends, or UTF-8 where that code page cannot hold a value
// (app/IniText.h).
// Sections and keys match without regard to case; a key is the whole text before the first '='
// (so "LastLogin " and "LastLogin" are two keys) and a value the whole text after it.
// Nothing is cached: every call opens the file afresh, and every change rewrites it at once.
class IniFile
{
public:
    static constexpr qsizetype kMaxValueLength = 2047;

    explicit IniFile(QString path);

    const QString& path() const { return m_path; }
    QString fullPath() const;

    // A missing file, section or key gives the default. Values are cut at kMaxValueLength.
    QString read(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool contains(const QString& section, const QString& key) const;

    // Replaces the value in place, or appends the key at the end of its section, creating the
    // section and the file when missing. Throws SettingsWriteError.
    void write(const QString& section, const QString& key, const QString& value) const;
    // Does nothing when the key is missing. Throws SettingsWriteError.
    void removeKey(const QString& section, const QString& key) const;

private:
    struct Location
    {
        qsizetype sectionLine = -1;
        qsizetype keyLine = -1;
        qsizetype insertAt = -1; // after the last entry of the section
    };

    QStringList loadLines() const;
    QStringList loadLinesForChange() const;
    void save(const QStringList& lines) const;
    [[noreturn]] void fail() const;
    static Location locate(const QStringList& lines, const QString& section, const QString& key);

    QString m_path;
};

} // namespace app
