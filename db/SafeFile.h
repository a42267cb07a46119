#pragma once

#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace db {

// Writes a file whole or not at all: everything goes to a temporary file beside it, which takes the
// file's place only once every byte is on the disk. Until then, and whenever anything fails, the old
// file stays as it was. Every file the program makes goes through here.
//
// Each write is checked, a write the system cut short (a full disk) included: Qt's own QSaveFile
// lets such a file through to commit().
class SafeFile : public QIODevice
{
public:
    explicit SafeFile(const QString& path);

    // Opens the temporary file; throws FileError when it cannot be made.
    SafeFile& begin();
    // Throws the error of the first write that failed, if one did: for a writer that gave up
    // without saying why.
    void checkWrites();
    // Puts the file in place. Throws FileError naming the file and the cause of the first write that
    // failed; the old file is left whole.
    void commit();

    // The whole file in one go.
    static void write(const QString& path, const QByteArray& bytes);

protected:
    qint64 readData(char* data, qint64 size) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    [[noreturn]] void fail(const QString& cause);

    QSaveFile m_file;
    QString m_failure; // the cause of the first write that failed
};

} // namespace db
