#pragma once

#include "tools/demo/DemoText.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace demo {

// How the transfer will find a VEGA customer in ETA.
enum class CustomerKind
{
    TaxNumber,             // a company whose 10-digit tax number ETA knows
    IdentityNumber,        // a person whose identity number ETA keeps in KIMLIKLER
    UnknownTaxNumber,      // a company ETA does not know
    UnknownIdentityNumber, // a person ETA does not know
    NoNumber,              // neither number entered in VEGA
    EtaOnly                // an ETA account without VEGA customer (suppliers)
};

struct Customer
{
    CustomerKind kind = CustomerKind::TaxNumber;
    bool person = false;
    QString name;
    QString firstName;
    QString lastName;
    QString vegaCode;
    QString etaCode; // empty when ETA does not know the customer
    QString vegaTaxNumber;
    QString identityNumber;
    QString taxOffice;
    DemoAddress address;
    QString email;
    bool etaAddress = true;
    int vegaKey = 0;

    bool inVega() const { return kind != CustomerKind::EtaOnly; }
    bool inEta() const { return !etaCode.isEmpty(); }
};

struct StockCard
{
    QString code;
    QString name;
    QString unit;
    QString group;
    QString brand;
    QString shelf;
    int vat = 20;
    int priceKurus = 0;
    int balance = 0;
    QStringList barcodes;
    bool missingPrice3 = false;
    bool allPriceTypes = false;
};

struct Service
{
    QString code;
    QString name;
    QString unit;
    QString taxGroup;
    QString accountCode;
    int vat = 20;
    int priceKurus = 0;
};

struct TaxDefinition
{
    QString code;
    QString group;
    int type = 1;
    int order = 1;
    QString name;
    double rate = 0;
};

// A VEGA stock card and what the stock code mapping says about it.
struct VegaStock
{
    QString code;
    QString name;
    QString unit;
    int vat = 20;
    int priceKurus = 0; // per VEGA unit
    bool active = true;
    bool service = false;
    bool mapped = false;
    QString mappedCode;
    QString mappedType;
    double multiplier = 0;
    bool nullMultiplier = false;
    QString barcode;
    bool secondUnit = false;
    int key = 0;
    int unitKey = 0;
};

struct AccountingGroup
{
    QString vegaCode;
    QString accountCode;
};

struct PriceType
{
    int number = 0;
    QString name;
    QString description;
    int kind = 1;
    QString currency;
    double factor = 1;
};

// The fixed and the scaled master data of a demo data set.
struct DemoCatalog
{
    QList<Customer> customers; // VEGA customers first, then the ETA-only accounts
    QList<StockCard> cards;
    QList<Service> services;
    QList<VegaStock> vegaStocks;
    QList<TaxDefinition> taxes;
    QList<AccountingGroup> groups; // after the initial row "299"
    QList<PriceType> priceTypes;
    QStringList withholdingTexts;
    // Indexes into vegaStocks of what invoices sell: mapped stock, services, codes without mapping row.
    QList<int> mappedStocks;
    QList<int> multipliedStocks;
    QList<int> serviceStocks;
    QList<int> unmappedStocks;

    // At least customerCount customers and cardCount stock cards; more where the invoices need them.
    static DemoCatalog build(int invoiceCount, quint64 seed, int customerCount = 0, int cardCount = 0);
    int vegaCustomerCount() const;
    // Indexes of the VEGA customers ETA knows, in index order.
    QList<int> etaKnownCustomers() const;
};

} // namespace demo
