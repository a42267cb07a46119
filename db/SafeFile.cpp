/*
 * A write-only QIODevice in front of a QSaveFile: begin() opens both, each write passes through
 * writeData to the save file and keeps the cause of the first failure, and commit() closes the
 * device, throws that cause if there is one, and only then lets QSaveFile replace the target.
 * fail() cancels the save file before throwing, so the target is not replaced.
 */
#include "db/SafeFile.h"

#include "db/Error.h"
#include "db/FileFailure.h"

#include <QDir>
#include <QFileInfo>

namespace db {

SafeFile::SafeFile(const QString& path) : m_file(path) {}

SafeFile& SafeFile::begin()
{
    // Unbuffered, so that a write cut short is seen at the write that was cut.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(fileFailureCause(m_file));
    // The device itself must be open too, or QIODevice::write refuses every write.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return *this;
}

void SafeFile::checkWrites()
{
    if (!m_failure.isEmpty())
        fail(m_failure);
}

void SafeFile::commit()
{
    // Closed first, so no write can land after the failure check.
    QIODevice::close();
    checkWrites();
    if (!m_file.commit())
        fail(fileFailureCause(m_file));
}

void SafeFile::write(const QString& path, const QByteArray& bytes)
{
    SafeFile file(path);
    file.begin().QIODevice::write(bytes);
    file.commit();
}

qint64 SafeFile::readData(char*, qint64)
{
    // Reading is not supported; -1 reports an error.
    return -1;
}

qint64 SafeFile::writeData(const char* data, qint64 size)
{
    const qint64 written = m_file.write(data, size);
    if (written != size && m_failure.isEmpty())
        m_failure = written < 0 ? fileFailureCause(m_file) : shortWriteCause(m_file.fileName());
    return written;
}

void SafeFile::fail(const QString& cause)
{
    // Cancelling first keeps a later commit() from putting the partial file in place.
    m_file.cancelWriting();
    throw FileError(QStringLiteral("Dosya yazılamadı: %1 (%2)")
                        .arg(QDir::toNativeSeparators(QFileInfo(m_file.fileName()).absoluteFilePath()), cause));
}

} // namespace db
