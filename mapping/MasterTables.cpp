#include "mapping/MasterTables.h"

#include "db/Query.h"

#include <stdexcept>

namespace mapping {

bool masterTableExists(db::Connection& eta, sql::MasterTable table)
{
    return !db::Query(eta, sql::masterTableExists(table)).open().row(0).isNull(QStringLiteral("ObjectId"));
}

qint32 insertAndReadId(db::Query& insert)
{
    insert.execute();
    return db::Query(insert.connection(), sql::lastInsertedId()).open().row(0).integer(QStringLiteral("Id"));
}

void changeOneRow(db::Query& change)
{
    if (change.execute() == 0) {
        throw std::runtime_error(
            QStringLiteral("Satır tabloda bulunamadı; başka bir kullanıcı silmiş olabilir. Pencereyi kapatıp "
                           "yeniden açın.")
                .toStdString());
    }
}

} // namespace mapping
