/*
 * Builds an account from a result row, reading each field from the column of the same bare name.
 * The batch union selects qualified columns such as CARKART.CARKOD, which come back under their
 * bare names, so the same reader serves both lookups. Extra columns such as KEYNO are ignored.
 */
#include "transfer/CustomerAccount.h"

#include "db/RowSet.h"

namespace transfer {

CustomerAccount CustomerAccount::fromRow(const db::Row& row)
{
    CustomerAccount account;
    account.CARKOD = row.text(QStringLiteral("CARKOD"));
    account.CARUNVAN = row.text(QStringLiteral("CARUNVAN"));
    account.ADRADRES1 = row.text(QStringLiteral("ADRADRES1"));
    account.ADRADRES2 = row.text(QStringLiteral("ADRADRES2"));
    account.ADRADRES3 = row.text(QStringLiteral("ADRADRES3"));
    account.ADRPOSTAKOD = row.text(QStringLiteral("ADRPOSTAKOD"));
    account.ADRULKE = row.text(QStringLiteral("ADRULKE"));
    account.ADRIL = row.text(QStringLiteral("ADRIL"));
    account.ADRILCE = row.text(QStringLiteral("ADRILCE"));
    account.CARVERDAIRE = row.text(QStringLiteral("CARVERDAIRE"));
    account.CARVERHESNO = row.text(QStringLiteral("CARVERHESNO"));
    return account;
}

} // namespace transfer
