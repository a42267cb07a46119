#pragma once

#include "db/ConnectionSettings.h"
#include "db/FailureText.h"

#include <QString>

namespace db::sqlite {

// Refuses, naming the side and the path, what is not a database: a missing file (SQLite would
// make one silently), an empty one (unless the access lets an empty file become a database) and
// one that does not begin as a SQLite file does.
void checkDatabaseFile(const QString& path, const DatabaseSide& side, FileAccess access);

// The name SQLite is given for the file: its path, or for read-only access a URI asking for it.
// In a folder the program may not write to, SQLite cannot make the shared-memory file a reader of
// the write-ahead log needs; with no log there, every commit is in the file, which is then read
// as one that does not change.
QString openName(const QString& path, FileAccess access);

} // namespace db::sqlite
