#include "db/AppendFile.h"

#include "db/FileFailure.h"

#include <QFileInfo>

namespace db {

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

} // namespace

AppendFile::AppendFile(const QString& path) : m_file(path) {}

bool AppendFile::open(const QString& path)
{
    m_file.close();
    m_file.setFileName(path);
    m_startNewLine = endsInACutLine(path);
    // Unbuffered: each line goes to the system whole as it is written, not at some later flush.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, kOwnerOnly))
        return false;
    // A file made by an older version, or by hand, is narrowed too (another user's cannot be, and stays).
    if (QFileInfo(path).isFile() && (m_file.permissions() & kOthers))
        m_file.setPermissions(kOwnerOnly);
    return true;
}

bool AppendFile::appendLine(const QByteArray& line)
{
    if (!m_file.isOpen())
        return false;
    const QByteArray bytes = m_startNewLine ? '\n' + line : line;
    const qint64 written = m_file.write(bytes);
    // Part of the line may have reached the disk: whatever comes next starts afresh.
    m_startNewLine = written != bytes.size();
    m_shortWriteCause = m_startNewLine && written >= 0 ? shortWriteCause(m_file.fileName()) : QString();
    return !m_startNewLine;
}

QString AppendFile::failureCause() const
{
    return m_shortWriteCause.isEmpty() ? fileFailureCause(m_file) : m_shortWriteCause;
}

bool AppendFile::endsInACutLine(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() == 0 || !file.open(QIODevice::ReadOnly))
        return false;
    return file.seek(file.size() - 1) && file.read(1) != "\n";
}

} // namespace db
