/*
 * Wraps copied objects in a one-band template so the template file format can carry them, and
 * unwraps them again.
 */
#include "report/ObjectClipboard.h"

#include "report/ReportError.h"
#include "report/TemplateFile.h"

using namespace Qt::StringLiterals;

namespace report {

const QString ObjectClipboard::kMimeType = u"application/x-velkoran-rapor-nesneleri"_s;

QByteArray ObjectClipboard::toBytes(const QList<ReportObject>& objects)
{
    ReportTemplate holder;
    Band band;
    band.objects = objects;
    holder.bands.append(band);
    return TemplateFile::toBytes(holder);
}

QList<ReportObject> ObjectClipboard::fromBytes(const QByteArray& bytes)
{
    try {
        const ReportTemplate holder = TemplateFile::fromBytes(bytes, kMimeType);
        // Anything other than exactly one band, or a ReportError while reading, gives an empty
        // list instead of an error, so a bad paste adds nothing.
        return holder.bands.size() == 1 ? holder.bands.first().objects : QList<ReportObject>();
    } catch (const ReportError&) {
        return {};
    }
}

} // namespace report
