#pragma once

#include "db/Query.h"
#include "transfer/LineItem.h"

#include <QHash>

namespace transfer {

// Mapping rows and cards from the ETA database, each code looked up once per run: none of them
// changes while a run goes on.
class EtaCardCatalog : public CardCatalog
{
public:
    explicit EtaCardCatalog(db::Connection& eta);

    std::optional<MappingRow> mapping(const QString& stockCode) override;
    std::optional<CardRow> stockCard(const QString& code) override;
    std::optional<CardRow> serviceCard(const QString& code) override;

private:
    std::optional<CardRow> card(db::Query& query, QHash<QString, std::optional<CardRow>>& known, const QString& code);

    db::Query m_mapping;
    db::Query m_stockCard;
    db::Query m_serviceCard;
    QHash<QString, std::optional<MappingRow>> m_mappings;
    QHash<QString, std::optional<CardRow>> m_stockCards;
    QHash<QString, std::optional<CardRow>> m_serviceCards;
};

} // namespace transfer
