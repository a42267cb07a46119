#include "db/Transaction.h"

#include "db/Connection.h"
#include "db/SqlError.h"

#include <QSqlError>

namespace db {

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    QSqlDatabase db = m_connection.database();
    if (!m_connection.isOpen())
        throw SqlError(QStringLiteral("Veritabanı bağlantısı açık değil."), QStringLiteral("İşlem başlatılamadı"));
    if (!db.transaction())
        throw SqlError(db.lastError().text().trimmed(), QStringLiteral("İşlem başlatılamadı"));
    m_active = true;
}

Transaction::~Transaction()
{
    if (m_active)
        m_connection.database().rollback();
}

void Transaction::commit()
{
    QSqlDatabase db = m_connection.database();
    if (!db.commit())
        throw SqlError(db.lastError().text().trimmed(), QStringLiteral("İşlem kaydedilemedi"));
    m_active = false;
}

} // namespace db
