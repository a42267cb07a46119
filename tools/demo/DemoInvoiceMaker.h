#pragma once

#include "tools/demo/DemoCatalog.h"
#include "tools/demo/DemoRandom.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <array>

namespace demo {

struct DemoLine
{
    int stock = 0; // into DemoCatalog::vegaStocks
    double quantity = 0;
    double price = 0;
    int vat = 20;
    std::array<double, 4> discounts{}; // percent, ISK1..ISK4
    QString note;
    bool withoutUnitRow = false;
    double gross = 0;
    double discount = 0;
    double net = 0;
    double vatAmount = 0;
};

struct DemoInvoice
{
    int index = 0;
    QString number;
    QDateTime date;
    int customer = 0; // into DemoCatalog::customers
    bool transferred = false;
    bool isReturn = false;
    bool cancelled = false;
    QString withholding; // empty: NULL
    QString note;
    QList<DemoLine> lines;
    double net = 0;
    double vat = 0;
    double total = 0;
    int key = 0;
};

// Makes the VEGA sales invoices of 2026 one by one, spread evenly over the year in key order.
// The office has already transferred part of the year: one invoice of every customer ETA knows,
// the even ones of January to August in turn, so that every such account has movements to browse.
// A large demo stops at kMaxTransferred, since the engine books them one by one.
class DemoInvoiceMaker
{
public:
    static constexpr int kLastTransferredMonth = 8;
    static constexpr int kMaxTransferred = 100;

    // linesPerInvoice 0: one to five lines, drawn per invoice.
    DemoInvoiceMaker(const DemoCatalog& catalog, int count, quint64 seed, int linesPerInvoice = 0);

    // Invoices must be made in index order: numbers run on per series.
    DemoInvoice make(int index);

private:
    int customerFor(int index);
    bool transferCandidate(const DemoInvoice& invoice) const;
    QString nextNumber();
    int stockFor(int index, int line);
    DemoLine line(int stock);
    double quantityFor(const VegaStock& stock);
    void discountsFor(DemoLine& line);

    const DemoCatalog& m_catalog;
    int m_count;
    int m_linesPerInvoice;
    int m_vegaCustomers;
    QList<int> m_etaKnownCustomers;
    DemoRandom m_random;
    QMap<QChar, int> m_seriesNumbers;
    int m_transferred = 0;
};

} // namespace demo
