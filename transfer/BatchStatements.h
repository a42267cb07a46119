#pragma once

#include "transfer/InsertStatement.h"

#include <QList>
#include <QString>

// The statements that book a batch of invoices at once. Each reads or writes what the statements of
// one invoice do, for every invoice of the batch in one round trip; a value of the i-th invoice (or
// row) is bound to the parameter named with its number: pRef0, pRef1, ..., pTar_0, pTar_1, ...
namespace transfer::sql {

// The name of the i-th invoice's parameter: indexed("pRef", 2) is "pRef2".
QString indexed(const QString& name, int index);
// The name of a parameter of the r-th row of a multi-row insert: rowParameter("pTar", 2) is "pTar_2".
QString rowParameter(const QString& name, int row);

// How many invoices a statement of the batch is written for when COUNT are read: a few sizes only (8, and
// above it the multiples of 64), so that a run prepares each such statement once and not once per batch.
// On SQLite a statement met for the first time also makes every prepared one be prepared again. The slots
// past COUNT repeat the last invoice's values.
int slotsFor(int count);

// The VEGA invoice headers :pRef0 ... as the run reads them when it reaches them: IND, ENTEGRE, TCKNO and
// TEVKIFATORAN.
QString vegaInvoiceStates(const QString& firmPrefix, const QString& periodPrefix, int count);
// Flags the invoices :pRef0 ... that are not flagged yet; changes one row for each of them.
QString flagBookedInvoices(const QString& firmPrefix, const QString& periodPrefix, int count);

// The customer accounts of several keys, each with its first address and identity row: every row a key
// finds, numbered by the key (column KEYNO) and ordered by key and account code, so that the first row
// of a key is the account a lookup of that key alone finds. Keys 0 to taxKeys-1 are tax numbers
// (CARVERHESNO=:pVDNO<i>), the identityKeys after them identity numbers (KIMLIKLER.KIMMERNISNO=:pkmNO<j>).
QString customersByKeys(int taxKeys, int identityKeys);
// The invoices already booked: KEYNO of each i whose header with document number :pEvrakNo<i>, account
// :pCarKod<i> and date :pTar<i> is there.
QString bookedInvoices(int count);

// The first mapping row (by Id) of each VEGA stock code :pKod<i>, as mappingRow() finds it: KEYNO, Id,
// E_KOD, TIP and CARP, ordered by KEYNO and Id.
QString mappingRowsOf(int count);
// Each stock card :pKod<i> as stockCardForLine() finds it: KEYNO, STKKOD, STKCINSI, STKBIRIM and VERKODU.
QString stockCardsOf(int count);
// Each service card :pKod<i> as serviceCardForLine() finds it, its first additional-tax definition (by
// VERTANID) first: KEYNO, STKKOD, STKCINSI, STKBIRIM, VERKODU and VERTANID.
QString serviceCardsOf(int count);

// The three counters after a batch: '3' raised by :pSayi (the invoices booked), '1' set to :pStkRefNo
// and '2' to :pCarRefNo (the last numbers used).
QString setCounters();
// Adds to the debit total and the balance of each account :pKod<i> its amounts :pTutar<i>_<j> in the
// server, one after the other in the order given, as one update per invoice would: amountsPerAccount[i]
// is the number of amounts of account i.
QString addToCustomerTotals(const QList<int>& amountsPerAccount);

// The insert with ROWS rows of values, the parameters of row r named rowParameter(name, r).
QString multiRowInsert(const InsertStatement& insert, int rows);
// How ROWS rows are split among inserts: as many as fit into one (SQL Server takes at most 2,100 parameters
// and 1,000 rows a statement), rounded down to a power of two, and the rest by its binary digits, so that a
// run's inserts come in a few sizes, each prepared once.
QList<int> insertSizes(const InsertStatement& insert, int rows);

} // namespace transfer::sql
