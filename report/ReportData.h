#pragma once

#include "db/RowSet.h"

#include <QList>
#include <QString>

namespace report {

// One dataset a template can bind to, by name (frStokDB1, frFatura1, frFaturaHar1). Fields used
// outside the data band that repeats over it read the current row, as a window's focused row.
struct DataSource
{
    QString name;
    db::RowSet rows;
    int current = 0;
};

class ReportData
{
public:
    void add(DataSource source) { m_sources.append(std::move(source)); }
    // nullptr when there is no dataset of that name.
    const DataSource* find(const QString& name) const;
    const QList<DataSource>& sources() const { return m_sources; }

private:
    QList<DataSource> m_sources;
};

} // namespace report
