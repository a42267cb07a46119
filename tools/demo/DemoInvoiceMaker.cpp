#include "tools/demo/DemoInvoiceMaker.h"

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

constexpr int kYear = 2026;

double round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// The first odd invoices go to the customers that show each way a lookup can end; the even ones up
// to August are the candidates for invoices already booked into ETA.
int forcedCustomer(int index)
{
    switch (index) {
    case 0:
        return 0; // found by tax number; the first invoice booked already
    case 1:
        return 19; // no number at all
    case 3:
        return 6; // tax number ETA does not know
    case 7:
        return 9; // identity number ETA does not know
    case 9:
        return 8; // found by identity number, VEGA tax number empty
    case 13:
        return 2; // found, but without address row
    case 15:
        return 4; // found by identity number
    default:
        return -1;
    }
}

const QStringList& headerNotes()
{
    static const QStringList list{QStringLiteral("İrsaliyeli fatura"), QStringLiteral("Peşin satış"),
                                  QStringLiteral("Kredi kartı ile ödendi"), QStringLiteral("Vadeli satış, 45 gün")};
    return list;
}

} // namespace

DemoInvoiceMaker::DemoInvoiceMaker(const DemoCatalog& catalog, int count, quint64 seed, int linesPerInvoice)
    : m_catalog(catalog), m_count(count), m_linesPerInvoice(linesPerInvoice),
      m_vegaCustomers(catalog.vegaCustomerCount()), m_etaKnownCustomers(catalog.etaKnownCustomers()), m_random(seed)
{
}

int DemoInvoiceMaker::customerFor(int index)
{
    const int forced = forcedCustomer(index);
    return forced >= 0 ? forced : m_random.below(m_vegaCustomers);
}

bool DemoInvoiceMaker::transferCandidate(const DemoInvoice& invoice) const
{
    return invoice.date.date().month() <= kLastTransferredMonth && invoice.index % 2 == 0 && !invoice.isReturn &&
           !invoice.cancelled && m_transferred < std::min<qsizetype>(m_etaKnownCustomers.size(), kMaxTransferred);
}

QString DemoInvoiceMaker::nextNumber()
{
    const int roll = m_random.below(100);
    const QChar series = roll < 70 ? QLatin1Char('B') : roll < 90 ? QLatin1Char('A') : QLatin1Char('E');
    const int number = ++m_seriesNumbers[series];
    return series + QString::number(kYear) + QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
}

// A few invoices carry a showcase line first: a service with an additional tax, a code without
// mapping row, a multiplied unit, a service the transfer cannot find.
int DemoInvoiceMaker::stockFor(int index, int line)
{
    if (line == 0) {
        switch (index) {
        case 1:
            return m_catalog.serviceStocks.at(2);
        case 3:
            return m_catalog.unmappedStocks.at(0);
        case 7:
            return m_catalog.multipliedStocks.at(0);
        case 9:
            return m_catalog.serviceStocks.at(4);
        default:
            break;
        }
    }
    const int roll = m_random.below(100);
    if (roll < 8)
        return m_random.pick(m_catalog.serviceStocks);
    if (roll < 12)
        return m_random.pick(m_catalog.unmappedStocks);
    return m_random.pick(m_catalog.mappedStocks);
}

double DemoInvoiceMaker::quantityFor(const VegaStock& stock)
{
    if (stock.service)
        return stock.unit == QLatin1String("GECE") ? m_random.between(1, 7) : m_random.between(1, 3);
    if (stock.unit == QLatin1String("KG") || stock.unit == QLatin1String("LT"))
        return m_random.between(1, 40) * 0.25;
    if (stock.unit == QLatin1String("KOLİ") || stock.unit == QLatin1String("PAKET"))
        return m_random.between(1, 6);
    return m_random.between(1, 24);
}

void DemoInvoiceMaker::discountsFor(DemoLine& line)
{
    static const std::array<double, 3> single{5, 10, 15};
    const int roll = m_random.below(100);
    if (roll < 75)
        return;
    if (roll < 90)
        line.discounts = {single.at(m_random.below(3)), 0, 0, 0};
    else if (roll < 96)
        line.discounts = {10, 5, 0, 0};
    else if (roll < 99)
        line.discounts = {10, 10, 10, 0};
    else
        line.discounts = {10, 10, 10, 10};
}

DemoLine DemoInvoiceMaker::line(int stockIndex)
{
    const VegaStock& stock = m_catalog.vegaStocks.at(stockIndex);
    DemoLine line;
    line.stock = stockIndex;
    line.quantity = quantityFor(stock);
    const int kurus = m_random.percent(85) ? stock.priceKurus
                                           : int(std::lround(stock.priceKurus * (90 + m_random.below(21)) / 100.0));
    line.price = kurus / 100.0;
    // A few lines still carry the VAT rate of before July 2023.
    line.vat = m_random.percent(3) ? 18 : stock.vat;
    discountsFor(line);
    line.withoutUnitRow = m_random.percent(1);
    if (m_random.percent(5))
        line.note = m_random.pick(DemoText::lineNotes());
    line.gross = round2(line.price * line.quantity);
    double net = line.gross;
    for (const double percent : line.discounts)
        net *= 1.0 - percent / 100.0;
    line.net = round2(net);
    line.discount = round2(line.gross - line.net);
    line.vatAmount = round2(line.net * line.vat / 100.0);
    return line;
}

DemoInvoice DemoInvoiceMaker::make(int index)
{
    DemoInvoice invoice;
    invoice.index = index;
    invoice.number = nextNumber();
    const qint64 day = qint64(index) * 365 / qMax(1, m_count);
    // One draw for the time of day: the order of arguments within one call is unspecified.
    const int seconds = m_random.below(11 * 3600);
    const QTime time = QTime(8, 0).addSecs(seconds);
    invoice.date = QDateTime(QDate(kYear, 1, 1).addDays(day), time);
    // Drawn even where a transferred invoice takes the next known customer instead, so that the
    // draws after it do not depend on which invoices were transferred.
    const int drawn = customerFor(index);
    invoice.isReturn = index % 23 == 5;
    invoice.cancelled = !invoice.isReturn && index % 29 == 11;
    invoice.transferred = transferCandidate(invoice);
    invoice.customer = invoice.transferred ? m_etaKnownCustomers.at(m_transferred++) : drawn;
    if (index == 2 || m_random.percent(5))
        invoice.withholding = index == 2 ? m_catalog.withholdingTexts.at(0) : m_random.pick(m_catalog.withholdingTexts);
    if (m_random.percent(10))
        invoice.note = m_random.pick(headerNotes());
    const int lineCount = m_linesPerInvoice > 0 ? m_linesPerInvoice : 1 + m_random.below(5);
    for (int l = 0; l < lineCount; ++l) {
        invoice.lines.append(line(stockFor(index, l)));
        invoice.net += invoice.lines.last().net;
        invoice.vat += invoice.lines.last().vatAmount;
    }
    invoice.net = round2(invoice.net);
    invoice.vat = round2(invoice.vat);
    invoice.total = round2(invoice.net + invoice.vat);
    return invoice;
}

} // namespace demo
