#pragma once

#include "db/RowSet.h"
#include "source/VegaPrefixes.h"

namespace db {
class Connection;
}

namespace source {

// The operator's marks: "İşaretle" stores 1 and "Kaldır" 0 in ENTEGRE of one VEGA invoice at once,
// found by its key and nothing else changed. Marked invoices are skipped by the transfer and listed
// only with "Transfer:" ticked.
class SelectionMarks
{
public:
    static constexpr qint32 kMarked = 1;
    static constexpr qint32 kUnmarked = 0;

    explicit SelectionMarks(db::Connection& source);

    // Writes the flag of the invoice in `row` of the listed invoices. Without a listing (null) it
    // throws; on an empty list it writes nothing and returns false. A write that finds no invoice
    // throws, so the caller shows the new value only after a true.
    bool set(const db::RowSet* invoices, int row, qint32 sendCount, const VegaPrefixes& prefixes) const;

private:
    db::Connection& m_source;
};

} // namespace source
