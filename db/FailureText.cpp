/*
 * Builds the operator's message in three steps. failureSentence chooses a sentence for the side
 * and the step. failureCause lower-cases the driver's text and looks for it in a fixed list of
 * known phrases. failureMessage joins the sentence, any cause found and the driver's own text.
 * isLockedText is a separate check that ignores case.
 */
#include "db/FailureText.h"

#include <QStringList>

#include <array>

namespace db {

namespace {

struct KnownCause
{
    // A cause matches when any one phrase appears in the lower-cased text, so every phrase has to
    // be written in lower case.
    QStringList driverTexts; // lower case, any one found in the driver's text
    const char* cause;
};

// SQLite's texts and the usual ones of SQL Server and FreeTDS; the first that matches wins.
const std::array kKnownCauses = {
    KnownCause{{QStringLiteral("database is locked"), QStringLiteral("database table is locked"),
                QStringLiteral("lock request time out")},
               "veritabanı başka bir programın kilidinde"},
    KnownCause{{QStringLiteral("database or disk is full"), QStringLiteral("disk full"),
                QStringLiteral("no space left"), QStringLiteral("filegroup is full")},
               "disk dolu"},
    KnownCause{{QStringLiteral("readonly database"), QStringLiteral("read-only")}, "dosya salt okunur, yazma izni yok"},
    KnownCause{{QStringLiteral("file is not a database"), QStringLiteral("disk image is malformed"),
                QStringLiteral("encrypted or is not a database")},
               "dosya bozuk ya da bir veritabanı değil"},
    KnownCause{{QStringLiteral("disk i/o error")}, "disk okunurken ya da yazılırken hata oluştu"},
    KnownCause{{QStringLiteral("unable to open database file")}, "dosya açılamadı (klasör ya da izinler)"},
    KnownCause{{QStringLiteral("login failed")}, "kullanıcı adı ya da parola kabul edilmedi"},
    KnownCause{{QStringLiteral("timeout expired")}, "sunucu süresi içinde yanıt vermedi"},
    KnownCause{{QStringLiteral("unable to connect"), QStringLiteral("server is unavailable")}, "sunucuya ulaşılamadı"},
    KnownCause{{QStringLiteral("cannot open database")}, "veritabanı sunucuda yok ya da kullanıcının izni yok"},
};

// A connection never opened has no database name yet.
QString named(const DatabaseSide& side, const char* suffix)
{
    const QString name = side.label + QStringLiteral(" veritabanı") + QLatin1String(suffix);
    // Example: label "ETA", database "X" and suffix "na" give "ETA veritabanına (X)". With an
    // empty database the part in brackets is left out.
    return side.database.isEmpty() ? name : name + QStringLiteral(" (") + side.database + QLatin1Char(')');
}

} // namespace

QString failureSentence(const DatabaseSide& side, Doing doing)
{
    switch (doing) {
    case Doing::Connect:
        // Connect has its own template that fills in the server and the database even when they
        // are empty.
        return QStringLiteral("%1 veritabanına bağlanılamadı (sunucu: %2, veritabanı: %3)")
            .arg(side.label, side.server, side.database);
    case Doing::Read:
        return named(side, "ndan") + QStringLiteral(" okunamadı");
    case Doing::Write:
        return named(side, "na") + QStringLiteral(" yazılamadı");
    case Doing::Begin:
        return named(side, "nda") + QStringLiteral(" işlem başlatılamadı");
    case Doing::Commit:
        return named(side, "nda") + QStringLiteral(" işlem kaydedilemedi");
    case Doing::Rollback:
        return named(side, "nda") + QStringLiteral(" işlem geri alınamadı");
    }
    return {};
}

QString failureCause(const QString& driverText)
{
    const QString text = driverText.toLower();
    // The table is scanned from first to last and the first phrase found wins. A text containing
    // both "disk full" and "read-only" therefore reports the full disk.
    for (const KnownCause& known : kKnownCauses) {
        for (const QString& pattern : known.driverTexts) {
            if (text.contains(pattern))
                return QString::fromUtf8(known.cause);
        }
    }
    return {};
}

QString failureMessageWithCause(const DatabaseSide& side, Doing doing, const QString& cause)
{
    // Example: cause "disk dolu" gives "<sentence>: disk dolu."; an empty cause gives just
    // "<sentence>.".
    return failureSentence(side, doing) + (cause.isEmpty() ? QString() : QStringLiteral(": ") + cause) +
           QLatin1Char('.');
}

QString failureMessage(const DatabaseSide& side, Doing doing, const QString& driverText)
{
    const QString message = failureMessageWithCause(side, doing, failureCause(driverText));
    // An empty driver text adds no trailing line break.
    return driverText.isEmpty() ? message : message + QLatin1Char('\n') + driverText;
}

bool isLockedText(const QString& driverText)
{
    // Matches both "database is locked" and "database table is locked". It does not match "lock
    // request time out", which failureCause does treat as a lock.
    return driverText.contains(QLatin1String("is locked"), Qt::CaseInsensitive);
}

} // namespace db
