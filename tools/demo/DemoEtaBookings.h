#pragma once

#include "db/Query.h"
#include "tools/demo/DemoCatalog.h"
#include "tools/demo/DemoInvoiceMaker.h"

#include <QMap>

#include <array>

namespace db {
class Connection;
}

namespace demo {

// ETA's own history: the VEGA invoices already transferred are booked here the way a transfer books
// them (invoice, stock slip, customer slip), with a payment or two, the account totals and the
// reference counters, so the browsers have something to show and a new transfer numbers on from them.
class DemoEtaBookings
{
public:
    DemoEtaBookings(db::Connection& eta, const DemoCatalog& catalog);

    void book(const DemoInvoice& invoice);
    void finish();

private:
    struct LineItem
    {
        int kind = 1;
        QString code;
        QString name;
        QString unit;
        double quantity = 0;
        double price = 0;
        QString additionalTax;
        bool movement = false;
    };
    struct Discounts
    {
        std::array<double, 4> amounts{};
        double total = 0;
    };

    LineItem resolve(const DemoLine& line) const;
    QString accountCode(const QString& withholding) const;
    static Discounts discounts(const DemoLine& line);
    void writeHeader(const DemoInvoice& invoice, const Customer& customer);
    void writeLine(const DemoInvoice& invoice, const Customer& customer, const DemoLine& line, int order);
    void writeMovement(const DemoInvoice& invoice, const Customer& customer, const DemoLine& line, const LineItem& item,
                       const Discounts& d, int order);
    void writeStockSlip(const DemoInvoice& invoice, const Customer& customer);
    void writeCustomerEntry(const QDateTime& date, const Customer& customer, const QString& documentNo, double debit,
                            double credit, double vat);
    void writePayments();
    void writeTotals();
    void writeCounters();

    db::Connection& m_eta;
    const DemoCatalog& m_catalog;
    db::Query m_header;
    db::Query m_line;
    db::Query m_stockSlip;
    db::Query m_movement;
    db::Query m_customerSlip;
    db::Query m_customerEntry;
    int m_invoiceRef = 0;
    int m_stockRef = 0;
    int m_customerRef = 0;
    QMap<int, double> m_debit;  // by customer index
    QMap<int, double> m_credit; // by customer index
    QMap<int, QDateTime> m_lastDate;
};

} // namespace demo
