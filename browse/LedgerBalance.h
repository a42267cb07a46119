#pragma once

#include "db/RowSet.h"

#include <QString>

namespace browse {

// Debit, credit and the balance after each ledger movement of one account. A movement is a credit
// when its CARHARGCFLAG is 2 (a payment received), a debit otherwise (an invoice booked).
class LedgerBalance
{
public:
    static const QString kDebit;   // BORC
    static const QString kCredit;  // ALACAK
    static const QString kBalance; // BAKIYE

    // The movements (newest first, as listed) with the three columns added. balanceNow is the
    // account's balance after all its movements, so that the balance of the newest listed row is
    // that balance, whatever older movements the list leaves out.
    static db::RowSet withRunningBalance(const db::RowSet& movements, double balanceNow);
    // The signed amount of one movement: positive for a debit, negative for a credit.
    static double signedAmount(const db::Row& movement);
};

} // namespace browse
