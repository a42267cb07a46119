#pragma once

#include "report/ReportTemplate.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace report {

// Objects cut or copied in the designer, in the template file's own format (a template with one
// band holding them), so that they can be pasted in another designer window too.
class ObjectClipboard
{
public:
    static const QString kMimeType;

    static QByteArray toBytes(const QList<ReportObject>& objects);
    // Nothing when the bytes are not copied objects.
    static QList<ReportObject> fromBytes(const QByteArray& bytes);
};

} // namespace report
