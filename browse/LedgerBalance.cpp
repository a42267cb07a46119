/*
 * Adds debit, credit and balance columns to ledger entries that arrive newest first. The walk
 * starts from the current balance and steps back one entry at a time, so each row shows the
 * balance just after that entry.
 */
#include "browse/LedgerBalance.h"

namespace browse {

const QString LedgerBalance::kDebit = QStringLiteral("BORC");
const QString LedgerBalance::kCredit = QStringLiteral("ALACAK");
const QString LedgerBalance::kBalance = QStringLiteral("BAKIYE");

namespace {

// The CARHARGCFLAG value for a credit; every other value counts as a debit.
constexpr int kCreditFlag = 2;

} // namespace

double LedgerBalance::signedAmount(const db::Row& movement)
{
    const double amount = movement.number(QStringLiteral("CARHARTUTAR"));
    // A credit becomes negative: amount 20 with flag 2 gives -20.
    return movement.integer(QStringLiteral("CARHARGCFLAG")) == kCreditFlag ? -amount : amount;
}

db::RowSet LedgerBalance::withRunningBalance(const db::RowSet& movements, double balanceNow)
{
    QList<db::Column> columns = movements.columns();
    columns.append({kDebit, db::ColumnKind::Float});
    columns.append({kCredit, db::ColumnKind::Float});
    columns.append({kBalance, db::ColumnKind::Float});
    QList<QList<QVariant>> rows;
    rows.reserve(movements.rowCount());
    // Walking from the newest back: each movement's balance is the one after it, less itself.
    double balance = balanceNow;
    for (int i = 0; i < movements.rowCount(); ++i) {
        const double amount = signedAmount(movements.row(i));
        QList<QVariant> row = movements.values().at(i);
        // A positive or zero amount fills only the debit column, and a negative one fills only the
        // credit column, as a positive number.
        row.append(amount >= 0 ? QVariant(amount) : QVariant());
        row.append(amount < 0 ? QVariant(-amount) : QVariant());
        row.append(balance);
        rows.append(std::move(row));
        // With balanceNow 100 and a newest debit of 30, that row shows 100 and the next older row
        // shows 70.
        balance -= amount;
    }
    return db::RowSet(std::move(columns), std::move(rows));
}

} // namespace browse
