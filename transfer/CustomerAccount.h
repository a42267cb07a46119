#pragma once

#include <QString>

namespace db {
class Row;
}

namespace transfer {

// The ETA customer account an invoice is booked to, with its first address.
struct CustomerAccount
{
    QString CARKOD;
    QString CARUNVAN;
    QString ADRADRES1;
    QString ADRADRES2;
    QString ADRADRES3;
    QString ADRPOSTAKOD;
    QString ADRULKE;
    QString ADRIL;
    QString ADRILCE;
    QString CARVERDAIRE;
    QString CARVERHESNO;

    static CustomerAccount fromRow(const db::Row& row);
};

} // namespace transfer
