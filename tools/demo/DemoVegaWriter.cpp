/*
 * Writes the demo customers, the stocks with their unit rows, and the sales invoices with their
 * lines into the firm's tables. Each table has one INSERT that is prepared once and rebound for
 * every row. After each insert a KeySequence supplies the row's key, which is stored on the record
 * for later rows to use: invoices refer to customer keys, and lines refer to stock, unit and
 * invoice keys. So writeCustomers and writeStocks must run before writeInvoice, and finish() runs
 * after the last invoice.
 */
#include "tools/demo/DemoVegaWriter.h"

#include "db/Connection.h"

#include <cmath>

namespace demo {

using namespace Qt::StringLiterals;

namespace {

// Every invoice header is written with this document type, and every line with this warehouse.
constexpr int kInvoiceType = 1;
constexpr int kWarehouse = 1;

} // namespace

// Invoice and line tables take the firm and period prefix; the unit table takes only the firm
// prefix. Columns marked ? store empty text as NULL.
DemoVegaWriter::DemoVegaWriter(db::Connection& vega, const QString& firm, const QString& period)
    : m_vega(vega), m_firm(firm), m_invoiceTable(firm + period + u"TBLSATFATBASLIK"_s),
      m_unit(vega,
             DemoSql::insertInto(firm + u"TBLBIRIMLEREX"_s, {u"STOKNO"_s, u"BIRIMADI"_s, u"CARPAN"_s, u"SATISFIYATI1"_s,
                                                             u"SATISFIYATI2"_s, u"BARKODU?"_s})),
      m_header(vega,
               DemoSql::insertInto(m_invoiceTable, {u"BELGETIPI"_s, u"BELGENO"_s, u"TARIH"_s, u"FIRMANO"_s, u"KDVISK"_s,
                                                    u"TUTAR"_s, u"ARATOPLAM"_s, u"ENTEGRE"_s, u"IADE"_s, u"IPTAL"_s,
                                                    u"TCKNO?"_s, u"TEVKIFATORAN?"_s, u"ACIKLAMA?"_s})),
      m_line(vega,
             DemoSql::insertInto(
                 firm + period + u"TBLSATFATHAREKET"_s,
                 {u"EVRAKNO"_s, u"STOKNO"_s,      u"STOKKODU"_s,   u"MALINCINSI"_s, u"BIRIMEX"_s,  u"BIRIM"_s,
                  u"MIKTAR"_s,  u"BIRIMMIKTAR"_s, u"GRUPMIKTAR"_s, u"SERIMIKTAR"_s, u"AFIYATI"_s,  u"FIYATI"_s,
                  u"KDV"_s,     u"KDVTUTAR"_s,    u"ISK1"_s,       u"ISK2"_s,       u"ISK3"_s,     u"ISK4"_s,
                  u"INDIRIM"_s, u"OTV"_s,         u"OTVMATRAHI"_s, u"KUR"_s,        u"ENVANTER"_s, u"GERCEKTOPLAM"_s,
                  u"DETAY"_s,   u"DEPO"_s,        u"[SELECTED]"_s, u"ACIKLAMA?"_s}))
{
}

void DemoVegaWriter::writeCustomers(QList<Customer>& customers)
{
    KeySequence keys(m_vega, m_firm + u"TBLCARI"_s);
    db::Query customer(m_vega,
                       DemoSql::insertInto(m_firm + u"TBLCARI"_s, {u"FIRMAKODU"_s, u"UNVAN"_s, u"ADRESFATURA"_s,
                                                                   u"SEHIR"_s, u"ILCE"_s, u"TELEFON1"_s, u"FAKS?"_s,
                                                                   u"VERGINO?"_s, u"VERGIDAIRESI?"_s, u"EPOSTA?"_s}));
    db::Query identity(
        m_vega, DemoSql::insertInto(m_firm + u"TBLKREMUSCUZDAN"_s, {u"MUSTERINO"_s, u"TCKIMLIKNO"_s, u"KARTNO"_s}));
    // Customers for which inVega() is false are skipped and get no key.
    for (Customer& c : customers) {
        if (!c.inVega())
            continue;
        customer.bindText(u"FIRMAKODU"_s, c.vegaCode)
            .bindText(u"UNVAN"_s, c.name)
            .bindText(u"ADRESFATURA"_s, DemoText::addressText(c.address))
            .bindText(u"SEHIR"_s, c.address.city)
            .bindText(u"ILCE"_s, c.address.district)
            .bindText(u"TELEFON1"_s, c.address.phone)
            .bindText(u"FAKS"_s, c.address.fax)
            .bindText(u"VERGINO"_s, c.vegaTaxNumber)
            .bindText(u"VERGIDAIRESI"_s, c.taxOffice)
            .bindText(u"EPOSTA"_s, c.email)
            .execute();
        // The key is taken right after the insert, counting on from the table's highest key. It
        // must be set before the identity row, which refers to it.
        c.vegaKey = keys.next();
        if (c.identityNumber.isEmpty())
            continue;
        identity.bindInt(u"MUSTERINO"_s, c.vegaKey)
            .bindText(u"TCKIMLIKNO"_s, c.identityNumber)
            .bindText(u"KARTNO"_s, u"KRT"_s + c.vegaCode.mid(1))
            .execute();
    }
    keys.verify();
}

void DemoVegaWriter::writeStocks(QList<VegaStock>& stocks)
{
    KeySequence keys(m_vega, m_firm + u"TBLSTOKLAR"_s);
    KeySequence unitKeys(m_vega, m_firm + u"TBLBIRIMLEREX"_s);
    db::Query stock(m_vega, DemoSql::insertInto(m_firm + u"TBLSTOKLAR"_s,
                                                {u"STOKKODU"_s, u"MALINCINSI"_s, u"BIRIM"_s, u"KDV"_s, u"AKTIF"_s}));
    for (VegaStock& s : stocks) {
        stock.bindText(u"STOKKODU"_s, s.code)
            .bindText(u"MALINCINSI"_s, s.name)
            .bindText(u"BIRIM"_s, s.unit)
            .bindInt(u"KDV"_s, s.vat)
            .bindInt(u"AKTIF"_s, s.active ? 0 : 1)
            .execute();
        // writeUnits reads s.key, so the key must be set before it runs.
        s.key = keys.next();
        writeUnits(s);
        // The base unit row gets the first unit key. A second unit row uses up the next key
        // without storing it, so the count stays level with the server.
        s.unitKey = unitKeys.next();
        if (s.secondUnit)
            unitKeys.next();
    }
    keys.verify();
    unitKeys.verify();
}

void DemoVegaWriter::writeUnits(const VegaStock& stock)
{
    // Example: a priceKurus of 21000 is 210.00 per unit, so a KOLİ row with factor 12 gets price 1
    // of 2520.00 and price 2, rounded from 90 percent, of 2268.00.
    const double price = stock.priceKurus / 100.0;
    const auto write = [&](const QString& unit, double factor, const QString& barcode) {
        m_unit.bindInt(u"STOKNO"_s, stock.key)
            .bindText(u"BIRIMADI"_s, unit)
            .bindDouble(u"CARPAN"_s, factor)
            .bindDouble(u"SATISFIYATI1"_s, std::round(price * factor * 100.0) / 100.0)
            .bindDouble(u"SATISFIYATI2"_s, std::round(price * factor * 90.0) / 100.0)
            .bindText(u"BARKODU"_s, barcode)
            .execute();
    };
    write(stock.unit, 1, stock.barcode);
    if (!stock.secondUnit)
        return;
    // A stock counted in any unit but KOLİ gets a KOLİ row of 12, and a KOLİ stock gets an ADET
    // row of one twelfth. The second row's empty barcode is stored as NULL.
    const bool byBox = stock.unit != QLatin1String("KOLİ");
    write(byBox ? u"KOLİ"_s : u"ADET"_s, byBox ? 12.0 : 1.0 / 12.0, QString());
}

void DemoVegaWriter::writeInvoice(DemoInvoice& invoice, const DemoCatalog& catalog)
{
    // The sequence is created at the first invoice, so the highest existing invoice key is read
    // just before the first header is inserted.
    if (!m_invoiceKeys)
        m_invoiceKeys = std::make_unique<KeySequence>(m_vega, m_invoiceTable);
    const Customer& customer = catalog.customers.at(invoice.customer);
    m_header.bindInt(u"BELGETIPI"_s, kInvoiceType)
        .bindText(u"BELGENO"_s, invoice.number)
        .bindDateTime(u"TARIH"_s, invoice.date)
        .bindInt(u"FIRMANO"_s, customer.vegaKey)
        .bindDouble(u"KDVISK"_s, invoice.total)
        .bindDouble(u"TUTAR"_s, invoice.total)
        .bindDouble(u"ARATOPLAM"_s, invoice.net)
        .bindInt(u"ENTEGRE"_s, 0) // the transfer flags the invoices it books
        .bindInt(u"IADE"_s, invoice.isReturn ? 1 : 0)
        .bindInt(u"IPTAL"_s, invoice.cancelled ? 1 : 0)
        .bindText(u"TCKNO"_s, customer.identityNumber)
        .bindText(u"TEVKIFATORAN"_s, invoice.withholding)
        .bindText(u"ACIKLAMA"_s, invoice.note)
        .execute();
    // The key must be set before the lines are written, because each line's EVRAKNO refers to it.
    invoice.key = m_invoiceKeys->next();
    for (const DemoLine& line : invoice.lines)
        writeLine(invoice, line, catalog);
}

void DemoVegaWriter::writeLine(const DemoInvoice& invoice, const DemoLine& line, const DemoCatalog& catalog)
{
    const VegaStock& stock = catalog.vegaStocks.at(line.stock);
    // Net unit price to four decimals; a quantity of zero or less gives 0 instead of a division.
    // Example: net 105 over quantity 3 gives 35.0000.
    const double netPrice = line.quantity > 0 ? std::round(line.net / line.quantity * 10000.0) / 10000.0 : 0;
    // BIRIMEX is 0 for a line marked withoutUnitRow and the stock's base unit key otherwise.
    // GERCEKTOPLAM is net plus VAT, rounded to cents.
    m_line.bindInt(u"EVRAKNO"_s, invoice.key)
        .bindInt(u"STOKNO"_s, stock.key)
        .bindText(u"STOKKODU"_s, stock.code)
        .bindText(u"MALINCINSI"_s, stock.name)
        .bindInt(u"BIRIMEX"_s, line.withoutUnitRow ? 0 : stock.unitKey)
        .bindText(u"BIRIM"_s, stock.unit)
        .bindDouble(u"MIKTAR"_s, line.quantity)
        .bindDouble(u"BIRIMMIKTAR"_s, line.quantity)
        .bindDouble(u"GRUPMIKTAR"_s, line.quantity)
        .bindDouble(u"SERIMIKTAR"_s, 0)
        .bindDouble(u"AFIYATI"_s, netPrice)
        .bindDouble(u"FIYATI"_s, line.price)
        .bindInt(u"KDV"_s, line.vat)
        .bindDouble(u"KDVTUTAR"_s, line.vatAmount)
        .bindDouble(u"ISK1"_s, line.discounts.at(0))
        .bindDouble(u"ISK2"_s, line.discounts.at(1))
        .bindDouble(u"ISK3"_s, line.discounts.at(2))
        .bindDouble(u"ISK4"_s, line.discounts.at(3))
        .bindDouble(u"INDIRIM"_s, line.discount)
        .bindDouble(u"OTV"_s, 0)
        .bindDouble(u"OTVMATRAHI"_s, 0)
        .bindDouble(u"KUR"_s, 1)
        .bindDouble(u"ENVANTER"_s, 0)
        .bindDouble(u"GERCEKTOPLAM"_s, std::round((line.net + line.vatAmount) * 100.0) / 100.0)
        .bindInt(u"DETAY"_s, 0)
        .bindInt(u"DEPO"_s, kWarehouse)
        .bindInt(u"SELECTED"_s, 0)
        .bindText(u"ACIKLAMA"_s, line.note)
        .execute();
}

void DemoVegaWriter::finish() const
{
    // Invoice keys are checked only when at least one invoice was written.
    if (m_invoiceKeys)
        m_invoiceKeys->verify();
}

} // namespace demo
