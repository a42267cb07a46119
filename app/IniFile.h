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

// The keys of a settings file as read at one moment: the file is read once and asked for many keys.
// Sections and keys match without regard to case; a key is the whole text before the first '='
// (so "LastLogin " and "LastLogin" are two keys) and a value the whole text after it.
class IniContents
{
public:
    static constexpr qsizetype kMaxValueLength = 2047;

    IniContents() = default;
    explicit IniContents(QStringList lines) : m_lines(std::move(lines)) {}

    // A missing section or key gives the default. Values are cut at kMaxValueLength.
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool contains(const QString& section, const QString& key) const;

private:
    QStringList m_lines;
};

// A settings file of the Windows private-profile kind: "[Section]" lines and "Key=Value" lines,
// text in code page 1254 with CRLF line ends, or UTF-8 where that code page cannot hold a value
// (app/IniText.h).
// Nothing is cached: every call opens the file afresh, and every change rewrites it at once. A file
// that is there but cannot be read, or holds no settings text (NUL bytes, bytes neither code page
// 1254 nor UTF-8 accepts), is refused by name and never written on: db::SettingsError.
class IniFile
{
public:
    static constexpr qsizetype kMaxValueLength = IniContents::kMaxValueLength;

    explicit IniFile(QString path);

    const QString& path() const { return m_path; }
    QString fullPath() const;

    // The whole file as it is now; a missing or empty file has no keys.
    IniContents load() const;
    // A missing file, section or key gives the default. Values are cut at kMaxValueLength.
    QString read(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool contains(const QString& section, const QString& key) const;

    // Replaces the value in place, or appends the key at the end of its section, creating the
    // section and the file when missing. Throws SettingsWriteError (db::SettingsError for a file
    // that cannot be read).
    void write(const QString& section, const QString& key, const QString& value) const;
    // Does nothing when the key is missing. Throws SettingsWriteError.
    void removeKey(const QString& section, const QString& key) const;

private:
    QStringList loadLines() const;
    void save(const QStringList& lines) const;
    [[noreturn]] void fail() const;

    QString m_path;
};

} // namespace app
