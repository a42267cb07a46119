/*
 * Wraps the accounting group table KRV_VEGAMUHGRUP on the ETA connection. It reads the table's
 * rows, creates the table with a starting row, backs it up and drops it, restores it, and edits
 * single rows. Creation, drop and restore run inside a db::Transaction and commit only at the end.
 * Each row edit first checks that the live table exists through requireMasterTable, then prepares
 * and binds its statement, and runs it through the shared helpers insertAndReadId or changeOneRow.
 */
#include "mapping/AccountingGroupTable.h"

#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace mapping {

namespace {

// An account code that is blank after trimming, e.g. "  ", is rejected before anything is bound.
// The VEGA code may be empty and is bound as given.
void bindRow(db::Query& query, const AccountingGroupRow& row)
{
    if (row.accountCode.trimmed().isEmpty())
        throw db::ValidationError(QStringLiteral("MUH_KOD boş bırakılamaz."));
    query.bindText(QStringLiteral("pVegaKod"), row.vegaCode).bindText(QStringLiteral("pMuhKod"), row.accountCode);
}

void requireTable(db::Connection& eta)
{
    requireMasterTable(eta, sql::MasterTable::AccountingGroups);
}

} // namespace

AccountingGroupTable::AccountingGroupTable(db::Connection& eta) : m_eta(eta) {}

bool AccountingGroupTable::exists() const
{
    return masterTableExists(m_eta, sql::MasterTable::AccountingGroups);
}

db::RowSet AccountingGroupTable::rows() const
{
    return db::Query(m_eta, sql::accountingGroupRows()).open();
}

void AccountingGroupTable::create()
{
    db::Transaction transaction(m_eta);
    db::Query(m_eta, sql::createAccountingGroups()).execute();
    db::Query(m_eta, sql::indexAccountingGroups()).execute();
    db::Query(m_eta, sql::insertInitialAccountingGroup()).execute();
    transaction.commit();
}

DropOutcome AccountingGroupTable::backupAndDrop()
{
    db::Transaction transaction(m_eta);
    if (!exists())
        return DropOutcome::TableMissing;
    // Unlike the stock mapping, an existing backup stops the drop, so the SELECT INTO in
    // backupAccountingGroups never meets an existing KRV2_VEGAMUHGRUP.
    if (masterTableExists(m_eta, sql::MasterTable::AccountingGroupsBackup))
        return DropOutcome::BackupExists;
    db::Query(m_eta, sql::backupAccountingGroups()).execute();
    db::Query(m_eta, sql::dropAccountingGroups()).execute();
    transaction.commit();
    return DropOutcome::Dropped;
}

RestoreOutcome AccountingGroupTable::restoreFromBackup()
{
    // The statements run in this order: create and index the empty table, copy the backup's rows
    // in Id order, then drop the backup.
    return restoreMasterTable(m_eta, sql::MasterTable::AccountingGroups, sql::MasterTable::AccountingGroupsBackup,
                              {sql::createAccountingGroups(), sql::indexAccountingGroups(),
                               sql::restoreAccountingGroups(), sql::dropAccountingGroupsBackup()});
}

qint32 AccountingGroupTable::insert(const AccountingGroupRow& row)
{
    requireTable(m_eta);
    db::Query insert(m_eta, sql::insertAccountingGroupRow());
    bindRow(insert, row);
    return insertAndReadId(insert);
}

void AccountingGroupTable::update(qint32 id, const AccountingGroupRow& row)
{
    requireTable(m_eta);
    db::Query update(m_eta, sql::updateAccountingGroupRow());
    bindRow(update, row);
    update.bindInt(QStringLiteral("pId"), id);
    changeOneRow(update);
}

void AccountingGroupTable::remove(qint32 id)
{
    requireTable(m_eta);
    db::Query remove(m_eta, sql::deleteAccountingGroupRow());
    remove.bindInt(QStringLiteral("pId"), id);
    changeOneRow(remove);
}

} // namespace mapping
