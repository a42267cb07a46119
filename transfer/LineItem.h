#pragma once

#include <QString>

#include <optional>

namespace transfer {

struct SourceLine;

// A row of the stock code mapping table, as the transfer reads it.
struct MappingRow
{
    QString E_KOD;
    QString TIP;
    double CARP = 0; // NULL reads as 0
};

// A stock or service card as the line lookups answer it.
struct CardRow
{
    QString STKKOD;
    QString STKCINSI;
    QString STKBIRIM;
    QString VERKODU; // additional-tax code; always empty for stock cards
};

// Where the resolution finds mapping rows and cards. The run answers from the ETA database and keeps
// what it has read, since none of it changes during a run.
class CardCatalog
{
public:
    virtual ~CardCatalog() = default;
    virtual std::optional<MappingRow> mapping(const QString& stockCode) = 0;
    virtual std::optional<CardRow> stockCard(const QString& code) = 0;
    virtual std::optional<CardRow> serviceCard(const QString& code) = 0;
};

// The ETA view of one VEGA line.
struct LineItem
{
    int kindCode = 1;       // 1 stock card, 2 service card
    bool cardFound = false; // without a card the line is booked with empty code, name and unit
    QString cardCode;
    QString cardName;
    QString unit;
    double lineQuantity = 0;
    double linePrice = 0;
    bool multiplied = false; // a multiplier applied: the line price is the single-precision movement price
    float movementQuantity = 0;
    float movementPrice = 0;
    QString additionalTax;  // empty or "[" + code + "]"
    QString accountingCode; // the invoice's, from the accounting groups
    bool movement = false;  // a stock movement is written (mapping type exactly "S")
};

// The mapping type is not "S", "H" or empty: the invoice is not booked.
struct UnknownMappingType
{
    QString stockCode;
    QString type;
};

// Where a line's mapping row (or its absence) points: a stock card, a service card, or a type not known.
struct CardReference
{
    enum class Kind
    {
        Stock,
        Service,
        UnknownType,
    };
    Kind kind = Kind::Stock;
    QString code; // E_KOD; empty without a mapping row
    QString type; // the mapping type, trimmed
};
CardReference cardReferenceOf(const std::optional<MappingRow>& mapping);

// Resolves a line; throws UnknownMappingType.
LineItem ResolveLineItem(const SourceLine& line, CardCatalog& catalog, const QString& accountingCode);

// Removes blanks and control characters at both ends, as the mapping type and accounting codes are compared.
QString trimBlanks(const QString& text);

} // namespace transfer
