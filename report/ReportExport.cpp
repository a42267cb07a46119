#include "report/ReportExport.h"

#include "report/ReportError.h"
#include "report/ReportPainter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

using namespace Qt::StringLiterals;

namespace report {

namespace {

constexpr double kMmPerInch = 25.4;

QPageSize pageSize(const Page& page)
{
    return QPageSize(page.sizeMm, QPageSize::Millimeter, {}, QPageSize::ExactMatch);
}

[[noreturn]] void cannotWrite(const QString& path)
{
    throw ReportError(
        u"'%1' dosyası yazılamadı: klasör yok, yazma izni yok ya da dosya başka bir programda açık."_s.arg(
            QFileInfo(path).absoluteFilePath()));
}

} // namespace

void ReportExport::writePdf(const ReportDocument& document, const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(document.title);
    writer.setCreator(QCoreApplication::applicationName());
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!document.pages.isEmpty())
        writer.setPageSize(pageSize(document.pages.first()));
    QPainter painter;
    if (!painter.begin(&writer))
        cannotWrite(path);
    const double dotsPerMm = writer.resolution() / kMmPerInch;
    for (qsizetype i = 0; i < document.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(pageSize(document.pages.at(i)));
            writer.newPage();
        }
        painter.save();
        ReportPainter::useMillimetres(painter, dotsPerMm);
        ReportPainter::paintPage(painter, document.pages.at(i));
        painter.restore();
    }
    if (!painter.end())
        cannotWrite(path);
}

QImage ReportExport::renderPage(const Page& page, int dpi)
{
    const double dotsPerMm = dpi / kMmPerInch;
    QImage image(qRound(page.sizeMm.width() * dotsPerMm), qRound(page.sizeMm.height() * dotsPerMm),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
    image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportPainter::useMillimetres(painter, dotsPerMm);
    ReportPainter::paintPage(painter, page);
    return image;
}

QString ReportExport::pngPageName(const QString& path, int pageNumber)
{
    const QFileInfo info(path);
    const QString base =
        info.suffix().compare(u"png"_s, Qt::CaseInsensitive) == 0 ? info.path() + u'/' + info.completeBaseName() : path;
    return u"%1-%2.png"_s.arg(base).arg(pageNumber);
}

QStringList ReportExport::writePng(const ReportDocument& document, const QString& path, int dpi)
{
    QStringList written;
    for (qsizetype i = 0; i < document.pages.size(); ++i) {
        const QString name = pngPageName(path, int(i + 1));
        if (!renderPage(document.pages.at(i), dpi).save(name, "PNG"))
            cannotWrite(name);
        written.append(name);
    }
    return written;
}

} // namespace report
