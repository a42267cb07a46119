/*
 * Ties one transaction to a scope, rolling it back in the destructor unless commit ran.
 */
#include "db/Transaction.h"

#include "db/Connection.h"

namespace db {

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    m_connection.beginTransaction();
    m_active = true;
}

Transaction::~Transaction()
{
    if (m_active)
        m_connection.rollbackTransaction();
}

void Transaction::commit()
{
    // Cleared before the commit call, so the destructor does not roll back again after a commit
    // that throws.
    m_active = false;
    m_connection.commitTransaction();
}

} // namespace db
