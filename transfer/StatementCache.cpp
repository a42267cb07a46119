#include "transfer/StatementCache.h"

namespace transfer {

namespace {
// Well above the shapes a run's batches come in (a few sizes of each insert and read), so that they are
// never all dropped in the middle of a run to be prepared again; a bound all the same.
constexpr qsizetype kKept = 256;
} // namespace

StatementCache::StatementCache(db::Connection& connection) : m_connection(connection) {}

db::Query& StatementCache::query(const QString& shape, const std::function<QString()>& text)
{
    if (!m_queries.contains(shape) && m_queries.size() >= kKept)
        m_queries.clear();
    std::shared_ptr<db::Query>& query = m_queries[shape];
    if (!query)
        query = std::make_shared<db::Query>(m_connection, text());
    return *query;
}

} // namespace transfer
