#pragma once

#include "transfer/InsertStatement.h"

#include <QString>

// The statements that book one invoice into the ETA company database. Each text is written here
// once; the writers bind the parameters the text names.
namespace transfer::sql {

// The next slip number is the column's maximum plus one (read as HARREFDEGER; NULL on an empty table).
QString maxStockSlipNumber();
QString maxCustomerSlipNumber();
QString maxInvoiceNumber();

// Locks the three HARREFNO counter rows; taken first in a booking transaction.
QString lockCounters();
// HARREFNO counters: the invoice counter is raised by one, the other two are set to :pREFNO.
QString advanceInvoiceCounter();
QString setStockSlipCounter();
QString setCustomerSlipCounter();

// The customer account with its first address and identity row: by tax number (:pVDNO) or by
// national identity number (:pkmNO).
QString customerByTaxNumber();
QString customerByIdentityNumber();

// The inserts of one booking. Each is a builder so that writers and tests can see its columns and
// parameters; sql() is the text.
const InsertStatement& fatFisInsert();
const InsertStatement& stkFisInsert();
const InsertStatement& carFisInsert();
const InsertStatement& carHarInsert();
const InsertStatement& fatHarInsert();
const InsertStatement& stkHarInsert();

// Adds :pTutar to the debit total and the balance of account :pKod in the server, so that a change
// another user makes to the card meanwhile is kept.
QString addToCustomerTotals();
// An invoice header already booked with document number :pEvrakNo for account :pCarKod on date :pTar.
QString bookedInvoice();

// The VEGA invoice header :pRef as the run reads it when it reaches the invoice: ENTEGRE, TCKNO and
// TEVKIFATORAN.
QString vegaInvoiceState(const QString& firmPrefix, const QString& periodPrefix);

// The mapping row of a VEGA stock code (:pKod).
QString mappingRow();
// Card lookups of a line (:pKod = E_KOD of the mapping row); both answer STKKOD, STKCINSI, STKBIRIM, VERKODU.
QString stockCardForLine();
QString serviceCardForLine();
// The stock card of a stock movement (:pKod).
QString stockCardForMovement();
// All accounting group rows, in the server's order.
QString accountingGroups();

} // namespace transfer::sql
