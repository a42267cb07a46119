#pragma once

#include "db/Error.h"

#include <QString>

class QSqlError;

namespace db {

// A statement or connection failed: the server's (or driver's) own text, the operation that
// failed and the statement it was running.
class SqlError : public Error
{
public:
    explicit SqlError(QString message, QString operation = {}, QString statement = {});

    const QString& statement() const { return m_statement; }

private:
    QString m_statement;
};

// The text of Qt's error: the server's own words where the driver passed them on.
QString serverText(const QSqlError& error);

} // namespace db
