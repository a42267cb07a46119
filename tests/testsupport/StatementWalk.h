#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "db/RowSet.h"
#include "db/SqlError.h"
#include "testsupport/DemoPair.h"
#include "transfer/InsertStatement.h"

#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <utility>

// Helpers for the statement walks: every statement of a folder run against the demo pair
// (DemoPair::Contents::MappedDemo), the statements in the order the program runs them.
namespace testsupport::walk {

// The names every walk uses; `using namespace testsupport::walk` brings them in.
using db::Connection;
using db::Query;
using db::Row;
using db::RowSet;
using db::SqlError;
using testsupport::DemoPair;

// The VEGA invoice header table of the demo's firm and period.
QString headerTable();

void run(db::Connection& connection, const QStringList& statements);
// Whether opening SQL fails with a server error.
bool fails(db::Connection& connection, const QString& sql);
int countWhere(const db::RowSet& rows, const std::function<bool(const db::Row&)>& test);
// The highest value of an integer column, 0 for an empty table: what MAX(...)+1 numbering expects.
int highest(db::Connection& connection, const QString& table, const QString& column);
// VEGA's invoice listing of the demo's firm and period, the month bound as a number as the program binds it.
db::RowSet listing(db::Connection& vega, int count, const QString& seriesPattern, int transferred, int month);
// The month's listing (not transferred) that holds the first invoice passing the test, and its row; -1 if none.
std::pair<db::RowSet, int> findListed(db::Connection& vega, const std::function<bool(const db::Row&)>& test);

// Runs an insert with every parameter bound: the given value, else a plausible one cut to fit its column.
int insertRow(db::Connection& connection, const transfer::InsertStatement& insert, const QVariantMap& values);
// The single HARREFDEGER a MAX(...) reference-number draw gives.
int maxNumber(db::Connection& eta, const QString& sql);
// The reference counter of an ETA module, -1 when it has no row.
int counter(db::Connection& eta, const char* module);

} // namespace testsupport::walk
