/*
 * Builds SqlError on Error's Sql kind and takes the server's words out of a QSqlError.
 */
#include "db/SqlError.h"

#include <QSqlError>

namespace db {

SqlError::SqlError(QString message, QString operation, QString statement)
    : Error(Kind::Sql, std::move(message), std::move(operation)), m_statement(std::move(statement))
{
}

QString serverText(const QSqlError& error)
{
    // The driver's own text stands in when the server gave none.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

} // namespace db
