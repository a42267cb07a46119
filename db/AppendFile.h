#pragma once

#include <QFile>
#include <QString>

namespace db {

// A record file that only grows, one line a record (the run journal, the statement trace). It is
// readable by its owner only, since it holds invoice and customer data. The first line written
// starts on a line of its own even where the file ends in a line cut short by a full disk or a
// crash, so no record is ever glued to a broken one.
class AppendFile
{
public:
    explicit AppendFile(const QString& path = {});

    // Creates the file when missing; false when it cannot be opened (see failureCause()).
    bool open(const QString& path);
    // Writes the whole line, which ends with '\n', before returning; false when it could not.
    bool appendLine(const QByteArray& line);
    void close() { m_file.close(); }

    bool isOpen() const { return m_file.isOpen(); }
    QString fileName() const { return m_file.fileName(); }
    // Why the last open or write failed, in Turkish.
    QString failureCause() const;

private:
    static bool endsInACutLine(const QString& path);

    QFile m_file;
    bool m_startNewLine = false;
    QString m_shortWriteCause; // the system says nothing on the file about a write it cut short
};

} // namespace db
