#pragma once

#include "db/ConnectionSettings.h"

#include <QString>

namespace app {

// The login window's eleven connection fields, the three values carried to the main window and
// the ODBC driver, each starting at the value used when the settings file does not have it.
struct LoginSettings
{
    QString etaServer = QStringLiteral("SERVER\\ETA");
    QString etaUser = QStringLiteral("ETA");
    QString etaPassword;
    QString etaFirm;
    QString etaPeriod;

    QString vegaServer = QStringLiteral("SERVER\\SQLEXPRESS");
    QString vegaUser = QStringLiteral("sa");
    QString vegaPassword;
    QString vegaDatabase = QStringLiteral("VEGADB");
    QString vegaFirmPrefix = QStringLiteral("F0101");
    QString vegaPeriodPrefix = QStringLiteral("D01");

    QString series = QStringLiteral("B");
    QString accountant = QStringLiteral("SMMM.");
    // Only the first two characters count as the month, hence the leading blank.
    QString month = QStringLiteral(" 1-Ocak");

    QString odbcDriver = db::ConnectionSettings::defaultOdbcDriver();
    // [Baglanti] Sifreleme=Hayir: a plain connection, for an old server that cannot encrypt.
    bool encrypted = true;

    // [Aktarim] EslesmesizSatir=Aktarma: invoices with a line without an ETA card are held back.
    bool holdUnmatchedLines = false;
    // [Aktarim] Parti: invoices booked together; PartiSuresi: milliseconds a batch's ETA transaction may stay
    // open before the next batch is made smaller. Both as the transfer has them when not set.
    int batchSize = 50;
    int batchMilliseconds = 1000;

    bool operator==(const LoginSettings&) const = default;
};

} // namespace app
