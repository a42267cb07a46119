#pragma once

#include "db/Query.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace transfer {

// Prepared statements kept by a short name of their shape, for the statements whose text follows the size or
// the make-up of a batch: a shape met again runs prepared, its text neither built nor compared again. Only
// the last few hundred shapes are kept.
class StatementCache
{
public:
    explicit StatementCache(db::Connection& connection);

    // The statement named SHAPE ("FATHAR 32"), its text made by TEXT the first time.
    db::Query& query(const QString& shape, const std::function<QString()>& text);

private:
    db::Connection& m_connection;
    QHash<QString, std::shared_ptr<db::Query>> m_queries;
};

// The batch statements of both connections, kept by the engine from one run to the next: a month's run
// prepares none that an earlier run has prepared.
struct BatchShapes
{
    BatchShapes(db::Connection& etaConnection, db::Connection& vegaConnection)
        : eta(etaConnection), vega(vegaConnection)
    {
    }
    StatementCache eta;
    StatementCache vega;
};

} // namespace transfer
