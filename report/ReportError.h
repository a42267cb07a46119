#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace report {

// What stops a report: an unreadable template, a field the data does not have. The text is
// Turkish and names the file or the field; what() gives it in UTF-8 for the error handler.
class ReportError : public std::exception
{
public:
    explicit ReportError(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

} // namespace report
