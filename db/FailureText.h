#pragma once

#include <QString>

namespace db {

// What the data layer was doing when a database failed.
enum class Doing
{
    Connect,
    Read,
    Write,
    Begin,
    Commit,
    Rollback
};

// The database a failure belongs to, as the operator knows it.
struct DatabaseSide
{
    QString label;    // "ETA", "VEGA" or "ETA ana" (ETA's master database)
    QString database; // its name on the server, or its file's base name
    QString server;   // named when connecting only
};

// Every database failure starts with a Turkish sentence naming the side and what was being done
// ("ETA veritabanına (ETA_DEMO_2026) yazılamadı"), then says the cause in Turkish where the
// driver's text makes it known ("disk dolu"), then gives the driver's own text on a line of its own.
QString failureSentence(const DatabaseSide& side, Doing doing);
QString failureMessage(const DatabaseSide& side, Doing doing, const QString& driverText);
// For a failure the program found itself: the sentence and the program's own words.
QString failureMessageWithCause(const DatabaseSide& side, Doing doing, const QString& cause);
// The cause of a driver's text in Turkish words; empty when it is not one the program knows.
QString failureCause(const QString& driverText);
// Another connection holds the lock asked for (SQLite's "database is locked").
bool isLockedText(const QString& driverText);

} // namespace db
