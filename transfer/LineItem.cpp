/*
 * Resolves a VEGA line to its ETA card and quantities. Through the catalog, the mapping row
 * chooses a stock or service card or rejects the line, and its multiplier converts quantity and
 * price. trimBlanks gives the form in which the mapping type is compared.
 */
#include "transfer/LineItem.h"

#include "transfer/SourceInvoice.h"

namespace transfer {

namespace {

bool isBlank(QChar c)
{
    // Space and every code unit below it, the control characters included, count as blank.
    return c.unicode() <= 0x20;
}

void applyQuantity(LineItem& item, const SourceLine& line, double multiplier)
{
    // A multiplier of 0 or below, as without a mapping row or with a NULL CARP, leaves quantity
    // and price as the line gives them. MIKTAR 3, CARP 12 and TOTAL 720 give a quantity of 36 at a
    // price of 20.
    if (multiplier > 0) {
        item.multiplied = true;
        item.movementQuantity = float(line.MIKTAR * multiplier);
        // A zero quantity leaves no total to divide: the price per mapped unit instead.
        item.movementPrice = item.movementQuantity == 0.0f ? float(line.FIYATI / multiplier)
                                                           : float(line.TOTAL / double(item.movementQuantity));
        item.lineQuantity = line.MIKTAR * multiplier;
        item.linePrice = double(item.movementPrice);
    } else {
        item.movementQuantity = float(line.MIKTAR);
        item.movementPrice = float(line.FIYATI);
        item.lineQuantity = line.MIKTAR;
        item.linePrice = line.FIYATI;
    }
}

} // namespace

QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

CardReference cardReferenceOf(const std::optional<MappingRow>& mapping)
{
    CardReference reference;
    reference.type = mapping ? trimBlanks(mapping->TIP) : QString();
    reference.code = mapping ? mapping->E_KOD : QString();
    // "H" means a service card, and an empty type or "S" keeps the default stock kind. Anything
    // else is an unknown type.
    if (reference.type == QLatin1String("H"))
        reference.kind = CardReference::Kind::Service;
    else if (!reference.type.isEmpty() && reference.type != QLatin1String("S"))
        reference.kind = CardReference::Kind::UnknownType;
    return reference;
}

LineItem ResolveLineItem(const SourceLine& line, CardCatalog& catalog, const QString& accountingCode)
{
    const std::optional<MappingRow> mapping = catalog.mapping(line.STOKKODU);
    const CardReference reference = cardReferenceOf(mapping);
    const QString& type = reference.type;
    LineItem item;
    std::optional<CardRow> card;
    switch (reference.kind) {
    case CardReference::Kind::Stock:
        card = catalog.stockCard(reference.code);
        break;
    case CardReference::Kind::Service:
        item.kindCode = 2;
        card = catalog.serviceCard(reference.code);
        break;
    case CardReference::Kind::UnknownType:
        // Thrown before any card is read, so the catalog is asked for nothing more for this line.
        throw UnknownMappingType{line.STOKKODU, type};
    }
    item.cardFound = card.has_value();
    if (card) {
        item.cardCode = card->STKKOD;
        item.cardName = card->STKCINSI;
        item.unit = card->STKBIRIM;
        if (!card->VERKODU.isEmpty())
            item.additionalTax = QLatin1Char('[') + card->VERKODU + QLatin1Char(']');
    }
    applyQuantity(item, line, mapping ? mapping->CARP : 0.0);
    item.accountingCode = accountingCode;
    // Only type "S" writes a stock movement. A line without a mapping row still looks up a stock
    // card but moves no stock.
    item.movement = type == QLatin1String("S");
    return item;
}

} // namespace transfer
