/*
 * Builds the error once and keeps its UTF-8 bytes, so what() returns a pointer that stays valid.
 */
#include "db/Error.h"

namespace db {

Error::Error(Kind kind, QString message, QString operation)
    : m_kind(kind), m_message(std::move(message)), m_operation(std::move(operation)), m_what(m_message.toUtf8())
{
}

} // namespace db
