#include "db/SqlError.h"

namespace db {

SqlError::SqlError(QString message, QString operation, QString statement)
    : m_message(std::move(message)), m_operation(std::move(operation)), m_statement(std::move(statement)),
      m_what(m_message.toUtf8())
{
}

} // namespace db
