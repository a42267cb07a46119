#pragma once

#include "db/RowSet.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace browse {

// Finds ETA customer accounts, with their first address, as the operator types; and reads the
// latest ledger movements of one account.
class CustomerSearch
{
public:
    // Shorter texts search nothing, and the window then shows no rows.
    static constexpr int kMinimumLength = 2;
    static constexpr int kCodeRows = 500;
    static constexpr int kTitleRows = 100;

    explicit CustomerSearch(db::Connection& eta) : m_eta(eta) {}

    // Accounts whose code begins with the text as typed, in code order.
    std::optional<db::RowSet> byCode(const QString& text) const;
    // Accounts whose title begins with the text upper-cased, in title order.
    std::optional<db::RowSet> byTitle(const QString& text) const;
    // The newest movements of the account, newest first, with debit, credit and the balance after
    // each (LedgerBalance's columns).
    db::RowSet transactions(const QString& customerCode) const;

private:
    db::Connection& m_eta;
};

} // namespace browse
