#pragma once

#include "db/RowSet.h"
#include "journal/JournalReader.h"

namespace journal {

// The journal as the history window's grids and its CSV export show it.
class JournalTable
{
public:
    // One row per run; SIRA holds the run's place in the list.
    static db::RowSet runs(const QList<JournalRun>& runs);
    static db::RowSet invoices(const JournalRun& run);
    // Every invoice of every run, each row with its run's start and kind.
    static db::RowSet allInvoices(const QList<JournalRun>& runs);
};

} // namespace journal
