#pragma once

#include "db/Query.h"
#include "transfer/LineItem.h"

#include <QHash>

#include <functional>

namespace transfer {

class StatementCache;

// Mapping rows and cards from the ETA database, each code looked up once per run: none of them
// changes while a run goes on. A batch's codes are read together beforehand (prefetch); a code met
// only later is read alone.
class EtaCardCatalog : public CardCatalog
{
public:
    // Keeps the statements of a batch's look-ups among SHAPES, which outlive the catalog.
    EtaCardCatalog(db::Connection& eta, StatementCache& shapes);

    // Reads the mapping rows of the VEGA stock codes not known yet, then the cards they point to, a
    // statement for each kind of row (and for each few hundred codes).
    void prefetch(const QStringList& stockCodes);

    std::optional<MappingRow> mapping(const QString& stockCode) override;
    std::optional<CardRow> stockCard(const QString& code) override;
    std::optional<CardRow> serviceCard(const QString& code) override;

private:
    std::optional<CardRow> card(db::Query& query, QHash<QString, std::optional<CardRow>>& known, const QString& code);
    // Reads the codes in statements of a few sizes named SHAPE; ROWFOUND is told each code's first row.
    void readTogether(const QStringList& codes, const QString& shape, const std::function<QString(int)>& text,
                      const std::function<void(const QString&, const std::optional<db::Row>&)>& rowFound);

    StatementCache& m_shapes;
    db::Query m_mapping;
    db::Query m_stockCard;
    db::Query m_serviceCard;
    QHash<QString, std::optional<MappingRow>> m_mappings;
    QHash<QString, std::optional<CardRow>> m_stockCards;
    QHash<QString, std::optional<CardRow>> m_serviceCards;
};

} // namespace transfer
