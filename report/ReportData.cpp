/*
 * Finds a dataset by name, ignoring case; when several match, the first in the list is returned.
 */
#include "report/ReportData.h"

namespace report {

const DataSource* ReportData::find(const QString& name) const
{
    for (const DataSource& source : m_sources) {
        if (source.name.compare(name, Qt::CaseInsensitive) == 0)
            return &source;
    }
    return nullptr;
}

} // namespace report
