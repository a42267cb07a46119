#include "app/IniFile.h"

#include "app/IniText.h"
#include "db/FileFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace app {

namespace {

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

QStringList splitLines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Read-only as Windows means it: no write permission for anyone, which even root respects here.
bool isReadOnly(const QFileInfo& info)
{
    return !(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

// Replacing another user's file (which root can do) would hand it over to root.
bool ownedByAnotherUser(const QFileInfo& info)
{
#ifdef Q_OS_UNIX
    return info.ownerId() != uint(::geteuid());
#else
    Q_UNUSED(info);
    return false;
#endif
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// What the operator can do about a file that could not be written.
QString writeAdvice(const QString& path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (file.exists() && isReadOnly(file))
        return QStringLiteral("Dosya salt okunur. Dosyaya yazma izni verin (Windows: Özellikler > \"Salt okunur\" "
                              "işaretini kaldırın; Linux: chmod u+w).");
    if (file.exists() && (!file.isWritable() || !file.isReadable()))
        return QStringLiteral("Bu kullanıcının dosyayı okuma ve yazma izni yok (dosyanın sahibi: %1). Dosyaya okuma "
                              "ve yazma izni verin.")
            .arg(file.owner());
    if (!folder.isDir())
        return QStringLiteral("Klasör bulunamadı: %1").arg(native(folder.absoluteFilePath()));
    if (!file.exists())
        return QStringLiteral("Bu kullanıcının klasöre yazma izni yok: %1. Klasöre yazma izni verin ya da dosyayı "
                              "oluşturup ona yazma izni verin.")
            .arg(native(folder.absoluteFilePath()));
    return QStringLiteral("Diskte yer kalıp kalmadığını ve dosyanın başka bir programca kilitlenip kilitlenmediğini "
                          "denetleyin.");
}

struct Location
{
    qsizetype sectionLine = -1;
    qsizetype keyLine = -1;
    qsizetype insertAt = -1; // after the last entry of the section
};

Location locate(const QStringList& lines, const QString& section, const QString& key)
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

} // namespace

SettingsWriteError::SettingsWriteError(const QString& fullPath, const QString& advice)
    : db::SettingsError(QStringLiteral("Ayarlar dosyasına yazılamadı: %1\n%2").arg(fullPath, advice)),
      m_fullPath(fullPath)
{
}

QString IniContents::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    const qsizetype at = locate(m_lines, section, key).keyLine;
    if (at < 0)
        return defaultValue;
    const QString& line = m_lines.at(at);
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).left(kMaxValueLength);
}

bool IniContents::contains(const QString& section, const QString& key) const
{
    return locate(m_lines, section, key).keyLine >= 0;
}

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QString IniFile::fullPath() const
{
    return QDir::toNativeSeparators(QFileInfo(m_path).absoluteFilePath());
}

IniContents IniFile::load() const
{
    return IniContents(loadLines());
}

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue) const
{
    return load().value(section, key, defaultValue);
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return load().contains(section, key);
}

void IniFile::write(const QString& section, const QString& key, const QString& value) const
{
    QStringList lines = loadLines();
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
    QStringList lines = loadLines();
    const Location at = locate(lines, section, key);
    if (at.keyLine < 0)
        return;
    lines.removeAt(at.keyLine);
    save(lines);
}

// A file that is there but cannot be read is refused rather than taken for defaults, which name no
// real server, and rather than replaced by a file holding only the new key.
QStringList IniFile::loadLines() const
{
    if (!QFileInfo::exists(m_path))
        return {};
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::SettingsError(
            QStringLiteral("Ayarlar dosyası okunamadı: %1 (%2).").arg(fullPath(), db::fileFailureCause(file)));
    const initext::Decoded decoded = initext::decode(file.readAll());
    if (!decoded.isText)
        throw db::SettingsError(QStringLiteral("Ayarlar dosyası okunamadı: %1\nDosya bir ayarlar dosyası değil (metin "
                                               "değil ya da tanınmayan bir kodlamada). Dosyayı düzeltin ya da "
                                               "kaldırın; program ona hiçbir şey yazmadı.")
                                    .arg(fullPath()));
    return splitLines(decoded.text);
}

// Written to a temporary file beside the target and renamed over it, so a failure never leaves
// half a file behind. Where that cannot be done (a read-only folder with a writable file, or a
// file of another user) the file is written in place, keeping its permissions and owner.
void IniFile::save(const QStringList& lines) const
{
    const QByteArray bytes = initext::encode(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
    const QFileInfo file(m_path);
    if (file.exists() && isReadOnly(file))
        fail();
    const bool inPlace = file.exists() && (isReadOnly(QFileInfo(file.absolutePath())) || ownedByAnotherUser(file));
    if (inPlace) {
        QFile direct(m_path);
        if (!direct.open(QIODevice::WriteOnly | QIODevice::Truncate) || direct.write(bytes) != bytes.size() ||
            !direct.flush())
            fail();
        return;
    }
    QSaveFile atomic(m_path);
    atomic.setDirectWriteFallback(true);
    // Unbuffered: a write the disk cuts short shows here; buffered, QSaveFile would commit the cut file.
    if (!atomic.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || atomic.write(bytes) != bytes.size() ||
        !atomic.commit())
        fail();
}

void IniFile::fail() const
{
    throw SettingsWriteError(fullPath(), writeAdvice(m_path));
}

} // namespace app
