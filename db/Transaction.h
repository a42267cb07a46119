#pragma once

namespace db {

class Connection;

// Owns one transaction: rolls back unless commit() was reached, errors included. A second
// transaction on the same connection while this one is open is refused (Connection::beginTransaction).
// A commit that fails has rolled back and throws.
class Transaction
{
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& m_connection;
    bool m_active = false;
};

} // namespace db
