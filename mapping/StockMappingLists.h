#pragma once

#include "db/RowSet.h"

#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace mapping {

// The three lists of the stock code mapping window: ETA's stock and service cards (qETASTK), the
// mapping table itself (qStokSet1) and VEGA's active stock cards (qBXSTOK). The invoice listing
// reloads them before it reads the invoices; the window shows them.
class StockMappingLists
{
public:
    using Log = std::function<void(const QString&)>;

    StockMappingLists(db::Connection& target, db::Connection& source);

    // Reloads the lists in this order, logging a line after each. A failure throws at that list
    // and leaves it and the lists after it as they were.
    void reload(const QString& vegaFirmPrefix, const Log& log);

    // The mapping window's opening: ETA's cards with duplicates kept, the log line, the mapping rows
    // (none when the table is missing), then VEGA's cards. False when the mapping table is missing.
    bool openForWindow(const QString& vegaFirmPrefix, const Log& log);
    // The window's "Yenile": the same three lists; false when the mapping table is missing.
    bool refresh(const QString& vegaFirmPrefix);
    void reloadMappingRows();

    const db::RowSet& etaCards() const { return m_etaCards; }
    const db::RowSet& mappingRows() const { return m_mappingRows; }
    const db::RowSet& vegaCards() const { return m_vegaCards; }

private:
    bool readMappingAndVegaRows(const QString& vegaFirmPrefix);

    db::Connection& m_target;
    db::Connection& m_source;
    db::RowSet m_etaCards;
    db::RowSet m_mappingRows;
    db::RowSet m_vegaCards;
};

} // namespace mapping
