#pragma once

#include <QString>

#include <exception>

namespace db {

// The one error type of the data layer: carries the server's (or driver's) own text,
// the operation that failed and the statement it was running.
class SqlError : public std::exception
{
public:
    explicit SqlError(QString message, QString operation = {}, QString statement = {});

    const QString& message() const { return m_message; }
    const QString& operation() const { return m_operation; }
    const QString& statement() const { return m_statement; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QString m_operation;
    QString m_statement;
    QByteArray m_what;
};

} // namespace db
