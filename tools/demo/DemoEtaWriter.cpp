/*
 * Writes ETA's card and definition rows through bound INSERT statements built by
 * DemoSql::insertInto: tax definitions, accounts with their address and identity rows, price
 * types, stock cards with barcodes and prices, services, and the two mapping tables with their
 * rows. Each method prepares one statement and then executes it once per row, binding every column
 * again each time. writeAccounts and writeCards go on to call the private writers for the tables
 * that refer to them, so account and card rows always come first. DemoGenerator calls all of these
 * inside its one ETA transaction.
 */
#include "tools/demo/DemoEtaWriter.h"

#include "db/Query.h"
#include "mapping/MappingStatements.h"
#include "tools/demo/DemoSql.h"

#include <cmath>

namespace demo {

using namespace Qt::StringLiterals;

namespace {

// The country written on every address row; the city and district come from the customer's own
// address.
const QString kCountry = u"TÜRKİYE"_s;
// The warehouse code on every price row, so each card has at most one price per price type.
const QString kWarehouse = u"D-01"_s;

// Accounts only ETA knows get the first group whatever person holds; every other account goes to
// one of the other two groups by person.
QString accountGroup(const Customer& c)
{
    if (c.kind == CustomerKind::EtaOnly)
        return u"TEDARİKÇİ"_s;
    return c.person ? u"PERAKENDE"_s : u"TOPTAN"_s;
}

// A birth date that follows from the identity number, so it needs no random draw.
QDate birthDate(const QString& identity)
{
    // Example: an identity ending in 123456 gives 1950 + 6, month 1 + 0, day 1 + 4, that is the
    // fifth of January 1956. The day stays at 28 or below, so the date is valid in any month, and
    // digits that do not parse give 0 and the first of January 1950.
    const int n = identity.right(6).toInt();
    return QDate(1950 + n % 50, 1 + n % 12, 1 + n % 28);
}

} // namespace

void DemoEtaWriter::writeTaxDefinitions(const QList<TaxDefinition>& taxes)
{
    // Unlike the company tables below, this table is named with the master database and its
    // schema.
    db::Query insert(m_eta, DemoSql::insertInto(u"ETA_MASTERV8.dbo.VERGITAN"_s,
                                                {u"VERTANKOD"_s, u"VERTANGRPKOD"_s, u"VERTANTIP"_s, u"VERTANSIRANO"_s,
                                                 u"VERTANADI"_s, u"VERTANORAN"_s}));
    // One row per definition, in list order; nothing here drops duplicate codes.
    for (const TaxDefinition& tax : taxes) {
        insert.bindText(u"VERTANKOD"_s, tax.code)
            .bindText(u"VERTANGRPKOD"_s, tax.group)
            .bindInt(u"VERTANTIP"_s, tax.type)
            .bindInt(u"VERTANSIRANO"_s, tax.order)
            .bindText(u"VERTANADI"_s, tax.name)
            .bindDouble(u"VERTANORAN"_s, tax.rate)
            .execute();
    }
}

// Only customers for which inEta() holds get a card; the address and identity writers called at
// the end skip the same customers.
void DemoEtaWriter::writeAccounts(const QList<Customer>& customers)
{
    db::Query insert(
        m_eta, DemoSql::insertInto(u"CARKART"_s, {u"CARKOD"_s, u"CARUNVAN"_s, u"CARTIP"_s, u"CARGRUPKOD"_s,
                                                  u"CARVERDAIRE"_s, u"CARVERHESNO"_s, u"CARMUHKOD"_s, u"CAREPOSTA?"_s,
                                                  u"CARBORCTOP"_s, u"CARALACAKTOP"_s, u"CARBAKIYE"_s}));
    for (const Customer& c : customers) {
        if (!c.inEta())
            continue;
        // Accounts only ETA knows get type 2 and all others type 1; persons carry their identity
        // number as the tax number, companies their VEGA tax number; the accounting code repeats
        // the account code, and all three totals start at zero.
        insert.bindText(u"CARKOD"_s, c.etaCode)
            .bindText(u"CARUNVAN"_s, c.name)
            .bindInt(u"CARTIP"_s, c.kind == CustomerKind::EtaOnly ? 2 : 1)
            .bindText(u"CARGRUPKOD"_s, accountGroup(c))
            .bindText(u"CARVERDAIRE"_s, c.taxOffice)
            .bindText(u"CARVERHESNO"_s, c.person ? c.identityNumber : c.vegaTaxNumber)
            .bindText(u"CARMUHKOD"_s, c.etaCode)
            .bindText(u"CAREPOSTA"_s, c.email)
            .bindDouble(u"CARBORCTOP"_s, 0)
            .bindDouble(u"CARALACAKTOP"_s, 0)
            .bindDouble(u"CARBAKIYE"_s, 0)
            .execute();
    }
    // These run after the cards, since both write rows keyed by the account codes just written.
    writeAddresses(customers);
    writeIdentities(customers);
}

void DemoEtaWriter::writeAddresses(const QList<Customer>& customers)
{
    // An account gets a row here only when etaAddress is set as well, so some ETA accounts have no
    // address at all.
    db::Query insert(m_eta,
                     DemoSql::insertInto(u"ADRESLER"_s, {u"ADRKOD1"_s, u"ADRITEMNO"_s, u"ADRADRES1"_s, u"ADRADRES2"_s,
                                                         u"ADRADRES3"_s, u"ADRPOSTAKOD"_s, u"ADRULKE"_s, u"ADRIL"_s,
                                                         u"ADRILCE"_s, u"ADRTEL1"_s, u"ADRTEL2?"_s, u"ADRFAKS?"_s}));
    // Counts written accounts, not list positions, so skipped customers do not shift which
    // accounts get a second address.
    int count = 0;
    for (const Customer& c : customers) {
        if (!c.inEta() || !c.etaAddress)
            continue;
        const DemoAddress& a = c.address;
        // Both address items reuse the prepared statement; the second phone is always empty.
        const auto write = [&](int itemNo, const QString& street, const QString& line3) {
            insert.bindText(u"ADRKOD1"_s, c.etaCode)
                .bindInt(u"ADRITEMNO"_s, itemNo)
                .bindText(u"ADRADRES1"_s, street)
                .bindText(u"ADRADRES2"_s, a.neighbourhood)
                .bindText(u"ADRADRES3"_s, line3)
                .bindText(u"ADRPOSTAKOD"_s, a.postalCode)
                .bindText(u"ADRULKE"_s, kCountry)
                .bindText(u"ADRIL"_s, a.city)
                .bindText(u"ADRILCE"_s, a.district)
                .bindText(u"ADRTEL1"_s, a.phone)
                .bindText(u"ADRTEL2"_s, QString())
                .bindText(u"ADRFAKS"_s, a.fax)
                .execute();
        };
        // Item 1 is the main address. Example: the fifth and the tenth account written here also
        // get item 2, whose street carries a prefix and whose third line is filled.
        write(1, a.street, QString());
        // Every fifth account also has a delivery address, which the lookups must not pick.
        if (++count % 5 == 0)
            write(2, u"SEVK DEPOSU "_s + a.street, u"SEVK ADRESİ"_s);
    }
}

void DemoEtaWriter::writeIdentities(const QList<Customer>& customers)
{
    // Two statements: a full row for persons, and one with only the code and number for the blank
    // row.
    db::Query person(m_eta, DemoSql::insertInto(u"KIMLIKLER"_s, {u"KIMKOD"_s, u"KIMMERNISNO"_s, u"KIMADI"_s,
                                                                 u"KIMSOYADI"_s, u"KIMBABAADI"_s, u"KIMDOGUMTAR"_s}));
    db::Query blank(m_eta, DemoSql::insertInto(u"KIMLIKLER"_s, {u"KIMKOD"_s, u"KIMMERNISNO"_s}));
    // Keeps the blank-number row to one, written for the first account only ETA knows that is not
    // a person with a number.
    bool blankWritten = false;
    for (const Customer& c : customers) {
        if (!c.inEta())
            continue;
        // A person whose identity number is empty gets no row here unless it is also the first
        // ETA-only account.
        if (c.person && !c.identityNumber.isEmpty()) {
            // The father's name uses the last two digits modulo 10 plus 10, so index 10 to 19: an
            // identity ending in 47 picks name 17, and the list must hold at least twenty names.
            person.bindText(u"KIMKOD"_s, c.etaCode)
                .bindText(u"KIMMERNISNO"_s, c.identityNumber)
                .bindText(u"KIMADI"_s, c.firstName)
                .bindText(u"KIMSOYADI"_s, c.lastName)
                .bindText(u"KIMBABAADI"_s, DemoText::firstNames().at(c.identityNumber.right(2).toInt() % 10 + 10))
                .bindDateTime(u"KIMDOGUMTAR"_s, birthDate(c.identityNumber).startOfDay())
                .execute();
        } else if (c.kind == CustomerKind::EtaOnly && !blankWritten) {
            // An identity row with an empty number: a VEGA customer without any number must not match it.
            blank.bindText(u"KIMKOD"_s, c.etaCode).bindText(u"KIMMERNISNO"_s, QString()).execute();
            blankWritten = true;
        }
    }
}

// One row per price type; the flags below are set by the type's number, not by fields of the type.
void DemoEtaWriter::writePriceTypes(const QList<PriceType>& types)
{
    db::Query insert(m_eta, DemoSql::insertInto(u"STKFIYTIP"_s,
                                                {u"STKFTFIYNO"_s,      u"STKFTFIYADI"_s,      u"STKFTFIYACK"_s,
                                                 u"STKFTFIYTIPI"_s,    u"STKFTFIYKDVNO"_s,    u"STKFTFIYKDVFLAG"_s,
                                                 u"STKFTFIYODEGUN"_s,  u"STKFTFIYKONTFLAG"_s, u"STKFTFIYDEPO"_s,
                                                 u"STKFTFIYKULFLAG"_s, u"STKFTFIYDOVKOD"_s,   u"STKFTFIYDOVTUR"_s,
                                                 u"STKFTFIYBASTAR"_s,  u"STKFTFIYBITTAR"_s,   u"STKFTFIYBASSAAT"_s,
                                                 u"STKFTFIYBITSAAT"_s, u"STKFTFIYISKYUZ1"_s,  u"STKFTFIYISKYUZ2"_s,
                                                 u"STKFTFIYISKYUZ3"_s, u"STKFTFIYISKYUZ4"_s,  u"STKFTFIYISKYUZ5"_s}));
    for (const PriceType& t : types) {
        // Only type 1 gets the VAT flag and only type 2 a payment term of 30 days; USD types get a
        // currency kind text, others an empty one. Every type gets the same validity span and
        // times.
        insert.bindInt(u"STKFTFIYNO"_s, t.number)
            .bindText(u"STKFTFIYADI"_s, t.name)
            .bindText(u"STKFTFIYACK"_s, t.description)
            .bindInt(u"STKFTFIYTIPI"_s, t.kind)
            .bindInt(u"STKFTFIYKDVNO"_s, 0)
            .bindInt(u"STKFTFIYKDVFLAG"_s, t.number == 1 ? 1 : 0)
            .bindInt(u"STKFTFIYODEGUN"_s, t.number == 2 ? 30 : 0)
            .bindInt(u"STKFTFIYKONTFLAG"_s, 0)
            .bindInt(u"STKFTFIYDEPO"_s, 0)
            .bindInt(u"STKFTFIYKULFLAG"_s, 1)
            .bindText(u"STKFTFIYDOVKOD"_s, t.currency)
            .bindText(u"STKFTFIYDOVTUR"_s, t.currency == QLatin1String("USD") ? u"DÖVİZ SAT."_s : QString())
            .bindDateTime(u"STKFTFIYBASTAR"_s, QDate(2026, 1, 1).startOfDay())
            .bindDateTime(u"STKFTFIYBITTAR"_s, QDate(2026, 12, 31).startOfDay())
            .bindText(u"STKFTFIYBASSAAT"_s, u"00:00"_s)
            .bindText(u"STKFTFIYBITSAAT"_s, u"23:59"_s)
            .bindDouble(u"STKFTFIYISKYUZ1"_s, 0)
            .bindDouble(u"STKFTFIYISKYUZ2"_s, 0)
            .bindDouble(u"STKFTFIYISKYUZ3"_s, 0)
            .bindDouble(u"STKFTFIYISKYUZ4"_s, 0)
            .bindDouble(u"STKFTFIYISKYUZ5"_s, 0)
            .execute();
    }
}

void DemoEtaWriter::writeCards(const DemoCatalog& catalog)
{
    // One row per catalog card, each with card type 1.
    db::Query insert(
        m_eta,
        DemoSql::insertInto(u"STKKART"_s, {u"STKKOD"_s, u"STKCINSI"_s, u"STKBIRIM"_s, u"STKKARTTIP1"_s, u"STKKDVYUZ"_s,
                                           u"STKBAKIYE"_s, u"STKOZKOD1"_s, u"STKOZKOD2"_s, u"STKOZKOD3?"_s,
                                           u"STKOZKOD4?"_s, u"STKOZKOD5?"_s, u"STKACIK1"_s, u"STKACIK5"_s}));
    for (const StockCard& card : catalog.cards) {
        // Special code 3 is filled only for cards whose VAT rate is 1; codes 4 and 5 stay empty.
        insert.bindText(u"STKKOD"_s, card.code)
            .bindText(u"STKCINSI"_s, card.name)
            .bindText(u"STKBIRIM"_s, card.unit)
            .bindInt(u"STKKARTTIP1"_s, 1)
            .bindDouble(u"STKKDVYUZ"_s, card.vat)
            .bindDouble(u"STKBAKIYE"_s, card.balance)
            .bindText(u"STKOZKOD1"_s, card.group)
            .bindText(u"STKOZKOD2"_s, card.brand)
            .bindText(u"STKOZKOD3"_s, card.vat == 1 ? u"TEMEL GIDA"_s : QString())
            .bindText(u"STKOZKOD4"_s, QString())
            .bindText(u"STKOZKOD5"_s, QString())
            .bindText(u"STKACIK1"_s, card.name)
            .bindText(u"STKACIK5"_s, card.shelf)
            .execute();
    }
    // Barcodes and prices come after the cards they refer to.
    writeBarcodes(catalog.cards);
    writePrices(catalog);
}

void DemoEtaWriter::writeBarcodes(const QList<StockCard>& cards)
{
    db::Query insert(m_eta, DemoSql::insertInto(u"STKBARKOD"_s, {u"STKBARSTKKOD"_s, u"STKBARITEMNO"_s, u"STKBARKOD"_s,
                                                                 u"STKBARBIRIM"_s}));
    // Item numbers restart at 1 for each card and follow the barcode order; a card without
    // barcodes gets no row.
    for (const StockCard& card : cards) {
        for (int i = 0; i < card.barcodes.size(); ++i) {
            insert.bindText(u"STKBARSTKKOD"_s, card.code)
                .bindInt(u"STKBARITEMNO"_s, i + 1)
                .bindText(u"STKBARKOD"_s, card.barcodes.at(i))
                .bindText(u"STKBARBIRIM"_s, card.unit)
                .execute();
        }
    }
}

void DemoEtaWriter::writePrices(const DemoCatalog& catalog)
{
    db::Query insert(m_eta,
                     DemoSql::insertInto(u"STKFIYAT"_s, {u"STKFIYSTKKOD"_s, u"STKFIYNO"_s, u"STKFIYDEPKOD"_s,
                                                         u"STKFIYTUTAR"_s, u"STKFIYDOVKOD"_s, u"STKFIYDOVTUR?"_s,
                                                         u"STKFIYISKYUZ1"_s, u"STKFIYISKYUZ2"_s, u"STKFIYISKYUZ3"_s}));
    // Cards are written in catalog order, each with its prices in price type order.
    for (const StockCard& card : catalog.cards) {
        for (const PriceType& type : catalog.priceTypes) {
            // Every card has the first four prices, some have all ten, some lack the third.
            if ((type.number > 4 && !card.allPriceTypes) || (type.number == 3 && card.missingPrice3))
                continue;
            // The amount is the kuruş price times the type's factor, rounded to whole kuruş, then
            // turned into lira: 1250 kuruş with a factor of 1.1 gives 1375 and so 13.75.
            insert.bindText(u"STKFIYSTKKOD"_s, card.code)
                .bindInt(u"STKFIYNO"_s, type.number)
                .bindText(u"STKFIYDEPKOD"_s, kWarehouse)
                .bindDouble(u"STKFIYTUTAR"_s, std::round(card.priceKurus * type.factor) / 100.0)
                .bindText(u"STKFIYDOVKOD"_s, type.currency)
                .bindText(u"STKFIYDOVTUR"_s, type.currency == QLatin1String("USD") ? u"DÖVİZ SAT."_s : QString())
                .bindDouble(u"STKFIYISKYUZ1"_s, 0)
                .bindDouble(u"STKFIYISKYUZ2"_s, 0)
                .bindDouble(u"STKFIYISKYUZ3"_s, 0)
                .execute();
        }
    }
}

void DemoEtaWriter::writeServices(const QList<Service>& services)
{
    db::Query insert(m_eta, DemoSql::insertInto(u"HIZMET"_s, {u"HIZKOD"_s, u"HIZADI"_s, u"HIZBIRIM"_s, u"HIZKDVYUZ"_s,
                                                              u"HIZEKVERGIKOD"_s, u"HIZMUHKOD"_s}));
    // One row per service, in list order, with its additional tax group and accounting code.
    for (const Service& s : services) {
        insert.bindText(u"HIZKOD"_s, s.code)
            .bindText(u"HIZADI"_s, s.name)
            .bindText(u"HIZBIRIM"_s, s.unit)
            .bindDouble(u"HIZKDVYUZ"_s, s.vat)
            .bindText(u"HIZEKVERGIKOD"_s, s.taxGroup)
            .bindText(u"HIZMUHKOD"_s, s.accountCode)
            .execute();
    }
}

void DemoEtaWriter::writeMappings(const DemoCatalog& catalog)
{
    // Creates the two mapping tables and their indexes with the mapping module's statements, then
    // adds the initial accounting group before the demo groups below.
    db::Query(m_eta, mapping::sql::createStockMapping()).execute();
    db::Query(m_eta, mapping::sql::indexStockMapping()).execute();
    db::Query(m_eta, mapping::sql::createAccountingGroups()).execute();
    db::Query(m_eta, mapping::sql::indexAccountingGroups()).execute();
    db::Query(m_eta, mapping::sql::insertInitialAccountingGroup()).execute();
    // A multiplier of -1 stands for NULL, which the mapping window leaves when the field is cleared.
    db::Query stock(m_eta, u"INSERT INTO ETA_MASTERV8.dbo.KRV_VEGASTKGRUP (E_KOD,B_KOD,ACIKLAMA,TIP,Carp) "
                           u"VALUES (:E_KOD,:B_KOD,:ACIKLAMA,:TIP,NULLIF(:Carp,-1))"_s);
    // Only stocks that are both mapped and active get a mapping row; the rest stay without one.
    for (const VegaStock& s : catalog.vegaStocks) {
        if (!s.mapped || !s.active)
            continue;
        stock.bindText(u"E_KOD"_s, s.mappedCode)
            .bindText(u"B_KOD"_s, s.code)
            .bindText(u"ACIKLAMA"_s, s.name)
            .bindText(u"TIP"_s, s.mappedType)
            .bindDouble(u"Carp"_s, s.nullMultiplier ? -1.0 : s.multiplier)
            .execute();
    }
    db::Query group(m_eta, DemoSql::insertInto(u"ETA_MASTERV8.dbo.KRV_VEGAMUHGRUP"_s, {u"VEGA_KOD"_s, u"MUH_KOD"_s}));
    // One row per catalog group, pairing its VEGA code with its accounting code.
    for (const AccountingGroup& g : catalog.groups)
        group.bindText(u"VEGA_KOD"_s, g.vegaCode).bindText(u"MUH_KOD"_s, g.accountCode).execute();
}

} // namespace demo
