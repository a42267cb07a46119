#include "app/IniFile.h"

#include "app/Cp1254.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace app {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

std::optional<QString> sectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (!trimmed.startsWith(QLatin1Char('[')) || close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isKeyLine(const QString& line, const QString& key)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals >= 0 && sameName(line.left(equals), key);
}

QString decodeFile(const QByteArray& bytes)
{
    if (bytes.startsWith(kUtf8Bom))
        return QString::fromUtf8(bytes.mid(kUtf8Bom.size()));
    return cp1254::decode(bytes);
}

} // namespace

SettingsWriteError::SettingsWriteError(const QString& fullPath)
    : std::runtime_error(QStringLiteral("Unable to write to %1").arg(fullPath).toStdString()), m_fullPath(fullPath)
{
}

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QString IniFile::fullPath() const
{
    return QDir::toNativeSeparators(QFileInfo(m_path).absoluteFilePath());
}

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QStringList lines = loadLines();
    const Location at = locate(lines, section, key);
    if (at.keyLine < 0)
        return defaultValue;
    const QString& line = lines.at(at.keyLine);
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).left(kMaxValueLength);
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return locate(loadLines(), section, key).keyLine >= 0;
}

void IniFile::write(const QString& section, const QString& key, const QString& value) const
{
    QStringList lines = loadLinesForChange();
    const Location at = locate(lines, section, key);
    const QString entry = key + QLatin1Char('=') + value;
    if (at.keyLine >= 0) {
        lines[at.keyLine] = entry;
    } else if (at.sectionLine >= 0) {
        lines.insert(at.insertAt, entry);
    } else {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    }
    save(lines);
}

void IniFile::removeKey(const QString& section, const QString& key) const
{
    QStringList lines = loadLinesForChange();
    const Location at = locate(lines, section, key);
    if (at.keyLine < 0)
        return;
    lines.removeAt(at.keyLine);
    save(lines);
}

QStringList IniFile::loadLines() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = decodeFile(file.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A file that exists but cannot be read must not be replaced by one holding only the new key.
QStringList IniFile::loadLinesForChange() const
{
    QFile file(m_path);
    if (file.exists() && !file.open(QIODevice::ReadOnly))
        throw SettingsWriteError(fullPath());
    return loadLines();
}

// Written to a temporary file beside the target and renamed over it, so a failure never leaves
// half a file behind.
void IniFile::save(const QStringList& lines) const
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += cp1254::encode(line) + "\r\n";
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw SettingsWriteError(fullPath());
}

IniFile::Location IniFile::locate(const QStringList& lines, const QString& section, const QString& key)
{
    Location at;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (const auto name = sectionName(line)) {
            if (at.sectionLine >= 0)
                break; // the first section of that name is the one that counts
            if (sameName(*name, section)) {
                at.sectionLine = i;
                at.insertAt = i + 1;
            }
            continue;
        }
        if (at.sectionLine < 0)
            continue;
        if (at.keyLine < 0 && isKeyLine(line, key))
            at.keyLine = i;
        if (!line.trimmed().isEmpty())
            at.insertAt = i + 1;
    }
    return at;
}

} // namespace app
