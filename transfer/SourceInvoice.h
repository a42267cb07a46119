#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Row;
}

namespace transfer {

// The values of a listed VEGA invoice (a row of the invoice list) that the transfer reads.
struct SourceInvoice
{
    qint32 LOGICALREF = 0;
    QString FICHENO;
    QDateTime DATE_;
    QString DEFINITION_;
    QString TAXNR;
    QString TCNO;
    double GROSSTOTAL = 0;
    double NETTOTAL = 0;
    double TOTALVAT = 0;
    double TOTALDISCOUNTED = 0;
    qint32 SENDCNT = 0;

    static SourceInvoice fromRow(const db::Row& row);
};

// The values of one VEGA invoice line that the transfer reads.
struct SourceLine
{
    QString STOKKODU;
    double MIKTAR = 0;
    double FIYATI = 0;
    double TOTAL = 0; // FIYATI times MIKTAR, as the line query computes it
    qint32 KDV = 0;
    double ISK1 = 0;
    double ISK2 = 0;
    double ISK3 = 0;
    double ISK4 = 0;

    static SourceLine fromRow(const db::Row& row);
};

} // namespace transfer
