#pragma once

#include "db/Query.h"

#include <QHash>
#include <QString>

#include <memory>

namespace transfer {

// Prepared statements kept by their text, for the statements whose text follows the size or the make-up
// of a batch: a text met again runs prepared. Only the last few dozen texts are kept.
class StatementCache
{
public:
    explicit StatementCache(db::Connection& connection);

    db::Query& query(const QString& sql);

private:
    db::Connection& m_connection;
    QHash<QString, std::shared_ptr<db::Query>> m_queries;
};

} // namespace transfer
