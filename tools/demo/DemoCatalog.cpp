/*
 * Builds a demo data set's master data from a seed: VEGA and ETA-only customers, stock cards,
 * services, tax definitions, price types, accounting groups, and the VEGA stock cards with their
 * mapping to ETA. A CatalogBuilder writes straight into the DemoCatalog it was given and draws
 * every random value from one DemoRandom. The same seed and counts therefore give the same catalog
 * only while the calls keep their order; customers and cards draw from the generator, the fixed
 * tables do not. vegaStocks reads the cards and services already built, so it has to run after
 * them, and build sizes each part from the invoice count.
 */
#include "tools/demo/DemoCatalog.h"

#include <algorithm>

#include "tools/demo/DemoRandom.h"

#include <QSet>

#include <cmath>

namespace demo {

namespace {

// Zero-pads to the width without cutting: numbered("M", 7, 5) gives "M00007", and numbered("STK",
// 12345, 4) gives "STK12345".
QString numbered(const QString& prefix, int number, int width)
{
    return prefix + QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// Rounds to the nearest kuruş: 1999 at factor 0.95 is 1899.05 and becomes 1899.
int scaledKurus(int kurus, double factor)
{
    return int(std::lround(kurus * factor));
}

// The first twenty customers hold one of every case an operator meets; the pattern repeats after them.
CustomerKind kindFor(int index)
{
    // Index 19 is the only NoNumber customer. In every ten, the modulo pattern makes indexes 4 and
    // 8 persons ETA knows, 6 an unknown company and 9 an unknown person, so index 29 becomes
    // UnknownIdentityNumber.
    if (index == 19)
        return CustomerKind::NoNumber;
    switch (index % 10) {
    case 4:
    case 8:
        return CustomerKind::IdentityNumber;
    case 6:
        return CustomerKind::UnknownTaxNumber;
    case 9:
        return CustomerKind::UnknownIdentityNumber;
    default:
        return CustomerKind::TaxNumber;
    }
}

// Persons get a first and last name and, unless they are NoNumber, an identity number; every other
// kind, EtaOnly included, is built as a company.
bool isPerson(CustomerKind kind)
{
    return kind == CustomerKind::IdentityNumber || kind == CustomerKind::UnknownIdentityNumber ||
           kind == CustomerKind::NoNumber;
}

class CatalogBuilder
{
public:
    CatalogBuilder(DemoCatalog& catalog, quint64 seed) : m_catalog(catalog), m_random(seed) {}

    void customers(int vegaCount, int etaOnlyCount);
    void cards(int count);
    void services();
    void taxes();
    void priceTypes();
    void groups();
    void vegaStocks(int unmappedCount, int inactiveCount);

private:
    Customer customer(CustomerKind kind);
    QString uniqueNumber(bool identity);
    QStringList barcodesFor(int index, int brand);
    VegaStock stockFromCard(int index);
    void addVegaStock(VegaStock stock, QList<int>* list);

    // Writes go straight into the caller's catalog, so the builder must not outlive it.
    DemoCatalog& m_catalog;
    DemoRandom m_random;
    // Holds every tax and identity number handed out so far, for both kinds in one set, so no two
    // customers get the same number.
    QSet<QString> m_numbers;
    // Counts the ETA account codes given to VEGA customers, so the '120 01' codes run without gaps
    // over the known customers only.
    int m_etaAccounts = 0;
    // One running number across all VEGA stock prefixes, so VG, VH and VE codes never repeat a
    // number.
    int m_vegaStockNumber = 0;
};

QString CatalogBuilder::uniqueNumber(bool identity)
{
    // Draws again on a collision; this uses up extra random values and shifts everything drawn
    // afterwards.
    for (;;) {
        const QString number = identity ? DemoText::identityNumber(m_random) : DemoText::taxNumber(m_random);
        if (!m_numbers.contains(number)) {
            m_numbers.insert(number);
            return number;
        }
    }
}

Customer CatalogBuilder::customer(CustomerKind kind)
{
    Customer c;
    c.kind = kind;
    c.person = isPerson(kind);
    c.address = DemoText::address(m_random);
    if (c.person) {
        c.firstName = m_random.pick(DemoText::firstNames());
        c.lastName = m_random.pick(DemoText::surnames());
        c.name = c.firstName + QLatin1Char(' ') + c.lastName;
        if (kind != CustomerKind::NoNumber) {
            c.identityNumber = uniqueNumber(true);
            // A person's identity number is also stored as the VEGA tax number; customers() clears
            // it again for index 8.
            c.vegaTaxNumber = c.identityNumber;
        }
    } else {
        c.name = DemoText::companyName(m_random);
        c.vegaTaxNumber = uniqueNumber(false);
        // The tax office is the address's district, so it follows the address drawn above.
        c.taxOffice = c.address.district;
        c.email = DemoText::email(c.name, m_random.below(10));
    }
    return c;
}

void CatalogBuilder::customers(int vegaCount, int etaOnlyCount)
{
    for (int i = 0; i < vegaCount; ++i) {
        Customer c = customer(kindFor(i));
        c.vegaCode = numbered(QStringLiteral("M"), i + 1, 5);
        // Only the kinds ETA knows get an ETA code; Unknown* and NoNumber customers keep it empty,
        // which is what inEta reports.
        if (c.kind == CustomerKind::TaxNumber || c.kind == CustomerKind::IdentityNumber)
            c.etaCode = numbered(QStringLiteral("120 01 "), ++m_etaAccounts, 4);
        // One account without its first address: the transfer must still find it.
        c.etaAddress = i != 2;
        // A person whose identity number was never typed into VEGA's tax number field.
        if (i == 8)
            c.vegaTaxNumber.clear();
        m_catalog.customers.append(c);
    }
    // ETA-only accounts are appended after every VEGA customer, with their own '320 01' numbering
    // from 0001; their kind makes them companies with a tax number, even though VEGA never sees
    // them.
    for (int i = 0; i < etaOnlyCount; ++i) {
        Customer c = customer(CustomerKind::EtaOnly);
        c.etaCode = numbered(QStringLiteral("320 01 "), i + 1, 4);
        m_catalog.customers.append(c);
    }
}

QStringList CatalogBuilder::barcodesFor(int index, int brand)
{
    // Indexes 8, 25, 42 and so on get no barcode at all.
    if (index % 17 == 8)
        return {};
    // The stem is 12 digits: "869", the brand as 1000 plus its index, and the card number; for
    // index 0 and brand 2 it is "869100200001".
    QStringList codes{DemoText::ean13(numbered(QStringLiteral("869"), 1000 + brand, 4) + numbered({}, index + 1, 5))};
    // Every fifth card from index 3 gets a second code with its own "8699" stem; index 8 still has
    // none, because the check above returns first.
    if (index % 5 == 3)
        codes.append(DemoText::ean13(QStringLiteral("8699") + numbered({}, index + 1, 8)));
    return codes;
}

void CatalogBuilder::cards(int count)
{
    const QList<Product>& products = DemoText::products();
    const QStringList& brands = DemoText::brands();
    for (int j = 0; j < count; ++j) {
        const Product& product = products.at(j % products.size());
        // Adding the number of completed passes through the product list shifts the brand on each
        // pass, so a product does not keep one brand when the product count is a multiple of the
        // brand count: with 10 products and 4 brands, card 3 gets brand 3 and card 13 gets brand
        // 2.
        const int brand = int((j + j / products.size()) % brands.size());
        StockCard card;
        card.code = numbered(QStringLiteral("STK"), j + 1, 4);
        card.name = brands.at(brand) + QLatin1Char(' ') + product.name;
        card.unit = product.unit;
        card.group = product.group;
        card.brand = brands.at(brand);
        // Shelves cycle through the letters A to F and the numbers 1 to 9; card 7, for example, is
        // 'RAF B-8'.
        card.shelf = QStringLiteral("RAF %1-%2").arg(QChar(u'A' + j % 6)).arg(1 + j % 9);
        card.vat = product.vat;
        // The price moves around the product price by the drawn percentage: a draw of 5 gives
        // factor 0.95.
        card.priceKurus = scaledKurus(product.priceKurus, (90 + m_random.below(21)) / 100.0);
        card.balance = m_random.below(500);
        card.barcodes = barcodesFor(j, brand);
        // Every eleventh card from index 5 lacks price 3, and every fourth card from index 0
        // carries all price types.
        card.missingPrice3 = j % 11 == 5;
        card.allPriceTypes = j % 4 == 0;
        m_catalog.cards.append(card);
    }
}

void CatalogBuilder::services()
{
    const auto add = [this](const char16_t* name, const char16_t* unit, int vat, const char16_t* group, int kurus) {
        Service s;
        // The code number comes from the list's current size, so the services are numbered in call
        // order, and each code and account code share that number: the first is HZM001 with 600 02
        // 001.
        const int number = int(m_catalog.services.size()) + 1;
        s.code = numbered(QStringLiteral("HZM"), number, 3);
        s.name = QString::fromUtf16(name);
        s.unit = QString::fromUtf16(unit);
        s.vat = vat;
        s.taxGroup = QString::fromUtf16(group);
        s.accountCode = numbered(QStringLiteral("600 02 "), number, 3);
        s.priceKurus = kurus;
        m_catalog.services.append(s);
    };
    add(u"NAKLİYE HİZMETİ", u"SEFER", 20, u"GENEL", 150000);
    add(u"MONTAJ HİZMETİ", u"SAAT", 20, u"GENEL", 75000);
    add(u"KONAKLAMA HİZMETİ", u"GECE", 10, u"KONAKLAMA", 250000);
    add(u"İNTERNET HİZMETİ", u"AY", 20, u"ILETISIM", 45000);
    // Its tax group has no row with VERTANTIP 1 and VERTANSIRANO 1, so the transfer finds no card.
    add(u"DANIŞMANLIK HİZMETİ", u"SAAT", 20, u"DAMGA", 200000);
    add(u"TEMİZLİK HİZMETİ", u"AY", 20, u"GENEL", 900000);
}

void CatalogBuilder::taxes()
{
    const QString vat = QStringLiteral("GERÇEK USULDE KATMA DEĞER VERGİSİ");
    // Rows are code, group, type, order, name and rate. GENEL holds VAT as type 1 and withholding
    // as type 2; KONAKLAMA and ILETISIM put their own tax first and VAT second, at the rate their
    // service uses.
    m_catalog.taxes = {
        {QStringLiteral("0015"), QStringLiteral("GENEL"), 1, 1, vat, 20},
        {QStringLiteral("9015"), QStringLiteral("GENEL"), 2, 1, QStringLiteral("KDV TEVKİFATI"), 0},
        {QStringLiteral("0059"), QStringLiteral("KONAKLAMA"), 1, 1, QStringLiteral("KONAKLAMA VERGİSİ"), 2},
        {QStringLiteral("0015"), QStringLiteral("KONAKLAMA"), 1, 2, vat, 10},
        {QStringLiteral("4080"), QStringLiteral("ILETISIM"), 1, 1, QStringLiteral("ÖZEL İLETİŞİM VERGİSİ"), 10},
        {QStringLiteral("0015"), QStringLiteral("ILETISIM"), 1, 2, vat, 20},
        {QStringLiteral("1047"), QStringLiteral("DAMGA"), 2, 1, QStringLiteral("DAMGA VERGİSİ"), 0.948},
    };
}

void CatalogBuilder::priceTypes()
{
    const QString lira = QStringLiteral("TL");
    // Rows are number, name, description, kind, currency and factor; purchase and cost are kind 2,
    // and only type 8 is in dollars, with factor 1/35.
    m_catalog.priceTypes = {
        {1, QStringLiteral("PERAKENDE SATIŞ"), QStringLiteral("Mağaza etiket fiyatı"), 1, lira, 1.0},
        {2, QStringLiteral("TOPTAN SATIŞ"), QStringLiteral("Toptan müşterilere"), 1, lira, 0.90},
        {3, QStringLiteral("BAYİ FİYATI"), QStringLiteral("Bayilere özel"), 1, lira, 0.85},
        {4, QStringLiteral("ALIŞ FİYATI"), QStringLiteral("Son alış fiyatı"), 2, lira, 0.70},
        {5, QStringLiteral("KAMPANYA FİYATI"), QStringLiteral("Dönemsel kampanya"), 1, lira, 0.80},
        {6, QStringLiteral("İNTERNET SATIŞ"), QStringLiteral("Çevrim içi mağaza"), 1, lira, 0.95},
        {7, QStringLiteral("PERSONEL FİYATI"), QStringLiteral("Çalışanlara satış"), 1, lira, 0.75},
        {8, QStringLiteral("İHRACAT FİYATI"), QStringLiteral("Yurt dışı satış, dolar"), 1, QStringLiteral("USD"),
         1.0 / 35.0},
        {9, QStringLiteral("ÖZEL MÜŞTERİ"), QStringLiteral("Anlaşmalı müşteriler"), 1, lira, 0.88},
        {10, QStringLiteral("MALİYET"), QStringLiteral("Ortalama maliyet"), 2, lira, 0.65},
    };
}

void CatalogBuilder::groups()
{
    // "612 - ... 9/10" matches both rows below: the row read later, "9/10", decides.
    m_catalog.groups = {
        {QStringLiteral("612"), QStringLiteral("600 01 612")},
        {QStringLiteral("9/10"), QStringLiteral(" 600 01 690 ")},
    };
    // The texts pair a code prefix with a fraction, or give only a fraction, as in 'KDV TEVKİFATI
    // 7/10'.
    m_catalog.withholdingTexts = {
        QStringLiteral("299 - DİĞER HİZMETLER 2/10"),
        QStringLiteral("612 - TEMİZLİK HİZMETİ 9/10"),
        QStringLiteral("604 - YEMEK SERVİS HİZMETİ 5/10"),
        QStringLiteral("KDV TEVKİFATI 7/10"),
    };
}

VegaStock CatalogBuilder::stockFromCard(int index)
{
    const StockCard& card = m_catalog.cards.at(index);
    VegaStock stock;
    stock.name = card.name;
    stock.unit = card.unit;
    stock.vat = card.vat;
    stock.priceKurus = card.priceKurus;
    stock.mapped = true;
    stock.mappedCode = card.code;
    stock.mappedType = QStringLiteral("S");
    // QList::value gives an empty string for a card without barcodes, so such a stock carries no
    // barcode.
    stock.barcode = card.barcodes.value(0);
    stock.secondUnit = index % 6 == 1;
    // VEGA sells some goods by the box or the pack, ETA counts them by the piece or kilogram.
    if (index % 9 == 4) {
        stock.multiplier = 12;
        stock.unit = QStringLiteral("KOLİ");
        stock.name += QStringLiteral(" KOLİ (12)");
        stock.priceKurus = scaledKurus(card.priceKurus, 12 * 0.97);
    } else if (index % 13 == 6) {
        stock.multiplier = 2.5;
        stock.unit = QStringLiteral("PAKET");
        stock.name += QStringLiteral(" PAKET (2,5)");
        stock.priceKurus = scaledKurus(card.priceKurus, 2.5);
    }
    // The states an operator leaves a mapping in: no type, no ETA code yet, no multiplier, blanks.
    if (index == 10)
        stock.mappedType.clear();
    else if (index == 11)
        stock.mappedCode.clear();
    else if (index == 12)
        stock.nullMultiplier = true;
    else if (index == 13)
        stock.mappedType = QStringLiteral(" S ");
    return stock;
}

void CatalogBuilder::addVegaStock(VegaStock stock, QList<int>* list)
{
    // Inactive is checked first, so an inactive stock gets VE whatever else it is.
    const QString prefix = !stock.active   ? QStringLiteral("VE")
                           : stock.service ? QStringLiteral("VH")
                                           : QStringLiteral("VG");
    stock.code = numbered(prefix, ++m_vegaStockNumber, 5);
    // The index is taken before the append, so it is the position the stock gets.
    if (list)
        list->append(int(m_catalog.vegaStocks.size()));
    // Any stock with a multiplier is listed here as well as in its other list; nullMultiplier
    // stocks keep 0 and are not listed.
    if (stock.multiplier > 0)
        m_catalog.multipliedStocks.append(int(m_catalog.vegaStocks.size()));
    m_catalog.vegaStocks.append(stock);
}

void CatalogBuilder::vegaStocks(int unmappedCount, int inactiveCount)
{
    // Cards come first, so a card's index equals its VEGA stock's index; services follow, and the
    // unmapped and inactive stocks come last.
    for (int j = 0; j < m_catalog.cards.size(); ++j)
        addVegaStock(stockFromCard(j), &m_catalog.mappedStocks);
    for (int s = 0; s < m_catalog.services.size(); ++s) {
        const Service& service = m_catalog.services.at(s);
        VegaStock stock;
        stock.name = service.name;
        stock.unit = service.unit;
        stock.vat = service.vat;
        stock.priceKurus = service.priceKurus;
        stock.service = true;
        stock.mapped = true;
        stock.mappedCode = service.code;
        stock.mappedType = QStringLiteral("H");
        addVegaStock(stock, &m_catalog.serviceStocks);
    }
    const QList<Product>& products = DemoText::products();
    for (int u = 0; u < unmappedCount + inactiveCount; ++u) {
        // Steps through the products by seven, so consecutive unmapped stocks pick different
        // products.
        const Product& product = products.at((u * 7) % products.size());
        VegaStock stock;
        // The first unmappedCount stocks are active 'YENİ SERİ' stocks listed as unmapped; the
        // rest are inactive 'ESKİ SERİ' stocks that no list points to.
        stock.active = u < unmappedCount;
        stock.name = (stock.active ? QStringLiteral("YENİ SERİ ") : QStringLiteral("ESKİ SERİ ")) + product.name;
        stock.unit = product.unit;
        stock.vat = product.vat;
        stock.priceKurus = product.priceKurus;
        addVegaStock(stock, stock.active ? &m_catalog.unmappedStocks : nullptr);
    }
}

} // namespace

DemoCatalog DemoCatalog::build(int invoiceCount, quint64 seed, int customerCount, int cardCount)
{
    DemoCatalog catalog;
    CatalogBuilder builder(catalog, seed);
    // There are at least 20 VEGA customers, so kindFor's whole first-twenty pattern is always
    // present; 1000 invoices give 30.
    const int vegaCustomers = 20 + invoiceCount / 100;
    // The ETA-only count is the larger of the scaled minimum and what customerCount still needs:
    // 1000 invoices and customerCount 100 give max(3, 70) = 70, so 100 customers in all.
    builder.customers(vegaCustomers, std::max(3 + invoiceCount / 2000, customerCount - vegaCustomers));
    // 1000 invoices give 34 cards unless cardCount asks for more.
    builder.cards(std::max(30 + invoiceCount / 250, cardCount));
    // vegaStocks must stay after cards and services, because it reads both.
    builder.services();
    builder.taxes();
    builder.priceTypes();
    builder.groups();
    // 1000 invoices give 3 unmapped and 3 inactive stocks.
    builder.vegaStocks(3 + invoiceCount / 2000, 3 + invoiceCount / 5000);
    return catalog;
}

int DemoCatalog::vegaCustomerCount() const
{
    // Counts every customer except the EtaOnly ones; since customers() appends the VEGA customers
    // first, this equals the number it was asked for.
    int count = 0;
    for (const Customer& c : customers)
        count += c.inVega() ? 1 : 0;
    return count;
}

QList<int> DemoCatalog::etaKnownCustomers() const
{
    // EtaOnly accounts have an ETA code but inVega leaves them out, so only TaxNumber and
    // IdentityNumber VEGA customers are listed.
    QList<int> known;
    for (int i = 0; i < customers.size(); ++i) {
        if (customers.at(i).inVega() && customers.at(i).inEta())
            known.append(i);
    }
    return known;
}

} // namespace demo
