#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace db {

// The one error type of the program. Each kind says where the fault lies; the text is what the
// operator sees (what() is its UTF-8 form), the operation names the step that failed.
class Error : public std::exception
{
public:
    enum class Kind
    {
        Sql,        // the server or its driver refused: carries the server's own text
        Validation, // an operator's value is not acceptable; nothing was run
        Settings,   // a settings value could not be read or written
        File        // a file or folder could not be read, made or written
    };

    Error(Kind kind, QString message, QString operation = {});

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    const QString& operation() const { return m_operation; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_message;
    QString m_operation;
    QByteArray m_what;
};

class ValidationError : public Error
{
public:
    explicit ValidationError(QString message, QString operation = {})
        : Error(Kind::Validation, std::move(message), std::move(operation))
    {
    }
};

class SettingsError : public Error
{
public:
    explicit SettingsError(QString message, QString operation = {})
        : Error(Kind::Settings, std::move(message), std::move(operation))
    {
    }
};

class FileError : public Error
{
public:
    explicit FileError(QString message, QString operation = {})
        : Error(Kind::File, std::move(message), std::move(operation))
    {
    }
};

} // namespace db
