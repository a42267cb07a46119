#pragma once

#include "db/Error.h"

namespace report {

// What stops a report: an unreadable template, a field the data does not have. The text is
// Turkish and names the file or the field; what() gives it in UTF-8 for the error handler.
class ReportError : public db::Error
{
public:
    explicit ReportError(QString message) : db::Error(Kind::File, std::move(message), QStringLiteral("Rapor")) {}
};

} // namespace report
