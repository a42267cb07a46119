/*
 * Writes a laid-out document as one PDF or as one PNG per page, painting every page through
 * ReportPainter in millimetres. Each file goes through db::SafeFile: begin gives the device to
 * write to, and commit keeps the result. When painting fails, checkWrites is called before
 * cannotDraw throws its general error. writePng names its pages with pngPageName, then removes
 * numbered pages left behind by a longer earlier export.
 */
#include "report/ReportExport.h"

#include "db/SafeFile.h"
#include "report/ReportError.h"
#include "report/ReportPainter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace report {

namespace {

QPageSize pageSize(const Page& page)
{
    // ExactMatch keeps the page's own millimetre size instead of snapping it to the nearest
    // standard paper size.
    return QPageSize(page.sizeMm, QPageSize::Millimeter, {}, QPageSize::ExactMatch);
}

[[noreturn]] void cannotDraw(const QString& path)
{
    throw ReportError(u"'%1' dosyasının sayfaları çizilemedi."_s.arg(QFileInfo(path).absoluteFilePath()));
}

// The pages a former export into the same name wrote beyond this one's last: left, they would read
// as part of it.
void removeStalePages(const QString& path, int pageCount)
{
    // Starts at the page after the last one written and stops at the first missing number: after 2
    // pages, labels-3.png and labels-4.png are removed until labels-5.png is absent, so any file
    // beyond a gap stays.
    for (int page = pageCount + 1; QFile::exists(ReportExport::pngPageName(path, page)); ++page) {
        const QString name = ReportExport::pngPageName(path, page);
        if (!QFile::remove(name))
            throw ReportError(
                u"Önceki çıktının fazla sayfası silinemedi: '%1'."_s.arg(QFileInfo(name).absoluteFilePath()));
    }
}

// False when the painter gave up.
bool paintPdf(const ReportDocument& document, QIODevice& device)
{
    QPdfWriter writer(&device);
    writer.setTitle(document.title);
    writer.setCreator(QCoreApplication::applicationName());
    // Zero margins make page millimetres map onto the whole sheet, as renderPage does.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The first page's size is set before begin opens that page; each later page sets its size
    // before newPage.
    if (!document.pages.isEmpty())
        writer.setPageSize(pageSize(document.pages.first()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // resolution() is in dots per inch, and dividing by 25.4 gives dots per millimetre: 1200 dpi
    // gives about 47.24.
    const double dotsPerMm = writer.resolution() / ReportExport::kMmPerInch;
    for (qsizetype i = 0; i < document.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(pageSize(document.pages.at(i)));
            writer.newPage();
        }
        // save and restore stop each page's millimetre transform from piling onto the next one.
        painter.save();
        ReportPainter::useMillimetres(painter, dotsPerMm);
        ReportPainter::paintPage(painter, document.pages.at(i));
        painter.restore();
    }
    // The result of end counts too, so a failure while finishing the file also returns false.
    return painter.end();
}

} // namespace

void ReportExport::writePdf(const ReportDocument& document, const QString& path)
{
    db::SafeFile file(path);
    if (!paintPdf(document, file.begin())) {
        file.checkWrites();
        cannotDraw(path);
    }
    file.commit();
}

QImage ReportExport::renderPage(const Page& page, int dpi)
{
    const double dotsPerMm = dpi / ReportExport::kMmPerInch;
    // Pixel size is the page's millimetres times dots per millimetre: 210 mm at 300 dpi is 210 ×
    // 11.811 ≈ 2480 px.
    QImage image(qRound(page.sizeMm.width() * dotsPerMm), qRound(page.sizeMm.height() * dotsPerMm),
                 QImage::Format_RGB32);
    // Stores the resolution in the image, 11.811 dots/mm giving 11811 dots per metre, so it keeps
    // its real size.
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    // RGB32 has no transparency, so the white fill is the paper.
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportPainter::useMillimetres(painter, dotsPerMm);
    ReportPainter::paintPage(painter, page);
    return image;
}

QString ReportExport::pngPageName(const QString& path, int pageNumber)
{
    const QFileInfo info(path);
    // Only a .png suffix, in any case, is dropped: out/labels.PNG gives out/labels-1.png, while
    // out/labels.jpg gives out/labels.jpg-1.png.
    const QString base =
        info.suffix().compare(u"png"_s, Qt::CaseInsensitive) == 0 ? info.path() + u'/' + info.completeBaseName() : path;
    return u"%1-%2.png"_s.arg(base).arg(pageNumber);
}

QStringList ReportExport::writePng(const ReportDocument& document, const QString& path, int dpi)
{
    QStringList written;
    for (qsizetype i = 0; i < document.pages.size(); ++i) {
        const QString name = pngPageName(path, int(i + 1));
        db::SafeFile file(name);
        if (!renderPage(document.pages.at(i), dpi).save(&file.begin(), "PNG")) {
            file.checkWrites();
            cannotDraw(name);
        }
        file.commit();
        written.append(name);
    }
    // Runs only once every new page has been committed; a throw above skips it.
    removeStalePages(path, int(document.pages.size()));
    return written;
}

} // namespace report
