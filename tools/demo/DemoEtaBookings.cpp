#include "tools/demo/DemoEtaBookings.h"

#include "db/Connection.h"
#include "tools/demo/DemoSql.h"

#include <cmath>
#include <tuple>

namespace demo {

using namespace Qt::StringLiterals;

namespace {

const QString kWarehouse = u"D-01"_s;
const QString kBranch = u"MERKEZ"_s;
const QString kAccountant = u"DEMO"_s;
const QString kInitialGroupCode = u"299"_s;
const QString kInitialGroupAccount = u"600 01 699"_s;

double round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace

DemoEtaBookings::DemoEtaBookings(db::Connection& eta, const DemoCatalog& catalog)
    : m_eta(eta), m_catalog(catalog),
      m_header(eta, DemoSql::insertInto(
                        u"FATFIS"_s,
                        {u"FATFISTAR"_s,       u"FATFISREFNO"_s,      u"FATFISTIPI"_s,       u"FATFISGCFLAG"_s,
                         u"FATFISKAYONC"_s,    u"FATFISIPTALFLAG"_s,  u"FATFISKAYNAK"_s,     u"FATFISSTKREFNO"_s,
                         u"FATFISCARREFNO"_s,  u"FATFISANADEPO"_s,    u"FATFISCARKOD"_s,     u"FATFISCARUNVAN"_s,
                         u"FATFISADRESNO"_s,   u"FATFISADRES1?"_s,    u"FATFISADRES2?"_s,    u"FATFISPOSTAKOD?"_s,
                         u"FATFISULKE?"_s,     u"FATFISIL?"_s,        u"FATFISILCE?"_s,      u"FATFISVERDAIRE"_s,
                         u"FATFISVERHESNO"_s,  u"FATFISEVRAKNO1"_s,   u"FATFISHAZKOD"_s,     u"FATFISKDVORANI"_s,
                         u"FATFISMALTOP"_s,    u"FATFISBRUTTOPLAM"_s, u"FATFISKDVMATRAHI"_s, u"FATFISKDVTUTARI"_s,
                         u"FATFISARATOPLAM"_s, u"FATFISGENTOPLAM"_s,  u"FATFISSEVNO"_s,      u"FATFISISYKOD"_s,
                         u"FATFISTOPOTUT"_s,   u"FATFISTCKIMLIKNO"_s, u"FATFISEFATFLAG"_s})),
      m_line(eta,
             DemoSql::insertInto(
                 u"FATHAR"_s, {u"FATHARTAR"_s,       u"FATHARREFNO"_s,     u"FATHARTIPI"_s,      u"FATHARGCFLAG"_s,
                               u"FATHARKAYONC"_s,    u"FATHARIPTALFLAG"_s, u"FATHARKAYNAK"_s,    u"FATHARIADE"_s,
                               u"FATHARCARKOD"_s,    u"FATHARSIRANO"_s,    u"FATHARKODTIP"_s,    u"FATHARSTKKOD"_s,
                               u"FATHARSTKCINS"_s,   u"FATHARSTKBRM"_s,    u"FATHARDEPOKOD"_s,   u"FATHARMIKTAR"_s,
                               u"FATHARFIYAT"_s,     u"FATHARTUTAR"_s,     u"FATHARKDVYUZ"_s,    u"FATHARISKYTUT1"_s,
                               u"FATHARISKYTUT2"_s,  u"FATHARISKYTUT3"_s,  u"FATHARISKYTUT4"_s,  u"FATHARTOPLAMIND"_s,
                               u"FATHARKDVMATRAH"_s, u"FATHARKDVTUTAR"_s,  u"FATHARTOPLAMTUT"_s, u"FATHARNETTUTAR"_s,
                               u"FATHARNETFIYAT"_s,  u"FATHARMALIYET"_s,   u"FATHARMUHKOD"_s,    u"FATHAREKVERGI"_s})),
      m_stockSlip(eta, DemoSql::insertInto(u"STKFIS"_s, {u"STKFISTAR"_s, u"STKFISREFNO"_s, u"STKFISTIPI"_s,
                                                         u"STKFISGCFLAG"_s, u"STKFISKAYONC"_s, u"STKFISDEPO"_s,
                                                         u"STKFISIADE"_s, u"STKFISKAYNAK"_s, u"STKFISCARKOD"_s,
                                                         u"STKFISANADEPO"_s, u"STKFISEVRAKNO1"_s, u"STKFISTOPBTUT"_s,
                                                         u"STKFISTOPNTUT"_s, u"STKFISTOPKDV"_s, u"STKFISTOPKTUT"_s,
                                                         u"STKFISSEVNO"_s, u"STKFISISYKOD"_s, u"STKFISTOPOTUT"_s})),
      m_movement(eta,
                 DemoSql::insertInto(
                     u"STKHAR"_s, {u"STKHARTAR"_s,      u"STKHARREFNO"_s,     u"STKHARTIPI"_s,      u"STKHARGCFLAG"_s,
                                   u"STKHARKAYONC"_s,   u"STKHARDEPO"_s,      u"STKHARIADE"_s,      u"STKHARKAYNAK"_s,
                                   u"STKHARCARKOD"_s,   u"STKHARANADEPO"_s,   u"STKHARSTKKOD"_s,    u"STKHARSTKCINS"_s,
                                   u"STKHARSTKBRM"_s,   u"STKHARMIKTAR"_s,    u"STKHARFIYAT"_s,     u"STKHARTUTAR"_s,
                                   u"STKHARKDVYUZ"_s,   u"STKHARISKYTUT1"_s,  u"STKHARISKYTUT2"_s,  u"STKHARISKYTUT3"_s,
                                   u"STKHARISKYTUT4"_s, u"STKHARTOPLAMIND"_s, u"STKHARKDVMATRAH"_s, u"STKHARKDVTUTAR"_s,
                                   u"STKHARSIRANO"_s,   u"STKHARNETFIYAT"_s,  u"STKHARMALIYET"_s})),
      m_customerSlip(eta,
                     DemoSql::insertInto(u"CARFIS"_s, {u"CARFISTAR"_s, u"CARFISREFNO"_s, u"CARFISTIPI"_s,
                                                       u"CARFISKAYONC"_s, u"CARFISKAYNAK"_s, u"CARFISCARKOD"_s,
                                                       u"CARFISCARUNVAN"_s, u"CARFISEVRAKNO1"_s, u"CARFISBORCTOP"_s,
                                                       u"CARFISALACAKTOP"_s, u"CARFISSEVNO"_s, u"CARFISISYKOD"_s})),
      m_customerEntry(eta, DemoSql::insertInto(
                               u"CARHAR"_s,
                               {u"CARHARTAR"_s, u"CARHARREFNO"_s, u"CARHARTIPI"_s, u"CARHARKAYONC"_s, u"CARHARKAYNAK"_s,
                                u"CARHARCARKOD"_s, u"CARHARCARUNVAN"_s, u"CARHARSIRANO"_s, u"CARHARISTIPNO"_s,
                                u"CARHARISTIPKOD"_s, u"CARHAREVRAKNO"_s, u"CARHARACIKLAMA"_s, u"CARHARGCFLAG"_s,
                                u"CARHARTUTAR"_s, u"CARHARKDVTUTAR"_s, u"CARHARCSKENDI"_s, u"CARHARODENDI"_s}))
{
    m_invoiceRef = DemoSql::maxKey(eta, u"FATFIS"_s, u"FATFISREFNO"_s);
    m_stockRef = DemoSql::maxKey(eta, u"STKFIS"_s, u"STKFISREFNO"_s);
    m_customerRef = DemoSql::maxKey(eta, u"CARFIS"_s, u"CARFISREFNO"_s);
}

QString DemoEtaBookings::accountCode(const QString& withholding) const
{
    if (withholding.isEmpty())
        return {};
    QString code = withholding.contains(kInitialGroupCode) ? kInitialGroupAccount : QString();
    for (const AccountingGroup& group : m_catalog.groups) {
        if (withholding.contains(group.vegaCode))
            code = group.accountCode.trimmed();
    }
    return code;
}

DemoEtaBookings::LineItem DemoEtaBookings::resolve(const DemoLine& line) const
{
    const VegaStock& stock = m_catalog.vegaStocks.at(line.stock);
    LineItem item;
    item.quantity = line.quantity;
    item.price = line.price;
    if (!stock.mapped)
        return item;
    const QString type = stock.mappedType.trimmed();
    if (type == QLatin1String("H")) {
        item.kind = 2;
        const Service* service = m_catalog.serviceFor(stock);
        const TaxDefinition* tax = service ? m_catalog.serviceTax(*service) : nullptr;
        if (tax) {
            item.code = service->code;
            item.name = service->name;
            item.unit = service->unit;
            item.additionalTax = u"["_s + tax->code + u"]"_s;
        }
    } else if (!stock.mappedCode.isEmpty()) {
        const StockCard& card = m_catalog.cards.at(stock.etaIndex);
        item.code = card.code;
        item.name = card.name;
        item.unit = card.unit;
    }
    if (!stock.nullMultiplier && stock.multiplier > 0) {
        item.quantity = line.quantity * stock.multiplier;
        item.price = line.gross / item.quantity;
    }
    item.movement = type == QLatin1String("S");
    return item;
}

// Each discount is taken on the line amount less the one discount before it, as the transfer does.
DemoEtaBookings::Discounts DemoEtaBookings::discounts(const DemoLine& line)
{
    Discounts d;
    double previous = 0;
    for (int i = 0; i < 4; ++i) {
        d.amounts[i] = line.discounts.at(i) > 0 ? (line.gross - previous) * line.discounts.at(i) * 0.01 : 0;
        previous = d.amounts.at(i);
        d.total += d.amounts.at(i);
    }
    return d;
}

void DemoEtaBookings::book(const DemoInvoice& invoice)
{
    const Customer& customer = m_catalog.customers.at(invoice.customer);
    writeHeader(invoice, customer);
    writeStockSlip(invoice, customer);
    for (int i = 0; i < invoice.lines.size(); ++i)
        writeLine(invoice, customer, invoice.lines.at(i), i + 1);
    writeCustomerEntry(invoice.date, customer, invoice.number, invoice.total, 0, invoice.vat);
    m_debit[invoice.customer] += invoice.total;
    m_lastDate[invoice.customer] = invoice.date;
}

void DemoEtaBookings::writeHeader(const DemoInvoice& invoice, const Customer& customer)
{
    const DemoAddress& a = customer.address;
    const bool address = customer.etaAddress;
    ++m_invoiceRef;
    m_header.bindDateTime(u"FATFISTAR"_s, invoice.date)
        .bindInt(u"FATFISREFNO"_s, m_invoiceRef)
        .bindInt(u"FATFISTIPI"_s, 3)
        .bindInt(u"FATFISGCFLAG"_s, 2)
        .bindInt(u"FATFISKAYONC"_s, 1)
        .bindInt(u"FATFISIPTALFLAG"_s, 0)
        .bindInt(u"FATFISKAYNAK"_s, 3)
        .bindInt(u"FATFISSTKREFNO"_s, m_stockRef + 1)
        .bindInt(u"FATFISCARREFNO"_s, m_customerRef + 1)
        .bindText(u"FATFISANADEPO"_s, kWarehouse)
        .bindText(u"FATFISCARKOD"_s, customer.etaCode)
        .bindText(u"FATFISCARUNVAN"_s, customer.name)
        .bindInt(u"FATFISADRESNO"_s, 1)
        .bindText(u"FATFISADRES1"_s, address ? a.street : QString())
        .bindText(u"FATFISADRES2"_s, address ? a.neighbourhood : QString())
        .bindText(u"FATFISPOSTAKOD"_s, address ? a.postalCode : QString())
        .bindText(u"FATFISULKE"_s, address ? u"TÜRKİYE"_s : QString())
        .bindText(u"FATFISIL"_s, address ? a.city : QString())
        .bindText(u"FATFISILCE"_s, address ? a.district : QString())
        .bindText(u"FATFISVERDAIRE"_s, customer.taxOffice)
        .bindText(u"FATFISVERHESNO"_s, customer.person ? customer.identityNumber : customer.vegaTaxNumber)
        .bindText(u"FATFISEVRAKNO1"_s, invoice.number)
        .bindText(u"FATFISHAZKOD"_s, kAccountant)
        .bindDouble(u"FATFISKDVORANI"_s, 18)
        .bindDouble(u"FATFISMALTOP"_s, invoice.total)
        .bindDouble(u"FATFISBRUTTOPLAM"_s, invoice.net)
        .bindDouble(u"FATFISKDVMATRAHI"_s, invoice.net)
        .bindDouble(u"FATFISKDVTUTARI"_s, invoice.vat)
        .bindDouble(u"FATFISARATOPLAM"_s, invoice.total)
        .bindDouble(u"FATFISGENTOPLAM"_s, invoice.total)
        .bindInt(u"FATFISSEVNO"_s, 1)
        .bindText(u"FATFISISYKOD"_s, kBranch)
        .bindDouble(u"FATFISTOPOTUT"_s, invoice.total)
        .bindText(u"FATFISTCKIMLIKNO"_s, customer.vegaTaxNumber.size() == 11 ? customer.identityNumber : QString())
        .bindInt(u"FATFISEFATFLAG"_s, 5)
        .execute();
}

void DemoEtaBookings::writeLine(const DemoInvoice& invoice, const Customer& customer, const DemoLine& line, int order)
{
    const LineItem item = resolve(line);
    const Discounts d = discounts(line);
    const double base = line.gross - d.total;
    m_line.bindDateTime(u"FATHARTAR"_s, invoice.date)
        .bindInt(u"FATHARREFNO"_s, m_invoiceRef)
        .bindInt(u"FATHARTIPI"_s, 3)
        .bindInt(u"FATHARGCFLAG"_s, 2)
        .bindInt(u"FATHARKAYONC"_s, 1)
        .bindInt(u"FATHARIPTALFLAG"_s, 0)
        .bindInt(u"FATHARKAYNAK"_s, 3)
        .bindInt(u"FATHARIADE"_s, 0)
        .bindText(u"FATHARCARKOD"_s, customer.etaCode)
        .bindInt(u"FATHARSIRANO"_s, order)
        .bindInt(u"FATHARKODTIP"_s, item.kind)
        .bindText(u"FATHARSTKKOD"_s, item.code)
        .bindText(u"FATHARSTKCINS"_s, item.name)
        .bindText(u"FATHARSTKBRM"_s, item.unit)
        .bindText(u"FATHARDEPOKOD"_s, kWarehouse)
        .bindDouble(u"FATHARMIKTAR"_s, item.quantity)
        .bindDouble(u"FATHARFIYAT"_s, item.price)
        .bindDouble(u"FATHARTUTAR"_s, line.gross)
        .bindDouble(u"FATHARKDVYUZ"_s, line.vat)
        .bindDouble(u"FATHARISKYTUT1"_s, d.amounts.at(0))
        .bindDouble(u"FATHARISKYTUT2"_s, d.amounts.at(1))
        .bindDouble(u"FATHARISKYTUT3"_s, d.amounts.at(2))
        .bindDouble(u"FATHARISKYTUT4"_s, d.amounts.at(3))
        .bindDouble(u"FATHARTOPLAMIND"_s, d.total)
        .bindDouble(u"FATHARKDVMATRAH"_s, base)
        .bindDouble(u"FATHARKDVTUTAR"_s, base * line.vat * 0.01)
        .bindDouble(u"FATHARTOPLAMTUT"_s, line.gross)
        .bindDouble(u"FATHARNETTUTAR"_s, line.gross)
        .bindDouble(u"FATHARNETFIYAT"_s, item.price)
        .bindDouble(u"FATHARMALIYET"_s, item.price - d.total)
        .bindText(u"FATHARMUHKOD"_s, accountCode(invoice.withholding))
        .bindText(u"FATHAREKVERGI"_s, item.additionalTax)
        .execute();
    if (item.movement)
        writeMovement(invoice, customer, line, item, d, order);
}

// The movement carries the amounts of its invoice line, computed once there.
void DemoEtaBookings::writeMovement(const DemoInvoice& invoice, const Customer& customer, const DemoLine& line,
                                    const LineItem& item, const Discounts& d, int order)
{
    const double base = line.gross - d.total;
    m_movement.bindDateTime(u"STKHARTAR"_s, invoice.date)
        .bindInt(u"STKHARREFNO"_s, m_stockRef)
        .bindInt(u"STKHARTIPI"_s, 3)
        .bindInt(u"STKHARGCFLAG"_s, 2)
        .bindInt(u"STKHARKAYONC"_s, 2)
        .bindInt(u"STKHARDEPO"_s, 0)
        .bindInt(u"STKHARIADE"_s, 0)
        .bindInt(u"STKHARKAYNAK"_s, 3)
        .bindText(u"STKHARCARKOD"_s, customer.etaCode)
        .bindText(u"STKHARANADEPO"_s, kWarehouse)
        .bindText(u"STKHARSTKKOD"_s, item.code)
        .bindText(u"STKHARSTKCINS"_s, item.name)
        .bindText(u"STKHARSTKBRM"_s, item.unit)
        .bindDouble(u"STKHARMIKTAR"_s, item.quantity)
        .bindDouble(u"STKHARFIYAT"_s, item.price)
        .bindDouble(u"STKHARTUTAR"_s, line.gross)
        .bindDouble(u"STKHARKDVYUZ"_s, line.vat)
        .bindDouble(u"STKHARISKYTUT1"_s, d.amounts.at(0))
        .bindDouble(u"STKHARISKYTUT2"_s, d.amounts.at(1))
        .bindDouble(u"STKHARISKYTUT3"_s, d.amounts.at(2))
        .bindDouble(u"STKHARISKYTUT4"_s, d.amounts.at(3))
        .bindDouble(u"STKHARTOPLAMIND"_s, d.total)
        .bindDouble(u"STKHARKDVMATRAH"_s, base)
        .bindDouble(u"STKHARKDVTUTAR"_s, base * line.vat * 0.01)
        .bindInt(u"STKHARSIRANO"_s, order)
        .bindDouble(u"STKHARNETFIYAT"_s, item.price)
        .bindDouble(u"STKHARMALIYET"_s, item.price - d.total)
        .execute();
}

void DemoEtaBookings::writeStockSlip(const DemoInvoice& invoice, const Customer& customer)
{
    ++m_stockRef;
    m_stockSlip.bindDateTime(u"STKFISTAR"_s, invoice.date)
        .bindInt(u"STKFISREFNO"_s, m_stockRef)
        .bindInt(u"STKFISTIPI"_s, 3)
        .bindInt(u"STKFISGCFLAG"_s, 2)
        .bindInt(u"STKFISKAYONC"_s, 2)
        .bindInt(u"STKFISDEPO"_s, 0)
        .bindInt(u"STKFISIADE"_s, 0)
        .bindInt(u"STKFISKAYNAK"_s, 3)
        .bindText(u"STKFISCARKOD"_s, customer.etaCode)
        .bindText(u"STKFISANADEPO"_s, kWarehouse)
        .bindText(u"STKFISEVRAKNO1"_s, invoice.number)
        .bindDouble(u"STKFISTOPBTUT"_s, invoice.net)
        .bindDouble(u"STKFISTOPNTUT"_s, invoice.net)
        .bindDouble(u"STKFISTOPKDV"_s, invoice.vat)
        .bindDouble(u"STKFISTOPKTUT"_s, invoice.total)
        .bindInt(u"STKFISSEVNO"_s, 1)
        .bindText(u"STKFISISYKOD"_s, kBranch)
        .bindDouble(u"STKFISTOPOTUT"_s, invoice.total)
        .execute();
}

// One slip and one ledger entry: an invoice (debit) or a cash payment (credit).
void DemoEtaBookings::writeCustomerEntry(const QDateTime& date, const Customer& customer, const QString& documentNo,
                                         double debit, double credit, double vat)
{
    ++m_customerRef;
    const bool invoice = debit > 0;
    m_customerSlip.bindDateTime(u"CARFISTAR"_s, date)
        .bindInt(u"CARFISREFNO"_s, m_customerRef)
        .bindInt(u"CARFISTIPI"_s, invoice ? 4 : 1)
        .bindInt(u"CARFISKAYONC"_s, 2)
        .bindInt(u"CARFISKAYNAK"_s, invoice ? 3 : 1)
        .bindText(u"CARFISCARKOD"_s, customer.etaCode)
        .bindText(u"CARFISCARUNVAN"_s, customer.name)
        .bindText(u"CARFISEVRAKNO1"_s, documentNo)
        .bindDouble(u"CARFISBORCTOP"_s, debit)
        .bindDouble(u"CARFISALACAKTOP"_s, credit)
        .bindInt(u"CARFISSEVNO"_s, 1)
        .bindText(u"CARFISISYKOD"_s, kBranch)
        .execute();
    m_customerEntry.bindDateTime(u"CARHARTAR"_s, date)
        .bindInt(u"CARHARREFNO"_s, m_customerRef)
        .bindInt(u"CARHARTIPI"_s, invoice ? 4 : 1)
        .bindInt(u"CARHARKAYONC"_s, 2)
        .bindInt(u"CARHARKAYNAK"_s, invoice ? 3 : 1)
        .bindText(u"CARHARCARKOD"_s, customer.etaCode)
        .bindText(u"CARHARCARUNVAN"_s, customer.name)
        .bindInt(u"CARHARSIRANO"_s, 1)
        .bindInt(u"CARHARISTIPNO"_s, invoice ? 1 : 2)
        .bindText(u"CARHARISTIPKOD"_s, invoice ? u"FATURA"_s : u"TAHSİLAT"_s)
        .bindText(u"CARHAREVRAKNO"_s, documentNo)
        .bindText(u"CARHARACIKLAMA"_s, invoice ? documentNo + u" NO LU FATURA SAT.FAT İLE"_s : u"NAKİT TAHSİLAT"_s)
        .bindInt(u"CARHARGCFLAG"_s, invoice ? 1 : 2)
        .bindDouble(u"CARHARTUTAR"_s, invoice ? debit : credit)
        .bindDouble(u"CARHARKDVTUTAR"_s, vat)
        .bindInt(u"CARHARCSKENDI"_s, 0)
        .bindInt(u"CARHARODENDI"_s, invoice ? 0 : 1)
        .execute();
}

void DemoEtaBookings::finish()
{
    writePayments();
    writeTotals();
    writeCounters();
}

// Every other booked customer has paid part of the debt in cash ten days after the last invoice.
void DemoEtaBookings::writePayments()
{
    int number = 0;
    for (auto it = m_debit.cbegin(); it != m_debit.cend(); ++it) {
        if (number % 2 == 1) {
            ++number;
            continue;
        }
        const double paid = round2(it.value() * 0.4);
        const QString documentNo = u"KS2026%1"_s.arg(++number, 4, 10, QLatin1Char('0'));
        writeCustomerEntry(m_lastDate.value(it.key()).addDays(10), m_catalog.customers.at(it.key()), documentNo, 0,
                           paid, 0);
        m_credit[it.key()] += paid;
    }
}

void DemoEtaBookings::writeTotals()
{
    db::Query update(m_eta, u"UPDATE CARKART SET CARBORCTOP=:pBorc,CARALACAKTOP=:pAlacak,CARBAKIYE=:pBakiye "
                            u"WHERE CARKOD=:pKod"_s);
    for (auto it = m_debit.cbegin(); it != m_debit.cend(); ++it) {
        const double credit = m_credit.value(it.key());
        update.bindDouble(u"pBorc"_s, round2(it.value()))
            .bindDouble(u"pAlacak"_s, credit)
            .bindDouble(u"pBakiye"_s, round2(it.value() - credit))
            .bindText(u"pKod"_s, m_catalog.customers.at(it.key()).etaCode)
            .execute();
    }
}

void DemoEtaBookings::writeCounters()
{
    db::Query insert(m_eta,
                     DemoSql::insertInto(u"HARREFNO"_s, {u"HARREFMODUL"_s, u"HARREFDEGER"_s, u"HARREFACIKLAMA"_s}));
    const QList<std::tuple<QString, int, QString>> counters{
        {u"1"_s, m_stockRef, u"STOK FİŞLERİ"_s},
        {u"2"_s, m_customerRef, u"CARİ FİŞLERİ"_s},
        {u"3"_s, m_invoiceRef, u"FATURALAR"_s},
    };
    for (const auto& [module, value, description] : counters) {
        insert.bindText(u"HARREFMODUL"_s, module)
            .bindInt(u"HARREFDEGER"_s, value)
            .bindText(u"HARREFACIKLAMA"_s, description)
            .execute();
    }
}

} // namespace demo
