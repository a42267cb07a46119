#include "transfer/StatementCache.h"

namespace transfer {

namespace {
constexpr qsizetype kKept = 64;
}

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
