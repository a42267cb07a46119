#include "browse/BarcodeRenumbering.h"

#include "browse/BrowseStatements.h"
#include "db/Query.h"
#include "db/SqlError.h"
#include "db/Transaction.h"

namespace browse {

QString BarcodeRenumbering::code(int runningNumber)
{
    return QStringLiteral("78%1").arg(runningNumber, 6, 10, QLatin1Char('0'));
}

int BarcodeRenumbering::run()
{
    db::Transaction transaction(m_eta);
    const db::RowSet rows = db::Query(m_eta, sql::barcodes()).open();
    db::Query update(m_eta, sql::updateBarcode());
    for (int i = 0; i < rows.rowCount(); ++i) {
        const db::Row row = rows.row(i);
        update.bindText(QStringLiteral("pBarkod"), code(i))
            .bindText(QStringLiteral("pStkKod"), row.text(QStringLiteral("STKBARSTKKOD")))
            .bindInt(QStringLiteral("pItemNo"), row.integer(QStringLiteral("STKBARITEMNO")));
        if (update.execute() != 1) {
            throw db::SqlError(QStringLiteral("Barkod satırı kendi anahtarıyla tek olarak bulunamadı: kart %1, sıra %2")
                                   .arg(row.text(QStringLiteral("STKBARSTKKOD")))
                                   .arg(row.integer(QStringLiteral("STKBARITEMNO"))),
                               QStringLiteral("Barkod numaralama"));
        }
    }
    transaction.commit();
    return rows.rowCount();
}

} // namespace browse
