#include "transfer/EtaCardCatalog.h"

#include "transfer/TransferStatements.h"

namespace transfer {

EtaCardCatalog::EtaCardCatalog(db::Connection& eta)
    : m_mapping(eta, sql::mappingRow()), m_stockCard(eta, sql::stockCardForLine()),
      m_serviceCard(eta, sql::serviceCardForLine())
{
}

std::optional<MappingRow> EtaCardCatalog::mapping(const QString& stockCode)
{
    const auto known = m_mappings.constFind(stockCode);
    if (known != m_mappings.constEnd())
        return *known;
    m_mapping.bindText(QStringLiteral("pKod"), stockCode);
    const db::RowSet rows = m_mapping.open();
    std::optional<MappingRow> found;
    if (!rows.isEmpty()) {
        const db::Row row = rows.row(0);
        found = MappingRow{row.text(QStringLiteral("E_KOD")), row.text(QStringLiteral("TIP")),
                           row.number(QStringLiteral("CARP"))};
    }
    m_mappings.insert(stockCode, found);
    return found;
}

std::optional<CardRow> EtaCardCatalog::stockCard(const QString& code)
{
    return card(m_stockCard, m_stockCards, code);
}

std::optional<CardRow> EtaCardCatalog::serviceCard(const QString& code)
{
    return card(m_serviceCard, m_serviceCards, code);
}

std::optional<CardRow> EtaCardCatalog::card(db::Query& query, QHash<QString, std::optional<CardRow>>& known,
                                            const QString& code)
{
    const auto cached = known.constFind(code);
    if (cached != known.constEnd())
        return *cached;
    query.bindText(QStringLiteral("pKod"), code);
    const db::RowSet rows = query.open();
    std::optional<CardRow> found;
    if (!rows.isEmpty()) {
        const db::Row row = rows.row(0);
        found = CardRow{row.text(QStringLiteral("STKKOD")), row.text(QStringLiteral("STKCINSI")),
                        row.text(QStringLiteral("STKBIRIM")), row.text(QStringLiteral("VERKODU"))};
    }
    known.insert(code, found);
    return found;
}

} // namespace transfer
