#pragma once

#include "report/ReportTemplate.h"

#include <QByteArray>
#include <QString>

// Reads and writes report templates (*.frf). The format is described in TemplateFormat.md: JSON
// with a format name and a version. Anything else is refused with a Turkish message naming the file.
namespace report {

class TemplateFile
{
public:
    static constexpr int kVersion = 1;
    static const QString kFormatName;

    // Throws ReportError when the file cannot be read, is not a template, is damaged or is of a
    // later version.
    static ReportTemplate load(const QString& path);
    // Writes through a temporary file, so a failed save leaves the old file whole.
    static void save(const ReportTemplate& report, const QString& path);

    static QByteArray toBytes(const ReportTemplate& report);
    // fileName only names the file in messages.
    static ReportTemplate fromBytes(const QByteArray& bytes, const QString& fileName);
};

} // namespace report
