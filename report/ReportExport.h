#pragma once

#include "report/ReportDocument.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace report {

// Writes laid-out pages to files, each whole or not at all (db::SafeFile): a failure throws an error
// naming the file and its cause, and leaves the file as it was.
class ReportExport
{
public:
    static constexpr int kImageDpi = 300;
    static constexpr double kMmPerInch = 25.4;

    // One PDF; its texts stay text, so the file can be searched.
    static void writePdf(const ReportDocument& document, const QString& path);
    // One PNG a page, numbered after the path: labels.png gives labels-1.png, labels-2.png, ...
    // Returns the files written. Pages numbered beyond the last, left by a former longer export into
    // the same name, are removed.
    static QStringList writePng(const ReportDocument& document, const QString& path, int dpi = kImageDpi);
    static QString pngPageName(const QString& path, int pageNumber);
    static QImage renderPage(const Page& page, int dpi = kImageDpi);
};

} // namespace report
